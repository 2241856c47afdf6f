/*
 * Holds the open project's tree and file state, and keeps g_projectRoot and g_projectOptions
 * pointing at the current tree. Clear and Load swap in a new tree through ReplaceRoot, then
 * ForgetHistory drops undo steps and marks the state saved. Save fills the tree through FillTree
 * and the scene link before writing. The modified state combines the undo stack's clean flag with
 * m_changedOutside.
 */
#include "project.h"

#include "module_instance.h"
#include "project_events.h"
#include "project_file.h"
#include "valdir.h"

#include <QUndoStack>

// Without an undo stack, only MarkChanged and MarkSaved move the modified state.
Project::Project(QUndoStack* undoStack, const QString& name, QObject* parent)
    : QObject(parent)
    , m_undoStack(undoStack)
    , m_fileName(name)
{
    if (m_undoStack)
        connect(m_undoStack, &QUndoStack::cleanChanged, this, &Project::UpdateModified);
}

Project::~Project()
{
    // The globals are cleared only when they still publish this project's tree.
    if (g_projectRoot == m_root) {
        g_projectRoot = nullptr;
        g_projectOptions = nullptr;
    }
    delete m_root;
}

bool Project::IsExample() const
{
    // With no examples folder set, nothing counts as an example.
    return !m_examplesFolder.isEmpty() && !ProjectFile::IsEditable(m_fileName, m_examplesFolder);
}

bool Project::IsModified() const
{
    return m_changedOutside || (m_undoStack && !m_undoStack->isClean());
}

void Project::Clear(const QString& name)
{
    if (m_link)
        m_link->ClearScene();
    ReplaceRoot(ProjectFile::NewRoot());
    m_untitled = true;
    SetFileName(name);
    ForgetHistory();
}

bool Project::Load(const QString& path, LoadKind kind, DDValFile::Status* status)
{
    // Read first: a file that cannot be read must not cost the open project.
    DDValFile::Status read;
    // The tree is read before anything of the open project is touched, so a failed read leaves the
    // name, scene and history as they were; status is filled even on failure.
    ValDir* tree = ProjectFile::Load(path, &read);
    if (status)
        *status = read;
    if (!tree)
        return false;
    // DefaultRoom keeps the name, the untitled flag and the undo history, and only swaps the tree.
    if (kind != LoadKind::DefaultRoom) {
        if (m_link)
            m_link->ClearScene();
        // A damaged file is written over only when the user names it.
        m_untitled = read.fault != DDValFile::Fault::None;
        SetFileName(path);
        ForgetHistory();
    }
    ReplaceRoot(tree);
    // The dealer-data check may mark the project changed.
    if (m_link)
        m_link->ShowTree(tree, kind == LoadKind::DefaultRoom, kind == LoadKind::InstancesOnly);
    return true;
}

ValDir* Project::FillTree()
{
    if (!m_root)
        return nullptr;
    const ProjectFile::SceneFolders folders = ProjectFile::PrepareForSave(m_root);
    ModuleInstance::SaveProjectInstances(folders.instances);
    if (m_link)
        m_link->WriteScene(m_root, folders.room, folders.view);
    return m_root;
}

bool Project::Save(const QString& path, QString* reason)
{
    // Any failure returns before the name or the untitled flag change.
    if (!FillTree() || !ProjectFile::Save(path, m_root, reason))
        return false;
    m_untitled = false;
    SetFileName(path);
    MarkSaved();
    return true;
}

void Project::SetUntitled(bool untitled)
{
    if (m_untitled == untitled)
        return;
    m_untitled = untitled;
    emit fileNameChanged(m_fileName);
}

void Project::MarkChanged()
{
    m_changedOutside = true;
    UpdateModified();
}

void Project::MarkSaved()
{
    m_changedOutside = false;
    if (m_undoStack)
        m_undoStack->setClean();
    UpdateModified();
}

void Project::ForgetHistory()
{
    // The steps of another project name instances that are gone.
    if (m_undoStack)
        m_undoStack->clear();
    MarkSaved();
}

void Project::ReplaceRoot(ValDir* tree)
{
    // Windows that point into the old tree close before it goes.
    tvp::AboutToReplaceProject();
    // Cleared before the delete, so the globals never point at a freed tree.
    if (g_projectRoot == m_root) {
        g_projectRoot = nullptr;
        g_projectOptions = nullptr;
    }
    delete m_root;
    m_root = tree;
    g_projectRoot = tree;
    g_projectOptions = ProjectFile::Complete(tree);
}

void Project::SetFileName(const QString& name)
{
    if (m_fileName == name)
        return;
    m_fileName = name;
    emit fileNameChanged(m_fileName);
}

void Project::UpdateModified()
{
    const bool modified = IsModified();
    // Emits only on a change: two MarkChanged calls in a row give one signal.
    if (modified == m_lastModified)
        return;
    m_lastModified = modified;
    emit modifiedChanged(modified);
}
