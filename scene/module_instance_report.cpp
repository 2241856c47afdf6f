#include "module_instance.h"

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
// it equals a default configuration, not yet used, that some basic item of the scene mounts.
struct ClassifiedItems
{
    QList<std::shared_ptr<ModuleConfig>> items;
    QList<const ModuleInstance*> owners;
    QList<bool> gifts;
};

ClassifiedItems ClassifyBasicItems(const SceneManager& scene)
{
    ModuleInstance::ChangeCurrentConfigsOfAll(scene);
    ClassifiedItems classified;
    const QList<ModuleInstance*> instances = scene.TopLevelInstances();
    for (ModuleInstance* instance : instances)
        instance->CollectBasicItems(classified.items, &classified.owners);

    // What each item's catalogue configuration mounts comes with it; defaults are matched over
    // the whole scene, each at most once.
    QList<std::shared_ptr<ModuleConfig>> defaults;
    for (const std::shared_ptr<ModuleConfig>& item : std::as_const(classified.items))
        Module::CollectDefaultConfigs(defaults, item->GetModule(), item->GetValDir());
    // The defaults of each module in their order, so that an item looks only at its own module's.
    QHash<const Module*, std::vector<ModuleConfig*>> defaultsByModule;
    for (const std::shared_ptr<ModuleConfig>& config : std::as_const(defaults))
        defaultsByModule[config->GetModule().get()].push_back(config.get());

    for (const std::shared_ptr<ModuleConfig>& item : std::as_const(classified.items)) {
        Module* module = item->GetModule().get();
        bool gift = false;
        auto candidates = defaultsByModule.find(module);
        if (candidates != defaultsByModule.end()) {
            for (ModuleConfig*& candidate : *candidates) {
                // A used default is taken out of its list.
                if (candidate && Module::MatchesConfig(item->GetValDir(), candidate->GetValDir(), module)) {
                    candidate = nullptr;
                    gift = true;
                    break;
                }
            }
        }
        classified.gifts.append(gift);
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
