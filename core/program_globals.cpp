#include "program_globals.h"

#include "tvp_utils.h"

#include <QCoreApplication>
#include <QDir>

// The icons live in this static library's resources, which are registered only when asked for;
// every user of the library links this file.
static void InitCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace {
const struct CoreResources
{
    CoreResources() { InitCoreResources(); }
} s_coreResources;
}

QProgressDialog* g_initProgressDialog = nullptr;
int g_initProgressValue = 0;
QString g_programFolder;

void ResetCoreState()
{
    g_initProgressDialog = nullptr;
    g_initProgressValue = 0;
}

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
