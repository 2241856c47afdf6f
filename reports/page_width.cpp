#include "page_width.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

// Far above what the documents and their templates use: a letter spacing of a few pixels, a
// cell padded by ten, a title of 24 pt.
constexpr double MostLetterSpacing = 20;
constexpr double MostLetterSpacingPercent = 200;
// Letters drawn over one another: 100 is none. Qt reads "letter-spacing" in em as a percentage,
// and a huge one overflows to a negative number that widens the lines past any page.
constexpr double LeastLetterSpacingPercent = 50;
constexpr double MostWordSpacing = 40;
constexpr double MostPadding = 40;
constexpr double MostPointSize = 72;
constexpr int MostPixelSize = 96;
constexpr int MostListIndent = 4;
// Borders and spacings of a table of the whole width reach a few pixels into the margin.
constexpr double Slack = 8;

double TextWidth(const QTextDocument* document)
{
    const QTextFrameFormat root = document->rootFrame()->frameFormat();
    return document->pageSize().width() - root.leftMargin() - root.rightMargin();
}

// Bounds a length to [-most, most]; true when it was past.
bool Bound(double* value, double most)
{
    if (!(std::abs(*value) > most))
        return false;
    *value = std::isnan(*value) ? 0 : std::copysign(most, *value);
    return true;
}

bool BoundChars(QTextCharFormat* format)
{
    bool changed = false;
    if (format->hasProperty(QTextFormat::FontLetterSpacing)) {
        double spacing = format->fontLetterSpacing();
        const bool percent = format->fontLetterSpacingType() == QFont::PercentageSpacing;
        // A percentage of the letter's own width: 100 is none.
        const double bounded = percent ? std::clamp(std::isnan(spacing) ? 100.0 : spacing, LeastLetterSpacingPercent,
                                                    MostLetterSpacingPercent)
                                       : spacing;
        if (percent ? bounded != spacing : Bound(&spacing, MostLetterSpacing)) {
            format->setFontLetterSpacing(percent ? bounded : spacing);
            changed = true;
        }
    }
    if (format->hasProperty(QTextFormat::FontWordSpacing)) {
        double spacing = format->fontWordSpacing();
        if (Bound(&spacing, MostWordSpacing)) {
            format->setFontWordSpacing(spacing);
            changed = true;
        }
    }
    if (format->hasProperty(QTextFormat::FontPointSize) && format->fontPointSize() > MostPointSize) {
        format->setFontPointSize(MostPointSize);
        changed = true;
    }
    if (format->hasProperty(QTextFormat::FontPixelSize) && format->intProperty(QTextFormat::FontPixelSize) > MostPixelSize) {
        format->setProperty(QTextFormat::FontPixelSize, MostPixelSize);
        changed = true;
    }
    return changed;
}

bool BoundBlock(QTextBlockFormat* format, double most)
{
    bool changed = false;
    double value = format->textIndent();
    if (Bound(&value, most)) {
        format->setTextIndent(value);
        changed = true;
    }
    value = format->leftMargin();
    if (Bound(&value, most)) {
        format->setLeftMargin(value);
        changed = true;
    }
    value = format->rightMargin();
    if (Bound(&value, most)) {
        format->setRightMargin(value);
        changed = true;
    }
    if (format->indent() > MostListIndent) {
        format->setIndent(MostListIndent);
        changed = true;
    }
    return changed;
}

bool BoundFrame(QTextFrameFormat* format, double most)
{
    bool changed = false;
    const std::pair<double (QTextFrameFormat::*)() const, void (QTextFrameFormat::*)(qreal)> lengths[] = {
        {&QTextFrameFormat::leftMargin, &QTextFrameFormat::setLeftMargin},
        {&QTextFrameFormat::rightMargin, &QTextFrameFormat::setRightMargin},
        {&QTextFrameFormat::padding, &QTextFrameFormat::setPadding},
        {&QTextFrameFormat::border, &QTextFrameFormat::setBorder},
    };
    for (const auto& [get, set] : lengths) {
        double value = (format->*get)();
        if (Bound(&value, most)) {
            (format->*set)(std::abs(value));
            changed = true;
        }
    }
    if ((format->width().type() == QTextLength::FixedLength && format->width().rawValue() > most * 8)
        || (format->width().type() == QTextLength::PercentageLength && !(format->width().rawValue() <= 100))) {
        format->setWidth(QTextLength(QTextLength::PercentageLength, 100));
        changed = true;
    }
    if (!format->isTableFormat())
        return changed;
    QTextTableFormat table = format->toTableFormat();
    for (const auto& [get, set] : {std::pair {&QTextTableFormat::cellPadding, &QTextTableFormat::setCellPadding},
             std::pair {&QTextTableFormat::cellSpacing, &QTextTableFormat::setCellSpacing}}) {
        double value = (table.*get)();
        if (Bound(&value, MostPadding)) {
            (table.*set)(std::abs(value));
            changed = true;
        }
    }
    QList<QTextLength> columns = table.columnWidthConstraints();
    for (QTextLength& column : columns) {
        if (column.type() == QTextLength::FixedLength && column.rawValue() > most * 8) {
            column = QTextLength();
            changed = true;
        }
    }
    table.setColumnWidthConstraints(columns);
    if (changed)
        *format = table;
    return changed;
}

void BoundCells(QTextTable* table)
{
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            bool changed = false;
            const std::pair<double (QTextTableCellFormat::*)() const, void (QTextTableCellFormat::*)(qreal)> paddings[] = {
                {&QTextTableCellFormat::leftPadding, &QTextTableCellFormat::setLeftPadding},
                {&QTextTableCellFormat::rightPadding, &QTextTableCellFormat::setRightPadding},
            };
            for (const auto& [get, set] : paddings) {
                double value = (format.*get)();
                if (Bound(&value, MostPadding)) {
                    (format.*set)(std::abs(value));
                    changed = true;
                }
            }
            if (changed)
                cell.setFormat(format);
        }
    }
}

QList<QTextFrame*> AllFrames(QTextDocument* document)
{
    QList<QTextFrame*> frames;
    QList<QTextFrame*> open = document->rootFrame()->childFrames();
    while (!open.isEmpty()) {
        QTextFrame* frame = open.takeFirst();
        frames << frame;
        open << frame->childFrames();
    }
    return frames;
}

bool IsJoiner(QChar c)
{
    return c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007) || c == QChar(0x2060);
}

bool IsBreak(QChar c)
{
    return (c.isSpace() && !IsJoiner(c)) || c == QChar(0x200B) || c == QChar(0x00AD) || c == QChar::ObjectReplacementCharacter
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// One edit of the text: the character at position replaced by text, or text put before it.
struct Edit
{
    int position;
    bool replace;
    QString text;
};

// A sum, a price, a count or a share as documents write them ("1 236 912", "12,5 %", "-154 613,50"):
// digits with their thousands' blanks, a decimal sign and a sign, of a length a real figure has.
bool IsFigure(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 40)
        return false;
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!IsJoiner(c) && !QStringView(u" ,.%+-\u2212").contains(c))
            return false;
    }
    return digit;
}

// The edits that let a block break its runs wider than limit: the no-break spaces of such a run
// become spaces (but after a sign or a word of two letters), and where a word of it is still
// wider, a soft hyphen comes every few letters.
// With keepFigures, a run that is a figure is left whole.
void RunEdits(const QTextBlock& block, double limit, bool keepFigures, QList<Edit>* edits)
{
    const QString text = block.text();
    const int start = block.position();
    // Each character's advance, by its fragment's font.
    QList<double> advance(text.size(), 0.0);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QFontMetricsF metrics(fragment.charFormat().font());
        const QString piece = fragment.text();
        const int offset = fragment.position() - start;
        for (int i = 0; i < piece.size(); ++i) {
            const int length = piece.at(i).isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
            advance[offset + i] = metrics.horizontalAdvance(piece.mid(i, length));
            i += length - 1;
        }
    }
    const auto words = [&](int from, int to) {
        // The words of the run [from, to), each broken where it is wider than limit.
        int wordStart = from;
        double width = 0;
        // Whether the joiner at i stays: after a sign or a short word ("№ 12", "г. Москва"), and
        // within a label and after it ("Раб. тел.: +7"), so that a label keeps to its value.
        const auto kept = [&](int i) {
            if ((i - wordStart <= 2 && i > wordStart) || (i > from && text.at(i - 1) == QLatin1Char(':')))
                return true;
            int end = i + 1;
            while (end < to && !IsJoiner(text.at(end)))
                ++end;
            return end > i + 1 && text.at(end - 1) == QLatin1Char(':');
        };
        for (int i = from; i <= to; ++i) {
            if (i < to && IsJoiner(text.at(i)) && kept(i)) {
                width += advance.at(i);
                continue;
            }
            if (i == to || IsJoiner(text.at(i))) {
                if (i < to)
                    edits->append({start + i, true, QStringLiteral(" ")});
                wordStart = i + 1;
                width = 0;
                continue;
            }
            width += advance.at(i);
            if (width > limit && i > wordStart && !text.at(i).isLowSurrogate()) {
                edits->append({start + i, false, QString(QChar(0x00AD))});
                wordStart = i;
                width = advance.at(i);
            }
        }
    };
    int runStart = 0;
    double runWidth = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsBreak(text.at(i))) {
            if (runWidth > limit && !(keepFigures && IsFigure(QStringView(text).mid(runStart, i - runStart))))
                words(runStart, i);
            runStart = i + 1;
            runWidth = 0;
            continue;
        }
        runWidth += advance.at(i);
    }
}

double NaturalWidth(const QTextBlock& block)
{
    double width = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        width += QFontMetricsF(it.fragment().charFormat().font()).horizontalAdvance(it.fragment().text());
    return width;
}

// Whether the block reaches past right, or lies in a frame (a table) that does: what is within
// the page is left as written.
bool PastRight(QTextDocument* document, const QTextBlock& block, double right)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextFrame* frame = document->frameAt(block.position()); frame && frame != document->rootFrame();
         frame = frame->parentFrame()) {
        if (layout->frameBoundingRect(frame).right() > right)
            return true;
    }
    const QTextLayout* lines = block.layout();
    const double left = layout->blockBoundingRect(block).left();
    for (int i = 0; lines && i < lines->lineCount(); ++i) {
        if (left + lines->lineAt(i).x() + lines->lineAt(i).naturalTextWidth() > right)
            return true;
    }
    return false;
}

// Lets every run and nowrap paragraph wider than limit break, where the page's width is passed,
// but for figures with keepFigures; true when anything changed.
bool BreakWiderThan(QTextDocument* document, double limit, bool keepFigures)
{
    QList<Edit> edits;
    QList<int> wrapped;
    const double right = document->pageSize().width() - document->rootFrame()->frameFormat().rightMargin() + Slack;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!PastRight(document, block, right))
            continue;
        if (block.blockFormat().nonBreakableLines() && NaturalWidth(block) > limit
            && !(keepFigures && IsFigure(block.text())))
            wrapped << block.position();
        RunEdits(block, limit, keepFigures, &edits);
    }
    if (edits.isEmpty() && wrapped.isEmpty())
        return false;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const int position : std::as_const(wrapped)) {
        cursor.setPosition(position);
        QTextBlockFormat format = cursor.blockFormat();
        format.setNonBreakableLines(false);
        cursor.setBlockFormat(format);
    }
    // From the end, so that the positions before each edit stay as they were.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.position > b.position; });
    for (const Edit& edit : std::as_const(edits)) {
        // In the format of the character at the edit.
        QTextCursor at(document);
        at.setPosition(edit.position + 1);
        const QTextCharFormat format = at.charFormat();
        cursor.setPosition(edit.position);
        if (edit.replace)
            cursor.setPosition(edit.position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(edit.text, format);
    }
    cursor.endEditBlock();
    return true;
}

bool HoldsPicture(const QTextTable* table)
{
    const QTextDocument* document = table->document();
    for (QTextBlock block = document->findBlock(table->firstPosition());
         block.isValid() && block.position() <= table->lastPosition(); block = block.next()) {
        if (block.text().contains(QChar::ObjectReplacementCharacter))
            return true;
    }
    return false;
}

// The table's letters and spacings made smaller, so that a table of more columns than a line of
// the page holds (one letter each) still fits it; once its letters are as small as they get, its
// borders go too. True when anything changed.
bool ShrinkTable(QTextTable* table, double factor, int leastPixels = 1)
{
    QTextTableFormat format = table->format();
    bool changed = format.cellPadding() > 0 || format.cellSpacing() > 0 || format.border() > 1;
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setBorder(std::min(format.border(), 1.0));
    QTextDocument* document = table->document();
    QList<std::pair<std::pair<int, int>, QTextCharFormat>> sizes;
    // Whether any letter is still larger than a pixel after this.
    bool larger = false;
    for (QTextBlock block = document->findBlock(table->firstPosition());
         block.isValid() && block.position() <= table->lastPosition(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font();
            const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
            const int smaller = std::max(std::min(leastPixels, int(pixels)), int(pixels * factor));
            larger = larger || smaller > 1;
            if (smaller >= pixels)
                continue;
            // In pixels, and with no size step of the mark-up ("<font size=5>") on top.
            QTextCharFormat chars = fragment.charFormat();
            chars.clearProperty(QTextFormat::FontPointSize);
            chars.clearProperty(QTextFormat::FontSizeAdjustment);
            chars.setProperty(QTextFormat::FontPixelSize, smaller);
            sizes.append({{fragment.position(), fragment.length()}, chars});
        }
    }
    if (!larger && format.border() > 0) {
        format.setBorder(0);
        changed = true;
    }
    table->setFormat(format);
    QTextCursor cursor(document);
    // One layout for all the edits.
    cursor.beginEditBlock();
    for (const auto& [range, chars] : std::as_const(sizes)) {
        cursor.setPosition(range.first);
        cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
        cursor.setCharFormat(chars);
    }
    cursor.endEditBlock();
    return changed || !sizes.isEmpty();
}

} // namespace

namespace tvp {

void BoundFormats(QTextDocument* document, double width)
{
    if (!(width > 0))
        return;
    const double most = width / 4;
    QList<std::pair<int, QTextCharFormat>> chars;
    QList<std::pair<int, QTextBlockFormat>> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (BoundBlock(&format, most))
            blocks.append({block.position(), format});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat fragment = it.fragment().charFormat();
            if (BoundChars(&fragment))
                chars.append({it.fragment().position(), fragment});
        }
    }
    QTextCursor cursor(document);
    for (const auto& [position, format] : std::as_const(blocks)) {
        cursor.setPosition(position);
        cursor.setBlockFormat(format);
    }
    for (const auto& [position, format] : std::as_const(chars)) {
        const QTextBlock block = document->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().position() != position)
                continue;
            cursor.setPosition(position);
            cursor.setPosition(position + it.fragment().length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
            break;
        }
    }
    // A list's indent is its own, not its paragraphs'.
    QSet<QTextList*> lists;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList(); list && !lists.contains(list)) {
            lists.insert(list);
            QTextListFormat format = list->format();
            if (format.indent() > MostListIndent) {
                format.setIndent(MostListIndent);
                list->setFormat(format);
            }
        }
    }
    for (QTextFrame* frame : AllFrames(document)) {
        QTextFrameFormat format = frame->frameFormat();
        if (BoundFrame(&format, most))
            frame->setFrameFormat(format);
        if (auto* table = qobject_cast<QTextTable*>(frame))
            BoundCells(table);
    }
}

bool PastPageWidth(QTextDocument* document)
{
    const double right = document->pageSize().width() - document->rootFrame()->frameFormat().rightMargin() + Slack;
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextFrame* frame : AllFrames(document)) {
        if (layout->frameBoundingRect(frame).right() > right)
            return true;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const double left = layout->blockBoundingRect(block).left();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (left + line.x() + line.naturalTextWidth() > right)
                return true;
        }
    }
    return false;
}

void KeepWithinPageWidth(QTextDocument* document)
{
    if (!PastPageWidth(document))
        return;
    const double width = TextWidth(document);
    const double right = document->pageSize().width() - document->rootFrame()->frameFormat().rightMargin() + Slack;
    // Figures never break: long words first, then the letters of the tables past the edge smaller
    // (down to 6 points), then shorter words.
    for (const double share : {0.5, 0.25}) {
        if (BreakWiderThan(document, width * share, true) && !PastPageWidth(document))
            return;
    }
    for (int pass = 0; pass < 4 && PastPageWidth(document); ++pass) {
        bool shrunk = false;
        for (QTextFrame* frame : AllFrames(document)) {
            auto* table = qobject_cast<QTextTable*>(frame);
            const QRectF box = document->documentLayout()->frameBoundingRect(frame);
            // Smaller letters do not help a picture that is too wide.
            if (!table || !(box.right() > right) || !(box.width() > 0) || HoldsPicture(table))
                continue;
            const double factor = std::clamp(std::max(1.0, right - Slack - box.left()) / box.width(), 0.7, 0.95);
            shrunk = ShrinkTable(table, factor, 8) || shrunk;
        }
        if (!shrunk)
            break;
    }
    if (!PastPageWidth(document))
        return;
    for (const double share : {0.5, 0.25, 0.125}) {
        if (BreakWiderThan(document, width * share, true) && !PastPageWidth(document))
            return;
    }
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    // A table of more columns than a line holds letters (each column some 20 pixels at least),
    // past the right edge or inside a table that is: its letters and spacings get smaller, down
    // to a pixel. What else reaches past (a picture) is not helped by smaller letters.
    const auto crowded = [width](const QTextTable* table) { return table->columns() * MostPadding / 2 > width; };
    for (int pass = 0; pass < 8 && PastPageWidth(document); ++pass) {
        QSet<QTextTable*> shrunk;
        for (QTextFrame* frame : AllFrames(document)) {
            const QRectF box = document->documentLayout()->frameBoundingRect(frame);
            if (!(box.right() > right) || !(box.width() > 0))
                continue;
            QList<QTextFrame*> inside { frame };
            for (int i = 0; i < inside.size(); ++i) {
                inside << inside.at(i)->childFrames();
                auto* table = qobject_cast<QTextTable*>(inside.at(i));
                if (!table || !crowded(table) || shrunk.contains(table))
                    continue;
                // One past the edge by its own width; one inside by half at a time.
                const double factor = i == 0 ? std::max(1.0, right - Slack - box.left()) / box.width() : 0.5;
                if (ShrinkTable(table, std::clamp(factor, 0.05, 0.95)))
                    shrunk.insert(table);
            }
        }
        if (shrunk.isEmpty())
            break;
    }
}

void KeepToPageWidth(QTextDocument* document)
{
    BoundFormats(document, TextWidth(document));
    KeepWithinPageWidth(document);
}

} // namespace tvp
