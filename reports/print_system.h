#pragma once

// What the print system (CUPS) says, asked so that a window never waits on it for long: its
// printers before the print dialog opens, and its answer to the job a printer has just sent.

#include <QList>
#include <QString>

namespace tvp {

// One printer as the print system describes it.
struct PrintQueue
{
    QString name;
    bool accepting = true;
    // Stopped (disabled): jobs wait in its queue.
    bool stopped = false;
    // The print system's note on its state ("" for none).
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

// How long a window waits for the print system before it tells that it does not answer: within
// half a second, and long enough for a busy machine's print system to answer.
constexpr int PrintSystemWaitMs = 450;

// Asks the print system for its printers on a thread of its own and waits at most timeoutMs for
// the answer; a question not answered by then is left to end by itself.
PrintSystemState AskPrintSystem(int timeoutMs = PrintSystemWaitMs);

// The print system's answer to the last job sent from this thread (a printer whose painter has
// just ended): "" when it took the job, else its cause in the user's words ("принтер не
// принимает задания", "служба печати недоступна"), also logged with the print system's own text.
QString LastJobRefusal();

} // namespace tvp
