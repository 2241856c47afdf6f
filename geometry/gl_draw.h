#pragma once

#include <QString>

struct Box;
struct Vec3;

// Immediate-mode OpenGL drawing of the 3D view's overlays: selection, move and collision boxes,
// rulers and dimension lines, circles, and the 2D rectangles of the labels and statistics. Each
// draws with the current colour, matrices and state and changes none of them; call it inside a
// paint of the view. The vertices are those of draw_shapes.h.

// GL_TRIANGLES, 12 triangles wound counter-clockwise seen from inside (DrawShapes).
void DrawSolidBox(const Box& box);
void DrawLine(const Vec3& a, const Vec3& b);
// GL_LINE_LOOP in the xy plane of the current matrix; an empty loop for segments ≤ 0.
void DrawCircle(const Vec3& centre, float radius, int segments);
// GL_LINES: at each corner three brackets along the edges, fraction × the edge long.
void DrawBoxCorners(const Box& box, float fraction);
// Two GL_LINE_LOOPs, the bottom (min z) and top rectangles, then the four vertical edges.
void DrawWireBox(const Box& box);
// GL_QUADS with texture coordinates (0, 1) at (x0, y0), (0, 0) at (x0, y1), (1, 0) at (x1, y1) and
// (1, 1) at (x1, y0): in the view's y-down 2D projection an image stored bottom row first shows
// upright.
void DrawTexturedRect2D(int x0, int y0, int x1, int y1);
// GL_LINE_LOOP (x0, y0), (x1, y0), (x1, y1), (x0, y1).
void DrawRect2D(int x0, int y0, int x1, int y1);
// GL_POLYGON over the corners of DrawRect2D.
void DrawFilledRect2D(int x0, int y0, int x1, int y1);
// Draws the segment a–b and queues its label at the middle for the end of the frame
// (QueueDimensionLabel): the given text, or the length when it is empty.
void DrawDimensionLine(const Vec3& a, const Vec3& b, const QString& label = QString());

// Lines of the given length from a point along the x, y or z axis.
void DrawLineX(const Vec3& from, float length);
void DrawLineY(const Vec3& from, float length);
void DrawLineZ(const Vec3& from, float length);

// Writes the text in the current bitmap font centred at the window projection of a world point,
// through the current matrices and viewport; nothing when the point projects outside the depth
// range. The matrices are put back. The text is depth-tested like any fragment: switch the depth
// test off first to keep it on top.
void DrawText3D(const Vec3& position, const QString& text);
