/*
 * Tests that exercise how the scene manager and editor move and turn placed modules inside a room.
 * The helpers place shelves, or a copy of the shelf that collisions ignore, through the scene's
 * manager. Each test then drives one entry point: the room push-out math, the collision-aware
 * move, the editor's drag steps in perspective, vertical and axis views, mouse and quarter turns,
 * or a direct MoveModuleTo. Most tests then check where the module ended up and what the undo
 * stack recorded. Each test opens a fresh scene in init and closes it in cleanup, so no placed
 * module survives into the next test.
 */
#include "room_scene.h"

#include "geometry_meta_types.h"
#include "notice_recorder.h"
#include "log_capture.h"

#include "def_room.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "undo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace scene_fixture;

// Moving and turning placed modules in the default room (6 × 3.5 × 2.8 m, its lamp hanging from
// the ceiling centre), mostly with the fixture's shelf (0.9 × 0.4 × 0.02 m from its origin), on a
// real undo stack.
class TestSceneMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pushOutOfRoom_data();
    void pushOutOfRoom();
    void widerThanTheRoom();
    void moveWithCollisions_data();
    void moveWithCollisions();
    void dragStep_data();
    void dragStep();
    void rulerAxisAfterVerticalDrag();
    void raisedAtDragStart();
    void records_data();
    void records();
    void rotate90KeepsTurningTheLastOne();
    void rotate90RedoStaysInsideRoom();
    void refusedWithoutRoom();
    void moveModuleTo_data();
    void moveModuleTo();

private:
    ModuleInstance* Add(const QString& path, const Vec3& at);
    // A copy of the shelf whose catalogue entry says "nocollisions".
    ModuleInstance* AddPassable(const Vec3& at);

    QTemporaryDir m_dir;
    RoomScene m_scene;
    std::shared_ptr<Module> m_passable;
};

namespace {

// Straight down: the ray of a pick or drag from above, as a mouse looking at the floor would cast
// it.
const Vec3 Down(0.0f, 0.0f, -1.0f);
const QString PassablePath = QStringLiteral("Полки/Сквозная.module");

// Only the translation part of the world transform, so a turned module's position still compares
// as a point.
Vec3 PositionOf(const ModuleInstance* instance)
{
    return instance->m_worldTransform.GetTranslation();
}

// The boxes checked here count as empty when min.x exceeds max.x, which is how an absent move
// target box is recognised.
bool IsEmpty(const Box& box)
{
    return box.min.x > box.max.x;
}

} // namespace

// Makes the temporary directory the working directory, so anything the scene writes by relative
// path lands there and is removed with it.
void TestSceneMove::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestSceneMove::init()
{
    m_scene.Open();
}

// The cached passable module is dropped before closing, so the next test's AddPassable builds it
// again from that test's catalogue.
void TestSceneMove::cleanup()
{
    m_passable.reset();
    m_scene.Close();
}

// Places the catalogue module at the given point with no configuration, capturing the log so
// placement messages do not reach the test output.
ModuleInstance* TestSceneMove::Add(const QString& path, const Vec3& at)
{
    LogCapture quiet;
    return new ModuleInstance(*m_scene.manager, SceneCatalogue::Get(path), nullptr, Mat34::Translation(at));
}

// The cloned entry is built into a module only on the first call of a test; later calls place
// further instances of that same cached module.
ModuleInstance* TestSceneMove::AddPassable(const Vec3& at)
{
    if (!m_passable) {
        ValDir* shelves = m_scene.catalogue->GetModulesFolder()->FindDir(QStringLiteral("Полки"));
        // Clones the shelf's own entry into the same shelves folder, so the copy differs from the
        // shelf only in its name and the script property set below.
        ValDir* entry = shelves->FindDir(QStringLiteral("Полка.module"))->Clone(shelves);
        entry->SetName(QStringLiteral("Сквозная.module"));
        fixture::SetText(
            entry->FindDir(QStringLiteral("Properties")), QStringLiteral("script"), QStringLiteral("nocollisions"));
        m_passable = fixture::MakeModule(entry, PassablePath, m_scene.catalogue->GetModulesFolder());
    }
    LogCapture quiet;
    return new ModuleInstance(*m_scene.manager, m_passable, nullptr, Mat34::Translation(at));
}

void TestSceneMove::pushOutOfRoom_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<Vec3>("push");

    QTest::newRow("inside stays") << Box(Vec3(1, 1, 0.5f), Vec3(2, 2, 1)) << Vec3(0, 0, 0);
    QTest::newRow("on the floor is pulled up by the margin")
        << Box(Vec3(1, 1, 0), Vec3(2, 2, 1)) << Vec3(0, 0, -0.001f);
    QTest::newRow("through the max wall") << Box(Vec3(5.5f, 1, 0.5f), Vec3(6.5f, 2, 1)) << Vec3(0.501f, 0, 0);
    QTest::newRow("through the min wall") << Box(Vec3(-0.5f, 1, 0.5f), Vec3(0.5f, 2, 1)) << Vec3(-0.501f, 0, 0);
    // At 8 m against a 6 m room no place fits, so the box's min x is set to 0.001: −1 − (−1.001) =
    // 0.001.
    QTest::newRow("wider than the room lines up with the min wall")
        << Box(Vec3(-1, 1, 0.5f), Vec3(7, 2, 1)) << Vec3(-1.001f, 0, 0);
    // Even here the min side decides: 1 − 0.999 = 0.001, which leaves the max side at 6.501, still
    // outside.
    QTest::newRow("wider than the room, out at the max side only")
        << Box(Vec3(1, 1, 0.5f), Vec3(7.5f, 2, 1)) << Vec3(0.999f, 0, 0);
}

void TestSceneMove::pushOutOfRoom()
{
    QFETCH(Box, box);
    QFETCH(Vec3, push);
    const Vec3 p = GetPushOutOfRoom(box, m_scene.room->GetBox());
    QVERIFY2(Near(p, push, 1e-5f), qPrintable(Show(p)));
}

void TestSceneMove::widerThanTheRoom()
{
    // A room narrower than the shelf (0.9 m) along x, and lower than nothing.
    m_scene.room->SetBox(Box(Vec3(0, 0, 0), Vec3(0.5f, 3.5f, 2.8f)));
    // The shelf spans x 0.3..1.2, so both sides cannot fit; the check below expects it lined up
    // 0.001 from the min wall, with y and z left as they were.
    ModuleInstance* shelf = Add(ShelfPath, Vec3(0.3f, 1, 0.5f));
    QVERIFY(m_scene.manager->KeepInsideRoom(shelf));
    const Box box = shelf->GetBoundingBox();
    QVERIFY2(std::fabs(box.min.x - 0.001f) < 1e-5f, qPrintable(Show(box.min)));
    QVERIFY2(Near(box.min, Vec3(0.001f, 1, 0.5f), 1e-5f), qPrintable(Show(box.min)));
    // A null instance is refused with false instead of being dereferenced.
    QVERIFY(!m_scene.manager->KeepInsideRoom(nullptr));
}

void TestSceneMove::moveWithCollisions_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("passableMoves");
    QTest::addColumn<Vec3>("start");
    QTest::addColumn<Vec3>("d");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<Vec3>("end");

    const Vec3 at(1, 1, 0.5f);
    // The move length is about 0.00092, below the 0.001 threshold, so the mover stays put and
    // nothing is reported as cut.
    QTest::newRow("shorter than 0.001 moves nothing")
        << "none" << false << at << Vec3(0.0006f, 0.0007f, 0) << false << false << at;
    QTest::newRow("a free move goes the whole way")
        << "none" << false << at << Vec3(0.5f, 0.3f, 0.2f) << false << false << Vec3(1.5f, 1.3f, 0.7f);
    // The shelf reaches x 5.9 from 5; the wall is at 6.
    QTest::newRow("diagonally into a wall it slides along it")
        << "none" << false << Vec3(5, 1, 0.5f) << Vec3(0.5f, 0.5f, 0) << false << true << Vec3(5.1f, 1.5f, 0.5f);
    QTest::newRow("down onto the floor") << "none" << false << at << Vec3(0, 0, -1) << false << true << Vec3(1, 1, 0);
    // A second shelf stands at x 2.5: face contact counts, so the mover stops short of x 1.6.
    QTest::newRow("up to another module, never into contact")
        << "shelf" << false << at << Vec3(1, 0, 0) << false << true << Vec3(1.6f, 1, 0.5f);
    // Each axis alone passes the shelf's corner, both together would end inside it: x slides, y
    // stays.
    QTest::newRow("diagonally at another module's corner, never into it")
        << "shelf" << false << Vec3(1.5f, 0.5f, 0.5f) << Vec3(0.5f, 0.3f, 0) << false << true << Vec3(2.0f, 0.5f, 0.5f);
    QTest::newRow("a module without collisions is crossed")
        << "passable" << false << at << Vec3(2, 0, 0) << false << false << Vec3(3, 1, 0.5f);
    QTest::newRow("a module without collisions is stopped itself")
        << "shelf" << true << at << Vec3(1, 0, 0) << false << true << Vec3(1.6f, 1, 0.5f);
    QTest::newRow("and by the walls") << "none" << true << at << Vec3(-2, 0, 0) << false << true << Vec3(0, 1, 0.5f);
    QTest::newRow("collisions switched off go through")
        << "shelf" << false << at << Vec3(1, 0, 0) << true << false << Vec3(2, 1, 0.5f);
}

// The obstacle, when one is present, always stands at (2.5, 1, 0.5). The mover is either a plain
// shelf or the passable copy, depending on the row.
void TestSceneMove::moveWithCollisions()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, passableMoves);
    QFETCH(Vec3, start);
    QFETCH(Vec3, d);
    QFETCH(bool, disabled);
    QFETCH(bool, cut);
    QFETCH(Vec3, end);

    const Vec3 obstacleAt(2.5f, 1, 0.5f);
    if (obstacle == QLatin1String("shelf"))
        Add(ShelfPath, obstacleAt);
    else if (obstacle == QLatin1String("passable"))
        AddPassable(obstacleAt);
    ModuleInstance* mover = passableMoves ? AddPassable(start) : Add(ShelfPath, start);
    // This global is what the "collisions switched off" row toggles.
    g_collisionsDisabled = disabled;

    // The return value says whether the move was shortened; the rows expect true for every blocked
    // or clamped move and false for a full or skipped one.
    QCOMPARE(m_scene.manager->MoveWithCollisions(mover, d), cut);
    const Vec3 p = PositionOf(mover);
    // Within the last bisection step, and never on the wrong side.
    QVERIFY2(Near(p, end, 0.001f), qPrintable(Show(p)));
    if (!disabled)
        QVERIFY2(!m_scene.manager->Collides(mover->GetBoundingBox(), mover) || !cut, qPrintable(Show(p)));
    if (!cut)
        QVERIFY2(Near(p, d.GetLength() < 0.001f ? start : start + d), qPrintable(Show(p)));
}

void TestSceneMove::dragStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("newModule");
    QTest::addColumn<int>("rulerAxis");
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<Vec3>("end");
    QTest::addColumn<bool>("targetShown");

    // The shelf stands at (1, 1, 0) and is grabbed on its top at (1.5, 1.2, 0.02); the views look
    // along x.
    const Vec3 at(1, 1, 0);
    // Grab offset is (0.5, 0.2, 0.02); the ray meets the grab height at (2.5, 1.2, 0.02), so the
    // origin lands at (2, 1, 0).
    QTest::newRow("over the floor, the grabbed point follows the mouse")
        << "perspective" << false << 0 << Vec3(2.5f, 1.2f, 2) << Down << Vec3(2, 1, 0) << false;
    // Through (2.5, 1.2, 0.02), the grabbed point's height, from 2 m above and 1.5 m aside.
    QTest::newRow("a slanted ray keeps the module's height")
        << "perspective" << false << 0 << Vec3(1.0f, 1.2f, 2.02f) << Vec3(0.6f, 0, -0.8f) << Vec3(2, 1, 0) << false;
    // With t = 10 the ray drops 2.02 − 0.02 = 2 m and travels 9.798 in x, from −7.298 to 2.5, so
    // it meets the same point as the rows above.
    QTest::newRow("a ray just steep enough") << "perspective" << false << 0 << Vec3(-7.298f, 1.2f, 2.02f)
                                             << Vec3(0.9798f, 0, -0.2f) << Vec3(2, 1, 0) << false;
    // The wanted origin x 7 would put the shelf's far side at 7.9; it is clamped to 5.1 (reaching
    // 6.0), and the target box stays visible.
    QTest::newRow("over the floor into a wall, the wanted place stays shown")
        << "perspective" << false << 0 << Vec3(7.5f, 1.2f, 2) << Down << Vec3(5.1f, 1, 0) << true;
    // The ray is horizontal along the view axis, so only y follows: 2.2 − 0.2 = 2, while x and z
    // are kept.
    QTest::newRow("a flat ray moves across the line of sight only")
        << "perspective" << false << 0 << Vec3(0, 2.2f, 0.5f) << Vec3(1, 0, 0) << Vec3(1, 2, 0) << false;
    QTest::newRow("a flat ray leaves a module being dropped where it is")
        << "perspective" << true << 0 << Vec3(0, 2.2f, 0.5f) << Vec3(1, 0, 0) << at << false;
    // The vertical drag takes z from the ray origin less the grab height: 1 − 0.02 = 0.98.
    QTest::newRow("vertically, only the height changes")
        << "vertical" << false << 0 << Vec3(0, 1.2f, 1) << Vec3(1, 0, 0) << Vec3(1, 1, 0.98f) << false;
    // The ceiling is at 2.8, so z is capped at 2.8 − 0.02 = 2.78 and the wanted place is shown as
    // the target.
    QTest::newRow("vertically into the ceiling")
        << "vertical" << false << 0 << Vec3(0, 1.2f, 5) << Vec3(1, 0, 0) << Vec3(1, 1, 2.78f) << true;
    // The integer passed to SetHiddenRulerAxes picks which coordinate an orthogonal step keeps:
    // per these rows, 4 keeps z, 1 keeps x and 2 keeps y.
    QTest::newRow("the top view keeps the height")
        << "orthogonal" << false << 4 << Vec3(3.5f, 2.2f, 9) << Vec3() << Vec3(3, 2, 0) << false;
    QTest::newRow("the side view keeps x")
        << "orthogonal" << false << 1 << Vec3(3.5f, 2.2f, 1.02f) << Vec3() << Vec3(1, 2, 1) << false;
    QTest::newRow("the front view keeps y")
        << "orthogonal" << false << 2 << Vec3(3.5f, 2.2f, 1.02f) << Vec3() << Vec3(3, 1, 1) << false;
    // The wanted z of −1 − 0.02 is clamped up to the floor, so the target box is shown.
    QTest::newRow("through the floor in a side view")
        << "orthogonal" << false << 2 << Vec3(3.5f, 2.2f, -1) << Vec3() << Vec3(3, 1, 0) << true;
}

void TestSceneMove::dragStep()
{
    QFETCH(QString, kind);
    QFETCH(bool, newModule);
    QFETCH(int, rulerAxis);
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(Vec3, end);
    QFETCH(bool, targetShown);

    ModuleInstance* shelf = Add(ShelfPath, Vec3(1, 1, 0));
    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    // Picking from above the shelf's top at (1.5, 1.2) is what sets the grab offset that every
    // row's expected end subtracts.
    e.SetMovedInstance(e.PickForMove(Vec3(1.5f, 1.2f, 2), Down));
    QCOMPARE(e.MovedInstance(), shelf);
    // The plane normal along x matches the rows' view direction for the flat and vertical rays.
    e.SetMovePlane(Vec3(1, 0, 0), Vec3(0.0f));
    e.SetHiddenRulerAxes(rulerAxis);
    e.BeginMove(newModule);
    QVERIFY(e.IsMoving());

    LogCapture log;
    if (kind == QLatin1String("perspective"))
        e.MoveTopLevel_Perspective(origin, dir);
    else if (kind == QLatin1String("vertical"))
        e.MoveTopLevel_Vertical(origin, dir);
    else
        e.MoveTopLevel_Orthogonal(origin);
    const Vec3 p = PositionOf(shelf);
    QVERIFY2(Near(p, end, 0.0011f), qPrintable(Show(p)));
    QVERIFY(!m.Collides(shelf->GetBoundingBox(), shelf));
    QCOMPARE(!IsEmpty(e.MoveTargetBox()), targetShown);
    // Each step leaves one debug line, which the log file keeps only when asked.
    QCOMPARE(log.Lines().size(), kind == QLatin1String("vertical") ? 0 : 1);
    QVERIFY(log.infos.isEmpty());
    QCOMPARE(log.Problems(), 0);

    // Ending the move commits it, clears the moved instance and target box, and resets the grab
    // offset to zero.
    e.EndMove(true);
    QVERIFY(!e.MovedInstance() && !e.IsMoving());
    QVERIFY(IsEmpty(e.MoveTargetBox()));
    QVERIFY(Near(e.GrabOffset(), Vec3(0.0f)));
    // A step that left the module where it stood is none.
    if (Near(p, Vec3(1, 1, 0))) {
        QCOMPARE(m_scene.stack->count(), 0);
        return;
    }
    QCOMPARE(m_scene.stack->count(), 1);
    QCOMPARE(m_scene.stack->text(0), QStringLiteral("Перемещение модуля «Полка съёмная»"));
}

void TestSceneMove::rulerAxisAfterVerticalDrag()
{
    Add(ShelfPath, Vec3(1, 1, 0));
    SceneEditor& e = *m_scene.editor;
    e.SetMovedInstance(e.PickForMove(Vec3(1.5f, 1.2f, 2), Down));
    e.SetMovePlane(Vec3(1, 0, 0), Vec3(0.0f));
    // View axis 4 is the top view, whose hidden ruler setting the vertical drag must override and
    // later restore.
    e.SetViewAxis(4);
    e.BeginMove(false);
    LogCapture quiet;
    e.MoveTopLevel_Vertical(Vec3(0, 1.2f, 1), Vec3(1, 0, 0));
    // A vertical step hides the ruler axes as 3 and saves the previous value, 4, to bring back
    // later.
    QCOMPARE(e.GetHiddenRulerAxes(), 3);
    // Turning the camera during the drag leaves the height rulers alone.
    e.SetViewAxis(4);
    e.MoveTopLevel_Vertical(Vec3(0, 1.2f, 1.5f), Vec3(1, 0, 0));
    QCOMPARE(e.GetHiddenRulerAxes(), 3);
    QCOMPARE(e.SavedRulerAxis(), 4);
    // The next floor or axis-view step brings the setting back.
    e.MoveTopLevel_Orthogonal(Vec3(2, 1.2f, 1));
    QCOMPARE(e.GetHiddenRulerAxes(), 4);
    QVERIFY(!e.IsRulerAxisSaved());
    // The vertical step saves and overrides the setting again, and the perspective step restores
    // it, so the check below sees 4.
    e.MoveTopLevel_Vertical(Vec3(0, 1.2f, 1), Vec3(1, 0, 0));
    e.MoveTopLevel_Perspective(Vec3(2.5f, 1.2f, 2), Down);
    QCOMPARE(e.GetHiddenRulerAxes(), 4);
    // With nothing saved, a view change applies at once.
    e.SetViewAxis(1);
    QCOMPARE(e.GetHiddenRulerAxes(), 1);
}

void TestSceneMove::raisedAtDragStart()
{
    // Starts 0.3 m below the floor, so BeginMove has to lift it.
    ModuleInstance* shelf = Add(ShelfPath, Vec3(1, 1, -0.3f));
    SceneEditor& e = *m_scene.editor;
    e.SetMovedInstance(shelf);
    // Beginning the move lifts the shelf to the floor and records that lifted transform as the
    // undo start.
    e.BeginMove(false);
    QVERIFY(Near(PositionOf(shelf), Vec3(1, 1, 0)));
    QVERIFY(Near(e.SavedTransform().GetTranslation(), Vec3(1, 1, 0)));
    LogCapture quiet;
    e.MoveTopLevel_Orthogonal(Vec3(2, 1, 0));
    e.EndMove(true);
    // Kept inside the room: 0.001 off the floor.
    QVERIFY2(Near(PositionOf(shelf), Vec3(2, 1, 0.001f)), qPrintable(Show(PositionOf(shelf))));
    m_scene.stack->undo();
    // Back to the raised place, not below the floor.
    QVERIFY2(Near(PositionOf(shelf), Vec3(1, 1, 0)), qPrintable(Show(PositionOf(shelf))));
}

void TestSceneMove::records_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("text");

    QTest::newRow("a drag") << "drag"
                            << "Перемещение модуля «Полка съёмная»";
    // A click moves nothing: no step, the project as it was.
    QTest::newRow("a press and release without movement") << "click" << "";
    QTest::newRow("a turn by mouse") << "turn"
                                     << "Поворот модуля «Полка съёмная»";
    // Turned there and back, it stands where it stood, give or take a float's last digits: put
    // back exactly, no step. (Hung clear of the floor: a turn keeps a module a millimetre inside
    // every side of the room, and lifts one that stands on the floor.)
    QTest::newRow("a turn there and back") << "turn back" << "";
    QTest::newRow("a turn of nothing") << "turn nothing" << "";
    QTest::newRow("a quarter turn") << "rotate90"
                                    << "Поворот модуля на 90° «Полка съёмная»";
}

void TestSceneMove::records()
{
    QFETCH(QString, gesture);
    QFETCH(QString, text);

    // Only the gestures with a space after "turn" hang the shelf 1 m up; the plain turn row starts
    // on the floor.
    ModuleInstance* shelf = Add(ShelfPath, Vec3(2, 1, gesture.startsWith(QLatin1String("turn ")) ? 1.0f : 0.0f));
    const QUuid id = shelf->m_uuid;
    const Mat34 before = shelf->m_worldTransform;
    SceneEditor& e = *m_scene.editor;
    NoticeRecorder hooks(*m_scene.manager);
    LogCapture quiet;
    e.SetMovedInstance(shelf);
    if (gesture == QLatin1String("drag") || gesture == QLatin1String("click")) {
        e.BeginMove(false);
        if (gesture == QLatin1String("drag"))
            e.MoveTopLevel_Orthogonal(Vec3(3, 2, 0));
        e.EndMove(true);
    } else if (gesture.startsWith(QLatin1String("turn"))) {
        e.SaveMovedTransform();
        // Steps sum to 0.5 for the plain turn and to 0 for there and back; the last list turns by
        // nothing.
        const QList<float> steps = gesture == QLatin1String("turn")  ? QList<float>{ 0.3f, 0.2f }
            : gesture == QLatin1String("turn back")                    ? QList<float>{ 0.3f, 0.2f, -0.1f, -0.4f }
                                                                       : QList<float>{ 0.0f, 0.0f };
        for (const float step : steps)
            e.RotateByMouse(step);
        if (gesture == QLatin1String("turn back"))
            QVERIFY(shelf->m_worldTransform != before);
        e.EndRotate();
        QVERIFY(!e.MovedInstance() && !e.HasSavedTransform());
    } else {
        e.Rotate90();
        QCOMPARE(e.MovedInstance(), shelf);
    }
    const Mat34 after = shelf->m_worldTransform;
    // A gesture records a step exactly when the transform changed beyond float noise.
    QCOMPARE(text.isEmpty(), Near(after, before));
    if (text.isEmpty()) {
        // Near is not enough here: when no step is recorded, the transform must be bit-for-bit the
        // one it started with.
        QVERIFY(after == before);
        QCOMPARE(m_scene.stack->count(), 0);
        QVERIFY(m_scene.stack->isClean());
        return;
    }
    QCOMPARE(m_scene.stack->count(), 1);
    QCOMPARE(m_scene.stack->text(0), text);
    QVERIFY(!m_scene.stack->isClean());

    m_scene.stack->undo();
    // After the undo the instance is looked up again by its uuid instead of through the old
    // pointer.
    ModuleInstance* again = m_scene.Find(id);
    QVERIFY(again);
    QVERIFY(Near(again->m_worldTransform, before));
    m_scene.stack->redo();
    QVERIFY(Near(again->m_worldTransform, after));
}

void TestSceneMove::rotate90KeepsTurningTheLastOne()
{
    ModuleInstance* shelf = Add(ShelfPath, Vec3(2, 2, 0));
    SceneEditor& e = *m_scene.editor;
    e.SetMovedInstance(shelf);
    e.Rotate90();
    // A click on empty space sets nothing: the last one turned turns again.
    e.Rotate90();
    // Each quarter turn is its own undo step.
    QCOMPARE(m_scene.stack->count(), 2);
    // Half a turn: the shelf now reaches from its origin towards -x and -y, kept 0.001 off the
    // floor.
    const Box box = shelf->GetBoundingBox();
    // Half a turn: the 0.9 × 0.4 footprint now runs from the origin (2, 2) back to 1.1 and 1.6,
    // and the 0.02 height starts at the 0.001 floor margin.
    QVERIFY2(Near(box.min, Vec3(1.1f, 1.6f, 0.001f), 1e-4f), qPrintable(Show(box.min)));
    QVERIFY2(Near(box.max, Vec3(2.0f, 2.0f, 0.021f), 1e-4f), qPrintable(Show(box.max)));
}

void TestSceneMove::rotate90RedoStaysInsideRoom()
{
    // In the corner: a quarter turn clockwise swings the shelf through the wall y = 0.
    ModuleInstance* shelf = Add(ShelfPath, Vec3(0.001f, 0.001f, 0.001f));
    SceneEditor& e = *m_scene.editor;
    e.SetMovedInstance(shelf);
    e.Rotate90();
    const Mat34 turned = shelf->m_worldTransform;
    // The turn itself ends inside the room; the undo and redo below must reproduce that same
    // corrected transform, not the raw swing through the wall.
    QVERIFY(m_scene.room->GetBox().Contains(shelf->GetBoundingBox()));
    m_scene.stack->undo();
    m_scene.stack->redo();
    QVERIFY(Near(shelf->m_worldTransform, turned));
    const Box box = shelf->GetBoundingBox();
    QVERIFY2(m_scene.room->GetBox().Contains(box), qPrintable(Show(box.min)));
    QVERIFY2(std::fabs(box.min.y - 0.001f) < 1e-5f, qPrintable(Show(box.min)));
}

void TestSceneMove::refusedWithoutRoom()
{
    ModuleInstance* shelf = Add(ShelfPath, Vec3(1, 1, 0));
    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    // With no room every move and turn is refused: each of the four calls below leaves a warning
    // and changes nothing.
    m.SetRoom(nullptr);
    e.SetMovedInstance(shelf);
    LogCapture log;
    e.BeginMove(false);
    e.MoveTopLevel_Orthogonal(Vec3(3, 3, 0));
    e.MoveTopLevel_Perspective(Vec3(2.5f, 1.2f, 2), Down);
    e.Rotate90();
    QVERIFY(!e.IsMoving());
    QVERIFY(Near(PositionOf(shelf), Vec3(1, 1, 0)));
    QVERIFY(Near(shelf->m_worldTransform, Mat34::Translation(Vec3(1, 1, 0))));
    QCOMPARE(log.warnings.size(), 4);
    QCOMPARE(m_scene.stack->count(), 0);
}

void TestSceneMove::moveModuleTo_data()
{
    QTest::addColumn<bool>("room");
    QTest::addColumn<Vec3>("to");
    QTest::addColumn<bool>("step");
    // The shelf beside stands at 3 1 0; the room ends at x = 6.
    QTest::newRow("into the other shelf") << true << Vec3(3.2f, 1.1f, 0.0f) << true;
    QTest::newRow("through the wall") << true << Vec3(5.8f, 1.0f, 0.0f) << true;
    // Without a room nothing bounds the target, so even a point outside the old room's walls and
    // off the floor is taken as given.
    QTest::newRow("without a room") << false << Vec3(-2.0f, 1.0f, 0.5f) << true;
    QTest::newRow("where it stands") << true << Vec3(1.0f, 1.0f, 0.0f) << false;
}

void TestSceneMove::moveModuleTo()
{
    QFETCH(bool, room);
    QFETCH(Vec3, to);
    QFETCH(bool, step);
    ModuleInstance* shelf = Add(ShelfPath, Vec3(1, 1, 0));
    Add(ShelfPath, Vec3(3, 1, 0));
    const QUuid id = shelf->m_uuid;
    SceneManager& m = *m_scene.manager;
    if (!room)
        m.SetRoom(nullptr);
    // Every row that expects a step also turns the shelf by 0.5 rad; the no-step row asks for
    // exactly the transform it already has.
    const Mat34 target = Mat34::Translation(to) * Mat34::RotationZ(step ? 0.5f : 0.0f);
    NoticeRecorder hooks(*m_scene.manager);
    LogCapture log;
    // MoveModuleTo sets the transform as given, ignoring both the other shelf at (3, 1, 0) and the
    // walls.
    QVERIFY(m.MoveModuleTo(shelf, target));
    // Exactly there: neither the room nor the other shelf corrects it.
    QVERIFY(Near(shelf->m_worldTransform, target));
    QVERIFY(log.warnings.isEmpty());
    QCOMPARE(m_scene.stack->count(), step ? 1 : 0);
    if (!step)
        return;
    QCOMPARE(m_scene.stack->text(0), QStringLiteral("Перемещение модуля «Полка съёмная»"));
    m_scene.stack->undo();
    QVERIFY(Near(m_scene.Find(id)->m_worldTransform, Mat34::Translation(Vec3(1, 1, 0))));
    m_scene.stack->redo();
    QVERIFY(Near(m_scene.Find(id)->m_worldTransform, target));

    // An element moves with its module, never by itself.
    ModuleInstance* cabinet = new ModuleInstance(*m_scene.manager, SceneCatalogue::Get(CabinetPath),
        m_scene.catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Translation(Vec3(4, 2, 0)));
    // Picks the cabinet's child by name; a child like this is not a top-level module, so it must
    // stay fixed relative to its cabinet.
    ModuleInstance* element = At(cabinet, QStringLiteral("полка"));
    QVERIFY(element);
    const Mat34 elementWorld = element->m_worldTransform;
    // The request is refused; the element keeps its place, and the stack still holds only the
    // earlier move, so neither the cabinet's placement nor the refusal added a step.
    QVERIFY(!m.MoveModuleTo(element, Mat34::Translation(Vec3(1, 2, 3))));
    QVERIFY(Near(element->m_worldTransform, elementWorld));
    QCOMPARE(m_scene.stack->count(), 1);
}

QTEST_MAIN(TestSceneMove)
#include "test_scene_move.moc"
