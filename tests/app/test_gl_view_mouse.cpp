#include "demo_main_window.h"

#include "def_room.h"
#include "def_room_dialog.h"

#include "gl_view.h"
#include "label3d.h"
#include "modal_answers.h"
#include "log_capture.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "mat_config.h"
#include "module.h"
#include "module_instance.h"
#include "module_config.h"
#include "program_globals.h"
#include "project.h"
#include "project_scene.h"
#include "report_data.h"
#include "scalar_math.h"
#include "slot.h"
#include "scene_overlaps.h"
#include "scoped_gl_context.h"
#include "status_notice_widget.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using tvp::Pi;

using fixture::TurnOf;
using fixture::WrappedAngle;

} // namespace

// The left-button modes, the middle button and the wheel of the 3D view, with mouse events sent to
// the view of the real main window over the demo project; the labels the frame draws.
class TestGlViewMouse : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        fixture::PrepareWindowTest(QStringLiteral("test_gl_view_mouse"));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void cursorsAtTheirHotSpots_data();
    void cursorsAtTheirHotSpots();
    void selectByClick();
    void ctrlTogglesAndBandSelects();
    void multiSelectionShowsItsDimensions();
    void moveAndMissedPress();
    void rotateByMouse();
    void rotate90();
    void rotate90IntoNeighbourToldAndMarked();
    void animOpensOnlyMountedParts();
    void mirrorRecordsTheParent();
    void lightKeepsTheLastLamp();
    void tapeMeasureCycle();
    void middleButtonPansInEveryMode_data();
    void middleButtonPansInEveryMode();
    void middleButtonPansDuringLeftDrag();
    void wheelZooms();
    void contextSelectionDroppedByNextPress();
    void recolourKeptBySelecting();
    void recolourWithoutAnotherColourSaysSo();
    void editThatChangesNothingMakesNoStep_data();
    void editThatChangesNothingMakesNoStep();

private:
    QPoint PixelOf(const Vec3& p) const;
    QPoint CentreOf(const ModuleInstance* instance) const;
    void Send(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Press(
        const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton);
    void Release(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
    void Move(
        const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // What a press at pos would hit.
    ModuleInstance* HitAt(const QPoint& pos);
    // A pixel that shows the material group of the instance, (-1, -1) when none does.
    QPoint GroupPixel(const ModuleInstance* instance, const QString& group);
    // A dresser alone on the free floor, in its basic colours.
    ModuleInstance* NewChest();
    ModuleInstance* InstanceOf(const QString& modulePath, int index = 0) const;
    QList<ModuleInstance*> Lamps() const;
    void ClearModified();
    // The frame shows a boxed label at the world point: its outline black, its inside white.
    void CheckLabelBoxAt(const Vec3& position, const QString& text);
    QImage Frame() const { return m_view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    // What the window's line of pieces standing in one another says while it shows; empty when
    // it does not.
    static QString OverlapLine(MainWindow& w)
    {
        const tvp::StatusLine* line = tvp::FindStatusState(w.statusBar(), QStringLiteral("overlapLine"));
        return line && line->isVisible() ? line->FullText() : QString();
    }

    fixture::DemoMainWindow m_demo;
    GLView* m_view = nullptr;
    QUndoStack* m_undo = nullptr;
};

void TestGlViewMouse::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(!m_demo.Scene().TopLevelInstances().isEmpty());
    m_view = m_demo.window->GetGLView();
    m_undo = &m_demo.Undo();
}

void TestGlViewMouse::cleanupTestCase()
{
    m_demo.Close();
}

void TestGlViewMouse::init()
{
    // Each case starts from the default camera, nothing selected and no button held.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    Release(QPoint(1, 1), Qt::LeftButton);
    Release(QPoint(1, 1), Qt::MiddleButton);
    m_view->ResetCamera(false);
    m_view->SetupViewMatrix(false);
    m_view->SetupProjection();
}

QPoint TestGlViewMouse::PixelOf(const Vec3& p) const
{
    return fixture::PixelOf(m_view, p);
}

QPoint TestGlViewMouse::CentreOf(const ModuleInstance* instance) const
{
    return PixelOf(instance->GetBoundingBox().GetCenter());
}

void TestGlViewMouse::Send(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
    Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(pos), QPointF(m_view->mapToGlobal(pos)), button, buttons, modifiers);
    QCoreApplication::sendEvent(m_view, &event);
}

void TestGlViewMouse::Press(const QPoint& pos, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    Send(QEvent::MouseButtonPress, pos, button, button, modifiers);
}

void TestGlViewMouse::Release(const QPoint& pos, Qt::MouseButton button)
{
    Send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void TestGlViewMouse::Move(const QPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    Send(QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

void TestGlViewMouse::Click(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    Press(pos, modifiers);
    Release(pos);
}

ModuleInstance* TestGlViewMouse::HitAt(const QPoint& pos)
{
    return fixture::HitAt(m_view, pos);
}

QPoint TestGlViewMouse::GroupPixel(const ModuleInstance* instance, const QString& group)
{
    return fixture::PixelShowing(m_view, instance, group);
}

ModuleInstance* TestGlViewMouse::NewChest()
{
    const std::shared_ptr<Module> module = Module::GetModule(QStringLiteral("Cabinets/Chests/Dresser.module"));
    if (!module || !module->GetBasicConfig())
        return nullptr;
    auto* chest = new ModuleInstance(
        m_demo.Scene(), module, module->GetBasicConfig()->GetValDir(), Mat34::Translation(Vec3(3.6f, 2.2f, 0.0f)));
    m_view->update();
    return chest;
}

ModuleInstance* TestGlViewMouse::InstanceOf(const QString& modulePath, int index) const
{
    for (ModuleInstance* instance : m_demo.Scene().TopLevelInstances()) {
        if (instance->m_pModule && instance->m_pModule->PeekPath() == modulePath && index-- == 0)
            return instance;
    }
    return nullptr;
}

QList<ModuleInstance*> TestGlViewMouse::Lamps() const
{
    QList<ModuleInstance*> lamps;
    for (ModuleInstance* instance : m_demo.Scene().AllInstances()) {
        if (instance->m_pModule && instance->m_pModule->HasLight())
            lamps << instance;
    }
    return lamps;
}

void TestGlViewMouse::ClearModified()
{
    m_demo.window->GetProject()->MarkSaved();
    m_demo.window->UpdateTitle();
    QVERIFY(!m_demo.window->windowTitle().startsWith(QLatin1Char('*')));
}

void TestGlViewMouse::CheckLabelBoxAt(const Vec3& position, const QString& text)
{
    const Vec3 w = m_view->ProjectPoint(position);
    const LabelBox box = MakeLabelBox(w.x, float(m_view->height()) - w.y, int(text.size()));
    const QImage frame = Frame();
    QVERIFY(frame.rect().contains(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom))));
    // The outline is smoothed over the two columns at each side; inside it is white.
    const int midY = (box.top + box.bottom) / 2;
    const auto darkest = [&frame](int x0, int y) {
        return std::min(frame.pixelColor(x0 - 1, y).lightness(), frame.pixelColor(x0, y).lightness());
    };
    QVERIFY2(darkest(box.left, midY) < 160, qPrintable(QString::number(darkest(box.left, midY))));
    QVERIFY2(darkest(box.right, midY) < 160, qPrintable(QString::number(darkest(box.right, midY))));
    QCOMPARE(frame.pixelColor(box.left + 2, box.top + 2), QColor(Qt::white));
    QCOMPARE(frame.pixelColor(box.right - 2, box.bottom - 2), QColor(Qt::white));
    // Some of the text is printed inside.
    int dark = 0;
    for (int x = box.left + 2; x < box.right - 1; ++x) {
        for (int y = box.top + 2; y < box.bottom - 1; ++y)
            dark += frame.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    }
    QVERIFY2(dark > 2 * text.size(), qPrintable(QString::number(dark)));
    // The frame used its labels up.
    QVERIFY(GetLabels3D().isEmpty());
}

void TestGlViewMouse::cursorsAtTheirHotSpots_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("hotSpot");
    const char* names[LeftButtonModeCount] = { "CamPan", "CamRot", "CamZoom", "Sel", "SelEl", "Move", "Rotate",
        "Rotate90", "Anim", "Mat", "TapeMeasure", "Mirror", "Light" };
    for (int mode = 0; mode < LeftButtonModeCount; ++mode) {
        const bool small = mode >= 3 && mode <= 9;
        QTest::newRow(names[mode]) << mode << (small ? QPoint(3, 3) : QPoint(4, 4));
    }
}

void TestGlViewMouse::cursorsAtTheirHotSpots()
{
    QFETCH(int, mode);
    QFETCH(QPoint, hotSpot);
    m_view->SetCursorMode(LeftButtonMode(mode));
    QCOMPARE(int(m_view->GetCursorMode()), mode);
    QCOMPARE(m_view->cursor().hotSpot(), hotSpot);
    QVERIFY(!m_view->cursor().pixmap().isNull());
}

void TestGlViewMouse::selectByClick()
{
    SceneEditor& editor = m_view->Editor();
    ModuleInstance* wardrobe = InstanceOf(QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_left"));
    QVERIFY(door);
    QSignalSpy selected(m_view, &GLView::ModuleInstanceSelected);

    m_view->SetCursorMode(LeftButtonMode::Sel);
    Click(CentreOf(door));
    QCOMPARE(editor.SelectedModule(), wardrobe);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toBool(), false);
    QCOMPARE(selected.at(0).at(1).value<ModuleInstance*>(), wardrobe);
    // The same module again is no news.
    Click(CentreOf(door));
    QCOMPARE(selected.size(), 1);
    // Empty floor drops the selection and tells the dock.
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QVERIFY(!editor.SelectedModule());
    QCOMPARE(selected.size(), 2);
    QVERIFY(!selected.at(1).at(1).value<ModuleInstance*>());

    m_view->SetCursorMode(LeftButtonMode::SelEl);
    Click(CentreOf(door));
    QVERIFY(editor.SelectedElement());
    QVERIFY(wardrobe->IsAncestorOf(editor.SelectedElement()));
    QVERIFY(!editor.SelectedModule());
    QCOMPARE(selected.size(), 3);
    QCOMPARE(selected.at(2).at(0).toBool(), true);
    QCOMPARE(selected.at(2).at(1).value<ModuleInstance*>(), editor.SelectedElement());
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QVERIFY(!editor.SelectedElement());
}

void TestGlViewMouse::ctrlTogglesAndBandSelects()
{
    SceneEditor& editor = m_view->Editor();
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    ModuleInstance* wardrobe = InstanceOf(QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(table && wardrobe);
    m_view->SetCursorMode(LeftButtonMode::Sel);
    const int undoCount = m_undo->index();

    // Ctrl-clicks add and remove; one on empty floor empties the list.
    Click(CentreOf(table), Qt::ControlModifier);
    QCOMPARE(editor.MultiSelection(), QList<ModuleInstance*> { table });
    Click(CentreOf(wardrobe), Qt::ControlModifier);
    QCOMPARE(editor.MultiSelection(), (QList<ModuleInstance*> { table, wardrobe }));
    Click(CentreOf(table), Qt::ControlModifier);
    QCOMPARE(editor.MultiSelection(), QList<ModuleInstance*> { wardrobe });
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)), Qt::ControlModifier);
    QVERIFY(editor.MultiSelection().isEmpty());

    // A band round the dining group: what lies inside, not the wardrobe; the Shift press empties
    // the list first.
    editor.ClearMultiSelection();
    editor.AddToMultiSelection(wardrobe);
    const Box tableBox = table->GetBoundingBox();
    const Box group(tableBox.min - Vec3(0.6f, 0.6f, 0.0f), tableBox.max + Vec3(0.6f, 0.6f, 0.2f));
    Vec3 corners[8];
    group.GetCorners(corners);
    QRect band;
    for (const Vec3& corner : corners) {
        const QPoint p = PixelOf(corner);
        band = band.isNull() ? QRect(p, p) : band.united(QRect(p, p));
    }
    const QImage beforeBand = Frame();
    Press(band.topLeft(), Qt::ShiftModifier);
    QCOMPARE(m_view->GetBandMode(), 1);
    QVERIFY(editor.MultiSelection().isEmpty());
    Move(band.center(), Qt::LeftButton, Qt::ShiftModifier);
    // The band is drawn while the button is held.
    const QImage during = Frame();
    // The band's left edge, magenta over whatever lies below; smoothing may spread it over two
    // columns.
    const int edgeY = (band.top() + band.center().y()) / 2;
    bool magenta = false;
    for (int x = band.left() - 1; x <= band.left() + 1; ++x) {
        const QColor c = during.pixelColor(x, edgeY);
        const QColor b = beforeBand.pixelColor(x, edgeY);
        magenta = magenta || (c.blue() - b.blue() > 25 && c.green() < b.green());
    }
    QVERIFY(magenta);
    Move(band.bottomRight(), Qt::LeftButton, Qt::ShiftModifier);
    Release(band.bottomRight());
    QCOMPARE(m_view->GetBandMode(), 0);
    QVERIFY(editor.MultiSelection().contains(table));
    QVERIFY(!editor.MultiSelection().contains(wardrobe));
    int chairs = 0;
    for (ModuleInstance* member : std::as_const(editor.MultiSelection())) {
        QVERIFY(!member->m_pParent);
        chairs += member->m_pModule->PeekPath() == QLatin1String("Chairs/Chair.module") ? 1 : 0;
    }
    QCOMPARE(chairs, 4);
    QCOMPARE(m_undo->index(), undoCount);
    editor.ClearMultiSelection();
}

void TestGlViewMouse::multiSelectionShowsItsDimensions()
{
    SceneEditor& editor = m_view->Editor();
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    editor.ClearMultiSelection();
    editor.AddToMultiSelection(table);
    const Box box = editor.GetSelectionBox();
    const Camera& camera = m_view->GetCamera();
    const BoxDimensionEdges edges = ChooseBoxDimensionEdges(box, camera.GetEyeLoc(), camera.GetViewAxis());
    QVERIFY(edges.valid);
    // The default camera looks from above: the height is not labelled, width and depth are.
    QCOMPARE(camera.GetViewAxis(), 4);
    QVERIFY(edges.labelled[0] && edges.labelled[1] && !edges.labelled[2]);
    CheckLabelBoxAt(edges.midpoints[0], tvp::LengthToText(edges.size.x));
    CheckLabelBoxAt(edges.midpoints[1], tvp::LengthToText(edges.size.y));
    editor.ClearMultiSelection();
}

void TestGlViewMouse::moveAndMissedPress()
{
    SceneEditor& editor = m_view->Editor();
    // A chair the mouse reaches at its middle.
    ModuleInstance* chair = nullptr;
    for (int i = 0; i < 4 && !chair; ++i) {
        ModuleInstance* candidate = InstanceOf(QStringLiteral("Chairs/Chair.module"), i);
        ModuleInstance* hit = candidate ? HitAt(CentreOf(candidate)) : nullptr;
        if (hit && hit->GetTopLevel() == candidate)
            chair = candidate;
    }
    QVERIFY(chair);
    m_view->SetCursorMode(LeftButtonMode::Move);
    const int undoCount = m_undo->index();
    const Vec3 before = chair->m_worldTransform.GetTranslation();
    const QPoint start = CentreOf(chair);
    Press(start);
    QCOMPARE(editor.MovedInstance(), chair);
    for (int i = 1; i <= 5; ++i)
        Move(start + QPoint(0, 6 * i));
    Release(start + QPoint(0, 30));
    const Vec3 after = chair->m_worldTransform.GetTranslation();
    QVERIFY2((after - before).GetLength() > 0.05f, qPrintable(QString::number((after - before).GetLength())));
    // On the floor as before, give or take the millimetre the room keeps.
    QVERIFY(std::fabs(after.z - before.z) < 0.01f);
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Перемещение модуля «Стул»"));
    m_undo->undo();
    QVERIFY((chair->m_worldTransform.GetTranslation() - before).GetLength() < 1e-5f);

    // A press beside everything moves nothing, even with a module left over from a quarter turn.
    editor.SetMovedInstance(chair);
    const QPoint floor = PixelOf(Vec3(4.2f, 2.4f, 0.0f));
    const int undone = m_undo->index();
    Press(floor);
    for (int i = 1; i <= 5; ++i)
        Move(floor + QPoint(6 * i, 6 * i));
    Release(floor + QPoint(30, 30));
    QVERIFY((chair->m_worldTransform.GetTranslation() - before).GetLength() < 1e-5f);
    QCOMPARE(m_undo->index(), undone);
    editor.SetMovedInstance(nullptr);
}

void TestGlViewMouse::rotateByMouse()
{
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    m_view->SetCursorMode(LeftButtonMode::Rotate);
    const int undoCount = m_undo->index();
    const float turn = TurnOf(table);
    const QPoint start = CentreOf(table);
    Press(start);
    // One degree per pixel, however the drag is cut up.
    for (int i = 1; i <= 9; ++i)
        Move(start + QPoint(10 * i, i % 2));
    Release(start + QPoint(90, 1));
    QVERIFY2(std::fabs(WrappedAngle(TurnOf(table) - turn - Pi / 2.0f)) < 1e-3f, qPrintable(QString::number(TurnOf(table))));
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Поворот модуля «Стол обеденный»"));
    m_undo->undo();
    QVERIFY(std::fabs(WrappedAngle(TurnOf(table) - turn)) < 1e-4f);

    // Beside everything: no turn, no record.
    const QPoint floor = PixelOf(Vec3(4.2f, 2.4f, 0.0f));
    Press(floor);
    Move(floor + QPoint(45, 0));
    Release(floor + QPoint(45, 0));
    QVERIFY(std::fabs(WrappedAngle(TurnOf(table) - turn)) < 1e-4f);
    QCOMPARE(m_undo->index(), undoCount);
}

void TestGlViewMouse::rotate90()
{
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    m_view->SetCursorMode(LeftButtonMode::Rotate90);
    const int undoCount = m_undo->index();
    const float turn = TurnOf(table);
    Click(CentreOf(table));
    QVERIFY(std::fabs(WrappedAngle(TurnOf(table) - turn + Pi / 2.0f)) < 1e-3f);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Поворот модуля на 90° «Стол обеденный»"));
    // The next press beside everything turns the same module again.
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QVERIFY(std::fabs(WrappedAngle(TurnOf(table) - turn + Pi)) < 1e-3f);
    QCOMPARE(m_undo->index(), undoCount + 2);
    m_undo->undo();
    m_undo->undo();
    QVERIFY(std::fabs(WrappedAngle(TurnOf(table) - turn)) < 1e-4f);
    m_view->Editor().SetMovedInstance(nullptr);
}

void TestGlViewMouse::rotate90IntoNeighbourToldAndMarked()
{
    MainWindow& w = *m_demo.window;
    SceneManager& scene = m_demo.Scene();
    // The demo project as it was for the other cases, however this one ends.
    struct Reopen
    {
        fixture::DemoMainWindow& demo;
        ~Reopen()
        {
            QString error;
            demo.OpenProject(&error);
        }
    } reopen { m_demo };
    const int undoCount = m_undo->index();
    const std::shared_ptr<Module> module = Module::GetModule(QStringLiteral("Cabinets/Chests/Nightstand.module"));
    QVERIFY(module && module->GetBasicConfig());
    // On the free floor beside the dining group.
    auto* nightstand = new ModuleInstance(
        scene, module, module->GetBasicConfig()->GetValDir(), Mat34::Translation(Vec3(4.6f, 2.4f, 0.0f)));
    m_view->update();

    // Where R and a click turn the nightstand, alone.
    const Box before = nightstand->GetBoundingBox();
    QVERIFY(ActivateAndWait(&w));
    QTest::keyClick(&w, Qt::Key_R);
    QCOMPARE(int(m_view->GetCursorMode()), int(LeftButtonMode::Rotate90));
    Click(CentreOf(nightstand));
    QCOMPARE(m_undo->index(), undoCount + 1);
    const Box after = nightstand->GetBoundingBox();
    QVERIFY(fixture::ChooseFromMenu(w, "undoAction"));
    QTRY_COMPARE(m_undo->index(), undoCount);
    QVERIFY(std::fabs(nightstand->GetBoundingBox().min.x - before.min.x) < 1e-4f
        && std::fabs(nightstand->GetBoundingBox().max.y - before.max.y) < 1e-4f);
    // The chest against the nightstand, 5 mm clear, on the side the turn reaches out to, as a move
    // that stops at contact leaves it.
    ModuleInstance* chest = NewChest();
    QVERIFY(chest);
    const Box c = chest->GetBoundingBox();
    Vec3 shift(0.0f, 0.0f, 0.0f);
    if (after.max.y - before.max.y > 0.05f)
        shift = Vec3(before.min.x - c.min.x, before.max.y + 0.005f - c.min.y, 0.0f);
    else if (before.min.y - after.min.y > 0.05f)
        shift = Vec3(before.min.x - c.min.x, before.min.y - 0.005f - c.max.y, 0.0f);
    else if (after.max.x - before.max.x > 0.05f)
        shift = Vec3(before.max.x + 0.005f - c.min.x, before.min.y - c.min.y, 0.0f);
    else
        shift = Vec3(before.min.x - 0.005f - c.max.x, before.min.y - c.min.y, 0.0f);
    PutInstanceAt(chest, InstancePosition(chest) + shift);
    const auto overlapsText = [&scene]() {
        QString text;
        for (const SceneOverlaps::Overlap& o : scene.Overlaps().Found()) {
            const Box a = o.inside->GetBoundingBox();
            text += o.inside->m_pModule->GetFileName() + QLatin1Char('/')
                + (o.other ? o.other->m_pModule->GetFileName() : QStringLiteral("room"))
                + QStringLiteral(" %1 %2 %3 %4; ").arg(a.min.x).arg(a.min.y).arg(a.max.x).arg(a.max.y);
        }
        return text;
    };
    QTRY_VERIFY2(scene.Overlaps().Found().isEmpty(), qPrintable(overlapsText()));
    m_view->update();
    // Each named as the assembling list names it: by name and number.
    ModuleInstance::NumberTopLevelInstances(scene);
    const QString told = QStringLiteral("Модуль «Тумба прикроватная» № %1 стоит внутри «Комод» № %2: отодвиньте его")
                             .arg(nightstand->m_reportNumber)
                             .arg(chest->m_reportNumber);
    QVERIFY(nightstand->m_reportNumber > 0 && chest->m_reportNumber > 0);
    // A pixel of the chest's top that the nightstand covers neither way.
    const Box placed = chest->GetBoundingBox();
    const Vec3 far(placed.min.x + (before.min.x > placed.GetCenter().x ? 0.1f : placed.max.x - placed.min.x - 0.1f),
        placed.min.y + (before.min.y > placed.GetCenter().y ? 0.1f : placed.max.y - placed.min.y - 0.1f), placed.max.z);
    const QPoint onChest = PixelOf(far);
    QVERIFY(HitAt(onChest) && chest->IsAncestorOf(HitAt(onChest)) == (HitAt(onChest) != chest));
    const QColor plain = Frame().pixelColor(onChest);

    // R and a click: the nightstand turns into the chest. Told in the status line, both marked.
    Click(CentreOf(nightstand));
    QCOMPARE(m_undo->index(), undoCount + 1);
    QTRY_COMPARE(OverlapLine(w), told);
    QCOMPARE(scene.Overlaps().Pieces().size(), 2);
    const QColor marked = Frame().pixelColor(onChest);
    QVERIFY2(marked.red() - marked.green() > plain.red() - plain.green() + 5,
        qPrintable(plain.name() + QLatin1Char(' ') + marked.name()));
    // Undone from the menu: apart, the line and the marks gone; redone: told and marked again.
    QVERIFY(fixture::ChooseFromMenu(w, "undoAction"));
    QTRY_COMPARE(OverlapLine(w), QString());
    QTRY_VERIFY(scene.Overlaps().Pieces().isEmpty());
    QCOMPARE(Frame().pixelColor(onChest), plain);
    QVERIFY(fixture::ChooseFromMenu(w, "redoAction"));
    QTRY_COMPARE(OverlapLine(w), told);
    QCOMPARE(Frame().pixelColor(onChest), marked);

    // A menu opened from the bar and run over entry by entry: their hints take the bar's message,
    // the overlap keeps its own place, whole, while the menu is open and after it is closed.
    w.statusBar()->showMessage(QStringLiteral("Готово"));
    QMenu* menu = w.menuBar()->actions().first()->menu();
    QVERIFY(menu && ActivateAndWait(&w));
    QTest::mouseClick(w.menuBar(), Qt::LeftButton, {}, w.menuBar()->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    for (QAction* entry : menu->actions()) {
        if (!entry->isSeparator() && entry->isVisible())
            QTest::mouseMove(menu, menu->actionGeometry(entry).center());
    }
    QTRY_VERIFY(w.statusBar()->currentMessage() != QStringLiteral("Готово"));
    QCOMPARE(OverlapLine(w), told);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(OverlapLine(w), told);
    const tvp::StatusLine* line = tvp::FindStatusState(w.statusBar(), QStringLiteral("overlapLine"));
    QTRY_COMPARE(line->text(), told);
    QVERIFY(line->visibleRegion().boundingRect().width() >= line->fontMetrics().horizontalAdvance(told));

    // Moved out, as the user does: the line and the marks go. The press takes what it hits, the
    // nightstand or the chest around it.
    m_view->SetCursorMode(LeftButtonMode::Move);
    const Vec3 chestAt = InstancePosition(chest);
    const QPoint grab = CentreOf(nightstand);
    const Vec3 away = nightstand->GetBoundingBox().GetCenter() + (before.GetCenter() - placed.GetCenter()) * 1.5f;
    Press(grab);
    for (int i = 1; i <= 10; ++i)
        Move(grab + (PixelOf(away) - grab) * i / 10);
    Release(PixelOf(away));
    QTRY_VERIFY(scene.Overlaps().Pieces().isEmpty());
    QTRY_COMPARE(OverlapLine(w), QString());
    // Undone, it stands inside again; the piece the undo moved back is named first, the
    // nightstand still inside the chest.
    const bool chestMoved = (InstancePosition(chest) - chestAt).GetLength() > 0.01f;
    QVERIFY(fixture::ChooseFromMenu(w, "undoAction"));
    QTRY_COMPARE(OverlapLine(w),
        chestMoved ? QStringLiteral("Модуль «Комод» № %1 заходит в «Тумба прикроватная» № %2: отодвиньте его")
                         .arg(chest->m_reportNumber)
                         .arg(nightstand->m_reportNumber)
                   : told);

    m_view->SetCursorMode(LeftButtonMode::Sel);
    m_view->Editor().SetMovedInstance(nullptr);
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
    QTRY_COMPARE(OverlapLine(w), QString());
    QVERIFY(scene.Overlaps().Pieces().isEmpty());
}

void TestGlViewMouse::animOpensOnlyMountedParts()
{
    AnimationList& animations = m_view->GetAnimations();
    QVERIFY(animations.GetAnimations().isEmpty());
    ModuleInstance* wardrobe = InstanceOf(QStringLiteral("Cabinets/Wardrobe.module"));
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(wardrobe && table);
    m_view->SetCursorMode(LeftButtonMode::Anim);
    const int undoCount = m_undo->index();

    // A top-level module never opens.
    Click(CentreOf(table));
    QVERIFY(animations.GetAnimations().isEmpty());
    QVERIFY(!table->m_animating);

    // A part whose slot does not animate, nor any slot above it, stays as it is.
    ModuleInstance* fixedPart = nullptr;
    QPoint fixedPixel;
    for (ModuleInstance* instance : QList<ModuleInstance*>(m_demo.Scene().AllInstances())) {
        if (!instance->m_pParent)
            continue;
        const QPoint pixel = CentreOf(instance);
        if (!m_view->rect().contains(pixel))
            continue;
        ModuleInstance* hit = HitAt(pixel);
        if (hit && hit->m_pParent && !hit->GetAnimationRoot()->m_pSlot->IsAnimEnabled()) {
            fixedPart = hit;
            fixedPixel = pixel;
            break;
        }
    }
    QVERIFY(fixedPart);
    Click(fixedPixel);
    QVERIFY(animations.GetAnimations().isEmpty());

    // The closed door opens; a second click while it moves does nothing more.
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_left"));
    QVERIFY(door && door->m_pSlot->IsAnimEnabled());
    const int position = door->GetPosId();
    const QPoint onDoor = CentreOf(door);
    QVERIFY(door->IsAncestorOf(HitAt(onDoor)) || HitAt(onDoor) == door);
    Click(onDoor);
    QCOMPARE(animations.GetAnimations().size(), 1);
    QVERIFY(door->IsAnimating());
    Click(onDoor);
    QCOMPARE(animations.GetAnimations().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(animations.GetAnimations().isEmpty(), 5000);
    QCOMPARE(door->GetPosId(), 1 - position);
    QVERIFY(!door->IsAnimating());
    // Opening is no edit.
    QCOMPARE(m_undo->index(), undoCount);
    // Back as it was for the other cases.
    Click(CentreOf(door));
    QTRY_VERIFY_WITH_TIMEOUT(animations.GetAnimations().isEmpty(), 5000);
    QCOMPARE(door->GetPosId(), position);
}

void TestGlViewMouse::mirrorRecordsTheParent()
{
    // The wall cabinet's one door hangs left; its mirror hangs it right.
    ModuleInstance* cabinet = InstanceOf(QStringLiteral("Shelving/WallCabinet.module"));
    QVERIFY(cabinet);
    ModuleInstance* door = cabinet->m_children.value(QStringLiteral("door_left"));
    QVERIFY(door);
    QVERIFY(!cabinet->m_children.value(QStringLiteral("door_right")));
    m_view->SetCursorMode(LeftButtonMode::Mirror);
    const int undoCount = m_undo->index();
    std::unique_ptr<ValDir> before(cabinet->GetConfig(nullptr));
    const QUuid id = cabinet->m_uuid;

    // Beside everything: nothing.
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QCOMPARE(m_undo->index(), undoCount);

    Click(CentreOf(door));
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(m_undo->index() - 1), QStringLiteral("Отзеркаливание «Шкаф навесной»"));
    QVERIFY(!cabinet->m_children.value(QStringLiteral("door_left")));
    QVERIFY(cabinet->m_children.value(QStringLiteral("door_right")));
    m_undo->undo();
    ModuleInstance* restored = ModuleInstance::FindById(m_demo.Scene(), id);
    QVERIFY(restored);
    std::unique_ptr<ValDir> undone(restored->GetConfig(nullptr));
    QVERIFY(ValDir_Compare(undone.get(), before.get()) && ValDir_Compare(before.get(), undone.get()));
    QVERIFY(restored->m_children.value(QStringLiteral("door_left")));
}

void TestGlViewMouse::lightKeepsTheLastLamp()
{
    ModuleInstance* floorLamp = InstanceOf(QStringLiteral("Decor/FloorLamp.module"));
    QVERIFY(floorLamp);
    const QPoint onLamp = CentreOf(floorLamp);
    ModuleInstance* hit = HitAt(onLamp);
    QVERIFY(hit && hit->GetTopLevel() == floorLamp);
    m_view->SetCursorMode(LeftButtonMode::Light);
    const int undoCount = m_undo->index();
    QList<ModuleInstance*> wasLit;
    for (ModuleInstance* lamp : Lamps()) {
        if (lamp->IsLightOn())
            wasLit << lamp;
    }

    // Two lit lamps: the click switches the floor lamp off, one undo step.
    for (ModuleInstance* lamp : Lamps())
        lamp->SetLightOn(false);
    ModuleInstance* other = nullptr;
    for (ModuleInstance* lamp : Lamps()) {
        if (lamp->GetTopLevel() != floorLamp) {
            other = lamp;
            break;
        }
    }
    QVERIFY(other);
    other->SetLightOn(true);
    floorLamp->SetLightOn(true);
    QCOMPARE(ModuleInstance::CountLitLights(m_demo.Scene()), 2);
    ClearModified();
    Click(onLamp);
    QVERIFY(!floorLamp->IsLightOn());
    QCOMPARE(ModuleInstance::CountLitLights(m_demo.Scene()), 1);
    QVERIFY(m_demo.window->windowTitle().startsWith(QLatin1Char('*')));
    QCOMPARE(m_undo->index(), undoCount + 1);
    QCOMPARE(m_undo->text(undoCount), QStringLiteral("Переключение света «Торшер»"));
    m_undo->undo();
    QVERIFY(floorLamp->IsLightOn());
    QCOMPARE(ModuleInstance::CountLitLights(m_demo.Scene()), 2);
    m_undo->redo();
    QVERIFY(!floorLamp->IsLightOn());

    // Off again on: marked too.
    ClearModified();
    Click(onLamp);
    QVERIFY(floorLamp->IsLightOn());
    QVERIFY(m_demo.window->windowTitle().startsWith(QLatin1Char('*')));

    // The last lit lamp stays on, and nothing changed.
    other->SetLightOn(false);
    QCOMPARE(ModuleInstance::CountLitLights(m_demo.Scene()), 1);
    ClearModified();
    Click(onLamp);
    QVERIFY(floorLamp->IsLightOn());
    QCOMPARE(ModuleInstance::CountLitLights(m_demo.Scene()), 1);
    QVERIFY(!m_demo.window->windowTitle().startsWith(QLatin1Char('*')));

    // Beside everything: nothing.
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QVERIFY(floorLamp->IsLightOn());
    QVERIFY(!m_demo.window->windowTitle().startsWith(QLatin1Char('*')));
    // The two switches are on the stack, the refused one is not.
    QCOMPARE(m_undo->index(), undoCount + 2);

    for (ModuleInstance* lamp : Lamps())
        lamp->SetLightOn(wasLit.contains(lamp));
}

void TestGlViewMouse::tapeMeasureCycle()
{
    m_view->SetCursorMode(LeftButtonMode::TapeMeasure);
    const TapeMeasure& tape = m_view->GetTapeMeasure();
    QCOMPARE(tape.state, int(TapeMeasure::Off));
    const auto near = [](const Vec3& a, const Vec3& b) { return (a - b).GetLength() < 0.03f; };
    // Open floor between the table and the lamp.
    const Vec3 a(4.2f, 2.4f, 0.0f);
    const Vec3 b(4.8f, 2.6f, 0.0f);
    const Vec3 c(4.6f, 3.0f, 0.0f);
    const Vec3 offAxis(4.3f, 3.0f, 0.0f);
    for (const Vec3& p : { a, b, c, offAxis })
        QVERIFY(!HitAt(PixelOf(p)));

    Click(PixelOf(a));
    QCOMPARE(tape.state, int(TapeMeasure::Measuring));
    QVERIFY(near(tape.start, a));
    QVERIFY(near(tape.end, a));
    // The end follows the mouse without a button.
    Move(PixelOf(b), Qt::NoButton);
    QVERIFY(near(tape.end, b));
    QVERIFY(!tape.snapToAxis);
    // Shift keeps only the largest component: along y here.
    Move(PixelOf(offAxis), Qt::NoButton, Qt::ShiftModifier);
    QVERIFY(tape.snapToAxis);
    QVERIFY(std::fabs(tape.end.x - tape.start.x) < 1e-5f);
    QVERIFY(near(tape.end, Vec3(tape.start.x, offAxis.y, 0.0f)));
    Move(PixelOf(c), Qt::NoButton);
    QVERIFY(near(tape.end, c));
    // The second click fixes it; the end stays put from then on.
    Click(PixelOf(c));
    QCOMPARE(tape.state, int(TapeMeasure::Fixed));
    const Vec3 fixedEnd = tape.end;
    Move(PixelOf(b), Qt::NoButton);
    QCOMPARE(tape.end, fixedEnd);
    // Its length, boxed above its middle.
    CheckLabelBoxAt(tape.LabelPosition(false), tvp::LengthToText((tape.end - tape.start).GetLength()));
    // It stays in the other modes.
    m_view->SetCursorMode(LeftButtonMode::CamRot);
    CheckLabelBoxAt(tape.LabelPosition(false), tvp::LengthToText((tape.end - tape.start).GetLength()));
    m_view->SetCursorMode(LeftButtonMode::TapeMeasure);
    // The third click clears it.
    Click(PixelOf(b));
    QCOMPARE(tape.state, int(TapeMeasure::Off));

    // A view from above, looking past the room: clicks beside every surface change nothing.
    Camera& camera = m_view->GetCamera();
    CameraState above;
    above.pitchAngle = camera.GetMinPitch();
    camera.SetState(above);
    m_view->SetupViewMatrix(false);
    m_view->SetupProjection();
    float t = 0.0f;
    Vec3 normal;
    const QPoint corner(2, 2);
    m_view->UpdateMouseRay(corner);
    QVERIFY(!m_view->GetSceneManager().Pick(camera.GetRayOrigin(), camera.GetRayDir(), t, normal, false));
    Click(corner);
    QCOMPARE(tape.state, int(TapeMeasure::Off));
    Click(PixelOf(a));
    QCOMPARE(tape.state, int(TapeMeasure::Measuring));
    Click(corner);
    QCOMPARE(tape.state, int(TapeMeasure::Measuring));
    // A new project switches it off.
    m_view->ResetCamera(false);
    QCOMPARE(tape.state, int(TapeMeasure::Off));
}

void TestGlViewMouse::middleButtonPansInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode < LeftButtonModeCount; ++mode)
        QTest::newRow(qPrintable(QString::number(mode))) << mode;
}

void TestGlViewMouse::middleButtonPansInEveryMode()
{
    QFETCH(int, mode);
    m_view->SetCursorMode(LeftButtonMode(mode));
    const int undoCount = m_undo->index();
    const QList<ModuleInstance*> instances = m_demo.Scene().AllInstances();
    const Camera& camera = m_view->GetCamera();
    const Vec3 target = camera.GetTargetLoc();
    const float heading = camera.GetHeadAngle();
    const QPoint start = CentreOf(InstanceOf(QStringLiteral("Tables/Dining/Table.module")));
    Press(start, Qt::NoModifier, Qt::MiddleButton);
    Move(start + QPoint(40, 10), Qt::MiddleButton);
    Release(start + QPoint(40, 10), Qt::MiddleButton);
    QVERIFY((camera.GetTargetLoc() - target).GetLength() > 0.05f);
    QCOMPARE(camera.GetHeadAngle(), heading);
    QCOMPARE(m_undo->index(), undoCount);
    QCOMPARE(m_demo.Scene().AllInstances(), instances);
    QCOMPARE(m_view->GetTapeMeasure().state, int(TapeMeasure::Off));
}

void TestGlViewMouse::middleButtonPansDuringLeftDrag()
{
    m_view->SetCursorMode(LeftButtonMode::CamRot);
    const Camera& camera = m_view->GetCamera();
    const Vec3 target = camera.GetTargetLoc();
    const float heading = camera.GetHeadAngle();
    const QPoint start(500, 300);
    Press(start);
    Move(start + QPoint(30, 0));
    QVERIFY(camera.GetHeadAngle() != heading);
    QCOMPARE(camera.GetTargetLoc(), target);
    const float turned = camera.GetHeadAngle();
    Send(QEvent::MouseButtonPress, start + QPoint(30, 0), Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton);
    Move(start + QPoint(60, 20), Qt::LeftButton | Qt::MiddleButton);
    // Both act on the same move.
    QVERIFY((camera.GetTargetLoc() - target).GetLength() > 0.05f);
    QVERIFY(camera.GetHeadAngle() != turned);
    Send(QEvent::MouseButtonRelease, start + QPoint(60, 20), Qt::MiddleButton, Qt::LeftButton);
    const Vec3 panned = camera.GetTargetLoc();
    const float turnedMore = camera.GetHeadAngle();
    Move(start + QPoint(90, 20));
    QCOMPARE(camera.GetTargetLoc(), panned);
    QVERIFY(camera.GetHeadAngle() != turnedMore);
    Release(start + QPoint(90, 20));
    Move(start + QPoint(120, 20), Qt::NoButton);
    QCOMPARE(camera.GetTargetLoc(), panned);
}

void TestGlViewMouse::wheelZooms()
{
    const Camera& camera = m_view->GetCamera();
    const float distance = camera.GetEyeDist();
    const QPoint pos(500, 300);
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(pos), QPointF(m_view->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_view, &event);
    };
    wheel(120);
    QVERIFY(std::fabs(camera.GetEyeDist() - distance * 0.9f) < 1e-4f);
    wheel(-120);
    wheel(-120);
    QVERIFY(std::fabs(camera.GetEyeDist() - distance / 0.9f) < 1e-4f);
}

void TestGlViewMouse::contextSelectionDroppedByNextPress()
{
    SceneEditor& editor = m_view->Editor();
    ModuleInstance* table = InstanceOf(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    const QPoint onTable = CentreOf(table);
    QVERIFY(WithNextPopupMenu(
        [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, onTable, m_view->mapToGlobal(onTable));
            QCoreApplication::sendEvent(m_view, &event);
        },
        [](QMenu*) {}));
    QCOMPARE(editor.SelectedModule(), table);
    // The next press, in a camera mode too, drops what the menu's pick selected.
    m_view->SetCursorMode(LeftButtonMode::CamRot);
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QVERIFY(!editor.SelectedModule());
    QVERIFY(!editor.SelectedElement());
    // A selection by click stays over the following presses.
    m_view->SetCursorMode(LeftButtonMode::Sel);
    Click(onTable);
    QCOMPARE(editor.SelectedModule(), table);
    m_view->SetCursorMode(LeftButtonMode::CamRot);
    Click(PixelOf(Vec3(4.2f, 2.4f, 0.0f)));
    QCOMPARE(editor.SelectedModule(), table);
    m_view->SelectInstance(nullptr);
}

namespace {

// The report row of the article in the scene: its colour code, colour name and price.
QString ReportRowOf(const SceneManager& scene, const QString& cipher)
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    for (const ReportEntry& row : std::as_const(report->m_items)) {
        if (row.m_cipher == cipher)
            return row.m_material + QLatin1Char('|') + row.colourName() + QLatin1Char('|')
                + QString::number(row.m_price, 'f', 2);
    }
    return QString();
}

} // namespace

void TestGlViewMouse::recolourKeptBySelecting()
{
    ModuleInstance* chest = NewChest();
    QVERIFY(chest);
    const QUuid id = chest->m_uuid;
    QPoint front = GroupPixel(chest, QStringLiteral("Front"));
    QVERIFY(front.x() >= 0);
    ClearModified();
    m_undo->clear();

    // "Изменить цвет" on the fronts: oak, then walnut fits no configuration, white does ("12a").
    m_view->SetCursorMode(LeftButtonMode::Mat);
    Click(front);
    QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("White"));
    QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Body")), QStringLiteral("Oak"));
    QCOMPARE(m_undo->count(), 1);
    QCOMPARE(m_undo->text(0), QStringLiteral("Применение материала «Белый»"));
    const QString row = ReportRowOf(m_demo.Scene(), QStringLiteral("DR-1"));
    QCOMPARE(row.section(QLatin1Char('|'), 0, 1), QStringLiteral("12a|Дуб с белыми фасадами"));

    // Saved, opened again and selected by a click: nothing changes.
    const QString path = m_demo.folder.Path(QStringLiteral("recoloured.tvp"));
    QVERIFY(m_demo.window->GetProject()->Save(path));
    QVERIFY(m_demo.window->GetProject()->Load(path));
    chest = ModuleInstance::FindById(m_demo.Scene(), id);
    QVERIFY(chest);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    const int steps = m_undo->count();
    m_view->SetCursorMode(LeftButtonMode::Sel);
    front = GroupPixel(chest, QStringLiteral("Front"));
    QVERIFY(front.x() >= 0);
    Click(front);
    QCOMPARE(m_view->Editor().SelectedModule(), chest);
    QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("White"));
    QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Body")), QStringLiteral("Oak"));
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    QVERIFY(!m_demo.window->windowTitle().startsWith(QLatin1Char('*')));
    QCOMPARE(m_undo->count(), steps);
    QCOMPARE(ReportRowOf(m_demo.Scene(), QStringLiteral("DR-1")), row);

    // The room as the other cases know it.
    m_view->SelectInstance(nullptr);
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
}

void TestGlViewMouse::recolourWithoutAnotherColourSaysSo()
{
    // The chest's body beside oak fronts: the catalogue sells it in oak only. Walnut and white are
    // tried and passed by.
    ModuleInstance* chest = NewChest();
    QVERIFY(chest);
    const QPoint body = GroupPixel(chest, QStringLiteral("Body"));
    QVERIFY(body.x() >= 0);
    QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("Oak"));
    ClearModified();
    m_undo->clear();
    const std::unique_ptr<ValDir> before(chest->GetConfig(nullptr));

    LogCapture log;
    m_view->SetCursorMode(LeftButtonMode::Mat);
    Click(body);
    // Told in the status bar; nothing changed, nothing to undo, nothing logged as a fault.
    QCOMPARE(m_demo.window->statusBar()->currentMessage(),
        QStringLiteral("У этой части нет другого цвета при нынешних цветах остальных частей"));
    QCOMPARE(chest->GetGroupMaterial(QStringLiteral("Body")), QStringLiteral("Oak"));
    const std::unique_ptr<ValDir> after(chest->GetConfig(nullptr));
    QVERIFY(ValDir_Compare(before.get(), after.get()) && ValDir_Compare(after.get(), before.get()));
    QCOMPARE(m_undo->count(), 0);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    QCOMPARE(log.errors, QStringList());
    QCOMPARE(log.Count(QStringLiteral("конфигурация не найдена")), 0);

    m_view->SetCursorMode(LeftButtonMode::Sel);
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
}

namespace {

// What a save writes of the pieces and of the room.
QByteArray SavedScene(SceneManager& scene)
{
    ValDir root(nullptr, QString());
    ProjectScene::WriteInstances(scene, &root);
    if (scene.GetRoom())
        scene.GetRoom()->Save(root.NewDir(QStringLiteral("Room")));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    root.Write(out);
    return bytes;
}

} // namespace

void TestGlViewMouse::editThatChangesNothingMakesNoStep_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("piece");
    // The mouse's steps from the press, in pixels, the last one where it is let go.
    QTest::addColumn<QList<QPoint>>("steps");

    const QString wardrobe = QStringLiteral("Cabinets/Wardrobe.module");
    const QString chair = QStringLiteral("Chairs/Chair.module");
    const QString table = QStringLiteral("Tables/Dining/Table.module");
    QTest::newRow("move tool: a click on the wardrobe") << "moveModuleAction" << wardrobe << QList<QPoint>();
    QTest::newRow("move tool: a click on a chair") << "moveModuleAction" << chair << QList<QPoint>();
    QTest::newRow("move tool: the mouse stirred on the spot")
        << "moveModuleAction" << chair << QList<QPoint>{ { 0, 0 }, { 0, 0 } };
    QTest::newRow("turn tool: a click") << "rotateModuleAction" << table << QList<QPoint>();
    QTest::newRow("turn tool: a drag straight down")
        << "rotateModuleAction" << table << QList<QPoint>{ { 0, 10 }, { 0, 20 } };
    // (A turn there and back keeps a piece on the floor a millimetre inside the room, as every
    // turn does: a change; the scene's tests turn one clear of the room's walls.)
    QTest::newRow("mirror tool: a chair has nothing to mirror") << "mirrorAction" << chair << QList<QPoint>();
    QTest::newRow("light tool: a chair has no lamp") << "lightAction" << chair << QList<QPoint>();
    QTest::newRow("room dialog: OK as it stands") << "" << QString() << QList<QPoint>();
}

void TestGlViewMouse::editThatChangesNothingMakesNoStep()
{
    // Each way of editing the furniture or the room, given an edit that changes nothing, through
    // the tool a user takes and the mouse in the view: no undo step in the Edit menu, no modified
    // mark in the title, and the pieces a save writes are what they were.
    QFETCH(QString, tool);
    QFETCH(QString, piece);
    QFETCH(QList<QPoint>, steps);
    MainWindow& w = *m_demo.window;
    ClearModified();
    QAction* undo = fixture::ActionOf(w, "undoAction");
    QVERIFY(undo);
    const int index = m_undo->index();
    const int count = m_undo->count();
    const QString undoText = undo->text();
    const bool undoOffered = undo->isEnabled();
    const QByteArray saved = SavedScene(m_demo.Scene());

    if (tool.isEmpty()) {
        ModalAnswers answers;
        answers.ThenOn<DefRoomDialog>([](DefRoomDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                Qt::LeftButton);
        });
        QVERIFY(ActivateAndWait(&w));
        QTest::keyClick(&w, Qt::Key_F5);
        QTRY_COMPARE(answers.Answered(), 1);
        QVERIFY(!answers.TimedOut());
    } else {
        // The piece of that kind the mouse reaches at its middle.
        ModuleInstance* target = nullptr;
        for (int i = 0; i < 4 && !target; ++i) {
            ModuleInstance* candidate = InstanceOf(piece, i);
            ModuleInstance* hit = candidate ? HitAt(CentreOf(candidate)) : nullptr;
            if (hit && hit->GetTopLevel() == candidate)
                target = candidate;
        }
        QVERIFY(target);
        fixture::ActionOf(w, qPrintable(tool))->trigger();
        const Mat34 before = target->m_worldTransform;
        const bool lit = target->m_lightOn;
        const QPoint start = CentreOf(target);
        QTest::mousePress(m_view, Qt::LeftButton, {}, start);
        for (const QPoint& step : std::as_const(steps))
            QTest::mouseMove(m_view, start + step);
        QTest::mouseRelease(m_view, Qt::LeftButton, {}, start + (steps.isEmpty() ? QPoint() : steps.last()));
        QVERIFY(target->m_worldTransform == before);
        QCOMPARE(target->m_lightOn, lit);
    }
    QCOMPARE(m_undo->index(), index);
    QCOMPARE(m_undo->count(), count);
    QCOMPARE(undo->text(), undoText);
    QCOMPARE(undo->isEnabled(), undoOffered);
    QVERIFY(!w.GetProject()->IsModified());
    QVERIFY2(!w.windowTitle().startsWith(QLatin1Char('*')), qPrintable(w.windowTitle()));
    QVERIFY(SavedScene(m_demo.Scene()) == saved);
    m_view->SetCursorMode(LeftButtonMode::Sel);
}

QTEST_MAIN(TestGlViewMouse)
#include "test_gl_view_mouse.moc"
