/*
 * Reads and writes ddval files: a fixed header (prefix "ddval", version, subtype, body size and
 * CRC-16) followed by a ValDir tree body. Writing counts and checksums the body through a CrcSink.
 * On a sequential device this takes a first pass; on a seekable one it happens during the write,
 * and the header is patched in afterwards. Loading checks the header (cut, prefix, version,
 * subtype) and refuses the file at the first failure. It then reads the body and collects a
 * damaged version, a size or checksum mismatch and repeated value names into a Status, returning
 * the tree together with those complaints. KeepFirstFolders later drops repeated folder names and
 * adds its own damage to the same Status.
 */
#include "ddval_file.h"

#include "file_error_cause.h"
#include "log.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "valdir_io.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The stored prefix goes into the log as printable ASCII; any other byte is written as "\xHH", so
// that the first bytes of a text or binary file read as what they are, never as mojibake.
QString PrintablePrefix(const QByteArray& bytes)
{
    QString text;
    for (const char byte : bytes) {
        const auto code = uchar(byte);
        // Printable ASCII passes through, except the backslash, which is escaped so it is never
        // read as the start of an escape. The bytes 'd', 0x00 and '\\' become d\x00\x5C, each code
        // padded to two upper-case hex digits.
        if (code >= 0x20 && code < 0x7F && code != '\\')
            text += QLatin1Char(byte);
        else
            text += QStringLiteral("\\x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

// Writes header and body. Devices that can seek get a placeholder header that is filled in
// afterwards; others are written twice, once only to count and checksum the body. error gets a
// failure of the tree itself; it stays empty when the device failed, which the device tells.
bool WriteDdval(QIODevice* device, const QString& subtype, const ValDir* root, QString* error)
{
    DeviceSink sink(device);
    // The header carries the first pass's size and CRC, so the tree must not change between the
    // counting pass and the writing pass.
    if (device->isSequential()) {
        CrcSink counter;
        ValDirWriter countWriter(counter);
        countWriter.WriteNode(root);
        countWriter.Flush();
        // The header's size field is a signed 32-bit integer, so a larger body cannot be
        // described.
        if (counter.size > std::numeric_limits<qint32>::max()) {
            *error = DDValFile::tr("данные больше 2 ГБ");
            return false;
        }
        const QByteArray header = DDValFile::MakeHeader(subtype, qint32(counter.size), counter.crc.Value());
        ValDirWriter writer(sink);
        // An empty error tells the caller to ask the device why it failed.
        if (!sink.Put(header.constData(), header.size()) || !writer.WriteNode(root) || !writer.Flush()) {
            error->clear();
            return false;
        }
        return true;
    }

    // The header goes where this write began, even when the device is not at its start.
    const qint64 start = device->pos();
    const QByteArray placeholder(DDValFile::HeaderSize, '\0');
    CrcSink counter;
    // The placeholder goes straight to the sink, not through the writer, so the counter riding
    // with the writer sees only the body.
    ValDirWriter writer(sink, &counter);
    if (!sink.Put(placeholder.constData(), placeholder.size()) || !writer.WriteNode(root) || !writer.Flush()) {
        error->clear();
        return false;
    }
    if (counter.size > std::numeric_limits<qint32>::max()) {
        *error = DDValFile::tr("данные больше 2 ГБ");
        return false;
    }
    const qint64 end = device->pos();
    const QByteArray header = DDValFile::MakeHeader(subtype, qint32(counter.size), counter.crc.Value());
    // Seeks back to overwrite the zeros with the real header, then returns to the end, leaving the
    // device after the body.
    if (!device->seek(start) || !sink.Put(header.constData(), header.size()) || !device->seek(end)) {
        error->clear();
        return false;
    }
    return true;
}

// A folder's path from the root, as a message names it.
QString PathOf(const ValDir* dir)
{
    // Collects names leaf first and reverses them: a folder a under b under a root named r gives
    // r/b/a.
    QStringList path;
    for (; dir; dir = dir->GetParentDir())
        path << dir->GetName();
    std::reverse(path.begin(), path.end());
    return path.join(QLatin1Char('/'));
}

// count covers every dropped folder; folder and name record only the first drop, for the message.
struct RepeatedFolders
{
    qint64 count = 0;
    QString folder;
    QString name;
};

// The first of a name in the file stays; the others are dropped and counted. The children of the
// root's folders named in whole are all kept.
RepeatedFolders DropRepeatedFolders(ValDir* root, const QStringList& whole)
{
    RepeatedFolders found;
    const auto drop = [&found](ValDir* dir, ValDir* child) {
        // Only the first drop fills folder and name; every drop deletes the child.
        if (found.count++ == 0) {
            found.folder = PathOf(dir);
            found.name = child->GetName();
        }
        delete child;
    };
    // A depth-first walk on an explicit stack. Only kept children are pushed, so a dropped subtree
    // is never visited.
    std::vector<ValDir*> open { root };
    std::vector<ValDir*> children;
    QSet<QString> names;
    while (!open.empty()) {
        ValDir* dir = open.back();
        open.pop_back();
        // The children of such a folder are all kept, but each of them is still walked, so repeats
        // further down are dropped.
        const bool entries = dir->GetParentDir() == root && whole.contains(dir->GetName());
        // A few children are compared with each other, many through a set. The file's order is
        // the list's turned round: of two of a name, the one nearer the list's front goes.
        constexpr int Few = 8;
        if (entries || dir->GetChildCount() <= Few) {
            ValDir* child = dir->GetFirstChildDir();
            while (child) {
                // The next sibling is taken before the child may be deleted.
                ValDir* next = child->GetNextSiblingDir();
                bool later = false;
                // Compares the child with each later sibling. For children A, B, A, the first A
                // has a later twin and is dropped, while B and the last A stay. The last one in
                // the list is the first one in the file.
                for (const ValDir* other = next; other && !entries && !later; other = other->GetNextSiblingDir())
                    later = other->GetName() == child->GetName();
                if (later)
                    drop(dir, child);
                else
                    open.push_back(child);
                child = next;
            }
            continue;
        }
        // Gathers the children before any deletion, so the sibling walk does not cross deleted
        // folders.
        children.clear();
        for (ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
            children.push_back(child);
        names.clear();
        // Walking back to front keeps the last of each name in the list, the same one the
        // few-children branch keeps.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (names.contains((*it)->GetName())) {
                drop(dir, *it);
                continue;
            }
            names.insert((*it)->GetName());
            open.push_back(*it);
        }
    }
    return found;
}

} // namespace

QString DDValFile::ShownName(const QString& name)
{
    // A 75-character name is shown as its first 59 characters plus an ellipsis, 60 in all.
    constexpr qsizetype Longest = 60;
    if (name.isEmpty())
        return tr("(без имени)");
    QString line = tvp::OneLine(name);
    if (line.size() > Longest)
        line = line.left(Longest - 1) + QChar(0x2026);
    return tvp::Quoted(line);
}

quint16 DDValFile::Checksum(const char* data, qsizetype size)
{
    Crc16 crc;
    crc.Update(data, size);
    return crc.Value();
}

QByteArray DDValFile::MakeHeader(const QString& subtype, qint32 dataSize, quint16 dataCrc16)
{
    // Layout: "ddval" at offset 0 with zeros up to offset 8, version 1 at 8, subtype at 12, body
    // size at 24 and CRC at 28, all little-endian. Every other byte is zero.
    QByteArray header(HeaderSize, '\0');
    char* h = header.data();
    std::memcpy(h, "ddval", 5);
    qToLittleEndian<qint32>(1, h + 8);
    // The subtype is cut to MaxSubtypeSize characters. A subtype that fills the field has no
    // terminating zero, which ParseHeader's bounded length allows for.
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
    // Pads input shorter than HeaderSize with zeros up to HeaderSize.
    h.append(QByteArray(HeaderSize - h.size(), '\0'));
    const char* d = h.constData();
    Header header;
    // The prefix runs to the first zero, so a written header reads as "ddval".
    header.prefix = QByteArray(d, qsizetype(qstrnlen(d, HeaderSize)));
    header.version = qFromLittleEndian<qint32>(d + 8);
    header.subtype = QString::fromLatin1(d + 12, qsizetype(qstrnlen(d + 12, MaxSubtypeSize)));
    header.dataSize = qFromLittleEndian<qint32>(d + 24);
    header.dataCrc16 = qFromLittleEndian<quint16>(d + 28);
    return header;
}

bool DDValFile::Save(const QString& path, const QString& subtype, const ValDir* root, QString* reason)
{
    QString cause;
    const bool saved = tvp::SaveFile(
        path,
        [&subtype, root](QFileDevice& file, QString* ownCause) {
            // Only a failure of the tree itself has a text; the disk's is found from the file.
            return WriteDdval(&file, subtype, root, ownCause);
        },
        &cause);
    // On failure, the cause comes from SaveFile, which receives the tree's own text from
    // WriteDdval.
    if (saved)
        return true;
    tvp::LogWarning(tr("DDValFile::Save: Невозможно сохранить ddval-файл как ") + QLatin1Char('"') + path
                    + QLatin1String("\": ") + cause);
    if (reason)
        *reason = cause;
    return false;
}

bool DDValFile::Save(QIODevice* device, const QString& subtype, const ValDir* root)
{
    // A closed device is opened for writing here; an open one must already be writable.
    const bool ready = device && (device->isOpen() ? device->isWritable() : device->open(QIODevice::WriteOnly));
    if (!ready) {
        tvp::LogWarning(tr("DDValFile::Save: Невозможно открыть устройство"));
        return false;
    }
    QString error;
    // An empty error means the device failed, so its own error string is logged instead.
    if (!WriteDdval(device, subtype, root, &error)) {
        tvp::LogWarning(tr("DDValFile::Save: Невозможно записать на устройство: ")
                        + (error.isEmpty() ? device->errorString() : error));
        return false;
    }
    return true;
}

bool DDValFile::Write(QIODevice* device, const QString& subtype, const ValDir* root, QString* error)
{
    // error must point to a string: it is cleared here and written without a null check.
    error->clear();
    return WriteDdval(device, subtype, root, error);
}

ValDir* DDValFile::Load(const QString& path, const QString& subtype, Status* status)
{
    QFile file(path);
    // Cleared so that OpenFailure reads only the errno this open sets.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const Status failure = OpenFailure(file, errno);
        tvp::LogWarning(tr("Невозможно загрузить ddval-файл ") + QLatin1Char('"') + path + QLatin1String("\": ")
                        + failure.reason);
        if (status)
            *status = failure;
        return nullptr;
    }
    return Load(&file, subtype, path, status);
}

DDValFile::Status DDValFile::OpenFailure(const QFile& file, int errorNumber)
{
    Status status;
    status.fault = Fault::CannotRead;
    status.reason = FileErrorCause::Explain(file, FileErrorCause::Access::Read, errorNumber);
    return status;
}

ValDir* DDValFile::Load(QIODevice* device, const QString& subtype, const QString& name, Status* status)
{
    // With no status asked for, results go to a local one, so the code below writes
    // unconditionally.
    Status ignored;
    if (!status)
        status = &ignored;
    *status = Status();
    const QString failure = tr("Невозможно загрузить ddval-файл ") + QLatin1Char('"') + name + QLatin1String("\": ");
    const QByteArray headerBytes = device->read(HeaderSize);
    const Header header = ParseHeader(headerBytes);
    // A file cut short inside its header reads as zeros there: say it is cut, not of another kind.
    if (!headerBytes.isEmpty() && headerBytes.size() < HeaderSize
        && QByteArrayLiteral("ddval").startsWith(headerBytes.left(5))) {
        // A 10-byte file beginning "ddval" ends up here and reports a cut at byte 10. Three bytes
        // "ddx" are no prefix of "ddval" and fall to the prefix check instead.
        status->fault = Fault::Damaged;
        status->reason = tr("файл повреждён: он обрезан на %1-м байте, раньше конца заголовка").arg(headerBytes.size());
        tvp::LogWarning(failure + status->reason);
        return nullptr;
    }
    if (!header.HasPrefix()) {
        tvp::LogWarning(failure + tr("Открываемый файл не является корректным ddval файлом. Префикс (")
                        + PrintablePrefix(header.prefix) + QLatin1Char(')'));
        // "Empty" only when nothing was read and the device has size 0; a header of zeros gets the
        // other text.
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
    // The subtype must match exactly; the shown one is escaped like the prefix.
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

    const qint64 bodyStart = device->pos();
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    qint64 bodySize = 0;
    quint16 crc = 0;
    qint64 trailing = 0;
    qint64 repeated = 0;
    QString repeatedFolder;
    QString repeatedName;
    {
        // The reader lives only in this block; its results are copied out before it goes.
        ValDirReader reader(device);
        if (!reader.ReadBody(root.get())) {
            status->fault = Fault::Damaged;
            // A body shorter than its header says is a file cut short, whatever the reader met
            // first; a device of unknown size leaves the reader's own finding.
            const qint64 available = device->isSequential() ? -1 : device->size() - bodyStart;
            // When the header says 1000 body bytes but only 600 follow it, the file counts as cut,
            // even if the reader first met garbled data.
            const bool cut = available >= 0 ? available < header.dataSize
                                             : reader.FailureKind() == ValDirReader::Failure::CutShort;
            // A failing device outranks both cut and garbled data. A file gets its cause explained
            // from the errno; any other device gives the reader's own text.
            if (reader.FailureKind() == ValDirReader::Failure::DeviceError) {
                status->fault = Fault::CannotRead;
                const auto* file = qobject_cast<const QFileDevice*>(device);
                status->reason = file ? FileErrorCause::Explain(*file, FileErrorCause::Access::Read, reader.ErrorNumber())
                                      : reader.ErrorString();
            } else if (cut) {
                status->reason = tr("файл повреждён: он обрезан, данные обрываются раньше конца");
            } else {
                status->reason = tr("файл повреждён: данные искажены (%1)").arg(reader.ErrorString());
            }
            // What the reader met first, when the cause does not say it.
            const QString detail = status->reason.contains(reader.ErrorString())
                ? QString()
                : QStringLiteral(" (") + reader.ErrorString() + QLatin1Char(')');
            // The log adds the reader's text only when the reason does not already contain it, as
            // the garbled-data reason does.
            tvp::LogWarning(failure + status->reason + detail);
            return nullptr;
        }
        bodySize = reader.BytesRead();
        crc = reader.Crc();
        trailing = reader.TrailingBytes();
        repeated = reader.RepeatedNames();
        repeatedFolder = reader.RepeatedFolder();
        repeatedName = reader.RepeatedName();
    }
    // Each finding below keeps the tree but marks it Mismatch and adds one phrase; the phrases are
    // joined at the end.
    QStringList damage;
    // A damaged header, whatever the body holds.
    if (header.IsVersionDamaged()) {
        tvp::LogWarning(
            tr("Файл \"%1\": версия формата в заголовке (%2) искажена").arg(name, QString::number(header.version)));
        status->fault = Fault::Mismatch;
        damage << tr("файл повреждён: заголовок искажён, часть данных может быть искажена");
    }
    // Any bytes after the body, a different byte count or a different CRC all count as one
    // mismatch.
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
        damage << tr("файл повреждён: размер или контрольная сумма данных не совпадают с записанными в нём, "
                     "часть данных может быть искажена");
    }
    if (repeated > 0) {
        // Only a damaged file names a value twice: the first is shown, the others are not read.
        tvp::LogWarning(tr("Файл \"%1\": имя значения дано в одной папке дважды, повторов: %2; первый в папке %3, "
                           "имя %4; взято первое значение")
                            .arg(name, QString::number(repeated), ShownName(repeatedFolder), ShownName(repeatedName)));
        status->fault = Fault::Mismatch;
        const QString where = tr("в папке %1 значение %2 записано дважды").arg(ShownName(repeatedFolder), ShownName(repeatedName));
        damage << (repeated == 1 ? tr("файл повреждён: %1; взято первое из них, второе не прочитано").arg(where)
                                 : tr("файл повреждён: %1 (повторённых имён значений в файле: %2); взято первое "
                                      "значение каждого имени, повторы не прочитаны")
                                       .arg(where, QString::number(repeated)));
    }
    // With no findings, the reason stays empty and the fault keeps its default from Status().
    status->reason = damage.join(QStringLiteral("; "));
    // The caller owns the returned tree.
    return root.release();
}

ValDir* ValDir::ReadWithHeader(QDataStream& in, const QString& subtype)
{
    QIODevice* device = in.device();
    if (!device)
        return nullptr;
    const QByteArray bytes = device->read(DDValFile::HeaderSize);
    // A header shorter than HeaderSize marks the stream ReadPastEnd, and no tree is returned.
    if (bytes.size() < DDValFile::HeaderSize) {
        in.setStatus(QDataStream::ReadPastEnd);
        return nullptr;
    }
    // With no status to report through, every header problem, a damaged version included, refuses
    // the tree.
    const DDValFile::Header header = DDValFile::ParseHeader(bytes);
    // Without a way to say the tree is damaged, a damaged version is refused.
    if (!header.HasPrefix() || header.version > 1 || header.IsVersionDamaged() || header.subtype != subtype)
        return nullptr;
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    if (!root->Read(in))
        return nullptr;
    return root.release();
}

void DDValFile::KeepFirstFolders(ValDir* root, const QString& name, Status* status, const QStringList& whole)
{
    if (!root)
        return;
    // The whole list reaches DropRepeatedFolders unchanged: the children of the root's folders
    // named in it are all kept.
    const RepeatedFolders repeated = DropRepeatedFolders(root, whole);
    if (repeated.count == 0)
        return;
    tvp::LogWarning(tr("Файл \"%1\": имя папки дано в одной папке дважды, повторов: %2; первый в папке %3, имя %4; "
                       "взята первая папка")
                        .arg(name, QString::number(repeated.count), ShownName(repeated.folder), ShownName(repeated.name)));
    // The drop is always logged; the status is updated only when the caller passed one.
    if (!status)
        return;
    const QString where = tr("в папке %1 папка %2 записана дважды").arg(ShownName(repeated.folder), ShownName(repeated.name));
    const QString damage = repeated.count == 1
        ? tr("файл повреждён: %1; взята первая из них, вторая не прочитана").arg(where)
        : tr("файл повреждён: %1 (повторённых имён папок в файле: %2); взята первая папка каждого имени, "
             "повторы не прочитаны")
              .arg(where, QString::number(repeated.count));
    // A fault already set by Load is kept; only a clean status becomes Mismatch.
    if (status->fault == Fault::None)
        status->fault = Fault::Mismatch;
    // Joined to the reason from Load with "; ", as Load itself joins its phrases.
    status->reason = status->reason.isEmpty() ? damage : status->reason + QStringLiteral("; ") + damage;
}
