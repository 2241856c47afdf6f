#include "geometry.h"
#include "geometry_instance.h"
#include "gl_harness.h"
#include "log_capture.h"
#include "material.h"
#include "material_fixtures.h"
#include "program_globals.h"
#include "renderer.h"
#include "scoped_gl_context.h"
#include "texture_fixtures.h"
#include "texture_worker.h"
#include "tvg_writer.h"
#include "valdir.h"

#include <QDir>
#include <QMap>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// The render modes drawn into a framebuffer, told apart by their pixels.
class TestRendererGl : public QObject
{
    Q_OBJECT

public:
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void modes_data();
    void modes();
    void everyModeUploads_data();
    void everyModeUploads();
    void emptyScene_data();
    void emptyScene();
    void realisticPlusRestoresEmission();
    void unknownHighlightIsLogged();
    void drawsInsideTheView();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    std::unique_ptr<TextureWorker> m_worker;
    // The shared scene's frames by mode, rendered once.
    QMap<int, QImage> m_frames;
};

namespace {

constexpr int Width = 640;
constexpr int Height = 256;
const QColor Sky(150, 180, 230);

// Where the camera looks from: a slanted orthographic view from the front, left and above, so
// that boxes show three faces and the back edges fall inside them.
struct Camera
{
    Vec3 centre { 2.0f, 0.45f, 0.45f };
    Vec3 direction = Vec3(0.25f, 1.0f, -0.3f).Normalize();
    float halfWidth = 2.35f;

    void Load() const
    {
        const float halfHeight = halfWidth * Height / Width;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, 1.0, 30.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const Vec3 eye = centre - direction * 10.0f;
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0.0, 0.0, 1.0);
    }

    // Image coordinates (top row 0) of a world point, as the projection above maps it.
    QPoint Project(const Vec3& p) const
    {
        const float halfHeight = halfWidth * Height / Width;
        const Vec3 right = Cross(direction, Vec3::UnitZ).Normalize();
        const Vec3 up = Cross(right, direction);
        const float x = (Dot(p - centre, right) + halfWidth) / (2.0f * halfWidth) * Width;
        const float y = (Dot(p - centre, up) + halfHeight) / (2.0f * halfHeight) * Height;
        return QPoint(int(std::floor(x)), Height - 1 - int(std::floor(y)));
    }
};

// What the 3D view has on when it calls the renderer: its OpenGL set-up and the start of a paint.
// Line smoothing goes off, so that line pixels keep their colour.
void SetViewState()
{
    Renderer::SetUpGlState();
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_MULTISAMPLE);
    glClearColor(Sky.redF(), Sky.greenF(), Sky.blueF(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void SetLight()
{
    // Directional, from the front left and above, in world coordinates.
    const GLfloat position[4] = { -0.3f, -1.0f, 0.6f, 0.0f };
    const GLfloat diffuse[4] = { 0.55f, 0.55f, 0.55f, 1.0f };
    const GLfloat ambient[4] = { 0.25f, 0.25f, 0.25f, 1.0f };
    const GLfloat none[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
}

// What a fresh shadow target has on: nothing; white where nothing casts a shadow.
void SetShadowTargetState()
{
    const GLenum off[] = { GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_LIGHTING, GL_TEXTURE_2D, GL_TEXTURE_GEN_S,
        GL_TEXTURE_GEN_T, GL_POLYGON_OFFSET_FILL, GL_COLOR_MATERIAL, GL_FOG, GL_ALPHA_TEST };
    for (GLenum cap : off)
        glDisable(cap);
    glDepthMask(GL_TRUE);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 0.0f);
}

// The list the test's instances draw with, as a scene's would.
RenderList s_list;

// Renders one frame of the list in a mode into a framebuffer of the resource context, set up as
// the view or, for mode 5, as a shadow target. after runs before the state is put back.
QImage RenderFrame(int mode, const std::function<void()>& after = {})
{
    ScopedGlContext gl;
    if (!gl.IsValid())
        return QImage();
    return DrawIntoFramebuffer(Width, Height, [&]() {
        const Camera camera;
        if (mode == RenderShadowCasters)
            SetShadowTargetState();
        else
            SetViewState();
        camera.Load();
        SetLight();
        DrawState state;
        state.renderMode = mode;
        state.renderOrthographic = true;
        state.renderEye = camera.direction;
        Renderer::Render(s_list, state);
        if (after)
            after();
    });
}

QByteArray BoxMesh(const Vec3& min, const Vec3& max)
{
    return TvgWriter::MakeBox(min, max);
}

// The test scene: a cabinet whose door has a textured material, a glass box half in front of a
// red panel, a selected cube, a cube in collision hidden behind a plain board, and a cube kept
// out of the shadows. Every mesh is in world coordinates.
struct Scene
{
    Geometry cabinetMesh { TvgWriter::MakeCabinet() };
    Geometry panelMesh { BoxMesh(Vec3(1.15f, 0.6f, 0.05f), Vec3(1.55f, 0.7f, 0.75f)) };
    Geometry glassMesh { BoxMesh(Vec3(0.85f, 0.0f, 0.1f), Vec3(1.35f, 0.5f, 0.6f)) };
    Geometry selectedMesh { BoxMesh(Vec3(1.75f, 0.0f, 0.0f), Vec3(2.15f, 0.4f, 0.4f)) };
    Geometry boardMesh { BoxMesh(Vec3(2.35f, 0.0f, 0.0f), Vec3(3.35f, 0.15f, 1.0f)) };
    Geometry hiddenMesh { BoxMesh(Vec3(2.7f, 0.45f, 0.35f), Vec3(3.0f, 0.75f, 0.65f)) };
    Geometry excludedMesh { BoxMesh(Vec3(3.6f, 0.0f, 0.0f), Vec3(4.0f, 0.4f, 0.4f)) };

    GeometryInstance cabinet { &s_list, &cabinetMesh, Mat34() };
    GeometryInstance panel { &s_list, &panelMesh, Mat34() };
    GeometryInstance glass { &s_list, &glassMesh, Mat34() };
    GeometryInstance selected { &s_list, &selectedMesh, Mat34() };
    GeometryInstance board { &s_list, &boardMesh, Mat34() };
    GeometryInstance hidden { &s_list, &hiddenMesh, Mat34() };
    GeometryInstance excluded { &s_list, &excludedMesh, Mat34() };

    bool Configure()
    {
        selected.m_highlight = GeometryInstance::HighlightSelected;
        hidden.m_highlight = GeometryInstance::HighlightCollision;
        excluded.m_excludedFromShadows = true;
        const bool ok = cabinet.SetMaterial(QStringLiteral("Фасад"), Material::Find(QStringLiteral("door.tvm")))
            && panel.SetMaterial(QStringLiteral("Box"), Material::Find(QStringLiteral("red.tvm")))
            && glass.SetMaterial(QStringLiteral("Box"), Material::Find(QStringLiteral("glass.tvm")))
            && selected.SetMaterial(QStringLiteral("Box"), Material::Find(QStringLiteral("plain.tvm")));
        s_list.Sort();
        return ok;
    }
};

// Points of the scene whose pixels tell the modes apart.
enum Probe {
    DoorMarker, // the texture's red top-left cell
    DoorDark, // the cell right of it
    DoorCentre,
    CabinetCorner, // top left front corner of the body
    GlassOverSky,
    GlassOverPanel,
    SelectedFace,
    SelectedCorner,
    BoardFace,
    HiddenCorner, // a corner on the outline of the cube hidden behind the board
    ExcludedFace,
};

Vec3 ProbePoint(Probe probe)
{
    const float cellX = 0.56f / 8.0f, cellZ = 0.76f / 8.0f;
    switch (probe) {
    case DoorMarker:
        return Vec3(0.02f + 0.5f * cellX, -0.01f, 0.78f - 0.5f * cellZ);
    case DoorDark:
        return Vec3(0.02f + 1.5f * cellX, -0.01f, 0.78f - 0.5f * cellZ);
    case DoorCentre:
        return Vec3(0.3f + 0.5f * cellX, -0.01f, 0.4f + 0.5f * cellZ);
    case CabinetCorner:
        return Vec3(0.0f, 0.0f, 0.8f);
    case GlassOverSky:
        return Vec3(0.95f, 0.0f, 0.45f);
    case GlassOverPanel:
        // On the panel; the ray to the eye crosses the glass box's front face.
        return Vec3(1.35f, 0.6f, 0.3f);
    case SelectedFace:
        return Vec3(1.95f, 0.0f, 0.2f);
    case SelectedCorner:
        return Vec3(1.75f, 0.0f, 0.4f);
    case BoardFace:
        return Vec3(2.5f, 0.0f, 0.15f);
    case HiddenCorner:
        return Vec3(2.7f, 0.45f, 0.35f);
    case ExcludedFace:
        return Vec3(3.8f, 0.0f, 0.2f);
    }
    return Vec3(0.0f, 0.0f, 0.0f);
}

// What a probe must show. Fill checks read the probe's own pixel; line checks look for (or rule
// out) a pixel of that colour within three pixels, since lines are one pixel wide.
enum Expect {
    FillSky,
    FillWhite,
    FillBlack,
    FillGreen, // pure green: the selected fill of the black-and-white modes
    FillGlassShadow, // 0.15 black over white
    TextureMarker,
    TextureDark,
    Lit, // neither sky nor black nor white
    GlowsGreen, // lit, with green far above red and blue
    NotGreen,
    SkyThroughGlass, // the sky tinted by the blue glass
    PanelThroughGlass, // red panel and blue glass mixed
    LineBlack,
    NoLineBlack,
    LineGrey,
    NoLineGrey,
    LineGreen,
    LineRedTint, // red at a quarter over the board
    NoLineRedTint,
};

bool Near(const QColor& c, const QColor& e, int tolerance)
{
    return qAbs(c.red() - e.red()) <= tolerance && qAbs(c.green() - e.green()) <= tolerance
        && qAbs(c.blue() - e.blue()) <= tolerance;
}

bool IsBlack(const QColor& c)
{
    return c.red() <= 40 && c.green() <= 40 && c.blue() <= 40;
}
bool IsGrey(const QColor& c)
{
    const int lo = qMin(c.red(), qMin(c.green(), c.blue())), hi = qMax(c.red(), qMax(c.green(), c.blue()));
    return lo >= 170 && hi <= 210 && hi - lo <= 8;
}
bool IsGreenLine(const QColor& c)
{
    return c.green() >= 200 && c.red() <= 60 && c.blue() <= 60;
}
bool IsRedTint(const QColor& c)
{
    return c.red() - c.green() >= 40 && c.red() - c.blue() >= 40;
}

bool AnyNear(const QImage& image, QPoint at, const std::function<bool(const QColor&)>& test)
{
    for (int y = at.y() - 3; y <= at.y() + 3; ++y) {
        for (int x = at.x() - 3; x <= at.x() + 3; ++x) {
            if (image.rect().contains(x, y) && test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

bool Meets(const QImage& image, QPoint at, Expect expect)
{
    const QColor c = image.pixelColor(at);
    switch (expect) {
    case FillSky:
        return Near(c, Sky, 3);
    case FillWhite:
        return Near(c, Qt::white, 3);
    case FillBlack:
        return Near(c, Qt::black, 3);
    case FillGreen:
        return Near(c, QColor(0, 255, 0), 3);
    case FillGlassShadow:
        return Near(c, QColor(217, 217, 217), 3);
    case TextureMarker:
        return c.red() >= 150 && c.green() <= 40 && c.blue() <= 40;
    case TextureDark:
        return c.blue() >= 150 && c.red() <= 40 && c.green() <= 40;
    case Lit:
        return !Near(c, Sky, 20) && !IsBlack(c) && !Near(c, Qt::white, 10);
    case GlowsGreen:
        return c.green() >= 240 && c.green() - c.red() >= 40 && c.green() - c.blue() >= 40;
    case NotGreen:
        return c.green() - c.red() <= 20 && c.green() - c.blue() <= 20 && !Near(c, Sky, 20);
    case SkyThroughGlass:
        return c.blue() > c.red() + 40 && !Near(c, Sky, 20);
    case PanelThroughGlass:
        return c.red() >= 70 && c.blue() >= 70 && c.green() < qMin(c.red(), c.blue());
    case LineBlack:
        return AnyNear(image, at, IsBlack);
    case NoLineBlack:
        return !AnyNear(image, at, IsBlack);
    case LineGrey:
        return AnyNear(image, at, IsGrey);
    case NoLineGrey:
        return !AnyNear(image, at, IsGrey);
    case LineGreen:
        return AnyNear(image, at, IsGreenLine);
    case LineRedTint:
        return AnyNear(image, at, IsRedTint);
    case NoLineRedTint:
        return !AnyNear(image, at, IsRedTint);
    }
    return false;
}

// Pixels that differ from the clear colour.
int CountDrawn(const QImage& image, const QColor& clear)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) != clear;
    }
    return n;
}

// For a look at the frames: TVP_RENDER_SHOTS names a folder to write them into.
void SaveShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TVP_RENDER_SHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

void TestRendererGl::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    ValDir* textures = TextureFixtures::MakeTexturesFolder(m_root.get());
    m_worker = std::make_unique<TextureWorker>();
    m_worker->Begin();
    QVERIFY(TextureWorker::LoadFolder(textures));

    using namespace MaterialFixtures;
    ValDir* materials = m_root->NewDir(QStringLiteral("materials"));
    AddMaterial(materials, QStringLiteral("door.tvm"), Textured(QStringLiteral("checker.png")));
    AddMaterial(materials, QStringLiteral("red.tvm"), Coloured(Vec3(1.0f, 0.0f, 0.0f)));
    AddMaterial(materials, QStringLiteral("glass.tvm"), Coloured(Vec3(0.2f, 0.4f, 1.0f), 0.5f));
    AddMaterial(materials, QStringLiteral("plain.tvm"), Coloured(Vec3(0.8f, 0.8f, 0.8f)));
    QVERIFY(Material::LoadAll(materials));
    m_worker->End();
    QVERIFY(tvp::IsOpenGlAvailable());
}

void TestRendererGl::cleanupTestCase()
{
    Material::DeleteAll();
    m_worker.reset();
    m_root.reset();
}

void TestRendererGl::cleanup()
{
    QVERIFY(s_list.GeometryInstances().isEmpty());
    QVERIFY(s_list.RenderQueue().empty());
}

void TestRendererGl::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("expect");

    QTest::newRow("Realistic: the door shows its material's texture") << 0 << int(DoorMarker) << int(TextureMarker);
    QTest::newRow("Realistic: texture cells in place") << 0 << int(DoorDark) << int(TextureDark);
    QTest::newRow("Realistic: no outlines") << 0 << int(CabinetCorner) << int(NoLineBlack);
    QTest::newRow("Realistic: glass blends with the sky") << 0 << int(GlassOverSky) << int(SkyThroughGlass);
    QTest::newRow("Realistic: glass lets the panel show") << 0 << int(GlassOverPanel) << int(PanelThroughGlass);
    QTest::newRow("Realistic: selected outline green") << 0 << int(SelectedCorner) << int(LineGreen);
    QTest::newRow("Realistic: selected fill lit as usual") << 0 << int(SelectedFace) << int(NotGreen);
    QTest::newRow("Realistic: collision seen red through the board") << 0 << int(HiddenCorner) << int(LineRedTint);
    QTest::newRow("Realistic: board lit") << 0 << int(BoardFace) << int(Lit);

    QTest::newRow("Realistic +: black outline") << 1 << int(CabinetCorner) << int(LineBlack);
    QTest::newRow("Realistic +: textured fill") << 1 << int(DoorMarker) << int(TextureMarker);
    QTest::newRow("Realistic +: selected glows green") << 1 << int(SelectedFace) << int(GlowsGreen);
    QTest::newRow("Realistic +: hidden edges stay hidden") << 1 << int(HiddenCorner) << int(NoLineBlack);
    QTest::newRow("Realistic +: no see-through highlight") << 1 << int(HiddenCorner) << int(NoLineRedTint);

    QTest::newRow("Black & White: white fill") << 2 << int(DoorCentre) << int(FillWhite);
    QTest::newRow("Black & White: no texture") << 2 << int(DoorMarker) << int(FillWhite);
    QTest::newRow("Black & White: black outline") << 2 << int(CabinetCorner) << int(LineBlack);
    QTest::newRow("Black & White: glass not filled") << 2 << int(GlassOverSky) << int(FillSky);
    QTest::newRow("Black & White: selected filled green") << 2 << int(SelectedFace) << int(FillGreen);
    QTest::newRow("Black & White: hidden lines not drawn") << 2 << int(HiddenCorner) << int(NoLineBlack);
    QTest::newRow("Black & White: no grey lines") << 2 << int(HiddenCorner) << int(NoLineGrey);
    QTest::newRow("Black & White: shadow-excluded still drawn") << 2 << int(ExcludedFace) << int(FillWhite);

    QTest::newRow("Black & White +: white fill") << 3 << int(DoorCentre) << int(FillWhite);
    QTest::newRow("Black & White +: black outline") << 3 << int(CabinetCorner) << int(LineBlack);
    QTest::newRow("Black & White +: hidden lines grey") << 3 << int(HiddenCorner) << int(LineGrey);
    QTest::newRow("Black & White +: hidden lines not black") << 3 << int(HiddenCorner) << int(NoLineBlack);
    QTest::newRow("Black & White +: glass not filled") << 3 << int(GlassOverSky) << int(FillSky);

    QTest::newRow("Wire: no fill") << 4 << int(DoorCentre) << int(FillSky);
    QTest::newRow("Wire: no fill on the board") << 4 << int(BoardFace) << int(FillSky);
    QTest::newRow("Wire: black outline") << 4 << int(CabinetCorner) << int(LineBlack);
    QTest::newRow("Wire: hidden edges show black") << 4 << int(HiddenCorner) << int(LineBlack);

    QTest::newRow("Shadow casters: black") << 5 << int(DoorCentre) << int(FillBlack);
    QTest::newRow("Shadow casters: selected black too") << 5 << int(SelectedFace) << int(FillBlack);
    QTest::newRow("Shadow casters: glass faint") << 5 << int(GlassOverSky) << int(FillGlassShadow);
    QTest::newRow("Shadow casters: excluded casts nothing") << 5 << int(ExcludedFace) << int(FillWhite);

    QTest::newRow("Any other mode draws nothing") << 7 << int(DoorCentre) << int(FillSky);
    QTest::newRow("Any other mode draws no line") << 7 << int(CabinetCorner) << int(NoLineBlack);
}

void TestRendererGl::modes()
{
    QFETCH(int, mode);
    QFETCH(int, probe);
    QFETCH(int, expect);
    if (m_frames.isEmpty()) {
        LogCapture log;
        Scene scene;
        QVERIFY(scene.Configure());
        for (int m : { 0, 1, 2, 3, 4, 5, 7 }) {
            const QImage frame = RenderFrame(m);
            QVERIFY(!frame.isNull());
            m_frames.insert(m, frame);
            SaveShot(frame, QStringLiteral("mode%1").arg(m));
        }
        QCOMPARE(log.Problems(), 0);
    }
    const QImage frame = m_frames.value(mode);
    const QPoint at = Camera().Project(ProbePoint(Probe(probe)));
    QVERIFY(frame.rect().contains(at));
    QVERIFY2(Meets(frame, at, Expect(expect)), qPrintable(PixelText(frame, at.x(), at.y())));
}

void TestRendererGl::everyModeUploads_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expect");
    QTest::newRow("Realistic") << 0 << int(Lit);
    QTest::newRow("Realistic +") << 1 << int(Lit);
    QTest::newRow("Black & White fills before its lines") << 2 << int(FillWhite);
    QTest::newRow("Black & White + fills before its lines") << 3 << int(FillWhite);
    QTest::newRow("Shadow casters draw no lines at all") << 5 << int(FillBlack);
}

void TestRendererGl::everyModeUploads()
{
    QFETCH(int, mode);
    QFETCH(int, expect);
    // A mesh drawn for the first time in this frame.
    Geometry mesh(BoxMesh(Vec3(1.75f, 0.0f, 0.0f), Vec3(2.15f, 0.4f, 0.4f)));
    GeometryInstance instance(&s_list, &mesh, Mat34());
    QVERIFY(!mesh.IsUploaded());
    const QImage frame = RenderFrame(mode);
    QVERIFY(mesh.IsUploaded());
    const QPoint at = Camera().Project(ProbePoint(SelectedFace));
    QVERIFY2(Meets(frame, at, Expect(expect)), qPrintable(PixelText(frame, at.x(), at.y())));
}

void TestRendererGl::emptyScene_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("texturing");
    QTest::addColumn<bool>("lighting");
    QTest::addColumn<bool>("blending");
    QTest::addColumn<bool>("culling");
    // Modes 0 to 4 start from the view's state (all four on); mode 5 from a shadow target's (off).
    QTest::newRow("Realistic leaves texturing and lighting off") << 0 << false << false << true << true;
    QTest::newRow("Realistic + leaves them off, blending back on") << 1 << false << false << true << true;
    QTest::newRow("Black & White turns them back on") << 2 << true << true << true << true;
    QTest::newRow("Black & White + turns them back on") << 3 << true << true << true << true;
    QTest::newRow("Wire turns them back on") << 4 << true << true << true << true;
    QTest::newRow("Shadow casters leave blending and culling on") << 5 << false << false << true << true;
    QTest::newRow("Any other mode changes nothing") << 7 << true << true << true << true;
}

void TestRendererGl::emptyScene()
{
    QFETCH(int, mode);
    QFETCH(bool, texturing);
    QFETCH(bool, lighting);
    QFETCH(bool, blending);
    QFETCH(bool, culling);
    bool state[6] = {};
    const QImage frame = RenderFrame(mode, [&state] {
        state[0] = glIsEnabled(GL_TEXTURE_2D);
        state[1] = glIsEnabled(GL_LIGHTING);
        state[2] = glIsEnabled(GL_BLEND);
        state[3] = glIsEnabled(GL_CULL_FACE);
        state[4] = glIsEnabled(GL_POLYGON_OFFSET_FILL);
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        state[5] = mask;
    });
    QCOMPARE(state[0], texturing);
    QCOMPARE(state[1], lighting);
    QCOMPARE(state[2], blending);
    QCOMPARE(state[3], culling);
    QVERIFY(!state[4]);
    QVERIFY(state[5]);
    QCOMPARE(CountDrawn(frame, mode == RenderShadowCasters ? QColor(Qt::white) : Sky), 0);
}

void TestRendererGl::realisticPlusRestoresEmission()
{
    // Two entries of one material, the highlighted one first: the second must get the material's
    // own emission back.
    Geometry firstMesh(BoxMesh(Vec3(1.75f, 0.0f, 0.0f), Vec3(2.15f, 0.4f, 0.4f)));
    Geometry secondMesh(BoxMesh(Vec3(3.6f, 0.0f, 0.0f), Vec3(4.0f, 0.4f, 0.4f)));
    GeometryInstance first(&s_list, &firstMesh, Mat34());
    GeometryInstance second(&s_list, &secondMesh, Mat34());
    Material* plain = Material::Find(QStringLiteral("plain.tvm"));
    QVERIFY(first.SetMaterial(QStringLiteral("Box"), plain));
    QVERIFY(second.SetMaterial(QStringLiteral("Box"), plain));
    first.m_highlight = GeometryInstance::HighlightSelected;
    QCOMPARE(s_list.RenderQueue().front()->m_instance, &first);

    const QImage frame = RenderFrame(RenderRealisticPlus);
    const Camera camera;
    const QPoint a = camera.Project(ProbePoint(SelectedFace));
    const QPoint b = camera.Project(ProbePoint(ExcludedFace));
    QVERIFY2(Meets(frame, a, GlowsGreen), qPrintable(PixelText(frame, a.x(), a.y())));
    QVERIFY2(Meets(frame, b, NotGreen), qPrintable(PixelText(frame, b.x(), b.y())));

    // With the highlight gone the first glows no more.
    first.m_highlight = GeometryInstance::HighlightNone;
    const QImage plainFrame = RenderFrame(RenderRealisticPlus);
    QVERIFY2(Meets(plainFrame, a, NotGreen), qPrintable(PixelText(plainFrame, a.x(), a.y())));
}

void TestRendererGl::unknownHighlightIsLogged()
{
    Geometry mesh(BoxMesh(Vec3(1.75f, 0.0f, 0.0f), Vec3(2.15f, 0.4f, 0.4f)));
    GeometryInstance instance(&s_list, &mesh, Mat34());
    instance.m_highlight = 3;
    LogCapture log;
    const QImage frame = RenderFrame(RenderRealistic);
    QCOMPARE(log.Count(QStringLiteral("highlight = 3")), 1);
    // Outlined in the colour left current, the selection green.
    const QPoint at = Camera().Project(ProbePoint(SelectedCorner));
    QVERIFY2(Meets(frame, at, LineGreen), qPrintable(PixelText(frame, at.x(), at.y())));
    log.Clear();
    RenderFrame(RenderBlackAndWhite);
    QCOMPARE(log.Count(QStringLiteral("highlight =")), 0);
}

void TestRendererGl::drawsInsideTheView()
{
    // Meshes and materials made in the resource context before the view exists draw in it; the
    // renderer runs inside the view's paint, where every guard finds its context current.
    GlTestWidget view;
    view.resize(Width, Height);
    Geometry cabinetMesh(TvgWriter::MakeCabinet());
    GeometryInstance cabinet(&s_list, &cabinetMesh, Mat34());
    QVERIFY(cabinet.SetMaterial(QStringLiteral("Фасад"), Material::Find(QStringLiteral("door.tvm"))));
    s_list.Sort();
    cabinetMesh.Upload();
    Material::Find(QStringLiteral("door.tvm"))->Compile();

    QOpenGLContext* painted = nullptr;
    view.SetPaint([&] {
        glViewport(0, 0, Width, Height);
        SetViewState();
        const Camera camera;
        camera.Load();
        SetLight();
        DrawState state;
        state.renderOrthographic = true;
        state.renderEye = camera.direction;
        Renderer::Render(s_list, state);
        painted = QOpenGLContext::currentContext();
    });
    QVERIFY(view.ShowAndWait());
    const QImage frame = view.grabFramebuffer().scaled(Width, Height);
    QCOMPARE(painted, view.context());
    const QPoint at = Camera().Project(ProbePoint(DoorMarker));
    QVERIFY2(Meets(frame, at, TextureMarker), qPrintable(PixelText(frame, at.x(), at.y())));
    SaveShot(frame, QStringLiteral("view"));
}

QTEST_MAIN(TestRendererGl)
#include "test_renderer_gl.moc"
