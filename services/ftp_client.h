#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

// One FTP account: host (may carry ":port", default 21), user name, password, start folder.
struct FtpAccount
{
    QString host;
    QString userName;
    QString password;
    QString startDir;
    // The account's trust anchor for TLS (a CA's or the server's own certificate); the system's
    // store when empty.
    QString certificateFile;
    // Only a server that switches to TLS is accepted (the default); off, TLS is still used whenever
    // offered, and a login in clear is warned about in the log.
    bool tlsRequired = true;
    // The password store's key the password came from, if any: the server's verdict goes there. A
    // refused password is never sent again until one is given anew, a typed one is stored once a
    // server took it (protected_password.h).
    const char* passwordKey = nullptr;
};

// The time limits of one transfer. connectMs bounds the wait for the server's greeting;
// inactivityMs any later wait for a reply or for data. A file's transfer, from its command on,
// also has a deadline of its own: inactivityMs and the time its bytes take at minBytesPerSecond,
// so that a server that takes or gives the data ever so slowly still ends it. The whole transfer
// ends at totalMs from its start, whatever the server does (TooSlow); unset, at the greeting's
// limit, one silence for the commands and the file's deadline (OverallLimitMs).
struct FtpLimits
{
    int connectMs = 5000;
    int inactivityMs = 30000;
    qint64 minBytesPerSecond = 16 * 1024;
    int totalMs = 0;
};

struct FtpEntry
{
    QString name;
    bool isFile = false;
    qint64 size = 0;
};

// The program's one FTP client, over libcurl: each request (listing, download into memory, upload
// from memory, removal of a file) is one transfer that connects, logs in and changes into the start
// folder first. libcurl runs on a thread of the transfer's own, since some of its waits (the TLS
// handshake, the closing QUIT) block inside one call; the worker wakes the client's thread by a
// queued call whenever it has news, and only a deadline timer (the time limits) runs beside it, so
// every signal and the sink come from the client's thread and the worker never logs. Credentials go
// to libcurl only as user name and password, never in a URL; its trace goes only to a callback that
// notes which transfer command went out.
class FtpClient : public QObject
{
    Q_OBJECT

public:
    // Tls: from the greeting until the login goes out, the switch to TLS asked for and its
    // handshake.
    enum class Command { None, Connect, Tls, Login, ChangeDir, List, Get, Put, Remove };
    // ConnectFailed: the connection was refused. TimedOut: no greeting in time; Inactive: no answer
    // in time later; Stalled: no byte of the file moved in that time once its transfer began.
    // NoPermission: the server refused to store the file; UploadCut: the upload ended before the
    // server confirmed the file. CertificateFileBad: the account's certificate file cannot be used.
    // Cancelled: ended by Abort. NotFound: no file of that name to fetch. BadReply: a reply FTP does
    // not allow where it came (a passive address that names the command connection among them).
    // TooSlow: the file's transfer passed its deadline, or the whole transfer its limit (FtpLimits).
    // NoPassword: none to log in with; nothing is sent then, an empty password least of all.
    // DataConnectionFailed: the address the server gave for the data could not be reached.
    // ConnectionLost: the server ended the connection between commands, before any transfer.
    // TlsTimedOut: the server greeted and agreed to TLS, and its side of the handshake never came.
    // Unconfirmed: the server called a file's transfer done without having confirmed it: no
    // preliminary reply (1xx) before its final one, the final one before all the bytes moved, or
    // after an upload a size that is not the file's.
    enum class Error { None, ConnectFailed, TimedOut, LoginFailed, TlsFailed, TlsNotOffered, ChangeDirFailed, Inactive,
                       TooLarge, TransferFailed, HostNotFound, CertificateUntrusted, CertificateWrongHost, NoPermission,
                       UploadCut, CertificateFileBad, Cancelled, NotFound, BadReply, TooSlow, Stalled, NoPassword,
                       DataConnectionFailed, ConnectionLost, TlsTimedOut, DataTlsRefused, Unconfirmed };
    // How the server called a file's transfer done without having confirmed it (Unconfirmed): its
    // final reply before any preliminary one (EarlyReply) or before all the bytes moved
    // (ShortReply); after an upload, a size short of the file's (ShortKept), or the data connection
    // closed before it read all of it (DataUnread).
    enum class Unconfirmed { None, EarlyReply, ShortReply, ShortKept, DataUnread };
    Q_ENUM(Command)
    Q_ENUM(Error)
    Q_ENUM(Unconfirmed)

    explicit FtpClient(const FtpAccount& account, QObject* parent = nullptr);
    ~FtpClient() override;

    void SetLimits(const FtpLimits& limits) { m_limits = limits; }

    // Each starts one transfer and returns false when one is still running or the host is
    // unusable. changeDir: into the start folder first, unless that is empty (the login folder then).
    // A listing fails with TooLarge past maxBytes, and its deadline is that of so many bytes.
    bool List(bool changeDir, qint64 maxBytes);
    // Fails with TooLarge once more than maxBytes arrive.
    bool Get(const QString& name, qint64 maxBytes, bool changeDir);
    // The same, handing each piece to sink as it arrives instead of keeping it (Data stays empty);
    // a sink that returns false ends the transfer as failed.
    using Sink = std::function<bool(const char* data, qint64 size)>;
    bool Get(const QString& name, qint64 maxBytes, bool changeDir, Sink sink);
    bool Put(const QString& name, const QByteArray& data, bool changeDir);
    // Deletes the file of that name (DELE); the step is Remove.
    bool Remove(const QString& name, bool changeDir);
    // Ends the running transfer and its connection at once; GetError() is Cancelled then, and no
    // signal follows.
    void Abort();

    bool IsRunning() const { return m_session != nullptr; }
    // The server took the switch to TLS in the running or last transfer.
    bool UsedTls() const { return m_usedTls; }
    // The last transfer logged in without TLS: the password went in clear.
    bool LoggedInClear() const { return m_loggedInClear; }
    // The upload's command (STOR) went out: the server may hold part of the file.
    bool UploadBegun() const { return m_uploadBegun; }
    // The server confirmed the whole file in the running or last transfer: a preliminary reply
    // (150 or 125) to the transfer's command, then its final reply (226 or 250) once every byte
    // moved; after an upload, the size the server then gives for the file (SIZE) is the file's, or
    // it gives none.
    bool Confirmed() const { return m_confirmed; }
    Command CurrentCommand() const { return m_command; }
    // The wait the running transfer is in: what it waits for, how long nothing came (or, sending,
    // went), and how long the client lets that last before it gives up (the greeting's limit, then
    // the limit without an answer or data). Beside it the limit that ends the transfer however
    // steadily it goes: the file's deadline once its bytes move, else the whole transfer's. For
    // Nothing, all is 0.
    struct Wait
    {
        enum class For { Nothing, Greeting, Handshake, Reply, Sending, Receiving };
        For what = For::Nothing;
        qint64 silentMs = 0;
        qint64 limitMs = 0;
        // The limit that ends it whatever moves, how much of it is left, and whether it is the whole
        // transfer's (else the file's).
        qint64 endLimitMs = 0;
        qint64 endLeftMs = 0;
        bool wholeTransfer = false;
        // Sending or Receiving: the file's bytes so far, of total (0 when not known), in elapsedMs.
        qint64 done = 0;
        qint64 total = 0;
        qint64 elapsedMs = 0;
    };
    Wait CurrentWait() const;
    Error GetError() const { return m_error; }
    // libcurl's message for the last failure; it never holds the password.
    QString ErrorText() const { return m_errorText; }
    // What the user is told of the last failure: its cause, with the host, the folder or the
    // server certificate's subject where they help, and what can be done. tlsSettingKey names the
    // account's "TLS required", and so the account: one without a window of its own (the tips) is
    // told the keys of the installation's file where the others are told their settings.
    QString ErrorMessage(const char* tlsSettingKey) const;
    static QString CauseText(Error error, const QString& host, const QString& folder, const QString& subject,
                             const char* tlsSettingKey);
    // The step a failure belongs to, as the user is told it: a connection that never became usable
    // (TLS included) failed at connecting, whatever libcurl was doing when it gave up; a refused
    // upload at the upload; else the step that ran.
    static Command FailedStep(Error error, Command command);
    // What a failed transfer is told as, for every transfer alike: the step that failed, in its
    // owner's words, then the cause with what can be done (ErrorMessage).
    static QString FailureText(const QString& failedStep, const QString& cause);
    // The server's refusal of the login alone: why the password is asked for again.
    static QString LoginRefusedText(const QString& host);
    // The refusal with what to do: askedAgain for a password of the store, which the program asks
    // for before the next attempt.
    static QString LoginFailedText(const QString& host, bool askedAgain);
    // A file's transfer of bytes past its deadline of limitMs (TooSlow); upload tells the direction.
    static QString TooSlowText(bool upload, qint64 bytes, qint64 limitMs, qint64 minBytesPerSecond);
    // The whole transfer past its limit of limitMs (TooSlow), whatever the server did meanwhile.
    static QString PastWholeLimitText(const QString& host, qint64 limitMs);
    // No byte of a file moved for silentMs once its transfer began (Stalled): done of total (0 when
    // not known) had moved.
    static QString StalledText(bool upload, const QString& host, qint64 silentMs, qint64 done, qint64 total);
    // A transfer the server called done without having confirmed it, as the user is told it: how,
    // with the reply that came early (EarlyReply), or the bytes moved (ShortReply) or kept
    // (ShortKept) of total.
    static QString UnconfirmedText(Unconfirmed how, bool upload, const QString& host, int reply = 0, qint64 done = -1,
                                   qint64 total = -1);
    // A download that broke off when done of the total bytes the server gave for it had come.
    static QString DownloadCutText(const QString& host, qint64 done, qint64 total);
    // A time as the texts give it: whole seconds up to two minutes, then minutes, rounded up.
    static QString DurationText(qint64 ms);
    // The deadline of a file's transfer of bytes, from its command on; -1 for none.
    static qint64 TransferLimitMs(const FtpLimits& limits, qint64 bytes);
    // The limit of a whole transfer of bytes (-1: no file, a removal) from its start.
    static qint64 OverallLimitMs(const FtpLimits& limits, qint64 bytes);
    // The subject of the certificate the server showed in the last transfer, when TLS got that far.
    QString CertificateSubject() const { return m_certificateSubject; }
    const QList<FtpEntry>& Entries() const { return m_entries; }
    const QByteArray& Data() const { return m_data; }

    // What the user is told when a server without TLS meets an account that requires it; settingKey
    // names the account's "TLS required" setting, where plain FTP can be allowed.
    static QString TlsNotOfferedText(const char* settingKey);
    // Where a setting of an account without a window of its own (the tips) is: its key in the
    // installation's file, as a failure text names it.
    static QString InstallationKeyText(const char* key);
    // What the user is told after a login in clear (the account does not require TLS).
    static QString ClearLoginText(const QString& host);
    // Why a certificate file cannot be a trust anchor (empty when it can): unreadable, or no PEM
    // certificate in it.
    static QString CertificateFileProblem(const QString& path);

    // A server setting as host and port: a name, an IPv4 address or an IPv6 address (bare or in
    // brackets), with ":port" after a name, an IPv4 address or a bracketed IPv6 address; the
    // port is 21 when none is given. False for anything else, which never reaches a connection.
    static bool ParseHost(const QString& text, QString* host = nullptr, int* port = nullptr);

    // One listing in the Unix or the DOS form; names may hold spaces.
    static QList<FtpEntry> ParseListing(const QByteArray& listing);

signals:
    void commandStarted(FtpClient::Command command);
    void commandFinished(FtpClient::Command command, bool error);
    void transferProgress(qint64 done, qint64 total);
    // After the last commandFinished of a transfer; not after Abort. Always from the event loop
    // (the worker's queued call or the deadline timer), never from inside a call of this class.
    void done(bool error);

private:
    enum class Operation { List, Get, Put, Remove };
    struct Event;
    class Session;
    bool Start(Operation op, const QString& name, bool changeDir);
    void Advance(Command next);
    void Finish(Error error, const QString& text);
    void TransferEnded(const Event& event);
    // Takes what the worker reported; the worker's queued call or the deadline timer runs it.
    void HandleReports();
    void TakeReports();
    void Cleanup();
    void OnReply(const Event& reply);
    // A reply to the transfer's own command, or an upload's size check after it; false when it
    // ended the transfer.
    bool TakeTransferReply(const Event& reply);
    void Confirm();
    // libcurl sent the command that starts the transfer (or the removal).
    void OnCommandSent(Command command);
    Command TransferCommand() const;
    // The running file transfer's deadline, -1 for none.
    qint64 DeadlineMs() const;
    // The running transfer's whole limit.
    qint64 WholeLimitMs() const;
    // The file's bytes are on their way: its command went out and the server has not given its
    // final reply to it.
    bool InDataPhase() const;
    // The deadline timer set to the next time limit of the running transfer.
    void ArmDeadline();

    FtpAccount m_account;
    FtpLimits m_limits;
    // The running transfer's libcurl side and its thread; null when none runs.
    std::unique_ptr<Session> m_session;
    // Counts the transfers, so that a slot which ends one and starts the next ends what is left
    // of the first one's reports.
    quint64 m_generation = 0;
    QTimer* m_deadlineTimer = nullptr;
    QElapsedTimer m_startTimer;
    Operation m_op = Operation::List;
    bool m_changeDir = false;
    bool m_usedTls = false;
    bool m_loggedInClear = false;
    bool m_uploadBegun = false;
    // The transfer's own command went out; only a reply after it confirms the file.
    bool m_transferSent = false;
    QElapsedTimer m_transferTimer;
    // The server took AUTH TLS and has not answered since: the handshake is under way.
    bool m_handshaking = false;
    bool m_connected = false;
    Command m_command = Command::None;
    Error m_error = Error::None;
    QString m_errorText;
    QString m_certificateSubject;
    int m_lastReply = 0;
    // The refusal the transfer's own command got (the file not taken), 0 for none.
    int m_transferRefusal = 0;
    // A preliminary reply (1xx) came to the transfer's command: its data may move.
    bool m_preliminary = false;
    // The transfer's final reply (2xx) came after it, every byte moved by then; an upload then
    // waits for its size check's answer.
    bool m_answered = false;
    // The upload's size check (SIZE) went out after its final reply.
    bool m_sizeAsked = false;
    // How the server called the transfer done without confirming it, with the reply that came too
    // early.
    Unconfirmed m_unconfirmed = Unconfirmed::None;
    int m_earlyReply = 0;
    // The size the server gave before a download; -1 when it gave none.
    qint64 m_announcedSize = -1;
    // The bytes that had moved when the server called the transfer done short of the whole file,
    // or a download broke off short of it, or that the server keeps after an upload; -1 for none.
    qint64 m_shortBytes = -1;
    // The bytes of a download or listing received so far.
    qint64 m_received = 0;
    // The server confirmed the transfer (Confirmed()). After an upload the closing QUIT only gets a
    // short while; after a download libcurl's own reply limit bounds it.
    bool m_confirmed = false;
    // The transfer ended at its whole limit (FtpLimits::totalMs).
    bool m_pastTotal = false;
    // A slot that runs the event loop (a modal progress dialog's setValue) must not take later
    // reports before the earlier ones are handed on: such a call is run again afterwards.
    bool m_handling = false;
    bool m_handleAgain = false;
    QElapsedTimer m_confirmedTimer;
    QByteArray m_password;
    QByteArray m_data;
    qint64 m_maxBytes = 0;
    Sink m_sink;
    QByteArray m_upload;
    QList<FtpEntry> m_entries;
    // The file's bytes moved so far, and their total when known, as libcurl last told them.
    qint64 m_progressDone = 0;
    qint64 m_progressTotal = 0;
};
