#include "explore_base_window.h"

ExploreBaseWindow::ExploreBaseWindow(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
}
