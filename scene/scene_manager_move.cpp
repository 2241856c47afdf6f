#include "scene_manager.h"

#include "def_room.h"
#include "log.h"
#include "module.h"
#include "module_instance.h"
#include "tvp_check.h"
#include "undo.h"
#include "undo_transform_instance.h"

#include <cmath>

bool g_collisionsDisabled = false;

namespace {

// Requests shorter than this move nothing; it is also how far the bisection gets to a contact.
constexpr float MinMove = 0.001f;

} // namespace

void PutInstanceAt(ModuleInstance* instance, const Vec3& position)
{
    Mat34 world = instance->m_worldTransform;
    world.SetTranslation(position);
    instance->SetWorldTransform(world);
}

Vec3 InstancePosition(const ModuleInstance* instance)
{
    return instance->m_worldTransform.GetTranslation();
}

bool IsFiniteVector(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Box OffsetBox(const Box& box, const Vec3& d)
{
    return Box(box.min + d, box.max + d);
}

Vec3 GetPushOutOfRoom(const Box& box, const Box& room)
{
    const Vec3 margin(MinMove, MinMove, MinMove);
    const Box r(room.min + margin, room.max - margin);
    Vec3 p(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        if (box.max[i] > r.max[i])
            p[i] = box.max[i] - r.max[i];
        // Checked second, after the push from the max side, so that it wins: a box wider than the
        // room lines up with the min side even when it poked out at the max side only.
        if (r.min[i] > box.min[i] - p[i])
            p[i] = box.min[i] - r.min[i];
    }
    return p;
}

QList<Box> SceneManager::ObstacleBoxes(ModuleInstance* except) const
{
    QList<Box> boxes;
    const QList<ModuleInstance*> instances = m_topLevelInstances;
    boxes.reserve(instances.size());
    for (ModuleInstance* instance : instances) {
        if (instance == except || !instance->m_pModule)
            continue;
        // Others pass through such a module; its own moves are still limited.
        if (instance->m_pModule->HasNoCollisions())
            continue;
        boxes.append(instance->GetBoundingBox());
    }
    return boxes;
}

bool SceneManager::CollidesAmong(const Box& box, const QList<Box>& obstacles) const
{
    for (const Box& obstacle : obstacles) {
        if (box.Intersects(obstacle))
            return true;
    }
    // Without a room there is nothing to keep the box in.
    return m_room && !m_room->GetBox().Contains(box);
}

bool SceneManager::Collides(const Box& box, ModuleInstance* except)
{
    return CollidesAmong(box, ObstacleBoxes(except));
}

bool SceneManager::MoveWithCollisions(ModuleInstance* instance, Vec3 d)
{
    TVP_CHECK(instance);
    if (!instance)
        return false;
    if (!IsFiniteVector(d)) {
        tvp::LogWarning(QStringLiteral("SceneManager::MoveWithCollisions: the move is not a finite vector"));
        return false;
    }
    if (d.GetLength() < MinMove)
        return false;
    if (g_collisionsDisabled) {
        PutInstanceAt(instance, InstancePosition(instance) + d);
        return false;
    }
    return MoveAmong(instance, d, ObstacleBoxes(instance));
}

bool SceneManager::MoveAmong(ModuleInstance* instance, const Vec3& d, const QList<Box>& obstacles)
{
    if (d.GetLength() < MinMove)
        return false;
    const Vec3 pos = InstancePosition(instance);
    const Box b = instance->GetBoundingBox();
    if (!CollidesAmong(OffsetBox(b, d), obstacles)) {
        PutInstanceAt(instance, pos + d);
        return false;
    }
    // An axis the move does not use moves nothing, free or not: its test is skipped.
    const Vec3 h = d * 0.5f;
    const bool freeX = d.x == 0.0f || !CollidesAmong(OffsetBox(b, Vec3(d.x, 0.0f, 0.0f)), obstacles);
    const bool freeY = d.y == 0.0f || !CollidesAmong(OffsetBox(b, Vec3(0.0f, d.y, 0.0f)), obstacles);
    const bool freeZ = d.z == 0.0f || !CollidesAmong(OffsetBox(b, Vec3(0.0f, 0.0f, d.z)), obstacles);
    const Vec3 step(freeX ? d.x : h.x, freeY ? d.y : h.y, freeZ ? d.z : h.z);
    if (CollidesAmong(OffsetBox(b, step), obstacles)) {
        Vec3 slide(freeX ? d.x : 0.0f, freeY ? d.y : 0.0f, freeZ ? d.z : 0.0f);
        // Axes free each alone may run into a corner together: then one at a time, each only
        // while it stays clear, so that no step ends inside another module.
        if (CollidesAmong(OffsetBox(b, slide), obstacles)) {
            Vec3 clear(0.0f, 0.0f, 0.0f);
            for (int i = 0; i < 3; ++i) {
                Vec3 tried = clear;
                tried[i] = slide[i];
                if (slide[i] != 0.0f && !CollidesAmong(OffsetBox(b, tried), obstacles))
                    clear = tried;
            }
            slide = clear;
        }
        PutInstanceAt(instance, pos + slide);
    } else {
        PutInstanceAt(instance, pos + step);
    }
    // Each level halves what is left on the blocked axes.
    MoveAmong(instance, d - step, obstacles);
    return true;
}

bool SceneManager::KeepInsideRoom(ModuleInstance* instance)
{
    if (!instance)
        return false;
    if (!m_room) {
        tvp::LogWarning(QStringLiteral("SceneManager::KeepInsideRoom: no room"));
        return false;
    }
    PutInstanceAt(instance, InstancePosition(instance) - GetPushOutOfRoom(instance->GetBoundingBox(), m_room->GetBox()));
    return true;
}

bool SceneManager::MoveModuleTo(ModuleInstance* instance, const Mat34& world)
{
    TVP_CHECK(instance);
    if (!instance || instance->m_pParent)
        return false;
    const Mat34 before = instance->m_worldTransform;
    if (before == world)
        return true;
    instance->SetWorldTransform(world);
    Undo::Push(new Undo::TransformInstance(*this, 
        Undo::MyCommand::InstanceStepText(Undo::Step::MoveModule, instance), instance->m_uuid, before, world));
    return true;
}
