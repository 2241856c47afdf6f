/*
 * Checks ReportEntry's column helpers and cell formatting, and ReportData's CSV and 1C exports.
 * The rows are built by Row, whose cost is price times quantity. Report puts them into a report
 * whose second price coefficient is fixed at 1.0. Data rows compare placement tables in HTML and
 * plain form, cells with marks and units, and the exports under each rounding type and discount.
 * An empty report must still give its header. The GUI-less test main is used because nothing here
 * lays out text.
 */
#include "report_data.h"

#include <QTest>

// The cells of report rows and the two plain-text price exports, on rows made by hand (no module,
// so no line coefficient).
class TestReportCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columns();
    void placement_data();
    void placement();
    void cells_data();
    void cells();
    void exports();
    void csvQuoting();
    void emptyRoom();
};

// ReportEntry must be a metatype to serve as a QTest column.
Q_DECLARE_METATYPE(ReportEntry)

namespace {

QString T(int column)
{
    // A short form for column titles, which the column helpers take as their keys.
    return ReportEntry::ColumnTitle(column);
}

ReportEntry Row(const QString& cipher, const QString& material, double price, int quantity)
{
    ReportEntry row;
    row.m_cipher = cipher;
    row.m_material = material;
    row.m_name = QStringLiteral("Шкаф");
    row.m_price = price;
    row.m_quantity = quantity;
    // The cost is set by hand as price × quantity, for example 1234567 × 2 = 2469134 in
    // cells_data.
    row.m_cost = price * quantity;
    return row;
}

ReportData Report(const QList<ReportEntry>& rows, double discount, int roundType = 0)
{
    ReportData report;
    report.m_items = rows;
    // With this coefficient fixed at 1.0, the exported prices differ from the given ones only by
    // the discount and the rounding.
    report.m_priceCoef2 = 1.0;
    report.m_roundType = roundType;
    report.m_discount = discount;
    return report;
}

} // namespace

void TestReportCells::columns()
{
    const QStringList defaults = ReportEntry::defaultColumns();
    QCOMPARE(defaults, QStringList({"Шифр", "Материал", "Название", "Цена", "Количество", "Метка", "Стоимость"}));
    // Each known title gives its width, in the order of the titles given.
    QCOMPARE(ReportEntry::columnWidths({T(ReportColumn_Material), T(ReportColumn_Price)}), QStringList({"18%", "10%"}));
    // An unknown title gives no entry.
    const QStringList withUnknown = {T(ReportColumn_Width), QStringLiteral("Цвет"), T(ReportColumn_Cost)};
    // The unknown title is skipped, so three titles give two entries in widths, captions and
    // alignments alike.
    QCOMPARE(ReportEntry::columnWidths(withUnknown), QStringList({"8%", "12%"}));
    QCOMPARE(ReportEntry::columnCaptions(withUnknown), QStringList({"мм", "руб"}));
    QCOMPARE(ReportEntry::columnAlignments(withUnknown), QStringList({"right", "right"}));
    QCOMPARE(ReportEntry::columnAlignments(defaults), QStringList({"left", "left", "left", "right", "center", "center", "right"}));
}

void TestReportCells::placement_data()
{
    QTest::addColumn<QString>("placement");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("html");
    // The plain cell, as a TXT list writes it.
    QTest::addColumn<QString>("text");
    const QString open = QStringLiteral("<table border=\"0\">");
    // A placement is a comma-separated list of a quoted name, "*" and a count. Each count is
    // multiplied by the row's quantity: 2 × 3 = 6 and 1 × 3 = 3.
    QTest::newRow("two items, counts times quantity")
        << "\"Полка\"*2,\"Штанга\"*1" << 3
        << open + "<tr><td>Полка</td><td align = \"center\">6</td></tr><tr><td>Штанга</td><td align = \"center\">3</td></tr></table>"
        << "Полка 6, Штанга 3";
    // An item without "*" is left out of both forms.
    QTest::newRow("item without * skipped")
        << "\"Полка\"*2,Штанга" << 1 << open + "<tr><td>Полка</td><td align = \"center\">2</td></tr></table>" << "Полка 2";
    // A count that is not a number becomes 0, and 0 × 2 stays 0.
    QTest::newRow("count not a number") << "\"Полка\"*x" << 2 << open + "<tr><td>Полка</td><td align = \"center\">0</td></tr></table>" << "Полка 0";
    // The HTML form escapes the name; the plain form keeps it raw.
    QTest::newRow("name escaped") << "\"<b>A&B</b>\"*1" << 1
                                  << open + "<tr><td>&lt;b&gt;A&amp;B&lt;/b&gt;</td><td align = \"center\">1</td></tr></table>" << "<b>A&B</b> 1";
    // An empty placement gives empty strings, not an empty table.
    QTest::newRow("empty placement, no table") << "" << 1 << "" << "";
}

void TestReportCells::placement()
{
    QFETCH(QString, placement);
    QFETCH(int, quantity);
    QFETCH(QString, html);
    QFETCH(QString, text);
    ReportEntry row = Row(QStringLiteral("A"), QStringLiteral("12"), 10, quantity);
    row.m_placement = placement;
    QCOMPARE(row.placementHtml(), html);
    const QStringList columns { ReportEntry::ColumnTitle(ReportColumn_Placement) };
    // The same cell, asked for as HTML and then as plain text, through the placement column alone.
    QCOMPARE(row.toCells(columns, {}, false, false, ReportEntry::HtmlCells), QStringList({ html }));
    QCOMPARE(row.toCells(columns, {}, false, false, ReportEntry::PlainCells), QStringList({ text }));
}

void TestReportCells::cells_data()
{
    QTest::addColumn<ReportEntry>("row");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<bool>("units");
    QTest::addColumn<QStringList>("cells");
    // Mark texts are picked by m_mark counted from 1: mark 1 gives "*", mark 2 gives the empty
    // second entry, and mark 25 is past the list and gives an empty cell.
    const QStringList marks = {"*", "", "***"};
    ReportEntry plain = Row("A-1", "12", 1234567, 2);
    plain.m_mark = 1;
    QTest::newRow("money in full, mark") << plain << marks << false
                                         << QStringList({"A-1", "12", "Шкаф", "1234567", "2", "*", "2469134"});
    // With units on, units are added to the price, quantity and cost cells only.
    QTest::newRow("units") << plain << marks << true
                           << QStringList({"A-1", "12", "Шкаф", "1234567 руб", "2 шт", "*", "2469134 руб"});
    ReportEntry null = Row("L-1", "Null", 10, 1);
    null.m_mark = 2;
    // The material "Null" prints as an empty cell.
    QTest::newRow("Null material, mark without text") << null << marks << false
                                                      << QStringList({"L-1", "", "Шкаф", "10", "1", "", "10"});
    ReportEntry far = Row("L-2", "W", 10, 1);
    far.m_mark = 25;
    QTest::newRow("mark past the list") << far << marks << false << QStringList({"L-2", "W", "Шкаф", "10", "1", "", "10"});
    // With no mark texts at all, every mark gives an empty cell.
    QTest::newRow("no mark texts at all") << plain << QStringList() << false
                                          << QStringList({"A-1", "12", "Шкаф", "1234567", "2", "", "2469134"});
}

void TestReportCells::cells()
{
    QFETCH(ReportEntry, row);
    QFETCH(QStringList, marks);
    QFETCH(bool, units);
    QFETCH(QStringList, cells);
    QCOMPARE(row.toCells(ReportEntry::defaultColumns(), marks, false, units), cells);
}

void TestReportCells::exports()
{
    // Sizes keep six significant digits; money is whole.
    ReportEntry sized = Row("B", "12", 1000, 2);
    // 1234.5 keeps its form, while 1234567 becomes "1.23457e+06", six significant digits.
    sized.m_width = 1234.5f;
    sized.m_depth = 1234567.0f;
    QCOMPARE(sized.toCells({T(ReportColumn_Width), T(ReportColumn_Depth)}, {}, false, true),
        QStringList({"1234.5 мм", "1.23457e+06 мм"}));

    // 1000 × 2 at 5 %: 950 and 1900 whatever the dealer's rounding; 1234567 at 5 % is 1172838.65,
    // rounded as the dealer rounds.
    for (int roundType : {0, 1, 2}) {
        const QString big = roundType == 1 ? QStringLiteral("1172838") : QStringLiteral("1172839");
        const ReportData report = Report({Row("B", "12", 1000, 2), Row("C", "Null", 1234567, 1)}, 5, roundType);
        QCOMPARE(report.GetCsvRows({T(ReportColumn_Cipher), T(ReportColumn_Price), T(ReportColumn_Quantity), T(ReportColumn_Cost)}),
            QStringList({"B;950;2;1900", QStringLiteral("C;%1;1;%1").arg(big)}));
        // The 1C table starts with its row count, then the header, then tab-separated rows, with
        // CRLF between lines but none after the last row. The "Null" material is empty here too.
        QCOMPARE(report.Get1CReportTable(),
            QStringLiteral("2\r\nШифр\tМатериал\tНазвание\tЦена\tКоличество\tМетка\tСтоимость\r\n"
                           "B\t12\tШкаф\t950\t2\t\t1900\r\nC\t\tШкаф\t%1\t1\t\t%1").arg(big));
    }
    // Three rows of 105 at 10 %: 95 each in the exports, and the amount to pay is their sum.
    const ReportData three = Report({Row("A", "1", 105, 1), Row("B", "1", 105, 1), Row("C", "1", 105, 1)}, 10);
    QCOMPARE(three.GetCsvRows({T(ReportColumn_Cost)}), QStringList({"95", "95", "95"}));
    QCOMPARE(three.GetTotalCost(true), 285.0);
}

void TestReportCells::csvQuoting()
{
    // A semicolon, a quote or a line feed in a field puts the field in quotes. Inner quotes are
    // doubled and the line feed stays inside the field.
    ReportEntry odd = Row("X;1", "12", 10, 1);
    odd.m_name = QStringLiteral("Шкаф \"Люкс\"\nновый");
    const ReportData report = Report({odd}, 0);
    QCOMPARE(report.GetCsvRows({T(ReportColumn_Cipher), T(ReportColumn_Name), T(ReportColumn_Cost)}),
        QStringList({"\"X;1\";\"Шкаф \"\"Люкс\"\"\nновый\";10"}));
}

void TestReportCells::emptyRoom()
{
    // An empty report gives no CSV rows; its 1C table is the count 0 and the header, which ends
    // with CRLF.
    const ReportData report = Report({}, 10);
    QCOMPARE(report.GetCsvRows(ReportEntry::defaultColumns()), QStringList());
    QCOMPARE(report.Get1CReportTable(), QStringLiteral("0\r\nШифр\tМатериал\tНазвание\tЦена\tКоличество\tМетка\tСтоимость\r\n"));
}


QTEST_GUILESS_MAIN(TestReportCells)
#include "test_report_cells.moc"
