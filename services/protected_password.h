#pragma once

#include <QString>

#include <functional>

class QObject;

// The server passwords live in the session's credential store (Secret Service), under the
// settings key that names them, never in the settings file, a URL or the log.
//
// A password the server refused is never sent again unasked: it leaves the store, and a mark in
// the settings file (the reason, no secret) makes the next attempt ask, in this run and the next
// ones, until a server takes a password again or the user gives a new one in the options. A
// password typed into the prompt is used at once but stored only once a server took it.
namespace tvp {

// ReadPassword, ReadPasswordWithoutQuestion and WritePassword wait on the store (a silent one holds
// them for its time, a question for as long as the user takes): they are for what has no window.
// A window asks the store only by the functions "WithoutWaiting", whose answers come from the event
// loop.

// The password given for this session when there is one; else the stored password; when the
// store has none, the one the installation's settings file supplies; else empty. unavailable, when given, tells that the store could not be reached and
// neither gave one: the caller asks the user then (a missing entry is not that).
QString ReadPassword(const char* key, bool* unavailable = nullptr);
// The same without a question of any kind: what runs in the background never makes the store ask
// to be unlocked. A locked store gives nothing now (unavailable, and StoreLockedAtLastRead); a
// store the session lacks counts as unavailable, as with ReadPassword. The installation's file
// stands in only for an entry the store lacks: a locked store may hold a newer password.
QString ReadPasswordWithoutQuestion(const char* key, bool* unavailable = nullptr);
// ReadPasswordWithoutQuestion for the start: the window's thread never waits on the store. done
// gets the password and unavailable from the event loop, once the store answered or stayed silent
// for its time (counted as not available now, as a locked store is); never once context is gone.
void ReadPasswordWithoutWaiting(const char* key, QObject* context,
                                const std::function<void(const QString& password, bool unavailable)>& done);
// ReadPassword beside the window: done gets the password and unavailable from the event loop, never
// once context is gone. A store that stays silent for its time (5 s) gives nothing (unavailable,
// and StoreSilentAtLastRead); one that answered may ask the user to unlock it, for as long as the
// user takes.
void ReadPasswordAskingWithoutWaiting(const char* key, QObject* context,
                                      const std::function<void(const QString& password, bool unavailable)>& done);
// A read or write beside the window has not ended yet (a program about to end may wait for it).
bool PasswordStoreAtWork();
// The last read of key found the store locked (for ReadPassword: left locked after its prompt).
bool StoreLockedAtLastRead(const char* key);
// The last ReadPasswordWithoutQuestion of key found no store, and the installation's file named
// no password either.
bool StoreUnavailableAtLastRead(const char* key);
// The last read without waiting of key got no answer from the store in its time.
bool StoreSilentAtLastRead(const char* key);
// A password for this run of the program only, for when the store cannot keep it: held in memory,
// never written anywhere.
void SetSessionPassword(const char* key, const QString& password);
// A password typed into the prompt: used for this run, and stored (when storable) once a server
// took it.
void SetTypedPassword(const char* key, const QString& password, bool storable);
void ClearSessionPasswords();
// A password was given for this session (the store could not keep it, or no server took it yet).
bool HasSessionPassword(const char* key);
// The server refused the password of key: a typed one is dropped, a stored one taken out of the
// store (beside the window), and the refusal marked at once with its reason until a password is
// given anew.
void SetPasswordRejected(const char* key, const QString& reason);
// The server took password: a typed one waiting for that is stored now (beside the window; it is
// used until the store has it), and the mark of an earlier refusal goes.
void SetPasswordAccepted(const char* key, const QString& password);
// Why the password must be asked for before the next attempt; empty when it need not be (none
// was refused, or one was given since: in this run, or by an installation's file that changed after
// the refusal and names a password).
QString PasswordRejection(const char* key);
// Stores the password the user set in the store and lifts the mark of a refusal; an empty password
// removes the stored one instead of storing an empty entry. False, with the cause in the program's
// language, when the store could not do it (nothing is written elsewhere then; the store's own
// words go to the log).
bool WritePassword(const char* key, const QString& password, QString* error = nullptr);
// WritePassword beside the window: done gets its end from the event loop, never once context is
// gone; a store silent for its time (5 s) is told as «хранилище паролей не ответило».
void WritePasswordWithoutWaiting(const char* key, const QString& password, QObject* context,
                                 const std::function<void(bool written, const QString& error)>& done);

} // namespace tvp
