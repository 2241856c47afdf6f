#pragma once

// What the print system (CUPS) says, asked so that a window never waits on it for long: its
// printers before the print dialog opens, and a job handed to it by a thread of its own, whose
// fate comes back to the window by queued signals.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace tvp {

// One printer as the print system describes it.
struct PrintQueue
{
    QString name;
    bool accepting = true;
    // Stopped (disabled): jobs wait in its queue.
    bool stopped = false;
    // The print system's default printer.
    bool isDefault = false;
    // The queue's note on its state, in the program's words where the print system's own ("" for none).
    QString message;
};

struct PrintSystemState
{
    enum class Kind
    {
        // It answered: queues holds its printers (maybe none).
        Answered,
        // It is not there or refused the question; cause says why.
        Down,
        // It did not answer in time.
        NotAnswering,
    };
    Kind kind = Kind::Down;
    QList<PrintQueue> queues;
    QString cause;

    // The printer of that name; null when there is none.
    const PrintQueue* Queue(const QString& name) const;
};

// How long printing waits on the print system.
struct PrintLimits
{
    // A window waits for the print system's printers before it tells that it does not answer:
    // well within half a second, and long enough for a busy machine's print system to answer.
    int systemWaitMs = 400;
    // A job's hand-over may take this long before the user is told the print system does not answer.
    int jobWaitMs = 600;
    // A job the print system took is followed this long before what holds it is told.
    int jobFollowMs = 3000;
};

// The limits every print of the program keeps; tests set their own (a slow test machine's print
// system given more time, or a stopped one the program's own).
PrintLimits& ProgramPrintLimits();

// Asks the print system for its printers on a thread of its own and waits at most timeoutMs for
// the answer; a question not answered by then is given up by its thread.
PrintSystemState AskPrintSystem(int timeoutMs);

// A queue's state message in the program's words: the print system's own notes translated, an
// administrator's reason kept as written.
QString QueueMessage(const QString& message);

// Runs fn on the window's thread soon, when the program still runs; from any thread.
void RunOnWindowThread(std::function<void()> fn);

// One PDF document handed to a queue of the print system by a thread of its own, within time
// limits, and followed there for followMs; what became of it comes back as signals on the
// window's thread. A job the window gave up on (Abandon) is never sent again, and cancelled when
// the print system takes it after all.
class PrintSubmission : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        QByteArray pdf;
        QString queue;
        QString title;
        int copies = 1;
        // The paper, standing, in millimetres: the queue prints on it rather than on its own.
        QSizeF paperMm;
        int followMs = PrintLimits().jobFollowMs;
    };

    PrintSubmission(Job job, QObject* parent);
    ~PrintSubmission() override;

    void Start();
    // The window told the user the job was not sent: the thread stops, and cancels the job
    // should the print system have taken it.
    void Abandon();
    bool Abandoned() const;

    // Called on the job's thread once the print system has made the job, before the document
    // goes (for tests that stop the print system just then).
    static std::function<void()>& CreatedHook();

    struct Channel;

signals:
    // The print system took the whole document as its job jobId.
    void Taken(int jobId);
    // It refused the job; cause in the user's words.
    void Refused(const QString& cause);
    // What became of the job taken: "" when printed, else what holds it, to tell the user.
    void Followed(const QString& told);
    // The thread has ended.
    void Finished();

private:
    Job m_job;
    std::shared_ptr<Channel> m_channel;
};

} // namespace tvp
