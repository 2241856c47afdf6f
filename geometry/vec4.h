/*
 * Four packed floats with componentwise arithmetic, indexing and an implicit conversion to a float
 * pointer. Indexing and the pointer conversion treat x, y, z, w as four consecutive floats, and
 * the size check at the end confirms the struct holds exactly those sixteen bytes.
 */
#pragma once

#include "vec3.h"

#include <cmath>
#include <cstring>

// Four floats: OpenGL light positions and colours, handed to GL as a pointer.
// The default constructor leaves the components uninitialised.
struct Vec4
{
    float x, y, z, w;

    Vec4() = default;
    // Explicit so a bare float never turns into a vector inside a mixed expression; Vec4(0.5f)
    // gives (0.5, 0.5, 0.5, 0.5).
    constexpr explicit Vec4(float s) : x(s), y(s), z(s), w(s) {}
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A point for OpenGL: w = 1.
    constexpr explicit Vec4(const Vec3& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}
    // Copies exactly four floats, so p must point at no fewer than four.
    explicit Vec4(const float* p) { std::memcpy(&x, p, sizeof(float) * 4); }

    // Index 0 to 3 selects x, y, z, w in declaration order, with no range check.
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    operator const float*() const { return &x; }

    Vec4 operator-() const { return Vec4(-x, -y, -z, -w); }

    Vec4& operator+=(const Vec4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    Vec4& operator-=(const Vec4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    // Componentwise, not a dot product: (2, 3, 4, 1) *= (0.5, 0.5, 0.5, 1) gives (1, 1.5, 2, 1).
    Vec4& operator*=(const Vec4& v) { x *= v.x; y *= v.y; z *= v.z; w *= v.w; return *this; }
    Vec4& operator/=(const Vec4& v) { x /= v.x; y /= v.y; z /= v.z; w /= v.w; return *this; }
    Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    // Multiplies by the reciprocal, so there is one division instead of four; s = 0 yields
    // infinities or NaN.
    Vec4& operator/=(float s) { return *this *= 1.0f / s; }

    // Includes w, so a point built from a Vec3 with w = 1 has length sqrt(x² + y² + z² + 1); for
    // example, (0, 0, 0, 1) has length 1.
    float GetLength() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    // Over all four components; no zero check.
    Vec4& Normalize() { return *this *= 1.0f / GetLength(); }
};

inline Vec4 operator+(const Vec4& a, const Vec4& b) { return Vec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Vec4 operator-(const Vec4& a, const Vec4& b) { return Vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Vec4 operator*(const Vec4& a, const Vec4& b) { return Vec4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w); }
inline Vec4 operator/(const Vec4& a, const Vec4& b) { return Vec4(a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w); }
inline Vec4 operator*(const Vec4& v, float s) { return Vec4(v.x * s, v.y * s, v.z * s, v.w * s); }
inline Vec4 operator*(float s, const Vec4& v) { return v * s; }
inline Vec4 operator/(const Vec4& v, float s) { return v * (1.0f / s); }

inline bool operator==(const Vec4& a, const Vec4& b)
{
    // Exact float comparison with no tolerance: -0 equals +0, and a NaN component makes any two
    // vectors unequal.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool operator!=(const Vec4& a, const Vec4& b) { return !(a == b); }

static_assert(sizeof(Vec4) == 16, "Vec4 is handed to OpenGL as four packed floats");
