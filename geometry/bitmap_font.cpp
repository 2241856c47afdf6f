#include "bitmap_font.h"

#include "tvp_utils.h"

#include <QString>

namespace BitmapFont {

bool IsPixelSet(unsigned char c, int column, int row)
{
    if (column < 0 || column >= GlyphWidth || row < 0 || row >= GlyphHeight)
        return false;
    return (GetGlyph(c)[row] & (0x80 >> column)) != 0;
}

QPoint GetTextOrigin(int x, int y, int align, int byteCount)
{
    const int width = GetTextWidth(byteCount);
    switch (align & 3) {
    case 2:
        x -= width;
        break;
    case 3:
        x -= width / 2;
        break;
    default:
        break;
    }
    switch (align & 12) {
    case 8:
        y -= GlyphHeight;
        break;
    case 12:
        y += 7;
        break;
    default:
        break;
    }
    return QPoint(x, y);
}

QByteArray Encode(const QString& text)
{
    QByteArray bytes = tvp::ToWindows1251(text);
    // The codec writes the substitute control character, a blank glyph, for what it cannot encode;
    // show it as a question mark.
    bytes.replace('\x1A', '?');
    return bytes;
}

} // namespace BitmapFont
