#include "delivery_costs.h"

#include "dealer_data.h"
#include "module_instance.h"
#include "order_record.h"
#include "report_data.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QString>

#include <cmath>
#include <memory>

namespace orders {

namespace {

double ReadConstant(const ValDir* dealer, DealerData::Constant constant)
{
    double value = 0;
    if (!tvp::ParseDecimal(DealerData::GetConstant(dealer, constant).trimmed(), &value) || !std::isfinite(value))
        return 0;
    return value;
}

} // namespace

DeliveryConstants ReadDeliveryConstants(const ValDir* dealer)
{
    DeliveryConstants c;
    if (!dealer)
        return c;
    c.deliveryInCity = ReadConstant(dealer, DealerData::DeliveryToEntrance);
    c.carryFromCarPercent = ReadConstant(dealer, DealerData::CarryFromCarOver10m);
    c.suburbPerKm = ReadConstant(dealer, DealerData::SuburbDeliveryPerKm);
    c.riseNoLiftPercent = ReadConstant(dealer, DealerData::RiseWithoutLiftPerFloor);
    c.riseBigElement = ReadConstant(dealer, DealerData::RiseBigElementPerFloor);
    c.riseOneFloorPercent = ReadConstant(dealer, DealerData::RiseOneFloor);
    c.assembling = ReadConstant(dealer, DealerData::Assembling);
    c.outOfCityAssemblingPercent = ReadConstant(dealer, DealerData::OutOfCityAssembling);
    c.minOrderForFreeDelivery = ReadConstant(dealer, DealerData::MinOrderForFreeDelivery);
    c.deliveryBelowMin = ReadConstant(dealer, DealerData::DeliveryBelowMinOrder);
    c.divideMinDeliveryPrice = dealer->GetBool(QString(DealerData::divideMinDeliveryPrice), false);
    return c;
}

void DeliveryAndAssemblingPrices(
    const DeliveryConstants& constants, double grossCost, double* delivery, double* assembling)
{
    double d = grossCost >= constants.minOrderForFreeDelivery ? constants.deliveryInCity : constants.deliveryBelowMin;
    double a = constants.assembling;
    if (constants.divideMinDeliveryPrice) {
        // Half of the delivery price pays the assembling; the delivery is charged the other half.
        d = tvp::RoundMoney(d * 0.5);
        a = d;
    }
    *delivery = tvp::RoundMoney(d);
    *assembling = tvp::RoundMoney(a);
}

ChargedFees FeesCharged(const OrderChoices& choices)
{
    ChargedFees fees;
    fees.delivery = choices.delivery == 1;
    const bool outsideCity = fees.delivery && choices.kilometres > 0.01;
    fees.suburbDelivery = outsideCity;
    fees.carrying = fees.delivery && choices.carry == 1;
    fees.outOfCityAssembling = outsideCity && choices.assembling == 1;
    return fees;
}

OrderCosts RecalcCosts(const DeliveryConstants& constants, double grossCost, const OrderChoices& choices)
{
    const double percent = 0.01 * grossCost;
    OrderCosts r;
    DeliveryAndAssemblingPrices(constants, grossCost, &r.deliveryPrice, &r.assemblingPrice);

    r.charged = FeesCharged(choices);
    r.deliveryCost = r.deliveryPrice;
    r.carToEntranceCost = tvp::RoundMoney(constants.carryFromCarPercent * percent);
    r.suburbDeliveryCost = tvp::RoundMoney(constants.suburbPerKm * choices.kilometres);
    if (r.charged.delivery)
        r.deliveryTotal = r.deliveryCost;
    if (r.charged.suburbDelivery)
        r.deliveryTotal += r.suburbDeliveryCost;
    if (r.charged.carrying)
        r.deliveryTotal += r.carToEntranceCost;

    r.riseFloors = choices.floor - 1;
    r.riseWithoutElevatorCost = tvp::RoundMoney(constants.riseNoLiftPercent * r.riseFloors * percent);
    r.riseOfBigBoxesCost = tvp::RoundMoney(constants.riseBigElement * choices.boxes * r.riseFloors);
    r.riseOneFloorCost = tvp::RoundMoney(constants.riseOneFloorPercent * percent);
    switch (choices.lift) {
    case 1:
        r.riseTotal = r.riseWithoutElevatorCost;
        break;
    case 2:
        r.riseTotal = r.riseOfBigBoxesCost;
        break;
    case 4:
        r.riseTotal = r.riseOfBigBoxesCost + r.riseOneFloorCost;
        break;
    default:
        r.riseTotal = 0;
        break;
    }

    r.assemblingCost = r.assemblingPrice;
    r.outCityAssemblingCost = tvp::RoundMoney(constants.outOfCityAssemblingPercent * percent);
    r.assemblingTotal = r.assemblingCost + tvp::RoundMoney(choices.servicesTotal);
    if (r.charged.outOfCityAssembling)
        r.assemblingTotal += r.outCityAssemblingCost;

    if (choices.rise != 1)
        r.riseTotal = 0;
    if (choices.assembling != 1)
        r.assemblingTotal = 0;
    r.totalCost = r.assemblingTotal + r.deliveryTotal + r.riseTotal;
    return r;
}

OrderChoices ChoicesOf(const OrderRecord& order, double servicesTotal)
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
    return choices;
}

double ServicePrice(const QString& text)
{
    double price = 0;
    if (!tvp::ParseDecimal(text.trimmed(), &price) || !std::isfinite(price))
        return 0;
    return tvp::RoundMoney(price);
}

double ServiceCost(double price, int count)
{
    return tvp::RoundMoney(price * count);
}

OrderPricing PriceFurniture(const SceneManager& scene, const ValDir* project)
{
    OrderPricing pricing;
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    if (!report)
        return pricing;
    report->LoadPriceSettings(project);
    pricing.grossCost = report->GetTotalCost(false);
    pricing.furnitureCost = report->GetTotalCost(true);
    pricing.discount = report->m_discount;
    return pricing;
}

} // namespace orders
