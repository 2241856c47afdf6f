#pragma once

// A relay of the test's own between the program and its print system (print_server.h): a TCP port
// on 127.0.0.1 whose connections it passes on to the print system's socket, the program's bytes at
// a set rate, as a print server across an office link, a VPN or a busy server takes them. It can
// stop passing bytes, at once or after so many (a link that goes silent without closing), and go
// on again. The program reaches it as a print server named "127.0.0.1:PORT" (Server()).

#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace print_relay {

class PrintRelay
{
public:
    // target: the print system's local socket.
    explicit PrintRelay(const QString& target)
        : m_target(target.toLocal8Bit())
    {
    }
    ~PrintRelay()
    {
        m_quit = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const Pair& pair : m_pairs) {
            ::close(pair.program);
            ::close(pair.server);
        }
        if (m_listen >= 0)
            ::close(m_listen);
    }
    PrintRelay(const PrintRelay&) = delete;
    PrintRelay& operator=(const PrintRelay&) = delete;

    // Listens on a free port; false when it cannot.
    bool Start()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0)
            return false;
        const int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        // A small window, taken over by every connection: what the program has had acknowledged
        // is, within a few kilobytes, what has passed, as on a link that runs at that rate.
        const int window = 4096;
        setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &window, sizeof(window));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(m_listen, 16) != 0
            || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    // What the program names the print server.
    QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Bytes a second from the program to the print system; 0 for as fast as they come.
    void SetRate(qint64 bytesPerSecond) { m_rate = bytesPerSecond; }
    // No byte passes either way (or they pass again); connections stay open.
    void Stop(bool stop = true) { m_stopped = stop; }
    // Stops once that many of the program's bytes have passed, counted from the relay's start.
    void StopAfter(qint64 passed) { m_stopAfter = passed; }
    bool Stopped() const { return m_stopped; }
    // The program's bytes passed on so far.
    qint64 Passed() const { return m_passed; }

private:
    struct Pair
    {
        int program = -1;
        int server = -1;
    };

    int ConnectTarget() const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_target.constData(), sizeof(address.sun_path) - 1);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    static bool WriteAll(int fd, const char* data, ssize_t size)
    {
        while (size > 0) {
            const ssize_t written = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    void Run()
    {
        using Clock = std::chrono::steady_clock;
        double allowance = 0;
        Clock::time_point last = Clock::now();
        std::vector<char> buffer(65536);
        while (!m_quit) {
            const Clock::time_point now = Clock::now();
            const qint64 rate = m_rate;
            const double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            // A small burst at most: the rate holds over every tenth of a second.
            allowance = rate > 0 ? std::min(allowance + seconds * double(rate), std::max(1024.0, double(rate) / 20)) : 1e12;
            const qint64 stopAfter = m_stopAfter;
            if (stopAfter >= 0 && m_passed >= stopAfter)
                m_stopped = true;
            const bool passing = !m_stopped;

            std::vector<pollfd> fds{ { m_listen, POLLIN, 0 } };
            for (const Pair& pair : m_pairs) {
                fds.push_back({ pair.program, short(passing && allowance >= 1 ? POLLIN : 0), 0 });
                fds.push_back({ pair.server, short(passing ? POLLIN : 0), 0 });
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 5) < 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int program = ::accept(m_listen, nullptr, nullptr);
                const int server = program >= 0 ? ConnectTarget() : -1;
                if (server >= 0)
                    m_pairs.push_back({ program, server });
                else if (program >= 0)
                    ::close(program);
            }
            std::vector<Pair> kept;
            for (size_t i = 0; i < m_pairs.size(); ++i) {
                const Pair& pair = m_pairs[i];
                const pollfd& from = fds[1 + 2 * i];
                const pollfd& back = fds[2 + 2 * i];
                // A connection the program reset: what was still on the way never arrives.
                bool open = !(from.revents & POLLERR);
                if (open && (from.revents & (POLLIN | POLLHUP))) {
                    qint64 most = qint64(std::min<double>(allowance, double(buffer.size())));
                    if (stopAfter >= 0)
                        most = std::min(most, stopAfter - m_passed);
                    const ssize_t got = most > 0 ? ::recv(pair.program, buffer.data(), size_t(most), MSG_DONTWAIT) : 0;
                    if (got > 0) {
                        allowance -= double(got);
                        m_passed += got;
                        open = WriteAll(pair.server, buffer.data(), got);
                    } else if ((got == 0 && most > 0) || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                        open = false;
                    }
                }
                if (open && (back.revents & (POLLIN | POLLHUP | POLLERR))) {
                    const ssize_t got = ::recv(pair.server, buffer.data(), buffer.size(), MSG_DONTWAIT);
                    if (got > 0)
                        open = WriteAll(pair.program, buffer.data(), got);
                    else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                        open = false;
                }
                if (open) {
                    kept.push_back(pair);
                } else {
                    ::close(pair.program);
                    ::close(pair.server);
                }
            }
            m_pairs = kept;
        }
    }

    QByteArray m_target;
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::vector<Pair> m_pairs;
    std::atomic<bool> m_quit{ false };
    std::atomic<bool> m_stopped{ false };
    std::atomic<qint64> m_rate{ 0 };
    std::atomic<qint64> m_passed{ 0 };
    std::atomic<qint64> m_stopAfter{ -1 };
};

} // namespace print_relay
