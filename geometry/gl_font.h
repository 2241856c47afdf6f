#pragma once

class QString;

// The 3D view's bitmap font in OpenGL: 256 display lists, one glBitmap per glyph of the table in
// bitmap_font.h, made once in the view's share group. Font arguments are the first display list;
// 0 means the current font. Draw inside a paint of the view (its context current).

// The first display list of the font made last by GlFontCreate (or set with GlFontSetCurrent);
// 0 while there is none.
extern unsigned g_currentFont;

// Sets the pixel unpack alignment to 1, compiles the 256 glyph lists (each glBitmap advances the
// raster position by 7 pixels), makes them the current font and returns the first list; 0 when
// there is no OpenGL context or no lists could be made. Outside paint it takes the context guard.
unsigned GlFontCreate();

// Deletes the font's display lists; 0 and -1 stand for no font and are left alone. Deleting the
// current font leaves no current font.
void GlFontDelete(unsigned font);

void GlFontSetCurrent(unsigned font);

// A list base other than 0 and -1 (what a failed or unset font holds).
bool GlFontIsValid(unsigned font);

// Draws the bytes of text up to its NUL as glyphs at (x, y) in the current projection, in the
// current colour, laid out by align as BitmapFont::GetTextOrigin says. A null text, or no font,
// draws nothing. Switches the shade model to flat and back to smooth and leaves the pixel unpack
// alignment at 1; the list base is kept.
void GlFontPrint(unsigned font, int x, int y, int align, const char* text);

// The same for a Unicode text, sent as Windows-1251 bytes (never the local 8-bit encoding).
void GlFontPrint(unsigned font, int x, int y, int align, const QString& text);

// The same with a printf format; the formatted text is cut at 255 bytes.
void GlFontPrintf(unsigned font, int x, int y, int align, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 5, 6)))
#endif
    ;
