#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <memory>

class Base;
class BaseTreeItem;
class ExploreBaseWindow;
class MainWindow;

// Opens a catalogue and a project into the main window and its view, in the program's order:
// the catalogue file, its textures, materials, module tree and colour configurations; then the
// project's instances, room and camera. It serves main and the window tests until the start-up
// and project commands take this over; it owns the catalogue while it lives.
class StartupContent
{
    Q_DECLARE_TR_FUNCTIONS(StartupContent)

public:
    StartupContent();
    ~StartupContent();

    bool OpenCatalogue(MainWindow* window, const QString& path, QString* error);
    bool OpenProject(MainWindow* window, const QString& path, QString* error);
    // Every instance, then the catalogue and what it loaded.
    void Close();

private:
    std::shared_ptr<Base> m_base;
    std::unique_ptr<BaseTreeItem> m_tree;
    // The browser that shows m_tree; when it is gone, its folder tree has deleted m_tree.
    QPointer<ExploreBaseWindow> m_browser;
    bool m_treeShown = false;
};
