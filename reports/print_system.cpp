/*
 * Asks CUPS for its printers on a worker thread that the program's print jobs run, and lets the
 * calling window wait only a given time for the answer. AskPrintSystem and the worker share an
 * Answer through a shared pointer. The worker fills it and signals under its mutex, while a caller
 * that times out sets givenUp. The worker's Connection reads givenUp as its stop, so the thread
 * ends its requests soon after. Ask turns each destination into a PrintQueue, and QueueMessage
 * puts a queue's state message into the user's words.
 */
#include "print_system.h"

#include "log.h"
#include "print_jobs.h"
#include "print_requests.h"

#include <QCoreApplication>

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tvp {

using print::Cause;
using print::Translate;

namespace {

// A missing option gives an empty string.
QString Option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

PrintSystemState Ask(const std::function<bool()>& stop)
{
    PrintSystemState state;
    print::Connection connection(stop);
    if (!connection.http) {
        state.cause = Cause(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
        return state;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(connection.http, &dests);
    const ipp_status_t status = cupsLastError();
    // An empty list counts as Down only when the request failed with something other than
    // not-found; not-found is taken as an answer with no printers.
    if (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
        state.kind = PrintSystemState::Kind::Down;
        state.cause = Cause(status);
    } else {
        state.kind = PrintSystemState::Kind::Answered;
    }
    for (int i = 0; i < count; ++i) {
        PrintQueue queue;
        queue.name = QString::fromUtf8(dests[i].name);
        // An instance is named "queue/instance", the form that QueueName splits back.
        if (dests[i].instance)
            queue.name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        // Options come as text: a queue is accepting unless the option says "false", and stopped
        // when printer-state's number equals IPP_PSTATE_STOPPED.
        queue.accepting = Option(dests[i], "printer-is-accepting-jobs") != QLatin1String("false");
        queue.stopped = Option(dests[i], "printer-state").toInt() == IPP_PSTATE_STOPPED;
        queue.isDefault = dests[i].is_default != 0;
        queue.message = Option(dests[i], "printer-state-message");
        // The message is not among what the list of printers gives.
        ipp_pstate_t printerState = IPP_PSTATE_IDLE;
        // Only queues that are stopped or refuse jobs, and gave no message, are asked one by one,
        // each with one more request; the state read back is not used.
        if (queue.message.isEmpty() && (queue.stopped || !queue.accepting))
            print::AskPrinter(connection.http, dests[i].name, &printerState, &queue.message);
        state.queues << queue;
    }
    cupsFreeDests(count, dests);
    return state;
}

// The answer the asking thread leaves for the window, whichever of the two ends first.
struct Answer
{
    std::mutex mutex;
    std::condition_variable ready;
    bool given = false;
    // Read by the worker's stop function without the mutex, hence atomic.
    std::atomic<bool> givenUp{ false };
    PrintSystemState state;
};

} // namespace

const PrintQueue* PrintSystemState::Queue(const QString& name) const
{
    for (const PrintQueue& queue : queues) {
        if (queue.name == name)
            return &queue;
    }
    return nullptr;
}

// Known English notes are translated. Text with any character above 0x7f is kept as written, and
// other English text gives an empty string.
QString QueueMessage(const QString& message)
{
    const QString text = message.trimmed();
    if (text.isEmpty())
        return QString();
    if (text.compare(QLatin1String("Paused"), Qt::CaseInsensitive) == 0)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "приостановлен"));
    if (text.compare(QLatin1String("Rejecting Jobs"), Qt::CaseInsensitive) == 0)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "не принимает задания"));
    // The print system's own words are for the log; an administrator's reason in the user's
    // language is kept as written.
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return text;
    }
    return QString();
}

PrintLimits& ProgramPrintLimits()
{
    // A function-local static, made on the first call and shared by every caller after that.
    static PrintLimits limits;
    return limits;
}

PrintSystemState AskPrintSystem(int timeoutMs)
{
    auto answer = std::make_shared<Answer>();
    // A print system that hangs holds this thread, never the window; the thread gives up as soon
    // as the window has, or the program ends.
    PrintJobs::Program().RunAside([answer](const std::atomic<bool>& quit) {
        // The lambda holds the shared pointer, so the Answer outlives this call when the window
        // gives up first.
        PrintSystemState state = Ask([answer, &quit] { return answer->givenUp.load() || quit.load(); });
        const std::lock_guard<std::mutex> lock(answer->mutex);
        answer->state = std::move(state);
        answer->given = true;
        answer->ready.notify_all();
    });
    std::unique_lock<std::mutex> lock(answer->mutex);
    // The predicate also covers spurious wakeups and a worker that finished before the wait began.
    if (!answer->ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return answer->given; })) {
        // Set while holding the lock. The worker sees it at its next timeout check and its
        // requests end.
        answer->givenUp = true;
        LogWarning(QStringLiteral("The print system did not answer within %1 ms").arg(timeoutMs));
        PrintSystemState state;
        state.kind = PrintSystemState::Kind::NotAnswering;
        state.cause = Translate(QT_TRANSLATE_NOOP("PrintSystem", "служба печати не отвечает"));
        return state;
    }
    if (answer->state.kind == PrintSystemState::Kind::Down)
        LogWarning(QStringLiteral("The print system gave no printers: %1").arg(answer->state.cause));
    return answer->state;
}

} // namespace tvp
