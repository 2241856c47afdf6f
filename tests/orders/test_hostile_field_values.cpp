#include "demo_project_fixture.h"
#include "dialog_helpers.h"
#include "price_spellings.h"
#include "log_capture.h"
#include "order_form_fixture.h"

#include "accounting_export.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "dealer_info_dialog.h"
#include "delivery_and_assembling_form.h"
#include "demo_templates.h"
#include "line_prices_dialog.h"
#include "module.h"
#include "module_instance.h"
#include "order_keys.h"
#include "program_globals.h"
#include "project_options_dialog.h"
#include "report_data.h"
#include "report_type.h"
#include "specification_document.h"
#include "text_field_guard_widget.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "value_field_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QScopeGuard>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <memory>

using namespace orders_test;
using tvp::Child;

namespace {

// Every hostile value begins with this letter, so that a field showing one is known by its text.
const QChar Mark(0x0416);

QString Hostile(QChar filler, qsizetype count)
{
    return QString(Mark) + QString(count, filler);
}

// What every cut value's notice begins with: "… [обрезано символов: ".
QString NoticeStart()
{
    QString notice = tvp::CutNotice(0);
    notice.chop(2);
    return notice;
}

// The widest a label or a button showing a value may grow.
constexpr int MostValueWidth = 600;

// Every project, options and dealer text of the windows under test holds value.
std::unique_ptr<ValDir> HostileProject(const QString& value, const QString& constant)
{
    std::unique_ptr<ValDir> root = order_fixture::Project();
    OrderRecord order;
    for (QString* text : { &order.orderNumber, &order.date, &order.designer, &order.notes, &order.customer,
             &order.email, &order.mobilePhone, &order.homePhone, &order.workPhone, &order.customerAdditionalInfo,
             &order.city, &order.street, &order.house, &order.building, &order.entranceNumber, &order.apartment,
             &order.entranceCipher, &order.metro })
        *text = value;
    order.deliveryType = 1;
    order.floorNumber = 3;
    order.services = { { value, 2 } };
    order.Write(root.get());
    ValDir* options = root->NewDir(QStringLiteral("Options"));
    for (const char* key : { "uuid", "programVersion", "orgName", "orgProperties" })
        options->SetUnicodeString(QLatin1String(key), value);

    ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
    for (QLatin1String key : { DealerData::dealerName, DealerData::dealerProperties, DealerData::shopCity,
             DealerData::shopStreet, DealerData::shopHouse, DealerData::shopMetro, DealerData::shopPhone,
             DealerData::shopAdressNotes, DealerData::stockCity, DealerData::stockStreet, DealerData::stockHouse,
             DealerData::stockMetro, DealerData::stockPhone, DealerData::stockAdressNotes })
        dealer->SetUnicodeString(key, value);
    QStringList terms;
    for (int i = 0; i < DealerData::TermsFieldCount; ++i)
        terms << value;
    dealer->SetUnicodeString(DealerData::termsTable, terms.join(QLatin1Char('|')));
    ValDir* constants = dealer->FindDir(QString(DealerData::constants));
    for (int c = 0; c < DealerData::ConstantCount; ++c)
        constants->SetUnicodeString(DealerData::ConstantKey(DealerData::Constant(c)), constant);
    ValDir* services = dealer->FindDir(QString(DealerData::services));
    services->SetUnicodeString(value, value);
    dealer->NewDir(QString(DealerData::line_prices))->SetUnicodeString(QStringLiteral("Классика"), value);
    return root;
}

// Walks every field of the window by its class. Each that shows value must show it cut, say so,
// and give the whole value back (it stays editable: cutFieldsStayEditable); labels and buttons keep to MostValueWidth. The number of fields
// showing it goes to shown.
void CheckFields(const QWidget* window, const QString& value, int* count)
{
    int& shown = *count;
    shown = 0;
    const QString notice = NoticeStart();
    const auto shows = [](const QString& text) { return text.startsWith(Mark); };
    const auto text = [&](const QWidget* field, const QString& inField, const QString& whole) {
        ++shown;
        const QByteArray id = field->objectName().toUtf8();
        const char* name = id.constData();
        if (inField.size() > tvp::MaxShownCost + notice.size() + 16)
            qWarning("%s shows %lld characters", name, qlonglong(inField.size()));
        QVERIFY2(inField.size() <= tvp::MaxShownCost + notice.size() + 16, name);
        QVERIFY2(inField.contains(notice), name);
        QVERIFY2(tvp::ShowsCutValue(field), name);
        QVERIFY2(field->toolTip().contains(notice), name);
        QVERIFY2(whole == value, name);
    };
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (shows(field->text()))
            text(field, field->text(), tvp::ValueOf(field));
    }
    for (QTextEdit* field : window->findChildren<QTextEdit*>()) {
        if (shows(field->toPlainText()))
            text(field, field->toPlainText(), tvp::ValueOf(field));
    }
    for (QPlainTextEdit* field : window->findChildren<QPlainTextEdit*>()) {
        if (shows(field->toPlainText()))
            text(field, field->toPlainText(), tvp::ValueOf(field));
    }
    const auto line = [&](const QWidget* field, const QString& inField) {
        ++shown;
        const QByteArray id = field->objectName().toUtf8();
        const char* name = id.constData();
        QVERIFY2(field->sizeHint().width() <= MostValueWidth, name);
        QVERIFY2(field->fontMetrics().horizontalAdvance(inField) <= MostValueWidth, name);
        // The tooltip holds as much as a document prints, and says what it left out.
        QVERIFY2(field->toolTip().contains(notice.toHtmlEscaped()) || field->toolTip().contains(notice), name);
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (shows(label->text()))
            line(label, label->text());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (shows(button->text())) {
            line(button, button->text());
            QCOMPARE(tvp::ValueOf(button), value);
        }
    }
    for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* cell = table->item(row, column);
                if (!cell || !shows(cell->text()))
                    continue;
                ++shown;
                const QByteArray id = table->objectName().toUtf8() + ' ' + QByteArray::number(row) + ','
                    + QByteArray::number(column);
                const char* name = id.constData();
                QVERIFY2(table->fontMetrics().horizontalAdvance(cell->text()) <= 3 * MostValueWidth, name);
                QVERIFY2(cell->toolTip().contains(notice.toHtmlEscaped()) || cell->toolTip().contains(notice), name);
                QVERIFY2(tvp::CellText(table, row, column) == value, name);
            }
        }
    }
}

// The text values of the order and of the options as the tree holds them.
QStringList OrderTexts(const ValDir* root)
{
    const OrderRecord order = OrderRecord::Read(root);
    QStringList texts { order.orderNumber, order.date, order.designer, order.notes, order.customer, order.email,
        order.mobilePhone, order.homePhone, order.workPhone, order.customerAdditionalInfo, order.city, order.street,
        order.house, order.building, order.entranceNumber, order.apartment, order.entranceCipher, order.metro };
    return texts;
}

// Every text value of the tree, by its path.
void CollectTexts(const ValDir* dir, const QString& path, QMap<QString, QString>* texts)
{
    for (const QString& name : dir->GetValueNames()) {
        const Val value = dir->GetValues().value(name);
        if (value.type == ValUnicodeString)
            texts->insert(path + name, value.GetUnicodeString());
    }
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        CollectTexts(child, path + child->GetName() + QLatin1Char('/'), texts);
}

QMap<QString, QString> TextsOf(const ValDir* root)
{
    QMap<QString, QString> texts;
    CollectTexts(root, QString(), &texts);
    return texts;
}

// What a user does to a field that shows a value cut.
enum class Edit { Clear, Replace, TypeBefore, TypeAfter, DropNotice, Undo, PastePastBound, PasteTooLong };

// The editable fields of the window that show a value cut, found by class.
QList<QWidget*> CutFields(const QWidget* window)
{
    QList<QWidget*> fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (tvp::ShowsCutValue(field) && !field->isReadOnly())
            fields << field;
    }
    for (QTextEdit* field : window->findChildren<QTextEdit*>()) {
        if (tvp::ShowsCutValue(field) && !field->isReadOnly())
            fields << field;
    }
    for (QPlainTextEdit* field : window->findChildren<QPlainTextEdit*>()) {
        if (tvp::ShowsCutValue(field) && !field->isReadOnly())
            fields << field;
    }
    return fields;
}

QString TextIn(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (const auto* text = qobject_cast<const QTextEdit*>(field))
        return text->toPlainText();
    return qobject_cast<const QPlainTextEdit*>(field)->toPlainText();
}

QString ValueIn(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return tvp::ValueOf(line);
    if (const auto* text = qobject_cast<const QTextEdit*>(field))
        return tvp::ValueOf(text);
    return tvp::ValueOf(qobject_cast<const QPlainTextEdit*>(field));
}

// The text cursor to the field's start or end.
void MoveCursor(QWidget* field, bool toEnd)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setCursorPosition(toEnd ? int(line->text().size()) : 0);
        return;
    }
    const QTextCursor::MoveOperation where = toEnd ? QTextCursor::End : QTextCursor::Start;
    if (auto* text = qobject_cast<QTextEdit*>(field))
        text->moveCursor(where);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->moveCursor(where);
}

void Paste(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The edit made with the keys a user presses; what the field's value is to be after it (value
// whole before).
QString MakeEdit(QWidget* field, Edit edit, const QString& value)
{
    field->setFocus(Qt::MouseFocusReason);
    const QString shown = TextIn(field);
    const QString notice = shown.mid(shown.lastIndexOf(NoticeStart()));
    switch (edit) {
    case Edit::Clear:
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        return QString();
    case Edit::Replace:
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("Novoe 7"));
        return QStringLiteral("Novoe 7");
    case Edit::TypeBefore:
        MoveCursor(field, false);
        QTest::keyClicks(field, QStringLiteral("F"));
        return QStringLiteral("F") + value;
    case Edit::TypeAfter:
        MoveCursor(field, true);
        QTest::keyClicks(field, QStringLiteral("F"));
        return value + QStringLiteral("F");
    case Edit::DropNotice:
        MoveCursor(field, true);
        for (qsizetype i = 0; i < notice.size(); ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        return shown.left(shown.size() - notice.size());
    case Edit::Undo:
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        return value;
    case Edit::PastePastBound: {
        // Past a line field's room; a box of several lines takes it whole.
        const QString pasted = QStringLiteral("П").repeated(30000);
        MoveCursor(field, false);
        Paste(field, pasted);
        // A line field's bound holds for the whole value, the rest it keeps out of sight too.
        const auto* line = qobject_cast<QLineEdit*>(field);
        return line ? pasted.left(line->maxLength() - value.size()) + value : pasted + value;
    }
    case Edit::PasteTooLong:
        MoveCursor(field, false);
        Paste(field, QStringLiteral("П").repeated(tvp::MaxInsertedText + 1));
        return value;
    }
    return value;
}

// The order the form prints, through a template of every amount and rate it prints, one a
// line ("MARKER=value"), as plain text with no-break spaces as blanks.
QString PrintedAmounts(const DeliveryAndAssemblingForm& form)
{
    const QStringList markers = { "GROSS_ORDER_COST", "FURNITURE_DISCOUNT", "FURNITURE_COST", "DELIVERY_COST", "SUBURB_DELIVERY_COST", "SUBURB_DELIVERY_PRICE",
        "DELIVERY_FROM_CAR_TO_ENTRANCE_COST", "DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE", "DELIVERY_TOTAL_COST",
        "RISE_WITHOUT_ELEVATOR_COST", "RISE_WITHOUT_ELEVATOR_PRICE", "RISE_OF_BIG_BOXES_COST", "RISE_OF_BIG_BOXES_PRICE",
        "RISE_ONE_FLOOR_COST", "RISE_TOTAL_COST", "ASM_COST", "OUT_CITY_ASM_COST", "OUT_CITY_ASM_PRICE",
        "ASM_SERVICES_TABLE", "ASM_TOTAL_COST", "TOTAL_COST", "ORDER_TOTAL_COST" };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dao.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (const QString& marker : markers)
        file.write((marker + QStringLiteral("=#") + marker + QStringLiteral("<br>\n")).toUtf8());
    file.close();
    QTextDocument document;
    document.setHtml(form.MakeDaoDocument(path));
    QString printed = document.toPlainText();
    printed.replace(QChar(0x00A0), QLatin1Char(' '));
    return printed;
}

// The order as the demo's own template prints it, in plain text, no-break spaces as spaces.
QString PrintedOrder(const DeliveryAndAssemblingForm& form)
{
    QTemporaryDir dir;
    QString error;
    if (!WriteDemoTemplates(dir.path(), &error))
        return error;
    QTextDocument document;
    document.setHtml(form.MakeDaoDocument(dir.filePath(QStringLiteral("templates/DAO.template.html"))));
    return document.toPlainText().replace(QChar(0x00A0), QLatin1Char(' '));
}

// Where a dash, or a dash with the notice naming a price not set, stands with a unit after it:
// a unit belongs to a number.
QStringList UnitsAfterNoNumber(const QString& printed)
{
    static const QRegularExpression unitAfterDash(
        QStringLiteral("—(?: \\([^()\\n]*(?:\\([^()\\n]*\\)[^()\\n]*)*\\))? ?(?:руб|RUB|%)"));
    QStringList found;
    for (auto it = unitAfterDash.globalMatch(printed); it.hasNext();)
        found << it.next().captured();
    return found;
}

// The row of the order form's services table that shows the service; past the last without one.
int ServiceRow(const QTableWidget* table, const QString& service)
{
    int row = 0;
    while (row < table->rowCount() && tvp::CellText(table, row, 0) != service)
        ++row;
    return row;
}

// The value printed for a marker by PrintedAmounts.
QString PrintedValue(const QString& printed, const QString& marker)
{
    for (const QString& line : printed.split(QLatin1Char('\n'))) {
        if (line.startsWith(marker + QLatin1Char('=')))
            return line.section(QLatin1Char('='), 1);
    }
    return QString();
}

} // namespace

// The windows that show a project's or the dealer's values, over values made to hurt: each shows
// at once, cut where it must be, says what it left out, and OK without an edit keeps every value
// whole. Service names and constants of growing length leave the order form within a small screen.
class TestHostileFieldValues : public QObject
{
    Q_OBJECT

public:
    static void initMain() { order_fixture::IsolateSettings("TovelHostileFieldValuesTest"); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void everyFieldBounded_data();
    void everyFieldBounded();
    void cutFieldsStayEditable_data();
    void cutFieldsStayEditable();
    void cutFieldIsOwnAgain();
    void cutValueKeepsItsBound_data();
    void cutValueKeepsItsBound();
    void listItemShowsValueCut();
    void orderFormFitsSmallScreen_data();
    void orderFormFitsSmallScreen();
    void constantNotNumberRefused_data();
    void constantNotNumberRefused();
    void constantNotPriceNeverPriced_data();
    void constantNotPriceNeverPriced();
    void servicePriceSpellings_data();
    void servicePriceSpellings();
    void unsetConstantPricesNothing_data();
    void unsetConstantPricesNothing();
    void emptyConstantShowsZero();
    void unsetLineKeepsFieldsInView();
    // Last: it opens the demo catalogue, which takes the place of this test's own names.
    void lineCoefficientSpellings_data();
    void lineCoefficientSpellings();
    void generalCoefficientNotSet();
    void cleanupTestCase();

private:
    // The demo room with 5 % off, placed by the first test that needs it, and the demo dealer data
    // loaded.
    bool OpenDemoRoom();

    QTemporaryDir m_dir;
    // The demo project's room, opened by the first test that needs it.
    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<ValDir> m_demoProject;
};

bool TestHostileFieldValues::OpenDemoRoom()
{
    if (!m_demoProject) {
        if (!m_demo.Open())
            return false;
        m_demoProject = m_demo.PlaceProject(m_scene);
        if (!m_demoProject)
            return false;
        m_demoProject->SetFloat(QStringLiteral("discount"), 5.0f);
    }
    LoadDealerInfo(m_demo.Folder().Path(QStringLiteral("dealer.info")));
    return true;
}

void TestHostileFieldValues::initTestCase()
{
    QVERIFY(order_fixture::MakeProgramFolder(m_dir));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("ReportTypes")));
    g_programFolder = m_dir.path() + QLatin1Char('/');
    g_lineNames = { QStringLiteral("Классика") };
    tvp::GuardTextFields();
}

void TestHostileFieldValues::init()
{
    QSettings().clear();
}

void TestHostileFieldValues::everyFieldBounded_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("line separators") << Hostile(QChar(0x2028), 600000);
    QTest::newRow("NUL") << Hostile(QChar(0), 1000000);
    QTest::newRow("tabs") << Hostile(QLatin1Char('\t'), 100000);
    QTest::newRow("one long word") << Hostile(QChar(0x0436), 1000000);
}

void TestHostileFieldValues::everyFieldBounded()
{
    QFETCH(QString, value);
    // The project options: the order and customer fields, the identity, the organisation.
    {
        const std::unique_ptr<ValDir> root = HostileProject(value, QStringLiteral("100"));
        ValDir* options = root->FindDir(QStringLiteral("Options"));
        ProjectOptionsDialog dialog(nullptr, options);
        order_fixture::KeepOrders(&dialog, root.get());
        QObject::connect(&dialog, &ProjectOptionsDialog::optionsEdited, &dialog, [options](const ValDir& values) {
            for (auto it = values.GetValues().cbegin(); it != values.GetValues().cend(); ++it)
                options->GetValue(it.key()) = it.value();
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // 14 of the order and the customer, 2 of the identity, 2 of the organisation.
        int shown = 0;
        CheckFields(&dialog, value, &shown);
        QCOMPARE(shown, 18);
        Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (const QString& text : OrderTexts(root.get()))
            QVERIFY(text == value || text.isEmpty());
        for (const char* key : { "uuid", "programVersion", "orgName", "orgProperties" })
            QVERIFY2(options->GetUnicodeString(QLatin1String(key), QString()) == value, key);
    }
    // The order form: the order, the customer and the address, the date, the dealer's services.
    // Constants of such text are no price: the form shows none of them, and names them as not set.
    {
        const std::unique_ptr<ValDir> root = HostileProject(value, value);
        DeliveryAndAssemblingForm form(nullptr, root.get(), 100000.0);
        order_fixture::KeepOrders(&form, root.get());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The service's price, no price, shows a dash and not the value.
        int shown = 0;
        CheckFields(&form, value, &shown);
        QVERIFY2(shown >= 17, QByteArray::number(shown).constData());
        QVERIFY(Child<QLabel>(&form, "unsetConstantsLabel")->isVisible());
        QVERIFY(form.width() <= 1000);
        form.SaveData();
        const QStringList texts = OrderTexts(root.get());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts.at(i) == value || texts.at(i).isEmpty(), QByteArray::number(i).constData());
        QVERIFY(OrderRecord::Read(root.get()).services.contains(QPair<QString, int>(value, 2)));
    }
    // The dealer data, as the dealer edits them and as a project keeps them (shown only).
    for (const bool saved : { false, true }) {
        const std::unique_ptr<ValDir> root = HostileProject(value, QStringLiteral("100"));
        ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
        // Its price a price, so that the dialog takes it (a price that is not is refused below).
        dealer->FindDir(QString(DealerData::services))->SetUnicodeString(value, QStringLiteral("100"));
        const std::unique_ptr<ValDir> before(dealer->Clone(nullptr));
        DealerInfoDialog dialog(nullptr, dealer, saved);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int shown = 0;
        CheckFields(&dialog, value, &shown);
        QVERIFY2(shown >= 34, QByteArray::number(shown).constData());
        if (saved)
            continue;
        Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (QLatin1String key : { DealerData::dealerName, DealerData::dealerProperties, DealerData::shopCity,
                 DealerData::shopStreet, DealerData::stockAdressNotes, DealerData::termsTable })
            QVERIFY2(dealer->GetUnicodeString(key, QString()) == before->GetUnicodeString(key, QString()), key.data());
        // The service under its whole name, with its price.
        QCOMPARE(dealer->FindDir(QString(DealerData::services))->GetUnicodeString(value, QString()),
            QStringLiteral("100"));
    }
    {
        const std::unique_ptr<ValDir> root = HostileProject(value, QStringLiteral("100"));
        ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
        LinePricesDialog dialog(nullptr, dealer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int shown = 0;
        CheckFields(&dialog, value, &shown);
        QCOMPARE(shown, 1);
        // No coefficient: refused in a short message, the dialog open and the value as it was.
        const QString told = RefusedOk(&dialog);
        QVERIFY(dialog.isVisible());
        QVERIFY2(told.contains(QStringLiteral("Классика")) && told.size() < 1000, qPrintable(told.left(1000)));
        QVERIFY(dealer->FindDir(QString(DealerData::line_prices))->GetUnicodeString(QStringLiteral("Классика"), QString())
            == value);
    }
    // A service's price that is no price is refused the same way, the price as it was.
    {
        const std::unique_ptr<ValDir> root = HostileProject(value, QStringLiteral("100"));
        ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
        DealerInfoDialog dialog(nullptr, dealer, false);
        dialog.show();
        const QString told = RefusedOk(&dialog);
        QVERIFY(dialog.isVisible());
        QVERIFY2(told.size() < 2000, QByteArray::number(told.size()).constData());
        QVERIFY(dealer->FindDir(QString(DealerData::services))->GetUnicodeString(value, QString()) == value);
    }
}

void TestHostileFieldValues::cutFieldsStayEditable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("edit");
    const std::pair<const char*, Edit> edits[] = { { "clear", Edit::Clear }, { "replace", Edit::Replace },
        { "type before the notice", Edit::TypeBefore }, { "type after the notice", Edit::TypeAfter },
        { "take the notice away", Edit::DropNotice },
        { "undo a clearing", Edit::Undo }, { "paste past the bound", Edit::PastePastBound },
        { "paste too long", Edit::PasteTooLong } };
    for (const char* window : { "project options", "order form", "dealer data" }) {
        for (const auto& [name, edit] : edits)
            QTest::addRow("%s: %s", window, name) << QString::fromLatin1(window) << int(edit);
    }
}

// A value too long to show whole stays the user's: every field that shows one cut (found by
// class) can be cleared, replaced, typed into and pasted into, with undo, and the project saved
// holds exactly what the field then says; a paste past a field's bound is cut or refused at the
// paste, and told.
void TestHostileFieldValues::cutFieldsStayEditable()
{
    QFETCH(QString, window);
    QFETCH(int, edit);
    // Past what a field shows, within what a line field takes.
    const QString value = Hostile(QChar(0x0436), 15000);
    const std::unique_ptr<ValDir> root = HostileProject(value, QStringLiteral("100"));
    ValDir* options = root->FindDir(QStringLiteral("Options"));
    ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
    // The service's price a price: one that is not is never shown, and the dealer data refuse it.
    dealer->FindDir(QString(DealerData::services))->SetUnicodeString(value, QStringLiteral("100"));
    const QMap<QString, QString> before = TextsOf(root.get());

    std::unique_ptr<QWidget> shown;
    std::function<void()> save;
    int least = 0;
    if (window == QLatin1String("project options")) {
        auto* dialog = new ProjectOptionsDialog(nullptr, options);
        order_fixture::KeepOrders(dialog, root.get());
        QObject::connect(dialog, &ProjectOptionsDialog::optionsEdited, dialog, [options](const ValDir& values) {
            for (auto it = values.GetValues().cbegin(); it != values.GetValues().cend(); ++it)
                options->GetValue(it.key()) = it.value();
        });
        save = [dialog]() { Click(Child<QDialogButtonBox>(dialog, "buttonBox"), QDialogButtonBox::Ok); };
        shown.reset(dialog);
        // The order's and the customer's 14 (the organisation's are the report type's, shown only).
        least = 14;
    } else if (window == QLatin1String("order form")) {
        auto* form = new DeliveryAndAssemblingForm(nullptr, root.get(), 100000.0);
        order_fixture::KeepOrders(form, root.get());
        save = [form]() { form->SaveData(); };
        shown.reset(form);
        least = 15;
    } else {
        auto* dialog = new DealerInfoDialog(nullptr, dealer, false);
        save = [dialog]() { Click(Child<QDialogButtonBox>(dialog, "buttonBox"), QDialogButtonBox::Ok); };
        shown.reset(dialog);
        // The name, the «Реквизиты», and the shop's and the stock's address.
        least = 10;
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QList<QWidget*> fields = CutFields(shown.get());
    QVERIFY2(fields.size() >= least, QByteArray::number(fields.size()).constData());

    LogCapture log;
    QStringList expected;
    for (QWidget* field : fields) {
        const QString want = MakeEdit(field, Edit(edit), value);
        QVERIFY2(ValueIn(field) == want, qPrintable(field->objectName()));
        expected << want;
    }
    if (Edit(edit) == Edit::PastePastBound || Edit(edit) == Edit::PasteTooLong) {
        // Told at the paste, once for each field cut or refused.
        const QString told = Edit(edit) == Edit::PasteTooLong ? QStringLiteral("Текст не вставлен")
                                                              : QStringLiteral("Вставлено знаков");
        int lines = 0;
        for (QWidget* field : fields)
            lines += qobject_cast<QLineEdit*>(field) ? 1 : 0;
        const int toldCount = int(log.infos.filter(told).size());
        QVERIFY2(toldCount == (Edit(edit) == Edit::PasteTooLong ? fields.size() : lines),
            qPrintable(log.infos.join(QLatin1Char('\n')).left(2000)));
        // What each line field's message says went in is what its value took.
        if (Edit(edit) == Edit::PastePastBound) {
            const QString counts = QString::number(OneLineFieldLength - value.size()) + QStringLiteral(" из 30000");
            QCOMPARE(log.infos.filter(QStringLiteral("Вставлено знаков: ") + counts).size(), lines);
        }
    }
    save();

    // Exactly the values of the fields edited changed, each to what its field said.
    QStringList changed;
    const QMap<QString, QString> after = TextsOf(root.get());
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) == value && it.value() != value)
            changed << it.value();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.contains(it.key()), qPrintable(it.key()));
    QStringList unchanged = expected;
    unchanged.removeAll(value);
    QCOMPARE(changed.size(), unchanged.size());
    changed.sort();
    unchanged.sort();
    QVERIFY(changed == unchanged);
}

void TestHostileFieldValues::cutFieldIsOwnAgain()
{
    // A street too long to show, then the shop's address chosen: the field holds the shop's
    // street and takes typing again; back to delivery, the customer's street comes back whole.
    const QString street = Hostile(QChar(0x0436), 200000);
    const std::unique_ptr<ValDir> root = HostileProject(QStringLiteral("Ж"), QStringLiteral("100"));
    root->SetUnicodeString(QString(tvp::order_keys::Street), street);
    root->FindDir(QString(DealerData::Dealer))->SetUnicodeString(DealerData::shopStreet, QStringLiteral("Магазинная"));
    DeliveryAndAssemblingForm form(nullptr, root.get(), 1000.0);
    order_fixture::KeepOrders(&form, root.get());
    form.show();
    auto* field = Child<QLineEdit>(&form, "street");
    QVERIFY(!field->isReadOnly());
    QVERIFY(tvp::ShowsCutValue(field));
    auto* delivery = Child<QComboBox>(&form, "deliveryBox");
    delivery->setCurrentIndex(2);
    QCOMPARE(field->text(), QStringLiteral("Магазинная"));
    QVERIFY(!tvp::ShowsCutValue(field));
    QVERIFY(field->toolTip().isEmpty());
    QCOMPARE(tvp::ValueOf(field), QStringLiteral("Магазинная"));
    delivery->setCurrentIndex(1);
    QVERIFY(tvp::ShowsCutValue(field));
    form.SaveData();
    QVERIFY(root->GetUnicodeString(QString(tvp::order_keys::Street), QString()) == street);
}

void TestHostileFieldValues::cutValueKeepsItsBound_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("edit");
    for (const int length : { 20000, OneLineFieldLength - 1, OneLineFieldLength }) {
        QTest::addRow("%d characters: type after the notice", length) << length << int(Edit::TypeAfter);
        QTest::addRow("%d characters: type before", length) << length << int(Edit::TypeBefore);
        QTest::addRow("%d characters: paste 30000 after the notice", length) << length << int(Edit::PastePastBound);
    }
}

// A line field showing a value cut keeps its bound for the whole value, the rest out of sight
// included: typing stops at the bound, a paste takes what is left of it, and the message says
// exactly what the saved value took.
void TestHostileFieldValues::cutValueKeepsItsBound()
{
    QFETCH(int, length);
    QFETCH(int, edit);
    const QString street = Hostile(QChar(0x0436), length - 1);
    const std::unique_ptr<ValDir> root = HostileProject(QStringLiteral("Ж"), QStringLiteral("100"));
    root->SetUnicodeString(QString(tvp::order_keys::Street), street);
    DeliveryAndAssemblingForm form(nullptr, root.get(), 1000.0);
    order_fixture::KeepOrders(&form, root.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* field = Child<QLineEdit>(&form, "street");
    QVERIFY(tvp::ShowsCutValue(field));
    QCOMPARE(field->maxLength(), OneLineFieldLength);
    field->setFocus(Qt::MouseFocusReason);
    const qsizetype room = OneLineFieldLength - length;

    LogCapture log;
    QString want;
    if (Edit(edit) == Edit::PastePastBound) {
        const QString pasted = QStringLiteral("П").repeated(30000);
        MoveCursor(field, true);
        Paste(field, pasted);
        want = street + pasted.left(room);
        const QString told = QStringLiteral("Вставлено знаков: %1 из 30000; остальные %2 не вставлены: поле вмещает не "
                                            "больше %3 знаков.")
                                 .arg(room)
                                 .arg(30000 - room)
                                 .arg(OneLineFieldLength);
        QVERIFY2(log.infos.contains(told), qPrintable(log.infos.join(QLatin1Char('\n')).left(2000)));
    } else {
        MoveCursor(field, Edit(edit) == Edit::TypeAfter);
        QTest::keyClicks(field, QStringLiteral("FG"));
        const QString typed = QStringLiteral("FG").left(room);
        want = Edit(edit) == Edit::TypeAfter ? street + typed : typed + street;
    }
    QVERIFY(tvp::ShowsCutValue(field));
    form.SaveData();
    const QString saved = root->GetUnicodeString(QString(tvp::order_keys::Street), QString());
    QCOMPARE(saved.size(), want.size());
    QVERIFY(saved.size() <= OneLineFieldLength);
    QVERIFY(saved == want);

    // Once the notice is gone, the rest with it, the field takes up to its bound again.
    MoveCursor(field, true);
    const QString shown = field->text();
    // Chosen from its start to the end and taken away at once: each key that changes a line this long
    // (its text or what is chosen) lays all of it out again, a third of a second on a test machine.
    field->setCursorPosition(int(shown.lastIndexOf(NoticeStart())));
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!tvp::ShowsCutValue(field));
    QCOMPARE(field->maxLength(), OneLineFieldLength);
}

void TestHostileFieldValues::listItemShowsValueCut()
{
    // A list one cannot type into shows a value as its current item.
    QComboBox box;
    box.addItems({ QStringLiteral("Москва"), QStringLiteral("Тверь") });
    const int ordinary = box.sizeHint().width();
    const QString value = Hostile(QChar(0x0436), 1000000);
    tvp::ShowValue(&box, value);
    QVERIFY(box.sizeHint().width() <= MostValueWidth);
    QVERIFY(box.sizeHint().width() >= ordinary);
    QVERIFY(tvp::ValueOf(&box) == value);
    QVERIFY(!box.itemData(box.currentIndex(), Qt::ToolTipRole).toString().isEmpty());
    // Another choice is the list's own.
    box.setCurrentIndex(1);
    QCOMPARE(tvp::ValueOf(&box), QStringLiteral("Тверь"));
    tvp::ShowValue(&box, QStringLiteral("Тверь"));
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(tvp::ValueOf(&box), QStringLiteral("Тверь"));
}

void TestHostileFieldValues::orderFormFitsSmallScreen_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("constant");
    QTest::newRow("ordinary") << QStringLiteral("Навеска полок") << QStringLiteral("300");
    for (const int letters : { 150, 300, 100000, 1000000 }) {
        QTest::newRow(qPrintable(QStringLiteral("%1 letters").arg(letters)))
            << QString(letters, QChar(0x0436)) << QStringLiteral("300");
    }
    QTest::newRow("words") << QStringLiteral("Навеска полок ").repeated(40) << QStringLiteral("300");
    QTest::newRow("100,000 tabs") << QStringLiteral("Навеска") + QString(100000, QLatin1Char('\t'))
                                  << QStringLiteral("300");
    for (const int digits : { 20, 300, 100000, 1000000 }) {
        QTest::newRow(qPrintable(QStringLiteral("constants of %1 digits").arg(digits)))
            << QStringLiteral("Навеска полок") << QString(digits, QLatin1Char('7'));
    }
}

void TestHostileFieldValues::orderFormFitsSmallScreen()
{
    QFETCH(QString, service);
    QFETCH(QString, constant);
    const std::unique_ptr<ValDir> root = order_fixture::Project();
    ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
    dealer->FindDir(QString(DealerData::services))->SetUnicodeString(service, QStringLiteral("150"));
    ValDir* constants = dealer->FindDir(QString(DealerData::constants));
    for (int c = 0; c < DealerData::ConstantCount; ++c)
        constants->SetUnicodeString(DealerData::ConstantKey(DealerData::Constant(c)), constant);
    root->SetInt(QString(tvp::order_keys::DeliveryType), 1);
    root->SetInt(QString(tvp::order_keys::AssemblingType), 1);
    DeliveryAndAssemblingForm form(nullptr, root.get(), 100000.0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The order dialog puts the form beside a scroll bar, within its frame, on a 1024 px screen.
    QVERIFY2(form.minimumSizeHint().width() <= 940, QByteArray::number(form.minimumSizeHint().width()).constData());
    const auto* table = Child<QTableWidget>(&form, "assemblingServicesWidget");
    const int row = ServiceRow(table, service);
    QVERIFY(row < table->rowCount());
    QVERIFY(table->rowHeight(row) <= 4 * table->fontMetrics().lineSpacing() + 12);
    // What the cell leaves out is in its tooltip.
    if (table->item(row, 0)->text() != service)
        QVERIFY(!table->item(row, 0)->toolTip().isEmpty());
    bool counted = false;
    for (const auto& [name, count] : form.GetRecord().services)
        counted = counted || name == service;
    QVERIFY(counted);
}

void TestHostileFieldValues::constantNotNumberRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << QStringLiteral("триста");
    QTest::newRow("two marks") << QStringLiteral("1,5,0");
    QTest::newRow("100,000 digits") << QString(100000, QLatin1Char('9'));
    QTest::newRow("NaN") << QStringLiteral("NaN");
    QTest::newRow("inf") << QStringLiteral("inf");
    QTest::newRow("negative") << QStringLiteral("-350");
    QTest::newRow("10^300") << QStringLiteral("1e300");
}

void TestHostileFieldValues::constantNotNumberRefused()
{
    QFETCH(QString, typed);
    const std::unique_ptr<ValDir> root = order_fixture::Project();
    ValDir* dealer = root->FindDir(QString(DealerData::Dealer));
    const QString key = DealerData::ConstantKey(DealerData::Assembling);
    DealerInfoDialog dialog(nullptr, dealer, false);
    dialog.show();
    auto* table = Child<QTableWidget>(&dialog, "constantsTableWidget");
    int row = 0;
    while (row < table->rowCount() && Cell(table, row, 0) != key)
        ++row;
    QVERIFY(row < table->rowCount());
    SetCell(table, row, 1, typed);
    const QString told = RefusedOk(&dialog);
    QVERIFY(dialog.isVisible());
    QVERIFY2(told.contains(key), qPrintable(told));
    QVERIFY(told.size() < 1000);
    QCOMPARE(table->currentRow(), row);
    QCOMPARE(DealerData::GetConstant(dealer, DealerData::Assembling), QStringLiteral("1000"));
    // Mended, it is taken.
    SetCell(table, row, 1, QStringLiteral("1 500,5").remove(QLatin1Char(' ')));
    Click(Child<QDialogButtonBox>(&dialog, "buttonBox"), QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(DealerData::GetConstant(dealer, DealerData::Assembling), QStringLiteral("1500.5"));
}

void TestHostileFieldValues::constantNotPriceNeverPriced_data()
{
    QTest::addColumn<int>("constant");
    QTest::addColumn<QString>("text");
    for (int c = 0; c < DealerData::ConstantCount; ++c) {
        for (const price_spellings::Spelling& spelling : price_spellings::NotPrices())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(c).arg(QLatin1String(spelling.name))))
                << c << spelling.text;
    }
}

void TestHostileFieldValues::constantNotPriceNeverPriced()
{
    QFETCH(int, constant);
    QFETCH(QString, text);
    using DD = DealerData;
    const auto unset = DD::Constant(constant);
    const std::unique_ptr<ValDir> root = order_fixture::Project();
    ValDir* constants = root->FindDir(QString(DD::Dealer))->FindDir(QString(DD::constants));
    for (int c = 0; c < DD::ConstantCount; ++c)
        constants->SetUnicodeString(DD::ConstantKey(DD::Constant(c)), DD::IsPercent(DD::Constant(c)) ? "2" : "300");
    constants->SetUnicodeString(DD::ConstantKey(DD::MinOrderForFreeDelivery), QStringLiteral("50000"));
    constants->SetUnicodeString(DD::ConstantKey(unset), text);
    // Every fee charged but the lifting without a lift; the order above the minimum.
    for (const auto& [key, value] : { std::pair { tvp::order_keys::DeliveryType, 1 },
             { tvp::order_keys::DeliveryFromCarToEntranceType, 1 }, { tvp::order_keys::RiseType, 1 },
             { tvp::order_keys::LiftType, 4 }, { tvp::order_keys::AssemblingType, 1 }, { tvp::order_keys::FloorNumber, 3 },
             { tvp::order_keys::BoxNumber, 2 } })
        root->SetInt(QString(key), value);
    root->SetFloat(QString(tvp::order_keys::SuburbKilometers), 12);
    DeliveryAndAssemblingForm form(nullptr, root.get(), 100000.0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The form names the constant at its top where an amount charged is made from it, and stays
    // within a small screen.
    const QString key = DD::ConstantKey(unset);
    const bool charged = unset != DD::RiseWithoutLiftPerFloor && unset != DD::DeliveryBelowMinOrder;
    const auto* named = Child<QLabel>(&form, "unsetConstantsLabel");
    QCOMPARE(named->isVisible(), charged);
    if (charged)
        QVERIFY2(named->text().contains(QStringLiteral("«%1»").arg(key)), qPrintable(named->text()));
    QVERIFY2(form.minimumSizeHint().width() <= 940, QByteArray::number(form.minimumSizeHint().width()).constData());
    const orders::OrderCosts& costs = form.GetCosts();
    QCOMPARE(std::isnan(costs.totalCost), charged);
    QCOMPARE(std::isnan(form.GetOrderTotal()), charged);
    QCOMPARE(Child<QLabel>(&form, "totalLabel")->text() == QStringLiteral("—"), charged);
    if (charged)
        QVERIFY(Child<QLabel>(&form, "totalLabel")->toolTip().contains(key));
    else
        QVERIFY(costs.totalCost > 0);

    // The order document names it once, where the first figure needs it, shows a dash for every
    // other, and never prints the text as a price. The lifting without a lift is not charged,
    // but a template may print its rate and cost outside their section.
    const QString printed = PrintedAmounts(form);
    const QString notice = DD::NotSetNotice(DD::Bit(unset));
    QCOMPARE(printed.count(notice), unset == DD::DeliveryBelowMinOrder ? 0 : 1);
    if (!text.trimmed().isEmpty())
        QVERIFY(!printed.contains(text, Qt::CaseInsensitive));
    QVERIFY(!printed.contains(QLatin1Char('-')));
    for (const QString& line : printed.split(QLatin1Char('\n'))) {
        // Each figure a whole amount of a few digits, a dash, or the notice.
        QString value = line.section(QLatin1Char('='), 1);
        QVERIFY2(value.contains(key) || value.remove(QLatin1Char(' ')).size() <= 12, qPrintable(line));
    }
    // The demo's template writes a unit after each amount and rate: none after a dash.
    QCOMPARE(UnitsAfterNoNumber(PrintedOrder(form)), QStringList());
}

void TestHostileFieldValues::servicePriceSpellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("price");
    QTest::addColumn<double>("value");
    for (const price_spellings::Spelling& s : price_spellings::Spellings())
        QTest::newRow(s.name) << s.text << s.price << s.value;
}

// A service is priced by the rule of the constants: at its price, or not at all and named,
// in the form, the printed order and the accounting export alike.
void TestHostileFieldValues::servicePriceSpellings()
{
    QFETCH(QString, text);
    QFETCH(bool, price);
    QFETCH(double, value);
    using DD = DealerData;
    const QString service = QStringLiteral("Сборка кухни");
    const std::unique_ptr<ValDir> root = order_fixture::Project();
    root->FindDir(QString(DD::Dealer))->FindDir(QString(DD::services))->SetUnicodeString(service, text);
    OrderRecord order = OrderRecord::Read(root.get());
    order.deliveryType = 1;
    order.assemblingType = 1;
    order.services = { { service, 2 }, { QStringLiteral("Навеска полок"), 1 } };
    order.Write(root.get());
    DeliveryAndAssemblingForm form(nullptr, root.get(), 100000.0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(form.minimumSizeHint().width() <= 940, QByteArray::number(form.minimumSizeHint().width()).constData());

    // Its row: the price as money, or a dash that names it; the cost likewise.
    const auto* table = Child<QTableWidget>(&form, "assemblingServicesWidget");
    const int row = ServiceRow(table, service);
    QVERIFY(row < table->rowCount());
    const double cost = tvp::RoundMoney(value) * 2;
    // Money as the printed order's plain text shows it.
    const auto shown = [](double amount) { return tvp::MoneyToShownText(amount).replace(QChar(0x00A0), QLatin1Char(' ')); };
    QCOMPARE(table->item(row, 1)->text(), price ? tvp::MoneyToShownText(tvp::RoundMoney(value)) : QStringLiteral("—"));
    QCOMPARE(table->item(row, 3)->text(), price ? tvp::MoneyToShownText(cost) : QStringLiteral("—"));
    if (!price)
        QVERIFY(table->item(row, 1)->toolTip().contains(service));

    // The totals: priced with it, or not priced and the service named above the form.
    const QString names = QStringLiteral("«%1»").arg(service);
    const auto* named = Child<QLabel>(&form, "unsetConstantsLabel");
    QCOMPARE(named->isVisible(), !price);
    QCOMPARE(named->text().contains(names), !price);
    QCOMPARE(std::isnan(form.GetServicesTotal()), !price);
    QCOMPARE(std::isnan(form.GetCosts().assemblingTotal), !price);
    QCOMPARE(std::isnan(form.GetOrderTotal()), !price);
    if (price) {
        QCOMPARE(form.GetServicesTotal(), cost + 150);
        QCOMPARE(form.GetCosts().assemblingTotal, 1000 + cost + 150);
    }
    for (const char* label : { "servicesTotalLabel", "assemblingTotalLabel", "totalLabel", "orderTotalLabel" }) {
        QCOMPARE(Child<QLabel>(&form, label)->text() == QStringLiteral("—"), !price);
        QCOMPARE(Child<QLabel>(&form, label)->toolTip().contains(names), !price);
    }
    // Counted 0 it costs nothing, whatever its price.
    QTableWidget* edited = Child<QTableWidget>(&form, "assemblingServicesWidget");
    edited->item(row, 2)->setText(QStringLiteral("0"));
    QCOMPARE(form.GetServicesTotal(), 150.0);
    QVERIFY(!named->isVisible());
    QCOMPARE(Child<QLabel>(&form, "totalLabel")->text(), tvp::MoneyToShownText(form.GetCosts().totalCost));
    edited->item(row, 2)->setText(QStringLiteral("2"));

    // The printed order: the row's price and cost, or dashes with the service named once.
    const QString printed = PrintedAmounts(form);
    const QString notice = DD::NotSetNotice(DD::ServicesBit, { service });
    QCOMPARE(printed.count(notice), price ? 0 : 1);
    if (price) {
        QVERIFY2(printed.contains(QStringLiteral("%1 руб. × 2").arg(shown(tvp::RoundMoney(value)))), qPrintable(printed));
        QCOMPARE(PrintedValue(printed, QStringLiteral("ASM_TOTAL_COST")), shown(1000 + cost + 150));
    } else {
        QVERIFY2(printed.contains(QStringLiteral("(— × 2)")), qPrintable(printed));
        for (const char* marker : { "ASM_TOTAL_COST", "TOTAL_COST", "ORDER_TOTAL_COST" })
            QVERIFY(PrintedValue(printed, QLatin1String(marker)).startsWith(QStringLiteral("—")));
        QVERIFY(!printed.contains(QLatin1Char('(') + text.trimmed(), Qt::CaseInsensitive));
    }
    QVERIFY(!printed.contains(QLatin1Char('-')));
    QVERIFY(!printed.contains(QStringLiteral("e+")));
    // Printed by the demo's template, whose amounts stand before their unit: none after a dash.
    const QString printedOrder = PrintedOrder(form);
    QCOMPARE(printedOrder.count(notice), price ? 0 : 1);
    QCOMPARE(UnitsAfterNoNumber(printedOrder), QStringList());

    // The accounting export: the price and the cost, or a dash for each.
    const QStringList rows = AccountingExport::ServicesTable(root.get()).split(QStringLiteral("\r\n"));
    QString exported;
    for (const QString& line : rows) {
        if (line.startsWith(service + QLatin1Char('\t')))
            exported = line;
    }
    QCOMPARE(exported,
        price ? QStringLiteral("%1\t%2\t2\t%3").arg(service, tvp::MoneyToText(tvp::RoundMoney(value)), tvp::MoneyToText(cost))
              : QStringLiteral("%1\t—\t2\t—").arg(service));
}

void TestHostileFieldValues::unsetConstantPricesNothing_data()
{
    QTest::addColumn<int>("constant");
    QTest::addColumn<bool>("divide");
    QTest::addColumn<int>("lift");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<double>("kilometres");
    QTest::addColumn<bool>("needed");
    using DD = DealerData;
    // Assembling priced from the delivery: half of the lower-order price, 1500 / 2.
    QTest::newRow("divided minimum") << int(DD::Assembling) << true << 0 << 1 << 0 << 0.0 << false;
    QTest::newRow("assembling not divided") << int(DD::Assembling) << false << 0 << 1 << 0 << 0.0 << true;
    QTest::newRow("no elements to lift") << int(DD::RiseBigElementPerFloor) << false << 2 << 4 << 0 << 0.0 << false;
    QTest::newRow("elements on the first floor") << int(DD::RiseBigElementPerFloor) << false << 2 << 1 << 3 << 0.0 << false;
    QTest::newRow("elements to lift") << int(DD::RiseBigElementPerFloor) << false << 2 << 4 << 3 << 0.0 << true;
    QTest::newRow("no lift, first floor") << int(DD::RiseWithoutLiftPerFloor) << false << 1 << 1 << 0 << 0.0 << false;
    QTest::newRow("no lift, fourth floor") << int(DD::RiseWithoutLiftPerFloor) << false << 1 << 4 << 0 << 0.0 << true;
    QTest::newRow("no kilometres") << int(DD::SuburbDeliveryPerKm) << false << 0 << 1 << 0 << 0.0 << false;
    QTest::newRow("kilometres") << int(DD::SuburbDeliveryPerKm) << false << 0 << 1 << 0 << 12.0 << true;
}

// A constant that is no price is named, and blanks an amount, only where an amount charged is
// made from it; one with nothing to price is 0 whatever the constant.
void TestHostileFieldValues::unsetConstantPricesNothing()
{
    QFETCH(int, constant);
    QFETCH(bool, divide);
    QFETCH(int, lift);
    QFETCH(int, floor);
    QFETCH(int, boxes);
    QFETCH(double, kilometres);
    QFETCH(bool, needed);
    using DD = DealerData;
    order_fixture::Constants c;
    c.minimum = QStringLiteral("5000");
    c.below = QStringLiteral("1500");
    c.divide = divide;
    const std::unique_ptr<ValDir> root = order_fixture::Project(c);
    ValDir* constants = root->FindDir(QString(DD::Dealer))->FindDir(QString(DD::constants));
    constants->SetUnicodeString(DD::ConstantKey(DD::Constant(constant)), QStringLiteral("договорная"));
    OrderRecord order;
    order.deliveryType = 1;
    order.deliveryFromCarToEntranceType = 2;
    order.riseType = lift ? 1 : 2;
    order.liftType = lift;
    order.floorNumber = floor;
    order.boxNumber = boxes;
    order.assemblingType = 1;
    order.suburbKilometers = float(kilometres);
    order.Write(root.get());
    // Below the minimum order: delivery costs the lower-order price.
    DeliveryAndAssemblingForm form(nullptr, root.get(), 1000.0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QString key = DD::ConstantKey(DD::Constant(constant));
    const orders::OrderCosts& costs = form.GetCosts();
    QCOMPARE(Child<QLabel>(&form, "unsetConstantsLabel")->isVisible(), needed);
    QCOMPARE(std::isnan(costs.totalCost), needed);
    const QString printed = PrintedAmounts(form);
    QCOMPARE(printed.count(key), needed ? 1 : 0);
    if (!needed) {
        // Every amount with its figure; only the rate itself may be a dash.
        for (const QString& line : printed.split(QLatin1Char('\n'))) {
            if (!line.section(QLatin1Char('='), 0, 0).endsWith(QLatin1String("_PRICE")))
                QVERIFY2(!line.contains(QStringLiteral("—")), qPrintable(line));
        }
        for (const char* label : { "deliveryTotalLabel", "riseTotalLabel", "assemblingTotalLabel", "totalLabel",
                 "orderTotalLabel", "riseOfBigBoxesCostLabel", "riseWithoutElevatorCostLabel", "suburbDeliveryCostLabel" })
            QVERIFY2(Child<QLabel>(&form, label)->text() != QStringLiteral("—"), label);
    }
    if (divide) {
        // Assembling is half the delivery and charged so: nothing in it is the dealer's own price.
        QCOMPARE(Child<QLabel>(&form, "assemblingPriceLabel")->text(), QStringLiteral("750"));
        QCOMPARE(Child<QLabel>(&form, "deliveryCostLabel")->text(), QStringLiteral("750"));
        QCOMPARE(costs.assemblingTotal, 750.0);
        QCOMPARE(PrintedValue(printed, QStringLiteral("ASM_COST")), QStringLiteral("750"));
    }
}

// An empty constant costs nothing and shows its figure, in the form and in the printed order.
void TestHostileFieldValues::emptyConstantShowsZero()
{
    using DD = DealerData;
    order_fixture::Constants c;
    c.assembling = QString();
    c.delivery = QStringLiteral("  ");
    const std::unique_ptr<ValDir> root = order_fixture::Project(c);
    OrderRecord order;
    order.deliveryType = 1;
    order.assemblingType = 1;
    order.riseType = 2;
    order.Write(root.get());
    DeliveryAndAssemblingForm form(nullptr, root.get(), 100000.0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!Child<QLabel>(&form, "unsetConstantsLabel")->isVisible());
    QCOMPARE(Child<QLabel>(&form, "assemblingPriceLabel")->text(), QStringLiteral("0"));
    QCOMPARE(Child<QLabel>(&form, "deliveryCostLabel")->text(), QStringLiteral("0"));
    QCOMPARE(form.GetCosts().totalCost, 0.0);
    QCOMPARE(Child<QLabel>(&form, "totalLabel")->text(), QStringLiteral("0"));
    const QString printed = PrintedAmounts(form);
    for (const char* marker : { "ASM_COST", "DELIVERY_COST", "ASM_TOTAL_COST", "TOTAL_COST" })
        QCOMPARE(PrintedValue(printed, QLatin1String(marker)), QStringLiteral("0"));
    QCOMPARE(PrintedValue(printed, QStringLiteral("ORDER_TOTAL_COST")),
        tvp::MoneyToShownText(100000).replace(QChar(0x00A0), QLatin1Char(' ')));
    // A rate left empty is 0 too, with its sign where the form shows one.
    QCOMPARE(DD::ShownConstant(root->FindDir(QString(DD::Dealer)), DD::Assembling), QStringLiteral("0"));
}


// The line naming prices not set shows and hides while the user edits further down the form:
// the field in the user's view stays where it was, in a form taller than the view.
void TestHostileFieldValues::unsetLineKeepsFieldsInView()
{
    using DD = DealerData;
    const QString service = QStringLiteral("Сборка кухни");
    const std::unique_ptr<ValDir> root = order_fixture::Project();
    root->FindDir(QString(DD::Dealer))->FindDir(QString(DD::services))->SetUnicodeString(service, QStringLiteral("договорная"));
    OrderRecord order = OrderRecord::Read(root.get());
    order.deliveryType = 1;
    order.assemblingType = 1;
    order.Write(root.get());
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* form = new DeliveryAndAssemblingForm(nullptr, root.get(), 100000.0);
    area.setWidget(form);
    area.resize(1000, 500);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const auto* named = Child<QLabel>(form, "unsetConstantsLabel");
    QVERIFY(!named->isVisible());
    auto* table = Child<QTableWidget>(form, "assemblingServicesWidget");
    area.ensureWidgetVisible(table);
    QTRY_VERIFY(area.verticalScrollBar()->value() > 0);
    const auto inView = [&area, table]() { return table->mapTo(area.viewport(), QPoint()).y(); };
    const int before = inView();
    const int row = ServiceRow(table, service);
    QVERIFY(row < table->rowCount());
    for (const char* count : { "2", "0", "3" }) {
        table->item(row, 2)->setText(QLatin1String(count));
        QCOMPARE(named->isVisible(), QByteArray(count) != "0");
        QTRY_COMPARE(inView(), before);
        // Settled: nothing later moves it.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(inView(), before);
    }
}

void TestHostileFieldValues::lineCoefficientSpellings_data()
{
    price_spellings::AddCoefficientRows();
}

// A furniture line's coefficient is read by the rule of every price: the demo room's living room
// line spelt every way prices its furniture, in the order form and the printed order, exactly as
// the line prices dialog's own spelling of the value does, or not at all: every amount made from
// the furniture a dash, and the line named above the form and once in the order.
void TestHostileFieldValues::lineCoefficientSpellings()
{
    QFETCH(QString, text);
    QFETCH(bool, coefficient);
    QFETCH(QString, written);
    QVERIFY2(OpenDemoRoom(), qPrintable(m_demo.Error()));
    QVERIFY(g_linePrices);
    const QString line = QStringLiteral("Гостиная");
    const char* const furnitureLabels[] = { "grossCostOrder", "grossOrderCostLabel1", "discountLabel", "furnitureCostLabel",
        "deliveryCostLabel", "deliveryTotalLabel", "riseWithoutElevatorCostLabel", "riseTotalLabel", "totalLabel",
        "orderTotalLabel" };
    const auto shown = [&furnitureLabels](const QWidget* form) {
        QStringList texts;
        for (const char* name : furnitureLabels)
            texts << Child<QLabel>(form, name)->text();
        return texts;
    };
    // Lifted without a lift: a percentage of the furniture per floor.
    g_linePrices->SetUnicodeString(line, written);
    DeliveryAndAssemblingForm reference(nullptr, m_scene, m_demoProject.get());
    Child<QComboBox>(&reference, "elevatorTypeBox")->setCurrentIndex(1);
    g_linePrices->SetUnicodeString(line, text);
    DeliveryAndAssemblingForm form(nullptr, m_scene, m_demoProject.get());
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(form.minimumSizeHint().width() <= 940, QByteArray::number(form.minimumSizeHint().width()).constData());
    const auto* named = Child<QLabel>(&form, "unsetConstantsLabel");
    const QString printed = PrintedAmounts(form);
    QVERIFY(!printed.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QVERIFY(!printed.contains(QStringLiteral("e+")));
    if (coefficient) {
        // Priced to the kopeck as the dialog's spelling prices it.
        QCOMPARE(form.GetGrossCost(), reference.GetGrossCost());
        QCOMPARE(form.GetOrderTotal(), reference.GetOrderTotal());
        QVERIFY(form.GetGrossCost() > 0);
        QCOMPARE(shown(&form), shown(&reference));
        QVERIFY(!named->isVisible());
        QCOMPARE(printed, PrintedAmounts(reference));
        return;
    }
    const QString lineName = QStringLiteral("коэффициент линии «%1»").arg(line);
    QVERIFY(std::isnan(form.GetGrossCost()));
    QVERIFY(std::isnan(form.GetFurnitureCost()));
    QVERIFY(std::isnan(form.GetOrderTotal()));
    QVERIFY(named->isVisible());
    QVERIFY2(named->text().contains(lineName), qPrintable(named->text()));
    for (const char* name : furnitureLabels) {
        const auto* label = Child<QLabel>(&form, name);
        // The discount's row shows with a discount, which the demo project has.
        QVERIFY2(label->text() == QStringLiteral("—"), name);
        QVERIFY2(label->toolTip().contains(lineName), name);
    }
    if (!text.trimmed().isEmpty())
        QVERIFY(!named->text().contains(text.trimmed(), Qt::CaseInsensitive));
    // The order: the furniture's sums and every amount made from them a dash, the line named once.
    QCOMPARE(printed.count(lineName), 1);
    QVERIFY2(PrintedValue(printed, QStringLiteral("GROSS_ORDER_COST")).contains(lineName), qPrintable(printed));
    for (const char* marker : { "FURNITURE_COST", "FURNITURE_DISCOUNT", "DELIVERY_TOTAL_COST", "RISE_WITHOUT_ELEVATOR_COST",
             "RISE_TOTAL_COST", "TOTAL_COST", "ORDER_TOTAL_COST" })
        QCOMPARE(PrintedValue(printed, QLatin1String(marker)), QStringLiteral("—"));
    QVERIFY(!printed.contains(QLatin1Char('(') + text.trimmed(), Qt::CaseInsensitive) || text.trimmed().isEmpty());
    QCOMPARE(UnitsAfterNoNumber(PrintedOrder(form)), QStringList());
}

// The dealer's general coefficient stored as no coefficient is not set, as a line's is: nothing is
// priced on it, and the order form, the printed order, the specification and the 1C export name
// it alike, once; furniture of a line with a coefficient of its own is priced as ever.
void TestHostileFieldValues::generalCoefficientNotSet()
{
    QVERIFY2(OpenDemoRoom(), qPrintable(m_demo.Error()));
    ValDir* copy = m_demoProject->FindDir(QString(DealerData::Dealer));
    QVERIFY(copy);
    const QByteArray kept = copy->GetBinary(QString(DealerData::priceCoef2));
    const auto restore = qScopeGuard([copy, kept]() { copy->SetBinary(QString(DealerData::priceCoef2), kept); });
    QByteArray stored(8, '\0');
    qToLittleEndian<double>(-3.0, stored.data());
    copy->SetBinary(QString(DealerData::priceCoef2), stored);
    const QString named = QStringLiteral("ценовой коэффициент");
    const QString notice = DealerData::NotSetNotice(DealerData::LinesBit, {}, { QString() });
    QCOMPARE(notice, QStringLiteral("— (в данных дилера не задан ценовой коэффициент)"));

    DeliveryAndAssemblingForm form(nullptr, m_scene, m_demoProject.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(std::isnan(form.GetGrossCost()));
    QVERIFY(std::isnan(form.GetOrderTotal()));
    const auto* unset = Child<QLabel>(&form, "unsetConstantsLabel");
    QVERIFY(unset->isVisible());
    QVERIFY2(unset->text().contains(named), qPrintable(unset->text()));
    QVERIFY(!unset->text().contains(QStringLiteral("коэффициент линии")));
    QVERIFY(Child<QLabel>(&form, "grossCostOrder")->toolTip().contains(named));
    const QString printed = PrintedAmounts(form);
    QCOMPARE(printed.count(notice), 1);
    QVERIFY(!printed.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    const QString order = PrintedOrder(form);
    QCOMPARE(order.count(notice), 1);
    QCOMPARE(UnitsAfterNoNumber(order), QStringList());

    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    report->LoadPriceSettings(m_demoProject.get());
    QCOMPARE(report->UnsetLines(), QStringList { QString() });
    QTextDocument specification;
    specification.setHtml(SpecificationDocument::MakeSpecificationHtml(
        *report, m_demoProject.get(), m_demo.Folder().Path(QStringLiteral("templates/Specification.template.html"))));
    const QString text = specification.toPlainText().replace(QChar(0x00A0), QLatin1Char(' '));
    QCOMPARE(text.count(notice), 1);
    QVERIFY(!text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QCOMPARE(UnitsAfterNoNumber(text), QStringList());

    LogCapture log;
    const QString exported = AccountingExport::Make1CExportText(*report, m_demoProject.get(), QStringLiteral("#REPORT_TABLE"));
    QCOMPARE(log.warnings.join(QLatin1Char('\n')).count(tvp::EscapeHtmlWrapping(notice)), 1);
    // The living room's own coefficient prices its rows; the others, on the general one, a dash.
    int dashed = 0;
    int priced = 0;
    for (const QString& row : exported.split(QStringLiteral("\r\n")).mid(2)) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), 7);
        (cells.at(3) == QStringLiteral("—") ? dashed : priced)++;
    }
    QVERIFY(dashed > 0 && priced > 0);
    QVERIFY(!exported.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

void TestHostileFieldValues::cleanupTestCase()
{
    m_demoProject.reset();
    m_scene.Clear();
    ClearDealerInfo();
    m_demo.Close();
}

QTEST_MAIN(TestHostileFieldValues)
#include "test_hostile_field_values.moc"
