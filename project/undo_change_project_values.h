#pragma once

#include "undo.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class Project;

namespace Undo {

// A change of the project's own values beside its scene (the order and its customer, the
// discount, the project options, the dealer data): the named values and folders of some folders
// of its tree (the root, "Options"), as they were before and after. The tree is found through the
// project each time: it is replaced only with the undo stack cleared. What the change touched
// beyond the names is a fault of its maker, told by the soft check; it is still a change of the
// project, kept in the step with the rest, never lost unasked.
class ChangeProjectValues : public MyCommand
{
public:
    // A folder of the tree by its name under the root (empty for the root itself), and the names
    // of its values and folders that the change may touch.
    using Part = std::pair<QString, QStringList>;

    // The parts as they are now: the state before. A step that merges takes in the next one of
    // the same parts (a value held changing, as a spin box's arrow does), and the two are undone
    // as one.
    ChangeProjectValues(Project& project, const QString& text, std::vector<Part> parts, bool merges = false);
    ~ChangeProjectValues() override;

    // The parts as they are now that the project made the change: the state after. False when
    // the tree is as it was, and the step is not worth pushing.
    bool TakeAfter();

    void undo() override;
    void redo() override;
    bool ChangesNothing() const override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    // Each part's folder under the root, holding copies of the named values and folders that
    // exist.
    std::unique_ptr<ValDir> Take(const std::vector<Part>& parts) const;
    void Put(const ValDir& state) const;

    Project& m_project;
    // The parts as named, and those the step keeps: the named and whatever else the change
    // touched.
    std::vector<Part> m_parts;
    std::vector<Part> m_kept;
    // The tree beside the scene before the change, until the change is known.
    std::unique_ptr<ValDir> m_whole;
    bool m_merges = false;
    std::unique_ptr<ValDir> m_before;
    std::unique_ptr<ValDir> m_after;
};

} // namespace Undo
