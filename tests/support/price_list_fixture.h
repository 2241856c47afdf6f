#pragma once

// A price list of one line and that many rows, for the tests and benchmarks that print pages of
// it (several rows a page; some tens of kilobytes of PDF for a few hundred rows). For those that
// link reports.

#include "price_list_pages.h"

#include <QDate>

#include <memory>

namespace fixture {

inline std::shared_ptr<PriceListContent> PriceListOfRows(int rows)
{
    auto content = std::make_shared<PriceListContent>();
    content->dealer = QStringLiteral("Салон");
    content->line = QStringLiteral("все");
    content->date = QDate(2026, 12, 15);
    PriceListContent::Section section;
    section.line = QStringLiteral("Линия 1");
    for (int r = 0; r < rows; ++r) {
        PriceListRow row;
        row.code = QStringLiteral("K1-%1").arg(r + 1, 4, 10, QLatin1Char('0'));
        row.name = QStringLiteral("Шкаф навесной");
        row.price = QString::number(1000 + r);
        row.priced = true;
        section.rows << row;
    }
    content->sections << section;
    return content;
}

} // namespace fixture
