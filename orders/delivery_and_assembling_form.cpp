/*
 * Shows and edits an order's customer, address, delivery, rise, assembling and services choices
 * for a project, and prices them from the dealer's constants and the furniture pricing it is
 * given. Build reads the stored OrderRecord into the widgets, reads the dealer constants and fills
 * the services table, then prices everything once. After that, each choice or number the user
 * changes runs EnableFrames and/or UpdateCostLabels, which rebuild an OrderRecord from the widgets
 * through GetRecord, recalculate the costs and show each sum or a dash. SaveData, AsShown and the
 * document methods read the same record back, and WheelEventFilter sends wheel turns over
 * unfocused fields to the enclosing scroll area.
 */
#include "delivery_and_assembling_form.h"

#include "ui_delivery_and_assembling_form.h"

#include "choose_pixmap_dialog.h"
#include "date_time_dialog.h"
#include "dealer_data.h"
#include "log.h"
#include "order_fields_widget.h"
#include "order_keys.h"
#include "program_translation.h"
#include "project_options_dialog.h"
#include "settings_keys.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "value_field_widget.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace order_keys = tvp::order_keys;

// A wheel turn over a field that has no keyboard focus is sent as a copy to the viewport of the
// nearest scroll area above it. The field itself never sees it.
bool WheelEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    // Other events, watched objects that are not widgets, and fields that already have the focus
    // go the usual way.
    if (event->type() != QEvent::Wheel || !field || field->hasFocus())
        return QObject::eventFilter(watched, event);
    // Not the field's: the scroll area the form lies in scrolls instead.
    QAbstractScrollArea* area = nullptr;
    // Walks up the parents to the first QAbstractScrollArea, however deep the field sits in the
    // form.
    for (QWidget* w = field->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(w);
    // Only a field inside that area's viewport is forwarded; the viewport is the widget the area
    // scrolls from.
    if (area && area->viewport()->isAncestorOf(field)) {
        QWidget* viewport = area->viewport();
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The position is mapped from the field's coordinates to the viewport's through global
        // coordinates. The deltas, buttons, phase and source are kept, so the scroll is the same
        // as a turn over the viewport itself.
        QWheelEvent passed(viewport->mapFromGlobal(field->mapToGlobal(wheel->position())), wheel->globalPosition(),
            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
            wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(viewport, &passed);
    }
    // Returned whether or not an area was found, so an unfocused field never changes its value
    // under the wheel.
    return true;
}

// Prices the scene's furniture for the project and builds the form from that pricing.
DeliveryAndAssemblingForm::DeliveryAndAssemblingForm(QWidget* parent, const SceneManager& scene, const ValDir* project)
    : QWidget(parent)
    , m_project(project)
    , ui(std::make_unique<Ui::DeliveryAndAssemblingForm>())
{
    Build(orders::PriceFurniture(scene, project));
}

namespace {

// A pricing with only the gross sum set and no discount, so the furniture cost equals it. A NaN or
// infinite gross becomes 0, e.g. NaN gives gross 0 and furniture 0.
orders::OrderPricing GrossOnly(double grossCost)
{
    orders::OrderPricing pricing;
    pricing.grossCost = std::isfinite(grossCost) ? grossCost : 0.0;
    pricing.furnitureCost = pricing.grossCost;
    return pricing;
}

} // namespace

// For callers that know only the gross sum: the form then shows no discount rows.
DeliveryAndAssemblingForm::DeliveryAndAssemblingForm(QWidget* parent, const ValDir* project, double grossCost)
    : DeliveryAndAssemblingForm(parent, project, GrossOnly(grossCost))
{ }

DeliveryAndAssemblingForm::DeliveryAndAssemblingForm(
    QWidget* parent, const ValDir* project, const orders::OrderPricing& pricing)
    : QWidget(parent)
    , m_project(project)
    , ui(std::make_unique<Ui::DeliveryAndAssemblingForm>())
{
    Build(pricing);
}

DeliveryAndAssemblingForm::~DeliveryAndAssemblingForm() = default;

// The order of steps matters. setupUi also connects the on_ slots by name, so choices set later in
// ShowRecord already run EnableFrames and UpdateCostLabels. The services table must exist before
// that, and the customer address must be known before a delivery choice of 1 shows it.
void DeliveryAndAssemblingForm::Build(const orders::OrderPricing& pricing)
{
    ui->setupUi(this);
    orders::PrepareOrderFields(OrderFields());
    setFocusPolicy(Qt::NoFocus);
    ui->deliveryFrame->hide();
    ui->riseFrame->hide();
    m_wheelFilter = new WheelEventFilter(this);
    m_services = std::make_unique<ServicesTable>(ui->assemblingServicesWidget);

    TVP_CHECK(m_project);
    const OrderRecord order = OrderRecord::Read(m_project);
    // A new order, with no stored date, shows the current time in the stored format.
    ShowDate(order.date.isEmpty() ? QDateTime::currentDateTime().toString(tvp::StoredDateTimeFormat()) : order.date);

    // Kept so that SaveData can add a newly typed designer to the remembered names.
    m_designerNames = tvp::ReadSetting(tvp::keys::DesignerNames).toStringList();
    ui->designer->addItems(m_designerNames);
    ui->city->addItems(tvp::ReadLines(QStringLiteral("tables/cities_ru.txt")));
    ui->metro->addItems(tvp::ReadLines(QStringLiteral("tables/stations_mos.txt")));

    // The required fields in the form's order.
    m_requiredFields = { ui->orderNumberEdit, ui->designer, ui->customerNameEdit, ui->customerMobileEdit,
        ui->deliveryBox, ui->city, ui->street, ui->citySectorBox, ui->deliveryFromCarToEntranceBox, ui->riseBox,
        ui->elevatorTypeBox, ui->assemblingBox };
    // The customer's address as the project holds it, typed here or in the project options; a
    // pick-up order holds the dealer's instead. Without a city, the one a new order starts with.
    if (order.deliveryType != 2 && order.deliveryType != 3)
        m_customerAddress = order;
    // The city falls back to the saved default city setting, then to the project options' default
    // city.
    if (m_customerAddress.city.isEmpty()) {
        m_customerAddress.city = tvp::ReadSetting(tvp::keys::DefCity).toString();
        if (m_customerAddress.city.isEmpty())
            m_customerAddress.city = ProjectOptionsDialog::DefaultCity();
    }
    if (m_project)
        ShowRecord(order);
    // A stored choice outside a list (a damaged or foreign file) counts as not chosen.
    for (QComboBox* box : { ui->deliveryBox, ui->citySectorBox, ui->deliveryFromCarToEntranceBox, ui->riseBox,
             ui->elevatorTypeBox, ui->assemblingBox }) {
        // Index 0 is the item that asks for a choice, which MissingRequiredWidgets counts as
        // missing.
        if (box->currentIndex() < 0)
            box->setCurrentIndex(0);
    }

    // A stored height under 0.01, zero included, is taken as not set and shown as 270.
    if (ui->ceilingHeightBox->value() < 0.01)
        ui->ceilingHeightBox->setValue(270);
    // The saved default designer is offered only when the project names none.
    if (ui->designer->currentText().isEmpty())
        ProjectOptionsDialog::SetComboText(ui->designer, tvp::ReadSetting(tvp::keys::DefDesigner).toString());
    // m_customerAddress.city is never empty here, after the fallbacks above.
    if (ui->city->currentText().isEmpty())
        ProjectOptionsDialog::SetComboText(ui->city, m_customerAddress.city);
    // Set after ShowRecord: a shop or stock choice there may have loaded the dealer's picture
    // through ShowDealerAddress, and the stored map replaces it.
    if (m_project)
        m_mapFileData = order.mapFileData;

    // The slots that ran during ShowRecord priced with the default pricing and constants; from
    // here on the real ones are used.
    m_pricing = pricing;
    // Run once more so the frames match the final choices, including indexes reset to 0 above.
    EnableFrames();
    // Must precede ReadDealerConstants, which looks its labels up in m_priceLabels.
    PriceConstantNames();
    ReadDealerConstants();
    // The dealer's services come first; a project's stored counts are laid over them only when the
    // project has a services folder.
    m_services->Fill(Dealer());
    // A project without a services folder keeps the table as the dealer data fill it.
    if (OrderRecord::StoredKeys(m_project).contains(order_keys::Services))
        m_services->Load(order.services);
    // The first pricing with the unset-prices label in place, so its text is shown and logged now.
    UpdateCostLabels();

    // Connected only after Fill and Load, so filling the table triggers no recalculation per cell.
    connect(ui->assemblingServicesWidget, &QTableWidget::cellChanged, this,
        &DeliveryAndAssemblingForm::servicesCellChanged);

    // The wheel scrolls the form; a field takes it only once it has the keyboard focus.
    QList<QWidget*> wheelFields;
    // Every combo and spin box gets the filter and StrongFocus: a click or Tab gives it the focus,
    // and only then does it take the wheel.
    for (QComboBox* box : findChildren<QComboBox*>())
        wheelFields << box;
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        wheelFields << box;
    for (QWidget* field : std::as_const(wheelFields)) {
        field->installEventFilter(m_wheelFilter);
        field->setFocusPolicy(Qt::StrongFocus);
    }
    // Room for a whole address and whole phone numbers.
    const int phoneWidth = fontMetrics().horizontalAdvance(QStringLiteral("+7 (999) 999-99-99")) + 12;
    // Each phone field gets at least the width of a full formatted number plus a 12-pixel margin.
    for (QLineEdit* edit : { ui->customerMobileEdit, ui->customerHomeEdit, ui->customerWorkEdit })
        edit->setMinimumWidth(phoneWidth);
    // The email field gets the same kind of minimum from a sample address.
    ui->customerEmail->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ivan.ivanov@example.org")) + 12);
}

void DeliveryAndAssemblingForm::ShowRecord(const OrderRecord& order)
{
    // In the form's order: a delivery choice fills or clears the address, which comes after it.
    ui->deliveryBox->setCurrentIndex(order.deliveryType);
    // The text fields are filled after the delivery choice, so a stored address overrides what
    // that choice's slot showed.
    orders::ShowOrderFields(OrderFields(), order);
    ui->floorBox->setValue(order.floorNumber);
    ui->citySectorBox->setCurrentIndex(order.citySector);
    ui->deliveryFromCarToEntranceBox->setCurrentIndex(order.deliveryFromCarToEntranceType);
    ui->kilometersBox->setValue(order.suburbKilometers);
    ui->riseBox->setCurrentIndex(order.riseType);
    ui->elevatorTypeBox->setCurrentIndex(order.liftType);
    ui->boxNumberBox->setValue(order.boxNumber);
    ui->assemblingBox->setCurrentIndex(order.assemblingType);
    // Each of these setters may run its change slot and reprice, but only with the constants read
    // so far.
    ui->ceilingHeightBox->setValue(order.ceilingHeight);
}

// Pairs each order key with its widget. The same list drives PrepareOrderFields, ShowOrderFields,
// ReadOrderFields and the text keys that AsShown keeps, so a field added here is shown, read and
// saved together.
orders::OrderFieldWidgets DeliveryAndAssemblingForm::OrderFields() const
{
    // The texts the form shows, in its order; the date is a button of its own, the building and
    // the customer's notes are the project options'.
    return { { order_keys::OrderNumber, ui->orderNumberEdit }, { order_keys::Designer, ui->designer },
        { order_keys::Customer, ui->customerNameEdit }, { order_keys::Email, ui->customerEmail },
        { order_keys::MobilePhone, ui->customerMobileEdit }, { order_keys::HomePhone, ui->customerHomeEdit },
        { order_keys::WorkPhone, ui->customerWorkEdit }, { order_keys::City, ui->city },
        { order_keys::Street, ui->street }, { order_keys::House, ui->house },
        { order_keys::EntranceNumber, ui->entranceNumber }, { order_keys::Apartment, ui->apartment },
        { order_keys::EntranceCipher, ui->entranceCipher }, { order_keys::Metro, ui->metro },
        { order_keys::Notes, ui->notesEdit } };
}

// The room given to the button is one and a half times the width of a date whose day, month, hour
// and minute all take two digits.
void DeliveryAndAssemblingForm::ShowDate(const QString& date)
{
    const QString longest = QDateTime(QDate(2000, 12, 28), QTime(23, 58)).toString(tvp::StoredDateTimeFormat());
    tvp::ShowValue(ui->dateButton, date, ui->dateButton->fontMetrics().horizontalAdvance(longest) * 3 / 2);
}

// ---- Costs -------------------------------------------------------------------------------------

int DeliveryAndAssemblingForm::PriceWidth() const
{
    // The width given to ShowValue for a constant's text: a nine-digit sum with kopecks and a
    // percent sign.
    return fontMetrics().horizontalAdvance(QStringLiteral("999 999 999,99 %"));
}

const ValDir* DeliveryAndAssemblingForm::Dealer() const
{
    // Null when there is no project or the project has no dealer folder; callers below handle
    // null.
    return m_project ? m_project->FindDir(QString(DealerData::Dealer)) : nullptr;
}

QString DeliveryAndAssemblingForm::ChosenText(const QComboBox* box)
{
    // Index 0 is the prompt item, so it reads as no choice; a null box also gives an empty text.
    return box && box->currentIndex() > 0 ? box->currentText() : QString();
}

void DeliveryAndAssemblingForm::PriceConstantNames()
{
    // Only these eight constants have a label on the form; others find no label in
    // ReadDealerConstants and are not shown there.
    const std::pair<DealerData::Constant, QLabel*> labels[] = {
        { DealerData::DeliveryToEntrance, ui->deliveryCostLabel },
        { DealerData::CarryFromCarOver10m, ui->deliveryFromCarToEntrancePriceLabel },
        { DealerData::SuburbDeliveryPerKm, ui->suburbDeliveryPriceLabel },
        { DealerData::RiseWithoutLiftPerFloor, ui->riseWithoutElevatorPriceLabel },
        { DealerData::RiseBigElementPerFloor, ui->riseOfBigBoxesPriceLabel },
        { DealerData::RiseOneFloor, ui->riseOneFloorPriceLabel },
        { DealerData::Assembling, ui->assemblingPriceLabel },
        { DealerData::OutOfCityAssembling, ui->outCityAssemblingPriceLabel },
    };
    m_priceLabels.clear();
    for (const auto& label : labels)
        m_priceLabels.insert(DealerData::ConstantKey(label.first), label.second);
}

// Shows the dealer's constants beside their fields, creates the unset-prices line once, and shows
// the furniture, discount and charged delivery and assembling sums.
void DeliveryAndAssemblingForm::ReadDealerConstants()
{
    const ValDir* dealer = Dealer();
    TVP_CHECK(dealer);
    TVP_CHECK(dealer && dealer->FindDir(QString(DealerData::constants)));
    // Without a dealer it only warns. ReadDeliveryConstants is still called with null, and the
    // sums become 0, as the message says.
    if (!dealer)
        tvp::LogWarning(tr("В проекте нет данных дилера: цены доставки и сборки равны 0"));

    m_constants = orders::ReadDeliveryConstants(dealer);
    // From now on RecalcCosts logs the free-delivery minimum.
    m_constantsRead = true;
    // An unset constant shows a dash whose tooltip names it; a set one shows its own text, with a
    // percent sign where it has one.
    for (int c = 0; c < DealerData::ConstantCount; ++c) {
        const auto constant = DealerData::Constant(c);
        QLabel* label = m_priceLabels.value(DealerData::ConstantKey(constant));
        if (label && (m_constants.unset & DealerData::Bit(constant)))
            ShowCost(label, 0, DealerData::Bit(constant));
        else if (label)
            tvp::ShowValue(label, DealerData::ShownConstant(dealer, constant, DealerData::PercentSign::Shown), PriceWidth());
    }
    // A price that is not set is named at the top of the form, where it is seen at once, while an
    // amount charged is made from it (UpdateCostLabels).
    if (!m_unsetConstantsLabel) {
        // Made once and put first in the vertical layout. KeepViewOnFields counts on the second
        // layout item being the first part under it.
        m_unsetConstantsLabel = new QLabel(this);
        m_unsetConstantsLabel->setObjectName(QStringLiteral("unsetConstantsLabel"));
        m_unsetConstantsLabel->setWordWrap(true);
        m_unsetConstantsLabel->setTextFormat(Qt::PlainText);
        m_unsetConstantsLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_unsetConstantsLabel->hide();
        ui->verticalLayout->insertWidget(0, m_unsetConstantsLabel);
    }
    // Furniture of a line whose coefficient is not set is not priced: its sums are a dash, and
    // the line is named at the top of the form.
    const DealerData::ConstantSet furnitureUnset = m_pricing.FurnitureUnset();
    // The gross sum appears in five places on the form, all priced alike.
    for (QLabel* label : { ui->grossCostOrder, ui->grossOrderCostLabel1, ui->grossOrderCostLabel2,
             ui->grossOrderCostLabel3, ui->grossOrderCostLabel4 })
        ShowCost(label, m_pricing.grossCost, furnitureUnset, {}, m_pricing.unsetLines);
    // The furniture's discount where its sum stands, as the documents price it.
    const bool discounted = tvp::IsDiscount(m_pricing.discount);
    ui->discountTitleLabel->setText(tr("Скидка %1:").arg(tvp::PercentToShownText(m_pricing.discount)));
    // The discount is the gross minus the discounted furniture, e.g. 100000 and 90000 give 10000.
    ShowCost(ui->discountLabel, m_pricing.grossCost - m_pricing.furnitureCost, furnitureUnset, {}, m_pricing.unsetLines);
    ShowCost(ui->furnitureCostLabel, m_pricing.furnitureCost, furnitureUnset, {}, m_pricing.unsetLines);
    for (QWidget* row : { ui->discountTitleLabel, ui->discountLabel, ui->discountUnitLabel, ui->furnitureCostTitleLabel,
             ui->furnitureCostLabel, ui->furnitureCostUnitLabel })
        row->setVisible(discounted);

    // These two labels show what is charged, in whole roubles: below the minimum order the
    // delivery costs the lower-order price, and with the split each shows its half.
    double delivery = 0;
    double assembling = 0;
    DealerData::ConstantSet deliveryUnset = 0;
    DealerData::ConstantSet assemblingUnset = 0;
    // Writes the charged delivery and assembling and, for each, the constants it needed but found
    // unset.
    orders::DeliveryAndAssemblingPrices(
        m_constants, m_pricing.grossCost, &delivery, &assembling, &deliveryUnset, &assemblingUnset);
    // Overwrites the constant text the loop above put on these two labels with the amount actually
    // charged.
    ShowCost(ui->deliveryCostLabel, delivery, deliveryUnset, {}, m_pricing.unsetLines);
    ShowCost(ui->assemblingPriceLabel, assembling, assemblingUnset, {}, m_pricing.unsetLines);
}

// A sum is shown only when no constant it needs is unset and it is a number. Otherwise it is a
// dash whose tooltip explains why, e.g. 1500 with no unset bits shows as money, and NaN shows a
// dash.
void DeliveryAndAssemblingForm::ShowCost(QLabel* label, double amount, DealerData::ConstantSet unset,
    const QStringList& services, const QStringList& lines)
{
    const bool priced = !unset && !std::isnan(amount);
    label->setText(priced ? tvp::MoneyToShownText(amount) : QStringLiteral("—"));
    label->setToolTip(priced ? QString() : orders::CostText(amount, unset, services, lines));
}

// Names every price that is unset, among the totals' constants, the furniture lines and the
// unpriced services.
void DeliveryAndAssemblingForm::ShowUnsetPrices()
{
    const orders::OrderCosts& c = m_pricing.costs;
    // The furniture's lines are named whatever is charged: the order's total is made from them.
    const QString names
        = DealerData::NotSetNames(c.totalUnset | m_pricing.FurnitureUnset(), c.unsetServices, m_pricing.unsetLines);
    const QString text = names.isEmpty()
        ? QString()
        : tr("В данных дилера не заданы цены (не число, меньше нуля или слишком велико): %1. Что считается по ним, "
             "не рассчитано; исправьте их в данных дилера.")
              .arg(names);
    // UpdateCostLabels runs on every edit. An unchanged text keeps the layout still and the log
    // free of repeats.
    if (text == m_unsetText)
        return;
    m_unsetText = text;
    // The line shows and hides while the user edits further down: what lies below it keeps its
    // place in the view.
    KeepViewOnFields();
    // A service's name may be one long word: it breaks within the form's width.
    m_unsetConstantsLabel->setText(tvp::BreakLongWords(text, 30));
    m_unsetConstantsLabel->setVisible(!text.isEmpty());
    // Logged once per change of the text, thanks to the check above.
    if (!text.isEmpty())
        tvp::LogWarning(text);
}

// Keeps the scrolled content still when the unset-prices line at the top of the form grows or
// shrinks.
void DeliveryAndAssemblingForm::KeepViewOnFields()
{
    QScrollArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    // Drops a pending adjustment from an earlier change, so at most one is ever connected.
    QObject::disconnect(m_keepView);
    // Only when the form is the scroll area's own widget does the area's scroll bar track it.
    if (!area || area->widget() != this)
        return;
    QScrollBar* bar = area->verticalScrollBar();
    // At the top the line is in sight and the fields move below it. Scrolled down, the range
    // changes once the form is laid out again, and the view follows the first part under the line.
    const QLayoutItem* below = ui->verticalLayout->count() > 1 ? ui->verticalLayout->itemAt(1) : nullptr;
    QWidget* anchor = below ? below->widget() : nullptr;
    // At the top, the content is meant to move below the line, so nothing is adjusted.
    if (bar->value() == 0 || !anchor)
        return;
    const int was = anchor->y();
    // One-shot: after the relayout the range changes, and the view moves by how far the anchor
    // moved. E.g. the anchor goes from 40 to 100 and a value of 300 becomes 360.
    m_keepView = connect(bar, &QScrollBar::rangeChanged, this, [this, bar, anchor, was]() {
        QObject::disconnect(m_keepView);
        bar->setValue(bar->value() + anchor->y() - was);
    });
}

// Prices the choices the widgets show now, with the services table's total and its unpriced names.
void DeliveryAndAssemblingForm::RecalcCosts()
{
    m_pricing.costs = orders::RecalcCosts(m_constants, m_pricing.grossCost,
        orders::ChoicesOf(GetRecord(), m_services->GetTotal(), m_services->GetUnpriced()), m_pricing.unsetLines);
    if (m_constantsRead) {
        tvp::LogInfo(QStringLiteral("DeliveryAndAssemblingForm::RecalcCosts(): minOrderCostForFreeDelivery = ")
            + tvp::MoneyToText(m_constants.minOrderForFreeDelivery));
    }
}

// Reprices and refreshes every sum label, the floor count texts, the unset-prices line and the box
// count's suffix.
void DeliveryAndAssemblingForm::UpdateCostLabels()
{
    RecalcCosts();
    const QString floors = OrderDocument::CountText(OrderDocument::Counted::Floors, m_pricing.costs.riseFloors);
    ui->floorNumberLabel1->setText(floors);
    ui->floorNumberLabel2->setText(floors);
    using DD = DealerData;
    const orders::OrderCosts& c = m_pricing.costs;
    // Each label with its amount and the unset constants that amount depends on. The services
    // total is unpriced when any chosen service has no price.
    const std::tuple<QLabel*, double, DD::ConstantSet> costs[] = {
        { ui->deliveryFromCarToEntranceCostLabel, c.carToEntranceCost, c.UnsetFor(DD::CarryFromCarOver10m) },
        { ui->suburbDeliveryCostLabel, c.suburbDeliveryCost, c.UnsetFor(DD::SuburbDeliveryPerKm) },
        { ui->deliveryTotalLabel, c.deliveryTotal, c.deliveryTotalUnset },
        { ui->riseWithoutElevatorCostLabel, c.riseWithoutElevatorCost, c.UnsetFor(DD::RiseWithoutLiftPerFloor) },
        { ui->riseOfBigBoxesCostLabel, c.riseOfBigBoxesCost, c.UnsetFor(DD::RiseBigElementPerFloor) },
        { ui->riseOneFloorCostLabel, c.riseOneFloorCost, c.UnsetFor(DD::RiseOneFloor) },
        { ui->riseTotalLabel, c.riseTotal, c.riseTotalUnset },
        { ui->outCityAssemblingCostLabel, c.outCityAssemblingCost, c.UnsetFor(DD::OutOfCityAssembling) },
        { ui->assemblingTotalLabel, c.assemblingTotal, c.assemblingTotalUnset },
        { ui->servicesTotalLabel, m_services->GetTotal(), m_services->GetUnpriced().isEmpty() ? 0 : DD::ServicesBit },
        { ui->totalLabel, c.totalCost, c.totalUnset },
        { ui->orderTotalLabel, m_pricing.OrderTotal(), m_pricing.OrderTotalUnset() },
    };
    for (const auto& [label, amount, unset] : costs)
        ShowCost(label, amount, unset, m_services->GetUnpriced(), m_pricing.unsetLines);
    // Null during the calls that ShowRecord triggers inside Build, before ReadDealerConstants
    // creates it.
    if (m_unsetConstantsLabel)
        ShowUnsetPrices();
    // The suffix word agrees with the count, so it is rebuilt on every change of the number.
    ui->boxNumberBox->setSuffix(
        QLatin1Char(' ') + OrderDocument::CountWord(OrderDocument::Counted::Elements, ui->boxNumberBox->value()));
}

// ---- Services ----------------------------------------------------------------------------------

double DeliveryAndAssemblingForm::GetServicesTotal() const
{
    return m_services->GetTotal();
}

bool DeliveryAndAssemblingForm::HasServices() const
{
    return m_services->HasChosen();
}

// The services' own totals are recomputed first, because UpdateCostLabels reads them.
void DeliveryAndAssemblingForm::servicesCellChanged(int, int)
{
    m_services->Recalc();
    UpdateCostLabels();
}

// ---- Frames and addresses ----------------------------------------------------------------------

void DeliveryAndAssemblingForm::EnableFrames()
{
    switch (ui->deliveryBox->currentIndex()) {
    case 1:
    case 2:
    case 3:
        ui->deliveryFrame->show();
        ui->riseFrame->show();
        ui->riseBox->setEnabled(true);
        ui->assemblingBox->setEnabled(true);
        break;
    case 4:
        ui->deliveryFrame->hide();
        ui->riseFrame->hide();
        ui->riseBox->setEnabled(false);
        // A change of index runs that box's slot, which calls this again. The second pass sets the
        // same indexes, which emit nothing, so the recursion stops there.
        ui->riseBox->setCurrentIndex(2);
        ui->assemblingBox->setEnabled(false);
        ui->assemblingBox->setCurrentIndex(2);
        break;
    default:
        ui->deliveryFrame->hide();
        ui->riseFrame->hide();
        ui->riseBox->setEnabled(false);
        ui->assemblingBox->setEnabled(false);
        ui->riseBox->setCurrentIndex(0);
        ui->assemblingBox->setCurrentIndex(0);
        break;
    }
    // What only a delivery to the customer costs or needs is asked for that delivery alone: a
    // pick-up keeps its address, not the kilometres or the carrying chosen before it.
    const bool delivered = orders::FeesCharged(orders::ChoicesOf(GetRecord(), 0)).delivery;
    for (QWidget* frame : { ui->cityDeliveryFrame, ui->mapFrame, ui->deliveryChargesFrame })
        frame->setVisible(delivered);
    // The rise frame finally follows the rise choice, whatever the switch did with it.
    ui->riseFrame->setVisible(ui->riseBox->currentIndex() == 1);
    ui->carToEntranceFrame->setVisible(ui->deliveryFromCarToEntranceBox->currentIndex() == 1);
    ui->assemblingFrame->setVisible(ui->assemblingBox->currentIndex() == 1);
    // Lift choice 1 shows the no-lift rise, 2 and 4 the big-element rise, and 4 alone the
    // one-floor rise.
    const int lift = ui->elevatorTypeBox->currentIndex();
    ui->woElevatorFrame->setVisible(lift == 1);
    ui->bigBoxesRiseFame->setVisible(lift == 2 || lift == 4);
    ui->oneStageRiseFrame->setVisible(lift == 4);
    UpdateOutCityAssemblingFrame();
}

// Also run on its own when the kilometres change, since that frame depends on the distance too.
void DeliveryAndAssemblingForm::UpdateOutCityAssemblingFrame()
{
    // Shown as charged: assembling outside the city follows a delivery there.
    ui->outCityAssemblingFrame->setVisible(orders::FeesCharged(orders::ChoicesOf(GetRecord(), 0)).outOfCityAssembling);
}

// Fills the address fields from the customer's address the project held. A sector outside the list
// becomes 0 and a floor below 1 becomes 1.
void DeliveryAndAssemblingForm::ShowCustomerAddress()
{
    const OrderRecord& address = m_customerAddress;
    tvp::ShowValue(ui->city, address.city);
    tvp::ShowValue(ui->metro, address.metro);
    const int sector = address.citySector;
    ui->citySectorBox->setCurrentIndex(sector >= 0 && sector < ui->citySectorBox->count() ? sector : 0);
    tvp::ShowValue(ui->street, address.street);
    tvp::ShowValue(ui->house, address.house);
    tvp::ShowValue(ui->apartment, address.apartment);
    tvp::ShowValue(ui->entranceNumber, address.entranceNumber);
    tvp::ShowValue(ui->entranceCipher, address.entranceCipher);
    ui->floorBox->setValue(std::max(1, address.floorNumber));
    // The customer's own map replaces any dealer picture a pick-up choice loaded.
    m_mapFileData = address.mapFileData;
}

// Fills the address with the dealer's shop or stock address and clears what a dealer's address has
// no use for. Floor 1 and the matching way-to picture become the map; without a dealer, the texts
// and the map are empty.
void DeliveryAndAssemblingForm::ShowDealerAddress(bool shop)
{
    const ValDir* dealer = Dealer();
    TVP_CHECK(dealer);
    const auto text = [dealer](const QLatin1String& key) {
        return dealer ? dealer->GetUnicodeString(QString(key), QString()) : QString();
    };
    tvp::ShowValue(ui->city, text(shop ? DealerData::shopCity : DealerData::stockCity));
    const int sector = dealer
        ? dealer->GetInt(QString(shop ? DealerData::shopCitySector : DealerData::stockCitySector), 0)
        : 0;
    ui->citySectorBox->setCurrentIndex(sector >= 0 && sector < ui->citySectorBox->count() ? sector : 0);
    tvp::ShowValue(ui->metro, text(shop ? DealerData::shopMetro : DealerData::stockMetro));
    tvp::ShowValue(ui->street, text(shop ? DealerData::shopStreet : DealerData::stockStreet));
    tvp::ShowValue(ui->house, text(shop ? DealerData::shopHouse : DealerData::stockHouse));
    for (QLineEdit* edit : { ui->apartment, ui->entranceNumber, ui->entranceCipher })
        tvp::ShowValue(edit, QString());
    ui->floorBox->setValue(1);
    m_mapFileData = dealer ? dealer->GetBinary(QString(shop ? DealerData::wayToShopImage : DealerData::wayToStockImage))
                           : QByteArray();
}

void DeliveryAndAssemblingForm::ShowShopAddress()
{
    ShowDealerAddress(true);
}

void DeliveryAndAssemblingForm::ShowStockAddress()
{
    ShowDealerAddress(false);
}

// ---- Slots -------------------------------------------------------------------------------------

void DeliveryAndAssemblingForm::on_deliveryBox_currentIndexChanged(int index)
{
    EnableFrames();
    UpdateCostLabels();
    if (index == 1)
        ShowCustomerAddress();
    else if (index == 2)
        ShowShopAddress();
    else if (index == 3)
        ShowStockAddress();
}

void DeliveryAndAssemblingForm::on_deliveryFromCarToEntranceBox_currentIndexChanged(int)
{
    EnableFrames();
    UpdateCostLabels();
}

void DeliveryAndAssemblingForm::on_riseBox_currentIndexChanged(int)
{
    EnableFrames();
    UpdateCostLabels();
}

void DeliveryAndAssemblingForm::on_assemblingBox_currentIndexChanged(int)
{
    EnableFrames();
    UpdateCostLabels();
}

void DeliveryAndAssemblingForm::on_elevatorTypeBox_currentIndexChanged(int)
{
    EnableFrames();
    UpdateCostLabels();
}

void DeliveryAndAssemblingForm::on_floorBox_valueChanged(int)
{
    UpdateCostLabels();
}

void DeliveryAndAssemblingForm::on_boxNumberBox_valueChanged(int)
{
    UpdateCostLabels();
}

void DeliveryAndAssemblingForm::on_kilometersBox_valueChanged(double)
{
    UpdateCostLabels();
    // Other change slots refresh this frame through EnableFrames; the kilometres change does not
    // call it.
    UpdateOutCityAssemblingFrame();
}

// Cancel keeps the map as it was. Accepting with no picture clears it; otherwise the chosen
// picture is stored as PNG bytes.
void DeliveryAndAssemblingForm::on_attachMapButton_clicked()
{
    QPixmap pixmap;
    if (!m_mapFileData.isEmpty())
        pixmap.loadFromData(m_mapFileData, "PNG");
    ChoosePixmapDialog dialog(this, pixmap, m_names);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_mapFileData.clear();
    const QPixmap* chosen = dialog.GetPixmap();
    if (chosen && !chosen->isNull()) {
        QBuffer buffer(&m_mapFileData);
        buffer.open(QIODevice::WriteOnly);
        chosen->save(&buffer, "PNG");
    }
}

void DeliveryAndAssemblingForm::on_dateButton_clicked()
{
    // A date the button shows that does not parse in the stored format opens the dialog at the
    // current time.
    QDateTime when = QDateTime::fromString(tvp::ValueOf(ui->dateButton), tvp::StoredDateTimeFormat());
    if (!when.isValid())
        when = QDateTime::currentDateTime();
    const auto dialog = std::make_unique<DateTimeDialog>(this, when);
    if (dialog->exec() == QDialog::Accepted)
        ShowDate(dialog->GetDateTime().toString(tvp::StoredDateTimeFormat()));
}

void DeliveryAndAssemblingForm::keyPressEvent(QKeyEvent* event)
{
    // The key's name only: what is typed into the fields stays out of the log.
    tvp::LogDebug(QStringLiteral("DeliveryAndAssemblingForm::keyPressEvent(QKeyEvent * keyEvent): key = ")
        + QKeySequence(event->key()).toString(QKeySequence::PortableText));
    const int key = event->key();
    // Return and Enter move to the next field just as Tab does.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
        focusNextChild();
        tvp::LogDebug(key == Qt::Key_Tab ? QStringLiteral("Tab!!!!") : QStringLiteral("Enter!!!!"));
    } else {
        QWidget::keyPressEvent(event);
    }
    // Taken here in every case, so that Return never presses the dialog's default button and
    // Escape never closes it.
    event->accept();
}

// ---- Checking and saving -----------------------------------------------------------------------

QList<QWidget*> DeliveryAndAssemblingForm::MissingRequiredWidgets() const
{
    // Only what is shown counts: the address and the lift are not asked for while their
    // sections are hidden. Shown is judged within the form, so that it holds before the
    // dialog appears too.
    const auto empty = [](const QWidget* field) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(field))
            return edit->text().isEmpty();
        // A list is empty on its first item, which only asks for a choice; a box one types into,
        // without text.
        const auto* box = qobject_cast<const QComboBox*>(field);
        return box && (box->isEditable() ? box->currentText().isEmpty() : box->currentIndex() == 0);
    };
    QList<QWidget*> missing;
    // Kept in the form's order, so the first missing field is the highest one on the form.
    for (QWidget* widget : m_requiredFields) {
        if (widget->isVisibleTo(this) && empty(widget))
            missing << widget;
    }
    return missing;
}

bool DeliveryAndAssemblingForm::CheckRequiredFields(QScrollArea* area)
{
    const QList<QWidget*> missing = MissingRequiredWidgets();
    if (missing.isEmpty())
        return true;
    if (area) {
        // Scrolls with 50-pixel margins so the field is not at the very edge. Without an area, it
        // only reports false.
        area->ensureWidgetVisible(missing.first(), 50, 50);
        missing.first()->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

QStringList DeliveryAndAssemblingForm::MissingRequiredFields() const
{
    QStringList names;
    for (QWidget* widget : MissingRequiredWidgets())
        names << FieldName(widget);
    return names;
}

// Names a field as the user sees it by its labels. Rich text is turned into plain text, and the
// required mark and colon are removed. E.g. "<b>City</b> *:" gives "City".
QString DeliveryAndAssemblingForm::FieldName(QWidget* field) const
{
    // The labels before each field, as the form shows them, without the red mark.
    const QHash<QWidget*, QList<QWidget*>> labels{
        { ui->orderNumberEdit, { ui->label_76, ui->label_77 } },
        { ui->designer, { ui->label_75 } },
        { ui->customerNameEdit, { ui->label_2 } },
        { ui->customerMobileEdit, { ui->mobilePhoneButton } },
        { ui->deliveryBox, { ui->label_31 } },
        { ui->city, { ui->label_6 } },
        { ui->street, { ui->label_8 } },
        { ui->house, { ui->label_18 } },
        { ui->citySectorBox, { ui->label_67 } },
        { ui->deliveryFromCarToEntranceBox, { ui->label_13 } },
        { ui->riseBox, { ui->label_32 } },
        { ui->elevatorTypeBox, { ui->label_26 } },
        { ui->assemblingBox, { ui->label_38 } },
    };
    QStringList parts;
    for (QWidget* label : labels.value(field)) {
        QString text;
        if (auto* l = qobject_cast<QLabel*>(label)) {
            QTextDocument document;
            document.setHtml(l->text());
            text = document.toPlainText();
        } else if (auto* button = qobject_cast<QAbstractButton*>(label)) {
            text = button->text();
        }
        parts << text.remove(QLatin1Char('*')).remove(QLatin1Char(':')).simplified();
    }
    const QString name = parts.join(QLatin1Char(' ')).simplified();
    // A field with no entry here, or with empty labels, is named by its object name.
    return name.isEmpty() ? field->objectName() : name;
}

void DeliveryAndAssemblingForm::SaveData()
{
    // Without a project nothing is emitted and no setting is written.
    if (!m_project)
        return;
    QList<QLatin1String> shown;
    // The receiver gets the whole record and the keys this form owns, so it can keep the values it
    // does not own as they are.
    const OrderRecord record = AsShown(&shown);
    emit orderEdited(record, shown);

    // A designer typed in that is not yet remembered is added to the saved names.
    ProjectOptionsDialog::RememberDesigner(ui->designer, &m_designerNames);
    // A city too long to show came from the project, not from the user.
    if (!ui->city->currentText().isEmpty() && !tvp::ShowsCutValue(ui->city))
        tvp::WriteSetting(tvp::keys::DefCity, ui->city->currentText());
}

OrderRecord DeliveryAndAssemblingForm::AsShown(QList<QLatin1String>* keys) const
{
    // Every value the form shows: its texts, the date, and every number, choice, the map and the
    // services.
    QList<QLatin1String> shown = OrderRecord::Keys();
    const QList<QLatin1String> texts = orders::KeysOf(OrderFields());
    // Drops the text fields that are not among the form's own, such as those the project options
    // own. The date stays, as it is a button and not a text field.
    shown.removeIf([&texts](QLatin1String key) {
        return OrderRecord::Field(key) && key != order_keys::Date && !texts.contains(key);
    });
    *keys = shown;
    return GetRecord();
}

// ---- The printed order -------------------------------------------------------------------------

OrderRecord DeliveryAndAssemblingForm::GetRecord() const
{
    OrderRecord order;
    orders::ReadOrderFields(OrderFields(), &order);
    order.date = tvp::ValueOf(ui->dateButton);
    order.floorNumber = ui->floorBox->value();
    order.mapFileData = m_mapFileData;
    order.deliveryType = ui->deliveryBox->currentIndex();
    order.citySector = ui->citySectorBox->currentIndex();
    order.deliveryFromCarToEntranceType = ui->deliveryFromCarToEntranceBox->currentIndex();
    order.suburbKilometers = ui->kilometersBox->value();
    order.riseType = ui->riseBox->currentIndex();
    order.liftType = ui->elevatorTypeBox->currentIndex();
    order.boxNumber = ui->boxNumberBox->value();
    order.assemblingType = ui->assemblingBox->currentIndex();
    order.ceilingHeight = ui->ceilingHeightBox->value();
    order.services = m_services->GetCounts();
    return order;
}

OrderDocument::ChoiceNames DeliveryAndAssemblingForm::GetChoiceNames() const
{
    // Every item, index 0 included, so a stored index maps to its name in the printed order.
    const auto items = [](const QComboBox* box) {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    };
    OrderDocument::ChoiceNames names;
    names.delivery = items(ui->deliveryBox);
    names.citySector = items(ui->citySectorBox);
    names.rise = items(ui->riseBox);
    names.lift = items(ui->elevatorTypeBox);
    names.assembling = items(ui->assemblingBox);
    return names;
}

QString DeliveryAndAssemblingForm::ServicesHtml() const
{
    return OrderDocument::ServicesHtml(GetRecord(), Dealer());
}

QString DeliveryAndAssemblingForm::MakeDaoDocument(const QString& templatePath) const
{
    // The printed order is built from the widgets' current values and the pricing shown, not from
    // what the project stored.
    return OrderDocument::MakeDaoDocument(GetRecord(), m_pricing, GetChoiceNames(), Dealer(), templatePath);
}
