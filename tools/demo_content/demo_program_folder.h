#pragma once

#include <QString>

// What a program folder holds besides the content: the short help in "doc/" (an index page and
// one page it links to) and the user's empty projects folder "Мои проекты/".
extern const char* const DemoHelpIndex;
extern const char* const DemoHelpPage;
extern const char* const DemoUserProjectsFolder;
bool WriteDemoHelp(const QString& outDir, QString* error);
bool WriteDemoUserFolder(const QString& outDir, QString* error);
