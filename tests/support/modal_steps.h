#pragma once

// Acts on modal windows as they come up: each new active modal window gets the next step, run
// from its own event so that a step may open a further modal window and wait in it. Steps left
// over when the guard runs out are reported and every modal window is closed, so that a dialog
// nobody ends cannot hang the test.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalSteps : public QObject
{
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalSteps(QList<Step> steps, int guardMs = 10000)
        : m_steps(std::move(steps))
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, &ModalSteps::Poll);
        m_poll.start();
        m_guard.setSingleShot(true);
        connect(&m_guard, &QTimer::timeout, this, [this]() {
            m_timedOut = true;
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_guard.start(guardMs);
    }

    int Remaining() const { return int(m_steps.size()); }
    bool TimedOut() const { return m_timedOut; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || m_steps.isEmpty())
            return;
        m_last = modal;
        Step step = m_steps.takeFirst();
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, this, [step, target]() {
            if (target)
                step(target);
        });
    }

    QList<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_poll;
    QTimer m_guard;
    bool m_timedOut = false;
};
