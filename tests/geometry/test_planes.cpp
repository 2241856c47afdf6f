/*
 * Checks the plane type against hand-worked numbers: construction from points or from a normal and
 * offset, signed distance and the band of ±0.0001 that counts as on the plane, ray and segment
 * hits, translation, flipping, projection and reflection, the box corners a plane's octant picks,
 * and the side planes built over a polygon. Each _data slot fills rows that QtTest runs one by one
 * through the slot of the same name, read back with QFETCH. Most cases measure against Floor, a
 * horizontal plane facing +z.
 */
#include "math_test_util.h"

#include "plane.h"
#include "vec3.h"

#include <QTest>

namespace {

// The plane z = height, facing up.
Plane Floor(float height)
{
    // With d = -height the signed distance is z - height: Floor(1) puts (0, 0, 3) two units in
    // front and (0, 0, 0) one unit behind.
    return Plane(Vec3::UnitZ, -height);
}

} // namespace

class TestPlanes : public QObject
{
    Q_OBJECT

private slots:
    void construct_data();
    void construct();
    void classify_data();
    void classify();
    void intersectRay_data();
    void intersectRay();
    void intersectSegment_data();
    void intersectSegment();
    void moveAndProject();
    void reflect();
    void boxVertices_data();
    void boxVertices();
    void sidePlanes_data();
    void sidePlanes();
    void sidePlanesOfTinyPolygons();
};

void TestPlanes::construct_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<Vec3>("normal");
    QTest::addColumn<float>("d");

    QTest::newRow("counter-clockwise points face the viewer")
        << Plane(Vec3::Zero, Vec3::UnitX, Vec3::UnitY) << Vec3::UnitZ << 0.0f;
    QTest::newRow("clockwise points face away")
        << Plane(Vec3::Zero, Vec3::UnitY, Vec3::UnitX) << -Vec3::UnitZ << 0.0f;
    // The offset is minus the normal's dot product with a point: the points lie at z = 2, so d =
    // -(1 × 2) = -2.
    QTest::newRow("raised points give the offset")
        << Plane(Vec3(0.0f, 0.0f, 2.0f), Vec3(3.0f, 0.0f, 2.0f), Vec3(0.0f, 5.0f, 2.0f)) << Vec3::UnitZ << -2.0f;
    // The edges from the first point are (0, 1, 0) and (0, 0, 1), whose cross product is +x; the
    // points lie at x = 1, so d = -1.
    const Vec3 points[3] = {Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 1.0f)};
    QTest::newRow("from an array of points") << Plane(points) << Vec3::UnitX << -1.0f;
    // The normal (0, 0, 2) comes out unit length while d stays 4, so this plane is z = -4 rather
    // than z = -2.
    QTest::newRow("normal and offset: the offset is not rescaled")
        << Plane(Vec3(0.0f, 0.0f, 2.0f), 4.0f) << Vec3::UnitZ << 4.0f;
}

void TestPlanes::construct()
{
    QFETCH(Plane, plane);
    QFETCH(Vec3, normal);
    QFETCH(float, d);

    COMPARE_NEAR(plane.normal, normal, 1e-7f);
    COMPARE_NEAR(plane.d, d, 1e-7f);
}

void TestPlanes::classify_data()
{
    QTest::addColumn<float>("height");
    QTest::addColumn<int>("side");

    QTest::newRow("on the plane") << 0.0f << int(PlaneOn);
    // The tolerance is inclusive: 0.0001 away still counts as on, and only 0.00011 tips the point
    // to a side.
    QTest::newRow("at the tolerance above is on") << 0.0001f << int(PlaneOn);
    QTest::newRow("at the tolerance below is on") << -0.0001f << int(PlaneOn);
    QTest::newRow("just beyond the tolerance above is in front") << 0.00011f << int(PlaneFront);
    QTest::newRow("just beyond the tolerance below is behind") << -0.00011f << int(PlaneBack);
    QTest::newRow("far behind") << -3.0f << int(PlaneBack);
}

void TestPlanes::classify()
{
    QFETCH(float, height);
    QFETCH(int, side);

    // On z = 0 each row's height is also the expected signed distance; x and y of the point play
    // no part.
    const Plane plane = Floor(0.0f);
    const Vec3 p(5.0f, -7.0f, height);
    QCOMPARE(int(plane.Classify(p)), side);
    QCOMPARE(plane.Distance(p), height);
    QCOMPARE(Distance(plane, p), height);
    QCOMPARE(plane.GetAbsDistance(p), std::fabs(height));
}

void TestPlanes::intersectRay_data()
{
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");

    // Against the floor z = 1.
    QTest::newRow("straight down") << Vec3(0.0f, 0.0f, 3.0f) << Vec3(0.0f, 0.0f, -0.5f) << true << 4.0f;
    // t counts in lengths of dir, which need not be unit: straight down with z step -0.5 needs t =
    // 4 to go from z = 3 to 1, and here z falls 1 per unit of t, so t = 2.
    QTest::newRow("slanting") << Vec3(0.0f, 0.0f, 3.0f) << Vec3(1.0f, 1.0f, -1.0f) << true << 2.0f;
    // The line is followed both ways: going up from z = 3 meets z = 1 at t = -2, and that still
    // counts as a hit.
    QTest::newRow("pointing away gives a negative t") << Vec3(0.0f, 0.0f, 3.0f) << Vec3(0.0f, 0.0f, 1.0f) << true << -2.0f;
    QTest::newRow("at a right angle to the normal") << Vec3(0.0f, 0.0f, 3.0f) << Vec3(1.0f, 0.0f, 0.0f) << false << 0.0f;
    // A dot product of exactly -0.0001 is still accepted, giving t = 2 / 0.0001 = 20000, while
    // 0.00009 falls inside the parallel band and is rejected.
    QTest::newRow("at the parallel tolerance") << Vec3(0.0f, 0.0f, 3.0f) << Vec3(1.0f, 0.0f, -0.0001f) << true << 20000.0f;
    QTest::newRow("within the parallel tolerance") << Vec3(0.0f, 0.0f, 3.0f) << Vec3(1.0f, 0.0f, 0.00009f) << false << 0.0f;
}

void TestPlanes::intersectRay()
{
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(bool, hit);
    QFETCH(float, t);

    float actual = 123.0f;
    QCOMPARE(Floor(1.0f).IntersectRay(origin, dir, actual), hit);
    // The 123 put in beforehand must survive a miss, so on a miss the out value is left as it was.
    QCOMPARE(actual, hit ? t : 123.0f);
}

void TestPlanes::intersectSegment_data()
{
    QTest::addColumn<Vec3>("p0");
    QTest::addColumn<Vec3>("p1");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");
    QTest::addColumn<Vec3>("point");

    const Vec3 untouched(9.0f);
    // Against the floor z = 1.
    QTest::newRow("crossing at the middle")
        << Vec3(0.0f, 0.0f, 2.0f) << Vec3(2.0f, 0.0f, 0.0f) << true << 0.5f << Vec3(1.0f, 0.0f, 1.0f);
    // t = 1 meets the plane exactly at the segment's end and still counts as a hit.
    QTest::newRow("ending on the plane")
        << Vec3(0.0f, 0.0f, 2.0f) << Vec3(0.0f, 0.0f, 1.0f) << true << 1.0f << Vec3(0.0f, 0.0f, 1.0f);
    // t runs from p0 at 0 to p1 at 1: going from z = 3 towards z = 2, the plane z = 1 lies at t =
    // 2, beyond p1, so no hit, yet t and the point (0, 4, 1) on the extended line are written.
    QTest::newRow("ending short: the point is still written")
        << Vec3(0.0f, 0.0f, 3.0f) << Vec3(0.0f, 2.0f, 2.0f) << false << 2.0f << Vec3(0.0f, 4.0f, 1.0f);
    // Going down from z = 0, the plane above lies behind p0 at t = -1.
    QTest::newRow("starting beyond: negative t")
        << Vec3(0.0f, 0.0f, 0.0f) << Vec3(0.0f, 0.0f, -1.0f) << false << -1.0f << Vec3(0.0f, 0.0f, 1.0f);
    QTest::newRow("parallel: nothing written")
        << Vec3(0.0f, 0.0f, 2.0f) << Vec3(4.0f, 0.0f, 2.0f) << false << 123.0f << untouched;
}

void TestPlanes::intersectSegment()
{
    QFETCH(Vec3, p0);
    QFETCH(Vec3, p1);
    QFETCH(bool, hit);
    QFETCH(float, t);
    QFETCH(Vec3, point);

    const Plane plane = Floor(1.0f);
    float actualT = 123.0f;
    QCOMPARE(plane.IntersectSegment(p0, p1, actualT), hit);
    // t is checked on misses too, since every miss but the parallel one still writes it.
    QCOMPARE(actualT, t);
    Vec3 actualPoint(9.0f);
    QCOMPARE(plane.IntersectSegment(p0, p1, actualPoint), hit);
    COMPARE_NEAR(actualPoint, point, 1e-6f);
}

void TestPlanes::moveAndProject()
{
    Plane plane = Floor(1.0f);
    QCOMPARE(plane.GetPoint(), Vec3(0.0f, 0.0f, 1.0f));

    Vec3 foot;
    // Project returns the offset from the point to its foot along the normal: from z = 5 down to z
    // = 1 is -4.
    QCOMPARE(plane.Project(Vec3(2.0f, 3.0f, 5.0f), foot), -4.0f);
    QCOMPARE(foot, Vec3(2.0f, 3.0f, 1.0f));

    // Only the part of the offset along the normal moves the plane.
    plane.Translate(Vec3(5.0f, -5.0f, 2.0f));
    // The offset's normal component is 2, so d goes from -1 to -1 - 2 = -3 and the plane becomes z
    // = 3, whatever x and y did.
    QCOMPARE(plane.d, -3.0f);
    QCOMPARE(int(plane.Classify(Vec3(7.0f, 7.0f, 3.0f))), int(PlaneOn));

    // Flipping negates both normal and d, so the plane stays z = 3 but points above it are now
    // behind.
    plane.Flip();
    QCOMPARE(plane.normal, -Vec3::UnitZ);
    QCOMPARE(plane.d, 3.0f);
    QCOMPARE(int(plane.Classify(Vec3(0.0f, 0.0f, 10.0f))), int(PlaneBack));
}

void TestPlanes::reflect()
{
    const Plane mirror = Floor(1.0f);

    Vec3 p(1.0f, 2.0f, 5.0f);
    // A point 4 above the mirror z = 1 lands 4 below it, at z = -3; x and y stay.
    mirror.ReflectPoint(p);
    QCOMPARE(p, Vec3(1.0f, 2.0f, -3.0f));

    Vec3 v(1.0f, 1.0f, 1.0f);
    // A vector has no position, so only its normal component is negated and the mirror's offset
    // plays no part.
    mirror.ReflectVector(v);
    QCOMPARE(v, Vec3(1.0f, 1.0f, -1.0f));

    // The plane z = 3 facing up becomes z = −1 facing down.
    Plane other = Floor(3.0f);
    mirror.ReflectPlane(other);
    QCOMPARE(other.normal, -Vec3::UnitZ);
    QCOMPARE(other.d, -1.0f);
    QCOMPARE(int(other.Classify(Vec3(4.0f, 4.0f, -1.0f))), int(PlaneOn));

    // An oblique plane keeps its points on it after reflection.
    Plane tilted(Normalized(Vec3(1.0f, 0.0f, 1.0f)), -2.0f);
    const Vec3 onTilted = tilted.GetPoint() + Vec3(0.0f, 3.0f, 0.0f);
    mirror.ReflectPlane(tilted);
    Vec3 image = onTilted;
    mirror.ReflectPoint(image);
    // Reflecting the plane and reflecting a point on it must agree: the image point lies on the
    // image plane.
    QVERIFY(std::fabs(tilted.Distance(image)) < 1e-5f);
}

void TestPlanes::boxVertices_data()
{
    QTest::addColumn<Vec3>("normal");
    QTest::addColumn<int>("octant");
    QTest::addColumn<int>("dominantAxis");
    QTest::addColumn<Vec3>("nVertex");

    const Vec3 mn(-1.0f, -2.0f, -3.0f), mx(4.0f, 5.0f, 6.0f);
    // Octant bits 0, 1 and 2 stand for x, y and z and are set where that component is not
    // positive; the dominant axis is the component of largest magnitude.
    QTest::newRow("all positive") << Vec3(1.0f, 2.0f, 3.0f) << 0 << 2 << mn;
    QTest::newRow("all negative") << Vec3(-1.0f, -2.0f, -0.5f) << 7 << 1 << mx;
    // x positive leaves bit 0 clear and the zero y and z set bits 1 and 2, giving octant 6, and
    // the n-vertex takes max on y and z.
    QTest::newRow("zero components count as not positive")
        << Vec3(1.0f, 0.0f, 0.0f) << 6 << 0 << Vec3(mn.x, mx.y, mx.z);
    // Only x is negative, so octant 1; |x| and |z| tie at 2 and the dominant axis is x, the first
    // of them.
    QTest::newRow("mixed") << Vec3(-2.0f, 1.0f, 2.0f) << 1 << 0 << Vec3(mx.x, mn.y, mn.z);
}

void TestPlanes::boxVertices()
{
    QFETCH(Vec3, normal);
    QFETCH(int, octant);
    QFETCH(int, dominantAxis);
    QFETCH(Vec3, nVertex);

    const Vec3 mn(-1.0f, -2.0f, -3.0f), mx(4.0f, 5.0f, 6.0f);
    Plane plane(normal, 0.5f);
    // UpdateOctant fills the octant and dominant axis read just below.
    plane.UpdateOctant();
    QCOMPARE(int(plane.octant), octant);
    QCOMPARE(plane.dominantAxis, dominantAxis);
    QCOMPARE(plane.GetNVertex(mn, mx), nVertex);
    // The p-vertex is the n-vertex mirrored through the box centre, hence mn + mx - nVertex.
    QCOMPARE(plane.GetPVertex(mn, mx), mn + mx - nVertex);

    // The n-vertex is the corner of smallest signed distance, the p-vertex of the largest.
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max or min on x, y and z, so the loop visits each of the
        // eight corners once.
        const Vec3 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
        QVERIFY(plane.Distance(corner) >= plane.Distance(nVertex));
        QVERIFY(plane.Distance(corner) <= plane.Distance(plane.GetPVertex(mn, mx)));
    }
}

void TestPlanes::sidePlanes_data()
{
    QTest::addColumn<bool>("prism");
    QTest::addColumn<Vec3>("from");
    QTest::addColumn<QList<Vec3>>("polygon");
    QTest::addColumn<Vec3>("inside");

    // Counter-clockwise seen from above, where the eye is.
    const QList<Vec3> square = {Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f),
                                Vec3(0.0f, 1.0f, 0.0f)};
    const QList<Vec3> triangle = {Vec3(0.0f, 0.0f, 1.0f), Vec3(2.0f, 0.0f, 1.0f), Vec3(0.0f, 2.0f, 1.0f)};
    // For a prism, from is a direction: the square is swept along -z, so a point far below its
    // centre is inside.
    QTest::newRow("prism over four points") << true << Vec3(0.0f, 0.0f, -1.0f) << square << Vec3(0.5f, 0.5f, -7.0f);
    QTest::newRow("prism over three points") << true << Vec3(0.0f, 0.0f, -2.0f) << triangle << Vec3(0.5f, 0.5f, 9.0f);
    // For a pyramid, from is the apex; past the square at z = -3 the cross-section has grown by 8
    // / 5 to span about -0.3 to 1.3, which holds (0.5, 0.6).
    QTest::newRow("pyramid over four points") << false << Vec3(0.5f, 0.5f, 5.0f) << square << Vec3(0.5f, 0.6f, -3.0f);
    QTest::newRow("pyramid over three points") << false << Vec3(0.2f, 0.2f, 4.0f) << triangle << Vec3(0.3f, 0.3f, 2.0f);
}

void TestPlanes::sidePlanes()
{
    QFETCH(bool, prism);
    QFETCH(Vec3, from);
    QFETCH(QList<Vec3>, polygon);
    QFETCH(Vec3, inside);

    const QList<Plane> planes = prism ? BuildPrismPlanes(from, polygon) : BuildPyramidPlanes(from, polygon);
    const qsizetype n = polygon.size();
    QCOMPARE(planes.size(), n);
    for (qsizetype i = 0; i < n; ++i) {
        // Plane i holds the edge ending at point i; the closing edge comes last.
        const Vec3& a = polygon[i];
        // The edge runs from point i to point i + 1 modulo n, so with four points plane 3 holds
        // the edge from point 3 back to point 0.
        const Vec3& b = polygon[(i + 1) % n];
        const Plane& plane = planes[i];
        QVERIFY2(std::fabs(plane.Distance(a)) < 1e-6f && std::fabs(plane.Distance(b)) < 1e-6f,
                 qPrintable(QStringLiteral("edge %1 is not on its plane").arg(i)));
        if (prism)
            QVERIFY(std::fabs(Dot(plane.normal, from)) < 1e-6f);
        else
            QVERIFY(std::fabs(plane.Distance(from)) < 1e-6f);
        // Counter-clockwise as seen by the eye turns every normal inwards.
        QVERIFY2(plane.Distance(inside) > 0.0f, qPrintable(QStringLiteral("plane %1 faces outwards").arg(i)));
    }
}

void TestPlanes::sidePlanesOfTinyPolygons()
{
    // One point: a single, degenerate plane for the closing edge.
    const QList<Vec3> one = {Vec3(1.0f, 2.0f, 3.0f)};
    // A single point still yields one plane, built on its zero-length closing edge.
    QCOMPARE(BuildPrismPlanes(Vec3::UnitZ, one).size(), qsizetype(1));
    QCOMPARE(BuildPyramidPlanes(Vec3::Zero, one).size(), qsizetype(1));
    // No point: no edge and no closing edge, rather than a read before the list.
    QVERIFY(BuildPrismPlanes(Vec3::UnitZ, {}).isEmpty());
    QVERIFY(BuildPyramidPlanes(Vec3::Zero, {}).isEmpty());
}

QTEST_GUILESS_MAIN(TestPlanes)
#include "test_planes.moc"
