#include "recovery_copy.h"

#include "project_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tvp::recovery {

namespace {

QString NotePath(const QString& copyPath)
{
    return copyPath + QStringLiteral(".json");
}

} // namespace

QString Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

QString Write(const ValDir* root, const QString& projectName, bool untitled, const QString& given, QString* reason)
{
    const QString folder = Folder();
    if (!QDir().mkpath(folder)) {
        *reason = QCoreApplication::translate("Recovery", "папка %1 не создаётся").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    QString stem = QFileInfo(projectName).completeBaseName();
    if (stem.isEmpty())
        stem = QStringLiteral("project");
    // One copy for each running program: two programs ended together keep both.
    const QString path = !given.isEmpty() ? given : folder + QLatin1Char('/') + stem + QLatin1Char('-')
                         + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.')
                         + QLatin1String(ProjectFile::Extension);
    if (!ProjectFile::Save(path, root, reason))
        return QString();
    QJsonObject note;
    note.insert(QStringLiteral("project"), projectName);
    note.insert(QStringLiteral("untitled"), untitled);
    note.insert(QStringLiteral("written"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    QSaveFile file(NotePath(path));
    // Without its note the copy is still offered, under its own name.
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(note).toJson()) >= 0)
        file.commit();
    return path;
}

QList<Copy> Find()
{
    QList<Copy> copies;
    const QDir folder(Folder());
    const QStringList names
        = folder.entryList({QStringLiteral("*.") + QLatin1String(ProjectFile::Extension)}, QDir::Files);
    for (const QString& name : names) {
        Copy copy;
        copy.path = folder.absoluteFilePath(name);
        copy.projectName = name;
        copy.untitled = true;
        copy.written = QFileInfo(copy.path).lastModified();
        QFile file(NotePath(copy.path));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject note = QJsonDocument::fromJson(file.readAll()).object();
            if (!note.value(QStringLiteral("project")).toString().isEmpty()) {
                copy.projectName = note.value(QStringLiteral("project")).toString();
                copy.untitled = note.value(QStringLiteral("untitled")).toBool();
            }
        }
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.written > b.written; });
    return copies;
}

void Remove(const QString& path)
{
    QFile::remove(path);
    QFile::remove(NotePath(path));
}

} // namespace tvp::recovery
