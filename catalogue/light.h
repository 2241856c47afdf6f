#pragma once

#include "vec3.h"

#include <QCoreApplication>

class Mat34;
class ValDir;

// The same type as OpenGL's GLenum, so that this header pulls in no GL header.
using GLenum = unsigned int;

// What Light::Apply hands to one fixed-function OpenGL light, in OpenGL's own layout.
struct LightGlParams
{
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float spotDirection[3];
    float position[4];
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
    float spotCutOff;
    float spotExponent;
};

// The lamp parameters of a catalogue module, read from its "Light" folder. A plain value: the
// module keeps a copy, and the room scene applies it to an OpenGL light per lamp.
class Light
{
    Q_DECLARE_TR_FUNCTIONS(Light)

public:
    // White point light: no spot cone, no attenuation by distance, no shadows.
    Light() = default;
    // Value names hold dots ("color.red"); they are names in the folder, not paths.
    // modulePath, the catalogue path of the lamp's module, begins its diagnostics.
    explicit Light(const ValDir* folder, const QString& modulePath = QString());

    // The parameters for a lamp placed with world; needs no OpenGL.
    LightGlParams ComputeGlParams(const Mat34& world) const;
    // Sets them on light (GL_LIGHT0 + i) and enables it. Needs a current compatibility context
    // whose modelview maps world to eye space: OpenGL transforms position and spot direction by it.
    void Apply(GLenum light, const Mat34& world) const;

    const Vec3& GetColor() const { return m_color; }
    float GetSpotCutOff() const { return m_spotCutOff; }
    float GetSpotExponent() const { return m_spotExponent; }
    float GetAttenuationQuadratic() const { return m_attenuationQuadratic; }
    float GetAttenuationLinear() const { return m_attenuationLinear; }
    float GetAttenuationConstant() const { return m_attenuationConstant; }
    float GetAmbientCoef() const { return m_ambientCoef; }
    bool IsShadowCasting() const { return m_shadowCasting; }

private:
    Vec3 m_color { 1.0f, 1.0f, 1.0f };
    float m_spotCutOff = 180.0f;
    float m_spotExponent = 0.0f;
    float m_attenuationQuadratic = 0.0f;
    float m_attenuationLinear = 0.0f;
    float m_attenuationConstant = 1.0f;
    float m_ambientCoef = 0.0f;
    bool m_shadowCasting = false;
};
