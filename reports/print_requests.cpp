/*
 * Builds and sends the IPP requests that the printing threads make of CUPS, and turns the answers
 * into the program's terms. A Connection opens the link to the local print system with a
 * tenth-of-a-second timeout callback, so a waiting request stops once its stop function says so or
 * ThreadLimit has passed. Requests name queues and jobs by ipp URIs on localhost, built by the
 * helpers at the top. AskPrinter and AskJob read states and reasons, which ReadDevice maps through
 * two tables to whether the device answers and to translated causes. A job goes through
 * CreateHeldJob, then its document is sent and FinishDocument is called, then ReleaseJob runs,
 * with CancelJob as the way out.
 */
#include "print_requests.h"

#include "log.h"
#include "print_system.h"

#include <QCoreApplication>
#include <QStringList>

namespace tvp::print {

namespace {

// Puts name into format's %s and assembles an ipp URI on localhost at the client's IPP port, with
// every part encoded. The returned QByteArray is built from the stack buffer before the buffer
// goes out of scope.
QByteArray Uri(const char* format, const QByteArray& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), format, name.constData());
    return uri;
}

QByteArray PrinterUri(const QByteArray& queue)
{
    return Uri("/printers/%s", queue);
}

// The id is turned into text first because Uri takes its name as a string; job 42 gives a path
// ending in /jobs/42.
QByteArray JobUri(int jobId)
{
    return Uri("/jobs/%s", QByteArray::number(jobId));
}

// Whether the print system's note (its backends' words) says that the device does not answer,
// and what it says of it in the user's words.
struct DeviceNote
{
    // English text that a backend writes at the start of the queue's state message; ReadDevice
    // matches it as a case-insensitive prefix.
    const char* note;
    // The cause shown to the user, translated when it is shown; null for notes that mark the
    // device silent but tell nothing.
    const char* told;
};

// Each entry that matches sets silent; several entries may match, and each adds its cause once.
const DeviceNote DeviceNotes[] = {
    { "The printer may not exist or is unavailable at this time.",
        QT_TRANSLATE_NOOP("PrintSystem", "принтер не найден в сети или недоступен") },
    { "The printer is unreachable at this time.", QT_TRANSLATE_NOOP("PrintSystem", "принтер недоступен по сети") },
    { "The printer is not responding.", nullptr },
    { "The printer is not connected.", QT_TRANSLATE_NOOP("PrintSystem", "принтер не подключён") },
    { "Unable to connect to printer", QT_TRANSLATE_NOOP("PrintSystem", "не удаётся подключиться к принтеру") },
    { "Waiting for printer to become available.", nullptr },
};

// The queue's reasons (IPP keywords, without their -error or -report ending) the user is told, and
// whether each says the device does not answer.
struct DeviceReason
{
    // The keyword after ReadDevice has cut its -error or -report ending; it is compared exactly.
    const char* keyword;
    // Untranslated text; several entries share a text, and AddTold drops the repeats.
    const char* told;
    // True for reasons that mean the device does not answer. Paper, toner and cover reasons still
    // tell a cause but leave silent unchanged.
    bool silent;
};

// The texts are marked with QT_TRANSLATE_NOOP in the PrintSystem context, so the translation tools
// collect them while Translate looks them up at run time.
const DeviceReason DeviceReasons[] = {
    { "offline", QT_TRANSLATE_NOOP("PrintSystem", "принтер не в сети"), true },
    { "timed-out", QT_TRANSLATE_NOOP("PrintSystem", "принтер не ответил вовремя"), true },
    { "shutdown", QT_TRANSLATE_NOOP("PrintSystem", "принтер выключен"), true },
    { "connecting-to-device", QT_TRANSLATE_NOOP("PrintSystem", "нет связи с принтером"), false },
    { "media-empty", QT_TRANSLATE_NOOP("PrintSystem", "нет бумаги"), false },
    { "media-needed", QT_TRANSLATE_NOOP("PrintSystem", "нет бумаги"), false },
    { "media-jam", QT_TRANSLATE_NOOP("PrintSystem", "замялась бумага"), false },
    { "toner-empty", QT_TRANSLATE_NOOP("PrintSystem", "закончился тонер"), false },
    { "marker-supply-empty", QT_TRANSLATE_NOOP("PrintSystem", "закончился тонер или чернила"), false },
    { "door-open", QT_TRANSLATE_NOOP("PrintSystem", "открыта крышка принтера"), false },
    { "cover-open", QT_TRANSLATE_NOOP("PrintSystem", "открыта крышка принтера"), false },
    { "interlock-open", QT_TRANSLATE_NOOP("PrintSystem", "открыта крышка принтера"), false },
    { "input-tray-missing", QT_TRANSLATE_NOOP("PrintSystem", "нет лотка для бумаги"), false },
    { "output-area-full", QT_TRANSLATE_NOOP("PrintSystem", "лоток для готовых листов полон"), false },
    { "spool-area-full", QT_TRANSLATE_NOOP("PrintSystem", "очередь печати переполнена"), false },
};

// Adds the translated text unless it is null or already listed; media-empty and media-needed share
// one text, so it appears once.
void AddTold(QStringList* told, const char* text)
{
    if (!text)
        return;
    const QString line = Translate(text);
    if (!told->contains(line))
        told->append(line);
}

} // namespace

// Looks text up in the PrintSystem context, the one every QT_TRANSLATE_NOOP here uses; a text with
// no translation comes back as written.
QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintSystem", text);
}

// Logs this thread's last CUPS error string before mapping status, so the log keeps the print
// system's own words while the user gets a short cause. The three authorization statuses share one
// cause.
QString Cause(ipp_status_t status)
{
    LogWarning(QStringLiteral("The print system: %1").arg(QString::fromUtf8(cupsLastErrorString())));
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

// m_end is fixed when the connection is made, so it is given up ThreadLimit later however its stop
// function is changed afterwards.
Connection::Connection(std::function<bool()> stop)
    : m_stop(std::move(stop))
    , m_end(Clock::now() + ThreadLimit)
{
    // A print system that asks for a password is refused here rather than asked on a terminal
    // the user does not see.
    cupsSetPasswordCB2([](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
        nullptr);
    // The server first: naming it "host:port" sets the port too.
    const char* server = cupsServer();
    int cancel = 0;
    // The connection blocks, with a 2000 ms limit on connecting. Nothing here sets cancel, so only
    // that limit cuts the attempt short.
    http = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 2000, &cancel);
    // With the 0.1 s timeout, CUPS calls GoOn whenever a read or write has waited that long, so a
    // stop is noticed within about a tenth of a second. If connecting failed, http stays null and
    // callers check it.
    if (http)
        httpSetTimeout(http, 0.1, &Connection::GoOn, this);
}

Connection::~Connection()
{
    Close();
}

void Connection::Close()
{
    // http is nulled after closing, so a second Close, or the destructor after an explicit Close,
    // does nothing.
    if (http)
        httpClose(http);
    http = nullptr;
}

int Connection::GoOn(http_t*, void* data)
{
    // data is the Connection given to httpSetTimeout. Returning 0 tells CUPS to give up the wait;
    // returning 1 keeps it waiting.
    return static_cast<Connection*>(data)->Stopped() ? 0 : 1;
}

QByteArray QueueName(const QString& queue)
{
    // Drops the instance: "Office/draft" gives "Office", and a name without a slash is kept whole.
    return queue.section(QLatin1Char('/'), 0, 0).toUtf8();
}

DeviceState ReadDevice(const QString& message, const QByteArray& keywords)
{
    DeviceState device;
    device.reasons = keywords;
    QStringList told;
    // Trimmed so that a note with leading spaces still matches as a prefix.
    const QString note = message.trimmed();
    for (const DeviceNote& known : DeviceNotes) {
        if (note.startsWith(QLatin1String(known.note), Qt::CaseInsensitive)) {
            device.silent = true;
            AddTold(&told, known.told);
        }
    }
    // For example, "media-empty-error, offline-report, toner-low-warning" keeps media-empty and
    // offline once their endings are cut and skips the warning. Offline makes silent true, and
    // told lists both causes in that order.
    for (QByteArray reason : keywords.split(',')) {
        reason = reason.trimmed();
        // A warning is not what holds a job.
        if (reason.isEmpty() || reason == "none" || reason.endsWith("-warning"))
            continue;
        // The ending is cut so that the keyword matches the table.
        for (const char* ending : { "-error", "-report" }) {
            if (reason.endsWith(ending))
                reason.chop(int(qstrlen(ending)));
        }
        // connecting is set from the keyword itself, whether or not the table tells anything for
        // it.
        device.connecting = device.connecting || reason == "connecting-to-device";
        for (const DeviceReason& known : DeviceReasons) {
            if (reason == known.keyword) {
                device.silent = device.silent || known.silent;
                // Connecting is told only once it has gone on too long.
                if (reason != "connecting-to-device")
                    AddTold(&told, known.told);
            }
        }
    }
    // Causes appear in the order they were found: notes first, then reasons.
    device.told = told.join(QStringLiteral(", "));
    return device;
}

// Asks only for the three state attributes. Any status above IPP_STATUS_OK_EVENTS_COMPLETE counts
// as no answer. The outputs stay as the caller set them when the request fails or an attribute is
// absent.
bool AskPrinter(http_t* http, const QByteArray& queue, ipp_pstate_t* state, QString* message, DeviceState* device)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue).constData());
    static const char* const wanted[] = { "printer-state", "printer-state-message", "printer-state-reasons" };
    // The count 3 is the size of wanted.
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
    // device is optional. When it is given, the reasons are joined with commas into the form that
    // ReadDevice splits.
    if (device) {
        QByteArray keywords;
        if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
            // For example, offline-report and media-empty-error give
            // "offline-report,media-empty-error".
            for (int i = 0; i < ippGetCount(attr); ++i)
                keywords += (keywords.isEmpty() ? "" : ",") + QByteArray(ippGetString(attr, i, nullptr));
        }
        *device = ReadDevice(*message, keywords);
    }
    ippDelete(response);
    return true;
}

// Asks for the job's state and then the queue's. answered is set only when both requests
// succeeded; fields read before a failure keep what they got.
JobState AskJob(http_t* http, const QByteArray& queue, int jobId)
{
    JobState state;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, JobUri(jobId).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(response);
        return state;
    }
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        state.job = ipp_jstate_t(ippGetInteger(attr, 0));
    // held is true if any reason starts with job-hold-until, as it does while a job made by
    // CreateHeldJob waits to be released.
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(attr); ++i)
            state.held = state.held || QByteArray(ippGetString(attr, i, nullptr)).startsWith("job-hold-until");
    }
    // What the queue said of its device while it worked on this job.
    QString jobMessage;
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
        jobMessage = QString::fromUtf8(ippGetString(attr, 0, nullptr));
    // The job's answer is freed before the queue is asked on the same connection.
    ippDelete(response);

    // If the queue request fails, answered stays false even though the job's fields are filled.
    if (!AskPrinter(http, queue, &state.printer, &state.message, &state.device))
        return state;
    // While the job prints, the queue's own message may be empty while the job still carries what
    // the queue said for it. That message is then used and read again with the queue's reasons.
    if (state.job == IPP_JSTATE_PROCESSING && !jobMessage.trimmed().isEmpty() && state.message.trimmed().isEmpty()) {
        state.message = jobMessage;
        state.device = ReadDevice(jobMessage, state.device.reasons);
    }
    state.answered = true;
    return state;
}

// Reads the status from the response itself; a null response counts as no answer.
bool Answered(ipp_t* response)
{
    // Without an answer the thread's last status may still be an earlier request's.
    return response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

int CreateHeldJob(http_t* http, const QByteArray& queue, const QByteArray& title, int copies, const QByteArray& media,
    ipp_status_t* status)
{
    // One request, not cupsCreateJob's three: a queue that is gone is told as such ("not found"),
    // and a slow link waits for one answer only.
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    // With job-hold-until set to indefinite, the job does not print until ReleaseJob. Copies are
    // sent only above 1 and media only when given, so otherwise the queue's defaults apply.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    if (copies > 1)
        ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", copies);
    if (!media.isEmpty())
        ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, media.constData());
    // The request is posted to the queue's own resource path. No response is taken as service
    // unavailable.
    ipp_t* response = cupsDoRequest(http, request, ("/printers/" + queue).constData());
    *status = response ? ippGetStatusCode(response) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    int jobId = 0;
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
        jobId = ippGetInteger(attr, 0);
    ippDelete(response);
    // A refused request returns 0 with the server's status. A success that carries no positive job
    // id returns that id with status set to IPP_STATUS_ERROR_INTERNAL, so callers still see a
    // failure.
    if (*status > IPP_STATUS_OK_EVENTS_COMPLETE)
        return 0;
    if (jobId <= 0)
        *status = IPP_STATUS_ERROR_INTERNAL;
    return jobId;
}

// Reads the queue's job-hold-until-default first, so a queue whose administrator holds every job
// still holds this one after release. A missing or empty default falls back to no-hold.
bool ReleaseJob(http_t* http, const QByteArray& queue, int jobId)
{
    ipp_t* asked = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(asked, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(queue).constData());
    ippAddString(asked, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-hold-until-default");
    ipp_t* answer = cupsDoRequest(http, asked, "/");
    if (!Answered(answer))
        return false;
    QByteArray hold("no-hold");
    // IPP_TAG_ZERO matches the attribute whatever its value tag, keyword or name.
    if (ipp_attribute_t* attr = ippFindAttribute(answer, "job-hold-until-default", IPP_TAG_ZERO)) {
        if (const char* value = ippGetString(attr, 0, nullptr); value && *value)
            hold = value;
    }
    ippDelete(answer);
    ipp_t* request = ippNewRequest(IPP_OP_SET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, JobUri(jobId).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, hold.constData());
    // Sent to /jobs/, the resource path for job operations.
    ipp_t* released = cupsDoRequest(http, request, "/jobs/");
    const bool done = Answered(released);
    ippDelete(released);
    return done;
}

// Returns whether any answer came. A refusal still returns true, with the refusal in status. No
// answer gives a service-unavailable status.
bool CancelJob(http_t* http, int jobId, ipp_status_t* status)
{
    ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, JobUri(jobId).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/jobs/");
    *status = response ? ippGetStatusCode(response) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    ippDelete(response);
    // Only the pointer's value is compared here.
    return response != nullptr;
}

// Reads the server's answer to the document request that cupsStartDocument began, at the same
// queue path.
bool FinishDocument(http_t* http, const QByteArray& queue)
{
    // cupsFinishDocument's status would be the last request's when no answer came at all.
    ipp_t* response = cupsGetResponse(http, ("/printers/" + queue).constData());
    const bool done = Answered(response);
    ippDelete(response);
    return done;
}

} // namespace tvp::print
