#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tvp {

// Asks for the file to save into, starting at proposal (DocumentNames::Proposal: the project's
// name in the user's folder); nothing happens when the user cancels. A name without a suffix
// gets the filter's first one. Then saves and tells, in a box titled like the dialog, the file
// written or why it was not.
void AskAndSave(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
    const std::function<bool(const QString& chosen, QString* error)>& save);
// The box that tells where a save or an export wrote: "Сохранено в файл ...".
void TellSaved(QWidget* parent, const QString& title, const QString& path);

} // namespace tvp
