#include "initialization_progress_dialog.h"

#include "log.h"
#include "password_prompt_dialog.h"
#include "protected_password.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "update_installer.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <limits>

namespace {

const UpdateCheckEnvironment& TheEnvironment()
{
    return GetServicesTestSeams().updateCheck;
}

constexpr int MaxSignatureBytes = 1024;

} // namespace

QPointer<InitializationProgressDialog> InitializationProgressDialog::s_running;

InitializationProgressDialog::InitializationProgressDialog(QWidget* parent, bool forceCheck, Mode mode)
    : QProgressDialog(parent, Qt::WindowFlags())
    , m_mode(mode)
{
    setAutoClose(false);
    setAutoReset(false);
    setCancelButton(nullptr);
    if (mode == Mode::Background) {
        // Never shown: QProgressDialog would show itself once its minimum duration passed.
        setMinimumDuration(std::numeric_limits<int>::max());
    } else {
        setWindowFlags(Qt::SplashScreen);
        setWindowModality(Qt::WindowModal);
    }
    SetLabel(tr("Running..."), tr("Initialization"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - geometry().center());

    if (mode != Mode::LoadingOnly && (tvp::ReadSetting(tvp::keys::AutoCheckUpdates).toBool() || forceCheck)) {
        if (s_running && !s_running->m_done) {
            tvp::LogInfo(QStringLiteral("Update check: the earlier check is cancelled for this one."));
            s_running->Cancel();
        }
        s_running = this;
        if (mode == Mode::Splash) {
            // The button ends the check; the base class would only hide the window.
            setCancelButtonText(tr("Отмена"));
            disconnect(this, &QProgressDialog::canceled, nullptr, nullptr);
            connect(this, &QProgressDialog::canceled, this, &InitializationProgressDialog::Cancel);
        }
        ReadUpdatesAccount();
        ConnectToServer();
        tvp::LogInfo(QStringLiteral("Checking updates."));
    } else {
        m_done = true;
    }
}

InitializationProgressDialog::~InitializationProgressDialog()
{
    if (m_account.size() > 2)
        m_account[2].fill(QLatin1Char('\0'));
}

void InitializationProgressDialog::Cancel()
{
    if (m_done)
        return;
    if (m_ftp)
        m_ftp->Abort();
    m_writer.Discard();
    m_cancelled = true;
    Status(tr("Проверка обновлений отменена."));
    tvp::LogInfo(QStringLiteral("Update check cancelled by the user."));
    SetDone();
}

void InitializationProgressDialog::SetDone()
{
    if (m_done)
        return;
    m_done = true;
    if (m_mode == Mode::Splash)
        setCancelButton(nullptr);
    emit finished();
}

QString InitializationProgressDialog::LabelHtml(const QString& title, const QString& text)
{
    QString html = QStringLiteral("<img src = \"logo.jpg\">");
    if (!title.isEmpty())
        html += tr("<br><b>%1</b>").arg(title);
    if (!text.isEmpty())
        html += tr("<br>%1").arg(text);
    return html;
}

void InitializationProgressDialog::SetLabel(const QString& title, const QString& text)
{
    setLabelText(LabelHtml(title, text));
}

void InitializationProgressDialog::Status(const QString& text)
{
    SetLabel(tr("Updates checking"), text);
}

void InitializationProgressDialog::ReadUpdatesAccount()
{
    m_account.clear();
    m_account << tvp::ReadSetting(tvp::keys::UpdatesHost).toString()
              << tvp::ReadSetting(tvp::keys::UpdatesUserName).toString()
              << QString() << tvp::ReadSetting(tvp::keys::UpdatesStartDir).toString();
    m_tlsRequired = tvp::ReadSetting(tvp::keys::UpdatesTlsRequired).toBool();
    m_certificateFile = tvp::ReadSetting(tvp::keys::UpdatesCertificateFile).toString();
    // Without a server there is no password to ask for.
    if (!m_account[0].trimmed().isEmpty())
        m_account[2] = tvp::ReadPassword(tvp::keys::UpdatesPassword, &m_passwordUnavailable);
}

void InitializationProgressDialog::ConnectToServer()
{
    if (m_account.value(0).trimmed().isEmpty()) {
        // No server was supplied: nothing goes out, and no password is asked for.
        m_serverNotSet = true;
        Fail(tr("Сервер обновлений не указан в настройках."), QStringLiteral("Update server not configured."));
        return;
    }
    if (!FtpClient::ParseHost(m_account[0])) {
        m_serverNotSet = true;
        Fail(tr("Адрес сервера обновлений «%1» в настройках не распознан.").arg(m_account[0]),
             QStringLiteral("Update server address not usable."));
        return;
    }
    // No password store, or the server refused the last password: asked for.
    if (!tvp::AskPasswordIfNeeded(nullptr, tr("Сервер обновлений"), tvp::keys::UpdatesPassword, m_passwordUnavailable,
                                  &m_account[2])) {
        m_checkFailed = true;
        Fail(m_passwordUnavailable ? tr("Хранилище паролей недоступно, а пароль сервера обновлений не введён.")
                                   : tr("Пароль сервера обновлений не введён."),
             QStringLiteral("Update check: no password was given."));
        return;
    }
    FtpAccount account;
    account.host = m_account[0];
    account.userName = m_account[1];
    account.password = m_account[2];
    account.startDir = m_account[3];
    account.tlsRequired = m_tlsRequired;
    account.certificateFile = m_certificateFile.isEmpty() ? TheEnvironment().caFile : m_certificateFile;
    m_ftp = new FtpClient(account, this);
    m_ftp->SetLimits(TheEnvironment().limits);
    connect(m_ftp, &FtpClient::commandStarted, this, &InitializationProgressDialog::ftpCommandStarted);
    connect(m_ftp, &FtpClient::commandFinished, this, &InitializationProgressDialog::ftpCommandFinished);
    connect(m_ftp, &FtpClient::transferProgress, this, &InitializationProgressDialog::updateDataTransferProgress);
    tvp::LogInfo(QStringLiteral("Connecting..."));
    m_step = Step::Listing;
    if (!m_ftp->List(true))
        Fail(tr("Unable to connect to host. Check your internet onnection."), QString());
}

void InitializationProgressDialog::Fail(const QString& label, const QString& log)
{
    Status(label);
    tvp::LogInfo(log.isEmpty() ? label : log);
    m_failureText = label;
    SetDone();
}

void InitializationProgressDialog::ftpCommandStarted(FtpClient::Command command)
{
    QString text;
    switch (command) {
    case FtpClient::Command::Connect:
        m_connected = false;
        text = tr("Connecting to %1").arg(m_account.value(0));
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

void InitializationProgressDialog::ftpCommandFinished(FtpClient::Command command, bool error)
{
    if (m_done)
        return;
    if (error) {
        const FtpClient::Error failure = m_ftp->GetError();
        // The label and the caller's message tell the cause; the log has libcurl's own words too.
        const QString cause = m_ftp->ErrorMessage(tvp::keys::UpdatesTlsRequired);
        const QString log = QStringLiteral("Update check failed: %1 (%2)").arg(cause, m_ftp->ErrorText());
        if (command == FtpClient::Command::Get) {
            if (m_step == Step::Signature)
                SignatureDownloaded(true);
            else
                InstallerDownloaded(true);
            return;
        }
        switch (failure) {
        case FtpClient::Error::TimedOut:
            if (m_connected) {
                m_timedOut = false;
                m_checkFailed = true;
            } else {
                m_timedOut = true;
            }
            break;
        case FtpClient::Error::HostNotFound:
        case FtpClient::Error::ConnectFailed:
        case FtpClient::Error::TlsFailed:
        case FtpClient::Error::CertificateUntrusted:
        case FtpClient::Error::CertificateWrongHost:
        case FtpClient::Error::CertificateFileBad:
            m_connectFailed = true;
            break;
        case FtpClient::Error::LoginFailed:
            m_loginFailed = true;
            // Asked for again, with the reason, before the next check.
            tvp::SetPasswordRejected(tvp::keys::UpdatesPassword, cause);
            break;
        default:
            m_checkFailed = true;
            break;
        }
        Fail(cause, log);
        return;
    }

    switch (command) {
    case FtpClient::Command::Connect:
        m_connectFailed = false;
        m_connected = true;
        Status(tr("Connected"));
        tvp::LogInfo(tr("Connected"));
        break;
    case FtpClient::Command::Login:
        m_loginFailed = false;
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
        for (const FtpEntry& entry : m_ftp->Entries())
            urlListInfo(entry);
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

void InitializationProgressDialog::urlListInfo(const FtpEntry& entry)
{
    // A name from the server is shown only with its control characters made harmless.
    QString shown = entry.name;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    tvp::LogInfo(shown);
    if (!entry.isFile) {
        tvp::LogInfo(QStringLiteral("urlInfo: !urlInfo.isFile()"));
        return;
    }
    if (!tvp::IsPlainFileName(entry.name)) {
        tvp::LogInfo(QStringLiteral("urlInfo: bad name"));
        return;
    }
    Version fromVersion;
    Version toVersion;
    if (!tvp::ParseUpdateFileName(fromVersion, toVersion, entry.name)) {
        tvp::LogInfo(QStringLiteral("urlInfo: !parseUpdateFileName"));
        return;
    }
    const Version current = Version::GetCurrent();
    if (fromVersion != current) {
        const QString format = QCoreApplication::translate("General", "%1.%2.%3.%4.%5(Base %6)");
        tvp::LogInfo(QStringLiteral("urlInfo: sourceVersion (%1) != urlVersion (%2)")
                         .arg(fromVersion.ToString(format), current.ToString(format)));
        return;
    }
    if (toVersion > m_maxTargetVersion) {
        m_maxTargetVersion = toVersion;
        m_updateUrlInfo = entry;
        m_updateFound = true;
    } else {
        tvp::LogInfo(QStringLiteral("!(targetVersion > m_maxTargetVersion)"));
    }
}

void InitializationProgressDialog::Offer()
{
    if (!m_updateFound) {
        Status(tr("New updates not found"));
        tvp::LogInfo(QStringLiteral("New updates not found"));
        SetDone();
        return;
    }
    const UpdateCheckEnvironment& environment = TheEnvironment();
    // Refused by its listed size before a byte of it is fetched.
    if (m_updateUrlInfo.size > environment.maxInstallerBytes) {
        tvp::LogError(QStringLiteral("Update %1 is listed with %2 bytes, more than an installer may have (%3); not downloaded.")
                          .arg(m_updateUrlInfo.name)
                          .arg(m_updateUrlInfo.size)
                          .arg(environment.maxInstallerBytes));
        m_checkFailed = true;
        Fail(tr("Файл обновления слишком велик (%1) и не был загружен.").arg(tvp::ByteSizeToText(quint64(m_updateUrlInfo.size))),
             QString());
        return;
    }
    bool yes = false;
    if (environment.askDownload) {
        yes = environment.askDownload(this, m_updateUrlInfo.name, m_updateUrlInfo.size);
    } else {
        // A check in the background asks over the window it runs for.
        QWidget* owner = m_mode == Mode::Background ? parentWidget() : this;
        QMessageBox box(QMessageBox::Information, tr("Update"),
                        tr("Program update found.\n\nFile: %1\nSize: %2\n\nStrongly recomended to download and install "
                           "it.\nDo you want to download it?")
                            .arg(m_updateUrlInfo.name, tvp::ByteSizeToText(quint64(m_updateUrlInfo.size))),
                        QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::Yes);
        yes = box.exec() == QMessageBox::Yes;
    }
    // Cancelled while the question was up.
    if (m_done)
        return;
    if (!yes) {
        m_declined = true;
        Status(tr("User does not attept to install update"));
        tvp::LogInfo(QStringLiteral("User does not attept to install update"));
        SetDone();
        return;
    }
    m_offerAccepted = true;
    tvp::LogInfo(QStringLiteral("Starting download..."));
    // The signature comes first, so that the installer is checked while it arrives.
    m_step = Step::Signature;
    if (!m_ftp->Get(m_updateUrlInfo.name + QStringLiteral(".sig"), MaxSignatureBytes, true))
        SignatureDownloaded(true);
}

void InitializationProgressDialog::SignatureDownloaded(bool error)
{
    const UpdateCheckEnvironment& environment = TheEnvironment();
    const QString name = m_updateUrlInfo.name;
    if (error) {
        // No signature to check the installer against: nothing of it is fetched.
        tvp::LogError(QStringLiteral("Update %1: its signature could not be fetched (%2).").arg(name, m_ftp->ErrorText()));
        m_checkFailed = true;
        if (m_ftp->GetError() == FtpClient::Error::NotFound)
            Fail(tr("Обновление %1 не загружено: на сервере нет его подписи (%1.sig), без неё подлинность обновления "
                    "проверить нельзя.")
                     .arg(name),
                 QString());
        else
            Fail(m_ftp->ErrorMessage(tvp::keys::UpdatesTlsRequired), QString());
        return;
    }
    if (!m_verifier.Begin(name, m_ftp->Data(), environment.publicKeyHex)) {
        NotVerified();
        return;
    }
    QString writeError;
    if (!m_writer.Open(environment.updatesFolder, name, &writeError)) {
        tvp::LogError(tr("Ошибка открытия файла на запись обновления!") + QStringLiteral(" ") + writeError);
        m_checkFailed = true;
        Fail(tr("Error downloading update"), QStringLiteral("Error downloading update"));
        return;
    }
    // Never more than the listed size, and never more than any installer may have.
    qint64 cap = environment.maxInstallerBytes;
    if (m_updateUrlInfo.size > 0)
        cap = qMin(cap, m_updateUrlInfo.size);
    m_step = Step::Installer;
    const bool started = m_ftp->Get(name, cap, true, [this](const char* data, qint64 size) {
        m_verifier.Add(data, size);
        return m_writer.Write(data, size);
    });
    if (!started)
        InstallerDownloaded(true);
}

void InitializationProgressDialog::InstallerDownloaded(bool error)
{
    if (error) {
        m_writer.Discard();
        m_checkFailed = true;
        Fail(tr("Error downloading update"), QStringLiteral("Error downloading update"));
        return;
    }
    if (!m_verifier.Verify()) {
        m_writer.Discard();
        NotVerified();
        return;
    }
    Status(tr("Update downloaded successful."));
    tvp::LogInfo(QStringLiteral("Update downloaded successful."));
    QString writeError;
    const QString path = m_writer.Commit(&writeError);
    if (path.isEmpty()) {
        tvp::LogError(tr("Ошибка открытия файла на запись обновления!") + QStringLiteral(" ") + writeError);
        m_checkFailed = true;
        m_failureText = tr("Error downloading update");
    } else {
        m_downloadedPath = path;
    }
    SetDone();
}

void InitializationProgressDialog::NotVerified()
{
    tvp::LogError(QStringLiteral("Update %1: its signature is missing or does not match.").arg(m_updateUrlInfo.name));
    m_checkFailed = true;
    Fail(tr("The downloaded update could not be verified and was not started"), QString());
}

void InitializationProgressDialog::updateDataTransferProgress(qint64 done, qint64 total)
{
    setMaximum(int(total));
    setValue(int(done));
}
