/*
 * Fills a template in two passes that Apply runs in this order. ApplyBlocks keeps or cuts the
 * "#KEY{...}KEY#" blocks of the template text. ApplyValues then copies the result from left to
 * right, putting each known marker's value in its place; for keys set through
 * SetValueWithoutNumber it also drops the unit that follows the marker (UnitAfter). The values,
 * the without-number keys and the blocks filled by the setters are the only state, and Apply only
 * reads them.
 */
#include "replacement_dictionary.h"

#include "log.h"
#include "tvp_utils.h"

ReplacementDictionary::ReplacementDictionary(const QString& prefix, const QString& suffix)
    : m_prefix(prefix)
    , m_suffix(suffix)
{
}

void ReplacementDictionary::SetValue(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    // Setting a key again as a number stops it from swallowing the unit after its marker.
    m_withoutNumber.remove(key);
}

void ReplacementDictionary::SetValueWithoutNumber(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    m_withoutNumber.insert(key);
}

qsizetype ReplacementDictionary::UnitAfter(QStringView text)
{
    qsizetype at = 0;
    for (;;) {
        // Skips any run of blanks. For "&nbsp;руб." the position reaches 6, then "руб." matches
        // its 4 characters, so the result is 10; "руб./км" is tried before "руб." so the longer
        // unit is taken whole.
        if (text.mid(at).startsWith(QLatin1String("&nbsp;")))
            at += 6;
        else if (text.mid(at).startsWith(QLatin1String("&#160;")))
            at += 6;
        else if (at < text.size() && (text.at(at) == QLatin1Char(' ') || text.at(at) == QChar::Nbsp))
            ++at;
        else
            break;
    }
    // The units the documents write after an amount or a rate, the longer spelling first.
    static const QString units[] = { QStringLiteral("руб./км"), QStringLiteral("руб."), QStringLiteral("руб"),
        QStringLiteral("RUB/km"), QStringLiteral("RUB."), QStringLiteral("RUB"), QStringLiteral("%") };
    for (const QString& unit : units) {
        if (!text.mid(at).startsWith(unit))
            continue;
        const qsizetype end = at + unit.size();
        // A word that only begins so ("рубль") is no unit.
        if (end < text.size() && text.at(end).isLetterOrNumber())
            return 0;
        return end;
    }
    return 0;
}

QString ReplacementDictionary::Apply(const QString& text, bool* tooLarge) const
{
    bool overflow = false;
    // Blocks first, on the template alone: the values put in afterwards are never scanned.
    QString result = ApplyValues(ApplyBlocks(text), &overflow);
    if (tooLarge)
        *tooLarge = overflow;
    if (overflow) {
        tvp::LogWarning(QStringLiteral("ReplacementDictionary: the filled template would exceed %1 characters")
                            .arg(text.size() + MaxGrowth));
        return QString();
    }
    // Null only when too large.
    return result.isNull() ? QString(QLatin1String("")) : result;
}

QString ReplacementDictionary::ApplyBlocks(const QString& text) const
{
    QString result = text;
    // Keys are visited in map order. A kept block loses every copy of its two markers, because
    // QString::remove removes all occurrences. A dropped block cuts only the first open marker
    // through the next close marker after it: with keep false, "a#X{b}X#c" becomes "ac".
    for (auto it = m_blocks.cbegin(); it != m_blocks.cend(); ++it) {
        const QString open = QLatin1Char('#') + it.key() + QLatin1Char('{');
        const QString close = QLatin1Char('}') + it.key() + QLatin1Char('#');
        const qsizetype first = result.indexOf(open);
        if (first < 0)
            continue;
        if (it.value()) {
            result.remove(open);
            result.remove(close);
            continue;
        }
        const qsizetype end = result.indexOf(close, first + open.size());
        // Without its closing marker nothing is known to belong to the block.
        if (end < 0)
            continue;
        result.remove(first, end + close.size() - first);
    }
    return result;
}

QString ReplacementDictionary::ApplyValues(const QString& text, bool* tooLarge) const
{
    // The limit follows the size of the text after blocks: a 100-character text may grow to 100 +
    // MaxGrowth characters.
    const qsizetype limit = text.size() + MaxGrowth;
    // With no values, or no prefix to find markers by, the text comes back as it is.
    if (m_values.isEmpty() || m_prefix.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    qsizetype at = text.indexOf(m_prefix);
    while (at >= 0) {
        const qsizetype keyStart = at + m_prefix.size();
        const QStringView name = tvp::MarkerName(QStringView(text).mid(keyStart));
        const auto found = m_values.constFind(name.toString());
        // An unknown key, or a marker not followed by the suffix, is passed over by searching
        // again one character further on, so it stays in the output as written.
        if (name.isEmpty() || found == m_values.cend()
            || !QStringView(text).mid(keyStart + name.size()).startsWith(m_suffix)) {
            at = text.indexOf(m_prefix, at + 1);
            continue;
        }
        const QString& value = found.value();
        // The check comes before anything is appended, so no oversized string is built. Apply
        // always passes a valid flag.
        if (result.size() + (at - done) + value.size() > limit) {
            *tooLarge = true;
            return QString();
        }
        result += QStringView(text).mid(done, at - done);
        result += value;
        // With prefix "#", an empty suffix and SUM set without a number, "#SUM руб." continues
        // after "#SUM". UnitAfter then returns 5 for " руб.", so the unit is dropped together with
        // the marker.
        done = keyStart + name.size() + m_suffix.size();
        if (m_withoutNumber.contains(found.key()))
            done += UnitAfter(QStringView(text).mid(done));
        // The search resumes after the marker in the source text, so the value just inserted is
        // never read as a marker.
        at = text.indexOf(m_prefix, done);
    }
    result += QStringView(text).mid(done);
    return result;
}
