/*
 * Implements the 3×4 affine transform: products that compose translations, an exact affine
 * inverse, and builders that wrap the Mat3 builders with a translation. The 3×3 block sits at
 * stride 4, so each row's fourth float is translation. That is why SetRotation, GetRotation and
 * the determinant skip indices 3, 7 and 11.
 */
#include "mat34.h"

#include "quat.h"

Mat34::Mat34(const Mat3& rotation, const Vec3& translation)
{
    SetRotation(rotation);
    SetTranslation(translation);
}

Mat34& Mat34::operator*=(const Mat34& o)
{
    *this = *this * o;
    return *this;
}

Mat34& Mat34::operator*=(float s)
{
    for (float& e : m)
        e *= s;
    return *this;
}

Mat34& Mat34::operator/=(float s)
{
    // The reciprocal scales all twelve floats, translation included; s = 0 gives infinities.
    return *this *= 1.0f / s;
}

float Mat34::GetDeterminant() const
{
    // Determinant of the 3×3 block only; the translation floats take no part.
    return m[0] * (m[5] * m[10] - m[6] * m[9])
         - m[1] * (m[4] * m[10] - m[6] * m[8])
         + m[2] * (m[4] * m[9] - m[5] * m[8]);
}

Mat34& Mat34::Invert()
{
    // No singularity check: a block with zero determinant yields inf or NaN everywhere.
    const float r = 1.0f / GetDeterminant();
    // Adjugate of the block times 1/det: the exact inverse, so scales and mirrors undo correctly.
    const float i00 = (m[5] * m[10] - m[6] * m[9]) * r;
    const float i01 = (m[2] * m[9] - m[1] * m[10]) * r;
    const float i02 = (m[1] * m[6] - m[2] * m[5]) * r;
    const float i10 = (m[6] * m[8] - m[4] * m[10]) * r;
    const float i11 = (m[0] * m[10] - m[2] * m[8]) * r;
    const float i12 = (m[2] * m[4] - m[0] * m[6]) * r;
    const float i20 = (m[4] * m[9] - m[5] * m[8]) * r;
    const float i21 = (m[1] * m[8] - m[0] * m[9]) * r;
    const float i22 = (m[0] * m[5] - m[1] * m[4]) * r;
    // The new translation is −R⁻¹·t. Translation(1,2,3) inverts to an identity block with t =
    // (−1,−2,−3). A uniform scale of 2 with t = (4,0,0) inverts to a block of 0.5 and t =
    // (−2,0,0).
    const float tx = m[3], ty = m[7], tz = m[11];
    *this = Mat34(i00, i01, i02, -(i00 * tx + i01 * ty + i02 * tz),
                  i10, i11, i12, -(i10 * tx + i11 * ty + i12 * tz),
                  i20, i21, i22, -(i20 * tx + i21 * ty + i22 * tz));
    return *this;
}

void Mat34::SetRotation(const Mat3& r)
{
    // Copies from stride 3 into stride 4, leaving the translation column untouched.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[4 * i + j] = r.m[3 * i + j];
    }
}

Mat3 Mat34::GetRotation() const
{
    return Mat3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
}

Mat34 Mat34::Translation(const Vec3& v)
{
    return Mat34(Mat3::Identity, v);
}

Mat34 Mat34::Scale(const Vec3& v)
{
    return Mat34(Mat3::Scale(v), Vec3::Zero);
}

Mat34 Mat34::MirrorX()
{
    return Mat34(Mat3::MirrorX(), Vec3::Zero);
}

Mat34 Mat34::MirrorY()
{
    return Mat34(Mat3::MirrorY(), Vec3::Zero);
}

Mat34 Mat34::MirrorZ()
{
    return Mat34(Mat3::MirrorZ(), Vec3::Zero);
}

Mat34 Mat34::RotationX(float angle)
{
    return Mat34(Mat3::RotationX(angle), Vec3::Zero);
}

Mat34 Mat34::RotationY(float angle)
{
    return Mat34(Mat3::RotationY(angle), Vec3::Zero);
}

Mat34 Mat34::RotationZ(float angle)
{
    return Mat34(Mat3::RotationZ(angle), Vec3::Zero);
}

Mat34 Mat34::FromEuler(const Vec3& angles, const Vec3& translation)
{
    return Mat34(Mat3::FromEuler(angles), translation);
}

Mat34 Mat34::FromAxisAngle(const Vec3& axis, float angle)
{
    return Mat34(Mat3::FromAxisAngle(axis, angle), Vec3::Zero);
}

Mat34 Mat34::FromQuat(const Quat& q, const Vec3& translation)
{
    return Mat34(Mat3::FromQuat(q), translation);
}

Mat34 operator*(const Mat34& a, const Mat34& b)
{
    Mat34 r;
    for (int i = 0; i < 3; ++i) {
        const float* ra = a.m + 4 * i;
        for (int j = 0; j < 4; ++j)
            r.m[4 * i + j] = ra[0] * b.m[j] + ra[1] * b.m[4 + j] + ra[2] * b.m[8 + j];
        // The implied fourth row (0,0,0,1) of b adds a's own translation, so the result is a.R·b.t
        // + a.t.
        r.m[4 * i + 3] += ra[3];
    }
    return r;
}

Mat34 operator+(const Mat34& a, const Mat34& b)
{
    Mat34 r;
    // Element by element, translations included.
    for (int i = 0; i < 12; ++i)
        r.m[i] = a.m[i] + b.m[i];
    return r;
}

Mat34 operator-(const Mat34& a, const Mat34& b)
{
    Mat34 r;
    for (int i = 0; i < 12; ++i)
        r.m[i] = a.m[i] - b.m[i];
    return r;
}

Mat34 operator*(const Mat34& a, float s)
{
    Mat34 r = a;
    return r *= s;
}

Mat34 operator*(float s, const Mat34& a)
{
    Mat34 r = a;
    return r *= s;
}

bool operator==(const Mat34& a, const Mat34& b)
{
    // Exact comparison of all twelve floats, with no tolerance.
    for (int i = 0; i < 12; ++i) {
        if (a.m[i] != b.m[i])
            return false;
    }
    return true;
}

Mat34 Inverse(const Mat34& a)
{
    Mat34 r = a;
    return r.Invert();
}
