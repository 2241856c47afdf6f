#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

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
    probe.start(QStringLiteral(CRASH_PROBE), args);
    probe.waitForFinished(60000);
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

QString LastLogLine(const QString& folder)
{
    return LogFile(folder).trimmed().split(QLatin1Char('\n')).last();
}

} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashWritesLastLogLine_data();
    void crashWritesLastLogLine();
    void crashBeforeLogWritesNoLog();
    void previousHandlerIsCalled();
    void restoreGivesBackPrevious();
};

void TestCrashHandler::crashWritesLastLogLine_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::newRow("segv") << "segv" << int(SIGSEGV);
    QTest::newRow("abort") << "abort" << int(SIGABRT);
    QTest::newRow("stack overflow") << "stack" << int(SIGSEGV);
    QTest::newRow("division by zero") << "fpe" << int(SIGFPE);
}

void TestCrashHandler::crashWritesLastLogLine()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QTemporaryDir dir;
    const Run run = RunProbe(dir.path(), {mode, QStringLiteral("--log")});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, signal);
    // The log's last line, in the session's one document.
    const QString last = LastLogLine(dir.path());
    QVERIFY2(QRegularExpression(QStringLiteral("^<p class=\"e\">\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\]  "
                                               "Ошибка: Критическая ошибка! Выход из программы</p>$"))
                 .match(last)
                 .hasMatch(),
             qPrintable(last));
    QCOMPARE(LogFile(dir.path()).count(QStringLiteral("<!DOCTYPE")), 1);
}

void TestCrashHandler::crashBeforeLogWritesNoLog()
{
    QTemporaryDir dir;
    const Run run = RunProbe(dir.path(), {QStringLiteral("segv")});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, int(SIGSEGV));
    QVERIFY(!QDir(dir.path() + QStringLiteral("/logs")).exists());
}

void TestCrashHandler::previousHandlerIsCalled()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    const Run run = RunProbe(dir.path(), {QStringLiteral("segv"), QStringLiteral("--log"), QStringLiteral("--previous"), marker});
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, int(SIGSEGV));
    QVERIFY(QFile::exists(marker));
    QVERIFY(LastLogLine(dir.path()).contains(QStringLiteral("Критическая ошибка!")));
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
