#include "module_instance.h"

#include "log.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"
#include "valdir.h"

#include <QRegularExpression>

#include <memory>

QString ModuleInstance::SetNextConfigOfBasicItem()
{
    if (!m_pModule)
        return QString();
    // Only a basic item has a current configuration, even after a successful test.
    if (!m_pCurrentConfigForBasicItem && (!ChangeCurrentConfigIfItIsCorrect() || !m_pCurrentConfigForBasicItem)) {
        tvp::LogError(QStringLiteral("ModuleInstance::SetNextConfigOfBasicItem(): m_pCurrentConfigForBasicItem == 0"));
        return QString();
    }
    const QList<std::shared_ptr<ModuleConfig>>& configs = m_pModule->GetConfigs();
    qsizetype at = -1;
    for (qsizetype i = 0; i < configs.size() && at < 0; ++i) {
        const ValDir* tree = configs.at(i)->GetValDir();
        if (tree && tree->GetName() == m_pCurrentConfigForBasicItem->GetName())
            at = i;
    }
    if (at < 0) {
        tvp::LogError(
            QStringLiteral("ModuleInstance::SetNextConfigOfBasicItem(): current config not found in config list"));
        return QString();
    }
    ValDir* next = configs.at((at + 1) % configs.size())->GetValDir();
    m_pCurrentConfigForBasicItem = next;
    SetMaterialConfig(next, false);
    return next->GetName().split(QLatin1Char('@'), Qt::KeepEmptyParts).value(1);
}

void ModuleInstance::AssignMaterialsByGroupNames(const QString& group, const QString& material)
{
    ApplyMaterialToGroup(group, material);

    // The faces of a board ("пласть") and its edges ("кромка") go together, and overlays follow
    // both; any other group stands alone.
    QString pattern;
    if (group == tr("пласть"))
        pattern = tr("(кромка|накладка)");
    else if (group == tr("кромка"))
        pattern = tr("(пласть|накладка)");
    if (!pattern.isEmpty()) {
        const QRegularExpression rule(pattern);
        const QStringList groups = m_matGroups.keys();
        for (const QString& other : groups) {
            if (other != group && rule.match(other).hasMatch())
                ApplyMaterialToGroup(other, material);
        }
    }

    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child && child->m_pSlot && !child->m_pSlot->IsNotChangeParentMaterial())
            child->AssignMaterialsByGroupNames(group, material);
    }
}

void ModuleInstance::ApplyOverlayMaterials()
{
    QSet<QString> names;
    CollectMatGroupNames(&names);
    const ModuleInstance* owner = GetMaterialOwner();
    QMap<QString, QString> materials;
    owner->CollectOwnAndChildAppliedMaterials(&materials, names, this);

    const std::unique_ptr<ValDir> mounted(GetConfig(nullptr));
    // Overlays last: they take the board's colour first and then their own, where they have one.
    const QString overlay = tr("накладка");
    for (bool overlays : { false, true }) {
        for (auto it = materials.cbegin(); it != materials.cend(); ++it) {
            if (it.key().contains(overlay) == overlays)
                AssignMaterialsByGroupNames(it.key(), it.value());
        }
    }
    // A mix the catalogue does not sell would be left out of the report: back to the colours
    // the element was mounted with.
    if (!ChangeCurrentConfigIfItIsCorrect())
        SetConfig(mounted.get(), true);
}
