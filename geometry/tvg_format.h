#pragma once

#include <QByteArray>

#include <cstdint>

// The records of a TVG mesh as they stand in the file: little-endian, no padding, no magic and no
// version. Counts and indices are signed 32-bit integers, coordinates 32-bit floats. After the
// header come the material groups, triangles, edges, vertices and texture coordinates, in that
// order. Normals are not stored: normalCount only sizes their array.
namespace TVG {

constexpr int HeaderSize = 28;
constexpr int MatGroupSize = 184;
constexpr int TriangleSize = 44;
constexpr int EdgeSize = 16;
constexpr int VertexSize = 12;
constexpr int TexCoordSize = 8;
constexpr int NameSize = 64;

// Bits of Triangle::edgeFlags: the edge from corner k to corner (k + 1) mod 3 is an outline edge.
constexpr std::int32_t EdgeFlag01 = 1;
constexpr std::int32_t EdgeFlag12 = 2;
constexpr std::int32_t EdgeFlag20 = 4;

struct Header
{
    std::int32_t matGroupCount = 0;
    // Valid smoothing groups are 0 .. smoothingGroupCount - 1.
    std::int32_t smoothingGroupCount = 0;
    std::int32_t triangleCount = 0;
    std::int32_t edgeCount = 0;
    std::int32_t vertexCount = 0;
    std::int32_t texCoordCount = 0;
    std::int32_t normalCount = 0;
};

// Owns the next triangleCount triangles in file order.
struct MatGroup
{
    char name[NameSize];
    float emission[3];
    float ambient[3];
    float diffuse[3];
    char unused[12];
    // The OpenGL exponent is 0.01 times this.
    float shininess;
    char textureName[NameSize];
    std::int32_t triangleCount;
};

struct Triangle
{
    std::int32_t vertex[3];
    std::int32_t texCoord[3];
    std::int32_t normal[3];
    std::int32_t smoothingGroup;
    std::int32_t edgeFlags;
};

struct Edge
{
    std::int32_t vertex0;
    std::int32_t vertex1;
    // triangle0 is always a triangle; triangle1 is -1 on a boundary edge.
    std::int32_t triangle0;
    std::int32_t triangle1;
};

static_assert(sizeof(MatGroup) == MatGroupSize, "a group record is 184 bytes");
static_assert(sizeof(Triangle) == TriangleSize, "a triangle record is 44 bytes");
static_assert(sizeof(Edge) == EdgeSize, "an edge record is 16 bytes");

// The 8-bit text of a name field: up to its first NUL, never past its 64 bytes.
inline QByteArray FieldText(const char (&field)[NameSize])
{
    int n = 0;
    while (n < NameSize && field[n] != '\0')
        ++n;
    return QByteArray(field, n);
}

} // namespace TVG
