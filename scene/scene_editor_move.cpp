#include "scene_editor.h"

#include "def_room.h"
#include "log.h"
#include "module.h"
#include "module_instance.h"
#include "tvp_check.h"
#include "undo.h"
#include "undo_transform_instance.h"

#include <cmath>

ModuleInstance* SceneEditor::MovedInRoom(const char* who) const
{
    if (!m_movedInstance)
        return nullptr;
    if (!m_scene.GetRoom()) {
        tvp::LogWarning(QLatin1String(who) + QStringLiteral(": no room to move in; nothing moves"));
        return nullptr;
    }
    return m_movedInstance;
}

void SceneEditor::BeginDropMove(ModuleInstance* instance)
{
    m_grabOffset = Vec3(0.0f);
    SetMovedInstance(instance);
    BeginMove(true);
}

void SceneEditor::SetMovePlane(const Vec3& normal, const Vec3& through)
{
    m_movePlane = Plane(normal, -Dot(normal, through));
}

void SceneEditor::CancelMove()
{
    SetMovedInstance(nullptr);
    m_moving = false;
    m_moveMode = false;
}

void SceneEditor::BeginMove(bool newModule)
{
    ModuleInstance* instance = MovedInRoom("SceneEditor::BeginMove");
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
    if (m_scene.Collides(box, instance))
        m_colliding = true;
    m_moveTargetBox = box;
}

bool SceneEditor::TargetOnMovePlane(const Vec3& origin, const Vec3& dir, const Vec3& pos, Vec3& target) const
{
    Plane plane = m_movePlane;
    plane.d = 0.0f;
    plane.Translate(pos);
    const float along = Dot(plane.normal, dir);
    if (std::fabs(along) < 1e-6f)
        return false;
    const float t = (Dot(plane.normal, m_grabOffset - origin) - plane.d) / along;
    target = origin + t * dir - m_grabOffset;
    return IsFiniteVector(target);
}

void SceneEditor::StepTowards(ModuleInstance* instance, const Vec3& target, const Vec3& delta)
{
    if (m_colliding) {
        if (m_scene.Collides(instance->GetBoundingBox(), instance)) {
            // Still inside something: follow the mouse freely so that it can be pulled out.
            m_moveTargetBox = Box();
            PutInstanceAt(instance, target);
            m_scene.KeepInsideRoom(instance);
            return;
        }
        m_colliding = false;
    }
    m_moveTargetBox = OffsetBox(instance->GetBoundingBox(), delta);
    m_scene.MoveWithCollisions(instance, delta);
    if (m_scene.Collides(m_moveTargetBox, instance))
        m_scene.KeepInsideRoom(instance);
    else
        m_moveTargetBox = Box();
}

void SceneEditor::MoveTopLevel_Perspective(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* instance = MovedInRoom("SceneEditor::MoveTopLevel_Perspective");
    if (!instance)
        return;
    if (m_rulerAxisSaved) {
        m_dontShowRulerAxis = m_savedRulerAxis;
        m_rulerAxisSaved = false;
    }
    const Vec3 pos = InstancePosition(instance);
    const float divider = dir.z;
    Vec3 target;
    bool sideways = false;
    if (divider <= -0.2f) {
        tvp::LogDebug(QStringLiteral("SceneEditor::MoveTopLevel_Perspective: divider is normal"));
        // The grabbed point slides on the horizontal plane through it: the module keeps its height.
        const float t = (m_grabOffset.z - origin.z + pos.z) / divider;
        target = origin + t * dir - m_grabOffset;
    } else {
        sideways = true;
        tvp::LogDebug(QStringLiteral("SceneEditor::MoveTopLevel_Perspective: divider > -0.01f && divider < 0.01f"));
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
    if (!IsFiniteVector(delta))
        return;
    StepTowards(instance, target, delta);
}

void SceneEditor::SetViewAxis(int viewAxis)
{
    if (m_dontShowRulerAxis != 3)
        m_dontShowRulerAxis = viewAxis;
}

void SceneEditor::MoveTopLevel_Vertical(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* instance = MovedInRoom("SceneEditor::MoveTopLevel_Vertical");
    if (!instance)
        return;
    if (!m_rulerAxisSaved) {
        m_savedRulerAxis = m_dontShowRulerAxis;
        m_rulerAxisSaved = true;
    }
    // Only the height rulers while the module goes up and down.
    m_dontShowRulerAxis = 3;
    const Vec3 pos = InstancePosition(instance);
    Vec3 target;
    if (!TargetOnMovePlane(origin, dir, pos, target))
        return;
    target.x = pos.x;
    target.y = pos.y;
    StepTowards(instance, target, target - pos);
}

void SceneEditor::MoveTopLevel_Orthogonal(const Vec3& point)
{
    ModuleInstance* instance = MovedInRoom("SceneEditor::MoveTopLevel_Orthogonal");
    if (!instance)
        return;
    Vec3 target = point - m_grabOffset;
    const Vec3 pos = InstancePosition(instance);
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
    if (!IsFiniteVector(delta))
        return;
    m_moveTargetBox = OffsetBox(instance->GetBoundingBox(), delta);
    if (!m_scene.MoveWithCollisions(instance, delta))
        m_moveTargetBox = Box();
    m_scene.KeepInsideRoom(instance);
}

namespace {

// Far below a real move (a drag step of less than a millimetre moves nothing) or turn (a degree a
// pixel), far above a float's rounding at the size of a showroom.
constexpr float SamePlaceTolerance = 1e-4f;

bool SamePlace(const Mat34& a, const Mat34& b)
{
    for (int i = 0; i < 12; ++i) {
        if (!(std::fabs(a.m[i] - b.m[i]) <= SamePlaceTolerance))
            return false;
    }
    return true;
}

} // namespace

bool SceneEditor::PushTransform(Undo::Step step, ModuleInstance* instance, const Mat34& before)
{
    if (instance->m_worldTransform != before && SamePlace(instance->m_worldTransform, before))
        instance->SetWorldTransform(before);
    return Undo::Push(new Undo::TransformInstance(m_scene, Undo::MyCommand::InstanceStepText(step, instance),
        instance->m_uuid, before, instance->m_worldTransform));
}

void SceneEditor::EndMove(bool push)
{
    ModuleInstance* instance = m_movedInstance;
    if (!instance)
        return;
    // The height decides which parts the rules mount; a drop is always at a new height. A press
    // that moved nothing leaves the parts as they are.
    const bool moved = !SamePlace(instance->m_worldTransform, m_savedTransform);
    if ((moved && std::fabs(m_grabOffset.z) > 0.01f) || m_moveMode)
        instance->RunBottomHeightScript();
    m_grabOffset = Vec3(0.0f);
    m_moveTargetBox = Box();
    // The rule mounts and removes parts only; the instance itself is still the moved one.
    if (push && m_movedInstance == instance)
        PushTransform(Undo::Step::MoveModule, instance, m_savedTransform);
    m_movedInstance = nullptr;
    m_moving = false;
}

void SceneEditor::RotateByMouse(float radians)
{
    ModuleInstance* instance = MovedInRoom("SceneEditor::RotateByMouse");
    // A mouse step straight up or down turns nothing, and keeps nothing inside the room either.
    if (!instance || !m_transformSaved || radians == 0.0f)
        return;
    instance->SetWorldTransform(instance->m_worldTransform * Mat34::RotationZ(radians));
    m_scene.KeepInsideRoom(instance);
    m_moveTargetBox = instance->GetBoundingBox();
}

void SceneEditor::EndRotate()
{
    ModuleInstance* instance = m_movedInstance;
    if (!instance)
        return;
    m_moveTargetBox = Box();
    PushTransform(Undo::Step::RotateModule, instance, m_savedTransform);
    m_movedInstance = nullptr;
    m_transformSaved = false;
}

void SceneEditor::Rotate90()
{
    ModuleInstance* instance = MovedInRoom("SceneEditor::Rotate90");
    if (!instance)
        return;
    const Mat34 before = instance->m_worldTransform;
    instance->SetWorldTransform(before * Mat34::RotationZ(-1.5707964f));
    m_scene.KeepInsideRoom(instance);
    // The transform after the room's correction: a redo must not put the module through a wall.
    PushTransform(Undo::Step::RotateModule90, instance, before);
}
