#pragma once

#include "ftp_client.h"
#include "services_state.h"
#include "update_installer.h"
#include "version.h"

#include <QByteArray>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

// The update check (when switched on or forced) and the start-up progress window, which also shows
// the catalogue loading. The check runs on the FTP client's worker; its end sets m_done and is told
// by finished(), after which the callers read the result members. Only one check runs at a time: a
// new one cancels one still running.
class InitializationProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    // Splash: the start-up window, checking with a Cancel button; Background: the check alone,
    // the window never shown (its questions go to the parent); LoadingOnly: the window, no check.
    enum class Mode { Splash, Background, LoadingOnly };

    InitializationProgressDialog(QWidget* parent, bool forceCheck, Mode mode = Mode::Splash);
    ~InitializationProgressDialog() override;

    // Ends a running check at once; nothing of it is told but the log line.
    void Cancel();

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
    // The user accepted the offered update: what comes of it is for the user to know.
    bool m_offerAccepted = false;
    bool m_cancelled = false;
    QString m_failureText;

signals:
    // The check ended (m_done); not when it ended inside the constructor.
    void finished();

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
    void SetDone();

    // The check that runs, if any.
    static QPointer<InitializationProgressDialog> s_running;
    Mode m_mode = Mode::Splash;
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
