/*
 * Feeds the scene's lamps to OpenGL's fixed-function lighting. It asks the driver how many lights
 * it supports, collects at most that many lamp instances, switches all lights off, applies each
 * collected one, and then sets the global ambient colour from g_ambientLight.
 */
#include "light_instance.h"

#include "base.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils_gl.h"

#include <GL/gl.h>

static_assert(GlLight0 == GL_LIGHT0, "GlLight0 names OpenGL's first light");

QList<LightInstance> ModuleInstance::CollectLightInstances(const SceneManager& scene)
{
    GLint maxLights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    return CollectLightInstances(scene, int(maxLights));
}

void ModuleInstance::SetupGLLights(const SceneManager& scene)
{
    tvp::DisableAllLights();
    const QList<LightInstance> lights = CollectLightInstances(scene);
    for (const LightInstance& light : lights) {
        TVP_CHECK(light.light);
        if (light.light)
            light.light->Apply(light.glLight, light.transform);
    }
    const GLfloat ambient[4] = { g_ambientLight.x, g_ambientLight.y, g_ambientLight.z, 1.0f };
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}
