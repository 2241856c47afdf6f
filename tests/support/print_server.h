#pragma once

// A print system of the test's own: cupsd run from a temporary folder with its own configuration,
// spool and socket, and one queue "PDF" that keeps every job's file in the spool and writes what
// it prints into one file (Output), through the print system's own filters when they are there. The
// program's print path talks to it as to the user's CUPS (CUPS_SERVER names its socket). It can
// refuse jobs, be stopped, be shut down and stop answering (SIGSTOP), as a real one does.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPair>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "child_waits.h"
#include "outside_tools.h"
#include "print_system.h"

#include <cups/cups.h>

#include <csignal>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace print_server {

// The limits the program prints within while a test's print system is in use: time enough for a
// loaded test machine's (its filters may take many seconds), so that a print system that answers is
// never told as not answering. Tests of one that does not answer take the program's own (Limits).
inline void GiveTestServerTime()
{
    tvp::PrintLimits limits;
    limits.systemWaitMs = 10000;
    limits.jobWaitMs = 30000;
    limits.silenceMs = 30000;
    tvp::ProgramPrintLimits() = limits;
}

// The program's own print limits for as long as it lives, for the tests of a print system stopped
// for real.
class ProgramLimits
{
public:
    ProgramLimits() { tvp::ProgramPrintLimits() = tvp::PrintLimits(); }
    ~ProgramLimits() { GiveTestServerTime(); }
    ProgramLimits(const ProgramLimits&) = delete;
    ProgramLimits& operator=(const ProgramLimits&) = delete;
};

// Makes this thread's libcups and every thread started after it use that server.
inline void UseServer(const QString& server)
{
    GiveTestServerTime();
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    // libcups keeps the server of each thread once read.
    cupsSetServer(nullptr);
}

// A port on this machine that nothing listens on: a device that never answers.
inline quint16 ClosedPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// A print system that is not there: a socket in a folder that does not exist.
inline void UseNoServer()
{
    UseServer(QStringLiteral("/nonexistent-tovel-print/cups.sock"));
}

class PrintServer
{
public:
    // Why this print system cannot run here, or empty.
    static QString Unavailable()
    {
        return QString::fromUtf8(outside::FirstMissing({"cupsd", "lpstat", "lpadmin", "cupsdisable", "cupsenable",
            "cupsreject", "cupsaccept", "cancel", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "gs"}));
    }

    // Starts cupsd and points this process at it; false when it is not installed or did not start,
    // and Why() says which.
    bool Start()
    {
        m_why = Unavailable();
        if (!m_why.isEmpty())
            return false;
        m_why = QStringLiteral("cupsd did not start or did not answer");
        if (!m_dir.isValid())
            return false;
        const QString root = m_dir.path();
        for (const char* sub : { "spool", "cache", "state", "log", "tmp", "out" })
            QDir(root).mkpath(QLatin1String(sub));
        // The filters run as the print system's own user: they reach the folder.
        const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(root, open);
        for (const char* shared : { "/out", "/tmp" })
            QFile::setPermissions(root + QLatin1String(shared), open | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        Write(QStringLiteral("cupsd.conf"), QStringLiteral(
            "Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\nMaxJobs 0\n"
            "PreserveJobFiles Yes\n"
            "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n"
            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n").arg(Socket()));
        Write(QStringLiteral("cups-files.conf"), QStringLiteral(
            "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
            "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
            "FileDevice Yes\nSandboxing Relaxed\n").arg(root));
        Write(QStringLiteral("printers.conf"), QStringLiteral(
            "<DefaultPrinter PDF>\nDeviceURI file://%1\nState Idle\nAccepting Yes\nShared No\n"
            "ErrorPolicy abort-job\n</DefaultPrinter>\n").arg(Output()));
        // The paper sizes of a PDF printer, as the user's cups-pdf queue offers them; without it a
        // raw queue.
        QDir(root).mkpath(QStringLiteral("ppd"));
        QFile::copy(outside::Path("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), root + QStringLiteral("/ppd/PDF.ppd"));
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(outside::Path("cupsd"), { QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                     QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf") });
        if (!child::Started(m_daemon))
            return false;
        UseServer(Socket());
        // Up once it answers for its queue.
        for (int i = 0; i < 200; ++i) {
            if (QFile::exists(Socket()) && Command("lpstat", { QStringLiteral("-p"), QStringLiteral("PDF") })) {
                m_why.clear();
                return true;
            }
            QTest::qWait(10);
        }
        return false;
    }

    ~PrintServer()
    {
        Resume();
        Stop();
        print_server::UseNoServer();
    }

    QString Why() const { return m_why; }
    QString Socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    // What the queue printed last, as its filters made it (PostScript or PDF).
    QString Output() const { return m_dir.filePath(QStringLiteral("out/PDF.out")); }
    // The pages of a PDF or PostScript file drawn in grey at that resolution by ghostscript.
    static QList<QImage> PageImages(const QString& path, int dpi = 20)
    {
        QTemporaryDir scratch;
        QProcess process;
        process.start(outside::Path("gs"), { QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                                QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pnggray"),
                                                QStringLiteral("-r%1").arg(dpi),
                                                QStringLiteral("-sOutputFile=") + scratch.path() + QStringLiteral("/p%03d.png"), path });
        QList<QImage> pages;
        if (!child::Succeeded(process, 60000))
            return pages;
        for (const QString& name : QDir(scratch.path()).entryList({ QStringLiteral("p*.png") }, QDir::Files, QDir::Name))
            pages << QImage(scratch.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
        return pages;
    }
    // The pages the queue printed last, drawn.
    QList<QImage> OutputImages() const { return PageImages(Output()); }
    // Which page of reference (from 1) each page printed is: the one it differs least from, both
    // drawn to one size (the filters may round the sheet by a point); 0 for no reference.
    static QList<int> Match(const QList<QImage>& printed, const QList<QImage>& reference)
    {
        const auto difference = [](QImage a, QImage b) {
            a = a.scaled(120, 170, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            b = b.scaled(120, 170, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            qint64 sum = 0;
            for (int y = 0; y < a.height(); ++y) {
                const uchar* rowA = a.constScanLine(y);
                const uchar* rowB = b.constScanLine(y);
                for (int x = 0; x < a.width(); ++x)
                    sum += std::abs(int(rowA[x]) - int(rowB[x]));
            }
            return double(sum) / (a.width() * a.height());
        };
        QList<int> pages;
        for (const QImage& page : printed) {
            int best = 0;
            double least = 256.0;
            for (int i = 0; i < reference.size(); ++i) {
                const double d = difference(page, reference.at(i));
                if (d < least) {
                    least = d;
                    best = i + 1;
                }
            }
            pages << best;
        }
        return pages;
    }
    // The paper of what the queue printed last: "A4", "A5", "A4 landscape"…; "" when unknown.
    QString OutputPaper() const
    {
        QFile file(Output());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray head = file.read(4096);
        const QRegularExpression box(QStringLiteral("%%(?:HiRes)?BoundingBox: [\\d.]+ [\\d.]+ ([\\d.]+) ([\\d.]+)"));
        const QRegularExpressionMatch match = box.match(QString::fromLatin1(head));
        if (!match.hasMatch())
            return QString();
        const QSizeF points(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPageSize size(points, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch);
        return size.key() + (points.width() > points.height() ? QStringLiteral(" landscape") : QString());
    }
    // The job ids and states of the queue's jobs, oldest first.
    QList<QPair<int, ipp_jstate_t>> Jobs() const
    {
        QList<QPair<int, ipp_jstate_t>> list;
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_ALL);
        for (int i = count - 1; i >= 0; --i)
            list.append({ jobs[i].id, jobs[i].state });
        cupsFreeJobs(count, jobs);
        return list;
    }
    // The completed jobs once there are count of them (false after the time).
    bool WaitCompleted(int count, int ms = 20000) const
    {
        return QTest::qWaitFor(
            [&] {
                int completed = 0;
                for (const auto& job : Jobs())
                    completed += job.second == IPP_JSTATE_COMPLETED;
                return completed >= count;
            },
            ms);
    }
    // The job's attribute as text ("" when it has none).
    QString JobAttribute(int jobId, const char* name) const
    {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", jobId);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        QString text;
        if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
            char value[1024];
            ippAttributeString(attribute, value, sizeof(value));
            text = QString::fromUtf8(value);
        }
        ippDelete(response);
        return text;
    }
    // The queue refuses jobs (cupsreject) or takes them again (cupsaccept).
    bool Refuse(bool refuse = true) { return Command(refuse ? "cupsreject" : "cupsaccept", { "PDF" }); }
    // The queue is stopped (cupsdisable): jobs wait in it; or started again.
    bool Disable(bool disable = true) { return Command(disable ? "cupsdisable" : "cupsenable", { "PDF" }); }
    // The queue's device, e.g. one that never answers.
    bool SetDevice(const QString& uri)
    {
        return Command("lpadmin", { QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-v"), uri });
    }
    // Every job of the queue cancelled, as its administrator cancels them.
    bool CancelEveryJob() { return Command("cancel", { QStringLiteral("-a"), QStringLiteral("PDF") }); }
    // The queue goes, as its administrator removes it.
    bool RemoveQueue() { return Command("lpadmin", { QStringLiteral("-x"), QStringLiteral("PDF") }); }
    // Every job held in the queue until the administrator releases it.
    bool HoldEveryJob()
    {
        return Command("lpadmin",
            { QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-o"), QStringLiteral("job-hold-until-default=indefinite") });
    }
    // Stopped with the administrator's reason.
    bool Disable(const QString& reason)
    {
        return Command("cupsdisable", { QStringLiteral("-r"), reason, QStringLiteral("PDF") });
    }
    // The daemon stops answering (SIGSTOP) and goes on (SIGCONT).
    void Pause() { if (m_daemon.state() == QProcess::Running) ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
    void Resume() { if (m_daemon.state() == QProcess::Running) ::kill(pid_t(m_daemon.processId()), SIGCONT); }
    // The daemon ends; its socket stays where it was, refusing.
    void Stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        child::Stop(m_daemon, 3000);
    }

    // The files of the jobs the queue was given, oldest first.
    QStringList JobFiles() const
    {
        QStringList files;
        const QDir spool(m_dir.filePath(QStringLiteral("spool")));
        for (const QString& name : spool.entryList({ QStringLiteral("d*") }, QDir::Files, QDir::Name))
            files << spool.filePath(name);
        return files;
    }
    // The names of the jobs the queue was given, oldest first.
    QStringList JobNames() const
    {
        QStringList names;
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_ALL);
        for (int i = count - 1; i >= 0; --i)
            names << QString::fromUtf8(jobs[i].title);
        cupsFreeJobs(count, jobs);
        return names;
    }

private:
    void Write(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    bool Command(const char* program, const QStringList& arguments)
    {
        QProcess process;
        process.start(outside::Path(program), QStringList{ QStringLiteral("-h"), Socket() } + arguments);
        return child::Succeeded(process, 5000);
    }
    bool Command(const char* program, std::initializer_list<const char*> arguments)
    {
        QStringList list;
        for (const char* argument : arguments)
            list << QLatin1String(argument);
        return Command(program, list);
    }

    QTemporaryDir m_dir{ QDir::tempPath() + QStringLiteral("/tovel-cups-XXXXXX") };
    QProcess m_daemon;
    QString m_why;
};

} // namespace print_server
