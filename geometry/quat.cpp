#include "quat.h"

#include "mat3.h"

#include <cmath>

Quat::Quat(const Mat3& m)
{
    const float tr = m.m[0] + m.m[4] + m.m[8];
    if (tr > 0.0f) {
        const float s = std::sqrt(tr + 1.0f);
        const float f = 0.5f / s;
        w = 0.5f * s;
        x = f * (m[2][1] - m[1][2]);
        y = f * (m[0][2] - m[2][0]);
        z = f * (m[1][0] - m[0][1]);
        return;
    }
    // Work from the largest diagonal element, so that s stays well away from zero.
    int i = 0;
    if (m[1][1] > m[0][0])
        i = 1;
    if (m[2][2] > m[i][i])
        i = 2;
    static const int next[3] = {1, 2, 0};
    const int j = next[i];
    const int k = next[j];
    const float s = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0f);
    const float f = s != 0.0f ? 0.5f / s : 0.0f;
    float v[3];
    v[i] = 0.5f * s;
    v[j] = f * (m[i][j] + m[j][i]);
    v[k] = f * (m[i][k] + m[k][i]);
    w = f * (m[k][j] - m[j][k]);
    x = v[0];
    y = v[1];
    z = v[2];
}

Quat::Quat(const Vec3& angles)
{
    // Half-angle product qz·qy·qx, the order of Mat3::FromEuler.
    const float cx = std::cos(angles.x * 0.5f), sx = std::sin(angles.x * 0.5f);
    const float cy = std::cos(angles.y * 0.5f), sy = std::sin(angles.y * 0.5f);
    const float cz = std::cos(angles.z * 0.5f), sz = std::sin(angles.z * 0.5f);
    x = sx * cy * cz - cx * sy * sz;
    y = cx * sy * cz + sx * cy * sz;
    z = cx * cy * sz - sx * sy * cz;
    w = cx * cy * cz + sx * sy * sz;
}

Vec3 Quat::ToEuler() const
{
    const double l = 2.0 * (double(x) * z - double(w) * y);
    if (std::fabs(l) > 0.999999) {
        // Pitch at ±90°: x and z turn about the same axis, so x is taken as 0.
        const double half = 1.5707963267948966;
        return Vec3(0.0f, float(l > 0.0 ? -half : half),
                    float(std::atan2(-2.0 * (double(x) * y - double(w) * z),
                                     -l * 2.0 * (double(x) * z + double(w) * y))));
    }
    return Vec3(std::atan2(2.0f * (w * x + y * z), w * w - x * x - y * y + z * z),
                float(std::asin(-l)),
                std::atan2(2.0f * (x * y + w * z), w * w + x * x - y * y - z * z));
}

float Quat::GetLength() const
{
    return std::sqrt(x * x + y * y + z * z + w * w);
}

float Quat::GetAngle() const
{
    return 2.0f * std::acos(w);
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t)
{
    Quat from = a;
    float d = Dot(a, b);
    // The shorter arc: q and −q are the same rotation.
    if (d < 0.0f) {
        from = -a;
        d = -d;
    }
    double wa, wb;
    if (1.0f - d > 0.001f) {
        const double theta = std::acos(double(d));
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    } else {
        // Nearly equal: sin θ is too small to divide by.
        wa = 1.0 - t;
        wb = t;
    }
    return Quat(float(wa * from.x + wb * b.x), float(wa * from.y + wb * b.y),
                float(wa * from.z + wb * b.z), float(wa * from.w + wb * b.w));
}
