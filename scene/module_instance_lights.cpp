#include "module_instance.h"

#include "light_instance.h"
#include "module.h"
#include "scene_manager.h"

bool ModuleInstance::IsOwnLightOn() const
{
    // An element kept for a catalogue that lacks it may be the lamp: the switch of the instance
    // that keeps it, as read or last set, stands for it.
    return m_lightOn && ((m_pModule && m_pModule->HasLight()) || !m_keptElements.isEmpty());
}

bool ModuleInstance::IsLightOn() const
{
    if (IsOwnLightOn())
        return true;
    for (const ModuleInstance* child : m_children) {
        if (child && child->IsLightOn())
            return true;
    }
    return false;
}

namespace {

// Below the switched instance only lamps take the switch; the walk goes on through the rest.
void SwitchLampsBelow(ModuleInstance& instance, bool on)
{
    for (ModuleInstance* child : std::as_const(instance.m_children)) {
        if (!child)
            continue;
        if (child->m_pModule && child->m_pModule->HasLight())
            child->m_lightOn = on;
        SwitchLampsBelow(*child, on);
    }
}

} // namespace

void ModuleInstance::SetLightOn(bool on)
{
    m_lightOn = on;
    SwitchLampsBelow(*this, on);
}

int ModuleInstance::CountLitLights(const SceneManager& scene)
{
    int count = 0;
    const QList<ModuleInstance*> instances = scene.AllInstances();
    for (const ModuleInstance* instance : instances) {
        if (instance->m_pModule && instance->m_pModule->HasLight() && instance->IsLightOn())
            ++count;
    }
    return count;
}

QList<LightInstance> ModuleInstance::CollectLightInstances(const SceneManager& scene, int maxLights)
{
    QList<LightInstance> lights;
    // Registration order decides which lamp takes which OpenGL light; the last ones stay dark
    // when there are more lamps than lights.
    const QList<ModuleInstance*> instances = scene.AllInstances();
    for (ModuleInstance* instance : instances) {
        if (lights.size() >= maxLights)
            break;
        if (!instance->m_pModule || !instance->m_pModule->HasLight() || !instance->IsLightOn())
            continue;
        LightInstance light;
        light.light = &instance->m_pModule->GetLight();
        light.transform = instance->m_worldTransform;
        light.glLight = GlLight0 + GLenum(lights.size());
        light.instance = instance;
        lights.append(light);
    }
    return lights;
}
