/*
 * Keeps the user's selection in one scene (the selected module, the selected element and the
 * multi-selection) and picks instances along a ray. Each selection setter holds a SelectionChange
 * that raises m_selectionChanges and calls AnnounceSelection as it ends, so nested changes are
 * told once, by the outermost. The scene reaches the editor through its hold calls: BeginEdit and
 * EndEdit bracket a scene edit with the same counter, and ForgetInstance, ReleaseWithin and
 * ForgetAll drop pointers to instances that go. The constructor registers the hold and the
 * destructor removes it only while the scene still lives.
 */
#include "scene_editor.h"

#include "log.h"
#include "module_instance.h"
#include "renderer.h"
#include "slot.h"
#include "tvp_check.h"
#include "undo.h"
#include "undo_create_top_level_instance.h"
#include "valdir.h"

SceneEditor::SceneEditor(SceneManager& scene)
    : m_scene(scene)
{
    // Registering makes the scene tell this editor of each instance that goes and of each edit
    // under way.
    m_scene.AddHold(this);
}

SceneEditor::~SceneEditor()
{
    // SceneGone clears m_attached, so a scene that went first is not touched through the
    // reference.
    if (m_attached)
        m_scene.RemoveHold(this);
}

ModuleInstance* SceneEditor::Lamp() const
{
    return m_scene.Lamp();
}

SceneEditor::SelectionChange::SelectionChange(SceneEditor& editor)
    : m_editor(editor)
{
    // Nested holders (Select inside ClearSelection) only count up; the announcement waits until
    // the count is back at zero.
    ++m_editor.m_selectionChanges;
}

SceneEditor::SelectionChange::~SelectionChange()
{
    --m_editor.m_selectionChanges;
    m_editor.AnnounceSelection();
}

void SceneEditor::EndEdit()
{
    // Pairs with BeginEdit's increment, so a scene edit announces once, as it ends.
    --m_selectionChanges;
    AnnounceSelection();
}

void SceneEditor::SetSelectedModule(ModuleInstance* instance)
{
    const SelectionChange change(*this);
    // A pick inside a module selects its top-level instance; the lamp is never selected and leaves
    // nothing selected instead.
    m_selectedModule = instance ? instance->GetTopLevel() : nullptr;
    if (m_selectedModule && m_selectedModule == Lamp())
        m_selectedModule = nullptr;
}

void SceneEditor::SetSelectedElement(ModuleInstance* instance)
{
    const SelectionChange change(*this);
    ModuleInstance* element = instance ? instance->GetElement() : nullptr;
    // Same element again: the highlight and the selection stay as they are.
    if (element == m_selectedElement)
        return;
    if (m_selectedElement)
        m_selectedElement->SetHighlight(0);
    if (element)
        element->SetHighlight(1);
    m_selectedElement = element;
}

// Unlike SetSelectedElement, the instance itself is stored, not its GetElement(); selecting an
// element leaves m_selectedModule as it was.
void SceneEditor::Select(ModuleInstance* instance)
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

void SceneEditor::ClearSelection()
{
    const SelectionChange change(*this);
    // Runs inside this change, so clearing both the selection and the multi-selection is told
    // once.
    Select(nullptr);
    m_multiSelection.clear();
}

void SceneEditor::AnnounceSelection()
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

void SceneEditor::SetMovedInstance(ModuleInstance* instance)
{
    // The lamp is never moved: asking for it leaves no moved instance.
    ModuleInstance* moved = instance && instance == Lamp() ? nullptr : instance;
    // A saved transform belongs to the instance it was taken from.
    if (moved != m_movedInstance)
        m_transformSaved = false;
    m_movedInstance = moved;
}

void SceneEditor::ShowAsMoved(ModuleInstance* instance)
{
    SetMovedInstance(instance);
    if (!m_movedInstance)
        return;
    // Not colliding and with an empty target box, the picture shows the move's rulers without red
    // marks or a wanted box.
    m_savedTransform = m_movedInstance->m_worldTransform;
    m_moving = true;
    m_colliding = false;
    m_moveTargetBox = Box();
}

void SceneEditor::SaveMovedTransform()
{
    if (!m_movedInstance)
        return;
    m_savedTransform = m_movedInstance->m_worldTransform;
    m_transformSaved = true;
}

bool SceneEditor::CanDeleteSelectedElement()
{
    if (!m_selectedElement)
        return false;
    const Slot* slot = m_selectedElement->m_pSlot.get();
    TVP_CHECK(slot);
    // The element may be deleted only when its slot does not report IsNotEmpty; without a slot the
    // check logs and deletion is allowed.
    return !(slot && slot->IsNotEmpty());
}

ModuleInstance* SceneEditor::PickForMove(const Vec3& origin, const Vec3& dir)
{
    float best = SceneManager::NoHit;
    ModuleInstance* hit = m_scene.PickNearest(origin, dir, best);
    if (!hit)
        return nullptr;
    const ModuleInstance* top = hit->GetTopLevel();
    // The offset is the hit point minus the top-level's position: origin (0,0,2), dir (0,0,-1),
    // best 1.5 gives the point (0,0,0.5); at position (0,0,0) the offset is (0,0,0.5).
    m_grabOffset = origin + best * dir - top->m_worldTransform.GetTranslation();
    return hit;
}

bool SceneEditor::PickInstance(int mode, const Vec3& origin, const Vec3& dir)
{
    // Only an unknown mode returns false, before any change; a ray that hits nothing still returns
    // true and clears what the mode selects.
    if (mode < 1 || mode > 3)
        return false;
    const SelectionChange change(*this);
    float best = SceneManager::NoHit;
    ModuleInstance* hit = m_scene.PickNearest(origin, dir, best);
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
        // Taken from the selected top-level module's position, not from the picked element's.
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

bool SceneEditor::ToggleMultiSelection(const Vec3& origin, const Vec3& dir)
{
    ModuleInstance* hit = PickForMove(origin, dir);
    if (!hit)
        return false;
    ModuleInstance* top = hit->GetTopLevel();
    // Members are top-level instances: clicking any part of a module toggles the whole module.
    if (m_multiSelection.contains(top))
        m_multiSelection.removeAll(top);
    else
        m_multiSelection.append(top);
    return true;
}

void SceneEditor::SelectInBox(const QList<Plane>& planes)
{
    const QList<ModuleInstance*> instances = m_scene.AllInstances();
    for (ModuleInstance* instance : instances) {
        // Several instances of one module add its top-level once; AddToMultiSelection skips
        // duplicates.
        if (instance->IsInVolume(planes))
            AddToMultiSelection(instance->GetTopLevel());
    }
}

void SceneEditor::AddToMultiSelection(ModuleInstance* instance)
{
    if (instance && !m_multiSelection.contains(instance))
        m_multiSelection.append(instance);
}

Box SceneEditor::GetSelectionBox() const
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

bool SceneEditor::DeleteSelected()
{
    // The element goes first, so with both selected only the element is deleted.
    if (ModuleInstance* element = m_selectedElement) {
        if (!CanDeleteSelectedElement()) {
            tvp::LogWarning(SceneManager::tr(
                "SceneManager::DeleteSelected: the element's slot may not stay empty; nothing is deleted"));
            return false;
        }
        return m_scene.DeleteInstance(element, Undo::Step::DeleteElement);
    }
    if (ModuleInstance* module = m_selectedModule)
        return m_scene.DeleteInstance(module, Undo::Step::DeleteModule);
    return false;
}

ModuleInstance* SceneEditor::ExchangeVariant(ModuleInstance* element, ModuleConfig* variant)
{
    // The variant takes the element's place in the selection: told once, as the new element.
    const SelectionChange change(*this);
    // A failed exchange (null) leaves the selection as it was.
    ModuleInstance* mounted = m_scene.ExchangeVariant(element, variant);
    if (mounted)
        SetSelectedElement(mounted);
    return mounted;
}

ModuleInstance* SceneEditor::PasteModule(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform)
{
    TVP_CHECK(module && tree);
    if (!module || !tree)
        return nullptr;
    ModuleInstance* instance = m_scene.AddModuleCopy(module, tree, transform);
    // Lifted onto the floor, then kept inside the room, so the undo step below records the final
    // place.
    m_scene.LiftOntoFloor(instance);
    m_scene.KeepInsideRoom(instance);
    Select(instance);
    m_scene.GetRenderList().Sort();
    Undo::Push(new Undo::CreateTopLevelInstance(
        Undo::MyCommand::InstanceStepText(Undo::Step::PasteModule, instance), instance));
    return instance;
}

void SceneEditor::ReleaseWithin(const ModuleInstance* instance)
{
    // Only an element under instance is released; the selected module stays.
    if (instance->IsAncestorOf(m_selectedElement))
        SetSelectedElement(nullptr);
}

void SceneEditor::ForgetInstance(ModuleInstance* instance)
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
    // A move or turn of an instance that went cannot finish or push its undo step.
    if (m_movedInstance == instance) {
        m_movedInstance = nullptr;
        m_moving = false;
        m_transformSaved = false;
    }
    m_multiSelection.removeAll(instance);
    // What the docks show goes with it; whatever comes at its address next is news.
    AnnounceSelection();
}

bool SceneEditor::HoldsGesture() const
{
    // A move, a turn with a saved transform, an uncommitted drop or a trial element all count as a
    // gesture in progress.
    return m_moving || m_transformSaved || m_droppedInstance || m_trialElement;
}

void SceneEditor::ForgetAll()
{
    // Only pointers are dropped: no highlight is reset and no instance is touched, and the single
    // announcement at the end tells the docks that nothing is selected.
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
