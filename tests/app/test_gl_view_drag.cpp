/*
 * Tests the 3D view of the real main window over the demo project: drags into it, its context menu
 * with copy and paste, and how the windows follow the scene selection after an edit. Most drags
 * are played by sending enter, move, leave and drop events straight to the view. DuringDragFrom
 * keeps a real QDrag from a list widget running meanwhile, so those events name that widget as
 * their source. World points and slot positions become view pixels through a camera that init
 * resets before each test. All tests share one window, scene and undo stack, so each notes the
 * undo index and the top-level instances first and compares them afterwards.
 */
#include "child_waits.h"
#include "demo_main_window.h"
#include "log_capture.h"
#include "modal_answers.h"
#include "outside_tools.h"

#include "def_room.h"

#include "docks/explore_base_window.h"
#include "docks/module_content_window.h"
#include "gl_view.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "module.h"
#include "module_config.h"
#include "module_items.h"
#include "program_globals.h"
#include "scene_notices.h"
#include "scalar_math.h"
#include "slot.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The format a Qt item view puts on the data it drags; the view is expected to accept drags only
// in this format (see the "other format" row of refusedDrags).
const QString ItemViewMimeType = QStringLiteral("application/x-qabstractitemmodeldatalist");
using tvp::Pi;

using fixture::TurnOf;
using fixture::WrappedAngle;

// Returns the top-level instances of the scene that are not in before, in the scene's order. A
// drag that adds and then removes a module gives an empty list, so tests can tell "nothing added"
// from "one added". Each lookup is a linear contains, which is enough for the demo scene's size.
QList<ModuleInstance*> NewTopLevel(const SceneManager& scene, const QList<ModuleInstance*>& before)
{
    // Collects instances that appeared since the snapshot; instances that were removed since are
    // not reported.
    QList<ModuleInstance*> added;
    for (ModuleInstance* instance : scene.TopLevelInstances()) {
        if (!before.contains(instance))
            added << instance;
    }
    return added;
}

// Builds drag data in the given format with a four-byte payload. The caller owns the returned
// object: SendEnter wraps it in a unique_ptr, and DuringDragFrom hands it to the QDrag.
QMimeData* ItemViewData(const QString& format = ItemViewMimeType)
{
    auto* data = new QMimeData;
    data->setData(format, QByteArray("\0\0\0\0", 4));
    return data;
}

// What the content dock shows, as text: its title, its lists with their entries, marks and current
// rows (the colour tab's among them), and its information fields.
QString DockText(const ModuleContentWindow* dock)
{
    // The second part is empty when the dock's widget is disabled, so an enabled dock and a
    // disabled one never give the same text.
    QStringList parts{ dock->windowTitle(), dock->widget()->isEnabled() ? QStringLiteral("enabled") : QString() };
    // Only the first tab's caption is taken, and only when a tab widget named tabWidget exists.
    if (const auto* tabs = dock->findChild<QTabWidget*>(QStringLiteral("tabWidget")))
        parts << tabs->tabText(0);
    // One line per list, for example "colors: Oak*,White @0" for a list named colors with a
    // checked Oak, an unchecked White and row 0 current; an empty list with no current row gives
    // "colors:  @-1".
    for (const QListWidget* list : dock->findChildren<QListWidget*>()) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
        parts << QStringLiteral("%1: %2 @%3").arg(list->objectName(), entries.join(QLatin1Char(',')))
                     .arg(list->currentRow());
    }
    // Each line edit adds "objectName=text", in the order findChildren returns them, so two
    // showings compare equal only if they fill the same fields.
    for (const QLineEdit* field : dock->findChildren<QLineEdit*>())
        parts << field->objectName() + QLatin1Char('=') + field->text();
    return parts.join(QLatin1Char('\n'));
}

} // namespace

// Drag and drop into the 3D view of the real main window over the demo project, copy and paste,
// and the view's context menu.
class TestGlViewDrag : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it creates the application, so the window-test setup runs
    // before any widget exists.
    static void initMain()
    {
        fixture::PrepareWindowTest(QStringLiteral("test_gl_view_drag"));
    }

private slots:
    // Opens the demo window once for all tests; the tests then share its scene and undo stack.
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Rows pair a camera heading with the turn a newly entered module is expected to get.
    void headingTable_data();
    void headingTable();
    void moduleDropPlacesOneModule();
    void dragLeaveRemovesTheModule();
    // Rows for drags the view must refuse without adding, keeping or recording anything.
    void refusedDrags_data();
    void refusedDrags();
    void elementDrag();
    void floorContextMenu();
    void copyAndPaste();
    void elementMenuEntries();
    // Rows for a drag played by a real mouse from the browser: dropped, or cancelled with Esc.
    void realMouseDragFromTheBrowser_data();
    void realMouseDragFromTheBrowser();
    // Rows naming an edit made through the window and what the scene must hold as selected after
    // it.
    void windowsShowTheSceneSelection_data();
    void windowsShowTheSceneSelection();

private:
    // The window's status bar line.
    QString Status() const { return m_demo.window->statusBar()->currentMessage(); }
    // The view's pixel that shows the world point.
    QPoint PixelOf(const Vec3& p) const;
    // Runs body while a real drag from source is under way: the events that body sends to the
    // view then name source as theirs, as the platform's do.
    void DuringDragFrom(QWidget* source, const std::function<void()>& body);
    // Sends a drag-enter to the view at pos with data, or with item-view data when data is null,
    // and returns whether the view accepted it. The data is deleted when the call returns.
    bool SendEnter(const QPoint& pos, QMimeData* data = nullptr);
    // Sends a drag-move with fresh item-view data; its acceptance is not reported.
    void SendMove(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sends a drag-leave, as the platform does when a drag leaves the view or is cancelled.
    void SendLeave();
    // Sends a drop and returns true only if the view accepted it as a copy; any other action
    // counts as refused.
    bool SendDrop(const QPoint& pos);
    // A click that goes through the window, as the platform's do, so that a right click gives the
    // view its context menu event. (Not QtTest's define for it: its inline functions would differ
    // from those of the other tests of the executable, and the linker keeps one.)
    void ClickThroughWindow(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    // Right-clicks pos and hands the open menu to act, which closes it or triggers an entry.
    void RightClick(const QPoint& pos, const std::function<void(QMenu*)>& act);
    // Returns the first menu action whose text is exactly text, or nullptr; copyAndPaste uses the
    // null result to show that an entry is absent.
    QAction* Entry(QMenu* menu, const QString& text) const;
    // Tells the view what is being dragged: the basic configuration of the module at modulePath,
    // with the given kind. It fails the test if the module cannot be found or the view keeps no
    // configuration.
    void SetDragSource(DragKind kind, const QString& modulePath);
    // The first top-level instance whose module has this path, or nullptr.
    ModuleInstance* InstanceOf(const QString& modulePath) const;
    // The view's pixel at the named slot of the instance.
    QPoint SlotPixel(ModuleInstance* instance, const char* slot) const;

    // The demo main window with its project folder, scene and undo stack; it lives for the whole
    // run.
    fixture::DemoMainWindow m_demo;
    // Non-owning pointers into m_demo's window, set once in initTestCase.
    GLView* m_view = nullptr;
    QUndoStack* m_undo = nullptr;
    // A drag source as the browser's lists are: registered with the view.
    std::unique_ptr<QListWidget> m_ownSource;
    // Never registered with the view: drags from it stand for another widget of the same program.
    std::unique_ptr<QListWidget> m_foreignSource;
};

void TestGlViewDrag::initTestCase()
{
    // Every later test works on this window, so a failed open is reported with the fixture's error
    // text.
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(!m_demo.Scene().TopLevelInstances().isEmpty());
    m_view = m_demo.window->GetGLView();
    m_undo = &m_demo.Undo();
    QVERIFY(m_demo.Activate());

    // Only this list is registered as a drag source, which makes drags from it count as drags from
    // the browser.
    m_ownSource = std::make_unique<QListWidget>();
    m_ownSource->setObjectName(QStringLiteral("ownSource"));
    m_view->AddDragSourceWidget(m_ownSource.get());
    m_foreignSource = std::make_unique<QListWidget>();
}

void TestGlViewDrag::cleanupTestCase()
{
    // The lists go before the window closes; the view was given a pointer to m_ownSource in
    // initTestCase.
    m_ownSource.reset();
    m_foreignSource.reset();
    m_demo.Close();
}

void TestGlViewDrag::init()
{
    // Every test starts from the default camera, so PixelOf maps world points to the same pixels
    // whatever an earlier test did to the camera.
    m_view->ResetCamera(false);
    m_view->SetupViewMatrix(false);
    m_view->SetupProjection();
    // Drops any drag source a previous test left set, so a test that sets none sees no
    // configuration.
    m_view->SetDragSource(DragKind::None, nullptr);
    // Nothing of a drag that leaves the cursor over a window.
    QCursor::setPos(1270, 1015);
}

QPoint TestGlViewDrag::PixelOf(const Vec3& p) const
{
    // Projects through the view's current matrices, so it is only valid after the camera has been
    // set up (init, or a test's own SetupViewMatrix and SetupProjection).
    return fixture::PixelOf(m_view, p);
}

void TestGlViewDrag::DuringDragFrom(QWidget* source, const std::function<void()>& body)
{
    // The drag has source as its parent, so events sent while it runs report that widget as their
    // source.
    auto* drag = new QDrag(source);
    drag->setMimeData(ItemViewData());
    bool ran = false;
    // exec below runs its own event loop; this zero timer fires inside that loop, so body runs
    // while the drag is under way. QDrag::cancel then ends the loop and lets exec return.
    QTimer::singleShot(0, this, [&] {
        body();
        ran = true;
        QDrag::cancel();
    });
    // Copy is both allowed and the default, matching what SendDrop checks for.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // Fails if exec returned before the timer fired, in which case body never ran and its checks
    // proved nothing.
    QVERIFY(ran);
}

bool TestGlViewDrag::SendEnter(const QPoint& pos, QMimeData* data)
{
    // Takes ownership of the caller's data too, so a QMimeData from ItemViewData never outlives
    // the event.
    std::unique_ptr<QMimeData> owned(data ? data : ItemViewData());
    // Enter offers both copy and move with the left button held, as a drag from an item view does.
    QDragEnterEvent event(pos, Qt::CopyAction | Qt::MoveAction, owned.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view, &event);
    return event.isAccepted();
}

void TestGlViewDrag::SendMove(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    const std::unique_ptr<QMimeData> data(ItemViewData());
    QDragMoveEvent event(pos, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, modifiers);
    // sendEvent delivers synchronously, so the view has handled the move when this returns.
    QCoreApplication::sendEvent(m_view, &event);
}

void TestGlViewDrag::SendLeave()
{
    // A leave carries no position or data; the view must undo whatever the enter set up.
    QDragLeaveEvent event;
    QCoreApplication::sendEvent(m_view, &event);
}

bool TestGlViewDrag::SendDrop(const QPoint& pos)
{
    const std::unique_ptr<QMimeData> data(ItemViewData());
    // No button is held at a drop, as when the mouse button has just been released.
    QDropEvent event(QPointF(pos), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view, &event);
    // Example: a view that accepts the drop but sets a move action makes this false, just as a
    // refused drop does.
    return event.isAccepted() && event.dropAction() == Qt::CopyAction;
}

void TestGlViewDrag::ClickThroughWindow(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos)
{
    // The click goes to the top-level window handle and not to the view widget, so Qt routes it to
    // the widget under the point.
    QWindow* window = m_view->window()->windowHandle();
    QVERIFY(window);
    // pos is in view coordinates; it goes to global coordinates through the view and then to
    // window coordinates through the window.
    QTest::mouseClick(window, button, modifiers, window->mapFromGlobal(m_view->mapToGlobal(pos)));
}

void TestGlViewDrag::RightClick(const QPoint& pos, const std::function<void(QMenu*)>& act)
{
    // WithNextPopupMenu is expected to catch the menu opened by the click and hand it to act; the
    // test fails if that does not happen.
    QVERIFY(WithNextPopupMenu([&] { ClickThroughWindow(Qt::RightButton, Qt::NoModifier, pos); }, act));
}

QAction* TestGlViewDrag::Entry(QMenu* menu, const QString& text) const
{
    // Separators have empty text, so a search for named entries never returns one.
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void TestGlViewDrag::SetDragSource(DragKind kind, const QString& modulePath)
{
    // The module is looked up by its catalogue path; an unknown path fails the test with the path
    // as the message.
    const std::shared_ptr<Module>& module = Module::GetModule(modulePath);
    QVERIFY2(module, qPrintable(modulePath));
    m_view->SetDragSource(kind, module->GetBasicConfig());
    // Proves the view kept a configuration, since later drags need one to be accepted.
    QVERIFY(m_view->GetDragConfig());
}

ModuleInstance* TestGlViewDrag::InstanceOf(const QString& modulePath) const
{
    for (ModuleInstance* instance : m_demo.Scene().TopLevelInstances()) {
        // Instances without a module are skipped rather than dereferenced.
        if (instance->m_pModule && instance->m_pModule->PeekPath() == modulePath)
            return instance;
    }
    return nullptr;
}

QPoint TestGlViewDrag::SlotPixel(ModuleInstance* instance, const char* slot) const
{
    // Looks the slot up in the instance's module by name; the pixel is where that slot's world
    // transform puts its origin.
    const std::shared_ptr<Slot> found = instance->m_pModule->GetSlot(QLatin1String(slot));
    return PixelOf(ModuleInstance::GetSlotWorldTransform(InstanceSlot(instance, found.get(), true)).GetTranslation());
}

void TestGlViewDrag::headingTable_data()
{
    // Headings and turns are in radians; the turns are compared only after wrapping.
    QTest::addColumn<float>("heading");
    QTest::addColumn<float>("turn");
    // Example row: a heading of 1.6 is expected to give a turn of 0, and one of 3.0 a turn of
    // -Pi/2.
    QTest::newRow("default camera") << -1.884956f << Pi / 2.0f;
    QTest::newRow("pi/2 sector") << 1.6f << 0.0f;
    QTest::newRow("pi sector") << 3.0f << -Pi / 2.0f;
    QTest::newRow("3pi/2 sector") << 4.6f << -Pi;
    QTest::newRow("past 7pi/4") << 5.6f << Pi / 2.0f;
    QTest::newRow("first sector") << 0.5f << Pi / 2.0f;
    // A heading exactly on a sector boundary, to pin down which side of it NewModuleTurn takes.
    QTest::newRow("on the pi/4 boundary") << Pi / 4.0f << Pi / 4.0f;
}

void TestGlViewDrag::headingTable()
{
    QFETCH(float, heading);
    QFETCH(float, turn);
    // Both sides are wrapped first, so turns such as Pi and -Pi compare as equal.
    QCOMPARE(WrappedAngle(GLView::NewModuleTurn(heading)), WrappedAngle(turn));

    // The module that enters the view stands turned so.
    CameraState turned;
    // Only the heading is set; the rest of the camera state keeps the values of a
    // default-constructed CameraState.
    turned.headAngle = heading;
    m_view->GetCamera().SetState(turned);
    // The matrices must follow the new camera before PixelOf, or the pixel would belong to the old
    // view.
    m_view->SetupViewMatrix(false);
    m_view->SetupProjection();
    SetDragSource(DragKind::Module, QStringLiteral("Cabinets/Chests/Nightstand.module"));
    const QPoint pos = PixelOf(Vec3(4.6f, 1.0f, 0.0f));
    // The whole enter and leave must leave the undo stack where it was.
    const int undoCount = m_undo->index();
    DuringDragFrom(m_ownSource.get(), [&] {
        QVERIFY(SendEnter(pos));
        ModuleInstance* dragged = m_view->GetDraggedInstance();
        QVERIFY(dragged);
        // The difference is wrapped before the tolerance check: a turn of 2Pi - 0.00005 against an
        // expected 0 wraps to -0.00005 and passes.
        QVERIFY2(std::fabs(WrappedAngle(TurnOf(dragged) - turn)) < 1e-4f, qPrintable(QString::number(TurnOf(dragged))));
        // The leave removes the dragged instance, so the scene is left as it was found.
        SendLeave();
    });
    // Checked after exec has returned, once the drag is fully over.
    QVERIFY(!m_view->GetDraggedInstance());
    QCOMPARE(m_undo->index(), undoCount);
}

void TestGlViewDrag::moduleDropPlacesOneModule()
{
    // The dresser is placed at x 4.5, with y moving from 1.2 to 0.9 on the floor plane z = 0.
    SetDragSource(DragKind::Module, QStringLiteral("Cabinets/Chests/Dresser.module"));
    const QList<ModuleInstance*> before = m_demo.Scene().TopLevelInstances();
    const int undoCount = m_undo->index();
    const Vec3 first(4.5f, 1.2f, 0.0f);
    const Vec3 second(4.5f, 0.9f, 0.0f);
    ModuleInstance* dragged = nullptr;
    Vec3 atEnter;
    // Everything from the enter to the drop happens inside one real drag from the registered
    // source.
    DuringDragFrom(m_ownSource.get(), [&] {
        QVERIFY(SendEnter(PixelOf(first)));
        dragged = m_view->GetDraggedInstance();
        QVERIFY(dragged);
        // It exists from the first moment on, in the scene but not yet recorded.
        QCOMPARE(NewTopLevel(m_demo.Scene(), before), QList<ModuleInstance*>{dragged});
        QCOMPARE(m_undo->index(), undoCount);
        // Unloading of unused modules is off while the drag holds a module that nothing recorded
        // refers to yet; it must be on again after the drop.
        QVERIFY(!g_unloadUnusedModules);
        // The dragged instance is the editor's moved instance while the drag lasts.
        QCOMPARE(m_view->Editor().MovedInstance(), dragged);
        atEnter = dragged->m_worldTransform.GetTranslation();
        // A pixel covers about a centimetre there.
        QVERIFY2(std::fabs(atEnter.x - first.x) < 0.03f && std::fabs(atEnter.y - first.y) < 0.03f,
            qPrintable(QStringLiteral("%1 %2").arg(atEnter.x).arg(atEnter.y)));
        // Four moves step linearly from first to second: i = 1..4 give y = 1.125, 1.05, 0.975 and
        // 0.9, so the instance is followed along the way and not only at the end.
        for (int i = 1; i <= 4; ++i)
            SendMove(PixelOf(first + (second - first) * (float(i) / 4.0f)));
        // The drop lands on the last move's point.
        QVERIFY(SendDrop(PixelOf(second)));
    });
    // After the drop the drag no longer holds the module, so unloading is back on.
    QVERIFY(g_unloadUnusedModules);
    QCOMPARE(NewTopLevel(m_demo.Scene(), before), QList<ModuleInstance*>{dragged});
    QVERIFY(!m_view->GetDraggedInstance());
    QVERIFY(!m_view->Editor().MovedInstance());
    // It followed the mouse towards the second point, and stands 1 mm above the floor.
    const Vec3 at = dragged->m_worldTransform.GetTranslation();
    // The drop point is 0.3 lower in y than the enter point, so a module that followed the mouse
    // lies more than 0.1 below where it entered.
    QVERIFY2(at.y < atEnter.y - 0.1f, qPrintable(QString::number(double(at.y))));
    const Box box = dragged->GetBoundingBox();
    // The bounding box's bottom is compared with the room's floor plus 0.001, within 1e-4.
    QVERIFY2(std::fabs(box.min.z - (m_view->GetRoom()->GetBox().min.z + 0.001f)) < 1e-4f,
        qPrintable(QString::number(double(box.min.z))));
    // Exactly one step is recorded for the enter, four moves and the drop together.
    QCOMPARE(m_undo->index(), undoCount + 1);
    // The step is named after the module's catalogue name.
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Добавление модуля «Комод»"));
    // An asterisk at the start of the window title marks unsaved changes.
    QVERIFY(m_demo.window->windowTitle().startsWith(QLatin1Char('*')));
    // Not selected by the drop; the undo takes it away again, and the redo brings it back.
    QVERIFY(m_view->Editor().SelectedModule() != dragged);
    // The id is kept because undo and redo may rebuild the instance, which makes the pointer
    // unusable for lookups.
    const QUuid id = dragged->m_uuid;
    m_undo->undo();
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), id));
    m_undo->redo();
    QVERIFY(ModuleInstance::FindById(m_demo.Scene(), id));
}

void TestGlViewDrag::dragLeaveRemovesTheModule()
{
    SetDragSource(DragKind::Module, QStringLiteral("Cabinets/Chests/Nightstand.module"));
    const QList<ModuleInstance*> before = m_demo.Scene().TopLevelInstances();
    // All instances are counted too, so children of a removed module that stay behind would be
    // caught.
    const int allCount = int(m_demo.Scene().AllInstances().size());
    const int undoCount = m_undo->index();
    DuringDragFrom(m_ownSource.get(), [&] {
        QVERIFY(SendEnter(PixelOf(Vec3(4.6f, 2.2f, 0.0f))));
        // The enter adds exactly one module before any move.
        QCOMPARE(NewTopLevel(m_demo.Scene(), before).size(), 1);
        SendMove(PixelOf(Vec3(4.4f, 2.0f, 0.0f)));
        SendLeave();
    });
    // After the leave the scene must have neither the new module nor any of its children.
    QVERIFY(NewTopLevel(m_demo.Scene(), before).isEmpty());
    QCOMPARE(int(m_demo.Scene().TopLevelInstances().size()), int(before.size()));
    QCOMPARE(int(m_demo.Scene().AllInstances().size()), allCount);
    QCOMPARE(m_undo->index(), undoCount);
    // The leave ends the drag, so unloading is on again.
    QVERIFY(g_unloadUnusedModules);
    QVERIFY(!m_view->Editor().MovedInstance());
}

void TestGlViewDrag::refusedDrags_data()
{
    // source names where the drag comes from: own, foreign, or none for no drag at all.
    QTest::addColumn<QString>("source");
    // kind is cast to DragKind; the row of the broken module and the empty module path choose
    // their configuration themselves.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("format");
    const QString nightstand = QStringLiteral("Cabinets/Chests/Nightstand.module");
    // Another widget, or another program (no source at all), carries the same item-view data.
    QTest::newRow("foreign widget") << "foreign" << 1 << nightstand << ItemViewMimeType;
    QTest::newRow("another program") << "none" << 1 << nightstand << ItemViewMimeType;
    QTest::newRow("other format") << "own" << 1 << nightstand << QStringLiteral("text/plain");
    QTest::newRow("no drag source") << "own" << 0 << nightstand << ItemViewMimeType;
    // A module item whose module has no basic configuration leaves the configuration null.
    QTest::newRow("no configuration") << "own" << 1 << QString() << ItemViewMimeType;
    // The string "broken" makes refusedDrags use a module built without a catalogue entry.
    QTest::newRow("module that cannot load") << "own" << 1 << QStringLiteral("broken") << ItemViewMimeType;
    // An element drag needs a selected module.
    QTest::newRow("element without selection") << "own" << 2 << QStringLiteral("Elements/Shelves/Shelf.module")
                                               << ItemViewMimeType;
}

void TestGlViewDrag::refusedDrags()
{
    QFETCH(QString, source);
    QFETCH(int, kind);
    QFETCH(QString, module);
    QFETCH(QString, format);
    // A module without its catalogue entry cannot load.
    const auto broken = std::make_shared<Module>(nullptr, QStringLiteral("Broken/Lost.module"), nullptr);
    ModuleConfig brokenConfig(broken, nullptr, false);
    if (module == QLatin1String("broken")) {
        m_view->SetDragSource(DragKind::Module, &brokenConfig);
    } else if (!module.isEmpty()) {
        // Also covers the "no drag source" row: the module configuration is set here, and the kind
        // is replaced on the next line.
        SetDragSource(DragKind(kind), module);
    } else {
        m_view->SetDragSource(DragKind::Module, nullptr);
    }
    // Re-sets the kind of the row while keeping whatever configuration the branch above left, so a
    // row can have a configuration with the kind None, or the kind Element with a shelf.
    m_view->SetDragSource(DragKind(kind), m_view->GetDragConfig());
    // No selection, so an element drag has no module to go into.
    m_view->SelectInstance(nullptr);

    const QList<ModuleInstance*> before = m_demo.Scene().TopLevelInstances();
    const int allCount = int(m_demo.Scene().AllInstances().size());
    const int undoCount = m_undo->index();
    const QPoint pos = PixelOf(Vec3(4.6f, 2.2f, 0.0f));
    // Starts as accepted and unloading off, so the checks fail if attempt never ran.
    bool accepted = true;
    bool unloadingOn = false;
    const auto attempt = [&] {
        accepted = SendEnter(pos, ItemViewData(format));
        // No leave follows a refused entry: it must not keep unused modules loaded.
        unloadingOn = g_unloadUnusedModules;
        SendMove(pos);
        SendDrop(pos);
    };
    // A marker text in the status bar shows afterwards whether the refusal changed it.
    emit m_view->GetSceneManager().Notices().statusText(QStringLiteral("—"));
    LogCapture log;
    // With no QDrag running, events come from no source at all, as those of another program do.
    if (source == QLatin1String("none"))
        attempt();
    else
        DuringDragFrom(source == QLatin1String("own") ? m_ownSource.get() : m_foreignSource.get(), attempt);
    // Every row must be refused at the enter.
    QVERIFY(!accepted);
    QVERIFY(unloadingOn);
    QVERIFY(NewTopLevel(m_demo.Scene(), before).isEmpty());
    QCOMPARE(int(m_demo.Scene().AllInstances().size()), allCount);
    QCOMPARE(m_undo->index(), undoCount);
    QVERIFY(!m_view->GetDraggedInstance());
    QVERIFY(!m_view->GetTrialElement());
    // An element the view refuses is told as refused; nothing else changes the status bar.
    if (kind == int(DragKind::Element) && source == QLatin1String("own") && format == ItemViewMimeType)
        QCOMPARE(Status(), QStringLiteral("Элемент «Полка» не будет установлен: у выделенного модуля нет свободного места для него"));
    else
        QCOMPARE(Status(), QStringLiteral("—"));
    // Clears the configuration, which may point at brokenConfig, before that local is destroyed.
    m_view->SetDragSource(DragKind::None, nullptr);
}

void TestGlViewDrag::elementDrag()
{
    ModuleInstance* bookcase = InstanceOf(QStringLiteral("Shelving/Bookcase.module"));
    QVERIFY(bookcase);
    // The test relies on the bookcase's front_1 and front_2 slots being empty at the start.
    QVERIFY(!bookcase->m_children.value(QStringLiteral("front_1")));
    QVERIFY(!bookcase->m_children.value(QStringLiteral("front_2")));
    // An element drag goes into the selected module, so the bookcase is selected first.
    m_view->SelectInstance(bookcase);
    QCOMPARE(m_view->Editor().SelectedModule(), bookcase);
    const auto slotPixel = [&](const char* name) { return SlotPixel(bookcase, name); };

    // A free drop: the element goes from slot to slot with the mouse and stays where it is dropped.
    SetDragSource(DragKind::Element, QStringLiteral("Elements/SectionFronts/Single/SectionDoor.module"));
    const int undoCount = m_undo->index();
    const int allCount = int(m_demo.Scene().AllInstances().size());
    // The bookcase's configuration tree before any change, kept so the undo can be compared with
    // it.
    std::unique_ptr<ValDir> before(bookcase->GetConfig(nullptr));
    // Counts selection-changed notices during the element steps and their undo.
    QSignalSpy told(&m_view->Editor().Selection(), &SceneSelection::Changed);
    DuringDragFrom(m_ownSource.get(), [&] {
        QVERIFY(SendEnter(slotPixel("front_1")));
        // The free slots found for this element on entry.
        QCOMPARE(m_view->GetFreeSlots().size(), 3);
        QVERIFY(m_view->GetTrialElement());
        // The trial element stands in the slot under the mouse.
        QCOMPARE(m_view->GetTrialElement()->GetSlotName(), QStringLiteral("front_1"));
        QVERIFY(!m_view->IsTrialColliding());
        // Moving onto another slot's pixel moves the trial element there.
        SendMove(slotPixel("front_2"));
        QCOMPARE(m_view->GetTrialElement()->GetSlotName(), QStringLiteral("front_2"));
        // One trial element at a time.
        QVERIFY(!bookcase->m_children.value(QStringLiteral("front_1")));
        ModuleInstance* trial = m_view->GetTrialElement();
        // A move to the same slot must keep the same trial instance rather than build a new one.
        SendMove(slotPixel("front_2"));
        QCOMPARE(m_view->GetTrialElement(), trial);
        QVERIFY(SendDrop(slotPixel("front_2")));
    });
    // Once the drop is over no free slots are kept.
    QVERIFY(m_view->GetFreeSlots().isEmpty());
    ModuleInstance* door = bookcase->m_children.value(QStringLiteral("front_2"));
    QVERIFY(door);
    // Only the start of the message is checked; it goes on with the module's name.
    QVERIFY2(Status().startsWith(QStringLiteral("Элемент «Дверь секции» установлен в модуль")), qPrintable(Status()));
    QCOMPARE(door->m_pModule->PeekPath(), QStringLiteral("Elements/SectionFronts/Single/SectionDoor.module"));
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Установка элемента «Дверь секции»"));
    // The selection stays the module through the step and its undo, which rebuilds it: nothing is
    // told (the docks show it again after each step).
    QCOMPARE(told.size(), 0);
    QCOMPARE(m_view->Editor().SelectedModule(), bookcase);
    m_undo->undo();
    // The bookcase is looked up again by id because the undo rebuilds the selection and may
    // replace instances.
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), bookcase->m_uuid)->m_children.value(QStringLiteral("front_2")));
    // Undone, the door is no longer installed: the line that said so goes.
    QCOMPARE(Status(), QString());
    QCOMPARE(told.size(), 0);
    QCOMPARE(m_view->Editor().SelectedModule(), bookcase);
    {
        std::unique_ptr<ValDir> undone(bookcase->GetConfig(nullptr));
        // The configuration is compared both ways, so neither tree may hold entries the other
        // lacks.
        QVERIFY(ValDir_Compare(undone.get(), before.get()) && ValDir_Compare(before.get(), undone.get()));
    }
    m_undo->redo();
    QVERIFY(bookcase->m_children.value(QStringLiteral("front_2")));
    QCOMPARE(m_view->Editor().SelectedModule(), bookcase);
    // The dock shows the module again once the step is over, before the user can choose what to
    // drag next (showing it chooses its first element).
    QCoreApplication::sendPostedEvents();

    // A colliding drop: the wide door would stand where the door of the second section is.
    SetDragSource(DragKind::Element, QStringLiteral("Elements/SectionFronts/Double/SectionDoorWide.module"));
    // The state with the door in front_2, which the colliding drop and the leave below must not
    // change.
    std::unique_ptr<ValDir> withDoor(bookcase->GetConfig(nullptr));
    const int undoWithDoor = m_undo->index();
    const int allWithDoor = int(m_demo.Scene().AllInstances().size());
    DuringDragFrom(m_ownSource.get(), [&] {
        // front_23 is expected to be a slot that overlaps the door already placed in front_2.
        QVERIFY(SendEnter(slotPixel("front_23")));
        QVERIFY(m_view->GetTrialElement());
        QVERIFY(m_view->IsTrialColliding());
        // The view accepts the drop event itself, yet installs nothing; the refusal shows in the
        // status bar.
        QVERIFY(SendDrop(slotPixel("front_23")));
    });
    QVERIFY(!m_view->GetTrialElement());
    QVERIFY(!bookcase->m_children.value(QStringLiteral("front_23")));
    QCOMPARE(m_undo->index(), undoWithDoor);
    QCOMPARE(Status(),
        QStringLiteral("Элемент «%1» не установлен: здесь его не принимает ни одно свободное место")
            .arg(tvp::CatalogueText(Module::GetModule(QStringLiteral("Elements/SectionFronts/Double/SectionDoorWide.module"))->GetName())));
    QCOMPARE(int(m_demo.Scene().AllInstances().size()), allWithDoor);
    std::unique_ptr<ValDir> after(bookcase->GetConfig(nullptr));
    QVERIFY(ValDir_Compare(after.get(), withDoor.get()) && ValDir_Compare(withDoor.get(), after.get()));

    // Leaving takes the trial element out again.
    SetDragSource(DragKind::Element, QStringLiteral("Elements/SectionFronts/Single/SectionDoor.module"));
    DuringDragFrom(m_ownSource.get(), [&] {
        // Enters over a third slot with the single door again.
        QVERIFY(SendEnter(slotPixel("front_3")));
        QCOMPARE(m_view->GetTrialElement()->GetSlotName(), QStringLiteral("front_3"));
        SendLeave();
    });
    QVERIFY(!bookcase->m_children.value(QStringLiteral("front_3")));
    QCOMPARE(m_undo->index(), undoWithDoor);
    // The leave is reported as a cancelled drag.
    QCOMPARE(Status(), QStringLiteral("Элемент «Дверь секции» не установлен: перетаскивание отменено"));
    {
        std::unique_ptr<ValDir> left(bookcase->GetConfig(nullptr));
        QVERIFY(ValDir_Compare(left.get(), withDoor.get()) && ValDir_Compare(withDoor.get(), left.get()));
    }
    // Undoes the door installed in the first part (redone at 515), which brings the instance count
    // back to where the test began.
    m_undo->undo();
    QCOMPARE(int(m_demo.Scene().AllInstances().size()), allCount);
    m_view->SelectInstance(nullptr);
}

void TestGlViewDrag::floorContextMenu()
{
    // A floor point chosen to have no module under it, so the menu is the one for empty space.
    const QPoint floor = PixelOf(Vec3(4.8f, 2.4f, 0.0f));
    const QStringList moduleEntries = {QStringLiteral("Выделить модуль"), QStringLiteral("Удалить модуль"),
        QStringLiteral("Копировать модуль"), QStringLiteral("Выделить элемент"), QStringLiteral("Удалить элемент")};
    // The menu must list these nine entries in this order, with separators between the module,
    // element and material groups.
    RightClick(floor, [&](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(texts,
            QStringList({QStringLiteral("Выделить модуль"), QStringLiteral("Удалить модуль"),
                QStringLiteral("Копировать модуль"), QStringLiteral("Вставить модуль"), QStringLiteral("-"),
                QStringLiteral("Выделить элемент"), QStringLiteral("Удалить элемент"), QStringLiteral("-"),
                QStringLiteral("Материал: нет")}));
        // With nothing under the cursor there is no material, so that entry is shown but disabled.
        QVERIFY(!Entry(menu, QStringLiteral("Материал: нет"))->isEnabled());
        for (const QString& text : moduleEntries)
            QVERIFY2(!Entry(menu, text)->isEnabled(), qPrintable(text));
        // Paste waits for a copy.
        QCOMPARE(Entry(menu, QStringLiteral("Вставить модуль"))->isEnabled(), m_view->GetCopiedConfig() != nullptr);
        // Every entry except separators and the material line carries an icon.
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->text().startsWith(QStringLiteral("Материал")))
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        }
    });
    // The view's own copy action has the same text as the menu entry.
    QCOMPARE(m_view->GetCopyModuleAction()->text(), QStringLiteral("Копировать модуль"));
    // A right click on empty floor selects nothing.
    QVERIFY(!m_view->Editor().SelectedModule());
}

void TestGlViewDrag::copyAndPaste()
{
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    const Box tableBox = table->GetBoundingBox();
    // A point in the middle of the table's top, 1 mm below the top of its bounding box, so the ray
    // is expected to hit the table and not the floor behind it.
    const QPoint onTable = PixelOf(Vec3((tableBox.min.x + tableBox.max.x) / 2, (tableBox.min.y + tableBox.max.y) / 2,
        tableBox.max.z - 0.001f));
    // Copy the table: the right click selects it and offers the module entries.
    RightClick(onTable, [&](QMenu* menu) {
        QCOMPARE(m_view->Editor().SelectedModule(), table);
        QVERIFY(Entry(menu, QStringLiteral("Выделить модуль"))->isEnabled());
        // Paste is off here because the table's menu is for a module under the cursor, not for
        // free floor.
        QVERIFY(!Entry(menu, QStringLiteral("Вставить модуль"))->isEnabled());
        // This menu has no material entry at all.
        QVERIFY(Entry(menu, QStringLiteral("Материал: нет")) == nullptr);
        QAction* copy = Entry(menu, QStringLiteral("Копировать модуль"));
        QVERIFY(copy && copy->isEnabled());
        copy->trigger();
    });
    // The buffer now holds a configuration of the table's module.
    QVERIFY(m_view->GetCopiedConfig());
    QCOMPARE(m_view->GetCopiedConfig()->GetModule(), table->m_pModule);

    // Paste twice on free floor: two new tables where the menus were opened, with their own ids.
    const QList<ModuleInstance*> before = m_demo.Scene().TopLevelInstances();
    const int undoCount = m_undo->index();
    // Two floor points, one on each side of the room, that have no module on them.
    const Vec3 points[] = {Vec3(1.3f, 1.2f, 0.0f), Vec3(5.3f, 1.6f, 0.0f)};
    QList<ModuleInstance*> pasted;
    // previous is taken per paste so that each iteration sees exactly its own new instance.
    for (const Vec3& point : points) {
        const QList<ModuleInstance*> previous = m_demo.Scene().TopLevelInstances();
        RightClick(PixelOf(point), [&](QMenu* menu) {
            QAction* paste = Entry(menu, QStringLiteral("Вставить модуль"));
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        });
        const QList<ModuleInstance*> added = NewTopLevel(m_demo.Scene(), previous);
        QCOMPARE(added.size(), 1);
        ModuleInstance* copy = added[0];
        pasted << copy;
        // A pasted copy becomes the selected module, unlike a dropped module.
        QCOMPARE(m_view->Editor().SelectedModule(), copy);
        QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Вставка модуля «Стол обеденный»"));
        const Vec3 at = copy->m_worldTransform.GetTranslation();
        // The copy stands where the menu was opened, within 2 cm in x and y.
        QVERIFY2(std::fabs(at.x - point.x) < 0.02f && std::fabs(at.y - point.y) < 0.02f,
            qPrintable(QStringLiteral("%1 %2").arg(at.x).arg(at.y)));
        // It stands 1 mm above the floor, as a dropped module does.
        QVERIFY(std::fabs(copy->GetBoundingBox().min.z - 0.001f) < 1e-4f);
        QCOMPARE(copy->m_children.size(), table->m_children.size());
        // A copy gets a fresh id, so lookups by id never find the original.
        QVERIFY(copy->m_uuid != table->m_uuid);
    }
    QCOMPARE(NewTopLevel(m_demo.Scene(), before).size(), 2);
    QCOMPARE(m_undo->index(), undoCount + 2);
    QVERIFY(pasted[0]->m_uuid != pasted[1]->m_uuid);
    const QUuid first = pasted[0]->m_uuid;
    const QUuid second = pasted[1]->m_uuid;
    // The second paste is undone first; the first copy must survive it.
    m_undo->undo();
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), second));
    QVERIFY(ModuleInstance::FindById(m_demo.Scene(), first));
    // The second undo removes the first copy.
    m_undo->undo();

    // The buffer keeps its own tree: pasting still works once the original is gone.
    QVERIFY(m_view->GetCopiedConfig()->GetValDir());
    const QUuid tableId = table->m_uuid;
    m_view->SelectInstance(table);
    // Deletes the table through the view's own slot, as the menu entry would.
    m_view->deleteModuleAction_triggered();
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), tableId));
    const QList<ModuleInstance*> withoutTable = m_demo.Scene().TopLevelInstances();
    // Pasting after the delete still builds a table from the buffer.
    RightClick(PixelOf(points[0]), [&](QMenu* menu) { Entry(menu, QStringLiteral("Вставить модуль"))->trigger(); });
    QCOMPARE(NewTopLevel(m_demo.Scene(), withoutTable).size(), 1);
    // The first undo removes this paste, the second brings the deleted table back under its old
    // id.
    m_undo->undo();
    m_undo->undo();
    QVERIFY(ModuleInstance::FindById(m_demo.Scene(), tableId));

    // Copy without a selected module keeps the buffer.
    const ModuleConfig* buffer = m_view->GetCopiedConfig();
    m_view->SelectInstance(nullptr);
    m_view->copyModuleAction_triggered();
    QCOMPARE(m_view->GetCopiedConfig(), buffer);
}

void TestGlViewDrag::elementMenuEntries()
{
    ModuleInstance* wardrobe = InstanceOf(QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    // The plinth and the first shelf are children of the wardrobe under these slot names.
    ModuleInstance* plinth = wardrobe->m_children.value(QStringLiteral("base"));
    ModuleInstance* shelf = wardrobe->m_children.value(QStringLiteral("shelf_1"));
    QVERIFY(plinth && shelf);
    // The plinth stands in a slot marked not empty; its menu below must offer select but not
    // delete.
    QVERIFY(plinth->m_pSlot->IsNotEmpty());

    // Look at the front of the wardrobe from close by, so that the mouse finds its parts.
    Camera& camera = m_view->GetCamera();
    // Points the camera at the centre of the part's box from 1.5 away and returns the pixel that
    // shows that centre, which after the setup is the middle of the view.
    const auto lookAt = [&](ModuleInstance* part) {
        const Box box = part->GetBoundingBox();
        CameraState close;
        close.targetLoc = (box.min + box.max) * 0.5f;
        close.headAngle = -Pi / 2.0f;
        // Level with it: the open drawer must not hide the plinth.
        close.pitchAngle = 0.02f;
        close.eyeDist = 1.5f;
        camera.SetState(close);
        m_view->SetupViewMatrix(false);
        m_view->SetupProjection();
        m_view->update();
        // The target is read back from the camera, so the pixel follows whatever the camera made
        // of the state.
        return PixelOf(camera.GetTargetLoc());
    };
    const int undoCount = m_undo->index();
    // A right click on an element selects both the module and the element.
    RightClick(lookAt(plinth), [&](QMenu* menu) {
        QCOMPARE(m_view->Editor().SelectedModule(), wardrobe);
        QCOMPARE(m_view->Editor().SelectedElement(), plinth);
        QVERIFY(m_view->Editor().SelectedElement());
        QVERIFY(Entry(menu, QStringLiteral("Выделить элемент"))->isEnabled());
        QVERIFY(!Entry(menu, QStringLiteral("Удалить элемент"))->isEnabled());
        QVERIFY(Entry(menu, QStringLiteral("Удалить модуль"))->isEnabled());
        // The wardrobe's parts have a material.
        QVERIFY(menu->actions().last()->isEnabled());
        QVERIFY(menu->actions().last()->text().startsWith(QStringLiteral("Материал: ")));
    });

    // A shelf may go: after "Удалить элемент" the wardrobe stays selected.
    RightClick(lookAt(shelf), [&](QMenu* menu) {
        QAction* remove = Entry(menu, QStringLiteral("Удалить элемент"));
        QVERIFY(remove && remove->isEnabled());
        remove->trigger();
    });
    // Deleting the shelf records one step named after the element.
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Удаление элемента «Полка»"));
    // The module stays selected while the element selection is cleared.
    QCOMPARE(m_view->Editor().SelectedModule(), wardrobe);
    QVERIFY(!m_view->Editor().SelectedElement());
    QVERIFY(!wardrobe->m_children.value(QStringLiteral("shelf_1")));
    m_undo->undo();
    // The wardrobe is looked up again by id because the undo may have rebuilt it.
    QVERIFY(ModuleInstance::FindById(m_demo.Scene(), wardrobe->m_uuid)->m_children.value(QStringLiteral("shelf_1")));
    m_view->SelectInstance(nullptr);
}

void TestGlViewDrag::realMouseDragFromTheBrowser_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("dropped") << false;
    // Esc before the button is let go: nothing placed, and the status bar says so.
    QTest::newRow("cancelled with Esc") << true;
}

void TestGlViewDrag::realMouseDragFromTheBrowser()
{
    QFETCH(bool, escape);
    // The mouse and keyboard are moved by the external xdotool program, so the platform produces
    // every drag event itself.
    TVP_REQUIRE_TOOLS("xdotool");
    const QString path = QStringLiteral("Cabinets/Chests/Nightstand.module");
    ExploreBaseWindow* browser = fixture::BrowserOf(*m_demo.window);
    QVERIFY(browser && browser->isVisible());
    QListWidget* list = fixture::ItemListOf(browser);
    // Switches the browser to its icons view before any item is located.
    browser->findChild<QAction*>(QStringLiteral("iconsAction"))->trigger();
    QVERIFY(list->isVisible());

    // Open the folder that lists the nightstand, as a click in the folder tree does.
    QListWidgetItem* item = nullptr;
    // Makes each folder of the tree current in turn until the list shows the nightstand; the list
    // is read right after setCurrentItem, so the browser is expected to fill it then.
    for (QTreeWidgetItemIterator it(fixture::FolderTreeOf(browser)); *it && !item; ++it) {
        fixture::FolderTreeOf(browser)->setCurrentItem(*it);
        for (int i = 0; i < list->count() && !item; ++i) {
            // A colour-configured module is listed by its configurations.
            auto* configItem = dynamic_cast<ModuleConfigListItem*>(list->item(i));
            if (configItem && configItem->m_moduleConfig && configItem->m_moduleConfig->GetModule()
                && configItem->m_moduleConfig->GetModule()->PeekPath() == path)
                item = list->item(i);
        }
    }
    QVERIFY2(item, "the browser lists no nightstand");
    // The item must be on screen for its rectangle to be a place where the mouse can press.
    list->scrollToItem(item);
    QCoreApplication::processEvents();
    // The view starts without a drag source, so the configuration checked after the drop can only
    // come from the browser's own drag.
    m_view->SetDragSource(DragKind::None, nullptr);

    // Both ends are in global screen coordinates, since xdotool moves the real pointer.
    const QPoint from = list->viewport()->mapToGlobal(list->visualItemRect(item).center());
    const QPoint to = m_view->mapToGlobal(PixelOf(Vec3(4.7f, 2.3f, 0.0f)));
    // Both points must lie on a screen, or the pointer could not reach them.
    QVERIFY(QGuiApplication::screenAt(from) && QGuiApplication::screenAt(to));
    QStringList args{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("sleep"), QStringLiteral("0.3")};
    // Past the drag distance in small steps, then across into the view.
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Twelve equal steps: from (100, 500) to (700, 300), step 1 lands at (150, 483), because
        // QPoint division rounds -16.67 to -17.
        const QPoint at = from + (to - from) * i / steps;
        args << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
             << QStringLiteral("sleep") << QStringLiteral("0.1");
    }
    // A pause over the view before the Esc or the release, so the view has the enter and moves
    // before the drag ends.
    args << QStringLiteral("sleep") << QStringLiteral("0.3");
    if (escape)
        args << QStringLiteral("key") << QStringLiteral("Escape") << QStringLiteral("sleep") << QStringLiteral("0.3");
    args << QStringLiteral("mouseup") << QStringLiteral("1");

    // What an earlier drop told must not stand for this one.
    emit m_view->GetSceneManager().Notices().statusText(QStringLiteral("Элемент «Полка» установлен в модуль «Шкаф»"));
    const QList<ModuleInstance*> before = m_demo.Scene().TopLevelInstances();
    const int undoCount = m_undo->index();
    QProcess input;
    input.start(outside::Path("xdotool"), args);
    QVERIFY2(child::Started(input), qPrintable(input.errorString()));
    // The drag runs its own event loop inside this wait.
    QTRY_VERIFY_WITH_TIMEOUT(input.state() == QProcess::NotRunning, 30000);
    QCOMPARE(input.exitCode(), 0);
    if (escape) {
        // A cancelled drag names the module and says it was not placed; nothing else may change.
        QTRY_COMPARE_WITH_TIMEOUT(m_demo.window->statusBar()->currentMessage(),
            QStringLiteral("Модуль «Тумба прикроватная» не поставлен: перетаскивание отменено"), 5000);
        QVERIFY(NewTopLevel(m_demo.Scene(), before).isEmpty());
        QCOMPARE(m_demo.Scene().TopLevelInstances(), before);
        QCOMPARE(m_undo->index(), undoCount);
        QVERIFY(!m_view->GetDraggedInstance());
        return;
    }
    // A drop adds exactly one top-level module, which may take a few event rounds after xdotool
    // ends.
    QTRY_COMPARE_WITH_TIMEOUT(NewTopLevel(m_demo.Scene(), before).size(), 1, 5000);
    ModuleInstance* placed = NewTopLevel(m_demo.Scene(), before)[0];
    QCOMPARE(placed->m_pModule->PeekPath(), path);
    // The view's configuration is the one the dragged list item carries, so the drop came from the
    // browser's item.
    QCOMPARE(m_view->GetDragConfig(), dynamic_cast<ModuleConfigListItem*>(item)->m_moduleConfig);
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Добавление модуля «Тумба прикроватная»"));
    // The placed nightstand rests 1 mm above the floor.
    QVERIFY(std::fabs(placed->GetBoundingBox().min.z - 0.001f) < 1e-4f);
    // The browser keeps its item: the drop copies.
    QVERIFY(list->row(item) >= 0);
}

// Each edit the user makes through the window changes the scene's selection or leaves it, and the
// windows show what the scene then holds: the content dock exactly as a fresh showing of it would
// be (its lists, the colour tab, the information), and the copy action for a module.
void TestGlViewDrag::windowsShowTheSceneSelection_data()
{
    QTest::addColumn<QString>("edit");
    // Before each the table is selected by a click; what the scene then holds.
    QTest::addColumn<QString>("held");
    // Each row gives the edit and the key of the named instance expected to be shown; "nothing"
    // has no key and so stands for no instance.
    QTest::newRow("click") << "click the wardrobe" << "wardrobe";
    QTest::newRow("click in the element mode") << "click the wardrobe's door" << "door";
    QTest::newRow("Ctrl+click") << "Ctrl+click the wardrobe" << "table";
    QTest::newRow("a click on the floor after Ctrl+clicks") << "click the floor" << "nothing";
    QTest::newRow("Esc after Ctrl+clicks") << "Esc" << "nothing";
    // "copy" means the one instance the paste added.
    QTest::newRow("paste") << "paste" << "copy";
    QTest::newRow("drop of a module") << "drop a nightstand" << "table";
    QTest::newRow("drop of an element") << "drop a door into the bookcase" << "bookcase";
    QTest::newRow("undo") << "undo the paste" << "nothing";
    QTest::newRow("redo") << "redo the paste" << "nothing";
    QTest::newRow("Del") << "Del" << "nothing";
    QTest::newRow("the dock's delete button") << "delete in the dock" << "nothing";
    QTest::newRow("open") << "open" << "nothing";
    QTest::newRow("new") << "new" << "nothing";
    // The chest is a dresser dropped before the edit; changing the colour of its fronts keeps it
    // selected.
    QTest::newRow("the M mode") << "recolour the chest's fronts" << "chest";
}

void TestGlViewDrag::windowsShowTheSceneSelection()
{
    QFETCH(QString, edit);
    QFETCH(QString, held);
    MainWindow& w = *m_demo.window;
    SceneManager& scene = m_view->GetSceneManager();
    SceneEditor& editor = m_view->Editor();
    ModuleContentWindow* dock = fixture::ContentDockOf(w);
    QVERIFY(dock);
    // From the example project as saved.
    QVERIFY(m_demo.PrepareProjectCommands());
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
    // The undo stack is cleared and the project marked saved, so undo and redo in a row act only
    // on its own steps.
    m_undo->clear();
    w.GetProject()->MarkSaved();
    QVERIFY(m_demo.Activate());
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    ModuleInstance* wardrobe = InstanceOf(QStringLiteral("Cabinets/Wardrobe.module"));
    ModuleInstance* bookcase = InstanceOf(QStringLiteral("Shelving/Bookcase.module"));
    QVERIFY(table && wardrobe && bookcase);
    // The pixel that shows the instance, or one of its material groups; a negative x from
    // PixelShowing fails the test with the path and group.
    const auto on = [this](const ModuleInstance* instance, const QString& group = QString()) {
        const QPoint pos = fixture::PixelShowing(m_view, instance, group);
        // QVERIFY returns from the function it is in, and this lambda returns a QPoint, so the
        // check is run in an inner lambda that returns void.
        [&] { QVERIFY2(pos.x() >= 0, qPrintable(instance->m_pModule->PeekPath() + QLatin1Char(' ') + group)); }();
        return pos;
    };
    const auto click = [this](const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ClickThroughWindow(Qt::LeftButton, modifiers, pos);
    };
    // A floor point expected to be free of modules, used for pastes and for clearing the
    // selection.
    const QPoint floor = PixelOf(Vec3(1.3f, 1.2f, 0.0f));
    // Snapshot taken before any edit, so "copy" and the drop rows find exactly what their edit
    // added.
    const QList<ModuleInstance*> before = scene.TopLevelInstances();
    // A copy of the table pasted on the floor through the view's menu.
    const auto paste = [&] {
        RightClick(on(table), [&](QMenu* menu) { Entry(menu, QStringLiteral("Копировать модуль"))->trigger(); });
        RightClick(floor, [&](QMenu* menu) { Entry(menu, QStringLiteral("Вставить модуль"))->trigger(); });
        QCOMPARE(NewTopLevel(scene, before).size(), 1);
    };
    ModuleInstance* chest = nullptr;
    if (edit == QLatin1String("recolour the chest's fronts")) {
        // The dresser is placed before the table is clicked, so the row starts from the same
        // selection as the others.
        chest = m_demo.Drop(QStringLiteral("Cabinets/Chests/Dresser.module"), Mat34::Translation(Vec3(3.6f, 2.2f, 0.0f)));
        QVERIFY(chest);
    }
    // Every row starts in the module selection mode with the table selected by a click.
    fixture::ActionOf(w, "selectModuleAction")->trigger();
    click(on(table));
    QCOMPARE(editor.SelectedModule(), table);

    if (edit == QLatin1String("click the wardrobe")) {
        click(on(wardrobe));
    } else if (edit == QLatin1String("click the wardrobe's door")) {
        fixture::ActionOf(w, "selectElementAction")->trigger();
        // In element mode the door's own pixel is clicked, so the element and not only the module
        // is selected.
        click(PixelOf(wardrobe->m_children.value(QStringLiteral("door_left"))->GetBoundingBox().GetCenter()));
    } else if (edit == QLatin1String("Ctrl+click the wardrobe")) {
        click(on(wardrobe), Qt::ControlModifier);
        // A Ctrl+click marks the wardrobe while the table stays the selected module.
        QCOMPARE(editor.MultiSelection(), QList<ModuleInstance*>{ wardrobe });
    } else if (edit == QLatin1String("click the floor") || edit == QLatin1String("Esc")) {
        click(on(wardrobe), Qt::ControlModifier);
        click(on(bookcase), Qt::ControlModifier);
        // Both Ctrl+clicks are marked before the edit that must clear them.
        QCOMPARE(editor.MultiSelection().size(), 2);
        if (edit == QLatin1String("Esc"))
            QTest::keyClick(m_view, Qt::Key_Escape);
        else
            click(floor);
        // The Ctrl+click marks go with the selection.
        QVERIFY(editor.MultiSelection().isEmpty());
    } else if (edit == QLatin1String("paste")) {
        paste();
    } else if (edit == QLatin1String("drop a nightstand")) {
        SetDragSource(DragKind::Module, QStringLiteral("Cabinets/Chests/Nightstand.module"));
        DuringDragFrom(m_ownSource.get(), [&] {
            QVERIFY(SendEnter(PixelOf(Vec3(4.6f, 1.0f, 0.0f))));
            QVERIFY(SendDrop(PixelOf(Vec3(4.6f, 1.0f, 0.0f))));
        });
        QCOMPARE(NewTopLevel(scene, before).size(), 1);
    } else if (edit == QLatin1String("drop a door into the bookcase")) {
        click(on(bookcase));
        QCOMPARE(editor.SelectedModule(), bookcase);
        SetDragSource(DragKind::Element, QStringLiteral("Elements/SectionFronts/Single/SectionDoor.module"));
        DuringDragFrom(m_ownSource.get(), [&] {
            QVERIFY(SendEnter(SlotPixel(bookcase, "front_2")));
            QVERIFY(SendDrop(SlotPixel(bookcase, "front_2")));
        });
        QVERIFY(bookcase->m_children.value(QStringLiteral("front_2")));
    } else if (edit.endsWith(QLatin1String("the paste"))) {
        paste();
        // The undo goes through the window's menu, as a user's would; QTRY then waits for the copy
        // to disappear.
        QVERIFY(fixture::ChooseFromMenu(w, "undoAction"));
        QTRY_VERIFY(NewTopLevel(scene, before).isEmpty());
        if (edit.startsWith(QLatin1String("redo"))) {
            QVERIFY(fixture::ChooseFromMenu(w, "redoAction"));
            QTRY_COMPARE(NewTopLevel(scene, before).size(), 1);
        }
    } else if (edit == QLatin1String("Del") || edit == QLatin1String("delete in the dock")) {
        const QUuid id = table->m_uuid;
        // Del deletes the selected table from the view; the other branch uses the dock's button.
        if (edit == QLatin1String("Del"))
            QTest::keyClick(m_view, Qt::Key_Delete);
        else
            QTest::mouseClick(dock->findChild<QPushButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
        QTRY_VERIFY(!ModuleInstance::FindById(scene, id));
    } else if (edit == QLatin1String("open")) {
        ModalAnswers answers;
        // Answers the file dialog that the open action shows with the demo project's file.
        answers.FileName(m_demo.folder.Path(QLatin1String(DemoProjectFileName)));
        QVERIFY(fixture::ChooseFromMenu(w, "openAction"));
        // Done checks that the prepared answer was used.
        QVERIFY(answers.Done());
    } else if (edit == QLatin1String("new")) {
        const QUuid id = table->m_uuid;
        // Starting a new project must clear the scene, so the table's id is no longer found.
        QVERIFY(fixture::ChooseFromMenu(w, "newAction"));
        QTRY_VERIFY(!ModuleInstance::FindById(scene, id));
    } else if (edit == QLatin1String("recolour the chest's fronts")) {
        click(on(chest));
        QCOMPARE(editor.SelectedModule(), chest);
        fixture::ActionOf(w, "changeColorAction")->trigger();
        // With the recolour action on, clicking the chest's Front group gives it White.
        click(on(chest, QStringLiteral("Front")));
        QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("White"));
    } else {
        QFAIL(qPrintable(edit));
    }

    // What the scene holds after the edit.
    ModuleInstance* element = editor.SelectedElement();
    ModuleInstance* shown = element ? element : editor.SelectedModule();
    if (held == QLatin1String("door")) {
        // For the door row only checks that the element belongs to the wardrobe; the exact part
        // depends on the click.
        QVERIFY(element && wardrobe->IsAncestorOf(element));
    } else {
        const QList<ModuleInstance*> added = NewTopLevel(scene, before);
        const QMap<QString, ModuleInstance*> named{ { QStringLiteral("table"), table },
            { QStringLiteral("wardrobe"), wardrobe }, { QStringLiteral("bookcase"), bookcase },
            { QStringLiteral("chest"), chest }, { QStringLiteral("copy"), added.value(0) } };
        // In every other row no element may stay selected.
        QVERIFY(!element);
        // named.value returns nullptr for "nothing", so those rows require that no module is
        // selected.
        QCOMPARE(shown, named.value(held));
    }
    // The windows show it once the edit is over: nothing of what went before, or what a fresh
    // showing of it shows.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dock->GetInstance(), shown);
    const QString text = DockText(dock);
    // With nothing shown the dock is disabled and every list and field empty.
    if (!shown) {
        QVERIFY(!dock->widget()->isEnabled());
        for (const QListWidget* list : dock->findChildren<QListWidget*>())
            QVERIFY2(list->count() == 0, qPrintable(list->objectName()));
        for (const QLineEdit* field : dock->findChildren<QLineEdit*>())
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    }
    // Shows the same instance in the dock again from scratch; its text must equal what the edit
    // left, so the edit left nothing stale in the dock.
    dock->ModuleInstanceSelected(element != nullptr, shown);
    QCOMPARE(text, DockText(dock));
    // The copy action is enabled exactly when a module is selected.
    QCOMPARE(m_view->GetCopyModuleAction()->isEnabled(), editor.SelectedModule() != nullptr);
    fixture::ActionOf(w, "rotateCameraAction")->trigger();
}

// Creates the application, calls initMain beforehand, and runs the private slots in declaration
// order, each with its data rows; the moc file below is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestGlViewDrag)
#include "test_gl_view_drag.moc"
