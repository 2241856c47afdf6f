// Time and peak memory of the price list over a generated catalogue of about 2,000 modules: the
// window opened on its first line, then all lines chosen, which prices every basic item.
// Run by hand (offscreen is enough):
//   price_list [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_support.h"
#include "demo_fixture.h"

#include "catalogue_state.h"
#include "dealer_info.h"
#include "geometry_state.h"
#include "module.h"
#include "price_list_dialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <vector>

// Returns 2 when the arguments do not parse, 1 when the catalogue cannot be written or opened, and
// 0 after printing the figures.
int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    // Defaults of 2,000 modules and 3 runs of the all-lines step, which the arguments may
    // override.
    BenchOptions options { 2000, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "price_list", QStringLiteral("--modules"), options))
        return 2;
    DropQtMessages();
    const std::unique_ptr<QTemporaryDir> scratch = MakeBenchFolder(options, QStringLiteral("tvp-price-list"));
    fixture::DemoFolder folder;
    DemoOptions demo;
    demo.modules = int(options.amount);
    // The scratch folder, making the demo folder current and writing the catalogue are tried in
    // that order, and the first failure skips the rest.
    if (!scratch || !folder.MakeCurrent() || !folder.WriteContent(demo)) {
        QTextStream(stderr) << "cannot write the catalogue: " << folder.Error() << '\n';
        return 1;
    }
    // Writing the catalogue sets the high-water mark; the resident size shows what each step adds.
    const qint64 baseKb = StatusKb("VmRSS");
    fixture::OpenedCatalogue catalogue = fixture::OpenCatalogue(folder.CataloguePath(demo));
    if (!catalogue) {
        QTextStream(stderr) << "the catalogue does not open\n";
        return 1;
    }
    const QString dealer = folder.Path(QStringLiteral("dealer.info"));
    LoadDealerInfo(dealer);
    const qint64 openKb = StatusKb("VmRSS");

    QElapsedTimer clock;
    clock.start();
    // Constructing the window is what the first-line time measures, so the clock starts only after
    // the catalogue and dealer data are loaded.
    auto dialog = std::make_unique<PriceListDialog>(nullptr, dealer);
    const double openMs = clock.nsecsElapsed() / 1e6;
    const qint64 firstKb = StatusKb("VmRSS");
    std::vector<double> all;
    int rows = 0;
    // Every run chooses all lines again on the same window, and the median of the runs is
    // reported.
    for (int run = 0; run < options.runs; ++run) {
        clock.restart();
        dialog->on_chooseLineBox_textActivated(PriceListDialog::AllLines());
        all.push_back(clock.nsecsElapsed() / 1e6);
        // Only the last run's count is kept: the text's newlines less one, so a text with 5
        // newlines reports 4 rows.
        rows = int(dialog->GetTxt().count(QLatin1Char('\n'))) - 1;
    }
    const qint64 allKb = StatusKb("VmRSS");
    clock.restart();
    QString error;
    // The PDF is written into the scratch folder; on failure the error text is printed in place of
    // its time.
    const bool saved = dialog->SaveToPdfFile(QDir(scratch->path()).filePath(QStringLiteral("prices.pdf")), &error);
    const double pdfMs = clock.nsecsElapsed() / 1e6;
    const qint64 pdfKb = StatusKb("VmRSS");

    BenchOut() << "modules: " << g_modules.size() << ", basic items: " << g_basicItemsByKey.size()
               << ", price rows: " << rows << '\n'
               << "window on its first line: " << openMs << " ms\n"
               << "all lines: " << Median(all) << " ms (median of " << options.runs << ")\n"
               << "PDF of all lines: " << (saved ? QString::number(pdfMs) + QStringLiteral(" ms") : error) << '\n'
               << "resident memory (VmRSS): before the catalogue " << baseKb << " kB, catalogue open " << openKb
               << " kB, first line " << firstKb << " kB, all lines " << allKb << " kB, PDF " << pdfKb
               << " kB; peak (VmHWM) " << StatusKb("VmHWM") << " kB\n";
    // The window goes first, then the dealer data and the opened catalogue, and last the global
    // catalogue and geometry states are reset.
    dialog.reset();
    ClearDealerInfo();
    catalogue = fixture::OpenedCatalogue();
    ResetCatalogueState();
    ResetGeometryState();
    return 0;
}
