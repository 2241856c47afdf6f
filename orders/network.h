#pragma once

#include "network_progress_dialog.h"
#include "transfer.h"

#include <QPointer>

class OrderUploader;

// The progress window of one order upload: it shows the uploader's status line, its wait for a
// silent server and its progress. "Отмена" (also Esc and the title bar's close) asks and
// then cancels the upload; once the upload is over the button reads "Выход" and it, Esc and the
// title bar close the window.
class SendOrderProgressDialog : public NetworkProgressDialog
{
    Q_OBJECT

public:
    // The uploader stays its owner's.
    SendOrderProgressDialog(QWidget* parent, bool flag, OrderUploader* uploader);

    // Unused soft check of a flag, kept with the unit.
    static void CheckFlag(void*, bool flag);

public slots:
    // Esc: as the button.
    void reject() override;
    void accept() override;
    void cancelUpload();

private slots:
    void updateDataTransferProgress(qint64 done, qint64 total);
    void uploadFinished(const TransferOutcome& outcome);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<OrderUploader> m_uploader;
    bool m_over = false;
};
