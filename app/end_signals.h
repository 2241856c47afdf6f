#pragma once

#include <QObject>

class QSocketNotifier;

// The signals by which the system ends a program without asking it (SIGTERM at a logout or
// shutdown, SIGHUP when its terminal goes, SIGINT for Ctrl+C in it, SIGQUIT, SIGUSR1 and every
// other whose default is to end it, but those of the program's own faults), taken as a request to
// close: the handler only writes the signal's number into a pipe, and the event loop tells it as
// requested. One at a time.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // The signal's name as the log gives it.
    static QString Name(int signalNumber);

signals:
    void requested(int signalNumber);

private:
    void Read();

    QSocketNotifier* m_notifier = nullptr;
};
