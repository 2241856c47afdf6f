#pragma once

#include <QString>
#include <QStringList>

// What a program folder holds besides the content: the help in "doc/" (the index page and the
// pages it links to) and the user's empty projects folder "Мои проекты/".
extern const char* const DemoUserProjectsFolder;
// The help's files, relative to the program folder: "doc/index.htm" first.
QStringList DemoHelpPages();
bool WriteDemoHelp(const QString& outDir, QString* error);
bool WriteDemoUserFolder(const QString& outDir, QString* error);
