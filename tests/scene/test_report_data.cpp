#include "catalogue_fixture.h"
#include "demo_project_fixture.h"
#include "log_capture.h"

#include "catalogue_state.h"
#include "ddval_file.h"
#include "dealer_info.h"
#include "demo_project.h"
#include "geometry_state.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "report_data.h"
#include "scene_manager.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QTest>
#include <QtEndian>

#include <limits>
#include <memory>

// The report of the demo project (tools/demo_content/demo_project): a wardrobe, a bookcase, a wall
// cabinet, a table with four chairs and a floor lamp with its bulb. Catalogue prices of its rows,
// by furniture line (the demo dealer file's coefficients: living room "1,15", light "0.9", dining
// "0,0" that leaves the project's coefficient):
//   B-01/12 400 living (carcasses: wardrobe, bookcase, wall cabinet, drawer box)
//   B-02/12 400 living          B-03/W 570 living         B-04/12 700 living
//   C-10/12 4300 ×4 dining      D-01/12 4200 ×2 living    D-03/W 1900 living    F-01/12 800 living
//   L-01/Null 1900 light        L-05/Null 5600 accessory  P-01/12 300 living    PS-01/12 250 ×2 living
//   S-01/12 900 living          S-02/12 1600 living       T-100/12 15500 dining
// and the bulb L-02/Null 350 (light) as the lamp's gift.
class TestReportData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void demoRows();
    void demoPrices_data();
    void demoPrices();
    void gifts_data();
    void gifts();
    void unmatchedItemIsLeftOut();
    void configName_data();
    void configName();
    void recalcPrice_data();
    void recalcPrice();
    void applyDiscount_data();
    void applyDiscount();
    void totalCost_data();
    void totalCost();
    void priceSettings_data();
    void priceSettings();
    void emptyScene();

private:
    ValDir* DealerCopy() const { return m_project->FindDir(QStringLiteral("Dealer")); }
    void LoadLinePrices(bool on);

    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<ValDir> m_project;
};

Q_DECLARE_METATYPE(QList<ReportEntry>)

namespace {

using fixture::Wardrobe;
const QString FloorLamp = QStringLiteral("Decor/FloorLamp.module");

QByteArray DoubleBytes(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

QByteArray FloatBytes(float value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<float>(value, bytes.data());
    return bytes;
}

// "cipher/material ×quantity".
QString Describe(const ReportEntry& row)
{
    return row.m_cipher + QLatin1Char('/') + row.m_material + QStringLiteral(" ×") + QString::number(row.m_quantity);
}

QStringList Describe(const QList<ReportEntry>& rows)
{
    QStringList lines;
    for (const ReportEntry& row : rows)
        lines << Describe(row);
    return lines;
}

// The rows' prices as a document shows them.
QStringList Prices(const ReportData& report)
{
    QStringList prices;
    for (ReportEntry row : report.m_items) {
        row.recalcPrice(report.m_priceCoef2, report.m_roundType);
        prices << tvp::MoneyToText(row.m_price);
    }
    return prices;
}

using fixture::TopLevel;

// A top-level instance of scene in a catalogue configuration of its module.
ModuleInstance* Place(SceneManager& scene, const QString& path, const QString& config)
{
    const std::shared_ptr<Module> module = Module::GetModule(path);
    for (const std::shared_ptr<ModuleConfig>& c : module->GetConfigs()) {
        if (c->GetValDir()->GetName() == config)
            return new ModuleInstance(scene, module, c->GetValDir(), Mat34::Identity);
    }
    return nullptr;
}

ReportEntry Row(double price, int quantity, Module* module = nullptr)
{
    ReportEntry row;
    row.m_cipher = QStringLiteral("X");
    row.m_price = price;
    row.m_quantity = quantity;
    row.m_cost = price * quantity;
    row.m_module = module;
    return row;
}

} // namespace

void TestReportData::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
}

void TestReportData::cleanupTestCase()
{
    m_scene.Clear();
    ClearDealerInfo();
    m_demo.Close();
}

void TestReportData::init()
{
    // The project as saved: its dealer copy is the demo dealer's, with 5 % off.
    m_project = m_demo.PlaceProject(m_scene);
    QVERIFY(m_project && DealerCopy());
    QCOMPARE(m_scene.TopLevelInstances().size(), 9);
    LoadLinePrices(true);
}

void TestReportData::cleanup()
{
    m_scene.Clear();
    ClearDealerInfo();
}

void TestReportData::LoadLinePrices(bool on)
{
    if (on) {
        LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
        QVERIFY(g_linePrices);
    } else {
        ClearDealerInfo();
    }
}

void TestReportData::demoRows()
{
    LogCapture log;
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    QCOMPARE(log.errors, QStringList());
    QCOMPARE(Describe(report->m_items),
        QStringList({ "B-01/12 ×1", "B-02/12 ×1", "B-03/W ×1", "B-04/12 ×1", "C-10/12 ×4", "D-01/12 ×1", "D-01/12 ×1", "D-03/W ×1", "F-01/12 ×1", "L-01/Null ×1", "L-05/Null ×1",
            "P-01/12 ×1", "PS-01/12 ×2", "S-01/12 ×1", "S-02/12 ×1", "T-100/12 ×1" }));
    QCOMPARE(Describe(report->m_gifts), QStringList({ "L-02/Null ×1" }));

    // The two doors differ only after "~": two pieces, two rows under one printed code, the
    // left door's first.
    // Each cabinet's carcass (and the drawer's box) is a row of its own, before the rest.
    const ReportEntry& doors = report->m_items.at(5);
    QCOMPARE(doors.m_name, QStringLiteral("Дверь левая"));
    QCOMPARE(doors.m_cipher, QStringLiteral("D-01"));
    QCOMPARE(doors.m_price, 4200.0);
    QCOMPARE(doors.m_cost, 4200.0);
    QCOMPARE(doors.m_module, Module::GetModule(QStringLiteral("Elements/Doors/Door.module")).get());
    const ReportEntry& rightDoor = report->m_items.at(6);
    QCOMPARE(rightDoor.m_name, QStringLiteral("Дверь правая"));
    QCOMPARE(rightDoor.m_cipher, QStringLiteral("D-01"));
    QCOMPARE(rightDoor.m_quantity, 1);
    QVERIFY(doors.Article() != rightDoor.Article());
    // White has a price and term of its own; oak falls back to the article's.
    const ReportEntry& wallDoor = report->m_items.at(7);
    QCOMPARE(wallDoor.m_price, 1900.0);
    QCOMPARE(wallDoor.m_mark, 3);
    QCOMPARE(doors.m_mark, 1);
    QCOMPARE(doors.m_placement, QStringLiteral("\"Дверь\"*1"));
    QCOMPARE(report->m_items.at(4).m_cost, 17200.0);
    // The white wall cabinet's carcass is white, at the white price.
    QCOMPARE(report->m_items.at(2).m_name, QStringLiteral("Корпус навесного шкафа"));
    QCOMPARE(report->m_items.at(2).m_price, 570.0);
    QVERIFY(doors.m_width > 0.0f && doors.m_height > 0.0f && doors.m_depth > 0.0f);

    // Price settings are the reader's to load.
    QCOMPARE(report->m_priceCoef2, 1.0);
    report->LoadPriceSettings(m_project.get());
    QCOMPARE(report->m_priceCoef2, 1.125);
    QCOMPARE(report->m_roundType, 2);
    QCOMPARE(report->m_discount, 5.0);
}

void TestReportData::demoPrices_data()
{
    QTest::addColumn<QByteArray>("coef");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<float>("discount");
    QTest::addColumn<bool>("linePrices");
    // The 16 priced rows in order, or empty to check the totals only. Each carcass, priced off a
    // piece of its cabinet, is rounded on its own: a discounted total may move by a rouble.
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("discounted");

    // Up: 4837.5 → 4838, 2840.5 → 2841, 517.5 → 518, 17437.5 → 17438; 4200 × 1.15 stays 4830.
    // 5 % off each row, rounded up, times its count.
    QTest::newRow("dealer file: comma line coefficient, project 1.125, rounding up, 5 % off")
        << DoubleBytes(1.125) << 2 << 5.0f << true
        << QStringList { "460", "460", "656", "805", "4838", "4830", "4830", "2185", "920", "1710", "6300", "345", "288", "1035",
               "1840", "17438" }
        << "63742"
        << "60564";
    // Down: 4837, 2840, 517, 17437; 10 % off each row, rounded down, times its count.
    QTest::newRow("rounding down, 10 % off")
        << DoubleBytes(1.125) << 1 << 10.0f << true
        << QStringList { "460", "460", "655", "805", "4837", "4830", "4830", "2185", "920", "1710", "6300", "345", "287", "1035",
               "1840", "17437" }
        << "63734"
        << "57356";
    // Nearest, every line at the project's 1.07: 2642.9 → 2643, 481.5 → 482;
    // 5 % on each row, to nearest, times its count.
    QTest::newRow("no line coefficients: the project's for every line, nearest, 5 % surcharge")
        << DoubleBytes(1.07) << 0 << -5.0f << false
        << QStringList { "428", "428", "610", "749", "4601", "4494", "4494", "2033", "856", "2033", "5992", "321", "268", "963",
               "1712", "16585" }
        << "60638"
        << "63670";
    // 56670 × 25 = 1416750; 0.5 % off each row, to nearest, times its count.
    QTest::newRow("a total over one million is written whole")
        << DoubleBytes(25.0) << 0 << 0.5f << false << QStringList() << "1416750"
        << "1409672";
    QTest::newRow("a 4-byte coefficient prices at 1")
        << FloatBytes(1.125f) << 2 << 0.0f << false
        << QStringList { "400", "400", "570", "700", "4300", "4200", "4200", "1900", "800", "1900", "5600", "300", "250", "900",
               "1600", "15500" }
        << "56670"
        << "56670";
}

void TestReportData::demoPrices()
{
    QFETCH(QByteArray, coef);
    QFETCH(int, roundType);
    QFETCH(float, discount);
    QFETCH(bool, linePrices);
    QFETCH(QStringList, prices);
    QFETCH(QString, total);
    QFETCH(QString, discounted);

    LoadLinePrices(linePrices);
    DealerCopy()->SetBinary(QStringLiteral("priceCoef2"), coef);
    DealerCopy()->SetInt(QStringLiteral("roundType"), roundType);
    m_project->SetFloat(QStringLiteral("discount"), discount);

    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_project.get());
    if (!prices.isEmpty())
        QCOMPARE(Prices(*report), prices);
    QCOMPARE(tvp::MoneyToText(report->GetTotalCost(false)), total);
    QCOMPARE(tvp::MoneyToText(report->GetTotalCost(true)), discounted);
    // Totals price copies: the rows keep the catalogue's prices for the next document.
    QCOMPARE(report->m_items.at(4).m_price, 4300.0);
}

void TestReportData::gifts_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("gifts");
    QTest::addColumn<QString>("pricedBulbs");

    QTest::newRow("the floor lamp's bulb comes free") << QStringList() << QStringList { "L-02/Null ×1" } << "";
    // Defaults are matched over the whole scene, each once: the lamp's own bulb, counted first,
    // takes it.
    QTest::newRow("a loose bulb beside the lamp is priced")
        << QStringList { "Elements/Bulbs/Bulb.module" } << QStringList { "L-02/Null ×1" } << "L-02/Null ×1";
    QTest::newRow("a second lamp brings its own free bulb")
        << QStringList { FloorLamp } << QStringList { "L-02/Null ×2" } << "";
}

void TestReportData::gifts()
{
    QFETCH(QStringList, extra);
    QFETCH(QStringList, gifts);
    QFETCH(QString, pricedBulbs);

    for (const QString& path : extra)
        QVERIFY(Place(m_scene, path, path == FloorLamp ? QStringLiteral("L-05@Null") : QStringLiteral("L-02@Null")));
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    QCOMPARE(Describe(report->m_gifts), gifts);
    const QStringList bulbs = Describe(report->m_items).filter(QStringLiteral("L-02/"));
    QCOMPARE(bulbs.join(QLatin1Char(',')), pricedBulbs);
    QCOMPARE(Describe(report->m_items).filter(QStringLiteral("L-05/")).size(), 1);
}

void TestReportData::unmatchedItemIsLeftOut()
{
    ModuleInstance* wardrobe = TopLevel(m_scene, Wardrobe);
    QVERIFY(wardrobe);
    ModuleInstance* left = wardrobe->m_children.value(QStringLiteral("door_left"));
    ModuleInstance* right = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(left && right);
    // A first report matches every item.
    ModuleInstance::CollectReportData(m_scene);
    QCOMPARE(left->m_currentConfigNameForBasicItem, QStringLiteral("D-01~L@12"));

    // The left door now has a front that no configuration of it has; the right door turns walnut,
    // a configuration it has. The left door comes first in slot order.
    left->m_matGroups[QStringLiteral("Front")] = QStringLiteral("Glass");
    right->m_matGroups[QStringLiteral("Front")] = QStringLiteral("Walnut");

    LogCapture log;
    QVERIFY(!wardrobe->ChangeCurrentConfigIfItIsCorrect());
    // Every child was tested: the right door is walnut although the left failed before it.
    QCOMPARE(right->m_currentConfigNameForBasicItem, QStringLiteral("D-01~R@14"));
    // The left door has no configuration left to be priced at.
    QCOMPARE(left->m_currentConfigNameForBasicItem, QString());
    QVERIFY(!left->m_pCurrentConfigForBasicItem);
    QVERIFY(!left->m_pCurrentModuleConfigForBasicItem);
    QVERIFY(
        log.Has(QStringLiteral("конфигурация не найдена для экземпляра модуля с номером ") + left->m_uuid.toString()));
    QVERIFY(log.Has(QStringLiteral("у модуля Elements/Doors/Door.module не существует")));
    // The state it has is dumped.
    QVERIFY(log.Has(QStringLiteral("unicode string Front = Glass")));
    QVERIFY(log.Has(QStringLiteral("int posId = 0")));

    log.Clear();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    const QStringList rows = Describe(report->m_items);
    QVERIFY2(rows.contains(QStringLiteral("D-01/14 ×1")), qPrintable(rows.join(QLatin1Char(' '))));
    QVERIFY2(!rows.filter(QStringLiteral("D-01/12")).size(), qPrintable(rows.join(QLatin1Char(' '))));
    QVERIFY(log.Has(QStringLiteral("ModuleInstance::CollectBasicItems: m_pCurrentConfigForBasicItem == 0, uuid = ")
        + left->m_uuid.toString()));

    // Painted back, it is priced again.
    left->m_matGroups[QStringLiteral("Front")] = QStringLiteral("Oak");
    QVERIFY(Describe(ModuleInstance::CollectReportData(m_scene)->m_items).contains(QStringLiteral("D-01/12 ×1")));
}

void TestReportData::configName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("material");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("checkFails");
    QTest::addColumn<bool>("errorLogged");

    // Walnut has a price of its own; the other names fall back to the article's, when there is
    // an article of that name.
    QTest::newRow("article and material") << "T-100~A@14"
                                          << "T-100"
                                          << "14" << 17830.0 << false << false;
    QTest::newRow("no @: empty material, the check fails") << "T-100~A"
                                                           << "T-100"
                                                           << "" << 15500.0 << true << false;
    QTest::newRow("two @: the first two parts, the check fails") << "T-100~A@12@x"
                                                                 << "T-100"
                                                                 << "12" << 15500.0 << true << false;
    QTest::newRow("two ~: the first part, an error") << "T~100~A@12"
                                                     << "T"
                                                     << "12" << 0.0 << false << true;
}

void TestReportData::configName()
{
    QFETCH(QString, name);
    QFETCH(QString, cipher);
    QFETCH(QString, material);
    QFETCH(double, price);
    QFETCH(bool, checkFails);
    QFETCH(bool, errorLogged);

    const std::shared_ptr<Module> table = Module::GetModule(QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    ValDir folder(nullptr, name);
    const int before = fixture::SoftCheckCount("report_data.cpp");
    QList<ReportEntry> rows;
    LogCapture log;
    ReportData::AddBasicItem(rows, std::make_shared<ModuleConfig>(table, &folder, false));
    QCOMPARE(fixture::SoftCheckCount("report_data.cpp") > before, checkFails);
    QCOMPARE(log.errors.size(), errorLogged ? 1 : 0);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).m_cipher, cipher);
    QCOMPARE(rows.at(0).m_material, material);
    QCOMPARE(rows.at(0).m_name, QStringLiteral("Стол обеденный"));
    QCOMPARE(rows.at(0).m_price, price);

    // A null item adds nothing and fails the check.
    ReportData::AddBasicItem(rows, nullptr);
    QCOMPARE(rows.size(), 1);
    QVERIFY(fixture::SoftCheckCount("report_data.cpp") > before);
}

void TestReportData::recalcPrice_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("module");
    QTest::addColumn<double>("coef");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<double>("expected");

    const QString door = QStringLiteral("Elements/Doors/Door.module");
    const QString table = QStringLiteral("Tables/Dining/Table.module");
    QTest::newRow("below 0.0001 is free") << 0.00009 << QString() << 1000.0 << 2 << 0.0;
    QTest::newRow("0.0001 is rounded like any price") << 0.0001 << QString() << 1.0 << 2 << 1.0;
    QTest::newRow("a negative price is free") << -5.0 << QString() << 1.0 << 0 << 0.0;
    QTest::newRow("the line's coefficient wins over the project's") << 1000.0 << door << 2.0 << 0 << 1150.0;
    QTest::newRow("a line left at 0,0 takes the project's") << 1000.0 << table << 1.5 << 0 << 1500.0;
    QTest::newRow("nearest: 1.5 gives 2") << 1.5 << QString() << 1.0 << 0 << 2.0;
    QTest::newRow("nearest: 1.4 gives 1") << 1.4 << QString() << 1.0 << 0 << 1.0;
    QTest::newRow("down: 1.9 gives 1") << 1.9 << QString() << 1.0 << 1 << 1.0;
    QTest::newRow("up: 1.1 gives 2") << 1.1 << QString() << 1.0 << 2 << 2.0;
    QTest::newRow("up: 2.0 stays 2") << 2.0 << QString() << 1.0 << 2 << 2.0;
    QTest::newRow("rounding 7 acts as nearest") << 1.5 << QString() << 1.0 << 7 << 2.0;
}

void TestReportData::recalcPrice()
{
    QFETCH(double, price);
    QFETCH(QString, module);
    QFETCH(double, coef);
    QFETCH(int, roundType);
    QFETCH(double, expected);

    ReportEntry row = Row(price, 3, module.isEmpty() ? nullptr : Module::GetModule(module).get());
    row.recalcPrice(coef, roundType);
    QCOMPARE(row.m_price, expected);
    QCOMPARE(row.m_cost, expected * 3);
}

void TestReportData::applyDiscount_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<double>("expected");

    QTest::newRow("10 % off 105 is 95 a piece, to nearest") << 105.0 << 0.9 << 0 << 95.0;
    QTest::newRow("the dealer rounds down") << 105.0 << 0.9 << 1 << 94.0;
    QTest::newRow("the dealer rounds up") << 101.0 << 0.9 << 2 << 91.0;
    QTest::newRow("a line coefficient is not applied again") << 1000.0 << 1.0 << 0 << 1000.0;
    QTest::newRow("below 0.0001 is free") << 0.00005 << 0.9 << 0 << 0.0;
}

void TestReportData::applyDiscount()
{
    QFETCH(double, price);
    QFETCH(double, factor);
    QFETCH(int, roundType);
    QFETCH(double, expected);

    // The door's line has a coefficient of its own, which this step leaves alone.
    ReportEntry row = Row(price, 3, Module::GetModule(QStringLiteral("Elements/Doors/Door.module")).get());
    row.applyDiscount(factor, roundType);
    QCOMPARE(row.m_price, expected);
    QCOMPARE(row.m_cost, expected * 3);
}

void TestReportData::totalCost_data()
{
    QTest::addColumn<QList<ReportEntry>>("rows");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("discounted");

    const QList<ReportEntry> rows = { Row(1000.0, 1), Row(117.0, 2) };
    // Each row discounted and rounded, then summed: 900 + 2 × 105 (105.3).
    QTest::newRow("10 % off 1234, nearest: 900 + 2 × 105") << rows << 0 << 10.0 << 1234.0 << 1110.0;
    QTest::newRow("10 % off 1234, up: 900 + 2 × 106") << rows << 2 << 10.0 << 1234.0 << 1112.0;
    QTest::newRow("no discount, up: the total stays whole") << rows << 2 << 0.0 << 1234.0 << 1234.0;
    QTest::newRow("a surcharge of 5 %: 1050 + 2 × 123 (122.85)") << rows << 0 << -5.0 << 1234.0 << 1296.0;
    QTest::newRow("no rows, nothing to pay") << QList<ReportEntry>() << 2 << 10.0 << 0.0 << 0.0;
}

void TestReportData::totalCost()
{
    QFETCH(QList<ReportEntry>, rows);
    QFETCH(int, roundType);
    QFETCH(double, discount);
    QFETCH(double, total);
    QFETCH(double, discounted);

    ReportData report;
    report.m_items = rows;
    report.m_gifts = { Row(500.0, 1) };
    report.m_roundType = roundType;
    report.m_discount = discount;
    QCOMPARE(report.GetTotalCost(false), total);
    QCOMPARE(report.GetTotalCost(true), discounted);
}

void TestReportData::priceSettings_data()
{
    QTest::addColumn<bool>("dealer");
    QTest::addColumn<QByteArray>("coef");
    QTest::addColumn<float>("discount");
    QTest::addColumn<double>("priceCoef2");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<double>("expectedDiscount");
    QTest::addColumn<bool>("checkFails");
    QTest::addColumn<bool>("warned");

    QTest::newRow("the copy's 8-byte coefficient and rounding, the root's discount")
        << true << DoubleBytes(1.3) << 12.5f << 1.3 << 1 << 12.5 << false << false;
    QTest::newRow("a 4-byte coefficient is 1") << true << FloatBytes(1.3f) << 0.0f << 1.0 << 1 << 0.0 << false << false;
    QTest::newRow("no Dealer copy: 1, nearest, the check fails")
        << false << QByteArray() << 3.0f << 1.0 << 0 << 3.0 << true << false;
    QTest::newRow("a discount that is not a number is 0, with a warning")
        << true << DoubleBytes(1.3) << std::numeric_limits<float>::quiet_NaN() << 1.3 << 1 << 0.0 << false << true;
}

void TestReportData::priceSettings()
{
    QFETCH(bool, dealer);
    QFETCH(QByteArray, coef);
    QFETCH(float, discount);
    QFETCH(double, priceCoef2);
    QFETCH(int, roundType);
    QFETCH(double, expectedDiscount);
    QFETCH(bool, checkFails);
    QFETCH(bool, warned);

    ValDir project(nullptr, QStringLiteral("root"));
    project.SetFloat(QStringLiteral("discount"), discount);
    if (dealer) {
        ValDir* copy = project.NewDir(QStringLiteral("Dealer"));
        copy->SetBinary(QStringLiteral("priceCoef2"), coef);
        copy->SetInt(QStringLiteral("roundType"), 1);
    }
    const int before = fixture::SoftCheckCount("report_data.cpp");
    LogCapture log;
    ReportData report;
    report.m_roundType = 2;
    report.LoadPriceSettings(&project);
    QCOMPARE(report.m_priceCoef2, priceCoef2);
    QCOMPARE(report.m_roundType, roundType);
    QCOMPARE(report.m_discount, expectedDiscount);
    QCOMPARE(fixture::SoftCheckCount("report_data.cpp") > before, checkFails);
    QCOMPARE(log.warnings.size(), warned ? 1 : 0);
}

void TestReportData::emptyScene()
{
    // A scene beside the project's prices none of its furniture.
    SceneManager other;
    QVERIFY(ModuleInstance::CollectReportData(other)->m_items.isEmpty());
    QVERIFY(!ModuleInstance::CollectReportData(m_scene)->m_items.isEmpty());

    m_scene.Clear();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    QVERIFY(report->m_items.isEmpty());
    QVERIFY(report->m_gifts.isEmpty());
    report->LoadPriceSettings(m_project.get());
    QCOMPARE(report->GetTotalCost(false), 0.0);
    QCOMPARE(report->GetTotalCost(true), 0.0);
}

QTEST_MAIN(TestReportData)
#include "test_report_data.moc"
