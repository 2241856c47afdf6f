#pragma once

#include "tvg_format.h"
#include "vec2.h"
#include "vec3.h"

#include <QByteArray>

#include <vector>

// Builds TVG bytes, for tests, fixtures and the developer tool; the program itself never writes
// meshes. Triangles belong to the group begun last; edges are derived from the triangles.
class TvgWriter
{
public:
    int AddVertex(const Vec3& p);
    int AddTexCoord(const Vec2& uv);
    int AddNormal();
    void BeginGroup(const QByteArray& name, const Vec3& diffuse, const QByteArray& textureName = QByteArray(),
        float shininess = 0.0f);
    // Corners with their texture-coordinate and normal indices.
    int AddTriangle(const int vertex[3], const int texCoord[3], const int normal[3], int smoothingGroup, int edgeFlags);
    // A flat quad a-b-c-d, counter-clockwise seen from the front, as two triangles (a, b, c) and
    // (a, c, d) whose outline edges are the quad's sides; its corners get fresh normals.
    void AddQuad(int a, int b, int c, int d, const int texCoord[4], int smoothingGroup);
    // Edges between corners that triangles share, triangle1 -1 where only one triangle has it.
    void BuildEdges();

    QByteArray ToBytes() const;

    // Sample meshes. A box of one group, 12 triangles, 18 edges, 8 vertices, 4 texture coordinates.
    static QByteArray MakeBox(const Vec3& min, const Vec3& max, const QByteArray& textureName = QByteArray());
    // A cabinet: group "Корпус" (Windows-1251 bytes) is a box, group "Фасад" a textured door
    // quad in front of its -y face.
    static QByteArray MakeCabinet(const QByteArray& doorTexture = QByteArrayLiteral("checker.png"));
    // A quad of two triangles in the plane z = 0 without texture coordinates: its texture indices
    // are 0 while the count is 0, as exporters write them.
    static QByteArray MakeQuadWithoutTexCoords();

    int smoothingGroupCount = 0;
    std::vector<TVG::MatGroup> groups;
    std::vector<TVG::Triangle> triangles;
    std::vector<TVG::Edge> edges;
    std::vector<Vec3> vertices;
    std::vector<Vec2> texCoords;
    int normalCount = 0;
};
