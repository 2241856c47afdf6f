// Time of one drag step in a furnished room: 500 top-level cabinets (each with a door, a handle, a
// shelf and a lamp in its slots) on a grid, the log window present as in the program. A step is
// the collision-limited move of one cabinet by 1 cm, as the 3D view makes it on a mouse move over
// the floor: two kinds are measured, a step in free space and a step into a neighbour that is cut
// short at contact. Goal: under 2 ms. Run by hand (offscreen is enough):
//   QT_QPA_PLATFORM=offscreen drag [--modules N] [--runs N]

#include "bench_support.h"
#include "scene_fixture.h"

#include "def_room.h"
#include "log.h"
#include "log_widget.h"
#include "module_instance.h"
#include "scene_editor.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "scene_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The cabinet is 1 × 0.5 × 2 m; the grid leaves 5 mm between neighbours along x.
constexpr float PitchX = 1.005f;
constexpr float PitchY = 0.8f;
constexpr float Step = 0.01f;
constexpr int StepsPerRun = 100;

// Cabinets in rows along x, as many rows as make a square-ish room; the room just holds them.
Box Furnish(SceneManager& scene, int count, const std::shared_ptr<Module>& cabinet, ValDir* config)
{
    const int perRow = std::max(1, int(std::ceil(std::sqrt(double(count) * PitchY / PitchX))));
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        const Vec3 at(0.5f + float(i % perRow) * PitchX, 0.5f + float(i / perRow) * PitchY, 0.0f);
        new ModuleInstance(scene, cabinet, config, Mat34::Translation(at));
    }
    return Box(Vec3(0.0f), Vec3(1.0f + float(perRow) * PitchX, 1.0f + float(rows) * PitchY, 2.8f));
}

// Median time of one step, in ms, over runs of StepsPerRun steps of the grabbed cabinet along x
// from start; each step is one perspective drag over the floor.
// The work each step posts (the look for pieces left standing in others) runs before the next
// mouse move, as in the program, and is timed apart in *posted.
double MeasureSteps(
    SceneEditor& editor, ModuleInstance* moved, const Vec3& start, int runs, int* cutSteps, double* posted)
{
    std::vector<double> times;
    std::vector<double> postedTimes;
    *cutSteps = 0;
    for (int run = 0; run < runs; ++run) {
        moved->SetWorldTransform(Mat34::Translation(start));
        editor.SetMovedInstance(moved);
        editor.SetGrabOffset(Vec3(0.5f, 0.25f, 2.0f));
        editor.BeginMove(false);
        const Vec3 grabbed = start + editor.GrabOffset();
        QCoreApplication::sendPostedEvents();
        qint64 stepNs = 0;
        qint64 postedNs = 0;
        QElapsedTimer t;
        for (int i = 1; i <= StepsPerRun; ++i) {
            const Vec3 mouse = grabbed + Vec3(Step * float(i), 0.0f, 0.0f);
            t.start();
            editor.MoveTopLevel_Perspective(mouse + Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, -1.0f));
            stepNs += t.nsecsElapsed();
            t.start();
            QCoreApplication::sendPostedEvents();
            postedNs += t.nsecsElapsed();
        }
        times.push_back(double(stepNs) / 1e6 / StepsPerRun);
        postedTimes.push_back(double(postedNs) / 1e6 / StepsPerRun);

        if (editor.MoveTargetBox().min.x <= editor.MoveTargetBox().max.x)
            ++*cutSteps;
        editor.EndMove(false);
    }
    *posted = Median(postedTimes);
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchOptions options { 500, 9 };
    if (!ParseBenchArguments(app.arguments().mid(1), "drag", QStringLiteral("--modules"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeBenchProgramFolder(options, QStringLiteral("tvp-drag"));
    if (!folder)
        return 1;

    DropQtMessages();
    auto catalogue = std::make_unique<scene_fixture::SceneCatalogue>();
    g_lampModule = fixture::Cp1251(scene_fixture::LampPath);
    const std::shared_ptr<Module> cabinet = scene_fixture::SceneCatalogue::Get(scene_fixture::CabinetPath);
    ValDir* config = catalogue->CatalogueConfig(scene_fixture::CabinetPath, QStringLiteral("Стандарт"));
    SceneManager manager;
    const Box roomBox = Furnish(manager, int(options.amount), cabinet, config);
    const QList<ModuleInstance*>& placed = manager.TopLevelInstances();
    // The first cabinet has its neighbour 5 mm away along x; the last one is moved back into the
    // gap left by its neighbours.
    ModuleInstance* blocked = placed.value(0);
    ModuleInstance* free = placed.value(placed.size() - 1);
    if (!blocked || !free || blocked == free) {
        QTextStream(stderr) << "too few modules\n";
        return 1;
    }
    const Vec3 blockedAt = blocked->m_worldTransform.GetTranslation();
    const Vec3 freeAt = free->m_worldTransform.GetTranslation() - Vec3(3.0f, 0.0f, 0.0f);
    // Clear the last row's end, so that the free cabinet has room to go.
    for (int k = 1; k <= 3; ++k)
        delete placed.value(placed.size() - 1 - k);

    // After the furniture: the room's lamp is a top-level instance too.
    auto room = std::make_shared<DefaultRoom>(&manager);
    room->SetBox(roomBox);
    manager.SetRoom(room);
    SceneEditor editor(manager);
    qInstallMessageHandler(nullptr);

    // The log window, as in the program: every step writes its line there.
    tvplog = new LogWidget;
    const QString logPath = tvplog->GetFilePath();

    int freeCut = 0, blockedCut = 0;
    double freePosted = 0.0, blockedPosted = 0.0;
    const double freeMs = MeasureSteps(editor, free, freeAt, options.runs, &freeCut, &freePosted);
    const double blockedMs = MeasureSteps(editor, blocked, blockedAt, options.runs, &blockedCut, &blockedPosted);
    delete tvplog;
    tvplog = nullptr;

    BenchOut() << "drag in a room of " << placed.size() << " modules (" << manager.AllInstances().size()
               << " instances), " << StepsPerRun << " steps of 1 cm per run, the log window present\n"
               << "free step: median " << QString::number(freeMs, 'f', 3) << " ms" << (freeCut ? " (cut!)" : "")
               << "\nstep into a neighbour, cut short: median " << QString::number(blockedMs, 'f', 3) << " ms"
               << (blockedCut ? "" : " (never cut!)") << " over " << options.runs << " runs (goal: under 2 ms)\n"
               << "work a step posts (overlap check): median " << QString::number(freePosted, 'f', 3)
               << " ms free, " << QString::number(blockedPosted, 'f', 3) << " ms cut short\n"
               << "log file " << QFileInfo(logPath).size() / 1024 << " kB" << Qt::endl;
    manager.Clear();
    ResetSceneState();
    catalogue.reset();
    return 0;
}
