#include "demo_project_fixture.h"
#include "hostile_values.h"
#include "document_language.h"
#include "log_capture.h"
#include "program_language.h"
#include "modal_answers.h"
#include "pdf_tools.h"
#include "print_buttons.h"
#include "outside_tools.h"

#include "control_element.h"
#include "dealer_info.h"
#include "module_instance.h"
#include "document_tables.h"
#include "page_width.h"
#include "paged_document.h"
#include "program_document.h"
#include "program_globals.h"
#include "report_data.h"
#include "report_dialog.h"
#include "program_translation.h"
#include "report_type.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "scroll_text_edit.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "specification_document.h"
#include "version.h"

#include <algorithm>

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTime>
#include <QDate>
#include <QPageSize>
#include <QPageLayout>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTest>
#include <QTextFrame>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <memory>

using tvp::Child;

namespace {

// A report type file with these values in the program's folder.
bool WriteType(const QString& folder, const QString& base, const QList<QPair<QString, QVariant>>& values)
{
    std::unique_ptr<ValDir> type(ReportType::NewType());
    for (const auto& value : values) {
        if (value.second.typeId() == QMetaType::Bool)
            type->SetBool(value.first, value.second.toBool());
        else if (value.second.typeId() == QMetaType::Int)
            type->SetInt(value.first, value.second.toInt());
        else if (value.second.typeId() == QMetaType::QByteArray)
            type->SetBinary(value.first, value.second.toByteArray());
        else
            type->SetUnicodeString(value.first, value.second.toString());
    }
    return QDir().mkpath(folder) && ReportType::Save(folder + base + QStringLiteral(".tvr"), type.get());
}

QString ShownText(ReportDialog& dialog)
{
    return dialog.GetTextEdit()->document()->toPlainText();
}

// The typed report of a type's file in a PDF as the tool makes it, the fields printing nothing.
bool MakeToolPdf(const SceneManager& scene, ValDir* project, const QString& typeFile, const QImage& shot,
    const QDateTime& when, const QString& pdf, QString* error)
{
    const std::unique_ptr<ValDir> type(ReportType::Load(typeFile));
    if (!type)
        return false;
    QImage logo;
    const double discount = double(project->GetFloat(QStringLiteral("discount"), 0.0f));
    const QString html = ReportDialog::MakeReportHtml(scene, type.get(), project, when, shot, nullptr, &logo, discount);
    const QString marked = ReportDialog::SplitFields(scene, html, project, discount, nullptr);
    const auto document = ReportDialog::MakeFieldDocument(marked, QStringList(), shot, logo);
    return tvp::PrintToPdf(document.get(), pdf, ReportDialog::PdfPageLayout(), error);
}

} // namespace

// The report dialog over the demo project: fields, placeholders, the customer block, the outputs.
class TestReportDialog : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("TovelReportDialogTest"));
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void emptyFolderGivesBoxAndRejection();
    void formAndDefaultType();
    void fields_data();
    void fields();
    void fieldsStandAtTheirMarks();
    void placeholdersPrintProjectValues();
    void addressAndLift_data();
    void addressAndLift();
    void customerBlockEscaped();
    void shotRows();
    void txtList();
    void lineNotSet_data();
    void lineNotSet();
    void txtColumns_data();
    void txtColumns();
    void pdfPictures();
    void reportTable_data();
    void reportTable();
    void customerBlockOnOnePage_data();
    void customerBlockOnOnePage();
    void tableOnItsPages_data();
    void tableOnItsPages();
    void printedAsSaved_data();
    void printedAsSaved();
    void makeOrderAsked();
    void longWordsStayOnPage_data();
    void longWordsStayOnPage();
    void hostileTypeTexts_data();
    void hostileTypeTexts();
    void hostileTextsKeepToPage_data();
    void hostileTextsKeepToPage();

private:
    QString Folder() const { return m_programDir->path() + QStringLiteral("/ReportTypes/"); }
    std::unique_ptr<ReportDialog> MakeDialog();

    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<ValDir> m_project;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::shared_ptr<QImage> m_shot;
};

void TestReportDialog::initTestCase()
{
    TVP_REQUIRE_PDF_TOOLS();
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    m_shot = std::make_shared<QImage>(400, 200, QImage::Format_RGB32);
    m_shot->fill(Qt::darkCyan);
}

void TestReportDialog::cleanupTestCase()
{
    m_demo.Close();
}

void TestReportDialog::init()
{
    m_project = m_demo.PlaceProject(m_scene);
    QVERIFY(m_project);
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid());
    g_programFolder = m_programDir->path() + QLatin1Char('/');
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QString());
}

void TestReportDialog::cleanup()
{
    g_programFolder.clear();
    m_scene.Clear();
    ResetSceneState();
    m_programDir.reset();
}

std::unique_ptr<ReportDialog> TestReportDialog::MakeDialog()
{
    return std::make_unique<ReportDialog>(nullptr, m_scene, m_project.get(), m_shot);
}

void TestReportDialog::emptyFolderGivesBoxAndRejection()
{
    QVERIFY(QDir().mkpath(Folder()));
    ModalAnswers script;
    script.Box();
    auto dialog = MakeDialog();
    QVERIFY(script.Done());
    QCOMPARE(script.boxTexts, QStringList({ "Не найдено ни одного типа отчета в папке ReportTypes.\nСначала создайте хотя бы один "
                                            "тип отчета.\nМеню Документы -> Типы отчетов..." }));
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(Child<QComboBox>(dialog.get(), "reportTypeBox")->count(), 0);
}

void TestReportDialog::formAndDefaultType()
{
    QVERIFY(WriteType(Folder(), QStringLiteral("a"), { { "name", QStringLiteral("Первый") } }));
    QVERIFY(WriteType(Folder(), QStringLiteral("b"), { { "name", QStringLiteral("Второй") }, { "reportTitle", QStringLiteral("Заголовок Б") } }));
    QFile(Folder() + QStringLiteral("a.tvr")).open(QIODevice::ReadWrite);
    {
        QFile a(Folder() + QStringLiteral("a.tvr"));
        QVERIFY(a.open(QIODevice::ReadWrite));
        QVERIFY(a.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    }
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QStringLiteral("b"));
    auto dialog = MakeDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Report"));
    QCOMPARE(dialog->size(), QSize(556, 619));
    QVERIFY(!dialog->windowIcon().isNull());
    for (QPushButton* b : { Child<QPushButton>(dialog.get(), "saveToPdfButton"),
             Child<QPushButton>(dialog.get(), "saveToTxtButton"), Child<QPushButton>(dialog.get(), "makeOrderButton"),
             Child<QPushButton>(dialog.get(), "printPreviewButton"), Child<QPushButton>(dialog.get(), "printButton") })
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
    // The percentage's sign as the documents write it.
    QCOMPARE(Child<QDoubleSpinBox>(dialog.get(), "discountSpinBox")->suffix(), tvp::PercentSign());
    // The discount box opens at the project's discount.
    QCOMPARE(Child<QDoubleSpinBox>(dialog.get(), "discountSpinBox")->value(), 5.0);
    QVERIFY(dialog->GetTextEdit()->isReadOnly());

    // Newest first; the default type is shown.
    QCOMPARE(Child<QComboBox>(dialog.get(), "reportTypeBox")->count(), 2);
    QCOMPARE(Child<QComboBox>(dialog.get(), "reportTypeBox")->itemText(0), QStringLiteral("Первый"));
    QCOMPARE(
        Child<QComboBox>(dialog.get(), "reportTypeBox")->itemData(1).toString(), Folder() + QStringLiteral("b.tvr"));
    QCOMPARE(Child<QComboBox>(dialog.get(), "reportTypeBox")->currentIndex(), 1);
    QVERIFY(ShownText(*dialog).contains(QStringLiteral("Заголовок Б")));
    // The header's date is the moment the dialog opened.
    QVERIFY(ShownText(*dialog).contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));

    // Choosing the other type rebuilds the report.
    Child<QComboBox>(dialog.get(), "reportTypeBox")->setCurrentIndex(0);
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "on_reportTypeBox_activated", Q_ARG(int, 0)));
    QVERIFY(!ShownText(*dialog).contains(QStringLiteral("Заголовок Б")));

    // A setting naming no file: the newest type.
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, QStringLiteral("gone"));
    auto other = MakeDialog();
    QCOMPARE(Child<QComboBox>(other.get(), "reportTypeBox")->currentIndex(), 0);
}

void TestReportDialog::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QList<QStringList>>("items");
    QTest::addColumn<QString>("shown");

    QTest::newRow("line edit") << "До {abc} после" << QStringList({ "QLineEdit" }) << QList<QStringList>({ { "abc" } }) << "До - после";
    QTest::newRow("combo box") << "{a;b;c}!" << QStringList({ "QComboBox" }) << QList<QStringList>({ { "a", "b", "c" } }) << "-!";
    QTest::newRow("empty") << "x{}y" << QStringList({ "QLineEdit" }) << QList<QStringList>({ { "" } }) << "x-y";
    QTest::newRow("empty item") << "{a;}" << QStringList({ "QComboBox" }) << QList<QStringList>({ { "a", "" } }) << "-";
    QTest::newRow("two") << "{p}и{q;r}" << QStringList({ "QLineEdit", "QComboBox" })
                         << QList<QStringList>({ { "p" }, { "q", "r" } }) << "-и-";
    QTest::newRow("unclosed") << "начало {хвост без конца" << QStringList({ "QLineEdit" })
                              << QList<QStringList>({ { "хвост без конца" } }) << "начало -";
    QTest::newRow("other $$") << "$$other {z}" << QStringList({ "QLineEdit" }) << QList<QStringList>({ { "z" } }) << "$$other -";
}

void TestReportDialog::fields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, kinds);
    QFETCH(QList<QStringList>, items);
    QFETCH(QString, shown);
    QVERIFY(WriteType(Folder(), QStringLiteral("t"), { { "name", QStringLiteral("T") }, { "additionalText", text } }));
    auto dialog = MakeDialog();
    const QList<ControlElement*>& elements = dialog->GetControlElements();
    QCOMPARE(elements.size(), kinds.size());
    for (int i = 0; i < elements.size(); ++i) {
        QCOMPARE(QString::fromLatin1(elements.at(i)->m_control->metaObject()->className()), kinds.at(i));
        QCOMPARE(elements.at(i)->m_control->parentWidget(), dialog->GetTextEdit());
        if (auto* box = qobject_cast<QComboBox*>(elements.at(i)->m_control)) {
            QStringList texts;
            for (int k = 0; k < box->count(); ++k)
                texts << box->itemText(k);
            QCOMPARE(texts, items.at(i));
            QCOMPARE(box->currentIndex(), 0);
        } else {
            QCOMPARE(elements.at(i)->GetText(), items.at(i).first());
        }
    }
    const QString plain = ShownText(*dialog);
    QVERIFY2(plain.contains(shown), qPrintable(plain));
    // The version of a test run may hold "-1" parts.
    const int versionDashes = int(SpecificationDocument::ProgramText(QDate::currentDate()).count(QLatin1Char('-')));
    QCOMPARE(plain.count(QLatin1Char('-')) - versionDashes, shown.count(QLatin1Char('-')));
    QVERIFY(!plain.contains(QLatin1Char('{')));
}

void TestReportDialog::fieldsStandAtTheirMarks()
{
    // Escaped blanks before the fields, which a count of characters would misplace.
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("Строка %1 &nbsp; &nbsp; {поле %1}<br>").arg(i);
    text += QStringLiteral("Итог {да;нет}");
    QVERIFY(WriteType(Folder(), QStringLiteral("t"),
        { { "name", QStringLiteral("T") }, { "enableHtmlForAdditionalText", true },
            { "additionalText", QStringLiteral("<tr><td>") + text + QStringLiteral("</td></tr>") } }));
    auto dialog = MakeDialog();
    dialog->resize(500, 400);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCoreApplication::processEvents();
    ScrollTextEdit* edit = dialog->GetTextEdit();
    QTextDocument* document = edit->document();
    const QList<ControlElement*>& elements = dialog->GetControlElements();
    QCOMPARE(elements.size(), 31);

    const auto checkPlaces = [&]() {
        for (ControlElement* element : elements) {
            // The mark just before the position, and the widget at the cursor there.
            QCOMPARE(document->characterAt(element->m_position - 1), QLatin1Char('-'));
            QTextCursor cursor(document);
            cursor.setPosition(element->m_position);
            const QRect r = edit->cursorRect(cursor);
            const QPoint expected = edit->viewport()->mapTo(edit, QPoint(r.left(), r.top() - 2));
            if (element->m_control->isVisible())
                QCOMPARE(element->m_control->pos(), expected);
        }
    };
    checkPlaces();
    QCOMPARE(document->characterAt(elements.first()->m_position - 2), QLatin1Char(' '));
    {
        QTextCursor c(document);
        c.setPosition(elements.first()->m_position);
        QVERIFY2(elements.first()->m_control->isVisible(), qPrintable(QStringLiteral("%1 %2 %3 %4 / %5 %6").arg(edit->cursorRect(c).x()).arg(edit->cursorRect(c).y()).arg(edit->viewport()->width()).arg(edit->viewport()->height()).arg(edit->verticalScrollBar()->value()).arg(elements.first()->m_control->isVisibleTo(dialog.get()))));
    }

    // Scrolling and resizing move the fields with the text.
    QVERIFY(edit->verticalScrollBar()->maximum() > 0);
    const QPoint before = elements.at(10)->m_control->pos();
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    checkPlaces();
    QVERIFY(elements.at(10)->m_control->pos() != before || !elements.at(10)->m_control->isVisible());
    QVERIFY(elements.last()->m_control->isVisible());
    dialog->resize(700, 500);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    checkPlaces();

    // The printed copy carries each field's text right after its mark.
    static_cast<QLineEdit*>(elements.at(3)->m_control)->setText(QStringLiteral("ВПИСАНО"));
    static_cast<QComboBox*>(elements.last()->m_control)->setCurrentIndex(1);
    const std::shared_ptr<ProgramDocument> print = dialog->MakePrintDocument();
    const QString printed = print->toPlainText().replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    // The printed copy shows each field's text alone, without the view's mark.
    QVERIFY2(printed.contains(QStringLiteral("Строка 3 ВПИСАНО")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Строка 4 поле 4")));
    QVERIFY(!printed.contains(QStringLiteral("-поле")));
    QVERIFY(printed.contains(QStringLiteral("Итог нет")));
    QVERIFY(!printed.contains(QChar(ReportDialog::FieldMark)));
}

void TestReportDialog::placeholdersPrintProjectValues()
{
    const QString text = QStringLiteral("Заказ $$order_number от $$order_data, сумма $$order_price руб. Подъем $$lifting_proc_nolift, "
                                        "пасс. [$$lifting_proc_pass], загород $$asm_proc_outof_mkad. Подпись: {подпись}");
    QVERIFY(WriteType(Folder(), QStringLiteral("t"), { { "name", QStringLiteral("T") }, { "additionalText", text } }));
    auto dialog = MakeDialog();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_project.get());
    QVERIFY(report->GetTotalCost(false) > 0);
    // Written the Russian way; the plain text shows the no-break spaces as spaces.
    const QString total = tvp::MoneyToShownText(report->GetTotalCost(true)).replace(QChar::Nbsp, QLatin1Char(' '));
    QString shown = ShownText(*dialog);
    // The date as the specification and the order print it.
    QVERIFY2(shown.contains(QStringLiteral("Заказ ДМ-0042 от 01.02.2026 12:30, сумма %1 руб.").arg(total)), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Подъем 1 %, пасс. [], загород 10 %.")), qPrintable(shown));

    // The discount box changes the total.
    Child<QDoubleSpinBox>(dialog.get(), "discountSpinBox")->setValue(0.0);
    report->m_discount = 0.0;
    const QString full = tvp::MoneyToShownText(report->GetTotalCost(true)).replace(QChar::Nbsp, QLatin1Char(' '));
    QVERIFY(full != total);
    QVERIFY(ShownText(*dialog).contains(QStringLiteral("сумма %1 руб.").arg(full)));

    static_cast<QLineEdit*>(dialog->GetControlElements().first()->m_control)->setText(QStringLiteral("Иванов И.И."));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report"));
    QString error;
    QVERIFY2(dialog->SaveToPdfFile(pdf, &error), qPrintable(error));
    const QString printed = pdf::Text(pdf + QStringLiteral(".pdf")).simplified();
    QVERIFY2(printed.contains(QStringLiteral("ДМ-0042")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("01.02.2026")));
    QVERIFY(printed.contains(full));
    QVERIFY2(printed.contains(QStringLiteral("Подпись: Иванов И.И.")), qPrintable(printed));
    for (const char* sample : { "1928", "01.03.2007", "0.5%", "1098", "10.01.2008", "$$" })
        QVERIFY2(!printed.contains(QString::fromUtf8(sample)), sample);

    // A PDF that cannot be written is reported.
    QFile plain(out.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(!dialog->SaveToPdfFile(out.filePath(QStringLiteral("plain/x.pdf")), &error));
    QVERIFY(!error.isEmpty());

    // Without a project every placeholder is empty.
    for (const QString& key : GetOrderPlaceholderKeys())
        QCOMPARE(GetOrderPlaceholderText(m_scene, key, nullptr, 0.0), QString());
    // An order not yet dated is dated today, as the specification and the order date it.
    ValDir undated(nullptr, QStringLiteral("root"));
    const QString today = GetOrderPlaceholderText(m_scene, QStringLiteral("$$order_data"), &undated, 0.0);
    QVERIFY2(today.startsWith(tvp::DocumentDate(QDate::currentDate())), qPrintable(today));
    QCOMPARE(today.left(10), tvp::OrderDateText(QString()).left(10));
}

void TestReportDialog::addressAndLift_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("address");
    QTest::newRow("nothing") << QVariantMap() << QString();
    QTest::newRow("lift alone") << QVariantMap({ { "liftType", 3 } }) << QString();
    QTest::newRow("city, goods lift") << QVariantMap({ { "city", "Тверь" }, { "liftType", 3 } }) << "Тверь, грузовой лифт";
    QTest::newRow("no lift") << QVariantMap({ { "city", "Тверь" }, { "liftType", 1 } }) << "Тверь, <u>лифта нет</u>";
    QTest::newRow("passenger") << QVariantMap({ { "city", "Тверь" }, { "liftType", 2 } }) << "Тверь, пассажирский лифт";
    QTest::newRow("between floors") << QVariantMap({ { "city", "Тверь" }, { "liftType", 4 } }) << "Тверь, пассажирский лифт";
    QTest::newRow("not chosen") << QVariantMap({ { "city", "Тверь" }, { "liftType", 0 } }) << "Тверь";
    QTest::newRow("all parts") << QVariantMap({ { "city", "Тверь" }, { "street", "Лесная" }, { "metro", "Парк" },
                                      { "house", "1" }, { "building", "2" }, { "entranceNumber", "3а" },
                                      { "apartment", "4" }, { "entranceCipher", "55#" }, { "floorNumber", 6 } })
                               << "Тверь, Лесная, м.&nbsp;Парк, дом&nbsp;1, корпус&nbsp;2, подъезд&nbsp;3а, кв.&nbsp;4, код&nbsp;55#, "
                                  "этаж&nbsp;6";
    QTest::newRow("entrance as Int") << QVariantMap({ { "entranceNumber", 7 } }) << "подъезд&nbsp;7";
    QTest::newRow("entrance 0") << QVariantMap({ { "entranceNumber", 0 }, { "street", "Лесная" } }) << "Лесная";
    // A word of more than twelve characters may break after its "/".
    QTest::newRow("escaped") << QVariantMap({ { "street", "<b>Лесная</b> & Co" } })
                             << QStringLiteral("&lt;b&gt;Лесная&lt;/\u200Bb&gt;&nbsp;&amp;&nbsp;Co");
}

void TestReportDialog::addressAndLift()
{
    QFETCH(QVariantMap, values);
    QFETCH(QString, address);
    ValDir project(nullptr, QStringLiteral("root"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().typeId() == QMetaType::Int)
            project.SetInt(it.key(), it.value().toInt());
        else
            project.SetUnicodeString(it.key(), it.value().toString());
    }
    QCOMPARE(ReportDialog::GetAddressText(&project), address);
}

void TestReportDialog::customerBlockEscaped()
{
    ValDir type(nullptr, QStringLiteral("root"));
    ValDir project(nullptr, QStringLiteral("root"));
    project.SetUnicodeString(QStringLiteral("customer"), QStringLiteral("<img src=\"file:///etc/passwd\"> {поле}"));
    project.SetUnicodeString(QStringLiteral("orderNumber"), QStringLiteral("77"));
    project.SetUnicodeString(QStringLiteral("notes"), QStringLiteral("заметка"));
    // The order number alone: no block without the customer flag.
    type.SetBool(ReportType::showOrderNumber, true);
    QCOMPARE(ReportDialog::GetCustomerInfoHtml(&type, &project), QString());
    type.SetBool(ReportType::showCustomerInfo, true);
    const QString html = ReportDialog::GetCustomerInfoHtml(&type, &project);
    QVERIFY(html.startsWith(QStringLiteral("<tr id=\"bS0\"><td align=\"center\"><table cellspacing=\"1\"")));
    QVERIFY(html.contains(QStringLiteral("Контактное лицо")));
    QVERIFY(html.contains(QStringLiteral("&lt;img")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QVERIFY(!html.contains(QLatin1Char('{')));
    QVERIFY(html.contains(QStringLiteral("Номер заказа")));
    QVERIFY(!html.contains(QStringLiteral("заметка")));

    // In the dialog: no field from the customer's text, the text shown as typed.
    m_project->SetUnicodeString(QStringLiteral("customer"), QStringLiteral("<b>Петр</b> {x} & сын"));
    QVERIFY(WriteType(Folder(), QStringLiteral("t"),
        { { "name", QStringLiteral("T") }, { "showCustomerInfo", true }, { "orgName", QStringLiteral("<i>ООО</i>") } }));
    auto dialog = MakeDialog();
    QVERIFY(dialog->GetControlElements().isEmpty());
    QVERIFY(ShownText(*dialog).contains(QStringLiteral("<b>Петр</b> {x} & сын")));
    QVERIFY(ShownText(*dialog).contains(QStringLiteral("<i>ООО</i>")));
}

void TestReportDialog::shotRows()
{
    ValDir type(nullptr, QStringLiteral("root"));
    type.SetBool(ReportType::showShot, true);
    QImage scaled;
    QString html
        = ReportDialog::MakeReportHtml(m_scene, &type, m_project.get(), QDateTime(), *m_shot, &scaled, nullptr);
    // 400 x 200 at the report's 300 pixels, on the left by default.
    QVERIFY(html.contains(QStringLiteral("<img src=\"shotImage\" border=\"0\" width=\"600\" height=\"300\">")));
    QVERIFY(html.contains(QStringLiteral("<tr><td valign=\"top\" align=\"left\"><img src=\"shotImage\"")));
    QCOMPARE(scaled.height(), 300);
    // The type's alignment places it: 1 right, 2 centre.
    type.SetInt(ReportType::shotAlign, 1);
    html = ReportDialog::MakeReportHtml(m_scene, &type, m_project.get(), QDateTime(), *m_shot, &scaled, nullptr);
    QVERIFY(html.contains(QStringLiteral("<tr><td valign=\"top\" align=\"right\"><img src=\"shotImage\"")));
    type.SetInt(ReportType::shotAlign, 2);
    html = ReportDialog::MakeReportHtml(m_scene, &type, m_project.get(), QDateTime(), *m_shot, &scaled, nullptr);
    QVERIFY(html.contains(QStringLiteral("<tr><td valign=\"top\" align=\"center\"><img src=\"shotImage\"")));
    type.SetInt(ReportType::shotHeight, 0);
    html = ReportDialog::MakeReportHtml(m_scene, &type, m_project.get(), QDateTime(), *m_shot, &scaled, nullptr);
    QVERIFY(!html.contains(QStringLiteral("shotImage")));
    type.SetInt(ReportType::shotHeight, 100);
    html = ReportDialog::MakeReportHtml(m_scene, &type, m_project.get(), QDateTime(), QImage(), &scaled, nullptr);
    QVERIFY(!html.contains(QStringLiteral("shotImage")));

    // A logo that does not decode is logged; the row keeps its place.
    type.SetBool(ReportType::hasOrgLogoImage, true);
    type.SetBinary(ReportType::orgLogoImage, QByteArray("broken"));
    LogCapture log;
    QImage logo;
    html = ReportDialog::MakeReportHtml(m_scene, &type, m_project.get(), QDateTime(), QImage(), nullptr, &logo);
    QVERIFY(log.Has(QStringLiteral("ReportDialog::ReportDialog: can't load org logo image!")));
    QVERIFY(html.contains(QStringLiteral("<img src=\"orgLogoImage\"")));
}

void TestReportDialog::lineNotSet_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<double>("discount");
    QTest::newRow("default columns, no discount") << QString() << 0.0;
    QTest::newRow("chosen columns, 5 %") << QStringLiteral("Название|Цена|Количество|Стоимость") << 5.0;
}

// A line whose coefficient in the dealer data is no price: the typed report's rows of it and its
// totals a dash, the line named once, in the table, the TXT list and the order's price field.
void TestReportDialog::lineNotSet()
{
    QFETCH(QString, columns);
    QFETCH(double, discount);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    const auto unload = qScopeGuard([] { ClearDealerInfo(); });
    QVERIFY(g_linePrices);
    g_linePrices->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("договорная"));
    ValDir type(nullptr, QStringLiteral("root"));
    type.SetBool(QStringLiteral("showReportTable"), true);
    type.SetUnicodeString(ReportType::tableColumns, columns);
    const QString lineName = QStringLiteral("коэффициент линии «Гостиная»");

    QTextDocument table;
    table.setHtml(ReportDialog::GetReportTableHtml(m_scene, &type, m_project.get(), discount));
    const QString shown = table.toPlainText();
    QCOMPARE(shown.count(lineName), 1);
    QVERIFY(shown.contains(QStringLiteral("—")));
    QVERIFY(!shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    const QString txt = ReportDialog::MakeTxtText(m_scene, &type, m_project.get(), discount);
    QCOMPARE(txt.count(lineName), 1);
    QVERIFY(txt.contains(QStringLiteral("Итого:")));
    QVERIFY(!txt.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    const QString price = GetOrderPlaceholderValue(m_scene, QStringLiteral("$$order_price"), m_project.get(), discount);
    QTextDocument field;
    field.setHtml(price);
    QVERIFY2(field.toPlainText().contains(lineName), qPrintable(price));
}

void TestReportDialog::txtList()
{
    ValDir type(nullptr, QStringLiteral("root"));
    type.SetUnicodeString(ReportType::orgName, QStringLiteral("ООО\t\"Мебель\""));
    type.SetUnicodeString(ReportType::orgProperties, QStringLiteral("ИНН 1\nКПП 2"));
    const QString text = ReportDialog::MakeTxtText(m_scene, &type, m_project.get());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The seller's lines stay lines, below the name.
    QCOMPARE(lines.at(0), QStringLiteral("Продавец:\tООО \"Мебель\""));
    QCOMPARE(lines.at(1), QStringLiteral("\tИНН 1"));
    QCOMPARE(lines.at(2), QStringLiteral("\tКПП 2"));
    QCOMPARE(lines.at(3), QString());
    // The project's 5 % discount: the prices are those the customer pays.
    QCOMPARE(lines.at(4), QStringLiteral("Цены со скидкой 5\u00A0%"));
    QCOMPARE(lines.at(5), QStringLiteral("№\tШифр\tНаименование\tЕд. изм.\tКол\tЦена\tСумма"));
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_project.get());
    QCOMPARE(lines.size(), 6 + report->m_items.size() + 2);
    // Each row at the specification's price with the discount taken off, the sum that of the rows.
    for (int i = 0; i < report->m_items.size(); ++i) {
        const QStringList cells = lines.at(6 + i).split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), 7);
        QCOMPARE(cells.at(0), QString::number(i + 1));
        ReportEntry row = report->m_items.at(i);
        // The code under its title, the name under its own.
        QVERIFY2(cells.at(1).startsWith(row.m_cipher), qPrintable(cells.at(1)));
        QCOMPARE(cells.at(2), row.m_name);
        QCOMPARE(cells.at(3), QStringLiteral("шт"));
        row.recalcPrice(report->m_priceCoef2, report->m_roundType);
        row.applyDiscount(report->GetDiscountFactor(), report->m_roundType);
        QCOMPARE(cells.at(4), QString::number(row.m_quantity));
        // Plain digits, which a spreadsheet reads as numbers.
        QCOMPARE(cells.at(5), tvp::MoneyToText(row.m_price));
        QCOMPARE(cells.at(6), tvp::MoneyToText(row.m_cost));
    }
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Итого:\t\t\t\t\t\t") + tvp::MoneyToText(report->GetTotalCost(true)));

    QTemporaryDir out;
    QVERIFY(ReportDialog::WriteTxtFile(out.filePath(QStringLiteral("a.txt")), text, nullptr));
    QFile written(out.filePath(QStringLiteral("a.txt")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), text);
    QFile plain(out.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QString error;
    QVERIFY(!ReportDialog::WriteTxtFile(out.filePath(QStringLiteral("plain/a.txt")), text, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(!HasSystemWords(error), qPrintable(error));

    // The dialog's own list, with a suffix added to a bare name.
    QVERIFY(WriteType(Folder(), QStringLiteral("t"), { { "name", QStringLiteral("T") } }));
    auto dialog = MakeDialog();
    QVERIFY(dialog->SaveToTxtFile(out.filePath(QStringLiteral("list")), &error));
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("list.txt"))));
}

void TestReportDialog::txtColumns_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("header");
    // The dining table's line, the 16th (after the four carcasses): its price 17 438 less 5 %, in
    // plain digits.
    QTest::addColumn<QString>("tableLine");
    // The column of the sum; -1 for none, the sum beside its word.
    QTest::addColumn<int>("totalAt");
    const int ru = int(tvp::Language::Russian), en = int(tvp::Language::English);
    QTest::newRow("one column") << ru << "Стоимость" << "№\tСтоимость, руб" << "16\t16567" << 1;
    QTest::newRow("one column without the cost") << ru << "Название" << "№\tНазвание" << "16\tСтол обеденный" << -1;
    QTest::newRow("no cost: the sum in no column")
        << ru << "Название|Цена" << "№\tНазвание\tЦена, руб" << "16\tСтол обеденный\t16567" << -1;
    QTest::newRow("all, in the type's order")
        << ru << "Количество|Название|Расстановка|Шифр|Метка|Материал|Ширина|Высота|Глубина|Цена|Стоимость"
        << "№\tКоличество, шт\tНазвание\tРасстановка\tШифр\tМетка\tМатериал\tШирина, мм\tВысота, мм\tГлубина, мм"
           "\tЦена, руб\tСтоимость, руб"
        << "16\t1\tСтол обеденный\tСтолешница 1, Подстолье 1\tT-100\t*\tДуб натуральный\t1400\t750\t800\t16567\t16567"
        << 11;
    QTest::newRow("unknown and repeated titles left out")
        << ru << "Шифр|Цвет|Шифр|Стоимость" << "№\tШифр\tСтоимость, руб" << "16\tT-100\t16567" << 2;
    // A type saved under the Russian texts, printed in English.
    QTest::newRow("English") << en << "Шифр|Количество|Стоимость" << "No.\tCode\tQuantity, pcs\tAmount, RUB" << "16\tT-100\t1\t16567"
                             << 3;
}

// The TXT list in the columns the type chose, in its order, with the units of the table's header,
// at the prices the customer pays, the sum under the cost column.
void TestReportDialog::txtColumns()
{
    QFETCH(int, language);
    QFETCH(QString, columns);
    QFETCH(QString, header);
    QFETCH(QString, tableLine);
    QFETCH(int, totalAt);
    ValDir type(nullptr, QStringLiteral("root"));
    type.SetUnicodeString(ReportType::tableColumns, columns);
    // The dealer's line coefficients, as the program prices.
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    fixture::UseDocumentLanguage(tvp::Language(language));
    const QString text = ReportDialog::MakeTxtText(m_scene, &type, m_project.get());
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    ClearDealerInfo();
    QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.takeLast(), QString());
    const qsizetype at = lines.indexOf(header);
    QVERIFY2(at > 0, qPrintable(text));
    const qsizetype cells = header.count(QLatin1Char('\t')) + 1;
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    QCOMPARE(lines.size(), at + 1 + report->m_items.size() + 1);
    for (qsizetype i = at + 1; i + 1 < lines.size(); ++i)
        QCOMPARE(lines.at(i).count(QLatin1Char('\t')) + 1, cells);
    QVERIFY2(lines.contains(tableLine), qPrintable(text));
    const QString word = language == int(tvp::Language::English) ? QStringLiteral("Total:") : QStringLiteral("Итого:");
    if (totalAt < 0) {
        QCOMPARE(lines.last(), word + QStringLiteral(" 60564"));
        return;
    }
    const QStringList total = lines.last().split(QLatin1Char('\t'));
    QCOMPARE(total.size(), totalAt + 1);
    QCOMPARE(total.first(), word);
    QCOMPARE(total.last(), QStringLiteral("60564"));
}

// The organisation's logo and the room shot reach the PDF, the shot with all its pixels (a shot
// scaled to the report's 300 screen pixels prints at 96 ppi).
void TestReportDialog::pdfPictures()
{
    QImage logo(120, 48, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    QByteArray logoBytes;
    QBuffer buffer(&logoBytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && logo.save(&buffer, "PNG"));
    QVERIFY(WriteType(Folder(), QStringLiteral("t"),
        { { "name", QStringLiteral("T") }, { "orgName", QStringLiteral("ООО «Мебель»") }, { "hasOrgLogoImage", true },
            { "orgLogoImageFormat", QStringLiteral("PNG") }, { "orgLogoImage", logoBytes }, { "showShot", true },
            { "shotHeight", 150 } }));
    auto dialog = MakeDialog();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pictures.pdf"));
    {
        ModalAnswers answers;
        answers.FileName(pdf).Box();
        Child<QPushButton>(dialog.get(), "saveToPdfButton")->click();
        QVERIFY(answers.Done());
    }
    const QString list = pdf::Run("pdfimages", { QStringLiteral("-list"), pdf });
    QVERIFY2(list.contains(QRegularExpression(QStringLiteral("\\bimage\\s+120\\s+48\\b"))), qPrintable(list));
    QVERIFY2(list.contains(QRegularExpression(QStringLiteral("\\bimage\\s+%1\\s+%2\\b").arg(m_shot->width()).arg(m_shot->height()))),
        qPrintable(list));
}

void TestReportDialog::reportTable_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("variedRows");
    QTest::newRow("chosen") << "Название|Цена|Количество|Стоимость"
                            << QStringList({ "Название", "Цена, руб", "Количество, шт", "Стоимость, руб" }) << 0;
    QTest::newRow("none chosen: the default ones") << ""
                                                  << QStringList({ "Шифр", "Материал", "Название", "Цена, руб", "Стоимость, руб" }) << 0;
    QTest::newRow("300 different pieces") << "Шифр|Материал|Название|Цена|Количество|Стоимость"
                                          << QStringList({ "Шифр", "Материал", "Название", "Цена, руб", "Количество, шт", "Стоимость, руб" })
                                          << 300;
}

// "Показывать таблицу отчета" with the chosen columns, "Размеры комнаты" and the discount: the
// table's rows at the specification's prices, the discounted price beside them, the totals, and
// the TXT list at the same discounted prices, through the dialog's own PDF button.
void TestReportDialog::reportTable()
{
    QFETCH(QString, columns);
    QFETCH(QStringList, header);
    QFETCH(int, variedRows);
    fixture::VariedInstead room(m_demo, variedRows);
    QVERIFY2(room.PlaceInto(m_scene, m_project), qPrintable(room.Project().Error()));
    LoadDealerInfo(room.Project().Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(WriteType(Folder(), QStringLiteral("t"),
        { { "name", QStringLiteral("T") }, { "showReportTable", true }, { "showRoomSize", true }, { "tableColumns", columns } }));
    auto dialog = MakeDialog();
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_project.get());
    QVERIFY(!report->m_items.isEmpty());
    const auto money = [](double amount) { return tvp::MoneyToShownText(amount).replace(QChar::Nbsp, QLatin1Char(' ')); };

    const QDateTime when(QDate(2026, 2, 1), QTime(12, 0));
    dialog->SetDateTime(when);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("typed.pdf"));
    {
        ModalAnswers answers;
        answers.FileName(pdf).Box();
        Child<QPushButton>(dialog.get(), "saveToPdfButton")->click();
    }
    QVERIFY(QFile::exists(pdf));
    const QStringList pages = pdf::PageTexts(pdf);
    // The tool's way, from the type's file, gives the same pages.
    {
        const QString toolPdf = out.filePath(QStringLiteral("typed-tool.pdf"));
        QString error;
        QVERIFY2(MakeToolPdf(m_scene, m_project.get(), Folder() + QStringLiteral("t.tvr"), *m_shot, when, toolPdf, &error),
            qPrintable(error));
        QCOMPARE(pdf::PageTexts(toolPdf), pages);
    }
    // Every page but the last at least half full: its lowest text, above the page number, below
    // the page's middle. (A row pushed on by the part above it once stood alone on a page.)
    const QList<QList<pdf::Word>> words = pdf::PageWords(pdf);
    for (int page = 0; page + 1 < words.size(); ++page) {
        qreal foot = 0, lowest = 0;
        for (const pdf::Word& word : words.at(page)) {
            if (word.text == QStringLiteral("Стр."))
                foot = word.box.top();
        }
        for (const pdf::Word& word : words.at(page)) {
            if (word.box.bottom() < foot - 1)
                lowest = std::max(lowest, word.box.bottom());
        }
        QVERIFY2(foot > 0 && lowest > foot / 2, qPrintable(QStringLiteral("page %1 of %2").arg(page + 1).arg(words.size())));
    }
    const QString text = pages.join(QLatin1Char('\f')).simplified();
    // The header's cells as the window shows them (the page wraps them).
    const QString window = ShownText(*dialog);
    for (const QString& title : header)
        QVERIFY2(window.contains(title), qPrintable(title + QStringLiteral(" in ") + window));
    // Only the chosen columns; the discount's amount stands with the totals.
    QVERIFY(!window.contains(QStringLiteral("Цена со скидкой")));
    QVERIFY(!text.contains(QStringLiteral("Цена со скидкой")));
    // Each side by the room window's word for it: 6 m is the width along x there.
    QVERIFY(text.contains(QStringLiteral("Размеры комнаты: 6,00 × 3,50 × 2,80 м (ширина × длина × высота)")));
    // One price per module: the specification's, and with the discount the exports' one.
    double toPay = 0;
    for (const ReportEntry& item : report->m_items) {
        ReportEntry priced = item;
        priced.recalcPrice(report->m_priceCoef2, report->m_roundType);
        ReportEntry discounted = priced;
        discounted.applyDiscount(report->GetDiscountFactor(), report->m_roundType);
        toPay += discounted.m_cost;
        QVERIFY2(text.contains(money(priced.m_price)), qPrintable(priced.m_cipher));
        // The TXT list's price, count and cost: in the chosen columns' order, or count first in
        // its own columns when none is chosen.
        const QString price = tvp::MoneyToText(discounted.m_price), count = QString::number(discounted.m_quantity);
        const QString txtLine = columns.isEmpty() ? QStringLiteral("\t%1\t%2\t%3\n").arg(count, price, tvp::MoneyToText(discounted.m_cost))
                                                  : QStringLiteral("\t%1\t%2\t%3\n").arg(price, count, tvp::MoneyToText(discounted.m_cost));
        QVERIFY2(dialog->GetTxtText().contains(txtLine), qPrintable(priced.m_cipher));
    }
    QCOMPARE(toPay, report->GetTotalCost(true));
    QVERIFY(text.contains(QStringLiteral("Итого без скидки, руб: %1").arg(money(report->GetTotalCost(false)))));
    QVERIFY(text.contains(QStringLiteral("Скидка 5 %, руб: %1").arg(money(report->GetTotalCost(false) - report->GetTotalCost(true)))));
    QVERIFY(text.contains(QStringLiteral("Итого с учетом скидки 5 %, руб: %1").arg(money(report->GetTotalCost(true)))));
    // The table as wide as the page's text: its right edge 1 cm from the sheet's, as the left one is.
    qreal right = 0;
    for (const pdf::Word& word : words.first())
        right = std::max(right, word.box.right());
    const qreal a4Width = 595.0, centimetre = 72.0 / 2.54;
    QVERIFY2(right > a4Width - 2 * centimetre && right < a4Width - 0.8 * centimetre, qPrintable(QString::number(right)));
    // The totals stand on the page of the table's last row.
    QVERIFY(pages.last().contains(QStringLiteral("Итого с учетом скидки")));
    // The sum under the cost column, the last of those chosen, or the seventh of the own ones.
    const qsizetype costColumn = columns.isEmpty() ? 6 : columns.count(QLatin1Char('|')) + 1;
    QVERIFY(dialog->GetTxtText().endsWith(
        QStringLiteral("Итого:") + QString(costColumn, QLatin1Char('\t')) + tvp::MoneyToText(toPay) + QLatin1Char('\n')));

    // Without a discount: the prices alone and one total.
    Child<QDoubleSpinBox>(dialog.get(), "discountSpinBox")->setValue(0.0);
    const QString shown = ShownText(*dialog);
    QVERIFY(!shown.contains(QStringLiteral("со скидкой")));
    QVERIFY2(shown.contains(QStringLiteral("Итого, руб:")), qPrintable(shown));
    ClearDealerInfo();
}

void TestReportDialog::customerBlockOnOnePage_data()
{
    QTest::addColumn<bool>("reportTable");
    // Below the table the block is the first row of the layout that goes on: no row above it to
    // split off.
    QTest::newRow("below the report table") << true;
    QTest::newRow("below the shot") << false;
}

// The customer block is kept on one page: shots ever taller push it to a page's foot, and it goes
// on whole to the next page, in the tool's PDF and through the dialog's PDF button.
void TestReportDialog::customerBlockOnOnePage()
{
    QFETCH(bool, reportTable);
    const QList<QPair<QString, QVariant>> values = { { "name", QStringLiteral("T") }, { "showCustomerInfo", true },
        { "showOrderNumber", true }, { "showDesigner", true }, { "showProjNotes", true }, { "showShot", true },
        { "showReportTable", reportTable }, { "additionalText", QStringLiteral("Предложение действительно 14 дней.") } };
    const QStringList rows = { QStringLiteral("Контактное лицо"), QStringLiteral("Иванов Иван Иванович"), QStringLiteral("Телефоны"),
        QStringLiteral("Адрес электронной почты"), QStringLiteral("Адрес доставки"), QStringLiteral("Номер заказа"),
        QStringLiteral("ДМ-0042"), QStringLiteral("Дизайнер"), QStringLiteral("Петрова Анна"), QStringLiteral("Примечания"),
        QStringLiteral("Домофон не работает.") };
    // The page of each row; -1 when some row is missing or the rows stand on different pages.
    const auto blockPage = [&rows](const QStringList& pages) {
        int found = -1;
        for (const QString& row : rows) {
            int on = -1;
            for (int page = 0; page < pages.size(); ++page) {
                if (pages.at(page).simplified().contains(row))
                    on = on < 0 ? page : -2;
            }
            if (on < 0 || (found >= 0 && on != found))
                return -1;
            found = on;
        }
        return found;
    };
    // A narrow shot: its height alone moves what follows.
    QImage shot(100, 400, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    const QDateTime when(QDate(2026, 2, 1), QTime(12, 0));
    QTemporaryDir out;
    bool onFirstPage = false;
    int pushed = 0;
    for (int height = 100; height <= 1000 && !pushed; height += 50) {
        QList<QPair<QString, QVariant>> typeValues = values;
        typeValues.append({ QStringLiteral("shotHeight"), height });
        QVERIFY(WriteType(Folder(), QStringLiteral("t"), typeValues));
        const QString pdf = out.filePath(QStringLiteral("typed-%1.pdf").arg(height));
        QString error;
        QVERIFY2(MakeToolPdf(m_scene, m_project.get(), Folder() + QStringLiteral("t.tvr"), shot, when, pdf, &error), qPrintable(error));
        const QStringList pages = pdf::PageTexts(pdf);
        const int page = blockPage(pages);
        QVERIFY2(page >= 0, qPrintable(QStringLiteral("shot of %1 px:\n%2").arg(height).arg(pages.join(QStringLiteral("\n---\n")))));
        if (page == 0) {
            onFirstPage = true;
            continue;
        }
        // Pushed on whole: it heads its page.
        QVERIFY(onFirstPage);
        QVERIFY2(pages.at(page).trimmed().startsWith(rows.first()), qPrintable(pages.at(page)));
        pushed = height;
        ReportDialog dialog(nullptr, m_scene, m_project.get(), std::make_shared<QImage>(shot));
        dialog.SetDateTime(when);
        const QString dialogPdf = out.filePath(QStringLiteral("dialog-%1.pdf").arg(height));
        {
            ModalAnswers answers;
            answers.FileName(dialogPdf).Box();
            Child<QPushButton>(&dialog, "saveToPdfButton")->click();
        }
        QCOMPARE(blockPage(pdf::PageTexts(dialogPdf)), page);
    }
    QVERIFY2(pushed > 0, "no shot pushed the block on");
}

void TestReportDialog::tableOnItsPages_data()
{
    QTest::addColumn<QString>("columns");
    QTest::newRow("one column") << "Стоимость";
    QTest::newRow("the default six") << "Шифр|Название|Материал|Цена|Количество|Стоимость";
    QTest::newRow("seven, set smaller") << "Шифр|Название|Материал|Ширина|Цена|Количество|Стоимость";
    QTest::newRow("all ten") << "Шифр|Расстановка|Материал|Название|Ширина|Высота|Глубина|Цена|Количество|Стоимость";
    QTest::newRow("all eleven, another order")
        << "Метка|Стоимость|Количество|Цена|Глубина|Высота|Ширина|Название|Материал|Расстановка|Шифр";
}

// Shots ever taller push the typed report's table down its first page and over to the next: the
// table stays within the page's text, the totals all on the last page with at least one row
// above them, and no page shows the header row without a row under it.
void TestReportDialog::tableOnItsPages()
{
    QFETCH(QString, columns);
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    // A tall shot: its height alone moves the table, up to the most a type may ask for.
    QImage shot(480, 640, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    const QDateTime when(QDate(2026, 2, 1), QTime(12, 0));
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\S"), QRegularExpression::MultilineOption);
    static const QRegularExpression header(QStringLiteral("^\\s*№"), QRegularExpression::MultilineOption);
    const qreal a4Width = 595.0, centimetre = 72.0 / 2.54;
    QTemporaryDir out;
    int pagesBefore = 0;
    bool carried = false;
    for (int height = 300; height <= ReportType::MaxShotHeight; height += 20) {
        QVERIFY(WriteType(Folder(), QStringLiteral("t"),
            { { "name", QStringLiteral("T") }, { "orgName", QStringLiteral("ООО «Мебель»") },
                { "reportTitle", QStringLiteral("Коммерческое предложение") }, { "showShot", true }, { "shotAlign", 2 },
                { "shotHeight", height }, { "showRoomSize", true }, { "showReportTable", true }, { "tableColumns", columns } }));
        const QString pdf = out.filePath(QStringLiteral("typed-%1.pdf").arg(height));
        QString error;
        QVERIFY2(MakeToolPdf(m_scene, m_project.get(), Folder() + QStringLiteral("t.tvr"), shot, when, pdf, &error), qPrintable(error));
        const QStringList pages = pdf::PageTexts(pdf);
        const QString where = QStringLiteral("shot %1 px high:\n%2").arg(height).arg(pages.join(QStringLiteral("\n---\n")));
        // At most one page more than with a lower shot.
        QVERIFY2(!pages.isEmpty() && (pagesBefore == 0 || (pages.size() >= pagesBefore && pages.size() <= pagesBefore + 1)),
            qPrintable(where));
        pagesBefore = int(pages.size());
        for (const QList<pdf::Word>& words : pdf::PageWords(pdf)) {
            for (const pdf::Word& word : words)
                QVERIFY2(word.box.right() < a4Width - 0.8 * centimetre, qPrintable(word.text + QStringLiteral(" past the edge; ") + where));
        }
        for (const QString& page : pages) {
            // A header row has a row under it on its page, before any total.
            const QRegularExpressionMatch heading = header.match(page);
            if (heading.hasMatch()) {
                const QRegularExpressionMatch first = row.match(page, heading.capturedEnd());
                const qsizetype total = page.indexOf(QStringLiteral("Итого"));
                QVERIFY2(first.hasMatch() && (total < 0 || first.capturedStart() < total), qPrintable(where));
            }
        }
        const QString last = pages.last().simplified();
        QVERIFY2(last.contains(QStringLiteral("Итого без скидки, руб: 63 742")) && last.contains(QStringLiteral("Скидка 5 %, руб: 3 178"))
                && last.contains(QStringLiteral("Итого с учетом скидки 5 %, руб: 60 564")),
            qPrintable(where));
        carried = carried || pages.size() > 1;
    }
    QVERIFY(carried);
    ClearDealerInfo();
}

void TestReportDialog::printedAsSaved_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("variedRows");
    QTest::newRow("order") << "demo_order" << 0;
    QTest::newRow("offer") << "demo_offer" << 0;
    QTest::newRow("offer, 120 different pieces") << "demo_offer" << 120;
}

// "Печать" and "Сохранить в PDF" of the demo's report types give the same pages, numbered; the
// preview's own "Печать..." and "Сохранить в PDF..." give the same pages as each other and as
// many as it shows.
void TestReportDialog::printedAsSaved()
{
    QFETCH(QString, type);
    QFETCH(int, variedRows);
    fixture::VariedInstead room(m_demo, variedRows);
    QVERIFY2(room.PlaceInto(m_scene, m_project), qPrintable(room.Project().Error()));
    LoadDealerInfo(room.Project().Folder().Path(QStringLiteral("dealer.info")));
    QVERIFY(QDir().mkpath(Folder()));
    const QString typeFile = QStringLiteral("ReportTypes/%1.tvr").arg(type);
    QVERIFY(QFile::copy(m_demo.Folder().Path(typeFile), Folder() + type + QStringLiteral(".tvr")));
    auto dialog = MakeDialog();
    QTemporaryDir out;
    const auto printThrough = [](const std::function<void()>& press, const QString& path) {
        return print_buttons::PrintIntoPdf(press, path, QPageSize(QPageSize::A4));
    };

    const QString saved = out.filePath(QStringLiteral("saved.pdf"));
    {
        ModalAnswers answers;
        answers.FileName(saved).Box();
        Child<QPushButton>(dialog.get(), "saveToPdfButton")->click();
        QVERIFY(answers.Done() && !answers.TimedOut());
    }
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    QVERIFY(printThrough([&] { Child<QPushButton>(dialog.get(), "printButton")->click(); }, printed));
    // A4 upright.
    QVERIFY2(pdf::PageSize(saved).startsWith(QStringLiteral("595")) && pdf::PageSize(saved).endsWith(QStringLiteral("(A4)")),
        qPrintable(pdf::PageSize(saved)));
    QCOMPARE(pdf::PageSize(printed), pdf::PageSize(saved));
    const QStringList pages = pdf::ComparablePages(saved);
    QCOMPARE(pdf::ComparablePages(printed), pages);
    if (variedRows > 0)
        QVERIFY(pages.size() > 1);
    for (int i = 0; pages.size() > 1 && i < pages.size(); ++i)
        QVERIFY(pages.at(i).contains(pdf::PageNumberLabel(i + 1, int(pages.size()))));

    // Printed on A5: the window's paper from then on, its PDF's too, with the same pages.
    const QString printedSmall = out.filePath(QStringLiteral("printed-a5.pdf"));
    const QString savedSmall = out.filePath(QStringLiteral("saved-a5.pdf"));
    QVERIFY(print_buttons::PrintThenSave(dialog.get(), printedSmall, savedSmall, QPageSize(QPageSize::A5)));
    QVERIFY2(pdf::PageSize(savedSmall).contains(QStringLiteral("A5")), qPrintable(pdf::PageSize(savedSmall)));
    QCOMPARE(pdf::PageSize(savedSmall), pdf::PageSize(printedSmall));
    QCOMPARE(pdf::ComparablePages(savedSmall), pdf::ComparablePages(printedSmall));

    Child<QPushButton>(dialog.get(), "printPreviewButton")->click();
    PrintPreview* preview = print_buttons::ShownPreview();
    QVERIFY(preview);
    const std::unique_ptr<PrintPreview> closing(preview);
    QCOMPARE(preview->GetPrinter().Layout().orientation(), QPageLayout::Landscape);
    const QString previewSaved = out.filePath(QStringLiteral("preview-saved.pdf"));
    QString error;
    QVERIFY2(preview->SaveToPdfFile(previewSaved, &error), qPrintable(error));
    const QString previewPrinted = out.filePath(QStringLiteral("preview-printed.pdf"));
    QAction* print = print_buttons::ToolAction(preview, QStringLiteral("&Печать..."));
    QVERIFY(print);
    QVERIFY(printThrough([print] { print->trigger(); }, previewPrinted));
    const QStringList previewPages = pdf::ComparablePages(previewSaved);
    QCOMPARE(pdf::ComparablePages(previewPrinted), previewPages);
    QCOMPARE(preview->GetPages()->PageCount(), int(previewPages.size()));
}

void TestReportDialog::makeOrderAsked()
{
    QVERIFY(WriteType(Folder(), QStringLiteral("t"), { { "name", QStringLiteral("T") } }));
    // Nobody to answer: the button stands disabled.
    auto dialog = MakeDialog();
    auto* button = Child<QPushButton>(dialog.get(), "makeOrderButton");
    QVERIFY(!button->isEnabled());
    QList<std::shared_ptr<QImage>> asked;
    const QMetaObject::Connection answer = connect(dialog.get(), &ReportDialog::sendOrderRequested, this,
        [&asked](std::shared_ptr<QImage> shot) { asked << shot; });
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().get(), m_shot.get());
    disconnect(answer);
    QTRY_VERIFY(!button->isEnabled());
}

void TestReportDialog::longWordsStayOnPage_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {"customer", "notes", "designer", "orderNumber"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// A project's word of 110 letters, in whichever value the report's customer block shows, breaks
// within its cell: every table of the report stays within its page.
void TestReportDialog::longWordsStayOnPage()
{
    QFETCH(QString, key);
    m_project->SetUnicodeString(key, QStringLiteral("Сверхдлинноеслово").repeated(7).left(110));
    QVERIFY(WriteType(Folder(), QStringLiteral("t"), { { "name", QStringLiteral("T") }, { "showCustomerInfo", true },
        { "showOrderNumber", true }, { "showDesigner", true }, { "showProjNotes", true }, { "showReportTable", true } }));
    auto dialog = MakeDialog();
    const std::shared_ptr<PagedDocument> pages = dialog->MakePrintPages();
    pages->LayOut(ReportDialog::PdfPageLayout(), 96, 96);
    const auto laidOut = std::dynamic_pointer_cast<ProgramPagedDocument>(pages);
    QVERIFY(laidOut);
    auto* document = const_cast<ProgramDocument*>(&laidOut->GetLaidOut());
    QVERIFY(document->toPlainText().contains(QStringLiteral("Сверхдлинное")));
    const QString past = document_tables::PastThePage(document);
    QVERIFY2(past.isEmpty(), qPrintable(past));
}

namespace {

// How deep frames and tables nest below frame.
int FrameDepth(QTextFrame* frame)
{
    int depth = 0;
    for (QTextFrame* child : frame->childFrames())
        depth = std::max(depth, 1 + FrameDepth(child));
    return depth;
}

} // namespace

void TestReportDialog::hostileTypeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    // The texts written out or left out, each named in a warning.
    QTest::addColumn<QStringList>("warned");
    const QString tables = QStringLiteral("<table><tr><td></div>").repeated(22);
    const QStringList laidOut = { QStringLiteral("reportTitle"), QStringLiteral("additionalText") };
    QTest::newRow("tables 22 deep, each before a stray </div>")
        << tables + QString(683 - tables.size(), QLatin1Char('x')) << true << laidOut;
    QTest::newRow("ten paragraphs a million pixels apart")
        << QStringLiteral("<p style=\"margin-top:1000000px\">x</p>").repeated(10) << true << laidOut;
    QTest::newRow("a cell padded a million pixels")
        << QStringLiteral("<table cellpadding=1000000><tr><td>x</td></tr></table>") << true << laidOut;
    QTest::newRow("fifteen hundred page breaks")
        << QStringLiteral("<p style=\"page-break-before:always\">x</p>").repeated(1500) << true << laidOut;
    // The title's open tables would nest the report's own table and all that follows it.
    QTest::newRow("tables left open") << QStringLiteral("<table><tr><td>").repeated(8) + QStringLiteral("x") << true << laidOut;
    // Alone they lie side by side; after the report's rows, each in the one before.
    QTest::newRow("22 tables one after another")
        << QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(22) << true
        << QStringList { QStringLiteral("additionalText") };
    QTest::newRow("64 K line feeds") << QString(ReportType::MaxTextLength, QLatin1Char('\n')) << false
                                     << QStringList { QStringLiteral("additionalText"), QStringLiteral("orgName"),
                                            QStringLiteral("orgProperties") };
}

// Every text of every demo report type made hostile, whatever it is for: each report is still
// made, shown and printed within the page bound, with what was left out or written out logged.
void TestReportDialog::hostileTypeTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, html);
    QFETCH(QStringList, warned);
    const QDir demoTypes(m_demo.Folder().Path(QStringLiteral("ReportTypes")));
    const QStringList files = demoTypes.entryList({ QStringLiteral("*.tvr") }, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    QVERIFY(QDir().mkpath(Folder()));
    for (const QString& file : files) {
        const std::unique_ptr<ValDir> type(ReportType::Load(demoTypes.filePath(file)));
        QVERIFY(type);
        QStringList texts;
        for (auto it = type->GetValues().cbegin(); it != type->GetValues().cend(); ++it) {
            if (it->type == ValUnicodeString)
                texts << it.key();
        }
        QVERIFY(texts.contains(QString(ReportType::additionalText)));
        for (const QString& key : std::as_const(texts))
            type->SetUnicodeString(key, text);
        type->SetBool(ReportType::enableHtmlForAdditionalText, html);
        QVERIFY(ReportType::Save(Folder() + file, type.get()));
    }
    LogCapture log;
    auto dialog = MakeDialog();
    auto* box = Child<QComboBox>(dialog.get(), "reportTypeBox");
    QCOMPARE(box->count(), files.size());
    const QString program = SpecificationDocument::ProgramText(QDate::currentDate());
    for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        emit box->activated(i);
        QVERIFY2(ShownText(*dialog).contains(program), qPrintable(box->itemData(i).toString()));
        const std::shared_ptr<PagedDocument> pages = dialog->MakePrintPages();
        // The report's own tables lie three deep; the type's texts add no more than a value may.
        const auto made = std::dynamic_pointer_cast<ProgramPagedDocument>(pages);
        QVERIFY(made);
        const int depth = FrameDepth(made->GetMade().rootFrame());
        QVERIFY2(depth <= 3 + tvp::MaxValueDepth, qPrintable(QString::number(depth)));
        pages->LayOut(ReportDialog::PdfPageLayout(), 96, 96);
        QVERIFY(pages->PageCount() > 0);
        QVERIFY2(pages->PageCount() <= tvp::MaxDocumentPages, qPrintable(QString::number(pages->PageCount())));
    }
    for (const QString& key : std::as_const(warned))
        QVERIFY2(!log.WarningsAndErrors().filter(QLatin1Char('"') + key + QLatin1Char('"')).isEmpty(), qPrintable(key));
}

void TestReportDialog::hostileTextsKeepToPage_data()
{
    // A project's value (key of the project) or a report type's text (key of the type).
    QTest::addColumn<bool>("inType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Whether the report says that a value was cut short.
    QTest::addColumn<bool>("cut");
    const QString word = QStringLiteral("Сверхдлинноеслово").repeated(20);
    for (const char* key : {"notes", "customer", "street", "customerAdditionalInfo"}) {
        for (const hostile_values::Value& value : hostile_values::Values())
            QTest::addRow("%s: %s", key, qPrintable(value.kind)) << false << QString::fromLatin1(key) << value.text << value.cut;
    }
    // The order number in text the type styles: each tab may take a line of its own.
    for (const char* style : {"white-space:pre-wrap", "white-space:pre-wrap; word-spacing:600px", "white-space:pre-wrap; letter-spacing:600px"})
        QTest::newRow(qPrintable(QStringLiteral("tabs in %1").arg(QLatin1String(style))))
            << true << QStringLiteral("orderNumber")
            << QStringLiteral("<p style=\"%1\">$$order_number</p>").arg(QLatin1String(style)) << true;
    // What the type's own texts hold, in the title and in the additional text.
    const QStringList runs = {word, QStringLiteral("<span style=\"letter-spacing:300px\">Разрядка</span>"),
        QStringLiteral("<p style=\"white-space:nowrap\">%1</p>").arg(QStringLiteral("слово ").repeated(40)),
        QStringLiteral("<p style=\"text-indent:3000px\">Отступ</p>"),
        QStringLiteral("<table><tr><td style=\"padding-left:3000px\">Поле</td></tr></table>"),
        QStringLiteral("<p style=\"font-size:2000px\">Ж</p>"),
        QStringLiteral("<span style=\"letter-spacing:1000000em\">Разрядка</span>"),
        QStringLiteral("<ol style=\"-qt-list-indent:100\"><li>Пункт</li></ol>"),
        QStringLiteral("<table width=100000% border=1><tr><td>Широко</td></tr></table>"),
        QStringLiteral("<table border=1><tr>") + QStringLiteral("<td>ячейка</td>").repeated(200) + QStringLiteral("</tr></table>")};
    const QStringList names = {"long word", "letter spacing", "nowrap", "text indent", "cell padding", "letter size",
        "letter spacing of a million em", "list indent of a hundred", "table width of 100000 %", "two hundred columns"};
    for (int i = 0; i < runs.size(); ++i) {
        for (const char* key : {"reportTitle", "additionalText"})
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(names.at(i), QLatin1String(key))))
                << true << QString::fromLatin1(key) << runs.at(i) << false;
    }
}

// Whatever the project's values and the type's texts hold, the typed report keeps to a few pages
// and to the page's width: its title and the customer's name stand on the first page, inside it,
// and a value cut short says so.
void TestReportDialog::hostileTextsKeepToPage()
{
    QFETCH(bool, inType);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, cut);
    const QString customer = QStringLiteral("Заказчик Петров");
    m_project->SetUnicodeString(QStringLiteral("customer"), customer);
    QString title = QStringLiteral("Отчёт для заказчика");
    QString additional = QStringLiteral("Дополнительно");
    if (inType) {
        if (key == QLatin1String("reportTitle"))
            title = value;
        else
            additional = value;
        if (key == QLatin1String("orderNumber"))
            m_project->SetUnicodeString(key, QStringLiteral("a") + QStringLiteral("\t").repeated(20000) + QStringLiteral("b"));
    } else {
        m_project->SetUnicodeString(key, value);
    }
    QVERIFY(WriteType(Folder(), QStringLiteral("t"), { { "name", QStringLiteral("T") }, { "showCustomerInfo", true },
        { "showOrderNumber", true }, { "showDesigner", true }, { "showProjNotes", true }, { "showReportTable", true },
        { "reportTitle", title }, { "additionalText", additional }, { "enableHtmlForAdditionalText", true } }));
    auto dialog = MakeDialog();
    const std::shared_ptr<PagedDocument> pages = dialog->MakePrintPages();
    pages->LayOut(ReportDialog::PdfPageLayout(), 96, 96);
    QVERIFY2(pages->PageCount() <= 6, qPrintable(QString::number(pages->PageCount())));
    const auto laidOut = std::dynamic_pointer_cast<ProgramPagedDocument>(pages);
    QVERIFY(laidOut);
    auto* document = const_cast<ProgramDocument*>(&laidOut->GetLaidOut());
    QVERIFY(!tvp::PastPageWidth(document));
    const QString past = document_tables::PastThePage(document);
    QVERIFY2(past.isEmpty(), qPrintable(past));
    QCOMPARE(document->toPlainText().contains(tvp::CutNotice(0).section(QLatin1Char(':'), 0, 0)), cut);
    if (value.contains(QStringLiteral("Ы7")))
        QVERIFY2(hostile_values::ShowsWhole(document->toPlainText(), value), qPrintable(document->toPlainText().simplified().left(600)));
    // The title and the customer on the first page, within its width.
    const qreal page = document->pageSize().height();
    for (const QString& shown : {customer, QStringLiteral("Отч")}) {
        if ((shown != customer && title != QLatin1String("Отчёт для заказчика")) || (shown == customer && key == QLatin1String("customer")))
            continue;
        const QTextCursor found = document->find(shown);
        QVERIFY2(!found.isNull(), qPrintable(shown));
        const QRectF rect = document->documentLayout()->blockBoundingRect(found.block());
        QVERIFY2(rect.top() < page, qPrintable(QStringLiteral("%1 at %2").arg(shown).arg(rect.top())));
    }
}

QTEST_MAIN(TestReportDialog)
#include "test_report_dialog.moc"
