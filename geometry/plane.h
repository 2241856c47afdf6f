#pragma once

#include "vec3.h"

#include <QList>

#include <cstdint>

// Distances within this of a plane count as on it (bounds included); it is also the limit below
// which a ray or segment counts as parallel.
constexpr float PlaneEpsilon = 0.0001f;

// Result of Plane::Classify.
enum PlaneSide {
    PlaneFront = 1,
    PlaneBack = 2,
    PlaneOn = 4,
};

// The points p with normal·p + d = 0. The octant and dominant axis are a cache for the box-vertex
// queries, set only by UpdateOctant: call it after the normal was last changed.
struct Plane
{
    Vec3 normal = Vec3::UnitZ;
    float d = 0.0f;
    // Bit k set when normal[k] <= 0.
    std::uint8_t octant = 3;
    int dominantAxis = 2;

    Plane() = default;
    // Through three points; counter-clockwise a, b, c seen from the front give the normal towards
    // the viewer.
    Plane(const Vec3& a, const Vec3& b, const Vec3& c);
    explicit Plane(const Vec3 points[3]);
    // The normal is normalised but d is kept as given.
    Plane(const Vec3& n, float d_);

    float Distance(const Vec3& p) const { return Dot(normal, p) + d; }
    float GetAbsDistance(const Vec3& p) const;
    PlaneSide Classify(const Vec3& p) const;

    // False when dir is parallel to the plane; t may be negative (the hit lies behind origin).
    bool IntersectRay(const Vec3& origin, const Vec3& dir, float& t) const;
    // False when parallel; otherwise t is written and the result is whether 0 <= t <= 1.
    bool IntersectSegment(const Vec3& p0, const Vec3& p1, float& t) const;
    // As above; the hit point is written whenever the segment is not parallel, even outside 0 to 1.
    bool IntersectSegment(const Vec3& p0, const Vec3& p1, Vec3& hit) const;

    // The point of the plane nearest the origin.
    Vec3 GetPoint() const { return -d * normal; }
    // Writes the foot of p on the plane and returns the signed step taken along the normal.
    float Project(const Vec3& p, Vec3& out) const;
    void Flip();
    void Translate(const Vec3& offset);
    void ReflectVector(Vec3& v) const;
    void ReflectPoint(Vec3& p) const;
    void ReflectPlane(Plane& other) const;

    void UpdateOctant();
    // The box corner with the smallest signed distance, and the opposite one.
    Vec3 GetNVertex(const Vec3& min, const Vec3& max) const;
    Vec3 GetPVertex(const Vec3& min, const Vec3& max) const;
};

inline float Distance(const Plane& plane, const Vec3& p) { return plane.Distance(p); }

// Side planes of the prism swept along direction over a polygon (orthographic rubber band), one per
// edge with the closing edge last. The winding of the polygon decides which way the normals face.
QList<Plane> BuildPrismPlanes(const Vec3& direction, const QList<Vec3>& polygon);
// Side planes of the pyramid from apex over a polygon (perspective rubber band), likewise.
QList<Plane> BuildPyramidPlanes(const Vec3& apex, const QList<Vec3>& polygon);
