/*
 * Checks Module's price-list output against a catalogue tree built in memory for each test. init
 * creates a root with a "modules" folder and a "Шкафы" folder. AddItem adds one module entry with
 * material configurations, SetCost writes cost and term values under its Properties/Costs,
 * LoadDealer saves and loads a dealer file with line coefficients, and Make wraps the entry in a
 * Module. The tests compare GetLineCoef, GetPriceListLine (tab-separated rows) or
 * GetPriceListHtmlLines (table rows) with expected text, and several also require an empty log.
 * fixture::ResetProgramState runs both before and after every test function.
 */
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "module.h"
#include "price_spellings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

using fixture::AddConfig;
using fixture::AddFolder;
using fixture::AddModule;
using fixture::MakeModule;
using fixture::SetText;

namespace {

// The catalogue stores these as Windows-1251; the dealer's list names the line as real text.
const QString Line = QStringLiteral("Гостиная");
// The expected rows print codes that start with FamilyKey, the part of Code before '~'. Placement
// reuses all of Code, both as the name of the shared cost folder and as the prefix of every
// configuration name, such as "Ш-1~Л@12".
const QString Code = QStringLiteral("Ш-1~Л");
const QString FamilyKey = QStringLiteral("Ш-1");
const QString Placement = Code;
const QString EntryName = QStringLiteral("Шкаф.module");
const QString ModulePath = QStringLiteral("Шкафы/Шкаф.module");

// Absent from a table column: no such folder or value.
constexpr float NoCost = -1.0f;
// -1000 rather than -1, so that a term of -1 can still be written, as htmlRows and the "negative"
// row of termCells do. NoCost has no such room: a cost of -1 cannot be written.
constexpr int NoTerm = -1000;

// Expects entry to already have a Properties folder. Creates Costs on first use and returns a new
// subfolder named name inside it.
ValDir* CostFolder(ValDir* entry, const QString& name)
{
    ValDir* properties = entry->FindDir(QStringLiteral("Properties"));
    ValDir* costs = properties->FindDir(QStringLiteral("Costs"));
    if (!costs)
        costs = properties->NewDir(QStringLiteral("Costs"));
    return costs->NewDir(name);
}

// Writes only the fields that differ from the sentinels, and makes no folder at all when both are
// absent. SetCost(entry, "Ш-1~Л@12", NoCost, 3), for example, makes a folder holding only termID
// 3.
void SetCost(ValDir* entry, const QString& folder, float cost, int term)
{
    if (cost == NoCost && term == NoTerm)
        return;
    ValDir* costs = CostFolder(entry, folder);
    if (cost != NoCost)
        costs->SetFloat(QStringLiteral("cost"), cost);
    if (term != NoTerm)
        costs->SetInt(QStringLiteral("termID"), term);
}

} // namespace

// A QtTest class: each private slot runs as a test, and each *_data slot fills the rows that its
// namesake fetches.
class TestModulePrices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lineCoef_data();
    void lineCoef();
    void priceRows_data();
    void priceRows();
    void codes_data();
    void codes();
    void htmlRows();
    void termCells_data();
    void termCells();
    void missingCosts();
    void notPriced_data();
    void notPriced();
    void missingProperties();
    void configNameWithTwoAts();

private:
    // A module entry in "Шкафы" with material configurations listed in the given order.
    ValDir* AddItem(const QStringList& colours, const QString& code = Code, const QString& name = QString());
    std::shared_ptr<Module> Make(ValDir* entry) { return MakeModule(entry, ModulePath, m_modules); }
    // Writes a dealer file with these line coefficients (none: no "line_prices") and loads it.
    void LoadDealer(const QMap<QString, QString>* lines);

    // Lives for the whole run: it holds dealer.info and, as the current folder, the soft-check
    // records.
    QTemporaryDir m_dir;
    // Owns the tree; init rebuilds it and cleanup destroys it. m_modules and m_folder point into
    // it and are valid only between those two calls.
    std::unique_ptr<ValDir> m_root;
    ValDir* m_modules = nullptr;
    ValDir* m_folder = nullptr;
};

void TestModulePrices::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

void TestModulePrices::init()
{
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    m_modules = m_root->NewDir(QStringLiteral("modules"));
    m_folder = AddFolder(m_modules, QStringLiteral("Шкафы"));
}

void TestModulePrices::cleanup()
{
    fixture::ResetProgramState();
    // Destroying the root frees every ValDir that tests reached through m_modules and m_folder.
    m_root.reset();
}

ValDir* TestModulePrices::AddItem(const QStringList& colours, const QString& code, const QString& name)
{
    // Only the first colour gets true as AddConfig's last argument. The loop runs from the last
    // colour down so the list ends up in the given order.
    ValDir* entry = AddModule(m_folder, EntryName, code, Line, name);
    fixture::SetBox(entry, Box(Vec3(0.0f), Vec3(1.0f)));
    // Each new configuration goes in front: add them last first.
    for (qsizetype i = colours.size() - 1; i >= 0; --i)
        AddConfig(entry, Placement + QLatin1Char('@') + colours.at(i), i == 0);
    return entry;
}

void TestModulePrices::LoadDealer(const QMap<QString, QString>* lines)
{
    // A null lines pointer gives a file with no "line_prices" folder. An empty map still creates
    // the folder, empty, which is the case priceRows uses for its null coefficient.
    ValDir root(nullptr, QStringLiteral("Dealer"));
    if (lines) {
        ValDir* folder = root.NewDir(QStringLiteral("line_prices"));
        for (auto it = lines->cbegin(); it != lines->cend(); ++it)
            folder->SetUnicodeString(it.key(), it.value());
    }
    const QString path = m_dir.filePath(QStringLiteral("dealer.info"));
    // Each call overwrites the same dealer.info. A failing QVERIFY here returns only from this
    // helper; the calling test goes on but is already marked failed.
    QVERIFY(DDValFile::Save(path, QStringLiteral("dealer"), &root));
    LoadDealerInfo(path);
    QVERIFY(g_dealerInfo);
}

void TestModulePrices::lineCoef_data()
{
    QTest::addColumn<QString>("dealer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Equals the argument lineCoef passes to GetLineCoef, so the "default" rows expect the
    // caller's value back unchanged.
    const double def = 1.1;
    // Not set: nothing is priced on it (every document names the line).
    const double notSet = std::numeric_limits<double>::quiet_NaN();
    // "none" loads no dealer file, "no lines" loads one without line_prices, and "lines" with a
    // null text keeps only the Столовая entry.
    QTest::newRow("no dealer data: the default") << "none" << QString() << def;
    QTest::newRow("no line_prices: the default") << "no lines" << QString() << def;
    QTest::newRow("line not in the list: the default") << "lines" << QString() << def;
    QTest::newRow("decimal comma") << "lines"
                                   << "1,25" << 1.25;
    QTest::newRow("decimal point") << "lines"
                                   << "1.25" << 1.25;
    QTest::newRow("whole number") << "lines"
                                  << "2" << 2.0;
    QTest::newRow("'0,0' means none") << "lines"
                                      << "0,0" << def;
    QTest::newRow("'0.0' means none") << "lines"
                                      << "0.0" << def;
    QTest::newRow("empty text means none") << "lines"
                                           << "" << def;
    QTest::newRow("zero written otherwise means none") << "lines"
                                                       << "0,00" << def;
    QTest::newRow("not a number: not set") << "lines"
                                           << "abc" << notSet;
    QTest::newRow("negative: not set") << "lines"
                                       << "-1,5" << notSet;
    QTest::newRow("the most a coefficient is") << "lines"
                                               << "999999" << 999999.0;
    // The spellings every price of the dealer data is read by: a coefficient of its value, none
    // (the default) for 0, not set for any that is no price and for an amount past the most a
    // coefficient is.
    for (const price_spellings::Spelling& s : price_spellings::Spellings()) {
        // Expected result: NaN if the spelling is no price or exceeds DealerData::MostCoefficient,
        // otherwise its value, or def when that value is 0 or less. A price spelling of value 0
        // therefore expects 1.1.
        const bool coefficient = s.price && s.value <= DealerData::MostCoefficient;
        QTest::newRow(qPrintable(QStringLiteral("spelling: %1").arg(QLatin1String(s.name))))
            << "lines" << s.text << (!coefficient ? notSet : s.value > 0 ? s.value : def);
    }
}

void TestModulePrices::lineCoef()
{
    QFETCH(QString, dealer);
    QFETCH(QString, text);
    QFETCH(double, expected);

    // Another line always has a coefficient of 3, so rows without Line show that a different
    // line's entry is never used.
    QMap<QString, QString> lines { { QStringLiteral("Столовая"), QStringLiteral("3") } };
    // Null and empty differ here: QString() leaves Line out of the map, while "" inserts it with
    // empty text.
    if (!text.isNull())
        lines.insert(Line, text);
    if (dealer != QLatin1String("none"))
        LoadDealer(dealer == QLatin1String("lines") ? &lines : nullptr);

    const std::shared_ptr<Module> module = Make(AddItem({ QStringLiteral("12") }));
    LogCapture log;
    // QCOMPARE on doubles counts any NaN as matching a NaN expectation, which is how the "not set"
    // rows are checked.
    QCOMPARE(module->GetLineCoef(1.1), expected);
    // Even unreadable or negative coefficients must be accepted without a warning or an error.
    QVERIFY(log.warnings.isEmpty());
    QVERIFY(log.errors.isEmpty());
}

// Amounts above a million: whole roubles, no exponent, and every rounding on its edge.
void TestModulePrices::priceRows_data()
{
    QTest::addColumn<float>("placementCost");
    QTest::addColumn<float>("ownCost");
    QTest::addColumn<QString>("lineCoef");
    QTest::addColumn<double>("coef");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<QString>("price");

    // 1000001 × 1.5 = 1500001.5: nearest gives 1500002, down gives 1500001, up gives 1500002.
    QTest::newRow("nearest rounds a half up") << 1000001.0f << NoCost << "1,5" << 1.0 << 0 << "1500002";
    QTest::newRow("down") << 1000001.0f << NoCost << "1,5" << 1.0 << 1 << "1500001";
    QTest::newRow("up") << 1000001.0f << NoCost << "1,5" << 1.0 << 2 << "1500002";
    // 1.1 as a double is slightly above 1.1, so the product sits a hair over 3300000. Rounding up
    // must not turn that into 3300001.
    QTest::newRow("up keeps a whole amount") << 3000000.0f << NoCost << "1.1" << 1.0 << 2 << "3300000";
    // 1.15 as a double is slightly below 1.15, so the product sits a hair under 3450000. Rounding
    // down must not give 3449999.
    QTest::newRow("down keeps a whole amount") << 3000000.0f << NoCost << "1,15" << 1.0 << 1 << "3450000";
    // 12345677 is exact in a float, but 18518515.5 lies above 2^24, where floats are spaced 2
    // apart. The product therefore has to be kept in double to round down to 18518515.
    QTest::newRow("beyond what a float holds") << 12345677.0f << NoCost << "1.5" << 1.0 << 1 << "18518515";
    QTest::newRow("the configuration's own cost") << 1000000.0f << 1200000.0f << "1,5" << 1.0 << 0 << "1800000";
    // 0.005 counts as no own cost, so the placement's 1000000 × 1.5 is priced.
    QTest::newRow("own cost below 0.01 takes the placement's")
        << 1000000.0f << 0.005f << "1,5" << 1.0 << 0 << "1500000";
    // The empty map gives no entry for Line, so the caller's 1.2 applies: 1500000 × 1.2 = 1800000.
    QTest::newRow("no line coefficient takes the caller's")
        << 1500000.0f << NoCost << QString() << 1.2 << 0 << "1800000";
    QTest::newRow("a line coefficient overrides the caller's") << 1500000.0f << NoCost << "2" << 1.2 << 0 << "3000000";
    QTest::newRow("no cost at all") << NoCost << NoCost << "1,5" << 1.0 << 0 << "0";
    // A line coefficient that is no price prices nothing (a dash), except what costs nothing.
    QTest::newRow("no cost at all, the coefficient not set") << NoCost << NoCost << "договорная" << 1.0 << 0 << "0";
    for (const price_spellings::Spelling& s : price_spellings::Spellings()) {
        const bool coefficient = s.price && s.value <= DealerData::MostCoefficient;
        // Non-positive values fall back to 1.2, the caller's coefficient passed in the row, so a
        // price spelling of 0 expects MoneyToText(1200).
        const double coef = s.value > 0 ? s.value : 1.2;
        QTest::newRow(qPrintable(QStringLiteral("line coefficient spelt: %1").arg(QLatin1String(s.name))))
            << 1000.0f << NoCost << s.text << 1.2 << 0
            << (coefficient ? tvp::MoneyToText(1000 * coef) : QStringLiteral("—"));
    }
}

void TestModulePrices::priceRows()
{
    QFETCH(float, placementCost);
    QFETCH(float, ownCost);
    QFETCH(QString, lineCoef);
    QFETCH(double, coef);
    QFETCH(int, roundType);
    QFETCH(QString, price);

    QMap<QString, QString> lines;
    if (!lineCoef.isNull())
        lines.insert(Line, lineCoef);
    LoadDealer(&lines);
    ValDir* entry = AddItem({ QStringLiteral("12") });
    // The placement folder carries the cost and term 1. The configuration's own folder carries
    // only a cost, if the row has one.
    SetCost(entry, Placement, placementCost, 1);
    SetCost(entry, Placement + QStringLiteral("@12"), ownCost, NoTerm);
    const std::shared_ptr<Module> module = Make(entry);

    // Row layout: code, name (empty, since AddItem got no name), unit, quantity 1, then the price
    // twice, all tab-separated.
    QCOMPARE(module->GetPriceListLine(coef, roundType),
        QStringList { FamilyKey + QStringLiteral("/12\t\tшт\t1\t%1\t%1").arg(price) });
    // Ten empty marks, so whatever term a row gets shows as an empty string.
    const QStringList terms(10);
    // The HTML shows the price through MoneyToShownText; only the dash is compared as is. On
    // failure the whole HTML is printed.
    QVERIFY2(module->GetPriceListHtmlLines(coef, roundType, &terms)
                 .contains(QStringLiteral("<td>12</td><td align=\"right\">%1</td>")
                               .arg(price == QStringLiteral("—") ? price : tvp::MoneyToShownText(price.toDouble()))),
        qPrintable(module->GetPriceListHtmlLines(coef, roundType, &terms)));
}

void TestModulePrices::codes_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("code");

    // Taken together, the rows say: FamilyKey, then "/" before a colour starting with a digit, the
    // colour directly otherwise, and nothing for "Null" or an empty colour.
    QTest::newRow("a colour beginning with a digit follows a slash") << "12"
                                                                     << "Ш-1/12";
    QTest::newRow("a colour beginning with a letter follows directly") << "Oak"
                                                                       << "Ш-1Oak";
    QTest::newRow("a Cyrillic colour") << "Дуб"
                                       << "Ш-1Дуб";
    QTest::newRow("Null adds nothing") << "Null"
                                       << "Ш-1";
    QTest::newRow("an empty colour adds nothing") << ""
                                                  << "Ш-1";
}

void TestModulePrices::codes()
{
    QFETCH(QString, colour);
    QFETCH(QString, code);

    ValDir* entry = AddItem({ colour });
    SetCost(entry, Placement, 100.0f, 1);
    const std::shared_ptr<Module> module = Make(entry);
    const QStringList rows = module->GetPriceListLine(1.0, 0);
    QCOMPARE(rows.size(), 1);
    // Section 0 of a tab-separated row is the printed code.
    QCOMPARE(rows.at(0).section(QLatin1Char('\t'), 0, 0), code);
}

// One row per configuration, each with the code and the name; catalogue
// texts escaped.
void TestModulePrices::htmlRows()
{
    // Rows come out in this colour order. The name carries <, > and & to test escaping.
    ValDir* entry = AddItem({ QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("Null") }, Code,
        QStringLiteral("Шкаф <угловой> & Co"));
    SetCost(entry, Placement, 1000.0f, 5);
    SetCost(entry, Placement + QStringLiteral("@14"), 1200.0f, 10);
    // 900 × 1.5 = 1350 with term -1: this row has an empty colour cell and an empty term cell.
    // Colours 12 and 14 get terms 5 and 10, which show as five and ten stars.
    SetCost(entry, Placement + QStringLiteral("@Null"), 900.0f, -1);
    const std::shared_ptr<Module> module = Make(entry);

    QStringList terms;
    for (int k = 1; k <= 10; ++k)
        terms << QString(k, QLatin1Char('*'));
    // Prices the Russian way (a no-break space between thousands), terms by their marks; the
    // text list keeps the machine form.
    const QString expected
        = QStringLiteral("<tr><td>Ш-1</td><td>Шкаф&nbsp;&lt;угловой&gt;&nbsp;&amp;&nbsp;Co</td>"
                         "<td>12</td><td align=\"right\">1\u00a0500</td><td align=\"right\">*****</td></tr>"
                         "<tr><td>Ш-1</td><td>Шкаф&nbsp;&lt;угловой&gt;&nbsp;&amp;&nbsp;Co</td>"
                         "<td>14</td><td align=\"right\">1\u00a0800</td><td align=\"right\">**********</td></tr>"
                         "<tr><td>Ш-1</td><td>Шкаф&nbsp;&lt;угловой&gt;&nbsp;&amp;&nbsp;Co</td>"
                         "<td></td><td align=\"right\">1\u00a0350</td><td></td></tr>");
    // The HTML turns spaces into &nbsp; and escapes <, > and &, while the text rows below keep the
    // name raw.
    QCOMPARE(module->GetPriceListHtmlLines(1.5, 0, &terms), expected);
    QCOMPARE(module->GetPriceListLine(1.5, 0),
        QStringList({ QStringLiteral("Ш-1/12\tШкаф <угловой> & Co\tшт\t1\t1500\t1500"),
            QStringLiteral("Ш-1/14\tШкаф <угловой> & Co\tшт\t1\t1800\t1800"),
            QStringLiteral("Ш-1\tШкаф <угловой> & Co\tшт\t1\t1350\t1350") }));
}

// Term k shows the k-th mark, for k from 1 to the number of marks, as the legend and the
// specification show it.
void TestModulePrices::termCells_data()
{
    QTest::addColumn<int>("placementTerm");
    QTest::addColumn<int>("ownTerm");
    QTest::addColumn<int>("marks");
    QTest::addColumn<QString>("cell");

    const QString empty = QStringLiteral("<td></td>");
    // The own term wins when non-zero. An own term of 0, or none at all, falls back to the
    // placement's term.
    QTest::newRow("own term") << 5 << 3 << 10 << "<td align=\"right\">m3</td>";
    QTest::newRow("own term 0 takes the placement's") << 5 << 0 << 10 << "<td align=\"right\">m5</td>";
    QTest::newRow("no own term takes the placement's") << 5 << NoTerm << 10 << "<td align=\"right\">m5</td>";
    QTest::newRow("the first mark") << 0 << 1 << 10 << "<td align=\"right\">m1</td>";
    QTest::newRow("the last mark") << 0 << 10 << 10 << "<td align=\"right\">m10</td>";
    // Valid terms run 1..marks: 11 with 10 marks, -1 and 0 all give an empty cell.
    QTest::newRow("beyond the marks: empty") << 0 << 11 << 10 << empty;
    QTest::newRow("negative: empty") << 0 << -1 << 10 << empty;
    QTest::newRow("no term anywhere: empty") << 0 << 0 << 10 << empty;
    QTest::newRow("no marks list: empty") << 0 << 3 << -1 << empty;
}

void TestModulePrices::termCells()
{
    QFETCH(int, placementTerm);
    QFETCH(int, ownTerm);
    QFETCH(int, marks);
    QFETCH(QString, cell);

    ValDir* entry = AddItem({ QStringLiteral("12") });
    SetCost(entry, Placement, 100.0f, placementTerm);
    // NoCost means this folder holds only termID, or does not exist at all when ownTerm is NoTerm
    // too.
    SetCost(entry, Placement + QStringLiteral("@12"), NoCost, ownTerm);
    const std::shared_ptr<Module> module = Make(entry);
    QStringList terms;
    for (int k = 1; k <= marks; ++k)
        terms << QStringLiteral("m%1").arg(k);
    // A negative marks count passes a null list instead of an empty one.
    const QString html = module->GetPriceListHtmlLines(1.0, 0, marks < 0 ? nullptr : &terms);
    QVERIFY2(html.endsWith(QStringLiteral("<td align=\"right\">100</td>") + cell + QStringLiteral("</tr>")),
        qPrintable(html));
}

void TestModulePrices::missingCosts()
{
    const std::shared_ptr<Module> module = Make(AddItem({ QStringLiteral("12"), QStringLiteral("W") }));
    LogCapture log;
    // With no cost folder at all, the text rows print 0 and the colour "W", starting with a
    // letter, joins the code directly.
    QCOMPARE(module->GetPriceListLine(1.0, 0),
        QStringList({ QStringLiteral("Ш-1/12\t\tшт\t1\t0\t0"), QStringLiteral("Ш-1W\t\tшт\t1\t0\t0") }));
    const QStringList terms(10);
    // In HTML the same rows have only four cells: the price cell is empty and no term cell is
    // written.
    QCOMPARE(module->GetPriceListHtmlLines(1.0, 0, &terms),
        QStringLiteral("<tr><td>Ш-1</td><td></td><td>12</td><td></td></tr><tr><td>Ш-1</td><td></td><td>W</td><td></td></tr>"));
    QVERIFY(log.WarningsAndErrors().isEmpty());
}

void TestModulePrices::notPriced_data()
{
    QTest::addColumn<QStringList>("configs");
    QTest::addColumn<QString>("code");

    // None of these rows may produce any price: names without '@', no configurations, material
    // configurations with an empty code, or a mix of both kinds.
    QTest::newRow("slot configurations") << QStringList { "Standard" } << Code;
    QTest::newRow("no configuration") << QStringList() << Code;
    QTest::newRow("material configurations without a code") << QStringList { "P@12" } << QString();
    QTest::newRow("both kinds of configuration") << QStringList { "P@12", "Standard" } << Code;
}

void TestModulePrices::notPriced()
{
    QFETCH(QStringList, configs);
    QFETCH(QString, code);

    ValDir* entry = AddModule(m_folder, EntryName, code, Line);
    for (const QString& name : configs)
        AddConfig(entry, name);
    // The cost folder is named "P" to match the "P@12" configurations, not Placement.
    SetCost(entry, QStringLiteral("P"), 100.0f, 1);
    const std::shared_ptr<Module> module = Make(entry);
    // What loading says about such a module is not the prices' business.
    module->EnsureLoaded();

    LogCapture log;
    const QStringList terms(10);
    QVERIFY(module->GetPriceListLine(1.0, 0).isEmpty());
    QVERIFY(module->GetPriceListHtmlLines(1.0, 0, &terms).isEmpty());
    QVERIFY(log.WarningsAndErrors().isEmpty());
}

void TestModulePrices::missingProperties()
{
    ValDir* entry = AddItem({ QStringLiteral("12") });
    const std::shared_ptr<Module> module = Make(entry);
    // The module counts as a basic item while its Properties folder still exists.
    QVERIFY(module->IsBasicItem());
    // A damaged tree after the catalogue has opened: the folder is gone.
    delete entry->FindDir(QStringLiteral("Properties"));

    LogCapture log;
    const QStringList terms(10);
    QVERIFY(module->GetPriceListLine(1.0, 0).isEmpty());
    QVERIFY(module->GetPriceListHtmlLines(1.0, 0, &terms).isEmpty());
    const QString error = QStringLiteral("Module::GetPriceListLine(): Шкаф.module Не найдена папка Properties");
    // One error per call, and both carry the GetPriceListLine prefix, even the one logged during
    // the HTML call.
    QCOMPARE(log.errors, QStringList({ error, error }));
}

void TestModulePrices::configNameWithTwoAts()
{
    // The configuration name becomes "Ш-1~Л@12@x". Only "12" reaches the code, and one soft check
    // is recorded.
    ValDir* entry = AddItem({ QStringLiteral("12@x") });
    SetCost(entry, Placement, 100.0f, 1);
    // Counted before Make, so a check raised during construction would count as well as one raised
    // during pricing.
    const int checks = fixture::SoftCheckCount("module_prices.cpp");
    const std::shared_ptr<Module> module = Make(entry);
    QCOMPARE(module->GetPriceListLine(1.0, 0), QStringList { QStringLiteral("Ш-1/12\t\tшт\t1\t100\t100") });
    QCOMPARE(fixture::SoftCheckCount("module_prices.cpp"), checks + 1);
}

// QTEST_MAIN supplies main(). The .moc include that follows is needed because this Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(TestModulePrices)
#include "test_module_prices.moc"
