/*
 * Lookups over the catalogue tables, and a check that reports the tables' authoring mistakes as
 * readable lines. FindSlot, FindConfig and FindModule scan their vectors in order and return the
 * first match or null. ResolveInGroup finds a slot's module through an entry-name index that is
 * extended on demand. Mount builds configuration trees out of the modules' own configurations and
 * keeps every name it cannot resolve in m_mountProblems. Check puts those first, then checks
 * folders and modules, and a Checker walks each configuration tree, comparing its materials with
 * the groups and with the materials already met above.
 */
#include "catalogue_model.h"

#include "demo_materials.h"

#include <QSet>

namespace demo {

// The returned pointer points into slotDefs, so it is only valid while that vector is not resized.
const SlotDef* ModuleDef::FindSlot(const QString& name) const
{
    for (const SlotDef& s : slotDefs) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

const ConfigDef* ModuleDef::FindConfig(const QString& name) const
{
    for (const ConfigDef& c : configs) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

const ModuleDef* CatalogueDef::FindModule(const QString& path) const
{
    for (const ModuleDef& m : modules) {
        if (m.GetPath() == path)
            return &m;
    }
    return nullptr;
}

const ModuleDef* CatalogueDef::ResolveInGroup(const SlotDef& slot, const QString& entry) const
{
    // m_indexed counts the modules already in m_byEntry, so each module is inserted once. For
    // example, with 5 modules the first call indexes 0 to 4, and after two more are appended the
    // next call indexes only 5 and 6.
    for (; m_indexed < modules.size(); ++m_indexed)
        m_byEntry.emplace(modules[m_indexed].entry, m_indexed);
    // The first module of the name in catalogue order, as a slot keeps the first one it meets;
    // the tables never repeat a name within one group.
    const ModuleDef* found = nullptr;
    size_t foundIndex = 0;
    // All modules with this entry name, in any folder; the loop keeps those the slot can reach
    // and, among them, the lowest catalogue index.
    const auto range = m_byEntry.equal_range(entry);
    for (auto it = range.first; it != range.second; ++it) {
        const ModuleDef& m = modules[it->second];
        const bool direct = m.folder == slot.group;
        // The added '/' keeps the group "Stock/Door" from matching "Stock/Doors". With the group
        // "Stock/Doors/", neither test matches "Stock/Doors", so the lookup finds nothing.
        const bool below = m.folder.startsWith(slot.group + QLatin1Char('/'));
        // For a recursive group "Stock/Twins" holding Shelf at index 7 in "Stock/Twins/A" and at
        // index 9 in "Stock/Twins/B", index 7 wins whatever order equal_range yields.
        if ((direct || (slot.recursiveGroup && below)) && (!found || it->second < foundIndex)) {
            found = &m;
            foundIndex = it->second;
        }
    }
    return found;
}

ConfigDef& CatalogueDef::Mount(ConfigDef& config, const ModuleDef& module, const QString& slot, const QString& child,
    const QString& childConfig) const
{
    // The mount fails in three cases: the module lacks the slot, the child does not resolve in the
    // slot's group, or the child has no configuration childConfig.
    const SlotDef* s = module.FindSlot(slot);
    const ModuleDef* m = s ? ResolveInGroup(*s, child) : nullptr;
    const ConfigDef* c = m ? m->FindConfig(childConfig) : nullptr;
    if (!c) {
        m_mountProblems
            << QStringLiteral("%1: cannot mount %2 (%3) in slot %4").arg(module.GetPath(), child, childConfig, slot);
        // Returned unchanged, so chained calls go on, and Check reports the failure later.
        return config;
    }
    // A copy of the child's whole configuration subtree, stamped with where it sits; later edits
    // to the child's own configuration do not reach it.
    ConfigDef mounted = *c;
    mounted.slot = slot;
    mounted.module = child;
    config.children.push_back(mounted);
    return config;
}

namespace {

// Two trees match when their material maps are equal and their children match pairwise, in order,
// by slot, module and subtree. Configuration names and userName are ignored.
bool SameTree(const ConfigDef& a, const ConfigDef& b)
{
    if (a.materials != b.materials || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        const ConfigDef& x = a.children[i];
        const ConfigDef& y = b.children[i];
        if (x.slot != y.slot || x.module != y.module || !SameTree(x, y))
            return false;
    }
    return true;
}

// Names with '@' are material configurations; the text before the first '@' is the placement that
// needs its own cost folder.
bool IsMaterialConfigName(const QString& name)
{
    return name.contains(QLatin1Char('@'));
}

class Checker
{
public:
    explicit Checker(const CatalogueDef& catalogue)
        : m_catalogue(catalogue)
    { }

    QStringList problems;

    void CheckModule(const ModuleDef& m)
    {
        const QString where = m.GetPath();
        QStringList groups;
        for (const MatGroupDef& g : m.matGroups) {
            groups.append(g.group);
            for (const QString& material : g.materials) {
                if (!FindDemoMaterial(material))
                    problems << where + QStringLiteral(": group %1 offers unknown material %2").arg(g.group, material);
            }
        }
        // QStringList comparison is ordered, so the groups must come in the same order as the
        // mesh's groups, not merely form the same set.
        if (groups != m.shape.GetGroups())
            problems << where
                    + QStringLiteral(": material groups %1 differ from the mesh groups %2")
                          .arg(groups.join(QLatin1Char(',')), m.shape.GetGroups().join(QLatin1Char(',')));
        if (m.configs.empty() || !m.FindConfig(m.basic))
            problems << where + QStringLiteral(": no basic configuration %1").arg(m.basic);
        int materialConfigs = 0;
        for (const ConfigDef& c : m.configs)
            materialConfigs += IsMaterialConfigName(c.name) ? 1 : 0;
        // A module's configurations must be all of the material kind or none of it.
        if (materialConfigs != 0 && materialConfigs != int(m.configs.size()))
            problems << where + QStringLiteral(": configurations of both kinds");
        if (materialConfigs != 0) {
            if (m.code.isEmpty())
                problems << where + QStringLiteral(": a basic item without a code");
            for (const ConfigDef& c : m.configs) {
                // For "Corner@Oak" the placement is "Corner", and both "Corner" and "Corner@Oak"
                // need a cost folder.
                const QString placement = c.name.section(QLatin1Char('@'), 0, 0);
                if (!HasCost(m, placement) || !HasCost(m, c.name))
                    problems << where + QStringLiteral(": no costs for %1").arg(c.name);
            }
        }
        for (const SlotDef& s : m.slotDefs) {
            if (!s.mirroredSlotName.isEmpty() && !m.FindSlot(s.mirroredSlotName))
                problems << where + QStringLiteral(": slot %1 mirrors a missing slot").arg(s.name);
        }
        // Each top-level configuration starts with an empty map, so different configurations may
        // wear different materials.
        for (const ConfigDef& c : m.configs) {
            std::map<QString, QString> used;
            CheckConfig(m, c, where + QLatin1Char(':') + c.name, used);
        }
    }

private:
    static bool HasCost(const ModuleDef& m, const QString& folder)
    {
        for (const CostDef& c : m.costs) {
            if (c.folder == folder)
                return true;
        }
        return false;
    }

    // used: the materials met so far for each group name, shared down the tree unless a slot
    // keeps its element's materials apart (the deep test of the catalogue checks the same).
    void CheckConfig(const ModuleDef& m, const ConfigDef& c, const QString& where, std::map<QString, QString>& used)
    {
        for (const MatGroupDef& g : m.matGroups) {
            auto it = c.materials.find(g.group);
            if (it == c.materials.end()) {
                problems << where + QStringLiteral(": no material for group %1").arg(g.group);
                continue;
            }
            if (!g.materials.contains(it->second))
                problems << where + QStringLiteral(": group %1 does not offer %2").arg(g.group, it->second);
            // The first material seen for a group name is recorded; any later, different one is
            // reported with both values.
            auto seen = used.find(g.group);
            if (seen == used.end())
                used[g.group] = it->second;
            else if (seen->second != it->second)
                problems << where
                        + QStringLiteral(": group %1 is %2 here and %3 above").arg(g.group, it->second, seen->second);
        }
        if (c.materials.size() != m.matGroups.size())
            problems << where + QStringLiteral(": materials for groups the module does not have");
        QSet<QString> usedSlots;
        for (const ConfigDef& child : c.children) {
            const SlotDef* s = m.FindSlot(child.slot);
            // A child is rejected when its slot is not defined on the module or is already
            // occupied in this configuration; its subtree is then not checked.
            if (!s || usedSlots.contains(child.slot)) {
                problems << where + QStringLiteral(": bad or repeated slot %1").arg(child.slot);
                continue;
            }
            usedSlots.insert(child.slot);
            const ModuleDef* cm = m_catalogue.ResolveInGroup(*s, child.module);
            if (!cm) {
                problems << where + QStringLiteral(": %1 not in the group of slot %2").arg(child.module, child.slot);
                continue;
            }
            // A basic item mounted by default must be in one of its own configurations, or the
            // room cannot price it.
            bool known = false;
            // SameTree compares the mounted subtree with each of the child module's
            // configurations, so a child whose materials or children were changed after mounting
            // is reported.
            for (const ConfigDef& own : cm->configs)
                known = known || SameTree(own, child);
            if (!known)
                problems << where
                        + QStringLiteral(": %1 in slot %2 is in no configuration of its own")
                              .arg(child.module, child.slot);
            std::map<QString, QString> own;
            // A slot with notChangeParentMaterial gives the child a fresh map. Otherwise the map
            // is shared, so a child group named like a parent's must match it: with carcass "Body"
            // Oak and shelf "Body" Ash, the check reports "group Body is Ash here and Oak above".
            // Shared entries also bind later siblings.
            CheckConfig(*cm, child, where + QLatin1Char('/') + child.slot, s->notChangeParentMaterial ? own : used);
        }
    }

    const CatalogueDef& m_catalogue;
};

} // namespace

QStringList CatalogueDef::Check() const
{
    Checker checker(*this);
    // The mount failures come first in the list, in the order they were recorded.
    checker.problems = m_mountProblems;
    QSet<QString> folderPaths;
    for (const FolderDef& f : folders) {
        // A folder comes after the folder that holds it, which the writer has made by then.
        const int slash = f.path.lastIndexOf(QLatin1Char('/'));
        // Top-level folders have no slash and always pass; a nested folder must follow its parent
        // path in the list.
        if (slash >= 0 && !folderPaths.contains(f.path.left(slash)))
            checker.problems << f.path + QStringLiteral(": listed before its parent");
        folderPaths.insert(f.path);
    }
    QSet<QString> paths;
    for (const ModuleDef& m : modules) {
        if (paths.contains(m.GetPath()))
            checker.problems << m.GetPath() + QStringLiteral(": module listed twice");
        paths.insert(m.GetPath());
        // The module's folder must be one of the listed folder paths.
        if (!folderPaths.contains(m.folder))
            checker.problems << m.GetPath() + QStringLiteral(": its folder is not listed");
        checker.CheckModule(m);
    }
    return checker.problems;
}

} // namespace demo
