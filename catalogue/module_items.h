#pragma once

#include <QListWidgetItem>
#include <QTreeWidgetItem>

class BaseTreeItem;
class Module;
class ModuleConfig;
class QListWidget;
class QPixmap;
class QTreeWidget;
class ValDir;

// The entries of the catalogue browser's icon list and table. Each item is a Qt item of the
// default type plus a plain base that points at the catalogue object it stands for; callers tell
// them apart by dynamic_cast. The view owns the items; the items own nothing they point at.

// Stands for a catalogue module; also keeps the browser's shared pixmaps.
class ModuleItem
{
public:
    explicit ModuleItem(Module* module)
        : m_module(module)
    { }

    // Creates each shared pixmap that is still null, in the order open mark, default module icon,
    // folder icon, spacer. They live for the rest of the run. Needs a GUI application; without
    // one the pixmaps stay null.
    static void InitIcons();
    // Paints the open mark centred onto pixmap. Pass a copy: previews and the shared default
    // icon must stay unmarked.
    static void AddOpenMark(QPixmap& pixmap);

    // The shared pixmaps; null pixmaps before InitIcons or without a GUI application.
    static QPixmap GetOpenMarkPixmap();
    static QPixmap GetDefaultModulePixmap();
    static QPixmap GetFolderPixmap();
    static QPixmap GetSpacerPixmap();

    // Not owned; may be null when the item was made without a module.
    Module* m_module = nullptr;
};

// Stands for one module configuration.
class ModuleConfigItem
{
public:
    explicit ModuleConfigItem(ModuleConfig* moduleConfig)
        : m_moduleConfig(moduleConfig)
    { }

    // Not owned; null for a module without a basic configuration.
    ModuleConfig* m_moduleConfig = nullptr;
};

// Stands for a folder of the catalogue tree.
class ModulesDirItem
{
public:
    explicit ModulesDirItem(BaseTreeItem* folder)
        : m_folder(folder)
    { }

    // Not owned: the catalogue tree widget owns its folder items.
    BaseTreeItem* m_folder = nullptr;
};

// A module that opens into its configurations, in the icon list: its preview with the open mark,
// its file name, its name as tool tip.
class ModuleListItem : public QListWidgetItem, public ModuleItem
{
public:
    ModuleListItem(QListWidget* view, Module* module);
    ~ModuleListItem() override;
};

// The same module as a table row: picture, code, name, width, height, depth.
class ModuleTreeItem : public QTreeWidgetItem, public ModuleItem
{
public:
    ModuleTreeItem(QTreeWidget* view, Module* module);
    ~ModuleTreeItem() override;
};

// One configuration in the icon list (or a list of the module content dock).
class ModuleConfigListItem : public QListWidgetItem, public ModuleConfigItem
{
public:
    ModuleConfigListItem(QListWidget* view, ModuleConfig* moduleConfig);
    ~ModuleConfigListItem() override;
};

// One configuration as a table row.
class ModuleConfigTreeItem : public QTreeWidgetItem, public ModuleConfigItem
{
public:
    ModuleConfigTreeItem(QTreeWidget* view, ModuleConfig* moduleConfig);
    ~ModuleConfigTreeItem() override;
};

// A catalogue folder in the icon list.
class ModulesDirListItem : public QListWidgetItem, public ModulesDirItem
{
public:
    ModulesDirListItem(QListWidget* view, BaseTreeItem* folder);
    ~ModulesDirListItem() override;
};

// A catalogue folder as a table row.
class ModulesDirTreeItem : public QTreeWidgetItem, public ModulesDirItem
{
public:
    ModulesDirTreeItem(QTreeWidget* view, BaseTreeItem* folder);
    ~ModulesDirTreeItem() override;
};

// The entry of the content dock's colour list that brings back the colours an instance had when
// it was selected.
class CustomMaterialItem : public QListWidgetItem
{
public:
    CustomMaterialItem(QListWidget* view, ValDir* config);
    ~CustomMaterialItem() override;

    // The instance's configuration tree as it was at selection; not owned.
    ValDir* m_config = nullptr;
};

// Adds the entries of a folder of the catalogue tree to the browser's table and icon list: a
// folder item per child folder, then per module either the items of its basic configuration
// (fewer than two configurations, or a colour-configured module) or a module item. Loads every
// module of the folder. Neither clears nor sorts the widgets. Either widget may be null.
void FillExploreItems(BaseTreeItem* folder, QTreeWidget* table, QListWidget* list);
// Adds a configuration item per configuration of the module, in catalogue order, to each widget
// that is given. Loads nothing: a module never loaded lists nothing; one unloaded again still
// lists the configurations it kept.
void FillConfigItems(Module* module, QTreeWidget* tree, QListWidget* list);
