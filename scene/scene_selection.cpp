/*
 * Builds the selection voice and registers ModuleInstance* for queued signals.
 */
#include "scene_selection.h"

#include "module_instance.h"

SceneSelection::SceneSelection(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ModuleInstance*>();
}
