#pragma once

#include "box.h"
#include "vec3.h"

#include <QImage>
#include <QString>

#include <functional>

class ValDir;

// The off-screen drawing shared by the commands that write pictures: a perspective camera that
// frames a box, a multisampled framebuffer with the 3D view's state, and the catalogue's surfaces.

// Picture sides the commands accept.
constexpr int MinImageSide = 16;
constexpr int MaxImageSide = 4096;

// "WxH" with both sides within the limits; false, with the message, otherwise.
bool ParseImageSize(const QString& text, int& width, int& height, const QString& who);
// The number of one of the render modes the user picks; false, with the message, otherwise.
bool ParseRenderMode(const QString& text, int& mode, const QString& who);
// Those modes for a usage text: "0 Realistic, 1 Realistic +, ...".
QString RenderModeList();

// Looks at the middle of the box from the given direction, far enough to see all of it.
struct OffscreenCamera
{
    static constexpr float FieldOfView = 30.0f;

    // How the box is made to fit: its bounding sphere anywhere in view (the box may turn), or its
    // eight corners as seen from this direction (tighter).
    enum Fit { FitSphere, FitCorners };

    Vec3 eye;
    Vec3 centre;
    float nearPlane = 0.01f;
    float farPlane = 100.0f;

    OffscreenCamera(const Box& box, const Vec3& direction, float aspect, Fit fit = FitSphere);
    // Projection and modelview of the current context; the modelview is left selected.
    void Load(float aspect) const;
};

// The catalogue's textures and materials, as the main window loads them; what is missing is said
// on standard error.
void LoadCatalogueSurfaces(ValDir* root, const QString& who);

// Runs draw in a multisampled framebuffer of the current context, width × height, after the
// 3D view's fixed state and a cleared background; all state is put back afterwards. The picture,
// or a null image when the framebuffer cannot be made.
QImage RenderOffscreen(int width, int height, const std::function<void()>& draw);
