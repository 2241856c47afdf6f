// The main window's commands that hand the project to other windows, export it, or run the
// program's online and help services.

#include "mainwindow.h"

#include "accounting_export.h"
#include "assembling_list_dialog.h"
#include "assembling_shots_widget.h"
#include "busy_progress.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "dealer_info_dialog.h"
#include "delivery_and_assembling_form.h"
#include "dialogs/plain_box.h"
#include "document_template.h"
#include "file_error_cause.h"
#include "file_dialog.h"
#include "gl_view.h"
#include "initialization_progress_dialog.h"
#include "log.h"
#include "log_widget.h"
#include "manage_report_types_dialog.h"
#include "module_instance.h"
#include "obj_exporter.h"
#include "outside_text_widget.h"
#include "preview_dialog.h"
#include "price_dump.h"
#include "price_list_dialog.h"
#include "program_globals.h"
#include "project_file.h"
#include "project_guard.h"
#include "project_options_dialog.h"
#include "report_dialog.h"
#include "report_data.h"
#include "save_file_dialog.h"
#include "scene_manager.h"
#include "send_order_dialog.h"
#include "specification_window.h"
#include "status_notice_widget.h"
#include "tips_dialog.h"
#include "tvp_check.h"
#include "tvp_utils_gl.h"
#include "tvp_utils_widget.h"
#include "update_check.h"
#include "update_installer.h"
#include "valdir.h"
#include "version.h"
#include "where_to_buy_dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// The view's current frame without alpha, taken before any dialog covers it. The grab leaves the
// document's frame in the view: it is drawn again once the document's work is done, not at a step
// of that work, which would wait a whole frame.
QImage GrabView(GLView* view)
{
    QImage frame = tvp::GrabViewForDocument(view);
    auto pause = std::make_shared<std::unique_ptr<GLView::PaintPause>>(std::make_unique<GLView::PaintPause>(view));
    tvp::BusyProgress::AtEnd([pause]() { pause->reset(); });
    tvp::BusyStep();
    return frame;
}

const QString DealerFile = DealerData::FileName;

} // namespace

void MainWindow::callReportDialog()
{
    const tvp::BusyProgress busy(this);
    // One picture of the view: the document's, and the project's preview made from it.
    const QImage shot = GrabView(m_glView);
    Specification* window
        = Specification::Open(this, m_project->Scene(), FillProjectTree(shot), shot, GetDocumentNames());
    if (!window)
        return;
    connect(m_project, &Project::aboutToReplaceTree, window, &Specification::ProjectReplaced);
    connect(window, &Specification::discountEdited, m_project, &Project::SetDiscount);
    connect(window, &Specification::sendOrderRequested, this,
        [this, window](std::shared_ptr<QImage> shot) { RunOrderDialog(window, std::move(shot)); });
}

void MainWindow::TakeOrderRequests(ReportDialog* dialog)
{
    connect(dialog, &ReportDialog::sendOrderRequested, this,
        [this, dialog](std::shared_ptr<QImage> shot) { RunOrderDialog(dialog, std::move(shot)); });
}

void MainWindow::sendOrder()
{
    const tvp::BusyProgress busy(this);
    const QImage frame = GrabView(m_glView);
    RunOrderDialog(this, std::make_shared<QImage>(frame), frame);
}

void MainWindow::RunOrderDialog(QWidget* parent, std::shared_ptr<QImage> shot, const QImage& frame)
{
    // The order carries the scene as it is now.
    const ValDir* project = FillProjectTree(frame);
    if (!project)
        return;
    tvp::BusyStep();
    SendOrderDialog dialog(parent, m_project->Scene(), project, std::move(shot));
    // The form is made: it waits for the user now.
    tvp::EndBusyProgress();
    dialog.SetUploadLimits(m_transferLimits.orderUpload);
    dialog.SetDocumentNames(GetDocumentNames());
    connect(&dialog, &SendOrderDialog::orderEdited, m_project, &Project::SetOrder);
    const int start = m_undoStack->index();
    const bool wasModified = m_project->IsModified();
    const OrderRecord shownAtOpen = dialog.GetForm()->GetRecord();
    // What is typed there and not confirmed is part of the project at an end: asked about with it,
    // or in its copy.
    DeliveryAndAssemblingForm* form = dialog.GetForm();
    ProjectGuard::OpenWindow open;
    open.title = dialog.windowTitle();
    open.typed = [form, shownAtOpen]() { return !(form->GetRecord() == shownAtOpen); };
    open.writeInto = [form](ValDir* root) {
        QList<QLatin1String> keys;
        form->AsShown(&keys).Write(root, keys);
    };
    open.confirm = [this, form]() {
        QList<QLatin1String> keys;
        const OrderRecord record = form->AsShown(&keys);
        m_project->SetOrder(record, keys);
    };
    m_guard->AddOpenWindow(&dialog, std::move(open));
    dialog.exec();
    m_guard->RemoveOpenWindow(&dialog);
    KeepUnmodifiedUnlessEdited(start, wasModified, !(dialog.GetForm()->GetRecord() == shownAtOpen));
}

void MainWindow::showSavedDealerInfo()
{
    // Until the window is made: the room is written into the tree first.
    tvp::BusyProgress busy(this);
    const ValDir* project = FillProjectTree();
    const ValDir* dealer = project ? project->FindDir(QStringLiteral("Dealer")) : nullptr;
    TVP_CHECK(dealer);
    if (!dealer)
        return;
    // Shown, never written back.
    const std::unique_ptr<ValDir> copy(dealer->Clone());
    auto dialog = std::make_unique<DealerInfoDialog>(this, copy.get(), true);
    dialog->SetDocumentNames(GetDocumentNames());
    busy.End();
    dialog->exec();
}

void MainWindow::callWhereToBuyDialog()
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(previous + QStringLiteral("/wheretobuy"));
    {
        auto dialog = std::make_unique<WhereToBuyDialog>(this);
        dialog->exec();
    }
    QDir::setCurrent(previous);
}

void MainWindow::callCheckUpdates()
{
    // Cancel in the save question, or a save that did not happen after Yes, ends the command.
    if (!MaybeSave(false))
        return;
    auto progress = std::make_unique<InitializationProgressDialog>(this, true, m_transferLimits.updateCheck);
    progress->show();
    if (!progress->IsDone()) {
        QEventLoop loop;
        connect(progress.get(), &InitializationProgressDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // A forced check always runs.
    const UpdateCheck& check = *progress->GetCheck();
    // The start's failure in the status bar is out of date once this check ended: its own end is
    // told below.
    if (check.GetOutcome() != UpdateCheck::Outcome::Cancelled)
        tvp::CloseStatusNotice(statusBar());
    QString text;
    if (check.GetOutcome() != UpdateCheck::Outcome::Cancelled && !check.DownloadedPath().isEmpty()) {
        // Only a signed installer is ever written there.
        TipsDialog::EnableTips();
        if (tvp::StartInstaller(check.DownloadedPath())) {
            tvp::LogInfo(QStringLiteral("starting update installer"));
            progress->hide();
            progress.reset();
            // Straight out of the event loop: the installer replaces the program, so no close
            // handling and no further question.
            QCoreApplication::exit(0);
            return;
        }
        tvp::LogError(QStringLiteral("the update installer could not be started"));
        text = tr("The update installer could not be started.");
    } else {
        text = check.OutcomeText();
    }
    // A failure may name the server, its folder and the update's file.
    if (!text.isEmpty())
        tvp::PlainBox(this, QMessageBox::NoIcon, tr("Tovel Design"), text);
    progress->hide();
}

void MainWindow::callAboutDialog()
{
    const QString text = QStringLiteral("<b>") + tr("Товел Дизайн 2010c") + QStringLiteral("</b><br>")
        + tr("2010–2026, разработчики программы «Товел Дизайн»") + QStringLiteral("<br><hr>")
        // The version as projects record it and the project options show it.
        + Version::GetCurrent().ToString(tr("Program version: %1.%2.%3.%4.%5<br>Database version %6."));
    QMessageBox box(QMessageBox::Information, tr("About Tovel Desgin"), text, QMessageBox::NoButton, this,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const QIcon icon = box.windowIcon();
    box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    box.setStandardButtons(QMessageBox::Ok);
    QPushButton* update = box.addButton(tr("Update..."), QMessageBox::ActionRole);
    // With a second button the box finds no Esc button of its own.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == update)
        callCheckUpdates();
}

void MainWindow::makeShot()
{
    const QImage shot = GrabView(m_glView);
    const QString png = QStringLiteral("PNG (*.png)");
    const QString bmp = QStringLiteral("BMP (*.bmp)");
    const QString jpeg = tr("Image files (*.jpg *.jpeg)");
    QString filter = jpeg;
    QString name = tvp::AskSaveFileName(this, tr("Save screenshot as"), GetDocumentNames().For(tr("Снимок экрана")).Proposal(QStringLiteral("jpg")),
                                        QStringList{ jpeg, png, bmp }.join(QStringLiteral(";;")), &filter);
    if (name.isEmpty())
        return;
    // The format the name's suffix says; a name without one takes the chosen filter's.
    QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp") && suffix != QLatin1String("jpg")
        && suffix != QLatin1String("jpeg")) {
        suffix = filter == png ? QStringLiteral("png") : filter == bmp ? QStringLiteral("bmp") : QStringLiteral("jpg");
        name += QLatin1Char('.') + suffix;
    }
    const QByteArray format = suffix == QLatin1String("jpeg") ? QByteArray("jpg") : suffix.toLatin1();
    QString error;
    if (!tvp::SaveImageFile(shot, name, format.constData(), &error, 100)) {
        tvp::PlainBox(this, QMessageBox::Warning, tr("Save screenshot as"), error + QLatin1Char('.'));
        return;
    }
    tvp::TellSaved(this, tr("Save screenshot as"), name);
}

void MainWindow::exportTo1C()
{
    auto busy = std::make_unique<tvp::BusyProgress>(this);
    const QImage shot = GrabView(m_glView);
    // Without the tree brought up to date a new project would have no dealer data.
    const ValDir* project = FillProjectTree(shot);
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_project->Scene());
    busy.reset();
    const QString folder = tvp::AskExistingFolder(this, tr("Выберите каталог для сохранения данных"), DocumentFolder());
    if (folder.isEmpty() || !project)
        return;
    const QString title = tr("Экспорт в 1С");
    // A missing template writes nothing: new pictures beside an old DATA.TXT would not belong
    // together.
    const QString templatePath = tvp::DocumentTemplatePath(AccountingExport::TemplateName());
    QString templateText;
    QString refusal;
    if (!tvp::ReadDocumentTemplate(templatePath, &templateText, &refusal)) {
        tvp::PlainBox(this, QMessageBox::Warning, title,
            tr("Не прочитан шаблон выгрузки %1 (%2): файлы не записаны.")
                .arg(QDir::toNativeSeparators(templatePath), refusal));
        return;
    }
    QString error;
    if (!AccountingExport::Export(*report, project, shot, folder, QString(), &error)) {
        tvp::PlainBox(this, QMessageBox::Warning, title, error);
        return;
    }
    // Rows left unpriced are no success to report plainly: the dealer must set their prices.
    const QStringList unsetLines = report->UnsetLines();
    const QStringList unsetServices = AccountingExport::UnsetServices(project);
    if (!unsetLines.isEmpty() && unsetServices.isEmpty()) {
        const QString text = unsetLines.size() == 1
            ? tr("Данные для 1С записаны в папку %1, но не вся мебель в них с ценой: в данных дилера не задан %2.")
            : tr("Данные для 1С записаны в папку %1, но не вся мебель в них с ценой: в данных дилера не заданы %2.");
        tvp::PlainBox(this, QMessageBox::Warning, title,
            text.arg(QDir::toNativeSeparators(folder), DealerData::NotSetNames(DealerData::LinesBit, {}, unsetLines)));
        return;
    }
    if (!unsetServices.isEmpty()) {
        const DealerData::ConstantSet unset = DealerData::ServicesBit | (unsetLines.isEmpty() ? 0 : DealerData::LinesBit);
        tvp::PlainBox(this, QMessageBox::Warning, title,
            tr("Данные для 1С записаны в папку %1, но не всё в них с ценой: в данных дилера не заданы %2.")
                .arg(QDir::toNativeSeparators(folder), DealerData::NotSetNames(unset, unsetServices, unsetLines)));
        return;
    }
    tvp::PlainBox(this, QMessageBox::Information, title,
        tr("Данные для 1С записаны в папку %1.").arg(QDir::toNativeSeparators(folder)));
}

void MainWindow::exportToObj()
{
    const QString title = tr("Экспорт в Wavefront OBJ");
    // Named after the project, in the user's folder, as every export is proposed.
    QString path = tvp::AskSaveFileName(this, title, GetDocumentNames().Proposal(QStringLiteral("obj")),
        tr("Файлы Wavefront OBJ (*.obj)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".obj");
    QStringList written;
    QString cause;
    bool done = false;
    {
        // A large room's meshes take seconds to write: the progress shows meanwhile.
        const tvp::BusyProgress busy(this);
        done = ObjExporter(m_project->Scene().AllInstances()).Export(path, &written, &cause);
    }
    QStringList files;
    for (const QString& file : std::as_const(written))
        files << QDir::toNativeSeparators(file);
    if (!done) {
        QString text = tr("Не удалось записать файл %1.").arg(QDir::toNativeSeparators(path)) + QLatin1Char('\n')
            + tr("Причина: %1.").arg(cause);
        if (!files.isEmpty())
            text += QLatin1Char('\n') + tr("Записаны файлы:\n%1").arg(files.join(QLatin1Char('\n')));
        tvp::PlainBox(this, QMessageBox::Warning, title, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, tr("Записаны файлы:\n%1").arg(files.join(QLatin1Char('\n'))),
                    QMessageBox::Ok, this);
    tvp::FitOutsideText(&box);
    box.exec();
}

void MainWindow::callPreview()
{
    // Until the sheet is made (it ends this when it waits for the user).
    const tvp::BusyProgress busy(this);
    // The sheet takes the picture in memory; nothing is left in the program folder.
    const QImage shot = GrabView(m_glView);
    PreviewDialog::Open(this, m_project->Scene(), FillProjectTree(shot), shot, GetDocumentNames());
}

void MainWindow::callPriceListDialog()
{
    // The view does not paint behind the list.
    const GLView::PaintPause pause(m_glView);
    PriceListDialog::Open(this, GetDocumentNames());
}

void MainWindow::reportsEdit()
{
    ManageReportTypesDialog::Run(this);
}

void MainWindow::runMakeAssemblingShotsWidget()
{
    MakeAssemblingShotsWidget* window = MakeAssemblingShotsWidget::Run(
        m_project->Scene(), m_glView, [this](const QList<QImage>& shots) { callAssemblingListDialog(shots); });
    if (!window)
        return;
    connect(window, &MakeAssemblingShotsWidget::statusText, this,
        [this](const QString& text) { statusBar()->showMessage(text); });
    // The view shows or hides the numbers at once.
    m_glView->Editor().SetTopLevelNumbersShown(true);
    m_glView->update();
    connect(window, &MakeAssemblingShotsWidget::modeEnded, m_glView, [view = m_glView]() {
        view->Editor().SetTopLevelNumbersShown(false);
        view->update();
    });
}

void MainWindow::callAssemblingListDialog(const QList<QImage>& shots)
{
    // The list reads only the order's number from the tree, which the scene does not write: the
    // room is neither written into it nor drawn again for its preview.
    AssemblingListDialog::Open(this, m_project->Scene(), shots, m_project->Root(), GetDocumentNames());
}

void MainWindow::callProjectOptions()
{
    const ValDir* options = m_project->Options();
    if (!options)
        return;
    auto dialog = std::make_unique<ProjectOptionsDialog>(this, options, this);
    // One OK is one step: the order and the options together.
    OrderRecord order;
    QList<QLatin1String> keys;
    ValDir values(nullptr, QStringLiteral("Options"));
    connect(dialog.get(), &ProjectOptionsDialog::orderEdited, this,
        [&order, &keys](const OrderRecord& edited, const QList<QLatin1String>& shown) {
            order = edited;
            keys = shown;
        });
    connect(dialog.get(), &ProjectOptionsDialog::optionsEdited, this, [&values](const ValDir& edited) {
        for (auto it = edited.GetValues().cbegin(); it != edited.GetValues().cend(); ++it)
            values.GetValue(it.key()) = it.value();
    });
    const int start = m_undoStack->index();
    const bool wasModified = m_project->IsModified();
    ProjectOptionsDialog* shown = dialog.get();
    ProjectGuard::OpenWindow open;
    open.title = dialog->windowTitle();
    open.typed = [shown]() { return shown->HasTypedValues(); };
    open.writeInto = [shown](ValDir* root) {
        QList<QLatin1String> shownKeys;
        shown->OrderShown(&shownKeys).Write(root, shownKeys);
        ValDir typed(nullptr, QStringLiteral("Options"));
        shown->OptionValuesShown(&typed);
        ValDir* rootOptions = root->FindDir(QString(ProjectFile::Options));
        if (!rootOptions)
            rootOptions = root->NewDir(QString(ProjectFile::Options));
        for (auto it = typed.GetValues().cbegin(); it != typed.GetValues().cend(); ++it)
            rootOptions->GetValue(it.key()) = it.value();
    };
    open.confirm = [this, shown]() {
        QList<QLatin1String> shownKeys;
        const OrderRecord typedOrder = shown->OrderShown(&shownKeys);
        ValDir typed(nullptr, QStringLiteral("Options"));
        shown->OptionValuesShown(&typed);
        m_project->SetOrderAndOptions(typedOrder, shownKeys, typed);
    };
    m_guard->AddOpenWindow(shown, std::move(open));
    dialog->exec();
    m_guard->RemoveOpenWindow(shown);
    m_project->SetOrderAndOptions(order, keys, values);
    KeepUnmodifiedUnlessEdited(start, wasModified, dialog->IsEditedByUser());
}

void MainWindow::KeepUnmodifiedUnlessEdited(int start, bool wasModified, bool edited)
{
    // What a window filled in by itself (the dealer's data, the defaults) becomes the project's
    // starting state: only a change the user makes marks it.
    if (!wasModified && !edited && m_project->IsModified())
        m_project->TakeAsStart(start);
}

void MainWindow::callDealerInfoDialog()
{
    const QString title = tr("Dealer info");
    DDValFile::Status status;
    std::unique_ptr<ValDir> tree(LoadDealerFile(DealerFile, &status));
    const bool unreadable = !tree && QFileInfo::exists(DealerFile);
    const QString backup = DealerFile + QStringLiteral(".bak");
    if (unreadable)
        tvp::PlainBox(this, QMessageBox::Warning, title,
                    tr("Файл данных дилера %1 не читается: %2. Открыты пустые данные; при сохранении прежний файл "
                       "останется как %3.")
                        .arg(QDir::toNativeSeparators(QFileInfo(DealerFile).absoluteFilePath()), status.reason, backup));
    if (!tree)
        tree = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    {
        auto dialog = std::make_unique<DealerInfoDialog>(this, tree.get(), false);
        dialog->SetDocumentNames(GetDocumentNames());
        m_openDealer = dialog.get();
        m_openDealerTree = tree.get();
        m_openDealerUnreadable = unreadable;
        m_openDealerDeclined = false;
        const int answer = dialog->exec();
        m_openDealer = nullptr;
        m_openDealerTree = nullptr;
        // An end that kept what the window held has written the file already.
        if (answer != QDialog::Accepted || m_ending)
            return;
    }
    QString message;
    // The old file is whole; prices keep the data loaded before.
    if (!SaveDealerFile(tree.get(), unreadable, &message))
        tvp::PlainBox(this, QMessageBox::Warning, title, message);
}

bool MainWindow::SaveDealerFile(const ValDir* tree, bool keepOld, QString* message)
{
    if (!SaveWithBackup(DealerFile, tree, keepOld, message))
        return false;
    LoadDealerInfo();
    return true;
}

bool MainWindow::AnswerOpenDealerWindow(bool ask)
{
    DealerInfoDialog* dialog = m_openDealer.data();
    if (!dialog || !m_openDealerTree || !dialog->HasTypedValues())
        return true;
    const QString window = QStringLiteral("«") + dialog->windowTitle() + QStringLiteral("»");
    if (ask) {
        const QMessageBox::StandardButton answer = tvp::PlainBox(this, QMessageBox::Question, dialog->windowTitle(),
            tr("В открытом окне %1 введены данные дилера, ещё не подтверждённые кнопкой OK.\nСохранить их?")
                .arg(window),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::No) {
            m_openDealerDeclined = true;
            return true;
        }
        if (answer != QMessageBox::Yes)
            return false;
    }
    dialog->WriteShown(m_openDealerTree);
    // An unreadable file is kept as its OK keeps it; one written unasked is kept too.
    const bool keepOld = m_openDealerUnreadable || (!ask && QFileInfo::exists(DealerFile));
    QString message;
    if (!SaveDealerFile(m_openDealerTree, keepOld, &message)) {
        tvp::LogError(tr("Данные дилера из окна %1 не записаны: %2").arg(window, message));
        // Asked, the user sees why and decides again.
        if (ask)
            tvp::PlainBox(this, QMessageBox::Warning, dialog->windowTitle(), message);
        return !ask;
    }
    if (!ask && keepOld)
        tvp::LogWarning(tr("Данные дилера, введённые в окне %1 и не подтверждённые кнопкой OK, записаны в файл %2 при "
                           "завершении программы; прежний файл сохранён как %3.")
                            .arg(window, QDir::toNativeSeparators(QFileInfo(DealerFile).absoluteFilePath()),
                                 QDir::toNativeSeparators(QFileInfo(DealerFile + QStringLiteral(".bak")).absoluteFilePath())));
    // The answer is given: the window closes as after its OK, and a later end has nothing to ask.
    m_openDealer = nullptr;
    m_openDealerTree = nullptr;
    dialog->done(QDialog::Rejected);
    return true;
}

void MainWindow::showLog()
{
    if (!tvplog)
        return;
    // Placed the first time, not left to the window manager; later where the user left it.
    if (!tvplog->testAttribute(Qt::WA_Moved))
        tvp::PlaceInCorner(tvplog, Qt::BottomLeftCorner, tvp::AvailableScreenArea(this));
    tvplog->show();
}

void MainWindow::DumpProjects()
{
    // The user's projects, and the list beside them.
    const QString folder = tvp::AskExistingFolder(this, tr("Выберите папку с проектами для обработки"), DocumentFolder());
    if (folder.isEmpty())
        return;
    QString outPath = tvp::AskSaveFileName(this, tr("Сохранить выгрузку цен в файл"),
        GetDocumentNames().For(tr("Выгрузка цен"), false).Proposal(QStringLiteral("csv")), tr("Файлы CSV (*.csv)"));
    if (outPath.isEmpty())
        return;
    if (QFileInfo(outPath).suffix().isEmpty())
        outPath += QStringLiteral(".csv");
    const QStringList projects = PriceDump::FindProjects(folder);
    QProgressDialog progress(QString(), tr("Отменить"), 0, int(projects.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowTitle(tr("Выгрузка цен..."));
    progress.setMinimumDuration(0);
    auto* label = new QLabel(&progress);
    label->setTextFormat(Qt::PlainText);
    progress.setLabel(label);

    // Each project in a project of its own: the open one is never touched. Its dealer data is
    // checked as opening it checks it, with the same question when the settings ask, while the
    // project's path is on show.
    const PriceDump::Result result = PriceDump::Run(
        projects, m_project->DealerFile(), [this](const QString&) { return AskReplaceDealerData(); },
        [&progress](int index, const QString& path) {
            if (progress.wasCanceled())
                return false;
            progress.setValue(index);
            progress.setLabelText(tr("%1").arg(QDir::toNativeSeparators(path)));
            return true;
        });
    progress.setValue(int(projects.size()));
    const QString title = tr("Выгрузка цен из проектов");
    if (result.cancelled) {
        // Half a dump is no dump: the file stays as it was, or is not made.
        tvp::PlainBox(this, QMessageBox::Information, title,
                      (QFileInfo::exists(outPath) ? tr("Выгрузка цен отменена. Файл %1 не изменён.")
                                                  : tr("Выгрузка цен отменена. Файл %1 не создан."))
                          .arg(QDir::toNativeSeparators(outPath)));
        return;
    }
    const QStringList& lines = result.lines;

    QString error;
    const bool written = PriceDump::Write(outPath, lines, &error);
    if (!written)
        tvp::LogWarning(tr("MainWindow::DumpProjects: Невозможно сохранить файл цен как \"")
                        + QDir::toNativeSeparators(outPath) + QLatin1String("\": ") + error);

    if (!written) {
        tvp::PlainBox(this, QMessageBox::Warning, title,
                    tr("Невозможно сохранить файл цен %1:\n%2").arg(QDir::toNativeSeparators(outPath), error));
        return;
    }
    // The files it could not price whole, each by name, so that none passes unnoticed.
    const auto files = [](const QList<PriceDump::FileNote>& notes) {
        constexpr int listed = 10;
        QStringList names;
        for (const PriceDump::FileNote& note : notes.mid(0, listed))
            names << QDir::toNativeSeparators(note.path) + QStringLiteral(": ") + note.reason;
        if (notes.size() > listed)
            names << tr("и ещё %1").arg(notes.size() - listed);
        return names.join(QLatin1Char('\n'));
    };
    QString text = tr("Цены выгружены в файл %1.\nОбработано проектов: %2, не удалось прочитать: %3.")
                       .arg(QDir::toNativeSeparators(outPath))
                       .arg(result.priced)
                       .arg(result.unread.size());
    if (!result.unread.isEmpty())
        text += QStringLiteral("\n\n") + tr("Не удалось прочитать (в файле отмечены «НЕ ПРОЧИТАН»):\n")
            + files(result.unread);
    if (!result.damaged.isEmpty())
        text += QStringLiteral("\n\n") + tr("Повреждены, выгружено прочитанное (отмечены «ПОВРЕЖДЁН»):\n")
            + files(result.damaged);
    if (!result.unpriced.isEmpty())
        text += QStringLiteral("\n\n")
            + tr("Итог 0 не настоящий: ни один модуль не оценён (отмечены «НЕ НАЙДЕН», «НЕ УСТАНОВЛЕН» или "
                 "«НЕТ ЦЕНЫ»):\n")
            + files(result.unpriced);
    // The dump reads the files: changes of the open project not yet saved are not in it.
    const QString open = QFileInfo(m_project->FileName()).canonicalFilePath();
    if (m_project->IsModified() && !m_project->IsUntitled() && !open.isEmpty()
        && std::any_of(projects.cbegin(), projects.cend(),
            [&open](const QString& path) { return QFileInfo(path).canonicalFilePath() == open; }))
        text += QStringLiteral("\n\n")
            + tr("Открытый проект %1 изменён и не сохранён: выгружен он таким, как сохранён на диске, без "
                 "несохранённых изменений.")
                  .arg(QDir::toNativeSeparators(m_project->FileName()));
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
