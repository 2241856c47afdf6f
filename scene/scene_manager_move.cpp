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

void SetPosition(ModuleInstance* instance, const Vec3& position)
{
    Mat34 world = instance->m_worldTransform;
    world.SetTranslation(position);
    instance->SetWorldTransform(world);
}

Vec3 Position(const ModuleInstance* instance)
{
    return instance->m_worldTransform.GetTranslation();
}

bool IsFinite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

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

ModuleInstance* SceneManager::MovedInRoom(const char* who) const
{
    if (!m_movedInstance)
        return nullptr;
    if (!m_room) {
        tvp::LogWarning(QLatin1String(who) + QStringLiteral(": no room to move in; nothing moves"));
        return nullptr;
    }
    return m_movedInstance;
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
    if (!IsFinite(d)) {
        tvp::LogWarning(QStringLiteral("SceneManager::MoveWithCollisions: the move is not a finite vector"));
        return false;
    }
    if (d.GetLength() < MinMove)
        return false;
    if (g_collisionsDisabled) {
        SetPosition(instance, Position(instance) + d);
        return false;
    }
    return MoveAmong(instance, d, ObstacleBoxes(instance));
}

bool SceneManager::MoveAmong(ModuleInstance* instance, const Vec3& d, const QList<Box>& obstacles)
{
    if (d.GetLength() < MinMove)
        return false;
    const Vec3 pos = Position(instance);
    const Box b = instance->GetBoundingBox();
    if (!CollidesAmong(OffsetBox(b, d), obstacles)) {
        SetPosition(instance, pos + d);
        return false;
    }
    // An axis the move does not use moves nothing, free or not: its test is skipped.
    const Vec3 h = d * 0.5f;
    const bool freeX = d.x == 0.0f || !CollidesAmong(OffsetBox(b, Vec3(d.x, 0.0f, 0.0f)), obstacles);
    const bool freeY = d.y == 0.0f || !CollidesAmong(OffsetBox(b, Vec3(0.0f, d.y, 0.0f)), obstacles);
    const bool freeZ = d.z == 0.0f || !CollidesAmong(OffsetBox(b, Vec3(0.0f, 0.0f, d.z)), obstacles);
    const Vec3 step(freeX ? d.x : h.x, freeY ? d.y : h.y, freeZ ? d.z : h.z);
    if (CollidesAmong(OffsetBox(b, step), obstacles))
        SetPosition(instance, pos + Vec3(freeX ? d.x : 0.0f, freeY ? d.y : 0.0f, freeZ ? d.z : 0.0f));
    else
        SetPosition(instance, pos + step);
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
    SetPosition(instance, Position(instance) - GetPushOutOfRoom(instance->GetBoundingBox(), m_room->GetBox()));
    return true;
}

void SceneManager::BeginDropMove(ModuleInstance* instance)
{
    m_grabOffset = Vec3(0.0f);
    SetMovedInstance(instance);
    BeginMove(true);
}

void SceneManager::SetMovePlane(const Vec3& normal, const Vec3& through)
{
    m_movePlane = Plane(normal, -Dot(normal, through));
}

void SceneManager::CancelMove()
{
    SetMovedInstance(nullptr);
    m_moving = false;
    m_moveMode = false;
}

void SceneManager::BeginMove(bool newModule)
{
    ModuleInstance* instance = MovedInRoom("SceneManager::BeginMove");
    if (!instance)
        return;
    m_moveMode = newModule;
    m_savedTransform = instance->m_worldTransform;
    m_moving = true;
    // Never start below the floor; the raised transform is what an undo goes back to.
    if (m_savedTransform.m[11] < 0.0f)
        m_savedTransform.m[11] = 0.0f;
    instance->SetWorldTransform(m_savedTransform);
    const Box box = instance->GetBoundingBox();
    if (Collides(box, instance))
        m_colliding = true;
    m_moveTargetBox = box;
}

bool SceneManager::TargetOnMovePlane(const Vec3& origin, const Vec3& dir, const Vec3& pos, Vec3& target) const
{
    Plane plane = m_movePlane;
    plane.d = 0.0f;
    plane.Translate(pos);
    const float along = Dot(plane.normal, dir);
    if (std::fabs(along) < 1e-6f)
        return false;
    const float t = (Dot(plane.normal, m_grabOffset - origin) - plane.d) / along;
    target = origin + t * dir - m_grabOffset;
    return IsFinite(target);
}

void SceneManager::StepTowards(ModuleInstance* instance, const Vec3& target, const Vec3& delta)
{
    if (m_colliding) {
        if (Collides(instance->GetBoundingBox(), instance)) {
            // Still inside something: follow the mouse freely so that it can be pulled out.
            m_moveTargetBox = Box();
            SetPosition(instance, target);
            KeepInsideRoom(instance);
            return;
        }
        m_colliding = false;
    }
    m_moveTargetBox = OffsetBox(instance->GetBoundingBox(), delta);
    MoveWithCollisions(instance, delta);
    if (Collides(m_moveTargetBox, instance))
        KeepInsideRoom(instance);
    else
        m_moveTargetBox = Box();
}

void SceneManager::MoveTopLevel_Perspective(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* instance = MovedInRoom("SceneManager::MoveTopLevel_Perspective");
    if (!instance)
        return;
    if (m_rulerAxisSaved) {
        m_dontShowRulerAxis = m_savedRulerAxis;
        m_rulerAxisSaved = false;
    }
    const Vec3 pos = Position(instance);
    const float divider = dir.z;
    Vec3 target;
    bool sideways = false;
    if (divider <= -0.2f) {
        tvp::LogDebug(QStringLiteral("SceneManager::MoveTopLevel_Perspective: divider is normal"));
        // The grabbed point slides on the horizontal plane through it: the module keeps its height.
        const float t = (m_grabOffset.z - origin.z + pos.z) / divider;
        target = origin + t * dir - m_grabOffset;
    } else {
        sideways = true;
        tvp::LogDebug(QStringLiteral("SceneManager::MoveTopLevel_Perspective: divider > -0.01f && divider < 0.01f"));
        // A module being dropped has no target on a flat or rising ray: it stays where it is.
        if (m_moveMode || !TargetOnMovePlane(origin, dir, pos, target)) {
            m_moveTargetBox = Box();
            return;
        }
    }
    Vec3 delta = target - pos;
    delta.z = 0.0f;
    if (sideways) {
        // Only the movement across the line of sight remains.
        Vec3 s(-dir.y, dir.x, 0.0f);
        if (s.GetLength() < 1e-6f)
            return;
        s = Normalized(s);
        delta = Dot(delta, s) * s;
    }
    if (!IsFinite(delta))
        return;
    StepTowards(instance, target, delta);
}

void SceneManager::SetViewAxis(int viewAxis)
{
    if (m_dontShowRulerAxis != 3)
        m_dontShowRulerAxis = viewAxis;
}

void SceneManager::MoveTopLevel_Vertical(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* instance = MovedInRoom("SceneManager::MoveTopLevel_Vertical");
    if (!instance)
        return;
    if (!m_rulerAxisSaved) {
        m_savedRulerAxis = m_dontShowRulerAxis;
        m_rulerAxisSaved = true;
    }
    // Only the height rulers while the module goes up and down.
    m_dontShowRulerAxis = 3;
    const Vec3 pos = Position(instance);
    Vec3 target;
    if (!TargetOnMovePlane(origin, dir, pos, target))
        return;
    target.x = pos.x;
    target.y = pos.y;
    StepTowards(instance, target, target - pos);
}

void SceneManager::MoveTopLevel_Orthogonal(const Vec3& point)
{
    ModuleInstance* instance = MovedInRoom("SceneManager::MoveTopLevel_Orthogonal");
    if (!instance)
        return;
    Vec3 target = point - m_grabOffset;
    const Vec3 pos = Position(instance);
    if (m_rulerAxisSaved) {
        m_dontShowRulerAxis = m_savedRulerAxis;
        m_rulerAxisSaved = false;
    }
    tvp::LogDebug(
        QStringLiteral("MoveTopLevel_Orthogonal: m_dontShowRulerAxis = ") + QString::number(m_dontShowRulerAxis));
    // The axis along the line of sight keeps its value.
    if (m_dontShowRulerAxis & 1)
        target.x = pos.x;
    else if (m_dontShowRulerAxis & 2)
        target.y = pos.y;
    else if (m_dontShowRulerAxis & 4)
        target.z = pos.z;
    const Vec3 delta = target - pos;
    if (!IsFinite(delta))
        return;
    m_moveTargetBox = OffsetBox(instance->GetBoundingBox(), delta);
    if (!MoveWithCollisions(instance, delta))
        m_moveTargetBox = Box();
    KeepInsideRoom(instance);
}

void SceneManager::EndMove(bool push)
{
    ModuleInstance* instance = m_movedInstance;
    if (!instance)
        return;
    const Mat34 after = instance->m_worldTransform;
    // The height decides which parts the rules mount; a drop is always at a new height.
    if (std::fabs(m_grabOffset.z) > 0.01f || m_moveMode)
        instance->RunBottomHeightScript();
    m_grabOffset = Vec3(0.0f);
    m_moveTargetBox = Box();
    // The rule mounts and removes parts only; the instance itself is still the moved one.
    if (push && m_movedInstance == instance) {
        Undo::Push(new Undo::TransformInstance(*this, 
            Undo::MyCommand::InstanceStepText(Undo::Step::MoveModule, instance), instance->m_uuid, m_savedTransform, after));
    }
    m_movedInstance = nullptr;
    m_moving = false;
}

void SceneManager::RotateByMouse(float radians)
{
    ModuleInstance* instance = MovedInRoom("SceneManager::RotateByMouse");
    if (!instance || !m_transformSaved)
        return;
    instance->SetWorldTransform(instance->m_worldTransform * Mat34::RotationZ(radians));
    KeepInsideRoom(instance);
    m_moveTargetBox = instance->GetBoundingBox();
}

void SceneManager::EndRotate()
{
    ModuleInstance* instance = m_movedInstance;
    if (!instance)
        return;
    m_moveTargetBox = Box();
    Undo::Push(new Undo::TransformInstance(*this, Undo::MyCommand::InstanceStepText(Undo::Step::RotateModule, instance), instance->m_uuid,
        m_savedTransform, instance->m_worldTransform));
    m_movedInstance = nullptr;
    m_transformSaved = false;
}

void SceneManager::Rotate90()
{
    ModuleInstance* instance = MovedInRoom("SceneManager::Rotate90");
    if (!instance)
        return;
    const Mat34 before = instance->m_worldTransform;
    instance->SetWorldTransform(before * Mat34::RotationZ(-1.5707964f));
    KeepInsideRoom(instance);
    // The transform after the room's correction: a redo must not put the module through a wall.
    Undo::Push(new Undo::TransformInstance(*this, 
        Undo::MyCommand::InstanceStepText(Undo::Step::RotateModule90, instance), instance->m_uuid, before, instance->m_worldTransform));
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
