/*
 * Tests the order cost rules without any window. RecalcCosts turns DeliveryConstants, a gross
 * furniture cost and OrderChoices into OrderCosts. ReadDeliveryConstants turns a dealer ValDir
 * tree into DeliveryConstants, and CostText words an amount that has no price. The helpers in the
 * anonymous namespace build the inputs. Each *_data slot adds named columns and rows, and its
 * matching slot fetches them with QFETCH and checks the results against the same column names with
 * QTEST.
 */
#include "dealer_data.h"
#include "delivery_costs.h"
#include "valdir.h"

#include <QTest>

#include <cmath>

#include <limits>
#include <memory>

using orders::DeliveryConstants;
using orders::OrderChoices;
using orders::OrderCosts;

namespace {

// Delivery to the customer, carrying, lifting and assembling all chosen, 5th floor, no lift.
OrderChoices Everything()
{
    OrderChoices c;
    c.delivery = 1;
    c.carry = 1;
    c.rise = 1;
    c.lift = 1;
    c.assembling = 1;
    // Floor 5 leaves 4 floors to lift, as the rise rows show: 3 elements × 4 floors × 100 = 1200,
    // and 1 % of 10000 × 4 floors = 400.
    c.floor = 5;
    return c;
}

// Assembling is fixed at 1000, so the assembling price in every row built on City is 1000, or half
// the delivery price when divide is set.
DeliveryConstants City(double delivery, double minimum, double below, bool divide = false)
{
    DeliveryConstants c;
    c.deliveryInCity = delivery;
    c.minOrderForFreeDelivery = minimum;
    c.deliveryBelowMin = below;
    c.assembling = 1000;
    c.divideMinDeliveryPrice = divide;
    return c;
}

// The dealer tree is a root directory named "Dealer" with a "constants" child. Each pair is
// written as text under DealerData::ConstantKey, and the caller owns the tree through the returned
// unique_ptr.
std::unique_ptr<ValDir> DealerWith(const QList<std::pair<DealerData::Constant, QString>>& constants)
{
    auto dealer = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    ValDir* folder = dealer->NewDir(QStringLiteral("constants"));
    for (const auto& c : constants)
        folder->SetUnicodeString(DealerData::ConstantKey(c.first), c.second);
    return dealer;
}

} // namespace

// QTest columns of these struct types need them registered as metatypes; addColumn and QFETCH
// depend on this.
Q_DECLARE_METATYPE(orders::DeliveryConstants)
Q_DECLARE_METATYPE(orders::OrderChoices)

// The cost rules of the order form without the form: one table over the choices and the
// dealer's constants, and the reading of the constants.
class TestDeliveryCosts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void readConstants_data();
    void readConstants();
    void noDealer();
    void furnitureNotPriced_data();
    void furnitureNotPriced();
};

void TestDeliveryCosts::rules_data()
{
    QTest::addColumn<DeliveryConstants>("constants");
    QTest::addColumn<double>("gross");
    QTest::addColumn<OrderChoices>("choices");
    // What the labels show and what is charged.
    QTest::addColumn<double>("deliveryPrice");
    QTest::addColumn<double>("assemblingPrice");
    QTest::addColumn<double>("deliveryTotal");
    QTest::addColumn<double>("riseTotal");
    QTest::addColumn<double>("assemblingTotal");

    OrderChoices cityOnly;
    cityOnly.delivery = 1;
    cityOnly.assembling = 1;

    // With gross 4000 below the minimum of 5000, the lower-order price of 700 is both shown and
    // charged. From 5000 up, the city price of 300 applies.
    QTest::newRow("below the minimum: the lower-order price")
        << City(300, 5000, 700) << 4000.0 << cityOnly << 700.0 << 1000.0 << 700.0 << 0.0 << 1000.0;
    QTest::newRow("at the minimum: the city price")
        << City(300, 5000, 700) << 5000.0 << cityOnly << 300.0 << 1000.0 << 300.0 << 0.0 << 1000.0;
    // The split charges what the labels show, below the minimum too: 350 + 350, not 700 + 350.
    QTest::newRow("split below the minimum")
        << City(300, 5000, 700, true) << 4000.0 << cityOnly << 350.0 << 350.0 << 350.0 << 0.0 << 350.0;
    QTest::newRow("split above the minimum")
        << City(300, 5000, 700, true) << 6000.0 << cityOnly << 150.0 << 150.0 << 150.0 << 0.0 << 150.0;
    // With the minimum at 0, 301 is split into 150.5 and 150.5, not rounded to whole roubles.
    QTest::newRow("split of an odd price keeps the kopecks of each half")
        << City(301, 0, 0, true) << 100.0 << cityOnly << 150.5 << 150.5 << 150.5 << 0.0 << 150.5;

    // Delivery types 2 and 4 still show the city price of 300 in the label but charge no delivery
    // total. With assembling 2, the assembling total is 0 while its price label still reads 1000.
    OrderChoices pickUp = cityOnly;
    pickUp.delivery = 2;
    QTest::newRow("pick-up from the shop: no delivery")
        << City(300, 0, 0) << 4000.0 << pickUp << 300.0 << 1000.0 << 0.0 << 0.0 << 1000.0;
    OrderChoices noDelivery = cityOnly;
    noDelivery.delivery = 4;
    noDelivery.assembling = 2;
    QTest::newRow("no delivery, no assembling")
        << City(300, 0, 0) << 4000.0 << noDelivery << 300.0 << 1000.0 << 0.0 << 0.0 << 0.0;

    // No delivery or assembling constant is set here, so only riseTotal varies between these rows.
    DeliveryConstants rise;
    rise.riseNoLiftPercent = 1;
    rise.riseBigElement = 100;
    rise.riseOneFloorPercent = 0.5;
    OrderChoices boxes = Everything();
    boxes.assembling = 2;
    boxes.lift = 2;
    boxes.boxes = 3;
    QTest::newRow("passenger lift: 3 elements over 4 floors at 100")
        << rise << 10000.0 << boxes << 0.0 << 0.0 << 0.0 << 1200.0 << 0.0;
    // Lift 4 adds 0.5 % of 10000, which is 50, to the 1200 for the elements, giving 1250.
    boxes.lift = 4;
    QTest::newRow("lift between floors adds half a percent")
        << rise << 10000.0 << boxes << 0.0 << 0.0 << 0.0 << 1250.0 << 0.0;
    boxes.lift = 3;
    QTest::newRow("goods lift costs nothing") << rise << 10000.0 << boxes << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    boxes.lift = 1;
    QTest::newRow("no lift: 1 % a floor") << rise << 10000.0 << boxes << 0.0 << 0.0 << 0.0 << 400.0 << 0.0;
    boxes.floor = 1;
    QTest::newRow("first floor: nothing to lift") << rise << 10000.0 << boxes << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    boxes.floor = 5;
    boxes.rise = 2;
    QTest::newRow("lifting not needed") << rise << 10000.0 << boxes << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;

    // Suburb rows: at 0 km, carrying is 2.5 % of 1000, which is 25. At 1 km, the total is 20 + 25
    // = 45, and the 10 % out-of-city surcharge on 1000 adds 100 to assembling. Without carrying,
    // delivery is just the 20.
    DeliveryConstants suburb;
    suburb.suburbPerKm = 20;
    suburb.outOfCityAssemblingPercent = 10;
    suburb.carryFromCarPercent = 2.5;
    OrderChoices km = Everything();
    km.lift = 3;
    QTest::newRow("0 km: no suburb cost, no surcharge; carrying 2.5 %")
        << suburb << 1000.0 << km << 0.0 << 0.0 << 25.0 << 0.0 << 0.0;
    km.kilometres = 1;
    QTest::newRow("1 km: suburb cost and the 10 % surcharge")
        << suburb << 1000.0 << km << 0.0 << 0.0 << 45.0 << 0.0 << 100.0;
    km.carry = 2;
    QTest::newRow("carrying not needed") << suburb << 1000.0 << km << 0.0 << 0.0 << 20.0 << 0.0 << 100.0;

    DeliveryConstants fractions;
    fractions.suburbPerKm = 150.5;
    fractions.carryFromCarPercent = 1;
    // The assembling total of 250 is only the services total, since no assembling price or
    // surcharge rate is set in these constants.
    OrderChoices oneKm = Everything();
    oneKm.kilometres = 1;
    oneKm.lift = 3;
    oneKm.servicesTotal = 250;
    // 150.5 a kilometre is charged 151; 1 % of 1234.4 is 12.344, charged 12.
    QTest::newRow("fractions are rounded to kopecks where they arise")
        << fractions << 1234.4 << oneKm << 0.0 << 0.0 << 162.84 << 0.0 << 250.0;
}

void TestDeliveryCosts::rules()
{
    QFETCH(DeliveryConstants, constants);
    QFETCH(double, gross);
    QFETCH(OrderChoices, choices);
    // Every expected amount is compared exactly. Any rounding change in RecalcCosts shows up as a
    // failing row.
    const OrderCosts costs = orders::RecalcCosts(constants, gross, choices);
    QTEST(costs.deliveryPrice, "deliveryPrice");
    QTEST(costs.assemblingPrice, "assemblingPrice");
    QTEST(costs.deliveryTotal, "deliveryTotal");
    QTEST(costs.riseTotal, "riseTotal");
    QTEST(costs.assemblingTotal, "assemblingTotal");
    // Across all these rows, the charged cost equals the price the label shows, including the
    // split below the minimum.
    QCOMPARE(costs.deliveryCost, costs.deliveryPrice);
    QCOMPARE(costs.assemblingCost, costs.assemblingPrice);
    // totalCost must be exactly the sum of the three totals, with no separate rounding of the sum.
    QCOMPARE(costs.totalCost, costs.deliveryTotal + costs.riseTotal + costs.assemblingTotal);
    // Every amount is whole kopecks, so that the labels and the printed order add up.
    for (double v : { costs.carToEntranceCost, costs.suburbDeliveryCost, costs.riseWithoutElevatorCost,
             costs.riseOfBigBoxesCost, costs.riseOneFloorCost, costs.outCityAssemblingCost, costs.totalCost })
        QCOMPARE(v * 100, std::round(v * 100));
}

void TestDeliveryCosts::readConstants_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("suburb");
    QTest::addColumn<double>("expectedMinimum");
    QTest::addColumn<double>("expectedBelow");
    QTest::addColumn<double>("expectedSuburb");

    // Each constant is stored as text and parsed on reading. These rows cover a decimal point, a
    // decimal comma and grouped thousands, including a no-break space as the separator.
    QTest::newRow("points") << "5000" << "700" << "30" << 5000.0 << 700.0 << 30.0;
    // The minimum and the lower-order price read a decimal comma like every other constant.
    QTest::newRow("commas") << "5000,5" << "700,25" << "150,5" << 5000.5 << 700.25 << 150.5;
    // Thousands grouped as the program writes money are the number.
    QTest::newRow("grouped thousands") << "5 000" << "1\u00A0250,5" << "30" << 5000.0 << 1250.5 << 30.0;
    // Text that is not a number, including "5 00" with a wrongly placed group, reads as 0 rather
    // than failing.
    QTest::newRow("not numbers") << "5 00" << "много" << "" << 0.0 << 0.0 << 0.0;
}

void TestDeliveryCosts::readConstants()
{
    QFETCH(QString, minimum);
    QFETCH(QString, below);
    QFETCH(QString, suburb);
    const auto dealer = DealerWith({ { DealerData::MinOrderForFreeDelivery, minimum },
        { DealerData::DeliveryBelowMinOrder, below }, { DealerData::SuburbDeliveryPerKm, suburb } });
    const DeliveryConstants c = orders::ReadDeliveryConstants(dealer.get());
    QTEST(c.minOrderForFreeDelivery, "expectedMinimum");
    QTEST(c.deliveryBelowMin, "expectedBelow");
    QTEST(c.suburbPerKm, "expectedSuburb");
    // Constants the dealer tree does not hold come back as 0, and the divide flag comes back as
    // false.
    QCOMPARE(c.assembling, 0.0);
    QVERIFY(!c.divideMinDeliveryPrice);
}

void TestDeliveryCosts::furnitureNotPriced_data()
{
    QTest::addColumn<DeliveryConstants>("constants");
    QTest::addColumn<bool>("deliveryPriced");
    QTest::addColumn<bool>("risePriced");
    QTest::addColumn<bool>("assemblingPriced");

    // A percentage of furniture that is not priced is not known, unless the rate is 0; whether
    // the order is below the minimum is not known, unless there is no minimum.
    DeliveryConstants rates = City(500, 20000, 900);
    rates.riseNoLiftPercent = 2;
    rates.carryFromCarPercent = 1;
    QTest::newRow("a minimum and rates") << rates << false << false << true;
    DeliveryConstants noMinimum = rates;
    noMinimum.minOrderForFreeDelivery = 0;
    noMinimum.carryFromCarPercent = 0;
    QTest::newRow("no minimum, no carrying rate") << noMinimum << true << false << true;
    DeliveryConstants divided = City(500, 20000, 900, true);
    QTest::newRow("the minimum's price divided over assembling") << divided << false << true << false;
    DeliveryConstants free = City(500, 0, 900);
    QTest::newRow("nothing made from the furniture") << free << true << true << true;
}

// The furniture not priced (a line's coefficient not set, the gross cost NaN): what is made from it
// is not priced and names the lines; what is not, is priced as ever.
void TestDeliveryCosts::furnitureNotPriced()
{
    QFETCH(DeliveryConstants, constants);
    QFETCH(bool, deliveryPriced);
    QFETCH(bool, risePriced);
    QFETCH(bool, assemblingPriced);
    using DD = DealerData;
    const QStringList lines { QStringLiteral("Гостиная") };
    const double notPriced = std::numeric_limits<double>::quiet_NaN();
    // A NaN gross stands for furniture without a price. The same constants are also priced at a
    // gross of 10000 as the reference for the amounts that must stay known.
    const OrderCosts c = orders::RecalcCosts(constants, notPriced, Everything(), lines);
    const OrderCosts priced = orders::RecalcCosts(constants, 10000, Everything(), lines);
    // An amount counts as priced only when it is a number and its unset set lacks LinesBit. A
    // priced amount must equal the reference, and an unpriced one must be worded by CostText
    // naming the line.
    const auto check = [&lines](double amount, DD::ConstantSet unset, bool expected, double otherwise) {
        QCOMPARE(!std::isnan(amount), expected);
        QCOMPARE(!(unset & DD::LinesBit), expected);
        if (expected)
            QCOMPARE(amount, otherwise);
        else
            QVERIFY(orders::CostText(amount, unset, {}, lines).contains(QStringLiteral("коэффициент линии «Гостиная»")));
    };
    check(c.deliveryTotal, c.deliveryTotalUnset, deliveryPriced, priced.deliveryTotal);
    check(c.riseTotal, c.riseTotalUnset, risePriced, priced.riseTotal);
    check(c.assemblingTotal, c.assemblingTotalUnset, assemblingPriced, priced.assemblingTotal);
    // The total is priced only when delivery, rise and assembling all are.
    check(c.totalCost, c.totalUnset, deliveryPriced && risePriced && assemblingPriced, priced.totalCost);
    QCOMPARE(c.unsetLines, lines);
    // Only the lines are missing: no constant is named.
    QCOMPARE(c.totalUnset & ~DD::LinesBit, DD::ConstantSet(0));
}

void TestDeliveryCosts::noDealer()
{
    // With no dealer tree, every constant reads as 0, so even a full order at 10000 totals 0.
    const DeliveryConstants none = orders::ReadDeliveryConstants(nullptr);
    QCOMPARE(orders::RecalcCosts(none, 10000, Everything()).totalCost, 0.0);

    // The first constant as the dealer file writes it, else under its longer spelling.
    auto dealer = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    ValDir* folder = dealer->NewDir(QStringLiteral("constants"));
    folder->SetUnicodeString(QStringLiteral("Цена доставки до дверей подъезда в пределах города"), QStringLiteral("900"));
    // The divide flag is read from the dealer directory itself, not from its constants folder.
    dealer->SetBool(QStringLiteral("divideMinDeliveryPrice"), true);
    QCOMPARE(orders::ReadDeliveryConstants(dealer.get()).deliveryInCity, 900.0);
    QVERIFY(orders::ReadDeliveryConstants(dealer.get()).divideMinDeliveryPrice);
    folder->SetUnicodeString(DealerData::ConstantKey(DealerData::DeliveryToEntrance), QStringLiteral("1500"));
    QCOMPARE(orders::ReadDeliveryConstants(dealer.get()).deliveryInCity, 1500.0);
}

// No QApplication is created, which fits because these tests build no widgets.
QTEST_APPLESS_MAIN(TestDeliveryCosts)
#include "test_delivery_costs.moc"
