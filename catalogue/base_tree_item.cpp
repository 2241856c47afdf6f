/*
 * Builds the browser's tree items from a loaded catalogue tree. The root takes or loads the tree
 * and keeps it alive. Mirror gives each item its icon and caption, then creates one child item per
 * child folder, and each child mirrors itself in turn, so the whole tree is built depth first
 * inside the root's constructor.
 */
#include "base_tree_item.h"

#include "tvp_utils.h"

#include <QIcon>
#include <QPixmap>

std::shared_ptr<QPixmap> g_folderIcon;

BaseTreeItem::BaseTreeItem(QTreeWidget* tree, ValDir* modules)
    : BaseTreeItem(tree, CatalogueFolder::Load(modules))
{ }

BaseTreeItem::BaseTreeItem(QTreeWidget* tree, std::shared_ptr<const CatalogueFolder> root)
    : QTreeWidgetItem(tree)
    , ValDirBasedClass(root->GetValDir(), false)
    , m_tree(std::move(root))
    , m_folder(m_tree.get())
{
    Mirror();
}

BaseTreeItem::BaseTreeItem(BaseTreeItem* parent, const CatalogueFolder* folder)
    : QTreeWidgetItem(parent)
    , ValDirBasedClass(folder->GetValDir(), false)
    , m_folder(folder)
{
    Mirror();
}

BaseTreeItem::~BaseTreeItem() = default;

void BaseTreeItem::Mirror()
{
    GetFolderIcon();
    // An icon, so that the tree draws it at its own icon size rather than at 150 pixels.
    if (g_folderIcon)
        setIcon(0, QIcon(*g_folderIcon));
    setText(0, m_folder->GetCaption());
    for (const std::unique_ptr<CatalogueFolder>& child : m_folder->GetChildren())
        new BaseTreeItem(this, child.get());
}

void BaseTreeItem::GetFolderIcon()
{
    if (!g_folderIcon && tvp::CanMakePixmaps())
        g_folderIcon = std::make_shared<QPixmap>(QStringLiteral(":/icons/images/folder.png"));
}
