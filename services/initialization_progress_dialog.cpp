#include "initialization_progress_dialog.h"

#include "log.h"
#include "protected_password.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "update_installer.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

UpdateCheckEnvironment& TheEnvironment()
{
    static UpdateCheckEnvironment environment;
    return environment;
}

constexpr int MaxSignatureBytes = 1024;

} // namespace

InitializationProgressDialog::InitializationProgressDialog(QWidget* parent, bool forceCheck)
    : QProgressDialog(parent, Qt::WindowFlags())
{
    setAutoClose(false);
    setCancelButton(nullptr);
    setWindowFlags(Qt::SplashScreen);
    setWindowModality(Qt::WindowModal);
    SetLabel(tr("Running..."), tr("Initialization"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - geometry().center());

    if (tvp::ReadSetting(tvp::keys::AutoCheckUpdates).toBool() || forceCheck) {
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

void InitializationProgressDialog::SetEnvironment(const UpdateCheckEnvironment& environment)
{
    TheEnvironment() = environment;
}

UpdateCheckEnvironment& InitializationProgressDialog::Environment()
{
    return TheEnvironment();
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
              << tvp::ReadPassword(tvp::keys::UpdatesPassword)
              << tvp::ReadSetting(tvp::keys::UpdatesStartDir).toString();
    m_tlsRequired = tvp::ReadSetting(tvp::keys::UpdatesTlsRequired).toBool();
}

void InitializationProgressDialog::ConnectToServer()
{
    if (m_account.value(0).isEmpty()) {
        // No server was supplied: nothing goes out, and the check ends as a failed connection.
        tvp::LogInfo(QStringLiteral("Update server not configured."));
        Fail(tr("Unable to connect to host. Check your internet onnection."), QString());
        m_connectFailed = true;
        return;
    }
    FtpAccount account;
    account.host = m_account[0];
    account.userName = m_account[1];
    account.password = m_account[2];
    account.startDir = m_account[3];
    account.tlsRequired = m_tlsRequired;
    m_ftp = new FtpClient(account, this);
    m_ftp->SetLimits(TheEnvironment().limits);
    m_ftp->SetCaFile(TheEnvironment().caFile);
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
    m_done = true;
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
        if (failure == FtpClient::Error::TimedOut) {
            connectionTimeOut();
            return;
        }
        if (failure == FtpClient::Error::TlsFailed) {
            tvp::LogError(QStringLiteral("Secure connection to the update server failed: ") + m_ftp->ErrorText());
            m_connectFailed = true;
            Fail(tr("Unable to connect to host. Check your internet onnection."), QString());
            return;
        }
        if (failure == FtpClient::Error::Inactive) {
            m_checkFailed = true;
            Fail(tr("The server does not answer"), QStringLiteral("The update server does not answer."));
            return;
        }
        switch (command) {
        case FtpClient::Command::Connect:
            m_connectFailed = true;
            Fail(tr("Unable to connect to host. Check your internet onnection."), QString());
            break;
        case FtpClient::Command::Login:
            if (failure == FtpClient::Error::LoginFailed)
                m_loginFailed = true;
            else
                m_checkFailed = true;
            Fail(failure == FtpClient::Error::LoginFailed ? tr("Wrong username or password")
                                                         : tr("Unable to get aviable updates list"),
                 QString());
            break;
        case FtpClient::Command::ChangeDir:
            m_checkFailed = true;
            Fail(tr("Unable to change directory"), QString());
            break;
        case FtpClient::Command::Get:
            if (m_step == Step::Signature)
                SignatureDownloaded(true);
            else
                InstallerDownloaded(true);
            break;
        default:
            m_checkFailed = true;
            Fail(tr("Unable to get aviable updates list"), QString());
            break;
        }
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
        m_done = true;
        return;
    }
    bool yes = false;
    const UpdateCheckEnvironment& environment = TheEnvironment();
    if (environment.askDownload) {
        yes = environment.askDownload(this, m_updateUrlInfo.name, m_updateUrlInfo.size);
    } else {
        QMessageBox box(QMessageBox::Information, tr("Update"),
                        tr("Program update found.\n\nFile: %1\nSize: %2\n\nStrongly recomended to download and install "
                           "it.\nDo you want to download it?")
                            .arg(m_updateUrlInfo.name, tvp::ByteSizeToText(quint32(m_updateUrlInfo.size))),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        yes = box.exec() == QMessageBox::Yes;
    }
    if (!yes) {
        m_declined = true;
        Status(tr("User does not attept to install update"));
        tvp::LogInfo(QStringLiteral("User does not attept to install update"));
        m_done = true;
        return;
    }
    tvp::LogInfo(QStringLiteral("Starting download..."));
    // The bytes stay in memory, capped by the listed size, until the signature checked them.
    qint64 cap = environment.maxInstallerBytes;
    if (m_updateUrlInfo.size > 0)
        cap = qMin(cap, m_updateUrlInfo.size);
    m_step = Step::Installer;
    if (!m_ftp->Get(m_updateUrlInfo.name, cap, true)) {
        m_checkFailed = true;
        Fail(tr("Error downloading update"), QStringLiteral("Error downloading update"));
    }
}

void InitializationProgressDialog::InstallerDownloaded(bool error)
{
    if (error) {
        m_checkFailed = true;
        Fail(tr("Error downloading update"), QStringLiteral("Error downloading update"));
        return;
    }
    m_data = m_ftp->Data();
    m_step = Step::Signature;
    if (!m_ftp->Get(m_updateUrlInfo.name + QStringLiteral(".sig"), MaxSignatureBytes, true))
        SignatureDownloaded(true);
}

void InitializationProgressDialog::SignatureDownloaded(bool error)
{
    const QString name = m_updateUrlInfo.name;
    const QString notVerified = tr("The downloaded update could not be verified and was not started");
    if (error || !tvp::VerifyInstaller(name, m_data, m_ftp->Data(),
                                       tvp::ReadSetting(tvp::keys::UpdatePublicKey).toString())) {
        tvp::LogError(QStringLiteral("Update %1: its signature is missing or does not match.").arg(name));
        m_data.clear();
        m_checkFailed = true;
        Fail(notVerified, QString());
        return;
    }
    Status(tr("Update downloaded successful."));
    tvp::LogInfo(QStringLiteral("Update downloaded successful."));
    QString writeError;
    const QString path = tvp::WriteInstaller(TheEnvironment().updatesFolder, name, m_data, &writeError);
    m_data.clear();
    if (path.isEmpty()) {
        tvp::LogError(tr("Ошибка открытия файла на запись обновления!") + QStringLiteral(" ") + writeError);
        m_checkFailed = true;
        m_failureText = tr("Error downloading update");
    } else {
        m_downloadedPath = path;
    }
    m_done = true;
}

void InitializationProgressDialog::updateDataTransferProgress(qint64 done, qint64 total)
{
    setMaximum(int(total));
    setValue(int(done));
}

void InitializationProgressDialog::connectionTimeOut()
{
    if (m_connected) {
        m_timedOut = false;
        return;
    }
    m_timedOut = true;
    Fail(tr("Connection timeout"), tr("Connection timeout"));
}
