#include "project_file.h"

#include "dealer_data.h"
#include "ddval_file.h"
#include "log.h"
#include "valdir.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An empty folder in place (its position among its siblings kept), or a new one.
ValDir* EmptyOrNewDir(ValDir* root, const QString& name)
{
    ValDir* dir = root->FindDir(name);
    if (dir) {
        dir->Clear();
        return dir;
    }
    return root->NewDir(name);
}

// The canonical form of a path that may not exist yet: its nearest existing folder resolved,
// the rest appended.
QString CanonicalPath(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList rest;
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        rest.prepend(info.fileName());
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    QString base = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const QString& part : rest)
        base += QLatin1Char('/') + part;
    return QDir::cleanPath(base);
}

// A folder's path from the root, as a message names it.
QString PathOf(const ValDir* dir)
{
    QStringList path;
    for (; dir; dir = dir->GetParentDir())
        path << dir->GetName();
    std::reverse(path.begin(), path.end());
    return path.join(QLatin1Char('/'));
}

struct RepeatedFolders
{
    qint64 count = 0;
    QString folder;
    QString name;
};

// A project looks its folders up by name (the furniture's entries aside, which are read one and
// all): a name given twice in one folder is damage no writer of ours makes, and the one looked up
// would be the file's last, the other passed over unsaid and written back to swap places with it.
// The first of a name in the file stays; the others are dropped and counted.
RepeatedFolders DropRepeatedFolders(ValDir* root)
{
    RepeatedFolders found;
    const auto drop = [&found](ValDir* dir, ValDir* child) {
        if (found.count++ == 0) {
            found.folder = PathOf(dir);
            found.name = child->GetName();
        }
        delete child;
    };
    std::vector<ValDir*> open { root };
    std::vector<ValDir*> children;
    QSet<QString> names;
    while (!open.empty()) {
        ValDir* dir = open.back();
        open.pop_back();
        const bool entries = dir->GetParentDir() == root && dir->GetName() == QString(ProjectFile::Instances);
        // A few children are compared with each other, many through a set. The file's order is
        // the list's turned round: of two of a name, the one nearer the list's front goes.
        constexpr int Few = 8;
        if (entries || dir->GetChildCount() <= Few) {
            ValDir* child = dir->GetFirstChildDir();
            while (child) {
                ValDir* next = child->GetNextSiblingDir();
                bool later = false;
                for (const ValDir* other = next; other && !entries && !later; other = other->GetNextSiblingDir())
                    later = other->GetName() == child->GetName();
                if (later)
                    drop(dir, child);
                else
                    open.push_back(child);
                child = next;
            }
            continue;
        }
        children.clear();
        for (ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
            children.push_back(child);
        names.clear();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (names.contains((*it)->GetName())) {
                drop(dir, *it);
                continue;
            }
            names.insert((*it)->GetName());
            open.push_back(*it);
        }
    }
    return found;
}

} // namespace

QString ProjectFile::ProgramVersionText()
{
    return Version::GetCurrent().ToString(QStringLiteral("%1.%2.%3.%4.%5"));
}

ValDir* ProjectFile::AddOptions(ValDir* root)
{
    ValDir* options = root->NewDir(QString(Options));
    options->SetUnicodeString(QString(uuid), QUuid::createUuid().toString());
    options->SetUnicodeString(QString(programVersion), ProgramVersionText());
    return options;
}

ValDir* ProjectFile::NewRoot()
{
    auto* root = new ValDir(nullptr, QStringLiteral("root"));
    AddOptions(root);
    return root;
}

ValDir* ProjectFile::Complete(ValDir* root)
{
    ValDir* options = root->FindDir(QString(Options));
    if (!options) {
        tvp::LogWarning(tr("В проекте нет папки Options: создана новая."));
        options = AddOptions(root);
    } else if (options->GetUnicodeString(QString(uuid), QString()).isEmpty()) {
        options->SetUnicodeString(QString(uuid), QUuid::createUuid().toString());
    }
    for (const QLatin1String name : {Instances, Room, View}) {
        if (!root->FindDir(QString(name)))
            root->NewDir(QString(name));
    }
    return options;
}

ProjectFile::SceneFolders ProjectFile::PrepareForSave(ValDir* root)
{
    root->SetUnicodeString(QString(programVersion), ProgramVersionText());
    SceneFolders folders;
    folders.instances = EmptyOrNewDir(root, QString(Instances));
    folders.room = EmptyOrNewDir(root, QString(Room));
    folders.view = EmptyOrNewDir(root, QString(View));
    return folders;
}

void ProjectFile::WriteViewButtons(ValDir* view, int projTypeId, int renderModeId)
{
    view->SetInt(QString(projType), projTypeId);
    view->SetInt(QString(renderMode), renderModeId);
}

void ProjectFile::AddDealerIfMissing(ValDir* root, const QString& dealerPath)
{
    if (root->FindDir(QString(DealerData::Dealer)))
        return;
    const std::unique_ptr<ValDir> dealer(DDValFile::Load(dealerPath, QString(DealerData::FileSubtype)));
    if (dealer) {
        dealer->Clone(root)->SetName(QString(DealerData::Dealer));
        return;
    }
    DealerData::NewEmptyRecord(root);
}

ProjectFile::DealerAction ProjectFile::CheckDealer(
    const ValDir* root, const ValDir* current, bool defaultRoom, bool askUser)
{
    if (!current)
        return DealerAction::Keep;
    // The default room always takes the current data, silently.
    if (defaultRoom)
        return DealerAction::Replace;
    const ValDir* copy = root->FindDir(QString(DealerData::Dealer));
    if (!DealerData::CopyDiffers(copy, current))
        return DealerAction::Keep;
    // A project without a copy simply gets one.
    return copy && askUser ? DealerAction::Ask : DealerAction::Replace;
}

void ProjectFile::ReplaceDealer(ValDir* root, const ValDir* current)
{
    delete root->FindDir(QString(DealerData::Dealer));
    current->Clone(root)->SetName(QString(DealerData::Dealer));
}

FileStamp FileStamp::Of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return FileStamp();
    return FileStamp{info.lastModified().toUTC(), info.size()};
}

bool ProjectFile::IsEditable(const QString& path, const QString& examplesFolder)
{
    const QString examples = CanonicalPath(examplesFolder) + QLatin1Char('/');
    return !CanonicalPath(path).startsWith(examples);
}

ValDir* ProjectFile::Load(const QString& path, DDValFile::Status* status)
{
    DDValFile::Status read;
    ValDir* root = DDValFile::Load(path, QString(Subtype), &read);
    if (root) {
        const RepeatedFolders repeated = DropRepeatedFolders(root);
        if (repeated.count > 0) {
            tvp::LogWarning(tr("Проект \"%1\": имя папки дано в одной папке дважды, повторов: %2; первый в папке %3, "
                               "имя %4; взята первая папка")
                                .arg(path, QString::number(repeated.count), DDValFile::ShownName(repeated.folder),
                                    DDValFile::ShownName(repeated.name)));
            const QString where
                = tr("в папке %1 папка %2 записана дважды").arg(DDValFile::ShownName(repeated.folder), DDValFile::ShownName(repeated.name));
            const QString damage = repeated.count == 1
                ? tr("файл повреждён: %1; взята первая из них, вторая не прочитана").arg(where)
                : tr("файл повреждён: %1 (повторённых имён папок в файле: %2); взята первая папка каждого имени, "
                     "повторы не прочитаны")
                      .arg(where, QString::number(repeated.count));
            read.fault = DDValFile::Fault::Mismatch;
            read.reason = read.reason.isEmpty() ? damage : read.reason + QStringLiteral("; ") + damage;
        }
    }
    if (status)
        *status = read;
    return root;
}

bool ProjectFile::Save(const QString& path, const ValDir* root, QString* reason)
{
    return DDValFile::Save(path, QString(Subtype), root, reason);
}
