#pragma once

// Answers the modal dialogs that the code under test opens with exec(): each step runs on the
// next modal widget that appears, in order. A widget already answered is not answered again
// when it becomes the active modal widget once more (after a message box over it closes).

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Poll(); });
        m_timer.start();
    }

    ModalScript& Then(Step step)
    {
        m_steps.append(std::move(step));
        return *this;
    }
    bool Done() const { return m_steps.isEmpty(); }
    int Left() const { return int(m_steps.size()); }
    // The texts of the message boxes the steps saw, in order.
    QStringList boxTexts;

    // Common steps.
    Step Text(const QString& text)
    {
        return [text](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog)
                return;
            dialog->setTextValue(text);
            dialog->accept();
        };
    }
    Step CancelInput()
    {
        return [](QWidget* w) {
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        };
    }
    Step Box(QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        return [this, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return;
            boxTexts << box->text();
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->close();
        };
    }

private:
    void Poll()
    {
        if (m_steps.isEmpty())
            return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        for (const QPointer<QWidget>& seen : std::as_const(m_seen)) {
            if (seen == w)
                return;
        }
        m_seen.append(w);
        Step step = m_steps.takeFirst();
        // Run from the event loop, not from this timer's own slot: a step that opens another
        // modal dialog waits in a nested loop, where this timer must still fire.
        QPointer<QWidget> guard(w);
        QMetaObject::invokeMethod(
            &m_timer,
            [this, step, guard]() {
                if (!guard)
                    return;
                step(guard.data());
                // A failed check inside a step must not leave the dialog waiting for ever.
                if (QTest::currentTestFailed() && guard && guard->isVisible()) {
                    m_steps.clear();
                    if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                        dialog->reject();
                    else
                        guard->close();
                }
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    QList<Step> m_steps;
    QList<QPointer<QWidget>> m_seen;
};
