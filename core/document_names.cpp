#include "document_names.h"

#include <QFileInfo>

DocumentNames DocumentNames::For(const QString& name, bool named) const
{
    DocumentNames names = *this;
    names.document = name;
    names.ofProject = named;
    return names;
}

QString DocumentNames::Title() const
{
    QString project = QFileInfo(stem).fileName();
    if (project.isEmpty())
        project = QFileInfo(projectFile).completeBaseName();
    if (document.isEmpty())
        return project;
    return project.isEmpty() || !ofProject ? document : QStringLiteral("%1 — %2").arg(document, project);
}

QString DocumentNames::Proposal(const QString& suffix) const
{
    if (stem.isEmpty())
        return QString();
    // A name is one file's, whatever a document's or a picture's name holds.
    QString name = Title();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return stem.left(stem.lastIndexOf(QLatin1Char('/')) + 1) + name + QLatin1Char('.') + suffix;
}
