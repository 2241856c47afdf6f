/*
 * Tests the vector types and scalar helpers: exact component equality, dominant axis with ties,
 * cross and dot products, normalisation, division by a scalar, memory layout, Vec4 from Vec3, the
 * Vec2 cross product and 2×3 transform, and angle conversion. It also tests the
 * reciprocal-square-root table and FastRsqrt. initTestCase fills the table with InitRsqrtTable
 * before any slot reads it.
 */
#include "math_test_util.h"

#include "scalar_math.h"
#include "vec2.h"
#include "vec3.h"
#include "vec4.h"

#include <QTest>

#include <cmath>
#include <cstring>

class TestVectors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void vec3Equality_data();
    void vec3Equality();
    void dominantAxis_data();
    void dominantAxis();
    void cross_data();
    void cross();
    void normalize();
    void scalarDivisionUsesReciprocal();
    void vec3Layout();
    void vec4FromVec3();
    void vec2Operations();
    void angleConversion_data();
    void angleConversion();
    void rsqrtTable_data();
    void rsqrtTable();
    void fastRsqrt_data();
    void fastRsqrt();
    void fastRsqrtAccuracy();
};

void TestVectors::initTestCase()
{
    // Runs once before the slots; the table and FastRsqrt tests depend on it.
    InitRsqrtTable();
}

void TestVectors::vec3Equality_data()
{
    QTest::addColumn<Vec3>("a");
    QTest::addColumn<Vec3>("b");
    QTest::addColumn<bool>("equal");

    const Vec3 v(1.0f, 2.0f, 3.0f);
    QTest::newRow("same components") << v << Vec3(1.0f, 2.0f, 3.0f) << true;
    // nextafter gives the adjacent float, so equality must be exact, with no tolerance.
    QTest::newRow("x one step up") << v << Vec3(std::nextafter(1.0f, 2.0f), 2.0f, 3.0f) << false;
    QTest::newRow("y one step down") << v << Vec3(1.0f, std::nextafter(2.0f, 0.0f), 3.0f) << false;
    QTest::newRow("z one step up") << v << Vec3(1.0f, 2.0f, std::nextafter(3.0f, 4.0f)) << false;
    // Under IEEE comparison -0.0f equals 0.0f, so the sign of zero does not matter.
    QTest::newRow("negative zero equals zero") << Vec3(0.0f) << Vec3(-0.0f, 0.0f, -0.0f) << true;
}

void TestVectors::vec3Equality()
{
    QFETCH(Vec3, a);
    QFETCH(Vec3, b);
    QFETCH(bool, equal);

    // Also checks that != is the negation of == and that == is symmetric.
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(b == a, equal);
}

void TestVectors::dominantAxis_data()
{
    QTest::addColumn<Vec3>("v");
    QTest::addColumn<int>("axis");

    // Absolute values are compared, and a tie goes to the lower axis.
    QTest::newRow("tie between x and y goes to x") << Vec3(1.0f, -1.0f, 0.5f) << 0;
    QTest::newRow("three-way tie goes to x") << Vec3(0.5f, 0.5f, 0.5f) << 0;
    QTest::newRow("negative z largest") << Vec3(0.0f, 0.0f, -2.0f) << 2;
    QTest::newRow("tie between y and z goes to y") << Vec3(1.0f, 2.0f, 2.0f) << 1;
    QTest::newRow("tie between x and z goes to x") << Vec3(-3.0f, 1.0f, 3.0f) << 0;
    QTest::newRow("negative y largest") << Vec3(0.1f, -0.2f, 0.15f) << 1;
    // All three tie at zero, so the answer is x.
    QTest::newRow("zero vector") << Vec3(0.0f) << 0;
}

void TestVectors::dominantAxis()
{
    QFETCH(Vec3, v);
    QFETCH(int, axis);

    QCOMPARE(v.GetDominantAxis(), axis);
}

void TestVectors::cross_data()
{
    QTest::addColumn<Vec3>("a");
    QTest::addColumn<Vec3>("b");
    QTest::addColumn<Vec3>("expected");

    QTest::newRow("x cross y is z") << Vec3::UnitX << Vec3::UnitY << Vec3::UnitZ;
    QTest::newRow("y cross z is x") << Vec3::UnitY << Vec3::UnitZ << Vec3::UnitX;
    QTest::newRow("z cross x is y") << Vec3::UnitZ << Vec3::UnitX << Vec3::UnitY;
    QTest::newRow("y cross x is minus z") << Vec3::UnitY << Vec3::UnitX << -Vec3::UnitZ;
    // (2·0.5 − 3·5, 3·(−4) − 1·0.5, 1·5 − 2·(−4)) = (−14, −12.5, 13).
    QTest::newRow("general") << Vec3(1.0f, 2.0f, 3.0f) << Vec3(-4.0f, 5.0f, 0.5f) << Vec3(-14.0f, -12.5f, 13.0f);
    QTest::newRow("parallel gives zero") << Vec3(1.0f, 2.0f, 3.0f) << Vec3(2.0f, 4.0f, 6.0f) << Vec3::Zero;
}

void TestVectors::cross()
{
    QFETCH(Vec3, a);
    QFETCH(Vec3, b);
    QFETCH(Vec3, expected);

    const Vec3 c = Cross(a, b);
    QCOMPARE(c, expected);
    // The result is perpendicular to both inputs. For the general row, c·a = −14 − 25 + 39 = 0 and
    // c·b = 56 − 62.5 + 6.5 = 0, both exact in float.
    QCOMPARE(Dot(c, a), 0.0f);
    QCOMPARE(Dot(c, b), 0.0f);
}

void TestVectors::normalize()
{
    Vec3 v(3.0f, 0.0f, 4.0f);
    // Normalize works in place and returns the same object.
    Vec3& same = v.Normalize();
    QCOMPARE(&same, &v);
    // The length is 5, giving (0.6, 0, 0.8). 0.6 has no exact float, hence the tolerance.
    COMPARE_NEAR(v, Vec3(0.6f, 0.0f, 0.8f), 1e-7f);

    const Vec3 w(0.0f, -2.0f, 0.0f);
    // Normalized returns a new vector and leaves w unchanged, as the next line checks.
    QCOMPARE(Normalized(w), Vec3(0.0f, -1.0f, 0.0f));
    QCOMPARE(w, Vec3(0.0f, -2.0f, 0.0f));

    // Vec4 normalises over all four components, w included.
    Vec4 q(1.0f, 1.0f, 1.0f, 1.0f);
    q.Normalize();
    // The length over four components is 2.
    QCOMPARE(q, Vec4(0.5f, 0.5f, 0.5f, 0.5f));

    Vec2 p(-3.0f, 4.0f);
    p.Normalize();
    QCOMPARE(p, Vec2(-0.6f, 0.8f));
}

void TestVectors::scalarDivisionUsesReciprocal()
{
    // 5/3 and 5·(1/3) differ in the last bit in float; the library multiplies by the reciprocal.
    const float r = 1.0f / 3.0f;
    // The first check ensures the case can tell the two ways of dividing apart.
    QVERIFY(5.0f / 3.0f != 5.0f * r);
    const Vec3 v(5.0f, 7.0f, -1.0f);
    const Vec3 expected(5.0f * r, 7.0f * r, -1.0f * r);
    QCOMPARE(v / 3.0f, expected);
    Vec3 u = v;
    u /= 3.0f;
    QCOMPARE(u, expected);
    QCOMPARE(Vec2(5.0f, 7.0f) / 3.0f, Vec2(5.0f * r, 7.0f * r));
    // Vec4 divides w as well.
    QCOMPARE(Vec4(5.0f, 7.0f, 1.0f, 2.0f) / 3.0f, Vec4(5.0f * r, 7.0f * r, r, 2.0f * r));

    // Component-wise division divides directly.
    QCOMPARE(v / Vec3(3.0f), Vec3(5.0f / 3.0f, 7.0f / 3.0f, -1.0f / 3.0f));
}

void TestVectors::vec3Layout()
{
    const float raw[3] = {1.5f, -2.0f, 8.0f};
    Vec3 v;
    // Copying three floats into the start of v shows that x, y and z lie first, in that order.
    std::memcpy(&v, raw, sizeof raw);
    QCOMPARE(v, Vec3(1.5f, -2.0f, 8.0f));
    QCOMPARE(Vec3(raw), v);
    // Vec3 converts to a pointer to x.
    const float* p = v;
    QCOMPARE(p, &v.x);
    QCOMPARE(v[2], 8.0f);
}

void TestVectors::vec4FromVec3()
{
    // w is 1 when built from a Vec3.
    QCOMPARE(Vec4(Vec3(2.0f, 3.0f, 4.0f)), Vec4(2.0f, 3.0f, 4.0f, 1.0f));
}

void TestVectors::vec2Operations()
{
    // The 2D cross product is the scalar x1·y2 − y1·x2.
    QCOMPARE(Cross(Vec2::UnitX, Vec2::UnitY), 1.0f);
    QCOMPARE(Cross(Vec2::UnitY, Vec2::UnitX), -1.0f);
    QCOMPARE(Dot(Vec2(1.0f, 2.0f), Vec2(3.0f, -4.0f)), -5.0f);

    // Row-major 2×3: a quarter turn counter-clockwise, then a shift by (10, 20).
    const float m[6] = {0.0f, -1.0f, 10.0f, 1.0f, 0.0f, 20.0f};
    Vec2 p(2.0f, 3.0f);
    // x' = 0·2 − 1·3 + 10 = 7 and y' = 1·2 + 0·3 + 20 = 22.
    QCOMPARE(p.Transform(m), Vec2(7.0f, 22.0f));
}

void TestVectors::angleConversion_data()
{
    QTest::addColumn<float>("degrees");
    QTest::addColumn<float>("radians");

    QTest::newRow("half turn is pi") << 180.0f << float(M_PI);
    QTest::newRow("quarter turn") << 90.0f << float(M_PI / 2);
    QTest::newRow("negative") << -45.0f << float(-M_PI / 4);
    QTest::newRow("zero") << 0.0f << 0.0f;
}

void TestVectors::angleConversion()
{
    QFETCH(float, degrees);
    QFETCH(float, radians);

    // Exact: the double product rounded once to float.
    QCOMPARE(qFloatDistance(DegToRad(degrees), radians), quint32(0));
    // The round trip back to degrees is exact for these inputs.
    QCOMPARE(RadToDeg(DegToRad(degrees)), degrees);
}

void TestVectors::rsqrtTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entry");

    // Spot checks of the table: the first eight entries, indices 63 to 65, and the last index 127.
    const int start[8] = {106, 103, 100, 98, 95, 92, 90, 87};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("entry %d at the start", i) << i << start[i];
    QTest::newRow("last of the lower octave") << 63 << 1;
    QTest::newRow("one is the largest lower mantissa") << 64 << 255;
    QTest::newRow("first after one") << 65 << 252;
    QTest::newRow("last entry") << 127 << 107;
}

void TestVectors::rsqrtTable()
{
    QFETCH(int, index);
    QFETCH(int, entry);

    QCOMPARE(int(GetRsqrtTable()[index]), entry);
}

void TestVectors::fastRsqrt_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("expected");

    // The tolerance is relative, 1e-7 of the expected value.
    QTest::newRow("four") << 4.0f << 0.4999971f;
    QTest::newRow("two") << 2.0f << 0.7071068f;
    QTest::newRow("one") << 1.0f << 0.9999943f;
    QTest::newRow("a quarter") << 0.25f << 1.9999886f;
}

void TestVectors::fastRsqrt()
{
    QFETCH(float, x);
    QFETCH(float, expected);

    // The figures are a single Newton step from the table estimate, not the true 1/√x.
    QVERIFY2(std::fabs(FastRsqrt(x) - expected) <= 1e-7f * expected,
             qPrintable(QString::number(FastRsqrt(x), 'g', 9)));
}

void TestVectors::fastRsqrtAccuracy()
{
    // Across many octaves, both exponent parities and every table entry.
    for (float x = 1e-6f; x < 1e6f; x *= 1.0137f) {
        const float exact = 1.0f / std::sqrt(x);
        const float rel = std::fabs(FastRsqrt(x) - exact) / exact;
        if (rel > 2e-4f)
            QFAIL(qPrintable(QStringLiteral("FastRsqrt(%1) is off by %2").arg(x).arg(rel)));
    }
}

QTEST_GUILESS_MAIN(TestVectors)
#include "test_vectors.moc"
