/*
 * Runs one update check. It reads the updates account from the settings and gets a password,
 * prompting only when the user started the check. It then lists the server folder, picks the
 * newest installer built from exactly the running version and asks the user about it. After that
 * it downloads the signature and then the installer, passing each chunk to a verifier and a
 * writer. FtpClient signals drive the steps through ftpCommandStarted and ftpCommandFinished, and
 * m_step tells which Get has finished. Every end passes through End, which sets m_outcome once and
 * posts finished. A static pointer to the newest check lets a new Start cancel an older one.
 */
#include "update_check.h"

#include "log.h"
#include "password_prompt_dialog.h"
#include "protected_password.h"
#include "services_state.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "update_offer_dialog.h"

#include <QCoreApplication>

namespace {

// The environment supplies the fallback CA file, the public key, the folder for downloads and,
// when set, a replacement for the offer dialog.
const UpdateCheckEnvironment& TheEnvironment()
{
    return GetServicesTestSeams().updateCheck;
}

// Passed as the size limit of the signature's Get.
constexpr int MaxSignatureBytes = 1024;
// An update folder lists a few installers and their signatures; its listing's deadline is that of
// so many bytes, so that a server that lists ever so slowly ends the check within a minute.
constexpr qint64 MaxListingBytes = qint64(64) << 10;
// The entries of a listing that the log shows one by one; the rest are counted.
constexpr int MaxLoggedEntries = 40;

} // namespace

// Start points this at the newest check. It is a QPointer, so it reads null once that check is
// destroyed.
QPointer<UpdateCheck> UpdateCheck::s_running;

UpdateCheck::UpdateCheck(QWidget* questionOwner, QObject* parent)
    : QObject(parent)
    , m_questionOwner(questionOwner)
{
}

UpdateCheck::~UpdateCheck()
{
    // A check that still runs leaves nothing behind: the client ends its transfer as it goes.
    m_writer.Discard();
}

namespace {

// The updates account of the settings, without its password.
FtpAccount UpdatesAccount()
{
    // The password stays empty here; passwordKey names the setting it is read from. The
    // environment's CA file is used only when the certificate setting is empty.
    FtpAccount account;
    account.host = tvp::ReadSetting(tvp::keys::UpdatesHost).toString();
    account.userName = tvp::ReadSetting(tvp::keys::UpdatesUserName).toString();
    account.startDir = tvp::ReadSetting(tvp::keys::UpdatesStartDir).toString();
    account.tlsRequired = tvp::ReadSetting(tvp::keys::UpdatesTlsRequired).toBool();
    const QString certificate = tvp::ReadSetting(tvp::keys::UpdatesCertificateFile).toString();
    account.certificateFile = certificate.isEmpty() ? TheEnvironment().caFile : certificate;
    account.passwordKey = tvp::keys::UpdatesPassword;
    return account;
}

} // namespace

// Reads the password synchronously. userStarted picks the reader that may ask the user to unlock
// the store; otherwise the reader never asks.
FtpAccount UpdateCheck::ReadUpdatesAccount(bool* passwordUnavailable, bool userStarted)
{
    FtpAccount account = UpdatesAccount();
    // Without a server there is no password to ask for.
    if (!account.host.trimmed().isEmpty())
        account.password = userStarted ? tvp::ReadPassword(tvp::keys::UpdatesPassword, passwordUnavailable)
                                       : tvp::ReadPasswordWithoutQuestion(tvp::keys::UpdatesPassword, passwordUnavailable);
    return account;
}

// The password is read asynchronously: the reader is handed this check and a callback, which calls
// Start once the store answers. An empty host skips the read, and Start then ends the check at
// once as ServerNotSet.
void UpdateCheck::StartInBackground(const TransferLimits& limits, bool userStarted)
{
    const FtpAccount account = UpdatesAccount();
    if (account.host.trimmed().isEmpty()) {
        Start(account, limits, false, userStarted);
        return;
    }
    // Both readers are used with the same arguments, so either one is picked into a single
    // variable. Only the user-started one may ask the store to unlock.
    const auto read = userStarted ? tvp::ReadPasswordAskingWithoutWaiting : tvp::ReadPasswordWithoutWaiting;
    read(tvp::keys::UpdatesPassword, this,
        [this, account, limits, userStarted](const QString& password, bool unavailable) {
            // Cancelled while the store was asked.
            if (IsDone())
                return;
            // The captured account is const inside this non-mutable lambda, so a copy takes the
            // password. The copy is overwritten with zeros as soon as Start returns.
            FtpAccount given = account;
            given.password = password;
            Start(given, limits, unavailable, userStarted);
            given.password.fill(QLatin1Char('\0'));
        });
}

void UpdateCheck::Start(const FtpAccount& account, const TransferLimits& limits, bool passwordUnavailable,
                        bool userStarted)
{
    // A second Start on the same object does nothing, because a client already exists or the
    // outcome is already set.
    if (m_ftp || IsDone())
        return;
    // Only another check that is still running is cancelled. The pointer then moves to this check,
    // even if it ends at once below.
    if (s_running && s_running != this && !s_running->IsDone()) {
        tvp::LogInfo(tr("Проверка обновлений: предыдущая проверка отменена ради новой."));
        s_running->Cancel();
    }
    s_running = this;
    m_host = account.host;
    m_limits = limits;
    if (account.host.trimmed().isEmpty()) {
        // No server was supplied: nothing goes out, and no password is asked for.
        Fail(Outcome::ServerNotSet, tr("Сервер обновлений не указан в настройках."), QString());
        return;
    }
    // A host that FtpClient cannot parse also ends as ServerNotSet, before any password is read or
    // asked for.
    if (!FtpClient::ParseHost(account.host)) {
        Fail(Outcome::ServerNotSet, tr("Адрес сервера обновлений «%1» в настройках не распознан.").arg(account.host),
             QString());
        return;
    }
    // TakePassword may fill this copy from a prompt. When it returns false, it has already ended
    // the check.
    FtpAccount given = account;
    if (!TakePassword(&given, passwordUnavailable, userStarted))
        return;
    m_ftp = new FtpClient(given, this);
    // The copy's password is zeroed once the client has been built from it.
    given.password.fill(QLatin1Char('\0'));
    m_ftp->SetLimits(limits.ftp);
    connect(m_ftp, &FtpClient::commandStarted, this, &UpdateCheck::ftpCommandStarted);
    connect(m_ftp, &FtpClient::commandFinished, this, &UpdateCheck::ftpCommandFinished);
    connect(m_ftp, &FtpClient::transferProgress, this, &UpdateCheck::progressChanged);
    tvp::LogInfo(QStringLiteral("Connecting..."));
    // Listing is the first step; m_step changes only after the user accepts the offer.
    m_step = Step::Listing;
    // The listing gets its own byte limit. If List cannot even start, the client's error chooses
    // between LoginFailed and ConnectFailed. Command::None leaves FtpClient::FailedStep to pick
    // the step from the error.
    if (!m_ftp->List(true, MaxListingBytes))
        FailStep(m_ftp->GetError() == FtpClient::Error::LoginFailed ? Outcome::LoginFailed : Outcome::ConnectFailed,
                 FtpClient::Command::None);
}

// Checks the cases in order. A usable password returns true at once. A check the user did not
// start never prompts: it ends as PasswordNeeded, naming a locked store first, then a silent
// store, then the rejection or the missing password. A user-started check asks, and when nothing
// is entered the failure text again names the store's state.
bool UpdateCheck::TakePassword(FtpAccount* account, bool passwordUnavailable, bool userStarted)
{
    // A non-empty rejection makes even a stored password unusable, so it is not sent again.
    const QString rejection = tvp::PasswordRejection(tvp::keys::UpdatesPassword);
    // Never an empty password: that is a failed login the server keeps and the user never hears of.
    if (!passwordUnavailable && rejection.isEmpty() && !account->password.isEmpty())
        return true;
    if (!userStarted) {
        // A locked store holds the password still: it is read once the user checks from the menu.
        if (passwordUnavailable && tvp::StoreLockedAtLastRead(tvp::keys::UpdatesPassword)) {
            Fail(Outcome::PasswordNeeded,
                 tr("Обновления не проверены: хранилище паролей заблокировано. Проверка из меню «Справка» "
                    "попросит его разблокировать."),
                 QString());
            return false;
        }
        // A store that did not answer may hold the password still: nothing is said of it being set,
        // and the cause comes first, within what the status bar shows of the line.
        if (passwordUnavailable && tvp::StoreSilentAtLastRead(tvp::keys::UpdatesPassword)) {
            Fail(Outcome::PasswordNeeded,
                 tr("Обновления не проверены: хранилище паролей не ответило. Проверка из меню «Справка» спросит "
                    "пароль или прочтёт его, когда хранилище ответит."),
                 QString());
            return false;
        }
        // Example: the store answered, nothing was rejected and the password is empty, so why is
        // the plain sentence that no password is set.
        const QString why = !rejection.isEmpty()   ? rejection
                            : passwordUnavailable ? tr("Хранилище паролей недоступно, а пароль сервера обновлений не "
                                                       "задан.")
                                                  : tr("Пароль сервера обновлений не задан.");
        Fail(Outcome::PasswordNeeded,
             tr("Обновления не проверены. %1 Пароль будет спрошен при проверке обновлений из меню.").arg(why),
             QString());
        return false;
    }
    // No password store, none set, or the server refused the last one: asked for.
    if (!tvp::AskPasswordIfNeeded(m_questionOwner, tr("Сервер обновлений"), tvp::keys::UpdatesPassword,
                                  passwordUnavailable, &account->password)) {
        Fail(Outcome::PasswordNeeded,
             !passwordUnavailable ? tr("Пароль сервера обновлений не введён.")
             : tvp::StoreLockedAtLastRead(tvp::keys::UpdatesPassword)
                 ? tr("Хранилище паролей не разблокировано, а пароль сервера обновлений не введён.")
             : tvp::StoreSilentAtLastRead(tvp::keys::UpdatesPassword)
                 ? tr("Хранилище паролей не ответило, а пароль сервера обновлений не введён.")
                 : tr("Хранилище паролей недоступно, а пароль сервера обновлений не введён."),
             QString());
        return false;
    }
    return true;
}

// Aborts the client and discards any partly written installer before End, so the queued finished
// carries Cancelled. A call after any end does nothing.
void UpdateCheck::Cancel()
{
    if (IsDone())
        return;
    if (m_ftp)
        m_ftp->Abort();
    m_writer.Discard();
    Status(tr("Проверка обновлений отменена."));
    tvp::LogInfo(tr("Проверка обновлений отменена."));
    End(Outcome::Cancelled);
}

// Only the first end counts: every later call returns here, so finished is posted once.
void UpdateCheck::End(Outcome outcome)
{
    if (IsDone())
        return;
    m_outcome = outcome;
    // Told from the event loop, also when the check ended inside Start: whoever started it
    // connects afterwards.
    QMetaObject::invokeMethod(this, [this]() { emit finished(GetTransferOutcome()); }, Qt::QueuedConnection);
}

TransferOutcome UpdateCheck::GetTransferOutcome() const
{
    // Failed is the starting value. ServerNotSet, ConnectFailed, LoginFailed and PasswordNeeded
    // reach the default branch and stay Failed; the text still tells them apart.
    TransferOutcome outcome{TransferOutcome::End::Failed, OutcomeText()};
    switch (m_outcome) {
    case Outcome::UpToDate:
    case Outcome::Declined:
    case Outcome::Downloaded:
        outcome.end = TransferOutcome::End::Succeeded;
        break;
    case Outcome::Cancelled:
        outcome.end = TransferOutcome::End::Cancelled;
        break;
    case Outcome::TimedOut:
        outcome.end = TransferOutcome::End::TimedOut;
        break;
    case Outcome::Failed:
        // A limit passed later in the check is told as Failed with its own text; it is still the time.
        if (m_ftp && TransferOutcome::EndOf(m_ftp->GetError()) == TransferOutcome::End::TimedOut)
            outcome.end = TransferOutcome::End::TimedOut;
        break;
    default:
        break;
    }
    return outcome;
}

void UpdateCheck::Status(const QString& text)
{
    emit statusChanged(text);
}

QString UpdateCheck::NotWrittenText(const QString& cause)
{
    return tr("Обновление не удалось сохранить на диск: %1.").arg(cause);
}

// The label is emitted as the status, logged with the detail and kept as the failure text before
// End. OutcomeText prefers this text over its generic sentences.
void UpdateCheck::Fail(Outcome outcome, const QString& label, const QString& detail)
{
    Status(label);
    // The log has the same words, and libcurl's own beside them.
    LogTransferFailure(tr("Проверка обновлений"), label, detail);
    m_failureText = label;
    End(outcome);
}

QString UpdateCheck::FailedStepText(FtpClient::Command step) const
{
    switch (step) {
    case FtpClient::Command::Login:
        return tr("Вход на сервер обновлений не выполнен.");
    case FtpClient::Command::ChangeDir:
        return tr("Переход в папку обновлений не выполнен.");
    case FtpClient::Command::List:
        return tr("Список обновлений не получен.");
    case FtpClient::Command::Get:
        return m_step == Step::Signature ? tr("Подпись обновления %1 не загружена.").arg(m_updateUrlInfo.name)
                                         : tr("Обновление %1 не загружено.").arg(m_updateUrlInfo.name);
    default:
        return tr("Соединение с сервером обновлений не установлено.");
    }
}

// When the client gives no cause, a generic transfer-failure cause for the host is used.
// FtpClient::FailedStep chooses the step from the error and the command, and that step's text is
// joined to the cause.
void UpdateCheck::FailStep(Outcome outcome, FtpClient::Command command)
{
    const FtpClient::Error error = m_ftp->GetError();
    QString cause = m_ftp->ErrorMessage(tvp::keys::UpdatesTlsRequired);
    if (cause.isEmpty())
        cause = FtpClient::CauseText(FtpClient::Error::TransferFailed, m_host, QString(), QString(), tvp::keys::UpdatesTlsRequired);
    const QString text = FtpClient::FailureText(FailedStepText(FtpClient::FailedStep(error, command)), cause);
    Fail(outcome, text, m_ftp->ErrorText());
}

// Connect clears m_connected, so a time-out before the next successful connect ends as TimedOut
// rather than Failed. Commands without a case here emit no status.
void UpdateCheck::ftpCommandStarted(FtpClient::Command command)
{
    QString text;
    switch (command) {
    case FtpClient::Command::Connect:
        m_connected = false;
        text = tr("Connecting to %1").arg(m_host);
        break;
    case FtpClient::Command::Tls:
        text = tr("Установка защищённого соединения...");
        break;
    case FtpClient::Command::Login:
        text = tr("Login...");
        break;
    case FtpClient::Command::ChangeDir:
        text = tr("Changing directory...");
        break;
    case FtpClient::Command::Get:
        text = tr("Downloading file %1").arg(m_step == Step::Signature ? m_updateUrlInfo.name + QStringLiteral(".sig")
                                                                       : m_updateUrlInfo.name);
        break;
    default:
        return;
    }
    Status(text);
    tvp::LogInfo(text);
}

// Signals that arrive after the end are ignored, for example after Cancel aborted the client. A
// failed Get is passed to the step that was fetching, because that step cleans up the writer or
// reports a missing signature.
void UpdateCheck::ftpCommandFinished(FtpClient::Command command, bool error)
{
    if (IsDone())
        return;
    // Once any step has logged in without encryption, the flag stays set for OutcomeText.
    if (m_ftp->LoggedInClear())
        m_loggedInClear = true;
    if (error) {
        const FtpClient::Error failure = m_ftp->GetError();
        if (command == FtpClient::Command::Get) {
            if (m_step == Step::Signature)
                SignatureDownloaded(true);
            else
                InstallerDownloaded(true);
            return;
        }
        // Example: a time-out after Connect finished is Failed, and one before it is TimedOut.
        // Errors not listed stay Failed, although GetTransferOutcome still reports a time-limit
        // error as TimedOut.
        Outcome outcome = Outcome::Failed;
        switch (failure) {
        case FtpClient::Error::TimedOut:
            outcome = m_connected ? Outcome::Failed : Outcome::TimedOut;
            break;
        case FtpClient::Error::HostNotFound:
        case FtpClient::Error::ConnectFailed:
        case FtpClient::Error::TlsFailed:
        case FtpClient::Error::CertificateUntrusted:
        case FtpClient::Error::CertificateWrongHost:
        case FtpClient::Error::CertificateFileBad:
            outcome = Outcome::ConnectFailed;
            break;
        case FtpClient::Error::LoginFailed:
            outcome = Outcome::LoginFailed;
            break;
        default:
            break;
        }
        FailStep(outcome, command);
        return;
    }

    switch (command) {
    case FtpClient::Command::Connect:
        m_connected = true;
        Status(tr("Connected"));
        tvp::LogInfo(tr("Connected"));
        break;
    case FtpClient::Command::Login:
        Status(tr("Login success"));
        tvp::LogInfo(tr("Login success"));
        break;
    case FtpClient::Command::ChangeDir:
        Status(tr("Directory changed"));
        tvp::LogInfo(tr("Directory changed"));
        break;
    case FtpClient::Command::List:
        Status(tr("Получен список доступных обновлений"));
        tvp::LogInfo(tr("List of the aviable updates was recieved."));
        // The names are rebuilt from this listing; Offer looks for the installer's .sig among
        // them.
        m_listedNames.clear();
        // Every entry is checked as a candidate, but only the first MaxLoggedEntries write lines.
        // With 100 entries, 40 are logged, followed by one count line.
        for (qsizetype at = 0; at < m_ftp->Entries().size(); ++at) {
            const FtpEntry& entry = m_ftp->Entries().at(at);
            m_listedNames.insert(entry.name);
            // However long the listing, the log takes a few lines of it.
            urlListInfo(entry, at < MaxLoggedEntries);
        }
        if (m_ftp->Entries().size() > MaxLoggedEntries)
            tvp::LogInfo(tr("В списке обновлений записей: %1; в журнале показаны первые %2.")
                             .arg(m_ftp->Entries().size())
                             .arg(MaxLoggedEntries));
        Offer();
        break;
    case FtpClient::Command::Get:
        if (m_step == Step::Signature)
            SignatureDownloaded(false);
        else
            InstallerDownloaded(false);
        break;
    default:
        break;
    }
}

// Keeps the entry as the candidate only if it is a file with a plain name that parses as an update
// from exactly the running version to a version above the best so far. Because the comparison is
// strict, an equal version keeps the earlier entry.
void UpdateCheck::urlListInfo(const FtpEntry& entry, bool logged)
{
    const auto LogInfo = [logged](const QString& line) {
        if (logged)
            tvp::LogInfo(line);
    };
    // A name from the server is shown only with its control characters made harmless.
    QString shown = entry.name;
    // Only this logged copy is changed; the checks below use the name exactly as the server gave
    // it.
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    LogInfo(shown);
    if (!entry.isFile) {
        LogInfo(QStringLiteral("urlInfo: !urlInfo.isFile()"));
        return;
    }
    if (!tvp::IsPlainFileName(entry.name)) {
        LogInfo(QStringLiteral("urlInfo: bad name"));
        return;
    }
    Version fromVersion;
    Version toVersion;
    if (!tvp::ParseUpdateFileName(fromVersion, toVersion, entry.name, logged)) {
        LogInfo(QStringLiteral("urlInfo: !parseUpdateFileName"));
        return;
    }
    const Version current = Version::GetCurrent();
    if (fromVersion != current) {
        const QString format = QCoreApplication::translate("General", "%1.%2.%3.%4.%5(Base %6)");
        LogInfo(QStringLiteral("urlInfo: sourceVersion (%1) != urlVersion (%2)")
                         .arg(fromVersion.ToString(format), current.ToString(format)));
        return;
    }
    if (toVersion > m_maxTargetVersion) {
        m_maxTargetVersion = toVersion;
        m_updateUrlInfo = entry;
        m_updateFound = true;
    } else {
        LogInfo(QStringLiteral("!(targetVersion > m_maxTargetVersion)"));
    }
}

// Runs once the listing has finished. The size and signature checks come before the question, so
// the user is never offered an update that would be refused.
void UpdateCheck::Offer()
{
    if (!m_updateFound) {
        Status(tr("New updates not found"));
        tvp::LogInfo(QStringLiteral("New updates not found"));
        End(Outcome::UpToDate);
        return;
    }
    const UpdateCheckEnvironment& environment = TheEnvironment();
    // Refused by its listed size before a byte of it is fetched.
    if (m_updateUrlInfo.size > m_limits.maxBytes) {
        tvp::LogError(tr("Обновление %1: в списке его размер %2 байт, больше допустимого для обновления (%3 байт); не "
                         "загружено.")
                          .arg(m_updateUrlInfo.name)
                          .arg(m_updateUrlInfo.size)
                          .arg(m_limits.maxBytes));
        Fail(Outcome::Failed,
             tr("Файл обновления %1 (%2) больше допустимого (%3) и не был загружен. Сообщите об этом поставщику.")
                 .arg(m_updateUrlInfo.name, tvp::ByteSizeToText(quint64(m_updateUrlInfo.size)),
                      tvp::ByteSizeToText(quint64(m_limits.maxBytes))),
             QString());
        return;
    }
    // Nothing that could not be checked is offered: an installer without its signature beside it.
    if (!m_listedNames.contains(m_updateUrlInfo.name + QStringLiteral(".sig"))) {
        tvp::LogError(tr("Обновление %1: его подписи в списке нет, обновление не предложено.").arg(m_updateUrlInfo.name));
        Fail(Outcome::Failed, MissingSignatureText(m_updateUrlInfo.name), QString());
        return;
    }
    bool yes = false;
    // The environment's question, when set, replaces the dialog.
    if (environment.askDownload) {
        yes = environment.askDownload(m_questionOwner, m_updateUrlInfo.name, m_updateUrlInfo.size);
    } else {
        yes = UpdateOfferDialog::Ask(m_questionOwner, m_updateUrlInfo.name, m_updateUrlInfo.size);
    }
    // Cancelled while the question was up.
    if (IsDone())
        return;
    if (!yes) {
        Status(tr("User does not attept to install update"));
        tvp::LogInfo(tr("User does not attept to install update"));
        End(Outcome::Declined);
        return;
    }
    // Set before the download starts, so it stays true even if the download or verification fails
    // later.
    m_offerAccepted = true;
    tvp::LogInfo(QStringLiteral("Starting download..."));
    // The signature comes first, so that the installer is checked while it arrives.
    m_step = Step::Signature;
    // The signature has its own small cap. A Get that cannot start is handled like a failed
    // signature download.
    if (!m_ftp->Get(m_updateUrlInfo.name + QStringLiteral(".sig"), MaxSignatureBytes, true))
        SignatureDownloaded(true);
}

void UpdateCheck::SignatureDownloaded(bool error)
{
    const UpdateCheckEnvironment& environment = TheEnvironment();
    const QString name = m_updateUrlInfo.name;
    if (error) {
        // No signature to check the installer against: nothing of it is fetched.
        tvp::LogError(tr("Обновление %1: его подпись не загружена (%2).").arg(name, m_ftp->ErrorText()));
        // A signature file that is not found gets the same text as one missing from the listing;
        // any other error is reported as a failed Get step.
        if (m_ftp->GetError() == FtpClient::Error::NotFound)
            Fail(Outcome::Failed, MissingSignatureText(name), m_ftp->ErrorText());
        else
            FailStep(Outcome::Failed, FtpClient::Command::Get);
        return;
    }
    // The verifier is started with the signature before any installer byte arrives. A Begin that
    // fails is reported as a signature mismatch.
    if (!m_verifier.Begin(name, m_ftp->Data(), environment.publicKeyHex)) {
        NotVerified();
        return;
    }
    QString writeError;
    // The writer is opened before the Get so that the callback has a file to write each chunk
    // into.
    if (!m_writer.Open(environment.updatesFolder, name, &writeError)) {
        tvp::LogError(tr("Ошибка открытия файла на запись обновления!") + QStringLiteral(" ") + writeError);
        Fail(Outcome::Failed, NotWrittenText(writeError), QString());
        return;
    }
    // Never more than the listed size, and never more than any installer may have.
    qint64 cap = m_limits.maxBytes;
    // Example: an installer listed at 10 MB with a 256 MiB limit is capped at 10 MB. A listed size
    // of 0 leaves the limit unchanged.
    if (m_updateUrlInfo.size > 0)
        cap = qMin(cap, m_updateUrlInfo.size);
    m_step = Step::Installer;
    // Each chunk goes to the verifier first and then to the writer; the writer's result is what
    // the callback returns.
    const bool started = m_ftp->Get(name, cap, true, [this](const char* data, qint64 size) {
        m_verifier.Add(data, size);
        return m_writer.Write(data, size);
    });
    if (!started)
        InstallerDownloaded(true);
}

void UpdateCheck::InstallerDownloaded(bool error)
{
    if (error) {
        // The disk, not the download, may have stopped it.
        const QString writeFailure = m_writer.WriteFailure();
        m_writer.Discard();
        if (writeFailure.isEmpty())
            FailStep(Outcome::Failed, FtpClient::Command::Get);
        else
            Fail(Outcome::Failed, NotWrittenText(writeFailure), QString());
        return;
    }
    // The file is committed only after the whole installer has passed verification; a mismatch
    // discards it.
    if (!m_verifier.Verify()) {
        m_writer.Discard();
        NotVerified();
        return;
    }
    Status(tr("Update downloaded successful."));
    tvp::LogInfo(QStringLiteral("Update downloaded successful."));
    QString writeError;
    // Commit returns the final path, or an empty one on failure. Its failure sets the text
    // directly and goes to End, so no status line is emitted for it.
    const QString path = m_writer.Commit(&writeError);
    if (path.isEmpty()) {
        tvp::LogError(tr("Ошибка открытия файла на запись обновления!") + QStringLiteral(" ") + writeError);
        m_failureText = NotWrittenText(writeError);
        End(Outcome::Failed);
        return;
    }
    m_downloadedPath = path;
    End(Outcome::Downloaded);
}

void UpdateCheck::NotVerified()
{
    tvp::LogError(tr("Обновление %1: подпись не совпадает с загруженным файлом.").arg(m_updateUrlInfo.name));
    Fail(Outcome::Failed,
         tr("Обновление %1 не прошло проверку подлинности: его подпись не совпадает. Обновление удалено и не "
            "запущено. Повторите проверку обновлений позже; если ошибка повторится, сообщите о ней поставщику.")
             .arg(m_updateUrlInfo.name),
         QString());
}

QString UpdateCheck::MissingSignatureText(const QString& name)
{
    return tr("Обновление %1 не загружено: на сервере нет его подписи (%1.sig), без неё подлинность обновления "
              "проверить нельзя. Сообщите об этом поставщику.")
        .arg(name);
}

QString UpdateCheck::OutcomeText() const
{
    QString text = OutcomeText(m_outcome, m_failureText);
    // As the order's end: a check that ended well notes it; a failure's text is its cause alone,
    // and the log has the login's own warning.
    if (m_loggedInClear && m_outcome == Outcome::UpToDate)
        text += QLatin1Char(' ') + FtpClient::ClearLoginText(m_host);
    return text;
}

// Returns empty for the ends that need no message. Otherwise the specific failure text wins, and
// only without one does the outcome pick a generic sentence; UpToDate falls to the default.
QString UpdateCheck::OutcomeText(Outcome outcome, const QString& failureText)
{
    // The downloaded installer is offered to start next.
    if (outcome == Outcome::Cancelled || outcome == Outcome::Declined || outcome == Outcome::Downloaded)
        return QString();
    // The cause, also when no server is set: that comes before any password or connection.
    if (!failureText.isEmpty())
        return failureText;
    // The texts are the main window's, which asks for them.
    switch (outcome) {
    case Outcome::ConnectFailed:
        return QCoreApplication::translate("MainWindow", "Unable to connect to host. Check your internet onnection.");
    case Outcome::LoginFailed:
        return QCoreApplication::translate("MainWindow", "Wrong username or password");
    case Outcome::TimedOut:
        return QCoreApplication::translate("MainWindow", "Connection timeout");
    case Outcome::Failed:
    case Outcome::PasswordNeeded:
        return QCoreApplication::translate("MainWindow", "Unable to get aviable updates list");
    default:
        return QCoreApplication::translate("MainWindow", "Current version of program is up to date. No update needed.");
    }
}
