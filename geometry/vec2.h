#pragma once

#include <cmath>
#include <cstring>

// Two floats: texture-map positions (u, v) and two-float texturing parameters.
// Like the other math types the components are left uninitialised by the default constructor.
struct Vec2
{
    float x, y;

    Vec2() = default;
    constexpr explicit Vec2(float s) : x(s), y(s) {}
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vec2(const float* p) { std::memcpy(&x, p, sizeof(float) * 2); }

    static const Vec2 Zero;
    static const Vec2 One;
    static const Vec2 UnitX;
    static const Vec2 UnitY;

    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    operator const float*() const { return &x; }

    Vec2 operator-() const { return Vec2(-x, -y); }

    Vec2& operator+=(const Vec2& v) { x += v.x; y += v.y; return *this; }
    Vec2& operator-=(const Vec2& v) { x -= v.x; y -= v.y; return *this; }
    Vec2& operator*=(const Vec2& v) { x *= v.x; y *= v.y; return *this; }
    Vec2& operator/=(const Vec2& v) { x /= v.x; y /= v.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s)
    {
        const float r = 1.0f / s;
        x *= r;
        y *= r;
        return *this;
    }

    float GetLength() const { return std::sqrt(x * x + y * y); }
    // No zero check: a zero vector becomes NaN.
    Vec2& Normalize() { return *this *= 1.0f / GetLength(); }
    // Affine transform in place by a row-major 2×3 matrix of six floats.
    Vec2& Transform(const float m[6])
    {
        const float tx = m[0] * x + m[1] * y + m[2];
        const float ty = m[3] * x + m[4] * y + m[5];
        x = tx;
        y = ty;
        return *this;
    }
};

inline constexpr Vec2 Vec2::Zero{0.0f, 0.0f};
inline constexpr Vec2 Vec2::One{1.0f, 1.0f};
inline constexpr Vec2 Vec2::UnitX{1.0f, 0.0f};
inline constexpr Vec2 Vec2::UnitY{0.0f, 1.0f};

inline Vec2 operator+(const Vec2& a, const Vec2& b) { return Vec2(a.x + b.x, a.y + b.y); }
inline Vec2 operator-(const Vec2& a, const Vec2& b) { return Vec2(a.x - b.x, a.y - b.y); }
inline Vec2 operator*(const Vec2& a, const Vec2& b) { return Vec2(a.x * b.x, a.y * b.y); }
inline Vec2 operator/(const Vec2& a, const Vec2& b) { return Vec2(a.x / b.x, a.y / b.y); }
inline Vec2 operator*(const Vec2& v, float s) { return Vec2(v.x * s, v.y * s); }
inline Vec2 operator*(float s, const Vec2& v) { return Vec2(v.x * s, v.y * s); }
inline Vec2 operator/(const Vec2& v, float s)
{
    const float r = 1.0f / s;
    return Vec2(v.x * r, v.y * r);
}

inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }

inline float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
// The z component of the 3D cross product: positive when b turns counter-clockwise from a.
inline float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

static_assert(sizeof(Vec2) == 8, "Vec2 is handed around as two packed floats");
