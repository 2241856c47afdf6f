/*
 * Turns a failed file access into a short reason in the program's language. For a read,
 * ReadFailureReason looks first at what stands at the path and then at the error number; a missing
 * file whose path runs through an existing file names that file. For a write, WriteFailureReason
 * sends the device's own words to the log and takes the reason from DDValFile::SaveFailureReason.
 */
#include "file_problem.h"

#include "ddval_file.h"
#include "log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

namespace tvp {

namespace {

QString Text(const char* source)
{
    return QCoreApplication::translate("FileProblem", source);
}

// The nearest existing part of the path above it, when that is a file: the path runs through it.
QString FileInThePath(const QString& path)
{
    QString part = QFileInfo(path).absolutePath();
    // Walks up one folder at a time until a part exists; when the root is reached and nothing
    // exists, no file is returned. Example: for "/a/b.txt/c/d", the walk starts at "/a/b.txt/c",
    // which does not exist, then reaches "/a/b.txt", which exists and is a file, so that is
    // returned.
    while (!part.isEmpty() && !QFileInfo::exists(part)) {
        const QString up = QFileInfo(part).absolutePath();
        if (up == part)
            return QString();
        part = up;
    }
    return QFileInfo(part).isFile() ? part : QString();
}

} // namespace

QString ReadFailureReason(const QString& path, int error)
{
    const QFileInfo file(path);
    // The path's state comes before the error number, so a folder is reported as a folder whatever
    // errno says.
    if (file.isDir() || error == EISDIR)
        return Text(QT_TRANSLATE_NOOP("FileProblem", "по этому пути находится папка, а не файл"));
    // When a file stands where a folder of the path should be, that file is named instead of
    // saying the file is not found.
    if (!file.exists() || error == ENOENT || error == ENOTDIR) {
        const QString blocking = FileInThePath(path);
        if (!blocking.isEmpty())
            return Text(QT_TRANSLATE_NOOP("FileProblem", "%1 — это файл, а не папка"))
                .arg(QDir::toNativeSeparators(blocking));
        return Text(QT_TRANSLATE_NOOP("FileProblem", "файл не найден"));
    }
    switch (error) {
    case EACCES:
    case EPERM:
        return Text(QT_TRANSLATE_NOOP("FileProblem", "нет прав на чтение файла"));
    case EIO:
        return Text(QT_TRANSLATE_NOOP("FileProblem", "ошибка чтения диска: диск повреждён или отключён"));
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return Text(QT_TRANSLATE_NOOP(
            "FileProblem", "системе не хватает ресурсов; закройте другие программы и попробуйте снова"));
    default:
        break;
    }
    // An error number not listed above, or none, still reports missing rights when the file is not
    // readable.
    if (!file.isReadable())
        return Text(QT_TRANSLATE_NOOP("FileProblem", "нет прав на чтение файла"));
    // An error of 0 means the cause is unknown, so no number is shown.
    return error != 0
        ? Text(QT_TRANSLATE_NOOP("FileProblem", "файл не удаётся прочитать (системная ошибка %1)")).arg(error)
        : Text(QT_TRANSLATE_NOOP("FileProblem", "файл не удаётся прочитать"));
}

QString WriteFailureReason(const QFileDevice& file, int error)
{
    // This is logged as information only; the reason the caller shows comes from
    // SaveFailureReason.
    LogInfo(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    return DDValFile::SaveFailureReason(file.fileName(), error);
}

} // namespace tvp
