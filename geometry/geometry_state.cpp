#include "geometry_state.h"

#include "geometry_instance.h"
#include "label3d.h"
#include "material.h"
#include "renderer.h"
#include "texture_worker.h"

void ResetGeometryState()
{
    // The queue points at materials, so it goes before them.
    Renderer::Clear();
    Material::DeleteAll();
    TextureWorker::Clear();
    SetRenderMode(RenderRealistic);
    g_renderOrthographic = false;
    g_renderEye = Vec3(0.0f, 0.0f, 0.0f);
    ClearLabels3D();
    g_totalTriangleCount = 0;
}
