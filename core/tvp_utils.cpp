#include "tvp_utils.h"

#include "log.h"
#include "program_translation.h"
#include "tvp_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tvp {

double RoundPrice(double price, double coef, unsigned roundType)
{
    if (!(price >= 1e-8))
        return 0.0;
    const double amount = price * coef;
    if (!std::isfinite(amount))
        return 0.0;
    // Whole amounts stay whole: 100 × 1.15 is 115, not 114.99999999999999 rounded down.
    const double nearest = std::floor(amount + 0.5);
    if (std::fabs(amount - nearest) < 1e-6)
        return nearest;
    switch (roundType) {
    case RoundDown: return std::floor(amount);
    case RoundUp: return std::ceil(amount);
    default: return nearest;
    }
}

double RoundMoney(double amount)
{
    if (!std::isfinite(amount))
        return 0.0;
    // A millionth of a kopeck away from zero first: 2.675 is stored as 2.67499…, and as written
    // it is a half.
    const double kopecks = amount * 100.0;
    return std::round(kopecks + std::copysign(1e-6, kopecks)) / 100.0;
}

QString MoneyToText(double amount)
{
    QString text = QString::number(RoundMoney(amount), 'f', 2);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

namespace {

bool English()
{
    return InstalledLanguage() == Language::English;
}

QChar DecimalMark()
{
    return English() ? QLatin1Char('.') : QLatin1Char(',');
}

// Digits grouped by thousands as the language writes them.
QString GroupThousands(QString digits)
{
    const QChar group = English() ? QLatin1Char(',') : QChar(0x00A0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, group);
    return digits;
}

} // namespace

QString CountToShownText(qint64 count)
{
    const QString digits = GroupThousands(QString::number(count < 0 ? quint64(-(count + 1)) + 1 : quint64(count)));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString MoneyToShownText(double amount)
{
    const double rounded = RoundMoney(amount);
    const bool negative = rounded < 0;
    QString text = QString::number(std::abs(rounded), 'f', 2);
    QString whole = GroupThousands(text.left(text.size() - 3));
    const QString kopecks = text.right(2);
    if (kopecks != QLatin1String("00"))
        whole += DecimalMark() + kopecks;
    return negative && whole != QLatin1String("0") ? QLatin1Char('-') + whole : whole;
}

QString NumberToShownText(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    QString text;
    if (decimals >= 0) {
        text = QString::number(value, 'f', std::min(decimals, 6));
    } else {
        // Six significant digits as 'g' gives them (a float's 599.9 stays 599.9), without its
        // exponent for large or tiny values.
        text = QString::number(value, 'g', 6);
        if (text.contains(QLatin1Char('e'))) {
            text = QString::number(value, 'f', std::fabs(value) < 1 ? 6 : 0);
            if (text.contains(QLatin1Char('.'))) {
                while (text.endsWith(QLatin1Char('0')))
                    text.chop(1);
                if (text.endsWith(QLatin1Char('.')))
                    text.chop(1);
            }
        }
    }
    if (text == QLatin1String("-0") || (text.startsWith(QLatin1String("-0")) && text.toDouble() == 0))
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), DecimalMark());
}

QString PercentSign()
{
    return English() ? QStringLiteral("%") : QStringLiteral("\u00A0%");
}

QString PercentToShownText(double percent)
{
    return NumberToShownText(percent) + PercentSign();
}

bool IsDiscount(double percent)
{
    return std::fabs(percent) > 0.001;
}

QString DecimalToShownText(const QString& text)
{
    double value = 0;
    if (!ParseDecimal(text, &value))
        return text;
    QString shown = text;
    for (QChar& c : shown) {
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = DecimalMark();
    }
    return shown;
}

bool ParseDecimal(const QString& text, double* value)
{
    // Qt reads every digit of a long text, seconds for a million; none that long is a price.
    if (QStringView(text).trimmed().size() > MaxDecimalLength)
        return false;
    bool ok = false;
    double number = text.toDouble(&ok);
    if (!ok) {
        QString dotted = text;
        dotted.replace(QLatin1Char(','), QLatin1Char('.'));
        number = dotted.toDouble(&ok);
    }
    if (ok)
        *value = number;
    return ok;
}

void SplitPath(QString& dir, QString& name, QString& ext, const QString& path, char sep)
{
    const QStringList parts = path.split(QLatin1Char(sep));
    dir.clear();
    for (int i = 0; i + 1 < parts.size(); ++i)
        dir += parts.at(i) + QLatin1Char(sep);
    const QString fileName = parts.last();

    ext.clear();
    QStringList pieces = fileName.split(QLatin1Char('.'));
    if (pieces.size() < 2) {
        name = fileName;
        return;
    }
    ext = pieces.takeLast();
    name = pieces.join(QLatin1Char('.'));
}

QString LengthToText(float metres)
{
    // Round to whole millimetres first: truncating the float turns 0.45 m into 44 см 9 мм.
    // Any float is safe: NaN counts as 0, and lengths past a million kilometres as that much.
    constexpr double MaxMillimetres = 1e12;
    const double value = std::isnan(metres) ? 0.0 : std::clamp(double(metres) * 1000.0, -MaxMillimetres, MaxMillimetres);
    long long mm = std::llround(value);
    QString text;
    if (mm < 0) {
        text = QStringLiteral("-");
        mm = -mm;
    }
    const long long m = mm / 1000;
    const long long cm = (mm % 1000) / 10;
    const long long rest = mm % 10;
    // The units in the installed language, as the rulers and the tape show them.
    const bool english = English();
    if (m > 0)
        text += QString::number(m) + (english ? QStringLiteral(" m") : QStringLiteral(" м"));
    if (cm > 0)
        text += QLatin1Char(' ') + QString::number(cm) + (english ? QStringLiteral(" cm") : QStringLiteral(" см"));
    if (rest > 0)
        text += QLatin1Char(' ') + QString::number(rest) + (english ? QStringLiteral(" mm") : QStringLiteral(" мм"));
    if (text.isEmpty() || text == QLatin1String("-"))
        text = QStringLiteral("0");
    return text;
}

QString ByteSizeToText(quint64 bytes)
{
    const bool english = English();
    // A number and its unit stay on one line.
    const QChar space = QChar::Nbsp;
    if (bytes < 1024) {
        const quint64 last = bytes % 10;
        const quint64 lastTwo = bytes % 100;
        const char* word = english             ? (bytes == 1 ? "byte" : "bytes")
                           : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? "байта"
                                                                                     : "байт";
        return QString::number(bytes) + space + QString::fromUtf8(word);
    }
    static const char* const russianUnits[] = {"КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ"};
    static const char* const englishUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    constexpr int lastUnit = 5;
    double value = double(bytes);
    int unit = -1;
    while (value >= 1024 && unit < lastUnit) {
        value /= 1024;
        ++unit;
    }
    // A tenth of the unit, to the nearest: 1023.96 KB reads as the next unit, not as 1024.0 KB.
    if (std::round(value * 10) >= 1024 * 10 && unit < lastUnit) {
        value /= 1024;
        ++unit;
    }
    QString number = QString::number(value, 'f', 1);
    number.replace(QLatin1Char('.'), DecimalMark());
    return number + space + QString::fromUtf8(english ? englishUnits[unit] : russianUnits[unit]);
}

QString OneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return line;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool CanMakePixmaps()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QString EscapeHtmlNoBreak(const QString& text)
{
    const auto special = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'' || u == u' ' || u == u'\n';
    };
    // Most log lines carry names without any of these: no copies then.
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // Quotes too: an escaped value may stand inside an attribute of a template.
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    out.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

QString CutNotice(qsizetype leftOut)
{
    return QCoreApplication::translate("tvp", "… [обрезано символов: %1]").arg(leftOut);
}

namespace {

// A control that breaks a line, or may take one of its own (a tab in pre-wrap text).
bool BreaksLine(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\v')
        || c == QLatin1Char('\f') || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

// text cut before index cut, the notice saying how much is left out; blank space at the cut says
// nothing, and a character is never split.
QString CutAt(const QString& text, qsizetype cut)
{
    if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate())
        --cut;
    while (cut > 0 && text.at(cut - 1).isSpace())
        --cut;
    return text.left(cut) + CutNotice(text.size() - cut);
}

// Whether text ends with the notice of a cut that begins at or before from: a value printed once
// (bounded already) is printed again as it is.
bool EndsWithNotice(const QString& text, qsizetype from)
{
    const QString zero = CutNotice(0);
    const qsizetype digit = zero.lastIndexOf(QLatin1Char('0'));
    const QString head = zero.left(digit);
    const QString tail = zero.mid(digit + 1);
    if (digit < 0 || !text.endsWith(tail))
        return false;
    const qsizetype start = text.lastIndexOf(head);
    if (start < 0 || start > from)
        return false;
    const qsizetype number = start + head.size();
    const qsizetype end = text.size() - tail.size();
    if (end <= number)
        return false;
    for (qsizetype i = number; i < end; ++i) {
        if (!text.at(i).isDigit())
            return false;
    }
    return true;
}

} // namespace

QString BoundedLine(const QString& text)
{
    // Trimmed after OneLine: a NUL or another control at an end is a blank there too.
    return BoundedValue(OneLine(text).trimmed());
}

QString BoundedValue(const QString& text)
{
    return BoundedValue(text, MaxValueCost);
}

QString BoundedValue(const QString& text, qsizetype maxCost)
{
    qsizetype cost = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool breaking = BreaksLine(c);
        // A line end written CR LF is one line.
        const bool pair = c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
        cost += pair ? 0 : breaking ? ValueLineChars : 1;
        if (cost <= maxCost)
            continue;
        if (EndsWithNotice(text, i))
            return text;
        // Blank lines at the cut say nothing: the notice follows the last word kept.
        return CutAt(text, i);
    }
    return text;
}

QString EscapeValueNoBreak(const QString& text)
{
    return EscapeHtmlNoBreak(BoundedValue(text));
}

QString EscapeHtmlWrapping(const QString& text)
{
    return text.toHtmlEscaped();
}

QString EscapeHtmlKeepingNumbers(const QString& text)
{
    QString kept = text;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept.at(i) == QLatin1Char(' ') && ((i > 0 && kept.at(i - 1).isDigit()) || (i + 1 < kept.size() && kept.at(i + 1).isDigit())))
            kept[i] = QChar(0x00A0);
    }
    return EscapeHtmlWrapping(kept);
}

QString BreakLongWords(const QString& html, int longest)
{
    // The word's characters, an entity one of them.
    QStringList word;
    QString out;
    out.reserve(html.size());
    const auto flush = [&] {
        int run = 0;
        for (const QString& unit : std::as_const(word)) {
            if (word.size() > longest && run == longest) {
                out += QChar(0x00AD);
                run = 0;
            }
            out += unit;
            ++run;
            if (word.size() > longest && unit.size() == 1 && QStringLiteral("_/-.").contains(unit)) {
                out += QChar(0x200B);
                run = 0;
            }
        }
        word.clear();
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        qsizetype end = i + 1;
        if (c == QLatin1Char('<')) {
            const qsizetype close = html.indexOf(QLatin1Char('>'), i);
            end = close < 0 ? html.size() : close + 1;
        } else if (c == QLatin1Char('&')) {
            const qsizetype semicolon = html.indexOf(QLatin1Char(';'), i);
            if (semicolon > i && semicolon - i <= 10)
                end = semicolon + 1;
        }
        // A no-break space ends a word as any space does: the words it joins are not one.
        const QStringView unit = QStringView(html).mid(i, end - i);
        if (c == QLatin1Char('<') || c.isSpace() || unit == u"&nbsp;" || unit == u"&#160;") {
            flush();
            out += html.mid(i, end - i);
        } else {
            word << html.mid(i, end - i);
        }
        i = end - 1;
    }
    flush();
    return out;
}

QString ToIdentifier(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    }
    return out;
}

QStringList ReadLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = FromWindows1251(bytes);

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString FromWindows1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    TVP_CHECK(decoder.isValid());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString FromWindows1251(const QString& text)
{
    // Every catalogue text shown or compared comes through here, many thousand times for one
    // report: a text of plain ASCII, the same in Windows-1251, needs no codec.
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        bytes[i] = c > 0xFF ? '?' : char(c);
    }
    return FromWindows1251(bytes);
}

QByteArray ToWindows1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    TVP_CHECK(encoder.isValid());
    if (!encoder.isValid())
        return text.toLatin1();
    // ICU substitutes 0x1A for what the code page lacks; a question mark is what people expect.
    QByteArray bytes = encoder.encode(text);
    bytes.replace('\x1A', '?');
    return bytes;
}

namespace {

QString DecodeAndTranslate(const QString& stored, const char* context)
{
    const QString text = FromWindows1251(stored);
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

// The texts of one context; a context is nearly always the default one.
struct MemoContext
{
    const char* context;
    QHash<QString, QString> texts;
};

thread_local std::vector<MemoContext>* t_memo = nullptr;

} // namespace

QString CatalogueText(const QString& stored, const char* context)
{
    if (!t_memo)
        return DecodeAndTranslate(stored, context);
    auto memo = std::find_if(t_memo->begin(), t_memo->end(),
        [context](const MemoContext& m) { return m.context == context || qstrcmp(m.context, context) == 0; });
    if (memo == t_memo->end())
        memo = t_memo->insert(t_memo->end(), MemoContext { context, {} });
    const auto known = memo->texts.constFind(stored);
    if (known != memo->texts.constEnd())
        return *known;
    const QString text = DecodeAndTranslate(stored, context);
    memo->texts.insert(stored, text);
    return text;
}

CatalogueTextMemo::CatalogueTextMemo()
    : m_outermost(t_memo == nullptr)
{
    if (m_outermost)
        t_memo = new std::vector<MemoContext>;
}

CatalogueTextMemo::~CatalogueTextMemo()
{
    if (!m_outermost)
        return;
    delete t_memo;
    t_memo = nullptr;
}

QString DocumentFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QFont DocumentFont()
{
    QFont font(DocumentFontFamily());
    // Latin and Cyrillic need no shaping; without it no ligature replaces two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void ToGLMatrix(float dst[16], const float src[12])
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            dst[4 * c + r] = src[4 * r + c];
    }
    dst[3] = dst[7] = dst[11] = 0.0f;
    dst[15] = 1.0f;
}

void ToGLMatrix3(float dst[16], const float src[9])
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            dst[4 * c + r] = src[3 * r + c];
    }
    dst[3] = dst[7] = dst[11] = 0.0f;
    dst[12] = dst[13] = dst[14] = 0.0f;
    dst[15] = 1.0f;
}

} // namespace tvp
