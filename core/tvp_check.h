#pragma once

#include <QString>

// The soft check: a failed internal precondition adds a record to "errorlog.txt" in the current
// folder and the program goes on. The first failure of a run empties the file.
void tvpCheck(bool condition, const char* file, int line);
bool tvpCheckFailed();
// Where the records go instead of "errorlog.txt" in the current folder; with an empty path they
// go to standard error through qWarning, as the tools want.
void tvpSetCheckFile(const QString& path);
// The stopping variant: asks in a message box whether to end the program.
void tvpAssert(bool condition, const char* file, int line);

// Records carry the bare source file name, not the build machine's path.
#define TVP_CHECK(condition) tvpCheck(bool(condition), __FILE_NAME__, __LINE__)
