#pragma once

#include "valdir_based_class.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QTreeWidgetItem>

#include <memory>

class Module;
class QPixmap;
class QTreeWidget;
class ValDir;

// The "type" of a catalogue folder's "_dir.val".
enum FolderType {
    FolderType_Hidden = -1,
    FolderType_Plain = 0,
    FolderType_Merged = 1,
    FolderType_MergeChildren = 2,
};

// A folder of the catalogue browser's tree, over a folder of the catalogue's "modules" (which it
// does not own). Building the root builds the whole tree and creates and registers every module
// met on the way, also those of hidden folders. The tree widget owns the items.
class BaseTreeItem : public QTreeWidgetItem, public ValDirBasedClass
{
    Q_DECLARE_TR_FUNCTIONS(BaseTreeItem)

public:
    // The root over "modules", a top-level item of tree (a parentless item when tree is null).
    BaseTreeItem(QTreeWidget* tree, ValDir* modules);
    // The item of one folder, appended as the last child of parent; path is its catalogue path.
    BaseTreeItem(BaseTreeItem* parent, ValDir* folder, const QString& path);
    ~BaseTreeItem() override;

    BaseTreeItem(const BaseTreeItem&) = delete;
    BaseTreeItem& operator=(const BaseTreeItem&) = delete;

    // Adds the modules of a merged folder, and of its subfolders that are not hidden, to this item.
    void LoadDirectoryInto(ValDir* folder, const QString& path);
    // Creates and registers the modules of a hidden folder and all its subfolders.
    static void LoadPrivateDirectory(ValDir* folder, const QString& path);
    // Creates g_folderIcon once.
    static void GetFolderIcon();

    // The catalogue path; tr("Корневая папка") for the root.
    const QString& GetPath() const { return m_path; }
    // The modules this folder lists, in the order they were met. Shared: two entries of one path
    // leave the registry with the second, and the first must stay valid for the browser.
    const QList<std::shared_ptr<Module>>& GetModules() const { return m_modules; }
    // The folder's "thumbnail.png"; null when it has none (a null pixmap when it is not a PNG).
    const std::shared_ptr<QPixmap>& GetThumbnail() const { return m_thumbnail; }
    QString GetCaption() const { return text(0); }

private:
    // Children of a folder shown by this item; the root and the deeper folders alike.
    void LoadFolderEntries(ValDir* folder, const QString& path);
    void AppendModule(ValDir* entry, const QString& path);

    QString m_path;
    QList<std::shared_ptr<Module>> m_modules;
    std::shared_ptr<QPixmap> m_thumbnail;
};

// The folder picture of the embedded icons; kept for the run once made. Stays null without a GUI
// application.
extern std::shared_ptr<QPixmap> g_folderIcon;
