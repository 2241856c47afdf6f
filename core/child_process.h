#pragma once

#include <QString>
#include <QStringList>

// The one way the program starts another process (the crash notice, an update's installer, the web
// browser). The program holds its end signals from its first instruction and ignores the signals
// of failed writes; a started process inherits both across exec, and would then ignore a logout's
// SIGTERM. Each is given what a process started afresh has: no signal held, those two at their
// default. The check over the sources (tests/layering/check_process_starts.py) finds any start that
// does not come here.
namespace tvp {

// The program ignores them for itself: a failed write is told by the write.
void IgnoreWriteFailureSignals();

// In the child between fork and exec: every signal let go, those the program ignores for itself
// back at their default. Only calls that are safe there (and in a signal handler).
void ResetSignalsInChild();

// Starts program (a path, or a name looked up in PATH) with arguments in a session of its own,
// not waited for: it outlives the program. False, with the system's reason in *error, when it could
// not be started; *pid is the started process's.
bool StartDetached(const QString& program, const QStringList& arguments, qint64* pid = nullptr,
                   QString* error = nullptr);

// The same from a signal handler, all prepared beforehand: path, and argv ending in null. Nothing
// is told of the start.
void StartDetachedFromHandler(char* path, char* const argv[]);

// Opens a web page (http or https) in the user's browser; false when there is none to open it.
bool OpenInBrowser(const QString& url);

} // namespace tvp
