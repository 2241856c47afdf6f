/*
 * Animates one instance at a time, finding it again by scene and uuid on every tick, so a deleted
 * instance ends the run instead of being touched. The slot transform eases the slot position
 * between 0 and 1 and holds the instance's animating mark until it finishes or is destroyed. The
 * fading animation sets the alpha of the whole instance tree. In both, Tick takes a t the caller
 * advances, and a t outside 0..1 snaps to the nearer end and returns false.
 */
#include "instance_animation.h"

#include "module_instance.h"
#include "scene_manager.h"
#include "slot.h"
#include "tvp_check.h"

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;

// The animation's instance, or null after a failed soft check: deleted while it was animated.
ModuleInstance* Lookup(const ModuleInstanceAnimation& animation)
{
    ModuleInstance* instance = animation.Instance();
    TVP_CHECK(instance);
    return instance;
}

} // namespace

ModuleInstanceAnimation::ModuleInstanceAnimation(int direction, ModuleInstance* instance)
    : m_direction(direction)
{
    TVP_CHECK(instance);
    if (!instance)
        return;
    m_instanceId = instance->m_uuid;
    m_scene = &instance->Scene();
}

ModuleInstance* ModuleInstanceAnimation::Instance() const
{
    // FindById scans every instance of the scene, so each lookup costs the scene's size. An
    // animation whose constructor got null has no scene and finds nothing.
    return m_scene ? ModuleInstance::FindById(*m_scene, m_instanceId) : nullptr;
}

bool ModuleInstanceAnimation::Animates(const ModuleInstance* instance) const
{
    // Compares by scene and uuid, not by pointer, so an instance rebuilt with the same id in the
    // same scene still counts as animated.
    return instance && m_scene == &instance->Scene() && m_instanceId == instance->m_uuid;
}

ModuleInstanceAnimation::~ModuleInstanceAnimation() = default;

ModuleInstanceAnimation_SlotTransform::ModuleInstanceAnimation_SlotTransform(ModuleInstance* instance)
    : ModuleInstanceAnimation(0, instance)
{
    // A refused instance keeps direction 0 and never gets the mark, so the destructor leaves the
    // mark alone.
    if (!instance || !instance->m_pSlot || !instance->m_pSlot->IsAnimEnabled())
        return;
    // Example: an instance at position 1 starts at progress 1 with direction -1, and runs towards
    // 0.
    if (instance->GetPosId() == 1) {
        m_progress = 1.0f;
        m_direction = -1;
    } else {
        m_progress = 0.0f;
        m_direction = 1;
    }
    instance->m_animating = true;
}

ModuleInstanceAnimation_SlotTransform::~ModuleInstanceAnimation_SlotTransform()
{
    // A finished run has cleared the mark itself and set the direction to 0.
    if (m_direction == 0)
        return;
    if (ModuleInstance* instance = Instance())
        instance->m_animating = false;
}

bool ModuleInstanceAnimation_SlotTransform::Tick(float t)
{
    ModuleInstance* instance = Lookup(*this);
    // Direction 0 keeps the destructor from searching the scene again for an instance already
    // known to be gone.
    if (!instance) {
        m_direction = 0;
        return false;
    }
    m_progress = t;
    // Example: t = 1.2 snaps to position 1 and sets the slot there. Clearing the mark and the
    // direction here is what lets the destructor skip it.
    if (t < 0.0f || t > 1.0f) {
        const int position = t < 0.0f ? 0 : 1;
        m_progress = float(position);
        instance->SetSlotPosition(position);
        instance->m_animating = false;
        m_direction = 0;
        return false;
    }
    // Eased: slow at both ends, fastest half way.
    instance->SetAnimationPosition(float((1.0 - std::cos(double(t) * Pi)) * 0.5));
    return true;
}

ModuleInstanceAnimation_Fading::ModuleInstanceAnimation_Fading(int direction, ModuleInstance* instance)
    : ModuleInstanceAnimation(direction, instance)
{
    if (!instance)
        return;
    // Takes the instance's current fade progress as its starting value.
    m_progress = instance->m_fadeProgress;
    instance->m_fadeDirection = direction;
}

bool ModuleInstanceAnimation_Fading::Tick(float t)
{
    ModuleInstance* instance = Lookup(*this);
    if (!instance)
        return false;
    m_progress = t;
    if (t < 0.0f || t > 1.0f) {
        m_progress = t < 0.0f ? 0.0f : 1.0f;
        instance->SetAlpha(m_progress);
        instance->m_fadeDirection = 0;
        return false;
    }
    instance->SetAlpha(t);
    return true;
}
