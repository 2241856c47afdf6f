/*
 * Keeps the material chosen for each material group of a module instance and walks the instance
 * tree to apply, collect and compare materials and catalogue material configurations. m_matGroups
 * maps group names to material names. Applying a material checks it against the module's offered
 * materials, then hands the matching .tvm material to the geometry instance if there is one.
 * Configurations read from ValDir trees set the uuid and the group materials, then recurse slot by
 * slot into children whose mounted module is the one configured. Most walks follow only children
 * that share the parent's materials; CollectMatGroupNames and ApplyMatConfig visit any non-null
 * child.
 */
#include "module_instance.h"

#include "geometry_instance.h"
#include "log.h"
#include "mat_config.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <algorithm>

namespace {

using tvp::Quoted;

// True only for an instance with a module whose configuration kind is materials; the configuration
// walks below act on these alone.
bool IsBasicItem(ModuleInstance& instance)
{
    return instance.m_pModule && instance.m_pModule->GetConfigKind() == Module::ConfigKind_Materials;
}

// A child that shares its parent's colours: it belongs to the parent's material group.
bool SharesMaterials(const ModuleInstance* child)
{
    // A null child, or one with no slot, never shares.
    return child && child->m_pSlot && !child->m_pSlot->IsNotChangeParentMaterial();
}

} // namespace

QString ModuleInstance::GetGroupMaterial(const QString& group) const
{
    // An unknown group gives an empty string, the same as a group mapped to an empty material.
    const auto it = m_matGroups.constFind(group);
    return it == m_matGroups.constEnd() ? QString() : *it;
}

QString ModuleInstance::NextMaterialOfGroup(const QString& group)
{
    const QString current = GetGroupMaterial(group);
    if (!m_pModule)
        return current;
    const QMap<QString, QStringList>& available = m_pModule->GetAvailableMaterials();
    // If the check lets the call go on, value() gives an empty list, at is -1, and the current
    // material comes back unchanged.
    TVP_CHECK(available.contains(group));
    const QStringList materials = available.value(group);
    const qsizetype at = materials.indexOf(current);
    // The offered list is cycled. With A, B, C and current C, at is 2 and the result is index
    // (2+1)%3 = 0, A. A one-material list or a current material not in the list returns the
    // current one.
    if (materials.size() == 1 || at < 0)
        return current;
    return materials.at((at + 1) % materials.size());
}

void ModuleInstance::ApplyMaterialToGroup(const QString& group, const QString& material)
{
    if (!m_pModule)
        return;
    const QMap<QString, QStringList>& available = m_pModule->GetAvailableMaterials();
    const auto it = available.constFind(group);
    // A group the module does not offer is ignored silently. A material the group does not offer
    // is refused, and only a non-empty one is logged.
    if (it == available.constEnd())
        return;
    if (!it->contains(material)) {
        // An empty one was reported where it was found.
        if (!material.isEmpty()) {
            tvp::LogInfo(tr("ModuleInstance::ApplyMaterialToGroup: группа ") + Quoted(group) + tr(" модуля ")
                + Quoted(m_pModule->PeekPath()) + tr(" не предлагает материал ") + Quoted(material));
        }
        return;
    }
    // Without a geometry instance only the map records the choice. The material file looked up is
    // the name with .tvm appended.
    if (m_pGeometryInstance)
        m_pGeometryInstance->SetMaterial(group, Material::Find(material + QStringLiteral(".tvm")));
    m_matGroups[group] = material;
}

void ModuleInstance::CollectMatGroupNames(QSet<QString>* names) const
{
    TVP_CHECK(names);
    if (!names)
        return;
    // Adds the names of this instance and of any non-null child, shared or not; the set merges
    // duplicates.
    for (auto it = m_matGroups.cbegin(); it != m_matGroups.cend(); ++it)
        names->insert(it.key());
    for (const ModuleInstance* child : m_children) {
        if (child)
            child->CollectMatGroupNames(names);
    }
}

bool ModuleInstance::CollectOwnAndChildAppliedMaterials(
    QMap<QString, QString>* result, const QSet<QString>& groups, const ModuleInstance* skip) const
{
    TVP_CHECK(result);
    if (!result)
        return false;
    bool ok = true;
    const QString path = m_pModule ? m_pModule->PeekPath() : QString();
    // Sorted: the warnings below would otherwise come in a different order in every run.
    QStringList names(groups.cbegin(), groups.cend());
    std::sort(names.begin(), names.end());
    for (const QString& group : std::as_const(names)) {
        // Groups this instance has no entry for are skipped, so result only gains groups the
        // subtree really applies.
        const auto own = m_matGroups.constFind(group);
        if (own == m_matGroups.constEnd())
            continue;
        const QString& material = *own;
        if (material.isEmpty()) {
            tvp::LogWarning(tr("ModuleInstance::CollectOwnAndChildAppliedMaterials: применён пустой материал к группе ")
                + Quoted(group) + tr(". Модуль вызвавшего экземпляра: ") + Quoted(path) + QLatin1Char('.'));
        }
        const auto stored = result->constFind(group);
        if (stored == result->constEnd()) {
            result->insert(group, material);
        } else if (!stored->isEmpty() && *stored != material) {
            tvp::LogWarning(
                tr("ModuleInstance::CollectOwnAndChildAppliedMaterials: несовпадение материалов, применённых к группе ")
                + Quoted(group) + tr(". Модуль вызвавшего экземпляра: ") + Quoted(path) + tr(". Материал ")
                + Quoted(material) + tr(". Уже хранящийся в ячейке материал ") + Quoted(*stored));
            ok = false;
        }
    }
    for (const ModuleInstance* child : m_children) {
        // skip is passed down unchanged, so that child's subtree is left out at any depth.
        if (child == skip || !SharesMaterials(child))
            continue;
        // A failing child makes the result false, but the walk goes on, so later mismatches are
        // still logged.
        if (!child->CollectOwnAndChildAppliedMaterials(result, groups, skip))
            ok = false;
    }
    return ok;
}

void ModuleInstance::SetConfigUuidAndMaterials(const ValDir* config, const ValDir* matGroups, bool unicodeStrings)
{
    // m_pModule is dereferenced unchecked; SetMaterialConfig checks it before calling.
    const QString path = m_pModule->PeekPath();
    const QString uuidText = ConfigText(config, QStringLiteral("uuid"), unicodeStrings);
    // A missing or empty uuid keeps the current one; a text that does not parse is logged and
    // keeps it too.
    if (!uuidText.isEmpty()) {
        const QUuid uuid = QUuid::fromString(uuidText);
        if (uuid.isNull()) {
            tvp::LogWarning(path + tr(" - неверный идентификатор ") + Quoted(uuidText)
                + tr(" в конфигурации, оставлен ") + m_uuid.toString());
        } else {
            m_uuid = uuid;
        }
    }

    if (!matGroups)
        return;
    // Only groups already in m_matGroups are set; other names in matGroups are ignored. A group
    // the configuration omits is logged and still overwritten with the empty material.
    for (auto it = m_matGroups.begin(); it != m_matGroups.end(); ++it) {
        const QString material = ConfigText(matGroups, it.key(), unicodeStrings);
        if (material.isEmpty()) {
            tvp::LogWarning(path + tr(" - Устанавливаемая конфигурация \"") + config->GetName()
                + tr("\" не назначает материал для группы материалов \"") + it.key() + QLatin1Char('"'));
        }
        it.value() = material;
        if (m_pGeometryInstance)
            m_pGeometryInstance->SetMaterial(it.key(), Material::Find(material + QStringLiteral(".tvm")));
    }
}

void ModuleInstance::SetMaterialConfig(ValDir* config, bool unicodeStrings)
{
    TVP_CHECK(config);
    if (!config || !m_pModule)
        return;
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    ValDir* matGroups = config->FindDir(QStringLiteral("MatGroups"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    TVP_CHECK(slotValues);
    TVP_CHECK(matGroups);
    // A missing MatGroups skips only the materials. A missing Slots ends after the uuid. A missing
    // Children skips recursion.
    TVP_CHECK(children);
    // Own uuid and materials are set before any child is configured.
    SetConfigUuidAndMaterials(config, matGroups, unicodeStrings);

    if (!slotValues)
        return;
    // The module's slots drive the walk, so children in slots the module does not list are not
    // configured.
    const QList<std::shared_ptr<Slot>> moduleSlots = m_pModule->GetSlots();
    for (const std::shared_ptr<Slot>& slot : moduleSlots) {
        const QString slotName = slot->GetName();
        ModuleInstance* child = m_children.value(slotName);
        if (!child) {
            // An element hung in the mirrored slot takes the colours written for this one.
            const QString mirrored = slot->GetMirroredSlotNameText();
            if (mirrored.isEmpty())
                continue;
            child = m_children.value(mirrored);
            if (!child) {
                // The mirrored name exists but nothing is mounted there either: logged, slot
                // skipped.
                tvp::LogError(
                    QStringLiteral("ModuleInstance::SetMaterialConfig: mirrored instance not found - ") + mirrored);
                continue;
            }
        }
        const QString name = ConfigText(slotValues, slotName, unicodeStrings);
        // An empty entry names no module: nothing to compare, and no lookup to log.
        if (name.isEmpty())
            continue;
        ValDir* childConfig = children ? children->FindDir(slotName) : nullptr;
        // The entry is resolved through the slot with .module appended. The child is configured
        // only when that path is the module actually mounted, so values written for another
        // element are not applied.
        if (childConfig && slot->GetModulePath(name + QStringLiteral(".module")) == child->m_pModule->PeekPath())
            child->SetMaterialConfig(childConfig, unicodeStrings);
    }
}

void ModuleInstance::ApplyMatConfig(const QString& name)
{
    if (IsBasicItem(*this)) {
        const MatConfig* wanted = MatConfig::GetMatConfig(name);
        // An unknown name returns from the whole call, so children are not visited either.
        if (!wanted)
            return;
        // The missing current configuration is only logged; the search below still runs.
        if (!m_pCurrentModuleConfigForBasicItem) {
            tvp::LogInfo(
                tr("ModuleInstance::ApplyMatConfig: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом"));
        } else {
            tvp::LogDebug(QStringLiteral("ModuleInstance::ApplyMatConfig: ignore similars = false"));
        }
        // A copy: the list is the module's, and applying never changes it, but stays safe.
        const QList<std::shared_ptr<ModuleConfig>> configs = m_pModule->GetConfigs();
        // The configuration of that very name; a similar one stands in only where the item does
        // not offer it (the first similar one in the module's order).
        ValDir* exact = nullptr;
        ValDir* similar = nullptr;
        for (const std::shared_ptr<ModuleConfig>& config : configs) {
            const MatConfig* offered = MatConfig::GetMatConfig(config->GetName());
            // Configurations that are not known material configurations, are unnamed, or have no
            // ValDir are never candidates.
            if (!offered || offered->GetName().isEmpty() || !config->GetValDir())
                continue;
            // An exact name ends the search even after a similar one was seen: for configs
            // [S(similar), N(exact)], N is used.
            if (config->GetName() == name) {
                exact = config->GetValDir();
                break;
            }
            if (!similar && !wanted->GetSimilarName().isEmpty()
                && wanted->GetSimilarName() == offered->GetSimilarName())
                similar = config->GetValDir();
        }
        ValDir* chosen = exact ? exact : similar;
        if (chosen)
            SetMaterialConfig(chosen, false);
        const bool applied = chosen != nullptr;
        if (!applied)
            tvp::LogInfo(tr("ModuleInstance::ApplyMatConfig: не получается применить конфигурацию %1").arg(name));
    }
    // The walk runs over a copy of the children map, so changes to m_children during a child's
    // apply do not disturb the loop. Any non-null child is visited, shared or not.
    const QMap<QString, ModuleInstance*> children = m_children;
    for (ModuleInstance* child : children) {
        if (child)
            child->ApplyMatConfig(name);
    }
}

void ModuleInstance::CollectAppliedMatConfigs(QSet<QString>* names)
{
    TVP_CHECK(names);
    if (!names)
        return;
    if (IsBasicItem(*this)) {
        if (m_pCurrentModuleConfigForBasicItem) {
            // A basic item whose module offers a single configuration adds nothing.
            if (m_pModule->GetConfigs().size() > 1)
                names->insert(m_pCurrentModuleConfigForBasicItem->GetName());
        } else {
            tvp::LogError(tr("ModuleInstance::CollectAppliedMatConfigs: необходим вызов "
                             "ChangeCurrentConfigIfItIsCorrect() перед вызовом"));
        }
    }
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (SharesMaterials(child))
            child->CollectAppliedMatConfigs(names);
    }
}

QStringList ModuleInstance::GetAppliedMatConfigNames()
{
    QSet<QString> names;
    CollectAppliedMatConfigs(&names);
    QStringList list(names.cbegin(), names.cend());
    // The set's order differs from run to run.
    std::sort(list.begin(), list.end());
    return list;
}

void ModuleInstance::CountMatConfigNames(QMap<QString, int>* counts)
{
    TVP_CHECK(counts);
    if (!counts)
        return;
    // Each such item counts each configuration name it offers once: two sharing items both
    // offering Oak and Ash give Oak 2, Ash 2.
    if (IsBasicItem(*this) && m_pModule->GetConfigs().size() > 1) {
        for (const std::shared_ptr<ModuleConfig>& config : m_pModule->GetConfigs())
            ++(*counts)[config->GetName()];
    }
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (SharesMaterials(child))
            child->CountMatConfigNames(counts);
    }
}

QStringList ModuleInstance::CollectMaterialConfigs()
{
    QMap<QString, int> counts;
    CountMatConfigNames(&counts);
    // The map gives the names in order; a stable sort by count keeps that order within a count.
    QList<std::pair<int, QString>> entries;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        entries.append({ it.value(), it.key() });
    // Ascending by count, so names offered by the fewest items come first: {Ash:2, Oak:1, Pine:2}
    // gives Oak, Ash, Pine.
    std::stable_sort(entries.begin(), entries.end(),
        [](const std::pair<int, QString>& a, const std::pair<int, QString>& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& entry : std::as_const(entries))
        names << entry.second;
    return names;
}
