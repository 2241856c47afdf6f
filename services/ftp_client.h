#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QTimer;

// One FTP account: host (may carry ":port", default 21), user name, password, start folder.
struct FtpAccount
{
    QString host;
    QString userName;
    QString password;
    QString startDir;
    // Only a server that switches to TLS is accepted; otherwise TLS is used whenever offered.
    bool tlsRequired = false;
};

// The time limits of one transfer. connectMs bounds the wait for the server's greeting;
// inactivityMs any later wait for a reply or for data.
struct FtpLimits
{
    int connectMs = 5000;
    int inactivityMs = 30000;
};

struct FtpEntry
{
    QString name;
    bool isFile = false;
    qint64 size = 0;
};

// The program's one FTP client, over libcurl's multi interface in the GUI thread: each request
// (listing, download into memory, upload from memory) is one transfer that connects, logs in
// and changes into the start folder first. A timer drives it, so the callers' own waiting loops
// (process the events, sleep) keep it going. Credentials go to libcurl only as user name and
// password, never in a URL; its trace stays off.
class FtpClient : public QObject
{
    Q_OBJECT

public:
    enum class Command { None, Connect, Login, ChangeDir, List, Get, Put };
    enum class Error { None, ConnectFailed, TimedOut, LoginFailed, TlsFailed, ChangeDirFailed, Inactive, TooLarge, TransferFailed };
    Q_ENUM(Command)
    Q_ENUM(Error)

    explicit FtpClient(const FtpAccount& account, QObject* parent = nullptr);
    ~FtpClient() override;

    void SetLimits(const FtpLimits& limits) { m_limits = limits; }
    // Certificate authorities for TLS; the system's when empty.
    void SetCaFile(const QString& path) { m_caFile = path; }
    // An empty start folder is still asked for (a bare CWD) instead of being skipped.
    void SetAskEmptyFolder(bool ask) { m_askEmptyFolder = ask; }

    // Each starts one transfer and returns false when one is still running or the host is
    // unusable. changeDir: into the start folder first, unless that is empty (see SetAskEmptyFolder).
    bool List(bool changeDir);
    // Fails with TooLarge once more than maxBytes arrive.
    bool Get(const QString& name, qint64 maxBytes, bool changeDir);
    bool Put(const QString& name, const QByteArray& data, bool changeDir);
    // Ends the running transfer and its connection; no signal follows.
    void Abort();

    bool IsRunning() const { return m_easy != nullptr; }
    bool IsConnected() const { return m_connected; }
    // The server took the switch to TLS in the running or last transfer.
    bool UsedTls() const { return m_usedTls; }
    Command CurrentCommand() const { return m_command; }
    Error GetError() const { return m_error; }
    // libcurl's message for the last failure; it never holds the password.
    QString ErrorText() const { return m_errorText; }
    const QList<FtpEntry>& Entries() const { return m_entries; }
    const QByteArray& Data() const { return m_data; }

    // One listing in the Unix or the DOS form; names may hold spaces.
    static QList<FtpEntry> ParseListing(const QByteArray& listing);

signals:
    void commandStarted(FtpClient::Command command);
    void commandFinished(FtpClient::Command command, bool error);
    void transferProgress(qint64 done, qint64 total);
    // After the last commandFinished of a transfer; not after Abort.
    void done(bool error);

private slots:
    void Poll();
    void ConnectLimitReached();

private:
    enum class Operation { List, Get, Put };
    bool Start(Operation op, const QString& name, bool changeDir);
    void Advance(Command next);
    void Finish(Error error, const QString& text);
    void Cleanup();
    void OnReply(int code);

    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static size_t ReadCallback(char* data, size_t size, size_t count, void* self);
    static int ProgressCallback(void* self, qint64 dlTotal, qint64 dlNow, qint64 ulTotal, qint64 ulNow);

    FtpAccount m_account;
    FtpLimits m_limits;
    QString m_caFile;
    void* m_multi = nullptr;
    void* m_easy = nullptr;
    QTimer* m_pollTimer = nullptr;
    QTimer* m_connectTimer = nullptr;
    QElapsedTimer m_lastActivity;
    Operation m_op = Operation::List;
    bool m_changeDir = false;
    bool m_askEmptyFolder = false;
    void* m_quote = nullptr;
    bool m_usedTls = false;
    bool m_connected = false;
    Command m_command = Command::None;
    Error m_error = Error::None;
    QString m_errorText;
    QByteArray m_url;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_caPath;
    QByteArray m_data;
    qint64 m_maxBytes = 0;
    QByteArray m_upload;
    qint64 m_uploadOffset = 0;
    QList<FtpEntry> m_entries;
    qint64 m_progressDone = -1;
    qint64 m_progressTotal = 0;
    bool m_progressPending = false;
    char m_curlError[256] = {};
};
