#pragma once

#include "transfer.h"
#include "update_installer.h"
#include "version.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;

// One check of the update server: it lists the offered installers, asks the user about the newest
// one for this version, then fetches its signature and the installer, checked while it arrives.
// Whoever shows it (the start-up window, the status bar) owns it and listens: every step is told by
// statusChanged, the bytes by progressChanged, and the end, once and always from the event loop,
// by finished; the details of the result are read afterwards. Only one check runs at a time: a new one cancels one
// still running.
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    // How a check ended. Failed: anything else than the connection, the login or the time (folder,
    // listing, download, signature, writing); its text is FailureText(). PasswordNeeded: no password
    // to log in with (the store could not give one, none is set, or the server refused the last
    // one), and none was asked for (a check at start) or given.
    enum class Outcome { Running, UpToDate, Declined, Downloaded, ServerNotSet, ConnectFailed, LoginFailed, TimedOut,
                         Failed, Cancelled, PasswordNeeded };
    Q_ENUM(Outcome)

    // questionOwner: the window the offer is asked over; it outlives the check (its parent, say).
    explicit UpdateCheck(QWidget* questionOwner, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The updates account of the settings: its password from the protected store only when a
    // server is set (passwordUnavailable tells that the store could not give it), its certificate
    // file, or the environment's. userStarted: the store may ask to be unlocked; a check in the
    // background reads it without any question, and a locked store gives nothing then.
    static FtpAccount ReadUpdatesAccount(bool* passwordUnavailable, bool userStarted);
    // The check at start: the account of the settings, its password read without a question and
    // without the window's thread waiting on the store (a silent store counts as unavailable). It
    // starts once the store answered; a missing server ends it at once. userStarted: the check the
    // user asked for, whose read may ask the store to be unlocked (still never waited on).
    void StartInBackground(const TransferLimits& limits, bool userStarted = false);

    // Starts the check with the account within the limits (the largest installer among them). A
    // missing or unusable server, or a password that is needed and not given, ends it at once
    // (still told by finished). Only a check the user started asks for a password: one at start
    // never stops the user, and ends as PasswordNeeded, saying why, instead.
    void Start(const FtpAccount& account, const TransferLimits& limits, bool passwordUnavailable, bool userStarted);
    // Ends a running check at once; nothing of it is told but the status and the log line.
    void Cancel();

    bool IsDone() const { return m_outcome != Outcome::Running; }
    // The running step's wait for the server, for the windows to tell.
    FtpClient::Wait CurrentWait() const { return !IsDone() && m_ftp ? m_ftp->CurrentWait() : FtpClient::Wait(); }
    Outcome GetOutcome() const { return m_outcome; }
    // The user accepted the offered update: what comes of it is for the user to know.
    bool OfferAccepted() const { return m_offerAccepted; }
    // The verified installer ("updates/" and its name), when one was downloaded.
    const QString& DownloadedPath() const { return m_downloadedPath; }
    // What the user is told of a failure.
    const QString& FailureText() const { return m_failureText; }
    // What the user is told when a forced check ends without an installer to start; empty when
    // there is nothing to tell (cancelled by the user, offer declined, an installer to start).
    // A login in clear is noted after it, as the order's end notes it.
    QString OutcomeText() const;
    static QString OutcomeText(Outcome outcome, const QString& failureText);
    // The end as every transfer tells it, with OutcomeText.
    TransferOutcome GetTransferOutcome() const;

signals:
    void statusChanged(const QString& text);
    void progressChanged(qint64 done, qint64 total);
    // Once, after the last status.
    void finished(const TransferOutcome& outcome);

private:
    void ftpCommandStarted(FtpClient::Command command);
    void ftpCommandFinished(FtpClient::Command command, bool error);
    // logged: the entry's lines go to the log.
    void urlListInfo(const FtpEntry& entry, bool logged);
    void Offer();
    void InstallerDownloaded(bool error);
    void SignatureDownloaded(bool error);
    void NotVerified();
    static QString MissingSignatureText(const QString& name);
    // Tells the failure and logs it, with detail (the FTP library's words) beside it.
    void Fail(Outcome outcome, const QString& label, const QString& detail);
    // A failure of the FTP client in the step it belongs to, told and logged with its cause.
    void FailStep(Outcome outcome, FtpClient::Command command);
    // The failed step as the user is told it.
    QString FailedStepText(FtpClient::Command step) const;
    // Gives account the password to log in with, asking for it when the user started the check;
    // false, with the end told, when there is none.
    bool TakePassword(FtpAccount* account, bool passwordUnavailable, bool userStarted);
    // The failure to write the downloaded installer, with its cause.
    static QString NotWrittenText(const QString& cause);
    void Status(const QString& text);
    void End(Outcome outcome);

    // The check that runs, if any.
    static QPointer<UpdateCheck> s_running;
    QWidget* m_questionOwner = nullptr;
    FtpClient* m_ftp = nullptr;
    QString m_host;
    TransferLimits m_limits;
    Outcome m_outcome = Outcome::Running;
    bool m_offerAccepted = false;
    bool m_connected = false;
    // A step of the check logged in without encryption.
    bool m_loggedInClear = false;
    QString m_downloadedPath;
    QString m_failureText;
    Version m_maxTargetVersion;
    FtpEntry m_updateUrlInfo;
    bool m_updateFound = false;
    // Every name of the listing: an installer is offered only with its signature beside it.
    QSet<QString> m_listedNames;
    // The installer goes to a private file while it arrives and is hashed on the way.
    tvp::InstallerVerifier m_verifier;
    tvp::InstallerWriter m_writer;
    enum class Step { Listing, Installer, Signature } m_step = Step::Listing;
};
