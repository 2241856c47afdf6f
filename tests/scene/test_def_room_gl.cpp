/*
 * Draws the default room into offscreen framebuffers and checks its pixels: each render mode seen
 * from outside, every surface seen from inside, materials used in place of flat colours, where the
 * wall texture repeats for a given angle and scale, and when the grid draws lines. Render sets up
 * a camera, full white ambient light and a cleared background, then runs the given drawing. It
 * then projects chosen world points to image pixels so the tests know where to probe. Before each
 * test function, init builds a fresh room with known flat colours and two loaded materials.
 * Afterwards, cleanup releases them and resets the shared program state while a GL context is
 * current.
 */
#include "geometry_meta_types.h"
#include "gl_harness.h"
#include "log_capture.h"

#include "base.h"
#include "catalogue_state.h"
#include "def_room.h"
#include "geometry_state.h"
#include "material.h"
#include "program_globals.h"
#include "renderer.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "valdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace {

// None of the background or surface colours is dark by IsDark: the wall is (51, 153, 230) and the
// background is (190, 200, 210). So dark pixels can only come from outlines, grid lines or black
// texels.
const QColor Background(190, 200, 210);
// Flat colours that tell the surfaces apart.
const Vec3 WallColour(0.2f, 0.6f, 0.9f);
const Vec3 FloorColour(0.9f, 0.8f, 0.2f);
const Vec3 CeilingColour(0.9f, 0.3f, 0.3f);

QColor ToColor(const Vec3& c)
{
    return QColor::fromRgbF(c.x, c.y, c.z);
}

// A camera: perspective from eye towards at, or orthographic head-on with the given half sides.
struct View
{
    Vec3 eye;
    Vec3 at;
    // Must not be parallel to at − eye, or gluLookAt has no defined orientation; the tests switch
    // to +y whenever they look up or down.
    Vec3 up = Vec3(0.0f, 0.0f, 1.0f);
    // Zero, the default, makes Render use the perspective camera instead. Only this field picks
    // the mode, so orthoHalfHeight matters only when it is positive.
    float orthoHalfWidth = 0.0f;
    float orthoHalfHeight = 0.0f;
};

// The image is null when no GL context could be made, which every test checks first.
struct Frame
{
    QImage image;
    // The world points asked for, in image pixels (top row 0).
    QList<QPoint> points;
};

// One frame of the room's size into a framebuffer of the program's share group, in the 3D view's
// state, lit only by a full white ambient light so that lit surfaces show their colours exactly.
Frame Render(int width, int height, const View& view, const std::function<void()>& draw, const QList<Vec3>& points = {})
{
    Frame frame;
    ScopedGlContext gl;
    if (!gl.IsValid())
        return frame;
    frame.image = DrawIntoFramebuffer(width, height, [&]() {
        Renderer::SetUpGlState();
        // Line pixels keep their colour.
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_MULTISAMPLE);
        glClearColor(Background.redF(), Background.greenF(), Background.blueF(), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (view.orthoHalfWidth > 0.0f)
            glOrtho(-view.orthoHalfWidth, view.orthoHalfWidth, -view.orthoHalfHeight, view.orthoHalfHeight, 0.05, 30.0);
        else
            gluPerspective(50.0, double(width) / height, 0.05, 30.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Points are projected with the matrices read after draw() returns, so they use whatever
        // matrices the drawing leaves in place.
        gluLookAt(view.eye.x, view.eye.y, view.eye.z, view.at.x, view.at.y, view.at.z, view.up.x, view.up.y, view.up.z);
        glDisable(GL_LIGHT0);
        const GLfloat full[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, full);
        glColor3f(1.0f, 1.0f, 1.0f);
        draw();

        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (const Vec3& p : points) {
            GLdouble x = 0, y = 0, z = 0;
            gluProject(p.x, p.y, p.z, modelview, projection, viewport, &x, &y, &z);
            // gluProject counts y upwards from the bottom edge, so it is flipped to image rows.
            // For example, with height 240 a window y of 0.5 floors to 0 and becomes row 239.
            frame.points << QPoint(int(std::floor(x)), height - 1 - int(std::floor(y)));
        }
    });
    return frame;
}

bool IsDark(const QColor& c)
{
    // Each channel must be below 60, so a colour with any single bright channel, such as the
    // wall's blue, never counts.
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += IsDark(image.pixelColor(x, y)) ? 1 : 0;
    }
    return dark;
}

// Whether a line passes within a pixel of p.
bool DarkNear(const QImage& image, const QPoint& p)
{
    // Checks the 3 × 3 block centred on p and skips neighbours outside the image, so probing an
    // edge pixel is allowed.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && IsDark(image.pixelColor(q)))
                return true;
        }
    }
    return false;
}

// Looking at the wall x = min of the default room head-on from inside, one pixel a centimetre:
// pixel x is y × 100, pixel row is (2.8 − z) × 100.
constexpr int WallWidth = 350;
constexpr int WallHeight = 280;
// The orthographic box is 3.5 m by 2.8 m over 350 by 280 pixels, giving one pixel a centimetre.
// Looking along −x with +z up puts +y to the right, so a larger y means a larger pixel x.
View WallView()
{
    View view;
    view.eye = Vec3(1.0f, 1.75f, 1.4f);
    view.at = Vec3(0.0f, 1.75f, 1.4f);
    view.orthoHalfWidth = 1.75f;
    view.orthoHalfHeight = 1.4f;
    return view;
}

QPoint WallPixel(float y, float z)
{
    // For example, y = 0.5, z = 1.25 gives pixel (50, 155).
    return QPoint(int(std::floor(y * 100.0f)), int(std::floor((2.8f - z) * 100.0f)));
}

void AddMaterial(ValDir* materials, const QString& name, const Vec3& colour)
{
    // Each material gets ambient and diffuse colours of the given r, g, b, plus empty emissive and
    // specular entries.
    ValDir* entry = materials->NewDir(name);
    for (const char* key : { "ambientColor", "diffuseColor" }) {
        ValDir* c = entry->NewDir(QLatin1String(key));
        c->SetFloat(QStringLiteral("r"), colour.x);
        c->SetFloat(QStringLiteral("g"), colour.y);
        c->SetFloat(QStringLiteral("b"), colour.z);
    }
    for (const char* key : { "emissiveColor", "specularColor" })
        entry->NewDir(QLatin1String(key));
}

} // namespace

// The room drawn into a framebuffer in each render mode and told apart by its pixels: flat
// colours and materials, the walls that face away left out, outlines, the texture placement of
// the walls and the grid.
class TestDefRoomGl : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it creates the application object, so whatever it prepares is
    // in place before any GL context is made.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void modesFromOutside_data();
    void modesFromOutside();
    void insideSeesEverySurface_data();
    void insideSeesEverySurface();
    void materialsTakeThePlaceOfFlatColours();
    void wallTexturePlacement_data();
    void wallTexturePlacement();
    void gridNeedsAPositiveStep_data();
    void gridNeedsAPositiveStep();

private:
    // Made the working directory for the whole run, and removed with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Root of the material entries that Material::LoadAll reads; rebuilt before each test
    // function.
    std::unique_ptr<ValDir> m_materials;
    std::unique_ptr<DefaultRoom> m_room;
};

void TestDefRoomGl::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Relative paths used during the tests resolve inside the temporary directory.
    QDir::setCurrent(m_dir.path());
    QVERIFY(tvp::IsOpenGlAvailable());
}

void TestDefRoomGl::init()
{
    m_materials = std::make_unique<ValDir>(nullptr, QStringLiteral("materials"));
    AddMaterial(m_materials.get(), QStringLiteral("f_Красный.tvm"), Vec3(1.0f, 0.0f, 0.0f));
    AddMaterial(m_materials.get(), QStringLiteral("w_Синий.tvm"), Vec3(0.0f, 0.0f, 1.0f));
    QVERIFY(Material::LoadAll(m_materials.get()));
    // No catalogue: a room without a lamp, which only the furniture's renderer would draw.
    LogCapture quiet;
    // The log capture stays in scope until init returns, so it covers building the room and
    // setting its colours.
    m_room = std::make_unique<DefaultRoom>();
    m_room->SetWallColor(WallColour);
    m_room->SetFloorColor(FloorColour);
    m_room->SetCeilingColor(CeilingColour);
}

void TestDefRoomGl::cleanup()
{
    // The room is released before the shared states are reset. The three resets inside the block
    // run while that scoped context is current.
    m_room.reset();
    {
        ScopedGlContext gl;
        ResetSceneState();
        ResetCatalogueState();
        ResetGeometryState();
    }
    ResetCoreState();
    m_materials.reset();
}

void TestDefRoomGl::modesFromOutside_data()
{
    QTest::addColumn<int>("mode");
    // What the middles of the floor and of the far wall show, and whether outlines are drawn.
    QTest::addColumn<QColor>("floor");
    QTest::addColumn<QColor>("wall");
    QTest::addColumn<bool>("outlines");
    QTest::newRow("realistic") << int(RenderRealistic) << ToColor(FloorColour) << ToColor(WallColour) << false;
    QTest::newRow("realistic +") << int(RenderRealisticPlus) << ToColor(FloorColour) << ToColor(WallColour) << false;
    QTest::newRow("black and white") << int(RenderBlackAndWhite) << QColor(Qt::white) << QColor(Qt::white) << true;
    QTest::newRow("black and white +") << int(RenderBlackAndWhitePlus) << QColor(Qt::white) << QColor(Qt::white)
                                       << true;
    // One outline per surface: the middle of the floor lies on no line (a 20 × 20 mesh would
    // put one there).
    QTest::newRow("wire") << int(RenderWire) << Background << Background << true;
}

void TestDefRoomGl::modesFromOutside()
{
    QFETCH(int, mode);
    QFETCH(QColor, floor);
    QFETCH(QColor, wall);
    QFETCH(bool, outlines);

    // From above and beyond the wall y = max, which faces away, as does the ceiling.
    View view;
    // The eye is at y = 9, beyond the y = max wall, and above the ceiling at z = 7. The far wall
    // is therefore y = min, probed at (3, 0, 1.4).
    view.eye = Vec3(3.0f, 9.0f, 7.0f);
    view.at = Vec3(3.0f, 1.75f, 1.0f);
    const Frame frame = Render(320, 240, view,
        [&]() { m_room->Draw(mode); },
        { Vec3(3.0f, 1.75f, 0.0f), Vec3(3.0f, 0.0f, 1.4f), Vec3(3.0f, 3.5f, 1.4f), Vec3(3.0f, 1.75f, 2.8f) });
    QVERIFY(!frame.image.isNull());
    const QImage& image = frame.image;
    for (const QPoint& p : frame.points)
        QVERIFY(image.rect().contains(p));
    const QPoint floorMiddle = frame.points.at(0), wallMiddle = frame.points.at(1);
    const QPoint nearWall = frame.points.at(2), ceilingMiddle = frame.points.at(3);
    QVERIFY2(PixelNear(image, floorMiddle.x(), floorMiddle.y(), floor, 3),
        qPrintable(PixelText(image, floorMiddle.x(), floorMiddle.y())));
    QVERIFY2(PixelNear(image, wallMiddle.x(), wallMiddle.y(), wall, 3),
        qPrintable(PixelText(image, wallMiddle.x(), wallMiddle.y())));
    // Through the near wall the floor shows, through the ceiling the far wall.
    QVERIFY2(PixelNear(image, nearWall.x(), nearWall.y(), floor, 3),
        qPrintable(PixelText(image, nearWall.x(), nearWall.y())));
    QVERIFY2(PixelNear(image, ceilingMiddle.x(), ceilingMiddle.y(), wall, 3),
        qPrintable(PixelText(image, ceilingMiddle.x(), ceilingMiddle.y())));
    // With outlines, more than 300 dark pixels are required. Without them, a single dark pixel
    // fails, since no surface colour is dark.
    const int dark = DarkPixels(image);
    if (outlines)
        QVERIFY2(dark > 300, qPrintable(QString::number(dark)));
    else
        QCOMPARE(dark, 0);
}

void TestDefRoomGl::insideSeesEverySurface_data()
{
    QTest::addColumn<Vec3>("at");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("floor") << Vec3(3.0f, 1.75f, 0.0f) << ToColor(FloorColour);
    QTest::newRow("ceiling") << Vec3(3.0f, 1.75f, 2.8f) << ToColor(CeilingColour);
    QTest::newRow("wall x = min") << Vec3(0.0f, 1.75f, 1.4f) << ToColor(WallColour);
    QTest::newRow("wall x = max") << Vec3(6.0f, 1.75f, 1.4f) << ToColor(WallColour);
    QTest::newRow("wall y = min") << Vec3(3.0f, 0.0f, 1.4f) << ToColor(WallColour);
    QTest::newRow("wall y = max") << Vec3(3.0f, 3.5f, 1.4f) << ToColor(WallColour);
}

void TestDefRoomGl::insideSeesEverySurface()
{
    QFETCH(Vec3, at);
    QFETCH(QColor, expected);
    View view;
    // The eye is at the room's centre. With a 50° vertical field, the x = min wall, 3 m away,
    // spans 3 × tan 25° ≈ 1.40 m above and below it. That is half the 2.8 m height, so the wall
    // just fills the picture.
    view.eye = Vec3(3.0f, 1.75f, 1.4f);
    view.at = at;
    // Looking at the floor or ceiling, +z would be parallel to the view direction, so +y becomes
    // the up vector.
    if (std::fabs(at.z - view.eye.z) > 0.5f)
        view.up = Vec3(0.0f, 1.0f, 0.0f);
    const Frame frame = Render(64, 64, view, [&]() { m_room->Draw(RenderRealistic); });
    QVERIFY(!frame.image.isNull());
    // The whole picture is that one surface.
    for (const QPoint& p : { QPoint(32, 32), QPoint(2, 2), QPoint(61, 61) })
        QVERIFY2(PixelNear(frame.image, p.x(), p.y(), expected, 3), qPrintable(PixelText(frame.image, p.x(), p.y())));
}

void TestDefRoomGl::materialsTakeThePlaceOfFlatColours()
{
    // Only the floor and walls get materials; the ceiling has none, so the third probe expects its
    // flat colour unchanged.
    m_room->SetFloorMaterial(Material::Find(QStringLiteral("f_Красный.tvm")));
    m_room->SetWallMaterial(Material::Find(QStringLiteral("w_Синий.tvm")));
    QVERIFY(m_room->GetFloorMaterial() && m_room->GetWallMaterial());
    View view;
    view.eye = Vec3(3.0f, 1.75f, 1.4f);
    for (const auto& [at, expected] : { std::pair<Vec3, QColor>(Vec3(3.0f, 1.75f, 0.0f), QColor(255, 0, 0)),
             std::pair<Vec3, QColor>(Vec3(0.0f, 1.75f, 1.4f), QColor(0, 0, 255)),
             std::pair<Vec3, QColor>(Vec3(3.0f, 1.75f, 2.8f), ToColor(CeilingColour)) }) {
        view.at = at;
        // The up vector is set on every pass, because the view direction changes between passes,
        // unlike insideSeesEverySurface, which sets it once per row.
        view.up = std::fabs(at.z - view.eye.z) > 0.5f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
        const Frame frame = Render(32, 32, view, [&]() { m_room->Draw(RenderRealistic); });
        QVERIFY2(PixelNear(frame.image, 16, 16, expected, 3), qPrintable(PixelText(frame.image, 16, 16)));
    }
}

void TestDefRoomGl::wallTexturePlacement_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("scale");
    QTest::newRow("as laid") << 0.0f << 1.0f;
    QTest::newRow("scaled twice") << 0.0f << 2.0f;
    QTest::newRow("turned a quarter") << 90.0f << 1.0f;
    QTest::newRow("turned and shrunk") << 30.0f << 0.5f;
}

void TestDefRoomGl::wallTexturePlacement()
{
    QFETCH(float, angle);
    QFETCH(float, scale);
    m_room->SetWallTexturingParams(angle, scale);
    GLuint texture = 0;
    const Frame frame = Render(WallWidth, WallHeight, WallView(), [&]() {
        // Black on the left half of the texture, white on the right, repeated.
        const GLubyte texels[8] = { 0, 0, 0, 255, 255, 255, 255, 255 };
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        // Draws the x = 0 wall from y = 0 to y = 3.5, which fills the WallView frame exactly.
        m_room->DrawWall(Vec2(0.0f, 0.0f), Vec2(0.0f, 3.5f), 20, 20);
        glDeleteTextures(1, &texture);
    });
    QVERIFY(!frame.image.isNull());

    // One texture unit a metre along the wall and a metre up, scaled, then turned.
    const float a = angle * float(M_PI) / 180.0f;
    int black = 0, white = 0;
    // Samples every tenth pixel starting at 5, 35 × 28 = 980 samples in all. Each pixel is mapped
    // back to wall coordinates through its centre (+0.5).
    for (int py = 5; py < WallHeight; py += 10) {
        for (int px = 5; px < WallWidth; px += 10) {
            const float y = (float(px) + 0.5f) / 100.0f;
            const float z = 2.8f - (float(py) + 0.5f) / 100.0f;
            // For example, at 90° with scale 1, pixel (5, 5) gives z = 2.745 and s = −2.745. The
            // fraction f is then 0.255, which falls on the black texel.
            const float s = scale * (y * std::cos(a) - z * std::sin(a));
            const float f = s - std::floor(s);
            // Samples within 0.03 of a texel boundary (f near 0, 0.5 or 1) are skipped, because
            // rounding could land them on either texel.
            if (f < 0.03f || f > 0.97f || std::fabs(f - 0.5f) < 0.03f)
                continue;
            const QColor expected = f < 0.5f ? QColor(Qt::black) : QColor(Qt::white);
            QVERIFY2(PixelNear(frame.image, px, py, expected, 3),
                qPrintable(PixelText(frame.image, px, py) + QStringLiteral(" at s = %1").arg(double(s))));
            (f < 0.5f ? black : white) += 1;
        }
    }
    // Requiring more than 50 samples of each colour shows that both texels appear, not just one
    // filling the wall.
    QVERIFY(black > 50 && white > 50);
}

void TestDefRoomGl::gridNeedsAPositiveStep_data()
{
    QTest::addColumn<float>("step");
    QTest::addColumn<bool>("byDirection");
    QTest::addColumn<Vec3>("v");
    QTest::addColumn<bool>("lines");
    // Without a direction, v is the wall view's eye position; with a direction, v is a view
    // vector. Only the direction pointing towards the wall expects lines.
    const Vec3 eye = WallView().eye;
    QTest::newRow("half a metre") << 0.5f << false << eye << true;
    QTest::newRow("towards the wall") << 0.5f << true << Vec3(-1.0f, 0.0f, 0.0f) << true;
    QTest::newRow("away from the wall") << 0.5f << true << Vec3(1.0f, 0.0f, 0.0f) << false;
    QTest::newRow("no step") << 0.0f << false << eye << false;
    QTest::newRow("negative step") << -0.5f << false << eye << false;
    QTest::newRow("step not a number") << std::numeric_limits<float>::quiet_NaN() << false << eye << false;
    QTest::newRow("too fine to draw") << 1e-7f << false << eye << false;
}

void TestDefRoomGl::gridNeedsAPositiveStep()
{
    QFETCH(float, step);
    QFETCH(bool, byDirection);
    QFETCH(Vec3, v);
    QFETCH(bool, lines);
    m_room->SetLineStep(step);
    const Frame frame = Render(WallWidth, WallHeight, WallView(), [&]() {
        // Black lines count as dark, so the line-free rows require the picture to have no dark
        // pixel at all.
        glColor3f(0.0f, 0.0f, 0.0f);
        m_room->DrawGrid(byDirection, v);
    });
    QVERIFY(!frame.image.isNull());
    if (!lines) {
        QCOMPARE(DarkPixels(frame.image), 0);
        return;
    }
    // Lines every half metre along the wall from its corner and up from height 0, none between.
    for (float y : { 0.5f, 1.0f, 2.5f }) {
        QVERIFY2(DarkNear(frame.image, WallPixel(y, 1.25f)), qPrintable(QStringLiteral("y = %1").arg(double(y))));
        QVERIFY(!DarkNear(frame.image, WallPixel(y + 0.25f, 1.25f)));
    }
    // The same check is made for horizontal lines, using the vertical line position y = 1.25,
    // which lies between grid lines.
    for (float z : { 0.5f, 1.0f, 2.5f }) {
        QVERIFY2(DarkNear(frame.image, WallPixel(1.25f, z)), qPrintable(QStringLiteral("z = %1").arg(double(z))));
        QVERIFY(!DarkNear(frame.image, WallPixel(1.25f, z + 0.25f)));
    }
}

QTEST_MAIN(TestDefRoomGl)
#include "test_def_room_gl.moc"
