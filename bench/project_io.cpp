// Time of saving and opening a furnished project through the main window: a generated room of N
// modules from the demo catalogue (cabinets with doors and shelves, tables, chairs, lamps), saved
// with MainWindow::SaveProject (the scene into the tree, then the atomic write) and opened with
// MainWindow::OpenProjectFile (the bounded read, the scene cleared and rebuilt from the tree, the
// dealer-data check). The view's preview picture is grabbed once beforehand, so its grab is not
// counted. Goal: under 1 s each for 200 modules. Needs a display (xvfb-run). Run by hand:
//   xvfb-run -a -s "-screen 0 1280x1024x24" project_io [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_demo.h"

#include "demo_content.h"
#include "demo_project.h"
#include "gl_view.h"
#include "mainwindow.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "project.h"
#include "project_file.h"
#include "renderer.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "settings_keys.h"
#include "main_window_catalogue.h"
#include "texture_worker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace {

const char* const Furniture[] = { "Cabinets/Wardrobe.module", "Shelving/Bookcase.module", "Tables/Dining/Table.module",
    "Chairs/Chair.module", "Chairs/Chair.module", "Decor/FloorLamp.module" };

qint64 s_logLines = 0;

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++s_logLines;
}

bool Furnish(SceneManager& scene, int count)
{
    const int columns = 20;
    const float step = 1.3f;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<Module> module = Module::GetModule(QLatin1String(Furniture[i % int(std::size(Furniture))]));
        ModuleConfig* config = module ? module->GetBasicConfig() : nullptr;
        if (!config)
            return false;
        const Vec3 at(0.3f + float(i % columns) * step, 0.3f + float(i / columns) * step, 0.0f);
        new ModuleInstance(scene, module, config->GetValDir(), Mat34::Translation(at));
    }
    scene.GetRenderList().Sort();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    tvp::PrepareOpenGl(0);
    QApplication app(argc, argv);
    BenchOptions options { 200, 5 };
    if (!ParseBenchArguments(app.arguments().mid(1), "project_io", QStringLiteral("--modules"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeGlDemoFolder(options, "project_io", DropMessage);
    if (!folder)
        return 1;
    // Nothing modal at a new project: no room dialog, start-up choice or tips viewer.
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QSettings().setValue(QLatin1String(tvp::keys::ShowStartupDialog), false);
    QSettings().setValue(QLatin1String(tvp::keys::ShowTips), false);

    int rc = 0;
    QString error;
    {
        MainWindow window;
        window.SetProgramDir(folder->path());
        if (!fixture::OpenCatalogue(window, QDir(folder->path()).filePath(DemoCatalogueFileName(DemoOptions())), &error)) {
            qInstallMessageHandler(nullptr);
            BenchOut() << "project_io: " << error << Qt::endl;
            return 1;
        }
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        window.fileNew();
        const int modules = int(options.amount);
        {
            TextureWorker* worker = window.GetGLView()->GetTextureWorker();
            worker->Begin();
            const bool furnished = Furnish(window.GetProject()->Scene(), modules);
            worker->End();
            if (!furnished) {
                qInstallMessageHandler(nullptr);
                BenchOut() << "project_io: the demo catalogue lacks a module" << Qt::endl;
                return 1;
            }
        }
        window.GetGLView()->GrabPreview();
        const int instances = int(window.GetProject()->Scene().AllInstances().size());
        const QString path = QDir(folder->path()).filePath(QStringLiteral("generated.tvp"));

        std::vector<double> saves, opens;
        QElapsedTimer timer;
        for (int run = 0; run < options.runs && rc == 0; ++run) {
            timer.start();
            if (!window.SaveProject(path))
                rc = 1;
            saves.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            if (!window.OpenProjectFile(path))
                rc = 1;
            opens.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (int(window.GetProject()->Scene().AllInstances().size()) != instances)
                rc = 1;
        }
        qInstallMessageHandler(nullptr);
        if (rc != 0) {
            BenchOut() << "project_io: the project did not come back whole" << Qt::endl;
        } else {
            BenchOut() << modules << " modules, " << instances << " instances, file of "
                       << QFileInfo(path).size() / 1024 << " kB" << Qt::endl;
            BenchOut() << "save (scene into the tree, atomic write): median " << Median(saves) << " ms" << Qt::endl;
            BenchOut() << "open (bounded read, scene rebuilt, dealer check): median " << Median(opens) << " ms"
                       << Qt::endl;
            BenchOut() << "goal: under 1000 ms each; " << s_logLines << " log lines dropped" << Qt::endl;
        }
        window.GetProject()->MarkSaved();
        fixture::CloseCatalogue(&window);
    }
    QSettings().clear();
    return rc;
}
