#include "specification_document.h"

#include "dealer_data.h"
#include "document_template.h"
#include "keep_together.h"
#include "log.h"
#include "order_record.h"
#include "page_width.h"
#include "program_document.h"
#include "program_globals.h"
#include "program_translation.h"
#include "replacement_dictionary.h"
#include "report_data.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QSize>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QString CantLoadTemplate = QStringLiteral("cant load template file");
// Marks with a footnote run from 1 to 10, the ten pairs of the terms table.
constexpr int MarkCount = 10;

QString OrFiller(const QString& text, int underscores)
{
    return text.isEmpty() ? QString(underscores, QLatin1Char('_')) : tvp::BreakLongWords(tvp::EscapeValueNoBreak(text));
}

} // namespace

QString SpecificationDocument::TemplatePath(const QString& templatePath)
{
    return templatePath.isEmpty() ? tvp::DocumentTemplatePath(TemplateName()) : templatePath;
}

QString SpecificationDocument::TemplateName()
{
    return QStringLiteral("Specification.template.html");
}

QStringList SpecificationDocument::Terms(const ValDir* dealer)
{
    return DealerData::SplitTermsTable(
        dealer ? dealer->GetUnicodeString(QString(DealerData::termsTable), QString()) : QString());
}

QStringList SpecificationDocument::MarkTexts(const QStringList& terms)
{
    QStringList marks;
    for (int k = 0; k < MarkCount; ++k)
        marks << terms.value(2 * k);
    return marks;
}

namespace {

// One version, the program's (the catalogue's is no business of the customer).
QString ProgramName()
{
    return SpecificationDocument::tr("Товел Дизайн %1").arg(Version::GetCurrent().ToString(QStringLiteral("%1.%2.%3.%4.%5")));
}

QString ProgramYears(const QDate& today)
{
    return SpecificationDocument::tr("© 2010–%1").arg(today.year());
}

} // namespace

QString SpecificationDocument::ProgramInfo(const QDate& today)
{
    return QStringLiteral("<b>%1</b>, %2").arg(ProgramName(), ProgramYears(today));
}

QString SpecificationDocument::ProgramText(const QDate& today)
{
    return QStringLiteral("%1, %2").arg(ProgramName(), ProgramYears(today));
}

QString SpecificationDocument::DesignInfo(const QString& projectFile)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The file the project came from, saved or not (one opened from the command line stays
    // untitled until saved, yet it has its file).
    const QString file = projectFile.isEmpty() ? tr("Несохраненный файл") : tvp::EscapeValueNoBreak(projectFile);
    return ProgramInfo(now.date()) + QStringLiteral("<br>") + tvp::DocumentDateTime(now) + tr(" Файл: ") + file;
}

// The specification's parts as its pages are made of them (named: its paged document holds them).
namespace specification_parts {

// The specification's table in pieces: one table, or one a page with its header on each.
struct ReportTable
{
    // A point under the text's: a row of eight or nine columns keeps a material and a name on
    // one line.
    static constexpr int TablePoints = 9;
    // The smallest the table's letters get so that its figures fit the page's width whole.
    static constexpr int LeastPoints = 6;
    // The table's letters: TablePoints unless its figures need a smaller size.
    int points = TablePoints;
    // The header's cells, the row number's first, each with "%1" where its width goes, and their
    // titles.
    QStringList headerCells;
    QStringList headerTitles;
    // Their widths as the document asks for them ("1%", "12%"; "" for the rest).
    QStringList widths;
    QStringList rows;
    QString totals;
    int totalRows = 0;
    // For the columns' widths: each row's cells as plain text, the row number's first; which
    // columns may wrap (the rest never break); the one that takes what the others leave.
    std::vector<QStringList> plainRows;
    QList<bool> wraps;
    int restColumn = -1;

    QString Html(const QStringList& columnWidths, int first, int last, bool withTotals) const
    {
        QString html = QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\" "
                                      "style=\"font-size: %1pt\"><thead><tr>")
                           .arg(points);
        for (qsizetype i = 0; i < headerCells.size(); ++i) {
            const QString width = columnWidths.value(i);
            html += headerCells.at(i).arg(width.isEmpty() ? QString() : QStringLiteral(" width=\"%1\"").arg(width));
        }
        html += QStringLiteral("</tr></thead>");
        for (int row = first; row < last; ++row)
            html += rows.at(row);
        if (withTotals)
            html += totals;
        return html + QStringLiteral("</table>");
    }
};

struct PagedSpecification
{
    QString before;
    QString after;
    ReportTable table;
};

} // namespace specification_parts

namespace {

using specification_parts::PagedSpecification;
using specification_parts::ReportTable;

// A cell's text as it reads: the cells hold the program's own markup, tags and the entities the
// escaping writes.
QString PlainCell(const QString& html)
{
    static const std::pair<QLatin1String, QChar> entities[] = { { QLatin1String("nbsp"), QChar(0x00A0) },
        { QLatin1String("amp"), QLatin1Char('&') }, { QLatin1String("lt"), QLatin1Char('<') },
        { QLatin1String("gt"), QLatin1Char('>') }, { QLatin1String("quot"), QLatin1Char('"') },
        { QLatin1String("#39"), QLatin1Char('\'') } };
    QString plain;
    plain.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            i = end < 0 ? html.size() : end;
            continue;
        }
        const qsizetype end = c == QLatin1Char('&') ? html.indexOf(QLatin1Char(';'), i) : -1;
        const auto entity = end < 0 ? std::end(entities)
                                    : std::find_if(std::begin(entities), std::end(entities), [&](const auto& known) {
                                          return QStringView(html).mid(i + 1, end - i - 1) == known.first;
                                      });
        if (entity == std::end(entities)) {
            plain += c;
            continue;
        }
        plain += entity->second;
        i = end;
    }
    return plain;
}

ReportTable MakeReportTable(const ReportData& report, const QStringList& markTexts)
{
    QStringList columns = ReportEntry::defaultColumns();
    QStringList widths = ReportEntry::columnWidths(columns);
    QStringList captions = ReportEntry::columnCaptions(columns);
    QStringList alignments = ReportEntry::columnAlignments(columns);
    const QString priceTitle = ReportEntry::ColumnTitle(ReportColumn_Price);
    const QString costTitle = ReportEntry::ColumnTitle(ReportColumn_Cost);
    // With a discount each row shows its discounted price too, and its amount is the discounted
    // one: the amount to pay is the sum of the amounts printed, and every step can be checked.
    const bool discounted = tvp::IsDiscount(report.m_discount);
    const QString discountText = tvp::PercentToShownText(report.m_discount);
    const qsizetype discountedPrice = discounted ? columns.indexOf(priceTitle) + 1 : -1;
    // Shares of the page that keep a material's name and a price on one line, and the names
    // wrapping in what is left.
    const std::pair<int, const char*> shares[] = {
        {ReportColumn_Cipher, "9%"}, {ReportColumn_Material, "19%"}, {ReportColumn_Price, "9%"}, {ReportColumn_Cost, "11%"}};
    for (const auto& [column, share] : shares) {
        const qsizetype at = columns.indexOf(ReportEntry::ColumnTitle(column));
        if (at >= 0)
            widths[at] = QLatin1String(share);
    }
    if (discountedPrice > 0) {
        columns.insert(discountedPrice, SpecificationDocument::tr("Цена со скидкой %1").arg(discountText));
        widths.insert(discountedPrice, widths.value(discountedPrice - 1));
        captions.insert(discountedPrice, captions.value(discountedPrice - 1));
        alignments.insert(discountedPrice, alignments.value(discountedPrice - 1));
    }
    const QStringList rowColumns = ReportEntry::defaultColumns();
    const qsizetype costColumn = columns.indexOf(costTitle);
    ReportTable table;
    table.headerCells << QStringLiteral("<td align=\"center\"%1 nowrap><b>") + SpecificationDocument::tr("№") + QStringLiteral("</b></td>");
    table.headerTitles << SpecificationDocument::tr("№");
    table.widths << QStringLiteral("1%");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The count's title short: a long word would widen its column of one-digit numbers.
        const QString title = columns.at(i) == ReportEntry::ColumnTitle(ReportColumn_Quantity)
            ? SpecificationDocument::tr("Кол.")
            : columns.at(i);
        const QString caption = captions.value(i).isEmpty() ? QString() : QStringLiteral(", ") + captions.at(i);
        table.headerCells << QStringLiteral("<td align=\"center\"%1><b>") + tvp::EscapeHtmlWrapping(title) + caption
                + QStringLiteral("</b></td>");
        table.headerTitles << title + caption;
        table.widths << widths.value(i);
    }
    // Numbers and marks never break: a narrow column would split "10" or "19 352" over lines.
    QList<bool> whole;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        whole << (i == discountedPrice || column == priceTitle || column == ReportEntry::ColumnTitle(ReportColumn_Quantity)
            || column == costTitle || column == ReportEntry::ColumnTitle(ReportColumn_Mark));
    }
    table.wraps << false;
    for (const bool kept : whole)
        table.wraps << !kept;
    table.restColumn = int(columns.indexOf(ReportEntry::ColumnTitle(ReportColumn_Name))) + 1;

    int number = 0;
    for (const ReportEntry& row : report.m_items) {
        ReportEntry priced = row;
        priced.recalcPrice(report.m_priceCoef2, report.m_roundType);
        QStringList cells = priced.toCells(rowColumns, markTexts, true, false, ReportEntry::HtmlCells);
        if (discountedPrice > 0) {
            ReportEntry cut = priced;
            cut.applyDiscount(report.GetDiscountFactor(), report.m_roundType);
            // A price not set is a dash; the totals name its line.
            const auto money = [](double amount) {
                return std::isnan(amount) ? QStringLiteral("—") : tvp::MoneyToShownText(amount);
            };
            cells.insert(discountedPrice, money(cut.m_price));
            if (costColumn >= 0)
                cells[costColumn] = money(cut.m_cost);
        }
        QString html = QStringLiteral("<tr><td align=\"right\" nowrap>%1</td>").arg(++number);
        QStringList plain { QString::number(number) };
        for (const QString& cell : cells)
            plain << PlainCell(cell);
        table.plainRows.push_back(plain);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            html += QStringLiteral("<td align=\"") + alignments.value(i) + QStringLiteral("\"")
                + (whole.value(i) ? QStringLiteral(" nowrap>") + cells.at(i) : QStringLiteral(">") + tvp::BreakLongWords(cells.at(i)))
                + QStringLiteral("</td>");
        }
        table.rows << html + QStringLiteral("</tr>");
    }

    const QString span = QString::number(columns.size());
    // Furniture of a line whose coefficient is not set is not priced: the first total names the
    // lines, the others are a dash.
    bool named = false;
    const auto total = [&span, &report, &named](const QString& label, double amount) {
        QString notice;
        if (std::isnan(amount) && !named)
            notice = QStringLiteral("<br>") + tvp::BreakLongWords(tvp::EscapeHtmlWrapping(report.ShownAmount(amount, &named)), 30);
        return QStringLiteral("<tr><td colspan=\"%1\" align=\"right\"><b>%2</b>%3</td><td align=\"right\" nowrap><b>%4</b></td></tr>")
            .arg(span, label, notice, std::isnan(amount) ? QStringLiteral("—") : tvp::MoneyToShownText(amount));
    };
    const double gross = report.GetTotalCost(false);
    if (!discounted) {
        table.totals = total(SpecificationDocument::tr("Итого, руб:"), gross);
        table.totalRows = 1;
    } else {
        const double net = report.GetTotalCost(true);
        // One after another: the first not priced names the lines.
        table.totals = total(SpecificationDocument::tr("Итого без скидки, руб:"), gross);
        table.totals += total(SpecificationDocument::tr("Скидка %1, руб:").arg(discountText), gross - net);
        table.totals += total(SpecificationDocument::tr("Итого с учетом скидки %1, руб:").arg(discountText), net);
        table.totalRows = 3;
    }
    return table;
}

// Where the table stands in the filled template while the pages are made.
const QString TableMark = QStringLiteral("<!--tvp-specification-table-->");
// Starts the next table on a new page and takes no room there worth counting.
const QString PageBreak = QStringLiteral(
    "<p style=\"page-break-before: always; margin-top: 0px; margin-bottom: 0px; font-size: 1px\">&nbsp;</p>");
// A page no document fills: laid out on it, the rows have their own heights.
constexpr qreal EndlessPage = 1e6;
// Below a table's last row: its bottom border, and the little block a page break leaves.
constexpr qreal TableFoot = 6;

// One table of the pages: rows first to last (the totals with the last one), on a new page or not.
struct Chunk
{
    int first = 0;
    int last = 0;
    bool newPage = false;
};

// The tables of the report's rows, in order: they have a header row and the report's columns.
QList<QTextTable*> ReportTables(QTextDocument* document, int columns)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table && table->format().headerRowCount() >= 1 && table->columns() == columns)
            tables << table;
    }
    return tables;
}

// The top of a cell's text, and its left edge, in the document.
QRectF CellText(QAbstractTextDocumentLayout* layout, QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    if (!cell.isValid() || cell.row() != row || cell.column() != column)
        return QRectF();
    return layout->blockBoundingRect(table->document()->findBlock(cell.firstPosition()));
}

qreal RowTop(QAbstractTextDocumentLayout* layout, QTextTable* table, int row)
{
    qreal top = std::numeric_limits<qreal>::max();
    for (int column = 0; column < table->columns(); ++column) {
        const QRectF text = CellText(layout, table, row, column);
        if (text.isValid())
            top = std::min(top, text.top());
    }
    return top;
}

void ReplaceContent(ProgramDocument* document, const QString& html, const QTextFrameFormat& root)
{
    tvp::SuspendLayout(document);
    document->setHtml(html);
    // The new content brings a root frame of its own: the page's margins stay.
    document->rootFrame()->setFrameFormat(root);
}

QString PagesHtml(const PagedSpecification& paged, const QStringList& widths, const std::vector<Chunk>& chunks)
{
    QString html = paged.before;
    for (size_t k = 0; k < chunks.size(); ++k) {
        if (chunks[k].newPage)
            html += PageBreak;
        html += paged.table.Html(widths, chunks[k].first, chunks[k].last, k + 1 == chunks.size());
    }
    return html + paged.after;
}

// The widest of the totals, which stand in bold under the last column.
qreal TotalsWidth(const ReportTable& table, const QFontMetricsF& bold)
{
    static const QRegularExpression total(QStringLiteral("nowrap><b>([^<]*)</b>"));
    qreal widest = 0;
    for (auto match = total.globalMatch(table.totals); match.hasNext();)
        widest = std::max(widest,
            bold.horizontalAdvance(match.next().captured(1).replace(QStringLiteral("&nbsp;"), QString(QChar::Nbsp))));
    return widest;
}

// Widths for the content, in the document's pixels, within width: the columns that never break
// at their widest cell (a header breaks between its words); those that wrap at what a share of
// their rows needs, the rest column (the name) taking what is left, the share that leaves the
// fewest rows on more than one line.
QStringList PlannedWidths(const ReportTable& table, const QFont& font, QPaintDevice* device, qreal width)
{
    QFont plain = font;
    plain.setPointSize(table.points);
    QFont boldFont = plain;
    boldFont.setBold(true);
    const QFontMetricsF metrics(plain, device);
    const QFontMetricsF bold(boldFont, device);
    // A cell's padding on both sides, and a pixel for rounding; the rules between the columns.
    constexpr qreal Around = 2 * 2 + 1;
    constexpr qreal Rule = 2;
    const int columns = int(table.headerCells.size());
    const size_t rows = table.plainRows.size();
    // Each column's needs: the header's longest word, then each row's text on one line.
    std::vector<std::vector<qreal>> needs(static_cast<size_t>(columns));
    qreal fixed = 0;
    for (int column = 0; column < columns; ++column) {
        qreal word = 0;
        for (const QString& part : table.headerTitles.value(column).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, bold.horizontalAdvance(part));
        std::vector<qreal>& need = needs[size_t(column)];
        need.reserve(rows);
        if (column == columns - 1)
            word = std::max(word, TotalsWidth(table, bold));
        for (const QStringList& row : table.plainRows)
            need.push_back(std::max(word, metrics.horizontalAdvance(row.value(column))) + Around);
        if (need.empty())
            need.push_back(word + Around);
        if (!table.wraps.value(column))
            fixed += *std::max_element(need.begin(), need.end());
    }
    const qreal free = width - fixed - Rule * columns;
    // Each column's needs in order, for the share of rows a width serves.
    std::vector<std::vector<qreal>> ordered = needs;
    for (std::vector<qreal>& need : ordered)
        std::sort(need.begin(), need.end());
    std::vector<qreal> best;
    size_t fewest = rows + 1;
    // A column that wraps takes no more than a third of what is free: a long word breaks in it
    // rather than squeeze the others off the page.
    const qreal widest = std::max<qreal>(0, free / 3);
    for (const double share : {1.0, 0.99, 0.98, 0.95, 0.9, 0.8, 0.7, 0.5}) {
        std::vector<qreal> chosen(static_cast<size_t>(columns), 0);
        qreal rest = free;
        for (int column = 0; column < columns; ++column) {
            const std::vector<qreal>& sorted = ordered[size_t(column)];
            const bool shared = table.wraps.value(column) && column != table.restColumn;
            chosen[size_t(column)] = shared
                ? std::min(widest, sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))])
                : sorted.back();
            if (shared)
                rest -= chosen[size_t(column)];
        }
        if (table.restColumn >= 0)
            chosen[size_t(table.restColumn)] = rest;
        size_t wrapped = 0;
        for (size_t row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (table.wraps.value(column) && needs[size_t(column)][row] > chosen[size_t(column)]) {
                    ++wrapped;
                    break;
                }
            }
        }
        if (wrapped < fewest) {
            fewest = wrapped;
            best = chosen;
        }
    }
    QStringList widths;
    for (int column = 0; column < columns; ++column)
        widths << (column == table.restColumn ? QString() : QString::number(best[size_t(column)], 'f', 2));
    return widths;
}

// The largest size of the table's letters, from TablePoints down to LeastPoints, at which the
// columns that never break (figures, marks) at their widest, and the header's longest word of
// each other column, fit within width.
int FittingPoints(const ReportTable& table, const QFont& font, QPaintDevice* device, qreal width)
{
    constexpr qreal Around = 2 * 2 + 1;
    constexpr qreal Rule = 2;
    const int columns = int(table.headerCells.size());
    for (int points = ReportTable::TablePoints; points > ReportTable::LeastPoints; --points) {
        QFont plain = font;
        plain.setPointSize(points);
        QFont boldFont = plain;
        boldFont.setBold(true);
        const QFontMetricsF metrics(plain, device);
        const QFontMetricsF bold(boldFont, device);
        qreal needed = Rule * columns;
        for (int column = 0; column < columns; ++column) {
            qreal widest = 0;
            for (const QString& part : table.headerTitles.value(column).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, bold.horizontalAdvance(part));
            if (!table.wraps.value(column)) {
                for (const QStringList& row : table.plainRows)
                    widest = std::max(widest, metrics.horizontalAdvance(row.value(column)));
            }
            if (column == columns - 1)
                widest = std::max(widest, TotalsWidth(table, bold));
            needed += widest + Around;
        }
        if (needed <= width)
            return points;
    }
    return ReportTable::LeastPoints;
}

// The room's picture in the document: its height as the text asks for it, and its top.
struct ShotPlace
{
    qreal height = 0;
    qreal top = 0;
};

std::optional<ShotPlace> FindShot(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && format.toImageFormat().name() == QLatin1String("shotImage")
                && format.toImageFormat().height() > 0)
                return ShotPlace { format.toImageFormat().height(),
                    document->documentLayout()->blockBoundingRect(block).top() };
        }
    }
    return std::nullopt;
}

// The mark-up with the room's picture (each <img> of "shotImage") drawn at scale of its size.
QString ScaledShot(const QString& html, double scale)
{
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shot(QStringLiteral("src\\s*=\\s*[\"']?shotImage\\b"));
    static const QRegularExpression size(QStringLiteral("\\b(width|height)(\\s*=\\s*[\"']?)(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        if (!tag.captured().contains(shot))
            continue;
        const QString scaled = tag.captured();
        QString resized;
        qsizetype at = 0;
        for (auto side = size.globalMatch(scaled); side.hasNext();) {
            const QRegularExpressionMatch m = side.next();
            resized.append(QStringView(scaled).mid(at, m.capturedStart(3) - at))
                .append(QString::number(std::max(1, int(std::floor(m.captured(3).toDouble() * scale)))));
            at = m.capturedEnd(3);
        }
        resized.append(QStringView(scaled).mid(at));
        out.append(QStringView(html).mid(done, tag.capturedStart() - done)).append(resized);
        done = tag.capturedEnd();
    }
    return out.append(QStringView(html).mid(done));
}

// The room's picture is made no smaller than this share of its size to keep the closing part
// with the rows.
constexpr double SmallestShot = 0.5;

// Lays the pages out; returns the scale of the room's picture that would keep the closing part
// on the page of the last rows, or 1.
double MakePages(ProgramDocument* document, const PagedSpecification& given, const QSizeF& area)
{
    // A table too wide for the page in its letters gets smaller ones: its figures never break.
    std::optional<PagedSpecification> smaller;
    if (const int points
        = FittingPoints(given.table, document->defaultFont(), document->documentLayout()->paintDevice(), area.width());
        points != given.table.points) {
        smaller = given;
        smaller->table.points = points;
    }
    const PagedSpecification& paged = smaller ? *smaller : given;
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    const QSizeF page(area.width() + root.leftMargin() + root.rightMargin(), area.height() + root.topMargin() + root.bottomMargin());
    // Lines break between words only: a word or a number is never cut.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    const ReportTable& table = paged.table;
    const int rows = int(table.rows.size());
    const int columns = int(table.headerCells.size());
    QAbstractTextDocumentLayout* layout = document->documentLayout();

    // The whole table on an endless page: the rows' heights, the columns' widths, the closing part.
    const QStringList planned = PlannedWidths(table, document->defaultFont(), layout->paintDevice(), area.width());
    ReplaceContent(document, paged.before + table.Html(planned, 0, rows, true) + paged.after, root);
    document->setPageSize(QSizeF(page.width(), EndlessPage));
    const QList<QTextTable*> whole = ReportTables(document, columns);
    QTextTable* single = whole.isEmpty() ? nullptr : whole.last();
    if (!single || single->rows() != 1 + rows + table.totalRows || rows == 0) {
        document->setPageSize(page);
        return 1;
    }
    const QRectF frame = layout->frameBoundingRect(single);
    std::vector<qreal> top(size_t(single->rows()));
    for (int row = 0; row < single->rows(); ++row)
        top[size_t(row)] = RowTop(layout, single, row) - frame.top();
    const qreal header = top[1];
    const auto height = [&top](int row) { return top[size_t(row) + 2] - top[size_t(row) + 1]; };
    const qreal totals = frame.height() - top[size_t(rows) + 1];
    const qreal closing = std::max<qreal>(0, layout->blockBoundingRect(document->lastBlock()).bottom() - frame.bottom());
    // Every table of the pages gets these widths, so their columns line up page after page; the
    // last column takes what is left.
    QStringList widths;
    const qreal rules = 2 * single->format().border() + single->format().cellSpacing();
    for (int column = 0; column + 1 < columns; ++column) {
        const qreal width = CellText(layout, single, 0, column + 1).left() - CellText(layout, single, 0, column).left() - rules;
        widths << QString::number(std::max<qreal>(1, width), 'f', 2);
    }
    widths << QString();

    // Where the table begins on the pages: what comes before it is laid out as it is.
    ReplaceContent(document, paged.before + table.Html(widths, 0, 1, false) + paged.after, root);
    document->setPageSize(page);
    const QList<QTextTable*> heads = ReportTables(document, columns);
    if (heads.isEmpty()) {
        ReplaceContent(document, paged.before + table.Html(table.widths, 0, rows, true) + paged.after, root);
        document->setPageSize(page);
        return 1;
    }
    const qreal start = layout->frameBoundingRect(heads.last()).top();
    const std::optional<ShotPlace> shot = FindShot(document);

    const qreal pageHeight = page.height();
    const qreal textHeight = area.height();
    const auto pageOf = [pageHeight](qreal y) { return int(std::floor(y / pageHeight)); };
    const auto foot = [&](int p) { return (p + 1) * pageHeight - root.bottomMargin(); };
    const auto head = [&](int p) { return p * pageHeight + root.topMargin(); };

    // Rows while they fit, a table a page; a row taller than a page stands alone on one.
    std::vector<Chunk> chunks;
    std::vector<qreal> chunkTop;
    int p = pageOf(start);
    qreal y = start;
    bool newPage = false;
    if (y + header + height(0) + TableFoot > foot(p) && y > head(p) + 1) {
        ++p;
        y = head(p);
        newPage = true;
    }
    for (int row = 0; row < rows;) {
        Chunk chunk { row, row, newPage };
        qreal used = header;
        while (chunk.last < rows && (chunk.last == row || y + used + height(chunk.last) + TableFoot <= foot(p)))
            used += height(chunk.last++);
        chunks.push_back(chunk);
        chunkTop.push_back(y);
        row = chunk.last;
        ++p;
        y = head(p);
        newPage = true;
    }
    // The totals go with the last rows: when they do not fit after them, up to three of the rows
    // move to a page of their own, taking the closing part (notes, signatures) along when it fits
    // there too. Rows that take their totals stay: the closing part may begin the next page.
    {
        Chunk& last = chunks.back();
        qreal sum = 0;
        for (int row = last.first; row < last.last; ++row)
            sum += height(row);
        const qreal lastFoot = foot(pageOf(chunkTop.back() + 1));
        const qreal end = chunkTop.back() + header + sum + totals;
        int carried = 0;
        for (const qreal after : {closing, qreal(0)}) {
            if (end <= lastFoot)
                break;
            qreal moved = 0;
            for (int k = 1; k <= std::min(3, rows); ++k) {
                moved += height(rows - k);
                if (header + moved + totals + after + TableFoot <= textHeight)
                    carried = k;
            }
            if (carried > 0)
                break;
        }
        // The closing part never begins a page of its own: the room's picture on the last rows'
        // page gives it room, else the last rows and the totals go with it.
        double shotScale = 1;
        if (carried == 0 && end <= lastFoot && end + closing + TableFoot > lastFoot) {
            const qreal wanted = end + closing + TableFoot - lastFoot + 2;
            if (shot && pageOf(shot->top + 1) == pageOf(end) && shot->height - wanted >= SmallestShot * shot->height)
                shotScale = (shot->height - wanted) / shot->height;
            if (shotScale < 1)
                return shotScale;
            qreal moved = 0;
            for (int k = 1; k <= rows && carried == 0; ++k) {
                moved += height(rows - k);
                if (header + moved + totals + closing + TableFoot <= textHeight)
                    carried = k;
            }
            carried = std::max(carried, 1);
        }
        if (carried > 0) {
            // The rows carried leave their pages' tables.
            const int from = rows - carried;
            while (!chunks.empty() && chunks.back().first >= from)
                chunks.pop_back();
            if (!chunks.empty())
                chunks.back().last = from;
            chunks.push_back(Chunk { from, rows, true });
        }
    }

    // Laid out as planned; a table that still runs over a page's foot gives its last row to the next.
    const qreal bound = 2.0 * double(rows) + 4;
    for (int pass = 0; pass < bound; ++pass) {
        ReplaceContent(document, PagesHtml(paged, widths, chunks), root);
        document->setPageSize(page);
        const QList<QTextTable*> tables = ReportTables(document, columns);
        if (tables.size() < qsizetype(chunks.size()))
            return 1;
        const qsizetype offset = tables.size() - qsizetype(chunks.size());
        size_t overrun = chunks.size();
        for (size_t k = 0; k < chunks.size(); ++k) {
            const QRectF rect = layout->frameBoundingRect(tables.at(offset + qsizetype(k)));
            if (pageOf(rect.top() + 1) != pageOf(rect.bottom() - 1) && chunks[k].last - chunks[k].first > 1) {
                overrun = k;
                break;
            }
        }
        if (overrun == chunks.size())
            return 1;
        Chunk& cut = chunks[overrun];
        --cut.last;
        if (overrun + 1 < chunks.size())
            chunks[overrun + 1].first = cut.last;
        else
            chunks.push_back(Chunk { cut.last, rows, true });
    }
    return 1;
}

} // namespace

QString SpecificationDocument::GetReportTableHtml(const ReportData& report, const QStringList& markTexts)
{
    const ReportTable table = MakeReportTable(report, markTexts);
    return table.Html(table.widths, 0, int(table.rows.size()), true);
}

QString SpecificationDocument::GetFootnotesHtml(const ReportData& report, const QStringList& terms)
{
    bool used[MarkCount] = {};
    for (const ReportEntry& row : report.m_items) {
        // Marks past the ten of the terms table have no footnote.
        if (row.m_mark >= 1 && row.m_mark <= MarkCount)
            used[row.m_mark - 1] = true;
    }
    QString notes;
    for (int k = 0; k < MarkCount; ++k) {
        const QString symbol = terms.value(2 * k);
        if (!used[k] || symbol.isEmpty())
            continue;
        notes += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>") + tvp::EscapeValueNoBreak(symbol)
            + QStringLiteral("</b>&nbsp;&nbsp;") + tvp::EscapeValueNoBreak(terms.value(2 * k + 1)) + QStringLiteral("<br>");
    }
    return notes.isEmpty() ? QString() : tr("<br><b>Метки:</b><br><br>") + notes;
}

QString SpecificationDocument::MakeSpecificationHtml(
    const ReportData& report, const ValDir* project, const QString& templatePath, const QString& projectFile)
{
    return FillTemplate(report, project, templatePath, projectFile, nullptr, nullptr);
}

QString SpecificationDocument::FillTemplate(const ReportData& report, const ValDir* project,
    const QString& templatePath, const QString& projectFile, const QString* reportTable, QString* refusal)
{
    QString text;
    if (!tvp::ReadDocumentTemplate(TemplatePath(templatePath), &text, refusal))
        return CantLoadTemplate;

    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    if (!dealer)
        tvp::LogWarning(tr("В проекте нет данных дилера: спецификация без них"));
    const QStringList terms = Terms(dealer);

    const OrderRecord order = OrderRecord::ReadPrinted(project);

    QStringList dealerLines;
    // The name is typed on one line: printed as the order's one-line texts are.
    const QString dealerName
        = tvp::BoundedLine(dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QString());
    const QString properties
        = dealer ? dealer->GetUnicodeString(QString(DealerData::dealerProperties), QString()) : QString();
    if (!dealerName.isEmpty())
        dealerLines << QStringLiteral("<b><i>%1</i></b>").arg(tvp::EscapeHtmlNoBreak(dealerName));
    if (!properties.isEmpty())
        dealerLines << QStringLiteral("<i>%1</i>").arg(tvp::EscapeValueNoBreak(properties));

    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    dictionary.SetValue(QStringLiteral("ON"), OrFiller(order.orderNumber, 8));
    dictionary.SetValue(QStringLiteral("DATE"), tvp::EscapeValueNoBreak(tvp::OrderDateText(order.date)));
    dictionary.SetValue(QStringLiteral("CUSTOMER_NAME"), OrFiller(order.customer, 16));
    dictionary.SetValue(QStringLiteral("CUSTOMER_CREDENTIALS"), order.ContactLine(OrderRecord::ContactStyle::Html));
    dictionary.SetValue(QStringLiteral("DESIGNER"), OrFiller(order.designer, 16));
    dictionary.SetValue(QStringLiteral("DEALER_CREDENTIALS"), dealerLines.join(QStringLiteral("<br>")));
    dictionary.SetValue(
        QStringLiteral("REPORT_TABLE"), reportTable ? *reportTable : GetReportTableHtml(report, MarkTexts(terms)));
    // The table's totals name the lines not set; a sum here is a dash then.
    bool named = true;
    // A sum not priced takes none of the unit the template writes after it.
    for (const auto& [key, withDiscount] : { std::pair { "GROSS_ORDER_COST", false }, { "FINAL_ORDER_COST", true } }) {
        const double sum = report.GetTotalCost(withDiscount);
        if (std::isnan(sum))
            dictionary.SetValueWithoutNumber(QLatin1String(key), report.ShownAmount(sum, &named));
        else
            dictionary.SetValue(QLatin1String(key), report.ShownAmount(sum, &named));
    }
    dictionary.SetValue(QStringLiteral("DISCOUNT"), tvp::NumberToShownText(report.m_discount));
    dictionary.SetValue(QStringLiteral("FOOTNOTES"), GetFootnotesHtml(report, terms));
    dictionary.SetValue(QStringLiteral("TOVEL_DESIGN_INFO"), DesignInfo(projectFile));
    return tvp::FilledTemplateOr(dictionary.Apply(text), CantLoadTemplate, refusal);
}

QSize SpecificationDocument::FittedSize(const QSize& image, const QSize& box)
{
    if (image.width() <= 0 || image.height() <= 0)
        return QSize(0, 0);
    // The dependent side by integer division: the template's sizes are whole pixels.
    QSize fitted(box.width(), int(qint64(box.width()) * image.height() / image.width()));
    if (fitted.height() > box.height())
        fitted = QSize(int(qint64(box.height()) * image.width() / image.height()), box.height());
    if (fitted.width() > image.width() || fitted.height() > image.height())
        return image;
    return fitted;
}

QImage SpecificationDocument::DealerLogo(const ValDir* project)
{
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    const QByteArray bytes = dealer ? dealer->GetBinary(QString(DealerData::dealerLogo)) : QByteArray();
    QImage logo;
    if (bytes.isEmpty() || !logo.loadFromData(bytes, "PNG"))
        return QImage();
    return logo;
}

QString SpecificationDocument::MakeDocumentHtml(const ReportData& report, const ValDir* project, const QImage& logo,
    const QImage& shot, const QString& templatePath, const QString& projectFile, QString* refusal)
{
    return FillDocument(report, project, logo, shot, templatePath, projectFile, nullptr, refusal);
}

QString SpecificationDocument::FillDocument(const ReportData& report, const ValDir* project, const QImage& logo,
    const QImage& shot, const QString& templatePath, const QString& projectFile, const QString* reportTable,
    QString* refusal)
{
    const QSize logoSize = FittedSize(logo.size(), QSize(75, 50));
    const QSize shotSize = FittedSize(shot.size(), QSize(450, 350));
    ReplacementDictionary sizes(QStringLiteral("#"), QString());
    sizes.SetValue(QStringLiteral("DEALER_LOGO_WIDTH"), QString::number(logoSize.width()));
    sizes.SetValue(QStringLiteral("DEALER_LOGO_HEIGHT"), QString::number(logoSize.height()));
    sizes.SetValue(QStringLiteral("SHOT_WIDTH"), QString::number(shotSize.width()));
    sizes.SetValue(QStringLiteral("SHOT_HEIGHT"), QString::number(shotSize.height()));
    const QString filled = FillTemplate(report, project, templatePath, projectFile, reportTable, refusal);
    return tvp::FilledTemplateOr(sizes.Apply(filled), CantLoadTemplate, refusal);
}

void SpecificationDocument::AddPictures(ProgramDocument* document, const QImage& logo, const QImage& shot)
{
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("dealerLogoImage"), logo);
    document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shotImage"), shot);
    document->AddProgramResource(
        QTextDocument::ImageResource, QStringLiteral("tovelLogo"), QImage(QStringLiteral(":/icons/images/tovel_logo.png")));
}

struct SpecificationPagedDocument::Content
{
    PagedSpecification paged;
    QString refusal;
};

SpecificationPagedDocument::SpecificationPagedDocument()
    : m_document(std::make_unique<ProgramDocument>())
    , m_content(std::make_unique<Content>())
{
}

SpecificationPagedDocument::~SpecificationPagedDocument() = default;

void SpecificationPagedDocument::SetContent(const ReportData& report, const ValDir* project, const QImage& logo,
    const QImage& shot, const QString& templatePath, const QString& projectFile)
{
    SpecificationDocument::AddPictures(m_document.get(), logo, shot);
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    PagedSpecification& paged = m_content->paged;
    paged = PagedSpecification();
    paged.table = MakeReportTable(report, SpecificationDocument::MarkTexts(SpecificationDocument::Terms(dealer)));
    QString cause;
    const QString html = SpecificationDocument::FillDocument(
        report, project, logo, shot, templatePath, projectFile, &TableMark, &cause);
    const qsizetype at = html.indexOf(TableMark);
    QString& refusal = m_content->refusal;
    refusal = cause.isEmpty() ? QString()
                              : SpecificationDocument::tr("Шаблон спецификации %1 не прочитан: %2.")
                                    .arg(QDir::toNativeSeparators(SpecificationDocument::TemplatePath(templatePath)), cause);
    if (!refusal.isEmpty()) {
        paged.before = QStringLiteral("<p>%1</p>").arg(tvp::EscapeHtmlWrapping(refusal));
        paged.table = ReportTable();
    } else if (at < 0) {
        // A template without the table (or none): shown as it is.
        paged.before = html;
        paged.table = ReportTable();
    } else {
        paged.before = html.left(at);
        paged.after = html.mid(at + TableMark.size());
    }
    if (m_page)
        LayOut(m_page->layout, m_page->dpiX, m_page->dpiY);
}

void SpecificationPagedDocument::LayOut(const QPageLayout& layout, int dpiX, int dpiY)
{
    m_page = Page { layout, dpiX, dpiY };
    tvp::SetupDocumentPage(m_document.get(), layout, dpiX, dpiY);
    FillPages();
    // The pages are made anew after the set-up: they too keep to the page's width.
    tvp::KeepToPageWidth(m_document.get());
    // The pages keep the totals with the last rows themselves.
    tvp::KeepTogether(m_document.get(), tvp::ClosingPart::Apart);
}

void SpecificationPagedDocument::FillPages()
{
    ProgramDocument* document = m_document.get();
    const QSizeF page = document->pageSize();
    if (!page.isValid() || page.height() <= 0 || page.height() >= INT_MAX / 2)
        return;
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    const QSizeF area(page.width() - root.leftMargin() - root.rightMargin(), page.height() - root.topMargin() - root.bottomMargin());
    const PagedSpecification& paged = m_content->paged;
    // Made with the layout suspended: the page size set at the end lays it out once.
    tvp::SuspendLayout(document);
    if (paged.table.headerCells.isEmpty()) {
        ReplaceContent(document, paged.before, root);
    } else if (const double scale = MakePages(document, paged, area); scale < 1) {
        PagedSpecification smaller = paged;
        smaller.before = ScaledShot(paged.before, scale);
        smaller.after = ScaledShot(paged.after, scale);
        MakePages(document, smaller, area);
    }
    // Laid out once more only when a step left the layout suspended.
    if (document->pageSize() != page)
        document->setPageSize(page);
}

QString SpecificationPagedDocument::Refusal() const
{
    return m_content->refusal;
}

int SpecificationPagedDocument::PageCount() const
{
    return HtmlPagedDocument(m_document.get()).PageCount();
}

QSizeF SpecificationPagedDocument::PageSize() const
{
    return m_document->pageSize();
}

void SpecificationPagedDocument::PaintPage(QPainter* painter, int index) const
{
    HtmlPagedDocument(m_document.get()).PaintPage(painter, index);
}
