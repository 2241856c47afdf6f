#pragma once

class MainWindow;
class UpdateCheck;

namespace tvp {

// The start-up's network work, run while the main window is up and never holding it: the update
// check (when switched on) with its state and a Cancel button in the window's status bar, and the
// tips download. The check tells only what the user must decide: an update to download, one to
// install, and an accepted update that could not be fetched or verified. Null when no check runs.
UpdateCheck* StartBackgroundUpdateCheck(MainWindow* window);
void StartTipsDownload(MainWindow* window);

} // namespace tvp
