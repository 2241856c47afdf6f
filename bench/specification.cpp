// Time of the specification of a furnished room of about 200 modules: the demo project's furniture
// placed over and over. Measured: (1) the document made and saved as PDF, as tvptool report spec
// does it, goal under 1 s; (2) one rebuild of the specification window, as a step of its
// discount box runs it: above 100 ms the window gathers the steps and rebuilds once they pause.
// Run by hand (offscreen is enough):
//   specification [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_support.h"
#include "demo_project_fixture.h"

#include "dealer_info.h"
#include "module_instance.h"
#include "program_document.h"
#include "report_data.h"
#include "scene_state.h"
#include "specification_document.h"
#include "specification_window.h"
#include "valdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>

#include <vector>

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

double SavePdf(const ValDir* project, const QString& path, int* pages)
{
    QElapsedTimer clock;
    clock.start();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchOptions options;
    options.amount = 200;
    options.runs = 5;
    if (!ParseBenchOptions(app.arguments().mid(1), QStringLiteral("--modules"), options)) {
        QTextStream(stderr) << "usage: specification [--modules N] [--runs N] [--dir PATH] [--keep]\n";
        return 2;
    }
    qInstallMessageHandler(DropMessage);
    const std::unique_ptr<QTemporaryDir> scratch = MakeBenchFolder(options, QStringLiteral("tvp-specification"));
    fixture::DemoProject demo;
    if (!scratch || !demo.Open()) {
        QTextStream(stderr) << "cannot write the demo content: " << demo.Error() << '\n';
        return 1;
    }
    LoadDealerInfo(demo.Folder().Path(QStringLiteral("dealer.info")));
    ValDir* project = demo.Project();
    while (g_topLevelInstances.size() < options.amount)
        ModuleInstance::LoadProjectInstances(project->FindDir(QStringLiteral("Instances")));

    std::vector<double> pdf, rebuild;
    int pages = 0;
    const QString path = QDir(scratch->path()).filePath(QStringLiteral("specification.pdf"));
    for (int run = 0; run < options.runs; ++run) {
        const double ms = SavePdf(project, path, &pages);
        if (ms < 0)
            return 1;
        pdf.push_back(ms);
    }
    {
        auto shot = std::make_shared<QImage>(1200, 700, QImage::Format_RGB32);
        shot->fill(Qt::darkGreen);
        Specification window(nullptr, project, shot);
        for (int run = 0; run < options.runs; ++run) {
            window.updateSpecificationDoc();
            rebuild.push_back(double(window.GetLastRebuildTime()));
        }
    }
    BenchOut() << "top-level modules: " << g_topLevelInstances.size() << ", pages: " << pages << '\n'
               << "specification PDF: " << Median(pdf) << " ms (median of " << options.runs << "; goal under 1000 ms)\n"
               << "window rebuild: " << Median(rebuild) << " ms (discount steps "
               << (Median(rebuild) > Specification::SlowRebuildMs ? "gathered" : "rebuilt one by one") << ")\n";
    ResetSceneState();
    ClearDealerInfo();
    demo.Close();
    return 0;
}
