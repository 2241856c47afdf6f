#include "dialogs/recovery_offer_dialog.h"
#include "project.h"
#include "project_file.h"
#include "project_guard.h"
#include "recovery_copy.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <memory>

// The recovery copy and the guards on a project's file without a window: two projects over one
// file, as two programs have them; copies and their notes cut short as a run that died leaves
// them; locks held and let go by programs that are pid 1 of a pid namespace of their own, killed
// with -9; and the offer of copies whose notes hold anything.
class TestProjectGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void twoProjectsOneFile_data();
    void twoProjectsOneFile();
    void unitsSettled_data();
    void unitsSettled();
    void locksInPidNamespaces();
    void offerOfHostileNotes_data();
    void offerOfHostileNotes();

    // Run inside a pid namespace by locksInPidNamespaces, as another program.
    void holdInNamespace();

private:
    // The project saved at path.
    static bool SaveProject(Project* project, const QString& path);
    // The copy at path holds the project's second state.
    static bool Second(const QString& path);
    // The copy and note parts present, as names relative to the folder.
    static QStringList Parts();
    // The program that runs a function of this test: this test executable with its name.
    static QStringList OwnCommand(const QString& function);

    QTemporaryDir m_dir;
};

void TestProjectGuard::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestProjectGuard::cleanup()
{
    if (qEnvironmentVariableIsEmpty("TVP_GUARD_HOLD"))
        QDir(tvp::recovery::Folder()).removeRecursively();
}

bool TestProjectGuard::SaveProject(Project* project, const QString& path)
{
    return project->Save(path);
}

bool TestProjectGuard::Second(const QString& path)
{
    const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
    return root && root->FindDir(QStringLiteral("Second"));
}

QStringList TestProjectGuard::Parts()
{
    return QDir(tvp::recovery::Folder()).entryList({QStringLiteral("*.tvp*")}, QDir::Files, QDir::Name);
}

QStringList TestProjectGuard::OwnCommand(const QString& function)
{
    // In a group executable the test's name comes first.
    const QString name = QStringLiteral("test_project_guard");
    QStringList command {QCoreApplication::applicationFilePath()};
    if (QFileInfo(command.first()).fileName() != name)
        command << name;
    return command << function;
}

void TestProjectGuard::twoProjectsOneFile_data()
{
    // How the first program writes its work: Save over the file, Save As to another file, or not
    // at all (closed without saving). What the second program's Save must then do: ask first.
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("secondAsked");
    QTest::newRow("save") << QStringLiteral("save") << true;
    QTest::newRow("save as") << QStringLiteral("save as") << false;
    QTest::newRow("close") << QStringLiteral("close") << false;
}

void TestProjectGuard::twoProjectsOneFile()
{
    QFETCH(QString, first);
    QFETCH(bool, secondAsked);
    const QString path = m_dir.filePath(QStringLiteral("both.tvp"));
    const QString other = m_dir.filePath(QStringLiteral("other.tvp"));
    QFile::remove(path);
    QFile::remove(other);
    {
        Project made(QStringLiteral("made"));
        made.Clear(QStringLiteral("made"));
        QVERIFY(SaveProject(&made, path));
    }
    Project one(QStringLiteral("one"));
    Project two(QStringLiteral("two"));
    QVERIFY(one.Load(path) && two.Load(path));
    ProjectGuard oneGuard(&one);
    ProjectGuard twoGuard(&two);
    QSignalSpy toldOne(&oneGuard, &ProjectGuard::fileChangedOnDisk);
    QSignalSpy toldTwo(&twoGuard, &ProjectGuard::fileChangedOnDisk);
    QVERIFY(!oneGuard.FileChangedOnDisk() && !twoGuard.FileChangedOnDisk());
    // Each is open elsewhere, for the other.
    QVERIFY(tvp::recovery::IsOpenElsewhere(path));

    // The first program's work: a folder of its own in the tree, put there past the project.
    const_cast<ValDir*>(one.Root())->NewDir(QStringLiteral("FirstWork"));
    one.MarkChanged();
    // Some time after the reads, as a user works.
    QTest::qWait(20);
    if (first == QLatin1String("save"))
        QVERIFY(SaveProject(&one, path));
    else if (first == QLatin1String("save as"))
        QVERIFY(SaveProject(&one, other));

    // The first is told nothing of its own save; the second hears of it at once and is asked
    // before its Save writes over it.
    QDateTime changedAt;
    QCOMPARE(twoGuard.FileChangedOnDisk(&changedAt), secondAsked);
    if (secondAsked) {
        QTRY_VERIFY(!toldTwo.isEmpty());
        QVERIFY(changedAt.isValid());
        // Until it is answered, the first one's work is the file's.
        const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
        QVERIFY(root && root->FindDir(QStringLiteral("FirstWork")));
    }
    QTest::qWait(50);
    QCOMPARE(toldOne.size(), 0);
    QVERIFY(!oneGuard.FileChangedOnDisk());
    const qsizetype told = toldTwo.size();
    QCOMPARE(told > 0, secondAsked);

    // The second saved once it was asked (or with nothing to ask): the file is its, and neither is
    // asked again by its own save.
    QVERIFY(SaveProject(&two, path));
    QVERIFY(!twoGuard.FileChangedOnDisk());
    QTest::qWait(50);
    QCOMPARE(toldTwo.size(), told);
    // Now the first one's file (if it still shows it) changed under it.
    QCOMPARE(oneGuard.FileChangedOnDisk(), one.FileName() == path);
}

void TestProjectGuard::unitsSettled_data()
{
    // What a run that died left of a copy it wrote over an earlier one: the new copy and note
    // each whole beside their places, not yet moved in; only the new copy (died before its note
    // was written); the new copy moved in but its note not; a note with no copy at all.
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("found");
    QTest::newRow("both written, none moved") << QStringLiteral("both") << true << true;
    QTest::newRow("only the copy written") << QStringLiteral("copy") << false << true;
    QTest::newRow("the copy moved, not its note") << QStringLiteral("note") << true << true;
    QTest::newRow("a note without a copy") << QStringLiteral("note only") << false << false;
}

void TestProjectGuard::unitsSettled()
{
    QFETCH(QString, left);
    QFETCH(bool, second);
    QFETCH(bool, found);
    Project project(QStringLiteral("unit"));
    project.Clear(QStringLiteral("unit"));
    tvp::recovery::Hold hold;
    QString reason;
    const tvp::recovery::Note note {m_dir.filePath(QStringLiteral("unit.tvp")), false, false, FileStamp()};
    QVERIFY2(tvp::recovery::Write(project.FillTree(), note, &hold, &reason), qPrintable(reason));
    const QString copy = hold.path;
    const QString notePath = copy + QStringLiteral(".json");
    QCOMPARE(Parts(), QStringList({QFileInfo(copy).fileName(), QFileInfo(copy).fileName() + QStringLiteral(".json"),
                                   QFileInfo(copy).fileName() + QStringLiteral(".lock")}));
    // The second state of the project, written as the run writes it, then taken apart.
    const_cast<ValDir*>(project.Root())->NewDir(QStringLiteral("Second"));
    const QByteArray oldCopy = [&copy]() {
        QFile file(copy);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QByteArray oldNote = [&notePath]() {
        QFile file(notePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(tvp::recovery::Write(project.FillTree(), note, &hold, &reason));
    QVERIFY(Second(copy));
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto take = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The run dies: its hold goes, and what it left is put back.
    hold = tvp::recovery::Hold();
    const QByteArray newCopy = take(copy);
    const QByteArray newNote = take(notePath);
    if (left == QLatin1String("both")) {
        QVERIFY(QFile::rename(copy, copy + QStringLiteral(".new")) && put(copy, oldCopy));
        QVERIFY(QFile::rename(notePath, notePath + QStringLiteral(".new")) && put(notePath, oldNote));
    } else if (left == QLatin1String("copy")) {
        QVERIFY(QFile::rename(copy, copy + QStringLiteral(".new")) && put(copy, oldCopy));
        QVERIFY(QFile::remove(notePath) && put(notePath, oldNote));
    } else if (left == QLatin1String("note")) {
        QVERIFY(QFile::rename(notePath, notePath + QStringLiteral(".new")) && put(notePath, oldNote));
    } else {
        QVERIFY(QFile::remove(copy));
    }

    // The next start finds every copy with its note, and no part of a unit beside them.
    const QList<tvp::recovery::Copy> copies = tvp::recovery::Find();
    QCOMPARE(copies.size(), found ? 1 : 0);
    const QStringList parts = Parts();
    for (const QString& part : parts)
        QVERIFY2(!part.endsWith(QLatin1String(".new")), qPrintable(parts.join(QLatin1Char(' '))));
    QCOMPARE(QFile::exists(notePath), found);
    if (!found)
        return;
    QCOMPARE(copies.first().path, copy);
    QCOMPARE(Second(copy), second);
    // The note is the one written with the copy found.
    QCOMPARE(take(notePath), second ? newNote : oldNote);
    QCOMPARE(take(copy), second ? newCopy : oldCopy);
}

void TestProjectGuard::holdInNamespace()
{
    // Another program: takes the copy and marks the project open, says so, and waits to be killed.
    const QString copy = qEnvironmentVariable("TVP_GUARD_HOLD");
    if (copy.isEmpty())
        QSKIP("run by locksInPidNamespaces only");
    const QString project = qEnvironmentVariable("TVP_GUARD_PROJECT");
    tvp::recovery::Hold hold;
    const bool taken = tvp::recovery::Take(copy, &hold) && hold.lock;
    const std::unique_ptr<tvp::recovery::FileLock> mark = tvp::recovery::MarkOpen(project);
    QFile ready(qEnvironmentVariable("TVP_GUARD_READY"));
    QVERIFY(ready.open(QIODevice::WriteOnly));
    ready.write(QByteArray::number(QCoreApplication::applicationPid()) + (taken ? " held" : " refused")
                + (mark ? "" : " unmarked"));
    ready.close();
    if (qEnvironmentVariableIsSet("TVP_GUARD_WAIT"))
        QTest::qWait(120000);
}

void TestProjectGuard::locksInPidNamespaces()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() || QProcess::execute(unshare, {QStringLiteral("--pid"), QStringLiteral("--fork"),
                                                         QStringLiteral("--mount-proc"), QStringLiteral("true")})
                                 != 0)
        QSKIP("no pid namespace can be made here");
    Project project(QStringLiteral("ns"));
    project.Clear(QStringLiteral("ns"));
    const QString projectPath = m_dir.filePath(QStringLiteral("ns.tvp"));
    tvp::recovery::Hold written;
    QString reason;
    QVERIFY(tvp::recovery::Write(project.FillTree(), {projectPath, false, false, FileStamp()}, &written, &reason));
    const QString copy = written.path;
    written = tvp::recovery::Hold();

    // Each a program that is pid 1 of a namespace of its own, as a sandbox runs it.
    const auto run = [&](bool wait, QProcess* process) {
        const QString ready = m_dir.filePath(QStringLiteral("ready"));
        QFile::remove(ready);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TVP_GUARD_HOLD"), copy);
        env.insert(QStringLiteral("TVP_GUARD_PROJECT"), projectPath);
        env.insert(QStringLiteral("TVP_GUARD_READY"), ready);
        if (wait)
            env.insert(QStringLiteral("TVP_GUARD_WAIT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The home is this run's: not emptied as a test's own at its start.
        env.remove(QStringLiteral("TVP_TEST_HOME"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(unshare, QStringList({QStringLiteral("--pid"), QStringLiteral("--fork"),
                                             QStringLiteral("--mount-proc"), QStringLiteral("--kill-child=SIGKILL")})
                                    + OwnCommand(QStringLiteral("holdInNamespace")));
        if (!QTest::qWaitFor([&ready]() { return QFileInfo(ready).size() > 0; }, 30000))
            return QByteArray();
        QFile file(ready);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Held by a program in its namespace: not this run's to take, and the project is open there.
    QProcess first;
    QCOMPARE(run(true, &first), QByteArray("1 held"));
    {
        tvp::recovery::Hold hold;
        QVERIFY(!tvp::recovery::Take(copy, &hold));
        QVERIFY(tvp::recovery::IsOpenElsewhere(projectPath));
        QCOMPARE(tvp::recovery::Find().size(), 1);
    }
    // Killed with -9, as a crash ends it: the kernel lets go of its locks.
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(30000));
    QTRY_VERIFY(!tvp::recovery::IsOpenElsewhere(projectPath));

    // The next program, pid 1 again in a new namespace, takes the copy; so does this run after it.
    QProcess second;
    QCOMPARE(run(false, &second), QByteArray("1 held"));
    QVERIFY(second.waitForFinished(30000));
    tvp::recovery::Hold hold;
    QVERIFY(tvp::recovery::Take(copy, &hold) && hold.lock);
    // While this run holds it, a program in a namespace does not take it.
    QProcess third;
    QCOMPARE(run(false, &third), QByteArray("1 refused"));
    QVERIFY(third.waitForFinished(30000));
}

void TestProjectGuard::offerOfHostileNotes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("600,000 line separators") << QStringLiteral("/tmp/a") + QString(600000, QChar(0x2028))
                                                    + QStringLiteral("b.tvp");
    QTest::newRow("one word of a million letters") << QStringLiteral("/tmp/") + QString(1000000, QLatin1Char('w'))
                                                          + QStringLiteral(".tvp");
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("строка %1\n").arg(i);
    QTest::newRow("200 lines") << QStringLiteral("/tmp/") + lines + QStringLiteral(".tvp");
}

void TestProjectGuard::offerOfHostileNotes()
{
    QFETCH(QString, name);
    // Twenty copies of runs that each left one, the hostile one among them.
    Project project(QStringLiteral("hostile"));
    project.Clear(QStringLiteral("hostile"));
    for (int i = 0; i < 20; ++i) {
        tvp::recovery::Hold hold;
        QString reason;
        const QString projectName = i == 7 ? name : m_dir.filePath(QStringLiteral("p%1.tvp").arg(i));
        QVERIFY2(tvp::recovery::Write(project.FillTree(), {projectName, false, false, FileStamp()}, &hold, &reason),
                 qPrintable(reason));
    }
    ProjectGuard guard(&project);
    const QList<ProjectGuard::Offer> offers = guard.TakeOffers();
    QCOMPARE(offers.size(), 20);
    RecoveryOfferDialog dialog(offers);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // One list of all, each row its project, time, furniture and file; the window within the screen.
    QCOMPARE(dialog.List()->topLevelItemCount(), 20);
    const QRect screen = dialog.screen()->availableGeometry();
    QVERIFY2(dialog.width() <= screen.width() && dialog.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    for (int row = 0; row < 20; ++row) {
        dialog.List()->setCurrentItem(dialog.List()->topLevelItem(row));
        QVERIFY(dialog.List()->topLevelItem(row)->text(0).size() < 11000);
        QVERIFY(dialog.sizeHint().height() <= screen.height() * 2);
        QVERIFY2(dialog.height() <= screen.height(), qPrintable(QString::number(dialog.height())));
    }
    // Answered for all: kept, every copy stays for the next start, held by none.
    guard.KeepOffered();
    QCOMPARE(tvp::recovery::Find().size(), 20);
    guard.TakeOffers();
    guard.RemoveOffered();
    QVERIFY(tvp::recovery::Find().isEmpty());
    QVERIFY(Parts().isEmpty());
}

QTEST_MAIN(TestProjectGuard)
#include "test_project_guard.moc"
