#pragma once

#include "vec3.h"

#include <type_traits>

class Mat34;
struct Plane;

// Axis-aligned bounding box: min then max, six packed floats, stored in value trees as exactly 24
// bytes. A default box is the empty box (min 10000, max −10000), ready for Extend.
struct Box
{
    Vec3 min;
    Vec3 max;

    constexpr Box() : min(10000.0f), max(-10000.0f) {}
    constexpr Box(const Vec3& min_, const Vec3& max_) : min(min_), max(max_) {}

    static const Box Empty;

    void Extend(const Vec3& p);
    // Inclusive on every face.
    bool Contains(const Vec3& p) const;
    bool Contains(const Box& other) const;
    // Touching boxes intersect.
    bool Intersects(const Box& other) const;
    float GetVolume() const { return (max.x - min.x) * (max.y - min.y) * (max.z - min.z); }
    Vec3 GetCenter() const { return (min + max) * 0.5f; }
    // Bottom face (min z) counter-clockwise from min, then the top face in the same order.
    void GetCorners(Vec3 out[8]) const;
    // 1 wholly in front, 2 wholly behind, 3 straddling or touching; needs plane.UpdateOctant.
    int ClassifyPlane(const Plane& plane) const;

    // Faces are tried in the order min x, max x, min y, max y, min z, max z and the first hit wins,
    // which is not always the nearest. An end point inside gives true with t untouched; a miss gives
    // false with t = −1.
    bool IntersectSegment(const Vec3& p0, const Vec3& p1, float& t) const;

    // Whether box a placed by ma overlaps box b placed by mb: world boxes first, then the face
    // planes of each box against the other's corners. Boxes that only touch along a face do not
    // overlap.
    static bool IntersectsTransformed(const Box& a, const Mat34& ma, const Box& b, const Mat34& mb);
};

inline constexpr Box Box::Empty{};

static_assert(sizeof(Box) == 24, "a Box is stored as exactly 24 bytes, min first");
static_assert(std::is_trivially_copyable<Box>::value, "Box is copied as raw bytes");
