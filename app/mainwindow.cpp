#include "mainwindow.h"

#include "central_widget.h"
#include "docks/explore_base_window.h"
#include "docks/module_content_window.h"
#include "gl_view.h"
#include "program_globals.h"
#include "program_setup.h"
#include "tovel_message_dialog.h"
#include "tvp_utils.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>
#include <QTextDocument>
#include <QUndoStack>

MainWindow::MainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    tvp::InitAppResources();
    g_mainWindow = this;
    g_notFoundModules = nullptr;
    setObjectName(QStringLiteral("MainWindow"));
    m_programDir = QFileInfo(QCoreApplication::applicationFilePath()).absoluteDir().absolutePath();

    m_undoStack = new QUndoStack(this);
    g_undoStack = m_undoStack;

    m_fileName = tr("NewProject");
    m_modified = false;
    m_untitled = true;
    UpdateTitle();
    setWindowIcon(QIcon(QStringLiteral(":/icons/images/program16x16.png")));

    // The actions need the view and the undo stack; the tool bars and menus need the actions and
    // the docks.
    CreateDocks();
    CreateCentralWidget();
    CreateActions();
    CreateToolBars();
    CreateMenus();

    // Queued: a script's message waits until the action that raised it has finished.
    connect(this, &MainWindow::displayAfterScriptInfo, this, &MainWindow::onDisplayAfterScriptInfo,
            Qt::QueuedConnection);
    FillAppHooks();
}

MainWindow::~MainWindow()
{
    // The hooks would reach a window that is gone.
    if (g_mainWindow == this) {
        g_appHooks.setModified = nullptr;
        g_appHooks.displayAfterScriptInfo = nullptr;
        g_appHooks.showStatusText = nullptr;
        g_mainWindow = nullptr;
    }
    if (g_undoStack == m_undoStack)
        g_undoStack = nullptr;
}

void MainWindow::FillAppHooks()
{
    g_appHooks.setModified = [this]() { SetModified(); };
    g_appHooks.displayAfterScriptInfo = [this](int id, const QString& caption, const QString& text,
                                               Qt::TextFormat format) {
        // The box shows HTML; a plain text must show as it is written.
        const bool plain = format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text));
        EmitDisplayAfterScriptInfo(id, caption, plain ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text);
    };
    g_appHooks.showStatusText = [this](const QString& text) { statusBar()->showMessage(text); };
}

void MainWindow::CreateDocks()
{
    // Side docks run the full height of the window.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    m_moduleContentWindow = new ModuleContentWindow(tr("Module contents"), this);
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
    auto* frame = new CentralWidget(this);
    m_centralFrame = frame;
    m_glView = frame->m_glView;
    m_colorModeButtons = frame->m_colorModeButtons;
    m_projButtons = frame->m_projButtons;
    setCentralWidget(frame);
}

void MainWindow::UpdateTitle()
{
    QString dir, name, ext;
    tvp::SplitPath(dir, name, ext, m_fileName, '/');
    setWindowTitle((m_modified ? QStringLiteral("*") : QString()) + name + tr(" - Tovel Desgin"));
}

void MainWindow::SetModified()
{
    m_modified = true;
    UpdateTitle();
}

void MainWindow::EmitDisplayAfterScriptInfo(int id, const QString& caption, const QString& text)
{
    emit displayAfterScriptInfo(id, caption, text);
}

void MainWindow::onDisplayAfterScriptInfo(int id, QString caption, QString text)
{
    TovelMessage::ShowUnlessSuppressed(this, id, caption, text);
}

QString MainWindow::GetShortProjectPath() const
{
    // Empty parts are kept, so a path from the root keeps its leading "/".
    const QStringList parts = QFileInfo(m_fileName).absoluteFilePath().split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() > 3)
        return QStringLiteral("...") + QLatin1Char('/') + parts.mid(parts.size() - 3).join(QLatin1Char('/'));
    return parts.join(QLatin1Char('/'));
}

void MainWindow::ReadSettings()
{
    QSettings settings;
    if (settings.contains(QStringLiteral("mainwindow/state")))
        restoreState(settings.value(QStringLiteral("mainwindow/state")).toByteArray(), 0);
    if (settings.value(QStringLiteral("mainwindow/maximized"), false).toBool()) {
        showMaximized();
    } else {
        settings.beginGroup(QStringLiteral("mainwindow/geometry"));
        const QSize defaultSize(400, 400);
        const QPoint defaultPos(200, 200);
        const QVariant sizeValue = settings.value(QStringLiteral("size"), defaultSize);
        const QVariant posValue = settings.value(QStringLiteral("pos"), defaultPos);
        settings.endGroup();
        // A damaged or impossible value takes its default.
        QSize size = sizeValue.canConvert<QSize>() ? sizeValue.toSize() : defaultSize;
        if (!size.isValid() || size.width() > 100000 || size.height() > 100000)
            size = defaultSize;
        const QPoint pos = posValue.canConvert<QPoint>() ? posValue.toPoint() : defaultPos;
        resize(size);
        move(pos);
        showNormal();
    }
    // The catalogue browser's splitter joins here with the browser.
}

void MainWindow::WriteSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("mainwindow/state"), saveState(0));
    settings.setValue(QStringLiteral("mainwindow/maximized"), isMaximized());
    settings.beginGroup(QStringLiteral("mainwindow/geometry"));
    settings.setValue(QStringLiteral("size"), size());
    settings.setValue(QStringLiteral("pos"), pos());
    settings.endGroup();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The question whether to save a changed project joins here with the project commands.
    WriteSettings();
    event->accept();
}
