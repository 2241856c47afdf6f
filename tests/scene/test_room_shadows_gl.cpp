#include "demo_project_fixture.h"
#include "gl_harness.h"
#include "gl_state_snapshot.h"
#include "log_capture.h"
#include "scene_gl_harness.h"

#include "catalogue_state.h"
#include "ddval_file.h"
#include "def_room.h"
#include "demo_project.h"
#include "geometry_instance.h"
#include "geometry_state.h"
#include "module.h"
#include "module_instance.h"
#include "pbuffer.h"
#include "program_globals.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Mean grey of the 5 × 5 pixels around p.
double Brightness(const QImage& image, const QPoint& p)
{
    double sum = 0.0;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(p + QPoint(dx, dy));
            sum += (c.red() + c.green() + c.blue()) / 3.0;
            ++n;
        }
    }
    return sum / n;
}

// As the view draws the room of scene after setting its camera: the scene's lights set up, colour
// white, in the realistic mode.
void DrawLitRoom(const SceneManager& scene, DefaultRoom& room)
{
    Renderer::SetUpGlState();
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ModuleInstance::SetupGLLights(scene);
    glColor3f(1.0f, 1.0f, 1.0f);
    room.Draw(RenderRealistic);
}

// The room alone (the furniture casts, but is not drawn), as the view draws it from above: lights
// set up, colour white. The ceiling faces away and is not drawn,
// the walls are edge-on: only the floor shows. Null on failure; glError holds the first OpenGL
// error raised while drawing.
QImage DrawRoomFromAbove(const SceneManager& scene, DefaultRoom& room, GLenum* glError = nullptr)
{
    ScopedGlContext gl;
    if (!gl.IsValid())
        return QImage();
    return DrawIntoFramebuffer(top_view::Width, top_view::Height, [&]() {
        while (glGetError() != GL_NO_ERROR) { }
        top_view::Load();
        DrawLitRoom(scene, room);
        if (glError)
            *glError = glGetError();
    });
}

// The room and its furniture from a corner above, in perspective: floor, two walls and the
// furniture's own shading in one picture.
QImage DrawRoomFromCorner(const SceneManager& scene, DefaultRoom& room, float turn = 0.0f)
{
    ScopedGlContext gl;
    if (!gl.IsValid())
        return QImage();
    return DrawIntoFramebuffer(320, 240, [&]() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60.0, 320.0 / 240.0, 0.1, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const Box& box = room.GetBox();
        const Vec3 centre = box.GetCenter();
        gluLookAt(box.max.x - 0.2 + turn, box.min.y + 0.2, box.max.z - 0.3, centre.x, centre.y, box.min.z, 0.0, 0.0,
            1.0);
        DrawLitRoom(scene, room);
        Renderer::Render(scene.GetRenderList(), DrawState());
    });
}

// Channels of two pictures of one size that differ by more than tolerance.
int DifferentChannels(const QImage& a, const QImage& b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int different = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            different += std::abs(qRed(p[column]) - qRed(q[column])) > tolerance ? 1 : 0;
            different += std::abs(qGreen(p[column]) - qGreen(q[column])) > tolerance ? 1 : 0;
            different += std::abs(qBlue(p[column]) - qBlue(q[column])) > tolerance ? 1 : 0;
        }
    }
    return different;
}

// The level-0 texels of a shadow buffer, as grey values.
std::vector<GLubyte> ReadBuffer(PBuffer* buffer)
{
    ScopedGlContext gl;
    std::vector<GLubyte> texels(size_t(buffer->GetWidth()) * size_t(buffer->GetHeight()) * 4);
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_2D, buffer->GetTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPopAttrib();
    return texels;
}

// Whether two images of a buffer have the same colours; alpha aside, which a faint (transparent)
// caster drawn over a solid one may leave otherwise, and which no surface shows.
bool SameColours(const std::vector<GLubyte>& a, const std::vector<GLubyte>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            return false;
    }
    return true;
}

int DarkTexels(const std::vector<GLubyte>& texels)
{
    int dark = 0;
    for (size_t i = 0; i < texels.size(); i += 4)
        dark += texels[i] < 128 ? 1 : 0;
    return dark;
}

} // namespace

// The room's shadows on the demo project: the buffer sizes the setting gives, the darker floor
// under the wardrobe, the room lamp that casts nothing, the lamp in the ceiling plane, buffers that
// fail, and the caller's OpenGL state around the pass.
class TestRoomShadowsGl : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelFurnitureDesigner"));
        tvp::PrepareOpenGl(0);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void qualityTable_data();
    void qualityTable();
    void buffersFollowTheSetting_data();
    void buffersFollowTheSetting();
    void floorUnderWardrobeIsDarker();
    void lampInCeilingPlane();
    void lightOffTheMiddleOnTheCeiling();
    void failedBufferIsSkipped_data();
    void failedBufferIsSkipped();
    void passLeavesStateAsFound_data();
    void passLeavesStateAsFound();
    void lightMapsLeaveTheSecondUnitAsFound();
    void passOnlyWhenCastersChange_data();
    void passOnlyWhenCastersChange();
    void stillSceneDrawnAsThePassesDrawIt_data();
    void stillSceneDrawnAsThePassesDrawIt();
    void dragEndsOnTheStillFrame_data();
    void dragEndsOnTheStillFrame();
    void dragMendsTheMapsWhereShadowsMoved_data();
    void dragMendsTheMapsWhereShadowsMoved();
    void anotherScenesFurnitureCastsNothing();

private:
    int CheckRecords() const;

    fixture::DemoProject m_demo;
    // The demo project's furniture and the room, whose lamp hangs in it.
    SceneManager m_scene;
    std::shared_ptr<DefaultRoom> m_room;
};

void TestRoomShadowsGl::initTestCase()
{
    QVERIFY(tvp::IsOpenGlAvailable());
    QSettings().clear();
    QVERIFY2(m_demo.Open(fixture::DemoProject::WithTextureWorker), qPrintable(m_demo.Error()));
}

void TestRoomShadowsGl::cleanupTestCase()
{
    m_room.reset();
    m_scene.Clear();
    m_demo.Close();
    QSettings().clear();
}

void TestRoomShadowsGl::init()
{
    m_scene.Clear();
    ModuleInstance::LoadProjectInstances(m_scene, m_demo.Project()->FindDir(QStringLiteral("Instances")));
    m_room = std::make_shared<DefaultRoom>(&m_scene);
    m_room->Load(m_demo.Project()->FindDir(QStringLiteral("Room")));
    QVERIFY(m_room->GetLamp());
    m_scene.GetRenderList().Sort();
}

void TestRoomShadowsGl::cleanup()
{
    m_room.reset();
    m_scene.Clear();
    QSettings().clear();
}

int TestRoomShadowsGl::CheckRecords() const
{
    QFile log(QStringLiteral("errorlog.txt"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromUtf8(log.readAll()).count(QLatin1String("def_room.cpp")));
}

void TestRoomShadowsGl::qualityTable_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("maxTextureSize");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("softCheck");
    QTest::newRow("small") << 1 << 16384 << 256 << false;
    QTest::newRow("large") << 2 << 16384 << 512 << false;
    QTest::newRow("best") << 3 << 16384 << 512 << false;
    QTest::newRow("best, capped by the texture size") << 3 << 256 << 256 << false;
    QTest::newRow("small, capped by the texture size") << 1 << 128 << 128 << false;
    QTest::newRow("texture size not known") << 3 << 0 << 512 << false;
    QTest::newRow("off reaches the room all the same") << 0 << 16384 << 256 << true;
    QTest::newRow("above the range") << 4 << 16384 << 256 << true;
    QTest::newRow("negative") << -1 << 16384 << 256 << true;
}

void TestRoomShadowsGl::qualityTable()
{
    QFETCH(int, quality);
    QFETCH(int, maxTextureSize);
    QFETCH(int, size);
    QFETCH(bool, softCheck);
    const int before = CheckRecords();
    QCOMPARE(DefaultRoom::ShadowTextureSize(quality, maxTextureSize), size);
    QCOMPARE(CheckRecords() - before, softCheck ? 1 : 0);
}

void TestRoomShadowsGl::buffersFollowTheSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("size");
    QTest::newRow("unset gives the best") << QVariant() << 512;
    QTest::newRow("1") << QVariant(1) << 256;
    QTest::newRow("2") << QVariant(2) << 512;
    QTest::newRow("3") << QVariant(3) << 512;
    QTest::newRow("7 after the soft check") << QVariant(7) << 256;
}

void TestRoomShadowsGl::buffersFollowTheSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(int, size);
    if (setting.isValid())
        QSettings().setValue(QStringLiteral("options/shadowQuality"), setting);
    LogCapture log;
    m_room->InitShadowBuffers(nullptr);
    QVERIFY(m_room->ShadowsEnabled());
    QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));
    for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i) {
        PBuffer* buffer = m_room->GetShadowBuffer(i);
        QVERIFY(buffer);
        QCOMPARE(buffer->GetWidth(), size);
        QCOMPARE(buffer->GetHeight(), size);
        QCOMPARE(buffer->GetFlags(), 0x143u);
    }
    m_room->ReleaseShadowBuffers();
    QVERIFY(!m_room->ShadowsEnabled());
    QVERIFY(!m_room->GetShadowBuffer(0));
}

void TestRoomShadowsGl::floorUnderWardrobeIsDarker()
{
    ModuleInstance* wardrobe = fixture::TopLevel(m_scene, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    const Box box = wardrobe->GetBoundingBox();
    const QPoint under = top_view::Pixel((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    // Right below the room lamp, whose bulb would shadow it if the lamp cast anything; the dining
    // group that stands there goes.
    for (ModuleInstance* instance : QList<ModuleInstance*>(m_scene.TopLevelInstances())) {
        const QString path = instance->m_pModule->GetPath();
        if (path.startsWith(QLatin1String("Tables/")) || path.startsWith(QLatin1String("Chairs/")))
            delete instance;
    }
    const QPoint belowLamp = top_view::Pixel(3.0f, 1.75f);

    const QImage plain = DrawRoomFromAbove(m_scene, *m_room);
    QVERIFY(!plain.isNull());
    m_room->InitShadowBuffers(3);
    QVERIFY(m_room->ShadowsEnabled());
    LogCapture log;
    const QImage shadowed = DrawRoomFromAbove(m_scene, *m_room);
    QVERIFY(!shadowed.isNull());
    QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));

    const double plainUnder = Brightness(plain, under), shadowedUnder = Brightness(shadowed, under);
    QVERIFY2(shadowedUnder < plainUnder * 0.75,
        qPrintable(
            QStringLiteral("under the wardrobe %1 with shadows, %2 without").arg(shadowedUnder).arg(plainUnder)));
    const double plainOpen = Brightness(plain, belowLamp), shadowedOpen = Brightness(shadowed, belowLamp);
    QVERIFY2(shadowedOpen > plainOpen * 0.75,
        qPrintable(QStringLiteral("below the lamp %1 with shadows, %2 without").arg(shadowedOpen).arg(plainOpen)));
    // The exclusion is undone after the pass.
    for (const GeometryInstance* instance : m_scene.GetRenderList().GeometryInstances())
        QVERIFY(!instance->m_excludedFromShadows);
}

void TestRoomShadowsGl::lampInCeilingPlane()
{
    // The demo's own case: the lamp's light sits exactly in the ceiling's plane.
    QCOMPARE(m_room->GetLamp()->m_worldTransform.GetTranslation().z, m_room->GetBox().max.z);
    m_room->InitShadowBuffers(1);
    QVERIFY(m_room->ShadowsEnabled());
    GLenum error = GL_INVALID_ENUM;
    const QImage image = DrawRoomFromAbove(m_scene, *m_room, &error);
    QVERIFY(!image.isNull());
    QCOMPARE(error, GLenum(GL_NO_ERROR));
    // The ceiling's buffer is white, the floor's holds the furniture.
    QVERIFY(m_room->HasShadowImage(1));
    QCOMPARE(DarkTexels(ReadBuffer(m_room->GetShadowBuffer(1))), 0);
    QVERIFY(DarkTexels(ReadBuffer(m_room->GetShadowBuffer(0))) > 1000);
}

void TestRoomShadowsGl::lightOffTheMiddleOnTheCeiling()
{
    // A light low and off the middle of the room, a chair lifted above it: the chair's shadow
    // lands on the ceiling straight above it, not at the place mirrored across the light.
    ModuleInstance* chair = fixture::TopLevel(m_scene, QStringLiteral("Chairs/Chair.module"));
    QVERIFY(chair);
    const Box box = chair->GetBoundingBox();
    Mat34 world = chair->m_worldTransform;
    world.SetTranslation(world.GetTranslation() + Vec3(1.5f, 1.0f, 1.7f)
        - Vec3((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, box.min.z));
    chair->SetWorldTransform(world);
    // The room lamp stays where it hangs: only its light is taken elsewhere.
    m_room->GetLamp()->SetShadowExcluded(true);
    m_room->InitShadowBuffers(3);
    m_room->RenderLightShadows(Vec3(1.5f, 1.0f, 1.4f));
    QVERIFY(m_room->HasShadowImage(1));
    const std::vector<GLubyte> texels = ReadBuffer(m_room->GetShadowBuffer(1));
    const int size = m_room->GetShadowBuffer(1)->GetWidth();
    // The ceiling's image is laid with s along x and t along y from the room's min corner.
    auto texel = [&](float x, float y) {
        const int s = std::min(size - 1, int(x / 6.0f * float(size)));
        const int t = std::min(size - 1, int(y / 3.5f * float(size)));
        return texels[(size_t(t) * size_t(size) + size_t(s)) * 4];
    };
    QCOMPARE(int(texel(1.5f, 1.0f)), 0);
    // Mirrored about the light's y the shadow would stand around y = 2.5.
    QCOMPARE(int(texel(1.5f, 2.6f)), 255);
    m_room->GetLamp()->SetShadowExcluded(false);
}

void TestRoomShadowsGl::failedBufferIsSkipped_data()
{
    QTest::addColumn<bool>("created");
    QTest::newRow("floor buffer never created") << false;
    QTest::newRow("floor buffer cannot be made current") << true;
}

void TestRoomShadowsGl::failedBufferIsSkipped()
{
    QFETCH(bool, created);
    ModuleInstance* wardrobe = fixture::TopLevel(m_scene, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    const Box box = wardrobe->GetBoundingBox();
    const QPoint under = top_view::Pixel((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    const QImage plain = DrawRoomFromAbove(m_scene, *m_room);

    m_room->InitShadowBuffers(1);
    if (created) {
        // Its framebuffer is gone, so the buffer cannot be drawn into.
        ScopedGlContext gl;
        m_room->m_pFloorPBuffer->Destroy();
    } else {
        delete m_room->m_pFloorPBuffer;
        m_room->m_pFloorPBuffer = nullptr;
    }
    LogCapture log;
    GLenum error = GL_INVALID_ENUM;
    const QImage image = DrawRoomFromAbove(m_scene, *m_room, &error);
    QVERIFY(!image.isNull());
    QCOMPARE(error, GLenum(GL_NO_ERROR));
    QCOMPARE(log.Has(QStringLiteral("makeCurrent failed")), created);
    QVERIFY(!m_room->HasShadowImage(0));
    for (int i = 1; i < DefaultRoom::ShadowBufferCount; ++i)
        QVERIFY(m_room->HasShadowImage(i));
    // The floor is drawn unshadowed, and the failed pass drew nothing into the frame.
    const double plainUnder = Brightness(plain, under), drawnUnder = Brightness(image, under);
    QVERIFY2(drawnUnder > plainUnder * 0.9,
        qPrintable(QStringLiteral("under the wardrobe %1, unshadowed %2").arg(drawnUnder).arg(plainUnder)));
    QVERIFY(!PixelNear(image, under.x(), under.y(), Qt::white, 3));
}

void TestRoomShadowsGl::passLeavesStateAsFound_data()
{
    QTest::addColumn<bool>("failing");
    QTest::newRow("every buffer") << false;
    QTest::newRow("a buffer that cannot be made current") << true;
}

void TestRoomShadowsGl::passLeavesStateAsFound()
{
    QFETCH(bool, failing);
    m_room->InitShadowBuffers(1);
    ScopedGlContext gl;
    QVERIFY(gl.IsValid());
    if (failing)
        m_room->m_pWallPBuffers[2]->Destroy();
    GlSnapshot before, after;
    GLenum error = GL_INVALID_ENUM;
    const QImage image = DrawIntoFramebuffer(64, 48, [&]() {
        // The view's state at the start of a paint, with some values of its own.
        Renderer::SetUpGlState();
        glViewport(3, 4, 50, 40);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glColor4f(0.5f, 0.6f, 0.7f, 1.0f);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.1f, 0.2f, 0.3f);
        while (glGetError() != GL_NO_ERROR) { }

        before = ReadGlState();
        m_room->RenderLightShadows(m_room->GetLamp()->m_worldTransform.GetTranslation());
        after = ReadGlState();
        error = glGetError();
    });
    QVERIFY(!image.isNull());
    QCOMPARE(DiffGlState(before, after), QString());
    QCOMPARE(error, GLenum(GL_NO_ERROR));
    QCOMPARE(m_room->HasShadowImage(4), !failing);
}

void TestRoomShadowsGl::passOnlyWhenCastersChange_data()
{
    using Change = std::function<void(DefaultRoom&)>;
    const auto wardrobe = [this]() { return fixture::TopLevel(m_scene, QStringLiteral("Cabinets/Wardrobe.module")); };
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("pass");
    QTest::newRow("nothing") << Change([](DefaultRoom&) { }) << false;
    QTest::newRow("module moved") << Change([wardrobe](DefaultRoom&) {
        ModuleInstance* w = wardrobe();
        w->SetWorldTransform(Mat34::Translation(Vec3(0.4f, 0.0f, 0.0f)) * w->m_worldTransform);
    }) << true;
    QTest::newRow("module deleted") << Change([wardrobe](DefaultRoom&) { delete wardrobe(); }) << true;
    QTest::newRow("room resized") << Change([](DefaultRoom& room) {
        Box box = room.GetBox();
        box.max.x += 0.5f;
        room.SetBox(box);
    }) << true;
    QTest::newRow("buffers made again") << Change([](DefaultRoom& room) { room.InitShadowBuffers(1); }) << true;
}

// Frames reuse the buffers while the casters stay as they were, and a change gives the images a
// fresh pass would: the floor's silhouettes equal those of a pass forced afterwards.
void TestRoomShadowsGl::passOnlyWhenCastersChange()
{
    QFETCH(std::function<void(DefaultRoom&)>, change);
    QFETCH(bool, pass);
    m_room->InitShadowBuffers(1);
    QVERIFY(!DrawRoomFromAbove(m_scene, *m_room).isNull());
    QVERIFY(!DrawRoomFromAbove(m_scene, *m_room).isNull());
    QCOMPARE(m_room->GetShadowPassCount(), 1);

    change(*m_room);
    const int before = m_room->GetShadowPassCount();
    QVERIFY(!DrawRoomFromAbove(m_scene, *m_room).isNull());
    QCOMPARE(m_room->GetShadowPassCount() != before, pass);
    const std::vector<GLubyte> kept = ReadBuffer(m_room->GetShadowBuffer(0));
    {
        ScopedGlContext gl;
        // As the room's own pass does it: its lamp casts nothing.
        m_room->GetLamp()->SetShadowExcluded(true);
        DrawIntoFramebuffer(8, 8, [&]() {
            m_room->RenderLightShadows(m_room->GetLamp()->m_worldTransform.GetTranslation());
        });
        m_room->GetLamp()->SetShadowExcluded(false);
    }
    QVERIFY(ReadBuffer(m_room->GetShadowBuffer(0)) == kept);
}

// A room drawn from its light maps has them on the second texture unit, each surface's times its
// colours: the unit is left as it was found, whatever it held.
void TestRoomShadowsGl::lightMapsLeaveTheSecondUnitAsFound()
{
    m_room->InitShadowBuffers(1);
    QVERIFY(!DrawRoomFromCorner(m_scene, *m_room).isNull());
    ScopedGlContext gl;
    QVERIFY(gl.IsValid());
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    GLuint texture = 0;
    GlSnapshot before, after;
    GLint mode = 0;
    GLenum error = GL_INVALID_ENUM;
    const QImage image = DrawIntoFramebuffer(320, 240, [&]() {
        glGenTextures(1, &texture);
        f->glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        f->glActiveTexture(GL_TEXTURE0);
        while (glGetError() != GL_NO_ERROR) { }
        before = ReadGlState();
        DrawLitRoom(m_scene, *m_room);
        after = ReadGlState();
        error = glGetError();
        f->glActiveTexture(GL_TEXTURE1);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glBindTexture(GL_TEXTURE_2D, 0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        f->glActiveTexture(GL_TEXTURE0);
        glDeleteTextures(1, &texture);
    });
    QVERIFY(!image.isNull());
    QVERIFY(!m_room->m_lightMapKey.isEmpty());
    QCOMPARE(error, GLenum(GL_NO_ERROR));
    QStringList changed = DiffGlState(before, after).split(QStringLiteral("; "), Qt::SkipEmptyParts);
    changed = changed.filter(QRegularExpression(QStringLiteral("^(unit 1 |active texture)")));
    QCOMPARE(changed.join(QStringLiteral("; ")), QString());
    QCOMPARE(mode, GLint(GL_REPLACE));
}

void TestRoomShadowsGl::stillSceneDrawnAsThePassesDrawIt_data()
{
    QTest::addColumn<int>("quality");
    QTest::newRow("quality 1") << 1;
    QTest::newRow("quality 3") << 3;
}

// A frame draws the lit room by its passes; a second frame of the same scene keeps the light in
// the light maps and draws the room from them, as alike as rounding lets it, also when the camera
// moves; a module moved is drawn by the passes again, with its shadow where it now stands (from
// coarser, unfiltered silhouettes while it moves: close to the still frame after it, far from the
// frame before).
void TestRoomShadowsGl::stillSceneDrawnAsThePassesDrawIt()
{
    QFETCH(int, quality);
    m_room->InitShadowBuffers(quality);
    const int channels = 320 * 240 * 3;
    // Filtering a map instead of the shadows themselves moves a shadow's edge by a texel at most.
    const auto alike = [channels](const QImage& a, const QImage& b) {
        const int different = DifferentChannels(a, b, 6);
        return different <= channels / 200 ? QString() : QStringLiteral("%1 channels differ").arg(different);
    };

    const QImage byPasses = DrawRoomFromCorner(m_scene, *m_room);
    const QImage baked = DrawRoomFromCorner(m_scene, *m_room);
    const QImage kept = DrawRoomFromCorner(m_scene, *m_room);
    QVERIFY(!byPasses.isNull() && !baked.isNull() && !kept.isNull());
    QCOMPARE(m_room->GetShadowPassCount(), 1);
    QCOMPARE(alike(byPasses, baked), QString());
    QVERIFY(kept == baked);

    // The camera turned: the kept light, and the passes' picture from there.
    const QImage turnedKept = DrawRoomFromCorner(m_scene, *m_room, 0.5f);
    QCOMPARE(m_room->GetShadowPassCount(), 1);
    m_room->InitShadowBuffers(quality);
    const QImage turnedByPasses = DrawRoomFromCorner(m_scene, *m_room, 0.5f);
    QCOMPARE(alike(turnedByPasses, turnedKept), QString());
    QVERIFY(DrawRoomFromCorner(m_scene, *m_room, 0.5f) == turnedKept);

    ModuleInstance* wardrobe = fixture::TopLevel(m_scene, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    wardrobe->SetWorldTransform(Mat34::Translation(Vec3(0.6f, 0.3f, 0.0f)) * wardrobe->m_worldTransform);
    const int passes = m_room->GetShadowPassCount();
    const QImage moved = DrawRoomFromCorner(m_scene, *m_room, 0.5f);
    QCOMPARE(m_room->GetShadowPassCount(), passes + 1);
    const int fromBefore = DifferentChannels(moved, turnedKept, 6);
    QVERIFY(fromBefore > channels / 200);
    const int fromStill = DifferentChannels(moved, DrawRoomFromCorner(m_scene, *m_room, 0.5f), 6);
    QVERIFY2(fromStill <= channels / 80 && fromStill * 2 < fromBefore,
        qPrintable(QStringLiteral("%1 channels differ from the still frame, %2 from the frame before")
                       .arg(fromStill)
                       .arg(fromBefore)));
}

void TestRoomShadowsGl::dragEndsOnTheStillFrame_data()
{
    stillSceneDrawnAsThePassesDrawIt_data();
}

// While a piece is dragged, each frame draws only it over the images of what stands still, on the
// surfaces it reaches; the silhouettes are those a full pass would draw at their size (a finer
// buffer's, at most 256 texels a side, until the drop), and the frame after the drop is the one a
// still scene gets.
void TestRoomShadowsGl::dragEndsOnTheStillFrame()
{
    QFETCH(int, quality);
    m_room->InitShadowBuffers(quality);
    QVERIFY(!DrawRoomFromCorner(m_scene, *m_room).isNull());
    QVERIFY(!DrawRoomFromCorner(m_scene, *m_room).isNull());
    ModuleInstance* wardrobe = fixture::TopLevel(m_scene, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    const Mat34 home = wardrobe->m_worldTransform;
    // Towards the room's middle, then back past the first step.
    for (const float x : { 0.05f, 0.1f, 0.4f, 0.8f, 0.2f }) {
        wardrobe->SetWorldTransform(Mat34::Translation(Vec3(x, 0.5f * x, 0.0f)) * home);
        const int passes = m_room->GetShadowPassCount();
        QVERIFY(!DrawRoomFromCorner(m_scene, *m_room).isNull());
        QCOMPARE(m_room->GetShadowPassCount(), passes + 1);
        QVERIFY(m_room->m_shadowsComposed);
    }
    std::vector<std::vector<GLubyte>> dragged;
    std::vector<bool> coarser;
    for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i) {
        PBuffer* image = m_room->SilhouetteImage(i);
        dragged.push_back(ReadBuffer(image));
        coarser.push_back(image != m_room->GetShadowBuffer(i));
        QVERIFY(!coarser.back() || (image->GetWidth() <= 256 && image->GetHeight() <= 256));
    }
    QCOMPARE(std::count(coarser.begin(), coarser.end(), true) > 0, quality == 3);

    const QImage dropped = DrawRoomFromCorner(m_scene, *m_room);
    QVERIFY(!m_room->m_shadowsComposed);
    for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i) {
        QCOMPARE(m_room->SilhouetteImage(i), m_room->GetShadowBuffer(i));
        if (!coarser[i])
            QVERIFY2(SameColours(ReadBuffer(m_room->GetShadowBuffer(i)), dragged[i]), qPrintable(QString::number(i)));
    }
    if (quality == 3) {
        // The coarser images: as a full pass at their size draws them.
        m_room->InitShadowBuffers(1);
        ScopedGlContext gl;
        m_room->GetLamp()->SetShadowExcluded(true);
        DrawIntoFramebuffer(8, 8, [&]() {
            m_room->RenderLightShadows(m_room->GetLamp()->m_worldTransform.GetTranslation());
        });
        m_room->GetLamp()->SetShadowExcluded(false);
        for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i) {
            if (coarser[i])
                QVERIFY2(SameColours(ReadBuffer(m_room->GetShadowBuffer(i)), dragged[i]), qPrintable(QString::number(i)));
        }
    }
    // A still scene's second frame is drawn from its light maps, as the drop is.
    m_room->InitShadowBuffers(quality);
    QVERIFY(!DrawRoomFromCorner(m_scene, *m_room).isNull());
    QVERIFY(DrawRoomFromCorner(m_scene, *m_room) == dropped);
}

void TestRoomShadowsGl::dragMendsTheMapsWhereShadowsMoved_data()
{
    stillSceneDrawnAsThePassesDrawIt_data();
}

// A piece moved out of a still scene changes only a part of the surfaces its shadow reaches: they
// are drawn from their light maps, and that part again by the passes over them, where the piece
// stood and stands. Every silhouette texel that changed lies in that part, and the frame is the
// one drawn after the drop (from maps baked anew), as alike as the filtering lets it.
void TestRoomShadowsGl::dragMendsTheMapsWhereShadowsMoved()
{
    QFETCH(int, quality);
    m_room->InitShadowBuffers(quality);
    const int channels = 320 * 240 * 3;
    // The moving silhouettes of a finer buffer are coarser until the drop.
    const int allowed = quality == 1 ? channels / 200 : channels / 80;
    const QImage still = DrawRoomFromCorner(m_scene, *m_room);
    QVERIFY(!still.isNull() && !DrawRoomFromCorner(m_scene, *m_room).isNull());
    QVERIFY(!m_room->m_lightMapKey.isEmpty());
    std::vector<std::vector<GLubyte>> before;
    for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i)
        before.push_back(ReadBuffer(m_room->GetShadowBuffer(i)));

    ModuleInstance* wardrobe = fixture::TopLevel(m_scene, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    const Mat34 home = wardrobe->m_worldTransform;
    QImage dragged;
    for (const float x : { 0.2f, 0.4f, 0.6f }) {
        wardrobe->SetWorldTransform(Mat34::Translation(Vec3(x, 0.5f * x, 0.0f)) * home);
        dragged = DrawRoomFromCorner(m_scene, *m_room);
        QVERIFY(!dragged.isNull());
        QVERIFY(m_room->m_shadowsComposed);
    }
    int mended = 0;
    for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i) {
        const DefaultRoom::SurfacePart& part = m_room->m_mapsReached[i];
        if (!(m_room->m_mapsKept & (1u << i)) || part.IsEmpty())
            continue;
        ++mended;
        QVERIFY2(!part.IsWhole(), qPrintable(QString::number(i)));
    }
    QVERIFY(mended > 0);
    // The images of the same size compared texel by texel (a finer buffer's moving ones differ
    // at every edge).
    int changedOnKept = 0;
    for (int i = 0; i < DefaultRoom::ShadowBufferCount; ++i) {
        PBuffer* image = m_room->SilhouetteImage(i);
        if (!(m_room->m_mapsKept & (1u << i)) || image != m_room->GetShadowBuffer(i))
            continue;
        const std::vector<GLubyte> now = ReadBuffer(image);
        const DefaultRoom::SurfacePart& part = m_room->m_mapsReached[i];
        const int width = image->GetWidth();
        for (size_t k = 0; k < now.size(); k += 4) {
            if (now[k] == before[i][k] && now[k + 1] == before[i][k + 1] && now[k + 2] == before[i][k + 2])
                continue;
            ++changedOnKept;
            const float s = (float(int(k / 4) % width) + 0.5f) / float(width);
            const float t = (float(int(k / 4) / width) + 0.5f) / float(image->GetHeight());
            QVERIFY2(s >= part.s0 && s <= part.s1 && t >= part.t0 && t <= part.t1,
                qPrintable(QStringLiteral("surface %1 at %2, %3").arg(i).arg(s).arg(t)));
        }
    }
    QCOMPARE(changedOnKept > 0, quality == 1);

    const QImage dropped = DrawRoomFromCorner(m_scene, *m_room);
    QVERIFY(!m_room->m_lightMapKey.isEmpty());
    QVERIFY(DifferentChannels(dropped, still, 6) > channels / 200);
    const int different = DifferentChannels(dragged, dropped, 6);
    QVERIFY2(different <= allowed, qPrintable(QStringLiteral("%1 channels differ").arg(different)));
    for (const DefaultRoom::SurfacePart& part : m_room->m_mapsReached)
        QVERIFY(part.IsEmpty());
}

// A project loaded beside this one (as the price dump loads each project it prices) has its
// furniture in a scene of its own: this room neither draws its shadows nor renders its passes anew.
void TestRoomShadowsGl::anotherScenesFurnitureCastsNothing()
{
    m_room->InitShadowBuffers(1);
    // The second frame of a still scene keeps its light; the third is drawn as that one.
    DrawRoomFromCorner(m_scene, *m_room);
    DrawRoomFromCorner(m_scene, *m_room);
    const QImage alone = DrawRoomFromCorner(m_scene, *m_room);
    QVERIFY(!alone.isNull());
    const int passes = m_room->GetShadowPassCount();
    {
        SceneManager other;
        ModuleInstance::LoadProjectInstances(other, m_demo.Project()->FindDir(QStringLiteral("Instances")));
        // Where its shadows would fall on open floor.
        for (ModuleInstance* module : other.TopLevelInstances())
            module->SetWorldTransform(Mat34::Translation(Vec3(0.6f, 0.4f, 0.0f)) * module->m_worldTransform);
        other.GetRenderList().Sort();
        QVERIFY(other.GetRenderList().GetInstanceCount() > 0);
        QVERIFY(DrawRoomFromCorner(m_scene, *m_room) == alone);
        QCOMPARE(m_room->GetShadowPassCount(), passes);
    }
    QVERIFY(DrawRoomFromCorner(m_scene, *m_room) == alone);
    QCOMPARE(m_room->GetShadowPassCount(), passes);
}

QTEST_MAIN(TestRoomShadowsGl)
#include "test_room_shadows_gl.moc"
