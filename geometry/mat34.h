#pragma once

#include "mat3.h"
#include "vec3.h"

#include <type_traits>

struct Quat;

// Affine transform of everything placed in the room: three rows of four floats, row i being
// (r_i0, r_i1, r_i2, t_i); the left 3×3 block is rotation and scale, the fourth column (floats
// 3, 7, 11) the translation, the fourth row is implied (0, 0, 0, 1). A point p goes to R·p + t,
// and A·B applies B first, so a child's world transform is parent world · local.
class Mat34
{
public:
    float m[12];

    // Identity.
    constexpr Mat34()
        : m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f} {}
    constexpr Mat34(float m00, float m01, float m02, float t0,
                    float m10, float m11, float m12, float t1,
                    float m20, float m21, float m22, float t2)
        : m{m00, m01, m02, t0, m10, m11, m12, t1, m20, m21, m22, t2} {}
    Mat34(const Mat3& rotation, const Vec3& translation);

    static const Mat34 Zero;
    static const Mat34 Identity;

    // Row r, so that mat[r][c] is element (r, c); column 3 is the translation.
    float* operator[](int r) { return m + 4 * r; }
    const float* operator[](int r) const { return m + 4 * r; }
    operator const float*() const { return m; }

    // this = this·o
    Mat34& operator*=(const Mat34& o);
    // Scalar forms scale all twelve floats, the translation included.
    Mat34& operator*=(float s);
    Mat34& operator/=(float s);

    // The trace of the implied 4×4 matrix.
    float GetTrace() const { return m[0] + m[5] + m[10] + 1.0f; }
    // Of the 3×3 block.
    float GetDeterminant() const;
    // In place, the exact affine inverse (scales and mirrors invert too); no singularity test.
    Mat34& Invert();

    void SetTranslation(const Vec3& v) { m[3] = v.x; m[7] = v.y; m[11] = v.z; }
    Vec3 GetTranslation() const { return Vec3(m[3], m[7], m[11]); }
    // The 3×3 block; the translation is left alone.
    void SetRotation(const Mat3& r);
    Mat3 GetRotation() const;

    static Mat34 Translation(const Vec3& v);
    static Mat34 Scale(const Vec3& v);
    static Mat34 MirrorX();
    static Mat34 MirrorY();
    static Mat34 MirrorZ();
    // Same sign rules as the Mat3 builders: RotationZ turns by +angle, RotationX and RotationY by
    // −angle.
    static Mat34 RotationX(float angle);
    static Mat34 RotationY(float angle);
    static Mat34 RotationZ(float angle);
    static Mat34 FromEuler(const Vec3& angles, const Vec3& translation = Vec3::Zero);
    static Mat34 FromAxisAngle(const Vec3& axis, float angle);
    static Mat34 FromQuat(const Quat& q, const Vec3& translation = Vec3::Zero);
};

inline constexpr Mat34 Mat34::Zero{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Mat34 Mat34::Identity{};

Mat34 operator*(const Mat34& a, const Mat34& b);
Mat34 operator+(const Mat34& a, const Mat34& b);
Mat34 operator-(const Mat34& a, const Mat34& b);
Mat34 operator*(const Mat34& a, float s);
Mat34 operator*(float s, const Mat34& a);
bool operator==(const Mat34& a, const Mat34& b);
inline bool operator!=(const Mat34& a, const Mat34& b) { return !(a == b); }

// A copy; the member works in place.
Mat34 Inverse(const Mat34& a);

static_assert(sizeof(Mat34) == 48, "Mat34 is twelve packed floats");
static_assert(std::is_trivially_copyable<Mat34>::value, "Mat34 is copied as raw bytes");
