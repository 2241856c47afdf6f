/*
 * Implements BusyProgress around one file-wide pointer to the outermost live instance. Only that
 * instance sets the wait cursor, counts steps and may show the dialog; nested instances and the
 * free functions defer to it. Steps are throttled by the clock. After the show delay, each
 * throttled step ensures a modal dialog with no cancel button and a moving bar, then runs pending
 * events other than user input and sockets.
 */
#include "busy_progress.h"
#include "tvp_utils_widget.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QThread>

#include <memory>
#include <utility>

namespace tvp {

namespace {

BusyProgress* s_current = nullptr;

} // namespace

BusyProgress::BusyProgress(QWidget* parent)
    : m_parent(parent)
    , m_outermost(s_current == nullptr)
{
    if (!m_outermost)
        return;
    s_current = this;
    m_clock.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyProgress::~BusyProgress()
{
    End();
}

void BusyProgress::End()
{
    if (s_current != this)
        return;
    s_current = nullptr;
    m_dialog.reset();
    QApplication::restoreOverrideCursor();
    // The list is emptied and s_current cleared first, so a callback that calls AtEnd runs its
    // work at once.
    for (std::function<void()>& done : std::exchange(m_atEnd, {}))
        done();
}

void BusyProgress::AtEnd(std::function<void()> done)
{
    if (s_current)
        s_current->m_atEnd.push_back(std::move(done));
    else if (done)
        done();
}

BusyProgress* BusyProgress::Current()
{
    return s_current;
}

void BusyProgress::Step()
{
    if (s_current != this)
        return;
    const qint64 now = m_clock.elapsed();
    if (now - m_lastStep < StepMs)
        return;
    m_lastStep = now;
    if (!m_dialog && now >= ShowAfterMs) {
        // A range of 0 to 0 makes the bar an endless busy indicator instead of a percentage.
        m_dialog = std::make_unique<QProgressDialog>(tr("Составляется документ..."), QString(), 0, 0, m_parent);
        m_dialog->setWindowTitle(tr("Товел Дизайн"));
        MakeRoomForTitle(m_dialog.get());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

void BusyStep()
{
    if (s_current)
        s_current->Step();
}

void EndBusyProgress()
{
    if (s_current)
        s_current->End();
}

void WhileBusy(const std::function<void()>& work)
{
    if (!s_current) {
        work();
        return;
    }
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    // Waits in slices of StepMs / 5 (10 ms) and steps between them; Step itself lets events
    // through at most every 50 ms.
    while (!thread->wait(QDeadlineTimer(BusyProgress::StepMs / 5)))
        BusyStep();
}

} // namespace tvp
