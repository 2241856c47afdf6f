#pragma once

#include "ftp_client.h"

#include <QByteArray>
#include <QObject>

// Fetches "tips_c.txt" from the tips server once at start and swaps it in place of the local
// file; a failure is only logged. Waits in the caller's way: sleep, then process the events.
class TipsDownloader : public QObject
{
    Q_OBJECT

public:
    explicit TipsDownloader(QObject* parent = nullptr);

    void DownloadTips();
    // Puts the received bytes in place of "tips_c.txt" through ".new" and ".old"; the current
    // file is never lost. The failing steps write their lines to the standard output.
    static void SwapTipsFile(const QByteArray& bytes);

    // For tests: the time limits and the wait, and the certificate authority.
    int m_timeLimitMs = 20000;
    int m_sleepMs = 300;
    FtpLimits m_limits;
    QString m_caFile;

    bool m_done = false;
    bool m_ok = false;
    QByteArray m_data;

private slots:
    void finished(bool error);
    void ftpTimeout();

private:
    FtpClient* m_ftp = nullptr;
};
