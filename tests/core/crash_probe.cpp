// Crashes on request, the way the program would: crash_probe MODE [--log] [--previous FILE] [--restore]
// [--held]. MODE is segv, abort, stack, fpe, or threads: threads log lines while the window's thread
// waits for them, then one logs a last line and crashes. --log creates the run's log in the current
// folder first; --previous installs a handler of its own before ours, which writes FILE; --restore
// takes ours off again before crashing; --held crashes with the end signals held and the write
// failures ignored, as the program may.
#include "child_process.h"
#include "exception_handler.h"
#include "log.h"
#include "log_widget.h"
#include "program_globals.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

void Crash()
{
    // Both volatile: a null the compiler can see may become a trap, and a store to memory nothing
    // reads again may be left out.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

// Lines of threads "t0 #0" … "t3 #99", by the log and by Qt's messages, which the window's thread
// never gets to; then a last one, and the crash on its thread.
void CrashAfterThreads()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        tvp::LogFromQt(type, message);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t]() {
            for (int n = 0; n < 100; ++n) {
                const QString text = QStringLiteral("t%1 #%2").arg(t).arg(n);
                if (n % 2)
                    qWarning("%s", qUtf8Printable(text));
                else
                    tvp::LogWarning(text);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::thread([]() {
        tvp::LogWarning(QStringLiteral("the last line"));
        Crash();
    }).join();
}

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
        Crash();
    } else if (mode == QLatin1String("threads")) {
        CrashAfterThreads();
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
