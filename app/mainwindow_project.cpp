#include "mainwindow.h"

#include "central_widget.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "def_room.h"
#include "def_room_dialog.h"
#include "dialogs/plain_box.h"
#include "dialogs/tvp_file_preview.h"
#include "docks/module_content_window.h"
#include "file_dialog.h"
#include "gl_view.h"
#include "kept_project_entries.h"
#include "log.h"
#include "outside_text_widget.h"
#include "program_globals.h"
#include "outside_text_widget.h"
#include "project_file.h"
#include "project_guard.h"
#include "project_options_dialog.h"
#include "read_repairs.h"
#include "startup_dialog.h"
#include "tvp_check.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <optional>

QString MainWindow::ExamplesFolder() const
{
    return m_programDir + QLatin1Char('/') + tvp::folders::Examples.toString();
}

void MainWindow::SetProgramDir(const QString& folder)
{
    m_programDir = folder;
    m_project->SetExamplesFolder(ExamplesFolder());
    m_project->SetDealerFile(m_programDir + QLatin1Char('/') + DealerData::FileName);
}

QString MainWindow::UserProjectsFolder() const
{
    return m_programDir + QLatin1Char('/') + tvp::folders::UserProjects.toString();
}

QString MainWindow::DocumentFolder() const
{
    const QFileInfo file(m_project->FileName());
    if (file.isAbsolute() && !m_project->IsUntitled() && IsEditable(file.absoluteFilePath()))
        return file.absolutePath();
    const QString own = UserProjectsFolder();
    return QFileInfo(own).isDir() ? own : m_programDir;
}

QString MainWindow::DefaultRoomPath() const
{
    return m_programDir + QStringLiteral("/defroom/defroom0.tvp");
}

bool MainWindow::IsEditable(const QString& path) const
{
    return ProjectFile::IsEditable(path, ExamplesFolder());
}

const ValDir* MainWindow::FillProjectTree(const QImage& frame)
{
    TVP_CHECK(m_project->Root() != nullptr);
    m_project->SetView(m_centralFrame->State(frame));
    return m_project->FillTree();
}

bool MainWindow::SaveProject(const QString& path)
{
    const QString fileName = path.isEmpty() ? m_project->FileName() : path;
    // A folder of that name is no previous file.
    const bool existed = QFileInfo(fileName).isFile();
    QString reason;
    m_project->SetView(m_centralFrame->State());
    if (m_project->Save(fileName, &reason))
        return true;
    // The old file, if any, is still there, whole; the project stays marked as changed.
    const QString kept = existed ? tr("Прежний файл не изменен, изменения не сохранены.")
                                 : tr("Изменения не сохранены.");
    tvp::PlainBox(this, QMessageBox::Critical, tr("Save file"),
             tr("Не удалось сохранить файл %1:\n%2.\n%3").arg(QDir::toNativeSeparators(fileName), reason, kept),
             QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

bool MainWindow::AskReplaceDealerData()
{
    return QMessageBox::question(this, tr("Открытие файла"),
                                 tr("Открываемый файл содержит данные дилера и цены,\nотличающиеся от "
                                    "установленных в программе.\nОбновить данные файла?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void MainWindow::ResetSceneControls()
{
    if (m_glView && m_centralFrame) {
        m_glView->ResetCamera(true);
        m_centralFrame->ShowState(ViewState());
    }
    if (m_rotateCameraAction)
        m_rotateCameraAction->setChecked(true);
    // What the status bar told of the old project goes with it.
    statusBar()->clearMessage();
}

void MainWindow::ClearProject(bool defaultRoom)
{
    m_project->Clear(tr("NewProject"));
    if (!defaultRoom)
        return;
    tvp::LogInfo(QStringLiteral("clearproject: loading default room"));
    m_project->Load(DefaultRoomPath(), Project::LoadKind::DefaultRoom);
}

bool MainWindow::MaybeSave(bool cancelValue)
{
    if (!m_guard->HasUnsavedWork())
        return !cancelValue;
    // A changed example is asked about too: Save goes to Save As under the user's projects.
    const QString fileName = m_project->FileName();
    // What an open window holds and its OK has not given the project yet is asked about with it.
    const QStringList windows = m_guard->TypedWindows();
    const QString named = QStringLiteral("«") + windows.join(QStringLiteral("», «")) + QStringLiteral("»");
    QString text;
    if (m_project->IsModified()) {
        text = tr("File ") + fileName + tr(" was changed. \nSave changes?");
        if (!windows.isEmpty())
            text += QStringLiteral("\n\n")
                    + tr("В открытом окне %1 введены данные, ещё не подтверждённые кнопкой OK; «Да» сохранит их "
                         "вместе с проектом.")
                          .arg(named);
    } else {
        text = tr("В открытом окне %1 введены данные проекта %2, ещё не подтверждённые кнопкой OK.\nСохранить их "
                  "вместе с проектом?")
                   .arg(named, fileName);
    }
    const QMessageBox::StandardButton answer = tvp::PlainBox(this, QMessageBox::Question, tr("Save file"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Cancel, or no button: an end request ended the box's loop, and nothing is decided.
    if (answer != QMessageBox::Yes && answer != QMessageBox::No)
        return cancelValue;
    if (answer == QMessageBox::Yes) {
        m_guard->ConfirmTyped();
        fileSave();
        // The save-as dialog was cancelled, or the file could not be written: nothing is lost.
        if (m_project->IsModified())
            return cancelValue;
    }
    return !cancelValue;
}

void MainWindow::fileNew()
{
    if (m_startupChoicePending && StartupDialog::IsShownAtStartup()) {
        m_startupChoicePending = false;
        QString path;
        // Escape, or the window closed: no choice, and the program starts on the empty room it
        // has.
        if (!RunStartupChoice(&path)) {
            OfferTips();
            return;
        }
        // A project that cannot be read leaves a new one to be made.
        if (!path.isEmpty() && OpenChosenProject(path)) {
            OfferTips();
            return;
        }
    }
    if (MaybeSave(true))
        return;
    // The user has decided about the project the copy was of.
    m_guard->DropCopy();
    ClearProject();
    // The default room project may name modules too.
    ShowReadNotes();
    if (DefRoomDialog::IsShownAtNewProject()) {
        callDefRoomDialog();
        // The room chosen for the new project is where it starts: no step to take back, nothing
        // to save yet.
        m_project->ForgetHistory();
    } else if (m_glView)
        m_glView->update();
    // Its check box says it comes with every new project; not a change of the project unless
    // the user confirms it.
    if (ProjectOptionsDialog::IsShownAtNewProject())
        callProjectOptions();
    OfferTips();
}

bool MainWindow::RunStartupChoice(QString* path)
{
    auto dialog = std::make_unique<StartupDialog>(this, this);
    const bool chosen = dialog->exec() == QDialog::Accepted;
    *path = dialog->GetFileName();
    return chosen;
}

void MainWindow::OfferTips()
{
    // Once a run; the viewer itself decides whether there is anything to show.
    callTipsDialog(false);
    m_tipsShown = true;
}

bool MainWindow::OpenChosenProject(const QString& path)
{
    // The choice is offered once a run, not only at start: a changed project is not dropped
    // unasked.
    if (MaybeSave(true))
        return true;
    // As File Open: Save writes the file in place, an example goes to Save As. The mark the
    // dealer-data check sets is kept, as after File Open.
    return OpenProjectFile(path);
}

bool MainWindow::OpenProjectFile(const QString& path)
{
    DDValFile::Status status;
    if (m_project->Load(path, Project::LoadKind::File, &status)) {
        // The project the copy was of is gone from this run, saved or dropped as the user chose.
        m_guard->DropCopy();
        if (m_glView)
            m_glView->update();
        if (status.fault != DDValFile::Fault::None) {
            tvp::PlainBox(this, QMessageBox::Warning, tr("Открытие файла"),
                     tr("Проект %1:\n%2.\n\nПоказано то, что удалось прочитать; часть проекта может отсутствовать "
                        "или быть искажена. Чтобы файл не был заменён без вашего выбора, при сохранении программа "
                        "спросит имя файла.")
                         .arg(QDir::toNativeSeparators(path), status.reason),
                     QMessageBox::Ok, QMessageBox::Ok);
        }
        ShowReadNotes();
        return true;
    }
    // The open project is as it was.
    const QString reason
        = status.reason.isEmpty() ? tr("файл повреждён или не является проектом") : status.reason;
    tvp::PlainBox(this, QMessageBox::Warning, tr("Открытие файла"),
             tr("Не удается открыть проект %1:\n%2.").arg(QDir::toNativeSeparators(path), reason), QMessageBox::Ok,
             QMessageBox::Ok);
    return false;
}

void MainWindow::ShowReadNotes()
{
    // Not a change of the project: the kept entries go back into the file as they came, and the
    // replaced values are written as shown only when the user saves.
    const std::shared_ptr<DefaultRoom>& room = m_project->Room();
    QStringList parts;
    parts << m_project->Scene().KeptEntries().MissingModulesText(room ? room->GetKeptLampModule() : QString())
          << m_project->Scene().Repairs().Text();
    parts.removeAll(QString());
    if (parts.isEmpty())
        return;
    tvp::PlainBox(this, QMessageBox::Warning, tr("Открытие файла"), parts.join(QStringLiteral("\n\n")));
}

void MainWindow::fileOpen()
{
    if (MaybeSave(true))
        return;
    const QString fileName = m_project->FileName();
    const QFileInfo current(fileName);
    const QString folder = DocumentFolder();
    QFileDialog dialog(this, tr("Open project"), folder, tr("Tovel project files (*.tvp)"));
    dialog.setObjectName(QStringLiteral("openProjectDialog"));
    tvp::PrepareFileDialog(&dialog);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowMaximizeButtonHint);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.resize(800, 400);
    TvpFilePreview::AttachTo(&dialog);
    // The open project is marked where the dialog starts; selecting it elsewhere would move the
    // dialog into the examples.
    if (current.isAbsolute() && current.absolutePath() == folder)
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenProjectFile(dialog.selectedFiles().first());
}

void MainWindow::fileSave()
{
    if (m_project->IsUntitled() || m_project->IsExample()) {
        fileSaveAs();
        return;
    }
    if (!m_guard->FileChangedOnDisk() || AskReplaceChangedFile())
        SaveProject();
}

bool MainWindow::AskReplaceChangedFile()
{
    const QString fileName = m_project->FileName();
    QDateTime changedAt;
    m_guard->FileChangedOnDisk(&changedAt);
    const QString text = m_project->IsFromCopy()
        ? tr("Файл %1 изменён %2, уже после того, как программа, оставившая копию для восстановления, "
             "открыла или сохранила его: возможно, его сохранила другая программа. В восстановленном "
             "проекте этих изменений нет; если записать его поверх, они будут потеряны.\n\n"
             "Заменить файл? «Сохранить как» запишет проект в другой файл.")
        : tr("Файл %1 изменён %2, уже после того, как эта программа открыла или сохранила его: возможно, его "
             "сохранила другая программа. В открытом здесь проекте этих изменений нет; если записать его поверх, "
             "они будут потеряны.\n\nЗаменить файл? «Сохранить как» запишет проект в другой файл.");
    QMessageBox box(QMessageBox::Warning, tr("Save file"),
                    text.arg(tvp::recovery::ShownName(fileName), tvp::recovery::ShownTime(changedAt)),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("replaceChangedFile"));
    QPushButton* replace = box.addButton(tr("&Заменить файл"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(tr("Сохранить &как..."), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(QMessageBox::Cancel);
    tvp::FitOutsideText(&box);
    box.exec();
    if (box.clickedButton() == saveAs)
        fileSaveAs();
    return box.clickedButton() == replace;
}

QString MainWindow::AskSaveFileName(const QString& proposal)
{
    // Qt's own dialog: the platform's dialogs on Linux do not add the extension.
    QFileDialog dialog(this, tr("Save project as"), proposal, tr("Tovel project files (*.tvp)"));
    dialog.setObjectName(QStringLiteral("saveProjectDialog"));
    tvp::PrepareFileDialog(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString(ProjectFile::Extension));
    const QFileInfo info(proposal);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void MainWindow::fileSaveAs()
{
    const QString fileName = m_project->FileName();
    // A new project's name (no path yet) and an example go into the user's projects folder.
    const QString inUserFolder = UserProjectsFolder() + QLatin1Char('/') + QFileInfo(fileName).fileName();
    QString proposal = QFileInfo(fileName).isAbsolute() && IsEditable(fileName) ? fileName : inUserFolder;
    for (;;) {
        const QString answer = AskSaveFileName(proposal);
        if (answer.isEmpty())
            return;
        if (IsEditable(answer)) {
            // The project's own file chosen again, written by another program since: asked as
            // Save asks.
            if (QFileInfo(answer) == QFileInfo(fileName) && m_guard->FileChangedOnDisk() && !AskReplaceChangedFile())
                return;
            // The name is taken only with a written file; a failed save keeps the old one.
            SaveProject(answer);
            return;
        }
        QMessageBox::information(this, tr("Information"), tr("Нельзя изменять содержимое папки с примерами."),
                                 QMessageBox::Ok);
        proposal = inUserFolder;
    }
}
