/*
 * Checks the OpenGL side of textures with one worker and one catalogue shared by every test
 * function. initTestCase loads the fixture folder once, and GetGlId then uploads lazily, resolving
 * unloaded, empty and undecodable names to the id of g_zeroTexture. The test functions run in
 * declaration order and depend on it: uploadsBeforeAnyWindow stores the checker id in m_checker,
 * fallbacks and drawsInsideTheView read it, and the last test renders it to check that the image's
 * top-left corner appears at the top left on screen.
 */
#include "gl_harness.h"
#include "log_capture.h"
#include "program_globals.h"
#include "scoped_gl_context.h"
#include "texture.h"
#include "texture_fixtures.h"
#include "texture_worker.h"
#include "valdir.h"
#include "zero_texture.h"

#include <QOpenGLContext>
#include <QTest>

#include <GL/gl.h>

#include <memory>

// Textures uploaded in the resource context, before any window exists, must draw in the view.
class TestTextureGl : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so this runs ahead of
    // any Qt GUI setup.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void uploadsBeforeAnyWindow();
    void fallbacks_data();
    void fallbacks();
    void releaseAndUploadAgain();
    void drawsInsideTheView();

private:
    std::unique_ptr<ValDir> m_root;
    // Lives for the whole run, so textures and their GL names persist between test functions.
    std::unique_ptr<TextureWorker> m_worker;
    // Set by uploadsBeforeAnyWindow and read by later tests; it stays 0 if that test did not get
    // that far.
    GLuint m_checker = 0;
};

void TestTextureGl::initTestCase()
{
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    ValDir* textures = TextureFixtures::MakeTexturesFolder(m_root.get());
    m_worker = std::make_unique<TextureWorker>();
    m_worker->Begin();
    QVERIFY(TextureWorker::LoadFolder(textures));
    // End does not unregister the worker, so later static calls still find it.
    m_worker->End();
}

void TestTextureGl::cleanupTestCase()
{
    m_worker.reset();
    m_root.reset();
}

void TestTextureGl::uploadsBeforeAnyWindow()
{
    // Proves the upload below cannot borrow a context made current by a window.
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    LogCapture log;
    m_checker = TextureWorker::GetGlId(QStringLiteral("checker.png"));
    QVERIFY(m_checker != 0);
    QCOMPARE(log.Problems(), 0);
    // The guard put back what was current: nothing.
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    // A second call returns the same name instead of a new upload.
    QCOMPARE(TextureWorker::GetGlId(QStringLiteral("checker.png")), m_checker);
    const std::shared_ptr<Texture> texture = TextureWorker::find(QStringLiteral("checker.png"));
    QVERIFY(texture->IsUploaded() && texture->HasGlName());

    ScopedGlContext gl;
    // glIsTexture and the queries below need a current context, which the guard provides.
    QVERIFY(glIsTexture(m_checker));
    glBindTexture(GL_TEXTURE_2D, m_checker);
    // The whole mip chain is there, down to 1 × 1.
    const int sizes[] = { 64, 32, 16, 8, 4, 2, 1 };
    // Seven levels, because 64 halves six times to reach 1.
    for (int level = 0; level < 7; ++level) {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        QCOMPARE(width, sizes[level]);
    }
    GLint minFilter = 0, wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    QCOMPARE(minFilter, GLint(GL_LINEAR_MIPMAP_LINEAR));
    QCOMPARE(wrap, GLint(GL_REPEAT));
    // A non-power-of-two image keeps its size.
    glBindTexture(GL_TEXTURE_2D, TextureWorker::GetGlId(QStringLiteral("wide.png")));
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // So this upload used no power-of-two rounding.
    QCOMPARE(QSize(width, height), QSize(300, 100));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void TestTextureGl::fallbacks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstLog");
    QTest::addColumn<bool>("logsEveryTime");
    // An empty name maps to the zero texture silently.
    QTest::newRow("empty name") << QString() << QString() << false;
    // A name absent from the registry warns on every call.
    QTest::newRow("not loaded") << QStringLiteral("missing.png")
                                << QStringLiteral("Обращение к незагруженной текстуре \"missing.png\"") << true;
    // Empty and undecodable entries warn on the first call only; the second call returns the zero
    // id without logging.
    QTest::newRow("empty bytes") << QStringLiteral("empty")
                                 << QStringLiteral("Texture::GetPreview(): Пустая бинарная переменная empty") << false;
    QTest::newRow("undecodable") << QStringLiteral("broken.png")
                                 << QStringLiteral("Неверный формат изображения broken.png") << false;
}

void TestTextureGl::fallbacks()
{
    QFETCH(QString, name);
    QFETCH(QString, firstLog);
    QFETCH(bool, logsEveryTime);
    // A non-zero id distinct from the checker shows the fallback is a texture of its own.
    const GLuint zero = g_zeroTexture.GetGlId();
    QVERIFY(zero != 0);
    QVERIFY(zero != m_checker);
    LogCapture log;
    QCOMPARE(TextureWorker::GetGlId(name), zero);
    QCOMPARE(log.Lines().size(), firstLog.isEmpty() ? 0 : 1);
    if (!firstLog.isEmpty())
        QCOMPARE(log.Count(firstLog), 1);
    log.Clear();
    QCOMPARE(TextureWorker::GetGlId(name), zero);
    QCOMPARE(log.Lines().size(), logsEveryTime ? 1 : 0);
}

void TestTextureGl::releaseAndUploadAgain()
{
    const GLuint zero = g_zeroTexture.GetGlId();
    const std::shared_ptr<Texture> empty = TextureWorker::find(QStringLiteral("empty"));
    // Makes the empty entry resolve to the zero texture before it is released.
    TextureWorker::GetGlId(QStringLiteral("empty"));
    // Releasing a fallback deletes nothing: the zero texture stays usable.
    QVERIFY(empty->ReleaseGl());
    QVERIFY(!empty->IsUploaded());
    QCOMPARE(TextureWorker::GetGlId(QString()), zero);
    QCOMPARE(g_zeroTexture.GetGlId(), zero);

    const std::shared_ptr<Texture> wide = TextureWorker::find(QStringLiteral("wide.png"));
    const GLuint before = wide->GetGlId();
    QVERIFY(wide->ReleaseGl());
    {
        ScopedGlContext gl;
        // Checked inside a context because glIsTexture queries the current one; the old name must
        // be gone.
        QVERIFY(!glIsTexture(before));
    }
    // GetGlId on a released texture uploads again and returns a non-zero name.
    const GLuint after = wide->GetGlId();
    QVERIFY(after != 0);
    QVERIFY(wide->HasGlName());
}

void TestTextureGl::drawsInsideTheView()
{
    // Depends on uploadsBeforeAnyWindow having run first.
    QVERIFY(m_checker != 0);
    // Copied into a local so the lambda captures the value rather than this.
    const GLuint checker = m_checker;
    GlTestWidget view([checker] {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Maps the unit square to the whole viewport, with y = 1 at the top.
        glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, checker);
        glColor3f(1.0f, 1.0f, 1.0f);
        // Texture (0, 1) at the top left, as the 2D drawing of the program maps it.
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(1.0f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(1.0f, 1.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(0.0f, 1.0f);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    });
    QVERIFY(view.ShowAndWait());
    const QImage frame = view.grabFramebuffer();
    // The view is 256 × 256 logical pixels, so each of the 64 texels covers 4 × 4.
    QCOMPARE(frame.size(), QSize(256, 256) * view.devicePixelRatio());
    using namespace TextureFixtures;
    // Each 8-texel cell covers 32 pixels; look at cell centres.
    const struct
    {
        int x, y;
        QColor color;
    } cells[] = {
        { 16, 16, Marker },
        { 48, 16, Dark },
        { 16, 48, Dark },
        { 48, 48, Light },
        { 240, 240, Light },
        { 240, 16, Dark },
    };
    // Cell (0, 0) holds the marker. Among the other cells, those whose column plus row is odd are
    // Dark and the rest Light, for example (7, 0) is Dark and (7, 7) is Light. The marker showing
    // at the top left proves that the row flip and the texture coordinates cancel out.
    for (const auto& c : cells)
        QVERIFY2(PixelNear(frame, c.x, c.y, c.color), qPrintable(PixelText(frame, c.x, c.y)));
}

QTEST_MAIN(TestTextureGl)
#include "test_texture_gl.moc"
