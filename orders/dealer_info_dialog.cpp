#include "dealer_info_dialog.h"

#include "ui_dealer_info_dialog.h"

#include "choose_pixmap_dialog.h"
#include "dealer_data.h"
#include "line_prices_dialog.h"
#include "log.h"
#include "module_instance.h"
#include "outside_text_widget.h"
#include "qtgui_input_fields.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "value_field_widget.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractSpinBox>
#include <QTimer>
#include <QMessageBox>
#include <QBuffer>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Rows the services table keeps free below the stored services, to add new ones.
constexpr int FreeServiceRows = 10;
constexpr int ServiceRows = 100;

using tvp::CellText;

QString WithPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// A cell shows a value of the dealer data on one line of at most this many pixels (a number in at
// most NumberChars characters' room): one longer shows its beginning, the whole value kept until
// the cell is edited.
constexpr int CellValueWidth = 600;
constexpr int NumberChars = 16;

QTableWidgetItem* ValueCell(const QTableWidget* table, const QString& text, int width = CellValueWidth)
{
    auto* cell = new QTableWidgetItem;
    tvp::ShowValue(cell, text, table->fontMetrics(), width);
    return cell;
}

QTableWidgetItem* NumberCell(const QTableWidget* table, const QString& text)
{
    QTableWidgetItem* cell = ValueCell(table, text, NumberChars * table->fontMetrics().averageCharWidth());
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// The constants' names are the keys of their values and the units only explain them: neither
// may be edited.
void Lock(QTableWidgetItem* cell)
{
    if (!cell)
        return;
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    cell->setBackground(QBrush(Qt::lightGray));
}

} // namespace

DealerInfoDialog::DealerInfoDialog(QWidget* parent, ValDir* dealer, bool savedInProject)
    : QDialog(parent)
    , m_dealer(dealer)
    , m_savedInProject(savedInProject)
    , ui(std::make_unique<Ui::DealerInfoDialog>())
{
    ui->setupUi(this);
    if (savedInProject) {
        setWindowTitle(tr("Сохраненные в проекте данные дилера"));
    }
    // The "Телефон" buttons stand as the phone fields' labels: a click puts the cursor into the
    // field, and Tab passes them by as it passes a label.
    for (const auto& [button, field] : { std::pair{ ui->toolButton, ui->shopPhoneEdit },
                                         std::pair{ ui->toolButton_2, ui->stockPhoneEdit } }) {
        button->setFocusPolicy(Qt::NoFocus);
        QLineEdit* edit = field;
        connect(button, &QToolButton::clicked, edit, [edit]() { edit->setFocus(Qt::MouseFocusReason); });
    }

    const QStringList cities = tvp::ReadLines(QStringLiteral("tables/cities_ru.txt"));
    const QStringList stations = tvp::ReadLines(QStringLiteral("tables/stations_mos.txt"));
    ui->shopCity->addItems(cities);
    ui->stockCity->addItems(cities);
    ui->shopMetro->addItems(stations);
    ui->stockMetro->addItems(stations);

    TVP_CHECK(m_dealer);
    if (m_dealer) {
        ValDir* d = m_dealer;
        m_storage.AddField(new InputField_LineEdit(d, DealerData::dealerName, ui->dealerNameEdit), false);
        m_storage.AddField(new InputField_TextEdit(d, DealerData::dealerProperties, ui->dealerProperties), false);
        m_storage.AddField(new InputField_ComboBox_currentText(d, DealerData::shopCity, ui->shopCity), false);
        m_storage.AddField(
            new InputField_ComboBox_currentIndex(d, DealerData::shopCitySector, ui->shopCitySectorBox, 0), false);
        m_storage.AddField(new InputField_LineEdit(d, DealerData::shopStreet, ui->shopStreet), false);
        m_storage.AddField(new InputField_ComboBox_currentText(d, DealerData::shopMetro, ui->shopMetro), false);
        m_storage.AddField(new InputField_LineEdit(d, DealerData::shopHouse, ui->shopHouse), false);
        m_storage.AddField(new InputField_LineEdit(d, DealerData::shopPhone, ui->shopPhoneEdit), false);
        m_storage.AddField(new InputField_TextEdit(d, DealerData::shopAdressNotes, ui->shopAdressNotes), false);
        m_storage.AddField(new InputField_ComboBox_currentText(d, DealerData::stockCity, ui->stockCity), false);
        m_storage.AddField(
            new InputField_ComboBox_currentIndex(d, DealerData::stockCitySector, ui->stockCitySectorBox, 0), false);
        m_storage.AddField(new InputField_LineEdit(d, DealerData::stockStreet, ui->stockStreet), false);
        m_storage.AddField(new InputField_ComboBox_currentText(d, DealerData::stockMetro, ui->stockMetro), false);
        m_storage.AddField(new InputField_LineEdit(d, DealerData::stockHouse, ui->stockHouse), false);
        m_storage.AddField(new InputField_LineEdit(d, DealerData::stockPhone, ui->stockPhoneEdit), false);
        m_storage.AddField(new InputField_TextEdit(d, DealerData::stockAdressNotes, ui->stockAdressNotes), false);
        m_storage.AddField(new InputField_ComboBox_currentIndex(d, DealerData::roundType, ui->roundTypeBox, 0), false);
        m_storage.AddField(
            new InputField_CheckBox(d, DealerData::divideMinDeliveryPrice, ui->divideMinDeliveryPriceBox), false);
        m_storage.Load();

        // A stored coefficient that is none shows as not set, for OK to ask for one.
        const double coef = LoadedPriceCoef(m_dealer);
        if (std::isnan(coef))
            ui->priceCoefBox->ShowNotSet();
        else
            ui->priceCoefBox->setValue(coef);
        m_dealerLogo = m_dealer->GetBinary(DealerData::dealerLogo);
        m_wayToShopImage = m_dealer->GetBinary(DealerData::wayToShopImage);
        m_wayToStockImage = m_dealer->GetBinary(DealerData::wayToStockImage);
        LoadTables();
        // What the window shows before the user's first key or click, to tell typed values by
        // at an end: taken then, so that a dealer's long list costs nothing at the opening.
        if (!m_savedInProject)
            tvp::OnFirstInput(this, [this]() { m_shownAtOpen = AsShown(); });
    }

    // The value and its unit stay in sight however narrow the window: the names take the room
    // left and wrap.
    QTableWidget* constants = ui->constantsTableWidget;
    constants->setWordWrap(true);
    constants->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    constants->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    constants->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Each row as tall as its name wraps at the width the name has once the table is laid out
    // and shown (a hidden tab's table has no width yet).
    const auto fitRows = [constants]() {
        QTimer::singleShot(0, constants, [constants]() {
            if (constants->isVisible())
                constants->resizeRowsToContents();
        });
    };
    connect(constants->horizontalHeader(), &QHeaderView::sectionResized, constants, fitRows);
    connect(ui->tabWidget, &QTabWidget::currentChanged, constants, fitRows);
    constants->resizeRowsToContents();
    ui->servicesTableWidget->resizeColumnsToContents();
    if (m_services.empty())
        ui->servicesTableWidget->resizeRowsToContents();
    ui->servicesTableWidget->setColumnWidth(0, 300);
    ui->termsTableWidget->resizeColumnsToContents();
    ui->termsTableWidget->resizeRowsToContents();
    ui->termsTableWidget->setColumnWidth(1, 300);

    if (savedInProject)
        MakeReadOnly();
}

DealerInfoDialog::~DealerInfoDialog() = default;

double DealerInfoDialog::LoadedPriceCoef(const ValDir* dealer, CoefSource* source)
{
    CoefSource from = CoefSource::Default;
    double coef = 1.0;
    if (dealer) {
        double stored = 0.0;
        if (dealer->GetBinary(DealerData::priceCoef2).size() == 8) {
            coef = DealerData::ReadPriceCoef2(dealer);
            from = CoefSource::PriceCoef2;
        } else if (const QString text = dealer->GetUnicodeString(DealerData::priceCoef, QString());
                   !text.trimmed().isEmpty() && DealerData::IsPrice(DealerData::PriceKind::Coefficient, text, &stored)) {
            coef = stored;
            from = CoefSource::PriceCoef;
        }
    }
    if (source)
        *source = from;
    return coef;
}

void DealerInfoDialog::MakeReadOnly()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setReadOnly(true);
    for (QTextEdit* edit : findChildren<QTextEdit*>())
        edit->setReadOnly(true);
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setEnabled(false);
    for (QTableWidget* table : findChildren<QTableWidget*>())
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->priceCoefBox->setReadOnly(true);
    ui->divideMinDeliveryPriceBox->setEnabled(false);
    ui->linePricesButton->setEnabled(false);
    // The hints that invite changes say what the window is instead; it only closes.
    const QString readOnly = tr("Данные дилера, сохранённые в проекте, только показываются: изменить их здесь нельзя.");
    for (QLabel* hint : { ui->label_20, ui->label_17 }) {
        hint->setText(readOnly);
        hint->setWordWrap(true);
    }
    ui->buttonBox->setStandardButtons(QDialogButtonBox::Close);
    // Fields that cannot be typed into are not white: they look like the window behind them.
    QPalette shown = palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    for (QWidget* field : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QTextEdit*>(field)
            || qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QAbstractItemView*>(field))
            field->setPalette(shown);
    }
}

void DealerInfoDialog::LoadTables()
{
    const ValDir* constants = m_dealer->FindDir(DealerData::constants);
    const ValDir* services = m_dealer->FindDir(DealerData::services);

    // A row for each constant, in their order: its name and unit in the program's language (the
    // form's are the keys, which stay as stored), its value as the dealer file holds it; "0"
    // without any.
    QTableWidget* constantsTable = ui->constantsTableWidget;
    constantsTable->setRowCount(DealerData::ConstantCount);
    for (int row = 0; row < DealerData::ConstantCount; ++row) {
        const auto constant = DealerData::Constant(row);
        auto* nameCell = new QTableWidgetItem(DealerData::ConstantName(constant));
        auto* unitCell = new QTableWidgetItem(DealerData::ConstantUnit(constant));
        Lock(nameCell);
        Lock(unitCell);
        constantsTable->setItem(row, 0, nameCell);
        constantsTable->setItem(row, 2, unitCell);
        const QString value = constants ? DealerData::GetConstant(m_dealer, constant) : QStringLiteral("0");
        constantsTable->setItem(row, 1, NumberCell(constantsTable, tvp::DecimalToShownText(value)));
    }

    if (services) {
        // Stored services replace the presets, and every one of them gets a row; a row gets its
        // cells as it comes into view, its bound laid out then (a dealer may list any number).
        QTableWidget* table = ui->servicesTableWidget;
        // A shared copy, read where a row needs it: nothing is copied out of it ahead.
        m_storedServices = services->GetValues();
        const QMap<QString, Val>& stored = m_storedServices;
        m_services.reserve(size_t(stored.size()));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            m_services.push_back(it);
        m_serviceRowMade.assign(m_services.size(), false);
        m_serviceRowsLeft = m_services.size();
        const int rows = int(std::min<size_t>(m_services.size() + FreeServiceRows, size_t(INT_MAX)));
        table->clearContents();
        // The first page made and measured: every row is one line, and new rows take its height,
        // so that no row of the rest needs to be laid out to be placed.
        table->setRowCount(std::min(rows, ServiceRows));
        MakeServiceRows(0, ServiceRows - 1);
        table->resizeRowToContents(0);
        table->verticalHeader()->setDefaultSectionSize(table->rowHeight(0));
        table->setRowCount(std::max(ServiceRows, rows));
        table->verticalScrollBar()->installEventFilter(this);
        table->viewport()->installEventFilter(this);
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DealerInfoDialog::MakeVisibleServiceRows);
        connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &DealerInfoDialog::MakeVisibleServiceRows);
    }

    const QStringList parts
        = m_dealer->GetUnicodeString(DealerData::termsTable, QString()).split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (int k = 0; k < parts.size() && k / 2 < ui->termsTableWidget->rowCount(); ++k)
        ui->termsTableWidget->setItem(k / 2, k % 2, ValueCell(ui->termsTableWidget, parts.at(k)));
}

void DealerInfoDialog::MakeServiceRows(int first, int last)
{
    QTableWidget* table = ui->servicesTableWidget;
    first = std::max(first, 0);
    last = int(std::min<qint64>(last, qint64(m_services.size()) - 1));
    for (int row = first; row <= last && m_serviceRowsLeft > 0; ++row) {
        if (m_serviceRowMade[size_t(row)])
            continue;
        m_serviceRowMade[size_t(row)] = true;
        --m_serviceRowsLeft;
        // A cell the user has filled already keeps what was typed.
        const auto service = m_services[size_t(row)];
        if (!table->item(row, 0))
            table->setItem(row, 0, ValueCell(table, service.key()));
        if (!table->item(row, 1))
            table->setItem(row, 1, NumberCell(table, tvp::DecimalToShownText(service->GetUnicodeString())));
    }
}

void DealerInfoDialog::MakeVisibleServiceRows()
{
    if (m_serviceRowsLeft == 0)
        return;
    QTableWidget* table = ui->servicesTableWidget;
    const int height = std::max(1, table->viewport()->height());
    const int page = height / std::max(1, table->verticalHeader()->defaultSectionSize()) + 1;
    const int top = std::max(0, table->rowAt(0));
    MakeServiceRows(top - page, top + 2 * page);
}

bool DealerInfoDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A larger window or the page of the tab coming up shows more rows.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        MakeVisibleServiceRows();
    return QDialog::eventFilter(watched, event);
}

QString DealerInfoDialog::ServiceText(int row, int column) const
{
    const QTableWidget* table = ui->servicesTableWidget;
    if (table->item(row, column) || row < 0 || size_t(row) >= m_services.size() || m_serviceRowMade[size_t(row)]
        || column < 0 || column > 1)
        return CellText(table, row, column);
    const auto service = m_services[size_t(row)];
    return column == 0 ? service.key() : tvp::DecimalToShownText(service->GetUnicodeString());
}

void DealerInfoDialog::SaveTables(ValDir* dealer)
{
    ValDir* constants = dealer->FindDir(DealerData::constants);
    if (constants)
        constants->Clear();
    else
        constants = dealer->NewDir(DealerData::constants);
    ValDir* services = dealer->FindDir(DealerData::services);
    if (services)
        services->Clear();
    else
        services = dealer->NewDir(DealerData::services);

    // A price typed with its thousands grouped is stored without the blanks, as every reader
    // of the file takes it.
    const auto saveRows = [](int rows, const std::function<QString(int, int)>& cell, ValDir* folder) {
        for (int row = 0; row < rows; ++row) {
            const QString name = cell(row, 0);
            if (!name.isEmpty())
                folder->SetUnicodeString(name, WithPoint(DealerData::PlainPrice(cell(row, 1))));
        }
    };
    // A constant is stored under its key, whatever language its name is shown in.
    const QTableWidget* constantsTable = ui->constantsTableWidget;
    saveRows(constantsTable->rowCount(), [constantsTable](int row, int column) {
        return column == 0 ? DealerData::ConstantKey(DealerData::Constant(row)) : CellText(constantsTable, row, column);
    }, constants);
    saveRows(ui->servicesTableWidget->rowCount(), [this](int row, int column) { return ServiceText(row, column); },
        services);

    // "|" separates the fields of the stored text: one inside a cell would move every later
    // mark and footnote.
    QStringList fields;
    for (int row = 0; row < 10; ++row) {
        QString pair[2];
        for (int column = 0; column < 2; ++column) {
            pair[column] = CellText(ui->termsTableWidget, row, column);
            if (pair[column].contains(QLatin1Char('|'))) {
                tvp::LogWarning(tr("Символ \"|\" в метке или тексте сноски категории %1 заменен на \"/\": %2")
                                    .arg(QString::number(row + 1), pair[column]));
                pair[column].replace(QLatin1Char('|'), QLatin1Char('/'));
            }
            fields << pair[column];
        }
        tvp::LogInfo(QStringLiteral("str1 = ") + pair[0] + QStringLiteral(" str2 = ") + pair[1]);
    }
    dealer->SetUnicodeString(DealerData::termsTable, fields.join(QLatin1Char('|')));
}

void DealerInfoDialog::accept()
{
    if (m_savedInProject || !m_dealer) {
        // No OK in this mode; a stray accept must not write into the copy.
        QDialog::reject();
        return;
    }
    if (!ConstantsAreNumbers())
        return;
    WriteShown(m_dealer);
    ModuleInstance::DumpValDir(m_dealer);
    QDialog::accept();
}

void DealerInfoDialog::WriteShown(ValDir* dealer)
{
    TVP_CHECK(dealer && m_dealer);
    if (!dealer || !m_dealer)
        return;
    SaveTables(dealer);
    dealer->SetBinary(DealerData::dealerLogo, m_dealerLogo);
    dealer->SetBinary(DealerData::wayToShopImage, m_wayToShopImage);
    dealer->SetBinary(DealerData::wayToStockImage, m_wayToStockImage);
    // A coefficient the box does not hold is left as it was stored.
    double coef = 0;
    if (ui->priceCoefBox->HoldsCoefficient(&coef))
        DealerData::WritePriceCoef(dealer, coef);
    if (dealer == m_dealer)
        m_storage.Save();
    else
        m_storage.SaveInto(dealer);
}

std::unique_ptr<ValDir> DealerInfoDialog::AsShown()
{
    std::unique_ptr<ValDir> shown(m_dealer->Clone());
    WriteShown(shown.get());
    return shown;
}

bool DealerInfoDialog::HasTypedValues()
{
    if (!m_shownAtOpen || m_savedInProject)
        return false;
    const std::unique_ptr<ValDir> now = AsShown();
    return !ValDir_Compare(now.get(), m_shownAtOpen.get()) || !ValDir_Compare(m_shownAtOpen.get(), now.get());
}

bool DealerInfoDialog::ConstantsAreNumbers()
{
    // The general coefficient first, by the rule of every price; a box holds a number, so it
    // may not be left empty.
    if (!m_savedInProject && !ui->priceCoefBox->HoldsCoefficient()) {
        const QString text = ui->priceCoefBox->text().trimmed();
        for (int page = 0; page < ui->tabWidget->count(); ++page) {
            if (ui->tabWidget->widget(page)->isAncestorOf(ui->priceCoefBox))
                ui->tabWidget->setCurrentIndex(page);
        }
        ui->priceCoefBox->setFocus(Qt::OtherFocusReason);
        const QString most = DealerData::MostText(DealerData::PriceKind::Coefficient);
        tvp::OutsideTextBox(this, QMessageBox::Warning, windowTitle(),
            text.isEmpty() ? tr("Ценовой коэффициент не задан. Введите число от 0 до %1, например 1,15.").arg(most)
                           : tr("Ценовой коэффициент не число от 0 до %1: «%2». Введите, например, 1,15.")
                                 .arg(most, tvp::FitValue(text, fontMetrics(), 300)));
        return false;
    }
    // Every price of both tables by the one rule its readers apply: a service's price is an
    // amount, a constant its own kind.
    for (QTableWidget* table : { ui->constantsTableWidget, ui->servicesTableWidget }) {
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString text = CellText(table, row, 1).trimmed();
            const QString name = CellText(table, row, 0);
            // The constant of the row, or an amount for a service; an empty price costs nothing,
            // as it always did.
            const auto kind = table == ui->constantsTableWidget ? DealerData::KindOf(DealerData::Constant(row))
                                                                : DealerData::PriceKind::Amount;
            if ((table == ui->servicesTableWidget && name.isEmpty()) || DealerData::IsPrice(kind, text))
                continue;
            for (int page = 0; page < ui->tabWidget->count(); ++page) {
                if (ui->tabWidget->widget(page)->isAncestorOf(table))
                    ui->tabWidget->setCurrentIndex(page);
            }
            table->setCurrentCell(row, 1);
            table->scrollToItem(table->item(row, 1));
            tvp::OutsideTextBox(this, QMessageBox::Warning, windowTitle(),
                tr("Значение «%1» не цена: «%2». Введите число от 0 до %3, например 1500 или 2,5, или оставьте "
                   "ячейку пустой.")
                    .arg(tvp::FitValue(name, fontMetrics(), 300), tvp::FitValue(text, fontMetrics(), 300),
                        DealerData::MostText(kind)));
            return false;
        }
    }
    return true;
}

void DealerInfoDialog::ChoosePicture(QByteArray& bytes)
{
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes, "PNG");
    const std::unique_ptr<ChoosePixmapDialog> dialog = std::make_unique<ChoosePixmapDialog>(this, pixmap, m_names);
    if (dialog->exec() != QDialog::Accepted || m_savedInProject)
        return;
    const QPixmap* chosen = dialog->GetPixmap();
    bytes.clear();
    if (chosen && !chosen->isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        chosen->save(&buffer, "PNG");
    }
}

void DealerInfoDialog::on_logoPixmapButton_clicked()
{
    ChoosePicture(m_dealerLogo);
}

void DealerInfoDialog::on_attachWayToShopButton_clicked()
{
    ChoosePicture(m_wayToShopImage);
}

void DealerInfoDialog::on_attachWayToStockButton_clicked()
{
    ChoosePicture(m_wayToStockImage);
}

void DealerInfoDialog::on_linePricesButton_clicked()
{
    if (!m_dealer)
        return;
    LinePricesDialog dialog(this, m_dealer);
    dialog.exec();
}
