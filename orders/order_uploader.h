#pragma once

#include "transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// Puts one order (the bytes of a project file) into the order server's folder through the
// program's FTP client: connection, login, folder, binary upload. Each step and the end are told
// as the status line the order dialogs show (statusChanged), a failure as the step it belongs to
// with its cause; the end comes last (finished). An upload that ended before the server confirmed
// the whole file (failed or cancelled) has what the server stored removed again, so that no part
// of an order stays under an order's name; where the server refuses that, the end says so with the
// file's name.
class OrderUploader : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { None, Running, Sent, Failed, Refused, Aborted };
    Q_ENUM(Outcome)

    explicit OrderUploader(QObject* parent = nullptr);
    ~OrderUploader() override;

    // The orders account of the settings and its certificate file, or the test seams'; its password
    // comes from the password store (tvp::ReadPasswordAskingWithoutWaiting), never waited for here.
    static FtpAccount ReadOrdersAccount();
    // Why the account cannot be used (empty when it can): no host, or a control character that
    // would end an FTP command.
    static QString AccountProblem(const FtpAccount& account);
    // A fresh braced lower-case uuid with ".tvp".
    static QString NewRemoteName();

    // The texts of the steps, as the order dialogs show them.
    static QString StartedText(FtpClient::Command command);
    static QString FinishedText(FtpClient::Command command, bool error);
    static QString ProgressText(qint64 done, qint64 total);
    // What a failure is told as: the step that failed, then its cause.
    static QString FailureText(FtpClient::Command step, const QString& cause);
    static QString NoServerText();
    static QString PasswordUnavailableText();
    static QString NoPasswordText();
    static QString BadAccountText();
    static QString BadHostText(const QString& host);
    static QString CancelledText();
    static QString RemovingText();
    static QString RemainsText(const QString& remoteName);
    // The transfer as the log names it before an order is under way.
    static QString TransferName();
    // While the server has all bytes but has not confirmed the file yet.
    static QString UnconfirmedText(qint64 total);

    // Starts the upload within the limits; false (with the refusal told) when the account cannot be
    // used or an upload runs.
    bool Start(const FtpAccount& account, const TransferLimits& limits, const QByteArray& order, const QString& remoteName);
    // Ends a running upload at once and tells it as cancelled (Aborted); what the server stored
    // of it is removed then, unless this is called again while that runs.
    void Abort();

    // Until the upload ends, the removal of an incomplete file included; finished follows from the
    // event loop.
    bool IsRunning() const { return m_outcome == Outcome::Running; }
    qint64 Bytes() const { return m_bytes; }
    // The running step's wait for the server, for the windows to tell.
    FtpClient::Wait CurrentWait() const { return IsRunning() && m_ftp ? m_ftp->CurrentWait() : FtpClient::Wait(); }
    Outcome GetOutcome() const { return m_outcome; }
    const QString& RemoteName() const { return m_remoteName; }
    // The text of the last failed step, and later the text of the end (cancelled, incomplete file
    // removed or left).
    const QString& LastFailureText() const { return m_failureText; }
    // How the upload ended, as the dialogs show it last; empty while it runs.
    const QString& EndText() const { return m_endText; }

signals:
    // The status line: a step begun, done or failed, cancelling, removing an incomplete file, a
    // refusal, the end with its notes.
    void statusChanged(const QString& text);
    // The file's bytes sent so far.
    void progressChanged(qint64 done, qint64 total);
    // After the last status, or the refusal or abort, from the event loop (also for an end inside
    // Start or Abort); Succeeded only when the server took the whole file, its text the end's.
    void finished(const TransferOutcome& outcome);

private:
    void ftpCommandStarted(FtpClient::Command command);
    void ftpCommandFinished(FtpClient::Command command, bool error);
    void ftpDone(bool error);
    void Refuse(const QString& text);
    // detail: the FTP library's words for the log.
    void End(Outcome outcome, const QString& detail, const QString& text = QString());
    // The order as the log names it: its file, size and server.
    QString Subject() const;
    void TellEnd(const TransferOutcome& outcome);
    // After an upload that may have left part of the file: removes it, then ends as outcome with text.
    void RemovePartialFile(Outcome outcome, const QString& text, const QString& detail);
    void Status(const QString& text);

    FtpClient* m_ftp = nullptr;
    Outcome m_outcome = Outcome::None;
    FtpClient::Command m_command = FtpClient::Command::None;
    QString m_host;
    QString m_remoteName;
    QString m_failureText;
    QString m_endText;
    // How a failure of the upload itself ended: one of the time limits, or anything else.
    TransferOutcome::End m_failureEnd = TransferOutcome::End::Failed;
    qint64 m_bytes = 0;
    // The removal of an incomplete file runs; what it ends as, its text and log line.
    bool m_removing = false;
    Outcome m_removalOutcome = Outcome::Failed;
    QString m_removalText;
    QString m_removalLog;
};
