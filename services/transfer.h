#pragma once

#include "ftp_client.h"

#include <QMetaType>
#include <QString>

// How a transfer (the order upload, the update check, the tips download) ended. Each tells it once,
// from the event loop, by its finished signal; what is particular to one (the installer fetched, the
// file left on the server) is read from it afterwards.
struct TransferOutcome
{
    enum class End { Succeeded, Failed, Cancelled, TimedOut };
    End end = End::Failed;
    // What the user is told of the end; empty when there is nothing to tell.
    QString text;

    bool Succeeded() const { return end == End::Succeeded; }
    // How a failed FTP transfer ended: one of the time limits, or anything else.
    static End EndOf(FtpClient::Error error);
};
Q_DECLARE_METATYPE(TransferOutcome)

// The one log line of a transfer's failed end, for every transfer alike: the transfer, what the
// user was told of it (the step, the cause and what can be done) in the program's language, and
// the FTP library's own words after it for support, when there are any.
void LogTransferFailure(const QString& transfer, const QString& told, const QString& detail);

// The limits a transfer is given by its owner.
struct TransferLimits
{
    FtpLimits ftp;
    // The largest file the transfer fetches or offers; uploads have none of their own.
    qint64 maxBytes = 0;
};

// The program's limits for each of its transfers. The windows that start them hold one and give
// each transfer its part; tests give theirs the same way.
struct ProgramTransferLimits
{
    // Order servers may be slow to greet.
    TransferLimits orderUpload{FtpLimits{15000, 30000}};
    // A real installer is far smaller.
    TransferLimits updateCheck{FtpLimits(), qint64(256) << 20};
    // The tips come beside the program: the whole download gets 20 s, whatever the server does.
    TransferLimits tipsDownload{FtpLimits{5000, 30000, 16 * 1024, 20000}, qint64(16) << 20};
};
