#pragma once

// What the benchmarks share: their command line, a scratch folder, output, and reading the
// process's own memory figures.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

struct BenchOptions
{
    // The benchmark's defaults, before the command line.
    explicit BenchOptions(double defaultAmount = 0, int defaultRuns = 5)
        : amount(defaultAmount)
        , runs(defaultRuns)
    { }

    double amount; // the benchmark's own size option: megabytes, modules …
    int runs;
    QString dir;
    bool keep = false;
};

// Parses "[AMOUNT_OPTION N] [--runs N] [--dir PATH] [--keep]"; false on anything else.
bool ParseBenchOptions(const QStringList& args, const QString& amountOption, BenchOptions& options);
// ParseBenchOptions, or false after the usage line of the benchmark NAME on standard error;
// amountValue names the amount in that line ("N", "MB").
bool ParseBenchArguments(const QStringList& args, const char* name, const QString& amountOption, BenchOptions& options,
    const char* amountValue = "N");
// Before the application object: off screen unless the caller chose a platform.
void PreferOffscreen();
// Qt's own messages would time themselves into the figures: they go nowhere.
void DropQtMessages();
// A scratch folder under --dir (or the temporary folder), kept afterwards with --keep; null
// after a message when it cannot be made.
std::unique_ptr<QTemporaryDir> MakeBenchFolder(const BenchOptions& options, const QString& prefix);
// MakeBenchFolder made the current folder and the program folder, so that the log file and
// soft-check records land there; null after a message when it cannot be.
std::unique_ptr<QTemporaryDir> MakeBenchProgramFolder(const BenchOptions& options, const QString& prefix);

QTextStream& BenchOut();
// A field of /proc/self/status in kB (VmHWM, VmRSS …), or -1.
qint64 StatusKb(const char* field);
double Median(std::vector<double> values);

// The baseline every benchmark compares with: the whole file read into memory at once.
struct PlainRead
{
    double ms = 0;
    qint64 baseKb = 0; // VmHWM before the read
    qint64 peakKb = 0; // VmHWM after it
    qint64 bytes = 0;
};
bool MeasurePlainRead(const QString& file, PlainRead& result);
