#pragma once

#include "tvp_utils.h"

#include <QString>
#include <Qt>

class QAbstractButton;
class QComboBox;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidgetItem;
class QTextEdit;
class QWidget;

namespace tvp {

// A value from outside (the project's, the dealer's) shown in a field of a window. Qt lays a field's
// whole text out, in time that grows faster than its length: a value of a million line
// separators or letters held a window for minutes. Shown through these, a value stays whole while
// it costs no more than MaxShownCost (counted as BoundedValue counts); past that, the field shows its
// beginning with the notice of how many characters it left out, its tooltip says so, and the field
// keeps the rest: the notice stands for it, and ValueOf gives the whole value back while the
// notice is in the field's text, so that OK without an edit writes nothing cut. The field stays
// the user's to edit: an edit around the notice keeps the rest in its place, taking the notice
// away leaves what the field shows, and clearing or replacing the text replaces the value. A later text the program puts in (another
// choice, another address) makes the field as it was.

// The most a field shows of a value at once, in characters of layout (a line break counts as a line
// of tvp::ValueLineChars): what it lays out in a blink. A bound on showing alone, not on what
// the field takes (its own bound on length) nor on what a document prints (tvp::MaxValueCost).
constexpr qsizetype MaxShownCost = 100 * ValueLineChars;

// The text field shows value (plain text).
void ShowValue(QLineEdit* field, const QString& value);
void ShowValue(QTextEdit* field, const QString& value);
void ShowValue(QPlainTextEdit* field, const QString& value);
// The item of that text, or else an editable box's text, or else its current item renamed (a value
// too long for a list's item shown on one line of it, cut, and kept whole for ValueOf).
void ShowValue(QComboBox* box, const QString& value);
// What the field holds: the whole value while it shows one cut, else its text.
QString ValueOf(const QLineEdit* field);
QString ValueOf(const QTextEdit* field);
QString ValueOf(const QPlainTextEdit* field);
QString ValueOf(const QComboBox* box);
// How many characters more the line field's whole value holds than its text: the rest it keeps
// out of sight, less the notice that stands for it; 0 while it shows no value cut. Its bound on
// length holds for the whole value, so typed or pasted text has that much less room.
// With replacingSelection, as it is once the selection is replaced: a selection over the notice
// takes the rest away.
qsizetype HiddenLength(const QLineEdit* field, bool replacingSelection = false);
// Whether the field shows a value cut short, and keeps its rest.
bool ShowsCutValue(const QWidget* field);

// Labels, buttons and table cells lay their text out on few lines, and their width follows it: a
// value there shows on at most lines lines of width px (its line breaks as blanks, the rest cut
// with "…"), the whole value (as far as MaxShownCost keeps it) in the tooltip.
QString FitValue(const QString& value, const QFontMetrics& metrics, int width, int lines = 1);
void ShowValue(QLabel* label, const QString& value, int width);
void ShowValue(QAbstractButton* button, const QString& value, int width);
// The button's value, whole.
QString ValueOf(const QAbstractButton* button);
// A cell keeps the whole value in WholeValueRole (CellText reads it) while its text is the one
// shown; once edited, the cell holds what was typed.
constexpr int WholeValueRole = Qt::UserRole + 0x7e01;
constexpr int ShownValueRole = Qt::UserRole + 0x7e02;
void ShowValue(QTableWidgetItem* cell, const QString& value, const QFontMetrics& metrics, int width, int lines = 1);
QString ValueOf(const QTableWidgetItem* cell);

} // namespace tvp
