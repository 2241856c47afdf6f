#include "zero_texture.h"

#include "scoped_gl_context.h"

#include <GL/gl.h>

ZeroTexture g_zeroTexture;

namespace {

// Shared by every zero texture and never deleted; it lives in the program's share group.
GLuint g_zeroName = 0;

} // namespace

ZeroTexture::ZeroTexture()
    : Texture(QString(), nullptr)
{ }

unsigned ZeroTexture::GetGlId()
{
    if (g_zeroName == 0) {
        ScopedGlContext gl;
        if (!gl.IsValid())
            return 0;
        glGenTextures(1, &g_zeroName);
    }
    return g_zeroName;
}
