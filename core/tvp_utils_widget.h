#pragma once

#include <QString>

class QWidget;

namespace tvp {

// A dialog's position, size and maximized state in the settings, under its own name.
void LoadWidgetGeometry(const QString& widgetName, QWidget* widget);
void SaveWidgetGeometry(const QString& widgetName, QWidget* widget);

} // namespace tvp
