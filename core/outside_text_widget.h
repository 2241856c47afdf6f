#pragma once

#include <QMessageBox>
#include <QString>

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

// The tooltip that holds all of text as plain text, itself wrapping within width px.
QString WholeTextTip(const QString& text, const QFontMetrics& metrics, int width);

// A plain-text, word-wrapped label of width px shows text; where it shows it otherwise than as
// given, its tooltip holds the whole text.
void SetOutsideText(QLabel* label, const QString& text, int width);

// The width a message box gives its text before it wraps it, on the box's screen.
int MessageTextWidth(const QMessageBox* box);
// A message box whose text holds outside text: shown as plain text, its long runs wrapped or cut,
// the whole text in the box's details where it shows otherwise; and wide enough for its title.
void FitOutsideText(QMessageBox* box);
// A message box at least as wide as a window manager needs to show its whole title beside the
// title bar's buttons: a short text would leave a box whose title is cut in the middle.
void KeepTitleWhole(QMessageBox* box);
// Such a box, modal; the button pressed.
QMessageBox::StandardButton OutsideTextBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace tvp
