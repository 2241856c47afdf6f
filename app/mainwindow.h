#pragma once

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "document_names.h"
#include "project.h"
#include "project_file_chooser.h"
#include "transfer.h"

class CentralWidget;
class DealerInfoDialog;
class ExploreBaseWindow;
class GLView;
class ModuleContentWindow;
class ProjectGuard;
class QAction;
class QActionGroup;
class QCloseEvent;
class QToolBar;
class QUndoStack;
class ReportDialog;
class ValDir;

// The program's one top-level window: the 3D view in its central frame, the two docks, the
// actions, menus and tool bars, the undo stack of every scene command and the open project, whose
// name and modified mark it shows in the title. Built once by main. What the libraries below need
// of it they are given, or they tell it by signals. mainwindow.cpp wires it together; mainwindow_actions.cpp holds the actions, menus
// and tool bars.
class MainWindow : public QMainWindow, public ProjectFileChooser
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~MainWindow() override;

    void UpdateTitle();
    // The limits of the transfers the window starts: order uploads, update checks, the tips.
    const ProgramTransferLimits& GetTransferLimits() const { return m_transferLimits; }
    void SetTransferLimits(const ProgramTransferLimits& limits) { m_transferLimits = limits; }
    void EmitDisplayAfterScriptInfo(int id, const QString& caption, const QString& text);

    // Shows the window with the geometry an earlier run stored.
    void ReadSettings();
    // Start-up (mainwindow_base.cpp): one catalogue file loaded in stages into the browser; false
    // when it has no materials or modules or cannot be read.
    // reason gets why the catalogue was refused.
    bool LoadBase(const QString& path, QString* reason = nullptr);
    // The catalogue the options name, asking for another through the options dialog until one
    // loads; then the dealer data, the default room and the stored layout, which shows the window.
    // False when the user gave up: the program ends.
    bool InitBase();
    void WriteSettings();
    // The project path for document headers: "..." and its last three parts.
    QString GetShortProjectPath() const;
    // What the open project's documents name and propose: its short path (none while it has no
    // file) and its name in the user's folder.
    DocumentNames GetDocumentNames() const;
    // The open-project dialog, for the dialogs below the window that let the user pick a project.
    QString ChooseProjectFile(QWidget* parent, const QString& subfolder, const QString& caption) override;

    // Project commands (mainwindow_project.cpp).
    // The scene written into the project's tree, which is returned; null without a project.
    // frame: the view's document picture the command grabbed just now, which the preview is made
    // from; without it the view draws the preview anew.
    const ValDir* FillProjectTree(const QImage& frame = QImage());
    // The project written to path (its own file name when empty); false, after a box, when it
    // cannot be written: the old file, the name and the modified mark stay.
    bool SaveProject(const QString& path = QString());
    // False for a path inside the examples folder, which is never written.
    bool IsEditable(const QString& path) const;
    // A new project named "NewProject" in an empty scene, with the default room project loaded
    // into it when defaultRoom.
    void ClearProject(bool defaultRoom = true);
    // Asks whether to save a changed project; true means the caller stops when cancelValue is
    // true, goes on when it is false.
    bool MaybeSave(bool cancelValue);
    // File Open without its dialog (also the command-line project): the file is read first, and
    // one that cannot be read leaves the open project as it was, after a box. False then.
    bool OpenProjectFile(const QString& path);
    // After a project is loaded: one box naming the modules the catalogue lacks, whose entries
    // are kept in the file but not shown, and what the read put in place of damaged values (the
    // places of furniture, the room, the view). Nothing when all was shown as stored.
    void ShowReadNotes();
    QString ExamplesFolder() const;
    // The folder of the examples, the user's projects, the default room and the dealer data.
    void SetProgramDir(const QString& folder);
    QString UserProjectsFolder() const;
    // Where the file dialogs of the project and its exports start: the open project's own folder
    // once the user saved it there, else the user's projects folder (the program folder without
    // one).
    QString DocumentFolder() const;
    QString DefaultRoomPath() const;

    // The open project, and the 3D view the window made; for the start-up and the window's tests.
    Project* GetProject() const { return m_project; }
    // The guards on the open project's file and its recovery copy: a change made outside the
    // project's own signals tells it through ProjectChanged.
    ProjectGuard* GetProjectGuard() const { return m_guard; }
    GLView* GetGLView() const { return m_glView; }
    // A report dialog's "Оформить заказ" opens the order form over it, as the specification's does.
    void TakeOrderRequests(ReportDialog* dialog);

    // The end of the program (mainwindow_recovery.cpp). The system's end requests taken from now
    // on: the end signals, the desktop session's question and the session's own end.
    void TakeEndRequests();
    // A request that cannot wait for an answer (a signal at a logout or shutdown, Ctrl+C in the
    // terminal, named by why): a changed project goes into a recovery copy, the log says where, and
    // the program ends. An answer given to the session does not hold here.
    void EndOnRequest(const QString& why);
    // The desktop's session saves the programs' work: at a logout or shutdown, or at a checkpoint
    // after which the session goes on. Where allowsInteraction says the session lets the program
    // ask (it is called only for a changed project), asks as File Exit does; else writes the
    // recovery copy. The project stays as it is, changed or not: the answer holds only for the
    // session's own end (EndBySession). False when the user chose to go on working: a logout is
    // then cancelled.
    bool AnswerSessionEnd(const std::function<bool()>& allowsInteraction);
    // The session ends the program (its "die", which Qt gives as the application's Quit): as the
    // user answered the session's question about this very project, else as an end signal does.
    void EndBySession();
    // At start: the copies the last runs could not write told, then the recovery copies earlier
    // runs left offered back, each but those another running program holds; true when one was
    // opened, changed and under its own project's name, in place of a new project.
    bool OfferRecoveryCopies();
    // The program is ending: an end request came, also one before the main event loop ran, which
    // then does not start.
    bool IsEnding() const { return m_ending; }

signals:
    void displayAfterScriptInfo(int id, QString caption, QString text);

public slots:
    void onDisplayAfterScriptInfo(int id, QString caption, QString text);
    void LeftButtonModeGroup_triggered(QAction* action);
    // The room dialog over the project's room; an accepted change marks the project modified.
    void callDefRoomDialog();
    void fileNew();
    // The tips viewer: at once when forced (the action "Show tips..."), else only when it was not
    // offered yet in this run and the settings or fresh tips ask for it.
    void callTipsDialog(bool forced = true);
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void callOptionsDialog();
    void callHelpContents();
    // Commands over the open project and the program's services (mainwindow_commands.cpp).
    void callReportDialog();
    void sendOrder();
    void showSavedDealerInfo();
    void callWhereToBuyDialog();
    void callCheckUpdates();
    void callAboutDialog();
    void makeShot();
    void exportTo1C();
    void exportToObj();
    void callPreview();
    void callPriceListDialog();
    void reportsEdit();
    void runMakeAssemblingShotsWidget();
    void callAssemblingListDialog(const QList<QImage>& shots);
    void callProjectOptions();
    void callDealerInfoDialog();
    void showLog();
    // Prices every project of a chosen folder tree into one CSV file; ends with a new project.
    void DumpProjects();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The application's Quit while the window runs: the session's end.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDocks();
    void CreateCentralWidget();
    // The actions in named steps; the actions carry their member's name as object name.
    void CreateActions();
    QAction* MakeAction(const char* name, const QString& text, const char* icon = nullptr);
    void CreateFileActions();
    void CreateModeActions();
    void CreateCommandActions();
    void SetShortcuts();
    void ConnectActions();
    void CreateToolBars();
    void CreateMenus();
    // The project's question before it replaces the differing dealer data of a file it opens.
    bool AskReplaceDealerData();
    // After the project emptied the scene: the camera rotation mode checked, the content dock empty.
    void ResetSceneControls();
    // The project chosen in the start-up choice, opened untitled; false when it cannot be read.
    bool OpenChosenProject(const QString& path);
    // The start-up choice: false when it is cancelled; else path gets the project chosen there,
    // empty to go on with a new one.
    bool RunStartupChoice(QString* path);
    // The tips viewer, offered once a run.
    void OfferTips();
    // The project's save-as dialog; the chosen path, or empty when cancelled.
    QString AskSaveFileName(const QString& proposal);
    // The order form over the project tree brought up to date from the scene, modal over parent.
    // frame: the view's picture just grabbed, which the project's preview is made from.
    void RunOrderDialog(QWidget* parent, std::shared_ptr<QImage> shot, const QImage& frame = QImage());
    // After a window that edits the project, opened with the undo stack at start: unmodified as
    // before when the user changed nothing in it, whatever it filled in.
    void KeepUnmodifiedUnlessEdited(int start, bool wasModified, bool edited);
    // What every end does once: the settings written, the other windows closed, the tree let go.
    void PrepareToEnd();
    // The box that tells the recovery copies the last runs could not write; nothing without.
    void TellUnwrittenCopies();
    // The question before Save writes the project over its file that another program wrote since
    // this run (or, for a restored project, the run that left the copy) read or wrote it: true to
    // write over it; Save As, when chosen, runs from here.
    bool AskReplaceChangedFile();

    // The end without a question: the copy written for a changed project, or the copy dropped
    // where the project is saved or, when answerHolds, the user answered the session's question.
    void EndWithoutAsking(bool answerHolds);
    // The dealer data window open with values typed and not confirmed: their own file, not the
    // project's, so not in its copy. Asked about (ask, false on Cancel), or, at an end without a
    // question, written to the dealer data file with the file before kept beside it.
    bool AnswerOpenDealerWindow(bool ask);
    // The dealer data tree written to its file, the file before kept as ".bak" when keepOld, and
    // read again for prices; false with the reason in message.
    bool SaveDealerFile(const ValDir* tree, bool keepOld, QString* message);

    bool m_ending = false;
    // The dealer data window while it is open, and the tree it edits.
    QPointer<DealerInfoDialog> m_openDealer;
    ValDir* m_openDealerTree = nullptr;
    // Its file could not be read when it opened: a write keeps that file beside the new one.
    bool m_openDealerUnreadable = false;
    // The session's question about it was answered Нет: the session's end keeps to that.
    bool m_openDealerDeclined = false;

    // Set at start, cleared when the start-up choice has been offered.
    bool m_startupChoicePending = true;
    // The scene's last line in the status bar, while it is true.
    QString m_sceneStatus;

    // The open project; the window's commands load, save and ask it.
    Project* m_project = nullptr;
    // Its recovery copy and the guards on its file.
    ProjectGuard* m_guard = nullptr;
    bool m_tipsShown = false;
    ProgramTransferLimits m_transferLimits;
    QString m_programDir;

    GLView* m_glView = nullptr;
    CentralWidget* m_centralFrame = nullptr;
    // The view's painting held while a project's scene is read.
    std::shared_ptr<void> m_readPause;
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
};
