/*
 * Checks Light::Apply by reading each light parameter back from OpenGL with glGetLightfv, inside
 * one offscreen context that lives for the whole test case. Before each test, init resets the
 * modelview to identity, disables all eight lights and drains the error flags. A test then builds
 * a Light from a ValDir folder of floats, applies it to one light slot and compares every stored
 * parameter with fixed expected values.
 */
#include "gl_harness.h"
#include "light.h"
#include "mat34.h"
#include "quat.h"
#include "valdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>

#include <cmath>
#include <memory>

namespace {

// Joins the first n floats of v with commas, so a failed check prints everything OpenGL returned.
QString Show(const GLfloat* v, int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QString::number(double(v[i]));
    return parts.join(QStringLiteral(", "));
}

// Reads one light parameter back from OpenGL and compares it.
void Expect(GLenum light, GLenum name, std::initializer_list<float> expected, const char* what)
{
    // The -99 sentinel marks components that glGetLightfv left unwritten, so a short read shows up
    // in the failure text instead of passing as zeros.
    GLfloat v[4] = { -99, -99, -99, -99 };
    glGetLightfv(light, name, v);
    int i = 0;
    // Checks only as many components as expected holds, and Show prints that same count. The 1e-5
    // tolerance absorbs float rounding from the rotation built with sqrt(0.5).
    for (float e : expected) {
        QVERIFY2(std::fabs(v[i] - e) < 1e-5f,
            qPrintable(QString::fromLatin1(what) + QStringLiteral(": ") + Show(v, int(expected.size()))));
        ++i;
    }
}

} // namespace

// The parameters as OpenGL holds them after Light::Apply, under an identity modelview.
class TestLightApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void appliedParameters();
    void invalidCutOffDoesNotKeepTheFormerCone();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<OffscreenGlContext> m_gl;
};

void TestLightApply::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Makes the temporary folder current, so anything the code writes to relative paths lands
    // there and is removed with it.
    QDir::setCurrent(m_dir.path());
    // Every gl call in the tests goes to this context, so it must be current before any test runs;
    // cleanupTestCase destroys it only after the last one.
    m_gl = std::make_unique<OffscreenGlContext>();
    QVERIFY(m_gl->IsCurrent());
}

void TestLightApply::cleanupTestCase()
{
    m_gl.reset();
}

void TestLightApply::init()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Turns off lights left on by an earlier test, so the glIsEnabled checks see only what Apply
    // itself enabled.
    for (int i = 0; i < 8; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
    // Each glGetError call returns and clears one pending flag, so looping until GL_NO_ERROR
    // empties them all and later comparisons see only errors raised by Apply.
    while (glGetError() != GL_NO_ERROR) { }
}

void TestLightApply::appliedParameters()
{
    ValDir folder(nullptr, QStringLiteral("Light"));
    folder.SetFloat(QStringLiteral("color.red"), 2.0f);
    folder.SetFloat(QStringLiteral("spotCutOff"), 30.0f);
    folder.SetFloat(QStringLiteral("spotExponent"), 4.0f);
    folder.SetFloat(QStringLiteral("attenuation.constant"), 0.5f);
    folder.SetFloat(QStringLiteral("attenuation.linear"), 0.25f);
    folder.SetFloat(QStringLiteral("attenuation.quadratic"), 0.125f);
    const float h = std::sqrt(0.5f);
    // A unit quaternion with two components of sqrt(0.5) is a 90-degree turn; the translation
    // (1,2,3) is what GL_POSITION must report under the identity modelview.
    const Mat34 world = Mat34::FromQuat(Quat(h, 0, 0, h), Vec3(1, 2, 3));
    const GLenum light = GL_LIGHT0 + 1;

    // The Light is a temporary built from the folder and applied at once, so everything checked
    // below comes from GL state alone.
    Light(&folder).Apply(light, world);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QVERIFY(glIsEnabled(light));
    // Only the requested slot is switched on; GL_LIGHT0 staying off shows that Apply used the
    // light index it was given.
    QVERIFY(!glIsEnabled(GL_LIGHT0));
    Expect(light, GL_AMBIENT, { 0, 0, 0, 0.5f }, "ambient");
    Expect(light, GL_DIFFUSE, { 1.2f, 0.6f, 0.6f, 0.5f }, "diffuse");
    Expect(light, GL_SPECULAR, { 1.2f, 0.6f, 0.6f, 0.5f }, "specular");
    // A w of 1 marks a positional light at the world translation.
    Expect(light, GL_POSITION, { 1, 2, 3, 1 }, "position");
    Expect(light, GL_SPOT_DIRECTION, { 0, -1, 0 }, "spot direction");
    Expect(light, GL_CONSTANT_ATTENUATION, { 0.5f }, "constant attenuation");
    Expect(light, GL_LINEAR_ATTENUATION, { 0.25f }, "linear attenuation");
    Expect(light, GL_QUADRATIC_ATTENUATION, { 0.125f }, "quadratic attenuation");
    Expect(light, GL_SPOT_CUTOFF, { 30 }, "cut-off");
    Expect(light, GL_SPOT_EXPONENT, { 4 }, "exponent");
}

void TestLightApply::invalidCutOffDoesNotKeepTheFormerCone()
{
    ValDir narrow(nullptr, QStringLiteral("Light"));
    narrow.SetFloat(QStringLiteral("spotCutOff"), 20.0f);
    ValDir wide(nullptr, QStringLiteral("Light"));
    wide.SetFloat(QStringLiteral("spotCutOff"), 120.0f);

    Light(&narrow).Apply(GL_LIGHT0, Mat34::Identity);
    // 120 degrees lies outside OpenGL's accepted spot cut-offs, which are 0 to 90 or exactly 180.
    // Reading 90 rather than the earlier 20, with no GL error, shows that Apply writes a
    // replacement value instead of skipping the call and leaving the former cone in place.
    Light(&wide).Apply(GL_LIGHT0, Mat34::Identity);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    Expect(GL_LIGHT0, GL_SPOT_CUTOFF, { 90 }, "cut-off");
}

QTEST_MAIN(TestLightApply)
#include "test_light_apply.moc"
