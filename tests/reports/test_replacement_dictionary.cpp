/*
 * Checks ReplacementDictionary::Apply and tvp::ReadDocumentTemplate. Table rows feed values and
 * blocks into a dictionary that uses the "#" prefix, and template bytes written to a temporary
 * file are read back and compared. hostileTemplates pairs each template with whether the reader
 * must accept it. Accepted ones are then laid out on an A4 page through ProgramDocument, counted
 * against tvp::MaxDocumentPages and printed to PDF; refused ones must leave the output string as
 * it was. The slow tests time themselves against RunawayMs, so a runaway read or layout fails
 * instead of hanging the run.
 */
#include "document_template.h"
#include "program_document.h"
#include "replacement_dictionary.h"
#include "tvp_utils.h"
#include "runaway_guard.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTest>

// The template filler: value markers in one pass, longest key first, values never read again;
// blocks kept or dropped. And the reading of template files as dealers leave them.
class TestReplacementDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void apply_data();
    void apply();
    void readTemplate_data();
    void readTemplate();
    void unreadableTemplates();
    void hostileTemplates_data();
    void hostileTemplates();
    void documentPastThePageBound();
    void repeatedMarker();
};

using Pairs = QList<QPair<QString, QString>>;
using Blocks = QList<QPair<QString, bool>>;
// Both list types must be metatypes, or QTest::addColumn and QFETCH cannot hold them.
Q_DECLARE_METATYPE(Pairs)
Q_DECLARE_METATYPE(Blocks)

void TestReplacementDictionary::apply_data()
{
    QTest::addColumn<Pairs>("values");
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filled");
    const Pairs date = {{"DATE", "01.02.2011"}};
    QTest::newRow("repeated marker") << date << Blocks() << "#DATE и #DATE" << "01.02.2011 и 01.02.2011";
    QTest::newRow("case counts") << date << Blocks() << "#date" << "#date";
    // A second SetValue on the same key replaces the first, so "#K" gives "2" and not "1".
    QTest::newRow("last set wins") << Pairs({{"K", "1"}, {"K", "2"}}) << Blocks() << "#K" << "2";
    QTest::newRow("unset kept") << date << Blocks() << "#ON / #DATE" << "#ON / 01.02.2011";
    // The inserted value "#DATE #ON" is not scanned again, but the template's own "#ON" still
    // becomes "n": "#DATE #ON" plus " n".
    QTest::newRow("value holding a marker stays as given")
        << Pairs({{"CUSTOMER_NAME", "#DATE #ON"}, {"DATE", "d"}, {"ON", "n"}}) << Blocks() << "#CUSTOMER_NAME #ON"
        << "#DATE #ON n";
    // A marker is its whole name, as the templates' check reads it.
    QTest::newRow("A and AB, each read whole") << Pairs({{"A", "x"}, {"AB", "y"}}) << Blocks() << "#AB #A #ABC #A_ #A1 #Ab #A." << "y x #ABC #A_ #A1 xb x.";
    QTest::newRow("empty template") << date << Blocks() << "" << "";
    // A kept block loses its "#X{" and "}X#" delimiters and keeps its content, here at both
    // occurrences: "a"+"b"+"c"+"d".
    QTest::newRow("block kept") << Pairs() << Blocks({{"X", true}}) << "a#X{b}X#c#X{d}X#" << "abcd";
    QTest::newRow("block dropped") << Pairs() << Blocks({{"X", false}}) << "a#X{b}X#c" << "ac";
    // A dropped block removes only its first occurrence; the second stays exactly as written.
    QTest::newRow("dropped twice, first only") << Pairs() << Blocks({{"X", false}}) << "a#X{b}X#c#X{d}X#e" << "ac#X{d}X#e";
    // Dropping the outer block also removes the inner one, whatever the inner block's own setting.
    QTest::newRow("nested, outer dropped") << Pairs() << Blocks({{"IN", true}, {"OUT", false}})
                                           << "a#OUT{b#IN{c}IN#d}OUT#e" << "ae";
    QTest::newRow("nested, inner dropped") << Pairs() << Blocks({{"IN", false}, {"OUT", true}})
                                           << "a#OUT{b#IN{c}IN#d}OUT#e" << "abde";
    // Without a closing "}X#" nothing is removed, not even the opening "#X{".
    QTest::newRow("unclosed dropped block removes nothing") << Pairs() << Blocks({{"X", false}}) << "a#X{bc" << "a#X{bc";
    // A block name that was never set keeps both its delimiters and its content.
    QTest::newRow("unset block kept as written") << Pairs() << Blocks() << "a#X{b}X#" << "a#X{b}X#";
    // Blocks are settled on the template text: the dropped "#X{#V}X#" goes first, together with
    // its "#V". The later "#V" then inserts "#X{", which is not read as a block opening, so the
    // result is "-#X{".
    QTest::newRow("value inserted into a kept block") << Pairs({{"V", "#X{"}}) << Blocks({{"X", false}})
                                                      << "#X{#V}X#-#V" << "-#X{";
}

void TestReplacementDictionary::apply()
{
    QFETCH(Pairs, values);
    QFETCH(Blocks, blocks);
    QFETCH(QString, text);
    QFETCH(QString, filled);
    // The "#" prefix matches the markers that every data row writes.
    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    for (const auto& value : values)
        dictionary.SetValue(value.first, value.second);
    for (const auto& block : blocks)
        dictionary.SetBlock(block.first, block.second);
    QCOMPARE(dictionary.Apply(text), filled);
    // Applying changes nothing in the dictionary.
    QCOMPARE(dictionary.Apply(text), filled);
}

void TestReplacementDictionary::readTemplate_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Valid UTF-8 is decoded as UTF-8; the expected text is given beside each byte row.
    QTest::newRow("UTF-8") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8 #DATE") << QStringLiteral("При #DATE");
    // A leading byte-order mark is dropped, not kept as a character.
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF#A\xD0\xB9") << QStringLiteral("#Aй");
    // Bytes that are not valid UTF-8 are read as Windows-1251.
    QTest::newRow("Windows-1251") << QByteArray("\xCF\xF0\xE8 #DATE") << QStringLiteral("При #DATE");
    // A UTF-8 sequence cut short is no UTF-8: the whole file is taken as Windows-1251.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("#A \xD0") << QStringLiteral("#A Р");
    // An empty file is accepted and gives an empty string, which replaces the preset "before".
    QTest::newRow("empty") << QByteArray() << QString();
    // A zero byte is kept as QChar(0) in the middle of the text and does not end the text.
    QTest::newRow("zero bytes") << QByteArray("a\0b", 3) << QString(QStringLiteral("a%1b")).arg(QChar(0));
    // A file holding only the byte-order mark reads as empty.
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QString();
}

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Fails when the open fails or when fewer bytes are written; a result of -1 also differs from
    // the size.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestReplacementDictionary::readTemplate()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.html"));
    QVERIFY(WriteFile(path, bytes));
    // The preset value shows that a successful read overwrites the output, which matters for the
    // empty rows.
    QString text = QStringLiteral("before");
    QVERIFY(tvp::ReadDocumentTemplate(path, &text));
    QTEST(text, "text");
}

void TestReplacementDictionary::unreadableTemplates()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The preset value lets the final comparison prove that each refusal leaves the output
    // untouched.
    QString text = QStringLiteral("kept");
    QVERIFY(!tvp::ReadDocumentTemplate(dir.filePath(QStringLiteral("missing.html")), &text));
    // A directory path must be refused like a missing file.
    QVERIFY(!tvp::ReadDocumentTemplate(dir.path(), &text));
    // Far larger than any template: refused before a byte is read (a sparse file costs no disk).
    const QString huge = dir.filePath(QStringLiteral("huge.html"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Worked size: qint64(1) << 32 is 4 GiB. The cast is needed because 1 << 32 in int would
    // overflow.
    QVERIFY(file.resize(qint64(1) << 32));
    file.close();
    QVERIFY(!tvp::ReadDocumentTemplate(huge, &text));
    QCOMPARE(text, QStringLiteral("kept"));
}

namespace {

QByteArray Nested(const char* open, const char* close, int depth, const QByteArray& inside = "x")
{
    // Example: Nested("<b>", "</b>", 2) gives "<b><b>x</b></b>".
    return QByteArray(open).repeated(depth) + inside + QByteArray(close).repeated(depth);
}

} // namespace

void TestReplacementDictionary::hostileTemplates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    const char* table = "<table border=1><tr><td>";
    const char* tableEnd = "</td></tr></table>";
    // 16 MB is far above the template size limit and is refused on size alone.
    QTest::newRow("16 MB") << QByteArray(16 * 1024 * 1024, 'a') << false;
    // The limit is exact: one byte more than tvp::MaxTemplateSize is refused.
    QTest::newRow("one byte past the limit") << QByteArray(tvp::MaxTemplateSize + 1, 'a') << false;
    // MaxTemplateSize / 5 rounds down, so these five-byte words never exceed the limit, and a text
    // of that size is accepted.
    QTest::newRow("text at the limit") << QByteArray("word ").repeated(int(tvp::MaxTemplateSize / 5)) << true;
    // Here a hundred table markers four tables deep are accepted, while one marker five deep is
    // refused below. The depth of a marker counts, not how many markers there are.
    QTest::newRow("tables four deep") << Nested(table, tableEnd, 4, QByteArray("#REPORT_TABLE ").repeated(100)) << true;
    // What the program fills in is laid out where its marker stands: a long table of its own
    // nested that deep would take minutes.
    QTest::newRow("a value five tables deep") << Nested(table, tableEnd, 5, "#REPORT_TABLE") << false;
    // Nine tables are opened and only one is closed, so the marker after it still stands eight
    // tables deep.
    QTest::newRow("a value behind tables left open") << QByteArray(table).repeated(9) + "x" + QByteArray(tableEnd) + "#REPORT_TABLE" << false;
    // Plain text five tables deep is accepted; only a marker that the program fills in is held to
    // the lower depth.
    QTest::newRow("text five tables deep") << Nested(table, tableEnd, 5, "report table") << true;
    // Twelve nested tables are refused even around a single letter.
    QTest::newRow("tables twelve deep") << Nested(table, tableEnd, 12) << false;
    QTest::newRow("tables six deep around much text") << Nested(table, tableEnd, 6, QByteArray(20000, 'x')) << false;
    QTest::newRow("tables never closed") << QByteArray(table).repeated(40) << false;
    // 2000 sibling tables are accepted: they add count, not depth.
    QTest::newRow("tables one after another") << QByteArray("<table><tr><td>x</td></tr></table>").repeated(2000) << true;
    // A table the program fills in after a table's last row is read into the one before it: such
    // markers one after another nest their tables.
    const QByteArray lastRow = "<table border=1><tr><td>x</td></tr>";
    // One marker after a table's last row is accepted; sixteen of them (next row) would nest
    // sixteen tables and are refused.
    QTest::newRow("a services table after a table's last row") << lastRow + "#ASM_SERVICES_TABLE</table>" << true;
    QTest::newRow("sixteen services tables after a table's last row")
        << lastRow + QByteArray("#ASM_SERVICES_TABLE").repeated(16) + "</table>" << false;
    // Markers of no table of the program's print as written, whatever their name ends with.
    QTest::newRow("sixteen unknown table markers after a table's last row")
        << lastRow + QByteArray("#MY_TABLE").repeated(16) + "</table>" << true;
    // Sixteen markers side by side in one cell are accepted, since they do not nest.
    QTest::newRow("sixteen services tables in a cell") << Nested(table, tableEnd, 1, QByteArray("#ASM_SERVICES_TABLE ").repeated(16)) << true;
    QTest::newRow("sixteen report tables one after another") << QByteArray("<p>#REPORT_TABLE</p>").repeated(16) << true;
    QTest::newRow("a table marker in an attribute") << QByteArray("<p title=\"#REPORT_TABLE\">x</p>").repeated(16) << true;
    QTest::newRow("lists thirty deep") << Nested("<ul><li>", "</li></ul>", 30) << true;
    // 30 nested lists pass, but 100000 are refused.
    QTest::newRow("lists a hundred thousand deep") << Nested("<ul><li>", "</li></ul>", 100000) << false;
    QTest::newRow("quotes and divisions deep") << Nested("<blockquote><DIV>", "</div></blockquote>", 5000) << false;
    QTest::newRow("self-closed divisions") << QByteArray("<div/>").repeated(10000) << true;
    // 100000 "<table" openings with no ">" are refused.
    QTest::newRow("unfinished tags") << QByteArray("<table").repeated(100000) << false;
    // Closing tags that close nothing are accepted.
    QTest::newRow("stray closing tags") << QByteArray("</table></ul>").repeated(10000) << true;
    // Reading each picture in goes over its paragraph again; sizes and paddings ask for pages.
    QTest::newRow("ten thousand pictures a hundred thousand pixels tall")
        << QByteArray("<img src=\"shotImage\" width=\"10\" height=\"100000\">").repeated(10000) << false;
    // Exactly tvp::MaxMarkupImages tall pictures, each in its own paragraph, are accepted; 10000
    // of them (above) are refused.
    QTest::newRow("a hundred pictures a hundred thousand pixels tall")
        << QByteArray("<p><img src=\"shotImage\" height=\"100000\"></p>").repeated(tvp::MaxMarkupImages) << true;
    // One picture from a device file above a 5000-row table is accepted; the same picture in each
    // of the 5000 rows (next row) is refused.
    QTest::newRow("a table of five thousand rows under a picture from a device")
        << "<img src=\"/dev/urandom\" width=\"100000\"><table border=1>" + QByteArray("<tr><td>x</td></tr>").repeated(5000)
            + "</table>"
        << true;
    QTest::newRow("a picture from a device in each of five thousand rows")
        << "<table>" + QByteArray("<tr><td><img src=\"/dev/urandom\" width=\"100000\"></td></tr>").repeated(5000)
            + "</table>"
        << false;
    // A cell padding of a million pixels is refused even with only five rows.
    QTest::newRow("cells padded a million pixels")
        << "<table cellpadding=\"1000000\" style=\"margin-left:-1e9px\">" + QByteArray("<tr><td>x</td></tr>").repeated(5)
            + "</table>"
        << false;
    QTest::newRow("five thousand rows padded a million pixels")
        << "<table cellpadding=\"1000000\" style=\"margin-left:-1e9px\">"
            + QByteArray("<tr><td>x</td></tr>").repeated(5000) + "</table>"
        << false;
    // Judged on what the reader makes of the tags, not on how they are spelt: tables nest as deep
    // whatever closes nothing or hides in a comment.
    const QByteArray text(600, 'x');
    QTest::newRow("tables twenty deep, each before a stray </div>") << Nested("<table><tr><td></div>", "", 20, text) << false;
    QTest::newRow("tables twenty deep, each before a stray </ul>") << Nested("<table><tr><td></ul>", "", 20, text) << false;
    QTest::newRow("tables twenty deep, written < table") << Nested("< table><tr><td>", "", 20, text) << false;
    QTest::newRow("tables twenty deep, closed in comments")
        << Nested("<table><tr><td><!-- </td></tr></table> -->", "", 20, text) << false;
    // Five tables, with their comments and stray closing tags, that are each properly closed are
    // accepted. The twenty-deep forms above are refused.
    QTest::newRow("tables five deep, closed in comments, each before a stray </div>")
        << Nested("<table><tr><td><!-- </td></tr></table> --></div>", "</td></tr></table>", 5, QByteArray("x ").repeated(100))
        << true;
    QTest::newRow("ten paragraphs a million pixels apart")
        << QByteArray("<p style=\"margin-top:1000000px\">x</p>").repeated(10) << false;
    QTest::newRow("a cell padded a million pixels") << QByteArray("<table cellpadding=1000000><tr><td>x</td></tr></table>") << false;
    // 1500 forced page breaks are refused, while 100 breaks after paragraphs are accepted.
    QTest::newRow("fifteen hundred page breaks") << QByteArray("<p style=\"page-break-before:always\">x</p>").repeated(1500) << false;
    QTest::newRow("a hundred page breaks") << QByteArray("<p style=\"page-break-after:always\">x</p>").repeated(100) << true;
    // Inside <pre> each line feed is kept and takes a line, so 64 K of them are refused. The same
    // feeds outside <pre> collapse and are accepted.
    QTest::newRow("64 K line feeds kept") << "<pre>" + QByteArray(64 * 1024, '\n') + "</pre>" << false;
    QTest::newRow("64 K line feeds run together") << QByteArray(64 * 1024, '\n') << true;
    QTest::newRow("lines a hundred thousand pixels tall") << QByteArray("<p style=\"line-height:100000px\">x</p>").repeated(10) << false;
    // What the reader itself would take minutes over.
    QTest::newRow("inline elements a hundred thousand deep") << QByteArray("<b>").repeated(100000) << false;
    // A descendant selector of 1000 parts applied to 2000 nested elements is refused; the small
    // style sheet below is accepted.
    QTest::newRow("a style rule over deep elements")
        << "<style>" + QByteArray("b ").repeated(1000) + "{color:red}</style>" + QByteArray("<b>").repeated(2000) << false;
    QTest::newRow("a small style sheet") << QByteArray("<style>td { padding: 2px } p.note { color: gray }</style>")
            + QByteArray("<table><tr><td><p class=note>x</p></td></tr></table>").repeated(200)
                                         << true;
    // 40 rows that each span 20480 columns are refused.
    QTest::newRow("rows spanning twenty thousand columns")
        << "<table>" + QByteArray("<tr><td colspan=20480>x</td></tr>").repeated(40) + "</table>" << false;
    // 30000 items in one list are refused, although 2000 sibling tables pass.
    QTest::newRow("thirty thousand items of one list") << "<ul>" + QByteArray("<li>x").repeated(30000) + "</ul>" << false;
    QTest::newRow("a row of thirty thousand cells") << QByteArray("<td>").repeated(30000) << false;
    // Sizes across the page cost no pages: laid out and printed as they come.
    QTest::newRow("a letter a hundred thousand pixels tall") << QByteArray("<span style=\"font-size:100000px\">x</span>") << true;
    QTest::newRow("letters a million pixels tall") << QByteArray("<span style=\"font-size:1000000px\">x</span>").repeated(3) << false;
    QTest::newRow("letters of a million points") << QByteArray("<font style=\"font-size:1000000pt\">x</font>") << false;
    // Horizontal sizes such as letter spacing, table width and indents are accepted however large
    // they are.
    QTest::newRow("letters a million pixels apart")
        << "<p style=\"letter-spacing:1000000px; word-spacing:1000000px\">" + QByteArray("x ").repeated(100) + "</p>" << true;
    QTest::newRow("a table a hundred million pixels wide") << QByteArray("<table width=100000000><tr><td>x</td></tr></table>") << true;
    QTest::newRow("a paragraph indented a billion pixels")
        << QByteArray("<p style=\"text-indent:1000000000px; margin-left:-1000000000px\">x y z</p>") << true;
}

void TestReplacementDictionary::hostileTemplates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.html"));
    QVERIFY(WriteFile(path, bytes));

    // The timer starts before the read, so reading and, for accepted templates, layout and
    // printing all count toward RunawayMs.
    QElapsedTimer timer;
    timer.start();
    QString text = QStringLiteral("kept");
    QCOMPARE(tvp::ReadDocumentTemplate(path, &text), accepted);
    if (accepted) {
        // What is accepted lays out and prints in bounded time, as the program's documents do:
        // pictures no larger than the page, and from the program alone.
        ProgramDocument document;
        // A 40 by 30 image is registered under the name that the picture rows point at.
        document.AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shotImage"), QImage(40, 30, QImage::Format_RGB32));
        document.setHtml(text);
        // An A4 portrait page with no margins, laid out at 96 dpi on both axes.
        const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        tvp::SetupDocumentPage(&document, page, 96, 96);
        // A height above zero shows that the accepted text was laid out.
        QVERIFY(document.documentLayout()->documentSize().height() > 0);
        QVERIFY(tvp::DocumentPages(&document) <= tvp::MaxDocumentPages);
        QString error;
        QVERIFY2(tvp::PrintToPdf(&document, dir.filePath(QStringLiteral("t.pdf")), page, &error), qPrintable(error));
    } else {
        // A refused template must leave the preset text in place.
        QCOMPARE(text, QStringLiteral("kept"));
    }
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

void TestReplacementDictionary::documentPastThePageBound()
{
    // A template of one page whose style pads each row the program fills in: the document is
    // refused when printed, not drawn page by page.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.html"));
    // This template is small and passes the reader. Only after the 500 filled-in rows, each padded
    // 3000 px, does it exceed the page bound.
    QVERIFY(WriteFile(path, "<html><head><style>td { padding: 3000px }</style></head><body>#REPORT_TABLE</body></html>"));
    QString text;
    QVERIFY(tvp::ReadDocumentTemplate(path, &text));
    QElapsedTimer timer;
    timer.start();
    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    dictionary.SetValue(QStringLiteral("REPORT_TABLE"),
        QStringLiteral("<table>") + QStringLiteral("<tr><td>row</td></tr>").repeated(500) + QStringLiteral("</table>"));
    ProgramDocument document;
    document.setHtml(dictionary.Apply(text));
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    tvp::SetupDocumentPage(&document, page, 96, 96);
    // The bound is already exceeded when the layout is counted, before printing starts.
    QVERIFY(tvp::DocumentPages(&document) > tvp::MaxDocumentPages);
    tvp::KeepTogether(&document);
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    // Printing must fail with an error naming tvp::MaxDocumentPages and must leave no PDF behind.
    QVERIFY(!tvp::PrintToPdf(&document, pdf, page, &error));
    QVERIFY2(error.contains(QString::number(tvp::MaxDocumentPages)), qPrintable(error));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

void TestReplacementDictionary::repeatedMarker()
{
    QElapsedTimer timer;
    timer.start();
    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    dictionary.SetValue(QStringLiteral("REPORT_TABLE"), QString(1000, QLatin1Char('r')));
    dictionary.SetValue(QStringLiteral("DATE"), QStringLiteral("01.02.2011"));
    // A hundred thousand markers of a large value: refused instead of 100 million characters.
    bool tooLarge = false;
    // Worked size: 100000 markers times 1000 characters is 100 million characters. Apply returns a
    // null QString and sets tooLarge.
    QVERIFY(dictionary.Apply(QStringLiteral("#REPORT_TABLE").repeated(100000), &tooLarge).isNull());
    QVERIFY(tooLarge);
    // Of a short one: filled.
    const QString filled = dictionary.Apply(QStringLiteral("#DATE ").repeated(100000), &tooLarge);
    QVERIFY(!tooLarge);
    // Each "#DATE " becomes 10 date characters plus a space, so the result is 11 × 100000 =
    // 1100000 characters.
    QCOMPARE(filled.size(), 11 * 100000);
    // An empty result is not a refusal.
    QVERIFY(!dictionary.Apply(QString(), &tooLarge).isNull());
    QVERIFY(!tooLarge);
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

// The GUI form of the test main is used because text layout and PDF printing need a GUI
// application.
QTEST_MAIN(TestReplacementDictionary)
#include "test_replacement_dictionary.moc"
