// A price list of N pages printed through the print window's own button onto a print system of
// the bench's own (cupsd with a PDF queue, as the tests start it): the time from OK to the job
// completed, and with the print system stopped at OK, how long the window went without turning
// and how long until the user was told.
// Targets: OK to completed within 1.1 s (0.6-1.1 s before the print dialog of its own); the window never still for more than 0.5 s; told within 1 s.
// Run by hand (offscreen is enough):
//   print_job [--pages N] [--runs N]

#include "bench_support.h"
#include "modal_answers.h"
#include "price_list_fixture.h"
#include "print_server.h"

#include "print_dialog.h"
#include "print_jobs.h"
#include "print_preview_window.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <vector>

namespace {

void PressOk(tvp::PrintDialog* dialog)
{
    if (auto* box = dialog->findChild<QDialogButtonBox*>())
        box->button(QDialogButtonBox::Ok)->click();
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 10, 5 };
    if (!ParseBenchArguments(app.arguments().mid(1), "print_job", QStringLiteral("--pages"), options))
        return 2;
    DropQtMessages();
    print_server::PrintServer server;
    if (!server.Start()) {
        QTextStream(stderr) << "cupsd cannot be started here\n";
        return 1;
    }
    PrintPreview preview(std::make_shared<PriceListPagedDocument>(fixture::PriceListOfRows(int(options.amount) * 28)), nullptr,
        QStringLiteral("Прайс-лист"), QPageLayout::Portrait);
    QAction* print = preview.GetPrintToolBar()->actions().value(0);
    const int pages = preview.GetPages()->PageCount();

    std::vector<double> completed;
    QElapsedTimer clock;
    for (int run = 0; run < options.runs; ++run) {
        ModalAnswers answers;
        answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* dialog) {
            clock.start();
            PressOk(dialog);
        });
        print->trigger();
        if (!server.WaitCompleted(run + 1, 30000)) {
            QTextStream(stderr) << "the job did not complete\n";
            return 1;
        }
        completed.push_back(clock.nsecsElapsed() / 1e6);
    }

    // Stopped at OK: the window's longest stillness and the time until it tells.
    qint64 longest = 0;
    QElapsedTimer still;
    QTimer ping;
    ping.setInterval(10);
    QObject::connect(&ping, &QTimer::timeout, [&] { longest = std::max(longest, still.restart()); });
    double told = -1;
    {
        // The program's own limits, not the generous ones of a test's print system.
        const print_server::ProgramLimits limits;
        ModalAnswers answers;
        answers.ThenOn<tvp::PrintDialog>([&](tvp::PrintDialog* dialog) {
            QObject::connect(dialog, &QDialog::accepted, [&server] { server.Pause(); });
            clock.start();
            PressOk(dialog);
        });
        const QMetaObject::Connection listening = QObject::connect(&tvp::PrintJobs::Program(), &tvp::PrintJobs::told,
            [&](int, const QString&, bool problem) {
                if (problem && told < 0)
                    told = clock.nsecsElapsed() / 1e6;
            });
        still.start();
        ping.start();
        print->trigger();
        (void)QTest::qWaitFor([&] { return (answers.Done() && told >= 0) || answers.TimedOut(); }, 20000);
        ping.stop();
        QObject::disconnect(listening);
    }
    server.Resume();

    BenchOut() << "print_job: " << pages << " pages, " << options.runs << " runs\n"
               << "  OK to completed: median " << Median(completed) << " ms (target at most 1100 ms)\n"
               << "  print system stopped at OK: told after " << told << " ms (target under 1000 ms), window still at most "
               << longest << " ms (target under 500 ms)\n";
    return 0;
}
