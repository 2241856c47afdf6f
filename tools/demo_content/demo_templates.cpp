#include "demo_templates.h"

#include "file_error_cause.h"

#include <QDir>

namespace {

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
<p>Стоимость заказа:&nbsp;<b>#GROSS_ORDER_COST&nbsp;руб.</b> Скидка:&nbsp;#DISCOUNT&nbsp;%. К оплате:&nbsp;<b>#FINAL_ORDER_COST&nbsp;руб.</b></p>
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
<p>Order cost:&nbsp;<b>#GROSS_ORDER_COST&nbsp;RUB.</b> Discount:&nbsp;#DISCOUNT%. To pay:&nbsp;<b>#FINAL_ORDER_COST&nbsp;RUB.</b></p>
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
<td align="center"><h2>Заказ на доставку и сборку №&nbsp;#ON</h2>от #DATE</td>
<td width="30%" align="right">#DEALER_CREDENTIALS</td>
</tr>
</table>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td valign="top">
<p><b>Дизайнер:</b> #DESIGNER</p>
<p><b>Заказчик:</b> #CUSTOMER_NAME<br>#CUSTOMER_CREDENTIALS</p>
<p><b>Стоимость мебели без скидки:</b> #GROSS_ORDER_COST руб.</p>
#DISCOUNT_BLOCK{
<p><b>Скидка #DISCOUNT&nbsp;%, руб:</b> #FURNITURE_DISCOUNT</p>
<p><b>Стоимость мебели со скидкой #DISCOUNT&nbsp;%:</b> #FURNITURE_COST руб.</p>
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
<p>Доставка по городу: #DELIVERY_COST руб.</p>
#SUBURB_DELIVERY_BLOCK{
<p>За городом: #SUBURB_DELIVERY_PRICE руб./км &times; #SUBURB_KILOMETERS км = #SUBURB_DELIVERY_COST руб.</p>
}SUBURB_DELIVERY_BLOCK#
#DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK{
<p>Пронос от машины до подъезда: #DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE&nbsp;% = #DELIVERY_FROM_CAR_TO_ENTRANCE_COST руб.</p>
}DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK#
<p><b>Итого за доставку: #DELIVERY_TOTAL_COST руб.</b></p>
}DELIVERY_BLOCK#
</td>
<td width="33%" valign="top">
<p><b>Подъем на этаж: #RISE_STATUS</b></p>
#RISE_BLOCK{
<p>Лифт: #ELEVATOR_TYPE</p>
#RISE_WO_ELEVATOR_BLOCK{
<p>Без лифта: #RISE_WITHOUT_ELEVATOR_PRICE&nbsp;% &times; #RISE_FLOORS эт. = #RISE_WITHOUT_ELEVATOR_COST руб.</p>
}RISE_WO_ELEVATOR_BLOCK#
#RISE_BIG_BOXES_BLOCK{
<p>Нелифтуемые элементы: #BIG_BOXES_COUNT &times; #RISE_OF_BIG_BOXES_PRICE руб. &times; #RISE_FLOORS эт. = #RISE_OF_BIG_BOXES_COST руб.</p>
}RISE_BIG_BOXES_BLOCK#
#RISE_ONE_FLOOR_BLOCK{
<p>Подъем на один этаж: #RISE_ONE_FLOOR_COST руб.</p>
}RISE_ONE_FLOOR_BLOCK#
<p><b>Итого за подъем: #RISE_TOTAL_COST руб.</b></p>
}RISE_BLOCK#
</td>
<td valign="top">
<p><b>Сборка: #ASM_STATUS</b></p>
#ASM_BLOCK{
<p>Сборка: #ASM_COST руб. Высота потолков: #CEILING_HEIGHT см</p>
#OUTCITY_ASM_BLOCK{
<p>Загородная сборка: #OUT_CITY_ASM_PRICE&nbsp;% = #OUT_CITY_ASM_COST руб.</p>
}OUTCITY_ASM_BLOCK#
#ASM_SERVICES_BLOCK{
<p>Дополнительные услуги:</p>
#ASM_SERVICES_TABLE
}ASM_SERVICES_BLOCK#
<p><b>Итого за сборку: #ASM_TOTAL_COST руб.</b></p>
}ASM_BLOCK#
</td>
</tr>
</table>
<p><b>Итого за доставку, подъем и сборку: #TOTAL_COST руб.</b></p>
<h3>Итого к оплате за мебель и услуги: #ORDER_TOTAL_COST руб.</h3>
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
<td align="center"><h2>Delivery and assembling order No.&nbsp;#ON</h2>of #DATE</td>
<td width="30%" align="right">#DEALER_CREDENTIALS</td>
</tr>
</table>
<table width="100%" border="0" cellspacing="0" cellpadding="2">
<tr>
<td valign="top">
<p><b>Designer:</b> #DESIGNER</p>
<p><b>Customer:</b> #CUSTOMER_NAME<br>#CUSTOMER_CREDENTIALS</p>
<p><b>Furniture before discount:</b> #GROSS_ORDER_COST RUB</p>
#DISCOUNT_BLOCK{
<p><b>Discount #DISCOUNT%, RUB:</b> #FURNITURE_DISCOUNT</p>
<p><b>Furniture with #DISCOUNT% discount:</b> #FURNITURE_COST RUB</p>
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
<p>Delivery within the city: #DELIVERY_COST RUB</p>
#SUBURB_DELIVERY_BLOCK{
<p>Outside the city: #SUBURB_DELIVERY_PRICE RUB/km &times; #SUBURB_KILOMETERS km = #SUBURB_DELIVERY_COST RUB</p>
}SUBURB_DELIVERY_BLOCK#
#DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK{
<p>Carrying from the truck to the entrance: #DELIVERY_FROM_CAR_TO_ENTRANCE_PRICE% = #DELIVERY_FROM_CAR_TO_ENTRANCE_COST RUB</p>
}DELIVERY_FROM_CAR_TO_ENTRANCE_BLOCK#
<p><b>Delivery total: #DELIVERY_TOTAL_COST RUB</b></p>
}DELIVERY_BLOCK#
</td>
<td width="33%" valign="top">
<p><b>Lifting to the floor: #RISE_STATUS</b></p>
#RISE_BLOCK{
<p>Lift: #ELEVATOR_TYPE</p>
#RISE_WO_ELEVATOR_BLOCK{
<p>Without a lift: #RISE_WITHOUT_ELEVATOR_PRICE% &times; #RISE_FLOORS floors = #RISE_WITHOUT_ELEVATOR_COST RUB</p>
}RISE_WO_ELEVATOR_BLOCK#
#RISE_BIG_BOXES_BLOCK{
<p>Items that do not fit into the lift: #BIG_BOXES_COUNT &times; #RISE_OF_BIG_BOXES_PRICE RUB &times; #RISE_FLOORS floors = #RISE_OF_BIG_BOXES_COST RUB</p>
}RISE_BIG_BOXES_BLOCK#
#RISE_ONE_FLOOR_BLOCK{
<p>Lifting by one floor: #RISE_ONE_FLOOR_COST RUB</p>
}RISE_ONE_FLOOR_BLOCK#
<p><b>Lifting total: #RISE_TOTAL_COST RUB</b></p>
}RISE_BLOCK#
</td>
<td valign="top">
<p><b>Assembling: #ASM_STATUS</b></p>
#ASM_BLOCK{
<p>Assembling: #ASM_COST RUB. Ceiling height: #CEILING_HEIGHT cm</p>
#OUTCITY_ASM_BLOCK{
<p>Assembling outside the city: #OUT_CITY_ASM_PRICE% = #OUT_CITY_ASM_COST RUB</p>
}OUTCITY_ASM_BLOCK#
#ASM_SERVICES_BLOCK{
<p>Additional services:</p>
#ASM_SERVICES_TABLE
}ASM_SERVICES_BLOCK#
<p><b>Assembling total: #ASM_TOTAL_COST RUB</b></p>
}ASM_BLOCK#
</td>
</tr>
</table>
<p><b>Delivery, lifting and assembling total: #TOTAL_COST RUB</b></p>
<h3>Total to pay for the furniture and services: #ORDER_TOTAL_COST RUB</h3>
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

bool Write(const QString& path, const QByteArray& bytes, QString* error)
{
    QString cause;
    if (!tvp::SaveFile(path, bytes, &cause)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
        return false;
    }
    return true;
}

} // namespace

bool WriteDemoTemplates(const QString& outDir, QString* error)
{
    const QDir dir(outDir);
    if (!dir.mkpath(QStringLiteral("templates/en"))) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(dir.filePath(QStringLiteral("templates")));
        return false;
    }
    QByteArray accounting = "[ORDER]\r\n";
    for (const char* key : AccountingKeys)
        accounting += QByteArray(key) + "=#" + key + "\r\n";
    accounting += "[SERVICES]\r\n#ASM_SERVISES_TABLE\r\n[ITEMS]\r\n#REPORT_TABLE\r\n";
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
