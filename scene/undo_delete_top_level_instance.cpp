/*
 * Undo rebuilds the recorded instance at its place in the project's order; each redo after the
 * push's own deletes it again.
 */
#include "undo_delete_top_level_instance.h"

#include "module_instance.h"

namespace Undo {

DeleteTopLevelInstance::DeleteTopLevelInstance(const QString& text, const ModuleInstance* instance)
    : MyCommand(instance->Scene(), text)
    , m_record(instance)
{ }

void DeleteTopLevelInstance::undo()
{
    m_record.Recreate();
}

void DeleteTopLevelInstance::redo()
{
    if (!IsFirstRedo())
        m_record.Delete();
}

} // namespace Undo
