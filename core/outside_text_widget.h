#pragma once

#include <QMessageBox>
#include <QString>

class QFont;
class QFontMetrics;
class QLabel;

namespace tvp {

// Texts from outside the program (a server's name, a folder, a file name, a server's reply) may be
// one run of characters with nowhere to break it, longer than any screen is wide. Shown through
// these, such a run wraps, and one too long even for that is cut in the middle; the whole text
// then goes with it, in a tooltip or in the message box's details.

// The lines a shown run keeps before its middle is cut.
constexpr int OutsideRunLines = 6;

// text as a word-wrapped text of width px in the metrics' font shows it: a run without a place to
// break that is wider gets places to break (zero-width spaces), and one longer than maxLines such
// lines is cut in the middle ("…"). Unchanged when every run fits.
QString FitUnbrokenRuns(const QString& text, const QFontMetrics& metrics, int width, int maxLines = OutsideRunLines);

// The lines a value from outside takes at most where a window or a box names it among texts of
// its own (a project's or a file's name in a message, a value in the project preview).
constexpr int OutsideValueLines = 4;
// The lines the text of a message box that holds outside text takes at most.
constexpr int OutsideMessageLines = 24;

// The one bound on a text from outside shown in a window or a box: text as a word-wrapped plain
// text of width px in font shows it on at most maxLines lines. Its line breaks stay (each
// line-breaking control or separator a line feed), a run too long for a line gets places to break
// (FitUnbrokenRuns), and what would go past the last line is cut with "…": at the end
// (Qt::ElideRight) or in the middle (Qt::ElideMiddle, both ends kept). Unchanged when it fits. Its
// time grows with text's length alone, however it is made: a value of a million letters or line
// separators is fitted in a few milliseconds.
QString FitOutsideLines(const QString& text, const QFont& font, int width, int maxLines,
                        Qt::TextElideMode cut = Qt::ElideRight);

// The tooltip that holds all of text as plain text, itself wrapping within width px.
QString WholeTextTip(const QString& text, const QFontMetrics& metrics, int width);

// A plain-text, word-wrapped label of width px shows text; where it shows it otherwise than as
// given, its tooltip holds the whole text.
void SetOutsideText(QLabel* label, const QString& text, int width);

// The width a message box gives its text before it wraps it, on the box's screen.
int MessageTextWidth(const QMessageBox* box);
// A message box whose text holds outside text: shown as plain text on at most
// OutsideMessageLines lines (FitOutsideLines, cut in the middle so that the box's own words at
// either end stay), the text in the box's details where it shows otherwise (bounded as documents
// bound a value, tvp::BoundedValue); and wide enough for its title.
void FitOutsideText(QMessageBox* box);
// A message box at least as wide as a window manager needs to show its whole title beside the
// title bar's buttons: a short text would leave a box whose title is cut in the middle.
void KeepTitleWhole(QMessageBox* box);
// Such a box, modal; the button pressed.
QMessageBox::StandardButton OutsideTextBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace tvp
