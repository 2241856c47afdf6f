#pragma once

#include "undo.h"

#include <functional>

namespace Undo {

// Elements mounted, removed or mirrored, or a material applied: the instance's whole
// configuration before and after, both owned.
class ChangeConfig : public MyCommand
{
public:
    // A missing tree fails the soft check; the step that needs it then does nothing.
    ChangeConfig(SceneManager& scene, const QString& text, const QUuid& id, std::unique_ptr<ValDir> before,
        std::unique_ptr<ValDir> after);
    ~ChangeConfig() override;

    void undo() override;
    void redo() override;
    bool ChangesNothing() const override;

    // Runs change on the scene and pushes it as one step, with recorded's whole configuration
    // before and after; a change that left the configuration as it was is no step. False when
    // nothing was pushed. text names what the step acts on or chose.
    static bool Record(const QString& text, ModuleInstance* recorded, const std::function<void()>& change);

private:
    void Apply(ValDir* config) const;

    QUuid m_id;
    std::unique_ptr<ValDir> m_before;
    std::unique_ptr<ValDir> m_after;
};

} // namespace Undo
