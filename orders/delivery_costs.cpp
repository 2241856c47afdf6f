/*
 * Prices an order's delivery, lifting and assembling from the dealer's constants and the form's
 * choices, and prices its services and furniture. ReadDeliveryConstants reads the constants once,
 * setting a bit for each one that is not a price. RecalcCosts takes the two prices from
 * DeliveryAndAssemblingPrices and the charged fees from FeesCharged, then builds each fee and sum.
 * An amount that needs an unset constant, unpriced furniture or an unpriced service becomes NaN,
 * and a set beside it names what it lacks; CostText turns that pair into a notice. ChoicesOf,
 * PriceServices and PriceFurniture supply RecalcCosts' inputs.
 */
#include "delivery_costs.h"

#include "dealer_data.h"
#include "module_instance.h"
#include "order_record.h"
#include "report_data.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QString>

#include <cmath>
#include <limits>
#include <memory>

namespace orders {

namespace {

// Marks an amount as not priced; NaN carries through every sum it is added to, so each total built
// on it is not priced either.
const double NotPriced = std::numeric_limits<double>::quiet_NaN();

} // namespace

QString CostText(double amount, DealerData::ConstantSet unset, const QStringList& services, const QStringList& lines)
{
    // A non-empty set or a NaN amount gives the notice, so an amount that is NaN only through
    // services or lines never shows as money.
    return unset || std::isnan(amount) ? DealerData::NotSetNotice(unset, services, lines) : tvp::MoneyToShownText(amount);
}

DeliveryConstants ReadDeliveryConstants(const ValDir* dealer)
{
    DeliveryConstants c;
    if (!dealer)
        return c;
    // A constant that does not read as a price counts as 0 and sets its bit in c.unset, so later
    // code can tell it from a dealer's real 0.
    const auto ReadConstant = [dealer, &c](DealerData::Constant constant) {
        double value = 0;
        if (DealerData::ReadConstant(dealer, constant, &value))
            return value;
        c.unset |= DealerData::Bit(constant);
        return 0.0;
    };
    c.deliveryInCity = ReadConstant(DealerData::DeliveryToEntrance);
    c.carryFromCarPercent = ReadConstant(DealerData::CarryFromCarOver10m);
    c.suburbPerKm = ReadConstant(DealerData::SuburbDeliveryPerKm);
    c.riseNoLiftPercent = ReadConstant(DealerData::RiseWithoutLiftPerFloor);
    c.riseBigElement = ReadConstant(DealerData::RiseBigElementPerFloor);
    c.riseOneFloorPercent = ReadConstant(DealerData::RiseOneFloor);
    c.assembling = ReadConstant(DealerData::Assembling);
    c.outOfCityAssemblingPercent = ReadConstant(DealerData::OutOfCityAssembling);
    c.minOrderForFreeDelivery = ReadConstant(DealerData::MinOrderForFreeDelivery);
    c.deliveryBelowMin = ReadConstant(DealerData::DeliveryBelowMinOrder);
    // The split has no unset bit: a missing value means no split.
    c.divideMinDeliveryPrice = dealer->GetBool(QString(DealerData::divideMinDeliveryPrice), false);
    return c;
}

void DeliveryAndAssemblingPrices(const DeliveryConstants& constants, double grossCost, double* delivery,
    double* assembling, DealerData::ConstantSet* deliveryUnset, DealerData::ConstantSet* assemblingUnset)
{
    using DD = DealerData;
    // Furniture not priced (a line's coefficient not set) leaves it unknown whether the order is
    // below the minimum, unless there is no minimum to be below.
    const DD::ConstantSet unset = constants.unset | (std::isnan(grossCost) ? DD::LinesBit : 0);
    // A NaN gross cost compares false, so it falls to the in-city price; dNeeds below then makes
    // that price unpriced when a positive minimum exists.
    const bool belowMin = grossCost < constants.minOrderForFreeDelivery;
    double d = belowMin ? constants.deliveryBelowMin : constants.deliveryInCity;
    // Without the minimum, either price may be the one.
    DD::ConstantSet dNeeds = DD::Bit(DD::MinOrderForFreeDelivery);
    // Example: with a minimum of 30000 set and a gross cost of 25000, only the minimum and the
    // lower-order price are needed. An unset minimum reads as 0, so either price may be the real
    // one and both are needed. A NaN gross cost with a minimum of 0 cannot be below it, so only
    // the in-city price is needed.
    if (constants.unset & DD::Bit(DD::MinOrderForFreeDelivery))
        dNeeds |= DD::Bit(DD::DeliveryBelowMinOrder) | DD::Bit(DD::DeliveryToEntrance);
    else if (std::isnan(grossCost) && constants.minOrderForFreeDelivery > 0)
        dNeeds |= DD::Bit(DD::DeliveryBelowMinOrder) | DD::Bit(DD::DeliveryToEntrance) | DD::LinesBit;
    else
        dNeeds |= DD::Bit(belowMin ? DD::DeliveryBelowMinOrder : DD::DeliveryToEntrance);
    double a = constants.assembling;
    DD::ConstantSet aNeeds = DD::Bit(DD::Assembling);
    // Example: a delivery price of 700 becomes 350 for the delivery and 350 for the assembling,
    // which then needs delivery's constants and ignores constants.assembling.
    if (constants.divideMinDeliveryPrice) {
        // Half of the delivery price pays the assembling; the delivery is charged the other half.
        d = tvp::RoundMoney(d * 0.5);
        a = d;
        aNeeds = dNeeds;
    }
    // Only unset constants that this price actually needs make it NaN; an unset constant used only
    // by the other price does not.
    const DD::ConstantSet dUnset = dNeeds & unset;
    const DD::ConstantSet aUnset = aNeeds & unset;
    *delivery = dUnset ? NotPriced : tvp::RoundMoney(d);
    *assembling = aUnset ? NotPriced : tvp::RoundMoney(a);
    // Both sets are optional; a null pointer skips writing it.
    if (deliveryUnset)
        *deliveryUnset = dUnset;
    if (assemblingUnset)
        *assemblingUnset = aUnset;
}

ChargedFees FeesCharged(const OrderChoices& choices)
{
    ChargedFees fees;
    fees.delivery = choices.delivery == 1;
    // Only choice 1, delivery to the customer, charges delivery, and a distance of 0.01 km or less
    // counts as inside the city. Carrying and out-of-city assembling depend on it too, so a
    // pick-up charges none of them.
    const bool outsideCity = fees.delivery && choices.kilometres > 0.01;
    fees.suburbDelivery = outsideCity;
    fees.carrying = fees.delivery && choices.carry == 1;
    fees.outOfCityAssembling = outsideCity && choices.assembling == 1;
    return fees;
}

OrderCosts RecalcCosts(
    const DeliveryConstants& constants, double grossCost, const OrderChoices& choices, const QStringList& unsetLines)
{
    using DD = DealerData;
    // One percent of the gross cost, the unit the percentage rates multiply; a NaN gross cost
    // makes it NaN, which fee reports as LinesBit.
    const double percent = 0.01 * grossCost;
    OrderCosts r;
    DeliveryAndAssemblingPrices(constants, grossCost, &r.deliveryPrice, &r.assemblingPrice, &r.deliveryPriceUnset,
        &r.assemblingPriceUnset);
    r.unsetLines = unsetLines;
    // A fee made from one constant: the rate times what it prices. With nothing to price it is 0
    // whatever the rate; else NaN where the rate is not set, which the fee's set then names. A
    // percentage of furniture that is not priced is not known either, unless the rate is 0.
    const auto fee = [&r, &constants](DD::Constant constant, double rate, double quantity) {
        DD::ConstantSet needs = 0;
        if (constants.unset & DD::Bit(constant))
            needs |= DD::Bit(constant);
        else if (rate == 0)
            return 0.0;
        if (std::isnan(quantity))
            needs |= DD::LinesBit;
        else if (!(quantity > 0))
            return 0.0;
        if (needs) {
            // Kept per constant so UnsetFor can gather a sum's needs; r.unset collects them
            // whether or not the fee is charged.
            r.feeUnset[constant] = needs;
            r.unset |= needs;
            return NotPriced;
        }
        return tvp::RoundMoney(rate * quantity);
    };

    r.charged = FeesCharged(choices);
    // The single costs are computed whether charged or not, so they can be shown; only the totals
    // below follow the charged flags.
    r.deliveryCost = r.deliveryPrice;
    r.carToEntranceCost = fee(DD::CarryFromCarOver10m, constants.carryFromCarPercent, percent);
    r.suburbDeliveryCost = fee(DD::SuburbDeliveryPerKm, constants.suburbPerKm, choices.kilometres);
    if (r.charged.delivery) {
        r.deliveryTotal = r.deliveryCost;
        r.deliveryTotalUnset |= r.deliveryPriceUnset;
    }
    if (r.charged.suburbDelivery) {
        r.deliveryTotal += r.suburbDeliveryCost;
        r.deliveryTotalUnset |= r.UnsetFor(DD::SuburbDeliveryPerKm);
    }
    if (r.charged.carrying) {
        r.deliveryTotal += r.carToEntranceCost;
        r.deliveryTotalUnset |= r.UnsetFor(DD::CarryFromCarOver10m);
    }

    // Floor 1 is no rise at all. Example: floor 5 is 4 floors; a rate of 2 with a gross cost of
    // 20000 gives 2 × (4 × 200) = 1600, and 3 boxes give 12 element-floors.
    r.riseFloors = choices.floor - 1;
    r.riseWithoutElevatorCost = fee(DD::RiseWithoutLiftPerFloor, constants.riseNoLiftPercent, r.riseFloors * percent);
    r.riseOfBigBoxesCost
        = fee(DD::RiseBigElementPerFloor, constants.riseBigElement, double(choices.boxes) * r.riseFloors);
    r.riseOneFloorCost = fee(DD::RiseOneFloor, constants.riseOneFloorPercent, percent);
    // Lift choice 1 is priced per floor, 2 by big elements, 4 by big elements plus one floor; 3
    // and 0 add nothing.
    switch (choices.lift) {
    case 1:
        r.riseTotal = r.riseWithoutElevatorCost;
        r.riseTotalUnset = r.UnsetFor(DD::RiseWithoutLiftPerFloor);
        break;
    case 2:
        r.riseTotal = r.riseOfBigBoxesCost;
        r.riseTotalUnset = r.UnsetFor(DD::RiseBigElementPerFloor);
        break;
    case 4:
        r.riseTotal = r.riseOfBigBoxesCost + r.riseOneFloorCost;
        r.riseTotalUnset = r.UnsetFor(DD::RiseBigElementPerFloor) | r.UnsetFor(DD::RiseOneFloor);
        break;
    default:
        r.riseTotal = 0;
        break;
    }

    r.assemblingCost = r.assemblingPrice;
    r.outCityAssemblingCost = fee(DD::OutOfCityAssembling, constants.outOfCityAssemblingPercent, percent);
    // The services' total is rounded once as a whole. Any unpriced service makes the assembling
    // total NaN and tags it with ServicesBit.
    r.assemblingTotal = r.assemblingCost + tvp::RoundMoney(choices.servicesTotal);
    r.assemblingTotalUnset = r.assemblingPriceUnset;
    if (!choices.unpricedServices.isEmpty() || std::isnan(choices.servicesTotal)) {
        r.assemblingTotal = NotPriced;
        r.assemblingTotalUnset |= DD::ServicesBit;
        r.unsetServices = choices.unpricedServices;
    }
    if (r.charged.outOfCityAssembling) {
        r.assemblingTotal += r.outCityAssemblingCost;
        r.assemblingTotalUnset |= r.UnsetFor(DD::OutOfCityAssembling);
    }

    // Lifting and assembling are cleared last, so their single costs stay for display. Clearing
    // unsetServices keeps notices from naming services that are not ordered.
    if (choices.rise != 1) {
        r.riseTotal = 0;
        r.riseTotalUnset = 0;
    }
    if (choices.assembling != 1) {
        r.assemblingTotal = 0;
        r.assemblingTotalUnset = 0;
        r.unsetServices.clear();
    }
    // NaN when any part is not priced; totalUnset then names every lacking constant.
    r.totalCost = r.assemblingTotal + r.deliveryTotal + r.riseTotal;
    r.totalUnset = r.deliveryTotalUnset | r.riseTotalUnset | r.assemblingTotalUnset;
    return r;
}

OrderChoices ChoicesOf(const OrderRecord& order, double servicesTotal, const QStringList& unpricedServices)
{
    OrderChoices choices;
    choices.delivery = order.deliveryType;
    choices.carry = order.deliveryFromCarToEntranceType;
    choices.rise = order.riseType;
    choices.lift = order.liftType;
    choices.assembling = order.assemblingType;
    choices.kilometres = order.suburbKilometers;
    choices.floor = order.floorNumber;
    choices.boxes = order.boxNumber;
    choices.servicesTotal = servicesTotal;
    choices.unpricedServices = unpricedServices;
    return choices;
}

double ServiceCost(double price, int count)
{
    // A count of 0 or less costs 0 before the price is looked at, so an unpriced service that is
    // not chosen does not spoil the total.
    if (count <= 0)
        return 0;
    return std::isnan(price) ? NotPriced : tvp::RoundMoney(price * count);
}

ServicesPricing PriceServices(const ValDir* dealer, const QList<QPair<QString, int>>& counts)
{
    ServicesPricing pricing;
    for (const auto& [name, count] : counts) {
        // The dealer's price is looked up only for a service actually counted.
        const double cost = ServiceCost(count > 0 ? DealerData::ServicePrice(dealer, name) : 0.0, count);
        if (std::isnan(cost))
            pricing.unpriced << name;
        // One NaN cost makes the total NaN for good, but the loop goes on so that every unpriced
        // name is listed.
        pricing.total += cost;
    }
    return pricing;
}

OrderPricing PriceFurniture(const SceneManager& scene, const ValDir* project)
{
    OrderPricing pricing;
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    // Without report data the pricing stays at zeros with no unset lines.
    if (!report)
        return pricing;
    // The project's price settings are loaded before the totals are read, so both costs and the
    // discount follow them.
    report->LoadPriceSettings(project);
    pricing.grossCost = report->GetTotalCost(false);
    pricing.furnitureCost = report->GetTotalCost(true);
    pricing.discount = report->m_discount;
    pricing.unsetLines = report->UnsetLines();
    return pricing;
}

} // namespace orders
