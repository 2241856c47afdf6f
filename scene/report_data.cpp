#include "report_data.h"

#include "dealer_data.h"
#include "mat_config.h"
#include "log.h"
#include "module.h"
#include "module_config.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QSet>

#include <cmath>

const char* const ReportColumnTitles[ReportColumnCount] = {
    QT_TRANSLATE_NOOP("ReportEntry", "Шифр"),
    QT_TRANSLATE_NOOP("ReportEntry", "Расстановка"),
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

// Width, unit caption and alignment of each column, in the order of the titles.
struct ColumnLook
{
    const char* width;
    const char* caption; // translated in the context "ReportEntry"; null: none
    const char* alignment;
};
const ColumnLook s_columnLooks[ReportColumnCount] = {
    {"12%", nullptr, "left"},
    {"20%", nullptr, "center"},
    {"18%", nullptr, "left"},
    {"", nullptr, "left"},
    {"8%", QT_TRANSLATE_NOOP("ReportEntry", "мм"), "right"},
    {"8%", QT_TRANSLATE_NOOP("ReportEntry", "мм"), "right"},
    {"8%", QT_TRANSLATE_NOOP("ReportEntry", "мм"), "right"},
    {"10%", QT_TRANSLATE_NOOP("ReportEntry", "руб"), "right"},
    {"8%", QT_TRANSLATE_NOOP("ReportEntry", "шт"), "center"},
    {"12%", QT_TRANSLATE_NOOP("ReportEntry", "руб"), "right"},
    {"6%", nullptr, "center"},
};

QString SizeText(float millimetres)
{
    return QString::number(double(millimetres), 'g', 6);
}

// A CSV field as a spreadsheet reads it back: quoted when it holds the separator, a quote or a
// line break, inner quotes doubled.
QString CsvField(const QString& cell)
{
    if (!cell.contains(QLatin1Char(';')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n'))
        && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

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

int ReportEntry::ColumnOfTitle(const QString& title)
{
    // Report types store the titles as shown when they were saved: each still names its column
    // whatever the language now.
    for (int column = 0; column < ReportColumnCount; ++column) {
        if (title == ColumnTitle(column) || title == QString::fromUtf8(ReportColumnTitles[column]))
            return column;
    }
    return title == QStringLiteral("Разместовка") ? int(ReportColumn_Placement) : -1;
}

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
    m_article = code;
}

QString ReportEntry::Article() const
{
    return m_article.isEmpty() ? m_cipher : m_article;
}

QStringList ReportEntry::defaultColumns()
{
    QStringList columns;
    for (int column : {ReportColumn_Cipher, ReportColumn_Material, ReportColumn_Name, ReportColumn_Price,
             ReportColumn_Quantity, ReportColumn_Mark, ReportColumn_Cost})
        columns << ColumnTitle(column);
    return columns;
}

QStringList ReportEntry::columnWidths(const QStringList& columns)
{
    QStringList widths;
    for (const QString& title : columns) {
        const int column = ColumnOfTitle(title);
        if (column >= 0)
            widths << QLatin1String(s_columnLooks[column].width);
    }
    return widths;
}

QStringList ReportEntry::columnCaptions(const QStringList& columns)
{
    QStringList captions;
    for (const QString& title : columns) {
        const int column = ColumnOfTitle(title);
        if (column >= 0)
            captions << (s_columnLooks[column].caption ? tr(s_columnLooks[column].caption) : QString());
    }
    return captions;
}

QStringList ReportEntry::columnAlignments(const QStringList& columns)
{
    QStringList alignments;
    for (const QString& title : columns) {
        const int column = ColumnOfTitle(title);
        if (column >= 0)
            alignments << QLatin1String(s_columnLooks[column].alignment);
    }
    return alignments;
}

QString ReportEntry::colourName() const
{
    if (m_material == QLatin1String("Null") || m_material.isEmpty())
        return QString();
    return MatConfig::OwnColourName(m_material);
}

QList<ReportEntry::PlacementItem> ReportEntry::placementItems() const
{
    QList<PlacementItem> items;
    if (m_placement.isEmpty())
        return items;
    for (const QString& item : m_placement.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('*'), Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;
        // The name without its enclosing quotes (and the blank after a comma).
        const QString quoted = parts.at(0).trimmed();
        const QString name = quoted.size() >= 2 ? quoted.mid(1, quoted.size() - 2) : QString();
        bool ok = false;
        int count = parts.at(1).trimmed().toInt(&ok);
        if (!ok)
            count = 0;
        items.append({ name, qint64(count) * m_quantity });
    }
    return items;
}

QString ReportEntry::placementHtml() const
{
    if (m_placement.isEmpty())
        return QString();
    QString html = QStringLiteral("<table border=\"0\">");
    for (const PlacementItem& item : placementItems()) {
        html += QStringLiteral("<tr><td>") + tvp::EscapeHtmlNoBreak(item.name) + QStringLiteral("</td><td align = \"center\">")
            + QString::number(item.count) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString ReportEntry::placementText() const
{
    QStringList texts;
    for (const PlacementItem& item : placementItems())
        texts << item.name + QLatin1Char(' ') + QString::number(item.count);
    return texts.join(QStringLiteral(", "));
}

QStringList ReportEntry::toCells(const QStringList& columns, const QStringList& markTexts, bool withMatConfigName,
    bool withUnits, CellFormat format) const
{
    const bool html = format == HtmlCells;
    // Rich text goes to a customer's document: numbers as the reader's language writes them
    // there, the machine form in the exports.
    // A price made from a line coefficient that is not set is a dash: ReportData::UnsetLines
    // names the lines once for the document.
    const auto money = [html](double amount) {
        if (std::isnan(amount))
            return QStringLiteral("—");
        return html ? tvp::MoneyToShownText(amount) : tvp::MoneyToText(amount);
    };
    const auto size = [html](float millimetres) { return html ? tvp::NumberToShownText(millimetres) : SizeText(millimetres); };
    // Spaces stay breakable in a table's cell: a long name wraps instead of widening the table
    // past its page; but not beside a number, which stays with its label and unit.
    const auto text = [html](const QString& plain) {
        return html ? tvp::EscapeHtmlKeepingNumbers(plain) : plain;
    };
    const auto unit = [withUnits](const char* source) { return withUnits ? tr(source) : QString(); };
    QStringList cells;
    for (const QString& title : columns) {
        switch (ColumnOfTitle(title)) {
        case ReportColumn_Cipher:
            cells << text(m_cipher);
            break;
        case ReportColumn_Placement:
            cells << (html ? placementHtml() : placementText());
            break;
        case ReportColumn_Material: {
            if (m_material == QLatin1String("Null") || m_material.isEmpty())
                cells << QString();
            else
                cells << text(withMatConfigName ? colourName() : m_material);
            break;
        }
        case ReportColumn_Name:
            cells << text(m_name);
            break;
        case ReportColumn_Width:
            cells << size(m_width) + unit(" мм");
            break;
        case ReportColumn_Height:
            cells << size(m_height) + unit(" мм");
            break;
        case ReportColumn_Depth:
            cells << size(m_depth) + unit(" мм");
            break;
        case ReportColumn_Price:
            // A unit belongs to a number: a dash takes none.
            cells << money(m_price) + (std::isnan(m_price) ? QString() : unit(" руб"));
            break;
        case ReportColumn_Quantity:
            cells << QString::number(m_quantity) + unit(" шт");
            break;
        case ReportColumn_Cost:
            cells << money(m_cost) + (std::isnan(m_cost) ? QString() : unit(" руб"));
            break;
        case ReportColumn_Mark:
            // A mark without a text (the exports pass none; marks past the terms table have
            // none) shows nothing.
            if (m_mark >= 1 && m_mark <= markTexts.size() && !markTexts.at(m_mark - 1).isEmpty())
                cells << (html ? QStringLiteral("<b>") + text(markTexts.at(m_mark - 1)) + QStringLiteral("</b>") : markTexts.at(m_mark - 1));
            else
                cells << QString();
            break;
        default:
            break;
        }
    }
    return cells;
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
    const int byMaterial = m_material.compare(other.m_material);
    if (byMaterial != 0)
        return byMaterial < 0;
    return Article().compare(other.Article()) < 0;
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
    // One that is not set prices nothing: the row's price and cost are NaN, and so is every sum
    // they go into.
    if (m_module)
        coef = m_module->GetLineCoef(coef);
    m_price = std::isnan(coef) ? coef : tvp::RoundPrice(m_price, coef, unsigned(roundType));
    m_cost = m_price * m_quantity;
}

bool ReportEntry::coefNotSet(double general, QString* which) const
{
    return m_module && !(m_price < MinPrice) && m_module->CoefNotSet(general, which);
}

void ReportEntry::applyDiscount(double factor, int roundType)
{
    if (std::isnan(m_price))
        return;
    if (m_price < MinPrice) {
        m_price = 0.0;
        m_cost = 0.0;
        return;
    }
    m_price = tvp::RoundPrice(m_price, factor, unsigned(roundType));
    m_cost = m_price * m_quantity;
}

void ReportData::AddBasicItem(QList<ReportEntry>& rows, const std::shared_ptr<ModuleConfig>& basicItem, RowIndex* index)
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
    // The row counted first keeps its name, placement, price and mark.
    const auto grow = [](ReportEntry& existing) {
        ++existing.m_quantity;
        existing.m_cost = existing.m_price * existing.m_quantity;
    };
    // Pieces printed under one code but told apart by what follows its "~" (a left and a right
    // door) stay rows of their own.
    const std::pair<QString, QString> key(row.Article(), row.m_material);
    if (index) {
        const auto found = index->constFind(key);
        if (found != index->constEnd()) {
            grow(rows[*found]);
            return;
        }
    } else {
        for (ReportEntry& existing : rows) {
            if (existing.Article() == row.Article() && existing.m_material == row.m_material) {
                grow(existing);
                return;
            }
        }
    }

    row.m_quantity = 1;
    if (row.m_module) {
        FillFromCatalogue(row, row.m_module->GetValDir(), article, name);
        row.m_width = row.m_module->GetWidth();
        row.m_height = row.m_module->GetHeight();
        row.m_depth = row.m_module->GetDepth();
    }
    if (index)
        index->insert(key, rows.size());
    rows.append(row);
}

void ReportData::LoadPriceSettings(const ValDir* project)
{
    TVP_CHECK(project);
    if (!project)
        return;
    const ValDir* dealer = project->FindDir(QString(DealerData::Dealer));
    TVP_CHECK(dealer);
    const DealerData::Pricing pricing = DealerData::ReadPricing(dealer);
    m_priceCoef2 = pricing.coef;
    m_roundType = pricing.roundType;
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
        // The amount to pay is the sum of the discounted rows the exports list, so that they
        // add up to it.
        if (withDiscount)
            priced.applyDiscount(GetDiscountFactor(), m_roundType);
        sum += priced.m_cost;
    }
    return sum;
}

QStringList ReportData::UnsetLines() const
{
    QStringList lines;
    QSet<QString> seen;
    for (const ReportEntry& row : m_items) {
        QString line;
        if (row.coefNotSet(m_priceCoef2, &line)) {
            if (!seen.contains(line)) {
                seen.insert(line);
                lines << line;
            }
        }
    }
    return lines;
}

namespace {

QString NotPricedText(const QStringList& lines, bool* named)
{
    if (named && *named)
        return QStringLiteral("—");
    if (named)
        *named = true;
    return DealerData::NotSetNotice(DealerData::LinesBit, {}, lines);
}

} // namespace

QString ReportData::ShownAmount(double amount, bool* named) const
{
    return std::isnan(amount) ? NotPricedText(UnsetLines(), named) : tvp::MoneyToShownText(amount);
}

QString ReportData::AmountText(double amount, bool* named) const
{
    return std::isnan(amount) ? NotPricedText(UnsetLines(), named) : tvp::MoneyToText(amount);
}

double ReportData::GetDiscountFactor() const
{
    return 1.0 - 0.01 * m_discount;
}

QStringList ReportData::GetCsvRows(const QStringList& columns) const
{
    QStringList lines;
    for (const ReportEntry& row : m_items) {
        ReportEntry priced = row;
        priced.recalcPrice(m_priceCoef2, m_roundType);
        priced.applyDiscount(GetDiscountFactor(), m_roundType);
        QStringList fields;
        for (const QString& cell : priced.toCells(columns, QStringList(), false, false))
            fields << CsvField(cell);
        lines << fields.join(QLatin1Char(';'));
    }
    return lines;
}

QString ReportData::Get1CReportTable() const
{
    // The accounting system reads the titles: the program's own spelling whatever the language.
    QStringList columns;
    for (const QString& title : ReportEntry::defaultColumns())
        columns << QString::fromUtf8(ReportColumnTitles[ReportEntry::ColumnOfTitle(title)]);
    QString text = QString::number(m_items.size()) + QStringLiteral("\r\n") + columns.join(QLatin1Char('\t'))
        + QStringLiteral("\r\n");
    QStringList lines;
    for (const ReportEntry& row : m_items) {
        ReportEntry priced = row;
        priced.recalcPrice(m_priceCoef2, m_roundType);
        priced.applyDiscount(GetDiscountFactor(), m_roundType);
        QStringList cells = priced.toCells(columns, QStringList(), false, false);
        // A tab or line break inside a catalogue text would shift the columns or start a row.
        for (QString& cell : cells)
            cell = tvp::OneLine(cell);
        lines << cells.join(QLatin1Char('\t'));
    }
    return text + lines.join(QStringLiteral("\r\n"));
}
