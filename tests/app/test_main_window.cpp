/*
 * Builds one main window in initTestCase over a demo folder, catalogue and project, then checks
 * the window against data tables and direct calls: its docks and mode group, its menus, tool bars
 * and shortcuts, which commands are enabled, its title and short path, the deferred script message
 * box, the room options dialog with its undo step, and the geometry it reads from and writes to
 * QSettings. QtTest runs the slots in the order they are declared, and every slot uses the same
 * m_window. Whatever one slot leaves behind, such as the project file name, the saved mark, the
 * room or the settings, is what the next slot finds. Several slots therefore put the saved mark
 * back or clear the settings when they begin.
 */
#include "def_room.h"
#include "def_room_dialog.h"
#include "demo_fixture.h"
#include "demo_main_window.h"
#include "docks/explore_base_window.h"
#include "docks/module_content_window.h"
#include "demo_program_folder.h"
#include "demo_project.h"
#include "gl_view.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "modal_answers.h"
#include "program_translation.h"
#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "scoped_gl_context.h"
#include "services_state.h"
#include "main_window_catalogue.h"
#include "tvp_utils_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <QUndoStack>

#include <cmath>
#include <functional>

using tvp::Child;

// The program's main window over the demo catalogue and project: its menus, tool bars, keys,
// title, settings and the script messages it shows.
class TestMainWindow : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this static hook before it constructs the application object, so the
    // fixture's preparation for this application name is in place before any widget exists.
    static void initMain()
    {
        fixture::PrepareWindowTest(QStringLiteral("TovelFurnitureDesigner"));
    }

private slots:
    // The suite builds the window, catalogue and project once here and tears them down once at the
    // end, not per slot, so every slot below sees the state the earlier ones left.
    void initTestCase();
    void cleanupTestCase();

    // These slots run in the order declared here, not the order of their definitions below.
    // settingsWrittenOnClose closes the window through "&Exit", so it must stay last.
    void docks();
    void startMode();
    void menusAndToolBars_data();
    void menusAndToolBars();
    void shortcuts_data();
    void shortcuts();
    void waitingCommandsDisabled();
    void toggleRestoresPlace_data();
    void toggleRestoresPlace();
    void modeKeys_data();
    void modeKeys();
    void title_data();
    void title();
    void shortPath_data();
    void shortPath();
    void scriptMessage_data();
    void scriptMessage();
    void roomOptionsCommand();
    void helpNamesViewButtonsInOrder();
    void settingsDefaults();
    void settingsWrittenOnClose();

private:
    // Turns an action list into comparable strings. A separator becomes "-", an action carrying a
    // submenu becomes ">" plus its text, and any other action gives its text with mnemonic
    // ampersands kept.
    QStringList Entries(const QList<QAction*>& actions) const;

    // Demo folder that initTestCase fills and makes the current directory; the catalogue and the
    // demo project are written into it.
    fixture::DemoFolder m_folder;
    // The single window every slot works on. It is created only after the folder content exists
    // and is destroyed in cleanupTestCase before the window libraries are reset.
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::initTestCase()
{
    // Cleared so the window starts from defaults and no geometry from an earlier run reaches it.
    QSettings().clear();
    // The window holds a GL view, so without OpenGL nothing below can be built.
    QVERIFY(tvp::IsOpenGlAvailable());
    // The folder becomes the current directory; the relative-name row of shortPath_data builds its
    // expected path from that directory.
    QVERIFY(m_folder.IsValid() && m_folder.MakeCurrent());
    QVERIFY2(m_folder.WriteContent(), qPrintable(m_folder.Error()));
    QString error;
    // Writes the demo project file that is loaded back below once the catalogue is open.
    QVERIFY2(WriteDemoProject(m_folder.Path(), &error), qPrintable(error));
    m_window = std::make_unique<MainWindow>();
    QVERIFY2(fixture::OpenCatalogue(*m_window, m_folder.CataloguePath(), &error), qPrintable(error));
    QVERIFY(m_window->GetProject()->Load(m_folder.Path(QLatin1String(DemoProjectFileName))));
    // A load that succeeded but placed no top-level module would leave later slots with an empty
    // scene, so this is checked as well.
    QVERIFY(!m_window->GetProject()->Scene().TopLevelInstances().isEmpty());
    // A fixed size, then show. The slot waits for the window to be exposed and active because
    // later key clicks go to the active window.
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainWindow::cleanupTestCase()
{
    // The catalogue is closed while the window still exists, then the window is destroyed, then
    // the libraries are reset; the settings are cleared last so nothing stays for the next run.
    fixture::CloseCatalogue(m_window.get());
    m_window.reset();
    fixture::ResetWindowLibraries();
    QSettings().clear();
}

QStringList TestMainWindow::Entries(const QList<QAction*>& actions) const
{
    QStringList texts;
    for (const QAction* a : actions) {
        if (a->isSeparator())
            texts << QStringLiteral("-");
        else if (a->menu())
            texts << QStringLiteral(">") + a->text();
        else
            texts << a->text();
    }
    return texts;
}

void TestMainWindow::docks()
{
    MainWindow& w = *m_window;
    // Object names matter: toggleRestoresPlace and menusAndToolBars look the docks and bars up by
    // these names.
    QCOMPARE(w.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(fixture::ContentDockOf(w)->objectName(), QStringLiteral("dock_module_content"));
    // Opening the project emptied the dock, which names what it shows.
    QCOMPARE(fixture::ContentDockOf(w)->windowTitle(), QStringLiteral("Selected module"));
    // The content dock sits at the bottom and may move only between top and bottom; the browser
    // sits at the right and may move only between left and right.
    QCOMPARE(w.dockWidgetArea(fixture::ContentDockOf(w)), Qt::BottomDockWidgetArea);
    QCOMPARE(fixture::ContentDockOf(w)->allowedAreas(), Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    QCOMPARE(fixture::BrowserOf(w)->objectName(), QStringLiteral("dock_explore_base"));
    QCOMPARE(fixture::BrowserOf(w)->windowTitle(), QStringLiteral("Module base"));
    QCOMPARE(w.dockWidgetArea(fixture::BrowserOf(w)), Qt::RightDockWidgetArea);
    QCOMPARE(fixture::BrowserOf(w)->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The right dock area takes the top-right corner and the left area the bottom-left one, so the
    // browser runs the full height beside the bottom dock.
    QCOMPARE(w.corner(Qt::TopRightCorner), Qt::RightDockWidgetArea);
    QCOMPARE(w.corner(Qt::BottomLeftCorner), Qt::LeftDockWidgetArea);
    QVERIFY(w.GetGLView());
    // Cast so QCOMPARE compares two pointers of one type; the view's container must be the
    // window's central widget.
    QCOMPARE(static_cast<QWidget*>(fixture::CentralOf(w)), w.centralWidget());
    // The undo stack is the project's scene's: no child of the window, which would tear it down
    // under its listeners.
    QVERIFY(!w.findChild<QUndoStack*>());
}

void TestMainWindow::startMode()
{
    MainWindow& w = *m_window;
    // Thirteen exclusive mode actions, one per row of modeKeys_data (modes 0 to 12), so exactly
    // one mode is checked at a time.
    QVERIFY(fixture::ModeGroupOf(w)->isExclusive());
    QCOMPARE(fixture::ModeGroupOf(w)->actions().size(), 13);
    // The window starts in camera rotation, both in the group and in the view.
    QCOMPARE(fixture::ModeGroupOf(w)->checkedAction(), fixture::ActionOf(w, "rotateCameraAction"));
    QCOMPARE(w.GetGLView()->GetCursorMode(), LeftButtonMode::CamRot);
    // An action that is no mode changes nothing.
    w.LeftButtonModeGroup_triggered(fixture::ActionOf(w, "saveAction"));
    w.LeftButtonModeGroup_triggered(nullptr);
    QCOMPARE(w.GetGLView()->GetCursorMode(), LeftButtonMode::CamRot);
}

void TestMainWindow::menusAndToolBars_data()
{
    // "kind" picks where the actions come from: the menu bar ("bar"), a top-level menu ("menu"), a
    // menu inside &Windows ("submenu") or a tool bar found by objectName ("toolbar").
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QStringList>("entries");
    // "COPY" and "PASTE" stand for the view's copy and paste actions, whatever their texts.
    const QString animation = QStringLiteral("\"Open/Close\" Animation");
    // The menu bar row uses neither title nor object name. Its entries carry ">" because each one
    // opens a menu.
    QTest::newRow("menu bar") << "bar" << QString() << QString()
                              << QStringList{">&File", ">&Edit", ">&Module", ">&Camera", ">&Project", ">&Documents",
                                             ">&Base", ">&Options", ">&Windows", ">&Help"};
    QTest::newRow("File menu") << "menu" << "&File" << QString()
                               << QStringList{"New...", "Open...", "Save", "Save as...", "-", "Make screenshot",
                                              "Экспорт в Wavefront OBJ", "-", "&Exit"};
    QTest::newRow("Edit menu") << "menu" << "&Edit" << QString() << QStringList{"Undo", "Redo", "-", "COPY", "PASTE"};
    QTest::newRow("Module menu") << "menu" << "&Module" << QString()
                                 << QStringList{"Select module", "Select element", "-", "Move module",
                                                "Rotate module at 90°", "Rotate module", "Change color", "-",
                                                animation, "Measure", "Mirror", "Light"};
    QTest::newRow("Camera menu") << "menu" << "&Camera" << QString()
                                 << QStringList{"Move camera", "Rotate camera", "Zoom"};
    QTest::newRow("Project menu") << "menu" << "&Project" << QString()
                                  << QStringList{"Report", "Send order...", "-", "Room options...", "Preview...",
                                                 "Project options", "-", "Экспорт в 1С", "Выгрузка цен из проектов",
                                                 "Сохраненные данные дилера"};
    QTest::newRow("Documents menu") << "menu" << "&Documents" << QString()
                                    << QStringList{"Report types...", "Create assembling list...", "Снимки проекта..."};
    QTest::newRow("Base menu") << "menu" << "&Base" << QString() << QStringList{"Price list"};
    QTest::newRow("Options menu") << "menu" << "&Options" << QString() << QStringList{"Options", "Dealer info"};
    QTest::newRow("Windows menu") << "menu" << "&Windows" << QString()
                                  << QStringList{">Toolbars", "Module base", "Selected module"};
    // Found inside the &Windows menu, and its title has no ampersand.
    QTest::newRow("Toolbars submenu") << "submenu" << "Toolbars" << QString()
                                      << QStringList{"File", "Edit", "Module", "Camera", "Project", "Base"};
    QTest::newRow("Help menu") << "menu" << "&Help" << QString()
                               << QStringList{"Contetns", "Where to buy?", "Show tips...", "Check updates...",
                                              "About Tovel Design", "-", "Log", "About Qt"};
    // Tool bar rows give the window title as title and the name used to find the bar; the tool
    // bars leave out the menus' separators.
    QTest::newRow("File tool bar") << "toolbar" << "File" << "toolbar_file"
                                   << QStringList{"New...", "Open...", "Save"};
    QTest::newRow("Edit tool bar") << "toolbar" << "Edit" << "toolbar_edit" << QStringList{"Undo", "Redo"};
    QTest::newRow("Module tool bar") << "toolbar" << "Module" << "toolbar_module"
                                     << QStringList{"Select module", "Select element", "Move module",
                                                    "Rotate module at 90°", "Rotate module", "Change color", animation,
                                                    "Measure", "Mirror", "Light"};
    QTest::newRow("Camera tool bar") << "toolbar" << "Camera" << "toolbar_camera"
                                     << QStringList{"Move camera", "Rotate camera", "Zoom"};
    QTest::newRow("Project tool bar") << "toolbar" << "Project" << "toolbar_project"
                                      << QStringList{"Report", "Send order...", "Room options...", "Preview..."};
    QTest::newRow("Base tool bar") << "toolbar" << "Base" << "toolbar_base" << QStringList{"Price list"};
}

void TestMainWindow::menusAndToolBars()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, objectName);
    QFETCH(QStringList, entries);
    MainWindow& w = *m_window;
    // The view's copy action comes with its context menu; until then the Edit menu ends at the
    // separator.
    if (QAction* copy = w.GetGLView()->GetCopyModuleAction())
        entries.replaceInStrings(QStringLiteral("COPY"), copy->text());
    else
        entries.removeAll(QStringLiteral("COPY"));
    // Paste is resolved on its own, so only one of the two placeholders is removed if only one
    // action exists.
    if (QAction* paste = w.GetGLView()->GetPasteModuleAction())
        entries.replaceInStrings(QStringLiteral("PASTE"), paste->text());
    else
        entries.removeAll(QStringLiteral("PASTE"));

    QList<QAction*> actions;
    if (kind == QLatin1String("bar")) {
        actions = w.menuBar()->actions();
    } else if (kind == QLatin1String("toolbar")) {
        // The search is by object name, so a renamed or duplicated bar fails the size check.
        const QList<QToolBar*> bars = w.findChildren<QToolBar*>(objectName);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0]->windowTitle(), title);
        // Each tool bar uses 32-pixel icons and sits in the top area.
        QCOMPARE(bars[0]->iconSize(), QSize(32, 32));
        QCOMPARE(w.toolBarArea(bars[0]), Qt::TopToolBarArea);
        actions = bars[0]->actions();
    } else {
        QMenu* menu = nullptr;
        // For a submenu, the search first descends one level into the &Windows menu's actions.
        QList<QAction*> top = w.menuBar()->actions();
        if (kind == QLatin1String("submenu")) {
            for (QAction* a : top)
                if (a->text() == QLatin1String("&Windows"))
                    top = a->menu()->actions();
        }
        // Titles are compared with their ampersands, as the menu actions hold them.
        for (QAction* a : top)
            if (a->menu() && a->text() == title)
                menu = a->menu();
        // A missing menu fails with its title as the message.
        QVERIFY2(menu, qPrintable(title));
        actions = menu->actions();
    }
    // Order, separators and texts must all match exactly.
    QCOMPARE(Entries(actions), entries);
    if (kind == QLatin1String("toolbar")) {
        // Every tool bar button shows our own icon.
        for (const QAction* a : std::as_const(actions))
            QVERIFY2(!a->icon().isNull() && !a->icon().pixmap(32, 32).isNull(), qPrintable(a->text()));
    }
}

void TestMainWindow::shortcuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    // An empty key means the action must have no shortcut, since QKeySequence("") is the empty
    // sequence.
    const QList<std::pair<const char*, const char*>> rows = {
        {"New...", "Ctrl+N"},       {"Open...", "Ctrl+O"},       {"Save", "Ctrl+S"},
        {"Save as...", ""},         {"Undo", "Ctrl+Z"},          {"Redo", "Ctrl+Y"},
        {"Select module", "S"},     {"Select element", "E"},     {"Move module", "T"},
        {"Rotate module at 90°", "R"}, {"Rotate module", "A"},   {"\"Open/Close\" Animation", "K"},
        {"Change color", "M"},      {"Move camera", "P"},        {"Rotate camera", "C"},
        {"Zoom", "Z"},              {"Measure", ""},             {"Mirror", ""},
        {"Light", "L"},             {"Contetns", "F1"},          {"Room options...", "F5"},
        {"Project options", "F6"},  {"Report", "F9"},            {"Create assembling list...", "F8"},
        {"Make screenshot", ""},    {"&Exit", ""},
    };
    // Each row is named by the action text itself.
    for (const auto& [text, key] : rows)
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(key);
}

void TestMainWindow::shortcuts()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QAction* found = nullptr;
    // Searches every action in the window. If two actions share a text, the one found last is
    // checked.
    for (QAction* a : m_window->findChildren<QAction*>())
        if (a->text() == text)
            found = a;
    QVERIFY(found);
    // The expected key goes through QKeySequence, so "Ctrl+N" is compared as a key and not as a
    // string.
    QCOMPARE(found->shortcut(), QKeySequence(shortcut));
}

void TestMainWindow::waitingCommandsDisabled()
{
    MainWindow& w = *m_window;
    // The copy action exists only once the view has built it. When it exists, it must carry Ctrl+C
    // and be disabled at this point.
    if (QAction* copy = w.GetGLView()->GetCopyModuleAction()) {
        QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QVERIFY(!copy->isEnabled());
    }
    // Every command is there; only "Show tips..." waits for a tips file.
    QVERIFY(!fixture::ActionOf(w, "showTipsAction")->isEnabled());
    // Each command listed must be enabled; a failure names the command by its text.
    for (QAction* command :
         {fixture::ActionOf(w, "aboutAction"),
          fixture::ActionOf(w, "whereToBuyAction"), fixture::ActionOf(w, "checkUpdatesAction"), fixture::ActionOf(w, "logAction"), fixture::ActionOf(w, "makeShotAction"),
          fixture::ActionOf(w, "assemblingListAction"), fixture::ActionOf(w, "projectOptionsAction"),
          fixture::ActionOf(w, "previewAction"), fixture::ActionOf(w, "sendOrderAction"), fixture::ActionOf(w, "export1CAction"), fixture::ActionOf(w, "exportObjAction"), fixture::ActionOf(w, "dumpPricesAction"),
          fixture::ActionOf(w, "savedDealerInfoAction"), fixture::ActionOf(w, "priceListAction"), fixture::ActionOf(w, "reportTypesAction"), fixture::ActionOf(w, "dealerInfoAction")})
        QVERIFY2(command->isEnabled(), qPrintable(command->text()));
    QVERIFY(fixture::ActionOf(w, "optionsAction")->isEnabled());
    QVERIFY(fixture::ActionOf(w, "helpContentsAction")->isEnabled());
    // The specification opens.
    QVERIFY(fixture::ActionOf(w, "reportAction")->isEnabled());
    // Every mode must be enabled and checkable for the exclusive group to hold a checked action.
    for (QAction* mode : fixture::ModeGroupOf(w)->actions())
        QVERIFY2(mode->isEnabled() && mode->isCheckable(), qPrintable(mode->text()));
    QVERIFY(fixture::ActionOf(w, "aboutQtAction")->isEnabled());
    // Nothing to undo yet.
    QVERIFY(!fixture::ActionOf(w, "undoAction")->isEnabled());
    QVERIFY(!fixture::ActionOf(w, "redoAction")->isEnabled());
}

void TestMainWindow::toggleRestoresPlace_data()
{
    QTest::addColumn<QString>("objectName");
    // Six tool bars and two docks, each looked up by its object name.
    for (const char* name : {"toolbar_file", "toolbar_edit", "toolbar_module", "toolbar_camera", "toolbar_project",
                             "toolbar_base", "dock_explore_base", "dock_module_content"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::toggleRestoresPlace()
{
    QFETCH(QString, objectName);
    MainWindow& w = *m_window;
    // A widget is fetched by name and then cast both ways; the one cast that succeeds decides
    // whether the bar's or the dock's toggle action is used.
    QWidget* widget = w.findChild<QWidget*>(objectName);
    QVERIFY(widget);
    auto* bar = qobject_cast<QToolBar*>(widget);
    auto* dock = qobject_cast<QDockWidget*>(widget);
    QAction* toggle = bar ? bar->toggleViewAction() : dock->toggleViewAction();
    // Pending layout is processed first, so the recorded geometry is the settled one.
    QApplication::processEvents();
    const QRect place = widget->geometry();
    QVERIFY(widget->isVisible());
    // The first trigger hides the widget and the second shows it again.
    toggle->trigger();
    QVERIFY(!widget->isVisible());
    toggle->trigger();
    QVERIFY(widget->isVisible());
    // The re-layout caused by showing is processed before the geometry is compared with the
    // recorded one.
    QApplication::processEvents();
    QCOMPARE(widget->geometry(), place);
    // The widget must also come back to its area: the top for bars, the right for the browser, the
    // bottom for the content dock.
    if (bar)
        QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);
    else
        QCOMPARE(w.dockWidgetArea(dock), objectName == QLatin1String("dock_explore_base") ? Qt::RightDockWidgetArea
                                                                                         : Qt::BottomDockWidgetArea);
}

void TestMainWindow::modeKeys_data()
{
    // "mode" is the integer value of the view's LeftButtonMode. "cursor" is the base name of the
    // image under ":/icons/images/".
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cursor");
    // Key 0: the mode has no key and is chosen through its action.
    QTest::newRow("S select module") << int(Qt::Key_S) << "Select module" << 3 << "cursorSel";
    QTest::newRow("E select element") << int(Qt::Key_E) << "Select element" << 4 << "cursorSelEl";
    QTest::newRow("T move module") << int(Qt::Key_T) << "Move module" << 5 << "cursorMove";
    QTest::newRow("R rotate at 90") << int(Qt::Key_R) << "Rotate module at 90°" << 7 << "cursorRotate90";
    QTest::newRow("A rotate module") << int(Qt::Key_A) << "Rotate module" << 6 << "cursorRotate";
    QTest::newRow("K animation") << int(Qt::Key_K) << "\"Open/Close\" Animation" << 8 << "cursorAnim";
    QTest::newRow("M change color") << int(Qt::Key_M) << "Change color" << 9 << "cursorMat";
    QTest::newRow("P move camera") << int(Qt::Key_P) << "Move camera" << 0 << "cursorCamPan";
    QTest::newRow("Z zoom") << int(Qt::Key_Z) << "Zoom" << 2 << "cursorCamZoom";
    QTest::newRow("C rotate camera") << int(Qt::Key_C) << "Rotate camera" << 1 << "cursorCamRot";
    QTest::newRow("L light") << int(Qt::Key_L) << "Light" << 12 << "cursorLight";
    QTest::newRow("Measure has no key") << 0 << "Measure" << 10 << "cursorTapeMeasure";
    QTest::newRow("Mirror has no key") << 0 << "Mirror" << 11 << "cursorMirror";
}

void TestMainWindow::modeKeys()
{
    QFETCH(int, key);
    QFETCH(QString, action);
    QFETCH(int, mode);
    QFETCH(QString, cursor);
    MainWindow& w = *m_window;
    QAction* target = nullptr;
    // The target action is found by its text within the mode group only.
    for (QAction* a : fixture::ModeGroupOf(w)->actions())
        if (a->text() == action)
            target = a;
    QVERIFY(target);
    if (key) {
        // The key goes to the window, which initTestCase made active, and reaches the mode through
        // the action's shortcut.
        QTest::keyClick(&w, Qt::Key(key));
    } else {
        // No key reaches it: none of the letters left over switches to it.
        QCOMPARE(target->shortcut(), QKeySequence());
        // Keyless modes are switched by triggering their action directly.
        target->trigger();
    }
    // The group's checked action and the view's mode must both follow the switch.
    QCOMPARE(fixture::ModeGroupOf(w)->checkedAction(), target);
    QCOMPARE(int(w.GetGLView()->GetCursorMode()), mode);
    // Through a pixmap, as the view's cursor went: the platform's pixmap may round the alpha.
    const QImage expected = QPixmap(QStringLiteral(":/icons/images/") + cursor + QStringLiteral(".png"))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so without this check a missing resource would pass against a
    // view with no cursor pixmap.
    QVERIFY(!expected.isNull());
    const QImage shown = w.GetGLView()->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, expected);
}

void TestMainWindow::title_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("title");
    // The title is the file's base name plus a fixed suffix, with "*" in front when the project is
    // modified.
    QTest::newRow("new project") << "NewProject" << false << "NewProject - Tovel Desgin";
    QTest::newRow("modified new project") << "NewProject" << true << "*NewProject - Tovel Desgin";
    QTest::newRow("folder and extension dropped") << "/home/user/Кухня.tvp" << false << "Кухня - Tovel Desgin";
    // Only the text after the last dot is dropped: "Кухня.old.tvp" shows as "Кухня.old".
    QTest::newRow("only the last extension dropped") << "/p/Кухня.old.tvp" << false << "Кухня.old - Tovel Desgin";
    QTest::newRow("no dot shows whole") << "/p/Кухня" << true << "*Кухня - Tovel Desgin";
    // Backslashes are not separators, so only ".tvp" goes and the rest of the string stays.
    QTest::newRow("backslashes are no separators") << "C:\\Проекты\\Кухня.tvp" << false
                                                   << "C:\\Проекты\\Кухня - Tovel Desgin";
}

void TestMainWindow::title()
{
    QFETCH(QString, fileName);
    QFETCH(bool, modified);
    QFETCH(QString, title);
    MainWindow& w = *m_window;
    // Name set, marked saved and title refreshed, so each row starts unmodified.
    w.GetProject()->SetFileName(fileName);
    w.GetProject()->MarkSaved();
    w.UpdateTitle();
    if (modified) {
        // As a change outside the undo stack marks it.
        w.GetProject()->MarkChanged();
        // The title is not refreshed again after this, so the "*" must follow from the change mark
        // alone.
        QVERIFY(w.GetProject()->IsModified());
    }
    QCOMPARE(w.windowTitle(), title);
    // Saved again, so later slots start unmodified.
    w.GetProject()->MarkSaved();
}

void TestMainWindow::shortPath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shortPath");
    // A name of more than three parts is cut to ".../" plus its last three parts. Here "user/Мои
    // проекты/Кухня.tvp" is kept.
    QTest::newRow("deep path keeps three parts") << "/home/user/Мои проекты/Кухня.tvp"
                                                 << ".../user/Мои проекты/Кухня.tvp";
    // Split on "/", "/a/b/c.tvp" gives "", a, b and c.tvp, four parts with the empty root, so it
    // is cut even though only three named parts remain.
    QTest::newRow("four parts with the root") << "/a/b/c.tvp" << ".../a/b/c.tvp";
    // "/a/b.tvp" gives three parts counting the root, so it is shown unchanged.
    QTest::newRow("three parts with the root unchanged") << "/a/b.tvp" << "/a/b.tvp";
    QTest::newRow("file in the root unchanged") << "/b.tvp" << "/b.tvp";
    // A relative name is taken against the current directory, which is the demo folder. The
    // expected value is ".../" plus that folder's last two parts plus "/NewProject", which again
    // keeps three parts.
    const QString cwd = QDir::currentPath();
    const QStringList parts = cwd.split(QLatin1Char('/'));
    QTest::newRow("relative name against the current folder")
        << "NewProject" << QStringLiteral(".../") + parts.mid(parts.size() - 2).join(QLatin1Char('/')) + "/NewProject";
}

void TestMainWindow::shortPath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shortPath);
    m_window->GetProject()->SetFileName(fileName);
    // The short path is derived from the file name just set.
    QCOMPARE(m_window->GetShortProjectPath(), shortPath);
}

void TestMainWindow::scriptMessage_data()
{
    // "format" is the integer value of Qt::TextFormat.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Plain text keeps its markup literally. Rich text is rendered, so the tags disappear and
    // "&amp;" becomes "&".
    QTest::newRow("plain text shows its mark-up") << int(Qt::PlainText) << "<b>a</b> & b" << "<b>a</b> & b";
    QTest::newRow("rich text is drawn") << int(Qt::RichText) << "<b>a</b> &amp; b" << "a & b";
}

void TestMainWindow::scriptMessage()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ResetServicesState();
    QString seen;
    bool sawBox = false;
    // The box is modal and runs its own loop, so a 5 ms timer checks for the active modal widget
    // and accepts the box, which lets the loop return.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&]() {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        sawBox = true;
        // The text is read as plain text from the box's text edit, so rich text is compared as
        // rendered.
        seen = box->findChild<QTextEdit*>()->toPlainText();
        // The box must be parented to the main window.
        QCOMPARE(box->parentWidget(), m_window.get());
        box->accept();
    });
    // Polling starts before the signal is emitted, so it is already running when the box appears.
    poll.start();
    // As a slot script tells it, through the scene of the window's project.
    emit m_window->GetProject()->Scene().Notices().scriptMessage(
        17, QStringLiteral("Caption"), text, Qt::TextFormat(format));
    // Deferred: nothing is shown before the event loop runs.
    QVERIFY(!sawBox);
    // Spins the event loop until the poll has seen the box, or until QTRY_VERIFY's default timeout
    // runs out.
    QTRY_VERIFY(sawBox);
    QCOMPARE(seen, shown);
}

void TestMainWindow::roomOptionsCommand()
{
    MainWindow& w = *m_window;
    // The room, its box, the undo count and a saved, refreshed title are recorded so the changes
    // below can be measured against them.
    QVERIFY(fixture::ActionOf(w, "roomOptionsAction")->isEnabled());
    const std::shared_ptr<DefaultRoom> room = w.GetGLView()->GetRoom();
    QVERIFY(room && room->GetLamp());
    const Box before = room->GetBox();
    QUndoStack& undo = w.GetProject()->Scene().UndoStack();
    const int undoCount = undo.count();
    w.GetProject()->MarkSaved();
    w.UpdateTitle();

    // F5 opens the dialog over the room, with the size editable; a new value typed and then
    // cancelled leaves the room and the mark alone.
    ModalAnswers answers;
    // Queues a handler for the next room dialog. The handler checks the parent and that the size
    // group is editable, runs the given step, and rejects the dialog if it is still open, so no
    // modal dialog is left blocking.
    auto answer = [&w, &answers](std::function<void(DefRoomDialog*)> action) {
        answers.ThenOn<DefRoomDialog>([&w, action](DefRoomDialog* dialog) {
            QCOMPARE(dialog->parentWidget(), &w);
            QVERIFY(Child<QGroupBox>(dialog, "roomSizeGroupBox")->isEnabled());
            action(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    };
    // Focus goes to the spin box, its line edit is emptied and the text is typed; Tab then moves
    // focus away so the spin box takes the typed value.
    auto type = [](QAbstractSpinBox* spin, const QString& text) {
        spin->setFocus();
        QLineEdit* edit = spin->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(spin, Qt::Key_Tab);
    };
    // First pass: width 5 is typed and then Cancel is clicked.
    answer([&type](DefRoomDialog* d) {
        type(Child<QDoubleSpinBox>(d, "widthSpinBox"), QStringLiteral("5"));
        QTest::mouseClick(Child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // The window must be active for F5 to reach its shortcut.
    QVERIFY(ActivateAndWait(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    // One answer means the dialog appeared once and was handled.
    QCOMPARE(answers.Answered(), 1);
    // Cancel leaves the room's width and the saved mark untouched.
    QCOMPARE(room->GetBox().max.x, before.max.x);
    QVERIFY(!w.GetProject()->IsModified());

    // Accepted: the new room, its lamp at the middle of the new ceiling, the project modified
    // by one undo step that puts the old room back.
    answer([&type](DefRoomDialog* d) {
        // Width, length and height map to the box's x, y and z: 5, 4 and 3.
        type(Child<QDoubleSpinBox>(d, "widthSpinBox"), QStringLiteral("5"));
        type(Child<QDoubleSpinBox>(d, "lengthSpinBox"), QStringLiteral("4"));
        type(Child<QDoubleSpinBox>(d, "heightSpinBox"), QStringLiteral("3"));
        QTest::mouseClick(Child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QVERIFY(ActivateAndWait(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(answers.Answered(), 2);
    QVERIFY(!answers.TimedOut());
    // The new box ends at (5, 4, 3).
    QCOMPARE(room->GetBox().max.x, 5.0f);
    QCOMPARE(room->GetBox().max.y, 4.0f);
    QCOMPARE(room->GetBox().max.z, 3.0f);
    ModuleInstance* lamp = room->GetLamp();
    QVERIFY(lamp);
    const Vec3 at = lamp->m_worldTransform.GetTranslation();
    // The lamp is expected at (5/2, 4/2, 3) = (2.5, 2, 3). The coordinates are compared within
    // 1e-5 because they are floats, and the message prints the actual values.
    QVERIFY2(std::fabs(at.x - 2.5f) < 1e-5f && std::fabs(at.y - 2.0f) < 1e-5f && std::fabs(at.z - 3.0f) < 1e-5f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(at.x).arg(at.y).arg(at.z)));
    QVERIFY(w.GetProject()->IsModified());
    QVERIFY(w.windowTitle().startsWith(QLatin1Char('*')));
    // Exactly one undo step is added, under this text.
    QCOMPARE(undo.count(), undoCount + 1);
    QCOMPARE(undo.text(undoCount), QStringLiteral("Параметры комнаты"));
    // Undo brings back the old box and a lamp; the stack returns to the point marked saved, so the
    // project is unmodified again.
    undo.undo();
    QCOMPARE(room->GetBox().max.x, before.max.x);
    QCOMPARE(room->GetBox().max.z, before.max.z);
    QVERIFY(room->GetLamp());
    QVERIFY(!w.GetProject()->IsModified());
    // Redo reapplies the new box. The final undo and saved mark leave the room and title as the
    // other slots found them.
    undo.redo();
    QCOMPARE(room->GetBox().max.x, 5.0f);
    undo.undo();
    w.GetProject()->MarkSaved();
    w.UpdateTitle();
}

void TestMainWindow::settingsDefaults()
{
    // Cleared so ReadSettings sees a first start.
    QSettings().clear();
    MainWindow& w = *m_window;
    w.ReadSettings();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMaximized());
    // A first start fills the screen's free area.
    const QRect area = tvp::AvailableScreenArea(&w);
    QCOMPARE(w.pos(), area.topLeft());
    QCOMPARE(w.size(), area.size().shrunkBy(tvp::FrameMargins(&w)).expandedTo(w.minimumSizeHint()));

    // A damaged size takes its default; a place off the screen comes back onto it.
    QSettings settings;
    // "large" cannot be read as a size, so the default of 400 by 400, raised to the minimum size
    // hint, must be used; the on-screen position 50,60 is kept.
    settings.setValue(QStringLiteral("mainwindow/geometry/size"), QStringLiteral("large"));
    settings.setValue(QStringLiteral("mainwindow/geometry/pos"), QPoint(50, 60));
    settings.sync();
    // Resized first, so the default size cannot be confused with the size the window already had.
    w.resize(900, 700);
    w.ReadSettings();
    QCOMPARE(w.size(), QSize(400, 400).expandedTo(w.minimumSizeHint()));
    QCOMPARE(w.pos(), QPoint(50, 60));
    settings.setValue(QStringLiteral("mainwindow/geometry/size"), QSize(700, 500));
    // A position far beyond the right and bottom of the free area must be pulled back until the
    // frame meets the area and the client rectangle lies inside it.
    settings.setValue(QStringLiteral("mainwindow/geometry/pos"), QPoint(area.right() + 2000, area.bottom() + 100));
    w.ReadSettings();
    QVERIFY(area.intersects(w.frameGeometry()));
    QVERIFY2(area.contains(QRect(w.pos(), w.size())), qPrintable(QStringLiteral("%1,%2").arg(w.x()).arg(w.y())));
}

void TestMainWindow::settingsWrittenOnClose()
{
    // Cleared so every value read below can only come from closing.
    QSettings().clear();
    MainWindow& w = *m_window;
    // Any size the window can take; its least height follows its docks and bars.
    const QSize size = QSize(1000, 720).expandedTo(w.minimumSizeHint());
    w.resize(size);
    w.move(30, 40);
    // "&Exit" goes through the window's close handling, which stores the geometry; a changed
    // project would ask first.
    w.GetProject()->MarkSaved();
    QAction* exit = nullptr;
    // "&Exit" is found by its text among all the window's actions.
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == QLatin1String("&Exit"))
            exit = a;
    QVERIFY(exit);
    // After this the window is hidden; cleanupTestCase then destroys it.
    exit->trigger();
    QVERIFY(!w.isVisible());
    QSettings settings;
    // The dock and bar state, the maximized flag, the size and the position are all stored.
    QVERIFY(settings.contains(QStringLiteral("mainwindow/state")));
    QCOMPARE(settings.value(QStringLiteral("mainwindow/maximized")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("mainwindow/geometry/size")).toSize(), size);
    QCOMPARE(settings.value(QStringLiteral("mainwindow/geometry/pos")).toPoint(), QPoint(30, 40));
    // The tool bars come back where they were.
    QVERIFY(w.restoreState(settings.value(QStringLiteral("mainwindow/state")).toByteArray(), 0));
}


// The help's page on the window names the buttons beside the view as the column shows them, top
// to bottom: every button, in its place, by the name its tip gives in Russian.
void TestMainWindow::helpNamesViewButtonsInOrder()
{
    // The directory and the help written into it are removed when it goes out of scope.
    QTemporaryDir dir;
    QString error;
    QVERIFY2(WriteDemoHelp(dir.path(), &error), qPrintable(error));
    QFile page(dir.filePath(QStringLiteral("doc/window.htm")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The paragraph starts at this phrase. The check requires that the phrase was found and does
    // not open the page.
    const qsizetype start = html.indexOf(QStringLiteral("Кнопки слева"));
    QVERIFY(start > 0);
    // Only the text up to the paragraph's closing tag is searched, so bold text elsewhere on the
    // page is not counted.
    const QString paragraph = html.mid(start, html.indexOf(QStringLiteral("</p>"), start) - start);
    QStringList named;
    // Each bold span's text is one button name, collected in page order.
    static const QRegularExpression bold(QStringLiteral("<b>([^<]+)</b>"));
    for (auto it = bold.globalMatch(paragraph); it.hasNext();)
        named << it.next().captured(1);

    // Only the central widget's direct tool buttons are taken, sorted by their y position so the
    // list runs top to bottom as the column shows them.
    QList<QToolButton*> buttons = fixture::CentralOf(*m_window)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(),
        [](const QToolButton* a, const QToolButton* b) { return a->y() < b->y(); });
    QApplication* application = qApp;
    // Russian translations are installed so translate maps each English tip to its Russian name.
    tvp::InstallTranslations(application, tvp::Language::Russian);
    QStringList shown;
    for (const QToolButton* button : std::as_const(buttons)) {
        QVERIFY(button->isVisible());
        // Each tip is used as the source text in the "MainWindow" context; an untranslated tip
        // comes back unchanged and then fails the comparison.
        shown << QCoreApplication::translate("MainWindow", button->toolTip().toUtf8().constData());
    }
    // The translators found as children of the application are removed and deleted, so the slots
    // after this one see untranslated texts again.
    for (QTranslator* translator : application->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Twelve buttons are expected, and the page must name them in the same order.
    QCOMPARE(shown.size(), 12);
    QCOMPARE(named, shown);
}

// Creates the application, calls initMain before that, and runs the slots; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
