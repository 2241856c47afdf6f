#include "initialization_progress_dialog.h"

#include "log.h"
#include "services_state.h"
#include "settings_keys.h"
#include "update_check.h"

#include <QGuiApplication>
#include <QScreen>

InitializationProgressDialog::InitializationProgressDialog(QWidget* parent, bool forceCheck, Mode mode)
    : QProgressDialog(parent, Qt::WindowFlags())
{
    setAutoClose(false);
    setAutoReset(false);
    setCancelButton(nullptr);
    setWindowFlags(Qt::SplashScreen);
    setWindowModality(Qt::WindowModal);
    SetLabel(tr("Running..."), tr("Initialization"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - geometry().center());

    if (mode == Mode::LoadingOnly || !(tvp::ReadSetting(tvp::keys::AutoCheckUpdates).toBool() || forceCheck))
        return;
    m_check = new UpdateCheck(this, this);
    connect(m_check, &UpdateCheck::statusChanged, this,
            [this](const QString& text) { SetLabel(tr("Updates checking"), text); });
    connect(m_check, &UpdateCheck::transferProgress, this, [this](qint64 done, qint64 total) {
        setMaximum(int(total));
        setValue(int(done));
    });
    connect(m_check, &UpdateCheck::finished, this, [this]() {
        setCancelButton(nullptr);
        emit finished();
    });
    bool passwordUnavailable = false;
    const FtpAccount account = UpdateCheck::ReadUpdatesAccount(&passwordUnavailable);
    m_check->Start(account, GetServicesTestSeams().updateCheck.limits, passwordUnavailable);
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
