/*
 * Converts a ValDir tree to and from JSON for tvptool ddval. Each folder becomes an object with a
 * name (null for a null name), a values object and a children array in file order. Each value
 * becomes a one-key object whose key names its form, e.g. {"int": 3}. ToJson uses a readable form
 * only when the bytes fit it, such as a bool only for a single 0 or 1 byte, and falls back to a
 * raw type-and-hex form otherwise. FromJson reads every form back and builds the children last to
 * first, because a new child is put in front.
 */
#include "ddval_json.h"

#include "tvp_utils.h"
#include "valdir.h"

#include <QJsonArray>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <vector>

namespace ddvaljson {
namespace {

// The shortest decimal that reads back as the same float, so 0.1f prints as 0.1.
double ShortestFloat(float f)
{
    // Tries 1 to 9 significant digits and keeps the first that maps back; 1/3f fails at 7 digits
    // (0.3333333 is a different float) and succeeds at 8 with 0.33333334.
    for (int precision = 1; precision <= 9; ++precision) {
        const double shortest = QString::number(double(f), 'g', precision).toDouble();
        // Through double: near the largest float the text is above it yet still rounds to it.
        if (float(shortest) == f)
            return shortest;
    }
    // Reached only when no precision matched, as for NaN, which never compares equal to itself.
    return double(f);
}

// JSON numbers lose the sign of zero, so -0 is left to the forms that keep bytes.
bool IsJsonFloat(float f)
{
    return std::isfinite(f) && !(f == 0.0f && std::signbit(f));
}

bool IsSaneFloat(float f)
{
    // Sane means zero or a magnitude in [1e-6, 1e7): 3.5 qualifies, 1e-9 and 2e7 do not.
    const float a = std::fabs(f);
    return IsJsonFloat(f) && (a == 0.0f || (a >= 1e-6f && a < 1e7f));
}

// Bytes a cp1251 catalogue text uses beyond ASCII: Cyrillic letters, Ё/ё, №, quotes, dashes.
bool LooksLikeCp1251(const QByteArray& bytes)
{
    // any stays false for pure ASCII, so plain text is not labelled cp1251 and takes the plain
    // string form.
    bool any = false;
    for (char ch : bytes) {
        const uchar c = uchar(ch);
        if (c < 0x80)
            continue;
        any = true;
        const bool cyrillic = c >= 0xC0 || c == 0xA8 || c == 0xB8 || c == 0xB9 || c == 0xAB || c == 0xBB
            || c == 0x96 || c == 0x97 || c == 0xA0;
        if (!cyrillic)
            return false;
    }
    return any;
}

QJsonObject Raw(const Val& v)
{
    // Keeps the type number and the bytes as hex, which ValueFromJson's raw branch restores as
    // they were.
    return {{QStringLiteral("raw"),
             QJsonObject{{QStringLiteral("type"), v.type},
                         {QStringLiteral("hex"), QString::fromLatin1(v.Bytes().toHex())}}}};
}

QJsonObject ValueToJson(const Val& v)
{
    const QByteArray& b = v.Bytes();
    switch (v.type) {
    case ValUnknown:
        // Only an empty unknown value has its own form; one carrying bytes falls through to raw.
        if (b.isEmpty())
            return {{QStringLiteral("unknown"), QJsonValue::Null}};
        break;
    case ValInt:
        // Each typed form is used only when the byte count fits its type; any other size falls
        // back to raw.
        if (b.size() == 4)
            return {{QStringLiteral("int"), v.GetInt()}};
        break;
    case ValFloat:
        if (b.size() == 4 && IsJsonFloat(v.GetFloat()))
            return {{QStringLiteral("float"), ShortestFloat(v.GetFloat())}};
        break;
    case ValBool:
        // A bool byte other than 0 or 1 goes raw, so its exact value survives.
        if (b.size() == 1 && (b[0] == 0 || b[0] == 1))
            return {{QStringLiteral("bool"), v.GetBool()}};
        break;
    case ValString:
        // A string must hold exactly one NUL, as its last byte: "ab\0" qualifies, while text with
        // an inner NUL or none goes raw.
        if (!b.isEmpty() && b.indexOf('\0') == b.size() - 1) {
            const QByteArray text = b.left(b.size() - 1);
            if (LooksLikeCp1251(text))
                return {{QStringLiteral("cp1251"), tvp::FromWindows1251(text)}};
            // fromLatin1 maps each byte to one code point, so the string branch of ValueFromJson
            // can restore the bytes from it.
            return {{QStringLiteral("string"), QString::fromLatin1(text)}};
        }
        break;
    case ValUnicodeString:
        // An odd byte count cannot be UTF-16, so it goes raw.
        if (b.size() % 2 == 0)
            return {{QStringLiteral("utf16"), v.GetUnicodeString()}};
        break;
    case ValBinary: {
        // Small binaries of sane floats are vectors, boxes and transforms.
        if (!b.isEmpty() && b.size() % 4 == 0 && b.size() <= 64) {
            QJsonArray floats;
            bool sane = true;
            // The loop stops after the first float that is not sane; the partial array is then
            // discarded.
            for (qsizetype i = 0; i < b.size() && sane; i += 4) {
                const float f = qFromLittleEndian<float>(b.constData() + i);
                sane = IsSaneFloat(f);
                floats.append(ShortestFloat(f));
            }
            if (sane)
                return {{QStringLiteral("floats"), floats}};
        }
        // A binary never takes the raw form; the hex form reads back as a binary.
        return {{QStringLiteral("hex"), QString::fromLatin1(b.toHex())}};
    }
    default:
        break;
    }
    return Raw(v);
}

bool ValueFromJson(const QString& name, const QJsonValue& json, Val& v, QString* error)
{
    const QJsonObject o = json.toObject();
    // Each value must be exactly one {TYPE: VALUE} pair.
    if (o.size() != 1) {
        *error = QStringLiteral("value \"%1\": expected one {TYPE: VALUE} pair").arg(name);
        return false;
    }
    const QString type = o.constBegin().key();
    const QJsonValue x = o.constBegin().value();
    if (type == QLatin1String("int") && x.isDouble()) {
        v.SetInt(int(x.toInteger()));
    } else if (type == QLatin1String("float") && x.isDouble()) {
        v.SetFloat(float(x.toDouble()));
    } else if (type == QLatin1String("bool") && x.isBool()) {
        v.SetBool(x.toBool());
    } else if (type == QLatin1String("string") && x.isString()) {
        v.SetString(x.toString());
    } else if (type == QLatin1String("cp1251") && x.isString()) {
        // The text is converted back to cp1251 bytes, and Latin-1 carries each byte as one
        // character.
        v.SetString(QString::fromLatin1(tvp::ToWindows1251(x.toString())));
    } else if (type == QLatin1String("utf16") && x.isString()) {
        v.SetUnicodeString(x.toString());
    } else if (type == QLatin1String("hex") && x.isString()) {
        v.SetBinary(QByteArray::fromHex(x.toString().toLatin1()));
    } else if (type == QLatin1String("floats") && x.isArray()) {
        QByteArray bytes;
        // Each element is written as 4 little-endian bytes, the byte order ValueToJson reads them
        // in.
        for (const QJsonValue f : x.toArray()) {
            char le[4];
            qToLittleEndian<float>(float(f.toDouble()), le);
            bytes.append(le, 4);
        }
        v.SetBinary(bytes);
    } else if (type == QLatin1String("unknown") && x.isNull()) {
        v.SetRaw(ValUnknown, QByteArray());
    } else if (type == QLatin1String("raw") && x.isObject()) {
        const QJsonObject r = x.toObject();
        // Restores the type number and the bytes as Raw wrote them.
        v.SetRaw(r.value(QStringLiteral("type")).toInt(),
                 QByteArray::fromHex(r.value(QStringLiteral("hex")).toString().toLatin1()));
    } else {
        *error = QStringLiteral("value \"%1\": unknown type or bad value for \"%2\"").arg(name, type);
        return false;
    }
    return true;
}

bool Fill(ValDir* dir, const QJsonObject& object, QString* error, int depth)
{
    // Nesting deeper than 512 folders stops the build with an error, which bounds this recursion.
    if (depth > 512) {
        *error = QStringLiteral("nesting too deep");
        return false;
    }
    const QJsonValue name = object.value(QStringLiteral("name"));
    // A missing or null name gives a null QString, which ToJson writes back as null; an empty
    // string stays empty.
    dir->SetName(name.isNull() || name.isUndefined() ? QString() : name.toString());
    const QJsonObject values = object.value(QStringLiteral("values")).toObject();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // The first value that fails stops the build, with its error already set.
        if (!ValueFromJson(it.key(), it.value(), dir->GetValue(it.key()), error))
            return false;
    }
    // A new child goes in front, so create them last to first.
    const QJsonArray children = object.value(QStringLiteral("children")).toArray();
    // Children [A, B, C] are created C, B, A; each goes in front, so the folder ends up listing A,
    // B, C.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (!Fill(new ValDir(dir, QString()), children.at(i).toObject(), error, depth + 1))
            return false;
    }
    return true;
}

} // namespace

ValDir* FromJson(const QJsonObject& object, QString* error)
{
    // A failed fill destroys the partly built root; on success the caller owns the released
    // pointer.
    auto root = std::make_unique<ValDir>(nullptr, QString());
    if (!Fill(root.get(), object, error, 0))
        return nullptr;
    return root.release();
}

QJsonObject ToJson(const ValDir* dir)
{
    QJsonObject object;
    // A null name is written as JSON null so FromJson can restore it as null rather than empty.
    object.insert(QStringLiteral("name"), dir->GetName().isNull() ? QJsonValue(QJsonValue::Null)
                                                                   : QJsonValue(dir->GetName()));
    QJsonObject values;
    for (auto it = dir->GetValues().constBegin(); it != dir->GetValues().constEnd(); ++it)
        values.insert(it.key(), ValueToJson(it.value()));
    object.insert(QStringLiteral("values"), values);

    // Collected and then walked in reverse, so the array lists the children in file order, as Fill
    // expects.
    std::vector<const ValDir*> children;
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        children.push_back(child);
    QJsonArray array;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        array.append(ToJson(*it));
    object.insert(QStringLiteral("children"), array);
    return object;
}

} // namespace ddvaljson
