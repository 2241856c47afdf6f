#include "gl_state_snapshot.h"
#include "pbuffer.h"
#include "program_globals.h"
#include "scoped_gl_context.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTest>

#include <GL/gl.h>

// A driver without framebuffer objects: Mesa is told to offer OpenGL 2.1 without
// GL_ARB_framebuffer_object, so the shadows' off-screen targets must refuse cleanly.
class TestPBufferUnsupported : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        // Read by Mesa when the first context is made, so before the application exists.
        qputenv("MESA_GL_VERSION_OVERRIDE", "2.1");
        qputenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_framebuffer_object");
        tvp::PrepareOpenGl(0);
    }

private Q_SLOTS:
    void initTestCase();
    void notSupported();
    void creationFailsAndMakeCurrentDiscards();
};

void TestPBufferUnsupported::initTestCase()
{
    ScopedGlContext gl;
    QVERIFY(gl.IsValid());
    const QSurfaceFormat format = gl.GetContext()->format();
    if (format.version() >= qMakePair(3, 0) || gl.GetContext()->hasExtension("GL_ARB_framebuffer_object"))
        QSKIP("This driver ignores Mesa's version and extension overrides");
}

void TestPBufferUnsupported::notSupported()
{
    QOpenGLContext* before = QOpenGLContext::currentContext();
    QVERIFY(!PBuffer::IsSupported());
    QCOMPARE(QOpenGLContext::currentContext(), before);
}

void TestPBufferUnsupported::creationFailsAndMakeCurrentDiscards()
{
    ScopedGlContext gl;
    QVERIFY(gl.IsValid());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const GlSnapshot before = ReadGlState();
    // Some of the state read exists only with framebuffer objects and vertex arrays.
    while (glGetError() != GL_NO_ERROR) { }

    PBuffer buffer(256, 256, PBuffer::Alpha | PBuffer::Depth | PBuffer::Texture2D | PBuffer::Mipmap, true);
    QVERIFY(!buffer.Create());
    QVERIFY2(buffer.GetLastError().contains(QLatin1String("not supported")), qPrintable(buffer.GetLastError()));
    QCOMPARE(buffer.GetTexture(), 0u);
    QCOMPARE(buffer.GetFramebuffer(), 0u);

    // The room carries on with the pass: nothing of it may reach the current framebuffer.
    QVERIFY(!buffer.MakeCurrent());
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    QVERIFY(buffer.Restore());
    QVERIFY(!buffer.BindTexture(PBuffer::FrontLeft));
    QVERIFY(!buffer.ReleaseTexture(PBuffer::FrontLeft));
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    const QString changed = DiffGlState(before, ReadGlState());
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    GLubyte pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    QCOMPARE(int(pixel[2]), 255);
    QCOMPARE(int(pixel[0]), 0);
    buffer.Destroy();
}

QTEST_MAIN(TestPBufferUnsupported)
#include "test_pbuffer_unsupported.moc"
