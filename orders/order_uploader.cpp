/*
 * Drives one order upload through an FtpClient and turns its signals into status texts, progress
 * and one finished outcome. Start checks the account, replaces any previous client, resets the
 * per-upload state and asks the client to put the file; ftpCommandStarted and ftpCommandFinished
 * report the steps, and ftpDone decides the end. When part of the file may already be on the
 * server, RemovePartialFile enters a removal phase (m_removing) in which step signals are ignored
 * and ftpDone ends with the outcome saved beforehand. End records, logs and passes the outcome to
 * TellEnd, which emits finished later from the event loop.
 */
#include "order_uploader.h"

#include "log.h"
#include "orders_state.h"
#include "protected_password.h"
#include "settings_keys.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QUuid>

#include <algorithm>

namespace {

// The texts are the order dialog's, marked where they stand.
QString Text(const char* source)
{
    // Every text is translated in the order dialog's context, so each QT_TRANSLATE_NOOP mark must
    // name that same context to be found.
    return QCoreApplication::translate("SendOrderDialog", source);
}

} // namespace

OrderUploader::OrderUploader(QObject* parent)
    : QObject(parent)
{
}

OrderUploader::~OrderUploader()
{
    // An upload still running at destruction is only logged; no finished signal is emitted for it.
    if (IsRunning())
        tvp::LogInfo(Text(QT_TRANSLATE_NOOP("SendOrderDialog", "%1: отправка оставлена незавершённой.")).arg(Subject()));
}

FtpAccount OrderUploader::ReadOrdersAccount()
{
    FtpAccount account;
    account.host = tvp::ReadSetting(tvp::keys::OrdersHost).toString();
    account.userName = tvp::ReadSetting(tvp::keys::OrdersUserName).toString();
    account.passwordKey = tvp::keys::OrdersPassword;
    account.startDir = tvp::ReadSetting(tvp::keys::OrdersStartDir).toString();
    account.tlsRequired = tvp::ReadSetting(tvp::keys::OrdersTlsRequired).toBool();
    const QString certificate = tvp::ReadSetting(tvp::keys::OrdersCertificateFile).toString();
    // An empty certificate setting falls back to the test seams' file, which stays empty unless a
    // test sets it.
    account.certificateFile = certificate.isEmpty() ? GetOrdersTestSeams().uploadCaFile : certificate;
    return account;
}

QString OrderUploader::AccountProblem(const FtpAccount& account)
{
    // A host of only spaces counts as none; Start trims the host the same way before using it.
    if (account.host.trimmed().isEmpty())
        return NoServerText();
    if (!FtpClient::ParseHost(account.host))
        return BadHostText(account.host);
    // The host has passed ParseHost, but the other three are free text and are checked character
    // by character.
    for (const QString& value : {account.host, account.userName, account.password, account.startDir}) {
        for (const QChar c : value) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
                return BadAccountText();
        }
    }
    return QString();
}

QString OrderUploader::NewRemoteName()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toLower() + QStringLiteral(".tvp");
}

QString OrderUploader::StartedText(FtpClient::Command command)
{
    switch (command) {
    case FtpClient::Command::Connect:
        return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Соединение с сервером Tovel..."));
    case FtpClient::Command::Tls:
        return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Установка защищённого соединения..."));
    case FtpClient::Command::Login:
        return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Авторизация..."));
    case FtpClient::Command::ChangeDir:
        return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Переход в папку..."));
    case FtpClient::Command::Put:
        return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Отправка заказа..."));
    // Other commands yield an empty text, which Status never emits, so the status line stays as it
    // was.
    default:
        return QString();
    }
}

QString OrderUploader::FinishedText(FtpClient::Command command, bool error)
{
    switch (command) {
    case FtpClient::Command::Connect:
        return error ? Text(QT_TRANSLATE_NOOP(
                   "SendOrderDialog", "Ошибка подключения. Возможно отсутствует соединение с Интернетом."))
                     : Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Соединение установлено"));
    case FtpClient::Command::Login:
        return error ? Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Неверное имя пользователя и/или пароль."))
                     : Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Авторизация прошла успешно"));
    case FtpClient::Command::ChangeDir:
        return error ? Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Невозможно перейти в целевую папку"))
                     : Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Произведён переход в целевую папку"));
    case FtpClient::Command::Put:
        return error ? Text(QT_TRANSLATE_NOOP(
                   "SendOrderDialog", "Ошибка отправки заказа. Возможно заказ с таким ID уже отправлен."))
                     : Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Заказ успешно отправлен."));
    // Empty as well for other commands, which leaves the status line unchanged.
    default:
        return QString();
    }
}

QString OrderUploader::ProgressText(qint64 done, qint64 total)
{
    // Negative counts are clamped to zero before the unsigned cast, so -1 shows as zero bytes
    // rather than a huge size.
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Отправка заказа: %1 из %2 отправлено"))
        .arg(tvp::ByteSizeToText(quint64(std::max<qint64>(0, done))), 0, QLatin1Char(' '))
        .arg(tvp::ByteSizeToText(quint64(std::max<qint64>(0, total))), 0, QLatin1Char(' '));
}

QString OrderUploader::TransferName()
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Отправка заказа"));
}

QString OrderUploader::Subject() const
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Заказ %1 (%2) на сервер %3"))
        .arg(m_remoteName, tvp::ByteSizeToText(quint64(m_bytes)), m_host);
}

QString OrderUploader::FailureText(FtpClient::Command step, const QString& cause)
{
    QString failed;
    switch (step) {
    case FtpClient::Command::Login:
        failed = Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Авторизация не пройдена."));
        break;
    case FtpClient::Command::ChangeDir:
        failed = Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Переход в папку заказов не выполнен."));
        break;
    case FtpClient::Command::Put:
        failed = Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Заказ не отправлен."));
        break;
    // Any step other than login, folder or put is told as a failed connection.
    default:
        failed = Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Соединение с сервером заказов не установлено."));
        break;
    }
    return FtpClient::FailureText(failed, cause);
}

QString OrderUploader::NoServerText()
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Сервер заказов не указан в настройках."));
}

QString OrderUploader::PasswordUnavailableText()
{
    return Text(QT_TRANSLATE_NOOP(
        "SendOrderDialog", "Заказ не отправлен: хранилище паролей недоступно, а пароль сервера заказов не введён."));
}

QString OrderUploader::NoPasswordText()
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Заказ не отправлен: пароль сервера заказов не введён."));
}

QString OrderUploader::BadHostText(const QString& host)
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Адрес сервера заказов «%1» в настройках не распознан."))
        .arg(host);
}

QString OrderUploader::BadAccountText()
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Настройки сервера заказов содержат недопустимые символы."));
}

QString OrderUploader::CancelledText()
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Отправка заказа отменена."));
}

QString OrderUploader::RemovingText()
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Удаление неполного файла с сервера..."));
}

QString OrderUploader::RemainsText(const QString& remoteName)
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog",
                    "На сервере мог остаться неполный файл «%1»: сервер не дал его удалить. Сообщите об этом "
                    "получателю заказов, чтобы файл не приняли за заказ."))
        .arg(remoteName);
}

QString OrderUploader::UnconfirmedText(qint64 total)
{
    return Text(QT_TRANSLATE_NOOP("SendOrderDialog", "Отправлено %1, ожидание подтверждения сервера..."))
        .arg(tvp::ByteSizeToText(quint64(total)));
}

bool OrderUploader::Start(const FtpAccount& account, const TransferLimits& limits, const QByteArray& order,
                          const QString& remoteName)
{
    // A second Start while one runs is refused without any signal; the running upload goes on.
    if (IsRunning())
        return false;
    const QString problem = AccountProblem(account);
    if (!problem.isEmpty()) {
        Refuse(problem);
        return false;
    }
    // The old client is detached before it is deleted, so its late signals cannot reach this
    // uploader and mix with the new upload.
    if (m_ftp) {
        m_ftp->disconnect(this);
        m_ftp->deleteLater();
    }
    FtpAccount ftpAccount = account;
    ftpAccount.host = account.host.trimmed();
    m_host = ftpAccount.host;
    m_remoteName = remoteName;
    m_bytes = order.size();
    // Everything a previous upload left is reset, so LastFailureText, EndText and the failure end
    // describe only this upload.
    m_command = FtpClient::Command::None;
    m_removing = false;
    m_failureText.clear();
    m_endText.clear();
    m_failureEnd = TransferOutcome::End::Failed;
    m_ftp = new FtpClient(ftpAccount, this);
    m_ftp->SetLimits(limits.ftp);
    connect(m_ftp, &FtpClient::commandStarted, this, &OrderUploader::ftpCommandStarted);
    connect(m_ftp, &FtpClient::commandFinished, this, &OrderUploader::ftpCommandFinished);
    connect(m_ftp, &FtpClient::transferProgress, this, [this](qint64 done, qint64 total) {
        // libcurl reports 0 of 0 while it connects; only the file's bytes count.
        if (!m_removing && m_command == FtpClient::Command::Put && total > 0)
            emit progressChanged(done, total);
    });
    connect(m_ftp, &FtpClient::done, this, &OrderUploader::ftpDone);
    // Set before Put: on an immediate failure End changes it to Failed, and the queued finished
    // check then sees an ended upload.
    m_outcome = Outcome::Running;
    tvp::LogInfo(Text(QT_TRANSLATE_NOOP("SendOrderDialog", "%1: отправка начата.")).arg(Subject()));
    if (!m_ftp->Put(m_remoteName, order, true)) {
        // A password refused before is not sent again unasked, and none is never sent.
        const FtpClient::Error error = m_ftp->GetError();
        // Any other immediate refusal by the client is told as a failed connection.
        m_failureText = error == FtpClient::Error::LoginFailed || error == FtpClient::Error::NoPassword
                            ? FailureText(FtpClient::Command::Login, m_ftp->ErrorMessage(tvp::keys::OrdersTlsRequired))
                            : FinishedText(FtpClient::Command::Connect, true);
        Status(m_failureText);
        End(Outcome::Failed, m_ftp->ErrorText(), m_failureText);
        return false;
    }
    return true;
}

void OrderUploader::Abort()
{
    if (!IsRunning())
        return;
    if (m_removing) {
        // Cancelled again while the incomplete file was being removed: nothing more is tried.
        m_ftp->Abort();
        End(m_removalOutcome, m_removalLog, m_removalText + QLatin1Char(' ') + RemainsText(m_remoteName));
        return;
    }
    // Both are read before the client is aborted, so the decision rests on where the transfer
    // stood when the user cancelled.
    const bool confirmed = m_ftp->Confirmed();
    const bool begun = m_ftp->UploadBegun();
    m_ftp->Abort();
    if (confirmed) {
        // The server has the whole order already; only its goodbye was outstanding.
        End(Outcome::Sent, QString(), FinishedText(FtpClient::Command::Put, false));
        return;
    }
    m_failureText = CancelledText();
    // Only an upload whose data transfer began can have left a file, so only then is a removal
    // tried; the uploader stays running until that ends.
    if (begun)
        RemovePartialFile(Outcome::Aborted, CancelledText(), QString());
    else
        End(Outcome::Aborted, QString(), CancelledText());
}

void OrderUploader::RemovePartialFile(Outcome outcome, const QString& text, const QString& detail)
{
    // From here on the step signals are ignored, and ftpDone ends with this saved outcome, text
    // and log line.
    m_removing = true;
    m_removalOutcome = outcome;
    m_removalText = text;
    m_removalLog = detail;
    m_failureText = text + QLatin1Char(' ') + RemovingText();
    Status(m_failureText);
    // If the client cannot even start the removal, the end tells at once that the file may remain.
    if (!m_ftp->Remove(m_remoteName, true))
        End(outcome, detail, text + QLatin1Char(' ') + RemainsText(m_remoteName));
}

void OrderUploader::Refuse(const QString& text)
{
    // A refusal comes before any upload, so the log names the transfer in general rather than
    // through Subject.
    LogTransferFailure(TransferName(), text, QString());
    m_outcome = Outcome::Refused;
    Status(text);
    TellEnd({TransferOutcome::End::Failed, text});
}

void OrderUploader::End(Outcome outcome, const QString& detail, const QString& text)
{
    m_outcome = outcome;
    // Clearing m_removing here ends the removal phase whichever path led to End.
    m_removing = false;
    m_endText = text;
    // A success keeps the last failure text; any other end with text replaces it, so
    // LastFailureText then tells how the upload ended.
    if (outcome != Outcome::Sent && !text.isEmpty())
        m_failureText = text;
    Status(text);
    // The log has what the user was told, with the step, the cause and what to do.
    if (outcome == Outcome::Sent)
        tvp::LogInfo(Subject() + QStringLiteral(": ") + text);
    else
        LogTransferFailure(Subject(), text, detail);
    // Sent becomes Succeeded and Aborted becomes Cancelled; Failed takes m_failureEnd, which is
    // Failed unless ftpDone set it from the client's error.
    const TransferOutcome::End end = outcome == Outcome::Sent      ? TransferOutcome::End::Succeeded
                                     : outcome == Outcome::Aborted ? TransferOutcome::End::Cancelled
                                                                   : m_failureEnd;
    TellEnd({end, text});
}

void OrderUploader::TellEnd(const TransferOutcome& outcome)
{
    // From the event loop, also when the upload ended inside Start or Abort: whoever called them
    // is done with its own steps first. An end overtaken by a new upload is not told.
    QMetaObject::invokeMethod(this, [this, outcome]() {
        if (!IsRunning())
            emit finished(outcome);
    }, Qt::QueuedConnection);
}

void OrderUploader::ftpCommandStarted(FtpClient::Command command)
{
    // Commands of the removal would otherwise overwrite m_command and the status line with upload
    // steps.
    if (m_removing)
        return;
    // m_command lets the progress handler count only the bytes of the Put step.
    m_command = command;
    Status(StartedText(command));
}

void OrderUploader::ftpCommandFinished(FtpClient::Command command, bool error)
{
    if (m_removing)
        return;
    if (!error) {
        // Done only once the server confirmed the whole file; the end tells that.
        if (command == FtpClient::Command::Put)
            return;
        Status(FinishedText(command, false));
        return;
    }
    // The step told is derived from both the client's error and the reported command, not from the
    // command alone.
    const FtpClient::Command step = FtpClient::FailedStep(m_ftp->GetError(), command);
    // Kept after it is shown: ftpDone later uses it as the end text of the failure.
    m_failureText = FailureText(step, m_ftp->ErrorMessage(tvp::keys::OrdersTlsRequired));
    Status(m_failureText);
}

void OrderUploader::ftpDone(bool error)
{
    if (m_removing) {
        // A failed removal adds the client's error to the saved log line, joined by "; ", and
        // tells that the file may remain; a successful one ends with the saved text alone.
        if (error)
            End(m_removalOutcome,
                m_removalLog.isEmpty() ? m_ftp->ErrorText() : m_removalLog + QStringLiteral("; ") + m_ftp->ErrorText(),
                m_removalText + QLatin1Char(' ') + RemainsText(m_remoteName));
        else
            End(m_removalOutcome, m_removalLog, m_removalText);
        return;
    }
    if (error) {
        // libcurl's message names no password: the client gives it only as a login option.
        const QString log = m_ftp->ErrorText();
        // Saved before End, so End can report a time limit apart from other failures.
        m_failureEnd = TransferOutcome::EndOf(m_ftp->GetError());
        // A refusal to store leaves nothing; anything later may have left part of the file.
        if (m_ftp->UploadBegun() && m_ftp->GetError() != FtpClient::Error::NoPermission)
            RemovePartialFile(Outcome::Failed, m_failureText, log);
        else
            End(Outcome::Failed, log, m_failureText);
        return;
    }
    // Told once, with the notes of the end.
    QString text = FinishedText(FtpClient::Command::Put, false);
    // A login without encryption is noted in the success text, naming the host.
    if (m_ftp->LoggedInClear())
        text += QLatin1Char(' ') + FtpClient::ClearLoginText(m_host);
    End(Outcome::Sent, QString(), text);
}

void OrderUploader::Status(const QString& text)
{
    // Empty texts are dropped, so callers can pass a step's text without checking it.
    if (!text.isEmpty())
        emit statusChanged(text);
}
