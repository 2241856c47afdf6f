// The documents' commands through the main window on a growing room: the demo project, then the
// demo catalogue's furniture side by side (FurnishGrid) until 1,000, 4,000 and 8,000 top-level
// modules stand in it. Every menu entry that makes a document, prints or exports runs as the user
// runs it, its menu entry triggered once the view has drawn the room: Отчет (the specification
// window), Предварительный просмотр, Отправить заказ, Экспорт в 1С and in Wavefront OBJ and
// Снимок экрана (their file dialogs answered, the files written, the message closed), the
// assembling list (a shot with the modules' numbers, then «Готово»), Снимки проекта, the saved
// dealer data and the price list. Measured for each: the time until its first window shows, the
// longest time the window did not answer (no turn of the event loop) until then and over the
// whole command with its close, and the time until the command returned. Goals: at 4,000 modules
// the program never stops answering for 500 ms, and a command on 8,000 modules takes at most 2.5
// times as long as on 4,000.
// Needs a display (xvfb-run). Run by hand:
//   xvfb-run -a -s "-screen 0 1280x1024x24" documents [--modules N] [--runs N] [--dir PATH] [--keep]
//       [--command TEXT]
// --modules gives the largest room (8,000); the two before it are an eighth and half of it;
// --command runs only the commands whose name holds TEXT.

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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QSettings>
#include <QOpenGLWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
}

struct Answer
{
    double shownMs = -1; // until the command's first window showed
    double frozenMs = 0; // the longest time between two turns of the event loop until then
    double frozenAllMs = 0; // the same over the whole command, its later steps and its close too
    double doneMs = -1; // until its last window was answered and the command returned
};

// A window the command shows on its way, of a class that inherits windowClass, and what the user
// does in it (close it, choose a file, press a button).
struct Step
{
    const char* windowClass;
    std::function<void(QWidget*)> answer;
};

QWidget* ShownWindow(const char* windowClass)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits(windowClass))
            return widget;
    }
    return nullptr;
}

// Runs command and answers each of steps in turn as its window shows. A timer of no interval
// ticks at every turn of the event loop (the progress' steps turn it too): the longest gap
// between its ticks is the longest the program did not answer.
Answer Measure(const std::function<void()>& command, const std::vector<Step>& steps)
{
    Answer answer;
    QElapsedTimer clock;
    double last = 0;
    size_t step = 0;
    bool returned = false;
    const auto gap = [&]() {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (answer.shownMs < 0)
            answer.frozenMs = std::max(answer.frozenMs, now - last);
        answer.frozenAllMs = std::max(answer.frozenAllMs, now - last);
        last = now;
        return now;
    };
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
        const double now = gap();
        // A window no step answers would hold the command for ever: say which, and stop.
        if (now > 120000) {
            qInstallMessageHandler(nullptr);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible())
                    BenchOut() << "documents: stuck at " << window->metaObject()->className() << Qt::endl;
            }
            std::exit(3);
        }
        if (step >= steps.size())
            return;
        QWidget* window = ShownWindow(steps[step].windowClass);
        if (!window)
            return;
        if (step == 0)
            answer.shownMs = now;
        // Answered as a user does, from the event loop: a window the answer opens runs its own
        // loop, where this timer ticks on.
        ++step;
        QTimer::singleShot(0, window, [window, answer = steps[step - 1].answer]() { answer(window); });
    });
    clock.start();
    tick.start();
    command();
    returned = true;
    while ((step < steps.size() || !returned) && clock.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    gap();
    answer.doneMs = last;
    // What the closed windows left to be deleted goes at the next turns.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    tick.stop();
    return answer;
}

void Close(QWidget* window)
{
    window->close();
}

// A file dialog accepted as it opened: the proposed name in the proposed folder.
void Accept(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->accept();
}

// Presses the window's button of that name.
std::function<void(QWidget*)> Press(const char* name)
{
    return [name](QWidget* window) {
        if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name)))
            button->click();
    };
}

// Triggers the window's own command of that text (a button of its tool bar).
std::function<void(QWidget*)> Trigger(const char* text)
{
    return [text](QWidget* window) {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == QString::fromUtf8(text)) {
                action->trigger();
                return;
            }
        }
    };
}

struct Command
{
    const char* name;
    // The menu entry's action: by its object name, else by its text.
    const char* action;
    std::vector<Step> steps;
};

QAction* FindAction(MainWindow& window, const char* name)
{
    const QList<QAction*> actions = window.findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    for (QAction* action : actions) {
        if (action->text() == QString::fromUtf8(name))
            return action;
    }
    return nullptr;
}

// Until the view has drawn the room as it stands: a user sees it before choosing a command.
void WaitForFrame(QOpenGLWidget* view)
{
    QEventLoop loop;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    view->update();
    loop.exec();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    tvp::PrepareOpenGl(0);
    QApplication app(argc, argv);
    BenchOptions options { 8000, 3 };
    // --command TEXT: only the commands whose name holds TEXT (to profile one).
    QStringList arguments = app.arguments().mid(1);
    QString only;
    const qsizetype at = arguments.indexOf(QStringLiteral("--command"));
    if (at >= 0 && at + 1 < arguments.size()) {
        only = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    if (!ParseBenchArguments(arguments, "documents", QStringLiteral("--modules"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeGlDemoFolder(options, "documents", DropMessage);
    if (!folder)
        return 1;
    QuietNewProjects();

    const int largest = std::max(8, int(options.amount));
    const std::vector<int> sizes = { largest / 8, largest / 2, largest };
    // The exports' files, named after the project in its folder; gone before each run, so that
    // no question of replacing them comes.
    const QDir out(folder->path());
    const QStringList written = { QStringLiteral("demo.obj"), QStringLiteral("demo.mtl"), QStringLiteral("demo.jpg"),
        QStringLiteral("demo.pdf") };
    // Every menu entry that makes a document, prints or exports, as far as its first answer, and on
    // through the windows it shows as a user goes on: the exports' file dialogs are answered, so
    // that their writing is measured too.
    std::vector<Command> commands = {
        { "Отчет (specification)", "reportAction", { { "Specification", Close } } },
        { "Отчет, в PDF", "reportAction",
            { { "Specification", Trigger("&Сохранить в PDF...") }, { "QFileDialog", Accept }, { "QMessageBox", Close },
                { "Specification", Close } } },
        { "Предварительный просмотр", "previewAction", { { "PreviewDialog", Close } } },
        { "Отправить заказ", "sendOrderAction", { { "SendOrderDialog", Close } } },
        { "Экспорт в 1С", "export1CAction",
            { { "QFileDialog", Accept }, { "QMessageBox", Close } } },
        { "Экспорт в Wavefront OBJ", "exportObjAction", { { "QFileDialog", Accept }, { "QMessageBox", Close } } },
        { "Снимок экрана", "makeShotAction", { { "QFileDialog", Accept }, { "QMessageBox", Close } } },
        { "Монтажный лист", "assemblingListAction",
            { { "MakeAssemblingShotsWidget", Press("addShotButton") },
                { "MakeAssemblingShotsWidget", Press("readyButton") }, { "AssemblingListDialog", Close } } },
        { "Снимки проекта", "Снимки проекта...", { { "ShotDialog", Close } } },
        { "Сохраненные данные дилера", "savedDealerInfoAction", { { "DealerInfoDialog", Close } } },
        { "Прайс-лист", "priceListAction", { { "PriceListDialog", Close } } },
    };
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                       [&only](const Command& c) { return !QString::fromUtf8(c.name).contains(only); }),
        commands.end());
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
                QAction* action = FindAction(window, commands[c].action);
                if (!action) {
                    qInstallMessageHandler(nullptr);
                    BenchOut() << "documents: no menu entry " << commands[c].action << Qt::endl;
                    return 1;
                }
                std::vector<double> shown, frozen, frozenAll, done;
                for (int run = 0; run < options.runs; ++run) {
                    for (const QString& name : written)
                        QFile::remove(out.filePath(name));
                    WaitForFrame(window.GetGLView());
                    const Answer answer = Measure([action]() { action->trigger(); }, commands[c].steps);
                    shown.push_back(answer.shownMs);
                    frozen.push_back(answer.frozenMs);
                    frozenAll.push_back(answer.frozenAllMs);
                    done.push_back(answer.doneMs);
                }
                table[c].push_back({ Median(shown), Median(frozen), Median(frozenAll), Median(done) });
            }
        }
        qInstallMessageHandler(nullptr);
        BenchOut() << "documents through the main window at 1024x768, median of " << options.runs << " runs" << Qt::endl;
        BenchOut() << "command                    modules   shown ms  freeze until shown  freeze all ms  done ms  shown ms per 1,000"
                   << Qt::endl;
        for (size_t c = 0; c < commands.size(); ++c) {
            for (size_t s = 0; s < sizes.size(); ++s) {
                const Answer& a = table[c][s];
                BenchOut() << QString::fromUtf8(commands[c].name).leftJustified(26) << QString::number(sizes[s]).rightJustified(8)
                           << QString::number(a.shownMs, 'f', 0).rightJustified(11)
                           << QString::number(a.frozenMs, 'f', 0).rightJustified(20)
                           << QString::number(a.frozenAllMs, 'f', 0).rightJustified(15)
                           << QString::number(a.doneMs, 'f', 0).rightJustified(9)
                           << QString::number(a.shownMs * 1000.0 / sizes[s], 'f', 1).rightJustified(20) << Qt::endl;
            }
            const Answer& half = table[c][1];
            const Answer& full = table[c][2];
            const bool fast = half.frozenAllMs < 500;
            const double growth = half.doneMs > 0 ? full.doneMs / half.doneMs : 0;
            BenchOut() << "  " << sizes[1] << " modules: longest freeze " << QString::number(half.frozenAllMs, 'f', 0)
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
