#include "undo_change_project_values.h"

#include "project.h"
#include "tvp_check.h"
#include "valdir.h"

#include <QDataStream>
#include <QIODevice>

namespace Undo {

namespace {

ValDir* PartFolder(ValDir* root, const QString& name)
{
    return !root || name.isEmpty() ? root : root->FindDir(name);
}

QByteArray Bytes(const ValDir& state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    state.Write(out);
    return bytes;
}

// A folder's copy as it stood, each level's folders in their order: a clone of a clone.
void CloneChildrenInto(const ValDir& from, ValDir* to)
{
    for (const ValDir* child = from.GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        child->Clone(to);
}

} // namespace

ChangeProjectValues::ChangeProjectValues(Project& project, const QString& text, std::vector<Part> parts, bool merges)
    : MyCommand(project.Scene(), text)
    , m_project(project)
    , m_parts(std::move(parts))
    , m_merges(merges)
    , m_before(Take())
{
}

ChangeProjectValues::~ChangeProjectValues() = default;

bool ChangeProjectValues::TakeAfter()
{
    m_after = Take();
    return Bytes(*m_after) != Bytes(*m_before);
}

void ChangeProjectValues::undo()
{
    Put(*m_before);
}

void ChangeProjectValues::redo()
{
    if (IsFirstRedo())
        return;
    TVP_CHECK(m_after);
    if (m_after)
        Put(*m_after);
}

int ChangeProjectValues::id() const
{
    // The stack merges only steps of one id; the scene's never merge.
    constexpr int MergingId = 1;
    return m_merges ? MergingId : NoMergeId;
}

bool ChangeProjectValues::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const ChangeProjectValues*>(other);
    if (!next || !next->m_merges || next->m_parts != m_parts || !next->m_after)
        return false;
    m_after.reset(next->m_after->Clone(nullptr));
    // Back where it started, the step is no change: the stack drops it.
    setObsolete(Bytes(*m_after) == Bytes(*m_before));
    return true;
}

std::unique_ptr<ValDir> ChangeProjectValues::Take() const
{
    auto state = std::make_unique<ValDir>(nullptr, QString());
    for (const Part& part : m_parts) {
        const ValDir* folder = PartFolder(m_project.Root(), part.first);
        ValDir* kept = state->NewDir(part.first);
        if (!folder)
            continue;
        for (const QString& name : part.second) {
            if (folder->HasValue(name))
                kept->GetValue(name) = folder->GetValues().value(name);
            if (const ValDir* dir = folder->FindDir(name))
                dir->Clone(kept);
        }
    }
    return state;
}

void ChangeProjectValues::Put(const ValDir& state) const
{
    for (const Part& part : m_parts) {
        ValDir* folder = PartFolder(m_project.Root(), part.first);
        const ValDir* kept = state.FindDir(part.first);
        TVP_CHECK(folder && kept);
        if (!folder || !kept)
            continue;
        for (const QString& name : part.second) {
            folder->RemoveValue(name);
            if (kept->HasValue(name))
                folder->GetValue(name) = kept->GetValues().value(name);
            const ValDir* keptDir = kept->FindDir(name);
            ValDir* dir = folder->FindDir(name);
            if (!keptDir) {
                delete dir;
                continue;
            }
            // Emptied and filled where it stands: the folders keep their order in the file.
            if (!dir)
                dir = folder->NewDir(name);
            dir->Clear();
            for (auto it = keptDir->GetValues().cbegin(); it != keptDir->GetValues().cend(); ++it)
                dir->GetValue(it.key()) = it.value();
            CloneChildrenInto(*keptDir, dir);
        }
    }
}

} // namespace Undo
