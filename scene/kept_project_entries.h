#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class ValDir;

// The entries of a project's "Instances" that could not be placed because the catalogue lacks
// their module (after a catalogue update, say). ModuleInstance::LoadProjectInstances keeps each
// one whole, as it was read, and ModuleInstance::SaveProjectInstances writes them back, so that
// saving never drops furniture the catalogue cannot show. Only ResetSceneState (a new or opened
// project) empties them; undo and delete of other furniture leave them alone.
class KeptProjectEntries
{
    Q_DECLARE_TR_FUNCTIONS(KeptProjectEntries)

public:
    // The most modules the message names one by one; the rest are counted.
    static constexpr int MaxListedModules = 20;

    // A copy of entry with its whole value tree, children in their order.
    static void Keep(const ValDir& entry);
    // A copy of source under parent (none: a new root) with its children in the source's order.
    static ValDir* Copy(const ValDir& source, ValDir* parent);
    // Copies of the kept entries added to instances; read back, they come in the order kept,
    // after the entries already there.
    static void WriteTo(ValDir* instances);
    static void Clear();
    static int Count();
    // The module each kept entry names, in the order kept; "" for an entry that names none.
    static QStringList GetModules();
    // The elements placed furniture keeps in its slots (ModuleInstance::m_keptElements), one
    // line each: the element, its slot and the module it is mounted in.
    static QStringList GetElements();
    // For the user after opening: which modules the catalogue lacks, how many of each, and that
    // their furniture is not shown but stays in the file; the kept entries first, then the kept
    // elements. Empty when nothing is kept.
    static QString MissingModulesText();
};
