#pragma once

#include "ftp_client.h"

#include <QByteArray>
#include <QObject>

class QTimer;

// Fetches "tips_c.txt" from the tips server once at start and swaps it in place of the local
// file; a failure is only logged. Start runs it beside the program; DownloadTips waits for it.
class TipsDownloader : public QObject
{
    Q_OBJECT

public:
    explicit TipsDownloader(QObject* parent = nullptr);

    void DownloadTips();
    // Starts the download; its end (file swapped or failure logged) is told by ended(). False, with
    // the log told, when nothing was started.
    bool Start();
    // Puts the received bytes in place of "tips_c.txt" through ".new" and ".old"; the current
    // file is never lost. The failing steps write their lines to the standard output.
    static void SwapTipsFile(const QByteArray& bytes);

    // For tests: the time limits and the certificate authority.
    int m_timeLimitMs = 20000;
    FtpLimits m_limits;
    QString m_caFile;

    bool m_done = false;
    bool m_ok = false;
    QByteArray m_data;

signals:
    void ended();

private slots:
    void finished(bool error);
    void ftpTimeout();

private:
    void End();

    FtpClient* m_ftp = nullptr;
    QTimer* m_timer = nullptr;
};
