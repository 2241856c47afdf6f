/*
 * Tests the OpenGL side of Geometry. Upload compiles a geometry list and a material list for each
 * group, plus one outline list. It runs in the shared resource context before any window exists,
 * and leaves no context current. The tests then make a ScopedGlContext current to inspect those
 * lists. initTestCase loads a textures folder through TextureWorker, so that a group's texture
 * name resolves to a GL id at upload. Outline segments are counted in feedback mode, and one test
 * renders the cabinet in a widget and samples its pixels.
 */
#include "geometry.h"
#include "gl_harness.h"
#include "log_capture.h"
#include "program_globals.h"
#include "scoped_gl_context.h"
#include "texture_fixtures.h"
#include "texture_worker.h"
#include "tvg_writer.h"
#include "valdir.h"

#include <QOpenGLContext>
#include <QTest>

#include <GL/gl.h>

#include <memory>
#include <vector>

// Meshes uploaded in the resource context, before any window exists, must draw in the view.
class TestGeometryGl : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls this before the application object exists; context sharing and the default
    // surface format must be set before that point.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void uploadsOnceBeforeAnyWindow();
    void materialLists_data();
    void materialLists();
    void outlineFromEdgeFlags_data();
    void outlineFromEdgeFlags();
    void destructorDeletesLists();
    void drawsInsideTheView();

private:
    // Owns the catalogue folder that the textures are loaded from; it is reset in cleanupTestCase,
    // after the worker.
    std::unique_ptr<ValDir> m_root;
    std::unique_ptr<TextureWorker> m_worker;
};

namespace {

QByteArray UnitBox()
{
    return TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f));
}

// A quad of two triangles that belong to no group.
QByteArray WithoutGroups()
{
    // No BeginGroup call comes before the vertices, so the quad's two triangles belong to no
    // group.
    TvgWriter w;
    const int a = w.AddVertex(Vec3(0.0f, 0.0f, 0.0f));
    const int b = w.AddVertex(Vec3(1.0f, 0.0f, 0.0f));
    const int c = w.AddVertex(Vec3(1.0f, 1.0f, 0.0f));
    const int d = w.AddVertex(Vec3(0.0f, 1.0f, 0.0f));
    const int uv[4] = { 0, 0, 0, 0 };
    w.AddQuad(a, b, c, d, uv, 0);
    w.BuildEdges();
    return w.ToBytes();
}

// Line segments a list draws, counted through OpenGL's feedback mode.
int CountLines(GLuint list)
{
    // In GL_3D feedback, each vertex takes 3 floats, so a line takes 7 values: the token, then two
    // vertices.
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // A cube of -2 to 2 around the identity view holds the unit box, so no segment is clipped.
    glOrtho(-2.0, 2.0, -2.0, 2.0, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRenderMode(GL_FEEDBACK);
    glCallList(list);
    // glRenderMode returns the number of values written; it returns a negative value on overflow,
    // which leaves the loop unrun and counts 0.
    const GLint values = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    int lines = 0;
    for (GLint i = 0; i < values;) {
        const GLint token = GLint(buffer[size_t(i)]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            ++lines;
            i += 1 + 2 * 3;
        } else {
            // Any other token, such as a polygon or point, returns -1 so that the test fails.
            return -1;
        }
    }
    return lines;
}

} // namespace

void TestGeometryGl::initTestCase()
{
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    ValDir* textures = TextureFixtures::MakeTexturesFolder(m_root.get());
    m_worker = std::make_unique<TextureWorker>();
    // LoadFolder runs between Begin and End, so a context is current while the textures are
    // created.
    m_worker->Begin();
    QVERIFY(TextureWorker::LoadFolder(textures));
    m_worker->End();
}

void TestGeometryGl::cleanupTestCase()
{
    m_worker.reset();
    m_root.reset();
}

void TestGeometryGl::uploadsOnceBeforeAnyWindow()
{
    Geometry g(TvgWriter::MakeCabinet());
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    LogCapture log;
    g.Upload();
    QVERIFY(g.IsUploaded());
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    // One log line for each of the cabinet's two groups.
    QCOMPARE(log.Count(QStringLiteral("Использована текстура ID=")), 2);
    QCOMPARE(log.Problems(), 0);
    // A copy, taken before the second Upload, so that its list names can be compared afterwards.
    const MatGroup door = g.GetMatGroups()[1];
    QCOMPARE(door.textureId, TextureWorker::GetGlId(QStringLiteral("checker.png")));

    log.Clear();
    // A second Upload logs nothing and keeps the same list names.
    g.Upload();
    QCOMPARE(log.Lines().size(), 0);
    QCOMPARE(g.GetMatGroups()[1].geometryList, door.geometryList);
    QCOMPARE(g.GetMatGroups()[1].materialList, door.materialList);

    ScopedGlContext gl;
    for (const MatGroup& group : g.GetMatGroups()) {
        QVERIFY(glIsList(group.geometryList));
        QVERIFY(glIsList(group.materialList));
    }
    QVERIFY(glIsList(g.GetOutlineList()));
    // The client arrays were switched on for the compile only.
    QVERIFY(!glIsEnabled(GL_VERTEX_ARRAY));
    QVERIFY(!glIsEnabled(GL_NORMAL_ARRAY));
}

void TestGeometryGl::materialLists_data()
{
    QTest::addColumn<QByteArray>("mesh");
    QTest::addColumn<int>("group");
    QTest::addColumn<float>("shininess");
    QTest::addColumn<bool>("textured");
    // The row's stored shininess of 50 must read back from GL as 0.5.
    QTest::newRow("stored 50 is 0.5") << UnitBox() << 0 << 0.5f << false;
    QTest::newRow("body") << TvgWriter::MakeCabinet() << 0 << 0.0f << false;
    QTest::newRow("door") << TvgWriter::MakeCabinet() << 1 << 0.2f << true;
}

void TestGeometryGl::materialLists()
{
    QFETCH(QByteArray, mesh);
    QFETCH(int, group);
    QFETCH(float, shininess);
    QFETCH(bool, textured);
    Geometry g(mesh);
    g.Upload();
    const MatGroup& m = g.GetMatGroups()[size_t(group)];
    ScopedGlContext gl;
    // The material list changes GL state; popping the attributes afterwards keeps it out of later
    // tests.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glCallList(m.materialList);
    GLfloat value[4] = { -1.0f, -1.0f, -1.0f, -1.0f };
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    QCOMPARE(value[0], shininess);
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, value);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(value[i], m.record.diffuse[i]);
    QCOMPARE(value[3], 1.0f);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, value);
    // The specular color must be black.
    QCOMPARE(value[0] + value[1] + value[2], 0.0f);
    glGetFloatv(GL_CURRENT_COLOR, value);
    // The list also sets the current color, so its green matches the diffuse green.
    QCOMPARE(value[1], m.record.diffuse[1]);
    // A group without a texture binds the zero texture, which has no image and so draws nothing.
    QVERIFY(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    QCOMPARE(GLuint(bound), m.textureId);
    QCOMPARE(m.textureId == TextureWorker::GetGlId(QStringLiteral("checker.png")), textured);
    glPopAttrib();
}

void TestGeometryGl::outlineFromEdgeFlags_data()
{
    QTest::addColumn<QByteArray>("mesh");
    QTest::addColumn<int>("lines");
    // Every side of every face: the twelve box edges, each from both of its faces.
    QTest::newRow("box") << UnitBox() << 24;
    // The quad's two triangles give 4 lines, not 6: the shared diagonal is left out, as it is on
    // each face of the box, 6 × 4 = 24.
    QTest::newRow("no groups") << WithoutGroups() << 4;
}

void TestGeometryGl::outlineFromEdgeFlags()
{
    QFETCH(QByteArray, mesh);
    QFETCH(int, lines);
    Geometry g(mesh);
    g.Upload();
    QVERIFY(g.GetOutlineList() != 0);
    ScopedGlContext gl;
    QCOMPARE(CountLines(g.GetOutlineList()), lines);
}

void TestGeometryGl::destructorDeletesLists()
{
    // Names are collected inside the scope; once g is destroyed, none of them may still be a list.
    std::vector<GLuint> lists;
    {
        Geometry g(TvgWriter::MakeCabinet());
        g.Upload();
        for (const MatGroup& group : g.GetMatGroups()) {
            lists.push_back(group.geometryList);
            lists.push_back(group.materialList);
        }
        lists.push_back(g.GetOutlineList());
    }
    ScopedGlContext gl;
    for (GLuint list : lists)
        QVERIFY(!glIsList(list));
}

void TestGeometryGl::drawsInsideTheView()
{
    // The view outlives the mesh, whose destructor deletes its lists in the view's context; it
    // is shown only after the upload, so that runs in the resource context.
    GlTestWidget view;
    Geometry cabinet(TvgWriter::MakeCabinet());
    cabinet.Upload();
    QVERIFY(cabinet.IsUploaded());

    view.SetPaint([&cabinet] {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The x range of 0 to 0.6 and the vertical range of 0 to 0.8 match the cabinet's x and z
        // extent.
        glOrtho(0.0, 0.6, 0.0, 0.8, -10.0, 10.0);
        // Looking along +y: x to the right, z up.
        const GLfloat lookAlongY[16] = { 1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1 };
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(lookAlongY);
        // With lighting off, the color comes from what each material list sets.
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        for (const MatGroup& group : cabinet.GetMatGroups()) {
            glCallList(group.materialList);
            glCallList(group.geometryList);
        }
        // The silhouette is drawn untextured, in black, over the filled groups.
        glDisable(GL_TEXTURE_2D);
        glColor3f(0.0f, 0.0f, 0.0f);
        cabinet.DrawSilhouette(true, Vec3(0.0f, 1.0f, 0.0f));
    });
    QVERIFY(view.ShowAndWait());
    // Sample points are in this 256 × 256 image, with y going down, so y = 252 lies near world z =
    // 0.
    const QImage frame = view.grabFramebuffer().scaled(256, 256);
    using namespace TextureFixtures;
    const QColor body(178, 153, 127);
    const struct
    {
        int x, y;
        QColor color;
    } points[] = {
        { 4, 128, body },
        { 128, 252, body },
        { 23, 21, Marker },
        { 53, 21, Dark },
        { 53, 51, Light },
        { 232, 235, Light },
    };
    for (const auto& p : points)
        QVERIFY2(PixelNear(frame, p.x, p.y, p.color), qPrintable(PixelText(frame, p.x, p.y)));
}

QTEST_MAIN(TestGeometryGl)
#include "test_geometry_gl.moc"
