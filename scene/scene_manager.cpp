#include "scene_manager.h"

#include "animation_list.h"
#include "def_room.h"
#include "instance_animation.h"
#include "kept_project_entries.h"
#include "module_instance.h"
#include "read_repairs.h"
#include "scene_overlaps.h"
#include "slot.h"
#include "tvp_check.h"

#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace {

// The face that the ray meets on each axis in turn (x, y, z); the first within the box wins.
bool IntersectRoomFaces(const Box& box, const Vec3& origin, const Vec3& dir, bool fromOutside, float& t)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (dir[axis] == 0.0f)
            continue;
        const bool towardsMax = dir[axis] > 0.0f;
        const float face = towardsMax == fromOutside ? box.min[axis] : box.max[axis];
        const float s = (face - origin[axis]) / dir[axis];
        if (!(s > 0.0f))
            continue;
        const Vec3 p = origin + s * dir;
        bool inside = true;
        for (int other = 0; other < 3; ++other) {
            if (other != axis && !(p[other] >= box.min[other] && p[other] <= box.max[other]))
                inside = false;
        }
        if (inside) {
            t = s;
            return true;
        }
    }
    return false;
}

} // namespace

SceneManager::SceneManager()
    : m_keptEntries(std::make_unique<KeptProjectEntries>(*this))
    , m_repairs(std::make_unique<ReadRepairs>())
    , m_undoStack(std::make_unique<QUndoStack>())
    , m_overlaps(std::make_unique<SceneOverlaps>(*this))
{
    // A gesture ends in a step, or in none when it changed nothing: what it left is told then.
    QObject::connect(m_undoStack.get(), &QUndoStack::indexChanged, &m_notices, [this] { FootprintsChanged(nullptr); });
}

SceneManager::~SceneManager()
{
    // The steps first, while everything their listeners may read is whole; then the furniture.
    m_undoStack->clear();
    Clear();
    SetRoom(nullptr);
    const QList<SceneHold*> holds = m_holds;
    m_holds.clear();
    for (SceneHold* hold : holds)
        hold->SceneGone();
}

void SceneManager::SetRoom(std::shared_ptr<DefaultRoom> room)
{
    if (m_room)
        m_room->SetScene(nullptr);
    m_room = std::move(room);
    if (m_room) {
        m_room->SetScene(this);
        FootprintsChanged(nullptr);
    }
}

void SceneManager::AddInstance(ModuleInstance* instance, bool topLevel)
{
    if (topLevel)
        m_topLevelInstances.append(instance);
    m_allInstances.append(instance);
    // An element built makes its module larger; a module made is new in the room.
    FootprintsChanged(instance);
}

void SceneManager::RemoveInstance(ModuleInstance* instance)
{
    // A copy: a hold may go while it is told.
    const QList<SceneHold*> holds = m_holds;
    for (SceneHold* hold : holds)
        hold->ForgetInstance(instance);
    m_allInstances.removeOne(instance);
    m_topLevelInstances.removeOne(instance);
    m_overlaps->Forget(instance);
    // An element gone leaves its module smaller; the elements of a module going go with it, and
    // the module is no more to look at.
    ModuleInstance* top = instance->m_pParent ? instance->GetTopLevel() : nullptr;
    FootprintsChanged(top && m_topLevelInstances.contains(top) ? top : nullptr);
}

void SceneManager::PutInOrder(ModuleInstance* instance, qsizetype topLevelIndex, qsizetype allIndex)
{
    const qsizetype from = m_topLevelInstances.indexOf(instance);
    TVP_CHECK(from >= 0);
    if (from < 0)
        return;
    const qsizetype last = m_topLevelInstances.size() - 1;
    m_topLevelInstances.move(from, topLevelIndex < 0 ? last : std::min(topLevelIndex, last));
    QList<ModuleInstance*> run;
    QList<ModuleInstance*> others;
    others.reserve(m_allInstances.size());
    for (ModuleInstance* i : std::as_const(m_allInstances))
        (i->GetTopLevel() == instance ? run : others).append(i);
    const qsizetype at = allIndex < 0 ? others.size() : std::min(allIndex, others.size());
    others.insert(at, run.size(), nullptr);
    std::copy(run.cbegin(), run.cend(), others.begin() + at);
    m_allInstances = std::move(others);
}

void SceneManager::Clear()
{
    m_undoStack->clear();
    // The lists are emptied first: each instance would take itself out of them in turn, at the
    // cost of the square of the project. An element whose parent was lost is dropped all the
    // same rather than kept as a dangling entry.
    const QList<ModuleInstance*> instances = std::exchange(m_topLevelInstances, {});
    m_allInstances.clear();
    // The holds let go of everything first, so that each instance going finds nothing of it
    // there (a selection of thousands would be searched for each).
    const QList<SceneHold*> before = m_holds;
    for (SceneHold* hold : before)
        hold->ForgetAll();
    m_overlaps->ForgetAll();
    for (ModuleInstance* instance : instances)
        delete instance;
    m_keptEntries->Clear();
    m_repairs->Clear();
    const QList<SceneHold*> holds = m_holds;
    for (SceneHold* hold : holds)
        hold->ForgetAll();
}

void SceneManager::FootprintsChanged(ModuleInstance* instance)
{
    m_overlaps->FootprintsChanged(instance);
}

bool SceneManager::AnyHoldInGesture() const
{
    return std::any_of(m_holds.cbegin(), m_holds.cend(), [](const SceneHold* hold) { return hold->HoldsGesture(); });
}

void SceneManager::AddHold(SceneHold* hold)
{
    if (hold && !m_holds.contains(hold))
        m_holds.append(hold);
}

void SceneManager::RemoveHold(SceneHold* hold)
{
    m_holds.removeAll(hold);
}

void SceneManager::ReleaseWithin(const ModuleInstance* instance)
{
    if (!instance)
        return;
    const QList<SceneHold*> holds = m_holds;
    for (SceneHold* hold : holds)
        hold->ReleaseWithin(instance);
}

SceneManager::Edit::Edit(SceneManager& scene)
    : m_scene(scene)
{
    for (SceneHold* hold : std::as_const(m_scene.m_holds))
        hold->BeginEdit();
}

SceneManager::Edit::~Edit()
{
    const QList<SceneHold*> holds = m_scene.m_holds;
    for (SceneHold* hold : holds)
        hold->EndEdit();
}

ModuleInstance* SceneManager::Lamp() const
{
    return m_room ? m_room->GetLamp() : nullptr;
}

ModuleInstance* SceneManager::PickNearest(const Vec3& origin, const Vec3& dir, float& best) const
{
    // A tie keeps the one registered first. A copy of the registry: the walk must not trip over a
    // list that changes under it.
    best = NoHit;
    ModuleInstance* hit = nullptr;
    const QList<ModuleInstance*> instances = m_allInstances;
    for (ModuleInstance* instance : instances) {
        float t = NoHit;
        if (instance->IntersectRay(origin, dir, t) && t < best) {
            best = t;
            hit = instance;
        }
    }
    return hit;
}

bool SceneManager::Pick(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal, bool fromOutside)
{
    t = NoHit;
    bool instanceHit = false;
    Vec3 instanceNormal(0.0f);
    const QList<ModuleInstance*> instances = m_allInstances;
    for (ModuleInstance* instance : instances) {
        float s = NoHit;
        Vec3 n(0.0f);
        if (instance->IntersectRay(origin, dir, s, n) && s < t) {
            t = s;
            instanceNormal = n;
            instanceHit = true;
        }
    }

    float wallT = NoHit;
    bool wallHit = false;
    if (m_room) {
        wallHit = fromOutside ? IntersectRoomFromOutside(m_room->GetBox(), origin, dir, wallT)
                              : IntersectRoomFromInside(m_room->GetBox(), origin, dir, wallT);
    }
    // A wall in front of the furniture gives its distance but no normal of its own.
    if (t > wallT)
        t = wallT;
    else if (instanceHit)
        normal = instanceNormal;
    return instanceHit || wallHit;
}

void SceneManager::FadeInstancesInBox(AnimationList& list, const Box& box, int direction)
{
    // Starting animations does not change the list of top-level modules.
    const QList<ModuleInstance*> instances = m_topLevelInstances;
    for (ModuleInstance* instance : instances) {
        if (instance->m_fadeDirection == direction || !instance->GetBoundingBox().Intersects(box))
            continue;
        list.RemoveAnimationsOf(instance);
        // A full list refuses the fade: then nothing fades the module, whatever the animation set.
        if (!list.AddAnimation(new ModuleInstanceAnimation_Fading(direction, instance)))
            instance->m_fadeDirection = 0;
    }
}

bool SceneManager::IntersectRoomFromOutside(const Box& box, const Vec3& origin, const Vec3& dir, float& t)
{
    return IntersectRoomFaces(box, origin, dir, true, t);
}

bool SceneManager::IntersectRoomFromInside(const Box& box, const Vec3& origin, const Vec3& dir, float& t)
{
    return IntersectRoomFaces(box, origin, dir, false, t);
}

