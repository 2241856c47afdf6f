/*
 * Frees the materials, textures and 3D labels held for the catalogue.
 */
#include "geometry_state.h"

#include "label3d.h"
#include "material.h"
#include "texture_worker.h"

void ResetGeometryState()
{
    Material::DeleteAll();
    TextureWorker::Clear();
    ClearLabels3D();
}
