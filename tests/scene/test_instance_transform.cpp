#include "geometry_meta_types.h"
#include "scene_fixture.h"

#include "geometry_instance.h"
#include "module_instance.h"
#include "plane.h"
#include "slot.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace scene_fixture;

namespace {

const float QuarterTurnAngle = float(M_PI) * 0.5f;

// The tree's transforms agree: every mounted instance sits at parent world × local, and every
// mesh copy at its instance's world transform with the box that goes with it.
void CheckConsistent(const ModuleInstance* instance)
{
    if (instance->m_pParent)
        QVERIFY(Near(instance->m_worldTransform, instance->m_pParent->m_worldTransform * instance->m_localTransform));
    else
        QVERIFY(Near(instance->m_worldTransform, instance->m_localTransform));
    if (const GeometryInstance* mesh = instance->m_pGeometryInstance) {
        QVERIFY(Near(mesh->m_transform, instance->m_worldTransform));
        QVERIFY(Near(instance->m_worldBox.min, mesh->GetWorldBox().min));
        QVERIFY(Near(instance->m_worldBox.max, mesh->GetWorldBox().max));
    }
    for (const ModuleInstance* child : instance->m_children) {
        if (child)
            CheckConsistent(child);
    }
}

} // namespace

// World and local transforms, slot and animation positions, boxes and the ray and volume tests,
// against values worked out by hand on the cabinet of the fixture (1 × 0.5 × 2 m, door hinged at
// (0, 0.5, 0) that opens a quarter turn about z, handle at (0.45, −0.05, 1) on the door).
class TestInstanceTransform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void worldPositions_data();
    void worldPositions();
    void slotPositions();
    void animationClampsAndPassesOn();
    void slotWorldTransform();

    void boundingBoxes();

    void rayTests_data();
    void rayTests();
    void pickMaterialGroup();
    void volumeTest_data();
    void volumeTest();

private:
    CatalogueCase m_case;
};

void TestInstanceTransform::initTestCase()
{
    QVERIFY(m_case.EnterFolder());
}

void TestInstanceTransform::init()
{
    m_case.Build();
}

void TestInstanceTransform::cleanup()
{
    m_case.Reset();
}

void TestInstanceTransform::worldPositions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<Vec3>("expected");

    // The cabinet stands at (1, 2, 0).
    QTest::newRow("door at its slot") << "none"
                                      << "дверь" << Vec3(1.0f, 2.5f, 0.0f);
    QTest::newRow("handle on the door") << "none"
                                        << "дверь/ручка" << Vec3(1.45f, 2.45f, 1.0f);
    // Moved to (2, 0, 0) and turned a quarter: (x, y) becomes (−y, x).
    QTest::newRow("a parent move carries the door") << "move cabinet"
                                                    << "дверь" << Vec3(1.5f, 0.0f, 0.0f);
    QTest::newRow("and the handle") << "move cabinet"
                                    << "дверь/ручка" << Vec3(1.55f, 0.45f, 1.0f);
    // The door turns a quarter about its hinge; the handle rides along.
    QTest::newRow("open door") << "open door"
                               << "дверь" << Vec3(1.0f, 2.5f, 0.0f);
    QTest::newRow("handle of the open door") << "open door"
                                             << "дверь/ручка" << Vec3(1.05f, 2.95f, 1.0f);
    QTest::newRow("toggled handle opens its door") << "toggle handle"
                                                   << "дверь/ручка" << Vec3(1.05f, 2.95f, 1.0f);
    // Half way: an eighth of a turn.
    QTest::newRow("door half open") << "animate half"
                                    << "дверь/ручка"
                                    << Vec3(1.0f + 0.5f * (0.45f + 0.05f) * float(M_SQRT2),
                                           2.5f + 0.5f * (0.45f - 0.05f) * float(M_SQRT2), 1.0f);
    // A world transform set on an element keeps it there and makes its local one fit.
    QTest::newRow("door placed in the world") << "place door"
                                              << "дверь" << Vec3(5.0f, 5.0f, 1.0f);
    QTest::newRow("handle of the placed door") << "place door"
                                               << "дверь/ручка" << Vec3(5.45f, 4.95f, 2.0f);
}

void TestInstanceTransform::worldPositions()
{
    QFETCH(QString, action);
    QFETCH(QString, instance);
    QFETCH(Vec3, expected);
    ModuleInstance* cabinet = m_case.NewCabinet(Mat34::Translation(Vec3(1.0f, 2.0f, 0.0f)));
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    if (action == QLatin1String("move cabinet"))
        cabinet->SetWorldTransform(Mat34::Translation(Vec3(2.0f, 0.0f, 0.0f)) * Mat34::RotationZ(QuarterTurnAngle));
    else if (action == QLatin1String("open door"))
        QVERIFY(door->SetSlotPosition(1));
    else if (action == QLatin1String("toggle handle"))
        At(door, QStringLiteral("ручка"))->TogglePosition();
    else if (action == QLatin1String("animate half"))
        QVERIFY(door->SetAnimationPosition(0.5f));
    else if (action == QLatin1String("place door"))
        door->SetWorldTransform(Mat34::Translation(Vec3(5.0f, 5.0f, 1.0f)));

    const Vec3 at = At(cabinet, instance)->m_worldTransform.GetTranslation();
    QVERIFY2(Near(at, expected), qPrintable(Show(at)));
    CheckConsistent(cabinet);
    if (action == QLatin1String("place door"))
        QVERIFY(Near(door->m_localTransform, Mat34::Translation(Vec3(4.0f, 3.0f, 1.0f))));
}

void TestInstanceTransform::slotPositions()
{
    ModuleInstance* cabinet = m_case.NewCabinet();
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    ModuleInstance* handle = At(door, QStringLiteral("ручка"));
    ModuleInstance* shelf = At(cabinet, QStringLiteral("полка"));

    // A slot without a second position keeps its place and reports no move, but stores the id.
    const Mat34 shelfLocal = shelf->m_localTransform;
    QVERIFY(!shelf->SetSlotPosition(1));
    QCOMPARE(shelf->m_posId, 1);
    QVERIFY(Near(shelf->m_localTransform, shelfLocal));

    // The door moves and hands the position to the handle that moves with it.
    QVERIFY(door->SetSlotPosition(1));
    QCOMPARE(door->m_posId, 1);
    QCOMPARE(handle->m_posId, 1);
    QVERIFY(Near(door->m_localTransform, door->m_pSlot->GetPositionTransform(1)));

    // A top-level instance keeps its own id and passes the position on to no one here.
    QVERIFY(!cabinet->SetSlotPosition(1));
    QCOMPARE(cabinet->m_posId, 0);

    // Toggling the handle flips it and sends its door to the other side.
    handle->TogglePosition();
    QCOMPARE(handle->m_posId, 0);
    QCOMPARE(door->m_posId, 0);
    QVERIFY(Near(door->m_localTransform, door->m_pSlot->GetTransform()));
}

void TestInstanceTransform::animationClampsAndPassesOn()
{
    ModuleInstance* cabinet = m_case.NewCabinet();
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    ModuleInstance* handle = At(door, QStringLiteral("ручка"));
    QVERIFY(door->SetAnimationPosition(1.7f));
    QCOMPARE(door->m_animPosition, 1.0f);
    QCOMPARE(handle->m_animPosition, 1.0f);
    QVERIFY(Near(door->m_localTransform, door->m_pSlot->GetPositionTransform(1)));
    // The id follows only when the animation ends.
    QCOMPARE(door->m_posId, 0);
    QVERIFY(door->SetAnimationPosition(-3.0f));
    QCOMPARE(door->m_animPosition, 0.0f);
    QVERIFY(Near(door->m_localTransform, door->m_pSlot->GetTransform()));
    // The shelf's slot has one position: nothing moves.
    QVERIFY(!At(cabinet, QStringLiteral("полка"))->SetAnimationPosition(0.5f));
}

void TestInstanceTransform::slotWorldTransform()
{
    ModuleInstance* cabinet = m_case.NewCabinet(Mat34::Translation(Vec3(1.0f, 2.0f, 0.0f)));
    const std::shared_ptr<Slot> shelf = cabinet->m_pModule->GetSlot(QStringLiteral("полка"));
    const Mat34 m = ModuleInstance::GetSlotWorldTransform(InstanceSlot(cabinet, shelf.get(), false));
    QVERIFY(Near(m.GetTranslation(), Vec3(1.05f, 2.05f, 1.0f)));
}

void TestInstanceTransform::boundingBoxes()
{
    ModuleInstance* cabinet = m_case.NewCabinet(Mat34::Translation(Vec3(1.0f, 0.0f, 0.0f)));
    // Door, handle, shelf and lamp all lie within the body.
    Box box = cabinet->GetBoundingBox();
    QVERIFY2(Near(box.min, Vec3(1.0f, 0.0f, 0.0f)) && Near(box.max, Vec3(2.0f, 0.5f, 2.0f)),
        qPrintable(Show(box.min) + Show(box.max)));
    // Open, the door swings out in front: x 1 to 1.02, y 0.5 to 1.
    At(cabinet, QStringLiteral("дверь"))->SetSlotPosition(1);
    box = cabinet->GetBoundingBox();
    QVERIFY2(Near(box.min, Vec3(1.0f, 0.0f, 0.0f)) && Near(box.max, Vec3(2.0f, 1.0f, 2.0f)),
        qPrintable(Show(box.min) + Show(box.max)));

    // A shelf in an invisible slot a metre beside the lamp adds nothing.
    auto* lamp = new ModuleInstance(
        m_case.Scene(), SceneCatalogue::Get(FloorLampPath), nullptr, Mat34::Translation(Vec3(5, 5, 5)));
    auto* hidden = new ModuleInstance(
        lamp, SceneCatalogue::Get(ShelfPath), lamp->m_pModule->GetSlot(QStringLiteral("тень")), nullptr);
    QVERIFY(!hidden->m_pGeometryInstance);
    box = lamp->GetBoundingBox();
    QVERIFY2(Near(box.min, Vec3(4.8f, 4.8f, 5.0f)) && Near(box.max, Vec3(5.2f, 5.2f, 6.6f)),
        qPrintable(Show(box.min) + Show(box.max)));

    // No mesh anywhere: the empty box.
    const Box empty
        = (new ModuleInstance(m_case.Scene(), SceneCatalogue::Get(EmptyPath), nullptr, Mat34()))->GetBoundingBox();
    QCOMPARE(empty.min.x, 10000.0f);
    QCOMPARE(empty.max.z, -10000.0f);
}

void TestInstanceTransform::rayTests_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("placement");
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");
    QTest::addColumn<Vec3>("normal");

    // The shelf, 0.9 × 0.4 × 0.02 m, placed as the row says.
    QTest::newRow("from above") << ShelfPath << "at (1, 0, 0)" << Vec3(1.5f, 0.2f, 5.0f) << Vec3(0, 0, -1) << true
                                << 4.98f << Vec3(0, 0, 1);
    QTest::newRow("a longer direction counts in its lengths")
        << ShelfPath << "at (1, 0, 0)" << Vec3(1.5f, 0.2f, 5.0f) << Vec3(0, 0, -2) << true << 2.49f << Vec3(0, 0, 1);
    QTest::newRow("beside it") << ShelfPath << "at (1, 0, 0)" << Vec3(0.5f, 0.2f, 5.0f) << Vec3(0, 0, -1) << false
                               << 0.0f << Vec3();
    // Turned a quarter about z at (2, 0, 0): it covers x 1.6 to 2, y 0 to 0.9; its long side faces
    // −x, turned back into the world.
    QTest::newRow("turned") << ShelfPath << "turned at (2, 0, 0)" << Vec3(-3.0f, 0.5f, 0.01f) << Vec3(1, 0, 0) << true
                            << 4.6f << Vec3(-1, 0, 0);
    QTest::newRow("turned, where the unturned one would be")
        << ShelfPath << "turned at (2, 0, 0)" << Vec3(2.5f, 0.2f, 5.0f) << Vec3(0, 0, -1) << false << 0.0f << Vec3();
    // Scaled twice: 0.04 thick; t is the same in the world and the shelf's own frame.
    QTest::newRow("scaled") << ShelfPath << "scaled 2 at (1, 0, 0)" << Vec3(1.5f, 0.2f, 5.0f) << Vec3(0, 0, -1) << true
                            << 4.96f << Vec3(0, 0, 2);
    // The faces look outwards: a ray from inside meets only faces turned away.
    QTest::newRow("from inside") << ShelfPath << "at (1, 0, 0)" << Vec3(1.5f, 0.2f, 0.01f) << Vec3(0, 0, 1) << false
                                 << 0.0f << Vec3();
    QTest::newRow("in an invisible slot it is still hit") << ShelfPath << "hidden in a slot" << Vec3(0.5f, 0.2f, 5.0f)
                                                          << Vec3(0, 0, -1) << true << 4.48f << Vec3(0, 0, 1);
    QTest::newRow("no mesh") << EmptyPath << "at (1, 0, 0)" << Vec3(1.0f, 0.0f, 5.0f) << Vec3(0, 0, -1) << false << 0.0f
                             << Vec3();
}

void TestInstanceTransform::rayTests()
{
    QFETCH(QString, module);
    QFETCH(QString, placement);
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(bool, hit);
    QFETCH(float, t);
    QFETCH(Vec3, normal);

    ModuleInstance* instance = nullptr;
    if (placement == QLatin1String("at (1, 0, 0)")) {
        instance = new ModuleInstance(
            m_case.Scene(), SceneCatalogue::Get(module), nullptr, Mat34::Translation(Vec3(1, 0, 0)));
    } else if (placement == QLatin1String("turned at (2, 0, 0)")) {
        instance = new ModuleInstance(m_case.Scene(), SceneCatalogue::Get(module), nullptr,
            Mat34::Translation(Vec3(2, 0, 0)) * Mat34::RotationZ(QuarterTurnAngle));
    } else if (placement == QLatin1String("scaled 2 at (1, 0, 0)")) {
        instance = new ModuleInstance(m_case.Scene(), SceneCatalogue::Get(module), nullptr,
            Mat34::Translation(Vec3(1, 0, 0)) * Mat34::Scale(Vec3(2, 2, 2)));
    } else {
        // In the cabinet's invisible slot at (0.05, 0.05, 0.5): its top at z = 0.52.
        auto* cabinet = new ModuleInstance(m_case.Scene(), SceneCatalogue::Get(CabinetPath), nullptr, Mat34());
        instance = new ModuleInstance(
            cabinet, SceneCatalogue::Get(module), cabinet->m_pModule->GetSlot(QStringLiteral("скрытая")), nullptr);
    }
    float foundT = -1.0f;
    Vec3 foundNormal(0.0f);
    QCOMPARE(instance->IntersectRay(origin, dir, foundT), hit);
    QCOMPARE(instance->IntersectRay(origin, dir, foundT, foundNormal), hit);
    if (!hit)
        return;
    QVERIFY2(std::fabs(foundT - t) < 1e-4f, qPrintable(QString::number(double(foundT))));
    // The mesh's normal is not normalised; only its direction in the world is checked.
    Vec3 unit = foundNormal;
    unit.Normalize();
    Vec3 expectedUnit = normal;
    expectedUnit.Normalize();
    QVERIFY2(Near(unit, expectedUnit), qPrintable(Show(foundNormal)));
}

void TestInstanceTransform::pickMaterialGroup()
{
    auto* shelf = new ModuleInstance(
        m_case.Scene(), SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(1, 0, 0)));
    float t = -1.0f;
    QCOMPARE(shelf->PickMatGroup(Vec3(1.5f, 0.2f, 5.0f), Vec3(0, 0, -1), t), QStringLiteral("Корпус"));
    QVERIFY(std::fabs(t - 4.98f) < 1e-4f);
    // The box is missed: a null text.
    QVERIFY(shelf->PickMatGroup(Vec3(5.0f, 5.0f, 5.0f), Vec3(0, 0, -1), t).isNull());
    // Without a mesh: an empty one, not null.
    auto* empty = new ModuleInstance(m_case.Scene(), SceneCatalogue::Get(EmptyPath), nullptr, Mat34());
    const QString none = empty->PickMatGroup(Vec3(0, 0, 5), Vec3(0, 0, -1), t);
    QVERIFY(none.isEmpty() && !none.isNull());
}

void TestInstanceTransform::volumeTest_data()
{
    QTest::addColumn<Vec3>("normal");
    QTest::addColumn<float>("d");
    QTest::addColumn<bool>("inside");
    // The shelf at (10, 0, 0) covers x 10 to 10.9; the volume is the front side of the plane.
    QTest::newRow("beyond x = 10.5") << Vec3(1, 0, 0) << -10.5f << true;
    QTest::newRow("beyond x = 11.5") << Vec3(1, 0, 0) << -11.5f << false;
    QTest::newRow("before x = 10.2") << Vec3(-1, 0, 0) << 10.2f << true;
    QTest::newRow("before x = 9.5") << Vec3(-1, 0, 0) << 9.5f << false;
}

void TestInstanceTransform::volumeTest()
{
    QFETCH(Vec3, normal);
    QFETCH(float, d);
    QFETCH(bool, inside);
    auto* shelf = new ModuleInstance(
        m_case.Scene(), SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(10, 0, 0)));
    const QList<Plane> volume { Plane(normal, d), Plane(Vec3(0, 0, 1), 5.0f) };
    QCOMPARE(shelf->IsInVolume(volume), inside);
    QVERIFY(
        !(new ModuleInstance(m_case.Scene(), SceneCatalogue::Get(EmptyPath), nullptr, Mat34()))->IsInVolume(volume));
}

QTEST_MAIN(TestInstanceTransform)
#include "test_instance_transform.moc"
