#include "ftp_client.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

namespace {

CURLM* Multi(void* handle)
{
    return static_cast<CURLM*>(handle);
}

CURL* Easy(void* handle)
{
    return static_cast<CURL*>(handle);
}

void InitCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

// A host with an optional port; nothing that could turn into user data, a path or a query.
bool IsUsableHost(const QString& host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        if (c.unicode() <= 0x20 || c == QLatin1Char('/') || c == QLatin1Char('@') || c == QLatin1Char('?') ||
            c == QLatin1Char('#') || c == QLatin1Char('\\') || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QByteArray EscapedPath(const QString& dir)
{
    QByteArray path;
    for (const QString& part : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(part) + '/';
    return path;
}

constexpr int PollIntervalMs = 10;
// How long one timer tick may drive the transfer before the events get their turn.
constexpr int TickBudgetMs = 40;

} // namespace

FtpClient::FtpClient(const FtpAccount& account, QObject* parent)
    : QObject(parent)
    , m_account(account)
{
    InitCurlOnce();
    m_multi = curl_multi_init();
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(PollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &FtpClient::Poll);
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, &FtpClient::ConnectLimitReached);
}

FtpClient::~FtpClient()
{
    Cleanup();
    curl_multi_cleanup(Multi(m_multi));
    // Nothing of the password stays behind in memory we own.
    m_password.fill('\0');
}

bool FtpClient::List(bool changeDir)
{
    return Start(Operation::List, QString(), changeDir);
}

bool FtpClient::Get(const QString& name, qint64 maxBytes, bool changeDir)
{
    m_maxBytes = maxBytes;
    return Start(Operation::Get, name, changeDir);
}

bool FtpClient::Put(const QString& name, const QByteArray& data, bool changeDir)
{
    m_upload = data;
    m_uploadOffset = 0;
    return Start(Operation::Put, name, changeDir);
}

bool FtpClient::Start(Operation op, const QString& name, bool changeDir)
{
    if (m_easy || !m_multi)
        return false;
    m_op = op;
    m_changeDir = changeDir && (m_askEmptyFolder || !m_account.startDir.isEmpty());
    m_connected = false;
    m_usedTls = false;
    m_command = Command::None;
    m_error = Error::None;
    m_errorText.clear();
    m_data.clear();
    m_entries.clear();
    m_curlError[0] = '\0';
    m_progressPending = false;
    if (!IsUsableHost(m_account.host)) {
        m_error = Error::ConnectFailed;
        m_errorText = QStringLiteral("no usable host");
        return false;
    }
    m_url = "ftp://" + m_account.host.toUtf8() + '/';
    if (m_changeDir)
        m_url += EscapedPath(m_account.startDir);
    if (op != Operation::List)
        m_url += QUrl::toPercentEncoding(name);
    m_user = m_account.userName.toUtf8();
    m_password = m_account.password.toUtf8();
    m_caPath = m_caFile.toLocal8Bit();

    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, m_password.constData());
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Every request has its own session, so each one goes through greeting, login and folder
    // change, which the stages and the time limits follow.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curlError);
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(m_account.tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caPath.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_caPath.constData());
    // libcurl leaves empty path parts out, so the empty folder is asked for by a command of its own.
    if (m_changeDir && m_account.startDir.isEmpty()) {
        m_quote = curl_slist_append(nullptr, "CWD");
        curl_easy_setopt(easy, CURLOPT_QUOTE, static_cast<curl_slist*>(m_quote));
    }
    // The client's own timers end the waits; these bound libcurl should a timer not run.
    const long inactivitySeconds = std::max(1L, long((m_limits.inactivityMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(m_limits.connectMs) + long(m_limits.inactivityMs));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, inactivitySeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, inactivitySeconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FtpClient::HeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpClient::WriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpClient::ProgressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (op == Operation::Put) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpClient::ReadCallback);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_upload.size()));
    }
    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return false;
    }
    m_easy = easy;
    m_lastActivity.start();
    Advance(Command::Connect);
    m_connectTimer->start(m_limits.connectMs);
    m_pollTimer->start();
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
    if (code == 234)
        m_usedTls = true;
    const Command transfer = m_op == Operation::List ? Command::List
                             : m_op == Operation::Get ? Command::Get
                                                      : Command::Put;
    switch (m_command) {
    case Command::Connect:
        if (code == 220) {
            m_connected = true;
            m_connectTimer->stop();
            Advance(Command::Login);
        }
        break;
    case Command::Login:
        if (code == 230)
            Advance(m_changeDir ? Command::ChangeDir : transfer);
        break;
    case Command::ChangeDir:
        // The passive-mode reply comes only once every folder change went through.
        if (code == 227 || code == 229)
            Advance(transfer);
        break;
    default:
        break;
    }
}

void FtpClient::Poll()
{
    if (!m_easy)
        return;
    QDeadlineTimer budget(TickBudgetMs);
    int running = 1;
    do {
        curl_multi_perform(Multi(m_multi), &running);
        if (m_progressPending) {
            m_progressPending = false;
            emit transferProgress(m_progressDone, m_progressTotal);
            if (!m_easy)
                return;
        }
        if (running == 0)
            break;
        int fds = 0;
        curl_multi_wait(Multi(m_multi), nullptr, 0, 5, &fds);
    } while (!budget.hasExpired());

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != Easy(m_easy))
            continue;
        const CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            if (m_op == Operation::List)
                m_entries = ParseListing(m_data);
            Finish(Error::None, QString());
            return;
        }
        Error error = Error::TransferFailed;
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            error = Error::ConnectFailed;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            error = m_connected ? Error::Inactive : Error::TimedOut;
            break;
        case CURLE_LOGIN_DENIED:
            error = Error::LoginFailed;
            break;
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            error = Error::TlsFailed;
            break;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_QUOTE_ERROR:
            error = m_command == Command::ChangeDir ? Error::ChangeDirFailed : Error::TransferFailed;
            break;
        case CURLE_WRITE_ERROR:
            error = m_error == Error::TooLarge ? Error::TooLarge : Error::TransferFailed;
            break;
        default:
            if (!m_connected)
                error = Error::ConnectFailed;
            break;
        }
        const char* text = m_curlError[0] ? m_curlError : curl_easy_strerror(code);
        Finish(error, QString::fromUtf8(text));
        return;
    }
    if (m_easy && m_connected && m_lastActivity.hasExpired(m_limits.inactivityMs))
        Finish(Error::Inactive, QStringLiteral("no answer within %1 ms").arg(m_limits.inactivityMs));
}

void FtpClient::ConnectLimitReached()
{
    if (m_easy && !m_connected)
        Finish(Error::TimedOut, QStringLiteral("no connection within %1 ms").arg(m_limits.connectMs));
}

void FtpClient::Finish(Error error, const QString& text)
{
    const Command command = m_command;
    m_error = error;
    m_errorText = text;
    // Removing the handle before anything is told ends the session: nothing of it runs later.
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
    Cleanup();
}

void FtpClient::Cleanup()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_easy) {
        curl_multi_remove_handle(Multi(m_multi), Easy(m_easy));
        curl_easy_cleanup(Easy(m_easy));
        m_easy = nullptr;
    }
    if (m_quote) {
        curl_slist_free_all(static_cast<curl_slist*>(m_quote));
        m_quote = nullptr;
    }
}

size_t FtpClient::HeaderCallback(char* data, size_t size, size_t count, void* self)
{
    auto* client = static_cast<FtpClient*>(self);
    const size_t bytes = size * count;
    client->m_lastActivity.restart();
    // Only a reply's final line ("ddd ") moves the stage; its text is not kept.
    if (bytes >= 4 && data[3] == ' ' && std::all_of(data, data + 3, [](char c) { return c >= '0' && c <= '9'; }))
        client->OnReply((data[0] - '0') * 100 + (data[1] - '0') * 10 + (data[2] - '0'));
    return bytes;
}

size_t FtpClient::WriteCallback(char* data, size_t size, size_t count, void* self)
{
    auto* client = static_cast<FtpClient*>(self);
    const size_t bytes = size * count;
    client->m_lastActivity.restart();
    const qint64 limit = client->m_op == Operation::Get ? client->m_maxBytes : qint64(64) << 20;
    if (client->m_data.size() + qint64(bytes) > limit) {
        client->m_error = Error::TooLarge;
        return 0;
    }
    client->m_data.append(data, qsizetype(bytes));
    return bytes;
}

size_t FtpClient::ReadCallback(char* data, size_t size, size_t count, void* self)
{
    auto* client = static_cast<FtpClient*>(self);
    client->m_lastActivity.restart();
    const qint64 left = client->m_upload.size() - client->m_uploadOffset;
    const qint64 bytes = std::min<qint64>(left, qint64(size * count));
    std::copy_n(client->m_upload.constData() + client->m_uploadOffset, bytes, data);
    client->m_uploadOffset += bytes;
    return size_t(bytes);
}

int FtpClient::ProgressCallback(void* self, qint64 dlTotal, qint64 dlNow, qint64 ulTotal, qint64 ulNow)
{
    auto* client = static_cast<FtpClient*>(self);
    const qint64 done = client->m_op == Operation::Put ? ulNow : dlNow;
    const qint64 total = client->m_op == Operation::Put ? ulTotal : dlTotal;
    if (done != client->m_progressDone || total != client->m_progressTotal) {
        if (done != client->m_progressDone)
            client->m_lastActivity.restart();
        client->m_progressDone = done;
        client->m_progressTotal = total;
        client->m_progressPending = true;
    }
    return 0;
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
