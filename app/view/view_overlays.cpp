/*
 * Computes and draws the 3D view's overlays: pixel boxes for length labels, a measuring tape that
 * can snap to an axis, the labelled edges of a box, and the planes behind a rubber band. The
 * choosing functions only compute values. The Draw functions build on them, drawing lines with
 * DrawLine and queueing texts with QueueLabel3D. RubberBandPlanes picks a pyramid or a prism from
 * the camera's view type.
 */
#include "view_overlays.h"

#include "camera.h"
#include "gl_draw.h"
#include "label3d.h"
#include "tvp_utils.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Each character is 8 pixels wide, and the text is centred on wx and starts 4 pixels above y.
// Example: wx 100, y 50 and 3 characters give width 24, x0 88 and y0 46. So the box is left 86,
// top 43, right 113 and bottom 56, with textX (88 + 111) / 2 = 99 and textY (92 + 7) / 2 = 49.
LabelBox MakeLabelBox(float wx, float y, int characters)
{
    const int width = 8 * characters;
    // A point projected from far away or from beside the eye may land anywhere, even at infinity:
    // kept within a range whole pixels can hold.
    const auto pixels = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1e6f, 1e6f); };
    // Truncated towards zero, as the font's pixel grid expects.
    const int x0 = int(pixels(wx) - float(4 * std::clamp(characters, 0, 1 << 16)));
    const int y0 = int(pixels(y) - 4.0f);
    LabelBox box;
    box.left = x0 - 2;
    box.top = y0 - 3;
    box.right = x0 + width + 1;
    box.bottom = y0 + 10;
    box.textX = (x0 + (x0 + width - 1)) / 2;
    box.textY = (2 * y0 + 7) / 2;
    return box;
}

// Only the sign of the projection of eye-to-label on viewDir counts, so the length of viewDir does
// not matter; zero, the eye plane, counts as in front.
bool IsLabelInFront(const Vec3& position, const Vec3& eye, const Vec3& viewDir)
{
    return Dot(position - eye, viewDir) >= 0.0f;
}

// A tie for the largest component keeps the raw point: offset (2, 2, 1) leaves p, while (3, -5, 1)
// snaps to start + (0, -5, 0).
void TapeMeasure::SetEnd(const Vec3& p)
{
    if (!snapToAxis) {
        end = p;
        return;
    }
    const Vec3 d = p - start;
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    if (ax > ay && ax > az)
        end = start + Vec3(d.x, 0.0f, 0.0f);
    else if (ay > ax && ay > az)
        end = start + Vec3(0.0f, d.y, 0.0f);
    else if (az > ax && az > ay)
        end = start + Vec3(0.0f, 0.0f, d.z);
    else
        end = p;
}

Vec3 TapeMeasure::LabelPosition(bool topView) const
{
    const Vec3 middle = (start + end) * 0.5f;
    // Example: a tape from (0,0,0) to (2,0,0) puts the label at (1,0.25,0) in the Top view and at
    // (1,0,0.25) otherwise.
    return middle + (topView ? Vec3(0.0f, 0.25f, 0.0f) : Vec3(0.0f, 0.0f, 0.25f));
}

void TapeMeasure::Draw(bool topView) const
{
    if (state == Off)
        return;
    glColor3f(1.0f, 1.0f, 0.0f);
    DrawLine(start, end);
    const Vec3 label = LabelPosition(topView);
    DrawLine((start + end) * 0.5f, label);
    QueueLabel3D(Label3D { label, tvp::LengthToText((end - start).GetLength()) });
    glColor3f(1.0f, 0.0f, 0.0f);
    const float r = 0.05f;
    // Red crosses at both ends, each arm 2 r = 0.1 long along one axis.
    for (const Vec3& p : { start, end }) {
        DrawLine(p - Vec3(r, 0.0f, 0.0f), p + Vec3(r, 0.0f, 0.0f));
        DrawLine(p - Vec3(0.0f, r, 0.0f), p + Vec3(0.0f, r, 0.0f));
        DrawLine(p - Vec3(0.0f, 0.0f, r), p + Vec3(0.0f, 0.0f, r));
    }
}

BoxDimensionEdges ChooseBoxDimensionEdges(const Box& box, const Vec3& eye, int viewAxis)
{
    BoxDimensionEdges edges;
    const Vec3& lo = box.min;
    const Vec3& hi = box.max;
    if (lo.x >= hi.x || lo.y >= hi.y || lo.z >= hi.z)
        return edges;
    edges.valid = true;
    edges.size = hi - lo;
    const Vec3 c = box.GetCenter();
    // For each axis, the four edges parallel to it, given by their midpoints: the centre's
    // coordinate on that axis, and min or max on the other two.
    const Vec3 candidates[3][4] = {
        { Vec3(c.x, lo.y, lo.z), Vec3(c.x, lo.y, hi.z), Vec3(c.x, hi.y, hi.z), Vec3(c.x, hi.y, lo.z) },
        { Vec3(lo.x, c.y, lo.z), Vec3(lo.x, c.y, hi.z), Vec3(hi.x, c.y, hi.z), Vec3(hi.x, c.y, lo.z) },
        { Vec3(lo.x, lo.y, c.z), Vec3(lo.x, hi.y, c.z), Vec3(hi.x, hi.y, c.z), Vec3(hi.x, lo.y, c.z) },
    };
    const int axisBits[3] = { 1, 2, 4 };
    for (int axis = 0; axis < 3; ++axis) {
        // Of equally near edges the first stays.
        float nearest = 10000.0f;
        for (const Vec3& candidate : candidates[axis]) {
            // An eye 10000 or more from every candidate leaves that axis's midpoint unassigned.
            const float distance = (candidate - eye).GetLength();
            if (distance < nearest) {
                nearest = distance;
                edges.midpoints[axis] = candidate;
            }
        }
        // viewAxis is compared with one bit at a time, so any value other than 1, 2 or 4 labels
        // all three edges.
        edges.labelled[axis] = viewAxis != axisBits[axis];
    }
    return edges;
}

void DrawBoxDimensions(const Box& box, const Vec3& eye, int viewAxis)
{
    const BoxDimensionEdges edges = ChooseBoxDimensionEdges(box, eye, viewAxis);
    if (!edges.valid)
        return;
    const float lengths[3] = { edges.size.x, edges.size.y, edges.size.z };
    for (int axis = 0; axis < 3; ++axis) {
        if (edges.labelled[axis])
            QueueLabel3D(Label3D { edges.midpoints[axis], tvp::LengthToText(lengths[axis]) });
    }
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 half(0.0f);
        // Each edge is drawn at its full length, centred on the chosen midpoint.
        half[axis] = lengths[axis] * 0.5f;
        DrawLine(edges.midpoints[axis] - half, edges.midpoints[axis] + half);
    }
    glColor4f(1.0f, 1.0f, 0.0f, 0.1f);
    DrawWireBox(box);
}

QList<Plane> RubberBandPlanes(const Camera& camera, const QPoint& anchor, const QPoint& mouse)
{
    const int minX = std::min(anchor.x(), mouse.x());
    const int maxX = std::max(anchor.x(), mouse.x());
    const int minY = std::min(anchor.y(), mouse.y());
    const int maxY = std::max(anchor.y(), mouse.y());
    // Sorting the coordinates makes the corners, and so the planes, the same whichever way the
    // band was dragged.
    const QPoint corners[4] = { QPoint(minX, minY), QPoint(minX, maxY), QPoint(maxX, maxY), QPoint(maxX, minY) };
    const int type = int(camera.GetViewType());
    // View types before Orthogonal or after Right in the enum count as perspective.
    const bool pyramid = type < int(ViewType::Orthogonal) || type > int(ViewType::Right);
    QList<Vec3> points;
    for (const QPoint& corner : corners) {
        const Vec3 nearPoint = camera.UnprojectPoint(corner.x(), corner.y(), 0.0);
        if (pyramid) {
            const Vec3 farPoint = camera.UnprojectPoint(corner.x(), corner.y(), 1.0);
            // A perspective corner becomes the eye plus a unit direction through it, a point on
            // the pyramid's edge. An orthographic corner stays on the near plane, for a prism
            // along the view direction.
            points.append(camera.GetEyeLoc() + Normalized(farPoint - nearPoint));
        } else {
            points.append(nearPoint);
        }
    }
    return pyramid ? BuildPyramidPlanes(camera.GetEyeLoc(), points) : BuildPrismPlanes(camera.GetViewDir(), points);
}
