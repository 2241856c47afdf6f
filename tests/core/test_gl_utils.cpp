#include "tvp_utils_gl.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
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

    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    QOpenGLContext context;
    context.setFormat(format);
    QVERIFY(context.create());
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    QVERIFY(context.makeCurrent(&surface));

    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    QVERIFY(lights >= 8);
    for (int i = 0; i < lights; ++i)
        glEnable(GLenum(GL_LIGHT0 + i));
    tvp::DisableAllLights();
    for (int i = 0; i < lights; ++i)
        QVERIFY2(!glIsEnabled(GLenum(GL_LIGHT0 + i)), qPrintable(QString::number(i)));
    context.doneCurrent();
}

QTEST_MAIN(TestGlUtils)
#include "test_gl_utils.moc"
