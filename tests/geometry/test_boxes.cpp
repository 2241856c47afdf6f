/*
 * Checks Box: growth from an empty box, memory layout and corner order, point and box containment,
 * plane classification, segment intersection, and the overlap test for two boxes under transforms.
 * Most rows use UnitBox, the closed cube from 0 to 1. The rows pin behaviour callers depend on:
 * faces and corners count as inside for Contains and Intersects but touching counts as apart for
 * IntersectsTransformed; ClassifyPlane gives 1, 2 or 3 for in front, behind and straddling;
 * IntersectSegment reports the first face it tries in a fixed order, not the nearest. Overlap
 * tests run with both argument orders to show they are symmetric.
 */
#include "math_test_util.h"

#include "box.h"
#include "mat34.h"
#include "plane.h"
#include "scalar_math.h"
#include "vec3.h"

#include <QTest>

#include <cstring>

namespace {

using tvp::Pi;

const Box UnitBox(Vec3(0.0f), Vec3(1.0f));

} // namespace

class TestBoxes : public QObject
{
    Q_OBJECT

private slots:
    void extend();
    void layoutAndCorners();
    void containsPoint_data();
    void containsPoint();
    void containsAndIntersectsBox_data();
    void containsAndIntersectsBox();
    void classifyPlane_data();
    void classifyPlane();
    void intersectSegment_data();
    void intersectSegment();
    void intersectsTransformed_data();
    void intersectsTransformed();
};

void TestBoxes::extend()
{
    // A default box is inverted, min above max, with max at -10000 on each axis, so that the first
    // Extend sets both bounds.
    Box box;
    QVERIFY(box.min.x > box.max.x);
    QCOMPARE(box.min, Box::Empty.min);
    QCOMPARE(box.max, Vec3(-10000.0f));

    // The first point sets both bounds.
    box.Extend(Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(box.min, Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(box.max, Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(box.GetVolume(), 0.0f);

    box.Extend(Vec3(-1.0f, 4.0f, 3.5f));
    box.Extend(Vec3(0.0f, 3.0f, 3.2f));
    QCOMPARE(box.min, Vec3(-1.0f, 2.0f, 3.0f));
    QCOMPARE(box.max, Vec3(1.0f, 4.0f, 3.5f));
    // Extents 2 by 2 by 0.5 give a volume of 2.
    QCOMPARE(box.GetVolume(), 2.0f);
    // Midpoints of -1 and 1, of 2 and 4, and of 3 and 3.5.
    QCOMPARE(box.GetCenter(), Vec3(0.0f, 3.0f, 3.25f));
}

void TestBoxes::layoutAndCorners()
{
    // Stored as 24 bytes, min first.
    const float raw[6] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    Box box;
    // Copying six raw floats only works while Box is exactly two Vec3 with no padding and min
    // first.
    std::memcpy(&box, raw, sizeof raw);
    QCOMPARE(box.min, Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(box.max, Vec3(4.0f, 5.0f, 6.0f));

    Vec3 c[8];
    box.GetCorners(c);
    // Corners 0 to 3 run around the min z face from the min corner through max x, then max x and
    // max y, then max y; 4 to 7 repeat this at max z.
    const Vec3 expected[8] = {
        Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 2.0f, 3.0f), Vec3(4.0f, 5.0f, 3.0f), Vec3(1.0f, 5.0f, 3.0f),
        Vec3(1.0f, 2.0f, 6.0f), Vec3(4.0f, 2.0f, 6.0f), Vec3(4.0f, 5.0f, 6.0f), Vec3(1.0f, 5.0f, 6.0f),
    };
    for (int i = 0; i < 8; ++i)
        QCOMPARE(c[i], expected[i]);
}

void TestBoxes::containsPoint_data()
{
    QTest::addColumn<Vec3>("p");
    QTest::addColumn<bool>("inside");

    QTest::newRow("centre") << Vec3(0.5f) << true;
    // Bounds are inclusive on every axis.
    QTest::newRow("corner is included") << Vec3(1.0f, 0.0f, 1.0f) << true;
    QTest::newRow("on a face") << Vec3(0.5f, 1.0f, 0.5f) << true;
    // nextafter gives the smallest float above 1, so one step past the face already falls outside.
    QTest::newRow("just outside x") << Vec3(std::nextafter(1.0f, 2.0f), 0.5f, 0.5f) << false;
    QTest::newRow("below") << Vec3(0.5f, 0.5f, -0.1f) << false;
}

void TestBoxes::containsPoint()
{
    QFETCH(Vec3, p);
    QFETCH(bool, inside);

    QCOMPARE(UnitBox.Contains(p), inside);
}

void TestBoxes::containsAndIntersectsBox_data()
{
    QTest::addColumn<Box>("other");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<bool>("intersects");

    QTest::newRow("itself") << UnitBox << true << true;
    QTest::newRow("inside touching faces") << Box(Vec3(0.0f, 0.2f, 0.0f), Vec3(1.0f, 0.8f, 0.5f)) << true << true;
    // Sharing a face or only a corner counts as intersecting, though not as containing.
    QTest::newRow("sharing the face x = 1") << Box(Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 1.0f, 1.0f)) << false << true;
    QTest::newRow("sharing only a corner") << Box(Vec3(1.0f), Vec3(2.0f)) << false << true;
    QTest::newRow("overlapping") << Box(Vec3(0.5f), Vec3(1.5f)) << false << true;
    QTest::newRow("enclosing") << Box(Vec3(-1.0f), Vec3(2.0f)) << false << true;
    QTest::newRow("apart along y only") << Box(Vec3(0.0f, 1.1f, 0.0f), Vec3(1.0f, 2.0f, 1.0f)) << false << false;
    QTest::newRow("apart below") << Box(Vec3(0.0f, 0.0f, -2.0f), Vec3(1.0f, 1.0f, -0.5f)) << false << false;
}

void TestBoxes::containsAndIntersectsBox()
{
    QFETCH(Box, other);
    QFETCH(bool, contains);
    QFETCH(bool, intersects);

    QCOMPARE(UnitBox.Contains(other), contains);
    QCOMPARE(UnitBox.Intersects(other), intersects);
    QCOMPARE(other.Intersects(UnitBox), intersects);
}

void TestBoxes::classifyPlane_data()
{
    QTest::addColumn<Vec3>("normal");
    QTest::addColumn<float>("d");
    QTest::addColumn<int>("side");

    // The rows agree with the side given by the sign of normal·p + d: here z + 1 is at least 1
    // over the whole box, so it is in front.
    QTest::newRow("box in front of a floor below") << Vec3::UnitZ << 1.0f << 1;
    // Over the box -(x + y) - 0.5 lies between -2.5 and -0.5, so the whole box is behind.
    QTest::newRow("box behind a tilted plane") << Vec3(-1.0f, -1.0f, 0.0f) << -0.5f << 2;
    QTest::newRow("straddling") << Vec3(1.0f, 1.0f, 1.0f) << -1.0f << 3;
    QTest::newRow("touching a face counts as straddling") << Vec3::UnitX << 0.0f << 3;
    // The plane lies at y = 1.00005, 0.00005 beyond the face y = 1; it is still counted as
    // straddling, which the row relies on as a tolerance.
    QTest::newRow("within the tolerance of a face") << -Vec3::UnitY << 1.00005f << 3;
}

void TestBoxes::classifyPlane()
{
    QFETCH(Vec3, normal);
    QFETCH(float, d);
    QFETCH(int, side);

    Plane plane(normal, d);
    // Every row builds a fresh plane, so its octant is refreshed after construction and before
    // ClassifyPlane.
    plane.UpdateOctant();
    QCOMPARE(UnitBox.ClassifyPlane(plane), side);
}

void TestBoxes::intersectSegment_data()
{
    QTest::addColumn<Vec3>("p0");
    QTest::addColumn<Vec3>("p1");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");

    // The same value that intersectSegment puts in t beforehand, so a row expecting it shows t
    // left untouched.
    const float keep = 42.0f;
    // The min x face x = 0 lies a third of the way from -1 to 2.
    QTest::newRow("through the min x face")
        << Vec3(-1.0f, 0.5f, 0.5f) << Vec3(2.0f, 0.5f, 0.5f) << true << 1.0f / 3.0f;
    QTest::newRow("ending short of the box")
        << Vec3(0.5f, -1.0f, 0.5f) << Vec3(0.5f, -0.5f, 0.5f) << false << -1.0f;
    // With one end point in the closed box the call returns true without writing t, as the next
    // row shows for a start on a face.
    QTest::newRow("end point inside leaves t")
        << Vec3(-3.0f, 0.5f, 0.5f) << Vec3(0.5f, 0.5f, 0.5f) << true << keep;
    QTest::newRow("start point on a face leaves t")
        << Vec3(1.0f, 0.5f, 0.5f) << Vec3(3.0f, 0.5f, 0.5f) << true << keep;
    // Coming from +x the max x face is crossed first, but min x is tried first.
    QTest::newRow("first face in order, not the nearest")
        << Vec3(2.0f, 0.5f, 0.5f) << Vec3(-1.0f, 0.5f, 0.5f) << true << 2.0f / 3.0f;
    // Min x at t = 0.25 gives y = -0.5, off the face; max x at t = 0.75 gives y = 0.5, a hit. Min
    // y at t = 0.5 would be nearer but is tried later.
    QTest::newRow("max x tried before the nearer min y")
        << Vec3(-0.5f, -1.0f, 0.5f) << Vec3(1.5f, 1.0f, 0.5f) << true << 0.75f;
    // Z runs from 3 to -1: max z is reached at t = 0.5, but min z, tried first, gives t = 0.75.
    QTest::newRow("min z tried before the nearer max z")
        << Vec3(0.25f, 0.75f, 3.0f) << Vec3(0.25f, 0.75f, -1.0f) << true << 0.75f;
    QTest::newRow("through an edge")
        << Vec3(-1.0f, -1.0f, 0.5f) << Vec3(2.0f, 2.0f, 0.5f) << true << 1.0f / 3.0f;
    // A miss sets t to -1.
    QTest::newRow("passing beside")
        << Vec3(-1.0f, 1.5f, 0.5f) << Vec3(2.0f, 1.5f, 0.5f) << false << -1.0f;
    QTest::newRow("passing a corner outside")
        << Vec3(-0.5f, 1.2f, 0.5f) << Vec3(0.2f, 2.0f, 0.5f) << false << -1.0f;
}

void TestBoxes::intersectSegment()
{
    QFETCH(Vec3, p0);
    QFETCH(Vec3, p1);
    QFETCH(bool, hit);
    QFETCH(float, t);

    // Preset to keep, so the rows can tell a written t from an untouched one.
    float actual = 42.0f;
    QCOMPARE(UnitBox.IntersectSegment(p0, p1, actual), hit);
    QCOMPARE(actual, t);
}

void TestBoxes::intersectsTransformed_data()
{
    QTest::addColumn<Box>("a");
    QTest::addColumn<Mat34>("ma");
    QTest::addColumn<Box>("b");
    QTest::addColumn<Mat34>("mb");
    QTest::addColumn<bool>("overlap");

    const Box centred(Vec3(-0.5f), Vec3(0.5f));
    const Mat34 id;
    // A 45-degree turn about z makes a centred square into a diamond reaching 0.71 from its centre
    // along x and y.
    const Mat34 turned = Mat34::RotationZ(Pi / 4);
    QTest::newRow("touching along a face is apart")
        << UnitBox << id << Box(Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 1.0f, 1.0f)) << id << false;
    QTest::newRow("moved to touch is apart")
        << UnitBox << id << UnitBox << Mat34::Translation(Vec3(0.0f, 1.0f, 0.0f)) << false;
    QTest::newRow("overlapping by a little")
        << UnitBox << id << UnitBox << Mat34::Translation(Vec3(0.99f, 0.0f, 0.5f)) << true;
    QTest::newRow("one inside the other")
        << Box(Vec3(-2.0f), Vec3(2.0f)) << id << centred << Mat34::RotationZ(0.3f) << true;
    QTest::newRow("world boxes apart") << UnitBox << id << UnitBox << Mat34::Translation(Vec3(3.0f)) << false;
    // The world boxes of two diamonds overlap near their corners; their faces do not.
    QTest::newRow("turned a quarter of a half turn, apart")
        << centred << turned << centred << Mat34::Translation(Vec3(0.8f, 0.8f, 0.0f)) * turned << false;
    // Offset 0.6 along x: on either diagonal the centres are 0.42 apart, under the 1.0 the two
    // diamonds reach.
    QTest::newRow("turned a quarter of a half turn, overlapping")
        << centred << turned << centred << Mat34::Translation(Vec3(0.6f, 0.0f, 0.0f)) * turned << true;
    // On the diamond's diagonal the centres are (1 + 0.8)/√2 ≈ 1.27 apart, more than the diamond's
    // 0.5 plus the square's 0.71, so there is a gap; on x, y and z alone they overlap.
    QTest::newRow("turned box against an upright one, apart")
        << centred << turned << centred << Mat34::Translation(Vec3(1.0f, 0.8f, 0.2f)) << false;
    // With y at 0.5 the diagonal gap shrinks to 1.5/√2 ≈ 1.06, under 1.21, so they overlap.
    QTest::newRow("turned box against an upright one, overlapping")
        << centred << turned << centred << Mat34::Translation(Vec3(1.0f, 0.5f, 0.2f)) << true;
    QTest::newRow("scaled box reaching over")
        << UnitBox << Mat34::Scale(Vec3(2.0f)) << UnitBox << Mat34::Translation(Vec3(1.5f, 0.0f, 0.0f)) << true;
    // Flat boxes: their side faces have no normal.
    const Box panel(Vec3(-1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 1.0f));
    // The panel at y = 0 runs through the box spanning -0.5 to 0.5 in y.
    QTest::newRow("flat panel through a box")
        << panel << id << UnitBox << Mat34::Translation(Vec3(-0.5f, -0.5f, 0.0f)) << true;
    // The panel lies exactly on the box's min y face, and touching counts as apart.
    QTest::newRow("flat panel against a box face")
        << panel << id << UnitBox << Mat34::Translation(Vec3(-0.5f, 0.0f, 0.0f)) << false;
    QTest::newRow("rug under a box standing on it")
        << Box(Vec3(0.0f), Vec3(2.0f, 2.0f, 0.0f)) << id << UnitBox << Mat34::Translation(Vec3(0.5f, 0.5f, 0.0f))
        << false;
    QTest::newRow("rug through a box")
        << Box(Vec3(0.0f), Vec3(2.0f, 2.0f, 0.0f)) << id << UnitBox << Mat34::Translation(Vec3(0.5f, 0.5f, -0.5f))
        << true;
}

void TestBoxes::intersectsTransformed()
{
    QFETCH(Box, a);
    QFETCH(Mat34, ma);
    QFETCH(Box, b);
    QFETCH(Mat34, mb);
    QFETCH(bool, overlap);

    QCOMPARE(Box::IntersectsTransformed(a, ma, b, mb), overlap);
    QCOMPARE(Box::IntersectsTransformed(b, mb, a, ma), overlap);
}

// Runs without a GUI; these checks need no window.
QTEST_GUILESS_MAIN(TestBoxes)
#include "test_boxes.moc"
