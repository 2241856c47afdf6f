/*
 * Ties one placed copy of a mesh to a render list: the constructor records its triangle count and
 * registers it, the destructor unregisters it, and material changes go through the list.
 * GetWorldBox maps the mesh box's corners to world space.
 */
#include "geometry_instance.h"

#include "geometry.h"
#include "renderer.h"
#include "tvp_check.h"

GeometryInstance::GeometryInstance(RenderList* list, Geometry* geometry, const Mat34& transform)
    : m_geometry(geometry)
    , m_transform(transform)
{
    TVP_CHECK(geometry);
    // Without a mesh there is nothing to count or draw; the scene never builds one that way.
    if (!geometry || !list)
        return;
    m_countedTriangles = geometry->GetTriangleCount();
    m_list = list;
    // Registered last, so the list sees the count already set.
    m_list->Register(this);
}

GeometryInstance::~GeometryInstance()
{
    if (m_list)
        m_list->Unregister(this);
}

bool GeometryInstance::SetMaterial(const QString& matGroupName, Material* material)
{
    return m_list && m_list->SetMaterial(this, matGroupName, material);
}

Box GeometryInstance::GetWorldBox() const
{
    Box world;
    if (!m_geometry)
        return world;
    Vec3 corners[8];
    m_geometry->GetBox().GetCorners(corners);
    for (Vec3& corner : corners)
        world.Extend(corner.Transform(m_transform));
    return world;
}
