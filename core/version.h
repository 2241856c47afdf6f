#pragma once

#include <QString>

// First word of "content.v"; empty until ReadContentVersion succeeds.
extern QString g_contentVersion;
// The loaded catalogue's version text; empty until a catalogue is loaded.
extern QString g_baseVersion;

// The program's version record: major, minor, revision, content version and build number.
struct Version
{
    int major = -1;
    int minor = -1;
    int revision = -1;
    int content = -1;
    int build = -1;

    Version() = default;
    explicit Version(const QString& text);

    static Version GetCurrent();

    // Build numbers are not compared.
    bool operator>(const Version& other) const;
    bool operator!=(const Version& other) const;

    // Fills %1..%6 with major, minor, revision, content, build and the catalogue version.
    QString ToString(const QString& format) const;
};

// Reads the content version from "content.v" in the current folder; false, with the cause in
// reason, when the file is missing, empty, or does not start with a version number.
bool ReadContentVersion(QString* reason = nullptr);
