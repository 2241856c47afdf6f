#pragma once

// Texts a dealer (or a hand-written dealer file) may hold where a price belongs: constants,
// services' prices, line coefficients. Each reader of the dealer data must give the same text the
// same answer: a price of the value below, or not set.

#include "dealer_data.h"

#include <QList>
#include <QString>
#include <QTest>

namespace price_spellings {

struct Spelling
{
    const char* name;
    QString text;
    // Whether it is an amount of money (0 to 10^9), and which: the rule of every dealer price.
    bool price;
    double value;
};

inline QList<Spelling> Spellings()
{
    const QString nines63(63, QLatin1Char('9'));
    return {
        // Prices: nothing at all costs nothing.
        { "empty", QString(), true, 0 },
        { "blanks", QStringLiteral("  "), true, 0 },
        { "zero", QStringLiteral("0"), true, 0 },
        { "whole", QStringLiteral("350"), true, 350 },
        { "blanks around", QStringLiteral(" 350 "), true, 350 },
        { "decimal comma", QStringLiteral("1500,5"), true, 1500.5 },
        { "decimal point", QStringLiteral("1500.5"), true, 1500.5 },
        { "a kopeck", QStringLiteral("0,01"), true, 0.01 },
        { "exponent", QStringLiteral("1e3"), true, 1000 },
        { "the most", QStringLiteral("1000000000"), true, 1e9 },
        // Thousands grouped as the program writes money, or as a person types it.
        { "grouped thousands", QStringLiteral("1 000"), true, 1000 },
        { "grouped by a no-break space", QStringLiteral("12\u00A0500"), true, 12500 },
        { "grouped by a narrow space", QStringLiteral("1\u202F000"), true, 1000 },
        { "grouped with kopecks", QStringLiteral("1 000 000,50"), true, 1000000.5 },
        { "grouped, a decimal point", QStringLiteral("2 450.5"), true, 2450.5 },
        { "the most, grouped", QStringLiteral("1 000 000 000"), true, 1e9 },
        // No prices.
        { "words", QStringLiteral("договорная"), false, 0 },
        { "a group of two", QStringLiteral("10 00"), false, 0 },
        { "two blanks between groups", QStringLiteral("1  000"), false, 0 },
        { "a group of four", QStringLiteral("1 0000"), false, 0 },
        { "grouped by commas", QStringLiteral("1,000,000"), false, 0 },
        { "grouped by points", QStringLiteral("1.000.000"), false, 0 },
        { "grouped past the most", QStringLiteral("1 000 000 001"), false, 0 },
        { "with the currency", QStringLiteral("750 руб."), false, 0 },
        { "full-width digits", QStringLiteral("\uFF17\uFF15\uFF10"), false, 0 },
        { "two marks", QStringLiteral("1,5,0"), false, 0 },
        { "NaN", QStringLiteral("NaN"), false, 0 },
        { "nan", QStringLiteral("nan"), false, 0 },
        { "inf", QStringLiteral("inf"), false, 0 },
        { "-inf", QStringLiteral("-inf"), false, 0 },
        { "negative", QStringLiteral("-350"), false, 0 },
        { "-10^300", QStringLiteral("-1e300"), false, 0 },
        { "10^300", QStringLiteral("1e300"), false, 0 },
        { "past the most", QStringLiteral("1000000001"), false, 0 },
        { "63 nines", nines63, false, 0 },
        { "65 digits", QString(65, QLatin1Char('7')), false, 0 },
    };
}

// Only those that are no price.
inline QList<Spelling> NotPrices()
{
    QList<Spelling> none;
    for (const Spelling& s : Spellings()) {
        if (!s.price)
            none << s;
    }
    return none;
}

// Whether the spelling is a furniture line's coefficient (0 to the most a coefficient is), and
// the same value as the line prices dialog writes it: "0,0" for none of the line's own (and for
// a spelling that is no coefficient).
inline bool IsCoefficient(const Spelling& s)
{
    return s.price && s.value <= DealerData::MostCoefficient;
}
inline QString WrittenCoefficient(const Spelling& s)
{
    return IsCoefficient(s) && s.value > 0 ? QString::number(s.value, 'g', 17).replace(QLatin1Char('.'), QLatin1Char(',')) : QStringLiteral("0,0");
}

// A test's data: the columns "text", "coefficient" (IsCoefficient) and "written"
// (WrittenCoefficient), a row for each spelling.
inline void AddCoefficientRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("coefficient");
    QTest::addColumn<QString>("written");
    for (const Spelling& s : Spellings())
        QTest::newRow(s.name) << s.text << IsCoefficient(s) << WrittenCoefficient(s);
}

} // namespace price_spellings
