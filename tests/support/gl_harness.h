#pragma once

#include "gl_framebuffer.h"

#include <QColor>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QString>
#include <QSurfaceFormat>
#include <QTest>

#include <GL/gl.h>

#include <functional>
#include <utility>

// What the OpenGL tests share. They carry the CTest label "gl" and run under Xvfb; tests of the
// program's own context set-up call tvp::PrepareOpenGl in their initMain instead of using
// OffscreenGlContext.

// A compatibility-profile context current on an offscreen surface while it lives, for
// fixed-function code that needs no window and none of the program's contexts.
class OffscreenGlContext
{
public:
    OffscreenGlContext()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        m_context.setFormat(format);
        if (!m_context.create())
            return;
        m_surface.setFormat(m_context.format());
        m_surface.create();
        m_current = m_context.makeCurrent(&m_surface);
    }
    ~OffscreenGlContext()
    {
        if (m_current)
            m_context.doneCurrent();
    }

    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    bool IsCurrent() const { return m_current; }
    QOpenGLContext* GetContext() { return &m_context; }

private:
    // The surface goes before the context, as declared in reverse.
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    bool m_current = false;
};

// A 3D view stand-in for the GL tests: paints with the given function, fixed size.
class GlTestWidget : public QOpenGLWidget
{
public:
    explicit GlTestWidget(std::function<void()> paint = {})
        : m_paint(std::move(paint))
    {
        resize(256, 256);
    }

    bool IsInitialised() const { return m_initialised; }
    void SetPaint(std::function<void()> paint) { m_paint = std::move(paint); }

    // Shows the widget and waits for its context.
    bool ShowAndWait()
    {
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return false;
        return QTest::qWaitFor([this] { return m_initialised; });
    }

protected:
    void initializeGL() override { m_initialised = true; }
    void paintGL() override
    {
        if (m_paint)
            m_paint();
    }

private:
    std::function<void()> m_paint;
    bool m_initialised = false;
};

// Runs draw into a width × height framebuffer with depth and stencil buffers on the current context,
// the viewport covering it, and puts the caller's state and matrices back afterwards. The frame with
// its top row first, the alpha left out; null when the framebuffer cannot be bound.
inline QImage DrawIntoFramebuffer(int width, int height, const std::function<void()>& draw)
{
    QImage image = tvp::DrawIntoFramebuffer(width, height, 0, draw);
    // The colours as OpenGL holds them: the alpha is dropped, not divided out.
    if (image.format() == QImage::Format_ARGB32_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    else if (image.format() == QImage::Format_RGBA8888_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGBX8888);
    return image.convertToFormat(QImage::Format_RGBX8888);
}

// Whether a pixel of a grabbed frame is near a colour.
inline bool PixelNear(const QImage& image, int x, int y, const QColor& expected, int tolerance = 10)
{
    const QColor c = image.pixelColor(x, y);
    return qAbs(c.red() - expected.red()) <= tolerance && qAbs(c.green() - expected.green()) <= tolerance
        && qAbs(c.blue() - expected.blue()) <= tolerance;
}

inline QString PixelText(const QImage& image, int x, int y)
{
    return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
}
