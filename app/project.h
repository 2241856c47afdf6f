#pragma once

#include "ddval_file.h"

#include <QObject>
#include <QString>

class QUndoStack;
class ValDir;

// The open project: its tree (published as g_projectRoot and g_projectOptions for the code that
// reads it), its file name, whether it still needs a name of its own (untitled), and whether it
// differs from its file. Owned by the main window, whose commands load, save and ask it; nothing
// else writes its state. What of a project lives in the scene's room and the view is shown and
// collected through the window's SceneLink.
class Project : public QObject
{
    Q_OBJECT

public:
    // The window's side of loading and saving: the room, the camera, the buttons, the dealer data.
    class SceneLink
    {
    public:
        virtual ~SceneLink() = default;
        // The scene emptied and the view reset for another project.
        virtual void ClearScene() = 0;
        // The project's tree, just read, shown in the scene and the view.
        virtual void ShowTree(ValDir* tree, bool defaultRoom, bool instancesOnly) = 0;
        // The room, the view and the dealer data written into the project's tree.
        virtual void WriteScene(ValDir* root, ValDir* room, ValDir* view) = 0;

    protected:
        SceneLink() = default;
        SceneLink(const SceneLink&) = default;
        SceneLink& operator=(const SceneLink&) = default;
    };

    // How Load treats the file it reads.
    enum class LoadKind {
        File,          // File Open, the command line, the start-up choice: the project is the file
        DefaultRoom,   // the default room under the new project's name, after Clear
        InstancesOnly, // the price dump: the file's furniture, without room or view
    };

    // Changes of the room are those recorded on undoStack; its clean index is the saved state.
    // Untitled under name, without a tree until the first Clear or Load.
    Project(QUndoStack* undoStack, const QString& name, QObject* parent = nullptr);
    ~Project() override;

    void SetSceneLink(SceneLink* link) { m_link = link; }
    // Projects inside this folder are examples: never written, saved elsewhere under a new name.
    void SetExamplesFolder(const QString& folder) { m_examplesFolder = folder; }

    ValDir* Root() const { return m_root; }
    const QString& FileName() const { return m_fileName; }
    bool IsUntitled() const { return m_untitled; }
    // The file lies in the examples folder.
    bool IsExample() const;
    // Saved under its name, and nothing changed since.
    bool IsSaved() const { return !m_untitled && !IsModified(); }
    // The project differs from its file: the undo stack is away from its clean index, or a change
    // outside the stack happened since the last save.
    bool IsModified() const;

    // A new empty project named name, untitled and unchanged.
    void Clear(const QString& name);
    // Reads path and makes it the project; false after a logged warning when it cannot be read,
    // and then nothing has changed. status says what is wrong with the file: one whose size or
    // checksum does not match is still read, but as a file project it counts as untitled, so
    // that saving never writes over it unasked.
    bool Load(const QString& path, LoadKind kind = LoadKind::File, DDValFile::Status* status = nullptr);
    // The scene written into the tree; null without a project.
    ValDir* FillTree();
    // FillTree, then the tree written to path through the atomic writer. On success the project
    // takes the name, counts as titled and unchanged; on failure the old file and the project's
    // name and mark stay as they were.
    // reason gets the cause of a failure.
    bool Save(const QString& path, QString* reason = nullptr);

    // The project needs a name before it is saved (a project opened from the start-up choice).
    void SetUntitled(bool untitled);
    // The name shown in the title and used by Save; the file is not touched.
    void SetFileName(const QString& name);
    // A change made outside the undo stack: order form, discount, project options, dealer copy.
    void MarkChanged();
    // The current state counts as the file's: the undo stack's clean index set here.
    void MarkSaved();

signals:
    void modifiedChanged(bool modified);
    void fileNameChanged(const QString& fileName);

private:
    // The undo steps dropped and the project counted as unchanged, for a project just made or read.
    void ForgetHistory();
    void ReplaceRoot(ValDir* tree);
    void UpdateModified();

    QUndoStack* m_undoStack;
    SceneLink* m_link = nullptr;
    ValDir* m_root = nullptr;
    QString m_fileName;
    QString m_examplesFolder;
    bool m_untitled = true;
    bool m_changedOutside = false;
    bool m_lastModified = false;
};
