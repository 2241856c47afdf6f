#include "mainwindow.h"
#include "program_globals.h"
#include "program_setup.h"
#include "scoped_gl_context.h"
#include "startup_content.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QTextStream>

namespace {

struct Arguments
{
    QString basePath;
    QString projectPath;
};

// Tovel [--base CATALOGUE] [PROJECT]; without --base the catalogue the options name.
Arguments ParseArguments(const QStringList& args)
{
    Arguments parsed;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--base") && i + 1 < args.size())
            parsed.basePath = args[++i];
        else if (parsed.projectPath.isEmpty())
            parsed.projectPath = args[i];
    }
    return parsed;
}

} // namespace

int main(int argc, char** argv)
{
    // Every QSettings of the program, also the one read before the application exists.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tovel.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesigner"));
    // The surface format must be set before the application: multisampled when "fsaa" asks.
    const int fsaa = QSettings().value(QStringLiteral("options/fsaa"), 1).toInt();
    tvp::PrepareOpenGl(fsaa);

    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    SetProgramFolderFromExecutable(QCoreApplication::applicationFilePath());
    // Relative paths of the program (translations, content) resolve against its folder; the
    // command line's relative paths against the folder it was started in.
    const Arguments arguments = ParseArguments(args);
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(g_programFolder);
    QTextStream(stdout) << g_programFolder;
    tvp::InstallTranslations(&application);

    if (!tvp::IsOpenGlAvailable()) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("main", "Товел Дизайн"),
                              QCoreApplication::translate("main", "Не удается создать контекст OpenGL, "
                                                                  "трехмерный вид не может быть показан. Выход."));
        return 1;
    }

    int rc = 0;
    {
        MainWindow window;
        StartupContent content;
        QString basePath = arguments.basePath;
        if (basePath.isEmpty()) {
            QSettings settings;
            basePath = GetProgramFolder() +
                       settings.value(QStringLiteral("options/currentBaseName")).toString() + QStringLiteral(".base");
        }
        QString error;
        const QDir start(startFolder);
        if (!content.OpenCatalogue(&window, start.absoluteFilePath(basePath), &error))
            QMessageBox::warning(&window, QCoreApplication::translate("main", "Товел Дизайн"), error);
        else if (!arguments.projectPath.isEmpty() &&
                 !content.OpenProject(&window, start.absoluteFilePath(arguments.projectPath), &error))
            QMessageBox::warning(&window, QCoreApplication::translate("main", "Товел Дизайн"), error);
        window.ReadSettings();
        window.show();
        rc = application.exec();
        // The scene goes while the view and its context still exist.
        content.Close();
    }
    return rc;
}
