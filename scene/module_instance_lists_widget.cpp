/*
 * Fills Qt list widgets with items built from a module instance's configurations. One call splits
 * the element configurations into regular ones and accessories, one list each. The other lists the
 * variant configurations and marks the instance's own variant as current, selected and checked.
 */
#include "module_instance.h"

#include "module_items.h"

#include <QListWidget>

void ModuleInstance::FillElementsLists(QListWidget* elements, QListWidget* entourage)
{
    QList<ModuleConfig*> regular;
    QList<ModuleConfig*> accessories;
    CollectElementConfigs(&regular, &accessories);
    for (ModuleConfig* config : std::as_const(regular))
        new ModuleConfigListItem(elements, config);
    for (ModuleConfig* config : std::as_const(accessories))
        new ModuleConfigListItem(entourage, config);
}

void ModuleInstance::FillVariantsList(QListWidget* variants)
{
    // -1 stays when CollectVariantConfigs reports no own variant: no index matches, so no item is
    // made current.
    int own = -1;
    const QList<ModuleConfig*> configs = CollectVariantConfigs(&own);
    for (int i = 0; i < configs.size(); ++i) {
        auto* item = new ModuleConfigListItem(variants, configs.at(i));
        // Checked to show the element's own module, but the user picks by selecting, not checking.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (i == own) {
            variants->setCurrentItem(item);
            item->setSelected(true);
            item->setCheckState(Qt::Checked);
        } else {
            item->setCheckState(Qt::Unchecked);
        }
    }
}
