#pragma once

#include "ftp_client.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <functional>

class QTimer;

// Tells a window what a running network task waits for and which limit will end the wait, so that
// a wait of many seconds is seen as one: while the server has said nothing (or, within a file's
// transfer, moved no data) for a while, or while the file's data flows too slowly to be done in
// time, the text says what is slow and how much longer the task gives it (counting down) before
// the nearer of its limits ends it: the silence's, the file's deadline or the whole exchange's; a
// progress bar given that shows no progress yet turns busy meanwhile; else the text is empty and
// the bar as it was. The wait, read several times a second from source, is the one the task's
// client keeps.
class ServerWait : public QObject
{
    Q_OBJECT

public:
    using Source = std::function<FtpClient::Wait()>;

    explicit ServerWait(Source source, QObject* parent = nullptr);

    void SetBar(QProgressBar* bar) { m_bar = bar; }
    // Follows the wait until Stop; Stop empties the text.
    void Start();
    void Stop();
    // Reads the wait now: news from the task (a new status, its end) is seldom a silence.
    void Refresh();
    const QString& Text() const { return m_text; }

    // What a window says of the wait; empty while the silence is too short to mention.
    static QString TextFor(const FtpClient::Wait& wait);

signals:
    void changed(const QString& text);

private:
    void Update(const QString& text);
    void ShowBusy(bool busy);

    Source m_source;
    QTimer* m_timer = nullptr;
    QString m_text;
    QPointer<QProgressBar> m_bar;
    // The bar's range while it is busy.
    bool m_busy = false;
    int m_minimum = 0;
    int m_maximum = 100;
};
