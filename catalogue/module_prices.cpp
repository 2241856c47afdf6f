#include "module.h"

#include "dealer_data.h"
#include "dealer_info.h"
#include "log.h"
#include "mat_config.h"
#include "module_config.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// The module's "Properties" when it is a loaded basic item; null otherwise, with the error
// logged when only the folder is missing.
const ValDir* PricedProperties(Module& module)
{
    module.EnsureLoaded();
    if (!module.IsLoaded() || !module.IsBasicItem())
        return nullptr;
    const ValDir* entry = module.GetValDir();
    const ValDir* properties = entry ? entry->FindDir(QStringLiteral("Properties")) : nullptr;
    if (!properties) {
        tvp::LogError(QStringLiteral("Module::GetPriceListLine(): ") + (entry ? entry->GetName() : QString())
            + Module::tr(" Не найдена папка Properties"));
    }
    return properties;
}

// A configuration folder "placement@colour"; a name without exactly one '@' fails the check and
// its first two parts are used.
struct ConfigName
{
    QString full;
    QString placement;
    QString colour;
};

ConfigName SplitConfigName(const ModuleConfig& config)
{
    const ValDir* folder = config.GetValDir();
    ConfigName name;
    name.full = folder ? folder->GetName() : QString();
    const QStringList parts = name.full.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    TVP_CHECK(parts.size() == 2);
    name.placement = parts.value(0);
    name.colour = parts.value(1);
    return name;
}

// Below this a cost is none, whatever the coefficient (as tvp::RoundPrice takes it).
constexpr double MinCost = 1e-8;

struct Price
{
    // Money stays in double: a float cannot hold every whole amount above 16 777 216.
    double amount = 0.0;
    int term = 0;
};

// The configuration's own cost, or the placement's when it has none (below 0.01); the same for
// the term, where 0 means none.
Price PriceOf(const ValDir* costs, const ConfigName& name, double lineCoef, int roundType)
{
    const ValDir* placement = costs->FindDir(name.placement);
    const ValDir* own = costs->FindDir(name.full);
    const float cost1 = placement ? placement->GetFloat(QStringLiteral("cost"), 0.0f) : 0.0f;
    const int term1 = placement ? placement->GetInt(QStringLiteral("termID"), 0) : 0;
    float cost2 = own ? own->GetFloat(QStringLiteral("cost"), 0.0f) : 0.0f;
    int term2 = own ? own->GetInt(QStringLiteral("termID"), 0) : 0;
    if (cost2 < 0.01f)
        cost2 = cost1;
    if (term2 == 0)
        term2 = term1;
    Price price;
    // A line whose coefficient is not set prices nothing: its price is not known, unless there
    // is nothing to price.
    price.amount = std::isnan(lineCoef) && double(cost2) >= MinCost ? std::numeric_limits<double>::quiet_NaN()
                                                                  : tvp::RoundPrice(double(cost2), lineCoef, unsigned(roundType));
    price.term = term2;
    return price;
}

} // namespace

double Module::GetLineCoef(double defaultCoef)
{
    if (!g_linePrices)
        return defaultCoef;
    EnsureLoaded();
    return DealerData::LineCoef(g_linePrices, tvp::CatalogueText(m_line), defaultCoef);
}

QString Module::GetLineName()
{
    EnsureLoaded();
    return tvp::CatalogueText(m_line);
}

bool Module::CoefNotSet(double defaultCoef, QString* which)
{
    return DealerData::CoefNotSet(g_linePrices, GetLineName(), defaultCoef, which);
}

QStringList Module::GetPriceListLine(double coef, int roundType)
{
    const ValDir* properties = PricedProperties(*this);
    if (!properties)
        return {};
    const double lineCoef = GetLineCoef(coef);
    const ValDir* costs = properties->FindDir(QStringLiteral("Costs"));
    const QString code0 = tvp::CatalogueText(m_familyKey);
    // The name beside the code: the list is read by people, who know the item by its name.
    const QString itemName = tvp::OneLine(tvp::CatalogueText(m_name));
    const QString unit = tr("шт");

    QStringList rows;
    for (const std::shared_ptr<ModuleConfig>& config : std::as_const(m_configs)) {
        const ConfigName name = SplitConfigName(*config);
        const double price = costs ? PriceOf(costs, name, lineCoef, roundType).amount : 0.0;

        QString code = code0;
        if (name.colour != QLatin1String("Null")) {
            if (!name.colour.isEmpty() && name.colour.at(0).isNumber())
                code += QLatin1Char('/');
            code += name.colour;
        }
        const QString money = std::isnan(price) ? QStringLiteral("—") : tvp::MoneyToText(price);
        rows << code + QLatin1Char('\t') + itemName + QLatin1Char('\t') + unit + QStringLiteral("\t1\t") + money
                + QLatin1Char('\t') + money;
    }
    return rows;
}

QList<PriceListRow> Module::GetPriceListRows(double coef, int roundType, const QStringList* terms)
{
    const ValDir* properties = PricedProperties(*this);
    if (!properties)
        return {};
    const double lineCoef = GetLineCoef(coef);
    const ValDir* costs = properties->FindDir(QStringLiteral("Costs"));
    const int termCount = terms ? int(terms->size()) : 0;

    // Every row carries its code and name: a row is whole on whichever page it lands.
    PriceListRow head;
    head.code = tvp::CatalogueText(m_familyKey);
    head.name = tvp::CatalogueText(m_name);
    QList<PriceListRow> rows;
    for (const std::shared_ptr<ModuleConfig>& config : std::as_const(m_configs)) {
        const ConfigName name = SplitConfigName(*config);
        PriceListRow row = head;
        // The colour configuration's own name: two sharing a head would read alike otherwise.
        if (name.colour != QLatin1String("Null") && !name.colour.isEmpty())
            row.colour = MatConfig::OwnColourName(name.colour);
        if (costs) {
            const Price price = PriceOf(costs, name, lineCoef, roundType);
            row.priced = true;
            row.lineNotSet = std::isnan(price.amount);
            // A customer reads it: the amount the Russian way.
            row.price = std::isnan(price.amount) ? QStringLiteral("—") : tvp::MoneyToShownText(price.amount);
            // Term k (from 1; 0 is none) shows the mark of the terms table's k-th pair, as the
            // specification marks its rows and the legend explains them.
            if (price.term >= 1 && price.term <= termCount)
                row.term = terms->at(price.term - 1);
        }
        rows << row;
    }
    return rows;
}

QString Module::GetPriceListHtmlLines(double coef, int roundType, const QStringList* terms)
{
    return PriceListHtml(GetPriceListRows(coef, roundType, terms));
}

QString PriceListHtml(const QList<PriceListRow>& rows)
{
    const auto cell = [](const QString& text) {
        return QStringLiteral("<td>") + tvp::BreakLongWords(tvp::EscapeHtmlNoBreak(text)) + QStringLiteral("</td>");
    };
    const auto right = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("<td></td>")
                              : QStringLiteral("<td align=\"right\">") + text + QStringLiteral("</td>");
    };
    // Catalogue texts are escaped: a '<' or '&' in a name must not break the table.
    QString html;
    for (const PriceListRow& row : rows) {
        html += QStringLiteral("<tr>") + cell(row.code) + cell(row.name) + cell(row.colour) + right(row.price);
        // A mark is the dealer's text.
        if (row.priced)
            html += right(tvp::EscapeHtmlNoBreak(row.term));
        html += QStringLiteral("</tr>");
    }
    return html;
}
