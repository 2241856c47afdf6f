#pragma once

#include "catalogue_folder.h"
#include "valdir_based_class.h"

#include <QList>
#include <QString>
#include <QTreeWidgetItem>

#include <memory>

class Module;
class QPixmap;
class QTreeWidget;
class ValDir;

// A folder of the catalogue browser's tree, mirroring one folder of the loaded catalogue tree.
// The root keeps the loaded tree alive; the tree widget owns the items.
class BaseTreeItem : public QTreeWidgetItem, public ValDirBasedClass
{
public:
    // The root over "modules", a top-level item of tree (a parentless item when tree is null):
    // loads the catalogue tree and mirrors it.
    BaseTreeItem(QTreeWidget* tree, ValDir* modules);
    // The root over a loaded catalogue tree.
    BaseTreeItem(QTreeWidget* tree, std::shared_ptr<const CatalogueFolder> root);
    ~BaseTreeItem() override;

    BaseTreeItem(const BaseTreeItem&) = delete;
    BaseTreeItem& operator=(const BaseTreeItem&) = delete;

    // Creates g_folderIcon once.
    static void GetFolderIcon();

    const CatalogueFolder& GetFolder() const { return *m_folder; }
    // The catalogue path; tr("Корневая папка") for the root.
    const QString& GetPath() const { return m_folder->GetPath(); }
    const QList<std::shared_ptr<Module>>& GetModules() const { return m_folder->GetModules(); }
    const std::shared_ptr<QPixmap>& GetThumbnail() const { return m_folder->GetThumbnail(); }
    QString GetCaption() const { return text(0); }

private:
    // The item of one folder, appended as the last child of parent, with its own children.
    BaseTreeItem(BaseTreeItem* parent, const CatalogueFolder* folder);
    void Mirror();

    // Held by the root only.
    std::shared_ptr<const CatalogueFolder> m_tree;
    const CatalogueFolder* m_folder = nullptr;
};

// The folder picture of the embedded icons; kept for the run once made. Stays null without a GUI
// application.
extern std::shared_ptr<QPixmap> g_folderIcon;
