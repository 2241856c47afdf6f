#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <memory>

class PBufferState;
class QOpenGLContext;
class QOpenGLContextGroup;
class QOpenGLWidget;
class ScopedGlContext;

// An off-screen drawing surface that can be bound as a 2D texture: the room renders its shadow
// silhouettes into six of them. It is a framebuffer object with its own texture (or colour
// renderbuffer) and depth buffer, living in the 3D view's context; making it current saves the
// view's OpenGL state and starts from a fresh context's defaults, and restoring puts the view's
// state back, so the off-screen pass behaves as if it ran in a context of its own. The owner
// (the room) creates and deletes it while the view's context can be made current.
class PBuffer
{
public:
    // Bit set of the constructor's flags.
    enum Flags : unsigned {
        Alpha = 0x001, // 8 alpha bits; the texture is RGBA instead of RGB
        Depth = 0x002, // 24-bit depth buffer
        Stencil = 0x004, // 8-bit stencil buffer
        Accum = 0x008, // accumulation buffer: not available off screen here, Create fails
        DoubleBuffer = 0x010, // accepted and ignored: there is one colour buffer
        Texture1D = 0x020, // not available, Create fails
        Texture2D = 0x040, // bindable as a 2D texture; the object makes its own texture
        CubeMap = 0x080, // not available, Create fails
        Mipmap = 0x100, // mipmapped texture, regenerated after every off-screen pass
    };

    // The only colour buffer that BindTexture and ReleaseTexture accept, with the value callers
    // pass for the front left buffer.
    static constexpr int FrontLeft = 0x2083;

    // Stores the parameters; nothing is created yet. The view, given by its owner, is the one whose
    // context the buffer lives in and is made current outside paint; without one (tools, tests)
    // the buffer lives in the context current at Create, else the resource context.
    PBuffer(int width, int height, unsigned flags, bool shareLists, QOpenGLWidget* view = nullptr);
    ~PBuffer();

    PBuffer(const PBuffer&) = delete;
    PBuffer& operator=(const PBuffer&) = delete;

    // Whether the driver offers framebuffer objects with mipmap generation (OpenGL 3.0 or
    // GL_ARB_framebuffer_object). Asks in the view's context, or in the resource context before
    // the view exists.
    static bool IsSupported();

    // Makes the framebuffer, its attachments and the texture in the 3D view's context, which it
    // makes current when called outside paint. A buffer that already exists is released first.
    // False on any failure; GetLastError then says why.
    bool Create();
    // Saves the current context's state and framebuffer binding, then draws into this buffer
    // from a fresh context's default state. When the buffer cannot be drawn into (not created,
    // its context is gone) the state is still saved, drawing until Restore is discarded, and the
    // result is false. Calls on different buffers nest; a second call on the same buffer before
    // Restore only binds it again.
    bool MakeCurrent();
    // Puts back what MakeCurrent saved and regenerates the mipmaps; false without a preceding
    // MakeCurrent, and then nothing changes.
    bool Restore();
    // Off, Restore leaves the mipmaps out and the texture is read at its own size from then on;
    // on again, the next Restore makes them and reads them. A buffer drawn at every frame while
    // something moves saves their cost, which is as much as the drawing's.
    void SetMipmapsGenerated(bool generated) { m_generateMipmaps = generated; }
    // While this buffer is current, replaces its colour image with source's, which must be of the
    // same size and live in the same context. False when either cannot be drawn or read.
    bool CopyColourFrom(const PBuffer& source);
    // True when the context the buffer lived in was destroyed since Create: its contents and
    // framebuffer are gone and the owner calls Create again.
    bool IsLost() const;
    // Binds the texture to GL_TEXTURE_2D of the current context; it stays bound. False for a
    // buffer other than FrontLeft, without a texture, while the buffer is current, or when the
    // current context does not share the texture.
    bool BindTexture(int buffer);
    // Binds texture 0 to GL_TEXTURE_2D; false under the same conditions as BindTexture.
    bool ReleaseTexture(int buffer);
    // There are no pbuffer attributes to set: always false.
    bool SetAttrib(int attribute, int value);
    // For cube-map buffers only, which cannot be created here: flushes and fails. Other
    // buffers: false without flushing or reporting anything.
    bool SetCubeMapFace(int face);
    // Forgets the reason of the last failure.
    void ClearLastError();
    // Why the last call failed; empty when none did since ClearLastError.
    QString GetLastError() const { return m_lastError; }
    // Releases the framebuffer, the renderbuffers and the texture; the names become 0, the
    // size and flags stay. Restores first when the buffer is current.
    void Destroy();

    // Requested size until Create succeeds, then the real size.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    unsigned GetFlags() const { return m_flags; }
    // Kept as given: the pass runs in the view's own context, so it always sees its lists.
    bool GetShareLists() const { return m_shareLists; }
    // The 2D texture (0 until created, or without Texture2D).
    unsigned GetTexture() const { return m_texture; }
    // The framebuffer object in the view's context (0 until created).
    unsigned GetFramebuffer() const { return m_framebuffer; }
    // Between MakeCurrent and Restore.
    bool IsCurrent() const { return m_state != nullptr; }

private:
    bool Fail(const QString& reason);
    bool SharesTexture() const;
    bool PrepareTextureBinding(int buffer);
    void OnContextDestroyed();
    void ForgetContext();

    int m_width;
    int m_height;
    unsigned m_flags;
    QPointer<QOpenGLWidget> m_view;
    unsigned m_texture = 0;
    bool m_shareLists;

    unsigned m_framebuffer = 0;
    unsigned m_colourBuffer = 0; // colour renderbuffer of a buffer without a texture
    unsigned m_depthBuffer = 0; // depth (and stencil) renderbuffer
    bool m_lost = false;
    // MakeCurrent bound the framebuffer (rather than only discarding the pass).
    bool m_drawing = false;
    bool m_generateMipmaps = true;
    // The texture's minifying filter reads the mipmaps.
    bool m_readsMipmaps = true;
    // The context the framebuffer belongs to, and the share group of the texture and
    // renderbuffers.
    QPointer<QOpenGLContext> m_context;
    QPointer<QOpenGLContextGroup> m_shareGroup;
    QMetaObject::Connection m_contextWatch;

    // What MakeCurrent saved; null when nothing is saved.
    std::unique_ptr<PBufferState> m_state;
    // Held from MakeCurrent to Restore when the view's context had to be made current.
    std::unique_ptr<ScopedGlContext> m_guard;
    QString m_lastError;
};
