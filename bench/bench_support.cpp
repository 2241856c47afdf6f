/*
 * Implements the helpers the benchmarks share: parsing the command line into BenchOptions, scratch
 * folders removed afterwards unless kept, one shared stdout stream, memory figures from
 * /proc/self/status, the median of timings, and the plain-read baseline. ParseBenchArguments wraps
 * ParseBenchOptions with a usage line, and MakeBenchProgramFolder builds on MakeBenchFolder.
 */
#include "bench_support.h"

#include "program_globals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

// Options may come in any order and may repeat, with the last one winning. An option without its
// value, because it is last in the list, fails like an unknown word.
bool ParseBenchOptions(const QStringList& args, const QString& amountOption, BenchOptions& options)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if (a == amountOption && i + 1 < args.size())
            options.amount = args[++i].toDouble(&ok);
        else if (a == QLatin1String("--runs") && i + 1 < args.size())
            options.runs = args[++i].toInt(&ok);
        else if (a == QLatin1String("--dir") && i + 1 < args.size())
            options.dir = args[++i];
        else if (a == QLatin1String("--keep"))
            options.keep = true;
        else
            return false;
        // This runs after every option and checks the whole of options, defaults included, as well
        // as whether the number just read parsed.
        if (!ok || options.amount <= 0 || options.runs <= 0)
            return false;
    }
    return true;
}

bool ParseBenchArguments(const QStringList& args, const char* name, const QString& amountOption, BenchOptions& options,
    const char* amountValue)
{
    if (ParseBenchOptions(args, amountOption, options))
        return true;
    QTextStream(stderr) << "usage: " << name << " [" << amountOption << ' ' << amountValue
                        << "] [--runs N] [--dir PATH] [--keep]\n";
    return false;
}

void PreferOffscreen()
{
    // Only when the variable is unset or empty, so a platform chosen by the caller stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void DropQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

std::unique_ptr<QTemporaryDir> MakeBenchFolder(const BenchOptions& options, const QString& prefix)
{
    // QTemporaryDir replaces the XXXXXX with characters of its own, so runs with the same prefix
    // do not clash.
    auto folder = std::make_unique<QTemporaryDir>((options.dir.isEmpty() ? QDir::tempPath() : options.dir)
        + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
    if (!folder->isValid()) {
        QTextStream(stderr) << "cannot create a temporary folder\n";
        return nullptr;
    }
    folder->setAutoRemove(!options.keep);
    return folder;
}

std::unique_ptr<QTemporaryDir> MakeBenchProgramFolder(const BenchOptions& options, const QString& prefix)
{
    std::unique_ptr<QTemporaryDir> folder = MakeBenchFolder(options, prefix);
    if (!folder)
        return nullptr;
    if (!QDir::setCurrent(folder->path())) {
        QTextStream(stderr) << "cannot enter " << folder->path() << '\n';
        return nullptr;
    }
    g_programFolder = folder->path() + QLatin1Char('/');
    return folder;
}

QTextStream& BenchOut()
{
    // One stream, built on first use and shared by every caller.
    static QTextStream s(stdout);
    return s;
}

// A line such as "VmHWM:   12345 kB" loses its key, is trimmed, and its first space-separated
// word, 12345, is parsed. It gives -1 when the file cannot be opened or has no such field.
qint64 StatusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: {1, 2, 3, 4} gives 3. At least one value is needed.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool MeasurePlainRead(const QString& file, PlainRead& result)
{
    // Taken before the clock starts. The time covers opening and reading; a failed open returns
    // after baseKb alone has been set.
    result.baseKb = StatusKb("VmHWM");
    QElapsedTimer t;
    t.start();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    result.ms = t.nsecsElapsed() / 1e6;
    result.peakKb = StatusKb("VmHWM");
    result.bytes = all.size();
    return true;
}
