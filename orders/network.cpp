#include "network.h"

#include "order_uploader.h"
#include "tvp_check.h"

#include <QCloseEvent>
#include <QMessageBox>

#include <algorithm>

SendOrderProgressDialog::SendOrderProgressDialog(QWidget* parent, bool flag, OrderUploader* uploader)
    : NetworkProgressDialog(parent)
    , m_uploader(uploader)
{
    TVP_CHECK(flag);
    setWindowTitle(tr("Интернет-заказ"));
    setCancelButtonText(tr("Отмена"));
    setAutoClose(false);
    setAutoReset(false);
    // The button asks before it ends anything; the base class would only hide the window.
    disconnect(this, &QProgressDialog::canceled, nullptr, nullptr);
    connect(this, &QProgressDialog::canceled, this, &SendOrderProgressDialog::cancelUpload);
    if (m_uploader) {
        connect(m_uploader, &OrderUploader::statusChanged, this, &SendOrderProgressDialog::SetStatus);
        connect(m_uploader, &OrderUploader::progressChanged, this, &SendOrderProgressDialog::updateDataTransferProgress);
        connect(m_uploader, &OrderUploader::finished, this, &SendOrderProgressDialog::uploadFinished);
        FollowWait([uploader = m_uploader]() { return uploader ? uploader->CurrentWait() : FtpClient::Wait(); });
    }
}

void SendOrderProgressDialog::CheckFlag(void*, bool flag)
{
    TVP_CHECK(flag);
}

void SendOrderProgressDialog::reject()
{
    cancelUpload();
}

void SendOrderProgressDialog::accept()
{
}

void SendOrderProgressDialog::closeEvent(QCloseEvent* event)
{
    // Closing goes the button's way: it asks while the upload runs.
    event->ignore();
    QMetaObject::invokeMethod(this, &SendOrderProgressDialog::cancelUpload, Qt::QueuedConnection);
}

void SendOrderProgressDialog::cancelUpload()
{
    if (m_over || !m_uploader || !m_uploader->IsRunning()) {
        hide();
        deleteLater();
        return;
    }
    const auto answer = QMessageBox::question(this, tr("Интернет-заказ"), tr("Прервать отправку заказа?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes && m_uploader && m_uploader->IsRunning())
        m_uploader->Abort();
}

void SendOrderProgressDialog::updateDataTransferProgress(qint64 done, qint64 total)
{
    // Full only once the server confirmed the file.
    setMaximum(int(total));
    setValue(int(std::min(done, total - 1)));
}

void SendOrderProgressDialog::uploadFinished(const TransferOutcome& outcome)
{
    m_over = true;
    StopWait();
    if (outcome.Succeeded() && m_uploader) {
        setMaximum(int(m_uploader->Bytes()));
        setValue(int(m_uploader->Bytes()));
    } else {
        // A bar left nearly full would tell of an order that did not go.
        reset();
    }
    setCancelButtonText(tr("Выход"));
}
