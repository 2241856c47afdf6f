#pragma once

#include "child_waits.h"
#include "ftp_peer.h"
#include "outside_tools.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <unistd.h>

// vsftpd on 127.0.0.1 in the foreground, with a configuration of its own, for one local user
// made for the test. vsftpd logs users in through PAM, so this needs root (as CI runs); otherwise
// Available() says why not.
class VsftpdPeer
{
public:
    enum class Tls { Off, Explicit };

    static QString Binary() { return outside::Path("vsftpd"); }

    // Why vsftpd cannot run here, or empty.
    static QString Unavailable()
    {
        const QByteArray missing = outside::FirstMissing({"vsftpd", "useradd", "userdel", "chpasswd", "/bin/sh"});
        if (!missing.isEmpty())
            return QString::fromUtf8(missing);
        if (::geteuid() != 0)
            return QStringLiteral("vsftpd needs root to log local users in");
        return QString();
    }

    // A local user with this password whose home is the folder (made and given to the user);
    // removed again by RemoveUser.
    static bool MakeUser(const QString& user, const QString& password, const QString& home)
    {
        RemoveUser(user);
        if (!Run("useradd", {QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"), home,
                              QStringLiteral("--shell"), outside::Path("/bin/sh"), user}))
            return false;
        // The password goes through the standard input, never a command line.
        return Run("chpasswd", {}, (user + QLatin1Char(':') + password + QLatin1Char('\n')).toUtf8());
    }
    static void RemoveUser(const QString& user) { Run("userdel", {user}); }

    // Serves root (the user's home) on a free port; certificate and key for TLS; extra lines of
    // configuration after the test's own.
    bool Start(const QString& folder, const QString& root, Tls tls, const QString& certificate = QString(),
               const QString& key = QString(), const QStringList& extra = QStringList())
    {
        m_port = ClosedPort();
        m_log = folder + QStringLiteral("/vsftpd.log");
        const QString empty = folder + QStringLiteral("/empty");
        QDir().mkpath(empty);
        QStringList lines = {
            QStringLiteral("listen=YES"), QStringLiteral("listen_ipv6=NO"), QStringLiteral("listen_address=127.0.0.1"),
            QStringLiteral("listen_port=%1").arg(m_port), QStringLiteral("background=NO"),
            QStringLiteral("anonymous_enable=NO"), QStringLiteral("local_enable=YES"), QStringLiteral("write_enable=YES"),
            QStringLiteral("local_root=") + root, QStringLiteral("pam_service_name=vsftpd"),
            QStringLiteral("seccomp_sandbox=NO"), QStringLiteral("secure_chroot_dir=") + empty,
            QStringLiteral("log_ftp_protocol=YES"), QStringLiteral("vsftpd_log_file=") + m_log,
            QStringLiteral("xferlog_enable=YES"), QStringLiteral("syslog_enable=NO"),
        };
        if (tls == Tls::Explicit)
            lines << QStringLiteral("ssl_enable=YES") << QStringLiteral("rsa_cert_file=") + certificate
                  << QStringLiteral("rsa_private_key_file=") + key << QStringLiteral("force_local_logins_ssl=YES")
                  << QStringLiteral("force_local_data_ssl=YES") << QStringLiteral("require_ssl_reuse=NO");
        lines << extra;
        const QString config = folder + QStringLiteral("/vsftpd.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        file.close();
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(Binary(), {config});
        if (!child::Started(m_process, 10000))
            return false;
        // Ready once it accepts a connection.
        const bool over = QTest::qWaitFor(
            [this]() { return m_process.state() != QProcess::Running || Accepts(m_port); }, 20000);
        return over && m_process.state() == QProcess::Running;
    }
    ~VsftpdPeer() { child::Stop(m_process); }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QByteArray Log() const
    {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static bool Accepts(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return connected;
    }

    static bool Run(const char* program, const QStringList& arguments, const QByteArray& input = QByteArray())
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(outside::Path(program), arguments);
        if (!child::Started(process, 10000))
            return false;
        process.write(input);
        process.closeWriteChannel();
        return child::Succeeded(process);
    }

    QProcess m_process;
    QString m_log;
    int m_port = 0;
};
