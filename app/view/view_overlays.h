#pragma once

// What the 3D view writes and draws over the scene: the boxed length labels, the measuring tape,
// the box dimensions of the multi-selection, and the volume behind the rubber band. The choices
// are pure functions, so that they are tested without OpenGL; the Draw functions need the view's
// frame.

#include "box.h"
#include "plane.h"
#include "vec3.h"

#include <QList>
#include <QPoint>

class Camera;

// The 2D box of a label of n characters whose anchor projects to (wx, y), in widget pixels with
// y down: a white rectangle with a black outline and the text centred in it.
struct LabelBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Where the font's centred print goes.
    int textX = 0;
    int textY = 0;
};
LabelBox MakeLabelBox(float wx, float y, int characters);
// A label in the eye plane is drawn; one behind the eye is not.
bool IsLabelInFront(const Vec3& position, const Vec3& eye, const Vec3& viewDir);

// A length the user stretches between two surface points with three clicks: the first starts it,
// the end follows the mouse, the second fixes it, the third switches it off.
class TapeMeasure
{
public:
    enum State { Off = 0, Fixed = 1, Measuring = 2 };

    // With snapping the end keeps only the largest component of its offset from the start, when
    // exactly one is largest.
    void SetEnd(const Vec3& p);
    // In the Top view the label stands off along +y, in the others above the tape.
    Vec3 LabelPosition(bool topView) const;
    // The tape, its label (queued with QueueLabel3D) and the crosses at its ends; nothing when off.
    void Draw(bool topView) const;

    Vec3 start = Vec3(0.0f);
    Vec3 end = Vec3(0.0f);
    int state = Off;
    bool snapToAxis = false;
};

// The edges of a box that carry its width, depth and height: for each axis the edge nearest to
// the eye, and whether it gets a label (not along the axis the view looks along).
struct BoxDimensionEdges
{
    bool valid = false;
    Vec3 size = Vec3(0.0f);
    // Midpoints of the chosen x, y and z edges.
    Vec3 midpoints[3];
    bool labelled[3] = { false, false, false };
};
// viewAxis: 1 x, 2 y, 4 z. An empty or flat box has no edges.
BoxDimensionEdges ChooseBoxDimensionEdges(const Box& box, const Vec3& eye, int viewAxis);
// The chosen edges with their lengths (queued with QueueLabel3D) and the box as a faint wire box.
void DrawBoxDimensions(const Box& box, const Vec3& eye, int viewAxis);

// The planes bounding what lies behind the rubber band from anchor to mouse (widget pixels): a
// pyramid from the eye in perspective, a prism along the view in the orthographic types. Inside
// is in front of every plane.
QList<Plane> RubberBandPlanes(const Camera& camera, const QPoint& anchor, const QPoint& mouse);
