/*
 * Keeps one camera for the room view: it orbits a target by pitch, heading and distance, or looks
 * along a fixed axis framed to the room. It builds a column-major modelview with LookAt and a
 * perspective or orthographic projection, and maps window pixels to world points by inverting
 * their product. Rotate, Zoom, Pan and SetState change only the stored values, so SetupViewMatrix
 * or SetupProjection must run afterwards for the matrices to follow. SetViewport must come before
 * SetupProjection because both projections read its aspect. Pan reads the direction that
 * RefreshViewDir last stored.
 */
#include "camera.h"

#include "def_room.h"
#include "plane.h"
#include "tvp_check.h"
#include "valdir.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double s_pi = 3.14159265358979323846;
// Float, because the heading it wraps is a float.
constexpr float s_twoPi = float(2.0 * s_pi);

// Column-major 4x4 products and inverse, as GLU computes them.
void Multiply(const double a[16], const double b[16], double out[16])
{
    // out = a × b with element (row r, column c) at index c*4+r, so an identity a gives back b
    // unchanged.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
    }
}

// Multiplies m by the column vector in; in[3] is 1 for a point.
void Transform(const double m[16], const double in[4], double out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

// Gauss-Jordan with partial pivoting; false for a singular matrix.
bool Invert(const double m[16], double out[16])
{
    // Builds the augmented rows [A | I], reading the column-major input row by row.
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Picks the row with the largest magnitude in this column to limit rounding error.
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        }
        // The largest remaining entry is exactly zero, so the matrix has no inverse.
        if (a[pivot][c] == 0.0)
            return false;
        if (pivot != c) {
            for (int k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        }
        // Scales the pivot row to 1, then clears this column from every other row, above as well
        // as below, so the left half ends as the identity.
        const double inv = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    // The right half now holds the inverse; it is written back in column-major order.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = a[r][c + 4];
    }
    return true;
}

void Identity(double m[16])
{
    // Indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// f is the unit direction from eye to target, s = f × up, and u = s × f. The rows are s, u and -f,
// and the translation is minus the dot product of each row with the eye. If the eye is on the
// target, or up is parallel to f, the vector stays unnormalized and the matrix degenerates.
void LookAt(const Vec3& eye, const Vec3& target, const Vec3& up, double m[16])
{
    double f[3] = {double(target.x) - eye.x, double(target.y) - eye.y, double(target.z) - eye.z};
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (fl > 0.0) {
        for (double& v : f)
            v /= fl;
    }
    const double u0[3] = {up.x, up.y, up.z};
    double s[3] = {f[1] * u0[2] - f[2] * u0[1], f[2] * u0[0] - f[0] * u0[2], f[0] * u0[1] - f[1] * u0[0]};
    const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    if (sl > 0.0) {
        for (double& v : s)
            v /= sl;
    }
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    Identity(m);
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = s[i];
        m[i * 4 + 1] = u[i];
        m[i * 4 + 2] = -f[i];
    }
    const double e[3] = {eye.x, eye.y, eye.z};
    m[12] = -(s[0] * e[0] + s[1] * e[1] + s[2] * e[2]);
    m[13] = -(u[0] * e[0] + u[1] * e[1] + u[2] * e[2]);
    // Positive, because the third row holds -f.
    m[14] = f[0] * e[0] + f[1] * e[1] + f[2] * e[2];
}

void PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double m[16])
{
    // fovy is in degrees and this gives cot(fovy/2); for the default 50 it is 1/tan 25° ≈ 2.145.
    const double f = 1.0 / std::tan(fovy * s_pi / 360.0);
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0;
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
}

void OrthoMatrix(double l, double r, double b, double t, double n, double f, double m[16])
{
    Identity(m);
    // Maps [l, r], [b, t] and [n, f] onto [-1, 1].
    m[0] = 2.0 / (r - l);
    m[5] = 2.0 / (t - b);
    m[10] = -2.0 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
}

} // namespace

bool IsFixedView(ViewType type)
{
    // Relies on the fixed views lying consecutively in ViewType from Front to Right.
    return int(type) >= int(ViewType::Front) && int(type) <= int(ViewType::Right);
}

Camera::Camera()
{
    Reset();
    Identity(m_modelview);
    Identity(m_projection);
}

void Camera::Reset()
{
    m_pitchAngle = 0.5f;
    m_headAngle = -1.884956f;
    m_eyeDist = 5.0f;
    m_targetLoc = Vec3(2.5f, 1.5f, 1.3f);
    m_upVector = Vec3(0.0f, 0.0f, 1.0f);
    m_rotateSpeed = 0.003f;
    m_zoomSpeed = 0.01f;
    m_panDepth = 0.99f;
    m_minPitch = -1.2566371f;
    m_maxPitch = 1.2566371f;
    m_fovy = 50.0f;
    m_zNear = 0.1f;
    m_zFar = 20.0f;
    m_axisRatio = 1.3f;
}

void Camera::SetViewType(ViewType type)
{
    // Leaving the fixed views brings back the target and distance put aside on entering them.
    if (IsFixedView(m_viewType) && !IsFixedView(type)) {
        m_targetLoc = m_savedTarget;
        m_eyeDist = m_savedEyeDist;
    }
    // Put aside as the fixed views are entered, not again from one to another: the orbiting view
    // comes back as it was, not from where a fixed view framed a large room (far past the
    // perspective's far plane, which shows nothing).
    if (IsFixedView(type) && !IsFixedView(m_viewType)) {
        m_savedTarget = m_targetLoc;
        m_savedEyeDist = m_eyeDist;
    }
    m_viewType = type;
    // Only fixed views are refitted to the room; an orbiting view keeps its target and distance.
    SetupViewMatrix(IsFixedView(type));
}

void Camera::SetupViewMatrix(bool fit)
{
    Vec3 d;
    // Across and up the screen, as indices of the room box's axes.
    int across = 0;
    int up = 2;
    // d is the unit direction from target to eye. With pitch 0 and heading 0 it is (1, 0, 0),
    // which puts the eye on the +x side.
    switch (m_viewType) {
    case ViewType::Orthogonal:
    case ViewType::Perspective: {
        const float p = m_pitchAngle;
        const float h = m_headAngle;
        d = Vec3(std::cos(p) * std::cos(h), -std::sin(h) * std::cos(p), std::sin(p));
        m_upVector = Vec3(0.0f, 0.0f, 1.0f);
        m_viewAxis = 4;
        break;
    }
    case ViewType::Front:
    case ViewType::Back:
        // Front puts the eye on the +y side, looking toward -y.
        d = Vec3(0.0f, m_viewType == ViewType::Front ? 1.0f : -1.0f, 0.0f);
        m_upVector = Vec3(0.0f, 0.0f, 1.0f);
        m_viewAxis = 2;
        break;
    case ViewType::Top:
        d = Vec3(0.0f, 0.0f, 1.0f);
        m_upVector = Vec3(0.0f, -1.0f, 0.0f);
        m_viewAxis = 4;
        up = 1;
        break;
    case ViewType::Bottom:
        d = Vec3(0.0f, 0.0f, -1.0f);
        m_upVector = Vec3(0.0f, 1.0f, 0.0f);
        m_viewAxis = 4;
        up = 1;
        break;
    case ViewType::Left:
    case ViewType::Right:
        d = Vec3(m_viewType == ViewType::Left ? 1.0f : -1.0f, 0.0f, 0.0f);
        m_upVector = Vec3(0.0f, 0.0f, 1.0f);
        m_viewAxis = 1;
        across = 1;
        break;
    default:
        // An unknown type keeps the previous direction.
        d = m_eyeDist != 0.0f ? (m_eyeLoc - m_targetLoc) / m_eyeDist : Vec3(0.0f, 1.0f, 0.0f);
        break;
    }
    if (fit && m_room) {
        const Box& box = m_room->GetBox();
        const Vec3 extent = box.max - box.min;
        m_targetLoc = box.GetCenter();
        // Example: the box is 4 across and 3 up with aspect 2, so max(3, 2) × 1.7 = 5.1.
        // SetupProjection then gives a half height of 0.3 × 5.1 = 1.53, which covers the room with
        // a 2% margin.
        m_eyeDist = std::max(extent[up], extent[across] / m_aspect) * 1.7f;
    }
    m_eyeLoc = m_targetLoc + m_eyeDist * d;
    LookAt(m_eyeLoc, m_targetLoc, m_upVector, m_modelview);
}

void Camera::SetupProjection()
{
    if (m_viewType == ViewType::Perspective) {
        PerspectiveMatrix(m_fovy, m_aspect, m_zNear, m_zFar, m_projection);
        return;
    }
    // In orthographic views the zoom is the eye distance: the half height is 0.3 of it.
    const double h = 0.3 * double(m_eyeDist);
    // The whole room on either side of the eye: a fixed view frames a large room (a showroom of
    // 27 × 261 m) from farther than MaxEyeDist, and a clip range of that alone would cut it all.
    double reach = 0.0;
    if (m_room) {
        Vec3 corners[8];
        m_room->GetBox().GetCorners(corners);
        for (const Vec3& corner : corners)
            reach = std::max(reach, double((corner - m_targetLoc).GetLength()));
    }
    // The clip range is symmetric around the eye, so the near plane lies behind it.
    const double depth = std::max(double(MaxEyeDist), double(m_eyeDist) + reach);
    OrthoMatrix(-h * m_aspect, h * m_aspect, -h, h, -depth, depth, m_projection);
}

void Camera::SetViewport(int width, int height, double pixelRatio)
{
    m_pixelRatio = pixelRatio;
    m_viewport[0] = 0;
    m_viewport[1] = 0;
    m_viewport[2] = width;
    m_viewport[3] = height;
    // A widget of no height keeps the last aspect rather than dividing by zero.
    if (width > 0 && height > 0)
        m_aspect = float(width) / float(height);
}

Vec3 Camera::UnprojectPoint(int x, int y, double depth) const
{
    double pm[16];
    double inverse[16];
    Multiply(m_projection, m_modelview, pm);
    if (!Invert(pm, inverse) || m_viewport[2] <= 0 || m_viewport[3] <= 0)
        return Vec3(0.0f);
    // Mouse coordinates are logical and scaled by pixelRatio to device units. y is flipped because
    // GL counts rows from the bottom, and the +0.5 aims at the pixel's centre.
    const double winX = (double(x) + 0.5) * m_pixelRatio;
    const double winY = double(m_viewport[3]) - (double(y) + 0.5) * m_pixelRatio;
    // Example: width 800, ratio 1 and x = 399 give winX 399.5 and NDC x -0.00125. Depth 0..1
    // becomes -1..1.
    const double in[4] = {(winX - m_viewport[0]) / m_viewport[2] * 2.0 - 1.0,
                          (winY - m_viewport[1]) / m_viewport[3] * 2.0 - 1.0, 2.0 * depth - 1.0, 1.0};
    double out[4];
    Transform(inverse, in, out);
    if (out[3] == 0.0)
        return Vec3(0.0f);
    return Vec3(float(out[0] / out[3]), float(out[1] / out[3]), float(out[2] / out[3]));
}

Vec3 Camera::UnprojectDelta(const QPoint& from, const QPoint& to, float depth) const
{
    return UnprojectPoint(to.x(), to.y(), depth) - UnprojectPoint(from.x(), from.y(), depth);
}

Vec3 Camera::ProjectPoint(const Vec3& p) const
{
    const double in[4] = {p.x, p.y, p.z, 1.0};
    double eye[4];
    double clip[4];
    Transform(m_modelview, in, eye);
    Transform(m_projection, eye, clip);
    if (clip[3] == 0.0)
        return Vec3(0.0f);
    const double nx = clip[0] / clip[3];
    const double ny = clip[1] / clip[3];
    const double nz = clip[2] / clip[3];
    const double winX = m_viewport[0] + m_viewport[2] * (nx + 1.0) / 2.0;
    const double winY = m_viewport[1] + m_viewport[3] * (ny + 1.0) / 2.0;
    // Returns logical pixels with y still counted from the bottom of the viewport, and z as a
    // depth in 0..1.
    return Vec3(float(winX / m_pixelRatio - 0.5), float(winY / m_pixelRatio - 0.5), float((nz + 1.0) / 2.0));
}

void Camera::UpdateMouseRay(const QPoint& pos)
{
    // The points under the cursor on the near and far planes define the ray.
    const Vec3 n = UnprojectPoint(pos.x(), pos.y(), 0.0);
    const Vec3 f = UnprojectPoint(pos.x(), pos.y(), 1.0);
    const Vec3 v = f - n;
    // Perspective rays start at the eye; orthographic rays are parallel, so each starts at its own
    // near-plane point.
    m_rayOrigin = m_viewType == ViewType::Perspective ? m_eyeLoc : n;
    if (v.GetLengthSquared() > 0.0f)
        m_rayDir = Normalized(v);
    const Plane floor(Vec3(0.0f, 0.0f, 1.0f), 0.0f);
    float t = 0.0f;
    if (m_viewType == ViewType::Perspective) {
        m_floorHit = floor.IntersectRay(m_eyeLoc, v, t);
        if (m_floorHit) {
            m_floorPoint = m_eyeLoc + v * t;
            // Forced to exactly 0 to drop rounding off the z = 0 plane.
            m_floorPoint.z = 0.0f;
        }
    } else if (m_viewType == ViewType::Orthogonal) {
        m_floorHit = floor.IntersectRay(n, v, t);
        if (m_floorHit)
            m_floorPoint = n + v * t;
    } else {
        // Fixed views report a hit at the near-plane point, not on the floor.
        m_floorHit = true;
        m_floorPoint = n;
    }
}

void Camera::RefreshViewDir()
{
    const Vec3 d = m_targetLoc - m_eyeLoc;
    // A zero eye-to-target vector keeps the previous direction.
    if (d.GetLengthSquared() > 0.0f)
        m_viewDir = Normalized(d);
}

void Camera::Pan(const QPoint& pos, const QPoint& last)
{
    // This is the delta from pos to last, the reverse of the drag, so the scene follows the
    // cursor. It is measured at depth m_panDepth, near the far plane.
    m_targetLoc += UnprojectDelta(pos, last, m_panDepth);
    if (m_room)
        m_targetLoc = m_room->ClampToRoom(m_targetLoc);
    // Keeps the distance and direction; the modelview is not rebuilt here.
    m_eyeLoc = m_targetLoc - m_eyeDist * m_viewDir;
}

void Camera::Rotate(int dx, int dy)
{
    const float ax = float(std::abs(dx));
    const float ay = float(std::abs(dy));
    // Locks movement to one axis when one exceeds 1.3 times the other. dx 10 with dy 14 turns
    // pitch only; dx 10 with dy 12 turns both.
    const bool pitchOnly = ay > m_axisRatio * ax;
    const bool headOnly = !pitchOnly && ax > m_axisRatio * ay;
    if (!headOnly) {
        m_pitchAngle = std::clamp(m_pitchAngle + float(dy) * m_rotateSpeed, m_minPitch, m_maxPitch);
    }
    if (!pitchOnly) {
        // Into [0, 2π) whatever the heading was: a stored one may lie many turns away.
        m_headAngle = std::fmod(m_headAngle + float(dx) * m_rotateSpeed, s_twoPi);
        if (m_headAngle < 0.0f)
            m_headAngle += s_twoPi;
        if (m_headAngle >= s_twoPi)
            m_headAngle -= s_twoPi;
    }
}

float Camera::GetMaxZoomDist() const
{
    if (m_viewType != ViewType::Perspective)
        return MaxEyeDist;
    // The farthest corner from the target, whichever way the camera turns.
    float reach = 0.0f;
    if (m_room) {
        Vec3 corners[8];
        m_room->GetBox().GetCorners(corners);
        for (const Vec3& corner : corners)
            reach = std::max(reach, (corner - m_targetLoc).GetLength());
    }
    // Keeps the farthest room corner inside the far plane. With zFar 20, zNear 0.1 and a reach of
    // 6 this gives 13.9, never below MinEyeDist.
    return std::max(m_zFar - m_zNear - reach, MinEyeDist);
}

float Camera::ZoomedOut(float distance) const
{
    // A distance already past the limit (a stored view) is the user's: zooming out only stops.
    if (distance <= m_eyeDist)
        return distance;
    // The floor at m_eyeDist keeps a limit below the current distance from pulling the eye inward.
    return std::max(m_eyeDist, std::min(distance, GetMaxZoomDist()));
}

void Camera::Zoom(int dy)
{
    // Positive dy moves closer, never nearer than 0.1. Matrices are left for the caller to
    // rebuild.
    m_eyeDist = ZoomedOut(std::max(0.1f, m_eyeDist - float(dy) * m_zoomSpeed));
}

void Camera::Wheel(int delta)
{
    float distance = m_eyeDist;
    // Each notch moves 10% of the distance: 5 becomes 4.5 going in and about 5.556 going out.
    if (delta > 0)
        distance *= 0.9f;
    else if (delta < 0)
        distance /= 0.9f;
    if (m_viewType == ViewType::Perspective) {
        m_eyeDist = ZoomedOut(std::max(0.1f, distance));
        SetupViewMatrix(false);
    } else {
        // What the wheel gives is always a view a project can store and show again.
        m_eyeDist = std::clamp(distance, MinEyeDist, MaxEyeDist);
        SetupProjection();
    }
}

CameraState Camera::State() const
{
    return CameraState{ m_eyeLoc, m_targetLoc, m_pitchAngle, m_headAngle, m_eyeDist, false };
}

bool Camera::CanShow(const CameraState& state) const
{
    // Each field that is present is checked; missing fields pass.
    if (state.damaged)
        return false;
    const auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (state.eyeLoc && !finite(*state.eyeLoc))
        return false;
    if (state.targetLoc) {
        if (!finite(*state.targetLoc))
            return false;
        if (m_room) {
            const Box& box = m_room->GetBox();
            for (int i = 0; i < 3; ++i) {
                const float v = (*state.targetLoc)[i];
                // The target may lie up to m_zFar outside the room box on each axis.
                if (v < box.min[i] - m_zFar || v > box.max[i] + m_zFar)
                    return false;
            }
        }
    }
    // The slack allows for a limit's value stored and read back.
    constexpr float slack = 1e-4f;
    if (state.pitchAngle
        && !(*state.pitchAngle >= m_minPitch - slack && *state.pitchAngle <= m_maxPitch + slack))
        return false;
    if (state.headAngle && !std::isfinite(*state.headAngle))
        return false;
    return !state.eyeDist || (*state.eyeDist >= MinEyeDist && *state.eyeDist <= MaxEyeDist);
}

void Camera::FrameRoom()
{
    // Resets to the defaults and clamps the target into the room; the matrices are not rebuilt
    // here.
    Reset();
    if (m_room)
        m_targetLoc = m_room->ClampToRoom(m_targetLoc);
}

bool Camera::ShowState(const CameraState& state)
{
    if (!CanShow(state)) {
        // A rejected state frames the room instead, and false tells the caller that the stored
        // view was not used.
        FrameRoom();
        return false;
    }
    SetState(state);
    return true;
}

void Camera::SetState(const CameraState& state)
{
    // Matrices are not rebuilt here, and SetupViewMatrix recomputes the eye from the angles and
    // distance, not from eyeLoc.
    m_eyeLoc = state.eyeLoc.value_or(m_eyeLoc);
    m_targetLoc = state.targetLoc.value_or(m_targetLoc);
    // A missing float keeps the current value: a distance of 0 would put the eye onto the target.
    m_pitchAngle = state.pitchAngle.value_or(m_pitchAngle);
    m_headAngle = state.headAngle.value_or(m_headAngle);
    m_eyeDist = state.eyeDist.value_or(m_eyeDist);
}

void Camera::SaveView(ValDir* view) const
{
    TVP_CHECK(view != nullptr);
    // A null view writes nothing.
    if (view)
        State().Write(view);
}

bool Camera::LoadView(ValDir* view)
{
    TVP_CHECK(view != nullptr);
    // A null view counts as loaded and changes nothing.
    return !view || ShowState(CameraState::Read(view));
}
