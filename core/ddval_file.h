#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

class QIODevice;
class ValDir;

// Whole-tree load and save of a value tree as a ddval file: a 36-byte little-endian header
// ("ddval", version, subtype, body size, CRC-16 of the body) and the big-endian tree body.
class DDValFile
{
    Q_DECLARE_TR_FUNCTIONS(DDValFile)

public:
    static constexpr int HeaderSize = 36;
    static constexpr int MaxSubtypeSize = 10;

    struct Header
    {
        QByteArray prefix;      // the header bytes up to the first zero, at most 36
        qint32 version = 0;
        QString subtype;
        qint32 dataSize = 0;
        quint16 dataCrc16 = 0;
        bool HasPrefix() const { return prefix.startsWith("ddval"); }
    };

    // Saving goes through a temporary file and an atomic rename: an existing file is replaced
    // only by a completely written one. Returns false (with a logged warning) on any failure.
    static bool Save(const QString& path, const QString& subtype, const ValDir* root);
    // Opens the device for writing when it is not open yet, and leaves it open.
    static bool Save(QIODevice* device, const QString& subtype, const ValDir* root);

    // A new root that the caller owns, or null after a logged warning. A body that ends early
    // or is malformed fails; a checksum or size mismatch on a complete body only warns.
    static ValDir* Load(const QString& path, const QString& subtype);
    // The same from an open device; the name stands for the device in the messages.
    static ValDir* Load(QIODevice* device, const QString& subtype, const QString& name);

    static Header ParseHeader(const QByteArray& bytes);
    static QByteArray MakeHeader(const QString& subtype, qint32 dataSize, quint16 dataCrc16);
    // CRC-16/X-25 as Qt's qChecksum gives it.
    static quint16 Checksum(const char* data, qsizetype size);
};
