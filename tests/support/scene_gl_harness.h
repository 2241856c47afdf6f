#pragma once

// What the scene's OpenGL tests share on top of gl_harness.h; only tests that link the scene
// include it.

#include <QPoint>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// The demo project's room (6 × 3.5 m) seen from straight above, one pixel a centimetre: pixel x
// is x × 100, pixel row is (3.5 − y) × 100.
namespace top_view {

constexpr int Width = 600;
constexpr int Height = 350;

inline QPoint Pixel(float x, float y)
{
    return QPoint(int(std::floor(x * 100.0f)), int(std::floor((3.5f - y) * 100.0f)));
}

// Projection and modelview of the current context; the modelview is left selected.
inline void Load()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3.0, 3.0, -1.75, 1.75, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(3.0, 1.75, 10.0, 3.0, 1.75, 0.0, 0.0, 1.0, 0.0);
}

} // namespace top_view
