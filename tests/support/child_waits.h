#pragma once

// Waits on a child process that hold whenever the event loop last ran. QProcess's own waits
// return false for a child whose start or end the loop has already taken in (a qWait, a QTRY_,
// a modal dialog), so a test that waited through the loop first would fail at random. The
// set-up test (tests/setup) finds any QProcess wait outside this file.

#include <QByteArray>
#include <QProcess>

namespace child {

// The child ran and has ended, within ms if it was still running.
inline bool Ended(QProcess& process, int ms = 30000)
{
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(ms);
    return process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart;
}

// The child ended by itself with exit code 0.
inline bool Succeeded(QProcess& process, int ms = 30000)
{
    return Ended(process, ms) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The child was started (it may have ended since).
inline bool Started(QProcess& process, int ms = 30000)
{
    if (process.state() == QProcess::Starting)
        process.waitForStarted(ms);
    return process.state() == QProcess::Running
        || (process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart);
}

// Output is there to read, within ms: false once the child has ended with nothing left unread.
inline bool ReadyRead(QProcess& process, int ms = 30000)
{
    if (process.bytesAvailable() > 0)
        return true;
    if (process.state() != QProcess::NotRunning)
        process.waitForReadyRead(ms);
    return process.bytesAvailable() > 0;
}

// The next line the child writes, within ms for each read; what is left once it has ended without
// a line feed, or empty.
inline QByteArray ReadLine(QProcess& process, int ms = 30000)
{
    while (!process.canReadLine()) {
        // A false wait may be a child that has just ended: what it wrote is read below.
        if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(ms))
            return process.canReadLine() ? process.readLine() : process.readAll();
    }
    return process.readLine();
}

// Ends the child: TERM first, KILL when it does not go within ms.
inline void Stop(QProcess& process, int ms = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!Ended(process, ms)) {
        process.kill();
        Ended(process, ms);
    }
}

} // namespace child
