/*
 * Builds each generated form (a Ui class from a .ui file) on a bare QDialog and checks the result
 * of setupUi alone, with no dialog class code run. It checks object names and classes, tab order
 * and titles, combo items, spin ranges, table headers and cells, label texts and the keyboard
 * focus chain. HasWidget checks one name and class. FocusOrderProblem walks the focus chain and
 * returns an empty string when every checked pair matches. Each slot builds its own dialog on the
 * stack, so slots share nothing but the resources registered in initTestCase.
 */
#include "dialog_helpers.h"

#include "ui_choose_pixmap_dialog.h"
#include "ui_dealer_info_dialog.h"
#include "ui_line_prices_dialog.h"
#include "ui_project_options_dialog.h"

#include <QDialog>
#include <QTest>

using namespace orders_test;

namespace {

// The widget of that name and class inside the dialog, or a failure naming what is missing.
bool HasWidget(const QWidget* dialog, const QString& name, const char* className)
{
    // findChildren searches every descendant, so a name used twice anywhere in the form gives a
    // size of 2 and fails just as a missing name does.
    const QList<QWidget*> found = dialog->findChildren<QWidget*>(name);
    // inherits() also accepts subclasses, and every widget inherits QWidget, so passing "QWidget"
    // checks only that the name exists exactly once.
    return found.size() == 1 && found.first()->inherits(className);
}

// Each consecutive pair of the list follows in the focus chain, after the first one's own
// children and proxies; the first pair (the tab widget holds everything) is left out.
QString FocusOrderProblem(const QWidget* dialog, const QStringList& names)
{
    // Starting at 1 skips the pair (names[0], names[1]), and i + 1 < size stops at the last pair.
    // The 20 names of projectOptionsForm give 18 checked pairs, and a list of one or two names
    // checks nothing and returns empty.
    for (int i = 1; i + 1 < names.size(); ++i) {
        // findChild is recursive and takes the first widget with that name.
        const QWidget* a = dialog->findChild<QWidget*>(names.at(i));
        const QWidget* b = dialog->findChild<QWidget*>(names.at(i + 1));
        if (!a || !b)
            return QStringLiteral("missing ") + names.at(i);
        // A button box takes no focus itself: Qt places its buttons, not the box.
        if (a->focusPolicy() == Qt::NoFocus || b->focusPolicy() == Qt::NoFocus)
            continue;
        // The walk starts just after a. Widgets inside a, such as an inner line edit, and widgets
        // that Tab cannot reach are stepped over.
        const QWidget* next = a->nextInFocusChain();
        // The loop ends at the first tab-focusable widget outside a, or when the chain wraps round
        // to a itself; in that case the check below fails with a named as its own successor.
        while (next != a && (a->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        // Landing on b, on a child of b, or on a widget tied to b by a focus proxy in either
        // direction counts as reaching b.
        if (next != b && !b->isAncestorOf(next) && next->focusProxy() != b && b->focusProxy() != next)
            return names.at(i) + QStringLiteral(" -> ") + next->objectName() + QStringLiteral(", not ") + names.at(i + 1);
    }
    // An empty string is the success value; the caller compares the result with QString().
    return QString();
}

} // namespace

// The four forms as tables: object names, classes, items in order, ranges and the current tab,
// after the first set-up.
class TestOrderForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once before every other slot. The resources must be registered before any
    // setupUi, or the window icon and label pixmaps checked in projectOptionsForm come up null.
    void initTestCase()
    {
        // The library's icons, as the dialog registers them before building its form.
        Q_INIT_RESOURCE(orders);
    }
    // Each slot builds its own dialog, so the slots can run singly or in any order.
    void dealerForm();
    void dealerTables();
    void pixmapAndLinePricesForms();
    void projectOptionsForm();
};

// Checks the dealer form's frame, its four pages, every widget by name and class, and the defaults
// of the combos, the spin box and the labels.
void TestOrderForms::dealerForm()
{
    // setupUi connects no slots of any dialog class here, so every value checked below is the
    // form's own value, not one set later by the dialog's code.
    QDialog dialog;
    Ui::DealerInfoDialog ui;
    ui.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("DealerInfoDialog"));
    // The size is the geometry stored in the form; resizing the form in the designer changes this
    // number.
    QCOMPARE(dialog.size(), QSize(727, 545));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Данные дилера"));
    QCOMPARE(ui.tabWidget->count(), 4);
    // Forms open on their first page.
    QCOMPARE(ui.tabWidget->currentIndex(), 0);
    // Names and titles are checked index by index, so reordering the pages fails even when every
    // page still exists.
    const QStringList tabs { "tab", "tab_2", "tab_3", "tab_4" };
    const QStringList titles { "Реквизиты", "Цены и константы", "Услуги", "Метки" };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(ui.tabWidget->widget(i)->objectName(), tabs.at(i));
        QCOMPARE(ui.tabWidget->tabText(i), titles.at(i));
    }

    // Each entry pairs an object name with the class name passed to inherits(); the name also
    // serves as the QVERIFY2 failure message.
    const std::pair<const char*, const char*> widgets[] = {
        { "dealerNameEdit", "QLineEdit" }, { "dealerProperties", "QTextEdit" }, { "logoPixmapButton", "QToolButton" },
        { "shopCity", "QComboBox" }, { "shopStreet", "QLineEdit" }, { "shopHouse", "QLineEdit" },
        { "shopMetro", "QComboBox" }, { "shopCitySectorBox", "QComboBox" }, { "toolButton", "QToolButton" },
        { "shopPhoneEdit", "QLineEdit" }, { "attachWayToShopButton", "QToolButton" }, { "shopAdressNotes", "QTextEdit" },
        { "stockCity", "QComboBox" }, { "stockStreet", "QLineEdit" }, { "stockHouse", "QLineEdit" },
        { "stockMetro", "QComboBox" }, { "stockCitySectorBox", "QComboBox" }, { "toolButton_2", "QToolButton" },
        { "stockPhoneEdit", "QLineEdit" }, { "attachWayToStockButton", "QToolButton" },
        { "stockAdressNotes", "QTextEdit" }, { "line_3", "QFrame" }, { "line_4", "QFrame" }, { "line_5", "QFrame" },
        { "priceCoefBox", "QDoubleSpinBox" }, { "roundTypeBox", "QComboBox" }, { "linePricesButton", "QPushButton" },
        { "constantsTableWidget", "QTableWidget" }, { "divideMinDeliveryPriceBox", "QCheckBox" },
        { "servicesTableWidget", "QTableWidget" }, { "termsTableWidget", "QTableWidget" },
        { "buttonBox", "QDialogButtonBox" }, { "label_67", "QLabel" }, { "label_68", "QLabel" },
    };
    // One lookup per entry: a duplicate name, a missing name or a wrong class fails and names the
    // entry.
    for (const auto& w : widgets)
        QVERIFY2(HasWidget(&dialog, QLatin1String(w.first), w.second), w.first);

    QVERIFY(!ui.dealerProperties->acceptRichText());
    // Both kinds of address box must accept typed text, and shopCity starts with no items from the
    // form.
    QVERIFY(ui.shopCity->isEditable() && ui.stockMetro->isEditable() && ui.shopCity->count() == 0);
    QVERIFY(!ui.shopCitySectorBox->isEditable());
    // The same six items, the prompt first, must appear in this order in both sector boxes.
    const QStringList sectors { "Выбрать...", "Центр", "Север", "Восток", "Юг", "Запад" };
    QCOMPARE(Items(ui.shopCitySectorBox), sectors);
    QCOMPARE(Items(ui.stockCitySectorBox), sectors);
    QCOMPARE(Items(ui.roundTypeBox),
        (QStringList { "Арифметическое (1.4 ~ 1, 1.5 ~ 2)", "В сторону меньшего (1.9 ~ 1)", "В сторону большего (1.1 ~ 2)" }));
    // QCOMPARE on doubles compares fuzzily, so 0.1 and 1.0 match the values that the spin box
    // stores.
    QCOMPARE(ui.priceCoefBox->decimals(), 6);
    QCOMPARE(ui.priceCoefBox->minimum(), 0.0);
    QCOMPARE(ui.priceCoefBox->maximum(), 999999.0);
    QCOMPARE(ui.priceCoefBox->singleStep(), 0.1);
    QCOMPARE(ui.priceCoefBox->value(), 1.0);
    QVERIFY(!ui.divideMinDeliveryPriceBox->isChecked());

    // The metro label is all Cyrillic: its first letter was once a Latin C.
    QCOMPARE(ui.label_9->text(), QStringLiteral("Станция метро"));
    QCOMPARE(ui.label_9->text().at(0), QChar(0x421));
    // label_15 must carry the identical text, so one string checks both metro labels.
    QCOMPARE(ui.label_15->text(), ui.label_9->text());
    // qPrintable turns the object name into the failure message, so a label that is not bold is
    // named.
    for (const QLabel* bold : { ui.label_21, ui.label_2, ui.label_5, ui.label_12, ui.label_3, ui.label_7 })
        QVERIFY2(bold->font().bold(), qPrintable(bold->objectName()));
    // label_4 is checked to be plain, which shows that bold is not a default for every label in
    // the form.
    QVERIFY(!ui.label_4->font().bold());
    // The text is compared exactly, including the line breaks, the doubled spaces and the trailing
    // space; reflowing it in the form fails the test.
    QCOMPARE(ui.label->text(),
        QStringLiteral("При создании модули разделены на категории 1, 2, 3, ..., 10.  \nЗдесь вы можете установить метку  для "
                       "каждой категории, которая будет \nотображаться рядом с шифром модуля в таблице спецификации;\nа также "
                       "текст сноски под таблицей,  который представляет собой \nпримечание к данной категории модулей. "));
    // toolButton carries a text, not only an icon, under its generic object name.
    QCOMPARE(ui.toolButton->text(), QStringLiteral("Телефон"));
    QCOMPARE(ui.attachWayToStockButton->text(), QStringLiteral("Схема проезда"));
    QCOMPARE(ui.linePricesButton->text(), QStringLiteral("Ценовые коэффициенты для отдельных линий"));
}

// Checks the three tables on a fresh form: their sizes, headers, preset cells and the cells left
// without items.
void TestOrderForms::dealerTables()
{
    QDialog dialog;
    Ui::DealerInfoDialog ui;
    ui.setupUi(&dialog);

    // Ten rows by three columns: each row holds a name, a value and a unit.
    const QTableWidget* constants = ui.constantsTableWidget;
    QCOMPARE(constants->rowCount(), 10);
    QCOMPARE(constants->columnCount(), 3);
    QCOMPARE(constants->horizontalHeaderItem(0)->text(), QStringLiteral("Название"));
    QCOMPARE(constants->horizontalHeaderItem(1)->text(), QStringLiteral("Значение"));
    QCOMPARE(constants->horizontalHeaderItem(2)->text(), QStringLiteral("Размерность"));
    QVERIFY(constants->showGrid());
    QCOMPARE(constants->gridStyle(), Qt::SolidLine);
    QVERIFY(constants->isCornerButtonEnabled());
    // Row by row, the name and unit that each constant row must hold; the value column must read
    // "0" in all ten rows.
    const std::pair<const char*, const char*> rows[] = {
        { "Цена доставки до дверей подъезда", "руб." },
        { "Цена проноса заказа от машины до дверей подъезда более 10 м", "% от суммы заказа без скидки" },
        { "Цена доставки до дверей подъезда за пределами города", "руб./км" },
        { "Цена подъема заказа без лифта за этаж", "% от суммы заказа без скидки" },
        { "Цена подъема каждого нелифтуемого элемента за этаж", "руб." },
        { "Цена подъема заказа на один этаж (лифт между этажами)", "% от суммы заказа без скидки" },
        { "Цена сборки", "руб." },
        { "Минимальная сумма заказа для минимальной (бесплатной) цены доставки", "руб." },
        { "Цена доставки, если стоимость заказа меньше минимальной", "руб." },
        { "Цена загородной сборки", "% от суммы заказа без скидки" },
    };
    // The literals are UTF-8 char strings, so fromUtf8 is needed before they can be compared with
    // the cells' QString text.
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(Cell(constants, row, 0), QString::fromUtf8(rows[row].first));
        QCOMPARE(Cell(constants, row, 1), QStringLiteral("0"));
        QCOMPARE(Cell(constants, row, 2), QString::fromUtf8(rows[row].second));
    }

    const QTableWidget* services = ui.servicesTableWidget;
    // The services table has 100 rows, but only the first three are preset.
    QCOMPARE(services->rowCount(), 100);
    QCOMPARE(services->columnCount(), 2);
    QCOMPARE(services->horizontalHeaderItem(0)->text(), QStringLiteral("Услуга"));
    QCOMPARE(services->horizontalHeaderItem(1)->text(), QStringLiteral("Цена (руб.)"));
    // Joining the name and the price checks both cells of a preset row in one comparison, read as
    // name then price.
    QCOMPARE(Cell(services, 0, 0) + Cell(services, 0, 1), QStringLiteral("A100"));
    QCOMPARE(Cell(services, 1, 0) + Cell(services, 1, 1), QStringLiteral("B200"));
    QCOMPARE(Cell(services, 2, 0) + Cell(services, 2, 1), QStringLiteral("C300"));
    // item() returns null for a cell that was never given an item, so rows 3 to 99 are probed only
    // at their first and last cells.
    QVERIFY(!services->item(3, 0) && !services->item(99, 1));

    const QTableWidget* terms = ui.termsTableWidget;
    QCOMPARE(terms->rowCount(), 10);
    QCOMPARE(terms->columnCount(), 2);
    QCOMPARE(terms->horizontalHeaderItem(0)->text(), QStringLiteral("Метка"));
    QCOMPARE(terms->horizontalHeaderItem(1)->text(), QStringLiteral("Текст сноски"));
    // The ten rows of the terms table exist, but none of their cells holds an item.
    for (int row = 0; row < 10; ++row)
        QVERIFY(!terms->item(row, 0) && !terms->item(row, 1));
}

// Checks the picture chooser form and the per-line price factor form, each built on its own
// dialog.
void TestOrderForms::pixmapAndLinePricesForms()
{
    QDialog pixmap;
    Ui::ChoosePixmapDialog pixmapUi;
    pixmapUi.setupUi(&pixmap);
    QCOMPARE(pixmap.size(), QSize(538, 412));
    QCOMPARE(pixmap.windowTitle(), QStringLiteral("Рисунок"));
    QCOMPARE(pixmapUi.chooseButton->text(), QStringLiteral("Вставить из файла"));
    QCOMPARE(pixmapUi.insertFromClipboardButton->text(), QStringLiteral("Вставить из буфера обмена"));
    QCOMPARE(pixmapUi.removeButton->text(), QStringLiteral("Удалить"));
    QCOMPARE(pixmapUi.printButton->text(), QStringLiteral("Печать"));
    // viewPixmapWidget is checked against QWidget, so only its presence and its unique name are
    // tested.
    QVERIFY(HasWidget(&pixmap, QStringLiteral("viewPixmapWidget"), "QWidget"));
    QVERIFY(HasWidget(&pixmap, QStringLiteral("line"), "QFrame") && HasWidget(&pixmap, QStringLiteral("line_2"), "QFrame"));
    // standardButtons is compared as a flag set: exactly OK and Cancel, no other button.
    QCOMPARE(pixmapUi.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QDialog prices;
    Ui::LinePricesDialog pricesUi;
    pricesUi.setupUi(&prices);
    QCOMPARE(prices.size(), QSize(386, 457));
    QCOMPARE(prices.windowTitle(), QStringLiteral("Ценовые коэффициенты для отдельных линий"));
    // Only the column count and the headers are checked; the row count is left to the form.
    QCOMPARE(pricesUi.constantsTableWidget->columnCount(), 2);
    QCOMPARE(pricesUi.constantsTableWidget->horizontalHeaderItem(0)->text(), QStringLiteral("Линия"));
    QCOMPARE(pricesUi.constantsTableWidget->horizontalHeaderItem(1)->text(), QStringLiteral("Ценовой коэффициент"));
    QVERIFY(pricesUi.constantsTableWidget->isCornerButtonEnabled());
    // The button box's minimum height and size policy are fixed in the form and checked exactly.
    QCOMPARE(pricesUi.buttonBox->minimumHeight(), 40);
    QCOMPARE(pricesUi.buttonBox->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(pricesUi.buttonBox->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(pricesUi.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Checks the project options form: its frame, resources, page order, widgets, read-only fields,
// combo and spin defaults, and the focus order.
void TestOrderForms::projectOptionsForm()
{
    QDialog dialog;
    Ui::ProjectOptionsDialog ui;
    ui.setupUi(&dialog);
    QCOMPARE(dialog.size(), QSize(598, 618));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project options"));
    // The window icon and the three label pixmaps come from the resources registered in
    // initTestCase.
    QVERIFY(!dialog.windowIcon().isNull());
    QVERIFY(!ui.label_20->pixmap().isNull() && !ui.label_6->pixmap().isNull() && !ui.label_23->pixmap().isNull());
    // The page order does not follow the object names: tab_4, titled "Dealer", comes first, so
    // currentIndex 0 below means the Dealer page.
    const QStringList tabs { "tab_4", "tab_3", "tab", "tab_2" };
    const QStringList titles { "Dealer", "Other", "Main", "Customer" };
    QCOMPARE(ui.tabWidget->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(ui.tabWidget->widget(i)->objectName(), tabs.at(i));
        QCOMPARE(ui.tabWidget->tabText(i), titles.at(i));
    }
    QCOMPARE(ui.tabWidget->currentIndex(), 0);

    const std::pair<const char*, const char*> widgets[] = {
        { "reportTypeBox", "QComboBox" }, { "orgName", "QLineEdit" }, { "requsitesImageGroupBox", "QGroupBox" },
        { "orgLogoImageLabel", "QLabel" }, { "requsitesTextGroupBox", "QGroupBox" }, { "orgProperties", "QTextEdit" },
        { "priceCoefLabel", "QLabel" }, { "groupBox_5", "QGroupBox" }, { "uuidEdit", "QLineEdit" },
        { "copyUuidButton", "QPushButton" }, { "groupBox_6", "QGroupBox" }, { "programVersionEdit", "QLineEdit" },
        { "copyProgramVersionButton", "QPushButton" }, { "orderNumber", "QLineEdit" }, { "designer", "QComboBox" },
        { "groupBox_4", "QGroupBox" }, { "notes", "QTextEdit" }, { "groupBox_2", "QGroupBox" },
        { "customer", "QLineEdit" }, { "phoneNumber", "QLineEdit" }, { "email", "QLineEdit" }, { "groupBox", "QGroupBox" },
        { "city", "QComboBox" }, { "street", "QLineEdit" }, { "metro", "QComboBox" }, { "house", "QLineEdit" },
        { "building", "QLineEdit" }, { "entranceNumber", "QSpinBox" }, { "apartment", "QLineEdit" },
        { "entranceCipher", "QLineEdit" }, { "floorNumber", "QSpinBox" }, { "liftType", "QComboBox" },
        { "groupBox_3", "QGroupBox" }, { "customerAdditionalInfo", "QTextEdit" },
        { "pasteFromOtherProjectButton", "QPushButton" }, { "line", "QFrame" }, { "line_2", "QFrame" },
        { "showThisWindowAtCreatingNewProject", "QCheckBox" }, { "buttonBox", "QDialogButtonBox" },
        { "label_22", "QLabel" }, { "label_5", "QLabel" }, { "label_14", "QLabel" },
    };
    for (const auto& w : widgets)
        QVERIFY2(HasWidget(&dialog, QLatin1String(w.first), w.second), w.first);

    // reportTypeBox and designer start with no items from the form.
    QVERIFY(!ui.reportTypeBox->isEditable() && ui.reportTypeBox->count() == 0);
    // These fields are both disabled and read-only; the failure message names the field that
    // breaks this.
    for (QLineEdit* edit : { ui.orgName, ui.uuidEdit, ui.programVersionEdit })
        QVERIFY2(!edit->isEnabled() && edit->isReadOnly(), qPrintable(edit->objectName()));
    QVERIFY(!ui.orgProperties->isEnabled() && ui.orgProperties->isReadOnly() && !ui.orgProperties->acceptRichText());
    QVERIFY(ui.designer->isEditable() && ui.designer->count() == 0);
    QVERIFY(ui.city->isEditable() && ui.metro->isEditable());
    QVERIFY(!ui.liftType->isEditable());
    // The items must match exactly, including the trailing space of "Passenger ".
    QCOMPARE(Items(ui.liftType), (QStringList { "N/A", "Passenger ", "Cargo", "Cargo & Passenger" }));
    // Entrance and floor share the range 0 to 99.
    for (QSpinBox* spin : { ui.entranceNumber, ui.floorNumber }) {
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 99);
    }
    // The check box is checked in the form itself.
    QVERIFY(ui.showThisWindowAtCreatingNewProject->isChecked());
    QCOMPARE(ui.notes->toolTip(), QStringLiteral("Здесь можно сделать примечания к проекту"));
    // Only a fragment of the tooltip is checked, so the rest of its wording may change.
    QVERIFY(ui.customerAdditionalInfo->toolTip().contains(QStringLiteral("способе проезда")));
    QCOMPARE(ui.pasteFromOtherProjectButton->text(), QStringLiteral("Paste from..."));
    QCOMPARE(ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    // The names are listed in tab order. The first pair is skipped, and both pairs next to
    // buttonBox are skipped for its NoFocus policy, so nothing checks what follows notes.
    const QStringList focus { "tabWidget", "orderNumber", "designer", "notes", "buttonBox", "customer", "phoneNumber",
        "email", "city", "street", "metro", "house", "apartment", "building", "entranceCipher", "entranceNumber",
        "liftType", "copyUuidButton", "uuidEdit", "floorNumber" };
    // An empty result means every checked pair matched; otherwise the message names the widget
    // actually reached.
    QCOMPARE(FocusOrderProblem(&dialog, focus), QString());
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOrderForms)
#include "test_order_forms.moc"
