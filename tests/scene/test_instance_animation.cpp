#include "scene_fixture.h"

#include "log_capture.h"

#include "animation_list.h"
#include "instance_animation.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "slot.h"
#include "valdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace scene_fixture;

// Doors opening and closing on the fixture's cabinet (its door turns a quarter about its hinge and
// carries the handle with it), five at most at once, ticked by 0.1 as the view's timer does.
class TestInstanceAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openAndClose_data();
    void openAndClose();
    void sixthAnimationRefused();
    void instanceDeletedMidAnimation();
    void removeAnimationsOf();
    void twoEndOnOneTick();
    void reentry();
    void fading();
    void fadeInstancesInBox();

private:
    // A cabinet with its door and handle; its door, the animated part.
    ModuleInstance* AddDoor(float x);

    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    std::unique_ptr<SceneManager> m_scene;
};

namespace {

constexpr float Step = 0.1f;

float Eased(float t)
{
    return float((1.0 - std::cos(double(t) * 3.141592653589793)) * 0.5);
}

// An animation that runs a piece of the test inside the list's walk.
class CallbackAnimation : public ModuleInstanceAnimation
{
public:
    CallbackAnimation(ModuleInstance* instance, std::function<void()> during)
        : ModuleInstanceAnimation(1, instance)
        , m_during(std::move(during))
    { }
    bool Tick(float) override
    {
        m_during();
        return false;
    }

private:
    std::function<void()> m_during;
};

} // namespace

void TestInstanceAnimation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestInstanceAnimation::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
    m_scene = std::make_unique<SceneManager>();
}

void TestInstanceAnimation::cleanup()
{
    m_scene.reset();
    m_catalogue.reset();
}

ModuleInstance* TestInstanceAnimation::AddDoor(float x)
{
    LogCapture quiet;
    auto* cabinet = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Translation(Vec3(x, 1, 0)));
    return At(cabinet, QStringLiteral("дверь"));
}

void TestInstanceAnimation::openAndClose_data()
{
    QTest::addColumn<int>("from");

    QTest::newRow("opening a closed door") << 0;
    QTest::newRow("closing an open door") << 1;
}

void TestInstanceAnimation::openAndClose()
{
    QFETCH(int, from);
    const int to = 1 - from;

    ModuleInstance* door = AddDoor(1);
    ModuleInstance* handle = At(door, QStringLiteral("ручка"));
    QVERIFY(door && handle);
    door->SetSlotPosition(from);
    AnimationList list;
    // The view starts it on a click on any part of the door: the handle leads to its door.
    QCOMPARE(handle->GetAnimationRoot(), door);
    QVERIFY(list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(door)));
    QVERIFY(door->m_animating);
    QVERIFY(handle->IsAnimating());

    // Nine eased steps in between: slow at the ends, fastest half way.
    for (int tick = 1; tick <= 9; ++tick) {
        QVERIFY(list.Tick(Step));
        const float t = from == 0 ? float(tick) * 0.1f : 1.0f - float(tick) * 0.1f;
        QVERIFY2(std::fabs(door->m_animPosition - Eased(t)) < 1e-4f,
            qPrintable(QStringLiteral("tick %1: %2").arg(tick).arg(double(door->m_animPosition))));
        QVERIFY(Near(door->m_localTransform, door->m_pSlot->GetInterpolatedTransform(door->m_animPosition), 1e-5f));
        // The handle moves with the door.
        QCOMPARE(handle->m_animPosition, door->m_animPosition);
        QVERIFY(door->m_animating);
        QCOMPARE(list.GetAnimations().size(), 1);
    }
    // The tenth ends it on the exact position.
    QVERIFY(list.Tick(Step));
    QVERIFY(list.GetAnimations().isEmpty());
    QCOMPARE(door->m_posId, to);
    QVERIFY(Near(door->m_localTransform, door->m_pSlot->GetPositionTransform(unsigned(to)), 0.0f));
    QVERIFY(!door->m_animating);
    QVERIFY(!handle->IsAnimating());
    // Nothing left to repaint for.
    QVERIFY(!list.Tick(Step));
}

void TestInstanceAnimation::sixthAnimationRefused()
{
    AnimationList list;
    QList<ModuleInstance*> doors;
    for (int i = 0; i < 6; ++i)
        doors << AddDoor(float(i));
    for (int i = 0; i < 5; ++i)
        QVERIFY(list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(doors.at(i))));
    QVERIFY(!list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(doors.at(5))));
    QCOMPARE(list.GetAnimations().size(), 5);
    // The refused one let go of its door: it can still be opened later.
    QVERIFY(!doors.at(5)->m_animating);
    QCOMPARE(doors.at(5)->m_posId, 0);
    for (int tick = 0; tick < 10; ++tick)
        list.Tick(Step);
    QVERIFY(list.GetAnimations().isEmpty());
    QVERIFY(list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(doors.at(5))));
    QVERIFY(doors.at(5)->m_animating);
}

void TestInstanceAnimation::instanceDeletedMidAnimation()
{
    ModuleInstance* gone = AddDoor(1);
    ModuleInstance* stays = AddDoor(3);
    AnimationList list;
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(gone));
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(stays));
    list.Tick(Step);
    list.Tick(Step);
    delete gone->GetTopLevel();

    // That animation ends; the other runs on to its end.
    QVERIFY(list.Tick(Step));
    QCOMPARE(list.GetAnimations().size(), 1);
    QCOMPARE(list.GetAnimations().first()->m_instanceId, stays->m_uuid);
    for (int tick = 4; tick <= 10; ++tick)
        QVERIFY(list.Tick(Step));
    QVERIFY(list.GetAnimations().isEmpty());
    QCOMPARE(stays->m_posId, 1);
}

void TestInstanceAnimation::removeAnimationsOf()
{
    ModuleInstance* door = AddDoor(1);
    ModuleInstance* other = AddDoor(3);
    AnimationList list;
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(door));
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(other));
    list.Tick(Step);
    list.RemoveAnimationsOf(door);
    QCOMPARE(list.GetAnimations().size(), 1);
    // Stopped half way, the door is free to be animated again.
    QVERIFY(!door->m_animating);
    QVERIFY(other->m_animating);

    // A copy of the other cabinet, ids and all, in another project's scene is not its door: it
    // neither stops the other door's run nor moves with it.
    const std::unique_ptr<ValDir> config(other->GetTopLevel()->GetConfig(nullptr));
    SceneManager elsewhere;
    LogCapture quiet;
    auto* copy = new ModuleInstance(elsewhere, SceneCatalogue::Get(CabinetPath), nullptr, Mat34());
    copy->SetConfig(config.get(), true);
    ModuleInstance* copied = At(copy, QStringLiteral("дверь"));
    QVERIFY(copied && copied->m_uuid == other->m_uuid);
    list.RemoveAnimationsOf(copied);
    QCOMPARE(list.GetAnimations().size(), 1);
    for (int tick = 2; tick <= 10; ++tick)
        QVERIFY(list.Tick(Step));
    QVERIFY(list.GetAnimations().isEmpty());
    QCOMPARE(other->m_posId, 1);
    QCOMPARE(copied->m_posId, 0);
    QVERIFY(Near(copied->m_localTransform, copied->m_pSlot->GetPositionTransform(0), 0.0f));
}

void TestInstanceAnimation::twoEndOnOneTick()
{
    ModuleInstance* first = AddDoor(1);
    ModuleInstance* second = AddDoor(3);
    second->SetSlotPosition(1);
    AnimationList list;
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(first));
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(second));
    for (int tick = 1; tick <= 9; ++tick)
        list.Tick(Step);
    QCOMPARE(list.GetAnimations().size(), 2);
    QVERIFY(list.Tick(Step));
    QVERIFY(list.GetAnimations().isEmpty());
    QCOMPARE(first->m_posId, 1);
    QCOMPARE(second->m_posId, 0);
}

void TestInstanceAnimation::reentry()
{
    ModuleInstance* door = AddDoor(1);
    AnimationList list;
    bool nested = true;
    bool added = true;
    LogCapture log;
    list.AddAnimation(new CallbackAnimation(door, [&]() {
        nested = list.Tick(Step);
        added = list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(door));
    }));
    QVERIFY(list.Tick(Step));
    QVERIFY(!nested);
    QVERIFY(!added);
    QVERIFY(log.Has(QStringLiteral("Calling addAnimation while tick function is working.")));
    // The refused door animation was freed and let go of the door.
    QVERIFY(list.GetAnimations().isEmpty());
    QVERIFY(!door->m_animating);
}

void TestInstanceAnimation::fading()
{
    ModuleInstance* door = AddDoor(1);
    ModuleInstance* cabinet = door->GetTopLevel();
    AnimationList list;
    QVERIFY(list.AddAnimation(new ModuleInstanceAnimation_Fading(1, cabinet)));
    QCOMPARE(cabinet->m_fadeDirection, 1);
    list.Tick(Step);
    list.Tick(Step);
    QVERIFY(std::fabs(door->m_pGeometryInstance->m_transparency - 0.2f) < 1e-6f);
    for (int tick = 3; tick <= 10; ++tick)
        list.Tick(Step);
    QVERIFY(list.GetAnimations().isEmpty());
    QCOMPARE(door->m_pGeometryInstance->m_transparency, 1.0f);
    QCOMPARE(cabinet->m_fadeDirection, 0);
}

// Only the modules the box meets fade; one already fading that way keeps its animation, the
// other way round it is turned; a full list leaves the module free to fade later.
void TestInstanceAnimation::fadeInstancesInBox()
{
    ModuleInstance* near = AddDoor(1)->GetTopLevel();
    ModuleInstance* far = AddDoor(4)->GetTopLevel();
    SceneManager& manager = *m_scene;
    AnimationList list;
    const Box nearBox = near->GetBoundingBox();
    QVERIFY(!nearBox.Intersects(far->GetBoundingBox()));

    manager.FadeInstancesInBox(list, nearBox, 1);
    QCOMPARE(list.GetAnimations().size(), 1);
    QCOMPARE(list.GetAnimations().first()->m_instanceId, near->m_uuid);
    QCOMPARE(near->m_fadeDirection, 1);
    QCOMPARE(far->m_fadeDirection, 0);

    ModuleInstanceAnimation* running = list.GetAnimations().first();
    manager.FadeInstancesInBox(list, nearBox, 1);
    QCOMPARE(list.GetAnimations().size(), 1);
    QCOMPARE(list.GetAnimations().first(), running);

    manager.FadeInstancesInBox(list, nearBox, -1);
    QCOMPARE(list.GetAnimations().size(), 1);
    QCOMPARE(list.GetAnimations().first()->m_direction, -1);
    QCOMPARE(near->m_fadeDirection, -1);

    // The empty box meets nothing.
    manager.FadeInstancesInBox(list, Box(), 1);
    QCOMPARE(near->m_fadeDirection, -1);

    AnimationList full;
    for (int i = 0; i < AnimationList::MaxAnimations; ++i)
        QVERIFY(full.AddAnimation(new ModuleInstanceAnimation_Fading(1, AddDoor(10 + 3 * i)->GetTopLevel())));
    manager.FadeInstancesInBox(full, far->GetBoundingBox(), 1);
    QCOMPARE(full.GetAnimations().size(), AnimationList::MaxAnimations);
    QCOMPARE(far->m_fadeDirection, 0);
}

QTEST_MAIN(TestInstanceAnimation)
#include "test_instance_animation.moc"
