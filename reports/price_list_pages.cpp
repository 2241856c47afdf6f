/*
 * Lays out a price list's heading lines, delivery-term legend and per-line tables onto pages once,
 * in the constructor, and paints any page later from that layout. Layout sizes the columns from
 * their widest texts, then walks the content and places pieces (a text line, a table header or a
 * run of rows) through Place and NewPage, which share the running height m_y. PaintPage replays a
 * page's pieces and draws a header together with the rows piece that follows it as one table.
 * Lengths are in units of UnitsPerInch. PriceListPagedDocument turns a device's page and
 * resolution into those units, then scales and clips the painter before each page is drawn.
 */
#include "price_list_pages.h"

#include "document_output.h"
#include "program_translation.h"
#include "tvp_utils.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The texts are the price list window's own.
QString ListText(const char* text)
{
    // Looked up under the dialog's context, so one translation serves both the window and these
    // pages.
    return QCoreApplication::translate("PriceListDialog", text);
}

// At 720 units an inch and 72 points an inch, a point is 10 units: PaddingX is 30 units, PaddingY
// 15 and GridWidth 5.
constexpr qreal Point = PriceListPages::UnitsPerInch / 72;
// Inside a cell, around its text.
constexpr qreal PaddingX = 3 * Point;
constexpr qreal PaddingY = 1.5 * Point;
// The grid's stroke width; Layout keeps half of it inside the area on each side so the outer lines
// show whole.
constexpr qreal GridWidth = 0.5 * Point;
// Between a heading and its table, between blocks.
constexpr qreal HeadingGap = 3 * Point;
constexpr qreal BlockGap = 10 * Point;
// Where a legend's text begins, after its number.
constexpr qreal LegendIndent = 30 * Point;

// The shares of the table a column other than the name's takes at least, and at most before
// its texts wrap.
constexpr qreal MinShare[] = { 0.1, 0, 0.15, 0.1, 0.06 };
// Indexed by Column (code, name, colour, price, term); the name's entries are unused, since its
// width is whatever the others leave. The largest shares add up to 0.7, so the name keeps at least
// 0.3 of the table.
constexpr qreal MaxShare[] = { 0.2, 0, 0.25, 0.15, 0.1 };

QFont DocumentFont(qreal points, bool bold)
{
    QFont font = tvp::DocumentFont();
    // In units: the pages are drawn at any scale, so the size cannot be in device points.
    font.setPixelSize(int(std::lround(points * Point)));
    font.setBold(bold);
    return font;
}

} // namespace

PriceListTexts PriceListTexts::Translated()
{
    PriceListTexts texts;
    texts.title = ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Прайс-лист"));
    texts.line = ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Линия: %1"));
    texts.date = ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Дата: %1"));
    texts.legendTitle = ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Сроки поставки:"));
    // The headers must stay in Column order, because HeaderHeight, Layout and DrawTable read them
    // by column index.
    texts.headers = QStringList { ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Шифр")),
        ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Название")), ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Цвет")),
        ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Цена (руб)")), ListText(QT_TRANSLATE_NOOP("PriceListDialog", "Срок")) };
    return texts;
}

PriceListPages::PriceListPages(std::shared_ptr<const PriceListContent> content, const QSizeF& area)
    : m_content(std::move(content))
    , m_area(area)
{
    m_fonts[Body] = DocumentFont(10, false);
    m_fonts[Bold] = DocumentFont(10, true);
    m_fonts[Title] = DocumentFont(15, true);
    m_fonts[Heading] = DocumentFont(12, true);
    for (int kind = 0; kind < FontKinds; ++kind) {
        const QFontMetricsF metrics(m_fonts[kind]);
        m_ascent[kind] = metrics.ascent();
        m_lineSpacing[kind] = metrics.height();
    }
    // Last, because Layout reads the fonts, ascents and line spacings set above through Width,
    // Wrap and the height methods.
    Layout();
}

qreal PriceListPages::Width(FontKind font, const QString& text) const
{
    // Codes, names and colours repeat row after row: each is measured once.
    auto it = m_widths[font].constFind(text);
    if (it != m_widths[font].constEnd())
        return it.value();
    // The font's pixel size is in units, so the advance comes out in units with no conversion. The
    // cache is mutable so the const drawing methods can fill it too.
    const qreal width = QFontMetricsF(m_fonts[font]).horizontalAdvance(text);
    m_widths[font].insert(text, width);
    return width;
}

QStringList PriceListPages::Wrap(FontKind font, const QString& text, qreal width) const
{
    // A text that already fits is returned as it stands, with no text layout built.
    if (Width(font, text) <= width)
        return { text };
    // A long word breaks where the documents' tables break it (anywhere only when a piece is
    // still too wide); a line ending at a soft hyphen shows it.
    const QString broken = tvp::BreakLongWords(text);
    QTextLayout layout(broken, m_fonts[font]);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A column's padding can leave a zero or negative width; each line is given at least 1
        // unit.
        line.setLineWidth(std::max<qreal>(width, 1));
        // The space at a break is trimmed so it does not take room or shift right-aligned text.
        QString part = broken.mid(line.textStart(), line.textLength()).trimmed();
        const bool hyphen = part.endsWith(QChar(0x00AD));
        // Soft hyphens and zero-width spaces are dropped from the shown text; only a soft hyphen
        // that ends the line becomes a visible '-'.
        part.remove(QChar(0x00AD)).remove(QChar(0x200B));
        lines << (hyphen ? part + QLatin1Char('-') : part);
    }
    layout.endLayout();
    // If the layout made no line, the text stays whole on one line.
    return lines.isEmpty() ? QStringList { text } : lines;
}

QString PriceListPages::CellText(const PriceListRow& row, int column) const
{
    // Term and any other column number fall to the default.
    switch (column) {
    case Code:
        return row.code;
    case Name:
        return row.name;
    case Colour:
        return row.colour;
    case Price:
        return row.price;
    default:
        return row.term;
    }
}

// Height of a row's tallest cell: its line count times the body line spacing, plus padding. For
// example, a name wrapping into 3 lines at spacing s gives 3s + 30 units. Needs m_columnX, so it
// is only valid once Layout has set the columns.
qreal PriceListPages::RowHeight(const PriceListRow& row) const
{
    qsizetype lines = 1;
    for (int column = 0; column < Columns; ++column)
        lines = std::max(lines, Wrap(Body, CellText(row, column), m_columnX[column + 1] - m_columnX[column] - 2 * PaddingX).size());
    return qreal(lines) * m_lineSpacing[Body] + 2 * PaddingY;
}

// Like RowHeight, but for the bold headers; a missing header reads as empty and counts as one
// line.
qreal PriceListPages::HeaderHeight() const
{
    qsizetype lines = 1;
    for (int column = 0; column < Columns; ++column)
        lines = std::max(lines, Wrap(Bold, m_content->texts.headers.value(column), m_columnX[column + 1] - m_columnX[column] - 2 * PaddingX).size());
    return qreal(lines) * m_lineSpacing[Bold] + 2 * PaddingY;
}

void PriceListPages::NewPage()
{
    m_pages.emplace_back();
    // Pieces are positioned from the page's top, so the running height starts over.
    m_y = 0;
}

// Puts a piece at the running height and advances it by the piece's height, opening a first page
// if none exists. It never checks the fit: callers break pages before calling it.
void PriceListPages::Place(Piece piece)
{
    if (m_pages.empty())
        NewPage();
    piece.top = m_y;
    m_y += piece.height;
    m_pages.back().push_back(std::move(piece));
}

void PriceListPages::Layout()
{
    // The grid's outer lines inside the area, whole.
    const qreal width = m_area.width() - GridWidth;
    const qreal height = m_area.height() - GridWidth / 2;
    // Columns as wide as their widest text, up to their share; the name takes the rest.
    qreal widths[Columns] = {};
    for (int column = 0; column < Columns; ++column) {
        if (column == Name)
            continue;
        qreal widest = Width(Bold, m_content->texts.headers.value(column));
        for (const PriceListContent::Section& section : m_content->sections) {
            for (const PriceListRow& row : section.rows)
                widest = std::max(widest, Width(Body, CellText(row, column)));
        }
        // The extra unit keeps the widest text within the inner width that Wrap tests, so it stays
        // on one line unless a share caps it. Example: a 5000-unit table where the widest code is
        // 300 gives 361, which is raised to Code's minimum of 500.
        widths[column] = std::clamp(widest + 2 * PaddingX + 1, MinShare[column] * width, MaxShare[column] * width);
    }
    widths[Name] = width - widths[Code] - widths[Colour] - widths[Price] - widths[Term];
    m_columnX[0] = GridWidth / 2;
    for (int column = 0; column < Columns; ++column)
        m_columnX[column + 1] = m_columnX[column] + widths[column];

    // Wraps a text to the room right of left and places each line. A line that would pass the foot
    // opens a page, except on an empty page, so a line taller than the page still gets placed.
    const auto text = [this, width, height](FontKind font, const QString& line, qreal left = 0) {
        for (const QString& part : Wrap(font, line, width - left)) {
            Piece piece;
            piece.font = font;
            piece.left = left;
            piece.text = part;
            piece.height = m_lineSpacing[font];
            if (m_y + piece.height > height && m_y > 0)
                NewPage();
            Place(piece);
        }
    };
    NewPage();
    text(Title, m_content->texts.title);
    // Half a body line between the title and what follows, added as space rather than as a piece.
    m_y += m_lineSpacing[Body] / 2;
    if (!m_content->dealer.isEmpty())
        text(Bold, m_content->dealer);
    text(Body, QString(m_content->texts.line).arg(m_content->line));
    text(Body, QString(m_content->texts.date).arg(tvp::DocumentDate(m_content->date)));
    if (!m_content->notice.isEmpty()) {
        m_y += BlockGap;
        text(Bold, m_content->notice);
    }
    if (!m_content->legend.isEmpty()) {
        m_y += BlockGap;
        text(Bold, m_content->texts.legendTitle);
        for (const auto& [term, meaning] : m_content->legend) {
            // The number on its text's first line.
            if (m_y + m_lineSpacing[Body] > height)
                NewPage();
            Piece mark;
            mark.text = term;
            // The mark's height is 0, so Place leaves m_y where it was and the legend text's first
            // line gets the same top.
            Place(mark);
            text(Body, meaning, LegendIndent);
        }
    }

    // One header height serves every section, since every table uses the same headers and columns.
    const qreal header = HeaderHeight();
    // Row heights are kept per section, so DrawTable sizes the cells without measuring the rows
    // again.
    m_rowHeights.resize(size_t(m_content->sections.size()));
    for (int index = 0; index < int(m_content->sections.size()); ++index) {
        const PriceListContent::Section& section = m_content->sections.at(index);
        std::vector<qreal>& rows = m_rowHeights[size_t(index)];
        rows.reserve(size_t(section.rows.size()));
        for (const PriceListRow& row : section.rows)
            rows.push_back(RowHeight(row));
        // A section without rows gets no heading or table.
        if (rows.empty())
            continue;

        // The heading goes where its table begins: with the header and the first row.
        const qreal heading = m_lineSpacing[Heading] + HeadingGap;
        m_y += BlockGap;
        // On a fresh page, m_y equals BlockGap after the gap is added, so a block that does not
        // fit even there does not open an endless run of pages. The heading of a block moved to a
        // new page starts at its top, without the gap.
        if (m_y + heading + header + rows.front() > height && m_y > BlockGap)
            NewPage();
        Piece title;
        title.font = Heading;
        title.text = section.line;
        title.height = heading;
        Place(title);

        int first = 0;
        while (first < int(rows.size())) {
            Piece head;
            head.kind = Piece::Header;
            head.section = index;
            head.height = header;
            Place(head);
            // Rows while they fit; a row taller than a page stands alone on one.
            Piece run;
            run.kind = Piece::Rows;
            run.section = index;
            run.first = first;
            run.last = first;
            qreal y = m_y;
            // The first row of a run is always taken, so each run gets at least one row and the
            // loop always moves on, even if a row is taller than the page.
            while (run.last < int(rows.size()) && (run.last == first || y + rows[size_t(run.last)] <= height)) {
                y += rows[size_t(run.last)];
                ++run.last;
            }
            run.height = y - m_y;
            Place(run);
            first = run.last;
            // A new page is opened only when rows remain; after the last run, m_y stays put for
            // the next section.
            if (first < int(rows.size()))
                NewPage();
        }
    }
}

void PriceListPages::DrawCell(
    QPainter* painter, FontKind font, const QString& text, const QRectF& cell, Qt::Alignment align) const
{
    if (text.isEmpty())
        return;
    const QRectF inner = cell.adjusted(PaddingX, PaddingY, -PaddingX, -PaddingY);
    // The same inner width RowHeight wrapped to, so the drawn lines match the counted row height.
    const QStringList lines = Wrap(font, text, inner.width());
    // The first baseline sits one ascent below the padded top; each further line moves down one
    // line spacing.
    qreal baseline = inner.top() + m_ascent[font];
    for (const QString& line : lines) {
        qreal x = inner.left();
        if (align & Qt::AlignRight)
            x = inner.right() - Width(font, line);
        else if (align & Qt::AlignHCenter)
            x = inner.left() + (inner.width() - Width(font, line)) / 2;
        painter->drawText(QPointF(x, baseline), line);
        baseline += m_lineSpacing[font];
    }
}

// Draws the shaded header, then the rows piece if one is given, and then the grid over them. The
// vertical lines run down to the last row's bottom, or to the header's bottom when there are no
// rows.
void PriceListPages::DrawTable(QPainter* painter, const Piece& header, const Piece* rows) const
{
    const qreal left = m_columnX[0];
    const qreal right = m_columnX[Columns];
    const qreal bottom = rows ? rows->top + rows->height : header.top + header.height;
    painter->fillRect(QRectF(left, header.top, right - left, header.height), QColor(235, 235, 235));

    painter->setFont(m_fonts[Bold]);
    for (int column = 0; column < Columns; ++column) {
        const QRectF cell(m_columnX[column], header.top, m_columnX[column + 1] - m_columnX[column], header.height);
        DrawCell(painter, Bold, m_content->texts.headers.value(column), cell, Qt::AlignHCenter);
    }
    QList<QLineF> grid;
    grid << QLineF(left, header.top, right, header.top) << QLineF(left, header.top + header.height, right, header.top + header.height);
    if (rows) {
        painter->setFont(m_fonts[Body]);
        const PriceListContent::Section& section = m_content->sections.at(rows->section);
        const std::vector<qreal>& heights = m_rowHeights[size_t(rows->section)];
        qreal y = rows->top;
        for (int index = rows->first; index < rows->last; ++index) {
            const PriceListRow& row = section.rows.at(index);
            const qreal height = heights[size_t(index)];
            for (int column = 0; column < Columns; ++column) {
                const QRectF cell(m_columnX[column], y, m_columnX[column + 1] - m_columnX[column], height);
                // Price and term are right-aligned, since their Column values come after Price;
                // code, name and colour are left-aligned.
                DrawCell(painter, Body, CellText(row, column), cell, column >= Price ? Qt::AlignRight : Qt::AlignLeft);
            }
            y += height;
            grid << QLineF(left, y, right, y);
        }
    }
    for (int column = 0; column <= Columns; ++column)
        grid << QLineF(m_columnX[column], header.top, m_columnX[column], bottom);
    painter->setPen(QPen(QColor(96, 96, 96), GridWidth));
    // The grid is drawn after the texts so the shading and cells never cover it; the pen is reset
    // to black after it.
    painter->drawLines(grid);
    painter->setPen(Qt::black);
}

void PriceListPages::PaintPage(QPainter* painter, int index) const
{
    // A page index outside the layout draws nothing.
    if (index < 0 || index >= PageCount())
        return;
    painter->save();
    painter->setPen(Qt::black);
    const std::vector<Piece>& pieces = m_pages[size_t(index)];
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        switch (piece.kind) {
        case Piece::Text:
            painter->setFont(m_fonts[piece.font]);
            painter->drawText(QPointF(piece.left, piece.top + m_ascent[piece.font]), piece.text);
            break;
        case Piece::Header: {
            // Layout places every Rows piece right after its Header. The pair is drawn as one
            // table, and the Rows piece is skipped once consumed.
            const bool withRows = i + 1 < pieces.size() && pieces[i + 1].kind == Piece::Rows;
            DrawTable(painter, piece, withRows ? &pieces[i + 1] : nullptr);
            if (withRows)
                ++i;
            break;
        }
        case Piece::Rows:
            break;
        }
    }
    painter->restore();
}

std::shared_ptr<const PriceListPages> PriceListPagedDocument::MakePages(
    std::shared_ptr<const PriceListContent> content, const QSizeF& area, qreal dpi)
{
    // A pixel short of the text area each way: the line that holds a page must fit on it.
    const QSizeF shown(std::max<qreal>(1, std::floor(area.width()) - 1), std::max<qreal>(1, std::floor(area.height()) - 1));
    // A dpi of zero or less falls back to 96.
    const qreal units = PriceListPages::UnitsPerInch / (dpi > 0 ? dpi : 96);
    return std::make_shared<const PriceListPages>(std::move(content), shown * units);
}

PriceListPagedDocument::PriceListPagedDocument(std::shared_ptr<const PriceListContent> content)
    : m_content(std::move(content))
{
}

void PriceListPagedDocument::LayOut(const QPageLayout& layout, int dpiX, int dpiY)
{
    // In full-page mode the layout's whole page is used, otherwise only its printable part; either
    // way it is converted to device pixels with the given resolution.
    const QRectF page = layout.mode() == QPageLayout::FullPageMode ? layout.fullRect(QPageLayout::Inch)
                                                                   : layout.paintRect(QPageLayout::Inch);
    m_page = QSizeF(page.width() * dpiX, page.height() * dpiY);
    // One centimetre of margin in pixels, taken from the vertical resolution and used on all four
    // sides.
    m_margin = tvp::CentimetreInPixels(dpiY);
    m_pages = MakePages(m_content, QSizeF(m_page.width() - 2 * m_margin, m_page.height() - 2 * m_margin), dpiY);
    // Units to device pixels: at 96 dpi, 96 / 720 ≈ 0.133.
    m_scale = (dpiY > 0 ? dpiY : 96) / PriceListPages::UnitsPerInch;
}

int PriceListPagedDocument::PageCount() const
{
    // Zero until LayOut has made the pages.
    return m_pages ? m_pages->PageCount() : 0;
}

void PriceListPagedDocument::PaintPage(QPainter* painter, int index) const
{
    if (!m_pages)
        return;
    painter->save();
    // Moves the origin to the margin and the painter into units, then clips to the text area, so
    // nothing drawn spills into the margin.
    painter->translate(m_margin, m_margin);
    painter->scale(m_scale, m_scale);
    painter->setClipRect(QRectF(QPointF(0, 0), m_pages->Area()), Qt::IntersectClip);
    m_pages->PaintPage(painter, index);
    painter->restore();
    // The page number is drawn after restore, in device pixels outside the scaled text area.
    tvp::PaintPageNumber(painter, m_page, m_margin, m_margin, index, PageCount());
}
