#include "build_paths.h"
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "demo_fixture.h"
#include "demo_main_window.h"
#include "def_room.h"
#include "def_room_dialog.h"
#include "demo_project.h"
#include "dialogs/recovery_offer_dialog.h"
#include "file_limits.h"
#include "gl_view.h"
#include "kept_project_entries.h"
#include "log_capture.h"
#include "modal_answers.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "program_globals.h"
#include "project_file.h"
#include "recovery_copy.h"
#include "renderer.h"
#include "scoped_gl_context.h"
#include "services_state.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "undo.h"
#include "undo_change_config.h"
#include "undo_create_top_level_instance.h"
#include "undo_delete_top_level_instance.h"
#include "valdir.h"
#include "view_state.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QDoubleSpinBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QTreeWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

// The project commands of the real main window over the demo content, driven through their keys;
// the boxes and file dialogs they open are answered with keys as a user would.
class TestProjectWindow : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        // Settings of its own: other tests clear theirs while this one runs.
        fixture::PrepareWindowTest(QStringLiteral("TovelProjectWindowTest"));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newProject();
    void newWithRoomDialogThenOpen();
    void saveNewAndReopen();
    void dealerCheck_data();
    void dealerCheck();
    void dealerQuestion_data();
    void dealerQuestion();
    void incompleteProjectCompleted();
    void failedSaveKeepsMark();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void damagedProjectNotSavedOver_data();
    void damagedProjectNotSavedOver();
    void saveFailureSaysWhy_data();
    void saveFailureSaysWhy();
    void examplesRefused();
    void maybeSaveAnswers();
    void closeWithCancelKeepsWindow();
    void sessionEndAnswers_data();
    void sessionEndAnswers();
    void restoreOffers_data();
    void restoreOffers();
    void fileSavedByAnotherProgram_data();
    void fileSavedByAnotherProgram();
    void unwrittenCopyToldAtNextStart_data();
    void unwrittenCopyToldAtNextStart();
    void removeAllCopiesAsks();
    void missingModulesKept();
    void missingElementsKept();
    void keptThroughFileSave_data();
    void keptThroughFileSave();
    void saveKeepsChildOrder();
    void damagedValuesToldAtOpen_data();
    void damagedValuesToldAtOpen();
    void savedPictureFollowsEdits_data();
    void savedPictureFollowsEdits();

private:
    void Answer(std::function<void(QWidget*)> answer) { m_answers->Then(std::move(answer)); }
    // Ctrl+S, and the picture the file now holds.
    QImage SaveAndReadPicture(const QString& path);
    // Types the path into the file dialog that comes next and accepts it.
    void AnswerFileDialog(const QString& path, QStringList* seenDirectories = nullptr)
    {
        m_answers->FileName(path, seenDirectories);
    }
    void AnswerBox(QMessageBox::StandardButton button, QString* text = nullptr, QString* title = nullptr);
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    ModuleInstance* Place(const QString& path, const Vec3& at, float turn);
    QString Copy(const QString& from, const QString& name);
    void WriteDealer(double coef, const QString& name = QStringLiteral("Демо"), int roundType = 0);
    QString WriteProject(const QString& name, const std::function<void(ValDir&)>& fill);
    // The example project with change made to each of its entries and the dealer data the
    // program has now (its own check is another case's), saved as name among the user's projects.
    QString WriteChangedDemo(const QString& name, const std::function<void(ValDir* entry, const QString& module)>& change);
    // The same with change made to the whole project, its children in the file's order.
    QString WriteChangedDemoTree(const QString& name, const std::function<void(ValDir& root)>& change);
    // The window's project written as the copy a run ended by the system leaves: its note as that
    // run had it, and no running program holding it. Its path, or empty.
    QString LeaveCopy();
    // The next box answered with its button of that text (a button of its own, not a standard one).
    void AnswerButton(const QString& button, QString* text = nullptr, QString* title = nullptr);
    // The next recovery offer answered with its button of that text, the copy in row chosen
    // first by a click; text gets the list's rows and the chosen copy's full text.
    void AnswerOffer(const QString& button, int row = 0, QString* text = nullptr, QString* title = nullptr);

    fixture::DemoMainWindow m_demo;
    // The boxes and dialogs of one test case, answered in order.
    std::unique_ptr<ModalAnswers> m_answers;
};

void TestProjectWindow::initTestCase()
{
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    // No dialogs of their own at a new project: the room dialog is another test's.
    QVERIFY(m_demo.PrepareProjectCommands());
    m_demo.window->fileNew();
    QVERIFY(m_demo.Root());
}

void TestProjectWindow::cleanupTestCase()
{
    m_demo.window->GetProject()->MarkSaved();
    m_demo.Close();
}

void TestProjectWindow::init()
{
    QVERIFY(ActivateAndWait(m_demo.window.get()));
    QSettings().remove(QStringLiteral("options/askAboutDealerData"));
    m_answers = std::make_unique<ModalAnswers>();
}

void TestProjectWindow::cleanup()
{
    QVERIFY2(!m_answers->TimedOut(), "a modal window was left waiting");
    QVERIFY2(m_answers->Done(), "a box or dialog that was expected did not come");
    m_answers.reset();
}

void TestProjectWindow::AnswerBox(QMessageBox::StandardButton button, QString* text, QString* title)
{
    m_answers->ThenOn<QMessageBox>([button, text, title](QMessageBox* box) {
        if (text)
            *text = box->text();
        if (title)
            *title = box->windowTitle();
        // User paths are never taken as markup.
        QVERIFY(box->textFormat() == Qt::PlainText || !box->text().contains(QLatin1Char('/')));
        QAbstractButton* chosen = box->button(button);
        QVERIFY(chosen);
        chosen->setFocus();
        QTest::keyClick(chosen, Qt::Key_Space);
    });
}

void TestProjectWindow::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // The commands' shortcuts reach only the active window.
    QVERIFY(ActivateAndWait(m_demo.window.get()));
    QTest::keyClick(m_demo.window->GetGLView(), Qt::Key(key), modifiers);
}

ModuleInstance* TestProjectWindow::Place(const QString& path, const Vec3& at, float turn)
{
    Mat34 world = Mat34::RotationZ(turn);
    world.SetTranslation(at);
    return m_demo.Drop(path, world);
}

QString TestProjectWindow::Copy(const QString& from, const QString& name)
{
    const QString to = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(name);
    QFile::remove(to);
    return QFile::copy(from, to) ? to : QString();
}

void TestProjectWindow::WriteDealer(double coef, const QString& name, int roundType)
{
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    DealerData::WritePriceCoef(&dealer, coef);
    dealer.SetUnicodeString(QStringLiteral("dealerName"), name);
    dealer.SetInt(QStringLiteral("roundType"), roundType);
    dealer.NewDir(QStringLiteral("constants"));
    QVERIFY(DDValFile::Save(m_demo.folder.Path(QStringLiteral("dealer.info")), QStringLiteral("dealer"), &dealer));
}

QString TestProjectWindow::WriteProject(const QString& name, const std::function<void(ValDir&)>& fill)
{
    ValDir root(nullptr, QStringLiteral("root"));
    fill(root);
    const QString path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(name);
    return ProjectFile::Save(path, &root) ? path : QString();
}

QString TestProjectWindow::WriteChangedDemo(
    const QString& name, const std::function<void(ValDir* entry, const QString& module)>& change)
{
    return WriteChangedDemoTree(name, [&change](ValDir& root) {
        for (ValDir* entry = root.FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry;
             entry = entry->GetNextSiblingDir())
            change(entry, entry->GetUnicodeString(QStringLiteral("module"), QString()));
    });
}

QString TestProjectWindow::WriteChangedDemoTree(const QString& name, const std::function<void(ValDir& root)>& change)
{
    const std::unique_ptr<ValDir> demo(ProjectFile::Load(m_demo.folder.Path(QLatin1String(DemoProjectFileName))));
    const std::unique_ptr<ValDir> dealer(
        DDValFile::Load(m_demo.folder.Path(QStringLiteral("dealer.info")), QStringLiteral("dealer")));
    if (!demo || !dealer)
        return QString();
    ProjectFile::ReplaceDealer(demo.get(), dealer.get());
    // Reading turned every folder's children round; a clone turns them back, so the file keeps
    // the order the program writes.
    const std::unique_ptr<ValDir> inOrder(demo->Clone(nullptr));
    change(*inOrder);
    const QString path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(name);
    return ProjectFile::Save(path, inOrder.get()) ? path : QString();
}

namespace {

// Each entry of the project's "Instances" whose module is one of modules: its name and its
// bytes as the file holds them.
QMap<QString, QByteArray> EntriesNaming(const QString& path, const QStringList& modules)
{
    QMap<QString, QByteArray> entries;
    const std::unique_ptr<ValDir> project(ProjectFile::Load(path));
    const ValDir* instances = project ? project->FindDir(QStringLiteral("Instances")) : nullptr;
    for (const ValDir* entry = instances ? instances->GetFirstChildDir() : nullptr; entry;
         entry = entry->GetNextSiblingDir()) {
        if (!modules.contains(entry->GetUnicodeString(QStringLiteral("module"), QString())))
            continue;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        entry->Write(out);
        entries.insert(entry->GetName(), bytes);
    }
    return entries;
}

// The bytes of a top folder of a project file as the file holds it; empty when there is none.
QByteArray FolderBytes(const QByteArray& file, const QString& name)
{
    QByteArray copy = file;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    const std::unique_ptr<ValDir> root(DDValFile::Load(&in, QStringLiteral("scene"), QStringLiteral("project")));
    const ValDir* folder = root ? root->FindDir(name) : nullptr;
    if (!folder)
        return QByteArray();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    folder->Write(out);
    return bytes;
}

int PersistentCount(const SceneManager& scene)
{
    int n = 0;
    for (ModuleInstance* instance : scene.TopLevelInstances())
        n += instance->m_persistent;
    return n;
}

} // namespace

void TestProjectWindow::newProject()
{
    MainWindow& w = *m_demo.window;
    QVERIFY(fixture::ActionOf(w, "newAction")->isEnabled() && fixture::ActionOf(w, "openAction")->isEnabled() && fixture::ActionOf(w, "saveAction")->isEnabled()
            && fixture::ActionOf(w, "saveAsAction")->isEnabled());
    // A new project starts as the default room project: no furniture, its room, the dealer data.
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    w.GetProject()->MarkSaved();
    const ValDir* before = m_demo.Root();
    const QString oldUuid = m_demo.Options()->GetUnicodeString(QStringLiteral("uuid"), QString());
    Key(Qt::Key_N);
    QCOMPARE(m_answers->Answered(), 0);
    QVERIFY(m_demo.Root() != before);
    QCOMPARE(PersistentCount(m_demo.Scene()), 0);
    QCOMPARE(w.GetProject()->FileName(), QStringLiteral("NewProject"));
    QVERIFY(w.GetProject()->IsUntitled() && !w.GetProject()->IsModified());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("NewProject - ")));
    QCOMPARE(m_demo.Options(), m_demo.Root()->FindDir(QStringLiteral("Options")));
    const QString uuid = m_demo.Options()->GetUnicodeString(QStringLiteral("uuid"), QString());
    QVERIFY(!uuid.isEmpty() && uuid != oldUuid);
    QVERIFY(m_demo.Root()->FindDir(QStringLiteral("Dealer")));
    QCOMPARE(fixture::CentralOf(w)->CheckedProjButton(), 0);
    QCOMPARE(w.GetGLView()->GetViewType(), ViewType::Perspective);
    QVERIFY(fixture::ActionOf(w, "rotateCameraAction")->isChecked());
    QCOMPARE(m_demo.Undo().count(), 0);
    QVERIFY(w.GetGLView()->GetRoom()->GetLamp());
}

// File → New with the room dialog the settings ask for, a size changed in it: the new project
// starts in that room unchanged, so File → Open after it asks nothing; what the status bar told of
// the project before goes at each.
void TestProjectWindow::newWithRoomDialogThenOpen()
{
    MainWindow& w = *m_demo.window;
    const char* const showRoom = "options/showDefRoomDialogAtCreatingNewProject";
    QSettings().setValue(QLatin1String(showRoom), true);
    const auto hideRoom = qScopeGuard([showRoom] { QSettings().setValue(QLatin1String(showRoom), false); });
    w.GetProject()->MarkSaved();
    emit m_demo.Scene().Notices().statusText(QStringLiteral("Установлен материал: Орех"));
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Установлен материал: Орех"));

    Answer([](QWidget* dialog) {
        QVERIFY(qobject_cast<DefRoomDialog*>(dialog));
        auto* width = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("widthSpinBox"));
        QVERIFY(width);
        width->setValue(4.5);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    Key(Qt::Key_N);
    QCOMPARE(m_answers->Answered(), 1);
    QCOMPARE(w.GetGLView()->GetRoom()->GetBox().max.x - w.GetGLView()->GetRoom()->GetBox().min.x, 4.5f);
    QVERIFY(!w.GetProject()->IsModified() && w.GetProject()->IsUntitled());
    QVERIFY(!w.windowTitle().startsWith(QLatin1Char('*')));
    QCOMPARE(m_demo.Undo().count(), 0);
    QVERIFY(!fixture::ActionOf(w, "undoAction")->isEnabled());
    QCOMPARE(w.statusBar()->currentMessage(), QString());

    // Open: no question about saving the empty project, only the file dialog.
    emit m_demo.Scene().Notices().statusText(QStringLiteral("Установлен материал: Орех"));
    const QString path = Copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), QStringLiteral("после нового.tvp"));
    QVERIFY(!path.isEmpty());
    AnswerFileDialog(path);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 2);
    QCOMPARE(w.GetProject()->FileName(), path);
    QCOMPARE(w.statusBar()->currentMessage(), QString());
}

void TestProjectWindow::saveNewAndReopen()
{
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.5f);
    Place(QStringLiteral("Tables/Dining/Table.module"), Vec3(2.5f, 1.5f, 0.0f), 0.0f);
    QVERIFY(w.GetProject()->IsModified() && w.windowTitle().startsWith(QLatin1Char('*')));
    // The turnable orthogonal view and black and white through their buttons; the camera turned.
    fixture::CentralOf(w)->ProjButton(1)->click();
    fixture::CentralOf(w)->ColorModeButton(2)->click();
    CameraState turned;
    turned.headAngle = 0.75f;
    turned.pitchAngle = 0.3f;
    turned.eyeDist = 7.5f;
    turned.targetLoc = Vec3(2.0f, 1.0f, 1.0f);
    w.GetGLView()->GetCamera().SetState(turned);
    const fixture::SceneState saved = fixture::Capture(w);
    QCOMPARE(saved.instances.size(), 2);
    QCOMPARE(saved.viewType, int(ViewType::Orthogonal));

    // Untitled: Save asks for a name, starting in the user's projects folder; one without an
    // extension gets ".tvp".
    const QString base = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("kitchen"));
    QFile::remove(base + QStringLiteral(".tvp"));
    QStringList asked;
    AnswerFileDialog(base, &asked);
    Key(Qt::Key_S);
    QCOMPARE(m_answers->Answered(), 1);
    QCOMPARE(asked, QStringList { QFileInfo(base).absolutePath() + QStringLiteral("|Save project as") });
    const QString path = base + QStringLiteral(".tvp");
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(base));
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(!w.GetProject()->IsUntitled() && !w.GetProject()->IsModified());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("kitchen - ")));
    const QString uuid = m_demo.Options()->GetUnicodeString(QStringLiteral("uuid"), QString());
    // The file as the program writes it.
    const std::unique_ptr<ValDir> file(ProjectFile::Load(path));
    QVERIFY(file);
    QCOMPARE(file->FindDir(QStringLiteral("Instances"))->GetChildCount(), 2);
    QCOMPARE(file->FindDir(QStringLiteral("View"))->GetInt(QStringLiteral("projType"), -1), 1);
    QCOMPARE(file->FindDir(QStringLiteral("View"))->GetInt(QStringLiteral("renderMode"), -1), 2);
    QVERIFY(!file->FindDir(QStringLiteral("View"))->GetBinary(QStringLiteral("preview")).isEmpty());
    QCOMPARE(file->GetUnicodeString(QStringLiteral("programVersion"), QString()), ProjectFile::ProgramVersionText());
    QVERIFY(file->FindDir(QStringLiteral("Dealer")) && file->FindDir(QStringLiteral("Room")));
    // The camera shown went into the project's view state before the save, and from there into
    // the file.
    const CameraState shown = w.GetGLView()->GetCamera().State();
    const auto sameCamera = [&shown](const CameraState& c) {
        return c.eyeLoc && c.targetLoc && c.pitchAngle && c.headAngle && c.eyeDist
            && Length(*c.eyeLoc - *shown.eyeLoc) < 1e-5f && Length(*c.targetLoc - *shown.targetLoc) < 1e-5f
            && *c.pitchAngle == *shown.pitchAngle && *c.headAngle == *shown.headAngle && *c.eyeDist == *shown.eyeDist;
    };
    QVERIFY(sameCamera(w.GetProject()->View().camera));
    QVERIFY(sameCamera(CameraState::Read(file->FindDir(QStringLiteral("View")))));
    QCOMPARE(*shown.headAngle, 0.75f);

    // A second save: one of each folder still.
    Key(Qt::Key_S);
    QCOMPARE(m_answers->Answered(), 1);
    const std::unique_ptr<ValDir> again(ProjectFile::Load(path));
    QCOMPARE(again->GetChildCount(), file->GetChildCount());

    Key(Qt::Key_N);
    QCOMPARE(PersistentCount(m_demo.Scene()), 0);
    QCOMPARE(w.GetGLView()->GetViewType(), ViewType::Perspective);
    QCOMPARE(w.GetGLView()->GetRenderMode(), 0);

    QStringList seen;
    AnswerFileDialog(path, &seen);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 1 + 1);
    // The dialog starts in the user's projects folder for a new project, not in the program's.
    QCOMPARE(seen, QStringList { QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).absolutePath()
                       + QStringLiteral("|Open project") });
    const fixture::SceneState opened = fixture::Capture(w);
    QCOMPARE(opened.instances, saved.instances);
    QCOMPARE(opened.viewType, int(ViewType::Orthogonal));
    QCOMPARE(opened.projType, 1);
    QCOMPARE(opened.colorMode, 2);
    QCOMPARE(opened.renderMode, 2);
    QCOMPARE(opened.head, saved.head);
    QCOMPARE(opened.pitch, saved.pitch);
    QCOMPARE(opened.dist, saved.dist);
    QCOMPARE(opened.target.x, saved.target.x);
    QCOMPARE(opened.target.z, saved.target.z);
    QCOMPARE(m_demo.Options()->GetUnicodeString(QStringLiteral("uuid"), QString()), uuid);
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(!w.GetProject()->IsUntitled() && !w.GetProject()->IsModified());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("kitchen - ")));

    // A fixed view: the Back button is stored as 4 and shows the back view again.
    fixture::CentralOf(w)->ProjButton(4)->click();
    w.GetProject()->MarkChanged();
    Key(Qt::Key_S);
    Key(Qt::Key_N);
    QCOMPARE(w.GetGLView()->GetViewType(), ViewType::Perspective);
    AnswerFileDialog(path);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 3);
    QCOMPARE(w.GetGLView()->GetViewType(), ViewType::Back);
    QCOMPARE(fixture::CentralOf(w)->CheckedProjButton(), 4);
    QCOMPARE(fixture::Capture(w).instances, saved.instances);
    // Kept for the tool check of the saved file.
    const QString kept = fixture::BuildPath(TVP_SAVED_PROJECT);
    QFile::remove(kept);
    QVERIFY(QFile::copy(path, kept));
    QFile uuids(kept + QStringLiteral(".uuids"));
    QVERIFY(uuids.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (auto it = saved.instances.cbegin(); it != saved.instances.cend(); ++it)
        uuids.write((it.value().section(QLatin1Char(' '), 0, 0) + QStringLiteral("  ") + it.key().toString()
                     + QLatin1Char('\n')).toUtf8());
    uuids.close();

}

void TestProjectWindow::dealerCheck_data()
{
    QTest::addColumn<int>("copy"); // 0 none, 1 priceCoef2 1.2
    QTest::addColumn<double>("fileCoef");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("1.2 against 1.20000005") << 1 << 1.20000005 << false;
    QTest::newRow("1.2 against 1.2000002") << 1 << 1.2000002 << true;
    QTest::newRow("missing copy, asking on") << 0 << 1.2 << true;
}

void TestProjectWindow::dealerCheck()
{
    QFETCH(int, copy);
    QFETCH(double, fileCoef);
    QFETCH(bool, replaced);
    MainWindow& w = *m_demo.window;
    // Asking changes nothing for a project without a copy, nor for an equal one.
    QSettings().setValue(QStringLiteral("options/askAboutDealerData"), copy == 0 || !replaced);
    WriteDealer(fileCoef);
    const QString path = WriteProject(QStringLiteral("dealer.tvp"), [copy](ValDir& root) {
        root.NewDir(QStringLiteral("Instances"));
        if (copy) {
            ValDir* dealer = root.NewDir(QStringLiteral("Dealer"));
            DealerData::WritePriceCoef(dealer, 1.2);
            dealer->SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("Демо"));
        }
    });
    QVERIFY(!path.isEmpty());
    w.GetProject()->MarkSaved();
    AnswerFileDialog(path);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 1);
    QCOMPARE(DealerData::ReadPriceCoef2(m_demo.Root()->FindDir(QStringLiteral("Dealer"))), replaced ? fileCoef : 1.2);
    QCOMPARE(w.GetProject()->IsModified(), replaced);
    QCOMPARE(w.windowTitle().startsWith(QLatin1Char('*')), replaced);
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::dealerQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

void TestProjectWindow::dealerQuestion()
{
    QFETCH(int, answer);
    MainWindow& w = *m_demo.window;
    QSettings().setValue(QStringLiteral("options/askAboutDealerData"), true);
    WriteDealer(1.5, QStringLiteral("Демо"), 2);
    const QString path = WriteProject(QStringLiteral("question.tvp"), [](ValDir& root) {
        ValDir* dealer = root.NewDir(QStringLiteral("Dealer"));
        DealerData::WritePriceCoef(dealer, 1.2);
        dealer->SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("Демо"));
    });
    w.GetProject()->MarkSaved();
    QString text, title;
    AnswerFileDialog(path);
    // The question comes while the project opens.
    AnswerBox(QMessageBox::StandardButton(answer), &text, &title);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 2);
    QCOMPARE(w.GetProject()->FileName(), path);
    QCOMPARE(title, QStringLiteral("Открытие файла"));
    QCOMPARE(text, QStringLiteral("Открываемый файл содержит данные дилера и цены,\nотличающиеся от установленных в "
                                  "программе.\nОбновить данные файла?"));
    const bool yes = answer == QMessageBox::Yes;
    const ValDir* dealer = m_demo.Root()->FindDir(QStringLiteral("Dealer"));
    QCOMPARE(DealerData::ReadPriceCoef2(dealer), yes ? 1.5 : 1.2);
    QCOMPARE(dealer->GetInt(QStringLiteral("roundType"), 0), yes ? 2 : 0);
    QCOMPARE(w.GetProject()->IsModified(), yes);
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::incompleteProjectCompleted()
{
    MainWindow& w = *m_demo.window;
    // Only instances: the rest is made on opening, with a uuid and the program's version.
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    ValDir instances(nullptr, QStringLiteral("Instances"));
    ModuleInstance::SaveProjectInstances(m_demo.Scene(), &instances);
    const QString path = WriteProject(QStringLiteral("bare.tvp"), [&instances](ValDir& root) {
        instances.Clone(&root);
    });
    w.GetProject()->MarkSaved();
    AnswerFileDialog(path);
    Key(Qt::Key_O);
    QCOMPARE(PersistentCount(m_demo.Scene()), 1);
    QVERIFY(m_demo.Options());
    QCOMPARE(m_demo.Options(), m_demo.Root()->FindDir(QStringLiteral("Options")));
    QVERIFY(!m_demo.Options()->GetUnicodeString(QStringLiteral("uuid"), QString()).isEmpty());
    QCOMPARE(m_demo.Options()->GetUnicodeString(QStringLiteral("programVersion"), QString()),
             ProjectFile::ProgramVersionText());
    for (const char* name : {"Room", "View"})
        QVERIFY2(m_demo.Root()->FindDir(QLatin1String(name)), name);
    // Without "View" the buttons come back as a new project has them.
    QCOMPARE(fixture::CentralOf(w)->CheckedProjButton(), 0);
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::failedSaveKeepsMark()
{
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    // Below a plain file nothing can be written, whoever runs the test.
    const QString plain = m_demo.folder.Path(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const QString target = plain + QStringLiteral("/a<b>.tvp");
    QString text, title;
    AnswerFileDialog(target);
    AnswerBox(QMessageBox::Ok, &text, &title);
    {
        LogCapture log;
        Key(Qt::Key_S);
    }
    QCOMPARE(m_answers->Answered(), 2);
    QVERIFY2(text.contains(target), qPrintable(text));
    QCOMPARE(title, QStringLiteral("Save file"));
    QVERIFY(w.GetProject()->IsModified() && w.GetProject()->IsUntitled());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("*NewProject")));
    QCOMPARE(w.GetProject()->FileName(), QStringLiteral("NewProject"));

    // A titled project whose file is there: a write that fails half-way (the file size limit
    // applies to root too) leaves the old file as it was.
    const QString good = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("kept.tvp"));
    QFile::remove(good);
    AnswerFileDialog(good);
    Key(Qt::Key_S);
    QCOMPARE(m_answers->Answered(), 3);
    QVERIFY(QFile::exists(good) && !w.GetProject()->IsModified() && !w.GetProject()->IsUntitled());
    QFile before(good);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    QVERIFY(bytes.size() > 4096);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(3.0f, 1.0f, 0.0f), 0.0f);
    AnswerBox(QMessageBox::Ok, &text);
    {
        LogCapture log;
        FileSizeLimit limit(2048);
        Key(Qt::Key_S);
    }
    QCOMPARE(m_answers->Answered(), 4);
    QVERIFY2(text.contains(good), qPrintable(text));
    QVERIFY(w.GetProject()->IsModified());
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("*kept")));
    QFile after(good);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    QCOMPARE(QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")),
             QStringList { QStringLiteral("kept.tvp") });
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    // Of a cut file, the bytes kept: a negative count keeps that many fewer than the whole.
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("missing") << 0 << QStringLiteral("файл не найден");
    // Cut inside the header, the subtype reads empty or partial: still a cut project, not one of
    // another kind.
    const QString inHeader = QStringLiteral("файл повреждён: он обрезан на %1-м байте, раньше конца заголовка");
    for (const int cut : { 3, 10, 14, 35 })
        QTest::addRow("cut to %d bytes", cut) << QStringLiteral("short") << cut << inHeader.arg(cut);
    const QString inBody = QStringLiteral("файл повреждён: он обрезан, данные обрываются раньше конца");
    for (const int cut : { 36, 37, 200 })
        QTest::addRow("cut to %d bytes", cut) << QStringLiteral("short") << cut << inBody;
    QTest::newRow("cut by one byte") << QStringLiteral("short") << -1 << inBody;
    QTest::newRow("not a project") << QStringLiteral("dealer") << 0 << QStringLiteral("это файл другого вида");
    QTest::newRow("too new") << QStringLiteral("new") << 0 << QStringLiteral("более новой версией программы");
}

void TestProjectWindow::unreadableFileChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(int, cut);
    QFETCH(QString, reason);
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    const QString good = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("good.tvp"));
    QFile::remove(good);
    AnswerFileDialog(good);
    Key(Qt::Key_S);
    QTRY_COMPARE(m_answers->Answered(), 1);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(3.0f, 1.0f, 0.0f), 0.0f);
    QVERIFY(w.GetProject()->IsModified());

    QString path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("bad.tvp"));
    QFile::remove(path);
    if (kind == QLatin1String("short")) {
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(cut < 0 ? bytes.size() + cut : cut));
    } else if (kind == QLatin1String("dealer")) {
        path = m_demo.folder.Path(QStringLiteral("dealer.info"));
    } else if (kind == QLatin1String("new")) {
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        qToLittleEndian<qint32>(2, bytes.data() + 8);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const fixture::SceneState before = fixture::Capture(w);
    const ValDir* root = m_demo.Root();
    const QString title = w.windowTitle();
    const int undo = m_demo.Undo().count();
    QString text;
    LogCapture log;
    if (kind == QLatin1String("missing")) {
        // The file dialog takes only files that are there; the command line may name any.
        AnswerBox(QMessageBox::Ok, &text);
        QVERIFY(!w.OpenProjectFile(path));
        QCOMPARE(m_answers->Answered(), 2);
    } else {
        // Asked to save first: No. Then the file, then the box that it cannot be opened.
        AnswerBox(QMessageBox::No);
        AnswerFileDialog(path);
        AnswerBox(QMessageBox::Ok, &text);
        Key(Qt::Key_O);
        QTRY_COMPARE(m_answers->Answered(), 4);
    }
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(reason), qPrintable(text));
    QVERIFY2(kind == QLatin1String("dealer") || !text.contains(QStringLiteral("другого вида")), qPrintable(text));
    QVERIFY(!log.warnings.isEmpty());
    QCOMPARE(m_demo.Root(), root);
    QCOMPARE(w.GetProject()->FileName(), good);
    QVERIFY(w.GetProject()->IsModified() && !w.GetProject()->IsUntitled());
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(m_demo.Undo().count(), undo);
    const fixture::SceneState after = fixture::Capture(w);
    QCOMPARE(after.instances, before.instances);
    QCOMPARE(after.viewType, before.viewType);
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::damagedProjectNotSavedOver_data()
{
    QTest::addColumn<QString>("damage");
    // What the log and the box say of it.
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("reason");
    const QString mismatch = QStringLiteral("контрольная сумма данных не совпадают с заголовком");
    const QString checksum = QStringLiteral("контрольная сумма");
    QTest::newRow("checksum") << QStringLiteral("checksum") << mismatch << checksum;
    QTest::newRow("size") << QStringLiteral("size") << mismatch << checksum;
    QTest::newRow("bytes added") << QStringLiteral("tail") << mismatch << checksum;
    QTest::newRow("a flipped bit in a name") << QStringLiteral("name") << mismatch << checksum;
    QTest::newRow("the version's sign bit") << QStringLiteral("version")
                                            << QStringLiteral("версия формата в заголовке (-2147483647) искажена")
                                            << QStringLiteral("заголовок искажён");
    // No writer of ours gives these: the first of the name in the file is shown.
    QTest::newRow("a value named twice") << QStringLiteral("value twice")
                                         << QStringLiteral("имя значения дано в одной папке дважды, повторов: 1")
                                         << QStringLiteral("в папке \"root\" значение \"customer\" записано дважды; "
                                                           "взято первое из них, второе не прочитано");
    QTest::newRow("a folder named twice") << QStringLiteral("folder twice")
                                          << QStringLiteral("имя папки дано в одной папке дважды, повторов: 1")
                                          << QStringLiteral("в папке \"root\" папка \"Options\" записана дважды; "
                                                            "взята первая из них, вторая не прочитана");
}

void TestProjectWindow::damagedProjectNotSavedOver()
{
    QFETCH(QString, damage);
    QFETCH(QString, logged);
    QFETCH(QString, reason);
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    const QDir folder(m_demo.folder.Path(QStringLiteral("Мои проекты")));
    const QString good = folder.filePath(QStringLiteral("sound.tvp"));
    QFile::remove(good);
    AnswerFileDialog(good);
    Key(Qt::Key_S);
    QTRY_COMPARE(m_answers->Answered(), 1);
    QFile in(good);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    in.close();
    if (damage == QLatin1String("checksum")) {
        bytes[28] = char(bytes.at(28) ^ 0x01);
    } else if (damage == QLatin1String("size")) {
        qToLittleEndian<qint32>(qFromLittleEndian<qint32>(bytes.constData() + 24) - 1, bytes.data() + 24);
    } else if (damage == QLatin1String("tail")) {
        bytes.append("\0\0\0\0", 4);
    } else if (damage == QLatin1String("version")) {
        bytes[11] = char(bytes.at(11) ^ 0x80);
    } else if (damage.endsWith(QLatin1String("twice"))) {
        // The tree as saved, given a name twice: a value by renaming one beside it in the bytes
        // (names are stored in their order, so the two follow each other), a folder by a copy.
        // The first in the file holds "Первый".
        const std::unique_ptr<ValDir> tree(ProjectFile::Load(good));
        QVERIFY(tree);
        if (damage == QLatin1String("value twice")) {
            tree->SetUnicodeString(QStringLiteral("customeq"), QStringLiteral("Первый"));
            tree->SetUnicodeString(QStringLiteral("customer"), QStringLiteral("Второй"));
        } else {
            ValDir* options = tree->FindDir(QStringLiteral("Options"));
            QVERIFY(options);
            options->SetUnicodeString(QStringLiteral("marker"), QStringLiteral("Второй"));
            // A copy goes in front: the file holds it first.
            options->Clone()->SetUnicodeString(QStringLiteral("marker"), QStringLiteral("Первый"));
        }
        QBuffer buffer;
        QVERIFY(DDValFile::Save(&buffer, QStringLiteral("scene"), tree.get()));
        QByteArray body = buffer.data().mid(DDValFile::HeaderSize);
        if (damage == QLatin1String("value twice")) {
            const QByteArray from("\0c\0u\0s\0t\0o\0m\0e\0q", 16);
            const qsizetype at = body.indexOf(from);
            QVERIFY(at > 0);
            body[at + 15] = 'r';
        }
        bytes = DDValFile::MakeHeader(QStringLiteral("scene"), qint32(body.size()),
                    DDValFile::Checksum(body.constData(), body.size()))
            + body;
    } else {
        // "Instances" becomes "Insta.ces": the furniture's folder is no longer found.
        const QByteArray utf16("\0I\0n\0s\0t\0a\0n\0c\0e\0s", 18);
        qsizetype at = bytes.indexOf(utf16);
        if (at >= 0) {
            at += 11;
        } else {
            at = bytes.indexOf("Instances");
            QVERIFY(at > 0);
            at += 5;
        }
        QCOMPARE(bytes.at(at), 'n');
        bytes[at] = char(bytes.at(at) ^ 0x40);
    }
    const QString path = folder.filePath(QStringLiteral("damaged.tvp"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    // File → Open: the user is told which file and what is wrong with it.
    QString text;
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Ok, &text);
    {
        LogCapture log;
        Key(Qt::Key_O);
        QTRY_COMPARE(m_answers->Answered(), 3);
        QVERIFY(log.Has(logged));
    }
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(QStringLiteral("файл повреждён"))
                 && text.contains(reason),
             qPrintable(text));
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(w.GetProject()->IsUntitled());
    if (damage == QLatin1String("value twice"))
        QCOMPARE(w.GetProject()->Root()->GetUnicodeString(QStringLiteral("customer"), QString()), QStringLiteral("Первый"));
    if (damage == QLatin1String("folder twice")) {
        const ValDir* options = w.GetProject()->Root()->FindDir(QStringLiteral("Options"));
        QCOMPARE(options->GetUnicodeString(QStringLiteral("marker"), QString()), QStringLiteral("Первый"));
        int named = 0;
        for (const ValDir* dir = w.GetProject()->Root()->GetFirstChildDir(); dir; dir = dir->GetNextSiblingDir())
            named += dir->GetName() == QLatin1String("Options");
        QCOMPARE(named, 1);
    }
    // The damaged file is not the one being edited, and the title says so.
    QVERIFY2(w.windowTitle().startsWith(QStringLiteral("damaged (из повреждённого файла) - ")), qPrintable(w.windowTitle()));

    // Save asks for a name; cancelled, the file is as it was.
    m_answers->ThenOn<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    Key(Qt::Key_S);
    QTRY_COMPARE(m_answers->Answered(), 4);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    after.close();

    // Named and confirmed by the user, it is written over, whole and sound.
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Yes);
    Key(Qt::Key_S);
    QTRY_COMPARE(m_answers->Answered(), 6);
    QVERIFY(!w.GetProject()->IsUntitled() && !w.GetProject()->IsModified());
    QVERIFY2(w.windowTitle().startsWith(QStringLiteral("damaged - ")), qPrintable(w.windowTitle()));
    DDValFile::Status status;
    const std::unique_ptr<ValDir> written(ProjectFile::Load(path, &status));
    QVERIFY(written);
    QCOMPARE(int(status.fault), int(DDValFile::Fault::None));
}

void TestProjectWindow::saveFailureSaysWhy_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    // The project was saved to its file before.
    QTest::addColumn<bool>("existed");
    // The message says the old file is kept: only when there is one.
    QTest::addColumn<bool>("kept");
    QTest::newRow("disk full, new file") << QStringLiteral("full") << QStringLiteral("не хватает места") << false << false;
    QTest::newRow("disk full, old file") << QStringLiteral("full again") << QStringLiteral("не хватает места") << true
                                         << true;
    // sysfs takes no new files, whoever asks (the tests run as root, whom permissions do not stop).
    QTest::newRow("no permission") << QStringLiteral("/sys") << QStringLiteral("нет прав на запись") << false << false;
    QTest::newRow("folder removed") << QStringLiteral("removed") << QStringLiteral("не найдена") << true << false;
    QTest::newRow("folder is a file") << QStringLiteral("file") << QStringLiteral("не является папкой") << false
                                      << false;
    QTest::newRow("a file further up") << QStringLiteral("file above") << QStringLiteral("plain не является папкой")
                                       << false << false;
    // The saved file replaced by a folder of its name, then Ctrl+S: no previous file is kept.
    QTest::newRow("folder in place of the file")
        << QStringLiteral("folder") << QStringLiteral("под этим именем уже есть папка; выберите другое имя файла") << true
        << false;
}

void TestProjectWindow::saveFailureSaysWhy()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    QFETCH(bool, existed);
    QFETCH(bool, kept);
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    const QString scratch = m_demo.folder.Path(QStringLiteral("save_") + QString::number(QDateTime::currentMSecsSinceEpoch()));
    QVERIFY(QDir().mkpath(scratch));
    QString target = scratch + QStringLiteral("/проект.tvp");
    int answered = 0;
    if (existed) {
        // A titled project with its file: Save writes without asking for a name.
        AnswerFileDialog(target);
        Key(Qt::Key_S);
        ++answered;
        QTRY_COMPARE(m_answers->Answered(), answered);
        QVERIFY(QFile::exists(target));
        Place(QStringLiteral("Chairs/Chair.module"), Vec3(3.0f, 1.0f, 0.0f), 0.0f);
        if (where == QLatin1String("removed"))
            QVERIFY(QDir(scratch).removeRecursively());
        if (where == QLatin1String("folder"))
            QVERIFY(QFile::remove(target) && QDir().mkdir(target));
    } else if (where == QLatin1String("/sys")) {
        target = QStringLiteral("/sys/проект.tvp");
    } else if (where.startsWith(QLatin1String("file"))) {
        QFile plain(scratch + QStringLiteral("/plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        target = plain.fileName() + (where == QLatin1String("file") ? QString() : QStringLiteral("/папка"))
            + QStringLiteral("/проект.tvp");
    }
    if (!existed) {
        AnswerFileDialog(target);
        ++answered;
    }
    QString text;
    AnswerBox(QMessageBox::Ok, &text);
    ++answered;
    {
        LogCapture log;
        // A file size limit stands for a full disk: writes stop with an error at the limit.
        std::unique_ptr<FileSizeLimit> limit;
        if (where.startsWith(QLatin1String("full")))
            limit = std::make_unique<FileSizeLimit>(2048);
        Key(Qt::Key_S);
        QTRY_COMPARE(m_answers->Answered(), answered);
        QVERIFY(!log.Has(QStringLiteral("Неизвестная ошибка")) && !log.Has(QStringLiteral("Unknown error")));
    }
    QVERIFY2(text.contains(QDir::toNativeSeparators(target)) && text.contains(reason), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("Прежний файл не изменен")), kept);
    QVERIFY(w.GetProject()->IsModified());
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::examplesRefused()
{
    MainWindow& w = *m_demo.window;
    const QString example = m_demo.folder.Path(QLatin1String(DemoProjectFileName));
    AnswerFileDialog(example);
    Key(Qt::Key_O);
    QTRY_COMPARE(m_answers->Answered(), 1);
    QCOMPARE(w.GetProject()->FileName(), example);
    QVERIFY(!w.IsEditable(example));
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    QFile file(example);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    // Save goes to Save As, proposing the own projects folder; a name in the examples is refused
    // and the dialog comes again with the same proposal; Cancel there ends it.
    const QString refused = m_demo.folder.Path(QStringLiteral("Examples/new"));
    QStringList seen;
    QString text, title;
    AnswerFileDialog(refused, &seen);
    AnswerBox(QMessageBox::Ok, &text, &title);
    Answer([&seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        seen << dialog->directory().absolutePath() + QLatin1Char('|') + dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Key(Qt::Key_S);
    QTRY_COMPARE(m_answers->Answered(), 4);
    const QString own = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).absolutePath();
    QCOMPARE(seen, (QStringList { own + QStringLiteral("|Save project as"), own + QStringLiteral("|Save project as") }));
    QCOMPARE(title, QStringLiteral("Information"));
    QCOMPARE(text, QStringLiteral("Нельзя изменять содержимое папки с примерами."));
    QVERIFY(!QFile::exists(refused + QStringLiteral(".tvp")) && !QFile::exists(refused));
    QCOMPARE(w.GetProject()->FileName(), example);
    QVERIFY(w.GetProject()->IsModified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();

    // A changed example is not dropped without a question: Cancel keeps it, No drops it.
    AnswerBox(QMessageBox::Cancel);
    Key(Qt::Key_N);
    QTRY_COMPARE(m_answers->Answered(), 5);
    QCOMPARE(w.GetProject()->FileName(), example);
    QVERIFY(w.GetProject()->IsModified());
    AnswerBox(QMessageBox::No);
    Key(Qt::Key_N);
    QTRY_COMPARE(m_answers->Answered(), 6);
    QCOMPARE(w.GetProject()->FileName(), QStringLiteral("NewProject"));
}

void TestProjectWindow::maybeSaveAnswers()
{
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    QString text, title;
    AnswerBox(QMessageBox::Cancel, &text, &title);
    QVERIFY(w.MaybeSave(true));
    QCOMPARE(title, QStringLiteral("Save file"));
    QCOMPARE(text, QStringLiteral("File NewProject was changed. \nSave changes?"));
    AnswerBox(QMessageBox::Cancel);
    QVERIFY(!w.MaybeSave(false));
    AnswerBox(QMessageBox::No);
    QVERIFY(!w.MaybeSave(true));
    QVERIFY(w.GetProject()->IsModified());
    // Yes, then the save-as dialog cancelled: the caller stops, whichever way it asks.
    for (const bool cancelValue : {true, false}) {
        AnswerBox(QMessageBox::Yes);
        Answer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(w.MaybeSave(cancelValue), cancelValue);
        QVERIFY(w.GetProject()->IsModified());
    }
    // Yes and a name: saved, the caller goes on.
    const QString path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("asked.tvp"));
    QFile::remove(path);
    AnswerBox(QMessageBox::Yes);
    AnswerFileDialog(path);
    QVERIFY(!w.MaybeSave(true));
    QVERIFY(QFile::exists(path) && !w.GetProject()->IsModified());
    QCOMPARE(m_answers->Answered(), 9);
    // Nothing changed: no question.
    QVERIFY(!w.MaybeSave(true));
    QVERIFY(w.MaybeSave(false));
    QCOMPARE(m_answers->Answered(), 9);
}

void TestProjectWindow::closeWithCancelKeepsWindow()
{
    MainWindow& w = *m_demo.window;
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    AnswerBox(QMessageBox::Cancel);
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    AnswerBox(QMessageBox::Yes);
    Answer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QVERIFY(!w.close());
    QVERIFY(w.isVisible() && w.GetProject()->IsModified());
    QCOMPARE(m_answers->Answered(), 3);
    QVERIFY(!w.GetGLView()->IsPaintingSuspended());
}

void TestProjectWindow::sessionEndAnswers_data()
{
    // answer: the save question's button, 0 where the session does not let the program ask.
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("endsSession");
    QTest::addColumn<bool>("copied");
    QTest::newRow("asked, cancelled") << true << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("asked, not saved") << true << int(QMessageBox::No) << true << false;
    QTest::newRow("cannot ask") << false << 0 << true << true;
}

void TestProjectWindow::sessionEndAnswers()
{
    QFETCH(bool, mayAsk);
    QFETCH(int, answer);
    QFETCH(bool, endsSession);
    QFETCH(bool, copied);
    MainWindow& w = *m_demo.window;
    QDir(tvp::recovery::Folder()).removeRecursively();
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    const qsizetype placed = w.GetProject()->Scene().TopLevelInstances().size();
    // Nothing changed: the session is not held, and nothing is asked.
    int interactions = 0;
    const auto session = [&interactions, mayAsk]() {
        ++interactions;
        return mayAsk;
    };
    QVERIFY(w.AnswerSessionEnd(session));
    QCOMPARE(interactions, 0);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    QString title;
    if (answer)
        AnswerBox(QMessageBox::StandardButton(answer), nullptr, &title);
    LogCapture log;
    QCOMPARE(w.AnswerSessionEnd(session), endsSession);
    QCOMPARE(interactions, 1);
    if (answer)
        QCOMPARE(title, QStringLiteral("Save file"));
    // Never saved over anything: the project is still changed.
    QVERIFY(w.GetProject()->IsModified());
    const QList<tvp::recovery::Copy> copies = tvp::recovery::Find();
    QCOMPARE(copies.size(), copied ? 1 : 0);
    // A later request asks again: the session may have gone on after the first (a checkpoint, a
    // logout cancelled). The copy that holds the changes is not written twice; a change since is.
    if (endsSession) {
        if (mayAsk)
            AnswerBox(QMessageBox::No);
        QVERIFY(w.AnswerSessionEnd(session));
        QCOMPARE(interactions, 2);
        QCOMPARE(tvp::recovery::Find().size(), copies.size());
        Place(QStringLiteral("Chairs/Chair.module"), Vec3(2.0f, 1.0f, 0.0f), 0.0f);
        if (mayAsk)
            AnswerBox(QMessageBox::No);
        QVERIFY(w.AnswerSessionEnd(session));
        QCOMPARE(interactions, 3);
    }
    if (copied) {
        // The log says where the changes are.
        QVERIFY2(log.Lines().join(QLatin1Char('\n')).contains(QDir::toNativeSeparators(copies.first().path)),
                 qPrintable(log.Lines().join(QLatin1Char('\n'))));
        // The run ends here: the next start finds the copy as an ended run leaves it, held by none.
        // This run's own hold lets go of nothing then.
        const QString left = QFileInfo(copies.first().path).dir().filePath(QStringLiteral("NewProject-1.tvp"));
        QVERIFY(QFile::rename(copies.first().path, left));
        QVERIFY(QFile::rename(copies.first().path + QStringLiteral(".json"), left + QStringLiteral(".json")));
        // Offered back: restored under the project's name, changed, still needing a name to be saved.
        w.GetProject()->MarkSaved();
        Key(Qt::Key_N);
        QString text;
        AnswerOffer(QStringLiteral("Восстановить"), 0, &text, &title);
        QVERIFY(w.OfferRecoveryCopies());
        QCOMPARE(title, QStringLiteral("Восстановление проекта"));
        QVERIFY(text.contains(QStringLiteral("NewProject")));
        QVERIFY(w.GetProject()->IsModified() && w.GetProject()->IsUntitled());
        QCOMPARE(w.GetProject()->FileName(), QStringLiteral("NewProject"));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("*NewProject")));
        QCOMPARE(w.GetProject()->Scene().TopLevelInstances().size(), placed + 2);
    }
    w.GetProject()->MarkSaved();
    QDir(tvp::recovery::Folder()).removeRecursively();
}

QString TestProjectWindow::LeaveCopy()
{
    MainWindow& w = *m_demo.window;
    const Project& project = *w.GetProject();
    w.FillProjectTree();
    const tvp::recovery::Note note {project.FileName(), project.IsUntitled(), project.IsFromDamagedFile(),
                                    project.FileSeen()};
    // Let go as the run ends.
    tvp::recovery::Hold hold;
    QString reason;
    if (!tvp::recovery::Write(project.Root(), note, &hold, &reason)) {
        qWarning("the copy is not written: %s", qPrintable(reason));
        return QString();
    }
    return hold.path;
}

void TestProjectWindow::AnswerButton(const QString& button, QString* text, QString* title)
{
    m_answers->ThenOn<QMessageBox>([button, text, title](QMessageBox* box) {
        if (text)
            *text = box->text();
        if (title)
            *title = box->windowTitle();
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* each : box->buttons())
            if (each->text().remove(QLatin1Char('&')) == button)
                chosen = each;
        QVERIFY(chosen);
        chosen->setFocus();
        QTest::keyClick(chosen, Qt::Key_Space);
    });
}

void TestProjectWindow::AnswerOffer(const QString& button, int row, QString* text, QString* title)
{
    m_answers->ThenOn<RecoveryOfferDialog>([button, row, text, title](RecoveryOfferDialog* dialog) {
        QTreeWidget* list = dialog->List();
        QVERIFY(row < list->topLevelItemCount());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(row)).center());
        QCOMPARE(dialog->Selected(), row);
        if (text) {
            QStringList rows;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int column = 0; column < list->columnCount(); ++column)
                    cells << list->topLevelItem(i)->text(column);
                rows << cells.join(QLatin1Char('|'));
            }
            *text = rows.join(QLatin1Char('\n')) + QLatin1Char('\n')
                    + dialog->findChild<QLabel*>(QStringLiteral("recoveryCopyText"))->text().remove(QChar(0x200B));
        }
        if (title)
            *title = dialog->windowTitle();
        QPushButton* chosen = nullptr;
        for (QPushButton* each : dialog->findChildren<QPushButton*>())
            if (each->text().remove(QLatin1Char('&')) == button)
                chosen = each;
        QVERIFY(chosen);
        QTest::mouseClick(chosen, Qt::LeftButton);
    });
}

void TestProjectWindow::restoreOffers_data()
{
    // What became of the project and its copy after the run that left it ended.
    QTest::addColumn<QString>("since");
    // Offered at the next start, and what the offer says and must not say.
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("saysNot");
    // What the real Save of the restored project does: writes at once ("write"), asks for a name
    // ("name"), or asks before it writes over the file ("replace").
    QTest::addColumn<QString>("save");
    const QString same = QStringLiteral("файл проекта останется прежним, пока вы не сохраните проект");
    QTest::newRow("nothing since") << QStringLiteral("nothing") << true << same << QStringLiteral("изменён")
                                   << QStringLiteral("write");
    QTest::newRow("never saved") << QStringLiteral("never saved") << true
                                 << QStringLiteral("Проект ещё не был сохранён в файл") << QStringLiteral("останется")
                                 << QStringLiteral("name");
    QTest::newRow("a damaged copy") << QStringLiteral("damaged copy") << true << same << QString()
                                    << QStringLiteral("name");
    QTest::newRow("the file saved by another run") << QStringLiteral("file changed") << true
                                                   << QStringLiteral("в копии этих изменений нет") << same
                                                   << QStringLiteral("replace");
    QTest::newRow("the file removed") << QStringLiteral("file removed") << true
                                      << QStringLiteral("Файла проекта больше нет") << same
                                      << QStringLiteral("write");
    QTest::newRow("the project open in another program")
        << QStringLiteral("open elsewhere") << true
        << QStringLiteral("Этот проект сейчас открыт в другой запущенной программе") << QString()
        << QStringLiteral("write");
    QTest::newRow("the copy held by another program") << QStringLiteral("copy held") << false << QString()
                                                       << QString() << QString();
    QTest::newRow("an earlier run's copy under the same name")
        << QStringLiteral("name taken") << true << same << QString() << QStringLiteral("write");
}

void TestProjectWindow::restoreOffers()
{
    QFETCH(QString, since);
    QFETCH(bool, offered);
    QFETCH(QString, says);
    QFETCH(QString, saysNot);
    QFETCH(QString, save);
    MainWindow& w = *m_demo.window;
    // The copy an earlier case restored is let go as at the end of its run: the user chose not
    // to save.
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    AnswerBox(QMessageBox::No);
    QVERIFY(w.AnswerSessionEnd([]() { return true; }));
    QDir(tvp::recovery::Folder()).removeRecursively();
    const auto cleanup = qScopeGuard([&w]() { w.GetProject()->MarkSaved(); });
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    const QString path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("восстановить.tvp"));
    QFile::remove(path);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    if (since != QLatin1String("never saved")) {
        AnswerFileDialog(path);
        Key(Qt::Key_S);
        QTRY_COMPARE(m_answers->Answered(), 2);
        QVERIFY(QFile::exists(path) && !w.GetProject()->IsModified());
    }
    // The change the run was ended with.
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(2.0f, 1.0f, 0.0f), 0.0f);
    const qsizetype inCopy = w.GetProject()->Scene().TopLevelInstances().size();
    // An earlier run with this process's number left its copy: never written over.
    QString earlier;
    QByteArray earlierBytes;
    if (since == QLatin1String("name taken")) {
        earlier = LeaveCopy();
        QVERIFY(!earlier.isEmpty());
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        earlierBytes = file.readAll();
        // Offered first.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    const QString copy = LeaveCopy();
    QVERIFY(!copy.isEmpty());
    QVERIFY2(QFileInfo(copy).fileName().contains(QString::number(QCoreApplication::applicationPid())), qPrintable(copy));
    const std::unique_ptr<ValDir> copyRoot(ProjectFile::Load(copy));
    QVERIFY(copyRoot);
    const int inCopyFile = copyRoot->FindDir(QStringLiteral("Instances"))->GetChildCount();
    if (!earlier.isEmpty()) {
        QVERIFY(copy != earlier);
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlierBytes);
    }

    // What happened until the next start.
    if (since == QLatin1String("damaged copy")) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[28] = char(bytes.at(28) ^ 0x01);
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
    } else if (since == QLatin1String("file changed")) {
        // Another run opened the file, took the furniture away and saved it.
        const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
        QVERIFY(root);
        root->FindDir(QStringLiteral("Instances"))->Clear();
        QVERIFY(ProjectFile::Save(path, root.get()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    } else if (since == QLatin1String("file removed")) {
        QVERIFY(QFile::remove(path));
    }
    QByteArray fileBefore;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        fileBefore = file.readAll();

    // The next start, with another program running beside it.
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    tvp::recovery::Hold otherHold;
    std::unique_ptr<tvp::recovery::FileLock> otherMark;
    if (since == QLatin1String("copy held"))
        QVERIFY(tvp::recovery::Take(copy, &otherHold) && otherHold.lock);
    if (since == QLatin1String("open elsewhere"))
        QVERIFY(otherMark = tvp::recovery::MarkOpen(path));
    QString text;
    QString title;
    // One list: the earlier run's copy, newer, comes first.
    if (offered)
        AnswerOffer(QStringLiteral("Восстановить"), since == QLatin1String("name taken") ? 1 : 0, &text, &title);
    if (since == QLatin1String("damaged copy"))
        AnswerBox(QMessageBox::Ok);
    {
        LogCapture log;
        QCOMPARE(w.OfferRecoveryCopies(), offered);
        if (!offered) {
            QVERIFY(log.Has(QStringLiteral("её держит другая запущенная программа")));
            // Nothing opened, nothing written: the other program's copy is as it was.
            QVERIFY(QFile::exists(copy) && w.GetProject()->Scene().TopLevelInstances().size() < inCopy);
            return;
        }
    }
    QCOMPARE(title, QStringLiteral("Восстановление проекта"));
    QVERIFY2(text.contains(says) && (saysNot.isEmpty() || !text.contains(saysNot)), qPrintable(text));
    // What tells apart copies made at once.
    QVERIFY2(text.contains(QStringLiteral("Предметов мебели в копии: %1.").arg(inCopyFile)), qPrintable(text));
    // One list of every copy: four cells a row.
    QCOMPARE(text.count(QLatin1Char('|')), since == QLatin1String("name taken") ? 6 : 3);
    // The earlier run's copy is kept for a later start, held by none.
    if (!earlier.isEmpty()) {
        tvp::recovery::Hold other;
        QVERIFY(QFile::exists(earlier) && tvp::recovery::Take(earlier, &other));
    }
    // To the second: two copies of one project made in the same minute differ.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"))), qPrintable(text));
    QCOMPARE(w.GetProject()->Scene().TopLevelInstances().size(), inCopy);
    QVERIFY(w.GetProject()->IsModified());
    QCOMPARE(w.GetProject()->FileName(), since == QLatin1String("never saved") ? QStringLiteral("NewProject") : path);
    if (since == QLatin1String("damaged copy"))
        QVERIFY2(w.windowTitle().contains(QStringLiteral("(из повреждённого файла)")), qPrintable(w.windowTitle()));
    // The copy is this run's now: no other running program offers it.
    {
        tvp::recovery::Hold another;
        QVERIFY(!tvp::recovery::Take(copy, &another));
    }

    // The real Save.
    const auto fileNow = [&path]() {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto instancesInFile = [&path]() {
        const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
        return root ? root->FindDir(QStringLiteral("Instances"))->GetChildCount() : -1;
    };
    int answered = m_answers->Answered();
    if (save == QLatin1String("name")) {
        QStringList seen;
        m_answers->ThenOn<QFileDialog>([&seen](QFileDialog* dialog) {
            seen << dialog->windowTitle();
            dialog->reject();
        });
        QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
        QTRY_COMPARE(m_answers->Answered(), answered + 1);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(fileNow(), fileBefore);
        QVERIFY(w.GetProject()->IsModified());
        return;
    }
    if (save == QLatin1String("replace")) {
        // Asked, and cancelled: the other run's work stays.
        QString question;
        AnswerBox(QMessageBox::Cancel, &question);
        QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
        QTRY_COMPARE(m_answers->Answered(), answered + 1);
        QVERIFY2(question.contains(QDir::toNativeSeparators(path))
                     && question.contains(QStringLiteral("В восстановленном проекте этих изменений нет")),
                 qPrintable(question));
        QCOMPARE(fileNow(), fileBefore);
        QCOMPARE(instancesInFile(), 0);
        QVERIFY(w.GetProject()->IsModified());
        // Chosen to replace it.
        AnswerButton(QStringLiteral("Заменить файл"));
        answered += 2;
    }
    QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
    QTRY_COMPARE(m_answers->Answered(), answered);
    QTRY_VERIFY(!w.GetProject()->IsModified());
    QCOMPARE(instancesInFile(), inCopyFile);
    // Saved once, it is the file's project: the next Save asks nothing.
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(3.0f, 1.0f, 0.0f), 0.0f);
    QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
    QTRY_VERIFY(!w.GetProject()->IsModified());
    QCOMPARE(m_answers->Answered(), answered);
    QCOMPARE(instancesInFile(), inCopyFile + 1);
}

void TestProjectWindow::fileSavedByAnotherProgram_data()
{
    // The command by which the user writes the project after another program saved its file:
    // Файл → Сохранить, Файл → Сохранить как… onto the same file, or closing the window with «Да».
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << QStringLiteral("save");
    QTest::newRow("save as") << QStringLiteral("save as");
    QTest::newRow("close") << QStringLiteral("close");
    // Another file named: nothing to ask, and the notice, which names the file left, goes.
    QTest::newRow("save as another file") << QStringLiteral("save as another file");
}

void TestProjectWindow::fileSavedByAnotherProgram()
{
    QFETCH(QString, command);
    MainWindow& w = *m_demo.window;
    const auto cleanup = qScopeGuard([&w]() { w.GetProject()->MarkSaved(); });
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    const QString path = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("оба.tvp"));
    QFile::remove(path);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    AnswerFileDialog(path);
    Key(Qt::Key_S);
    QTRY_COMPARE(m_answers->Answered(), 1);
    QVERIFY(!w.GetProject()->IsModified());
    const auto placedInFile = [&path]() {
        const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
        return root ? root->FindDir(QStringLiteral("Instances"))->GetChildCount() : -1;
    };
    const int savedFirst = placedInFile();

    // Another program opens the same file, takes the furniture away and saves it; this one goes
    // on with its own change.
    Project other(QStringLiteral("other"));
    QVERIFY(other.Load(path));
    // Another program's write, made past the project.
    std::unique_ptr<ValDir> written(other.Root()->Clone());
    written->FindDir(QStringLiteral("Instances"))->Clear();
    QVERIFY(ProjectFile::Save(path, written.get()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite)
            && file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    const QByteArray theirs = [&path]() {
        QFile saved(path);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }();
    // Told where the user looks.
    QTRY_VERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("изменён другой программой")),
                 qPrintable(w.statusBar()->currentMessage()));
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(2.0f, 1.0f, 0.0f), 0.0f);
    const auto notice = [&w]() { return w.statusBar()->currentMessage().contains(QStringLiteral("изменён другой программой")); };
    if (command == QLatin1String("save as another file")) {
        const QString another = QDir(m_demo.folder.Path(QStringLiteral("Мои проекты"))).filePath(QStringLiteral("другой.tvp"));
        QFile::remove(another);
        const int answered = m_answers->Answered();
        AnswerFileDialog(another);
        QVERIFY(fixture::ChooseFromMenu(w, "saveAsAction"));
        QTRY_COMPARE(m_answers->Answered(), answered + 1);
        QTRY_VERIFY(!w.GetProject()->IsModified());
        QCOMPARE(w.GetProject()->FileName(), another);
        QVERIFY2(!notice(), qPrintable(w.statusBar()->currentMessage()));
        return;
    }

    // The command asks first, with the box a restored project gets; «Отмена» keeps their work.
    // What comes before the question: the name chosen again, or «Да» to the close's question.
    const int before = command == QLatin1String("save") ? 0 : command == QLatin1String("save as") ? 2 : 1;
    const auto prepare = [&]() {
        if (command == QLatin1String("save as")) {
            AnswerFileDialog(path);
            // The dialog's own question: a file of that name is there.
            AnswerBox(QMessageBox::Yes);
        } else if (command == QLatin1String("close"))
            AnswerBox(QMessageBox::Yes);
    };
    const auto run = [&]() {
        if (command == QLatin1String("save"))
            QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
        else if (command == QLatin1String("save as"))
            QVERIFY(fixture::ChooseFromMenu(w, "saveAsAction"));
        else
            QVERIFY(!w.close());
    };
    int answered = m_answers->Answered();
    QString question;
    QStringList buttons;
    prepare();
    m_answers->ThenOn<QMessageBox>([&question, &buttons](QMessageBox* box) {
        question = box->text();
        for (QAbstractButton* button : box->buttons())
            if (box->standardButton(button) == QMessageBox::NoButton)
                buttons << button->text().remove(QLatin1Char('&'));
        QVERIFY(box->button(QMessageBox::Cancel));
        box->button(QMessageBox::Cancel)->click();
    });
    run();
    QTRY_COMPARE(m_answers->Answered(), answered + before + 1);
    QVERIFY2(question.contains(QStringLiteral("уже после того, как эта программа открыла или сохранила его"))
                 && question.contains(QDir::toNativeSeparators(path)),
             qPrintable(question));
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("Заменить файл"), QStringLiteral("Сохранить как...")}));
    QVERIFY(w.isVisible() && w.GetProject()->IsModified());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), theirs);
    saved.close();
    if (command == QLatin1String("close"))
        return;

    // «Заменить файл»: this one's work is written, and the next Save asks nothing.
    answered = m_answers->Answered();
    prepare();
    AnswerButton(QStringLiteral("Заменить файл"));
    run();
    QTRY_COMPARE(m_answers->Answered(), answered + before + 1);
    QTRY_VERIFY(!w.GetProject()->IsModified());
    QCOMPARE(placedInFile(), savedFirst + 1);
    // Written over, the file is this program's again: the notice goes.
    QVERIFY2(!notice(), qPrintable(w.statusBar()->currentMessage()));
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(3.0f, 1.0f, 0.0f), 0.0f);
    answered = m_answers->Answered();
    QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
    QTRY_VERIFY(!w.GetProject()->IsModified());
    QCOMPARE(m_answers->Answered(), answered);
}

void TestProjectWindow::unwrittenCopyToldAtNextStart_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file in its place") << QStringLiteral("file") << QStringLiteral("не создаётся");
    // sysfs takes no new files, whoever asks (the tests run as root, whom permissions do not stop).
    QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("нет прав на запись");
}

void TestProjectWindow::unwrittenCopyToldAtNextStart()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    MainWindow& w = *m_demo.window;
    const QString recovery = tvp::recovery::Folder();
    QDir(recovery).removeRecursively();
    QFile::remove(recovery);
    const auto cleanup = qScopeGuard([&w, recovery]() {
        w.GetProject()->MarkSaved();
        QFile::remove(recovery);
        QDir(recovery).removeRecursively();
    });
    QVERIFY(QDir().mkpath(QFileInfo(recovery).absolutePath()));
    if (folder == QLatin1String("file")) {
        QFile file(recovery);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QFile::link(QStringLiteral("/sys/kernel"), recovery));
    }
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    {
        LogCapture log;
        QVERIFY(w.AnswerSessionEnd([]() { return false; }));
        QVERIFY(log.Has(QStringLiteral("Изменения проекта NewProject потеряны")));
    }
    QVERIFY(tvp::recovery::Find().isEmpty());
    QFile::remove(recovery);

    // The next start tells it once, with the cause and the folder.
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    QString text;
    QString title;
    AnswerBox(QMessageBox::Ok, &text, &title);
    QVERIFY(!w.OfferRecoveryCopies());
    QCOMPARE(m_answers->Answered(), 1);
    QCOMPARE(title, QStringLiteral("Восстановление проекта"));
    QVERIFY2(text.contains(QStringLiteral("изменения проекта NewProject не были сохранены")) && text.contains(reason)
                 && text.contains(QStringLiteral("Эти изменения потеряны"))
                 && text.contains(QDir::toNativeSeparators(recovery)),
             qPrintable(text));
    QVERIFY(!w.OfferRecoveryCopies());
    QCOMPARE(m_answers->Answered(), 1);
}

void TestProjectWindow::removeAllCopiesAsks()
{
    // A copy of a project whose name is a million letters long: the title at restore and the offer
    // show it cut; «Удалить все копии» asks first, and Нет keeps every copy.
    MainWindow& w = *m_demo.window;
    QDir(tvp::recovery::Folder()).removeRecursively();
    const auto cleanup = qScopeGuard([&w]() {
        w.GetProject()->MarkSaved();
        QDir(tvp::recovery::Folder()).removeRecursively();
    });
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    const QString longName = QStringLiteral("/tmp/") + QString(1000000, QLatin1Char('w')) + QStringLiteral(".tvp");
    w.GetProject()->SetFileName(longName);
    QVERIFY2(w.windowTitle().size() < 300, qPrintable(QString::number(w.windowTitle().size())));
    QVERIFY(!LeaveCopy().isEmpty());
    QVERIFY(!LeaveCopy().isEmpty());
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    QString question;
    AnswerOffer(QStringLiteral("Удалить все копии"), 0);
    AnswerBox(QMessageBox::No, &question);
    AnswerOffer(QStringLiteral("Восстановить"), 0);
    QVERIFY(w.OfferRecoveryCopies());
    QVERIFY2(question.contains(QStringLiteral("(2)")), qPrintable(question));
    QCOMPARE(w.GetProject()->FileName(), longName);
    QVERIFY2(w.windowTitle().size() < 300, qPrintable(QString::number(w.windowTitle().size())));
    // The other copy is offered again at the next start; Да removes it.
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    AnswerOffer(QStringLiteral("Удалить все копии"), 0);
    AnswerBox(QMessageBox::Yes);
    QVERIFY(!w.OfferRecoveryCopies());
    QVERIFY(tvp::recovery::Find().isEmpty());
}

void TestProjectWindow::missingModulesKept()
{
    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    // The example project after a catalogue update that dropped the wardrobe and renamed the
    // chair.
    const QString wardrobe = QStringLiteral("Cabinets/Wardrobe 2019.module");
    const QString chair = QStringLiteral("Chairs/Стул старый.module");
    int all = 0;
    int chairs = 0;
    const QString path = WriteChangedDemo(QStringLiteral("после обновления.tvp"),
        [&](ValDir* entry, const QString& module) {
            ++all;
            if (module == QLatin1String("Cabinets/Wardrobe.module"))
                entry->SetUnicodeString(QStringLiteral("module"), wardrobe);
            else if (module == QLatin1String("Chairs/Chair.module") && chairs++ < 2)
                entry->SetUnicodeString(QStringLiteral("module"), chair);
        });
    QVERIFY(!path.isEmpty());
    const QDir projects(m_demo.folder.Path(QStringLiteral("Мои проекты")));
    const QStringList missing { wardrobe, chair };
    const QMap<QString, QByteArray> kept = EntriesNaming(path, missing);
    QCOMPARE(kept.size(), 3);

    // Opening says which modules are missing and that they stay in the file; nothing is changed.
    QString text;
    QString title;
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Ok, &text, &title);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 2);
    QCOMPARE(title, QStringLiteral("Открытие файла"));
    QVERIFY2(text.contains(wardrobe + QStringLiteral(" — 1 шт.")), qPrintable(text));
    QVERIFY2(text.contains(chair + QStringLiteral(" — 2 шт.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("не показана, но она сохранена в файле проекта")), qPrintable(text));
    QCOMPARE(PersistentCount(m_demo.Scene()), all - 3);
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(!w.GetProject()->IsModified() && !w.GetProject()->IsUntitled());
    QVERIFY(!w.windowTitle().startsWith(QLatin1Char('*')));

    // Ctrl+S writes them back as they were, after other furniture was deleted and brought back.
    ModuleInstance* table = nullptr;
    for (ModuleInstance* instance : m_demo.Scene().TopLevelInstances()) {
        if (instance->m_pModule->GetPath() == QLatin1String("Tables/Dining/Table.module"))
            table = instance;
    }
    QVERIFY(table);
    auto* deleting = new Undo::DeleteTopLevelInstance(QStringLiteral("Удаление модуля"), table);
    delete table;
    Undo::Push(deleting);
    Key(Qt::Key_S);
    QCOMPARE(EntriesNaming(path, missing), kept);
    Key(Qt::Key_Z);
    QCOMPARE(PersistentCount(m_demo.Scene()), all - 3);
    Key(Qt::Key_S);
    QCOMPARE(m_answers->Answered(), 2);
    QCOMPARE(EntriesNaming(path, missing), kept);
    const std::unique_ptr<ValDir> saved(ProjectFile::Load(path));
    QCOMPARE(saved->FindDir(QStringLiteral("Instances"))->GetChildCount(), all);

    // Save As too.
    const QString other = projects.filePath(QStringLiteral("копия.tvp"));
    QFile::remove(other);
    AnswerFileDialog(other);
    fixture::ActionOf(w, "saveAsAction")->trigger();
    QCOMPARE(m_answers->Answered(), 3);
    QCOMPARE(w.GetProject()->FileName(), other);
    QCOMPARE(EntriesNaming(other, missing), kept);

    // A new project keeps nothing of them and says nothing.
    Key(Qt::Key_N);
    QCOMPARE(m_answers->Answered(), 3);
    QCOMPARE(m_demo.Scene().KeptEntries().Count(), 0);
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    const QString fresh = projects.filePath(QStringLiteral("новый.tvp"));
    QFile::remove(fresh);
    AnswerFileDialog(fresh);
    Key(Qt::Key_S);
    QCOMPARE(m_answers->Answered(), 4);
    const std::unique_ptr<ValDir> written(ProjectFile::Load(fresh));
    QVERIFY(written);
    QCOMPARE(written->FindDir(QStringLiteral("Instances"))->GetChildCount(), 1);
}

void TestProjectWindow::missingElementsKept()
{
    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    // The example project after a catalogue update that dropped the floor lamp, the wardrobe's
    // left door (a slot) and the front of the wardrobe's drawer (a slot of a slot).
    const QString wardrobe = QStringLiteral("Cabinets/Wardrobe.module");
    const QString lamp = QStringLiteral("Decor/Торшер 2019.module");
    int changed = 0;
    const QString path = WriteChangedDemo(QStringLiteral("без двери.tvp"), [&](ValDir* entry, const QString& module) {
        if (module == QLatin1String("Decor/FloorLamp.module")) {
            entry->SetUnicodeString(QStringLiteral("module"), lamp);
            ++changed;
        } else if (module == wardrobe) {
            ValDir* config = entry->FindDir(QStringLiteral("Config"));
            config->FindDir(QStringLiteral("Slots"))->SetUnicodeString(QStringLiteral("door_left"), QStringLiteral("DoorGone"));
            ValDir* drawer = config->FindDir(QStringLiteral("Children"))->FindDir(QStringLiteral("drawer"));
            drawer->FindDir(QStringLiteral("Slots"))->SetUnicodeString(QStringLiteral("front"), QStringLiteral("FrontGone"));
            ++changed;
        }
    });
    QVERIFY(!path.isEmpty());
    QCOMPARE(changed, 2);
    const QDir projects(m_demo.folder.Path(QStringLiteral("Мои проекты")));
    const QStringList entries { wardrobe, lamp };
    const QMap<QString, QByteArray> kept = EntriesNaming(path, entries);
    QCOMPARE(kept.size(), 2);

    // Opening names all three, at every depth.
    QString text;
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Ok, &text);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 2);
    for (const QString& row : { lamp + QStringLiteral(" — 1 шт."),
                                QStringLiteral("DoorGone (слот door_left модуля Cabinets/Wardrobe.module) — 1 шт."),
                                QStringLiteral("FrontGone (слот front модуля Elements/Drawers/Drawer.module) — 1 шт.") })
        QVERIFY2(text.contains(row), qPrintable(text));
    QVERIFY(!w.GetProject()->IsModified());

    // Changed and saved with Ctrl+S, then with Save As: the wardrobe's entry and the lamp's come
    // back byte for byte.
    Place(QStringLiteral("Chairs/Chair.module"), Vec3(1.0f, 1.0f, 0.0f), 0.0f);
    Key(Qt::Key_S);
    QVERIFY(!w.GetProject()->IsModified());
    QCOMPARE(EntriesNaming(path, entries), kept);
    const QString other = projects.filePath(QStringLiteral("без двери, копия.tvp"));
    QFile::remove(other);
    AnswerFileDialog(other);
    fixture::ActionOf(w, "saveAsAction")->trigger();
    QCOMPARE(m_answers->Answered(), 3);
    QCOMPARE(EntriesNaming(other, entries), kept);
}

namespace {

// Every folder of the tree by its path, in the order its parent lists it, parents first.
QStringList FolderOrder(const ValDir* dir, const QString& path = QString())
{
    QStringList order;
    for (const ValDir* child = dir ? dir->GetFirstChildDir() : nullptr; child; child = child->GetNextSiblingDir()) {
        const QString childPath = path + QLatin1Char('/') + child->GetName();
        order << childPath << FolderOrder(child, childPath);
    }
    return order;
}

// The element folders of every configuration under dir, at any depth, turned round, so that the
// order the program writes by itself does not stand: false when no configuration has two.
bool TurnElementFolders(ValDir* dir)
{
    bool turned = false;
    for (ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        turned = TurnElementFolders(child) || turned;
    if (dir->GetName() != QLatin1String("Children") || dir->GetChildCount() < 2)
        return turned;
    QList<ValDir*> folders;
    for (ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        folders << child;
    // Each copy goes in front: copied first to last, they stand in the reverse order.
    for (const ValDir* folder : std::as_const(folders))
        KeptProjectEntries::Copy(*folder, dir);
    qDeleteAll(folders);
    return true;
}

} // namespace

void TestProjectWindow::saveKeepsChildOrder()
{
    // A project whose placed modules list their elements otherwise than the program writes them
    // (another program's, an older one's): saved unchanged, every folder of the trees the scene
    // writes anew (the furniture, the room, the view) keeps its place.
    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    bool turned = false;
    const QString path = WriteChangedDemoTree(QStringLiteral("порядок.tvp"),
        [&turned](ValDir& root) { turned = TurnElementFolders(root.FindDir(QStringLiteral("Instances"))); });
    QVERIFY(!path.isEmpty() && turned);
    const auto sceneOrder = [&path]() {
        const std::unique_ptr<ValDir> root(ProjectFile::Load(path));
        QStringList order;
        for (const QString& folder : { QStringLiteral("Instances"), QStringLiteral("Room"), QStringLiteral("View") })
            order << folder << FolderOrder(root ? root->FindDir(folder) : nullptr, folder);
        return order;
    };
    const QStringList expected = sceneOrder();

    AnswerFileDialog(path);
    Key(Qt::Key_O);
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(!w.GetProject()->IsModified());
    QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
    QVERIFY(!w.GetProject()->IsModified());
    QCOMPARE(sceneOrder(), expected);

    // A configuration step undone and redone takes the configuration from the step's copies:
    // they keep the order too. (A step changes something: one that changes nothing is none.)
    const QList<ModuleInstance*> placed = w.GetProject()->Scene().TopLevelInstances();
    for (ModuleInstance* instance : placed)
        QVERIFY(Undo::ChangeConfig::Record(
            QStringLiteral("step"), instance, [instance]() { instance->m_posId = 1 - instance->m_posId; }));
    for (int round = 0; round < 2; ++round) {
        for (qsizetype step = 0; step < placed.size(); ++step)
            m_demo.Undo().undo();
        for (qsizetype step = 0; step < placed.size(); ++step)
            m_demo.Undo().redo();
    }
    QVERIFY(w.GetProject()->IsModified());
    QVERIFY(fixture::ChooseFromMenu(w, "saveAction"));
    QCOMPARE(sceneOrder(), expected);
    w.GetProject()->MarkSaved();
}

void TestProjectWindow::keptThroughFileSave_data()
{
    // The example project after a catalogue update: the entries at these places of "Instances"
    // name modules that are gone, and so do the elements in these slots ("module|slot"), and the
    // room's lamp; the rows the opening message names for them.
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("roomLamp");
    QTest::addColumn<QStringList>("rows");

    const QString lamp = QStringLiteral("Service/Lamps/Люстра 2019.module");
    const QString lampRow = lamp + QStringLiteral(" (люстра комнаты) — 1 шт.");
    const QString door = QStringLiteral("Cabinets/Wardrobe.module|door_left");
    const QString doorRow = QStringLiteral("DoorGone (слот door_left модуля Cabinets/Wardrobe.module) — 1 шт.");
    const QString bulb = QStringLiteral("Decor/FloorLamp.module|bulb");
    const QString bulbRow = QStringLiteral("BulbGone (слот bulb модуля Decor/FloorLamp.module) — 1 шт.");
    const QString light = QStringLiteral("Shelving/WallCabinet.module|light");
    const QString lightRow = QStringLiteral("SpotLightGone (слот light модуля Shelving/WallCabinet.module) — 1 шт.");
    auto entryRow = [](int i) { return QStringLiteral("Снятые/%1.module — 1 шт.").arg(i); };

    QTest::newRow("the room's lamp") << QList<int>() << QStringList() << lamp << QStringList { lampRow };
    // The file holds the floor lamp first, four chairs, the table, the wall cabinet, the
    // bookcase, and the wardrobe last.
    QTest::newRow("first entry") << QList<int> { 0 } << QStringList() << QString() << QStringList { entryRow(0) };
    QTest::newRow("third entry") << QList<int> { 2 } << QStringList() << QString() << QStringList { entryRow(2) };
    QTest::newRow("last entry") << QList<int> { 8 } << QStringList() << QString() << QStringList { entryRow(8) };
    QTest::newRow("nested: the wardrobe's door") << QList<int>() << QStringList { door } << QString()
                                                 << QStringList { doorRow };
    QTest::newRow("the floor lamp's bulb") << QList<int>() << QStringList { bulb } << QString()
                                           << QStringList { bulbRow };
    QTest::newRow("the wall cabinet's light") << QList<int>() << QStringList { light } << QString()
                                              << QStringList { lightRow };
    QTest::newRow("all at once") << QList<int> { 2, 7 } << QStringList { door, bulb, light } << lamp
                                 << QStringList { lampRow, entryRow(2), entryRow(7), doorRow, bulbRow, lightRow };
}

void TestProjectWindow::keptThroughFileSave()
{
    QFETCH(QList<int>, entries);
    QFETCH(QStringList, elements);
    QFETCH(QString, roomLamp);
    QFETCH(QStringList, rows);

    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    const QString path = WriteChangedDemoTree(QStringLiteral("после обновления каталога.tvp"), [&](ValDir& root) {
        int index = 0;
        for (ValDir* entry = root.FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry;
             entry = entry->GetNextSiblingDir(), ++index) {
            if (entries.contains(index))
                entry->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Снятые/%1.module").arg(index));
            const QString module = entry->GetUnicodeString(QStringLiteral("module"), QString());
            for (const QString& element : elements) {
                if (!element.startsWith(module + QLatin1Char('|')))
                    continue;
                const QString slot = element.section(QLatin1Char('|'), 1);
                ValDir* slotValues = entry->FindDir(QStringLiteral("Config"))->FindDir(QStringLiteral("Slots"));
                slotValues->SetUnicodeString(slot, slotValues->GetUnicodeString(slot, QString()) + QStringLiteral("Gone"));
            }
        }
        if (!roomLamp.isEmpty())
            root.FindDir(QStringLiteral("Room"))->SetUnicodeString(QStringLiteral("lampModuleName"), roomLamp);
    });
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Dated back before it is opened, to see Save write it: a file changed after the opening
    // would be asked about.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();

    // Opening names everything the catalogue lacks; nothing counts as changed.
    QString text;
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Ok, &text);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 2);
    QVERIFY2(text.contains(QStringLiteral("Эта мебель не показана, но она сохранена в файле проекта")), qPrintable(text));
    for (const QString& row : std::as_const(rows))
        QVERIFY2(text.contains(QLatin1Char('\n') + row + QLatin1Char('\n')), qPrintable(text));
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(!w.GetProject()->IsModified());
    // No lamp of the catalogue hangs in the place of the project's own.
    const std::shared_ptr<DefaultRoom> room = w.GetGLView()->GetRoom();
    QCOMPARE(room->GetKeptLampModule(), roomLamp);
    QCOMPARE(room->GetLamp() == nullptr, !roomLamp.isEmpty());

    // File → Save writes the file back byte for byte.
    QVERIFY(fixture::ChooseFromMenu(*m_demo.window, "saveAction"));
    QVERIFY(QFileInfo(path).lastModified() > old.addDays(1));
    QCOMPARE(m_answers->Answered(), 2);
    QVERIFY(!w.GetProject()->IsModified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    file.close();
    // The furniture and the room as the file held them, byte for byte.
    for (const QString& folder : { QStringLiteral("Instances"), QStringLiteral("Room") }) {
        QVERIFY(!FolderBytes(before, folder).isEmpty());
        QVERIFY2(FolderBytes(after, folder) == FolderBytes(before, folder), qPrintable(folder));
    }
}

void TestProjectWindow::damagedValuesToldAtOpen_data()
{
    // The example project with these values of the file replaced ("folder/key" of "View" and
    // "Room", "transform" of the first entry of "Instances", "module" of the second); the lines
    // the one box after File → Open must hold.
    QTest::addColumn<QStringList>("damages");
    QTest::addColumn<QStringList>("told");

    const QString camera = QStringLiteral("Положение камеры в файле повреждено");
    // The file holds the floor lamp first, a chair second.
    const QString origin
        = QStringLiteral("поставлена без поворота в начало координат:\n\nDecor/FloorLamp.module — 1 шт.");
    const QString room = QStringLiteral("Размеры комнаты в файле повреждены; комната показана размером 6 × %1 × %2 м.")
                             .arg(tvp::NumberToShownText(3.5), tvp::NumberToShownText(2.8));
    const QString missing = QStringLiteral("Chairs/Стул снятый.module — 1 шт.");
    QTest::newRow("view target NaN") << QStringList { "View/m_targetLoc NaN" } << QStringList { camera };
    QTest::newRow("view target 3.4e38") << QStringList { "View/m_targetLoc 3.4e38" } << QStringList { camera };
    QTest::newRow("view distance infinite") << QStringList { "View/m_eyeDist inf" } << QStringList { camera };
    QTest::newRow("view distance 0") << QStringList { "View/m_eyeDist 0" } << QStringList { camera };
    QTest::newRow("view distance 1e-45") << QStringList { "View/m_eyeDist 1e-45" } << QStringList { camera };
    QTest::newRow("view distance 1e-10") << QStringList { "View/m_eyeDist 1e-10" } << QStringList { camera };
    QTest::newRow("view distance as text") << QStringList { "View/m_eyeDist text" } << QStringList { camera };
    QTest::newRow("view pitch infinite") << QStringList { "View/m_pitchAngle inf" } << QStringList { camera };
    QTest::newRow("view of the wrong size") << QStringList { "View/m_eyeDist short" } << QStringList { camera };
    QTest::newRow("transform NaN") << QStringList { "transform NaN" } << QStringList { origin };
    QTest::newRow("transform 10^30") << QStringList { "transform 1e30" } << QStringList { origin };
    QTest::newRow("room box NaN") << QStringList { "Room/box NaN" } << QStringList { room };
    QTest::newRow("all at once, with furniture the catalogue lacks")
        << QStringList { "View/m_targetLoc NaN", "transform NaN", "Room/box NaN", "module" }
        << QStringList { missing, origin, room, camera };
}

// A project whose values cannot be used opens with what the program puts in their place, and one
// box says what that was; the view is the room's own and every projection shows the room. Saved,
// the project is written as shown and opens without a word.
void TestProjectWindow::damagedValuesToldAtOpen()
{
    QFETCH(QStringList, damages);
    QFETCH(QStringList, told);
    const bool missing = damages.contains(QStringLiteral("module"));

    MainWindow& w = *m_demo.window;
    w.GetProject()->MarkSaved();
    Key(Qt::Key_N);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString path = WriteChangedDemoTree(QStringLiteral("повреждённые значения.tvp"), [&](ValDir& root) {
        ValDir* instances = root.FindDir(QStringLiteral("Instances"));
        for (const QString& damage : std::as_const(damages)) {
            const QString what = damage.section(QLatin1Char(' '), 0, 0);
            const QString how = damage.section(QLatin1Char(' '), 1);
            const float number = how == QLatin1String("NaN") ? nan : how == QLatin1String("inf")
                    ? std::numeric_limits<float>::infinity()
                    : how.toFloat();
            ValDir* folder
                = what.contains(QLatin1Char('/')) ? root.FindDir(what.section(QLatin1Char('/'), 0, 0)) : nullptr;
            const QString key = what.section(QLatin1Char('/'), 1);
            if (what == QLatin1String("transform")) {
                QList<float> m { 1, 0, 0, 2, 0, 1, 0, 2, 0, 0, 1, 0 };
                m[how == QLatin1String("NaN") ? 3 : 7] = number;
                instances->GetFirstChildDir()->SetBinary(what, fixture::PackFloats(m));
            } else if (what == QLatin1String("module")) {
                instances->GetFirstChildDir()->GetNextSiblingDir()->SetUnicodeString(
                    what, QStringLiteral("Chairs/Стул снятый.module"));
            } else if (how == QLatin1String("short")) {
                folder->GetValue(key).SetRaw(ValFloat, QByteArray(2, '\1'));
            } else if (how == QLatin1String("text")) {
                folder->SetUnicodeString(key, QStringLiteral("5"));
            } else if (key == QLatin1String("box")) {
                folder->SetBinary(key, fixture::PackFloats({ 0, 0, 0, number, 3, 2.8f }));
            } else if (key == QLatin1String("m_targetLoc")) {
                folder->SetBinary(key, fixture::PackFloats({ number, number, number }));
            } else {
                folder->GetValue(key).SetRaw(ValFloat, fixture::PackFloats({ number }));
            }
        }
    });
    QVERIFY(!path.isEmpty());

    // File → Open: one box, every replacement in it.
    QString text;
    AnswerFileDialog(path);
    AnswerBox(QMessageBox::Ok, &text);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), 2);
    for (const QString& line : std::as_const(told))
        QVERIFY2(text.contains(line), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("При сохранении проект будет записан так, как он показан.")),
        told.size() > 1 || !missing);
    QCOMPARE(w.GetProject()->FileName(), path);
    QVERIFY(!w.GetProject()->IsModified() && !w.GetProject()->IsUntitled());

    // The room's own framing when the view was damaged; every projection shows the room, and
    // perspective again gives the same framing.
    const Camera& shown = w.GetGLView()->GetCamera();
    Camera framing;
    framing.SetRoom(w.GetGLView()->GetRoom().get());
    framing.FrameRoom();
    const bool viewDamaged = told.contains(QStringLiteral("Положение камеры в файле повреждено"));
    const bool framed = shown.GetTargetLoc() == framing.GetTargetLoc() && shown.GetEyeDist() == framing.GetEyeDist()
        && shown.GetPitchAngle() == framing.GetPitchAngle() && shown.GetHeadAngle() == framing.GetHeadAngle();
    QCOMPARE(framed, viewDamaged);
    // Each projection from the perspective one, and back.
    for (const int button : { 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0 }) {
        fixture::CentralOf(w)->ProjButton(button)->click();
        const Box box = w.GetGLView()->GetRoom()->GetBox();
        const Vec3 eye = shown.GetEyeLoc();
        QVERIFY(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z));
        QCOMPARE(w.GetGLView()->GetRoom()->ClampToRoom(shown.GetTargetLoc()), shown.GetTargetLoc());
        QVERIFY(shown.GetEyeDist() > 0.0f && shown.GetEyeDist() < 2.0f * (box.max - box.min).GetLength());
        if (button == 0 && viewDamaged)
            QCOMPARE(shown.GetTargetLoc(), framing.GetTargetLoc());
    }

    // Saved, the file holds what is shown: opened again, only furniture the catalogue lacks is told.
    Key(Qt::Key_S);
    QCOMPARE(m_answers->Answered(), 2);
    Key(Qt::Key_N);
    text.clear();
    AnswerFileDialog(path);
    if (missing)
        AnswerBox(QMessageBox::Ok, &text);
    Key(Qt::Key_O);
    QCOMPARE(m_answers->Answered(), missing ? 4 : 3);
    QVERIFY2(!text.contains(QStringLiteral("повреждено")) && !text.contains(QStringLiteral("повреждены")),
        qPrintable(text));
}


QImage TestProjectWindow::SaveAndReadPicture(const QString& path)
{
    Key(Qt::Key_S);
    if (m_demo.window->GetProject()->IsModified())
        return QImage();
    const std::unique_ptr<ValDir> file(ProjectFile::Load(path));
    const ValDir* view = file ? file->FindDir(QStringLiteral("View")) : nullptr;
    QImage picture;
    if (view)
        picture.loadFromData(view->GetBinary(QStringLiteral("preview")), "PNG");
    return picture.convertToFormat(QImage::Format_RGB32);
}

void TestProjectWindow::savedPictureFollowsEdits_data()
{
    // Edits that never pass through the view's mouse: the picture saved shows the room as saved.
    QTest::addColumn<QString>("edit");
    QTest::newRow("Del on the view") << "delete";
    QTest::newRow("undo by Ctrl+Z") << "undo";
    QTest::newRow("redo by Ctrl+Y") << "redo";
    QTest::newRow("paste from the view's menu") << "paste";
    QTest::newRow("paste by Ctrl+V on the view") << "paste by key";
    QTest::newRow("the dock's delete button") << "dock";
}

void TestProjectWindow::savedPictureFollowsEdits()
{
    QFETCH(QString, edit);
    MainWindow& w = *m_demo.window;
    GLView* view = w.GetGLView();
    const QString path = Copy(m_demo.folder.Path(QLatin1String(DemoProjectFileName)), QStringLiteral("картинка.tvp"));
    QVERIFY(!path.isEmpty());
    AnswerFileDialog(path);
    Key(Qt::Key_O);
    QCOMPARE(w.GetProject()->FileName(), path);
    ModuleInstance* table = nullptr;
    for (ModuleInstance* instance : m_demo.Scene().TopLevelInstances())
        if (instance->m_pModule && instance->m_pModule->GetPath().endsWith(QLatin1String("Dining/Table.module")))
            table = instance;
    QVERIFY(table);
    view->Editor().Select(table);
    QCoreApplication::sendPostedEvents();
    QVERIFY(ActivateAndWait(&w));
    view->setFocus(Qt::OtherFocusReason);
    QVERIFY(view->GetCopyModuleAction()->isEnabled());
    view->GetCopyModuleAction()->trigger();
    // Del as the user presses it, the view having the focus: the dock's delete button takes it as
    // its shortcut and clicks itself a moment later.
    const auto pressDelete = [&]() {
        const int before = m_demo.Undo().index();
        view->setFocus(Qt::MouseFocusReason);
        Key(Qt::Key_Delete, Qt::NoModifier);
        QTRY_VERIFY(m_demo.Undo().index() != before);
    };
    // The undone and redone steps are made first and saved, as the state before.
    if (edit == QLatin1String("undo") || edit == QLatin1String("redo"))
        pressDelete();
    if (edit == QLatin1String("redo"))
        Key(Qt::Key_Z);
    w.GetProject()->MarkChanged();
    const QImage before = SaveAndReadPicture(path);
    QVERIFY(!before.isNull());

    const int index = m_demo.Undo().index();
    if (edit == QLatin1String("delete")) {
        pressDelete();
    } else if (edit == QLatin1String("undo")) {
        Key(Qt::Key_Z);
    } else if (edit == QLatin1String("redo")) {
        Key(Qt::Key_Y);
    } else if (edit == QLatin1String("paste by key")) {
        view->setFocus(Qt::MouseFocusReason);
        Key(Qt::Key_V);
    } else if (edit == QLatin1String("paste")) {
        // The view's menu opened on the bare floor, nothing selected, and its entry chosen: the copy
        // is set down where the view looks. The entry has no key.
        Key(Qt::Key_Escape, Qt::NoModifier);
        QWindow* window = w.windowHandle();
        const QPoint floor = view->mapToGlobal(fixture::PixelOf(view, Vec3(4.8f, 2.4f, 0.0f)));
        QVERIFY(WithNextPopupMenu(
            [&] { QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, window->mapFromGlobal(floor)); },
            [](QMenu* menu) {
                for (QAction* entry : menu->actions())
                    if (entry->text() == QStringLiteral("Вставить модуль")) {
                        QVERIFY(entry->isEnabled());
                        entry->trigger();
                        return;
                    }
                QFAIL("no paste entry");
            }));
    } else {
        ModuleContentWindow* dock = fixture::ContentDockOf(w);
        QVERIFY(dock);
        auto* button = dock->findChild<QPushButton*>(QStringLiteral("deleteButton"));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(m_demo.Undo().index() != index);
    QVERIFY(w.GetProject()->IsModified());
    const QImage saved = SaveAndReadPicture(path);
    QVERIFY(!saved.isNull());
    view->GrabPreview();
    const QImage now = view->GetPreview().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), now.size());
    // The same room drawn again, against a room with a table more or less.
    const auto share = [](const QImage& a, const QImage& b) {
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differ += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24 ? 1 : 0;
        return double(differ) / (a.width() * a.height());
    };
    QVERIFY2(share(saved, now) < 0.005, qPrintable(QString::number(share(saved, now))));
    QVERIFY2(share(saved, before) > 0.003, qPrintable(QString::number(share(saved, before))));
}

QTEST_MAIN(TestProjectWindow)
#include "test_project_window.moc"
