#pragma once

// Counts the longest time the window's event loop went without turning, from its making on.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class WindowPing : public QObject
{
public:
    WindowPing()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 Longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
