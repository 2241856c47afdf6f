#include "order_document.h"

#include "dealer_data.h"
#include "document_template.h"
#include "log.h"
#include "order_record.h"
#include "program_document.h"
#include "program_translation.h"
#include "replacement_dictionary.h"
#include "specification_document.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QStringView>
#include <QUuid>

#include <cmath>

namespace {

const QString CantLoadTemplate = QStringLiteral("cant load template file");
const QString DaoTemplateName = QStringLiteral("DAO.template.html");

// The item's name; "" for the first item, which only asks for a choice, or one past the list.
QString Chosen(const QStringList& names, int index)
{
    return index > 0 && index < names.size() ? names.at(index) : QString();
}

bool HasChosenServices(const OrderRecord& order)
{
    for (const auto& service : order.services) {
        if (service.second > 0)
            return true;
    }
    return false;
}

// A notice into the page: wrapping within its column, a service's or a line's long name too.
QString NoticeHtml(DealerData::ConstantSet unset, const QStringList& services, const QStringList& lines = {})
{
    return tvp::BreakLongWords(tvp::EscapeHtmlWrapping(DealerData::NotSetNotice(unset, services, lines)), 30);
}

// The amounts of an order that are not priced. Each is marked while the template is filled, and
// named afterwards in the page's order: the first amount that needs a price not set names it,
// every later one shows a dash, so that the order names each price once whatever its template.
class UnsetPrices
{
public:
    // The mark of an amount that lacks these prices; a key of its own, which no value can spell.
    QString Mark(DealerData::ConstantSet unset, const QStringList& services = {}, const QStringList& lines = {})
    {
        QStringList ids;
        for (int c = 0; c < DealerData::ConstantCount; ++c) {
            if (unset & DealerData::Bit(DealerData::Constant(c)))
                ids << QString::number(c);
        }
        // A service's or a line's id: its place in the names met so far.
        const auto idsOf = [&ids](QChar kind, QStringList& known, const QStringList& names) {
            for (const QString& name : names) {
                qsizetype i = known.indexOf(name);
                if (i < 0) {
                    i = known.size();
                    known << name;
                }
                ids << kind + QString::number(i);
            }
        };
        if (unset & DealerData::ServicesBit)
            idsOf(QLatin1Char('s'), m_services, services);
        if (unset & DealerData::LinesBit)
            idsOf(QLatin1Char('l'), m_lines, lines);
        return m_key + QLatin1Char(':') + ids.join(QLatin1Char(',')) + QLatin1Char(';');
    }

    // Whether value is a mark of this order's.
    bool IsMark(const QString& value) const { return value.startsWith(m_key); }

    // The filled page with each mark a dash, the first for each price with its notice.
    QString Resolve(const QString& filled) const
    {
        if (filled.isNull() || !filled.contains(m_key))
            return filled;
        QString out;
        out.reserve(filled.size());
        QSet<QString> named;
        qsizetype from = 0;
        for (qsizetype at = filled.indexOf(m_key); at >= 0; at = filled.indexOf(m_key, from)) {
            out += QStringView(filled).mid(from, at - from);
            const qsizetype idsAt = at + m_key.size() + 1;
            const qsizetype end = filled.indexOf(QLatin1Char(';'), idsAt);
            DealerData::ConstantSet fresh = 0;
            QStringList freshServices;
            QStringList freshLines;
            for (const QString& id : filled.mid(idsAt, end - idsAt).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (named.contains(id))
                    continue;
                named.insert(id);
                const int n = id.mid(1).toInt();
                if (id.startsWith(QLatin1Char('s'))) {
                    fresh |= DealerData::ServicesBit;
                    freshServices << m_services.value(n);
                } else if (id.startsWith(QLatin1Char('l'))) {
                    fresh |= DealerData::LinesBit;
                    freshLines << m_lines.value(n);
                } else {
                    fresh |= DealerData::Bit(DealerData::Constant(id.toInt()));
                }
            }
            out += fresh ? NoticeHtml(fresh, freshServices, freshLines) : QStringLiteral("—");
            from = end + 1;
        }
        out += QStringView(filled).mid(from);
        return out;
    }

private:
    const QString m_key = QUuid::createUuid().toString(QUuid::Id128);
    QStringList m_services;
    QStringList m_lines;
};

} // namespace

QString OrderDocument::MoneyText(double amount)
{
    return tvp::MoneyToShownText(amount) + QChar::Nbsp + tr("руб.");
}

QString OrderDocument::CountWord(Counted what, int count)
{
    if (what == Counted::Elements)
        return tr("элементов", "the word after a count of elements", count);
    return tr("эт.", "the word after a count of floors", count);
}

QString OrderDocument::CountText(Counted what, int count)
{
    return QString::number(count) + QChar::Nbsp + CountWord(what, count);
}

QString OrderDocument::DeliveryAddress(const OrderRecord& order, const ChoiceNames& names)
{
    // Each label with its value on one line: "кв. 17" never parts at a line's end.
    const auto whole = [](const QString& text) { return tvp::BreakLongWords(tvp::EscapeValueNoBreak(text)); };
    QStringList parts;
    parts << whole(order.city) << whole(order.street) << whole(tr("д. %1").arg(order.house));
    if (!order.apartment.isEmpty())
        parts << whole(tr("кв. %1").arg(order.apartment));
    if (!order.entranceNumber.isEmpty())
        parts << whole(tr("подъезд %1").arg(order.entranceNumber));
    if (!order.entranceCipher.isEmpty())
        parts << whole(tr("код подъезда %1").arg(order.entranceCipher));
    if (order.floorNumber > 0)
        parts << whole(tr("%1 этаж").arg(order.floorNumber));
    if (!order.metro.isEmpty())
        parts << QStringLiteral("<i>%1</i>").arg(whole(tr("м. %1").arg(order.metro)));
    // The first item only asks the user to choose: it is no sector, and a customer's copy must
    // not print it.
    const QString sector = Chosen(names.citySector, order.citySector);
    if (!sector.isEmpty())
        parts << QStringLiteral("<i>%1</i>").arg(whole(sector));
    return parts.join(QStringLiteral(", "));
}

QString OrderDocument::DealerCredentials(const ValDir* dealer)
{
    TVP_CHECK(dealer);
    if (!dealer)
        return QString();
    QStringList parts;
    // The name is typed on one line: printed as the order's one-line texts are.
    const QString name = tvp::BoundedLine(dealer->GetUnicodeString(QString(DealerData::dealerName), QString()));
    const QString properties = dealer->GetUnicodeString(QString(DealerData::dealerProperties), QString());
    if (!name.isEmpty())
        parts << QStringLiteral("<b><i>%1</i></b>").arg(tvp::EscapeHtmlNoBreak(name));
    if (!properties.isEmpty())
        parts << QStringLiteral("<i>%1</i>").arg(tvp::EscapeValueNoBreak(properties));
    return parts.join(QStringLiteral("<hr>"));
}

QString OrderDocument::ServicesHtml(const OrderRecord& order, const ValDir* dealer)
{
    return ServicesHtml(order, dealer,
        [](const QString& name) { return NoticeHtml(DealerData::ServicesBit, { name }); });
}

QString OrderDocument::ServicesHtml(
    const OrderRecord& order, const ValDir* dealer, const std::function<QString(const QString&)>& unpriced)
{
    if (!HasChosenServices(order))
        return QString();
    QString html = QStringLiteral("<table border = \"0\" cellpadding=\"0\" cellspacing=\"0\" width = \"100%\">");
    for (const auto& [name, count] : order.services) {
        if (count <= 0)
            continue;
        const double price = DealerData::ServicePrice(dealer, name);
        const bool priced = !std::isnan(price);
        html += QStringLiteral("<tr>");
        // The name's cell is left open, as the template's table expects.
        html += QStringLiteral("<td>%1").arg(tvp::BreakLongWords(tvp::EscapeValueNoBreak(name)));
        html += QStringLiteral(" <small><small>(%1 ×&nbsp;%2)</small></small>")
                    .arg(priced ? MoneyText(price) : QStringLiteral("—"), QString::number(count));
        // A unit belongs to a number: a dash, or the notice naming the price, takes none.
        html += QStringLiteral("<td align = \"right\">%1</td>")
                    .arg(priced ? MoneyText(orders::ServiceCost(price, count)) : unpriced(name));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString OrderDocument::MakeDaoDocument(const OrderRecord& record, const orders::OrderPricing& pricing,
    const ChoiceNames& names, const ValDir* dealer, const QString& templatePath, QString* refusal)
{
    const OrderRecord order = record.Printed();
    const QString path = templatePath.isEmpty() ? tvp::DocumentTemplatePath(DaoTemplateName) : templatePath;
    QString text;
    if (!tvp::ReadDocumentTemplate(path, &text, refusal)) {
        tvp::LogWarning(tr("Не удалось прочитать шаблон документа: %1").arg(path));
        return CantLoadTemplate;
    }
    const orders::OrderCosts& costs = pricing.costs;
    // An amount made from the dealer's prices: where one it needs is not set, a dash, the first
    // for each price naming it.
    UnsetPrices unsetPrices;
    const auto cost = [&unsetPrices, &costs, &pricing](double v, DealerData::ConstantSet unset) {
        if (!unset && !std::isnan(v))
            return tvp::EscapeHtmlNoBreak(tvp::MoneyToShownText(v));
        return unsetPrices.Mark(unset, costs.unsetServices, pricing.unsetLines);
    };
    // The furniture's sums, not priced where a line's coefficient is not set.
    const auto money = [&cost, &pricing](double v) { return cost(v, pricing.FurnitureUnset()); };
    // Printed as typed, a long word breaking within the template's table.
    const auto plain = [](const QString& v) { return tvp::BreakLongWords(tvp::EscapeValueNoBreak(v)); };
    // A rate that is not set is a dash; the amount made from it names it.
    const auto rate = [dealer](DealerData::Constant constant) {
        if (!DealerData::ReadConstant(dealer, constant, nullptr))
            return QStringLiteral("—");
        return tvp::EscapeHtmlNoBreak(DealerData::ShownConstant(dealer, constant));
    };

    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    // An amount or a rate that is not known (a mark, a dash) takes none of the unit the template
    // writes after it.
    const auto setAmount = [&dictionary, &unsetPrices](const QString& key, const QString& value) {
        if (unsetPrices.IsMark(value) || value == QStringLiteral("—"))
            dictionary.SetValueWithoutNumber(key, value);
        else
            dictionary.SetValue(key, value);
    };
    setAmount(QStringLiteral("GROSS_ORDER_COST"), money(pricing.grossCost));
    setAmount(QStringLiteral("FURNITURE_COST"), money(pricing.furnitureCost));
    // The discount in roubles, as the specification shows it: the rows are discounted and
    // rounded one by one, so the percentage of the gross cost is not what the customer saves.
    setAmount(QStringLiteral("FURNITURE_DISCOUNT"), money(pricing.grossCost - pricing.furnitureCost));
    setAmount(QStringLiteral("ORDER_TOTAL_COST"), cost(pricing.OrderTotal(), pricing.OrderTotalUnset()));
    dictionary.SetValue(QStringLiteral("DISCOUNT"), tvp::NumberToShownText(pricing.discount));
    dictionary.SetBlock(QStringLiteral("DISCOUNT_BLOCK"), tvp::IsDiscount(pricing.discount));
    dictionary.SetValue(QStringLiteral("ON"), plain(order.orderNumber));
    dictionary.SetValue(QStringLiteral("DATE"), plain(tvp::OrderDateText(order.date)));
    dictionary.SetValue(QStringLiteral("DESIGNER"), plain(order.designer));
    dictionary.SetValue(QStringLiteral("CUSTOMER_NAME"), plain(order.customer));
    dictionary.SetValue(QStringLiteral("CUSTOMER_CREDENTIALS"), order.ContactLine(OrderRecord::ContactStyle::Html));
    dictionary.SetValue(QStringLiteral("DELIVERY_TYPE"), plain(Chosen(names.delivery, order.deliveryType)));

    // The sections the order form shows for these choices.
    const int delivery = order.deliveryType;
    const int rise = order.riseType;
    const int assembling = order.assemblingType;
    const int lift = order.liftType;
    dictionary.SetBlock(QStringLiteral("DELIVERY_BLOCK"), delivery != 0 && delivery != 4);
    dictionary.SetBlock(QStringLiteral("RISE_BLOCK"), rise != 0 && rise != 2);
    dictionary.SetBlock(QStringLiteral("ASM_BLOCK"), assembling != 0 && assembling != 2);
    dictionary.SetBlock(QStringLiteral("ASM_SERVICES_BLOCK"), HasChosenServices(order));
    // A fee is printed only where it is charged: a pick-up keeps its address, not the kilometres
    // or the carrying the form may have held before.
    const orders::ChargedFees& charged = costs.charged;
    dictionary.SetBlock(QStringLiteral("CITY_DELIVERY_BLOCK"), charged.delivery);
    dictionary.SetBlock(QStringLiteral("SUBURB_DELIVERY_BLOCK"), charged.suburbDelivery);
    dictionary.SetBlock(QStringLiteral("DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK"), charged.carrying);
    dictionary.SetBlock(QStringLiteral("OUTCITY_ASM_BLOCK"), charged.outOfCityAssembling);
    dictionary.SetBlock(QStringLiteral("NBLOCK"), !order.notes.isEmpty());
    dictionary.SetBlock(QStringLiteral("RISE_WO_ELEVATOR_BLOCK"), rise == 1 && lift == 1);
    dictionary.SetBlock(QStringLiteral("RISE_BIG_BOXES_BLOCK"), rise == 1 && (lift == 2 || lift == 4) && order.boxNumber > 0);
    dictionary.SetBlock(QStringLiteral("RISE_ONE_FLOOR_BLOCK"), rise == 1 && lift == 4);

    // A template that prints a fee outside its block shows 0 for one not charged.
    const auto chargedMoney = [&cost](bool isCharged, double v, DealerData::ConstantSet unset) {
        return isCharged ? cost(v, unset) : cost(0.0, 0);
    };
    using DD = DealerData;
    const QDateTime now = QDateTime::currentDateTime();
    const std::pair<const char*, QString> values[] = {
        { "DELIVERY_ADDRESS", DeliveryAddress(order, names) },
        { "DELIVERY_COST", chargedMoney(charged.delivery, costs.deliveryCost, costs.deliveryPriceUnset) },
        { "SUBURB_DELIVERY_COST",
            chargedMoney(charged.suburbDelivery, costs.suburbDeliveryCost, costs.UnsetFor(DD::SuburbDeliveryPerKm)) },
        { "SUBURB_DELIVERY_PRICE", rate(DealerData::SuburbDeliveryPerKm) },
        { "SUBURB_KILOMETERS", tvp::NumberToShownText(order.suburbKilometers) },
        { "DELIVERY_FROM_CAR_TO_ENTRANCE_COST",
            chargedMoney(charged.carrying, costs.carToEntranceCost, costs.UnsetFor(DD::CarryFromCarOver10m)) },
        { "DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE", rate(DealerData::CarryFromCarOver10m) },
        { "DELIVERY_TOTAL_COST", cost(costs.deliveryTotal, costs.deliveryTotalUnset) },
        { "RISE_STATUS", plain(Chosen(names.rise, order.riseType)) },
        { "ELEVATOR_TYPE", plain(Chosen(names.lift, order.liftType)) },
        { "RISE_WITHOUT_ELEVATOR_COST", cost(costs.riseWithoutElevatorCost, costs.UnsetFor(DD::RiseWithoutLiftPerFloor)) },
        { "RISE_WITHOUT_ELEVATOR_PRICE", rate(DealerData::RiseWithoutLiftPerFloor) },
        { "RISE_FLOORS", QString::number(order.floorNumber - 1) },
        { "RISE_FLOORS_TEXT", CountText(Counted::Floors, order.floorNumber - 1) },
        { "BIG_BOXES_COUNT", QString::number(order.boxNumber) },
        { "BIG_BOXES_TEXT", CountText(Counted::Elements, order.boxNumber) },
        { "RISE_OF_BIG_BOXES_COST", cost(costs.riseOfBigBoxesCost, costs.UnsetFor(DD::RiseBigElementPerFloor)) },
        { "RISE_OF_BIG_BOXES_PRICE", rate(DealerData::RiseBigElementPerFloor) },
        { "RISE_ONE_FLOOR_COST", cost(costs.riseOneFloorCost, costs.UnsetFor(DD::RiseOneFloor)) },
        { "RISE_TOTAL_COST", cost(costs.riseTotal, costs.riseTotalUnset) },
        { "ASM_STATUS", plain(Chosen(names.assembling, order.assemblingType)) },
        { "ASM_COST", cost(costs.assemblingCost, costs.assemblingPriceUnset) },
        { "OUT_CITY_ASM_COST",
            chargedMoney(charged.outOfCityAssembling, costs.outCityAssemblingCost, costs.UnsetFor(DD::OutOfCityAssembling)) },
        { "OUT_CITY_ASM_PRICE", rate(DealerData::OutOfCityAssembling) },
        { "CEILING_HEIGHT", tvp::NumberToShownText(order.ceilingHeight) },
        { "ASM_SERVICES_TABLE",
            ServicesHtml(order, dealer,
                [&unsetPrices](const QString& name) { return unsetPrices.Mark(DealerData::ServicesBit, { name }); }) },
        { "ASM_TOTAL_COST", cost(costs.assemblingTotal, costs.assemblingTotalUnset) },
        { "TOTAL_COST", cost(costs.totalCost, costs.totalUnset) },
        { "NOTES", plain(order.notes) },
        { "DEALER_CREDENTIALS", DealerCredentials(dealer) },
        // The program's name with its version, and its years, each on one line.
        { "TOVEL_DESIGN_INFO",
            SpecificationDocument::ProgramInfo(now.date()).replace(QLatin1Char(' '), QLatin1String("&nbsp;"))
                + QStringLiteral("<br>") + plain(tvp::DocumentDateTime(now)) },
    };
    for (const auto& value : values)
        setAmount(QLatin1String(value.first), value.second);
    return tvp::FilledTemplateOr(unsetPrices.Resolve(dictionary.Apply(text)), CantLoadTemplate, refusal);
}

QString OrderDocument::MakeOrderHtml(const OrderRecord& order, const orders::OrderPricing& pricing,
    const ChoiceNames& names, const ValDir* project, const QImage& shot, const QString& templatePath, QString* refusal)
{
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    TVP_CHECK(dealer);
    // A missing or damaged logo is a null picture of 0 x 0.
    const QSize logoSize = SpecificationDocument::FittedSize(SpecificationDocument::DealerLogo(project).size(), QSize(75, 50));
    const QSize shotSize = SpecificationDocument::FittedSize(shot.size(), QSize(350, 250));

    const QString html = MakeDaoDocument(order, pricing, names, dealer, templatePath, refusal);
    if (html == CantLoadTemplate)
        return QString();
    ReplacementDictionary sizes(QStringLiteral("#"), QString());
    sizes.SetValue(QStringLiteral("DEALER_LOGO_WIDTH"), QString::number(logoSize.width()));
    sizes.SetValue(QStringLiteral("DEALER_LOGO_HEIGHT"), QString::number(logoSize.height()));
    sizes.SetValue(QStringLiteral("SHOT_WIDTH"), QString::number(shotSize.width()));
    sizes.SetValue(QStringLiteral("SHOT_HEIGHT"), QString::number(shotSize.height()));
    return tvp::FilledTemplateOr(sizes.Apply(html), QString(), refusal);
}

std::shared_ptr<ProgramDocument> OrderDocument::MakeOrderDocument(const OrderRecord& order,
    const orders::OrderPricing& pricing, const ChoiceNames& names, const ValDir* project, const QImage& shot,
    const QString& templatePath, QString* refusal)
{
    const QString filled = MakeOrderHtml(order, pricing, names, project, shot, templatePath, refusal);
    if (filled.isNull())
        return nullptr;
    auto document = std::make_shared<ProgramDocument>();
    document->setHtml(filled);
    SpecificationDocument::AddPictures(document.get(), SpecificationDocument::DealerLogo(project), shot);
    // The room's picture gives way to the costs, so that the order keeps to one page where it
    // can; a page that comes apart names the order.
    document->SetFittedPicture(QStringLiteral("shotImage"));
    const OrderRecord printed = order.Printed();
    document->SetRunningName(
        tr("Заказ на доставку и сборку № %1 от %2").arg(printed.orderNumber, tvp::OrderDateText(printed.date)));
    return document;
}
