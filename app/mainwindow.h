#pragma once

#include <QMainWindow>
#include <QString>

class ExploreBaseWindow;
class GLView;
class ModuleContentWindow;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCloseEvent;
class QFrame;
class QToolBar;
class QUndoStack;

// The program's one top-level window: the 3D view in its central frame, the two docks, the
// actions, menus and tool bars, and the undo stack of every scene command. It keeps the project's
// file name and its modified mark and shows them in the title. Built once by main; reached
// everywhere through g_mainWindow. mainwindow.cpp wires it together; mainwindow_actions.cpp holds
// the actions, menus and tool bars.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~MainWindow() override;

    void UpdateTitle();
    void SetModified();
    void EmitDisplayAfterScriptInfo(int id, const QString& caption, const QString& text);

    // Shows the window with the geometry an earlier run stored.
    void ReadSettings();
    void WriteSettings();
    // The project path for document headers: "..." and its last three parts.
    QString GetShortProjectPath() const;

    // Read and set by the project commands, the docks and the documents.
    QString m_fileName;
    bool m_modified = false;
    bool m_untitled = true;
    bool m_skipDefaultRoom = false;
    bool m_tipsShown = false;
    QString m_programDir;

    GLView* m_glView = nullptr;
    QFrame* m_centralFrame = nullptr;
    QButtonGroup* m_colorModeButtons = nullptr;
    QButtonGroup* m_projButtons = nullptr;
    QUndoStack* m_undoStack = nullptr;
    ExploreBaseWindow* m_exploreBaseWindow = nullptr;
    ModuleContentWindow* m_moduleContentWindow = nullptr;

    QToolBar* m_fileToolBar = nullptr;
    QToolBar* m_editToolBar = nullptr;
    QToolBar* m_moduleToolBar = nullptr;
    QToolBar* m_cameraToolBar = nullptr;
    QToolBar* m_projectToolBar = nullptr;
    QToolBar* m_baseToolBar = nullptr;

    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;

    QActionGroup* m_leftButtonModeGroup = nullptr;
    QAction* m_selectModuleAction = nullptr;
    QAction* m_selectElementAction = nullptr;
    QAction* m_moveModuleAction = nullptr;
    QAction* m_rotateModuleAction = nullptr;
    QAction* m_rotate90Action = nullptr;
    QAction* m_moveCameraAction = nullptr;
    QAction* m_rotateCameraAction = nullptr;
    QAction* m_zoomAction = nullptr;
    QAction* m_animationAction = nullptr;
    QAction* m_lightAction = nullptr;
    QAction* m_changeColorAction = nullptr;
    QAction* m_measureAction = nullptr;
    QAction* m_mirrorAction = nullptr;

    QAction* m_roomOptionsAction = nullptr;
    QAction* m_makeShotAction = nullptr;
    QAction* m_reportAction = nullptr;
    QAction* m_assemblingListAction = nullptr;
    QAction* m_projectOptionsAction = nullptr;
    QAction* m_previewAction = nullptr;
    QAction* m_sendOrderAction = nullptr;
    QAction* m_export1CAction = nullptr;
    QAction* m_exportObjAction = nullptr;
    QAction* m_savedDealerInfoAction = nullptr;
    QAction* m_dumpPricesAction = nullptr;
    QAction* m_reportTypesAction = nullptr;
    QAction* m_dealerInfoAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_helpContentsAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_checkUpdatesAction = nullptr;
    QAction* m_whereToBuyAction = nullptr;
    QAction* m_showTipsAction = nullptr;
    QAction* m_aboutQtAction = nullptr;
    QAction* m_logAction = nullptr;
    QAction* m_priceListAction = nullptr;

signals:
    void displayAfterScriptInfo(int id, QString caption, QString text);

public slots:
    void onDisplayAfterScriptInfo(int id, QString caption, QString text);
    void LeftButtonModeGroup_triggered(QAction* action);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateDocks();
    void CreateCentralWidget();
    void CreateActions();
    void CreateToolBars();
    void CreateMenus();
    void FillAppHooks();
};
