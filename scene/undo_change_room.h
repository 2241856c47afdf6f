#pragma once

#include "undo.h"

namespace Undo {

// The room's options changed in the room dialog: the room's folder before and after, both owned.
// The lamp the folder holds is made anew each time, hung from the middle of the ceiling.
class ChangeRoom : public MyCommand
{
public:
    // A missing tree fails the soft check; the step that needs it then does nothing.
    ChangeRoom(SceneManager& scene, const QString& text, std::unique_ptr<ValDir> before, std::unique_ptr<ValDir> after);
    ~ChangeRoom() override;

    void undo() override;
    void redo() override;
    bool ChangesNothing() const override;

    // The folder made the project's room: what the dialog's OK does before it pushes the step.
    void Apply(ValDir* room) const;

private:
    std::unique_ptr<ValDir> m_before;
    std::unique_ptr<ValDir> m_after;
};

} // namespace Undo
