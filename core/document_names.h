#pragma once

#include <QString>

// What a document says of the project it is made for, and where its files are proposed: given
// by whoever opens the document (the main window for its project, the tools for theirs).
struct DocumentNames
{
    // The project file as documents name it; "" for a project never saved.
    QString projectFile;
    // Where a save or an export is proposed: the user's folder and the project's name without
    // suffix, "/"-joined; "" for no proposal.
    QString stem;

    // stem, its name replaced by name when one is given, with the suffix (no dot); "" without a
    // stem.
    QString Proposal(const QString& suffix, const QString& name = QString()) const;
};
