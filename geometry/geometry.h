#pragma once

#include "box.h"
#include "plane.h"
#include "tvg_format.h"
#include "vec2.h"
#include "vec3.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QByteArray;
class QDataStream;
struct TvgMesh;

namespace GeometryData {

// A triangle as used at run time. Corners are indices into the geometry's arrays; a texture
// coordinate of -1 stands for (0, 0) and a normal of -1 for the face normal.
struct Triangle
{
    int vertex[3];
    int texCoord[3];
    int normal[3];
    // Cross(P1 - P0, P2 - P0), not normalised: its length is twice the triangle's area.
    Vec3 faceNormal;
    int smoothingGroup;
    int edgeFlags;
};

} // namespace GeometryData

// One material group of a mesh: its record as read, its run of triangles, and the display lists
// and texture made at the first upload. Render-queue entries point at it.
struct MatGroup
{
    TVG::MatGroup record;
    // The group's text before the first NUL, decoded once, since the renderer compares it often.
    QString name;
    QString textureName;
    int firstTriangle = 0;
    // The run, cut back where the file's counts go past the last triangle.
    int triangleCount = 0;
    unsigned geometryList = 0;
    unsigned materialList = 0;
    // Bound by the material list; 0 when texturing is off.
    unsigned textureId = 0;

    QString GetName() const { return name; }
};

// The mesh of one catalogue module, shared by every placed copy of it, in model coordinates.
// Reading is pure: the TVG bytes are validated into plain arrays, and OpenGL objects (display
// lists, material lists, texture ids) are made at the first Upload, in the view's context or the
// resource context. The module owns it; instances and queue entries only point into it.
class Geometry
{
    Q_DECLARE_TR_FUNCTIONS(Geometry)

public:
    // Reads the stream; IsInitialised tells whether the mesh was accepted.
    explicit Geometry(QDataStream& stream);
    explicit Geometry(const QByteArray& bytes);
    Geometry();
    ~Geometry();

    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // The mesh, or null when the bytes are refused (the error is logged).
    static std::unique_ptr<Geometry> FromTVG(const QByteArray& bytes);

    // False with a logged error for refused bytes, and with a warning when already initialised.
    bool InitFromTVG(QDataStream& stream);
    bool InitFromTVG(const QByteArray& bytes);
    bool IsInitialised() const { return m_initialised; }
    bool IsUploaded() const { return m_uploaded; }

    // Builds the display lists once; every draw calls it first.
    void Upload();
    void DrawSilhouette(bool orthographic, const Vec3& eyeOrDirection) const;
    // Whether an edge lies on the silhouette seen along a direction or from an eye point;
    // boundary edges never do.
    bool IsSilhouetteEdge(int edge, bool orthographic, const Vec3& eyeOrDirection) const;

    // Nearest triangle facing the ray; t counts lengths of dir. t and normal change only on a hit.
    bool IntersectRay(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal) const;
    bool IntersectRay(const Vec3& origin, const Vec3& dir, float& t) const;
    // Name of the group of the nearest hit: null when the box is missed, empty when no triangle is.
    QString PickMatGroup(const Vec3& origin, const Vec3& dir, float& t) const;
    int GetMatGroupOfTriangle(int triangle) const;

    bool HasVertexInFront(const Plane& plane) const;
    // True for an empty list.
    bool IsInVolume(const QList<Plane>& planes) const;

    // Area-weighted sums over the triangles of valid smoothing groups, then normalised; a normal
    // that gets nothing stays zero, and its corners use their face normal instead.
    void ComputeNormals();
    Vec3 GetCornerNormal(int triangle, int corner) const;
    Vec2 GetCornerTexCoord(int triangle, int corner) const;

    const std::vector<MatGroup>& GetMatGroups() const { return m_matGroups; }
    const std::vector<GeometryData::Triangle>& GetTriangles() const { return m_triangles; }
    const std::vector<TVG::Edge>& GetEdges() const { return m_edges; }
    const std::vector<Vec3>& GetVertices() const { return m_vertices; }
    const std::vector<Vec2>& GetTexCoords() const { return m_texCoords; }
    const std::vector<Vec3>& GetNormals() const { return m_normals; }
    const Box& GetBox() const { return m_box; }
    unsigned GetOutlineList() const { return m_outlineList; }

    int GetSmoothingGroupCount() const { return m_smoothingGroupCount; }
    int GetMatGroupCount() const { return int(m_matGroups.size()); }
    int GetTriangleCount() const { return int(m_triangles.size()); }
    int GetEdgeCount() const { return int(m_edges.size()); }
    int GetVertexCount() const { return int(m_vertices.size()); }
    int GetTexCoordCount() const { return int(m_texCoords.size()); }
    int GetNormalCount() const { return int(m_normals.size()); }

private:
    void Build(TvgMesh& mesh);
    // Searches as IntersectRay does; the index of the nearest hit triangle, -1 for none.
    int FindNearestHit(const Vec3& origin, const Vec3& dir, float& best, Vec3& normal) const;
    void CompileMaterialList(MatGroup& group);
    void ReleaseGl();

    bool m_uploaded = false;
    bool m_initialised = false;
    int m_smoothingGroupCount = 0;
    std::vector<TVG::Edge> m_edges;
    std::vector<MatGroup> m_matGroups;
    std::vector<GeometryData::Triangle> m_triangles;
    std::vector<Vec3> m_vertices;
    std::vector<Vec2> m_texCoords;
    std::vector<Vec3> m_normals;
    Box m_box;
    unsigned m_outlineList = 0;
};
