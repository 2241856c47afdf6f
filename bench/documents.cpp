// The documents' commands through the main window on a growing room: the demo project, then the
// demo catalogue's furniture side by side (FurnishGrid) until 1,000, 4,000 and 8,000 top-level
// modules stand in it. Each command
// runs as its menu entry runs it: Отчет (the specification window), Предварительный просмотр,
// Отправить заказ, Экспорт в 1С (up to its folder dialog) and the assembling list's «Готово»
// (two shots of the view). Measured for each: the time until its window shows, and the longest
// time the window did not answer (no turn of the event loop) on the way. Goals: at 4,000 modules
// each window shows, or the program answers, within 500 ms, and 8,000 modules cost at most 2.5
// times 4,000. Needs a display (xvfb-run). Run by hand:
//   xvfb-run -a -s "-screen 0 1280x1024x24" documents [--modules N] [--runs N] [--dir PATH] [--keep]
// --modules gives the largest room (8,000); the two before it are an eighth and half of it.

#include "bench_demo.h"

#include "demo_content.h"
#include "demo_project.h"
#include "gl_view.h"
#include "main_window_catalogue.h"
#include "mainwindow.h"
#include "project.h"
#include "scoped_gl_context.h"
#include "settings_keys.h"
#include "texture_worker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}

struct Answer
{
    double shownMs = -1; // until a window of the class showed
    double frozenMs = 0; // the longest time between two turns of the event loop
};

// Runs command and waits for a visible top-level window that inherits windowClass, which is then
// closed. A timer of no interval ticks at every turn of the event loop: the longest gap between
// its ticks is the longest the program did not answer.
Answer Measure(const char* windowClass, const std::function<void()>& command)
{
    Answer answer;
    QElapsedTimer clock;
    double last = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        answer.frozenMs = std::max(answer.frozenMs, now - last);
        last = now;
        if (answer.shownMs >= 0)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->inherits(windowClass)) {
                answer.shownMs = now;
                widget->close();
                return;
            }
        }
    });
    clock.start();
    tick.start();
    command();
    while (answer.shownMs < 0 && clock.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    tick.stop();
    return answer;
}

struct Command
{
    const char* name;
    const char* windowClass;
    std::function<void(MainWindow&)> run;
};

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    tvp::PrepareOpenGl(0);
    QApplication app(argc, argv);
    BenchOptions options { 8000, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "documents", QStringLiteral("--modules"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeGlDemoFolder(options, "documents", DropMessage);
    if (!folder)
        return 1;
    QuietNewProjects();

    const int largest = std::max(8, int(options.amount));
    const std::vector<int> sizes = { largest / 8, largest / 2, largest };
    QImage shot(1280, 800, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const QList<QImage> shots = { shot, shot };
    const std::vector<Command> commands = {
        { "Отчет (specification)", "Specification", [](MainWindow& w) { w.callReportDialog(); } },
        { "Предварительный просмотр", "PreviewDialog", [](MainWindow& w) { w.callPreview(); } },
        { "Отправить заказ", "SendOrderDialog", [](MainWindow& w) { w.sendOrder(); } },
        { "Экспорт в 1С", "QFileDialog", [](MainWindow& w) { w.exportTo1C(); } },
        { "Монтажный лист", "AssemblingListDialog",
            [&shots](MainWindow& w) { w.callAssemblingListDialog(shots); } },
    };
    // [command][size]: the median over the runs.
    std::vector<std::vector<Answer>> table(commands.size());

    int rc = 0;
    {
        MainWindow window;
        window.SetProgramDir(folder->path());
        QString error;
        const QString projectPath = QDir(folder->path()).filePath(QLatin1String(DemoProjectFileName));
        if (!fixture::OpenCatalogue(window, QDir(folder->path()).filePath(DemoCatalogueFileName(DemoOptions())), &error)) {
            qInstallMessageHandler(nullptr);
            BenchOut() << "documents: " << error << Qt::endl;
            return 1;
        }
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
        if (!window.OpenProjectFile(projectPath)) {
            qInstallMessageHandler(nullptr);
            BenchOut() << "documents: the demo project does not open" << Qt::endl;
            return 1;
        }
        SceneManager& scene = window.GetProject()->Scene();
        for (const int size : sizes) {
            TextureWorker* worker = window.GetGLView()->GetTextureWorker();
            worker->Begin();
            const bool furnished = FurnishGrid(scene, size);
            worker->End();
            if (!furnished) {
                qInstallMessageHandler(nullptr);
                BenchOut() << "documents: the demo catalogue lacks a module" << Qt::endl;
                return 1;
            }
            QApplication::processEvents();
            for (size_t c = 0; c < commands.size(); ++c) {
                std::vector<double> shown, frozen;
                for (int run = 0; run < options.runs; ++run) {
                    const Answer answer = Measure(commands[c].windowClass, [&]() { commands[c].run(window); });
                    shown.push_back(answer.shownMs);
                    frozen.push_back(answer.frozenMs);
                    QApplication::processEvents();
                }
                table[c].push_back({ Median(shown), Median(frozen) });
            }
        }
        qInstallMessageHandler(nullptr);
        BenchOut() << "documents through the main window at 1024x768, median of " << options.runs << " runs" << Qt::endl;
        BenchOut() << "command                    modules   shown ms  longest freeze ms  ms per 1,000 modules"
                   << Qt::endl;
        for (size_t c = 0; c < commands.size(); ++c) {
            for (size_t s = 0; s < sizes.size(); ++s) {
                const Answer& a = table[c][s];
                BenchOut() << QString::fromUtf8(commands[c].name).leftJustified(26) << QString::number(sizes[s]).rightJustified(8)
                           << QString::number(a.shownMs, 'f', 0).rightJustified(11)
                           << QString::number(a.frozenMs, 'f', 0).rightJustified(19)
                           << QString::number(a.shownMs * 1000.0 / sizes[s], 'f', 1).rightJustified(22) << Qt::endl;
            }
            const Answer& half = table[c][1];
            const Answer& full = table[c][2];
            const bool fast = half.frozenMs < 500;
            const double growth = half.shownMs > 0 ? full.shownMs / half.shownMs : 0;
            BenchOut() << "  " << sizes[1] << " modules: longest freeze " << QString::number(half.frozenMs, 'f', 0)
                       << " ms (goal under 500: " << (fast ? "met" : "missed") << "); " << sizes[2] << " / " << sizes[1]
                       << ": " << QString::number(growth, 'f', 2) << " (goal at most 2.5: "
                       << (growth <= 2.5 ? "met" : "missed") << ")" << Qt::endl;
        }
        window.GetProject()->MarkSaved();
        fixture::CloseCatalogue(&window);
    }
    QSettings().clear();
    return rc;
}
