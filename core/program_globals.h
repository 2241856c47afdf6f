#pragma once

// The program-wide hooks that the main program, the main window and the 3D view fill in.
// They are typed by Qt base classes so that the libraries below the main window link and test
// without it; every user checks them for null.

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

class ModuleInstance;
class QWidget;
class QOpenGLWidget;
class QImage;
class QProgressDialog;
class QUndoStack;
class ValDir;

extern QWidget* g_mainWindow;
extern QOpenGLWidget* g_glView;
// The start-up progress dialog; set while the program starts up and loads the catalogue.
extern QProgressDialog* g_initProgressDialog;
// Start-up progress counter: textures and materials loaded; the program never resets it.
extern int g_initProgressValue;
// Folder of the running executable, with "/" separators and a trailing "/"; empty until set.
extern QString g_programFolder;
// The main window's undo stack, on which every undoable change of the scene is pushed.
extern QUndoStack* g_undoStack;

// What the libraries below the main window ask of the window, its open project and the 3D view,
// grouped by who answers: each owner fills its group when it is built and empties it when it
// goes. Until then, and in tests and tools, the tvp:: callers below do nothing.
struct AppHooks
{
    // The main window's messages and dialogs.
    struct Window
    {
        // MainWindow::EmitDisplayAfterScriptInfo, with the way the box is to show the text.
        // Called from the event loop, after the action that raised the message.
        std::function<void(int id, const QString& caption, const QString& text, Qt::TextFormat format)>
            displayAfterScriptInfo;
        // The main window's status bar, until the next message.
        std::function<void(const QString& text)> showStatusText;
        // The open-project dialog: an existing project file of a subfolder of the program folder,
        // chosen over parent with the project preview; "" when cancelled.
        std::function<QString(QWidget* parent, const QString& subfolder, const QString& caption)>
            chooseProjectFile;
    };
    // The open project, which the main window holds.
    struct Project
    {
        // MainWindow::SetModified: the modified mark and the window title.
        std::function<void()> setModified;
        // MainWindow::FillProjectTree: the scene written into the open project's tree, which is
        // returned (g_projectRoot); null without a project.
        std::function<ValDir*()> fillProjectTree;
        // MainWindow::GetShortProjectPath.
        std::function<QString()> shortProjectPath;
        // The project has a file and no change since it was saved (neither modified nor untitled).
        std::function<bool()> projectSaved;
        // Where the user's own files go (the saved project's folder, else "Мои проекты"), then
        // "/" and the project's name without suffix: what a save or an export proposes.
        std::function<QString()> documentStem;
    };
    // The 3D view.
    struct View
    {
        // The 3D view's QWidget::update.
        std::function<void()> repaintView;
    };

    Window window;
    Project project;
    View view;
};
extern AppHooks g_appHooks;

namespace tvp {
void SetModified();
// Posted to the event loop, so that the message box never interrupts the action that raised the
// message; several messages arrive in the order they were raised.
void EmitDisplayAfterScriptInfo(int id, const QString& caption, const QString& text, Qt::TextFormat format);
void ShowStatusText(const QString& text);
void RepaintView();
// Null without a project or a main window.
ValDir* FillProjectTree();
// "" without a main window.
QString ShortProjectPath();
// False without a main window: nothing is known to be saved.
bool IsProjectSaved();
// The project's name (or name, when given) with the suffix (no dot), in the folder of the user's
// own files; "" without a main window.
QString DocumentFileProposal(const QString& suffix, const QString& name = QString());
// "" without a main window, as when the user cancels.
QString ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption);
} // namespace tvp

// Counts one more start-up step and shows it in the start-up dialog, when there is one.
void StepInitProgress();
// The start-up dialog's value, 0 without a dialog; the setter does nothing without one.
int GetInitProgressDialogValue();
void SetInitProgressDialogValue(int value);

QString GetProgramFolder();

// Subfolders of the program folder that hold projects, named on disk one way whatever the
// language of the windows: the program makes and looks for these names, never translated ones.
namespace tvp::folders {
// The user's own projects, where a new project is saved and a project is opened from.
inline constexpr QStringView UserProjects = u"Мои проекты";
// The example projects, which are opened but never overwritten.
inline constexpr QStringView Examples = u"Examples";
} // namespace tvp::folders
// Sets g_programFolder from the executable's file path.
void SetProgramFolderFromExecutable(const QString& applicationFilePath);

// Nulls the pointers above, which would dangle once their objects go (their owners free the
// objects), empties the hooks and zeroes the start-up counter. Not state but fixed for the run: the program folder,
// the content version and the log window; the soft-check record (errorlog.txt) is one per run.
// The catalogue version goes with the catalogue's reset. Each library has its own reset and none
// calls a lower one's: tests call those they need, the highest library first.
void ResetCoreState();
