#pragma once

// The worker side of the FTP client: one transfer's libcurl handles and the thread that runs
// them. Only the FTP client's own files include this.

#include "ftp_client.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <curl/curl.h>
#include <openssl/x509.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// What the worker saw, in the order it saw it; the client's thread acts on it.
struct FtpClient::Event
{
    enum class Kind { Reply, Sent, Data, Progress, Done };
    Kind kind = Kind::Reply;
    int reply = 0;
    // Reply: the size a SIZE reply (213) gives, -1 for none; and the upload's bytes written by
    // then, which the final reply must come after.
    qint64 size = -1;
    qint64 sent = 0;
    // Reply: the server closed the upload's data connection before it read all of it.
    bool dataUnread = false;
    // Sent: the step whose command went out (STOR a Put, DELE a Remove, ...), or the size check
    // (SIZE), which is no step.
    FtpClient::Command command = FtpClient::Command::None;
    bool sizeCheck = false;
    QByteArray data;
    qint64 done = 0;
    qint64 total = 0;
    // Done: libcurl's result, its message and what TLS got to.
    int result = CURLE_OK;
    QString text;
    QString subject;
    long verifyResult = -1;
    bool tooLarge = false;
    // The server's passive reply named the command connection's own port.
    bool passiveToCommandPort = false;
};

// One transfer's libcurl side: set up in the client's thread, then run by its own thread, which
// alone touches the handles until it ends. It wakes the client's thread by a queued call whenever
// reports wait. The client's thread stops it by a flag, by waking libcurl's wait and by shutting
// the transfer's sockets, which ends a wait blocked inside libcurl.
class FtpClient::Session
{
public:
    // commandPort: the server's port of the command connection, which no data connection may use.
    // quote: the commands libcurl was given around the transfer (a removal's DELE, an upload's
    // SIZE), freed with the session.
    Session(CURL* easy, Operation op, qint64 maxBytes, const QByteArray& upload, curl_slist* quote, int commandPort,
            FtpClient* client);
    ~Session();
    bool Run();
    // Returns once the thread is gone; no report of it follows.
    void Stop();
    std::vector<Event> TakeEvents();
    qint64 SinceActivity() const { return m_clock.elapsed() - m_lastActivity; }

private:
    // As libcurl writes a subject ("CN = name, O = ..."), so that both sources read alike.
    static QString SubjectText(X509_NAME* name);
    static CURLcode SetUpTls(CURL*, void* context, void*);
    static int VerifyCertificate(int verified, X509_STORE_CTX* store);
    void Work();
    void Push(Event&& event);
    // Under the lock: one queued call for as many reports as wait for it. Stop joins the thread
    // before the client goes, and a call left queued for a gone client is dropped by Qt.
    void Wake();
    void Active() { m_lastActivity = m_clock.elapsed(); }
    // Bytes the server took from what waits in the sockets' send queues are news from it: a server
    // that reads slowly takes an upload's last megabytes long after libcurl handed them on.
    void NoteSendQueues();
    // The port a passive reply (227 or 229) names, or -1.
    static int PassivePort(const char* data, size_t size);
    // The size a SIZE reply ("213 n") gives, or -1.
    static qint64 ReplySize(const char* data, size_t size);

    static curl_socket_t OpenSocket(void* self, curlsocktype, struct curl_sockaddr* address);
    // Under the lock, so that Stop never shuts a number the system gave out again.
    static int CloseSocket(void* self, curl_socket_t socket);
    // Before an upload's data connection closes: waits for the server to end its side, which it
    // does once it read everything, or resets it, which it does when it stopped reading. False for
    // a reset.
    bool ServerReadAll(int socket);
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
    static int DebugCallback(CURL*, curl_infotype type, char* data, size_t size, void* self);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static size_t ReadCallback(char* data, size_t size, size_t count, void* self);
    static int ProgressCallback(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
    curl_slist* m_quote = nullptr;
    FtpClient* const m_client;
    std::thread m_thread;
    // Written by the worker during the handshake, read by it when the transfer ends.
    QString m_peerSubject;
    // The session whose worker runs on this thread: OpenSSL's verify callback has no user data.
    static thread_local Session* t_working;
    std::atomic<bool> m_stop{false};
    QElapsedTimer m_clock;
    std::atomic<qint64> m_lastActivity{0};

    // Shared with the client's thread, under the lock.
    std::mutex m_mutex;
    CURLM* m_wakeable = nullptr;
    std::vector<int> m_sockets;
    std::vector<Event> m_events;
    bool m_wakePending = false;
    qint64 m_queuedBytes = 0;
    std::condition_variable m_drained;

    // The worker's alone while it runs.
    const Operation m_op;
    const qint64 m_maxBytes;
    const QByteArray m_upload;
    const int m_commandPort;
    bool m_passiveToCommandPort = false;
    // The first socket opened is the command connection's; the others carry data.
    int m_commandSocket = -1;
    bool m_dataUnread = false;
    qint64 m_uploadOffset = 0;
    qint64 m_received = 0;
    bool m_tooLarge = false;
    qint64 m_progressDone = -1;
    qint64 m_sendQueue = 0;
    qint64 m_progressTotal = 0;
    char m_curlError[CURL_ERROR_SIZE] = {};
};
