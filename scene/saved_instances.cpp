#include "saved_instances.h"

#include "busy_progress.h"
#include "log.h"
#include "module.h"
#include "scene_manager.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int PackedTransformSize = 48;

// Twelve little-endian floats, row by row, the translation at 3, 7 and 11.
QByteArray PackTransform(const Mat34& m)
{
    QByteArray bytes(PackedTransformSize, '\0');
    for (int i = 0; i < 12; ++i)
        qToLittleEndian<float>(m.m[i], bytes.data() + 4 * i);
    return bytes;
}

} // namespace

SavedInstances SavedInstances::Take(const SceneManager& scene, bool quiet)
{
    SavedInstances taken;
    const QList<ModuleInstance*>& topLevel = scene.TopLevelInstances();
    taken.m_elements.reserve(size_t(scene.AllInstances().size()));
    // Most modules have a few slots, many of them empty.
    taken.m_slots.reserve(2 * size_t(scene.AllInstances().size()));
    taken.m_placed.reserve(size_t(topLevel.size()));
    const bool debug = !quiet && tvp::LogDebugEnabled();
    QSet<QUuid> seen;
    for (const ModuleInstance* instance : topLevel) {
        if (!instance->m_persistent)
            continue;
        if (debug) {
            tvp::LogDebug(instance->m_uuid.toString());
            if (seen.contains(instance->m_uuid))
                tvp::LogDebug(QStringLiteral("       - found"));
            seen.insert(instance->m_uuid);
        }
        taken.TakePlaced(*instance);
    }
    taken.m_keptEntries = scene.KeptEntries().Entries();
    return taken;
}

SavedInstances SavedInstances::TakeConfig(const ModuleInstance& instance, int depth)
{
    SavedInstances taken;
    taken.TakeElement(instance, depth);
    return taken;
}

SavedInstances SavedInstances::TakeEntry(const ModuleInstance& instance)
{
    SavedInstances taken;
    taken.TakePlaced(instance);
    return taken;
}

void SavedInstances::TakePlaced(const ModuleInstance& instance)
{
    Placed placed;
    placed.element = TakeElement(instance, 0);
    placed.modulePath = instance.m_pModule->GetPath();
    placed.world = instance.m_worldTransform;
    m_placed.push_back(std::move(placed));
    // A document's command takes every piece before the document is made.
    tvp::BusyStep();
}

int SavedInstances::TakeElement(const ModuleInstance& instance, int depth)
{
    const int index = int(m_elements.size());
    const int firstSlot = int(m_slots.size());
    {
        Element element;
        element.folder = instance.GetSlotName();
        element.matGroups = instance.m_matGroups;
        element.kept = instance.m_keptElements;
        element.readChildOrder = instance.m_readChildOrder;
        element.uuid = instance.m_uuid;
        element.posId = instance.m_posId;
        element.firstSlot = firstSlot;
        element.slotCount = int(instance.m_children.size());
        m_elements.push_back(std::move(element));
    }
    // The slots of one element stand together; the elements mounted in them follow.
    for (auto it = instance.m_children.cbegin(); it != instance.m_children.cend(); ++it) {
        SlotEntry slot;
        slot.name = it.key();
        if (it.value()) {
            slot.moduleFileName = it.value()->m_pModule->GetFileName();
            slot.mounted = true;
        }
        m_slots.push_back(std::move(slot));
    }
    // As IsLightOn, from the elements taken below rather than by a walk of its own for each.
    bool lightOn = instance.IsOwnLightOn();
    int slot = firstSlot;
    for (auto it = instance.m_children.cbegin(); it != instance.m_children.cend(); ++it, ++slot) {
        if (!it.value())
            continue;
        // The tree cannot be built deeper than this; the cap only keeps the writer bounded.
        if (depth + 1 > ModuleInstance::MaxNesting) {
            tvp::LogError(instance.m_pModule->PeekPath()
                + ModuleInstance::tr(" - элементы вложены глубже %1 уровней, слот ").arg(ModuleInstance::MaxNesting)
                + tvp::Quoted(it.key()) + ModuleInstance::tr(" не записан"));
            lightOn = lightOn || it.value()->IsLightOn();
            continue;
        }
        const int element = TakeElement(*it.value(), depth + 1);
        m_slots[size_t(slot)].element = element;
        lightOn = lightOn || m_elements[size_t(element)].lightOn;
    }
    m_elements[size_t(index)].lightOn = lightOn;
    return index;
}

void SavedInstances::WriteTo(ValDir* instances) const
{
    if (!instances)
        return;
    // The folder's own names and those taken so far, looked up without a walk of the folder.
    QSet<QString> names;
    for (const ValDir* dir = instances->GetFirstChildDir(); dir; dir = dir->GetNextSiblingDir())
        names.insert(dir->GetName());
    QList<QUuid> ids;
    std::vector<const Placed*> written;
    ids.reserve(qsizetype(m_placed.size()));
    written.reserve(m_placed.size());
    for (const Placed& placed : m_placed) {
        const QUuid& id = m_elements[size_t(placed.element)].uuid;
        const QString name = id.toString();
        if (names.contains(name))
            continue;
        names.insert(name);
        ids.append(id);
        written.push_back(&placed);
    }
    KeptProjectEntries::WriteTo(instances, m_keptEntries, ids,
        [this, &written](qsizetype i, ValDir* entry) { WritePlaced(*written[size_t(i)], entry); });
}

ValDir* SavedInstances::WriteConfig(ValDir* parent, bool forFile) const
{
    return m_elements.empty() ? nullptr : WriteElement(0, parent, forFile);
}

void SavedInstances::WriteEntry(ValDir* entry) const
{
    if (entry && !m_placed.empty())
        WritePlaced(m_placed.front(), entry);
}

void SavedInstances::WritePlaced(const Placed& placed, ValDir* entry) const
{
    WriteElement(placed.element, entry, true)->SetName(QStringLiteral("Config"));
    entry->SetUnicodeString(QStringLiteral("module"), placed.modulePath);
    entry->SetBinary(QStringLiteral("transform"), PackTransform(placed.world));
}

ValDir* SavedInstances::WriteElement(int index, ValDir* parent, bool forFile) const
{
    const Element& element = m_elements[size_t(index)];
    auto* dir = new ValDir(parent, element.folder);
    ValDir* slotValues = dir->NewDir(QStringLiteral("Slots"));
    ValDir* matGroups = dir->NewDir(QStringLiteral("MatGroups"));
    ValDir* children = dir->NewDir(QStringLiteral("Children"));
    const auto slotsBegin = m_slots.cbegin() + element.firstSlot;
    const auto slotsEnd = slotsBegin + element.slotCount;
    // The slots stand in name order, as the instance's map holds them.
    const auto findSlot = [slotsBegin, slotsEnd](const QString& name) {
        const auto slot = std::lower_bound(slotsBegin, slotsEnd, name,
            [](const SlotEntry& entry, const QString& key) { return entry.name < key; });
        return slot != slotsEnd && slot->name == name ? slot : slotsEnd;
    };
    for (auto slot = slotsBegin; slot != slotsEnd; ++slot)
        slotValues->SetUnicodeString(slot->name, slot->moduleFileName);
    for (auto it = element.matGroups.cbegin(); it != element.matGroups.cend(); ++it)
        matGroups->SetUnicodeString(it.key(), it.value());
    // Placed and kept elements in one walk, so that a kept one takes the place among the children
    // it had when read: those read in their order, the others in slot order. A new folder goes in
    // front, so the file gets them as read; a tree kept in memory holds them as read.
    QStringList slotNames;
    slotNames.reserve(element.slotCount + element.kept.size());
    for (auto slot = slotsBegin; slot != slotsEnd; ++slot)
        slotNames << slot->name;
    for (auto it = element.kept.cbegin(); it != element.kept.cend(); ++it) {
        if (findSlot(it.key()) == slotsEnd)
            slotNames << it.key();
    }
    std::sort(slotNames.begin(), slotNames.end());
    // A project may name any number of slots: beyond a few, those not placed yet are looked up in
    // a set, not searched for in the lists.
    constexpr qsizetype FewSlots = 16;
    const bool many = slotNames.size() > FewSlots;
    QSet<QString> unplaced;
    if (many)
        unplaced = QSet<QString>(slotNames.cbegin(), slotNames.cend());
    QStringList ordered;
    ordered.reserve(slotNames.size());
    for (const QString& slotName : element.readChildOrder) {
        if (many ? unplaced.remove(slotName) : slotNames.contains(slotName) && !ordered.contains(slotName))
            ordered << slotName;
    }
    for (const QString& slotName : std::as_const(slotNames)) {
        if (many ? unplaced.contains(slotName) : !ordered.contains(slotName))
            ordered << slotName;
    }
    if (!forFile)
        std::reverse(ordered.begin(), ordered.end());
    for (const QString& slotName : std::as_const(ordered)) {
        const auto slot = findSlot(slotName);
        if (slot != slotsEnd && slot->mounted) {
            // One past the nesting cap was told when it was taken.
            if (slot->element >= 0)
                WriteElement(slot->element, children, forFile);
            continue;
        }
        const auto kept = element.kept.constFind(slotName);
        if (kept == element.kept.cend())
            continue;
        slotValues->GetValue(slotName).SetRaw(kept->valueType, kept->value);
        if (kept->config) {
            // Kept in the order read, which is the file's turned round; a copy by Clone turns it back.
            if (forFile)
                kept->config->Clone(children);
            else
                KeptProjectEntries::Copy(*kept->config, children);
        }
    }
    dir->SetInt(QStringLiteral("posId"), element.posId);
    dir->SetBool(QStringLiteral("lightOn"), element.lightOn);
    dir->SetUnicodeString(QStringLiteral("uuid"), element.uuid.toString());
    return dir;
}
