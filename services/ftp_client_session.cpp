#include "ftp_client_session.h"

#include <QMetaObject>

#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long the worker sleeps in libcurl's wait at most when nothing wakes it.
constexpr int WaitMs = 1000;
// How much received data may wait for the client's thread before the worker waits in turn, so
// that a large download is never held whole.
constexpr qint64 MaxQueuedBytes = qint64(4) << 20;

} // namespace

thread_local FtpClient::Session* FtpClient::Session::t_working = nullptr;

FtpClient::Session::Session(CURL* easy, Operation op, qint64 maxBytes, const QByteArray& upload, curl_slist* quote,
                            int commandPort, FtpClient* client)
    : m_easy(easy)
    , m_quote(quote)
    , m_client(client)
    , m_op(op)
    , m_maxBytes(maxBytes)
    , m_upload(upload)
    , m_commandPort(commandPort)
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
    // The trace goes only to a callback that takes the verb of a command that starts the login or
    // a transfer, or asks a file's size; nothing else of it (the user name and password among it)
    // is looked at, kept or written anywhere.
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Session::DebugCallback);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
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

FtpClient::Session::~Session()
{
    Stop();
    if (m_easy)
        curl_easy_cleanup(m_easy);
    if (m_quote)
        curl_slist_free_all(m_quote);
}

bool FtpClient::Session::Run()
{
    m_multi = curl_multi_init();
    if (!m_multi || curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
        return false;
    m_thread = std::thread([this]() { Work(); });
    return true;
}

void FtpClient::Session::Stop()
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

std::vector<FtpClient::Event> FtpClient::Session::TakeEvents()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_queuedBytes = 0;
    m_wakePending = false;
    m_drained.notify_all();
    return std::exchange(m_events, {});
}

QString FtpClient::Session::SubjectText(X509_NAME* name)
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

CURLcode FtpClient::Session::SetUpTls(CURL*, void* context, void*)
{
    // The mode libcurl chose stays; only the callback is added.
    auto* tls = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_verify(tls, SSL_CTX_get_verify_mode(tls), &Session::VerifyCertificate);
    return CURLE_OK;
}

int FtpClient::Session::VerifyCertificate(int verified, X509_STORE_CTX* store)
{
    if (t_working && X509_STORE_CTX_get_error_depth(store) == 0) {
        if (X509* certificate = X509_STORE_CTX_get_current_cert(store))
            t_working->m_peerSubject = SubjectText(X509_get_subject_name(certificate));
    }
    return verified;
}

void FtpClient::Session::Work()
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
        NoteSendQueues();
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
    done.passiveToCommandPort = m_passiveToCommandPort;
    Push(std::move(done));
}

void FtpClient::Session::NoteSendQueues()
{
    qint64 queued = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const int socket : m_sockets) {
            int bytes = 0;
            if (::ioctl(socket, SIOCOUTQ, &bytes) == 0)
                queued += bytes;
        }
    }
    if (queued < m_sendQueue)
        Active();
    m_sendQueue = queued;
}

void FtpClient::Session::Push(Event&& event)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only the latest progress counts.
    if (event.kind == Event::Kind::Progress && !m_events.empty() && m_events.back().kind == Event::Kind::Progress)
        m_events.back() = std::move(event);
    else
        m_events.push_back(std::move(event));
    Wake();
}

void FtpClient::Session::Wake()
{
    if (m_wakePending || m_stop)
        return;
    m_wakePending = true;
    QMetaObject::invokeMethod(m_client, &FtpClient::HandleReports, Qt::QueuedConnection);
}

curl_socket_t FtpClient::Session::OpenSocket(void* self, curlsocktype, struct curl_sockaddr* address)
{
    auto* session = static_cast<Session*>(self);
    const std::lock_guard<std::mutex> lock(session->m_mutex);
    if (session->m_stop)
        return CURL_SOCKET_BAD;
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket >= 0)
        session->m_sockets.push_back(socket);
    if (socket >= 0 && session->m_commandSocket < 0)
        session->m_commandSocket = socket;
    return socket >= 0 ? socket : CURL_SOCKET_BAD;
}

int FtpClient::Session::CloseSocket(void* self, curl_socket_t socket)
{
    auto* session = static_cast<Session*>(self);
    // Only the data connection of an upload that handed over every byte: one libcurl gives up on
    // is closed at once.
    if (session->m_op == Operation::Put && socket != session->m_commandSocket &&
        session->m_uploadOffset == session->m_upload.size() && !session->m_stop && !session->ServerReadAll(socket))
        session->m_dataUnread = true;
    const std::lock_guard<std::mutex> lock(session->m_mutex);
    session->m_sockets.erase(std::remove(session->m_sockets.begin(), session->m_sockets.end(), socket),
                             session->m_sockets.end());
    return ::close(socket);
}

bool FtpClient::Session::ServerReadAll(int socket)
{
    // The end of the file is told by closing this side alone. A server that read up to it closes
    // its own side; one that closed while bytes waited unread resets the connection instead, which
    // is all that tells its 226 from a true one when the bytes fitted in the buffers on the way. A
    // connection already reset is no longer there to shut.
    if (::shutdown(socket, SHUT_WR) != 0)
        return errno != ENOTCONN;
    char buffer[4096];
    while (!m_stop) {
        pollfd wait{socket, POLLIN, 0};
        const int ready = ::poll(&wait, 1, WaitMs);
        if (ready <= 0)
            continue;
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        // TLS's closing words come before the end.
        if (got > 0) {
            Active();
            continue;
        }
        if (got == 0)
            return true;
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return errno != ECONNRESET;
    }
    return true;
}

size_t FtpClient::Session::HeaderCallback(char* data, size_t size, size_t count, void* self)
{
    auto* session = static_cast<Session*>(self);
    const size_t bytes = size * count;
    session->Active();
    // Only a reply's final line ("ddd ") moves the stage; its text is not kept.
    if (bytes >= 4 && data[3] == ' ' && std::all_of(data, data + 3, [](char c) { return c >= '0' && c <= '9'; })) {
        Event event;
        event.reply = (data[0] - '0') * 100 + (data[1] - '0') * 10 + (data[2] - '0');
        // Data sent there would go into the server's command stream: the transfer ends here.
        if ((event.reply == 227 || event.reply == 229) && PassivePort(data, bytes) == session->m_commandPort) {
            session->m_passiveToCommandPort = true;
            return 0;
        }
        if (event.reply == 213)
            event.size = ReplySize(data, bytes);
        event.dataUnread = session->m_dataUnread;
        // libcurl reads the command connection only between its steps: what it wrote of an upload
        // by now is what went before this reply.
        curl_off_t sent = 0;
        if (curl_easy_getinfo(session->m_easy, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK)
            event.sent = qint64(sent);
        session->Push(std::move(event));
    }
    return bytes;
}

int FtpClient::Session::PassivePort(const char* data, size_t size)
{
    const std::string line(data, size);
    if (line.compare(0, 3, "229") == 0) {
        // "(|||port|)", any printable character in place of '|'.
        for (size_t at = line.find('('); at != std::string::npos && at + 4 < line.size(); at = line.find('(', at + 1)) {
            const char mark = line[at + 1];
            if (line[at + 2] != mark || line[at + 3] != mark)
                continue;
            size_t end = at + 4;
            int port = 0;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9' && port < 65536)
                port = port * 10 + (line[end++] - '0');
            if (end > at + 4 && end < line.size() && line[end] == mark)
                return port;
        }
        return -1;
    }
    // "h1,h2,h3,h4,p1,p2" somewhere after the code.
    const auto digit = [&line](size_t at) { return at < line.size() && line[at] >= '0' && line[at] <= '9'; };
    for (size_t at = 4; at < line.size(); ++at) {
        if (!digit(at) || digit(at - 1))
            continue;
        int numbers[6] = {};
        int count = 0;
        for (size_t next = at; count < 6;) {
            int value = 0;
            size_t digits = 0;
            for (; digit(next) && digits < 4; ++next, ++digits)
                value = value * 10 + (line[next] - '0');
            if (digits == 0 || value > 255)
                break;
            numbers[count++] = value;
            if (count < 6 && (next >= line.size() || line[next++] != ','))
                break;
        }
        if (count == 6)
            return numbers[4] * 256 + numbers[5];
    }
    return -1;
}

qint64 FtpClient::Session::ReplySize(const char* data, size_t size)
{
    // The last run of digits on the line, as libcurl reads it: some servers put words before it.
    size_t end = size;
    while (end > 4 && (data[end - 1] < '0' || data[end - 1] > '9'))
        --end;
    size_t begin = end;
    while (begin > 4 && data[begin - 1] >= '0' && data[begin - 1] <= '9')
        --begin;
    if (begin == end || end - begin > 18)
        return -1;
    qint64 value = 0;
    for (size_t at = begin; at < end; ++at)
        value = value * 10 + (data[at] - '0');
    return value;
}

int FtpClient::Session::DebugCallback(CURL*, curl_infotype type, char* data, size_t size, void* self)
{
    if (type != CURLINFO_HEADER_OUT || size < 5 || (data[4] != ' ' && data[4] != '\r'))
        return 0;
    static const struct
    {
        const char* verb;
        Command command;
    } starts[] = {{"STOR", Command::Put}, {"RETR", Command::Get}, {"LIST", Command::List}, {"NLST", Command::List},
                  {"MLSD", Command::List}, {"DELE", Command::Remove}, {"USER", Command::Login}, {"SIZE", Command::None}};
    for (const auto& start : starts) {
        if (std::memcmp(data, start.verb, 4) == 0) {
            auto* session = static_cast<Session*>(self);
            Event event;
            event.kind = Event::Kind::Sent;
            event.command = start.command;
            event.sizeCheck = start.command == Command::None;
            session->Push(std::move(event));
            break;
        }
    }
    return 0;
}

size_t FtpClient::Session::WriteCallback(char* data, size_t size, size_t count, void* self)
{
    auto* session = static_cast<Session*>(self);
    const size_t bytes = size * count;
    session->Active();
    // A listing is held whole as it comes: its cap is its owner's, as a file's is.
    if (session->m_received + qint64(bytes) > session->m_maxBytes) {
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

size_t FtpClient::Session::ReadCallback(char* data, size_t size, size_t count, void* self)
{
    auto* session = static_cast<Session*>(self);
    session->Active();
    const qint64 left = session->m_upload.size() - session->m_uploadOffset;
    const qint64 bytes = std::min<qint64>(left, qint64(size * count));
    std::copy_n(session->m_upload.constData() + session->m_uploadOffset, bytes, data);
    session->m_uploadOffset += bytes;
    return size_t(bytes);
}

int FtpClient::Session::ProgressCallback(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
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
