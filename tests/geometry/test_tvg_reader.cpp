/*
 * Checks the TVG reader against meshes built by TvgWriter: a box, a two-group cabinet, a quad
 * without texture coordinates and an empty mesh, read from bytes or from a device. The
 * damagedFields table overwrites one little-endian field at an offset from TvgLayout. It records
 * whether the damaged mesh is accepted and how many warnings it gives. An accepted read must leave
 * the error string empty. A refused read must leave an error string and an empty mesh.
 */
#include "log_capture.h"
#include "tvg_bytes.h"
#include "tvg_reader.h"
#include "tvg_writer.h"
#include "tvp_utils.h"

#include <QBuffer>
#include <QTest>

#include <climits>

class TestTvgReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsBox();
    void readsCabinetNames();
    void readsQuadWithoutTexCoords();
    void readsExactlyTheMeshFromDevice();
    void damagedFields_data();
    void damagedFields();
    void nameFieldsStayInside();
    void emptyMesh();
};

namespace {

QByteArray BoxMesh()
{
    return TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 2.0f, 3.0f), QByteArrayLiteral("oak.png"));
}

} // namespace

void TestTvgReader::readsBox()
{
    const QByteArray bytes = BoxMesh();
    // Header 28, one group of 184, 12 triangles of 44, 18 edges of 16, 8 vertices of 12 and 4
    // texture coordinates of 8 make 1156 bytes. There is no term for the 24 normals, so the normal
    // count adds no bytes.
    QCOMPARE(bytes.size(), 28 + 184 + 12 * 44 + 18 * 16 + 8 * 12 + 4 * 8);
    TvgReader reader;
    TvgMesh mesh;
    // On failure the reader's error string becomes the test message.
    QVERIFY2(reader.Read(bytes, mesh), qPrintable(reader.GetErrorString()));
    QVERIFY(reader.GetWarnings().isEmpty());
    QCOMPARE(reader.GetTrailingBytes(), 0);
    QCOMPARE(mesh.header.matGroupCount, 1);
    QCOMPARE(mesh.header.smoothingGroupCount, 6);
    QCOMPARE(mesh.header.triangleCount, 12);
    QCOMPARE(mesh.header.edgeCount, 18);
    QCOMPARE(mesh.header.vertexCount, 8);
    QCOMPARE(mesh.header.texCoordCount, 4);
    QCOMPARE(mesh.header.normalCount, 24);
    // GetMeshSize derives the byte size from the header counts alone, so it must match the 1156
    // bytes the writer produced.
    QCOMPARE(TvgReader::GetMeshSize(mesh.header), qint64(bytes.size()));
    QCOMPARE(int(mesh.triangles.size()), 12);
    QCOMPARE(int(mesh.edges.size()), 18);
    // Vertex 6 holds the maximum corner, the second argument to MakeBox.
    QCOMPARE(mesh.vertices[6], Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(mesh.texCoords[2], Vec2(1.0f, 1.0f));
    const TVG::MatGroup& g = mesh.matGroups[0];
    QCOMPARE(TvgReader::GetFieldText(g.name), QStringLiteral("Box"));
    QCOMPARE(TvgReader::GetFieldText(g.textureName), QStringLiteral("oak.png"));
    QCOMPARE(g.triangleCount, 12);
    QCOMPARE(g.shininess, 50.0f);
    QCOMPARE(g.diffuse[1], 0.8f);
    // The first face is the bottom: outline edges on the quad's sides, not on its diagonal.
    QCOMPARE(mesh.triangles[0].edgeFlags, TVG::EdgeFlag01 | TVG::EdgeFlag12);
    // The second triangle of the bottom quad takes the other two sides, so the shared diagonal is
    // flagged in neither.
    QCOMPARE(mesh.triangles[1].edgeFlags, TVG::EdgeFlag12 | TVG::EdgeFlag20);
    // A triangle1 of -1 marks an edge with only one triangle. On a closed box every edge has two.
    int boundary = 0;
    for (const TVG::Edge& e : mesh.edges)
        boundary += e.triangle1 == -1;
    QCOMPARE(boundary, 0);
}

void TestTvgReader::readsCabinetNames()
{
    TvgReader reader;
    TvgMesh mesh;
    QVERIFY(reader.Read(TvgWriter::MakeCabinet(), mesh));
    QCOMPARE(int(mesh.matGroups.size()), 2);
    // Stored as Windows-1251 bytes, shown decoded.
    QCOMPARE(TVG::FieldText(mesh.matGroups[0].name).toHex(), QByteArray("caeef0eff3f1"));
    QCOMPARE(TvgReader::GetFieldText(mesh.matGroups[0].name), QStringLiteral("Корпус"));
    QCOMPARE(TvgReader::GetFieldText(mesh.matGroups[1].name), QStringLiteral("Фасад"));
    QCOMPARE(TvgReader::GetFieldText(mesh.matGroups[1].textureName), QStringLiteral("checker.png"));
    // 12 triangles for the body and 2 for the front, each group counting its own run.
    QCOMPARE(mesh.matGroups[0].triangleCount, 12);
    QCOMPARE(mesh.matGroups[1].triangleCount, 2);
}

void TestTvgReader::readsQuadWithoutTexCoords()
{
    TvgReader reader;
    TvgMesh mesh;
    QVERIFY2(reader.Read(TvgWriter::MakeQuadWithoutTexCoords(), mesh), qPrintable(reader.GetErrorString()));
    // Index 0 without texture coordinates is how such meshes are written, not a fault.
    QVERIFY(reader.GetWarnings().isEmpty());
    QCOMPARE(mesh.header.texCoordCount, 0);
    // The texture index stays 0 although there are no texture coordinates; per the comment above,
    // this draws no warning.
    QCOMPARE(mesh.triangles[0].texCoord[0], 0);
    int boundary = 0;
    for (const TVG::Edge& e : mesh.edges)
        boundary += e.triangle1 == -1;
    // Two triangles give four sides plus the shared diagonal. Only the diagonal has two triangles,
    // so four edges are boundaries.
    QCOMPARE(int(mesh.edges.size()), 5);
    QCOMPARE(boundary, 4);
}

void TestTvgReader::readsExactlyTheMeshFromDevice()
{
    const QByteArray mesh = BoxMesh();
    // Bytes after the mesh show whether the reader stops exactly where the header says the mesh
    // ends.
    QByteArray bytes = mesh + QByteArrayLiteral("next");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    TvgReader reader;
    TvgMesh read;
    QVERIFY(reader.Read(&buffer, read));
    // The device is left just past the mesh, so the following data can still be read.
    QCOMPARE(buffer.pos(), qint64(mesh.size()));
    QCOMPARE(buffer.read(4), QByteArrayLiteral("next"));

    // The counts promise more than the device holds: refused without reading on.
    QByteArray shortBytes = mesh.left(mesh.size() - 1);
    QBuffer shortBuffer(&shortBytes);
    QVERIFY(shortBuffer.open(QIODevice::ReadOnly));
    QVERIFY(!reader.Read(&shortBuffer, read));
    // The size as a person reads it, its thousands grouped.
    QVERIFY(reader.GetErrorString().contains(tvp::CountToShownText(mesh.size())));
    // The earlier read filled this mesh, so a refusal must clear it rather than leave the old
    // contents.
    QVERIFY(read.triangles.empty());

    // The cast picks the device overload; a null device is refused.
    QVERIFY(!reader.Read(static_cast<QIODevice*>(nullptr), read));
}

// Each row gives the damaged bytes, whether Read accepts them, and the warning count expected when
// it does.
void TestTvgReader::damagedFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("warnings");

    const QByteArray box = BoxMesh();
    // TvgLayout reads the counts from the undamaged header to find where each record starts.
    const TvgLayout at(box);
    const QByteArray quad = TvgWriter::MakeQuadWithoutTexCoords();
    const TvgLayout quadAt(quad);

    // 27 bytes is one short of the 28-byte header.
    QTest::newRow("header cut short") << box.left(27) << false << 0;
    QTest::newRow("nothing") << QByteArray() << false << 0;
    QTest::newRow("last byte missing") << box.left(box.size() - 1) << false << 0;
    // Extra bytes after the mesh do not cause a refusal.
    QTest::newRow("trailing bytes ignored") << box + QByteArray(5, 'x') << true << 0;
    // Each count field set to -1 or INT_MAX is refused. INT_MAX records of any size promise far
    // more bytes than the input holds.
    for (int field : { MatGroupCountAt, TriangleCountAt, EdgeCountAt, VertexCountAt, TexCoordCountAt, NormalCountAt }) {
        QTest::addRow("count at %d negative", field) << WithInt(box, field, -1) << false << 0;
        QTest::addRow("count at %d huge", field) << WithInt(box, field, INT_MAX) << false << 0;
    }
    // The smoothing group count is not checked, so even a negative one is accepted.
    QTest::newRow("negative smoothing group count") << WithInt(box, SmoothingGroupCountAt, -5) << true << 0;
    // 12 triangles have 36 corners. A normal count of 36 is accepted and 37 is refused; the byte
    // size does not change either way.
    QTest::newRow("more normals than corners") << WithInt(box, NormalCountAt, 37) << false << 0;
    QTest::newRow("normals up to the corners") << WithInt(box, NormalCountAt, 36) << true << 0;
    // Offset +4 is the second vertex index of triangle 5. The value 8 equals the vertex count, one
    // past the last valid index 7.
    QTest::newRow("vertex index = count") << WithInt(box, at.Triangle(5) + TriangleVertexAt + 4, 8) << false << 0;
    QTest::newRow("vertex index negative") << WithInt(box, at.Triangle(0) + TriangleVertexAt, -1) << false << 0;
    QTest::newRow("vertex index INT_MIN")
        << WithInt(box, at.Triangle(11) + TriangleVertexAt + 8, INT_MIN) << false << 0;
    // An out-of-range texture or normal index gives a warning and the mesh is kept. A bad vertex
    // index refuses the mesh.
    QTest::newRow("texcoord index out of range") << WithInt(box, at.Triangle(3) + TriangleTexCoordAt, 4) << true << 1;
    // The quad has no texture coordinates, so index 3 at the third corner warns, while the 0 that
    // the writer stores does not.
    QTest::newRow("texcoord index without texcoords")
        << WithInt(quad, quadAt.Triangle(1) + TriangleTexCoordAt + 8, 3) << true << 1;
    QTest::newRow("normal index out of range") << WithInt(box, at.Triangle(2) + TriangleNormalAt, 24) << true << 1;
    // Two bad indices in the same triangle give one warning each.
    QTest::newRow("normal and texcoord out of range")
        << WithInt(WithInt(box, at.Triangle(2) + TriangleNormalAt, -7), at.Triangle(2) + TriangleTexCoordAt, -1) << true
        << 2;
    QTest::newRow("smoothing group out of range is no fault")
        << WithInt(box, at.Triangle(2) + TriangleSmoothingAt, 99) << true << 0;
    QTest::newRow("edge vertex out of range") << WithInt(box, at.Edge(4) + EdgeVertex0At, 8) << false << 0;
    // triangle0 must lie in 0 to count-1. triangle1 may also be -1 for a boundary, but -2 or the
    // count is refused.
    QTest::newRow("edge triangle0 = -1") << WithInt(box, at.Edge(0) + EdgeTriangle0At, -1) << false << 0;
    QTest::newRow("edge triangle0 = count") << WithInt(box, at.Edge(0) + EdgeTriangle0At, 12) << false << 0;
    QTest::newRow("edge triangle1 = count") << WithInt(box, at.Edge(3) + EdgeTriangle1At, 12) << false << 0;
    QTest::newRow("edge triangle1 = -2") << WithInt(box, at.Edge(3) + EdgeTriangle1At, -2) << false << 0;
    QTest::newRow("edge triangle1 = -1 is a boundary") << WithInt(box, at.Edge(3) + EdgeTriangle1At, -1) << true << 0;
    // A negative group run is refused. A run of 13 past the 12 triangles is kept with a warning,
    // and a short run of 5 is kept silently.
    QTest::newRow("group triangle count negative")
        << WithInt(box, at.Group(0) + GroupTriangleCountAt, -1) << false << 0;
    QTest::newRow("groups run past the triangles") << WithInt(box, at.Group(0) + GroupTriangleCountAt, 13) << true << 1;
    QTest::newRow("groups cover fewer triangles") << WithInt(box, at.Group(0) + GroupTriangleCountAt, 5) << true << 0;
}

void TestTvgReader::damagedFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(int, warnings);
    TvgReader reader;
    TvgMesh mesh;
    QCOMPARE(reader.Read(bytes, mesh), accepted);
    if (accepted) {
        QVERIFY(reader.GetErrorString().isEmpty());
        QCOMPARE(reader.GetWarnings().size(), warnings);
    } else {
        QVERIFY(!reader.GetErrorString().isEmpty());
        // A refused mesh leaves nothing behind.
        QVERIFY(mesh.triangles.empty() && mesh.vertices.empty() && mesh.matGroups.empty());
    }
}

// The name field is 64 bytes at the group start and the texture field is 64 bytes at offset 116.
// With no NUL, the name yields 63 bytes and the texture all 64. The triangle count at 180 staying
// 12 shows that neither read spilled into the next field.
void TestTvgReader::nameFieldsStayInside()
{
    QByteArray bytes = BoxMesh();
    const TvgLayout at(bytes);
    // Both name fields filled to the last byte, with no NUL.
    bytes.replace(at.Group(0), 64, QByteArray(64, 'n'));
    bytes.replace(at.Group(0) + GroupTextureAt, 64, QByteArray(64, 't'));
    TvgReader reader;
    TvgMesh mesh;
    QVERIFY(reader.Read(bytes, mesh));
    const TVG::MatGroup& g = mesh.matGroups[0];
    QCOMPARE(TVG::FieldText(g.name), QByteArray(63, 'n'));
    QCOMPARE(TVG::FieldText(g.textureName), QByteArray(64, 't'));
    QCOMPARE(g.triangleCount, 12);
}

void TestTvgReader::emptyMesh()
{
    TvgWriter writer;
    TvgReader reader;
    TvgMesh mesh;
    // A writer with nothing added produces an empty mesh, which reads without error.
    QVERIFY(reader.Read(writer.ToBytes(), mesh));
    QCOMPARE(mesh.header.matGroupCount, 0);
    QVERIFY(mesh.triangles.empty());
}

QTEST_GUILESS_MAIN(TestTvgReader)
#include "test_tvg_reader.moc"
