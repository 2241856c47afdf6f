#include "print_system.h"

#include "log.h"

#include <QCoreApplication>

#include <cups/cups.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tvp {

namespace {

QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintSystem", text);
}

// The print system's last failure on this thread in the user's words; its own text when there are none.
QString Cause(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "принтер не принимает задания"));
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "служба печати недоступна"));
    case IPP_STATUS_ERROR_NOT_FOUND:
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "принтер не найден"));
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "нет прав на печать на этом принтере"));
    default:
        return QString::fromUtf8(cupsLastErrorString());
    }
}

QString Option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

PrintSystemState Ask()
{
    PrintSystemState state;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const ipp_status_t status = cupsLastError();
    if (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
        state.kind = PrintSystemState::Kind::Down;
        state.cause = Cause(status);
        LogWarning(QStringLiteral("The print system gave no printers: %1").arg(QString::fromUtf8(cupsLastErrorString())));
    } else {
        state.kind = PrintSystemState::Kind::Answered;
    }
    for (int i = 0; i < count; ++i) {
        PrintQueue queue;
        queue.name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            queue.name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        queue.accepting = Option(dests[i], "printer-is-accepting-jobs") != QLatin1String("false");
        queue.stopped = Option(dests[i], "printer-state").toInt() == IPP_PSTATE_STOPPED;
        queue.message = Option(dests[i], "printer-state-message");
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

PrintSystemState AskPrintSystem(int timeoutMs)
{
    auto answer = std::make_shared<Answer>();
    // Detached: a print system that hangs holds this thread, never the window; the thread ends
    // when it answers or gives up.
    std::thread([answer] {
        PrintSystemState state = Ask();
        const std::lock_guard<std::mutex> lock(answer->mutex);
        answer->state = std::move(state);
        answer->given = true;
        answer->ready.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(answer->mutex);
    if (!answer->ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return answer->given; })) {
        LogWarning(QStringLiteral("The print system did not answer within %1 ms").arg(timeoutMs));
        PrintSystemState state;
        state.kind = PrintSystemState::Kind::NotAnswering;
        state.cause = Translate(QT_TRANSLATE_NOOP("PrintSystem", "служба печати не отвечает"));
        return state;
    }
    return answer->state;
}

QString LastJobRefusal()
{
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    LogWarning(QStringLiteral("The print system refused the job: %1").arg(QString::fromUtf8(cupsLastErrorString())));
    return Cause(status);
}

} // namespace tvp
