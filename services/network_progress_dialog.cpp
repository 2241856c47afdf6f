/*
 * Shows a network task's status in the progress dialog's label, wrapped at a fixed width, with a
 * waiting line added while a ServerWait is followed. SetStatus and the wait's changed signal both
 * lead to ShowStatus, which passes the fitted status and the wait's text through the virtual
 * LabelText so subclasses can reshape the label.
 */
#include "network_progress_dialog.h"

#include "outside_text_widget.h"
#include "server_wait_widget.h"
#include "tvp_utils_widget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

NetworkProgressDialog::NetworkProgressDialog(QWidget* parent, Qt::WindowFlags flags)
    : QProgressDialog(parent, flags)
{
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setLabel(m_label);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // A third of the available screen width, held between 320 and 520; a 1920-wide screen gives
    // 640, clamped to 520. With no screen the width is 420.
    SetTextWidth(screen ? std::clamp(screen->availableGeometry().width() / 3, 320, 520) : 420);
}

void NetworkProgressDialog::SetTextWidth(int width)
{
    m_textWidth = width;
    m_label->setFixedWidth(width);
}

void NetworkProgressDialog::SetStatus(const QString& text)
{
    m_status = text;
    if (m_wait)
        m_wait->Refresh();
    ShowStatus();
}

void NetworkProgressDialog::FollowWait(std::function<FtpClient::Wait()> source)
{
    // Deleting the previous wait first leaves one wait driving the bar and the status.
    delete m_wait;
    m_wait = new ServerWait(std::move(source), this);
    m_wait->SetBar(findChild<QProgressBar*>());
    connect(m_wait, &ServerWait::changed, this, &NetworkProgressDialog::ShowStatus);
    m_wait->Start();
}

void NetworkProgressDialog::StopWait()
{
    if (m_wait)
        m_wait->Stop();
}

QString NetworkProgressDialog::LabelText(const QString& status, const QString& waiting) const
{
    return waiting.isEmpty() ? status : status + QLatin1Char('\n') + waiting;
}

void NetworkProgressDialog::ShowStatus()
{
    const QFontMetrics metrics = m_label->fontMetrics();
    const QString shown = tvp::FitUnbrokenRuns(m_status, metrics, m_textWidth);
    setLabelText(LabelText(shown, m_wait ? m_wait->Text() : QString()));
    // The tooltip carries the whole status only when fitting it changed the shown text.
    m_label->setToolTip(shown == m_status ? QString() : tvp::WholeTextTip(m_status, metrics, m_textWidth));
    if (isVisible())
        tvp::KeepOnScreen(this);
}

void NetworkProgressDialog::showEvent(QShowEvent* event)
{
    QProgressDialog::showEvent(event);
    tvp::KeepOnScreen(this);
}
