/*
 * Builds the demo dealer's value tree: dealer name and properties, a logo, shop and stock
 * addresses with route pictures, price coefficients and rounding, the terms table, and the folders
 * of delivery constants, services and line coefficients. Pictures come from pixel patterns, and
 * the coefficient is stored both as text and as little-endian bytes, so the output does not depend
 * on the machine.
 */
#include "demo_dealer.h"

#include "procedural_textures.h"
#include "valdir.h"

#include <QImage>
#include <QtEndian>

namespace demo {

namespace {

// A small picture drawn pixel by pixel (no fonts), so that it is the same on every machine.
QByteArray Picture(int width, int height, const QColor& ground, const QColor& mark)
{
    // Draws diagonal stripes three pixels wide that repeat every six pixels. They fill an inner
    // box that leaves a quarter of the height above and below and an eighth of the width at each
    // side; for the 96×48 logo that box is x 12 to 83 and y 12 to 35.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ground);
    for (int y = height / 4; y < height - height / 4; ++y) {
        for (int x = width / 8; x < width - width / 8; ++x) {
            if ((x + y) % 6 < 3)
                image.setPixelColor(x, y, mark);
        }
    }
    return EncodeImage(image, "png");
}

QByteArray LittleEndianDouble(double value)
{
    QByteArray bytes(8, '\0');
    // qToLittleEndian writes the eight bytes low byte first, whatever the host's byte order.
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

} // namespace

std::unique_ptr<ValDir> BuildDemoDealer()
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("Dealer"));
    ValDir* d = root.get();
    d->SetUnicodeString(QStringLiteral("dealerName"), QStringLiteral("Салон мебели (демо)"));
    d->SetUnicodeString(
        QStringLiteral("dealerProperties"), QStringLiteral("ИНН 0000000000, КПП 000000000\nр/с 00000000000000000000"));
    d->SetBinary(QStringLiteral("dealerLogo"), Picture(96, 48, QColor(250, 250, 245), QColor(140, 90, 40)));

    d->SetUnicodeString(QStringLiteral("shopCity"), QStringLiteral("Москва"));
    d->SetInt(QStringLiteral("shopCitySector"), 1);
    d->SetUnicodeString(QStringLiteral("shopStreet"), QStringLiteral("ул. Примерная"));
    d->SetUnicodeString(QStringLiteral("shopHouse"), QStringLiteral("12"));
    d->SetUnicodeString(QStringLiteral("shopMetro"), QStringLiteral("Примерная"));
    d->SetUnicodeString(QStringLiteral("shopPhone"), QStringLiteral("+7 000 000-00-01"));
    d->SetUnicodeString(QStringLiteral("shopAdressNotes"), QStringLiteral("Вход с торца здания, второй этаж"));
    d->SetBinary(QStringLiteral("wayToShopImage"), Picture(64, 64, QColor(235, 240, 235), QColor(40, 110, 60)));

    d->SetUnicodeString(QStringLiteral("stockCity"), QStringLiteral("Москва"));
    d->SetInt(QStringLiteral("stockCitySector"), 3);
    d->SetUnicodeString(QStringLiteral("stockStreet"), QStringLiteral("Складской проезд"));
    d->SetUnicodeString(QStringLiteral("stockHouse"), QStringLiteral("7, стр. 2"));
    // The stock metro is written as an empty string rather than left out, so the key is still
    // present.
    d->SetUnicodeString(QStringLiteral("stockMetro"), QString());
    d->SetUnicodeString(QStringLiteral("stockPhone"), QStringLiteral("+7 000 000-00-02"));
    d->SetUnicodeString(QStringLiteral("stockAdressNotes"), QStringLiteral("Выдача с 9 до 18"));
    d->SetBinary(QStringLiteral("wayToStockImage"), Picture(80, 56, QColor(240, 236, 228), QColor(60, 70, 150)));

    d->SetUnicodeString(QStringLiteral("priceCoef"), QStringLiteral("1.125"));
    // The same coefficient 1.125 goes in twice: as text in priceCoef and as an eight-byte double
    // in priceCoef2.
    d->SetBinary(QStringLiteral("priceCoef2"), LittleEndianDouble(1.125));
    d->SetInt(QStringLiteral("roundType"), 2);
    d->SetBool(QStringLiteral("divideMinDeliveryPrice"), true);

    // Marks and footnotes of categories 1 to 3, the terms the demo catalogue's prices name.
    QStringList terms = { QStringLiteral("*"), QStringLiteral("Срок поставки 2 недели"), QStringLiteral("**"),
        QStringLiteral("Срок поставки 4 недели"), QStringLiteral("***"), QStringLiteral("Под заказ, 6 недель") };
    // Padded with empty strings to 20 entries, so the joined text has 20 fields and 19 bars; the
    // three filled pairs take the first six.
    while (terms.size() < 20)
        terms.append(QString());
    d->SetUnicodeString(QStringLiteral("termsTable"), terms.join(QLatin1Char('|')));

    // Each constant is a caption key with its value as text; numbers such as "2.5" stay strings.
    ValDir* constants = d->NewDir(QStringLiteral("constants"));
    const std::pair<const char16_t*, const char16_t*> constantValues[] = {
        { u"Цена доставки до дверей подъезда", u"1500" },
        { u"Цена проноса заказа от машины до дверей подъезда более 10 м", u"2.5" },
        { u"Цена доставки до дверей подъезда за пределами города", u"30" },
        { u"Цена подъема заказа без лифта за этаж", u"1" },
        { u"Цена подъема каждого нелифтуемого элемента за этаж", u"150" },
        { u"Цена подъема заказа на один этаж (лифт между этажами)", u"0.5" },
        { u"Цена сборки", u"2000" },
        { u"Минимальная сумма заказа для минимальной (бесплатной) цены доставки", u"50000" },
        { u"Цена доставки, если стоимость заказа меньше минимальной", u"2500" },
        { u"Цена загородной сборки", u"10" },
    };
    for (const auto& constant : constantValues)
        constants->SetUnicodeString(QString::fromUtf16(constant.first), QString::fromUtf16(constant.second));

    ValDir* services = d->NewDir(QStringLiteral("services"));
    services->SetUnicodeString(QStringLiteral("Навеска полок"), QStringLiteral("350"));
    services->SetUnicodeString(QStringLiteral("Подключение светильника"), QStringLiteral("500"));
    // A service price may carry a fractional part, as "250.5" does.
    services->SetUnicodeString(QStringLiteral("Установка на ножки"), QStringLiteral("250.5"));

    // The line prices dialog writes a decimal comma; a point reads as well. "0,0" is how the
    // dialog leaves a line without a coefficient of its own.
    ValDir* lines = d->NewDir(QStringLiteral("line_prices"));
    lines->SetUnicodeString(QStringLiteral("Гостиная"), QStringLiteral("1,15"));
    lines->SetUnicodeString(QStringLiteral("Свет"), QStringLiteral("0.9"));
    lines->SetUnicodeString(QStringLiteral("Столовая"), QStringLiteral("0,0"));
    return root;
}

} // namespace demo
