// Time of the specification of a furnished room of about 200 modules: the demo project's furniture
// placed over and over. Measured: (1) the document made and saved as PDF, as tvptool report spec
// does it, goal under 1 s; (2) one rebuild of the specification window, as a step of its
// discount box runs it: above 100 ms the window gathers the steps and rebuilds once they pause.
// Run by hand (offscreen is enough):
//   specification [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_demo.h"

#include "dealer_info.h"
#include "module_instance.h"
#include "program_document.h"
#include "report_data.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "specification_document.h"
#include "specification_window.h"
#include "valdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>

#include <vector>

namespace {

double SavePdf(const SceneManager& scene, const ValDir* project, const QString& path, int* pages)
{
    QElapsedTimer clock;
    clock.start();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    report->LoadPriceSettings(project);
    ProgramDocument document;
    const QImage logo = SpecificationDocument::DealerLogo(project);
    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    SpecificationDocument::AddPictures(&document, logo, shot);
    document.setHtml(SpecificationDocument::MakeDocumentHtml(*report, project, logo, shot));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(&document, layout, 96, 96);
    QString error;
    if (!tvp::PrintToPdf(&document, path, layout, &error)) {
        QTextStream(stderr) << error << '\n';
        return -1;
    }
    *pages = document.pageCount();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 200, 5 };
    if (!ParseBenchArguments(app.arguments().mid(1), "specification", QStringLiteral("--modules"), options))
        return 2;
    fixture::DemoProject demo;
    const std::unique_ptr<QTemporaryDir> scratch = OpenBenchDemo(options, QStringLiteral("tvp-specification"), demo);
    if (!scratch)
        return 1;
    SceneManager scene;
    FurnishDemoRoom(scene, demo, int(options.amount));
    ValDir* project = demo.Project();

    std::vector<double> pdf, rebuild;
    int pages = 0;
    const QString path = QDir(scratch->path()).filePath(QStringLiteral("specification.pdf"));
    for (int run = 0; run < options.runs; ++run) {
        const double ms = SavePdf(scene, project, path, &pages);
        if (ms < 0)
            return 1;
        pdf.push_back(ms);
    }
    {
        auto shot = std::make_shared<QImage>(1200, 700, QImage::Format_RGB32);
        shot->fill(Qt::darkGreen);
        Specification window(nullptr, scene, project, shot);
        for (int run = 0; run < options.runs; ++run) {
            window.updateSpecificationDoc();
            rebuild.push_back(double(window.GetLastRebuildTime()));
        }
    }
    BenchOut() << "top-level modules: " << scene.TopLevelInstances().size() << ", pages: " << pages << '\n'
               << "specification PDF: " << Median(pdf) << " ms (median of " << options.runs << "; goal under 1000 ms)\n"
               << "window rebuild: " << Median(rebuild) << " ms (discount steps "
               << (Median(rebuild) > Specification::SlowRebuildMs ? "gathered" : "rebuilt one by one") << ")\n";
    scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
