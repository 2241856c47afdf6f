#pragma once

#include <cmath>
#include <cstring>
#include <type_traits>

class Mat3;
class Mat34;

// The program's point, direction, extent and colour type. Three packed floats: it is stored in
// value trees as exactly 12 bytes, copied raw inside larger records and handed to OpenGL as a
// pointer. The default constructor leaves the components uninitialised.
struct Vec3
{
    float x, y, z;

    Vec3() = default;
    constexpr explicit Vec3(float s) : x(s), y(s), z(s) {}
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vec3(const float* p) { std::memcpy(&x, p, sizeof(float) * 3); }

    static const Vec3 Zero;
    static const Vec3 One;
    static const Vec3 UnitX;
    static const Vec3 UnitY;
    static const Vec3 UnitZ;

    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    operator const float*() const { return &x; }

    Vec3 operator-() const { return Vec3(-x, -y, -z); }

    Vec3& operator+=(const Vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vec3& operator-=(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vec3& operator*=(const Vec3& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
    Vec3& operator/=(const Vec3& v) { x /= v.x; y /= v.y; z /= v.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s)
    {
        const float r = 1.0f / s;
        x *= r;
        y *= r;
        z *= r;
        return *this;
    }

    // v = m·v (rows of m dotted with v): directions, or the rotation part of a transform.
    Vec3& operator*=(const Mat3& m);
    // v = R·v + t: points.
    Vec3& operator*=(const Mat34& m);
    Vec3& Transform(const Mat3& m);
    Vec3& Transform(const Mat34& m);

    float GetLength() const { return std::sqrt(x * x + y * y + z * z); }
    float GetLengthSquared() const { return x * x + y * y + z * z; }
    // No zero check: a zero vector becomes NaN.
    Vec3& Normalize()
    {
        const float r = 1.0f / std::sqrt(x * x + y * y + z * z);
        x *= r;
        y *= r;
        z *= r;
        return *this;
    }
    // Index of the component of greatest magnitude; ties go to x before y, and to x or y before z.
    int GetDominantAxis() const
    {
        const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
        if (az > (ax > ay ? ax : ay))
            return 2;
        return ay > ax ? 1 : 0;
    }
};

inline constexpr Vec3 Vec3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3::UnitX{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::UnitY{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::UnitZ{0.0f, 0.0f, 1.0f};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vec3 operator*(const Vec3& a, const Vec3& b) { return Vec3(a.x * b.x, a.y * b.y, a.z * b.z); }
inline Vec3 operator/(const Vec3& a, const Vec3& b) { return Vec3(a.x / b.x, a.y / b.y, a.z / b.z); }
inline Vec3 operator*(const Vec3& v, float s) { return Vec3(v.x * s, v.y * s, v.z * s); }
inline Vec3 operator*(float s, const Vec3& v) { return Vec3(v.x * s, v.y * s, v.z * s); }
inline Vec3 operator/(const Vec3& v, float s)
{
    const float r = 1.0f / s;
    return Vec3(v.x * r, v.y * r, v.z * r);
}

inline bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed: Cross(UnitX, UnitY) is UnitZ.
inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - b.y * a.z, b.x * a.z - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float Length(const Vec3& v) { return v.GetLength(); }
// A normalised copy; no zero check.
inline Vec3 Normalized(const Vec3& v) { return v / v.GetLength(); }

static_assert(sizeof(Vec3) == 12, "a Vec3 is stored as exactly 12 bytes");
static_assert(std::is_trivially_copyable<Vec3>::value, "Vec3 is copied as raw bytes");
