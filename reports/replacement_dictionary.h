#pragma once

#include <QMap>
#include <QSet>
#include <QString>

// Fills the documents' templates: value markers (prefix + key + suffix) get their values, and
// blocks "#KEY{...}KEY#" are kept (markers removed) or dropped (the first block of the key).
// Values go in as they are given, in one left-to-right pass: an inserted value is never read
// again, neither for other keys nor for blocks, so a customer's text holding "#DATE" stays as
// typed. A marker is read whole (tvp::MarkerName, as the templates' check reads it): "#AB" is the
// marker of the key AB only, never the key A followed by "B". Keys are capitals, digits and "_".
class ReplacementDictionary
{
public:
    ReplacementDictionary(const QString& prefix, const QString& suffix);
    virtual ~ReplacementDictionary() = default;

    // The last value set for a key wins.
    void SetValue(const QString& key, const QString& value);
    // A value that stands where a number is not known (a dash, a notice naming a price not set):
    // a unit belongs to a number, so the unit the template writes right after the marker
    // (UnitAfter) goes with the marker.
    void SetValueWithoutNumber(const QString& key, const QString& value);
    // The length of a unit of money or a rate ("руб.", "руб./км", "%", "RUB") at the start of
    // text, with the blanks before it (a space, a no-break space or "&nbsp;"); 0 when none stands
    // there.
    static qsizetype UnitAfter(QStringView text);
    void SetBlock(const QString& key, bool keep) { m_blocks.insert(key, keep); }

    // Markers of keys never set stay as written. A dropped block without its closing marker
    // removes nothing. A result that would grow past the text's size by more than MaxGrowth
    // characters (a marker repeated over and over) is not made: null, with tooLarge set; any other
    // result is not null.
    static constexpr qsizetype MaxGrowth = 8 * 1024 * 1024;
    QString Apply(const QString& text, bool* tooLarge = nullptr) const;

private:
    QString ApplyBlocks(const QString& text) const;
    QString ApplyValues(const QString& text, bool* tooLarge) const;

    QString m_prefix;
    QString m_suffix;
    QMap<QString, QString> m_values;
    // The keys of SetValueWithoutNumber.
    QSet<QString> m_withoutNumber;
    QMap<QString, bool> m_blocks;
};
