#pragma once

#include <QLatin1String>
#include <QList>

class OrderRecord;
class QWidget;

namespace orders {

// A window's field of the order record's texts (OrderRecord::Fields): a line field, a box one
// types into or picks from, or a box of several lines.
struct OrderFieldWidget
{
    QLatin1String key;
    QWidget* widget;
};
using OrderFieldWidgets = QList<OrderFieldWidget>;

// Each field as its entry of the table says: the most characters it takes, and its name.
void PrepareOrderFields(const OrderFieldWidgets& fields);
// The record's texts into the fields, those of keys only where keys are given; a value too long to
// show whole shows cut and stays whole (value_field_widget.h).
void ShowOrderFields(const OrderFieldWidgets& fields, const OrderRecord& order, const QList<QLatin1String>* keys = nullptr);
// What the fields hold into the record's texts.
void ReadOrderFields(const OrderFieldWidgets& fields, OrderRecord* order);
QList<QLatin1String> KeysOf(const OrderFieldWidgets& fields);

} // namespace orders
