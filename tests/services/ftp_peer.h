#pragma once

#include "build_paths.h"
#include "child_waits.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The FTP peer of the services tests (ftp_peer.py under Debian's python3), on 127.0.0.1 with a
// port of its own. Stopped when it goes.
class FtpPeer
{
public:
    // Extra arguments as ftp_peer.py takes them; the password goes through the environment.
    bool Start(const QStringList& arguments, const QString& password = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FTP_PEER_PASSWORD"), password);
        environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TVP_PYTHON3), QStringList{fixture::BuildPath(TVP_FTP_PEER)} + arguments);
        if (!child::Started(m_process, 10000))
            return false;
        for (QByteArray line; !(line = child::ReadLine(m_process, 20000)).isEmpty();) {
            if (line.startsWith("PORT ")) {
                m_port = line.mid(5).trimmed().toInt();
                return m_port > 0;
            }
        }
        return false;
    }
    ~FtpPeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            child::Ended(m_process, 5000);
        }
    }
    int Port() const { return m_port; }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    int m_port = 0;
};

// A port that refuses connections: bound, then closed again.
inline int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
