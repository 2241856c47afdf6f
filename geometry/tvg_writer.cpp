/*
 * Builds TVG bytes in memory for sample meshes. AddVertex, AddTexCoord and AddTriangle append to
 * the public vectors and return the new index. BeginGroup opens a material group that takes every
 * later triangle, and AddTriangle also raises smoothingGroupCount past the highest group used.
 * BuildEdges derives the edge list from the triangles, so it must run after the last triangle and
 * before ToBytes. ToBytes writes every vector in the order the reader expects.
 */
#include "tvg_writer.h"

#include "tvp_utils.h"

#include <QtEndian>

#include <cstring>
#include <map>
#include <utility>

namespace {

// Writes little-endian on any host, matching Cursor::Int.
void PutInt(QByteArray& out, std::int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

void PutFloat(QByteArray& out, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    out.append(b, 4);
}

void SetField(char (&field)[TVG::NameSize], const QByteArray& text)
{
    // The field is zero-filled first, so a shorter text ends in NULs. Text of 64 bytes or more is
    // cut at 64 and fills the field with no NUL.
    std::memset(field, 0, TVG::NameSize);
    std::memcpy(field, text.constData(), size_t(std::min<qsizetype>(text.size(), TVG::NameSize)));
}

} // namespace

int TvgWriter::AddVertex(const Vec3& p)
{
    vertices.push_back(p);
    return int(vertices.size()) - 1;
}

int TvgWriter::AddTexCoord(const Vec2& uv)
{
    texCoords.push_back(uv);
    return int(texCoords.size()) - 1;
}

// Normals have no stored data, so a normal is only the next index plus the count that sizes the
// array.
int TvgWriter::AddNormal()
{
    return normalCount++;
}

void TvgWriter::BeginGroup(const QByteArray& name, const Vec3& diffuse, const QByteArray& textureName, float shininess)
{
    TVG::MatGroup g;
    std::memset(&g, 0, sizeof g);
    SetField(g.name, name);
    for (int i = 0; i < 3; ++i) {
        g.emission[i] = 0.0f;
        // Ambient is half the diffuse colour: 0.8 gives 0.4.
        g.ambient[i] = diffuse[i] * 0.5f;
        g.diffuse[i] = diffuse[i];
    }
    g.shininess = shininess;
    SetField(g.textureName, textureName);
    g.triangleCount = 0;
    groups.push_back(g);
}

int TvgWriter::AddTriangle(
    const int vertex[3], const int texCoord[3], const int normal[3], int smoothingGroup, int edgeFlags)
{
    TVG::Triangle t;
    for (int k = 0; k < 3; ++k) {
        t.vertex[k] = vertex[k];
        t.texCoord[k] = texCoord[k];
        t.normal[k] = normal[k];
    }
    t.smoothingGroup = smoothingGroup;
    t.edgeFlags = edgeFlags;
    triangles.push_back(t);
    if (!groups.empty())
        ++groups.back().triangleCount;
    // The count is the highest group plus one, so group 6 in the cabinet makes it 7. Negative
    // groups leave it unchanged.
    if (smoothingGroup >= smoothingGroupCount)
        smoothingGroupCount = smoothingGroup + 1;
    return int(triangles.size()) - 1;
}

void TvgWriter::AddQuad(int a, int b, int c, int d, const int texCoord[4], int smoothingGroup)
{
    // Each quad gets four fresh normals, and its two triangles share the ones at a and c; a box
    // therefore has 24.
    const int n[4] = { AddNormal(), AddNormal(), AddNormal(), AddNormal() };
    const int v1[3] = { a, b, c }, t1[3] = { texCoord[0], texCoord[1], texCoord[2] }, n1[3] = { n[0], n[1], n[2] };
    const int v2[3] = { a, c, d }, t2[3] = { texCoord[0], texCoord[2], texCoord[3] }, n2[3] = { n[0], n[2], n[3] };
    // The diagonal a-c is no outline edge.
    AddTriangle(v1, t1, n1, smoothingGroup, TVG::EdgeFlag01 | TVG::EdgeFlag12);
    // In (a, c, d) the sides c-d and d-a are flags 12 and 20, and a-c is the skipped 01. In (a, b,
    // c) the diagonal is the skipped 20.
    AddTriangle(v2, t2, n2, smoothingGroup, TVG::EdgeFlag12 | TVG::EdgeFlag20);
}

void TvgWriter::BuildEdges()
{
    edges.clear();
    std::map<std::pair<int, int>, size_t> found;
    for (size_t i = 0; i < triangles.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const int a = triangles[i].vertex[k];
            const int b = triangles[i].vertex[(k + 1) % 3];
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            const auto it = found.find(key);
            if (it == found.end()) {
                found.emplace(key, edges.size());
                // The first triangle with the unordered pair fixes the edge's direction and
                // triangle0, and the second fills triangle1; any third is ignored. Diagonals count
                // too: a box's 36 triangle sides pair up into 18 edges.
                edges.push_back(TVG::Edge { a, b, int(i), -1 });
            } else if (edges[it->second].triangle1 == -1) {
                edges[it->second].triangle1 = int(i);
            }
        }
    }
}

QByteArray TvgWriter::ToBytes() const
{
    QByteArray out;
    // The header fields go in the order ReadHeader reads them. The output is exactly GetMeshSize
    // bytes, so the reader finds no trailing bytes.
    PutInt(out, int(groups.size()));
    PutInt(out, smoothingGroupCount);
    PutInt(out, int(triangles.size()));
    PutInt(out, int(edges.size()));
    PutInt(out, int(vertices.size()));
    PutInt(out, int(texCoords.size()));
    PutInt(out, normalCount);
    for (const TVG::MatGroup& g : groups) {
        out.append(g.name, TVG::NameSize);
        for (float f : g.emission)
            PutFloat(out, f);
        for (float f : g.ambient)
            PutFloat(out, f);
        for (float f : g.diffuse)
            PutFloat(out, f);
        out.append(g.unused, int(sizeof g.unused));
        PutFloat(out, g.shininess);
        out.append(g.textureName, TVG::NameSize);
        PutInt(out, g.triangleCount);
    }
    for (const TVG::Triangle& t : triangles) {
        for (int v : t.vertex)
            PutInt(out, v);
        for (int v : t.texCoord)
            PutInt(out, v);
        for (int v : t.normal)
            PutInt(out, v);
        PutInt(out, t.smoothingGroup);
        PutInt(out, t.edgeFlags);
    }
    for (const TVG::Edge& e : edges) {
        PutInt(out, e.vertex0);
        PutInt(out, e.vertex1);
        PutInt(out, e.triangle0);
        PutInt(out, e.triangle1);
    }
    for (const Vec3& v : vertices) {
        PutFloat(out, v.x);
        PutFloat(out, v.y);
        PutFloat(out, v.z);
    }
    for (const Vec2& v : texCoords) {
        PutFloat(out, v.x);
        PutFloat(out, v.y);
    }
    return out;
}

namespace {

// Six faces, counter-clockwise seen from outside, over the corners in Box::GetCorners order.
void AddBoxFaces(TvgWriter& w, const Vec3& min, const Vec3& max, const int uv[4], int firstSmoothingGroup)
{
    int c[8];
    // Corners 0 to 3 lie at min.z and 4 to 7 above them at max.z, each ring going
    // counter-clockwise seen from +z.
    c[0] = w.AddVertex(Vec3(min.x, min.y, min.z));
    c[1] = w.AddVertex(Vec3(max.x, min.y, min.z));
    c[2] = w.AddVertex(Vec3(max.x, max.y, min.z));
    c[3] = w.AddVertex(Vec3(min.x, max.y, min.z));
    c[4] = w.AddVertex(Vec3(min.x, min.y, max.z));
    c[5] = w.AddVertex(Vec3(max.x, min.y, max.z));
    c[6] = w.AddVertex(Vec3(max.x, max.y, max.z));
    c[7] = w.AddVertex(Vec3(min.x, max.y, max.z));
    // Face 0 is the min.z face, so it runs 0, 3, 2, 1 to be counter-clockwise from below. Face f
    // gets smoothing group firstSmoothingGroup + f, giving 0 to 5 for a lone box.
    const int faces[6][4]
        = { { 0, 3, 2, 1 }, { 4, 5, 6, 7 }, { 0, 1, 5, 4 }, { 1, 2, 6, 5 }, { 2, 3, 7, 6 }, { 3, 0, 4, 7 } };
    for (int f = 0; f < 6; ++f)
        w.AddQuad(c[faces[f][0]], c[faces[f][1]], c[faces[f][2]], c[faces[f][3]], uv, firstSmoothingGroup + f);
}

void AddUnitSquareTexCoords(TvgWriter& w, int uv[4])
{
    // The coordinates are listed in the quad's corner order a, b, c, d, so every face maps the
    // whole texture once.
    uv[0] = w.AddTexCoord(Vec2(0.0f, 0.0f));
    uv[1] = w.AddTexCoord(Vec2(1.0f, 0.0f));
    uv[2] = w.AddTexCoord(Vec2(1.0f, 1.0f));
    uv[3] = w.AddTexCoord(Vec2(0.0f, 1.0f));
}

} // namespace

QByteArray TvgWriter::MakeBox(const Vec3& min, const Vec3& max, const QByteArray& textureName)
{
    TvgWriter w;
    int uv[4];
    AddUnitSquareTexCoords(w, uv);
    w.BeginGroup(QByteArrayLiteral("Box"), Vec3(0.8f, 0.8f, 0.8f), textureName, 50.0f);
    AddBoxFaces(w, min, max, uv, 0);
    w.BuildEdges();
    return w.ToBytes();
}

QByteArray TvgWriter::MakeCabinet(const QByteArray& doorTexture)
{
    TvgWriter w;
    int uv[4];
    AddUnitSquareTexCoords(w, uv);
    w.BeginGroup(tvp::ToWindows1251(QStringLiteral("Корпус")), Vec3(0.7f, 0.6f, 0.5f));
    AddBoxFaces(w, Vec3(0.0f, 0.0f, 0.0f), Vec3(0.6f, 0.5f, 0.8f), uv, 0);
    w.BeginGroup(tvp::ToWindows1251(QStringLiteral("Фасад")), Vec3(1.0f, 1.0f, 1.0f), doorTexture, 20.0f);
    // The door lies 0.01 in front of the box's y = 0 face, inset 0.02 from its x and z edges. Its
    // smoothing group 6 follows the box's 0 to 5.
    const float y = -0.01f;
    const int a = w.AddVertex(Vec3(0.02f, y, 0.02f));
    const int b = w.AddVertex(Vec3(0.58f, y, 0.02f));
    const int c = w.AddVertex(Vec3(0.58f, y, 0.78f));
    const int d = w.AddVertex(Vec3(0.02f, y, 0.78f));
    w.AddQuad(a, b, c, d, uv, 6);
    // The door shares no vertices with the box, so its 5 edges join the box's 18 for 23.
    w.BuildEdges();
    return w.ToBytes();
}

QByteArray TvgWriter::MakeQuadWithoutTexCoords()
{
    TvgWriter w;
    w.BeginGroup(QByteArrayLiteral("Quad"), Vec3(0.5f, 0.5f, 0.5f));
    const int a = w.AddVertex(Vec3(0.0f, 0.0f, 0.0f));
    const int b = w.AddVertex(Vec3(1.0f, 0.0f, 0.0f));
    const int c = w.AddVertex(Vec3(1.0f, 1.0f, 0.0f));
    const int d = w.AddVertex(Vec3(0.0f, 1.0f, 0.0f));
    // With no AddTexCoord the count stays 0, and these 0 indices pass only through the reader's
    // exemption for that case.
    const int noTexCoords[4] = { 0, 0, 0, 0 };
    w.AddQuad(a, b, c, d, noTexCoords, 0);
    w.BuildEdges();
    return w.ToBytes();
}
