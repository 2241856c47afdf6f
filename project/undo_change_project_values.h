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
// project each time: it is replaced only with the undo stack cleared.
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
    // they are as they were, and the step is not worth pushing.
    bool TakeAfter();

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    // Each part's folder under the root, holding copies of the named values and folders that
    // exist.
    std::unique_ptr<ValDir> Take() const;
    void Put(const ValDir& state) const;

    Project& m_project;
    std::vector<Part> m_parts;
    bool m_merges = false;
    std::unique_ptr<ValDir> m_before;
    std::unique_ptr<ValDir> m_after;
};

} // namespace Undo
