// Load and save speed and peak memory of ddval files, against a plain read and write of the
// same bytes. Run by hand: ddval_load [--size MB] [--runs N] [--dir PATH] [--keep]
//
// Every measurement runs in a fresh child process of this program, so that one measurement's
// heap and peak memory do not leak into the next; the file is read once beforehand so that all
// of them see a warm page cache, and plain and ddval runs alternate in order.

#include "bench_support.h"
#include "child_waits.h"
#include "ddval_file.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// The subtype string is passed to every DDValFile::Load and Save here, so the children read the
// parent's file under the same subtype it was written with.
const char* const Subtype = "scene";
// Bytes of noise in each module's "mesh" value; ShapeFor divides half the requested size by it to
// get the module count.
constexpr int ModuleBinary = 50 * 1024;
// Bytes of noise in each shared mesh's "data" value; ShapeFor divides the other half of the
// requested size by it.
constexpr int MeshBinary = 300 * 1024;
// BuildTree opens a new room dir at module 0, 100, 200 and so on, so module 150 lands in the
// second room.
constexpr int ModulesPerRoom = 100;

// Resets VmHWM to the current RSS, so a peak can be attributed to what follows.
bool ResetPeak()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    // fclose is checked as well as fputs because a buffered write may only fail when it is flushed
    // on close; on either failure the callers fall back to VmHWM as their base.
    return std::fclose(f) == 0 && ok;
}

struct Rng
{
    // BuildTree seeds this with a fixed nonzero value, so every build yields the same bytes; a
    // zero state would stay zero through the shifts and the multiply.
    quint64 s;
    quint64 Next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1DULL;
    }
};

// Incompressible bytes, distinct for every value, so nothing is shared or zero-page backed.
QByteArray Noise(Rng& rng, int size)
{
    QByteArray b(size, Qt::Uninitialized);
    char* p = b.data();
    int i = 0;
    // Whole 8-byte words come first, then the tail byte by byte from the low bits of fresh
    // outputs: for size 13 that is one word and five single bytes.
    for (; i + 8 <= size; i += 8) {
        const quint64 v = rng.Next();
        std::memcpy(p + i, &v, 8);
    }
    for (; i < size; ++i)
        p[i] = char(rng.Next());
    return b;
}

QByteArray Floats(std::initializer_list<float> values)
{
    // Copies the floats' raw bytes in host byte order, sizeof(float) bytes per value, so three
    // 4-byte floats give a 12-byte binary.
    return QByteArray(reinterpret_cast<const char*>(std::data(values)), qsizetype(values.size() * sizeof(float)));
}

struct Shape
{
    int modules = 0;
    int meshes = 0;
};

// Half the bytes in module-like dirs with a 50 KB mesh each, half in 300 KB shared meshes.
Shape ShapeFor(double megabytes)
{
    // Here MB means MiB. For 200, bytes is 209,715,200, and half of it gives 2,048 modules of
    // 51,200 bytes. The other half gives 341 meshes of 307,200 bytes after truncation, and at
    // least one of each is kept for tiny sizes.
    const double bytes = megabytes * 1024 * 1024;
    Shape s;
    s.modules = std::max(1, int(bytes * 0.5 / ModuleBinary));
    s.meshes = std::max(1, int(bytes * 0.5 / MeshBinary));
    return s;
}

ValDir* BuildTree(const Shape& shape)
{
    // With a fixed seed every call builds an identical tree, so the parent's expected counts hold
    // for what the children load.
    Rng rng { 0x9E3779B97F4A7C15ULL };
    // The caller owns the returned root and deletes it, as RunParent does after saving.
    auto* root = new ValDir(nullptr, QStringLiteral("project"));
    root->SetInt(QStringLiteral("version"), 3);
    root->SetUnicodeString(QStringLiteral("title"), QStringLiteral("Кухня, вариант 2"));

    ValDir* rooms = root->NewDir(QStringLiteral("rooms"));
    ValDir* room = nullptr;
    // room is set before its first use, because i == 0 always opens a room.
    for (int i = 0; i < shape.modules; ++i) {
        if (i % ModulesPerRoom == 0) {
            room = new ValDir(rooms, QStringLiteral("room"));
            room->SetUnicodeString(QStringLiteral("name"), QStringLiteral("Комната %1").arg(i / ModulesPerRoom));
        }
        auto* m = new ValDir(room, QStringLiteral("module"));
        m->SetInt(QStringLiteral("id"), i);
        m->SetString(QStringLiteral("code"), QStringLiteral("MOD-%1").arg(i, 6, 10, QLatin1Char('0')));
        m->SetUnicodeString(QStringLiteral("name"), QStringLiteral("Шкаф навесной %1").arg(i));
        m->SetFloat(QStringLiteral("price"), 1234.5f + float(i));
        m->SetBool(QStringLiteral("visible"), i % 7 != 0);
        // Lays modules on a grid of 40 per row, 600 apart: module 41 sits at x 600, z 600.
        m->SetBinary(QStringLiteral("pos"), Floats({ float(i % 40) * 600.0f, 0.0f, float(i / 40) * 600.0f }));
        m->SetBinary(QStringLiteral("rot"), Floats({ 0.0f, 0.0f, 0.0f, 1.0f }));
        m->SetBinary(QStringLiteral("mesh"), Noise(rng, ModuleBinary));
        auto* mat = new ValDir(m, QStringLiteral("material"));
        mat->SetUnicodeString(QStringLiteral("name"), QStringLiteral("Дуб сонома"));
        mat->SetBinary(QStringLiteral("color"), Floats({ 0.8f, 0.7f, 0.5f, 1.0f }));
    }

    ValDir* meshes = root->NewDir(QStringLiteral("meshes"));
    for (int i = 0; i < shape.meshes; ++i) {
        auto* m = new ValDir(meshes, QStringLiteral("mesh"));
        m->SetInt(QStringLiteral("id"), i);
        m->SetBinary(QStringLiteral("data"), Noise(rng, MeshBinary));
    }
    return root;
}

struct Count
{
    qint64 dirs = 0;
    qint64 values = 0;
    qint64 bytes = 0;
};

void CountTree(const ValDir* dir, Count& c)
{
    // The dir itself counts, so a lone root gives one dir. bytes sums Val::Size over every value,
    // and ChildLoad reports that sum as its check.
    ++c.dirs;
    for (const Val& v : dir->GetValues()) {
        ++c.values;
        c.bytes += v.Size();
    }
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        CountTree(child, c);
}

// --- children: each prints one line "ms base_kb peak_kb check" ---------------------------------

int Report(double ms, qint64 baseKb, qint64 peakKb, qint64 check)
{
    // RunChild accepts only a line of exactly five space-separated fields starting with RESULT, so
    // none of these values may contain a space.
    BenchOut() << "RESULT " << QString::number(ms, 'f', 3) << ' ' << baseKb << ' ' << peakKb << ' ' << check
               << Qt::endl;
    // Exit status 0 is what lets RunChild treat the child as successful before it parses this
    // line.
    return 0;
}

int ChildRead(const QString& file)
{
    PlainRead r;
    // The check is the byte count MeasurePlainRead returns, which the parent compares with the
    // file size.
    if (!MeasurePlainRead(file, r))
        return 1;
    return Report(r.ms, r.baseKb, r.peakKb, r.bytes);
}

int ChildLoad(const QString& file)
{
    // The peak is not reset here, so the base is the peak before the load. own/file then shows how
    // far the load pushed it above what the process already had.
    const qint64 base = StatusKb("VmHWM");
    QElapsedTimer t;
    t.start();
    ValDir* root = DDValFile::Load(file, QString::fromLatin1(Subtype));
    // Timing stops before the null check and before counting, so the tree walk below is not part
    // of the load time.
    const double ms = t.nsecsElapsed() / 1e6;
    const qint64 peak = StatusKb("VmHWM");
    if (!root)
        return 1;
    Count c;
    // Counting happens after timing; its byte sum must equal the parent's expected.bytes or the
    // benchmark stops.
    CountTree(root, c);
    delete root;
    return Report(ms, base, peak, c.bytes);
}

// Save and plain write start from the data already in memory; only the writing is timed and
// only its own peak (above the resident set before it) is reported.
int ChildSave(const QString& file, const QString& target)
{
    // The load is untimed setup; ResetPeak below clears its peak when the reset works.
    ValDir* root = DDValFile::Load(file, QString::fromLatin1(Subtype));
    if (!root)
        return 1;
    const bool reset = ResetPeak();
    // If the reset fails, VmHWM still holds the load's peak and becomes the base, so the save's
    // reported rise can come out smaller than the real one.
    const qint64 base = reset ? StatusKb("VmRSS") : StatusKb("VmHWM");
    QElapsedTimer t;
    t.start();
    const bool ok = DDValFile::Save(target, QString::fromLatin1(Subtype), root);
    const double ms = t.nsecsElapsed() / 1e6;
    const qint64 peak = StatusKb("VmHWM");
    delete root;
    if (!ok)
        return 1;
    // The saved file's size is the check, and the parent compares it with the size of the file it
    // saved itself.
    return Report(ms, base, peak, QFileInfo(target).size());
}

// sync: also fdatasync before closing, as a save that must survive a crash does.
int ChildWrite(const QString& file, const QString& target, bool sync)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    // The whole file is in memory before timing starts, matching ChildSave, which starts from an
    // already loaded tree.
    const QByteArray all = in.readAll();
    in.close();
    const bool reset = ResetPeak();
    const qint64 base = reset ? StatusKb("VmRSS") : StatusKb("VmHWM");
    QElapsedTimer t;
    t.start();
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // flush hands Qt's buffer to the descriptor, so the fdatasync below covers every written byte.
    bool ok = f.write(all) == all.size() && f.flush();
    if (sync)
        ok = ::fdatasync(f.handle()) == 0 && ok;
    f.close();
    // The close is included in the timed span.
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok)
        return 1;
    return Report(ms, base, StatusKb("VmHWM"), QFileInfo(target).size());
}

// --- parent ----------------------------------------------------------------------------------

struct Sample
{
    double ms = 0;
    qint64 baseKb = 0;
    qint64 peakKb = 0;
    qint64 check = 0;
};

bool RunChild(const QStringList& args, Sample& s)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // Only stdout is parsed, so the child's stderr is discarded.
    p.setStandardErrorFile(QProcess::nullDevice()); // Load logs header lines
    p.start(QCoreApplication::applicationFilePath(), QStringList { QStringLiteral("--child") } + args);
    if (!child::Succeeded(p, -1)) {
        QTextStream(stderr) << "child " << args.join(QLatin1Char(' ')) << " failed\n";
        return false;
    }
    // Other output lines are skipped and the first well-formed RESULT line wins; a child without
    // one counts as failed.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 5 && f[0] == "RESULT") {
            s = { f[1].toDouble(), f[2].toLongLong(), f[3].toLongLong(), f[4].toLongLong() };
            return true;
        }
    }
    return false;
}

struct Series
{
    QString label;
    std::vector<Sample> samples;

    double MinMs() const
    {
        // Starting from front() means the series must hold at least one sample.
        double m = samples.front().ms;
        for (const Sample& s : samples)
            m = std::min(m, s.ms);
        return m;
    }
    double MedianMs() const
    {
        std::vector<double> v;
        for (const Sample& s : samples)
            v.push_back(s.ms);
        std::sort(v.begin(), v.end());
        // This is the upper median: with four runs it is the third smallest time.
        return v[v.size() / 2];
    }
    qint64 MaxPeakKb() const
    {
        qint64 m = 0;
        for (const Sample& s : samples)
            m = std::max(m, s.peakKb);
        return m;
    }
    qint64 MaxDeltaKb() const
    {
        // Starting at 0 keeps a peak below its base, as can follow a failed reset, from turning
        // the result negative.
        qint64 m = 0;
        for (const Sample& s : samples)
            m = std::max(m, s.peakKb - s.baseKb);
        return m;
    }
};

int Usage()
{
    QTextStream(stderr) << "usage: ddval_load [--size MB] [--runs N] [--dir PATH] [--keep]\n";
    return 2;
}

int RunParent(const QStringList& args)
{
    BenchOptions options;
    // This is the size in MB when --size is absent; the other fields come from ParseBenchOptions.
    options.amount = 200;
    if (!ParseBenchOptions(args, QStringLiteral("--size"), options))
        return Usage();
    const double sizeMb = options.amount;
    const int runs = options.runs;
    const bool keep = options.keep;
    const std::unique_ptr<QTemporaryDir> folder = MakeBenchFolder(options, QStringLiteral("ddval_bench"));
    if (!folder)
        return 1;
    QTemporaryDir& tmp = *folder;
    const QString file = tmp.filePath(QStringLiteral("bench.ddval"));
    const QString copy = tmp.filePath(QStringLiteral("copy.ddval"));

    const Shape shape = ShapeFor(sizeMb);
    QElapsedTimer t;
    t.start();
    Count expected;
    {
        // The tree lives only in this block, so its memory is freed before any child starts.
        ValDir* root = BuildTree(shape);
        CountTree(root, expected);
        const double buildMs = t.nsecsElapsed() / 1e6;
        t.restart();
        const bool saved = DDValFile::Save(file, QString::fromLatin1(Subtype), root);
        const double saveMs = t.nsecsElapsed() / 1e6;
        delete root;
        if (!saved) {
            QTextStream(stderr) << "saving " << file << " failed\n";
            return 1;
        }
        BenchOut() << "tree built in " << QString::number(buildMs, 'f', 0) << " ms, first save "
                   << QString::number(saveMs, 'f', 0) << " ms (in the building process)\n";
    }
    const qint64 fileSize = QFileInfo(file).size();
    const double fileMb = fileSize / (1024.0 * 1024.0);

    // Warm the page cache so that neither side pays for the disk.
    {
        // The warm run's sample is thrown away; the run only reads the file once.
        Sample warm;
        if (!RunChild({ QStringLiteral("read"), file }, warm))
            return 1;
    }

    Series read { QStringLiteral("plain read (QFile::readAll)"), {} };
    Series load { QStringLiteral("DDValFile::Load"), {} };
    Series write { QStringLiteral("plain write (QFile::write)"), {} };
    Series syncWrite { QStringLiteral("plain write + fdatasync"), {} };
    Series save { QStringLiteral("DDValFile::Save"), {} };
    for (int r = 0; r < runs; ++r) {
        Sample a, b, c, d, e;
        // Alternate which side goes first, so neither always follows the other's cache effects.
        const bool readFirst = r % 2 == 0;
        bool ok = true;
        if (readFirst)
            ok = RunChild({ QStringLiteral("read"), file }, a) && RunChild({ QStringLiteral("load"), file }, b);
        else
            ok = RunChild({ QStringLiteral("load"), file }, b) && RunChild({ QStringLiteral("read"), file }, a);
        // Each write starts without an old file to replace, so none pays for freeing one.
        auto writeFresh = [&](const QString& mode, Sample& s) {
            QFile::remove(copy);
            return RunChild({ mode, file, copy }, s);
        };
        // The writes always run in this order, each from the same source file. The sample letters
        // do not follow that order: e is the synced write and d is the save.
        ok = ok && writeFresh(QStringLiteral("write"), c) && writeFresh(QStringLiteral("syncwrite"), e)
            && writeFresh(QStringLiteral("save"), d);
        if (!ok)
            return 1;
        // Every child must report exactly the bytes the parent wrote or counted, and one mismatch
        // stops the whole benchmark.
        if (a.check != fileSize || b.check != expected.bytes || c.check != fileSize || d.check != fileSize
            || e.check != fileSize) {
            QTextStream(stderr) << "a child saw different data than was written\n";
            return 1;
        }
        read.samples.push_back(a);
        load.samples.push_back(b);
        write.samples.push_back(c);
        syncWrite.samples.push_back(e);
        save.samples.push_back(d);
    }

    BenchOut() << "file " << QString::number(fileMb, 'f', 1) << " MiB: " << expected.dirs << " dirs, "
               << expected.values << " values (" << shape.modules << " modules with 50 KiB, " << shape.meshes
               << " meshes of 300 KiB); " << runs << " runs, each in a fresh process, warm page cache\n\n";
    BenchOut() << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                      .arg(QStringLiteral("operation"), -30)
                      .arg(QStringLiteral("min ms"), 9)
                      .arg(QStringLiteral("median ms"), 10)
                      .arg(QStringLiteral("MiB/s"), 8)
                      .arg(QStringLiteral("peak/file"), 10)
                      .arg(QStringLiteral("own/file"), 9);
    for (const Series* s : { &read, &load, &write, &syncWrite, &save }) {
        BenchOut() << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                          .arg(s->label, -30)
                          .arg(s->MinMs(), 9, 'f', 1)
                          .arg(s->MedianMs(), 10, 'f', 1)
                          .arg(fileMb / (s->MedianMs() / 1000.0), 8, 'f', 0)
                          .arg(s->MaxPeakKb() * 1024.0 / fileSize, 10, 'f', 2)
                          .arg(s->MaxDeltaKb() * 1024.0 / fileSize, 9, 'f', 2);
    }
    BenchOut() << "\npeak/file: VmHWM of the whole process over the file size; own/file: the rise of the\n"
                  "peak during the operation alone (for writes, above the resident data before it).\n\n";

    const double loadRatio = load.MedianMs() / read.MedianMs();
    // The save is compared with the synced write, since both hand their data to the disk before
    // returning.
    const double saveRatio = save.MedianMs() / syncWrite.MedianMs();
    // This takes the worst whole-process peak over all load runs: a 250 MiB peak over a 200 MiB
    // file gives 1.25, within the 1.3 target.
    const double memRatio = load.MaxPeakKb() * 1024.0 / fileSize;
    auto verdict = [](bool pass) { return pass ? QStringLiteral("met") : QStringLiteral("MISSED"); };
    BenchOut() << "load time / plain read:   " << QString::number(loadRatio, 'f', 2)
               << "x  (target <= 2x: " << verdict(loadRatio <= 2.0) << ")\n";
    BenchOut() << "load peak / file size:    " << QString::number(memRatio, 'f', 2)
               << "x  (target <= 1.3x: " << verdict(memRatio <= 1.3) << "; the load's own rise "
               << QString::number(load.MaxDeltaKb() * 1024.0 / fileSize, 'f', 2) << "x)\n";
    BenchOut() << "save time / synced write: " << QString::number(saveRatio, 'f', 2) << "x  (no target)\n";
    if (keep)
        BenchOut() << "kept " << file << " (profile a load with: ddval_load --child load FILE)\n";
    BenchOut().flush();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // A child is this same program started with --child by RunChild. Each mode needs its exact
    // argument count, and anything else prints the usage and exits 2.
    if (args.value(0) == QLatin1String("--child")) {
        const QString mode = args.value(1);
        if (mode == QLatin1String("read") && args.size() == 3)
            return ChildRead(args[2]);
        if (mode == QLatin1String("load") && args.size() == 3)
            return ChildLoad(args[2]);
        if (mode == QLatin1String("save") && args.size() == 4)
            return ChildSave(args[2], args[3]);
        if (mode == QLatin1String("write") && args.size() == 4)
            return ChildWrite(args[2], args[3], false);
        if (mode == QLatin1String("syncwrite") && args.size() == 4)
            return ChildWrite(args[2], args[3], true);
        return Usage();
    }
    // Without --child, all arguments go to the option parser in RunParent.
    return RunParent(args);
}
