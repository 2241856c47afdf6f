#include "order_record.h"

#include "order_keys.h"
#include "tvp_utils.h"
#include "valdir.h"

namespace order_keys = tvp::order_keys;

namespace {

QString TextOf(const ValDir* project, QLatin1String key)
{
    return project->GetUnicodeString(key, QString());
}

// The entrance is text as the user typed it; older files hold an Int, where 0 meant none.
QString EntranceText(const ValDir* project)
{
    const Val value = project->GetValues().value(order_keys::EntranceNumber);
    if (value.type == ValInt) {
        const int n = value.GetInt(0);
        return n ? QString::number(n) : QString();
    }
    if (value.type == ValString)
        return value.GetString();
    return value.GetUnicodeString();
}

int FloorOf(const ValDir* project)
{
    const Val value = project->GetValues().value(order_keys::FloorNumber);
    if (value.type == ValUnicodeString)
        return value.GetUnicodeString().trimmed().toInt();
    if (value.type == ValString)
        return value.GetString().trimmed().toInt();
    return value.GetInt(0);
}

} // namespace

OrderRecord OrderRecord::Read(const ValDir* project)
{
    OrderRecord r;
    if (!project)
        return r;
    r.orderNumber = TextOf(project, order_keys::OrderNumber);
    r.date = TextOf(project, order_keys::Date);
    r.designer = TextOf(project, order_keys::Designer);
    r.notes = TextOf(project, order_keys::Notes);
    r.customer = TextOf(project, order_keys::Customer);
    r.email = TextOf(project, order_keys::Email);
    r.mobilePhone = TextOf(project, order_keys::MobilePhone);
    r.homePhone = TextOf(project, order_keys::HomePhone);
    r.workPhone = TextOf(project, order_keys::WorkPhone);
    r.customerAdditionalInfo = TextOf(project, order_keys::CustomerAdditionalInfo);
    r.city = TextOf(project, order_keys::City);
    r.street = TextOf(project, order_keys::Street);
    r.house = TextOf(project, order_keys::House);
    r.building = TextOf(project, order_keys::Building);
    r.entranceNumber = EntranceText(project);
    r.apartment = TextOf(project, order_keys::Apartment);
    r.entranceCipher = TextOf(project, order_keys::EntranceCipher);
    r.floorNumber = FloorOf(project);
    r.metro = TextOf(project, order_keys::Metro);
    r.mapFileData = project->GetBinary(order_keys::MapFileData);
    r.deliveryType = project->GetInt(order_keys::DeliveryType, 0);
    r.citySector = project->GetInt(order_keys::CitySector, 0);
    r.deliveryFromCarToEntranceType = project->GetInt(order_keys::DeliveryFromCarToEntranceType, 0);
    r.suburbKilometers = double(project->GetFloat(order_keys::SuburbKilometers, 0.0f));
    r.riseType = project->GetInt(order_keys::RiseType, 0);
    r.liftType = project->GetInt(order_keys::LiftType, 0);
    r.boxNumber = project->GetInt(order_keys::BoxNumber, 0);
    r.assemblingType = project->GetInt(order_keys::AssemblingType, 0);
    r.ceilingHeight = double(project->GetFloat(order_keys::CeilingHeight, 0.0f));
    if (const ValDir* chosen = project->FindDir(order_keys::Services)) {
        for (const QString& name : chosen->GetValueNames())
            r.services.append({ name, chosen->GetInt(name, 0) });
    }
    return r;
}

void OrderRecord::Write(ValDir* project) const
{
    if (!project)
        return;
    const std::pair<QLatin1String, const QString*> texts[] = {
        { order_keys::OrderNumber, &orderNumber },
        { order_keys::Date, &date },
        { order_keys::Designer, &designer },
        { order_keys::Notes, &notes },
        { order_keys::Customer, &customer },
        { order_keys::Email, &email },
        { order_keys::MobilePhone, &mobilePhone },
        { order_keys::HomePhone, &homePhone },
        { order_keys::WorkPhone, &workPhone },
        { order_keys::CustomerAdditionalInfo, &customerAdditionalInfo },
        { order_keys::City, &city },
        { order_keys::Street, &street },
        { order_keys::House, &house },
        { order_keys::Building, &building },
        { order_keys::EntranceNumber, &entranceNumber },
        { order_keys::Apartment, &apartment },
        { order_keys::EntranceCipher, &entranceCipher },
        { order_keys::Metro, &metro },
    };
    for (const auto& text : texts)
        project->SetUnicodeString(text.first, *text.second);
    const std::pair<QLatin1String, int> ints[] = {
        { order_keys::FloorNumber, floorNumber },
        { order_keys::DeliveryType, deliveryType },
        { order_keys::CitySector, citySector },
        { order_keys::DeliveryFromCarToEntranceType, deliveryFromCarToEntranceType },
        { order_keys::RiseType, riseType },
        { order_keys::LiftType, liftType },
        { order_keys::BoxNumber, boxNumber },
        { order_keys::AssemblingType, assemblingType },
    };
    for (const auto& number : ints)
        project->SetInt(number.first, number.second);
    project->SetFloat(order_keys::SuburbKilometers, float(suburbKilometers));
    project->SetFloat(order_keys::CeilingHeight, float(ceilingHeight));
    project->SetBinary(order_keys::MapFileData, mapFileData);
    ValDir* chosen = project->FindDir(order_keys::Services);
    if (!chosen)
        chosen = project->NewDir(order_keys::Services);
    for (const auto& service : services)
        chosen->SetInt(service.first, service.second);
}

QString OrderRecord::ContactLine(ContactStyle style) const
{
    const struct
    {
        const QString& value;
        const char* html;
        const char* plain;
    } contacts[] = {
        { email, QT_TR_NOOP("<b>e-mail:</b> %1"), QT_TR_NOOP("e-mail: %1") },
        { mobilePhone, QT_TR_NOOP("<b>Моб. тел.:</b> %1"), QT_TR_NOOP("Моб. тел.: %1") },
        { homePhone, QT_TR_NOOP("<b>Дом. тел.:</b> %1"), QT_TR_NOOP("Дом. тел.: %1") },
        { workPhone, QT_TR_NOOP("<b>Раб. тел.:</b> %1"), QT_TR_NOOP("Раб. тел.: %1") },
    };
    QStringList filled;
    for (const auto& contact : contacts) {
        if (contact.value.isEmpty())
            continue;
        if (style == ContactStyle::Html)
            filled << tr(contact.html).arg(tvp::EscapeHtml(contact.value));
        else
            filled << tr(contact.plain).arg(QString(contact.value).replace(QLatin1Char(' '), QChar::Nbsp));
    }
    return filled.join(QStringLiteral(", "));
}

bool OrderRecord::operator==(const OrderRecord& o) const
{
    return orderNumber == o.orderNumber && date == o.date && designer == o.designer && notes == o.notes
        && customer == o.customer && email == o.email && mobilePhone == o.mobilePhone && homePhone == o.homePhone
        && workPhone == o.workPhone && customerAdditionalInfo == o.customerAdditionalInfo && city == o.city
        && street == o.street && house == o.house && building == o.building && entranceNumber == o.entranceNumber
        && apartment == o.apartment && entranceCipher == o.entranceCipher && floorNumber == o.floorNumber
        && metro == o.metro && mapFileData == o.mapFileData && deliveryType == o.deliveryType
        && citySector == o.citySector && deliveryFromCarToEntranceType == o.deliveryFromCarToEntranceType
        && suburbKilometers == o.suburbKilometers && riseType == o.riseType && liftType == o.liftType
        && boxNumber == o.boxNumber && assemblingType == o.assemblingType && ceilingHeight == o.ceilingHeight
        && services == o.services;
}
