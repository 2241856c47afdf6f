#pragma once

#include <QString>

class QWidget;

namespace tvp {

// Asks for the password of an account (its name as the user knows it) in a masked field, when no
// password store could give it. False when the user cancels. The caller keeps it for the session
// only (SetSessionPassword).
bool AskPassword(QWidget* parent, const QString& account, QString* password);

} // namespace tvp
