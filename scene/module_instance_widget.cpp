/*
 * Builds a debug tree of the scene with one item per instance, nested as the instances are,
 * showing the module path, the current config name for modules configured by materials, and the
 * instance's uuid in columns 0 to 2.
 */
#include "module_instance.h"

#include "module.h"
#include "scene_manager.h"

#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// Outside any namespace, as the resource macro requires. The icons live in this static library,
// whose resources are registered by hand.
static void InitSceneResources()
{
    // The resources are registered once per process, when the first item is built.
    static bool done = false;
    if (done)
        return;
    Q_INIT_RESOURCE(scene);
    done = true;
}

void ModuleInstance::DebugShowSceneTree(const SceneManager& scene, QTreeWidget* tree)
{
    if (!tree)
        return;
    const QList<ModuleInstance*> topLevel = scene.TopLevelInstances();
    for (const ModuleInstance* instance : topLevel)
        tree->addTopLevelItem(instance->MakeDebugTreeItem());
}

QTreeWidgetItem* ModuleInstance::MakeDebugTreeItem() const
{
    InitSceneResources();
    // The item and its children go to the caller; the tree owns them once they are added.
    auto* item = new QTreeWidgetItem(QTreeWidgetItem::Type);
    item->setIcon(0, QIcon(QStringLiteral(":/icons/images/hard.png")));
    item->setText(0, m_pModule ? m_pModule->GetPath() : QString());
    if (m_pModule && m_pModule->GetConfigKind() == Module::ConfigKind_Materials)
        item->setText(1, m_currentConfigNameForBasicItem);
    item->setText(2, m_uuid.toString());
    for (const ModuleInstance* child : m_children) {
        if (child)
            item->addChild(child->MakeDebugTreeItem());
    }
    return item;
}
