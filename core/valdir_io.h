#pragma once

// The ddval body codec, shared by ValDir and DDValFile. Not part of the public interface.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>

class QDataStream;
class QIODevice;
class ValDir;

// CRC-16/X-25, the checksum Qt's qChecksum computes, kept incremental so that a body can be
// checked while it streams instead of after it was copied whole.
class Crc16
{
public:
    void Update(const char* data, qsizetype size);
    quint16 Value() const { return quint16(~m_state); }

private:
    quint16 m_state = 0xFFFF;
};

class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual bool Put(const char* data, qsizetype size) = 0;
};

class DataStreamSink : public ByteSink
{
public:
    explicit DataStreamSink(QDataStream& out) : m_out(out) {}
    bool Put(const char* data, qsizetype size) override;

private:
    QDataStream& m_out;
};

class DeviceSink : public ByteSink
{
public:
    explicit DeviceSink(QIODevice* device) : m_device(device) {}
    bool Put(const char* data, qsizetype size) override;

private:
    QIODevice* m_device;
};

// Counts the bytes and their checksum without keeping them.
class CrcSink : public ByteSink
{
public:
    bool Put(const char* data, qsizetype size) override;
    Crc16 crc;
    qint64 size = 0;
};

// Writes a node and its subtree in the big-endian stream layout, buffering small fields.
class ValDirWriter
{
public:
    explicit ValDirWriter(ByteSink& sink, ByteSink* also = nullptr);
    ~ValDirWriter();
    bool WriteNode(const ValDir* dir);
    bool Flush();

private:
    void PutInt32(qint32 value);
    void PutString(const QString& text);
    void PutRaw(const char* data, qsizetype size);

    ByteSink& m_sink;
    ByteSink* m_also;
    QByteArray m_buffer;
    bool m_ok = true;
};

// Reads a body, bounded by the bytes the device can still give: counts, sizes and string lengths
// are checked before anything is allocated, nesting is limited, and the first error stops it.
class ValDirReader
{
public:
    static constexpr int MaxDepth = 512;

    explicit ValDirReader(QIODevice* device);
    ~ValDirReader();

    bool ReadBody(ValDir* root);
    QString ErrorString() const { return m_error; }
    // Why the body was refused.
    enum class Failure { None, CutShort, Malformed, DeviceError };
    Failure FailureKind() const { return m_failure; }
    // The errno of a failed read of the device (DeviceError).
    int ErrorNumber() const { return m_errorNumber; }
    qint64 BytesRead() const { return m_consumed; }
    quint16 Crc();
    // Bytes left on the device after the body (only for devices of known size).
    qint64 TrailingBytes() const;
    // Value names given more than once in one folder: no writer gives them, values being named
    // uniquely. The first value of a name is kept, the repeats are counted and passed over.
    qint64 RepeatedNames() const { return m_repeatedNames; }
    // The first repeat: the folder's path from the root and the value's name.
    QString RepeatedFolder() const { return m_repeatedFolder; }
    QString RepeatedName() const { return m_repeatedName; }

private:
    bool ReadNode(ValDir* dir, int depth);
    bool ReadInt32(qint32& value);
    bool ReadName(QString& name);
    bool ReadBytes(QByteArray& bytes, qint64 size);
    bool Take(char* dst, qint64 size);
    bool Fail(const QString& why, Failure kind = Failure::Malformed);
    bool CutShort();
    // A read of the device that failed (got < 0) from one that found the end.
    bool ReadFailed(qint64 got);
    qint64 Remaining() const;
    void SumBuffered();
    void NoteRepeated(const ValDir* dir, const QString& name);

    // Names up to this many bytes are shared between the values that bear them, up to this many
    // names: enough for any tree's own vocabulary, bounded for a file of made-up names.
    static constexpr int MaxSharedName = 128;
    static constexpr int MaxSharedNames = 4096;

    QIODevice* m_device;
    bool m_sequential;
    qint64 m_startPos = 0;
    qint64 m_deviceSize = 0;
    QByteArray m_buffer;
    qsizetype m_bufferPos = 0;
    // Where the buffer's bytes stop being in the sum.
    qsizetype m_summedPos = 0;
    qint64 m_consumed = 0;
    Crc16 m_crc;
    QHash<QByteArray, QString> m_names;
    QString m_error;
    Failure m_failure = Failure::None;
    const ValDir* m_root = nullptr;
    qint64 m_repeatedNames = 0;
    QString m_repeatedFolder;
    QString m_repeatedName;
    int m_errorNumber = 0;
};
