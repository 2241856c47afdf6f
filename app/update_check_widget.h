#pragma once

class MainWindow;
class UpdateCheck;

namespace tvp {

// The start-up's network work, run while the main window is up and never holding it: the update
// check (when switched on) with its state and a Cancel button in the window's status bar, and the
// tips download. The check asks for nothing (no password: it does not log in without one) and tells
// in boxes only what the user must decide: an update to download, one to install, and an accepted
// update that could not be fetched or verified; a check that could not be made says why in the
// status bar. Null when no check runs.
UpdateCheck* StartBackgroundUpdateCheck(MainWindow* window);
void StartTipsDownload(MainWindow* window);

} // namespace tvp
