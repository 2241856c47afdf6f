// Time of the assembling list of a room with about 200 top-level instances (the demo project's
// furniture placed over and over), two shots included, and of its PDF.
// Run by hand (offscreen is enough):
//   assembling_list [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_support.h"
#include "demo_project_fixture.h"

#include "assembling_list_dialog.h"
#include "dealer_info.h"
#include "module_instance.h"
#include "program_document.h"
#include "scene_state.h"
#include "valdir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <vector>

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchOptions options;
    options.amount = 200;
    options.runs = 3;
    if (!ParseBenchOptions(app.arguments().mid(1), QStringLiteral("--modules"), options)) {
        QTextStream(stderr) << "usage: assembling_list [--modules N] [--runs N] [--dir PATH] [--keep]\n";
        return 2;
    }
    qInstallMessageHandler(DropMessage);
    const std::unique_ptr<QTemporaryDir> scratch = MakeBenchFolder(options, QStringLiteral("tvp-assembling-list"));
    fixture::DemoProject demo;
    if (!scratch || !demo.Open()) {
        QTextStream(stderr) << "cannot write the demo content: " << demo.Error() << '\n';
        return 1;
    }
    LoadDealerInfo(demo.Folder().Path(QStringLiteral("dealer.info")));
    ValDir* project = demo.Project();
    while (g_topLevelInstances.size() < options.amount)
        ModuleInstance::LoadProjectInstances(project->FindDir(QStringLiteral("Instances")));
    ModuleInstance::NumberTopLevelInstances();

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
        dialog = std::make_unique<AssemblingListDialog>(nullptr, shots);
        build.push_back(clock.nsecsElapsed() / 1e6);
        trees = int(dialog->GetTreeSizes().size());
    }
    const qint64 peakKb = StatusKb("VmHWM");
    clock.restart();
    QString error;
    const bool saved = dialog->SaveToPdfFile(QDir(scratch->path()).filePath(QStringLiteral("assembling.pdf")), &error);
    const double pdfMs = clock.nsecsElapsed() / 1e6;

    BenchOut() << "top-level instances: " << g_topLevelInstances.size() << ", trees: " << trees << '\n'
               << "document built: " << Median(build) << " ms (median of " << options.runs << ")\n"
               << "PDF: " << (saved ? QString::number(pdfMs) + QStringLiteral(" ms") : error) << ", "
               << dialog->GetDocument()->pageCount() << " pages\n"
               << "peak memory (VmHWM): " << peakKb << " kB\n";
    dialog.reset();
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
