#include "gl_harness.h"
#include "tvp_utils_gl.h"

#include <QGuiApplication>
#include <QTest>

#include <GL/gl.h>

class TestGlUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void disableAllLights();
};

void TestGlUtils::disableAllLights()
{
    // Before any context exists the query gives nothing; that must not stick.
    tvp::DisableAllLights();

    OffscreenGlContext gl;
    QVERIFY(gl.IsCurrent());

    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    QVERIFY(lights >= 8);
    for (int i = 0; i < lights; ++i)
        glEnable(GLenum(GL_LIGHT0 + i));
    tvp::DisableAllLights();
    for (int i = 0; i < lights; ++i)
        QVERIFY2(!glIsEnabled(GLenum(GL_LIGHT0 + i)), qPrintable(QString::number(i)));
}

QTEST_MAIN(TestGlUtils)
#include "test_gl_utils.moc"
