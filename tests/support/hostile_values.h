#pragma once

// Values of a project made to hurt the documents that print them: each big enough to take
// hundreds of pages unbounded, small enough to stay quick bounded.

#include <QList>
#include <QString>

namespace hostile_values {

struct Value
{
    QString kind;
    QString text;
    // Whether a document cuts it short and says so (the others print whole).
    bool cut;
};

inline QList<Value> Values()
{
    return {
        {QStringLiteral("line feeds"), QStringLiteral("a") + QString(20000, QLatin1Char('\n')) + QStringLiteral("b"), true},
        {QStringLiteral("tabs"), QStringLiteral("a") + QString(20000, QLatin1Char('\t')) + QStringLiteral("b"), true},
        // Printed whole, every space a no-break one: a run far wider than the page.
        {QStringLiteral("words"), QStringLiteral("слово ").repeated(300), false},
        // Pasted with the line around it: printed whole, on one line where the value is typed on one.
        {QStringLiteral("breaks and tabs around"), QStringLiteral("\n\t Ы7-7777\tПётр\r\n"), false},
    };
}

// What a page shows of a value printed whole, its blanks as one: the value, simplified.
inline bool ShowsWhole(const QString& pageText, const QString& value)
{
    return pageText.simplified().contains(value.simplified());
}

} // namespace hostile_values
