#include "report_data.h"

#include "dealer_data.h"
#include "log.h"
#include "module.h"
#include "module_config.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <cmath>

const char* const ReportColumnTitles[ReportColumnCount] = {
    QT_TRANSLATE_NOOP("ReportEntry", "Шифр"),
    QT_TRANSLATE_NOOP("ReportEntry", "Разместовка"),
    QT_TRANSLATE_NOOP("ReportEntry", "Материал"),
    QT_TRANSLATE_NOOP("ReportEntry", "Название"),
    QT_TRANSLATE_NOOP("ReportEntry", "Ширина"),
    QT_TRANSLATE_NOOP("ReportEntry", "Высота"),
    QT_TRANSLATE_NOOP("ReportEntry", "Глубина"),
    QT_TRANSLATE_NOOP("ReportEntry", "Цена"),
    QT_TRANSLATE_NOOP("ReportEntry", "Количество"),
    QT_TRANSLATE_NOOP("ReportEntry", "Стоимость"),
    QT_TRANSLATE_NOOP("ReportEntry", "Метка"),
};

namespace {

// Below this a price counts as none, before and after the coefficient.
constexpr double MinPrice = 0.0001;

// One folder of the module's "Costs": the article's ("place") or the configuration's ("places").
struct CostEntry
{
    QString place;
    double cost = 0.0;
    int term = 0;
};

CostEntry ReadCostEntry(const ValDir* costs, const QString& name, const QString& placeKey)
{
    CostEntry entry;
    const ValDir* folder = costs->FindDir(name);
    if (!folder)
        return entry;
    entry.place = tvp::CatalogueText(folder->GetString(placeKey, QString()));
    entry.cost = double(folder->GetFloat(QStringLiteral("cost"), 0.0f));
    entry.term = folder->GetInt(QStringLiteral("termID"), 0);
    return entry;
}

// Name, placement, price and mark of a new row from the module's "Properties"; what is missing
// stays empty or 0.
void FillFromCatalogue(ReportEntry& row, const ValDir* moduleEntry, const QString& article, const QString& config)
{
    const ValDir* properties = moduleEntry ? moduleEntry->FindDir(QStringLiteral("Properties")) : nullptr;
    if (!properties)
        return;
    row.m_name = tvp::CatalogueText(properties->GetString(QStringLiteral("name"), QString()));
    const ValDir* costs = properties->FindDir(QStringLiteral("Costs"));
    if (!costs)
        return;
    const CostEntry byArticle = ReadCostEntry(costs, article, QStringLiteral("place"));
    const CostEntry byConfig = ReadCostEntry(costs, config, QStringLiteral("places"));
    row.m_placement = byConfig.place.isEmpty() ? byArticle.place : byConfig.place;
    // The configuration's own price wins unless it is missing, zero or negative; compared as the
    // catalogue stores it, a float.
    row.m_price = float(byConfig.cost) < 0.01f ? byArticle.cost : byConfig.cost;
    row.m_mark = byConfig.term == 0 ? byArticle.term : byConfig.term;
    row.m_cost = row.m_price;
}

} // namespace

QString ReportEntry::ColumnTitle(int column)
{
    if (column < 0 || column >= ReportColumnCount)
        return QString();
    return tr(ReportColumnTitles[column]);
}

void ReportEntry::setCipher(const QString& code)
{
    const QStringList parts = code.split(QLatin1Char('~'), Qt::KeepEmptyParts);
    if (parts.size() > 2)
        tvp::LogError(tr("ReportEntry::setCipher: %1 - тильда может быть использована только один раз!").arg(code));
    m_cipher = parts.at(0);
}

bool ReportEntry::operator==(const ReportEntry& other) const
{
    return m_cipher == other.m_cipher && m_material == other.m_material;
}

bool ReportEntry::operator<(const ReportEntry& other) const
{
    const int byCipher = m_cipher.compare(other.m_cipher);
    if (byCipher != 0)
        return byCipher < 0;
    return m_material.compare(other.m_material) < 0;
}

void ReportEntry::recalcPrice(double coef, int roundType)
{
    // Negative prices end here too.
    if (m_price < MinPrice) {
        m_price = 0.0;
        m_cost = 0.0;
        return;
    }
    // The dealer's coefficient of the furniture line takes precedence over the one passed in.
    if (m_module)
        coef = m_module->GetLineCoef(coef);
    m_price = tvp::RoundPrice(m_price, coef, unsigned(roundType));
    m_cost = m_price * m_quantity;
}

void ReportEntry::applyDiscount(double factor)
{
    if (m_price < MinPrice) {
        m_price = 0.0;
        m_cost = 0.0;
        return;
    }
    m_price = tvp::RoundPrice(m_price, factor, tvp::RoundNearest);
    m_cost = m_price * m_quantity;
}

void ReportData::AddBasicItem(QList<ReportEntry>& rows, const std::shared_ptr<ModuleConfig>& basicItem)
{
    TVP_CHECK(basicItem);
    const ValDir* folder = basicItem ? basicItem->GetValDir() : nullptr;
    TVP_CHECK(folder);
    if (!folder)
        return;
    const QString name = folder->GetName();
    const QStringList parts = name.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    TVP_CHECK(parts.size() == 2);
    // A name without "@" gives an empty material; one with more "@" its first two parts.
    const QString article = parts.at(0);
    const QString material = parts.value(1);

    ReportEntry row;
    row.setCipher(article);
    row.m_module = basicItem->GetModule().get();
    row.m_material = material;
    for (ReportEntry& existing : rows) {
        // The row counted first keeps its name, placement, price and mark.
        if (existing == row) {
            ++existing.m_quantity;
            existing.m_cost = existing.m_price * existing.m_quantity;
            return;
        }
    }

    row.m_quantity = 1;
    if (row.m_module) {
        FillFromCatalogue(row, row.m_module->GetValDir(), article, name);
        row.m_width = row.m_module->GetWidth();
        row.m_height = row.m_module->GetHeight();
        row.m_depth = row.m_module->GetDepth();
    }
    rows.append(row);
}

void ReportData::LoadPriceSettings(const ValDir* project)
{
    TVP_CHECK(project);
    if (!project)
        return;
    const ValDir* dealer = project->FindDir(QString(DealerData::Dealer));
    TVP_CHECK(dealer);
    m_priceCoef2 = DealerData::ReadPriceCoef2(dealer);
    m_roundType = dealer ? dealer->GetInt(QString(DealerData::roundType), 0) : 0;
    const float discount = project->GetFloat(QStringLiteral("discount"), 0.0f);
    if (std::isfinite(discount)) {
        m_discount = double(discount);
    } else {
        // A damaged project: a NaN discount would make every total 0.
        tvp::LogWarning(tr("Скидка проекта не является числом, взята скидка 0"));
        m_discount = 0.0;
    }
}

double ReportData::GetTotalCost(bool withDiscount) const
{
    double sum = 0.0;
    for (const ReportEntry& row : m_items) {
        // Rows are never repriced in place: every document starts from the catalogue's prices.
        ReportEntry priced = row;
        priced.recalcPrice(m_priceCoef2, m_roundType);
        sum += priced.m_cost;
    }
    if (withDiscount)
        sum = tvp::RoundPrice(sum, GetDiscountFactor(), unsigned(m_roundType));
    return sum;
}

double ReportData::GetDiscountFactor() const
{
    return 1.0 - 0.01 * m_discount;
}
