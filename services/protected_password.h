#pragma once

#include <QString>

// The server passwords live in the session's credential store (Secret Service), under the
// settings key that names them, never in the settings file, a URL or the log.
namespace tvp {

// The password given for this session when there is one; else the stored password; when the
// store has none, the one the installation's settings file supplies; else empty. unavailable, when given, tells that the store could not be reached and
// neither gave one: the caller asks the user then (a missing entry is not that).
QString ReadPassword(const char* key, bool* unavailable = nullptr);
// A password for this run of the program only, for when the store cannot keep it: held in memory,
// never written anywhere.
void SetSessionPassword(const char* key, const QString& password);
void ClearSessionPasswords();
// A password was given for this session (the store could not keep it).
bool HasSessionPassword(const char* key);
// The server refused the password: it is asked for again, with this reason, before the next
// attempt. A password given or stored afterwards clears it.
void SetPasswordRejected(const char* key, const QString& reason);
// Why the password must be asked for again; empty when it need not be.
QString PasswordRejection(const char* key);
// Stores the password in the credential store; false, with the store's message, when it could
// not (nothing is written elsewhere then).
bool WritePassword(const char* key, const QString& password, QString* error = nullptr);

} // namespace tvp
