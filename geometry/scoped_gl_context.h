#pragma once

#include <QCoreApplication>
#include <QPointer>

class QOpenGLContext;
class QOpenGLWidget;
class QSurface;

namespace tvp {

// Call before the QApplication exists (the program's main, the GL tests' initMain): the default
// surface format asks for the compatibility profile with depth 24 and stencil 8 (multisampled when
// fsaa is not 0), and Qt::AA_ShareOpenGLContexts puts every context into one share group, so that
// display lists and textures made before the 3D view exists draw in it.
void PrepareOpenGl(int fsaa = 0);

// The context that serves until the 3D view is initialised: Qt's global share context, made
// current on an offscreen surface. Null when OpenGL is not available (no display, or PrepareOpenGl
// was not called before the application).
QOpenGLContext* GetResourceContext();

// Whether the program can draw with OpenGL here; the 3D view is built only when it can.
bool IsOpenGlAvailable();

} // namespace tvp

// Makes a context of the program's share group current for one scope and puts back what was
// current before. Outside paint Qt may leave another context current, so every entry point that
// touches OpenGL outside paint takes this guard. Given a view, it picks the view's context once the
// view is initialised (what lives in one context only, a framebuffer object, needs that one);
// without, any current context of the share group serves, else the resource context. Inside
// paint it costs a compare or two.
class ScopedGlContext
{
    Q_DECLARE_TR_FUNCTIONS(ScopedGlContext)

public:
    // The view is given by whoever holds it; null for none.
    explicit ScopedGlContext(QOpenGLWidget* view = nullptr);
    ~ScopedGlContext();

    ScopedGlContext(const ScopedGlContext&) = delete;
    ScopedGlContext& operator=(const ScopedGlContext&) = delete;

    // False when no context could be made current: callers then leave OpenGL alone.
    bool IsValid() const { return m_context != nullptr; }
    QOpenGLContext* GetContext() const { return m_context; }

private:
    QOpenGLContext* m_context = nullptr;
    QPointer<QOpenGLWidget> m_view;
    QPointer<QOpenGLContext> m_previous;
    QSurface* m_previousSurface = nullptr;
    bool m_switched = false;
};
