/*
 * Writes two report type files into "ReportTypes/" and names one of them the installation's
 * default in "install.ini". NewType fills every key with a default, so each type afterwards sets
 * only the keys it changes: the offer type turns on the shot, the table and the organisation's
 * details and logo, the order type turns on HTML foot text with placeholders. Each type is saved
 * as a "report_t" tree named after its constant plus ".tvr", and install.ini names the order type
 * by that same constant. Any failed step stops the function and returns false with the reason.
 */
#include "demo_report_types.h"

#include "ddval_file.h"
#include "demo_content.h"
#include "procedural_textures.h"
#include "valdir.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QtEndian>

#include <memory>

const char* const DemoOfferReportType = "demo_offer";
const char* const DemoOrderReportType = "demo_order";

namespace {

// A fixed byte order keeps the file identical whatever the host's endianness; 1.0 becomes the same
// 8 bytes everywhere.
QByteArray LittleEndianDouble(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(value, bytes.data());
    return bytes;
}

// The keys the report type editor writes, with its defaults.
std::unique_ptr<ValDir> NewType(const QString& name)
{
    auto type = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    type->SetUnicodeString(QStringLiteral("name"), name);
    type->SetUnicodeString(QStringLiteral("reportTitle"), QString());
    // Every flag starts false, so a type shows only the parts it turns on.
    for (const char* key : { "showShot", "showOrderNumber", "showDesigner", "showCustomerInfo", "showProjNotes",
             "showRoomSize", "showReportTable", "enableHtmlForAdditionalText" })
        type->SetBool(QLatin1String(key), false);
    type->SetInt(QStringLiteral("shotAlign"), 0);
    type->SetInt(QStringLiteral("shotHeight"), 300);
    type->SetUnicodeString(QStringLiteral("tableColumns"), QString());
    type->SetBinary(QStringLiteral("priceCoef"), LittleEndianDouble(1.0));
    type->SetInt(QStringLiteral("roundType"), 0);
    type->SetUnicodeString(QStringLiteral("termsTable"), QString(19, QLatin1Char('|')));
    type->SetUnicodeString(QStringLiteral("additionalText"), QString());
    return type;
}

QByteArray Logo()
{
    // A checkerboard of 8-pixel squares in the band x 8..111, y 8..39; at (8,8) the sum 1+1 is
    // even and the pixel turns blue, at (16,8) the sum 2+1 is odd and it keeps the background.
    QImage image(120, 48, QImage::Format_RGB32);
    image.fill(QColor(245, 245, 250));
    for (int y = 8; y < 40; ++y) {
        for (int x = 8; x < 112; ++x) {
            if ((x / 8 + y / 8) % 2 == 0)
                image.setPixelColor(x, y, QColor(40, 90, 160));
        }
    }
    // Encoded as PNG, matching the "PNG" the offer type writes into orgLogoImageFormat.
    return demo::EncodeImage(image, "png");
}

} // namespace

bool WriteDemoReportTypes(const QString& outDir, QString* error)
{
    const QString folder = QDir(outDir).filePath(QStringLiteral("ReportTypes"));
    if (!QDir().mkpath(folder)) {
        SetError(error, QStringLiteral("cannot make %1").arg(folder));
        return false;
    }

    std::unique_ptr<ValDir> offer = NewType(QStringLiteral("Коммерческое предложение (демо)"));
    offer->SetUnicodeString(QStringLiteral("reportTitle"), QStringLiteral("Коммерческое предложение"));
    offer->SetBool(QStringLiteral("showShot"), true);
    offer->SetBool(QStringLiteral("showCustomerInfo"), true);
    offer->SetBool(QStringLiteral("showOrderNumber"), true);
    offer->SetBool(QStringLiteral("showDesigner"), true);
    offer->SetInt(QStringLiteral("shotAlign"), 2);
    offer->SetBool(QStringLiteral("showRoomSize"), true);
    offer->SetBool(QStringLiteral("showReportTable"), true);
    // Column titles separated by '|', in the order of the table.
    offer->SetUnicodeString(QStringLiteral("tableColumns"),
        QStringLiteral("Шифр|Название|Материал|Цена|Количество|Стоимость"));
    offer->SetUnicodeString(QStringLiteral("additionalText"), QStringLiteral("Предложение действительно 14 дней."));
    offer->SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("ООО «Демо Мебель»"));
    offer->SetUnicodeString(QStringLiteral("orgProperties"),
        QStringLiteral("ИНН 7700000000, КПП 770001001\nг. Москва, ул. Образцовая, д. 1\nтел. +7 495 000-00-00"));
    offer->SetBool(QStringLiteral("hasOrgLogoImage"), true);
    offer->SetUnicodeString(QStringLiteral("orgLogoImageFormat"), QStringLiteral("PNG"));
    offer->SetBinary(QStringLiteral("orgLogoImage"), Logo());

    std::unique_ptr<ValDir> order = NewType(QStringLiteral("Бланк заказа (демо)"));
    order->SetUnicodeString(QStringLiteral("reportTitle"), QStringLiteral("Бланк заказа"));
    order->SetBool(QStringLiteral("showCustomerInfo"), true);
    order->SetBool(QStringLiteral("showOrderNumber"), true);
    order->SetBool(QStringLiteral("showProjNotes"), true);
    order->SetBool(QStringLiteral("enableHtmlForAdditionalText"), true);
    // The text is a table row of HTML, so enableHtmlForAdditionalText is set just before; the $$
    // names and the braced choices are written as they stand.
    order->SetUnicodeString(QStringLiteral("additionalText"),
        QStringLiteral("<tr><td align=\"left\"><p>Заказ № $$order_number от $$order_data</p>"
                       "<p>Сумма заказа: $$order_price руб.</p>"
                       "<p>Подъем без лифта: $$lifting_proc_nolift за этаж; загородная сборка: $$asm_proc_outof_mkad</p>"
                       "<p>Оплата: {наличными;картой;по счету}</p>"
                       "<p>Подпись заказчика: {_______________}</p></td></tr>"));

    // A type's file name is its constant plus ".tvr", for example "demo_order.tvr"; if the second
    // save fails, the first file stays written.
    for (const auto& type : { std::make_pair(DemoOfferReportType, offer.get()), std::make_pair(DemoOrderReportType, order.get()) }) {
        const QString path = QDir(folder).filePath(QLatin1String(type.first) + QStringLiteral(".tvr"));
        QString cause;
        if (!DDValFile::Save(path, QStringLiteral("report_t"), type.second, &cause)) {
            SetError(error, QStringLiteral("cannot write %1: %2").arg(path, cause));
            return false;
        }
    }

    // The installation's default type; a user's own choice takes precedence.
    QSettings install(QDir(outDir).filePath(QStringLiteral("install.ini")), QSettings::IniFormat);
    // The value is the bare type name without ".tvr".
    install.setValue(QStringLiteral("options/defaultReportTypeFileName"), QLatin1String(DemoOrderReportType));
    // QSettings may hold the change in memory until sync, so status reports a write failure only
    // after this call.
    install.sync();
    if (install.status() != QSettings::NoError) {
        SetError(error, QStringLiteral("cannot write %1").arg(install.fileName()));
        return false;
    }
    return true;
}
