#pragma once

#include <QString>

// The crash handler. On a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) it writes the
// final error line, naming the signal, and the call stack into the run's log file (and to
// stderr), tells the user where to look through a fresh process of the program started with
// "--crash-notice" that it does not wait for, hands the signal on to the handler that was there
// before, and lets the process end by its signal. Inside the handler only
// async-signal-safe calls are made; everything else is prepared when it is installed.
void InstallExceptionHandler();
void RestoreExceptionHandler();

namespace tvp {
// Off for tests: no notice process. The environment variable TVP_CRASH_NOTICE=0 does the same.
void SetCrashNoticeEnabled(bool enabled);
// The log file the handler appends its last line to; empty when there is no log.
void SetCrashLogFile(const QString& path);
// What the notice tells of the user's work (the recovery copy to be offered at the next start);
// empty for nothing.
void SetCrashNoticeWork(const QString& text);
// This process was started for the notice.
bool IsCrashNoticeRun(int argc, char* argv[]);
// Called first thing in main: shows the notice when this process was started for it, in the
// language of the program's settings (the application named first), and returns true, after
// which main returns at once.
bool RunCrashNoticeIfAsked(int argc, char* argv[]);
}
