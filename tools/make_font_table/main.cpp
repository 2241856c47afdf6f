// make_font_table: writes the 3D view's 7×15 bitmap font (geometry/gl_font_glyphs.cpp) by
// rasterising a monospace TrueType font with Qt, one glyph per Windows-1251 byte.
//
// Run it once, from the source root, and commit the table it writes:
//
//     cmake -S tools/make_font_table -B /tmp/make_font_table -G Ninja
//     cmake --build /tmp/make_font_table
//     /tmp/make_font_table/make_font_table --out geometry/gl_font_glyphs.cpp --preview /tmp/font.png
//
// Options: --font PATH (default DejaVu Sans Mono of Debian's fonts-dejavu-core), --size PIXELS
// (default 12), --out FILE (default standard output), --preview FILE.png (the 256 glyphs enlarged
// on a 16 × 16 grid, for review). It needs no display: it runs on Qt's offscreen platform.
//
// Font licence: DejaVu Sans Mono is Copyright (c) 2003 by Bitstream, Inc., with the DejaVu changes
// in the public domain, under the Bitstream Vera licence, a free licence that allows modified
// designs provided that they are not called "Bitstream" or "Vera" and that the notice goes with
// every copy. The notice is written into the generated table.

#include <QByteArray>
#include <QCommandLineParser>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringDecoder>
#include <QTextStream>

#include <array>
#include <cstdio>

namespace {

constexpr int Width = 7;
constexpr int Height = 15;
// Rows below the baseline: rows 0 to 2, counted from the bottom, hold descenders.
constexpr int Descent = 3;
// Room around the cell while rasterising, to see what would be cut off.
constexpr int Margin = 8;

using Glyph = std::array<unsigned char, Height>;

const char* const LicenceNotice
    = R"(// The glyphs are rendered from DejaVu Sans Mono (Debian package fonts-dejavu-core):
//
// Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark of
// Bitstream, Inc. DejaVu changes are in public domain.
//
// Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts
// accompanying this license ("Fonts") and associated documentation files (the "Font Software"), to
// reproduce and distribute the Font Software, including without limitation the rights to use, copy,
// merge, publish, distribute, and/or sell copies of the Font Software, and to permit persons to whom
// the Font Software is furnished to do so, subject to the following conditions:
//
// The above copyright and trademark notices and this permission notice shall be included in all
// copies of one or more of the Font Software typefaces.
//
// The Font Software may be modified, altered, or added to, and in particular the designs of glyphs
// or characters in the Fonts may be modified and additional glyphs or characters may be added to
// the Fonts, only if the fonts are renamed to names not containing either the words "Bitstream" or
// the word "Vera".
//
// This License becomes null and void to the extent applicable to Fonts or Font Software that has
// been modified and is distributed under the "Bitstream Vera" names.
//
// The Font Software may be sold as part of a larger software package but no copy of one or more of
// the Font Software typefaces may be sold by itself.
//
// THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING
// BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND
// NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR
// THE GNOME FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING ANY GENERAL,
// SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER IN AN ACTION OF CONTRACT, TORT OR
// OTHERWISE, ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER
// DEALINGS IN THE FONT SOFTWARE.
//
// Except as contained in this notice, the names of Gnome, the Gnome Foundation, and Bitstream Inc.,
// shall not be used in advertising or otherwise to promote the sale, use or other dealings in this
// Font Software without prior written authorization from the Gnome Foundation or Bitstream Inc.,
// respectively. For further information, contact: fonts at gnome dot org.
)";

// Control characters, space and no-break space stay blank.
bool IsBlankByte(int c)
{
    return c <= 32 || c == 160;
}

// A hollow box, for byte values without a printable character (DEL and the one unassigned
// Windows-1251 byte), so that every non-blank byte still shows something.
Glyph MissingGlyph()
{
    Glyph g {};
    const unsigned char full = 0xF8; // columns 1 to 5
    const unsigned char sides = 0x88;
    g[Descent] = full;
    for (int row = Descent + 1; row < Descent + 8; ++row)
        g[size_t(row)] = sides;
    g[Descent + 8] = full;
    return g;
}

struct Rendered
{
    Glyph glyph {};
    QString problem;
};

Rendered Render(const QFont& font, const QString& text)
{
    QImage image(Width + 2 * Margin, Height + 2 * Margin, QImage::Format_Grayscale8);
    image.fill(255);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(Margin, Margin + Height - Descent), text);
    }

    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    Rendered out;
    if (right < 0) {
        out.problem = QStringLiteral("renders no pixels");
        return out;
    }
    // A glyph whose ink fits the cell's width but sits off it (a wide bearing) is moved in whole.
    int shift = 0;
    if (right - left + 1 <= Width) {
        if (left < Margin)
            shift = Margin - left;
        else if (right > Margin + Width - 1)
            shift = Margin + Width - 1 - right;
    } else {
        out.problem = QStringLiteral("is %1 pixels wide, cut to %2").arg(right - left + 1).arg(Width);
    }
    if (top < Margin || bottom > Margin + Height - 1)
        out.problem = QStringLiteral("reaches rows %1 to %2 of 0 to %3, cut")
                          .arg(top - Margin)
                          .arg(bottom - Margin)
                          .arg(Height - 1);

    for (int row = 0; row < Height; ++row) {
        // Byte k is pixel row k counted from the bottom; bit 7 is the leftmost pixel.
        const uchar* line = image.constScanLine(Margin + Height - 1 - row);
        unsigned char bits = 0;
        for (int column = 0; column < Width; ++column) {
            const int x = Margin + column - shift;
            if (x >= 0 && x < image.width() && line[x] < 128)
                bits |= uchar(0x80 >> column);
        }
        out.glyph[size_t(row)] = bits;
    }
    return out;
}

QString Describe(int c, const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("0x%1 blank").arg(c, 2, 16, QLatin1Char('0'));
    const char16_t u = text.at(0).unicode();
    QString shown = text;
    if (text == QLatin1String("\\"))
        shown = QStringLiteral("backslash"); // a trailing backslash would continue the comment line
    return QStringLiteral("0x%1 U+%2 %3")
        .arg(c, 2, 16, QLatin1Char('0'))
        .arg(QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0')))
        .arg(shown);
}

QImage Preview(const std::array<Glyph, 256>& glyphs)
{
    constexpr int scale = 4;
    constexpr int cellW = (Width + 2) * scale;
    constexpr int cellH = (Height + 2) * scale;
    QImage image(16 * cellW, 16 * cellH, QImage::Format_RGB32);
    image.fill(QColor(230, 230, 230));
    QPainter painter(&image);
    for (int c = 0; c < 256; ++c) {
        const int x0 = (c % 16) * cellW + scale;
        const int y0 = (c / 16) * cellH + scale;
        painter.fillRect(x0, y0, Width * scale, Height * scale, Qt::white);
        // The baseline, under the glyph.
        painter.fillRect(x0, y0 + (Height - Descent) * scale, Width * scale, 1, QColor(255, 160, 160));
        for (int row = 0; row < Height; ++row)
            for (int column = 0; column < Width; ++column)
                if (glyphs[size_t(c)][size_t(row)] & (0x80 >> column))
                    painter.fillRect(x0 + column * scale, y0 + (Height - 1 - row) * scale, scale, scale, Qt::black);
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the 7x15 bitmap font table of the 3D view."));
    parser.addHelpOption();
    const QCommandLineOption fontOption(QStringLiteral("font"), QStringLiteral("TrueType font file."),
        QStringLiteral("path"), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Pixel size of the font."),
        QStringLiteral("pixels"), QStringLiteral("12"));
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("C++ file to write (default: standard output)."), QStringLiteral("file"));
    const QCommandLineOption previewOption(
        QStringLiteral("preview"), QStringLiteral("PNG of all glyphs, enlarged."), QStringLiteral("file"));
    parser.addOptions({ fontOption, sizeOption, outOption, previewOption });
    parser.process(app);

    const int id = QFontDatabase::addApplicationFont(parser.value(fontOption));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "cannot load the font %s\n", qPrintable(parser.value(fontOption)));
        return 1;
    }
    QFont font(families.first());
    font.setPixelSize(parser.value(sizeOption).toInt());
    // Hard-edged, hinted pixels: what a one-bit glyph needs.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    const QFontMetrics metrics(font);
    std::fprintf(stderr, "%s %dpx: advance %d, ascent %d, descent %d\n", qPrintable(families.first()), font.pixelSize(),
        metrics.horizontalAdvance(QLatin1Char('M')), metrics.ascent(), metrics.descent());

    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) {
        std::fprintf(stderr, "this Qt has no Windows-1251 codec\n");
        return 1;
    }

    std::array<Glyph, 256> glyphs {};
    QStringList comments;
    int problems = 0;
    for (int c = 0; c < 256; ++c) {
        if (IsBlankByte(c)) {
            comments << Describe(c, QString());
            continue;
        }
        const char byte = char(c);
        QString text = decoder.decode(QByteArray(&byte, 1));
        const char16_t u = text.isEmpty() ? 0 : text.at(0).unicode();
        // The soft hyphen is invisible in the font; show it as the hyphen it stands for.
        if (u == 0x00AD)
            text = QStringLiteral("-");
        if (text.isEmpty() || u < 0x20 || u == 0x7F || u == 0xFFFD || (u >= 0x80 && u < 0xA0)
            || !raw.supportsCharacter(text.at(0))) {
            glyphs[size_t(c)] = MissingGlyph();
            comments << QStringLiteral("0x%1 no character, hollow box").arg(c, 2, 16, QLatin1Char('0'));
            continue;
        }
        const Rendered r = Render(font, text);
        glyphs[size_t(c)] = r.glyph;
        comments << Describe(c, text);
        if (!r.problem.isEmpty()) {
            ++problems;
            std::fprintf(stderr, "glyph %s %s\n", qPrintable(comments.last()), qPrintable(r.problem));
        }
    }

    QString source;
    QTextStream out(&source);
    out << "// Generated by tools/make_font_table; do not edit by hand, run the tool again.\n"
        << "// The 3D view's bitmap font: 256 glyphs of 7 x 15 pixels indexed by Windows-1251 byte;\n"
        << "// byte k of a glyph is pixel row k from the bottom, bit 7 the leftmost pixel.\n"
        << "//\n"
        << LicenceNotice << "\n"
        << "#include \"bitmap_font.h\"\n\n"
        << "namespace BitmapFont {\n\n"
        << "const unsigned char Glyphs[TableSize] = {\n";
    for (int c = 0; c < 256; ++c) {
        out << "    ";
        for (int row = 0; row < Height; ++row)
            out << QStringLiteral("0x%1,").arg(glyphs[size_t(c)][size_t(row)], 2, 16, QLatin1Char('0'))
                << (row + 1 < Height ? " " : "");
        out << " // " << comments[c] << "\n";
    }
    out << "};\n\n"
        << "} // namespace BitmapFont\n";
    out.flush();

    const QByteArray bytes = source.toUtf8();
    if (parser.isSet(outOption)) {
        QFile file(parser.value(outOption));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(outOption)));
            return 1;
        }
    } else {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    if (parser.isSet(previewOption) && !Preview(glyphs).save(parser.value(previewOption))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(previewOption)));
        return 1;
    }
    std::fprintf(stderr, "%d glyphs needed cutting\n", problems);
    return 0;
}
