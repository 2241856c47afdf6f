/*
 * A Qt Test suite for PBuffer, an off-screen render target over a framebuffer object, drawn into
 * both inside a GL widget's paint and outside it. One GlTestWidget, made in initTestCase, supplies
 * the context every buffer is created with. Paint wraps each test's drawing in attribute and
 * matrix pushes so the view's context starts each test the same. The helpers in the anonymous
 * namespace set a busy view state, draw a shadow pass into the buffer and lay the buffer's texture
 * over the view. The tests compare GL state snapshots taken with ReadGlState and DiffGlState
 * around the call order Create, MakeCurrent, drawing, Restore, and read back pixels of the grabbed
 * frame.
 */
#include "gl_state_snapshot.h"
#include "gl_harness.h"
#include "pbuffer.h"
#include "program_globals.h"
#include "scoped_gl_context.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>

#include <functional>
#include <memory>

namespace {

// The flag set used for the room's shadow buffer: colour with alpha, depth, a 2D texture and
// mipmaps. Most tests reuse it.
const unsigned RoomFlags = PBuffer::Alpha | PBuffer::Depth | PBuffer::Texture2D | PBuffer::Mipmap; // 0x143

QOpenGLFunctions* Gl()
{
    // Assumes a context is current. It supplies entry points such as glActiveTexture that the GL
    // 1.1 header lacks.
    return QOpenGLContext::currentContext()->functions();
}

void DrainGlErrors()
{
    // The loop stops after 64 reads, so a context that keeps reporting errors cannot spin forever.
    // Later glGetError checks then see only errors raised by the code under test.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) { }
}

GLint GetInt(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// A state of the 3D view far from a fresh context's defaults.
void SetViewState(GLuint texture)
{
    // Nearly every value here differs from a fresh context's default. Unit 1 ends up active with a
    // scaled texture matrix, and the modelview is translated and rotated. Any state that
    // MakeCurrent fails to reset, or Restore fails to bring back, therefore shows up in a diff.
    glViewport(10, 20, 200, 150);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 120, 110);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat ambient[] = { 0.3f, 0.3f, 0.3f, 1.0f };
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glShadeModel(GL_FLAT);
    glColor4f(0.5f, 0.25f, 0.75f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texture-matrix changes below apply to unit 1, and unit 1 stays active when this returns.
    Gl()->glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(2.0f, 3.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 3, -1, 4, -5, 6);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
}

// The room's shadow pass in the shadow-caster mode: a black caster over the left half of a
// white image. It leaves behind what that mode and careless code leave behind.
void DrawShadowPass(int width, int height, bool leaveMatricesPushed = false)
{
    // Texturing and lighting are disabled so the quad comes out plain black.
    glColor3f(0.0f, 0.0f, 0.0f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    // The white clear fills the whole target. The quad then covers x from 0 to 0.5, the left half.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // Both matrices are pushed here so that the balanced path can pop them again.
    glPushMatrix();
    glLoadIdentity();
    // The unit square fills the viewport. For a 64-pixel width, vertices from 0 to 0.5 cover
    // columns 0 to 32.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Culling is on, but the quad's vertices run counter-clockwise, so it is front-facing under
    // the default winding and is still drawn.
    glEnable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.5f, 0.0f);
    glVertex2f(0.5f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();

    // From here on the pass only leaves state behind: depth mask off, polygon offset, line mode, a
    // normal array, unpack alignment 2, and unit 1 active with a scaled texture matrix. Restore
    // must undo every item.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnableClientState(GL_NORMAL_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    Gl()->glActiveTexture(GL_TEXTURE1);
    glMatrixMode(GL_TEXTURE);
    glScalef(5.0f, 5.0f, 5.0f);
    glMatrixMode(GL_MODELVIEW);
    // With leaveMatricesPushed, the modelview stack ends two entries deeper than on entry and the
    // projection stack one deeper. Otherwise both pushes are popped.
    if (leaveMatricesPushed) {
        glPushMatrix();
        glTranslatef(4.0f, 5.0f, 6.0f);
    } else {
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    glFlush();
}

// Lays the buffer's image over the whole view, as the room lays it over a surface.
bool DrawBufferOverView(PBuffer& buffer, int width, int height)
{
    // Switches off everything the view or a pass may have left that would clip, hide or tint the
    // quad: scissor, depth test, lighting, blending, culling and line mode.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // With identity matrices, the quad from -1 to 1 fills the viewport in clip space.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    // On failure this returns at once with texturing still enabled. The callers' pushed attributes
    // put that back.
    if (!buffer.BindTexture(PBuffer::FrontLeft))
        return false;
    // GL_REPLACE uses the texel colour as it is, so the frame shows the buffer's image unchanged
    // by the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    // Texture coordinate (0,0) sits at the bottom-left, so the buffer's left half lands on the
    // view's left half.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // The result comes from ReleaseTexture, so the draw counts as done only when both the bind and
    // the release succeed.
    return buffer.ReleaseTexture(PBuffer::FrontLeft);
}

// Builds a one-entry snapshot holding a 4 x 4 identity matrix under the given name. It is used for
// the expected matrices in passStartsFromFreshState.
GlSnapshot Identity(const QString& name)
{
    GlSnapshot s;
    s.insert(name, { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 });
    return s;
}

} // namespace

// The off-screen target over a framebuffer object, drawn inside and outside a real view.
class TestPBuffer : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application object exists, so this OpenGL setup comes
    // before any widget is made.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void supported();
    void createsTheTarget_data();
    void createsTheTarget();
    void creationFails_data();
    void creationFails();
    void rendersIntoTextureDrawnInTheView();
    void viewStateIsRestored_data();
    void viewStateIsRestored();
    void passStartsFromFreshState();
    void restoreWithoutMakeCurrentChangesNothing();
    void mipmapsFollowEveryPassOutsidePaint();
    void textureBinding_data();
    void textureBinding();
    void lostWithItsContext();
    void destroyReleasesTheObjects();
    void attributesAndCubeMapFaces();

private:
    // Runs the function inside the view's paint and returns the frame.
    QImage Paint(std::function<void()> paint);
    // The widget size times the device pixel ratio gives the framebuffer size in pixels; for
    // example, 300 x 1.5 gives 450. The viewport needs pixels.
    int ViewWidth() const { return int(m_view->width() * m_view->devicePixelRatioF()); }
    int ViewHeight() const { return int(m_view->height() * m_view->devicePixelRatioF()); }

    // Shared by every test. Each PBuffer made with m_view.get() draws through this view's context.
    std::unique_ptr<GlTestWidget> m_view;
    // A 1 x 1 texture bound by SetViewState, so the view has a non-zero binding that Restore must
    // bring back.
    GLuint m_viewTexture = 0;
};

QImage TestPBuffer::Paint(std::function<void()> paint)
{
    // The view's context keeps its state from one paint to the next; each test starts afresh.
    m_view->SetPaint([paint = std::move(paint)] {
        // Create leaves its texture bound; a saved binding would bring a deleted texture back.
        glBindTexture(GL_TEXTURE_2D, 0);
        // Saves all server and client attribute groups and both matrix stacks, so whatever the
        // test's paint leaves is undone before the next paint.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        for (const GLenum mode : { GL_PROJECTION, GL_MODELVIEW }) {
            glMatrixMode(mode);
            glPushMatrix();
        }
        paint();
        // The pushes above do not save the texture matrix stack. Unit 1's matrix, which
        // SetViewState and DrawShadowPass scale, is therefore reset by hand, and unit 0 is made
        // active again.
        Gl()->glActiveTexture(GL_TEXTURE1);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        Gl()->glActiveTexture(GL_TEXTURE0);
        for (const GLenum mode : { GL_PROJECTION, GL_MODELVIEW }) {
            glMatrixMode(mode);
            glPopMatrix();
        }
        glPopClientAttrib();
        glPopAttrib();
    });
    // Grabbing the framebuffer runs the paint set above and returns the frame it drew.
    const QImage frame = m_view->grabFramebuffer();
    // Clears the paint so the lambda, which may refer to the test's locals, never runs after the
    // test returns.
    m_view->SetPaint({});
    return frame;
}

// The view is shown once for the whole suite. The guard makes its context current so the texture
// belongs to that context.
void TestPBuffer::initTestCase()
{
    m_view = std::make_unique<GlTestWidget>();
    QVERIFY(m_view->ShowAndWait());
    ScopedGlContext gl(m_view.get());
    QCOMPARE(gl.GetContext(), m_view->context());
    const GLubyte texel[4] = { 10, 20, 30, 255 };
    glGenTextures(1, &m_viewTexture);
    glBindTexture(GL_TEXTURE_2D, m_viewTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // Unbinds the texture so every test starts with binding 0.
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The texture can only be deleted while its context is current. The guard's scope therefore closes
// before the view and its context are destroyed.
void TestPBuffer::cleanupTestCase()
{
    {
        ScopedGlContext gl(m_view.get());
        glDeleteTextures(1, &m_viewTexture);
    }
    m_view.reset();
}

void TestPBuffer::init()
{
    // Each test starts with no paint installed. A paint from an earlier test could refer to that
    // test's locals.
    m_view->SetPaint({});
}

void TestPBuffer::cleanup()
{
    // A failed check may leave early, with another view set or a paint that refers to locals.
    m_view->SetPaint({});
}

// Besides reporting support, IsSupported must leave the same context current as before the call.
void TestPBuffer::supported()
{
    QOpenGLContext* before = QOpenGLContext::currentContext();
    QVERIFY(PBuffer::IsSupported());
    QCOMPARE(QOpenGLContext::currentContext(), before);
}

void TestPBuffer::createsTheTarget_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("internalFormat");
    QTest::addColumn<int>("minFilter");
    QTest::addColumn<int>("depthBits");
    QTest::addColumn<int>("stencilBits");

    // For a 512 texture the mip chain runs from level 0 to level 9, where 512 >> 9 = 1 gives the 1
    // x 1 level the test checks.
    QTest::newRow("room's shadow buffer: RGBA, depth, trilinear mipmaps")
        << 512 << 512 << RoomFlags << int(GL_RGBA8) << int(GL_LINEAR_MIPMAP_LINEAR) << 24 << 0;
    QTest::newRow("RGB without mipmaps, not square")
        << 200 << 100 << unsigned(PBuffer::Texture2D) << int(GL_RGB8) << int(GL_LINEAR) << 0 << 0;
    // Double buffering still yields one complete target. Alpha and stencil are each expected to
    // have 8 bits.
    QTest::newRow("depth and stencil, double buffering ignored")
        << 64 << 64
        << unsigned(PBuffer::Alpha | PBuffer::Depth | PBuffer::Stencil | PBuffer::DoubleBuffer | PBuffer::Texture2D)
        << int(GL_RGBA8) << int(GL_LINEAR) << 24 << 8;
    // An internalFormat of 0 marks a buffer without a texture, and the texture checks are skipped
    // for it.
    QTest::newRow("render target without a texture")
        << 32 << 16 << unsigned(PBuffer::Alpha | PBuffer::Depth) << 0 << 0 << 24 << 0;
}

void TestPBuffer::createsTheTarget()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(unsigned, flags);
    QFETCH(int, internalFormat);
    QFETCH(int, minFilter);
    QFETCH(int, depthBits);
    QFETCH(int, stencilBits);

    ScopedGlContext gl(m_view.get());
    QCOMPARE(gl.GetContext(), m_view->context());
    QOpenGLFunctions* f = gl.GetContext()->functions();
    // The binding from before Create is kept, because Create must leave it bound afterwards.
    const GLint framebuffer = GetInt(GL_FRAMEBUFFER_BINDING);
    DrainGlErrors();

    PBuffer buffer(width, height, flags, true, m_view.get());
    // Before Create, the buffer has no framebuffer object.
    QCOMPARE(buffer.GetFramebuffer(), 0u);
    QVERIFY2(buffer.Create(), qPrintable(buffer.GetLastError()));
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    QVERIFY(buffer.GetLastError().isEmpty());
    QVERIFY(!buffer.IsLost());
    QCOMPARE(buffer.GetWidth(), width);
    QCOMPARE(buffer.GetHeight(), height);
    QVERIFY(buffer.GetFramebuffer() != 0);
    QCOMPARE(GetInt(GL_FRAMEBUFFER_BINDING), framebuffer);

    if (internalFormat != 0) {
        // The new texture stays bound.
        QVERIFY(buffer.GetTexture() != 0);
        QCOMPARE(GLuint(GetInt(GL_TEXTURE_BINDING_2D)), buffer.GetTexture());
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
        QCOMPARE(value, internalFormat);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        QCOMPARE(value, minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        QCOMPARE(value, GLint(GL_LINEAR));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        QCOMPARE(value, GLint(GL_CLAMP_TO_EDGE));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        QCOMPARE(value, GLint(GL_CLAMP_TO_EDGE));
        if (minFilter == GL_LINEAR_MIPMAP_LINEAR) {
            // The whole chain exists from the start, down to 1 x 1.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 9, GL_TEXTURE_WIDTH, &value);
            QCOMPARE(value, 1);
        }
    } else {
        QCOMPARE(buffer.GetTexture(), 0u);
    }

    // Binds the buffer's framebuffer so the bit-count queries below describe its attachments. The
    // binding saved earlier is put back at the end.
    f->glBindFramebuffer(GL_FRAMEBUFFER, buffer.GetFramebuffer());
    QCOMPARE(f->glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    QCOMPARE(bits, depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    QCOMPARE(bits, stencilBits);
    glGetIntegerv(GL_ALPHA_BITS, &bits);
    // Alpha bits are 8 only when the Alpha flag was requested. For example, the RGB row expects 0.
    QCOMPARE(bits, (flags & PBuffer::Alpha) ? 8 : 0);
    f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
}

void TestPBuffer::creationFails_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QString>("reason");

    // A size of -1 stands for one more than the largest texture.
    QTest::newRow("zero width") << 0 << 256 << RoomFlags << QStringLiteral("invalid size");
    QTest::newRow("zero height") << 256 << 0 << RoomFlags << QStringLiteral("invalid size");
    QTest::newRow("negative size") << -4 << -4 << RoomFlags << QStringLiteral("invalid size");
    // Each reason is a substring that must appear in GetLastError. It is not the whole message.
    QTest::newRow("larger than the largest texture") << -1 << 16 << RoomFlags << QStringLiteral("larger than");
    QTest::newRow("accumulation buffer") << 64 << 64 << (RoomFlags | PBuffer::Accum) << QStringLiteral("accumulation");
    QTest::newRow("1D texture") << 64 << 64 << unsigned(PBuffer::Alpha | PBuffer::Texture1D) << QStringLiteral("1D");
    QTest::newRow("cube map") << 64 << 64 << unsigned(PBuffer::Alpha | PBuffer::CubeMap) << QStringLiteral("cube");
}

void TestPBuffer::creationFails()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(unsigned, flags);
    QFETCH(QString, reason);

    ScopedGlContext gl(m_view.get());
    QVERIFY(gl.IsValid());
    // Turns the -1 marker into GL_MAX_TEXTURE_SIZE + 1 for the current context.
    if (width == -1)
        width = GetInt(GL_MAX_TEXTURE_SIZE) + 1;
    DrainGlErrors();
    // A snapshot is taken first because a failed Create must leave no GL state changed and raise
    // no GL error.
    const GlSnapshot before = ReadGlState();

    PBuffer buffer(width, height, flags, true, m_view.get());
    QVERIFY(!buffer.Create());
    QVERIFY2(buffer.GetLastError().contains(reason), qPrintable(buffer.GetLastError()));
    QCOMPARE(buffer.GetTexture(), 0u);
    QCOMPARE(buffer.GetFramebuffer(), 0u);
    QVERIFY(!buffer.IsLost());
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    const QString changed = DiffGlState(before, ReadGlState());
    QVERIFY2(changed.isEmpty(), qPrintable(changed));

    // ClearLastError must empty the message that the failed Create left.
    buffer.ClearLastError();
    QVERIFY(buffer.GetLastError().isEmpty());
    // Releases nothing, twice.
    buffer.Destroy();
    buffer.Destroy();
    QCOMPARE(buffer.GetTexture(), 0u);
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
}

void TestPBuffer::rendersIntoTextureDrawnInTheView()
{
    // The pass is drawn inside the view's paint, after the view has cleared itself to blue.
    // Restore must return to the view's framebuffer before the buffer's image is laid over it.
    PBuffer buffer(256, 256, RoomFlags, true, m_view.get());
    QVERIFY2(buffer.Create(), qPrintable(buffer.GetLastError()));
    bool made = false;
    bool restored = false;
    bool drawn = false;
    const QImage frame = Paint([&] {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        made = buffer.MakeCurrent();
        DrawShadowPass(buffer.GetWidth(), buffer.GetHeight());
        restored = buffer.Restore();
        drawn = DrawBufferOverView(buffer, ViewWidth(), ViewHeight());
    });
    QVERIFY(made);
    QVERIFY(restored);
    QVERIFY2(drawn, qPrintable(buffer.GetLastError()));
    const int w = frame.width();
    const int h = frame.height();
    // The caster covers the left half of the image, which covers the whole view.
    for (const QPoint p : { QPoint(w / 4, h / 2), QPoint(2, 2), QPoint(2, h - 3), QPoint(w / 2 - 8, h / 4) })
        QVERIFY2(PixelNear(frame, p.x(), p.y(), Qt::black), qPrintable(PixelText(frame, p.x(), p.y())));
    for (const QPoint p :
        { QPoint(3 * w / 4, h / 2), QPoint(w - 3, 2), QPoint(w - 3, h - 3), QPoint(w / 2 + 8, h / 4) })
        QVERIFY2(PixelNear(frame, p.x(), p.y(), Qt::white), qPrintable(PixelText(frame, p.x(), p.y())));
}

namespace {
// Each value selects one variant of the pass in viewStateIsRestored.
enum class Pass { Balanced, MadeCurrentTwice, LeavesMatricesPushed, ViewFramebufferZero, BufferNotCreated };

// Raw, since QOpenGLFunctions binds the widget's framebuffer in place of 0.
void BindFramebufferRaw(GLuint framebuffer)
{
    using Function = void(QOPENGLF_APIENTRYP)(GLenum, GLuint);
    // The entry point is looked up on the current context and cast to the framebuffer-binding
    // function type. It is called as is.
    const auto bind = reinterpret_cast<Function>(QOpenGLContext::currentContext()->getProcAddress("glBindFramebuffer"));
    bind(GL_FRAMEBUFFER, framebuffer);
}
} // namespace
// Lets Pass be used as the type of a QTest data column.
Q_DECLARE_METATYPE(Pass)

void TestPBuffer::viewStateIsRestored_data()
{
    QTest::addColumn<Pass>("pass");
    QTest::addColumn<bool>("drawsIntoBuffer");

    QTest::newRow("the room's pass") << Pass::Balanced << true;
    QTest::newRow("made current twice before one restore") << Pass::MadeCurrentTwice << true;
    QTest::newRow("pass leaves matrices pushed") << Pass::LeavesMatricesPushed << true;
    QTest::newRow("framebuffer 0 bound in the view") << Pass::ViewFramebufferZero << true;
    QTest::newRow("buffer not created: the pass is discarded") << Pass::BufferNotCreated << false;
}

void TestPBuffer::viewStateIsRestored()
{
    QFETCH(Pass, pass);
    QFETCH(bool, drawsIntoBuffer);

    // A width of 0 makes Create fail, so in that row MakeCurrent returns false and nothing is
    // drawn into the buffer.
    PBuffer buffer(pass == Pass::BufferNotCreated ? 0 : 64, 64, RoomFlags, true, m_view.get());
    QCOMPARE(buffer.Create(), drawsIntoBuffer);
    GLuint viewFramebuffer = 0;
    GlSnapshot before;
    GlSnapshot after;
    bool made = false;
    bool restored = false;
    GLenum error = GL_NO_ERROR;
    const QImage frame = Paint([&] {
        // Read inside paint, where the widget's own framebuffer is the one bound.
        viewFramebuffer = m_view->defaultFramebufferObject();
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetViewState(m_viewTexture);
        if (pass == Pass::ViewFramebufferZero)
            BindFramebufferRaw(0);
        // The "before" snapshot includes the framebuffer binding, which is 0 in the
        // ViewFramebufferZero row. Restore must bring back whichever binding was in place.
        DrainGlErrors();
        before = ReadGlState();
        made = buffer.MakeCurrent();
        if (pass == Pass::MadeCurrentTwice)
            made = buffer.MakeCurrent() && made;
        DrawShadowPass(64, 64, pass == Pass::LeavesMatricesPushed);
        restored = buffer.Restore();
        error = glGetError();
        after = ReadGlState();
        // Rebinds the view's framebuffer so the grab reads the widget's image even when the pass
        // started from 0.
        BindFramebufferRaw(viewFramebuffer);
    });
    QCOMPARE(made, drawsIntoBuffer);
    // Restore reports true in every row, including after a failed MakeCurrent. This differs from
    // restoreWithoutMakeCurrentChangesNothing, where no MakeCurrent came first.
    QVERIFY(restored);
    QVERIFY(!buffer.IsCurrent());
    QCOMPARE(error, GLenum(GL_NO_ERROR));
    // In paint the view draws into its own framebuffer, which is not 0.
    QVERIFY(viewFramebuffer != 0);
    // The first value of the "draw framebuffer" entry shows the "before" snapshot really captured
    // the intended binding.
    QCOMPARE(before.value(QStringLiteral("draw framebuffer")).value(0),
        pass == Pass::ViewFramebufferZero ? 0.0 : double(viewFramebuffer));
    const QString changed = DiffGlState(before, after);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    // Nothing of the pass reached the view's frame.
    QVERIFY2(PixelNear(frame, frame.width() / 4, frame.height() / 2, Qt::blue),
        qPrintable(PixelText(frame, frame.width() / 4, frame.height() / 2)));
}

// The pass must see a fresh context's defaults, whatever the view had set. The viewport and
// scissor box must match the buffer's size of 96 x 48.
void TestPBuffer::passStartsFromFreshState()
{
    PBuffer buffer(96, 48, RoomFlags, true, m_view.get());
    QVERIFY(buffer.Create());
    GlSnapshot inPass;
    const QImage frame = Paint([&] {
        SetViewState(m_viewTexture);
        if (buffer.MakeCurrent())
            inPass = ReadGlState();
        // Restore is called even if MakeCurrent failed, so the view's state comes back either way.
        buffer.Restore();
    });
    // An empty snapshot means MakeCurrent failed and nothing was read.
    QVERIFY(!inPass.isEmpty());

    GlSnapshot expected = Identity(QStringLiteral("projection"));
    expected.insert(Identity(QStringLiteral("modelview")));
    expected.insert(Identity(QStringLiteral("unit 0 texture matrix")));
    expected.insert(Identity(QStringLiteral("unit 1 texture matrix")));
    expected.insert(QStringLiteral("draw framebuffer"), { double(buffer.GetFramebuffer()) });
    expected.insert(QStringLiteral("read framebuffer"), { double(buffer.GetFramebuffer()) });
    expected.insert(QStringLiteral("viewport"), { 0, 0, 96, 48 });
    expected.insert(QStringLiteral("scissor box"), { 0, 0, 96, 48 });
    for (const char* off : { "depth test", "cull face", "blend", "lighting", "light 0", "colour material",
             "scissor test", "unit 0 texture 2D", "unit 1 texture 2D", "vertex array" })
        expected.insert(QString::fromLatin1(off), { 0 });
    expected.insert(QStringLiteral("unit 1 texture binding"), { 0 });
    expected.insert(QStringLiteral("depth mask"), { 1 });
    // These are GL's initial values: GL_LESS, GL_ONE and GL_ZERO for blending, a white current
    // colour, smooth shading, and unpack alignment 4.
    expected.insert(QStringLiteral("depth func"), { GL_LESS });
    expected.insert(QStringLiteral("blend source"), { GL_ONE });
    expected.insert(QStringLiteral("blend destination"), { GL_ZERO });
    expected.insert(QStringLiteral("clear colour"), { 0, 0, 0, 0 });
    expected.insert(QStringLiteral("current colour"), { 1, 1, 1, 1 });
    expected.insert(QStringLiteral("shade model"), { GL_SMOOTH });
    expected.insert(QStringLiteral("matrix mode"), { GL_MODELVIEW });
    expected.insert(QStringLiteral("active texture"), { GL_TEXTURE0 });
    expected.insert(QStringLiteral("unpack alignment"), { 4 });
    // A key missing from the pass snapshot reads as an empty vector, which fails the size check.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVector<double> actual = inPass.value(it.key());
        // Float state read back as floats: compare within a little.
        bool same = actual.size() == it.value().size();
        for (int i = 0; same && i < actual.size(); ++i)
            same = qAbs(actual[i] - it.value()[i]) < 1e-6;
        QVERIFY2(same, qPrintable(it.key()));
    }
    const QVector<double> ambient = inPass.value(QStringLiteral("light model ambient"));
    // GL's initial light-model ambient is (0.2, 0.2, 0.2, 1). Only components 0 and 3 are
    // compared. value() returns 0 for a missing index, so a missing entry fails too.
    QVERIFY(qAbs(ambient.value(0) - 0.2) < 1e-6 && qAbs(ambient.value(3) - 1.0) < 1e-6);
}

void TestPBuffer::restoreWithoutMakeCurrentChangesNothing()
{
    PBuffer created(64, 64, RoomFlags, true, m_view.get());
    QVERIFY(created.Create());
    PBuffer notCreated(64, 64, RoomFlags, true, m_view.get());
    bool restoredCreated = true;
    bool restoredNotCreated = true;
    // Starts non-empty so the check fails if the paint never ran.
    QString changed = QStringLiteral("not painted");
    Paint([&] {
        SetViewState(m_viewTexture);
        const GlSnapshot before = ReadGlState();
        // Neither buffer was made current. Restore must return false for both and change nothing,
        // whether or not the buffer was created.
        restoredCreated = created.Restore();
        restoredNotCreated = notCreated.Restore();
        changed = DiffGlState(before, ReadGlState());
    });
    QVERIFY(!restoredCreated);
    QVERIFY(!restoredNotCreated);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
}

void TestPBuffer::mipmapsFollowEveryPassOutsidePaint()
{
    PBuffer buffer(64, 64, RoomFlags, true, m_view.get());
    QVERIFY(buffer.Create());

    struct Round
    {
        QColor clear;
        bool halfBlack;
        // Each round's 1 x 1 level is the mean of its image: 0 for all black, 255 for all white,
        // and 127.5 (about 128) for half black, half white.
        int expected; // the 1 x 1 level: the mean of the image
    };
    const Round rounds[] = { { Qt::black, false, 0 }, { Qt::white, false, 255 }, { Qt::white, true, 128 } };
    QList<int> smallest;
    QList<bool> results;
    // Starts as a pointer matching no context, so the compare with &foreign fails if the timer
    // never ran.
    QOpenGLContext* before = reinterpret_cast<QOpenGLContext*>(1);
    QList<QOpenGLContext*> during;
    QList<QOpenGLContext*> after;
    bool ran = false;
    // Outside paint Qt may leave a context of its own current: stand in with one outside the
    // program's share group.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext foreign;
    QVERIFY(foreign.create());
    // A zero-delay timer runs the rounds from the event loop, outside any paint. qWaitFor below
    // spins the loop until ran is set.
    QTimer::singleShot(0, this, [&] {
        foreign.makeCurrent(&surface);
        before = QOpenGLContext::currentContext();
        for (const Round& round : rounds) {
            // Each round adds two results, MakeCurrent and Restore, so three rounds add six.
            results << buffer.MakeCurrent();
            during << QOpenGLContext::currentContext();
            glClearColor(round.clear.redF(), round.clear.greenF(), round.clear.blueF(), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            if (round.halfBlack)
                DrawShadowPass(64, 64);
            results << buffer.Restore();
            after << QOpenGLContext::currentContext();

            // The view's context is made current to read back the texture the pass drew into.
            ScopedGlContext gl(m_view.get());
            GLubyte texel[4] = { 1, 2, 3, 4 };
            glBindTexture(GL_TEXTURE_2D, buffer.GetTexture());
            // Level 6 of a 64 texture is 1 x 1, because 64 >> 6 = 1. Its value matching each
            // round's mean shows the mip chain was rebuilt after every pass without any explicit
            // call.
            glGetTexImage(GL_TEXTURE_2D, 6, GL_RGBA, GL_UNSIGNED_BYTE, texel);
            glBindTexture(GL_TEXTURE_2D, 0);
            smallest << texel[0];
        }
        foreign.doneCurrent();
        ran = true;
    });
    QVERIFY(QTest::qWaitFor([&] { return ran; }));
    QCOMPARE(before, &foreign);
    QCOMPARE(results, QList<bool>(6, true));
    for (int i = 0; i < 3; ++i) {
        // Each pass draws in the view's context. After Restore, the foreign context that was
        // current beforehand is current again.
        QCOMPARE(during[i], m_view->context());
        QCOMPARE(after[i], before);
        QVERIFY2(qAbs(smallest[i] - rounds[i].expected) <= 4,
            qPrintable(QStringLiteral("round %1: %2").arg(i).arg(smallest[i])));
    }
}

void TestPBuffer::textureBinding_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<bool>("create");
    QTest::addColumn<int>("colourBuffer");
    QTest::addColumn<bool>("whileCurrent");
    QTest::addColumn<QString>("reason"); // empty when binding succeeds

    QTest::newRow("front left") << RoomFlags << true << PBuffer::FrontLeft << false << QString();
    // This row names a colour buffer other than FrontLeft, which BindTexture must refuse.
    QTest::newRow("another colour buffer") << RoomFlags << true << 0x2085 << false << QStringLiteral("colour buffer");
    QTest::newRow("while drawing into it")
        << RoomFlags << true << PBuffer::FrontLeft << true << QStringLiteral("current");
    QTest::newRow("buffer without a texture")
        << unsigned(PBuffer::Depth) << true << PBuffer::FrontLeft << false << QStringLiteral("no texture");
    QTest::newRow("buffer not created") << RoomFlags << false << PBuffer::FrontLeft << false
                                        << QStringLiteral("no texture");
}

void TestPBuffer::textureBinding()
{
    QFETCH(unsigned, flags);
    QFETCH(bool, create);
    QFETCH(int, colourBuffer);
    QFETCH(bool, whileCurrent);
    QFETCH(QString, reason);

    ScopedGlContext gl(m_view.get());
    QCOMPARE(gl.GetContext(), m_view->context());
    PBuffer buffer(32, 32, flags, true, m_view.get());
    if (create)
        QVERIFY(buffer.Create());
    if (whileCurrent)
        QVERIFY(buffer.MakeCurrent());
    // Binds the view's texture first, so a failed bind can be seen to leave it bound.
    glBindTexture(GL_TEXTURE_2D, m_viewTexture);
    const GLint bound = GetInt(GL_TEXTURE_BINDING_2D);

    const bool ok = reason.isEmpty();
    QCOMPARE(buffer.BindTexture(colourBuffer), ok);
    // On success, BindTexture binds the buffer's texture and ReleaseTexture leaves 0 bound. On
    // failure, both leave the prior binding alone.
    QCOMPARE(GLuint(GetInt(GL_TEXTURE_BINDING_2D)), ok ? buffer.GetTexture() : GLuint(bound));
    QCOMPARE(buffer.ReleaseTexture(colourBuffer), ok);
    QCOMPARE(GetInt(GL_TEXTURE_BINDING_2D), ok ? 0 : bound);
    QVERIFY2(ok || buffer.GetLastError().contains(reason), qPrintable(buffer.GetLastError()));
    // Ends the drawing begun by MakeCurrent above.
    if (whileCurrent)
        QVERIFY(buffer.Restore());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void TestPBuffer::lostWithItsContext()
{
    auto other = std::make_unique<GlTestWidget>();
    QVERIFY(other->ShowAndWait());
    PBuffer buffer(64, 64, RoomFlags, true, other.get());
    QVERIFY(buffer.Create());
    QVERIFY(!buffer.IsLost());

    // The view goes, and its context with it (as when a widget is re-created).
    other.reset();
    QVERIFY(buffer.IsLost());
    QCOMPARE(buffer.GetFramebuffer(), 0u);

    bool made = true;
    bool restored = false;
    QString changed = QStringLiteral("not painted");
    Paint([&] {
        SetViewState(m_viewTexture);
        const GlSnapshot before = ReadGlState();
        // A lost buffer's MakeCurrent fails and reports "lost". Restore still returns true and the
        // view's state stays untouched, with the pass drawn straight into the view.
        made = buffer.MakeCurrent();
        DrawShadowPass(64, 64);
        restored = buffer.Restore();
        changed = DiffGlState(before, ReadGlState());
    });
    QVERIFY(!made);
    QVERIFY2(buffer.GetLastError().contains(QLatin1String("lost")), qPrintable(buffer.GetLastError()));
    QVERIFY(restored);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));

    // Its owner creates it again, now in the remaining view.
    QVERIFY2(buffer.Create(), qPrintable(buffer.GetLastError()));
    QVERIFY(!buffer.IsLost());
    bool drawn = false;
    const QImage frame = Paint([&] {
        made = buffer.MakeCurrent();
        DrawShadowPass(64, 64);
        restored = buffer.Restore();
        drawn = DrawBufferOverView(buffer, ViewWidth(), ViewHeight());
    });
    // After being created again in the remaining view, the buffer draws and is shown like a new
    // one: black on the left, white on the right.
    QVERIFY(made && restored && drawn);
    QVERIFY(PixelNear(frame, frame.width() / 4, frame.height() / 2, Qt::black));
    QVERIFY(PixelNear(frame, 3 * frame.width() / 4, frame.height() / 2, Qt::white));
}

void TestPBuffer::destroyReleasesTheObjects()
{
    GLuint framebuffer = 0;
    GLuint texture = 0;
    {
        // Outside paint and without a guard: it finds the view's context itself.
        PBuffer buffer(64, 64, RoomFlags | PBuffer::Stencil, true, m_view.get());
        QVERIFY(buffer.Create());
        framebuffer = buffer.GetFramebuffer();
        texture = buffer.GetTexture();
    }
    {
        ScopedGlContext gl(m_view.get());
        QVERIFY(!gl.GetContext()->functions()->glIsFramebuffer(framebuffer));
        QVERIFY(!glIsTexture(texture));
    }

    // Destroyed while current: the view's state comes back first.
    PBuffer buffer(64, 64, RoomFlags, true, m_view.get());
    QVERIFY(buffer.Create());
    framebuffer = buffer.GetFramebuffer();
    texture = buffer.GetTexture();
    QString changed = QStringLiteral("not painted");
    bool framebufferLeft = true;
    Paint([&] {
        SetViewState(m_viewTexture);
        const GlSnapshot before = ReadGlState();
        buffer.MakeCurrent();
        DrawShadowPass(64, 64);
        // Destroy is called while the buffer is current. It must bring back the view's state
        // before deleting, or the diff and the framebuffer check would fail.
        buffer.Destroy();
        changed = DiffGlState(before, ReadGlState());
        framebufferLeft = Gl()->glIsFramebuffer(framebuffer);
    });
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    QVERIFY(!framebufferLeft);
    QVERIFY(!buffer.IsCurrent());
    QCOMPARE(buffer.GetFramebuffer(), 0u);
    QCOMPARE(buffer.GetTexture(), 0u);
    // The size stays; a second Destroy has nothing left to delete.
    QCOMPARE(buffer.GetWidth(), 64);
    buffer.Destroy();
    ScopedGlContext gl(m_view.get());
    QVERIFY(!glIsTexture(texture));
}

void TestPBuffer::attributesAndCubeMapFaces()
{
    PBuffer flat(32, 32, RoomFlags, true, m_view.get());
    QVERIFY(flat.Create());
    // Only for cube maps; nothing is done and nothing reported otherwise.
    QVERIFY(!flat.SetCubeMapFace(0x207D));
    QVERIFY(flat.GetLastError().isEmpty());
    // Unlike SetCubeMapFace, SetAttrib fails and leaves a message.
    QVERIFY(!flat.SetAttrib(0x207B, 1));
    QVERIFY(!flat.GetLastError().isEmpty());

    PBuffer cube(32, 32, PBuffer::Alpha | PBuffer::CubeMap, true, m_view.get());
    // A cube-map buffer cannot be created, as creationFails shows. Its face can therefore not be
    // set, and the error names the cube.
    QVERIFY(!cube.Create());
    cube.ClearLastError();
    QVERIFY(!cube.SetCubeMapFace(0x207D));
    QVERIFY(cube.GetLastError().contains(QLatin1String("cube")));
}

// QTEST_MAIN creates the application, calls initMain first, then runs the slots in declaration
// order. It wraps each slot in init and cleanup, and the whole run in initTestCase and
// cleanupTestCase.
QTEST_MAIN(TestPBuffer)
#include "test_pbuffer.moc"
