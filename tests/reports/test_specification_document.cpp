#include "demo_project_fixture.h"
#include "hostile_values.h"
#include "document_tables.h"
#include "page_width.h"
#include "log_capture.h"
#include "program_language.h"
#include "pdf_tools.h"
#include "price_spellings.h"
#include "outside_tools.h"

#include "dealer_data.h"
#include "dealer_info.h"
#include "document_output.h"
#include "document_template.h"
#include "module_instance.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "preview_dialog.h"
#include "program_globals.h"
#include "program_translation.h"
#include "report_dialog.h"
#include "document_language.h"
#include "report_data.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "specification_document.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QAbstractTextDocumentLayout>
#include <QTextFrame>
#include <QTextTable>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

// The specification document over the demo content's template, its safety against texts of the
// project, and the PDF core.
class TestSpecificationDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fillers();
    void credentials();
    void discountRow_data();
    void discountRow();
    void discountAddsUp();
    void fullAmounts();
    void lineCoefficientSpellings_data();
    void lineCoefficientSpellings();
    void footnotes();
    void designInfo();
    void noTemplateOrDealer();
    void fittedSizes_data();
    void fittedSizes();
    void textsStayText();
    void documentsLoadNoFile();
    void contactsOnSmallPaper_data();
    void contactsOnSmallPaper();
    void demoPdf();
    void longTablePdf();
    void pagedForEachPage();
    void discountedFirstPageFilled();
    void variedRowsOnOneLine();
    void closingWithTheLastRows_data();
    void closingWithTheLastRows();
    void longWordsStayOnPage_data();
    void longWordsStayOnPage();
    void hostileValuesKeepToPage_data();
    void hostileValuesKeepToPage();
    void englishSpecification_data();
    void englishSpecification();
    void amountsInEachLanguage_data();
    void amountsInEachLanguage();
    void amountsWholeOnEveryPaper_data();
    void amountsWholeOnEveryPaper();
    void headingsStayWithText();
    void landscapePdf();
    void pdfFailures();
    void pdfSuffix_data();
    void pdfSuffix();

private:
    // projectFile: the project's file as the window names it ("" while it has none).
    QString Html(const QString& projectFile = QString()) const
    {
        return SpecificationDocument::MakeSpecificationHtml(*m_report, m_project.get(),
            m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")), projectFile);
    }
    ValDir* Dealer() const { return m_project->FindDir(QStringLiteral("Dealer")); }
    void Reload()
    {
        m_report = ModuleInstance::CollectReportData(m_scene);
        m_report->LoadPriceSettings(m_project.get());
    }

    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<ValDir> m_project;
    std::shared_ptr<ReportData> m_report;
    QTemporaryDir m_out;
};

namespace {

ReportEntry Row(const QString& cipher, double price, int mark)
{
    ReportEntry row;
    row.m_cipher = cipher;
    row.m_material = QStringLiteral("Null");
    row.m_price = price;
    row.m_quantity = 1;
    row.m_cost = price;
    row.m_mark = mark;
    return row;
}

// Amounts as a customer's document writes them: the blanks between thousands do not break.
QString Money(QString text)
{
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

// Rows "VC-0001" on with a discount, every seventh with a name over two lines.
ReportData LongReport(int rows)
{
    ReportData report;
    report.m_discount = 5.0;
    for (int i = 1; i <= rows; ++i) {
        ReportEntry row = Row(QStringLiteral("VC-%1").arg(i, 4, 10, QLatin1Char('0')), 1000.0 * i + 0.25, i % 3);
        row.m_name = i % 7 == 0 ? QStringLiteral("Шкаф-купе с зеркальными дверями и подсветкой, глубина 600 мм")
                                : QStringLiteral("Стул");
        row.m_quantity = i % 5 + 1;
        report.m_items.append(row);
    }
    return report;
}

// A row "N VC-NNNN" of a specification's pages, its number and code on one line.
struct RowOnPage
{
    int number;
    int code;
    int page;
};

// The rows of the pages' texts, in the pages' order.
QList<RowOnPage> RowsOnPages(const QStringList& pages)
{
    static const QRegularExpression rowLine(QStringLiteral("^\\s*(\\d+)\\s+VC-(\\d{4})\\b"));
    QList<RowOnPage> rows;
    for (int p = 0; p < pages.size(); ++p) {
        for (const QString& line : pages.at(p).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = rowLine.match(line);
            if (match.hasMatch())
                rows.append({match.captured(1).toInt(), match.captured(2).toInt(), p});
        }
    }
    return rows;
}

QString WritePng(const QString& path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "PNG");
    return path;
}

} // namespace

void TestSpecificationDocument::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    QVERIFY(m_out.isValid());
}

void TestSpecificationDocument::cleanupTestCase()
{
    ClearDealerInfo();
    m_demo.Close();
}

void TestSpecificationDocument::init()
{
    m_project = m_demo.PlaceProject(m_scene);
    QVERIFY(m_project);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    Reload();
}

void TestSpecificationDocument::cleanup()
{
    m_scene.Clear();
    ResetSceneState();
    ClearDealerInfo();
}

void TestSpecificationDocument::fillers()
{
    ValDir bare(nullptr, QStringLiteral("root"));
    bare.NewDir(QStringLiteral("Dealer"));
    const QString html = SpecificationDocument::MakeSpecificationHtml(*m_report, &bare,
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QVERIFY(html.contains(QStringLiteral("№&nbsp;________<")));
    // No order date yet: the document is dated today, never left blank.
    QVERIFY(html.contains(QStringLiteral("от&nbsp;") + tvp::EscapeHtmlNoBreak(tvp::DocumentDate(QDate::currentDate()))));
    QVERIFY(html.contains(QStringLiteral("Заказчик:</b> ________________<br></p>")));
    QVERIFY(html.contains(QStringLiteral("Дизайнер:</b> ________________<")));
    // Only the picture sizes are left, for the window's second pass.
    QString rest = html;
    for (const char* key : {"#DEALER_LOGO_WIDTH", "#DEALER_LOGO_HEIGHT", "#SHOT_WIDTH", "#SHOT_HEIGHT"})
        rest.remove(QLatin1String(key));
    QVERIFY2(!rest.contains(QLatin1Char('#')), qPrintable(rest));
}

void TestSpecificationDocument::credentials()
{
    for (const char* key : {"email", "phoneNumber", "phoneNumber1", "phoneNumber2"})
        m_project->SetUnicodeString(QLatin1String(key), QString());
    m_project->SetUnicodeString(QStringLiteral("phoneNumber"), QStringLiteral("1"));
    m_project->SetUnicodeString(QStringLiteral("phoneNumber2"), QStringLiteral("2"));
    // Each label keeps its number on its line; the line breaks between contacts.
    QVERIFY(Html().contains(QStringLiteral("<b>Моб.&nbsp;тел.:</b>&nbsp;1, <b>Раб.&nbsp;тел.:</b>&nbsp;2")));
    // The dealer's properties keep their line breaks; the name is escaped too.
    Dealer()->SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("A&B"));
    QVERIFY(Html().contains(QStringLiteral("<b><i>A&amp;B</i></b><br><i>ИНН&nbsp;0000000000,")));
}

void TestSpecificationDocument::discountRow_data()
{
    QTest::addColumn<float>("discount");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("discountKey");
    QTest::newRow("none") << 0.0f << QStringList {"Итого, руб:", "63 742"} << "Скидка:&nbsp;0&nbsp;%";
    QTest::newRow("within 0.001") << 0.0005f << QStringList {"Итого, руб:", "63 742"} << "Скидка:&nbsp;0,0005&nbsp;%";
    // The discount's amount is what the discounted rows take off: the rows are rounded up one
    // by one, so it is less than 5% of the total.
    QTest::newRow("five") << 5.0f
                          << QStringList {"Итого без скидки, руб:", "63 742", "Скидка 5\u00A0%, руб:", "3 178",
                                 "Итого с учетом скидки 5\u00A0%, руб:", "60 564"}
                          << "Скидка:&nbsp;5&nbsp;%";
    QTest::newRow("surcharge") << -5.0f
                               << QStringList {"Итого без скидки, руб:", "63 742", "Скидка -5\u00A0%, руб:", "-3 193",
                                      "Итого с учетом скидки -5\u00A0%, руб:", "66 935"}
                               << "Скидка:&nbsp;-5&nbsp;%";
}

void TestSpecificationDocument::discountRow()
{
    QFETCH(float, discount);
    QFETCH(QStringList, totals);
    QFETCH(QString, discountKey);
    m_project->SetFloat(QStringLiteral("discount"), discount);
    Reload();
    const QString html = Html();
    QString expected;
    for (qsizetype i = 0; i + 1 < totals.size(); i += 2) {
        expected += QStringLiteral("<tr><td colspan=\"%1\" align=\"right\"><b>%2</b></td><td align=\"right\" nowrap><b>%3</b></td></tr>")
                        .arg(totals.size() == 2 ? 7 : 8)
                        .arg(totals.at(i), Money(totals.at(i + 1)));
    }
    QVERIFY2(html.contains(expected + QStringLiteral("</table>")), qPrintable(html));
    QCOMPARE(html.contains(QStringLiteral("Цена со скидкой")), totals.size() > 2);
    QVERIFY(html.contains(discountKey));
}

// With a discount each row shows its discounted price and its discounted amount; the amount to
// pay is the sum of the amounts printed, and the discount what they take off the total.
void TestSpecificationDocument::discountAddsUp()
{
    m_project->SetFloat(QStringLiteral("discount"), 5.0f);
    Reload();
    const QString table = SpecificationDocument::GetReportTableHtml(*m_report, {});
    static const QRegularExpression rowExpression(QStringLiteral(
        "<tr><td align=\"right\" nowrap>\\d+</td>(?:<td[^>]*>[^<]*</td>){3}<td[^>]*>([\\d\u00a0,]+)</td><td[^>]*>([\\d\u00a0,]+)</td>"
        "<td[^>]*>(\\d+)</td><td[^>]*>(?:<b>[^<]*</b>)?</td><td[^>]*>([\\d\u00a0,]+)</td></tr>"));
    const auto number = [](QString text) {
        text.remove(QChar(0x00A0));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return text.toDouble();
    };
    double gross = 0, net = 0;
    int rows = 0;
    for (auto it = rowExpression.globalMatch(table); it.hasNext(); ++rows) {
        const QRegularExpressionMatch match = it.next();
        const double price = number(match.captured(1));
        const double discounted = number(match.captured(2));
        const int count = match.captured(3).toInt();
        // Rounded up from the price less 5%, as the catalogue rounds.
        QCOMPARE(discounted, std::ceil(price * 0.95 - 1e-6));
        QCOMPARE(number(match.captured(4)), discounted * count);
        gross += price * count;
        net += discounted * count;
    }
    QCOMPARE(rows, int(m_report->m_items.size()));
    QCOMPARE(gross, 63742.0);
    QCOMPARE(net, 60564.0);
    QVERIFY(table.contains(Money(QStringLiteral("<b>3 178</b>"))));
}

void TestSpecificationDocument::fullAmounts()
{
    ReportData report;
    report.m_items = {Row(QStringLiteral("A"), 1234567, 0)};
    report.m_discount = 10;
    const QString table = SpecificationDocument::GetReportTableHtml(report, {});
    QVERIFY(table.contains(Money(QStringLiteral("<b>1 234 567</b>"))));
    QVERIFY(table.contains(Money(QStringLiteral("<b>1 111 110</b>"))));
    QVERIFY(!table.contains(QStringLiteral("e+")));
    // The number column and eight columns (the discounted price among them): the totals stand
    // under the last.
    QVERIFY(table.contains(QStringLiteral("<td colspan=\"8\" align=\"right\"><b>Итого без скидки, руб:</b>")));
    QVERIFY(table.contains(QStringLiteral("<tr><td align=\"right\" nowrap>1</td><td align=\"left\">A</td>")));
}

void TestSpecificationDocument::lineCoefficientSpellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("coefficient");
    QTest::addColumn<QString>("written");
    QTest::addColumn<float>("discount");
    for (const float discount : { 0.0f, 5.0f }) {
        for (const price_spellings::Spelling& s : price_spellings::Spellings()) {
            QTest::newRow(qPrintable(QStringLiteral("%1, discount %2").arg(QLatin1String(s.name)).arg(double(discount))))
                << s.text << price_spellings::IsCoefficient(s) << price_spellings::WrittenCoefficient(s) << discount;
        }
    }
}

// The living room's coefficient spelt every way a dealer may write it: priced exactly as the
// dialog's own spelling of the value prices it, or the line not set: its rows and every total a
// dash, the line named once, the other lines priced.
void TestSpecificationDocument::lineCoefficientSpellings()
{
    QFETCH(QString, text);
    QFETCH(bool, coefficient);
    QFETCH(QString, written);
    QFETCH(float, discount);
    const QString line = QStringLiteral("Гостиная");
    m_project->SetFloat(QStringLiteral("discount"), discount);
    QVERIFY(g_linePrices);
    g_linePrices->SetUnicodeString(line, written);
    Reload();
    const QString reference = SpecificationDocument::GetReportTableHtml(*m_report, {});
    const double referenceTotal = m_report->GetTotalCost(true);
    g_linePrices->SetUnicodeString(line, text);
    Reload();
    const QString table = SpecificationDocument::GetReportTableHtml(*m_report, {});
    QTextDocument document;
    document.setHtml(Html());
    const QString printed = document.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
    QVERIFY(!printed.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QVERIFY(!printed.contains(QStringLiteral("e+")));
    const QString notice = DealerData::NotSetNotice(DealerData::LinesBit, {}, { line });
    if (coefficient) {
        QCOMPARE(table, reference);
        QCOMPARE(m_report->GetTotalCost(true), referenceTotal);
        QVERIFY(m_report->UnsetLines().isEmpty());
        QVERIFY(!printed.contains(QStringLiteral("—")));
        return;
    }
    QCOMPARE(m_report->UnsetLines(), QStringList { line });
    QVERIFY(std::isnan(m_report->GetTotalCost(false)));
    QVERIFY(std::isnan(m_report->GetTotalCost(true)));
    QCOMPARE(printed.count(notice), 1);
    if (!text.trimmed().isEmpty())
        QVERIFY(!printed.contains(text.trimmed(), Qt::CaseInsensitive));
    // Each total a dash, the first naming the line; rows of the line a dash, the others their price.
    static const QRegularExpression totalRow(QStringLiteral("<b>[^<]*руб:</b>(.*?)<td[^>]*><b>([^<]*)</b></td></tr>"));
    int totals = 0;
    for (auto it = totalRow.globalMatch(table); it.hasNext(); ++totals) {
        const QRegularExpressionMatch match = it.next();
        QCOMPARE(match.captured(2), QStringLiteral("—"));
        QCOMPARE(match.captured(1).contains(QStringLiteral("коэффициент")), totals == 0);
    }
    QCOMPARE(totals, discount > 0 ? 3 : 1);
    int dashed = 0;
    int priced = 0;
    for (const ReportEntry& row : m_report->m_items) {
        ReportEntry copy = row;
        copy.recalcPrice(m_report->m_priceCoef2, m_report->m_roundType);
        if (row.m_module->GetLineName() == line) {
            QVERIFY(std::isnan(copy.m_cost));
            ++dashed;
        } else {
            QVERIFY(copy.m_cost > 0);
            ++priced;
        }
    }
    QVERIFY(dashed > 0 && priced > 0);
    QCOMPARE(table.count(QStringLiteral(">—<")), dashed * (discount > 0 ? 3 : 2) + totals);
}

void TestSpecificationDocument::footnotes()
{
    ReportData report;
    report.m_items = {Row("A", 1, 3), Row("B", 1, 1), Row("C", 1, 3), Row("D", 1, 2), Row("E", 1, 25), Row("F", 1, 11)};
    // Mark 2's symbol is empty; the table is short and padded.
    const QStringList terms = DealerData::SplitTermsTable(QStringLiteral("*|Две недели||Нет символа|<3>|Шесть & более"));
    QCOMPARE(terms.size(), 20);
    const QString notes = SpecificationDocument::GetFootnotesHtml(report, terms);
    QCOMPARE(notes, QStringLiteral("<br><b>Метки:</b><br><br>"
                                   "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>*</b>&nbsp;&nbsp;Две&nbsp;недели<br>"
                                   "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>&lt;3&gt;</b>&nbsp;&nbsp;Шесть&nbsp;&amp;&nbsp;более<br>"));
    // Marks above ten have neither a footnote nor a mark cell.
    const QString table = SpecificationDocument::GetReportTableHtml(report, SpecificationDocument::MarkTexts(terms));
    QVERIFY(table.contains(QStringLiteral("<b>&lt;3&gt;</b>")));
    QCOMPARE(SpecificationDocument::GetFootnotesHtml(ReportData(), terms), QString());
}

void TestSpecificationDocument::designInfo()
{
    QVERIFY(Html().contains(QStringLiteral(" Файл: Несохраненный файл")));
    // A project with a file is named by it, as the window names it (saved or not: one opened
    // from the command line stays untitled until it is saved, yet it has its file).
    const QString html = Html(QStringLiteral(".../a b/demo.tvp"));
    QVERIFY(html.contains(QStringLiteral(" Файл: .../a&nbsp;b/demo.tvp")));
    // One version, the program's, and the program's years.
    static const QRegularExpression head(QStringLiteral("<b>Товел Дизайн \\d+(\\.\\d+){4}</b>, © 2010–20\\d\\d<br>"));
    QVERIFY2(head.match(html).hasMatch(), qPrintable(html.right(300)));
    QVERIFY(!html.contains(QStringLiteral("Base")) && !html.contains(QStringLiteral("2010c")));
}

void TestSpecificationDocument::noTemplateOrDealer()
{
    QCOMPARE(SpecificationDocument::MakeSpecificationHtml(*m_report, m_project.get(), m_out.filePath(QStringLiteral("none.html"))),
        QStringLiteral("cant load template file"));
    delete Dealer();
    ClearDealerInfo();
    Reload();
    LogCapture log;
    const QString html = Html();
    QCOMPARE(log.warnings.size(), 1);
    QCOMPARE(m_report->m_priceCoef2, 1.0);
    QVERIFY(!html.contains(QStringLiteral("Метки:")));
    QVERIFY(SpecificationDocument::DealerLogo(m_project.get()).isNull());
}

void TestSpecificationDocument::fittedSizes_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("wide logo") << QSize(1000, 500) << QSize(75, 50) << QSize(75, 37);
    QTest::newRow("small logo kept") << QSize(40, 20) << QSize(75, 50) << QSize(40, 20);
    QTest::newRow("tall logo") << QSize(100, 400) << QSize(75, 50) << QSize(12, 50);
    QTest::newRow("room picture") << QSize(1200, 700) << QSize(450, 350) << QSize(450, 262);
    QTest::newRow("small picture kept") << QSize(300, 200) << QSize(450, 350) << QSize(300, 200);
    QTest::newRow("no picture") << QSize() << QSize(450, 350) << QSize(0, 0);
}

void TestSpecificationDocument::fittedSizes()
{
    QFETCH(QSize, image);
    QFETCH(QSize, box);
    QFETCH(QSize, fitted);
    QCOMPARE(SpecificationDocument::FittedSize(image, box), fitted);
}

void TestSpecificationDocument::textsStayText()
{
    const QString png = WritePng(m_out.filePath(QStringLiteral("outside.png")));
    const QString evil = QStringLiteral("Smith & Co <img src=\"%1\">").arg(png);
    m_project->SetUnicodeString(QStringLiteral("customer"), evil);
    m_project->SetUnicodeString(QStringLiteral("orderNumber"), QStringLiteral("#DATE"));
    ProgramDocument document;
    document.setHtml(SpecificationDocument::MakeDocumentHtml(*m_report, m_project.get(), QImage(), QImage(),
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html"))));
    // Shown as typed (a long word with places to break), and the order number is not taken for
    // the date's marker.
    const QString text = document.toPlainText().remove(QChar(0x00AD)).remove(QChar(0x200B));
    QVERIFY2(text.contains(evil), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("№ #DATE")));
    document.documentLayout()->documentSize();
    QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(png)).isValid());
}

void TestSpecificationDocument::documentsLoadNoFile()
{
    const QString png = WritePng(m_out.filePath(QStringLiteral("named.png")));
    const QString html = QStringLiteral("<p><img src=\"%1\"><img src=\"%2\"><img src=\"shotImage\"></p>")
                             .arg(png, QUrl::fromLocalFile(png).toString());
    // A plain document would load the file: the check below sees a load.
    QTextDocument plain;
    plain.setHtml(html);
    plain.documentLayout()->documentSize();
    QVERIFY(plain.resource(QTextDocument::ImageResource, QUrl(png)).isValid());

    ProgramDocument document;
    QImage shot(10, 10, QImage::Format_RGB32);
    document.AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shotImage"), shot);
    document.setHtml(html);
    document.documentLayout()->documentSize();
    QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl(png)).isValid());
    QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(png)).isValid());
    QVERIFY(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("shotImage"))).isValid());
    // A copy serves the same resources and no file either.
    const std::unique_ptr<ProgramDocument> copy = document.CloneProgramDocument();
    copy->documentLayout()->documentSize();
    QVERIFY(copy->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("shotImage"))).isValid());
    QVERIFY(!copy->resource(QTextDocument::ImageResource, QUrl(png)).isValid());
    QCOMPARE(copy->toHtml(), document.toHtml());
}

// On a small sheet the customer's contacts wrap between contacts, each label on the line of its
// number: the runs that fit the page are never broken for a table that does not.
void TestSpecificationDocument::contactsOnSmallPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::newRow("A5") << int(QPageSize::A5);
    QTest::newRow("A6") << int(QPageSize::A6);
}

void TestSpecificationDocument::contactsOnSmallPaper()
{
    QFETCH(int, paper);
    SpecificationPagedDocument paged;
    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    paged.SetContent(*m_report, m_project.get(), SpecificationDocument::DealerLogo(m_project.get()), shot,
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);
    const QString path = m_out.filePath(QStringLiteral("contacts-%1.pdf").arg(QTest::currentDataTag()));
    QString error;
    QVERIFY2(tvp::WritePdf(paged, path, layout, &error), qPrintable(error));
    const QString text = pdf::Text(path).replace(QChar(0x00A0), QLatin1Char(' '));
    int labels = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        for (const char* label : { "Моб. тел.:", "Раб. тел.:", "Дом. тел.:" }) {
            const int at = int(line.indexOf(QString::fromUtf8(label)));
            if (at < 0)
                continue;
            ++labels;
            QVERIFY2(line.mid(at).contains(QStringLiteral("+7")), qPrintable(line));
        }
    }
    QVERIFY(labels >= 2);
}

void TestSpecificationDocument::demoPdf()
{
    ProgramDocument document;
    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const QImage logo = SpecificationDocument::DealerLogo(m_project.get());
    QVERIFY(!logo.isNull());
    SpecificationDocument::AddPictures(&document, logo, shot);
    document.setHtml(SpecificationDocument::MakeDocumentHtml(*m_report, m_project.get(), logo, shot,
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html"))));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(&document, layout, 96, 96);
    const QString path = m_out.filePath(QStringLiteral("spec.pdf"));
    QString error;
    QVERIFY2(tvp::PrintToPdf(&document, path, layout, &error), qPrintable(error));
    QVERIFY(pdf::PageSize(path).startsWith(QStringLiteral("595")));
    const QString text = pdf::Text(path).replace(QChar(0x00A0), QLatin1Char(' '));
    for (const char* expected : {"Иванов Иван Иванович", "ДМ-0042", "C-10", "Стул", "T-100", "Стол обеденный",
             "Итого без скидки, руб:", "63 742", "60 564", "Срок поставки 2 недели"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text.contains(QStringLiteral("e+0")));
}

// A room of some 150 articles: a table over several pages, read back as a customer gets it.
void TestSpecificationDocument::longTablePdf()
{
    constexpr int Rows = 150;
    const ReportData report = LongReport(Rows);
    ProgramDocument document;
    document.setHtml(SpecificationDocument::MakeDocumentHtml(report, m_project.get(), QImage(), QImage(),
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html"))));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(&document, layout, 96, 96);
    const QString path = m_out.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY2(tvp::PrintToPdf(&document, path, layout, &error), qPrintable(error));

    const QStringList pages = pdf::PageTexts(path);
    const int count = int(pages.size());
    QVERIFY(count >= 3);
    // The header on every page, and the page's number.
    for (int p = 0; p < count; ++p) {
        QVERIFY2(pages.at(p).contains(QStringLiteral("Шифр")), qPrintable(pages.at(p).left(400)));
        QVERIFY(pages.at(p).contains(pdf::PageNumberLabel(p + 1, count)));
    }
    // Each row's number and code on one line: no number broken over lines.
    QList<int> pageOfRow(Rows + 1, -1);
    for (const RowOnPage& row : RowsOnPages(pages)) {
        QCOMPARE(row.code, row.number);
        QVERIFY(row.number >= 1 && row.number <= Rows);
        pageOfRow[row.number] = row.page;
    }
    for (int i = 1; i <= Rows; ++i)
        QVERIFY2(pageOfRow.at(i) >= 0, qPrintable(QStringLiteral("row %1 is not on one line").arg(i)));
    // The totals, the amount to pay and the signatures stay with the last rows.
    const QString& last = pages.last();
    QCOMPARE(pageOfRow.at(Rows), count - 1);
    QCOMPARE(pageOfRow.at(Rows - 1), count - 1);
    for (const char* tail : {"Итого", "К оплате за мебель:", "Заказчик"})
        QVERIFY2(last.contains(QString::fromUtf8(tail)), tail);
    for (const QString& font : pdf::Fonts(path))
        QVERIFY2(font.startsWith(QLatin1String("DejaVuSans")), qPrintable(font));
    QVERIFY(pdf::Sound(path));
    QCOMPARE(QFile(path).permissions(), pdf::PlainFilePermissions(m_out.path()));
}

// One specification laid out for a page, for another and for the first again: each time every
// table of rows stands on one page with its header, every row once, in order and on one line,
// the totals and the signatures with the last rows, and the pages counted as printed; the first
// page gives the same pages again.
void TestSpecificationDocument::pagedForEachPage()
{
    constexpr int Rows = 120;
    const ReportData report = LongReport(Rows);
    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    SpecificationPagedDocument paged;
    paged.SetContent(report, m_project.get(), SpecificationDocument::DealerLogo(m_project.get()), shot,
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    const QList<std::pair<QPageSize::PageSizeId, QPageLayout::Orientation>> sizes = {
        {QPageSize::A4, QPageLayout::Portrait}, {QPageSize::A4, QPageLayout::Landscape}, {QPageSize::A4, QPageLayout::Portrait}};
    QList<QStringList> made;
    for (qsizetype k = 0; k < sizes.size(); ++k) {
        QPageLayout layout(QPageSize(sizes.at(k).first), sizes.at(k).second, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        paged.LayOut(layout, 96, 96);
        const QString path = m_out.filePath(QStringLiteral("paged%1.pdf").arg(k));
        QString error;
        QVERIFY2(tvp::WritePdf(paged, path, layout, &error), qPrintable(error));
        const QStringList pages = pdf::PageTexts(path);
        const int count = int(pages.size());
        QCOMPARE(paged.PageCount(), count);
        QVERIFY(count >= 3);

        // The tables of rows as laid out: each within one page.
        const ProgramDocument* document = paged.GetDocument();
        const qreal pageHeight = paged.PageSize().height();
        int tables = 0;
        for (QTextFrame* frame : document->rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table || table->format().headerRowCount() < 1)
                continue;
            const QRectF box = document->documentLayout()->frameBoundingRect(table);
            QCOMPARE(int(std::floor((box.top() + 1) / pageHeight)), int(std::floor((box.bottom() - 1) / pageHeight)));
            ++tables;
        }
        // (The last page may hold the closing part alone.)
        QVERIFY2(tables == count || tables == count - 1, qPrintable(QStringLiteral("%1 tables on %2 pages").arg(tables).arg(count)));

        for (int p = 0; p < count; ++p) {
            QVERIFY2(pages.at(p).contains(QStringLiteral("Шифр")), qPrintable(pages.at(p).left(400)));
            QVERIFY(pages.at(p).contains(pdf::PageNumberLabel(p + 1, count)));
        }
        const QList<RowOnPage> rows = RowsOnPages(pages);
        QCOMPARE(int(rows.size()), Rows);
        for (int i = 0; i < Rows; ++i) {
            QCOMPARE(rows.at(i).number, i + 1);
            QCOMPARE(rows.at(i).code, i + 1);
        }
        for (const char* tail : {"Итого", "К оплате за мебель:", "Заказчик"})
            QVERIFY2(pages.at(rows.last().page).contains(QString::fromUtf8(tail)), tail);
        made << pdf::ComparablePages(path);
    }
    // A lower page takes more pages; the first page again gives what it gave.
    QVERIFY2(made.at(1).size() > made.at(0).size(), qPrintable(QStringLiteral("%1 and %2").arg(made.at(0).size()).arg(made.at(1).size())));
    QCOMPARE(made.at(2), made.at(0));
}

// The demo room less 12.5 %, under a room picture (3:2, low enough for its sixteen rows): its rows
// and totals fit on the first page, and stay there; the closing part, when it does not fit below
// them, begins the next page whole.
void TestSpecificationDocument::discountedFirstPageFilled()
{
    m_project->SetFloat(QStringLiteral("discount"), 12.5f);
    Reload();
    QImage shot(1200, 800, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    SpecificationPagedDocument paged;
    paged.SetContent(*m_report, m_project.get(), SpecificationDocument::DealerLogo(m_project.get()), shot,
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);
    const QString path = m_out.filePath(QStringLiteral("discounted.pdf"));
    QString error;
    QVERIFY2(tvp::WritePdf(paged, path, layout, &error), qPrintable(error));
    const QList<QList<pdf::Word>> pages = pdf::PageWords(path);
    QVERIFY(!pages.isEmpty());
    const auto pageOf = [&pages](const QString& word) {
        for (int p = 0; p < pages.size(); ++p) {
            for (const pdf::Word& w : pages.at(p)) {
                if (w.text == word)
                    return p;
            }
        }
        return -1;
    };
    QCOMPARE(pageOf(QStringLiteral("T-100")), 0);
    QCOMPARE(pageOf(QStringLiteral("учетом")), 0);
    if (pages.size() == 1)
        return;
    // The first page used down to the totals: more than three quarters of it.
    qreal bottom = 0;
    for (const pdf::Word& w : pages.first()) {
        if (w.text != QLatin1String("Стр.") && w.box.bottom() < 800)
            bottom = std::max(bottom, w.box.bottom());
    }
    QVERIFY2(bottom > 0.75 * 842, qPrintable(QString::number(bottom)));
    const int closing = pageOf(QStringLiteral("оплате:"));
    QCOMPARE(pageOf(QStringLiteral("Заказчик")), int(pages.size()) - 1);
    QVERIFY(closing == 0 || closing == int(pages.size()) - 1);
    QCOMPARE(pageOf(QStringLiteral("Дизайнер")), pageOf(QStringLiteral("оплате:")));
}

// A room of a thousand different pieces: its columns are as wide as their usual content, so that
// nearly every row stands on one line; where a cell wraps, a number keeps the words beside it.
void TestSpecificationDocument::variedRowsOnOneLine()
{
    constexpr int Rows = 1000;
    // The scene outlives the room, which clears it as it closes.
    SceneManager scene;
    fixture::VariedInstead room(m_demo, Rows);
    std::unique_ptr<ValDir> project;
    QVERIFY(room.PlaceInto(scene, project));
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    report->LoadPriceSettings(project.get());
    QCOMPARE(int(report->m_items.size()), Rows);
    SpecificationPagedDocument paged;
    paged.SetContent(*report, project.get(), QImage(), QImage(),
        room.Project().Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);

    int rows = 0;
    int wrapped = 0;
    const ProgramDocument* document = paged.GetDocument();
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->format().headerRowCount() < 1)
            continue;
        for (int row = table->format().headerRowCount(); row < table->rows(); ++row) {
            if (table->cellAt(row, 0).columnSpan() > 1)
                continue;
            ++rows;
            bool more = false;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextBlock block = document->findBlock(table->cellAt(row, column).firstPosition());
                const QTextLayout* lines = block.layout();
                more = more || lines->lineCount() > 1;
                const QString text = block.text();
                for (int line = 1; line < lines->lineCount(); ++line) {
                    const int at = lines->lineAt(line).textStart();
                    const bool digit = (at > 1 && text.at(at - 2).isDigit()) || (at < text.size() && text.at(at).isDigit());
                    QVERIFY2(!digit, qPrintable(text));
                }
            }
            wrapped += more ? 1 : 0;
        }
    }
    QCOMPARE(rows, Rows);
    // Once 2 in 5 rows took two lines, the material column too narrow for "Дуб натуральный".
    QVERIFY2(wrapped * 10 < rows, qPrintable(QStringLiteral("%1 of %2 rows on more lines").arg(wrapped).arg(rows)));
}

void TestSpecificationDocument::closingWithTheLastRows_data()
{
    QTest::addColumn<QSize>("shot");
    QTest::addColumn<int>("extraRows");
    // The view's picture of the program's window at 1024 x 768 and at 1600 x 1000, and none.
    for (const QSize shot : {QSize(1004, 560), QSize(1580, 790), QSize()}) {
        for (int extra = 0; extra <= 36; extra += 3)
            QTest::addRow("shot %dx%d, %d more rows", shot.width(), shot.height(), extra) << shot << extra;
    }
}

// However many rows and whatever the picture, «К оплате за мебель», the marks and the signatures
// stand on the page of the totals and the last row; a page left before them is at least two
// thirds full.
void TestSpecificationDocument::closingWithTheLastRows()
{
    QFETCH(QSize, shot);
    QFETCH(int, extraRows);
    ReportData report = *m_report;
    for (int i = 1; i <= extraRows; ++i) {
        ReportEntry row = Row(QStringLiteral("VC-%1").arg(i, 4, 10, QLatin1Char('0')), 100.0 * i, i % 3);
        row.m_name = i % 4 == 0 ? QStringLiteral("Шкаф-купе с зеркальными дверями и подсветкой, глубина 600 мм")
                                : QStringLiteral("Стул");
        report.m_items.append(row);
    }
    QImage picture;
    if (shot.isValid()) {
        picture = QImage(shot, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
    }
    SpecificationPagedDocument paged;
    paged.SetContent(report, m_project.get(), SpecificationDocument::DealerLogo(m_project.get()), picture,
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);
    const QString path = m_out.filePath(QStringLiteral("closing.pdf"));
    QString error;
    QVERIFY2(tvp::WritePdf(paged, path, layout, &error), qPrintable(error));
    const QList<QList<pdf::Word>> pages = pdf::PageWords(path);
    const auto pageOf = [&pages](const QString& word) {
        int found = -1;
        for (int p = 0; p < pages.size(); ++p) {
            for (const pdf::Word& w : pages.at(p)) {
                if (w.text == word)
                    found = p;
            }
        }
        return found;
    };
    const int closing = pageOf(QStringLiteral("мебель:"));
    QVERIFY(closing >= 0);
    // "Итого, руб:", or with a discount "Итого с учетом скидки".
    QCOMPARE(std::max(pageOf(QStringLiteral("Итого,")), pageOf(QStringLiteral("учетом"))), closing);
    QCOMPARE(pageOf(report.m_items.last().m_cipher), closing);
    QCOMPARE(pageOf(QStringLiteral("Дизайнер")), closing);
    if (closing == 0)
        return;
    // The page before: text down to two thirds of the sheet at least.
    qreal bottom = 0;
    for (const pdf::Word& w : pages.at(closing - 1)) {
        if (w.text != QLatin1String("Стр.") && w.box.bottom() < 800)
            bottom = std::max(bottom, w.box.bottom());
    }
    QVERIFY2(bottom > 842.0 * 2 / 3, qPrintable(QString::number(bottom)));
}

void TestSpecificationDocument::longWordsStayOnPage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("letters");
    for (const char* field : {"name", "material", "cipher", "customer"}) {
        for (const int letters : {40, 110})
            QTest::addRow("%s, a word of %d letters", field, letters) << QString::fromLatin1(field) << letters;
    }
}

// A word longer than any column breaks within it: every table of the pages stays within the
// page, and the cost column and the totals stay on it.
void TestSpecificationDocument::longWordsStayOnPage()
{
    QFETCH(QString, field);
    QFETCH(int, letters);
    const QString word = QStringLiteral("Сверхдлинноеназвание").repeated(letters / 20 + 1).left(letters);
    ReportData report = *m_report;
    QVERIFY(!report.m_items.isEmpty());
    ReportEntry& row = report.m_items.first();
    if (field == QLatin1String("name"))
        row.m_name = QStringLiteral("Модуль ") + word + QStringLiteral(" угловой");
    else if (field == QLatin1String("material"))
        row.m_material = word;
    else if (field == QLatin1String("cipher"))
        row.m_cipher = word;
    else
        m_project->SetUnicodeString(QStringLiteral("customer"), word);
    SpecificationPagedDocument paged;
    paged.SetContent(report, m_project.get(), QImage(), QImage(),
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);
    auto* document = const_cast<ProgramDocument*>(paged.GetDocument());
    const QString past = document_tables::PastThePage(document);
    QVERIFY2(past.isEmpty(), qPrintable(past));
    const QString text = document->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Стоимость")));
    QVERIFY(text.contains(QStringLiteral("К оплате за мебель")) || text.contains(QStringLiteral("Итого")));
}

void TestSpecificationDocument::hostileValuesKeepToPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("cut");
    for (const char* key : {"customer", "designer", "orderNumber", "email", "dealerName"}) {
        for (const hostile_values::Value& value : hostile_values::Values())
            QTest::addRow("%s, %s", key, qPrintable(value.kind)) << QString::fromLatin1(key) << value.text << value.cut;
    }
}

// Whatever the project's values and its dealer's texts hold, the specification keeps to a page
// or two within the page's width, its prices and totals on it, and says what it cut.
void TestSpecificationDocument::hostileValuesKeepToPage()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, cut);
    if (key == QLatin1String("dealerName"))
        m_project->FindDir(QStringLiteral("Dealer"))->SetUnicodeString(key, value);
    else
        m_project->SetUnicodeString(key, value);
    SpecificationPagedDocument paged;
    paged.SetContent(*m_report, m_project.get(), QImage(), QImage(),
        m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")));
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);
    QVERIFY2(paged.PageCount() <= 5, qPrintable(QString::number(paged.PageCount())));
    auto* document = const_cast<ProgramDocument*>(paged.GetDocument());
    QVERIFY(!tvp::PastPageWidth(document));
    const QString past = document_tables::PastThePage(document);
    QVERIFY2(past.isEmpty(), qPrintable(past));
    const QString text = document->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Стоимость")));
    QCOMPARE(text.contains(QStringLiteral("обрезано символов")), cut);
    if (value.contains(QStringLiteral("Ы7")))
        QVERIFY2(hostile_values::ShowsWhole(text, value), qPrintable(text.simplified().left(600)));
}

namespace {

// The texts of the project and of its catalogue that a document prints as they are.
QStringList DataTexts(const ReportData& report, const ValDir* project, const QStringList& marks)
{
    QStringList texts;
    for (const ReportEntry& row : report.m_items)
        texts << row.toCells(ReportEntry::defaultColumns(), marks, true, false, ReportEntry::PlainCells);
    for (const ValDir* dir : {project, static_cast<const ValDir*>(project->FindDir(QStringLiteral("Dealer")))}) {
        for (const QString& name : dir->GetValueNames())
            texts << dir->GetUnicodeString(name, QString());
    }
    return texts;
}

} // namespace

void TestSpecificationDocument::englishSpecification_data()
{
    QTest::addColumn<int>("extraRows");
    QTest::newRow("demo project") << 0;
    QTest::newRow("150 more rows") << 150;
}

// With English chosen the specification, as the program makes it (its English template, its
// pages, its numbers), is English: Russian stands only where the project's and the catalogue's
// own texts do.
void TestSpecificationDocument::englishSpecification()
{
    QFETCH(int, extraRows);
    ReportData report = *m_report;
    for (int i = 1; i <= extraRows; ++i) {
        ReportEntry row = Row(QStringLiteral("VC-%1").arg(i, 4, 10, QLatin1Char('0')), 100.0 * i, i % 3);
        row.m_name = QStringLiteral("Стул");
        report.m_items.append(row);
    }
    fixture::UseDocumentLanguage(tvp::Language::English);
    const QString templatePath
        = tvp::DocumentTemplatePath(SpecificationDocument::TemplateName(), m_demo.Folder().Path());
    SpecificationPagedDocument paged;
    const QImage logo = SpecificationDocument::DealerLogo(m_project.get());
    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    paged.SetContent(report, m_project.get(), logo, shot, templatePath);
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    paged.LayOut(layout, 96, 96);
    const QString path = m_out.filePath(QStringLiteral("english%1.pdf").arg(extraRows));
    QString error;
    const bool printed = tvp::WritePdf(paged, path, layout, &error);
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    QVERIFY(templatePath.endsWith(QStringLiteral("templates/en/Specification.template.html")));
    QVERIFY2(printed, qPrintable(error));

    const QStringList pages = pdf::PageTexts(path);
    QVERIFY2(!pages.isEmpty(), "pdftotext read no page");
    const QString text = pages.join(QLatin1Char('\n'));
    // Searchable: every letter its own character, no "fi" ligature; the date with its month named.
    for (const char* english : {"Specification of order", "of 1 Feb 2026 12:30 PM", "Customer:", "Designer:", "Total", "To pay for the furniture:"})
        QVERIFY2(text.contains(QLatin1String(english)), qPrintable(QLatin1String(english) + QLatin1Char('\n') + text));
    QVERIFY2(pdf::Ligatures(text).isEmpty(), qPrintable(pdf::Ligatures(text)));
    const QStringList marks = SpecificationDocument::MarkTexts(SpecificationDocument::Terms(Dealer()));
    const QStringList russian = pdf::RussianWordsBesides(text, DataTexts(report, m_project.get(), marks));
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QStringLiteral(", "))));
    QVERIFY(pages.size() > 1 || extraRows == 0);
    for (int p = 0; p < pages.size() && pages.size() > 1; ++p)
        QVERIFY2(pages.at(p).contains(pdf::EnglishPageNumberLabel(p + 1, int(pages.size()))), qPrintable(pages.at(p)));
}

// Every amount and percentage the documents print, as the language they are made in writes it:
// money grouped by thousands with kopecks of two digits or none, a percentage with the
// language's decimal mark and sign, in the specification, the typed report's table and its TXT
// list, and the room sheet.
void TestSpecificationDocument::amountsInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("shown");
    // '_' stands for a no-break space, '|' separates the Russian and the English text.
    const std::pair<const char*, const char*> rows[] = {
        { "specification", "<td align=\"right\" nowrap>2_345</td>|<td align=\"right\" nowrap>2,345</td>" },
        { "specification", "Цена со скидкой 12,5_%|Price less 12.5%" },
        { "specification", "<b>1_236_912</b>|<b>1,236,912</b>" },
        { "specification", "Скидка 12,5_%, руб:</b></td><td align=\"right\" nowrap><b>154_613</b>"
                           "|Discount 12.5%, RUB:</b></td><td align=\"right\" nowrap><b>154,613</b>" },
        { "typed report", "Скидка 12,5_%, руб:|Discount 12.5%, RUB:" },
        { "typed report", "<b>63_742</b>|<b>63,742</b>" },
        { "TXT list", "Цены со скидкой 12,5_%|Prices with 12.5% discount" },
        { "room sheet", "60_564 руб.|60,564 RUB" },
    };
    int row = 0;
    for (const auto& [document, texts] : rows) {
        const QStringList shown = QString::fromUtf8(texts).replace(QLatin1Char('_'), QChar::Nbsp).split(QLatin1Char('|'));
        ++row;
        QTest::addRow("ru %s %d", document, row) << int(tvp::Language::Russian) << QString::fromLatin1(document) << shown.at(0);
        QTest::addRow("en %s %d", document, row) << int(tvp::Language::English) << QString::fromLatin1(document) << shown.at(1);
    }
}

void TestSpecificationDocument::amountsInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, document);
    QFETCH(QString, shown);
    // Rows of 2 345 and 1 234 567 less 12.5 %, rounded up to roubles as the catalogue rounds:
    // 2 052 and 1 080 247, 154 613 off the total of 1 236 912.
    ReportData report;
    report.m_items = {Row(QStringLiteral("A"), 2345, 0), Row(QStringLiteral("B"), 1234567, 0)};
    report.m_discount = 12.5;
    report.m_roundType = tvp::RoundUp;
    fixture::UseDocumentLanguage(tvp::Language(language));
    QString text;
    if (document == QLatin1String("specification"))
        text = SpecificationDocument::GetReportTableHtml(report, {});
    else if (document == QLatin1String("typed report"))
        text = ReportDialog::GetReportTableHtml(m_scene, nullptr, m_project.get(), 12.5);
    else if (document == QLatin1String("TXT list"))
        text = ReportDialog::MakeTxtText(m_scene, nullptr, m_project.get(), 12.5);
    else
        text = PreviewDialog(nullptr, m_scene, m_project.get(), QImage()).GetSumText();
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    QVERIFY2(text.contains(shown), qPrintable(text));
}

// The largest sums, prices and counts of a room (articles near ten million roubles, 99 of each,
// billions in the totals) and the demo project, on A4 and on A5, in the window's pages: every
// figure whole on one line, the headings broken between their words only; the other columns
// narrower, or the table's letters smaller, instead.
void TestSpecificationDocument::amountsWholeOnEveryPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("largest");
    QTest::newRow("A4 largest sums") << int(QPageSize::A4) << true;
    QTest::newRow("A5 largest sums") << int(QPageSize::A5) << true;
    QTest::newRow("A5 demo project") << int(QPageSize::A5) << false;
}

void TestSpecificationDocument::amountsWholeOnEveryPaper()
{
    QFETCH(int, paper);
    QFETCH(bool, largest);
    ReportData report;
    for (int i = 0; i < 3; ++i) {
        ReportEntry row = Row(QStringLiteral("ШК-600-%1").arg(i), 9876543.0 + i, 0);
        row.m_name = QStringLiteral("Шкаф-купе с зеркальными дверями и подсветкой, глубина 600 мм");
        row.m_quantity = 99;
        row.m_cost = row.m_price * row.m_quantity;
        report.m_items.append(row);
    }
    report.m_discount = 12.5;
    // With the dealer's logo and the room's picture, in the window's pages as its print lays them out.
    QImage shot(1200, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    SpecificationPagedDocument pages;
    pages.SetContent(largest ? report : *m_report, m_project.get(), SpecificationDocument::DealerLogo(m_project.get()),
        shot, m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html")), QString());
    QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    const QString path = m_out.filePath(QStringLiteral("amounts.pdf"));
    QString error;
    QVERIFY2(tvp::LayOutAndWritePdf(pages, path, layout, &error), qPrintable(error));
    const QString text = pdf::Text(path).replace(QChar(0x00A0), QLatin1Char(' '));
    // Each figure of the document, whole: digits with their thousands' blanks on one line.
    const QString html = SpecificationDocument::GetReportTableHtml(largest ? report : *m_report, {})
                             .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
                             .replace(QChar(0x00A0), QLatin1Char(' '));
    static const QRegularExpression figure(QStringLiteral("\\d{1,3}(?: \\d{3})+(?:,\\d+)?"));
    int figures = 0;
    for (auto match = figure.globalMatch(html); match.hasNext(); ++figures) {
        const QString whole = match.next().captured();
        QVERIFY2(text.contains(whole), qPrintable(whole + QStringLiteral(" is broken in:\n") + text.right(1500)));
    }
    QVERIFY(figures >= 6);
    // The title keeps «№» with its number.
    static const QRegularExpression number(QStringLiteral("№ *(\\S*)"));
    const QRegularExpressionMatch title = number.match(text);
    QVERIFY2(title.hasMatch() && !title.captured(1).isEmpty(), qPrintable(text.left(800)));
    // The headings break between their words only.
    for (const char* word : {"Стоимость,", "скидкой", "Цена,"})
        QVERIFY2(text.contains(QString::fromUtf8(word)), qPrintable(QString::fromUtf8(word) + QStringLiteral(" is broken in:\n") + text));
}

// Headings pushed down a page line by line: none ends a page, and the closing part from the
// amount to pay to the signatures stays on one page.
void TestSpecificationDocument::headingsStayWithText()
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    // The pairs that must share a page: a heading and what follows it.
    const QList<std::pair<QString, QString>> together = {
        {QStringLiteral("Раздел доставки"), QStringLiteral("Адрес доставки")},
        {QStringLiteral("Дополнительные услуги:"), QStringLiteral("Навеска полок")},
        {QStringLiteral("Итого к оплате"), QStringLiteral("Заказчик ____")},
        {QStringLiteral("Итого к оплате"), QStringLiteral("Подпись дизайнера")},
    };
    for (int filler = 20; filler <= 44; ++filler) {
        QString html;
        for (int i = 1; i <= filler; ++i)
            html += QStringLiteral("<p>Строка %1</p>").arg(i);
        html += QStringLiteral("<h3>Раздел доставки</h3><p>Адрес доставки</p>"
                               "<p><b>Дополнительные услуги:</b></p><table width=\"100%\"><tr><td>Навеска полок</td>"
                               "<td align=\"right\">700 руб.</td></tr><tr><td>Установка на ножки</td>"
                               "<td align=\"right\">250.5 руб.</td></tr></table><p><b>Итого за сборку: 950.5 руб.</b></p>"
                               "<h3>Итого к оплате: 950.5 руб.</h3><p><b>Примечания:</b><br>Позвонить за час.<br>"
                               "Домофон не работает.</p><p>Заказчик ____</p><p><small>Подпись дизайнера</small></p>");
        ProgramDocument document;
        document.setHtml(html);
        tvp::SetupDocumentPage(&document, layout, 96, 96);
        const QString path = m_out.filePath(QStringLiteral("headings%1.pdf").arg(filler));
        QString error;
        QVERIFY2(tvp::PrintToPdf(&document, path, layout, &error), qPrintable(error));
        const QStringList pages = pdf::PageTexts(path);
        const auto pageOf = [&pages](const QString& text) {
            for (int p = 0; p < pages.size(); ++p) {
                if (pages.at(p).contains(text))
                    return p;
            }
            return -1;
        };
        for (const auto& [first, second] : together) {
            QVERIFY2(pageOf(first) >= 0 && pageOf(first) == pageOf(second),
                qPrintable(QStringLiteral("%1 lines: \"%2\" on page %3, \"%4\" on page %5")
                               .arg(filler)
                               .arg(first)
                               .arg(pageOf(first) + 1)
                               .arg(second)
                               .arg(pageOf(second) + 1)));
        }
    }
}

void TestSpecificationDocument::landscapePdf()
{
    auto document = std::make_shared<ProgramDocument>();
    document->setHtml(QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\"><tr><td>LEFTEDGE</td>"
                                     "<td align=\"right\" bgcolor=\"#000000\"><font color=\"#ffffff\">RIGHTEDGE</font></td></tr></table>"));
    PrintPreview preview(std::make_shared<ProgramPagedDocument>(document), nullptr, QStringLiteral("Прайс"), QPageLayout::Landscape);
    const QString path = m_out.filePath(QStringLiteral("landscape"));
    QString error;
    QVERIFY2(preview.SaveToPdfFile(path, &error), qPrintable(error));
    const QString file = path + QStringLiteral(".pdf");
    QVERIFY(QFile::exists(file));
    const QString size = pdf::PageSize(file);
    QVERIFY2(size.startsWith(QStringLiteral("841")) || size.startsWith(QStringLiteral("842")), qPrintable(size));
    QVERIFY(pdf::Text(file).contains(QStringLiteral("RIGHTEDGE")));
    // The black cell reaches the right margin of the sheet: nothing is cut off or squeezed.
    QTemporaryDir scratch;
    const QImage page = pdf::FirstPage(file, scratch);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    int darkRight = 0;
    for (int x = page.width() * 85 / 100; x < page.width(); ++x) {
        for (int y = 0; y < page.height() / 3; ++y)
            darkRight += qGray(page.pixel(x, y)) < 60;
    }
    QVERIFY2(darkRight > 20, qPrintable(QString::number(darkRight)));
}

void TestSpecificationDocument::pdfFailures()
{
    auto document = std::make_shared<ProgramDocument>();
    document->setHtml(QStringLiteral("<p>x</p>"));
    PrintPreview preview(std::make_shared<ProgramPagedDocument>(document), nullptr, QStringLiteral("x"), QPageLayout::Portrait);
    const QString plain = m_out.filePath(QStringLiteral("plainfile"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    LogCapture log;
    QString error;
    QVERIFY(!preview.SaveToPdfFile(plain + QStringLiteral("/below.pdf"), &error));
    QVERIFY2(error.contains(QStringLiteral("below.pdf")), qPrintable(error));
    // Why, in the program's language: the system's own words went to the log.
    QVERIFY2(!HasSystemWords(error), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("не является папкой")), qPrintable(error));
    QCOMPARE(log.warnings.size(), 1);
    // An earlier file under the name survives a failed write.
    const QString kept = m_out.filePath(QStringLiteral("kept.pdf"));
    QVERIFY(preview.SaveToPdfFile(kept));
    QVERIFY(QFileInfo(kept).size() > 0);
    QVERIFY(!tvp::PrintToPdf(nullptr, kept, preview.GetPrinter().Layout(), &error));
    QVERIFY(QFileInfo(kept).size() > 0);
}

void TestSpecificationDocument::pdfSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::newRow("no suffix") << "/tmp/a/spec" << "/tmp/a/spec.pdf";
    QTest::newRow("pdf") << "/tmp/a/spec.pdf" << "/tmp/a/spec.pdf";
    QTest::newRow("other suffix kept") << "/tmp/a/spec.txt" << "/tmp/a/spec.txt";
    QTest::newRow("ends in a dot") << "/tmp/a/spec." << "/tmp/a/spec..pdf";
    QTest::newRow("dot in a folder only") << "/tmp/a.b/spec" << "/tmp/a.b/spec.pdf";
}

void TestSpecificationDocument::pdfSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QCOMPARE(tvp::PdfFileName(chosen), name);
}

QTEST_MAIN(TestSpecificationDocument)
#include "test_specification_document.moc"
