#include "scene_state.h"

#include "kept_project_entries.h"
#include "module_instance.h"
#include "scene_manager.h"

void ResetSceneState()
{
    ModuleInstance::DeleteAllTopLevel();
    // Nothing should be left; an element whose parent was lost is dropped from the list all the
    // same rather than kept as a dangling entry.
    g_allInstances.clear();
    KeptProjectEntries::Clear();
    // The project owns the scene manager; it only lets go of what was deleted.
    if (g_sceneManager)
        g_sceneManager->ForgetAll();
    g_moveTargetBox = Box();
    g_collisionsDisabled = false;
    g_showCollisionBoxes = false;
}
