#include "module_items.h"

#include "base_tree_item.h"
#include "module.h"
#include "module_config.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

namespace {

constexpr int ColumnCount = 6;
constexpr int IconSize = 150;
constexpr int SpacerWidth = 10;

// Made once and never freed: a pixmap must not outlive the GUI application, and the items that
// show copies of these may live until the very end of the run.
QPixmap* s_openMark = nullptr;
QPixmap* s_defaultModuleIcon = nullptr;
QPixmap* s_browserFolderIcon = nullptr;
QPixmap* s_spacer = nullptr;

using tvp::CanMakePixmaps;

QPixmap Copy(const QPixmap* pixmap)
{
    return pixmap ? *pixmap : QPixmap();
}

// A module's file name is an entry name, already Unicode text: translated, not decoded.
QString NameText(const QString& name)
{
    if (name.isEmpty())
        return name;
    return QCoreApplication::translate("Catalogue", name.toUtf8().constData());
}

QString Dimension(float value)
{
    return QString::number(double(value));
}

// The module a configuration belongs to; null for a partial configuration made without one.
Module* OwnerOf(const ModuleConfig* config)
{
    return config ? config->GetModule().get() : nullptr;
}

// The configuration's preview when it has one, else the default module icon.
QPixmap ConfigIcon(const ModuleConfig* config)
{
    if (config && config->HasPhoto()) {
        if (const std::shared_ptr<QPixmap> photo = config->GetPhoto())
            return *photo;
    }
    return ModuleItem::GetDefaultModulePixmap();
}

// The basic configuration's preview, or the default icon, with the open mark on a copy.
QPixmap ModuleIcon(Module* module)
{
    QPixmap icon = ConfigIcon(module ? module->GetBasicConfig() : nullptr);
    if (!icon.isNull())
        ModuleItem::AddOpenMark(icon);
    return icon;
}

// A colour-configured module lists every configuration under its code, so that the entries of a
// basic item read alike; any other module shows the name its users know the configuration by
// ("userName", as colour configurations have), else the configuration's folder name as stored.
QString ConfigText(ModuleConfig* config)
{
    if (!config)
        return QString();
    Module* module = OwnerOf(config);
    if (module && module->GetConfigKind() == Module::ConfigKind_Materials)
        return tvp::CatalogueText(module->GetCode());
    const ValDir* folder = config->GetValDir();
    if (!folder)
        return QString();
    const QString userName = tvp::CatalogueText(folder->GetString(QStringLiteral("userName"), QString()));
    return userName.isEmpty() ? folder->GetName() : userName;
}

QString ModuleTip(Module* module)
{
    return module ? tvp::CatalogueText(module->GetName()) : QString();
}

// The folder's thumbnail, or the tree's folder picture when it has none; the browser's own folder
// icon when that is a null pixmap.
QPixmap FolderIcon(const BaseTreeItem* folder)
{
    QPixmap icon;
    if (folder) {
        const std::shared_ptr<QPixmap>& thumbnail = folder->GetThumbnail();
        if (thumbnail)
            icon = *thumbnail;
        else if (g_folderIcon)
            icon = *g_folderIcon;
    }
    if (icon.isNull())
        icon = ModuleItem::GetFolderPixmap();
    return icon;
}

QString FolderCaption(const BaseTreeItem* folder)
{
    return folder ? folder->GetCaption() : QString();
}

// As an icon, not a pixmap: the views paint a pixmap at its own 150 pixels whatever their icon
// size, and the icon list then clips it to a strip and loses the caption.
void SetIcon(QListWidgetItem* item, const QPixmap& icon)
{
    if (!icon.isNull())
        item->setIcon(QIcon(icon));
}

void SetIcon(QTreeWidgetItem* item, int column, const QPixmap& icon)
{
    if (!icon.isNull())
        item->setIcon(column, QIcon(icon));
}

// The spacer in columns 1 to 5 keeps every row as high as its picture.
void SetSpacers(QTreeWidgetItem* item)
{
    const QPixmap spacer = ModuleItem::GetSpacerPixmap();
    for (int column = 1; column < ColumnCount; ++column)
        SetIcon(item, column, spacer);
}

void SetToolTips(QTreeWidgetItem* item, const QString& tip)
{
    for (int column = 0; column < ColumnCount; ++column)
        item->setToolTip(column, tip);
}

void SetDimensions(QTreeWidgetItem* item, Module* module)
{
    if (!module)
        return;
    item->setText(3, Dimension(module->GetWidth()));
    item->setText(4, Dimension(module->GetHeight()));
    item->setText(5, Dimension(module->GetDepth()));
}

} // namespace

void ModuleItem::InitIcons()
{
    if (!CanMakePixmaps())
        return;
    if (!s_openMark)
        s_openMark = new QPixmap(QStringLiteral(":/icons/images/fileopen.png"));
    if (!s_defaultModuleIcon)
        s_defaultModuleIcon = new QPixmap(QStringLiteral(":/icons/images/def_module_icon.png"));
    if (!s_browserFolderIcon)
        s_browserFolderIcon = new QPixmap(QStringLiteral(":/icons/images/folder.png"));
    if (!s_spacer) {
        s_spacer = new QPixmap(SpacerWidth, IconSize);
        s_spacer->fill(Qt::white);
    }
}

void ModuleItem::AddOpenMark(QPixmap& pixmap)
{
    InitIcons();
    if (!s_openMark || s_openMark->isNull() || pixmap.isNull())
        return;
    QPainter painter(&pixmap);
    // Halved by a shift, so an odd negative difference rounds down.
    const int x = (pixmap.width() - s_openMark->width()) >> 1;
    const int y = (pixmap.height() - s_openMark->height()) >> 1;
    painter.drawPixmap(QPointF(x, y), *s_openMark);
    painter.end();
}

QPixmap ModuleItem::GetOpenMarkPixmap()
{
    return Copy(s_openMark);
}

QPixmap ModuleItem::GetDefaultModulePixmap()
{
    return Copy(s_defaultModuleIcon);
}

QPixmap ModuleItem::GetFolderPixmap()
{
    return Copy(s_browserFolderIcon);
}

QPixmap ModuleItem::GetSpacerPixmap()
{
    return Copy(s_spacer);
}

ModuleListItem::ModuleListItem(QListWidget* view, Module* module)
    : QListWidgetItem(view)
    , ModuleItem(module)
{
    InitIcons();
    TVP_CHECK(module);
    SetIcon(this, ModuleIcon(module));
    if (!module)
        return;
    // The name the user knows the module by; the file name only when it has none.
    const QString name = tvp::CatalogueText(module->GetName());
    setText(name.isEmpty() ? NameText(module->GetFileName()) : name);
    setToolTip(ModuleTip(module));
}

ModuleListItem::~ModuleListItem() = default;

ModuleTreeItem::ModuleTreeItem(QTreeWidget* view, Module* module)
    : QTreeWidgetItem(view)
    , ModuleItem(module)
{
    InitIcons();
    TVP_CHECK(module);
    SetIcon(this, 0, ModuleIcon(module));
    SetSpacers(this);
    if (!module)
        return;
    setText(1, tvp::CatalogueText(module->GetCode()));
    QString name = tvp::CatalogueText(module->GetName());
    if (name.isEmpty())
        name = module->GetFileName();
    setText(2, name);
    SetDimensions(this, module);
    SetToolTips(this, tvp::CatalogueText(module->GetDescr()));
}

ModuleTreeItem::~ModuleTreeItem() = default;

ModuleConfigListItem::ModuleConfigListItem(QListWidget* view, ModuleConfig* moduleConfig)
    : QListWidgetItem(view)
    , ModuleConfigItem(moduleConfig)
{
    ModuleItem::InitIcons();
    TVP_CHECK(moduleConfig);
    SetIcon(this, ConfigIcon(moduleConfig));
    if (!moduleConfig)
        return;
    setText(ConfigText(moduleConfig));
    setToolTip(ModuleTip(OwnerOf(moduleConfig)));
}

ModuleConfigListItem::~ModuleConfigListItem() = default;

ModuleConfigTreeItem::ModuleConfigTreeItem(QTreeWidget* view, ModuleConfig* moduleConfig)
    : QTreeWidgetItem(view)
    , ModuleConfigItem(moduleConfig)
{
    ModuleItem::InitIcons();
    TVP_CHECK(moduleConfig);
    SetIcon(this, 0, ConfigIcon(moduleConfig));
    SetSpacers(this);
    if (!moduleConfig)
        return;
    setText(1, ConfigText(moduleConfig));
    Module* module = OwnerOf(moduleConfig);
    if (!module)
        return;
    setText(2, tvp::CatalogueText(module->GetName()));
    SetDimensions(this, module);
    SetToolTips(this, tvp::CatalogueText(module->GetDescr()));
}

ModuleConfigTreeItem::~ModuleConfigTreeItem() = default;

ModulesDirListItem::ModulesDirListItem(QListWidget* view, BaseTreeItem* folder)
    : QListWidgetItem(view)
    , ModulesDirItem(folder)
{
    ModuleItem::InitIcons();
    TVP_CHECK(folder);
    SetIcon(this, FolderIcon(folder));
    const QString caption = FolderCaption(folder);
    setText(caption);
    setToolTip(caption);
}

ModulesDirListItem::~ModulesDirListItem() = default;

ModulesDirTreeItem::ModulesDirTreeItem(QTreeWidget* view, BaseTreeItem* folder)
    : QTreeWidgetItem(view)
    , ModulesDirItem(folder)
{
    ModuleItem::InitIcons();
    TVP_CHECK(folder);
    SetIcon(this, 0, FolderIcon(folder));
    SetSpacers(this);
    const QString caption = FolderCaption(folder);
    setText(1, caption);
    SetToolTips(this, caption);
}

ModulesDirTreeItem::~ModulesDirTreeItem() = default;

CustomMaterialItem::CustomMaterialItem(QListWidget* view, ValDir* config)
    : QListWidgetItem(view)
    , m_config(config)
{
    ModuleItem::InitIcons();
    setText(QCoreApplication::translate("CustomMaterialItem", "Текущий"));
    SetIcon(this, ModuleItem::GetDefaultModulePixmap());
}

CustomMaterialItem::~CustomMaterialItem() = default;

void FillExploreItems(BaseTreeItem* folder, QTreeWidget* table, QListWidget* list)
{
    TVP_CHECK(folder);
    if (!folder)
        return;
    for (int i = 0; i < folder->childCount(); ++i) {
        auto* child = dynamic_cast<BaseTreeItem*>(folder->child(i));
        TVP_CHECK(child);
        if (!child)
            continue;
        if (table)
            new ModulesDirTreeItem(table, child);
        if (list)
            new ModulesDirListItem(list, child);
    }
    for (const std::shared_ptr<Module>& module : folder->GetModules()) {
        module->EnsureLoaded();
        ModuleConfig* basic = module->GetBasicConfig();
        if (module->GetConfigs().size() < 2 || module->GetConfigKind() == Module::ConfigKind_Materials) {
            if (table)
                new ModuleConfigTreeItem(table, basic);
            if (list)
                new ModuleConfigListItem(list, basic);
        } else {
            if (table)
                new ModuleTreeItem(table, module.get());
            if (list)
                new ModuleListItem(list, module.get());
        }
    }
}

void FillConfigItems(Module* module, QTreeWidget* tree, QListWidget* list)
{
    TVP_CHECK(module);
    if (!module)
        return;
    // Without loading: a module never loaded lists nothing, one unloaded again keeps its
    // configurations and lists them.
    for (const std::shared_ptr<ModuleConfig>& config : module->PeekConfigs()) {
        if (tree)
            new ModuleConfigTreeItem(tree, config.get());
        if (list)
            new ModuleConfigListItem(list, config.get());
    }
}
