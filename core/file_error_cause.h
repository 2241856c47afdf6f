#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QFileDevice;
class QImage;
class QSaveFile;

// Why reading or writing a file failed, in the user's words and with what to do where something
// can be done. The errno of the failed call is only a hint: the path is looked at again (a folder
// in place of the file, a missing or a file-for-folder on the way, a read-only disk or file), since
// Qt refuses some cases before any system call and leaves no errno. The system's own text goes to
// the log, never into the cause.
class FileErrorCause
{
    Q_DECLARE_TR_FUNCTIONS(FileErrorCause)

public:
    enum class Access { Read, Write, Remove };

    enum class Kind
    {
        Unknown,
        NotFound,      // no file of that name in an existing folder
        FolderMissing, // a folder on the way does not exist
        NotAFolder,    // a file stands where the path needs a folder
        IsFolder,      // a folder stands where the file should be
        ReadOnlyDisk,  // the file system is mounted read-only
        ReadOnlyFile,  // the file itself is marked read-only
        NoPermission,  // the user may not read or write the file
        NoFolderPermission, // the user may not make files in its folder, or not look inside it
        DiskFull,      // no space left, a quota or a file size limit reached
        NameTooLong,
        DeviceError,   // the disk failed to read or write (EIO)
    };

    // The kind of the failure to read or write path, given the errno of the failed call (0 when
    // unknown) and what the path holds now.
    static Kind Classify(const QString& path, Access access, int errorNumber);
    // Whether the cause ends with what the user can do: choose another name, folder or disk.
    // Not where the program picks the path itself (its log file).
    enum class Advice { ChooseAnother, None };
    // The cause of a kind for path, for a message that names the file itself.
    static QString Text(Kind kind, const QString& path, Access access, Advice advice = Advice::ChooseAnother);
    // The system's own text of a failure for the log: Qt's text and errno's, in English.
    static QString SystemText(const QString& qtText, int errorNumber);
    // Classify and Text in one, with the system's own text (systemText, errno's text) logged.
    static QString Explain(const QString& path, Access access, int errorNumber, const QString& systemText = QString());
    // The same for a device that failed: its file name and error text.
    static QString Explain(const QFileDevice& file, Access access, int errorNumber);
};

namespace tvp {

// Fills a file being saved. Returns false on a failure; a failure of its own (not of the
// disk) is told in ownCause.
using FillFile = std::function<bool(QFileDevice& file, QString* ownCause)>;

// Puts a completely written save file in place of the old one; false, with the errno of the
// failure, when any write failed: the caller drops it then, and the old file stays.
bool Commit(QSaveFile& file, int* errorNumber);

// Writes path through a temporary file and an atomic rename: an existing file is replaced only
// by a complete one, and is untouched after any failure. cause gets the reason of a failure in
// the user's words; the system's text goes to the log.
bool SaveFile(const QString& path, const FillFile& fill, QString* cause = nullptr);
bool SaveFile(const QString& path, const QByteArray& bytes, QString* cause = nullptr);
// The image in a format (as QImage::save takes it, with its quality). False with a message
// naming the file and the cause, which is also logged, in error.
bool SaveImageFile(const QImage& image, const QString& path, const char* format, QString* error, int quality = -1);

} // namespace tvp
