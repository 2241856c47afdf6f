/*
 * Checks the export of an order to the accounting system's DATA.TXT. One test writes the whole
 * file from the demo project and its template, and the others check the parts that build it:
 * template key substitution, the services table, and the rows table priced with the dealer's
 * coefficient, rounding and discount. init() places a fresh demo project in the scene and loads
 * the dealer info for every test, and cleanup() clears the scene, the scene state and the dealer
 * info again. So tests share only the demo folder, which is opened once, and the temporary output
 * folder. Several tests check their result against text that the same export produced under other
 * settings.
 */
#include "demo_project_fixture.h"
#include "log_capture.h"
#include "price_spellings.h"
#include "program_language.h"
#include "document_language.h"

#include "accounting_export.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "program_translation.h"
#include "document_template.h"
#include "module_instance.h"
#include "order_record.h"
#include "report_data.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The accounting system's DATA.TXT of the demo project, over the demo content's own template.
class TestAccountingExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void demoProjectByteForByte();
    void services();
    void templateKeys();
    void noTemplate();
    void writeFailureReported();
    void noDealer();
    void moneyTable_data();
    void moneyTable();
    void lineCoefficientSpellings_data();
    void lineCoefficientSpellings();
    void lineBreaksStayInTheirField();
    void oneLineValuesPrintedAsDocumentsPrintThem();
    void sameInEveryLanguage();
    void orderWithoutDate();

private:
    // The template comes from the demo folder opened in initTestCase, so this path is only
    // meaningful while m_demo is open.
    QString TemplatePath() const
    {
        return m_demo.Folder().Path(QStringLiteral("templates/1CExport.template.txt"));
    }

    // Opened once in initTestCase and closed in cleanupTestCase; every test reads its project,
    // template and dealer.info from it.
    fixture::DemoProject m_demo;
    // Filled by PlaceProject in each init() and emptied in cleanup(), so one test's edits to the
    // scene never reach the next.
    SceneManager m_scene;
    // Root of the placed project. Tests change and delete its folders freely, since init()
    // replaces it before every test.
    std::unique_ptr<ValDir> m_project;
    // Output folder for DATA.TXT and the images. QTemporaryDir removes it with its contents when
    // the test object is destroyed.
    QTemporaryDir m_out;
};

namespace {

// The demo project: coefficient 1.125 rounded up, the living room's line 1.15, light 0.9, and
// 5 % off each row to nearest.
const char16_t DemoExport[] = u"[ORDER]\r\n"
                              u"ON=ДМ-0042\r\n"
                              u"DATE=01.02.2026 12:30:00\r\n"
                              u"CUSTOMER_NAME=Иванов Иван Иванович\r\n"
                              u"DEALER_NAME=Салон мебели (демо)\r\n"
                              u"DESIGNER=Петрова Анна\r\n"
                              u"CUSTOMER_EMAIL=ivanov@example.org\r\n"
                              u"CUSTOMER_MOBILE=+7 900 000-00-00\r\n"
                              u"CUSTOMER_HOME=\r\n"
                              u"CUSTOMER_WORK=+7 495 000-00-00\r\n"
                              u"DELIVERY_TYPE=1\r\n"
                              u"CITY=Москва\r\n"
                              u"STREET=ул. Садовая\r\n"
                              u"HOUSE=5\r\n"
                              u"ENTRANCE_NUMBER=2\r\n"
                              u"APARTMENT=17\r\n"
                              u"ENTRANCE_CIPHER=\r\n"
                              u"FLOOR_NUMBER=5\r\n"
                              u"METRO=Примерная\r\n"
                              u"C_SECTOR=1\r\n"
                              u"DELIVERY_FROM_CAR_TO_ENTRANCE_TYPE=2\r\n"
                              u"SUBURB_KILOMETERS=0\r\n"
                              u"RISE_TYPE=1\r\n"
                              u"LIFT_TYPE=2\r\n"
                              u"BIG_BOXES_NUMBER=0\r\n"
                              u"ASM_TYPE=1\r\n"
                              u"CEILING_HEIGHT=270\r\n"
                              u"[SERVICES]\r\n"
                              u"3\r\n"
                              u"Название\tЦена\tКоличество\tСтоимость\r\n"
                              u"Навеска полок\t350\t2\t700\r\n"
                              u"Подключение светильника\t500\t0\t0\r\n"
                              u"Установка на ножки\t250.5\t1\t250.5\r\n"
                              u"[ITEMS]\r\n"
                              u"16\r\n"
                              u"Шифр\tМатериал\tНазвание\tЦена\tКоличество\tМетка\tСтоимость\r\n"
                              u"B-01\t12\tКорпус шкафа\t437\t1\t\t437\r\n"
                              u"B-02\t12\tКорпус стеллажа\t437\t1\t\t437\r\n"
                              u"B-03\tW\tКорпус навесного шкафа\t624\t1\t\t624\r\n"
                              u"B-04\t12\tКороб ящика\t765\t1\t\t765\r\n"
                              u"C-10\t12\tСтул\t4597\t4\t\t18388\r\n"
                              u"D-01\t12\tДверь левая\t4589\t1\t\t4589\r\n"
                              u"D-01\t12\tДверь правая\t4589\t1\t\t4589\r\n"
                              u"D-03\tW\tДверь навесного шкафа\t2076\t1\t\t2076\r\n"
                              u"F-01\t12\tФасад ящика\t874\t1\t\t874\r\n"
                              u"L-01\t\tСветильник точечный\t1625\t1\t\t1625\r\n"
                              u"L-05\t\tТоршер\t5985\t1\t\t5985\r\n"
                              u"P-01\t12\tЦоколь\t328\t1\t\t328\r\n"
                              u"PS-01\t12\tСтойка\t274\t2\t\t548\r\n"
                              u"S-01\t12\tПолка\t984\t1\t\t984\r\n"
                              u"S-02\t12\tПолка со штангой\t1748\t1\t\t1748\r\n"
                              u"T-100\t12\tСтол обеденный\t16567\t1\t\t16567\r\n";

// Gives an empty array when the file cannot be opened, so a missing DATA.TXT fails the byte
// comparison instead of stopping the test.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestAccountingExport::initTestCase()
{
    // Every test needs the demo folder. A failure here stops the whole run and shows the fixture's
    // own error text.
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_out.isValid());
}

void TestAccountingExport::cleanupTestCase()
{
    // The dealer info is global state loaded from the demo folder, so it is cleared before that
    // folder closes.
    ClearDealerInfo();
    m_demo.Close();
}

void TestAccountingExport::init()
{
    // Places the demo project into m_scene and returns its root; the QVERIFY stops the test before
    // any export if placing failed.
    m_project = m_demo.PlaceProject(m_scene);
    QVERIFY(m_project);
    // Loading dealer.info fills the global dealer state, including g_linePrices, the line
    // coefficient table that lineCoefficientSpellings edits.
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(g_linePrices);
    // Removing an earlier DATA.TXT means the byte comparison and noTemplate's check that no file
    // exists see only what this test wrote.
    QFile::remove(QDir(m_out.path()).filePath(QStringLiteral("DATA.TXT")));
}

void TestAccountingExport::cleanup()
{
    // The scene is emptied first, then the scene state and the dealer info are reset, so the next
    // init() starts from the same state.
    m_scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
}

void TestAccountingExport::demoProjectByteForByte()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    // The view is 400×300. The checks below expect IMAGE.PNG at 800×600, twice that size, and
    // IMAGE_small.PNG at 160×120, two fifths of it.
    QImage view(400, 300, QImage::Format_RGB32);
    view.fill(Qt::darkCyan);
    QString error;
    // Export fills the error text when it fails, and QVERIFY2 prints that text as the failure
    // message.
    QVERIFY2(AccountingExport::Export(*report, m_project.get(), view, m_out.path(), TemplatePath(), &error), qPrintable(error));
    const QByteArray bytes = ReadAll(QDir(m_out.path()).filePath(QStringLiteral("DATA.TXT")));
    // Windows-1251 on disk, as the accounting system reads it.
    QCOMPARE(bytes, tvp::ToWindows1251(QString::fromUtf16(DemoExport)));
    // A fixed byte sequence checks the encoding on disk without relying on tvp::ToWindows1251,
    // which also builds the expected bytes.
    QVERIFY(bytes.contains("\xC8\xE2\xE0\xED\xEE\xE2")); // "Иванов"
    QCOMPARE(QImage(QDir(m_out.path()).filePath(QStringLiteral("IMAGE.PNG"))).size(), QSize(800, 600));
    QCOMPARE(QImage(QDir(m_out.path()).filePath(QStringLiteral("IMAGE_small.PNG"))).size(), QSize(160, 120));
    // The same rows as the price dump's.
    QVERIFY(QString::fromUtf16(DemoExport).contains(report->Get1CReportTable()));
}

void TestAccountingExport::services()
{
    // The services the order chose live in the project's "services" folder as counts, keyed by
    // service name.
    ValDir* chosen = m_project->NewDir(QStringLiteral("services"));
    chosen->SetInt(QStringLiteral("A"), 2);
    chosen->SetInt(QStringLiteral("B"), 0);
    chosen->SetInt(QStringLiteral("C"), 2);
    chosen->SetInt(QStringLiteral("D"), 3);
    chosen->SetInt(QStringLiteral("E"), 1);
    // Their prices live under the Dealer folder as text, so spellings like "12,4" or words can
    // reach the export.
    ValDir* prices = m_project->FindDir(QStringLiteral("Dealer"))->NewDir(QStringLiteral("services"));
    prices->SetUnicodeString(QStringLiteral("A"), QStringLiteral("150"));
    prices->SetUnicodeString(QStringLiteral("B"), QStringLiteral("90"));
    // A comma is read as the decimal point: 12,4 becomes 12.4, and 12.4 × 2 = 24.8 in the table.
    prices->SetUnicodeString(QStringLiteral("C"), QStringLiteral("12,4"));
    prices->SetUnicodeString(QStringLiteral("D"), QStringLiteral("дорого"));
    // A price that is no price is not charged as 0: a dash stands in its fields, as for furniture
    // of a line without its coefficient, and the service is named. One the dealer does not list
    // costs nothing, as an empty price does.
    QCOMPARE(AccountingExport::ServicesTable(m_project.get()),
        QStringLiteral("5\r\nНазвание\tЦена\tКоличество\tСтоимость\r\nA\t150\t2\t300\r\nB\t90\t0\t0\r\n"
                       "C\t12.4\t2\t24.8\r\nD\t—\t3\t—\r\nE\t0\t1\t0"));
    // Only D counts as unset, because its price text is no number. E, which has no price at all,
    // is charged 0 and is not listed.
    QCOMPARE(AccountingExport::UnsetServices(m_project.get()), QStringList{QStringLiteral("D")});
    delete m_project->FindDir(QStringLiteral("services"));
    // With no chosen services the table is its count 0 and the header, with no line break after
    // the header, just as no break follows the last row above.
    QCOMPARE(AccountingExport::ServicesTable(m_project.get()), QStringLiteral("0\r\nНазвание\tЦена\tКоличество\tСтоимость"));
}

void TestAccountingExport::templateKeys()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    // Only the row table: exactly the table, priced with the project's settings.
    const QString table = AccountingExport::Make1CExportText(*report, m_project.get(), QStringLiteral("#REPORT_TABLE"));
    QCOMPARE(table, report->Get1CReportTable());
    // The demo project's discount of 5 % reaches the report, which is what the demo rows' prices
    // were computed with.
    QCOMPARE(report->m_discount, 5.0);
    // Keys are replaced inside any surrounding text, and the "|" separators stay as they are. An
    // unknown key such as #UNKNOWN is left in the output unchanged.
    const QString keys = QStringLiteral("#CUSTOMER_NAME|#FLOOR_NUMBER|#CEILING_HEIGHT|#UNKNOWN");
    // The ceiling height is stored as a float. 2.7f must print as "2.7", not as the float's longer
    // decimal expansion.
    m_project->SetFloat(QStringLiteral("ceilingHeight"), 2.7f);
    QCOMPARE(AccountingExport::Make1CExportText(*report, m_project.get(), keys),
        QStringLiteral("Иванов Иван Иванович|5|2.7|#UNKNOWN"));
    // A root with only an empty Dealer folder: missing text values give an empty string, missing
    // numbers give 0, and the unknown key still stays.
    ValDir empty(nullptr, QStringLiteral("root"));
    empty.NewDir(QStringLiteral("Dealer"));
    QCOMPARE(AccountingExport::Make1CExportText(*report, &empty, keys), QStringLiteral("|0|0|#UNKNOWN"));
    // The kilometres are a Float as the order form saves them, never its bytes read as an Int.
    m_project->SetFloat(QStringLiteral("suburbKilometers"), 12.5f);
    QCOMPARE(AccountingExport::Make1CExportText(*report, m_project.get(), QStringLiteral("#SUBURB_KILOMETERS")),
        QStringLiteral("12.5"));
    // With no stored kilometres the value is 0, as for the other numbers.
    QCOMPARE(AccountingExport::Make1CExportText(*report, &empty, QStringLiteral("#SUBURB_KILOMETERS")),
        QStringLiteral("0"));
}

void TestAccountingExport::noTemplate()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    LogCapture log;
    QString error;
    // WriteDataFile fails when the template cannot be read. The error names the missing file, no
    // DATA.TXT is left behind, and exactly one warning is logged.
    QVERIFY(!AccountingExport::WriteDataFile(*report, m_project.get(), m_out.path(),
        m_demo.Folder().Path(QStringLiteral("templates/missing.txt")), &error));
    QVERIFY2(error.contains(QStringLiteral("missing.txt")), qPrintable(error));
    QVERIFY(!QFile::exists(QDir(m_out.path()).filePath(QStringLiteral("DATA.TXT"))));
    QCOMPARE(log.warnings.size(), 1);
}

void TestAccountingExport::writeFailureReported()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    // A folder below a plain file cannot exist, whoever runs the test.
    const QString plain = QDir(m_out.path()).filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    // The target folder would lie below a plain file, so the write must fail, and the error must
    // name DATA.TXT.
    QVERIFY(!AccountingExport::WriteDataFile(*report, m_project.get(), plain + QStringLiteral("/below"), TemplatePath(), &error));
    QVERIFY2(error.contains(QStringLiteral("DATA.TXT")), qPrintable(error));
    QVERIFY2(!HasSystemWords(error), qPrintable(error));
}

void TestAccountingExport::noDealer()
{
    // The project's Dealer folder and the global dealer info are both removed, so there is no
    // dealer data from either source.
    delete m_project->FindDir(QStringLiteral("Dealer"));
    ClearDealerInfo();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    LogCapture log;
    const QString text = AccountingExport::Make1CExportText(*report, m_project.get(), QStringLiteral("#DEALER_NAME|#ASM_SERVISES_TABLE"));
    // With no dealer the name is empty and the services table is only its count 0 and the header.
    QCOMPARE(text, QStringLiteral("|0\r\nНазвание\tЦена\tКоличество\tСтоимость"));
    // Missing dealer settings fall back to coefficient 1.0 and rounding type 0, and exactly one
    // warning is logged for the missing dealer.
    QCOMPARE(report->m_priceCoef2, 1.0);
    QCOMPARE(report->m_roundType, 0);
    QCOMPARE(log.warnings.size(), 1);
}

namespace {

// The amounts of a tab-separated table ("count\r\nheader\r\nrow…"): each row's price, count and
// amount in the columns given.
// Price and count of each report row.
using PriceRows = QList<std::pair<double, int>>;

// The cells stay text, so the tests compare money exactly as the file prints it.
struct TableRow
{
    QString price, count, amount;
};
// Starts at the third line because the first two lines are the row count and the header.
// QStringList::value gives an empty cell for a column the line lacks.
QList<TableRow> TableRows(const QString& table, int priceColumn, int countColumn, int amountColumn)
{
    QList<TableRow> rows;
    const QStringList lines = table.split(QStringLiteral("\r\n"));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        rows.append({cells.value(priceColumn), cells.value(countColumn), cells.value(amountColumn)});
    }
    return rows;
}

// Money as printed: digits, at most two decimals with no trailing zero, never an exponent.
bool IsPrintedMoney(const QString& text)
{
    // "10", "12.4", "0.01" and "-5" match. "12.40", "1.000", "1e6" and a dash do not, because a
    // second decimal of 0 is refused and only digits are allowed.
    static const QRegularExpression money(QStringLiteral("^-?[0-9]+(\\.([0-9][1-9]|[1-9]))?$"));
    return money.match(text).hasMatch();
}

} // namespace

void TestAccountingExport::lineCoefficientSpellings_data()
{
    // The rows give a coefficient spelling, whether it counts as a coefficient, and the spelling
    // the dialog writes for the same value.
    price_spellings::AddCoefficientRows();
}

// The living room's coefficient spelt every way: its rows exported as the dialog's own spelling
// of the value exports them, or with a dash for their price and cost (never a number the
// accounting system would take for one), the log naming the line once.
void TestAccountingExport::lineCoefficientSpellings()
{
    QFETCH(QString, text);
    QFETCH(bool, coefficient);
    QFETCH(QString, written);
    const QString line = QStringLiteral("Гостиная");
    const QString keys = QStringLiteral("#REPORT_TABLE");
    // The reference table is made with the dialog's own spelling, so a valid spelling must give
    // byte-for-byte the same table.
    g_linePrices->SetUnicodeString(line, written);
    const QString reference
        = AccountingExport::Make1CExportText(*ModuleInstance::CollectReportData(m_scene), m_project.get(), keys);
    g_linePrices->SetUnicodeString(line, text);
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    LogCapture log;
    const QString exported = AccountingExport::Make1CExportText(*report, m_project.get(), keys);
    const QString notice = DealerData::NotSetNotice(DealerData::LinesBit, {}, { line });
    // The warnings are joined and the HTML-escaped notice is counted: none for a valid
    // coefficient, exactly one for an invalid one, naming the line once.
    QCOMPARE(log.warnings.join(QLatin1Char('\n')).count(tvp::EscapeHtmlWrapping(notice)), coefficient ? 0 : 1);
    if (coefficient) {
        QCOMPARE(exported, reference);
        return;
    }
    // An invalid spelling must not leak into the file as "nan" or as the raw text, which the
    // accounting system could read as a number.
    QVERIFY(!exported.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    if (!text.trimmed().isEmpty())
        QVERIFY(!exported.contains(text.trimmed(), Qt::CaseInsensitive));
    // Row by row: the line's with a dash for price and cost, the others as before.
    const QStringList rows = exported.split(QStringLiteral("\r\n"));
    const QStringList before = reference.split(QStringLiteral("\r\n"));
    QCOMPARE(rows.size(), before.size());
    int dashed = 0;
    // Data rows start at the third line. Column 3 is the price and column 6 the cost, so a dashed
    // price must come with a dashed cost.
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QStringList cells = rows.at(i).split(QLatin1Char('\t'));
        const QStringList was = before.at(i).split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), was.size());
        if (cells.at(3) == QStringLiteral("—")) {
            QCOMPARE(cells.at(6), QStringLiteral("—"));
            ++dashed;
        } else {
            QCOMPARE(rows.at(i), before.at(i));
        }
    }
    // At least one row must be dashed, but not every data row, because only the living room's line
    // lost its coefficient and the others keep their prices.
    QVERIFY(dashed > 0 && dashed < rows.size() - 2);
}

void TestAccountingExport::moneyTable_data()
{
    // Rows as price and count pairs, the dealer's rounding, the discount, one service's price
    // text and count.
    QTest::addColumn<PriceRows>("rows");
    QTest::addColumn<int>("roundType");
    // The discount is a percentage. A negative value such as -7.5 is a surcharge.
    QTest::addColumn<float>("discount");
    QTest::addColumn<QString>("servicePrice");
    QTest::addColumn<int>("serviceCount");
    QTest::addColumn<QString>("serviceAmount");

    const PriceRows mixed = {{105.0, 3}, {1000.0, 1}, {117.0, 2}, {4838.0, 4}};
    QTest::newRow("half a rouble service three times") << mixed << 0 << 0.0f << "250.5" << 3 << "751.5";
    // The comma price 99,99 is read as 99.99, and 99.99 × 7 = 699.93.
    QTest::newRow("kopecks with a comma") << mixed << 2 << 5.0f << "99,99" << 7 << "699.93";
    QTest::newRow("10 % off, rounded down") << mixed << 1 << 10.0f << "12.4" << 2 << "24.8";
    // 0.01 × 1000 = 10, printed without decimals.
    QTest::newRow("odd discount, nearest") << mixed << 0 << 3.3f << "0.01" << 1000 << "10";
    QTest::newRow("surcharge, up") << mixed << 2 << -7.5f << "1500" << 1 << "1500";
    QTest::newRow("more than a million")
        << PriceRows{{1234567.0, 3}, {987654.0, 2}, {999999.0, 1}} << 0 << 5.0f << "1000000.5" << 2
        << "2000001";
    // The price is rounded to 10.01 first, then multiplied: 10.01 × 3 = 30.03, not 10.005 × 3 =
    // 30.015.
    QTest::newRow("kopecks past two places are rounded once") << mixed << 0 << 0.0f << "10.005" << 3 << "30.03";
}

void TestAccountingExport::moneyTable()
{
    QFETCH(PriceRows, rows);
    QFETCH(int, roundType);
    QFETCH(float, discount);
    QFETCH(QString, servicePrice);
    QFETCH(int, serviceCount);
    QFETCH(QString, serviceAmount);

    ValDir* dealer = m_project->FindDir(QStringLiteral("Dealer"));
    // Every case uses coefficient 1.15 with the row's own rounding type and discount, so the table
    // prices differ from the raw prices in each case.
    DealerData::WritePriceCoef(dealer, 1.15);
    dealer->SetInt(QString(DealerData::roundType), roundType);
    m_project->SetFloat(QStringLiteral("discount"), discount);
    // Both services folders are replaced so that the services table holds just the one service of
    // the data row.
    delete m_project->FindDir(QStringLiteral("services"));
    delete dealer->FindDir(QString(DealerData::services));
    m_project->NewDir(QStringLiteral("services"))->SetInt(QStringLiteral("Сборка"), serviceCount);
    dealer->NewDir(QString(DealerData::services))->SetUnicodeString(QStringLiteral("Сборка"), servicePrice);

    // The report is built by hand rather than from the scene, so its prices and counts are exactly
    // the data row's pairs.
    ReportData report;
    int n = 0;
    for (const auto& [price, count] : rows) {
        ReportEntry row;
        row.m_cipher = QStringLiteral("R-%1").arg(++n);
        row.m_name = QStringLiteral("Изделие");
        row.m_price = price;
        row.m_quantity = count;
        report.m_items.append(row);
    }
    const QString text = AccountingExport::Make1CExportText(report, m_project.get(), QStringLiteral("#REPORT_TABLE"));
    // The amount to pay as the specification prints it.
    const QString toPay = tvp::MoneyToText(report.GetTotalCost(true));
    QVERIFY(IsPrintedMoney(toPay));

    double sum = 0.0;
    const QList<TableRow> items = TableRows(text, 3, 4, 6);
    QCOMPARE(items.size(), rows.size());
    for (const TableRow& row : items) {
        QVERIFY2(IsPrintedMoney(row.price) && IsPrintedMoney(row.amount), qPrintable(row.price + QLatin1Char(' ') + row.amount));
        // A row's amount is its printed price times its count.
        QCOMPARE(row.amount, tvp::MoneyToText(row.price.toDouble() * row.count.toInt()));
        sum += row.amount.toDouble();
    }
    // The printed row amounts must add up to the printed total, so rounding each row leaves no
    // kopeck apart from the total to pay.
    QCOMPARE(tvp::MoneyToText(sum), toPay);

    // In the services table the price, count and amount are columns 1, 2 and 3, after the name.
    const QList<TableRow> services = TableRows(AccountingExport::ServicesTable(m_project.get()), 1, 2, 3);
    QCOMPARE(services.size(), 1);
    QVERIFY(IsPrintedMoney(services.at(0).price));
    QCOMPARE(services.at(0).amount, serviceAmount);
    // The service's amount is checked both against the expected text and against its printed price
    // times its count.
    QCOMPARE(services.at(0).amount, tvp::MoneyToText(services.at(0).price.toDouble() * serviceCount));
}

void TestAccountingExport::lineBreaksStayInTheirField()
{
    // The value holds CR LF, a fake section and key, a lone CR, a lone LF, a tab, the control
    // U+0001 and U+2028. The string is split after \x01 so that 'e' is not read as a further hex
    // digit.
    const QString hostile = QStringLiteral("a\r\n[ITEMS]\r\nCITY=Тула\rb\nc\td\x01" "e\u2028f");
    const char* const fields[] = {"orderNumber", "date", "customer", "designer", "email", "phoneNumber", "phoneNumber1",
        "phoneNumber2", "city", "street", "house", "entranceNumber", "apartment", "entranceCipher", "metro"};
    for (const char* field : fields)
        m_project->SetUnicodeString(QLatin1String(field), hostile);
    ValDir* dealer = m_project->FindDir(QStringLiteral("Dealer"));
    dealer->SetUnicodeString(QString(DealerData::dealerName), hostile);
    delete dealer->FindDir(QString(DealerData::services));
    // The same value is used as a service name in both the dealer's prices and the chosen
    // services, so it also reaches a table cell.
    dealer->NewDir(QString(DealerData::services))->SetUnicodeString(hostile, QStringLiteral("10"));
    delete m_project->FindDir(QStringLiteral("services"));
    m_project->NewDir(QStringLiteral("services"))->SetInt(hostile, 2);

    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    QString templateText;
    QVERIFY(tvp::ReadDocumentTemplate(TemplatePath(), &templateText));
    const QString text = AccountingExport::Make1CExportText(*report, m_project.get(), templateText);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // One record each: the hostile value adds no section and no key of its own.
    QCOMPARE(lines.count(QStringLiteral("[ITEMS]")), 1);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^CITY="))).size(), 1);
    for (const QString& line : lines) {
        QVERIFY2(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')), qPrintable(line));
        for (const QChar c : line)
            QVERIFY2(c == QLatin1Char('\t') || (c.category() != QChar::Other_Control && c != QChar(0x2028)), qPrintable(line));
    }
    // Every field's line holds the whole value, its breaks as blanks.
    const QString flat = QStringLiteral("a  [ITEMS]  CITY=Тула b c d e f");
    for (const char* key : {"ON=", "CUSTOMER_NAME=", "DEALER_NAME=", "CITY=", "METRO=", "APARTMENT="})
        QVERIFY2(lines.contains(QLatin1String(key) + flat), key);
    // The service's name stays one cell of its row.
    const qsizetype services = lines.indexOf(QStringLiteral("[SERVICES]"));
    QVERIFY(services >= 0);
    bool found = false;
    // The search skips the section title, the count and the header, and stops at the next section.
    for (qsizetype i = services + 3; i < lines.size() && !lines.at(i).startsWith(QLatin1Char('[')); ++i) {
        if (lines.at(i).startsWith(flat + QLatin1Char('\t'))) {
            // Four cells, the same as the header, show that the tab in the name became a blank
            // instead of splitting the cell.
            QCOMPARE(lines.at(i).split(QLatin1Char('\t')).size(), 4);
            found = true;
        }
    }
    QVERIFY(found);
}

// Blanks and line breaks around a value, as a paste leaves them, go as every document drops them:
// the accounting system finds the order by its number and the customer by the name.
void TestAccountingExport::oneLineValuesPrintedAsDocumentsPrintThem()
{
    // Each value gets blanks, a tab and line breaks on both sides, as a pasted value might carry.
    const auto padded = [](const QString& value) { return QStringLiteral("  \n\t") + value + QStringLiteral(" \r\n "); };
    int oneLine = 0;
    for (const OrderField& field : OrderRecord::Fields()) {
        if (!field.oneLine)
            continue;
        ++oneLine;
        m_project->SetUnicodeString(QString(field.key), padded(QStringLiteral("Значение %1").arg(field.key)));
    }
    // More than ten one-line fields must take part, so the check below covers most of the order
    // form.
    QVERIFY(oneLine > 10);
    ValDir* dealer = m_project->FindDir(QStringLiteral("Dealer"));
    dealer->SetUnicodeString(QString(DealerData::dealerName), padded(QStringLiteral("Салон")));
    delete dealer->FindDir(QString(DealerData::services));
    dealer->NewDir(QString(DealerData::services))->SetUnicodeString(padded(QStringLiteral("Сборка")), QStringLiteral("10"));
    delete m_project->FindDir(QStringLiteral("services"));
    m_project->NewDir(QStringLiteral("services"))->SetInt(padded(QStringLiteral("Сборка")), 1);

    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    QString templateText;
    QVERIFY(tvp::ReadDocumentTemplate(TemplatePath(), &templateText));
    const QStringList lines
        = AccountingExport::Make1CExportText(*report, m_project.get(), templateText).split(QStringLiteral("\r\n"));
    // ReadPrinted gives the values as the documents print them. The export must match them key by
    // key.
    const OrderRecord printed = OrderRecord::ReadPrinted(m_project.get());
    const std::pair<const char*, QString> expected[] = { { "ON", printed.orderNumber },
        { "CUSTOMER_NAME", printed.customer }, { "DESIGNER", printed.designer }, { "CUSTOMER_EMAIL", printed.email },
        { "CUSTOMER_MOBILE", printed.mobilePhone }, { "CUSTOMER_HOME", printed.homePhone },
        { "CUSTOMER_WORK", printed.workPhone }, { "CITY", printed.city }, { "STREET", printed.street },
        { "HOUSE", printed.house }, { "ENTRANCE_NUMBER", printed.entranceNumber }, { "APARTMENT", printed.apartment },
        { "ENTRANCE_CIPHER", printed.entranceCipher }, { "METRO", printed.metro },
        { "DEALER_NAME", QStringLiteral("Салон") } };
    // The check confirms that the printed form is trimmed, so matching ReadPrinted proves the
    // export trims too.
    QCOMPARE(printed.orderNumber, QStringLiteral("Значение orderNumber"));
    for (const auto& [key, value] : expected)
        QVERIFY2(lines.contains(QLatin1String(key) + QLatin1Char('=') + value), key);
    // Every value of the file, by class: none begins or ends with a blank.
    int values = 0;
    // Every key=value line in the file is checked. Section titles and table rows, which have no
    // '=', are skipped.
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('[')) || at < 0)
            continue;
        ++values;
        const QString value = line.mid(at + 1);
        QVERIFY2(value == value.trimmed(), qPrintable(line));
    }
    QVERIFY(values >= int(std::size(expected)));
    // The service's name too, first in its row.
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^Сборка\t10\t1\t10$"))).size() == 1,
        qPrintable(lines.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAccountingExport)
#include "test_accounting_export.moc"

// The accounting system reads the titles of both tables: one spelling whatever the language.
void TestAccountingExport::sameInEveryLanguage()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    const QString keys = QStringLiteral("#ASM_SERVISES_TABLE|#REPORT_TABLE");
    const QString russian = AccountingExport::Make1CExportText(*report, m_project.get(), keys);
    // The document language is set back to Russian before the comparison, because a failed
    // QCOMPARE returns from the test and would leave later tests in English.
    fixture::UseDocumentLanguage(tvp::Language::English);
    const QString english = AccountingExport::Make1CExportText(*report, m_project.get(), keys);
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    QCOMPARE(english, russian);
    // Both table headers keep their Russian titles, which the accounting system reads whatever the
    // document language.
    QVERIFY2(russian.contains(QStringLiteral("\r\nНазвание\tЦена\tКоличество\tСтоимость")), qPrintable(russian));
    QVERIFY2(russian.contains(QStringLiteral("\r\nШифр\tМатериал\tНазвание\tЦена\tКоличество\tМетка\tСтоимость\r\n")),
        qPrintable(russian));
}

// An order whose form was never opened is dated now, as the specification and the order date it,
// in the stored form the accounting system reads.
void TestAccountingExport::orderWithoutDate()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    // The demo project has a date, so removing it must succeed, otherwise the test would not be
    // about a missing date.
    QVERIFY(m_project->RemoveValue(QStringLiteral("date")));
    // The stored form keeps only whole seconds, so the lower bound is one second early to allow
    // for the dropped fraction.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString date = AccountingExport::Make1CExportText(*report, m_project.get(), QStringLiteral("#DATE"));
    // Parsing with the stored format gives an invalid date unless the export wrote exactly that
    // form.
    const QDateTime read = QDateTime::fromString(date, tvp::StoredDateTimeFormat());
    QVERIFY2(read.isValid(), qPrintable(date));
    QVERIFY(read >= before && read <= QDateTime::currentDateTime());
}
