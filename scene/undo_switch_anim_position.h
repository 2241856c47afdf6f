#pragma once

#include "undo.h"

namespace Undo {

// A door or drawer switched between its two slot positions without animation; undo and redo
// both switch it again.
class SwitchAnimPosition : public MyCommand
{
public:
    SwitchAnimPosition(SceneManager& scene, const QString& text, const QUuid& id);

    void undo() override;
    void redo() override;

private:
    void Toggle() const;

    QUuid m_id;
};

} // namespace Undo
