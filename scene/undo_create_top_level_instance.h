#pragma once

#include "undo.h"

namespace Undo {

// A module placed or pasted: undo deletes it, redo builds it again under the same id.
class CreateTopLevelInstance : public MyCommand
{
public:
    // Records the instance as it stands now, after its creation.
    CreateTopLevelInstance(const QString& text, const ModuleInstance* instance);

    void undo() override;
    void redo() override;

private:
    TopLevelRecord m_record;
};

} // namespace Undo
