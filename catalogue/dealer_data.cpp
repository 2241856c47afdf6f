#include "dealer_data.h"

#include "log.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QRegularExpression>
#include <QtEndian>

#include <QtAlgorithms>

#include <cmath>
#include <limits>

namespace {

struct ConstantName
{
    // The key the value is stored under, and the name shown for it, translated.
    const char* name;
    const char* unit;
};

// Keyed as the dealer data dialog writes them; every reader compares them byte for byte.
const ConstantName s_constants[DealerData::ConstantCount] = {
    { QT_TRANSLATE_NOOP("DealerData", "Цена доставки до дверей подъезда"), QT_TRANSLATE_NOOP("DealerData", "руб.") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена проноса заказа от машины до дверей подъезда более 10 м"),
        QT_TRANSLATE_NOOP("DealerData", "% от суммы заказа без скидки") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена доставки до дверей подъезда за пределами города"),
        QT_TRANSLATE_NOOP("DealerData", "руб./км") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена подъема заказа без лифта за этаж"),
        QT_TRANSLATE_NOOP("DealerData", "% от суммы заказа без скидки") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена подъема каждого нелифтуемого элемента за этаж"),
        QT_TRANSLATE_NOOP("DealerData", "руб.") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена подъема заказа на один этаж (лифт между этажами)"),
        QT_TRANSLATE_NOOP("DealerData", "% от суммы заказа без скидки") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена сборки"), QT_TRANSLATE_NOOP("DealerData", "руб.") },
    { QT_TRANSLATE_NOOP("DealerData", "Минимальная сумма заказа для минимальной (бесплатной) цены доставки"),
        QT_TRANSLATE_NOOP("DealerData", "руб.") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена доставки, если стоимость заказа меньше минимальной"),
        QT_TRANSLATE_NOOP("DealerData", "руб.") },
    { QT_TRANSLATE_NOOP("DealerData", "Цена загородной сборки"),
        QT_TRANSLATE_NOOP("DealerData", "% от суммы заказа без скидки") },
};

// The order form was written to look the first constant up under this longer text, which the
// dialog never writes, so in-city delivery would always cost 0. A file that holds it still reads.
const char16_t* const s_longDeliveryKey = u"Цена доставки до дверей подъезда в пределах города";

constexpr int PriceCoef2Size = 8;

// Replaces a field separator inside a field.
const QChar s_brokenBar(0x00A6);

// Thousands grouped as the program writes money ("1 000 000,50", a no-break space) or as a person
// types it (a space, a narrow or thin space): groups of three digits after the first, one blank
// between them, then the decimal part with either mark.
const QRegularExpression& GroupedNumber()
{
    static const QRegularExpression grouped(
        QStringLiteral("^[0-9]{1,3}(?:[ \\x{00A0}\\x{202F}\\x{2009}][0-9]{3})+(?:[.,][0-9]+)?$"));
    return grouped;
}

// The blanks of a grouped number taken out; any other text as it is.
QString WithoutGroups(const QString& trimmed)
{
    // The bound of every number read (tvp::ParseDecimal) holds before the pattern is tried.
    if (trimmed.size() > tvp::MaxDecimalLength || !GroupedNumber().match(trimmed).hasMatch())
        return trimmed;
    QString plain;
    plain.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (!c.isSpace())
            plain += c;
    }
    return plain;
}

} // namespace

QString DealerData::ConstantKey(Constant constant)
{
    if (constant < 0 || constant >= ConstantCount)
        return QString();
    return QString::fromUtf8(s_constants[constant].name);
}

QString DealerData::ConstantName(Constant constant)
{
    if (constant < 0 || constant >= ConstantCount)
        return QString();
    return tr(s_constants[constant].name);
}

QString DealerData::ConstantUnit(Constant constant)
{
    if (constant < 0 || constant >= ConstantCount)
        return QString();
    return tr(s_constants[constant].unit);
}

QString DealerData::GetConstant(const ValDir* dealer, Constant constant)
{
    const ValDir* folder = dealer ? dealer->FindDir(QString(constants)) : nullptr;
    if (!folder)
        return QString();
    const QString key = ConstantKey(constant);
    if (folder->HasValue(key))
        return folder->GetUnicodeString(key, QString());
    if (constant == DeliveryToEntrance)
        return folder->GetUnicodeString(QString::fromUtf16(s_longDeliveryKey), QString());
    return QString();
}

bool DealerData::IsPercent(Constant constant)
{
    return constant >= 0 && constant < ConstantCount && s_constants[constant].unit[0] == '%';
}

DealerData::PriceKind DealerData::KindOf(Constant constant)
{
    return IsPercent(constant) ? PriceKind::Percent : PriceKind::Amount;
}

double DealerData::MostOf(PriceKind kind)
{
    switch (kind) {
    case PriceKind::Percent:
        return MostPercent;
    case PriceKind::Coefficient:
        return MostCoefficient;
    case PriceKind::Amount:
        break;
    }
    return MostAmount;
}

QString DealerData::MostText(PriceKind kind)
{
    // Grouped by no-break spaces in either language: a comma would read as a decimal mark.
    QString digits = QString::number(qint64(MostOf(kind)));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar::Nbsp);
    return digits;
}

bool DealerData::IsPrice(PriceKind kind, const QString& text, double* value)
{
    double number = 0;
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()
        && (!tvp::ParseDecimal(WithoutGroups(trimmed), &number) || !std::isfinite(number) || number < 0
            || number > MostOf(kind)))
        return false;
    if (value)
        *value = number;
    return true;
}

QString DealerData::PlainPrice(const QString& text)
{
    const QString plain = WithoutGroups(text.trimmed());
    return plain == text.trimmed() ? text : plain;
}

bool DealerData::IsPrice(Constant constant, const QString& text, double* value)
{
    return IsPrice(KindOf(constant), text, value);
}

bool DealerData::ReadConstant(const ValDir* dealer, Constant constant, double* value)
{
    return IsPrice(constant, GetConstant(dealer, constant), value);
}

QString DealerData::GetServicePrice(const ValDir* dealer, const QString& name)
{
    const ValDir* folder = dealer ? dealer->FindDir(QString(services)) : nullptr;
    return folder ? folder->GetUnicodeString(name, QString()) : QString();
}

double DealerData::ServicePrice(const QString& text)
{
    double price = 0;
    if (!IsPrice(PriceKind::Amount, text, &price))
        return std::numeric_limits<double>::quiet_NaN();
    return tvp::RoundMoney(price);
}

double DealerData::ServicePrice(const ValDir* dealer, const QString& name)
{
    return ServicePrice(GetServicePrice(dealer, name));
}

double DealerData::LineCoef(const ValDir* linePrices, const QString& line, double general)
{
    if (!linePrices || line.isEmpty())
        return general;
    double coef = 0;
    if (!IsPrice(PriceKind::Coefficient, linePrices->GetUnicodeString(line, QString()), &coef))
        return std::numeric_limits<double>::quiet_NaN();
    // Zero (or nothing) is how a dealer leaves a line without a coefficient ("0", "0,00").
    return coef == 0 ? general : coef;
}

bool DealerData::CoefNotSet(const ValDir* linePrices, const QString& line, double general, QString* which)
{
    const double coef = LineCoef(linePrices, line, general);
    if (!std::isnan(coef))
        return false;
    // Its own coefficient when that is a price other than 0; else the general one it takes.
    double own = 0;
    const bool ownSet = linePrices && !line.isEmpty()
        && !(IsPrice(PriceKind::Coefficient, linePrices->GetUnicodeString(line, QString()), &own) && own == 0);
    if (which)
        *which = ownSet ? line : QString();
    return true;
}

QString DealerData::NotSetNames(ConstantSet unset, const QStringList& serviceNames, const QStringList& lineNames)
{
    QStringList names;
    for (int c = 0; c < ConstantCount; ++c) {
        if (unset & Bit(Constant(c)))
            names << QStringLiteral("«%1»").arg(ConstantName(Constant(c)));
    }
    // A service's or a line's name is the dealer's or the catalogue's own text, of any length.
    const auto bounded = [](const QString& name) { return tvp::BoundedValue(tvp::OneLine(name), 2 * tvp::ValueLineChars); };
    if (unset & ServicesBit) {
        for (const QString& name : serviceNames)
            names << tr("цена услуги «%1»").arg(bounded(name));
    }
    if (unset & LinesBit) {
        for (const QString& name : lineNames)
            names << (name.isEmpty() ? tr("ценовой коэффициент") : tr("коэффициент линии «%1»").arg(bounded(name)));
    }
    return names.join(QStringLiteral(", "));
}

QString DealerData::NotSetNotice(ConstantSet unset, const QStringList& serviceNames, const QStringList& lineNames)
{
    const int lines = (unset & LinesBit) ? int(lineNames.size()) : 0;
    const int count = qPopulationCount(unset & ~(ServicesBit | LinesBit))
        + ((unset & ServicesBit) ? int(serviceNames.size()) : 0) + lines;
    const QString names = NotSetNames(unset, serviceNames, lineNames);
    if (count > 1)
        return tr("— (в данных дилера не заданы %1)").arg(names);
    // A coefficient, alone, is named in its own gender.
    return lines == 1 ? tr("— (в данных дилера не задан %1)").arg(names)
                      : tr("— (в данных дилера не задана %1)").arg(names);
}

QString DealerData::ShownConstant(const ValDir* dealer, Constant constant, PercentSign sign)
{
    const QString text = GetConstant(dealer, constant);
    double value = 0;
    if (!IsPrice(constant, text, &value))
        return NotSetNotice(Bit(constant));
    // An empty constant costs nothing, and says so with its figure.
    if (!IsPercent(constant))
        return tvp::MoneyToShownText(value);
    return sign == PercentSign::Shown ? tvp::PercentToShownText(value) : tvp::NumberToShownText(value);
}

QString DealerData::PriceCoefText(double coef)
{
    return QString::number(coef, 'g', 6);
}

double DealerData::ReadPriceCoef2(const ValDir* dealer)
{
    if (!dealer)
        return 1.0;
    const QByteArray bytes = dealer->GetBinary(QString(priceCoef2));
    if (bytes.size() != PriceCoef2Size)
        return 1.0;
    const double coef = qFromLittleEndian<double>(bytes.constData());
    // The rule of every price of the dealer data: a damaged or hand-made value (NaN, infinity, a
    // negative or absurd coefficient) is not set, never priced as some other coefficient.
    if (!std::isfinite(coef) || coef < 0 || coef > MostCoefficient)
        return std::numeric_limits<double>::quiet_NaN();
    return coef;
}

DealerData::Pricing DealerData::ReadPricing(const ValDir* dealer)
{
    Pricing pricing;
    pricing.coef = ReadPriceCoef2(dealer);
    pricing.roundType = dealer ? dealer->GetInt(QString(roundType), 0) : 0;
    return pricing;
}

void DealerData::WritePriceCoef(ValDir* dealer, double coef)
{
    if (!dealer)
        return;
    QByteArray bytes(PriceCoef2Size, '\0');
    qToLittleEndian<double>(coef, bytes.data());
    dealer->SetUnicodeString(QString(priceCoef), PriceCoefText(coef));
    dealer->SetBinary(QString(priceCoef2), bytes);
}

QStringList DealerData::SplitTermsTable(const QString& text)
{
    QStringList fields = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    while (fields.size() < TermsFieldCount)
        fields.append(QString());
    return fields.mid(0, TermsFieldCount);
}

QString DealerData::JoinTermsTable(const QStringList& fields)
{
    QStringList kept;
    kept.reserve(TermsFieldCount);
    for (int i = 0; i < TermsFieldCount; ++i) {
        QString field = fields.value(i);
        if (field.contains(QLatin1Char('|'))) {
            // Unescaped, it would move every later mark and footnote one field on.
            tvp::LogWarning(tr("Данные дилера: символ \"|\" в поле %1 таблицы сроков заменён на \"%2\"")
                                .arg(i + 1)
                                .arg(s_brokenBar));
            field.replace(QLatin1Char('|'), s_brokenBar);
        }
        kept.append(field);
    }
    return kept.join(QLatin1Char('|'));
}

ValDir* DealerData::NewEmptyRecord(ValDir* parent)
{
    auto* record = new ValDir(parent, QString(Dealer));
    record->NewDir(QString(constants));
    record->NewDir(QString(services));
    return record;
}

bool DealerData::CopyDiffers(const ValDir* copy, const ValDir* current)
{
    if (!current)
        return false;
    if (!copy)
        return true;
    const double copyCoef = ReadPriceCoef2(copy);
    const double currentCoef = ReadPriceCoef2(current);
    if (std::isnan(copyCoef) != std::isnan(currentCoef) || std::fabs(copyCoef - currentCoef) > 0.0000001)
        return true;
    if (copy->GetUnicodeString(QString(dealerName), QString())
        != current->GetUnicodeString(QString(dealerName), QString()))
        return true;
    return copy->GetInt(QString(roundType), 0) != current->GetInt(QString(roundType), 0);
}
