/*
 * Tests how Light reads a lamp's values from a ValDir folder and turns them into OpenGL light
 * parameters with ComputeGlParams. Folders are built in memory, and each case checks the values
 * read, the defaults used for missing or out-of-range values and the warnings or soft checks they
 * cause. The parameter cases compare float arrays with a relative tolerance through
 * COMPARE_FLOATS. The placement cases pass world matrices to see how the spot direction and
 * position are carried.
 */
#include "catalogue_fixture.h"
#include "geometry_meta_types.h"
#include "light.h"
#include "mat34.h"
#include "quat.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool Near(float a, float b)
{
    // The tolerance is relative above 1 and absolute below it: for b = 180, a may differ by
    // 0.00018; for b = 0.5, by 1e-6.
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(b));
}

// Used only to print the actual values when a comparison fails.
template <int N> QString Show(const float (&v)[N])
{
    QStringList parts;
    for (float f : v)
        parts << QString::number(double(f));
    return parts.join(QStringLiteral(", "));
}

template <int N> bool NearAll(const float (&a)[N], QList<float> b)
{
    // A count mismatch fails before the loop could read past either array.
    if (b.size() != N)
        return false;
    for (int i = 0; i < N; ++i) {
        if (!Near(a[i], b.at(i)))
            return false;
    }
    return true;
}

// #actual turns the expression into text for the failure message, e.g. COMPARE_FLOATS(p.ambient,
// 0, 0, 0, 0.5f) compares four floats and prints "p.ambient = ...".
#define COMPARE_FLOATS(actual, ...)                                                                                    \
    QVERIFY2(NearAll(actual, QList<float> { __VA_ARGS__ }), qPrintable(#actual " = " + Show(actual)))

} // namespace

class TestLight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void read_data();
    void read();
    void nullFolder();
    void cutOffOutOfRange_data();
    void cutOffOutOfRange();

    void defaultLamp();
    void placement_data();
    void placement();
    void colourNotClamped();

private:
    QTemporaryDir m_dir;
};

void TestLight::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestLight::init()
{
    fixture::ResetProgramState();
}

void TestLight::read_data()
{
    QTest::addColumn<QVariantMap>("values");
    // Order of the defaults row: white colour, 180 cut-off, constant attenuation 1, everything
    // else 0.
    QTest::addColumn<QList<float>>("expected"); // r g b cutoff exponent quadratic linear constant ambientCoef
    QTest::addColumn<bool>("shadow");

    const QList<float> defaults { 1, 1, 1, 180, 0, 0, 0, 1, 0 };
    QTest::newRow("empty folder") << QVariantMap() << defaults << false;
    QTest::newRow("one colour") << QVariantMap { { "color.green", 0.5f } }
                                << QList<float> { 1, 0.5f, 1, 180, 0, 0, 0, 1, 0 } << false;
    QTest::newRow("every value") << QVariantMap { { "color.red", 0.1f }, { "color.green", 0.2f },
        { "color.blue", 0.3f }, { "spotCutOff", 45.0f }, { "spotExponent", 8.0f }, { "attenuation.quadratic", 0.01f },
        { "attenuation.linear", 0.02f }, { "attenuation.constant", 0.9f }, { "ambientCoef", 0.4f },
        { "shadowCasting", true } }
                                 << QList<float> { 0.1f, 0.2f, 0.3f, 45, 8, 0.01f, 0.02f, 0.9f, 0.4f } << true;
    // The dotted names are plain value names; a subfolder of that shape is not read.
    QTest::newRow("dotted names are not paths") << QVariantMap { { "color/red", 0.5f } } << defaults << false;
}

void TestLight::read()
{
    QFETCH(QVariantMap, values);
    QFETCH(QList<float>, expected);
    QFETCH(bool, shadow);

    ValDir folder(nullptr, QStringLiteral("Light"));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Builds a "color" subfolder holding "red", to show the reader looks only at the plain
        // value names.
        if (it.key() == QLatin1String("color/red")) {
            folder.NewDir(QStringLiteral("color"))->SetFloat(QStringLiteral("red"), it->toFloat());
        } else if (it->typeId() == QMetaType::Bool) {
            folder.SetBool(it.key(), it->toBool());
        } else {
            folder.SetFloat(it.key(), it->toFloat());
        }
    }
    LogCapture log;
    const Light light(&folder);
    const float actual[9] = { light.GetColor().x, light.GetColor().y, light.GetColor().z, light.GetSpotCutOff(),
        light.GetSpotExponent(), light.GetAttenuationQuadratic(), light.GetAttenuationLinear(),
        light.GetAttenuationConstant(), light.GetAmbientCoef() };
    QVERIFY2(NearAll(actual, expected), qPrintable(Show(actual)));
    QCOMPARE(light.IsShadowCasting(), shadow);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
}

void TestLight::nullFolder()
{
    // SoftCheckCount is keyed by source file; a null folder must add exactly one and fall back to
    // the defaults.
    const int before = fixture::SoftCheckCount("light.cpp");
    const Light light(nullptr);
    QCOMPARE(fixture::SoftCheckCount("light.cpp"), before + 1);
    QCOMPARE(light.GetColor(), Vec3(1.0f));
    QCOMPARE(light.GetSpotCutOff(), 180.0f);
    QCOMPARE(light.GetAttenuationConstant(), 1.0f);
    QVERIFY(!light.IsShadowCasting());
}

// OpenGL refuses other cut-offs and would keep the cone of the lamp it lit before.
void TestLight::cutOffOutOfRange_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<float>("used");
    QTest::addColumn<bool>("warned");

    QTest::newRow("0") << 0.0f << 0.0f << false;
    QTest::newRow("45") << 45.0f << 45.0f << false;
    QTest::newRow("90") << 90.0f << 90.0f << false;
    QTest::newRow("180 means no cone") << 180.0f << 180.0f << false;
    // Rule the rows encode: 0 to 90 and exactly 180 are kept; above 90 is clamped to 90; negative,
    // NaN and infinite values become 180, each with one warning.
    QTest::newRow("wider than 90") << 120.0f << 90.0f << true;
    QTest::newRow("above 180") << 200.0f << 90.0f << true;
    QTest::newRow("negative") << -5.0f << 180.0f << true;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 180.0f << true;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 180.0f << true;
}

void TestLight::cutOffOutOfRange()
{
    QFETCH(float, stored);
    QFETCH(float, used);
    QFETCH(bool, warned);

    const QString modulePath = QStringLiteral("Свет/Бра.module");
    ValDir folder(nullptr, QStringLiteral("Light"));
    folder.SetFloat(QStringLiteral("spotCutOff"), stored);
    LogCapture log;
    // The module path is passed so the warning can start with "path - ".
    const Light light(&folder, modulePath);
    QCOMPARE(light.GetSpotCutOff(), used);
    // The corrected cut-off must also reach the OpenGL parameters, not only the getter.
    QCOMPARE(light.ComputeGlParams(Mat34::Identity).spotCutOff, used);
    QCOMPARE(log.warnings.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY(log.warnings.first().startsWith(modulePath + QStringLiteral(" - ")));
}

void TestLight::defaultLamp()
{
    ValDir empty(nullptr, QStringLiteral("Light"));
    const LightGlParams p = Light(&empty).ComputeGlParams(Mat34::Identity);
    // With an empty folder, ambient is 0 and diffuse and specular are 0.6 per channel, each with
    // alpha 0.5; position w = 1 and the spot points along +z.
    COMPARE_FLOATS(p.ambient, 0, 0, 0, 0.5f);
    COMPARE_FLOATS(p.diffuse, 0.6f, 0.6f, 0.6f, 0.5f);
    COMPARE_FLOATS(p.specular, 0.6f, 0.6f, 0.6f, 0.5f);
    COMPARE_FLOATS(p.spotDirection, 0, 0, 1);
    COMPARE_FLOATS(p.position, 0, 0, 0, 1);
    QCOMPARE(p.constantAttenuation, 1.0f);
    QCOMPARE(p.linearAttenuation, 0.0f);
    QCOMPARE(p.quadraticAttenuation, 0.0f);
    QCOMPARE(p.spotCutOff, 180.0f);
    QCOMPARE(p.spotExponent, 0.0f);
    // A default-constructed lamp is the same lamp.
    const LightGlParams q = Light().ComputeGlParams(Mat34::Identity);
    // Comparing the structs byte for byte covers every field, not only those checked above.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&q), sizeof q),
        QByteArray(reinterpret_cast<const char*>(&p), sizeof p));
}

void TestLight::placement_data()
{
    QTest::addColumn<Mat34>("world");
    QTest::addColumn<Vec3>("direction");
    QTest::addColumn<Vec3>("position");

    // h = sqrt(0.5) ≈ 0.7071; these quaternions turn by 90 degrees, so +z goes to (0, -1, 0) about
    // x and to (1, 0, 0) about y.
    const float h = std::sqrt(0.5f);
    QTest::newRow("moved") << Mat34::Translation(Vec3(1, 2, 3)) << Vec3(0, 0, 1) << Vec3(1, 2, 3);
    QTest::newRow("90 degrees about x") << Mat34::FromQuat(Quat(h, 0, 0, h), Vec3(0, 0, 2.5f)) << Vec3(0, -1, 0)
                                        << Vec3(0, 0, 2.5f);
    QTest::newRow("90 degrees about y") << Mat34::FromQuat(Quat(0, h, 0, h)) << Vec3(1, 0, 0) << Vec3(0, 0, 0);
    // The direction is not renormalised: a uniform scale of 2 turns (0, 0, 1) into (0, 0, 2).
    QTest::newRow("scaled by 2 keeps the length") << Mat34::Scale(Vec3(2)) << Vec3(0, 0, 2) << Vec3(0, 0, 0);
}

void TestLight::placement()
{
    QFETCH(Mat34, world);
    QFETCH(Vec3, direction);
    QFETCH(Vec3, position);

    const LightGlParams p = Light().ComputeGlParams(world);
    COMPARE_FLOATS(p.spotDirection, direction.x, direction.y, direction.z);
    COMPARE_FLOATS(p.position, position.x, position.y, position.z, 1.0f);
}

void TestLight::colourNotClamped()
{
    ValDir folder(nullptr, QStringLiteral("Light"));
    folder.SetFloat(QStringLiteral("color.red"), 2.0f);
    folder.SetFloat(QStringLiteral("color.blue"), 0.0f);
    folder.SetFloat(QStringLiteral("ambientCoef"), 0.7f);
    folder.SetBool(QStringLiteral("shadowCasting"), true);
    const LightGlParams p = Light(&folder).ComputeGlParams(Mat34::Identity);
    // Diffuse is colour × 0.6, so red 2 gives 1.2, the default green 1 gives 0.6 and blue 0 stays
    // 0, with no clamping to 1.
    COMPARE_FLOATS(p.diffuse, 1.2f, 0.6f, 0.0f, 0.5f);
    COMPARE_FLOATS(p.specular, 1.2f, 0.6f, 0.0f, 0.5f);
    // The ambient coefficient and the shadow flag belong to the room, not to the OpenGL light.
    COMPARE_FLOATS(p.ambient, 0, 0, 0, 0.5f);
}

QTEST_GUILESS_MAIN(TestLight)
#include "test_light.moc"
