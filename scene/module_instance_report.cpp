#include "module_instance.h"

#include "busy_progress.h"
#include "log.h"
#include "module.h"
#include "module_config.h"
#include "report_data.h"
#include "scene_manager.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// The catalogue configuration of a basic item that its state equals; the last one in the
// module's list when several do.
bool MatchCatalogueConfig(ModuleInstance& instance, bool quiet)
{
    instance.m_pCurrentModuleConfigForBasicItem = nullptr;
    Module* module = instance.m_pModule.get();
    const std::unique_ptr<ValDir> current(instance.GetConfig(nullptr));
    ModuleConfig* match = nullptr;
    for (ModuleConfig* config : module->FindEqualConfigs(current.get())) {
        if (match) {
            tvp::LogWarning(ModuleInstance::tr("ModuleInstance::TestForCorrectCurrentConfig(): найдено более одного "
                                               "совпадения текущей конфигурации с возможными. Предыдущая совпавшая "
                                               "конфигурация '%1', новая совпавшая конфигурация '%2'")
                                .arg(match->GetValDir()->GetName(), config->GetValDir()->GetName()));
        }
        match = config;
    }

    if (!match) {
        if (!quiet) {
            tvp::LogError(ModuleInstance::tr("ModuleInstance::ChangeCurrentConfigIfItIsCorrect(): конфигурация не "
                                             "найдена для экземпляра модуля с номером %1")
                              .arg(instance.m_uuid.toString()));
            tvp::LogInfo(ModuleInstance::tr("Конфигурации, применённой к экземпляру модуля (распечатана ниже), у "
                                            "модуля %1 не существует:")
                             .arg(tvp::EscapeHtmlNoBreak(module->GetPath())));
            ModuleInstance::DumpValDir(current.get());
        }
        // Forgotten, not kept: an item whose state matches nothing must be left out of the
        // report, never priced at the configuration it had before.
        instance.m_currentConfigNameForBasicItem.clear();
        instance.m_pCurrentConfigForBasicItem = nullptr;
        return false;
    }
    instance.m_currentConfigNameForBasicItem = match->GetValDir()->GetName();
    instance.m_pCurrentConfigForBasicItem = match->GetValDir();
    instance.m_pCurrentModuleConfigForBasicItem = match;
    return true;
}

} // namespace

bool ModuleInstance::ChangeCurrentConfigIfItIsCorrect(bool quiet)
{
    if (!m_pModule)
        return false;
    m_pModule->EnsureLoaded();
    bool correct = true;
    switch (m_pModule->GetConfigKind()) {
    case Module::ConfigKind_Mixed:
        tvp::LogError(tr("ModuleInstance::TestForCorrectCurrentConfig(): Вызов для модуля неопределённого типа."));
        correct = false;
        break;
    case Module::ConfigKind_Materials:
        correct = MatchCatalogueConfig(*this, quiet);
        break;
    default:
        break;
    }
    // Every child is tested whatever the others gave: one left out would keep the configuration
    // of an earlier state and be priced at it.
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child && !child->ChangeCurrentConfigIfItIsCorrect(quiet))
            correct = false;
    }
    return correct;
}

void ModuleInstance::ChangeCurrentConfigsOfAll(const SceneManager& scene)
{
    const tvp::CatalogueTextMemo memo;
    const QList<ModuleInstance*> instances = scene.TopLevelInstances();
    for (ModuleInstance* instance : instances) {
        if (instance->m_pModule)
            instance->m_pModule->EnsureLoaded();
        instance->ChangeCurrentConfigIfItIsCorrect();
        tvp::BusyStep();
    }
}

void ModuleInstance::CollectBasicItems(
    QList<std::shared_ptr<ModuleConfig>>& items, QList<const ModuleInstance*>* owners)
{
    if (!m_pModule)
        return;
    m_pModule->EnsureLoaded();
    if (m_pModule->GetConfigKind() == Module::ConfigKind_Materials) {
        if (m_pCurrentConfigForBasicItem) {
            items.append(std::make_shared<ModuleConfig>(m_pModule, m_pCurrentConfigForBasicItem, false));
            if (owners)
                owners->append(this);
        } else {
            tvp::LogError(
                QStringLiteral("ModuleInstance::CollectBasicItems: m_pCurrentConfigForBasicItem == 0, uuid = ")
                + m_uuid.toString());
        }
    }
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->CollectBasicItems(items, owners);
    }
}

namespace {

void CollectUnpricedOf(const ModuleInstance* instance, QList<ModuleInstance::UnpricedPart>& parts)
{
    using Part = ModuleInstance::UnpricedPart;
    const std::shared_ptr<Module>& module = instance->m_pModule;
    if (!module)
        return;
    const ModuleInstance* parent = instance->m_pParent;
    if (module->GetConfigKind() == Module::ConfigKind_Materials && !instance->m_pCurrentConfigForBasicItem) {
        parts.append({Part::Kind::NoConfiguration, module->GetPath(),
                      parent && parent->m_pModule ? parent->m_pModule->GetPath() : QString(),
                      parent ? instance->GetSlotName() : QString()});
    }
    for (auto it = instance->m_children.cbegin(); it != instance->m_children.cend(); ++it) {
        const auto kept = instance->m_keptElements.constFind(it.key());
        if (kept != instance->m_keptElements.cend()) {
            const Part::Kind kind = kept->cause == ModuleInstance::KeptElement::Cause::NotInCatalogue
                ? Part::Kind::NotInCatalogue
                : Part::Kind::NotMounted;
            parts.append({kind, kept->name, module->GetPath(), it.key()});
        }
        if (it.value())
            CollectUnpricedOf(it.value(), parts);
    }
    // Slots the module no longer has hold no child: their kept elements come last.
    for (auto it = instance->m_keptElements.cbegin(); it != instance->m_keptElements.cend(); ++it) {
        if (!instance->m_children.contains(it.key()))
            parts.append({Part::Kind::NotMounted, it->name, module->GetPath(), it.key()});
    }
}

} // namespace

QList<ModuleInstance::UnpricedPart> ModuleInstance::CollectUnpriced(const SceneManager& scene)
{
    QList<UnpricedPart> parts;
    for (const ModuleInstance* instance : scene.TopLevelInstances()) {
        if (instance->m_persistent)
            CollectUnpricedOf(instance, parts);
    }
    return parts;
}

namespace {

// The scene's basic items in instance order, each with its instance and whether it comes free:
// it equals a default configuration, not yet used, that some basic item of the scene (a set)
// mounts.
struct ClassifiedItems
{
    QList<std::shared_ptr<ModuleConfig>> items;
    QList<const ModuleInstance*> owners;
    QList<bool> gifts;
};

// The default configurations one set mounts, each used at most once.
struct SetDefaults
{
    QList<std::shared_ptr<ModuleConfig>> configs;
    std::vector<bool> used;

    // Takes the first unused default that item equals; false when none.
    bool Take(const ModuleConfig& item)
    {
        Module* module = item.GetModule().get();
        for (qsizetype k = 0; k < configs.size(); ++k) {
            if (!used[size_t(k)] && configs.at(k)->GetModule().get() == module
                && Module::MatchesConfig(item.GetValDir(), configs.at(k)->GetValDir(), module)) {
                used[size_t(k)] = true;
                return true;
            }
        }
        return false;
    }
};

ClassifiedItems ClassifyBasicItems(const SceneManager& scene)
{
    ModuleInstance::ChangeCurrentConfigsOfAll(scene);
    ClassifiedItems classified;
    const QList<ModuleInstance*> instances = scene.TopLevelInstances();
    for (ModuleInstance* instance : instances) {
        instance->CollectBasicItems(classified.items, &classified.owners);
        tvp::BusyStep();
    }
    const qsizetype count = classified.items.size();
    classified.gifts = QList<bool>(count, false);

    // What each item's catalogue configuration mounts comes with it.
    std::vector<SetDefaults> sets(static_cast<size_t>(count));
    QHash<const ModuleInstance*, qsizetype> itemOf;
    for (qsizetype i = 0; i < count; ++i) {
        const std::shared_ptr<ModuleConfig>& item = classified.items.at(i);
        Module::CollectDefaultConfigs(sets[size_t(i)].configs, item->GetModule(), item->GetValDir());
        tvp::BusyStep();
        sets[size_t(i)].used.assign(size_t(sets[size_t(i)].configs.size()), false);
        itemOf.insert(classified.owners.at(i), i);
    }

    // An item mounted in a set is the one its set gives: the nearest set above it that names it
    // takes it, whatever the order the pieces were placed in.
    std::vector<bool> held(static_cast<size_t>(count), false);
    for (qsizetype i = 0; i < count; ++i) {
        for (const ModuleInstance* above = classified.owners.at(i)->m_pParent; above; above = above->m_pParent) {
            const auto set = itemOf.constFind(above);
            if (set == itemOf.cend())
                continue;
            held[size_t(i)] = true;
            if (sets[size_t(*set)].Take(*classified.items.at(i))) {
                classified.gifts[i] = true;
                break;
            }
        }
    }
    // An item no set holds comes free with a set whose default is left: the scene's sets in
    // their order, each default once. Only the defaults of the item's module can match, in that
    // order; whether one matches depends on the two configurations alone, so the items of one
    // configuration pass over a default that failed one of them once: a walk per configuration,
    // not per item.
    struct DefaultSlot
    {
        size_t set;
        size_t k;
    };
    QHash<const Module*, std::vector<DefaultSlot>> defaultsOf;
    for (size_t s = 0; s < sets.size(); ++s) {
        for (size_t k = 0; k < sets[s].used.size(); ++k) {
            if (!sets[s].used[k])
                defaultsOf[sets[s].configs.at(qsizetype(k))->GetModule().get()].push_back({ s, k });
        }
    }
    QHash<std::pair<const Module*, const ValDir*>, size_t> passed;
    for (qsizetype i = 0; i < count; ++i) {
        if (held[size_t(i)])
            continue;
        const ModuleConfig& item = *classified.items.at(i);
        Module* module = item.GetModule().get();
        const auto defaults = defaultsOf.constFind(module);
        if (defaults == defaultsOf.cend())
            continue;
        size_t& next = passed[{ module, item.GetValDir() }];
        for (; next < defaults->size(); ++next) {
            const DefaultSlot slot = defaults->at(next);
            SetDefaults& set = sets[slot.set];
            if (!set.used[slot.k]
                && Module::MatchesConfig(item.GetValDir(), set.configs.at(qsizetype(slot.k))->GetValDir(), module)) {
                set.used[slot.k] = true;
                classified.gifts[i] = true;
                ++next;
                break;
            }
        }
    }
    return classified;
}

} // namespace

std::shared_ptr<ReportData> ModuleInstance::CollectReportData(const SceneManager& scene)
{
    const tvp::CatalogueTextMemo memo;
    const ClassifiedItems classified = ClassifyBasicItems(scene);
    auto report = std::make_shared<ReportData>();
    ReportData::RowIndex itemIndex;
    ReportData::RowIndex giftIndex;
    for (int i = 0; i < classified.items.size(); ++i) {
        const bool gift = classified.gifts.at(i);
        ReportData::AddBasicItem(
            gift ? report->m_gifts : report->m_items, classified.items.at(i), gift ? &giftIndex : &itemIndex);
    }

    std::sort(report->m_items.begin(), report->m_items.end());
    std::sort(report->m_gifts.begin(), report->m_gifts.end());
    return report;
}

QSet<const ModuleInstance*> ModuleInstance::GiftInstances(const SceneManager& scene)
{
    const tvp::CatalogueTextMemo memo;
    const ClassifiedItems classified = ClassifyBasicItems(scene);
    QSet<const ModuleInstance*> gifts;
    for (int i = 0; i < classified.owners.size(); ++i) {
        if (classified.gifts.at(i))
            gifts.insert(classified.owners.at(i));
    }
    return gifts;
}
