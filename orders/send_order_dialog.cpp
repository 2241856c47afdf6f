#include "send_order_dialog.h"

#include "ui_send_order_dialog.h"

#include "ddval_file.h"
#include "delivery_and_assembling_form.h"
#include "log.h"
#include "network.h"
#include "order_document.h"
#include "order_uploader.h"
#include "outside_text_widget.h"
#include "password_prompt_dialog.h"
#include "protected_password.h"
#include "server_wait_widget.h"
#include "settings_keys.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "specification_document.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QBuffer>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

SendOrderDialog::SendOrderDialog(
    QWidget* parent, const SceneManager& scene, const ValDir* project, std::shared_ptr<QImage> shot)
    : QDialog(parent)
    , m_shot(std::move(shot))
    , m_project(project)
    , ui(std::make_unique<Ui::SendOrderDialog>())
{
    TVP_CHECK(project);
    ui->setupUi(this);

    m_scrollArea = new QScrollArea(ui->deliveryAndAssemblingFrame);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(ui->deliveryAndAssemblingFrame);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    m_form = new DeliveryAndAssemblingForm(this, scene, m_project);
    connect(m_form, &DeliveryAndAssemblingForm::orderEdited, this, &SendOrderDialog::orderEdited);
    // The form follows the dialog's width, and never gets narrower than its texts.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_form);
    FitToScreen();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &SendOrderDialog::SaveForm);
    ui->transferProgressWidget->hide();
    // A long cause and its advice wrap instead of being cut at the dialog's edge; the line takes
    // the height its text needs at the dialog's width, not that of one word a line.
    ui->transferProgressLabel->setWordWrap(true);
    QSizePolicy policy = ui->transferProgressLabel->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    ui->transferProgressLabel->setSizePolicy(policy);

    ReadOrdersAccount();
}

void SendOrderDialog::FitToScreen()
{
    const QRect area = tvp::AvailableScreenArea(parentWidget() ? parentWidget() : this);
    const QSize frame = QSize().grownBy(tvp::FrameMargins(this));
    const QSize room = area.size() - QSize(frame.width(), frame.height());
    // The whole width of the form beside the scroll bar, and most of the screen's height.
    const int around = std::max(0, sizeHint().width() - m_scrollArea->sizeHint().width());
    const int formWidth = m_form->minimumSizeHint().width() + m_scrollArea->verticalScrollBar()->sizeHint().width()
        + 2 * m_scrollArea->frameWidth();
    resize(QSize(std::max(width(), formWidth + around), room.height() * 9 / 10).boundedTo(room));
}

void SendOrderDialog::SetDocumentNames(const DocumentNames& names)
{
    m_names = names;
    m_form->SetDocumentNames(names);
}

SendOrderDialog::~SendOrderDialog()
{
    m_shot.reset();
}

void SendOrderDialog::ReadOrdersAccount()
{
    m_ordersAccount = OrderUploader::ReadOrdersAccount();
    m_passwordUnavailable = false;
    m_passwordPending = true;
    // The dialog is there at once; a locked store may ask to be unlocked meanwhile.
    tvp::ReadPasswordAskingWithoutWaiting(tvp::keys::OrdersPassword, this, [this](const QString& password, bool unavailable) {
        m_ordersAccount.password = password;
        m_passwordUnavailable = unavailable;
        m_passwordPending = false;
        if (!m_sendWhenRead)
            return;
        m_sendWhenRead = false;
        ui->sendOrderButton->setEnabled(true);
        on_sendOrderButton_clicked();
    });
}

void SendOrderDialog::keyPressEvent(QKeyEvent*)
{
}

void SendOrderDialog::SetStatus(const QString& text)
{
    m_status = text;
    if (m_wait)
        m_wait->Refresh();
    ShowStatus();
}

void SendOrderDialog::ShowStatus()
{
    QLabel* label = ui->transferProgressLabel;
    const QString waiting = m_wait ? m_wait->Text() : QString();
    // The width the dialog gives the line.
    if (layout())
        layout()->activate();
    const int room = label->width() > 100 ? label->width() : width() - 40;
    tvp::SetOutsideText(label, waiting.isEmpty() ? m_status : m_status + QLatin1Char('\n') + waiting, room);
    FitStatusLine();
}

void SendOrderDialog::FitStatusLine()
{
    QLabel* label = ui->transferProgressLabel;
    // The line just shown has its width only once the layout placed it.
    if (layout())
        layout()->activate();
    const int height = label->text().isEmpty() ? 0 : label->heightForWidth(label->width());
    if (label->minimumHeight() != height)
        label->setMinimumHeight(height);
}

void SendOrderDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A long run is broken anew for the new width.
    if (!m_status.isEmpty())
        ShowStatus();
    else
        FitStatusLine();
}

void SendOrderDialog::SaveForm()
{
    m_form->SaveData();
}

void SendOrderDialog::WarnRequiredFields()
{
    // Which fields, and the first one focused under the box.
    const QStringList missing = m_form->MissingRequiredFields();
    m_form->CheckRequiredFields(m_scrollArea);
    QString text = tr("Поля, отмеченные знаком <span style=\" color:#ff0000;\">*</span>, обязательны для заполнения\n "
                      "при отсылке на сервер заказов и печати.");
    if (!missing.isEmpty())
        text += QStringLiteral("<br><br>") + tr("Не заполнено: %1.").arg(tvp::EscapeHtmlWrapping(missing.join(QStringLiteral(", "))));
    QMessageBox::warning(this, tr("Предупреждение"), text, QMessageBox::Ok);
}

void SendOrderDialog::on_sendOrderButton_clicked()
{
    if (m_uploader && m_uploader->IsRunning())
        return;
    if (!m_form->CheckRequiredFields(m_scrollArea)) {
        WarnRequiredFields();
        return;
    }
    ui->transferProgressWidget->show();
    // Nothing is sent until the upload starts: a bar at "0%" would tell of one waiting.
    ui->transferProgressBar->reset();
    // The order carries what the form shows now.
    SaveForm();

    // A server that is not set (or cannot be) is told before any password or network step.
    const QString problem = OrderUploader::AccountProblem(m_ordersAccount);
    if (!problem.isEmpty()) {
        LogTransferFailure(OrderUploader::TransferName(), problem, QString());
        SetStatus(problem);
        return;
    }
    if (m_passwordPending) {
        // Sent once the store answered, or stayed silent for its time.
        m_sendWhenRead = true;
        ui->sendOrderButton->setEnabled(false);
        SetStatus(tr("Пароль сервера заказов читается из хранилища паролей..."));
        return;
    }
    // No password store and none in install.ini, or the server refused the last one: asked for.
    if (!tvp::AskPasswordIfNeeded(this, tr("Сервер заказов"), tvp::keys::OrdersPassword, m_passwordUnavailable,
                                  &m_ordersAccount.password)) {
        // A keyring whose unlock was not given holds the password still: said as such.
        const QString text = !m_passwordUnavailable ? OrderUploader::NoPasswordText()
                             : tvp::StoreLockedAtLastRead(tvp::keys::OrdersPassword)
                                 ? tr("Заказ не отправлен: хранилище паролей не разблокировано, а пароль сервера заказов "
                                      "не введён.")
                             : tvp::StoreSilentAtLastRead(tvp::keys::OrdersPassword)
                                 ? tr("Заказ не отправлен: хранилище паролей не ответило, а пароль сервера заказов не "
                                      "введён.")
                                 : OrderUploader::PasswordUnavailableText();
        LogTransferFailure(OrderUploader::TransferName(), text, QString());
        SetStatus(text);
        return;
    }
    m_passwordUnavailable = false;
    QByteArray order;
    {
        QBuffer buffer(&order);
        if (!m_project || !DDValFile::Save(&buffer, QStringLiteral("scene"), m_project)) {
            const QString text = tr("Заказ не отправлен: проект не удалось записать для отправки. Сохраните проект и "
                                    "повторите отправку.");
            tvp::LogError(text);
            SetStatus(text);
            return;
        }
    }

    if (!m_uploader) {
        m_uploader = new OrderUploader(this);
        connect(m_uploader, &OrderUploader::statusChanged, this, &SendOrderDialog::SetStatus);
        connect(m_uploader, &OrderUploader::progressChanged, this, &SendOrderDialog::updateDataTransferProgress);
        connect(m_uploader, &OrderUploader::finished, this, &SendOrderDialog::uploadFinished);
        m_wait = new ServerWait([uploader = m_uploader]() { return uploader->CurrentWait(); }, this);
        m_wait->SetBar(ui->transferProgressBar);
        connect(m_wait, &ServerWait::changed, this, &SendOrderDialog::ShowStatus);
    }
    if (m_progressDialog) {
        m_progressDialog->hide();
        m_progressDialog->deleteLater();
    }
    auto* progress = new SendOrderProgressDialog(this, true, m_uploader);
    progress->setWindowModality(Qt::WindowModal);
    m_progressDialog = progress;
    ui->sendOrderButton->setEnabled(false);
    ui->transferProgressBar->setValue(0);
    // A new name for every try: a retry never meets the remains of an earlier one.
    if (!m_uploader->Start(m_ordersAccount, m_uploadLimits, order, OrderUploader::NewRemoteName())) {
        delete progress;
        return;
    }
    m_wait->Start();
    progress->show();
}

void SendOrderDialog::uploadFinished(const TransferOutcome& outcome)
{
    m_wait->Stop();
    if (outcome.Succeeded()) {
        ui->transferProgressBar->setMaximum(int(m_uploader->Bytes()));
        ui->transferProgressBar->setValue(int(m_uploader->Bytes()));
    } else {
        // A bar left nearly full would tell of an order that did not go.
        ui->transferProgressBar->reset();
        ui->sendOrderButton->setEnabled(true);
    }
}

void SendOrderDialog::updateDataTransferProgress(qint64 done, qint64 total)
{
    // Full only once the server confirmed the file.
    ui->transferProgressBar->setMaximum(int(total));
    ui->transferProgressBar->setValue(int(std::min(done, total - 1)));
    SetStatus(done < total ? OrderUploader::ProgressText(done, total)
                                                    : OrderUploader::UnconfirmedText(total));
}

QString SendOrderDialog::FieldRowHtml(const QString& name, const QString& value, bool required) const
{
    QString row = QStringLiteral("<tr><td><b>") + tvp::EscapeHtmlNoBreak(name) + (required ? QStringLiteral("*") : QString())
                  + QStringLiteral(": </b></td><td>");
    if (value.isEmpty()) {
        row += tr(" не указано") + QStringLiteral("</td></tr>");
        return QStringLiteral("<font color=\"#FF0000\" face = \"Courier\">") + row + QStringLiteral("</font>");
    }
    return row + tvp::EscapeValueNoBreak(value) + QStringLiteral("</td></tr>");
}

QSize SendOrderDialog::FitPicture(const QSize& size, const QSize& box)
{
    return SpecificationDocument::FittedSize(size, box);
}

QString SendOrderDialog::MakeOrderHtml(
    const DeliveryAndAssemblingForm& form, const ValDir* project, const QImage& shot, const QString& templatePath,
    QString* refusal)
{
    return OrderDocument::MakeOrderHtml(
        form.GetRecord(), form.GetPricing(), form.GetChoiceNames(), project, shot, templatePath, refusal);
}

std::shared_ptr<ProgramDocument> SendOrderDialog::MakeOrderDocument(
    const DeliveryAndAssemblingForm& form, const ValDir* project, const QImage& shot, const QString& templatePath,
    QString* refusal)
{
    return OrderDocument::MakeOrderDocument(
        form.GetRecord(), form.GetPricing(), form.GetChoiceNames(), project, shot, templatePath, refusal);
}

void SendOrderDialog::on_printPreviewButton_clicked()
{
    if (!m_form->CheckRequiredFields(m_scrollArea)) {
        WarnRequiredFields();
        return;
    }
    QString refusal;
    const std::shared_ptr<ProgramDocument> document =
        MakeOrderDocument(*m_form, m_project, m_shot ? *m_shot : QImage(), QString(), &refusal);
    if (!document) {
        QMessageBox::warning(this, tr("Заказ на доставку и сборку"),
            tr("Не удалось прочитать шаблон документа заказа (templates/DAO.template.html): %1.").arg(refusal));
        return;
    }
    PrintPreview::OpenWindowModal(std::make_shared<ProgramPagedDocument>(document), this,
        tr("Заказ на доставку и сборку"), QPageLayout::Landscape, m_names);
}
