/*
 * Undo deletes the recorded instance; each redo after the push's own builds it again from the
 * record under the same id.
 */
#include "undo_create_top_level_instance.h"

#include "module_instance.h"

namespace Undo {

CreateTopLevelInstance::CreateTopLevelInstance(const QString& text, const ModuleInstance* instance)
    : MyCommand(instance->Scene(), text)
    , m_record(instance)
{ }

void CreateTopLevelInstance::undo()
{
    m_record.Delete();
}

void CreateTopLevelInstance::redo()
{
    if (!IsFirstRedo())
        m_record.Recreate();
}

} // namespace Undo
