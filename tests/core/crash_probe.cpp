// Crashes on request, the way the program would: crash_probe MODE [--log] [--previous FILE] [--restore]
// [--held]. MODE is segv, abort, stack or fpe. --log creates the run's log in the current folder
// first; --previous installs a handler of its own before ours, which writes FILE; --restore takes
// ours off again before crashing; --held crashes with the end signals held and the write failures
// ignored, as the program may.
#include "child_process.h"
#include "exception_handler.h"
#include "log_widget.h"
#include "program_globals.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

char g_marker[1024];

void PreviousHandler(int)
{
    const int fd = open(g_marker, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        const char text[] = "previous handler ran\n";
        (void)!write(fd, text, sizeof text - 1);
        close(fd);
    }
}

// Runs out of stack on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int Recurse(volatile int depth)
{
    volatile char pad[1024];
    pad[0] = char(depth);
    return Recurse(depth + 1) + pad[0];
}
#pragma GCC diagnostic pop

} // namespace

int main(int argc, char* argv[])
{
    if (tvp::RunCrashNoticeIfAsked(argc, argv))
        return 0;
    QApplication app(argc, argv);
    const QStringList args = app.arguments();

    const qsizetype previous = args.indexOf(QStringLiteral("--previous"));
    if (previous > 0) {
        std::strncpy(g_marker, qPrintable(args.value(previous + 1)), sizeof g_marker - 1);
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(sig, PreviousHandler);
    }

    InstallExceptionHandler();
    if (args.contains(QStringLiteral("--log"))) {
        g_programFolder = QDir::currentPath() + QLatin1Char('/');
        tvplog = new LogWidget;
        tvplog->Info(QStringLiteral("started"));
    }
    if (args.contains(QStringLiteral("--restore")))
        RestoreExceptionHandler();
    if (args.contains(QStringLiteral("--held"))) {
        sigset_t held;
        sigemptyset(&held);
        for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
            sigaddset(&held, signalNumber);
        sigprocmask(SIG_BLOCK, &held, nullptr);
        tvp::IgnoreWriteFailureSignals();
    }

    const QString mode = args.value(1);
    if (mode == QLatin1String("segv")) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (mode == QLatin1String("abort")) {
        std::abort();
    } else if (mode == QLatin1String("stack")) {
        return Recurse(0);
    } else if (mode == QLatin1String("fpe")) {
        volatile int zero = 0;
        return 100 / zero;
    }
    return 2;
}
