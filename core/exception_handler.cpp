#include "exception_handler.h"

#include "child_process.h"
#include "log_widget.h"
#include "program_translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr const char* SignalNames[] = {"SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGABRT"};
constexpr int SignalCount = int(sizeof Signals / sizeof Signals[0]);
constexpr int MaxFrames = 48;
const char NoticeArgument[] = "--crash-notice";

// Everything the handler needs, prepared beforehand in fixed buffers.
struct CrashState
{
    bool installed = false;
    bool notice = true;
    struct sigaction previous[SignalCount];
    char executable[4096] = {};
    char logPath[4096] = {};
    // What the notice says of the work; handed to it as its argument. Swapped whole: the handler
    // reads the one current when it runs.
    char work[2][2048] = {};
    volatile sig_atomic_t workIndex = 0;
    char linePrefix[512] = {};   // up to the time stamp
    char lineMiddle[1024] = {};  // from the time stamp to the signal's name
    char lineSuffix[512] = {};   // after the signal's name
    long utcOffset = 0;          // seconds, taken when the log was registered
    void* altStack = nullptr;
} g_crash;

void CopyText(char* dst, size_t size, const QByteArray& src)
{
    const size_t n = qMin(size - 1, size_t(src.size()));
    std::memcpy(dst, src.constData(), n);
    dst[n] = 0;
}

void WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= size_t(n);
    }
}

// "hh:mm:ss.zzz" of the local time, without localtime (not async-signal-safe).
void FormatStamp(char out[13])
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = (long long)now.tv_sec + g_crash.utcOffset;
    const int secs = int(((local % 86400) + 86400) % 86400);
    const int fields[] = {secs / 3600, (secs / 60) % 60, secs % 60};
    char* p = out;
    for (int i = 0; i < 3; ++i) {
        *p++ = char('0' + fields[i] / 10);
        *p++ = char('0' + fields[i] % 10);
        *p++ = i < 2 ? ':' : '.';
    }
    const int ms = int(now.tv_nsec / 1000000);
    *p++ = char('0' + ms / 100);
    *p++ = char('0' + (ms / 10) % 10);
    *p++ = char('0' + ms % 10);
    *p = 0;
}

// The notice runs on its own: the crashed window does not wait behind it, frozen, but goes.
void ShowNotice()
{
    if (!g_crash.notice || !g_crash.executable[0])
        return;
    char* const argv[] = {g_crash.executable, const_cast<char*>(NoticeArgument), g_crash.work[g_crash.workIndex],
                          nullptr};
    tvp::StartDetachedFromHandler(g_crash.executable, argv);
}

const char* SignalName(int sig)
{
    for (int i = 0; i < SignalCount; ++i) {
        if (Signals[i] == sig)
            return SignalNames[i];
    }
    return "?";
}

void WriteText(int fd, const char* text)
{
    WriteAll(fd, text, strlen(text));
}

// The signal and the call stack, to fd; the stack as a block of its own in the log's document.
void WriteBacktrace(int fd, bool html)
{
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    if (html)
        WriteText(fd, "<pre class=\"e\">\n");
    backtrace_symbols_fd(frames, count, fd);
    if (html)
        WriteText(fd, "</pre>\n");
}

void WriteLastLogLine(int sig)
{
    WriteText(STDERR_FILENO, "Tovel: fatal signal ");
    WriteText(STDERR_FILENO, SignalName(sig));
    WriteText(STDERR_FILENO, "\n");
    WriteBacktrace(STDERR_FILENO, false);
    if (!tvplog || !g_crash.logPath[0])
        return;
    const int fd = open(g_crash.logPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        char stamp[13];
        FormatStamp(stamp);
        WriteText(fd, g_crash.linePrefix);
        WriteText(fd, stamp);
        WriteText(fd, g_crash.lineMiddle);
        WriteText(fd, SignalName(sig));
        WriteText(fd, g_crash.lineSuffix);
        WriteBacktrace(fd, true);
        close(fd);
    }
    // The window cannot be deleted here; from now on nothing may log into it.
    tvplog = nullptr;
}

void ExceptionHandler(int sig, siginfo_t* info, void* context)
{
    // The record first: whatever the notice does, the log says what happened.
    WriteLastLogLine(sig);
    ShowNotice();

    int index = 0;
    while (index < SignalCount && Signals[index] != sig)
        ++index;
    if (index < SignalCount) {
        const struct sigaction& prev = g_crash.previous[index];
        if (prev.sa_flags & SA_SIGINFO) {
            if (prev.sa_sigaction)
                prev.sa_sigaction(sig, info, context);
        } else if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
            prev.sa_handler(sig);
        }
    }
    // End by the signal: with the default action back, a fault repeats on return and a raised
    // signal is delivered once the handler is left.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
}

} // namespace

void InstallExceptionHandler()
{
    if (g_crash.installed)
        return;
    const QByteArray notice = qgetenv("TVP_CRASH_NOTICE");
    if (notice == "0")
        g_crash.notice = false;
    const QByteArray exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit();
    CopyText(g_crash.executable, sizeof g_crash.executable, exe);
    // The first call loads the unwinder, which a signal handler must not do.
    void* frame[1];
    backtrace(frame, 1);

    // A stack overflow leaves no stack to run the handler on.
    const size_t stackSize = size_t(qMax<long>(SIGSTKSZ, 64 * 1024));
    g_crash.altStack = std::malloc(stackSize);
    stack_t stack{};
    stack.ss_sp = g_crash.altStack;
    stack.ss_size = stackSize;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = ExceptionHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &action, &g_crash.previous[i]);
    g_crash.installed = true;
}

void RestoreExceptionHandler()
{
    if (!g_crash.installed)
        return;
    for (int i = 0; i < SignalCount; ++i)
        sigaction(Signals[i], &g_crash.previous[i], nullptr);
    stack_t disable{};
    disable.ss_flags = SS_DISABLE;
    sigaltstack(&disable, nullptr);
    std::free(g_crash.altStack);
    g_crash.altStack = nullptr;
    g_crash.installed = false;
}

namespace tvp {

void SetCrashNoticeEnabled(bool enabled)
{
    g_crash.notice = enabled;
}

void SetCrashLogFile(const QString& path)
{
    CopyText(g_crash.logPath, sizeof g_crash.logPath, path.toLocal8Bit());
    if (path.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    g_crash.utcOffset = now.offsetFromUtc();
    // The same line the log would write, in the session's document.
    const QString marker = QStringLiteral("@STAMP@");
    const QString signalMarker = QStringLiteral("@SIGNAL@");
    const QString line = LogWidget::FormatLine(
        LogWidget::ErrorLevel,
        QCoreApplication::translate("ExceptionHandler", "Критическая ошибка! Выход из программы (сигнал %1)")
            .arg(signalMarker),
        0, now);
    const QString stampText = now.toString(QStringLiteral("[hh:mm:ss.zzz] "));
    const QString html = QString(line).replace(stampText, QStringLiteral("[") + marker + QStringLiteral("] "))
        + QLatin1Char('\n');
    const qsizetype at = html.indexOf(marker);
    const qsizetype signalAt = html.indexOf(signalMarker);
    CopyText(g_crash.linePrefix, sizeof g_crash.linePrefix, html.left(at).toUtf8());
    CopyText(g_crash.lineMiddle, sizeof g_crash.lineMiddle,
             html.mid(at + marker.size(), signalAt - at - marker.size()).toUtf8());
    CopyText(g_crash.lineSuffix, sizeof g_crash.lineSuffix, html.mid(signalAt + signalMarker.size()).toUtf8());
}

void SetCrashNoticeWork(const QString& text)
{
    // Cut on a whole character: the buffer is the notice's argument.
    QByteArray bytes = text.toUtf8();
    const int next = 1 - g_crash.workIndex;
    const qsizetype room = qsizetype(sizeof g_crash.work[next]) - 1;
    if (bytes.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    CopyText(g_crash.work[next], sizeof g_crash.work[next], bytes);
    g_crash.workIndex = next;
}

bool IsCrashNoticeRun(int argc, char* argv[])
{
    return argc >= 2 && std::strcmp(argv[1], NoticeArgument) == 0;
}

bool RunCrashNoticeIfAsked(int argc, char* argv[])
{
    if (!IsCrashNoticeRun(argc, argv))
        return false;
    QApplication app(argc, argv);
    InstallTranslations(&app, ProgramLanguage());
    QString text = QCoreApplication::translate("ExceptionHandler", "Во время работы программы произошла критическая ошибка.");
    const QString work = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    if (!work.isEmpty())
        text += QLatin1Char('\n') + work;
    text += QLatin1Char('\n') + QCoreApplication::translate("ExceptionHandler", "Смотрите последний файл журналирования в папке logs.");
    QMessageBox::information(nullptr, QCoreApplication::translate("ExceptionHandler", "Критическая ошибка!"), text);
    return true;
}

} // namespace tvp
