#include "gl_font.h"

#include "bitmap_font.h"
#include "log.h"
#include "scoped_gl_context.h"

#include <QCoreApplication>
#include <QString>

#include <GL/gl.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

unsigned g_currentFont = 0;

namespace {

// The font is free functions; this only gives their messages a translation context.
struct GlFont
{
    Q_DECLARE_TR_FUNCTIONS(GlFont)
};

} // namespace

unsigned GlFontCreate()
{
    ScopedGlContext gl;
    if (!gl.IsValid()) {
        tvp::LogWarning(GlFont::tr("GlFontCreate: нет контекста OpenGL, шрифт не создан"));
        return 0;
    }
    const GLuint base = glGenLists(BitmapFont::GlyphCount);
    if (base == 0) {
        tvp::LogWarning(GlFont::tr("GlFontCreate: не удалось создать списки отображения шрифта"));
        return 0;
    }
    // The bitmaps are unpacked when the lists are compiled, one byte per row: take the default
    // unpack layout whatever texture code left behind.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int c = 0; c < BitmapFont::GlyphCount; ++c) {
        glNewList(base + GLuint(c), GL_COMPILE);
        glBitmap(BitmapFont::GlyphWidth, BitmapFont::GlyphHeight, 0.0f, 0.0f, GLfloat(BitmapFont::GlyphWidth), 0.0f,
            BitmapFont::GetGlyph(static_cast<unsigned char>(c)));
        glEndList();
    }
    glPopClientAttrib();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g_currentFont = base;
    return base;
}

void GlFontDelete(unsigned font)
{
    if (!GlFontIsValid(font))
        return;
    // Printing with font 0 must not reach lists that were freed and may be handed out again.
    if (font == g_currentFont)
        g_currentFont = 0;
    ScopedGlContext gl;
    if (gl.IsValid())
        glDeleteLists(font, BitmapFont::GlyphCount);
}

void GlFontSetCurrent(unsigned font)
{
    g_currentFont = font;
}

bool GlFontIsValid(unsigned font)
{
    return font != 0 && font != unsigned(-1);
}

void GlFontPrint(unsigned font, int x, int y, int align, const char* text)
{
    if (font == 0)
        font = g_currentFont;
    // Without a font the bytes would call whatever lists 1 to 255 are: meshes, materials.
    if (!text || !GlFontIsValid(font))
        return;
    const int n = int(qMin(std::strlen(text), size_t(INT_MAX)));
    const QPoint origin = BitmapFont::GetTextOrigin(x, y, align, n);

    glShadeModel(GL_FLAT);
    glPushAttrib(GL_LIST_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(origin.x(), origin.y());
    glListBase(font);
    glCallLists(n, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
    glShadeModel(GL_SMOOTH);
}

void GlFontPrint(unsigned font, int x, int y, int align, const QString& text)
{
    const QByteArray bytes = BitmapFont::Encode(text);
    GlFontPrint(font, x, y, align, bytes.constData());
}

void GlFontPrintf(unsigned font, int x, int y, int align, const char* format, ...)
{
    if (!format)
        return;
    char buffer[256];
    va_list args;
    va_start(args, format);
    // Bounded: a long argument is cut, never written past the buffer.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0)
        return;
    GlFontPrint(font, x, y, align, buffer);
}
