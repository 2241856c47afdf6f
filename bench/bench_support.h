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
    double amount = 0; // the benchmark's own size option: megabytes, modules …
    int runs = 5;
    QString dir;
    bool keep = false;
};

// Parses "[AMOUNT_OPTION N] [--runs N] [--dir PATH] [--keep]"; false on anything else.
bool ParseBenchOptions(const QStringList& args, const QString& amountOption, BenchOptions& options);
// A scratch folder under --dir (or the temporary folder), kept afterwards with --keep; null
// after a message when it cannot be made.
std::unique_ptr<QTemporaryDir> MakeBenchFolder(const BenchOptions& options, const QString& prefix);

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
