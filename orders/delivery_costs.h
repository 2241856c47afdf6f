#pragma once

#include "dealer_data.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class OrderRecord;
class SceneManager;
class ValDir;

// The prices of delivering, lifting and assembling an order, computed from the dealer's
// constants and the choices of the order form. Kept apart from the form so that the rules can
// be used and checked without widgets. Money is in whole roubles: every cost is rounded to the
// nearest rouble as it is computed and every total adds the rounded parts, so the form's labels
// and the printed order add up.
namespace orders {

// The dealer's ten constants and its choice to split the delivery price.
struct DeliveryConstants
{
    double deliveryInCity = 0;         // per order
    double carryFromCarPercent = 0;    // percent of the gross cost
    double suburbPerKm = 0;            // per kilometre outside the city
    double riseNoLiftPercent = 0;      // percent of the gross cost per floor
    double riseBigElement = 0;         // per element and floor
    double riseOneFloorPercent = 0;    // percent of the gross cost
    double assembling = 0;             // per order
    double outOfCityAssemblingPercent = 0; // percent of the gross cost
    double minOrderForFreeDelivery = 0;
    double deliveryBelowMin = 0;
    bool divideMinDeliveryPrice = false;
    // The constants that are no price (DealerData::IsPrice): nothing is priced on them.
    DealerData::ConstantSet unset = 0;
};

// The project's (or the dealer file's) "Dealer" tree: each constant read with either decimal
// mark; a missing one is 0, one that is no price is 0 and unset. All zeros without a tree.
DeliveryConstants ReadDeliveryConstants(const ValDir* dealer);

// The form's choices: the indices of its combo boxes and the numbers it holds.
struct OrderChoices
{
    int delivery = 0;   // 0 not chosen, 1 to the customer, 2 and 3 pick-up, 4 none
    int carry = 0;      // carrying from the car: 1 needed
    int rise = 0;       // 1 needed
    int lift = 0;       // 0 not chosen, 1 no lift, 2 passenger, 3 goods, 4 between floors
    int assembling = 0; // 1 needed
    double kilometres = 0;
    int floor = 1;
    int boxes = 0;
    // The chosen services' total; NaN where the price of one chosen is not set, which names
    // them.
    double servicesTotal = 0;
    QStringList unpricedServices;
};

// The fees these choices charge besides the lifting: the form asks for, the printed order shows
// and the totals add only these. The kilometres and the carrying belong to a delivery to the
// customer's address; a pick-up is not delivered, so neither they nor the assembling outside the
// city are charged for it, whatever the form held before the pick-up was chosen.
struct ChargedFees
{
    bool delivery = false;         // the delivery in the city
    bool suburbDelivery = false;   // the kilometres outside the city
    bool carrying = false;         // from the car to the entrance
    bool outOfCityAssembling = false;
};
ChargedFees FeesCharged(const OrderChoices& choices);

// The choices the order record holds, with the services' total and the chosen services whose
// price is not set.
OrderChoices ChoicesOf(const OrderRecord& order, double servicesTotal, const QStringList& unpricedServices = {});

// A cost made from a constant that is not set is not priced: its amount is NaN (and so is every
// sum it is charged in), and the set beside it names the constants it lacks. CostText shows it.
// A cost with nothing to price (no elements, no floors, no kilometres, furniture of 0) is 0
// whatever its constant.
struct OrderCosts
{
    // The prices the form shows for delivery and assembling, which are what is charged.
    double deliveryPrice = 0;
    double assemblingPrice = 0;

    double deliveryCost = 0;
    double carToEntranceCost = 0;
    double suburbDeliveryCost = 0;
    double deliveryTotal = 0;
    int riseFloors = 0;
    double riseWithoutElevatorCost = 0;
    double riseOfBigBoxesCost = 0;
    double riseOneFloorCost = 0;
    double riseTotal = 0;
    double assemblingCost = 0;
    double outCityAssemblingCost = 0;
    double assemblingTotal = 0;
    double totalCost = 0;
    ChargedFees charged;
    // The constants not set that the amounts above need: each of the two prices, each sum (for
    // the fees charged in it), and (unset) the fees made from one constant that are not priced;
    // a fee with nothing to price needs none.
    DealerData::ConstantSet deliveryPriceUnset = 0;
    DealerData::ConstantSet assemblingPriceUnset = 0;
    DealerData::ConstantSet deliveryTotalUnset = 0;
    DealerData::ConstantSet riseTotalUnset = 0;
    DealerData::ConstantSet assemblingTotalUnset = 0;
    DealerData::ConstantSet totalUnset = 0;
    DealerData::ConstantSet unset = 0;
    // The same for each fee made from one constant (with DealerData::LinesBit where it is a
    // percentage of furniture that is not priced).
    DealerData::ConstantSet feeUnset[DealerData::ConstantCount] = {};
    // The chosen services whose price is not set (DealerData::ServicesBit in the sets above).
    QStringList unsetServices;
    // The furniture lines whose coefficient is not set (DealerData::LinesBit in the sets above).
    QStringList unsetLines;
    // What a fee made from constant lacks.
    DealerData::ConstantSet UnsetFor(DealerData::Constant constant) const
    {
        return constant >= 0 && constant < DealerData::ConstantCount ? feeUnset[constant] : 0;
    }
};

// An amount as the form and the documents show it: money, or where constants (or services'
// prices) it needs are not set, the notice naming them (DealerData::NotSetNotice).
QString CostText(
    double amount, DealerData::ConstantSet unset, const QStringList& services = {}, const QStringList& lines = {});

// The delivery and assembling prices as shown: below the minimum order the delivery costs the
// dealer's lower-order price; with the split, delivery and assembling each get half of it. A price
// that needs a constant not set is NaN, and those constants go to the sets, when given; so is one
// that needs to know whether a gross cost of NaN (furniture not priced) is below the minimum.
void DeliveryAndAssemblingPrices(const DeliveryConstants& constants, double grossCost, double* delivery,
    double* assembling, DealerData::ConstantSet* deliveryUnset = nullptr,
    DealerData::ConstantSet* assemblingUnset = nullptr);

// Every cost of the order; services not ordered cost nothing. A gross cost of NaN is furniture
// that is not priced, its lines' coefficients not set (named by unsetLines): what is made from it
// is not priced either.
OrderCosts RecalcCosts(const DeliveryConstants& constants, double grossCost, const OrderChoices& choices,
    const QStringList& unsetLines = {});

// The price of count services, as printed: 0 for none whatever the price, NaN for some at a
// price that is not set (DealerData::ServicePrice).
double ServiceCost(double price, int count);

// The services an order chose, priced from the dealer's list: their total (NaN where a chosen
// one's price is not set) and the names of those.
struct ServicesPricing
{
    double total = 0;
    QStringList unpriced;
};
ServicesPricing PriceServices(const ValDir* dealer, const QList<QPair<QString, int>>& counts);

// What the order costs: the furniture before and after the project's discount, and the
// delivery, lifting and assembling.
struct OrderPricing
{
    double grossCost = 0;
    // The amount to pay for the furniture: the gross cost less the discount.
    double furnitureCost = 0;
    // The project's discount in percent.
    double discount = 0;
    // The lines of the furniture whose coefficient is not set: both costs above are then NaN.
    QStringList unsetLines;
    OrderCosts costs;

    // What the furniture's costs lack: DealerData::LinesBit where lines are not set.
    DealerData::ConstantSet FurnitureUnset() const { return unsetLines.isEmpty() ? 0 : DealerData::LinesBit; }
    // What the customer pays in all: the furniture and the services (NaN, as the services'
    // total, where a constant they need is not set), and what it lacks.
    double OrderTotal() const { return furnitureCost + costs.totalCost; }
    DealerData::ConstantSet OrderTotalUnset() const { return costs.totalUnset | FurnitureUnset(); }
};

// The furniture of the scene priced as the documents price it, with the project's price
// settings and discount (the costs left at 0).
OrderPricing PriceFurniture(const SceneManager& scene, const ValDir* project);

} // namespace orders
