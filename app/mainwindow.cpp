#include "mainwindow.h"

#include "tvp_utils_widget.h"

#include "central_widget.h"
#include "def_room.h"
#include "def_room_dialog.h"
#include "dialogs/open_project_dialog.h"
#include "docks/explore_base_window.h"
#include "docks/module_content_window.h"
#include "gl_view.h"
#include "log.h"
#include "module_config.h"
#include "print_jobs.h"
#include "program_globals.h"
#include "program_setup.h"
#include "project_guard.h"
#include "project_file.h"
#include "read_repairs.h"
#include "renderer.h"
#include "scene_overlaps.h"
#include "send_order_dialog.h"
#include "settings_keys.h"
#include "status_notice_widget.h"
#include "tovel_message_dialog.h"
#include "texture_worker.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>
#include <utility>

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    tvp::InitAppResources();
    setObjectName(QStringLiteral("MainWindow"));
    m_project = new Project(tr("NewProject"), this);
    m_undoStack = &m_project->Scene().UndoStack();
    SetProgramDir(QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir().absolutePath());
    m_project->SetDealerQuestion([this]() { return AskReplaceDealerData(); });
    connect(m_project, &Project::sceneCleared, this, &MainWindow::ResetSceneControls);
    connect(m_project, &Project::modifiedChanged, this, &MainWindow::UpdateTitle);
    connect(m_project, &Project::fileNameChanged, this, &MainWindow::UpdateTitle);
    m_guard = new ProjectGuard(m_project, this);
    // A copy takes the camera and the buttons as shown; no picture is drawn for it.
    m_guard->SetViewSource([this]() { return m_centralFrame ? m_centralFrame->StateWithoutPreview() : m_project->View(); });
    // Told where the user looks, and again at Save, which asks before writing over it. The notice
    // goes once it no longer holds: the project saved over that file, or under another name.
    auto changedNotice = std::make_shared<QString>();
    connect(m_guard, &ProjectGuard::fileChangedOnDisk, this, [this, changedNotice](const QString& fileName) {
        *changedNotice = tr("Файл проекта %1 изменён другой программой. Прежде чем записать проект поверх "
                            "него, программа спросит.")
                             .arg(tvp::recovery::ShownName(fileName));
        statusBar()->showMessage(*changedNotice);
    });
    const auto dropChangedNotice = [this, changedNotice]() {
        if (changedNotice->isEmpty() || m_guard->FileChangedOnDisk())
            return;
        if (statusBar()->currentMessage() == *changedNotice)
            statusBar()->clearMessage();
        changedNotice->clear();
    };
    connect(m_project, &Project::fileNameChanged, this, dropChangedNotice);
    connect(m_project, &Project::changed, this, dropChangedNotice);
    UpdateTitle();
    setWindowIcon(QIcon(QStringLiteral(":/icons/images/program16x16.png")));

    // The docks need the view's editor, the actions the view and the undo stack; the tool bars
    // and menus need the actions and the docks.
    CreateCentralWidget();
    CreateDocks();
    m_project->SetTextureWorker(m_glView->GetTextureWorker());
    // A read project's view is shown once its scene is in; the view does not paint a half-read one.
    connect(m_project, &Project::aboutToReadScene, this,
            [this]() { m_readPause = std::make_shared<GLView::PaintPause>(m_glView); });
    connect(m_project, &Project::viewLoaded, this, [this]() {
        if (!m_centralFrame->ShowState(m_project->View())) {
            m_project->Scene().Repairs().Add(
                tr("Положение камеры в файле повреждено; камера поставлена так, чтобы была видна комната."));
        }
        m_readPause.reset();
    });
    // Every selection change in the view refills the content dock; the docks tell the view what a
    // drag from their lists drops.
    connect(&m_glView->Editor().Selection(), &SceneSelection::Changed, m_moduleContentWindow,
            &ModuleContentWindow::ModuleInstanceSelected);
    connect(m_exploreBaseWindow, &ExploreBaseWindow::dragSourceChanged, m_glView, &GLView::SetDragSource);
    connect(m_moduleContentWindow, &ModuleContentWindow::dragSourceChanged, m_glView, &GLView::SetDragSource);
    for (QWidget* source : m_exploreBaseWindow->DragSourceWidgets() + m_moduleContentWindow->DragSourceWidgets())
        m_glView->AddDragSourceWidget(source);
    CreateActions();
    CreateToolBars();
    CreateMenus();
    // The notices and the update check's button come and go in the bar: the view keeps its place.
    tvp::KeepStatusBarHeight(statusBar());

    // Queued: a script's message waits until the action that raised it has finished.
    connect(this, &MainWindow::displayAfterScriptInfo, this, &MainWindow::onDisplayAfterScriptInfo,
            Qt::QueuedConnection);
    const SceneNotices& notices = m_project->Scene().Notices();
    connect(&notices, &SceneNotices::statusText, this, [this](const QString& text) {
        statusBar()->showMessage(text);
        m_sceneStatus = text;
    });
    // Pieces inside one another are told in a place of their own until they stand apart: a menu
    // entry's hint, a step's line or another message never wipe it.
    const SceneOverlaps& overlaps = m_project->Scene().Overlaps();
    tvp::ShowStatusState(statusBar(), QStringLiteral("overlapLine"), overlaps.Text());
    connect(&overlaps, &SceneOverlaps::textChanged, this,
        [this](const QString& text) { tvp::ShowStatusState(statusBar(), QStringLiteral("overlapLine"), text); });
    // What the line told of an edit is no longer so once the edit is undone or another follows.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_sceneStatus.isEmpty() && statusBar()->currentMessage() == m_sceneStatus)
            statusBar()->clearMessage();
        m_sceneStatus.clear();
    });
    // What becomes of a print job is told here, whether or not the window that printed it is still
    // open: a problem stays until the user closes it or another takes its place, news for a while
    // (and the problem it ends goes with it).
    auto printNotice = std::make_shared<std::pair<int, QString>>();
    connect(&tvp::PrintJobs::Program(), &tvp::PrintJobs::told, this,
        [this, printNotice](int job, const QString& text, bool problem) {
            if (problem) {
                tvp::ShowStatusNotice(this, statusBar(), tr("Печать"), text);
                *printNotice = { job, text };
                return;
            }
            const tvp::StatusLine* notice = tvp::FindStatusNotice(statusBar());
            if (notice && printNotice->first == job && notice->FullText() == printNotice->second)
                tvp::CloseStatusNotice(statusBar());
            statusBar()->showMessage(text, 15000);
        });
    connect(&notices, &SceneNotices::scriptMessage, this,
        [this](int id, const QString& caption, const QString& text, Qt::TextFormat format) {
            // The box shows HTML; a plain text must show as it is written.
            const bool plain = format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
            EmitDisplayAfterScriptInfo(
                id, caption, plain ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text);
        });
}

MainWindow::~MainWindow()
{
    // The view goes first, with its OpenGL resources in its own context, while the scene it shows
    // is still there; the project and its scene after it.
    m_project->SetTextureWorker(nullptr);
    delete takeCentralWidget();
    m_centralFrame = nullptr;
    m_glView = nullptr;
    // The project goes with the window that made it, its undo stack with it, while the window
    // and the actions that follow the stack are whole.
    delete m_project;
    m_project = nullptr;
    m_undoStack = nullptr;
}

void MainWindow::CreateDocks()
{
    // Side docks run the full height of the window.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    m_moduleContentWindow = new ModuleContentWindow(tr("Module contents"), m_glView->Editor(), this);
    m_moduleContentWindow->setObjectName(QStringLiteral("dock_module_content"));
    m_moduleContentWindow->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, m_moduleContentWindow);

    m_exploreBaseWindow = new ExploreBaseWindow(tr("Module base"), this);
    m_exploreBaseWindow->setObjectName(QStringLiteral("dock_explore_base"));
    m_exploreBaseWindow->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, m_exploreBaseWindow);
}

void MainWindow::CreateCentralWidget()
{
    // The view's format and its shadows come from the settings, read once here.
    const int fsaa = tvp::ReadSetting(tvp::keys::Fsaa).toInt();
    const bool shadows = tvp::ReadSetting(tvp::keys::ShadowQuality).toInt() != 0;
    m_glView = new GLView(this, *m_project, GLView::MakeFormat(fsaa), shadows);
    m_glView->setMinimumSize(400, 205);
    m_centralFrame = new CentralWidget(this, m_glView);
    setCentralWidget(m_centralFrame);
}

void MainWindow::UpdateTitle()
{
    QString dir, name, ext;
    tvp::SplitPath(dir, name, ext, m_project->FileName(), '/');
    // A name no title bar shows whole is cut in the middle; the project keeps it.
    name = tvp::recovery::ShortName(name);
    // The damaged file is not the one being edited: Save asks for a name.
    if (m_project->IsFromDamagedFile())
        name += tr(" (из повреждённого файла)");
    setWindowTitle((m_project->IsModified() ? QStringLiteral("*") : QString()) + name + tr(" - Tovel Desgin"));
}

void MainWindow::callDefRoomDialog()
{
    const std::shared_ptr<DefaultRoom> room = m_project->Room();
    if (!room || !m_glView)
        return;
    auto folder = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    room->Save(folder.get());
    auto dialog = std::make_unique<DefRoomDialog>(this, true, folder.get());
    if (dialog->exec() != QDialog::Accepted)
        return;
    dialog->WriteToValDir(folder.get());
    m_project->Scene().ChangeRoom(std::move(folder));
    m_glView->update();
}

void MainWindow::EmitDisplayAfterScriptInfo(int id, const QString& caption, const QString& text)
{
    emit displayAfterScriptInfo(id, caption, text);
}

void MainWindow::onDisplayAfterScriptInfo(int id, QString caption, QString text)
{
    TovelMessage::ShowUnlessSuppressed(this, id, caption, text);
}

DocumentNames MainWindow::GetDocumentNames() const
{
    DocumentNames names;
    // A new project's name is no path: it has no file yet.
    if (QFileInfo(m_project->FileName()).isAbsolute())
        names.projectFile = GetShortProjectPath();
    names.stem = DocumentFolder() + QLatin1Char('/') + QFileInfo(m_project->FileName()).completeBaseName();
    return names;
}

QString MainWindow::ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption)
{
    return OpenProjectDialog(parent, subfolder, caption);
}

QString MainWindow::GetShortProjectPath() const
{
    // Empty parts are kept, so a path from the root keeps its leading "/".
    const QStringList parts = QFileInfo(m_project->FileName()).absoluteFilePath().split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() > 3)
        return QStringLiteral("...") + QLatin1Char('/') + parts.mid(parts.size() - 3).join(QLatin1Char('/'));
    return parts.join(QLatin1Char('/'));
}

void MainWindow::ReadSettings()
{
    const QVariant state = tvp::ReadSetting(tvp::keys::MainWindowState);
    if (state.isValid())
        restoreState(state.toByteArray(), 0);
    // At the first start the whole free area of the screen, so every tool bar has its room.
    tvp::LoadWidgetGeometry({QStringLiteral("mainwindow"), QLatin1String(tvp::keys::MainWindowMaximized),
                             QLatin1String(tvp::keys::MainWindowPos), QLatin1String(tvp::keys::MainWindowSize), true},
                            this);
    m_exploreBaseWindow->ReadSettings();
}

void MainWindow::WriteSettings()
{
    tvp::WriteSetting(tvp::keys::MainWindowState, saveState(0));
    tvp::WriteSetting(tvp::keys::MainWindowMaximized, isMaximized());
    tvp::WriteSetting(tvp::keys::MainWindowSize, size());
    tvp::WriteSetting(tvp::keys::MainWindowPos, pos());
    m_exploreBaseWindow->WriteSettings();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Asked whatever the desktop's session was told: that answer holds for the session's own end
    // only. An end request has settled the project itself.
    if (!m_ending && MaybeSave(true)) {
        event->ignore();
        return;
    }
    // The user has decided about the project: no copy is offered at the next start.
    if (!m_ending) {
        m_guard->Finish();
        PrepareToEnd();
    }
    event->accept();
}

void MainWindow::PrepareToEnd()
{
    if (m_ending)
        return;
    m_ending = true;
    WriteSettings();
    // The program ends with this window: the help, the log and the tool windows go with it, or
    // the last of them would keep the program running.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    m_project->ReleaseTree();
    if (m_glView)
        m_glView->StopPainting();
    // Never closed: the shut-down lines stand under it.
    tvp::LogBeginGroup(tr("Освобождение ресурсов"));
}
