#include "log_capture.h"

#include "ddval_file.h"
#include "program_document.h"
#include "program_globals.h"
#include "report_dialog.h"
#include "report_type.h"
#include "report_type_list.h"
#include "runaway_guard.h"
#include "scene_manager.h"
#include "settings_keys.h"
#include "valdir.h"

#include <QComboBox>
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

bool WriteType(const QString& path, const QString& name, const QDateTime& time = QDateTime())
{
    std::unique_ptr<ValDir> type(ReportType::NewType());
    type->SetUnicodeString(QStringLiteral("name"), name);
    if (!ReportType::Save(path, type.get()))
        return false;
    if (!time.isValid())
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

QStringList Texts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i) + QLatin1Char('=') + box.itemData(i).toString();
    return texts;
}

} // namespace

// Report type files and the list the project options and the report dialogs take them from.
class TestReportTypeList : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelReportTypeListTest"));
    }

private Q_SLOTS:
    void orderFindAndBox();
    void damagedAndForeignFilesLeftOut();
    void valuesAndDefaults();
    void defaultTypeSetting();
    void hostileTypes_data();
    void hostileTypes();
};

// Newest file first, equal times by name; Find takes exactly the file name; the box keeps the
// items it had in front and gets the file names as data.
void TestReportTypeList::orderFindAndBox()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const QDateTime base(QDate(2025, 3, 1), QTime(12, 0, 0));
    QVERIFY(WriteType(folder + QStringLiteral("old.tvr"), QStringLiteral("Старый"), base));
    QVERIFY(WriteType(folder + QStringLiteral("b.tvr"), QStringLiteral("Бэ"), base.addDays(2)));
    QVERIFY(WriteType(folder + QStringLiteral("a.tvr"), QStringLiteral("А"), base.addDays(2)));
    QVERIFY(WriteType(folder + QStringLiteral("new.tvr"), QString(), base.addDays(5)));
    QFile other(folder + QStringLiteral("notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    ReportTypeList list(folder);
    QCOMPARE(list.GetFileNames(), (QStringList { "new.tvr", "a.tvr", "b.tvr", "old.tvr" }));
    QCOMPARE(list.GetFolder(), folder);

    QVERIFY(list.Find(QStringLiteral("a.tvr")));
    QCOMPARE(list.Find(QStringLiteral("a.tvr"))->GetUnicodeString(QStringLiteral("name"), QString()), QStringLiteral("А"));
    QVERIFY(!list.Find(QStringLiteral("a")));
    QVERIFY(!list.Find(QStringLiteral("A.tvr")));
    QVERIFY(!list.Find(QStringLiteral("notes.txt")));

    QComboBox box;
    box.addItem(QStringLiteral("first"), QString());
    box.setCurrentIndex(0);
    list.FillComboBox(&box, QStringLiteral("Тип отчета: %1"), true);
    QCOMPARE(Texts(box),
        (QStringList { "first=", "Тип отчета: =new.tvr", "Тип отчета: А=a.tvr", "Тип отчета: Бэ=b.tvr",
            "Тип отчета: Старый=old.tvr" }));
    QCOMPARE(box.currentIndex(), 0);

    QComboBox named;
    list.FillComboBox(&named, QStringLiteral("%1 (%2)"), false);
    QCOMPARE(named.itemText(1), QStringLiteral("А (a.tvr)"));

    ReportTypeList missing(folder + QStringLiteral("none/"));
    QCOMPARE(missing.GetCount(), 0);
    QComboBox empty;
    missing.FillComboBox(&empty, QStringLiteral("%1"), true);
    QCOMPARE(empty.count(), 0);
}

// A damaged file and a ddval file of another kind are left out, each with a warning naming it;
// the good file beside them is listed.
void TestReportTypeList::damagedAndForeignFilesLeftOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(WriteType(folder + QStringLiteral("good.tvr"), QStringLiteral("Годный")));

    QFile damaged(folder + QStringLiteral("damaged.tvr"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    QFile source(folder + QStringLiteral("good.tvr"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    damaged.write(bytes.left(bytes.size() - 3));
    damaged.close();

    ValDir scene(nullptr, QStringLiteral("root"));
    scene.SetUnicodeString(QStringLiteral("name"), QStringLiteral("scene"));
    QVERIFY(DDValFile::Save(folder + QStringLiteral("foreign.tvr"), QStringLiteral("scene"), &scene));

    QFile text(folder + QStringLiteral("text.tvr"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a report type\n");
    text.close();

    LogCapture log;
    ReportTypeList list(folder);
    QCOMPARE(list.GetFileNames(), QStringList { "good.tvr" });
    for (const char* name : { "damaged.tvr", "foreign.tvr", "text.tvr" })
        QVERIFY2(!log.warnings.filter(QLatin1String(name)).isEmpty(), name);
    // Named for the user where the list is shown, each file with why.
    const QString skipped = list.SkippedText();
    QVERIFY2(skipped.startsWith(QStringLiteral("Эти файлы типов отчетов в папке ReportTypes не прочитаны")),
        qPrintable(skipped));
    QVERIFY2(skipped.contains(QStringLiteral("\ndamaged.tvr — файл повреждён: он обрезан")), qPrintable(skipped));
    QVERIFY2(skipped.contains(QStringLiteral("\nforeign.tvr — это файл другого вида")), qPrintable(skipped));
    QVERIFY2(skipped.contains(QStringLiteral("\ntext.tvr — ")), qPrintable(skipped));
    QVERIFY(!skipped.contains(QStringLiteral("good.tvr")));

    // Many are counted past the first ones; a folder of sound types says nothing.
    for (int i = 0; i < ReportTypeList::MaxListedSkipped + 4; ++i) {
        QFile garbage(folder + QStringLiteral("garbage%1.tvr").arg(i));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(40, char(i)));
    }
    const ReportTypeList many(folder);
    QCOMPARE(many.SkippedText().count(QStringLiteral(".tvr — ")), ReportTypeList::MaxListedSkipped);
    QVERIFY(many.SkippedText().endsWith(QStringLiteral("\nи ещё файлов: 7")));
    QTemporaryDir sound;
    QVERIFY(WriteType(sound.path() + QStringLiteral("/good.tvr"), QStringLiteral("Годный")));
    QVERIFY(ReportTypeList(sound.path() + QLatin1Char('/')).SkippedText().isEmpty());
}

// Missing keys read as their defaults; priceCoef counts only as 8 bytes; the terms keep their
// surplus fields; Write puts the editor's 17 keys and leaves the organisation keys alone.
void TestReportTypeList::valuesAndDefaults()
{
    ValDir empty(nullptr, QStringLiteral("root"));
    ReportType::Values v = ReportType::Read(&empty);
    QCOMPARE(v.name, QString());
    QCOMPARE(v.shotHeight, 100);
    QCOMPARE(ReportType::Read(&empty, ReportType::ReportShotHeight).shotHeight, 300);
    QCOMPARE(v.priceCoef, 1.0);
    QCOMPARE(v.roundType, 0);
    QCOMPARE(v.termsTable.size(), 20);
    QVERIFY(v.tableColumns.isEmpty());
    QVERIFY(!v.showShot && !v.showReportTable && !v.hasOrgLogoImage && !v.enableHtmlForAdditionalText);

    ValDir type(nullptr, QStringLiteral("root"));
    type.SetBinary(QStringLiteral("priceCoef"), QByteArray(4, '\x01'));
    QCOMPARE(ReportType::ReadPriceCoef(&type), 1.0);
    ReportType::WritePriceCoef(&type, 1.35);
    QCOMPARE(type.GetBinary(QStringLiteral("priceCoef")).size(), 8);
    QCOMPARE(qFromLittleEndian<double>(type.GetBinary(QStringLiteral("priceCoef")).constData()), 1.35);
    QCOMPARE(ReportType::ReadPriceCoef(&type), 1.35);

    type.SetUnicodeString(QStringLiteral("termsTable"), QStringLiteral("*|Срок"));
    v = ReportType::Read(&type);
    QCOMPARE(v.termsTable.mid(0, 3), (QStringList { "*", "Срок", "" }));
    QCOMPARE(v.termsTable.size(), 20);
    QCOMPARE(ReportType::SplitTermsTable(QStringLiteral("|").repeated(21)).size(), 22);

    type.SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Организация"));
    v.name = QStringLiteral("Новый");
    v.tableColumns = QStringList { "Шифр", "Цена" };
    ReportType::Write(&type, v);
    const QStringList written = type.GetValueNames();
    QCOMPARE(written.size(), 18);
    QCOMPARE(type.GetUnicodeString(QStringLiteral("tableColumns"), QString()), QStringLiteral("Шифр|Цена"));
    QCOMPARE(type.GetUnicodeString(QStringLiteral("termsTable"), QString()).count(QLatin1Char('|')), 19);
    QCOMPARE(type.GetUnicodeString(QStringLiteral("orgName"), QString()), QStringLiteral("Организация"));
}

// The default type is stored by base name; the list keeps it with ".tvr".
void TestReportTypeList::defaultTypeSetting()
{
    ReportType::SetDefaultBaseName(QStringLiteral("main.tvr"));
    QCOMPARE(tvp::ReadSetting(tvp::keys::DefaultReportTypeFileName).toString(), QStringLiteral("main"));
    QTemporaryDir dir;
    ReportTypeList list(dir.path() + QLatin1Char('/'));
    QCOMPARE(list.GetDefaultFileName(), QStringLiteral("main.tvr"));
    ReportType::SetDefaultBaseName(QString());
    QCOMPARE(ReportTypeList(dir.path() + QLatin1Char('/')).GetDefaultFileName(), QStringLiteral(".tvr"));

    g_programFolder = QStringLiteral("/opt/tovel/");
    QCOMPARE(ReportType::Folder(), QStringLiteral("/opt/tovel/ReportTypes/"));
    QCOMPARE(ReportType::FilePath(ReportType::Folder(), QStringLiteral("x")), QStringLiteral("/opt/tovel/ReportTypes/x.tvr"));
}

// Types made to hurt, read from their files and turned into the report the dialog lays out: the
// shot kept within the editor's heights, texts past their bounds left out or shown as written,
// fields past their number shown as text; all of it within a guard against runaway work.
void TestReportTypeList::hostileTypes_data()
{
    QTest::addColumn<int>("shotHeight");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("additional");
    QTest::addColumn<int>("madeHeight");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("warning");

    QTest::newRow("shot height near 2^31") << 2147483647 << false << QString() << ReportType::MaxShotHeight << 0
                                           << QString() << QStringLiteral("2147483647");
    QTest::newRow("shot height negative") << -5 << false << QString() << 0 << 0 << QString() << QString();
    QTest::newRow("shot height in range") << 300 << false << QString() << 300 << 0 << QString() << QString();
    QTest::newRow("blocks nested deep, as HTML")
        << 300 << true << QStringLiteral("<div><table><tr><td>").repeated(3000) << 300 << 0
        << QStringLiteral("&lt;div&gt;&lt;table&gt;") << QStringLiteral("additionalText");
    QTest::newRow("tables nested a little, as HTML")
        << 300 << true << QStringLiteral("<table><tr><td>x{a;b}</td></tr></table>") << 300 << 1
        << QStringLiteral("<table><tr><td>x") << QString();
    QTest::newRow("a hundred thousand fields")
        << 300 << false << QStringLiteral("{a;b;c}").repeated(100000) << 300 << 0 << QString()
        << QStringLiteral("additionalText");
    QTest::newRow("fields past their number")
        << 300 << false << QStringLiteral("{a;b;c}").repeated(5000) << 300 << ReportDialog::MaxFields
        << QStringLiteral("{a;b;c}{a;b;c}") << QString::number(ReportDialog::MaxFields);
    QTest::newRow("one field of many parts")
        << 300 << false << QStringLiteral("{") + QStringLiteral("a;").repeated(20000) + QStringLiteral("}") << 300 << 1
        << QString() << QString();
    QTest::newRow("an additional text past its length") << 300 << false << QString(ReportType::MaxTextLength + 1, QLatin1Char('t')) << 300
                                  << 0 << QString() << QStringLiteral("additionalText");
    // Mark-up judged on what the reader makes of it, shown as written when it is past the bound;
    // a text whose lines alone are too many is left out.
    const auto nested = [](const QString& table) {
        const QString tables = table.repeated(22);
        return tables + QString(683 - tables.size(), QLatin1Char('x'));
    };
    QTest::newRow("tables 22 deep, each before a stray </div>, as HTML")
        << 300 << true << nested(QStringLiteral("<table><tr><td></div>")) << 300 << 0 << QStringLiteral("&lt;/div&gt;&lt;table&gt;")
        << QStringLiteral("additionalText");
    QTest::newRow("tables 22 deep, each before a stray </ul>, as HTML")
        << 300 << true << nested(QStringLiteral("<table><tr><td></ul>")) << 300 << 0 << QStringLiteral("&lt;/ul&gt;")
        << QStringLiteral("additionalText");
    QTest::newRow("tables 22 deep, written < table, as HTML")
        << 300 << true << nested(QStringLiteral("< table><tr><td>")) << 300 << 0 << QStringLiteral("&lt;&nbsp;table&gt;")
        << QStringLiteral("additionalText");
    QTest::newRow("tables 22 deep, closed in comments, as HTML")
        << 300 << true << nested(QStringLiteral("<table><tr><td><!--</table>-->")) << 300 << 0 << QStringLiteral("&lt;!--")
        << QStringLiteral("additionalText");
    QTest::newRow("ten paragraphs a million pixels apart, as HTML")
        << 300 << true << QStringLiteral("<p style=\"margin-top:1000000px\">x</p>").repeated(10) << 300 << 0
        << QStringLiteral("margin-top:1000000px") << QStringLiteral("additionalText");
    QTest::newRow("a cell padded a million pixels, as HTML")
        << 300 << true << QStringLiteral("<table cellpadding=1000000><tr><td>x</td></tr></table>") << 300 << 0
        << QStringLiteral("cellpadding=1000000") << QStringLiteral("additionalText");
    QTest::newRow("fifteen hundred page breaks, as HTML")
        << 300 << true << QStringLiteral("<p style=\"page-break-before:always\">x</p>").repeated(1500) << 300 << 0
        << QStringLiteral("page-break-before") << QStringLiteral("additionalText");
    // The report goes on after the text: tables it leaves open would nest the rest of it, and
    // an open comment would take it in.
    QTest::newRow("tables left open, as HTML") << 300 << true << QStringLiteral("<table><tr><td>").repeated(8) + QStringLiteral("x")
                                               << 300 << 0 << QStringLiteral("&lt;table&gt;&lt;tr&gt;&lt;td&gt;x")
                                               << QStringLiteral("additionalText");
    QTest::newRow("an open comment, as HTML") << 300 << true << QStringLiteral("x <!-- y") << 300 << 0
                                              << QStringLiteral("x&nbsp;&lt;!--&nbsp;y") << QStringLiteral("additionalText");
    QTest::newRow("64 K line feeds") << 300 << false << QString(ReportType::MaxTextLength, QLatin1Char('\n')) << 300 << 0
                                     << QString() << QStringLiteral("additionalText");
    QTest::newRow("64 K line feeds, as HTML in a <pre>")
        << 300 << true << QStringLiteral("<pre>") + QString(ReportType::MaxTextLength - 11, QLatin1Char('\n')) + QStringLiteral("</pre>")
        << 300 << 0 << QString() << QStringLiteral("additionalText");
}

void TestReportTypeList::hostileTypes()
{
    QFETCH(int, shotHeight);
    QFETCH(bool, html);
    QFETCH(QString, additional);
    QFETCH(int, madeHeight);
    QFETCH(int, fields);
    QFETCH(QString, shown);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = ReportType::FilePath(dir.path() + QLatin1Char('/'), QStringLiteral("hostile"));
    {
        std::unique_ptr<ValDir> type(ReportType::NewType());
        type->SetBool(ReportType::showShot, true);
        type->SetInt(ReportType::shotHeight, shotHeight);
        type->SetBool(ReportType::enableHtmlForAdditionalText, html);
        type->SetUnicodeString(ReportType::additionalText, additional);
        QVERIFY(ReportType::Save(path, type.get()));
    }
    QElapsedTimer timer;
    timer.start();
    LogCapture log;
    const std::unique_ptr<ValDir> type(ReportType::Load(path));
    QVERIFY(type);
    QImage shot(40, 30, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QImage scaled;
    const SceneManager scene;
    const QString report
        = ReportDialog::MakeReportHtml(scene, type.get(), nullptr, QDateTime(), shot, &scaled, nullptr);
    QCOMPARE(scaled.height(), madeHeight);
    QList<QStringList> parts;
    const QString marked = ReportDialog::SplitFields(scene, report, nullptr, 0.0, &parts);
    QCOMPARE(int(parts.size()), fields);
    if (!shown.isEmpty())
        QVERIFY2(marked.contains(shown), qPrintable(marked.left(2000)));
    if (warning.isEmpty())
        QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));
    else
        QVERIFY2(!log.WarningsAndErrors().filter(warning).isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));
    QStringList texts;
    for (const QStringList& field : std::as_const(parts))
        texts << field.value(0);
    const std::shared_ptr<ProgramDocument> document = ReportDialog::MakeFieldDocument(marked, texts, scaled, QImage());
    document->setPageSize(QSizeF(800, 1100));
    QVERIFY(document->documentLayout()->documentSize().height() > 0);
    // The rest of the report is made, whatever its type's texts.
    QVERIFY(tvp::DocumentPages(document.get()) <= tvp::MaxDocumentPages);
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestReportTypeList)
#include "test_report_type_list.moc"
