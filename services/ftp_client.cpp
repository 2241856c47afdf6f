#include "ftp_client.h"

#include "log.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <sys/socket.h>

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

constexpr int PollIntervalMs = 10;
// How long the closing QUIT may take once the file is confirmed.
constexpr int QuitLimitMs = 1500;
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
    if (m_easy)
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
    if (m_easy)
        return false;
    m_maxBytes = maxBytes;
    m_sink = std::move(sink);
    return Start(Operation::Get, name, changeDir);
}

bool FtpClient::Put(const QString& name, const QByteArray& data, bool changeDir)
{
    if (m_easy)
        return false;
    m_sink = Sink();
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
    m_certificateSubject.clear();
    m_lastReply = 0;
    m_confirmed = false;
    m_data.clear();
    m_received = 0;
    m_entries.clear();
    m_curlError[0] = '\0';
    m_progressPending = false;
    QString host;
    int port = 21;
    if (!ParseHost(m_account.host, &host, &port)) {
        m_error = Error::ConnectFailed;
        m_errorText = QStringLiteral("no usable host");
        return false;
    }
    const bool v6 = host.contains(QLatin1Char(':'));
    m_url = "ftp://" + (v6 ? '[' + host.toLatin1() + ']' : host.toLatin1()) + ':' + QByteArray::number(port) + '/';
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
    // The subject of a refused certificate goes into the message.
    curl_easy_setopt(easy, CURLOPT_CERTINFO, 1L);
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
    // The refusal that ended a step, not the goodbye after it.
    if (code >= 400)
        m_lastReply = code;
    if (code == 226 && m_command == Command::Put && !m_confirmed) {
        m_confirmed = true;
        m_confirmedTimer.start();
    }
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
        if (code == 230 && !m_usedTls)
            tvp::LogWarning(QStringLiteral("FTP %1: logged in without TLS, the password and the data went in clear "
                                      "(TLS is not required for this account).")
                           .arg(m_account.host));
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
        // Cut short in the closing QUIT, after the server had confirmed the file.
        if (code == CURLE_OK || (code == CURLE_ABORTED_BY_CALLBACK && m_confirmed)) {
            if (m_op == Operation::List)
                m_entries = ParseListing(m_data);
            Finish(Error::None, QString());
            return;
        }
        Error error = Error::TransferFailed;
        struct curl_certinfo* certificates = nullptr;
        if (curl_easy_getinfo(Easy(m_easy), CURLINFO_CERTINFO, &certificates) == CURLE_OK && certificates &&
            certificates->num_of_certs > 0) {
            for (curl_slist* field = certificates->certinfo[0]; field; field = field->next) {
                if (std::strncmp(field->data, "Subject:", 8) == 0)
                    m_certificateSubject = QString::fromUtf8(field->data + 8).trimmed();
            }
        }
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            error = Error::HostNotFound;
            break;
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
            error = Error::TlsNotOffered;
            break;
        case CURLE_PEER_FAILED_VERIFICATION: {
            // A chain that verified was refused for its name.
            long verifyResult = -1;
            curl_easy_getinfo(Easy(m_easy), CURLINFO_SSL_VERIFYRESULT, &verifyResult);
            // libcurl checks the name itself once the chain is trusted, and says so in its message.
            const bool otherName = std::strstr(m_curlError, "host name") != nullptr;
            error = otherName || verifyResult == X509HostMismatch || verifyResult == X509AddressMismatch
                        ? Error::CertificateWrongHost
                        : Error::CertificateUntrusted;
            break;
        }
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
            error = Error::TlsFailed;
            break;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_QUOTE_ERROR:
            error = m_command == Command::ChangeDir ? Error::ChangeDirFailed : Error::TransferFailed;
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
    if (client->m_received + qint64(bytes) > limit) {
        client->m_error = Error::TooLarge;
        return 0;
    }
    client->m_received += qint64(bytes);
    if (client->m_sink && client->m_op == Operation::Get)
        return client->m_sink(data, qint64(bytes)) ? bytes : 0;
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
    // libcurl waits for the answer to QUIT inside one call; it asks here about once a second.
    if (client->m_confirmed && client->m_confirmedTimer.hasExpired(QuitLimitMs))
        return 1;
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

QString FtpClient::ErrorMessage(const char* tlsSettingKey) const
{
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
    return tr("Сервер не предлагает шифрование (TLS), поэтому пароль не отправлен. Обмен без шифрования можно "
              "разрешить параметром %1=false в разделе [options] файла install.ini в папке программы или в "
              "настройках программы.")
        .arg(key);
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
