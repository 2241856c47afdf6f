/*
 * Helpers shared by the commands that write pictures. They parse the size and render mode
 * arguments, build a camera that frames a box, load a catalogue's textures and materials, and draw
 * into a multisampled framebuffer. Each parser prints its own message to standard error and leaves
 * its outputs untouched when it refuses.
 */
#include "offscreen_render.h"

#include "tool_io.h"

#include "gl_framebuffer.h"
#include "material.h"
#include "renderer.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QRegularExpression>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

const float Background[3] = { 0.86f, 0.88f, 0.91f };

} // namespace

bool ParseImageSize(const QString& text, int& width, int& height, const QString& who)
{
    // One to five digits a side, so the number cannot overflow before the range check. "800x600"
    // matches; "800 x 600" does not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // No match gives 0 for both sides, which fails the minimum check and prints the same message
    // as a side that is too small.
    const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (w < MinImageSide || h < MinImageSide || w > MaxImageSide || h > MaxImageSide) {
        Err() << who << ": the size must be WxH, each side " << MinImageSide << " to " << MaxImageSide << ", not \""
              << text << "\"\n";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool ParseRenderMode(const QString& text, int& mode, const QString& who)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Anything that is not an integer, or is not a user mode, is refused.
    if (!ok || !IsUserRenderMode(value)) {
        Err() << who << ": the mode must be " << int(RenderRealistic) << " to " << int(RenderWire) << ", not \"" << text
              << "\"\n";
        return false;
    }
    mode = value;
    return true;
}

QString RenderModeList()
{
    QStringList modes;
    // Counts upward from RenderRealistic while each mode is still a user mode, so the list holds
    // only the run of user modes that starts there.
    for (int mode = RenderRealistic; IsUserRenderMode(mode); ++mode)
        modes << QString::number(mode) + QLatin1Char(' ') + Renderer::GetModeName(mode);
    return modes.join(QStringLiteral(", "));
}

OffscreenCamera::OffscreenCamera(const Box& box, const Vec3& direction, float aspect, Fit fit)
{
    centre = (box.min + box.max) * 0.5f;
    // Half the diagonal is the bounding sphere's radius. It is at least 0.01, so even a box that
    // is a single point gets a distance.
    const float radius = std::max((box.max - box.min).GetLength() * 0.5f, 0.01f);
    const Vec3 back = Normalized(direction);
    // The vertical half-angle in radians: 30° halved is 15°, about 0.262.
    const float halfY = FieldOfView * 0.5f * float(M_PI) / 180.0f;
    float distance = 0.0f;
    if (fit == FitSphere) {
        // The narrower of the two fields of view decides.
        const float halfAngle = aspect < 1.0f ? std::atan(std::tan(halfY) * aspect) : halfY;
        // The sphere touches the view cone at radius / sin(halfAngle), and 8% more leaves a
        // margin. With radius 1 and a half-angle of 15°, the distance is about 1 / 0.2588 × 1.08 ≈
        // 4.17.
        distance = radius / std::sin(halfAngle) * 1.08f;
    } else {
        // Each corner must lie within both half-angles at its own depth.
        const Vec3 right = Normalized(Cross(-back, Vec3(0.0f, 0.0f, 1.0f)));
        const Vec3 up = Cross(right, -back);
        const float tanY = std::tan(halfY);
        const float tanX = tanY * aspect;
        Vec3 corners[8];
        box.GetCorners(corners);
        for (const Vec3& corner : corners) {
            const Vec3 p = corner - centre;
            // A corner at depth d toward the eye and sideways offset s is in view when the eye is
            // at least d + |s| / tan(half-angle) from the centre; the largest such distance over
            // all corners and both axes wins.
            distance = std::max(distance, Dot(p, back) + std::fabs(Dot(p, right)) / tanX);
            distance = std::max(distance, Dot(p, back) + std::fabs(Dot(p, up)) / tanY);
        }
        // 3% of margin, and at least 0.02 so that a flat or point box does not put the eye at the
        // centre.
        distance = std::max(distance * 1.03f, 0.02f);
    }
    eye = centre + back * distance;
    // The near and far planes bracket the sphere with some room. Near stays at least 1% of the
    // distance, which keeps the depth range bounded when the eye is inside the sphere.
    nearPlane = std::max(distance - radius * 1.5f, distance * 0.01f);
    farPlane = distance + radius * 1.5f;
}

void OffscreenCamera::Load(float aspect) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FieldOfView, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Z is up, the same axis the corner fit above assumes.
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0.0, 0.0, 1.0);
}

void LoadCatalogueSurfaces(ValDir* root, const QString& who)
{
    // Textures first: each material looks its texture up when it is made.
    ValDir* textures = root->FindDir(QStringLiteral("textures"));
    // A missing folder and a failed load both give the same message, and drawing goes on.
    if (!textures || !TextureWorker::LoadFolder(textures))
        Err() << who << ": the catalogue has no folder \"textures\"; drawing without textures\n";
    ValDir* materials = root->FindDir(QStringLiteral("materials"));
    if (!materials || !Material::LoadAll(materials))
        Err() << who << ": the catalogue has no folder \"materials\"; drawing with the meshes' own colours\n";
}

QImage RenderOffscreen(int width, int height, const std::function<void()>& draw)
{
    // 4 is passed as the sample count.
    const QImage frame = tvp::DrawIntoFramebuffer(width, height, 4, [&draw] {
        // The state the 3D view sets before it draws, and the start of a paint.
        Renderer::SetUpGlState();
        glClearColor(Background[0], Background[1], Background[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1.0f, 1.0f, 1.0f);
        draw();
        glFinish();
    });
    // A null frame, when the framebuffer could not be made, is handed back as it is; otherwise it
    // is converted to RGB32, dropping alpha.
    return frame.isNull() ? frame : frame.convertToFormat(QImage::Format_RGB32);
}
