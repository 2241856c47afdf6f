/*
 * Runs data rows against the project's modified mark. Each row opens a fresh copy of the demo
 * project among the user's projects, or the example itself marked untitled. It then takes its
 * named steps through Do and checks the number of save questions, the modified flag, the title's
 * asterisk and an end state. Steps that change content store a configuration snapshot in m_after
 * under their own name. The row's state column picks one of these snapshots or a special check.
 * ModalAnswers is made fresh for each row in init and answers boxes and dialogs in the order they
 * were queued.
 */
#include "demo_main_window.h"

#include "demo_project.h"
#include "demo_project_fixture.h"
#include "docks/module_content_window.h"
#include "gl_view.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "modal_answers.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "program_globals.h"
#include "renderer.h"
#include "texture_worker.h"
#include "undo.h"
#include "undo_create_top_level_instance.h"
#include "valdir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>
#include <QtTest>

#include <map>
#include <memory>

// The open project's modified mark on the real main window over the demo content: what undo, redo,
// saving and changes outside the undo stack do to it, the content dock's steps recorded in order,
// the questions before a changed example is dropped, and the copy command following the selection.
class TestProjectState : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before the application object exists, so the window test is prepared
    // under this test's own name first.
    static void initMain() { fixture::PrepareWindowTest(QStringLiteral("TovelProjectStateTest")); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void modifiedMark_data();
    void modifiedMark();

private:
    // One step of a row; false when it could not be taken.
    bool Do(const QString& step);
    // Looked up anew on each call; null when the scene has no such top-level module, which Do and
    // Snapshot check before using it.
    ModuleInstance* Wardrobe() const
    {
        return fixture::TopLevel(m_demo.Scene(), QStringLiteral("Cabinets/Wardrobe.module"));
    }
    ModuleInstance* WallCabinet() const
    {
        return fixture::TopLevel(m_demo.Scene(), QStringLiteral("Shelving/WallCabinet.module"));
    }
    void ShowElement(ModuleInstance* element) const;
    // The wall cabinet's and the wardrobe's configurations, side by side.
    std::unique_ptr<ValDir> Snapshot() const;

    fixture::DemoMainWindow m_demo;
    std::unique_ptr<ModalAnswers> m_answers;
    // The snapshot after each step of the row, and as opened.
    std::map<QString, std::unique_ptr<ValDir>> m_after;
    // Counts the chairs placed in the current row so each lands half a metre further along x: the
    // first at 1.0, the second at 1.5.
    int m_placed = 0;
};

void TestProjectState::initTestCase()
{
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    QVERIFY(m_demo.PrepareProjectCommands());
}

void TestProjectState::cleanupTestCase()
{
    // Marked saved before closing so Close raises no save question, which nothing would answer at
    // this point.
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
}

void TestProjectState::init()
{
    QVERIFY(ActivateAndWait(m_demo.window.get()));
    m_answers = std::make_unique<ModalAnswers>();
}

void TestProjectState::cleanup()
{
    // Checked before reset, because dropping the answers would hide a modal that nothing answered.
    QVERIFY2(!m_answers->TimedOut(), "a modal window was left waiting");
    m_answers.reset();
    // Nothing of a row is asked about in the next one.
    m_demo.window->GetProject()->MarkSaved();
}

// Selecting through the editor works for an element inside a module, such as a wardrobe door, and
// not only for top-level instances.
void TestProjectState::ShowElement(ModuleInstance* element) const
{
    // The scene tells the dock itself.
    m_demo.window->GetGLView()->Editor().Select(element);
}

std::unique_ptr<ValDir> TestProjectState::Snapshot() const
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    // A null snapshot makes the comparison in modifiedMark fail through its QVERIFY rather than
    // crash.
    if (!WallCabinet() || !Wardrobe())
        return nullptr;
    // Under names of their own: the comparison finds children by name.
    WallCabinet()->GetConfig(root->NewDir(QStringLiteral("cabinet")));
    Wardrobe()->GetConfig(root->NewDir(QStringLiteral("wardrobe")));
    return root;
}

bool TestProjectState::Do(const QString& step)
{
    MainWindow& w = *m_demo.window;
    ModuleContentWindow* dock = fixture::ContentDockOf(w);
    if (step == QLatin1String("place")) {
        // The step fails when Drop returns no instance.
        return m_demo.Drop(QStringLiteral("Chairs/Chair.module"),
                   Mat34::Translation(Vec3(1.0f + 0.5f * float(m_placed++), 1.0f, 0.0f)))
            != nullptr;
    }
    if (step == QLatin1String("save")) {
        fixture::ActionOf(w, "saveAction")->trigger();
        return true;
    }
    if (step == QLatin1String("undo") || step == QLatin1String("redo")) {
        QAction* action = step == QLatin1String("undo") ? fixture::ActionOf(w, "undoAction") : fixture::ActionOf(w, "redoAction");
        // A disabled action fails the step, so a row that expects an undo with nothing on the
        // stack stops with the step's name.
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    if (step == QLatin1String("outside")) {
        // A change outside the undo stack, as the specification's discount box makes it.
        w.GetProject()->SetDiscount(w.GetProject()->Root()->GetFloat(QStringLiteral("discount"), 0.0f) + 1.0);
        return true;
    }
    if (step == QLatin1String("mirror")) {
        // The wall cabinet's door moves to the other side.
        if (!WallCabinet())
            return false;
        w.GetGLView()->SelectInstance(WallCabinet());
        dock->findChild<QPushButton*>(QStringLiteral("mirrorButton"))->click();
        // Stored under the step's name, which a row's state column can name as the expected end.
        m_after[step] = Snapshot();
        return true;
    }
    if (step == QLatin1String("colour")) {
        // The wardrobe in white, chosen in the content dock.
        if (!Wardrobe())
            return false;
        w.GetGLView()->SelectInstance(Wardrobe());
        auto* heads = dock->findChild<QListWidget*>(QStringLiteral("mainMaterialListWidget"));
        // Looks for the material whose config name is "W". The step fails when the list is absent
        // or no item matches.
        for (int i = 0; heads && i < heads->count(); ++i) {
            const auto* item = dynamic_cast<const MaterialItem*>(heads->item(i));
            if (item && item->m_matConfigName == QLatin1String("W")) {
                heads->setCurrentRow(i);
                m_after[step] = Snapshot();
                return true;
            }
        }
        return false;
    }
    if (step == QLatin1String("exchange")) {
        // The door is the wardrobe's child under "door_right"; without the wardrobe or the door
        // the step fails.
        ModuleInstance* door = Wardrobe() ? Wardrobe()->m_children.value(QStringLiteral("door_right")) : nullptr;
        if (!door)
            return false;
        ShowElement(door);
        auto* variants = dock->findChild<QListWidget*>(QStringLiteral("elementsListWidget"));
        // The fourth variant is the right-hand glass door.
        if (!variants || variants->count() < 4)
            return false;
        // Index 3 is the fourth row.
        variants->setCurrentItem(variants->item(3));
        m_after[step] = Snapshot();
        return true;
    }
    if (step == QLatin1String("new")) {
        fixture::ActionOf(w, "newAction")->trigger();
        return true;
    }
    if (step == QLatin1String("select") || step == QLatin1String("deselect")) {
        // A null instance clears the selection.
        w.GetGLView()->SelectInstance(step == QLatin1String("select") ? Wardrobe() : nullptr);
        return true;
    }
    if (step == QLatin1String("dump")) {
        // The price dump leaves the project alone: its folder is the first thing it asks for.
        m_answers->ThenOn<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        fixture::ActionOf(w, "dumpPricesAction")->trigger();
        return true;
    }
    // The commands that would drop the project, each answered with Cancel.
    QAction* command = nullptr;
    // Only "new?", "open?" and "exit?" remain valid here; any other unknown step fails.
    if (step == QLatin1String("new?"))
        command = fixture::ActionOf(w, "newAction");
    else if (step == QLatin1String("open?"))
        command = fixture::ActionOf(w, "openAction");
    else if (step != QLatin1String("exit?"))
        return false;
    // Cancel is queued before the command runs, because the question is modal and must find its
    // answer waiting. With "exit?", a close() that succeeds means the window went away, so the
    // step fails.
    m_answers->Box(QMessageBox::Cancel);
    if (command)
        command->trigger();
    else if (w.close())
        return false;
    // The step succeeds only when the window is still shown after Cancel.
    return w.isVisible();
}

void TestProjectState::modifiedMark_data()
{
    // start is "file" or "example"; asked is how many save questions must appear; state names a
    // snapshot or one of the checks "example", "new", "copy on" and "copy off". An empty state
    // checks nothing more.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("state");

    QTest::newRow("save then undo marks modified, and Exit asks")
        << "file" << QStringList { "place", "save", "undo", "exit?" } << true << 1 << "";
    QTest::newRow("undo back to the saved state clears the mark")
        << "file" << QStringList { "place", "save", "place", "undo" } << false << 0 << "";
    QTest::newRow("undo before the save, then redo back to it, clears the mark")
        << "file" << QStringList { "place", "save", "undo", "redo" } << false << 0 << "";
    QTest::newRow("an outside change stays after undo to the saved state")
        << "file" << QStringList { "place", "save", "place", "outside", "undo" } << true << 0 << "";
    QTest::newRow("saving clears an outside change") << "file" << QStringList { "outside", "save" } << false << 0 << "";

    QTest::newRow("the variant exchange is a step of its own")
        << "file" << QStringList { "mirror", "exchange" } << true << 0 << "exchange";
    QTest::newRow("undo after mirror and exchange takes back only the exchange")
        << "file" << QStringList { "mirror", "exchange", "undo" } << true << 0 << "mirror";
    QTest::newRow("and the next undo the mirror, back to the file")
        << "file" << QStringList { "mirror", "exchange", "undo", "undo" } << false << 0 << "opened";
    QTest::newRow("redo brings the exchange back")
        << "file" << QStringList { "mirror", "exchange", "undo", "redo" } << true << 0 << "exchange";
    QTest::newRow("a colour choice and an exchange in one module are undone one by one")
        << "file" << QStringList { "colour", "exchange", "undo" } << true << 0 << "colour";

    // One row each for New, Open and Exit, all expecting one question and the example still open.
    for (const char* command : { "new?", "open?", "exit?" })
        QTest::newRow(qPrintable(QStringLiteral("a changed example: %1 asks, Cancel keeps it").arg(command)))
            << "example" << QStringList { "place", QString::fromLatin1(command) } << true << 1 << "example";
    QTest::newRow("a changed example: the price dump asks nothing and keeps it")
        << "example" << QStringList { "place", "dump" } << true << 0 << "example";
    QTest::newRow("an unchanged example is left without a question")
        << "example" << QStringList { "place", "undo", "new" } << false << 0 << "new";

    QTest::newRow("a plain selection enables Copy module")
        << "file" << QStringList { "select" } << false << 0 << "copy on";
    QTest::newRow("and no selection disables it")
        << "file" << QStringList { "select", "deselect" } << false << 0 << "copy off";
}

void TestProjectState::modifiedMark()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(bool, modified);
    QFETCH(int, asked);
    QFETCH(QString, state);
    MainWindow& w = *m_demo.window;

    // A copy among the user's projects, or the example as the start-up choice opens it.
    const QString example = m_demo.folder.Path(QLatin1String(DemoProjectFileName));
    QString path = example;
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    if (start == QLatin1String("file")) {
        path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("state.tvp"));
        QFile::remove(path);
        QVERIFY(QFile::copy(example, path));
    }
    QVERIFY(w.OpenProjectFile(path));
    // Marked untitled to match how the example is opened as the start-up choice.
    if (start == QLatin1String("example"))
        w.GetProject()->SetUntitled(true);
    QVERIFY(!w.GetProject()->IsModified());
    m_after.clear();
    // Taken as the row starts, so the state "opened" compares the end against the file as loaded.
    m_after[QStringLiteral("opened")] = Snapshot();
    m_placed = 0;

    for (const QString& step : std::as_const(steps))
        QVERIFY2(Do(step), qPrintable(step));
    // Waits until every queued answer has been used before counting the questions.
    QTRY_VERIFY(m_answers->Done());
    // Each question names the project the user would lose.
    QCOMPARE(m_answers->boxTexts,
             QStringList(asked, QStringLiteral("File ") + w.GetProject()->FileName() + QStringLiteral(" was changed. \nSave changes?")));
    QCOMPARE(w.GetProject()->IsModified(), modified);
    QCOMPARE(w.windowTitle().startsWith(QLatin1Char('*')), modified);

    // Only steps that store a snapshot, plus "opened", are keys here. Other state names fall
    // through to the checks below.
    if (m_after.count(state)) {
        const std::unique_ptr<ValDir> now = Snapshot();
        const ValDir* expected = m_after[state].get();
        QVERIFY(now && expected);
        QVERIFY(ValDir_Compare(now.get(), expected) && ValDir_Compare(expected, now.get()));
        // Every step changed what it was meant to: no two snapshots of the row are the same.
        for (const auto& [name, other] : m_after) {
            if (name != state && other)
                QVERIFY2(!ValDir_Compare(now.get(), other.get()) || !ValDir_Compare(other.get(), now.get()),
                         qPrintable(name));
        }
    } else if (state == QLatin1String("example")) {
        // The example must still be the open file, not replaced by a new project.
        QCOMPARE(w.GetProject()->FileName(), example);
    } else if (state == QLatin1String("new")) {
        QCOMPARE(w.GetProject()->FileName(), QStringLiteral("NewProject"));
    } else if (state.startsWith(QLatin1String("copy"))) {
        QCOMPARE(w.GetGLView()->GetCopyModuleAction()->isEnabled(), state == QLatin1String("copy on"));
    }
}

// Builds the test's main(), which runs initMain and then every private slot.
QTEST_MAIN(TestProjectState)
#include "test_project_state.moc"
