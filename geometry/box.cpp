/*
 * Box answers containment, overlap, plane and segment queries on axis-aligned bounds, and tests
 * whether two boxes overlap once each is placed by its own matrix. Point and box tests compare min
 * and max axis by axis. IntersectsTransformed works in two stages. It first places the corners
 * from GetCorners and rejects early when the world bounds of those corners miss. It then builds
 * each box's face planes from the placed corners, in GetCorners order, and looks for a face that
 * has all of the other box's corners outside it.
 */
#include "box.h"

#include "mat34.h"
#include "plane.h"

#include <cmath>
#include <initializer_list>

void Box::Extend(const Vec3& p)
{
    // Both bounds are tested for every point: the first point of an empty box sets both.
    for (int k = 0; k < 3; ++k) {
        if (min[k] > p[k])
            min[k] = p[k];
        if (max[k] < p[k])
            max[k] = p[k];
    }
}

bool Box::Contains(const Vec3& p) const
{
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Box::Contains(const Box& other) const
{
    return other.min.x >= min.x && other.max.x <= max.x && other.min.y >= min.y
        && other.max.y <= max.y && other.min.z >= min.z && other.max.z <= max.z;
}

bool Box::Intersects(const Box& other) const
{
    for (int k = 0; k < 3; ++k) {
        if (min[k] > other.max[k] || other.min[k] > max[k])
            return false;
    }
    return true;
}

void Box::GetCorners(Vec3 out[8]) const
{
    out[0] = Vec3(min.x, min.y, min.z);
    out[1] = Vec3(max.x, min.y, min.z);
    out[2] = Vec3(max.x, max.y, min.z);
    out[3] = Vec3(min.x, max.y, min.z);
    out[4] = Vec3(min.x, min.y, max.z);
    out[5] = Vec3(max.x, min.y, max.z);
    out[6] = Vec3(max.x, max.y, max.z);
    out[7] = Vec3(min.x, max.y, max.z);
}

int Box::ClassifyPlane(const Plane& plane) const
{
    // The corner chosen by GetNVertex being in front puts the whole box in front. Likewise, the
    // GetPVertex corner being behind puts the whole box behind.
    if (plane.Classify(plane.GetNVertex(min, max)) == PlaneFront)
        return 1;
    if (plane.Classify(plane.GetPVertex(min, max)) == PlaneBack)
        return 2;
    return 3;
}

bool Box::IntersectSegment(const Vec3& p0, const Vec3& p1, float& t) const
{
    if (Contains(p0) || Contains(p1))
        return true;
    // dir spans the segment, so a t from 0 to 1 lies on it. For example, p0.x = 0, p1.x = 4 and a
    // max x face of 1 give t = 0.25.
    const Vec3 dir = p1 - p0;
    for (int a = 0; a < 3; ++a) {
        // A segment with no extent along this axis never crosses these faces' planes, and the
        // division below would be by zero.
        if (dir[a] == 0.0f)
            continue;
        // b and c are the other two axes (a = 2 gives 0 and 1). The hit point must lie within the
        // face's extent along both.
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        for (const float face : {min[a], max[a]}) {
            t = (face - p0[a]) / dir[a];
            if (t < 0.0f || t > 1.0f)
                continue;
            const Vec3 p = p0 + dir * t;
            if (p[b] >= min[b] && p[b] <= max[b] && p[c] >= min[c] && p[c] <= max[c])
                return true;
        }
    }
    t = -1.0f;
    return false;
}

namespace {

// Inward face planes of a transformed box from its corners in GetCorners order: min z, max z,
// min y, max y, min x, max x.
void FacePlanes(const Vec3 c[8], Plane out[6])
{
    out[0] = Plane(c[0], c[1], c[2]);
    out[1] = Plane(c[4], c[7], c[6]);
    out[2] = Plane(c[0], c[4], c[5]);
    out[3] = Plane(c[6], c[7], c[3]);
    out[4] = Plane(c[7], c[4], c[0]);
    out[5] = Plane(c[1], c[5], c[6]);
}

bool AnyCornerInFront(const Plane& plane, const Vec3 corners[8])
{
    // A box flat along one axis has faces without a normal; such a face separates nothing.
    if (!std::isfinite(plane.normal.x) || !std::isfinite(plane.normal.y) || !std::isfinite(plane.normal.z))
        return true;
    for (int i = 0; i < 8; ++i) {
        if (plane.Distance(corners[i]) > 0.0f)
            return true;
    }
    return false;
}

} // namespace

bool Box::IntersectsTransformed(const Box& a, const Mat34& ma, const Box& b, const Mat34& mb)
{
    Vec3 ca[8], cb[8];
    a.GetCorners(ca);
    b.GetCorners(cb);
    Box worldA, worldB;
    for (int i = 0; i < 8; ++i) {
        ca[i] *= ma;
        cb[i] *= mb;
        worldA.Extend(ca[i]);
        worldB.Extend(cb[i]);
    }
    // The world bounds of the placed corners are a cheap first test: if they miss, the placed
    // boxes cannot overlap.
    if (!worldA.Intersects(worldB))
        return false;

    Plane facesA[6], facesB[6];
    FacePlanes(ca, facesA);
    FacePlanes(cb, facesB);
    for (int i = 0; i < 6; ++i) {
        // With inward planes, a face that has none of the other box's corners strictly in front
        // leaves that box wholly outside it, touching included, and so separates the two boxes.
        if (!AnyCornerInFront(facesA[i], cb))
            return false;
        if (!AnyCornerInFront(facesB[i], ca))
            return false;
    }
    return true;
}
