/*
 * Tests Geometry as built from TVG bytes, without any OpenGL context. The fixtures come from
 * TvgWriter builders, or from real bytes patched in place by WithInt at offsets that TvgLayout
 * finds. The tests check several things: counts and groups read from the cabinet, runs of group
 * triangles cut back to fit, refusal of short or repeated input, area-weighted normals,
 * out-of-range indices, ray picking, plane tests and silhouette edges. LogCapture is opened before
 * each Geometry is built, so it counts the problems that the build logs.
 */
#include "geometry.h"
#include "log_capture.h"
#include "tvg_bytes.h"
#include "tvg_writer.h"

#include <QDataStream>
#include <QTest>

#include <cmath>

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsCabinet();
    void groupOfTriangle_data();
    void groupOfTriangle();
    void runsCutBackAtTheLastTriangle();
    void refusedBytesGiveNoMesh();
    void secondInitIsRefused();
    void boxNormalsAreFlat();
    void normals_data();
    void normals();
    void outOfRangeIndicesAreSubstituted();
    void rayPicking_data();
    void rayPicking();
    void pickMatGroup_data();
    void pickMatGroup();
    void missLeavesResultsAlone();
    void volume();
    void silhouette_data();
    void silhouette();
    void boundaryEdgesNeverSilhouette();
};

namespace {

const Vec3 Origin(0.0f, 0.0f, 0.0f);

// Compares each component on its own, not by distance, so a diagonal error of up to eps times the
// square root of three still passes.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-5f)
{
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// Box from the origin to (1,1,1); the tests expect 12 triangles in one group named Box.
QByteArray UnitBox()
{
    return TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
}

// One triangle in the plane x = 5; wound so that its face normal is -x, or +x when reversed.
QByteArray TriangleAtX5(bool reversed)
{
    TvgWriter w;
    w.BeginGroup(QByteArrayLiteral("Wall"), Vec3(1.0f, 1.0f, 1.0f));
    const int a = w.AddVertex(Vec3(5.0f, 0.0f, 0.0f));
    const int b = w.AddVertex(Vec3(5.0f, 0.0f, 1.0f));
    const int c = w.AddVertex(Vec3(5.0f, 1.0f, 0.0f));
    // Swapping b and c reverses the winding. With b - a = (0,0,1) and c - a = (0,1,0), their cross
    // product is (-1,0,0); reversed, it is (+1,0,0).
    const int v[3] = { a, reversed ? c : b, reversed ? b : c };
    const int none[3] = { 0, 0, 0 };
    w.AddTriangle(v, none, none, 0, 0);
    // One normal, matching the zero normal indices that were given to AddTriangle.
    w.normalCount = 1;
    w.BuildEdges();
    return w.ToBytes();
}

} // namespace

void TestGeometry::readsCabinet()
{
    // The cabinet fixture has a body run of triangles 0 to 11 and a door run of triangles 12 and
    // 13. Its box reaches y = -0.01 because the door stands just in front of the body face at y =
    // 0.
    const Geometry g(TvgWriter::MakeCabinet());
    QVERIFY(g.IsInitialised());
    QVERIFY(!g.IsUploaded());
    QCOMPARE(g.GetMatGroupCount(), 2);
    QCOMPARE(g.GetTriangleCount(), 14);
    QCOMPARE(g.GetVertexCount(), 12);
    QCOMPARE(g.GetEdgeCount(), 23);
    QCOMPARE(g.GetTexCoordCount(), 4);
    QCOMPARE(g.GetNormalCount(), 28);
    QCOMPARE(g.GetSmoothingGroupCount(), 7);
    QCOMPARE(g.GetBox().min, Vec3(0.0f, -0.01f, 0.0f));
    QCOMPARE(g.GetBox().max, Vec3(0.6f, 0.5f, 0.8f));
    const MatGroup& body = g.GetMatGroups()[0];
    const MatGroup& door = g.GetMatGroups()[1];
    QCOMPARE(body.GetName(), QStringLiteral("Корпус"));
    QVERIFY(body.textureName.isEmpty());
    QCOMPARE(body.firstTriangle, 0);
    QCOMPARE(body.triangleCount, 12);
    QCOMPARE(door.GetName(), QStringLiteral("Фасад"));
    QCOMPARE(door.textureName, QStringLiteral("checker.png"));
    QCOMPARE(door.firstTriangle, 12);
    QCOMPARE(door.triangleCount, 2);
    // Nothing of OpenGL exists before the first upload.
    QCOMPARE(door.geometryList, 0u);
    QCOMPARE(door.materialList, 0u);
    QCOMPARE(g.GetOutlineList(), 0u);
}

void TestGeometry::groupOfTriangle_data()
{
    QTest::addColumn<int>("triangle");
    QTest::addColumn<int>("group");
    // The rows hit both ends of each run; an index outside 0 to 13, on either side, gives -1.
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last of the body") << 11 << 0;
    QTest::newRow("first of the door") << 12 << 1;
    QTest::newRow("last") << 13 << 1;
    QTest::newRow("past the end") << 14 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestGeometry::groupOfTriangle()
{
    QFETCH(int, triangle);
    QFETCH(int, group);
    const Geometry g(TvgWriter::MakeCabinet());
    QCOMPARE(g.GetMatGroupOfTriangle(triangle), group);
}

void TestGeometry::runsCutBackAtTheLastTriangle()
{
    const QByteArray cabinet = TvgWriter::MakeCabinet();
    const TvgLayout at(cabinet);
    LogCapture log;
    // Group 0's stored count of 12 is patched to 13. The body then takes triangles 0 to 12, and
    // the door starts at 13 and keeps 1 of its stored 2, because only 14 triangles exist. The
    // stored record stays at 2, and one problem is logged.
    const Geometry g(WithInt(cabinet, at.Group(0) + GroupTriangleCountAt, 13));
    QVERIFY(g.IsInitialised());
    QCOMPARE(log.Problems(), 1);
    QCOMPARE(g.GetMatGroups()[0].triangleCount, 13);
    QCOMPARE(g.GetMatGroups()[1].firstTriangle, 13);
    QCOMPARE(g.GetMatGroups()[1].triangleCount, 1);
    QCOMPARE(g.GetMatGroups()[1].record.triangleCount, 2);
    QCOMPARE(g.GetMatGroupOfTriangle(13), 1);

    // With a count of 100, the body is cut back to all 14 triangles, and the door starts at 14
    // with none.
    const Geometry none(WithInt(cabinet, at.Group(0) + GroupTriangleCountAt, 100));
    QCOMPARE(none.GetMatGroups()[0].triangleCount, 14);
    QCOMPARE(none.GetMatGroups()[1].firstTriangle, 14);
    QCOMPARE(none.GetMatGroups()[1].triangleCount, 0);
}

void TestGeometry::refusedBytesGiveNoMesh()
{
    const QByteArray box = UnitBox();
    LogCapture log;
    // The first 500 bytes are refused with exactly one log line, and that line names InitFromTVG;
    // the whole box is accepted.
    QVERIFY(!Geometry::FromTVG(box.left(500)));
    QCOMPARE(log.Count(QStringLiteral("Geometry::InitFromTVG")), 1);
    QCOMPARE(log.Problems(), 1);
    QVERIFY(Geometry::FromTVG(box));

    // Building from a stream that ends after 100 bytes leaves the mesh uninitialised and empty,
    // and leaves the stream's error status for the caller to see.
    QDataStream stream(box.left(100));
    const Geometry g(stream);
    QVERIFY(!g.IsInitialised());
    QCOMPARE(g.GetTriangleCount(), 0);
    QVERIFY(stream.status() != QDataStream::Ok);
}

void TestGeometry::secondInitIsRefused()
{
    Geometry g(UnitBox());
    LogCapture log;
    // The refused second init must keep the box untouched: still 12 triangles, and group 0 still
    // named Box.
    QVERIFY(!g.InitFromTVG(TvgWriter::MakeCabinet()));
    QCOMPARE(log.Count(QStringLiteral("Попытка повторной инициализации")), 1);
    QCOMPARE(g.GetTriangleCount(), 12);
    QCOMPARE(g.GetMatGroups()[0].GetName(), QStringLiteral("Box"));

    // A default-constructed Geometry takes its first InitFromTVG.
    Geometry empty;
    QVERIFY(!empty.IsInitialised());
    QVERIFY(empty.InitFromTVG(UnitBox()));
    QCOMPARE(empty.GetTriangleCount(), 12);
}

void TestGeometry::boxNormalsAreFlat()
{
    const Geometry g(UnitBox());
    for (int i = 0; i < g.GetTriangleCount(); ++i) {
        const Vec3 face = Normalized(g.GetTriangles()[size_t(i)].faceNormal);
        // QCOMPARE on floats uses fuzzy comparison, so a length close to 1 passes.
        QCOMPARE(face.GetLength(), 1.0f);
        for (int k = 0; k < 3; ++k)
            QVERIFY2(Near(g.GetCornerNormal(i, k), face), qPrintable(QStringLiteral("%1/%2").arg(i).arg(k)));
    }
    // Face normals keep twice the area.
    QCOMPARE(g.GetTriangles()[0].faceNormal, Vec3(0.0f, 0.0f, -1.0f));
}

void TestGeometry::normals_data()
{
    QTest::addColumn<int>("thirdGroup");
    QTest::addColumn<bool>("thirdCounts");
    // Group 1 equals smoothingGroupCount below, so it is the first out-of-range value above the
    // top; -1 is the one below the bottom.
    QTest::newRow("valid group adds") << 0 << true;
    QTest::newRow("group -1 adds nothing") << -1 << false;
    QTest::newRow("group = count adds nothing") << 1 << false;
}

void TestGeometry::normals()
{
    QFETCH(int, thirdGroup);
    QFETCH(bool, thirdCounts);
    // Two triangles of different area share normal 0 at v0; a third shares it too, in the group
    // under test, and owns normal 5 alone.
    TvgWriter w;
    w.BeginGroup(QByteArrayLiteral("N"), Vec3(1.0f, 1.0f, 1.0f));
    const int v0 = w.AddVertex(Vec3(0.0f, 0.0f, 0.0f));
    const int v1 = w.AddVertex(Vec3(1.0f, 0.0f, 0.0f));
    const int v2 = w.AddVertex(Vec3(0.0f, 1.0f, 0.0f));
    const int v3 = w.AddVertex(Vec3(0.0f, 0.0f, 2.0f));
    const int uv[3] = { 0, 0, 0 };
    // Face normals as cross products of the edges from the first corner: t0 gives (1,0,0) x
    // (0,1,0) = (0,0,1); t1 gives (0,0,2) x (1,0,0) = (0,2,0); t2 gives (-1,1,0) x (-1,0,2) =
    // (2,2,1).
    const int t0[3] = { v0, v1, v2 }, n0[3] = { 0, 1, 2 };
    const int t1[3] = { v0, v3, v1 }, n1[3] = { 0, 3, 4 };
    // Normal 0 is shared through its index, even at corner v1, where t2 has no v0.
    const int t2[3] = { v1, v2, v3 }, n2[3] = { 0, 5, 5 };
    w.AddTriangle(t0, uv, n0, 0, 0);
    w.AddTriangle(t1, uv, n1, 0, 0);
    w.AddTriangle(t2, uv, n2, thirdGroup, 0);
    // Makes group 0 the only valid smoothing group.
    w.smoothingGroupCount = 1;
    w.normalCount = 6;
    w.BuildEdges();
    const Geometry g(w.ToBytes());
    QVERIFY(g.IsInitialised());

    // Area-weighted: (0,0,1) from the first, (0,2,0) from the second, (2,2,1) from the third.
    const Vec3 sum = thirdCounts ? Vec3(2.0f, 4.0f, 2.0f) : Vec3(0.0f, 2.0f, 1.0f);
    QVERIFY(Near(g.GetNormals()[0], Normalized(sum)));
    QVERIFY(Near(g.GetCornerNormal(0, 0), Normalized(sum)));
    QVERIFY(Near(g.GetCornerNormal(1, 0), Normalized(sum)));
    // Normal 1 is used only by t0, so it is t0's face direction.
    QVERIFY(Near(g.GetNormals()[1], Vec3(0.0f, 0.0f, 1.0f)));
    if (thirdCounts) {
        QVERIFY(Near(g.GetNormals()[5], Normalized(Vec3(2.0f, 2.0f, 1.0f))));
    } else {
        // Nothing reached normal 5: it stays zero rather than NaN, and its corners shade flat.
        QCOMPARE(g.GetNormals()[5], Vec3::Zero);
        // Corner 1 of t2 uses normal 5, so it falls back to the face normal (2,2,1). That vector
        // has length 3, which gives (2/3, 2/3, 1/3).
        QVERIFY(Near(g.GetCornerNormal(2, 1), Vec3(2.0f / 3.0f, 2.0f / 3.0f, 1.0f / 3.0f)));
    }
    // Also covers normals 2 to 4, each reached by a single triangle.
    for (const Vec3& n : g.GetNormals())
        QVERIFY(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
}

void TestGeometry::outOfRangeIndicesAreSubstituted()
{
    const QByteArray box = UnitBox();
    const TvgLayout at(box);
    LogCapture log;
    // Corner index k of triangle 3 lies 4·k bytes past each array's offset. This sets corner 1's
    // texcoord index to 77 and corner 2's normal index to -3, two bad indices and so two logged
    // problems.
    QByteArray damaged = WithInt(box, at.Triangle(3) + TriangleTexCoordAt + 4, 77);
    damaged = WithInt(damaged, at.Triangle(3) + TriangleNormalAt + 8, -3);
    const Geometry g(damaged);
    QVERIFY(g.IsInitialised());
    QCOMPARE(log.Problems(), 2);
    // The bad texcoord reads as (0,0), while corner 2's texcoord is unaffected. The bad normal
    // falls back to the normalized face normal.
    QCOMPARE(g.GetCornerTexCoord(3, 1), Vec2(0.0f, 0.0f));
    QCOMPARE(g.GetCornerTexCoord(3, 2), Vec2(0.0f, 1.0f));
    QVERIFY(Near(g.GetCornerNormal(3, 2), Normalized(g.GetTriangles()[3].faceNormal)));

    // A mesh with no texcoords gives (0,0) at every corner of both triangles.
    const Geometry quad(TvgWriter::MakeQuadWithoutTexCoords());
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 3; ++k)
            QCOMPARE(quad.GetCornerTexCoord(i, k), Vec2(0.0f, 0.0f));
    }
}

void TestGeometry::rayPicking_data()
{
    QTest::addColumn<QByteArray>("mesh");
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");
    QTest::addColumn<Vec3>("normal");

    const QByteArray facing = TriangleAtX5(false);
    const QByteArray away = TriangleAtX5(true);
    const Vec3 x(1.0f, 0.0f, 0.0f);
    // From x = 0, the plane x = 5 is 5 lengths of dir away; with dir doubled, the same point is at
    // t = 2.5.
    QTest::newRow("facing triangle") << facing << Vec3(0.0f, 0.25f, 0.25f) << x << true << 5.0f << -x;
    QTest::newRow("t counts lengths of dir") << facing << Vec3(0.0f, 0.25f, 0.25f) << 2.0f * x << true << 2.5f << -x;
    // Triangles are hit only from their front, so the reversed one is missed from x < 5 but hit
    // from x = 10 along -x.
    QTest::newRow("triangle facing away") << away << Vec3(0.0f, 0.25f, 0.25f) << x << false << 0.0f << Origin;
    QTest::newRow("reversed seen from behind") << away << Vec3(10.0f, 0.25f, 0.25f) << -x << true << 5.0f << x;
    // The triangle covers y + z ≤ 1 on its plane; (0.75, 0.75) sums to 1.5.
    QTest::newRow("outside the triangle") << facing << Vec3(0.0f, 0.75f, 0.75f) << x << false << 0.0f << Origin;
    QTest::newRow("box behind the origin") << facing << Vec3(10.0f, 0.25f, 0.25f) << x << false << 0.0f << Origin;
    // From x = -1, the face x = 0 is at t = 1; from z = 3 going down, the top z = 1 is at t = 2.
    QTest::newRow("box from outside") << UnitBox() << Vec3(-1.0f, 0.5f, 0.3f) << x << true << 1.0f << -x;
    QTest::newRow("box from above") << UnitBox() << Vec3(0.2f, 0.7f, 3.0f) << Vec3(0.0f, 0.0f, -1.0f) << true << 2.0f
                                    << Vec3(0.0f, 0.0f, 1.0f);
    // From inside, every box face is seen from behind, so nothing is hit.
    QTest::newRow("box from inside") << UnitBox() << Vec3(0.5f, 0.5f, 0.5f) << x << false << 0.0f << Origin;
    // From y = -1, the door at y = -0.01 comes at t = 0.99, before the body face at t = 1.
    QTest::newRow("door before body") << TvgWriter::MakeCabinet() << Vec3(0.3f, -1.0f, 0.2f) << Vec3(0.0f, 1.0f, 0.0f)
                                      << true << 0.99f << Vec3(0.0f, -1.0f, 0.0f);
}

void TestGeometry::rayPicking()
{
    QFETCH(QByteArray, mesh);
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(bool, hit);
    QFETCH(float, t);
    QFETCH(Vec3, normal);
    const Geometry g(mesh);
    // Sentinel values, so the test can tell whether the call wrote its outputs; the three-argument
    // overload must give the same t.
    float gotT = -7.0f;
    Vec3 gotNormal = Origin;
    QCOMPARE(g.IntersectRay(origin, dir, gotT, gotNormal), hit);
    float onlyT = -7.0f;
    QCOMPARE(g.IntersectRay(origin, dir, onlyT), hit);
    if (hit) {
        QVERIFY2(std::fabs(gotT - t) < 1e-5f, qPrintable(QString::number(double(gotT))));
        QCOMPARE(onlyT, gotT);
        QVERIFY(Near(gotNormal, normal));
    }
}

void TestGeometry::pickMatGroup_data()
{
    QTest::addColumn<QByteArray>("mesh");
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("null");

    const QByteArray cabinet = TvgWriter::MakeCabinet();
    QTest::newRow("door") << cabinet << Vec3(0.3f, -1.0f, 0.2f) << QStringLiteral("Фасад") << false;
    QTest::newRow("body beside the door") << cabinet << Vec3(0.01f, -1.0f, 0.4f) << QStringLiteral("Корпус") << false;
    // An origin at x = 2 lies outside the cabinet's x range of 0 to 0.6, so the ray never meets
    // its box and the result is a null string.
    QTest::newRow("box missed") << cabinet << Vec3(2.0f, -1.0f, 0.4f) << QString() << true;
    // Along (1,1,0), from (4,-0.5,0.9), the ray reaches x = 5 at t = 1, at point (5, 0.5, 0.9).
    // That point is inside the bounds but has y + z = 1.4 > 1, so it misses the triangle. The
    // result is an empty but non-null string.
    QTest::newRow("box met, no triangle") << TriangleAtX5(false) << Vec3(4.0f, -0.5f, 0.9f) << QString() << false;
}

void TestGeometry::pickMatGroup()
{
    QFETCH(QByteArray, mesh);
    QFETCH(Vec3, origin);
    QFETCH(QString, group);
    QFETCH(bool, null);
    const Geometry g(mesh);
    Vec3 dir(0.0f, 1.0f, 0.0f);
    // Only the box-met row needs the diagonal direction.
    if (!null && group.isEmpty())
        dir = Vec3(1.0f, 1.0f, 0.0f);
    float t = -1.0f;
    const QString picked = g.PickMatGroup(origin, dir, t);
    QCOMPARE(picked, group);
    QCOMPARE(picked.isNull(), null);
    if (!group.isEmpty())
        QVERIFY(t > 0.9f && t < 1.1f);
}

void TestGeometry::missLeavesResultsAlone()
{
    const Geometry g(UnitBox());
    float t = 42.0f;
    Vec3 normal(1.0f, 2.0f, 3.0f);
    // A miss must leave the caller's t and normal exactly as they were.
    QVERIFY(!g.IntersectRay(Vec3(5.0f, 5.0f, 5.0f), Vec3(1.0f, 0.0f, 0.0f), t, normal));
    QCOMPARE(t, 42.0f);
    QCOMPARE(normal, Vec3(1.0f, 2.0f, 3.0f));
    // A default-constructed Geometry has no triangles: it never hits and picks a null name.
    const Geometry empty;
    QVERIFY(!empty.IntersectRay(Origin, Vec3(1.0f, 0.0f, 0.0f), t));
    QVERIFY(empty.PickMatGroup(Origin, Vec3(1.0f, 0.0f, 0.0f), t).isNull());
}

void TestGeometry::volume()
{
    const Geometry g(UnitBox());
    // The vertices at x = 1 give 1 - 0.5 > 0 for beyondHalf, 1 - 2 < 0 for beyondTwo, and exactly
    // 0 for atOne. The vertices at z = 0 give 0.5 > 0 for belowHalf.
    const Plane beyondHalf(Vec3(1.0f, 0.0f, 0.0f), -0.5f);
    const Plane belowHalf(Vec3(0.0f, 0.0f, -1.0f), 0.5f);
    const Plane beyondTwo(Vec3(1.0f, 0.0f, 0.0f), -2.0f);
    // Touching the plane is not in front.
    const Plane atOne(Vec3(1.0f, 0.0f, 0.0f), -1.0f);
    QVERIFY(g.HasVertexInFront(beyondHalf));
    QVERIFY(!g.HasVertexInFront(beyondTwo));
    QVERIFY(!g.HasVertexInFront(atOne));
    // An empty plane list passes, even for a mesh with no vertices. One plane with no vertex in
    // front makes the whole volume test fail.
    QVERIFY(g.IsInVolume({}));
    QVERIFY(g.IsInVolume({ beyondHalf, belowHalf }));
    QVERIFY(!g.IsInVolume({ beyondHalf, beyondTwo }));

    const Geometry empty;
    QVERIFY(!empty.HasVertexInFront(beyondHalf));
    QVERIFY(empty.IsInVolume({}));
}

void TestGeometry::silhouette_data()
{
    QTest::addColumn<bool>("orthographic");
    QTest::addColumn<Vec3>("eyeOrDirection");
    // Orthographic rows give a view direction and perspective rows an eye position, all off every
    // axis. The eye (2,3,4) sits just outside the corner (1,1,1).
    QTest::newRow("direction") << true << Vec3(1.0f, 2.0f, 3.0f);
    QTest::newRow("opposite direction") << true << Vec3(-1.0f, -2.0f, -3.0f);
    QTest::newRow("eye far out") << false << Vec3(-50.0f, -100.0f, -150.0f);
    QTest::newRow("eye near a corner") << false << Vec3(2.0f, 3.0f, 4.0f);
}

void TestGeometry::silhouette()
{
    QFETCH(bool, orthographic);
    QFETCH(Vec3, eyeOrDirection);
    // Seen off every axis, a box outlines a hexagon: six of its twelve edges, no diagonal.
    const Geometry g(UnitBox());
    int count = 0;
    for (int i = 0; i < g.GetEdgeCount(); ++i) {
        if (!g.IsSilhouetteEdge(i, orthographic, eyeOrDirection))
            continue;
        ++count;
        const TVG::Edge& e = g.GetEdges()[size_t(i)];
        const Vec3 d = g.GetVertices()[size_t(e.vertex0)] - g.GetVertices()[size_t(e.vertex1)];
        // A sum of absolute components equal to 1 means an axis-aligned unit edge, not a face
        // diagonal.
        QCOMPARE(std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z), 1.0f);
    }
    QCOMPARE(count, 6);
}

void TestGeometry::boundaryEdgesNeverSilhouette()
{
    const Geometry g(TvgWriter::MakeQuadWithoutTexCoords());
    const Vec3 views[] = { Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, -1.0f), Vec3(1.0f, 0.0f, 0.0f),
        Vec3(0.3f, -5.0f, 0.0f), Vec3(0.5f, 0.5f, 3.0f) };
    for (const Vec3& view : views) {
        for (bool orthographic : { true, false }) {
            for (int i = 0; i < g.GetEdgeCount(); ++i) {
                // triangle1 == -1 marks an edge with only one triangle; in neither projection may
                // such an edge count as silhouette, from any of the views.
                if (g.GetEdges()[size_t(i)].triangle1 == -1)
                    QVERIFY(!g.IsSilhouetteEdge(i, orthographic, view));
            }
        }
    }
}

// No QApplication with a GUI is needed, because nothing here touches OpenGL.
QTEST_GUILESS_MAIN(TestGeometry)
#include "test_geometry.moc"
