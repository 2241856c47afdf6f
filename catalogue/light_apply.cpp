/*
 * Sends the values ComputeGlParams works out to one fixed-function OpenGL light and switches it
 * on.
 */
#include "light.h"

#include <GL/gl.h>

void Light::Apply(GLenum light, const Mat34& world) const
{
    const LightGlParams p = ComputeGlParams(world);
    glLightfv(light, GL_AMBIENT, p.ambient);
    glLightfv(light, GL_DIFFUSE, p.diffuse);
    glLightfv(light, GL_SPECULAR, p.specular);
    glLightfv(light, GL_SPOT_DIRECTION, p.spotDirection);
    // The w of 1 makes OpenGL treat the lamp as a point light, not a directional one.
    glLightfv(light, GL_POSITION, p.position);
    glLightf(light, GL_CONSTANT_ATTENUATION, p.constantAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, p.linearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, p.quadraticAttenuation);
    glLightf(light, GL_SPOT_CUTOFF, p.spotCutOff);
    glLightf(light, GL_SPOT_EXPONENT, p.spotExponent);
    glEnable(light);
}
