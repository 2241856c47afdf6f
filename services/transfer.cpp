/*
 * Turns FTP client errors into the shared transfer ends and writes one warning line per failed
 * transfer. The library's detail is added to that line only when it is present.
 */
#include "transfer.h"

#include "log.h"

#include <QCoreApplication>

TransferOutcome::End TransferOutcome::EndOf(FtpClient::Error error)
{
    switch (error) {
    case FtpClient::Error::None:
        return End::Succeeded;
    case FtpClient::Error::TimedOut:
    case FtpClient::Error::TlsTimedOut:
    case FtpClient::Error::Inactive:
    case FtpClient::Error::TooSlow:
    case FtpClient::Error::Stalled:
        return End::TimedOut;
    case FtpClient::Error::Cancelled:
        return End::Cancelled;
    // Any error not named above, such as a refused login or a failed connection, ends as Failed.
    default:
        return End::Failed;
    }
}

void LogTransferFailure(const QString& transfer, const QString& told, const QString& detail)
{
    QString line = transfer + QStringLiteral(": ") + told;
    if (!detail.isEmpty())
        line += QStringLiteral(" (") +
                QCoreApplication::translate("TransferOutcome", "сообщение библиотеки FTP: %1").arg(detail) +
                QLatin1Char(')');
    tvp::LogWarning(line);
}
