#pragma once

#include <QColor>
#include <QImage>
#include <QOpenGLWidget>
#include <QTest>

#include <functional>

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
