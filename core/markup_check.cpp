#include "tvp_utils.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace tvp {

namespace {

// Qt's bound on a cell's column span.
constexpr int MaxColumnSpan = 20480;

// Qt's HTML reader is not linear in what it reads: for each tag it walks up the elements still
// open, and for each element once more for every ancestor through every style rule read so far
// (an element inherits its ancestors' backgrounds); a table makes every cell of its grid, spans
// included. Deep nesting, large style sheets and wide spans so take minutes before anything is
// laid out. This reads the tags as that reader does (spaces after "<", quoted names, comments,
// attributes, "/" before ">") and keeps the elements it may still hold open: the same ones where
// the reader's repair of broken mark-up is known, more where it is not, so that the work counted
// is never less than the reader's.
class ReadingCost
{
public:
    explicit ReadingCost(const QString& html);
    // Steps of the reader's walks, and the cells of the tables it makes.
    double Work() const { return m_work; }
    double Cells() const;

    // A node costs the reader some microseconds, as much as a walk over this many elements; a
    // table some more.
    static constexpr double NodeWork = 100;
    static constexpr double TableWork = 600;
    // Reading a picture in goes over its whole paragraph again, pictures before it included.
    static constexpr double PictureWork = 15;
    static constexpr double MaxWork = 1e7;

private:
    enum Name : int {
        Unknown = -1,
        Table,
        Tr,
        Td,
        Th,
        Thead,
        Tbody,
        Tfoot,
        Caption,
        Dl,
        Dt,
        Dd,
        P,
        Li,
        Head,
        Body,
        Style
    };
    struct Open
    {
        int name;
        // The grid of the table this element is or belongs to; -1 when none is known.
        int grid = -1;
        // A row: the columns its cells span, and whether its table is not known.
        qint64 width = 0;
        bool loose = false;
    };
    struct Grid
    {
        qint64 rows = 0;
        qint64 width = 0;
        // Columns of cells spanning rows, which later rows of the table may have beside their own.
        qint64 spans = 0;
    };
    struct Cell
    {
        qint64 columns = 1;
        bool spansRows = false;
    };

    void Read();
    bool Has(QChar c, qsizetype ahead = 0) const { return m_pos + ahead < m_len && m_text.at(m_pos + ahead) == c; }
    void EatSpace();
    QString Word(bool* certain);
    void Attributes(Cell* cell);
    void Tag();
    void OpenTag();
    void CloseTag();
    int NameOf(const QString& name);

    // The nearest open element of that name, -1 when there is none.
    qsizetype Nearest(int name);
    qsizetype Last(std::vector<qsizetype>& places, int name);
    bool Firm(qsizetype at) const { return at >= m_firm; }
    void Push(const Open& open);
    void CutTo(qsizetype size);
    // What the reader did with the elements open is not known: none of them is counted on.
    void Loosen() { m_firm = qsizetype(m_open.size()); }
    int NewGrid(qint64 rows);
    void AddCell(qsizetype row, const Cell& cell);
    void AddLooseCell(const Cell& cell);
    void OpenCell(int name, bool closed, const Cell& cell);
    void OpenRow(bool closed);
    // An element the reader puts under the nearest open one of these names, or at the top when
    // there is none.
    void OpenWithin(int name, bool closed, std::initializer_list<int> parents);

    const QString& m_text;
    const qsizetype m_len;
    qsizetype m_pos = 0;
    std::vector<Open> m_open;
    // Elements below this index may have been closed by the reader without our knowing.
    qsizetype m_firm = 0;
    QHash<QString, int> m_names;
    std::vector<std::vector<qsizetype>> m_byName;
    std::vector<qsizetype> m_unknown;
    std::vector<Grid> m_grids;
    // Rows and columns whose table is not known: counted for every table.
    qint64 m_looseRows = 0;
    qint64 m_looseColumns = 0;
    bool m_inStyle = false;
    bool m_styleGap = true;
    qint64 m_styleWords = 0;
    bool m_styled = false;
    // Each list item is put in its place among the items before it.
    qint64 m_listItems = 0;
    qint64 m_pictures = 0;
    double m_work = 0;
};

ReadingCost::ReadingCost(const QString& html)
    : m_text(html)
    , m_len(html.size())
{
    static const char* const known[] = { "table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "dl", "dt",
        "dd", "p", "li", "head", "body", "style" };
    for (const char* name : known)
        NameOf(QLatin1String(name));
    Read();
}

double ReadingCost::Cells() const
{
    double cells = 0;
    for (const Grid& grid : m_grids)
        cells += double(grid.rows + m_looseRows) * double(grid.width + grid.spans + m_looseColumns);
    return cells;
}

void ReadingCost::Read()
{
    while (m_pos < m_len && m_work <= MaxWork) {
        const QChar c = m_text.at(m_pos++);
        if (c == u'<') {
            Tag();
        } else if (m_inStyle) {
            // Style rules are counted by their words, which is never fewer than their selectors.
            const bool gap = c.isSpace() || QStringView(u"{};:,>+~()").contains(c);
            if (!gap && m_styleGap)
                ++m_styleWords;
            m_styleGap = gap;
        }
    }
}

void ReadingCost::EatSpace()
{
    while (m_pos < m_len && m_text.at(m_pos).isSpace() && m_text.at(m_pos) != QChar::ParagraphSeparator)
        ++m_pos;
}

QString ReadingCost::Word(bool* certain)
{
    QString word;
    if (Has(u'"')) {
        ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'"')
                break;
            // An entity may decode to anything: the word is not known.
            if (c == u'&')
                *certain = false;
            word += c;
        }
    } else if (Has(u'\'')) {
        ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'\'' && m_text.at(m_pos - 2) != u'\\')
                break;
            word += c;
        }
    } else {
        while (m_pos < m_len) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'>' || (c == u'/' && Has(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                --m_pos;
                break;
            }
            if (c == u'&')
                *certain = false;
            word += c;
        }
    }
    return word;
}

void ReadingCost::Attributes(Cell* cell)
{
    while (m_pos < m_len) {
        EatSpace();
        if (Has(u'>') || Has(u'/'))
            break;
        bool certainKey = true;
        const QString key = Word(&certainKey).toLower();
        if (key.isEmpty())
            break;
        EatSpace();
        bool certainValue = true;
        QString value = QStringLiteral("1");
        if (Has(u'=')) {
            ++m_pos;
            EatSpace();
            value = Word(&certainValue);
        }
        if (!certainKey || key == QLatin1String("style"))
            m_styled = true;
        if (!cell || value.isEmpty())
            continue;
        const bool columns = key == QLatin1String("colspan");
        const bool rows = key == QLatin1String("rowspan");
        if (!certainKey || !certainValue) {
            if (!certainKey || columns)
                cell->columns = MaxColumnSpan;
            cell->spansRows = cell->spansRows || !certainKey || rows;
            continue;
        }
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok && columns)
            cell->columns = std::max<qint64>(cell->columns, std::clamp(number, 1, MaxColumnSpan));
        if (ok && rows && number > 1)
            cell->spansRows = true;
    }
}

void ReadingCost::Tag()
{
    EatSpace();
    if (Has(u'!')) {
        ++m_pos;
        if (Has(u'-') && Has(u'-', 1)) {
            const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_pos + 2);
            m_pos = end >= 0 ? end + 3 : m_len;
        } else {
            while (m_pos < m_len && m_text.at(m_pos++) != u'>') { }
        }
        return;
    }
    // The text of a style element ends at the next tag.
    m_inStyle = false;
    m_work += double(m_open.size() + 1) + NodeWork;
    if (Has(u'/')) {
        ++m_pos;
        CloseTag();
    } else {
        OpenTag();
    }
}

void ReadingCost::CloseTag()
{
    bool certain = true;
    const QString name = Word(&certain).toLower().trimmed();
    while (m_pos < m_len && m_text.at(m_pos++) != u'>') { }
    if (!certain) {
        Loosen();
        return;
    }
    // A name never opened may still be that of an element whose name was not known.
    const auto known = m_names.constFind(name);
    const qsizetype at = Nearest(known == m_names.constEnd() ? Unknown : *known);
    if (at < 0)
        return;
    if (Firm(at))
        CutTo(at);
    else
        Loosen();
}

void ReadingCost::OpenTag()
{
    bool certain = true;
    const QString word = Word(&certain).toLower();
    const int name = certain ? NameOf(word) : Unknown;
    Cell cell;
    const bool isCell = name == Td || name == Th || !certain;
    if (m_pos < m_len && m_text.at(m_pos).isSpace())
        Attributes(isCell ? &cell : nullptr);
    bool closed = false;
    while (m_pos < m_len && m_text.at(m_pos) != u'>') {
        if (m_text.at(m_pos) == u'/')
            closed = true;
        ++m_pos;
    }
    ++m_pos;

    // Each element is matched against every style rule read so far, and so is each of its
    // ancestors, whose rules may walk up theirs.
    const double depth = double(m_open.size() + 1);
    m_work += depth * depth * double(m_styleWords);
    if (name == Style || !certain) {
        m_styled = true;
        m_inStyle = !closed;
        m_styleGap = true;
    }

    if (!certain) {
        // Any element at all: it may even be a cell that the reader puts in a table of its own,
        // a list item or a picture.
        m_work += double(++m_listItems) + PictureWork * double(++m_pictures);
        Loosen();
        AddLooseCell(cell);
        const int grid = NewGrid(1);
        Push({ Table, grid });
        Push({ Tr, grid, 0, true });
        if (!closed)
            Push({ Unknown });
        Loosen();
        return;
    }
    static const QStringList holdNothing
        = { QStringLiteral("br"), QStringLiteral("img"), QStringLiteral("hr"), QStringLiteral("meta") };
    if (word == QLatin1String("img"))
        m_work += PictureWork * double(++m_pictures);
    // A tag without a name opens nothing; elements that hold nothing are closed at once.
    if (word.isEmpty() || holdNothing.contains(word))
        return;
    switch (name) {
    case Td:
    case Th:
        OpenCell(name, closed, cell);
        return;
    case Tr:
        OpenRow(closed);
        return;
    case Thead:
    case Tbody:
    case Tfoot:
    case Caption:
        OpenWithin(name, closed, { Table });
        return;
    case Dd:
        OpenWithin(name, closed, { Dt, Dl });
        return;
    case Dt:
        OpenWithin(name, closed, { Dl });
        return;
    case Body:
        // Never within a head: moved up past it.
        if (!m_open.empty() && (!Firm(qsizetype(m_open.size()) - 1) || m_open.back().name == Head))
            Loosen();
        break;
    case Li:
        m_work += double(++m_listItems);
        [[fallthrough]];
    case P: {
        // Neither nests in itself; a paragraph also closes the inline elements up to an open one.
        if (m_open.empty())
            break;
        const qsizetype top = qsizetype(m_open.size()) - 1;
        if (Firm(top) && m_open.back().name == name && (name == Li || !m_styled))
            CutTo(top);
        else if (!Firm(top) || (name == P && Nearest(P) >= 0))
            Loosen();
        break;
    }
    default:
        break;
    }
    if (!closed) {
        Open open { name };
        if (name == Table)
            open.grid = NewGrid(0);
        Push(open);
    }
}

int ReadingCost::NameOf(const QString& name)
{
    const auto found = m_names.constFind(name);
    if (found != m_names.constEnd())
        return *found;
    const int id = int(m_names.size());
    m_names.insert(name, id);
    m_byName.emplace_back();
    return id;
}

qsizetype ReadingCost::Last(std::vector<qsizetype>& places, int name)
{
    while (!places.empty() && (places.back() >= qsizetype(m_open.size()) || m_open[size_t(places.back())].name != name))
        places.pop_back();
    return places.empty() ? -1 : places.back();
}

qsizetype ReadingCost::Nearest(int name)
{
    // An element whose name is not known may be one of that name.
    const qsizetype unknown = Last(m_unknown, Unknown);
    if (name < 0 || name >= int(m_byName.size()))
        return unknown;
    return std::max(unknown, Last(m_byName[size_t(name)], name));
}

void ReadingCost::Push(const Open& open)
{
    if (open.name == Unknown)
        m_unknown.push_back(qsizetype(m_open.size()));
    else
        m_byName[size_t(open.name)].push_back(qsizetype(m_open.size()));
    m_open.push_back(open);
}

void ReadingCost::CutTo(qsizetype size)
{
    m_open.resize(size_t(size));
    m_firm = std::min(m_firm, size);
}

int ReadingCost::NewGrid(qint64 rows)
{
    m_work += TableWork;
    m_grids.push_back({ rows, 0, 0 });
    return int(m_grids.size()) - 1;
}

void ReadingCost::AddCell(qsizetype row, const Cell& cell)
{
    Open& open = m_open[size_t(row)];
    if (open.loose || open.grid < 0) {
        AddLooseCell(cell);
        return;
    }
    Grid& grid = m_grids[size_t(open.grid)];
    open.width += cell.columns;
    grid.width = std::max(grid.width, open.width);
    if (cell.spansRows)
        grid.spans += cell.columns;
}

void ReadingCost::AddLooseCell(const Cell& cell)
{
    m_looseColumns += cell.columns;
}

void ReadingCost::OpenCell(int name, bool closed, const Cell& cell)
{
    const qsizetype row = Nearest(Tr);
    if (row >= 0 && Firm(row)) {
        CutTo(row + 1);
        AddCell(row, cell);
    } else if (row < 0 && name == Td) {
        // A cell outside any row gets a table and a row of its own.
        const int grid = NewGrid(1);
        Push({ Table, grid });
        Push({ Tr, grid });
        AddCell(qsizetype(m_open.size()) - 1, cell);
    } else if (row < 0) {
        // A header cell outside any row goes to the top.
        CutTo(0);
    } else {
        // Its row is not known, or whether it gets a table of its own.
        Loosen();
        AddLooseCell(cell);
        const int grid = NewGrid(1);
        m_grids[size_t(grid)].width = cell.columns;
        Push({ Table, grid });
        Push({ Tr, grid, 0, true });
        Loosen();
    }
    if (!closed)
        Push({ name });
}

void ReadingCost::OpenRow(bool closed)
{
    const qsizetype table = Nearest(Table);
    qsizetype within = table;
    for (const int name : { Thead, Tbody, Tfoot })
        within = std::max(within, Nearest(name));
    Open row { Tr };
    if (table < 0) {
        // A row outside any table gets a table of its own.
        row.grid = NewGrid(1);
        Push({ Table, row.grid });
    } else if (Firm(table) && Firm(within) && m_open[size_t(within)].grid >= 0) {
        CutTo(within + 1);
        row.grid = m_open[size_t(within)].grid;
        ++m_grids[size_t(row.grid)].rows;
    } else {
        Loosen();
        ++m_looseRows;
        row.grid = NewGrid(1);
        row.loose = true;
        Push({ Table, row.grid });
        Loosen();
    }
    if (!closed)
        Push(row);
}

void ReadingCost::OpenWithin(int name, bool closed, std::initializer_list<int> parents)
{
    qsizetype parent = -1;
    for (const int p : parents)
        parent = std::max(parent, Nearest(p));
    Open open { name };
    if (parent >= 0 && Firm(parent)) {
        CutTo(parent + 1);
        open.grid = m_open[size_t(parent)].grid;
    } else if (parent < 0) {
        CutTo(0);
    } else {
        Loosen();
    }
    if (!closed)
        Push(open);
}

// ---------------------------------------------------------------------------------------------

// The documents' page: A4 at 96 pixels an inch within their 1 cm margins. What a text takes is
// counted on it, and no picture is taller.
constexpr double PageWidth = 794 - 2 * 38;
constexpr double PageHeight = 1123 - 2 * 38;
// Above the documents' 10 points, and the height and mean width of a line of it.
constexpr double FontPixels = 16;
constexpr double LineSpacing = 1.25;
constexpr double CharacterWidth = 0.6;
// A table, and each cell of it, take as long to lay out as this many characters beside it.
constexpr double TableWork = 20;
constexpr double CellWork = 20;
// Qt's factors for <font size>, <big>, <small> and the headings.
constexpr double SizeFactors[] = { 0.7, 0.8, 1.0, 1.2, 1.5, 2, 2.4 };

// What the text document will lay out, read without laying it out: the work of its layout (a
// table lays its cells out two or three times, so each character counts 3^k for the k frames
// around it), and a height that is not less than the layout's, margins, paddings, pictures and
// page breaks included.
class LayoutCost
{
public:
    LayoutCost(QTextDocument* document, MarkupValues values);

    bool tooDeep = false;
    int images = 0;
    double work = 0;
    double height = 0;
    // The deepest place of the program's content; -1 when there is none.
    int valueDepth = -1;

private:
    bool HoldsValue(const QString& text) const;
    double Content(QTextFrame::iterator it, double width, int depth);
    double Frame(QTextFrame* frame, double width, int depth);
    double Table(QTextTable* table, double width, int depth);
    double Block(const QTextBlock& block, double width, int depth);
    double Weight(int depth) const;

    const MarkupValues m_values;
};

// Put after a text followed by the program's content, where that content begins: a character of
// the private use area, which the reader keeps as it is.
constexpr QChar EndMark(0xF8FF);
// The one cell of a table put where the program's own table goes: it tells how the text around
// is read, and costs nothing of its own.
constexpr QChar StandIn(0xF8FE);

LayoutCost::LayoutCost(QTextDocument* document, MarkupValues values)
    : m_values(values)
{
    height = Frame(document->rootFrame(), PageWidth, 0);
}

bool LayoutCost::HoldsValue(const QString& text) const
{
    static const QRegularExpression marker(QStringLiteral("#[A-Z]"));
    switch (m_values) {
    case MarkupValues::AtMarkers:
        return text.contains(marker);
    case MarkupValues::AtEnd:
        return text.contains(EndMark);
    default:
        return false;
    }
}

double LayoutCost::Weight(int depth) const
{
    double w = 1;
    for (int i = 0; i < depth && w <= MaxMarkupCost; ++i)
        w *= 3;
    return w;
}

double LayoutCost::Content(QTextFrame::iterator it, double width, int depth)
{
    double h = 0;
    for (; !it.atEnd() && !tooDeep; ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (depth + 1 > MaxMarkupDepth) {
                tooDeep = true;
                break;
            }
            auto* table = qobject_cast<QTextTable*>(child);
            h += table ? Table(table, width, depth + 1) : Frame(child, width, depth + 1);
        } else {
            h += Block(it.currentBlock(), width, depth);
        }
    }
    return h;
}

// Negative sizes take nothing away; NaN counts as endless.
double Positive(double value)
{
    return std::isnan(value) ? qInf() : std::max(0.0, value);
}

double PageBreaks(QTextFormat::PageBreakFlags flags)
{
    return (flags & QTextFormat::PageBreak_AlwaysBefore ? PageHeight : 0)
        + (flags & QTextFormat::PageBreak_AlwaysAfter ? PageHeight : 0);
}

double Fixed(const QTextLength& length)
{
    return length.type() == QTextLength::FixedLength ? Positive(length.rawValue()) : 0;
}

double LayoutCost::Frame(QTextFrame* frame, double width, int depth)
{
    const QTextFrameFormat format = frame->frameFormat();
    const double frame2 = 2 * (Positive(format.padding()) + Positive(format.border()));
    const double inner = std::max(FontPixels, width - format.leftMargin() - format.rightMargin() - frame2);
    const double content = std::max(Content(frame->begin(), inner, depth), Fixed(format.height()));
    return Positive(format.topMargin()) + Positive(format.bottomMargin()) + frame2 + content
        + PageBreaks(format.pageBreakPolicy());
}

double LayoutCost::Table(QTextTable* table, double width, int depth)
{
    const QTextTableFormat format = table->format();
    const int rows = table->rows();
    const int columns = std::max(1, table->columns());
    const double border = Positive(format.border());
    const double spacing = Positive(format.cellSpacing());
    const double column = std::max(
        FontPixels, (width - format.leftMargin() - format.rightMargin() - spacing * (columns + 1)) / columns);
    if (const QTextTableCell only = table->cellAt(0, 0); rows == 1 && table->columns() == 1
        && only.lastPosition() - only.firstPosition() == 1 && only.firstCursorPosition().block().text() == QString(StandIn))
        return 0;
    work += (TableWork + CellWork * double(rows) * double(columns)) * Weight(depth);
    std::vector<double> rowHeights(size_t(std::max(rows, 0)), 0.0);
    for (int r = 0; r < rows && !tooDeep; ++r) {
        for (int c = 0; c < columns && !tooDeep; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            const auto padding = [&](QTextFormat::Property side) {
                return Positive(cellFormat.hasProperty(side) ? cellFormat.doubleProperty(side) : format.cellPadding());
            };
            const double sides
                = padding(QTextFormat::TableCellLeftPadding) + padding(QTextFormat::TableCellRightPadding);
            const double inner = std::max(FontPixels, column * cell.columnSpan() - sides - 2 * border);
            // A cell spanning rows is counted whole in its first.
            const double h = Content(cell.begin(), inner, depth) + padding(QTextFormat::TableCellTopPadding)
                + padding(QTextFormat::TableCellBottomPadding) + 2 * border
                + Positive(cellFormat.doubleProperty(QTextFormat::TableCellTopBorder))
                + Positive(cellFormat.doubleProperty(QTextFormat::TableCellBottomBorder));
            rowHeights[size_t(r)] = std::max(rowHeights[size_t(r)], h);
        }
    }
    double h = Positive(format.topMargin()) + Positive(format.bottomMargin()) + 2 * border + spacing * (rows + 1);
    for (const double row : rowHeights)
        h += row;
    return std::max(h, Fixed(format.height())) + PageBreaks(format.pageBreakPolicy());
}

double LayoutCost::Block(const QTextBlock& block, double width, int depth)
{
    const QTextBlockFormat format = block.blockFormat();
    work += double(block.length()) * Weight(depth);
    if (m_values != MarkupValues::None && HoldsValue(block.text()))
        valueDepth = std::max(valueDepth, depth);
    double line = 0;
    double textWidth = 0;
    double characters = 0;
    double pictures = 0;
    qsizetype breaks = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat chars = fragment.charFormat();
        if (chars.isImageFormat()) {
            // As the documents draw them: no taller than the page, and a picture without a
            // height may be as tall.
            const QTextImageFormat image = chars.toImageFormat();
            images += fragment.length();
            const double h = image.hasProperty(QTextFormat::ImageHeight) ? Positive(image.height()) : PageHeight;
            pictures += double(fragment.length()) * std::min(h, PageHeight);
            continue;
        }
        double px = FontPixels;
        if (chars.hasProperty(QTextFormat::FontPointSize))
            px = std::max(px, Positive(chars.fontPointSize()) * 96 / 72);
        if (chars.hasProperty(QTextFormat::FontPixelSize))
            px = std::max(px, Positive(chars.property(QTextFormat::FontPixelSize).toDouble()));
        if (chars.hasProperty(QTextFormat::FontSizeAdjustment))
            px *= SizeFactors[std::clamp(chars.intProperty(QTextFormat::FontSizeAdjustment), -2, 4) + 2];
        line = std::max(line, px * LineSpacing);
        const QString text = fragment.text();
        textWidth += double(text.size()) * px * CharacterWidth;
        characters += double(text.size());
        breaks += text.count(QChar::LineSeparator);
    }
    if (line == 0)
        line = FontPixels * LineSpacing;
    const double given = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        line *= std::max(1.0, Positive(given) / 100);
        break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight:
        line = std::max(line, Positive(given));
        break;
    case QTextBlockFormat::LineDistanceHeight:
        line += Positive(given);
        break;
    default:
        break;
    }
    // Lines wrap at the width left beside the margins and indents; a line too narrow still
    // holds a character.
    const double room = std::max(
        FontPixels, width - format.leftMargin() - format.rightMargin() - format.textIndent() - format.indent() * 40.0);
    const double wrapped = format.nonBreakableLines() ? 0 : std::min(textWidth / room, std::max(0.0, characters - 1));
    return Positive(format.topMargin()) + Positive(format.bottomMargin()) + (1 + double(breaks) + wrapped) * line
        + pictures + PageBreaks(format.pageBreakPolicy());
}

// Reads the text and nothing else: whatever it names (pictures, style sheets) is never loaded.
class TextOnlyDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// Each "#KEY_TABLE" marker outside the tags with a table after it, as the document will hold
// it: where a table stands decides how Qt reads it (after a table's last row, each table nests in
// the one before).
QString TablesAtMarkers(const QString& text)
{
    static const QString table = QStringLiteral("<table><tr><td>") + StandIn + QStringLiteral("</td></tr></table>");
    QString html;
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('#')); at >= 0; at = text.indexOf(QLatin1Char('#'), at + 1)) {
        const QStringView name = MarkerName(QStringView(text).mid(at + 1));
        if (!IsTableMarker(name))
            continue;
        // Within a tag or a comment it is no content.
        if (text.lastIndexOf(QLatin1Char('<'), at) > text.lastIndexOf(QLatin1Char('>'), at))
            continue;
        const qsizetype end = at + 1 + name.size();
        html.append(QStringView(text).mid(done, end - done)).append(table);
        done = end;
    }
    return done == 0 ? text : html.append(QStringView(text).mid(done));
}

} // namespace

bool IsTableMarker(QStringView name)
{
    return name == u"REPORT_TABLE" || name == u"ASM_SERVICES_TABLE" || name == u"ASM_SERVISES_TABLE";
}

QStringView MarkerName(QStringView afterHash)
{
    qsizetype n = 0;
    while (n < afterHash.size()) {
        const char16_t c = afterHash[n].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            break;
        ++n;
    }
    return afterHash.first(n);
}

bool CheckMarkup(const QString& text, QString* why, MarkupValues values, const MarkupPlace& place)
{
    const auto fail = [why](const char* text) {
        if (why)
            *why = QCoreApplication::translate("tvp", text);
        return false;
    };
    QString html = values == MarkupValues::AtMarkers ? TablesAtMarkers(text) : text;
    if (values == MarkupValues::AtEnd)
        html.remove(EndMark).append(EndMark);
    html = place.before + html + place.after;
    const ReadingCost reading(html);
    if (!(reading.Work() <= ReadingCost::MaxWork) || !(reading.Cells() <= MaxMarkupCells))
        return fail(QT_TRANSLATE_NOOP("tvp", "the text would take too long to lay out"));
    TextOnlyDocument document;
    document.setHtml(html);
    const LayoutCost layout(&document, values);
    if (layout.tooDeep)
        return fail(QT_TRANSLATE_NOOP("tvp", "blocks or tables are nested too deep"));
    if (!(layout.work <= MaxMarkupCost))
        return fail(QT_TRANSLATE_NOOP("tvp", "the text would take too long to lay out"));
    if (layout.images > MaxMarkupImages)
        return fail(QT_TRANSLATE_NOOP("tvp", "the text has too many pictures"));
    if (!(layout.height <= MaxMarkupPages * PageHeight))
        return fail(QT_TRANSLATE_NOOP("tvp", "the text would take too many pages"));
    if (values == MarkupValues::AtEnd && layout.valueDepth < 0)
        return fail(QT_TRANSLATE_NOOP("tvp", "the text would take in what follows it"));
    if (layout.valueDepth > MaxValueDepth)
        return fail(QT_TRANSLATE_NOOP("tvp", "blocks or tables are nested too deep"));
    return true;
}

} // namespace tvp
