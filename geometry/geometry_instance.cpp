#include "geometry_instance.h"

#include "geometry.h"
#include "renderer.h"
#include "tvp_check.h"

int g_totalTriangleCount = 0;

GeometryInstance::GeometryInstance(Geometry* geometry, const Mat34& transform)
    : m_geometry(geometry)
    , m_transform(transform)
{
    TVP_CHECK(geometry);
    // Without a mesh there is nothing to count or draw; the scene never builds one that way.
    if (!geometry)
        return;
    m_countedTriangles = geometry->GetTriangleCount();
    g_totalTriangleCount += m_countedTriangles;
    Renderer::Register(this);
    m_registered = true;
}

GeometryInstance::~GeometryInstance()
{
    if (!m_registered)
        return;
    g_totalTriangleCount -= m_countedTriangles;
    Renderer::Unregister(this);
}

int GeometryInstance::GetTotalTriangleCount()
{
    return g_totalTriangleCount;
}

bool GeometryInstance::SetMaterial(const QString& matGroupName, Material* material)
{
    return Renderer::SetMaterial(this, matGroupName, material);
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
