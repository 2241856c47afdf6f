/*
 * Turns TVG bytes into the run-time mesh and answers geometric queries on it. InitFromTVG reads
 * through TvgReader into a TvgMesh, then Build moves its arrays into the members, range-checks
 * corner indices, derives face and vertex normals and cuts the material groups into consecutive
 * triangle runs; only then is m_initialised set. The ray queries share FindNearestHit, which tests
 * the mesh box first and then every triangle facing the ray. The OpenGL objects are made in
 * geometry_gl.cpp, and the destructor frees them once Upload has run.
 */
#include "geometry.h"

#include "log.h"
#include "tvg_reader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>

#include <algorithm>

namespace {

// Below this a face is seen edge-on and does not count as facing the ray.
constexpr float FacingLimit = -0.001f;
// The pick segment runs this many lengths of dir from the origin.
constexpr float PickReach = 10000.0f;

} // namespace

Geometry::Geometry() = default;

Geometry::Geometry(QDataStream& stream)
{
    InitFromTVG(stream);
}

Geometry::Geometry(const QByteArray& bytes)
{
    InitFromTVG(bytes);
}

Geometry::~Geometry()
{
    // Only a mesh that finished Upload has GL lists to free; any other mesh never makes a context
    // current here.
    if (m_uploaded)
        ReleaseGl();
}

std::unique_ptr<Geometry> Geometry::FromTVG(const QByteArray& bytes)
{
    auto geometry = std::make_unique<Geometry>(bytes);
    // A refused stream leaves m_initialised false, so the caller gets null instead of an empty
    // mesh.
    if (!geometry->IsInitialised())
        geometry.reset();
    return geometry;
}

bool Geometry::InitFromTVG(QDataStream& stream)
{
    // Build would replace arrays that display lists and queue entries may already point into, so a
    // second read is refused.
    if (m_initialised) {
        tvp::LogWarning(tr("Geometry::InitFromTVG: Попытка повторной инициализации"));
        return false;
    }
    TvgReader reader;
    TvgMesh mesh;
    if (!reader.Read(stream.device(), mesh)) {
        tvp::LogError(tr("Geometry::InitFromTVG: сетка не прочитана: ") + reader.GetErrorString());
        // Lets a caller reading further from the stream see the failure; an earlier error status
        // is kept instead of overwritten.
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (const QString& warning : reader.GetWarnings())
        tvp::LogWarning(QStringLiteral("Geometry::InitFromTVG: ") + warning);
    // Build moves out of the mesh, so the mesh is not used after this.
    Build(mesh);
    return true;
}

bool Geometry::InitFromTVG(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    return InitFromTVG(stream);
}

void Geometry::Build(TvgMesh& mesh)
{
    m_smoothingGroupCount = mesh.header.smoothingGroupCount;
    m_edges = std::move(mesh.edges);
    m_vertices = std::move(mesh.vertices);
    m_texCoords = std::move(mesh.texCoords);
    // Only the count comes from the header; ComputeNormals fills in the values.
    m_normals.assign(size_t(mesh.header.normalCount), Vec3::Zero);

    // Reset before extending, so an empty vertex list leaves the empty box.
    m_box = Box();
    for (const Vec3& v : m_vertices)
        m_box.Extend(v);

    const int texCoordCount = int(m_texCoords.size());
    const int normalCount = int(m_normals.size());
    m_triangles.resize(mesh.triangles.size());
    for (size_t i = 0; i < m_triangles.size(); ++i) {
        const TVG::Triangle& in = mesh.triangles[i];
        GeometryData::Triangle& t = m_triangles[i];
        for (int k = 0; k < 3; ++k) {
            t.vertex[k] = in.vertex[k];
            // Out-of-range indices become -1, which GetCornerTexCoord and GetCornerNormal turn
            // into (0, 0) and the face normal. Vertex indices are copied without a range check and
            // index m_vertices right below.
            t.texCoord[k] = (in.texCoord[k] >= 0 && in.texCoord[k] < texCoordCount) ? in.texCoord[k] : -1;
            t.normal[k] = (in.normal[k] >= 0 && in.normal[k] < normalCount) ? in.normal[k] : -1;
        }
        const Vec3& p0 = m_vertices[size_t(t.vertex[0])];
        // With P0 (0,0,0), P1 (2,0,0), P2 (0,3,0) this is (0,0,6), twice the area 3, so
        // ComputeNormals weights each face by its area.
        t.faceNormal = Cross(m_vertices[size_t(t.vertex[1])] - p0, m_vertices[size_t(t.vertex[2])] - p0);
        t.smoothingGroup = in.smoothingGroup;
        t.edgeFlags = in.edgeFlags;
    }
    // Frees the source triangles at once, since the run-time copies now hold everything.
    mesh.triangles = {};

    ComputeNormals();

    const int triangleCount = int(m_triangles.size());
    m_matGroups.resize(mesh.matGroups.size());
    int first = 0;
    for (size_t i = 0; i < m_matGroups.size(); ++i) {
        MatGroup& g = m_matGroups[i];
        g.record = mesh.matGroups[i];
        g.name = TvgReader::GetFieldText(g.record.name);
        g.textureName = TvgReader::GetFieldText(g.record.textureName);
        // Runs follow file order and are clipped to the triangles. With 10 triangles and counts 4,
        // 8, 5: 0..3, then 4..9 (cut to 6), then first 10 with count 0.
        g.firstTriangle = std::min(first, triangleCount);
        g.triangleCount = std::min(g.record.triangleCount, triangleCount - g.firstTriangle);
        first = g.firstTriangle + g.triangleCount;
    }
    m_initialised = true;
}

void Geometry::ComputeNormals()
{
    // Cleared first so that a repeated call gives the same result instead of adding twice.
    std::fill(m_normals.begin(), m_normals.end(), Vec3::Zero);
    for (const GeometryData::Triangle& t : m_triangles) {
        // Such triangles add nothing; their corners fall back to the face normal only if their
        // normal gets no sum from other triangles.
        if (t.smoothingGroup < 0 || t.smoothingGroup >= m_smoothingGroupCount)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (t.normal[k] >= 0)
                m_normals[size_t(t.normal[k])] += t.faceNormal;
        }
    }
    // A zero sum stays zero: normalising it would give NaN, which shades black or worse.
    for (Vec3& n : m_normals) {
        if (n.GetLengthSquared() > 0.0f)
            n.Normalize();
    }
}

Vec3 Geometry::GetCornerNormal(int triangle, int corner) const
{
    const GeometryData::Triangle& t = m_triangles[size_t(triangle)];
    const int index = t.normal[corner];
    // A normal whose sum stayed zero falls back to the face normal, and a degenerate triangle
    // gives zero.
    if (index >= 0 && m_normals[size_t(index)].GetLengthSquared() > 0.0f)
        return m_normals[size_t(index)];
    if (t.faceNormal.GetLengthSquared() > 0.0f)
        return Normalized(t.faceNormal);
    return Vec3::Zero;
}

Vec2 Geometry::GetCornerTexCoord(int triangle, int corner) const
{
    const int index = m_triangles[size_t(triangle)].texCoord[corner];
    return index >= 0 ? m_texCoords[size_t(index)] : Vec2::Zero;
}

bool Geometry::IsSilhouetteEdge(int edge, bool orthographic, const Vec3& eyeOrDirection) const
{
    const TVG::Edge& e = m_edges[size_t(edge)];
    // -1 marks an edge with only one triangle.
    if (e.triangle1 == -1)
        return false;
    auto side = [&](int triangle) {
        const GeometryData::Triangle& t = m_triangles[size_t(triangle)];
        if (orthographic)
            return Dot(t.faceNormal, eyeOrDirection);
        // The sign of (P0 − eye)·n tells which side of the triangle's plane the eye is on.
        return Dot(m_vertices[size_t(t.vertex[0])] - eyeOrDirection, t.faceNormal);
    };
    // The faces are on opposite sides, or one is edge-on, exactly when the product is ≤ 0: e.g. 2
    // × −1 = −2.
    return side(e.triangle0) * side(e.triangle1) <= 0.0f;
}

int Geometry::FindNearestHit(const Vec3& origin, const Vec3& dir, float& best, Vec3& normal) const
{
    float boxT;
    // -2 tells PickMatGroup that the box itself was missed; the box is tested along a long finite
    // segment, not an endless ray.
    if (m_triangles.empty() || !m_box.IntersectSegment(origin, origin + PickReach * dir, boxT))
        return -2;
    // Hits at or beyond 100000 lengths of dir are never reported, as t must be strictly below this
    // bound.
    best = 100000.0f;
    int hit = -1;
    for (size_t i = 0; i < m_triangles.size(); ++i) {
        const GeometryData::Triangle& tri = m_triangles[i];
        const Vec3* p[3] = { &m_vertices[size_t(tri.vertex[0])], &m_vertices[size_t(tri.vertex[1])],
            &m_vertices[size_t(tri.vertex[2])] };
        const Plane plane(*p[0], *p[1], *p[2]);
        const float facing = Dot(plane.normal, dir);
        // Negated so that a NaN product is skipped too; only faces turned against dir pass.
        if (!(facing <= FacingLimit))
            continue;
        // Solves n·(origin + t·dir) + d = 0 for t.
        const float t = (-plane.d - Dot(plane.normal, origin)) / facing;
        const Vec3 point = origin + t * dir;
        bool inside = true;
        for (int j = 0; j < 3 && inside; ++j) {
            // Each side plane holds the origin and one edge; a point on an edge counts as inside.
            const Plane side(origin, *p[(j + 1) % 3], *p[j]);
            inside = !(side.Distance(point) < 0.0f);
        }
        // Strict less-than keeps the first triangle on ties.
        if (inside && t < best) {
            best = t;
            normal = plane.normal;
            hit = int(i);
        }
    }
    return hit;
}

bool Geometry::IntersectRay(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal) const
{
    float best;
    Vec3 n;
    if (FindNearestHit(origin, dir, best, n) < 0)
        return false;
    // Copied through locals because FindNearestHit writes best even when nothing is hit.
    t = best;
    normal = n;
    return true;
}

bool Geometry::IntersectRay(const Vec3& origin, const Vec3& dir, float& t) const
{
    Vec3 normal;
    return IntersectRay(origin, dir, t, normal);
}

QString Geometry::PickMatGroup(const Vec3& origin, const Vec3& dir, float& t) const
{
    float best;
    Vec3 normal;
    const int hit = FindNearestHit(origin, dir, best, normal);
    if (hit == -2)
        return QString();
    if (hit == -1)
        return QStringLiteral("");
    // t is set once a triangle is hit, even if that triangle then has no group.
    t = best;
    const int group = GetMatGroupOfTriangle(hit);
    // A triangle past the last group's run gives a null name, the same as a box miss.
    if (group < 0)
        return QString();
    return m_matGroups[size_t(group)].GetName();
}

int Geometry::GetMatGroupOfTriangle(int triangle) const
{
    // Linear search over the runs Build laid out; a zero-count group never matches.
    for (size_t k = 0; k < m_matGroups.size(); ++k) {
        const MatGroup& g = m_matGroups[k];
        if (triangle >= g.firstTriangle && triangle < g.firstTriangle + g.triangleCount)
            return int(k);
    }
    return -1;
}

bool Geometry::HasVertexInFront(const Plane& plane) const
{
    for (const GeometryData::Triangle& t : m_triangles) {
        for (int k = 0; k < 3; ++k) {
            // Visits vertices through the triangles, so unreferenced ones are ignored and shared
            // ones are tested more than once; stops at the first vertex in front.
            if (plane.Classify(m_vertices[size_t(t.vertex[k])]) == PlaneFront)
                return true;
        }
    }
    return false;
}

bool Geometry::IsInVolume(const QList<Plane>& planes) const
{
    for (const Plane& plane : planes) {
        // One plane with no vertex in front rules the mesh out; passing every plane does not mean
        // the mesh lies inside.
        if (!HasVertexInFront(plane))
            return false;
    }
    return true;
}
