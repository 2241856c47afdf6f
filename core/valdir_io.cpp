#include "valdir_io.h"

#include "ddval_file.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Slicing-by-16 tables for the reflected polynomial 0x1021 (0x8408): table k gives the effect of
// a byte followed by k zero bytes. The checksum runs over every byte a load reads, so its speed
// is most of a load's cost beyond the plain read.
struct CrcTables
{
    std::array<std::array<quint16, 256>, 16> t{};
    CrcTables()
    {
        for (int i = 0; i < 256; ++i) {
            quint16 c = quint16(i);
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? quint16((c >> 1) ^ 0x8408) : quint16(c >> 1);
            t[0][i] = c;
        }
        for (int k = 1; k < 16; ++k) {
            for (int i = 0; i < 256; ++i)
                t[k][i] = quint16((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
        }
    }
};

const CrcTables& Tables()
{
    static const CrcTables tables;
    return tables;
}

constexpr qsizetype BufferSize = 64 * 1024;
constexpr qint64 ChunkSize = 1024 * 1024;
// A name (4 bytes), a type and a size make the smallest value; a name and two counts the
// smallest node.
constexpr qint64 MinRecordSize = 12;

} // namespace

void Crc16::Update(const char* data, qsizetype size)
{
    const auto& t = Tables().t;
    const auto* p = reinterpret_cast<const uchar*>(data);
    quint16 crc = m_state;
    while (size >= 16) {
        const quint16 x = quint16(crc ^ (p[0] | (p[1] << 8)));
        crc = quint16(t[15][x & 0xFF] ^ t[14][x >> 8] ^ t[13][p[2]] ^ t[12][p[3]] ^ t[11][p[4]] ^ t[10][p[5]]
                      ^ t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]] ^ t[5][p[10]] ^ t[4][p[11]]
                      ^ t[3][p[12]] ^ t[2][p[13]] ^ t[1][p[14]] ^ t[0][p[15]]);
        p += 16;
        size -= 16;
    }
    while (size-- > 0)
        crc = quint16((crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF]);
    m_state = crc;
}

bool DataStreamSink::Put(const char* data, qsizetype size)
{
    return m_out.writeRawData(data, int(size)) == size;
}

bool DeviceSink::Put(const char* data, qsizetype size)
{
    // On until the device refuses: a file write that stops part-way (a full disk) leaves no
    // errno, the next one fails at once and keeps it for the message.
    for (qsizetype written = 0; written < size;) {
        const qint64 n = m_device->write(data + written, size - written);
        if (n <= 0)
            return false;
        written += qsizetype(n);
    }
    return true;
}

bool CrcSink::Put(const char* data, qsizetype bytes)
{
    crc.Update(data, bytes);
    size += bytes;
    return true;
}

// --- writer ------------------------------------------------------------------------------

ValDirWriter::ValDirWriter(ByteSink& sink, ByteSink* also)
    : m_sink(sink)
    , m_also(also)
{
    m_buffer.reserve(BufferSize);
}

ValDirWriter::~ValDirWriter() = default;

bool ValDirWriter::Flush()
{
    if (!m_buffer.isEmpty()) {
        m_ok = m_sink.Put(m_buffer.constData(), m_buffer.size()) && m_ok;
        if (m_also)
            m_also->Put(m_buffer.constData(), m_buffer.size());
        m_buffer.resize(0);
    }
    return m_ok;
}

void ValDirWriter::PutRaw(const char* data, qsizetype size)
{
    if (size >= BufferSize / 4) {
        Flush();
        m_ok = m_sink.Put(data, size) && m_ok;
        if (m_also)
            m_also->Put(data, size);
        return;
    }
    if (m_buffer.size() + size > BufferSize)
        Flush();
    m_buffer.append(data, size);
}

void ValDirWriter::PutInt32(qint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    PutRaw(bytes, 4);
}

void ValDirWriter::PutString(const QString& text)
{
    if (text.isNull()) {
        PutInt32(-1); // all 32 bits set: a null string
        return;
    }
    PutInt32(qint32(text.size() * 2));
    // Names are short: turned in place on the stack, a long text a part at a time.
    char units[256];
    constexpr qsizetype step = sizeof units / 2;
    for (qsizetype at = 0; at < text.size(); at += step) {
        const qsizetype n = qMin(step, text.size() - at);
        qToBigEndian<char16_t>(text.utf16() + at, n, units);
        PutRaw(units, n * 2);
    }
}

bool ValDirWriter::WriteNode(const ValDir* dir)
{
    PutString(dir->m_name);
    PutInt32(qint32(dir->m_values.size()));
    for (auto it = dir->m_values.constBegin(); it != dir->m_values.constEnd(); ++it) {
        PutString(it.key());
        PutInt32(it->type);
        PutInt32(it->Size());
        PutRaw(it->Data(), it->Size());
    }
    PutInt32(dir->GetChildCount());
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        WriteNode(child);
    return m_ok;
}

// --- reader ------------------------------------------------------------------------------

ValDirReader::ValDirReader(QIODevice* device)
    : m_device(device)
    , m_sequential(!device || device->isSequential())
{
    if (m_device && !m_sequential) {
        m_startPos = m_device->pos();
        m_deviceSize = m_device->size(); // asked once: for a file it is a system call
    }
}

ValDirReader::~ValDirReader()
{
    // Hand back what was buffered beyond the body, so the stream stands right after it.
    if (m_device && !m_sequential)
        m_device->seek(m_startPos + m_consumed);
}

qint64 ValDirReader::Remaining() const
{
    if (!m_device)
        return 0;
    if (m_sequential)
        return -1;
    return (m_buffer.size() - m_bufferPos) + (m_deviceSize - m_device->pos());
}

qint64 ValDirReader::TrailingBytes() const
{
    return m_sequential ? 0 : Remaining();
}

bool ValDirReader::Fail(const QString& why, Failure kind)
{
    if (m_error.isEmpty()) {
        m_error = why;
        m_failure = kind;
    }
    return false;
}

bool ValDirReader::CutShort()
{
    return Fail(DDValFile::tr("данные обрываются раньше конца"), Failure::CutShort);
}

bool ValDirReader::ReadFailed(qint64 got)
{
    if (got == 0)
        return CutShort();
    m_errorNumber = errno;
    return Fail(DDValFile::tr("ошибка чтения с диска"), Failure::DeviceError);
}

bool ValDirReader::Take(char* dst, qint64 size)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_device)
        return CutShort();
    while (size > 0) {
        const qint64 buffered = m_buffer.size() - m_bufferPos;
        if (buffered > 0) {
            const qint64 n = qMin(buffered, size);
            std::memcpy(dst, m_buffer.constData() + m_bufferPos, size_t(n));
            m_bufferPos += n;
            m_consumed += n;
            dst += n;
            size -= n;
            continue;
        }
        // The buffer is used up: what it gave goes into the sum before it is read over.
        SumBuffered();
        if (m_sequential || size >= BufferSize) {
            // Large reads go straight into their destination; sequential devices are never
            // read beyond what the body needs.
            errno = 0;
            const qint64 got = m_device->read(dst, size);
            if (got <= 0)
                return ReadFailed(got);
            m_crc.Update(dst, got);
            m_consumed += got;
            dst += got;
            size -= got;
            continue;
        }
        m_buffer.resize(BufferSize);
        errno = 0;
        const qint64 got = m_device->read(m_buffer.data(), BufferSize);
        if (got <= 0) {
            m_buffer.resize(0);
            m_bufferPos = 0;
            m_summedPos = 0;
            return ReadFailed(got);
        }
        m_buffer.resize(got);
        m_bufferPos = 0;
        m_summedPos = 0;
    }
    return true;
}

void ValDirReader::SumBuffered()
{
    // In one pass over the buffer rather than a field at a time: most fields are four bytes.
    m_crc.Update(m_buffer.constData() + m_summedPos, m_bufferPos - m_summedPos);
    m_summedPos = m_bufferPos;
}

quint16 ValDirReader::Crc()
{
    SumBuffered();
    return m_crc.Value();
}

bool ValDirReader::ReadInt32(qint32& value)
{
    char bytes[4];
    if (!Take(bytes, 4))
        return false;
    value = qFromBigEndian<qint32>(bytes);
    return true;
}

bool ValDirReader::ReadBytes(QByteArray& bytes, qint64 size)
{
    const qint64 remaining = Remaining();
    if (remaining >= 0) {
        if (size > remaining)
            return CutShort();
        // Exactly the size: resize() would reserve room to grow on top.
        bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
        return Take(bytes.data(), size);
    }
    // Unknown length: grow in steps, so a false size costs no more than the bytes that came.
    bytes.resize(0);
    while (bytes.size() < size) {
        const qint64 step = qMin(ChunkSize, size - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(step));
        if (!Take(bytes.data() + at, step))
            return false;
    }
    return true;
}

bool ValDirReader::ReadName(QString& name)
{
    qint32 length = 0;
    if (!ReadInt32(length))
        return false;
    if (quint32(length) == 0xFFFFFFFFu) {
        name = QString();
        return true;
    }
    if (length < 0)
        return Fail(DDValFile::tr("недопустимая длина имени"));
    if (length % 2 != 0)
        return Fail(DDValFile::tr("нечётная длина имени"));
    if (length > MaxSharedName) {
        QByteArray units;
        if (!ReadBytes(units, length))
            return false;
        name = QString(length / 2, Qt::Uninitialized);
        qFromBigEndian<char16_t>(units.constData(), length / 2, name.data());
        return true;
    }
    char units[MaxSharedName];
    if (!Take(units, length))
        return false;
    // A tree names its values with a few names many times over: each is made once and shared,
    // which spares an allocation per value now and a free when the tree goes.
    const QByteArray key = QByteArray::fromRawData(units, length);
    const auto known = m_names.constFind(key);
    if (known != m_names.cend()) {
        name = *known;
        return true;
    }
    name = QString(length / 2, Qt::Uninitialized);
    qFromBigEndian<char16_t>(units, length / 2, name.data());
    if (m_names.size() < MaxSharedNames)
        m_names.insert(QByteArray(units, length), name);
    return true;
}

bool ValDirReader::ReadNode(ValDir* dir, int depth)
{
    if (depth > MaxDepth)
        return Fail(DDValFile::tr("слишком глубокая вложенность папок"));

    QString name;
    if (!ReadName(name))
        return false;
    dir->m_name = name;

    qint32 valueCount = 0;
    if (!ReadInt32(valueCount))
        return false;
    const qint64 remaining = Remaining();
    if (valueCount < 0 || (remaining >= 0 && valueCount > remaining / MinRecordSize))
        return Fail(DDValFile::tr("недопустимое число значений: %1").arg(valueCount));
    // Values read over a node that has some of its own replace them; read into an empty one,
    // the first of a name given twice stays.
    QMap<QString, Val> values;
    for (qint32 i = 0; i < valueCount; ++i) {
        QString valueName;
        qint32 type = 0;
        qint32 size = 0;
        if (!ReadName(valueName) || !ReadInt32(type) || !ReadInt32(size))
            return false;
        if (size < 0)
            return Fail(DDValFile::tr("недопустимый размер значения: %1").arg(size));
        QByteArray bytes;
        if (!ReadBytes(bytes, size))
            return false;
        Val value;
        value.SetRaw(type, bytes);
        // Written in name order: each goes in at the end, without a search from the root. A name
        // not past the last is out of order (another writer's) or given twice (damage; a null
        // and an empty name are one name).
        if (values.isEmpty() || values.lastKey() < valueName)
            values.insert(values.cend(), valueName, value);
        else if (!values.contains(valueName))
            values.insert(valueName, value);
        else
            NoteRepeated(dir, valueName);
    }
    if (dir->m_values.isEmpty()) {
        dir->m_values = std::move(values);
    } else {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            dir->m_values.insert(it.key(), it.value());
    }

    qint32 childCount = 0;
    if (!ReadInt32(childCount))
        return false;
    const qint64 left = Remaining();
    if (childCount < 0 || (left >= 0 && childCount > left / MinRecordSize))
        return Fail(DDValFile::tr("недопустимое число папок: %1").arg(childCount));
    for (qint32 i = 0; i < childCount; ++i) {
        ValDir* child = new ValDir(dir, QStringLiteral("/"));
        if (!ReadNode(child, depth + 1))
            return false;
    }
    return true;
}

void ValDirReader::NoteRepeated(const ValDir* dir, const QString& name)
{
    if (m_repeatedNames++ > 0)
        return;
    QStringList path;
    for (const ValDir* at = dir; at; at = at == m_root ? nullptr : at->GetParentDir())
        path << at->m_name;
    std::reverse(path.begin(), path.end());
    m_repeatedFolder = path.join(QLatin1Char('/'));
    m_repeatedName = name;
}

bool ValDirReader::ReadBody(ValDir* root)
{
    m_root = root;
    return ReadNode(root, 0);
}
