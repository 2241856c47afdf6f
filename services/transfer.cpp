#include "transfer.h"

TransferOutcome::End TransferOutcome::EndOf(FtpClient::Error error)
{
    switch (error) {
    case FtpClient::Error::None:
        return End::Succeeded;
    case FtpClient::Error::TimedOut:
    case FtpClient::Error::Inactive:
    case FtpClient::Error::TooSlow:
    case FtpClient::Error::Stalled:
        return End::TimedOut;
    case FtpClient::Error::Cancelled:
        return End::Cancelled;
    default:
        return End::Failed;
    }
}
