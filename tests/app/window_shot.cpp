// window_shot BASE PROJECT --out FILE.png [--select UUID]: the whole main window on a project, as
// QWidget::grab() sees it, with that instance selected. A check for people: it links the program's library, as tests do.

#include "gl_view.h"
#include "mainwindow.h"
#include "module_instance.h"
#include "program_setup.h"
#include "scoped_gl_context.h"
#include "startup_content.h"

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
    QString select;
    const int selectAt = args.indexOf(QStringLiteral("--select"));
    if (selectAt >= 0 && selectAt + 1 < args.size()) {
        select = args[selectAt + 1];
        args.remove(selectAt, 2);
    }
    if (args.size() != 2 || out.isEmpty()) {
        err << "usage: window_shot BASE PROJECT --out FILE.png [--select UUID]\n";
        return 2;
    }
    if (!tvp::IsOpenGlAvailable()) {
        err << "window_shot: OpenGL is not available (run it under a display, e.g. xvfb-run)\n";
        return 1;
    }
    tvp::InstallTranslations(&application);

    int rc = 0;
    {
        MainWindow window;
        StartupContent content;
        QString error;
        if (!content.OpenCatalogue(&window, QDir().absoluteFilePath(args[0]), &error) ||
            !content.OpenProject(&window, QDir().absoluteFilePath(args[1]), &error)) {
            err << "window_shot: " << error << '\n';
            rc = 1;
        } else if (!select.isEmpty() && !ModuleInstance::FindById(QUuid::fromString(select))) {
            err << "window_shot: the project has no instance " << select << '\n';
            rc = 1;
        } else {
            if (!select.isEmpty())
                window.m_glView->SelectInstance(ModuleInstance::FindById(QUuid::fromString(select)));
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
        content.Close();
    }
    return rc;
}
