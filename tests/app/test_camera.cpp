/*
 * Checks the 3D view's Camera by calling it directly, with no OpenGL context. Before each test,
 * init gives a fresh camera on one fixed room box, 6 by 3.5 by 2.8, seen through a 200 by 100
 * viewport in perspective. Most tests are data-driven: a _data slot lists rows and the matching
 * slot fetches and checks them. The projection tests compare the camera's matrices against GLU's
 * gluProject and gluUnProject. The stored-view tests write a pose into a "View" ValDir, through
 * SaveView or CameraState::Write, and read it back with LoadView, ShowState or CameraState::Read,
 * corrupting single values on the way.
 */
#include "camera.h"
#include "central_widget.h"
#include "def_room.h"
#include "geometry_meta_types.h"
#include "gl_view.h"
#include "valdir.h"

#include <QtEndian>
#include <QTest>

#include <GL/glu.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Used by the heading checks to get the full turn 2 * s_pi that headings wrap into, the range [0,
// 2 * s_pi).
constexpr float s_pi = 3.14159265358979f;

// Compares with an absolute tolerance, not a relative one. The default 1e-4 fits the metre-sized
// values of the room; the rotation checks pass 1e-6 to tell single 0.003 steps apart.
bool Near(float a, float b, float eps = 1e-4f)
{
    return std::fabs(a - b) <= eps;
}

// True only when all three components are within eps of each other.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-4f)
{
    return Near(a.x, b.x, eps) && Near(a.y, b.y, eps) && Near(a.z, b.z, eps);
}

// Lays x, y and z out as three little-endian floats, 12 bytes in all, the form the "View" folder
// stores. A size below 12 cuts the result short, which the unusable-view rows use to make values
// of the wrong length.
QByteArray Vec3Bytes(const Vec3& v, int size = 12)
{
    char bytes[12];
    qToLittleEndian<float>(v.x, bytes);
    qToLittleEndian<float>(v.y, bytes + 4);
    qToLittleEndian<float>(v.z, bytes + 8);
    return QByteArray(bytes, size);
}

// The values a project's "View" gives; those left out are kept.
CameraState Pose(std::optional<float> pitch, std::optional<float> head = {}, std::optional<float> dist = {},
                 std::optional<Vec3> target = {})
{
    CameraState state;
    state.pitchAngle = pitch;
    state.headAngle = head;
    state.eyeDist = dist;
    state.targetLoc = target;
    return state;
}

} // namespace

// The camera of the 3D view without an OpenGL context: view types, fitting, drags, the wheel,
// rays, the project's "View" folder; and the view's pure helpers.
class TestCamera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void resetPutsTheEyeOutsideTheRoom();
    void fixedViewsFrameTheRoom_data();
    void fixedViewsFrameTheRoom();
    void leavingFixedViewsRestoresTheCamera();
    void resetInFixedViewTakesBackTheSavedTarget();
    void rotationAxisRule_data();
    void rotationAxisRule();
    void pitchIsClamped_data();
    void pitchIsClamped();
    void headingWrapsOnlyWhenTurned();
    void zoomFloors_data();
    void zoomFloors();
    void zoomOutStopsWhereTheRoomShows_data();
    void zoomOutStopsWhereTheRoomShows();
    void projectionMatchesGlu_data();
    void projectionMatchesGlu();
    void mouseRayAndFloor_data();
    void mouseRayAndFloor();
    void panFollowsTheMouse();
    void movesSurviveTheViewState_data();
    void movesSurviveTheViewState();
    void viewFolderRoundTrip();
    void missingViewValuesKeepTheCamera_data();
    void missingViewValuesKeepTheCamera();
    void unusableViewGivesTheRoomsFraming_data();
    void unusableViewGivesTheRoomsFraming();
    void statisticsColours_data();
    void statisticsColours();
    void projectionButtons_data();
    void projectionButtons();

private:
    // Made once for the whole run in initTestCase and handed to every camera as a raw pointer
    // through SetRoom, so it outlives all of them.
    std::unique_ptr<DefaultRoom> m_room;
    // Replaced in init before every test, so no test starts from another test's moves.
    Camera m_camera;
};

void TestCamera::initTestCase()
{
    // The room only lends its box; the camera never changes it.
    m_room = std::make_unique<DefaultRoom>();
    // The room's centre is (3, 1.75, 1.4), the target every fixed view aims at in
    // fixedViewsFrameTheRoom.
    m_room->SetBox(Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(6.0f, 3.5f, 2.8f)));
}

void TestCamera::init()
{
    m_camera = Camera();
    m_camera.SetRoom(m_room.get());
    // A 200 by 100 viewport has aspect 2, the value the framing rows assume unless they set their
    // own viewport.
    m_camera.SetViewport(200, 100);
    m_camera.SetViewType(ViewType::Perspective);
    // Builds the projection up front, so tests that project or unproject without calling
    // SetupProjection themselves have one to read.
    m_camera.SetupProjection();
}

void TestCamera::resetPutsTheEyeOutsideTheRoom()
{
    // The reset pose: pitch 0.5 and heading -1.884956 at distance 5 from (2.5, 1.5, 1.3). The
    // expected eye works out to about (1.14, 5.67, 3.70), so its y lies past the room's far wall
    // at 3.5.
    const float p = 0.5f;
    const float h = -1.884956f;
    const Vec3 expected = Vec3(2.5f, 1.5f, 1.3f) +
                          5.0f * Vec3(std::cos(p) * std::cos(h), std::sin(1.884956f) * std::cos(p), std::sin(p));
    QVERIFY(Near(m_camera.GetEyeLoc(), expected));
    QVERIFY(m_camera.GetEyeLoc().y > 3.5f);
    // The fresh orbiting camera reports view axis 4, the same value the top and bottom views give.
    QCOMPARE(m_camera.GetViewAxis(), 4);
    QCOMPARE(m_camera.GetUpVector(), Vec3(0.0f, 0.0f, 1.0f));
    QCOMPARE(m_camera.GetFovy(), 50.0f);
    QCOMPARE(m_camera.GetZNear(), 0.1f);
    QCOMPARE(m_camera.GetZFar(), 20.0f);
}

void TestCamera::fixedViewsFrameTheRoom_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("distance");
    QTest::addColumn<Vec3>("direction");
    QTest::addColumn<int>("axis");
    // Height decides at aspect 2: max(2.8, 6 / 2) is 3, so the width decides after all.
    QTest::newRow("front, aspect 2") << int(ViewType::Front) << 200 << 100 << 5.1f << Vec3(0, 1, 0) << 2;
    // At aspect 1 the back view takes max(2.8, 6 / 1) = 6, so the distance is 6 * 1.7 = 10.2.
    QTest::newRow("back, aspect 1") << int(ViewType::Back) << 100 << 100 << 6.0f * 1.7f << Vec3(0, -1, 0) << 2;
    // At aspect 4, max(2.8, 6 / 4 = 1.5) is 2.8, giving 4.76.
    QTest::newRow("front, aspect 4: the height decides") << int(ViewType::Front) << 400 << 100 << 2.8f * 1.7f
                                                         << Vec3(0, 1, 0) << 2;
    // The top view sees the 6 by 3.5 floor plan. At aspect 2, max(3.5, 6 / 2 = 3) is 3.5, giving
    // 5.95; the bottom view gets the same.
    QTest::newRow("top, aspect 2") << int(ViewType::Top) << 200 << 100 << 3.5f * 1.7f << Vec3(0, 0, 1) << 4;
    QTest::newRow("bottom, aspect 2") << int(ViewType::Bottom) << 200 << 100 << 3.5f * 1.7f << Vec3(0, 0, -1) << 4;
    // The left view sees the 3.5 by 2.8 end wall. At aspect 1, max(2.8, 3.5) is 3.5.
    QTest::newRow("left, aspect 1") << int(ViewType::Left) << 100 << 100 << 3.5f * 1.7f << Vec3(1, 0, 0) << 1;
    // At aspect 2, max(2.8, 3.5 / 2 = 1.75) is 2.8, giving 4.76.
    QTest::newRow("right, aspect 2") << int(ViewType::Right) << 200 << 100 << 2.8f * 1.7f << Vec3(-1, 0, 0) << 1;
}

void TestCamera::fixedViewsFrameTheRoom()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, distance);
    QFETCH(Vec3, direction);
    QFETCH(int, axis);
    m_camera.SetViewport(width, height);
    m_camera.SetViewType(ViewType(type));
    // Every fixed view aims at the room's centre, whatever target the orbiting camera had before.
    QVERIFY(Near(m_camera.GetTargetLoc(), Vec3(3.0f, 1.75f, 1.4f)));
    QVERIFY(Near(m_camera.GetEyeDist(), distance));
    // The eye sits on the side given by direction: in the front view it is on the +y side, looking
    // back along -y.
    QVERIFY(Near(m_camera.GetEyeLoc(), m_camera.GetTargetLoc() + distance * direction));
    QCOMPARE(m_camera.GetViewAxis(), axis);
    // The projection shows 1.02 times the deciding extent.
    m_camera.SetupProjection();
    // For these projections 1 / m[5] is the half height of the view volume. Front at aspect 2: 0.3
    // * 5.1 = 1.53, half of 1.02 * 3.
    QVERIFY(Near(float(1.0 / m_camera.GetProjection()[5]), 0.3f * distance));
}

void TestCamera::leavingFixedViewsRestoresTheCamera()
{
    // From one fixed view to another the orbiting camera stays put aside: it comes back as it was
    // before the first, not from where the first framed the room.
    const Vec3 target = m_camera.GetTargetLoc();
    const float distance = m_camera.GetEyeDist();
    // Only the step out of an orbiting view puts the camera aside; the second fixed view leaves
    // the saved pose as it is.
    m_camera.SetViewType(ViewType::Front);
    m_camera.SetViewType(ViewType::Top);
    m_camera.SetViewType(ViewType::Perspective);
    QCOMPARE(m_camera.GetTargetLoc(), target);
    QCOMPARE(m_camera.GetEyeDist(), distance);

    // One fixed view and back brings back the orbiting camera itself.
    m_camera.SetState(Pose({}, {}, 3.0f, Vec3(1.0f, 2.0f, 0.5f)));
    // The target and distance come from the pose just set, so the restore shown is of this pose
    // and not of the reset one.
    m_camera.SetViewType(ViewType::Left);
    m_camera.SetViewType(ViewType::Orthogonal);
    QCOMPARE(m_camera.GetTargetLoc(), Vec3(1.0f, 2.0f, 0.5f));
    QCOMPARE(m_camera.GetEyeDist(), 3.0f);
    // Between orbiting views nothing is put aside or restored.
    m_camera.SetViewType(ViewType::Perspective);
    QCOMPARE(m_camera.GetTargetLoc(), Vec3(1.0f, 2.0f, 0.5f));
}

void TestCamera::resetInFixedViewTakesBackTheSavedTarget()
{
    // Pitch 0.1 is given so the check below can see whether the pitch comes back as it was or
    // reset.
    m_camera.SetState(Pose(0.1f, {}, 3.0f, Vec3(1.0f, 1.0f, 1.0f)));
    m_camera.SetViewType(ViewType::Front);
    m_camera.Reset();
    m_camera.SetViewType(ViewType::Perspective);
    QCOMPARE(m_camera.GetTargetLoc(), Vec3(1.0f, 1.0f, 1.0f));
    QCOMPARE(m_camera.GetEyeDist(), 3.0f);
    // The target and distance are the ones put aside, but the pitch and heading return to the
    // reset pose's 0.5 and -1.884956.
    QCOMPARE(m_camera.GetPitchAngle(), 0.5f);
    QCOMPARE(m_camera.GetHeadAngle(), -1.884956f);
}

void TestCamera::rotationAxisRule_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("pitchChanges");
    QTest::addColumn<bool>("headingChanges");
    QTest::newRow("10, 12: neither dominates") << 10 << 12 << true << true;
    // One axis dominates only when its movement is strictly more than 1.3 times the other. 13
    // equals 1.3 * 10, so both angles change.
    QTest::newRow("10, 13: exactly 1.3 times is not above") << 10 << 13 << true << true;
    // 14 is more than 13, so only the pitch turns.
    QTest::newRow("10, 14: vertical dominates") << 10 << 14 << true << false;
    QTest::newRow("14, 10: horizontal dominates") << 14 << 10 << false << true;
    QTest::newRow("0, 5: vertical only") << 0 << 5 << true << false;
    QTest::newRow("-5, 0: horizontal only") << -5 << 0 << false << true;
}

void TestCamera::rotationAxisRule()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, pitchChanges);
    QFETCH(bool, headingChanges);
    // A known heading of 1.0 lets the change be compared directly. The pitch is left at the
    // camera's own value and read just below.
    m_camera.SetState(Pose({}, 1.0f));
    const float pitch = m_camera.GetPitchAngle();
    m_camera.Rotate(dx, dy);
    QCOMPARE(m_camera.GetPitchAngle() != pitch, pitchChanges);
    QCOMPARE(m_camera.GetHeadAngle() != 1.0f, headingChanges);
    // Each pixel of the drag turns the camera by 0.003 radians, on whichever axes the rule lets
    // through.
    if (pitchChanges)
        QVERIFY(Near(m_camera.GetPitchAngle(), pitch + float(dy) * 0.003f, 1e-6f));
    if (headingChanges)
        QVERIFY(Near(m_camera.GetHeadAngle(), 1.0f + float(dx) * 0.003f, 1e-6f));
}

void TestCamera::pitchIsClamped_data()
{
    QTest::addColumn<int>("dy");
    QTest::addColumn<float>("pitch");
    // A drag of any size stops the pitch at plus or minus 1.2566371.
    QTest::newRow("far down") << 100000 << 1.2566371f;
    QTest::newRow("far up") << -100000 << -1.2566371f;
}

void TestCamera::pitchIsClamped()
{
    QFETCH(int, dy);
    QFETCH(float, pitch);
    m_camera.Rotate(0, dy);
    QCOMPARE(m_camera.GetPitchAngle(), pitch);
    // A second drag from the limit leaves the pitch exactly on it.
    m_camera.Rotate(0, dy);
    QCOMPARE(m_camera.GetPitchAngle(), pitch);
}

void TestCamera::headingWrapsOnlyWhenTurned()
{
    // A fresh camera's heading is -1.884956, outside [0, 2 * s_pi).
    QVERIFY(m_camera.GetHeadAngle() < 0.0f);
    m_camera.Rotate(0, 10);
    // A pitch-only drag leaves the heading unwrapped.
    QVERIFY(m_camera.GetHeadAngle() < 0.0f);
    m_camera.Rotate(1, 0);
    // The first horizontal pixel wraps it: -1.884956 + 0.003 + 2 * s_pi is about 4.4012.
    QVERIFY(Near(m_camera.GetHeadAngle(), -1.884956f + 0.003f + 2.0f * s_pi));
    m_camera.SetState(Pose({}, 2.0f * s_pi - 0.001f));
    m_camera.Rotate(1, 0);
    // 2 * s_pi - 0.001 + 0.003 passes a full turn and comes round to about 0.002.
    QVERIFY(m_camera.GetHeadAngle() >= 0.0f && m_camera.GetHeadAngle() < 0.01f);
    // A heading many turns away, as a file may hold it, comes round at the first turn.
    for (const float far : { 1e30f, -1e30f, 20.0f, -20.0f }) {
        m_camera.SetState(Pose({}, far));
        m_camera.Rotate(1, 0);
        QVERIFY2(m_camera.GetHeadAngle() >= 0.0f && m_camera.GetHeadAngle() < 2.0f * s_pi,
            qPrintable(QString::number(double(far))));
        const float before = m_camera.GetHeadAngle();
        m_camera.Rotate(100, 0);
        // At 1e30, a step of 0.3 radians would vanish in float rounding. A visible change shows
        // that the heading really was brought into range.
        QVERIFY(!Near(m_camera.GetHeadAngle(), before));
    }
}

void TestCamera::zoomFloors_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("floor");
    // Two hundred drags of 100 pixels are far more than enough to reach the nearest allowed
    // distance.
    QTest::newRow("zoom drag") << QStringLiteral("drag") << int(ViewType::Perspective) << 0.1f;
    QTest::newRow("zoom drag, orthographic") << QStringLiteral("drag") << int(ViewType::Orthogonal) << 0.1f;
    QTest::newRow("wheel, perspective") << QStringLiteral("wheel") << int(ViewType::Perspective) << 0.1f;
    // As near as a stored view may be and still be shown.
    QTest::newRow("wheel, orthographic") << QStringLiteral("wheel") << int(ViewType::Orthogonal) << Camera::MinEyeDist;
}

void TestCamera::zoomFloors()
{
    QFETCH(QString, how);
    QFETCH(int, type);
    QFETCH(float, floor);
    m_camera.SetViewType(ViewType(type));
    for (int i = 0; i < 200; ++i) {
        if (how == QLatin1String("drag"))
            m_camera.Zoom(100);
        else
            m_camera.Wheel(120);
    }
    // A floor that is not positive expects a tiny positive distance instead of an exact value.
    if (floor > 0.0f)
        QCOMPARE(m_camera.GetEyeDist(), floor);
    else
        QVERIFY(m_camera.GetEyeDist() < 0.001f && m_camera.GetEyeDist() > 0.0f);

    // The other way the distance grows again: a wheel step by 1 / 0.9, a drag upwards linearly.
    const float before = m_camera.GetEyeDist();
    if (how == QLatin1String("drag")) {
        // The zoom drag is linear: -10 pixels adds 0.1, so each pixel is worth 0.01.
        m_camera.Zoom(-10);
        QVERIFY(Near(m_camera.GetEyeDist(), before + 0.1f));
    } else {
        m_camera.Wheel(-120);
        QVERIFY(Near(m_camera.GetEyeDist(), before / 0.9f, 1e-6f));
        // A wheel delta of 0 leaves the distance unchanged.
        m_camera.Wheel(0);
        QVERIFY(Near(m_camera.GetEyeDist(), before / 0.9f, 1e-6f));
    }
}

void TestCamera::zoomOutStopsWhereTheRoomShows_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("steps");
    // The target panned into a corner of the room: the far corner is then farthest.
    QTest::addColumn<bool>("corner");
    // Twelve steps may stop short of the limit, so for that row only the upper bound is checked.
    QTest::newRow("12 wheel steps, perspective") << QStringLiteral("wheel") << int(ViewType::Perspective) << 12 << false;
    QTest::newRow("200 wheel steps, perspective") << QStringLiteral("wheel") << int(ViewType::Perspective) << 200 << false;
    QTest::newRow("wheel, target in a corner") << QStringLiteral("wheel") << int(ViewType::Perspective) << 200 << true;
    QTest::newRow("zoom drag, perspective") << QStringLiteral("drag") << int(ViewType::Perspective) << 200 << false;
    QTest::newRow("zoom drag, target in a corner") << QStringLiteral("drag") << int(ViewType::Perspective) << 200 << true;
    // Each 100 pixel drag adds 1 to the distance, so 2000 of them carry the orthographic camera
    // out to MaxEyeDist.
    QTest::newRow("zoom drag, orthographic") << QStringLiteral("drag") << int(ViewType::Orthogonal) << 2000 << false;
    QTest::newRow("wheel, orthographic") << QStringLiteral("wheel") << int(ViewType::Orthogonal) << 200 << false;
}

// Zooming out takes the eye no farther than where the whole room still lies before the far plane,
// whichever way the camera then turns; a distance already past it, as a stored view may have, is
// kept rather than pulled in.
void TestCamera::zoomOutStopsWhereTheRoomShows()
{
    QFETCH(QString, how);
    QFETCH(int, type);
    QFETCH(int, steps);
    QFETCH(bool, corner);
    m_camera.SetViewType(ViewType(type));
    if (corner)
        QVERIFY(m_camera.ShowState(Pose({}, {}, {}, Vec3(0.0f, 0.0f, 0.0f))));
    // The zoom limit and ProjectPoint read the current matrices, so both are rebuilt after each
    // change of pose.
    m_camera.SetupViewMatrix(false);
    m_camera.SetupProjection();
    const auto zoomOut = [&](int times) {
        for (int i = 0; i < times; ++i) {
            if (how == QLatin1String("drag"))
                m_camera.Zoom(-100);
            else
                m_camera.Wheel(-120);
        }
        m_camera.SetupViewMatrix(false);
        m_camera.SetupProjection();
    };
    zoomOut(steps);
    const float limit = m_camera.GetMaxZoomDist();
    QVERIFY(m_camera.GetEyeDist() <= limit);
    // Orthographic views are not held back by the far plane: their limit is MaxEyeDist itself.
    if (type != int(ViewType::Perspective)) {
        QCOMPARE(limit, Camera::MaxEyeDist);
        QCOMPARE(m_camera.GetEyeDist(), Camera::MaxEyeDist);
        return;
    }
    // In perspective the limit lies beyond the reset distance of 5 and inside the far plane at 20.
    QVERIFY(limit > 5.0f && limit < m_camera.GetZFar());
    if (steps > 12)
        QCOMPARE(m_camera.GetEyeDist(), limit);
    // Every corner of the room in front of the far plane, turned all the way round.
    Vec3 corners[8];
    m_room->GetBox().GetCorners(corners);
    for (int turn = 0; turn < 8; ++turn) {
        for (const Vec3& c : corners) {
            // A depth strictly between 0 and 1 puts the corner between the near and the far plane.
            const float depth = m_camera.ProjectPoint(c).z;
            QVERIFY2(depth > 0.0f && depth < 1.0f, qPrintable(QStringLiteral("turn %1: %2").arg(turn).arg(depth)));
        }
        // Each 500 pixel turn is 1.5 radians, so eight turns cover 12 radians, nearly two full
        // circles.
        m_camera.Rotate(500, 0);
        m_camera.SetupViewMatrix(false);
    }

    // A stored distance past the limit stays as it is; zooming in still works from it.
    QVERIFY(m_camera.ShowState(Pose({}, {}, 30.0f)));
    zoomOut(3);
    // Zooming out does not pull a distance already past the limit back in.
    QCOMPARE(m_camera.GetEyeDist(), 30.0f);
    if (how == QLatin1String("drag"))
        m_camera.Zoom(100);
    else
        m_camera.Wheel(120);
    QVERIFY(m_camera.GetEyeDist() < 30.0f);
}

void TestCamera::projectionMatchesGlu_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("perspective") << int(ViewType::Perspective);
    QTest::newRow("orthogonal") << int(ViewType::Orthogonal);
    QTest::newRow("top") << int(ViewType::Top);
    QTest::newRow("left") << int(ViewType::Left);
}

void TestCamera::projectionMatchesGlu()
{
    QFETCH(int, type);
    m_camera.SetState(Pose({}, 0.7f));
    m_camera.SetViewType(ViewType(type));
    m_camera.SetupProjection();
    const Camera& c = m_camera;

    // The target lies on the line of sight, in front of the eye at its distance.
    double ex = 0.0;
    double ey = 0.0;
    double ez = 0.0;
    const Vec3 t = c.GetTargetLoc();
    const double* m = c.GetModelview();
    ex = m[0] * t.x + m[4] * t.y + m[8] * t.z + m[12];
    ey = m[1] * t.x + m[5] * t.y + m[9] * t.z + m[13];
    ez = m[2] * t.x + m[6] * t.y + m[10] * t.z + m[14];
    QVERIFY(std::fabs(ex) < 1e-4 && std::fabs(ey) < 1e-4);
    // In eye space the target lies at (0, 0, -distance), straight ahead of the eye.
    QVERIFY(std::fabs(ez + c.GetEyeDist()) < 1e-4);

    // Projecting and unprojecting as GLU does with the same matrices.
    const Vec3 p(1.0f, 2.0f, 0.5f);
    double wx = 0.0;
    double wy = 0.0;
    double wz = 0.0;
    // Gets the same point's window coordinates from GLU's own maths, using the camera's matrices
    // and viewport.
    QVERIFY(gluProject(p.x, p.y, p.z, c.GetModelview(), c.GetProjection(), c.GetViewport(), &wx, &wy, &wz) == GL_TRUE);
    const Vec3 w = c.ProjectPoint(p);
    // GLU puts pixel centres at .5 while ProjectPoint counts them as whole numbers, hence the 0.5
    // taken off x and y.
    QVERIFY(Near(w, Vec3(float(wx - 0.5), float(wy - 0.5), float(wz)), 1e-3f));

    const int x = 37;
    const int y = 61;
    for (const double depth : {0.0, 0.5, 1.0}) {
        double ux = 0.0;
        double uy = 0.0;
        double uz = 0.0;
        // UnprojectPoint counts y from the top and takes whole pixels. GLU wants y from the bottom
        // at the pixel's centre: 100 - 61.5 = 38.5 here.
        QVERIFY(gluUnProject(x + 0.5, c.GetViewport()[3] - (y + 0.5), depth, c.GetModelview(), c.GetProjection(),
                             c.GetViewport(), &ux, &uy, &uz) == GL_TRUE);
        QVERIFY(Near(c.UnprojectPoint(x, y, depth), Vec3(float(ux), float(uy), float(uz)), 1e-3f));
        // And back to the pixel it came from, y now counted upwards.
        const Vec3 back = c.ProjectPoint(c.UnprojectPoint(x, y, depth));
        QVERIFY(Near(back.x, float(x), 1e-2f));
        // With a viewport 100 high, the row y = 61 comes back as 100 - 1 - 61 = 38.
        QVERIFY(Near(back.y, float(c.GetViewport()[3] - 1 - y), 1e-2f));
    }
}

void TestCamera::mouseRayAndFloor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<bool>("floorHit");
    QTest::addColumn<bool>("pointChanges");
    QTest::newRow("perspective looking down") << int(ViewType::Perspective) << 0.5f << true << true;
    QTest::newRow("perspective, ray parallel to the floor") << int(ViewType::Perspective) << 0.0f << false
                                                            << false;
    QTest::newRow("orthogonal looking down") << int(ViewType::Orthogonal) << 0.5f << true << true;
    QTest::newRow("orthogonal, ray parallel to the floor") << int(ViewType::Orthogonal) << 0.0f << false << false;
    QTest::newRow("front: always a hit on the near plane") << int(ViewType::Front) << 0.0f << true << true;
}

void TestCamera::mouseRayAndFloor()
{
    QFETCH(int, type);
    QFETCH(float, pitch);
    QFETCH(bool, floorHit);
    QFETCH(bool, pointChanges);
    // An odd viewport has a pixel whose centre is the middle of the view.
    m_camera.SetViewport(201, 101);
    // In a 201 by 101 viewport, pixel (100, 50) has 100 columns and 50 rows on each side.
    const QPoint centre(100, 50);
    // First the opposite outcome: looking level misses the floor, looking down hits it.
    m_camera.SetState(Pose(floorHit ? 0.0f : 0.5f));
    m_camera.SetupViewMatrix(false);
    m_camera.SetupProjection();
    m_camera.UpdateMouseRay(centre);
    QCOMPARE(m_camera.IsFloorHit(), !floorHit);
    // The floor point left by the opposite outcome; a later miss keeps it, which the pointChanges
    // column checks.
    const Vec3 sentinel = m_camera.GetFloorPoint();
    m_camera.SetState(Pose(pitch));
    // The view type is set after the pose, so the Front row frames the room whatever pitch it was
    // given.
    m_camera.SetViewType(ViewType(type));
    m_camera.SetupProjection();
    m_camera.UpdateMouseRay(centre);
    QCOMPARE(m_camera.IsFloorHit(), floorHit);
    QCOMPARE(m_camera.GetFloorPoint() != sentinel, pointChanges);
    // The ray direction is always of unit length.
    QVERIFY(Near(m_camera.GetRayDir().GetLength(), 1.0f));
    // The middle pixel looks at the target.
    const Vec3 towards = Normalized(m_camera.GetTargetLoc() - m_camera.GetEyeLoc());
    QVERIFY(Near(m_camera.GetRayDir(), towards, 1e-3f));
    if (type == int(ViewType::Perspective)) {
        // Perspective rays start at the eye itself.
        QCOMPARE(m_camera.GetRayOrigin(), m_camera.GetEyeLoc());
        if (floorHit)
            QCOMPARE(m_camera.GetFloorPoint().z, 0.0f);
    } else {
        // In the other views each ray starts on the near plane, at depth 0 under the pixel.
        QVERIFY(Near(m_camera.GetRayOrigin(), m_camera.UnprojectPoint(centre.x(), centre.y(), 0.0)));
    }
    if (type == int(ViewType::Orthogonal) && floorHit)
        QVERIFY(Near(m_camera.GetFloorPoint().z, 0.0f, 1e-3f));
    if (type == int(ViewType::Front))
        QCOMPARE(m_camera.GetFloorPoint(), m_camera.GetRayOrigin());
}

void TestCamera::panFollowsTheMouse()
{
    m_camera.SetViewType(ViewType::Orthogonal);
    m_camera.SetupProjection();
    // The view direction is refreshed first: the check after the drag puts the eye at the target
    // minus distance times it.
    m_camera.RefreshViewDir();
    const Vec3 target = m_camera.GetTargetLoc();
    // The point under the mouse before the drag is under it after the drag.
    const QPoint from(100, 50);
    const QPoint to(120, 40);
    // Depth 0.99 grabs a point deep in the view volume, where a wrong pan would show most.
    const Vec3 grabbed = m_camera.UnprojectPoint(from.x(), from.y(), 0.99);
    m_camera.Pan(to, from);
    QVERIFY(m_camera.GetTargetLoc() != target);
    QVERIFY(Near(m_camera.GetEyeLoc(), m_camera.GetTargetLoc() - m_camera.GetEyeDist() * m_camera.GetViewDir()));
    // Rebuilds the matrices after the pan, since UnprojectPoint reads them.
    m_camera.SetupViewMatrix(false);
    QVERIFY(Near(m_camera.UnprojectPoint(to.x(), to.y(), 0.99), grabbed, 1e-3f));

    // The target never leaves the room.
    for (int i = 0; i < 100; ++i)
        m_camera.Pan(QPoint(0, 0), QPoint(200, 0));
    const Vec3 clamped = m_room->ClampToRoom(m_camera.GetTargetLoc());
    // ClampToRoom leaves an inside point where it is, so equality shows that the target is inside
    // the room.
    QCOMPARE(m_camera.GetTargetLoc(), clamped);
}

void TestCamera::movesSurviveTheViewState_data()
{
    // Steps: "rotate dx dy", "zoom dy", "wheel delta", "pan x y lastX lastY", "view type", "reset".
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("turn") << QStringList { "rotate 40 0", "rotate 10 -12" };
    QTest::newRow("turn up past the limit") << QStringList { "rotate 0 100000" };
    QTest::newRow("turn down past the limit") << QStringList { "rotate 0 -100000" };
    // Two drags of 2500 pixels turn 7.5 radians each, well past a full circle.
    QTest::newRow("turn past a full circle") << QStringList { "rotate 2500 0", "rotate 2500 0" };
    QTest::newRow("zoom in to the floor") << QStringList { "zoom 100000" };
    QTest::newRow("zoom out") << QStringList { "zoom -300" };
    QTest::newRow("wheel in and out") << QStringList { "wheel 120", "wheel 120", "wheel -120" };
    QTest::newRow("pan") << QStringList { "pan 120 40 100 50" };
    // Twenty copies of the same drag out of the room.
    QTest::newRow("pan out of the room") << QStringList(20, "pan 0 0 200 100");
    QTest::newRow("turn, pan, zoom") << QStringList { "rotate 30 20", "pan 90 70 100 50", "zoom 40" };
    // View type 0 is Orthogonal, the mapping projectionButtons checks.
    QTest::newRow("orthogonal: turn, wheel, pan")
        << QStringList { "view 0", "rotate -25 5", "wheel 120", "pan 150 20 100 50" };
    // View type 1 is Front.
    QTest::newRow("front") << QStringList { "rotate 30 20", "view 1" };
    // View type 3 is Top and 7 is Perspective, so the camera comes back out of the fixed view.
    QTest::newRow("top, then back to perspective") << QStringList { "zoom 50", "view 3", "view 7" };
    QTest::newRow("reset after moves") << QStringList { "rotate 30 20", "pan 90 70 100 50", "reset" };
}

// Whatever the mouse did, the stored view shows the same picture again on a new camera, and
// the moves kept the camera's limits.
void TestCamera::movesSurviveTheViewState()
{
    QFETCH(QStringList, steps);
    // Matrices and view direction are set before the first step, as a pan needs them.
    m_camera.SetupViewMatrix(false);
    m_camera.RefreshViewDir();
    for (const QString& step : std::as_const(steps)) {
        const QStringList w = step.split(QLatin1Char(' '));
        const auto n = [&w](int i) { return w.at(i).toInt(); };
        if (w[0] == QLatin1String("rotate"))
            m_camera.Rotate(n(1), n(2));
        else if (w[0] == QLatin1String("zoom"))
            m_camera.Zoom(n(1));
        else if (w[0] == QLatin1String("wheel"))
            m_camera.Wheel(n(1));
        else if (w[0] == QLatin1String("pan"))
            m_camera.Pan(QPoint(n(1), n(2)), QPoint(n(3), n(4)));
        else if (w[0] == QLatin1String("view"))
            m_camera.SetViewType(ViewType(n(1)));
        else if (w[0] == QLatin1String("reset"))
            m_camera.Reset();
        else
            QFAIL(qPrintable(step));
        // As a frame of the view does between mouse events.
        m_camera.SetupViewMatrix(false);
        m_camera.SetupProjection();
        m_camera.RefreshViewDir();
    }
    // Whatever the steps did, the pitch stays within the camera's own limits.
    QVERIFY(m_camera.GetPitchAngle() >= m_camera.GetMinPitch());
    QVERIFY(m_camera.GetPitchAngle() <= m_camera.GetMaxPitch());
    QVERIFY(m_camera.GetEyeDist() >= 0.1f);
    QCOMPARE(m_room->ClampToRoom(m_camera.GetTargetLoc()), m_camera.GetTargetLoc());

    // Stored and shown again as a project does: the state, then the view type.
    const CameraState state = m_camera.State();
    // A free-standing folder with a null parent, standing in for the project's "View".
    ValDir view(nullptr, QStringLiteral("View"));
    state.Write(&view);
    Camera shown;
    shown.SetRoom(m_room.get());
    shown.SetViewport(200, 100);
    // Whatever the user did is shown again, never taken for a damaged view.
    QVERIFY(shown.ShowState(CameraState::Read(&view)));
    shown.SetViewType(m_camera.GetViewType());
    shown.SetupProjection();
    const CameraState again = shown.State();
    QCOMPARE(again.eyeLoc, state.eyeLoc);
    QCOMPARE(again.targetLoc, state.targetLoc);
    QCOMPARE(again.pitchAngle, state.pitchAngle);
    QCOMPARE(again.headAngle, state.headAngle);
    QCOMPARE(again.eyeDist, state.eyeDist);
    // Compares all 16 entries of the 4 by 4 matrices.
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(shown.GetModelview()[i], m_camera.GetModelview()[i]);
        QCOMPARE(shown.GetProjection()[i], m_camera.GetProjection()[i]);
    }
}

void TestCamera::viewFolderRoundTrip()
{
    m_camera.SetState(Pose(0.25f, 3.0f, 7.5f, Vec3(1.0f, 2.0f, 0.75f)));
    m_camera.SetupViewMatrix(false);
    ValDir view(nullptr, QStringLiteral("View"));
    m_camera.SaveView(&view);
    // Eye and target are stored as 12 raw bytes under m_eyeLoc and m_targetLoc, in the
    // little-endian layout Vec3Bytes builds.
    QCOMPARE(view.GetBinary(QStringLiteral("m_eyeLoc")), Vec3Bytes(m_camera.GetEyeLoc()));
    QCOMPARE(view.GetBinary(QStringLiteral("m_targetLoc")), Vec3Bytes(m_camera.GetTargetLoc()));

    // This camera has no room or viewport set, yet LoadView alone restores every saved value.
    Camera other;
    other.LoadView(&view);
    QCOMPARE(other.GetEyeLoc(), m_camera.GetEyeLoc());
    QCOMPARE(other.GetTargetLoc(), m_camera.GetTargetLoc());
    QCOMPARE(other.GetPitchAngle(), 0.25f);
    QCOMPARE(other.GetHeadAngle(), 3.0f);
    QCOMPARE(other.GetEyeDist(), 7.5f);
}

void TestCamera::missingViewValuesKeepTheCamera_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("no eye") << QStringLiteral("m_eyeLoc");
    QTest::newRow("no target") << QStringLiteral("m_targetLoc");
    // A file cannot put the eye onto the target by leaving the distance out.
    QTest::newRow("no distance") << QStringLiteral("m_eyeDist");
    QTest::newRow("no pitch") << QStringLiteral("m_pitchAngle");
    QTest::newRow("no heading") << QStringLiteral("m_headAngle");
}

void TestCamera::missingViewValuesKeepTheCamera()
{
    QFETCH(QString, key);
    Camera saved;
    saved.SetState(Pose(0.3f, 1.5f, 4.0f, Vec3(2.0f, 1.0f, 1.0f)));
    saved.SetupViewMatrix(false);
    ValDir view(nullptr, QStringLiteral("View"));
    saved.SaveView(&view);
    // RemoveValue returns true only when the key was there to remove.
    QVERIFY(view.RemoveValue(key));

    // A copy of the camera as it was, to compare against after the load.
    const Camera before = m_camera;
    Camera loaded = m_camera;
    // LoadView still returns true with one value missing.
    QVERIFY(loaded.LoadView(&view));
    const auto pick = [&key](const Camera& c, const Camera& other) {
        if (key == QLatin1String("m_eyeLoc"))
            return c.GetEyeLoc() == other.GetEyeLoc();
        if (key == QLatin1String("m_targetLoc"))
            return c.GetTargetLoc() == other.GetTargetLoc();
        if (key == QLatin1String("m_eyeDist"))
            return c.GetEyeDist() == other.GetEyeDist();
        if (key == QLatin1String("m_pitchAngle"))
            return c.GetPitchAngle() == other.GetPitchAngle();
        return c.GetHeadAngle() == other.GetHeadAngle();
    };
    // The missing value keeps the current camera's; the others come from the folder.
    QVERIFY(pick(loaded, before));
    QCOMPARE(loaded.GetEyeDist(), key == QLatin1String("m_eyeDist") ? before.GetEyeDist() : 4.0f);
    // Whichever value was missing, the distance never ends up as zero or below.
    QVERIFY(loaded.GetEyeDist() > 0.0f);
    QCOMPARE(loaded.GetPitchAngle(), key == QLatin1String("m_pitchAngle") ? before.GetPitchAngle() : 0.3f);
    QCOMPARE(loaded.GetTargetLoc(), key == QLatin1String("m_targetLoc") ? before.GetTargetLoc() : Vec3(2.0f, 1.0f, 1.0f));

    // A null folder changes nothing.
    Camera untouched = m_camera;
    // LoadView with a null folder returns true and leaves the camera as it was.
    QVERIFY(untouched.LoadView(nullptr));
    QCOMPARE(untouched.GetEyeDist(), m_camera.GetEyeDist());
}

void TestCamera::unusableViewGivesTheRoomsFraming_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("bytes");
    // The camera shows the folder's view; else the room's own framing.
    QTest::addColumn<bool>("shown");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    const auto number = [](float v) {
        char bytes[4];
        qToLittleEndian<float>(v, bytes);
        return QByteArray(bytes, 4);
    };
    const QString eye = QStringLiteral("m_eyeLoc");
    const QString target = QStringLiteral("m_targetLoc");
    const QString dist = QStringLiteral("m_eyeDist");
    const QString pitch = QStringLiteral("m_pitchAngle");
    const QString head = QStringLiteral("m_headAngle");
    // Each value of the kind it cannot be: of another size, not finite, past the camera's limits.
    QTest::newRow("eye of 11 bytes") << eye << Vec3Bytes(Vec3(9, 9, 9), 11) << false;
    QTest::newRow("eye NaN") << eye << Vec3Bytes(Vec3(nan, 1, 1)) << false;
    QTest::newRow("target of 11 bytes") << target << Vec3Bytes(Vec3(9, 9, 9), 11) << false;
    // A value one byte too long is refused just like one too short.
    QTest::newRow("target of 13 bytes") << target << (Vec3Bytes(Vec3(9, 9, 9)) + '\0') << false;
    QTest::newRow("target NaN") << target << Vec3Bytes(Vec3(nan, nan, nan)) << false;
    QTest::newRow("target infinite") << target << Vec3Bytes(Vec3(1, -inf, 1)) << false;
    QTest::newRow("target 3.4e38") << target << Vec3Bytes(Vec3(big, big, big)) << false;
    // z 102.8 puts the target 100 above the room's top at 2.8.
    QTest::newRow("target 100 m off the room") << target << Vec3Bytes(Vec3(3, 1, 102.8f)) << false;
    // The first 2 of the 4 bytes of 4.0.
    QTest::newRow("distance of 2 bytes") << dist << number(4.0f).left(2) << false;
    QTest::newRow("distance infinite") << dist << number(inf) << false;
    QTest::newRow("distance NaN") << dist << number(nan) << false;
    QTest::newRow("distance 0") << dist << number(0.0f) << false;
    QTest::newRow("distance below 0") << dist << number(-4.0f) << false;
    // Twice MaxEyeDist, past the farthest distance the camera allows.
    QTest::newRow("distance past the last drawn") << dist << number(Camera::MaxEyeDist * 2.0f) << false;
    QTest::newRow("pitch infinite") << pitch << number(inf) << false;
    QTest::newRow("pitch NaN") << pitch << number(nan) << false;
    QTest::newRow("pitch past the top") << pitch << number(1.5f) << false;
    QTest::newRow("heading infinite") << head << number(-inf) << false;
    QTest::newRow("heading NaN") << head << number(nan) << false;
    // What the camera itself gives is shown.
    QTest::newRow("target beside the room") << target << Vec3Bytes(Vec3(-2, 1, 1)) << true;
    // Tiny positive distances are refused too, since they fall below MinEyeDist.
    QTest::newRow("distance 1e-45") << dist << number(1e-45f) << false;
    QTest::newRow("distance 1e-10") << dist << number(1e-10f) << false;
    QTest::newRow("distance just short of the least") << dist << number(Camera::MinEyeDist * 0.99f) << false;
    // The row's key carries the suffix " as text", which the test chops off. The distance is then
    // stored as a Unicode string under m_eyeDist.
    QTest::newRow("distance stored as text") << dist + QStringLiteral(" as text") << QByteArray("5.0") << false;
    QTest::newRow("distance far out") << dist << number(Camera::MaxEyeDist) << true;
    QTest::newRow("distance of the orthographic wheel at its nearest") << dist << number(Camera::MinEyeDist) << true;
    QTest::newRow("pitch at the top") << pitch << number(1.2566371f) << true;
    QTest::newRow("heading of a new camera") << head << number(-1.884956f) << true;
    // Any finite heading is accepted, even one near or past a full turn.
    QTest::newRow("heading near a full turn") << head << number(6.28f) << true;
    // A turn brings it round (headingWrapsOnlyWhenTurned).
    QTest::newRow("heading of 10^30") << head << number(1e30f) << true;
}

// A view that cannot show the room is replaced by the room's own framing, whatever the view type:
// no value of the folder survives into the camera.
void TestCamera::unusableViewGivesTheRoomsFraming()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    // The suffix " as text" is 8 characters, the count chop removes.
    const bool asText = key.endsWith(QLatin1String(" as text"));
    if (asText)
        key.chop(8);
    Camera saved;
    saved.SetRoom(m_room.get());
    saved.SetState(Pose(0.3f, 1.5f, 4.0f, Vec3(2.0f, 1.0f, 1.0f)));
    saved.SetupViewMatrix(false);
    ValDir view(nullptr, QStringLiteral("View"));
    saved.SaveView(&view);
    if (asText)
        view.SetUnicodeString(key, QString::fromLatin1(bytes));
    else if (key == QLatin1String("m_eyeLoc") || key == QLatin1String("m_targetLoc"))
        view.SetBinary(key, bytes);
    else
        view.GetValue(key).SetRaw(ValFloat, bytes);

    Camera framing = m_camera;
    // The room's framing, taken from the test's start camera, is what a refused view must give.
    framing.FrameRoom();
    Camera loaded = m_camera;
    // Moved first: the framing does not come from the camera's last values.
    loaded.SetState(Pose(-1.0f, 2.5f, 9.0f, Vec3(5.0f, 3.0f, 0.5f)));
    // LoadView's result and CanShow on the same folder must agree for every row.
    QCOMPARE(loaded.LoadView(&view), shown);
    QCOMPARE(loaded.CanShow(CameraState::Read(&view)), shown);
    if (shown) {
        // The folder's values, as stored.
        const CameraState read = CameraState::Read(&view);
        // Here all four optionals are set, since the one replaced value was valid.
        QCOMPARE(loaded.GetTargetLoc(), *read.targetLoc);
        QCOMPARE(loaded.GetEyeDist(), *read.eyeDist);
        QCOMPARE(loaded.GetPitchAngle(), *read.pitchAngle);
        QCOMPARE(loaded.GetHeadAngle(), *read.headAngle);
        return;
    }
    // A refused folder leaves no trace: all four values equal the framing's.
    QCOMPARE(loaded.GetTargetLoc(), framing.GetTargetLoc());
    QCOMPARE(loaded.GetEyeDist(), framing.GetEyeDist());
    QCOMPARE(loaded.GetPitchAngle(), framing.GetPitchAngle());
    QCOMPARE(loaded.GetHeadAngle(), framing.GetHeadAngle());
    QCOMPARE(m_room->ClampToRoom(loaded.GetTargetLoc()), loaded.GetTargetLoc());
    // Every projection, and back, frames the room: the eye where it can see it, the matrices whole.
    for (const ViewType type : { ViewType::Perspective, ViewType::Front, ViewType::Orthogonal, ViewType::Top,
             ViewType::Perspective }) {
        loaded.SetViewType(type);
        loaded.SetupProjection();
        QVERIFY(std::isfinite(loaded.GetEyeLoc().x) && std::isfinite(loaded.GetEyeLoc().y)
            && std::isfinite(loaded.GetEyeLoc().z));
        // In every view type the distance stays above 0 and below MaxEyeDist.
        QVERIFY(loaded.GetEyeDist() > 0.0f && loaded.GetEyeDist() < Camera::MaxEyeDist);
        for (int i = 0; i < 16; ++i)
            QVERIFY(std::isfinite(loaded.GetModelview()[i]) && std::isfinite(loaded.GetProjection()[i]));
    }
    // After all the switches, the orbiting target is still the framing's.
    QCOMPARE(loaded.GetTargetLoc(), framing.GetTargetLoc());
}

void TestCamera::statisticsColours_data()
{
    QTest::addColumn<float>("fps");
    QTest::addColumn<Vec3>("colour");
    const Vec3 red(1, 0, 0);
    const Vec3 yellow(1, 1, 0);
    const Vec3 green(0, 1, 0);
    // Below 10 frames per second the colour is red, from 10 up to below 30 yellow, and from 30 up
    // green.
    QTest::newRow("9.9 red") << 9.9f << red;
    QTest::newRow("10 yellow") << 10.0f << yellow;
    QTest::newRow("29.9 yellow") << 29.9f << yellow;
    QTest::newRow("30 green") << 30.0f << green;
    // Zero frames per second counts as red.
    QTest::newRow("0 red") << 0.0f << red;
}

void TestCamera::statisticsColours()
{
    QFETCH(float, fps);
    QFETCH(Vec3, colour);
    QCOMPARE(GLView::FpsColour(fps), colour);
}

void TestCamera::projectionButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type");
    // id is the button's place in the row of projection buttons; type is the ViewType value it
    // selects.
    QTest::newRow("Perspective") << 0 << 7;
    QTest::newRow("Orthogonal") << 1 << 0;
    QTest::newRow("Top") << 2 << 3;
    QTest::newRow("Front") << 3 << 1;
    QTest::newRow("Back") << 4 << 2;
    QTest::newRow("Left") << 5 << 5;
    QTest::newRow("Right") << 6 << 6;
    // Ids outside 0 to 6 select no view and give -1.
    QTest::newRow("none beyond") << 7 << -1;
    QTest::newRow("none below") << -1 << -1;
}

void TestCamera::projectionButtons()
{
    QFETCH(int, id);
    QFETCH(int, type);
    // ViewTypeOfProjButton is called without any widget, as a static helper.
    QCOMPARE(CentralWidget::ViewTypeOfProjButton(id), type);
}

// Builds main, which runs every private slot in declaration order, each _data slot feeding the
// test of the same name.
QTEST_MAIN(TestCamera)
#include "test_camera.moc"
