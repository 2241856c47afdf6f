#pragma once

#include <QDockWidget>

// The catalogue browser dock on the main window's right; empty until the browser is built.
class ExploreBaseWindow : public QDockWidget
{
    Q_OBJECT

public:
    ExploreBaseWindow(const QString& title, QWidget* parent, Qt::WindowFlags flags = {});
};
