#pragma once

// The program-wide hooks that the main program, the main window and the 3D view fill in.
// They are typed by Qt base classes so that the libraries below the main window link and test
// without it; every user checks them for null.

#include <QString>
#include <QStringList>

class QWidget;
class QOpenGLWidget;
class QProgressDialog;

extern QWidget* g_mainWindow;
extern QOpenGLWidget* g_glView;
// The start-up progress dialog; set while the program starts up and loads the catalogue.
extern QProgressDialog* g_initProgressDialog;
// Start-up progress counter: textures and materials loaded; never reset.
extern int g_initProgressValue;
// Folder of the running executable, with "/" separators and a trailing "/"; empty until set.
extern QString g_programFolder;
// Rows for catalogue items that could not be found; exists only during the price dump.
extern QStringList* g_notFoundModules;

QString GetProgramFolder();
// Sets g_programFolder from the executable's file path.
void SetProgramFolderFromExecutable(const QString& applicationFilePath);
