/*
 * Checks the built-in bitmap font without OpenGL: the glyph table's shape, where glyphs sit
 * against the baseline, the arithmetic that places a text by its alignment flags, and Encode's
 * conversion of a QString to one byte per character. A glyph is GlyphHeight consecutive bytes, one
 * per row, read through GetGlyph or pixel by pixel through IsPixelSet. The helpers in the
 * anonymous namespace turn the table into facts the tests assert: blank or not, pixels per row,
 * and the lowest and highest rows used.
 */
#include "bitmap_font.h"

#include <QTest>

#include <algorithm>

// The glyph table, the layout arithmetic of GlFontPrint and the Windows-1251 encoding of texts,
// without OpenGL.
class TestBitmapFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blankExactlyAtControlsAndSpaces();
    void glyphsKeepToSevenColumns();
    void cyrillicLettersAreDistinct();
    void rowsCountFromTheBottom_data();
    void rowsCountFromTheBottom();
    void textOrigin_data();
    void textOrigin();
    void encode_data();
    void encode();
};

namespace {

// A glyph is blank when every row byte is zero.
bool IsBlank(int c)
{
    const unsigned char* g = BitmapFont::GetGlyph(static_cast<unsigned char>(c));
    for (int row = 0; row < BitmapFont::GlyphHeight; ++row) {
        if (g[row] != 0)
            return false;
    }
    return true;
}

int PixelsInRow(unsigned char c, int row)
{
    int n = 0;
    for (int column = 0; column < BitmapFont::GlyphWidth; ++column)
        n += BitmapFont::IsPixelSet(c, column, row) ? 1 : 0;
    return n;
}

// Scans up from row 0; -1 means the glyph has no pixel at all.
int LowestRow(unsigned char c)
{
    for (int row = 0; row < BitmapFont::GlyphHeight; ++row) {
        if (PixelsInRow(c, row) > 0)
            return row;
    }
    return -1;
}

// Scans down from the top row; -1 for a blank glyph.
int HighestRow(unsigned char c)
{
    for (int row = BitmapFont::GlyphHeight - 1; row >= 0; --row) {
        if (PixelsInRow(c, row) > 0)
            return row;
    }
    return -1;
}

} // namespace

void TestBitmapFont::blankExactlyAtControlsAndSpaces()
{
    QCOMPARE(BitmapFont::TableSize, 3840);
    for (int c = 0; c < BitmapFont::GlyphCount; ++c) {
        // Expected blank exactly at the codes up to 32, which covers the control codes and the
        // space, and at 160, the no-break space of Windows-1251.
        const bool expectBlank = c <= 32 || c == 160;
        QVERIFY2(IsBlank(c) == expectBlank, qPrintable(QStringLiteral("glyph 0x%1").arg(c, 2, 16, QLatin1Char('0'))));
    }
}

void TestBitmapFont::glyphsKeepToSevenColumns()
{
    // Bit 0 would be an eighth column, drawn under the next glyph's first one.
    for (int i = 0; i < BitmapFont::TableSize; ++i)
        QVERIFY2((BitmapFont::Glyphs[i] & 1) == 0, qPrintable(QStringLiteral("byte %1").arg(i)));
    // A column of -1 or 7 or an out-of-range row is expected to read as unset.
    QVERIFY(!BitmapFont::IsPixelSet('A', -1, 5));
    QVERIFY(!BitmapFont::IsPixelSet('A', 7, 5));
    QVERIFY(!BitmapFont::IsPixelSet('A', 3, 15));
}

void TestBitmapFont::cyrillicLettersAreDistinct()
{
    // А..я are 0xC0..0xFF in Windows-1251; Ё is 0xA8 and ё 0xB8.
    QList<int> letters;
    // 64 letters from 0xC0 to 0xFF plus the two forms of Ё make 66 glyphs, compared pairwise
    // below.
    for (int c = 0xC0; c <= 0xFF; ++c)
        letters << c;
    letters << 0xA8 << 0xB8;
    for (int i = 0; i < letters.size(); ++i) {
        QVERIFY2(!IsBlank(letters[i]), qPrintable(QString::number(letters[i], 16)));
        for (int j = i + 1; j < letters.size(); ++j) {
            // Compares the GlyphHeight row bytes of glyph i with those of glyph j.
            const bool same = std::equal(BitmapFont::GetGlyph(uchar(letters[i])),
                BitmapFont::GetGlyph(uchar(letters[i])) + BitmapFont::GlyphHeight,
                BitmapFont::GetGlyph(uchar(letters[j])));
            QVERIFY2(!same, qPrintable(QStringLiteral("0x%1 and 0x%2").arg(letters[i], 0, 16).arg(letters[j], 0, 16)));
        }
    }
}

void TestBitmapFont::rowsCountFromTheBottom_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<bool>("descends");

    QTest::newRow("capital rests on row 3") << 0x41 << false; // A
    QTest::newRow("cyrillic capital rests on row 3") << 0xD2 << false; // Т
    QTest::newRow("latin descender") << int('p') << true;
    QTest::newRow("cyrillic descender") << 0xF0 << true; // р
    QTest::newRow("cyrillic capital with a tail") << 0xD6 << true; // Ц
}

void TestBitmapFont::rowsCountFromTheBottom()
{
    QFETCH(int, c);
    QFETCH(bool, descends);
    const uchar glyph = uchar(c);
    // Rows 0 to 2 are below the baseline.
    if (descends)
        QVERIFY(LowestRow(glyph) < 3);
    else
        QCOMPARE(LowestRow(glyph), 3);
    QVERIFY(HighestRow(glyph) <= BitmapFont::GlyphHeight - 1);
}

void TestBitmapFont::textOrigin_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QPoint>("origin");

    // At (100, 50).
    QTest::newRow("0 starts at x") << 0 << 3 << QPoint(100, 50);
    QTest::newRow("1 starts at x") << 1 << 3 << QPoint(100, 50);
    QTest::newRow("2 ends at x: abc starts 21 to the left") << 2 << 3 << QPoint(79, 50);
    QTest::newRow("3 centres: abc starts at 90") << 3 << 3 << QPoint(90, 50);
    // One byte is 7 wide, half of it rounds down to 3, so x is 100 - 3 = 97.
    QTest::newRow("3 rounds the half width down") << 3 << 1 << QPoint(97, 50);
    QTest::newRow("3 with an even width") << 3 << 2 << QPoint(93, 50);
    QTest::newRow("4 keeps y") << 4 << 3 << QPoint(100, 50);
    QTest::newRow("8 lowers y by 15") << 8 << 3 << QPoint(100, 35);
    QTest::newRow("12 raises y by 7") << 12 << 3 << QPoint(100, 57);
    QTest::newRow("5 of the statistics lines") << 5 << 10 << QPoint(100, 50);
    // 15 is centred and raised: four bytes are 28 wide, so x is 100 - 14 = 86 and y is 50 + 7 =
    // 57.
    QTest::newRow("15 of the labels") << 15 << 4 << QPoint(86, 57);
    QTest::newRow("10 ends and lowers") << 10 << 2 << QPoint(86, 35);
    // Only the low four bits count, so this row places the text like align 2: 100 - 21 = 79.
    QTest::newRow("bits above 15 are ignored") << (16 | 32 | 2) << 3 << QPoint(79, 50);
    QTest::newRow("empty text centred stays") << 15 << 0 << QPoint(100, 57);
}

void TestBitmapFont::textOrigin()
{
    QFETCH(int, align);
    QFETCH(int, bytes);
    QFETCH(QPoint, origin);
    QCOMPARE(BitmapFont::GetTextOrigin(100, 50, align, bytes), origin);
    // No spacing between glyphs; zero bytes are zero wide.
    QCOMPARE(BitmapFont::GetTextWidth(bytes), 7 * bytes);
}

void TestBitmapFont::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("statistics line") << QStringLiteral("Треугольников: 24")
                                     << QByteArray("\xD2\xF0\xE5\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA\xEE\xE2: 24");
    QTest::newRow("yo and numero sign") << QStringLiteral("Ёё№") << QByteArray("\xA8\xB8\xB9");
    QTest::newRow("ascii unchanged") << QStringLiteral("FPS: 60") << QByteArray("FPS: 60");
    QTest::newRow("length with a no-break space") << QStringLiteral("1\u00A0м") << QByteArray("1\xA0\xEC");
    // A character Windows-1251 lacks becomes one '?'.
    QTest::newRow("outside windows-1251") << QStringLiteral("a\u65E5b") << QByteArray("a?b");
    // A character outside the basic plane is a surrogate pair in QString but still gives a single
    // '?'.
    QTest::newRow("outside the basic plane") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestBitmapFont::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray encoded = BitmapFont::Encode(text);
    QCOMPARE(encoded, bytes);
    // Not the local 8-bit form, which is UTF-8 here and gives two bytes per Cyrillic letter.
    if (text.toLocal8Bit().size() != text.size())
        QVERIFY(encoded != text.toLocal8Bit());
}

// QTEST_MAIN creates the application object that QTest needs before running the slots.
QTEST_MAIN(TestBitmapFont)
#include "test_bitmap_font.moc"
