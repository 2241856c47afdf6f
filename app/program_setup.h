#pragma once

class QCoreApplication;

namespace tvp {

// The window's icons and cursors live in this static library's resources, registered only when
// asked for.
void InitAppResources();
// Qt's own translation for the system language, then the program's Russian texts; a translation
// that cannot be loaded leaves the source texts. The translators belong to the application.
void InstallTranslations(QCoreApplication* application);
// The two halves, which start-up installs at different steps.
void InstallQtTranslation(QCoreApplication* application);
void InstallProgramTranslation(QCoreApplication* application);

} // namespace tvp
