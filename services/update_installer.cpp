/*
 * Names, checks, stores and launches update installers. ParseUpdateFileName accepts only a fixed
 * prefix with the platform letter, two versions joined by "_to_", and this system's extension.
 * Signatures are Ed25519 over the UTF-8 name, a zero byte and the file bytes: SignInstaller builds
 * that message whole, and InstallerVerifier hashes it as it arrives in the order Begin, Add for
 * each piece, then Verify, so the two must agree on that layout. InstallerWriter streams the
 * download into a hidden ".part" file in a folder owned by the effective user; Commit makes it
 * executable, syncs it and renames it to its final name, and StartInstaller then runs it detached.
 */
#include "update_installer.h"

#include "child_process.h"
#include "file_error_cause.h"
#include "log.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    // Empty, "." and ".." are refused first, then any C0 control character, DEL or either slash,
    // so that folder + '/' + name in InstallerWriter::Open names a file directly inside the
    // folder; other Unicode passes.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

bool ParseUpdateFileName(Version& fromVersion, Version& toVersion, const QString& name, bool logged)
{
    // This lambda shadows tvp::LogInfo inside the function, so each refusal below is logged only
    // when logged is true; the qualified call inside still reaches the real logger.
    const auto LogInfo = [logged](const QString& line) {
        if (logged)
            tvp::LogInfo(line);
    };
    QString dir;
    QString base;
    QString ext;
    SplitPath(dir, base, ext, name, '/');
    // Only the base and the extension are tested; the folder part from SplitPath is not looked at.
    if (ext != InstallerExtension()) {
        LogInfo(QStringLiteral("parseUpdateFileName: ext != \"%1\"").arg(InstallerExtension()));
        return false;
    }
    // Example on a non-Windows build: the base "TovelUpdate_c_1.2.3_to_1.3.0" starts with
    // "TovelUpdate_c_", and its remainder "1.2.3_to_1.3.0" splits into "1.2.3" and "1.3.0".
    const QString leftString = QStringLiteral("TovelUpdate_%1_").arg(InstallerPlatform());
    if (base.left(leftString.length()) != leftString) {
        LogInfo(QStringLiteral("parseUpdateFileName: base.left(leftString.length()) != leftString"));
        return false;
    }
    // With KeepEmptyParts, "TovelUpdate_c__to_2" still gives two parts with an empty first one,
    // which then fails as a version; two "_to_" give three parts and are refused here.
    const QStringList versions = base.mid(leftString.length()).split(QStringLiteral("_to_"), Qt::KeepEmptyParts);
    if (versions.size() != 2) {
        LogInfo(QStringLiteral("parseUpdateFileName: versions.size() != 2"));
        return false;
    }
    fromVersion = Version(versions[0]);
    toVersion = Version(versions[1]);
    // The code takes a major of -1 as a version string that did not parse.
    if (fromVersion.major == -1 || toVersion.major == -1) {
        LogInfo(QStringLiteral("parseUpdateFileName: (fromVersion.major == -1) || (toVersion.major == -1)"));
        return false;
    }
    return true;
}

namespace {

bool SodiumReady()
{
    // The function-local static runs sodium_init once per process, with thread-safe
    // initialisation; later calls return the stored result, so a failure is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray SignedMessage(const QString& name, const QByteArray& bytes)
{
    // InstallerVerifier::Begin hashes the same UTF-8 name and zero byte before the pieces, so this
    // layout and that one must change together.
    QByteArray message = name.toUtf8();
    message.append('\0');
    message.append(bytes);
    return message;
}

} // namespace

QString UpdatePublicKey()
{
    // TVP_UPDATE_PUBLIC_KEY must expand to a string literal for QStringLiteral to accept it.
    return QStringLiteral(TVP_UPDATE_PUBLIC_KEY);
}

// Ed25519 verification split into its steps (RFC 8032, 5.1.7) so that the message can be hashed as
// it arrives: SHA-512 over R, the key and the message, then [S]B - [h]A must give R. libsodium's
// one-call check would need the whole installer in memory.
struct InstallerVerifier::State
{
    // Running SHA-512 over R, the key, the name prefix and every piece given to Add, in that
    // order.
    crypto_hash_sha512_state hash;
    // R in the first 32 bytes, S in the last 32.
    unsigned char signature[crypto_sign_BYTES];
    // The raw 32-byte key decoded from hex.
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    // Set by a successful Begin and cleared by Verify, so each Begin permits one Verify.
    bool ready = false;
};

InstallerVerifier::InstallerVerifier()
    : m_state(new State)
{
}

InstallerVerifier::~InstallerVerifier()
{
    delete m_state;
}

bool InstallerVerifier::Begin(const QString& name, const QByteArray& signature, const QString& publicKeyHex)
{
    // Cleared before any check, so a failed Begin also makes Verify fail even after an earlier
    // successful Begin.
    m_state->ready = false;
    if (!SodiumReady())
        return false;
    const QByteArray key = QByteArray::fromHex(publicKeyHex.trimmed().toLatin1());
    // QByteArray::fromHex skips characters that are not hex digits, so both lengths are tested: 64
    // hex digits give exactly 32 bytes, while 64 characters with a stray one decode short and more
    // than 64 fail the first test.
    if (publicKeyHex.trimmed().size() != 2 * crypto_sign_PUBLICKEYBYTES || key.size() != crypto_sign_PUBLICKEYBYTES) {
        LogError(QStringLiteral("update check: the update public key is not a key"));
        return false;
    }
    if (signature.size() != crypto_sign_BYTES)
        return false;
    std::memcpy(m_state->signature, signature.constData(), crypto_sign_BYTES);
    std::memcpy(m_state->key, key.constData(), crypto_sign_PUBLICKEYBYTES);
    crypto_hash_sha512_init(&m_state->hash);
    // Only R, the first 32 bytes of the signature, goes into the hash; Ed25519 hashes R, then the
    // key, then the message.
    crypto_hash_sha512_update(&m_state->hash, m_state->signature, 32);
    crypto_hash_sha512_update(&m_state->hash, m_state->key, crypto_sign_PUBLICKEYBYTES);
    const QByteArray prefix = name.toUtf8() + QByteArray(1, '\0');
    // Add ignores nothing here because the prefix holds at least the zero byte.
    Add(prefix.constData(), prefix.size());
    m_state->ready = true;
    return true;
}

void InstallerVerifier::Add(const char* data, qint64 size)
{
    // Zero and negative sizes are skipped; only the concatenation of the pieces matters, not how
    // the bytes were split.
    if (size > 0)
        crypto_hash_sha512_update(&m_state->hash, reinterpret_cast<const unsigned char*>(data),
                                  static_cast<unsigned long long>(size));
}

bool InstallerVerifier::Verify()
{
    if (!m_state->ready)
        return false;
    // Cleared before checking, so a second Verify without a new Begin returns false.
    m_state->ready = false;
    const unsigned char* r = m_state->signature;
    const unsigned char* s = m_state->signature + 32;
    // S must be below the group order: reducing it changes nothing then.
    unsigned char wide[64] = {};
    // The 32 bytes of S are zero-extended to the 64-byte input the reduction takes; a canonical S
    // below the group order comes back unchanged, any larger S differs and is refused.
    std::memcpy(wide, s, 32);
    unsigned char reduced[32];
    crypto_core_ed25519_scalar_reduce(reduced, wide);
    if (sodium_memcmp(reduced, s, 32) != 0)
        return false;
    unsigned char digest[crypto_hash_sha512_BYTES];
    // Finalising consumes the hash state, which is another reason each Begin allows only one
    // Verify.
    crypto_hash_sha512_final(&m_state->hash, digest);
    unsigned char h[32];
    // The 64-byte digest reduced modulo the group order gives the scalar h.
    crypto_core_ed25519_scalar_reduce(h, digest);
    // The noclamp forms use S and h exactly as given, as verification needs, rather than clamping
    // them as key scalars.
    unsigned char sb[32];
    unsigned char ha[32];
    unsigned char check[32];
    // Both refuse a key of small order or off the main subgroup, and a result at the identity.
    if (crypto_scalarmult_ed25519_base_noclamp(sb, s) != 0 || crypto_scalarmult_ed25519_noclamp(ha, h, m_state->key) != 0)
        return false;
    // check = [S]B - [h]A; a valid signature makes its encoding equal to R byte for byte.
    if (crypto_core_ed25519_sub(check, sb, ha) != 0)
        return false;
    // sodium_memcmp compares in constant time and returns 0 on a match.
    return sodium_memcmp(check, r, 32) == 0;
}

bool VerifyInstaller(const QString& name, const QByteArray& bytes, const QByteArray& signature,
                     const QString& publicKeyHex)
{
    // The one-buffer form runs the same Begin, Add, Verify sequence, so its answer matches the
    // streaming one.
    InstallerVerifier verifier;
    if (!verifier.Begin(name, signature, publicKeyHex))
        return false;
    verifier.Add(bytes.constData(), bytes.size());
    return verifier.Verify();
}

bool GenerateSigningKeys(QString* publicKeyHex, QByteArray* secretKey)
{
    if (!SodiumReady())
        return false;
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    // The secret key buffer is resized to 64 bytes before libsodium fills it; the public key comes
    // back as lowercase hex from toHex.
    secretKey->resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey->data()));
    *publicKeyHex = QString::fromLatin1(publicKey.toHex());
    return true;
}

QByteArray SignInstaller(const QString& name, const QByteArray& bytes, const QByteArray& secretKey)
{
    // On failure the signature is empty, and Begin refuses any signature that is not 64 bytes, so
    // an empty one never verifies.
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

InstallerWriter::~InstallerWriter()
{
    // A writer destroyed without a successful Commit removes its part file.
    Discard();
}

bool InstallerWriter::Open(const QString& folder, const QString& name, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Any file from an earlier Open is closed and its part file removed before a new one starts.
    Discard();
    m_failed = false;
    m_writeFailure.clear();
    if (!IsPlainFileName(name))
        return fail(QCoreApplication::translate("InstallerWriter", "имя файла обновления \"%1\" недопустимо").arg(name));
    const QByteArray folderPath = QFile::encodeName(folder);
    // An existing path is accepted here and examined by lstat below.
    if (::mkdir(folderPath.constData(), 0700) != 0 && errno != EEXIST)
        return fail(FileErrorCause::Explain(folder, FileErrorCause::Access::Write, errno));
    struct stat folderInfo = {};
    // lstat rather than stat, so a link to a folder is refused instead of followed; the owner must
    // be the effective user.
    if (::lstat(folderPath.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode) ||
        folderInfo.st_uid != ::geteuid())
        return fail(QCoreApplication::translate("InstallerWriter",
                                                "%1 не является папкой этого пользователя (это файл, ссылка или чужая "
                                                "папка); удалите её, и программа создаст папку заново")
                        .arg(QDir::toNativeSeparators(folder)));

    m_finalPath = folder + QLatin1Char('/') + name;
    // Example: folder "u" and name "TovelUpdate_c_1_to_2.run" give
    // "u/.TovelUpdate_c_1_to_2.run.part" here and "u/TovelUpdate_c_1_to_2.run" on Commit.
    m_partPath = folder + QStringLiteral("/.") + name + QStringLiteral(".part");
    // A part file left by an earlier run is unlinked so that O_EXCL can create it anew; O_EXCL
    // with O_NOFOLLOW makes the open fail if anything takes its place in between.
    const QByteArray partPath = QFile::encodeName(m_partPath);
    ::unlink(partPath.constData());
    m_fd = ::open(partPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return fail(FileErrorCause::Explain(m_partPath, FileErrorCause::Access::Write, errno));
    return true;
}

bool InstallerWriter::Write(const char* data, qint64 size)
{
    if (m_fd < 0 || m_failed)
        return false;
    qint64 written = 0;
    // write may take fewer bytes than asked, so the loop continues from where it stopped; an
    // interrupted call is retried.
    while (written < size) {
        const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as ENOSPC; after the first failure every later Write
        // returns false and WriteFailure keeps that first cause.
        if (n <= 0) {
            m_failed = true;
            m_writeFailure = FileErrorCause::Explain(m_partPath, FileErrorCause::Access::Write, n < 0 ? errno : ENOSPC);
            return false;
        }
        written += n;
    }
    return true;
}

QString InstallerWriter::Commit(QString* error)
{
    auto fail = [this, error](const QString& text) {
        if (error)
            *error = text;
        Discard();
        return QString();
    };
    if (m_fd < 0)
        return fail(QCoreApplication::translate("InstallerWriter", "файл обновления не открыт"));
    // A failed Write also makes Commit fail, with the same cause, and removes the part file.
    if (m_failed)
        return fail(m_writeFailure);
    errno = 0;
    // errno is reset so that code holds the cause of whichever of fchmod or fsync failed.
    const bool whole = ::fchmod(m_fd, 0700) == 0 && ::fsync(m_fd) == 0;
    int code = errno;
    errno = 0;
    const bool closed = ::close(m_fd) == 0;
    // close's cause replaces it only when fchmod and fsync succeeded; if fsync failed with EIO and
    // close failed too, EIO is reported.
    if (whole)
        code = errno;
    m_fd = -1;
    if (!whole || !closed)
        return fail(FileErrorCause::Explain(m_partPath, FileErrorCause::Access::Write, code));
    // Both paths are in one folder, so rename replaces an existing installer of that name in one
    // step.
    if (::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_finalPath).constData()) != 0)
        return fail(FileErrorCause::Explain(m_finalPath, FileErrorCause::Access::Write, errno));
    // The part path no longer exists, so it is cleared to leave Discard, run by the destructor,
    // nothing to unlink.
    m_partPath.clear();
    return m_finalPath;
}

void InstallerWriter::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_partPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_partPath).constData());
        m_partPath.clear();
    }
}

bool StartInstaller(const QString& path)
{
    // The path is made absolute first, so a relative path does not depend on how the child
    // resolves it; no arguments are passed.
    return tvp::StartDetached(QFileInfo(path).absoluteFilePath(), QStringList());
}

} // namespace tvp
