/*
 * Implements the row-major 3×3 float matrix: arithmetic, determinant, inverse, transpose and
 * builders for scale, mirror and rotation. The compound operators work in place, and the binary
 * operators copy an operand and apply the matching compound form. Inverse and Transposed likewise
 * copy and call the in-place members.
 */
#include "mat3.h"

#include "quat.h"

#include <cmath>
#include <utility>

Mat3& Mat3::operator+=(const Mat3& o)
{
    for (int i = 0; i < 9; ++i)
        m[i] += o.m[i];
    return *this;
}

Mat3& Mat3::operator-=(const Mat3& o)
{
    for (int i = 0; i < 9; ++i)
        m[i] -= o.m[i];
    return *this;
}

Mat3& Mat3::operator*=(const Mat3& o)
{
    *this = *this * o;
    return *this;
}

Mat3& Mat3::operator*=(float s)
{
    for (float& e : m)
        e *= s;
    return *this;
}

Mat3& Mat3::operator/=(float s)
{
    // Multiplies by the reciprocal, so s = 0 gives infinities rather than a trap.
    return *this *= 1.0f / s;
}

float Mat3::GetDeterminant() const
{
    // Cofactor expansion along the first row, indices as 3r + c.
    return m[0] * (m[4] * m[8] - m[5] * m[7])
         - m[1] * (m[3] * m[8] - m[5] * m[6])
         + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

Mat3& Mat3::Invert()
{
    // There is no singularity check: a zero determinant makes r infinite and every element inf or
    // NaN.
    const float r = 1.0f / GetDeterminant();
    // The adjugate (the transposed cofactor matrix) in row-major order. For example, a.m[1] =
    // m2·m7 − m1·m8 is the cofactor of element (1,0).
    const Mat3 a(m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                 m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                 m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]);
    for (int i = 0; i < 9; ++i)
        m[i] = a.m[i] * r;
    return *this;
}

Mat3& Mat3::Transpose()
{
    // Swaps the three pairs across the diagonal, (0,1)↔(1,0), (0,2)↔(2,0) and (1,2)↔(2,1); the
    // diagonal stays.
    std::swap(m[1], m[3]);
    std::swap(m[2], m[6]);
    std::swap(m[5], m[7]);
    return *this;
}

Mat3 Mat3::Scale(const Vec3& v)
{
    return Mat3(v.x, 0.0f, 0.0f, 0.0f, v.y, 0.0f, 0.0f, 0.0f, v.z);
}

Mat3 Mat3::MirrorX()
{
    return Scale(Vec3(-1.0f, 1.0f, 1.0f));
}

Mat3 Mat3::MirrorY()
{
    return Scale(Vec3(1.0f, -1.0f, 1.0f));
}

Mat3 Mat3::MirrorZ()
{
    return Scale(Vec3(1.0f, 1.0f, -1.0f));
}

Mat3 Mat3::RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // Row 1 is (0, c, s), so y=(0,1,0) goes to (0, c, −s). At angle π/2 that is (0,0,−1), a turn
    // by −angle.
    return Mat3(1.0f, 0.0f, 0.0f,
                0.0f, c, s,
                0.0f, -s, c);
}

Mat3 Mat3::RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return Mat3(c, 0.0f, -s,
                0.0f, 1.0f, 0.0f,
                s, 0.0f, c);
}

Mat3 Mat3::RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // x=(1,0,0) goes to (c, s, 0), so at π/2 it lands on y, a turn by +angle.
    return Mat3(c, -s, 0.0f,
                s, c, 0.0f,
                0.0f, 0.0f, 1.0f);
}

Mat3 Mat3::FromEuler(const Vec3& angles)
{
    const float cx = std::cos(angles.x), sx = std::sin(angles.x);
    const float cy = std::cos(angles.y), sy = std::sin(angles.y);
    const float cz = std::cos(angles.z), sz = std::sin(angles.z);
    // The product Rz·Ry·Rx written out. The bottom row (−sy, cy·sx, cy·cx) has no z terms, because
    // Rz leaves z alone.
    return Mat3(cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx,
                sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx,
                -sy, cy * sx, cy * cx);
}

Mat3 Mat3::FromAxisAngle(const Vec3& axis, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle), k = 1.0f - c;
    const float ux = axis.x, uy = axis.y, uz = axis.z;
    // The axis-angle form with off-diagonal signs flipped against RotationZ. The diagonal
    // u²+(1−u²)c equals 1 on the axis's own component when the axis is a unit axis along x, y or
    // z.
    return Mat3(ux * ux + (1.0f - ux * ux) * c, k * ux * uy + s * uz, k * ux * uz - s * uy,
                k * ux * uy - s * uz, uy * uy + (1.0f - uy * uy) * c, k * uy * uz + s * ux,
                k * ux * uz + s * uy, k * uy * uz - s * ux, uz * uz + (1.0f - uz * uz) * c);
}

Mat3 Mat3::FromQuat(const Quat& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // The unit-quaternion rotation formula. A quaternion that is not unit length gives a matrix
    // that is not a pure rotation.
    return Mat3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y),
                2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),
                2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
}

Mat3 operator+(const Mat3& a, const Mat3& b)
{
    Mat3 r = a;
    return r += b;
}

Mat3 operator-(const Mat3& a, const Mat3& b)
{
    Mat3 r = a;
    return r -= b;
}

Mat3 operator*(const Mat3& a, const Mat3& b)
{
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[3 * i + j] = a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
    }
    return r;
}

Mat3 operator*(const Mat3& a, float s)
{
    Mat3 r = a;
    return r *= s;
}

Mat3 operator*(float s, const Mat3& a)
{
    Mat3 r = a;
    return r *= s;
}

Vec3 operator*(const Mat3& a, const Vec3& v)
{
    Vec3 r = v;
    return r *= a;
}

bool operator==(const Mat3& a, const Mat3& b)
{
    for (int i = 0; i < 9; ++i) {
        // Exact float comparison with no tolerance; a NaN element never compares equal.
        if (a.m[i] != b.m[i])
            return false;
    }
    return true;
}

Mat3 Inverse(const Mat3& a)
{
    Mat3 r = a;
    return r.Invert();
}

Mat3 Transposed(const Mat3& a)
{
    Mat3 r = a;
    return r.Transpose();
}
