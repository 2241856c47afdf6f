#pragma once

// What the print system (CUPS) says, asked so that a window never waits on it for long: its
// printers before the print dialog opens, asked by a thread the program's print jobs keep.

#include <QList>
#include <QString>

#include <functional>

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
    // A job's hand-over goes on for as long as its bytes move. Until the print system has taken
    // any of the document, it may be silent this long before the user is told it does not answer:
    // one that is hung is told at once.
    int jobWaitMs = 600;
    // Once it has taken some of the document (a slow link, a busy server), this long.
    int silenceMs = 5000;
    // A queue that is still connecting to its device after this long is told as not answering.
    int deviceWaitMs = 10000;
    // At the program's end, the jobs being handed over are waited for this long before they are
    // cancelled.
    int endWaitMs = 3000;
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

} // namespace tvp
