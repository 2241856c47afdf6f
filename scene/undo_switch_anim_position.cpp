#include "undo_switch_anim_position.h"

#include "module_instance.h"
#include "program_globals.h"

namespace Undo {

SwitchAnimPosition::SwitchAnimPosition(const QString& text, const QUuid& id)
    : MyCommand(text)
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
    if (!instance)
        return;
    instance->TogglePosition();
    tvp::RepaintView();
}

} // namespace Undo
