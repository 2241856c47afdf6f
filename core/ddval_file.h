#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QFile;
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
        // No writer gives a negative version: the header is damaged.
        bool IsVersionDamaged() const { return version < 0; }
    };

    // Saving goes through a temporary file and an atomic rename: an existing file is replaced
    // only by a completely written one. Returns false (with a logged warning) on any failure.
    // reason, when given, gets the cause in words a user can act on (FileErrorCause).
    static bool Save(const QString& path, const QString& subtype, const ValDir* root, QString* reason = nullptr);
    // Opens the device for writing when it is not open yet, and leaves it open.
    static bool Save(QIODevice* device, const QString& subtype, const ValDir* root);
    // Save into an open device without a word to the log, for a thread of its own; error gets a
    // failure of the tree itself and stays empty when the device failed.
    static bool Write(QIODevice* device, const QString& subtype, const ValDir* root, QString* error);

    // What is wrong with a file that was read, for the caller to tell the user.
    enum class Fault
    {
        None,
        CannotRead,   // missing, or no permission
        NotDdval,     // not a file of the program, or its header is damaged
        TooNew,       // a format version newer than this program reads
        WrongSubtype, // a file of the program of another kind
        Damaged,      // cut short, or the body is malformed
        Mismatch,     // the body was read, but its size or checksum differs from the header, the
                      // header's version is damaged (negative), or a folder names a value twice (the
                      // first is kept)
    };
    struct Status
    {
        Fault fault = Fault::None;
        // The cause in words a user can act on; empty when the file is sound.
        QString reason;
    };

    // A new root that the caller owns, or null after a logged warning. A body that ends early
    // or is malformed fails; a checksum or size mismatch on a complete body gives the tree, a
    // logged warning and Fault::Mismatch in status, and the caller decides whether to use it; so
    // does a negative format version, which no writer gives.
    static ValDir* Load(const QString& path, const QString& subtype, Status* status = nullptr);
    // The same from an open device; the name stands for the device in the messages.
    static ValDir* Load(QIODevice* device, const QString& subtype, const QString& name, Status* status = nullptr);

    // A file's folders are looked up by name, and a name given twice in one folder is damage no
    // writer of ours makes: the one looked up would be the file's last, the other passed over
    // unsaid and written back beside it. Of every name given twice in a folder of root the file's
    // first stays and the others go (among the children of root's folders named in whole, which
    // are read one and all, none goes); told by a logged warning naming the file by name, and in
    // status as damage (Fault::Mismatch). Every reader of a project or dealer file reads so.
    static void KeepFirstFolders(ValDir* root, const QString& name, Status* status, const QStringList& whole = {});

    // The status of a file that could not be opened for reading, given the errno of the failed
    // open (0: unknown).
    static Status OpenFailure(const QFile& file, int errorNumber);

    static Header ParseHeader(const QByteArray& bytes);
    static QByteArray MakeHeader(const QString& subtype, qint32 dataSize, quint16 dataCrc16);
    // A name of a value or folder from a file as a message quotes it: on one line, a long one cut,
    // an empty or null one said in words.
    static QString ShownName(const QString& name);
    // CRC-16/X-25 as Qt's qChecksum gives it.
    static quint16 Checksum(const char* data, qsizetype size);
};
