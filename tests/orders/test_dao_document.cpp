#include "order_form_fixture.h"
#include "filled_order_form.h"
#include "outside_tools.h"

#include "delivery_and_assembling_form.h"
#include "demo_templates.h"
#include "log_capture.h"
#include "order_document.h"
#include "order_record.h"
#include "page_width.h"
#include "paged_document.h"
#include "pdf_tools.h"
#include "program_document.h"
#include "report_data.h"
#include "document_language.h"
#include "document_output.h"
#include "document_tables.h"
#include "send_order_dialog.h"
#include "specification_document.h"
#include "runaway_guard.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>

using tvp::Child;

using namespace order_fixture;

namespace {

const char* const Blocks[] = { "DELIVERY_BLOCK", "CITY_DELIVERY_BLOCK", "RISE_BLOCK", "ASM_BLOCK",
    "ASM_SERVICES_BLOCK", "SUBURB_DELIVERY_BLOCK", "DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK", "OUTCITY_ASM_BLOCK", "NBLOCK",
    "RISE_WO_ELEVATOR_BLOCK", "RISE_BIG_BOXES_BLOCK", "RISE_ONE_FLOOR_BLOCK" };

// A template of the blocks alone, each holding its own name in brackets.
QString BlockTemplate()
{
    QString text;
    for (const char* block : Blocks)
        text += QStringLiteral("#%1{[%1]}%1#\n").arg(QLatin1String(block));
    return text;
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

using Setup = std::function<void(DeliveryAndAssemblingForm&)>;

// The text of a PDF by poppler's pdftotext, in the order it is drawn.
QString PdfText(const QString& path)
{
    return pdf::Run("pdftotext", { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
}

} // namespace

Q_DECLARE_METATYPE(Setup)

// The printed delivery-and-assembling order, made from the form without showing it.
class TestDaoDocument : public QObject
{
    Q_OBJECT

public:
    static void initMain() { IsolateSettings("TovelDaoDocumentTest"); }

private Q_SLOTS:
    void initTestCase();
    void init() { QSettings().clear(); }
    void blocks_data();
    void blocks();
    void printedFees_data();
    void printedFees();
    void addressParts();
    void fromTheSavedRecord();
    void escaping();
    void services();
    void missingTemplate();
    void markerSpellings_data();
    void markerSpellings();
    void templateMarkupKeepsToPageWidth_data();
    void templateMarkupKeepsToPageWidth();
    void hostileValuesKeepToPage_data();
    void hostileValuesKeepToPage();
    void demoTemplateToPdf();
    void hostileDealerData();
    void orderPages_data();
    void orderPages();
    void englishOrder();
    void amountsInEachLanguage_data();
    void amountsInEachLanguage();
    void numbersKeepTheirLabels_data();
    void numbersKeepTheirLabels();
    void orderFitsItsPage_data();
    void orderFitsItsPage();
    void longWordsStayOnPage_data();
    void longWordsStayOnPage();
    void oneLineValuesKeepFirstPage_data();
    void oneLineValuesKeepFirstPage();

private:
    QTemporaryDir m_dir;
    QString m_blockTemplate;
};

void TestDaoDocument::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY(MakeProgramFolder(m_dir));
    m_blockTemplate = m_dir.filePath(QStringLiteral("blocks.html"));
    QVERIFY(WriteText(m_blockTemplate, BlockTemplate()));
}

void TestDaoDocument::blocks_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("nothing chosen") << Setup([](DeliveryAndAssemblingForm&) {}) << QStringList();
    QTest::newRow("no delivery forces no lifting and no assembling")
        << Setup([](DeliveryAndAssemblingForm& f) { Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(4); })
        << QStringList();
    QTest::newRow("stock pick-up keeps delivery")
        << Setup([](DeliveryAndAssemblingForm& f) { Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(3); })
        << QStringList { "DELIVERY_BLOCK" };
    QTest::newRow("carrying, 1 km, assembling with a service and notes")
        << Setup([](DeliveryAndAssemblingForm& f) {
               Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(1);
               Child<QComboBox>(&f, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
               Child<QDoubleSpinBox>(&f, "kilometersBox")->setValue(1);
               Child<QComboBox>(&f, "assemblingBox")->setCurrentIndex(1);
               Child<QTableWidget>(&f, "assemblingServicesWidget")->item(0, 2)->setText(QStringLiteral("1"));
               Child<QTextEdit>(&f, "notesEdit")->setPlainText(QStringLiteral("n"));
           })
        << QStringList { "DELIVERY_BLOCK", "CITY_DELIVERY_BLOCK", "ASM_BLOCK", "ASM_SERVICES_BLOCK",
               "SUBURB_DELIVERY_BLOCK", "DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK", "OUTCITY_ASM_BLOCK", "NBLOCK" };
    // A pick-up is not delivered: the kilometres and the carrying chosen before it are no fees.
    for (const int pickUp : { 2, 3 }) {
        QTest::addRow("pick-up %d after kilometres and carrying", pickUp)
            << Setup([pickUp](DeliveryAndAssemblingForm& f) {
                   Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(1);
                   Child<QComboBox>(&f, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
                   Child<QDoubleSpinBox>(&f, "kilometersBox")->setValue(12);
                   Child<QComboBox>(&f, "assemblingBox")->setCurrentIndex(1);
                   Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(pickUp);
               })
            << QStringList { "DELIVERY_BLOCK", "ASM_BLOCK" };
    }
    QTest::newRow("carrying not needed, 0 km")
        << Setup([](DeliveryAndAssemblingForm& f) {
               Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(1);
               Child<QComboBox>(&f, "deliveryFromCarToEntranceBox")->setCurrentIndex(2);
               Child<QComboBox>(&f, "assemblingBox")->setCurrentIndex(1);
           })
        << QStringList { "DELIVERY_BLOCK", "CITY_DELIVERY_BLOCK", "ASM_BLOCK" };
    const std::pair<int, QStringList> lifts[] = {
        { 1, { "RISE_WO_ELEVATOR_BLOCK" } },
        { 2, { "RISE_BIG_BOXES_BLOCK" } },
        { 3, {} },
        { 4, { "RISE_BIG_BOXES_BLOCK", "RISE_ONE_FLOOR_BLOCK" } },
    };
    // No line of "0 x 150 руб." when nothing has to be carried up by hand.
    for (const auto& lift : lifts) {
        for (int items : { 2, 0 }) {
            QStringList kept = QStringList { "DELIVERY_BLOCK", "RISE_BLOCK" } + lift.second;
            if (items == 0)
                kept.removeAll(QStringLiteral("RISE_BIG_BOXES_BLOCK"));
            QTest::addRow("lifting, lift %d, %d items that do not fit", lift.first, items)
                << Setup([lift = lift.first, items](DeliveryAndAssemblingForm& f) {
                       Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(2);
                       Child<QComboBox>(&f, "riseBox")->setCurrentIndex(1);
                       Child<QComboBox>(&f, "elevatorTypeBox")->setCurrentIndex(lift);
                       Child<QSpinBox>(&f, "boxNumberBox")->setValue(items);
                   })
                << kept;
        }
    }
    QTest::newRow("lift kind chosen, lifting not needed")
        << Setup([](DeliveryAndAssemblingForm& f) {
               Child<QComboBox>(&f, "deliveryBox")->setCurrentIndex(1);
               Child<QComboBox>(&f, "riseBox")->setCurrentIndex(2);
               Child<QComboBox>(&f, "elevatorTypeBox")->setCurrentIndex(1);
           })
        << QStringList { "DELIVERY_BLOCK", "CITY_DELIVERY_BLOCK" };
}

void TestDaoDocument::blocks()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, kept);
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    setup(form);
    QVERIFY(!form.isVisible());
    const QString document = form.MakeDaoDocument(m_blockTemplate);
    for (const char* block : Blocks) {
        const QString name = QLatin1String(block);
        QCOMPARE(document.contains(QLatin1Char('[') + name + QLatin1Char(']')), kept.contains(name));
        QVERIFY2(!document.contains(name + QLatin1Char('{')), block);
    }
}

// The printed order of each delivery kind, chosen after kilometres, carrying and assembling were
// set: the fees it prints are those charged, and its totals add them up.
void TestDaoDocument::printedFees_data()
{
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QStringList>("shown");
    const QStringList fees = { "Доставка по городу", "За городом", "Пронос от машины до подъезда", "Загородная сборка" };
    QTest::newRow("to the customer") << 1 << fees;
    QTest::newRow("pick-up from the shop") << 2 << QStringList();
    QTest::newRow("pick-up from the stock") << 3 << QStringList();
    QTest::newRow("not needed") << 4 << QStringList();
}

void TestDaoDocument::printedFees()
{
    QFETCH(int, delivery);
    QFETCH(QStringList, shown);
    // The demo's own template, kept apart from the program folder's.
    QTemporaryDir out;
    QString error;
    QVERIFY2(WriteDemoTemplates(out.path(), &error), qPrintable(error));
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 60000);
    FillRequired(form);
    Child<QComboBox>(&form, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(12);
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(delivery);
    if (delivery != 4)
        Child<QComboBox>(&form, "assemblingBox")->setCurrentIndex(1);
    // The form no longer asks for what a delivery alone needs.
    for (const char* field : { "deliveryFromCarToEntranceBox", "kilometersBox" })
        QCOMPARE(Child<QWidget>(&form, field)->isVisibleTo(&form), delivery == 1);
    QVERIFY(!form.MissingRequiredFields().contains(QStringLiteral("Пронос заказа от машины до подъезда (расстояние > 10м)")));

    ProgramDocument document;
    document.setHtml(form.MakeDaoDocument(out.filePath(QStringLiteral("templates/DAO.template.html"))));
    const QString text = document.toPlainText();
    for (const char* fee : { "Доставка по городу", "За городом", "Пронос от машины до подъезда", "Загородная сборка" })
        QVERIFY2(text.contains(QLatin1String(fee)) == shown.contains(QLatin1String(fee)), fee);

    // The amount of the line that starts with label: the last figure before "руб" (0 for none).
    const auto amount = [&text](const QString& label) {
        static const QRegularExpression figure(QStringLiteral("(\\d[\\d ]*(,\\d+)?) руб"));
        for (QString line : text.split(QLatin1Char('\n'))) {
            line.replace(QChar(0x00A0), QLatin1Char(' '));
            if (!line.startsWith(label))
                continue;
            QString last;
            for (auto it = figure.globalMatch(line); it.hasNext();)
                last = it.next().captured(1);
            if (last.isEmpty())
                continue;
            return last.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        }
        return 0.0;
    };
    const orders::OrderCosts& costs = form.GetCosts();
    const double deliveryTotal = amount(QStringLiteral("Итого за доставку:"));
    QCOMPARE(deliveryTotal, costs.deliveryTotal);
    QCOMPARE(amount(QStringLiteral("Доставка по городу")) + amount(QStringLiteral("За городом"))
            + amount(QStringLiteral("Пронос от машины до подъезда")),
        deliveryTotal);
    const double assemblingTotal = amount(QStringLiteral("Итого за сборку:"));
    QCOMPARE(assemblingTotal, costs.assemblingTotal);
    QCOMPARE(amount(QStringLiteral("Сборка:")) + amount(QStringLiteral("Загородная сборка")), assemblingTotal);
    QCOMPARE(amount(QStringLiteral("Итого за доставку, подъем и сборку:")), deliveryTotal + assemblingTotal);
    QCOMPARE(costs.totalCost, deliveryTotal + assemblingTotal);
    if (delivery == 1)
        QVERIFY(deliveryTotal > 0 && amount(QStringLiteral("Загородная сборка")) > 0);
}

void TestDaoDocument::addressParts()
{
    const QString path = m_dir.filePath(QStringLiteral("address.html"));
    QVERIFY(WriteText(path, QStringLiteral("#DELIVERY_ADDRESS|#CUSTOMER_CREDENTIALS|#SUBURB_KILOMETERS|#RISE_FLOORS")));
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "city")->setEditText(QStringLiteral("Тверь"));
    Child<QLineEdit>(&form, "street")->setText(QStringLiteral("Садовая"));
    Child<QLineEdit>(&form, "customerEmail")->setText(QStringLiteral("a@b.c"));
    Child<QLineEdit>(&form, "customerWorkEdit")->setText(QStringLiteral("22"));
    // An empty house still gives "д. "; the unchosen sector ("Выбрать...") is left out. Each label
    // stays on one line with its value.
    QCOMPARE(form.MakeDaoDocument(path),
        QStringLiteral("Тверь, Садовая, д.&nbsp;, 1&nbsp;этаж|<b>e-mail:</b>&nbsp;a@b.c, "
                       "<b>Раб.&nbsp;тел.:</b>&nbsp;22|0|0"));

    Child<QLineEdit>(&form, "house")->setText(QStringLiteral("5"));
    Child<QLineEdit>(&form, "apartment")->setText(QStringLiteral("17"));
    Child<QLineEdit>(&form, "entranceNumber")->setText(QStringLiteral("2"));
    Child<QLineEdit>(&form, "entranceCipher")->setText(QStringLiteral("К12"));
    Child<QSpinBox>(&form, "floorBox")->setValue(4);
    Child<QComboBox>(&form, "metro")->setEditText(QStringLiteral("Сокол"));
    Child<QComboBox>(&form, "citySectorBox")->setCurrentIndex(4);
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(12);
    QCOMPARE(form.MakeDaoDocument(path).section(QLatin1Char('|'), 0, 0),
        QStringLiteral("Тверь, Садовая, д.&nbsp;5, кв.&nbsp;17, подъезд&nbsp;2, код&nbsp;подъезда&nbsp;К12, "
                       "4&nbsp;этаж, <i>м.&nbsp;Сокол</i>, <i>Юг</i>"));
    QCOMPARE(form.MakeDaoDocument(path).section(QLatin1Char('|'), 2), QStringLiteral("12|3"));
}

// The order needs nothing of the form but what it saves and what it prices: made from the record
// read back from the project it is the form's order, key for key.
void TestDaoDocument::fromTheSavedRecord()
{
    const char* const keys[] = { "GROSS_ORDER_COST", "FURNITURE_COST", "FURNITURE_DISCOUNT", "ORDER_TOTAL_COST", "DISCOUNT", "ON", "DATE",
        "DESIGNER", "CUSTOMER_NAME", "CUSTOMER_CREDENTIALS", "DELIVERY_TYPE", "DELIVERY_ADDRESS", "DELIVERY_COST",
        "SUBURB_DELIVERY_COST", "SUBURB_DELIVERY_PRICE", "SUBURB_KILOMETERS", "DELIVERY_FROM_CAR_TO_ENTRANCE_COST",
        "DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE", "DELIVERY_TOTAL_COST", "RISE_STATUS", "ELEVATOR_TYPE",
        "RISE_WITHOUT_ELEVATOR_COST", "RISE_WITHOUT_ELEVATOR_PRICE", "RISE_FLOORS", "BIG_BOXES_COUNT",
        "RISE_OF_BIG_BOXES_COST", "RISE_OF_BIG_BOXES_PRICE", "RISE_ONE_FLOOR_COST", "RISE_TOTAL_COST", "ASM_STATUS",
        "ASM_COST", "OUT_CITY_ASM_COST", "OUT_CITY_ASM_PRICE", "CEILING_HEIGHT", "ASM_SERVICES_TABLE",
        "ASM_TOTAL_COST", "TOTAL_COST", "NOTES", "DEALER_CREDENTIALS" };
    QStringList fields;
    for (const char* key : keys)
        fields << QLatin1Char('#') + QLatin1String(key);
    const QString path = m_dir.filePath(QStringLiteral("every_value.html"));
    QVERIFY(WriteText(path, fields.join(QLatin1Char('|')) + QLatin1Char('\n') + BlockTemplate()));

    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 5000);
    Child<QLineEdit>(&form, "orderNumberEdit")->setText(QStringLiteral("ЗК-1"));
    Child<QComboBox>(&form, "designer")->setEditText(QStringLiteral("Анна"));
    Child<QLineEdit>(&form, "customerNameEdit")->setText(QStringLiteral("Иванов"));
    Child<QLineEdit>(&form, "customerMobileEdit")->setText(QStringLiteral("+7 900"));
    Child<QLineEdit>(&form, "customerHomeEdit")->setText(QStringLiteral("1"));
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "city")->setEditText(QStringLiteral("Тверь"));
    Child<QLineEdit>(&form, "street")->setText(QStringLiteral("Садовая"));
    Child<QLineEdit>(&form, "house")->setText(QStringLiteral("5"));
    Child<QLineEdit>(&form, "entranceNumber")->setText(QStringLiteral("2"));
    Child<QSpinBox>(&form, "floorBox")->setValue(7);
    Child<QComboBox>(&form, "citySectorBox")->setCurrentIndex(3);
    Child<QComboBox>(&form, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(12);
    Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(4);
    Child<QSpinBox>(&form, "boxNumberBox")->setValue(3);
    Child<QComboBox>(&form, "assemblingBox")->setCurrentIndex(1);
    Child<QDoubleSpinBox>(&form, "ceilingHeightBox")->setValue(250);
    Child<QTableWidget>(&form, "assemblingServicesWidget")->item(1, 2)->setText(QStringLiteral("2"));
    Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("<две>\nстроки"));
    const QString shown = form.MakeDaoDocument(path);
    QVERIFY(shown.contains(QStringLiteral("[RISE_ONE_FLOOR_BLOCK]")));
    QVERIFY(shown.contains(QStringLiteral("[OUTCITY_ASM_BLOCK]")));
    KeepOrders(&form, project.get());
    form.SaveData();

    const QString saved = OrderDocument::MakeDaoDocument(OrderRecord::Read(project.get()), form.GetPricing(),
        form.GetChoiceNames(), project->FindDir(QString(DealerData::Dealer)), path);
    QCOMPARE(saved.split(QLatin1Char('|')), shown.split(QLatin1Char('|')));
}

void TestDaoDocument::escaping()
{
    const QString path = m_dir.filePath(QStringLiteral("escape.html"));
    QVERIFY(WriteText(path, QStringLiteral("#CUSTOMER_NAME|#NOTES|#DEALER_CREDENTIALS|#ON")));
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    Child<QLineEdit>(&form, "customerNameEdit")->setText(QStringLiteral("<b>&"));
    Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("<img src=\"file:///etc/passwd\">\nвторая"));
    Child<QLineEdit>(&form, "orderNumberEdit")->setText(QStringLiteral("#DATE"));
    const QStringList parts = form.MakeDaoDocument(path).split(QLatin1Char('|'));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("&lt;b&gt;&amp;"));
    QVERIFY(!parts.at(1).contains(QLatin1String("<img")));
    QVERIFY2(parts.at(1).endsWith(QStringLiteral("<br>вторая")), qPrintable(parts.at(1)));
    QCOMPARE(parts.at(2),
        QStringLiteral("<b><i>Салон&nbsp;&quot;Дом&quot;&nbsp;&amp;&nbsp;Ко</i></b><hr><i>ИНН&nbsp;1<br>р/с&nbsp;2</i>"));
    // A value is never read again as a key.
    QCOMPARE(parts.at(3), QStringLiteral("#DATE"));
}

void TestDaoDocument::services()
{
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    QCOMPARE(form.ServicesHtml(), QString());
    Child<QTableWidget>(&form, "assemblingServicesWidget")->item(0, 2)->setText(QStringLiteral("2"));
    QCOMPARE(form.ServicesHtml(),
        QStringLiteral("<table border = \"0\" cellpadding=\"0\" cellspacing=\"0\" width = \"100%\"><tr>"
                       "<td>Навеска&nbsp;полок <small><small>(150\u00A0руб. ×&nbsp;2)</small></small>"
                       "<td align = \"right\">300\u00A0руб.</td></tr></table>"));
    // Each row shows its own cost only, in the Russian way of writing money.
    Child<QTableWidget>(&form, "assemblingServicesWidget")->item(1, 2)->setText(QStringLiteral("10"));
    const QString cost = QStringLiteral("<td align = \"right\">%1\u00A0руб.</td>").arg(tvp::MoneyToShownText(12005));
    QVERIFY2(form.ServicesHtml().contains(cost), qPrintable(form.ServicesHtml()));
    QVERIFY(!form.ServicesHtml().contains(QLatin1Char('(') + QString::number(300)));
}

// A dealer copy of three hundred thousand services, all of them chosen in the project, and a
// terms table of a hundred thousand parts: the form and its order stay within a guard against
// runaway work, show what a form can, and leave every service in the project as it was.
void TestDaoDocument::hostileDealerData()
{
    auto project = Project();
    ValDir* dealer = project->FindDir(QStringLiteral("Dealer"));
    dealer->SetUnicodeString(QString(DealerData::termsTable), QStringLiteral("*|Срок|").repeated(50000));
    ValDir* services = dealer->FindDir(QStringLiteral("services"));
    ValDir* chosen = project->NewDir(QStringLiteral("services"));
    const int count = 300000;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Услуга %1").arg(i, 6, 10, QLatin1Char('0'));
        services->SetUnicodeString(name, QStringLiteral("10"));
        chosen->SetInt(name, 1);
    }
    QElapsedTimer timer;
    timer.start();
    LogCapture log;
    {
        DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
        QCOMPARE(
            Child<QTableWidget>(&form, "assemblingServicesWidget")->rowCount(), DeliveryAndAssemblingForm::MaxServices);
        // The fixture's two services come first by name and are not chosen.
        QCOMPARE(form.GetServicesTotal(), 10.0 * (DeliveryAndAssemblingForm::MaxServices - 2));
        QVERIFY(log.Has(QString::number(DeliveryAndAssemblingForm::MaxServices)));
        Child<QComboBox>(&form, "assemblingBox")->setCurrentIndex(1);
        const QString html = form.MakeDaoDocument(m_blockTemplate);
        QVERIFY(html.contains(QStringLiteral("[ASM_SERVICES_BLOCK]")));
        KeepOrders(&form, project.get());
        form.SaveData();
    }
    // Saving writes the shown rows, the fixture's two with 0, and leaves the rest as they were.
    QCOMPARE(chosen->GetValueNames().size(), count + 2);
    QCOMPARE(chosen->GetInt(QStringLiteral("Услуга 299999"), 0), 1);
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

void TestDaoDocument::missingTemplate()
{
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    LogCapture log;
    QCOMPARE(form.MakeDaoDocument(m_dir.filePath(QStringLiteral("none.html"))), QStringLiteral("cant load template file"));
    QCOMPARE(form.MakeDaoDocument(), QStringLiteral("cant load template file"));
    QCOMPARE(log.warnings.size(), 2);
}

void TestDaoDocument::demoTemplateToPdf()
{
    QTemporaryDir out;
    QString error;
    QVERIFY2(WriteDemoTemplates(out.path(), &error), qPrintable(error));
    const QString templatePath = out.filePath(QStringLiteral("templates/DAO.template.html"));
    QString text;
    {
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(file.readAll());
    }
    // Every block is closed by a line break, never by a key.
    for (const char* block : Blocks)
        QVERIFY2(text.contains(QStringLiteral("}%1#\n").arg(QLatin1String(block))), block);

    Constants c;
    c.divide = true;
    auto project = Project(c);
    DeliveryAndAssemblingForm form(nullptr, project.get(), 4000);
    Child<QLineEdit>(&form, "orderNumberEdit")->setText(QStringLiteral("ДМ-17"));
    Child<QLineEdit>(&form, "customerNameEdit")->setText(QStringLiteral("Иванов"));
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(1);
    Child<QSpinBox>(&form, "floorBox")->setValue(3);
    Child<QComboBox>(&form, "assemblingBox")->setCurrentIndex(1);
    Child<QTableWidget>(&form, "assemblingServicesWidget")->item(1, 2)->setText(QStringLiteral("1"));
    const QString html = form.MakeDaoDocument(templatePath);
    QVERIFY(!html.contains(QLatin1String("_BLOCK")));

    ProgramDocument document;
    document.setHtml(html);
    const QString pdf = out.filePath(QStringLiteral("dao.pdf"));
    QVERIFY2(tvp::PrintToPdf(&document, pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                 &error),
        qPrintable(error));
    const QString printed = PdfText(pdf).simplified();
    QVERIFY2(!printed.isEmpty(), "pdftotext read no text");
    // 700 below the minimum, split: 350 delivery + 100 carrying (2.5 %); 2 floors at 1 %: 80;
    // 350 assembling + 1200.5 for the service.
    for (const char* expected : { "№ ДМ-17", "Иванов", "Доставка по городу: 350 руб.", "= 100 руб.",
             "Итого за доставку: 450 руб.", "= 80 руб.", "Итого за подъем: 80 руб.", "Итого за сборку: 1 550,50 руб.",
             "Итого за доставку, подъем и сборку: 2 080,50 руб.", "(1 200,50 руб. × 1)",
             "Итого к оплате за мебель и услуги: 6 080,50 руб." })
        QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!printed.contains(QLatin1String("e+0")));
    // The number stays on the heading's line with its sign.
    const QStringList lines = PdfText(pdf).split(QLatin1Char('\n'));
    const auto numberLine = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) { return line.contains(QStringLiteral("ДМ-17")); });
    QVERIFY(numberLine != lines.cend());
    QVERIFY2(QRegularExpression(QStringLiteral("№\\s+ДМ-17")).match(*numberLine).hasMatch(), qPrintable(*numberLine));
    // The footer as the specification's: the program's one version and its years.
    const QString program = SpecificationDocument::ProgramInfo(QDate::currentDate()).remove(QRegularExpression(QStringLiteral("</?b>")));
    QVERIFY2(program.contains(QStringLiteral("© 2010–")) && printed.contains(program), qPrintable(printed));
    QVERIFY(!printed.contains(QLatin1String("Base")) && !printed.contains(QLatin1String("2010c")));
}

namespace {

// The order of a form with every service chosen, delivered, carried, lifted and assembled, as the
// program makes it (its template for the language installed, the dealer's logo, a shot), printed
// as the tool prints it: a landscape sheet.
// The form with every service chosen, delivered, carried, lifted and assembled.
void ChooseEverything(DeliveryAndAssemblingForm& form)
{
    FillRequired(form);
    Child<QLineEdit>(&form, "house")->setText(QStringLiteral("5"));
    Child<QComboBox>(&form, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(1);
    Child<QSpinBox>(&form, "floorBox")->setValue(3);
    for (int row = 0; row < Child<QTableWidget>(&form, "assemblingServicesWidget")->rowCount(); ++row)
        Child<QTableWidget>(&form, "assemblingServicesWidget")->item(row, 2)->setText(QStringLiteral("1"));
    Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("Позвонить за час."));
}

bool PrintOrder(const ValDir* project, DeliveryAndAssemblingForm& form, const QString& pdf, QString* error,
    const QString& templatePath = QString())
{
    ChooseEverything(form);
    QImage shot(800, 600, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const auto document = SendOrderDialog::MakeOrderDocument(form, project, shot, templatePath);
    if (!document)
        return false;
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(document.get(), layout, 96, 96);
    return tvp::PrintToPdf(document.get(), pdf, layout, error);
}

std::unique_ptr<ValDir> ProjectWithServices(int count)
{
    auto project = Project();
    ValDir* services = project->FindDir(QStringLiteral("Dealer"))->FindDir(QStringLiteral("services"));
    for (int i = 0; i < count; ++i)
        services->SetUnicodeString(QStringLiteral("Услуга %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("10"));
    return project;
}

// The page of the first word that begins text's words; -1 when none does.
int PageOf(const QList<QList<pdf::Word>>& pages, const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    for (int p = 0; p < pages.size(); ++p) {
        const QList<pdf::Word>& page = pages.at(p);
        for (qsizetype i = 0; i + words.size() <= page.size(); ++i) {
            bool all = true;
            for (qsizetype k = 0; k < words.size() && all; ++k)
                all = page.at(i + k).text == words.at(k);
            if (all)
                return p;
        }
    }
    return -1;
}


} // namespace

// How a marker is spelt decides, by one rule for the template's check and for the order, whether
// the services table is put there: sixteen after a table's last row nest each in the one before,
// so the check refuses them wherever the order would fill them.
void TestDaoDocument::markerSpellings_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("filled");
    // Only the names of the program's own tables the check takes for a table it may fill.
    QTest::addColumn<bool>("judged");
    QTest::newRow("as named") << QStringLiteral("#ASM_SERVICES_TABLE") << true << true;
    QTest::newRow("before a small letter") << QStringLiteral("#ASM_SERVICES_TABLEx") << true << true;
    QTest::newRow("before a full stop") << QStringLiteral("#ASM_SERVICES_TABLE.") << true << true;
    QTest::newRow("before a tag") << QStringLiteral("#ASM_SERVICES_TABLE<br>") << true << true;
    QTest::newRow("before a Cyrillic letter") << QStringLiteral("#ASM_SERVICES_TABLEЖ") << true << true;
    QTest::newRow("with a capital after") << QStringLiteral("#ASM_SERVICES_TABLEX") << false << false;
    QTest::newRow("with a digit after") << QStringLiteral("#ASM_SERVICES_TABLE1") << false << false;
    QTest::newRow("with an underscore after") << QStringLiteral("#ASM_SERVICES_TABLE_") << false << false;
    // Another name ending in "_TABLE" is no table of the program's.
    QTest::newRow("a longer table name") << QStringLiteral("#ASM_SERVICES_TABLE_TABLE") << false << false;
    QTest::newRow("an unknown table name") << QStringLiteral("#MY_TABLE") << false << false;
    QTest::newRow("in small letters") << QStringLiteral("#asm_services_table") << false << false;
}

void TestDaoDocument::markerSpellings()
{
    QFETCH(QString, marker);
    QFETCH(bool, filled);
    QFETCH(bool, judged);
    QVERIFY(judged || !filled);
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    ChooseEverything(form);
    const QString table = form.ServicesHtml();
    QVERIFY(!table.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("spelling.html"));

    QVERIFY(WriteText(path, QStringLiteral("<p>") + marker + QStringLiteral("</p>")));
    const QString alone = form.MakeDaoDocument(path);
    QCOMPARE(alone.contains(table), filled);
    if (!filled)
        QCOMPARE(alone, QStringLiteral("<p>") + marker + QStringLiteral("</p>"));

    QVERIFY(WriteText(path, QStringLiteral("<table border=1><tr><td>#ON</td></tr>") + marker.repeated(16) + QStringLiteral("</table>")));
    QElapsedTimer timer;
    timer.start();
    LogCapture log;
    const QString nested = form.MakeDaoDocument(path);
    QCOMPARE(nested == QStringLiteral("cant load template file"), judged);
    if (!judged) {
        QCOMPARE(nested.count(marker), 16);
        ProgramDocument document;
        document.setHtml(nested);
        QVERIFY(tvp::DocumentPages(&document) <= tvp::MaxDocumentPages);
    }
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

// What a dealer's template holds keeps to the page's width in the printed order, the customer
// and the costs on it.
void TestDaoDocument::templateMarkupKeepsToPageWidth_data()
{
    QTest::addColumn<QString>("markup");
    QTest::newRow("a table 100,000 % wide") << QStringLiteral("<table width=100000% border=1><tr><td>Широко</td></tr></table>");
    QTest::newRow("a table of 200 columns")
        << QStringLiteral("<table border=1><tr>") + QStringLiteral("<td>ячейка</td>").repeated(200) + QStringLiteral("</tr></table>");
    QTest::newRow("letter spacing of a million em") << QStringLiteral("<p style=\"letter-spacing:1000000em\">Разрядка</p>");
    QTest::newRow("a list indented 100 steps") << QStringLiteral("<ol style=\"-qt-list-indent:100\"><li>Пункт</li></ol>");
}

void TestDaoDocument::templateMarkupKeepsToPageWidth()
{
    QFETCH(QString, markup);
    QTemporaryDir out;
    QString error;
    QVERIFY2(WriteDemoTemplates(out.path(), &error), qPrintable(error));
    const QString path = out.filePath(QStringLiteral("templates/DAO.template.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Before the order's own tables, and once more inside its costs' cell.
    text.replace(QStringLiteral("#CUSTOMER_NAME"), QStringLiteral("#CUSTOMER_NAME") + markup);
    text.replace(QStringLiteral("#ASM_TOTAL_COST"), QStringLiteral("#ASM_TOTAL_COST") + markup);
    QVERIFY(WriteText(path, text));

    auto project = ProjectWithServices(2);
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    ChooseEverything(form);
    QImage shot(800, 600, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const auto document = SendOrderDialog::MakeOrderDocument(form, project.get(), shot, path);
    QVERIFY(document);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(document.get(), layout, 96, 96);
    QVERIFY(!tvp::PastPageWidth(document.get()));
    const QString past = document_tables::PastThePage(document.get());
    QVERIFY2(past.isEmpty(), qPrintable(past));
    QVERIFY(document->toPlainText().contains(QStringLiteral("Итого за сборку")));
}

void TestDaoDocument::orderPages_data()
{
    QTest::addColumn<int>("services");
    QTest::addColumn<bool>("inFrame");
    // One page; the services' frame and the closing part past the first page; its rows over two.
    for (int count : {0, 6, 12, 48, 60, 87})
        QTest::addRow("%d more services in the frame", count) << count << true;
    // A dealer's template with the services' table of its own under the frame: its rows over
    // two and three pages.
    for (int count : {30, 60, 120})
        QTest::addRow("%d more services under the frame", count) << count << false;
}

// The order over one to three pages: each service row as tall as its line, the services' end
// with the assembling total, and the closing part (the totals, notes and signatures) on one page
// with the end of the services, never alone.
void TestDaoDocument::orderPages()
{
    QFETCH(int, services);
    QFETCH(bool, inFrame);
    QString error;
    QVERIFY2(WriteDemoTemplates(m_dir.path(), &error), qPrintable(error));
    QString templatePath = m_dir.filePath(QStringLiteral("templates/DAO.template.html"));
    if (!inFrame) {
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        const QString block = QStringLiteral("#ASM_SERVICES_BLOCK{\n<p>Дополнительные услуги:</p>\n#ASM_SERVICES_TABLE\n"
                                             "}ASM_SERVICES_BLOCK#\n");
        QVERIFY(text.contains(block));
        text.remove(block);
        const QString totals = QStringLiteral("<p><b>Итого за доставку, подъем и сборку:");
        text.replace(totals, QStringLiteral("#ASM_SERVICES_BLOCK{\n<p><b>Дополнительные услуги:</b></p>\n#ASM_SERVICES_TABLE\n"
                                            "}ASM_SERVICES_BLOCK#\n") + totals);
        templatePath = m_dir.filePath(QStringLiteral("services-under.html"));
        QVERIFY(WriteText(templatePath, text));
    }
    auto project = ProjectWithServices(services);
    DeliveryAndAssemblingForm form(nullptr, project.get(), 4000);
    const QString pdf = m_dir.filePath(QStringLiteral("order%1.pdf").arg(services));
    QVERIFY2(PrintOrder(project.get(), form, pdf, &error, templatePath), qPrintable(error));
    const QList<QList<pdf::Word>> pages = pdf::PageWords(pdf);
    QVERIFY2(!pages.isEmpty(), "pdftotext read no page");

    // The service rows in order, and their tops page by page.
    QList<int> pageOfRow;
    QList<QList<qreal>> tops(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QList<pdf::Word>& page = pages.at(p);
        for (qsizetype i = 0; i + 1 < page.size(); ++i) {
            if (page.at(i).text != QStringLiteral("Услуга"))
                continue;
            QCOMPARE(page.at(i + 1).text.toInt(), int(pageOfRow.size()));
            pageOfRow << p;
            tops[p] << page.at(i).box.top();
        }
    }
    QCOMPARE(int(pageOfRow.size()), services);
    qreal line = 0;
    for (const QList<qreal>& page : tops) {
        for (qsizetype i = 0; i + 1 < page.size(); ++i)
            line = line > 0 ? std::min(line, page.at(i + 1) - page.at(i)) : page.at(i + 1) - page.at(i);
    }
    for (int p = 0; p < pages.size(); ++p) {
        for (qsizetype i = 0; i + 1 < tops.at(p).size(); ++i) {
            const qreal height = tops.at(p).at(i + 1) - tops.at(p).at(i);
            QVERIFY2(height < line * 1.5,
                qPrintable(QStringLiteral("page %1: a row %2 pt tall, a line is %3 pt").arg(p + 1).arg(height).arg(line)));
        }
    }
    const int last = services > 0 ? pageOfRow.last() : PageOf(pages, QStringLiteral("Навеска полок"));
    QVERIFY(last >= 0);
    if (inFrame)
        QCOMPARE(PageOf(pages, QStringLiteral("Итого за сборку:")), last);
    else
        QCOMPARE(PageOf(pages, QStringLiteral("Дополнительные услуги:")), PageOf(pages, QStringLiteral("Навеска полок")));
    for (const char* closing : {"Итого за доставку, подъем и сборку:", "Итого к оплате за мебель и услуги:", "Примечания:",
             "Заказчик", "Товел Дизайн"})
        QCOMPARE(PageOf(pages, QString::fromUtf8(closing)), last);
    QCOMPARE(last, int(pages.size()) - 1);
    // Within a page of the fewest the rows need.
    QVERIFY(int(pages.size()) <= 2 + services / 40);
}

// With English chosen the order, as the program makes it from the form (the English template,
// the form's texts, the services' prices and the page numbers), is English: Russian stands only
// where the customer's, the dealer's and the form's own entries do.
void TestDaoDocument::englishOrder()
{
    QString error;
    QVERIFY2(WriteDemoTemplates(m_dir.path(), &error), qPrintable(error));
    auto project = ProjectWithServices(60);
    fixture::UseDocumentLanguage(tvp::Language::English);
    bool printed = false;
    const QString pdf = m_dir.filePath(QStringLiteral("english.pdf"));
    QStringList data = {QStringLiteral("ЗК-4711 Анна Иванов Пётр Тверь Садовая Позвонить за час.")};
    {
        DeliveryAndAssemblingForm form(nullptr, project.get(), 4000);
        printed = PrintOrder(project.get(), form, pdf, &error);
    }
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    QVERIFY2(printed, qPrintable(error));
    const QStringList pages = pdf::PageTexts(pdf);
    QVERIFY2(!pages.isEmpty(), "pdftotext read no page");
    const ValDir* dealer = project->FindDir(QStringLiteral("Dealer"));
    for (const ValDir* dir : {dealer, static_cast<const ValDir*>(dealer->FindDir(QStringLiteral("services")))}) {
        for (const QString& name : dir->GetValueNames())
            data << name << dir->GetUnicodeString(name, QString());
    }
    const QString text = pages.join(QLatin1Char('\n'));
    const QStringList russian = pdf::RussianWordsBesides(text, data);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QStringLiteral(", ")) + QLatin1Char('\n') + text));
    // (The heading may break before "No.", which keeps to its number.)
    for (const char* english : {"Delivery and assembling order", "No. ЗК-4711", "Customer:", "Delivery total:", "Assembling total:",
             "Total to pay for the furniture and services:", "Notes:"})
        QVERIFY2(text.contains(QString::fromUtf8(english)), english);
    QVERIFY(pages.size() > 1);
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(pages.at(p).contains(pdf::EnglishPageNumberLabel(p + 1, int(pages.size()))), qPrintable(pages.at(p)));
}

// The order's amounts and the dealer's rates as the language it is made in writes them, whatever
// mark the dealer data use: money grouped by thousands with kopecks of two digits or none.
void TestDaoDocument::amountsInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shown");
    // '_' stands for a no-break space.
    QTest::newRow("Russian") << int(tvp::Language::Russian)
                             << QStringLiteral("106_548|2,5|2_663,70|17,50|52,50|5_166,70|(1_200,50_руб. ×&nbsp;1)");
    QTest::newRow("English") << int(tvp::Language::English)
                             << QStringLiteral("106,548|2.5|2,663.70|17.50|52.50|5,166.70|(1,200.50_RUB ×&nbsp;1)");
}

void TestDaoDocument::amountsInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, shown);
    shown.replace(QLatin1Char('_'), QChar::Nbsp);
    const QString path = m_dir.filePath(QStringLiteral("amounts.html"));
    QVERIFY(WriteText(path, QStringLiteral("#GROSS_ORDER_COST|#DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE|#DELIVERY_FROM_CAR_TO_ENTRANCE_COST|"
                                           "#SUBURB_DELIVERY_PRICE|#SUBURB_DELIVERY_COST|#DELIVERY_TOTAL_COST|#ASM_SERVICES_TABLE")));
    auto project = Project(MixedMarks());
    fixture::UseDocumentLanguage(tvp::Language(language));
    QString document;
    {
        DeliveryAndAssemblingForm form(nullptr, project.get(), 106548);
        FillRequired(form);
        ChooseEveryCost(form);
        document = form.MakeDaoDocument(path);
    }
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    const QStringList parts = shown.split(QLatin1Char('|'));
    const QStringList made = document.split(QLatin1Char('|'));
    QCOMPARE(made.mid(0, 6), parts.mid(0, 6));
    QVERIFY2(made.value(6).contains(parts.at(6)), qPrintable(made.value(6)));
}

// No line of the order parts a number from its label or from its unit, whatever it prints: every
// breakable space has no number after it (but after a list's comma) and no unit or word after a
// number. The lifts give the two sets of lifting rows; the discount its rows.
void TestDaoDocument::numbersKeepTheirLabels_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("lift");
    for (const int lift : { 1, 4 }) {
        QTest::addRow("ru lift %d", lift) << int(tvp::Language::Russian) << lift;
        QTest::addRow("en lift %d", lift) << int(tvp::Language::English) << lift;
    }
}

void TestDaoDocument::numbersKeepTheirLabels()
{
    QFETCH(int, language);
    QFETCH(int, lift);
    QString error;
    QVERIFY2(WriteDemoTemplates(m_dir.path(), &error), qPrintable(error));
    auto project = Project(MixedMarks());
    orders::OrderPricing pricing;
    pricing.grossCost = 106548;
    pricing.furnitureCost = 93229.5;
    pricing.discount = 12.5;
    fixture::UseProgramLanguage(tvp::Language(language));
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    DeliveryAndAssemblingForm form(nullptr, project.get(), pricing);
    FillRequired(form);
    ChooseEveryCost(form);
    Child<QLineEdit>(&form, "customerEmail")->setText(QStringLiteral("ivanov@example.org"));
    Child<QLineEdit>(&form, "customerHomeEdit")->setText(QStringLiteral("+7 495 000-00-00"));
    for (const char* field : { "house", "apartment", "entranceNumber", "entranceCipher" })
        Child<QLineEdit>(&form, field)->setText(QStringLiteral("17"));
    Child<QComboBox>(&form, "metro")->setEditText(QStringLiteral("Сокол 2"));
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(lift);
    Child<QSpinBox>(&form, "boxNumberBox")->setValue(3);
    Child<QTableWidget>(&form, "assemblingServicesWidget")->item(0, 2)->setText(QStringLiteral("21"));
    Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("Позвонить за 1 час."));
    const QString html = form.MakeDaoDocument();
    QVERIFY(!html.contains(QLatin1String("_BLOCK")) && html.contains(QStringLiteral("×")));

    ProgramDocument document;
    document.setHtml(html);
    static const QRegularExpression number(QStringLiteral("^\\+?\\d"));
    QStringList parted;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A line break within a paragraph starts a line as a cell does.
        for (const QString& line : block.text().split(QChar::LineSeparator)) {
            for (qsizetype at = line.indexOf(QLatin1Char(' ')); at > 0; at = line.indexOf(QLatin1Char(' '), at + 1)) {
                const QChar before = line.at(at - 1);
                const QString after = line.mid(at + 1);
                const bool numberAfter = number.match(after).hasMatch() && before != QLatin1Char(',');
                const bool unitAfter = before.isDigit() && !after.isEmpty()
                    && (after.at(0).isLetter() || after.at(0) == QLatin1Char('%'));
                if (numberAfter || unitAfter)
                    parted << line.left(at) + QStringLiteral(" / ") + after;
            }
        }
    }
    QVERIFY2(parted.isEmpty(), qPrintable(parted.join(QLatin1Char('\n'))));
    // Each count with its word in the language's plural form.
    const QStringList counts = language == int(tvp::Language::Russian)
        ? QStringList { QStringLiteral("3_элемента"), QStringLiteral("3_эт.") }
        : QStringList { QStringLiteral("3_elements"), QStringLiteral("3_floors") };
    for (QString count : counts) {
        count.replace(QLatin1Char('_'), QChar::Nbsp);
        if (lift == 4 || count.contains(QStringLiteral("эт.")) || count.contains(QStringLiteral("floors")))
            QVERIFY2(document.toRawText().contains(count), qPrintable(count));
    }
}

void TestDaoDocument::orderFitsItsPage_data()
{
    QTest::addColumn<QSize>("shot");
    QTest::addColumn<int>("services");
    // The view's picture of the program's window at 1024 x 768 and at 1600 x 1000.
    for (const QSize shot : {QSize(1004, 560), QSize(1580, 790), QSize(600, 600)}) {
        for (const int services : {0, 6, 60})
            QTest::addRow("shot %dx%d, %d more services", shot.width(), shot.height(), services) << shot << services;
    }
}

// The order with every cost chosen, laid out as the preview and the tool lay it out: the room's
// picture gives way so that the order keeps to one page; an order that still takes more names
// itself, its number and date, on every page.
void TestDaoDocument::orderFitsItsPage()
{
    QFETCH(QSize, shot);
    QFETCH(int, services);
    auto project = ProjectWithServices(services);
    DeliveryAndAssemblingForm form(nullptr, project.get(), 4000);
    ChooseEverything(form);
    QImage picture(shot, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const auto document = SendOrderDialog::MakeOrderDocument(form, project.get(), picture);
    QVERIFY(document);
    ProgramPagedDocument pages(document);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    const QString pdf = m_dir.filePath(QStringLiteral("fitted.pdf"));
    QString error;
    QVERIFY2(tvp::LayOutAndWritePdf(pages, pdf, layout, &error), qPrintable(error));
    if (services == 0)
        QCOMPARE(pages.PageCount(), 1);
    const QStringList texts = pdf::PageTexts(pdf);
    QVERIFY2(!texts.isEmpty(), "pdftotext read no page");
    QCOMPARE(int(texts.size()), pages.PageCount());
    for (int p = 1; p < texts.size(); ++p) {
        const QString text = texts.at(p).simplified();
        QVERIFY2(text.contains(QStringLiteral("Заказ на доставку и сборку № ЗК-4711 от")), qPrintable(text));
    }
}

void TestDaoDocument::longWordsStayOnPage_data()
{
    QTest::addColumn<QString>("field");
    for (const char* field : {"customerNameEdit", "street", "notesEdit", "service"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

// A word of 110 letters, wherever the order prints it, breaks within its column: every table
// of the order stays within its landscape page.
void TestDaoDocument::longWordsStayOnPage()
{
    QFETCH(QString, field);
    const QString word = QStringLiteral("Сверхдлинноеслово").repeated(7).left(110);
    auto project = Project();
    if (field == QLatin1String("service"))
        project->FindDir(QStringLiteral("Dealer"))->FindDir(QStringLiteral("services"))->SetUnicodeString(word, QStringLiteral("10"));
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    FillRequired(form);
    Child<QLineEdit>(&form, "house")->setText(QStringLiteral("5"));
    if (field == QLatin1String("notesEdit"))
        Child<QTextEdit>(&form, "notesEdit")->setPlainText(word);
    else if (field == QLatin1String("service")) {
        auto* table = Child<QTableWidget>(&form, "assemblingServicesWidget");
        for (int row = 0; row < table->rowCount(); ++row)
            table->item(row, 2)->setText(QStringLiteral("1"));
    } else
        Child<QLineEdit>(&form, qPrintable(field))->setText(QStringLiteral("Иванов ") + word);
    QImage shot(800, 600, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const auto document = SendOrderDialog::MakeOrderDocument(form, project.get(), shot);
    QVERIFY(document);
    QVERIFY(document->toPlainText().contains(word.left(12)));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(document.get(), layout, 96, 96);
    const QString past = document_tables::PastThePage(document.get());
    QVERIFY2(past.isEmpty(), qPrintable(past));
}

void TestDaoDocument::hostileValuesKeepToPage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // The style the template gives the notes ("" for the demo template as it is).
    QTest::addColumn<QString>("style");
    const QString feeds = QStringLiteral("a") + QString(20000, QLatin1Char('\n')) + QStringLiteral("b");
    const QString tabs = QStringLiteral("a") + QString(20000, QLatin1Char('\t')) + QStringLiteral("b");
    for (const char* field : {"street", "notes", "customer", "orderNumber"})
        QTest::newRow(qPrintable(QStringLiteral("%1: line feeds").arg(QLatin1String(field)))) << QString::fromLatin1(field) << feeds << QString();
    for (const char* style : {"white-space:pre-wrap", "white-space:pre-wrap; word-spacing:600px", "letter-spacing:600px"})
        QTest::newRow(qPrintable(QStringLiteral("notes: tabs in %1").arg(QLatin1String(style))))
            << QStringLiteral("notes") << tabs << QString::fromLatin1(style);
    QTest::newRow("notes: words joined") << QStringLiteral("notes") << QStringLiteral("слово ").repeated(300) << QString();
}

// Whatever the project's values hold, in whatever style the template puts them, the order keeps
// to a page or two within the page's width, its number on the first, and says what it cut.
void TestDaoDocument::hostileValuesKeepToPage()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, style);
    QString error;
    QVERIFY2(WriteDemoTemplates(m_dir.path(), &error), qPrintable(error));
    const QString templatePath = m_dir.filePath(QStringLiteral("templates/DAO.template.html"));
    if (!style.isEmpty()) {
        QFile file(templatePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        QVERIFY(text.contains(QStringLiteral("#NOTES")));
        text.replace(QStringLiteral("#NOTES"), QStringLiteral("<span style=\"%1\">#NOTES</span>").arg(style));
        QVERIFY(WriteText(templatePath, text));
    }
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    FillRequired(form);
    OrderRecord order = form.GetRecord();
    const QMap<QString, QString*> fields = {{QStringLiteral("street"), &order.street}, {QStringLiteral("notes"), &order.notes},
        {QStringLiteral("customer"), &order.customer}, {QStringLiteral("orderNumber"), &order.orderNumber}};
    *fields.value(field) = value;
    if (field != QLatin1String("orderNumber"))
        order.orderNumber = QStringLiteral("ЗК-4711");
    QImage shot(800, 600, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const auto document = OrderDocument::MakeOrderDocument(
        order, form.GetPricing(), form.GetChoiceNames(), project.get(), shot, templatePath);
    QVERIFY(document);
    ProgramPagedDocument pages(document);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    pages.LayOut(layout, 96, 96);
    QVERIFY2(pages.PageCount() <= 4, qPrintable(QString::number(pages.PageCount())));
    auto* laidOut = const_cast<ProgramDocument*>(&pages.GetLaidOut());
    QVERIFY(!tvp::PastPageWidth(laidOut));
    const QString past = document_tables::PastThePage(laidOut);
    QVERIFY2(past.isEmpty(), qPrintable(past));
    const bool cut = value.size() > tvp::MaxValueCost || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\t'));
    QCOMPARE(laidOut->toPlainText().contains(QStringLiteral("[обрезано символов: ")), cut);
    QVERIFY(laidOut->RunningName().size() < tvp::MaxValueCost + 200);
    if (field != QLatin1String("orderNumber")) {
        const QTextCursor number = laidOut->find(QStringLiteral("ЗК-4711"));
        QVERIFY(!number.isNull());
        QVERIFY(laidOut->documentLayout()->blockBoundingRect(number.block()).top() < laidOut->pageSize().height());
    }
}

void TestDaoDocument::oneLineValuesKeepFirstPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Every text of the order typed on one line, found by class: a value the record keeps as text.
    const QString fed = QStringLiteral("Ы7") + QString(50, QLatin1Char('\n')) + QStringLiteral("Ж9");
    int found = 0;
    for (const QLatin1String key : OrderRecord::Keys()) {
        ValDir project(nullptr, QStringLiteral("root"));
        project.SetUnicodeString(key, fed);
        ValDir written(nullptr, QStringLiteral("root"));
        OrderRecord::Read(&project).Write(&written);
        if (written.GetValues().value(key).type != ValUnicodeString || written.GetUnicodeString(key, QString()) != fed
            || !OrderRecord::IsOneLine(key))
            continue;
        ++found;
        QTest::addRow("%s: 50 line feeds", key.data()) << QString(key) << fed;
        QTest::addRow("%s: a line feed first", key.data()) << QString(key) << QStringLiteral("\nЫ7-7777");
        QTest::addRow("%s: a tab and a blank first, tabs and a separator inside", key.data())
            << QString(key) << QStringLiteral("\t Ы7\t\tПётр") + QChar(QChar::LineSeparator) + QStringLiteral("Ж9\r\n");
    }
    QVERIFY(found >= 14);
    QTest::newRow("street: 300 letters") << QStringLiteral("street") << QStringLiteral("Ш").repeated(300);
    QTest::newRow("street: 300 letters in words") << QStringLiteral("street") << QStringLiteral("улица ").repeated(50);
}

// A one-line value with line feeds or tabs pasted in, before it or inside it, is printed whole on
// one line; a long one wraps. Either way the order's first page holds its table's start and the
// specification's its table's head: no page is left with a title alone, none more than half
// empty before the table.
void TestDaoDocument::oneLineValuesKeepFirstPage()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Every cost chosen, six services and notes: an order of a full page.
    auto project = ProjectWithServices(6);
    DeliveryAndAssemblingForm form(nullptr, project.get(), 4000);
    ChooseEverything(form);
    Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("Позвонить за час до приезда.\nДомофон не работает."));
    ValDir stored(nullptr, QStringLiteral("root"));
    form.GetRecord().Write(&stored);
    stored.SetUnicodeString(key, value);
    const OrderRecord order = OrderRecord::Read(&stored);
    QCOMPARE(order.Printed().notes, order.notes);
    // Printed, the value keeps its text on one line: blanks and breaks at its ends trimmed, those
    // inside it blanks, nothing cut. The order prints every text of the form (the building is the
    // project options' alone), the specification the order's number and the customer at least.
    const QString printed = value.simplified();
    const auto onOneLine = [&](const QStringList& pages, bool required) {
        const QString all = pages.join(QLatin1Char(' '));
        if (!value.contains(QStringLiteral("Ы7")))
            return true;
        if (all.contains(QStringLiteral("обрезано символов")))
            return false;
        if (!all.contains(QStringLiteral("Ы7")))
            return !required;
        for (const QString& page : pages) {
            for (const QString& line : page.split(QLatin1Char('\n'))) {
                if (line.simplified().contains(printed))
                    return true;
            }
        }
        return false;
    };

    // Without a picture of the room, as the tool prints it.
    const QImage shot;
    const auto document = OrderDocument::MakeOrderDocument(order, form.GetPricing(), form.GetChoiceNames(), project.get(), shot);
    QVERIFY(document);
    ProgramPagedDocument pages(document);
    QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    landscape.setMode(QPageLayout::FullPageMode);
    const QString orderPdf = m_dir.filePath(QStringLiteral("one-line-order.pdf"));
    QString error;
    QVERIFY2(tvp::LayOutAndWritePdf(pages, orderPdf, landscape, &error), qPrintable(error));
    const QStringList orderPages = pdf::PageTexts(orderPdf);
    QVERIFY2(!orderPages.isEmpty(), "pdftotext read no page");
    const QString first = orderPages.first().simplified();
    QVERIFY2(first.contains(QStringLiteral("Доставка:")) && first.contains(QStringLiteral("Сборка:")), qPrintable(first));
    QVERIFY(orderPages.size() <= 2);
    QVERIFY2(onOneLine(orderPages, key != QLatin1String("building")), qPrintable(orderPages.join(QLatin1Char(' ')).simplified().left(600)));

    // The specification of the same project: its table begins on the first page.
    order.Write(project.get());
    ReportData report;
    ReportEntry row;
    row.m_cipher = QStringLiteral("C-10");
    row.m_name = QStringLiteral("Стул");
    row.m_price = 1000;
    row.m_quantity = 2;
    report.m_items << row;
    SpecificationPagedDocument specification;
    specification.SetContent(report, project.get(), QImage(), shot);
    QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    portrait.setMode(QPageLayout::FullPageMode);
    const QString specPdf = m_dir.filePath(QStringLiteral("one-line-spec.pdf"));
    QVERIFY2(tvp::LayOutAndWritePdf(specification, specPdf, portrait, &error), qPrintable(error));
    const QStringList specPages = pdf::PageTexts(specPdf);
    QVERIFY(!specPages.isEmpty());
    QVERIFY2(specPages.first().contains(QStringLiteral("Шифр")), qPrintable(specPages.first().simplified().left(400)));
    QVERIFY2(onOneLine(specPages, key == QLatin1String("orderNumber") || key == QLatin1String("customer")), qPrintable(specPages.join(QLatin1Char(' ')).simplified().left(600)));
}

QTEST_MAIN(TestDaoDocument)
#include "test_dao_document.moc"
