#pragma once

#include "copy_writer.h"
#include "project_file.h"
#include "recovery_copy.h"
#include "view_state.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Project;
class QFileSystemWatcher;

// What keeps one open project's work from being lost, apart from any window: its recovery copy
// (written a few minutes after a change while the program runs, and when the run is ended without
// a chance to ask; held while the run may write it, offered back at the next start), the mark that
// tells other runs the project's file is open here, the watch on that file, the windows open over
// the project with values typed and not confirmed, and what is settled of the project at an end
// (the session's answer, the copy written). The window asks and shows; this decides and writes.
// Any change of the project after the session's answer or after the copy undoes them; a save, or
// an undo back to the saved state, removes the copy.
class ProjectGuard : public QObject
{
    Q_OBJECT

public:
    // What became of the project's file since the run that left a copy read or wrote it.
    enum class FileState { Unchanged, NeverSaved, Removed, Changed };

    // One copy as the start offers it, held by this run until it is restored, removed or kept.
    struct Offer
    {
        tvp::recovery::Copy copy;
        FileState file = FileState::Unchanged;
        // The file's time now, for a changed one.
        QDateTime fileModified;
        // The furniture the copy holds; -1 when it cannot be read.
        int furniture = -1;
        // The project is open in another running program right now.
        bool openElsewhere = false;
    };

    explicit ProjectGuard(Project* project, QObject* parent = nullptr);
    ~ProjectGuard() override;

    // The view as a copy stores it (the camera and the buttons; the picture of the last read or
    // save is kept, none is drawn), asked each time a copy is taken; without it the project's own.
    void SetViewSource(std::function<ViewState()> view) { m_viewSource = std::move(view); }

    // The copy while working: written interval ms after a change of the project (or while a window
    // holds typed values), never more often; 0 for none. The setting's value at the start.
    void SetCopyInterval(int ms);
    int CopyInterval() const { return m_interval; }
    // The setting as milliseconds, 0 when it is off.
    static int IntervalOfSettings();

    // A window open over the project whose values are the project's only once confirmed (an
    // order form, the project options): typed says whether it holds values typed and not
    // confirmed, writeInto puts them into a tree as its OK would, confirm makes them the project's
    // as its OK does. Kept while window lives.
    struct OpenWindow
    {
        QString title;
        std::function<bool()> typed;
        std::function<void(ValDir*)> writeInto;
        std::function<void()> confirm;
    };
    void AddOpenWindow(QObject* window, OpenWindow open);
    // The window closed: what it held is the project's now, or dropped.
    void RemoveOpenWindow(QObject* window);
    // The titles of the windows that hold typed values not confirmed.
    QStringList TypedWindows() const;
    // Their values made the project's, as their OK does.
    void ConfirmTyped();
    // The project differs from its file, or a window holds what would change it.
    bool HasUnsavedWork() const;

    // The project was opened, replaced or dropped as the user chose: this run's copy of the one
    // before goes.
    void DropCopy();
    // The copy of the changed project written, with what the open windows hold, once for each
    // state of it (true), or its failure logged and kept for the next start. A copy being written
    // is finished first, then replaced when the project changed since.
    bool WriteCopy();
    // The user answered the session's question about the project as it is now.
    void SetSessionAnswered() { m_endAnswer = EndAnswer::Answered; }
    // The user decided about the project at the program's end: its copy goes, and no other is
    // written.
    void Finish();
    // An end without a question: the copy dropped for a project unchanged or (when answerHolds)
    // answered to the session, else written.
    void EndWithoutAsking(bool answerHolds);
    // The part of a copy taken on the window's thread: the project as a copy would hold it (the
    // windows' typed values in) and its note, the furniture's entries to be written by the
    // writer (CopyWriter::Job::Complete); no path yet. A null tree without a project.
    CopyWriter::Job TakeCopy() const;
    // The copy made whole here, for the tests: what its file holds.
    std::unique_ptr<ValDir> CopyTree(tvp::recovery::Note* note) const;
    // The copies handed to the writer are all written.
    void WaitForCopy();
    // This run's copy, empty while it has none.
    QString CopyPath() const { return m_copy.path; }

    // The project's file is there and no longer as this run last read or wrote it (or, for a
    // restored project, as the run that left the copy did): another program wrote it since, and
    // saving over it would lose that. The time it was written, in changedAt.
    bool FileChangedOnDisk(QDateTime* changedAt = nullptr) const;

    // The copies earlier runs left, each one held now, the newest first; those another running
    // program holds are logged and left out.
    QList<Offer> TakeOffers();
    // The answers to the offers: the copy at index opened into the project by the caller, under
    // its project's name and changed; the others let go as they are, for a later start.
    void Restored(int index);
    // Every offered copy removed for good.
    void RemoveOffered();
    // Every offered copy kept for a later start.
    void KeepOffered();

public slots:
    // Any change of the project: the session's answer and the copy written no longer hold; a
    // copy is written after the interval, or removed when the project is its file's again.
    void ProjectChanged();

signals:
    // The project's file was written by another program while it is open here.
    void fileChangedOnDisk(const QString& fileName);
    // A copy is whole on the disk at path (written now, or the same as the one there).
    void copyWritten(const QString& path);

private:
    void FollowFile(const QString& fileName);
    void CheckFile();
    // The timer's copy: taken here, written by the writer.
    void CopyOnTimer();
    void ScheduleCopy();
    // The snapshot handed to the writer; false with the reason.
    bool PostCopy(QString* reason);
    // The writer's results, on this thread.
    void TakeResults();
    void TellCopyFailed(const QString& reason);
    // What a crash notice says of the work.
    void UpdateCrashNotice();

    // What is settled of the project as it is now: the user answered the session's question (for
    // the session's own end only), or the changes are in the recovery copy.
    enum class EndAnswer { None, Answered, Copied };
    EndAnswer m_endAnswer = EndAnswer::None;
    // The program ends: no copy is taken any more.
    bool m_finished = false;
    // Why the last copy could not be written; empty after one was.
    QString m_lastFailure;

    Project* m_project = nullptr;
    std::function<ViewState()> m_viewSource;
    QTimer m_copyTimer;
    int m_interval = 0;
    // When the copy this run holds was last written.
    QDateTime m_copiedAt;
    struct Typed
    {
        QPointer<QObject> window;
        OpenWindow open;
    };
    std::vector<Typed> m_windows;
    // Results of the writer's thread waiting to be taken here.
    std::mutex m_resultsMutex;
    std::vector<CopyWriter::Result> m_results;
    std::unique_ptr<CopyWriter> m_writer;
    // This run's recovery copy, or the one the project was restored from, held while this run
    // may write it.
    tvp::recovery::Hold m_copy;
    // The project's file marked as open in this run.
    std::unique_ptr<tvp::recovery::FileLock> m_openMark;
    QFileSystemWatcher* m_watcher = nullptr;
    // The file's state last told, so that one write is told once.
    FileStamp m_told;
    // The copies held while the start offers them.
    QList<Offer> m_offers;
    std::vector<tvp::recovery::Hold> m_offerHolds;
    // Among them, the copy this run wrote itself before the offer.
    QString m_ownOffer;
};
