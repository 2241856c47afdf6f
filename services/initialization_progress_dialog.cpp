#include "initialization_progress_dialog.h"

#include "log.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "update_check.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

const char* const LogoFile = "logo.jpg";

} // namespace

InitializationProgressDialog::InitializationProgressDialog(QWidget* parent)
    : NetworkProgressDialog(parent, Qt::WindowFlags())
{
    // The texts wrap beside nothing: the logo above them keeps its whole width.
    Label()->setTextFormat(Qt::RichText);
    SetTextWidth(std::max(TextWidth(), QImageReader(QLatin1String(LogoFile)).size().width()));
    setAutoClose(false);
    setAutoReset(false);
    setCancelButton(nullptr);
    setWindowFlags(Qt::SplashScreen);
    setWindowModality(Qt::WindowModal);
    SetLabel(tr("Running..."), tr("Initialization"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - geometry().center());
}

InitializationProgressDialog::InitializationProgressDialog(QWidget* parent, bool forceCheck, const TransferLimits& limits)
    : InitializationProgressDialog(parent)
{
    if (!(tvp::ReadSetting(tvp::keys::AutoCheckUpdates).toBool() || forceCheck))
        return;
    m_check = new UpdateCheck(this, this);
    connect(m_check, &UpdateCheck::statusChanged, this,
            [this](const QString& text) { SetLabel(tr("Updates checking"), text); });
    connect(m_check, &UpdateCheck::progressChanged, this, [this](qint64 done, qint64 total) {
        // libcurl tells 0 of 0 while it connects and lists: a bar of no size would look busy.
        if (total <= 0)
            return;
        setMaximum(int(total));
        setValue(int(done));
    });
    connect(m_check, &UpdateCheck::finished, this, [this](const TransferOutcome& outcome) {
        StopWait();
        setCancelButton(nullptr);
        // A bar left full or nearly so would tell of a download that did not come.
        if (!outcome.Succeeded())
            reset();
        emit finished(outcome);
    });
    FollowWait([check = QPointer<UpdateCheck>(m_check)]() { return check ? check->CurrentWait() : FtpClient::Wait(); });
    // Only a check the user asked for asks for a password. The window, a splash screen that stays
    // on top, must not show itself over that prompt meanwhile: its timer that would is stopped, and
    // whoever opens it shows it. The store is never waited on: the check starts once it answered.
    reset();
    SetLabel(tr("Updates checking"), tr("Пароль сервера обновлений читается из хранилища паролей..."));
    m_check->StartInBackground(limits, forceCheck);
    tvp::LogInfo(QStringLiteral("Checking updates."));
    if (m_check->IsDone())
        return;
    // The button ends the check; the base class would only hide the window.
    setCancelButtonText(tr("Отмена"));
    disconnect(this, &QProgressDialog::canceled, nullptr, nullptr);
    connect(this, &QProgressDialog::canceled, this, &InitializationProgressDialog::Cancel);
}

bool InitializationProgressDialog::IsDone() const
{
    return !m_check || m_check->IsDone();
}

void InitializationProgressDialog::Cancel()
{
    if (m_check)
        m_check->Cancel();
}

QString InitializationProgressDialog::LabelHtml(const QString& title, const QString& text)
{
    QString html = QStringLiteral("<img src = \"%1\">").arg(QLatin1String(LogoFile));
    if (!title.isEmpty())
        html += tr("<br><b>%1</b>").arg(tvp::EscapeHtmlWrapping(title));
    if (!text.isEmpty())
        html += tr("<br>%1").arg(tvp::EscapeHtmlWrapping(text).replace(QLatin1Char('\n'), QLatin1String("<br>")));
    return html;
}

void InitializationProgressDialog::SetLabel(const QString& title, const QString& text)
{
    m_title = title;
    SetStatus(text);
}

QString InitializationProgressDialog::LabelText(const QString& status, const QString& waiting) const
{
    return LabelHtml(m_title, NetworkProgressDialog::LabelText(status, waiting));
}
