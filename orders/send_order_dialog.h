#pragma once

#include "document_names.h"
#include "transfer.h"
#include "network.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSize>

#include <memory>

class DeliveryAndAssemblingForm;
class OrderRecord;
class OrderUploader;
class ProgramDocument;
class QScrollArea;
class SceneManager;
class ServerWait;
class ValDir;

namespace Ui {
class SendOrderDialog;
}

// The order dialog: the delivery-and-assembling form of the project in a scroll area, the printed
// order, and the upload of the whole project as an order to the order server.
class SendOrderDialog : public QDialog
{
    Q_OBJECT

public:
    SendOrderDialog(QWidget* parent, const SceneManager& scene, const ValDir* project, std::shared_ptr<QImage> shot);
    ~SendOrderDialog() override;

    // The orders account from the settings, and its password from the store beside the dialog: a
    // send pressed meanwhile waits for it, and says so.
    void ReadOrdersAccount();
    // The store has not answered for the password yet.
    bool IsReadingPassword() const { return m_passwordPending; }
    // The limits the next upload is given; the program's own until the owner gives others.
    void SetUploadLimits(const TransferLimits& limits) { m_uploadLimits = limits; }
    // What the order's preview proposes its PDF as, as every document of the project does.
    void SetDocumentNames(const DocumentNames& names);

    // One row of a two-column table: the name (with "*" when required) and the escaped value.
    QString FieldRowHtml(const QString& name, const QString& value, bool required) const;

    // A picture's size fitted into box, keeping its aspect; never enlarged.
    static QSize FitPicture(const QSize& size, const QSize& box);
    // The filled order template with the sizes of the dealer's logo and of the shot; a null
    // string, with the cause in refusal, when the template is refused.
    static QString MakeOrderHtml(const DeliveryAndAssemblingForm& form, const ValDir* project, const QImage& shot,
        const QString& templatePath = QString(), QString* refusal = nullptr);
    // The printed order of the form with the pictures' sizes and the three pictures; null when
    // the template is refused.
    static std::shared_ptr<ProgramDocument> MakeOrderDocument(const DeliveryAndAssemblingForm& form,
        const ValDir* project, const QImage& shot, const QString& templatePath = QString(), QString* refusal = nullptr);

    DeliveryAndAssemblingForm* GetForm() const { return m_form; }
    QScrollArea* GetScrollArea() const { return m_scrollArea; }
    OrderUploader* GetUploader() const { return m_uploader; }
    SendOrderProgressDialog* GetProgressDialog() const { return m_progressDialog; }
    const FtpAccount& GetOrdersAccount() const { return m_ordersAccount; }

public slots:
    void on_sendOrderButton_clicked();
    void updateDataTransferProgress(qint64 done, qint64 total);
    void on_printPreviewButton_clicked();

protected:
    // Esc and Enter that reach the dialog itself do nothing.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // The status line under the form, wrapped to the dialog's width; a long run of a server's
    // name or folder is broken or cut, the whole line in its tooltip.
    void SetStatus(const QString& text);
    void uploadFinished(const TransferOutcome& outcome);

signals:
    // The form's values, for the project's order (DeliveryAndAssemblingForm::orderEdited); the
    // order document and the upload read the project afterwards.
    void orderEdited(const OrderRecord& order, const QList<QLatin1String>& keys);

private:
    void WarnRequiredFields();
    // The status with the wait for a silent server under it.
    void ShowStatus();
    void FitStatusLine();
    // The form's width and most of the screen's height, within the screen.
    void FitToScreen();
    void SaveForm();

    std::shared_ptr<QImage> m_shot;
    DocumentNames m_names;
    FtpAccount m_ordersAccount;
    TransferLimits m_uploadLimits = ProgramTransferLimits().orderUpload;
    bool m_passwordUnavailable = false;
    bool m_passwordPending = false;
    // Send was pressed while the password was read: it goes on once the store answered.
    bool m_sendWhenRead = false;
    const ValDir* m_project = nullptr;
    DeliveryAndAssemblingForm* m_form = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    OrderUploader* m_uploader = nullptr;
    ServerWait* m_wait = nullptr;
    QString m_status;
    QPointer<SendOrderProgressDialog> m_progressDialog;
    std::unique_ptr<Ui::SendOrderDialog> ui;
};
