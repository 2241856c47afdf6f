#include "catalogue_state.h"
#include "end_signals.h"
#include "exception_handler.h"
#include "geometry_state.h"
#include "initialization_progress_dialog.h"
#include "log.h"
#include "log_widget.h"
#include "mainwindow.h"
#include "options_dialog.h"
#include "print_jobs.h"
#include "program_globals.h"
#include "program_translation.h"
#include "scalar_math.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "session_bus.h"
#include "settings_keys.h"
#include "text_field_guard_widget.h"
#include "tvp_utils.h"
#include "update_check_widget.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

namespace {

// Exit code when the user gives up choosing a catalogue.
constexpr int NoCatalogueExitCode = 2;

// The texts of the start and the end of the program, where lupdate finds them.
class Start
{
    Q_DECLARE_TR_FUNCTIONS(Start)
};

// Also where no window can be seen: a failed start under a test or a script says why.
void ToStandardError(const QString& text)
{
    std::fprintf(stderr, "Tovel: %s\n", qUtf8Printable(text));
}

// Exit code when Qt cannot go on (no display to connect to, no platform plugin): Qt would abort.
constexpr int QtFatalExitCode = 3;
// Exit code of an exception that nothing else caught.
constexpr int ExceptionExitCode = 4;

// Qt's own messages go into the log once it exists, from whichever thread they come. Before and
// after, warnings and worse go to standard error, so that a start that fails before any window
// says why.
void LogQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QString text = QCoreApplication::translate("main", message.toUtf8().constData());
    const bool logged = tvp::LogFromQt(type, text);
    if ((!logged || type == QtFatalMsg) && type != QtDebugMsg && type != QtInfoMsg)
        ToStandardError(message);
    // Returning from a fatal message aborts: end with a code instead. Nothing is left to save
    // (every log line is written when logged), and destructors could meet half-made objects.
    if (type == QtFatalMsg)
        std::_Exit(QtFatalExitCode);
}

// The end signal that ended the start, 0 while none came: from the application's first moment
// until the main window takes them, a signal ends the start where it is. The box or dialog open
// then closes, none after it waits for the user, and nothing the start would write is written.
int s_startEndedBy = 0;

void EndStart(int signalNumber)
{
    if (s_startEndedBy)
        return;
    s_startEndedBy = signalNumber;
    const QString text = Start::tr("Получен сигнал завершения %1 во время запуска: программа закрывается.")
                             .arg(EndSignals::Name(signalNumber));
    if (tvplog)
        tvp::LogInfo(text);
    else
        ToStandardError(text);
    QCoreApplication::exit(0);
}

// False when the first start's options were closed without a catalogue to load: the start ends
// there, without the boxes of a catalogue that was never chosen.
bool FirstRunCheck()
{
    if (!tvp::ReadSetting(tvp::keys::FirstRun).toBool())
        return true;
    auto dialog = std::make_unique<OptionsDialog>(nullptr, true);
    // Until the choice is made, the next start is a first one again.
    if (dialog->exec() == QDialog::Accepted) {
        if (!s_startEndedBy)
            tvp::WriteSetting(tvp::keys::FirstRun, false);
        return true;
    }
    // A catalogue chosen at an earlier start is kept.
    const QString chosen = tvp::ReadSetting(tvp::keys::CurrentBaseName).toString();
    if (s_startEndedBy || (!chosen.isEmpty() && QFileInfo::exists(g_programFolder + chosen + QStringLiteral(".base"))))
        return true;
    tvp::LogInfo(Start::tr("Настройки закрыты без выбора базы: программа закрывается."));
    return false;
}

// How long the desktop session's bus may take to answer before the program goes without it.
constexpr int SessionBusTimeoutMs = 2000;

// The log window goes before the application, whose widgets it is one of; its destructor saves
// the log file.
int EndWithoutWindow(QApplication* application, int code)
{
    tvp::LogInfo(QStringLiteral("deleting app..."));
    tvp::LogInfo(QStringLiteral("deleting tvplog..."));
    delete tvplog;
    delete application;
    return code;
}

int ShutDown(QApplication* application, MainWindow* window, int code)
{
    tvp::LogInfo(QStringLiteral("restoring expection handler..."));
    RestoreExceptionHandler();
    // Jobs still being handed to the print system get a moment, and none is left held in a queue.
    tvp::PrintJobs::EndProgram();
    tvp::LogInfo(QStringLiteral("deleting mainwin..."));
    // The window takes its project and scene with it; then what the catalogue and the geometry
    // hold for the run, its textures while the application's shared context is still there.
    delete window;
    ResetSceneState();
    ResetCatalogueState();
    {
        const ScopedGlContext gl;
        ResetGeometryState();
    }
    return EndWithoutWindow(application, code);
}

// The names every QSettings of the program goes by, also the one read before the application
// exists.
void NameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tovel.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesigner"));
}

// The surface format, which must be set before the application: multisampled when "fsaa" asks.
// The text fields guarded from the application's start, before its first window.
void PrepareApplication()
{
    NameApplication();
    tvp::PrepareOpenGl(tvp::ReadSetting(tvp::keys::Fsaa).toInt());
    tvp::GuardTextFields();
}

// The program folder made current (the log names it; the standard output stays quiet); the
// handlers and tables set up; Qt's and the program's texts in the options' language, not the
// system's, before the first window: a box or the log window made before would keep the Russian
// source texts in the English program.
void SetUpProgram(QApplication* application)
{
    SetProgramFolderFromExecutable(QCoreApplication::applicationFilePath());
    QDir::setCurrent(g_programFolder);
    InstallExceptionHandler();
    InitRsqrtTable();
    tvp::InstallTranslations(application, tvp::ProgramLanguage());
}

// False, after a box, when the content version file is missing or unreadable.
bool CheckContentVersion()
{
    QString contentProblem;
    if (ReadContentVersion(&contentProblem))
        return true;
    const QString text
        = Start::tr("Файл версии содержимого %1: %2. Переустановите программу. Выход.")
              .arg(QDir::toNativeSeparators(g_programFolder + QStringLiteral("content.v")), contentProblem);
    ToStandardError(text);
    QMessageBox box(QMessageBox::Critical, Start::tr("Товел Дизайн"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

// The log window, told when its file cannot be written; then the first lines of the log.
void OpenLog()
{
    tvp::SetProgramLog(new LogWidget(nullptr));
    if (tvp::ReadSetting(tvp::keys::LogDebug).toBool())
        tvplog->SetDebugEnabled(true);
    if (!tvplog->FileProblem().isEmpty()) {
        // The program works on; what it logs is seen only in the log window.
        const QString text = Start::tr("Журнал сообщений не записывается на диск: %1. До выхода из программы сообщения "
                                       "видны только в окне журнала.")
                                 .arg(tvplog->FileProblem());
        ToStandardError(text);
        tvp::LogWarning(text);
        QMessageBox box(QMessageBox::Warning, Start::tr("Товел Дизайн"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    tvp::LogInfo(QStringLiteral("lang = ") + QString::number(tvp::ReadSetting(tvp::keys::Language).toInt()));
    tvp::LogInfo(Start::tr("Версия программы ") + Version::GetCurrent().ToString(Start::tr("%1.%2.%3.%4.%5(Base %6)")));
    tvp::LogInfo(
        Start::tr("Программа запущена из папки \"") + tvp::EscapeHtmlWrapping(g_programFolder) + Start::tr("\"."));
    tvp::LogInfo(Start::tr("Добро пожаловать в журнал сообщений."));
}

// False, after a box, without an OpenGL context: the view could not be shown.
bool CheckOpenGl()
{
    if (tvp::IsOpenGlAvailable())
        return true;
    const QString text = Start::tr("Не удается создать контекст OpenGL, "
                                   "трехмерный вид не может быть показан. Выход.");
    tvp::LogError(text);
    ToStandardError(text);
    QMessageBox::critical(nullptr, Start::tr("Товел Дизайн"), text);
    return false;
}

// The project named on the command line; a relative path means the folder the program was
// started in. Empty without one.
QString ProjectPathFromArguments(const QString& startFolder)
{
    const QStringList args = QCoreApplication::arguments();
    const QString path = args.size() > 1 ? args.at(1) : QString();
    return path.isEmpty() ? path : QDir(startFolder).absoluteFilePath(path);
}

// The catalogue loaded under its loading window, the main window shown with the project (or a
// new one) and the event loop run; the program's exit code. Ends the program itself when the
// user gives up choosing a catalogue, an end signal ends the start, or an exception ends the run.
// startEnds, the start's taker of the end signals, gives way to the window's.
int RunMainWindow(QApplication* application, EndSignals* startEnds, const QString& projectPath)
{
    // The catalogue's loading window; the update check and the tips come once the main window is up.
    auto* progress = new InitializationProgressDialog(nullptr);
    g_initProgressDialog = progress;
    progress->show();
    progress->setAutoClose(true);
    MainWindow* window = nullptr;
    int code = 0;
    try {
        window = new MainWindow(nullptr, Qt::WindowFlags());
        const bool catalogueLoaded = window->InitBase();
        progress->close();
        delete progress;
        g_initProgressDialog = nullptr;
        if (s_startEndedBy)
            return ShutDown(application, window, 0);
        if (!catalogueLoaded)
            return ShutDown(application, window, NoCatalogueExitCode);
        window->show();
        // Once the window is up, beside whatever opening the project brings (the tips, a box). The
        // tips go first: the update check may end in a question, and nothing waits for that.
        QTimer::singleShot(0, window, [window]() {
            tvp::StartTipsDownload(window);
            tvp::StartBackgroundUpdateCheck(window);
        });
        // A logout or shutdown, or an end signal, loses no work. The window takes the end
        // signals before the start lets go of them: one not yet told waits for the window.
        window->TakeEndRequests();
        delete startEnds;
        // A project the system ended unsaved comes first. As File Open does; one that cannot be
        // read has been reported, and a new project follows. It stays untitled: the first Save
        // asks for a name.
        if (!window->OfferRecoveryCopies()) {
            if (!projectPath.isEmpty() && window->OpenProjectFile(projectPath))
                window->GetProject()->SetUntitled(true);
            else
                window->fileNew();
        }
        // A signal taken while the project was opening ended the boxes' loops; the main one,
        // not yet running then, would never hear of it.
        code = window->IsEnding() ? 0 : QApplication::exec();
        tvp::LogInfo(QStringLiteral("after exec"));
    } catch (const std::bad_alloc&) {
        tvp::LogInfo(Start::tr("Выход за пределы памяти"));
        return EndWithoutWindow(application, -13);
    } catch (const std::bad_weak_ptr&) {
        tvp::LogInfo(Start::tr("std::tr1::bad_weak_ptr"));
        return EndWithoutWindow(application, -14);
    } catch (const std::exception& e) {
        // Uncaught, it would abort the program.
        const QString text = QStringLiteral("exception: ") + QString::fromLocal8Bit(e.what());
        tvp::LogError(text);
        ToStandardError(text);
        return EndWithoutWindow(application, ExceptionExitCode);
    }
    return ShutDown(application, window, code);
}

} // namespace

namespace {

void HoldEndSignalsFromStart(int, char**, char**)
{
    EndSignals::HoldFromStart();
}

} // namespace

// The program's own pre-initialisers run before any shared library's initializer, which take most
// of the time before main(): a signal sent to the program just started waits for its handler.
__attribute__((section(".preinit_array"), used)) static void (*const s_holdEndSignals)(int, char**, char**) =
    HoldEndSignalsFromStart;

int main(int argc, char** argv)
{
    // The end signals held first thing: one that comes before the handler is there waits for it.
    auto held = std::make_unique<EndSignals::Held>();
    // The crash notice takes no end signal of its own: let go, their default ends it, at a logout
    // too.
    if (tvp::IsCrashNoticeRun(argc, argv)) {
        held.reset();
        // The program's settings: the notice speaks the language the options chose.
        NameApplication();
        tvp::RunCrashNoticeIfAsked(argc, argv);
        return 0;
    }
    qInstallMessageHandler(LogQtMessage);
    // A relative project path on the command line means the folder the program was started in.
    const QString startFolder = QDir::currentPath();
    // Before the application: its first window brings up what connects to the bus.
    const QString silentBus = tvp::SilentSessionBus(SessionBusTimeoutMs);
    if (!silentBus.isEmpty())
        tvp::LeaveSessionBusOff();
    PrepareApplication();

    auto* application = new QApplication(argc, argv);
    auto* startEnds = new EndSignals(application);
    QObject::connect(startEnds, &EndSignals::requested, EndStart);
    held.reset();
    SetUpProgram(application);
    if (!CheckContentVersion()) {
        delete application;
        return 1;
    }
    OpenLog();
    if (!silentBus.isEmpty()) {
        tvp::LogWarning(Start::tr("Шина сеанса рабочего стола (D-Bus) %1 не ответила за %2 с: программа работает без "
                                  "неё, без специальных возможностей и хранилища паролей.")
                            .arg(tvp::EscapeHtmlWrapping(silentBus))
                            .arg(SessionBusTimeoutMs / 1000));
    }
    if (s_startEndedBy)
        return EndWithoutWindow(application, 0);
    if (!CheckOpenGl())
        return EndWithoutWindow(application, 1);
    if (!FirstRunCheck())
        return EndWithoutWindow(application, NoCatalogueExitCode);
    if (s_startEndedBy)
        return EndWithoutWindow(application, 0);
    return RunMainWindow(application, startEnds, ProjectPathFromArguments(startFolder));
}
