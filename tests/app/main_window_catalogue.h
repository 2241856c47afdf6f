#pragma once

// The catalogue opened into the real main window the way start-up opens it (MainWindow::LoadBase),
// and closed again for the next test. For the tests and tools that link app.

#include "catalogue_state.h"
#include "docks/explore_base_window.h"
#include "geometry_state.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "orders_state.h"
#include "project.h"
#include "reports_state.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "services_state.h"

#include <QFileInfo>
#include <QString>

namespace fixture {

// False with the reason in error. A missing file is refused before the window's box about it.
inline bool OpenCatalogue(MainWindow& window, const QString& path, QString* error)
{
    if (QFileInfo(path).isFile() && window.LoadBase(path))
        return true;
    *error = QStringLiteral("the catalogue %1 cannot be opened").arg(path);
    return false;
}

// Every instance of the window's project, then the browser's folder tree, then the catalogue and
// what it loaded.
inline void CloseCatalogue(MainWindow* window)
{
    if (window && window->GetProject())
        window->GetProject()->Scene().Clear();
    ResetSceneState();
    if (window && fixture::BrowserOf(*window))
        fixture::BrowserOf(*window)->ClearCatalogue();
    ResetCatalogueState();
    ResetGeometryState();
}

// What the libraries above the scene keep for the run, once the main window is gone: the
// highest library first.
inline void ResetWindowLibraries()
{
    ResetOrdersState();
    ResetReportsState();
    ResetServicesState();
}

} // namespace fixture
