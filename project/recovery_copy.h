#pragma once

#include "project_file.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class ValDir;

// The copy of a changed project the program writes while it runs (a few minutes after a change)
// and when it is ended without a chance to ask (a signal from the session, a shutdown): kept in
// the user's own data folder, never beside or over the project's file, and offered back at the
// next start. Each run writes its copy under a name no
// other copy has; a note beside it keeps what the copy's tree does not, and the two are written as
// one unit: the note names the copy's digest, and a unit a run left half moved into place is
// finished or dropped before the copies are listed. A lock beside each copy is held by the run
// that writes it or restored it, so that no other running program offers it or writes over it.
// The locks are the kernel's (flock): they go with the process however it ends, in whatever pid
// namespace it ran, and nothing is guessed from a process id.
namespace tvp::recovery {

// A lock the kernel holds for this process on a file it keeps open; let go when this goes or the
// process ends. The file of a lock let go stays, for the next one to take.
class FileLock
{
public:
    // The lock on path taken at once, or null: heldElsewhere says whether another holder has it
    // (another process, or another lock of this one) rather than the folder taking no lock.
    static std::unique_ptr<FileLock> Try(const QString& path, bool* heldElsewhere);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const QString& FileName() const { return m_path; }
    // The file removed while still held: nobody takes a lock on it after this one.
    void RemoveFile();

private:
    FileLock(const QString& path, int fd);

    QString m_path;
    int m_fd = -1;
};

// What a copy keeps of the project beside its tree.
struct Note
{
    // The project's file name when it was copied (a bare name for a project never saved),
    // whether it still needed a name for its first save, and whether it was read from a damaged
    // file.
    QString projectName;
    bool untitled = false;
    bool damaged = false;
    // The project's file as the run last read or wrote it.
    FileStamp seen;
    // The furniture the copy holds, for the offer's list; -1 when the note does not say.
    int furniture = -1;
};

struct Copy
{
    QString path;
    Note note;
    QDateTime written;
};

// A run's hold on one copy: its path and its lock. Let go, the lock goes with it.
struct Hold
{
    QString path;
    std::unique_ptr<FileLock> lock;
};

// The project as the texts name it: its file, or the name of one never saved; bounded as every
// value from outside is, whatever a note holds.
QString ShownName(const QString& fileName);
// The same, cut in the middle to what a title or a line of a list shows; the project keeps its
// whole name.
QString ShortName(const QString& fileName);
// A time as the texts of the project's file and its copies give it: to the second, since two
// copies of one project made in the same minute differ.
QString ShownTime(const QDateTime& time);

// The folder of the copies.
QString Folder();
// Writes root as the held copy, or first takes a name of this run's own that no copy has; false
// with the reason.
bool Write(const ValDir* root, const Note& note, Hold* hold, QString* reason);
// The two steps of Write apart. A name of this run's own taken for the copy of projectName, unless
// hold has one already; false with the reason.
bool Claim(const QString& projectName, Hold* hold, QString* reason);
// The copy's bytes, as a project file holds them; empty with the reason when the tree cannot be
// written.
QByteArray Serialize(const ValDir* root, QString* reason);
// The unit written at the held path: the copy and its note each written and flushed to the disk
// beside their places, moved into them, and the folder flushed, so that a power cut leaves this
// unit or the one before. Touches nothing but the files: safe on a thread of its own. written gets
// the time put into the note.
bool WriteUnit(const QString& path, const QByteArray& bytes, const Note& note, QDateTime* written, QString* reason);
// The copies left by earlier runs, the newest first; those other running programs hold too. A
// unit no running program holds is settled first: one a run left half moved into place is
// finished, one it left half written is dropped, and a note or lock without its copy goes.
QList<Copy> Find();
// The copy at path held by this run; false when another running program holds it. A folder that
// takes no lock is no place where two programs could meet: the copy is held without one.
bool Take(const QString& path, Hold* hold);
// The held copy and its note gone, and the hold let go.
void Remove(Hold* hold);

// This run shows the project file at path: other runs can tell it is open. Held while the
// returned lock lives; null where no mark can be made.
std::unique_ptr<FileLock> MarkOpen(const QString& path);
// Another running program (or another mark than own in this one) shows the project file at path.
bool IsOpenElsewhere(const QString& path, const FileLock* own = nullptr);

// A copy that could not be written, kept in the settings until the next start tells it.
struct Failure
{
    QString projectName;
    QDateTime when;
    QString reason;
};
void RecordFailure(const QString& projectName, const QString& reason);
// The failures recorded since the last call, the oldest first; each is told once.
QList<Failure> TakeFailures();

} // namespace tvp::recovery
