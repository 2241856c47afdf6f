#include "build_paths.h"
#include "child_waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <limits>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
};

Run RunProbe(const QString& folder, const QStringList& args)
{
    QProcess probe;
    probe.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVP_CRASH_NOTICE"), QStringLiteral("0"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(fixture::BuildPath(CRASH_PROBE), args);
    child::Ended(probe, 60000);
    return {probe.exitStatus(), probe.exitCode()}; // the signal number for a crash
}

// The run's log file, whole.
QString LogFile(const QString& folder)
{
    const QStringList logs = QDir(folder + QStringLiteral("/logs")).entryList({QStringLiteral("tvp_log_*.html")});
    if (logs.size() != 1)
        return QString();
    QFile file(folder + QStringLiteral("/logs/") + logs.first());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashWritesLastLogLine_data();
    void crashWritesLastLogLine();
    void crashKeepsTheLinesOfThreads();
    void crashBeforeLogWritesNoLog();
    void crashDoesNotWaitForItsNotice_data();
    void crashDoesNotWaitForItsNotice();
    void previousHandlerIsCalled();
    void restoreGivesBackPrevious();
};

void TestCrashHandler::crashWritesLastLogLine_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");
    QTest::newRow("segv") << "segv" << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("abort") << "abort" << int(SIGABRT) << "SIGABRT";
    QTest::newRow("stack overflow") << "stack" << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("division by zero") << "fpe" << int(SIGFPE) << "SIGFPE";
}

void TestCrashHandler::crashWritesLastLogLine()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const Run run = RunProbe(dir.path(), {mode, QStringLiteral("--log")});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, signal);
    // The log's last line, in the session's one document, names the signal; the call stack
    // follows as a block of its own, down to the probe's main.
    const QStringList lines = LogFile(dir.path()).trimmed().split(QLatin1Char('\n'));
    const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("<p class=\"e\">.*")));
    QVERIFY2(at > 0, qPrintable(lines.join(QLatin1Char('\n'))));
    const QString last = lines.at(at);
    QVERIFY2(QRegularExpression(QStringLiteral("^<p class=\"e\">\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\]  "
                                               "Ошибка: Критическая ошибка! Выход из программы \\(сигнал %1\\)</p>$")
                                    .arg(name))
                 .match(last)
                 .hasMatch(),
             qPrintable(last));
    const QStringList stack = lines.mid(at + 1);
    QVERIFY2(stack.size() > 3 && stack.first() == QLatin1String("<pre class=\"e\">")
                 && stack.last() == QLatin1String("</pre>") && stack.join(QLatin1Char('\n')).contains(QLatin1String("crash_probe")),
             qPrintable(stack.join(QLatin1Char('\n'))));
    QCOMPARE(LogFile(dir.path()).count(QStringLiteral("<!DOCTYPE")), 1);
}

// Lines that threads logged while the window's thread was busy, the crashing thread's last one
// among them, are in the log before its crash line.
void TestCrashHandler::crashKeepsTheLinesOfThreads()
{
    QTemporaryDir dir;
    const Run run = RunProbe(dir.path(), {QStringLiteral("threads"), QStringLiteral("--log")});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, int(SIGSEGV));
    const QString log = LogFile(dir.path());
    const qsizetype crash = log.indexOf(QStringLiteral("Критическая ошибка!"));
    QVERIFY2(crash > 0, qPrintable(log));
    const qsizetype last = log.indexOf(QStringLiteral("the last line"));
    QVERIFY2(last > 0 && last < crash, qPrintable(log));
    for (int t = 0; t < 4; ++t) {
        qsizetype previous = 0;
        for (int n = 0; n < 100; ++n) {
            const QString line = QStringLiteral("t%1 #%2<").arg(t).arg(n);
            const qsizetype at = log.indexOf(line);
            QVERIFY2(at > previous && at < last && log.count(line) == 1, qPrintable(line));
            previous = at;
        }
    }
}

void TestCrashHandler::crashBeforeLogWritesNoLog()
{
    QTemporaryDir dir;
    const Run run = RunProbe(dir.path(), {QStringLiteral("segv")});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, int(SIGSEGV));
    QVERIFY(!QDir(dir.path() + QStringLiteral("/logs")).exists());
}

void TestCrashHandler::crashDoesNotWaitForItsNotice_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("signals as they came") << false;
    // The crash comes while the end signals are held and the write failures ignored, as the program
    // has them: the notice has none of that.
    QTest::newRow("end signals held") << true;
}

void TestCrashHandler::crashDoesNotWaitForItsNotice()
{
    QFETCH(bool, held);
    // With the notice on, the crashed process ends at once: its window does not stay frozen
    // behind the notice, which the user answers in a process of its own.
    QTemporaryDir dir;
    // The notice, left without its parent, comes to this process: it is found as a child of its
    // own, and reaped here.
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    QProcess probe;
    probe.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TVP_CRASH_NOTICE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(fixture::BuildPath(CRASH_PROBE), QStringList{QStringLiteral("segv"), QStringLiteral("--log")}
                                                     + (held ? QStringList{QStringLiteral("--held")} : QStringList()));
    QVERIFY(child::Ended(probe, -1));
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(probe.exitCode(), int(SIGSEGV));
    QVERIFY(LogFile(dir.path()).contains(QStringLiteral("(сигнал SIGSEGV)")));

    // The probe made the notice before it ended, so it is a child of this process by now; it is
    // the notice once it has started the program again with the notice's argument. Waited for
    // without a bound of its own: the test run's holds.
    const auto notices = [&dir]() {
        QList<pid_t> found;
        QByteArray children;
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(QStringLiteral("/proc/self/task/%1/children").arg(task));
            if (file.open(QIODevice::ReadOnly))
                children += file.readAll() + ' ';
        }
        for (const QByteArray& pid : children.split(' ')) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid.trimmed())));
            if (pid.trimmed().isEmpty() || !cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            const QString cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(QString::fromLatin1(pid.trimmed())));
            if (args.value(1) == "--crash-notice" && cwd == QDir(dir.path()).canonicalPath())
                found << pid_t(pid.trimmed().toInt());
        }
        return found;
    };
    QList<pid_t> found;
    QVERIFY(QTest::qWaitFor([&]() { return !(found = notices()).isEmpty(); }, std::numeric_limits<int>::max()));
    QCOMPARE(found.size(), 1);
    // However the checks below end, no notice stays up after the test.
    bool ended = false;
    const auto reap = qScopeGuard([&]() {
        if (!ended) {
            ::kill(found.first(), SIGKILL);
            ::waitpid(found.first(), nullptr, 0);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    });
    // Its signals as a fresh process has them: none held (the crash's own among them), the write
    // failures at their default.
    const auto mask = [&found](const QByteArray& field) {
        QFile status(QStringLiteral("/proc/%1/status").arg(found.first()));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':'))
                return line.mid(field.size() + 1).trimmed().toLongLong(nullptr, 16);
        }
        return qint64(-1);
    };
    QCOMPARE(mask("SigBlk"), qint64(0));
    QCOMPARE(mask("SigIgn") & ((qint64(1) << (SIGXFSZ - 1)) | (qint64(1) << (SIGPIPE - 1))), qint64(0));
    // The notice is still up, waiting for the user; a logout's TERM ends it at once.
    QVERIFY(::kill(found.first(), SIGTERM) == 0);
    int status = 0;
    ended = QTest::qWaitFor([&]() { return ::waitpid(found.first(), &status, WNOHANG) == found.first(); }, 10000);
    QVERIFY2(ended, "the notice did not end by TERM");
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

void TestCrashHandler::previousHandlerIsCalled()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    const Run run = RunProbe(dir.path(), {QStringLiteral("segv"), QStringLiteral("--log"), QStringLiteral("--previous"), marker});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, int(SIGSEGV));
    QVERIFY(QFile::exists(marker));
    QVERIFY(LogFile(dir.path()).contains(QStringLiteral("Критическая ошибка!")));
}

void TestCrashHandler::restoreGivesBackPrevious()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    RunProbe(dir.path(), {QStringLiteral("abort"), QStringLiteral("--log"), QStringLiteral("--previous"), marker,
                          QStringLiteral("--restore")});
    QVERIFY(QFile::exists(marker)); // the previous handler took the signal itself
    QVERIFY(!LogFile(dir.path()).contains(QStringLiteral("Критическая ошибка!")));
}

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "test_crash_handler.moc"
