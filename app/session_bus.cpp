#include "session_bus.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char AddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";

// What a connection attempt came to: no socket to reach (the bus's own client fails as fast),
// the bus answered, or it kept silent until the deadline.
enum class Outcome { Unreachable, Answered, Silent };

class Deadline
{
public:
    explicit Deadline(int ms)
        : m_ms(ms)
    {
        m_clock.start();
    }
    int Left() const { return int(qMax<qint64>(0, m_ms - m_clock.elapsed())); }

private:
    qint64 m_ms;
    QElapsedTimer m_clock;
};

class Socket
{
public:
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// One key's value of an address entry ("unix:path=/run/user/1000/bus,guid=..."), its %XX escapes
// undone.
QByteArray Value(const QByteArray& entry, const QByteArray& key)
{
    const qsizetype colon = entry.indexOf(':');
    for (const QByteArray& pair : entry.mid(colon + 1).split(',')) {
        if (pair.startsWith(key + '='))
            return QByteArray::fromPercentEncoding(pair.mid(key.size() + 1));
    }
    return QByteArray();
}

bool WaitFor(int fd, short events, const Deadline& deadline)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, deadline.Left());
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A non-blocking socket connected to address, or -1 when it cannot be reached at once; silent
// when the connection is still under way at the deadline.
int Connect(const sockaddr* address, socklen_t length, int family, const Deadline& deadline, bool* silent)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, address, length) == 0)
        return fd;
    // A listening socket whose backlog is full (its daemon stopped) takes no more.
    if (errno == EAGAIN) {
        *silent = true;
    } else if (errno == EINPROGRESS) {
        int error = 0;
        socklen_t size = sizeof error;
        if (!WaitFor(fd, POLLOUT, deadline))
            *silent = true;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

int ConnectUnix(const QByteArray& path, bool abstract, const Deadline& deadline, bool* silent)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (path.isEmpty() || size_t(path.size()) + offset >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(path.size()) + (abstract ? 0 : 1));
    return Connect(reinterpret_cast<const sockaddr*>(&address), length, AF_UNIX, deadline, silent);
}

int ConnectTcp(const QByteArray& host, const QByteArray& port, const Deadline& deadline, bool* silent)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.isEmpty() ? "localhost" : host.constData(), port.constData(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* at = found; at && fd < 0 && !*silent; at = at->ai_next)
        fd = Connect(at->ai_addr, at->ai_addrlen, at->ai_family, deadline, silent);
    ::freeaddrinfo(found);
    return fd;
}

bool SendAll(int fd, const QByteArray& data, const Deadline& deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Reads into buffer until done says it holds enough; false when the peer closed, failed or kept
// silent until the deadline.
template <typename Done>
bool ReceiveUntil(int fd, QByteArray* buffer, const Deadline& deadline, Done done)
{
    while (!done(*buffer)) {
        char chunk[256];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer->append(chunk, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLIN, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

void Align(QByteArray* message, int boundary)
{
    while (message->size() % boundary)
        message->append('\0');
}

void AppendUint32(QByteArray* message, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        message->append(char((value >> (8 * i)) & 0xff));
}

// One header field of a message: its code, then a variant of a string or object path.
void AppendField(QByteArray* message, char code, char type, const QByteArray& text)
{
    Align(message, 8);
    message->append(code);
    message->append('\1');
    message->append(type);
    message->append('\0');
    AppendUint32(message, quint32(text.size()));
    message->append(text);
    message->append('\0');
}

// The bus's Hello, the first call every client makes, little-endian.
QByteArray Hello()
{
    const QByteArray bus("org.freedesktop.DBus");
    QByteArray message;
    message.append('l');
    message.append('\1'); // a method call
    message.append('\0');
    message.append('\1'); // the protocol's version
    AppendUint32(&message, 0); // no body
    AppendUint32(&message, 1); // the serial
    AppendUint32(&message, 0); // the fields' length, set below
    AppendField(&message, 1, 'o', "/org/freedesktop/DBus");
    AppendField(&message, 6, 's', bus);
    AppendField(&message, 2, 's', bus);
    AppendField(&message, 3, 's', "Hello");
    const quint32 fields = quint32(message.size() - 16);
    for (int i = 0; i < 4; ++i)
        message[12 + i] = char((fields >> (8 * i)) & 0xff);
    Align(&message, 8);
    return message;
}

// Authenticated as this user, then Hello: any answer to either tells that the bus is alive.
Outcome Handshake(int fd, const Deadline& deadline)
{
    const QByteArray uid = QByteArray::number(qulonglong(::getuid())).toHex();
    if (!SendAll(fd, QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n", deadline))
        return Outcome::Silent;
    QByteArray answer;
    if (!ReceiveUntil(fd, &answer, deadline, [](const QByteArray& got) { return got.contains("\r\n"); }))
        return deadline.Left() > 0 ? Outcome::Answered : Outcome::Silent;
    // Refused: the bus's own client gives up as quickly.
    if (!answer.startsWith("OK "))
        return Outcome::Answered;
    if (!SendAll(fd, "BEGIN\r\n" + Hello(), deadline))
        return Outcome::Silent;
    answer.clear();
    const bool replied = ReceiveUntil(fd, &answer, deadline, [](const QByteArray& got) { return got.size() >= 2; });
    return replied || deadline.Left() > 0 ? Outcome::Answered : Outcome::Silent;
}

Outcome Try(const QByteArray& entry, const Deadline& deadline)
{
    bool silent = false;
    int fd = -1;
    if (entry.startsWith("unix:")) {
        const QByteArray path = Value(entry, "path");
        const QByteArray abstract = Value(entry, "abstract");
        if (!path.isEmpty())
            fd = ConnectUnix(path, false, deadline, &silent);
        else if (!abstract.isEmpty())
            fd = ConnectUnix(abstract, true, deadline, &silent);
    } else if (entry.startsWith("tcp:")) {
        fd = ConnectTcp(Value(entry, "host"), Value(entry, "port"), deadline, &silent);
    } else {
        // Launched or passed on by means of its own: not a socket to try here.
        return Outcome::Unreachable;
    }
    if (fd < 0)
        return silent ? Outcome::Silent : Outcome::Unreachable;
    const Socket socket(fd);
    return Handshake(fd, deadline);
}

} // namespace

namespace tvp {

QString SilentSessionBus(int timeoutMs)
{
    QByteArray addresses = qgetenv(AddressVariable);
    if (addresses.isEmpty()) {
        // Without an address the bus's client looks for the user's bus in the runtime folder.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QString bus = QString::fromLocal8Bit(runtime) + QStringLiteral("/bus");
        if (runtime.isEmpty() || !QFileInfo(bus).exists())
            return QString();
        addresses = "unix:path=" + bus.toLocal8Bit();
    }
    const Deadline deadline(timeoutMs);
    // The client takes the first entry it can connect to.
    for (const QByteArray& entry : addresses.split(';')) {
        if (entry.isEmpty())
            continue;
        switch (Try(entry, deadline)) {
        case Outcome::Answered:
            return QString();
        case Outcome::Silent:
            return QString::fromLocal8Bit(entry);
        case Outcome::Unreachable:
            break;
        }
    }
    return QString();
}

void LeaveSessionBusOff()
{
    // Not an address of any transport: the bus's client refuses it at once.
    qputenv(AddressVariable, "disabled:");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

} // namespace tvp
