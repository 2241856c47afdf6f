#pragma once

#include "ftp_client.h"
#include "services_state.h"
#include "update_installer.h"
#include "version.h"

#include <QByteArray>
#include <QProgressDialog>
#include <QStringList>

// The start-up progress window, which checks for an update while it is up and later shows the
// catalogue loading. Its callers poll m_done and then read the result members.
class InitializationProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    InitializationProgressDialog(QWidget* parent, bool forceCheck);
    ~InitializationProgressDialog() override;

    // The label: the logo, then the bold title and the text, each only when not empty.
    void SetLabel(const QString& title, const QString& text);
    static QString LabelHtml(const QString& title, const QString& text);

    bool m_done = false;
    QString m_downloadedPath;
    bool m_connectFailed = false;
    bool m_loginFailed = false;
    bool m_timedOut = false;
    // Any other failure: folder change, listing, download, signature or writing. Its label text,
    // for the caller's message, is in m_failureText.
    bool m_checkFailed = false;
    // The user turned the offered update down.
    bool m_declined = false;
    // No update server in the settings (or none that can be used): nothing was asked or sent.
    bool m_serverNotSet = false;
    QString m_failureText;

private slots:
    void ftpCommandStarted(FtpClient::Command command);
    void ftpCommandFinished(FtpClient::Command command, bool error);
    void updateDataTransferProgress(qint64 done, qint64 total);

private:
    void ReadUpdatesAccount();
    void ConnectToServer();
    void urlListInfo(const FtpEntry& entry);
    void Offer();
    void InstallerDownloaded(bool error);
    void SignatureDownloaded(bool error);
    void NotVerified();
    void Fail(const QString& label, const QString& log);
    void Status(const QString& text);

    FtpClient* m_ftp = nullptr;
    QStringList m_account;
    bool m_tlsRequired = false;
    bool m_passwordUnavailable = false;
    QString m_certificateFile;
    bool m_connected = false;
    Version m_maxTargetVersion;
    FtpEntry m_updateUrlInfo;
    bool m_updateFound = false;
    // The installer goes to a private file while it arrives and is hashed on the way.
    tvp::InstallerVerifier m_verifier;
    tvp::InstallerWriter m_writer;
    enum class Step { Listing, Installer, Signature } m_step = Step::Listing;
};
