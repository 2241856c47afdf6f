#include "line_prices_dialog.h"

#include "tvp_utils.h"
#include "tvp_utils_widget.h"

#include "ui_line_prices_dialog.h"

#include "dealer_data.h"
#include "module.h"
#include "outside_text_widget.h"
#include "valdir.h"
#include "value_field_widget.h"

#include <QMessageBox>

namespace {

// The widest a coefficient's cell shows it.
constexpr int ValueWidth = 300;

} // namespace

LinePricesDialog::LinePricesDialog(QWidget* parent, ValDir* dealer)
    : QDialog(parent)
    , m_dealer(dealer)
    , ui(std::make_unique<Ui::LinePricesDialog>())
{
    ui->setupUi(this);
    tvp::MakeRoomForTitle(this);
    if (!m_dealer)
        return;
    m_linePrices = m_dealer->FindDir(DealerData::line_prices);
    if (!m_linePrices)
        m_linePrices = m_dealer->NewDir(DealerData::line_prices);

    // Names beginning with "<" are the catalogue's own groups, not furniture lines.
    QStringList names;
    for (const QString& name : g_lineNames) {
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('<')))
            names << name;
    }
    QTableWidget* table = ui->constantsTableWidget;
    table->setRowCount(int(names.size()));
    table->setSortingEnabled(false);
    for (int row = 0; row < names.size(); ++row) {
        auto* nameItem = new QTableWidgetItem(names.at(row));
        nameItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        nameItem->setBackground(QBrush(Qt::lightGray));
        table->setItem(row, 0, nameItem);
        QString value = m_linePrices->GetUnicodeString(names.at(row), QString());
        if (value.isEmpty())
            value = QStringLiteral("0,0");
        auto* valueItem = new QTableWidgetItem;
        // A coefficient is a short number; the dealer data may hold anything there.
        tvp::ShowValue(valueItem, tvp::DecimalToShownText(value), table->fontMetrics(), ValueWidth);
        valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 1, valueItem);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
}

LinePricesDialog::~LinePricesDialog() = default;

void LinePricesDialog::accept()
{
    // By the rule every reader of the coefficients applies: one that is no price would leave its
    // line's furniture unpriced.
    QTableWidget* table = ui->constantsTableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString text = tvp::CellText(table, row, 1).trimmed();
        if (DealerData::IsPrice(DealerData::PriceKind::Coefficient, text))
            continue;
        table->setCurrentCell(row, 1);
        table->scrollToItem(table->item(row, 1));
        tvp::OutsideTextBox(this, QMessageBox::Warning, windowTitle(),
            tr("Коэффициент линии «%1» не число от 0 до %3: «%2». Введите, например, 1,15, или 0 для общего "
               "коэффициента.")
                .arg(tvp::FitValue(tvp::CellText(table, row, 0), fontMetrics(), 300),
                    tvp::FitValue(text, fontMetrics(), 300), DealerData::MostText(DealerData::PriceKind::Coefficient)));
        return;
    }
    Save();
    QDialog::accept();
}

void LinePricesDialog::Save()
{
    if (!m_linePrices)
        return;
    // Kept as typed, with a decimal comma and grouped digits without their blanks; the price
    // reader takes "," or ".".
    const QTableWidget* table = ui->constantsTableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* nameItem = table->item(row, 0);
        if (!nameItem || nameItem->text().isEmpty())
            continue;
        QString value = DealerData::PlainPrice(tvp::CellText(table, row, 1));
        m_linePrices->SetUnicodeString(nameItem->text(), value.replace(QLatin1Char('.'), QLatin1Char(',')));
    }
}
