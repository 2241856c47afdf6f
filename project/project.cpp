#include "project.h"

#include "ddval_file.h"
#include "kept_project_entries.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "def_room.h"
#include "order_record.h"
#include "project_file.h"
#include "project_scene.h"
#include "settings_keys.h"
#include "undo_change_project_values.h"
#include "valdir.h"

#include <QFileInfo>
#include <QSet>
#include <QUndoStack>

#include <vector>

Project::Project(const QString& name, QObject* parent)
    : QObject(parent)
    , m_room(std::make_shared<DefaultRoom>())
    , m_scene(std::make_unique<ProjectScene>(m_sceneManager, nullptr))
    , m_fileName(name)
{
    m_sceneManager.SetRoom(m_room);
    connect(&m_sceneManager.UndoStack(), &QUndoStack::cleanChanged, this, &Project::UpdateModified);
    connect(&m_sceneManager.UndoStack(), &QUndoStack::indexChanged, this, &Project::changed);
}

Project::~Project()
{
    emit aboutToReplaceTree();
    // The stack's last signals as it goes must not reach a project partly gone.
    m_sceneManager.UndoStack().disconnect(this);
    SetRoot(nullptr);
    // The view that showed the scene is gone already.
    m_sceneManager.Clear();
}

void Project::SetTextureWorker(TextureWorker* worker)
{
    m_scene->SetTextureWorker(worker);
}

bool Project::IsExample() const
{
    return !m_examplesFolder.isEmpty() && !ProjectFile::IsEditable(m_fileName, m_examplesFolder);
}

bool Project::FileChangedSinceSeen() const
{
    // A new project's bare name is no file.
    if (!QFileInfo(m_fileName).isAbsolute())
        return false;
    const FileStamp now = FileStamp::Of(m_fileName);
    return now.Exists() && now != m_fileSeen;
}

bool Project::IsModified() const
{
    return !m_sceneManager.UndoStack().isClean();
}

void Project::Clear(const QString& name)
{
    // Windows that point into the old tree or scene close before either goes, told once.
    emit aboutToReplaceTree();
    ClearScene();
    SetRoot(ProjectFile::NewRoot());
    m_untitled = true;
    m_fileSeen = FileStamp();
    m_fromCopy = false;
    SetFile(name, false);
    ForgetHistory();
}

bool Project::Load(const QString& path, LoadKind kind, DDValFile::Status* status, QStringList* notFound)
{
    // Seen before it is read: a write while it is read counts as a change since.
    const FileStamp seen = FileStamp::Of(path);
    // Read first: a file that cannot be read must not cost the open project.
    DDValFile::Status read;
    ValDir* tree = ProjectFile::Load(path, &read);
    if (status)
        *status = read;
    if (!tree)
        return false;
    emit aboutToReplaceTree();
    if (kind != LoadKind::DefaultRoom) {
        ClearScene();
        // A damaged file is written over only when the user names it.
        m_untitled = read.fault != DDValFile::Fault::None;
        m_fileSeen = seen;
        m_fromCopy = false;
        SetFile(path, m_untitled);
        ForgetHistory();
    }
    SetRoot(tree);
    if (kind == LoadKind::InstancesOnly) {
        m_scene->Read(tree, true, nullptr, notFound);
    } else {
        emit aboutToReadScene();
        m_scene->Read(tree, false, &m_view, notFound);
        emit viewLoaded();
    }
    // May mark the project changed.
    CheckDealer(kind == LoadKind::DefaultRoom);
    return true;
}

const ValDir* Project::FillTree()
{
    if (!m_root)
        return nullptr;
    m_scene->Write(m_root, m_view);
    ProjectFile::AddDealerIfMissing(m_root, m_dealerFile);
    return m_root;
}

Project::Copy Project::TakeCopy(const ViewState& view) const
{
    if (!m_root)
        return {};
    auto tree = std::make_unique<ValDir>(nullptr, m_root->GetName());
    const QMap<QString, Val>& values = m_root->GetValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        tree->GetValue(it.key()) = it.value();
    // Every folder in its place and its children in theirs, as a save writes the tree (Clone
    // would turn each folder's children round). The scene's folders, those a save finds by name,
    // are written anew from the scene: only their places are copied.
    std::vector<const ValDir*> children;
    for (const ValDir* child = m_root->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        children.push_back(child);
    QSet<QString> sceneFolders {QString(ProjectFile::Instances), QString(ProjectFile::Room), QString(ProjectFile::View)};
    std::vector<bool> placeOnly(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        placeOnly[i] = sceneFolders.remove(children[i]->GetName());
    // A new child goes in front: the last first.
    for (size_t i = children.size(); i-- > 0;) {
        if (placeOnly[i])
            new ValDir(tree.get(), children[i]->GetName());
        else
            KeptProjectEntries::Copy(*children[i], tree.get());
    }
    auto instances = std::make_shared<const SavedInstances>(m_scene->WriteApart(tree.get(), view));
    ProjectFile::AddDealerIfMissing(tree.get(), m_dealerFile);
    return {std::move(tree), std::move(instances)};
}

bool Project::Save(const QString& path, QString* reason)
{
    if (!FillTree() || !ProjectFile::Save(path, m_root, reason))
        return false;
    m_untitled = false;
    m_fileSeen = FileStamp::Of(path);
    m_fromCopy = false;
    SetFile(path, false);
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
    // No undo step leads back to the file's state, whatever is undone or redone.
    m_sceneManager.UndoStack().resetClean();
    emit changed();
}

namespace {

QStringList Names(const QList<QLatin1String>& keys)
{
    QStringList names;
    for (const QLatin1String key : keys)
        names << QString(key);
    return names;
}

} // namespace

void Project::EditValues(Undo::Step text, std::vector<std::pair<QString, QStringList>> parts,
    const std::function<void()>& edit, bool merges)
{
    if (!m_root)
        return;
    auto step = std::make_unique<Undo::ChangeProjectValues>(
        *this, Undo::MyCommand::StepText(text), std::move(parts), merges);
    edit();
    // Written back as it was, a value is no change of the project.
    if (step->TakeAfter())
        Undo::Push(step.release());
}

void Project::SetOrder(const OrderRecord& order, const QList<QLatin1String>& keys)
{
    EditValues(Undo::Step::OrderValues, {{QString(), Names(keys)}}, [&]() { order.Write(m_root, keys); });
}

void Project::SetDiscount(double percent)
{
    const QString key = QStringLiteral("discount");
    // The discount box's arrow held down is one step.
    EditValues(
        Undo::Step::Discount, {{QString(), {key}}}, [&]() { m_root->SetFloat(key, float(percent)); }, true);
}

void Project::SetOrderAndOptions(const OrderRecord& order, const QList<QLatin1String>& keys, const ValDir& values)
{
    EditValues(Undo::Step::ProjectOptions,
        {{QString(), Names(keys)}, {QString(ProjectFile::Options), values.GetValueNames()}}, [&]() {
            order.Write(m_root, keys);
            WriteOptionValues(values);
        });
}

void Project::WriteOptionValues(const ValDir& values)
{
    if (!m_options)
        return;
    const QMap<QString, Val>& set = values.GetValues();
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        // A value the same in all but its bytes stays as the file has it.
        if (m_options->HasValue(it.key()) && Val::Compare(m_options->GetValues().value(it.key()), it.value()) == 0)
            continue;
        m_options->GetValue(it.key()) = it.value();
    }
}

void Project::MarkSaved()
{
    m_sceneManager.UndoStack().setClean();
    UpdateModified();
}

void Project::TakeAsStart(int index)
{
    QUndoStack& stack = m_sceneManager.UndoStack();
    // An obsolete step leaves the stack at its undo, and is not undone: what it did stays.
    while (stack.index() > index) {
        const_cast<QUndoCommand*>(stack.command(stack.index() - 1))->setObsolete(true);
        stack.undo();
    }
    MarkSaved();
}

void Project::ClearScene()
{
    m_view = ViewState();
    m_scene->Clear();
    emit sceneCleared();
}

void Project::CheckDealer(bool defaultRoom)
{
    const bool ask = tvp::ReadSetting(tvp::keys::AskAboutDealerData).toBool();
    const std::unique_ptr<ValDir> current(LoadDealerFile(m_dealerFile));
    switch (ProjectFile::CheckDealer(m_root, current.get(), defaultRoom, ask)) {
    case ProjectFile::DealerAction::Keep:
        return;
    case ProjectFile::DealerAction::Ask:
        if (!m_askReplaceDealer || !m_askReplaceDealer())
            return;
        break;
    case ProjectFile::DealerAction::Replace:
        break;
    }
    // The default room's copy is where a new project starts.
    if (defaultRoom)
        ProjectFile::ReplaceDealer(m_root, current.get());
    else
        EditValues(Undo::Step::DealerData, {{QString(), {QString(DealerData::Dealer)}}},
            [&]() { ProjectFile::ReplaceDealer(m_root, current.get()); });
}

void Project::ForgetHistory()
{
    // The steps of another project name instances that are gone.
    m_sceneManager.UndoStack().clear();
    MarkSaved();
}

void Project::SetRoot(ValDir* tree)
{
    delete m_root;
    m_root = tree;
    m_options = tree ? ProjectFile::Complete(tree) : nullptr;
}

void Project::SetFileName(const QString& name)
{
    SetFile(name, m_fromDamagedFile);
}

void Project::TakeFile(const QString& name, bool untitled, bool damaged, const FileStamp& seen)
{
    m_fileSeen = seen;
    m_fromCopy = true;
    m_untitled = m_untitled || untitled;
    m_fromDamagedFile = m_fromDamagedFile || damaged;
    m_fileName = name;
    emit fileNameChanged(m_fileName);
}

void Project::SetFile(const QString& name, bool damaged)
{
    if (m_fileName == name && m_fromDamagedFile == damaged)
        return;
    m_fileName = name;
    m_fromDamagedFile = damaged;
    emit fileNameChanged(m_fileName);
}

void Project::UpdateModified()
{
    const bool modified = IsModified();
    if (modified == m_lastModified)
        return;
    m_lastModified = modified;
    emit modifiedChanged(modified);
    emit changed();
}
