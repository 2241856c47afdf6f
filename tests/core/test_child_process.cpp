// The program's one start of another process: whatever the program holds or ignores for itself (its
// end signals held from its first instruction, in every thread made meanwhile; the signals of failed
// writes ignored), the started process has its signals as a fresh one has them, and a TERM ends it.

#include "child_process.h"
#include "outside_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <thread>

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A line of /proc/PID/status as a signal mask ("SigBlk", "SigIgn"); -1 when it cannot be read.
qint64 StatusMask(qint64 pid, const char* field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().toLongLong(nullptr, 16);
    }
    return -1;
}

constexpr qint64 Bit(int signalNumber)
{
    return qint64(1) << (signalNumber - 1);
}

// Waits for a child of this process (a subreaper) to end and reaps it; false when it did not end.
bool Reaped(pid_t pid, int* status, int waitMs)
{
    return QTest::qWaitFor([&]() { return ::waitpid(pid, status, WNOHANG) == pid; }, waitMs);
}

bool EndedByTerm(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
}

// The program's own state: the end signals held in the calling thread, the write failures ignored.
struct ProgramSignals
{
    ProgramSignals()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1})
            sigaddset(&held, signalNumber);
        pthread_sigmask(SIG_BLOCK, &held, &before);
        sigaction(SIGPIPE, nullptr, &pipe);
        sigaction(SIGXFSZ, nullptr, &fileSize);
        tvp::IgnoreWriteFailureSignals();
    }
    ~ProgramSignals()
    {
        sigaction(SIGPIPE, &pipe, nullptr);
        sigaction(SIGXFSZ, &fileSize, nullptr);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    sigset_t before;
    struct sigaction pipe {};
    struct sigaction fileSize {};
};

} // namespace

class TestChildProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void signalsGivenBack_data();
    void signalsGivenBack();
    void failedStartsTold();
    void browserGetsItsSignalsBack();
};

void TestChildProcess::initTestCase()
{
    // The started processes, left by the middle child, come to this one to be reaped.
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
}

void TestChildProcess::cleanupTestCase()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

void TestChildProcess::signalsGivenBack_data()
{
    QTest::addColumn<bool>("fromThread");
    QTest::addColumn<bool>("hangupIgnored");
    QTest::newRow("from the thread that holds the end signals") << false << false;
    // Threads made while the signals are held keep them held.
    QTest::newRow("from a thread made while they were held") << true << false;
    // Started under nohup: what the program was started to ignore is no signal of its own.
    QTest::newRow("SIGHUP ignored from the start") << false << true;
}

void TestChildProcess::signalsGivenBack()
{
    QFETCH(bool, fromThread);
    QFETCH(bool, hangupIgnored);
    struct sigaction hangup {};
    sigaction(SIGHUP, nullptr, &hangup);
    if (hangupIgnored)
        ::signal(SIGHUP, SIG_IGN);
    qint64 pid = 0;
    bool started = false;
    QString error;
    {
        const ProgramSignals program;
        const auto start = [&]() { started = tvp::StartDetached(QStringLiteral("sleep"), {QStringLiteral("60")}, &pid, &error); };
        if (fromThread)
            std::thread(start).join();
        else
            start();
    }
    sigaction(SIGHUP, &hangup, nullptr);
    QVERIFY2(started, qPrintable(error));
    QVERIFY(pid > 0);
    // However the checks end, it does not stay.
    bool ended = false;
    const auto reap = qScopeGuard([pid, &ended]() {
        if (!ended) {
            ::kill(pid_t(pid), SIGKILL);
            ::waitpid(pid_t(pid), nullptr, 0);
        }
    });
    // The process itself, not a shell or the middle child.
    QCOMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)),
             QFileInfo(outside::Path("sleep")).canonicalFilePath());
    QCOMPARE(StatusMask(pid, "SigBlk"), qint64(0));
    const qint64 ignored = StatusMask(pid, "SigIgn");
    QVERIFY(ignored >= 0);
    QCOMPARE(ignored & Bit(SIGXFSZ), qint64(0));
    QCOMPARE(ignored & Bit(SIGPIPE), qint64(0));
    QCOMPARE(bool(ignored & Bit(SIGHUP)), hangupIgnored);
    // In a session of its own, so that the program's terminal going does not take it along.
    QCOMPARE(::getsid(pid_t(pid)), pid_t(pid));
    // A logout's TERM ends it at once.
    QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
    int status = 0;
    ended = Reaped(pid_t(pid), &status, 10000);
    QVERIFY(ended && EndedByTerm(status));
}

void TestChildProcess::failedStartsTold()
{
    QTemporaryDir dir;
    const QString notExecutable = dir.filePath(QStringLiteral("plain.txt"));
    {
        QFile file(notExecutable);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Each with the system's reason; the two that came as far as their exec end at once.
    for (const QString& program : {dir.filePath(QStringLiteral("missing")), notExecutable, QStringLiteral("tovel-no-such-program")}) {
        qint64 pid = -1;
        QString error;
        QVERIFY2(!tvp::StartDetached(program, {}, &pid, &error), qPrintable(program));
        QVERIFY2(!error.isEmpty(), qPrintable(program));
        QCOMPARE(pid, qint64(-1));
    }
    for (int ended = 0; ended < 2; ++ended) {
        int status = 0;
        QVERIFY(::waitpid(-1, &status, 0) > 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 127);
    }
    QCOMPARE(::waitpid(-1, nullptr, WNOHANG), pid_t(-1));
}

void TestChildProcess::browserGetsItsSignalsBack()
{
    // The desktop's opener, as the program finds it in PATH: it tells the address it was given
    // and its own signals, then waits to be ended.
    QTemporaryDir dir;
    const QString told = dir.filePath(QStringLiteral("told"));
    {
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // Read by the shell itself: dash holds every signal around a fork until the child has
        // started, so a grep it started could see the shell in that moment.
        opener.write(QStringLiteral("#!/bin/sh\nwhile read -r key value; do\n"
                                    "  case $key in SigBlk:|SigIgn:) echo \"$key $value\" ;; esac\n"
                                    "done < /proc/$$/status > '%1.part'\necho \"$1\" >> '%1.part'\n"
                                    "mv '%1.part' '%1'\nexec sleep 60\n")
                         .arg(told)
                         .toUtf8());
    }
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("xdg-open")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    const QString address = QStringLiteral("https://shop.example.org/search?q=a%26b");
    bool opened = false;
    {
        const ProgramSignals program;
        opened = tvp::OpenInBrowser(address);
    }
    qputenv("PATH", path);
    QVERIFY(opened);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(told), 10000);
    QFile file(told);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).simplified(), QByteArray("SigBlk: 0000000000000000"));
    const qint64 ignored = lines.at(1).mid(7).trimmed().toLongLong(nullptr, 16);
    QCOMPARE(ignored & (Bit(SIGXFSZ) | Bit(SIGPIPE)), qint64(0));
    QCOMPARE(QString::fromUtf8(lines.at(2)), address);
    // Ended as a logout ends it; it came to this process when its middle child ended.
    pid_t opener = -1;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        const QByteArray pids = children.open(QIODevice::ReadOnly) ? children.readAll().trimmed() : QByteArray();
        if (!pids.isEmpty())
            opener = pid_t(pids.split(' ').first().toInt());
    }
    QVERIFY(opener > 0);
    QVERIFY(::kill(opener, SIGTERM) == 0);
    int status = 0;
    QVERIFY(Reaped(opener, &status, 10000) && EndedByTerm(status));
}

QTEST_GUILESS_MAIN(TestChildProcess)
#include "test_child_process.moc"
