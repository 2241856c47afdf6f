/*
 * ServerWait polls its source every 250 ms while started and turns the FtpClient::Wait it returns
 * into a status text, shown only when the server has been silent too long or data flows too slowly
 * to finish in time. Update emits changed only when that text differs from the last one. Start
 * begins the polling, and Stop ends it and clears the text. While a text is shown, an attached bar
 * is switched to a busy range of 0..0, unless it already shows progress. Its earlier range comes
 * back once the text clears.
 */
#include "server_wait_widget.h"

#include "tvp_utils.h"

#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

// Shorter silences are a server's usual pace.
constexpr qint64 TellAfterMs = 1000;
// A transfer's data comes in pieces, with pauses between them.
constexpr qint64 DataPauseMs = 3000;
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
    // After Stop, any later tick or direct call leaves the cleared text alone.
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
    using For = FtpClient::Wait::For;
    if (wait.what == For::Nothing)
        return QString();
    const bool data = wait.what == For::Sending || wait.what == For::Receiving;
    // A flowing transfer pauses between its pieces; only a longer pause is a silence.
    const bool silent = wait.silentMs >= (data ? DataPauseMs : TellAfterMs);
    // -1 means no silence limit. For example, with limitMs 30000 and silentMs 12000, this is
    // 18000.
    const qint64 silenceLeft = wait.limitMs > 0 ? std::max<qint64>(0, wait.limitMs - wait.silentMs) : -1;
    // Data that flows, but too slowly to be done before the transfer's limit ends it.
    bool slow = false;
    // Projected time to finish is left × elapsed / done. For 10 MB total, 2 MB done after 4000 ms,
    // this gives 8 × 4000 / 2 = 16000 ms, which is slow if endLeftMs is 10000. An unknown total,
    // or nothing moved yet, also counts as slow.
    if (data && !silent && wait.elapsedMs >= TellAfterMs) {
        const qint64 left = wait.total - wait.done;
        slow = wait.total <= 0 || wait.done <= 0
            || double(left) * double(wait.elapsedMs) / double(wait.done) > double(wait.endLeftMs);
    }
    if (!silent && !slow)
        return QString();
    // Rounds down to whole seconds, so 2750 ms reads as 2000.
    const QString silence = FtpClient::DurationText(wait.silentMs / 1000 * 1000);
    const QString moved = tvp::ByteSizeToText(quint64(std::max<qint64>(0, wait.done)));
    const QString whole = tvp::ByteSizeToText(quint64(std::max<qint64>(0, wait.total)));
    QString what;
    switch (wait.what) {
    case For::Greeting:
        what = tr("Сервер не отвечает на подключение %1").arg(silence);
        break;
    case For::Handshake:
        what = tr("Сервер не завершает установку защищённого соединения %1").arg(silence);
        break;
    case For::Sending:
        what = silent ? tr("Данные не уходят на сервер уже %1 (передано %2 из %3)").arg(silence, moved, whole)
                      : tr("Сервер принимает данные медленно (передано %1 из %2)").arg(moved, whole);
        break;
    case For::Receiving:
        if (silent)
            what = wait.total > 0
                ? tr("Данные не приходят с сервера уже %1 (получено %2 из %3)").arg(silence, moved, whole)
                : tr("Данные не приходят с сервера уже %1 (получено %2)").arg(silence, moved);
        else
            what = wait.total > 0 ? tr("Сервер передаёт данные медленно (получено %1 из %2)").arg(moved, whole)
                                  : tr("Сервер передаёт данные медленно (получено %1)").arg(moved);
        break;
    default:
        what = tr("Сервер не отвечает %1").arg(silence);
        break;
    }
    // The limit that ends the wait first.
    QString limit;
    // The silence limit is named only when it would end the wait no later than the overall limit.
    // It is shown as at least 1 s.
    if (silent && silenceLeft >= 0 && silenceLeft <= wait.endLeftMs)
        limit = tr("ожидание ещё не более %1").arg(FtpClient::DurationText(std::max<qint64>(1000, silenceLeft)));
    else if (wait.wholeTransfer)
        limit = tr("обмен будет прерван через %1: на весь обмен отведено %2")
                    .arg(FtpClient::DurationText(wait.endLeftMs), FtpClient::DurationText(wait.endLimitMs));
    else if (wait.what == For::Sending)
        limit = tr("передача будет прервана через %1: на неё отведено %2")
                    .arg(FtpClient::DurationText(wait.endLeftMs), FtpClient::DurationText(wait.endLimitMs));
    else
        limit = tr("загрузка будет прервана через %1: на неё отведено %2")
                    .arg(FtpClient::DurationText(wait.endLeftMs), FtpClient::DurationText(wait.endLimitMs));
    return tr("%1, %2.").arg(what, limit);
}

void ServerWait::Update(const QString& text)
{
    // Repeated ticks with the same text send no signal.
    if (text == m_text)
        return;
    m_text = text;
    ShowBusy(!m_text.isEmpty());
    emit changed(m_text);
}

void ServerWait::ShowBusy(bool busy)
{
    // Nothing to do without a bar, or when it is already in the requested state.
    if (!m_bar || busy == m_busy)
        return;
    if (busy) {
        // A bar that shows part of a transfer keeps it.
        if (m_bar->value() > m_bar->minimum())
            return;
        // Kept so the range can be restored when the text clears.
        m_minimum = m_bar->minimum();
        m_maximum = m_bar->maximum();
        m_bar->setRange(0, 0);
    } else if (m_bar->minimum() == 0 && m_bar->maximum() == 0) {
        // Unless progress came meanwhile and set a range of its own.
        m_bar->setRange(m_minimum, m_maximum);
        // Clears the value left from the busy state.
        m_bar->reset();
    }
    m_busy = busy;
}
