#pragma once

#include "light.h"
#include "mat34.h"

class ModuleInstance;

// GL_LIGHT0; light_instance_gl.cpp checks it against OpenGL's header.
constexpr GLenum GlLight0 = 0x4000;

// One switched-on lamp of one frame: built afresh by ModuleInstance::CollectLightInstances every
// time and passed by value. The light belongs to the lamp's module.
struct LightInstance
{
    const Light* light = nullptr;
    Mat34 transform;
    GLenum glLight = GlLight0;
    ModuleInstance* instance = nullptr;
};
