/*
 * Places new modules in the scene by dragging. A top-level drop creates the instance at once and
 * moves it as a new module; it is either deleted on cancel or handed to an undo step on commit. An
 * element drop mounts a trial element in a parent's slot and remembers the parent's config from
 * before the trial. Each move takes the previous trial out and mounts a new one. A commit keeps
 * the trial and records that saved config for undo.
 */
#include "scene_editor.h"

#include "def_room.h"
#include "log.h"
#include "mat_config.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "renderer.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "undo.h"
#include "undo_change_config.h"
#include "undo_change_room.h"
#include "undo_create_top_level_instance.h"
#include "valdir.h"

#include <memory>

// The instance is lifted onto the floor and kept inside the room before the move starts, so the
// transform BeginMove saves already lies inside. The move runs in new-module mode with no grab
// offset.
ModuleInstance* SceneEditor::BeginDrop(const std::shared_ptr<Module>& module, ValDir* config, const Mat34& transform)
{
    TVP_CHECK(module);
    if (!module)
        return nullptr;
    auto* instance = new ModuleInstance(m_scene, module, config, transform);
    m_scene.LiftOntoFloor(instance);
    m_scene.KeepInsideRoom(instance);
    BeginDropMove(instance);
    m_droppedInstance = instance;
    m_scene.GetRenderList().Sort();
    return instance;
}

// Nothing has been pushed for the dropped instance yet, so the cancel can delete it outright.
void SceneEditor::CancelDrop()
{
    CancelMove();
    // The destructor forgets it here, m_droppedInstance included.
    delete m_droppedInstance;
    m_droppedInstance = nullptr;
    m_scene.GetRenderList().Sort();
}

void SceneEditor::CommitDrop()
{
    ModuleInstance* dropped = m_droppedInstance;
    if (!dropped)
        return;
    // No transform step is pushed; the creation step below records the instance where it stands.
    // Move mode makes EndMove run the height script.
    EndMove(false);
    // This keeps the module that was selected before the drag inside the room, not the dropped
    // one, as the program always did; the dropped one was kept inside at the drop's beginning
    // and by every move since.
    m_scene.KeepInsideRoom(m_selectedModule);
    // Cleared before the step takes the instance, so a later CancelDrop cannot delete it.
    m_droppedInstance = nullptr;
    Undo::Push(new Undo::CreateTopLevelInstance(Undo::MyCommand::InstanceStepText(Undo::Step::AddModule, dropped), dropped));
}

ModuleInstance* SceneEditor::BeginElementDrop(const std::shared_ptr<Module>& module, ValDir* config,
                                               ModuleInstance* parent, const QString& slotName)
{
    // Any earlier trial is taken out first, so only one trial element stands at a time.
    CancelElementDrop();
    m_trialModule = module;
    m_trialConfig = config;
    ModuleInstance* trial = MoveElementDrop(parent, slotName);
    // With the module forgotten, later MoveElementDrop calls return null until a new
    // BeginElementDrop.
    if (!trial) {
        m_trialModule.reset();
        m_trialConfig = nullptr;
    }
    return trial;
}

ModuleInstance* SceneEditor::MoveElementDrop(ModuleInstance* parent, const QString& slotName)
{
    TakeOutTrialElement();
    // Taking the trial out rebuilt the children of its slot's instance: parent may be one of them.
    if (!parent || !m_trialModule || !m_scene.AllInstances().contains(parent) || !parent->m_pModule)
        return nullptr;
    const std::shared_ptr<Slot> slot = parent->m_pModule->GetSlot(slotName);
    if (!slot)
        return nullptr;
    // TakeOutTrialElement puts this config back, and a commit hands it to the undo step.
    m_trialSavedConfig.reset(parent->GetConfig(nullptr));
    m_trialParent = parent;
    m_trialElement = new ModuleInstance(parent, m_trialModule, slot, m_trialConfig);
    // With collisions disabled, the trial never counts as colliding, so it can always be
    // committed.
    m_trialColliding = parent->GetTopLevel()->TestCollisionsForChild(m_trialElement) && !g_collisionsDisabled;
    m_trialElement->SetHighlight(m_trialColliding ? 2 : 0);
    m_trialElement->ApplyOverlayMaterials();
    parent->RunSectionFilerScript();
    m_scene.GetRenderList().Sort();
    return m_trialElement;
}

void SceneEditor::TakeOutTrialElement()
{
    if (m_trialSavedConfig && m_trialParent)
        m_trialParent->SetConfig(m_trialSavedConfig.get(), true);
    m_trialSavedConfig.reset();
    m_trialElement = nullptr;
    m_trialParent = nullptr;
    m_trialColliding = false;
}

void SceneEditor::CancelElementDrop()
{
    TakeOutTrialElement();
    m_trialModule.reset();
    m_trialConfig = nullptr;
}

bool SceneEditor::CommitElementDrop()
{
    // A colliding or absent trial is never mounted: it is taken out and false returned.
    if (!m_trialElement || !m_trialParent || m_trialColliding) {
        CancelElementDrop();
        return false;
    }
    ModuleInstance* parent = m_trialParent;
    const QString slotName = m_trialElement->GetSlotName();
    // Moving the config out and clearing element and parent leaves CancelElementDrop nothing to
    // restore, so the trial stays mounted.
    std::unique_ptr<ValDir> before = std::move(m_trialSavedConfig);
    m_trialElement = nullptr;
    m_trialParent = nullptr;
    CancelElementDrop();
    m_scene.MountElement(parent, slotName, std::move(before));
    return true;
}
