#include "recovery_copy.h"

#include "ddval_file.h"
#include "file_error_cause.h"
#include "project_file.h"
#include "settings_keys.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStandardPaths>

#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvp::recovery {

namespace {

QString NotePath(const QString& copyPath)
{
    return copyPath + QStringLiteral(".json");
}

// Not a name Find lists: the lock outlives no copy but one a run was writing when it died.
QString LockPath(const QString& copyPath)
{
    return copyPath + QStringLiteral(".lock");
}

// Held until let go; a lock whose process is gone is free, one of a running program never,
// however old.
std::unique_ptr<FileLock> TryLock(const QString& path, bool* heldElsewhere)
{
    return FileLock::Try(path, heldElsewhere);
}

// A unit's parts while it is moved into place: the copy and the note each written whole under
// this suffix first.
QString Pending(const QString& path)
{
    return path + QStringLiteral(".new");
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

// A rename that replaces what is there, in one step.
bool Replace(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The file written whole and flushed to the disk; false with the reason.
bool WriteSynced(const QString& path, const QByteArray& bytes, QString* reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool done = fd >= 0;
    for (qint64 at = 0; done && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that stops part-way leaves no errno: the disk is full.
            if (n == 0)
                errno = ENOSPC;
            done = false;
        }
        at += n > 0 ? n : 0;
    }
    done = done && ::fsync(fd) == 0;
    int error = done ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    // In the user's words, without a line to the log: this runs on the writer's thread.
    if (!done) {
        const FileErrorCause::Access access = FileErrorCause::Access::Write;
        *reason = FileErrorCause::Text(FileErrorCause::Classify(path, access, error ? error : EIO), path, access,
                                       FileErrorCause::Advice::None);
    }
    return done;
}

// The folder of path flushed, with the names moved into it.
void SyncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QByteArray NoteDigest(const QString& notePath)
{
    QFile file(notePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("copy")).toString().toLatin1();
}

// Under the copy's lock: a unit half moved into place finished, one half written dropped.
void Settle(const QString& copyPath)
{
    const QString note = NotePath(copyPath);
    if (QFileInfo::exists(Pending(note))) {
        const QByteArray digest = NoteDigest(Pending(note));
        if (!digest.isEmpty() && QFileInfo::exists(Pending(copyPath)) && Digest(Pending(copyPath)) == digest) {
            if (Replace(Pending(copyPath), copyPath))
                Replace(Pending(note), note);
        } else if (!digest.isEmpty() && Digest(copyPath) == digest) {
            Replace(Pending(note), note);
        }
    }
    QFile::remove(Pending(note));
    QFile::remove(Pending(copyPath));
}

QString OpenMarksFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/open");
}

// The marks of one project file share the digest of its path.
QString OpenMarkPrefix(const QString& path)
{
    const QByteArray clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(clean, QCryptographicHash::Sha1).toHex().left(20))
        + QLatin1Char('-');
}

// At most length characters: the middle gives way, never half a character.
QString ElideMiddle(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    qsizetype head = length / 2;
    qsizetype tail = length - head - 1;
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

QString IsoTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

QString ShownName(const QString& fileName)
{
    return BoundedLine(QFileInfo(fileName).isAbsolute() ? QDir::toNativeSeparators(fileName) : fileName);
}

QString ShortName(const QString& fileName)
{
    return ElideMiddle(ShownName(fileName), 160);
}

QString ShownTime(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return QLocale().toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + local.time().toString(QStringLiteral("HH:mm:ss"));
}

std::unique_ptr<FileLock> FileLock::Try(const QString& path, bool* heldElsewhere)
{
    *heldElsewhere = false;
    const QByteArray name = QFile::encodeName(path);
    // A file removed by its last holder between the open and the lock is no lock: opened again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return nullptr;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            *heldElsewhere = errno == EWOULDBLOCK;
            ::close(fd);
            return nullptr;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return std::unique_ptr<FileLock>(new FileLock(path, fd));
        ::close(fd);
    }
    return nullptr;
}

FileLock::FileLock(const QString& path, int fd)
    : m_path(path)
    , m_fd(fd)
{
}

FileLock::~FileLock()
{
    ::close(m_fd);
}

void FileLock::RemoveFile()
{
    ::unlink(QFile::encodeName(m_path).constData());
}

QString Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

bool Take(const QString& path, Hold* hold)
{
    bool heldElsewhere = false;
    std::unique_ptr<FileLock> lock = TryLock(LockPath(path), &heldElsewhere);
    if (heldElsewhere)
        return false;
    Settle(path);
    hold->path = path;
    hold->lock = std::move(lock);
    return true;
}

bool Claim(const QString& projectName, Hold* hold, QString* reason)
{
    const QString folder = Folder();
    if (!QDir().mkpath(folder)) {
        *reason = QCoreApplication::translate("Recovery", "папка %1 не создаётся").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (!hold->path.isEmpty())
        return true;
    // A readable name, however long or strange the project's.
    QString stem = QFileInfo(projectName).completeBaseName().left(40);
    for (QChar& c : stem) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    if (stem.isEmpty())
        stem = QStringLiteral("project");
    // Named by the process, readable; a name an earlier run with the same number left, or
    // another running program holds, is passed over: no copy is ever written over another's.
    const QString base = folder + QLatin1Char('/') + stem + QLatin1Char('-')
                         + QString::number(QCoreApplication::applicationPid());
    for (int n = 1; n <= 1000 && hold->path.isEmpty(); ++n) {
        const QString path = base + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) + QLatin1Char('.')
                             + QLatin1String(ProjectFile::Extension);
        if (QFileInfo::exists(path) || QFileInfo::exists(NotePath(path)) || !Take(path, hold))
            continue;
        // Written by another run between the look and the lock.
        if (QFileInfo::exists(path) || QFileInfo::exists(NotePath(path)))
            *hold = Hold();
    }
    if (hold->path.isEmpty()) {
        *reason = QCoreApplication::translate("Recovery", "в папке %1 нет свободного имени для копии")
                      .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

QByteArray Serialize(const ValDir* root, QString* reason)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!DDValFile::Write(&buffer, QString(ProjectFile::Subtype), root, reason)) {
        if (reason->isEmpty())
            *reason = buffer.errorString();
        return QByteArray();
    }
    return bytes;
}

bool Write(const ValDir* root, const Note& note, Hold* hold, QString* reason)
{
    if (!Claim(note.projectName, hold, reason))
        return false;
    const QByteArray bytes = Serialize(root, reason);
    return !bytes.isEmpty() && WriteUnit(hold->path, bytes, note, nullptr, reason);
}

bool WriteUnit(const QString& path, const QByteArray& bytes, const Note& note, QDateTime* written, QString* reason)
{
    // The copy and its note each written whole beside their places, then moved into them; the
    // note names the copy it goes with, so that a unit cut short is told at the next look.
    const QString notePath = NotePath(path);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonObject json;
    json.insert(QStringLiteral("copy"), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
    json.insert(QStringLiteral("project"), note.projectName);
    json.insert(QStringLiteral("untitled"), note.untitled);
    json.insert(QStringLiteral("damaged"), note.damaged);
    json.insert(QStringLiteral("written"), IsoTime(now));
    json.insert(QStringLiteral("fileModified"), note.seen.Exists() ? IsoTime(note.seen.modified) : QString());
    json.insert(QStringLiteral("fileSize"), double(note.seen.size));
    json.insert(QStringLiteral("furniture"), note.furniture);
    if (!WriteSynced(Pending(path), bytes, reason) || !WriteSynced(Pending(notePath), QJsonDocument(json).toJson(), reason)) {
        QFile::remove(Pending(path));
        QFile::remove(Pending(notePath));
        return false;
    }
    if (!Replace(Pending(path), path) || !Replace(Pending(notePath), notePath)) {
        *reason = QString::fromLocal8Bit(strerror(errno));
        Settle(path);
        SyncFolder(path);
        return QFileInfo::exists(path);
    }
    // The moves themselves on the disk: until then a power cut may bring back the unit before.
    SyncFolder(path);
    if (written)
        *written = now;
    return true;
}

QList<Copy> Find()
{
    QList<Copy> copies;
    const QDir folder(Folder());
    // What no running program holds is settled: a unit half moved into place, and what a copy
    // removed or never moved into place left.
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QString part = folder.absoluteFilePath(name);
        QString copyPath = part;
        for (const QLatin1String suffix : {QLatin1String(".new"), QLatin1String(".json"), QLatin1String(".lock")})
            if (copyPath.endsWith(suffix))
                copyPath.chop(suffix.size());
        if (copyPath == part || !copyPath.endsWith(QLatin1Char('.') + QLatin1String(ProjectFile::Extension)))
            continue;
        bool heldElsewhere = false;
        std::unique_ptr<FileLock> lock = TryLock(LockPath(copyPath), &heldElsewhere);
        if (!lock)
            continue;
        Settle(copyPath);
        if (!QFileInfo::exists(copyPath)) {
            QFile::remove(NotePath(copyPath));
            lock->RemoveFile();
        }
    }
    const QStringList names
        = folder.entryList({QStringLiteral("*.") + QLatin1String(ProjectFile::Extension)}, QDir::Files);
    for (const QString& name : names) {
        Copy copy;
        copy.path = folder.absoluteFilePath(name);
        copy.note.projectName = name;
        copy.note.untitled = true;
        copy.written = QFileInfo(copy.path).lastModified();
        QFile file(NotePath(copy.path));
        // A note of a few megabytes holds a project name no screen shows; past that it is no note.
        if (file.size() <= 64 * 1024 * 1024 && file.open(QIODevice::ReadOnly)) {
            const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
            if (!json.value(QStringLiteral("project")).toString().isEmpty()) {
                copy.note.projectName = json.value(QStringLiteral("project")).toString();
                copy.note.untitled = json.value(QStringLiteral("untitled")).toBool();
                copy.note.damaged = json.value(QStringLiteral("damaged")).toBool();
                copy.note.seen.modified = QDateTime::fromString(
                    json.value(QStringLiteral("fileModified")).toString(), Qt::ISODateWithMs);
                copy.note.seen.size = qint64(json.value(QStringLiteral("fileSize")).toDouble(-1));
                copy.note.furniture = json.value(QStringLiteral("furniture")).toInt(-1);
                if (!copy.note.seen.Exists())
                    copy.note.seen = FileStamp();
            }
        }
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.written > b.written; });
    return copies;
}

void Remove(Hold* hold)
{
    if (!hold->path.isEmpty()) {
        QFile::remove(hold->path);
        QFile::remove(NotePath(hold->path));
        // The lock last: until the copy is gone, no other run takes its name.
        if (hold->lock)
            hold->lock->RemoveFile();
    }
    *hold = Hold();
}

std::unique_ptr<FileLock> MarkOpen(const QString& path)
{
    if (!QDir().mkpath(OpenMarksFolder()))
        return nullptr;
    // One mark for each: another run, or another window of this one, keeps its own. Not named by
    // the process: two runs in two pid namespaces may have one number.
    const QString name = OpenMarkPrefix(path) + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".lock");
    bool heldElsewhere = false;
    return TryLock(OpenMarksFolder() + QLatin1Char('/') + name, &heldElsewhere);
}

bool IsOpenElsewhere(const QString& path, const FileLock* own)
{
    const QDir folder(OpenMarksFolder());
    const QString ownName = own ? QFileInfo(own->FileName()).fileName() : QString();
    for (const QString& name : folder.entryList({OpenMarkPrefix(path) + QLatin1Char('*')}, QDir::Files)) {
        if (name == ownName || !name.endsWith(QLatin1String(".lock")))
            continue;
        bool heldElsewhere = false;
        // The mark of a run that ended goes.
        if (std::unique_ptr<FileLock> left = TryLock(folder.absoluteFilePath(name), &heldElsewhere))
            left->RemoveFile();
        if (heldElsewhere)
            return true;
    }
    return false;
}

void RecordFailure(const QString& projectName, const QString& reason)
{
    QStringList kept = ReadSetting(keys::RecoveryUnwritten).toStringList();
    kept << projectName << IsoTime(QDateTime::currentDateTimeUtc()) << reason;
    WriteSetting(keys::RecoveryUnwritten, kept);
}

QList<Failure> TakeFailures()
{
    const QStringList kept = ReadSetting(keys::RecoveryUnwritten).toStringList();
    if (kept.isEmpty())
        return {};
    RemoveSetting(keys::RecoveryUnwritten);
    QList<Failure> failures;
    for (qsizetype i = 0; i + 2 < kept.size(); i += 3)
        failures.append({kept.at(i), QDateTime::fromString(kept.at(i + 1), Qt::ISODateWithMs), kept.at(i + 2)});
    return failures;
}

} // namespace tvp::recovery
