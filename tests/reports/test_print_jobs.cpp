#include "document_output.h"
#include "modal_answers.h"
#include "outside_tools.h"
#include "price_list_fixture.h"
#include "print_buttons.h"
#include "print_dialog.h"
#include "print_jobs.h"
#include "print_jobs_window.h"
#include "print_preview_window.h"
#include "print_relay.h"
#include "print_server.h"
#include "reports_state.h"
#include "window_ping.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

// Print jobs handed to a real print system (cupsd) through a relay of the test's own that passes
// the program's bytes at a set rate, as a print server across an office link does, and can stop
// passing them: a slow job prints once, unharmed; a silent link is told within its bound and never
// prints later; a job's fate is told after its window has gone; the jobs' owner ended mid-send
// leaves no job of the program's in the queue.
class TestPrintJobs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void slowLinkPrintsOnce();
    void silentLinkGivenUp();
    void windowClosedAfterOk();
    void cancelFromProgressWindow();
    void endedMidSend();

private:
    // Starts the print system and the relay before it; the program reaches the print system through
    // the relay, the test's own questions go to it directly. False when cupsd is not here.
    bool StartServer();
    // What the program's print jobs told, with when (by m_clock).
    struct Told
    {
        QString text;
        bool problem = false;
        qint64 at = 0;
    };
    QList<Told> Problems() const;

    std::unique_ptr<print_server::PrintServer> m_server;
    std::unique_ptr<print_relay::PrintRelay> m_relay;
    // Why StartServer could not.
    QString m_why;
    QList<Told> m_told;
    QElapsedTimer m_clock;
};

namespace {

// A price list of that many rows: several pages, some tens of kilobytes of PDF.
std::shared_ptr<PriceListPagedDocument> Pages(int rows)
{
    return std::make_shared<PriceListPagedDocument>(fixture::PriceListOfRows(rows));
}

// The PDF the print of the preview hands over.
qint64 JobSize(PrintPreview& preview)
{
    QByteArray pdf;
    const QPageLayout layout = preview.GetPrinter().Layout();
    auto* pages = const_cast<PagedDocument*>(preview.GetPages());
    pages->LayOut(layout, 96, 96);
    return tvp::PdfBytes(*pages, layout, QStringLiteral("size"), {}, &pdf) ? pdf.size() : 0;
}

// Presses the preview's print button and OK in its dialog (the queue chosen), calling then right
// after OK.
bool PrintOnQueue(PrintPreview* preview, const std::function<void()>& then = {})
{
    ModalAnswers answers;
    answers.ThenOn<tvp::PrintDialog>([then](tvp::PrintDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        if (then)
            then();
    });
    print_buttons::ToolAction(preview, QStringLiteral("&Печать..."))->trigger();
    return answers.Done() && !answers.TimedOut();
}

// The jobs of the queue not yet at their end (pending, held, printing).
int ActiveJobs(const print_server::PrintServer& server)
{
    int active = 0;
    for (const auto& job : server.Jobs())
        active += job.second < IPP_JSTATE_CANCELED;
    return active;
}

int CompletedJobs(const print_server::PrintServer& server)
{
    int completed = 0;
    for (const auto& job : server.Jobs())
        completed += job.second == IPP_JSTATE_COMPLETED;
    return completed;
}

} // namespace

void TestPrintJobs::init()
{
    m_told.clear();
    m_clock.start();
    connect(&tvp::PrintJobs::Program(), &tvp::PrintJobs::told, this,
        [this](int, const QString& text, bool problem) { m_told.append({ text, problem, m_clock.elapsed() }); });
}

void TestPrintJobs::cleanup()
{
    disconnect(&tvp::PrintJobs::Program(), nullptr, this, nullptr);
    ResetReportsState();
    m_relay.reset();
    m_server.reset();
}

bool TestPrintJobs::StartServer()
{
    m_server = std::make_unique<print_server::PrintServer>();
    if (!m_server->Start()) {
        m_why = m_server->Why();
        return false;
    }
    m_relay = std::make_unique<print_relay::PrintRelay>(m_server->Socket());
    if (!m_relay->Start()) {
        m_why = QStringLiteral("the relay to the print system did not start");
        return false;
    }
    // The program's threads read the server from the environment; this thread keeps the socket.
    qputenv("CUPS_SERVER", m_relay->Server().toLocal8Bit());
    cupsSetServer(m_server->Socket().toLocal8Bit().constData());
    return true;
}

QList<TestPrintJobs::Told> TestPrintJobs::Problems() const
{
    QList<Told> problems;
    for (const Told& told : m_told) {
        if (told.problem)
            problems << told;
    }
    return problems;
}

// A link over which the job takes some four seconds, within the program's own limits: its progress
// shows after about a second and grows, the window never waits on it, nothing is said against the
// job, and it prints once.
void TestPrintJobs::slowLinkPrintsOnce()
{
    TVP_REQUIRE(StartServer(), m_why);
    const print_server::ProgramLimits limits;
    PrintPreview preview(Pages(300), nullptr, QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    const qint64 size = JobSize(preview);
    QVERIFY(size > 20000);
    m_relay->SetRate(size / 4);
    WindowPing ping;
    QVERIFY(PrintOnQueue(&preview));
    const qint64 pressed = m_clock.elapsed();

    // Its progress, shown after about a second, within reach and growing.
    QPointer<tvp::PrintJobsWindow> window = tvp::PrintJobsWindow::ForProgram();
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 3000);
    QVERIFY2(m_clock.elapsed() - pressed >= tvp::PrintJobsWindow::ShowAfterMs - 100,
        qPrintable(QString::number(m_clock.elapsed() - pressed)));
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("printJobProgress"));
    QVERIFY(bar && window->findChild<QPushButton*>(QStringLiteral("cancelPrintJob")));
    const int first = bar->value();
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > first + 100, 3000);

    QVERIFY(m_server->WaitCompleted(1, 30000));
    const qint64 took = m_clock.elapsed() - pressed;
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PrintJobs::Program().Busy(), 10000);
    QVERIFY(!window->isVisible());
    // Slow as the link: the whole document passed through it.
    QVERIFY2(took > 2500, qPrintable(QString::number(took)));
    QVERIFY(m_relay->Passed() >= size);
    QCOMPARE(m_server->Jobs().size(), 1);
    QCOMPARE(CompletedJobs(*m_server), 1);
    QCOMPARE(Problems().size(), 0);
    QCOMPARE(m_told.size(), 0);
    QVERIFY2(ping.Longest() < 500, qPrintable(QString::number(ping.Longest())));
}

// The link stops passing bytes halfway through the document: the user is told that the print
// system does not answer once nothing has moved for the bound, not before; the link back, the job
// made is cancelled and nothing prints.
void TestPrintJobs::silentLinkGivenUp()
{
    TVP_REQUIRE(StartServer(), m_why);
    const print_server::ProgramLimits limits;
    tvp::ProgramPrintLimits().silenceMs = 1500;
    PrintPreview preview(Pages(300), nullptr, QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    const qint64 size = JobSize(preview);
    m_relay->SetRate(size / 3);
    qint64 stoppedAt = -1;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (stoppedAt < 0 && m_relay->Stopped())
            stoppedAt = m_clock.elapsed();
    });
    watch.start(10);
    WindowPing ping;
    QVERIFY(PrintOnQueue(&preview, [&] { m_relay->StopAfter(m_relay->Passed() + size / 2); }));
    QTRY_VERIFY_WITH_TIMEOUT(!Problems().isEmpty(), 15000);
    const Told told = Problems().first();
    QVERIFY2(told.text.startsWith(QStringLiteral("Служба печати не отвечает: задание «Прайс-лист» не отправлено на принтер «PDF».")),
        qPrintable(told.text));
    // Counted from the stop, less what the link's buffers took before it (the relay's window drains
    // in about half a second at this rate).
    QVERIFY(stoppedAt >= 0);
    const qint64 silent = told.at - stoppedAt;
    QVERIFY2(silent >= 1500 - 600 && silent < 1500 + 2000, qPrintable(QString::number(silent)));
    QVERIFY2(ping.Longest() < 500, qPrintable(QString::number(ping.Longest())));

    // The link back: the job made is cancelled, nothing of it prints.
    m_relay->StopAfter(-1);
    m_relay->Stop(false);
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PrintJobs::Program().Busy(), 20000);
    QCOMPARE(m_server->Jobs().size(), 1);
    QCOMPARE(ActiveJobs(*m_server), 0);
    QCOMPARE(CompletedJobs(*m_server), 0);
    QVERIFY(!QFile::exists(m_server->Output()));
    QCOMPARE(Problems().size(), 1);
}

// The window closed right after OK, while the job goes over a slow link to a queue stopped by its
// administrator: what holds it is told all the same, with the reason; followed on, its end is told
// too once the administrator cancels it.
void TestPrintJobs::windowClosedAfterOk()
{
    TVP_REQUIRE(StartServer(), m_why);
    QVERIFY(m_server->Disable(QStringLiteral("замена картриджа")));
    QPointer<PrintPreview> preview = new PrintPreview(Pages(100), nullptr, QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    m_relay->SetRate(JobSize(*preview) * 2 / 3);
    QVERIFY(PrintOnQueue(preview, [preview] { QTimer::singleShot(0, preview, &QWidget::close); }));
    QTRY_VERIFY(!preview);
    QTRY_VERIFY_WITH_TIMEOUT(!Problems().isEmpty(), 15000);
    QCOMPARE(Problems().first().text,
        QStringLiteral("Задание «Прайс-лист» ждёт в очереди: принтер «PDF» остановлен: замена картриджа."));
    QCOMPARE(ActiveJobs(*m_server), 1);
    QVERIFY(m_server->CancelEveryJob());
    QTRY_COMPARE_WITH_TIMEOUT(Problems().size(), 2, 10000);
    QCOMPARE(Problems().last().text, QStringLiteral("Задание «Прайс-лист» не напечатано: его отменили в очереди принтера «PDF»."));
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PrintJobs::Program().Busy(), 10000);
}

// The job's progress within reach while the window that printed is modal, and cancelled there: the
// click reaches the button, the user is told the print is cancelled, and the queue prints nothing.
void TestPrintJobs::cancelFromProgressWindow()
{
    TVP_REQUIRE(StartServer(), m_why);
    QWidget parent;
    parent.show();
    auto* preview = new PrintPreview(Pages(300), &parent, QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    m_relay->SetRate(JobSize(*preview) / 8);
    QVERIFY(PrintPreview::ShowWindowModal(preview));
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QVERIFY(PrintOnQueue(preview));
    QPointer<tvp::PrintJobsWindow> window = tvp::PrintJobsWindow::ForProgram();
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 3000);
    QVERIFY(QApplication::activeModalWidget() == preview);
    auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cancelPrintJob"));
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!m_told.isEmpty());
    QCOMPARE(m_told.first().text, QStringLiteral("Печать задания «Прайс-лист» отменена."));
    QVERIFY(!m_told.first().problem);
    QTRY_VERIFY(!window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!tvp::PrintJobs::Program().Busy(), 20000);
    QCOMPARE(ActiveJobs(*m_server), 0);
    QCOMPARE(CompletedJobs(*m_server), 0);
    QVERIFY(!QFile::exists(m_server->Output()));
    preview->close();
}

// The jobs' owner ended while a job goes over a link that would take half a minute: it waits its
// bounded moment, cancels the job, and ends its threads; the queue holds no job afterwards.
void TestPrintJobs::endedMidSend()
{
    TVP_REQUIRE(StartServer(), m_why);
    PrintPreview preview(Pages(300), nullptr, QStringLiteral("Прайс-лист"), QPageLayout::Landscape);
    QByteArray pdf;
    const QPageLayout layout = preview.GetPrinter().Layout();
    QVERIFY(tvp::PdfBytes(*preview.GetPages(), layout, QStringLiteral("Прайс-лист"), {}, &pdf));
    m_relay->SetRate(pdf.size() / 30);
    auto jobs = std::make_unique<tvp::PrintJobs>();
    jobs->Submit({ pdf, QStringLiteral("PDF"), QStringLiteral("Прайс-лист"), QStringLiteral("Не напечатан."), 1,
        layout.pageSize().size(QPageSize::Millimeter) });
    QTRY_VERIFY_WITH_TIMEOUT(!jobs->Sendings().isEmpty() && jobs->Sendings().first().taken > 0, 5000);
    QCOMPARE(ActiveJobs(*m_server), 1);
    QElapsedTimer ending;
    ending.start();
    jobs->End(300);
    QVERIFY2(ending.elapsed() < 3000, qPrintable(QString::number(ending.elapsed())));
    QVERIFY(!jobs->Busy());
    jobs.reset();
    QCOMPARE(m_server->Jobs().size(), 1);
    QCOMPARE(ActiveJobs(*m_server), 0);
    QCOMPARE(CompletedJobs(*m_server), 0);
}

QTEST_MAIN(TestPrintJobs)
#include "test_print_jobs.moc"
