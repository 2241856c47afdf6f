#pragma once

#include "undo.h"

namespace Undo {

// Elements mounted, removed or mirrored, or a material applied: the instance's whole
// configuration before and after, both owned.
class ChangeConfig : public MyCommand
{
public:
    // A missing tree fails the soft check; the step that needs it then does nothing.
    ChangeConfig(const QString& text, const QUuid& id, std::unique_ptr<ValDir> before, std::unique_ptr<ValDir> after);
    ~ChangeConfig() override;

    void undo() override;
    void redo() override;

private:
    void Apply(ValDir* config) const;

    QUuid m_id;
    std::unique_ptr<ValDir> m_before;
    std::unique_ptr<ValDir> m_after;
};

} // namespace Undo
