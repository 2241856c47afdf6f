#pragma once

#include <QMap>
#include <QString>

// Fills the documents' templates: value markers (prefix + key + suffix) get their values, and
// blocks "#KEY{...}KEY#" are kept (markers removed) or dropped (the first block of the key).
// Values go in as they are given, in one left-to-right pass: an inserted value is never read
// again, neither for other keys nor for blocks, so a customer's text holding "#DATE" stays as
// typed. At each marker the longest key that matches wins.
class ReplacementDictionary
{
public:
    ReplacementDictionary(const QString& prefix, const QString& suffix);
    virtual ~ReplacementDictionary() = default;

    // The last value set for a key wins.
    void SetValue(const QString& key, const QString& value);
    void SetBlock(const QString& key, bool keep) { m_blocks.insert(key, keep); }

    // Markers of keys never set stay as written. A dropped block without its closing marker
    // removes nothing.
    QString Apply(const QString& text) const;

private:
    QString ApplyBlocks(const QString& text) const;
    QString ApplyValues(const QString& text) const;

    QString m_prefix;
    QString m_suffix;
    QMap<QString, QString> m_values;
    QMap<QString, bool> m_blocks;
};
