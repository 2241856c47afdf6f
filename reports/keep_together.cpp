#include "keep_together.h"

#include "document_output.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tvp {

namespace {

// Where a block's lines are drawn, in document coordinates. (Its bounding rectangle starts where
// the block began: a line the layout moved past a page's foot lies below it.)
QRectF BlockLines(QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    const QRectF rect = layout->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0)
        return rect;
    const QTextLine first = lines->lineAt(0);
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    return QRectF(rect.left(), rect.top() + first.y(), rect.width(), last.y() + last.height() - first.y());
}

// The content of one table row in document coordinates; false for a row of cells spanning rows.
bool RowExtent(QAbstractTextDocumentLayout* layout, QTextTable* table, int row, qreal* top, qreal* bottom)
{
    bool any = false;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (!cell.isValid() || cell.row() != row || cell.column() != column || cell.rowSpan() > 1)
            continue;
        // Found by position, not by a cursor: placing a cursor shapes the line it lands on.
        const QRectF a = BlockLines(layout, table->document()->findBlock(cell.firstPosition()));
        const QRectF b = BlockLines(layout, table->document()->findBlock(cell.lastPosition()));
        const qreal cellTop = std::min(a.top(), b.top());
        const qreal cellBottom = std::max(a.bottom(), b.bottom());
        *top = any ? std::min(*top, cellTop) : cellTop;
        *bottom = any ? std::max(*bottom, cellBottom) : cellBottom;
        any = true;
    }
    return any;
}

int PageOf(qreal y, qreal pageHeight)
{
    return int(std::floor(y / pageHeight));
}

// The first row from row first whose content ends below y (rows.size() when none): rows follow
// each other down the pages, so halving the range finds it. Rows of spanning cells alone count
// as ending below y.
int FirstRowReaching(QAbstractTextDocumentLayout* layout, QTextTable* table, int first, qreal y)
{
    int low = first, high = table->rows();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        qreal top = 0, bottom = 0;
        if (RowExtent(layout, table, middle, &top, &bottom) && bottom - 0.5 < y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Marks a page break that keeping together set, so that it can take it back.
constexpr int KeptBreak = QTextFormat::UserProperty + 0x4b54;

void BreakBefore(const QTextBlock& block)
{
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    format.setProperty(KeptBreak, true);
    cursor.setBlockFormat(format);
}

// Takes back a break before the block that keeping together set; false when there is none.
bool UnbreakBefore(const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    if (!format.boolProperty(KeptBreak))
        return false;
    format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    format.clearProperty(KeptBreak);
    QTextCursor(block).setBlockFormat(format);
    return true;
}

// The columns' widths as laid out, made fixed, so that the parts of a split table line up; the
// last column takes what is left. False when no row has a cell of its own in every column.
bool FixColumnWidths(QAbstractTextDocumentLayout* layout, QTextTable* table)
{
    if (!table->format().columnWidthConstraints().isEmpty())
        return true;
    const int columns = table->columns();
    for (int row = 0; row < table->rows(); ++row) {
        QList<qreal> lefts;
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (!cell.isValid() || cell.column() != column || cell.columnSpan() != 1)
                break;
            lefts << layout->blockBoundingRect(table->document()->findBlock(cell.firstPosition())).left();
        }
        if (lefts.size() != columns)
            continue;
        const QTextTableFormat format = table->format();
        const qreal rules = 2 * format.border() + format.cellSpacing();
        QList<QTextLength> widths;
        for (int column = 0; column + 1 < columns; ++column)
            widths << QTextLength(QTextLength::FixedLength, std::max<qreal>(1, lefts.at(column + 1) - lefts.at(column) - rules));
        widths << QTextLength();
        QTextTableFormat fixed = format;
        fixed.setColumnWidthConstraints(widths);
        table->setFormat(fixed);
        return true;
    }
    return false;
}

void CopyCell(const QTextTableCell& from, QTextTableCell to)
{
    to.setFormat(from.format());
    QTextCursor source = from.firstCursorPosition();
    source.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    const QTextDocumentFragment content(source);
    QTextCursor target = to.firstCursorPosition();
    target.setBlockFormat(from.firstCursorPosition().blockFormat());
    target.insertFragment(content);
}

// Splits table before row: the rows above it go into a table of their own put before it, and
// table, its header rows kept, begins on the next page. The rows keep their height: none is
// stretched to a page's foot. (The rows above are copied, not those below: a long table is split
// page by page from its top, each copy one page of rows.) False when a cell spans the cut or no
// row would be left above it.
bool SplitTableBefore(QAbstractTextDocumentLayout* layout, QTextTable* table, int row, QTextTable** part = nullptr)
{
    const int rows = table->rows();
    const int columns = table->columns();
    const int headers = std::max(0, table->format().headerRowCount());
    if (row <= headers || row >= rows)
        return false;
    for (int column = 0; column < columns; ++column) {
        if (table->cellAt(row, column).row() != row)
            return false;
        for (int r = 0; r < headers; ++r) {
            const QTextTableCell cell = table->cellAt(r, column);
            if (cell.row() + cell.rowSpan() > headers)
                return false;
        }
    }
    FixColumnWidths(layout, table);
    QTextDocument* document = table->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // At the end of the block before the table: the empty block the new table ends with stands
    // directly before the table, where the layout hides it.
    cursor.setPosition(table->firstPosition() - 1);
    QTextTable* head = cursor.insertTable(row, columns, table->format());
    for (int r = 0; r < row; ++r) {
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(r, column);
            if (cell.row() == r && cell.column() == column && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                head->mergeCells(r, column, cell.rowSpan(), cell.columnSpan());
        }
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(r, column);
            if (cell.row() == r && cell.column() == column)
                CopyCell(cell, head->cellAt(r, column));
        }
    }
    QTextCursor(document->findBlock(table->firstPosition() - 1)).setBlockFormat(QTextBlockFormat());
    table->removeRows(headers, row - headers);
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    table->setFormat(format);
    cursor.endEditBlock();
    if (part)
        *part = head;
    return true;
}

// Splits table before row, as SplitTableBefore, only when the rows above then stay on one page:
// copied rows can come out a little taller than they were, and a last row pushed on would stand
// alone on a page of its own. Taken back otherwise.
bool SplitTableOnPage(QTextDocument* document, QTextTable* table, int row)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    if (!document->isUndoRedoEnabled())
        return SplitTableBefore(layout, table, row);
    const int before = document->availableUndoSteps();
    QTextTable* part = nullptr;
    if (!SplitTableBefore(layout, table, row, &part))
        return false;
    document->pageCount();
    const qreal pageHeight = document->pageSize().height();
    qreal firstTop = 0, firstBottom = 0, lastTop = 0, lastBottom = 0;
    if (part && RowExtent(layout, part, 0, &firstTop, &firstBottom)
        && RowExtent(layout, part, part->rows() - 1, &lastTop, &lastBottom)
        && PageOf(firstTop, pageHeight) == PageOf(lastBottom - 0.5, pageHeight))
        return true;
    while (document->availableUndoSteps() > before)
        document->undo();
    return false;
}

// The block directly before a frame of the root frame; invalid when a frame or nothing is there.
QTextBlock BlockBefore(QTextFrame* frame)
{
    QTextBlock block = frame->document()->findBlock(frame->firstPosition() - 1);
    return block.isValid() && !block.text().trimmed().isEmpty() ? block : QTextBlock();
}

// A heading: a block of a heading level, or a line all in bold that ends with a colon (as
// "Дополнительные услуги:" over its table).
bool IsHeading(const QTextBlock& block)
{
    const QString text = block.text().trimmed();
    if (text.isEmpty())
        return false;
    if (block.blockFormat().headingLevel() > 0)
        return true;
    if (!text.endsWith(QLatin1Char(':')))
        return false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && !fragment.text().trimmed().isEmpty() && fragment.charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

// Where the content after it begins: the next block with text, the first body row of the next
// table (its header rows go with it), the next other frame; -1 when nothing follows.
qreal NextContentTop(QAbstractTextDocumentLayout* layout, QTextFrame::iterator it)
{
    for (++it; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table)
                return layout->frameBoundingRect(frame).top();
            qreal top = 0, bottom = 0;
            for (int row = std::max(0, table->format().headerRowCount()); row < table->rows(); ++row) {
                if (RowExtent(layout, table, row, &top, &bottom))
                    return top;
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.text().trimmed().isEmpty())
            return BlockLines(layout, block).top();
    }
    return -1;
}

bool BreaksBefore(const QTextBlock& block)
{
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// The document's closing part (the amount to pay, notes, signatures): from its last heading
// after the last table on, or else all that follows the last table.
struct Closing
{
    QTextBlock heading;
    QTextTable* lastTable = nullptr;
    // Where it begins; -1 when nothing follows the last table.
    qreal top = -1;
};

Closing FindClosing(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    Closing closing;
    QTextFrame::iterator afterTable;
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
                closing.heading = QTextBlock();
                closing.lastTable = table;
                afterTable = it;
            }
            continue;
        }
        if (IsHeading(it.currentBlock()))
            closing.heading = it.currentBlock();
    }
    if (closing.heading.isValid())
        closing.top = BlockLines(layout, closing.heading).top();
    else if (closing.lastTable)
        closing.top = NextContentTop(layout, afterTable);
    return closing;
}

// The table whose last rows come last before the closing part: the last table, or, when it has
// a single row (a frame of columns), the lowest table within that row.
QTextTable* LastRowsTable(QAbstractTextDocumentLayout* layout, QTextTable* table)
{
    while (table && table->rows() - std::max(0, table->format().headerRowCount()) <= 1) {
        QTextTable* lowest = nullptr;
        qreal bottom = -1;
        for (QTextFrame* frame : table->childFrames()) {
            auto* inner = qobject_cast<QTextTable*>(frame);
            if (!inner || table->cellAt(inner->firstPosition()).row() != table->rows() - 1)
                continue;
            const qreal innerBottom = layout->frameBoundingRect(inner).bottom();
            if (innerBottom > bottom) {
                bottom = innerBottom;
                lowest = inner;
            }
        }
        if (!lowest)
            break;
        table = lowest;
    }
    return table;
}

// True when the closing part is on one page, the page of the last row before it.
bool ClosingKept(QTextDocument* document, const Closing& closing)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal pageHeight = document->pageSize().height();
    const qreal end = BlockLines(layout, document->lastBlock()).bottom();
    QTextTable* table = LastRowsTable(layout, closing.lastTable);
    qreal top = 0, bottom = 0;
    if (!table || !RowExtent(layout, table, table->rows() - 1, &top, &bottom))
        return PageOf(closing.top, pageHeight) == PageOf(end - 0.5, pageHeight);
    return PageOf(closing.top, pageHeight) == PageOf(end - 0.5, pageHeight)
        && PageOf(closing.top, pageHeight) == PageOf(bottom - 0.5, pageHeight);
}

// Carries the last kept rows of the table before the closing part to the next page, where the
// closing part follows them; taken back unless the closing part then stands on their page.
bool CarryLastRows(QTextDocument* document, int kept)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextTable* table = LastRowsTable(layout, FindClosing(document).lastTable);
    if (!table || table->rows() - std::max(0, table->format().headerRowCount()) - kept < 1)
        return false;
    const int before = document->availableUndoSteps();
    if (!SplitTableBefore(layout, table, table->rows() - kept))
        return false;
    Closing closing = FindClosing(document);
    if (closing.heading.isValid())
        UnbreakBefore(closing.heading);
    document->pageCount();
    closing = FindClosing(document);
    if (closing.top >= 0 && ClosingKept(document, closing))
        return true;
    while (document->availableUndoSteps() > before)
        document->undo();
    return false;
}

// Carries the last table, a single row of columns (as the frame of an order's services), whole
// to the next page, where the closing part follows it; taken back unless the closing part then
// stands on its page.
bool CarryLastTable(QTextDocument* document)
{
    QTextTable* table = FindClosing(document).lastTable;
    if (!table || table->rows() - std::max(0, table->format().headerRowCount()) != 1
        || (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        return false;
    const int before = document->availableUndoSteps();
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    table->setFormat(format);
    Closing closing = FindClosing(document);
    if (closing.heading.isValid())
        UnbreakBefore(closing.heading);
    document->pageCount();
    closing = FindClosing(document);
    const qreal pageHeight = document->pageSize().height();
    const QRectF frame = document->documentLayout()->frameBoundingRect(table);
    if (closing.top >= 0 && ClosingKept(document, closing)
        && PageOf(frame.top(), pageHeight) == PageOf(frame.bottom() - 0.5, pageHeight))
        return true;
    while (document->availableUndoSteps() > before)
        document->undo();
    return false;
}

// One change that keeps something together; false when nothing needs one.
bool KeepOneTogether(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const qreal pageHeight = document->pageSize().height();
    const qreal textHeight = pageHeight - document->rootFrame()->frameFormat().bottomMargin()
        - document->rootFrame()->frameFormat().topMargin();
    // No heading alone at a page's foot: it goes to the page where what it heads begins.
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            continue;
        const QTextBlock block = it.currentBlock();
        if (!IsHeading(block))
            continue;
        const QRectF rect = BlockLines(layout, block);
        const qreal next = NextContentTop(layout, it);
        if (!BreaksBefore(block) && next >= 0 && PageOf(rect.top(), pageHeight) < PageOf(next, pageHeight)
            && rect.height() < textHeight / 4) {
            BreakBefore(block);
            return true;
        }
    }
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        const int headers = std::max(0, table->format().headerRowCount());
        qreal top = 0, bottom = 0;
        // A heading alone at a foot: it goes to the page where its table begins.
        if (headers < table->rows() && RowExtent(layout, table, headers, &top, &bottom)) {
            const QTextBlock heading = BlockBefore(table);
            if (heading.isValid() && !BreaksBefore(heading)) {
                const QRectF rect = BlockLines(layout, heading);
                if (PageOf(rect.top(), pageHeight) < PageOf(top, pageHeight) && rect.height() < textHeight / 4) {
                    BreakBefore(heading);
                    return true;
                }
            }
        }
        // A row that a page's foot cuts, or that the layout moved on whole (stretching the row
        // before it to the foot), begins a table of its own on the next page. Only rows at a
        // page's foot: look there alone, not at every row.
        qreal tableTop = 0, tableBottom = 0;
        if (headers + 1 >= table->rows() || !RowExtent(layout, table, headers + 1, &tableTop, &tableBottom)
            || !RowExtent(layout, table, table->rows() - 1, &top, &tableBottom))
            continue;
        for (int page = PageOf(tableTop, pageHeight); page < PageOf(tableBottom - 0.5, pageHeight); ++page) {
            const int row = FirstRowReaching(layout, table, headers + 1, (page + 1) * pageHeight);
            if (row >= table->rows() || !RowExtent(layout, table, row, &top, &bottom) || bottom - top >= textHeight / 2)
                continue;
            // A row or two earlier when the rows above, copied, no longer fit their page.
            for (int cut = row; cut > headers + 1 && cut > row - 4; --cut) {
                if (SplitTableOnPage(document, table, cut))
                    return true;
            }
            if (SplitTableBefore(layout, table, row))
                return true;
        }
    }
    // The closing part stays on one page when it fits, with the last rows before it: up to three
    // of them go with it when it would stand alone.
    const Closing closing = FindClosing(document);
    if (closing.top < 0)
        return false;
    const qreal end = BlockLines(layout, document->lastBlock()).bottom();
    if (end - closing.top > textHeight || ClosingKept(document, closing))
        return false;
    if (closing.lastTable && document->isUndoRedoEnabled()) {
        if (CarryLastTable(document))
            return true;
        for (int kept = 3; kept >= 1; --kept) {
            if (CarryLastRows(document, kept))
                return true;
        }
    }
    if (closing.heading.isValid() && !BreaksBefore(closing.heading)
        && PageOf(closing.top, pageHeight) != PageOf(end - 0.5, pageHeight)) {
        BreakBefore(closing.heading);
        return true;
    }
    return false;
}

} // namespace

void KeepTogether(QTextDocument* document)
{
    const QSizeF page = document ? document->pageSize() : QSizeF();
    if (!page.isValid() || page.height() <= 0 || page.height() >= INT_MAX / 2)
        return;
    // A document past the bound is not printed, and would take long to go through.
    if (!(DocumentPages(document) <= MaxDocumentPages))
        return;
    // Each change moves what follows: lay out again and look from the start. A page needs one or
    // two changes; the bound only guards against a layout that never settles.
    const int bound = 4 * document->pageCount() + 8;
    for (int pass = 0; pass < bound; ++pass) {
        document->pageCount();
        if (!KeepOneTogether(document))
            return;
    }
}

} // namespace tvp
