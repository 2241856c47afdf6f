#pragma once

#include "vec3.h"

#include <type_traits>

struct Quat;

// 3×3 matrix of floats, row-major: element (r, c) is m[3r + c]. The rotation and scale part of
// a Mat34, and the transform of directions. A·B applies B first; M·v dots the rows with v.
class Mat3
{
public:
    float m[9];

    // Identity, as Mat34.
    constexpr Mat3() : Mat3(1.0f) {}
    // d on the diagonal: Mat3(0) is zero, Mat3(1) the identity.
    constexpr explicit Mat3(float d) : m{d, 0.0f, 0.0f, 0.0f, d, 0.0f, 0.0f, 0.0f, d} {}
    constexpr Mat3(float m00, float m01, float m02,
                   float m10, float m11, float m12,
                   float m20, float m21, float m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22} {}

    static const Mat3 Zero;
    static const Mat3 Identity;

    // Row r, so that mat[r][c] is element (r, c).
    float* operator[](int r) { return m + 3 * r; }
    const float* operator[](int r) const { return m + 3 * r; }
    operator const float*() const { return m; }

    void SetRow(int i, const Vec3& v) { m[3 * i] = v.x; m[3 * i + 1] = v.y; m[3 * i + 2] = v.z; }
    Vec3 GetRow(int i) const { return Vec3(m[3 * i], m[3 * i + 1], m[3 * i + 2]); }
    void SetColumn(int i, const Vec3& v) { m[i] = v.x; m[i + 3] = v.y; m[i + 6] = v.z; }
    Vec3 GetColumn(int i) const { return Vec3(m[i], m[i + 3], m[i + 6]); }

    Mat3& operator+=(const Mat3& o);
    Mat3& operator-=(const Mat3& o);
    // this = this·o
    Mat3& operator*=(const Mat3& o);
    Mat3& operator*=(float s);
    Mat3& operator/=(float s);

    float GetTrace() const { return m[0] + m[4] + m[8]; }
    float GetDeterminant() const;
    // In place; no test for a singular matrix.
    Mat3& Invert();
    Mat3& Transpose();

    static Mat3 Scale(const Vec3& v);
    static Mat3 MirrorX();
    static Mat3 MirrorY();
    static Mat3 MirrorZ();
    // RotationZ turns by +angle (x towards y). RotationX and RotationY turn by −angle about their
    // axes (right-handed), so RotationX(a) equals FromEuler(−a, 0, 0).
    static Mat3 RotationX(float angle);
    static Mat3 RotationY(float angle);
    static Mat3 RotationZ(float angle);
    // Rz(z)·Ry(y)·Rx(x), right-handed: x is applied first about the fixed x axis, then y, then z.
    static Mat3 FromEuler(const Vec3& angles);
    // The right-handed rotation by −angle about a unit axis, so that about x it equals RotationX.
    static Mat3 FromAxisAngle(const Vec3& axis, float angle);
    // The rotation of a unit quaternion.
    static Mat3 FromQuat(const Quat& q);
};

inline constexpr Mat3 Mat3::Zero{0.0f};
inline constexpr Mat3 Mat3::Identity{1.0f};

Mat3 operator+(const Mat3& a, const Mat3& b);
Mat3 operator-(const Mat3& a, const Mat3& b);
Mat3 operator*(const Mat3& a, const Mat3& b);
Mat3 operator*(const Mat3& a, float s);
Mat3 operator*(float s, const Mat3& a);
Vec3 operator*(const Mat3& a, const Vec3& v);
bool operator==(const Mat3& a, const Mat3& b);
inline bool operator!=(const Mat3& a, const Mat3& b) { return !(a == b); }

// Copies; the members work in place.
Mat3 Inverse(const Mat3& a);
Mat3 Transposed(const Mat3& a);

static_assert(sizeof(Mat3) == 36, "Mat3 is nine packed floats");
static_assert(std::is_trivially_copyable<Mat3>::value, "Mat3 is copied as raw bytes");
