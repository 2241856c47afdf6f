#include "draw_shapes.h"

#include <cmath>

namespace DrawShapes {

Vec3 CirclePoint(const Vec3& centre, float radius, int segments, int k)
{
    // In double, so that the quarter points land on the axes within float precision.
    constexpr double pi = 3.14159265358979323846;
    const double phi = double(k) * 2.0 * pi / double(segments);
    return centre + Vec3(float(std::cos(phi)), float(std::sin(phi)), 0.0f) * radius;
}

void GetSolidBoxTriangles(const Box& box, Vec3 out[SolidBoxVertexCount])
{
    Vec3 p[8];
    box.GetCorners(p);
    static const int order[SolidBoxVertexCount] = {
        0, 1, 2, 0, 2, 3, // min z
        1, 5, 6, 1, 6, 2, // max x
        5, 4, 7, 5, 7, 6, // max z
        4, 0, 3, 4, 3, 7, // min x
        3, 2, 6, 3, 6, 7, // max y
        1, 0, 4, 1, 4, 5, // min y
    };
    for (int i = 0; i < SolidBoxVertexCount; ++i)
        out[i] = p[order[i]];
}

void GetBoxCornerSegments(const Box& box, float fraction, Vec3 out[BoxCornerVertexCount])
{
    const Vec3 d = (box.max - box.min) * fraction;
    int n = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const bool maxX = corner & 1;
        const bool maxY = corner & 2;
        const bool maxZ = corner & 4;
        const Vec3 c(maxX ? box.max.x : box.min.x, maxY ? box.max.y : box.min.y, maxZ ? box.max.z : box.min.z);
        // Towards the other side of the box along each axis.
        const Vec3 step(maxX ? -d.x : d.x, maxY ? -d.y : d.y, maxZ ? -d.z : d.z);
        out[n++] = c;
        out[n++] = c + Vec3(step.x, 0.0f, 0.0f);
        out[n++] = c;
        out[n++] = c + Vec3(0.0f, step.y, 0.0f);
        out[n++] = c;
        out[n++] = c + Vec3(0.0f, 0.0f, step.z);
    }
}

} // namespace DrawShapes
