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

QWidget* g_mainWindow = nullptr;
QOpenGLWidget* g_glView = nullptr;
QProgressDialog* g_initProgressDialog = nullptr;
int g_initProgressValue = 0;
QString g_programFolder;
AppHooks g_appHooks;

void ResetCoreState()
{
    g_mainWindow = nullptr;
    g_glView = nullptr;
    g_initProgressDialog = nullptr;
    g_initProgressValue = 0;
    g_appHooks = AppHooks();
}

namespace tvp {

void SetModified()
{
    if (g_appHooks.project.setModified)
        g_appHooks.project.setModified();
}

void EmitDisplayAfterScriptInfo(int id, const QString& caption, const QString& text, Qt::TextFormat format)
{
    if (!g_appHooks.window.displayAfterScriptInfo)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        g_appHooks.window.displayAfterScriptInfo(id, caption, text, format);
        return;
    }
    // The hook is read again when the event loop gets there: the window may be gone by then.
    QMetaObject::invokeMethod(
        app,
        [id, caption, text, format]() {
            if (g_appHooks.window.displayAfterScriptInfo)
                g_appHooks.window.displayAfterScriptInfo(id, caption, text, format);
        },
        Qt::QueuedConnection);
}

void ShowStatusText(const QString& text)
{
    if (g_appHooks.window.showStatusText)
        g_appHooks.window.showStatusText(text);
}

ValDir* FillProjectTree()
{
    return g_appHooks.project.fillProjectTree ? g_appHooks.project.fillProjectTree() : nullptr;
}

QString ShortProjectPath()
{
    return g_appHooks.project.shortProjectPath ? g_appHooks.project.shortProjectPath() : QString();
}

bool IsProjectSaved()
{
    return g_appHooks.project.projectSaved && g_appHooks.project.projectSaved();
}

QString DocumentFileProposal(const QString& suffix, const QString& name)
{
    QString stem = g_appHooks.project.documentStem ? g_appHooks.project.documentStem() : QString();
    if (stem.isEmpty())
        return QString();
    if (!name.isEmpty())
        stem = stem.left(stem.lastIndexOf(QLatin1Char('/')) + 1) + name;
    return stem + QLatin1Char('.') + suffix;
}

QString ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption)
{
    return g_appHooks.window.chooseProjectFile ? g_appHooks.window.chooseProjectFile(parent, subfolder, caption) : QString();
}

} // namespace tvp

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
