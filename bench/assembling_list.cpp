// Time of the assembling list of a room with about 200 top-level instances (the demo project's
// furniture placed over and over), two shots included, and of its PDF.
// Run by hand (offscreen is enough):
//   assembling_list [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_demo.h"

#include "assembling_list_dialog.h"
#include "dealer_info.h"
#include "module_instance.h"
#include "program_document.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "valdir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <vector>

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 200, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "assembling_list", QStringLiteral("--modules"), options))
        return 2;
    fixture::DemoProject demo;
    const std::unique_ptr<QTemporaryDir> scratch = OpenBenchDemo(options, QStringLiteral("tvp-assembling-list"), demo);
    if (!scratch)
        return 1;
    SceneManager scene;
    FurnishDemoRoom(scene, demo, int(options.amount));
    ModuleInstance::NumberTopLevelInstances(scene);

    QImage shot(1280, 800, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const QList<QImage> shots = { shot, shot };
    std::vector<double> build;
    int trees = 0;
    std::unique_ptr<AssemblingListDialog> dialog;
    QElapsedTimer clock;
    for (int run = 0; run < options.runs; ++run) {
        dialog.reset();
        clock.restart();
        dialog = std::make_unique<AssemblingListDialog>(nullptr, scene, shots);
        build.push_back(clock.nsecsElapsed() / 1e6);
        trees = int(dialog->GetTreeSizes().size());
    }
    const qint64 peakKb = StatusKb("VmHWM");
    clock.restart();
    QString error;
    const bool saved = dialog->SaveToPdfFile(QDir(scratch->path()).filePath(QStringLiteral("assembling.pdf")), &error);
    const double pdfMs = clock.nsecsElapsed() / 1e6;

    BenchOut() << "top-level instances: " << scene.TopLevelInstances().size() << ", trees: " << trees << '\n'
               << "document built: " << Median(build) << " ms (median of " << options.runs << ")\n"
               << "PDF: " << (saved ? QString::number(pdfMs) + QStringLiteral(" ms") : error) << ", "
               << dialog->GetDocument()->pageCount() << " pages\n"
               << "peak memory (VmHWM): " << peakKb << " kB\n";
    dialog.reset();
    scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
