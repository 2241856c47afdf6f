/*
 * Starts a separate probe program in a temporary folder and checks the errorlog.txt it leaves
 * there, choosing the probe's case by its one argument. A passing run must leave an old log
 * untouched. The first failure of a run replaces old records, and further failures add the same
 * record. A record must reach the disk before a crash, and a log that cannot be opened must not
 * change the exit code.
 */
#include "build_paths.h"
#include "child_waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each failure is expected to write this record: a header, then tab-indented file and line fields,
// each ended by a line feed.
const QString Record = QStringLiteral("Проверка провалена.\n\tФайл: source.cpp\n\tСтрока: 285\n");

QString ReadLog(const QString& folder)
{
    QFile file(folder + QStringLiteral("/errorlog.txt"));
    // A missing or unreadable log reads as an empty string, which no expected record equals.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteLog(const QString& folder, const QByteArray& text)
{
    QFile file(folder + QStringLiteral("/errorlog.txt"));
    // QVERIFY here returns only from this helper, so the calling test goes on after a failed open.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Each run of the probe is one run of a program, in its own current folder.
int RunProbe(const QString& folder, const QString& arg, QProcess::ExitStatus* status = nullptr)
{
    QProcess probe;
    probe.setWorkingDirectory(folder);
    probe.start(fixture::BuildPath(SOFTCHECK_PROBE), {arg});
    child::Ended(probe);
    if (status)
        *status = probe.exitStatus();
    return probe.exitCode();
}

} // namespace

class TestSoftCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passingRunLeavesOldLog();
    void firstFailureReplacesOldRecords();
    void identicalFailuresGiveIdenticalRecords();
    void recordIsOnDiskBeforeACrash();
    void unopenableLogIsSilent();
};

void TestSoftCheck::passingRunLeavesOldLog()
{
    QTemporaryDir dir;
    WriteLog(dir.path(), "old run\n");
    QCOMPARE(RunProbe(dir.path(), QStringLiteral("0")), 0);
    QCOMPARE(ReadLog(dir.path()), QStringLiteral("old run\n"));
}

void TestSoftCheck::firstFailureReplacesOldRecords()
{
    QTemporaryDir dir;
    WriteLog(dir.path(), "old run\n");
    QCOMPARE(RunProbe(dir.path(), QStringLiteral("1")), 0);
    QCOMPARE(ReadLog(dir.path()), Record);
}

void TestSoftCheck::identicalFailuresGiveIdenticalRecords()
{
    QTemporaryDir dir;
    QCOMPARE(RunProbe(dir.path(), QStringLiteral("2")), 0);
    // The folder starts empty, so two failures give exactly two records back to back.
    QCOMPARE(ReadLog(dir.path()), Record + Record);
}

void TestSoftCheck::recordIsOnDiskBeforeACrash()
{
    QTemporaryDir dir;
    QProcess::ExitStatus status;
    // The exit code is ignored here, since after a crash only the exit status says anything.
    RunProbe(dir.path(), QStringLiteral("crash"), &status);
    QCOMPARE(status, QProcess::CrashExit);
    // The bare source file name, not the build machine's path.
    QVERIFY(ReadLog(dir.path()).startsWith(QStringLiteral("Проверка провалена.\n\tФайл: softcheck_probe.cpp\n\tСтрока: ")));
}

void TestSoftCheck::unopenableLogIsSilent()
{
    QTemporaryDir dir;
    // A folder named errorlog.txt makes the log impossible to open as a file; the probe must still
    // exit with 0.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("errorlog.txt")));
    QCOMPARE(RunProbe(dir.path(), QStringLiteral("3")), 0);
}

QTEST_GUILESS_MAIN(TestSoftCheck)
#include "test_soft_check.moc"
