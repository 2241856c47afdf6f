// Time of the assembling list of a room with about 200 top-level instances (the demo project's
// furniture placed over and over), two shots included, and of its PDF; then the merge of equal
// parts alone, over assemblies that look alike at their top and differ below, at N and 2 N.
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

#include <algorithm>
#include <vector>

namespace {

// count assemblies of one name and values, a part deep down making kinds of them; each has a
// few parts of its own, some equal.
double MergeMs(int count, int kinds)
{
    ValDir root(nullptr, QStringLiteral("root"));
    for (int i = 0; i < count; ++i) {
        auto* body = new ValDir(&root, QStringLiteral("body"));
        body->SetUnicodeString(QStringLiteral("cipher"), QStringLiteral("B-01"));
        for (int p = 0; p < 6; ++p)
            new ValDir(body, QStringLiteral("shelf"));
        auto* drawer = new ValDir(body, QStringLiteral("drawer"));
        new ValDir(drawer, QStringLiteral("front%1").arg(i % kinds));
    }
    QElapsedTimer clock;
    clock.start();
    ModuleInstance::MergeIdenticalNodes(&root);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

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
    const int parts = std::max(1, int(options.amount)) * 5;
    for (const int kinds : { 3, parts }) {
        // The two sizes in turns: each finds the memory as the other left it.
        std::vector<double> once, twice;
        for (int run = 0; run < 3; ++run) {
            once.push_back(MergeMs(parts, kinds));
            twice.push_back(MergeMs(2 * parts, kinds == 3 ? 3 : 2 * parts));
        }
        const double merge = Median(once);
        const double merge2 = Median(twice);
        BenchOut() << "merge of " << parts << " assemblies" << (kinds == 3 ? " of 3 kinds: " : " all different: ")
                   << merge << " ms, of " << 2 * parts << ": " << merge2 << " ms ("
                   << (merge > 0 ? merge2 / merge : 0) << " times)\n";
    }
    dialog.reset();
    scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
