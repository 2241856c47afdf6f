/*
 * Loads the catalogue's modules folder into a tree of visible folders. LoadFolderEntries walks
 * each child entry. Modules are created and listed, plain and merge-children folders become
 * subfolders loaded recursively, merged folders add their modules to the current folder through
 * LoadDirectoryInto, and hidden folders only create modules through LoadPrivateDirectory. Every
 * module is created with the root's modules folder, whether or not a folder lists it.
 */
#include "catalogue_folder.h"

#include "log.h"
#include "module.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QPixmap>

namespace {

// A folder is an entry whose _isDir is true; a missing key counts as not a folder.
bool IsFolderEntry(const ValDir* entry)
{
    return entry->GetBool(QStringLiteral("_isDir"), false);
}

bool IsModuleEntry(const ValDir* entry)
{
    if (IsFolderEntry(entry))
        return false;
    const QString name = entry->GetName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the text after the last dot counts: "a.b.module" matches, while "module" (no dot) and
    // "x.modules" do not.
    return dot >= 0 && QStringView(name).mid(dot + 1) == QLatin1String("module");
}

QString ChildPath(const QString& path, const QString& name)
{
    return path.isEmpty() ? name : path + QLatin1Char('/') + name;
}

int TypeOf(const ValDir* folderEntry)
{
    const ValDir* dirVal = folderEntry->FindDir(QStringLiteral("_dir.val"));
    // A folder without _dir.val, or without a type in it, counts as plain.
    return dirVal ? dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) : FolderType_Plain;
}

std::shared_ptr<Module> CreateModule(ValDir* entry, const QString& path, ValDir* modules)
{
    auto module = std::make_shared<Module>(entry, path, modules);
    module->Init();
    return module;
}

// Every child of a merge-children folder becomes merged unless it is hidden. Only the loaded
// tree changes, never the file.
void MarkChildrenMerged(ValDir* folder)
{
    for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        if (!IsFolderEntry(child) && !IsModuleEntry(child))
            continue;
        ValDir* dirVal = child->FindDir(QStringLiteral("_dir.val"));
        if (!dirVal)
            dirVal = child->NewDir(QStringLiteral("_dir.val"));
        // Hidden children stay hidden; plain, merged, merge-children and unknown types all become
        // merged, and the change lives only in the loaded ValDir.
        if (dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) != FolderType_Hidden)
            dirVal->SetInt(QStringLiteral("type"), FolderType_Merged);
    }
}

} // namespace

CatalogueFolder::CatalogueFolder(ValDir* modules, ValDir* folder, const QString& path)
    : m_modulesFolder(modules)
    , m_folder(folder)
    , m_path(path)
    , m_caption(folder ? folder->GetName() : QString())
{ }

CatalogueFolder::~CatalogueFolder() = default;

std::unique_ptr<CatalogueFolder> CatalogueFolder::Load(ValDir* modules)
{
    // The root's ValDir is modules itself and its path is the translated root caption, but its
    // children's paths start from an empty path, not from that caption.
    std::unique_ptr<CatalogueFolder> root(new CatalogueFolder(modules, modules, tr("Корневая папка")));
    // First-level folders and modules are handled like deeper ones: a merge-children folder, a
    // folder of unknown type or a module placed directly in "modules" is not dropped unseen.
    if (modules)
        root->LoadFolderEntries(modules, QString());
    // With a null modules the returned root is empty: no children, no modules and an empty
    // caption.
    return root;
}

void CatalogueFolder::LoadFolderEntries(ValDir* folder, const QString& path)
{
    for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString childPath = ChildPath(path, child->GetName());
        if (IsModuleEntry(child)) {
            AppendModule(child, childPath);
            continue;
        }
        if (!IsFolderEntry(child))
            continue;
        const ValDir* dirVal = child->FindDir(QStringLiteral("_dir.val"));
        const int type = dirVal ? dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) : FolderType_Plain;
        switch (type) {
        case FolderType_Hidden:
            LoadPrivateDirectory(child, childPath);
            break;
        case FolderType_Merged:
            LoadDirectoryInto(child, childPath);
            break;
        case FolderType_MergeChildren:
            MarkChildrenMerged(child);
            // Falls through so that, once its children are marked merged, the folder is built like
            // a plain one; its child folders then reach LoadDirectoryInto on the new subfolder.
            [[fallthrough]];
        case FolderType_Plain: {
            std::unique_ptr<CatalogueFolder> sub(new CatalogueFolder(m_modulesFolder, child, childPath));
            if (dirVal) {
                const QString dirName = dirVal->GetString(QStringLiteral("dirName"), QString());
                if (!dirName.isEmpty())
                    sub->m_caption = tvp::CatalogueText(dirName);
            }
            sub->LoadFolderEntries(child, childPath);
            if (dirVal) {
                const QByteArray bytes = dirVal->GetBinary(QStringLiteral("thumbnail.png"));
                if (!bytes.isEmpty() && tvp::CanMakePixmaps()) {
                    // The pixmap is kept even when loading fails, so a bad PNG leaves a null
                    // pixmap rather than no thumbnail; without a GUI application no pixmap is made
                    // at all.
                    sub->m_thumbnail = std::make_shared<QPixmap>();
                    if (!sub->m_thumbnail->loadFromData(bytes, "PNG"))
                        tvp::LogWarning(childPath + tr(" - Картинка папки не является изображением PNG"));
                }
            }
            m_children.push_back(std::move(sub));
            break;
        }
        default:
            // An unknown type drops the folder and everything below it, and none of its modules
            // are created.
            tvp::LogError(tr("%1 - Тип папки неизвестен (%2)").arg(childPath).arg(type));
            break;
        }
    }
}

void CatalogueFolder::LoadDirectoryInto(ValDir* folder, const QString& path)
{
    for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString childPath = ChildPath(path, child->GetName());
        if (IsModuleEntry(child)) {
            AppendModule(child, childPath);
        } else if (IsFolderEntry(child)) {
            // Any type but hidden, including plain, merge-children and unknown, is merged too:
            // inside a merged folder no subfolder gets a tree node of its own.
            if (TypeOf(child) == FolderType_Hidden)
                LoadPrivateDirectory(child, childPath);
            else
                LoadDirectoryInto(child, childPath);
        }
    }
}

void CatalogueFolder::LoadPrivateDirectory(ValDir* folder, const QString& path)
{
    for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString childPath = ChildPath(path, child->GetName());
        if (IsModuleEntry(child)) {
            // No folder lists it; the registry keeps it.
            CreateModule(child, childPath, m_modulesFolder);
        } else if (IsFolderEntry(child)) {
            const ValDir* dirVal = child->FindDir(QStringLiteral("_dir.val"));
            // A subfolder marked anything but hidden is warned about and still walked as hidden;
            // one without _dir.val is walked silently.
            if (dirVal && dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) != FolderType_Hidden) {
                tvp::LogWarning(QStringLiteral("BaseTreeItem::LoadPrivateDirectory:") + childPath
                    + tr(" обнаружен флаг видимости дочерней папки, отличающийся от -1, папка всё равно будет "
                         "скрыта."));
            }
            LoadPrivateDirectory(child, childPath);
        }
    }
}

void CatalogueFolder::AppendModule(ValDir* entry, const QString& path)
{
    m_modules.append(CreateModule(entry, path, m_modulesFolder));
}
