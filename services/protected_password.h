#pragma once

#include <QString>

// The server passwords live in the session's credential store (Secret Service), under the
// settings key that names them, never in the settings file, a URL or the log.
namespace tvp {

// The stored password; when the store has none, the one the installation's settings file
// supplies; else empty. A store that cannot be reached counts as having none: the password
// is never kept anywhere else instead. unavailable, when given, tells whether the store could not
// be asked or could not give the entry back (a missing entry is not that).
QString ReadPassword(const char* key, bool* unavailable = nullptr);
// Stores the password in the credential store; false, with the store's message, when it could
// not (nothing is written elsewhere then).
bool WritePassword(const char* key, const QString& password, QString* error = nullptr);

} // namespace tvp
