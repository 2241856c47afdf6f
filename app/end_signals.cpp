#include "end_signals.h"

#include "child_process.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <vector>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_pipe[2] = {-1, -1};
// The takers alive: the handler stays while there is one.
int s_takers = 0;
// Every signal whose default ends the program, but those of its own faults (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP: the state a copy would be written from is not to be
// trusted), SIGPIPE and SIGXFSZ (a write that fails is told by the write, as any failed write is)
// and SIGPROF (a profiler's). The real-time signals end it too.
constexpr int Fixed[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2,
                         SIGALRM, SIGPOLL, SIGVTALRM, SIGXCPU, SIGPWR,  SIGSTKFLT};
std::vector<int> s_taken;

std::vector<int> Taken()
{
    std::vector<int> taken(std::begin(Fixed), std::end(Fixed));
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime)
        taken.push_back(realTime);
    return taken;
}

// Only what is safe in a signal handler: one write into the pipe.
void Handle(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = saved;
}

void SetHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : s_taken)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

EndSignals::EndSignals(QObject* parent)
    : QObject(parent)
{
    if (s_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0)
            return;
        // A flood of signals must never block the handler, nor two takers' reads of one byte
        // the second.
        for (const int end : s_pipe)
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        // A signal the program was started to ignore (nohup's SIGHUP) stays ignored.
        s_taken.clear();
        for (int signalNumber : Taken()) {
            struct sigaction before {};
            if (sigaction(signalNumber, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
                s_taken.push_back(signalNumber);
        }
        // Ignored, a write to a closed connection fails as such instead of ending the program.
        tvp::IgnoreWriteFailureSignals();
        SetHandler(Handle);
    }
    ++s_takers;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::Read);
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    delete m_notifier;
    if (--s_takers > 0)
        return;
    SetHandler(SIG_DFL);
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

namespace {

// The mask the program was started with, while the early hold stands in for it.
sigset_t s_startMask;
bool s_heldEarly = false;

void HoldAll(sigset_t* before)
{
    // The set Taken() gives, made without allocating: this runs before the libraries are set up.
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : Fixed)
        sigaddset(&held, signalNumber);
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime)
        sigaddset(&held, realTime);
    pthread_sigmask(SIG_BLOCK, &held, before);
}

} // namespace

void EndSignals::HoldFromStart()
{
    HoldAll(&s_startMask);
    s_heldEarly = true;
}

EndSignals::Held::Held()
{
    sigset_t before;
    HoldAll(&before);
    m_before = s_heldEarly ? s_startMask : before;
    s_heldEarly = false;
}

EndSignals::Held::~Held()
{
    pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}

QString EndSignals::Name(int signalNumber)
{
    if (signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX)
        return QStringLiteral("SIGRTMIN+%1").arg(signalNumber - SIGRTMIN);
    const char* name = sigabbrev_np(signalNumber);
    return name ? QStringLiteral("SIG") + QString::fromLatin1(name) : QString::number(signalNumber);
}

void EndSignals::Read()
{
    char byte = 0;
    if (::read(s_pipe[0], &byte, 1) == 1)
        emit requested(int(byte));
}
