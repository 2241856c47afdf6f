#pragma once

#include <QDockWidget>
#include <QList>

#include <memory>

enum class DragKind : int;

class BaseTreeItem;
class ModuleConfig;
class ModuleConfigItem;
class ModuleItem;
class QAction;
class QKeyEvent;
class QListWidgetItem;
class QTreeWidgetItem;
class ValDir;

namespace Ui {
class ExploreForm;
}

// The catalogue browser dock on the main window's right. The upper area shows the catalogue's
// folder tree or the search panel; the lower area lists a folder, the search results or one
// module's configurations, as a table or as icons. Pressing, clicking or making an item current
// makes what it stands for the 3D view's drag source.
class ExploreBaseWindow : public QDockWidget
{
    Q_OBJECT

public:
    ExploreBaseWindow(const QString& title, QWidget* parent, Qt::WindowFlags flags = {});
    ~ExploreBaseWindow() override;

    // Shows a loaded catalogue: its "modules" folder as the root of the folder tree, made current,
    // which lists it.
    void ShowCatalogue(ValDir* modules, const ValDir* catalogue);
    // Puts the catalogue's root folder at the top of the folder tree (unless it is there already)
    // and makes it current, which lists it. The catalogue's "_rootName", when set, becomes its
    // caption first, so that the tree's header shows it too.
    void SetRootFolder(BaseTreeItem* root, const ValDir* catalogue);
    // The split between the folder tree and the list, as the last run left it; kept in the
    // settings beside the main window's layout.
    void ReadSettings();
    void WriteSettings() const;
    // Fills the code, line and colour lists of the search panel from the loaded catalogue.
    void FillSearchFields();
    // Forgets every entry that points into the catalogue, and the folder tree, before the
    // catalogue goes.
    void ClearCatalogue();
    // The table and the icon list: the widgets whose drags the view takes as ours.
    QList<QWidget*> DragSourceWidgets() const;

signals:
    // What a drag from the browser would drop: a module's configuration, or none.
    void dragSourceChanged(DragKind kind, ModuleConfig* config);

public slots:
    void listWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void listWidget_itemPressed(QListWidgetItem* item);
    void listWidget_itemClicked(QListWidgetItem* item);
    void treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void treeWidget_itemPressed(QTreeWidgetItem* item, int column);
    void treeWidget_itemClicked(QTreeWidgetItem* item, int column);
    void listWidget_itemActivated(QListWidgetItem* item);
    void treeWidget_itemActivated(QTreeWidgetItem* item, int column);
    void baseTreeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void backButtonClicked();
    void showBaseButton_clicked(bool checked);
    void showSearchButton_clicked(bool checked);
    void toggleShowTopStackedWidget(bool visible);
    void viewModeActionTriggered(QAction* action);
    void iconSizeChanged(int value);
    void startSearchButton_clicked();
    void clearSearchButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Both views over the current folder, as the folder tree shows it.
    void ShowFolder(QTreeWidgetItem* folder);
    void ClearViews();
    // Sets the view's drag source from what a browser item stands for: a configuration item its
    // configuration, a module item its basic one, anything else none.
    void SetDragSource(const ModuleConfigItem* configItem, const ModuleItem* moduleItem);
    void SetDragSourceFromListItem(QListWidgetItem* item);
    void SetDragSourceFromTreeItem(QTreeWidgetItem* item);
    void OpenFolder(QTreeWidgetItem* folder, bool always);

    // The dock's own test reads its state.
    friend class TestExploreBaseWindow;
    QAction* m_tableAction = nullptr;
    QAction* m_iconsAction = nullptr;
    bool m_showingConfigs = false;
    bool m_configsFromSearch = false;
    bool m_searching = false;

    std::unique_ptr<Ui::ExploreForm> ui;
};
