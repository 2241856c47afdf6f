#include "ftp_client.h"

#include "log.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void InitCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

bool IsAddress(int family, const QString& text)
{
    unsigned char buffer[16];
    return ::inet_pton(family, text.toLatin1().constData(), buffer) == 1;
}

// Letters, digits, '-' and '.' in labels of at most 63, as DNS has them; a name of digits and dots
// alone must be an IPv4 address.
bool IsHostName(const QString& name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    bool onlyDigits = true;
    for (const QString& label : name.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!digit && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) &&
                c != QLatin1Char('-') && c != QLatin1Char('_'))
                return false;
            onlyDigits = onlyDigits && digit;
        }
    }
    return !onlyDigits || IsAddress(AF_INET, name);
}

bool ParsePort(const QString& text, int* port)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *port = text.toInt();
    return *port >= 1 && *port <= 65535;
}

QByteArray EscapedPath(const QString& dir)
{
    QByteArray path;
    for (const QString& part : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(part) + '/';
    return path;
}

// OpenSSL's verification results for a certificate of another name (X509_V_ERR_HOSTNAME_MISMATCH,
// X509_V_ERR_IP_ADDRESS_MISMATCH).
constexpr long X509HostMismatch = 62;
constexpr long X509AddressMismatch = 64;

// How long the closing QUIT may take once the file is confirmed.
constexpr int QuitLimitMs = 1500;
// How long the worker sleeps in libcurl's wait at most when nothing wakes it.
constexpr int WaitMs = 1000;
// How much received data may wait for the client's thread before the worker waits in turn, so
// that a large download is never held whole.
constexpr qint64 MaxQueuedBytes = qint64(4) << 20;

} // namespace

// What the worker saw, in the order it saw it; the client's thread acts on it.
struct FtpClient::Event
{
    enum class Kind { Reply, Data, Progress, Done };
    Kind kind = Kind::Reply;
    int reply = 0;
    QByteArray data;
    qint64 done = 0;
    qint64 total = 0;
    // Done: libcurl's result, its message and what TLS got to.
    int result = CURLE_OK;
    QString text;
    QString subject;
    long verifyResult = -1;
    bool tooLarge = false;
};

// One transfer's libcurl side: set up in the client's thread, then run by its own thread, which
// alone touches the handles until it ends. It wakes the client's thread by a queued call whenever
// reports wait. The client's thread stops it by a flag, by waking libcurl's wait and by shutting
// the transfer's sockets, which ends a wait blocked inside libcurl.
class FtpClient::Session
{
public:
    Session(CURL* easy, Operation op, qint64 maxBytes, const QByteArray& upload, curl_slist* quote, FtpClient* client)
        : m_easy(easy)
        , m_quote(quote)
        , m_client(client)
        , m_op(op)
        , m_maxBytes(maxBytes)
        , m_upload(upload)
    {
        m_clock.start();
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curlError);
        // libcurl gives no certificate details once verification failed: the server's own
        // certificate is read while OpenSSL checks it, for the message.
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Session::SetUpTls);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Session::OpenSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Session::CloseSocket);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Session::HeaderCallback);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Session::WriteCallback);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Session::ProgressCallback);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        if (op == Operation::Put) {
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Session::ReadCallback);
            curl_easy_setopt(easy, CURLOPT_READDATA, this);
        }
    }

    ~Session()
    {
        Stop();
        if (m_easy)
            curl_easy_cleanup(m_easy);
        if (m_quote)
            curl_slist_free_all(m_quote);
    }

    bool Run()
    {
        m_multi = curl_multi_init();
        if (!m_multi || curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
            return false;
        m_thread = std::thread([this]() { Work(); });
        return true;
    }

    // Returns once the thread is gone; no report of it follows.
    void Stop()
    {
        m_stop = true;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_drained.notify_all();
            if (m_wakeable)
                curl_multi_wakeup(m_wakeable);
            for (const int socket : m_sockets)
                ::shutdown(socket, SHUT_RDWR);
        }
        if (m_thread.joinable())
            m_thread.join();
        if (m_multi) {
            curl_multi_remove_handle(m_multi, m_easy);
            curl_multi_cleanup(m_multi);
            m_multi = nullptr;
        }
    }

    std::vector<Event> TakeEvents()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queuedBytes = 0;
        m_wakePending = false;
        m_drained.notify_all();
        return std::exchange(m_events, {});
    }

    qint64 SinceActivity() const { return m_clock.elapsed() - m_lastActivity; }

private:
    // As libcurl writes a subject ("CN = name, O = ..."), so that both sources read alike.
    static QString SubjectText(X509_NAME* name)
    {
        BIO* bio = BIO_new(BIO_s_mem());
        if (!bio)
            return QString();
        X509_NAME_print_ex(bio, name, 0, XN_FLAG_ONELINE);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        const QString text = QString::fromUtf8(data, int(size));
        BIO_free(bio);
        return text;
    }

    static CURLcode SetUpTls(CURL*, void* context, void*)
    {
        // The mode libcurl chose stays; only the callback is added.
        auto* tls = static_cast<SSL_CTX*>(context);
        SSL_CTX_set_verify(tls, SSL_CTX_get_verify_mode(tls), &Session::VerifyCertificate);
        return CURLE_OK;
    }

    static int VerifyCertificate(int verified, X509_STORE_CTX* store)
    {
        if (t_working && X509_STORE_CTX_get_error_depth(store) == 0) {
            if (X509* certificate = X509_STORE_CTX_get_current_cert(store))
                t_working->m_peerSubject = SubjectText(X509_get_subject_name(certificate));
        }
        return verified;
    }

    void Work()
    {
        t_working = this;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_wakeable = m_multi;
        }
        Event done;
        done.kind = Event::Kind::Done;
        done.result = CURLE_RECV_ERROR;
        int running = 1;
        while (!m_stop) {
            curl_multi_perform(m_multi, &running);
            int queued = 0;
            CURLMsg* message = curl_multi_info_read(m_multi, &queued);
            while (message && message->msg != CURLMSG_DONE)
                message = curl_multi_info_read(m_multi, &queued);
            if (message || running == 0) {
                if (message)
                    done.result = message->data.result;
                break;
            }
            curl_multi_poll(m_multi, nullptr, 0, WaitMs, nullptr);
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_wakeable = nullptr;
        }
        if (m_stop)
            return;
        struct curl_certinfo* certificates = nullptr;
        if (curl_easy_getinfo(m_easy, CURLINFO_CERTINFO, &certificates) == CURLE_OK && certificates &&
            certificates->num_of_certs > 0) {
            for (curl_slist* field = certificates->certinfo[0]; field; field = field->next) {
                if (std::strncmp(field->data, "Subject:", 8) == 0)
                    done.subject = QString::fromUtf8(field->data + 8).trimmed();
            }
        }
        if (done.subject.isEmpty())
            done.subject = m_peerSubject;
        curl_easy_getinfo(m_easy, CURLINFO_SSL_VERIFYRESULT, &done.verifyResult);
        done.text = QString::fromUtf8(m_curlError[0] ? m_curlError : curl_easy_strerror(CURLcode(done.result)));
        done.tooLarge = m_tooLarge;
        Push(std::move(done));
    }

    void Push(Event&& event)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Only the latest progress counts.
        if (event.kind == Event::Kind::Progress && !m_events.empty() && m_events.back().kind == Event::Kind::Progress)
            m_events.back() = std::move(event);
        else
            m_events.push_back(std::move(event));
        Wake();
    }

    // Under the lock: one queued call for as many reports as wait for it. Stop joins the thread
    // before the client goes, and a call left queued for a gone client is dropped by Qt.
    void Wake()
    {
        if (m_wakePending || m_stop)
            return;
        m_wakePending = true;
        QMetaObject::invokeMethod(m_client, "Poll", Qt::QueuedConnection);
    }

    void Active() { m_lastActivity = m_clock.elapsed(); }

    static curl_socket_t OpenSocket(void* self, curlsocktype, struct curl_sockaddr* address)
    {
        auto* session = static_cast<Session*>(self);
        const std::lock_guard<std::mutex> lock(session->m_mutex);
        if (session->m_stop)
            return CURL_SOCKET_BAD;
        const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket >= 0)
            session->m_sockets.push_back(socket);
        return socket >= 0 ? socket : CURL_SOCKET_BAD;
    }

    // Under the lock, so that Stop never shuts a number the system gave out again.
    static int CloseSocket(void* self, curl_socket_t socket)
    {
        auto* session = static_cast<Session*>(self);
        const std::lock_guard<std::mutex> lock(session->m_mutex);
        session->m_sockets.erase(std::remove(session->m_sockets.begin(), session->m_sockets.end(), socket),
                                 session->m_sockets.end());
        return ::close(socket);
    }

    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self)
    {
        auto* session = static_cast<Session*>(self);
        const size_t bytes = size * count;
        session->Active();
        // Only a reply's final line ("ddd ") moves the stage; its text is not kept.
        if (bytes >= 4 && data[3] == ' ' && std::all_of(data, data + 3, [](char c) { return c >= '0' && c <= '9'; })) {
            Event event;
            event.reply = (data[0] - '0') * 100 + (data[1] - '0') * 10 + (data[2] - '0');
            session->Push(std::move(event));
        }
        return bytes;
    }

    static size_t WriteCallback(char* data, size_t size, size_t count, void* self)
    {
        auto* session = static_cast<Session*>(self);
        const size_t bytes = size * count;
        session->Active();
        const qint64 limit = session->m_op == Operation::Get ? session->m_maxBytes : qint64(64) << 20;
        if (session->m_received + qint64(bytes) > limit) {
            session->m_tooLarge = true;
            return 0;
        }
        session->m_received += qint64(bytes);
        Event event;
        event.kind = Event::Kind::Data;
        event.data = QByteArray(data, qsizetype(bytes));
        std::unique_lock<std::mutex> lock(session->m_mutex);
        session->m_drained.wait(lock, [session]() { return session->m_stop || session->m_queuedBytes < MaxQueuedBytes; });
        if (session->m_stop)
            return 0;
        session->m_queuedBytes += qint64(bytes);
        session->m_events.push_back(std::move(event));
        session->Wake();
        return bytes;
    }

    static size_t ReadCallback(char* data, size_t size, size_t count, void* self)
    {
        auto* session = static_cast<Session*>(self);
        session->Active();
        const qint64 left = session->m_upload.size() - session->m_uploadOffset;
        const qint64 bytes = std::min<qint64>(left, qint64(size * count));
        std::copy_n(session->m_upload.constData() + session->m_uploadOffset, bytes, data);
        session->m_uploadOffset += bytes;
        return size_t(bytes);
    }

    static int ProgressCallback(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
    {
        auto* session = static_cast<Session*>(self);
        if (session->m_stop)
            return 1;
        const qint64 done = session->m_op == Operation::Put ? ulNow : dlNow;
        const qint64 total = session->m_op == Operation::Put ? ulTotal : dlTotal;
        if (done != session->m_progressDone || total != session->m_progressTotal) {
            if (done != session->m_progressDone)
                session->Active();
            session->m_progressDone = done;
            session->m_progressTotal = total;
            Event event;
            event.kind = Event::Kind::Progress;
            event.done = done;
            event.total = total;
            session->Push(std::move(event));
        }
        return 0;
    }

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
    qint64 m_uploadOffset = 0;
    qint64 m_received = 0;
    bool m_tooLarge = false;
    qint64 m_progressDone = -1;
    qint64 m_progressTotal = 0;
    char m_curlError[CURL_ERROR_SIZE] = {};
};

thread_local FtpClient::Session* FtpClient::Session::t_working = nullptr;

FtpClient::FtpClient(const FtpAccount& account, QObject* parent)
    : QObject(parent)
    , m_account(account)
{
    InitCurlOnce();
    m_deadlineTimer = new QTimer(this);
    m_deadlineTimer->setSingleShot(true);
    connect(m_deadlineTimer, &QTimer::timeout, this, &FtpClient::Poll);
}

FtpClient::~FtpClient()
{
    Cleanup();
    // Nothing of the password stays behind in memory we own.
    m_password.fill('\0');
}

bool FtpClient::List(bool changeDir)
{
    if (m_session)
        return false;
    m_sink = Sink();
    return Start(Operation::List, QString(), changeDir);
}

bool FtpClient::Get(const QString& name, qint64 maxBytes, bool changeDir)
{
    return Get(name, maxBytes, changeDir, Sink());
}

bool FtpClient::Get(const QString& name, qint64 maxBytes, bool changeDir, Sink sink)
{
    if (m_session)
        return false;
    m_maxBytes = maxBytes;
    m_sink = std::move(sink);
    return Start(Operation::Get, name, changeDir);
}

bool FtpClient::Put(const QString& name, const QByteArray& data, bool changeDir)
{
    if (m_session)
        return false;
    m_sink = Sink();
    m_upload = data;
    return Start(Operation::Put, name, changeDir);
}

bool FtpClient::Remove(const QString& name, bool changeDir)
{
    if (m_session)
        return false;
    m_sink = Sink();
    return Start(Operation::Remove, name, changeDir);
}

bool FtpClient::Start(Operation op, const QString& name, bool changeDir)
{
    if (m_session)
        return false;
    m_op = op;
    m_changeDir = changeDir && !m_account.startDir.isEmpty();
    m_connected = false;
    m_usedTls = false;
    m_loggedInClear = false;
    m_uploadBegun = false;
    m_handshaking = false;
    m_command = Command::None;
    m_error = Error::None;
    m_errorText.clear();
    m_certificateSubject.clear();
    m_lastReply = 0;
    m_confirmed = false;
    m_data.clear();
    m_entries.clear();
    QString host;
    int port = 21;
    if (!ParseHost(m_account.host, &host, &port)) {
        m_error = Error::ConnectFailed;
        m_errorText = QStringLiteral("no usable host");
        return false;
    }
    const bool v6 = host.contains(QLatin1Char(':'));
    QByteArray url = "ftp://" + (v6 ? '[' + host.toLatin1() + ']' : host.toLatin1()) + ':' + QByteArray::number(port) + '/';
    if (m_changeDir)
        url += EscapedPath(m_account.startDir);
    if (op == Operation::Get || op == Operation::Put)
        url += QUrl::toPercentEncoding(name);
    const QByteArray user = m_account.userName.toUtf8();
    m_password = m_account.password.toUtf8();
    const QByteArray caPath = m_caFile.toLocal8Bit();

    // libcurl keeps its own copies of the strings given to it.
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, m_password.constData());
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Every request has its own session, so each one goes through greeting, login and folder
    // change, which the stages and the time limits follow.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // An ended transfer does not wait for a name lookup still running; its thread ends by itself.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(m_account.tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The subject of a refused certificate goes into the message.
    curl_easy_setopt(easy, CURLOPT_CERTINFO, 1L);
    if (!caPath.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caPath.constData());
    // A removal is a command after the folder change, with no transfer of its own.
    curl_slist* quote = nullptr;
    if (op == Operation::Remove) {
        quote = curl_slist_append(nullptr, ("DELE " + name.toUtf8()).constData());
        curl_easy_setopt(easy, CURLOPT_PREQUOTE, quote);
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    // The client's own checks end the waits; these bound libcurl should they not run.
    const long inactivitySeconds = std::max(1L, long((m_limits.inactivityMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_limits.connectMs) + long(m_limits.inactivityMs));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, inactivitySeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, inactivitySeconds);
    if (op == Operation::Put) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_upload.size()));
    }
    auto session =
        std::make_unique<Session>(easy, op, m_maxBytes, op == Operation::Put ? m_upload : QByteArray(), quote, this);
    if (!session->Run())
        return false;
    m_session = std::move(session);
    ++m_generation;
    m_startTimer.start();
    Advance(Command::Connect);
    if (m_session)
        ArmDeadline();
    return true;
}

void FtpClient::Advance(Command next)
{
    if (m_command == next)
        return;
    const Command finished = m_command;
    m_command = next;
    if (finished != Command::None)
        emit commandFinished(finished, false);
    emit commandStarted(next);
}

void FtpClient::OnReply(int code)
{
    m_handshaking = code == 234;
    // The refusal that ended a step, not the goodbye after it.
    if (code >= 400)
        m_lastReply = code;
    if (code == 234)
        m_usedTls = true;
    const Command transfer = m_op == Operation::List  ? Command::List
                             : m_op == Operation::Get ? Command::Get
                             : m_op == Operation::Put ? Command::Put
                                                      : Command::Remove;
    // TYPE answered, then STOR and its opening reply: from here the server may hold part of the file.
    if (m_command == Command::Put && (code == 200 || code == 125 || code == 150))
        m_uploadBegun = true;
    if (code == 226 && m_command == transfer && !m_confirmed) {
        m_confirmed = true;
        m_confirmedTimer.start();
    }
    switch (m_command) {
    case Command::Connect:
        if (code == 220) {
            m_connected = true;
            Advance(Command::Login);
        }
        break;
    case Command::Login:
        m_loggedInClear = code == 230 && !m_usedTls;
        if (code == 230 && !m_usedTls)
            tvp::LogWarning(QStringLiteral("FTP %1: logged in without TLS, the password and the data went in clear "
                                      "(TLS is not required for this account).")
                           .arg(m_account.host));
        if (code == 230)
            Advance(m_changeDir ? Command::ChangeDir : transfer);
        break;
    case Command::ChangeDir:
        // The passive-mode reply comes only once every folder change went through; a removal has
        // none, its command follows the last folder change.
        if (code == 227 || code == 229)
            Advance(transfer);
        break;
    default:
        break;
    }
}

void FtpClient::Poll()
{
    if (!m_session)
        return;
    if (m_polling) {
        m_pollAgain = true;
        return;
    }
    const QPointer<FtpClient> alive(this);
    m_polling = true;
    TakeReports();
    if (!alive)
        return;
    m_polling = false;
    if (m_pollAgain) {
        m_pollAgain = false;
        QMetaObject::invokeMethod(this, "Poll", Qt::QueuedConnection);
    }
}

void FtpClient::TakeReports()
{
    if (!m_session)
        return;
    // A slot may end this transfer, start another one or delete the client.
    const QPointer<FtpClient> alive(this);
    const quint64 generation = m_generation;
    const auto ended = [&]() { return !alive || !m_session || m_generation != generation; };
    const std::vector<Event> events = m_session->TakeEvents();
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Kind::Reply:
            OnReply(event.reply);
            break;
        case Event::Kind::Data:
            if (m_sink && m_op == Operation::Get) {
                if (!m_sink(event.data.constData(), event.data.size())) {
                    Finish(Error::TransferFailed, QStringLiteral("the received data was not taken"));
                    return;
                }
            } else {
                m_data.append(event.data);
            }
            break;
        case Event::Kind::Progress:
            emit transferProgress(event.done, event.total);
            break;
        case Event::Kind::Done:
            TransferEnded(event);
            return;
        }
        if (ended())
            return;
    }
    // Reports just taken are news from the server, however long they waited for this thread.
    const bool idle = events.empty() && m_session->SinceActivity() >= m_limits.inactivityMs;
    if (!m_connected && m_startTimer.elapsed() >= m_limits.connectMs) {
        Finish(Error::TimedOut, QStringLiteral("no connection within %1 ms").arg(m_limits.connectMs));
    } else if (m_confirmed && m_op == Operation::Put && m_confirmedTimer.hasExpired(QuitLimitMs)) {
        // The file is there; an unanswered goodbye changes nothing.
        Finish(Error::None, QString());
    } else if (m_connected && !m_confirmed && idle) {
        // After a download's 226 libcurl still checks what came and says goodbye within its own
        // reply limit; only then is the outcome known. A handshake that never ends means no
        // connection, as a missing greeting does.
        if (m_handshaking)
            Finish(Error::TimedOut, QStringLiteral("no TLS handshake within %1 ms").arg(m_limits.inactivityMs));
        else
            Finish(Error::Inactive, QStringLiteral("no answer within %1 ms").arg(m_limits.inactivityMs));
    } else {
        ArmDeadline();
    }
}

void FtpClient::ArmDeadline()
{
    if (!m_session)
        return;
    qint64 left = 0;
    if (!m_connected)
        left = m_limits.connectMs - m_startTimer.elapsed();
    else if (m_confirmed && m_op == Operation::Put)
        left = QuitLimitMs - m_confirmedTimer.elapsed();
    else if (!m_confirmed)
        left = m_limits.inactivityMs - m_session->SinceActivity();
    else
        return;
    // Activity the worker saw without a report moves the limit on; the timer then looks again.
    m_deadlineTimer->start(int(std::max<qint64>(1, left + 1)));
}

void FtpClient::TransferEnded(const Event& event)
{
    const auto code = CURLcode(event.result);
    if (code == CURLE_OK) {
        if (m_op == Operation::List)
            m_entries = ParseListing(m_data);
        Finish(Error::None, QString());
        return;
    }
    m_certificateSubject = event.subject;
    Error error = Error::TransferFailed;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        error = Error::HostNotFound;
        break;
    case CURLE_COULDNT_CONNECT:
        error = Error::ConnectFailed;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        error = m_connected && !m_handshaking ? Error::Inactive : Error::TimedOut;
        break;
    case CURLE_LOGIN_DENIED:
        error = Error::LoginFailed;
        break;
    case CURLE_USE_SSL_FAILED:
        error = Error::TlsNotOffered;
        break;
    case CURLE_PEER_FAILED_VERIFICATION: {
        // libcurl checks the name itself once the chain is trusted, and says so in its message.
        const bool otherName = event.text.contains(QLatin1String("host name"));
        error = otherName || event.verifyResult == X509HostMismatch || event.verifyResult == X509AddressMismatch
                    ? Error::CertificateWrongHost
                    : Error::CertificateUntrusted;
        break;
    }
    case CURLE_SSL_CONNECT_ERROR:
        error = Error::TlsFailed;
        break;
    case CURLE_SSL_CACERT_BADFILE:
        error = m_caFile.isEmpty() ? Error::TlsFailed : Error::CertificateFileBad;
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
        error = m_command == Command::ChangeDir && (m_op != Operation::Remove || code == CURLE_REMOTE_ACCESS_DENIED)
                    ? Error::ChangeDirFailed
                    : Error::TransferFailed;
        break;
    case CURLE_UPLOAD_FAILED:
        // Refused before any data (550, 553, 532) or cut while the data went (426, 451, 452).
        error = m_lastReply == 550 || m_lastReply == 553 || m_lastReply == 532 ? Error::NoPermission : Error::UploadCut;
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_FTP_ACCEPT_FAILED:
        error = m_op == Operation::Put && m_connected ? Error::UploadCut : Error::TransferFailed;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        error = Error::NotFound;
        break;
    case CURLE_WRITE_ERROR:
        error = event.tooLarge ? Error::TooLarge : Error::TransferFailed;
        break;
    default:
        if (!m_connected)
            error = Error::ConnectFailed;
        break;
    }
    Finish(error, event.text);
}

void FtpClient::Finish(Error error, const QString& text)
{
    const Command command = m_command;
    m_error = error;
    m_errorText = text;
    // Ending the session before anything is told: nothing of it runs later.
    Cleanup();
    if (error == Error::None) {
        emit commandFinished(command, false);
        emit done(false);
    } else {
        emit commandFinished(command, true);
        emit done(true);
    }
}

void FtpClient::Abort()
{
    if (!m_session)
        return;
    Cleanup();
    m_error = Error::Cancelled;
    m_errorText = QStringLiteral("cancelled");
}

void FtpClient::Cleanup()
{
    if (m_deadlineTimer)
        m_deadlineTimer->stop();
    m_session.reset();
}

QString FtpClient::ErrorMessage(const char* tlsSettingKey) const
{
    if (m_error == Error::CertificateFileBad) {
        const QString problem = CertificateFileProblem(m_caFile);
        return problem.isEmpty() ? tr("Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой "
                                      "файл в настройках учётной записи.")
                                       .arg(m_caFile, m_account.host)
                                 : problem + QLatin1Char(' ') + tr("Укажите файл сертификата в настройках учётной записи.");
    }
    return CauseText(m_error, m_account.host, m_account.startDir, m_certificateSubject, tlsSettingKey);
}

QString FtpClient::CauseText(Error error, const QString& host, const QString& folder, const QString& subject,
                             const char* tlsSettingKey)
{
    switch (error) {
    case Error::None:
        return QString();
    case Error::HostNotFound:
        return tr("Сервер %1 не найден. Проверьте адрес сервера в настройках и подключение к Интернету.").arg(host);
    case Error::ConnectFailed:
        return tr("Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.").arg(host);
    case Error::TimedOut:
    case Error::Inactive:
        return tr("Сервер %1 не ответил вовремя.").arg(host);
    case Error::CertificateUntrusted:
        return tr("Сертификат сервера %1 не является доверенным%2. Укажите сертификат сервера в настройках учётной "
                  "записи.")
            .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    case Error::CertificateWrongHost:
        return tr("Сертификат сервера выдан для другого имени%2, а не для %1.")
            .arg(host, subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
    case Error::TlsNotOffered:
        return TlsNotOfferedText(tlsSettingKey);
    case Error::TlsFailed:
        return tr("Не удалось установить защищённое соединение с сервером %1.").arg(host);
    case Error::LoginFailed:
        return tr("Сервер %1 отклонил имя пользователя или пароль.").arg(host);
    case Error::ChangeDirFailed:
        return tr("Папка «%1» на сервере не найдена.").arg(folder);
    case Error::NoPermission:
        return tr("Нет прав на запись в папку «%1» на сервере.").arg(folder);
    case Error::UploadCut:
        return tr("Передача прервана: сервер не подтвердил получение файла целиком.");
    case Error::TooLarge:
        return tr("Файл на сервере больше допустимого.");
    case Error::CertificateFileBad:
        return tr("Файл сертификата учётной записи не удаётся использовать.");
    case Error::Cancelled:
        return tr("Отменено пользователем.");
    case Error::NotFound:
        return tr("Файл на сервере %1 не найден.").arg(host);
    case Error::TransferFailed:
        break;
    }
    return tr("Ошибка обмена с сервером %1.").arg(host);
}

QString FtpClient::CertificateFileProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Файл сертификата «%1» не удаётся прочитать.").arg(path);
    if (!file.read(qint64(1) << 20).contains("-----BEGIN CERTIFICATE-----"))
        return tr("В файле «%1» нет сертификата в формате PEM.").arg(path);
    return QString();
}

bool FtpClient::ParseHost(const QString& text, QString* host, int* port)
{
    QString name = text.trimmed();
    QString portText;
    bool v6 = false;
    if (name.startsWith(QLatin1Char('['))) {
        const int close = name.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString rest = name.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        if (!rest.isEmpty())
            portText = rest.mid(1);
        if (rest == QLatin1String(":"))
            return false;
        name = name.mid(1, close - 1);
        v6 = true;
    } else if (name.count(QLatin1Char(':')) > 1) {
        // Two colons or more without brackets: all of it is one IPv6 address, without a port.
        v6 = true;
    } else if (name.contains(QLatin1Char(':'))) {
        portText = name.section(QLatin1Char(':'), 1);
        name = name.section(QLatin1Char(':'), 0, 0);
        if (portText.isEmpty())
            return false;
    }
    int number = 21;
    if (!portText.isEmpty() && !ParsePort(portText, &number))
        return false;
    // A name in another script goes as its ASCII form.
    if (!v6 && !name.isEmpty())
        name = QString::fromLatin1(QUrl::toAce(name));
    if (v6 ? !IsAddress(AF_INET6, name) : !IsHostName(name))
        return false;
    if (host)
        *host = name;
    if (port)
        *port = number;
    return true;
}

QString FtpClient::TlsNotOfferedText(const char* settingKey)
{
    const QString key = QString::fromLatin1(settingKey).section(QLatin1Char('/'), -1);
    const QString account = key.startsWith(QLatin1String("updates")) ? tr("Сервер обновлений...") : tr("Сервер заказов...");
    return tr("Сервер не предлагает шифрование (TLS), поэтому пароль не отправлен. Обмен без шифрования можно "
              "разрешить в окне «Настройки», кнопка «%1»: снимите флажок «Только с шифрованием (TLS)». Или "
              "параметром %2=false в разделе [options] файла install.ini в папке программы.")
        .arg(account, key);
}

QString FtpClient::ClearLoginText(const QString& host)
{
    return tr("Внимание: сервер %1 не поддерживает шифрование, пароль и данные переданы открытым текстом.").arg(host);
}

QList<FtpEntry> FtpClient::ParseListing(const QByteArray& listing)
{
    QList<FtpEntry> entries;
    for (QByteArray line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 4)
            continue;
        FtpEntry entry;
        int nameWords = 0;
        if (words[0].size() == 10 && QStringLiteral("-dlcbps").contains(words[0][0]) && words.size() >= 9) {
            // Unix: mode, links, owner, group, size, month, day, time or year, name.
            entry.isFile = words[0][0] == QLatin1Char('-');
            entry.size = words[4].toLongLong();
            nameWords = 8;
        } else if (words[0].count(QLatin1Char('-')) == 2 && words[1].contains(QLatin1Char(':'))) {
            // DOS: date, time, "<DIR>" or size, name.
            entry.isFile = words[2] != QLatin1String("<DIR>");
            entry.size = entry.isFile ? words[2].toLongLong() : 0;
            nameWords = 3;
        } else {
            continue;
        }
        // The name is the rest of the line after the fixed fields, its spaces kept.
        int position = 0;
        for (int word = 0; word < nameWords; ++word) {
            while (position < text.size() && text[position] == QLatin1Char(' '))
                ++position;
            while (position < text.size() && text[position] != QLatin1Char(' '))
                ++position;
        }
        ++position;
        entry.name = text.mid(position);
        if (entry.name.startsWith(QLatin1Char(' ')) && nameWords == 3)
            entry.name = entry.name.trimmed();
        if (!entry.isFile && words[0][0] == QLatin1Char('l'))
            entry.name = entry.name.section(QStringLiteral(" -> "), 0, 0);
        if (entry.name.isEmpty())
            continue;
        entries.append(entry);
    }
    return entries;
}
