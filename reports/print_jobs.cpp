#include "print_jobs.h"

#include "log.h"
#include "print_requests.h"
#include "socket_movement.h"

#include <QCoreApplication>
#include <QPointer>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace tvp {

using print::Clock;
using print::Translate;

namespace {

// Who gave the job up, if anyone.
enum class Stop
{
    None,
    // The print system did not answer in time: the user was told it was not sent.
    GivenUp,
    User,
    // The program ends before the print system took it.
    End,
};

enum class Phase
{
    Creating,
    Sending,
    // The print system has the whole document: the job is released to the queue.
    Taken,
    Following,
};

// The document goes in pieces of this size, so that what moves is seen as it moves.
constexpr qsizetype Piece = 16384;

// After the program's wait for jobs being handed over, the cancels of those it gives up get a
// moment of their own.
constexpr int EndCancelMs = 2000;

QString TranslateDialog(const char* text)
{
    return QCoreApplication::translate("PrintDialog", text);
}

// How often a job taken is asked about: often at first, seldom once it waits long.
std::chrono::milliseconds FollowInterval(Clock::duration following)
{
    if (following < std::chrono::seconds(10))
        return std::chrono::milliseconds(200);
    if (following < std::chrono::minutes(2))
        return std::chrono::milliseconds(1000);
    return std::chrono::milliseconds(5000);
}

} // namespace

// What a job's thread and the window's thread share.
struct PrintJobs::Shared
{
    int id = 0;
    Job job;
    PrintLimits limits;

    // Set on the window's thread.
    std::atomic<int> stop{ int(Stop::None) };
    // The thread returns as soon as it can: the owner ends.
    std::atomic<bool> quit{ false };
    // The user was told something against the job.
    std::atomic<bool> toldProblem{ false };

    // Set on the job's thread.
    std::atomic<int> phase{ int(Phase::Creating) };
    // The answers the print system gave.
    std::atomic<int> answers{ 0 };
    std::atomic<bool> done{ false };

    // The connection of the hand-over, so that the window's thread sees what moves on it: its
    // socket, what the document's bytes had been preceded by on it (a TCP connection's bytes
    // written), and the document's bytes written into it.
    mutable std::mutex socketMutex;
    int socket = -1;
    qint64 documentBase = -1;
    qint64 documentWritten = 0;

    std::mutex sleepMutex;
    std::condition_variable wake;

    Stop Stopped() const { return Stop(stop.load()); }
    bool Quit() const { return quit.load(); }

    void Publish(http_t* http)
    {
        const std::lock_guard<std::mutex> lock(socketMutex);
        socket = http ? httpGetFd(http) : -1;
        documentBase = -1;
        documentWritten = 0;
    }

    // What the print system has acknowledged on the connection, and of it the document's bytes;
    // false without a connection to look at.
    bool Moved(qint64* moved, qint64* document) const
    {
        const std::lock_guard<std::mutex> lock(socketMutex);
        if (socket < 0)
            return false;
        qint64 acked = 0;
        qint64 received = 0;
        qint64 waiting = 0;
        if (socket_movement::TcpCounters(socket, &acked, &received)) {
            // Acknowledged by the peer: on a slow link the bytes written wait in the buffers.
            *moved = acked + received;
            *document = documentBase < 0 ? 0 : acked - documentBase;
        } else if (socket_movement::Waiting(socket, &waiting)) {
            // A local socket: read by the print system once nothing waits in it (what waits is
            // counted with its buffers' overhead, so a part read is never taken for more).
            *moved = std::max<qint64>(0, documentWritten - waiting);
            *document = *moved;
        } else {
            return false;
        }
        *document = std::clamp<qint64>(*document, 0, job.pdf.size());
        return true;
    }

    // The document begins now on the connection.
    void DocumentStarts()
    {
        const std::lock_guard<std::mutex> lock(socketMutex);
        documentWritten = 0;
        documentBase = -1;
        qint64 acked = 0;
        qint64 received = 0;
        qint64 waiting = 0;
        if (socket >= 0 && socket_movement::TcpCounters(socket, &acked, &received)
            && socket_movement::Waiting(socket, &waiting))
            documentBase = acked + waiting;
    }

    void Written(qint64 bytes)
    {
        const std::lock_guard<std::mutex> lock(socketMutex);
        documentWritten += bytes;
    }

    // Waits that long unless the owner ends meanwhile.
    void Sleep(std::chrono::milliseconds time)
    {
        std::unique_lock<std::mutex> lock(sleepMutex);
        wake.wait_for(lock, time, [this] { return Quit(); });
    }

    void SetQuit()
    {
        {
            const std::lock_guard<std::mutex> lock(sleepMutex);
            quit = true;
        }
        wake.notify_all();
    }
};

// A job as the window's thread keeps it.
struct PrintJobs::Entry
{
    std::shared_ptr<Shared> shared;
    std::thread thread;
    QElapsedTimer clock;
    // When something last moved, by the clock (from OK), and what had moved by then.
    qint64 movedAt = 0;
    qint64 moved = 0;
    qint64 taken = 0;
    bool documentMoved = false;
    bool toldSilent = false;
};

struct PrintJobs::Aside
{
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> quit = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

namespace {

// What the user is told of a job the queue holds or cannot print ("" when nothing holds it);
// connectingLong: the queue has been connecting to its device too long.
QString Problem(const print::JobState& state, const QString& title, const QString& queue, bool connectingLong)
{
    const auto because = [](const QString& reason) { return reason.isEmpty() ? QString() : QStringLiteral(": ") + reason; };
    const QString admin = because(QueueMessage(state.message));
    // Cancelled in the queue by someone else (its administrator), or given up by the queue.
    if (state.job == IPP_JSTATE_CANCELED)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» не напечатано: его отменили в очереди принтера «%2»."))
            .arg(title, queue);
    if (state.job == IPP_JSTATE_ABORTED)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» не напечатано: принтер «%2» прервал его%3."))
            .arg(title, queue, state.device.told.isEmpty() ? admin : because(state.device.told));
    if (state.printer == IPP_PSTATE_STOPPED || state.job == IPP_JSTATE_STOPPED)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ждёт в очереди: принтер «%2» остановлен%3."))
            .arg(title, queue, admin);
    if (state.held)
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» задержано в очереди принтера «%2»%3."))
            .arg(title, queue, admin);
    if (state.device.silent || connectingLong) {
        QString reason = state.device.told;
        if (reason.isEmpty() && connectingLong)
            reason = Translate(QT_TRANSLATE_NOOP("PrintSystem", "нет связи с принтером"));
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ещё не напечатано: принтер «%2» не отвечает%3."))
            .arg(title, queue, because(reason));
    }
    if (!state.device.told.isEmpty())
        return Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» ещё не напечатано: принтер «%2» сообщает: %3."))
            .arg(title, queue, state.device.told);
    // Waiting its turn or printing: not a fault, however long it takes.
    return QString();
}

QByteArray Media(const QSizeF& paperMm)
{
    if (!paperMm.isValid())
        return QByteArray();
    const pwg_media_t* media
        = pwgMediaForSize(int(std::lround(paperMm.width() * 100)), int(std::lround(paperMm.height() * 100)));
    return media ? QByteArray(media->pwg) : QByteArray();
}

// Cancels the job the print system made, once it answers (the owner may end before).
void CancelMade(PrintJobs::Shared& shared, int jobId, const char* why)
{
    const QString title = shared.job.title;
    for (;;) {
        print::Connection connection([&shared] { return shared.Quit(); });
        ipp_status_t status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        // Gone already, or finished (a job the user gave up after it printed).
        if (connection.http && print::CancelJob(connection.http, jobId, &status)
            && (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND
                || status == IPP_STATUS_ERROR_NOT_POSSIBLE)) {
            LogWarning(QStringLiteral("\"%1\" (job %2) cancelled: %3").arg(title).arg(jobId).arg(QLatin1String(why)));
            return;
        }
        if (shared.Quit()) {
            LogWarning(QStringLiteral("\"%1\" (job %2) not cancelled by the program's end: %3")
                                .arg(title)
                                .arg(jobId)
                                .arg(QString::fromUtf8(ippErrorString(status))));
            return;
        }
        shared.Sleep(std::chrono::milliseconds(500));
    }
}

} // namespace

PrintJobs::PrintJobs(QObject* parent)
    : QObject(parent)
{
    m_watch.setInterval(50);
    connect(&m_watch, &QTimer::timeout, this, &PrintJobs::Watch);
}

PrintJobs::~PrintJobs()
{
    End(0);
}

namespace {

QPointer<PrintJobs>& ProgramJobs()
{
    static QPointer<PrintJobs> jobs;
    return jobs;
}

} // namespace

PrintJobs& PrintJobs::Program()
{
    QPointer<PrintJobs>& jobs = ProgramJobs();
    if (!jobs) {
        jobs = new PrintJobs(QCoreApplication::instance());
        // Before the application takes its windows down, should nobody have ended them.
        static bool routine = false;
        if (!routine)
            qAddPostRoutine(&PrintJobs::EndProgram);
        routine = true;
    }
    return *jobs;
}

void PrintJobs::EndProgram()
{
    if (PrintJobs* jobs = ProgramJobs())
        jobs->End(ProgramPrintLimits().endWaitMs);
}

std::function<void()>& PrintJobs::CreatedHook()
{
    static std::function<void()> hook;
    return hook;
}

int PrintJobs::Submit(Job job)
{
    auto entry = std::make_unique<Entry>();
    entry->shared = std::make_shared<Shared>();
    entry->shared->id = m_nextId++;
    entry->shared->job = std::move(job);
    entry->shared->limits = ProgramPrintLimits();
    entry->clock.start();
    const int id = entry->shared->id;
    entry->thread = std::thread(&PrintJobs::Work, this, entry->shared);
    m_entries.push_back(std::move(entry));
    if (!m_watch.isActive())
        m_watch.start();
    emit sendingChanged();
    return id;
}

void PrintJobs::Cancel(int id)
{
    Entry* entry = Find(id);
    if (!entry || entry->shared->phase >= int(Phase::Following) || entry->shared->Stopped() != Stop::None)
        return;
    entry->shared->stop = int(Stop::User);
    LogInfo(QStringLiteral("\"%1\" cancelled by the user").arg(entry->shared->job.title));
    Tell(id, Translate(QT_TRANSLATE_NOOP("PrintSystem", "Печать задания «%1» отменена.")).arg(entry->shared->job.title), false);
    emit sendingChanged();
}

QList<PrintJobs::Sending> PrintJobs::Sendings() const
{
    QList<Sending> list;
    for (const auto& entry : m_entries) {
        const Shared& shared = *entry->shared;
        if (shared.done || shared.phase >= int(Phase::Following) || shared.Stopped() != Stop::None)
            continue;
        list.append({ shared.id, shared.job.title, shared.job.queue, entry->taken, shared.job.pdf.size(),
            entry->clock.elapsed() });
    }
    return list;
}

bool PrintJobs::Busy() const
{
    return !m_entries.empty();
}

void PrintJobs::RunAside(std::function<void(const std::atomic<bool>& quit)> work)
{
    // Those that have ended are let go first.
    for (auto it = m_asides.begin(); it != m_asides.end();) {
        if ((*it)->done->load()) {
            (*it)->thread.join();
            it = m_asides.erase(it);
        } else {
            ++it;
        }
    }
    auto aside = std::make_unique<Aside>();
    aside->thread = std::thread([work = std::move(work), quit = aside->quit, done = aside->done] {
        work(*quit);
        *done = true;
    });
    m_asides.push_back(std::move(aside));
}

PrintJobs::Entry* PrintJobs::Find(int id) const
{
    for (const auto& entry : m_entries) {
        if (entry->shared->id == id)
            return entry.get();
    }
    return nullptr;
}

void PrintJobs::Watch()
{
    bool changed = false;
    bool handingOver = false;
    for (const auto& owned : m_entries) {
        Entry& entry = *owned;
        Shared& shared = *entry.shared;
        const int phase = shared.phase;
        if (shared.done || phase >= int(Phase::Following) || shared.Stopped() != Stop::None)
            continue;
        handingOver = true;
        // Anything the print system answered or acknowledged is a sign of life.
        qint64 moved = 0;
        qint64 document = 0;
        const bool looked = shared.Moved(&moved, &document);
        moved += shared.answers + phase;
        if (moved > entry.moved) {
            entry.moved = moved;
            entry.movedAt = entry.clock.elapsed();
        }
        if (looked && document != entry.taken && phase < int(Phase::Taken)) {
            entry.taken = std::max(entry.taken, document);
            changed = true;
        }
        if (phase >= int(Phase::Taken) && entry.taken != shared.job.pdf.size()) {
            entry.taken = shared.job.pdf.size();
            changed = true;
        }
        entry.documentMoved = entry.documentMoved || entry.taken > 0;
        const qint64 silent = entry.clock.elapsed() - entry.movedAt;
        if (phase < int(Phase::Taken)) {
            // A print system that takes nothing of the document is told at once; one that has
            // been taking it (a slow link, a busy server) only after a while in which nothing moved.
            if (silent >= (entry.documentMoved ? shared.limits.silenceMs : shared.limits.jobWaitMs)) {
                GiveUp(entry);
                changed = true;
            }
        } else if (silent >= shared.limits.silenceMs && !entry.toldSilent) {
            // Taken whole, not yet let go: never cancelled for that; released once it answers.
            entry.toldSilent = true;
            LogWarning(QStringLiteral("\"%1\" taken by \"%2\", not released within %3 ms")
                           .arg(shared.job.title, shared.job.queue)
                           .arg(shared.limits.silenceMs));
            Tell(shared.id,
                Translate(QT_TRANSLATE_NOOP("PrintSystem",
                    "Служба печати не отвечает: неизвестно, напечатано ли задание «%1» на принтере «%2»."))
                    .arg(shared.job.title, shared.job.queue),
                true);
        }
    }
    if (!handingOver)
        m_watch.stop();
    if (changed)
        emit sendingChanged();
}

void PrintJobs::GiveUp(Entry& entry)
{
    Shared& shared = *entry.shared;
    shared.stop = int(Stop::GivenUp);
    LogWarning(QStringLiteral("\"%1\" not handed to \"%2\": nothing moved for %3 ms, %4 of %5 bytes taken: not sent")
                   .arg(shared.job.title, shared.job.queue)
                   .arg(entry.clock.elapsed() - entry.movedAt)
                   .arg(entry.taken)
                   .arg(shared.job.pdf.size()));
    Tell(shared.id,
        TranslateDialog(QT_TRANSLATE_NOOP("PrintDialog",
            "Служба печати не отвечает: задание «%1» не отправлено на принтер «%2». Документ можно сохранить в PDF."))
            .arg(shared.job.title, shared.job.queue),
        true);
}

void PrintJobs::Tell(int id, const QString& text, bool problem)
{
    // What a thread said just before the owner ended is left unsaid.
    Entry* entry = Find(id);
    if (!entry)
        return;
    if (problem)
        entry->shared->toldProblem = true;
    emit told(id, text, problem);
}

void PrintJobs::Refused(int id, const QString& cause)
{
    Entry* entry = Find(id);
    if (!entry)
        return;
    Tell(id,
        entry->shared->job.failure + QLatin1Char('\n')
            + TranslateDialog(QT_TRANSLATE_NOOP("PrintDialog", "Причина: %1.")).arg(cause),
        true);
}

void PrintJobs::Taken(int id, int jobId)
{
    if (Entry* entry = Find(id))
        LogInfo(QStringLiteral("\"%1\" taken by \"%2\" as job %3").arg(entry->shared->job.title, entry->shared->job.queue).arg(jobId));
    emit sendingChanged();
}

void PrintJobs::Finished(int id)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->shared->id == id) {
            (*it)->thread.join();
            m_entries.erase(it);
            emit sendingChanged();
            return;
        }
    }
}

void PrintJobs::End(int waitMs)
{
    m_watch.stop();
    const auto waitFor = [this](int ms, const std::function<bool(const Shared&)>& waiting) {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(0, ms));
        for (;;) {
            const bool any = std::any_of(m_entries.begin(), m_entries.end(),
                [&](const auto& entry) { return !entry->shared->done && waiting(*entry->shared); });
            if (!any || Clock::now() >= end)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    // The jobs being handed over get a moment to be taken and let go to their queues.
    waitFor(waitMs, [](const Shared& shared) {
        return shared.phase < int(Phase::Following) && shared.Stopped() == Stop::None;
    });
    for (const auto& entry : m_entries) {
        Shared& shared = *entry->shared;
        if (shared.done)
            continue;
        if (shared.phase >= int(Phase::Following)) {
            shared.SetQuit();
        } else if (shared.Stopped() == Stop::None) {
            shared.stop = int(Stop::End);
            LogWarning(QStringLiteral("\"%1\" not handed to \"%2\" by the program's end: cancelled")
                           .arg(shared.job.title, shared.job.queue));
        }
    }
    // Those given up are cancelled, as far as the print system answers meanwhile.
    waitFor(EndCancelMs, [](const Shared&) { return true; });
    for (const auto& entry : m_entries)
        entry->shared->SetQuit();
    for (const auto& aside : m_asides)
        *aside->quit = true;
    for (const auto& entry : m_entries)
        entry->thread.join();
    for (const auto& aside : m_asides)
        aside->thread.join();
    m_entries.clear();
    m_asides.clear();
    emit sendingChanged();
}

void PrintJobs::Work(PrintJobs* owner, std::shared_ptr<Shared> shared)
{
    Shared& s = *shared;
    const int id = s.id;
    const Job& job = s.job;
    const QByteArray queue = print::QueueName(job.queue);
    const QByteArray title = job.title.toUtf8();
    const auto post = [owner](std::function<void()> fn) {
        QMetaObject::invokeMethod(owner, std::move(fn), Qt::QueuedConnection);
    };
    const auto tell = [&](const QString& text, bool problem) {
        if (problem)
            s.toldProblem = true;
        LogWarning(QStringLiteral("%1: %2").arg(job.title, text));
        post([owner, id, text, problem] { owner->Tell(id, text, problem); });
    };
    const auto refuse = [&](const QString& cause) {
        LogWarning(QStringLiteral("\"%1\" not printed on \"%2\": %3").arg(job.title, job.queue, cause));
        post([owner, id, cause] { owner->Refused(id, cause); });
    };
    const auto finish = [&] {
        s.done = true;
        post([owner, id] { owner->Finished(id); });
    };
    const auto cancelled = [&s] { return s.Stopped() == Stop::User || s.Stopped() == Stop::End; };

    int jobId = 0;
    {
        // The job is made whatever the window's thread decides meanwhile: once the print system
        // makes it, it is known and can be cancelled. Held until the whole document is there, it
        // never prints unless released.
        print::Connection connection([&s] { return s.Quit(); });
        s.Publish(connection.http);
        if (!connection.http) {
            s.Publish(nullptr);
            if (s.Stopped() == Stop::None)
                refuse(print::Cause(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE));
            finish();
            return;
        }
        // Connected is not answered: a print system that hangs still takes connections.
        ipp_status_t status = IPP_STATUS_OK;
        jobId = print::CreateHeldJob(connection.http, queue, title, job.copies, Media(job.paperMm), &status);
        if (jobId <= 0) {
            s.Publish(nullptr);
            if (s.Stopped() == Stop::None && !s.Quit())
                refuse(print::Cause(status));
            finish();
            return;
        }
        ++s.answers;
        if (const auto& hook = CreatedHook())
            hook();

        // The document's transfer is cut once the job is given up.
        connection.SetStop([&s] { return s.Quit() || s.Stopped() != Stop::None; });
        bool sent = s.Stopped() == Stop::None
            && cupsStartDocument(connection.http, queue.constData(), jobId, title.constData(), CUPS_FORMAT_PDF, 1)
                == HTTP_STATUS_CONTINUE
            && httpFlushWrite(connection.http) >= 0;
        if (sent) {
            s.DocumentStarts();
            s.phase = int(Phase::Sending);
        }
        for (qsizetype at = 0; sent && at < job.pdf.size() && s.Stopped() == Stop::None; at += Piece) {
            const size_t length = size_t(std::min<qsizetype>(Piece, job.pdf.size() - at));
            sent = cupsWriteRequestData(connection.http, job.pdf.constData() + at, length) == HTTP_STATUS_CONTINUE
                && httpFlushWrite(connection.http) >= 0;
            if (sent)
                s.Written(qint64(length));
        }
        sent = sent && s.Stopped() == Stop::None && print::FinishDocument(connection.http, queue);
        if (!sent) {
            const ipp_status_t failed = cupsLastError();
            // The rest of a document given up is not sent on ahead of the cancel.
            if (s.Stopped() != Stop::None || s.Quit())
                socket_movement::DropUnsent(httpGetFd(connection.http));
            s.Publish(nullptr);
            connection.Close();
            if (s.Stopped() == Stop::None && !s.Quit())
                refuse(print::Cause(failed));
            CancelMade(s, jobId, s.Stopped() == Stop::User ? "by the user" : "not taken whole");
            finish();
            return;
        }
        ++s.answers;
        s.phase = int(Phase::Taken);
        post([owner, id, jobId] { owner->Taken(id, jobId); });

        // Taken whole: only the user or the program's end gives it up now. Let go to its queue
        // once the print system answers, however long that takes.
        connection.SetStop([&s, cancelled] { return s.Quit() || cancelled(); });
        bool released = print::ReleaseJob(connection.http, queue, jobId);
        s.Publish(nullptr);
        connection.Close();
        while (!released && !s.Quit() && !cancelled()) {
            s.Sleep(std::chrono::milliseconds(500));
            print::Connection again([&s, cancelled] { return s.Quit() || cancelled(); });
            released = again.http && print::ReleaseJob(again.http, queue, jobId);
        }
        if (!released) {
            if (cancelled())
                CancelMade(s, jobId, s.Stopped() == Stop::User ? "by the user" : "not released by the program's end");
            finish();
            return;
        }
        ++s.answers;
    }
    s.phase = int(Phase::Following);
    post([owner] { emit owner->sendingChanged(); });

    // Followed until its fate is known: a job printed is not told (unless something against it
    // was); one held, stopped or on a device that does not answer is, with what holds it, each
    // time that changes.
    const Clock::time_point start = Clock::now();
    Clock::time_point answeredAt = start;
    Clock::time_point connectingSince{};
    bool toldSilent = false;
    QString lastTold;
    std::unique_ptr<print::Connection> connection;
    while (!s.Quit()) {
        if (!connection || !connection->http)
            connection = std::make_unique<print::Connection>([&s] { return s.Quit(); });
        const print::JobState state = connection->http ? print::AskJob(connection->http, queue, jobId) : print::JobState();
        if (s.Quit())
            break;
        const Clock::time_point now = Clock::now();
        if (!state.answered) {
            // A new connection next time: this one may be the one that broke.
            connection.reset();
            if (!toldSilent && now - answeredAt >= std::chrono::milliseconds(s.limits.silenceMs)) {
                toldSilent = true;
                tell(Translate(QT_TRANSLATE_NOOP("PrintSystem",
                         "Служба печати не отвечает: неизвестно, напечатано ли задание «%1» на принтере «%2»."))
                         .arg(job.title, job.queue),
                    true);
            }
        } else {
            answeredAt = now;
            toldSilent = false;
            if (!state.device.connecting)
                connectingSince = Clock::time_point{};
            else if (connectingSince == Clock::time_point{})
                connectingSince = now;
            if (state.job == IPP_JSTATE_COMPLETED) {
                if (s.toldProblem)
                    tell(Translate(QT_TRANSLATE_NOOP("PrintSystem", "Задание «%1» напечатано на принтере «%2»."))
                             .arg(job.title, job.queue),
                        false);
                break;
            }
            const bool connectingLong = connectingSince != Clock::time_point{}
                && now - connectingSince >= std::chrono::milliseconds(s.limits.deviceWaitMs);
            const QString told = Problem(state, job.title, job.queue, connectingLong);
            if (told != lastTold && !told.isEmpty()) {
                LogWarning(QStringLiteral("\"%1\" (job %2): %3; %4").arg(job.title).arg(jobId).arg(state.message,
                    QString::fromLatin1(state.device.reasons)));
                tell(told, true);
            }
            lastTold = told;
            if (state.job >= IPP_JSTATE_CANCELED)
                break;
        }
        s.Sleep(FollowInterval(now - start));
    }
    finish();
}

} // namespace tvp
