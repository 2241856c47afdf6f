// The dealer data window over a dealer's list of services of growing length: the time until the
// window shows, until its services' page shows the end of the list, and of OK, which writes every
// service back. Laid out cell by cell, 300,000 services took 11 s to open; the window should open
// within a second at any length, its cells laid out as they scroll into view. Run by hand
// (offscreen is enough):
//   dealer_window [--services N] [--runs N]   (up to N services, 300,000 by default)

#include "bench_support.h"

#include "dealer_data.h"
#include "dealer_info_dialog.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<ValDir> Dealer(int services)
{
    auto dealer = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    ValDir* list = dealer->NewDir(QString(DealerData::services));
    for (int i = 0; i < services; ++i) {
        list->SetUnicodeString(QStringLiteral("Услуга %1").arg(i, 7, 10, QLatin1Char('0')),
            QStringLiteral("%1,50").arg(100 + i % 5000));
    }
    return dealer;
}

double Ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 300000, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "dealer_window", QStringLiteral("--services"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeBenchProgramFolder(options, QStringLiteral("tvp-dealer-window"));
    if (!folder)
        return 1;
    DropQtMessages();

    BenchOut() << "the dealer data window at 1024x768: median ms of " << options.runs
               << " (goal: shown within 1000 ms at any length)\n";
    std::vector<int> counts;
    for (int count = 3000; count < int(options.amount); count *= 10)
        counts.push_back(count);
    counts.push_back(int(options.amount));
    for (const int count : counts) {
        const std::unique_ptr<ValDir> stored = Dealer(count);
        std::vector<double> shows;
        std::vector<double> scrolls;
        std::vector<double> oks;
        int written = 0;
        for (int run = 0; run < options.runs; ++run) {
            const std::unique_ptr<ValDir> dealer(stored->Clone(nullptr));
            QElapsedTimer clock;
            clock.start();
            {
                DealerInfoDialog dialog(nullptr, dealer.get(), false);
                dialog.resize(1024, 768);
                dialog.show();
                QApplication::processEvents();
                shows.push_back(Ms(clock));

                clock.restart();
                auto* tabs = tvp::Child<QTabWidget>(&dialog, "tabWidget");
                auto* table = tvp::Child<QTableWidget>(&dialog, "servicesTableWidget");
                for (int page = 0; page < tabs->count(); ++page) {
                    if (tabs->widget(page)->isAncestorOf(table))
                        tabs->setCurrentIndex(page);
                }
                table->scrollToBottom();
                QApplication::processEvents();
                table->scrollTo(table->model()->index(count / 2, 0));
                QApplication::processEvents();
                scrolls.push_back(Ms(clock));

                clock.restart();
                dialog.accept();
                oks.push_back(Ms(clock));
            }
            const ValDir* list = dealer->FindDir(QString(DealerData::services));
            written = list ? int(list->GetValues().size()) : 0;
        }
        BenchOut() << count << " services: shown " << QString::number(Median(shows), 'f', 1) << " ms, the end and the middle "
                   << QString::number(Median(scrolls), 'f', 1) << " ms, OK " << QString::number(Median(oks), 'f', 1)
                   << " ms (" << written << " written back)\n";
    }
    BenchOut().flush();
    return 0;
}
