/*
 * Moves the order record's texts between a window's widgets and an OrderRecord, matching each
 * widget to its table entry by key. PrepareOrderFields sets names and length limits once.
 * ShowOrderFields writes the record into the widgets, and ReadOrderFields copies them back through
 * each entry's member pointer.
 */
#include "order_fields_widget.h"

#include "order_record.h"
#include "tvp_check.h"
#include "value_field_widget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orders {

namespace {

const OrderField* EntryOf(const OrderFieldWidget& field)
{
    // Yields null when the key has no entry or the field has no widget, so callers skip that
    // field.
    const OrderField* entry = OrderRecord::Field(field.key);
    TVP_CHECK(entry && field.widget);
    return field.widget ? entry : nullptr;
}

} // namespace

void PrepareOrderFields(const OrderFieldWidgets& fields)
{
    for (const OrderFieldWidget& field : fields) {
        const OrderField* entry = EntryOf(field);
        if (!entry)
            continue;
        field.widget->setAccessibleName(entry->Label());
        QLineEdit* line = qobject_cast<QLineEdit*>(field.widget);
        // A combo box is limited through its line edit; a non-editable box has none, so line stays
        // null and no limit is set.
        if (auto* box = qobject_cast<QComboBox*>(field.widget))
            line = box->lineEdit();
        // A length of zero or less sets no limit.
        if (line && entry->fieldLength > 0)
            line->setMaxLength(entry->fieldLength);
    }
}

void ShowOrderFields(const OrderFieldWidgets& fields, const OrderRecord& order, const QList<QLatin1String>* keys)
{
    for (const OrderFieldWidget& field : fields) {
        const OrderField* entry = EntryOf(field);
        // With keys given, only listed fields are shown; the others keep what they already show.
        if (!entry || (keys && !keys->contains(field.key)))
            continue;
        const QString& value = order.*entry->text;
        if (auto* line = qobject_cast<QLineEdit*>(field.widget))
            tvp::ShowValue(line, value);
        else if (auto* box = qobject_cast<QComboBox*>(field.widget))
            tvp::ShowValue(box, value);
        else if (auto* text = qobject_cast<QTextEdit*>(field.widget))
            tvp::ShowValue(text, value);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(field.widget))
            tvp::ShowValue(plain, value);
        else
            TVP_CHECK(false); // an order field of another kind
    }
}

void ReadOrderFields(const OrderFieldWidgets& fields, OrderRecord* order)
{
    for (const OrderFieldWidget& field : fields) {
        const OrderField* entry = EntryOf(field);
        if (!entry)
            continue;
        // Binds to the record's member through the entry's member pointer, so the assignments
        // below write into *order; a widget of another kind leaves that member unchanged.
        QString& value = order->*entry->text;
        if (const auto* line = qobject_cast<const QLineEdit*>(field.widget))
            value = tvp::ValueOf(line);
        else if (const auto* box = qobject_cast<const QComboBox*>(field.widget))
            value = tvp::ValueOf(box);
        else if (const auto* text = qobject_cast<const QTextEdit*>(field.widget))
            value = tvp::ValueOf(text);
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field.widget))
            value = tvp::ValueOf(plain);
    }
}

QList<QLatin1String> KeysOf(const OrderFieldWidgets& fields)
{
    QList<QLatin1String> keys;
    for (const OrderFieldWidget& field : fields)
        keys << field.key;
    return keys;
}

} // namespace orders
