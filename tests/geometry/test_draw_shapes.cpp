/*
 * Checks the vertex data that DrawShapes builds, and the 3D label queue, by reading the arrays and
 * the queue directly. init and cleanup both reset the shared geometry state, so the label count
 * each test asserts is not raised by labels queued in another row or test. Bracket and solid box
 * checks compare against Box::GetCorners, whose order test_boxes.cpp pins. Segment arrays hold
 * vertex pairs: even indices are starts and odd indices are ends.
 */
#include "math_test_util.h"

#include "box.h"
#include "draw_shapes.h"
#include "geometry_state.h"
#include "label3d.h"
#include "tvp_utils.h"
#include "vec3.h"

#include <QTest>

#include <vector>

// What the drawing functions send, without OpenGL: circle points, corner brackets, the solid box's
// triangles, and the label that a dimension line queues.
class TestDrawShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void circlePoints_data();
    void circlePoints();
    void cornerBracketsMeetMidEdgeAtHalf();
    void cornerBracketsPointInwards_data();
    void cornerBracketsPointInwards();
    void solidBoxTriangles();
    void dimensionLabel_data();
    void dimensionLabel();
    void dimensionLabelsQueueInOrder();
};

namespace {

// Edges of 4, 2 and 2 around the centre (1, 3, 1.5); the unequal lengths make a bracket laid along
// the wrong axis show.
const Box TestBox(Vec3(-1.0f, 2.0f, 0.5f), Vec3(3.0f, 4.0f, 2.5f));

} // namespace

void TestDrawShapes::init()
{
    ResetGeometryState();
}

void TestDrawShapes::cleanup()
{
    ResetGeometryState();
}

void TestDrawShapes::circlePoints_data()
{
    QTest::addColumn<Vec3>("centre");
    QTest::addColumn<float>("radius");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QList<Vec3>>("points");

    // Point k lies at angle 2πk / segments in the xy plane at the centre's z, starting on +x and
    // turning towards +y.
    QTest::newRow("4 segments of the unit circle")
        << Vec3(0.0f) << 1.0f << 4 << QList<Vec3> { Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(-1, 0, 0), Vec3(0, -1, 0) };
    // For radius 2 the 45-degree points are 2·cos 45° = √2 ≈ 1.414 out on each axis.
    const float d = 2.0f * std::sqrt(0.5f);
    QTest::newRow("8 segments about a raised centre")
        << Vec3(1.0f, 2.0f, 3.0f) << 2.0f << 8
        << QList<Vec3> { Vec3(3, 2, 3), Vec3(1 + d, 2 + d, 3), Vec3(1, 4, 3), Vec3(1 - d, 2 + d, 3), Vec3(-1, 2, 3),
               Vec3(1 - d, 2 - d, 3), Vec3(1, 0, 3), Vec3(1 + d, 2 - d, 3) };
    QTest::newRow("3 segments") << Vec3(0.0f) << 1.0f << 3
                                << QList<Vec3> { Vec3(1, 0, 0), Vec3(-0.5f, std::sqrt(0.75f), 0),
                                       Vec3(-0.5f, -std::sqrt(0.75f), 0) };
}

void TestDrawShapes::circlePoints()
{
    QFETCH(Vec3, centre);
    QFETCH(float, radius);
    QFETCH(int, segments);
    QFETCH(QList<Vec3>, points);
    // Guards the table against having a different number of points than segments.
    QCOMPARE(points.size(), segments);
    for (int k = 0; k < segments; ++k)
        COMPARE_NEAR(DrawShapes::CirclePoint(centre, radius, segments, k), points[k], 1e-6f);
    // The loop closes on the first point.
    COMPARE_NEAR(DrawShapes::CirclePoint(centre, radius, segments, segments), points[0], 1e-5f);
}

void TestDrawShapes::cornerBracketsMeetMidEdgeAtHalf()
{
    Vec3 v[DrawShapes::BoxCornerVertexCount];
    // Each corner gives three segments, one per axis, each reaching the given fraction of its
    // edge; at 0.5 they meet at the edge midpoints.
    DrawShapes::GetBoxCornerSegments(TestBox, 0.5f, v);
    // The 12 edge midpoints, each reached from both ends of its edge.
    Vec3 corners[8];
    TestBox.GetCorners(corners);
    // Edges in GetCorners numbering: the min z ring, the max z ring, then the four verticals.
    const int edges[12][2] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 4 }, { 0, 4 },
        { 1, 5 }, { 2, 6 }, { 3, 7 } };
    for (const auto& e : edges) {
        const Vec3 mid = (corners[e[0]] + corners[e[1]]) * 0.5f;
        int reached = 0;
        for (int i = 1; i < DrawShapes::BoxCornerVertexCount; i += 2)
            reached += v[i] == mid ? 1 : 0;
        QVERIFY2(reached == 2, toString(mid));
    }
    // Every segment starts at a corner.
    for (int i = 0; i < DrawShapes::BoxCornerVertexCount; i += 2)
        QVERIFY(std::find(corners, corners + 8, v[i]) != corners + 8);
}

void TestDrawShapes::cornerBracketsPointInwards_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<Vec3>("start");

    // The corners in drawing order.
    QTest::newRow("min x min y min z") << 0 << Vec3(-1.0f, 2.0f, 0.5f);
    QTest::newRow("max x min y min z") << 1 << Vec3(3.0f, 2.0f, 0.5f);
    QTest::newRow("min x max y min z") << 2 << Vec3(-1.0f, 4.0f, 0.5f);
    QTest::newRow("max x max y min z") << 3 << Vec3(3.0f, 4.0f, 0.5f);
    QTest::newRow("min x min y max z") << 4 << Vec3(-1.0f, 2.0f, 2.5f);
    QTest::newRow("max x max y max z") << 7 << Vec3(3.0f, 4.0f, 2.5f);
}

void TestDrawShapes::cornerBracketsPointInwards()
{
    QFETCH(int, corner);
    QFETCH(Vec3, start);
    Vec3 v[DrawShapes::BoxCornerVertexCount];
    DrawShapes::GetBoxCornerSegments(TestBox, 0.25f, v);
    // Edges 4, 2 and 2 long: brackets 1, 0.5 and 0.5 along x, y and z, towards the centre.
    const Vec3 towards(start.x < 1.0f ? 1.0f : -1.0f, start.y < 3.0f ? 0.5f : -0.5f, start.z < 1.5f ? 0.5f : -0.5f);
    // Each corner takes six vertices: its x, y and z segments in that order.
    const Vec3* s = v + 6 * corner;
    QCOMPARE(s[0], start);
    QCOMPARE(s[1], start + Vec3(towards.x, 0.0f, 0.0f));
    QCOMPARE(s[2], start);
    QCOMPARE(s[3], start + Vec3(0.0f, towards.y, 0.0f));
    QCOMPARE(s[4], start);
    QCOMPARE(s[5], start + Vec3(0.0f, 0.0f, towards.z));
}

void TestDrawShapes::solidBoxTriangles()
{
    Vec3 v[DrawShapes::SolidBoxVertexCount];
    DrawShapes::GetSolidBoxTriangles(TestBox, v);
    Vec3 p[8];
    TestBox.GetCorners(p);
    // Two triangles per face, as indices into GetCorners: min z, max x, max z, min x, max y, then
    // min y.
    const int order[36] = { 0, 1, 2, 0, 2, 3, 1, 5, 6, 1, 6, 2, 5, 4, 7, 5, 7, 6, 4, 0, 3, 4, 3, 7, 3, 2, 6, 3, 6, 7, 1,
        0, 4, 1, 4, 5 };
    for (int i = 0; i < 36; ++i)
        QCOMPARE(v[i], p[order[i]]);
    // One winding for all twelve: each normal points into the box, across its face.
    const Vec3 centre = TestBox.GetCenter();
    for (int t = 0; t < 12; ++t) {
        const Vec3* tri = v + 3 * t;
        const Vec3 normal = Cross(tri[1] - tri[0], tri[2] - tri[0]);
        QVERIFY2(Dot(normal, centre - tri[0]) > 0.0f, qPrintable(QStringLiteral("triangle %1").arg(t)));
        // The cross product is non-zero only if the triangle is not degenerate.
        QCOMPARE(normal.GetLength() > 0.0f, true);
    }
}

void TestDrawShapes::dimensionLabel_data()
{
    QTest::addColumn<Vec3>("a");
    QTest::addColumn<Vec3>("b");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Vec3>("position");
    QTest::addColumn<QString>("text");

    // The label sits at the midpoint and, with no text given, shows LengthToText of the distance.
    QTest::newRow("no label gives the length")
        << Vec3(0.0f) << Vec3(1.2f, 0.0f, 0.0f) << QString() << Vec3(0.6f, 0.0f, 0.0f) << tvp::LengthToText(1.2f);
    QTest::newRow("given label kept") << Vec3(0.0f) << Vec3(1.2f, 0.0f, 0.0f) << QStringLiteral("X")
                                      << Vec3(0.6f, 0.0f, 0.0f) << QStringLiteral("X");
    // The offset (0.3, 0.4, 0) is a 3-4-5 triangle, so the length is 0.5.
    QTest::newRow("slanted line measures its length") << Vec3(1.0f, 1.0f, 1.0f) << Vec3(1.3f, 1.4f, 1.0f) << QString()
                                                      << Vec3(1.15f, 1.2f, 1.0f) << tvp::LengthToText(0.5f);
    // A zero-length line still queues a label, at the point itself, with the text "0".
    QTest::newRow("zero length") << Vec3(2.0f) << Vec3(2.0f) << QString() << Vec3(2.0f) << QStringLiteral("0");
}

void TestDrawShapes::dimensionLabel()
{
    QFETCH(Vec3, a);
    QFETCH(Vec3, b);
    QFETCH(QString, label);
    QFETCH(Vec3, position);
    QFETCH(QString, text);
    QueueDimensionLabel(a, b, label);
    // The queue starts empty thanks to init, so exactly one label is there.
    QCOMPARE(GetLabels3D().size(), 1);
    COMPARE_NEAR(GetLabels3D().first().position, position, 1e-6f);
    QCOMPARE(GetLabels3D().first().text, text);
}

void TestDrawShapes::dimensionLabelsQueueInOrder()
{
    // Pins the LengthToText format that the "2 м" expected below relies on.
    QCOMPARE(tvp::LengthToText(1.2f), QStringLiteral("1 м 20 см"));
    // A label queued directly shares the list with dimension labels, and all are kept in call
    // order.
    QueueLabel3D(Label3D { Vec3(5.0f), QStringLiteral("1") });
    QueueDimensionLabel(Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f), QString());
    QueueDimensionLabel(Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f), QStringLiteral("B"));
    QCOMPARE(GetLabels3D().size(), 3);
    QCOMPARE(GetLabels3D()[0].text, QStringLiteral("1"));
    QCOMPARE(GetLabels3D()[1].text, QStringLiteral("2 м"));
    QCOMPARE(GetLabels3D()[2].text, QStringLiteral("B"));
}

// QTEST_MAIN creates the application object that QTest needs before running the slots.
QTEST_MAIN(TestDrawShapes)
#include "test_draw_shapes.moc"
