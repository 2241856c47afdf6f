#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// The signals by which the system ends a program without asking it (SIGTERM at a logout or
// shutdown, SIGHUP when its terminal goes, SIGINT for Ctrl+C in it, SIGQUIT, SIGUSR1 and every
// other whose default is to end it, but those of the program's own faults), taken as a request to
// close: the handler only writes the signal's number into a pipe, and the event loop tells it as
// requested. The handler and its pipe stay while any taker lives: the next one is made before the
// last goes (the start's gives way to the main window's), and a signal that comes in between waits
// in the pipe for it.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // The signal's name as the log gives it.
    static QString Name(int signalNumber);

    // The end signals held from a program's very start, before any library has set itself up;
    // the Held made first in main() then restores the mask the program was started with.
    static void HoldFromStart();

    // The end signals held back from the program's first moment until the first taker is made
    // (the application's threads, made meanwhile, keep them held): none meets the default action,
    // which ends the program at once.
    class Held
    {
    public:
        Held();
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        sigset_t m_before;
    };

signals:
    void requested(int signalNumber);

private:
    void Read();

    QSocketNotifier* m_notifier = nullptr;
};
