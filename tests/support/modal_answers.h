#pragma once

// Answers the modal windows that the code under test opens with exec(), in order: each step
// waits for a visible modal window of its kind that no earlier step answered, then acts on it
// from its own event, so that an action may open a further modal window and wait in it.
//
// Why it is built this way:
// - A window answered once waits while it stays the active one: its step may still be at work.
//   Once an answered window is hidden, every window is fresh again: the one below the closed box
//   may take a further step, and a dialog that is run again is answered again. Steps bound to a
//   class (ThenOn, Box, Text, FileName) keep a window of another kind from taking them.
// - The active modal window is not always reported at once under Xvfb; the visible modal top
//   levels are looked at too, the innermost first.
// - A step whose kind does not match waits instead of being used up on the wrong window.
// - A step waits a while for its window to become the active one: until it is, a key sent to it
//   can be taken by a shortcut of the window below (Esc, Return).
// - A failed check inside a step, or a step that never comes, closes every modal window so the
//   test ends and reports, instead of hanging in a nested event loop. A modal window still open
//   when the guard runs out fails the test: no step was there for it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

class ModalAnswers : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;
    using Accepts = std::function<bool(QWidget*)>;

    explicit ModalAnswers(int guardMs = 20000)
        : m_guardMs(guardMs)
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswers::Poll);
        m_poll.start();
        m_guard.setSingleShot(true);
        connect(&m_guard, &QTimer::timeout, this, &ModalAnswers::GiveUp);
    }
    // Steps for any kind of modal window, in order.
    ModalAnswers(QList<Action> actions, int guardMs = 20000)
        : ModalAnswers(guardMs)
    {
        for (Action& action : actions)
            Then(std::move(action));
    }

    // A step for the next modal window, whatever its kind. The progress the program shows while
    // it works comes or not as the machine is fast or loaded: only a step for that class takes it.
    ModalAnswers& Then(Action action)
    {
        return Add([](QWidget* w) { return !qobject_cast<QProgressDialog*>(w); }, std::move(action));
    }
    // A step for the next modal window of class T; others before it are left to other steps.
    template<class T, class F>
    ModalAnswers& ThenOn(F action)
    {
        return Add(
            [](QWidget* w) {
                return qobject_cast<T*>(w) != nullptr
                    && (std::is_base_of_v<QProgressDialog, T> || !qobject_cast<QProgressDialog*>(w));
            },
            [action](QWidget* w) { action(static_cast<T*>(w)); });
    }

    // Common steps. The texts of the boxes answered, in order.
    QStringList boxTexts;

    ModalAnswers& Box(QMessageBox::StandardButton button = QMessageBox::Ok, QString* text = nullptr,
                      QString* title = nullptr)
    {
        return ThenOn<QMessageBox>([this, button, text, title](QMessageBox* box) {
            boxTexts << box->text();
            if (text)
                *text = box->text();
            if (title)
                *title = box->windowTitle();
            if (QAbstractButton* chosen = box->button(button))
                chosen->click();
            else
                box->close();
        });
    }
    ModalAnswers& Text(const QString& text)
    {
        return ThenOn<QInputDialog>([text](QInputDialog* dialog) {
            dialog->setTextValue(text);
            dialog->accept();
        });
    }
    ModalAnswers& Reject()
    {
        return ThenOn<QDialog>([](QDialog* dialog) { dialog->reject(); });
    }
    // A non-native file dialog given a path as the user types it, then Return.
    ModalAnswers& FileName(const QString& path, QStringList* seen = nullptr)
    {
        return ThenOn<QFileDialog>([path, seen](QFileDialog* dialog) {
            if (seen)
                *seen << dialog->directory().absolutePath() + QLatin1Char('|') + dialog->windowTitle();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            // Set rather than typed: the completer's list would take the Return key. A file still
            // highlighted in the list (the preselection) would win over the text. Not selectFile():
            // it leaves the name alone once the edit has the focus (whether it has it yet depends
            // on when the window became active), and Save with no name only opens the folder.
            for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
                if (view->selectionModel())
                    view->selectionModel()->clearSelection();
            edit->setFocus();
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    bool Done() const { return m_steps.isEmpty(); }
    int Left() const { return int(m_steps.size()); }
    int Answered() const { return m_answered; }
    bool TimedOut() const { return m_timedOut; }

    // The innermost visible modal window, or null.
    static QWidget* CurrentModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            return modal;
        modal = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->isModal())
                continue;
            if (!modal || IsOwnedBy(top, modal))
                modal = top;
        }
        return modal;
    }
    static void CloseModals()
    {
        for (int i = 0; i < 20; ++i) {
            QWidget* modal = CurrentModal();
            if (!modal)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            modal->close();
            modal->hide();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            // The windows below it are active again: each may take a further step.
            for (const QPointer<QWidget>& window : std::as_const(m_answeredWindows))
                if (window)
                    window->removeEventFilter(this);
            m_answeredWindows.clear();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Step
    {
        Accepts accepts;
        Action action;
    };

    ModalAnswers& Add(Accepts accepts, Action action)
    {
        m_steps.append({ std::move(accepts), std::move(action) });
        m_guard.start(m_guardMs);
        return *this;
    }

    static bool IsOwnedBy(QWidget* window, QWidget* owner)
    {
        for (QWidget* w = window->parentWidget(); w; w = w->parentWidget())
            if (w == owner)
                return true;
        return false;
    }

    void Poll()
    {
        if (m_steps.isEmpty())
            return;
        QWidget* modal = CurrentModal();
        if (!modal)
            return;
        m_answeredWindows.removeAll(QPointer<QWidget>());
        if (m_answeredWindows.contains(QPointer<QWidget>(modal)))
            return;
        if (!m_steps.first().accepts(modal))
            return;
        if (QApplication::activeWindow() != modal) {
            if (m_activating != modal) {
                m_activating = modal;
                m_activatingFor.start();
                modal->activateWindow();
            }
            if (!m_activatingFor.hasExpired(2000))
                return;
        }
        m_activating.clear();
        const Step step = m_steps.takeFirst();
        m_answeredWindows.append(modal);
        modal->installEventFilter(this);
        ++m_answered;
        m_guard.start(m_guardMs);
        // Run from the event loop, not from this timer's slot: an action that opens another
        // modal window waits in a nested loop, where this timer must still fire.
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
            this,
            [this, step, target]() {
                if (!target)
                    return;
                step.action(target.data());
                if (QTest::currentTestFailed()) {
                    m_steps.clear();
                    CloseModals();
                }
            },
            Qt::QueuedConnection);
    }

    void GiveUp()
    {
        QWidget* waiting = CurrentModal();
        if (m_steps.isEmpty() && !waiting)
            return;
        m_timedOut = true;
        m_steps.clear();
        // A window the test did not expect, or one its step did not close: the test missed what
        // the program showed, and waited the guard's time for nothing.
        if (waiting) {
            QString what = QString::fromLatin1(waiting->metaObject()->className()) + QLatin1String(" \"")
                + waiting->windowTitle() + QLatin1Char('"');
            if (auto* box = qobject_cast<QMessageBox*>(waiting))
                what += QLatin1String(": ") + box->text();
            QTest::qFail(qPrintable(QLatin1String("a modal window was left waiting: ") + what), __FILE__, __LINE__);
        }
        CloseModals();
    }

    QList<Step> m_steps;
    QList<QPointer<QWidget>> m_answeredWindows;
    QPointer<QWidget> m_activating;
    QElapsedTimer m_activatingFor;
    QTimer m_poll;
    QTimer m_guard;
    int m_guardMs;
    int m_answered = 0;
    bool m_timedOut = false;
};

// Makes a window the active one and waits for it: shortcuts reach only the active window, and
// under Xvfb without a window manager the activation does not come back by itself after a modal
// window closes.
inline bool ActivateAndWait(QWidget* window)
{
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Runs open, which pops up a menu (usually in a loop of its own, QMenu::exec), acts on the menu
// once it shows, and closes it if the action left it open; false when no menu came. Watched for
// until it comes, not looked for once: under load open may run the event loop before the menu is up.
inline bool WithNextPopupMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& act)
{
    bool shown = false;
    // Looked at on every pass of the loop: a menu without the pointer's grab (a synthetic click
    // under Xvfb) may close itself soon after it opens.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        shown = true;
        act(menu);
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    open();
    if (!shown)
        return QTest::qWaitFor([&shown] { return shown; }, 1000);
    return shown;
}
