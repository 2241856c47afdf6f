#include "project_guard.h"

#include "exception_handler.h"
#include "log.h"
#include "project.h"
#include "settings_keys.h"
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
    // The writer tells its results from its own thread; they are taken on this one.
    m_writer = std::make_unique<CopyWriter>([this](const CopyWriter::Result& result) {
        {
            std::lock_guard<std::mutex> lock(m_resultsMutex);
            m_results.push_back(result);
        }
        QMetaObject::invokeMethod(this, [this]() { TakeResults(); }, Qt::QueuedConnection);
    });
    m_copyTimer.setSingleShot(true);
    connect(&m_copyTimer, &QTimer::timeout, this, &ProjectGuard::CopyOnTimer);
    m_interval = IntervalOfSettings();
}

ProjectGuard::~ProjectGuard()
{
    // A copy under way is finished: never left half.
    m_writer.reset();
    // The mark of a run that ends goes with it.
    if (m_openMark)
        m_openMark->RemoveFile();
}

int ProjectGuard::IntervalOfSettings()
{
    if (!tvp::ReadSetting(tvp::keys::RecoveryCopyOn).toBool())
        return 0;
    return std::max(1, tvp::ReadSetting(tvp::keys::RecoveryCopyMinutes).toInt()) * 60 * 1000;
}

void ProjectGuard::SetCopyInterval(int ms)
{
    m_interval = std::max(0, ms);
    m_copyTimer.stop();
    ScheduleCopy();
}

void ProjectGuard::AddOpenWindow(QObject* window, OpenWindow open)
{
    m_windows.push_back({window, std::move(open)});
    connect(window, &QObject::destroyed, this, [this]() { RemoveOpenWindow(nullptr); });
    // What is typed there goes into the copies while it is open.
    ScheduleCopy();
}

void ProjectGuard::RemoveOpenWindow(QObject* window)
{
    const auto gone = std::remove_if(m_windows.begin(), m_windows.end(),
        [window](const Typed& typed) { return !typed.window || typed.window == window; });
    if (gone == m_windows.end())
        return;
    if (window)
        disconnect(window, &QObject::destroyed, this, nullptr);
    m_windows.erase(gone, m_windows.end());
    // Closed without OK over a project as saved: the copy of what it held goes.
    if (!m_finished && !HasUnsavedWork())
        DropCopy();
}

QStringList ProjectGuard::TypedWindows() const
{
    QStringList titles;
    for (const Typed& typed : m_windows)
        if (typed.window && typed.open.typed && typed.open.typed())
            titles << typed.open.title;
    return titles;
}

void ProjectGuard::ConfirmTyped()
{
    for (const Typed& typed : std::vector<Typed>(m_windows))
        if (typed.window && typed.open.typed && typed.open.typed() && typed.open.confirm)
            typed.open.confirm();
}

bool ProjectGuard::HasUnsavedWork() const
{
    return m_project->IsModified() || !TypedWindows().isEmpty();
}

void ProjectGuard::ProjectChanged()
{
    m_endAnswer = EndAnswer::None;
    if (m_finished)
        return;
    // Saved, or undone back to the saved state: nothing to recover.
    if (!HasUnsavedWork())
        DropCopy();
    else
        ScheduleCopy();
    UpdateCrashNotice();
}

void ProjectGuard::ScheduleCopy()
{
    // One copy an interval at most, the first an interval after the change.
    if (m_finished || m_interval <= 0 || m_copyTimer.isActive() || !m_project->Root() || !HasUnsavedWork())
        return;
    m_copyTimer.start(m_interval);
}

void ProjectGuard::CopyOnTimer()
{
    if (m_finished || !HasUnsavedWork())
        return;
    const bool typed = !TypedWindows().isEmpty();
    QString reason;
    if ((m_endAnswer != EndAnswer::Copied || typed) && !PostCopy(&reason))
        TellCopyFailed(reason);
    // What is typed later in an open window goes in at the next turn; an equal copy is not
    // written again.
    if (typed)
        m_copyTimer.start(m_interval);
}

CopyWriter::Job ProjectGuard::TakeCopy() const
{
    // No picture is drawn for a copy: the one read or saved last stays.
    ViewState view = m_viewSource ? m_viewSource() : m_project->View();
    view.preview = m_project->View().preview;
    Project::Copy copy = m_project->TakeCopy(view);
    CopyWriter::Job job;
    if (!copy.tree)
        return job;
    for (const Typed& typed : m_windows)
        if (typed.window && typed.open.typed && typed.open.typed() && typed.open.writeInto)
            typed.open.writeInto(copy.tree.get());
    // The count of furniture comes when the entries are written.
    job.note = {m_project->FileName(), m_project->IsUntitled(), m_project->IsFromDamagedFile(), m_project->FileSeen(), 0};
    job.tree = std::move(copy.tree);
    job.instances = std::move(copy.instances);
    return job;
}

std::unique_ptr<ValDir> ProjectGuard::CopyTree(tvp::recovery::Note* note) const
{
    CopyWriter::Job job = TakeCopy();
    job.Complete();
    *note = job.note;
    return std::move(job.tree);
}

bool ProjectGuard::PostCopy(QString* reason)
{
    CopyWriter::Job job = TakeCopy();
    if (!job.tree)
        return false;
    if (!tvp::recovery::Claim(job.note.projectName, &m_copy, reason))
        return false;
    job.path = m_copy.path;
    m_writer->Post(std::move(job));
    m_endAnswer = EndAnswer::Copied;
    return true;
}

void ProjectGuard::WaitForCopy()
{
    m_writer->Wait();
    TakeResults();
}

void ProjectGuard::TakeResults()
{
    std::vector<CopyWriter::Result> results;
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        results.swap(m_results);
    }
    for (const CopyWriter::Result& result : results) {
        if (result.path != m_copy.path)
            continue;
        if (!result.written) {
            // Written again at the next turn or at the end.
            m_endAnswer = EndAnswer::None;
            m_lastFailure = result.reason;
            TellCopyFailed(result.reason);
            ScheduleCopy();
            continue;
        }
        m_lastFailure.clear();
        if (!result.same) {
            m_copiedAt = result.when;
            tvp::LogInfo(tr("Копия для восстановления проекта %1 записана: %2.")
                             .arg(tvp::recovery::ShownName(m_project->FileName()), QDir::toNativeSeparators(result.path)));
        }
        UpdateCrashNotice();
        emit copyWritten(result.path);
    }
}

void ProjectGuard::TellCopyFailed(const QString& reason)
{
    tvp::LogWarning(tr("Копия для восстановления проекта %1 не записана (%2).")
                        .arg(tvp::recovery::ShownName(m_project->FileName()), reason));
}

void ProjectGuard::UpdateCrashNotice()
{
    const QString name = tvp::recovery::ShortName(m_project->FileName());
    QString text;
    if (!m_copy.path.isEmpty() && m_copiedAt.isValid())
        text = tr("Изменения проекта %1, сделанные до %2, записаны в копию для восстановления %3. При следующем "
                  "запуске программа предложит восстановить проект.")
                   .arg(name, tvp::recovery::ShownTime(m_copiedAt), QDir::toNativeSeparators(m_copy.path));
    else if (m_project->IsModified())
        text = tr("Изменения проекта %1 после его последнего сохранения не были записаны в копию для восстановления.")
                   .arg(name);
    tvp::SetCrashNoticeWork(text);
}

void ProjectGuard::Finish()
{
    DropCopy();
    m_finished = true;
}

void ProjectGuard::FollowFile(const QString& fileName)
{
    const bool named = QFileInfo(fileName).isAbsolute();
    // The mark of the file no longer shown here goes.
    if (m_openMark)
        m_openMark->RemoveFile();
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
    m_copyTimer.stop();
    // The copy under way is finished before it goes; the one not begun is not written.
    m_writer->Cancel();
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        m_results.clear();
    }
    m_writer->Forget();
    tvp::recovery::Remove(&m_copy);
    m_copiedAt = QDateTime();
    UpdateCrashNotice();
}

bool ProjectGuard::WriteCopy()
{
    if (!m_project->Root())
        return false;
    const bool typed = !TypedWindows().isEmpty();
    // The copy being written holds the project as it is: finished, it is the end's copy.
    if (m_endAnswer == EndAnswer::Copied && !typed) {
        WaitForCopy();
        if (m_endAnswer == EndAnswer::Copied)
            return true;
    }
    const QString name = tvp::recovery::ShownName(m_project->FileName());
    // One under way is finished, then replaced.
    m_writer->Cancel();
    QString reason;
    if (PostCopy(&reason)) {
        WaitForCopy();
        reason = m_lastFailure;
    }
    if (m_endAnswer != EndAnswer::Copied) {
        tvp::LogError(tr("Изменения проекта %1 потеряны: копия для восстановления не записана (%2).").arg(name, reason));
        // The log of an ended run is read by few: the next start tells it.
        tvp::recovery::RecordFailure(m_project->FileName(), reason);
        return false;
    }
    tvp::LogWarning(tr("Изменения проекта %1 не сохранены в его файл; они записаны в копию для восстановления %2. "
                       "При следующем запуске программа предложит восстановить проект.")
                        .arg(name, QDir::toNativeSeparators(m_copy.path)));
    return true;
}

void ProjectGuard::EndWithoutAsking(bool answerHolds)
{
    if (!HasUnsavedWork() || (answerHolds && m_endAnswer == EndAnswer::Answered))
        DropCopy();
    else
        WriteCopy();
    // Nothing more is written: the program ends.
    m_copyTimer.stop();
    m_finished = true;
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
        // Programs ended together leave copies of one time: what they hold tells them apart. The
        // note says it; the copy is read only where an older note does not.
        offer.furniture = copy.note.furniture;
        if (offer.furniture < 0) {
            const std::unique_ptr<ValDir> tree(ProjectFile::Load(copy.path));
            const ValDir* instances = tree ? tree->FindDir(QLatin1String(ProjectFile::Instances)) : nullptr;
            offer.furniture = instances ? instances->GetChildCount() : -1;
        }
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
    m_copiedAt = copy.written;
    UpdateCrashNotice();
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
