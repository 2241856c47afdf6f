#pragma once

#include "version.h"

#include <QByteArray>
#include <QString>

// The update installers on the update server, named "TovelUpdate_<platform>_<from>_to_<to>.<ext>".
namespace tvp {

// The installer's platform letter and extension on this system.
QString InstallerPlatform();
QString InstallerExtension();

// A listed name usable as a local file name: no folder separators, control characters, "." or "..".
bool IsPlainFileName(const QString& name);
// Whether the name is that of an installer; fills both versions. Logs why not, when logged.
bool ParseUpdateFileName(Version& fromVersion, Version& toVersion, const QString& name, bool logged = true);

// The key that verifies installers, as the build fixed it (64 hex digits); no setting replaces it.
QString UpdatePublicKey();

// The installer's detached signature "<name>.sig": Ed25519 over the name, a zero byte and the
// bytes. publicKeyHex: 64 hex digits.
bool VerifyInstaller(const QString& name, const QByteArray& bytes, const QByteArray& signature,
                     const QString& publicKeyHex);

// The same check over bytes that arrive in pieces, so that an installer is never held in memory
// whole: Begin with the signature, Add each piece, then Verify.
class InstallerVerifier
{
public:
    InstallerVerifier();
    ~InstallerVerifier();
    InstallerVerifier(const InstallerVerifier&) = delete;
    InstallerVerifier& operator=(const InstallerVerifier&) = delete;

    // False when the key or the signature has the wrong form; Verify then fails too.
    bool Begin(const QString& name, const QByteArray& signature, const QString& publicKeyHex);
    void Add(const char* data, qint64 size);
    bool Verify();

private:
    struct State;
    State* m_state;
};

// An installer written while it arrives: a private file in the updates folder under a temporary
// name, which becomes folder/name only when Commit is called; otherwise it is removed.
class InstallerWriter
{
public:
    InstallerWriter() = default;
    ~InstallerWriter();
    InstallerWriter(const InstallerWriter&) = delete;
    InstallerWriter& operator=(const InstallerWriter&) = delete;

    // The folder is made (mode 0700) when missing and must be a folder of this user, not a link;
    // the file is created exclusively with mode 0600. The errors are causes in the user's words.
    bool Open(const QString& folder, const QString& name, QString* error);
    bool Write(const char* data, qint64 size);
    // Why a Write failed; empty while none did.
    QString WriteFailure() const { return m_writeFailure; }
    // Mode 0700, synced, renamed to folder/name: the path, or empty with an error.
    QString Commit(QString* error);
    void Discard();

private:
    int m_fd = -1;
    bool m_failed = false;
    QString m_writeFailure;
    QString m_partPath;
    QString m_finalPath;
};

// A new signing key pair: the public key as 64 hex digits and the 64-byte secret key.
bool GenerateSigningKeys(QString* publicKeyHex, QByteArray* secretKey);
// Test and signing helper: the signature VerifyInstaller accepts, made with a 64-byte secret key.
QByteArray SignInstaller(const QString& name, const QByteArray& bytes, const QByteArray& secretKey);

// Starts the installer at that path as a process of its own, without a shell or arguments.
bool StartInstaller(const QString& path);

} // namespace tvp
