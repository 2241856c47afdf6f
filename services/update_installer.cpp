#include "update_installer.h"

#include "log.h"
#include "tvp_utils.h"

#include <QFileInfo>
#include <QProcess>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvp {

QString InstallerPlatform()
{
    return QStringLiteral("c");
}

QString InstallerExtension()
{
#ifdef Q_OS_WIN
    return QStringLiteral("exe");
#else
    return QStringLiteral("run");
#endif
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

bool ParseUpdateFileName(Version& fromVersion, Version& toVersion, const QString& name)
{
    QString dir;
    QString base;
    QString ext;
    SplitPath(dir, base, ext, name, '/');
    if (ext != InstallerExtension()) {
        LogInfo(QStringLiteral("parseUpdateFileName: ext != \"%1\"").arg(InstallerExtension()));
        return false;
    }
    const QString leftString = QStringLiteral("TovelUpdate_%1_").arg(InstallerPlatform());
    if (base.left(leftString.length()) != leftString) {
        LogInfo(QStringLiteral("parseUpdateFileName: base.left(leftString.length()) != leftString"));
        return false;
    }
    const QStringList versions = base.mid(leftString.length()).split(QStringLiteral("_to_"), Qt::KeepEmptyParts);
    if (versions.size() != 2) {
        LogInfo(QStringLiteral("parseUpdateFileName: versions.size() != 2"));
        return false;
    }
    fromVersion = Version(versions[0]);
    toVersion = Version(versions[1]);
    if (fromVersion.major == -1 || toVersion.major == -1) {
        LogInfo(QStringLiteral("parseUpdateFileName: (fromVersion.major == -1) || (toVersion.major == -1)"));
        return false;
    }
    return true;
}

namespace {

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray SignedMessage(const QString& name, const QByteArray& bytes)
{
    QByteArray message = name.toUtf8();
    message.append('\0');
    message.append(bytes);
    return message;
}

} // namespace

bool VerifyInstaller(const QString& name, const QByteArray& bytes, const QByteArray& signature,
                     const QString& publicKeyHex)
{
    if (!SodiumReady())
        return false;
    const QByteArray key = QByteArray::fromHex(publicKeyHex.trimmed().toLatin1());
    if (publicKeyHex.trimmed().size() != 2 * crypto_sign_PUBLICKEYBYTES || key.size() != crypto_sign_PUBLICKEYBYTES) {
        LogError(QStringLiteral("update check: the update public key setting is not a key"));
        return false;
    }
    if (signature.size() != crypto_sign_BYTES)
        return false;
    const QByteArray message = SignedMessage(name, bytes);
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

bool GenerateSigningKeys(QString* publicKeyHex, QByteArray* secretKey)
{
    if (!SodiumReady())
        return false;
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    secretKey->resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey->data()));
    *publicKeyHex = QString::fromLatin1(publicKey.toHex());
    return true;
}

QByteArray SignInstaller(const QString& name, const QByteArray& bytes, const QByteArray& secretKey)
{
    if (!SodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return QByteArray();
    const QByteArray message = SignedMessage(name, bytes);
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

QString WriteInstaller(const QString& folder, const QString& name, const QByteArray& bytes, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    if (!IsPlainFileName(name))
        return fail(QStringLiteral("not a plain file name"));
    const QByteArray folderPath = QFile::encodeName(folder);
    if (::mkdir(folderPath.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat folderInfo = {};
    if (::lstat(folderPath.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode) ||
        folderInfo.st_uid != ::geteuid())
        return fail(QStringLiteral("\"%1\" is not a folder of this user").arg(folder));

    const QString finalPath = folder + QLatin1Char('/') + name;
    const QByteArray partPath = QFile::encodeName(folder + QStringLiteral("/.") + name + QStringLiteral(".part"));
    ::unlink(partPath.constData());
    const int fd = ::open(partPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    const bool whole = written == bytes.size() && ::fchmod(fd, 0700) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed) {
        ::unlink(partPath.constData());
        return fail(QStringLiteral("the file could not be written whole"));
    }
    if (::rename(partPath.constData(), QFile::encodeName(finalPath).constData()) != 0) {
        const QString text = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(partPath.constData());
        return fail(text);
    }
    return finalPath;
}

bool StartInstaller(const QString& path)
{
    return QProcess::startDetached(QFileInfo(path).absoluteFilePath(), QStringList());
}

} // namespace tvp
