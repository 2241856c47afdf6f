/*
 * Checks the drawing functions and the bitmap font by drawing into a real OpenGL context and
 * reading the pixels back. Render sets a paint callback on the test widget. The callback clears to
 * black, turns off depth, lighting, culling, blending and texturing, and sets a pixel-unit
 * projection and white. It then runs one draw, records the GL error and current colour, and copies
 * the framebuffer into a Frame. The font is made once in initTestCase before any window exists,
 * and init and cleanup put it back as the current font. Glyph tests compare every pixel with
 * BitmapFont::IsPixelSet, while primitive tests sample chosen points from a case table.
 */
#include "bitmap_font.h"
#include "box.h"
#include "gl_draw.h"
#include "gl_font.h"
#include "gl_harness.h"
#include "label3d.h"
#include "scoped_gl_context.h"
#include "tvp_utils.h"
#include "vec3.h"

#include <QOpenGLContext>
#include <QTest>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The frame as read back from the framebuffer: window coordinates, row 0 at the bottom.
struct Frame
{
    // Set from the viewport inside the paint callback; rgba holds 4 bytes per pixel, rows packed
    // from the bottom up.
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool IsLit(int x, int y) const
    {
        // Coordinates off the frame count as dark, so IsLitNear and the dark-point checks can
        // probe edges without going out of range.
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        // Row-major index: for width 256, pixel (10, 2) starts at byte 4 * (2 * 256 + 10) = 2088.
        const unsigned char* p = &rgba[size_t(4 * (y * width + x))];
        // Any channel above half brightness counts, so a white line, a grey edge or a single
        // textured colour all read as lit.
        return p[0] > 128 || p[1] > 128 || p[2] > 128;
    }
    // Lines land on one of two pixel rows or columns depending on the rasteriser's rounding.
    bool IsLitNear(int x, int y) const
    {
        // Searches the 3 × 3 block around (x, y), so a point passes if the primitive lit it or any
        // of its eight neighbours.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsLit(x + dx, y + dy))
                    return true;
        return false;
    }
    QColor ColorAt(int x, int y) const
    {
        // Alpha is ignored, so the result compares equal to opaque QColors such as Qt::red.
        const unsigned char* p = &rgba[size_t(4 * (y * width + x))];
        return QColor(p[0], p[1], p[2]);
    }
    int LitCount() const
    {
        // Total lit pixels in the frame, used where a draw must leave the whole frame black.
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += IsLit(x, y) ? 1 : 0;
        return n;
    }
};

// Pixels that differ from the text's glyphs drawn with the lower left of the first glyph at
// (left, bottom) in window coordinates; everything else must stay black. Empty when they match.
QString CompareWithGlyphs(const Frame& frame, int left, int bottom, const QByteArray& bytes)
{
    // Only the first 8 mismatches are kept, so a badly shifted text gives a short message rather
    // than thousands of points.
    QStringList wrong;
    // The expected glyph area is the text's width for this many bytes by GlyphHeight rows, counted
    // up from bottom.
    const int width = BitmapFont::GetTextWidth(int(bytes.size()));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int dx = x - left;
            const int row = y - bottom;
            bool expected = false;
            // Inside that area, column dx selects byte dx / GlyphWidth and the pixel column dx %
            // GlyphWidth within its glyph; the row counts up from the glyph's bottom.
            if (dx >= 0 && dx < width && row >= 0 && row < BitmapFont::GlyphHeight)
                expected = BitmapFont::IsPixelSet(
                    uchar(bytes[dx / BitmapFont::GlyphWidth]), dx % BitmapFont::GlyphWidth, row);
            // The word names the state actually found: an expected pixel that is dark is reported
            // as "unlit".
            if (frame.IsLit(x, y) != expected && wrong.size() < 8)
                wrong << QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(expected ? "unlit" : "lit");
        }
    }
    return wrong.join(QLatin1String(", "));
}

// Pixel units in both projections. The 3D functions get y up, the 2D ones the view's y-down overlay
// projection.
enum class Projection { Pixels3D, Overlay2D };

void SetProjection(Projection projection, int width, int height)
{
    // The projection maps one unit to one pixel so that the test coordinates are pixel positions.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // For the overlay, bottom is height and top is 0, so y grows downward; depth is only -1..1.
    if (projection == Projection::Overlay2D)
        glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    else
        glOrtho(0.0, width, 0.0, height, -10.0, 10.0);
    // Ends with MODELVIEW current and identity, the mode text3DCentresOnTheProjectedPoint expects
    // DrawText3D to leave behind.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

// The drawing functions and the bitmap font drawn in a real context under Xvfb, checked by
// reading the framebuffer back.
class TestGlDraw : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it constructs the application object, so this runs before
    // any Qt GUI set-up.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fontMadeBeforeAnyWindow();
    void printsTheGlyphs_data();
    void printsTheGlyphs();
    void printLeavesStateAsDocumented();
    void printWithoutFontDrawsNothing();
    void deletingTheCurrentFont();
    void primitivesDrawWhereExpected_data();
    void primitivesDrawWhereExpected();
    void texturedRectShowsBottomRowAtTheBottom();
    void text3DCentresOnTheProjectedPoint();

private:
    // Paints one frame: clears to black, sets the projection and white, draws, reads it back.
    Frame Render(Projection projection, const std::function<void()>& draw);

    // The one window every test draws into; its share group also holds m_font's display lists.
    std::unique_ptr<GlTestWidget> m_view;
    // Base of the font's display lists, one list per glyph from m_font to m_font + GlyphCount - 1.
    unsigned m_font = 0;
    // Error raised by the draw alone, since earlier errors are drained before it runs.
    GLenum m_error = GL_NO_ERROR;
    // Current colour after the draw, to check that a draw leaves the white set by Render
    // unchanged.
    QColor m_colourAfter;
};

Frame TestGlDraw::Render(Projection projection, const std::function<void()>& draw)
{
    Frame frame;
    // frame, draw and the members are written only inside this callback, so the results belong to
    // the paint that grabFramebuffer performs.
    m_view->SetPaint([&] {
        GLint viewport[4];
        // The size comes from the viewport rather than the widget, so it matches the pixels
        // glReadPixels returns.
        glGetIntegerv(GL_VIEWPORT, viewport);
        frame.width = viewport[2];
        frame.height = viewport[3];
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        SetProjection(projection, frame.width, frame.height);
        glColor3f(1.0f, 1.0f, 1.0f);
        // Drains errors left by earlier state changes, so m_error reflects only what draw raised.
        while (glGetError() != GL_NO_ERROR) { }
        // One frame's labels, as the view empties the list after every frame.
        ClearLabels3D();
        draw();
        m_error = glGetError();
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        m_colourAfter = QColor::fromRgbF(colour[0], colour[1], colour[2]);
        // GL_PACK_ALIGNMENT 4 adds no padding to rows of 4-byte RGBA pixels, so the buffer size is
        // exactly 4 × width × height.
        frame.rgba.resize(size_t(4 * frame.width * frame.height));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    });
    m_view->grabFramebuffer();
    // Removing the callback keeps a later repaint from calling draw or writing to frame after this
    // function returns.
    m_view->SetPaint({});
    return frame;
}

void TestGlDraw::initTestCase()
{
    // A resource context must exist before GlFontCreate, since no window has been made yet.
    QVERIFY(tvp::GetResourceContext());
    // The view makes its font in its own set-up; made here before any window, it lives in the
    // share group and must draw in the view all the same.
    m_font = GlFontCreate();
    QVERIFY(GlFontIsValid(m_font));
    // Shows that GlFontCreate leaves no context current behind.
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);

    m_view = std::make_unique<GlTestWidget>();
    QVERIFY(m_view->ShowAndWait());
}

void TestGlDraw::cleanupTestCase()
{
    // The font is deleted while the view, and the share group with it, still exist.
    GlFontDelete(m_font);
    m_view.reset();
}

void TestGlDraw::init()
{
    // Tests change g_currentFont, so each one starts and ends with the shared font current.
    g_currentFont = m_font;
    ClearLabels3D();
}

void TestGlDraw::cleanup()
{
    g_currentFont = m_font;
    ClearLabels3D();
}

void TestGlDraw::fontMadeBeforeAnyWindow()
{
    QCOMPARE(g_currentFont, m_font);
    // The lists are queried in the view's own context, which shows they are visible through the
    // share group.
    ScopedGlContext gl(m_view.get());
    QVERIFY(gl.IsValid());
    for (int c = 0; c < BitmapFont::GlyphCount; ++c)
        QVERIFY(glIsList(m_font + GLuint(c)));
    QVERIFY(!GlFontIsValid(0));
    // Neither 0 nor unsigned(-1) counts as a font.
    QVERIFY(!GlFontIsValid(unsigned(-1)));
}

void TestGlDraw::printsTheGlyphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("align");

    // y counts down from the top, as in the view's overlays.
    QTest::newRow("statistics line, left") << QStringLiteral("Треугольников: 24") << 10 << 35 << 5;
    // Text from LengthToText, as dimension labels use it, centred on the middle of the 256-pixel
    // frame.
    QTest::newRow("label, centred on the point") << tvp::LengthToText(1.2f) << 128 << 128 << 15;
    QTest::newRow("ends at x") << QStringLiteral("abc") << 100 << 60 << 2;
    QTest::newRow("a line higher") << QStringLiteral("Ёё№") << 20 << 200 << 8;
    QTest::newRow("every cyrillic capital") << QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ") << 4 << 100 << 1;
    QTest::newRow("every cyrillic small letter") << QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя") << 4 << 240 << 1;
}

void TestGlDraw::printsTheGlyphs()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, align);
    GLfloat raster[4] = {};
    const Frame frame = Render(Projection::Overlay2D, [&] {
        // Font argument 0 makes the call draw with the current font, which init set to m_font.
        GlFontPrint(0, x, y, align, text);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    });
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    // The data rows assume a 256-pixel frame, e.g. the centre at 128 and y up to 240.
    QCOMPARE(frame.height, 256);

    // The font draws one glyph per Windows-1251 byte, so the byte count sets the text's width and
    // advance.
    const QByteArray bytes = tvp::ToWindows1251(text);
    const QPoint origin = BitmapFont::GetTextOrigin(x, y, align, int(bytes.size()));
    const int left = origin.x();
    // Converts the overlay's y-down origin to window rows: an origin y of 40 becomes row 216 in a
    // 256-row frame.
    const int bottom = frame.height - origin.y();
    // The raster position ends one advance per byte further on.
    QCOMPARE(raster[0], GLfloat(left + 7 * bytes.size()));
    QCOMPARE(raster[1], GLfloat(bottom));
    const QString wrong = CompareWithGlyphs(frame, left, bottom, bytes);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestGlDraw::printLeavesStateAsDocumented()
{
    GLint shade = 0, alignment = 0, listBase = -1;
    Render(Projection::Overlay2D, [&] {
        // Non-default values are set first so that changes made by the print show up.
        glShadeModel(GL_FLAT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glListBase(7);
        GlFontPrintf(0, 10, 20, 5, "FPS: %d", 60);
        glGetIntegerv(GL_SHADE_MODEL, &shade);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_LIST_BASE, &listBase);
    });
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    // The print leaves smooth shading and an unpack alignment of 1 whatever was set before,
    // restores the list base and keeps the colour white.
    QCOMPARE(shade, GL_SMOOTH);
    QCOMPARE(alignment, 1);
    QCOMPARE(listBase, 7);
    QCOMPARE(m_colourAfter, QColor(Qt::white));
}

void TestGlDraw::printWithoutFontDrawsNothing()
{
    // With no current font, font argument 0 has nothing to draw with and raises no GL error.
    g_currentFont = 0;
    Frame frame = Render(Projection::Overlay2D, [] { GlFontPrint(0, 10, 20, 5, QStringLiteral("Геометрий: 3")); });
    QCOMPARE(frame.LitCount(), 0);
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));

    g_currentFont = m_font;
    frame = Render(Projection::Overlay2D, [this] {
        // A null text, an invalid font and a null format each draw nothing.
        GlFontPrint(m_font, 10, 20, 5, static_cast<const char*>(nullptr));
        GlFontPrint(unsigned(-1), 10, 20, 5, "abc");
        GlFontPrintf(0, 10, 20, 5, nullptr);
    });
    QCOMPARE(frame.LitCount(), 0);

    // A formatted text longer than the buffer is cut to 255 bytes, not overrun.
    const QByteArray longText(1000, 'W');
    GLfloat raster[4] = {};
    frame = Render(Projection::Overlay2D, [&] {
        // Starting at x = 0, the raster position ends at 255 × 7 = 1785, so exactly 255 bytes were
        // drawn.
        GlFontPrintf(0, 0, 20, 5, "%s", longText.constData());
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    });
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    QVERIFY(frame.LitCount() > 0);
    QCOMPARE(raster[0], GLfloat(255 * 7));
}

void TestGlDraw::deletingTheCurrentFont()
{
    // Making a font also makes it current, as the check of g_currentFont below shows.
    const unsigned second = GlFontCreate();
    QVERIFY(GlFontIsValid(second));
    QVERIFY(second != m_font);
    QCOMPARE(g_currentFont, second);
    GlFontSetCurrent(m_font);
    QCOMPARE(g_currentFont, m_font);
    GlFontSetCurrent(second);

    // Deleting the current font resets g_currentFont to 0 and frees its lists, while the other
    // font's lists stay.
    GlFontDelete(second);
    QCOMPARE(g_currentFont, 0u);
    {
        ScopedGlContext gl(m_view.get());
        // The lists are checked with a context current, since glIsList needs one.
        QVERIFY(!glIsList(second));
        QVERIFY(glIsList(m_font));
    }
    // Deleting another font leaves the current one alone; no font at all is no error.
    GlFontSetCurrent(m_font);
    GlFontDelete(0);
    GlFontDelete(unsigned(-1));
    QCOMPARE(g_currentFont, m_font);
}

namespace {

struct PrimitiveCase
{
    // Used as the row name of the data table.
    const char* name;
    Projection projection;
    // Drawn inside Render with the case's projection and white colour.
    std::function<void()> draw;
    // Window coordinates, y up: lit within a pixel, and black.
    std::vector<QPoint> lit;
    std::vector<QPoint> dark;
    // Number of 3D labels the draw must add.
    int labels;
};

// Corners at .5 place each edge on a pixel centre, so edges land on columns 40 and 200 and rows 60
// and 180.
const Box PixelBox(Vec3(40.5f, 60.5f, -1.0f), Vec3(200.5f, 180.5f, 1.0f));

const std::vector<PrimitiveCase>& PrimitiveCases()
{
    // Built once and reused, since the data function and each test row look cases up by index.
    static const std::vector<PrimitiveCase> cases = {
        { "DrawLine", Projection::Pixels3D, [] { DrawLine(Vec3(20.5f, 30.5f, 0.0f), Vec3(200.5f, 30.5f, 0.0f)); },
            { { 25, 30 }, { 100, 30 }, { 195, 30 } }, { { 100, 40 }, { 215, 30 }, { 10, 30 } }, 0 },
        { "DrawLineY", Projection::Pixels3D, [] { DrawLineY(Vec3(60.5f, 20.5f, 0.0f), 100.0f); },
            { { 60, 30 }, { 60, 110 } }, { { 60, 130 }, { 70, 60 } }, 0 },
        { "DrawWireBox", Projection::Pixels3D, [] { DrawWireBox(PixelBox); },
            { { 120, 60 }, { 200, 120 }, { 40, 120 }, { 120, 180 } }, { { 120, 120 }, { 60, 80 } }, 0 },
        { "DrawSolidBox", Projection::Pixels3D, [] { DrawSolidBox(PixelBox); },
            { { 120, 120 }, { 45, 65 }, { 195, 175 } }, { { 20, 20 }, { 220, 120 }, { 120, 200 } }, 0 },
        { "DrawBoxCorners", Projection::Pixels3D, [] { DrawBoxCorners(PixelBox, 0.25f); },
            { { 60, 60 }, { 40, 75 }, { 180, 180 }, { 200, 165 } },
            { { 120, 60 }, { 40, 120 }, { 120, 120 }, { 120, 180 } }, 0 },
        { "DrawCircle", Projection::Pixels3D, [] { DrawCircle(Vec3(128.5f, 128.5f, 0.0f), 100.0f, 64); },
            { { 228, 128 }, { 128, 228 }, { 28, 128 }, { 128, 28 }, { 199, 199 } }, { { 128, 128 }, { 240, 240 } }, 0 },
        { "DrawCircle without segments", Projection::Pixels3D,
            [] { DrawCircle(Vec3(128.5f, 128.5f, 0.0f), 100.0f, 0); }, {}, {}, 0 },
        { "DrawDimensionLine", Projection::Pixels3D,
            [] { DrawDimensionLine(Vec3(20.5f, 200.5f, 0.0f), Vec3(220.5f, 200.5f, 0.0f)); }, { { 120, 200 } },
            { { 120, 190 } }, 1 },
        { "DrawRect2D", Projection::Overlay2D, [] { DrawRect2D(30, 40, 200, 220); },
            { { 115, 216 }, { 30, 128 }, { 200, 128 }, { 115, 36 } }, { { 115, 128 }, { 20, 128 } }, 0 },
        { "DrawFilledRect2D", Projection::Overlay2D, [] { DrawFilledRect2D(30, 40, 200, 220); },
            { { 115, 128 }, { 35, 210 }, { 195, 40 } }, { { 20, 128 }, { 210, 128 }, { 115, 250 } }, 0 },
        { "DrawTexturedRect2D", Projection::Overlay2D, [] { DrawTexturedRect2D(30, 40, 200, 220); },
            { { 115, 128 }, { 35, 210 }, { 195, 40 } }, { { 20, 128 }, { 210, 128 }, { 115, 250 } }, 0 },
    };
    return cases;
}

} // namespace

// Rows carry only an index, so the std::function and point lists stay in the static table.
void TestGlDraw::primitivesDrawWhereExpected_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < PrimitiveCases().size(); ++i)
        QTest::newRow(PrimitiveCases()[i].name) << int(i);
}

void TestGlDraw::primitivesDrawWhereExpected()
{
    QFETCH(int, index);
    const PrimitiveCase& c = PrimitiveCases()[size_t(index)];
    // Every case runs in the same fresh Render state: black frame, white colour, depth test off.
    const Frame frame = Render(c.projection, c.draw);
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    // None of them sets a colour.
    QCOMPARE(m_colourAfter, QColor(Qt::white));
    for (const QPoint& p : c.lit)
        QVERIFY2(frame.IsLitNear(p.x(), p.y()), qPrintable(QStringLiteral("(%1, %2) unlit").arg(p.x()).arg(p.y())));
    for (const QPoint& p : c.dark)
        QVERIFY2(!frame.IsLit(p.x(), p.y()), qPrintable(QStringLiteral("(%1, %2) lit").arg(p.x()).arg(p.y())));
    // A case with no lit points, such as a circle of 0 segments, must leave the whole frame black.
    if (c.lit.empty())
        QCOMPARE(frame.LitCount(), 0);
    QCOMPARE(GetLabels3D().size(), c.labels);
    // The dimension line from x 20.5 to 220.5 adds one label: length 200 at the midpoint (120.5,
    // 200.5, 0).
    if (c.labels == 1) {
        QCOMPARE(GetLabels3D().first().text, tvp::LengthToText(200.0f));
        QCOMPARE(GetLabels3D().first().position, Vec3(120.5f, 200.5f, 0.0f));
    }
}

void TestGlDraw::texturedRectShowsBottomRowAtTheBottom()
{
    // Texel rows bottom first, as OpenGL stores them: red green, then blue white.
    const unsigned char texels[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
    const Frame frame = Render(Projection::Overlay2D, [&] {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Rows of 2 × 4 = 8 bytes already suit any alignment; 1 just keeps the upload independent
        // of earlier state.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // Nearest filtering keeps each quarter one solid texel colour, and GL_REPLACE ignores the
        // white current colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        // In the overlay, rectangle rows 32..224 map to window rows 224 down to 32, so window row
        // 64 lies in the lower half.
        DrawTexturedRect2D(32, 32, 224, 224);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The texture is made and freed inside the callback, the only place the view's context is
        // current.
        glDeleteTextures(1, &texture);
    });
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    // Window coordinates, y up.
    QCOMPARE(frame.ColorAt(64, 64), QColor(Qt::red));
    QCOMPARE(frame.ColorAt(192, 64), QColor(Qt::green));
    QCOMPARE(frame.ColorAt(64, 192), QColor(Qt::blue));
    QCOMPARE(frame.ColorAt(192, 192), QColor(Qt::white));
    // (16, 16) lies outside the 32..224 rectangle, so it must stay black.
    QVERIFY(!frame.IsLit(16, 16));
}

void TestGlDraw::text3DCentresOnTheProjectedPoint()
{
    GLfloat modelBefore[16], modelAfter[16], projectionBefore[16], projectionAfter[16];
    GLint modeAfter = 0;
    Frame frame = Render(Projection::Pixels3D, [&] {
        // Move the world so that the point (28, 28, 0) lands on pixel (128, 128).
        glTranslatef(100.0f, 100.0f, 0.0f);
        // Matrices are read before and after the call to check that DrawText3D restores both.
        glGetFloatv(GL_MODELVIEW_MATRIX, modelBefore);
        glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
        DrawText3D(Vec3(28.0f, 28.0f, 0.0f), QStringLiteral("Ж"));
        glGetFloatv(GL_MODELVIEW_MATRIX, modelAfter);
        glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
        glGetIntegerv(GL_MATRIX_MODE, &modeAfter);
    });
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    QVERIFY(std::equal(modelBefore, modelBefore + 16, modelAfter));
    QVERIFY(std::equal(projectionBefore, projectionBefore + 16, projectionAfter));
    QCOMPARE(modeAfter, GL_MODELVIEW);
    // Centred as the labels: 3 pixels left of the point, the glyph's middle row on it.
    const QPoint origin = BitmapFont::GetTextOrigin(128, frame.height - 128, 15, 1);
    const QString wrong = CompareWithGlyphs(frame, origin.x(), frame.height - origin.y(), QByteArray("\xC6"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Beyond the far plane: nothing.
    frame = Render(Projection::Pixels3D, [] { DrawText3D(Vec3(128.0f, 128.0f, -20.0f), QStringLiteral("Ж")); });
    QCOMPARE(m_error, GLenum(GL_NO_ERROR));
    QCOMPARE(frame.LitCount(), 0);
}

QTEST_MAIN(TestGlDraw)
#include "test_gl_draw.moc"
