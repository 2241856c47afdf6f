<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AccountingExport</name>
    <message>
        <location filename="../../reports/accounting_export.cpp" line="44"/>
        <source>Название	Цена	Количество	Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/accounting_export.cpp" line="68"/>
        <source>В проекте нет данных дилера: выгрузка без них</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/accounting_export.cpp" line="127"/>
        <source>Не найден шаблон выгрузки %1: файл DATA.TXT не записан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/accounting_export.cpp" line="131"/>
        <source>Не удалось записать %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/accounting_export.cpp" line="145"/>
        <source>Не удалось записать %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnimationList</name>
    <message>
        <location filename="../../scene/animation_list.cpp" line="17"/>
        <source>Calling addAnimation while tick function is working.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssemblingListDialog</name>
    <message>
        <location filename="../../reports/forms/assembling_list_dialog.ui" line="9"/>
        <location filename="../../reports/assembling_list_dialog.cpp" line="49"/>
        <source>Assembling list</source>
        <translation>Сборочный лист</translation>
    </message>
    <message>
        <location filename="../../reports/forms/assembling_list_dialog.ui" line="22"/>
        <location filename="../../reports/assembling_list_dialog.cpp" line="287"/>
        <location filename="../../reports/assembling_list_dialog.cpp" line="292"/>
        <source>Save to PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <location filename="../../reports/forms/assembling_list_dialog.ui" line="43"/>
        <source>Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <location filename="../../reports/forms/assembling_list_dialog.ui" line="48"/>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <location filename="../../reports/forms/assembling_list_dialog.ui" line="59"/>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="141"/>
        <source>Монтажный лист: схема %1 размером %2 x %3 обрезана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="172"/>
        <source>Color: </source>
        <translation>Цвет: </translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="174"/>
        <source>(поставляется бесплатно)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="181"/>
        <source>[%1] Assemblage</source>
        <translation>[%1] Сборка</translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="213"/>
        <source>Монтажный лист: у модуля нет фотографии: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="267"/>
        <source>Монтажный лист</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="277"/>
        <location filename="../../reports/assembling_list_dialog.cpp" line="282"/>
        <source>Print report</source>
        <translation>Печать отчета</translation>
    </message>
    <message>
        <location filename="../../reports/assembling_list_dialog.cpp" line="282"/>
        <source>Не удалось напечатать монтажный лист.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Base</name>
    <message>
        <location filename="../../catalogue/base.cpp" line="74"/>
        <location filename="../../catalogue/base.cpp" line="83"/>
        <source>Не найден файл базы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base.cpp" line="91"/>
        <source>Невозможно загрузить базу, возможно формат файла неверен или не поддерживается текущей версией программы</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseTreeItem</name>
    <message>
        <location filename="../../catalogue/base_tree_item.cpp" line="77"/>
        <source> - Картинка папки не является изображением PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_tree_item.cpp" line="86"/>
        <source>Корневая папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_tree_item.cpp" line="150"/>
        <source>%1 - Тип папки неизвестен (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_tree_item.cpp" line="182"/>
        <source> обнаружен флаг видимости дочерней папки, отличающийся от -1, папка всё равно будет скрыта.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomHeightRule</name>
    <message>
        <location filename="../../catalogue/bottom_height_rule.cpp" line="12"/>
        <source> - комманда требует как минимум 3 аргументов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/bottom_height_rule.cpp" line="15"/>
        <source> - второй аргумент толжен быть greater или less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/bottom_height_rule.cpp" line="19"/>
        <source> - третий аргумент должен быть числом.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChoosePixmapDialog</name>
    <message>
        <location filename="../../orders/forms/choose_pixmap_dialog.ui" line="14"/>
        <source>Рисунок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/choose_pixmap_dialog.ui" line="22"/>
        <source>Вставить из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/choose_pixmap_dialog.ui" line="29"/>
        <source>Вставить из буфера обмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/choose_pixmap_dialog.ui" line="49"/>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/choose_pixmap_dialog.ui" line="83"/>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/choose_pixmap_dialog.cpp" line="58"/>
        <source>Выберите файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/choose_pixmap_dialog.cpp" line="95"/>
        <source>Печать рисунка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChooseStringsDialog</name>
    <message>
        <location filename="../../reports/forms/choose_strings_dialog.ui" line="9"/>
        <source>ChooseStringsDialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/choose_strings_dialog.ui" line="22"/>
        <source>Left Strings</source>
        <translation>Строки слева</translation>
    </message>
    <message>
        <location filename="../../reports/forms/choose_strings_dialog.ui" line="73"/>
        <source>Right Strings</source>
        <translation>Строки справа</translation>
    </message>
</context>
<context>
    <name>CustomMaterialItem</name>
    <message>
        <location filename="../../catalogue/module_items.cpp" line="311"/>
        <source>Текущий</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DDValFile</name>
    <message>
        <location filename="../../core/ddval_file.cpp" line="42"/>
        <location filename="../../core/ddval_file.cpp" line="63"/>
        <source>данные больше 2 ГБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="116"/>
        <location filename="../../core/ddval_file.cpp" line="124"/>
        <source>DDValFile::Save: Невозможно сохранить ddval-файл как </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="135"/>
        <source>DDValFile::Save: Невозможно открыть устройство</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="140"/>
        <source>DDValFile::Save: Невозможно записать на устройство: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="150"/>
        <location filename="../../core/ddval_file.cpp" line="159"/>
        <source>Невозможно загрузить ddval-файл </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="151"/>
        <source>Файл не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="162"/>
        <source>Открываемый файл не являеется корректным ddval файлом. Префикс (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="167"/>
        <source>Версия формата открываемого ddval файла больше, чем поддержививаемая системой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="171"/>
        <source>Подтип открываемого ddval файла (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="172"/>
        <source>) не совпадает с ожидаемым (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/ddval_file.cpp" line="193"/>
        <source>Файл &quot;%1&quot;: размер или контрольная сумма данных не совпадают с заголовком (в заголовке %2 байт, CRC %3; прочитано %4 байт, CRC %5, лишних байт %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="202"/>
        <location filename="../../core/valdir_io.cpp" line="220"/>
        <location filename="../../core/valdir_io.cpp" line="232"/>
        <location filename="../../core/valdir_io.cpp" line="254"/>
        <source>данные обрываются раньше конца</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="281"/>
        <source>недопустимая длина имени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="283"/>
        <source>нечётная длина имени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="295"/>
        <source>слишком глубокая вложенность папок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="307"/>
        <source>недопустимое число значений: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="315"/>
        <source>недопустимый размер значения: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/valdir_io.cpp" line="327"/>
        <source>недопустимое число папок: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeDialog</name>
    <message>
        <location filename="../../orders/date_time_dialog.cpp" line="24"/>
        <source>Выберите дату и время</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DealerData</name>
    <message>
        <location filename="../../catalogue/dealer_data.cpp" line="20"/>
        <location filename="../../catalogue/dealer_data.cpp" line="25"/>
        <location filename="../../catalogue/dealer_data.cpp" line="28"/>
        <location filename="../../catalogue/dealer_data.cpp" line="29"/>
        <location filename="../../catalogue/dealer_data.cpp" line="30"/>
        <source>руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/dealer_data.cpp" line="22"/>
        <location filename="../../catalogue/dealer_data.cpp" line="24"/>
        <location filename="../../catalogue/dealer_data.cpp" line="27"/>
        <location filename="../../catalogue/dealer_data.cpp" line="31"/>
        <source>% от суммы заказа без скидки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/dealer_data.cpp" line="23"/>
        <source>руб./км</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/dealer_data.cpp" line="87"/>
        <source>Данные дилера: коэффициент цены priceCoef2 не является числом, взят 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/dealer_data.cpp" line="119"/>
        <source>Данные дилера: символ &quot;|&quot; в поле %1 таблицы сроков заменён на &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DealerInfoDialog</name>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="14"/>
        <source>Данные дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="24"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="60"/>
        <source>Реквизиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="35"/>
        <source>Название торгующей организации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="76"/>
        <source>Логотип...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="117"/>
        <source>Адрес магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="126"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="278"/>
        <source>Город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="140"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="292"/>
        <source>Улица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="150"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="302"/>
        <source>Дом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="160"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="312"/>
        <source>Cтанция метро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="174"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="326"/>
        <source>Сектор города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="185"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="337"/>
        <source>Выбрать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="190"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="342"/>
        <source>Центр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="195"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="347"/>
        <source>Север</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="200"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="352"/>
        <source>Восток</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="205"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="357"/>
        <source>Юг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="210"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="362"/>
        <source>Запад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="218"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="370"/>
        <source>Телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="228"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="380"/>
        <source>Схема проезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="235"/>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="387"/>
        <source>Примечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="269"/>
        <source>Адрес склада магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="407"/>
        <source>Цены и константы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="447"/>
        <source>Ценовой коэффициент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="473"/>
        <source>Способ округления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="481"/>
        <source>Арифметическое (1.4 ~ 1, 1.5 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="486"/>
        <source>В сторону меньшего (1.9 ~ 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="491"/>
        <source>В сторону большего  (1.1 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="501"/>
        <source>Ценовые коэффициенты для отдельных линий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="538"/>
        <source>Список цен и констант</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="545"/>
        <source>Вы можете изменять данные в столбце &quot;Значение&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="612"/>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="617"/>
        <source>Значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="622"/>
        <source>Размерность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="780"/>
        <source>Разбивать Минимальную сумму доставки на доставку/сборку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="791"/>
        <source>Услуги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="802"/>
        <source>Дополнительные услуги по сборке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="809"/>
        <source>Вы можете изменить наименование услуги и её цену</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="1317"/>
        <source>Услуга</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="1322"/>
        <source>Цена (руб.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="1361"/>
        <source>Метки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="1367"/>
        <source>При создании модули разделены на категории 1, 2, 3, ..., 10.  
Здесь вы можете установить метку  для каждой категории, которая будет 
отображаться рядом с шифром модуля в таблице спецификации;
а также текст сноски под таблицей,  который представляет собой 
примечание к данной категории модулей. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="1429"/>
        <source>Метка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/dealer_info_dialog.ui" line="1434"/>
        <source>Текст сноски</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/dealer_info_dialog.cpp" line="62"/>
        <source>Сохраненные в проекте данные дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/dealer_info_dialog.cpp" line="223"/>
        <source>Символ &quot;|&quot; в метке или тексте сноски категории %1 заменен на &quot;/&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DefRoomDialog</name>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="14"/>
        <source>Параметры комнаты</source>
        <translation>Параметры комнаты</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="39"/>
        <source>Room dimensions</source>
        <translation>Размеры комнаты</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="63"/>
        <source>Width (X axis):</source>
        <translation>Ширина (ось X):</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="73"/>
        <location filename="../../scene/forms/def_room_dialog.ui" line="93"/>
        <location filename="../../scene/forms/def_room_dialog.ui" line="113"/>
        <source> м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="83"/>
        <source>Length (Y axis):</source>
        <translation>Длина (ось Y):</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="103"/>
        <source>Height (Z axis):</source>
        <translation>Высота (ось Z):</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="126"/>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="150"/>
        <source>Walls</source>
        <translation>Стены</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="196"/>
        <source>Floor</source>
        <translation>Пол</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="242"/>
        <source>Ceiling</source>
        <translation>Потолок</translation>
    </message>
    <message>
        <location filename="../../scene/forms/def_room_dialog.ui" line="291"/>
        <source>Show this window at creating new project</source>
        <translation>Показывать это окно при создании нового проекта</translation>
    </message>
    <message>
        <location filename="../../scene/def_room_dialog.cpp" line="116"/>
        <source>&lt;Flat shading&gt;</source>
        <translation>&lt;Сплошная заливка&gt;</translation>
    </message>
</context>
<context>
    <name>DefaultRoom</name>
    <message>
        <location filename="../../scene/def_room.cpp" line="176"/>
        <source>DefaultRoom::CreateLampInstance() в базе не задан модуль люстры.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room.cpp" line="181"/>
        <source>DefaultRoom::CreateLampInstance() модуль люстры не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_io.cpp" line="51"/>
        <source>Комната: значение %1 длиной %2 байт вместо %3 пропущено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_io.cpp" line="61"/>
        <source>Комната: значение %1 содержит нечисловые значения и пропущено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_io.cpp" line="158"/>
        <source>Комната: размеры %1 × %2 × %3 м не годятся (каждая сторона не меньше %4 м), остаются прежние</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_io.cpp" line="170"/>
        <source>Комната: значение lineStep не число, остаётся прежнее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_io.cpp" line="196"/>
        <source>DefaultRoom::Load() модуль люстры не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_shadows_gl.cpp" line="68"/>
        <source>Ошибка создания m_pFloorPBuffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_shadows_gl.cpp" line="70"/>
        <source>Ошибка создания m_pCeilingPBuffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_shadows_gl.cpp" line="72"/>
        <source>Ошибка создания m_pWallPBuffers#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/def_room_shadows_gl.cpp" line="108"/>
        <location filename="../../scene/def_room_shadows_gl.cpp" line="145"/>
        <source>Тени системой не поддерживаются</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeliveryAndAssemblingForm</name>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="8"/>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="20"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;Заказ &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="26"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;№&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="37"/>
        <source>от</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="42"/>
        <source>27.02.2009 15:01:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="64"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Дизайнер&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="94"/>
        <source>Контакты клиента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="105"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ФИО&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="115"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="124"/>
        <source>Моб. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="131"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="140"/>
        <source>Дом. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="149"/>
        <source>Раб. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="168"/>
        <source>Сумма заказа без скидки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="180"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1033"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1262"/>
        <source>1000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="186"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="452"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="503"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="548"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="585"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="696"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="752"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="806"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="840"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="883"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="928"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="965"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1039"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1088"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1133"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1222"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1268"/>
        <source>руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="203"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Доставка&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="209"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="361"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="473"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="613"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="645"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="994"/>
        <source>Выбрать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="209"/>
        <source>На адрес клиента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="209"/>
        <source>Cамовывоз из магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="209"/>
        <source>Cамовывоз со склада магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="209"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="994"/>
        <source>Не нужна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="233"/>
        <source>Стоимость доставки до дверей подъезда в пределах города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="239"/>
        <source>100 р.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="258"/>
        <source>Адрес доставки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="266"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Город&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="279"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Улица&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="290"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Дом&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="301"/>
        <source>Квартира</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="311"/>
        <source>Подъезд</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="321"/>
        <source>Код</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="331"/>
        <source>Этаж</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="342"/>
        <source>Станция метро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="354"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сектор города&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="361"/>
        <source>Центр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="361"/>
        <source>Север</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="361"/>
        <source>Восток</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="361"/>
        <source>Юг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="361"/>
        <source>Запад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="375"/>
        <source>Обязательно оставить схему проезда!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="385"/>
        <source>Схема проезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="397"/>
        <source>Стоимость доставки до дверей подъезда за пределами города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="406"/>
        <source>Стоимость услуги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="411"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="579"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="959"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1216"/>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="416"/>
        <source>руб./км</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="422"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="509"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="702"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="723"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="791"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="811"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="889"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1094"/>
        <source>×</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="428"/>
        <source> км</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="435"/>
        <source>≈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="446"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="542"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1127"/>
        <source>0,00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="468"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Пронос заказа от машины до подъезда (расстояние &amp;gt; 10м)&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="473"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="613"/>
        <source>Нужен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="473"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="613"/>
        <source>Не нужен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="493"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1078"/>
        <source>Стоимость заказа без скидки </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="498"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1083"/>
        <source>100000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="514"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="707"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="796"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="894"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1099"/>
        <source>Стоимость услуги </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="519"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="712"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="801"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1104"/>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="524"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="717"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="904"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1109"/>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="530"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1115"/>
        <source> = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="567"/>
        <source>Итого за доставку:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="607"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Подъем на этаж&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="639"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Лифт&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="645"/>
        <source>Нет лифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="645"/>
        <source>Пассажирский лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="645"/>
        <source>Грузовой лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="645"/>
        <source>Лифт между этажами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="678"/>
        <source>Подъем заказа без лифта: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="686"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="873"/>
        <source>Сумма заказа без скидок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="691"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="878"/>
        <source>100 000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="728"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="816"/>
        <source>5 этажей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="734"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="822"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="910"/>
        <source>=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="746"/>
        <source>5 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="777"/>
        <source>Подъем нелифтуемых элементов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="785"/>
        <source> элементов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="834"/>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="922"/>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="865"/>
        <source>Подъем на один этаж:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="899"/>
        <source>0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="947"/>
        <source>Итого за подъем на этаж:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="987"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сборка&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="994"/>
        <source>Нужна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1027"/>
        <source>Стоимость сборки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1070"/>
        <source>Стоимость загородной сборки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1151"/>
        <source>Высота потолков:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1157"/>
        <source> см</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1179"/>
        <source>Дополнительные услуги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1185"/>
        <source>Вы можете изменять данные в столбце &quot;Количество&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1191"/>
        <source>Услуга</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1191"/>
        <source>Цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1191"/>
        <source>Количество</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1191"/>
        <source>Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1204"/>
        <source>Итого за сборку:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1250"/>
        <source>Итого:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/delivery_and_assembling_form.ui" line="1279"/>
        <source>Примечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="244"/>
        <source>В проекте нет данных дилера: цены доставки и сборки равны 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="648"/>
        <source>&lt;b&gt;e-mail:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;e-mail:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="649"/>
        <source>&lt;b&gt;Моб. тел.:&lt;/b&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="650"/>
        <source>&lt;b&gt;Дом. тел.:&lt;/b&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="651"/>
        <source>&lt;b&gt;Раб. тел.:&lt;/b&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="665"/>
        <source>д. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="667"/>
        <source>кв. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="669"/>
        <source>подъезд %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="671"/>
        <source>код подъезда %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="673"/>
        <source>%1 этаж</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="675"/>
        <source>&lt;i&gt;м. %1&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="710"/>
        <source> &lt;small&gt;&lt;small&gt;(%1 руб. %2 %3)&lt;/small&gt;&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="713"/>
        <source>&lt;td align = &quot;right&quot;&gt;%1 руб.&lt;/td&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="725"/>
        <source>Не удалось прочитать шаблон документа: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="788"/>
        <source>Товел Дизайн 2010c</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditSourceDialog</name>
    <message>
        <location filename="../../services/forms/edit_source_dialog.ui" line="14"/>
        <source>Edit source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <location filename="../../services/forms/edit_source_dialog.ui" line="52"/>
        <source>Host:</source>
        <translation>Сервер:</translation>
    </message>
    <message>
        <location filename="../../services/forms/edit_source_dialog.ui" line="62"/>
        <source>User:</source>
        <translation>Пользователь:</translation>
    </message>
    <message>
        <location filename="../../services/forms/edit_source_dialog.ui" line="72"/>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <location filename="../../services/forms/edit_source_dialog.ui" line="86"/>
        <source>Folder:</source>
        <translation>Папка:</translation>
    </message>
</context>
<context>
    <name>ExceptionHandler</name>
    <message>
        <location filename="../../core/exception_handler.cpp" line="202"/>
        <source>Критическая ошибка! Выход из программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/exception_handler.cpp" line="221"/>
        <source>Критическая ошибка!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/exception_handler.cpp" line="222"/>
        <source>Во время работы программы произошла критическая ошибка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/exception_handler.cpp" line="225"/>
        <source>Смотрите последний файл журналирования в папке logs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExploreBaseWindow</name>
    <message>
        <location filename="../docks/explore_base_window.cpp" line="53"/>
        <source>Table</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <location filename="../docks/explore_base_window.cpp" line="55"/>
        <source>Icons</source>
        <translation>Иконки</translation>
    </message>
    <message>
        <location filename="../docks/explore_base_window.cpp" line="378"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../docks/explore_base_window.cpp" line="378"/>
        <source>Need to fill almost one field.</source>
        <translation>Нужно заполнить хотя бы одно поле.</translation>
    </message>
</context>
<context>
    <name>ExploreForm</name>
    <message>
        <location filename="../forms/explore_form.ui" line="14"/>
        <source>Explore</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="67"/>
        <location filename="../forms/explore_form.ui" line="568"/>
        <source>Folder tree</source>
        <translation>Дерево папок</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="89"/>
        <source>Дерево базы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="96"/>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="130"/>
        <location filename="../forms/explore_form.ui" line="606"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="157"/>
        <source>Cipher</source>
        <translation>Шифр</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="174"/>
        <source>Keywords</source>
        <translation>Ключевые слова</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="184"/>
        <source>Например:&lt;br&gt;&lt;b&gt;тумба ТВ&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="211"/>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="221"/>
        <source>Например:&lt;br&gt;&lt;b&gt;Ниверса Мольвен&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="231"/>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="265"/>
        <source>from</source>
        <translation>от</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="275"/>
        <source>to</source>
        <translation>до</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="285"/>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="295"/>
        <location filename="../forms/explore_form.ui" line="311"/>
        <location filename="../forms/explore_form.ui" line="337"/>
        <location filename="../forms/explore_form.ui" line="353"/>
        <location filename="../forms/explore_form.ui" line="379"/>
        <location filename="../forms/explore_form.ui" line="395"/>
        <source>Значение &lt;b&gt;0&lt;/b&gt; означает отсутствие ограничения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="298"/>
        <location filename="../forms/explore_form.ui" line="314"/>
        <location filename="../forms/explore_form.ui" line="340"/>
        <location filename="../forms/explore_form.ui" line="356"/>
        <location filename="../forms/explore_form.ui" line="382"/>
        <location filename="../forms/explore_form.ui" line="398"/>
        <source> мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="327"/>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="369"/>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="444"/>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="467"/>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="470"/>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="533"/>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="549"/>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="584"/>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="622"/>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="654"/>
        <source>View mode</source>
        <translation>Вид</translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="686"/>
        <source>Размер иконок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="707"/>
        <location filename="../forms/explore_form.ui" line="732"/>
        <source>Перетащите изображения модуля в окно просмотра комнаты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="763"/>
        <source>Фото</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="768"/>
        <source>Шифр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="773"/>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="778"/>
        <source>Ш</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="783"/>
        <source>В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/explore_form.ui" line="788"/>
        <source>Г</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GLView</name>
    <message>
        <location filename="../view/gl_view.cpp" line="164"/>
        <source>Инициализация OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="194"/>
        <source>Создание объекта рендерера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="199"/>
        <source>Инициализация шрифта по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="205"/>
        <source>Инициализация p-буффера.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="454"/>
        <source>Треугольников: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="455"/>
        <source>Геометрий: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="495"/>
        <source>Неизвестная OpenGL ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_drag.cpp" line="108"/>
        <source>Перетаскиваемая конфигурация не относится ни к одному модулю</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_drag.cpp" line="113"/>
        <source> - модуль не загружен и не может быть установлен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_drag.cpp" line="276"/>
        <source>GLView::dragMoveEvent finished (!pParent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="20"/>
        <source>Выделить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="21"/>
        <source>Удалить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="23"/>
        <source>Копировать модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="25"/>
        <source>Вставить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="27"/>
        <source>Выделить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="28"/>
        <source>Удалить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="29"/>
        <source>Материал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="57"/>
        <source>Материал: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view_menu.cpp" line="60"/>
        <source>Материал: нет</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>General</name>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="263"/>
        <source>%1.%2.%3.%4.%5(Base %6)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Geometry</name>
    <message>
        <location filename="../../geometry/geometry.cpp" line="50"/>
        <source>Geometry::InitFromTVG: Попытка повторной инициализации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/geometry.cpp" line="56"/>
        <source>Geometry::InitFromTVG: сетка не прочитана: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/geometry_gl.cpp" line="105"/>
        <source>Использована текстура ID=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/geometry_gl.cpp" line="109"/>
        <source>Текстуры не применяются</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlFont</name>
    <message>
        <location filename="../../geometry/gl_font.cpp" line="33"/>
        <source>GlFontCreate: нет контекста OpenGL, шрифт не создан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/gl_font.cpp" line="38"/>
        <source>GlFontCreate: не удалось создать списки отображения шрифта</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWidget</name>
    <message>
        <location filename="../../services/forms/help_widget.ui" line="14"/>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/forms/help_widget.ui" line="41"/>
        <location filename="../../services/forms/help_widget.ui" line="64"/>
        <location filename="../../services/forms/help_widget.ui" line="87"/>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitializationProgressDialog</name>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="32"/>
        <source>Running...</source>
        <translation>Запуск...</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="32"/>
        <source>Initialization</source>
        <translation>Инициализация</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="78"/>
        <source>Updates checking</source>
        <translation>Проверка обновлений</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="65"/>
        <source>&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="67"/>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="132"/>
        <source>Connecting to %1</source>
        <translation>Соединение с %1</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="135"/>
        <source>Login...</source>
        <translation>Вход...</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="138"/>
        <source>Changing directory...</source>
        <translation>Смена папки...</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="141"/>
        <source>Downloading file %1</source>
        <translation>Загрузка файла %1</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="96"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="115"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="164"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="175"/>
        <source>Unable to connect to host. Check your internet onnection.</source>
        <translation>Не удается соединиться с сервером. Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="208"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="209"/>
        <source>Connected</source>
        <translation>Соединение установлено</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="182"/>
        <source>Wrong username or password</source>
        <translation>Неверное имя пользователя или пароль</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="213"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="214"/>
        <source>Login success</source>
        <translation>Вход выполнен</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="188"/>
        <source>Unable to change directory</source>
        <translation>Не удается сменить папку</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="217"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="218"/>
        <source>Directory changed</source>
        <translation>Папка сменена</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="183"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="198"/>
        <source>Unable to get aviable updates list</source>
        <translation>Не удается получить список доступных обновлений</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="313"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="321"/>
        <location filename="../../services/initialization_progress_dialog.cpp" line="350"/>
        <source>Error downloading update</source>
        <translation>Ошибка загрузки обновления</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="342"/>
        <source>Update downloaded successful.</source>
        <translation>Обновление успешно загружено.</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="280"/>
        <source>New updates not found</source>
        <translation>Новых обновлений не найдено</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="221"/>
        <source>Получен список доступных обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="222"/>
        <source>List of the aviable updates was recieved.</source>
        <translation>Получен список доступных обновлений.</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="290"/>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="291"/>
        <source>Program update found.

File: %1
Size: %2

Strongly recomended to download and install it.
Do you want to download it?</source>
        <translation>Найдено обновление программы.

Файл: %1
Размер: %2

Настоятельно рекомендуется загрузить и установить его.
Загрузить обновление?</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="300"/>
        <source>User does not attept to install update</source>
        <translation>Пользователь отказался от установки обновления</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="348"/>
        <source>Ошибка открытия файла на запись обновления!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="370"/>
        <source>Connection timeout</source>
        <translation>Время ожидания соединения истекло</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="169"/>
        <source>The server does not answer</source>
        <translation>Сервер не отвечает</translation>
    </message>
    <message>
        <location filename="../../services/initialization_progress_dialog.cpp" line="333"/>
        <source>The downloaded update could not be verified and was not started</source>
        <translation>Загруженное обновление не прошло проверку подлинности и не запущено</translation>
    </message>
</context>
<context>
    <name>Light</name>
    <message>
        <location filename="../../catalogue/light.cpp" line="44"/>
        <source> - Недопустимый угол конуса светильника (spotCutOff = %1), взят %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinePricesDialog</name>
    <message>
        <location filename="../../orders/forms/line_prices_dialog.ui" line="14"/>
        <source>Ценовые коэффициенты для отдельных линий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/line_prices_dialog.ui" line="30"/>
        <source>Линия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/line_prices_dialog.ui" line="35"/>
        <source>Ценовой коэффициент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/line_prices_dialog.cpp" line="37"/>
        <source>0,0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <location filename="../../core/log_widget.cpp" line="55"/>
        <source>Журнал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/log_widget.cpp" line="101"/>
        <source>… [обрезано символов: %1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/log_widget.cpp" line="109"/>
        <source>Предупреждение: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/log_widget.cpp" line="112"/>
        <source>Ошибка: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../central_widget.cpp" line="53"/>
        <source>Perspective</source>
        <translation>Перспектива</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="53"/>
        <source>Orthogonal</source>
        <translation>Ортогональная</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="54"/>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="54"/>
        <source>Front</source>
        <translation>Спереди</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="55"/>
        <source>Back</source>
        <translation>Сзади</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="55"/>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="56"/>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="67"/>
        <source>Realistic</source>
        <translation>Реалистичный</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="67"/>
        <source>Realistic +</source>
        <translation>Реалистичный +</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="68"/>
        <source>Black &amp; White</source>
        <translation>Чёрно-белый</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="68"/>
        <source>Black &amp; White +</source>
        <translation>Чёрно-белый +</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="69"/>
        <source>Wire</source>
        <translation>Каркас</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="46"/>
        <location filename="../mainwindow_base.cpp" line="157"/>
        <location filename="../mainwindow_commands.cpp" line="375"/>
        <location filename="../mainwindow_project.cpp" line="230"/>
        <location filename="../mainwindow_project.cpp" line="271"/>
        <source>NewProject</source>
        <translation>Новый проект</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="78"/>
        <source>Examples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="83"/>
        <source>Мои проекты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="120"/>
        <location filename="../mainwindow_project.cpp" line="242"/>
        <source>Save file</source>
        <translation>Сохранение файла</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="121"/>
        <source>Не удалось сохранить файл %1.
Прежний файл не изменен, изменения не сохранены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="186"/>
        <location filename="../mainwindow_project.cpp" line="314"/>
        <source>Открытие файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="187"/>
        <source>Открываемый файл содержит данные дилера и цены,
отличающиеся от установленных в программе.
Обновить данные файла?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="242"/>
        <source>File </source>
        <translation>Файл </translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="242"/>
        <source> was changed. 
Save changes?</source>
        <translation> был изменен. 
Сохранить изменения?</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="315"/>
        <source>Не удается открыть проект %1.
Файл поврежден или не является проектом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="341"/>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="341"/>
        <location filename="../mainwindow_project.cpp" line="371"/>
        <source>Tovel project files (*.tvp)</source>
        <translation>Файлы проектов Товел (*.tvp)</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="371"/>
        <source>Save project as</source>
        <translation>Сохранить проект как</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="409"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="409"/>
        <source>Нельзя изменять содержимое папки с примерами.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="128"/>
        <source>Module contents</source>
        <translation>Содержимое модуля</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="133"/>
        <source>Module base</source>
        <translation>База модулей</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="153"/>
        <source> - Tovel Desgin</source>
        <translation> - Товел Дизайн</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="254"/>
        <source>Освобождение ресурсов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="30"/>
        <source>Select module</source>
        <translation>Выбрать модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="30"/>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="31"/>
        <source>Select element</source>
        <translation>Выбрать элемент</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="31"/>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="32"/>
        <source>Move module</source>
        <translation>Переместить модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="32"/>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="33"/>
        <source>Rotate module at 90°</source>
        <translation>Повернуть модуль на 90°</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="33"/>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="34"/>
        <source>Rotate module</source>
        <translation>Повернуть модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="34"/>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="35"/>
        <source>&quot;Open/Close&quot; Animation</source>
        <translation>Анимация «Открыть/Закрыть»</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="35"/>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="36"/>
        <source>Change color</source>
        <translation>Изменить цвет</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="36"/>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="37"/>
        <source>Move camera</source>
        <translation>Переместить камеру</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="37"/>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="38"/>
        <source>Rotate camera</source>
        <translation>Вращать камеру</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="38"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="39"/>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="39"/>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="40"/>
        <source>Measure</source>
        <translation>Измерить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="41"/>
        <source>Mirror</source>
        <translation>Отразить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="42"/>
        <source>Light</source>
        <translation>Свет</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="42"/>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="58"/>
        <source>New...</source>
        <translation>Новый...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="59"/>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="60"/>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="61"/>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="63"/>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="65"/>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="73"/>
        <source>Contetns</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="74"/>
        <source>About Tovel Design</source>
        <translation>О программе Товел Дизайн</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="75"/>
        <source>Where to buy?</source>
        <translation>Где купить?</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="76"/>
        <source>Show tips...</source>
        <translation>Показать советы...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="77"/>
        <source>Check updates...</source>
        <translation>Проверить обновления...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="78"/>
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="79"/>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="81"/>
        <source>Room options...</source>
        <translation>Параметры комнаты...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="82"/>
        <source>Make screenshot</source>
        <translation>Сделать снимок экрана</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="83"/>
        <source>Report</source>
        <translation>Отчет</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="84"/>
        <source>Create assembling list...</source>
        <translation>Создать сборочный лист...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="85"/>
        <source>Project options</source>
        <translation>Параметры проекта</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="86"/>
        <source>Preview...</source>
        <translation>Предварительный просмотр...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="87"/>
        <source>Send order...</source>
        <translation>Отправить заказ...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="88"/>
        <location filename="../mainwindow_commands.cpp" line="219"/>
        <source>Экспорт в 1С</source>
        <translation>Экспорт в 1С</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="89"/>
        <location filename="../mainwindow_commands.cpp" line="238"/>
        <source>Экспорт в Wavefront OBJ</source>
        <translation>Экспорт в Wavefront OBJ</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="90"/>
        <location filename="../mainwindow_commands.cpp" line="382"/>
        <source>Выгрузка цен из проектов</source>
        <translation>Выгрузка цен из проектов</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="91"/>
        <source>Сохраненные данные дилера</source>
        <translation>Сохраненные данные дилера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="92"/>
        <source>Price list</source>
        <translation>Прайс-лист</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="93"/>
        <source>Report types...</source>
        <translation>Типы отчетов...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="94"/>
        <location filename="../mainwindow_commands.cpp" line="283"/>
        <source>Dealer info</source>
        <translation>Данные дилера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="95"/>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="110"/>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="111"/>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="112"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="113"/>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="114"/>
        <source>Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="119"/>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="121"/>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="122"/>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="123"/>
        <source>F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="124"/>
        <source>F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="125"/>
        <source>F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="186"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="187"/>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="188"/>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="192"/>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="193"/>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="195"/>
        <source>Base</source>
        <translation>База</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="202"/>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="213"/>
        <source>&amp;Exit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="216"/>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="223"/>
        <source>&amp;Module</source>
        <translation>&amp;Модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="237"/>
        <source>&amp;Camera</source>
        <translation>&amp;Камера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="242"/>
        <source>&amp;Project</source>
        <translation>П&amp;роект</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="254"/>
        <source>&amp;Documents</source>
        <translation>&amp;Документы</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="258"/>
        <source>Снимки проекта...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="262"/>
        <source>&amp;Base</source>
        <translation>&amp;База</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="265"/>
        <source>&amp;Options</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="269"/>
        <source>&amp;Windows</source>
        <translation>&amp;Окна</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="270"/>
        <source>Toolbars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="276"/>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="37"/>
        <location filename="../mainwindow_base.cpp" line="54"/>
        <source>Loading base</source>
        <translation>Загрузка базы</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="53"/>
        <source>Загрузка базы &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="54"/>
        <source>Reading file</source>
        <translation>Чтение файла</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="70"/>
        <source>range set with textires: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="74"/>
        <source>range set with materials: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="78"/>
        <source>range set with matconfigs: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="83"/>
        <source>Textures</source>
        <translation>Текстуры</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="90"/>
        <source>Папка &apos;textures&apos; не найдена. Текстуры не будут загружены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="93"/>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="95"/>
        <source>Папка &apos;materials&apos; не найдена. Материалы не могут быть загружены. Выход.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="102"/>
        <source>Modules</source>
        <translation>Модули</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="104"/>
        <source>Папка &apos;modules&apos; не найдена. Модули не могут быть загружены. Выход.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="117"/>
        <source>Color configurations</source>
        <translation>Цветовые конфигурации</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="57"/>
        <location filename="../mainwindow_base.cpp" line="138"/>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="57"/>
        <source>Unable to load base.</source>
        <translation>Не удается загрузить базу.</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="121"/>
        <source>Папка &apos;matconfigs&apos; не найдена. Цветовые конфигурации не могут быть загружены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="122"/>
        <source>&lt;i&gt;Всего файлов загружено: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="138"/>
        <source>Error loading base. Choose another base file.</source>
        <translation>Ошибка загрузки базы. Выберите другой файл базы.</translation>
    </message>
    <message>
        <location filename="../mainwindow_base.cpp" line="148"/>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="161"/>
        <source>The update installer could not be started.</source>
        <translation>Не удалось запустить установщик обновления.</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="163"/>
        <source>Unable to connect to host. Check your internet onnection.</source>
        <translation>Не удается соединиться с сервером. Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="165"/>
        <source>Wrong username or password</source>
        <translation>Неверное имя пользователя или пароль</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="167"/>
        <source>Connection timeout</source>
        <translation>Время ожидания соединения истекло</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="169"/>
        <source>Unable to get aviable updates list</source>
        <translation>Не удается получить список доступных обновлений</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="171"/>
        <source>Current version of program is up to date. No update needed.</source>
        <translation>Установлена последняя версия программы. Обновление не требуется.</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="174"/>
        <source>Tovel Design</source>
        <translation>Товел Дизайн</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="182"/>
        <source>Товел Дизайн 2010c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="183"/>
        <source>2010–2026, разработчики программы «Товел Дизайн»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="184"/>
        <source>Program version: %1.%2.%3.%4&lt;br&gt;Build: %5&lt;br&gt;Database version %6.</source>
        <translation>Версия программы: %1.%2.%3.%4&lt;br&gt;Сборка: %5&lt;br&gt;Версия базы %6.</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="185"/>
        <source>About Tovel Desgin</source>
        <translation>О программе Товел Дизайн</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="190"/>
        <source>Update...</source>
        <translation>Обновить...</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="199"/>
        <location filename="../mainwindow_commands.cpp" line="206"/>
        <source>Save screenshot as</source>
        <translation>Сохранить снимок экрана как</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="200"/>
        <source>Image files (*.jpg *.jpeg)</source>
        <translation>Изображения (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="207"/>
        <source>Не удалось сохранить снимок в файл %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="216"/>
        <source>Выберите каталог для сохранения данных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="225"/>
        <source>Не найден шаблон выгрузки %1: файлы не записаны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="239"/>
        <source>Не удалось записать файл %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="289"/>
        <source>Файл данных дилера %1 не читается. Открыты пустые данные; при сохранении прежний файл останется как %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="303"/>
        <source>Не удалось сохранить копию %1; данные дилера не записаны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="311"/>
        <source>Не удалось записать файл %1; прежние данные дилера не изменены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="329"/>
        <source>Выберите папку с проектами для обработки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="332"/>
        <source>Сохранить выгрузку цен в файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="332"/>
        <source>Файлы CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="339"/>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="341"/>
        <source>Выгрузка цен...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="361"/>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="369"/>
        <source>MainWindow::DumpProjects: Невозможно сохранить файл цен как &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_commands.cpp" line="383"/>
        <source>Невозможно сохранить файл цен %1:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MakeAssemblingShotsWidget</name>
    <message>
        <location filename="../../reports/assembling_shots_widget.cpp" line="30"/>
        <source>Assembling shots</source>
        <translation>Снимки для сборки</translation>
    </message>
    <message>
        <location filename="../../reports/assembling_shots_widget.cpp" line="31"/>
        <source>Add shot</source>
        <translation>Добавить снимок</translation>
    </message>
    <message>
        <location filename="../../reports/assembling_shots_widget.cpp" line="32"/>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <location filename="../../reports/assembling_shots_widget.cpp" line="72"/>
        <source>Снимок для монтажного листа: нет 3D-вида</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageReportTypesDialog</name>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Report types</source>
        <translation>Типы отчетов</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <location filename="../../reports/forms/manage_report_types_dialog.ui" line="2"/>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="100"/>
        <source>NewReportType</source>
        <translation>Новый тип отчета</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="134"/>
        <source>Имя файла не должно содержать &quot;/&quot; и не может быть &quot;.&quot; или &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="136"/>
        <source>Файл &quot;%1&quot; уже существует. Выберите другое имя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="161"/>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="161"/>
        <source>Enter filename* for storing this report type.</source>
        <translation>Введите имя файла*, в котором будет храниться этот тип отчета.</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="166"/>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="173"/>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="186"/>
        <source>Crating report type</source>
        <translation>Создание типа отчета</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="166"/>
        <source>File name required</source>
        <translation>Нужно указать имя файла</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="178"/>
        <source>Crating new report type</source>
        <translation>Создание нового типа отчета</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="187"/>
        <source>Не удалось записать файл &quot;%1&quot;. Тип отчета не создан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="201"/>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="207"/>
        <source>Edit report type</source>
        <translation>Изменение типа отчета</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="208"/>
        <source>Не удалось записать файл &quot;%1&quot;. Изменения не сохранены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="225"/>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="230"/>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="236"/>
        <source>Deleting</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="225"/>
        <source>Unable to delete default report type.</source>
        <translation>Нельзя удалить тип отчета по умолчанию.</translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="228"/>
        <source>Are you sure for deleting report type stored in file </source>
        <translation>Вы действительно хотите удалить тип отчета из файла </translation>
    </message>
    <message>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="235"/>
        <location filename="../../reports/manage_report_types_dialog.cpp" line="237"/>
        <source>Error deleting file.</source>
        <translation>Ошибка удаления файла.</translation>
    </message>
</context>
<context>
    <name>MatConfig</name>
    <message>
        <location filename="../../catalogue/mat_config.cpp" line="98"/>
        <source>MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/mat_config.cpp" line="107"/>
        <source>&lt;Все&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/mat_config.cpp" line="133"/>
        <source>userName = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/mat_config.cpp" line="134"/>
        <source>headConfig = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/mat_config.cpp" line="135"/>
        <source>similarName = %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Material</name>
    <message>
        <location filename="../../geometry/material.cpp" line="58"/>
        <source>Материал &quot;%1&quot;: нет цвета &quot;%2&quot;, оставлен цвет по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/material.cpp" line="130"/>
        <source>Инициализация материалов из папки &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/material.cpp" line="133"/>
        <source>&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/material.cpp" line="148"/>
        <source>Обращение к незагруженному материалу &quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <location filename="../../catalogue/module.cpp" line="83"/>
        <source> - Не найдена папка </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="108"/>
        <source> - В каталоге уже есть модуль с этим путём; по пути будет найден последний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="117"/>
        <source>Не найдена папка Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="157"/>
        <source> - у этого модуля обнаружены конфигурации как по материалам (с символом @ в названии), так и по слотам. Подсчет цены и смена материалов будет некорректной.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="177"/>
        <source>Module::Module: %1 - тильда может быть использована только один раз!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="207"/>
        <source> - Геометрия модуля повреждена, модуль останется без неё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="211"/>
        <source> - Модуль не имеет ограничивающей коробки!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="217"/>
        <source> - Модуль имеет корневую геометрию, но не имеет ограничивающей коробки!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="244"/>
        <source> - Для модуля не задана основная конфигурация!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="251"/>
        <source> - Группа материалов </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="252"/>
        <source> не имеет папки AviableMaterials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="296"/>
        <source>Обращение к незагруженному модулю </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="307"/>
        <source>FindBasicItem: Обращение к незагруженному модулю </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module.cpp" line="477"/>
        <source>Module::DumpMatConfigUsage: не удалось открыть файл mat_configs.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_compare.cpp" line="142"/>
        <source>Одна из конфигурация модуля %1 устарела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_compare.cpp" line="152"/>
        <source>Module::CollectDefaultConfigs: не найден модуль %1, указанный как стоящий в слоте %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_compare.cpp" line="159"/>
        <source>Module::CollectDefaultConfigs: у модуля %1 нет конфигурации модуля в слоте %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_prices.cpp" line="89"/>
        <source>0,0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_prices.cpp" line="89"/>
        <source>0.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_prices.cpp" line="100"/>
        <source>Неверный коэффициент цены линии &quot;%1&quot; в данных дилера: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/module_prices.cpp" line="115"/>
        <source>шт</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleConfig</name>
    <message>
        <location filename="../../catalogue/module_config.cpp" line="85"/>
        <location filename="../../catalogue/module_config.cpp" line="100"/>
        <source> - Невозможно загрузить фотографию конфигурации</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleContentForm</name>
    <message>
        <location filename="../forms/module_content_form.ui" line="14"/>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="64"/>
        <source>Mirror module Left&lt;-&gt;Right</source>
        <translation>Отзеркалить модуль слева направо</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="103"/>
        <source>Change icon size</source>
        <translation>Изменить размер значков</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="147"/>
        <source>Remove module</source>
        <translation>Удалить модуль</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="163"/>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="186"/>
        <source>Elements</source>
        <translation>Элементы</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="225"/>
        <source>Environment</source>
        <translation>Окружение</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="264"/>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="294"/>
        <source>Secondary</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="326"/>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="334"/>
        <source>Cipher</source>
        <translation>Шифр</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="348"/>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="362"/>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="399"/>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="413"/>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <location filename="../forms/module_content_form.ui" line="427"/>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
</context>
<context>
    <name>ModuleContentWindow</name>
    <message>
        <location filename="../docks/module_content_window.cpp" line="153"/>
        <location filename="../docks/module_content_window.cpp" line="173"/>
        <source>Selected module</source>
        <translation>Выбранный модуль</translation>
    </message>
    <message>
        <location filename="../docks/module_content_window.cpp" line="167"/>
        <source>Selected element</source>
        <translation>Выбранный элемент</translation>
    </message>
    <message>
        <location filename="../docks/module_content_window.cpp" line="395"/>
        <source>Текущий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks/module_content_window.cpp" line="154"/>
        <location filename="../docks/module_content_window.cpp" line="174"/>
        <source>Elements</source>
        <translation>Элементы</translation>
    </message>
    <message>
        <location filename="../docks/module_content_window.cpp" line="168"/>
        <source>Variants</source>
        <translation>Варианты</translation>
    </message>
</context>
<context>
    <name>ModuleInstance</name>
    <message>
        <location filename="../../scene/module_instance_colours.cpp" line="47"/>
        <source>пласть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_colours.cpp" line="48"/>
        <source>(кромка|накладка)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_colours.cpp" line="49"/>
        <source>кромка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_colours.cpp" line="50"/>
        <source>(пласть|накладка)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_colours.cpp" line="76"/>
        <source>накладка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="52"/>
        <source>нет значения transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="55"/>
        <source>значение transform длиной %1 байт вместо %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="63"/>
        <source>значение transform содержит нечисловые значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="76"/>
        <source>Загрузка проекта: идентификатор %1 уже есть у другого модуля; модулю %2 дан новый идентификатор %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="109"/>
        <location filename="../../scene/module_instance_config.cpp" line="193"/>
        <location filename="../../scene/module_instance_rules.cpp" line="54"/>
        <source> - элементы вложены глубже %1 уровней, слот </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="110"/>
        <source> не записан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="139"/>
        <source> - конфигурация </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="139"/>
        <source> задаёт положение %1, взято 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="151"/>
        <location filename="../../scene/module_instance_materials.cpp" line="156"/>
        <source> - неверный идентификатор </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="152"/>
        <location filename="../../scene/module_instance_materials.cpp" line="157"/>
        <source> в конфигурации, оставлен </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="162"/>
        <location filename="../../scene/module_instance_materials.cpp" line="167"/>
        <source> - Устанавливаемая конфигурация &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="163"/>
        <location filename="../../scene/module_instance_materials.cpp" line="168"/>
        <source>&quot; не назначает материал для группы материалов &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="194"/>
        <source> оставлен пустым</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="249"/>
        <source>Загрузка проекта: ссылка на несуществующий в базе модуль </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="255"/>
        <source>Загрузка проекта: модуль %1 (%2): %3; он поставлен без поворота в начало координат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_config.cpp" line="264"/>
        <source>Загрузка проекта: у модуля %1 (%2) нет папки Config, он загружен без элементов и материалов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_create.cpp" line="83"/>
        <source> - нет зеркального слота </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_create.cpp" line="84"/>
        <source> для слота </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_create.cpp" line="95"/>
        <source> - зеркальный слот </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_create.cpp" line="96"/>
        <source> занят, элемент слота </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_create.cpp" line="97"/>
        <source> остаётся на месте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="76"/>
        <source>ModuleInstance::ApplyMaterialToGroup: группа </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="76"/>
        <source> модуля </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="77"/>
        <source> не предлагает материал </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="116"/>
        <source>ModuleInstance::CollectOwnAndChildAppliedMaterials: применён пустой материал к группе </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="117"/>
        <location filename="../../scene/module_instance_materials.cpp" line="125"/>
        <source>. Модуль вызвавшего экземпляра: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="124"/>
        <source>ModuleInstance::CollectOwnAndChildAppliedMaterials: несовпадение материалов, применённых к группе </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="125"/>
        <source>. Материал </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="126"/>
        <source>. Уже хранящийся в ячейке материал </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="212"/>
        <source>ModuleInstance::ApplyMatConfig: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="232"/>
        <source>ModuleInstance::ApplyMatConfig: не получается применить конфигурацию %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_materials.cpp" line="251"/>
        <source>ModuleInstance::CollectAppliedMatConfigs: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_messages.cpp" line="29"/>
        <location filename="../../scene/module_instance_rules.cpp" line="94"/>
        <location filename="../../scene/module_instance_rules.cpp" line="184"/>
        <source>Неверный синтаксис в скрипте слота &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_messages.cpp" line="29"/>
        <location filename="../../scene/module_instance_rules.cpp" line="86"/>
        <location filename="../../scene/module_instance_rules.cpp" line="155"/>
        <location filename="../../scene/module_instance_rules.cpp" line="184"/>
        <source>&quot; в модуле &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_messages.cpp" line="30"/>
        <location filename="../../scene/module_instance_rules.cpp" line="86"/>
        <source>&quot;. &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_messages.cpp" line="36"/>
        <location filename="../../scene/module_instance_rules.cpp" line="187"/>
        <source> - комманда требует 3 аргументов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_messages.cpp" line="50"/>
        <source> - неизвестное событие %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_messages.cpp" line="56"/>
        <location filename="../../scene/module_instance_rules.cpp" line="131"/>
        <source>Внимание!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_report.cpp" line="30"/>
        <source>ModuleInstance::TestForCorrectCurrentConfig(): найдено более одного совпадения текущей конфигурации с возможными.Предыдущая совпавшая конфигурация &apos;%1&apos;, новая совпавшая конфигурация &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_report.cpp" line="39"/>
        <source>ModuleInstance::ChangeCurrentConfigIfItIsCorrect(): конфигурация не найдена для экземпляра модуля с номером %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_report.cpp" line="42"/>
        <source>Конфигурации, применённой к экземпляру модуля (Распечатана ниже), у модуля %1 не существует:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_report.cpp" line="68"/>
        <source>ModuleInstance::TestForCorrectCurrentConfig(): Вызов  для модуля неопределённого типа.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="55"/>
        <source>&quot; оставлен как есть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="87"/>
        <source>Скрипт слота &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="104"/>
        <source> - не найден модуль, указанный для монтирования: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="126"/>
        <source>Модуль перемещён.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="128"/>
        <source>&lt;br&gt;Удалено: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="130"/>
        <source>&lt;br&gt;Добавлено: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="154"/>
        <source>Неверный синтаксис в скрипте &apos;%1&apos; слота &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="156"/>
        <source>&quot;. OLMA_SectionFiler номер_первой_секции [номер_последней_секции]: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="158"/>
        <source> - комманда требует как минимум 1 аргумента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="162"/>
        <source> - не может быть больше 2 аргументов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="168"/>
        <source> - первый агрумент не может быть больше второго</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/module_instance_rules.cpp" line="185"/>
        <source>&quot;. OLMA_SectionSplitter номер_предшествующей_секции &quot;имя_граничного_модуля&quot; &quot;имя_свободного_модуля&quot;: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjExporter</name>
    <message>
        <location filename="../../geometry/obj_exporter.cpp" line="116"/>
        <source>ObjExporter::Export: не удалось записать файл &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/obj_exporter.cpp" line="242"/>
        <source>ObjExporter::Export: файл &quot;%1&quot; совпадает с библиотекой материалов</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenProjectDialog</name>
    <message>
        <location filename="../dialogs/open_project_dialog.cpp" line="19"/>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <location filename="../dialogs/open_project_dialog.cpp" line="22"/>
        <source>Tovel project files (*.tvp)</source>
        <translation>Файлы проектов Товел (*.tvp)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="14"/>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="39"/>
        <source>Basic</source>
        <translation>Основные</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="77"/>
        <source>Module base</source>
        <translation>База модулей</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="87"/>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="95"/>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="100"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="110"/>
        <source>Show startup dialog</source>
        <translation>Показывать окно выбора действия при запуске</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="117"/>
        <source>Automatically check updates t startup</source>
        <translation>Автоматически проверять обновления при запуске</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="124"/>
        <source>Ask about different dealer data at opening file</source>
        <translation>Спрашивать об отличающихся данных дилера при открытии файла</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="131"/>
        <source>Show tips on startup (fresh tips are shown always)</source>
        <translation>Показывать советы при запуске (новые советы показываются всегда)</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="141"/>
        <source>Graphics</source>
        <translation>Графика</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="162"/>
        <source>Shadows quality</source>
        <translation>Качество теней</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="170"/>
        <location filename="../../services/forms/options_dialog.ui" line="201"/>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="175"/>
        <source>Low</source>
        <translation>Низкое</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="180"/>
        <source>Medium</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="185"/>
        <location filename="../../services/forms/options_dialog.ui" line="206"/>
        <source>High</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="193"/>
        <source>Fullscreen antialiasing</source>
        <translation>Полноэкранное сглаживание</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="217"/>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="255"/>
        <source>Update server...</source>
        <translation>Сервер обновлений...</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="262"/>
        <source>Order server...</source>
        <translation>Сервер заказов...</translation>
    </message>
    <message>
        <location filename="../../services/forms/options_dialog.ui" line="271"/>
        <source>&lt;html&gt;&lt;body style=&quot;font-size:7pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Don&apos;t change this values if you are not sure what you are doing.&lt;/p&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Network services could be not aviable.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-size:7pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Не меняйте эти значения, если не уверены в том, что делаете.&lt;/p&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Сетевые службы могут стать недоступны.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../services/options_dialog.cpp" line="106"/>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/options_dialog.cpp" line="106"/>
        <source>Настройки будут применены при следующем запуске программы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/options_dialog.cpp" line="136"/>
        <source>Сервер обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/options_dialog.cpp" line="141"/>
        <source>Сервер заказов</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="61"/>
        <source>Предпросмотр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="65"/>
        <source> Сохранить в JPG </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="66"/>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="67"/>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="130"/>
        <source>e-mail: %1</source>
        <translation>e-mail: %1</translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="131"/>
        <source>Моб. тел.: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="132"/>
        <source>Дом. тел.: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="133"/>
        <source>Раб. тел.: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="144"/>
        <source> руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="147"/>
        <source>%1.%2.%3.%4.%5(Base %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="148"/>
        <source> Файл: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="153"/>
        <source>Лист предпросмотра: в проекте нет данных дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="161"/>
        <source>Лист предпросмотра: логотип дилера не читается как PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="243"/>
        <source>  заказчик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="244"/>
        <source>  № заказа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="245"/>
        <source>  контакты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="246"/>
        <source>  сумма заказа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="273"/>
        <source>ошибка записи изображения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="274"/>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="296"/>
        <location filename="../../reports/preview_dialog.cpp" line="301"/>
        <source>Сохранить в JPG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="313"/>
        <location filename="../../reports/preview_dialog.cpp" line="318"/>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/preview_dialog.cpp" line="318"/>
        <source>Не удалось напечатать лист предпросмотра.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceDialog</name>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>Price options</source>
        <translation>Параметры цен</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>Price factor</source>
        <translation>Ценовой коэффициент</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>Round type</source>
        <translation>Округление</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>Арифметическое (1.4 ~ 1, 1.5 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>В сторону меньшего (1.9 ~ 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>В сторону большего  (1.1 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>Notice</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_dialog.ui" line="2"/>
        <source>&lt;html&gt;&lt;body&gt;&lt;p&gt;Дилерам мебели производителя следует задать ценовой коэффициент по формуле:&lt;/p&gt;&lt;p&gt;&lt;b&gt;Ценовой коэффициент = (1 - (Скидка / 100)) * (1 + (ТорговаяНаценка / 100))&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Например, при скидке производителя 15 % от базового прайс-листа и торговой наценке 30 % на закупочные цены:&lt;/p&gt;&lt;p&gt;&lt;b&gt;(1- (15 / 100)) * (1 + (30 / 100)) = 1,105&lt;/b&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceDump</name>
    <message>
        <location filename="../../reports/price_dump.cpp" line="61"/>
        <source>Проект;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_dump.cpp" line="80"/>
        <source>НЕ ПРОЧИТАН</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_dump.cpp" line="89"/>
        <source>НЕ НАЙДЕН</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceListDialog</name>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="9"/>
        <source>Price list</source>
        <translation>Прайс-лист</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="21"/>
        <source>Save to PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="26"/>
        <source>Save to TXT</source>
        <translation>Сохранить в TXT</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="38"/>
        <source>Line:</source>
        <translation>Линия:</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="51"/>
        <source>labels</source>
        <translation>Условные обозначения</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="55"/>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="77"/>
        <source>Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="82"/>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <location filename="../../reports/forms/price_list_dialog.ui" line="96"/>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="47"/>
        <source>Прайс-лист: данные дилера не загружены, сроки поставки не указаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="77"/>
        <source>&lt;Все&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="136"/>
        <source>№	Наименование	Ед. изм.	Кол	Цена	Сумма
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="145"/>
        <source>&lt;tr&gt;&lt;th&gt;Шифр&lt;/th&gt;&lt;th&gt;Название&lt;/th&gt;&lt;th&gt;Цвет&lt;/th&gt;&lt;th&gt;Цена (руб)&lt;/th&gt;&lt;th&gt;ID срока&lt;/th&gt;&lt;/tr&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="176"/>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="187"/>
        <source>Товел Дизайн Документ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="197"/>
        <location filename="../../reports/price_list_dialog.cpp" line="202"/>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="202"/>
        <source>Не удалось напечатать прайс-лист.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="208"/>
        <location filename="../../reports/price_list_dialog.cpp" line="213"/>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/price_list_dialog.cpp" line="219"/>
        <location filename="../../reports/price_list_dialog.cpp" line="224"/>
        <source>Сохранить в TXT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="191"/>
        <location filename="../../reports/print_preview_window.cpp" line="229"/>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="195"/>
        <source>&amp;Печать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="196"/>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="197"/>
        <source>&amp;Сохранить в PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="198"/>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="200"/>
        <source>Увеличить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="201"/>
        <source>Уменьшить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="203"/>
        <source>&amp;Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="204"/>
        <source>Escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="229"/>
        <source>Документ не напечатан: ошибка принтера.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/print_preview_window.cpp" line="239"/>
        <location filename="../../reports/print_preview_window.cpp" line="244"/>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <location filename="../project_file.cpp" line="76"/>
        <source>В проекте нет папки Options: создана новая.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectOptionsDialog</name>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="14"/>
        <source>Project options</source>
        <translation>Параметры проекта</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="45"/>
        <source>Dealer</source>
        <translation>Дилер</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="322"/>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="439"/>
        <source>Main</source>
        <translation>Основное</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="538"/>
        <source>Customer</source>
        <translation>Заказчик</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="83"/>
        <source>Data source:</source>
        <translation>Источник данных:</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="139"/>
        <source>Organization name:</source>
        <translation>Название организации:</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="178"/>
        <source>Logo image</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="212"/>
        <source>Essential Elements</source>
        <translation>Реквизиты</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="251"/>
        <source>Price factor:</source>
        <translation>Ценовой коэффициент:</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="311"/>
        <source>Choose the data source storing information about your dealer. It can be
project file (if dealer data saved already in it) or one of the report types.</source>
        <translation>Выберите источник данных о дилере. Это может быть
файл проекта (если данные дилера уже сохранены в нём) или один из типов отчета.</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="343"/>
        <source>Project UUID</source>
        <translation>Идентификатор проекта</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="374"/>
        <location filename="../../orders/forms/project_options_dialog.ui" line="415"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="384"/>
        <source>Program version</source>
        <translation>Версия программы</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="477"/>
        <source>Order ID*</source>
        <translation>Номер заказа*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="487"/>
        <source>Designer</source>
        <translation>Дизайнер</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="503"/>
        <source>Project notes</source>
        <translation>Примечания к проекту</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="524"/>
        <source>Здесь можно сделать примечания к проекту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="559"/>
        <source>Personal info</source>
        <translation>Личные данные</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="580"/>
        <source>Name*</source>
        <translation>Имя*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="590"/>
        <source>Phone*</source>
        <translation>Телефон*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="600"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="613"/>
        <source>Delivering address</source>
        <translation>Адрес доставки</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="651"/>
        <source>City*</source>
        <translation>Город*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="665"/>
        <source>Street*</source>
        <translation>Улица*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="675"/>
        <source>Nearest underground st.</source>
        <translation>Ближайшая станция метро</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="708"/>
        <source>House*</source>
        <translation>Дом*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="718"/>
        <source>Building #</source>
        <translation>Корпус</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="728"/>
        <source>Entrance</source>
        <translation>Подъезд</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="738"/>
        <source>Apartment*</source>
        <translation>Квартира*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="748"/>
        <source>Cipher</source>
        <translation>Код</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="758"/>
        <source>Floor*</source>
        <translation>Этаж*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="787"/>
        <source>Properly working lift*</source>
        <translation>Исправный лифт*</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="798"/>
        <source>N/A</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="803"/>
        <source>Passenger </source>
        <translation>Пассажирский </translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="808"/>
        <source>Cargo</source>
        <translation>Грузовой</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="813"/>
        <source>Cargo &amp; Passenger</source>
        <translation>Грузовой и пассажирский</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="826"/>
        <source>Additional personal info</source>
        <translation>Дополнительная информация</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="847"/>
        <source>&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;Укажите здесь дополнительную информацию о&lt;span style=&quot; font-weight:600;&quot;&gt; заказчике&lt;/span&gt; и  о&lt;span style=&quot; font-weight:600;&quot;&gt; способе проезда&lt;/span&gt; для доставки заказа. (Мы не советуем делать здесь записи,  подобные &lt;span style=&quot; font-style:italic;&quot;&gt;&quot;Выполнить срочно!&quot;&lt;/span&gt;, это лучше сделать в &lt;span style=&quot; font-weight:600;&quot;&gt;Примечаниях к проекту&lt;/span&gt; на предыдущей вкладке)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="897"/>
        <source>Customer information can be
pasted from other project.</source>
        <translation>Данные заказчика можно
вставить из другого проекта.</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="905"/>
        <source>Paste from...</source>
        <translation>Вставить из...</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="945"/>
        <source>(*) These fields should be filled to send order to Tovel&apos;s internet server.</source>
        <translation>(*) Эти поля нужно заполнить, чтобы отправить заказ на интернет-сервер Товел.</translation>
    </message>
    <message>
        <location filename="../../orders/forms/project_options_dialog.ui" line="977"/>
        <source>Show this window at creating new project</source>
        <translation>Показывать это окно при создании нового проекта</translation>
    </message>
    <message>
        <location filename="../../orders/project_options_dialog.cpp" line="131"/>
        <location filename="../../orders/project_options_dialog.cpp" line="243"/>
        <source>Москва</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/project_options_dialog.cpp" line="152"/>
        <source>&lt;Данные из файла&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/project_options_dialog.cpp" line="153"/>
        <location filename="../../orders/project_options_dialog.cpp" line="155"/>
        <source>Тип отчета: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/project_options_dialog.cpp" line="332"/>
        <source>Мои проекты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/project_options_dialog.cpp" line="332"/>
        <source>Выберите проект для импорта данных</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <location filename="../../services/tovel_message_dialog.cpp" line="21"/>
        <source>Больше не показывать это сообщение</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../core/tvp_check.cpp" line="31"/>
        <source>Проверка провалена.
	Файл: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/tvp_check.cpp" line="31"/>
        <source>
	Строка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/tvp_check.cpp" line="69"/>
        <source>Проверка провалена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../core/tvp_check.cpp" line="70"/>
        <source>Завершить программу?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="53"/>
        <source>_Разместовка не назначена_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="103"/>
        <source>Не найдена папка Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="169"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="192"/>
        <source>Готово</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="203"/>
        <source>Вывод цен всех конфигураций базовых элементов...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="208"/>
        <source>Вывод отчетных параметров базы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="213"/>
        <source>Глубокое тестирование базы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="216"/>
        <source>&lt;i&gt;Всего модулей в базе: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="239"/>
        <location filename="../../catalogue/base_diagnostics.cpp" line="309"/>
        <source>_Никакие параметры для конфигурации не назначались</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="244"/>
        <location filename="../../catalogue/base_diagnostics.cpp" line="315"/>
        <source>_Цена не указана_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="258"/>
        <source>Базовый элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="260"/>
        <source>Сборка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="276"/>
        <source>Штфр: &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="276"/>
        <source>Шифр не указан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="277"/>
        <source>Название: &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="277"/>
        <source>Название не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="278"/>
        <source>Описание: &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="278"/>
        <source>Описание не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="288"/>
        <source>Ширина: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="288"/>
        <source>Ширина не указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="289"/>
        <source>Высота: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="289"/>
        <source>Высота не указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="290"/>
        <source>Глубина: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="290"/>
        <source>Глубина не указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="301"/>
        <source>Конфигурации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="349"/>
        <source> - Не задан материал для группы &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="358"/>
        <source> - Не найден материал &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="359"/>
        <source>&quot;, применённый к группе &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="368"/>
        <source> - Несовпадение применённых материалов к группе &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="379"/>
        <source> - Конфигурация хранит информацию о более несуществующем слоте потомка. Вероятно она устарела. Слот &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="396"/>
        <source> - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. Слот &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="397"/>
        <source>&quot; (группа &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="397"/>
        <source>&quot;, рекурсия: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="398"/>
        <source>да</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="398"/>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/base_diagnostics.cpp" line="399"/>
        <source>). Модуль &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="465"/>
        <location filename="../../reports/specification_document.cpp" line="61"/>
        <location filename="../../orders/delivery_and_assembling_form.cpp" line="789"/>
        <source>%1.%2.%3.%4.%5(Base %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="771"/>
        <source>Товел Дизайн Документ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportData</name>
    <message>
        <location filename="../../scene/report_data.cpp" line="359"/>
        <source>Скидка проекта не является числом, взята скидка 0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Report</source>
        <translation>Отчет</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Save to PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Save to TXT</source>
        <translation>Сохранить в TXT</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Report type:</source>
        <translation>Тип отчета:</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Discount</source>
        <translation>Скидка</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Make order</source>
        <translation>Оформить заказ</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_dialog.ui" line="2"/>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="318"/>
        <source>Отображение отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="319"/>
        <source>Не найдено ни одного типа отчета в папке ReportTypes.
Сначала создайте хотя бы один тип отчета.
Меню Отчеты-&gt;Настроить отчеты...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="335"/>
        <source>Отчет: нет открытого проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="403"/>
        <source>м. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="404"/>
        <source>дом </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="405"/>
        <source>корпус </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="406"/>
        <source>подъезд </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="407"/>
        <source>кв. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="408"/>
        <source>код </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="409"/>
        <source>этаж </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="415"/>
        <source>&lt;u&gt;лифта нет&lt;/u&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="419"/>
        <source>пассажирский лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="422"/>
        <source>грузовой лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="447"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Контактное лицо&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="448"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Телефоны&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="449"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Адрес электронной почты&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="450"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Адрес доставки&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="451"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Дополнительно о заказчике&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="453"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Номер заказа&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="454"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Дизайнер&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="455"/>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Примечания&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="504"/>
        <source>Товел Дизайн 2010c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="707"/>
        <source>Заказчик:	%1 %2

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="710"/>
        <source>№	Наименование	Ед. изм.	Кол	Цена	Сумма
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="721"/>
        <source>шт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="737"/>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="761"/>
        <location filename="../../reports/report_dialog.cpp" line="766"/>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="766"/>
        <source>Не удалось напечатать отчет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="779"/>
        <location filename="../../reports/report_dialog.cpp" line="784"/>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_dialog.cpp" line="789"/>
        <location filename="../../reports/report_dialog.cpp" line="794"/>
        <source>Сохранить в TXT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportEntry</name>
    <message>
        <location filename="../../scene/report_data.cpp" line="15"/>
        <source>Шифр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="16"/>
        <source>Разместовка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="17"/>
        <source>Материал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="18"/>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="19"/>
        <source>Ширина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="20"/>
        <source>Высота</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="21"/>
        <source>Глубина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="22"/>
        <source>Цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="23"/>
        <source>Количество</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="24"/>
        <source>Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="25"/>
        <source>Метка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="42"/>
        <location filename="../../scene/report_data.cpp" line="43"/>
        <location filename="../../scene/report_data.cpp" line="44"/>
        <source>мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="45"/>
        <location filename="../../scene/report_data.cpp" line="47"/>
        <source>руб</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="46"/>
        <source>шт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/report_data.cpp" line="135"/>
        <source>ReportEntry::setCipher: %1 - тильда может быть использована только один раз!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportType</name>
    <message>
        <location filename="../../reports/report_type.cpp" line="108"/>
        <source>Тип отчета &quot;%1&quot; не загружен: файл поврежден или не является типом отчета</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportTypeDialog</name>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Edit report type</source>
        <translation>Изменение типа отчета</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Report type name</source>
        <translation>Название типа отчета</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Show screenshot</source>
        <translation>Показывать снимок экрана</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Screenshot alignment</source>
        <translation>Выравнивание снимка</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Screenshot height (in pixels)</source>
        <translation>Высота снимка (в пикселях)</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Order ID</source>
        <translation>Номер заказа</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Notes</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Designer name</source>
        <translation>Имя дизайнера</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Room sizes</source>
        <translation>Размеры комнаты</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Customer personal info</source>
        <translation>Личные данные заказчика</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Show report table</source>
        <translation>Показывать таблицу отчета</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Columns...</source>
        <translation>Столбцы...</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Prices...</source>
        <translation>Цены...</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Terms...</source>
        <translation>Условия...</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Additional text at the foot of report</source>
        <translation>Дополнительный текст внизу отчета</translation>
    </message>
    <message>
        <location filename="../../reports/forms/report_type_dialog.ui" line="2"/>
        <source>Enable HTML</source>
        <translation>Разрешить HTML</translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="22"/>
        <source>Шифр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="23"/>
        <source>Разместовка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="24"/>
        <source>Материал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="25"/>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="26"/>
        <source>Ширина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="27"/>
        <source>Высота</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="28"/>
        <source>Глубина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="29"/>
        <source>Цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="30"/>
        <source>Количество</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="31"/>
        <source>Метка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="32"/>
        <source>Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="93"/>
        <source>Название типа отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="93"/>
        <source>Тип отчета с таким названием уже существует.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="121"/>
        <source>Используемые столбцы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="121"/>
        <source>Возможные столбцы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="122"/>
        <source>Выберите столбцы отчетной таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="154"/>
        <location filename="../../reports/report_type_dialog.cpp" line="179"/>
        <source>Таблица сроков выплонения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="157"/>
        <source>Пометка позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="157"/>
        <source>Текст сноски</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/report_type_dialog.cpp" line="180"/>
        <source>Символ &quot;|&quot; в таблице сроков недопустим (строка %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneManager</name>
    <message>
        <location filename="../../scene/scene_manager_delete.cpp" line="19"/>
        <source>SceneManager::DeleteSelected: the element&apos;s slot may not stay empty; nothing is deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/scene_manager_material.cpp" line="86"/>
        <source>Установлена цветовая конфигурация: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/scene_manager_material.cpp" line="115"/>
        <source>!!!Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/scene_manager_material.cpp" line="120"/>
        <source>Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/scene_manager_material.cpp" line="131"/>
        <source>Материал не изменён: ни одна конфигурация каталога не подходит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/scene_manager_material.cpp" line="137"/>
        <source>Установлен материал: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScopedGlContext</name>
    <message>
        <location filename="../../geometry/scoped_gl_context.cpp" line="109"/>
        <source>OpenGL недоступен: нет контекста для загрузки текстур и сеток</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendOrderDialog</name>
    <message>
        <location filename="../../orders/forms/send_order_dialog.ui" line="32"/>
        <source>Make order</source>
        <translation>Оформление заказа</translation>
    </message>
    <message>
        <location filename="../../orders/forms/send_order_dialog.ui" line="48"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;span style=&quot; color:#000000;&quot;&gt; Обязательные поля&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/send_order_dialog.ui" line="75"/>
        <source>Send order</source>
        <translation>Отправить заказ</translation>
    </message>
    <message>
        <location filename="../../orders/forms/send_order_dialog.ui" line="104"/>
        <source>Печать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/forms/send_order_dialog.ui" line="137"/>
        <source>Sending order</source>
        <translation>Отправка заказа</translation>
    </message>
    <message>
        <location filename="../../orders/send_order_dialog.cpp" line="81"/>
        <source>Предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/send_order_dialog.cpp" line="82"/>
        <source>Поля, отмеченные знаком &lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;, обязательны для заполнения
 при отсылке на сервер заказов и печати.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/send_order_dialog.cpp" line="191"/>
        <source> не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/send_order_dialog.cpp" line="236"/>
        <location filename="../../orders/send_order_dialog.cpp" line="240"/>
        <source>Заказ на доставку и сборку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/send_order_dialog.cpp" line="237"/>
        <source>Не удалось прочитать шаблон документа заказа (templates/DAO.template.html).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendOrderProgressDialog</name>
    <message>
        <location filename="../../orders/network.cpp" line="17"/>
        <location filename="../../orders/network.cpp" line="63"/>
        <source>Интернет-заказ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/network.cpp" line="18"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/network.cpp" line="63"/>
        <source>Прервать отправку заказа?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../orders/network.cpp" line="94"/>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShotDialog</name>
    <message>
        <location filename="../../reports/forms/shot_dialog.ui" line="9"/>
        <source>Снимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/shot_dialog.ui" line="22"/>
        <source>Новый снимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/shot_dialog.ui" line="32"/>
        <source>Название:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/shot_dialog.ui" line="40"/>
        <source>Сохранить в файл...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/shot_dialog.ui" line="51"/>
        <source>Добавить -&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/forms/shot_dialog.ui" line="57"/>
        <source>Снимки проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/shot_dialog.cpp" line="38"/>
        <source>НовыйСнимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/shot_dialog.cpp" line="63"/>
        <source>ошибка записи изображения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/shot_dialog.cpp" line="64"/>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/shot_dialog.cpp" line="75"/>
        <location filename="../../reports/shot_dialog.cpp" line="80"/>
        <source>Сохранить проект как</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/shot_dialog.cpp" line="75"/>
        <source>Файлы изображений (*.PNG)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <location filename="../../catalogue/slot.cpp" line="65"/>
        <source> - Группа модулей для слота не задана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/slot.cpp" line="72"/>
        <source> - Не найдена группа модулей </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/slot.cpp" line="75"/>
        <source>(группа) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/slot.cpp" line="97"/>
        <source>Поиск в группе модулей несуществующего модуля </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/slot.cpp" line="168"/>
        <source>- Группа модулей </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../catalogue/slot.cpp" line="169"/>
        <source> содержит модули с одинаковыми названиями во вложенных папках. Модуль: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Specification</name>
    <message>
        <location filename="../../reports/specification_window.cpp" line="20"/>
        <source>Спецификация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_window.cpp" line="31"/>
        <source>Проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_window.cpp" line="42"/>
        <source>Скидка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_window.cpp" line="46"/>
        <source>&amp;Оформить заказ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_window.cpp" line="60"/>
        <source>Спецификация: нет открытого проекта</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecificationDocument</name>
    <message>
        <location filename="../../reports/specification_document.cpp" line="62"/>
        <source>Несохраненный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="63"/>
        <source>Товел Дизайн 2010c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="65"/>
        <source> Файл: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="77"/>
        <source>&lt;td width = &quot;1%&quot; align = &quot;center&quot;&gt;№&lt;/td&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="90"/>
        <source>&lt;td align = &quot;right&quot;&gt;%1&lt;/td&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="101"/>
        <source>&lt;td colspan = &quot;%1&quot;  align = &quot;right&quot;&gt;&lt;b&gt;Итого, руб: &lt;/b&gt;&lt;/td&gt;&lt;td align = &quot;right&quot;&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/td&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="106"/>
        <source>&lt;td colspan = &quot;%1&quot;  align = &quot;right&quot;&gt;&lt;b&gt;Итого с учетом скидки %2%, руб: &lt;/b&gt;&lt;/td&gt;&lt;td align = &quot;right&quot;&gt;&lt;b&gt;%3&lt;/b&gt;&lt;/td&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="132"/>
        <source>&lt;br&gt;&lt;b&gt;Метки:&lt;/b&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="145"/>
        <source>В проекте нет данных дилера: спецификация без них</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="150"/>
        <source>&lt;b&gt;e-mail:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;e-mail:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="151"/>
        <source>&lt;b&gt;Моб. тел.:&lt;/b&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="152"/>
        <source>&lt;b&gt;Дом. тел.:&lt;/b&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../reports/specification_document.cpp" line="153"/>
        <source>&lt;b&gt;Раб. тел.:&lt;/b&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupContent</name>
    <message>
        <location filename="../startup_content.cpp" line="34"/>
        <source>The catalogue %1 cannot be opened.</source>
        <translation>Не удается открыть каталог %1.</translation>
    </message>
    <message>
        <location filename="../startup_content.cpp" line="68"/>
        <source>The project %1 cannot be opened.</source>
        <translation>Не удается открыть проект %1.</translation>
    </message>
</context>
<context>
    <name>StartupDialog</name>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="34"/>
        <source>Choose action</source>
        <translation>Выберите действие</translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="36"/>
        <source>Create project</source>
        <translation>Создать проект</translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="38"/>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="40"/>
        <location filename="../../services/startup_dialog.cpp" line="98"/>
        <source>Open example</source>
        <translation>Открыть пример</translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="43"/>
        <source>Help</source>
        <translation>Помощь</translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="57"/>
        <source>Show at next startup</source>
        <translation>Показывать при следующем запуске</translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="91"/>
        <source>Мои проекты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/startup_dialog.cpp" line="98"/>
        <source>Examples</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Texture</name>
    <message>
        <location filename="../../geometry/texture.cpp" line="48"/>
        <source>Texture::GetPreview(): Пустая бинарная переменная </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/texture.cpp" line="55"/>
        <source>Неверный формат изображения </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextureWorker</name>
    <message>
        <location filename="../../geometry/texture_worker.cpp" line="78"/>
        <source>Настройка текстур OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/texture_worker.cpp" line="101"/>
        <source>Загрузка текстур из папки &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/texture_worker.cpp" line="111"/>
        <source>Текстура с именем &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/texture_worker.cpp" line="111"/>
        <source>&quot; уже существует</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/texture_worker.cpp" line="124"/>
        <source>TextureWorker::find: Обращение к незагруженной текстуре &quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipsDialog</name>
    <message>
        <location filename="../../services/tips_dialog.cpp" line="79"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../services/tips_dialog.cpp" line="87"/>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <location filename="../../services/tips_dialog.cpp" line="88"/>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <location filename="../../services/tips_dialog.cpp" line="98"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location filename="../../services/tips_dialog.cpp" line="200"/>
        <source> (%1 more unread)</source>
        <translation> (еще непрочитанных: %1)</translation>
    </message>
    <message>
        <location filename="../../services/tips_dialog.cpp" line="204"/>
        <source> (%1 more fresh)</source>
        <translation> (еще новых: %1)</translation>
    </message>
</context>
<context>
    <name>TipsDownloader</name>
    <message>
        <location filename="../../services/tips_downloader.cpp" line="41"/>
        <source>downloading tips from: </source>
        <translation>загрузка советов с: </translation>
    </message>
    <message>
        <location filename="../../services/tips_downloader.cpp" line="66"/>
        <source>got tips file of %1 bytes</source>
        <translation>получен файл советов размером %1 байт</translation>
    </message>
</context>
<context>
    <name>TvgReader</name>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="87"/>
        <source>заголовок обрывается: %1 байт из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="113"/>
        <source>отрицательное число в заголовке: %1 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="117"/>
        <location filename="../../geometry/tvg_reader.cpp" line="254"/>
        <source>данные обрываются: по заголовку нужно %1 байт, есть %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="123"/>
        <source>число нормалей %1 больше числа углов треугольников и вершин (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="176"/>
        <source>группа материала %1: отрицательное число треугольников %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="181"/>
        <source>группы материалов занимают %1 треугольников из %2: лишние отброшены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="193"/>
        <source>треугольник %1: индекс вершины %2 вне 0..%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="203"/>
        <source>%1 индексов текстурных координат вне массива: взято (0, 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="205"/>
        <source>%1 индексов нормалей вне массива: взята нормаль грани</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="211"/>
        <source>ребро %1: индекс вершины (%2, %3) вне 0..%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="217"/>
        <source>ребро %1: первый треугольник %2 вне 0..%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="219"/>
        <source>ребро %1: второй треугольник %2 вне 0..%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../geometry/tvg_reader.cpp" line="237"/>
        <source>нет данных для чтения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvpFilePreview</name>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="116"/>
        <source>&lt;center&gt;&lt;u&gt;Только чтение&lt;/u&gt;&lt;/center&gt;</source>
        <translation>&lt;center&gt;&lt;u&gt;Только чтение&lt;/u&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="118"/>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="118"/>
        <source>hh:mm dddd dd.MM.yyyy</source>
        <translation>hh:mm dddd dd.MM.yyyy</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="106"/>
        <source>Order ID</source>
        <translation>Номер заказа</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="106"/>
        <source>Dealer</source>
        <translation>Дилер</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="106"/>
        <source>Customer</source>
        <translation>Заказчик</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="106"/>
        <source>Designer</source>
        <translation>Дизайнер</translation>
    </message>
    <message>
        <location filename="../dialogs/tvp_file_preview.cpp" line="106"/>
        <source>Notes</source>
        <translation>Примечания</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <location filename="../../scene/undo.cpp" line="32"/>
        <source>Добавление модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="34"/>
        <source>Вставить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="36"/>
        <source>Установка элемента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="38"/>
        <source>Отзеркаливание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="40"/>
        <source>Mirror &lt;-&gt;</source>
        <translation>Отражение &lt;-&gt;</translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="42"/>
        <source>Deleting elemt</source>
        <translation>Удаление элемента</translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="44"/>
        <source>Deleting module</source>
        <translation>Удаление модуля</translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="46"/>
        <source>Удаление элемента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="48"/>
        <source>Удаление модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="50"/>
        <source>Перемещения модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="52"/>
        <source>Поворот модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="54"/>
        <source>Поворот модуля на 90°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../scene/undo.cpp" line="56"/>
        <source>Применить материал </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhereToBuyDialog</name>
    <message>
        <location filename="../../services/where_to_buy_dialog.cpp" line="55"/>
        <source>Где купить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/where_to_buy_dialog.cpp" line="60"/>
        <source>Невозможно прочитать файл %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/where_to_buy_dialog.cpp" line="65"/>
        <location filename="../../services/where_to_buy_dialog.cpp" line="88"/>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/where_to_buy_dialog.cpp" line="72"/>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;5&apos; color=&apos;#555555&apos;&gt;Где купить?&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/where_to_buy_dialog.cpp" line="73"/>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Выберете город&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/where_to_buy_dialog.cpp" line="74"/>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Магазины&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WrapDialog</name>
    <message>
        <location filename="../../scene/forms/wrap_dialog.ui" line="14"/>
        <source>Wrapping</source>
        <translation>Наложение текстуры</translation>
    </message>
    <message>
        <location filename="../../scene/forms/wrap_dialog.ui" line="35"/>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <location filename="../../scene/forms/wrap_dialog.ui" line="48"/>
        <source>Rotation angle</source>
        <translation>Угол поворота</translation>
    </message>
    <message>
        <location filename="../../scene/forms/wrap_dialog.ui" line="58"/>
        <source> °</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XbelTree</name>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="61"/>
        <source>Магазин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="61"/>
        <source>Метро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="61"/>
        <source>Адрес</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="61"/>
        <source>Телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="61"/>
        <source>Изображение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="61"/>
        <source>Карта проезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="86"/>
        <source>Товел. Где купить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="133"/>
        <location filename="../../services/xbel_tree_widget.cpp" line="151"/>
        <source>Неправильный файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="146"/>
        <source>Ошибка на линии %1, колонка %2:
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="155"/>
        <source>The file is not an XBEL version 1.0 file.</source>
        <translation>Файл не является файлом XBEL версии 1.0.</translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="235"/>
        <location filename="../../services/xbel_tree_widget.cpp" line="277"/>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <location filename="../../services/xbel_tree_widget.cpp" line="249"/>
        <location filename="../../services/xbel_tree_widget.cpp" line="291"/>
        <location filename="../../services/xbel_tree_widget.cpp" line="340"/>
        <source>&lt;магазин&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
