/*
 * Writes the "wheretobuy" folder: a shop directory as XBEL-style XML, two 16-pixel icons and two
 * shop pictures. The XML is kept as a UTF-8 literal and converted to Windows-1251 by
 * DemoShopsBytes, so that the bytes match the encoding the XML header declares. WriteDemoShops
 * first creates every folder, down to "shopdata/images", then writes the XML and then the pictures
 * in a fixed order, stopping at the first failure. Markup inside a shop's name is escaped as
 * entities in the XML, so that it reaches the reader as plain text.
 */
#include "demo_shops.h"

#include "file_error_cause.h"
#include "tvp_utils.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Made-up shops, streets and numbers. Moscow's folder holds every card variant, a separator, a
// nested folder expanded and one collapsed, a shop without name, one without phone and one with
// its own route map; its first shop in the file is not the first by metro.
const char* const DemoShops =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<!DOCTYPE xbel>\n"
    "<xbel version=\"1.0\">\n"
    "  <cities><city>&lt;выберите город&gt;</city></cities>\n"
    "  <cities><city>Москва</city></cities>\n"
    "  <cities><city>Московская область</city></cities>\n"
    "  <cities><city>Санкт-Петербург</city></cities>\n"
    "  <cities><city>Казань</city></cities>\n"
    "  <folder>\n"
    "    <city>Москва</city>\n"
    "    <shop href=\"ул. Садовая, д. 5\" metro=\"Сокол\" phone=\"+7 (000) 100-00-01\" image=\"shop1.png\">"
    "<city>Салон «Уют»</city></shop>\n"
    "    <shop href=\"пр. Полевой, д. 12\" metro=\"Арбатская\" phone=\"+7 (000) 100-00-02\"><city>Мебельный двор</city></shop>\n"
    "    <separator/>\n"
    "    <shop href=\"ул. Лесная, д. 3 &amp; корп. 'Б'\" phone=\"+7 (000) 100-00-03\"><city>Дом и кухня</city></shop>\n"
    "    <shop href=\"ул. Речная, д. 8\" phone=\"+7 (000) 100-00-04\" image=\"shop2.png\"><city>Кухни &lt;b&gt;на заказ&lt;/b&gt;</city></shop>\n"
    "    <shop href=\"ул. Новая, д. 1\" metro=\"Беговая\" phone=\"+7 (000) 100-00-05\"/>\n"
    "    <shop href=\"ул. Тихая, д. 2\" metro=\"Динамо\"><city>Склад без телефона</city></shop>\n"
    "    <shop href=\"ул. Кольцевая, д. 40\" metro=\"Выхино\" phone=\"+7 (000) 100-00-06\" map=\"route1.png\">"
    "<city>Гипермаркет «Дом»</city></shop>\n"
    "    <folder folded=\"no\">\n"
    "      <city>Торговые центры</city>\n"
    "      <shop href=\"ТЦ «Север», 2 этаж\" metro=\"Речной вокзал\" phone=\"+7 (000) 100-00-07\"><city>Отдел «Кухни»</city></shop>\n"
    "    </folder>\n"
    "    <folder>\n"
    "      <city>Выставки</city>\n"
    "      <shop href=\"Павильон 3\" phone=\"+7 (000) 100-00-08\"><city>Выставочный стенд</city></shop>\n"
    "    </folder>\n"
    "  </folder>\n"
    "  <folder>\n"
    "    <city>Московская область</city>\n"
    "    <shop href=\"г. Примерск, ул. Мира, д. 7\" phone=\"+7 (000) 200-00-01\"><city>Мебель у дома</city></shop>\n"
    "  </folder>\n"
    "  <folder>\n"
    "    <city>Санкт-Петербург</city>\n"
    "    <shop href=\"Невский пр., д. 200\" metro=\"Площадь Восстания\" phone=\"+7 (000) 300-00-01\"><city>Северный салон</city></shop>\n"
    "  </folder>\n"
    "  <folder>\n"
    "    <city>Москва</city>\n"
    "    <shop href=\"ул. Лишняя, д. 9\" phone=\"+7 (000) 999-99-99\"><city>Второй список не показывается</city></shop>\n"
    "  </folder>\n"
    "</xbel>\n";

// A transparent 16×16 image holding either a 12-pixel circle at (2,2) or an upright 10×14
// rectangle at (3,1); antialiasing softens the circle's edge into the alpha channel.
QImage Icon(const QColor& colour, bool round)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (round)
        painter.drawEllipse(2, 2, 12, 12);
    else
        painter.drawRect(3, 1, 10, 14);
    return image;
}

// A 130×90 house: the roof band at y 25..36 overlaps the top of the wall, which starts at y 35,
// and the second light rectangle ends at 50+35 = 85, the wall's bottom edge, so it reads as a
// door.
QImage ShopPicture(const QColor& wall, const QColor& roof)
{
    QImage image(130, 90, QImage::Format_RGB32);
    image.fill(QColor(235, 240, 245));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wall);
    painter.drawRect(15, 35, 100, 50);
    painter.setBrush(roof);
    painter.drawRect(10, 25, 110, 12);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRect(25, 50, 30, 20);
    painter.drawRect(75, 50, 30, 35);
    return image;
}

// Always writes PNG, whatever extension the path has.
bool Save(const QImage& image, const QString& path, QString* error)
{
    return tvp::SaveImageFile(image, path, "PNG", error);
}

} // namespace

// The literal is UTF-8 while its header declares windows-1251, so the text is converted here
// before anything is saved.
QByteArray DemoShopsBytes()
{
    return tvp::ToWindows1251(QString::fromUtf8(DemoShops));
}

bool WriteDemoShops(const QString& outDir, QString* error)
{
    const QDir dir(QDir(outDir).filePath(QStringLiteral("wheretobuy")));
    // One mkpath creates wheretobuy, shopdata and images at once; on failure the message names
    // only the top folder.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("shopdata/images")))) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(dir.path());
        return false;
    }
    const QString path = dir.filePath(QStringLiteral("shops.xbel"));
    QString cause;
    // The XML is written before any picture, so a failure here leaves no images behind.
    if (!tvp::SaveFile(path, DemoShopsBytes(), &cause)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
        return false;
    }
    // shop1.png and shop2.png are the names the XML's image attributes refer to; the && chain
    // stops at the first picture that cannot be saved, and error holds that picture's reason.
    return Save(Icon(QColor(200, 40, 40), true), dir.filePath(QStringLiteral("metro.png")), error)
        && Save(Icon(QColor(40, 120, 200), false), dir.filePath(QStringLiteral("map.png")), error)
        && Save(ShopPicture(QColor(180, 140, 90), QColor(120, 60, 40)),
                dir.filePath(QStringLiteral("shopdata/images/shop1.png")), error)
        && Save(ShopPicture(QColor(120, 160, 120), QColor(60, 90, 60)),
                dir.filePath(QStringLiteral("shopdata/images/shop2.png")), error);
}
