#pragma once

// The demo content and project as the benchmarks set them up. Header-only: only benchmarks that
// link the scene, demo_content, demo_project and tvp_test_support include it.

#include "bench_support.h"
#include "demo_content.h"
#include "demo_project.h"
#include "demo_project_fixture.h"

#include "dealer_info.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "project_scene.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "settings_keys.h"
#include "valdir.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <iterator>
#include <memory>

// The start of a benchmark over the demo project: Qt's messages dropped, a scratch folder (see
// MakeBenchFolder) and the demo project opened in demo (see fixture::DemoProject). Null after a
// message.
inline std::unique_ptr<QTemporaryDir> OpenBenchDemo(
    const BenchOptions& options, const QString& prefix, fixture::DemoProject& demo)
{
    DropQtMessages();
    std::unique_ptr<QTemporaryDir> scratch = MakeBenchFolder(options, prefix);
    if (!scratch)
        return nullptr;
    if (!demo.Open()) {
        QTextStream(stderr) << "cannot write the demo content: " << demo.Error() << '\n';
        return nullptr;
    }
    return scratch;
}

// A furnished room: the demo dealer data loaded, and the project's furniture placed in scene again
// and again until there are at least count top-level instances.
inline void FurnishDemoRoom(SceneManager& scene, const fixture::DemoProject& demo, int count)
{
    LoadDealerInfo(demo.Folder().Path(QStringLiteral("dealer.info")));
    while (scene.TopLevelInstances().size() < count)
        ProjectScene::ReadInstances(scene, demo.Project());
}

// A generated room: the demo catalogue's furniture in its basic configurations (cabinets with doors
// and shelves, tables, chairs, lamps) placed side by side on a grid, 20 to a row, until scene
// holds count top-level instances; false when the catalogue lacks one of them.
inline bool FurnishGrid(SceneManager& scene, int count)
{
    static const char* const furniture[] = { "Cabinets/Wardrobe.module", "Shelving/Bookcase.module",
        "Tables/Dining/Table.module", "Chairs/Chair.module", "Chairs/Chair.module", "Decor/FloorLamp.module" };
    const int columns = 20;
    const float step = 1.3f;
    for (int i = int(scene.TopLevelInstances().size()); i < count; ++i) {
        const std::shared_ptr<Module> module = Module::GetModule(QLatin1String(furniture[i % int(std::size(furniture))]));
        ModuleConfig* config = module ? module->GetBasicConfig() : nullptr;
        if (!config)
            return false;
        const Vec3 at(0.3f + float(i % columns) * step, 0.3f + float(i / columns) * step, 0.0f);
        new ModuleInstance(scene, module, config->GetValDir(), Mat34::Translation(at));
    }
    scene.GetRenderList().Sort();
    return true;
}

// Nothing modal at a new project: no room dialog, project options, start-up choice or tips viewer.
inline void QuietNewProjects()
{
    QSettings().setValue(QStringLiteral("options/showDefRoomDialogAtCreatingNewProject"), false);
    QSettings().setValue(QStringLiteral("options/showProjectOptionsAtCreatingNewProject"), false);
    QSettings().setValue(QLatin1String(tvp::keys::ShowStartupDialog), false);
    QSettings().setValue(QLatin1String(tvp::keys::ShowTips), false);
}

// The demo content and its project written into folder, which becomes the current folder;
// false after a message naming the benchmark.
inline bool WriteBenchDemoFolder(const QString& folder, const char* name)
{
    QString error;
    if (!WriteDemoContent(folder, DemoOptions(), &error) || !WriteDemoProject(folder, &error)) {
        qInstallMessageHandler(nullptr);
        BenchOut() << name << ": " << error << Qt::endl;
        return false;
    }
    return QDir::setCurrent(folder);
}

// The set-up of a benchmark that draws: OpenGL present, a scratch folder holding the demo content
// and project, made current, Qt's messages going to handler. Null after a message.
inline std::unique_ptr<QTemporaryDir> MakeGlDemoFolder(
    const BenchOptions& options, const char* name, QtMessageHandler handler)
{
    if (!tvp::IsOpenGlAvailable()) {
        BenchOut() << name << ": OpenGL is not available (run it under xvfb-run)" << Qt::endl;
        return nullptr;
    }
    std::unique_ptr<QTemporaryDir> folder = MakeBenchFolder(options, QString::fromLatin1(name));
    if (!folder)
        return nullptr;
    qInstallMessageHandler(handler);
    if (!WriteBenchDemoFolder(folder->path(), name))
        return nullptr;
    return folder;
}
