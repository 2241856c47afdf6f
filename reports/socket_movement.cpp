/*
 * Reads the Linux kernel's counters for a socket: TCP bytes acknowledged and received, and the
 * bytes still queued for sending. It can also make a socket's close drop what is still queued.
 * Each query returns false without writing its outputs when the system call fails.
 */
#include "socket_movement.h"

// The kernel's own TCP header: the C library's lacks the byte counters.
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace tvp::socket_movement {

bool TcpCounters(int socket, qint64* acked, qint64* received)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    // Only IPv4 and IPv6 sockets are asked for TCP_INFO, so a local socket returns false here.
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || (address.ss_family != AF_INET && address.ss_family != AF_INET6))
        return false;
    tcp_info info{};
    socklen_t size = sizeof(info);
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return false;
    *acked = qint64(info.tcpi_bytes_acked);
    *received = qint64(info.tcpi_bytes_received);
    return true;
}

bool Waiting(int socket, qint64* waiting)
{
    int bytes = 0;
    if (ioctl(socket, SIOCOUTQ, &bytes) != 0)
        return false;
    *waiting = bytes;
    return true;
}

void DropUnsent(int socket)
{
    // Linger is on with a zero timeout, so close discards the send queue and resets the
    // connection.
    const linger drop{ 1, 0 };
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &drop, sizeof(drop));
}

} // namespace tvp::socket_movement
