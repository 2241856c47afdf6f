/*
 * Tests the OpenGL environment that PrepareOpenGl sets up: the default surface format, a shared
 * resource context usable before any window, guards that nest and restore, widget contexts inside
 * and outside paint, extension-name matching and texture-limit logging. Without a widget,
 * ScopedGlContext makes the global share context current, or keeps a context that is already
 * current. On leaving scope, it puts back whatever was current before. TextureWorker's Begin and
 * End behave the same way, and pairs of them nest.
 */
#include "gl_extensions.h"
#include "gl_harness.h"
#include "log_capture.h"
#include "program_globals.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>

class TestGlContext : public QObject
{
    Q_OBJECT

public:
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void defaultFormat();
    void resourceContextBeforeAnyWindow();
    void guardsNest();
    void workerBeginsBeforeAnyWindow();
    void viewContextOutsidePaint();
    void guardInsidePaintKeepsTheContext();
    void extensionTokens_data();
    void extensionTokens();
    void extensionQueries();
    void textureLimits();
};

void TestGlContext::defaultFormat()
{
    const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    QCOMPARE(format.profile(), QSurfaceFormat::CompatibilityProfile);
    // The display-list code in these tests needs the compatibility profile, a 24-bit depth buffer,
    // an 8-bit stencil buffer and contexts shared with the resource context.
    QCOMPARE(format.depthBufferSize(), 24);
    QCOMPARE(format.stencilBufferSize(), 8);
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QVERIFY(tvp::IsOpenGlAvailable());
}

void TestGlContext::resourceContextBeforeAnyWindow()
{
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    {
        ScopedGlContext gl;
        QVERIFY(gl.IsValid());
        QCOMPARE(gl.GetContext(), QOpenGLContext::globalShareContext());
        QCOMPARE(QOpenGLContext::currentContext(), gl.GetContext());
        // Fixed-function drawing and display lists need the compatibility profile.
        const QByteArray version(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        QVERIFY2(gl.GetContext()->format().profile() != QSurfaceFormat::CoreProfile, version.constData());
        // A nonzero list name shows that display lists work in this context.
        const GLuint list = glGenLists(1);
        QVERIFY(list != 0);
        glDeleteLists(list, 1);
    }
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
}

void TestGlContext::guardsNest()
{
    ScopedGlContext outer;
    {
        ScopedGlContext inner;
        // The inner guard reuses the outer one's context, and leaving it does not release that
        // context.
        QCOMPARE(inner.GetContext(), outer.GetContext());
    }
    QCOMPARE(QOpenGLContext::currentContext(), outer.GetContext());
}

void TestGlContext::workerBeginsBeforeAnyWindow()
{
    TextureWorker worker;
    worker.Begin();
    QCOMPARE(QOpenGLContext::currentContext(), QOpenGLContext::globalShareContext());
    // A nested Begin and End pair leaves the context current; only the last End releases it.
    worker.Begin();
    worker.End();
    QCOMPARE(QOpenGLContext::currentContext(), QOpenGLContext::globalShareContext());
    worker.End();
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    // Constructing a worker makes it the global g_textureWorker.
    QCOMPARE(g_textureWorker, &worker);
}

void TestGlContext::viewContextOutsidePaint()
{
    GlTestWidget view;
    QVERIFY(view.ShowAndWait());
    // Sharing with the resource context lets the lists uploaded there draw in this view.
    QVERIFY(QOpenGLContext::areSharing(view.context(), QOpenGLContext::globalShareContext()));

    // In a timer, outside paint, Qt leaves some context of its own current (or none): the guard
    // given the view must switch to the view's context and put the other one back.
    bool ran = false;
    // singleShot with 0 runs on the next pass of the event loop, outside paint; qWaitFor spins the
    // loop until the lambda has run.
    QTimer::singleShot(0, this, [&] {
        QOpenGLContext* before = QOpenGLContext::currentContext();
        {
            ScopedGlContext gl(&view);
            QCOMPARE(gl.GetContext(), view.context());
            QCOMPARE(QOpenGLContext::currentContext(), view.context());
        }
        QCOMPARE(QOpenGLContext::currentContext(), before);

        // A worker given the view switches to the view's context in the same way, and End restores
        // the previous one.
        TextureWorker worker(&view);
        worker.Begin();
        QCOMPARE(QOpenGLContext::currentContext(), view.context());
        worker.End();
        QCOMPARE(QOpenGLContext::currentContext(), before);
        ran = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return ran; }));
}

void TestGlContext::guardInsidePaintKeepsTheContext()
{
    GlTestWidget view;
    QOpenGLContext* inPaint = nullptr;
    QOpenGLContext* guarded = nullptr;
    // Different sentinels, so the comparison fails if either read does not happen.
    GLint fboBefore = -1, fboAfter = -2;
    view.SetPaint([&] {
        inPaint = QOpenGLContext::currentContext();
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fboBefore);
        {
            ScopedGlContext gl;
            guarded = gl.GetContext();
        }
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fboAfter);
    });
    QVERIFY(view.ShowAndWait());
    // grabFramebuffer renders the widget, which runs the paint callback.
    view.grabFramebuffer();
    QCOMPARE(inPaint, view.context());
    QCOMPARE(guarded, view.context());
    // Inside paint, the widget's context draws into its own framebuffer; the guard must leave that
    // binding as it found it.
    QCOMPARE(fboAfter, fboBefore);
}

void TestGlContext::extensionTokens_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("found");
    const QByteArray list("GL_EXT_texture GL_EXT_texture3D GL_ARB_multitexture");
    QTest::newRow("first token before a longer one") << QByteArray("GL_EXT_texture") << list << true;
    // Only whole tokens, separated by whitespace, match: a prefix or suffix of a token does not.
    QTest::newRow("prefix only") << QByteArray("GL_EXT_tex") << list << false;
    QTest::newRow("middle") << QByteArray("GL_EXT_texture3D") << list << true;
    QTest::newRow("last, at the end of the string") << QByteArray("GL_ARB_multitexture") << list << true;
    QTest::newRow("suffix of a token") << QByteArray("ARB_multitexture") << list << false;
    QTest::newRow("tabs and newlines separate") << QByteArray("GL_B") << QByteArray("GL_A\tGL_B\nGL_C") << true;
    QTest::newRow("empty list") << QByteArray("GL_A") << QByteArray() << false;
    QTest::newRow("empty name") << QByteArray() << list << false;
    // The first place GL_X occurs is inside GL_XY, so the search must go on to the later whole
    // token.
    QTest::newRow("later occurrence is whole") << QByteArray("GL_X") << QByteArray("GL_XY GL_X") << true;
}

void TestGlContext::extensionTokens()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, list);
    QFETCH(bool, found);
    QCOMPARE(IsExtensionInList(name.constData(), list.constData()), found);
}

void TestGlContext::extensionQueries()
{
    LogCapture log;
    QVERIFY(IsGlExtensionSupported("GL_ARB_multitexture"));
    QVERIFY(AreGlExtensionsLoaded());
    QVERIFY(!IsGlExtensionSupported("GL_FOO_bar"));
    // A prefix of a supported extension does not count.
    QVERIFY(!IsGlExtensionSupported("GL_ARB_multi"));
    // WGL does not exist here: pbuffers and render-to-texture count as missing, and the log says
    // why, once.
    QVERIFY(!IsGlExtensionSupported("WGL_ARB_pbuffer"));
    QVERIFY(!IsGlExtensionSupported("WGL_ARB_render_texture"));
    // Even after further init calls, the missing-WGL line appears only once.
    InitGlExtensions();
    QCOMPARE(log.Count(QStringLiteral("WGL is not available on this platform")), 1);
    QVERIFY(!InitWglExtensions());
    PrintGlInfo();
    QCOMPARE(log.Count(QStringLiteral("ARB_multitexture supported.")), 1);
}

void TestGlContext::textureLimits()
{
    TextureWorker worker;
    worker.Begin();
    LogCapture log;
    // The first call queries GL and logs both texture limits.
    const int size = TextureWorker::GetMaxTextureSize();
    QVERIFY(size >= 1024);
    QCOMPARE(log.Count(QStringLiteral("GL_MAX_TEXTURE_SIZE = ") + QString::number(size)), 1);
    QCOMPARE(log.Count(QStringLiteral("GL_MAX_TEXTURE_UNITS_ARB = ")), 1);
    // Known now: read once.
    QCOMPARE(TextureWorker::GetMaxTextureSize(), size);
    // The second call reads the stored value and logs nothing new.
    QCOMPARE(log.Count(QStringLiteral("GL_MAX_TEXTURE_SIZE")), 1);
    TextureWorker::LogCurrentGlCaps();
    // A count of 2 means one heading came with the first GetMaxTextureSize call, and one came from
    // this call.
    QCOMPARE(log.Count(QStringLiteral("Настройка текстур OpenGL")), 2);
    worker.End();
}

QTEST_MAIN(TestGlContext)
#include "test_gl_context.moc"
