#pragma once

#include "undo.h"

namespace Undo {

// A module deleted: undo builds it again under the same id with its elements, materials, slot
// positions and lamps; redo deletes it again.
class DeleteTopLevelInstance : public MyCommand
{
public:
    // Records the instance as it stands now, before the caller deletes it.
    DeleteTopLevelInstance(const QString& text, const ModuleInstance* instance);

    void undo() override;
    void redo() override;

private:
    TopLevelRecord m_record;
};

} // namespace Undo
