#pragma once

#include "vec3.h"

#include <type_traits>

class Mat3;

// Rotation as a unit quaternion (x, y, z, w), w the scalar part; the same order as the bytes of a
// slot position. Nothing here normalises: callers keep it of unit length.
struct Quat
{
    float x, y, z, w;

    // The rotation-free quaternion (0, 0, 0, 1).
    constexpr Quat() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The rotation of a rotation matrix.
    explicit Quat(const Mat3& m);
    // From Euler angles, the convention of Mat3::FromEuler.
    explicit Quat(const Vec3& angles);

    Quat operator-() const { return Quat(-x, -y, -z, -w); }

    // Euler angles (x, y, z) that give this rotation through Mat3::FromEuler.
    Vec3 ToEuler() const;
    float GetLength() const;
    // The rotation angle, 2·acos(w).
    float GetAngle() const;

    // Spherical interpolation along the shorter arc: t = 0 gives a (negated when a·b < 0, the same
    // rotation), t = 1 gives b. The result is not renormalised.
    static Quat Slerp(const Quat& a, const Quat& b, float t);
};

inline Quat operator*(const Quat& q, float s) { return Quat(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quat operator*(float s, const Quat& q) { return q * s; }
inline bool operator==(const Quat& a, const Quat& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool operator!=(const Quat& a, const Quat& b) { return !(a == b); }
inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

static_assert(sizeof(Quat) == 16, "a Quat is stored as four packed floats");
static_assert(std::is_trivially_copyable<Quat>::value, "Quat is copied as raw bytes");
