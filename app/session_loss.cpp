#include "session_loss.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <X11/ICE/ICElib.h>

#include <fcntl.h>
#include <unistd.h>

namespace tvp {

namespace {

QPointer<QObject> s_receiver;
std::function<void()> s_lost;
bool s_told = false;

// The connection's socket replaced by a pipe nobody writes: Qt's watch on it never wakes again,
// and what libICE still writes there fails quietly.
void Silence(IceConn connection)
{
    const int socket = IceConnectionNumber(connection);
    int quiet[2] = {-1, -1};
    if (socket < 0 || ::pipe2(quiet, O_CLOEXEC) != 0)
        return;
    ::dup2(quiet[0], socket);
    ::close(quiet[0]);
    // The writing end is kept, so the pipe never reads as ended.
}

void Lose(IceConn connection)
{
    Silence(connection);
    if (s_told || !s_receiver)
        return;
    s_told = true;
    QMetaObject::invokeMethod(
        s_receiver, []() {
            if (s_lost)
                s_lost();
        },
        Qt::QueuedConnection);
}

void OnIoError(IceConn connection)
{
    Lose(connection);
}

void OnError(IceConn connection, Bool, int, unsigned long, int, int severity, IcePointer)
{
    if (severity != IceCanContinue)
        Lose(connection);
}

} // namespace

void WatchSessionLoss(QObject* receiver, std::function<void()> lost)
{
    s_receiver = receiver;
    s_lost = std::move(lost);
    s_told = false;
    IceSetIOErrorHandler(OnIoError);
    IceSetErrorHandler(OnError);
}

} // namespace tvp
