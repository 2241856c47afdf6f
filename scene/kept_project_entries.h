#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class ModuleInstance;
class SceneManager;
class ValDir;

// The entries of a project's "Instances" that could not be placed because the catalogue lacks
// their module (after a catalogue update, say). ModuleInstance::LoadProjectInstances keeps each
// one whole, as it was read, and ModuleInstance::SaveProjectInstances writes them back in their
// places, so that saving never drops or moves furniture the catalogue cannot show. Each scene keeps
// its own; only clearing the scene (a new or opened project) empties them, undo and delete of
// other furniture leave them alone.
class KeptProjectEntries
{
    Q_DECLARE_TR_FUNCTIONS(KeptProjectEntries)

public:
    // One kept entry; never changed once kept, so a copy of the list may be written elsewhere.
    struct Entry
    {
        std::shared_ptr<const ValDir> tree;
        // Shared by the entries of one reading: a list each would cost the square of the project.
        std::shared_ptr<const QList<QUuid>> read;
        qsizetype before = 0;
    };

    // The most modules the message names one by one; the rest are counted.
    static constexpr int MaxListedModules = 20;

    explicit KeptProjectEntries(const SceneManager& scene);
    ~KeptProjectEntries();

    KeptProjectEntries(const KeptProjectEntries&) = delete;
    KeptProjectEntries& operator=(const KeptProjectEntries&) = delete;

    // A copy of entry with its whole value tree, children in their order. read holds the ids of
    // the instances placed from the same folder, in reading order, and grows as the reading goes
    // on; the first before of them came ahead of the entry.
    void Keep(const ValDir& entry, const std::shared_ptr<const QList<QUuid>>& read, qsizetype before);
    // A copy of source under parent (none: a new root) with its children in the source's order.
    static ValDir* Copy(const ValDir& source, ValDir* parent);
    // The entries of placed (the ids of top-level instances in reading order), each written by
    // write(index in placed, its folder) into the folder of its uuid (emptied when there is one),
    // and copies of the kept entries added to instances, each kept entry right after the nearest
    // instance read before it that is still placed (first when there is none), those of one place
    // in the order kept. Read back, they come in that order, so an unchanged project is written
    // as it was read.
    static void WriteTo(ValDir* instances, const std::vector<Entry>& kept, const QList<QUuid>& placed,
        const std::function<void(qsizetype, ValDir*)>& write);
    void Clear();
    int Count() const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The module each kept entry names, in the order kept; "" for an entry that names none.
    QStringList GetModules() const;
    // The elements placed furniture keeps in its slots (ModuleInstance::m_keptElements), one
    // line each: the element, its slot and the module it is mounted in.
    QStringList GetElements() const;
    // For the user after opening: which modules the catalogue lacks, how many of each, and that
    // their furniture is not shown but stays in the file; the room's lamp roomLamp (the module of
    // a lamp the room keeps, DefaultRoom::GetKeptLampModule) first, then the kept entries, then
    // the kept elements. Empty when nothing is kept.
    QString MissingModulesText(const QString& roomLamp = QString()) const;

private:
    const SceneManager& m_scene;
    std::vector<Entry> m_entries;
};
