/*
 * Reads and writes an OrderRecord in a project's value folder through tables that pair each stored
 * key with a member pointer: texts, Ints and Floats, with the route map and the services handled
 * by hand. Read, both Writes, Keys and operator== all walk the same tables, so a new member needs
 * only its table row. A static_assert counts the record's members against the tables at compile
 * time. On reading, older stored types of the entrance, the floor and the texts are converted.
 * Fields also gives the windows and documents their labels, one-line flags and printed forms.
 */
#include "order_record.h"

#include "order_keys.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace order_keys = tvp::order_keys;

namespace {

// Older files may keep a text in 8 bits.
QString TextOf(const ValDir* project, QLatin1String key)
{
    // A Val of type ValString is read as 8-bit text; any other type goes through GetUnicodeString.
    const Val value = project->GetValues().value(key);
    return value.type == ValString ? value.GetString() : value.GetUnicodeString();
}

// The entrance is text as the user typed it; older files hold an Int, where 0 meant none.
QString EntranceText(const ValDir* project)
{
    const Val value = project->GetValues().value(order_keys::EntranceNumber);
    // An Int of 3 gives "3" and an Int of 0 gives an empty text; a text value is read like any
    // other.
    if (value.type == ValInt) {
        const int n = value.GetInt(0);
        return n ? QString::number(n) : QString();
    }
    return TextOf(project, order_keys::EntranceNumber);
}

int FloorOf(const ValDir* project)
{
    const Val value = project->GetValues().value(order_keys::FloorNumber);
    // A floor kept as text is the number it spells after trimming: " 5 " gives 5, and a text that
    // spells no number gives 0, as QString::toInt returns.
    if (value.type == ValUnicodeString)
        return value.GetUnicodeString().trimmed().toInt();
    if (value.type == ValString)
        return value.GetString().trimmed().toInt();
    return value.GetInt(0);
}

constexpr int OneLine = OneLineFieldLength;
// The texts, in the order the windows show them.
constexpr OrderField Texts[] = {
    { order_keys::OrderNumber, QT_TRANSLATE_NOOP("OrderRecord", "Номер заказа"), &OrderRecord::orderNumber, true, OneLine },
    { order_keys::Date, QT_TRANSLATE_NOOP("OrderRecord", "Дата"), &OrderRecord::date, true, OneLine },
    { order_keys::Designer, QT_TRANSLATE_NOOP("OrderRecord", "Дизайнер"), &OrderRecord::designer, true, OneLine },
    { order_keys::Notes, QT_TRANSLATE_NOOP("OrderRecord", "Примечания"), &OrderRecord::notes, false, 0 },
    { order_keys::Customer, QT_TRANSLATE_NOOP("OrderRecord", "Заказчик"), &OrderRecord::customer, true, OneLine },
    { order_keys::Email, QT_TRANSLATE_NOOP("OrderRecord", "E-mail"), &OrderRecord::email, true, OneLine },
    { order_keys::MobilePhone, QT_TRANSLATE_NOOP("OrderRecord", "Моб. телефон"), &OrderRecord::mobilePhone, true, OneLine },
    { order_keys::HomePhone, QT_TRANSLATE_NOOP("OrderRecord", "Дом. телефон"), &OrderRecord::homePhone, true, OneLine },
    { order_keys::WorkPhone, QT_TRANSLATE_NOOP("OrderRecord", "Раб. телефон"), &OrderRecord::workPhone, true, OneLine },
    { order_keys::CustomerAdditionalInfo, QT_TRANSLATE_NOOP("OrderRecord", "О заказчике"), &OrderRecord::customerAdditionalInfo,
        false, 0 },
    { order_keys::City, QT_TRANSLATE_NOOP("OrderRecord", "Город"), &OrderRecord::city, true, OneLine },
    { order_keys::Street, QT_TRANSLATE_NOOP("OrderRecord", "Улица"), &OrderRecord::street, true, OneLine },
    { order_keys::House, QT_TRANSLATE_NOOP("OrderRecord", "Дом"), &OrderRecord::house, true, OneLine },
    { order_keys::Building, QT_TRANSLATE_NOOP("OrderRecord", "Корпус"), &OrderRecord::building, true, OneLine },
    { order_keys::EntranceNumber, QT_TRANSLATE_NOOP("OrderRecord", "Подъезд"), &OrderRecord::entranceNumber, true, OneLine },
    { order_keys::Apartment, QT_TRANSLATE_NOOP("OrderRecord", "Квартира"), &OrderRecord::apartment, true, OneLine },
    { order_keys::EntranceCipher, QT_TRANSLATE_NOOP("OrderRecord", "Код домофона"), &OrderRecord::entranceCipher, true, OneLine },
    { order_keys::Metro, QT_TRANSLATE_NOOP("OrderRecord", "Станция метро"), &OrderRecord::metro, true, OneLine },
};

// The values by their stored type: the texts (OrderRecord::Fields), Ints and Floats; the route map
// and the services apart.
constexpr std::pair<QLatin1String, int OrderRecord::*> Ints[] = {
    { order_keys::FloorNumber, &OrderRecord::floorNumber },
    { order_keys::DeliveryType, &OrderRecord::deliveryType },
    { order_keys::CitySector, &OrderRecord::citySector },
    { order_keys::DeliveryFromCarToEntranceType, &OrderRecord::deliveryFromCarToEntranceType },
    { order_keys::RiseType, &OrderRecord::riseType },
    { order_keys::LiftType, &OrderRecord::liftType },
    { order_keys::BoxNumber, &OrderRecord::boxNumber },
    { order_keys::AssemblingType, &OrderRecord::assemblingType },
};
// Stored as Floats, these are read and written through float and kept as double in the record.
constexpr std::pair<QLatin1String, double OrderRecord::*> Floats[] = {
    { order_keys::SuburbKilometers, &OrderRecord::suburbKilometers },
    { order_keys::CeilingHeight, &OrderRecord::ceilingHeight },
};

// Every member of the record is a text, an Int or a Float of the tables above, or the route map
// or the services: one added without its place there would be neither kept nor compared. The
// record is an aggregate, so its members are counted by how many values initialise it.
struct AnyMember
{
    // Converts to any type, so a list of them can initialise any member; it is only named in
    // unevaluated context and never defined.
    template <typename T>
    operator T() const;
};

// Chosen when T{...} with one AnyMember per index compiles; the int parameter makes it preferred
// to the long overload for the argument 0.
template <typename T, std::size_t... I>
constexpr auto Initialises(std::index_sequence<I...>, int) -> decltype(T{(void(I), AnyMember{})...}, true)
{
    return true;
}

// The fallback when the braces do not compile, because there are too many values for T.
template <typename T, typename Sequence>
constexpr bool Initialises(Sequence, long)
{
    return false;
}

// 18 texts, 8 Ints, 2 Floats, the route map and the services: 30.
constexpr std::size_t Members = std::size(Texts) + std::size(Ints) + std::size(Floats) + 2;
// The record takes 30 values but not 31, so it has 30 members; a new member without its table row
// fails the build.
static_assert(Initialises<OrderRecord>(std::make_index_sequence<Members>(), 0)
        && !Initialises<OrderRecord>(std::make_index_sequence<Members + 1>(), 0),
    "every member of OrderRecord belongs in one of its tables");

template <typename Chosen>
void WriteKeys(const OrderRecord& record, ValDir* project, Chosen chosen)
{
    if (!project)
        return;
    // The entrance is written back as text and the floor as an Int, whatever the file held, since
    // each goes through its own table.
    for (const OrderField& field : OrderRecord::Fields()) {
        if (chosen(field.key))
            project->SetUnicodeString(field.key, record.*field.text);
    }
    for (const auto& number : Ints) {
        if (chosen(number.first))
            project->SetInt(number.first, record.*number.second);
    }
    for (const auto& number : Floats) {
        // The double is narrowed to the Float the project stores.
        if (chosen(number.first))
            project->SetFloat(number.first, float(record.*number.second));
    }
    if (chosen(order_keys::MapFileData))
        project->SetBinary(order_keys::MapFileData, record.mapFileData);
    if (chosen(order_keys::Services)) {
        // An existing services folder is reused; each of the record's names is set or overwritten
        // there.
        ValDir* dir = project->FindDir(order_keys::Services);
        if (!dir)
            dir = project->NewDir(order_keys::Services);
        for (const auto& service : record.services)
            dir->SetInt(service.first, service.second);
    }
}

} // namespace

OrderRecord OrderRecord::Read(const ValDir* project)
{
    OrderRecord r;
    if (!project)
        return r;
    // entranceNumber is read here as plain text and replaced below.
    for (const OrderField& field : Fields())
        r.*field.text = TextOf(project, field.key);
    // Must come after the texts loop, which would otherwise overwrite the Int an older file kept.
    r.entranceNumber = EntranceText(project);
    for (const auto& number : Ints)
        r.*number.second = project->GetInt(number.first, 0);
    // Overrides the value the Ints loop just read, so that a floor kept as text is taken too.
    r.floorNumber = FloorOf(project);
    for (const auto& number : Floats)
        r.*number.second = double(project->GetFloat(number.first, 0.0f));
    r.mapFileData = project->GetBinary(order_keys::MapFileData);
    // Services come in the folder's value-name order; with no folder the list stays empty.
    if (const ValDir* chosen = project->FindDir(order_keys::Services)) {
        for (const QString& name : chosen->GetValueNames())
            r.services.append({ name, chosen->GetInt(name, 0) });
    }
    return r;
}

void OrderRecord::Write(ValDir* project) const
{
    WriteKeys(*this, project, [](QLatin1String) { return true; });
}

void OrderRecord::Write(ValDir* project, const QList<QLatin1String>& keys) const
{
    // A key outside the tables is ignored; a table key missing from keys is left as the project
    // has it.
    WriteKeys(*this, project, [&keys](QLatin1String key) { return keys.contains(key); });
}

QList<QLatin1String> OrderRecord::Keys()
{
    QList<QLatin1String> keys;
    for (const OrderField& field : Fields())
        keys << field.key;
    for (const auto& number : Ints)
        keys << number.first;
    for (const auto& number : Floats)
        keys << number.first;
    // The same order as the tables: texts, Ints, Floats, then the route map and the services.
    keys << order_keys::MapFileData << order_keys::Services;
    return keys;
}

QList<QLatin1String> OrderRecord::StoredKeys(const ValDir* project)
{
    QList<QLatin1String> keys = Keys();
    keys.removeIf([project](QLatin1String key) {
        // Services is a folder, not a value, so FindDir tests for it; a null project holds no key.
        return !project || (key == order_keys::Services ? !project->FindDir(key) : !project->HasValue(key));
    });
    return keys;
}

const QList<OrderField>& OrderRecord::Fields()
{
    // Built once, on the first call; the pointers Field returns stay valid because the list never
    // changes.
    static const QList<OrderField> fields(std::begin(Texts), std::end(Texts));
    return fields;
}

const OrderField* OrderRecord::Field(QLatin1String key)
{
    for (const OrderField& field : Fields()) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

bool OrderRecord::IsOneLine(QLatin1String key)
{
    const OrderField* field = Field(key);
    // A key with no text field counts as one line: floorNumber gives true, notes gives false.
    return !field || field->oneLine;
}

OrderRecord OrderRecord::Printed() const
{
    OrderRecord printed = *this;
    // Only the texts change; the numbers, the route map and the services are copied as they are.
    for (const OrderField& field : Fields())
        printed.*field.text = field.Printed(printed.*field.text);
    return printed;
}

QString OrderField::Label() const
{
    return OrderRecord::tr(label);
}

QString OrderField::Printed(const QString& value) const
{
    return oneLine ? tvp::BoundedLine(value) : value;
}

QString OrderRecord::ContactLine(ContactStyle style) const
{
    const std::pair<const QString&, const char*> contacts[] = {
        { email, QT_TR_NOOP("e-mail:") },
        { mobilePhone, QT_TR_NOOP("Моб. тел.:") },
        { homePhone, QT_TR_NOOP("Дом. тел.:") },
        { workPhone, QT_TR_NOOP("Раб. тел.:") },
    };
    QStringList filled;
    // Empty contacts are skipped, so no label stands without a value. In the plain style every
    // space, in the label and in the value, becomes a non-breaking one.
    for (const auto& [value, label] : contacts) {
        if (value.isEmpty())
            continue;
        // The label and its value on one line, each whole: a line breaks only between contacts.
        if (style == ContactStyle::Html)
            filled << QStringLiteral("<b>%1</b>&nbsp;%2")
                          .arg(tvp::EscapeHtmlNoBreak(tr(label)), tvp::EscapeValueNoBreak(value));
        else
            filled << QString(tr(label) + QLatin1Char(' ') + tvp::BoundedValue(value)).replace(QLatin1Char(' '), QChar::Nbsp);
    }
    // With only an e-mail and a mobile filled in there are two entries joined by ", "; with none,
    // the text is empty.
    return filled.join(QStringLiteral(", "));
}

bool OrderRecord::operator==(const OrderRecord& o) const
{
    // By the same tables the record is read and written by: a value kept is a value compared.
    for (const OrderField& field : Fields()) {
        if (this->*field.text != o.*field.text)
            return false;
    }
    for (const auto& number : Ints) {
        if (this->*number.second != o.*number.second)
            return false;
    }
    for (const auto& number : Floats) {
        if (this->*number.second != o.*number.second)
            return false;
    }
    // Floats are compared exactly, the route map byte for byte, and the services in order, so the
    // same services in another order differ.
    return mapFileData == o.mapFileData && services == o.services;
}
