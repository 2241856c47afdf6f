#pragma once

#include <QDockWidget>

// The module content dock below the 3D view; empty until the dock is built.
class ModuleContentWindow : public QDockWidget
{
    Q_OBJECT

public:
    ModuleContentWindow(const QString& title, QWidget* parent, Qt::WindowFlags flags = {});
};
