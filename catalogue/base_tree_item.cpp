#include "base_tree_item.h"

#include "base.h"
#include "log.h"
#include "module.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

std::shared_ptr<QPixmap> g_folderIcon;

namespace {

using tvp::CanMakePixmaps;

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
    return dot >= 0 && QStringView(name).mid(dot + 1) == QLatin1String("module");
}

QString ChildPath(const QString& path, const QString& name)
{
    return path.isEmpty() ? name : path + QLatin1Char('/') + name;
}

int TypeOf(const ValDir* folderEntry)
{
    const ValDir* dirVal = folderEntry->FindDir(QStringLiteral("_dir.val"));
    return dirVal ? dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) : FolderType_Plain;
}

std::shared_ptr<Module> CreateModule(ValDir* entry, const QString& path)
{
    g_currentModulePath = path;
    auto module = std::make_shared<Module>(entry, path);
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
        if (dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) != FolderType_Hidden)
            dirVal->SetInt(QStringLiteral("type"), FolderType_Merged);
    }
}

std::shared_ptr<QPixmap> LoadThumbnail(const QByteArray& bytes, const QString& path)
{
    if (bytes.isEmpty() || !CanMakePixmaps())
        return nullptr;
    auto thumbnail = std::make_shared<QPixmap>();
    if (!thumbnail->loadFromData(bytes, "PNG"))
        tvp::LogWarning(path + BaseTreeItem::tr(" - Картинка папки не является изображением PNG"));
    return thumbnail;
}

} // namespace

BaseTreeItem::BaseTreeItem(QTreeWidget* tree, ValDir* modules)
    : QTreeWidgetItem(tree)
    , ValDirBasedClass(modules, false)
    , m_path(tr("Корневая папка"))
{
    GetFolderIcon();
    // An icon, so that the tree draws it at its own icon size rather than at 150 pixels.
    if (g_folderIcon)
        setIcon(0, QIcon(*g_folderIcon));
    // Slots resolve their groups here, so it is set before the first module is created.
    g_modulesFolder = modules;
    if (!modules)
        return;
    setText(0, modules->GetName());
    // First-level folders and modules are handled like deeper ones: a merge-children folder, a
    // folder of unknown type or a module placed directly in "modules" is not dropped unseen.
    LoadFolderEntries(modules, QString());
}

BaseTreeItem::BaseTreeItem(BaseTreeItem* parent, ValDir* folder, const QString& path)
    : QTreeWidgetItem(parent)
    , ValDirBasedClass(folder, false)
    , m_path(path)
{
    GetFolderIcon();
    if (g_folderIcon)
        setIcon(0, QIcon(*g_folderIcon));
    if (!folder)
        return;
    setText(0, folder->GetName());
    LoadFolderEntries(folder, m_path);
}

BaseTreeItem::~BaseTreeItem() = default;

void BaseTreeItem::LoadFolderEntries(ValDir* folder, const QString& path)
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
            [[fallthrough]];
        case FolderType_Plain: {
            auto* item = new BaseTreeItem(this, child, childPath);
            if (!dirVal)
                break;
            const QString dirName = dirVal->GetString(QStringLiteral("dirName"), QString());
            if (!dirName.isEmpty())
                item->setText(0, tvp::CatalogueText(dirName));
            item->m_thumbnail = LoadThumbnail(dirVal->GetBinary(QStringLiteral("thumbnail.png")), childPath);
            break;
        }
        default:
            tvp::LogError(tr("%1 - Тип папки неизвестен (%2)").arg(childPath).arg(type));
            break;
        }
    }
}

void BaseTreeItem::LoadDirectoryInto(ValDir* folder, const QString& path)
{
    for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString childPath = ChildPath(path, child->GetName());
        if (IsModuleEntry(child)) {
            AppendModule(child, childPath);
        } else if (IsFolderEntry(child)) {
            if (TypeOf(child) == FolderType_Hidden)
                LoadPrivateDirectory(child, childPath);
            else
                LoadDirectoryInto(child, childPath);
        }
    }
}

void BaseTreeItem::LoadPrivateDirectory(ValDir* folder, const QString& path)
{
    for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString childPath = ChildPath(path, child->GetName());
        if (IsModuleEntry(child)) {
            // No folder lists it; the registry keeps it.
            CreateModule(child, childPath);
        } else if (IsFolderEntry(child)) {
            const ValDir* dirVal = child->FindDir(QStringLiteral("_dir.val"));
            if (dirVal && dirVal->GetInt(QStringLiteral("type"), FolderType_Plain) != FolderType_Hidden) {
                tvp::LogWarning(QStringLiteral("BaseTreeItem::LoadPrivateDirectory:") + childPath
                    + tr(" обнаружен флаг видимости дочерней папки, отличающийся от -1, папка всё равно будет "
                         "скрыта."));
            }
            LoadPrivateDirectory(child, childPath);
        }
    }
}

void BaseTreeItem::AppendModule(ValDir* entry, const QString& path)
{
    m_modules.append(CreateModule(entry, path));
}

void BaseTreeItem::GetFolderIcon()
{
    if (!g_folderIcon && CanMakePixmaps())
        g_folderIcon = std::make_shared<QPixmap>(QStringLiteral(":/icons/images/folder.png"));
}
