#include "undo_delete_top_level_instance.h"

#include "program_globals.h"

namespace Undo {

DeleteTopLevelInstance::DeleteTopLevelInstance(const QString& text, const ModuleInstance* instance)
    : MyCommand(text)
    , m_record(instance)
{ }

void DeleteTopLevelInstance::undo()
{
    if (m_record.Recreate())
        tvp::RepaintView();
}

void DeleteTopLevelInstance::redo()
{
    if (!IsFirstRedo() && m_record.Delete())
        tvp::RepaintView();
}

} // namespace Undo
