/*
 * Writes the demo's document templates under outDir: Russian and English specifications and
 * delivery-and-assembling orders as UTF-8 HTML, and a plain-text accounting export assembled from
 * a key list. The HTML layouts live in UTF-16 raw string literals holding "#KEY" placeholders,
 * with optional parts between "#NAME{" and "}NAME#". WriteDemoTemplates makes the two directories,
 * builds the export text, converts each literal to UTF-8 and hands every file to Write, which
 * wraps tvp::SaveFile and turns its failure cause into a message. The writes run in a fixed order
 * and stop at the first failure, so the files after it are not written.
 */
#include "demo_templates.h"

#include "file_error_cause.h"

#include <QDir>

namespace {

// The Russian specification. Besides the text keys, the width and height of the dealer logo and of
// the shot are keys too, so they are filled in along with the text, while the second logo keeps
// its fixed 32 by 33. The img sources are bare names, not file paths. The English template below
// carries the same keys in the same places, so a change of layout belongs in both.
const char16_t SpecificationTemplate[] = uR"(<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>
<body>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td width="30%"><img src="dealerLogoImage" width="#DEALER_LOGO_WIDTH" height="#DEALER_LOGO_HEIGHT"></td>
<td align="center"><h2>Спецификация к заказу №&nbsp;#ON</h2>от&nbsp;#DATE</td>
<td width="30%" align="right"><img src="tovelLogo" width="32" height="33"></td>
</tr>
</table>
<p>#DEALER_CREDENTIALS</p>
<p><b>Заказчик:</b> #CUSTOMER_NAME<br>#CUSTOMER_CREDENTIALS</p>
<p><b>Дизайнер:</b> #DESIGNER</p>
<p align="center"><img src="shotImage" width="#SHOT_WIDTH" height="#SHOT_HEIGHT"></p>
#REPORT_TABLE
<p>Стоимость мебели без скидки:&nbsp;<b>#GROSS_ORDER_COST&nbsp;руб.</b> Скидка:&nbsp;#DISCOUNT&nbsp;%. К оплате за мебель:&nbsp;<b>#FINAL_ORDER_COST&nbsp;руб.</b></p>
#FOOTNOTES
<p>Заказчик ____________________ &nbsp;&nbsp;&nbsp; Дизайнер ____________________</p>
<p><small>#TOVEL_DESIGN_INFO</small></p>
</body>
</html>
)";

// The specification for a program whose texts are English.
const char16_t EnglishSpecificationTemplate[] = uR"(<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>
<body>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td width="30%"><img src="dealerLogoImage" width="#DEALER_LOGO_WIDTH" height="#DEALER_LOGO_HEIGHT"></td>
<td align="center"><h2>Specification of order No.&nbsp;#ON</h2>of&nbsp;#DATE</td>
<td width="30%" align="right"><img src="tovelLogo" width="32" height="33"></td>
</tr>
</table>
<p>#DEALER_CREDENTIALS</p>
<p><b>Customer:</b> #CUSTOMER_NAME<br>#CUSTOMER_CREDENTIALS</p>
<p><b>Designer:</b> #DESIGNER</p>
<p align="center"><img src="shotImage" width="#SHOT_WIDTH" height="#SHOT_HEIGHT"></p>
#REPORT_TABLE
<p>Furniture before discount:&nbsp;<b>#GROSS_ORDER_COST&nbsp;RUB.</b> Discount:&nbsp;#DISCOUNT%. To pay for the furniture:&nbsp;<b>#FINAL_ORDER_COST&nbsp;RUB.</b></p>
#FOOTNOTES
<p>Customer ____________________ &nbsp;&nbsp;&nbsp; Designer ____________________</p>
<p><small>#TOVEL_DESIGN_INFO</small></p>
</body>
</html>
)";

// The delivery-and-assembling order: every key and block the order form fills, and the pictures
// the order dialog sizes. A closing block marker is always followed by a line break, never by a
// key.
const char16_t DaoTemplate[] = uR"(<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>
<body>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td width="30%"><img src="dealerLogoImage" width="#DEALER_LOGO_WIDTH" height="#DEALER_LOGO_HEIGHT"></td>
<td align="center"><h2>Заказ на доставку и сборку №&nbsp;#ON</h2>от&nbsp;#DATE</td>
<td width="30%" align="right">#DEALER_CREDENTIALS</td>
</tr>
</table>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td valign="top">
<p><b>Дизайнер:</b> #DESIGNER</p>
<p><b>Заказчик:</b> #CUSTOMER_NAME<br>#CUSTOMER_CREDENTIALS</p>
<p><b>Стоимость мебели без скидки:</b>&nbsp;#GROSS_ORDER_COST&nbsp;руб.</p>
#DISCOUNT_BLOCK{
<p><b>Скидка&nbsp;#DISCOUNT&nbsp;%:</b>&nbsp;#FURNITURE_DISCOUNT&nbsp;руб.</p>
<p><b>Стоимость мебели со скидкой:</b>&nbsp;#FURNITURE_COST&nbsp;руб.</p>
}DISCOUNT_BLOCK#
</td>
<td width="#SHOT_WIDTH" align="right" valign="top"><img src="shotImage" width="#SHOT_WIDTH" height="#SHOT_HEIGHT"></td>
</tr>
</table>
<table width="100%" border="1" cellspacing="0" cellpadding="4">
<tr>
<td width="33%" valign="top">
<p><b>Доставка: #DELIVERY_TYPE</b></p>
#DELIVERY_BLOCK{
<p>Адрес: #DELIVERY_ADDRESS</p>
#CITY_DELIVERY_BLOCK{
<p>Доставка по городу:&nbsp;#DELIVERY_COST&nbsp;руб.</p>
}CITY_DELIVERY_BLOCK#
#SUBURB_DELIVERY_BLOCK{
<p>За городом:&nbsp;#SUBURB_DELIVERY_PRICE&nbsp;руб./км &times;&nbsp;#SUBURB_KILOMETERS&nbsp;км =&nbsp;#SUBURB_DELIVERY_COST&nbsp;руб.</p>
}SUBURB_DELIVERY_BLOCK#
#DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK{
<p>Пронос от машины до подъезда:&nbsp;#DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE&nbsp;% =&nbsp;#DELIVERY_FROM_CAR_TO_ENTRANCE_COST&nbsp;руб.</p>
}DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK#
<p><b>Итого за доставку:&nbsp;#DELIVERY_TOTAL_COST&nbsp;руб.</b></p>
}DELIVERY_BLOCK#
</td>
<td width="33%" valign="top">
<p><b>Подъем на этаж: #RISE_STATUS</b></p>
#RISE_BLOCK{
<p>Лифт: #ELEVATOR_TYPE</p>
#RISE_WO_ELEVATOR_BLOCK{
<p>Без лифта:&nbsp;#RISE_WITHOUT_ELEVATOR_PRICE&nbsp;% &times;&nbsp;#RISE_FLOORS_TEXT =&nbsp;#RISE_WITHOUT_ELEVATOR_COST&nbsp;руб.</p>
}RISE_WO_ELEVATOR_BLOCK#
#RISE_BIG_BOXES_BLOCK{
<p>Нелифтуемые&nbsp;элементы:<br>#BIG_BOXES_TEXT &times;&nbsp;#RISE_OF_BIG_BOXES_PRICE&nbsp;руб. &times;&nbsp;#RISE_FLOORS_TEXT =&nbsp;#RISE_OF_BIG_BOXES_COST&nbsp;руб.</p>
}RISE_BIG_BOXES_BLOCK#
#RISE_ONE_FLOOR_BLOCK{
<p>Подъем на один этаж:&nbsp;#RISE_ONE_FLOOR_COST&nbsp;руб.</p>
}RISE_ONE_FLOOR_BLOCK#
<p><b>Итого за подъем:&nbsp;#RISE_TOTAL_COST&nbsp;руб.</b></p>
}RISE_BLOCK#
</td>
<td valign="top">
<p><b>Сборка: #ASM_STATUS</b></p>
#ASM_BLOCK{
<p>Сборка:&nbsp;#ASM_COST&nbsp;руб.</p>
<p>Высота потолков:&nbsp;#CEILING_HEIGHT&nbsp;см</p>
#OUTCITY_ASM_BLOCK{
<p>Загородная сборка:&nbsp;#OUT_CITY_ASM_PRICE&nbsp;% =&nbsp;#OUT_CITY_ASM_COST&nbsp;руб.</p>
}OUTCITY_ASM_BLOCK#
#ASM_SERVICES_BLOCK{
<p>Дополнительные услуги:</p>
#ASM_SERVICES_TABLE
}ASM_SERVICES_BLOCK#
<p><b>Итого за сборку:&nbsp;#ASM_TOTAL_COST&nbsp;руб.</b></p>
}ASM_BLOCK#
</td>
</tr>
</table>
<p><b>Итого за доставку, подъем и сборку:&nbsp;#TOTAL_COST&nbsp;руб.</b></p>
<h3>Итого к оплате за мебель и услуги:&nbsp;#ORDER_TOTAL_COST&nbsp;руб.</h3>
#NBLOCK{
<p><b>Примечания:</b><br>#NOTES</p>
}NBLOCK#
<p>Заказчик ____________________ &nbsp;&nbsp;&nbsp; Дизайнер ____________________</p>
<p><small>#TOVEL_DESIGN_INFO</small></p>
</body>
</html>
)";

// The delivery-and-assembling order for a program whose texts are English, in the shape of the
// Russian one.
const char16_t EnglishDaoTemplate[] = uR"(<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>
<body>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td width="30%"><img src="dealerLogoImage" width="#DEALER_LOGO_WIDTH" height="#DEALER_LOGO_HEIGHT"></td>
<td align="center"><h2>Delivery and assembling order No.&nbsp;#ON</h2>of&nbsp;#DATE</td>
<td width="30%" align="right">#DEALER_CREDENTIALS</td>
</tr>
</table>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td valign="top">
<p><b>Designer:</b> #DESIGNER</p>
<p><b>Customer:</b> #CUSTOMER_NAME<br>#CUSTOMER_CREDENTIALS</p>
<p><b>Furniture before discount:</b>&nbsp;#GROSS_ORDER_COST&nbsp;RUB</p>
#DISCOUNT_BLOCK{
<p><b>Discount&nbsp;#DISCOUNT%:</b>&nbsp;#FURNITURE_DISCOUNT&nbsp;RUB</p>
<p><b>Furniture after discount:</b>&nbsp;#FURNITURE_COST&nbsp;RUB</p>
}DISCOUNT_BLOCK#
</td>
<td width="#SHOT_WIDTH" align="right" valign="top"><img src="shotImage" width="#SHOT_WIDTH" height="#SHOT_HEIGHT"></td>
</tr>
</table>
<table width="100%" border="1" cellspacing="0" cellpadding="4">
<tr>
<td width="33%" valign="top">
<p><b>Delivery: #DELIVERY_TYPE</b></p>
#DELIVERY_BLOCK{
<p>Address: #DELIVERY_ADDRESS</p>
#CITY_DELIVERY_BLOCK{
<p>Delivery within the city:&nbsp;#DELIVERY_COST&nbsp;RUB</p>
}CITY_DELIVERY_BLOCK#
#SUBURB_DELIVERY_BLOCK{
<p>Outside the city:&nbsp;#SUBURB_DELIVERY_PRICE&nbsp;RUB/km &times;&nbsp;#SUBURB_KILOMETERS&nbsp;km =&nbsp;#SUBURB_DELIVERY_COST&nbsp;RUB</p>
}SUBURB_DELIVERY_BLOCK#
#DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK{
<p>Carrying from the truck to the entrance:&nbsp;#DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE% =&nbsp;#DELIVERY_FROM_CAR_TO_ENTRANCE_COST&nbsp;RUB</p>
}DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK#
<p><b>Delivery total:&nbsp;#DELIVERY_TOTAL_COST&nbsp;RUB</b></p>
}DELIVERY_BLOCK#
</td>
<td width="33%" valign="top">
<p><b>Lifting to the floor: #RISE_STATUS</b></p>
#RISE_BLOCK{
<p>Lift: #ELEVATOR_TYPE</p>
#RISE_WO_ELEVATOR_BLOCK{
<p>Without a lift:&nbsp;#RISE_WITHOUT_ELEVATOR_PRICE% &times;&nbsp;#RISE_FLOORS_TEXT =&nbsp;#RISE_WITHOUT_ELEVATOR_COST&nbsp;RUB</p>
}RISE_WO_ELEVATOR_BLOCK#
#RISE_BIG_BOXES_BLOCK{
<p>Items that do not fit into the lift:&nbsp;#BIG_BOXES_TEXT &times;&nbsp;#RISE_OF_BIG_BOXES_PRICE&nbsp;RUB &times;&nbsp;#RISE_FLOORS_TEXT =&nbsp;#RISE_OF_BIG_BOXES_COST&nbsp;RUB</p>
}RISE_BIG_BOXES_BLOCK#
#RISE_ONE_FLOOR_BLOCK{
<p>Lifting by one floor:&nbsp;#RISE_ONE_FLOOR_COST&nbsp;RUB</p>
}RISE_ONE_FLOOR_BLOCK#
<p><b>Lifting total:&nbsp;#RISE_TOTAL_COST&nbsp;RUB</b></p>
}RISE_BLOCK#
</td>
<td valign="top">
<p><b>Assembling: #ASM_STATUS</b></p>
#ASM_BLOCK{
<p>Assembling:&nbsp;#ASM_COST&nbsp;RUB</p>
<p>Ceiling height:&nbsp;#CEILING_HEIGHT&nbsp;cm</p>
#OUTCITY_ASM_BLOCK{
<p>Assembling outside the city:&nbsp;#OUT_CITY_ASM_PRICE% =&nbsp;#OUT_CITY_ASM_COST&nbsp;RUB</p>
}OUTCITY_ASM_BLOCK#
#ASM_SERVICES_BLOCK{
<p>Additional services:</p>
#ASM_SERVICES_TABLE
}ASM_SERVICES_BLOCK#
<p><b>Assembling total:&nbsp;#ASM_TOTAL_COST&nbsp;RUB</b></p>
}ASM_BLOCK#
</td>
</tr>
</table>
<p><b>Delivery, lifting and assembling total:&nbsp;#TOTAL_COST&nbsp;RUB</b></p>
<h3>Total to pay for the furniture and services:&nbsp;#ORDER_TOTAL_COST&nbsp;RUB</h3>
#NBLOCK{
<p><b>Notes:</b><br>#NOTES</p>
}NBLOCK#
<p>Customer ____________________ &nbsp;&nbsp;&nbsp; Designer ____________________</p>
<p><small>#TOVEL_DESIGN_INFO</small></p>
</body>
</html>
)";

// One "KEY=value" line per key, in the order of the accounting system's description; the tables
// close the file.
const char* const AccountingKeys[] = {"ON", "DATE", "CUSTOMER_NAME", "DEALER_NAME", "DESIGNER", "CUSTOMER_EMAIL",
    "CUSTOMER_MOBILE", "CUSTOMER_HOME", "CUSTOMER_WORK", "DELIVERY_TYPE", "CITY", "STREET", "HOUSE", "ENTRANCE_NUMBER",
    "APARTMENT", "ENTRANCE_CIPHER", "FLOOR_NUMBER", "METRO", "C_SECTOR", "DELIVERY_FROM_CAR_TO_ENTRANCE_TYPE",
    "SUBURB_KILOMETERS", "RISE_TYPE", "LIFT_TYPE", "BIG_BOXES_NUMBER", "ASM_TYPE", "CEILING_HEIGHT"};

// Saves bytes to path through tvp::SaveFile and reports the outcome by the return value. The
// message, naming the path and SaveFile's cause, goes to *error only when error is non-null, so a
// caller that needs just the result may pass null.
bool Write(const QString& path, const QByteArray& bytes, QString* error)
{
    // A local cause gives SaveFile somewhere to put its reason even when the caller asked for no
    // message.
    QString cause;
    if (!tvp::SaveFile(path, bytes, &cause)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
        return false;
    }
    return true;
}

} // namespace

// Makes the directories, then writes five files in the order Russian specification, English
// specification, accounting export, Russian order, English order. It returns false at the first
// directory or file that fails, with *error set as Write sets it; files written before the failure
// are left on disk.
bool WriteDemoTemplates(const QString& outDir, QString* error)
{
    const QDir dir(outDir);
    // One mkpath call makes both "templates" and "templates/en", and QDir::mkpath also succeeds
    // when they already exist, so running the tool again over the same directory does not fail
    // here. The message names the parent directory rather than the "en" one.
    if (!dir.mkpath(QStringLiteral("templates/en"))) {
        // With a null error, the failure shows only in the false result.
        if (error)
            *error = QStringLiteral("cannot make %1").arg(dir.filePath(QStringLiteral("templates")));
        return false;
    }
    // The export is built as bytes rather than from a UTF-16 literal: its keys and section names
    // are ASCII, so no conversion is needed, and its lines end in CRLF.
    QByteArray accounting = "[ORDER]\r\n";
    // Each key becomes a line naming it and its placeholder: for "ON" the line is "ON=#ON\r\n".
    // The lines thus keep the order of AccountingKeys.
    for (const char* key : AccountingKeys)
        accounting += QByteArray(key) + "=#" + key + "\r\n";
    // The two table placeholders follow the key lines, each under its own bracketed section
    // header, and the file ends with a line break after the last one.
    accounting += "[SERVICES]\r\n#ASM_SERVISES_TABLE\r\n[ITEMS]\r\n#REPORT_TABLE\r\n";
    // The && chain makes the order binding: a failed Write leaves its message in *error and the
    // later writes are skipped, so the message is always that of the first failure.
    // QString::fromUtf16 reads each literal up to its terminating zero, and toUtf8 gives the bytes
    // written.
    return Write(dir.filePath(QStringLiteral("templates/Specification.template.html")),
               QString::fromUtf16(SpecificationTemplate).toUtf8(), error)
        && Write(dir.filePath(QStringLiteral("templates/en/Specification.template.html")),
            QString::fromUtf16(EnglishSpecificationTemplate).toUtf8(), error)
        && Write(dir.filePath(QStringLiteral("templates/1CExport.template.txt")), accounting, error)
        && Write(dir.filePath(QStringLiteral("templates/DAO.template.html")), QString::fromUtf16(DaoTemplate).toUtf8(),
            error)
        && Write(dir.filePath(QStringLiteral("templates/en/DAO.template.html")),
            QString::fromUtf16(EnglishDaoTemplate).toUtf8(), error);
}
