#include "scene_manager.h"

#include "log.h"
#include "module_instance.h"
#include "slot.h"
#include "tvp_check.h"
#include "undo.h"
#include "undo_change_config.h"
#include "undo_delete_top_level_instance.h"
#include "valdir.h"

#include <memory>

bool SceneManager::DeleteInstance(ModuleInstance* instance, Undo::Step step)
{
    TVP_CHECK(instance);
    if (!instance)
        return false;
    // Taking away what is selected changes the selection: what is left is told once, at the end.
    const Edit edit(*this);
    if (ModuleInstance* parent = instance->m_pParent) {
        const Slot* slot = instance->m_pSlot.get();
        if (slot && slot->IsNotEmpty())
            return false;
        const QString slotName = instance->GetSlotName();
        return Undo::ChangeConfig::Record(Undo::MyCommand::InstanceStepText(step, instance), parent, [&] {
            parent->RunSlotMessageScript(ModuleInstance::OnUnmount, slotName);
            // The destructor empties the slot and lets go of every hold on the element.
            delete instance;
            parent->RunSectionFilerScript();
        });
    }
    // The command records the module before it goes, so that undo can build it again.
    Undo::Push(new Undo::DeleteTopLevelInstance(Undo::MyCommand::InstanceStepText(step, instance), instance));
    delete instance;
    return true;
}
