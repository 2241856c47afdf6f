#pragma once

// What the scene's OpenGL tests share on top of gl_harness.h; only tests that link the scene
// include it.

#include <QPoint>
#include <QVector3D>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// A parallel view of the current context, one pixel a centimetre, width × height centimetres
// around the point looked at from 10 m along the view: projection and modelview, the modelview
// left selected.
inline void LoadCentimetreView(int width, int height, const QVector3D& at, const QVector3D& along, const QVector3D& up)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-width / 200.0, width / 200.0, -height / 200.0, height / 200.0, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const QVector3D eye = at - 10.0f * along;
    gluLookAt(eye.x(), eye.y(), eye.z(), at.x(), at.y(), at.z(), up.x(), up.y(), up.z());
}

// The demo project's room (6 × 3.5 m) seen from straight above, one pixel a centimetre: pixel x
// is x × 100, pixel row is (3.5 − y) × 100.
namespace top_view {

constexpr int Width = 600;
constexpr int Height = 350;

inline QPoint Pixel(float x, float y)
{
    return QPoint(int(std::floor(x * 100.0f)), int(std::floor((3.5f - y) * 100.0f)));
}

inline void Load()
{
    LoadCentimetreView(Width, Height, QVector3D(3.0f, 1.75f, 0.0f), QVector3D(0.0f, 0.0f, -1.0f), QVector3D(0.0f, 1.0f, 0.0f));
}

} // namespace top_view

// The room (3.5 m deep, 2.8 m high) seen from its side x = max, one pixel a centimetre: pixel x
// is y × 100, pixel row is (2.8 − z) × 100.
namespace side_view {

constexpr int Width = 350;
constexpr int Height = 280;

inline QPoint Pixel(float y, float z)
{
    return QPoint(int(std::floor(y * 100.0f)), int(std::floor((2.8f - z) * 100.0f)));
}

inline void Load()
{
    LoadCentimetreView(Width, Height, QVector3D(0.0f, 1.75f, 1.4f), QVector3D(-1.0f, 0.0f, 0.0f), QVector3D(0.0f, 0.0f, 1.0f));
}

} // namespace side_view
