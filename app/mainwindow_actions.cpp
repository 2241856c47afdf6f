/*
 * Builds the main window's actions, toolbars and menus, and connects each action to its handler.
 * CreateActions must run before CreateToolBars and CreateMenus, because those two only place the
 * QAction members it fills. CreateMenus also needs the toolbars and both dock windows to exist,
 * since it reads their toggle-view actions. The left-button interaction modes are checkable
 * actions in one exclusive group. A trigger reaches LeftButtonModeGroup_triggered, which reads the
 * mode stored in the action's data and hands it to the GL view. Undo and redo are made by the
 * shared undo stack, and their texts follow its current step.
 */
#include "mainwindow.h"

#include "docks/explore_base_window.h"
#include "docks/module_content_window.h"
#include "gl_view.h"
#include "shot_dialog.h"
#include "tips_dialog.h"
#include "tvp_utils_gl.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

namespace {

// Builds a resource path from a bare name, so "undo" becomes ":/icons/images/undo.png". Only PNG
// files under that prefix can be named this way.
QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/images/") + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

// Creates an action owned by this window, with an icon only when icon is non-null. The fixed
// object name stays the same whatever language the translated text is in, so findChild can still
// locate the action by name.
QAction* MainWindow::MakeAction(const char* name, const QString& text, const char* icon)
{
    auto* action = icon ? new QAction(Icon(icon), text, this) : new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The order is needed. SetShortcuts touches actions that the three creators make, and
// ConnectActions needs the mode group from CreateModeActions. Calling this twice would make every
// action again and connect every handler a second time.
void MainWindow::CreateActions()
{
    CreateFileActions();
    CreateModeActions();
    CreateCommandActions();
    SetShortcuts();
    ConnectActions();
}

// New, Open, Save and Save as come from MakeAction. Undo and redo are made by the QUndoStack,
// which enables and disables them as the stack changes, so only their object names and icons are
// set here.
void MainWindow::CreateFileActions()
{
    m_newAction = MakeAction("newAction", tr("New..."), "filenew");
    m_openAction = MakeAction("openAction", tr("Open..."), "fileopen");
    m_saveAction = MakeAction("saveAction", tr("Save"), "filesave");
    m_saveAsAction = MakeAction("saveAsAction", tr("Save as..."), "filesaveas");

    m_undoAction = m_undoStack->createUndoAction(this, tr("Undo"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setIcon(Icon("undo"));
    m_redoAction = m_undoStack->createRedoAction(this, tr("Redo"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setIcon(Icon("redo"));
    // "Отменить: Перемещение модуля": the steps are nouns, so a colon, not Qt's plain "prefix step".
    // These run after the actions' own handlers and so have the last word.
    connect(m_undoStack, &QUndoStack::undoTextChanged, m_undoAction, [this](const QString& step) {
        // An empty step, as when nothing is left to undo, shows the bare word. A step named Move
        // gives the text "Undo: Move".
        m_undoAction->setText(step.isEmpty() ? tr("Undo") : tr("Undo: %1").arg(step));
    });
    connect(m_undoStack, &QUndoStack::redoTextChanged, m_redoAction, [this](const QString& step) {
        m_redoAction->setText(step.isEmpty() ? tr("Redo") : tr("Redo: %1").arg(step));
    });
}

// Driven by a table. Each row gives the member that receives the action, its object name,
// untranslated text, icon, key and the mode it selects. QT_TR_NOOP only marks the texts for
// translation. tr() translates them in the loop, in this class's context.
void MainWindow::CreateModeActions()
{
    // The interaction modes of the view's left button, in the order their actions are created.
    struct ModeAction
    {
        // A pointer to a MainWindow member, so one loop can store each new action in its own field
        // through this->*member.
        QAction* MainWindow::*member;
        const char* name;
        const char* text;
        const char* icon;
        const char* shortcut; // null: no key
        // Stored as an int in the action's data and cast back to LeftButtonMode when the action is
        // triggered.
        LeftButtonMode mode;
    };
    // Static, so the table is built once and shared by every call.
    static const ModeAction modeActions[] = {
        {&MainWindow::m_selectModuleAction, "selectModuleAction", QT_TR_NOOP("Select module"), "module_select", QT_TR_NOOP("S"), LeftButtonMode::Sel},
        {&MainWindow::m_selectElementAction, "selectElementAction", QT_TR_NOOP("Select element"), "module_select_e", QT_TR_NOOP("E"), LeftButtonMode::SelEl},
        {&MainWindow::m_moveModuleAction, "moveModuleAction", QT_TR_NOOP("Move module"), "module_move", QT_TR_NOOP("T"), LeftButtonMode::Move},
        {&MainWindow::m_rotate90Action, "rotate90Action", QT_TR_NOOP("Rotate module at 90°"), "module_rotate90", QT_TR_NOOP("R"), LeftButtonMode::Rotate90},
        {&MainWindow::m_rotateModuleAction, "rotateModuleAction", QT_TR_NOOP("Rotate module"), "module_rotate", QT_TR_NOOP("A"), LeftButtonMode::Rotate},
        {&MainWindow::m_animationAction, "animationAction", QT_TR_NOOP("\"Open/Close\" Animation"), "module_anim", QT_TR_NOOP("K"), LeftButtonMode::Anim},
        {&MainWindow::m_changeColorAction, "changeColorAction", QT_TR_NOOP("Change color"), "change_mat", QT_TR_NOOP("M"), LeftButtonMode::Mat},
        {&MainWindow::m_moveCameraAction, "moveCameraAction", QT_TR_NOOP("Move camera"), "cam_pan", QT_TR_NOOP("P"), LeftButtonMode::CamPan},
        {&MainWindow::m_rotateCameraAction, "rotateCameraAction", QT_TR_NOOP("Rotate camera"), "cam_rotate", QT_TR_NOOP("C"), LeftButtonMode::CamRot},
        {&MainWindow::m_zoomAction, "zoomAction", QT_TR_NOOP("Zoom"), "cam_zoom", QT_TR_NOOP("Z"), LeftButtonMode::CamZoom},
        {&MainWindow::m_measureAction, "measureAction", QT_TR_NOOP("Measure"), "TapeMeasure", nullptr, LeftButtonMode::TapeMeasure},
        {&MainWindow::m_mirrorAction, "mirrorAction", QT_TR_NOOP("Mirror"), "mirror", nullptr, LeftButtonMode::Mirror},
        {&MainWindow::m_lightAction, "lightAction", QT_TR_NOOP("Light"), "module_light", QT_TR_NOOP("L"), LeftButtonMode::Light},
    };

    // Exclusive, so checking one mode unchecks the one checked before and at most one mode is
    // checked at a time.
    m_leftButtonModeGroup = new QActionGroup(this);
    m_leftButtonModeGroup->setObjectName(QStringLiteral("leftButtonModeGroup"));
    m_leftButtonModeGroup->setExclusive(true);
    for (const ModeAction& m : modeActions) {
        QAction* action = MakeAction(m.name, tr(m.text), m.icon);
        // The view's mode, for LeftButtonModeGroup_triggered.
        action->setData(int(m.mode));
        // Checkable, so the exclusive group can show which mode is current.
        action->setCheckable(true);
        // Shortcut texts are translated before they become key sequences.
        if (m.shortcut)
            action->setShortcut(QKeySequence(tr(m.shortcut)));
        // Without this store, the member stays unset and the later group loop, toolbars and menus
        // would use it unset.
        this->*m.member = action;
    }
    // Grouped in an order of their own, unlike the creation order.
    for (QAction* action : {m_selectModuleAction, m_selectElementAction, m_moveModuleAction, m_rotate90Action,
                            m_rotateModuleAction, m_animationAction, m_moveCameraAction, m_rotateCameraAction,
                            m_zoomAction, m_changeColorAction, m_measureAction, m_mirrorAction, m_lightAction})
        m_leftButtonModeGroup->addAction(action);
    // Camera rotation is the starting mode. setChecked emits toggled but not triggered, so
    // LeftButtonModeGroup_triggered does not run and the view is not told of this mode here.
    m_rotateCameraAction->setChecked(true);
}

// The help commands have no icon, while the project and base commands have one. ConnectActions
// connects each of them later.
void MainWindow::CreateCommandActions()
{
    m_helpContentsAction = MakeAction("helpContentsAction", tr("Contetns"));
    m_aboutAction = MakeAction("aboutAction", tr("About Tovel Design"));
    m_whereToBuyAction = MakeAction("whereToBuyAction", tr("Where to buy?"));
    m_showTipsAction = MakeAction("showTipsAction", tr("Show tips..."));
    m_checkUpdatesAction = MakeAction("checkUpdatesAction", tr("Check updates..."));
    m_aboutQtAction = MakeAction("aboutQtAction", tr("About Qt"));
    m_logAction = MakeAction("logAction", tr("Log"));

    m_roomOptionsAction = MakeAction("roomOptionsAction", tr("Room options..."), "brush");
    m_makeShotAction = MakeAction("makeShotAction", tr("Make screenshot"), "shot");
    m_reportAction = MakeAction("reportAction", tr("Report"), "calc");
    m_assemblingListAction = MakeAction("assemblingListAction", tr("Create assembling list..."), "mlist");
    m_projectOptionsAction = MakeAction("projectOptionsAction", tr("Project options"), "3cubes");
    m_previewAction = MakeAction("previewAction", tr("Preview..."), "preview_report");
    m_sendOrderAction = MakeAction("sendOrderAction", tr("Send order..."), "send_order");
    m_export1CAction = MakeAction("export1CAction", tr("Экспорт в 1С"), "send_order");
    m_exportObjAction = MakeAction("exportObjAction", tr("Экспорт в Wavefront OBJ"), "preview_report");
    m_dumpPricesAction = MakeAction("dumpPricesAction", tr("Выгрузка цен из проектов"), "send_order");
    m_savedDealerInfoAction = MakeAction("savedDealerInfoAction", tr("Сохраненные данные дилера"), "3cubes");
    m_priceListAction = MakeAction("priceListAction", tr("Price list"), "price");
    m_reportTypesAction = MakeAction("reportTypesAction", tr("Report types..."), "calc");
    m_dealerInfoAction = MakeAction("dealerInfoAction", tr("Dealer info"), "calc");
    m_optionsAction = MakeAction("optionsAction", tr("Options"), "hard");

    // "Show tips..." stays off while there are no tips.
    const TipsDialog tips;
    // The TipsDialog is built on the stack only to count its tips. It is destroyed when this
    // method returns.
    m_showTipsAction->setEnabled(tips.GetTipCount() > 0);
}

// Runs after the creators. Copy and paste belong to the GL view, so they get keys only when a view
// exists and offers those actions.
void MainWindow::SetShortcuts()
{
    // Shortcut texts are translated before they become key sequences.
    m_newAction->setShortcut(QKeySequence(tr("Ctrl+N")));
    m_openAction->setShortcut(QKeySequence(tr("Ctrl+O")));
    m_saveAction->setShortcut(QKeySequence(tr("Ctrl+S")));
    m_undoAction->setShortcut(QKeySequence(tr("Ctrl+Z")));
    m_redoAction->setShortcut(QKeySequence(tr("Ctrl+Y")));
    m_helpContentsAction->setShortcut(QKeySequence(tr("F1")));
    // A null view or a null action from the view skips the key and leaves the action as it is.
    if (QAction* copy = m_glView ? m_glView->GetCopyModuleAction() : nullptr)
        copy->setShortcut(QKeySequence(tr("Ctrl+C")));
    if (QAction* paste = m_glView ? m_glView->GetPasteModuleAction() : nullptr)
        paste->setShortcut(QKeySequence(tr("Ctrl+V")));
    m_roomOptionsAction->setShortcut(QKeySequence(tr("F5")));
    m_projectOptionsAction->setShortcut(QKeySequence(tr("F6")));
    m_reportAction->setShortcut(QKeySequence(tr("F9")));
    m_assemblingListAction->setShortcut(QKeySequence(tr("F8")));
}

// Each command's triggered signal goes to a slot on this window. The mode actions are connected
// once, through their group, rather than one by one. About Qt goes straight to
// QApplication::aboutQt.
void MainWindow::ConnectActions()
{
    connect(m_leftButtonModeGroup, &QActionGroup::triggered, this, &MainWindow::LeftButtonModeGroup_triggered);
    connect(m_aboutQtAction, &QAction::triggered, qApp, &QApplication::aboutQt);
    connect(m_roomOptionsAction, &QAction::triggered, this, &MainWindow::callDefRoomDialog);
    connect(m_newAction, &QAction::triggered, this, &MainWindow::fileNew);
    connect(m_openAction, &QAction::triggered, this, &MainWindow::fileOpen);
    connect(m_saveAction, &QAction::triggered, this, &MainWindow::fileSave);
    connect(m_saveAsAction, &QAction::triggered, this, &MainWindow::fileSaveAs);
    // The slots of these take the view's picture first where they need one (mainwindow_commands.cpp).
    connect(m_reportAction, &QAction::triggered, this, &MainWindow::callReportDialog);
    connect(m_previewAction, &QAction::triggered, this, &MainWindow::callPreview);
    connect(m_priceListAction, &QAction::triggered, this, &MainWindow::callPriceListDialog);
    connect(m_assemblingListAction, &QAction::triggered, this, &MainWindow::runMakeAssemblingShotsWidget);
    connect(m_sendOrderAction, &QAction::triggered, this, &MainWindow::sendOrder);
    connect(m_savedDealerInfoAction, &QAction::triggered, this, &MainWindow::showSavedDealerInfo);
    connect(m_whereToBuyAction, &QAction::triggered, this, &MainWindow::callWhereToBuyDialog);
    connect(m_checkUpdatesAction, &QAction::triggered, this, &MainWindow::callCheckUpdates);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::callAboutDialog);
    connect(m_makeShotAction, &QAction::triggered, this, &MainWindow::makeShot);
    connect(m_export1CAction, &QAction::triggered, this, &MainWindow::exportTo1C);
    connect(m_exportObjAction, &QAction::triggered, this, &MainWindow::exportToObj);
    connect(m_reportTypesAction, &QAction::triggered, this, &MainWindow::reportsEdit);
    connect(m_projectOptionsAction, &QAction::triggered, this, &MainWindow::callProjectOptions);
    connect(m_dealerInfoAction, &QAction::triggered, this, &MainWindow::callDealerInfoDialog);
    connect(m_logAction, &QAction::triggered, this, &MainWindow::showLog);
    connect(m_dumpPricesAction, &QAction::triggered, this, &MainWindow::DumpProjects);
    connect(m_optionsAction, &QAction::triggered, this, &MainWindow::callOptionsDialog);
    connect(m_helpContentsAction, &QAction::triggered, this, &MainWindow::callHelpContents);
    // triggered would pass its checked flag, which is false for this non-checkable action, so a
    // lambda fixes the argument to true.
    connect(m_showTipsAction, &QAction::triggered, this, [this] { callTipsDialog(true); });
}

// Reached for any action of the group. The guard also returns when there is no view or no action.
void MainWindow::LeftButtonModeGroup_triggered(QAction* action)
{
    // Only the mode actions carry a mode.
    if (!m_glView || !action || action->actionGroup() != m_leftButtonModeGroup)
        return;
    // Casts the stored int back to the mode. For the Zoom row, the data set at creation was
    // int(LeftButtonMode::CamZoom), and this call sets that same mode in the view.
    m_glView->SetCursorMode(LeftButtonMode(action->data().toInt()));
}

// Each bar gets a fixed object name, because QMainWindow's saveState and restoreState match
// toolbars by that name. Every bar uses 32×32 icons and is added to the window's toolbar area.
void MainWindow::CreateToolBars()
{
    auto make = [this](const QString& title, const char* name, std::initializer_list<QAction*> actions) {
        auto* bar = new QToolBar(title, this);
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(32, 32));
        for (QAction* a : actions)
            bar->addAction(a);
        addToolBar(bar);
        return bar;
    };
    m_fileToolBar = make(tr("File"), "toolbar_file", {m_newAction, m_openAction, m_saveAction});
    m_editToolBar = make(tr("Edit"), "toolbar_edit", {m_undoAction, m_redoAction});
    // The display order of these buttons is set here. It is independent of the mode group's order,
    // which has no visible effect.
    m_moduleToolBar = make(tr("Module"), "toolbar_module",
                           {m_selectModuleAction, m_selectElementAction, m_moveModuleAction, m_rotate90Action,
                            m_rotateModuleAction, m_changeColorAction, m_animationAction, m_measureAction,
                            m_mirrorAction, m_lightAction});
    m_cameraToolBar = make(tr("Camera"), "toolbar_camera", {m_moveCameraAction, m_rotateCameraAction, m_zoomAction});
    m_projectToolBar = make(tr("Project"), "toolbar_project",
                            {m_reportAction, m_sendOrderAction, m_roomOptionsAction, m_previewAction});
    m_baseToolBar = make(tr("Base"), "toolbar_base", {m_priceListAction});
}

// Adds the menus from left to right. Actions shared with the toolbars appear in both places, so a
// mode checked from a menu shows as checked on its toolbar too.
void MainWindow::CreateMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(m_newAction);
    file->addAction(m_openAction);
    file->addAction(m_saveAction);
    file->addAction(m_saveAsAction);
    // Offered here: the screenshot and the OBJ export have no other place.
    file->addSeparator();
    file->addAction(m_makeShotAction);
    file->addAction(m_exportObjAction);
    file->addSeparator();
    // Through close(), so that the window's close handling runs.
    QAction* exit = file->addAction(tr("&Exit"));
    // Known by its role as the command that ends the program.
    exit->setObjectName(QStringLiteral("exitAction"));
    exit->setMenuRole(QAction::QuitRole);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->addAction(m_undoAction);
    edit->addAction(m_redoAction);
    edit->addSeparator();
    // Copy and paste belong to the view. Without a view, the Edit menu holds only undo, redo and a
    // trailing separator.
    if (QAction* copy = m_glView ? m_glView->GetCopyModuleAction() : nullptr)
        edit->addAction(copy);
    if (QAction* paste = m_glView ? m_glView->GetPasteModuleAction() : nullptr)
        edit->addAction(paste);

    QMenu* module = bar->addMenu(tr("&Module"));
    module->addAction(m_selectModuleAction);
    module->addAction(m_selectElementAction);
    module->addSeparator();
    module->addAction(m_moveModuleAction);
    module->addAction(m_rotate90Action);
    module->addAction(m_rotateModuleAction);
    module->addAction(m_changeColorAction);
    module->addSeparator();
    module->addAction(m_animationAction);
    module->addAction(m_measureAction);
    module->addAction(m_mirrorAction);
    module->addAction(m_lightAction);

    QMenu* camera = bar->addMenu(tr("&Camera"));
    camera->addAction(m_moveCameraAction);
    camera->addAction(m_rotateCameraAction);
    camera->addAction(m_zoomAction);

    QMenu* project = bar->addMenu(tr("&Project"));
    project->addAction(m_reportAction);
    project->addAction(m_sendOrderAction);
    project->addSeparator();
    project->addAction(m_roomOptionsAction);
    project->addAction(m_previewAction);
    project->addAction(m_projectOptionsAction);
    project->addSeparator();
    project->addAction(m_export1CAction);
    project->addAction(m_dumpPricesAction);
    project->addAction(m_savedDealerInfoAction);

    QMenu* documents = bar->addMenu(tr("&Documents"));
    documents->addAction(m_reportTypesAction);
    documents->addAction(m_assemblingListAction);
    // The project's shots over a picture of the view.
    QAction* projectShots = documents->addAction(tr("Снимки проекта..."));
    // The view is grabbed each time the command runs, not when the menu is built, so the picture
    // shows the scene at that moment.
    connect(projectShots, &QAction::triggered, this,
        [this] { ShotDialog::Open(this, tvp::GrabViewForDocument(m_glView), GetDocumentNames()); });

    QMenu* base = bar->addMenu(tr("&Base"));
    base->addAction(m_priceListAction);

    QMenu* options = bar->addMenu(tr("&Options"));
    options->addAction(m_optionsAction);
    options->addAction(m_dealerInfoAction);

    QMenu* windows = bar->addMenu(tr("&Windows"));
    QMenu* toolbars = windows->addMenu(tr("Toolbars"));
    // Each toolbar's toggle-view action shows and hides that bar and stays checked while the bar
    // is visible.
    for (QToolBar* t : {m_fileToolBar, m_editToolBar, m_moduleToolBar, m_cameraToolBar, m_projectToolBar, m_baseToolBar})
        toolbars->addAction(t->toggleViewAction());
    // Both dock windows must exist before this call, because their toggle-view actions are read
    // here.
    windows->addAction(m_exploreBaseWindow->toggleViewAction());
    windows->addAction(m_moduleContentWindow->toggleViewAction());

    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(m_helpContentsAction);
    help->addAction(m_whereToBuyAction);
    help->addAction(m_showTipsAction);
    help->addAction(m_checkUpdatesAction);
    help->addAction(m_aboutAction);
    help->addSeparator();
    help->addAction(m_logAction);
    help->addAction(m_aboutQtAction);
}
