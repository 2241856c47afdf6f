#pragma once

#include "mat34.h"
#include "script.h"
#include "slot_position.h"
#include "valdir_based_class.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>

class ValDir;

// A mounting place of a catalogue module (a door, a shelf, a drawer front): the group of modules
// that may be mounted in it, one or two positions (two when the element opens by animation),
// behaviour flags and a slot script. Created by its module's full load over the slot's entry in
// the catalogue tree, which it does not own; only read afterwards.
//
// The group is kept as catalogue paths by module entry name; the module registry turns a path
// into a module (GetModulePath, then the module lookup by path).
class Slot : public ValDirBasedClass
{
    Q_DECLARE_TR_FUNCTIONS(Slot)

public:
    // modulePath, the catalogue path of the slot's module, begins its diagnostics; the group is
    // looked up in modulesFolder, the catalogue's "modules" the module belongs to.
    Slot(ValDir* entry, const QString& modulePath, ValDir* modulesFolder);
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // The name of the slot's catalogue entry.
    QString GetName() const;

    // The group path, decoded from the catalogue text.
    const QString& GetModuleGroup() const { return m_moduleGroup; }
    // Module entry name ("Shelf.module") to the module's catalogue path.
    const QMap<QString, QString>& GetGroupModules() const { return m_groupModules; }
    bool ContainsModule(const QString& path) const;
    // How a list of what a project lacks names the group: "(группа) " and its path; "" unless the
    // group is set but no folder of the catalogue has that path.
    QString MissingGroupRow() const;
    // The catalogue path of the group's module named name (with ".module"); "" after a logged
    // error when the group has none.
    QString GetModulePath(const QString& name) const;

    Mat34 GetTransform() const;
    // Position 0 or 1; a larger index fails the soft check and gives position 0.
    Mat34 GetPositionTransform(unsigned i) const;
    // From position 0 at t = 0 to position 1 at t = 1, along the shorter rotation arc.
    Mat34 GetInterpolatedTransform(float t) const;
    const SlotPosition& GetPosition(unsigned i) const;

    bool IsAnimEnabled() const { return m_animEnabled; }
    bool IsRecursiveModuleGroup() const { return m_recursiveModuleGroup; }
    bool IsAnimWithParent() const { return m_animWithParent; }
    bool IsModuleLocked() const { return m_moduleLocked; }
    bool IsNotChangeParentMaterial() const { return m_notChangeParentMaterial; }
    bool IsNotEmpty() const { return m_notEmpty; }
    bool IsInvisible() const { return m_invisible; }
    bool IsDisableCollisions() const { return m_disableCollisions; }

    // As stored: a catalogue text. The decoded name, to look the slot up by, is
    // GetMirroredSlotNameText.
    const QString& GetMirroredSlotName() const { return m_mirroredSlotName; }
    QString GetMirroredSlotNameText() const;
    const Script& GetScript() const { return m_script; }

    // The folder that path names below folder, folder names separated by "/"; null when some
    // part is missing. Empty parts match no folder, so "Doors/" and "/Doors" find nothing.
    static ValDir* FindModuleGroupFolder(ValDir* folder, const QString& path);
    // Adds the modules of folder (and, for a recursive group, of its subfolders) to the group.
    void CollectGroupModules(ValDir* folder, const QString& path);

private:
    QString m_modulePath;
    QString m_moduleGroup;
    // Both start as identity, so a missing or malformed position still places the element.
    SlotPosition m_positions[2];
    bool m_animEnabled = false;
    bool m_recursiveModuleGroup = false;
    bool m_animWithParent = false;
    bool m_moduleLocked = false;
    bool m_notChangeParentMaterial = false;
    bool m_notEmpty = false;
    bool m_invisible = false;
    bool m_disableCollisions = false;
    bool m_groupMissing = false;
    QString m_mirroredSlotName;
    QMap<QString, QString> m_groupModules;
    Script m_script;
};
