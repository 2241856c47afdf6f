// window_shot BASE PROJECT --out FILE.png [--select UUID] [--browse FOLDER] [--icon-size 0..4]: the
// whole main window on a project, as QWidget::grab() sees it, with that instance selected, the
// catalogue browser on the folder of that caption and its slider at that value. A check for
// people: it links the program's library, as tests do.

#include "docks/explore_base_window.h"
#include "gl_view.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "module_instance.h"
#include "program_translation.h"
#include "scoped_gl_context.h"
#include "main_window_catalogue.h"
#include "project.h"
#include "scene_manager.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUuid>

int main(int argc, char** argv)
{
    // Never the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesigner"));
    tvp::PrepareOpenGl();
    QApplication application(argc, argv);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString out;
    const int at = args.indexOf(QStringLiteral("--out"));
    if (at >= 0 && at + 1 < args.size()) {
        out = args[at + 1];
        args.remove(at, 2);
    }
    // The value after an option, taken out of args; empty when the option is not given.
    const auto option = [&args](const char* name) {
        QString value;
        const int optionAt = args.indexOf(QLatin1String(name));
        if (optionAt >= 0 && optionAt + 1 < args.size()) {
            value = args[optionAt + 1];
            args.remove(optionAt, 2);
        }
        return value;
    };
    const QString select = option("--select");
    const QString browse = option("--browse");
    const QString iconSizeText = option("--icon-size");
    bool iconSizeOk = true;
    const int iconSize = iconSizeText.isEmpty() ? -1 : iconSizeText.toInt(&iconSizeOk);
    if (args.size() != 2 || out.isEmpty() || !iconSizeOk
        || (!iconSizeText.isEmpty() && (iconSize < 0 || iconSize > 4))) {
        err << "usage: window_shot BASE PROJECT --out FILE.png [--select UUID] [--browse FOLDER] "
               "[--icon-size 0..4]\n";
        return 2;
    }
    if (!tvp::IsOpenGlAvailable()) {
        err << "window_shot: OpenGL is not available (run it under a display, e.g. xvfb-run)\n";
        return 1;
    }
    tvp::InstallTranslations(&application, tvp::Language::Russian);

    int rc = 0;
    {
        MainWindow window;
        const SceneManager& scene = window.GetProject()->Scene();
        QString error;
        // The browser's folder of that caption, once the catalogue is open.
        const auto browsed = [&window, &browse]() {
            return fixture::FolderTreeOf(fixture::BrowserOf(window))->findItems(browse, Qt::MatchExactly | Qt::MatchRecursive)
                .value(0);
        };
        if (!fixture::OpenCatalogue(window, QDir().absoluteFilePath(args[0]), &error)) {
            err << "window_shot: " << error << '\n';
            rc = 1;
        } else if (!window.GetProject()->Load(QDir().absoluteFilePath(args[1]))) {
            err << "window_shot: the project " << args[1] << " cannot be opened\n";
            rc = 1;
        } else if (!select.isEmpty() && !ModuleInstance::FindById(scene, QUuid::fromString(select))) {
            err << "window_shot: the project has no instance " << select << '\n';
            rc = 1;
        } else if (!browse.isEmpty() && !browsed()) {
            err << "window_shot: the catalogue has no folder " << browse << '\n';
            rc = 1;
        } else {
            if (!browse.isEmpty())
                fixture::FolderTreeOf(fixture::BrowserOf(window))->setCurrentItem(browsed());
            if (iconSize >= 0)
                fixture::IconSizeSliderOf(fixture::BrowserOf(window))->setValue(iconSize);
            if (!select.isEmpty())
                window.GetGLView()->SelectInstance(ModuleInstance::FindById(scene, QUuid::fromString(select)));
            window.resize(1280, 900);
            window.show();
            // A few frames, so that the view has painted the room.
            QEventLoop loop;
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            loop.exec();
            if (!window.grab().save(out, "PNG")) {
                err << "window_shot: cannot write " << out << '\n';
                rc = 1;
            }
        }
        fixture::CloseCatalogue(&window);
    }
    return rc;
}
