#include "undo_change_project_values.h"

#include "project.h"
#include "project_file.h"
#include "tvp_check.h"
#include "valdir.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace Undo {

namespace {

// Read through the project's read-only tree, written only by the step itself.
template <typename Dir>
Dir* PartFolder(Dir* root, const QString& name)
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

// What the scene writes into the root as it is saved: its own edits are its own steps.
bool IsScenes(const QString& name)
{
    return name == ProjectFile::programVersion || name == ProjectFile::Instances || name == ProjectFile::Room
        || name == ProjectFile::View;
}

// The names of a folder's values and folders.
QStringList NamesIn(const ValDir* folder)
{
    QStringList names;
    if (!folder)
        return names;
    names = folder->GetValueNames();
    for (const ValDir* dir = folder->GetFirstChildDir(); dir; dir = dir->GetNextSiblingDir())
        names << dir->GetName();
    return names;
}

// Every value and folder of the root but the scene's, and of each part's folder; with those of
// an earlier state, also what is no longer there.
std::vector<ChangeProjectValues::Part> Whole(
    const ValDir* root, const std::vector<ChangeProjectValues::Part>& parts, const ValDir* earlier = nullptr)
{
    std::vector<ChangeProjectValues::Part> whole;
    const auto add = [&](const QString& folder) {
        QStringList names = NamesIn(PartFolder(root, folder));
        if (earlier) {
            for (const QString& name : NamesIn(earlier->FindDir(folder)))
                if (!names.contains(name))
                    names << name;
        }
        if (folder.isEmpty())
            names.removeIf(IsScenes);
        whole.push_back({folder, names});
    };
    add(QString());
    for (const auto& part : parts) {
        if (!part.first.isEmpty())
            add(part.first);
    }
    return whole;
}

// The names of a kept folder's values and folders whose bytes differ between two states.
QStringList Differing(const ValDir* before, const ValDir* after)
{
    QStringList names;
    const auto look = [&](const ValDir* one, const ValDir* other) {
        if (!one)
            return;
        for (const QString& name : one->GetValueNames()) {
            const bool same = other && other->HasValue(name)
                && one->GetValues().value(name).type == other->GetValues().value(name).type
                && one->GetValues().value(name).Bytes() == other->GetValues().value(name).Bytes();
            if (!same && !names.contains(name))
                names << name;
        }
        for (const ValDir* dir = one->GetFirstChildDir(); dir; dir = dir->GetNextSiblingDir()) {
            const ValDir* counterpart = other ? other->FindDir(dir->GetName()) : nullptr;
            if ((!counterpart || Bytes(*dir) != Bytes(*counterpart)) && !names.contains(dir->GetName()))
                names << dir->GetName();
        }
    };
    look(before, after);
    look(after, before);
    return names;
}

} // namespace

ChangeProjectValues::ChangeProjectValues(Project& project, const QString& text, std::vector<Part> parts, bool merges)
    : MyCommand(project.Scene(), text)
    , m_project(project)
    , m_parts(std::move(parts))
    , m_merges(merges)
{
    // Every value beside the scene, for the check of what the change touched: the project's own
    // values are few.
    m_whole = Take(Whole(m_project.Root(), m_parts));
}

ChangeProjectValues::~ChangeProjectValues() = default;

bool ChangeProjectValues::TakeAfter()
{
    const std::vector<Part> wholeParts = Whole(m_project.Root(), m_parts, m_whole.get());
    const std::unique_ptr<ValDir> whole = Take(wholeParts);
    m_kept = m_parts;
    bool outside = false;
    for (const Part& part : wholeParts) {
        const QStringList changed = Differing(m_whole->FindDir(part.first), whole->FindDir(part.first));
        auto named = std::find_if(m_kept.begin(), m_kept.end(), [&part](const Part& p) { return p.first == part.first; });
        if (named == m_kept.end())
            named = m_kept.insert(m_kept.end(), {part.first, {}});
        for (const QString& name : changed) {
            // A part's own folder is looked at as a part.
            const bool folderPart = part.first.isEmpty()
                && std::any_of(m_parts.begin(), m_parts.end(), [&name](const Part& p) { return p.first == name; });
            if (folderPart || named->second.contains(name))
                continue;
            named->second << name;
            outside = true;
        }
    }
    TVP_CHECK(!outside);
    // The state before from the copy of the whole taken then, the state after from the tree.
    m_before = std::make_unique<ValDir>(nullptr, QString());
    for (const Part& part : m_kept) {
        const ValDir* from = m_whole->FindDir(part.first);
        ValDir* kept = m_before->NewDir(part.first);
        for (const QString& name : part.second) {
            if (from && from->HasValue(name))
                kept->GetValue(name) = from->GetValues().value(name);
            if (const ValDir* dir = from ? from->FindDir(name) : nullptr)
                dir->Clone(kept);
        }
    }
    m_after = Take(m_kept);
    m_whole.reset();
    return !ChangesNothing();
}

bool ChangeProjectValues::ChangesNothing() const
{
    return m_before && m_after && Bytes(*m_after) == Bytes(*m_before);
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
    if (!next || !next->m_merges || next->m_parts != m_parts || next->m_kept != m_kept || !next->m_after)
        return false;
    m_after.reset(next->m_after->Clone(nullptr));
    // Back where it started, the step is no change: the stack drops it.
    setObsolete(ChangesNothing());
    return true;
}

std::unique_ptr<ValDir> ChangeProjectValues::Take(const std::vector<Part>& parts) const
{
    auto state = std::make_unique<ValDir>(nullptr, QString());
    for (const Part& part : parts) {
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
    for (const Part& part : m_kept) {
        ValDir* folder = PartFolder(m_project.m_root, part.first);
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
