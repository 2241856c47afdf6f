#pragma once

#include <QtGlobal>

// What has moved on a connection's socket, as the system counts it: for the print jobs to tell a
// slow link from a silent print system.
namespace tvp::socket_movement {

// A TCP socket: the bytes the peer acknowledged and the bytes received; false for another kind.
bool TcpCounters(int socket, qint64* acked, qint64* received);
// The bytes written into the socket that its peer has not taken yet (on a local socket counted
// with its buffers' overhead); false when the system does not say.
bool Waiting(int socket, qint64* waiting);

// What is still unsent on the socket is dropped when it is closed, rather than sent on over a slow
// link ahead of what comes after it.
void DropUnsent(int socket);

} // namespace tvp::socket_movement
