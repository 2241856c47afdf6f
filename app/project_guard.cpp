#include "project_guard.h"

#include "log.h"
#include "project.h"
#include "valdir.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QUndoStack>

ProjectGuard::ProjectGuard(Project* project, QObject* parent)
    : QObject(parent)
    , m_project(project)
    , m_watcher(new QFileSystemWatcher(this))
{
    // Another run that offers a copy of this project can tell that it is open here, and a write
    // of its file by another program is told.
    connect(m_project, &Project::fileNameChanged, this, &ProjectGuard::FollowFile);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ProjectGuard::CheckFile);
    // The folder too: a file replaced by renaming another over it leaves the file's watch behind.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ProjectGuard::CheckFile);
    // Every change, whatever window makes it: an edit, undo or redo, a restore, a save.
    connect(m_project, &Project::changed, this, &ProjectGuard::ProjectChanged);
    FollowFile(m_project->FileName());
}

ProjectGuard::~ProjectGuard() = default;

void ProjectGuard::FollowFile(const QString& fileName)
{
    const bool named = QFileInfo(fileName).isAbsolute();
    m_openMark = named ? tvp::recovery::MarkOpen(fileName) : nullptr;
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_told = m_project->FileSeen();
    if (!named)
        return;
    if (QFileInfo::exists(fileName))
        m_watcher->addPath(fileName);
    m_watcher->addPath(QFileInfo(fileName).absolutePath());
}

void ProjectGuard::CheckFile()
{
    const QString fileName = m_project->FileName();
    if (!QFileInfo(fileName).isAbsolute())
        return;
    // Watched anew: the file written by renaming another over it is another file.
    if (!m_watcher->files().contains(fileName) && QFileInfo::exists(fileName))
        m_watcher->addPath(fileName);
    const FileStamp now = FileStamp::Of(fileName);
    // This run's own save, and a write already told, are no news.
    if (now == m_told || now == m_project->FileSeen() || !FileChangedOnDisk())
        return;
    m_told = now;
    tvp::LogWarning(tr("Файл проекта %1 изменён на диске %2 другой программой, пока проект открыт здесь.")
                        .arg(tvp::recovery::ShownName(fileName), tvp::recovery::ShownTime(now.modified)));
    emit fileChangedOnDisk(fileName);
}

bool ProjectGuard::FileChangedOnDisk(QDateTime* changedAt) const
{
    if (!m_project->FileChangedSinceSeen())
        return false;
    if (changedAt)
        *changedAt = FileStamp::Of(m_project->FileName()).modified;
    return true;
}

void ProjectGuard::DropCopy()
{
    tvp::recovery::Remove(&m_copy);
}

bool ProjectGuard::WriteCopy()
{
    if (!m_project->Root())
        return false;
    if (m_endAnswer == EndAnswer::Copied)
        return true;
    const QString name = tvp::recovery::ShownName(m_project->FileName());
    QString reason;
    if (m_fillTree)
        m_fillTree();
    else
        m_project->FillTree();
    const tvp::recovery::Note note {m_project->FileName(), m_project->IsUntitled(), m_project->IsFromDamagedFile(),
                                    m_project->FileSeen()};
    if (!tvp::recovery::Write(m_project->Root(), note, &m_copy, &reason)) {
        tvp::LogError(tr("Изменения проекта %1 потеряны: копия для восстановления не записана (%2).").arg(name, reason));
        // The log of an ended run is read by few: the next start tells it.
        tvp::recovery::RecordFailure(m_project->FileName(), reason);
        return false;
    }
    tvp::LogWarning(tr("Изменения проекта %1 не сохранены в его файл; они записаны в копию для восстановления %2. "
                       "При следующем запуске программа предложит восстановить проект.")
                        .arg(name, QDir::toNativeSeparators(m_copy.path)));
    m_endAnswer = EndAnswer::Copied;
    return true;
}

void ProjectGuard::EndWithoutAsking(bool answerHolds)
{
    if (!m_project->IsModified() || (answerHolds && m_endAnswer == EndAnswer::Answered))
        DropCopy();
    else
        WriteCopy();
}

QList<ProjectGuard::Offer> ProjectGuard::TakeOffers()
{
    KeepOffered();
    for (const tvp::recovery::Copy& copy : tvp::recovery::Find()) {
        const QString name = tvp::recovery::ShownName(copy.note.projectName);
        tvp::recovery::Hold hold;
        // This run's own copy is its to offer; one another running program holds, restored or
        // being written, is not offered: two programs would each write their changes over it.
        if (!m_copy.path.isEmpty() && copy.path == m_copy.path) {
            hold = std::move(m_copy);
            m_copy = tvp::recovery::Hold();
            m_ownOffer = copy.path;
        }
        else if (!tvp::recovery::Take(copy.path, &hold)) {
            tvp::LogInfo(tr("Копия для восстановления проекта %1 не предложена: её держит другая запущенная программа "
                            "(%2).")
                             .arg(name, QDir::toNativeSeparators(copy.path)));
            continue;
        }
        Offer offer;
        offer.copy = copy;
        // Programs ended together leave copies of one time: what they hold tells them apart.
        const std::unique_ptr<ValDir> tree(ProjectFile::Load(copy.path));
        const ValDir* instances = tree ? tree->FindDir(QLatin1String(ProjectFile::Instances)) : nullptr;
        offer.furniture = instances ? instances->GetChildCount() : -1;
        const bool named = QFileInfo(copy.note.projectName).isAbsolute();
        const FileStamp now = named ? FileStamp::Of(copy.note.projectName) : FileStamp();
        if (!named)
            offer.file = FileState::NeverSaved;
        else if (!now.Exists())
            offer.file = FileState::Removed;
        else if (now != copy.note.seen)
            offer.file = FileState::Changed;
        offer.fileModified = now.modified;
        offer.openElsewhere = named && tvp::recovery::IsOpenElsewhere(copy.note.projectName, m_openMark.get());
        m_offers.append(offer);
        m_offerHolds.push_back(std::move(hold));
    }
    return m_offers;
}

void ProjectGuard::Restored(int index)
{
    const tvp::recovery::Copy copy = m_offers.takeAt(index).copy;
    tvp::recovery::Hold hold = std::move(m_offerHolds[size_t(index)]);
    m_offerHolds.erase(m_offerHolds.begin() + index);
    KeepOffered();
    // Under its own name and changed, with every guard an opened project has: a copy of a damaged
    // file, or a damaged copy, is saved under a name the user gives, and the project's file is
    // written only by the user's Save, which asks first where the file changed since the ended
    // run last read or wrote it.
    m_project->TakeFile(copy.note.projectName, copy.note.untitled || !QFileInfo(copy.note.projectName).isAbsolute(),
                        copy.note.damaged, copy.note.seen);
    m_project->MarkChanged();
    // The copy is kept, and held, until the user has decided at the end of this run, and replaced
    // if the system ends it again.
    m_copy = std::move(hold);
    tvp::LogInfo(tr("Проект %1 восстановлен из копии %2.")
                     .arg(tvp::recovery::ShownName(copy.note.projectName), QDir::toNativeSeparators(copy.path)));
}

void ProjectGuard::RemoveOffered()
{
    m_ownOffer.clear();
    for (int i = 0; i < int(m_offers.size()); ++i) {
        tvp::recovery::Remove(&m_offerHolds[size_t(i)]);
        tvp::LogInfo(tr("Копия для восстановления проекта %1 удалена по выбору пользователя.")
                         .arg(tvp::recovery::ShownName(m_offers.at(i).copy.note.projectName)));
    }
    m_offers.clear();
    m_offerHolds.clear();
}

void ProjectGuard::KeepOffered()
{
    for (int i = 0; i < int(m_offers.size()); ++i) {
        const tvp::recovery::Copy& copy = m_offers.at(i).copy;
        tvp::LogInfo(tr("Копия для восстановления проекта %1 оставлена: %2.")
                         .arg(tvp::recovery::ShownName(copy.note.projectName), QDir::toNativeSeparators(copy.path)));
        // This run's own copy stays its own.
        if (copy.path == m_ownOffer && m_copy.path.isEmpty())
            m_copy = std::move(m_offerHolds[size_t(i)]);
    }
    m_ownOffer.clear();
    m_offers.clear();
    m_offerHolds.clear();
}
