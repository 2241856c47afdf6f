/*
 * One toggle serves both undo and later redos, because switching twice returns the slot position
 * to where it was.
 */
#include "undo_switch_anim_position.h"

#include "module_instance.h"

namespace Undo {

SwitchAnimPosition::SwitchAnimPosition(SceneManager& scene, const QString& text, const QUuid& id)
    : MyCommand(scene, text)
    , m_id(id)
{ }

void SwitchAnimPosition::undo()
{
    Toggle();
}

void SwitchAnimPosition::redo()
{
    if (!IsFirstRedo())
        Toggle();
}

void SwitchAnimPosition::Toggle() const
{
    ModuleInstance* instance = FindInstance(m_id);
    // An id no longer in the scene leaves nothing to switch.
    if (!instance)
        return;
    instance->TogglePosition();
}

} // namespace Undo
