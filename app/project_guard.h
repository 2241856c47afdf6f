#pragma once

#include "project_file.h"
#include "recovery_copy.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Project;
class QFileSystemWatcher;

// What keeps one open project's work from being lost at the edges of a run, apart from any
// window: its recovery copy (written when the run is ended without a chance to ask, held while
// the run may write it, offered back at the next start), the mark that tells other runs the
// project's file is open here, the watch on that file, and what is settled of the project at an
// end (the session's answer, the copy written). The window asks and shows; this decides and
// writes. Any change of the project after the session's answer or after the copy undoes them.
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

    // Called before a copy is written, to bring the project's tree up to date (the window puts
    // its view in); without it the project fills its tree itself.
    void SetTreeFiller(std::function<void()> fill) { m_fillTree = std::move(fill); }

    // The project was opened, replaced or dropped as the user chose: this run's copy of the one
    // before goes.
    void DropCopy();
    // The copy of the changed project written, once for each state of it (true), or its failure
    // logged and kept for the next start.
    bool WriteCopy();
    // The user answered the session's question about the project as it is now.
    void SetSessionAnswered() { m_endAnswer = EndAnswer::Answered; }
    // An end without a question: the copy dropped for a project unchanged or (when answerHolds)
    // answered to the session, else written.
    void EndWithoutAsking(bool answerHolds);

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
    // Any change of the project: the session's answer and the copy written no longer hold.
    void ProjectChanged() { m_endAnswer = EndAnswer::None; }

signals:
    // The project's file was written by another program while it is open here.
    void fileChangedOnDisk(const QString& fileName);

private:
    void FollowFile(const QString& fileName);
    void CheckFile();

    // What is settled of the project as it is now: the user answered the session's question (for
    // the session's own end only), or the changes are in the recovery copy.
    enum class EndAnswer { None, Answered, Copied };
    EndAnswer m_endAnswer = EndAnswer::None;

    Project* m_project = nullptr;
    std::function<void()> m_fillTree;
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
