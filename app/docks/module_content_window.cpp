#include "module_content_window.h"

ModuleContentWindow::ModuleContentWindow(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
}
