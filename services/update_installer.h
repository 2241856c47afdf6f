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
// Whether the name is that of an installer; fills both versions. Logs why not.
bool ParseUpdateFileName(Version& fromVersion, Version& toVersion, const QString& name);

// The installer's detached signature "<name>.sig": Ed25519 over the name, a zero byte and the
// bytes. publicKeyHex: 64 hex digits.
bool VerifyInstaller(const QString& name, const QByteArray& bytes, const QByteArray& signature,
                     const QString& publicKeyHex);
// A new signing key pair: the public key as 64 hex digits and the 64-byte secret key.
bool GenerateSigningKeys(QString* publicKeyHex, QByteArray* secretKey);
// Test and signing helper: the signature VerifyInstaller accepts, made with a 64-byte secret key.
QByteArray SignInstaller(const QString& name, const QByteArray& bytes, const QByteArray& secretKey);

// Writes verified bytes as folder/name: the folder is made (mode 0700) when missing and must be a
// folder of its own, not a link; the file is created exclusively under a temporary name with mode
// 0700, written whole and synced, then renamed. The path written, or empty with an error.
QString WriteInstaller(const QString& folder, const QString& name, const QByteArray& bytes, QString* error);

// Starts the installer at that path as a process of its own, without a shell or arguments.
bool StartInstaller(const QString& path);

} // namespace tvp
