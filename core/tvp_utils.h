#pragma once

#include <QString>
#include <QStringList>

class QFont;

namespace tvp {

enum RoundType { RoundNearest = 0, RoundDown = 1, RoundUp = 2 };

// price × coef rounded to a whole number: 0 nearest (halves up), 1 down, 2 up. An amount within
// 1e-6 of a whole number counts as that number; a price below 1e-8 gives 0.
double RoundPrice(double price, double coef, unsigned roundType);
// An amount of money to whole kopecks (halves away from zero): what is printed of it.
double RoundMoney(double amount);
// Money in machine form, for exports, dumps and logs: kopecks kept (two decimals at most,
// trailing zeros dropped), a whole amount without decimals, never an exponent.
QString MoneyToText(double amount);

// Numbers a person reads, in documents and windows alike, written as the language of the
// program's texts writes them (InstalledLanguage). Money: kopecks with both digits or none,
// thousands grouped, never an exponent; Russian "1 912 260", "2 450,50" (no-break spaces),
// English "1,912,260", "2,450.50".
QString MoneyToShownText(double amount);
// A whole count a person reads (bytes, rows), its thousands grouped as money's: "524 288" with a
// no-break space, "524,288".
QString CountToShownText(qint64 count);
// A number that is no amount of money (a discount, a rate, kilometres, a size): up to six
// significant digits, or exactly decimals of them; the language's decimal mark, no grouping,
// never an exponent ("12,5" and "12.5").
QString NumberToShownText(double value, int decimals = -1);
// A percentage with its sign: "12,5 %" (a no-break space before the sign), "12.5%".
QString PercentToShownText(double percent);
// A discount in percent that counts: one within 0.001 of 0 is none, and no document shows it.
bool IsDiscount(double percent);
// A number as a person or a file wrote it, with '.' or ',', digit for digit with the language's
// decimal mark ("2.5" reads "2,5" in Russian); a text that is no number as it is. For fields that
// show a stored text to be edited and stored again.
QString DecimalToShownText(const QString& text);
// What follows the number of a percentage, also as a spin box's suffix.
QString PercentSign();
// A decimal number written with '.' or ',' (dealers and catalogues use both); false when the
// text is not a number, and for one longer than MaxDecimalLength characters (blanks around it
// aside), which no price or coefficient needs.
constexpr qsizetype MaxDecimalLength = 64;
bool ParseDecimal(const QString& text, double* value);

void SplitPath(QString& dir, QString& name, QString& ext, const QString& path, char sep);
// "1 м 2 см 3 мм" to the nearest millimetre, in the installed language ("1 m 2 cm 3 mm"); safe
// for any float (NaN as 0, infinities and lengths past 10^9 m as ±10^9 m).
QString LengthToText(float metres);
// A size in the installed language, bytes counted whole, larger sizes to a tenth of their unit
// (1024 bytes a KB), rounded to the nearest: "23 байта", "1,9 МБ" for 2,000,000 bytes, "1.9 MB".
QString ByteSizeToText(quint64 bytes);
// A name or value into HTML printed whole, as it was typed: every space a no-break space, every
// line feed a line break, and quotes escaped too, for a value inside a template's attribute.
QString EscapeHtmlNoBreak(const QString& text);
// A value from outside (the project's, the dealer's) as a document prints it: whole while it
// costs no more than MaxValueCost characters of layout, where a line feed, a tab or another
// line-breaking control counts as a whole line of ValueLineChars characters (in pre-wrap,
// word- or letter-spaced text a tab may take a line of its own); past it, cut where it reaches
// the bound, with CutNotice saying how many characters were left out. An address on a few
// lines or notes of a few paragraphs stay whole; a value of a hundred thousand line feeds takes
// a page or two, not hundreds.
constexpr qsizetype ValueLineChars = 100;
constexpr qsizetype MaxValueCost = 100 * ValueLineChars;
QString BoundedValue(const QString& text);
// The same with a bound of the caller's, in the same characters of layout: a window's field
// shows a value by a bound of its own (value_field_widget.h).
QString BoundedValue(const QString& text, qsizetype maxCost);
// What follows a text cut short: "… [обрезано символов: N]".
QString CutNotice(qsizetype leftOut);
// A value typed on one line (an order number, a name, a street) as a document prints it: blanks
// and line breaks at its ends trimmed, every line break or tab inside it a blank (OneLine), then
// bounded as BoundedValue bounds it. A line feed pasted into it never stretches a heading or a
// table down the page, and one pasted before it never hides the value.
QString BoundedLine(const QString& text);
// BoundedValue, then EscapeHtmlNoBreak: how every document puts a value from outside into its
// HTML.
QString EscapeValueNoBreak(const QString& text);
// A text into HTML that the page or the window lays out and wraps: only &, <, > and the double
// quote escaped.
QString EscapeHtmlWrapping(const QString& text);
// The same, but a number never parts from the words beside it ("ящиков: 3", "850 мм"): a space
// next to a digit does not break.
QString EscapeHtmlKeepingNumbers(const QString& text);
// Rich text (or plain) with a place to break in every word of more than longest characters: after
// each "_", "/", "-" or "." of it (a zero-width space), and where a part is still longer, a soft
// hyphen every longest characters. Every table the
// documents lay out puts its texts through this: a word that cannot break widens its column, and
// so the table, past the page.
constexpr int LongestUnbrokenWord = 12;
QString BreakLongWords(const QString& html, int longest = LongestUnbrokenWord);

// Rich text from outside that the documents read and lay out in bounded time and space, judged on
// what Qt's reader makes of it, however its tags are spelt. Reading is bounded first (deep
// nesting, style rules and the cells of wide spans cost the reader before anything is laid out:
// at most MaxMarkupCells cells); then the text read, without laying it out: frames and tables
// nest at most MaxMarkupDepth deep, a table lays its cells out two or three times, so each
// character counts 3^k for the k frames around it and the sum stays within MaxMarkupCost; at most
// MaxMarkupImages pictures; and lines, margins, paddings, pictures (no taller than a page) and
// page breaks take no more than MaxMarkupPages A4 pages. False, with the reason in why, for a
// text past these.
constexpr int MaxMarkupDepth = 32;
constexpr qint64 MaxMarkupCost = 512 * 1024;
constexpr int MaxMarkupImages = 100;
constexpr double MaxMarkupCells = 20000;
constexpr int MaxMarkupPages = 200;
// Where a document puts content of its own into outside mark-up: nowhere, at the "#KEY" markers
// of a template, or after the text. That content is laid out inside every frame around its place,
// so each place lies at most MaxValueDepth frames deep, or a long table of the program's there
// takes minutes; and the text must not take in what follows it (an open comment or tag). A
// marker of the program's tables (IsTableMarker) is filled with a table, and judged with one there.
enum class MarkupValues { None, AtMarkers, AtEnd };
// Whether the program fills the marker of that name with a table: the specification's rows
// ("REPORT_TABLE") and the order's services ("ASM_SERVICES_TABLE", "ASM_SERVISES_TABLE" of the
// accounting export). Any other marker, "_TABLE" at its end or not, is no value of the program's
// and prints as written.
bool IsTableMarker(QStringView name);
// The name of the value marker whose "#" stands just before the text: the whole run of capitals,
// digits and "_" there. The templates' filler and their check both read markers by it, so a
// marker spelt with more ("#REPORT_TABLEX") is neither filled nor judged: it prints as written.
QStringView MarkerName(QStringView afterHash);
constexpr int MaxValueDepth = 4;
// Where a document puts the text: the program's mark-up before and after it. Qt reads a text by
// what stands before it (flat tables after a table's row nest each in the one before), so the
// text is judged in its place.
struct MarkupPlace
{
    QString before;
    QString after;
};
bool CheckMarkup(const QString& html, QString* why = nullptr, MarkupValues values = MarkupValues::None,
    const MarkupPlace& place = MarkupPlace());
// The text on one line: every control character (CR, LF, tab …) and line or paragraph
// separator becomes a blank. For line-based files whose records a value must not split.
QString OneLine(const QString& text);
// The text in double quotes, as messages name a file, a slot or a material.
QString Quoted(const QString& text);

// Pixmaps abort the program without a GUI application (tvptool runs some commands without one).
bool CanMakePixmaps();
QString ToIdentifier(const QString& text);
// Lines of a text file without their line ends: UTF-8 when the bytes are valid UTF-8, else
// Windows-1251. Empty when the file cannot be read.
QStringList ReadLines(const QString& fileName);

// Windows-1251 bytes held as Latin-1 characters (as the value tree reads catalogue strings)
// decoded to text; a character above U+00FF counts as '?'.
QString FromWindows1251(const QString& text);
QString FromWindows1251(const QByteArray& bytes);
QByteArray ToWindows1251(const QString& text);
// Every catalogue text that is shown or used as a key goes through this: stored bytes back,
// decoded as Windows-1251, then translated.
QString CatalogueText(const QString& stored, const char* context = "Catalogue");

// While one lives, CatalogueText on its thread keeps what it gave for each stored text: matching
// a report's configurations decodes and translates the same few names many thousand times, and
// no translator comes or goes meanwhile. Memos nest; the outermost one holds the texts.
class CatalogueTextMemo
{
public:
    CatalogueTextMemo();
    ~CatalogueTextMemo();

    CatalogueTextMemo(const CatalogueTextMemo&) = delete;
    CatalogueTextMemo& operator=(const CatalogueTextMemo&) = delete;

private:
    bool m_outermost;
};

// The one font family of every document and of the texts written onto a picture for one.
QString DocumentFontFamily();
// A font of that family that writes every letter as its own glyph: a ligature ("fi", "fl") would
// go into a PDF as one character, and a reader searching it would not find the word.
QFont DocumentFont();

void ToGLMatrix(float dst[16], const float src[12]);
void ToGLMatrix3(float dst[16], const float src[9]);

} // namespace tvp
