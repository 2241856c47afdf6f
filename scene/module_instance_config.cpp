#include "module_instance.h"

#include "geometry_instance.h"
#include "kept_project_entries.h"
#include "log.h"
#include "material.h"
#include "module.h"
#include "program_globals.h"
#include "read_repairs.h"
#include "saved_instances.h"
#include "scene_manager.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int TransformSize = 48;

using tvp::Quoted;

// The entry's transform; what is wrong with it, or an empty text. A wrong one gives the
// identity: an all-zero matrix would collapse the module to a point that picking cannot invert.
QString ReadTransform(const ValDir& entry, Mat34& world)
{
    world = Mat34::Identity;
    const QString name = QStringLiteral("transform");
    if (!entry.HasValue(name))
        return ModuleInstance::tr("нет значения transform");
    char bytes[TransformSize];
    if (entry.GetBinaryData(bytes, TransformSize, name) != TransformSize) {
        return ModuleInstance::tr("значение transform длиной %1 байт вместо %2")
            .arg(tvp::CountToShownText(entry.GetBinary(name).size()))
            .arg(tvp::CountToShownText(TransformSize));
    }
    Mat34 read;
    for (int i = 0; i < 12; ++i) {
        read.m[i] = qFromLittleEndian<float>(bytes + 4 * i);
        if (!std::isfinite(read.m[i]))
            return ModuleInstance::tr("значение transform содержит нечисловые значения");
        // Lengths drawn and printed become whole millimetres and pixels: a place or scale far past
        // any room would overflow them.
        const bool translation = i % 4 == 3;
        if (std::fabs(read.m[i]) > (translation ? ModuleInstance::MaxPosition : ModuleInstance::MaxScale))
            return ModuleInstance::tr("значение transform вне допустимых пределов");
    }
    world = read;
    return QString();
}

// An instance whose uuid another instance already has gets a new one, so that lookups by id find
// the right instance and saving keeps both.
void KeepIdsUnique(ModuleInstance* instance, QSet<QUuid>& taken)
{
    if (taken.contains(instance->m_uuid)) {
        const QUuid old = instance->m_uuid;
        instance->m_uuid = QUuid::createUuid();
        tvp::LogWarning(ModuleInstance::tr("Загрузка проекта: идентификатор %1 уже есть у другого модуля; модулю %2 "
                                           "дан новый идентификатор %3")
                            .arg(old.toString(), instance->m_pModule->PeekPath(), instance->m_uuid.toString()));
    }
    taken.insert(instance->m_uuid);
    for (ModuleInstance* child : std::as_const(instance->m_children)) {
        if (child)
            KeepIdsUnique(child, taken);
    }
}

} // namespace

ValDir* ModuleInstance::GetConfig(ValDir* parent) const
{
    return WriteConfig(parent, 0, false);
}

ValDir* ModuleInstance::GetFileConfig(ValDir* parent) const
{
    return WriteConfig(parent, 0, true);
}

ValDir* ModuleInstance::WriteConfig(ValDir* parent, int depth, bool forFile) const
{
    return SavedInstances::TakeConfig(*this, depth).WriteConfig(parent, forFile);
}

QString ModuleInstance::ConfigText(const ValDir* dir, const QString& name, bool unicodeStrings)
{
    const auto value = dir->GetValues().constFind(name);
    return value == dir->GetValues().constEnd() ? QString() : ConfigText(*value, unicodeStrings);
}

QString ModuleInstance::ConfigText(const Val& value, bool unicodeStrings)
{
    return unicodeStrings ? value.GetUnicodeString() : tvp::CatalogueText(value.GetString());
}

void ModuleInstance::SetConfig(ValDir* config, bool unicodeStrings)
{
    TVP_CHECK(config);
    if (!config || !m_pModule)
        return;
    // A missing part is skipped; the rest still applies.
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    ValDir* matGroups = config->FindDir(QStringLiteral("MatGroups"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    TVP_CHECK(slotValues);
    TVP_CHECK(matGroups);
    TVP_CHECK(children);
    const QString path = m_pModule->PeekPath();

    int posId = config->GetInt(QStringLiteral("posId"), 0);
    if (posId != 0 && posId != 1) {
        // A slot has two positions only; anything else would index past them.
        tvp::LogWarning(
            path + tr(" - конфигурация ") + Quoted(config->GetName()) + tr(" задаёт положение %1, взято 0").arg(posId));
        posId = 0;
    }
    SetSlotPosition(posId);
    m_animPosition = float(posId);
    // Reaches the children that exist now; those rebuilt below take their own value.
    SetLightOn(config->GetBool(QStringLiteral("lightOn"), false));

    SetConfigUuidAndMaterials(config, matGroups, unicodeStrings);

    m_keptElements.clear();
    m_readChildOrder.clear();
    if (!slotValues)
        return;
    // The element folders by slot: a project may name any number of slots, and a search per slot
    // would grow with their square. The first folder of a name wins, as FindDir finds it.
    QHash<QString, ValDir*> childFolders;
    for (ValDir* child = children ? children->GetFirstChildDir() : nullptr; child; child = child->GetNextSiblingDir()) {
        if (!childFolders.contains(child->GetName()))
            childFolders.insert(child->GetName(), child);
        if (unicodeStrings)
            m_readChildOrder << child->GetName();
    }
    // What a project names, the catalogue's configurations aside, is the user's: an element that
    // cannot be mounted is kept as read, and all of them are told in one line.
    QStringList unmounted;
    int unmountedCount = 0;
    using Why = KeptElement::Cause;
    // The text is made only for the elements the line names.
    auto keep = [&](const QString& slotName, const QString& name, const Val& value, Why why) {
        if (++unmountedCount <= MaxListedUnmounted) {
            switch (why) {
            case Why::NotInCatalogue:
                unmounted << tr("в слоте %1 элемент %2, которого нет в базе").arg(Quoted(slotName), Quoted(name));
                break;
            case Why::TooDeep:
                unmounted << tr("в слоте %1 элемент %2: элементы вложены глубже %3 уровней")
                                 .arg(Quoted(slotName), Quoted(name), QString::number(MaxNesting));
                break;
            case Why::NoSlot:
                unmounted << tr("в слоте %1, которого у модуля нет, элемент %2").arg(Quoted(slotName), Quoted(name));
                break;
            }
        }
        if (!unicodeStrings)
            return;
        KeptElement& kept = m_keptElements[slotName];
        kept.name = name;
        kept.cause = why;
        kept.valueType = value.type;
        kept.value = value.Bytes();
        if (const ValDir* element = childFolders.value(slotName))
            kept.config.reset(KeptProjectEntries::Copy(*element, nullptr));
    };
    const int depth = GetDepth();
    const QMap<QString, Val>& values = slotValues->GetValues();
    // A copy: mounting may load the module of a child, never this one, but the walk stays safe.
    const QList<std::shared_ptr<Slot>> moduleSlots = m_pModule->GetSlots();
    QSet<QString> moduleSlotNames;
    for (const std::shared_ptr<Slot>& slot : moduleSlots) {
        const QString slotName = slot->GetName();
        moduleSlotNames.insert(slotName);
        const auto value = values.constFind(slotName);
        const QString name = value == values.cend() ? QString() : ConfigText(*value, unicodeStrings);
        std::shared_ptr<Module> module;
        if (!name.isEmpty()) {
            const QString modulePath = slot->GetModulePath(name + QStringLiteral(".module"));
            if (!modulePath.isEmpty())
                module = Module::GetModule(modulePath);
        }
        // Every mounted child is rebuilt; its configuration carries its uuid.
        delete m_children.value(slotName);
        m_children[slotName] = nullptr;
        if (!module) {
            if (!name.isEmpty()) {
                keep(slotName, name, *value, Why::NotInCatalogue);
            }
            continue;
        }
        if (depth + 1 > MaxNesting) {
            // A module group may admit a module that mounts itself: a file must not be able to
            // nest without end.
            keep(slotName, name, *value, Why::TooDeep);
            continue;
        }
        auto* child = new ModuleInstance(this, module, slot, nullptr);
        if (ValDir* element = childFolders.value(slotName))
            child->SetConfig(element, unicodeStrings);
        m_children[slotName] = child;
    }
    // A slot the module no longer has.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (moduleSlotNames.contains(it.key()))
            continue;
        const QString name = ConfigText(it.value(), unicodeStrings);
        if (name.isEmpty())
            continue;
        keep(it.key(), name, it.value(), Why::NoSlot);
    }
    if (unmountedCount == 0)
        return;
    if (unmountedCount > unmounted.size())
        unmounted << tr("и ещё %1").arg(unmountedCount - unmounted.size());
    tvp::LogError(path
        + (unicodeStrings ? tr(" - не поставлено элементов: %1; они сохраняются в проекте без изменений: %2")
                          : tr(" - не поставлено элементов: %1: %2"))
              .arg(QString::number(unmountedCount), unmounted.join(QStringLiteral("; "))));
}

void ModuleInstance::SaveToProject(ValDir* entry) const
{
    TVP_CHECK(entry);
    SavedInstances::TakeEntry(*this).WriteEntry(entry);
}

void ModuleInstance::SaveProjectInstances(const SceneManager& scene, ValDir* instances)
{
    TVP_CHECK(instances);
    SavedInstances::Take(scene).WriteTo(instances);
}

void ModuleInstance::CollectMissingGroups(QSet<const Module*>& seen, QStringList& notFound) const
{
    if (m_pModule && !seen.contains(m_pModule.get())) {
        seen.insert(m_pModule.get());
        for (const std::shared_ptr<Slot>& slot : m_pModule->GetSlots()) {
            const QString row = slot->MissingGroupRow();
            if (!row.isEmpty())
                notFound.append(row);
        }
    }
    for (const ModuleInstance* child : m_children) {
        // An empty slot holds null.
        if (child)
            child->CollectMissingGroups(seen, notFound);
    }
}

void ModuleInstance::LoadProjectInstances(SceneManager& scene, ValDir* instances, QStringList* notFound)
{
    TVP_CHECK(instances);
    if (!instances)
        return;
    QSet<QUuid> taken;
    for (const ModuleInstance* instance : scene.AllInstances())
        taken.insert(instance->m_uuid);
    // The instances placed so far, for the place of a kept entry among them: each kept entry
    // holds how many came before it.
    const auto placed = std::make_shared<QList<QUuid>>();
    QList<const ModuleInstance*> created;

    for (ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        tvp::LogDebug(entry->GetName());
        const QString path = entry->GetUnicodeString(QStringLiteral("module"), QString());
        Mat34 world;
        const QString transformProblem = ReadTransform(*entry, world);
        const std::shared_ptr<Module> module = Module::GetModule(path);
        if (!module) {
            tvp::LogError(tr("Загрузка проекта: ссылка на несуществующий в базе модуль ") + path);
            if (notFound)
                notFound->append(path);
            // Kept whole and written back on saving: the furniture is the customer's, only this
            // catalogue cannot show it.
            scene.KeptEntries().Keep(*entry, placed, placed->size());
            continue;
        }
        if (!transformProblem.isEmpty()) {
            tvp::LogWarning(tr("Загрузка проекта: модуль %1 (%2): %3; он поставлен без поворота в начало координат")
                                .arg(path, entry->GetName(), transformProblem));
            scene.Repairs().PlacedAtOrigin(path);
        }
        ValDir* config = entry->FindDir(QStringLiteral("Config"));
        TVP_CHECK(config);
        auto* instance = new ModuleInstance(scene, module, nullptr, world);
        if (config) {
            instance->SetConfig(config, true);
        } else {
            tvp::LogWarning(tr("Загрузка проекта: у модуля %1 (%2) нет папки Config, он загружен без элементов и "
                               "материалов")
                                .arg(path, entry->GetName()));
        }
        KeepIdsUnique(instance, taken);
        placed->append(instance->m_uuid);
        created.append(instance);
    }
    if (!notFound)
        return;
    // Each module of the project once, whether or not an earlier load had already loaded it.
    QSet<const Module*> seen;
    for (const ModuleInstance* instance : std::as_const(created))
        instance->CollectMissingGroups(seen, *notFound);
}
