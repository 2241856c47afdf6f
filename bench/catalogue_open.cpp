// Time and peak memory of opening a generated catalogue (the file read into its value tree, then
// the folder tree built over "modules", which creates every module and fully loads those with
// material configurations), against a plain read of the same file. Run by hand:
//   catalogue_open [--modules N] [--runs N] [--dir PATH] [--keep]
//
// Each measurement runs in a fresh child process of this program, so that heaps and peaks do not
// carry over; the file is read once beforehand so that every run sees a warm page cache, and the
// two kinds of run alternate.

#include "bench_support.h"
#include "child_waits.h"
#include "base.h"
#include "base_tree_item.h"
#include "demo_content.h"
#include "module.h"
#include "valdir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// --- children: each prints "RESULT total_ms base_kb peak_kb load_ms load_peak_kb tree_ms modules loaded"

int Report(double totalMs, qint64 baseKb, qint64 peakKb, double loadMs, qint64 loadPeakKb, double treeMs,
    qint64 modules, qint64 loaded)
{
    // The parent splits this line on spaces and takes only a line of exactly nine words. No field
    // may contain a space, and the field order must match RunChild's. Qt::endl flushes, so the
    // line is written before the child exits.
    BenchOut() << "RESULT " << QString::number(totalMs, 'f', 3) << ' ' << baseKb << ' ' << peakKb << ' '
               << QString::number(loadMs, 'f', 3) << ' ' << loadPeakKb << ' ' << QString::number(treeMs, 'f', 3) << ' '
               << modules << ' ' << loaded << Qt::endl;
    return 0;
}

// The plain read reported in the same layout: the load fields repeat the total, the tree time is
// 0, and the modules slot carries the byte count.
int ChildRead(const QString& file)
{
    PlainRead r;
    if (!MeasurePlainRead(file, r))
        return 1;
    return Report(r.ms, r.baseKb, r.peakKb, r.ms, r.peakKb, 0, r.bytes, 0);
}

// What the main window's catalogue loading does for the modules, without the log window.
int ChildOpen(const QString& file)
{
    // The widget and folder icon are set up before the baseline and the clock, so what they
    // allocate is not counted.
    QTreeWidget widget;
    BaseTreeItem::GetFolderIcon();
    const qint64 base = StatusKb("VmHWM");
    QElapsedTimer t;
    t.start();
    const std::shared_ptr<Base> catalogue = Base::Load(file);
    const double loadMs = t.nsecsElapsed() / 1e6;
    // The peak right after Base::Load, so the load's own share of memory can be told from the
    // tree's.
    const qint64 loadPeak = StatusKb("VmHWM");
    // Checked only after the figures are taken, so a failed load ends with exit code 1 and prints
    // no RESULT line.
    if (!catalogue)
        return 1;
    ValDir* modules = catalogue->GetValDir()->FindDir(QStringLiteral("modules"));
    if (!modules)
        return 1;
    new BaseTreeItem(&widget, std::shared_ptr<const CatalogueFolder>(CatalogueFolder::Load(modules)));
    // Includes the load; the tree time reported is this minus loadMs.
    const double totalMs = t.nsecsElapsed() / 1e6;
    const qint64 peak = StatusKb("VmHWM");
    qint64 loaded = 0;
    // Counts the modules in g_modules that report IsLoaded, beside their total.
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules))
        loaded += module->IsLoaded() ? 1 : 0;
    return Report(totalMs, base, peak, loadMs, loadPeak, totalMs - loadMs, g_modules.size(), loaded);
}

// --- parent ------------------------------------------------------------------------------------

struct Sample
{
    double totalMs = 0;
    qint64 baseKb = 0;
    qint64 peakKb = 0;
    double loadMs = 0;
    qint64 loadPeakKb = 0;
    double treeMs = 0;
    qint64 modules = 0;
    qint64 loaded = 0;
};

bool RunChild(const QStringList& args, Sample& s)
{
    // Runs this same executable with --child in front of args; stdout is read for the RESULT line.
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The loaders log every header and catalogue message there.
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QCoreApplication::applicationFilePath(), QStringList { QStringLiteral("--child") } + args);
    if (!child::Succeeded(p, -1)) {
        QTextStream(stderr) << "child " << args.join(QLatin1Char(' ')) << " failed\n";
        return false;
    }
    // Takes the first RESULT line; output without one returns false without a message.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 9 && f[0] == "RESULT") {
            s = { f[1].toDouble(), f[2].toLongLong(), f[3].toLongLong(), f[4].toDouble(), f[5].toLongLong(),
                f[6].toDouble(), f[7].toLongLong(), f[8].toLongLong() };
            return true;
        }
    }
    return false;
}

// The samples of one kind of run. Values maps each sample through f, and the others summarise one
// figure. The min and max calls need at least one sample, which ParseBenchOptions guarantees by
// rejecting zero runs.
struct Series
{
    QString label;
    std::vector<Sample> samples;

    template <class F> std::vector<double> Values(F f) const
    {
        std::vector<double> v;
        for (const Sample& s : samples)
            v.push_back(f(s));
        return v;
    }
    double MinMs() const
    {
        const auto v = Values([](const Sample& s) { return s.totalMs; });
        return *std::min_element(v.begin(), v.end());
    }
    double MedianMs() const
    {
        return Median(Values([](const Sample& s) { return s.totalMs; }));
    }
    double MaxDeltaMb() const
    {
        // Memory added above the child's baseline: base 51200 kB and peak 153600 kB give 100 MB.
        const auto v = Values([](const Sample& s) { return double(s.peakKb - s.baseKb) / 1024.0; });
        return *std::max_element(v.begin(), v.end());
    }
    double MaxPeakMb() const
    {
        const auto v = Values([](const Sample& s) { return double(s.peakKb) / 1024.0; });
        return *std::max_element(v.begin(), v.end());
    }
};

int Usage()
{
    QTextStream(stderr) << "usage: catalogue_open [--modules N] [--runs N] [--dir PATH] [--keep]\n";
    return 2;
}

int RunParent(const QStringList& args)
{
    BenchOptions bench;
    bench.amount = 2000;
    if (!ParseBenchOptions(args, QStringLiteral("--modules"), bench))
        return Usage();
    const int modules = int(bench.amount);
    const int runs = bench.runs;
    const bool keep = bench.keep;
    const std::unique_ptr<QTemporaryDir> folder = MakeBenchFolder(bench, QStringLiteral("catalogue_bench"));
    if (!folder)
        return 1;
    QTemporaryDir& tmp = *folder;

    DemoOptions options;
    // The catalogue is never smaller than the demo's own module count.
    options.modules = std::max(modules, DemoModuleCount());
    QElapsedTimer t;
    t.start();
    QString error;
    if (!WriteDemoCatalogue(tmp.path(), options, &error)) {
        QTextStream(stderr) << "generating the catalogue failed: " << error << '\n';
        return 1;
    }
    const QString file = tmp.filePath(DemoCatalogueFileName(options));
    const double fileMb = QFileInfo(file).size() / (1024.0 * 1024.0);
    BenchOut() << "catalogue of " << options.modules << " modules generated in " << QString::number(t.elapsed())
               << " ms: " << QString::number(fileMb, 'f', 1) << " MB"
               << (keep ? QStringLiteral(" (") + file + ')' : QString()) << '\n';

    // A discarded read that puts the file in the page cache before any measured run.
    Sample warm;
    if (!RunChild({ QStringLiteral("read"), file }, warm))
        return 1;

    Series read { QStringLiteral("plain read (QFile::readAll)"), {} };
    Series open { QStringLiteral("catalogue open"), {} };
    for (int r = 0; r < runs; ++r) {
        Sample a, b;
        // Even runs read first and odd runs open first, so neither kind always follows the other.
        const bool readFirst = r % 2 == 0;
        const bool ok = readFirst
            ? RunChild({ QStringLiteral("read"), file }, a) && RunChild({ QStringLiteral("open"), file }, b)
            : RunChild({ QStringLiteral("open"), file }, b) && RunChild({ QStringLiteral("read"), file }, a);
        // Any failed child ends the whole benchmark with 1.
        if (!ok)
            return 1;
        read.samples.push_back(a);
        open.samples.push_back(b);
    }

    // The module counts printed come from the last open run.
    const Sample& last = open.samples.back();
    BenchOut() << "modules created " << last.modules << ", fully loaded at open " << last.loaded << "; " << runs
               << " runs each\n\n";
    auto row = [](const QString& label, double minMs, double medianMs, double deltaMb, double peakMb) {
        BenchOut() << label.leftJustified(34) << QString::number(minMs, 'f', 1).rightJustified(10)
                   << QString::number(medianMs, 'f', 1).rightJustified(10)
                   << QString::number(deltaMb, 'f', 1).rightJustified(12)
                   << QString::number(peakMb, 'f', 1).rightJustified(12) << '\n';
    };
    BenchOut() << QStringLiteral("").leftJustified(34) << QStringLiteral("min ms").rightJustified(10)
               << QStringLiteral("median ms").rightJustified(10) << QStringLiteral("peak +MB").rightJustified(12)
               << QStringLiteral("peak MB").rightJustified(12) << '\n';
    row(read.label, read.MinMs(), read.MedianMs(), read.MaxDeltaMb(), read.MaxPeakMb());
    row(open.label, open.MinMs(), open.MedianMs(), open.MaxDeltaMb(), open.MaxPeakMb());
    const double loadMedian = Median(open.Values([](const Sample& s) { return s.loadMs; }));
    const double treeMedian = Median(open.Values([](const Sample& s) { return s.treeMs; }));
    // The median of the added kilobytes, turned into MB afterwards.
    const double loadDeltaMb
        = Median(open.Values([](const Sample& s) { return double(s.loadPeakKb - s.baseKb); })) / 1024.0;
    BenchOut() << "  of which Base::Load (median)     " << QString::number(loadMedian, 'f', 1).rightJustified(10)
               << " ms, peak +" << QString::number(loadDeltaMb, 'f', 1) << " MB\n"
               << "  of which folder tree and modules " << QString::number(treeMedian, 'f', 1).rightJustified(10)
               << " ms\n";
    // Added read memory is floored at 0.001 MB, so a read that adds no peak still gives a finite
    // ratio.
    BenchOut() << "\nopen / plain read: " << QString::number(open.MedianMs() / read.MedianMs(), 'f', 1) << "x time, "
               << QString::number(open.MaxDeltaMb() / std::max(read.MaxDeltaMb(), 0.001), 'f', 1)
               << "x added peak memory; " << QString::number(open.MedianMs() / last.modules, 'f', 3)
               << " ms per module\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Read from argv before QApplication exists. args keeps "--child" at index 0, so the mode is
    // args[1] and the file is args[2].
    const bool child = argc >= 2 && qstrcmp(argv[1], "--child") == 0;
    // Previews and folder icons are pixmaps, which need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!child)
        return RunParent(args);
    if (args.size() == 3 && args[1] == QLatin1String("read"))
        return ChildRead(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("open"))
        return ChildOpen(args[2]);
    // A child with any other arguments prints the usage line and exits with 2.
    return Usage();
}
