#include "undo_create_top_level_instance.h"

#include "program_globals.h"

namespace Undo {

CreateTopLevelInstance::CreateTopLevelInstance(const QString& text, const ModuleInstance* instance)
    : MyCommand(text)
    , m_record(instance)
{ }

void CreateTopLevelInstance::undo()
{
    if (m_record.Delete())
        tvp::RepaintView();
}

void CreateTopLevelInstance::redo()
{
    if (!IsFirstRedo() && m_record.Recreate())
        tvp::RepaintView();
}

} // namespace Undo
