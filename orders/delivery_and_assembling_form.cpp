#include "delivery_and_assembling_form.h"

#include "ui_delivery_and_assembling_form.h"

#include "choose_pixmap_dialog.h"
#include "date_time_dialog.h"
#include "dealer_data.h"
#include "document_template.h"
#include "log.h"
#include "module_instance.h"
#include "project_options_dialog.h"
#include "qtgui_input_fields.h"
#include "replacement_dictionary.h"
#include "report_data.h"
#include "settings_keys.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "version.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

const QString g_orderDateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

namespace {

const QString DaoTemplateName = QStringLiteral("DAO.template.html");
const QString ServicesKey = QStringLiteral("services");
const QString MapFileDataKey = QStringLiteral("mapFileData");
const QString DateKey = QStringLiteral("date");

enum ServiceColumn { ServiceName, ServicePrice, ServiceCount, ServiceCost };

// Service counts are whole numbers from 0 up.
class CountDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QIntValidator(0, 999999, line));
        return editor;
    }
};

// A count as typed; anything but a whole number of 0 or more counts as 0.
int CountOf(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok, 10);
    return ok && count > 0 ? count : 0;
}

using tvp::CellText;

// A service's price as the dealer typed it; anything but a number costs nothing.
double ServicePriceOf(const QString& text)
{
    double price = 0;
    if (!tvp::ParseDecimal(text.trimmed(), &price) || !std::isfinite(price))
        return 0;
    return tvp::RoundMoney(price);
}

double ServiceCostOf(double price, int count)
{
    return tvp::RoundMoney(price * count);
}

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

bool WheelEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Wheel || !field || field->hasFocus())
        return QObject::eventFilter(watched, event);
    // Not the field's: the scroll area the form lies in scrolls instead.
    QAbstractScrollArea* area = nullptr;
    for (QWidget* w = field->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(w);
    if (area && area->viewport()->isAncestorOf(field)) {
        QWidget* viewport = area->viewport();
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QWheelEvent passed(viewport->mapFromGlobal(field->mapToGlobal(wheel->position())), wheel->globalPosition(),
            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
            wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(viewport, &passed);
    }
    return true;
}

DeliveryAndAssemblingForm::DeliveryAndAssemblingForm(QWidget* parent, ValDir* project)
    : QWidget(parent)
    , m_project(project)
    , ui(std::make_unique<Ui::DeliveryAndAssemblingForm>())
{
    Build(std::nullopt);
}

DeliveryAndAssemblingForm::DeliveryAndAssemblingForm(QWidget* parent, ValDir* project, double grossCost)
    : QWidget(parent)
    , m_project(project)
    , ui(std::make_unique<Ui::DeliveryAndAssemblingForm>())
{
    Build(grossCost);
}

DeliveryAndAssemblingForm::~DeliveryAndAssemblingForm() = default;

void DeliveryAndAssemblingForm::BindCombo(const QString& key, QComboBox* box, bool required, bool byIndex)
{
    if (byIndex)
        m_inputStorage.AddField(new InputField_ComboBox_currentIndex(m_project, key, box, 0), required);
    else
        m_inputStorage.AddField(new InputField_ComboBox_currentText(m_project, key, box), required);
}

void DeliveryAndAssemblingForm::Build(const std::optional<double>& grossCost)
{
    ui->setupUi(this);
    setFocusPolicy(Qt::NoFocus);
    ui->deliveryFrame->hide();
    ui->riseFrame->hide();
    m_wheelFilter = new WheelEventFilter(this);
    ui->assemblingServicesWidget->setItemDelegateForColumn(
        ServiceCount, new CountDelegate(ui->assemblingServicesWidget));

    TVP_CHECK(m_project);
    if (m_project) {
        m_inputStorage.AddField(
            new InputField_LineEdit(m_project, QStringLiteral("orderNumber"), ui->orderNumberEdit), true);
        const QString date = m_project->GetUnicodeString(DateKey, QString());
        ui->dateButton->setText(date.isEmpty() ? QDateTime::currentDateTime().toString(g_orderDateTimeFormat) : date);
    } else {
        ui->dateButton->setText(QDateTime::currentDateTime().toString(g_orderDateTimeFormat));
    }

    m_designerNames = tvp::ReadSetting(tvp::keys::DesignerNames).toStringList();
    ui->designer->addItems(m_designerNames);
    ui->city->addItems(tvp::ReadLines(QStringLiteral("tables/cities_ru.txt")));
    ui->metro->addItems(tvp::ReadLines(QStringLiteral("tables/stations_mos.txt")));

    if (m_project) {
        ValDir* p = m_project;
        BindCombo(QStringLiteral("designer"), ui->designer, true, false);
        m_inputStorage.AddField(new InputField_LineEdit(p, QStringLiteral("customer"), ui->customerNameEdit), true);
        m_inputStorage.AddField(new InputField_LineEdit(p, QStringLiteral("email"), ui->customerEmail), false);
        m_inputStorage.AddField(
            new InputField_LineEdit(p, QStringLiteral("phoneNumber"), ui->customerMobileEdit), true);
        m_inputStorage.AddField(
            new InputField_LineEdit(p, QStringLiteral("phoneNumber1"), ui->customerHomeEdit), false);
        m_inputStorage.AddField(
            new InputField_LineEdit(p, QStringLiteral("phoneNumber2"), ui->customerWorkEdit), false);
        BindCombo(QStringLiteral("deliveryType"), ui->deliveryBox, true, true);
        BindCombo(QStringLiteral("city"), ui->city, true, false);
        m_inputStorage.AddField(new InputField_LineEdit(p, QStringLiteral("street"), ui->street), true);
        m_inputStorage.AddField(new InputField_LineEdit(p, QStringLiteral("house"), ui->house), false);
        m_inputStorage.AddField(
            new InputField_LineEdit(p, QStringLiteral("entranceNumber"), ui->entranceNumber), false);
        m_inputStorage.AddField(new InputField_LineEdit(p, QStringLiteral("apartment"), ui->apartment), false);
        m_inputStorage.AddField(
            new InputField_LineEdit(p, QStringLiteral("entranceCipher"), ui->entranceCipher), false);
        m_inputStorage.AddField(new InputField_SpinBox(p, QStringLiteral("floorNumber"), ui->floorBox), false);
        BindCombo(QStringLiteral("metro"), ui->metro, false, false);
        BindCombo(QStringLiteral("citySector"), ui->citySectorBox, true, true);
        BindCombo(QStringLiteral("deliveryFromCarToEntranceType"), ui->deliveryFromCarToEntranceBox, true, true);
        m_inputStorage.AddField(
            new InputField_DoubleSpinBox(p, QStringLiteral("suburbKilometers"), ui->kilometersBox), false);
        BindCombo(QStringLiteral("riseType"), ui->riseBox, true, true);
        BindCombo(QStringLiteral("liftType"), ui->elevatorTypeBox, true, true);
        m_inputStorage.AddField(new InputField_SpinBox(p, QStringLiteral("boxNumber"), ui->boxNumberBox), false);
        BindCombo(QStringLiteral("assemblingType"), ui->assemblingBox, true, true);
        m_inputStorage.AddField(
            new InputField_DoubleSpinBox(p, QStringLiteral("ceilingHeight"), ui->ceilingHeightBox), false);
        m_inputStorage.AddField(new InputField_TextEdit(p, QStringLiteral("notes"), ui->notesEdit), false);
        m_inputStorage.Load();
    }
    // A stored choice outside a list (a damaged or foreign file) counts as not chosen.
    for (QComboBox* box : { ui->deliveryBox, ui->citySectorBox, ui->deliveryFromCarToEntranceBox, ui->riseBox,
             ui->elevatorTypeBox, ui->assemblingBox }) {
        if (box->currentIndex() < 0)
            box->setCurrentIndex(0);
    }

    if (ui->ceilingHeightBox->value() < 0.01)
        ui->ceilingHeightBox->setValue(270);
    if (ui->designer->currentText().isEmpty())
        ProjectOptionsDialog::SetComboText(ui->designer, tvp::ReadSetting(tvp::keys::DefDesigner).toString());
    if (ui->city->currentText().isEmpty())
        ProjectOptionsDialog::SetComboText(ui->city, tvp::ReadSetting(tvp::keys::DefCity).toString());
    if (m_project)
        m_mapFileData = m_project->GetBinary(MapFileDataKey);

    if (grossCost) {
        m_grossCost = std::isfinite(*grossCost) ? *grossCost : 0.0;
        m_furnitureCost = m_grossCost;
    } else {
        GetOrderGrossCost();
    }
    EnableFrames();
    PriceConstantNames();
    ReadDealerConstants();
    FillServicesTable();
    LoadServices();
    UpdateCostLabels();

    connect(ui->assemblingServicesWidget, &QTableWidget::cellChanged, this,
        &DeliveryAndAssemblingForm::servicesCellChanged);

    // The wheel scrolls the form; a field takes it only once it has the keyboard focus.
    QList<QWidget*> wheelFields;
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
    for (QLineEdit* edit : { ui->customerMobileEdit, ui->customerHomeEdit, ui->customerWorkEdit })
        edit->setMinimumWidth(phoneWidth);
    ui->customerEmail->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ivan.ivanov@example.org")) + 12);
}

// ---- Costs -------------------------------------------------------------------------------------

const ValDir* DeliveryAndAssemblingForm::Dealer() const
{
    return m_project ? m_project->FindDir(QString(DealerData::Dealer)) : nullptr;
}

void DeliveryAndAssemblingForm::GetOrderGrossCost()
{
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData();
    if (!report)
        return;
    report->LoadPriceSettings(m_project);
    m_grossCost = report->GetTotalCost(false);
    m_furnitureCost = report->GetTotalCost(true);
    m_discount = report->m_discount;
}

QString DeliveryAndAssemblingForm::ChosenText(const QComboBox* box)
{
    return box && box->currentIndex() > 0 ? box->currentText() : QString();
}

void DeliveryAndAssemblingForm::PriceConstantNames()
{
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

void DeliveryAndAssemblingForm::ReadDealerConstants()
{
    const ValDir* dealer = Dealer();
    TVP_CHECK(dealer);
    TVP_CHECK(dealer && dealer->FindDir(QString(DealerData::constants)));
    if (!dealer)
        tvp::LogWarning(tr("В проекте нет данных дилера: цены доставки и сборки равны 0"));

    for (int c = 0; c < DealerData::ConstantCount; ++c) {
        const auto constant = DealerData::Constant(c);
        if (QLabel* label = m_priceLabels.value(DealerData::ConstantKey(constant)))
            label->setText(DealerData::GetConstant(dealer, constant).replace(QLatin1Char(','), QLatin1Char('.')));
    }
    const QString gross = tvp::MoneyToText(m_grossCost);
    for (QLabel* label : { ui->grossCostOrder, ui->grossOrderCostLabel1, ui->grossOrderCostLabel2,
             ui->grossOrderCostLabel3, ui->grossOrderCostLabel4 })
        label->setText(gross);

    m_constants = orders::ReadDeliveryConstants(dealer);
    m_constantsRead = true;
    // These two labels show what is charged, in whole roubles: below the minimum order the
    // delivery costs the lower-order price, and with the split each shows its half.
    double delivery = 0;
    double assembling = 0;
    orders::DeliveryAndAssemblingPrices(m_constants, m_grossCost, &delivery, &assembling);
    const bool belowMin = m_constants.minOrderForFreeDelivery > m_grossCost;
    const QString deliveryText = DealerData::GetConstant(
        dealer, belowMin ? DealerData::DeliveryBelowMinOrder : DealerData::DeliveryToEntrance);
    if (!deliveryText.isEmpty() || m_constants.divideMinDeliveryPrice)
        ui->deliveryCostLabel->setText(tvp::MoneyToText(delivery));
    if (!ui->assemblingPriceLabel->text().isEmpty() || m_constants.divideMinDeliveryPrice)
        ui->assemblingPriceLabel->setText(tvp::MoneyToText(assembling));
}

void DeliveryAndAssemblingForm::RecalcCosts()
{
    orders::OrderChoices choices;
    choices.delivery = ui->deliveryBox->currentIndex();
    choices.carry = ui->deliveryFromCarToEntranceBox->currentIndex();
    choices.rise = ui->riseBox->currentIndex();
    choices.lift = ui->elevatorTypeBox->currentIndex();
    choices.assembling = ui->assemblingBox->currentIndex();
    choices.kilometres = ui->kilometersBox->value();
    choices.floor = ui->floorBox->value();
    choices.boxes = ui->boxNumberBox->value();
    choices.servicesTotal = m_servicesTotal;
    m_costs = orders::RecalcCosts(m_constants, m_grossCost, choices);
    if (m_constantsRead) {
        tvp::LogInfo(QStringLiteral("DeliveryAndAssemblingForm::RecalcCosts(): minOrderCostForFreeDelivery = ")
            + tvp::MoneyToText(m_constants.minOrderForFreeDelivery));
    }
}

void DeliveryAndAssemblingForm::UpdateCostLabels()
{
    RecalcCosts();
    const QString floors = QString::number(m_costs.riseFloors);
    const std::pair<QLabel*, QString> labels[] = {
        { ui->deliveryFromCarToEntranceCostLabel, tvp::MoneyToText(m_costs.carToEntranceCost) },
        { ui->suburbDeliveryCostLabel, tvp::MoneyToText(m_costs.suburbDeliveryCost) },
        { ui->deliveryTotalLabel, tvp::MoneyToText(m_costs.deliveryTotal) },
        { ui->floorNumberLabel1, floors },
        { ui->floorNumberLabel2, floors },
        { ui->riseWithoutElevatorCostLabel, tvp::MoneyToText(m_costs.riseWithoutElevatorCost) },
        { ui->riseOfBigBoxesCostLabel, tvp::MoneyToText(m_costs.riseOfBigBoxesCost) },
        { ui->riseOneFloorCostLabel, tvp::MoneyToText(m_costs.riseOneFloorCost) },
        { ui->riseTotalLabel, tvp::MoneyToText(m_costs.riseTotal) },
        { ui->outCityAssemblingCostLabel, tvp::MoneyToText(m_costs.outCityAssemblingCost) },
        { ui->assemblingTotalLabel, tvp::MoneyToText(m_costs.assemblingTotal) },
        { ui->totalLabel, tvp::MoneyToText(m_costs.totalCost) },
    };
    for (const auto& label : labels)
        label.first->setText(label.second);
}

// ---- Services ----------------------------------------------------------------------------------

void DeliveryAndAssemblingForm::FillServicesTable()
{
    const ValDir* dealer = Dealer();
    TVP_CHECK(dealer);
    const ValDir* list = dealer ? dealer->FindDir(QString(DealerData::services)) : nullptr;
    TVP_CHECK(list);
    QStringList names = list ? list->GetValueNames() : QStringList();
    if (names.size() > MaxServices) {
        // A form of that many rows would take minutes; the rest stay in the dealer data and in
        // the project untouched.
        tvp::LogWarning(tr("Данные дилера: услуг %1, в форме показаны первые %2").arg(names.size()).arg(MaxServices));
        names.resize(MaxServices);
    }

    QTableWidget* table = ui->assemblingServicesWidget;
    const QSignalBlocker blocker(table);
    table->setRowCount(int(names.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QBrush grey(Qt::lightGray, Qt::SolidPattern);
    for (int row = 0; row < names.size(); ++row) {
        const QString& name = names.at(row);
        auto* nameItem = new QTableWidgetItem(name);
        nameItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        nameItem->setBackground(grey);
        auto* priceItem
            = new QTableWidgetItem(list->GetUnicodeString(name, QString()).replace(QLatin1Char(','), QLatin1Char('.')));
        priceItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        priceItem->setBackground(grey);
        priceItem->setTextAlignment(right);
        auto* countItem = new QTableWidgetItem(QStringLiteral("0"));
        countItem->setTextAlignment(right);
        auto* costItem = new QTableWidgetItem(QStringLiteral("0"));
        costItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        costItem->setBackground(grey);
        costItem->setTextAlignment(right);
        table->setItem(row, ServiceName, nameItem);
        table->setItem(row, ServicePrice, priceItem);
        table->setItem(row, ServiceCount, countItem);
        table->setItem(row, ServiceCost, costItem);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Whole names and prices: the numbers follow their texts, and the table's own width follows them.
    table->setColumnWidth(ServiceName, std::max(300, table->columnWidth(ServiceName)));
    for (int column : { ServicePrice, ServiceCount, ServiceCost })
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    int width = table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0;
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    table->setMinimumWidth(width + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width());
}

void DeliveryAndAssemblingForm::LoadServices()
{
    const ValDir* chosen = m_project ? m_project->FindDir(ServicesKey) : nullptr;
    if (!chosen)
        return;
    QTableWidget* table = ui->assemblingServicesWidget;
    {
        const QSignalBlocker blocker(table);
        for (int row = 0; row < table->rowCount(); ++row) {
            // A count below 0 from a file made elsewhere would lower the total.
            const int count = std::max(0, chosen->GetInt(CellText(table, row, ServiceName), 0));
            if (QTableWidgetItem* item = table->item(row, ServiceCount))
                item->setText(QString::number(count, 10));
        }
    }
    RecalcServices();
}

void DeliveryAndAssemblingForm::RecalcServices()
{
    QTableWidget* table = ui->assemblingServicesWidget;
    const QSignalBlocker blocker(table);
    m_hasServices = false;
    double total = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const int count = CountOf(CellText(table, row, ServiceCount));
        QTableWidgetItem* nameItem = table->item(row, ServiceName);
        QFont font = nameItem ? nameItem->font() : table->font();
        font.setBold(count != 0);
        for (int column = ServiceName; column <= ServiceCost; ++column) {
            if (QTableWidgetItem* item = table->item(row, column))
                item->setFont(font);
        }
        if (count != 0)
            m_hasServices = true;
        const double cost = ServiceCostOf(ServicePriceOf(CellText(table, row, ServicePrice)), count);
        total += cost;
        if (QTableWidgetItem* item = table->item(row, ServiceCost))
            item->setText(QStringLiteral("%1 (%2)").arg(tvp::MoneyToText(cost), tvp::MoneyToText(total)));
    }
    m_servicesTotal = total;
}

void DeliveryAndAssemblingForm::SaveServices()
{
    if (!m_project)
        return;
    ValDir* chosen = m_project->FindDir(ServicesKey);
    if (!chosen)
        chosen = m_project->NewDir(ServicesKey);
    const QTableWidget* table = ui->assemblingServicesWidget;
    for (int row = 0; row < table->rowCount(); ++row)
        chosen->SetInt(CellText(table, row, ServiceName), CountOf(CellText(table, row, ServiceCount)));
}

void DeliveryAndAssemblingForm::servicesCellChanged(int, int)
{
    RecalcServices();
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
    ui->riseFrame->setVisible(ui->riseBox->currentIndex() == 1);
    ui->carToEntranceFrame->setVisible(ui->deliveryFromCarToEntranceBox->currentIndex() == 1);
    ui->assemblingFrame->setVisible(ui->assemblingBox->currentIndex() == 1);
    const int lift = ui->elevatorTypeBox->currentIndex();
    ui->woElevatorFrame->setVisible(lift == 1);
    ui->bigBoxesRiseFame->setVisible(lift == 2 || lift == 4);
    ui->oneStageRiseFrame->setVisible(lift == 4);
    UpdateOutCityAssemblingFrame();
}

void DeliveryAndAssemblingForm::UpdateOutCityAssemblingFrame()
{
    ui->outCityAssemblingFrame->setVisible(ui->kilometersBox->value() > 0);
}

void DeliveryAndAssemblingForm::ClearAddress()
{
    ProjectOptionsDialog::SetComboText(ui->city, QString());
    ProjectOptionsDialog::SetComboText(ui->metro, QString());
    ui->citySectorBox->setCurrentIndex(0);
    for (QLineEdit* edit : { ui->street, ui->house, ui->apartment, ui->entranceNumber, ui->entranceCipher })
        edit->clear();
    ui->floorBox->setValue(1);
    m_mapFileData.clear();
}

void DeliveryAndAssemblingForm::ShowDealerAddress(bool shop)
{
    const ValDir* dealer = Dealer();
    TVP_CHECK(dealer);
    const auto text = [dealer](const QLatin1String& key) {
        return dealer ? dealer->GetUnicodeString(QString(key), QString()) : QString();
    };
    ProjectOptionsDialog::SetComboText(ui->city, text(shop ? DealerData::shopCity : DealerData::stockCity));
    const int sector = dealer
        ? dealer->GetInt(QString(shop ? DealerData::shopCitySector : DealerData::stockCitySector), 0)
        : 0;
    ui->citySectorBox->setCurrentIndex(sector >= 0 && sector < ui->citySectorBox->count() ? sector : 0);
    ProjectOptionsDialog::SetComboText(ui->metro, text(shop ? DealerData::shopMetro : DealerData::stockMetro));
    ui->street->setText(text(shop ? DealerData::shopStreet : DealerData::stockStreet));
    ui->house->setText(text(shop ? DealerData::shopHouse : DealerData::stockHouse));
    for (QLineEdit* edit : { ui->apartment, ui->entranceNumber, ui->entranceCipher })
        edit->clear();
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
        ClearAddress();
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
    UpdateOutCityAssemblingFrame();
}

void DeliveryAndAssemblingForm::on_attachMapButton_clicked()
{
    QPixmap pixmap;
    if (!m_mapFileData.isEmpty())
        pixmap.loadFromData(m_mapFileData, "PNG");
    ChoosePixmapDialog dialog(this, pixmap);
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
    QDateTime when = QDateTime::fromString(ui->dateButton->text(), g_orderDateTimeFormat);
    if (!when.isValid())
        when = QDateTime::currentDateTime();
    const auto dialog = std::make_unique<DateTimeDialog>(this, when);
    if (dialog->exec() == QDialog::Accepted)
        ui->dateButton->setText(dialog->GetDateTime().toString(g_orderDateTimeFormat));
}

void DeliveryAndAssemblingForm::keyPressEvent(QKeyEvent* event)
{
    // The key's name only: what is typed into the fields stays out of the log.
    tvp::LogDebug(QStringLiteral("DeliveryAndAssemblingForm::keyPressEvent(QKeyEvent * keyEvent): key = ")
        + QKeySequence(event->key()).toString(QKeySequence::PortableText));
    const int key = event->key();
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
    QList<QWidget*> missing;
    for (InputField* field : m_inputStorage.GetFields()) {
        QWidget* widget = field->GetWidget();
        if (field->IsRequired() && widget && widget->isVisibleTo(this) && field->IsEmpty())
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
    return name.isEmpty() ? field->objectName() : name;
}

void DeliveryAndAssemblingForm::SaveData()
{
    if (!m_project)
        return;
    m_project->SetUnicodeString(DateKey, ui->dateButton->text());
    m_inputStorage.Save();
    m_project->SetBinary(MapFileDataKey, m_mapFileData);
    SaveServices();

    const QString designerName = ui->designer->currentText();
    if (!designerName.isEmpty() && !m_designerNames.contains(designerName, Qt::CaseSensitive)) {
        m_designerNames.append(designerName);
        tvp::WriteSetting(tvp::keys::DesignerNames, m_designerNames);
    }
    tvp::WriteSetting(tvp::keys::DefDesigner, designerName);
    if (!ui->city->currentText().isEmpty())
        tvp::WriteSetting(tvp::keys::DefCity, ui->city->currentText());
}

// ---- The printed order -------------------------------------------------------------------------

QString DeliveryAndAssemblingForm::CustomerCredentials() const
{
    const std::pair<const char*, const QLineEdit*> parts[] = {
        { QT_TR_NOOP("<b>e-mail:</b> %1"), ui->customerEmail },
        { QT_TR_NOOP("<b>Моб. тел.:</b> %1"), ui->customerMobileEdit },
        { QT_TR_NOOP("<b>Дом. тел.:</b> %1"), ui->customerHomeEdit },
        { QT_TR_NOOP("<b>Раб. тел.:</b> %1"), ui->customerWorkEdit },
    };
    QStringList filled;
    for (const auto& part : parts) {
        if (!part.second->text().isEmpty())
            filled << tr(part.first).arg(tvp::EscapeHtml(part.second->text()));
    }
    return filled.join(QStringLiteral(", "));
}

QString DeliveryAndAssemblingForm::DeliveryAddress() const
{
    QStringList parts;
    parts << tvp::EscapeHtml(ui->city->currentText()) << tvp::EscapeHtml(ui->street->text())
          << tr("д. %1").arg(tvp::EscapeHtml(ui->house->text()));
    if (!ui->apartment->text().isEmpty())
        parts << tr("кв. %1").arg(tvp::EscapeHtml(ui->apartment->text()));
    if (!ui->entranceNumber->text().isEmpty())
        parts << tr("подъезд %1").arg(tvp::EscapeHtml(ui->entranceNumber->text()));
    if (!ui->entranceCipher->text().isEmpty())
        parts << tr("код подъезда %1").arg(tvp::EscapeHtml(ui->entranceCipher->text()));
    if (ui->floorBox->value() > 0)
        parts << tr("%1 этаж").arg(ui->floorBox->value());
    if (!ui->metro->currentText().isEmpty())
        parts << tr("<i>м. %1</i>").arg(tvp::EscapeHtml(ui->metro->currentText()));
    // The first item only asks the user to choose: it is no sector, and a customer's copy must
    // not print it.
    if (ui->citySectorBox->currentIndex() > 0 && !ui->citySectorBox->currentText().isEmpty())
        parts << QStringLiteral("<i>%1</i>").arg(tvp::EscapeHtml(ui->citySectorBox->currentText()));
    return parts.join(QStringLiteral(", "));
}

QString DeliveryAndAssemblingForm::DealerCredentials() const
{
    const ValDir* dealer = Dealer();
    TVP_CHECK(dealer);
    if (!dealer)
        return QString();
    QStringList parts;
    const QString name = dealer->GetUnicodeString(QString(DealerData::dealerName), QString());
    const QString properties = dealer->GetUnicodeString(QString(DealerData::dealerProperties), QString());
    if (!name.isEmpty())
        parts << QStringLiteral("<b><i>%1</i></b>").arg(tvp::EscapeHtml(name));
    if (!properties.isEmpty())
        parts << QStringLiteral("<i>%1</i>").arg(tvp::EscapeHtml(properties));
    return parts.join(QStringLiteral("<hr>"));
}

QString DeliveryAndAssemblingForm::ServicesHtml() const
{
    if (!m_hasServices)
        return QString();
    QString html = QStringLiteral("<table border = \"0\" cellpadding=\"0\" cellspacing=\"0\" width = \"100%\">");
    const QTableWidget* table = ui->assemblingServicesWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const int count = CountOf(CellText(table, row, ServiceCount));
        if (count == 0)
            continue;
        // The row's own cost: the form's cell also carries the running total, which is no
        // price of the service.
        const double price = ServicePriceOf(CellText(table, row, ServicePrice));
        html += QStringLiteral("<tr>");
        // The name's cell is left open, as the template's table expects.
        html += QStringLiteral("<td>%1").arg(tvp::EscapeHtml(CellText(table, row, ServiceName)));
        html += tr(" <small><small>(%1 руб. %2 %3)</small></small>")
                    .arg(tvp::MoneyToDocumentText(price), QStringLiteral("<b>x</b>"), QString::number(count));
        html += tr("<td align = \"right\">%1 руб.</td>").arg(tvp::MoneyToDocumentText(ServiceCostOf(price, count)));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString DeliveryAndAssemblingForm::MakeDaoDocument(const QString& templatePath) const
{
    const QString path = templatePath.isEmpty() ? tvp::DocumentTemplatePath(DaoTemplateName) : templatePath;
    QString text;
    if (!tvp::ReadDocumentTemplate(path, &text)) {
        tvp::LogWarning(tr("Не удалось прочитать шаблон документа: %1").arg(path));
        return QString(CantLoadTemplate);
    }
    const auto money = [](double v) { return tvp::MoneyToDocumentText(v); };
    const auto plain = [](const QString& v) { return tvp::EscapeHtml(v); };
    // The dealer's rates as the customer reads numbers: a comma before the fraction.
    const auto rate = [](const QLabel* label) { return tvp::EscapeHtml(QString(label->text()).replace(QLatin1Char('.'), QLatin1Char(','))); };

    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    dictionary.SetValue(QStringLiteral("GROSS_ORDER_COST"), money(m_grossCost));
    dictionary.SetValue(QStringLiteral("FURNITURE_COST"), money(m_furnitureCost));
    dictionary.SetValue(QStringLiteral("ORDER_TOTAL_COST"), money(GetOrderTotal()));
    dictionary.SetValue(QStringLiteral("DISCOUNT"), QString::number(m_discount, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')));
    dictionary.SetBlock(QStringLiteral("DISCOUNT_BLOCK"), std::fabs(m_discount) > 0.001);
    dictionary.SetValue(QStringLiteral("ON"), plain(ui->orderNumberEdit->text()));
    dictionary.SetValue(QStringLiteral("DATE"), plain(ui->dateButton->text()));
    dictionary.SetValue(QStringLiteral("DESIGNER"), plain(ui->designer->currentText()));
    dictionary.SetValue(QStringLiteral("CUSTOMER_NAME"), plain(ui->customerNameEdit->text()));
    dictionary.SetValue(QStringLiteral("CUSTOMER_CREDENTIALS"), CustomerCredentials());
    dictionary.SetValue(QStringLiteral("DELIVERY_TYPE"), plain(ChosenText(ui->deliveryBox)));

    // Visibility within the form follows the choices whether or not the form is on screen.
    const int delivery = ui->deliveryBox->currentIndex();
    const int rise = ui->riseBox->currentIndex();
    const int assembling = ui->assemblingBox->currentIndex();
    dictionary.SetBlock(QStringLiteral("DELIVERY_BLOCK"), delivery != 0 && delivery != 4);
    dictionary.SetBlock(QStringLiteral("RISE_BLOCK"), rise != 0 && rise != 2);
    dictionary.SetBlock(QStringLiteral("ASM_BLOCK"), assembling != 0 && assembling != 2);
    dictionary.SetBlock(QStringLiteral("ASM_SERVICES_BLOCK"), m_hasServices);
    dictionary.SetBlock(QStringLiteral("SUBURB_DELIVERY_BLOCK"), ui->kilometersBox->value() > 0.01);
    dictionary.SetBlock(
        QStringLiteral("DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK"), ui->deliveryFromCarToEntranceBox->currentIndex() == 1);
    dictionary.SetBlock(QStringLiteral("OUTCITY_ASM_BLOCK"), ui->outCityAssemblingFrame->isVisibleTo(this));
    dictionary.SetBlock(QStringLiteral("NBLOCK"), !ui->notesEdit->toPlainText().isEmpty());
    dictionary.SetBlock(QStringLiteral("RISE_WO_ELEVATOR_BLOCK"), ui->woElevatorFrame->isVisibleTo(this));
    dictionary.SetBlock(QStringLiteral("RISE_BIG_BOXES_BLOCK"), ui->bigBoxesRiseFame->isVisibleTo(this));
    dictionary.SetBlock(QStringLiteral("RISE_ONE_FLOOR_BLOCK"), ui->oneStageRiseFrame->isVisibleTo(this));

    const std::pair<const char*, QString> values[] = {
        { "DELIVERY_ADDRESS", DeliveryAddress() },
        { "DELIVERY_COST", money(m_costs.deliveryCost) },
        { "SUBURB_DELIVERY_COST", money(m_costs.suburbDeliveryCost) },
        { "SUBURB_DELIVERY_PRICE", rate(ui->suburbDeliveryPriceLabel) },
        { "SUBURB_KILOMETERS", Number(ui->kilometersBox->value()).replace(QLatin1Char('.'), QLatin1Char(',')) },
        { "DELIVERY_FROM_CAR_TO_ENTRANCE_COST", money(m_costs.carToEntranceCost) },
        { "DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE", rate(ui->deliveryFromCarToEntrancePriceLabel) },
        { "DELIVERY_TOTAL_COST", money(m_costs.deliveryTotal) },
        { "RISE_STATUS", plain(ChosenText(ui->riseBox)) },
        { "ELEVATOR_TYPE", plain(ChosenText(ui->elevatorTypeBox)) },
        { "RISE_WITHOUT_ELEVATOR_COST", money(m_costs.riseWithoutElevatorCost) },
        { "RISE_WITHOUT_ELEVATOR_PRICE", rate(ui->riseWithoutElevatorPriceLabel) },
        { "RISE_FLOORS", QString::number(ui->floorBox->value() - 1) },
        { "BIG_BOXES_COUNT", QString::number(ui->boxNumberBox->value()) },
        { "RISE_OF_BIG_BOXES_COST", money(m_costs.riseOfBigBoxesCost) },
        { "RISE_OF_BIG_BOXES_PRICE", rate(ui->riseOfBigBoxesPriceLabel) },
        { "RISE_ONE_FLOOR_COST", money(m_costs.riseOneFloorCost) },
        { "RISE_TOTAL_COST", money(m_costs.riseTotal) },
        { "ASM_STATUS", plain(ChosenText(ui->assemblingBox)) },
        { "ASM_COST", money(m_costs.assemblingCost) },
        { "OUT_CITY_ASM_COST", money(m_costs.outCityAssemblingCost) },
        { "OUT_CITY_ASM_PRICE", rate(ui->outCityAssemblingPriceLabel) },
        { "CEILING_HEIGHT", Number(ui->ceilingHeightBox->value()).replace(QLatin1Char('.'), QLatin1Char(',')) },
        { "ASM_SERVICES_TABLE", ServicesHtml() },
        { "ASM_TOTAL_COST", money(m_costs.assemblingTotal) },
        { "TOTAL_COST", money(m_costs.totalCost) },
        { "NOTES", plain(ui->notesEdit->toPlainText()) },
        { "DEALER_CREDENTIALS", DealerCredentials() },
        { "TOVEL_DESIGN_INFO",
            QStringLiteral("<b>%1 %2</b><br>%3")
                .arg(tr("Товел Дизайн 2010c"),
                    Version::GetCurrent().ToString(QObject::tr("%1.%2.%3.%4.%5(Base %6)")),
                    QDateTime::currentDateTime().toString(g_orderDateTimeFormat)) },
    };
    for (const auto& value : values)
        dictionary.SetValue(QLatin1String(value.first), value.second);
    const QString html = dictionary.Apply(text);
    return html.isNull() ? QString(CantLoadTemplate) : html;
}
