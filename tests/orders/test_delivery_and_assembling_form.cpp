/*
 * Drives the delivery and assembling order form on a real display over small test projects, and
 * checks the Russian and English money and count formats. It covers the form's widget layout, its
 * defaults, how the delivery choice enables and resets lifting and assembling, pick-up and
 * customer addresses, required fields, service counts, saving through the order record, key
 * handling and wheel scrolling. Each test builds a project with Project(), constructs the form
 * over it with a gross cost, drives widgets found by object name through Child, and reads labels,
 * combo boxes, QSettings and the project tree back. init clears QSettings before every test
 * function and data row, so designer names and the last city come only from what a test writes.
 * Tests that switch the document language set it back to Russian afterwards, so every row starts
 * from Russian.
 */
#include "dialog_helpers.h"
#include "document_language.h"
#include "filled_order_form.h"
#include "order_form_fixture.h"

#include "dealer_info_dialog.h"
#include "delivery_and_assembling_form.h"
#include "log_capture.h"
#include "order_keys.h"
#include "order_record.h"
#include "program_translation.h"
#include "project_options_dialog.h"
#include "settings_keys.h"
#include "text_field_guard_widget.h"
#include "text_field_paste.h"
#include "tvp_check.h"
#include "tvp_utils_widget.h"
#include "ui_delivery_and_assembling_form.h"
#include "valdir.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

using tvp::Child;

using namespace orders_test;
using namespace order_fixture;

namespace {

// Uses isVisibleTo rather than isVisible, so a frame counts as shown when it and every ancestor up
// to the form are not hidden, even when the form itself never appears on screen.
bool Shown(const DeliveryAndAssemblingForm& form, const QWidget* widget)
{
    return widget->isVisibleTo(&form);
}

// In kopecks, so that sums compare exactly; the label as the Russian program writes money.
qint64 Money(const QLabel* label)
{
    bool ok = false;
    const double value = label->text().remove(QChar::Nbsp).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // qRound64 rounds to whole kopecks, so 12345.67 gives 1234567 even when the double product
    // lands just below it; -1 stands for text that did not parse, so a comparison against a real
    // sum shows the mismatch.
    return ok ? qRound64(value * 100) : -1;
}

// The form in a shown scroll area, as the order dialog holds it; null when the area is never
// shown. The area need not be active: the tests read the focus the form gives as the window's
// focus child (focusWidget), which the window keeps whether it is active or not.
DeliveryAndAssemblingForm* ShowInArea(QScrollArea& area, ValDir* project)
{
    // Created without a parent because setWidget hands ownership to the scroll area, which deletes
    // the form when the caller's local area goes out of scope.
    auto* form = new DeliveryAndAssemblingForm(nullptr, project, 1000);
    area.setWidget(form);
    // The form's designed height is 1629 (see formAsTable), so a 400-pixel-high area gets a
    // vertical scroll bar, which requiredFields expects to move.
    area.resize(540, 400);
    area.show();
    // Waiting for exposure means the widgets are laid out and mapped before focus and scroll
    // positions are read; on a timeout the caller's QVERIFY(form) fails instead of dereferencing a
    // form on an unshown area.
    return QTest::qWaitForWindowExposed(&area) ? form : nullptr;
}

// Makes the window the active one within the program at once, as the display server's focus
// would, which comes late or not at all without a window manager.
void Activate(QWidget* window)
{
    // activateWindow only asks the window system; setActiveWindow sets Qt's own active window at
    // once, so a later setFocus gives hasFocus() true without waiting for the display.
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

} // namespace

// The order form on a real display over small projects: defaults, the frames the choices show,
// addresses from the dealer, required fields, services, saving, keys and the wheel.
class TestDeliveryAndAssemblingForm : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls initMain before QTEST_MAIN constructs the application, so the isolation
    // applies to every QSettings created later, including the ones the form's constructor reads.
    static void initMain() { IsolateSettings("TovelOrderFormTest"); }

private Q_SLOTS:
    // If initTestCase fails, Qt Test skips every test function, so a program folder that could not
    // be made stops the whole run at this point.
    void initTestCase() { QVERIFY(MakeProgramFolder(m_dir)); }
    // Runs before each test function and before each data row, so designer names, the default
    // designer and the last city never carry over from one test or row to the next.
    void init() { QSettings().clear(); }

    // Slots run in the order they are declared, and each _data slot feeds the test of the same
    // name with its rows.
    void formAsTable();
    void emptyPasteIntoEveryTextField_data();
    void emptyPasteIntoEveryTextField();
    void newProjectDefaults();
    void deliveryForcesRiseAndAssembling();
    void pickUpAddresses();
    void customerAddressFromProjectOptions_data();
    void customerAddressFromProjectOptions();
    void requiredFields();
    void requiredFieldNames_data();
    void requiredFieldNames();
    void serviceCounts();
    void saveData();
    void recordOfTheForm();
    void recordOfOlderFiles_data();
    void recordOfOlderFiles();
    void contactLine();
    void labelsAddUp();
    void figuresSayWhatTheySum_data();
    void figuresSayWhatTheySum();
    void countsInPlural_data();
    void countsInPlural();
    void everyFigureHasItsUnit();
    void amountsAsWritten_data();
    void amountsAsWritten();
    void unitsApartFromAmounts();
    void withoutDealer();
    void keysStayInForm();
    void wheelScrollsTheForm();

private:
    // Removed when the test object is destroyed, so it must live as a member for the whole run
    // rather than inside initTestCase.
    QTemporaryDir m_dir;
};

// Loads only the generated UI into a plain widget, without the form class, so this checks what the
// designer file itself sets: object names and classes, palette colours, combo items, spin-box
// ranges and suffixes, table headers and the tab order.
void TestDeliveryAndAssemblingForm::formAsTable()
{
    QWidget widget;
    Ui::DeliveryAndAssemblingForm ui;
    ui.setupUi(&widget);
    QCOMPARE(widget.objectName(), QStringLiteral("DeliveryAndAssemblingForm"));
    // The designed size is taller than the scroll areas the other tests use, which is what gives
    // them a scroll bar.
    QCOMPARE(widget.size(), QSize(502, 1629));
    // The form widens with its window.
    QCOMPARE(widget.maximumWidth(), QWIDGETSIZE_MAX);
    // The active and disabled colour groups are checked separately, because the notes field gets a
    // disabled background of its own that differs from the window colour.
    QCOMPARE(widget.palette().color(QPalette::Active, QPalette::Window), QColor(212, 208, 200));
    QCOMPARE(ui.groupBox_3->palette().color(QPalette::Active, QPalette::Base), QColor(255, 242, 174));
    QCOMPARE(ui.notesEdit->palette().color(QPalette::Disabled, QPalette::Base), QColor(168, 165, 159));
    QCOMPARE(ui.line_10->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    QVERIFY(ui.groupBox_4->autoFillBackground());

    // Each name must match exactly one descendant, and that descendant must inherit the listed
    // class; a duplicated name or a widget of another class fails with the name as the message.
    const std::pair<const char*, const char*> widgets[] = {
        { "orderNumberEdit", "QLineEdit" }, { "dateButton", "QToolButton" }, { "designer", "QComboBox" },
        { "customerNameEdit", "QLineEdit" }, { "customerEmail", "QLineEdit" }, { "customerMobileEdit", "QLineEdit" },
        { "customerHomeEdit", "QLineEdit" }, { "customerWorkEdit", "QLineEdit" }, { "grossCostOrder", "QLabel" },
        { "deliveryBox", "QComboBox" }, { "deliveryFrame", "QFrame" }, { "deliveryCostLabel", "QLabel" },
        { "city", "QComboBox" }, { "metro", "QComboBox" }, { "street", "QLineEdit" }, { "house", "QLineEdit" },
        { "apartment", "QLineEdit" }, { "entranceNumber", "QLineEdit" }, { "entranceCipher", "QLineEdit" },
        { "floorBox", "QSpinBox" }, { "citySectorBox", "QComboBox" }, { "attachMapButton", "QToolButton" },
        { "suburbDeliveryPriceLabel", "QLabel" }, { "kilometersBox", "QDoubleSpinBox" },
        { "suburbDeliveryCostLabel", "QLabel" }, { "deliveryFromCarToEntranceBox", "QComboBox" },
        { "carToEntranceFrame", "QFrame" }, { "grossOrderCostLabel1", "QLabel" },
        { "deliveryFromCarToEntrancePriceLabel", "QLabel" }, { "deliveryFromCarToEntranceCostLabel", "QLabel" },
        { "deliveryTotalLabel", "QLabel" }, { "riseBox", "QComboBox" }, { "riseFrame", "QFrame" },
        { "elevatorTypeBox", "QComboBox" }, { "woElevatorFrame", "QFrame" }, { "grossOrderCostLabel2", "QLabel" },
        { "riseWithoutElevatorPriceLabel", "QLabel" }, { "floorNumberLabel1", "QLabel" },
        { "riseWithoutElevatorCostLabel", "QLabel" }, { "bigBoxesRiseFame", "QFrame" }, { "boxNumberBox", "QSpinBox" },
        { "riseOfBigBoxesPriceLabel", "QLabel" }, { "floorNumberLabel2", "QLabel" },
        { "riseOfBigBoxesCostLabel", "QLabel" }, { "oneStageRiseFrame", "QFrame" }, { "grossOrderCostLabel3", "QLabel" },
        { "riseOneFloorPriceLabel", "QLabel" }, { "riseOneFloorCostLabel", "QLabel" }, { "riseTotalLabel", "QLabel" },
        { "assemblingBox", "QComboBox" }, { "assemblingFrame", "QFrame" }, { "inCityAssemblingFrame", "QFrame" },
        { "assemblingPriceLabel", "QLabel" }, { "outCityAssemblingFrame", "QFrame" },
        { "grossOrderCostLabel4", "QLabel" }, { "outCityAssemblingPriceLabel", "QLabel" },
        { "outCityAssemblingCostLabel", "QLabel" }, { "ceilingHeightBox", "QDoubleSpinBox" },
        { "assemblingServicesWidget", "QTableWidget" }, { "assemblingTotalLabel", "QLabel" }, { "totalLabel", "QLabel" },
        { "notesEdit", "QTextEdit" }, { "groupBox_2", "QGroupBox" }, { "groupBox", "QGroupBox" },
        { "frame_3", "QFrame" }, { "groupBox_3", "QGroupBox" }, { "groupBox_4", "QGroupBox" },
        { "groupBox_5", "QGroupBox" }, { "frame_2", "QFrame" }, { "label_84", "QLabel" },
    };
    for (const auto& w : widgets) {
        const QList<QWidget*> found = widget.findChildren<QWidget*>(QLatin1String(w.first));
        QVERIFY2(found.size() == 1 && found.first()->inherits(w.second), w.first);
    }

    // The three-item list of the carry and lifting boxes: the other tests set index 1 for "Нужен"
    // and index 2 for "Не нужен" by number.
    const QStringList choose3 { "Выбрать...", "Нужен", "Не нужен" };
    // Delivery indices used throughout: 0 choose, 1 to the customer's address, 2 pick-up from the
    // shop, 3 pick-up from the shop's warehouse, 4 not needed.
    QCOMPARE(Items(ui.deliveryBox),
        (QStringList { "Выбрать...", "На адрес клиента", "Самовывоз из магазина", "Самовывоз со склада магазина",
            "Не нужна" }));
    // The pick-up items are all Cyrillic: they once began with a Latin C.
    QCOMPARE(ui.deliveryBox->itemText(2).at(0), QChar(0x421));
    QCOMPARE(ui.deliveryBox->itemText(3).at(0), QChar(0x421));
    QCOMPARE(Items(ui.citySectorBox), (QStringList { "Выбрать...", "Центр", "Север", "Восток", "Юг", "Запад" }));
    QCOMPARE(Items(ui.deliveryFromCarToEntranceBox), choose3);
    QCOMPARE(Items(ui.riseBox), choose3);
    // Lift indices used by the other tests: 1 no lift, 2 passenger lift, 3 goods lift, 4 lift
    // between floors.
    QCOMPARE(Items(ui.elevatorTypeBox),
        (QStringList { "Выбрать...", "Нет лифта", "Пассажирский лифт", "Грузовой лифт", "Лифт между этажами" }));
    QCOMPARE(Items(ui.assemblingBox), (QStringList { "Выбрать...", "Нужна", "Не нужна" }));
    // In the bare UI the designer, city and metro boxes are editable and empty; newProjectDefaults
    // checks that the form class fills them from the settings and the project.
    QVERIFY(ui.designer->isEditable() && ui.city->isEditable() && ui.metro->isEditable());
    QCOMPARE(ui.designer->count() + ui.city->count() + ui.metro->count(), 0);
    QCOMPARE(ui.designer->maxVisibleItems(), 100);
    // A designer typed into the box goes to the top of its list.
    QCOMPARE(ui.designer->insertPolicy(), QComboBox::InsertAtTop);
    QVERIFY(ui.orderNumberEdit->font().bold());
    // The bare UI holds a fixed placeholder date; newProjectDefaults checks that the form replaces
    // it with the current time.
    QCOMPARE(ui.dateButton->text(), QStringLiteral("27.02.2009 15:01:00"));

    // The floor runs from 1 to 99 and starts at 1, which is also the value pickUpAddresses expects
    // after a pick-up clears it.
    QCOMPARE(ui.floorBox->minimum(), 1);
    QCOMPARE(ui.floorBox->maximum(), 99);
    QCOMPARE(ui.floorBox->value(), 1);
    // Kilometres are whole numbers from 0 to 100; any value above 0 shows the out-of-city
    // assembling frame (see deliveryForcesRiseAndAssembling).
    QCOMPARE(ui.kilometersBox->decimals(), 0);
    QCOMPARE(ui.kilometersBox->minimum(), 0.0);
    QCOMPARE(ui.kilometersBox->maximum(), 100.0);
    QCOMPARE(ui.kilometersBox->suffix(), QStringLiteral(" км"));
    QCOMPARE(ui.boxNumberBox->maximum(), 99);
    QCOMPARE(ui.boxNumberBox->suffix(), QStringLiteral(" элементов"));
    // The ceiling is in whole centimetres in steps of 10, starting at 270.
    QCOMPARE(ui.ceilingHeightBox->decimals(), 0);
    QCOMPARE(ui.ceilingHeightBox->maximum(), 1000.0);
    QCOMPARE(ui.ceilingHeightBox->singleStep(), 10.0);
    QCOMPARE(ui.ceilingHeightBox->value(), 270.0);
    QCOMPARE(ui.ceilingHeightBox->suffix(), QStringLiteral(" см"));
    // Columns used by the service tests: 0 the service name, 1 its price, 2 the count, 3 the cost.
    QCOMPARE(ui.assemblingServicesWidget->columnCount(), 4);
    QCOMPARE(ui.assemblingServicesWidget->rowCount(), 0);
    QCOMPARE(ui.assemblingServicesWidget->minimumHeight(), 120);
    const QStringList headers { "Услуга", "Цена", "Количество", "Стоимость" };
    for (int c = 0; c < 4; ++c)
        QCOMPARE(ui.assemblingServicesWidget->horizontalHeaderItem(c)->text(), headers.at(c));
    QCOMPARE(ui.notesEdit->maximumHeight(), 110);
    QCOMPARE(ui.label_19->text(), QStringLiteral("×"));
    QCOMPARE(ui.label_20->text(), QStringLiteral("≈"));
    QCOMPARE(ui.label_41->text(), QStringLiteral("Вы можете изменять данные в столбце \"Количество\""));
    // Only the red colour of label_75's rich text is checked, not its wording.
    QVERIFY(ui.label_75->text().contains(QLatin1String("#ff0000")));

    // The tab order, field after field.
    const QStringList order { "orderNumberEdit", "dateButton", "designer", "customerNameEdit", "emailButton",
        "customerEmail", "mobilePhoneButton", "customerMobileEdit", "homePhoneButton", "customerHomeEdit",
        "workPhoneButton", "customerWorkEdit", "deliveryBox", "city", "street", "house", "apartment", "entranceNumber",
        "entranceCipher", "floorBox", "metro", "citySectorBox", "attachMapButton", "kilometersBox",
        "deliveryFromCarToEntranceBox", "riseBox", "elevatorTypeBox", "boxNumberBox", "assemblingBox",
        "ceilingHeightBox", "assemblingServicesWidget", "notesEdit" };
    // For each neighbouring pair, walks the focus chain from the first widget, skips the first
    // widget's own children (an editable combo's line edit, for instance) and any widget without
    // Tab focus, and expects to reach the second widget or one of its children.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* a = widget.findChild<QWidget*>(order.at(i));
        QWidget* b = widget.findChild<QWidget*>(order.at(i + 1));
        QWidget* next = a->nextInFocusChain();
        // Labels and frames sit in the chain too but take no focus.
        while (next != b && (a->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        // On failure the message names the widget the chain reached instead, with its class, so a
        // misplaced widget in the chain can be found directly.
        QVERIFY2(next == b || b->isAncestorOf(next),
            qPrintable(order.at(i) + QStringLiteral(" -> ") + next->objectName() + QStringLiteral(" ")
                + QLatin1String(next->metaObject()->className()) + QStringLiteral(", not ") + order.at(i + 1)));
    }
}

// A fresh project shows the designer and city taken from the settings, the city and metro lists
// from the test project, every choice box at "Выбрать...", the dependent boxes disabled and their
// frames hidden, and money written with no-break group separators.
void TestDeliveryAndAssemblingForm::newProjectDefaults()
{
    // These settings are written before the form is constructed, because the constructor reads
    // them.
    QSettings().setValue(QLatin1String(tvp::keys::DefDesigner), QStringLiteral("Петрова"));
    QSettings().setValue(QLatin1String(tvp::keys::DefCity), QStringLiteral("Москва"));
    QSettings().setValue(QLatin1String(tvp::keys::DesignerNames), QStringList { "Анна", "Петрова" });
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);

    // The shown date is parsed back with the stored format and must lie within 600 seconds of now,
    // so the form stamps a new order with the current time.
    const QDateTime shown
        = QDateTime::fromString(Child<QToolButton>(&form, "dateButton")->text(), tvp::StoredDateTimeFormat());
    QVERIFY(shown.isValid());
    QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) < 600);
    QCOMPARE(Items(Child<QComboBox>(&form, "designer")), (QStringList { "Анна", "Петрова" }));
    // Index 1 because the default designer "Петрова" is the second of the stored names.
    QCOMPARE(Child<QComboBox>(&form, "designer")->currentIndex(), 1);
    QCOMPARE(Child<QComboBox>(&form, "city")->currentText(), QStringLiteral("Москва"));
    // The list keeps the project's order of cities, while the current city comes from the
    // settings.
    QCOMPARE(Items(Child<QComboBox>(&form, "city")), (QStringList { "Тверь", "Москва" }));
    QCOMPARE(Items(Child<QComboBox>(&form, "metro")), (QStringList { "Арбатская", "Сокол" }));
    QCOMPARE(Child<QSpinBox>(&form, "floorBox")->value(), 1);
    QCOMPARE(Child<QDoubleSpinBox>(&form, "ceilingHeightBox")->value(), 270.0);
    for (const QComboBox* box : { Child<QComboBox>(&form, "deliveryBox"), Child<QComboBox>(&form, "citySectorBox"),
             Child<QComboBox>(&form, "deliveryFromCarToEntranceBox"), Child<QComboBox>(&form, "riseBox"),
             Child<QComboBox>(&form, "elevatorTypeBox"), Child<QComboBox>(&form, "assemblingBox") })
        QCOMPARE(box->currentIndex(), 0);
    // Lifting and assembling stay disabled until a delivery choice enables them.
    QVERIFY(!Child<QComboBox>(&form, "riseBox")->isEnabled() && !Child<QComboBox>(&form, "assemblingBox")->isEnabled());
    QVERIFY(!Shown(form, Child<QFrame>(&form, "deliveryFrame")) && !Shown(form, Child<QFrame>(&form, "riseFrame"))
        && !Shown(form, Child<QFrame>(&form, "assemblingFrame")));
    // The form takes no focus itself, and its boxes use StrongFocus, which leaves out wheel focus;
    // wheelScrollsTheForm depends on this.
    QCOMPARE(form.focusPolicy(), Qt::NoFocus);
    QCOMPARE(Child<QComboBox>(&form, "riseBox")->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(Child<QSpinBox>(&form, "floorBox")->focusPolicy(), Qt::StrongFocus);
    // Gross cost and prices as the documents write them, whatever mark the dealer used.
    QCOMPARE(Child<QLabel>(&form, "grossCostOrder")->text(), QStringLiteral("1\u00A0000"));
    QCOMPARE(Child<QLabel>(&form, "grossOrderCostLabel4")->text(), QStringLiteral("1\u00A0000"));
    // The percentage is written with a decimal comma and a no-break space before the sign.
    QCOMPARE(Child<QLabel>(&form, "deliveryFromCarToEntrancePriceLabel")->text(), QStringLiteral("2,5\u00A0%"));
    // The price labels show the dealer's rates before anything is chosen; only the total waits for
    // the choices and stays 0.
    QCOMPARE(Child<QLabel>(&form, "deliveryCostLabel")->text(), QStringLiteral("700"));
    QCOMPARE(Child<QLabel>(&form, "assemblingPriceLabel")->text(), QStringLiteral("1\u00A0000"));
    QCOMPARE(Child<QLabel>(&form, "totalLabel")->text(), QStringLiteral("0"));
    // A stored ceiling of 0 becomes 270 too.
    project->SetFloat(QStringLiteral("ceilingHeight"), 0.0f);
    // A second form over the same project reads the stored 0 and shows 270, so a 0 ceiling counts
    // as unset.
    DeliveryAndAssemblingForm again(nullptr, project.get(), 1000);
    QCOMPARE(Child<QDoubleSpinBox>(&again, "ceilingHeightBox")->value(), 270.0);
}

// Walks the delivery box through its states. Index 1 enables lifting and assembling and shows the
// delivery frame, index 4 forces both to "Не нужен", disables them and hides every frame, and
// index 0 resets them to "Выбрать..." and leaves them disabled.
void TestDeliveryAndAssemblingForm::deliveryForcesRiseAndAssembling()
{
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    QVERIFY(Child<QComboBox>(&form, "riseBox")->isEnabled() && Child<QComboBox>(&form, "assemblingBox")->isEnabled());
    QVERIFY(Shown(form, Child<QFrame>(&form, "deliveryFrame")));
    Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    // A lift between floors (4) shows both the big-boxes and the one-stage rows and hides the
    // no-lift row.
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(4);
    QVERIFY(Shown(form, Child<QFrame>(&form, "riseFrame")) && Shown(form, Child<QFrame>(&form, "bigBoxesRiseFame"))
        && Shown(form, Child<QFrame>(&form, "oneStageRiseFrame")));
    QVERIFY(!Shown(form, Child<QFrame>(&form, "woElevatorFrame")));
    // Any kilometres above zero mean delivery out of town, which adds the out-of-city assembling
    // frame; back at 0 the frame is hidden again.
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(1);
    Child<QComboBox>(&form, "assemblingBox")->setCurrentIndex(1);
    QVERIFY(Shown(form, Child<QFrame>(&form, "outCityAssemblingFrame")));
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(0);
    QVERIFY(!Shown(form, Child<QFrame>(&form, "outCityAssemblingFrame")));

    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(4);
    QCOMPARE(Child<QComboBox>(&form, "riseBox")->currentIndex(), 2);
    QCOMPARE(Child<QComboBox>(&form, "assemblingBox")->currentIndex(), 2);
    QVERIFY(!Child<QComboBox>(&form, "riseBox")->isEnabled() && !Child<QComboBox>(&form, "assemblingBox")->isEnabled());
    QVERIFY(!Shown(form, Child<QFrame>(&form, "deliveryFrame")) && !Shown(form, Child<QFrame>(&form, "riseFrame"))
        && !Shown(form, Child<QFrame>(&form, "assemblingFrame")));
    // With no delivery, lifting or assembling chosen, nothing is charged.
    QCOMPARE(Child<QLabel>(&form, "totalLabel")->text(), QStringLiteral("0"));

    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(0);
    // Going back to "Выбрать..." does not keep the forced "Не нужен": both boxes return to index
    // 0.
    QCOMPARE(Child<QComboBox>(&form, "riseBox")->currentIndex(), 0);
    QCOMPARE(Child<QComboBox>(&form, "assemblingBox")->currentIndex(), 0);
    QVERIFY(!Child<QComboBox>(&form, "riseBox")->isEnabled() && !Child<QComboBox>(&form, "assemblingBox")->isEnabled());
}

// A pick-up puts the shop's or the warehouse's address from the project into the form, clears the
// apartment, door code and floor, takes the map from the pick-up place and charges no delivery.
// Going back to delivery at the customer's address restores what the project holds for the
// customer.
void TestDeliveryAndAssemblingForm::pickUpAddresses()
{
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    // Values typed for the customer that a pick-up must wipe.
    Child<QLineEdit>(&form, "apartment")->setText(QStringLiteral("5"));
    Child<QLineEdit>(&form, "entranceCipher")->setText(QStringLiteral("12К"));
    Child<QSpinBox>(&form, "floorBox")->setValue(7);

    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(2);
    QCOMPARE(Child<QComboBox>(&form, "city")->currentText(), QStringLiteral("Москва"));
    QCOMPARE(Child<QComboBox>(&form, "citySectorBox")->currentIndex(), 2);
    QCOMPARE(Child<QComboBox>(&form, "metro")->currentText(), QStringLiteral("Сокол"));
    QCOMPARE(Child<QLineEdit>(&form, "street")->text(), QStringLiteral("ул. Магазинная"));
    QCOMPARE(Child<QLineEdit>(&form, "house")->text(), QStringLiteral("1"));
    QVERIFY(Child<QLineEdit>(&form, "apartment")->text().isEmpty()
        && Child<QLineEdit>(&form, "entranceCipher")->text().isEmpty());
    // The floor falls back to 1, the spin box's minimum.
    QCOMPARE(Child<QSpinBox>(&form, "floorBox")->value(), 1);
    // The map is the shop's image from the test project, compared byte for byte with the PNG that
    // Png builds.
    QCOMPARE(form.GetMapFileData(), Png(8, 6, Qt::green));
    // A pick-up costs no delivery.
    QCOMPARE(Child<QLabel>(&form, "deliveryTotalLabel")->text(), QStringLiteral("0"));

    // The warehouse (index 3) has an address of its own, with a different city, sector and map and
    // no metro.
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(3);
    QCOMPARE(Child<QComboBox>(&form, "city")->currentText(), QStringLiteral("Химки"));
    QCOMPARE(Child<QComboBox>(&form, "citySectorBox")->currentIndex(), 3);
    QCOMPARE(Child<QComboBox>(&form, "metro")->currentText(), QString());
    QCOMPARE(form.GetMapFileData(), Png(5, 5, Qt::blue));

    // Back to the customer's address: the project holds none, so a new order's city and nothing else.
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(1);
    QCOMPARE(Child<QComboBox>(&form, "city")->currentText(), ProjectOptionsDialog::DefaultCity());
    QVERIFY(Child<QLineEdit>(&form, "street")->text().isEmpty() && Child<QLineEdit>(&form, "house")->text().isEmpty());
    QCOMPARE(Child<QComboBox>(&form, "citySectorBox")->currentIndex(), 0);
    // The customer has no map in this project, so none is attached after the switch back.
    QVERIFY(form.GetMapFileData().isEmpty());
}

// The customer's address typed in the project options is the one delivery to the customer takes,
// also after a pick-up showed the dealer's; a project without a city gets the one the project
// options show, or the last saved order's.
void TestDeliveryAndAssemblingForm::customerAddressFromProjectOptions_data()
{
    QTest::addColumn<QString>("typedCity");
    QTest::addColumn<QString>("lastOrderCity");
    QTest::addColumn<QString>("city");
    // Row order of precedence: a city typed in the options wins over the last order's city; with
    // none typed the last order's city from the settings is used; with neither, the options
    // dialog's own default is used.
    QTest::newRow("typed") << QStringLiteral("Тверь") << QStringLiteral("Казань") << QStringLiteral("Тверь");
    QTest::newRow("last order's") << QString() << QStringLiteral("Казань") << QStringLiteral("Казань");
    QTest::newRow("the options' own") << QString() << QString() << ProjectOptionsDialog::DefaultCity();
}

void TestDeliveryAndAssemblingForm::customerAddressFromProjectOptions()
{
    QFETCH(QString, typedCity);
    QFETCH(QString, lastOrderCity);
    QFETCH(QString, city);
    // Written before the options dialog opens, so the dialog can offer the last order's city; in
    // the rows without one this stores an empty city.
    QSettings().setValue(QLatin1String(tvp::keys::DefCity), lastOrderCity);
    auto project = Project();
    {
        // The options dialog edits the project's Options subdirectory. With KeepOrders the data it
        // hands over on OK reach the project, which saveData shows does not happen without a
        // keeper.
        ProjectOptionsDialog options(nullptr, project->NewDir(QStringLiteral("Options")));
        KeepOrders(&options, project.get());
        Child<QComboBox>(&options, "city")->setEditText(typedCity);
        Child<QLineEdit>(&options, "street")->setText(QStringLiteral("Садовая"));
        Child<QLineEdit>(&options, "house")->setText(QStringLiteral("5"));
        Child<QLineEdit>(&options, "apartment")->setText(QStringLiteral("17"));
        Child<QSpinBox>(&options, "floorNumber")->setValue(4);
        // The dialog is shown first, so the OK click goes to a visible button.
        options.show();
        // The braces end the dialog before the form is built, so the form reads what the accepted
        // dialog left in the project.
        Click(Child<QDialogButtonBox>(&options, "buttonBox"), QDialogButtonBox::Ok);
    }

    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    auto* delivery = Child<QComboBox>(&form, "deliveryBox");
    // Each round first leaves for a state that changes or clears the address (choose, shop,
    // warehouse) and then returns to index 1. The customer's address must come back from the
    // project every time, not from what the form showed last.
    for (const int pickUp : { 0, 2, 3 }) {
        delivery->setCurrentIndex(pickUp);
        delivery->setCurrentIndex(1);
        QCOMPARE(Child<QComboBox>(&form, "city")->currentText(), city);
        QCOMPARE(Child<QLineEdit>(&form, "street")->text(), QStringLiteral("Садовая"));
        QCOMPARE(Child<QLineEdit>(&form, "house")->text(), QStringLiteral("5"));
        QCOMPARE(Child<QLineEdit>(&form, "apartment")->text(), QStringLiteral("17"));
        QCOMPARE(Child<QSpinBox>(&form, "floorBox")->value(), 4);
    }
}

// CheckRequiredFields returns false at the first empty required field, gives that field the focus
// and scrolls the area it is passed so the field can be seen; it also accepts nullptr as the area.
void TestDeliveryAndAssemblingForm::requiredFields()
{
    auto project = Project();
    QScrollArea area;
    DeliveryAndAssemblingForm* form = ShowInArea(area, project.get());
    QVERIFY(form);

    // A new order: the order number comes first.
    QVERIFY(!form->CheckRequiredFields(&area));
    QCOMPARE(area.focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(form, "orderNumberEdit")));

    // FillRequired completes every required field, so the check passes from this point on.
    FillRequired(*form);
    QVERIFY(form->CheckRequiredFields(&area));
    // The street is asked for; the lift is not while lifting is "Не нужен".
    Child<QLineEdit>(form, "street")->clear();
    QVERIFY(!form->CheckRequiredFields(&area));
    QCOMPARE(area.focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(form, "street")));
    // The street lies below the first screen of the 400-pixel area, so a scroll value above 0
    // shows that the check scrolled to it.
    QVERIFY(area.verticalScrollBar()->value() > 0);
    Child<QLineEdit>(form, "street")->setText(QStringLiteral("Садовая"));
    // Setting lifting to "Нужен" makes the lift type required; a goods lift (3) satisfies it.
    Child<QComboBox>(form, "riseBox")->setCurrentIndex(1);
    QVERIFY(!form->CheckRequiredFields(nullptr));
    Child<QComboBox>(form, "elevatorTypeBox")->setCurrentIndex(3);
    QVERIFY(form->CheckRequiredFields(nullptr));
    // Without delivery the address is not asked for at all.
    Child<QComboBox>(form, "deliveryBox")->setCurrentIndex(4);
    Child<QLineEdit>(form, "street")->clear();
    Child<QComboBox>(form, "citySectorBox")->setCurrentIndex(0);
    QVERIFY(form->CheckRequiredFields(nullptr));
}

// Each row's function empties one required field of a filled form and returns the widget that
// should get the focus; the name is the title MissingRequiredFields must report for it.
void TestDeliveryAndAssemblingForm::requiredFieldNames_data()
{
    using Empty = std::function<QWidget*(DeliveryAndAssemblingForm&)>;
    QTest::addColumn<Empty>("empty");
    QTest::addColumn<QString>("name");
    QTest::newRow("order number") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QLineEdit>(&f, "orderNumberEdit")->clear();
        return static_cast<QWidget*>(Child<QLineEdit>(&f, "orderNumberEdit"));
    }) << QStringLiteral("Заказ №");
    QTest::newRow("designer") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QComboBox>(&f, "designer")->setEditText(QString());
        return static_cast<QWidget*>(Child<QComboBox>(&f, "designer"));
    }) << QStringLiteral("Дизайнер");
    QTest::newRow("customer") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QLineEdit>(&f, "customerNameEdit")->clear();
        return static_cast<QWidget*>(Child<QLineEdit>(&f, "customerNameEdit"));
    }) << QStringLiteral("ФИО");
    QTest::newRow("mobile phone") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QLineEdit>(&f, "customerMobileEdit")->clear();
        return static_cast<QWidget*>(Child<QLineEdit>(&f, "customerMobileEdit"));
    }) << QStringLiteral("Моб. телефон");
    QTest::newRow("street") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QLineEdit>(&f, "street")->clear();
        return static_cast<QWidget*>(Child<QLineEdit>(&f, "street"));
    }) << QStringLiteral("Улица");
    QTest::newRow("city sector") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QComboBox>(&f, "citySectorBox")->setCurrentIndex(0);
        return static_cast<QWidget*>(Child<QComboBox>(&f, "citySectorBox"));
    }) << QStringLiteral("Сектор города");
    // The lift is required only when lifting is "Нужен", so the row sets lifting to 1 first and
    // then clears the lift back to index 0.
    QTest::newRow("lift, once lifting is asked for") << Empty([](DeliveryAndAssemblingForm& f) {
        Child<QComboBox>(&f, "riseBox")->setCurrentIndex(1);
        Child<QComboBox>(&f, "elevatorTypeBox")->setCurrentIndex(0);
        return static_cast<QWidget*>(Child<QComboBox>(&f, "elevatorTypeBox"));
    }) << QStringLiteral("Лифт");
}

void TestDeliveryAndAssemblingForm::requiredFieldNames()
{
    QFETCH(std::function<QWidget*(DeliveryAndAssemblingForm&)>, empty);
    QFETCH(QString, name);
    auto project = Project();
    QScrollArea area;
    DeliveryAndAssemblingForm* form = ShowInArea(area, project.get());
    QVERIFY(form);
    FillRequired(*form);
    // Before anything is emptied nothing is missing, so the single name below can only come from
    // the one field the row cleared.
    QVERIFY(form->MissingRequiredFields().isEmpty());
    QWidget* field = empty(*form);
    QCOMPARE(form->MissingRequiredFields(), QStringList{ name });
    QVERIFY(!form->CheckRequiredFields(&area));
    QVERIFY(area.focusWidget());
    // An editable combo box passes its focus to its inner line edit, so the line edit's parent is
    // accepted as well.
    QVERIFY(area.focusWidget() == field || area.focusWidget()->parentWidget() == field);
}

// The rows come from the dealer's services and their counts from the project's services directory.
// A stored negative count shows as 0, and a stored service the dealer does not list gets no row
// but keeps its count on save. Each count edit recomputes the row cost, the services total and the
// assembling total.
void TestDeliveryAndAssemblingForm::serviceCounts()
{
    auto project = Project();
    // "Снятая услуга" gets no row below (two rows only), yet its count 4 must survive SaveData.
    ValDir* chosen = project->NewDir(QStringLiteral("services"));
    chosen->SetInt(QStringLiteral("Навеска полок"), -3);
    chosen->SetInt(QStringLiteral("Снятая услуга"), 4);
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    KeepOrders(&form, project.get());
    FillRequired(form);
    QTableWidget* table = Child<QTableWidget>(&form, "assemblingServicesWidget");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(Cell(table, 0, 0), QStringLiteral("Навеска полок"));
    QCOMPARE(Cell(table, 1, 0), QStringLiteral("Подключение света"));
    QCOMPARE(Cell(table, 1, 1), QStringLiteral("1\u00A0200,50"));
    // A stored negative count loads as 0.
    QCOMPARE(Cell(table, 0, 2), QStringLiteral("0"));
    // HasServices is false while every count is 0.
    QVERIFY(!form.HasServices());
    // The service name is read-only; only the count cell can be edited.
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(0, 2)->flags() & Qt::ItemIsEditable);
    // With no service counted, the assembling total is the assembling price alone.
    QCOMPARE(Child<QLabel>(&form, "assemblingTotalLabel")->text(), QStringLiteral("1\u00A0000"));

    // A counted row is shown in bold. Count 2 gives a cost of 300, so this service is priced at
    // 150.
    SetCell(table, 0, 2, QStringLiteral("2"));
    QVERIFY(table->item(0, 0)->font().bold() && table->item(0, 3)->font().bold());
    // Each row its own cost; their total under the table.
    QCOMPARE(Cell(table, 0, 3), QStringLiteral("300"));
    QCOMPARE(Child<QLabel>(&form, "servicesTotalLabel")->text(), QStringLiteral("300"));
    QCOMPARE(form.GetServicesTotal(), 300.0);
    // The assembling total is 1 000 plus the 300 for services.
    QCOMPARE(Child<QLabel>(&form, "assemblingTotalLabel")->text(), QStringLiteral("1\u00A0300"));
    // Adding one light connection at 1 200,50 makes services 300 + 1 200,50 = 1 500,50 and
    // assembling 1 000 + 1 500,50 = 2 500,50.
    SetCell(table, 1, 2, QStringLiteral("1"));
    QCOMPARE(Cell(table, 0, 3), QStringLiteral("300"));
    QCOMPARE(Cell(table, 1, 3), QStringLiteral("1\u00A0200,50"));
    QCOMPARE(Child<QLabel>(&form, "servicesTotalLabel")->text(), QStringLiteral("1\u00A0500,50"));
    QCOMPARE(Child<QLabel>(&form, "assemblingTotalLabel")->text(), QStringLiteral("2\u00A0500,50"));

    // Neither text nor a negative number is taken as a count. The row drops back to a cost of 0
    // and normal weight, and both totals return to the first row's 300 alone.
    for (const QString& bad : { QStringLiteral("x"), QStringLiteral("-1") }) {
        SetCell(table, 1, 2, bad);
        QVERIFY(!table->item(1, 0)->font().bold());
        QCOMPARE(Cell(table, 1, 3), QStringLiteral("0"));
        QCOMPARE(Child<QLabel>(&form, "servicesTotalLabel")->text(), QStringLiteral("300"));
        QCOMPARE(Child<QLabel>(&form, "assemblingTotalLabel")->text(), QStringLiteral("1\u00A0300"));
    }
    // The editor takes digits only.
    table->setCurrentCell(1, 2);
    table->editItem(table->item(1, 2));
    // The item delegate opens its editor inside the table's viewport, so that is where the line
    // edit is looked for.
    auto* editor = qobject_cast<QLineEdit*>(table->viewport()->findChild<QLineEdit*>());
    QVERIFY(editor && editor->validator());
    int pos = 0;
    QString minus = QStringLiteral("-1");
    // The validator rejects a minus sign outright (Invalid, not Intermediate), so a negative count
    // cannot even be typed.
    QCOMPARE(editor->validator()->validate(minus, pos), QValidator::Invalid);

    // Counts are saved by service name: 2 after the edits, 0 for the row last set to "-1", and the
    // unlisted service's 4 kept; the -9 default would expose a missing key.
    form.SaveData();
    const ValDir* saved = project->FindDir(QStringLiteral("services"));
    QCOMPARE(saved->GetInt(QStringLiteral("Навеска полок"), -9), 2);
    QCOMPARE(saved->GetInt(QStringLiteral("Подключение света"), -9), 0);
    QCOMPARE(saved->GetInt(QStringLiteral("Снятая услуга"), -9), 4);
}

// Fills every field, saves, and checks each key's value and stored type in the project, the
// settings the save updates (designer names, default designer, last city), and that a project
// without a keeper stays untouched.
void TestDeliveryAndAssemblingForm::saveData()
{
    QSettings().setValue(QLatin1String(tvp::keys::DesignerNames), QStringList { "Анна" });
    auto project = Project();
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    int handed = 0;
    // handed counts how many times the form hands its data to the keeper.
    KeepOrders(&form, project.get(), &handed);
    FillRequired(form);
    Child<QComboBox>(&form, "designer")->setEditText(QStringLiteral("Борис"));
    Child<QLineEdit>(&form, "customerEmail")->setText(QStringLiteral("a@b.c"));
    Child<QLineEdit>(&form, "customerHomeEdit")->setText(QStringLiteral("1"));
    Child<QLineEdit>(&form, "customerWorkEdit")->setText(QStringLiteral("2"));
    Child<QLineEdit>(&form, "house")->setText(QStringLiteral("3а"));
    Child<QLineEdit>(&form, "entranceNumber")->setText(QStringLiteral("2Б"));
    Child<QLineEdit>(&form, "apartment")->setText(QStringLiteral("4"));
    Child<QLineEdit>(&form, "entranceCipher")->setText(QStringLiteral("#5"));
    Child<QSpinBox>(&form, "floorBox")->setValue(6);
    Child<QComboBox>(&form, "metro")->setEditText(QStringLiteral("Сокол"));
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(12);
    Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(2);
    Child<QSpinBox>(&form, "boxNumberBox")->setValue(3);
    Child<QDoubleSpinBox>(&form, "ceilingHeightBox")->setValue(250);
    Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("две\nстроки"));
    // The date button's text is set directly, so the saved date is a known value.
    Child<QToolButton>(&form, "dateButton")->setText(QStringLiteral("01.02.2026 10:00:00"));
    // The project options' own fields, which the form does not show.
    project->SetUnicodeString(QStringLiteral("building"), QStringLiteral("7"));
    form.SaveData();
    // Handed over once, for whoever keeps the project to write.
    QCOMPARE(handed, 1);
    QCOMPARE(project->GetUnicodeString(QStringLiteral("building"), QString()), QStringLiteral("7"));
    // The save creates no key for fields the form does not show.
    QVERIFY(!project->HasValue(QStringLiteral("customerAdditionalInfo")));

    const ValDir* p = project.get();
    const std::pair<const char*, const char*> texts[] = { { "orderNumber", "ЗК-4711" }, { "date", "01.02.2026 10:00:00" },
        { "designer", "Борис" }, { "customer", "Иванов Пётр" }, { "email", "a@b.c" }, { "phoneNumber", "+7 900 111" },
        { "phoneNumber1", "1" }, { "phoneNumber2", "2" }, { "city", "Тверь" }, { "street", "Садовая" },
        { "house", "3а" }, { "entranceNumber", "2Б" }, { "apartment", "4" }, { "entranceCipher", "#5" },
        { "metro", "Сокол" }, { "notes", "две\nстроки" } };
    for (const auto& t : texts) {
        // Texts must be stored as Unicode strings rather than the 8-bit string type; GetValues
        // exposes the stored type.
        QCOMPARE(p->GetValues().value(QLatin1String(t.first)).type, ValUnicodeString);
        QCOMPARE(p->GetUnicodeString(QLatin1String(t.first), QString()), QString::fromUtf8(t.second));
    }
    // deliveryType 1, citySector 1, deliveryFromCarToEntranceType 2 and assemblingType 1 all come
    // from FillRequired, since a new form starts every box at 0.
    const std::pair<const char*, int> ints[] = { { "deliveryType", 1 }, { "floorNumber", 6 }, { "citySector", 1 },
        { "deliveryFromCarToEntranceType", 2 }, { "riseType", 1 }, { "liftType", 2 }, { "boxNumber", 3 },
        { "assemblingType", 1 } };
    for (const auto& i : ints) {
        QCOMPARE(p->GetValues().value(QLatin1String(i.first)).type, ValInt);
        QCOMPARE(p->GetInt(QLatin1String(i.first), -1), i.second);
    }
    QCOMPARE(p->GetValues().value(QStringLiteral("ceilingHeight")).type, ValFloat);
    QCOMPARE(p->GetFloat(QStringLiteral("ceilingHeight"), 0), 250.0f);
    QCOMPARE(p->GetFloat(QStringLiteral("suburbKilometers"), 0), 12.0f);
    // The map key is written even though no map was attached in this test.
    QVERIFY(p->HasValue(QStringLiteral("mapFileData")));
    QVERIFY(p->FindDir(QStringLiteral("services")));

    // The new designer is added after the stored name and becomes the default; the saved city
    // becomes the last city.
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::DesignerNames)).toStringList(),
        (QStringList { "Анна", "Борис" }));
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::DefDesigner)).toString(), QStringLiteral("Борис"));
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::DefCity)).toString(), QStringLiteral("Тверь"));

    // An empty designer is remembered as empty; an empty city leaves the last one.
    DeliveryAndAssemblingForm next(nullptr, project.get(), 1000);
    KeepOrders(&next, project.get());
    // A new form over the saved project shows the saved designer, kilometres and multi-line notes.
    QCOMPARE(Child<QComboBox>(&next, "designer")->currentText(), QStringLiteral("Борис"));
    QCOMPARE(Child<QDoubleSpinBox>(&next, "kilometersBox")->value(), 12.0);
    QCOMPARE(Child<QTextEdit>(&next, "notesEdit")->toPlainText(), QStringLiteral("две\nстроки"));
    Child<QComboBox>(&next, "designer")->setEditText(QString());
    Child<QComboBox>(&next, "city")->setEditText(QString());
    next.SaveData();
    // The default designer is stored as an empty string rather than removed; the "x" fallback
    // would show a removed key.
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::DefDesigner), QStringLiteral("x")).toString(), QString());
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::DefCity)).toString(), QStringLiteral("Тверь"));
    // An empty designer adds no entry to the names list.
    QCOMPARE(QSettings().value(QLatin1String(tvp::keys::DesignerNames)).toStringList().size(), 2);

    // The form itself only reads the project: saved with no one keeping it, the tree stays.
    auto unkept = Project();
    DeliveryAndAssemblingForm alone(nullptr, unkept.get(), 1000);
    FillRequired(alone);
    alone.SaveData();
    // Neither the texts nor the services directory reach a project that nobody keeps.
    QVERIFY(!unkept->HasValue(QStringLiteral("orderNumber")) && !unkept->HasValue(QStringLiteral("customer")));
    QVERIFY(!unkept->FindDir(QStringLiteral("services")));
}

// The form and the order record agree on every key and type: what the form saves reads back as
// the form shows it, and a record written to a project opens in the form as it was written.
void TestDeliveryAndAssemblingForm::recordOfTheForm()
{
    auto project = Project();
    {
        DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
        KeepOrders(&form, project.get());
        FillRequired(form);
        Child<QLineEdit>(&form, "customerEmail")->setText(QStringLiteral("a@b.c"));
        Child<QLineEdit>(&form, "customerWorkEdit")->setText(QStringLiteral("2"));
        Child<QLineEdit>(&form, "entranceNumber")->setText(QStringLiteral("2Б"));
        Child<QSpinBox>(&form, "floorBox")->setValue(6);
        Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(13);
        Child<QSpinBox>(&form, "boxNumberBox")->setValue(3);
        Child<QTextEdit>(&form, "notesEdit")->setPlainText(QStringLiteral("две\nстроки"));
        // Row 1 gets a count of 4, read back below as the name and count pair at index 1 of the
        // record's services.
        Child<QTableWidget>(&form, "assemblingServicesWidget")->item(1, 2)->setText(QStringLiteral("4"));
        form.SaveData();
        const OrderRecord saved = OrderRecord::Read(project.get());
        QCOMPARE(saved.entranceNumber, QStringLiteral("2Б"));
        QCOMPARE(saved.suburbKilometers, 13.0);
        QCOMPARE(saved.services.value(1), qMakePair(QStringLiteral("Подключение света"), 4));
        // What the form holds in memory equals what it saved and OrderRecord::Read read back.
        QVERIFY(saved == form.GetRecord());
    }

    // Every field gets a value other than its default, so any key on which the form and the record
    // disagree shows up after the round trip.
    OrderRecord record;
    record.orderNumber = QStringLiteral("7");
    record.date = QStringLiteral("03.04.2026 05:06:07");
    record.designer = QStringLiteral("Анна");
    record.notes = QStringLiteral("а\nб");
    record.customer = QStringLiteral("Петров");
    record.email = QStringLiteral("p@q.r");
    record.mobilePhone = QStringLiteral("1");
    record.homePhone = QStringLiteral("2");
    record.workPhone = QStringLiteral("3");
    record.city = QStringLiteral("Тула");
    record.street = QStringLiteral("Ленина");
    record.house = QStringLiteral("9");
    record.entranceNumber = QStringLiteral("4");
    record.apartment = QStringLiteral("12");
    record.entranceCipher = QStringLiteral("К5");
    record.floorNumber = 3;
    record.metro = QStringLiteral("Сокол");
    record.mapFileData = Png(4, 3, Qt::red);
    record.deliveryType = 1;
    record.citySector = 2;
    record.deliveryFromCarToEntranceType = 1;
    record.suburbKilometers = 20;
    record.riseType = 1;
    record.liftType = 4;
    record.boxNumber = 2;
    record.assemblingType = 1;
    record.ceilingHeight = 280;
    record.services = { { QStringLiteral("Навеска полок"), 2 }, { QStringLiteral("Подключение света"), 0 } };
    const auto written = Project();
    // Writing the record and reading it back returns an equal record.
    record.Write(written.get());
    QVERIFY(OrderRecord::Read(written.get()) == record);
    // Order number and entrance are stored as text, floor and lift as ints and kilometres as a
    // float, the same types saveData checks for the form's own save.
    for (QLatin1String key : { tvp::order_keys::OrderNumber, tvp::order_keys::EntranceNumber })
        QCOMPARE(written->GetValues().value(key).type, ValUnicodeString);
    for (QLatin1String key : { tvp::order_keys::FloorNumber, tvp::order_keys::LiftType })
        QCOMPARE(written->GetValues().value(key).type, ValInt);
    QCOMPARE(written->GetValues().value(tvp::order_keys::SuburbKilometers).type, ValFloat);

    DeliveryAndAssemblingForm form(nullptr, written.get(), 1000);
    OrderRecord shown = form.GetRecord();
    // Not in the form: the project options edit these.
    shown.building = record.building;
    shown.customerAdditionalInfo = record.customerAdditionalInfo;
    QVERIFY(shown == record);
}

// Each row writes the entrance, and in some rows the floor, in one stored type: Unicode text, int
// or 8-bit string. Read must turn each into the record's text entrance and int floor. A null floor
// means the floor key is not written and the floor reads as 0.
void TestDeliveryAndAssemblingForm::recordOfOlderFiles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("entrance");
    QTest::addColumn<QString>("entranceText");
    QTest::addColumn<QByteArray>("floor");
    QTest::addColumn<int>("floorNumber");
    QTest::newRow("texts as the form writes them") << int(ValUnicodeString) << QByteArray("3а") << "3а" << QByteArray() << 0;
    QTest::newRow("an entrance kept as a number") << int(ValInt) << QByteArray("5") << "5" << QByteArray() << 0;
    // An int entrance of 0 reads as an empty entrance, not as "0".
    QTest::newRow("no entrance kept as 0") << int(ValInt) << QByteArray("0") << "" << QByteArray() << 0;
    // The 8-bit floor " 7 " reads as 7, so the spaces around the number do not stop the
    // conversion.
    QTest::newRow("8-bit texts") << int(ValString) << QByteArray("2") << "2" << QByteArray(" 7 ") << 7;
    QTest::newRow("a floor kept as text") << int(ValUnicodeString) << QByteArray("1") << "1" << QByteArray("12") << 12;
}

void TestDeliveryAndAssemblingForm::recordOfOlderFiles()
{
    QFETCH(int, type);
    QFETCH(QByteArray, entrance);
    QFETCH(QString, entranceText);
    QFETCH(QByteArray, floor);
    QFETCH(int, floorNumber);
    // A bare ValDir with no fixture data, so only the keys written here exist.
    ValDir project(nullptr, QStringLiteral("scene"));
    // set writes the value in the row's type; for int rows the bytes go through toInt.
    const auto set = [&](QLatin1String key, const QByteArray& value) {
        if (type == ValInt)
            project.SetInt(key, value.toInt());
        else if (type == ValString)
            project.SetString(key, QString::fromLatin1(value));
        else
            project.SetUnicodeString(key, QString::fromUtf8(value));
    };
    set(tvp::order_keys::EntranceNumber, entrance);
    if (!floor.isNull())
        set(tvp::order_keys::FloorNumber, floor);
    // The customer is written only in the text rows, and the int rows expect an empty customer.
    if (type != ValInt)
        set(tvp::order_keys::Customer, "Petrov");
    const OrderRecord record = OrderRecord::Read(&project);
    QCOMPARE(record.entranceNumber, entranceText);
    QCOMPARE(record.floorNumber, floorNumber);
    QCOMPARE(record.customer, type != ValInt ? QStringLiteral("Petrov") : QString());
    // Reading from no project gives a default record.
    QVERIFY(OrderRecord::Read(nullptr) == OrderRecord());
}

// The customer's contacts, composed once for every document: the filled ones in their order.
void TestDeliveryAndAssemblingForm::contactLine()
{
    OrderRecord record;
    // A record with no contacts gives an empty line.
    QCOMPARE(record.ContactLine(OrderRecord::ContactStyle::Html), QString());
    // Html escapes the angle brackets in values and puts each label in bold, while Plain leaves
    // the value's characters as they are.
    record.email = QStringLiteral("a<b>@c");
    record.workPhone = QStringLiteral("+7 495 1");
    // Each label with its value on one line: a line breaks only after a contact's comma.
    QCOMPARE(record.ContactLine(OrderRecord::ContactStyle::Html),
        QStringLiteral("<b>e-mail:</b>&nbsp;a&lt;b&gt;@c, <b>Раб.&nbsp;тел.:</b>&nbsp;+7&nbsp;495&nbsp;1"));
    // Plain joins the label and its value with U+00A0 instead of &nbsp;.
    QCOMPARE(record.ContactLine(OrderRecord::ContactStyle::Plain),
        QStringLiteral("e-mail:\u00a0a<b>@c, Раб.\u00a0тел.:\u00a0+7\u00a0495\u00a01"));
    // With all four set, the order is e-mail, mobile, home, work, not the order in which the
    // fields were assigned.
    record.mobilePhone = QStringLiteral("1");
    record.homePhone = QStringLiteral("2");
    // The expected line turns every space into a no-break space and then restores the ordinary
    // space after each comma, the only place a line may break.
    QCOMPARE(record.ContactLine(OrderRecord::ContactStyle::Plain),
        QString::fromUtf8("e-mail: a<b>@c, Моб. тел.: 1, Дом. тел.: 2, Раб. тел.: +7 495 1")
            .replace(QLatin1Char(' '), QChar::Nbsp)
            .replace(QStringLiteral(",\u00a0"), QStringLiteral(", ")));
}

// Dealer rates, a gross cost with kopecks and every cost chosen. Each total must equal the sum of
// the labels it adds up, compared in kopecks so rounding in the form shows as a mismatch.
void TestDeliveryAndAssemblingForm::labelsAddUp()
{
    Constants c;
    // The rates are written with comma and point decimal marks mixed.
    c.carry = QStringLiteral("1,3");
    c.riseNoLift = QStringLiteral("0.7");
    c.outOfCity = QStringLiteral("3.3");
    c.suburb = QStringLiteral("17,5");
    c.minimum = QStringLiteral("1000");
    // divide makes the form show the delivery price split in two.
    c.divide = true;
    auto project = Project(c);
    // A gross cost with kopecks, so the percentage costs do not come out round.
    DeliveryAndAssemblingForm form(nullptr, project.get(), 12345.67);
    FillRequired(form);
    ChooseEveryCost(form);

    QCOMPARE(Child<QLabel>(&form, "grossCostOrder")->text(), QStringLiteral("12\u00A0345,67"));
    // Split delivery: 300 shown and charged as 150 and 150.
    QCOMPARE(Child<QLabel>(&form, "deliveryCostLabel")->text(), QStringLiteral("150"));
    QCOMPARE(Child<QLabel>(&form, "assemblingPriceLabel")->text(), QStringLiteral("150"));
    QCOMPARE(Money(Child<QLabel>(&form, "deliveryTotalLabel")),
        Money(Child<QLabel>(&form, "deliveryCostLabel")) + Money(Child<QLabel>(&form, "suburbDeliveryCostLabel"))
            + Money(Child<QLabel>(&form, "deliveryFromCarToEntranceCostLabel")));
    // 5250 kopecks is 52,50, the suburb rate 17,5 times 3.
    QCOMPARE(Money(Child<QLabel>(&form, "suburbDeliveryCostLabel")), qint64(5250));
    // The rise total equals the no-lift cost alone, so no other lifting line is added here.
    QCOMPARE(
        Money(Child<QLabel>(&form, "riseTotalLabel")), Money(Child<QLabel>(&form, "riseWithoutElevatorCostLabel")));
    // 120050 kopecks is the 1 200,50 of the light-connection service, counted in the assembling
    // total.
    QCOMPARE(Money(Child<QLabel>(&form, "assemblingTotalLabel")),
        Money(Child<QLabel>(&form, "assemblingPriceLabel")) + Money(Child<QLabel>(&form, "outCityAssemblingCostLabel"))
            + qint64(120050));
    QCOMPARE(Money(Child<QLabel>(&form, "totalLabel")),
        Money(Child<QLabel>(&form, "deliveryTotalLabel")) + Money(Child<QLabel>(&form, "riseTotalLabel"))
            + Money(Child<QLabel>(&form, "assemblingTotalLabel")));
    QCOMPARE(Money(Child<QLabel>(&form, "servicesTotalLabel")), qint64(120050));
    // The total to pay is the gross cost plus the delivery, lifting and assembling total.
    QCOMPARE(Money(Child<QLabel>(&form, "orderTotalLabel")),
        Money(Child<QLabel>(&form, "grossCostOrder")) + Money(Child<QLabel>(&form, "totalLabel")));
    // The floor count is written with its unit after a no-break space.
    QCOMPARE(Child<QLabel>(&form, "floorNumberLabel1")->text(), QStringLiteral("3\u00A0эт."));
}

// Each sum beside the title that says what it sums, in both languages: the furniture before and
// after its discount, the extra services, the delivery with lifting and assembling, and all the
// customer pays.
void TestDeliveryAndAssemblingForm::figuresSayWhatTheySum_data()
{
    // Each row gives a title label and a figure label by object name, and the text the two make
    // joined by a space.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("shown");
    // The title and the figure as shown, '_' a no-break space, '|' between Russian and English.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        { "label_87", "grossCostOrder", "Стоимость мебели без скидки: 10_000|Furniture before discount: 10,000" },
        { "discountTitleLabel", "discountLabel", "Скидка 12,5_%: 1_250|Discount 12.5%: 1,250" },
        { "furnitureCostTitleLabel", "furnitureCostLabel",
            "Стоимость мебели со скидкой: 8_750|Furniture after discount: 8,750" },
        { "servicesTotalTitleLabel", "servicesTotalLabel",
            "Итого за дополнительные услуги: 1_500,50|Extra services total: 1,500.50" },
        { "label", "totalLabel",
            "Итого за доставку, подъем и сборку: 2_800,50|Delivery, lifting and assembling total: 2,800.50" },
        { "orderTotalTitleLabel", "orderTotalLabel",
            "Итого к оплате за мебель и услуги: 11_550,50|Total to pay for the furniture and services: 11,550.50" },
    };
    // Each source row yields a Russian and an English data row; '_' becomes a no-break space
    // before the split at '|'.
    for (const auto& [title, figure, texts] : rows) {
        const QStringList shown
            = QString::fromUtf8(texts).replace(QLatin1Char('_'), QChar::Nbsp).split(QLatin1Char('|'));
        QTest::addRow("ru %s", figure) << int(tvp::Language::Russian) << title << figure << shown.at(0);
        QTest::addRow("en %s", figure) << int(tvp::Language::English) << title << figure << shown.at(1);
    }
}

void TestDeliveryAndAssemblingForm::figuresSayWhatTheySum()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, figure);
    QFETCH(QString, shown);
    // Pricing passed separately from the gross cost: a 12.5 % discount of 10 000 is 1 250, which
    // leaves 8 750 for the furniture.
    orders::OrderPricing pricing;
    pricing.grossCost = 10000;
    pricing.furnitureCost = 8750;
    pricing.discount = 12.5;
    auto project = Project();
    fixture::UseDocumentLanguage(tvp::Language(language));
    // qScopeGuard restores Russian even when a QCOMPARE returns early, so the next row starts from
    // Russian.
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    DeliveryAndAssemblingForm form(nullptr, project.get(), pricing);
    FillRequired(form);
    // Delivery 300 (the order is above the minimum) and assembling 1 000 with both services.
    auto* table = Child<QTableWidget>(&form, "assemblingServicesWidget");
    // 2 × 150 plus 1 × 1 200,50 gives the 1 500,50 for services; with delivery 300 and assembling
    // 1 000 the total comes to 2 800,50, and 8 750 + 2 800,50 = 11 550,50 to pay.
    SetCell(table, 0, 2, QStringLiteral("2"));
    SetCell(table, 1, 2, QStringLiteral("1"));
    // The object names come from the data as QString and are converted to Latin-1 for Child.
    const auto* titleLabel = Child<QLabel>(&form, title.toLatin1().constData());
    const auto* figureLabel = Child<QLabel>(&form, figure.toLatin1().constData());
    // Both labels must be visible to the form, so a title hidden beside a shown figure fails here
    // too.
    QVERIFY(titleLabel->isVisibleTo(&form) && figureLabel->isVisibleTo(&form));
    QCOMPARE(titleLabel->text() + QLatin1Char(' ') + figureLabel->text(), shown);
}

// Counts with their words in the language's plural forms: the elements lifted and the floors.
void TestDeliveryAndAssemblingForm::countsInPlural_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("floors");
    const auto ru = int(tvp::Language::Russian);
    const auto en = int(tvp::Language::English);
    // The Russian rows cover the forms chosen by the last digits: 1 and 21 give "элемент", 2 gives
    // "элемента", 5 and 11 give "элементов", and the abbreviation "эт." never changes. The English
    // rows use the singular only for 1.
    const std::tuple<int, int, const char*, const char*> rows[] = {
        { ru, 1, "1 элемент", "1 эт." },
        { ru, 2, "2 элемента", "2 эт." },
        { ru, 5, "5 элементов", "5 эт." },
        { ru, 11, "11 элементов", "11 эт." },
        { ru, 21, "21 элемент", "21 эт." },
        { en, 1, "1 element", "1 floor" },
        { en, 2, "2 elements", "2 floors" },
        { en, 5, "5 elements", "5 floors" },
        { en, 21, "21 elements", "21 floors" },
    };
    for (const auto& [language, count, elements, floors] : rows) {
        QTest::addRow("%s %d", language == ru ? "ru" : "en", count)
            << language << count << QString::fromUtf8(elements) << QString::fromUtf8(floors);
    }
}

void TestDeliveryAndAssemblingForm::countsInPlural()
{
    QFETCH(int, language);
    QFETCH(int, count);
    QFETCH(QString, elements);
    QFETCH(QString, floors);
    auto project = Project();
    // As the program installs its texts: the Russian catalogue holds the Russian plural forms.
    fixture::UseProgramLanguage(tvp::Language(language));
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    DeliveryAndAssemblingForm form(nullptr, project.get(), 1000);
    FillRequired(form);
    // Lifting with a passenger lift, so the count of elements lifted and its floor label are in
    // use.
    Child<QComboBox>(&form, "riseBox")->setCurrentIndex(1);
    Child<QComboBox>(&form, "elevatorTypeBox")->setCurrentIndex(2);
    Child<QSpinBox>(&form, "boxNumberBox")->setValue(count);
    // The floor is set to count + 1 because the label shows the floors lifted: at floor 22 it
    // reads 21 floors.
    Child<QSpinBox>(&form, "floorBox")->setValue(count + 1);
    QCOMPARE(Child<QSpinBox>(&form, "boxNumberBox")->text(), elements);
    QCOMPARE(Child<QLabel>(&form, "floorNumberLabel2")->text(), QString(floors).replace(QLatin1Char(' '), QChar::Nbsp));
    // The document text from CountText must match the spin box's words, with a no-break space.
    QCOMPARE(OrderDocument::CountText(OrderDocument::Counted::Elements, count),
        QString(elements).replace(QLatin1Char(' '), QChar::Nbsp));
}

// Every figure the form shows says what it is in: a bare amount has its currency beside it, and
// whatever follows a "×" carries its unit (floors, kilometres, elements, a percentage).
void TestDeliveryAndAssemblingForm::everyFigureHasItsUnit()
{
    // Gathers every visible label and spin box and finds the widgets to the right of each on the
    // same row by their geometry. A bare amount label with no "руб"/"RUB" label right after it is
    // a fault, and so is a figure after a "×" that carries no unit.
    auto project = Project();
    QScrollArea area;
    DeliveryAndAssemblingForm* form = ShowInArea(area, project.get());
    QVERIFY(form);
    FillRequired(*form);
    ChooseEveryCost(*form);
    // Matches a bare amount: an optional minus, then digits, spaces, commas and points, ending in
    // a digit. "1 200,50" matches, while "2,5 %" and "3 км" do not.
    static const QRegularExpression bare(QStringLiteral("^-?[\\d\\x{00A0} ,.]*\\d$"));
    static const QRegularExpression unit(QStringLiteral("^(руб|RUB)"));
    // Any letter or a percent sign counts as a unit.
    static const QRegularExpression hasUnit(QStringLiteral("[\\p{L}%]"));
    QStringList faults;
    int multipliers = 0;
    // Checked for two lift choices, since no lift and a lift between floors each show rows the
    // other hides.
    for (const int lift : { 1, 4 }) {
        Child<QComboBox>(form, "elevatorTypeBox")->setCurrentIndex(lift);
        // Lets the frames shown or hidden by the lift change lay out before their geometry is
        // read.
        QApplication::processEvents();
        // The shown labels and spin boxes of each row, left to right.
        QList<QWidget*> shown;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(form) && (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)))
                shown << widget;
        }
        // Maps each widget's rectangle into the form's coordinates, so widgets inside different
        // frames can be compared.
        const auto box = [form](const QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
        // The widgets that start at or past this one's right edge and whose vertical centre lies
        // within its height, sorted left to right.
        const auto rightOf = [&](const QWidget* widget) {
            QList<QWidget*> row;
            const QRect at = box(widget);
            for (QWidget* other : std::as_const(shown)) {
                const QRect rect = box(other);
                if (other != widget && rect.left() >= at.right() && rect.center().y() >= at.top()
                    && rect.center().y() <= at.bottom())
                    row << other;
            }
            std::sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) { return box(a).left() < box(b).left(); });
            return row;
        };
        const auto text = [](const QWidget* w) {
            const auto* label = qobject_cast<const QLabel*>(w);
            return label ? label->text() : qobject_cast<const QAbstractSpinBox*>(w)->text();
        };
        for (QWidget* widget : std::as_const(shown)) {
            const QList<QWidget*> row = rightOf(widget);
            // Only labels count as bare amounts, since a spin box shows its own suffix.
            if (bare.match(text(widget)).hasMatch() && qobject_cast<QLabel*>(widget)
                && (row.isEmpty() || !unit.match(text(row.first())).hasMatch()))
                faults << widget->objectName() + QStringLiteral(" \"") + text(widget) + QLatin1Char('"');
            if (text(widget).trimmed() != QStringLiteral("×"))
                continue;
            ++multipliers;
            // The first figure after the sign, with the label beside it when it is bare.
            const auto figure = std::find_if(row.cbegin(), row.cend(),
                [&](QWidget* w) { return text(w).contains(QRegularExpression(QStringLiteral("\\d"))); });
            if (figure == row.cend())
                continue;
            QString read = text(*figure);
            // A bare figure is read together with its right neighbour, so "3" beside "эт." reads
            // as "3 эт.".
            if (bare.match(read).hasMatch() && figure + 1 != row.cend())
                read += QLatin1Char(' ') + text(*(figure + 1));
            // The leading number is stripped and the rest must hold a letter or "%": "3 км"
            // passes, while "1 200" alone fails.
            if (!read.remove(QRegularExpression(QStringLiteral("^[\\d\\x{00A0} ,.]+"))).contains(hasUnit))
                faults << QStringLiteral("× ") + (*figure)->objectName() + QStringLiteral(" \"") + text(*figure)
                        + QLatin1Char('"');
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // At least 8 "×" signs over both rounds, so the check cannot pass by finding no signs at all.
    QVERIFY2(multipliers >= 8, qPrintable(QString::number(multipliers)));
}

// Every amount, rate and unit the form shows, as the documents write them in the program's
// language: money grouped by thousands with kopecks of two digits or none, the dealer's rates
// with the language's decimal mark and percentages with their sign, whatever mark the dealer
// data use.
void TestDeliveryAndAssemblingForm::amountsAsWritten_data()
{
    // Each row names a widget (or one of two table cells) and its text in one language.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    // '_' stands for a no-break space, '|' separates the Russian and the English text.
    const std::pair<const char*, const char*> rows[] = {
        { "grossCostOrder", "106_548|106,548" },
        { "grossOrderCostLabel1", "106_548|106,548" },
        { "grossOrderCostLabel4", "106_548|106,548" },
        { "label_88", "руб.|RUB" },
        { "deliveryCostLabel", "2_450,50|2,450.50" },
        { "suburbDeliveryPriceLabel", "17,50|17.50" },
        { "suburbDeliveryCostLabel", "52,50|52.50" },
        { "deliveryFromCarToEntrancePriceLabel", "2,5_%|2.5%" },
        { "deliveryFromCarToEntranceCostLabel", "2_663,70|2,663.70" },
        { "deliveryTotalLabel", "5_166,70|5,166.70" },
        { "riseWithoutElevatorPriceLabel", "0,7_%|0.7%" },
        { "riseWithoutElevatorCostLabel", "2_237,51|2,237.51" },
        { "riseOfBigBoxesPriceLabel", "1_200|1,200" },
        { "riseOneFloorPriceLabel", "0,5_%|0.5%" },
        { "riseTotalLabel", "2_237,51|2,237.51" },
        { "assemblingPriceLabel", "1_700,50|1,700.50" },
        { "outCityAssemblingPriceLabel", "3,3_%|3.3%" },
        { "outCityAssemblingCostLabel", "3_516,08|3,516.08" },
        { "assemblingTotalLabel", "6_417,08|6,417.08" },
        { "totalLabel", "13_821,29|13,821.29" },
        { "servicesTotalLabel", "1_200,50|1,200.50" },
        { "orderTotalLabel", "120_369,29|120,369.29" },
        { "floorNumberLabel1", "3_эт.|3_floors" },
        { "price of a service", "1_200,50|1,200.50" },
        { "cost of a service", "1_200,50|1,200.50" },
    };
    // '_' becomes a no-break space, then the text splits at '|' into the Russian and English rows.
    // Worked through for a 106 548 order: 2,5 % gives 2 663,70 and the delivery total is 2 450,50
    // + 52,50 + 2 663,70 = 5 166,70. 0,7 % over 3 floors gives 2 237,51 and 3,3 % gives 3 516,08.
    // Assembling is 1 700,50 + 3 516,08 + 1 200,50 = 6 417,08, and the grand total 5 166,70 + 2
    // 237,51 + 6 417,08 = 13 821,29.
    for (const auto& [widget, texts] : rows) {
        const QStringList shown = QString::fromUtf8(texts).replace(QLatin1Char('_'), QChar::Nbsp).split(QLatin1Char('|'));
        QTest::addRow("ru %s", widget) << int(tvp::Language::Russian) << QString::fromLatin1(widget) << shown.at(0);
        QTest::addRow("en %s", widget) << int(tvp::Language::English) << QString::fromLatin1(widget) << shown.at(1);
    }
}

void TestDeliveryAndAssemblingForm::amountsAsWritten()
{
    QFETCH(int, language);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    // Dealer data with mixed decimal marks; the shown rates must use the language's own mark
    // whatever the data use.
    auto project = Project(MixedMarks());
    fixture::UseDocumentLanguage(tvp::Language(language));
    QString text;
    {
        DeliveryAndAssemblingForm form(nullptr, project.get(), 106548);
        FillRequired(form);
        ChooseEveryCost(form);
        const QTableWidget* services = Child<QTableWidget>(&form, "assemblingServicesWidget");
        // Both cell rows read row 1, the light connection with count 1, where price and cost are
        // both 1 200,50.
        if (widget == QLatin1String("price of a service"))
            text = Cell(services, 1, 1);
        else if (widget == QLatin1String("cost of a service"))
            text = Cell(services, 1, 3);
        else
            text = Child<QLabel>(&form, widget.toLatin1().constData())->text();
    }
    fixture::UseDocumentLanguage(tvp::Language::Russian);
    QCOMPARE(text, shown);
}

// Every "руб." stands apart from the amount before it, as "2 450,50 руб." (the grand total once
// read "2450.5руб.").
void TestDeliveryAndAssemblingForm::unitsApartFromAmounts()
{
    // For each visible label that starts with "руб", finds the nearest visible label to its left
    // on the same row and requires a gap of more than 2 pixels between them.
    auto project = Project();
    QScrollArea area;
    DeliveryAndAssemblingForm* form = ShowInArea(area, project.get());
    QVERIFY(form);
    FillRequired(*form);
    // Carry to the entrance, lifting and 3 km are set so that their cost rows, each with a unit,
    // are shown.
    Child<QComboBox>(form, "deliveryFromCarToEntranceBox")->setCurrentIndex(1);
    Child<QComboBox>(form, "riseBox")->setCurrentIndex(1);
    Child<QDoubleSpinBox>(form, "kilometersBox")->setValue(3);
    QSet<QString> checked;
    // Without a lift, and with a lift between floors: each shows its own rows.
    for (const int lift : { 1, 4 }) {
        Child<QComboBox>(form, "elevatorTypeBox")->setCurrentIndex(lift);
        QApplication::processEvents();
        const QList<QLabel*> labels = form->findChildren<QLabel*>();
        for (const QLabel* unit : labels) {
            if (!unit->text().startsWith(QStringLiteral("руб")) || !unit->isVisibleTo(form))
                continue;
            const QRect box(unit->mapTo(form, QPoint(0, 0)), unit->size());
            const QLabel* before = nullptr;
            QRect beforeBox;
            for (const QLabel* other : labels) {
                const QRect rect(other->mapTo(form, QPoint(0, 0)), other->size());
                // Skips the unit itself, hidden labels, labels whose right edge passes the unit's
                // left edge, and labels that share no height with it.
                if (other == unit || !other->isVisibleTo(form) || rect.right() > box.left() || rect.bottom() < box.top()
                    || rect.top() > box.bottom())
                    continue;
                // Keeps the label whose right edge comes closest to the unit.
                if (!before || rect.right() > beforeBox.right()) {
                    before = other;
                    beforeBox = rect;
                }
            }
            QVERIFY2(before, qPrintable(unit->objectName()));
            QVERIFY2(box.left() - beforeBox.right() > 2,
                qPrintable(QStringLiteral("%1 \"%2\" against %3").arg(before->objectName(), before->text(), unit->objectName())));
            checked << unit->objectName();
        }
    }
    // At least 18 distinct unit labels over both rounds, so a layout that hides most rows cannot
    // pass unnoticed.
    QVERIFY2(checked.size() >= 18, qPrintable(QStringList(checked.values()).join(QLatin1Char(' '))));
}

// A project built without dealer data: building the form fails a check, yet the form still works,
// with no service rows, all costs at 0, an empty pick-up address and a non-empty document.
void TestDeliveryAndAssemblingForm::withoutDealer()
{
    auto project = Project(Constants(), false);
    LogCapture log;
    DeliveryAndAssemblingForm form(nullptr, project.get(), 5000);
    QVERIFY(tvpCheckFailed());
    QCOMPARE(Child<QTableWidget>(&form, "assemblingServicesWidget")->rowCount(), 0);
    FillRequired(form);
    Child<QDoubleSpinBox>(&form, "kilometersBox")->setValue(5);
    QCOMPARE(Child<QLabel>(&form, "totalLabel")->text(), QStringLiteral("0"));
    // GetCosts agrees with the shown total of 0, even with kilometres set.
    QCOMPARE(form.GetCosts().totalCost, 0.0);
    // Picking up from a shop the project knows nothing of gives an empty address.
    Child<QComboBox>(&form, "deliveryBox")->setCurrentIndex(2);
    QVERIFY(Child<QLineEdit>(&form, "street")->text().isEmpty());
    QVERIFY(!form.MakeDaoDocument().isEmpty());
}

// Return in a field of the form must not press the dialog's default OK, and Escape must not close
// the dialog. The key is logged by name, but the field's text never appears in the log.
void TestDeliveryAndAssemblingForm::keysStayInForm()
{
    auto project = Project();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new DeliveryAndAssemblingForm(&dialog, project.get(), 1000);
    layout->addWidget(form);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // The default button would take Return unless the form handles the key first.
    ok->setDefault(true);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    // accept would hide the dialog, so isVisible shows whether OK fired.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Delivery to the customer shows the address rows, the street among them.
    Child<QComboBox>(form, "deliveryBox")->setCurrentIndex(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The keys go to the fields themselves, and the focus is read as the dialog's focus child:
    // neither needs the dialog to be the active window.
    Child<QLineEdit>(form, "street")->setFocus();
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(form, "street")));
    Child<QLineEdit>(form, "street")->setText(QStringLiteral("Тайная улица"));

    // Captured from here on, so the log holds only the lines from the key handling.
    LogCapture log;
    QTest::keyClick(Child<QLineEdit>(form, "street"), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(pressed.count(), 0);
    // Return moves the focus away from the street, to another field.
    QVERIFY(dialog.focusWidget() != Child<QLineEdit>(form, "street"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(log.Lines().join(QLatin1Char('\n')).contains(QLatin1String("key = Return")));
    // The typed street never reaches the log.
    QVERIFY(!log.Lines().join(QLatin1Char('\n')).contains(QLatin1String("Тайная")));
}

void TestDeliveryAndAssemblingForm::wheelScrollsTheForm()
{
    auto project = Project();
    QScrollArea area;
    // A resizable area makes the form follow the area's width, while its height still exceeds the
    // 400-pixel view.
    area.setWidgetResizable(true);
    auto* form = new DeliveryAndAssemblingForm(nullptr, project.get(), 1000);
    area.setWidget(form);
    Child<QComboBox>(form, "deliveryBox")->setCurrentIndex(1);
    Child<QComboBox>(form, "riseBox")->setCurrentIndex(1);
    area.resize(700, 400);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Sends one notch of the wheel downwards (-120) straight to the field, at its centre.
    const auto wheelOn = [](QWidget* field) {
        const QPoint centre = field->rect().center();
        QWheelEvent wheel(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    };
    QAbstractSpinBox* floor = Child<QSpinBox>(form, "floorBox");
    // Two combo boxes and the floor spin box, none of which has the focus yet.
    for (QWidget* field : std::initializer_list<QWidget*> {
             Child<QComboBox>(form, "riseBox"), Child<QComboBox>(form, "deliveryBox"), floor }) {
        // Brings the field into view first, so the scroll before and after can be compared.
        area.ensureWidgetVisible(field);
        const int scroll = area.verticalScrollBar()->value();
        // -1 for the spin box, which has no index; its value is checked separately.
        const int index = qobject_cast<QComboBox*>(field) ? qobject_cast<QComboBox*>(field)->currentIndex() : -1;
        const int value = Child<QSpinBox>(form, "floorBox")->value();
        QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
        // Without the focus the field keeps its value and the form scrolls.
        wheelOn(field);
        if (auto* box = qobject_cast<QComboBox*>(field))
            QCOMPARE(box->currentIndex(), index);
        QCOMPARE(Child<QSpinBox>(form, "floorBox")->value(), value);
        // The area must scroll down, or already be at its maximum, where it cannot scroll further.
        QVERIFY2(area.verticalScrollBar()->value() > scroll || scroll == area.verticalScrollBar()->maximum(),
                 qPrintable(field->objectName()));
    }
    // With the focus the wheel is the field's.
    Activate(&area);
    floor->setFocus();
    QVERIFY(floor->hasFocus());
    // Set after the focus, so the value before the wheel event is known.
    Child<QSpinBox>(form, "floorBox")->setValue(5);
    const int scroll = area.verticalScrollBar()->value();
    wheelOn(floor);
    // With the focus, one notch down lowers the floor by one step to 4, and the area stays where
    // it was.
    QCOMPARE(Child<QSpinBox>(form, "floorBox")->value(), 4);
    QCOMPARE(area.verticalScrollBar()->value(), scroll);
}

void TestDeliveryAndAssemblingForm::emptyPasteIntoEveryTextField_data()
{
    // The form and the two dialogs whose text fields the same guard covers.
    QTest::addColumn<QString>("form");
    QTest::newRow("order form") << QStringLiteral("order");
    QTest::newRow("project options") << QStringLiteral("options");
    QTest::newRow("dealer data") << QStringLiteral("dealer");
}

void TestDeliveryAndAssemblingForm::emptyPasteIntoEveryTextField()
{
    QFETCH(QString, form);
    // The text fields guarded as the program guards them, from its start.
    tvp::GuardTextFields();
    auto project = Project();
    // The dealer dialog edits a directory of its own, outside the project.
    ValDir dealer(nullptr, QStringLiteral("Dealer"));
    std::unique_ptr<QWidget> window;
    if (form == QLatin1String("order"))
        window = std::make_unique<DeliveryAndAssemblingForm>(nullptr, project.get(), 1000);
    else if (form == QLatin1String("options"))
        window = std::make_unique<ProjectOptionsDialog>(nullptr, project->FindDir(QStringLiteral("Options")));
    else
        window = std::make_unique<DealerInfoDialog>(nullptr, &dealer, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // A fresh desktop: nothing owns the X selection PRIMARY (nor the clipboard), so a middle
    // click gets selection data without a single format.
    int fields = 0;
    // For every editable text field, every way of pasting with no data must leave the text as it
    // was.
    for (QWidget* field : fixture::EditableTextFields(window.get())) {
        fixture::RevealField(field);
        const QString before = fixture::FieldText(field);
        for (const fixture::PasteWay way : fixture::EveryPasteWay) {
            // The context menu of a disabled field offers nothing to choose.
            if (!fixture::PasteInto(field, way, fixture::PasteData::Nothing))
                QCOMPARE(way, fixture::PasteWay::ContextMenu);
            // The text is compared after each way, so a single way that changes it fails at that
            // field.
            QCOMPARE(fixture::FieldText(field), before);
        }
        ++fields;
    }
    // At least one field must be found, so the loop cannot pass without checking anything.
    QVERIFY(fields > 0);

    // Text in the selection still comes in with a middle click, as plain text.
    QTextEdit* first = window->findChild<QTextEdit*>();
    QVERIFY(first);
    fixture::RevealField(first);
    first->setReadOnly(false);
    first->setEnabled(true);
    first->clear();
    // setMimeData takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(fixture::PastedLine);
    // The data also carry HTML, yet only the plain text must arrive.
    data->setHtml(QStringLiteral("<b>%1</b>").arg(fixture::PastedLine));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data, QClipboard::Selection);
    QTRY_VERIFY(first->isVisible());
    // On X11 a middle click pastes from the Selection, not from the clipboard.
    QTest::mouseClick(first->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_COMPARE(first->toPlainText(), fixture::PastedLine);
    // Clearing the Selection afterwards keeps the pasted line away from later tests.
    clipboard->clear(QClipboard::Selection);
}

// QTEST_MAIN creates the application after calling initMain and runs the slots; the moc include
// builds the Q_OBJECT class declared in this source.
QTEST_MAIN(TestDeliveryAndAssemblingForm)
#include "test_delivery_and_assembling_form.moc"
