#include "services_table.h"

#include "dealer_data.h"
#include "delivery_costs.h"
#include "log.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"
#include "value_field_widget.h"

#include <QHash>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

enum ServiceColumn { ServiceName, ServicePrice, ServiceCount, ServiceCost };
// The price cell's amount: its text is written for the reader.
constexpr int PriceRole = Qt::UserRole + 1;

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

// What a cell's text leaves free on either side.
int NameMargin(const QTableWidget* table)
{
    return table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
}

// The names' column: a long name wraps onto at most NameLines lines, the whole name in its tooltip.
constexpr int NameWidth = 300;
constexpr int NameLines = 3;

} // namespace

ServicesTable::ServicesTable(QTableWidget* table)
    : m_table(table)
{
    m_table->setItemDelegateForColumn(ServiceCount, new CountDelegate(m_table));
}

void ServicesTable::Fill(const ValDir* dealer)
{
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

    QTableWidget* table = m_table;
    const QSignalBlocker blocker(table);
    table->setRowCount(int(names.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QBrush grey(Qt::lightGray, Qt::SolidPattern);
    for (int row = 0; row < names.size(); ++row) {
        const QString& name = names.at(row);
        auto* nameItem = new QTableWidgetItem;
        tvp::ShowValue(nameItem, name, table->fontMetrics(), NameWidth - 2 * NameMargin(table), NameLines);
        nameItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        nameItem->setBackground(grey);
        // The price as money is shown, or a dash where it is not set; the amount itself (NaN for
        // none) beside it, for the costs.
        const double price = DealerData::ServicePrice(list->GetUnicodeString(name, QString()));
        auto* priceItem = new QTableWidgetItem;
        if (std::isnan(price)) {
            priceItem->setText(QStringLiteral("—"));
            priceItem->setToolTip(DealerData::NotSetNotice(DealerData::ServicesBit, { name }));
        } else {
            priceItem->setText(tvp::MoneyToShownText(price));
        }
        priceItem->setData(PriceRole, price);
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
    // The names wrap within their column, however long the dealer made them; the numbers follow
    // their texts, and the table's own width follows them.
    table->setWordWrap(true);
    table->setColumnWidth(ServiceName, NameWidth);
    for (int column : { ServicePrice, ServiceCount, ServiceCost })
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->resizeRowsToContents();
    int width = table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0;
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    table->setMinimumWidth(width + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width());
}

void ServicesTable::Load(const QList<QPair<QString, int>>& counts)
{
    QHash<QString, int> byName;
    for (const auto& [name, count] : counts)
        byName.insert(name, count);
    {
        const QSignalBlocker blocker(m_table);
        for (int row = 0; row < m_table->rowCount(); ++row) {
            // A count below 0 from a file made elsewhere would lower the total.
            const int count = std::max(0, byName.value(CellText(m_table, row, ServiceName), 0));
            if (QTableWidgetItem* item = m_table->item(row, ServiceCount))
                item->setText(QString::number(count, 10));
        }
    }
    Recalc();
}

void ServicesTable::Recalc()
{
    const QSignalBlocker blocker(m_table);
    m_hasChosen = false;
    m_unpriced.clear();
    double total = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const int count = CountOf(CellText(m_table, row, ServiceCount));
        QTableWidgetItem* nameItem = m_table->item(row, ServiceName);
        QFont font = nameItem ? nameItem->font() : m_table->font();
        font.setBold(count != 0);
        for (int column = ServiceName; column <= ServiceCost; ++column) {
            if (QTableWidgetItem* item = m_table->item(row, column))
                item->setFont(font);
        }
        if (count != 0)
            m_hasChosen = true;
        const QTableWidgetItem* priceItem = m_table->item(row, ServicePrice);
        const double cost = orders::ServiceCost(priceItem ? priceItem->data(PriceRole).toDouble() : 0.0, count);
        total += cost;
        if (std::isnan(cost))
            m_unpriced << CellText(m_table, row, ServiceName);
        // The row's own cost: the services' total has a label of its own.
        if (QTableWidgetItem* item = m_table->item(row, ServiceCost)) {
            item->setText(std::isnan(cost) ? QStringLiteral("—") : tvp::MoneyToShownText(cost));
            item->setToolTip(std::isnan(cost) && priceItem ? priceItem->toolTip() : QString());
        }
    }
    m_total = total;
}

QList<QPair<QString, int>> ServicesTable::GetCounts() const
{
    QList<QPair<QString, int>> counts;
    for (int row = 0; row < m_table->rowCount(); ++row)
        counts.append({ CellText(m_table, row, ServiceName), CountOf(CellText(m_table, row, ServiceCount)) });
    return counts;
}
