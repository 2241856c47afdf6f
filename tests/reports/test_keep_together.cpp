#include "document_output.h"
#include "keep_together.h"
#include "paged_document.h"
#include "program_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <memory>

// Long tables kept together: each page's part of a table whole on its page under the repeated
// header row, every row once and in order, no part ending while its page has room for the next
// row, headings on the page of what they head and the closing part with the last rows; a table
// of one-line rows split where the layout itself begins each page; a table's first row that a
// page's foot would cut goes on whole with its table.
class TestKeepTogether : public QObject
{
    Q_OBJECT

private slots:
    void pagesOfLongTables_data();
    void pagesOfLongTables();
    void firstRowsGoOnWhole_data();
    void firstRowsGoOnWhole();
    void totalsGoOnWithLastRows_data();
    void totalsGoOnWithLastRows();
    void pagesLaidOutAnewForEachPage();
};

namespace {

enum class Rows { OneLine, SomeTwoLines, WrappingNames };

// Table "A" (and "B" after a heading when given) of rows "A1", "A2" … in their first cell.
QString Document(Rows kind, int rows, int secondRows)
{
    const auto table = [kind](QChar name, int count) {
        const int columns = kind == Rows::WrappingNames ? 4 : 1;
        QString html = QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\"><thead><tr>");
        for (int column = 0; column < columns; ++column)
            html += QStringLiteral("<td><b>Графа %1</b></td>").arg(column + 1);
        html += QStringLiteral("</tr></thead>");
        for (int row = 1; row <= count; ++row) {
            QString first = QStringLiteral("%1%2").arg(name).arg(row);
            if (kind == Rows::SomeTwoLines && row % 7 == 0)
                first += QStringLiteral("<br>вторая строка");
            if (kind == Rows::WrappingNames)
                first += QStringLiteral(" шкаф-купе с зеркалом").repeated((row * 7) % 11);
            html += QStringLiteral("<tr><td>") + first + QStringLiteral("</td>");
            for (int column = 1; column < columns; ++column)
                html += QStringLiteral("<td>%1</td>").arg(QStringLiteral("дуб ").repeated((row + column) % 3 + 1));
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</table>");
    };
    QString html = QStringLiteral("<html><body><h2>Заказ № 17</h2><p>Заказчик: Иванов</p>") + table(QLatin1Char('A'), rows);
    if (secondRows > 0)
        html += QStringLiteral("<h3>Второй раздел</h3><p><b>Дополнительные услуги:</b></p>") + table(QLatin1Char('B'), secondRows);
    return html + QStringLiteral("<h3>Итого к оплате: 1 000 руб.</h3><p>Подпись заказчика ____</p></body></html>");
}

// Where a block's lines stand.
QRectF Lines(const QTextDocument& document, const QTextBlock& block)
{
    const QRectF rect = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return rect;
    const QTextLine first = layout->lineAt(0);
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    return QRectF(rect.left(), rect.top() + first.y(), rect.width(), last.y() + last.height() - first.y());
}

// A table row's content: its cells' lines.
QRectF RowBox(const QTextDocument& document, QTextTable* table, int row)
{
    QRectF box;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        box |= Lines(document, document.findBlock(cell.firstPosition())) | Lines(document, document.findBlock(cell.lastPosition()));
    }
    return box;
}

QString FirstCell(QTextTable* table, int row)
{
    QTextCursor cursor = table->cellAt(row, 0).firstCursorPosition();
    cursor.setPosition(table->cellAt(row, 0).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

struct Part
{
    QTextTable* table;
    QString name; // "A" or "B"
    int first;    // its first row's number
    int last;
    int page;
};

int PageOfText(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(text))
            return int(std::floor(Lines(document, block).top() / document.pageSize().height()));
    }
    return -1;
}

// html after that many paragraphs, laid out on A4 and kept together.
std::unique_ptr<ProgramDocument> KeptAfterParagraphs(const QString& html, int paragraphs)
{
    QString text;
    for (int i = 1; i <= paragraphs; ++i)
        text += QStringLiteral("<p>Строка %1</p>").arg(i);
    auto document = std::make_unique<ProgramDocument>();
    document->setHtml(QStringLiteral("<html><body>") + text + html + QStringLiteral("</body></html>"));
    QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    page.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(document.get(), page, 96, 96);
    tvp::KeepTogether(document.get());
    return document;
}

} // namespace

void TestKeepTogether::pagesOfLongTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("secondRows");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("one-line rows") << int(Rows::OneLine) << 700 << 0 << false;
    QTest::newRow("one-line rows, landscape") << int(Rows::OneLine) << 700 << 0 << true;
    QTest::newRow("a second line now and then") << int(Rows::SomeTwoLines) << 500 << 0 << false;
    QTest::newRow("names that wrap, columns without widths") << int(Rows::WrappingNames) << 250 << 0 << false;
    QTest::newRow("two tables, a heading between") << int(Rows::WrappingNames) << 200 << 120 << true;
    QTest::newRow("two tables, a heading between, portrait") << int(Rows::WrappingNames) << 400 << 120 << false;
    QTest::newRow("a second table of one-line rows") << int(Rows::OneLine) << 300 << 200 << false;
}

void TestKeepTogether::pagesOfLongTables()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(int, secondRows);
    QFETCH(bool, landscape);
    ProgramDocument document;
    document.setHtml(Document(Rows(kind), rows, secondRows));
    QPageLayout page(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    page.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(&document, page, 96, 96);
    const qreal pageHeight = document.pageSize().height();
    const auto pageOf = [pageHeight](qreal y) { return int(std::floor(y / pageHeight)); };
    static const QRegularExpression number(QStringLiteral("^([AB])(\\d+)"));

    // The rows that begin the pages of a table of one-line rows, as the layout itself puts them.
    QList<int> layoutPageStarts;
    if (Rows(kind) == Rows::OneLine) {
        auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().first());
        QVERIFY(table);
        for (int row = 2; row < table->rows(); ++row) {
            if (pageOf(RowBox(document, table, row).top()) > pageOf(RowBox(document, table, row - 1).top()))
                layoutPageStarts << row;
        }
        QVERIFY(layoutPageStarts.size() > 5);
    }

    tvp::KeepTogether(&document);
    const int pages = document.pageCount();

    QList<Part> parts;
    qreal lowest = 0; // the lowest any row's content reaches on its page
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        QVERIFY(table);
        QCOMPARE(table->format().headerRowCount(), 1);
        QVERIFY2(FirstCell(table, 0).startsWith(QStringLiteral("Графа 1")), qPrintable(FirstCell(table, 0)));
        const QRegularExpressionMatch first = number.match(FirstCell(table, 1));
        const QRegularExpressionMatch last = number.match(FirstCell(table, table->rows() - 1));
        QVERIFY(first.hasMatch() && last.hasMatch());
        QCOMPARE(first.captured(1), last.captured(1));
        const QRectF box = document.documentLayout()->frameBoundingRect(table);
        const int on = pageOf(box.top() + 1);
        QVERIFY2(on == pageOf(box.bottom() - 1),
            qPrintable(QStringLiteral("rows %1 to %2 over two pages").arg(first.captured(0), last.captured(0))));
        parts.append({ table, first.captured(1), first.captured(2).toInt(), last.captured(2).toInt(), on });
        for (int row = 1; row < table->rows(); ++row)
            lowest = std::max(lowest, RowBox(document, table, row).bottom() - on * pageHeight);
    }

    // Every row once and in order, one part a page.
    int expected = 1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Part& part = parts.at(i);
        if (i > 0 && part.name != parts.at(i - 1).name) {
            QCOMPARE(expected, rows + 1);
            expected = 1;
        }
        QCOMPARE(part.first, expected);
        expected = part.last + 1;
        if (i > 0 && part.name == parts.at(i - 1).name)
            QVERIFY(part.page > parts.at(i - 1).page);
    }
    QCOMPARE(expected, (secondRows > 0 ? secondRows : rows) + 1);
    QCOMPARE(parts.last().page, pages - 1);

    // No part ends while its page has room for the next part's first row: that row, with the gap
    // between rows, would reach below the lowest row of any page. (The last rows of the last
    // table may go on with the closing part.)
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const Part& part = parts.at(i);
        const Part& next = parts.at(i + 1);
        if (next.name != part.name || part.table->rows() < 3 || i + 2 == parts.size())
            continue;
        const QRectF lastRow = RowBox(document, part.table, part.table->rows() - 1);
        const qreal gap = lastRow.top() - RowBox(document, part.table, part.table->rows() - 2).bottom();
        const qreal wouldEnd = lastRow.bottom() + gap + RowBox(document, next.table, 1).height() - part.page * pageHeight;
        QVERIFY2(wouldEnd > lowest - 0.5,
            qPrintable(QStringLiteral("%1%2 fits on page %3 (%4 of %5)").arg(next.name).arg(next.first).arg(part.page + 1).arg(wouldEnd).arg(lowest)));
    }

    // A table of one-line rows is split where the layout began each page.
    if (Rows(kind) == Rows::OneLine) {
        QList<int> partStarts;
        for (const Part& part : std::as_const(parts)) {
            if (part.name == QLatin1String("A") && part.first > 1)
                partStarts << part.first;
        }
        QCOMPARE(partStarts, layoutPageStarts);
    }

    // Headings with what they head, the closing part with the last rows.
    if (secondRows > 0) {
        int second = -1;
        for (const Part& part : std::as_const(parts)) {
            if (part.name == QLatin1String("B") && part.first == 1)
                second = part.page;
        }
        QCOMPARE(PageOfText(document, QStringLiteral("Второй раздел")), second);
        QCOMPARE(PageOfText(document, QStringLiteral("Дополнительные услуги:")), second);
    }
    QCOMPARE(PageOfText(document, QStringLiteral("Итого к оплате")), parts.last().page);
    QCOMPARE(PageOfText(document, QStringLiteral("Подпись заказчика")), parts.last().page);
}

void TestKeepTogether::firstRowsGoOnWhole_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("together");
    QString rows;
    QStringList texts;
    for (int row = 1; row <= 8; ++row) {
        rows += QStringLiteral("<tr><td width=\"50%\"><b>Графа %1</b></td><td>значение %1</td></tr>").arg(row);
        texts << QStringLiteral("Графа %1").arg(row) << QStringLiteral("значение %1").arg(row);
    }
    // As a typed report's customer block: a framed table in the one row of a layout table.
    QTest::newRow("a framed table in a layout row")
        << QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"4\"><tr><td align=\"center\">"
                          "<table width=\"95%\" border=\"1\" cellspacing=\"1\" cellpadding=\"3\">%1</table></td></tr>"
                          "<tr><td>Предложение действительно 14 дней.</td></tr></table>")
               .arg(rows)
        << texts;
    QTest::newRow("a heading, a header row and a first row of many lines")
        << QStringLiteral("<p><b>Дополнительные услуги:</b></p><table width=\"100%\" border=\"1\"><thead><tr><td>Услуга</td>"
                          "<td>Цена</td></tr></thead><tr><td>Навеска полок%1</td><td>700</td></tr>"
                          "<tr><td>Установка на ножки</td><td>250</td></tr></table>")
               .arg(QStringLiteral("<br>строка").repeated(8))
        << QStringList({ QStringLiteral("Дополнительные услуги:"), QStringLiteral("Услуга"), QStringLiteral("Навеска полок"),
               QStringLiteral("строка"), QStringLiteral("700") });
}

// Paragraphs ever more push the table to a page's foot: its first row (and the heading over it)
// stays on one page, on the next one once it does not fit.
void TestKeepTogether::firstRowsGoOnWhole()
{
    QFETCH(QString, html);
    QFETCH(QStringList, together);
    bool onFirstPage = false, pushed = false;
    for (int filler = 10; filler <= 70 && !pushed; ++filler) {
        const auto kept = KeptAfterParagraphs(html + QStringLiteral("<p>Конец</p>"), filler);
        const ProgramDocument& document = *kept;
        // The page of each line that begins with one of the texts, in the first paragraph or
        // cell that holds it (a header row comes again over the rest of its table).
        QList<int> pages;
        QStringList shown, found;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* lines = block.layout();
            const qreal top = document.documentLayout()->blockBoundingRect(block).top();
            QStringList inBlock;
            for (int i = 0; lines && i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const QString lineText = block.text().mid(line.textStart(), line.textLength()).trimmed();
                for (const QString& wanted : together) {
                    if (lineText.startsWith(wanted) && !found.contains(wanted)) {
                        pages << int(std::floor((top + line.y()) / document.pageSize().height()));
                        shown << QStringLiteral("%1 on %2").arg(lineText).arg(pages.last() + 1);
                        if (!inBlock.contains(wanted))
                            inBlock << wanted;
                    }
                }
            }
            found << inBlock;
        }
        QCOMPARE(found.size(), together.size());
        QVERIFY2(std::all_of(pages.begin(), pages.end(), [&](int on) { return on == pages.first(); }),
            qPrintable(QStringLiteral("%1 lines before: %2").arg(filler).arg(shown.join(QStringLiteral(", ")))));
        onFirstPage = onFirstPage || pages.first() == 0;
        pushed = onFirstPage && pages.first() == 1;
    }
    QVERIFY(pushed);
}

void TestKeepTogether::totalsGoOnWithLastRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("totals");
    QTest::addColumn<int>("closing");
    // Without a column of names the labels stand in the numbers' column, spanning nothing.
    QTest::addColumn<bool>("names");
    QTest::newRow("three totals") << 12 << 3 << 0 << true;
    QTest::newRow("one total") << 12 << 1 << 0 << true;
    QTest::newRow("three totals, a closing part") << 12 << 3 << 6 << true;
    QTest::newRow("two rows") << 2 << 3 << 0 << true;
    QTest::newRow("a single row") << 1 << 3 << 0 << true;
    QTest::newRow("numbers and amounts alone") << 12 << 3 << 0 << false;
}

// Paragraphs ever more push a table with totals (rows of a bold label and the amount beside it,
// as a typed report's) down the page: the totals stay on one page with at least the last row
// above them, and no part of the table is its header row alone or over totals alone.
void TestKeepTogether::totalsGoOnWithLastRows()
{
    QFETCH(int, rows);
    QFETCH(int, totals);
    QFETCH(int, closing);
    QFETCH(bool, names);
    QString table = QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\"><thead><tr>"
                                   "<td>№</td>%1<td>Стоимость</td></tr></thead>")
                        .arg(names ? QStringLiteral("<td>Название</td>") : QString());
    for (int row = 1; row <= rows; ++row) {
        const QString name = names ? QStringLiteral("<td>Строка %1<br>вторая строка</td>").arg(row) : QString();
        table += QStringLiteral("<tr><td>%1</td>%2<td>100<br>руб.</td></tr>").arg(row).arg(name);
    }
    for (int total = 1; total <= totals; ++total) {
        table += QStringLiteral("<tr><td colspan=\"%1\" align=\"right\"><b>Итого %2, руб:</b></td><td>300</td></tr>")
                     .arg(names ? 2 : 1)
                     .arg(total);
    }
    table += QStringLiteral("</table>");
    for (int line = 1; line <= closing; ++line)
        table += QStringLiteral("<p>Примечание %1</p>").arg(line);
    static const QRegularExpression bodyRow(QStringLiteral("^\\d+$"));
    bool cut = false;
    for (int filler = 20; filler <= 90; ++filler) {
        const auto kept = KeptAfterParagraphs(table, filler);
        const ProgramDocument& document = *kept;
        const qreal pageHeight = document.pageSize().height();
        const auto pageOf = [&](QTextTable* part, int row) {
            return int(std::floor((RowBox(document, part, row).center().y()) / pageHeight));
        };
        const QString where = QStringLiteral("%1 paragraphs before").arg(filler);
        QList<QTextTable*> parts;
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (auto* part = qobject_cast<QTextTable*>(frame))
                parts << part;
        }
        QVERIFY(!parts.isEmpty());
        cut = cut || parts.size() > 1 || pageOf(parts.first(), 0) > 0;
        for (QTextTable* part : std::as_const(parts)) {
            QVERIFY2(part->rows() > 1 && bodyRow.match(FirstCell(part, 1)).hasMatch(), qPrintable(where));
            QVERIFY2(pageOf(part, 0) == pageOf(part, 1), qPrintable(where + QStringLiteral(": a header row alone")));
        }
        QTextTable* last = parts.last();
        const int firstTotal = last->rows() - totals;
        QVERIFY2(bodyRow.match(FirstCell(last, firstTotal - 1)).hasMatch(), qPrintable(where));
        for (int row = firstTotal; row < last->rows(); ++row) {
            QVERIFY2(FirstCell(last, row).startsWith(QStringLiteral("Итого")), qPrintable(where));
            QVERIFY2(pageOf(last, row) == pageOf(last, firstTotal - 1),
                qPrintable(where + QStringLiteral(": ") + FirstCell(last, row) + QStringLiteral(" apart from the last row")));
        }
    }
    QVERIFY(cut);
}

// A document printed on one page and then on another (the preview's page set-up, then its PDF)
// is split for the second page alone, as if it had never been laid out; the document as made
// stays whole.
void TestKeepTogether::pagesLaidOutAnewForEachPage()
{
    auto made = std::make_shared<ProgramDocument>();
    made->setHtml(Document(Rows::WrappingNames, 200, 120));
    const auto tables = [](const QTextDocument& document) {
        int count = 0;
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            count += qobject_cast<QTextTable*>(frame) != nullptr;
        return count;
    };
    QCOMPARE(tables(*made), 2);
    QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    portrait.setMode(QPageLayout::FullPageMode);
    QPageLayout landscape = portrait;
    landscape.setOrientation(QPageLayout::Landscape);

    ProgramPagedDocument pages(made);
    pages.LayOut(portrait, 96, 96);
    const int portraitTables = tables(pages.GetLaidOut());
    QVERIFY(portraitTables > 2);
    pages.LayOut(landscape, 96, 96);
    ProgramPagedDocument fresh(made);
    fresh.LayOut(landscape, 96, 96);
    QCOMPARE(pages.PageCount(), fresh.PageCount());
    QCOMPARE(tables(pages.GetLaidOut()), tables(fresh.GetLaidOut()));
    QCOMPARE(pages.GetLaidOut().toPlainText(), fresh.GetLaidOut().toPlainText());
    QVERIFY(pages.PageSize().width() > pages.PageSize().height());
    pages.LayOut(portrait, 96, 96);
    QCOMPARE(tables(pages.GetLaidOut()), portraitTables);
    QCOMPARE(tables(*made), 2);
    QVERIFY(!made->pageSize().isValid());
}

QTEST_MAIN(TestKeepTogether)
#include "test_keep_together.moc"
