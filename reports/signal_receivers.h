#pragma once

#include <QMetaMethod>
#include <QObject>

#include <functional>

// Whether anyone is connected to one signal of its owner, for a button that is only of use while
// someone answers. Told from the owner's connectNotify and disconnectNotify, which run with a lock
// of the connections held: the receivers are counted, and shown is called from the event loop.
class SignalReceivers
{
public:
    SignalReceivers(QObject* owner, QMetaMethod signal, std::function<void(bool anyone)> shown)
        : m_owner(owner)
        , m_signal(std::move(signal))
        , m_shown(std::move(shown))
    {
    }

    void Connected(const QMetaMethod& signal)
    {
        if (signal != m_signal)
            return;
        ++m_count;
        Show();
    }

    // An invalid signal is a disconnection of everything.
    void Disconnected(const QMetaMethod& signal)
    {
        if (signal.isValid() && signal != m_signal)
            return;
        m_count = signal.isValid() ? m_count - 1 : 0;
        Show();
    }

private:
    void Show()
    {
        QMetaObject::invokeMethod(m_owner, [this]() { m_shown(m_count > 0); }, Qt::QueuedConnection);
    }

    QObject* m_owner;
    QMetaMethod m_signal;
    std::function<void(bool)> m_shown;
    int m_count = 0;
};
