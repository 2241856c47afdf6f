/*
 * Keeps a module instance's local and world transforms in step down its tree of children, and
 * answers geometric questions about the instance in world coordinates. A move enters in one of two
 * ways. SetWorldTransform gives the world transform and derives the local one. The slot position
 * and animation setters take the local transform from the slot. UpdateWorldTransform then
 * recomputes each descendant's world transform from its parent's, moves its mesh copy, refreshes
 * its cached world box and tells the scene its footprint moved. The ray, material-group and volume
 * tests carry their world input into the instance's own frame and hand it to the module's
 * geometry.
 */
#include "module_instance.h"

#include "geometry.h"
#include "geometry_instance.h"
#include "module.h"
#include "plane.h"
#include "slot.h"
#include "tvp_check.h"

namespace {

// Whatever the instance hangs from: the mesh copy follows the world transform.
void PlaceMesh(GeometryInstance* instance, const Mat34& world, Box& worldBox)
{
    // A null instance has no mesh copy, so the cached world box keeps its previous value.
    if (!instance)
        return;
    instance->m_transform = world;
    worldBox = instance->GetWorldBox();
}

} // namespace

void ModuleInstance::FootprintMoved()
{
    // Every move of a part goes through here: the scene looks for pieces left inside one another.
    if (m_scene)
        m_scene->FootprintsChanged(this);
}

void ModuleInstance::UpdateWorldTransform()
{
    // Only an instance hung in a slot of a parent follows that parent; a top-level or slotless one
    // uses its local transform as its world transform.
    m_worldTransform = m_pSlot && m_pParent ? m_pParent->m_worldTransform * m_localTransform : m_localTransform;
    PlaceMesh(m_pGeometryInstance, m_worldTransform, m_worldBox);
    // Each instance of the subtree reports its own move, after its world box is current, so the
    // scene checks it where it now stands.
    FootprintMoved();
    // Children go after the parent's world is set, since each recomputes its own from it;
    // std::as_const keeps the Qt container from detaching for the loop.
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->UpdateWorldTransform();
    }
}

void ModuleInstance::UpdateFromWorldTransform()
{
    // The reverse of UpdateWorldTransform: local is chosen so that parent world times local gives
    // back the given world, and the instance stays where it was put.
    m_localTransform
        = m_pSlot && m_pParent ? Inverse(m_pParent->m_worldTransform) * m_worldTransform : m_worldTransform;
    PlaceMesh(m_pGeometryInstance, m_worldTransform, m_worldBox);
    FootprintMoved();
    // The children keep their local transforms and follow the new world.
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->UpdateWorldTransform();
    }
}

void ModuleInstance::SetWorldTransform(const Mat34& m)
{
    m_worldTransform = m;
    UpdateFromWorldTransform();
}

bool ModuleInstance::SetSlotPosition(int pos)
{
    bool moved = false;
    if (m_pSlot) {
        // The position id is recorded even when the slot's animation is off; only an enabled slot
        // moves the instance.
        m_posId = pos;
        if (m_pSlot->IsAnimEnabled()) {
            m_localTransform = m_pSlot->GetPositionTransform(unsigned(pos));
            UpdateWorldTransform();
            moved = true;
        }
    }
    for (ModuleInstance* child : std::as_const(m_children)) {
        // Only children animated with their parent follow, each passing the position on down; the
        // child's call stands first in the || so that it still runs once moved is true.
        if (child && child->m_pSlot && child->m_pSlot->IsAnimWithParent())
            moved = child->SetSlotPosition(pos) || moved;
    }
    return moved;
}

void ModuleInstance::TogglePosition()
{
    ModuleInstance* root = GetAnimationRoot();
    // Flips between the two positions: 0 gives 1, 1 gives 0. The animation root then moves itself
    // and the children animated with it.
    const int position = 1 - m_posId;
    m_posId = position;
    root->SetSlotPosition(position);
}

bool ModuleInstance::SetAnimationPosition(float t)
{
    bool moved = false;
    if (m_pSlot) {
        // Clamped to [0, 1]: t = 1.4 gives 1, t = -0.2 gives 0.
        m_animPosition = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        if (m_pSlot->IsAnimEnabled()) {
            m_localTransform = m_pSlot->GetInterpolatedTransform(m_animPosition);
            UpdateWorldTransform();
            moved = true;
        }
    }
    // The children clamp for themselves.
    for (ModuleInstance* child : std::as_const(m_children)) {
        // As in SetSlotPosition, the child's call stands first in the || so that it is never
        // skipped.
        if (child && child->m_pSlot && child->m_pSlot->IsAnimWithParent())
            moved = child->SetAnimationPosition(t) || moved;
    }
    return moved;
}

Mat34 ModuleInstance::GetSlotWorldTransform(const InstanceSlot& s)
{
    TVP_CHECK(s.instance);
    TVP_CHECK(s.slot);
    // After the checks report a missing instance or slot, the code still answers: a default Mat34
    // for no instance, the instance's own world for no slot.
    if (!s.instance)
        return Mat34();
    if (!s.slot)
        return s.instance->m_worldTransform;
    // The slot's transform is relative to its instance, so it is applied after the instance's
    // world.
    return s.instance->m_worldTransform * s.slot->GetTransform();
}

Box ModuleInstance::GetBoundingBox() const
{
    Box box;
    ExtendBoundingBox(box);
    return box;
}

void ModuleInstance::ExtendBoundingBox(Box& box) const
{
    if (m_pGeometryInstance) {
        // All eight corners of the cached world box are added, so the result covers the box of
        // every instance in the subtree; an instance with no mesh copy adds only its children.
        Vec3 corners[8];
        m_worldBox.GetCorners(corners);
        for (const Vec3& corner : corners)
            box.Extend(corner);
    }
    for (const ModuleInstance* child : m_children) {
        if (child)
            child->ExtendBoundingBox(box);
    }
}

// The ray tests work in the instance's own frame: points by the whole inverse, directions by its
// rotation part only, so that t means the same in both frames and compares across instances.
bool ModuleInstance::IntersectRay(const Vec3& origin, const Vec3& dir, float& t) const
{
    // Null when there is no module or the module has no geometry; then nothing is hit.
    const Geometry* geometry = m_pModule ? m_pModule->GetGeometry() : nullptr;
    if (!geometry)
        return false;
    const Mat34 inverse = Inverse(m_worldTransform);
    Vec3 localOrigin = origin;
    localOrigin *= inverse;
    return geometry->IntersectRay(localOrigin, inverse.GetRotation() * dir, t);
}

bool ModuleInstance::IntersectRay(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal) const
{
    const Geometry* geometry = m_pModule ? m_pModule->GetGeometry() : nullptr;
    if (!geometry)
        return false;
    const Mat34 inverse = Inverse(m_worldTransform);
    Vec3 localOrigin = origin;
    localOrigin *= inverse;
    if (!geometry->IntersectRay(localOrigin, inverse.GetRotation() * dir, t, normal))
        return false;
    // The normal comes back from the local frame by the world rotation, the inverse of the one
    // applied to the direction.
    normal = m_worldTransform.GetRotation() * normal;
    return true;
}

QString ModuleInstance::PickMatGroup(const Vec3& origin, const Vec3& dir, float& t) const
{
    const Geometry* geometry = m_pModule ? m_pModule->GetGeometry() : nullptr;
    // With no geometry the name is empty and t is left unchanged.
    if (!geometry)
        return QString(QLatin1String(""));
    const Mat34 inverse = Inverse(m_worldTransform);
    Vec3 localOrigin = origin;
    localOrigin *= inverse;
    return geometry->PickMatGroup(localOrigin, inverse.GetRotation() * dir, t);
}

bool ModuleInstance::IsInVolume(const QList<Plane>& planes) const
{
    const Geometry* geometry = m_pModule ? m_pModule->GetGeometry() : nullptr;
    if (!geometry)
        return false;
    const Mat34 inverse = Inverse(m_worldTransform);
    const Mat3 rotation = inverse.GetRotation();
    const Vec3 translation = inverse.GetTranslation();
    QList<Plane> local;
    local.reserve(planes.size());
    for (const Plane& plane : planes) {
        // Each plane is carried into the local frame as a ray is: its normal by the inverse
        // rotation and its offset by the inverse translation, so the geometry tests the volume in
        // its own coordinates.
        Plane turned(rotation * plane.normal, plane.d);
        turned.Translate(translation);
        local.append(turned);
    }
    return geometry->IsInVolume(local);
}
