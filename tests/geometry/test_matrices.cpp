/*
 * Pins down the conventions of Mat3, Mat34, Quat and SlotPosition through table-driven cases:
 * which way each rotation builder turns, the order in which products and Euler angles apply, and
 * how general affine matrices invert. It also checks the row-major memory layout, the branches of
 * quaternion extraction, the Euler round trip with its gimbal-lock case, and the sign and
 * small-angle handling of Slerp. Each *_data slot builds its inputs and expected values from
 * independent arithmetic, such as AxisQuat. The matching slot compares them within a tolerance
 * through COMPARE_NEAR.
 */
#include "math_test_util.h"

#include "mat3.h"
#include "mat34.h"
#include "quat.h"
#include "scalar_math.h"
#include "slot_position.h"
#include "vec3.h"

#include <QTest>

#include <cmath>
#include <cstring>

namespace {

using tvp::Pi;
// Quarter turn in radians, used for cases whose results are exact unit vectors.
const float HalfPi = tvp::Pi / 2;

// The right-handed rotation by angle about the unit axis u.
Quat AxisQuat(const Vec3& u, float angle)
{
    // The half angle is used because a unit quaternion holds sin(θ/2) and cos(θ/2). A quarter turn
    // about z gives (0, 0, 0.7071, 0.7071). It serves as a reference built without any of Quat's
    // own constructors.
    const float s = std::sin(angle / 2);
    return Quat(u.x * s, u.y * s, u.z * s, std::cos(angle / 2));
}

Mat34 WithTranslation(Mat34 m, const Vec3& t)
{
    // m is taken by value, so the caller's matrix is left as it was; only the translation column
    // changes and the rotation block stays.
    m.SetTranslation(t);
    return m;
}

} // namespace

class TestMatrices : public QObject
{
    Q_OBJECT

private slots:
    void rotations_data();
    void rotations();
    void eulerIsProductOfBuilders_data();
    void eulerIsProductOfBuilders();
    void transformPoint_data();
    void transformPoint();
    void directionsIgnoreTranslation();
    void invert_data();
    void invert();
    void mirrorIsItsOwnInverse();
    void layout();
    void scalarProducts();
    void quatFromMatrix_data();
    void quatFromMatrix();
    void rotationRoundTrip_data();
    void rotationRoundTrip();
    void euler_data();
    void euler();
    void slerp_data();
    void slerp();
    void slotPositionLayout();
};

void TestMatrices::rotations_data()
{
    QTest::addColumn<Mat3>("m");
    QTest::addColumn<Vec3>("v");
    QTest::addColumn<Vec3>("expected");

    // With a = 0.5, c ≈ 0.8776 and s ≈ 0.4794, so each expected vector is the unit vector turned
    // half a radian one way or the other.
    const float a = 0.5f, c = std::cos(a), s = std::sin(a);
    const Vec3 diagonal = Normalized(Vec3(1.0f, 1.0f, 1.0f));
    // RotationX, RotationY and FromAxisAngle turn by minus the angle, while RotationZ and
    // FromEuler are right-handed. The rows below state each sense explicitly.
    QTest::newRow("RotationX turns y towards minus z")
        << Mat3::RotationX(a) << Vec3::UnitY << Vec3(0.0f, c, -s);
    QTest::newRow("RotationY turns x towards plus z")
        << Mat3::RotationY(a) << Vec3::UnitX << Vec3(c, 0.0f, s);
    QTest::newRow("RotationZ turns x towards y")
        << Mat3::RotationZ(a) << Vec3::UnitX << Vec3(c, s, 0.0f);
    QTest::newRow("FromAxisAngle about z turns by minus the angle")
        << Mat3::FromAxisAngle(Vec3::UnitZ, a) << Vec3::UnitX << Vec3(c, -s, 0.0f);
    QTest::newRow("FromAxisAngle about x matches RotationX")
        << Mat3::FromAxisAngle(Vec3::UnitX, a) << Vec3::UnitY << Vec3(0.0f, c, -s);
    QTest::newRow("FromAxisAngle keeps its axis")
        << Mat3::FromAxisAngle(diagonal, 1.2f) << diagonal << diagonal;
    // A right-handed third of a turn about (1,1,1) maps x to y to z. Here y goes to x, so the
    // cycle runs backwards.
    QTest::newRow("FromAxisAngle about the diagonal cycles the axes backwards")
        << Mat3::FromAxisAngle(diagonal, 2 * Pi / 3) << Vec3::UnitY << Vec3::UnitX;
    QTest::newRow("FromEuler x alone is right-handed")
        << Mat3::FromEuler(Vec3(a, 0.0f, 0.0f)) << Vec3::UnitY << Vec3(0.0f, c, s);
    QTest::newRow("FromEuler y alone is right-handed")
        << Mat3::FromEuler(Vec3(0.0f, a, 0.0f)) << Vec3::UnitX << Vec3(c, 0.0f, -s);
    // x is applied first: a right-handed quarter turn about x takes z to −y, and a quarter turn
    // about z then takes −y to +x.
    QTest::newRow("FromEuler applies x before z")
        << Mat3::FromEuler(Vec3(HalfPi, 0.0f, HalfPi)) << Vec3::UnitZ << Vec3::UnitX;
    QTest::newRow("FromQuat of a quarter turn about z")
        << Mat3::FromQuat(AxisQuat(Vec3::UnitZ, HalfPi)) << Vec3::UnitX << Vec3::UnitY;
    // MirrorX is applied first and turns x into −x; RotationZ then turns −x into −y.
    QTest::newRow("product applies the right factor first")
        << Mat3::RotationZ(HalfPi) * Mat3::MirrorX() << Vec3::UnitX << -Vec3::UnitY;
}

void TestMatrices::rotations()
{
    QFETCH(Mat3, m);
    QFETCH(Vec3, v);
    QFETCH(Vec3, expected);

    // Both spellings, m * v and v *= m, apply m to v and must agree.
    COMPARE_NEAR(m * v, expected, 1e-6f);
    Vec3 w = v;
    w *= m;
    COMPARE_NEAR(w, expected, 1e-6f);
}

void TestMatrices::eulerIsProductOfBuilders_data()
{
    QTest::addColumn<Vec3>("angles");

    QTest::newRow("small") << Vec3(0.3f, 0.2f, 0.1f);
    QTest::newRow("negative") << Vec3(-0.7f, -1.2f, -2.5f);
    QTest::newRow("beyond a quarter turn") << Vec3(2.8f, 1.9f, -3.0f);
}

void TestMatrices::eulerIsProductOfBuilders()
{
    QFETCH(Vec3, angles);

    // RotationX and RotationY turn the other way, hence the negated angles.
    const Mat3 product = Mat3::RotationZ(angles.z) * Mat3::RotationY(-angles.y) * Mat3::RotationX(-angles.x);
    COMPARE_NEAR(Mat3::FromEuler(angles), product, 1e-6f);
    // The Mat34 builder must give the same rotation block with the translation placed alongside
    // it.
    COMPARE_NEAR(Mat34::FromEuler(angles, Vec3(1.0f, 2.0f, 3.0f)),
                 Mat34(product, Vec3(1.0f, 2.0f, 3.0f)), 1e-6f);
}

void TestMatrices::transformPoint_data()
{
    QTest::addColumn<Mat34>("m");
    QTest::addColumn<Vec3>("p");
    QTest::addColumn<Vec3>("expected");

    const Vec3 t(1.0f, 2.0f, 3.0f);
    // x turned a quarter about z becomes (0,1,0), plus (1,2,3) gives (1,3,3). In the next row x is
    // moved first to (2,2,3), then turned to (−2,2,3).
    QTest::newRow("translation applied after rotation")
        << Mat34::Translation(t) * Mat34::RotationZ(HalfPi) << Vec3::UnitX << Vec3(1.0f, 3.0f, 3.0f);
    QTest::newRow("rotation applied after translation")
        << Mat34::RotationZ(HalfPi) * Mat34::Translation(t) << Vec3::UnitX << Vec3(-2.0f, 2.0f, 3.0f);
    QTest::newRow("FromQuat places after turning")
        << Mat34::FromQuat(AxisQuat(Vec3::UnitZ, HalfPi), Vec3(5.0f, 0.0f, 0.0f)) << Vec3::UnitX
        << Vec3(5.0f, 1.0f, 0.0f);
    // A half turn about z maps (1,1,1) to (−1,−1,1), plus (1,2,3) gives (0,1,4).
    QTest::newRow("FromEuler places after turning")
        << Mat34::FromEuler(Vec3(0.0f, 0.0f, Pi), t) << Vec3(1.0f, 1.0f, 1.0f) << Vec3(0.0f, 1.0f, 4.0f);
    QTest::newRow("scale")
        << Mat34::Scale(Vec3(2.0f, 3.0f, 4.0f)) << Vec3(1.0f, -1.0f, 0.5f) << Vec3(2.0f, -3.0f, 2.0f);
    QTest::newRow("mirror y")
        << Mat34::MirrorY() << Vec3(1.0f, 2.0f, 3.0f) << Vec3(1.0f, -2.0f, 3.0f);
    QTest::newRow("RotationX of y")
        << Mat34::RotationX(0.5f) << Vec3::UnitY << Vec3(0.0f, std::cos(0.5f), -std::sin(0.5f));
    QTest::newRow("RotationZ of x")
        << Mat34::RotationZ(0.5f) << Vec3::UnitX << Vec3(std::cos(0.5f), std::sin(0.5f), 0.0f);
    // The rightmost factor acts first: x scaled to (2,0,0), turned to (0,2,0), then moved to
    // (1,4,3).
    QTest::newRow("three-level chain")
        << Mat34::Translation(t) * Mat34::RotationZ(HalfPi) * Mat34::Scale(Vec3(2.0f)) << Vec3::UnitX
        << Vec3(1.0f, 4.0f, 3.0f);
}

void TestMatrices::transformPoint()
{
    QFETCH(Mat34, m);
    QFETCH(Vec3, p);
    QFETCH(Vec3, expected);

    Vec3 q = p;
    q *= m;
    COMPARE_NEAR(q, expected, 1e-6f);
    Vec3 r = p;
    // A second route, through Transform, must give the same point.
    COMPARE_NEAR(r.Transform(m), expected, 1e-6f);
}

void TestMatrices::directionsIgnoreTranslation()
{
    const Mat34 m = Mat34::FromEuler(Vec3(0.0f, 0.0f, HalfPi), Vec3(10.0f, 20.0f, 30.0f));
    Vec3 dir = Vec3::UnitX;
    // The rotation block alone turns directions, so the translation (10,20,30) has no effect on
    // dir.
    dir *= m.GetRotation();
    COMPARE_NEAR(dir, Vec3::UnitY, 1e-6f);
    Vec3 point = Vec3::UnitX;
    point *= m;
    // The tolerance is looser than elsewhere because the coordinates reach 30 and float rounding
    // grows with magnitude.
    COMPARE_NEAR(point, Vec3(10.0f, 21.0f, 30.0f), 1e-5f);
}

void TestMatrices::invert_data()
{
    QTest::addColumn<Mat34>("m");

    // The rows are general affine maps, not only rigid ones. Uneven scale means the inverse is not
    // a transpose, and the mirror has determinant −1.
    QTest::newRow("uniform scale, rotation, translation")
        << Mat34::Translation(Vec3(1.0f, -2.0f, 3.0f)) * Mat34::RotationZ(0.7f) * Mat34::Scale(Vec3(2.0f));
    QTest::newRow("uneven scale under a tilt")
        << Mat34::FromEuler(Vec3(0.3f, -1.1f, 2.0f), Vec3(4.0f, 5.0f, 6.0f)) * Mat34::Scale(Vec3(0.5f, 3.0f, 1.5f));
    QTest::newRow("mirror with translation")
        << Mat34::MirrorX() * Mat34::Translation(Vec3(1.0f, 2.0f, 3.0f));
    QTest::newRow("oblique axis")
        << WithTranslation(Mat34::FromAxisAngle(Normalized(Vec3(1.0f, 2.0f, 3.0f)), 1.3f), Vec3(-7.0f, 0.5f, 2.0f));
    QTest::newRow("identity") << Mat34::Identity;
}

void TestMatrices::invert()
{
    QFETCH(Mat34, m);

    const Mat34 inv = Inverse(m);
    // Both products are checked, so neither a left-only nor a right-only inverse passes.
    COMPARE_NEAR(inv * m, Mat34::Identity, 1e-5f);
    COMPARE_NEAR(m * inv, Mat34::Identity, 1e-5f);

    Mat34 inPlace = m;
    // QCOMPARE rather than COMPARE_NEAR: Invert in place must give exactly the same floats as
    // Inverse.
    QCOMPARE(inPlace.Invert(), inv);

    const Mat3 r = m.GetRotation();
    COMPARE_NEAR(Inverse(r) * r, Mat3::Identity, 1e-5f);
    // For a 3×4 affine matrix, the rotation block of the inverse is the inverse of the rotation
    // block.
    COMPARE_NEAR(inv.GetRotation(), Inverse(r), 1e-6f);

    // A point taken there and back.
    Vec3 p(0.25f, -3.0f, 8.0f);
    p *= m;
    p *= inv;
    COMPARE_NEAR(p, Vec3(0.25f, -3.0f, 8.0f), 1e-5f);
}

void TestMatrices::mirrorIsItsOwnInverse()
{
    // Exact comparison: negating one axis twice loses nothing to rounding.
    QCOMPARE(Inverse(Mat34::MirrorX()), Mat34::MirrorX());
    QCOMPARE(Mat34::MirrorX().GetDeterminant(), -1.0f);
    // A pure rotation inverts to its transpose.
    const Mat3 r = Mat3::FromEuler(Vec3(0.3f, 0.2f, 0.1f));
    COMPARE_NEAR(Inverse(r), Transposed(r), 1e-6f);
}

void TestMatrices::layout()
{
    // The nine values fill the rows in order, so row 1 is (4,5,6) and m[1][2] is 6.
    const Mat3 m(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
    QCOMPARE(m[1][2], 6.0f);
    QCOMPARE(m.GetRow(1), Vec3(4.0f, 5.0f, 6.0f));
    QCOMPARE(m.GetColumn(1), Vec3(2.0f, 5.0f, 8.0f));
    Mat3 n = m;
    n.SetColumn(0, Vec3(-1.0f, -2.0f, -3.0f));
    // SetColumn(0) replaces the first entry of each row and leaves the other entries unchanged.
    QCOMPARE(n, Mat3(-1.0f, 2.0f, 3.0f, -2.0f, 5.0f, 6.0f, -3.0f, 8.0f, 9.0f));
    n.SetRow(2, Vec3(0.0f));
    QCOMPARE(n.GetRow(2), Vec3::Zero);
    QCOMPARE(Transposed(m).GetRow(0), m.GetColumn(0));
    // 1 + 5 + 9 = 15.
    QCOMPARE(m.GetTrace(), 15.0f);

    // Translation in floats 3, 7 and 11; the block around it.
    Mat34 t = Mat34::Translation(Vec3(1.0f, 2.0f, 3.0f));
    // Mat34 stores three rows of four floats, so the translation sits at the end of each row, at
    // indices 3, 7 and 11.
    QCOMPARE(t.m[3], 1.0f);
    QCOMPARE(t.m[7], 2.0f);
    QCOMPARE(t.m[11], 3.0f);
    t.SetRotation(m);
    QCOMPARE(t.GetTranslation(), Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(t.GetRotation(), m);
    // Row 2 of the block is (7,8,9), so column 1 gives 8.
    QCOMPARE(t[2][1], 8.0f);
    // The trace of the implied 4×4 matrix counts its fourth row.
    QCOMPARE(Mat34::Identity.GetTrace(), 4.0f);
    // A default Mat34 is the identity, while Mat3(0.0f) fills all nine entries.
    QCOMPARE(Mat34(), Mat34::Identity);
    QCOMPARE(Mat3(0.0f), Mat3::Zero);
}

void TestMatrices::scalarProducts()
{
    const Mat3 m(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
    const Mat3 doubled(2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 18.0f);
    QCOMPARE(m * 2.0f, doubled);
    QCOMPARE(2.0f * m, doubled);
    Mat3 h = doubled;
    h /= 2.0f;
    QCOMPARE(h, m);
    QCOMPARE(m + m, doubled);
    QCOMPARE(doubled - m, m);

    // Scalar operations on Mat34 scale all twelve floats, the translation included: 4, 8 and 12
    // double too.
    const Mat34 a(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f);
    const Mat34 a2(2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f, 24.0f);
    QCOMPARE(a * 2.0f, a2);
    QCOMPARE(2.0f * a, a2);
    Mat34 b = a;
    b *= 2.0f;
    QCOMPARE(b, a2);
    b /= 2.0f;
    QCOMPARE(b, a);
    QCOMPARE(a + a, a2);
    QCOMPARE(a2 - a, a);
}

void TestMatrices::quatFromMatrix_data()
{
    QTest::addColumn<Mat3>("m");
    QTest::addColumn<Quat>("expected");

    // h = √0.5 ≈ 0.7071, which is both sin and cos of an eighth of a turn.
    const float h = std::sqrt(0.5f);
    QTest::newRow("identity") << Mat3::Identity << Quat(0.0f, 0.0f, 0.0f, 1.0f);
    // The diagonal is (0,0,1), so the trace is 1 > 0. The rotation is a quarter turn about z: (0,
    // 0, h, h).
    QTest::newRow("quarter turn about z, positive trace")
        << Mat3::RotationZ(HalfPi) << Quat(0.0f, 0.0f, h, h);
    // The diagonal (−1,−1,1) has trace −1, so extraction must start from the largest diagonal
    // entry, z.
    QTest::newRow("half turn about z, largest diagonal z") << Mat3::RotationZ(Pi) << Quat(0.0f, 0.0f, 1.0f, 0.0f);
    QTest::newRow("half turn about x, largest diagonal x")
        << Mat3::FromQuat(Quat(1.0f, 0.0f, 0.0f, 0.0f)) << Quat(1.0f, 0.0f, 0.0f, 0.0f);
    QTest::newRow("half turn about y, largest diagonal y")
        << Mat3::FromQuat(Quat(0.0f, 1.0f, 0.0f, 0.0f)) << Quat(0.0f, 1.0f, 0.0f, 0.0f);
    // This matrix swaps x and y and negates z. The diagonal (0,0,−1) ties x and y, and the result
    // is a half turn about (1,1,0)/√2.
    QTest::newRow("half turn about x and y, tied diagonal")
        << Mat3(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f) << Quat(h, h, 0.0f, 0.0f);
    // (−h,0,0,h) is a quarter turn about −x, matching RotationX's reversed sense.
    QTest::newRow("RotationX turns by minus the angle")
        << Mat3::RotationX(HalfPi) << Quat(-h, 0.0f, 0.0f, h);
}

void TestMatrices::quatFromMatrix()
{
    QFETCH(Mat3, m);
    QFETCH(Quat, expected);

    COMPARE_NEAR(Quat(m), expected, 1e-6f);
}

void TestMatrices::rotationRoundTrip_data()
{
    QTest::addColumn<Mat3>("m");

    QTest::newRow("small Euler angles") << Mat3::FromEuler(Vec3(0.3f, 0.2f, 0.1f));
    QTest::newRow("negative trace, x largest") << Mat3::FromAxisAngle(Normalized(Vec3(3.0f, 1.0f, 0.5f)), 2.9f);
    QTest::newRow("negative trace, y largest") << Mat3::FromAxisAngle(Normalized(Vec3(-0.5f, 3.0f, 1.0f)), 3.0f);
    QTest::newRow("negative trace, z largest") << Mat3::FromAxisAngle(Normalized(Vec3(1.0f, -0.5f, 3.0f)), 2.7f);
    QTest::newRow("almost a half turn") << Mat3::FromAxisAngle(Normalized(Vec3(1.0f, 2.0f, 3.0f)), 3.14f);
    QTest::newRow("large Euler angles") << Mat3::FromEuler(Vec3(2.5f, -1.0f, -3.0f));
    QTest::newRow("RotationY") << Mat3::RotationY(1.1f);
}

void TestMatrices::rotationRoundTrip()
{
    QFETCH(Mat3, m);

    const Quat q(m);
    // The extracted quaternion must be of unit length as well as give back the matrix.
    QVERIFY(std::fabs(q.GetLength() - 1.0f) < 1e-6f);
    // The tolerance is looser because, near a half turn, w is small and the other components are
    // recovered from a trace close to −1.
    COMPARE_NEAR(Mat3::FromQuat(q), m, 2e-6f);
}

void TestMatrices::euler_data()
{
    QTest::addColumn<Vec3>("angles");
    // Whether ToEuler gives back the same three angles (away from pitch ±90°).
    QTest::addColumn<bool>("sameAngles");

    QTest::newRow("small") << Vec3(0.3f, 0.2f, 0.1f) << true;
    QTest::newRow("negative") << Vec3(-1.2f, -0.4f, -2.0f) << true;
    QTest::newRow("large x and z") << Vec3(2.5f, -1.0f, -3.0f) << true;
    // At pitch ±π/2 the x and z angles turn about one axis, so only their combination can be
    // recovered. ToEuler then returns x as exactly 0 with the pitch unchanged, and the matrix
    // check below still has to hold.
    QTest::newRow("pitch a quarter turn up") << Vec3(0.4f, HalfPi, 0.2f) << false;
    QTest::newRow("pitch a quarter turn down") << Vec3(-0.3f, -HalfPi, 1.0f) << false;
}

void TestMatrices::euler()
{
    QFETCH(Vec3, angles);
    QFETCH(bool, sameAngles);

    // Building a quaternion from Euler angles must give the same rotation as Mat3::FromEuler.
    const Quat q(angles);
    const Mat3 m = Mat3::FromEuler(angles);
    COMPARE_NEAR(Mat3::FromQuat(q), m, 1e-6f);

    const Vec3 back = q.ToEuler();
    if (sameAngles) {
        COMPARE_NEAR(back, angles, 1e-5f);
    } else {
        QCOMPARE(back.x, 0.0f);
        QCOMPARE(back.y, angles.y);
    }
    COMPARE_NEAR(Mat3::FromEuler(back), m, 1e-5f);
}

void TestMatrices::slerp_data()
{
    QTest::addColumn<Quat>("a");
    QTest::addColumn<Quat>("b");
    QTest::addColumn<float>("t");
    QTest::addColumn<Quat>("expected");
    QTest::addColumn<float>("eps");

    const Quat id;
    const Quat a = AxisQuat(Vec3::UnitZ, 0.4f);
    const Quat b = AxisQuat(Normalized(Vec3(1.0f, 1.0f, 0.0f)), 1.0f);
    // Negating the quaternion keeps the rotation but makes its dot product with a negative, so
    // Slerp has to take the shorter path.
    const Quat far = -AxisQuat(Vec3::UnitZ, 2.0f);
    QVERIFY(Dot(a, b) > 0.0f);
    QVERIFY(Dot(a, far) < 0.0f);

    QTest::newRow("start gives a") << a << b << 0.0f << a << 0.0f;
    QTest::newRow("end gives b") << a << b << 1.0f << b << 0.0f;
    // At t = 0 the result is −a, so a negative dot product is handled by negating the first end; b
    // comes out unchanged at t = 1.
    QTest::newRow("start across the long arc gives minus a") << a << far << 0.0f << -a << 0.0f;
    QTest::newRow("end across the long arc gives b") << a << far << 1.0f << far << 0.0f;
    QTest::newRow("halfway along a quarter turn")
        << id << AxisQuat(Vec3::UnitZ, HalfPi) << 0.5f << AxisQuat(Vec3::UnitZ, Pi / 4) << 1e-6f;
    // The dot product with the identity is −h < 0, so the identity is negated and the halfway
    // point is the negated eighth turn.
    QTest::newRow("halfway towards a negated quarter turn")
        << id << -AxisQuat(Vec3::UnitZ, HalfPi) << 0.5f << -AxisQuat(Vec3::UnitZ, Pi / 4) << 1e-6f;

    // Dot product 0.9995: the weights are linear, not spherical (they differ by about 6e-5).
    const float c = 0.9995f, s = std::sqrt(1.0f - c * c);
    // s = √(1 − 0.9995²) ≈ 0.0316. Because the plain mix is not rescaled to unit length, it is
    // compared at 1e-7.
    const Quat near(0.0f, 0.0f, s, c);
    QTest::newRow("nearly equal uses linear weights")
        << id << near << 0.3f << Quat(0.0f, 0.0f, 0.3f * s, 0.7f + 0.3f * c) << 1e-7f;
}

void TestMatrices::slerp()
{
    QFETCH(Quat, a);
    QFETCH(Quat, b);
    QFETCH(float, t);
    QFETCH(Quat, expected);
    QFETCH(float, eps);

    COMPARE_NEAR(Quat::Slerp(a, b, t), expected, eps);
}

void TestMatrices::slotPositionLayout()
{
    const float raw[7] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.6f, 0.8f};
    SlotPosition pos;
    // The seven floats are copied in as raw bytes. The check therefore fixes the layout as
    // translation first, then the quaternion as x, y, z, w, with nothing between them.
    std::memcpy(&pos, raw, sizeof raw);
    QCOMPARE(pos.translation, Vec3(1.0f, 2.0f, 3.0f));
    QCOMPARE(pos.rotation, Quat(0.0f, 0.0f, 0.6f, 0.8f));
    const SlotPosition fresh;
    QCOMPARE(fresh.rotation, Quat(0.0f, 0.0f, 0.0f, 1.0f));
    // The angle is 2·acos(w): for w = 0.8 that is 2 × 0.6435 ≈ 1.287 radians.
    COMPARE_NEAR(pos.rotation.GetAngle(), 2.0f * std::acos(0.8f), 1e-7f);
}

QTEST_GUILESS_MAIN(TestMatrices)
#include "test_matrices.moc"
