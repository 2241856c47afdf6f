#pragma once

// The requests the program makes of the print system (CUPS), for the threads that ask it and hand
// jobs to it: a connection that gives up when told, the causes in the user's words, the queue's
// and a job's state.

#include <QByteArray>
#include <QString>

#include <cups/cups.h>

#include <chrono>
#include <functional>

namespace tvp::print {

using Clock = std::chrono::steady_clock;

// Past this a thread that still waits on the print system gives up, so that none is left for ever.
constexpr auto ThreadLimit = std::chrono::seconds(60);

QString Translate(const char* text);

// The print system's last failure on this thread in the user's words; its own text goes to the log.
QString Cause(ipp_status_t status);

// A connection to the print system that gives up once stop says so or the thread's limit has
// passed; stop may be changed as the work goes on.
class Connection
{
public:
    explicit Connection(std::function<bool()> stop);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void SetStop(std::function<bool()> stop) { m_stop = std::move(stop); }
    // Closed before its end, as a connection given up is.
    void Close();
    bool Stopped() const { return m_stop() || Clock::now() >= m_end; }

    http_t* http = nullptr;

private:
    static int GoOn(http_t*, void* data);

    std::function<bool()> m_stop;
    Clock::time_point m_end;
};

// The queue's name for the print system, without an instance.
QByteArray QueueName(const QString& queue);

// What a queue says of its device, beside its state.
struct DeviceState
{
    // It says its device does not answer: unreachable, off line, timed out or in error.
    bool silent = false;
    // It is still connecting to it (a while, as any connection takes).
    bool connecting = false;
    // Its reasons, for the log.
    QByteArray reasons;
    // What it says of the device in the user's words ("" when nothing the user can act on).
    QString told;
};

// What the print system's note (its backends' words) and its reason keywords say of a queue's
// device; keywords comma-separated.
DeviceState ReadDevice(const QString& message, const QByteArray& keywords);

// The queue's state and its message as the print system gives them, and what it says of its
// device when asked; false when it did not answer.
bool AskPrinter(http_t* http, const QByteArray& queue, ipp_pstate_t* state, QString* message, DeviceState* device = nullptr);

// A job's state and the queue's as the print system gives them.
struct JobState
{
    bool answered = false;
    ipp_jstate_t job = IPP_JSTATE_PENDING;
    bool held = false;
    ipp_pstate_t printer = IPP_PSTATE_IDLE;
    QString message;
    DeviceState device;
};

JobState AskJob(http_t* http, const QByteArray& queue, int jobId);

// A job made on the queue and held until it is released, so that it never prints half sent: its
// id, or 0 with the print system's status in status.
int CreateHeldJob(http_t* http, const QByteArray& queue, const QByteArray& title, int copies, const QByteArray& media,
    ipp_status_t* status);

// The print system answered the request and did what it asked.
bool Answered(ipp_t* response);

// The end of a job's document sent (cupsStartDocument began it): true once the print system
// answered that it has it whole.
bool FinishDocument(http_t* http, const QByteArray& queue);

// The job let go to the queue's own hold ("no-hold" unless its administrator holds every job):
// true once the print system answered that it is.
bool ReleaseJob(http_t* http, const QByteArray& queue, int jobId);

// The job cancelled: false when the print system gave no answer, else its status in status.
bool CancelJob(http_t* http, int jobId, ipp_status_t* status);

} // namespace tvp::print
