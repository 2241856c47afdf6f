#pragma once

// What the program sets up for its run: the start-up progress and the program folder. Nothing here
// names the window or its view: whoever needs them is given them by their owner.

#include <QString>
#include <QStringView>

class QProgressDialog;

// The start-up progress dialog; set while the program starts up and loads the catalogue.
extern QProgressDialog* g_initProgressDialog;
// Start-up progress counter: textures and materials loaded; the program never resets it.
extern int g_initProgressValue;
// Folder of the running executable, with "/" separators and a trailing "/"; empty until set.
extern QString g_programFolder;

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

// Nulls the start-up dialog's pointer, which would dangle once it goes (its owner frees it), and
// zeroes the start-up counter. Not state but fixed for the run: the program folder,
// the content version and the log window; the soft-check record (errorlog.txt) is one per run.
// The catalogue version goes with the catalogue's reset. Each library has its own reset and none
// calls a lower one's: tests call those they need, the highest library first.
void ResetCoreState();
