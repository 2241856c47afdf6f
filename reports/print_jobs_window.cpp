/*
 * Shows, in one tool window for the whole program, the jobs that PrintJobs is handing over: one
 * row per job with its label, a progress bar and a cancel button. ForProgram makes the window the
 * first time it is needed and registers a post routine that deletes it when the application ends.
 * Update runs on the jobs' sendingChanged signal and on a 200 ms timer that ticks only while some
 * job is being sent, so a job appears once it passes ShowAfterMs even when nothing else changes.
 * Rows are matched to jobs by id, and the window hides once no row is left.
 */
#include "print_jobs_window.h"

#include "print_jobs.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tvp {

namespace {

// QPointer turns null when the window is deleted, so ForProgram then makes a new one instead of
// returning a dangling pointer.
QPointer<PrintJobsWindow>& ProgramWindow()
{
    static QPointer<PrintJobsWindow> window;
    return window;
}

// Run as the post routine; when the window is already gone, the pointer is null and deleting it
// does nothing.
void DeleteProgramWindow()
{
    delete ProgramWindow().data();
}

} // namespace

PrintJobsWindow::PrintJobsWindow(PrintJobs* jobs)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_jobs(jobs)
{
    setObjectName(QStringLiteral("printJobsWindow"));
    setWindowTitle(tr("Печать"));
    // The click and the keys the user meant for the window below stay there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_rows = new QVBoxLayout(this);
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &PrintJobsWindow::Update);
    connect(jobs, &PrintJobs::sendingChanged, this, &PrintJobsWindow::Update);
    // Once the jobs object goes, m_jobs turns null as well, so a later Update sees no jobs and
    // cancel clicks do nothing.
    connect(jobs, &QObject::destroyed, this, &QWidget::hide);
}

PrintJobsWindow::~PrintJobsWindow() = default;

PrintJobsWindow* PrintJobsWindow::ForProgram()
{
    QPointer<PrintJobsWindow>& window = ProgramWindow();
    if (!window) {
        // A window of its own, no other's child: it outlives the window that printed.
        window = new PrintJobsWindow(&PrintJobs::Program());
        // The post routine is registered only once, even when a window is made again after the
        // first was deleted.
        static bool routine = false;
        if (!routine)
            qAddPostRoutine(DeleteProgramWindow);
        routine = true;
    }
    return window;
}

void PrintJobsWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window; the ids of its rows are remembered so that the next Update
    // does not bring them straight back.
    for (const Row& row : std::as_const(m_shown))
        m_dismissed << row.id;
    QWidget::closeEvent(event);
}

void PrintJobsWindow::Update()
{
    const QList<PrintJobs::Sending> sending = m_jobs ? m_jobs->Sendings() : QList<PrintJobs::Sending>();
    // Looked at while any is sent, so that one is shown once its second has passed.
    if (sending.isEmpty())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
    QList<PrintJobs::Sending> shown;
    for (const PrintJobs::Sending& job : sending) {
        // For example, a job at 800 ms is left out, and a timer tick after 1000 ms adds it.
        if (job.elapsedMs >= ShowAfterMs && !m_dismissed.contains(job.id))
            shown << job;
    }
    // Rows of jobs no longer sent go.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        const bool still
            = std::any_of(shown.begin(), shown.end(), [&](const PrintJobs::Sending& job) { return job.id == it->id; });
        if (still) {
            ++it;
            continue;
        }
        // Deleting the box also deletes its label, bar and button, which are its children.
        delete it->box;
        it = m_shown.erase(it);
    }
    for (const PrintJobs::Sending& job : shown) {
        auto row = std::find_if(m_shown.begin(), m_shown.end(), [&](const Row& r) { return r.id == job.id; });
        if (row == m_shown.end()) {
            Row made;
            made.id = job.id;
            made.box = new QWidget(this);
            auto* layout = new QVBoxLayout(made.box);
            layout->setContentsMargins(0, 0, 0, 0);
            made.label = new QLabel(tr("Задание «%1» передаётся на принтер «%2»").arg(job.title, job.queue), made.box);
            made.label->setTextFormat(Qt::PlainText);
            made.label->setWordWrap(true);
            layout->addWidget(made.label);
            auto* line = new QHBoxLayout;
            made.bar = new QProgressBar(made.box);
            made.bar->setObjectName(QStringLiteral("printJobProgress"));
            // Tenths of a percent: 512000 bytes taken of 1024000 gives 500.
            made.bar->setRange(0, 1000);
            // Wide enough for what it says of the largest document.
            made.bar->setMinimumWidth(made.bar->fontMetrics().horizontalAdvance(tr("%1 из %2 КБ").arg(99999).arg(99999)) * 3 / 2);
            line->addWidget(made.bar, 1);
            made.cancel = new QPushButton(tr("Отменить"), made.box);
            made.cancel->setObjectName(QStringLiteral("cancelPrintJob"));
            made.cancel->setFocusPolicy(Qt::NoFocus);
            const int id = job.id;
            connect(made.cancel, &QPushButton::clicked, this, [this, id] {
                if (m_jobs)
                    m_jobs->Cancel(id);
            });
            line->addWidget(made.cancel);
            layout->addLayout(line);
            m_rows->addWidget(made.box);
            m_shown << made;
            row = m_shown.end() - 1;
        }
        // A size of 0 leaves the bar empty instead of dividing by zero.
        row->bar->setValue(job.size > 0 ? int(job.taken * 1000 / job.size) : 0);
        // Rounds up to whole kilobytes: 1 byte shows as 1 KB, 0 bytes as 0, 1025 bytes as 2.
        row->bar->setFormat(tr("%1 из %2 КБ").arg((job.taken + 1023) / 1024).arg((job.size + 1023) / 1024));
    }
    if (m_shown.isEmpty()) {
        hide();
        // With nothing left to show, the dismissed ids are forgotten, so later jobs with other ids
        // start clean.
        m_dismissed.clear();
        return;
    }
    if (!isVisible()) {
        // Placed only when it first appears, so it does not jump while it stays open.
        Place();
        show();
    }
    adjustSize();
}

void PrintJobsWindow::Place()
{
    // A modal window lets only its own windows be clicked: this one is made one of them.
    QWidget* over = QApplication::activeModalWidget();
    // Without a modal window, the active window is the one the user works in; the window itself is
    // never taken as its own parent.
    if (!over)
        over = QApplication::activeWindow();
    if (over == this)
        over = nullptr;
    // Forces a native window, so windowHandle returns one that can take a transient parent.
    winId();
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(over ? over->window()->windowHandle() : nullptr);
    adjustSize();
    const QRect area = over ? over->window()->frameGeometry() : AvailableScreenArea(this);
    const int margin = fontMetrics().height();
    QRect placed(QPoint(0, 0), frameGeometry().size());
    // The bottom-right corner sits one line height in from the right of the area and two line
    // heights up from its bottom; the result is then fitted into the available screen area.
    placed.moveBottomRight(area.bottomRight() - QPoint(margin, 2 * margin));
    move(FitIntoArea(placed, AvailableScreenArea(over ? over : this)).topLeft());
}

} // namespace tvp
