/*
 * Uploads a texture's image to OpenGL and releases its name. GetGlId works inside a
 * ScopedGlContext for the worker's view: it decodes the image, reads the size limit from the
 * worker or queries it directly, scales the sides to powers of two when the context lacks support
 * for other sizes, and creates a repeating, trilinear-filtered texture whose mip chain
 * UploadWithMipmaps builds. ReleaseGl, also run by the destructor, deletes the name under a guard
 * and resets the flags so the next GetGlId uploads again.
 */
#include "texture.h"

#include "scoped_gl_context.h"
#include "texture_worker.h"
#include "zero_texture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

namespace {

// Builds the mip chain on the OpenGL side: glGenerateMipmap where the context has it, else the
// generate-mipmap texture parameter of OpenGL 1.4.
void UploadWithMipmaps(QOpenGLContext* context, const QImage& image)
{
    QOpenGLFunctions* f = context->functions();
    // The Framebuffers feature is taken as the sign that glGenerateMipmap is available.
    const bool generate = f->hasOpenGLFeature(QOpenGLFunctions::Framebuffers);
    // Pixel-store state belongs to whoever drew last (the bitmap font sets alignment 1).
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Every unpack setting goes back to its default; alignment 4 suits RGBA8888 rows, whose length
    // is always a multiple of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // Set before glTexImage2D so that the upload itself fills the mip levels.
    if (!generate)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(
        GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
    if (generate)
        f->glGenerateMipmap(GL_TEXTURE_2D);
    glPopClientAttrib();
}

} // namespace

Texture::~Texture()
{
    // Calls this class's own release; in a destructor an override would not run anyway.
    Texture::ReleaseGl();
}

unsigned Texture::GetGlId()
{
    if (m_uploaded)
        return m_glId;
    ScopedGlContext gl(m_worker ? m_worker->GetWidget() : nullptr);
    // No context: 0 is returned without marking the texture uploaded, so a later call tries again.
    if (!gl.IsValid())
        return 0;
    // Marked before decoding, so an undecodable image is decoded and warned about once, then keeps
    // the zero texture's name.
    m_uploaded = true;
    const QImage image = GetPreview();

    int limit = m_worker ? m_worker->m_maxTextureSize : 0;
    // Limit unknown: the worker reads it into m_maxTextureSize, or without a worker it is queried
    // from the context now current; a limit still 0 means no clamping.
    if (limit < 1) {
        if (m_worker) {
            m_worker->LogGlCaps();
            limit = m_worker->m_maxTextureSize;
        } else {
            GLint value = 0;
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
            limit = value;
        }
    }
    if (image.width() < 1 || image.height() < 1) {
        m_glId = g_zeroTexture.GetGlId();
        return m_glId;
    }
    QOpenGLContext* context = gl.GetContext();
    // OpenGL 2.0 or the ARB extension take any side length; otherwise, for example, 300×200 with
    // limit 256 clamps to 256×200, then 200 rounds to the nearer power 256, giving 256×256.
    const bool anySize = context->format().version() >= qMakePair(2, 0)
        || context->hasExtension(QByteArrayLiteral("GL_ARB_texture_non_power_of_two"));
    const QImage prepared = PrepareForUpload(image, limit, !anySize);

    // A name left from an earlier upload is deleted before a new one is generated.
    if (m_hasGlName) {
        m_hasGlName = false;
        glDeleteTextures(1, &m_glId);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    UploadWithMipmaps(context, prepared);
    m_uploaded = true;
    m_hasGlName = true;
    // Unbound so later texture calls of the caller do not change this texture.
    glBindTexture(GL_TEXTURE_2D, 0);
    m_glId = name;
    return m_glId;
}

bool Texture::ReleaseGl()
{
    if (m_hasGlName) {
        ScopedGlContext gl(m_worker ? m_worker->GetWidget() : nullptr);
        if (gl.IsValid())
            glDeleteTextures(1, &m_glId);
        m_glId = 0;
    }
    // Flags are reset even when no name was held, so a texture that settled on the zero texture
    // decodes afresh next time.
    m_uploaded = false;
    m_hasGlName = false;
    return true;
}
