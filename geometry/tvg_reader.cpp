/*
 * Parses TVG bytes into a TvgMesh and validates them. Read from a device takes the header, sizes
 * the rest from it and reads that many bytes. It then hands the bytes to Read from memory, where
 * every path ends. That read clears the reader's error, warnings and trailing count through Start,
 * then reads the header with a Cursor. CheckCounts must prove every count non-negative and backed
 * by bytes before ReadRecords runs, because Cursor checks no bounds. CheckMatGroups,
 * CheckTriangles and CheckEdges then run in turn.
 */
#include "tvg_reader.h"

#include "tvp_utils.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Walks the bytes of a mesh whose size was checked beforehand.
class Cursor
{
public:
    // Nothing here knows where the data ends: each read advances four or n bytes blindly, so the
    // caller must have checked the size first.
    explicit Cursor(const char* data)
        : m_p(reinterpret_cast<const uchar*>(data))
    { }

    std::int32_t Int()
    {
        const std::int32_t v = qFromLittleEndian<qint32>(m_p);
        m_p += 4;
        return v;
    }
    float Float()
    {
        // The bits are read as an integer to fix the byte order, then copied into a float rather
        // than cast, which keeps the reinterpretation defined.
        const quint32 bits = qFromLittleEndian<quint32>(m_p);
        m_p += 4;
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    void Bytes(char* dst, int n)
    {
        std::memcpy(dst, m_p, size_t(n));
        m_p += n;
    }

private:
    const uchar* m_p;
};

// The counts that open a mesh, HeaderSize bytes.
TVG::Header ReadHeader(Cursor& in)
{
    TVG::Header h;
    h.matGroupCount = in.Int();
    h.smoothingGroupCount = in.Int();
    h.triangleCount = in.Int();
    h.edgeCount = in.Int();
    h.vertexCount = in.Int();
    h.texCoordCount = in.Int();
    h.normalCount = in.Int();
    return h;
}

// A count of 0 puts every index out of range. -1 is out of range too; CheckEdges allows it
// separately for triangle1.
bool InRange(std::int32_t index, std::int32_t count)
{
    return index >= 0 && index < count;
}

void ReadMatGroup(Cursor& in, TVG::MatGroup& g)
{
    in.Bytes(g.name, TVG::NameSize);
    // Ensures the group name ends within its 64 bytes even when the file fills the field.
    g.name[TVG::NameSize - 1] = '\0';
    for (float& f : g.emission)
        f = in.Float();
    for (float& f : g.ambient)
        f = in.Float();
    for (float& f : g.diffuse)
        f = in.Float();
    in.Bytes(g.unused, int(sizeof g.unused));
    g.shininess = in.Float();
    in.Bytes(g.textureName, TVG::NameSize);
    g.triangleCount = in.Int();
}

void ReadTriangle(Cursor& in, TVG::Triangle& t)
{
    for (std::int32_t& v : t.vertex)
        v = in.Int();
    for (std::int32_t& v : t.texCoord)
        v = in.Int();
    for (std::int32_t& v : t.normal)
        v = in.Int();
    t.smoothingGroup = in.Int();
    t.edgeFlags = in.Int();
}

// The records after the header, as many as mesh.header counts (checked against the bytes).
void ReadRecords(Cursor& in, TvgMesh& mesh)
{
    // Every count here was checked non-negative and backed by bytes, so the resizes allocate no
    // more than the data can fill and the reads stay inside the buffer.
    const TVG::Header& h = mesh.header;
    mesh.matGroups.resize(size_t(h.matGroupCount));
    for (TVG::MatGroup& g : mesh.matGroups)
        ReadMatGroup(in, g);
    mesh.triangles.resize(size_t(h.triangleCount));
    for (TVG::Triangle& t : mesh.triangles)
        ReadTriangle(in, t);
    mesh.edges.resize(size_t(h.edgeCount));
    for (TVG::Edge& e : mesh.edges) {
        e.vertex0 = in.Int();
        e.vertex1 = in.Int();
        e.triangle0 = in.Int();
        e.triangle1 = in.Int();
    }
    mesh.vertices.resize(size_t(h.vertexCount));
    for (Vec3& v : mesh.vertices) {
        v.x = in.Float();
        v.y = in.Float();
        v.z = in.Float();
    }
    mesh.texCoords.resize(size_t(h.texCoordCount));
    for (Vec2& v : mesh.texCoords) {
        v.x = in.Float();
        v.y = in.Float();
    }
}

} // namespace

qint64 TvgReader::GetMeshSize(const TVG::Header& h)
{
    // Normals are left out because no bytes stand for them. For the sample box (1 group, 12
    // triangles, 18 edges, 8 vertices and 4 texture coordinates) this gives 28 + 184 + 528 + 288 +
    // 96 + 32 = 1156 bytes.
    if (h.matGroupCount < 0 || h.triangleCount < 0 || h.edgeCount < 0 || h.vertexCount < 0 || h.texCoordCount < 0)
        return 0;
    // In 64 bits: five counts of up to 2^31 records cannot overflow here.
    return qint64(TVG::HeaderSize) + qint64(h.matGroupCount) * TVG::MatGroupSize
        + qint64(h.triangleCount) * TVG::TriangleSize + qint64(h.edgeCount) * TVG::EdgeSize
        + qint64(h.vertexCount) * TVG::VertexSize + qint64(h.texCoordCount) * TVG::TexCoordSize;
}

QString TvgReader::GetFieldText(const char (&field)[TVG::NameSize])
{
    // FieldText stops at the first NUL or at 64 bytes, and fromLatin1 turns each byte into one
    // character before the catalogue conversion.
    return tvp::CatalogueText(QString::fromLatin1(TVG::FieldText(field)));
}

bool TvgReader::Fail(const QString& reason)
{
    // Returns false so that a check can end with return Fail(...).
    m_error = reason;
    return false;
}

bool TvgReader::Read(const QByteArray& bytes, TvgMesh& mesh)
{
    return Read(bytes.constData(), bytes.size(), mesh);
}

void TvgReader::Start(TvgMesh& mesh)
{
    m_error.clear();
    m_warnings.clear();
    m_trailing = 0;
    mesh = TvgMesh();
}

bool TvgReader::Read(const char* data, qint64 size, TvgMesh& mesh)
{
    Start(mesh);
    if (size < TVG::HeaderSize)
        return Fail(tr("заголовок обрывается: %1 байт из %2")
                        .arg(tvp::CountToShownText(size), tvp::CountToShownText(TVG::HeaderSize)));

    Cursor in(data);
    const TVG::Header h = ReadHeader(in);
    // The header is checked before it is stored in the mesh, so a refused count leaves the mesh as
    // Start cleared it.
    if (!CheckCounts(h, size))
        return false;
    mesh.header = h;
    ReadRecords(in, mesh);
    // A refused mesh is cleared again, so the caller does not keep half-checked records.
    if (!CheckMatGroups(mesh) || !CheckTriangles(mesh) || !CheckEdges(mesh)) {
        mesh = TvgMesh();
        return false;
    }
    // Counts the bytes beyond the counted records: 1160 bytes holding the 1156-byte box leave 4.
    m_trailing = size - GetMeshSize(h);
    return true;
}

bool TvgReader::CheckCounts(const TVG::Header& h, qint64 size)
{
    const struct
    {
        const char* name;
        std::int32_t count;
    } counts[] = {
        { "matGroupCount", h.matGroupCount },
        { "triangleCount", h.triangleCount },
        { "edgeCount", h.edgeCount },
        { "vertexCount", h.vertexCount },
        { "texCoordCount", h.texCoordCount },
        { "normalCount", h.normalCount },
    };
    // Negative counts are refused first. GetMeshSize returns 0 for them, and the size test below
    // would then pass.
    for (const auto& c : counts) {
        if (c.count < 0)
            return Fail(tr("отрицательное число в заголовке: %1 = %2").arg(QLatin1String(c.name)).arg(c.count));
    }
    // The size is compared with the bytes before any vector is sized, so a huge count in a short
    // file costs no memory.
    const qint64 needed = GetMeshSize(h);
    if (needed > size)
        return Fail(tr("данные обрываются: по заголовку нужно %1 байт, есть %2")
                        .arg(tvp::CountToShownText(needed), tvp::CountToShownText(size)));
    // Normals are not stored, so their count is backed by no bytes: more normals than triangle
    // corners or vertices can serve nothing and would only cost memory.
    const qint64 normalLimit = std::max(qint64(h.triangleCount) * 3, qint64(h.vertexCount));
    if (h.normalCount > normalLimit)
        return Fail(
            tr("число нормалей %1 больше числа углов треугольников и вершин (%2)").arg(h.normalCount).arg(normalLimit));
    return true;
}

bool TvgReader::CheckMatGroups(const TvgMesh& mesh)
{
    qint64 groupSum = 0;
    for (size_t i = 0; i < mesh.matGroups.size(); ++i) {
        const std::int32_t n = mesh.matGroups[i].triangleCount;
        if (n < 0)
            return Fail(tr("группа материала %1: отрицательное число треугольников %2").arg(i).arg(n));
        groupSum += n;
    }
    // Only an excess is reported. Groups that cover fewer triangles than the header counts pass
    // without a warning.
    if (groupSum > mesh.header.triangleCount)
        m_warnings << tr("группы материалов занимают %1 треугольников из %2: лишние отброшены")
                          .arg(groupSum)
                          .arg(mesh.header.triangleCount);
    return true;
}

bool TvgReader::CheckTriangles(const TvgMesh& mesh)
{
    const TVG::Header& h = mesh.header;
    int badTexCoords = 0;
    int badNormals = 0;
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        const TVG::Triangle& t = mesh.triangles[i];
        for (int k = 0; k < 3; ++k) {
            // A bad vertex index refuses the mesh at once. Bad texture and normal indices are only
            // counted, one per corner.
            if (!InRange(t.vertex[k], h.vertexCount))
                return Fail(
                    tr("треугольник %1: индекс вершины %2 вне 0..%3").arg(i).arg(t.vertex[k]).arg(h.vertexCount - 1));
            // A mesh without texture coordinates carries index 0 there.
            if (!InRange(t.texCoord[k], h.texCoordCount) && !(h.texCoordCount == 0 && t.texCoord[k] == 0))
                ++badTexCoords;
            // normalCount may be 0, and then every normal index of the mesh is counted here.
            if (!InRange(t.normal[k], h.normalCount))
                ++badNormals;
        }
    }
    if (badTexCoords > 0)
        m_warnings << tr("%1 индексов текстурных координат вне массива: взято (0, 0)").arg(badTexCoords);
    if (badNormals > 0)
        m_warnings << tr("%1 индексов нормалей вне массива: взята нормаль грани").arg(badNormals);
    return true;
}

bool TvgReader::CheckEdges(const TvgMesh& mesh)
{
    const TVG::Header& h = mesh.header;
    for (size_t i = 0; i < mesh.edges.size(); ++i) {
        const TVG::Edge e = mesh.edges[i];
        if (!InRange(e.vertex0, h.vertexCount) || !InRange(e.vertex1, h.vertexCount))
            return Fail(tr("ребро %1: индекс вершины (%2, %3) вне 0..%4")
                            .arg(i)
                            .arg(e.vertex0)
                            .arg(e.vertex1)
                            .arg(h.vertexCount - 1));
        // triangle0 must name a triangle, so a mesh with edges but no triangles is refused.
        if (!InRange(e.triangle0, h.triangleCount))
            return Fail(
                tr("ребро %1: первый треугольник %2 вне 0..%3").arg(i).arg(e.triangle0).arg(h.triangleCount - 1));
        // -1 marks a boundary edge and is the only out-of-range value accepted for triangle1.
        if (e.triangle1 != -1 && !InRange(e.triangle1, h.triangleCount))
            return Fail(
                tr("ребро %1: второй треугольник %2 вне 0..%3").arg(i).arg(e.triangle1).arg(h.triangleCount - 1));
    }
    return true;
}

bool TvgReader::Read(QIODevice* device, TvgMesh& mesh)
{
    Start(mesh);
    if (!device || !device->isReadable())
        return Fail(tr("нет данных для чтения"));

    // A short header is passed on to Read from memory, which reports how many of the 28 bytes
    // came.
    QByteArray bytes = device->read(TVG::HeaderSize);
    if (bytes.size() < TVG::HeaderSize)
        return Read(bytes, mesh);
    Cursor in(bytes.constData());
    const TVG::Header h = ReadHeader(in);
    const qint64 needed = GetMeshSize(h);
    // Valid counts make needed at least 28, so 0 means a negative count, which Read from memory
    // then names. A negative normalCount does not change needed; it passes here and is refused
    // there.
    if (needed == 0)
        return Read(bytes, mesh);
    // Only a random-access device can say in advance how much is left; a sequential one is read
    // until it runs dry. For a header asking for 460 bytes, 432 must remain after the header.
    if (!device->isSequential() && device->bytesAvailable() < needed - TVG::HeaderSize)
        return Fail(tr("данные обрываются: по заголовку нужно %1 байт, есть %2")
                        .arg(tvp::CountToShownText(needed),
                            tvp::CountToShownText(TVG::HeaderSize + device->bytesAvailable())));
    // Read in chunks, so that the buffer grows with the bytes that really come, not with the counts.
    constexpr qint64 Chunk = 1 << 20;
    while (bytes.size() < needed) {
        const QByteArray chunk = device->read(std::min(Chunk, needed - bytes.size()));
        // A device that ends early stops the loop, and the short buffer then fails the size check
        // in Read from memory.
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    // Reading stops at needed bytes, so the trailing count after a device read is 0.
    return Read(bytes, mesh);
}
