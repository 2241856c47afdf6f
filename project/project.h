#pragma once

#include "ddval_file.h"
#include "project_file.h"
#include "scene_manager.h"
#include "undo.h"
#include "view_state.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class DefaultRoom;
class OrderRecord;
class ProjectScene;
class SavedInstances;
class TextureWorker;
class ValDir;
namespace Undo {
class ChangeProjectValues;
}

// A project: its tree, its scene (the scene manager with the placed instances and the undo stack, and the
// room; any number of projects may live side by side, each with its own), its file
// name, whether it still needs a name of its own (untitled), and whether it differs from its
// file. Owned by the main window, whose commands load, save and ask it; nothing else writes its
// state. What of a project lives in the scene goes through its ProjectScene both ways; the view
// state it stores is a value here, which the window shows after a read and hands in before a save.
// The view draws the project's scene and turns input into its requests; the window follows its
// signals.
class Project : public QObject
{
    Q_OBJECT

public:
    // How Load treats the file it reads.
    enum class LoadKind {
        File,          // File Open, the command line, the start-up choice: the project is the file
        DefaultRoom,   // the default room under the new project's name, after Clear
        InstancesOnly, // the price dump: the file's furniture, without room or view
    };

    // Untitled under name, without a tree until the first Clear or Load. The changes of its scene
    // are those recorded on the scene's undo stack; its clean index is the saved state.
    explicit Project(const QString& name, QObject* parent = nullptr);
    ~Project() override;

    // The scene the project's furniture stands in, and its room: the view shows them.
    SceneManager& Scene() { return m_sceneManager; }
    const SceneManager& Scene() const { return m_sceneManager; }
    const std::shared_ptr<DefaultRoom>& Room() const { return m_room; }
    // The view's texture worker brackets the scene's uploads when the project is read and
    // cleared; null, when the view goes, for none.
    void SetTextureWorker(TextureWorker* worker);
    // Projects inside this folder are examples: never written, saved elsewhere under a new name.
    void SetExamplesFolder(const QString& folder) { m_examplesFolder = folder; }
    // The program's dealer data ("dealer.info"): copied into a project that has none when it is
    // saved, and offered to a project whose copy differs when it is opened.
    void SetDealerFile(const QString& path) { m_dealerFile = path; }
    const QString& DealerFile() const { return m_dealerFile; }
    // Asked before an opened project's differing copy of the dealer data is replaced, when the
    // settings say to ask; true replaces it. Without it the copy is kept.
    void SetDealerQuestion(std::function<bool()> ask) { m_askReplaceDealer = std::move(ask); }

    // The view as the project stores it: read with the project, written by FillTree.
    const ViewState& View() const { return m_view; }
    void SetView(const ViewState& view) { m_view = view; }

    // The tree, read-only: only the project's own operations below change it, each as an undo
    // step.
    const ValDir* Root() const { return m_root; }
    // The root's "Options"; null without a project.
    const ValDir* Options() const { return m_options; }
    const QString& FileName() const { return m_fileName; }
    bool IsUntitled() const { return m_untitled; }
    // Read from a file that is damaged (cut short, or its checksum differs): what is shown is not
    // that file, which is kept as it is until the user names it for a save.
    bool IsFromDamagedFile() const { return m_fromDamagedFile; }
    // The file lies in the examples folder.
    bool IsExample() const;
    // The project's file as this project last read or wrote it (none for a project never read
    // or saved), or as the run that made the copy it was restored from did (TakeFile).
    const FileStamp& FileSeen() const { return m_fileSeen; }
    // The project's file is there and no longer as seen: another program wrote it after this
    // project (or the run that made the copy it was restored from) read or wrote it, and saving
    // over it would lose that.
    bool FileChangedSinceSeen() const;
    // Restored from a copy and not read or saved since.
    bool IsFromCopy() const { return m_fromCopy; }
    // Saved under its name, and nothing changed since.
    bool IsSaved() const { return !m_untitled && !IsModified(); }
    // The project differs from its file: the undo stack is away from its clean index. Every edit of
    // the project is a step on it, and a change no step can take back (a restored copy) leaves the
    // stack without a clean index.
    bool IsModified() const;

    // A new empty project named name, untitled and unchanged.
    void Clear(const QString& name);
    // Reads path and makes it the project; false after a logged warning when it cannot be read,
    // and then nothing has changed. status says what is wrong with the file: one whose size or
    // checksum does not match is still read, but as a file project it counts as untitled, so
    // that saving never writes over it unasked. notFound, if given, gets what the placed furniture
    // lacks in the catalogue (ModuleInstance::LoadProjectInstances).
    bool Load(const QString& path, LoadKind kind = LoadKind::File, DDValFile::Status* status = nullptr,
        QStringList* notFound = nullptr);
    // The scene written into the tree, and the dealer data copied when the project has none; null
    // without a project.
    const ValDir* FillTree();
    // A tree of its own holding what FillTree would write, with view for the view state, but its
    // "Instances" empty: the furniture's entries are taken apart (SavedInstances::WriteTo makes
    // the tree whole). The project's own tree is not touched. For a copy written elsewhere (on
    // another thread): taking is quick, writing the entries is the bulk of the work.
    struct Copy
    {
        std::unique_ptr<ValDir> tree;
        std::shared_ptr<const SavedInstances> instances;
    };
    Copy TakeCopy(const ViewState& view) const;
    // FillTree, then the tree written to path through the atomic writer. On success the project
    // takes the name, counts as titled and unchanged; on failure the old file and the project's
    // name and mark stay as they were.
    // reason gets the cause of a failure.
    bool Save(const QString& path, QString* reason = nullptr);

    // The project needs a name before it is saved (a project opened from the start-up choice).
    void SetUntitled(bool untitled);
    // The name shown in the title and used by Save; the file is not touched.
    void SetFileName(const QString& name);
    // A project read from a copy of it made elsewhere (the recovery copy) stands for its file
    // again: under name, untitled and from a damaged file when either the copy or the project it
    // was made of was so, and with the file as the project had last seen it.
    void TakeFile(const QString& name, bool untitled, bool damaged, const FileStamp& seen);
    // The project differs from its file in a way no undo step takes back: read from a copy of it.
    void MarkChanged();
    // The project's own edits of its tree, each an undo step when a value differs from the one it
    // had; nothing without a tree.
    // The customer's order: the values of keys (order_keys.h), the rest as it was.
    void SetOrder(const OrderRecord& order, const QList<QLatin1String>& keys);
    // The discount in percent that the documents give.
    void SetDiscount(double percent);
    // The order's values of keys and each value of values set in "Options" (its folders are not
    // read), as one step: the project options' OK.
    void SetOrderAndOptions(const OrderRecord& order, const QList<QLatin1String>& keys, const ValDir& values);
    // The current state counts as the file's: the undo stack's clean index set here.
    void MarkSaved();
    // The undo steps dropped and the project counted as unchanged, for a project just made or read
    // (a new project's room, chosen as it is made, is where it starts).
    void ForgetHistory();
    // What a window filled in by itself since the undo stack stood at index is where the project
    // starts from: the steps since then leave the stack with what they did kept, and the project
    // counts as unchanged.
    void TakeAsStart(int index);

    // The windows that point into the tree are told to let go of it: the program closes.
    void ReleaseTree() { emit aboutToReplaceTree(); }

signals:
    // The tree, or the scene priced from it, is about to be replaced or freed: windows that
    // point into them (the specification) must close first.
    void aboutToReplaceTree();
    void modifiedChanged(bool modified);
    // Any change of the project, whatever made it: an edit, its undo or redo, a restored copy, a
    // save. What was decided or written about the project as it was (the session's answer, the
    // recovery copy) no longer holds.
    void changed();
    void fileNameChanged(const QString& fileName);
    // The scene was emptied for another project: what the window shows of the old one goes.
    void sceneCleared();
    // A file's scene is about to be read with its room and view; viewLoaded follows when it is
    // in, with View() holding what the file stores.
    void aboutToReadScene();
    void viewLoaded();

private:
    // The step that changes the project's values puts them back on undo and redo.
    friend class Undo::ChangeProjectValues;

    // The name and whether it comes from a damaged file, announced once.
    void SetFile(const QString& name, bool damaged);
    void ClearScene();
    // The copy of the dealer data in a project just read compared with the program's, and
    // replaced as the settings and the user say. The default room always takes the program's, and
    // that is no change of the project.
    void CheckDealer(bool defaultRoom);
    // The one writer of the tree.
    void SetRoot(ValDir* tree);
    // The parts of the tree named (Undo::ChangeProjectValues) changed by edit, pushed as a step
    // under text when they differ after it.
    void EditValues(Undo::Step text, std::vector<std::pair<QString, QStringList>> parts,
        const std::function<void()>& edit, bool merges = false);
    // Each value of values set in "Options" that differs.
    void WriteOptionValues(const ValDir& values);
    void UpdateModified();

    // The room before the scene manager that shares it, and the converter last: it goes first.
    std::shared_ptr<DefaultRoom> m_room;
    SceneManager m_sceneManager;
    std::unique_ptr<ProjectScene> m_scene;
    std::function<bool()> m_askReplaceDealer;
    ViewState m_view;
    ValDir* m_root = nullptr;
    ValDir* m_options = nullptr;
    QString m_fileName;
    QString m_examplesFolder;
    QString m_dealerFile;
    FileStamp m_fileSeen;
    bool m_fromCopy = false;
    bool m_untitled = true;
    bool m_fromDamagedFile = false;
    bool m_lastModified = false;
};
