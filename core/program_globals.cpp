#include "program_globals.h"

#include "tvp_utils.h"

#include <QDir>

QWidget* g_mainWindow = nullptr;
QOpenGLWidget* g_glView = nullptr;
QProgressDialog* g_initProgressDialog = nullptr;
int g_initProgressValue = 0;
QString g_programFolder;
QStringList* g_notFoundModules = nullptr;

QString GetProgramFolder()
{
    return g_programFolder;
}

void SetProgramFolderFromExecutable(const QString& applicationFilePath)
{
    QString dir, name, ext;
    tvp::SplitPath(dir, name, ext, QDir::fromNativeSeparators(applicationFilePath), '/');
    g_programFolder = dir;
}
