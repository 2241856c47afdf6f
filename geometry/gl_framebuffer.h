#pragma once

#include <QImage>

#include <functional>

namespace tvp {

// Runs draw into a width × height framebuffer object with depth and stencil buffers (and that many
// samples per pixel, when more than 0) on the current context, the viewport covering it, and puts
// the caller's attributes and matrices back afterwards. The frame as the framebuffer holds it
// (RGBA, premultiplied alpha, samples resolved), top row first; null when the framebuffer cannot
// be made or bound.
QImage DrawIntoFramebuffer(int width, int height, int samples, const std::function<void()>& draw);

} // namespace tvp
