#include "light.h"

#include "base.h"
#include "log.h"
#include "mat34.h"
#include "tvp_check.h"
#include "valdir.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// OpenGL takes a cut-off of 0 to 90 degrees or 180; any other value is refused and the light
// would silently keep the cone of whichever lamp used it before.
bool IsValidCutOff(float cutOff)
{
    return (cutOff >= 0.0f && cutOff <= 90.0f) || cutOff == 180.0f;
}

} // namespace

Light::Light(const ValDir* folder, const QString& modulePath)
{
    TVP_CHECK(folder);
    if (!folder)
        return;
    m_color.x = folder->GetFloat(QStringLiteral("color.red"), 1.0f);
    m_color.y = folder->GetFloat(QStringLiteral("color.green"), 1.0f);
    m_color.z = folder->GetFloat(QStringLiteral("color.blue"), 1.0f);
    m_spotCutOff = folder->GetFloat(QStringLiteral("spotCutOff"), 180.0f);
    m_spotExponent = folder->GetFloat(QStringLiteral("spotExponent"), 0.0f);
    m_attenuationQuadratic = folder->GetFloat(QStringLiteral("attenuation.quadratic"), 0.0f);
    m_attenuationLinear = folder->GetFloat(QStringLiteral("attenuation.linear"), 0.0f);
    m_attenuationConstant = folder->GetFloat(QStringLiteral("attenuation.constant"), 1.0f);
    m_ambientCoef = folder->GetFloat(QStringLiteral("ambientCoef"), 0.0f);
    m_shadowCasting = folder->GetBool(QStringLiteral("shadowCasting"), false);

    if (!IsValidCutOff(m_spotCutOff)) {
        // A wider cone than 90 degrees becomes the widest one OpenGL has; nonsense becomes none.
        const float fixed = std::isfinite(m_spotCutOff) && m_spotCutOff > 90.0f ? 90.0f : 180.0f;
        tvp::LogWarning(modulePath
            + tr(" - Недопустимый угол конуса светильника (spotCutOff = %1), взят %2")
                  .arg(double(m_spotCutOff))
                  .arg(double(fixed)));
        m_spotCutOff = fixed;
    }
}

LightGlParams Light::ComputeGlParams(const Mat34& world) const
{
    LightGlParams p;
    // Single precision, as the lamp colour is stored; no clamping, so a red of 2 gives 1.2.
    const Vec3 diffuse = m_color * 0.6f;
    const float colour[4] = { diffuse.x, diffuse.y, diffuse.z, 0.5f };
    for (int i = 0; i < 4; ++i) {
        p.ambient[i] = i == 3 ? 0.5f : 0.0f;
        p.diffuse[i] = colour[i];
        p.specular[i] = colour[i];
    }
    // The lamp's local +Z in world space, not normalised again: a scaled lamp keeps the scale.
    Vec3 direction = Vec3::UnitZ;
    direction *= world.GetRotation();
    const Vec3 position = world.GetTranslation();
    for (int i = 0; i < 3; ++i) {
        p.spotDirection[i] = direction[i];
        p.position[i] = position[i];
    }
    p.position[3] = 1.0f;
    p.constantAttenuation = m_attenuationConstant;
    p.linearAttenuation = m_attenuationLinear;
    p.quadraticAttenuation = m_attenuationQuadratic;
    p.spotCutOff = m_spotCutOff;
    p.spotExponent = m_spotExponent;
    return p;
}
