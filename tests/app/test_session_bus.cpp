#include "child_waits.h"
#include "outside_tools.h"
#include "session_bus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Short: the cases here wait for it to pass.
constexpr int TimeoutMs = 300;

// A listening socket that never accepts: the kernel takes the connections and nothing answers,
// as a hung bus daemon does. Abstract sockets have no file.
class SilentServer
{
public:
    SilentServer(const QByteArray& name, bool abstract, int backlog = 8)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(name.size()) + (abstract ? 0 : 1));
        m_ok = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(m_fd, backlog) == 0;
    }
    ~SilentServer() { ::close(m_fd); }
    bool Ok() const { return m_ok; }
    // The next connection taken and answered with text, then closed.
    void AnswerNext(const QByteArray& text)
    {
        const int client = ::accept(m_fd, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[256];
        [[maybe_unused]] const ssize_t read = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        [[maybe_unused]] const ssize_t written = ::send(client, text.constData(), size_t(text.size()), MSG_NOSIGNAL);
        ::close(client);
    }

private:
    int m_fd = -1;
    bool m_ok = false;
};

} // namespace

// The session bus asked before the program's first window, over buses that answer, that accept
// and never answer (a listening socket nobody serves, a stopped daemon), and addresses that fail
// at once.
class TestSessionBus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addresses_data();
    void addresses();
    void realDaemon();
    void noAddress();

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
};

void TestSessionBus::init()
{
    m_before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
}

void TestSessionBus::cleanup()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_before);
}

void TestSessionBus::addresses_data()
{
    // address: the variable's value, @ for the silent server's socket file, # for its abstract
    // name; silent: the address told as the one that did not answer, empty where the bus is used.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("silent");
    QTest::newRow("accepts, never answers") << "unix:path=@" << "unix:path=@";
    QTest::newRow("with its guid") << "unix:path=@,guid=0123" << "unix:path=@,guid=0123";
    QTest::newRow("abstract") << "unix:abstract=#" << "unix:abstract=#";
    QTest::newRow("no socket there") << "unix:path=@.none" << "";
    QTest::newRow("the first unreachable, the next silent") << "unix:path=@.none;unix:path=@"
                                                             << "unix:path=@";
    QTest::newRow("a transport not tried") << "disabled:" << "";
    QTest::newRow("tcp, nothing listening") << "tcp:host=127.0.0.1,port=1" << "";
}

void TestSessionBus::addresses()
{
    QFETCH(QString, address);
    QFETCH(QString, silent);
    const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("bus")));
    const QByteArray abstract = "tovel-test-bus-" + QByteArray::number(::getpid());
    SilentServer file(path, false);
    SilentServer hidden(abstract, true);
    QVERIFY(file.Ok() && hidden.Ok());
    const auto fill = [&](QString text) {
        return text.replace(QLatin1Char('@'), QString::fromLocal8Bit(path)).replace(QLatin1Char('#'), QString::fromLatin1(abstract));
    };
    qputenv("DBUS_SESSION_BUS_ADDRESS", fill(address).toLocal8Bit());
    QCOMPARE(tvp::SilentSessionBus(TimeoutMs), fill(silent));
    QFile::remove(QString::fromLocal8Bit(path));
}

void TestSessionBus::realDaemon()
{
    TVP_REQUIRE_TOOLS("dbus-daemon");
    const QString daemon = outside::Path("dbus-daemon");
    const QString socket = m_dir.filePath(QStringLiteral("daemon"));
    const QString address = QStringLiteral("unix:path=") + socket;
    QProcess bus;
    bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--print-address"), QStringLiteral("--address=") + address});
    // The address printed: the daemon listens.
    QVERIFY(child::ReadyRead(bus, 60000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    // Answered at once, even with a bound far shorter than the cases' own.
    QCOMPARE(tvp::SilentSessionBus(60000), QString());

    // Stopped, it still takes connections and answers none.
    ::kill(pid_t(bus.processId()), SIGSTOP);
    QCOMPARE(tvp::SilentSessionBus(TimeoutMs), address);
    ::kill(pid_t(bus.processId()), SIGCONT);
    QCOMPARE(tvp::SilentSessionBus(60000), QString());
    bus.terminate();
    QVERIFY(child::Ended(bus, 60000));
}

void TestSessionBus::noAddress()
{
    // Without an address the user's bus in the runtime folder is the one asked.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    QCOMPARE(tvp::SilentSessionBus(TimeoutMs), QString());
    SilentServer bus(QFile::encodeName(m_dir.filePath(QStringLiteral("bus"))), false);
    QVERIFY(bus.Ok());
    QCOMPARE(tvp::SilentSessionBus(TimeoutMs), QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus")));
    QFile::remove(m_dir.filePath(QStringLiteral("bus")));
    qputenv("XDG_RUNTIME_DIR", runtime);

    // Gone without the bus, the program's later connections fail at once.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    tvp::LeaveSessionBusOff();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
    QVERIFY(!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "test_session_bus.moc"
