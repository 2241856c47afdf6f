#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// One "MOLVEN_bottom_height" command of a slot script, in the interpreter's argument order:
//   MOLVEN_bottom_height less|greater HEIGHT MODULE
// The element MODULE belongs in the slot while the furniture's bottom is below HEIGHT (less) or
// at or above it (greater). The room scene runs the rule; this only reads the command.
struct BottomHeightRule
{
    Q_DECLARE_TR_FUNCTIONS(BottomHeightRule)

public:
    static const QString CommandName;

    bool less = false;
    float height = 0.0f;
    // As written in the script: catalogue text, not yet decoded.
    QString moduleName;

    // Reads a command as Script::FindCommand gives it. Returns an empty text on success, else
    // the reason, checked in this order: too few arguments, a comparison other than less or
    // greater, a height that is not a number.
    static QString Parse(const QStringList& command, BottomHeightRule* rule);

    bool Holds(float bottom) const { return less ? height > bottom : height <= bottom; }
    // The key of the module in its slot's group: the decoded name with ".module".
    QString GetModuleEntryName() const;
};
