#include "print_system.h"

#include "log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <cups/cups.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tvp {

namespace {

using Clock = std::chrono::steady_clock;

// Past this a thread that still waits on the print system gives up, so that none is left for ever.
constexpr auto ThreadLimit = std::chrono::seconds(60);

QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintSystem", text);
}

// The texts a thread logs: the log takes them from any thread.
void LogLater(const QString& text)
{
    LogWarning(text);
}

// The print system's last failure on this thread in the user's words; its own text goes to the log.
QString Cause(ipp_status_t status)
{
    LogLater(QStringLiteral("The print system: %1").arg(QString::fromUtf8(cupsLastErrorString())));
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
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "принтер не печатает документы PDF"));
    case IPP_STATUS_ERROR_TIMEOUT:
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "служба печати не отвечает"));
    default:
        // Also a connection lost on the way ("No such file or directory" in the print system's words).
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "служба печати прервала связь или отказала"));
    }
}

QString Option(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// A connection to the print system that gives up once stop says so or the thread's limit has passed.
struct Connection
{
    explicit Connection(std::function<bool()> stop)
        : m_stop(std::move(stop))
        , m_end(Clock::now() + ThreadLimit)
    {
        // A print system that asks for a password is refused here rather than asked on a
        // terminal the user does not see.
        cupsSetPasswordCB2([](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
            nullptr);
        int cancel = 0;
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 2000, &cancel);
        if (http)
            httpSetTimeout(http, 0.1, &Connection::GoOn, this);
    }
    ~Connection()
    {
        if (http)
            httpClose(http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static int GoOn(http_t*, void* data)
    {
        auto* self = static_cast<Connection*>(data);
        return !self->m_stop() && Clock::now() < self->m_end ? 1 : 0;
    }

    http_t* http = nullptr;

private:
    std::function<bool()> m_stop;
    Clock::time_point m_end;
};

// The hold the queue gives every job ("no-hold" for none).
QByteArray QueueHold(http_t* http, const QByteArray& queue)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
        queue.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-hold-until-default");
    ipp_t* response = cupsDoRequest(http, request, "/");
    QByteArray hold("no-hold");
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-hold-until-default", IPP_TAG_ZERO)) {
        if (const char* value = ippGetString(attr, 0, nullptr); value && *value)
            hold = value;
    }
    ippDelete(response);
    return hold;
}

// What a queue says of its device, beside its state.
struct DeviceState
{
    // It says its device does not answer: unreachable, off line, timed out or in error.
    bool silent = false;
    // It is still connecting to it (a while, as any connection takes).
    bool connecting = false;
    // Its reasons, for the log.
    QByteArray reasons;
};

// Whether the print system's note (its backends' words) says that the device does not answer.
bool DeviceSilentMessage(const QString& message)
{
    static const char* const notes[] = { "The printer may not exist or is unavailable at this time.",
        "The printer is unreachable at this time.", "The printer is not responding.", "The printer is not connected.",
        "Unable to connect to printer", "Waiting for printer to become available." };
    for (const char* note : notes) {
        if (message.startsWith(QLatin1String(note), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The queue's state and its message as the print system gives them, and what it says of its
// device when asked; false when it did not answer.
bool AskPrinter(http_t* http, const QByteArray& queue, ipp_pstate_t* state, QString* message, DeviceState* device = nullptr)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
        queue.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = { "printer-state", "printer-state-message", "printer-state-reasons" };
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        return false;
    }
    if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        *state = ipp_pstate_t(ippGetInteger(attr, 0));
    if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        *message = QString::fromUtf8(ippGetString(attr, 0, nullptr));
    if (device) {
        *device = DeviceState();
        device->silent = DeviceSilentMessage(message->trimmed());
        if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
            for (int i = 0; i < ippGetCount(attr); ++i) {
                const QByteArray reason(ippGetString(attr, i, nullptr));
                device->reasons += (device->reasons.isEmpty() ? "" : ",") + reason;
                device->connecting = device->connecting || reason.startsWith("connecting-to-device");
                device->silent = device->silent || reason.startsWith("offline") || reason.startsWith("timed-out")
                    || reason.endsWith("-error");
            }
        }
    }
    ippDelete(response);
    return true;
}

PrintSystemState Ask(const std::function<bool()>& stop)
{
    PrintSystemState state;
    Connection connection(stop);
    if (!connection.http) {
        state.cause = Cause(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
        return state;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(connection.http, &dests);
    const ipp_status_t status = cupsLastError();
    if (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
        state.kind = PrintSystemState::Kind::Down;
        state.cause = Cause(status);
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
        queue.isDefault = dests[i].is_default != 0;
        queue.message = Option(dests[i], "printer-state-message");
        // The message is not among what the list of printers gives.
        ipp_pstate_t printerState = IPP_PSTATE_IDLE;
        if (queue.message.isEmpty() && (queue.stopped || !queue.accepting))
            AskPrinter(connection.http, dests[i].name, &printerState, &queue.message);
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
    std::atomic<bool> givenUp{ false };
    PrintSystemState state;
};

// Receives what threads hand to the window's thread; gone with the application.
class WindowThreadRelay : public QObject
{
public:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static WindowThreadRelay*& Current()
    {
        static WindowThreadRelay* relay = nullptr;
        return relay;
    }
    using QObject::QObject;
    ~WindowThreadRelay() override
    {
        const std::lock_guard<std::mutex> lock(Mutex());
        Current() = nullptr;
    }
};

// The queue's name for the print system, without an instance.
QByteArray QueueName(const QString& queue)
{
    return queue.section(QLatin1Char('/'), 0, 0).toUtf8();
}

} // namespace

const PrintQueue* PrintSystemState::Queue(const QString& name) const
{
    for (const PrintQueue& queue : queues) {
        if (queue.name == name)
            return &queue;
    }
    return nullptr;
}

void RunOnWindowThread(std::function<void()> fn)
{
    // Made on the window's thread the first time it is asked there (the first print).
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        const std::lock_guard<std::mutex> lock(WindowThreadRelay::Mutex());
        if (!WindowThreadRelay::Current())
            WindowThreadRelay::Current() = new WindowThreadRelay(QCoreApplication::instance());
    }
    const std::lock_guard<std::mutex> lock(WindowThreadRelay::Mutex());
    if (WindowThreadRelay* relay = WindowThreadRelay::Current())
        QMetaObject::invokeMethod(relay, std::move(fn), Qt::QueuedConnection);
}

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
    static PrintLimits limits;
    return limits;
}

PrintSystemState AskPrintSystem(int timeoutMs)
{
    // Made here, on the window's thread, before the thread may hand anything over.
    RunOnWindowThread([] { });
    auto answer = std::make_shared<Answer>();
    // Detached: a print system that hangs holds this thread, never the window; the thread gives
    // up as soon as the window has.
    std::thread([answer] {
        PrintSystemState state = Ask([answer] { return answer->givenUp.load(); });
        const std::lock_guard<std::mutex> lock(answer->mutex);
        answer->state = std::move(state);
        answer->given = true;
        answer->ready.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(answer->mutex);
    if (!answer->ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return answer->given; })) {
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

// What the thread and the window share: the window's object while it listens, and whether it gave up.
struct PrintSubmission::Channel
{
    std::mutex mutex;
    PrintSubmission* receiver = nullptr;
    std::atomic<bool> abandoned{ false };

    // Runs fn with the receiver on the window's thread, when it still listens.
    void Post(std::function<void(PrintSubmission*)> fn)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (receiver) {
            QPointer<PrintSubmission> target(receiver);
            QMetaObject::invokeMethod(
                receiver, [target, fn = std::move(fn)] {
                    if (target)
                        fn(target);
                },
                Qt::QueuedConnection);
        }
    }
};

namespace {

// The job's state and the queue's as the print system gives them.
struct JobState
{
    bool answered = false;
    ipp_jstate_t job = IPP_JSTATE_PENDING;
    bool held = false;
    ipp_pstate_t printer = IPP_PSTATE_IDLE;
    QString message;
    DeviceState device;
};

JobState AskJob(http_t* http, const QByteArray& queue, int jobId)
{
    JobState state;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        return state;
    }
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        state.job = ipp_jstate_t(ippGetInteger(attr, 0));
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(attr); ++i)
            state.held = state.held || QByteArray(ippGetString(attr, i, nullptr)).startsWith("job-hold-until");
    }
    ippDelete(response);

    if (!AskPrinter(http, queue, &state.printer, &state.message, &state.device))
        return state;
    state.answered = true;
    return state;
}

// What the user is told of a job still held after the follow: "" when nothing is to be told.
QString Told(const JobState& state, const QString& title, const QString& queue, bool late)
{
    const QString reason = QueueMessage(state.message);
    const QString because = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
    if (state.job == IPP_JSTATE_COMPLETED)
        return QString();
    if (state.job == IPP_JSTATE_CANCELED || state.job == IPP_JSTATE_ABORTED)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» не напечатано: принтер «%2» прервал его%3."))
            .arg(title, queue, because);
    if (state.printer == IPP_PSTATE_STOPPED)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ждёт в очереди: принтер «%2» остановлен%3."))
            .arg(title, queue, because);
    if (state.held)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» задержано в очереди принтера «%2»%3."))
            .arg(title, queue, because);
    // A device that does not answer is told at once; one still being connected to once the
    // follow is over.
    const bool deviceSilent = state.device.silent || (late && state.device.connecting);
    if (state.job == IPP_JSTATE_PROCESSING && deviceSilent)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ещё не напечатано: принтер «%2» не отвечает%3."))
            .arg(title, queue, because);
    if (!late)
        return QString();
    // The queue answers and works on it (a slow filter or a long document): not a fault.
    if (state.job == IPP_JSTATE_PROCESSING)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ещё печатается на принтере «%2»%3."))
            .arg(title, queue, because);
    return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ждёт в очереди принтера «%2»%3.")).arg(title, queue, because);
}

// Hands the job over and follows it; runs on a thread of its own.
void Submit(const PrintSubmission::Job& job, const std::shared_ptr<PrintSubmission::Channel>& channel)
{
    const auto abandoned = [channel] { return channel->abandoned.load(); };
    const QByteArray queue = QueueName(job.queue);
    const QByteArray title = job.title.toUtf8();
    const auto refuse = [&](const QString& cause) {
        LogLater(QStringLiteral("\"%1\" not printed on \"%2\": %3").arg(job.title, job.queue, cause));
        channel->Post([cause](PrintSubmission* s) { emit s->Refused(cause); });
    };

    int jobId = 0;
    {
        // Not broken off when the window gives up: the job the print system makes is then known
        // and cancelled. Held until the whole document is there, it never prints unless released.
        Connection connection([] { return false; });
        if (!connection.http) {
            if (!abandoned())
                refuse(Cause(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE));
            return;
        }
        cups_option_t* options = nullptr;
        int count = cupsAddOption("job-hold-until", "indefinite", 0, &options);
        if (job.copies > 1)
            count = cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
        if (job.paperMm.isValid()) {
            if (const pwg_media_t* media = pwgMediaForSize(int(std::lround(job.paperMm.width() * 100)),
                    int(std::lround(job.paperMm.height() * 100))))
                count = cupsAddOption("media", media->pwg, count, &options);
        }
        jobId = cupsCreateJob(connection.http, queue.constData(), title.constData(), count, options);
        cupsFreeOptions(count, options);
        if (jobId <= 0) {
            if (!abandoned())
                refuse(Cause(cupsLastError()));
            return;
        }
        if (const auto& hook = PrintSubmission::CreatedHook())
            hook();
        bool sent = !abandoned()
            && cupsStartDocument(connection.http, queue.constData(), jobId, title.constData(), CUPS_FORMAT_PDF, 1)
                == HTTP_STATUS_CONTINUE;
        for (qsizetype at = 0; sent && at < job.pdf.size() && !abandoned(); at += 65536) {
            const size_t length = size_t(std::min<qsizetype>(65536, job.pdf.size() - at));
            sent = cupsWriteRequestData(connection.http, job.pdf.constData() + at, length) == HTTP_STATUS_CONTINUE;
        }
        sent = sent && !abandoned() && cupsFinishDocument(connection.http, queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        // Released only when the window still waits for it, to the queue's own hold ("no-hold"
        // unless its administrator holds every job).
        if (sent && !abandoned()) {
            ipp_t* request = ippNewRequest(IPP_OP_SET_JOB_ATTRIBUTES);
            char uri[HTTP_MAX_URI];
            httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", jobId);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
            const QByteArray hold = QueueHold(connection.http, queue);
            ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, hold.constData());
            ippDelete(cupsDoRequest(connection.http, request, "/jobs/"));
            sent = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
        }
        if (!sent && !abandoned()) {
            refuse(Cause(cupsLastError()));
            Connection cancel([] { return false; });
            if (cancel.http)
                cupsCancelJob2(cancel.http, queue.constData(), jobId, 0);
            return;
        }
        if (sent && !abandoned())
            channel->Post([jobId](PrintSubmission* s) { emit s->Taken(jobId); });
    }

    // The window told the user the job was not sent: it is not printed after all.
    const auto giveUp = [&] {
        LogLater(QStringLiteral("\"%1\" (job %2) given up by the window").arg(job.title).arg(jobId));
        Connection connection([] { return false; });
        const ipp_status_t status
            = connection.http ? cupsCancelJob2(connection.http, queue.constData(), jobId, 0) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            LogLater(QStringLiteral("\"%1\" (job %2) taken by the print system late, cancelled").arg(job.title).arg(jobId));
            return;
        }
        LogLater(QStringLiteral("\"%1\" (job %2) taken by the print system late, not cancelled: %3")
                     .arg(job.title)
                     .arg(jobId)
                     .arg(QString::fromUtf8(cupsLastErrorString())));
        const JobState state = connection.http ? AskJob(connection.http, queue, jobId) : JobState();
        if (state.answered && state.job == IPP_JSTATE_COMPLETED) {
            const QString told = Translate(QT_TRANSLATE_NOOP("PrintSystem",
                "Служба печати ответила позже: задание «%1» всё же напечатано на принтере «%2»."))
                                     .arg(job.title, job.queue);
            channel->Post([told](PrintSubmission* s) { emit s->Followed(told); });
        }
    };
    if (abandoned()) {
        giveUp();
        return;
    }

    // Followed for a while: a job printed is not told; one held is, with what holds it.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(0, job.followMs));
    Connection connection([end] { return Clock::now() > end + std::chrono::seconds(1); });
    JobState state;
    QString told;
    while (connection.http) {
        state = AskJob(connection.http, queue, jobId);
        if (abandoned()) {
            giveUp();
            return;
        }
        const bool late = Clock::now() >= end;
        if (!state.answered) {
            told = Translate(QT_TRANSLATE_NOOP("PrintSystem",
                "Служба печати не отвечает: неизвестно, напечатано ли задание «%1» на принтере «%2»."))
                       .arg(job.title, job.queue);
            break;
        }
        if (state.job >= IPP_JSTATE_CANCELED) {
            told = Told(state, job.title, job.queue, late);
            break;
        }
        told = Told(state, job.title, job.queue, late);
        if (!told.isEmpty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!told.isEmpty())
        LogLater(QStringLiteral("%1 (%2; %3)").arg(told, state.message, QString::fromLatin1(state.device.reasons)));
    channel->Post([told](PrintSubmission* s) { emit s->Followed(told); });
}

} // namespace

PrintSubmission::PrintSubmission(Job job, QObject* parent)
    : QObject(parent)
    , m_job(std::move(job))
    , m_channel(std::make_shared<Channel>())
{
    m_channel->receiver = this;
}

PrintSubmission::~PrintSubmission()
{
    const std::lock_guard<std::mutex> lock(m_channel->mutex);
    m_channel->receiver = nullptr;
}

void PrintSubmission::Start()
{
    RunOnWindowThread([] { });
    // Detached: the thread holds the job and the channel, never the window.
    std::thread([job = m_job, channel = m_channel] {
        Submit(job, channel);
        channel->Post([](PrintSubmission* s) { emit s->Finished(); });
    }).detach();
    m_job.pdf.clear();
}

std::function<void()>& PrintSubmission::CreatedHook()
{
    static std::function<void()> hook;
    return hook;
}

void PrintSubmission::Abandon()
{
    m_channel->abandoned = true;
}

bool PrintSubmission::Abandoned() const
{
    return m_channel->abandoned;
}

} // namespace tvp
