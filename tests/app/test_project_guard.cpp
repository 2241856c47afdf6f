#include "child_waits.h"
#include "copy_writer.h"
#include "dialogs/recovery_offer_dialog.h"
#include "module_instance.h"
#include "order_record.h"
#include "outside_tools.h"
#include "project.h"
#include "project_file.h"
#include "project_guard.h"
#include "recovery_copy.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>

// The recovery copy and the guards on a project's file without a window: two projects over one
// file, as two programs have them; copies and their notes cut short as a run that died leaves
// them; locks held and let go by programs that are pid 1 of a pid namespace of their own, killed
// with -9; the offer of copies whose notes hold anything; the copy while working, written on a
// timer by a program that is then killed with -9, before and after the interval, and offered back
// whole; a save and an undo back to the saved state that remove it; and copies whose writing is
// cut by -9 at random points, never offered half.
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
    void copyWhileWorking_data();
    void copyWhileWorking();
    void copyGoesWhenSaved();
    void copyCutByKill();
    void marksGoWithTheRun();
    void endWhileCopying();

    // Run inside a pid namespace by locksInPidNamespaces, as another program.
    void holdInNamespace();
    // Run by copyWhileWorking as the program that dies: changes a project and waits.
    void workingProgram();
    // Run by copyCutByKill: writes copies of two states in turn until it is killed.
    void writingProgram();

private:
    // The project saved at path.
    static bool SaveProject(Project* project, const QString& path);
    // The copy at path holds the project's second state.
    static bool Second(const QString& path);
    // The copy and note parts present, as names relative to the folder.
    static QStringList Parts();
    // The program that runs a function of this test: this test executable with its name.
    static QStringList OwnCommand(const QString& function);
    // That program started with env added, its standard output read by the caller.
    static void StartOwn(QProcess* process, const QString& function, const QStringList& env);
    // The next line of its own that process writes (the test's own lines are passed over), without
    // its mark; empty when it ends or says nothing for long.
    static QByteArray ReadLine(QProcess* process);
    // Both trees hold the same folders and values.
    static bool SameTree(const ValDir* a, const ValDir* b) { return ValDir_Compare(a, b) && ValDir_Compare(b, a); }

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
    TVP_REQUIRE_TOOLS("unshare");
    const QString unshare = outside::Path("unshare");
    TVP_REQUIRE(QProcess::execute(unshare, {QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                                            QStringLiteral("true")})
                    == 0,
        "no pid namespace can be made here: unshare --pid --fork --mount-proc needs root or user namespaces");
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
    QVERIFY(child::Ended(first));
    QTRY_VERIFY(!tvp::recovery::IsOpenElsewhere(projectPath));

    // The next program, pid 1 again in a new namespace, takes the copy; so does this run after it.
    QProcess second;
    QCOMPARE(run(false, &second), QByteArray("1 held"));
    QVERIFY(child::Ended(second));
    tvp::recovery::Hold hold;
    QVERIFY(tvp::recovery::Take(copy, &hold) && hold.lock);
    // While this run holds it, a program in a namespace does not take it.
    QProcess third;
    QCOMPARE(run(false, &third), QByteArray("1 refused"));
    QVERIFY(child::Ended(third));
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
        // The name in the list and in the detail cut to what a line shows.
        QVERIFY(dialog.List()->topLevelItem(row)->text(0).size() <= 200);
        const QLabel* detail = dialog.findChild<QLabel*>(QStringLiteral("recoveryCopyText"));
        QVERIFY(detail);
        QVERIFY2(detail->sizeHint().height() <= detail->fontMetrics().height() * 16,
                 qPrintable(QString::number(detail->sizeHint().height())));
        QVERIFY(dialog.sizeHint().height() <= screen.height());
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

void TestProjectGuard::StartOwn(QProcess* process, const QString& function, const QStringList& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : env)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The home is this run's: not emptied as a test's own at its start.
    environment.remove(QStringLiteral("TVP_TEST_HOME"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList command = OwnCommand(function);
    process->start(command.first(), command.mid(1));
}

QByteArray TestProjectGuard::ReadLine(QProcess* process)
{
    for (QByteArray line; !(line = child::ReadLine(*process, 60000)).isEmpty();) {
        line = line.trimmed();
        if (line.startsWith("@@ "))
            return line.mid(3);
    }
    return QByteArray();
}

void TestProjectGuard::workingProgram()
{
    const QString path = qEnvironmentVariable("TVP_GUARD_WORK");
    if (path.isEmpty())
        QSKIP("run by copyWhileWorking only");
    // A saved project, changed as a user changes it: a step on its stack each.
    Project project(QStringLiteral("working"));
    project.Clear(QStringLiteral("working"));
    QVERIFY(project.Save(path));
    ProjectGuard guard(&project);
    guard.SetCopyInterval(qEnvironmentVariableIntValue("TVP_GUARD_INTERVAL"));
    QSignalSpy written(&guard, &ProjectGuard::copyWritten);
    project.SetDiscount(12.5);
    ValDir options(nullptr, QStringLiteral("Options"));
    options.SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Изменено перед сбоем"));
    project.SetOrderAndOptions(OrderRecord(), {}, options);
    // What the copy is to hold, for the next start to compare.
    tvp::recovery::Note note;
    const std::unique_ptr<ValDir> expected = guard.CopyTree(&note);
    QVERIFY(ProjectFile::Save(path + QStringLiteral(".expected"), expected.get()));
    std::fputs("@@ changed\n", stdout);
    std::fflush(stdout);
    QVERIFY(written.wait(60000));
    std::fprintf(stdout, "@@ written %s\n", qPrintable(written.first().first().toString()));
    std::fflush(stdout);
    QTest::qWait(120000);
}

void TestProjectGuard::copyWhileWorking_data()
{
    // killedAfter: the program is killed once its copy is written (a short interval), else before
    // the interval has passed (a long one).
    QTest::addColumn<bool>("killedAfter");
    QTest::newRow("killed after the interval") << true;
    QTest::newRow("killed before the interval") << false;
}

void TestProjectGuard::copyWhileWorking()
{
    QFETCH(bool, killedAfter);
    const QString path = m_dir.filePath(QStringLiteral("working.tvp"));
    QFile::remove(path);
    QProcess program;
    StartOwn(&program, QStringLiteral("workingProgram"),
             {QStringLiteral("TVP_GUARD_WORK=") + path,
              QStringLiteral("TVP_GUARD_INTERVAL=%1").arg(killedAfter ? 200 : 600000)});
    QCOMPARE(ReadLine(&program), QByteArray("changed"));
    QString written;
    if (killedAfter) {
        const QByteArray line = ReadLine(&program);
        QVERIFY2(line.startsWith("written "), line.constData());
        written = QString::fromLocal8Bit(line.mid(8));
    }
    // As a crash, the out-of-memory killer or a power button ends it: nothing asked, nothing run.
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(child::Ended(program));

    // The next start.
    Project next(QStringLiteral("next"));
    next.Clear(QStringLiteral("next"));
    ProjectGuard guard(&next);
    const QList<ProjectGuard::Offer> offers = guard.TakeOffers();
    if (!killedAfter) {
        // Nothing was written, and nothing is offered.
        QVERIFY(offers.isEmpty());
        QVERIFY2(QDir(tvp::recovery::Folder()).entryList({QStringLiteral("*.tvp")}, QDir::Files).isEmpty(),
                 qPrintable(Parts().join(QLatin1Char(' '))));
        return;
    }
    QCOMPARE(offers.size(), 1);
    const ProjectGuard::Offer& offer = offers.first();
    QCOMPARE(offer.copy.path, written);
    QCOMPARE(offer.copy.note.projectName, path);
    QCOMPARE(offer.file, ProjectGuard::FileState::Unchanged);
    QCOMPARE(offer.furniture, 0);
    // Restored: the project as the program had it, under its own name and changed.
    QVERIFY(next.Load(offer.copy.path));
    guard.Restored(0);
    QCOMPARE(next.FileName(), path);
    QVERIFY(next.IsModified());
    const std::unique_ptr<ValDir> expected(ProjectFile::Load(path + QStringLiteral(".expected")));
    QVERIFY(expected);
    QVERIFY(SameTree(next.FillTree(), expected.get()));
    QCOMPARE(next.Root()->GetFloat(QStringLiteral("discount"), 0.0f), 12.5f);
    QCOMPARE(next.Options()->GetUnicodeString(QStringLiteral("orgName"), QString()),
             QStringLiteral("Изменено перед сбоем"));
}

void TestProjectGuard::copyGoesWhenSaved()
{
    // A changed project's copy is written after the interval, again after a later change, and
    // goes with a save and with an undo back to the saved state.
    const QString path = m_dir.filePath(QStringLiteral("saved.tvp"));
    Project project(QStringLiteral("saved"));
    project.Clear(QStringLiteral("saved"));
    QVERIFY(project.Save(path));
    ProjectGuard guard(&project);
    guard.SetCopyInterval(20);
    QSignalSpy written(&guard, &ProjectGuard::copyWritten);
    const auto discountOfCopy = [&guard]() {
        const std::unique_ptr<ValDir> copy(ProjectFile::Load(guard.CopyPath()));
        return copy ? copy->GetFloat(QStringLiteral("discount"), -1.0f) : -2.0f;
    };
    project.SetDiscount(5);
    QVERIFY(written.wait(10000));
    const QString copy = guard.CopyPath();
    QVERIFY(QFile::exists(copy));
    QCOMPARE(discountOfCopy(), 5.0f);
    // A later change: the next copy, in the same place.
    ValDir options(nullptr, QStringLiteral("Options"));
    options.SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("later"));
    project.SetOrderAndOptions(OrderRecord(), {}, options);
    QVERIFY(written.wait(10000));
    QCOMPARE(guard.CopyPath(), copy);
    const std::unique_ptr<ValDir> later(ProjectFile::Load(copy));
    QVERIFY(later);
    QCOMPARE(later->FindDir(QStringLiteral("Options"))->GetUnicodeString(QStringLiteral("orgName"), QString()),
             QStringLiteral("later"));
    // Saved: nothing to recover.
    QVERIFY(project.Save(path));
    QVERIFY(!QFile::exists(copy));
    QVERIFY(guard.CopyPath().isEmpty());
    QVERIFY(tvp::recovery::Find().isEmpty());
    // Changed and undone back to the saved state before and after its copy.
    project.SetDiscount(7);
    QVERIFY(written.wait(10000));
    QVERIFY(QFile::exists(guard.CopyPath()));
    project.Scene().UndoStack().undo();
    QVERIFY(!project.IsModified());
    QVERIFY(guard.CopyPath().isEmpty());
    QVERIFY(tvp::recovery::Find().isEmpty());
    project.SetDiscount(8);
    project.Scene().UndoStack().undo();
    QTest::qWait(100);
    QVERIFY(tvp::recovery::Find().isEmpty());
    // Off: no copy while working.
    guard.SetCopyInterval(0);
    const int before = int(written.size());
    project.SetDiscount(9);
    QTest::qWait(100);
    QCOMPARE(int(written.size()), before);
    QVERIFY(tvp::recovery::Find().isEmpty());
}

void TestProjectGuard::writingProgram()
{
    const QString name = qEnvironmentVariable("TVP_GUARD_WRITE");
    if (name.isEmpty())
        QSKIP("run by copyCutByKill only");
    // Two states of a project of a few megabytes, each told by its note.
    Project project(QStringLiteral("cut"));
    project.Clear(QStringLiteral("cut"));
    tvp::recovery::Hold hold;
    QString reason;
    QVERIFY(tvp::recovery::Claim(name, &hold, &reason));
    CopyWriter writer(nullptr);
    for (int turn = 0;; ++turn) {
        const int state = turn % 2;
        // The test writes the tree itself: two copies that differ in every byte of their ballast.
        ValDir* root = const_cast<ValDir*>(project.Root());
        root->SetInt(QStringLiteral("state"), state);
        root->SetBinary(QStringLiteral("ballast"), QByteArray((3 + state) * 1024 * 1024, char('a' + state)));
        tvp::recovery::Note note {name, false, false, FileStamp(), state};
        writer.Post({hold.path, std::unique_ptr<ValDir>(project.Root()->Clone()), note, nullptr});
        writer.Wait();
        if (turn == 0) {
            std::fputs("@@ ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

void TestProjectGuard::copyCutByKill()
{
    // A loop of programs killed with -9 at random points of their writing: whatever each left,
    // the next start offers one whole copy, as its note tells it.
    const QString name = m_dir.filePath(QStringLiteral("cut.tvp"));
    int offered[2] = {0, 0};
    for (int round = 0; round < 8; ++round) {
        QProcess program;
        StartOwn(&program, QStringLiteral("writingProgram"), {QStringLiteral("TVP_GUARD_WRITE=") + name});
        QCOMPARE(ReadLine(&program), QByteArray("ready"));
        QTest::qSleep(int(QRandomGenerator::global()->bounded(300)));
        ::kill(pid_t(program.processId()), SIGKILL);
        QVERIFY(child::Ended(program));
        const QList<tvp::recovery::Copy> copies = tvp::recovery::Find();
        QCOMPARE(copies.size(), 1);
        const tvp::recovery::Copy& copy = copies.first();
        DDValFile::Status status;
        const std::unique_ptr<ValDir> tree(ProjectFile::Load(copy.path, &status));
        QVERIFY2(tree && status.fault == DDValFile::Fault::None, qPrintable(status.reason));
        const int state = tree->GetInt(QStringLiteral("state"), -1);
        QCOMPARE(state, copy.note.furniture);
        QCOMPARE(tree->GetBinary(QStringLiteral("ballast")).size(), (3 + state) * 1024 * 1024);
        ++offered[state];
        const QStringList parts = Parts();
        for (const QString& part : parts)
            QVERIFY2(!part.endsWith(QLatin1String(".new")), qPrintable(parts.join(QLatin1Char(' '))));
        QDir(tvp::recovery::Folder()).removeRecursively();
    }
    qInfo("offered: state 0 %d times, state 1 %d times", offered[0], offered[1]);
}

void TestProjectGuard::marksGoWithTheRun()
{
    // The mark that tells other runs a project's file is open here goes with the file shown and
    // with the run: a hundred runs leave no hundred marks.
    const QDir marks(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/open"));
    const auto count = [&marks]() { return marks.entryList(QDir::Files).size(); };
    const QString first = m_dir.filePath(QStringLiteral("marked.tvp"));
    const QString second = m_dir.filePath(QStringLiteral("marked again.tvp"));
    const qsizetype before = count();
    {
        Project project(QStringLiteral("marked"));
        project.Clear(QStringLiteral("marked"));
        QVERIFY(project.Save(first));
        ProjectGuard guard(&project);
        QCOMPARE(count(), before + 1);
        QVERIFY(tvp::recovery::IsOpenElsewhere(first));
        QVERIFY(project.Save(second));
        QCOMPARE(count(), before + 1);
        QVERIFY(!tvp::recovery::IsOpenElsewhere(first));
        QVERIFY(tvp::recovery::IsOpenElsewhere(second));
    }
    QCOMPARE(count(), before);
}

void TestProjectGuard::endWhileCopying()
{
    // An end signal comes while the timer's copy of a large project is being written, and the
    // project changed since: the copy the end leaves is whole and holds the last change.
    Project project(QStringLiteral("ending"));
    project.Clear(QStringLiteral("ending"));
    // A large project, written into the tree by the test itself.
    const_cast<ValDir*>(project.Root())->SetBinary(QStringLiteral("ballast"), QByteArray(8 * 1024 * 1024, 'b'));
    ProjectGuard guard(&project);
    guard.SetCopyInterval(1);
    project.SetDiscount(1);
    // The timer's copy handed to the writer.
    QVERIFY(QTest::qWaitFor([&guard]() { return !guard.CopyPath().isEmpty(); }, 10000));
    project.SetDiscount(2);
    guard.EndWithoutAsking(false);
    const QList<tvp::recovery::Copy> copies = tvp::recovery::Find();
    QCOMPARE(copies.size(), 1);
    DDValFile::Status status;
    const std::unique_ptr<ValDir> copy(ProjectFile::Load(copies.first().path, &status));
    QVERIFY2(copy && status.fault == DDValFile::Fault::None, qPrintable(status.reason));
    QCOMPARE(copy->GetFloat(QStringLiteral("discount"), 0.0f), 2.0f);
    QCOMPARE(copy->GetBinary(QStringLiteral("ballast")).size(), 8 * 1024 * 1024);
    // Nothing more is written after the end.
    project.SetDiscount(3);
    QTest::qWait(50);
    guard.WaitForCopy();
    const std::unique_ptr<ValDir> after(ProjectFile::Load(copies.first().path));
    QCOMPARE(after->GetFloat(QStringLiteral("discount"), 0.0f), 2.0f);
}

QTEST_MAIN(TestProjectGuard)
#include "test_project_guard.moc"
