#include "outside_text_widget.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>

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

} // namespace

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
    const QString shown = FitUnbrokenRuns(text, box->fontMetrics(), MessageTextWidth(box));
    if (shown != text) {
        box->setText(shown);
        box->setDetailedText(text);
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
