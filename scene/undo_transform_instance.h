#pragma once

#include "undo.h"

namespace Undo {

// A top-level module moved or turned: its world transform before and after.
class TransformInstance : public MyCommand
{
public:
    TransformInstance(SceneManager& scene, const QString& text, const QUuid& id, const Mat34& before, const Mat34& after);

    void undo() override;
    void redo() override;
    bool ChangesNothing() const override { return m_before == m_after; }

private:
    void Apply(const Mat34& world) const;

    QUuid m_id;
    Mat34 m_before;
    Mat34 m_after;
};

} // namespace Undo
