#include "ftp_client.h"

#include "ftp_client_session.h"
#include "log.h"
#include "protected_password.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

void InitCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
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
} // namespace

FtpClient::FtpClient(const FtpAccount& account, QObject* parent)
    : QObject(parent)
    , m_account(account)
{
    InitCurlOnce();
    m_deadlineTimer = new QTimer(this);
    m_deadlineTimer->setSingleShot(true);
    connect(m_deadlineTimer, &QTimer::timeout, this, &FtpClient::HandleReports);
}

FtpClient::~FtpClient()
{
    Cleanup();
    // Nothing of the password stays behind in memory we own.
    m_password.fill('\0');
}

bool FtpClient::List(bool changeDir, qint64 maxBytes)
{
    if (m_session)
        return false;
    m_maxBytes = maxBytes;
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
    m_transferSent = false;
    m_handshaking = false;
    m_command = Command::None;
    m_error = Error::None;
    m_errorText.clear();
    m_certificateSubject.clear();
    m_lastReply = 0;
    m_transferRefusal = 0;
    m_preliminary = false;
    m_answered = false;
    m_sizeAsked = false;
    m_earlyReply = 0;
    m_announcedSize = -1;
    m_shortBytes = -1;
    m_unconfirmed = Unconfirmed::None;
    m_received = 0;
    m_confirmed = false;
    m_pastTotal = false;
    m_progressDone = 0;
    m_progressTotal = 0;
    m_data.clear();
    m_entries.clear();
    QString host;
    int port = 21;
    if (!ParseHost(m_account.host, &host, &port)) {
        m_error = Error::ConnectFailed;
        m_errorText = QStringLiteral("no usable host");
        return false;
    }
    // An empty password is never sent: that is a failed login the server keeps and the user never
    // hears of.
    if (m_account.password.isEmpty()) {
        m_error = Error::NoPassword;
        m_errorText = QStringLiteral("no password to log in with");
        return false;
    }
    // A refused password goes out again only once given anew.
    if (m_account.passwordKey && !tvp::PasswordRejection(m_account.passwordKey).isEmpty()) {
        m_error = Error::LoginFailed;
        m_errorText = QStringLiteral("the password was refused before and is not sent again until given anew");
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
    const QByteArray caPath = m_account.certificateFile.toLocal8Bit();

    // libcurl keeps its own copies of the strings given to it.
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, m_password.constData());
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
    // After an upload the server is asked the size it keeps: a 226 does not say the bytes arrived.
    // The '*' lets a server without SIZE refuse it; its final reply alone confirms the file then.
    if (op == Operation::Put) {
        quote = curl_slist_append(nullptr, ("*SIZE " + name.toUtf8()).constData());
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, quote);
    }
    // The client's own checks end the waits; these bound libcurl should they not run.
    const long inactivitySeconds = std::max(1L, long((m_limits.inactivityMs + 999) / 1000));
    // libcurl's connection phase takes in the whole login, however well the server answers.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(WholeLimitMs()) + long(m_limits.inactivityMs));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, inactivitySeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, inactivitySeconds);
    if (op == Operation::Put) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_upload.size()));
    }
    auto session = std::make_unique<Session>(easy, op, op == Operation::Remove ? 0 : m_maxBytes,
                                             op == Operation::Put ? m_upload : QByteArray(), quote, port, this);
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

FtpClient::Command FtpClient::TransferCommand() const
{
    return m_op == Operation::List  ? Command::List
           : m_op == Operation::Get ? Command::Get
           : m_op == Operation::Put ? Command::Put
                                    : Command::Remove;
}

void FtpClient::OnCommandSent(Command command)
{
    // The login begins once the switch to TLS is settled.
    if (command == Command::Login) {
        // The login goes out only over a connection that is usable: any handshake is over.
        m_handshaking = false;
        if (m_command == Command::Tls)
            Advance(Command::Login);
        return;
    }
    if (command != TransferCommand() || m_transferSent)
        return;
    m_transferSent = true;
    m_transferTimer.start();
    // From here the server may hold part of the file; a reply to anything before (TYPE's, say)
    // never means that.
    if (m_op == Operation::Put)
        m_uploadBegun = true;
}

qint64 FtpClient::TransferLimitMs(const FtpLimits& limits, qint64 bytes)
{
    if (limits.minBytesPerSecond <= 0)
        return -1;
    return limits.inactivityMs + std::max<qint64>(0, bytes) * 1000 / limits.minBytesPerSecond;
}

qint64 FtpClient::OverallLimitMs(const FtpLimits& limits, qint64 bytes)
{
    if (limits.totalMs > 0)
        return limits.totalMs;
    // The commands before and after the file are a few short exchanges: together they get one
    // silence's time.
    const qint64 file = bytes < 0 ? limits.inactivityMs : TransferLimitMs(limits, bytes);
    return qint64(limits.connectMs) + limits.inactivityMs + std::max<qint64>(limits.inactivityMs, file);
}

qint64 FtpClient::DeadlineMs() const
{
    if (m_op == Operation::Put)
        return TransferLimitMs(m_limits, m_upload.size());
    if (m_op == Operation::Get || m_op == Operation::List)
        return TransferLimitMs(m_limits, m_maxBytes);
    return -1;
}

qint64 FtpClient::WholeLimitMs() const
{
    return OverallLimitMs(m_limits, m_op == Operation::Put      ? m_upload.size()
                                    : m_op == Operation::Remove ? -1
                                                                : m_maxBytes);
}

bool FtpClient::InDataPhase() const
{
    return m_session && m_transferSent && !m_answered && m_op != Operation::Remove;
}

void FtpClient::Confirm()
{
    m_confirmed = true;
    m_confirmedTimer.start();
}

bool FtpClient::TakeTransferReply(const Event& reply)
{
    const int code = reply.reply;
    if (m_answered) {
        // After an upload's final reply only the answer to its size check is awaited.
        if (m_op != Operation::Put || !m_sizeAsked || m_confirmed)
            return true;
        if (code == 213 && reply.size >= 0 && reply.size != m_upload.size()) {
            m_shortBytes = reply.size;
            m_unconfirmed = Unconfirmed::ShortKept;
            Finish(Error::Unconfirmed, QStringLiteral("the server keeps %1 of the %2 bytes sent")
                                           .arg(reply.size)
                                           .arg(m_upload.size()));
            return false;
        }
        // A server without SIZE, or one that took the file away at once, confirmed it by its final
        // reply.
        Confirm();
        return true;
    }
    // After a refusal, which ends the transfer by libcurl's result, only the goodbye comes.
    if (m_transferRefusal != 0)
        return true;
    if (code >= 100 && code < 200) {
        m_preliminary = true;
        return true;
    }
    // Done before the data connection was ever used: a broken server or proxy, or one without room,
    // may say so and have nothing.
    if (!m_preliminary && code >= 200 && code < 300 && code != 221) {
        m_earlyReply = code;
        m_unconfirmed = Unconfirmed::EarlyReply;
        Finish(Error::Unconfirmed,
               QStringLiteral("the server answered %1 to the transfer's command before any data moved").arg(code));
        return false;
    }
    // Any other reply (the goodbye after libcurl gave up, or an odd final one) is libcurl's to judge.
    if ((code != 226 && code != 250) || !m_preliminary)
        return true;
    if (m_op == Operation::Put && reply.dataUnread) {
        m_unconfirmed = Unconfirmed::DataUnread;
        Finish(Error::Unconfirmed, QStringLiteral("the server answered %1, having reset the data connection").arg(code));
        return false;
    }
    const qint64 moved = m_op == Operation::Put ? reply.sent : m_received;
    const qint64 whole = m_op == Operation::Put ? m_upload.size() : m_op == Operation::Get ? m_announcedSize : -1;
    if (whole >= 0 && moved != whole) {
        m_shortBytes = moved;
        m_unconfirmed = Unconfirmed::ShortReply;
        Finish(Error::Unconfirmed,
               QStringLiteral("the server answered %1 after %2 of %3 bytes").arg(code).arg(moved).arg(whole));
        return false;
    }
    m_answered = true;
    if (m_op != Operation::Put)
        Confirm();
    return true;
}

void FtpClient::OnReply(const Event& reply)
{
    const int code = reply.reply;
    m_handshaking = code == 234;
    // The refusal that ended a step, not the goodbye after it.
    if (code >= 400)
        m_lastReply = code;
    const Command transfer = TransferCommand();
    if (code >= 400 && m_transferSent && m_command == transfer)
        m_transferRefusal = code;
    if (code == 234)
        m_usedTls = true;
    // The size libcurl asks before a download, which the bytes received must come to.
    if (code == 213 && m_op == Operation::Get && !m_transferSent)
        m_announcedSize = reply.size;
    // Only the replies to the transfer's own command confirm it: a reply before it that happens to
    // read 226 (an odd answer to TYPE, say) confirms nothing.
    if (m_transferSent && m_command == transfer && m_op != Operation::Remove && !TakeTransferReply(reply))
        return;
    // The login's replies, should its command not have been seen going out.
    if (m_command == Command::Tls && (code == 230 || code == 331 || code == 332 || code == 530))
        Advance(Command::Login);
    switch (m_command) {
    case Command::Connect:
        if (code == 220) {
            m_connected = true;
            // TLS is asked for first, whether required or only taken when offered.
            Advance(Command::Tls);
        }
        break;
    case Command::Login:
        m_loggedInClear = code == 230 && !m_usedTls;
        if (code == 230 && !m_usedTls)
            tvp::LogWarning(ClearLoginText(m_account.host));
        if (code == 230) {
            if (m_account.passwordKey) {
                const QPointer<FtpClient> alive(this);
                const quint64 generation = m_generation;
                tvp::SetPasswordAccepted(m_account.passwordKey, m_account.password);
                // Storing a typed password waits for the store.
                if (!alive || m_generation != generation || !m_session)
                    return;
            }
            Advance(m_changeDir ? Command::ChangeDir : transfer);
        }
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

void FtpClient::HandleReports()
{
    if (!m_session)
        return;
    if (m_handling) {
        m_handleAgain = true;
        return;
    }
    const QPointer<FtpClient> alive(this);
    m_handling = true;
    TakeReports();
    if (!alive)
        return;
    m_handling = false;
    if (m_handleAgain) {
        m_handleAgain = false;
        QMetaObject::invokeMethod(this, &FtpClient::HandleReports, Qt::QueuedConnection);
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
            OnReply(event);
            break;
        case Event::Kind::Sent:
            if (event.sizeCheck)
                m_sizeAsked = m_sizeAsked || (m_answered && m_op == Operation::Put);
            else
                OnCommandSent(event.command);
            break;
        case Event::Kind::Data:
            m_received += event.data.size();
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
            m_progressDone = event.done;
            m_progressTotal = event.total;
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
    const qint64 deadline = DeadlineMs();
    if (m_startTimer.elapsed() >= WholeLimitMs()) {
        m_pastTotal = true;
        Finish(Error::TooSlow,
               QStringLiteral("the transfer took longer than its whole limit of %1 ms").arg(WholeLimitMs()));
    } else if (!m_connected && m_startTimer.elapsed() >= m_limits.connectMs) {
        Finish(Error::TimedOut, QStringLiteral("no connection within %1 ms").arg(m_limits.connectMs));
    } else if (m_transferSent && !m_answered && deadline >= 0 && m_transferTimer.elapsed() >= deadline) {
        Finish(Error::TooSlow, QStringLiteral("the transfer of %1 bytes took longer than its deadline of %2 ms")
                                   .arg(m_op == Operation::Put ? m_upload.size() : m_maxBytes)
                                   .arg(deadline));
    } else if (m_confirmed && m_op == Operation::Put && m_confirmedTimer.hasExpired(QuitLimitMs)) {
        // The file is there; an unanswered goodbye changes nothing.
        Finish(Error::None, QString());
    } else if (m_connected && !m_confirmed && idle) {
        // After a download's 226 libcurl still checks what came and says goodbye within its own
        // reply limit; only then is the outcome known. A handshake that never ends means no
        // connection, as a missing greeting does.
        if (m_handshaking)
            Finish(Error::TlsTimedOut, QStringLiteral("no TLS handshake within %1 ms").arg(m_limits.inactivityMs));
        else if (InDataPhase())
            Finish(Error::Stalled, QStringLiteral("no data moved within %1 ms").arg(m_limits.inactivityMs));
        else
            Finish(Error::Inactive, QStringLiteral("no answer within %1 ms").arg(m_limits.inactivityMs));
    } else {
        ArmDeadline();
    }
}

FtpClient::Wait FtpClient::CurrentWait() const
{
    if (!m_session)
        return {};
    Wait wait;
    if (!m_connected) {
        wait.what = Wait::For::Greeting;
        wait.silentMs = m_startTimer.elapsed();
        wait.limitMs = m_limits.connectMs;
    } else if (m_confirmed && m_op == Operation::Put) {
        wait.what = Wait::For::Reply;
        wait.silentMs = m_confirmedTimer.elapsed();
        wait.limitMs = QuitLimitMs;
    } else if (!m_confirmed) {
        wait.what = m_handshaking   ? Wait::For::Handshake
                    : InDataPhase() ? (m_op == Operation::Put ? Wait::For::Sending : Wait::For::Receiving)
                                    : Wait::For::Reply;
        wait.silentMs = m_session->SinceActivity();
        wait.limitMs = m_limits.inactivityMs;
    } else {
        // A download's goodbye, within libcurl's own reply limit.
        wait.what = Wait::For::Reply;
    }
    wait.endLimitMs = WholeLimitMs();
    wait.endLeftMs = wait.endLimitMs - m_startTimer.elapsed();
    wait.wholeTransfer = true;
    if (InDataPhase()) {
        wait.done = m_progressDone;
        wait.total = m_op == Operation::Put ? m_upload.size() : std::max<qint64>(0, m_progressTotal);
        wait.elapsedMs = m_transferTimer.elapsed();
        const qint64 deadline = DeadlineMs();
        if (deadline >= 0 && deadline - wait.elapsedMs < wait.endLeftMs) {
            wait.endLimitMs = deadline;
            wait.endLeftMs = deadline - wait.elapsedMs;
            wait.wholeTransfer = false;
        }
    }
    wait.endLeftMs = std::max<qint64>(0, wait.endLeftMs);
    return wait;
}

void FtpClient::ArmDeadline()
{
    const Wait wait = CurrentWait();
    // Activity the worker saw without a report moves the silence's limit on; the timer then looks
    // again.
    qint64 left = wait.endLeftMs;
    if (wait.limitMs > 0)
        left = std::min(left, wait.limitMs - wait.silentMs);
    m_deadlineTimer->start(int(std::clamp<qint64>(left + 1, 1, std::numeric_limits<int>::max())));
}

void FtpClient::TransferEnded(const Event& event)
{
    const auto code = CURLcode(event.result);
    if (event.passiveToCommandPort) {
        // The folder change went through: the passive reply belongs to the transfer.
        Advance(TransferCommand());
        Finish(Error::BadReply, QStringLiteral("the passive reply named the port of the command connection"));
        return;
    }
    if (code == CURLE_OK) {
        // libcurl's success is not the server's confirmation; only a listing the server called
        // empty (450) has nothing to confirm.
        const bool emptyListing = m_op == Operation::List && m_transferRefusal == 450;
        if (m_op != Operation::Remove && !m_confirmed && !emptyListing) {
            Advance(TransferCommand());
            Finish(Error::Unconfirmed, QStringLiteral("the transfer ended without the server's confirmation"));
            return;
        }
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
    case CURLE_FTP_CANT_GET_HOST:
        // Once the server greeted, only the data connection is left to make.
        error = m_connected ? Error::DataConnectionFailed : Error::ConnectFailed;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        error = !m_connected    ? Error::TimedOut
                : m_handshaking ? Error::TlsTimedOut
                : InDataPhase() ? Error::Stalled
                                : Error::Inactive;
        break;
    case CURLE_LOGIN_DENIED:
        error = Error::LoginFailed;
        break;
    case CURLE_USE_SSL_FAILED:
        // After TLS was taken, only the data's protection (PROT P) is left to refuse: the login
        // went encrypted.
        error = m_usedTls ? Error::DataTlsRefused : Error::TlsNotOffered;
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
        error = m_account.certificateFile.isEmpty() ? Error::TlsFailed : Error::CertificateFileBad;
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
    case CURLE_GOT_NOTHING:
        // Only an upload whose command went out can be cut; before any transfer the server ended
        // the connection itself.
        error = !m_connected                               ? Error::ConnectFailed
                : m_op == Operation::Put && m_uploadBegun ? Error::UploadCut
                : m_transferSent                          ? Error::TransferFailed
                                                          : Error::ConnectionLost;
        // A download that ended short of the size the server gave: how much came is its cause.
        if (error == Error::TransferFailed && m_op == Operation::Get && m_announcedSize > m_received)
            m_shortBytes = m_received;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        error = Error::NotFound;
        break;
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        error = m_connected ? Error::BadReply : Error::ConnectFailed;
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
    // A refused protection of the data (PROT P) comes after the login, whatever command is under
    // way then: what failed is the transfer it was for.
    if (error == Error::DataTlsRefused)
        m_command = TransferCommand();
    const Command command = m_command;
    m_error = error;
    m_errorText = text;
    // Ending the session before anything is told: nothing of it runs later.
    Cleanup();
    if (error == Error::LoginFailed && m_account.passwordKey) {
        const QPointer<FtpClient> alive(this);
        tvp::SetPasswordRejected(m_account.passwordKey, LoginRefusedText(m_account.host));
        if (!alive)
            return;
    }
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
