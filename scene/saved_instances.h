#pragma once

#include "kept_project_entries.h"
#include "mat34.h"
#include "module_instance.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

class SceneManager;
class ValDir;

// What the folders of placed instances are written from: each instance's own values, taken as
// they stand, with no folder made. Texts and maps are implicitly shared and the kept trees are
// never changed, so taking copies no characters, and the folders can be written later on any
// thread, whatever the scene does meanwhile. Taking is the window's part of a recovery copy; the
// copy writer's thread writes the folders.
class SavedInstances
{
public:
    // The persistent top-level instances of scene, in its order, and the entries it keeps. With
    // debug lines on, a save lists the ids it writes; a copy on the timer (quiet) does not.
    static SavedInstances Take(const SceneManager& scene, bool quiet = false);
    // instance and its mounted elements as its configuration holds them; depth is where the
    // nesting cap counts from.
    static SavedInstances TakeConfig(const ModuleInstance& instance, int depth);
    // The top-level instance alone, for WriteEntry.
    static SavedInstances TakeEntry(const ModuleInstance& instance);

    // Each taken top-level instance's entry (its uuid the folder's name; an uuid the folder
    // already holds is skipped) written into instances, the kept entries among them where they
    // were read.
    void WriteTo(ValDir* instances) const;
    // The configuration TakeConfig took, under parent; forFile: the kept elements in the order
    // their file held them.
    ValDir* WriteConfig(ValDir* parent, bool forFile) const;
    // The entry TakeEntry took written into entry: its configuration, module and transform.
    void WriteEntry(ValDir* entry) const;

private:
    // One instance, top-level or mounted.
    struct Element
    {
        QString folder; // the slot's name, empty at the top level
        QMap<QString, QString> matGroups;
        QMap<QString, ModuleInstance::KeptElement> kept;
        QStringList readChildOrder;
        QUuid uuid;
        int posId = 0;
        bool lightOn = false;
        // Its slots, in name order: a range of m_slots.
        int firstSlot = 0;
        int slotCount = 0;
    };
    // One slot of an element's module.
    struct SlotEntry
    {
        QString name;
        QString moduleFileName; // empty for an empty slot
        bool mounted = false;
        int element = -1; // the mounted element; -1 when it lies past the nesting cap
    };
    struct Placed
    {
        int element = 0;
        QString modulePath;
        Mat34 world;
    };

    void TakePlaced(const ModuleInstance& instance);
    int TakeElement(const ModuleInstance& instance, int depth);
    void WritePlaced(const Placed& placed, ValDir* entry) const;
    ValDir* WriteElement(int index, ValDir* parent, bool forFile) const;

    std::vector<Element> m_elements;
    std::vector<SlotEntry> m_slots;
    std::vector<Placed> m_placed;
    std::vector<KeptProjectEntries::Entry> m_keptEntries;
};
