// Time of saving, opening and closing a furnished project through the main window, at N modules
// and at 8 N: a generated room from the demo catalogue (cabinets with doors and shelves, tables,
// chairs, lamps), saved with MainWindow::SaveProject (the scene into the tree, then the atomic
// write), opened with MainWindow::OpenProjectFile (the bounded read, the scene cleared and rebuilt
// from the tree, the dealer-data check) and closed by File → New. The save's preview picture is
// counted; the view shows the project before each save, as the window does before a user can ask
// for one, and that first frame after an open is timed apart. The recovery copy while working is
// timed in its two parts: what the window's thread takes (the project's tree of the copy's own, the
// furniture's values taken for the writer, no picture drawn; goal under 50 ms at 8,000 modules) and
// what the writer's thread does with it (the furniture's entries and the bytes, then the disk with
// its flushes). Goals: each under 500 ms at 8,000 modules,
// and 8 N within 10 times N (linear growth). Needs a display (xvfb-run). Run by hand:
//   xvfb-run -a -s "-screen 0 1280x1024x24" project_io [--modules N] [--runs N] [--dir PATH] [--keep]

#include "bench_demo.h"

#include "copy_writer.h"
#include "project_guard.h"
#include "recovery_copy.h"
#include "valdir.h"

#include "demo_content.h"
#include "demo_project.h"
#include "gl_view.h"
#include "mainwindow.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "project.h"
#include "project_file.h"
#include "renderer.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "settings_keys.h"
#include "main_window_catalogue.h"
#include "texture_worker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <ctime>
#include <memory>
#include <vector>

namespace {

qint64 s_logLines = 0;

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++s_logLines;
}

struct SizeTimes
{
    int modules = 0;
    int instances = 0;
    qint64 fileKb = 0;
    // Wall time, and the process's processor time (every thread's), which a busy machine
    // stretches less.
    double save = 0;
    double open = 0;
    double close = 0;
    double firstFrame = 0;
    double posted = 0;
    double saveCpu = 0;
    double openCpu = 0;
    double closeCpu = 0;
    double firstFrameCpu = 0;
    // The recovery copy: the window thread's part, and the writer's two steps.
    double copyWindow = 0;
    double copyWindowCpu = 0;
    double copyBytes = 0;
    double copyDisk = 0;
    double postedCpu = 0;
};

double CpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and processor milliseconds since start().
struct StepTimer
{
    void start()
    {
        cpu = CpuMs();
        wall.start();
    }
    void stop(std::vector<double>& walls, std::vector<double>& cpus)
    {
        walls.push_back(double(wall.nsecsElapsed()) / 1e6);
        cpus.push_back(CpuMs() - cpu);
    }
    QElapsedTimer wall;
    double cpu = 0;
};

// A new project furnished with modules, saved, opened and closed runs times; false when a step
// fails or the project does not come back whole.
bool MeasureSize(MainWindow& window, const QString& path, int modules, int runs, SizeTimes& out)
{
    window.GetProject()->MarkSaved();
    window.fileNew();
    // The default room project may bring pieces of its own.
    const qsizetype fresh = window.GetProject()->Scene().AllInstances().size();
    TextureWorker* worker = window.GetGLView()->GetTextureWorker();
    worker->Begin();
    SceneManager& scene = window.GetProject()->Scene();
    const bool furnished = FurnishGrid(scene, int(scene.TopLevelInstances().size()) + modules);
    worker->End();
    if (!furnished) {
        BenchOut() << "project_io: the demo catalogue lacks a module" << Qt::endl;
        return false;
    }
    window.GetGLView()->grabFramebuffer();
    out.modules = modules;
    out.instances = int(window.GetProject()->Scene().AllInstances().size());
    std::vector<double> saves, opens, closes, frames, saveCpus, openCpus, closeCpus, frameCpus, posts, postCpus;
    const auto failed = [](const char* step) {
        BenchOut() << "project_io: " << step << " failed" << Qt::endl;
        return false;
    };
    StepTimer timer;
    {
        // The copy while working, as the guard takes it on its timer.
        std::vector<double> windowParts, windowCpus, bytes, disk;
        std::vector<CopyWriter::Result> results;
        CopyWriter writer([&results](const CopyWriter::Result& result) { results.push_back(result); });
        tvp::recovery::Hold hold;
        QString reason;
        if (!tvp::recovery::Claim(path, &hold, &reason))
            return failed("the copy's name");
        for (int run = 0; run < runs; ++run) {
            timer.start();
            CopyWriter::Job job = window.GetProjectGuard()->TakeCopy();
            timer.stop(windowParts, windowCpus);
            // A copy of another state each time: the writer skips one it wrote already.
            job.tree->SetInt(QStringLiteral("benchRun"), run);
            job.path = hold.path;
            writer.Post(std::move(job));
            writer.Wait();
            if (results.empty() || !results.back().written)
                return failed("the recovery copy");
            bytes.push_back(results.back().bytesMs);
            disk.push_back(results.back().diskMs);
        }
        tvp::recovery::Remove(&hold);
        out.copyWindow = Median(windowParts);
        out.copyWindowCpu = Median(windowCpus);
        out.copyBytes = Median(bytes);
        out.copyDisk = Median(disk);
    }
    for (int run = 0; run < runs; ++run) {
        timer.start();
        if (!window.SaveProject(path))
            return failed("save");
        timer.stop(saves, saveCpus);
        timer.start();
        if (!window.OpenProjectFile(path))
            return failed("open");
        timer.stop(opens, openCpus);
        // What the open left for the event loop (the look for pieces standing in one another)
        // runs before the user can do anything.
        timer.start();
        QCoreApplication::sendPostedEvents();
        timer.stop(posts, postCpus);
        if (int(window.GetProject()->Scene().AllInstances().size()) != out.instances) {
            BenchOut() << "project_io: the project did not come back whole" << Qt::endl;
            return false;
        }
        timer.start();
        window.GetGLView()->grabFramebuffer();
        timer.stop(frames, frameCpus);
        timer.start();
        window.fileNew();
        timer.stop(closes, closeCpus);
        if (window.GetProject()->Scene().AllInstances().size() != fresh)
            return failed("close");
        if (!window.OpenProjectFile(path))
            return failed("open after the close");
        window.GetGLView()->grabFramebuffer();
    }
    out.fileKb = QFileInfo(path).size() / 1024;
    out.save = Median(saves);
    out.open = Median(opens);
    out.close = Median(closes);
    out.firstFrame = Median(frames);
    out.posted = Median(posts);
    out.postedCpu = Median(postCpus);
    out.firstFrameCpu = Median(frameCpus);
    out.saveCpu = Median(saveCpus);
    out.openCpu = Median(openCpus);
    out.closeCpu = Median(closeCpus);
    return true;
}

void PrintStep(const SizeTimes& t, const char* what, double wall, double cpu)
{
    const auto perModule = [&t](double ms) { return QString::number(ms * 1000.0 / t.modules, 'f', 1); };
    BenchOut() << "  " << what << ": median " << QString::number(wall, 'f', 1) << " ms, " << perModule(wall)
               << " us a module (processor " << QString::number(cpu, 'f', 1) << " ms, " << perModule(cpu)
               << " us a module)" << Qt::endl;
}

void PrintSize(const SizeTimes& t)
{
    BenchOut() << t.modules << " modules, " << t.instances << " instances, file of " << t.fileKb << " kB" << Qt::endl;
    PrintStep(t, "save (scene into the tree, atomic write)", t.save, t.saveCpu);
    PrintStep(t, "open (bounded read, scene rebuilt, dealer check)", t.open, t.openCpu);
    PrintStep(t, "work the open left for the event loop (overlap check included)", t.posted, t.postedCpu);
    PrintStep(t, "first frame after the open (shadows drawn anew)", t.firstFrame, t.firstFrameCpu);
    PrintStep(t, "close (File > New)", t.close, t.closeCpu);
    PrintStep(t, "recovery copy, the window thread's part (goal: under 50 ms at 8,000 modules)", t.copyWindow,
              t.copyWindowCpu);
    BenchOut() << "  recovery copy, the writer thread's part: median " << QString::number(t.copyBytes, 'f', 1)
               << " ms for the furniture's entries and the bytes, " << QString::number(t.copyDisk, 'f', 1) << " ms for the disk (flushed)"
               << Qt::endl;
}

void PrintGrowth(const char* what, double small, double large, double smallCpu, double largeCpu, int factor)
{
    const double ratio = small > 0 ? large / small : 0;
    const double cpuRatio = smallCpu > 0 ? largeCpu / smallCpu : 0;
    BenchOut() << "  " << what << ": " << QString::number(ratio, 'f', 2) << " times (processor "
               << QString::number(cpuRatio, 'f', 2) << ") for " << factor
               << " times the modules (goal: at most 10), " << QString::number(large, 'f', 1)
               << " ms (goal: under 500 ms): " << (ratio <= 10 && large < 500 ? "met" : "NOT MET") << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    tvp::PrepareOpenGl(0);
    QApplication app(argc, argv);
    BenchOptions options { 1000, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "project_io", QStringLiteral("--modules"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeGlDemoFolder(options, "project_io", DropMessage);
    if (!folder)
        return 1;
    QuietNewProjects();

    int rc = 0;
    QString error;
    {
        MainWindow window;
        window.SetProgramDir(folder->path());
        if (!fixture::OpenCatalogue(window, QDir(folder->path()).filePath(DemoCatalogueFileName(DemoOptions())), &error)) {
            qInstallMessageHandler(nullptr);
            BenchOut() << "project_io: " << error << Qt::endl;
            return 1;
        }
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        const int small = int(options.amount);
        const QString path = QDir(folder->path()).filePath(QStringLiteral("generated.tvp"));
        SizeTimes times[2];
        for (int i = 0; i < 2 && rc == 0; ++i) {
            if (!MeasureSize(window, path, small * (i == 0 ? 1 : 8), options.runs, times[i]))
                rc = 1;
        }
        qInstallMessageHandler(nullptr);
        if (rc == 0) {
            PrintSize(times[0]);
            PrintSize(times[1]);
            BenchOut() << "growth from " << small << " to " << 8 * small << " modules:" << Qt::endl;
            PrintGrowth("save", times[0].save, times[1].save, times[0].saveCpu, times[1].saveCpu, 8);
            PrintGrowth("open", times[0].open, times[1].open, times[0].openCpu, times[1].openCpu, 8);
            PrintGrowth("open with its posted work", times[0].open + times[0].posted, times[1].open + times[1].posted,
                times[0].openCpu + times[0].postedCpu, times[1].openCpu + times[1].postedCpu, 8);
            PrintGrowth("close", times[0].close, times[1].close, times[0].closeCpu, times[1].closeCpu, 8);
            BenchOut() << s_logLines << " log lines dropped" << Qt::endl;
        }
        window.GetProject()->MarkSaved();
        fixture::CloseCatalogue(&window);
    }
    QSettings().clear();
    return rc;
}
