#pragma once

#include "ftp_client.h"

#include <QByteArray>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class OrderUploader;

// The progress window of one order upload: it starts the upload of the order it is given through
// the uploader and tells each step in its label, wrapped to the screen. "Отмена" (also Esc and the
// title bar's close) asks and then cancels the upload; once the upload is over the button reads
// "Выход" and it, Esc and the title bar close the window.
class SendOrderProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    // account: host, user name, password, start folder. The uploader stays its owner's.
    SendOrderProgressDialog(QWidget* parent, bool flag, const QStringList& account, OrderUploader* uploader);

    // Starts the upload; false when the uploader refused it (it told why).
    bool Upload(const QByteArray& order, const QString& remoteName, bool tlsRequired);

    // Unused soft check of a flag, kept with the unit.
    static void CheckFlag(void*, bool flag);

public slots:
    // Esc: as the button.
    void reject() override;
    void accept() override;
    void cancelUpload();

private slots:
    void ftpCommandStarted(FtpClient::Command command);
    void ftpCommandFinished(FtpClient::Command command, bool error);
    void updateDataTransferProgress(qint64 done, qint64 total);
    void uploadFinished(bool sent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList m_account;
    QPointer<OrderUploader> m_uploader;
    bool m_over = false;
};
