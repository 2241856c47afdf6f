#include "pbuffer.h"

#include "gl_extensions.h"
#include "pbuffer_state.h"
#include "scoped_gl_context.h"

#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <optional>

namespace {

GLint GetInt(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The framebuffer and renderbuffer bindings that creation changes, put back when it ends.
class FramebufferBindings
{
public:
    explicit FramebufferBindings(QOpenGLContext* context)
        : m_context(context)
        , m_draw(GetInt(GL_DRAW_FRAMEBUFFER_BINDING))
        , m_read(GetInt(GL_READ_FRAMEBUFFER_BINDING))
        , m_renderbuffer(GetInt(GL_RENDERBUFFER_BINDING))
    { }
    ~FramebufferBindings()
    {
        BindFramebufferExactly(m_context, GL_DRAW_FRAMEBUFFER, unsigned(m_draw));
        BindFramebufferExactly(m_context, GL_READ_FRAMEBUFFER, unsigned(m_read));
        m_context->functions()->glBindRenderbuffer(GL_RENDERBUFFER, GLuint(m_renderbuffer));
    }

    FramebufferBindings(const FramebufferBindings&) = delete;
    FramebufferBindings& operator=(const FramebufferBindings&) = delete;

private:
    QOpenGLContext* m_context;
    GLint m_draw;
    GLint m_read;
    GLint m_renderbuffer;
};

} // namespace

PBuffer::PBuffer(int width, int height, unsigned flags, bool shareLists, QOpenGLWidget* view)
    : m_width(width)
    , m_height(height)
    , m_flags(flags)
    , m_view(view)
    , m_shareLists(shareLists)
{ }

PBuffer::~PBuffer()
{
    Destroy();
}

bool PBuffer::IsSupported()
{
    ScopedGlContext gl;
    if (!gl.IsValid())
        return false;
    QOpenGLContext* context = gl.GetContext();
    // The off-screen pass draws with the fixed-function pipeline.
    if (context->isOpenGLES() || !context->functions()->hasOpenGLFeature(QOpenGLFunctions::Framebuffers))
        return false;
    // Framebuffer objects come with glGenerateMipmap in OpenGL 3.0 and in the ARB extension; the
    // older EXT extension names its entry points differently and is not used.
    if (context->format().version() >= qMakePair(3, 0))
        return true;
    return IsGlExtensionSupported("GL_ARB_framebuffer_object");
}

bool PBuffer::Create()
{
    // Again after a loss, or a second time: release what the first creation made.
    Destroy();
    m_lost = false;

    if (m_flags & (Texture1D | CubeMap))
        return Fail(QStringLiteral("1D and cube-map targets are not available"));
    if (m_flags & Accum)
        return Fail(QStringLiteral("framebuffer objects have no accumulation buffer"));
    if (m_width <= 0 || m_height <= 0)
        return Fail(QStringLiteral("invalid size %1 x %2").arg(m_width).arg(m_height));

    ScopedGlContext gl(m_view);
    if (!gl.IsValid())
        return Fail(QStringLiteral("no OpenGL context"));
    if (!IsSupported())
        return Fail(QStringLiteral("framebuffer objects are not supported"));
    QOpenGLContext* context = gl.GetContext();
    QOpenGLFunctions* f = context->functions();

    GLint viewportLimit[2] = { 0, 0 };
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimit);
    int limit = std::min({ GetInt(GL_MAX_RENDERBUFFER_SIZE), viewportLimit[0], viewportLimit[1] });
    if (m_flags & Texture2D)
        limit = std::min(limit, int(GetInt(GL_MAX_TEXTURE_SIZE)));
    // As a pbuffer that is not asked for the largest available size: too large fails.
    if (m_width > limit || m_height > limit) {
        return Fail(
            QStringLiteral("%1 x %2 is larger than the largest buffer, %3 x %3").arg(m_width).arg(m_height).arg(limit));
    }

    // From here on the object holds what it made, also when a later step fails; Destroy
    // releases it.
    m_context = context;
    m_shareGroup = context->shareGroup();
    m_contextWatch = QObject::connect(
        context, &QOpenGLContext::aboutToBeDestroyed, context, [this] { OnContextDestroyed(); }, Qt::DirectConnection);

    const bool alpha = (m_flags & Alpha) != 0;
    FramebufferBindings bindings(context);
    if (m_flags & Texture2D) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (m_flags & Mipmap) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        m_readsMipmaps = true;
        // Without alpha the texture samples alpha 1, as an RGB buffer bound as a texture did.
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, m_width, m_height, 0, alpha ? GL_RGBA : GL_RGB,
            GL_UNSIGNED_BYTE, nullptr);
        // Rendering never triggers automatic mipmap generation; allocate the chain now so that
        // the texture is complete, and regenerate it after every pass.
        if (m_flags & Mipmap)
            f->glGenerateMipmap(GL_TEXTURE_2D);
        // The new texture stays bound to the current unit.
    } else {
        f->glGenRenderbuffers(1, &m_colourBuffer);
        f->glBindRenderbuffer(GL_RENDERBUFFER, m_colourBuffer);
        f->glRenderbufferStorage(GL_RENDERBUFFER, alpha ? GL_RGBA8 : GL_RGB8, m_width, m_height);
    }
    if (m_flags & (Depth | Stencil)) {
        f->glGenRenderbuffers(1, &m_depthBuffer);
        f->glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        // Stencil-only renderbuffers are poorly supported; the packed format gives both.
        f->glRenderbufferStorage(
            GL_RENDERBUFFER, (m_flags & Stencil) ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, m_width, m_height);
    }

    f->glGenFramebuffers(1, &m_framebuffer);
    f->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (m_texture)
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    else
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colourBuffer);
    if (m_depthBuffer) {
        f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
        if (m_flags & Stencil)
            f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    }
    const GLenum status = f->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Fail(QStringLiteral("framebuffer incomplete (0x%1)").arg(status, 4, 16, QLatin1Char('0')));

    // The real size, should the driver have made it different.
    GLint width = 0;
    GLint height = 0;
    if (m_texture) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    } else {
        f->glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
        f->glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    }
    if (width > 0 && height > 0) {
        m_width = width;
        m_height = height;
    }
    return true;
}

bool PBuffer::MakeCurrent()
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (m_state) {
        // A second call before Restore: saving again would put the buffer's own state where the
        // view's belongs, so only bind again.
        if (!m_drawing)
            return Fail(QStringLiteral("the buffer cannot be drawn into"));
        m_context->functions()->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return true;
    }

    const bool usable = m_framebuffer != 0 && !m_lost && m_context;
    if (usable && current != m_context) {
        // Outside paint another context is current: switch to the view's until Restore, as
        // switching to the pbuffer's own context did.
        m_guard = std::make_unique<ScopedGlContext>(m_view);
        if (m_guard->GetContext() != m_context)
            m_guard.reset();
        current = QOpenGLContext::currentContext();
    }
    if (!current)
        return Fail(QStringLiteral("no current OpenGL context"));

    auto state = std::make_unique<PBufferState>();
    if (!state->Save(current)) {
        m_guard.reset();
        return Fail(QStringLiteral("the OpenGL state of the current context cannot be saved"));
    }
    state->ResetToDefaults(m_width, m_height);
    m_drawing = usable && current == m_context;
    if (m_drawing)
        current->functions()->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    else
        // Whatever the pass draws must not land in the view's frame.
        state->DiscardDrawing();
    m_state = std::move(state);
    if (m_drawing)
        return true;
    if (m_lost)
        return Fail(QStringLiteral("the buffer was lost with its context"));
    if (!m_framebuffer || !m_context)
        return Fail(QStringLiteral("the buffer was not created"));
    return Fail(QStringLiteral("the context of the buffer cannot be made current"));
}

bool PBuffer::Restore()
{
    if (!m_state)
        return false;
    QOpenGLContext* context = m_state->GetContext();
    if (!context || context != QOpenGLContext::currentContext())
        return Fail(QStringLiteral("the context that was current before MakeCurrent is not current"));

    m_state->RestoreBindings();
    const bool mipmapped = m_drawing && m_texture && (m_flags & Mipmap);
    if (mipmapped && m_generateMipmaps) {
        // The pass changed level 0 only; the attributes put the texture binding back.
        glBindTexture(GL_TEXTURE_2D, m_texture);
        context->functions()->glGenerateMipmap(GL_TEXTURE_2D);
    }
    m_state->RestoreAttributes();
    if (mipmapped && m_readsMipmaps != m_generateMipmaps) {
        // After the attributes, which would put back a filter they saved for this texture.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_generateMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        m_readsMipmaps = m_generateMipmaps;
    }
    m_state.reset();
    m_drawing = false;
    // Puts back the context that was current before MakeCurrent, when it switched.
    m_guard.reset();
    return true;
}

bool PBuffer::CopyColourFrom(const PBuffer& source)
{
    if (!m_drawing)
        return Fail(QStringLiteral("the buffer is not being drawn into"));
    if (!source.m_framebuffer || source.m_lost || source.m_context != m_context || source.m_width != m_width
        || source.m_height != m_height)
        return Fail(QStringLiteral("the source buffer cannot be read"));
    // The reading binding goes back to this buffer: it is what MakeCurrent left bound.
    QOpenGLExtraFunctions* f = m_context->extraFunctions();
    BindFramebufferExactly(m_context, GL_READ_FRAMEBUFFER, source.m_framebuffer);
    f->glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindFramebufferExactly(m_context, GL_READ_FRAMEBUFFER, m_framebuffer);
    return true;
}

bool PBuffer::IsLost() const
{
    return m_lost;
}

bool PBuffer::SharesTexture() const
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    return current && m_shareGroup && current->shareGroup() == m_shareGroup;
}

bool PBuffer::PrepareTextureBinding(int buffer)
{
    if (buffer != FrontLeft)
        return Fail(QStringLiteral("unknown colour buffer 0x%1").arg(buffer, 0, 16));
    if (!m_texture)
        return Fail(QStringLiteral("the buffer has no texture"));
    if (m_drawing)
        return Fail(QStringLiteral("the buffer is current: it cannot be drawn into and read at once"));
    if (!SharesTexture())
        return Fail(QStringLiteral("the current context does not share the texture"));
    return true;
}

bool PBuffer::BindTexture(int buffer)
{
    if (!PrepareTextureBinding(buffer))
        return false;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    return true;
}

bool PBuffer::ReleaseTexture(int buffer)
{
    if (!PrepareTextureBinding(buffer))
        return false;
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool PBuffer::SetAttrib(int attribute, int value)
{
    return Fail(
        QStringLiteral("attribute 0x%1 = %2 cannot be set on a framebuffer object").arg(attribute, 0, 16).arg(value));
}

bool PBuffer::SetCubeMapFace(int face)
{
    if (!(m_flags & CubeMap))
        return false;
    if (QOpenGLContext::currentContext())
        glFlush();
    return Fail(QStringLiteral("cube-map face %1 cannot be selected on a framebuffer object").arg(face));
}

void PBuffer::ClearLastError()
{
    m_lastError.clear();
}

void PBuffer::Destroy()
{
    if (m_state && !Restore()) {
        // Its context went away or is not current: the saved state cannot be put back anywhere.
        m_state.reset();
        m_drawing = false;
        m_guard.reset();
    }
    if (m_framebuffer || m_colourBuffer || m_depthBuffer || m_texture) {
        // The framebuffer lives in its own context only; the renderbuffers and the texture in
        // every context of the share group.
        std::optional<ScopedGlContext> guard;
        QOpenGLContext* current = QOpenGLContext::currentContext();
        if (!current || (current != m_context && current->shareGroup() != m_shareGroup)) {
            guard.emplace(m_view);
            current = guard->GetContext();
        }
        if (current && m_framebuffer && current == m_context)
            current->functions()->glDeleteFramebuffers(1, &m_framebuffer);
        // Otherwise the framebuffer goes with its context; names of a share group that is gone
        // are merely forgotten, since they may name another group's objects now.
        if (current && m_shareGroup && current->shareGroup() == m_shareGroup) {
            QOpenGLFunctions* f = current->functions();
            if (m_colourBuffer)
                f->glDeleteRenderbuffers(1, &m_colourBuffer);
            if (m_depthBuffer)
                f->glDeleteRenderbuffers(1, &m_depthBuffer);
            if (m_texture)
                glDeleteTextures(1, &m_texture);
        }
    }
    // Cleared so that a second Destroy cannot delete names reused by other objects.
    m_framebuffer = 0;
    m_colourBuffer = 0;
    m_depthBuffer = 0;
    m_texture = 0;
    ForgetContext();
}

void PBuffer::OnContextDestroyed()
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (m_framebuffer && current == m_context)
        current->functions()->glDeleteFramebuffers(1, &m_framebuffer);
    // The framebuffer is gone with the context; the texture and renderbuffers live on in the
    // share group until Create or Destroy releases them.
    m_framebuffer = 0;
    m_lost = true;
    if (m_state && m_state->GetContext() == m_context) {
        m_state.reset();
        m_drawing = false;
        m_guard.reset();
    }
    QObject::disconnect(m_contextWatch);
    m_context = nullptr;
}

void PBuffer::ForgetContext()
{
    QObject::disconnect(m_contextWatch);
    m_context = nullptr;
    m_shareGroup = nullptr;
}

bool PBuffer::Fail(const QString& reason)
{
    m_lastError = reason;
    return false;
}
