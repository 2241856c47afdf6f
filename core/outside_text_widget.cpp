#include "outside_text_widget.h"

#include "tvp_utils.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace tvp {

namespace {

constexpr QChar ZeroWidthSpace(0x200B);
// A tooltip may be long: it shows only while the pointer rests on its owner.
constexpr int TipLines = 40;

// The position nearest to at, not after it, where a character begins.
qsizetype GraphemeStart(const QString& text, qsizetype at)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(at);
    return graphemes.isAtBoundary() ? at : std::max<qsizetype>(0, graphemes.toPreviousBoundary());
}

// One run without a place to break: cut in the middle when longer than maxLines lines of width,
// then given a place to break wherever a line of width ends.
QString BreakRun(QString run, const QFontMetrics& metrics, int width, int maxLines)
{
    const int most = maxLines * width * 9 / 10;
    // No character is narrower than a pixel: what lies beyond that never shows.
    if (run.size() > 2 * qsizetype(most)) {
        const qsizetype head = GraphemeStart(run, most);
        const qsizetype tail = GraphemeStart(run, run.size() - most);
        run = run.left(head) + QChar(0x2026) + run.mid(tail);
    }
    if (metrics.horizontalAdvance(run) > most)
        run = metrics.elidedText(run, Qt::ElideMiddle, most);
    QString broken;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run);
    qsizetype lineStart = 0;
    qsizetype fits = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        if (fits > lineStart && metrics.horizontalAdvance(run.mid(lineStart, end - lineStart)) > width) {
            broken += run.mid(lineStart, fits - lineStart) + ZeroWidthSpace;
            lineStart = fits;
        }
        fits = end;
    }
    return broken + run.mid(lineStart);
}

// A character that ends a line of a plain text.
bool EndsLine(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') || c == QLatin1Char('\f')
        || c == QChar(0x0085) || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

// The lines of text (CR LF one line end), at most most of them from its beginning and, when
// fromEnd, at most most from its end; skipped tells whether any lay between.
QStringList SomeLines(const QString& text, int most, bool fromEnd, bool* skipped)
{
    QStringList head;
    QStringList tail;
    qsizetype start = 0;
    qsizetype count = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !EndsLine(text.at(i)))
            continue;
        const QString line = text.mid(start, i - start);
        if (head.size() < most)
            head << line;
        else if (fromEnd)
            tail << line;
        if (tail.size() > most)
            tail.removeFirst();
        ++count;
        if (i + 1 < text.size() && text.at(i) == QLatin1Char('\r') && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
        // Past what can show, only the end still counts.
        if (!fromEnd && head.size() == most && i < text.size()) {
            *skipped = true;
            return head;
        }
    }
    *skipped = count > head.size() + tail.size();
    return head + tail;
}

// A line of no more characters than room: cut at its end, or in its middle, with "…".
QString ShortLine(const QString& line, qsizetype room, Qt::TextElideMode cut)
{
    if (line.size() <= room)
        return line;
    if (cut == Qt::ElideMiddle)
        return line.left(GraphemeStart(line, room / 2)) + QChar(0x2026) + line.mid(GraphemeStart(line, line.size() - room / 2));
    return line.left(GraphemeStart(line, room)) + QChar(0x2026);
}

// Where a word-wrapped line of width px in font breaks: the rows' starts and lengths, at most
// most of them.
QList<std::pair<qsizetype, qsizetype>> Rows(const QString& line, const QFont& font, int width, int most)
{
    QList<std::pair<qsizetype, qsizetype>> rows;
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid() && rows.size() < most; row = layout.createLine()) {
        row.setLineWidth(width);
        rows.append({ row.textStart(), row.textLength() });
    }
    layout.endLayout();
    if (rows.isEmpty())
        rows.append({ 0, 0 });
    return rows;
}

} // namespace

QString FitOutsideLines(const QString& text, const QFont& font, int width, int maxLines, Qt::TextElideMode cut)
{
    const QFontMetrics metrics(font);
    width = std::max(width, 8 * metrics.averageCharWidth());
    maxLines = std::max(maxLines, cut == Qt::ElideMiddle ? 3 : 1);
    const bool middle = cut == Qt::ElideMiddle;
    bool skipped = false;
    QStringList lines = SomeLines(text, maxLines, middle, &skipped);
    // No character is narrower than a pixel: what lies beyond that never shows.
    const qsizetype room = qsizetype(width) * maxLines;
    bool changed = skipped;
    QList<QStringList> rows;
    int rowCount = 0;
    for (QString& line : lines) {
        const QString fitted = FitUnbrokenRuns(ShortLine(line, room, cut), metrics, width, maxLines);
        changed = changed || fitted != line;
        line = fitted;
        QStringList lineRows;
        for (const auto& row : Rows(line, font, width, maxLines + 1))
            lineRows << line.mid(row.first, row.second);
        rowCount += int(lineRows.size());
        rows << lineRows;
    }
    if (!changed && rowCount <= maxLines)
        return text;
    if (!skipped && rowCount <= maxLines)
        return lines.join(QLatin1Char('\n'));

    const QString ellipsis(QChar(0x2026));
    // The rows kept: from the beginning, and in the middle cut from the end, with the cut between.
    const int headRows = middle ? (maxLines - 1) / 2 : maxLines;
    const int tailRows = middle ? maxLines - 1 - headRows : 0;
    const auto take = [&rows](int wanted, bool fromEnd) {
        QStringList kept;
        int taken = 0;
        for (int l = 0; l < rows.size() && taken < wanted; ++l) {
            const QStringList& lineRows = rows.at(fromEnd ? rows.size() - 1 - l : l);
            const int n = std::min<int>(wanted - taken, int(lineRows.size()));
            const QStringList part = fromEnd ? lineRows.mid(lineRows.size() - n) : lineRows.mid(0, n);
            taken += n;
            if (fromEnd)
                kept.prepend(part.join(QString()));
            else
                kept.append(part.join(QString()));
        }
        return kept;
    };
    QStringList head = take(headRows, false);
    if (!middle) {
        QString& last = head.last();
        while (!last.isEmpty() && last.back().isSpace())
            last.chop(1);
        last = metrics.horizontalAdvance(last + ellipsis) <= width ? last + ellipsis
                                                                    : metrics.elidedText(last + ellipsis, Qt::ElideRight, width);
        return head.join(QLatin1Char('\n'));
    }
    return (head + QStringList(ellipsis) + take(tailRows, true)).join(QLatin1Char('\n'));
}

QString FitUnbrokenRuns(const QString& text, const QFontMetrics& metrics, int width, int maxLines)
{
    width = std::max(width, 8 * metrics.averageCharWidth());
    maxLines = std::max(maxLines, 1);
    QString fitted;
    bool changed = false;
    // The runs between the places where a line may end, as the text layout finds them.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end != -1; end = breaks.toNextBoundary()) {
        QString run = text.mid(start, end - start);
        start = end;
        // Spaces and a line end after a run hang beyond the line's end.
        qsizetype body = run.size();
        while (body > 0 && run.at(body - 1).isSpace())
            --body;
        if (metrics.horizontalAdvance(run.left(body)) <= width) {
            fitted += run;
            continue;
        }
        changed = true;
        fitted += BreakRun(run.left(body), metrics, width, maxLines) + run.mid(body);
    }
    return changed ? fitted : text;
}

QString WholeTextTip(const QString& text, const QFontMetrics& metrics, int width)
{
    return Qt::convertFromPlainText(FitUnbrokenRuns(text, metrics, width, TipLines), Qt::WhiteSpaceNormal);
}

void SetOutsideText(QLabel* label, const QString& text, int width)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const QString shown = FitUnbrokenRuns(text, label->fontMetrics(), width);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : WholeTextTip(text, label->fontMetrics(), width));
}

int MessageTextWidth(const QMessageBox* box)
{
    // A box wraps its text at half the screen, at most 500 px, less its icon and margins.
    const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int icon = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    return std::min(screenWidth / 2, 500) - icon - 60;
}

void KeepTitleWhole(QMessageBox* box)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid || box->windowTitle().isEmpty())
        return;
    // Qt leaves room for the title in its own title bar's font only; a window manager draws it
    // bold, beside an icon and three or four buttons.
    QFont bold = box->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = metrics.horizontalAdvance(box->windowTitle()) * 5 / 4 + 8 * metrics.height();
    const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    if (screen)
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    const QMargins margins = grid->contentsMargins();
    width -= margins.left() + margins.right();
    if (width > 0)
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      std::max(1, grid->columnCount()));
}

void FitOutsideText(QMessageBox* box)
{
    const QString text = box->text();
    box->setTextFormat(Qt::PlainText);
    const QString shown = FitOutsideLines(text, box->font(), MessageTextWidth(box), OutsideMessageLines, Qt::ElideMiddle);
    if (shown != text) {
        box->setText(shown);
        box->setDetailedText(BoundedValue(text));
    }
    // Last: a change of the box's parts lays it out anew.
    KeepTitleWhole(box);
}

QMessageBox::StandardButton OutsideTextBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    FitOutsideText(&box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace tvp
