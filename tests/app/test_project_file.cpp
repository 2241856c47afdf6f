/*
 * Tests the project file layer with no window: choosing what to do with the dealer copy a project
 * holds, adding dealer data when it is missing, preparing a tree for save, completing a loaded
 * tree, refusing writes inside the examples folder, and dropping folders repeated in a file. Trees
 * are built in memory from ValDir folders and values and, where a file is needed, saved to and
 * loaded from a QTemporaryDir. The last test drives Project itself: the sceneCleared and
 * viewLoaded signals check tool buttons, and the checked buttons are handed back through SetView,
 * the same way the window passes view state in both directions.
 */
#include "dealer_data.h"
#include "ddval_file.h"
#include "log_capture.h"
#include "project.h"
#include "project_file.h"
#include "project_scene.h"
#include "renderer.h"
#include "scene_manager.h"
#include "valdir.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

#include <functional>
#include <memory>

// The top level of a project file apart from the window: the folders a save prepares, what a
// loaded tree is completed with, the dealer copy, and the examples folder that is never written;
// then the project itself, saved and loaded through its scene converter with buttons and no view.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void dealerCheck_data();
    void dealerCheck();
    void dealerAddedOnlyWhenMissing();
    void prepareKeepsEverythingElse();
    void completeLoadedTree_data();
    void completeLoadedTree();
    void editable_data();
    void editable();
    void damagedFileRefused();
    void repeatedFolders_data();
    void repeatedFolders();
    void projectThroughItsScene_data();
    void projectThroughItsScene();
};

namespace {

// Builds a parentless folder named "Dealer" holding a price coefficient, a dealer name and a
// rounding type, returned for the caller to own or clone. The defaults are the values the dealer
// tests treat as the project's copy.
std::unique_ptr<ValDir> Dealer(double coef, const QString& name = QStringLiteral("Дилер"), int roundType = 0)
{
    auto dealer = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    DealerData::WritePriceCoef(dealer.get(), coef);
    dealer->SetUnicodeString(QString(DealerData::dealerName), name);
    dealer->SetInt(QString(DealerData::roundType), roundType);
    return dealer;
}

} // namespace

// Expected actions from these rows: a coefficient within 1e-7 of 1.2 keeps the copy; a larger gap
// replaces it, or asks when asking is allowed; a different name replaces it even with asking
// allowed; a different rounding asks; a missing copy or the default room always replaces it.
void TestProjectFile::dealerCheck_data()
{
    QTest::addColumn<bool>("hasCopy");
    QTest::addColumn<double>("fileCoef");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("fileRound");
    QTest::addColumn<bool>("defaultRoom");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("expected");
    const int keep = int(ProjectFile::DealerAction::Keep);
    const int replace = int(ProjectFile::DealerAction::Replace);
    const int askUser = int(ProjectFile::DealerAction::Ask);
    const QString same = QStringLiteral("Дилер");
    // The project's copy holds 1.2, "Дилер", rounding 0.
    QTest::newRow("below 1e-7") << true << 1.20000005 << same << 0 << false << true << keep;
    QTest::newRow("above 1e-7") << true << 1.2000002 << same << 0 << false << false << replace;
    QTest::newRow("above 1e-7, asked") << true << 1.2000002 << same << 0 << false << true << askUser;
    QTest::newRow("other name") << true << 1.2 << QStringLiteral("Другой") << 0 << false << false << replace;
    QTest::newRow("other rounding") << true << 1.2 << same << 2 << false << true << askUser;
    QTest::newRow("missing copy, never asked") << false << 1.2 << same << 0 << false << true << replace;
    QTest::newRow("default room, same") << true << 1.2 << same << 0 << true << true << replace;
    QTest::newRow("default room, no copy") << false << 1.5 << same << 0 << true << true << replace;
}

void TestProjectFile::dealerCheck()
{
    QFETCH(bool, hasCopy);
    QFETCH(double, fileCoef);
    QFETCH(QString, fileName);
    QFETCH(int, fileRound);
    QFETCH(bool, defaultRoom);
    QFETCH(bool, ask);
    QFETCH(int, expected);
    ValDir root(nullptr, QStringLiteral("root"));
    // Clone puts a copy under root; the temporary built by Dealer is destroyed at the end of the
    // statement.
    if (hasCopy)
        Dealer(1.2)->Clone(&root);
    const std::unique_ptr<ValDir> current = Dealer(fileCoef, fileName, fileRound);
    QCOMPARE(int(ProjectFile::CheckDealer(&root, current.get(), defaultRoom, ask)), expected);
    // Without dealer data nothing is compared or replaced.
    QCOMPARE(ProjectFile::CheckDealer(&root, nullptr, defaultRoom, ask), ProjectFile::DealerAction::Keep);

    // Replacing must leave exactly one Dealer folder, whether root held a copy or not, and that
    // folder must carry the file's coefficient exactly.
    ProjectFile::ReplaceDealer(&root, current.get());
    int dealers = 0;
    // Counts the children named Dealer by walking the sibling chain, so a duplicate left beside
    // the new copy would show up here.
    for (ValDir* child = root.GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        dealers += child->GetName() == QLatin1String("Dealer");
    QCOMPARE(dealers, 1);
    QCOMPARE(DealerData::ReadPriceCoef2(root.FindDir(QStringLiteral("Dealer"))), fileCoef);
}

void TestProjectFile::dealerAddedOnlyWhenMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("dealer.info"));
    QVERIFY(DDValFile::Save(path, QStringLiteral("dealer"), Dealer(1.25).get()));

    ValDir root(nullptr, QStringLiteral("root"));
    // Root has no Dealer, so the file's record at 1.25 is added.
    ProjectFile::AddDealerIfMissing(&root, path);
    QCOMPARE(DealerData::ReadPriceCoef2(root.FindDir(QStringLiteral("Dealer"))), 1.25);
    // A changed file does not reach a project that has its copy.
    QVERIFY(DDValFile::Save(path, QStringLiteral("dealer"), Dealer(2.0).get()));
    ProjectFile::AddDealerIfMissing(&root, path);
    QCOMPARE(DealerData::ReadPriceCoef2(root.FindDir(QStringLiteral("Dealer"))), 1.25);
    // The second call added nothing: root still has its single Dealer folder.
    QCOMPARE(root.GetChildCount(), 1);

    // Without the file: the empty record.
    LogCapture log;
    ValDir bare(nullptr, QStringLiteral("root"));
    ProjectFile::AddDealerIfMissing(&bare, dir.filePath(QStringLiteral("missing.info")));
    const ValDir* empty = bare.FindDir(QStringLiteral("Dealer"));
    QVERIFY(empty);
    QVERIFY(empty->GetValues().isEmpty());
    QVERIFY(empty->FindDir(QStringLiteral("constants")) && empty->FindDir(QStringLiteral("services")));
    // The empty record has no values and exactly two subfolders, constants and services.
    QCOMPARE(empty->GetChildCount(), 2);
}

void TestProjectFile::prepareKeepsEverythingElse()
{
    ValDir root(nullptr, QStringLiteral("saved"));
    root.SetFloat(QStringLiteral("discount"), 5.0f);
    root.NewDir(QStringLiteral("services"))->SetInt(QStringLiteral("n"), 3);
    ValDir* oldRoom = root.NewDir(QStringLiteral("Room"));
    oldRoom->SetFloat(QStringLiteral("lineStep"), 0.25f);
    oldRoom->NewDir(QStringLiteral("lamp"));
    ValDir* options = root.NewDir(QStringLiteral("Options"));
    options->SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Иванов"));

    // Two passes show the preparation can be repeated: the same Room folder is emptied each time,
    // and Instances and View are not duplicated.
    for (int pass = 0; pass < 2; ++pass) {
        const ProjectFile::SceneFolders folders = ProjectFile::PrepareForSave(&root);
        // The room folder is emptied in place, the others made.
        QCOMPARE(folders.room, oldRoom);
        QVERIFY(oldRoom->GetValues().isEmpty() && oldRoom->GetChildCount() == 0);
        QVERIFY(folders.instances && folders.view);
        ProjectFile::WriteViewButtons(folders.view, 4, 2);
        folders.instances->NewDir(QStringLiteral("{x}"));
    }
    // Five folders: services, Room and Options from before, plus Instances and View. The discount
    // is a value, not a folder.
    QCOMPARE(root.GetChildCount(), 5);
    // Each pass added one "{x}" entry and only one remains, so the second pass started from an
    // empty Instances folder.
    QCOMPARE(root.FindDir(QStringLiteral("Instances"))->GetChildCount(), 1);
    QCOMPARE(root.FindDir(QStringLiteral("View"))->GetInt(QStringLiteral("projType"), -1), 4);
    QCOMPARE(root.FindDir(QStringLiteral("View"))->GetInt(QStringLiteral("renderMode"), -1), 2);
    QCOMPARE(root.GetUnicodeString(QStringLiteral("programVersion"), QString()), ProjectFile::ProgramVersionText());
    // The version text has four dots, so it has five numeric parts.
    QCOMPARE(ProjectFile::ProgramVersionText().count(QLatin1Char('.')), 4);
    QCOMPARE(root.GetFloat(QStringLiteral("discount"), 0.0f), 5.0f);
    QCOMPARE(root.FindDir(QStringLiteral("services"))->GetInt(QStringLiteral("n"), 0), 3);
    QCOMPARE(options->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("Иванов"));
    // Preparing for save does not give Options a uuid; only Complete adds one.
    QVERIFY(!options->HasValue(QStringLiteral("uuid")));
    QCOMPARE(root.GetName(), QStringLiteral("saved"));
}

// Rows range from an empty tree to one with all four folders, with the Options uuid absent in the
// first two rows and present in the last two.
void TestProjectFile::completeLoadedTree_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("uuid");
    QTest::newRow("nothing") << QStringList() << QString();
    QTest::newRow("options without uuid") << QStringList { QStringLiteral("Options") } << QString();
    QTest::newRow("options with uuid")
        << QStringList { QStringLiteral("Options"), QStringLiteral("Room") } << QStringLiteral("{keep-me}");
    QTest::newRow("all") << QStringList { QStringLiteral("Options"), QStringLiteral("Instances"), QStringLiteral("Room"),
                                          QStringLiteral("View") }
                         << QStringLiteral("{keep-me}");
}

void TestProjectFile::completeLoadedTree()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, uuid);
    ValDir root(nullptr, QStringLiteral("root"));
    for (const QString& name : folders)
        root.NewDir(name)->SetInt(QStringLiteral("mark"), 1);
    if (!uuid.isEmpty())
        root.FindDir(QStringLiteral("Options"))->SetUnicodeString(QStringLiteral("uuid"), uuid);
    LogCapture log;
    // Complete returns the Options folder, creating it when absent. Every folder built here
    // carries mark = 1, so a folder that was replaced instead of kept would read 0.
    ValDir* options = ProjectFile::Complete(&root);
    QCOMPARE(options, root.FindDir(QStringLiteral("Options")));
    const QString got = options->GetUnicodeString(QStringLiteral("uuid"), QString());
    // A new uuid must parse as a QUuid and be written in its braced form.
    if (uuid.isEmpty())
        QVERIFY2(!QUuid::fromString(got).isNull() && got.startsWith(QLatin1Char('{')), qPrintable(got));
    else
        QCOMPARE(got, uuid);
    // The version is checked only when Options was created here; an Options folder that already
    // existed is not given one.
    if (!folders.contains(QStringLiteral("Options")))
        QCOMPARE(options->GetUnicodeString(QStringLiteral("programVersion"), QString()), ProjectFile::ProgramVersionText());
    for (const char* name : {"Options", "Instances", "Room", "View"}) {
        const ValDir* dir = root.FindDir(QLatin1String(name));
        QVERIFY2(dir, name);
        // What was there is kept.
        QCOMPARE(dir->GetInt(QStringLiteral("mark"), 0), folders.contains(QLatin1String(name)) ? 1 : 0);
    }
    // Exactly the four folders: completing adds no other child.
    QCOMPARE(root.GetChildCount(), 4);
}

void TestProjectFile::editable_data()
{
    // Expected results: nothing inside the examples folder is editable, whether the file exists,
    // sits deeper, or is reached through .. or a link. Other letter case, a similar folder name,
    // or an Examples folder under the user's own folder stays editable.
    QTest::addColumn<QString>("path"); // below the program folder
    QTest::addColumn<bool>("editable");
    QTest::newRow("example") << QStringLiteral("Examples/demo.tvp") << false;
    QTest::newRow("new file in examples") << QStringLiteral("Examples/new.tvp") << false;
    QTest::newRow("deeper in examples") << QStringLiteral("Examples/sub/a.tvp") << false;
    QTest::newRow("through ..") << QStringLiteral("Мои проекты/../Examples/demo.tvp") << false;
    QTest::newRow("through a link") << QStringLiteral("link/demo.tvp") << false;
    QTest::newRow("other letter case") << QStringLiteral("examples/demo.tvp") << true;
    QTest::newRow("similar name") << QStringLiteral("Examples2/demo.tvp") << true;
    QTest::newRow("own projects") << QStringLiteral("Мои проекты/Examples/demo.tvp") << true;
}

void TestProjectFile::editable()
{
    QFETCH(QString, path);
    QFETCH(bool, editable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir program(dir.path());
    // Only Examples/demo.tvp is created, so the rows for new.tvp and sub/a.tvp test paths that do
    // not exist.
    QVERIFY(program.mkpath(QStringLiteral("Examples")) && program.mkpath(QStringLiteral("Мои проекты")));
    QFile file(program.filePath(QStringLiteral("Examples/demo.tvp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The link points at the examples folder, so link/demo.tvp leads to the example file.
    QVERIFY(QFile::link(program.filePath(QStringLiteral("Examples")), program.filePath(QStringLiteral("link"))));
    QCOMPARE(ProjectFile::IsEditable(program.filePath(path), program.filePath(QStringLiteral("Examples"))), editable);
    // A relative path counts from the current folder.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(ProjectFile::IsEditable(path, program.filePath(QStringLiteral("Examples"))), editable);
    QVERIFY(QDir::setCurrent(before));
}

void TestProjectFile::repeatedFolders_data()
{
    // A tree to save: each folder by its path (its parents made before it), holding "n", its
    // place in this list. A folder made goes first among its siblings, so the file holds them
    // from the last made to the first, and a file read back lists them as made.
    QTest::addColumn<QStringList>("made");
    // After the load, in list order: each folder by path and the "n" it holds; the repeats told.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("repeats");

    // No folder is repeated: all load in order with no fault.
    QTest::newRow("sound") << QStringList {"Options", "Room", "View"} << QStringList {"Options=0", "Room=1", "View=2"}
                           << 0;
    // Made last, the second is the file's first: it stays.
    QTest::newRow("a folder twice") << QStringList {"Options", "Room", "Options"} << QStringList {"Room=1", "Options=2"}
                                    << 1;
    // Lamp is made with n values 1, 2 and 3. The one made last (n=3) comes first in the file and
    // is kept, and the two others are counted as repeats.
    QTest::newRow("thrice, deeper") << QStringList {"Room", "Room/Lamp", "Room/Lamp", "Room/Lamp"}
                                    << QStringList {"Room=0", "Room/Lamp=3"} << 2;
    QStringList many {QStringLiteral("Options")};
    QStringList kept {QStringLiteral("Options=0")};
    // Twenty subfolders f00 to f19, each holding its list position, i + 1, because Options is
    // entry 0. For example, f07 holds 8.
    for (int i = 0; i < 20; ++i) {
        many << QStringLiteral("Options/f%1").arg(i, 2, 10, QLatin1Char('0'));
        kept << QStringLiteral("Options/f%1=%2").arg(i, 2, 10, QLatin1Char('0')).arg(i + 1);
    }
    QTest::newRow("many, none twice") << many << kept << 0;
    // Repeating f07 and f19 as entries 21 and 22 makes those copies the first in the file. The
    // read keeps only them, so they leave their old places and appear last, in made order.
    many << QStringLiteral("Options/f07") << QStringLiteral("Options/f19");
    kept.removeAll(QStringLiteral("Options/f07=8"));
    kept.removeAll(QStringLiteral("Options/f19=20"));
    kept << QStringLiteral("Options/f07=21") << QStringLiteral("Options/f19=22");
    QTest::newRow("many, two twice") << many << kept << 2;
    // The furniture's entries are read one and all, whatever their names.
    QTest::newRow("entries of one name") << QStringList {"Instances", "Instances/{a}", "Instances/{a}"}
                                         << QStringList {"Instances=0", "Instances/{a}=1", "Instances/{a}=2"} << 0;
}

void TestProjectFile::repeatedFolders()
{
    QFETCH(QStringList, made);
    QFETCH(QStringList, expected);
    QFETCH(int, repeats);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ValDir root(nullptr, QStringLiteral("root"));
    for (int i = 0; i < made.size(); ++i) {
        ValDir* parent = &root;
        const QStringList steps = made.at(i).split(QLatin1Char('/'));
        // Finds the parent through each earlier step of the path, so a parent must be made before
        // its children.
        for (int k = 0; k + 1 < steps.size(); ++k)
            parent = parent->FindDir(steps.at(k));
        QVERIFY(parent);
        (new ValDir(parent, steps.last()))->SetInt(QStringLiteral("n"), i);
    }
    const QString path = dir.filePath(QStringLiteral("twice.tvp"));
    QVERIFY(ProjectFile::Save(path, &root));

    LogCapture log;
    DDValFile::Status status;
    const std::unique_ptr<ValDir> read(ProjectFile::Load(path, &status));
    QVERIFY(read);
    QStringList found;
    // Depth-first walk listing each folder as path=n, with -1 for a folder that holds no n, in the
    // order the loaded tree lists them.
    const std::function<void(const ValDir*, const QString&)> walk = [&](const ValDir* at, const QString& prefix) {
        for (const ValDir* child = at->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
            const QString name = prefix + child->GetName();
            found << name + QLatin1Char('=') + QString::number(child->GetInt(QStringLiteral("n"), -1));
            walk(child, name + QLatin1Char('/'));
        }
    };
    walk(read.get(), QString());
    QCOMPARE(found, expected);
    // A clean file loads with no fault. Repeats load but report a mismatch whose reason says a
    // folder was written twice, and the log gives the number of repeats.
    if (repeats == 0) {
        QCOMPARE(status.fault, DDValFile::Fault::None);
        return;
    }
    QCOMPARE(status.fault, DDValFile::Fault::Mismatch);
    QVERIFY2(status.reason.contains(QStringLiteral("записана дважды")), qPrintable(status.reason));
    QVERIFY(log.Has(QStringLiteral("повторов: %1").arg(repeats)));
}

void TestProjectFile::damagedFileRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ValDir root(nullptr, QStringLiteral("root"));
    root.NewDir(QStringLiteral("Instances"));
    const QString path = dir.filePath(QStringLiteral("a.tvp"));
    QVERIFY(ProjectFile::Save(path, &root));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    LogCapture log;
    // Cut short, and of another subtype.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.left(bytes.size() - 3));
    file.close();
    QVERIFY(!std::unique_ptr<ValDir>(ProjectFile::Load(path)));
    QVERIFY(DDValFile::Save(path, QStringLiteral("dealer"), &root));
    QVERIFY(!std::unique_ptr<ValDir>(ProjectFile::Load(path)));
    QVERIFY(!std::unique_ptr<ValDir>(ProjectFile::Load(dir.filePath(QStringLiteral("missing.tvp")))));
    QVERIFY(log.warnings.size() >= 3);
}

void TestProjectFile::projectThroughItsScene_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("projButton");
    QTest::addColumn<int>("renderMode");
    // Saved with the Back button and the third render mode; before loading, buttons 1 and 1.
    QTest::newRow("a file") << int(Project::LoadKind::File) << true << 4 << 2;
    QTest::newRow("the default room after a new project") << int(Project::LoadKind::DefaultRoom) << false << 4 << 2;
    QTest::newRow("only the furniture: the view keeps the new scene's") << int(Project::LoadKind::InstancesOnly)
                                                                       << true << 0 << 0;
}

void TestProjectFile::projectThroughItsScene()
{
    QFETCH(int, kind);
    QFETCH(bool, cleared);
    QFETCH(int, projButton);
    QFETCH(int, renderMode);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget window;
    QButtonGroup projButtons;
    QButtonGroup modeButtons;
    // Seven projection buttons with ids 0 to 6 and five render-mode buttons with ids 0 to 4.
    // QButtonGroup is exclusive by default, so checkedId names the single checked button.
    for (int id = 0; id < 7; ++id) {
        auto* button = new QToolButton(&window);
        button->setCheckable(true);
        projButtons.addButton(button, id);
        if (id < 5) {
            button = new QToolButton(&window);
            button->setCheckable(true);
            modeButtons.addButton(button, id);
        }
    }
    Project project(QStringLiteral("NewProject"));
    // The modes as the window shows them and hands them in: the checked buttons.
    const auto show = [&](const ViewState& state) {
        if (QAbstractButton* button = projButtons.button(state.projType))
            button->setChecked(true);
        if (QAbstractButton* button = modeButtons.button(state.renderMode))
            button->setChecked(true);
    };
    // The project reports a cleared scene or a loaded view through these signals, and the buttons
    // are checked from its view state.
    QObject::connect(&project, &Project::sceneCleared, [&]() { show(project.View()); });
    QObject::connect(&project, &Project::viewLoaded, [&]() { show(project.View()); });
    // Reads the checked ids back into a ViewState; this is the only way view state reaches the
    // project here.
    const auto handIn = [&]() {
        ViewState state;
        state.projType = projButtons.checkedId();
        state.renderMode = modeButtons.checkedId();
        project.SetView(state);
    };
    // The dealer file is never written, so a save stores the empty dealer record.
    project.SetDealerFile(dir.filePath(QStringLiteral("dealer.info")));
    QSignalSpy sceneCleared(&project, &Project::sceneCleared);
    LogCapture log;

    // Clearing emits sceneCleared once and shows the new scene's view, which leaves button 0
    // checked in both groups.
    project.Clear(QStringLiteral("NewProject"));
    QCOMPARE(sceneCleared.size(), 1);
    QCOMPARE(project.Options(), project.Root()->FindDir(QStringLiteral("Options")));
    QCOMPARE(projButtons.checkedId(), 0);
    QCOMPARE(modeButtons.checkedId(), 0);

    projButtons.button(4)->setChecked(true);
    modeButtons.button(2)->setChecked(true);
    const QString path = dir.filePath(QStringLiteral("a.tvp"));
    // Without this step the save would store the project's old view state, not the buttons just
    // checked.
    handIn();
    QVERIFY(project.Save(path));
    const std::unique_ptr<ValDir> saved(ProjectFile::Load(path));
    QVERIFY(saved);
    const ValDir* view = saved->FindDir(QStringLiteral("View"));
    QVERIFY(view && saved->FindDir(QStringLiteral("Instances")) && saved->FindDir(QStringLiteral("Room")));
    QCOMPARE(view->GetInt(QStringLiteral("projType"), -1), 4);
    QCOMPARE(view->GetInt(QStringLiteral("renderMode"), -1), 2);
    // Without the program's dealer data: the empty record.
    QVERIFY(saved->FindDir(QStringLiteral("Dealer")));

    project.Clear(QStringLiteral("NewProject"));
    // Buttons 1 and 1 match neither the saved 4 and 2 nor the cleared 0 and 0, so the final check
    // shows which signal, if any, updated the buttons.
    projButtons.button(1)->setChecked(true);
    modeButtons.button(1)->setChecked(true);
    sceneCleared.clear();
    const ValDir* before = project.Root();
    QVERIFY(project.Load(path, Project::LoadKind(kind)));
    QCOMPARE(sceneCleared.size(), cleared ? 1 : 0);
    // Loading gives the project a new root tree in place of the old one, and Options is looked up
    // again in that new root.
    QVERIFY(project.Root() != before);
    QCOMPARE(project.Options(), project.Root()->FindDir(QStringLiteral("Options")));
    QCOMPARE(projButtons.checkedId(), projButton);
    QCOMPARE(modeButtons.checkedId(), renderMode);
    // The mode goes to the window with the view state; the project sets none itself.
    QCOMPARE(project.View().renderMode, renderMode);
    QVERIFY(!project.IsModified());
}

QTEST_MAIN(TestProjectFile)
#include "test_project_file.moc"
