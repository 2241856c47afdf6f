#include "file_error_cause.h"

#include "log.h"
#include "tvp_utils.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// The nearest folder or file on the way to path that exists: path itself when it does.
QFileInfo NearestExisting(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (;;) {
        const QFileInfo info(at);
        if (info.exists())
            return info;
        const QString up = info.absolutePath();
        if (up == at)
            return info;
        at = up;
    }
}

// The kernel's answer to "may this process read or write here", as errno (0: it may). Asked
// again after a failure because Qt turns some refusals into its own text without an errno, and
// the kernel tells a read-only disk (EROFS) from a refused permission (EACCES) and from an
// immutable file (EPERM).
int AccessError(const QString& path, int mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::access(name.constData(), mode) == 0 ? 0 : errno;
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

FileErrorCause::Kind FileErrorCause::Classify(const QString& path, Access access, int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Kind::DiskFull;
    case EROFS:
        return Kind::ReadOnlyDisk;
    case ENAMETOOLONG:
        return Kind::NameTooLong;
    case EIO:
        return Kind::DeviceError;
    default:
        break;
    }
    const QFileInfo file(path);
    if (file.isDir())
        return Kind::IsFolder;
    const QString folder = file.absolutePath();
    const QFileInfo nearest = NearestExisting(folder);
    if (nearest.absoluteFilePath() != QFileInfo(folder).absoluteFilePath())
        return nearest.isDir() ? Kind::FolderMissing : Kind::NotAFolder;
    if (!nearest.isDir())
        return Kind::NotAFolder;
    // The folder cannot be searched: nothing inside it can be seen, not even whether the file is
    // there.
    if (AccessError(folder, X_OK) == EACCES)
        return Kind::NoFolderPermission;

    if (access == Access::Read) {
        if (!file.exists())
            return Kind::NotFound;
        if (AccessError(path, R_OK) != 0 || errorNumber == EACCES || errorNumber == EPERM)
            return Kind::NoPermission;
        return errorNumber == ENOENT ? Kind::NotFound : Kind::Unknown;
    }

    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return Kind::ReadOnlyDisk;
    if (access == Access::Remove && !file.exists())
        return Kind::NotFound;
    // Removing a file asks nothing of the file itself, only of its folder.
    if (access == Access::Write && file.exists()) {
        switch (AccessError(path, W_OK)) {
        case 0:
            break;
        case EROFS:
            return Kind::ReadOnlyDisk;
        case EPERM: // marked immutable
            return Kind::ReadOnlyFile;
        default: {
            // The user's own file without write permission, or nobody's to write: marked
            // read-only. Someone else's file: no permission.
            const QFile::Permissions p = file.permissions();
            const bool own = file.ownerId() == ::geteuid();
            if ((own && !(p & QFile::WriteOwner)) || !(p & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
                return Kind::ReadOnlyFile;
            return Kind::NoPermission;
        }
        }
    }
    // A new file, the temporary one beside it and a removal change the folder.
    switch (AccessError(folder, W_OK | X_OK)) {
    case 0:
        break;
    case EROFS:
        return Kind::ReadOnlyDisk;
    default:
        return Kind::NoFolderPermission;
    }
    if (errorNumber == EACCES || errorNumber == EPERM)
        return access == Access::Remove ? Kind::NoPermission : Kind::NoFolderPermission;
    if (access == Access::Write && storage.isValid() && storage.bytesAvailable() == 0)
        return Kind::DiskFull;
    return Kind::Unknown;
}

QString FileErrorCause::Text(Kind kind, const QString& path, Access access, Advice advice)
{
    const QString folder = QFileInfo(path).absolutePath();
    const bool read = access == Access::Read;
    const bool write = access == Access::Write;
    QString cause;
    QString todo;
    switch (kind) {
    case Kind::NotFound:
        cause = tr("файл не найден");
        break;
    case Kind::FolderMissing:
        cause = tr("папка %1 не найдена (удалена, переименована или отключена)").arg(Shown(folder));
        todo = tr("выберите другую папку");
        break;
    case Kind::NotAFolder:
        cause = tr("%1 не является папкой (это файл)").arg(Shown(NearestExisting(folder).absoluteFilePath()));
        todo = tr("выберите другую папку");
        break;
    case Kind::IsFolder:
        cause = write ? tr("под этим именем уже есть папка") : tr("это папка, а не файл");
        todo = tr("выберите другое имя файла");
        break;
    case Kind::ReadOnlyDisk:
        cause = tr("диск с папкой %1 доступен только для чтения").arg(Shown(NearestExisting(folder).absoluteFilePath()));
        todo = tr("сохраните файл на другой диск");
        break;
    case Kind::ReadOnlyFile:
        cause = tr("файл защищён от записи (только для чтения)");
        todo = tr("снимите защиту или сохраните файл под другим именем");
        break;
    case Kind::NoPermission:
        cause = read ? tr("нет прав на чтение этого файла")
            : write  ? tr("нет прав на запись в этот файл")
                     : tr("нет прав на удаление этого файла");
        todo = tr("сохраните файл под другим именем или в другую папку");
        break;
    case Kind::NoFolderPermission:
        cause = read ? tr("нет прав на чтение папки %1").arg(Shown(folder))
            : write  ? tr("нет прав на запись в папку %1").arg(Shown(folder))
                     : tr("нет прав на изменение папки %1").arg(Shown(folder));
        todo = tr("сохраните файл в другую папку");
        break;
    case Kind::DiskFull:
        cause = tr("на диске не хватает места");
        todo = tr("освободите место или сохраните файл на другой диск");
        break;
    case Kind::NameTooLong:
        cause = tr("имя файла или путь к нему слишком длинные");
        todo = tr("выберите имя короче");
        break;
    case Kind::DeviceError:
        cause = read ? tr("диск не дал прочитать данные (он неисправен или отключён)")
                     : tr("диск не дал записать данные (он неисправен или отключён)");
        break;
    case Kind::Unknown:
        cause = read ? tr("файл не удаётся прочитать") : tr("ошибка записи на диск");
        break;
    }
    // Only a save has another name, folder or disk to choose.
    if (!write || advice == Advice::None || todo.isEmpty())
        return cause;
    return cause + QStringLiteral("; ") + todo;
}

QString FileErrorCause::SystemText(const QString& qtText, int errorNumber)
{
    QString system = qtText;
    if (errorNumber != 0) {
        if (!system.isEmpty())
            system += QStringLiteral("; ");
        system += QStringLiteral("errno %1: %2").arg(errorNumber).arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
    return system.isEmpty() ? QStringLiteral("no system error") : system;
}

QString FileErrorCause::Explain(const QString& path, Access access, int errorNumber, const QString& systemText)
{
    // An information line is markup in the log.
    tvp::LogInfo(tvp::EscapeHtmlWrapping(QStringLiteral("%1 \"%2\": %3")
                     .arg(access == Access::Read        ? QLatin1String("cannot read")
                              : access == Access::Write ? QLatin1String("cannot write")
                                                        : QLatin1String("cannot remove"),
                          path,
                          SystemText(systemText, errorNumber))));
    return Text(Classify(path, access, errorNumber), path, access);
}

QString FileErrorCause::Explain(const QFileDevice& file, Access access, int errorNumber)
{
    // A device that failed without a text of its own says only "Unknown error".
    QString system = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    if (system == QLatin1String("Unknown error") || system == QCoreApplication::translate("QIODevice", "Unknown error"))
        system.clear();
    return Explain(file.fileName(), access, errorNumber, system);
}

namespace tvp {

bool Commit(QSaveFile& file, int* errorNumber)
{
    // Flushed first: QSaveFile (Qt 6.4) does not count a failure of the flush inside commit, and
    // would put a file cut at the disk's limit in place of the old one.
    errno = 0;
    if (!file.flush()) {
        // A write that stopped part-way leaves no errno; trying the rest meets the failure at once.
        errno = 0;
        file.flush();
        *errorNumber = errno;
        return false;
    }
    errno = 0;
    const bool committed = file.commit();
    // Taken at once: what follows may make other calls.
    *errorNumber = errno;
    return committed;
}

bool SaveFile(const QString& path, const FillFile& fill, QString* cause)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        const QString why = FileErrorCause::Explain(file, FileErrorCause::Access::Write, error);
        if (cause)
            *cause = why;
        return false;
    }
    QString own;
    errno = 0;
    bool done = fill(file, &own);
    int error = errno;
    if (done)
        done = Commit(file, &error);
    if (done)
        return true;
    const QString why = own.isEmpty() ? FileErrorCause::Explain(file, FileErrorCause::Access::Write, error) : own;
    file.cancelWriting();
    if (cause)
        *cause = why;
    return false;
}

bool SaveFile(const QString& path, const QByteArray& bytes, QString* cause)
{
    return SaveFile(
        path,
        [&bytes](QFileDevice& file, QString*) {
            // On until the device refuses: a write that stops part-way leaves no errno, the next
            // one fails at once and keeps it.
            for (qint64 written = 0; written < bytes.size();) {
                const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
                if (n <= 0)
                    return false;
                written += n;
            }
            return true;
        },
        cause);
}

bool SaveImageFile(const QImage& image, const QString& path, const char* format, QString* error, int quality)
{
    QString cause;
    const bool ok = !image.isNull()
        && SaveFile(
            path,
            [&image, format, quality](QFileDevice& file, QString* ownCause) {
                if (image.save(&file, format, quality))
                    return true;
                // The disk's failure shows on the file; otherwise the image could not be encoded.
                if (file.error() == QFileDevice::NoError)
                    *ownCause = QCoreApplication::translate("SaveFile", "изображение не удалось преобразовать в формат %1")
                                    .arg(QString::fromLatin1(format));
                return false;
            },
            &cause);
    if (!ok) {
        if (image.isNull())
            cause = QCoreApplication::translate("SaveFile", "нет изображения");
        const QString text = QCoreApplication::translate("SaveFile", "Не удалось сохранить файл %1: %2")
                                 .arg(QDir::toNativeSeparators(path), cause);
        LogWarning(text);
        if (error)
            *error = text;
    }
    return ok;
}

} // namespace tvp
