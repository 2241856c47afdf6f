#pragma once

#include "tvg_format.h"

#include <QByteArray>
#include <QtEndian>

// Where the records of a TVG byte string start, from its header, so that tests can damage
// one field at a time.
struct TvgLayout
{
    explicit TvgLayout(const QByteArray& bytes)
    {
        const auto at = [&](int offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); };
        groups = at(0);
        triangles = at(8);
        edges = at(12);
        vertices = at(16);
        texCoords = at(20);
    }

    int Group(int i) const { return TVG::HeaderSize + i * TVG::MatGroupSize; }
    int Triangle(int i) const { return Group(groups) + i * TVG::TriangleSize; }
    int Edge(int i) const { return Triangle(triangles) + i * TVG::EdgeSize; }
    int Vertex(int i) const { return Edge(edges) + i * TVG::VertexSize; }

    int groups, triangles, edges, vertices, texCoords;
};

// Header fields.
enum TvgField {
    MatGroupCountAt = 0,
    SmoothingGroupCountAt = 4,
    TriangleCountAt = 8,
    EdgeCountAt = 12,
    VertexCountAt = 16,
    TexCoordCountAt = 20,
    NormalCountAt = 24,
};
// Offsets inside a group record.
constexpr int GroupTextureAt = 116;
constexpr int GroupTriangleCountAt = 180;
// Offsets inside a triangle record.
constexpr int TriangleVertexAt = 0;
constexpr int TriangleTexCoordAt = 12;
constexpr int TriangleNormalAt = 24;
constexpr int TriangleSmoothingAt = 36;
// Offsets inside an edge record.
constexpr int EdgeVertex0At = 0;
constexpr int EdgeTriangle0At = 8;
constexpr int EdgeTriangle1At = 12;

inline QByteArray WithInt(QByteArray bytes, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
    return bytes;
}
