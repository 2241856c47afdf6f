/*
 * Multiplies a Vec3 in place by a row-major 3×3 matrix, or by a 3×4 one whose last column adds
 * translation; Transform forwards to these.
 */
#include "vec3.h"

#include "mat3.h"
#include "mat34.h"

Vec3& Vec3::operator*=(const Mat3& m)
{
    // Results go to temporaries first, since every row still needs the old x, y and z.
    const float tx = m.m[0] * x + m.m[1] * y + m.m[2] * z;
    const float ty = m.m[3] * x + m.m[4] * y + m.m[5] * z;
    const float tz = m.m[6] * x + m.m[7] * y + m.m[8] * z;
    x = tx;
    y = ty;
    z = tz;
    return *this;
}

Vec3& Vec3::operator*=(const Mat34& m)
{
    const float tx = m.m[0] * x + m.m[1] * y + m.m[2] * z + m.m[3];
    const float ty = m.m[4] * x + m.m[5] * y + m.m[6] * z + m.m[7];
    const float tz = m.m[8] * x + m.m[9] * y + m.m[10] * z + m.m[11];
    x = tx;
    y = ty;
    z = tz;
    return *this;
}

Vec3& Vec3::Transform(const Mat3& m)
{
    return *this *= m;
}

Vec3& Vec3::Transform(const Mat34& m)
{
    return *this *= m;
}
