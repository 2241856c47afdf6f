#pragma once

// The soft check: a failed internal precondition adds a record to "errorlog.txt" in the current
// folder and the program goes on. The first failure of a run empties the file.
void tvpCheck(bool condition, const char* file, int line);
bool tvpCheckFailed();
// The stopping variant: asks in a message box whether to end the program.
void tvpAssert(bool condition, const char* file, int line);

// Records carry the bare source file name, not the build machine's path.
#define TVP_CHECK(condition) tvpCheck(bool(condition), __FILE_NAME__, __LINE__)
