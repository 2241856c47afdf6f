/*
 * Tests lay HTML documents onto a margin-free page at 96 dpi through tvp::SetupDocumentPage, then
 * require two results: tvp::PastPageWidth reports nothing, and document_tables::PastThePage
 * returns empty text. keptToPage runs every row in both A4 orientations, each time with a fresh
 * document. For rows marked ordinary it compares the result with a second document built from the
 * same HTML but never set up, which serves as the reference. labelsKeptWithValues uses the narrow
 * A6 page so that a 60-word table reaches past it, then checks where the contact lines break.
 */
#include "document_output.h"
#include "document_tables.h"
#include "page_width.h"
#include "program_document.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// Every part of a document within its page's width, whatever its texts hold; a document that
// fits left as it was.
class TestPageWidth : public QObject
{
    Q_OBJECT

private slots:
    void keptToPage_data();
    void keptToPage();
    void labelsKeptWithValues_data();
    void labelsKeptWithValues();
};

void TestPageWidth::keptToPage_data()
{
    QTest::addColumn<QString>("html");
    // What must still be read in the document.
    QTest::addColumn<QString>("shown");
    // Whether the document fits as it is, and is left unchanged.
    QTest::addColumn<bool>("ordinary");
    // Words joined by no-break spaces leave no break opportunity; 200 of them are far wider than
    // either A4 orientation.
    const QString words = QStringLiteral("слово&nbsp;").repeated(200);
    // %1 fills the second cell of a full-width table of two cells.
    const QString cell = QStringLiteral("<table width=\"100%\" border=\"1\"><tr><td>Цена</td><td>%1</td></tr></table>");
    // These two ordinary rows already fit, so the plain text and the word-wrap mode must come out
    // unchanged.
    QTest::newRow("ordinary table") << cell.arg(QStringLiteral("<p style=\"white-space:nowrap\">1&nbsp;912&nbsp;260 руб.</p>"))
                                    << QStringLiteral("912") << true;
    QTest::newRow("ordinary spacing") << cell.arg(QStringLiteral("<span style=\"letter-spacing:2px; word-spacing:4px\">Итого к оплате</span>"))
                                      << QStringLiteral("Итого") << true;
    // The shown text is only a prefix, because the long word may be broken to fit the page.
    QTest::newRow("long word") << cell.arg(QStringLiteral("Сверхдлинноеслово").repeated(20)) << QStringLiteral("Сверхдлинное") << false;
    QTest::newRow("words joined by no-break spaces") << cell.arg(words) << QStringLiteral("слово") << false;
    QTest::newRow("words joined, outside a table") << QStringLiteral("<p>%1</p>").arg(words) << QStringLiteral("слово") << false;
    QTest::newRow("nowrap") << cell.arg(QStringLiteral("<p style=\"white-space:nowrap\">%1</p>").arg(QStringLiteral("слово ").repeated(200)))
                            << QStringLiteral("слово") << false;
    // Each value below is far wider than a portrait A4 page at 96 dpi, which is 210 / 25.4 * 96,
    // about 794 px.
    QTest::newRow("letter spacing") << cell.arg(QStringLiteral("<span style=\"letter-spacing:500px\">Разрядка</span>"))
                                    << QStringLiteral("Разрядка") << false;
    QTest::newRow("word spacing, nowrap") << cell.arg(QStringLiteral("<p style=\"white-space:nowrap; word-spacing:500px\">а б в г д</p>"))
                                          << QStringLiteral("а б") << false;
    QTest::newRow("text indent") << cell.arg(QStringLiteral("<p style=\"text-indent:5000px\">Отступ</p>")) << QStringLiteral("Отступ") << false;
    QTest::newRow("margin") << cell.arg(QStringLiteral("<p style=\"margin-left:5000px\">Поле</p>")) << QStringLiteral("Поле") << false;
    QTest::newRow("cell padding") << QStringLiteral("<table cellpadding=\"3000\"><tr><td>Поле</td></tr></table>") << QStringLiteral("Поле") << false;
    QTest::newRow("cell's own padding") << QStringLiteral("<table><tr><td style=\"padding-left:3000px\">Поле</td></tr></table>")
                                        << QStringLiteral("Поле") << false;
    QTest::newRow("fixed table width") << QStringLiteral("<table width=\"5000\"><tr><td>Широко</td></tr></table>") << QStringLiteral("Широко") << false;
    QTest::newRow("letter size") << cell.arg(QStringLiteral("<span style=\"font-size:2000px\">Ж</span>")) << QStringLiteral("Ж") << false;
    // Spacings in letter sizes, list indents and widths in percent are bounded as the others are.
    QTest::newRow("letter spacing of a million em")
        << cell.arg(QStringLiteral("<span style=\"letter-spacing:1000000em\">Разрядка</span>")) << QStringLiteral("Разрядка") << false;
    // A spacing this large must still end within the page, like the smaller ones.
    QTest::newRow("letter spacing of 1e30 em")
        << cell.arg(QStringLiteral("<span style=\"letter-spacing:1e30em\">Разрядка</span>")) << QStringLiteral("Разрядка") << false;
    QTest::newRow("list indent of a hundred")
        << cell.arg(QStringLiteral("<ol style=\"-qt-list-indent:100\"><li>Пункт</li></ol>")) << QStringLiteral("Пункт") << false;
    QTest::newRow("list indent of a hundred, outside a table")
        << QStringLiteral("<ol style=\"-qt-list-indent:100\"><li>Пункт</li></ol>") << QStringLiteral("Пункт") << false;
    QTest::newRow("table width of 100000 %") << QStringLiteral("<table width=100000% border=1><tr><td>Широко</td></tr></table>")
                                           << QStringLiteral("Широко") << false;
    QTest::newRow("a table of two hundred columns")
        << QStringLiteral("<table border=1><tr>") + QStringLiteral("<td>x%1</td>").repeated(200) + QStringLiteral("</tr></table>")
        << QStringLiteral("x") << false;
    // Three full-width tables are nested around 500 letters with no break; only four of them are
    // required to remain on one line.
    QTest::newRow("tables nested, a long word inside")
        << QStringLiteral("<table width=\"100%\"><tr><td>") .repeated(3) + QStringLiteral("x").repeated(500)
            + QStringLiteral("</td></tr></table>").repeated(3)
        << QStringLiteral("xxxx") << false;
}

void TestPageWidth::keptToPage()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QFETCH(bool, ordinary);
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        ProgramDocument document;
        document.setHtml(html);
        // This copy is never set up, and its plain text is the reference for ordinary rows.
        ProgramDocument unchanged;
        unchanged.setHtml(html);
        QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        tvp::SetupDocumentPage(&document, layout, 96, 96);
        QVERIFY(!tvp::PastPageWidth(&document));
        const QString past = document_tables::PastThePage(&document);
        // The returned text describes what reaches past the page and becomes the failure message.
        QVERIFY2(past.isEmpty(), qPrintable(past));
        QVERIFY2(document.toPlainText().contains(shown), qPrintable(document.toPlainText().left(200)));
        // Making the document fit must not spread it over many pages; more than three pages fails.
        QVERIFY(document.pageCount() <= 3);
        // A document that fits keeps every character and breaks lines between words only.
        if (ordinary) {
            QCOMPARE(document.toPlainText(), unchanged.toPlainText());
            // A document that fits must keep word-only wrapping.
            QCOMPARE(document.defaultTextOption().wrapMode(), QTextOption::WordWrap);
        }
    }
}

// A document that reaches past its page because of one table: only that table's runs break, and
// where a label with its value must break, the label keeps the value's first word on its line.
void TestPageWidth::labelsKeptWithValues_data()
{
    QTest::addColumn<QString>("html");
    // Whether the contacts are within the table past the page, and so break.
    QTest::addColumn<bool>("broken");
    // Values are tied to their bold labels with no-break spaces, so a label and its value form one
    // run.
    const QString contacts = QStringLiteral("e-mail:&nbsp;a@b.ru, <b>Моб.&nbsp;тел.:</b>&nbsp;+7&nbsp;900&nbsp;000-00-00, "
                                            "<b>Раб.&nbsp;тел.:</b>&nbsp;+7&nbsp;495&nbsp;000-00-00");
    // Only %1 is filled here, with 60 joined words; the next arg fills the remaining %2, the
    // second cell.
    const QString wide = QStringLiteral("<table border=\"1\"><tr><td>%1</td><td>%2</td></tr></table>")
                             .arg(QStringLiteral("слово&nbsp;").repeated(60));
    // The contacts stand in a paragraph outside the wide table, so their runs must stay as
    // written.
    QTest::newRow("beside a table past the page") << QStringLiteral("<p>%1</p>").arg(contacts) + wide.arg(QStringLiteral("x"))
                                                  << false;
    QTest::newRow("in the table past the page") << wide.arg(contacts) << true;
    // A number longer than the page's narrow column: broken within it, never after its label.
    QTest::newRow("a long number in the table past the page")
        << wide.arg(QStringLiteral("Справки:&nbsp;<b>Раб.&nbsp;тел.:</b>&nbsp;+7&nbsp;495&nbsp;000-00-00&nbsp;доб.&nbsp;1234&nbsp;"
                                   "(приёмная&nbsp;генерального&nbsp;директора)"))
        << true;
}

void TestPageWidth::labelsKeptWithValues()
{
    QFETCH(QString, html);
    QFETCH(bool, broken);
    ProgramDocument document;
    document.setHtml(html);
    // A6 portrait is 105 mm wide, about 397 px at 96 dpi, narrower than the 60-word cell.
    QPageLayout layout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    tvp::SetupDocumentPage(&document, layout, 96, 96);
    QVERIFY(!tvp::PastPageWidth(&document));
    bool found = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // Every block that holds "Раб." is checked; found requires at least one such block.
        const int at = int(text.indexOf(QStringLiteral("Раб.")));
        if (at < 0)
            continue;
        found = true;
        // Left as written, or broken between contacts and within numbers only.
        QCOMPARE(text.contains(QStringLiteral("Раб.\u00a0тел.:\u00a0+7\u00a0495\u00a0000")), !broken);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const QString shown = text.mid(line.textStart(), line.textLength()).trimmed();
            // No line may end on a label: a line ending in "тел.:" would part the label from its
            // number.
            QVERIFY2(!shown.endsWith(QStringLiteral("тел.:")) && !shown.endsWith(QStringLiteral("Раб.")), qPrintable(shown));
        }
    }
    QVERIFY(found);
}

QTEST_MAIN(TestPageWidth)
#include "test_page_width.moc"
