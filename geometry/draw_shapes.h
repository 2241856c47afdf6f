#pragma once

#include "box.h"
#include "vec3.h"

// The vertices that the GL drawing functions (gl_draw.h) send, worked out without OpenGL so that
// their order and placement can be checked without a display.
namespace DrawShapes {

constexpr int SolidBoxVertexCount = 36;
constexpr int BoxCornerVertexCount = 48;

// Point k of a circle of the given number of segments in the xy plane:
// centre + radius × (cos φ, sin φ, 0) with φ = k × 2π / segments.
Vec3 CirclePoint(const Vec3& centre, float radius, int segments, int k);

// The 12 triangles of a solid box, three vertices each. With P0..P3 the bottom corners (min z)
// counter-clockwise from min seen from above and P4..P7 the same at max z, the triangles are
// (P0 P1 P2) (P0 P2 P3) (P1 P5 P6) (P1 P6 P2) (P5 P4 P7) (P5 P7 P6) (P4 P0 P3) (P4 P3 P7)
// (P3 P2 P6) (P3 P6 P7) (P1 P0 P4) (P1 P4 P5): every face wound counter-clockwise seen from inside.
void GetSolidBoxTriangles(const Box& box, Vec3 out[SolidBoxVertexCount]);

// The selection brackets, as 24 segments (pairs of vertices): from each corner, in the order
// (min.x, min.y, min.z), (max.x, min.y, min.z), (min.x, max.y, min.z), (max.x, max.y, min.z) and
// the same four at max.z, a segment along x, one along y and one along z, each towards the other
// side of the box and (max − min) × fraction long.
void GetBoxCornerSegments(const Box& box, float fraction, Vec3 out[BoxCornerVertexCount]);

} // namespace DrawShapes
