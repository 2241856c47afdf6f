#include "zero_texture.h"

#include "scoped_gl_context.h"

#include <GL/gl.h>

ZeroTexture g_zeroTexture;

namespace {

// Shared by every zero texture and never deleted; it lives in the program's share group.
GLuint s_zeroName = 0;

} // namespace

ZeroTexture::ZeroTexture()
    : Texture(QString(), nullptr)
{ }

unsigned ZeroTexture::GetGlId()
{
    if (s_zeroName == 0) {
        ScopedGlContext gl;
        if (!gl.IsValid())
            return 0;
        glGenTextures(1, &s_zeroName);
    }
    return s_zeroName;
}
