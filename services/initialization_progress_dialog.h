#pragma once

#include "ftp_client.h"
#include "update_installer.h"
#include "version.h"

#include <QByteArray>
#include <QProgressDialog>
#include <QStringList>

#include <functional>

// What the update check can be given from outside; the program keeps the defaults, tests shorten
// the limits, give their own certificate authority and answer the offer themselves.
struct UpdateCheckEnvironment
{
    FtpLimits limits;
    QString caFile;
    // Folder the verified installer is written into, relative to the working folder.
    QString updatesFolder = QStringLiteral("updates");
    // An installer listed larger than this is not offered or fetched; a real one is far smaller.
    qint64 maxInstallerBytes = qint64(256) << 20;
    // The key the build fixed; only tests give another one here, never a setting.
    QString publicKeyHex = tvp::UpdatePublicKey();
    // The offer: true to download. Empty: the message box.
    std::function<bool(QWidget* parent, const QString& name, qint64 size)> askDownload;
};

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

    static void SetEnvironment(const UpdateCheckEnvironment& environment);
    static UpdateCheckEnvironment& Environment();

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
