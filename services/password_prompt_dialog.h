#pragma once

#include <QString>

class QWidget;

namespace tvp {

// Asks for the password of an account (its name as the user knows it) in a masked field: when no
// password store could give it, when the server refused the last one (rejection says why), or when
// none is set; the store keeps the new one when it works (storeAvailable). storeLocked: the store
// is there but was left locked; storeSilent: it did not answer. False when the user cancels or gives
// none.
bool AskPassword(QWidget* parent, const QString& account, QString* password, const QString& rejection = QString(),
                 bool storeAvailable = false, bool storeLocked = false, bool storeSilent = false);

// Asks when needed for the password of key, before a connection: the store could not give one
// (passwordUnavailable), the server refused the last one, or *password is empty (none is ever sent).
// The given password is used for the session and put in *password; it goes into the store once a
// server took it. False when the user cancels or gives none.
bool AskPasswordIfNeeded(QWidget* parent, const QString& account, const char* key, bool passwordUnavailable,
                         QString* password);

} // namespace tvp
