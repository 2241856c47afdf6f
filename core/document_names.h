#pragma once

#include <QString>

// What a document says of the project it is made for, and where its files are proposed: given
// by whoever opens the document (the main window for its project, the tools for theirs). Every
// document's file and print job are named by one rule: "<document> — <project>", so that two
// documents of one project never propose the same file.
struct DocumentNames
{
    // The project file as documents name it; "" for a project never saved.
    QString projectFile;
    // Where a save or an export is proposed: the user's folder and the project's name without
    // suffix, "/"-joined; "" for no proposal.
    QString stem;
    // What the document is called ("Спецификация"); "" for the project itself (its 3D model).
    QString document;
    // Whether the document is made for the project and named with it; the program's own (the
    // price list, the price dump of a folder, a picture named as typed) are named alone.
    bool ofProject = true;

    // The same names for the document called document.
    DocumentNames For(const QString& document, bool ofProject = true) const;
    // "<document> — <project>", the document alone where it is not the project's or the project
    // has no name yet, the project's name alone for the project itself.
    QString Title() const;
    // The folder of stem, Title() and the suffix (no dot); "" without a stem.
    QString Proposal(const QString& suffix) const;
};
