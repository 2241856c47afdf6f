#include "scene_manager.h"

#include "animation_list.h"
#include "def_room.h"
#include "instance_animation.h"
#include "kept_project_entries.h"
#include "module_instance.h"
#include "read_repairs.h"
#include "slot.h"
#include "tvp_check.h"

#include <QUndoStack>

namespace {

// The instance nearest along the ray, of every registered one; a tie keeps the one registered
// first. A copy of the registry: the walk must not trip over a list that changes under it.
ModuleInstance* NearestInstance(const QList<ModuleInstance*>& instances, const Vec3& origin, const Vec3& dir,
    float& best)
{
    best = SceneManager::NoHit;
    ModuleInstance* hit = nullptr;
    for (ModuleInstance* instance : instances) {
        float t = SceneManager::NoHit;
        if (instance->IntersectRay(origin, dir, t) && t < best) {
            best = t;
            hit = instance;
        }
    }
    return hit;
}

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
{
}

SceneManager::~SceneManager()
{
    // The steps first, while everything their listeners may read is whole; then the furniture.
    m_undoStack->clear();
    Clear();
    SetRoom(nullptr);
}

void SceneManager::SetRoom(std::shared_ptr<DefaultRoom> room)
{
    if (m_room)
        m_room->SetScene(nullptr);
    m_room = std::move(room);
    if (m_room)
        m_room->SetScene(this);
}

void SceneManager::AddInstance(ModuleInstance* instance, bool topLevel)
{
    if (topLevel)
        m_topLevelInstances.append(instance);
    m_allInstances.append(instance);
}

void SceneManager::RemoveInstance(ModuleInstance* instance)
{
    ForgetInstance(instance);
    m_allInstances.removeOne(instance);
    m_topLevelInstances.removeOne(instance);
}

void SceneManager::Clear()
{
    m_undoStack->clear();
    const QList<ModuleInstance*> instances = m_topLevelInstances;
    for (ModuleInstance* instance : instances)
        delete instance;
    // Nothing should be left; an element whose parent was lost is dropped all the same rather
    // than kept as a dangling entry.
    m_topLevelInstances.clear();
    m_allInstances.clear();
    m_keptEntries->Clear();
    m_repairs->Clear();
    ForgetAll();
}

ModuleInstance* SceneManager::Lamp() const
{
    return m_room ? m_room->GetLamp() : nullptr;
}

SceneManager::SelectionChange::SelectionChange(SceneManager& scene)
    : m_scene(scene)
{
    ++m_scene.m_selectionChanges;
}

SceneManager::SelectionChange::~SelectionChange()
{
    --m_scene.m_selectionChanges;
    m_scene.AnnounceSelection();
}

void SceneManager::SetSelectedModule(ModuleInstance* instance)
{
    const SelectionChange change(*this);
    m_selectedModule = instance ? instance->GetTopLevel() : nullptr;
    if (m_selectedModule && m_selectedModule == Lamp())
        m_selectedModule = nullptr;
}

void SceneManager::SetSelectedElement(ModuleInstance* instance)
{
    const SelectionChange change(*this);
    ModuleInstance* element = instance ? instance->GetElement() : nullptr;
    if (element == m_selectedElement)
        return;
    if (m_selectedElement)
        m_selectedElement->SetHighlight(0);
    if (element)
        element->SetHighlight(1);
    m_selectedElement = element;
}

void SceneManager::Select(ModuleInstance* instance)
{
    const SelectionChange change(*this);
    if (m_selectedElement)
        m_selectedElement->SetHighlight(0);
    if (!instance) {
        m_selectedElement = nullptr;
        m_selectedModule = nullptr;
    } else if (instance->GetElement()) {
        m_selectedElement = instance;
        instance->SetHighlight(1);
    } else {
        m_selectedElement = nullptr;
        m_selectedModule = instance;
    }
}

void SceneManager::ClearSelection()
{
    const SelectionChange change(*this);
    Select(nullptr);
    m_multiSelection.clear();
}

void SceneManager::AnnounceSelection()
{
    if (m_selectionChanges > 0)
        return;
    const bool isElement = m_selectedElement != nullptr;
    ModuleInstance* instance = isElement ? m_selectedElement : m_selectedModule;
    // Nothing is nothing, whichever way it came about.
    if (instance == m_announcedInstance && (!instance || isElement == m_announcedElement))
        return;
    m_announcedElement = isElement;
    m_announcedInstance = instance;
    emit m_selection.Changed(isElement, instance);
}

void SceneManager::SetMovedInstance(ModuleInstance* instance)
{
    ModuleInstance* moved = instance && instance == Lamp() ? nullptr : instance;
    // A saved transform belongs to the instance it was taken from.
    if (moved != m_movedInstance)
        m_transformSaved = false;
    m_movedInstance = moved;
}

void SceneManager::ShowAsMoved(ModuleInstance* instance)
{
    SetMovedInstance(instance);
    if (!m_movedInstance)
        return;
    m_savedTransform = m_movedInstance->m_worldTransform;
    m_moving = true;
    m_colliding = false;
    m_moveTargetBox = Box();
}

void SceneManager::SaveMovedTransform()
{
    if (!m_movedInstance)
        return;
    m_savedTransform = m_movedInstance->m_worldTransform;
    m_transformSaved = true;
}

bool SceneManager::CanDeleteSelectedElement()
{
    if (!m_selectedElement)
        return false;
    const Slot* slot = m_selectedElement->m_pSlot.get();
    TVP_CHECK(slot);
    return !(slot && slot->IsNotEmpty());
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

ModuleInstance* SceneManager::PickForMove(const Vec3& origin, const Vec3& dir)
{
    float best = NoHit;
    ModuleInstance* hit = NearestInstance(m_allInstances, origin, dir, best);
    if (!hit)
        return nullptr;
    const ModuleInstance* top = hit->GetTopLevel();
    m_grabOffset = origin + best * dir - top->m_worldTransform.GetTranslation();
    return hit;
}

bool SceneManager::PickInstance(int mode, const Vec3& origin, const Vec3& dir)
{
    if (mode < 1 || mode > 3)
        return false;
    const SelectionChange change(*this);
    float best = NoHit;
    ModuleInstance* hit = NearestInstance(m_allInstances, origin, dir, best);
    if (hit)
        hit = hit->GetSelectableElement();
    switch (mode) {
    case 1:
        SetSelectedElement(hit);
        SetSelectedModule(nullptr);
        break;
    case 2:
        SetSelectedElement(nullptr);
        SetSelectedModule(hit);
        if (m_selectedModule)
            m_grabOffset = origin + best * dir - m_selectedModule->m_worldTransform.GetTranslation();
        break;
    default:
        SetSelectedElement(hit);
        SetSelectedModule(hit);
        break;
    }
    return true;
}

bool SceneManager::ToggleMultiSelection(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* hit = PickForMove(origin, dir);
    if (!hit)
        return false;
    ModuleInstance* top = hit->GetTopLevel();
    if (m_multiSelection.contains(top))
        m_multiSelection.removeAll(top);
    else
        m_multiSelection.append(top);
    return true;
}

void SceneManager::SelectInBox(const QList<Plane>& planes)
{
    const QList<ModuleInstance*> instances = m_allInstances;
    for (ModuleInstance* instance : instances) {
        if (instance->IsInVolume(planes))
            AddToMultiSelection(instance->GetTopLevel());
    }
}

void SceneManager::AddToMultiSelection(ModuleInstance* instance)
{
    if (instance && !m_multiSelection.contains(instance))
        m_multiSelection.append(instance);
}

Box SceneManager::GetSelectionBox() const
{
    Box box;
    for (const ModuleInstance* instance : m_multiSelection) {
        const Box b = instance->GetBoundingBox();
        // A member without geometry has the empty box, which would stretch the union.
        if (b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z) {
            box.Extend(b.min);
            box.Extend(b.max);
        }
    }
    return box;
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

void SceneManager::ForgetInstance(ModuleInstance* instance)
{
    if (!instance)
        return;
    if (m_selectedModule == instance)
        m_selectedModule = nullptr;
    // An element goes with the module above it: it must not be told as selected on its way out.
    if (m_selectedElement && (m_selectedElement == instance || instance->IsAncestorOf(m_selectedElement))) {
        m_selectedElement->SetHighlight(0);
        m_selectedElement = nullptr;
    }
    if (m_droppedInstance == instance)
        m_droppedInstance = nullptr;
    if (m_trialElement == instance)
        m_trialElement = nullptr;
    // Its configuration has nowhere to go back to.
    if (m_trialParent == instance) {
        m_trialParent = nullptr;
        m_trialElement = nullptr;
        m_trialSavedConfig.reset();
    }
    if (m_movedInstance == instance) {
        m_movedInstance = nullptr;
        m_moving = false;
        m_transformSaved = false;
    }
    m_multiSelection.removeAll(instance);
    // What the docks show goes with it; whatever comes at its address next is news.
    AnnounceSelection();
}

void SceneManager::ForgetAll()
{
    m_selectedModule = nullptr;
    m_selectedElement = nullptr;
    m_movedInstance = nullptr;
    m_droppedInstance = nullptr;
    m_trialElement = nullptr;
    m_trialParent = nullptr;
    m_trialSavedConfig.reset();
    m_trialModule.reset();
    m_trialConfig = nullptr;
    m_moving = false;
    m_transformSaved = false;
    m_moveTargetBox = Box();
    m_multiSelection.clear();
    AnnounceSelection();
}
