/*
 * Sets Qt's default OpenGL format and shared-context attribute, finds the global share context,
 * and implements the guard that makes a share-group context current for one scope. The constructor
 * reuses the current context when it already fits; otherwise it records the previous context and
 * surface, then makes current the view's context or the share context on a lazily created
 * offscreen surface. The destructor restores the recorded pair only when the constructor switched.
 * All of it works only on the GUI thread, and elsewhere the guard stays invalid.
 */
#include "scoped_gl_context.h"

#include "log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QThread>

namespace {

// Parented to the application, so that it goes before the platform does.
QPointer<QOffscreenSurface> s_resourceSurface;

// True only when a QGuiApplication exists and the caller runs on its thread; every OpenGL entry
// point here returns early otherwise.
bool IsGuiThread()
{
    return qGuiApp && QThread::currentThread() == qGuiApp->thread();
}

// Created once, with the share context's format so that context can be made current on it; null
// when the platform could not create it, and a failed surface is kept, not retried.
QOffscreenSurface* GetResourceSurface(QOpenGLContext* share)
{
    if (!s_resourceSurface) {
        auto* surface = new QOffscreenSurface(nullptr, qGuiApp);
        surface->setFormat(share->format());
        surface->create();
        s_resourceSurface = surface;
    }
    return s_resourceSurface->isValid() ? s_resourceSurface.data() : nullptr;
}

// Only the first failure of the run is logged; later ones stay silent.
void WarnOnce(const QString& text)
{
    static bool warned = false;
    if (!warned)
        tvp::LogWarning(text);
    warned = true;
}

} // namespace

namespace tvp {

void PrepareOpenGl(int fsaa)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Fixed-function OpenGL 1.1 and display lists need the compatibility profile.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // Any nonzero fsaa asks for four samples.
    if (fsaa != 0)
        format.setSamples(4);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QOpenGLContext* GetResourceContext()
{
    // Off the GUI thread the share context is not offered, even if it exists.
    if (!IsGuiThread())
        return nullptr;
    QOpenGLContext* share = QOpenGLContext::globalShareContext();
    if (!share || !share->isValid())
        return nullptr;
    return share;
}

// Builds and drops a guard: true when some share-group context could be made current, and the
// guard's destructor then puts back the previous state.
bool IsOpenGlAvailable()
{
    ScopedGlContext gl;
    return gl.IsValid();
}

} // namespace tvp

ScopedGlContext::ScopedGlContext(QOpenGLWidget* view)
    : m_view(view)
{
    // m_switched stays false here, so the destructor does nothing.
    if (!IsGuiThread())
        return;
    QOpenGLContext* current = QOpenGLContext::currentContext();
    QOpenGLContext* viewContext = m_view ? m_view->context() : nullptr;
    // An invalid view context counts as none, so the share context is used instead.
    if (viewContext && !viewContext->isValid())
        viewContext = nullptr;
    QOpenGLContext* share = tvp::GetResourceContext();
    // Without a view any context of the share group will do: lists and textures are shared.
    const bool sharing = !m_view && current && share && QOpenGLContext::areSharing(current, share);
    // Already current and suitable: nothing is switched, so the destructor leaves the current
    // context alone.
    if (current && (current == viewContext || current == share || sharing)) {
        m_context = current;
        return;
    }

    m_previous = current;
    m_previousSurface = current ? current->surface() : nullptr;
    if (viewContext) {
        m_view->makeCurrent();
        // makeCurrent returns nothing, so success is checked by comparing the current context
        // afterwards.
        if (QOpenGLContext::currentContext() == viewContext)
            m_context = viewContext;
    } else if (share) {
        QOffscreenSurface* surface = GetResourceSurface(share);
        if (surface && share->makeCurrent(surface))
            m_context = share;
    }
    // Marked switched even on failure, so the destructor still restores or releases whatever the
    // attempt left current.
    m_switched = true;
    if (!m_context)
        WarnOnce(tr("OpenGL недоступен: нет контекста для загрузки текстур и сеток"));
}

ScopedGlContext::~ScopedGlContext()
{
    if (!m_switched)
        return;
    // Put back what Qt had current, so that its own drawing finds its context as it left it.
    if (m_previous && m_previousSurface && m_previous->makeCurrent(m_previousSurface))
        return;
    // Nothing to restore, or restoring failed: the context the guard made current is released.
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        current->doneCurrent();
}
