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

bool SceneManager::DeleteSelected()
{
    if (ModuleInstance* element = m_selectedElement) {
        if (!CanDeleteSelectedElement()) {
            tvp::LogWarning(
                tr("SceneManager::DeleteSelected: the element's slot may not stay empty; nothing is deleted"));
            return false;
        }
        ModuleInstance* parent = element->m_pParent;
        TVP_CHECK(parent);
        if (!parent)
            return false;
        const QUuid parentId = parent->m_uuid;
        std::unique_ptr<ValDir> before(parent->GetConfig(nullptr));
        parent->RunSlotMessageScript(ModuleInstance::OnUnmount, element->GetSlotName());
        // The destructor empties the slot and lets go of the selection.
        delete element;
        m_selectedElement = nullptr;
        parent->RunSectionFilerScript();
        std::unique_ptr<ValDir> after(parent->GetConfig(nullptr));
        Undo::Push(new Undo::ChangeConfig(
            Undo::MyCommand::StepText(Undo::Step::DeleteElement), parentId, std::move(before), std::move(after)));
        return true;
    }
    if (ModuleInstance* module = m_selectedModule) {
        // The command records the module before it goes, so that undo can build it again.
        Undo::Push(new Undo::DeleteTopLevelInstance(Undo::MyCommand::StepText(Undo::Step::DeleteModule), module));
        m_multiSelection.removeAll(module);
        if (m_movedInstance == module)
            m_movedInstance = nullptr;
        delete module;
        m_selectedModule = nullptr;
        return true;
    }
    return false;
}
