#pragma once

// The parts of the real main window that its tests press or read, found as the user finds them:
// by the names the window gives its actions, and through the window's own children.

#include "central_widget.h"
#include "docks/explore_base_window.h"
#include "docks/module_content_window.h"
#include "program_globals.h"

#include <QAction>
#include <QActionGroup>
#include <QLatin1String>
#include <QListWidget>

#include <QSlider>
#include <QTreeWidget>

namespace fixture {

// An action of the window by its name ("saveAction"); null when it has none.
inline QAction* ActionOf(const QWidget& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// The exclusive group of the view's left-button modes.
inline QActionGroup* ModeGroupOf(const QWidget& window)
{
    return window.findChild<QActionGroup*>(QStringLiteral("leftButtonModeGroup"), Qt::FindDirectChildrenOnly);
}

inline CentralWidget* CentralOf(const QWidget& window)
{
    return window.findChild<CentralWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

inline ExploreBaseWindow* BrowserOf(const QWidget& window)
{
    return window.findChild<ExploreBaseWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

inline ModuleContentWindow* ContentDockOf(const QWidget& window)
{
    return window.findChild<ModuleContentWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// The catalogue browser's folder tree, its list and its icon size slider.
inline QTreeWidget* FolderTreeOf(const ExploreBaseWindow* browser)
{
    return browser->findChild<QTreeWidget*>(QStringLiteral("baseTreeWidget"));
}

inline QListWidget* ItemListOf(const ExploreBaseWindow* browser)
{
    return browser->findChild<QListWidget*>(QStringLiteral("listWidget"));
}

inline QSlider* IconSizeSliderOf(const ExploreBaseWindow* browser)
{
    return browser->findChild<QSlider*>(QStringLiteral("iconSizeSlider"));
}

} // namespace fixture
