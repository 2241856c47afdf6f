#include "ddval_file.h"

#include "log.h"
#include "valdir.h"
#include "valdir_io.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The stored prefix goes into the log as printable ASCII; any other byte is written as "\xHH", so
// that the first bytes of a text or binary file read as what they are, never as mojibake.
QString PrintablePrefix(const QByteArray& bytes)
{
    QString text;
    for (const char byte : bytes) {
        const auto code = uchar(byte);
        if (code >= 0x20 && code < 0x7F && code != '\\')
            text += QLatin1Char(byte);
        else
            text += QStringLiteral("\\x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

// Writes header and body. Devices that can seek get a placeholder header that is filled in
// afterwards; others are written twice, once only to count and checksum the body.
bool WriteDdval(QIODevice* device, const QString& subtype, const ValDir* root, QString* error)
{
    DeviceSink sink(device);
    if (device->isSequential()) {
        CrcSink counter;
        ValDirWriter countWriter(counter);
        countWriter.WriteNode(root);
        countWriter.Flush();
        if (counter.size > std::numeric_limits<qint32>::max()) {
            *error = DDValFile::tr("данные больше 2 ГБ");
            return false;
        }
        const QByteArray header = DDValFile::MakeHeader(subtype, qint32(counter.size), counter.crc.Value());
        ValDirWriter writer(sink);
        if (!sink.Put(header.constData(), header.size()) || !writer.WriteNode(root) || !writer.Flush()) {
            *error = device->errorString();
            return false;
        }
        return true;
    }

    const qint64 start = device->pos();
    const QByteArray placeholder(DDValFile::HeaderSize, '\0');
    CrcSink counter;
    ValDirWriter writer(sink, &counter);
    if (!sink.Put(placeholder.constData(), placeholder.size()) || !writer.WriteNode(root) || !writer.Flush()) {
        *error = device->errorString();
        return false;
    }
    if (counter.size > std::numeric_limits<qint32>::max()) {
        *error = DDValFile::tr("данные больше 2 ГБ");
        return false;
    }
    const qint64 end = device->pos();
    const QByteArray header = DDValFile::MakeHeader(subtype, qint32(counter.size), counter.crc.Value());
    if (!device->seek(start) || !sink.Put(header.constData(), header.size()) || !device->seek(end)) {
        *error = device->errorString();
        return false;
    }
    return true;
}

} // namespace

quint16 DDValFile::Checksum(const char* data, qsizetype size)
{
    Crc16 crc;
    crc.Update(data, size);
    return crc.Value();
}

QByteArray DDValFile::MakeHeader(const QString& subtype, qint32 dataSize, quint16 dataCrc16)
{
    QByteArray header(HeaderSize, '\0');
    char* h = header.data();
    std::memcpy(h, "ddval", 5);
    qToLittleEndian<qint32>(1, h + 8);
    const QByteArray sub = subtype.left(MaxSubtypeSize).toLatin1();
    std::memcpy(h + 12, sub.constData(), size_t(sub.size()));
    qToLittleEndian<qint32>(dataSize, h + 24);
    qToLittleEndian<quint16>(dataCrc16, h + 28);
    return header;
}

DDValFile::Header DDValFile::ParseHeader(const QByteArray& bytes)
{
    // A short file reads as if the missing header bytes were zero.
    QByteArray h = bytes.left(HeaderSize);
    h.append(QByteArray(HeaderSize - h.size(), '\0'));
    const char* d = h.constData();
    Header header;
    header.prefix = QByteArray(d, qsizetype(qstrnlen(d, HeaderSize)));
    header.version = qFromLittleEndian<qint32>(d + 8);
    header.subtype = QString::fromLatin1(d + 12, qsizetype(qstrnlen(d + 12, MaxSubtypeSize)));
    header.dataSize = qFromLittleEndian<qint32>(d + 24);
    header.dataCrc16 = qFromLittleEndian<quint16>(d + 28);
    return header;
}

QString DDValFile::SaveFailureReason(const QString& path, int error)
{
    const QFileInfo file(path);
    const QString folderPath = file.absolutePath();
    const QFileInfo folder(folderPath);
    const QString shownFolder = QDir::toNativeSeparators(folderPath);
    if (!folder.exists() || error == ENOENT)
        return tr("папка %1 не найдена (удалена, переименована или отключена)").arg(shownFolder);
    if (!folder.isDir() || error == ENOTDIR)
        return tr("%1 не является папкой").arg(shownFolder);
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return tr("на диске не хватает места; освободите место или сохраните файл на другой диск");
    case EROFS:
        return tr("диск с папкой %1 доступен только для чтения").arg(shownFolder);
    case EACCES:
    case EPERM:
        return tr("нет прав на запись в папку %1 или в файл").arg(shownFolder);
    default:
        break;
    }
    const QStorageInfo storage(folderPath);
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return tr("на диске не хватает места; освободите место или сохраните файл на другой диск");
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return tr("ошибка записи на диск");
}

bool DDValFile::Save(const QString& path, const QString& subtype, const ValDir* root, QString* reason)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        tvp::LogWarning(tr("DDValFile::Save: Невозможно сохранить ddval-файл как ") + QLatin1Char('"') + path
                        + QLatin1String("\": ") + file.errorString());
        if (reason)
            *reason = SaveFailureReason(path, error);
        return false;
    }
    QString error;
    errno = 0;
    if (!WriteDdval(&file, subtype, root, &error) || !file.commit()) {
        // Taken at once: what follows may make other calls.
        const int code = errno;
        // The system's own cause: a write that fails when the last buffer is flushed leaves Qt
        // with no text of its own ("Unknown error").
        if (code != 0)
            error = QString::fromLocal8Bit(std::strerror(code));
        else if (error.isEmpty())
            error = file.errorString();
        file.cancelWriting();
        tvp::LogWarning(tr("DDValFile::Save: Невозможно сохранить ddval-файл как ") + QLatin1Char('"') + path
                        + QLatin1String("\": ") + error);
        if (reason)
            *reason = SaveFailureReason(path, code);
        return false;
    }
    return true;
}

bool DDValFile::Save(QIODevice* device, const QString& subtype, const ValDir* root)
{
    const bool ready = device && (device->isOpen() ? device->isWritable() : device->open(QIODevice::WriteOnly));
    if (!ready) {
        tvp::LogWarning(tr("DDValFile::Save: Невозможно открыть устройство"));
        return false;
    }
    QString error;
    if (!WriteDdval(device, subtype, root, &error)) {
        tvp::LogWarning(tr("DDValFile::Save: Невозможно записать на устройство: ") + error);
        return false;
    }
    return true;
}

ValDir* DDValFile::Load(const QString& path, const QString& subtype, Status* status)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tvp::LogWarning(tr("Невозможно загрузить ddval-файл ") + QLatin1Char('"') + path + QLatin1String("\": ")
                        + file.errorString());
        if (status)
            *status = OpenFailure(file);
        return nullptr;
    }
    return Load(&file, subtype, path, status);
}

DDValFile::Status DDValFile::OpenFailure(const QFile& file)
{
    Status status;
    status.fault = Fault::CannotRead;
    status.reason = file.exists() ? tr("файл не удаётся прочитать (%1)").arg(file.errorString()) : tr("файл не найден");
    return status;
}

ValDir* DDValFile::Load(QIODevice* device, const QString& subtype, const QString& name, Status* status)
{
    Status ignored;
    if (!status)
        status = &ignored;
    *status = Status();
    const QString failure = tr("Невозможно загрузить ddval-файл ") + QLatin1Char('"') + name + QLatin1String("\": ");
    const Header header = ParseHeader(device->read(HeaderSize));
    if (!header.HasPrefix()) {
        tvp::LogWarning(failure + tr("Открываемый файл не является корректным ddval файлом. Префикс (")
                        + PrintablePrefix(header.prefix) + QLatin1Char(')'));
        status->fault = Fault::NotDdval;
        status->reason = header.prefix.isEmpty() && device->size() == 0
            ? tr("файл пуст")
            : tr("файл повреждён или это не файл программы (заголовок не распознан)");
        return nullptr;
    }
    if (header.version > 1) {
        tvp::LogWarning(failure + tr("Версия формата открываемого ddval файла больше, чем поддерживаемая системой."));
        status->fault = Fault::TooNew;
        status->reason = tr("файл записан более новой версией программы (версия формата %1); обновите программу")
                             .arg(header.version);
        return nullptr;
    }
    if (header.subtype != subtype) {
        tvp::LogWarning(failure + tr("Подтип открываемого ddval файла (") + PrintablePrefix(header.subtype.toLatin1())
                        + tr(") не совпадает с ожидаемым (") + subtype + QLatin1Char(')'));
        status->fault = Fault::WrongSubtype;
        status->reason = tr("это файл другого вида (\"%1\" вместо \"%2\")")
                             .arg(PrintablePrefix(header.subtype.toLatin1()), subtype);
        return nullptr;
    }
    tvp::LogDebug(QStringLiteral("hdr.dataSize = %1").arg(header.dataSize));
    tvp::LogDebug(QStringLiteral("hdr.dataCrc16 = %1").arg(header.dataCrc16));

    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    qint64 bodySize = 0;
    quint16 crc = 0;
    qint64 trailing = 0;
    {
        ValDirReader reader(device);
        if (!reader.ReadBody(root.get())) {
            tvp::LogWarning(failure + reader.ErrorString());
            status->fault = Fault::Damaged;
            status->reason = tr("файл повреждён: данные обрываются или искажены (%1)").arg(reader.ErrorString());
            return nullptr;
        }
        bodySize = reader.BytesRead();
        crc = reader.Crc();
        trailing = reader.TrailingBytes();
    }
    if (trailing > 0 || bodySize != header.dataSize || crc != header.dataCrc16) {
        tvp::LogWarning(tr("Файл \"%1\": размер или контрольная сумма данных не совпадают с заголовком "
                           "(в заголовке %2 байт, CRC %3; прочитано %4 байт, CRC %5, лишних байт %6)")
                            .arg(name)
                            .arg(header.dataSize)
                            .arg(header.dataCrc16)
                            .arg(bodySize)
                            .arg(crc)
                            .arg(trailing));
        status->fault = Fault::Mismatch;
        status->reason = tr("файл повреждён: размер или контрольная сумма данных не совпадают с записанными в нём, "
                            "часть данных может быть искажена");
    }
    return root.release();
}

ValDir* ValDir::ReadWithHeader(QDataStream& in, const QString& subtype)
{
    QIODevice* device = in.device();
    if (!device)
        return nullptr;
    const QByteArray bytes = device->read(DDValFile::HeaderSize);
    if (bytes.size() < DDValFile::HeaderSize) {
        in.setStatus(QDataStream::ReadPastEnd);
        return nullptr;
    }
    const DDValFile::Header header = DDValFile::ParseHeader(bytes);
    if (!header.HasPrefix() || header.version > 1 || header.subtype != subtype)
        return nullptr;
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    if (!root->Read(in))
        return nullptr;
    return root.release();
}
