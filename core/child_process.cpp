#include "child_process.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int WriteFailureSignals[] = {SIGPIPE, SIGXFSZ};

// Runs in the child: signals as a fresh process has them, a session of its own, then the program.
// An exec that fails writes its errno to errorFd (when there is one).
[[noreturn]] void ExecChild(const char* path, char* const argv[], int errorFd)
{
    tvp::ResetSignalsInChild();
    ::setsid();
    ::execve(path, argv, environ);
    const int error = errno;
    if (errorFd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(errorFd, &error, sizeof error);
    }
    ::_exit(127);
}

// Reads size bytes, or fewer at the pipe's end.
ssize_t ReadWhole(int fd, void* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, static_cast<char*>(data) + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

} // namespace

namespace tvp {

void IgnoreWriteFailureSignals()
{
    for (const int signalNumber : WriteFailureSignals)
        ::signal(signalNumber, SIG_IGN);
}

void ResetSignalsInChild()
{
    // The handlers first: a signal that comes once the mask is let go must not run the program's
    // handler (which writes into the program's own pipe) in the child. Signals the program was
    // started to ignore (nohup's SIGHUP) stay ignored, but for those it ignores itself.
    struct sigaction fresh {};
    fresh.sa_handler = SIG_DFL;
    sigemptyset(&fresh.sa_mask);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (signalNumber == SIGKILL || signalNumber == SIGSTOP)
            continue;
        struct sigaction now {};
        if (::sigaction(signalNumber, nullptr, &now) != 0)
            continue;
        const bool caught = (now.sa_flags & SA_SIGINFO) ? now.sa_sigaction != nullptr
                                                         : now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
        if (caught)
            ::sigaction(signalNumber, &fresh, nullptr);
    }
    for (const int signalNumber : WriteFailureSignals)
        ::sigaction(signalNumber, &fresh, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool StartDetached(const QString& program, const QStringList& arguments, qint64* pid, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString found = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return fail(QString::fromLocal8Bit(std::strerror(ENOENT)));
    // Everything the children use is made before the fork: a copy of a process with threads may
    // only make calls that are safe in a signal handler.
    const QByteArray path = QFile::encodeName(found);
    QList<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The middle child tells the started one's id; the started one, only when its exec fails, why.
    int started[2];
    int failed[2];
    if (::pipe2(started, O_CLOEXEC) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (::pipe2(failed, O_CLOEXEC) != 0) {
        const int code = errno;
        ::close(started[0]);
        ::close(started[1]);
        return fail(QString::fromLocal8Bit(std::strerror(code)));
    }
    // Started through a middle child that ends at once, the process is no child of this one: it
    // outlives it and is never left unreaped by it.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(started[0]);
        ::close(failed[0]);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(started[1]);
            ExecChild(path.constData(), argv.data(), failed[1]);
        }
        [[maybe_unused]] const ssize_t written = ::write(started[1], &child, sizeof child);
        ::_exit(child < 0 ? 1 : 0);
    }
    const int forkError = errno;
    ::close(started[1]);
    ::close(failed[1]);
    pid_t child = -1;
    int execError = 0;
    bool ok = middle > 0;
    if (ok) {
        while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
        }
        ok = ReadWhole(started[0], &child, sizeof child) == ssize_t(sizeof child) && child > 0;
        // The end of the pipe comes with the exec; an errno before it, when the exec failed.
        if (ok && ReadWhole(failed[0], &execError, sizeof execError) == ssize_t(sizeof execError))
            ok = false;
    }
    ::close(started[0]);
    ::close(failed[0]);
    if (!ok)
        return fail(QString::fromLocal8Bit(std::strerror(middle < 0 ? forkError : execError != 0 ? execError : EAGAIN)));
    if (pid)
        *pid = child;
    return true;
}

void StartDetachedFromHandler(char* path, char* const argv[])
{
    // Not waited for: the crashed program ends, and the child is taken over.
    if (::fork() == 0)
        ExecChild(path, argv, -1);
}

bool OpenInBrowser(const QString& url)
{
    // As the desktop opens a web page; the variables browsers are named by where it has no opener.
    QStringList browsers{QStringLiteral("xdg-open")};
    for (const char* variable : {"DEFAULT_BROWSER", "BROWSER"}) {
        const QString named = qEnvironmentVariable(variable).section(QLatin1Char(':'), 0, 0);
        if (!named.isEmpty())
            browsers << named;
    }
    for (const QString& browser : std::as_const(browsers)) {
        if (!QStandardPaths::findExecutable(browser).isEmpty() || browser.contains(QLatin1Char('/')))
            return StartDetached(browser, {url});
    }
    return false;
}

} // namespace tvp
