#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tvp {

// Asks for the file to save into (nothing happens when the user cancels), then saves and shows
// why in a box titled like the dialog when that fails.
void AskAndSave(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
    const std::function<bool(const QString& chosen, QString* error)>& save);

} // namespace tvp
