#pragma once

#include "ftp_client.h"

#include <QByteArray>
#include <QObject>

class QTimer;

// Fetches "tips_c.txt" from the tips server once at start and swaps it in place of the local
// file; a failure is only logged. It runs beside the program; its end (file swapped or failure
// logged) is told by ended(), always from the event loop.
class TipsDownloader : public QObject
{
    Q_OBJECT

public:
    // The whole download's own time limit, beside the client's waits.
    static constexpr int TimeLimitMs = 20000;

    explicit TipsDownloader(QObject* parent = nullptr);

    // The tips account of the settings with its password and certificate file.
    static FtpAccount ReadTipsAccount();
    // Starts the download; false, with the log told, when nothing was started.
    bool Start(const FtpAccount& account, const FtpLimits& limits, int timeLimitMs = TimeLimitMs);
    bool IsDone() const { return m_done; }
    // The file was fetched whole and put in place.
    bool Succeeded() const { return m_ok && !m_data.isEmpty(); }
    // Puts the received bytes in place of "tips_c.txt" through ".new" and ".old"; the current
    // file is never lost. The failing steps write their lines to the standard output.
    static void SwapTipsFile(const QByteArray& bytes);

signals:
    void ended();

private:
    void finished(bool error);
    void ftpTimeout();
    void End();

    FtpClient* m_ftp = nullptr;
    QTimer* m_timer = nullptr;
    bool m_done = false;
    bool m_ok = false;
    QByteArray m_data;
};
