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
    };
}

} // namespace hostile_values
