#include "server_wait_widget.h"

#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

// Shorter silences are a server's usual pace.
constexpr qint64 TellAfterMs = 1000;
// Often enough for the seconds to count evenly.
constexpr int LookEveryMs = 250;

} // namespace

ServerWait::ServerWait(Source source, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(LookEveryMs);
    connect(m_timer, &QTimer::timeout, this, &ServerWait::Refresh);
}

void ServerWait::Start()
{
    m_timer->start();
}

void ServerWait::Refresh()
{
    if (m_timer->isActive())
        Update(TextFor(m_source()));
}

void ServerWait::Stop()
{
    m_timer->stop();
    Update(QString());
}

QString ServerWait::TextFor(const FtpClient::Wait& wait)
{
    if (wait.limitMs <= 0 || wait.silentMs < TellAfterMs)
        return QString();
    const qint64 left = std::max<qint64>(1, (wait.limitMs - wait.silentMs + 999) / 1000);
    // A number and its unit stay on one line.
    const auto seconds = [](qint64 count) { return tr("%1 с").arg(count).replace(QLatin1Char(' '), QChar::Nbsp); };
    return tr("Сервер не отвечает %1, ожидание ещё не более %2.").arg(seconds(wait.silentMs / 1000), seconds(left));
}

void ServerWait::Update(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    ShowBusy(!m_text.isEmpty());
    emit changed(m_text);
}

void ServerWait::ShowBusy(bool busy)
{
    if (!m_bar || busy == m_busy)
        return;
    if (busy) {
        // A bar that shows part of a transfer keeps it.
        if (m_bar->value() > m_bar->minimum())
            return;
        m_minimum = m_bar->minimum();
        m_maximum = m_bar->maximum();
        m_bar->setRange(0, 0);
    } else if (m_bar->minimum() == 0 && m_bar->maximum() == 0) {
        // Unless progress came meanwhile and set a range of its own.
        m_bar->setRange(m_minimum, m_maximum);
        m_bar->reset();
    }
    m_busy = busy;
}
