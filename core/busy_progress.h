#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QProgressDialog;
class QWidget;

namespace tvp {

// While one lives, long work in the window's thread shows that the program works. At its steps
// (BusyStep), once ShowAfterMs have passed, a small window over parent says that a document is
// being made, its bar moving; every StepMs the program's windows are repainted and answer the
// window system. The user's input, and what sockets bring, wait for the end of the work: nothing
// the work reads changes under it. Inside another one it adds nothing.
class BusyProgress
{
    Q_DECLARE_TR_FUNCTIONS(BusyProgress)

public:
    static constexpr int ShowAfterMs = 300;
    static constexpr int StepMs = 50;

    explicit BusyProgress(QWidget* parent);
    ~BusyProgress();
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    void Step();
    // The work is done, or a window now waits for the user: the progress goes, and then what was
    // left for the end happens, in order.
    void End();
    // Done at the end of the work (the outermost one's, at once without one).
    static void AtEnd(std::function<void()> done);
    // The one whose steps count now; null when there is none.
    static BusyProgress* Current();
    // The window shown, once it is.
    QProgressDialog* Dialog() const { return m_dialog.get(); }

private:
    QPointer<QWidget> m_parent;
    QElapsedTimer m_clock;
    qint64 m_lastStep = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_outermost = false;
    std::vector<std::function<void()>> m_atEnd;
};

// A step of long work: cheap, and nothing at all while no BusyProgress lives.
void BusyStep();
// Ends the BusyProgress that lives, if any: called before a window that waits for the user.
void EndBusyProgress();
// Runs work on a thread of its own while the progress steps on, and returns once it is done; at
// once in this thread while no BusyProgress lives. Only for work that shares nothing with what
// the window's thread does meanwhile: the writing of a file that is all made.
void WhileBusy(const std::function<void()>& work);

} // namespace tvp
