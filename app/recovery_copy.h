#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class ValDir;

// The copy of a changed project the program writes when it is ended without a chance to ask (a
// signal from the session, a shutdown): kept in the user's own data folder, never beside or over
// the project's file, and offered back at the next start. Each run writes at most one copy, under a
// name of its own, through the atomic writer; a note beside it keeps the project's name.
namespace tvp::recovery {

struct Copy
{
    // The copy itself.
    QString path;
    // The project's file name when it was copied (a bare name for a project never saved), and
    // whether it still needed a name for its first save.
    QString projectName;
    bool untitled = false;
    QDateTime written;
};

// The folder of the copies.
QString Folder();
// Writes root as this run's copy of the project, over path when given (this run's earlier copy);
// the copy's path, or empty with the reason.
QString Write(const ValDir* root, const QString& projectName, bool untitled, const QString& path, QString* reason);
// The copies left by earlier runs, the newest first.
QList<Copy> Find();
// The copy and its note gone; quiet when they are gone already.
void Remove(const QString& path);

} // namespace tvp::recovery
