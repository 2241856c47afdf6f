#pragma once

// A print system of the test's own: cupsd run from a temporary folder with its own configuration,
// spool and socket, and one raw queue "PDF" that keeps every job's file in the spool. The
// program's print path talks to it as to the user's CUPS (CUPS_SERVER names its socket). It can
// refuse jobs, be stopped, be shut down and stop answering (SIGSTOP), as a real one does.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include <csignal>
#include <sys/types.h>

namespace print_server {

// Makes this thread's libcups and every thread started after it use that server.
inline void UseServer(const QString& server)
{
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    // libcups keeps the server of each thread once read.
    cupsSetServer(nullptr);
}

// A print system that is not there: a socket in a folder that does not exist.
inline void UseNoServer()
{
    UseServer(QStringLiteral("/nonexistent-tovel-print/cups.sock"));
}

class PrintServer
{
public:
    static QString Daemon() { return QStandardPaths::findExecutable(QStringLiteral("cupsd"), { "/usr/sbin", "/usr/local/sbin" }); }

    // Starts cupsd and points this process at it; false when it is not installed or did not start.
    bool Start()
    {
        if (Daemon().isEmpty() || !m_dir.isValid())
            return false;
        const QString root = m_dir.path();
        for (const char* sub : { "spool", "cache", "state", "log", "tmp" })
            QDir(root).mkpath(QLatin1String(sub));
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
            "<DefaultPrinter PDF>\nDeviceURI file:///dev/null\nState Idle\nAccepting Yes\nShared No\n"
            "ErrorPolicy abort-job\n</DefaultPrinter>\n"));
        // The paper sizes of a PDF printer, as the user's cups-pdf queue offers them; without it a
        // raw queue.
        QDir(root).mkpath(QStringLiteral("ppd"));
        QFile::copy(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), root + QStringLiteral("/ppd/PDF.ppd"));
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(Daemon(), { QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                     QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf") });
        if (!m_daemon.waitForStarted())
            return false;
        UseServer(Socket());
        // Up once it answers for its queue.
        for (int i = 0; i < 200; ++i) {
            if (QFile::exists(Socket()) && Command(QStringLiteral("lpstat"), { QStringLiteral("-p"), QStringLiteral("PDF") }))
                return true;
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

    QString Socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    // The queue refuses jobs (cupsreject) or takes them again (cupsaccept).
    bool Refuse(bool refuse = true) { return Command(refuse ? "cupsreject" : "cupsaccept", { "PDF" }); }
    // The queue is stopped (cupsdisable): jobs wait in it; or started again.
    bool Disable(bool disable = true) { return Command(disable ? "cupsdisable" : "cupsenable", { "PDF" }); }
    // The daemon stops answering (SIGSTOP) and goes on (SIGCONT).
    void Pause() { if (m_daemon.state() == QProcess::Running) ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
    void Resume() { if (m_daemon.state() == QProcess::Running) ::kill(pid_t(m_daemon.processId()), SIGCONT); }
    // The daemon ends; its socket stays where it was, refusing.
    void Stop()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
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
    bool Command(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, QStringList{ QStringLiteral("-h"), Socket() } + arguments);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    bool Command(const char* program, std::initializer_list<const char*> arguments)
    {
        QStringList list;
        for (const char* argument : arguments)
            list << QLatin1String(argument);
        return Command(QLatin1String(program), list);
    }

    QTemporaryDir m_dir{ QDir::tempPath() + QStringLiteral("/tovel-cups-XXXXXX") };
    QProcess m_daemon;
};

} // namespace print_server
