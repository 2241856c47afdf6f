<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccountingExport</name>
    <message>
        <source>В проекте нет данных дилера: выгрузка без них</source>
        <translation>The project has no dealer data: exported without them</translation>
    </message>
    <message>
        <source>Не прочитан шаблон выгрузки %1 (%2): файл DATA.TXT не записан</source>
        <translation>Export template %1 not read (%2): DATA.TXT was not written</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Шаблон выгрузки %1 после заполнения слишком велик: файл DATA.TXT не записан</source>
        <translation>The export template %1 is too large once filled in: DATA.TXT was not written</translation>
    </message>
</context>
<context>
    <name>AnimationList</name>
    <message>
        <source>Calling addAnimation while tick function is working.</source>
        <translation>addAnimation called while the tick function runs.</translation>
    </message>
</context>
<context>
    <name>AssemblingListDialog</name>
    <message>
        <source>Save to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Монтажный лист: схема %1 размером %2 x %3 обрезана</source>
        <translation>Assembling list: diagram %1 of size %2 x %3 was cropped</translation>
    </message>
    <message>
        <source>(поставляется бесплатно)</source>
        <translation>(supplied free of charge)</translation>
    </message>
    <message>
        <source>Монтажный лист: у модуля нет фотографии: </source>
        <translation>Assembling list: the module has no photo: </translation>
    </message>
    <message>
        <source>Монтажный лист</source>
        <translation>Assembling list</translation>
    </message>
    <message>
        <source>Не удалось напечатать монтажный лист.</source>
        <translation>The assembling list could not be printed.</translation>
    </message>
    <message>
        <source>Цвет: </source>
        <translation>Colour: </translation>
    </message>
    <message>
        <source>[%1] Сборка</source>
        <translation>[%1] Assembling</translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>, заказ № %1</source>
        <translation>, order No. %1</translation>
    </message>
</context>
<context>
    <name>Base</name>
    <message>
        <source>Не найден файл базы.</source>
        <translation>Catalogue file not found.</translation>
    </message>
    <message>
        <source>Невозможно загрузить базу, возможно формат файла неверен или не поддерживается текущей версией программы</source>
        <translation>Cannot load the catalogue: the file format may be wrong or not supported by this version of the program</translation>
    </message>
</context>
<context>
    <name>BaseTreeItem</name>
    <message>
        <source> - Картинка папки не является изображением PNG</source>
        <translation> - The folder picture is not a PNG image</translation>
    </message>
    <message>
        <source>Корневая папка</source>
        <translation>Root folder</translation>
    </message>
    <message>
        <source>%1 - Тип папки неизвестен (%2)</source>
        <translation>%1 - Unknown folder type (%2)</translation>
    </message>
    <message>
        <source> обнаружен флаг видимости дочерней папки, отличающийся от -1, папка всё равно будет скрыта.</source>
        <translation> a child folder has a visibility flag other than -1; the folder will be hidden anyway.</translation>
    </message>
</context>
<context>
    <name>BottomHeightRule</name>
    <message>
        <source> - третий аргумент должен быть числом.</source>
        <translation> - the third argument must be a number.</translation>
    </message>
    <message>
        <source> - команда требует как минимум 3 аргументов</source>
        <translation> - the command needs at least 3 arguments</translation>
    </message>
    <message>
        <source> - второй аргумент должен быть greater или less</source>
        <translation> - the second argument must be greater or less</translation>
    </message>
</context>
<context>
    <name>BusyProgress</name>
    <message>
        <source>Составляется документ...</source>
        <translation>Making the document...</translation>
    </message>
    <message>
        <source>Товел Дизайн</source>
        <translation>Tovel Design</translation>
    </message>
</context>
<context>
    <name>ChoosePixmapDialog</name>
    <message>
        <source>Рисунок</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Вставить из файла</source>
        <translation>Insert from file</translation>
    </message>
    <message>
        <source>Вставить из буфера обмена</source>
        <translation>Paste from clipboard</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Выберите файл</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>Печать рисунка</source>
        <translation>Print picture</translation>
    </message>
    <message>
        <source>Не удалось напечатать рисунок.</source>
        <translation>The picture could not be printed.</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>Рисунок в натуральную величину</source>
        <translation>The picture at its own size</translation>
    </message>
</context>
<context>
    <name>ChooseStringsDialog</name>
    <message>
        <source>ChooseStringsDialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Strings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Strings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomMaterialItem</name>
    <message>
        <source>Текущий</source>
        <translation>Current</translation>
    </message>
</context>
<context>
    <name>DDValFile</name>
    <message>
        <source>данные больше 2 ГБ</source>
        <translation>data larger than 2 GB</translation>
    </message>
    <message>
        <source>DDValFile::Save: Невозможно сохранить ddval-файл как </source>
        <translation>DDValFile::Save: Cannot save the ddval file as </translation>
    </message>
    <message>
        <source>DDValFile::Save: Невозможно открыть устройство</source>
        <translation>DDValFile::Save: Cannot open the device</translation>
    </message>
    <message>
        <source>DDValFile::Save: Невозможно записать на устройство: </source>
        <translation>DDValFile::Save: Cannot write to the device: </translation>
    </message>
    <message>
        <source>Невозможно загрузить ddval-файл </source>
        <translation>Cannot load the ddval file </translation>
    </message>
    <message>
        <source>Подтип открываемого ddval файла (</source>
        <translation>The subtype of the ddval file being opened (</translation>
    </message>
    <message>
        <source>) не совпадает с ожидаемым (</source>
        <translation>) does not match the expected one (</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: размер или контрольная сумма данных не совпадают с заголовком (в заголовке %2 байт, CRC %3; прочитано %4 байт, CRC %5, лишних байт %6)</source>
        <translation>File &quot;%1&quot;: the data size or checksum does not match the header (header: %2 bytes, CRC %3; read: %4 bytes, CRC %5, %6 extra bytes)</translation>
    </message>
    <message>
        <source>данные обрываются раньше конца</source>
        <translation>the data end too early</translation>
    </message>
    <message>
        <source>недопустимая длина имени</source>
        <translation>invalid name length</translation>
    </message>
    <message>
        <source>нечётная длина имени</source>
        <translation>odd name length</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность папок</source>
        <translation>folders nested too deep</translation>
    </message>
    <message>
        <source>недопустимое число значений: %1</source>
        <translation>invalid number of values: %1</translation>
    </message>
    <message>
        <source>недопустимый размер значения: %1</source>
        <translation>invalid value size: %1</translation>
    </message>
    <message>
        <source>недопустимое число папок: %1</source>
        <translation>invalid number of folders: %1</translation>
    </message>
    <message>
        <source>Открываемый файл не является корректным ddval файлом. Префикс (</source>
        <translation>The file being opened is not a valid ddval file. Prefix (</translation>
    </message>
    <message>
        <source>Версия формата открываемого ddval файла больше, чем поддерживаемая системой.</source>
        <translation>The format version of the ddval file being opened is newer than the program supports.</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>файл повреждён или это не файл программы (заголовок не распознан)</source>
        <translation>the file is damaged or is not a file of the program (its header is not recognised)</translation>
    </message>
    <message>
        <source>файл записан более новой версией программы (версия формата %1); обновите программу</source>
        <translation>the file was written by a newer version of the program (format version %1); update the program</translation>
    </message>
    <message>
        <source>это файл другого вида (&quot;%1&quot; вместо &quot;%2&quot;)</source>
        <translation>this is a file of another kind (&quot;%1&quot; instead of &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>файл повреждён: размер или контрольная сумма данных не совпадают с записанными в нём, часть данных может быть искажена</source>
        <translation>the file is damaged: the size or checksum of its data does not match the one stored in it, some data may be garbled</translation>
    </message>
    <message>
        <source>файл повреждён: он обрезан на %1-м байте, раньше конца заголовка</source>
        <translation>the file is damaged: it is cut short at byte %1, before the end of its header</translation>
    </message>
    <message>
        <source>файл повреждён: он обрезан, данные обрываются раньше конца</source>
        <translation>the file is damaged: it is cut short, its data end early</translation>
    </message>
    <message>
        <source>файл повреждён: данные искажены (%1)</source>
        <translation>the file is damaged: its data are garbled (%1)</translation>
    </message>
    <message>
        <source>ошибка чтения с диска</source>
        <translation>read error from the disk</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: версия формата в заголовке (%2) искажена</source>
        <translation>File &quot;%1&quot;: the format version in its header (%2) is damaged</translation>
    </message>
    <message>
        <source>файл повреждён: заголовок искажён, часть данных может быть искажена</source>
        <translation>the file is damaged: its header is damaged, part of the data may be damaged</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: имя значения дано в одной папке дважды, повторов: %2; первый в папке %3, имя %4; взято первое значение</source>
        <translation>File &quot;%1&quot;: a value name is given twice in one folder, repeats: %2; the first in folder %3, name %4; the first value was taken</translation>
    </message>
    <message>
        <source>в папке %1 значение %2 записано дважды</source>
        <translation>folder %1 holds the value %2 twice</translation>
    </message>
    <message>
        <source>файл повреждён: %1; взято первое из них, второе не прочитано</source>
        <translation>the file is damaged: %1; the first of them was taken, the second was not read</translation>
    </message>
    <message>
        <source>файл повреждён: %1 (повторённых имён значений в файле: %2); взято первое значение каждого имени, повторы не прочитаны</source>
        <translation>the file is damaged: %1 (value names repeated in the file: %2); the first value of each name was taken, the repeats were not read</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: имя папки дано в одной папке дважды, повторов: %2; первый в папке %3, имя %4; взята первая папка</source>
        <translation>File &quot;%1&quot;: a folder name is given twice in one folder, repeats: %2; the first in folder %3, name %4; the first folder was taken</translation>
    </message>
    <message>
        <source>в папке %1 папка %2 записана дважды</source>
        <translation>folder %1 holds the folder %2 twice</translation>
    </message>
    <message>
        <source>файл повреждён: %1; взята первая из них, вторая не прочитана</source>
        <translation>the file is damaged: %1; the first of them was taken, the second was not read</translation>
    </message>
    <message>
        <source>файл повреждён: %1 (повторённых имён папок в файле: %2); взята первая папка каждого имени, повторы не прочитаны</source>
        <translation>the file is damaged: %1 (folder names repeated in the file: %2); the first folder of each name was taken, the repeats were not read</translation>
    </message>
</context>
<context>
    <name>DateTimeDialog</name>
    <message>
        <source>Выберите дату и время</source>
        <translation>Choose date and time</translation>
    </message>
</context>
<context>
    <name>DealerData</name>
    <message>
        <source>руб.</source>
        <translation>RUB</translation>
    </message>
    <message>
        <source>% от суммы заказа без скидки</source>
        <translation>% of the order total before discount</translation>
    </message>
    <message>
        <source>руб./км</source>
        <translation>RUB/km</translation>
    </message>
    <message>
        <source>Данные дилера: символ &quot;|&quot; в поле %1 таблицы сроков заменён на &quot;%2&quot;</source>
        <translation>Dealer data: the character &quot;|&quot; in field %1 of the terms table was replaced with &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Не удалось сохранить копию %1:
%2.
Данные дилера не записаны.</source>
        <translation>Could not save the copy %1:
%2.
The dealer data were not written.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1:
%2.
Прежние данные дилера не изменены.</source>
        <translation>Could not write the file %1:
%2.
The previous dealer data are unchanged.</translation>
    </message>
    <message>
        <source>— (в данных дилера не задана %1)</source>
        <translation>— (%1 is not set in the dealer data)</translation>
    </message>
    <message>
        <source>— (в данных дилера не заданы %1)</source>
        <translation>— (%1 are not set in the dealer data)</translation>
    </message>
    <message>
        <source>цена услуги «%1»</source>
        <translation>the price of the service “%1”</translation>
    </message>
    <message>
        <source>коэффициент линии «%1»</source>
        <translation>the coefficient of the line “%1”</translation>
    </message>
    <message>
        <source>— (в данных дилера не задан %1)</source>
        <translation>— (%1 is not set in the dealer data)</translation>
    </message>
    <message>
        <source>Цена доставки до дверей подъезда</source>
        <translation>Price of delivery to the entrance door</translation>
    </message>
    <message>
        <source>Цена проноса заказа от машины до дверей подъезда более 10 м</source>
        <translation>Price of carrying the order from the truck to the entrance door over 10 m</translation>
    </message>
    <message>
        <source>Цена доставки до дверей подъезда за пределами города</source>
        <translation>Price of delivery to the entrance door outside the city</translation>
    </message>
    <message>
        <source>Цена подъема заказа без лифта за этаж</source>
        <translation>Price of lifting the order without a lift, per floor</translation>
    </message>
    <message>
        <source>Цена подъема каждого нелифтуемого элемента за этаж</source>
        <translation>Price of lifting each item that does not fit into the lift, per floor</translation>
    </message>
    <message>
        <source>Цена подъема заказа на один этаж (лифт между этажами)</source>
        <translation>Price of lifting the order by one floor (lift stops between floors)</translation>
    </message>
    <message>
        <source>Цена сборки</source>
        <translation>Price of assembling</translation>
    </message>
    <message>
        <source>Минимальная сумма заказа для минимальной (бесплатной) цены доставки</source>
        <translation>Minimum order total for the minimum (free) delivery price</translation>
    </message>
    <message>
        <source>Цена доставки, если стоимость заказа меньше минимальной</source>
        <translation>Delivery price when the order total is below the minimum</translation>
    </message>
    <message>
        <source>Цена загородной сборки</source>
        <translation>Price of assembling outside the city</translation>
    </message>
    <message>
        <source>ценовой коэффициент</source>
        <translation>the price factor</translation>
    </message>
</context>
<context>
    <name>DealerInfoDialog</name>
    <message>
        <source>Данные дилера</source>
        <translation>Dealer data</translation>
    </message>
    <message>
        <source>Реквизиты</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Название торгующей организации</source>
        <translation>Name of the selling company</translation>
    </message>
    <message>
        <source>Логотип...</source>
        <translation>Logo...</translation>
    </message>
    <message>
        <source>Адрес магазина</source>
        <translation>Shop address</translation>
    </message>
    <message>
        <source>Город</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Улица</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>Дом</source>
        <translation>House</translation>
    </message>
    <message>
        <source>Сектор города</source>
        <translation>City sector</translation>
    </message>
    <message>
        <source>Выбрать...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>Центр</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Север</source>
        <translation>North</translation>
    </message>
    <message>
        <source>Восток</source>
        <translation>East</translation>
    </message>
    <message>
        <source>Юг</source>
        <translation>South</translation>
    </message>
    <message>
        <source>Запад</source>
        <translation>West</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Схема проезда</source>
        <translation>Route map</translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Адрес склада магазина</source>
        <translation>Shop warehouse address</translation>
    </message>
    <message>
        <source>Цены и константы</source>
        <translation>Prices and constants</translation>
    </message>
    <message>
        <source>Ценовой коэффициент</source>
        <translation>Price factor</translation>
    </message>
    <message>
        <source>Способ округления</source>
        <translation>Rounding</translation>
    </message>
    <message>
        <source>Арифметическое (1.4 ~ 1, 1.5 ~ 2)</source>
        <translation>Nearest (1.4 ~ 1, 1.5 ~ 2)</translation>
    </message>
    <message>
        <source>В сторону меньшего (1.9 ~ 1)</source>
        <translation>Down (1.9 ~ 1)</translation>
    </message>
    <message>
        <source>Ценовые коэффициенты для отдельных линий</source>
        <translation>Price factors of single lines</translation>
    </message>
    <message>
        <source>Список цен и констант</source>
        <translation>Prices and constants</translation>
    </message>
    <message>
        <source>Вы можете изменять данные в столбце &quot;Значение&quot;</source>
        <translation>You can change the data in the &quot;Value&quot; column</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Размерность</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Разбивать Минимальную сумму доставки на доставку/сборку</source>
        <translation>Split the minimum delivery amount into delivery and assembling</translation>
    </message>
    <message>
        <source>Услуги</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Дополнительные услуги по сборке</source>
        <translation>Additional assembling services</translation>
    </message>
    <message>
        <source>Вы можете изменить наименование услуги и её цену</source>
        <translation>You can change the name of a service and its price</translation>
    </message>
    <message>
        <source>Услуга</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Цена (руб.)</source>
        <translation>Price (RUB)</translation>
    </message>
    <message>
        <source>Метки</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>При создании модули разделены на категории 1, 2, 3, ..., 10.  
Здесь вы можете установить метку  для каждой категории, которая будет 
отображаться рядом с шифром модуля в таблице спецификации;
а также текст сноски под таблицей,  который представляет собой 
примечание к данной категории модулей. </source>
        <translation>The modules are divided into categories 1, 2, 3, ..., 10 when they are made.
Here you can set a mark for each category, shown next to
the module&apos;s code in the specification table,
and the text of a footnote under the table that serves as
a note on that category of modules.</translation>
    </message>
    <message>
        <source>Метка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Текст сноски</source>
        <translation>Footnote text</translation>
    </message>
    <message>
        <source>Сохраненные в проекте данные дилера</source>
        <translation>Dealer data saved in the project</translation>
    </message>
    <message>
        <source>Символ &quot;|&quot; в метке или тексте сноски категории %1 заменен на &quot;/&quot;: %2</source>
        <translation>The character &quot;|&quot; in the mark or footnote of category %1 was replaced with &quot;/&quot;: %2</translation>
    </message>
    <message>
        <source>Станция метро</source>
        <translation>Metro station</translation>
    </message>
    <message>
        <source>В сторону большего (1.1 ~ 2)</source>
        <translation>Up (1.1 ~ 2)</translation>
    </message>
    <message>
        <source>Данные дилера, сохранённые в проекте, только показываются: изменить их здесь нельзя.</source>
        <translation>The dealer data saved in the project are shown only: they cannot be changed here.</translation>
    </message>
    <message>
        <source>Значение «%1» не цена: «%2». Введите число от 0 до %3, например 1500 или 2,5, или оставьте ячейку пустой.</source>
        <translation>The value “%1” is not a price: “%2”. Type a number from 0 to %3, such as 1500 or 2.5, or leave the cell empty.</translation>
    </message>
    <message>
        <source>Ценовой коэффициент не задан. Введите число от 0 до %1, например 1,15.</source>
        <translation>The price factor is not set. Enter a number from 0 to %1, for example 1.15.</translation>
    </message>
    <message>
        <source>Ценовой коэффициент не число от 0 до %1: «%2». Введите, например, 1,15.</source>
        <translation>The price factor is not a number from 0 to %1: “%2”. Enter, for example, 1.15.</translation>
    </message>
</context>
<context>
    <name>DefRoomDialog</name>
    <message>
        <source>Параметры комнаты</source>
        <translation>Room options</translation>
    </message>
    <message>
        <source>Room dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width (X axis):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> м</source>
        <translation> m</translation>
    </message>
    <message>
        <source>Length (Y axis):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height (Z axis):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Materials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Walls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this window at creating new project</source>
        <translation>Show this window when creating a new project</translation>
    </message>
    <message>
        <source>&lt;Flat shading&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DefaultRoom</name>
    <message>
        <source>DefaultRoom::CreateLampInstance() в базе не задан модуль люстры.</source>
        <translation>DefaultRoom::CreateLampInstance() the catalogue names no chandelier module.</translation>
    </message>
    <message>
        <source>DefaultRoom::CreateLampInstance() модуль люстры не найден.</source>
        <translation>DefaultRoom::CreateLampInstance() the chandelier module was not found.</translation>
    </message>
    <message>
        <source>Комната: значение %1 длиной %2 байт вместо %3 пропущено</source>
        <translation>Room: value %1 of %2 bytes instead of %3 skipped</translation>
    </message>
    <message>
        <source>Комната: значение %1 содержит нечисловые значения и пропущено</source>
        <translation>Room: value %1 holds values that are not numbers and is skipped</translation>
    </message>
    <message>
        <source>Комната: размеры %1 × %2 × %3 м не годятся (каждая сторона не меньше %4 м), остаются прежние</source>
        <translation>Room: the size %1 × %2 × %3 m does not fit (each side at least %4 m); the previous size stays</translation>
    </message>
    <message>
        <source>Комната: значение lineStep не число, остаётся прежнее</source>
        <translation>Room: lineStep is not a number; the previous value stays</translation>
    </message>
    <message>
        <source>DefaultRoom::Load() модуль люстры не найден.</source>
        <translation>DefaultRoom::Load() the chandelier module was not found.</translation>
    </message>
    <message>
        <source>Ошибка создания m_pFloorPBuffer</source>
        <translation>Error creating m_pFloorPBuffer</translation>
    </message>
    <message>
        <source>Ошибка создания m_pCeilingPBuffer</source>
        <translation>Error creating m_pCeilingPBuffer</translation>
    </message>
    <message>
        <source>Ошибка создания m_pWallPBuffers#</source>
        <translation>Error creating m_pWallPBuffers#</translation>
    </message>
    <message>
        <source>Тени системой не поддерживаются</source>
        <translation>Shadows are not supported by the system</translation>
    </message>
    <message>
        <source>Размеры комнаты в файле повреждены; комната показана размером %1 × %2 × %3 м.</source>
        <translation>The room size in the file is damaged; the room is shown %1 × %2 × %3 m.</translation>
    </message>
    <message>
        <source>Цвета, шаг сетки или раскладка текстур комнаты в файле повреждены; вместо них взяты значения по умолчанию.</source>
        <translation>The room&apos;s colours, grid step or texture layout in the file are damaged; the default values are used instead.</translation>
    </message>
</context>
<context>
    <name>DeliveryAndAssemblingForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;Заказ &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;Order &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;№&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;No.&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>от</source>
        <translation>of</translation>
    </message>
    <message>
        <source>27.02.2009 15:01:00</source>
        <translation type="unfinished">27.02.2009 15:01:00</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Дизайнер&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Designer&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Контакты клиента</source>
        <translation>Customer contacts</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ФИО&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Full name&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Моб. телефон</source>
        <translation>Mobile phone</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дом. телефон</source>
        <translation>Home phone</translation>
    </message>
    <message>
        <source>Раб. телефон</source>
        <translation>Work phone</translation>
    </message>
    <message>
        <source>1000</source>
        <translation type="unfinished">1000</translation>
    </message>
    <message>
        <source>руб.</source>
        <translation>RUB</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Доставка&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Delivery&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Выбрать...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>На адрес клиента</source>
        <translation>To the customer&apos;s address</translation>
    </message>
    <message>
        <source>Не нужна</source>
        <translation>Not needed</translation>
    </message>
    <message>
        <source>Стоимость доставки до дверей подъезда в пределах города</source>
        <translation>Delivery to the entrance door within the city</translation>
    </message>
    <message>
        <source>100 р.</source>
        <translation>100 RUB</translation>
    </message>
    <message>
        <source>Адрес доставки</source>
        <translation>Delivery address</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Город&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;City&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Улица&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Street&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Дом&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;House&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Квартира</source>
        <translation>Apartment</translation>
    </message>
    <message>
        <source>Подъезд</source>
        <translation>Entrance</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Этаж</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Станция метро</source>
        <translation>Metro station</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сектор города&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;City sector&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Центр</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Север</source>
        <translation>North</translation>
    </message>
    <message>
        <source>Восток</source>
        <translation>East</translation>
    </message>
    <message>
        <source>Юг</source>
        <translation>South</translation>
    </message>
    <message>
        <source>Запад</source>
        <translation>West</translation>
    </message>
    <message>
        <source>Обязательно оставить схему проезда!</source>
        <translation>Be sure to leave a route map!</translation>
    </message>
    <message>
        <source>Схема проезда</source>
        <translation>Route map</translation>
    </message>
    <message>
        <source>Стоимость доставки до дверей подъезда за пределами города</source>
        <translation>Delivery to the entrance door outside the city</translation>
    </message>
    <message>
        <source>Стоимость услуги</source>
        <translation>Service price</translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished">10</translation>
    </message>
    <message>
        <source>руб./км</source>
        <translation>RUB/km</translation>
    </message>
    <message>
        <source>×</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> км</source>
        <translation> km</translation>
    </message>
    <message>
        <source>≈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0,00</source>
        <translation type="unfinished">0,00</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Пронос заказа от машины до подъезда (расстояние &amp;gt; 10м)&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Carrying the order from the truck to the entrance (distance &amp;gt; 10 m)&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Нужен</source>
        <translation>Needed</translation>
    </message>
    <message>
        <source>Не нужен</source>
        <translation>Not needed</translation>
    </message>
    <message>
        <source>100000</source>
        <translation type="unfinished">100000</translation>
    </message>
    <message>
        <source>Стоимость услуги </source>
        <translation>Service price </translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished">1</translation>
    </message>
    <message>
        <source> = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого за доставку:</source>
        <translation>Delivery total:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Подъем на этаж&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Lifting to the floor&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Лифт&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Lift&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Нет лифта</source>
        <translation>No lift</translation>
    </message>
    <message>
        <source>Пассажирский лифт</source>
        <translation>Passenger lift</translation>
    </message>
    <message>
        <source>Грузовой лифт</source>
        <translation>Cargo lift</translation>
    </message>
    <message>
        <source>Лифт между этажами</source>
        <translation>Lift stops between floors</translation>
    </message>
    <message>
        <source>Подъем заказа без лифта: </source>
        <translation>Lifting the order without a lift: </translation>
    </message>
    <message>
        <source>100 000</source>
        <translation type="unfinished">100 000</translation>
    </message>
    <message>
        <source>5 этажей</source>
        <translation>5 floors</translation>
    </message>
    <message>
        <source>=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 </source>
        <translation type="unfinished">5 </translation>
    </message>
    <message>
        <source>Подъем нелифтуемых элементов</source>
        <translation>Lifting items that do not fit into the lift</translation>
    </message>
    <message>
        <source> элементов</source>
        <translation> items</translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished">5</translation>
    </message>
    <message>
        <source>Подъем на один этаж:</source>
        <translation>Lifting by one floor:</translation>
    </message>
    <message>
        <source>0.1</source>
        <translation type="unfinished">0.1</translation>
    </message>
    <message>
        <source>Итого за подъем на этаж:</source>
        <translation>Lifting total:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сборка&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Assembling&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Нужна</source>
        <translation>Needed</translation>
    </message>
    <message>
        <source>Стоимость сборки: </source>
        <translation>Assembling price: </translation>
    </message>
    <message>
        <source>Стоимость загородной сборки:</source>
        <translation>Assembling outside the city:</translation>
    </message>
    <message>
        <source>Высота потолков:</source>
        <translation>Ceiling height:</translation>
    </message>
    <message>
        <source> см</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Дополнительные услуги</source>
        <translation>Additional services</translation>
    </message>
    <message>
        <source>Вы можете изменять данные в столбце &quot;Количество&quot;</source>
        <translation>You can change the data in the &quot;Quantity&quot; column</translation>
    </message>
    <message>
        <source>Услуга</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Итого за сборку:</source>
        <translation>Assembling total:</translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>В проекте нет данных дилера: цены доставки и сборки равны 0</source>
        <translation>The project has no dealer data: delivery and assembling cost 0</translation>
    </message>
    <message>
        <source>Самовывоз из магазина</source>
        <translation>Pickup from the shop</translation>
    </message>
    <message>
        <source>Самовывоз со склада магазина</source>
        <translation>Pickup from the shop&apos;s warehouse</translation>
    </message>
    <message>
        <source>Стоимость мебели без скидки:</source>
        <translation>Furniture before discount:</translation>
    </message>
    <message>
        <source>Стоимость мебели со скидкой:</source>
        <translation>Furniture after discount:</translation>
    </message>
    <message>
        <source>Стоимость мебели без скидки </source>
        <translation>Furniture before discount </translation>
    </message>
    <message>
        <source>Итого за дополнительные услуги:</source>
        <translation>Extra services total:</translation>
    </message>
    <message>
        <source>Итого за доставку, подъем и сборку:</source>
        <translation>Delivery, lifting and assembling total:</translation>
    </message>
    <message>
        <source>Итого к оплате за мебель и услуги:</source>
        <translation>Total to pay for the furniture and services:</translation>
    </message>
    <message>
        <source>Скидка %1:</source>
        <translation>Discount %1:</translation>
    </message>
    <message>
        <source>В данных дилера не заданы цены (не число, меньше нуля или слишком велико): %1. Что считается по ним, не рассчитано; исправьте их в данных дилера.</source>
        <translation>Prices not set in the dealer data (not a number, below zero or too large): %1. What is charged by them is not priced; correct them in the dealer data.</translation>
    </message>
</context>
<context>
    <name>EditSourceDialog</name>
    <message>
        <source>Edit source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate or its authority (PEM); empty: the system&apos;s certificates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off: the password and the data may go unencrypted to a server without TLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted connection (TLS) only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExceptionHandler</name>
    <message>
        <source>Критическая ошибка!</source>
        <translation>Critical error!</translation>
    </message>
    <message>
        <source>Во время работы программы произошла критическая ошибка.</source>
        <translation>A critical error occurred while the program was running.</translation>
    </message>
    <message>
        <source>Смотрите последний файл журналирования в папке logs.</source>
        <translation>See the latest log file in the logs folder.</translation>
    </message>
    <message>
        <source>Критическая ошибка! Выход из программы (сигнал %1)</source>
        <translation>Critical error! The program ends (signal %1)</translation>
    </message>
</context>
<context>
    <name>ExploreBaseWindow</name>
    <message>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need to fill almost one field.</source>
        <translation>Fill in at least one field.</translation>
    </message>
</context>
<context>
    <name>ExploreForm</name>
    <message>
        <source>Explore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дерево базы</source>
        <translation>Catalogue tree</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Например:&lt;br&gt;&lt;b&gt;тумба ТВ&lt;/b&gt;</source>
        <translation>For example:&lt;br&gt;&lt;b&gt;TV stand&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Например:&lt;br&gt;&lt;b&gt;Ниверса Мольвен&lt;/b&gt;</source>
        <translation>For example:&lt;br&gt;&lt;b&gt;Niversa Molven&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение &lt;b&gt;0&lt;/b&gt; означает отсутствие ограничения</source>
        <translation>The value &lt;b&gt;0&lt;/b&gt; means no limit</translation>
    </message>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер иконок</source>
        <translation>Icon size</translation>
    </message>
    <message>
        <source>Перетащите изображения модуля в окно просмотра комнаты</source>
        <translation>Drag the module&apos;s pictures into the room view</translation>
    </message>
    <message>
        <source>Фото</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Шифр</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ш</source>
        <translation>W</translation>
    </message>
    <message>
        <source>В</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Г</source>
        <translation>D</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>FileErrorCause</name>
    <message>
        <source>файл не найден</source>
        <translation>the file was not found</translation>
    </message>
    <message>
        <source>папка %1 не найдена (удалена, переименована или отключена)</source>
        <translation>the folder %1 was not found (removed, renamed or disconnected)</translation>
    </message>
    <message>
        <source>выберите другую папку</source>
        <translation>choose another folder</translation>
    </message>
    <message>
        <source>%1 не является папкой (это файл)</source>
        <translation>%1 is not a folder (it is a file)</translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation>a folder of this name is already there</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>выберите другое имя файла</source>
        <translation>choose another file name</translation>
    </message>
    <message>
        <source>диск с папкой %1 доступен только для чтения</source>
        <translation>the disk holding the folder %1 is read-only</translation>
    </message>
    <message>
        <source>сохраните файл на другой диск</source>
        <translation>save the file on another disk</translation>
    </message>
    <message>
        <source>файл защищён от записи (только для чтения)</source>
        <translation>the file is write-protected (read-only)</translation>
    </message>
    <message>
        <source>снимите защиту или сохраните файл под другим именем</source>
        <translation>remove the protection or save the file under another name</translation>
    </message>
    <message>
        <source>нет прав на чтение этого файла</source>
        <translation>no permission to read this file</translation>
    </message>
    <message>
        <source>нет прав на запись в этот файл</source>
        <translation>no permission to write this file</translation>
    </message>
    <message>
        <source>нет прав на удаление этого файла</source>
        <translation>no permission to delete this file</translation>
    </message>
    <message>
        <source>сохраните файл под другим именем или в другую папку</source>
        <translation>save the file under another name or in another folder</translation>
    </message>
    <message>
        <source>нет прав на чтение папки %1</source>
        <translation>no permission to read the folder %1</translation>
    </message>
    <message>
        <source>нет прав на запись в папку %1</source>
        <translation>no permission to write in the folder %1</translation>
    </message>
    <message>
        <source>нет прав на изменение папки %1</source>
        <translation>no permission to change the folder %1</translation>
    </message>
    <message>
        <source>сохраните файл в другую папку</source>
        <translation>save the file in another folder</translation>
    </message>
    <message>
        <source>на диске не хватает места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>освободите место или сохраните файл на другой диск</source>
        <translation>free some space or save the file on another disk</translation>
    </message>
    <message>
        <source>имя файла или путь к нему слишком длинные</source>
        <translation>the file name or its path is too long</translation>
    </message>
    <message>
        <source>выберите имя короче</source>
        <translation>choose a shorter name</translation>
    </message>
    <message>
        <source>диск не дал прочитать данные (он неисправен или отключён)</source>
        <translation>the disk failed to read the data (it is faulty or disconnected)</translation>
    </message>
    <message>
        <source>диск не дал записать данные (он неисправен или отключён)</source>
        <translation>the disk failed to write the data (it is faulty or disconnected)</translation>
    </message>
    <message>
        <source>файл не удаётся прочитать</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>ошибка записи на диск</source>
        <translation>a disk write error</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <source>Сервер %1 не найден. Проверьте адрес сервера в настройках и подключение к Интернету.</source>
        <translation>Server %1 was not found. Check the server address in the settings and the Internet connection.</translation>
    </message>
    <message>
        <source>Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.</source>
        <translation>Server %1 refused the connection. Check the server address and port in the settings.</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не является доверенным%2. Укажите сертификат сервера в настройках учётной записи.</source>
        <translation>The certificate of server %1 is not trusted%2. Set the server&apos;s certificate in the account settings.</translation>
    </message>
    <message>
        <source>Сервер %1 отклонил имя пользователя или пароль.</source>
        <translation>Server %1 refused the user name or password.</translation>
    </message>
    <message>
        <source>Файл сертификата «%1» не удаётся прочитать.</source>
        <translation>The certificate file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>В файле «%1» нет сертификата в формате PEM.</source>
        <translation>The file &quot;%1&quot; holds no PEM certificate.</translation>
    </message>
    <message>
        <source>Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой файл в настройках учётной записи.</source>
        <translation>The certificate file “%1” cannot be used to check the server %2. Choose another file in the account settings.</translation>
    </message>
    <message>
        <source>Укажите файл сертификата в настройках учётной записи.</source>
        <translation>Choose the certificate file in the account settings.</translation>
    </message>
    <message>
        <source>Файл сертификата учётной записи не удаётся использовать.</source>
        <translation>The account&apos;s certificate file cannot be used.</translation>
    </message>
    <message>
        <source>Отменено пользователем.</source>
        <translation>Cancelled by the user.</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Передача файла (%1) не уложилась в отведённые ей %2: сервер принимал данные медленнее %3/с. </source>
        <translation>The upload of the file (%1) did not finish within the %2 allowed for it: the server took the data at less than %3/s. </translation>
    </message>
    <message>
        <source>Загрузка файла (%1) не уложилась в отведённые ей %2: сервер отдавал данные медленнее %3/с. </source>
        <translation>The download of the file (%1) did not finish within the %2 allowed for it: the server gave the data at less than %3/s. </translation>
    </message>
    <message>
        <source>Проверьте подключение к Интернету и повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Check the Internet connection and try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера в настройках и подключение к Интернету; если они верны, повторите попытку позже.</source>
        <translation>Server %1 did not answer in time. Check the server&apos;s address and port in the options and the Internet connection; if they are right, try again later.</translation>
    </message>
    <message>
        <source>Сервер %1 перестал отвечать. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Server %1 stopped answering. Try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера в настройках: он должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.</source>
        <translation>The server&apos;s certificate was issued for another name%2, not for %1. Check the server&apos;s address in the options: it must be the name in the certificate; if the address is right, tell your supplier.</translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера в настройках; если они верны, сообщите об этом поставщику.</source>
        <translation>A secure connection to server %1 could not be established. Check the server&apos;s address and port in the options; if they are right, tell your supplier.</translation>
    </message>
    <message>
        <source>Нет прав на запись в папку «%1» на сервере. Попросите поставщика разрешить вашей учётной записи запись в эту папку.</source>
        <translation>No permission to write to the folder &quot;%1&quot; on the server. Ask your supplier to let your account write to it.</translation>
    </message>
    <message>
        <source>Передача прервана: сервер не подтвердил получение файла целиком. Повторите отправку; если обрыв повторится, проверьте подключение к Интернету или сообщите о нём поставщику.</source>
        <translation>The upload was cut off: the server did not confirm receiving the whole file. Send it again; if it is cut off again, check the Internet connection or tell your supplier.</translation>
    </message>
    <message>
        <source>Файл на сервере больше допустимого. Сообщите об этом поставщику.</source>
        <translation>The file on the server is larger than allowed. Tell your supplier.</translation>
    </message>
    <message>
        <source>Файл на сервере %1 не найден. Сообщите об этом поставщику.</source>
        <translation>The file was not found on the server %1. Tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 ответил не так, как предписывает протокол FTP, и обмен прекращён. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Server %1 answered in a way FTP does not allow, and the exchange was ended. Try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 передавал данные так медленно, что передача не уложилась в отведённое время. Проверьте подключение к Интернету и повторите попытку позже.</source>
        <translation>Server %1 passed the data so slowly that the transfer did not finish in the time allowed. Check the Internet connection and try again later.</translation>
    </message>
    <message>
        <source>Ошибка обмена с сервером %1. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Error talking to server %1. Try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Проверьте имя пользователя в настройках учётной записи; пароль программа спросит при следующей попытке.</source>
        <translation>Check the user name in the account&apos;s settings; the program asks for the password at the next attempt.</translation>
    </message>
    <message>
        <source>Проверьте имя пользователя и пароль.</source>
        <translation>Check the user name and the password.</translation>
    </message>
    <message>
        <source>Список файлов на сервере %1 не получен за отведённые ему %2: сервер передавал его медленнее %3/с. </source>
        <translation>The file list of server %1 did not come within the %2 allowed for it: the server sent it slower than %3/s. </translation>
    </message>
    <message>
        <source>Список файлов на сервере %1 больше допустимого (%2). Сообщите об этом поставщику.</source>
        <translation>The file list on server %1 is larger than allowed (%2). Tell your supplier.</translation>
    </message>
    <message>
        <source>Обмен с сервером %1 не уложился в отведённые ему %2: сервер отвечал или передавал данные слишком медленно. </source>
        <translation>The exchange with server %1 did not end within the %2 allowed for it: the server answered or moved the data too slowly. </translation>
    </message>
    <message>
        <source>Данные не уходили на сервер %1 в течение %2 (передано %3 из %4): сервер принимает их слишком медленно или перестал принимать.</source>
        <translation>No data went to server %1 for %2 (%3 of %4 sent): the server takes it too slowly or stopped taking it.</translation>
    </message>
    <message>
        <source>Данные не приходили с сервера %1 в течение %2 (получено %3 из %4): сервер передаёт их слишком медленно или перестал передавать.</source>
        <translation>No data came from server %1 for %2 (%3 of %4 received): the server sends it too slowly or stopped sending it.</translation>
    </message>
    <message>
        <source>Данные не приходили с сервера %1 в течение %2 (получено %3): сервер передаёт их слишком медленно или перестал передавать.</source>
        <translation>No data came from server %1 for %2 (%3 received): the server sends it too slowly or stopped sending it.</translation>
    </message>
    <message>
        <source>Данные файла дольше допустимого не шли между программой и сервером %1: сервер передаёт или принимает их слишком медленно или перестал. Проверьте подключение к Интернету и повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>The file&apos;s data did not move between the program and server %1 for longer than allowed: the server sends or takes it too slowly, or stopped. Check your Internet connection and try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Пароль для сервера %1 не задан, поэтому вход на сервер не выполнялся. Укажите пароль в настройках учётной записи.</source>
        <translation>No password is set for server %1, so the program did not log in. Give the password in the account&apos;s settings.</translation>
    </message>
    <message>
        <source>Сервер %1 назвал для передачи данных адрес, к которому не удалось подключиться. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Server %1 gave an address for the data that could not be connected to. Try again later; if the error recurs, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 разорвал соединение. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Server %1 closed the connection. Try again later; if the error recurs, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер не предлагает шифрование (TLS), поэтому пароль не отправлен.</source>
        <translation>The server does not offer encryption (TLS), so the password was not sent.</translation>
    </message>
    <message>
        <source>Обмен без шифрования можно разрешить параметром %1=false в разделе [options] файла install.ini в папке программы.</source>
        <translation>An unencrypted exchange can be allowed with %1=false in the [options] section of install.ini in the program folder.</translation>
    </message>
    <message>
        <source>Обмен без шифрования можно разрешить в окне «%1», кнопка «%2»: снимите флажок «%3» и нажмите OK в обоих окнах.</source>
        <translation>An unencrypted exchange can be allowed in the “%1” window, button “%2”: clear “%3” and press OK in both windows.</translation>
    </message>
    <message>
        <source>На сервере %1 не хватило места для файла (ответ сервера %2). Сообщите об этом поставщику.</source>
        <translation>Server %1 had no room for the file (server reply %2). Tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 не принял файл: на передачу он ответил ошибкой (ответ сервера %2). Повторите отправку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Server %1 did not accept the file: it answered the transfer with an error (server reply %2). Send it again later; if the error recurs, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 ответил, но не завершил установку защищённого соединения (TLS). Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Server %1 answered but did not complete the secure connection (TLS). Try again later; if the error recurs, tell your supplier.</translation>
    </message>
    <message>
        <source>Папка «%1» на сервере не найдена или закрыта для вашей учётной записи. Проверьте папку в настройках учётной записи или узнайте правильную папку у поставщика.</source>
        <translation>The folder &quot;%1&quot; was not found on the server or is closed to your account. Check the folder in the account&apos;s settings, or ask your supplier for the right one.</translation>
    </message>
    <message>
        <source>Проверьте имя пользователя и пароль: параметры %1 и %2 раздела [options] файла install.ini в папке программы; если они верны, сообщите об этом поставщику.</source>
        <translation>Check the user name and the password: the keys %1 and %2 in the [options] section of install.ini in the program folder; if they are right, tell your supplier.</translation>
    </message>
    <message>
        <source>параметр %1 раздела [options] файла install.ini в папке программы</source>
        <translation>the key %1 in the [options] section of install.ini in the program folder</translation>
    </message>
    <message>
        <source>Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой файл (%3).</source>
        <translation>The certificate file “%1” cannot be used to check the server %2. Choose another file (%3).</translation>
    </message>
    <message>
        <source>Укажите файл сертификата (%1).</source>
        <translation>Choose the certificate file (%1).</translation>
    </message>
    <message>
        <source>Сервер %1 не найден. Проверьте адрес сервера (%2) и подключение к Интернету.</source>
        <translation>Server %1 was not found. Check the server address (%2) and the Internet connection.</translation>
    </message>
    <message>
        <source>Сервер %1 отказал в соединении. Проверьте адрес и порт сервера (%2).</source>
        <translation>Server %1 refused the connection. Check the server address and port (%2).</translation>
    </message>
    <message>
        <source>Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера (%2) и подключение к Интернету; если они верны, повторите попытку позже.</source>
        <translation>Server %1 did not answer in time. Check the server&apos;s address and port (%2) and the Internet connection; if they are right, try again later.</translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не является доверенным%2. Укажите файл сертификата сервера (%3).</source>
        <translation>The certificate of server %1 is not trusted%2. Set the server&apos;s certificate file (%3).</translation>
    </message>
    <message>
        <source>Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера (%3): он должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.</source>
        <translation>The server&apos;s certificate was issued for another name%2, not for %1. Check the server&apos;s address (%3): it must be the name in the certificate; if the address is right, tell your supplier.</translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера (%2); если они верны, сообщите об этом поставщику.</source>
        <translation>A secure connection to server %1 could not be established. Check the server&apos;s address and port (%2); if they are right, tell your supplier.</translation>
    </message>
    <message>
        <source>Папка «%1» на сервере не найдена или закрыта для вашей учётной записи. Сообщите об этом поставщику.</source>
        <translation>The folder &quot;%1&quot; was not found on the server or is closed to your account. Tell your supplier.</translation>
    </message>
    <message>
        <source>Пароль для сервера %1 не задан, поэтому вход на сервер не выполнялся. Укажите пароль (%2) или сообщите об этом поставщику.</source>
        <translation>No password is set for server %1, so the program did not log in. Give the password (%2) or tell your supplier.</translation>
    </message>
    <message>
        <source>Примечание: сервер %1 не поддерживает шифрование, пароль и данные переданы открытым текстом.</source>
        <translation>Note: the server %1 does not support encryption; the password and the data went unencrypted.</translation>
    </message>
    <message>
        <source>Сервер %1 принял вход по защищённому соединению (TLS), но отказался шифровать передачу данных, поэтому данные не переданы. Сообщите об этом поставщику.</source>
        <translation>Server %1 accepted the login over a secure connection (TLS) but refused to encrypt the data transfer, so no data was transferred. Please tell your supplier.</translation>
    </message>
    <message>
        <source>Передача файла с сервера %1 прервалась: получено %2 из %3. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>The download from server %1 broke off: %2 of %3 received. Try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 ответил, что файл принят (ответ сервера %2), ещё до того, как получил его данные: приём файла не подтверждён.</source>
        <translation>Server %1 answered that it had received the file (server reply %2) before it got the file&apos;s data: receipt of the file is not confirmed.</translation>
    </message>
    <message>
        <source>Сервер %1 ответил, что передача окончена (ответ сервера %2), так и не передав данных.</source>
        <translation>Server %1 answered that the transfer was complete (server reply %2) without sending any data.</translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил приём файла, но сохранил только %2 из %3: файл принят не целиком.</source>
        <translation>Server %1 confirmed receiving the file but stored only %2 of %3: the file was not received whole.</translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил приём файла, когда ему было передано только %2 из %3: файл принят не целиком.</source>
        <translation>Server %1 confirmed receiving the file when only %2 of %3 had been sent: the file was not received whole.</translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил передачу файла, когда было получено только %2 из %3: файл получен не целиком.</source>
        <translation>Server %1 confirmed the transfer when only %2 of %3 had been received: the file was not received whole.</translation>
    </message>
    <message>
        <source>Сервер %1 не подтвердил передачу файла.</source>
        <translation>Server %1 did not confirm the file transfer.</translation>
    </message>
    <message>
        <source>Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Try again later; if it happens again, tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил приём файла, но закрыл соединение, не дочитав данные: файл принят не целиком.</source>
        <translation>Server %1 confirmed receiving the file but closed the connection before reading all the data: the file was not received whole.</translation>
    </message>
</context>
<context>
    <name>GLView</name>
    <message>
        <source>Инициализация OpenGL</source>
        <translation>Initializing OpenGL</translation>
    </message>
    <message>
        <source>Инициализация шрифта по умолчанию</source>
        <translation>Initializing the default font</translation>
    </message>
    <message>
        <source>Треугольников: </source>
        <translation>Triangles: </translation>
    </message>
    <message>
        <source>Геометрий: </source>
        <translation>Geometries: </translation>
    </message>
    <message>
        <source>Неизвестная OpenGL ошибка</source>
        <translation>Unknown OpenGL error</translation>
    </message>
    <message>
        <source>Перетаскиваемая конфигурация не относится ни к одному модулю</source>
        <translation>The dragged configuration belongs to no module</translation>
    </message>
    <message>
        <source> - модуль не загружен и не может быть установлен</source>
        <translation> - the module is not loaded and cannot be mounted</translation>
    </message>
    <message>
        <source>GLView::dragMoveEvent finished (!pParent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выделить модуль</source>
        <translation>Select module</translation>
    </message>
    <message>
        <source>Удалить модуль</source>
        <translation>Delete module</translation>
    </message>
    <message>
        <source>Копировать модуль</source>
        <translation>Copy module</translation>
    </message>
    <message>
        <source>Вставить модуль</source>
        <translation>Paste module</translation>
    </message>
    <message>
        <source>Выделить элемент</source>
        <translation>Select element</translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Материал: </source>
        <translation>Material: </translation>
    </message>
    <message>
        <source>Материал: нет</source>
        <translation>Material: none</translation>
    </message>
    <message>
        <source>Инициализация p-буфера.</source>
        <translation>Initializing the p-buffer.</translation>
    </message>
    <message>
        <source>Элемент «%1» не будет установлен: у выделенного модуля нет свободного места для него</source>
        <translation>The element «%1» will not be installed: the selected module has no free place for it</translation>
    </message>
    <message>
        <source>Модуль «%1» не поставлен: перетаскивание отменено</source>
        <translation>The module «%1» was not placed: the drag was cancelled</translation>
    </message>
    <message>
        <source>Элемент «%1» не установлен: перетаскивание отменено</source>
        <translation>The element «%1» was not installed: the drag was cancelled</translation>
    </message>
    <message>
        <source>Элемент «%1» не установлен: здесь его не принимает ни одно свободное место</source>
        <translation>The element «%1» was not installed: no free place takes it here</translation>
    </message>
</context>
<context>
    <name>General</name>
    <message>
        <source>%1.%2.%3.%4.%5(Base %6)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Geometry</name>
    <message>
        <source>Geometry::InitFromTVG: Попытка повторной инициализации</source>
        <translation>Geometry::InitFromTVG: Attempt to initialize again</translation>
    </message>
    <message>
        <source>Geometry::InitFromTVG: сетка не прочитана: </source>
        <translation>Geometry::InitFromTVG: the mesh was not read: </translation>
    </message>
    <message>
        <source>Использована текстура ID=</source>
        <translation>Texture used ID=</translation>
    </message>
    <message>
        <source>Текстуры не применяются</source>
        <translation>Textures are not applied</translation>
    </message>
</context>
<context>
    <name>GlFont</name>
    <message>
        <source>GlFontCreate: нет контекста OpenGL, шрифт не создан</source>
        <translation>GlFontCreate: no OpenGL context, the font was not created</translation>
    </message>
    <message>
        <source>GlFontCreate: не удалось создать списки отображения шрифта</source>
        <translation>GlFontCreate: the font&apos;s display lists could not be created</translation>
    </message>
</context>
<context>
    <name>HelpWidget</name>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitializationProgressDialog</name>
    <message>
        <source>Running...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates checking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Пароль сервера обновлений читается из хранилища паролей...</source>
        <translation>Reading the update server password from the password store...</translation>
    </message>
</context>
<context>
    <name>InstallerWriter</name>
    <message>
        <source>имя файла обновления &quot;%1&quot; недопустимо</source>
        <translation>the update file name &quot;%1&quot; is not allowed</translation>
    </message>
    <message>
        <source>%1 не является папкой этого пользователя (это файл, ссылка или чужая папка); удалите её, и программа создаст папку заново</source>
        <translation>%1 is not a folder of this user (it is a file, a link or another user&apos;s folder); remove it, and the program makes the folder again</translation>
    </message>
    <message>
        <source>файл обновления не открыт</source>
        <translation>the update file is not open</translation>
    </message>
</context>
<context>
    <name>KeptProjectEntries</name>
    <message>
        <source>(модуль не указан)</source>
        <translation>(no module given)</translation>
    </message>
    <message>
        <source>%1 — %2 шт.</source>
        <translation>%1 — %2 pcs.</translation>
    </message>
    <message>
        <source>и ещё модулей: %1</source>
        <translation>and %1 more modules</translation>
    </message>
    <message>
        <source>В базе нет модулей, которые стоят в проекте:

%1

Эта мебель не показана, но она сохранена в файле проекта и при сохранении будет записана в него без изменений.</source>
        <translation>The catalogue lacks modules the project uses:

%1

This furniture is not shown, but it is kept in the project file and will be written back unchanged when the project is saved.</translation>
    </message>
    <message>
        <source>%1 (слот %2 модуля %3)</source>
        <translation>%1 (slot %2 of module %3)</translation>
    </message>
    <message>
        <source>%1 (люстра комнаты)</source>
        <translation>%1 (the room&apos;s chandelier)</translation>
    </message>
</context>
<context>
    <name>Light</name>
    <message>
        <source> - Недопустимый угол конуса светильника (spotCutOff = %1), взят %2</source>
        <translation> - Invalid cone angle of the light (spotCutOff = %1), %2 is used</translation>
    </message>
</context>
<context>
    <name>LinePricesDialog</name>
    <message>
        <source>Ценовые коэффициенты для отдельных линий</source>
        <translation>Price factors of single lines</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Ценовой коэффициент</source>
        <translation>Price factor</translation>
    </message>
    <message>
        <source>Коэффициент линии «%1» не число от 0 до %3: «%2». Введите, например, 1,15, или 0 для общего коэффициента.</source>
        <translation>The factor of the line “%1” is not a number from 0 to %3: “%2”. Type one such as 1.15, or 0 for the general factor.</translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Предупреждение: </source>
        <translation>Warning: </translation>
    </message>
    <message>
        <source>Ошибка: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Повторов строки выше: %1</source>
        <translation>The line above repeated %1 times</translation>
    </message>
    <message>
        <source>файл журнала %1 не удаётся создать: %2</source>
        <translation>the log file %1 cannot be created: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Perspective</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realistic +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black &amp; White +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NewProject</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открытие файла</source>
        <translation>Opening file</translation>
    </message>
    <message>
        <source>Открываемый файл содержит данные дилера и цены,
отличающиеся от установленных в программе.
Обновить данные файла?</source>
        <translation>The file being opened holds dealer data and prices
that differ from those set in the program.
Update the file&apos;s data?</translation>
    </message>
    <message>
        <source>File </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> was changed. 
Save changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tovel project files (*.tvp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя изменять содержимое папки с примерами.</source>
        <translation>The examples folder cannot be changed.</translation>
    </message>
    <message>
        <source>Module contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Tovel Desgin</source>
        <translation> - Tovel Design</translation>
    </message>
    <message>
        <source>Освобождение ресурсов</source>
        <translation>Releasing resources</translation>
    </message>
    <message>
        <source>Select module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate module at 90°</source>
        <translation>Rotate module by 90°</translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Open/Close&quot; Animation</source>
        <translation>&quot;Open/Close&quot; animation</translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contetns</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>About Tovel Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where to buy?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show tips...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create assembling list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send order...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт в 1С</source>
        <translation>Export to 1C</translation>
    </message>
    <message>
        <source>Экспорт в Wavefront OBJ</source>
        <translation>Export to Wavefront OBJ</translation>
    </message>
    <message>
        <source>Выгрузка цен из проектов</source>
        <translation>Export prices from projects</translation>
    </message>
    <message>
        <source>Сохраненные данные дилера</source>
        <translation>Saved dealer data</translation>
    </message>
    <message>
        <source>Price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report types...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимки проекта...</source>
        <translation>Project shots...</translation>
    </message>
    <message>
        <source>&amp;Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка базы &quot;</source>
        <translation>Loading catalogue &quot;</translation>
    </message>
    <message>
        <source>Reading file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>range set with textires: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>range set with materials: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>range set with matconfigs: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Textures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка &apos;textures&apos; не найдена. Текстуры не будут загружены.</source>
        <translation>Folder &apos;textures&apos; not found. Textures will not be loaded.</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка &apos;materials&apos; не найдена. Материалы не могут быть загружены. Выход.</source>
        <translation>Folder &apos;materials&apos; not found. Materials cannot be loaded. Exit.</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка &apos;modules&apos; не найдена. Модули не могут быть загружены. Выход.</source>
        <translation>Folder &apos;modules&apos; not found. Modules cannot be loaded. Exit.</translation>
    </message>
    <message>
        <source>Color configurations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка &apos;matconfigs&apos; не найдена. Цветовые конфигурации не могут быть загружены.</source>
        <translation>Folder &apos;matconfigs&apos; not found. Color configurations cannot be loaded.</translation>
    </message>
    <message>
        <source>&lt;i&gt;Всего файлов загружено: </source>
        <translation>&lt;i&gt;Files loaded in all: </translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update installer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tovel Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел Дизайн 2010c</source>
        <translation>Tovel Design 2010c</translation>
    </message>
    <message>
        <source>2010–2026, разработчики программы «Товел Дизайн»</source>
        <translation>2010–2026, the developers of “Tovel Design”</translation>
    </message>
    <message>
        <source>About Tovel Desgin</source>
        <translation>About Tovel Design</translation>
    </message>
    <message>
        <source>Update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save screenshot as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите каталог для сохранения данных</source>
        <translation>Choose a folder to save the data in</translation>
    </message>
    <message>
        <source>Не прочитан шаблон выгрузки %1 (%2): файлы не записаны.</source>
        <translation>Export template %1 not read (%2): no files were written.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Выберите папку с проектами для обработки</source>
        <translation>Choose the folder of projects to process</translation>
    </message>
    <message>
        <source>Сохранить выгрузку цен в файл</source>
        <translation>Save the price export to a file</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Выгрузка цен...</source>
        <translation>Exporting prices...</translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainWindow::DumpProjects: Невозможно сохранить файл цен как &quot;</source>
        <translation>MainWindow::DumpProjects: Cannot save the price file as &quot;</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл цен %1:
%2</source>
        <translation>Cannot save the price file %1:
%2</translation>
    </message>
    <message>
        <source>Undo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цены выгружены в файл %1.
Обработано проектов: %2, не удалось прочитать: %3.</source>
        <translation>Prices written to %1.
Projects priced: %2, could not be read: %3.</translation>
    </message>
    <message>
        <source>Program version: %1.%2.%3.%4.%5&lt;br&gt;Database version %6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы Wavefront OBJ (*.obj)</source>
        <translation>Wavefront OBJ files (*.obj)</translation>
    </message>
    <message>
        <source>Записаны файлы:
%1</source>
        <translation>Files written:
%1</translation>
    </message>
    <message>
        <source>Не удается загрузить базу %1:
%2.</source>
        <translation>Cannot load the catalogue %1:
%2.</translation>
    </message>
    <message>
        <source>База %1:
%2.

Программа работает с тем, что удалось прочитать, но модули, материалы или цены могут быть искажены. Получите исправный файл базы у поставщика.</source>
        <translation>Catalogue %1:
%2.

The program works with what could be read, but modules, materials or prices may be wrong. Get a sound catalogue file from the supplier.</translation>
    </message>
    <message>
        <source>в файле нет материалов (папки materials), он повреждён или это не база</source>
        <translation>the file holds no materials (folder materials); it is damaged or not a catalogue</translation>
    </message>
    <message>
        <source>в файле нет модулей (папки modules), он повреждён или это не база</source>
        <translation>the file holds no modules (folder modules); it is damaged or not a catalogue</translation>
    </message>
    <message>
        <source>Ошибка загрузки базы %1:
%2.
Выберите другой файл базы.</source>
        <translation>Error loading the catalogue %1:
%2.
Choose another catalogue file.</translation>
    </message>
    <message>
        <source>Данные дилера</source>
        <translation>Dealer data</translation>
    </message>
    <message>
        <source>Данные дилера %1:
%2.

Цены считаются без коэффициентов дилера, а в проекты записываются пустые данные дилера. Восстановите файл или заново введите данные дилера (меню «Настройки» → «Данные дилера»).</source>
        <translation>Dealer data %1:
%2.

Prices are computed without the dealer&apos;s factors, and projects get empty dealer data. Restore the file or enter the dealer data again (menu «Options» → «Dealer info»).</translation>
    </message>
    <message>
        <source>Прежний файл не изменен, изменения не сохранены.</source>
        <translation>The previous file is unchanged; the changes were not saved.</translation>
    </message>
    <message>
        <source>Изменения не сохранены.</source>
        <translation>The changes were not saved.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1:
%2.
%3</source>
        <translation>The file %1 could not be saved:
%2.
%3</translation>
    </message>
    <message>
        <source>Проект %1:
%2.

Показано то, что удалось прочитать; часть проекта может отсутствовать или быть искажена. Чтобы файл не был заменён без вашего выбора, при сохранении программа спросит имя файла.</source>
        <translation>Project %1:
%2.

What could be read is shown; part of the project may be missing or garbled. So that the file is not replaced without your choice, saving asks for a file name.</translation>
    </message>
    <message>
        <source>файл повреждён или не является проектом</source>
        <translation>the file is damaged or is not a project</translation>
    </message>
    <message>
        <source>Не удается открыть проект %1:
%2.</source>
        <translation>Cannot open the project %1:
%2.</translation>
    </message>
    <message>
        <source> (из повреждённого файла)</source>
        <translation> (from a damaged file)</translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation>Cause: %1.</translation>
    </message>
    <message>
        <source>Файл данных дилера %1 не читается: %2. Открыты пустые данные; при сохранении прежний файл останется как %3.</source>
        <translation>The dealer data file %1 cannot be read: %2. Empty data are open; when they are saved, the old file is kept as %3.</translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1.</source>
        <translation>The data for 1C were written into the folder %1.</translation>
    </message>
    <message>
        <source>Выгрузка цен</source>
        <translation>Price export</translation>
    </message>
    <message>
        <source>Unable to connect to host. Check your internet onnection.</source>
        <translation type="unfinished">Unable to connect to the server. Check your internet connection.</translation>
    </message>
    <message>
        <source>Wrong username or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get aviable updates list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version of program is up to date. No update needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Положение камеры в файле повреждено; камера поставлена так, чтобы была видна комната.</source>
        <translation>The camera position in the file is damaged; the camera is placed so that the room can be seen.</translation>
    </message>
    <message>
        <source>Выгрузка цен отменена. Файл %1 не изменён.</source>
        <translation>The price dump was cancelled. The file %1 is unchanged.</translation>
    </message>
    <message>
        <source>Выгрузка цен отменена. Файл %1 не создан.</source>
        <translation>The price dump was cancelled. The file %1 was not made.</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Не удалось прочитать (в файле отмечены «НЕ ПРОЧИТАН»):
</source>
        <translation>Could not be read (marked «NOT READ» in the file):
</translation>
    </message>
    <message>
        <source>Получен сигнал завершения %1: программа закрывается, ничего не спрашивая.</source>
        <translation>End signal %1 received: the program closes without asking anything.</translation>
    </message>
    <message>
        <source>Восстановление проекта</source>
        <translation>Project recovery</translation>
    </message>
    <message>
        <source>Повреждены, выгружено прочитанное (отмечены «ПОВРЕЖДЁН»):
</source>
        <translation>Damaged, what could be read is dumped (marked «DAMAGED»):
</translation>
    </message>
    <message>
        <source>Файл %1 изменён %2, уже после того, как программа, оставившая копию для восстановления, открыла или сохранила его: возможно, его сохранила другая программа. В восстановленном проекте этих изменений нет; если записать его поверх, они будут потеряны.

Заменить файл? «Сохранить как» запишет проект в другой файл.</source>
        <translation>The file %1 was changed on %2, after the program that left the recovery copy had opened or saved it: another program may have saved it. The restored project does not have those changes; writing it over the file loses them.

Replace the file? &quot;Save as&quot; writes the project to another file.</translation>
    </message>
    <message>
        <source>&amp;Заменить файл</source>
        <translation>&amp;Replace file</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>Изменения проекта %1 потеряны при завершении программы %2: копия для восстановления не записана (%3).</source>
        <translation>The changes of project %1 were lost when the program was ended on %2: the recovery copy was not written (%3).</translation>
    </message>
    <message>
        <source>Программа была закрыта системой %2, когда изменения проекта %1 не были сохранены, и записать их в копию для восстановления не удалось (%3). Эти изменения потеряны.</source>
        <translation>The program was closed by the system on %2 while the changes of project %1 were not saved, and they could not be written to a recovery copy (%3). These changes are lost.</translation>
    </message>
    <message>
        <source>Копии для восстановления записываются в папку %1. Проверьте, что в неё можно записывать файлы и что на диске есть место, иначе при следующем таком завершении изменения снова будут потеряны.</source>
        <translation>Recovery copies are written to the folder %1. Check that files can be written there and that the disk has room, or the changes will be lost again the next time the program is ended this way.</translation>
    </message>
    <message>
        <source>Сеанс рабочего стола завершается: программа закрывается.</source>
        <translation>The desktop session is ending: the program closes.</translation>
    </message>
    <message>
        <source>Сеанс рабочего стола сохраняет работу программ (выход из сеанса или контрольная точка): вопрос о сохранении проекта.</source>
        <translation>The desktop session is saving the programs&apos; work (a logout or a checkpoint): asking whether to save the project.</translation>
    </message>
    <message>
        <source>Итог 0 не настоящий: ни один модуль не оценён (отмечены «НЕ НАЙДЕН», «НЕ УСТАНОВЛЕН» или «НЕТ ЦЕНЫ»):
</source>
        <translation>A total of 0 that is no real total: not one module is priced (marked «NOT FOUND», «NOT INSTALLED» or «NO PRICE»):
</translation>
    </message>
    <message>
        <source>Открытый проект %1 изменён и не сохранён: выгружен он таким, как сохранён на диске, без несохранённых изменений.</source>
        <translation>The open project %1 is changed and not saved: it is dumped as it is saved on disk, without its unsaved changes.</translation>
    </message>
    <message>
        <source>Файл проекта %1 изменён другой программой. Прежде чем записать проект поверх него, программа спросит.</source>
        <translation>The project&apos;s file %1 was changed by another program. The program asks before it writes the project over it.</translation>
    </message>
    <message>
        <source>Файл %1 изменён %2, уже после того, как эта программа открыла или сохранила его: возможно, его сохранила другая программа. В открытом здесь проекте этих изменений нет; если записать его поверх, они будут потеряны.

Заменить файл? «Сохранить как» запишет проект в другой файл.</source>
        <translation>The file %1 was changed on %2, after this program had opened or saved it: another program may have saved it. The project open here does not have those changes; writing it over the file loses them.

Replace the file? &quot;Save as&quot; writes the project to another file.</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Связь с диспетчером сеанса рабочего стола потеряна: программа работает дальше без сеанса.</source>
        <translation>The connection to the desktop&apos;s session manager is lost: the program goes on without a session.</translation>
    </message>
    <message>
        <source>В открытом окне %1 введены данные, ещё не подтверждённые кнопкой OK; «Да» сохранит их вместе с проектом.</source>
        <translation>The open window %1 holds values not yet confirmed with OK; Yes saves them with the project.</translation>
    </message>
    <message>
        <source>В открытом окне %1 введены данные проекта %2, ещё не подтверждённые кнопкой OK.
Сохранить их вместе с проектом?</source>
        <translation>The open window %1 holds values of the project %2 not yet confirmed with OK.
Save them with the project?</translation>
    </message>
    <message>
        <source>В открытом окне %1 введены данные дилера, ещё не подтверждённые кнопкой OK.
Сохранить их?</source>
        <translation>The open window %1 holds dealer data not yet confirmed with OK.
Save them?</translation>
    </message>
    <message>
        <source>Данные дилера из окна %1 не записаны: %2</source>
        <translation>The dealer data of the window %1 were not written: %2</translation>
    </message>
    <message>
        <source>Данные дилера, введённые в окне %1 и не подтверждённые кнопкой OK, записаны в файл %2 при завершении программы; прежний файл сохранён как %3.</source>
        <translation>The dealer data typed in the window %1 and not confirmed with OK were written to the file %2 as the program ended; the file before is kept as %3.</translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1, но не всё в них с ценой: в данных дилера не заданы %2.</source>
        <translation>The data for 1C are written to the folder %1, but not everything in them has a price: %2 are not set in the dealer data.</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1, но не вся мебель в них с ценой: в данных дилера не задан %2.</source>
        <translation>The data for 1C are written to the folder %1, but not all the furniture in them has a price: %2 is not set in the dealer data.</translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1, но не вся мебель в них с ценой: в данных дилера не заданы %2.</source>
        <translation>The data for 1C are written to the folder %1, but not all the furniture in them has a price: %2 are not set in the dealer data.</translation>
    </message>
    <message>
        <source>Снимок экрана</source>
        <translation>Screenshot</translation>
    </message>
</context>
<context>
    <name>MakeAssemblingShotsWidget</name>
    <message>
        <source>Assembling shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимок для монтажного листа: нет 3D-вида</source>
        <translation>Shot for the assembling list: no 3D view</translation>
    </message>
    <message>
        <source>Снимков: %1</source>
        <translation>Shots: %1</translation>
    </message>
    <message>
        <source>Снимок %1 добавлен в монтажный лист</source>
        <translation>Shot %1 added to the assembling list</translation>
    </message>
</context>
<context>
    <name>ManageReportTypesDialog</name>
    <message>
        <source>Report types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NewReportType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имя файла не должно содержать &quot;/&quot; и не может быть &quot;.&quot; или &quot;..&quot;.</source>
        <translation>The file name must not contain &quot;/&quot; and cannot be &quot;.&quot; or &quot;..&quot;.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Выберите другое имя.</source>
        <translation>The file &quot;%1&quot; already exists. Choose another name.</translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter filename* for storing this report type.</source>
        <translation>Enter the name of the file* to store this report type in.</translation>
    </message>
    <message>
        <source>Crating report type</source>
        <translation>Creating report type</translation>
    </message>
    <message>
        <source>File name required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crating new report type</source>
        <translation>Creating new report type</translation>
    </message>
    <message>
        <source>Edit report type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete default report type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure for deleting report type stored in file </source>
        <translation>Do you really want to delete the report type stored in the file </translation>
    </message>
    <message>
        <source>Error deleting file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2. Тип отчета не создан.</source>
        <translation>Could not write the file &quot;%1&quot;: %2. The report type was not created.</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2. Изменения не сохранены.</source>
        <translation>Could not write the file &quot;%1&quot;: %2. The changes were not saved.</translation>
    </message>
</context>
<context>
    <name>MatConfig</name>
    <message>
        <source>MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации &apos;%1&apos;</source>
        <translation>MatConfig::GetMatConfig: looking for a factory configuration that does not exist &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&lt;Все&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>userName = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>headConfig = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>similarName = %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Material</name>
    <message>
        <source>Материал &quot;%1&quot;: нет цвета &quot;%2&quot;, оставлен цвет по умолчанию</source>
        <translation>Material &quot;%1&quot;: no color &quot;%2&quot;, the default color is kept</translation>
    </message>
    <message>
        <source>Инициализация материалов из папки &quot;</source>
        <translation>Initializing materials from folder &quot;</translation>
    </message>
    <message>
        <source>&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращение к незагруженному материалу &quot;</source>
        <translation>Access to a material that is not loaded &quot;</translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source> - Не найдена папка </source>
        <translation> - Folder not found </translation>
    </message>
    <message>
        <source> - В каталоге уже есть модуль с этим путём; по пути будет найден последний</source>
        <translation> - The catalogue already has a module with this path; the path will find the last one</translation>
    </message>
    <message>
        <source>Не найдена папка Properties</source>
        <translation>Folder Properties not found</translation>
    </message>
    <message>
        <source> - у этого модуля обнаружены конфигурации как по материалам (с символом @ в названии), так и по слотам. Подсчет цены и смена материалов будет некорректной.</source>
        <translation> - this module has configurations both by materials (with @ in the name) and by slots. Prices and material changes will be wrong.</translation>
    </message>
    <message>
        <source>Module::Module: %1 - тильда может быть использована только один раз!</source>
        <translation>Module::Module: %1 - the tilde may be used only once!</translation>
    </message>
    <message>
        <source> - Геометрия модуля повреждена, модуль останется без неё</source>
        <translation> - The module&apos;s geometry is damaged; the module stays without it</translation>
    </message>
    <message>
        <source> - Модуль не имеет ограничивающей коробки!</source>
        <translation> - The module has no bounding box!</translation>
    </message>
    <message>
        <source> - Модуль имеет корневую геометрию, но не имеет ограничивающей коробки!</source>
        <translation> - The module has a root geometry but no bounding box!</translation>
    </message>
    <message>
        <source> - Для модуля не задана основная конфигурация!</source>
        <translation> - The module has no basic configuration!</translation>
    </message>
    <message>
        <source> - Группа материалов </source>
        <translation> - Material group </translation>
    </message>
    <message>
        <source> не имеет папки AviableMaterials</source>
        <translation> has no folder AviableMaterials</translation>
    </message>
    <message>
        <source>Module::DumpMatConfigUsage: не удалось открыть файл mat_configs.txt</source>
        <translation>Module::DumpMatConfigUsage: the file mat_configs.txt could not be opened</translation>
    </message>
    <message>
        <source>Module::CollectDefaultConfigs: не найден модуль %1, указанный как стоящий в слоте %2</source>
        <translation>Module::CollectDefaultConfigs: module %1, named as standing in slot %2, not found</translation>
    </message>
    <message>
        <source>Module::CollectDefaultConfigs: у модуля %1 нет конфигурации модуля в слоте %2</source>
        <translation>Module::CollectDefaultConfigs: module %1 has no configuration of the module in slot %2</translation>
    </message>
    <message>
        <source>шт</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>Одна из конфигураций модуля %1 устарела</source>
        <translation>One of the configurations of module %1 is out of date</translation>
    </message>
    <message>
        <source>Обращение к незагруженному модулю &quot;</source>
        <translation>Access to a module that is not loaded &quot;</translation>
    </message>
    <message>
        <source>FindBasicItem: Обращение к незагруженному модулю &quot;</source>
        <translation>FindBasicItem: Access to a module that is not loaded &quot;</translation>
    </message>
    <message>
        <source> - не назначена основная конфигурация</source>
        <translation> - no basic configuration is set</translation>
    </message>
    <message>
        <source> Не найдена папка Properties</source>
        <translation> The Properties folder is not found</translation>
    </message>
</context>
<context>
    <name>ModuleConfig</name>
    <message>
        <source> - Невозможно загрузить фотографию конфигурации</source>
        <translation> - The configuration&apos;s photo cannot be loaded</translation>
    </message>
</context>
<context>
    <name>ModuleContentForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror module Left&lt;-&gt;Right</source>
        <translation>Mirror module left to right</translation>
    </message>
    <message>
        <source>Change icon size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Environment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleContentWindow</name>
    <message>
        <source>Selected module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текущий</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variants</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleInstance</name>
    <message>
        <source>пласть</source>
        <translation>пласть</translation>
    </message>
    <message>
        <source>(кромка|накладка)</source>
        <translation>(кромка|накладка)</translation>
    </message>
    <message>
        <source>кромка</source>
        <translation>кромка</translation>
    </message>
    <message>
        <source>(пласть|накладка)</source>
        <translation>(пласть|накладка)</translation>
    </message>
    <message>
        <source>накладка</source>
        <translation>накладка</translation>
    </message>
    <message>
        <source>нет значения transform</source>
        <translation>no transform value</translation>
    </message>
    <message>
        <source>значение transform длиной %1 байт вместо %2</source>
        <translation>transform value of %1 bytes instead of %2</translation>
    </message>
    <message>
        <source>значение transform содержит нечисловые значения</source>
        <translation>the transform value holds values that are not numbers</translation>
    </message>
    <message>
        <source>Загрузка проекта: идентификатор %1 уже есть у другого модуля; модулю %2 дан новый идентификатор %3</source>
        <translation>Loading the project: another module already has the id %1; module %2 gets the new id %3</translation>
    </message>
    <message>
        <source> - элементы вложены глубже %1 уровней, слот </source>
        <translation> - elements nested deeper than %1 levels, slot </translation>
    </message>
    <message>
        <source> не записан</source>
        <translation> not written</translation>
    </message>
    <message>
        <source> - конфигурация </source>
        <translation> - configuration </translation>
    </message>
    <message>
        <source> задаёт положение %1, взято 0</source>
        <translation> gives position %1, 0 is used</translation>
    </message>
    <message>
        <source> - неверный идентификатор </source>
        <translation> - invalid id </translation>
    </message>
    <message>
        <source> в конфигурации, оставлен </source>
        <translation> in the configuration, kept </translation>
    </message>
    <message>
        <source> - Устанавливаемая конфигурация &quot;</source>
        <translation> - The configuration being set &quot;</translation>
    </message>
    <message>
        <source>&quot; не назначает материал для группы материалов &quot;</source>
        <translation>&quot; assigns no material to the material group &quot;</translation>
    </message>
    <message>
        <source>Загрузка проекта: ссылка на несуществующий в базе модуль </source>
        <translation>Loading the project: reference to a module the catalogue does not have </translation>
    </message>
    <message>
        <source>Загрузка проекта: модуль %1 (%2): %3; он поставлен без поворота в начало координат</source>
        <translation>Loading the project: module %1 (%2): %3; it is placed unturned at the origin</translation>
    </message>
    <message>
        <source>Загрузка проекта: у модуля %1 (%2) нет папки Config, он загружен без элементов и материалов</source>
        <translation>Loading the project: module %1 (%2) has no Config folder; it is loaded without elements and materials</translation>
    </message>
    <message>
        <source> - нет зеркального слота </source>
        <translation> - no mirror slot </translation>
    </message>
    <message>
        <source> для слота </source>
        <translation> for slot </translation>
    </message>
    <message>
        <source> - зеркальный слот </source>
        <translation> - the mirror slot </translation>
    </message>
    <message>
        <source> занят, элемент слота </source>
        <translation> is taken, the element of slot </translation>
    </message>
    <message>
        <source> остаётся на месте</source>
        <translation> stays in place</translation>
    </message>
    <message>
        <source>ModuleInstance::ApplyMaterialToGroup: группа </source>
        <translation>ModuleInstance::ApplyMaterialToGroup: group </translation>
    </message>
    <message>
        <source> модуля </source>
        <translation> of module </translation>
    </message>
    <message>
        <source> не предлагает материал </source>
        <translation> does not offer material </translation>
    </message>
    <message>
        <source>ModuleInstance::CollectOwnAndChildAppliedMaterials: применён пустой материал к группе </source>
        <translation>ModuleInstance::CollectOwnAndChildAppliedMaterials: an empty material applied to group </translation>
    </message>
    <message>
        <source>. Модуль вызвавшего экземпляра: </source>
        <translation>. Module of the calling instance: </translation>
    </message>
    <message>
        <source>ModuleInstance::CollectOwnAndChildAppliedMaterials: несовпадение материалов, применённых к группе </source>
        <translation>ModuleInstance::CollectOwnAndChildAppliedMaterials: materials applied to the group differ </translation>
    </message>
    <message>
        <source>. Материал </source>
        <translation>. Material </translation>
    </message>
    <message>
        <source>. Уже хранящийся в ячейке материал </source>
        <translation>. Material already stored in the cell </translation>
    </message>
    <message>
        <source>ModuleInstance::ApplyMatConfig: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом</source>
        <translation>ModuleInstance::ApplyMatConfig: ChangeCurrentConfigIfItIsCorrect() must be called first</translation>
    </message>
    <message>
        <source>ModuleInstance::ApplyMatConfig: не получается применить конфигурацию %1</source>
        <translation>ModuleInstance::ApplyMatConfig: configuration %1 cannot be applied</translation>
    </message>
    <message>
        <source>ModuleInstance::CollectAppliedMatConfigs: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом</source>
        <translation>ModuleInstance::CollectAppliedMatConfigs: ChangeCurrentConfigIfItIsCorrect() must be called first</translation>
    </message>
    <message>
        <source>Неверный синтаксис в скрипте слота &quot;</source>
        <translation>Invalid syntax in the script of slot &quot;</translation>
    </message>
    <message>
        <source>&quot; в модуле &quot;</source>
        <translation>&quot; in module &quot;</translation>
    </message>
    <message>
        <source>&quot;. &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - неизвестное событие %1.</source>
        <translation> - unknown event %1.</translation>
    </message>
    <message>
        <source>Внимание!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>ModuleInstance::ChangeCurrentConfigIfItIsCorrect(): конфигурация не найдена для экземпляра модуля с номером %1</source>
        <translation>ModuleInstance::ChangeCurrentConfigIfItIsCorrect(): no configuration found for the module instance with id %1</translation>
    </message>
    <message>
        <source>&quot; оставлен как есть</source>
        <translation>&quot; left as it is</translation>
    </message>
    <message>
        <source>Скрипт слота &quot;</source>
        <translation>Script of slot &quot;</translation>
    </message>
    <message>
        <source> - не найден модуль, указанный для монтирования: %1</source>
        <translation> - the module named for mounting was not found: %1</translation>
    </message>
    <message>
        <source>Модуль перемещён.&lt;br&gt;</source>
        <translation>The module was moved.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;Удалено: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>&lt;br&gt;Removed: &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>&lt;br&gt;Добавлено: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>&lt;br&gt;Added: &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Неверный синтаксис в скрипте &apos;%1&apos; слота &quot;</source>
        <translation>Invalid syntax in script &apos;%1&apos; of slot &quot;</translation>
    </message>
    <message>
        <source>&quot;. OLMA_SectionFiler номер_первой_секции [номер_последней_секции]: </source>
        <translation>&quot;. OLMA_SectionFiler first_section_number [last_section_number]: </translation>
    </message>
    <message>
        <source> - не может быть больше 2 аргументов</source>
        <translation> - there cannot be more than 2 arguments</translation>
    </message>
    <message>
        <source>&quot;. OLMA_SectionSplitter номер_предшествующей_секции &quot;имя_граничного_модуля&quot; &quot;имя_свободного_модуля&quot;: </source>
        <translation>&quot;. OLMA_SectionSplitter preceding_section_number &quot;boundary_module_name&quot; &quot;free_module_name&quot;: </translation>
    </message>
    <message>
        <source> - команда требует 3 аргументов.</source>
        <translation> - the command needs 3 arguments.</translation>
    </message>
    <message>
        <source>ModuleInstance::TestForCorrectCurrentConfig(): найдено более одного совпадения текущей конфигурации с возможными. Предыдущая совпавшая конфигурация &apos;%1&apos;, новая совпавшая конфигурация &apos;%2&apos;</source>
        <translation>ModuleInstance::TestForCorrectCurrentConfig(): the current configuration matches more than one possible configuration. Previous match &apos;%1&apos;, new match &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Конфигурации, применённой к экземпляру модуля (распечатана ниже), у модуля %1 не существует:</source>
        <translation>The configuration applied to the module instance (printed below) does not exist in module %1:</translation>
    </message>
    <message>
        <source>ModuleInstance::TestForCorrectCurrentConfig(): Вызов для модуля неопределённого типа.</source>
        <translation>ModuleInstance::TestForCorrectCurrentConfig(): Called for a module of undefined type.</translation>
    </message>
    <message>
        <source> - команда требует как минимум 1 аргумента</source>
        <translation> - the command needs at least 1 argument</translation>
    </message>
    <message>
        <source> - первый аргумент не может быть больше второго</source>
        <translation> - the first argument cannot be greater than the second</translation>
    </message>
    <message>
        <source>значение transform вне допустимых пределов</source>
        <translation>the transform value is out of bounds</translation>
    </message>
    <message>
        <source>в слоте %1 элемент %2, которого нет в базе</source>
        <translation>in slot %1 element %2, which is not in the catalogue</translation>
    </message>
    <message>
        <source>в слоте %1 элемент %2: элементы вложены глубже %3 уровней</source>
        <translation>in slot %1 element %2: elements are nested deeper than %3 levels</translation>
    </message>
    <message>
        <source>в слоте %1, которого у модуля нет, элемент %2</source>
        <translation>in slot %1, which the module does not have, element %2</translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source> - не поставлено элементов: %1; они сохраняются в проекте без изменений: %2</source>
        <translation> - elements not mounted: %1; they are kept in the project unchanged: %2</translation>
    </message>
    <message>
        <source> - не поставлено элементов: %1: %2</source>
        <translation> - elements not mounted: %1: %2</translation>
    </message>
    <message>
        <source>ModuleInstance::TestCollisionsForChild: строки скрипта OLMA_SectionSplitter и OLMA_SectionFiler в одном слоте.</source>
        <translation>ModuleInstance::TestCollisionsForChild: the script lines OLMA_SectionSplitter and OLMA_SectionFiler in one slot.</translation>
    </message>
</context>
<context>
    <name>ObjExporter</name>
    <message>
        <source>ObjExporter::Export: не удалось записать файл &quot;%1&quot;: %2</source>
        <translation>ObjExporter::Export: the file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>ObjExporter::Export: файл &quot;%1&quot; совпадает с библиотекой материалов</source>
        <translation>ObjExporter::Export: the file &quot;%1&quot; is the same as the material library</translation>
    </message>
    <message>
        <source>ObjExporter::Export: текстура &quot;%1&quot; не записана: имя не годится для файла</source>
        <translation>ObjExporter::Export: texture &quot;%1&quot; not written: its name is no plain file name</translation>
    </message>
    <message>
        <source>ObjExporter::Export: текстура &quot;%1&quot; не записана: в каталоге нет ее файла</source>
        <translation>ObjExporter::Export: texture &quot;%1&quot; not written: the catalogue holds no file for it</translation>
    </message>
    <message>
        <source>у файла то же имя, что у библиотеки материалов (.mtl); выберите имя с расширением .obj</source>
        <translation>the file has the name of the material library (.mtl); choose a name ending in .obj</translation>
    </message>
</context>
<context>
    <name>OpenProjectDialog</name>
    <message>
        <source>Open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tovel project files (*.tvp)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show startup dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically check updates t startup</source>
        <translation>Automatically check for updates at startup</translation>
    </message>
    <message>
        <source>Ask about different dealer data at opening file</source>
        <translation>Ask about different dealer data when opening a file</translation>
    </message>
    <message>
        <source>Show tips on startup (fresh tips are shown always)</source>
        <translation>Show tips at startup (new tips are always shown)</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadows quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen antialiasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-size:7pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Don&apos;t change this values if you are not sure what you are doing.&lt;/p&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Network services could be not aviable.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-size:7pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Do not change these values unless you are sure what you are doing.&lt;/p&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Network services may become unavailable.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Настройки будут применены при следующем запуске программы.</source>
        <translation>The options will take effect the next time the program starts.</translation>
    </message>
    <message>
        <source>Сервер обновлений</source>
        <translation>Update server</translation>
    </message>
    <message>
        <source>Сервер заказов</source>
        <translation>Order server</translation>
    </message>
    <message>
        <source>сервера обновлений</source>
        <translation>of the update server</translation>
    </message>
    <message>
        <source>сервера заказов</source>
        <translation>of the order server</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Адрес сервера «%1» не распознан. Укажите имя или адрес сервера, при необходимости с портом: ftp.example.ru, ftp.example.ru:2121, 192.0.2.10, 2001:db8::1, [2001:db8::1]:2121.</source>
        <translation>The server address &quot;%1&quot; is not recognised. Give the server&apos;s name or address, with a port where needed: ftp.example.ru, ftp.example.ru:2121, 192.0.2.10, 2001:db8::1, [2001:db8::1]:2121.</translation>
    </message>
    <message>
        <source>Сертификат сервера</source>
        <translation>Server certificate</translation>
    </message>
    <message>
        <source>Сертификаты (*.pem *.crt *.cer);;Все файлы (*)</source>
        <translation>Certificates (*.pem *.crt *.cer);;All files (*)</translation>
    </message>
    <message>
        <source>Пароль %1 не сохранён: %2. Остальные настройки сохранены. Пароль будет использоваться до закрытия программы; после запуска его спросят снова, когда он понадобится.</source>
        <translation>The password %1 was not saved: %2. The other settings were saved. The password is used until the program closes; after a restart it will be asked for again when needed.</translation>
    </message>
    <message>
        <source>Пароль ещё читается из хранилища паролей.</source>
        <translation>The password is still being read from the password store.</translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано: пароль не прочитан.</source>
        <translation>The password store was not unlocked: the password was not read.</translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно: служба хранения паролей не запущена или не отвечает.</source>
        <translation>The password store is unavailable: its service is not running or does not answer.</translation>
    </message>
    <message>
        <source>Сохранённый пароль останется прежним, если не ввести новый.</source>
        <translation>The stored password stays as it is unless you enter a new one.</translation>
    </message>
    <message>
        <source>Пароль сохраняется в хранилище паролей...</source>
        <translation>Saving the password in the password store...</translation>
    </message>
    <message>
        <source>Хранилище паролей не ответило: пароль не прочитан.</source>
        <translation>The password store did not answer: the password was not read.</translation>
    </message>
    <message>
        <source>Если программа закроется аварийно, при следующем запуске она предложит восстановить проект из этой копии.</source>
        <translation>Should the program end abnormally, it offers to restore the project from this copy at the next start.</translation>
    </message>
    <message>
        <source>Записывать копию несохранённых изменений каждые</source>
        <translation>Write a copy of unsaved changes every</translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
</context>
<context>
    <name>OrderDocument</name>
    <message>
        <source>Заказ на доставку и сборку № %1 от %2</source>
        <translation>Delivery and assembling order No. %1 of %2</translation>
    </message>
    <message>
        <source>д. %1</source>
        <translation>house %1</translation>
    </message>
    <message>
        <source>кв. %1</source>
        <translation>apt. %1</translation>
    </message>
    <message>
        <source>подъезд %1</source>
        <translation>entrance %1</translation>
    </message>
    <message>
        <source>код подъезда %1</source>
        <translation>entrance code %1</translation>
    </message>
    <message>
        <source>%1 этаж</source>
        <translation>floor %1</translation>
    </message>
    <message>
        <source>Не удалось прочитать шаблон документа: %1</source>
        <translation>Could not read the document template: %1</translation>
    </message>
    <message>
        <source>руб.</source>
        <translation>RUB</translation>
    </message>
    <message numerus="yes">
        <source>элементов</source>
        <comment>the word after a count of elements</comment>
        <translation>
            <numerusform>element</numerusform>
            <numerusform>elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>эт.</source>
        <comment>the word after a count of floors</comment>
        <translation>
            <numerusform>floor</numerusform>
            <numerusform>floors</numerusform>
        </translation>
    </message>
    <message>
        <source>м. %1</source>
        <translation>metro %1</translation>
    </message>
</context>
<context>
    <name>OrderRecord</name>
    <message>
        <source>e-mail:</source>
        <translation>e-mail:</translation>
    </message>
    <message>
        <source>Моб. тел.:</source>
        <translation>Mobile:</translation>
    </message>
    <message>
        <source>Дом. тел.:</source>
        <translation>Home:</translation>
    </message>
    <message>
        <source>Раб. тел.:</source>
        <translation>Work:</translation>
    </message>
    <message>
        <source>Номер заказа</source>
        <translation>Order number</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Дизайнер</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Заказчик</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Моб. телефон</source>
        <translation>Mobile phone</translation>
    </message>
    <message>
        <source>Дом. телефон</source>
        <translation>Home phone</translation>
    </message>
    <message>
        <source>Раб. телефон</source>
        <translation>Work phone</translation>
    </message>
    <message>
        <source>О заказчике</source>
        <translation>About the customer</translation>
    </message>
    <message>
        <source>Город</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Улица</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>Дом</source>
        <translation>House</translation>
    </message>
    <message>
        <source>Корпус</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>Подъезд</source>
        <translation>Entrance</translation>
    </message>
    <message>
        <source>Квартира</source>
        <translation>Apartment</translation>
    </message>
    <message>
        <source>Код домофона</source>
        <translation>Entry phone code</translation>
    </message>
    <message>
        <source>Станция метро</source>
        <translation>Metro station</translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Хранилище паролей недоступно. Введите пароль (%1); он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation>The password store is unavailable. Enter the password (%1); it is used only until the program closes and is stored nowhere:</translation>
    </message>
    <message>
        <source>Введите пароль (%1) ещё раз; он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation>Enter the password (%1) again; it is used only until the program closes and is stored nowhere:</translation>
    </message>
    <message>
        <source>Введите пароль (%1) ещё раз; он будет сохранён, когда сервер его примет:</source>
        <translation>Enter the password (%1) again; it is saved once the server takes it:</translation>
    </message>
    <message>
        <source>Пароль (%1) не задан. Введите пароль; он будет сохранён, когда сервер его примет:</source>
        <translation>No password (%1) is set. Enter the password; it is stored once the server accepts it:</translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано. Введите пароль (%1); он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation>The password store was not unlocked. Enter the password (%1); it is used only until the program closes and is stored nowhere:</translation>
    </message>
    <message>
        <source>Хранилище паролей не ответило. Введите пароль (%1); он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation>The password store did not answer. Enter the password (%1); it will be used only until the program is closed and is not saved anywhere:</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>хранилище паролей недоступно: в системе не работает служба хранения паролей</source>
        <translation>the password store is unavailable: no password store service runs on this system</translation>
    </message>
    <message>
        <source>доступ к хранилищу паролей отклонён</source>
        <translation>access to the password store was refused</translation>
    </message>
    <message>
        <source>хранилище паролей заблокировано или не даёт доступа</source>
        <translation>the password store is locked or gives no access</translation>
    </message>
    <message>
        <source>хранилище паролей недоступно: служба хранения паролей не запущена или не отвечает</source>
        <translation>the password store is unavailable: its service is not running or does not answer</translation>
    </message>
    <message>
        <source>Сервер отклонил пароль.</source>
        <translation>The server refused the password.</translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно: запись %1 не прочитана (%2).</source>
        <translation>Password store unavailable: entry %1 not read (%2).</translation>
    </message>
    <message>
        <source>Хранилище паролей: запись %1 не удалена (%2).</source>
        <translation>Password store: entry %1 not removed (%2).</translation>
    </message>
    <message>
        <source>Хранилище паролей: запись %1 не сохранена (%2).</source>
        <translation>Password store: entry %1 not saved (%2).</translation>
    </message>
    <message>
        <source>Хранилище паролей: отказ сервера в пароле %1 снят: %2.</source>
        <translation>Password store: the server&apos;s refusal of password %1 is lifted: %2.</translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано: запись %1 не прочитана.</source>
        <translation>Password store not unlocked: entry %1 not read.</translation>
    </message>
    <message>
        <source>Хранилище паролей заблокировано: запись %1 не прочитана, разблокировать хранилище программа не просила.</source>
        <translation>Password store locked: entry %1 not read; the program did not ask to unlock the store.</translation>
    </message>
    <message>
        <source>из хранилища</source>
        <translation>from the store</translation>
    </message>
    <message>
        <source>из файла установки</source>
        <translation>from the installation file</translation>
    </message>
    <message>
        <source>введённый</source>
        <translation>typed</translation>
    </message>
    <message>
        <source>Хранилище паролей: пароль %1 (%2) отклонён сервером; перед следующей попыткой он будет спрошен.</source>
        <translation>Password store: password %1 (%2) refused by the server; it is asked for before the next attempt.</translation>
    </message>
    <message>
        <source>пароль принят сервером</source>
        <translation>the server accepted the password</translation>
    </message>
    <message>
        <source>пароль задан заново в файле установки</source>
        <translation>the password was given anew in the installation file</translation>
    </message>
    <message>
        <source>пароль задан заново в настройках</source>
        <translation>the password was given anew in the options</translation>
    </message>
    <message>
        <source>Хранилище паролей: пароль %1 (%2) отклонён сервером; программа его не спрашивает, другой пароль даёт файл install.ini в папке программы.</source>
        <translation>Password store: password %1 (%2) refused by the server; the program does not ask for it, another password comes only from install.ini in the program folder.</translation>
    </message>
    <message>
        <source>хранилище паролей не ответило</source>
        <translation>the password store did not answer</translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <source>Предпросмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source> Сохранить в JPG </source>
        <translation> Save as JPG </translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Лист предпросмотра: в проекте нет данных дилера</source>
        <translation>Preview sheet: the project has no dealer data</translation>
    </message>
    <message>
        <source>Лист предпросмотра: логотип дилера не читается как PNG</source>
        <translation>Preview sheet: the dealer&apos;s logo cannot be read as PNG</translation>
    </message>
    <message>
        <source>  заказчик</source>
        <translation>  customer</translation>
    </message>
    <message>
        <source>  № заказа</source>
        <translation>  order no.</translation>
    </message>
    <message>
        <source>  контакты</source>
        <translation>  contacts</translation>
    </message>
    <message>
        <source>Сохранить в JPG</source>
        <translation>Save as JPG</translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>Не удалось напечатать лист предпросмотра.</source>
        <translation>The preview sheet could not be printed.</translation>
    </message>
    <message>
        <source>  к оплате за мебель</source>
        <translation>  amount to pay for the furniture</translation>
    </message>
    <message>
        <source>Название организации не указано</source>
        <translation>Company name not given</translation>
    </message>
    <message>
        <source>%1 руб.</source>
        <translation>%1 RUB</translation>
    </message>
    <message>
        <source>без скидки %1, скидка %2 (%3)</source>
        <translation>%1 before the %2 discount of %3</translation>
    </message>
    <message>
        <source>Лист предпросмотра</source>
        <translation>Preview sheet</translation>
    </message>
</context>
<context>
    <name>PriceDialog</name>
    <message>
        <source>Price options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Арифметическое (1.4 ~ 1, 1.5 ~ 2)</source>
        <translation>Nearest (1.4 ~ 1, 1.5 ~ 2)</translation>
    </message>
    <message>
        <source>В сторону меньшего (1.9 ~ 1)</source>
        <translation>Down (1.9 ~ 1)</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;p&gt;Дилерам мебели производителя следует задать ценовой коэффициент по формуле:&lt;/p&gt;&lt;p&gt;&lt;b&gt;Ценовой коэффициент = (1 - (Скидка / 100)) * (1 + (ТорговаяНаценка / 100))&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Например, при скидке производителя 15 % от базового прайс-листа и торговой наценке 30 % на закупочные цены:&lt;/p&gt;&lt;p&gt;&lt;b&gt;(1- (15 / 100)) * (1 + (30 / 100)) = 1,105&lt;/b&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;p&gt;Dealers of the maker&apos;s furniture should set the price factor by the formula:&lt;/p&gt;&lt;p&gt;&lt;b&gt;Price factor = (1 - (Discount / 100)) * (1 + (Markup / 100))&lt;/b&gt;&lt;/p&gt;&lt;p&gt;For example, with the maker&apos;s discount of 15 % off the base price list and a markup of 30 % on the purchase prices:&lt;/p&gt;&lt;p&gt;&lt;b&gt;(1 - (15 / 100)) * (1 + (30 / 100)) = 1.105&lt;/b&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>В сторону большего (1.1 ~ 2)</source>
        <translation>Up (1.1 ~ 2)</translation>
    </message>
</context>
<context>
    <name>PriceDump</name>
    <message>
        <source>Проект;</source>
        <translation>Project;</translation>
    </message>
    <message>
        <source>НЕ ПРОЧИТАН</source>
        <translation>NOT READ</translation>
    </message>
    <message>
        <source>НЕ НАЙДЕН</source>
        <translation>NOT FOUND</translation>
    </message>
    <message>
        <source>%1 со скидкой</source>
        <translation>%1 after discount</translation>
    </message>
    <message>
        <source>%1 (модуль %2, место %3)</source>
        <translation>%1 (module %2, place %3)</translation>
    </message>
    <message>
        <source>НЕ УСТАНОВЛЕН</source>
        <translation>NOT INSTALLED</translation>
    </message>
    <message>
        <source>НЕТ ЦЕНЫ</source>
        <translation>NO PRICE</translation>
    </message>
    <message>
        <source>ПОВРЕЖДЁН</source>
        <translation>DAMAGED</translation>
    </message>
    <message>
        <source>файл повреждён или не является проектом</source>
        <translation>the file is damaged or is not a project</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>итог 0: ни один из модулей (%1) не оценён</source>
        <translation>total 0: none of its modules (%1) is priced</translation>
    </message>
</context>
<context>
    <name>PriceListDialog</name>
    <message>
        <source>Price list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Условные обозначения</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прайс-лист: данные дилера не загружены, сроки поставки не указаны</source>
        <translation>Price list: dealer data not loaded, delivery terms are not given</translation>
    </message>
    <message>
        <source>&lt;Все&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>№	Шифр	Наименование	Ед. изм.	Кол	Цена	Сумма
</source>
        <translation>No.	Code	Name	Unit	Qty	Price	Amount
</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>The file %1 could not be saved: %2</translation>
    </message>
    <message>
        <source>Товел Дизайн Документ</source>
        <translation>Tovel Design Document</translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>Не удалось напечатать прайс-лист.</source>
        <translation>The price list could not be printed.</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Сохранить в TXT</source>
        <translation>Save as TXT</translation>
    </message>
    <message>
        <source>Прайс-лист</source>
        <translation>Price list</translation>
    </message>
    <message>
        <source>Линия: %1</source>
        <translation>Line: %1</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Сроки поставки:</source>
        <translation>Delivery terms:</translation>
    </message>
    <message>
        <source>Шифр</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Цена (руб)</source>
        <translation>Price (RUB)</translation>
    </message>
    <message>
        <source>Срок</source>
        <translation>Term</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Служба печати не отвечает, печать сейчас невозможна. Документ можно сохранить в PDF.</source>
        <translation>The print service does not answer; printing is not possible now. The document can be saved as PDF.</translation>
    </message>
    <message>
        <source>в системе нет ни одного принтера</source>
        <translation>the system has no printer</translation>
    </message>
    <message>
        <source>Принтер не найден: %1. Документ можно напечатать только в файл PDF.</source>
        <translation>No printer found: %1. The document can only be printed to a PDF file.</translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation>Cause: %1.</translation>
    </message>
    <message>
        <source>Документ напечатан в файл %1.</source>
        <translation>The document was printed to the file %1.</translation>
    </message>
    <message>
        <source>%1, альбомная</source>
        <translation>%1, landscape</translation>
    </message>
    <message>
        <source>%1, книжная</source>
        <translation>%1, portrait</translation>
    </message>
    <message>
        <source>Принтер не принимает задания%1.</source>
        <translation>The printer does not accept jobs%1.</translation>
    </message>
    <message>
        <source>Принтер остановлен%1: задания будут ждать в очереди.</source>
        <translation>The printer is stopped%1: jobs will wait in its queue.</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Бумага:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>Книжная</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Альбомная</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Ориентация:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>Файл PDF</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>Принтер:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Файл:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Страницы</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>С</source>
        <translation>From</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Страницы:</source>
        <translation>Pages:</translation>
    </message>
    <message>
        <source>например: 1-3, 5</source>
        <translation>for example: 1-3, 5</translation>
    </message>
    <message>
        <source>Копии:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Все (%1)</source>
        <translation>All (%1)</translation>
    </message>
    <message>
        <source>Печать в файл</source>
        <translation>Print to file</translation>
    </message>
    <message>
        <source>Страницы указаны неверно: «%1». Укажите номера и промежутки через запятую, например: 1-3, 5.</source>
        <translation>The pages are not right: “%1”. Give numbers and ranges separated by commas, for example: 1-3, 5.</translation>
    </message>
    <message>
        <source>Укажите страницы, например: 1-3, 5.</source>
        <translation>Give the pages, for example: 1-3, 5.</translation>
    </message>
    <message>
        <source>Укажите файл, в который печатать.</source>
        <translation>Give the file to print into.</translation>
    </message>
    <message>
        <source>Служба печати не отвечает: задание «%1» не отправлено на принтер «%2». Документ можно сохранить в PDF.</source>
        <translation>The print service does not answer: the job “%1” was not sent to the printer “%2”. The document can be saved as PDF.</translation>
    </message>
    <message numerus="yes">
        <source>Нет страницы %1: в документе %n страниц.</source>
        <translation>
            <numerusform>There is no page %1: the document has %n page.</numerusform>
            <numerusform>There is no page %1: the document has %n pages.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Печать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Сохранить в PDF...</source>
        <translation>&amp;Save as PDF...</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Документ не напечатан: ошибка принтера.</source>
        <translation>The document was not printed: printer error.</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Стр. %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Не удалось сохранить PDF-файл %1: %2</source>
        <translation>Could not save the PDF file %1: %2</translation>
    </message>
    <message>
        <source>нет документа</source>
        <translation>no document</translation>
    </message>
    <message>
        <source>ошибка печати</source>
        <translation>printing failed</translation>
    </message>
    <message>
        <source>документ не напечатан</source>
        <translation>the document was not printed</translation>
    </message>
    <message>
        <source>в документе больше %1 страниц</source>
        <translation>the document has more than %1 pages</translation>
    </message>
</context>
<context>
    <name>PrintSystem</name>
    <message>
        <source>принтер не принимает задания</source>
        <translation>the printer does not accept jobs</translation>
    </message>
    <message>
        <source>служба печати недоступна</source>
        <translation>the print service is unavailable</translation>
    </message>
    <message>
        <source>принтер не найден</source>
        <translation>printer not found</translation>
    </message>
    <message>
        <source>нет прав на печать на этом принтере</source>
        <translation>no permission to print on this printer</translation>
    </message>
    <message>
        <source>служба печати не отвечает</source>
        <translation>the print service does not answer</translation>
    </message>
    <message>
        <source>принтер не печатает документы PDF</source>
        <translation>the printer does not print PDF documents</translation>
    </message>
    <message>
        <source>служба печати прервала связь или отказала</source>
        <translation>the print service broke off or refused</translation>
    </message>
    <message>
        <source>приостановлен</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>не принимает задания</source>
        <translation>not accepting jobs</translation>
    </message>
    <message>
        <source>Задание «%1» не напечатано: принтер «%2» прервал его%3.</source>
        <translation>The job “%1” was not printed: the printer “%2” stopped it%3.</translation>
    </message>
    <message>
        <source>Задание «%1» ждёт в очереди: принтер «%2» остановлен%3.</source>
        <translation>The job “%1” waits in the queue: the printer “%2” is stopped%3.</translation>
    </message>
    <message>
        <source>Задание «%1» задержано в очереди принтера «%2»%3.</source>
        <translation>The job “%1” is held in the queue of the printer “%2”%3.</translation>
    </message>
    <message>
        <source>Задание «%1» ещё не напечатано: принтер «%2» не отвечает%3.</source>
        <translation>The job “%1” is not printed yet: the printer “%2” does not answer%3.</translation>
    </message>
    <message>
        <source>Служба печати не отвечает: неизвестно, напечатано ли задание «%1» на принтере «%2».</source>
        <translation>The print service does not answer: it is not known whether the job “%1” was printed on the printer “%2”.</translation>
    </message>
    <message>
        <source>нет связи с принтером</source>
        <translation>no connection to the printer</translation>
    </message>
    <message>
        <source>Задание «%1» ещё не напечатано: принтер «%2» сообщает: %3.</source>
        <translation>The job “%1” is not printed yet: the printer “%2” reports: %3.</translation>
    </message>
    <message>
        <source>Печать задания «%1» отменена.</source>
        <translation>Printing of the job “%1” is cancelled.</translation>
    </message>
    <message>
        <source>Задание «%1» напечатано на принтере «%2».</source>
        <translation>The job “%1” is printed on the printer “%2”.</translation>
    </message>
    <message>
        <source>принтер не найден в сети или недоступен</source>
        <translation>the printer is not found on the network or is unavailable</translation>
    </message>
    <message>
        <source>принтер недоступен по сети</source>
        <translation>the printer cannot be reached over the network</translation>
    </message>
    <message>
        <source>принтер не подключён</source>
        <translation>the printer is not connected</translation>
    </message>
    <message>
        <source>не удаётся подключиться к принтеру</source>
        <translation>cannot connect to the printer</translation>
    </message>
    <message>
        <source>принтер не в сети</source>
        <translation>the printer is offline</translation>
    </message>
    <message>
        <source>принтер не ответил вовремя</source>
        <translation>the printer did not answer in time</translation>
    </message>
    <message>
        <source>принтер выключен</source>
        <translation>the printer is switched off</translation>
    </message>
    <message>
        <source>нет бумаги</source>
        <translation>out of paper</translation>
    </message>
    <message>
        <source>замялась бумага</source>
        <translation>paper jam</translation>
    </message>
    <message>
        <source>закончился тонер</source>
        <translation>out of toner</translation>
    </message>
    <message>
        <source>закончился тонер или чернила</source>
        <translation>out of toner or ink</translation>
    </message>
    <message>
        <source>открыта крышка принтера</source>
        <translation>the printer&apos;s cover is open</translation>
    </message>
    <message>
        <source>нет лотка для бумаги</source>
        <translation>the paper tray is missing</translation>
    </message>
    <message>
        <source>лоток для готовых листов полон</source>
        <translation>the output tray is full</translation>
    </message>
    <message>
        <source>очередь печати переполнена</source>
        <translation>the print queue is full</translation>
    </message>
    <message>
        <source>Задание «%1» не напечатано: его отменили в очереди принтера «%2».</source>
        <translation>The job “%1” is not printed: it was cancelled in the queue of the printer “%2”.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>В проекте нет папки Options: создана новая.</source>
        <translation>The project has no Options folder: a new one was made.</translation>
    </message>
</context>
<context>
    <name>ProjectGuard</name>
    <message>
        <source>Файл проекта %1 изменён на диске %2 другой программой, пока проект открыт здесь.</source>
        <translation>The project&apos;s file %1 was changed on disk on %2 by another program while the project is open here.</translation>
    </message>
    <message>
        <source>Изменения проекта %1 потеряны: копия для восстановления не записана (%2).</source>
        <translation>The changes of project %1 are lost: the recovery copy was not written (%2).</translation>
    </message>
    <message>
        <source>Изменения проекта %1 не сохранены в его файл; они записаны в копию для восстановления %2. При следующем запуске программа предложит восстановить проект.</source>
        <translation>The changes of project %1 were not saved to its file; they were written to the recovery copy %2. At the next start the program will offer to restore the project.</translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 не предложена: её держит другая запущенная программа (%2).</source>
        <translation>The recovery copy of project %1 was not offered: another running program holds it (%2).</translation>
    </message>
    <message>
        <source>Проект %1 восстановлен из копии %2.</source>
        <translation>Project %1 restored from the copy %2.</translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 удалена по выбору пользователя.</source>
        <translation>The recovery copy of project %1 was deleted as the user chose.</translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 оставлена: %2.</source>
        <translation>The recovery copy of project %1 is kept: %2.</translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 записана: %2.</source>
        <translation>The recovery copy of the project %1 was written: %2.</translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 не записана (%2).</source>
        <translation>The recovery copy of the project %1 was not written (%2).</translation>
    </message>
    <message>
        <source>Изменения проекта %1, сделанные до %2, записаны в копию для восстановления %3. При следующем запуске программа предложит восстановить проект.</source>
        <translation>The changes of the project %1 made until %2 are in the recovery copy %3. At the next start the program offers to restore the project.</translation>
    </message>
    <message>
        <source>Изменения проекта %1 после его последнего сохранения не были записаны в копию для восстановления.</source>
        <translation>The changes of the project %1 since it was last saved were not written to a recovery copy.</translation>
    </message>
</context>
<context>
    <name>ProjectOptionsDialog</name>
    <message>
        <source>Project options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Essential Elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price factor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the data source storing information about your dealer. It can be
project file (if dealer data saved already in it) or one of the report types.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order ID*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Designer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Здесь можно сделать примечания к проекту</source>
        <translation>Notes on the project can be made here</translation>
    </message>
    <message>
        <source>Personal info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivering address</source>
        <translation>Delivery address</translation>
    </message>
    <message>
        <source>City*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nearest underground st.</source>
        <translation>Nearest metro station</translation>
    </message>
    <message>
        <source>House*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Building #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apartment*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Floor*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properly working lift*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passenger </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cargo &amp; Passenger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional personal info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;Укажите здесь дополнительную информацию о&lt;span style=&quot; font-weight:600;&quot;&gt; заказчике&lt;/span&gt; и  о&lt;span style=&quot; font-weight:600;&quot;&gt; способе проезда&lt;/span&gt; для доставки заказа. (Мы не советуем делать здесь записи,  подобные &lt;span style=&quot; font-style:italic;&quot;&gt;&quot;Выполнить срочно!&quot;&lt;/span&gt;, это лучше сделать в &lt;span style=&quot; font-weight:600;&quot;&gt;Примечаниях к проекту&lt;/span&gt; на предыдущей вкладке)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;Give more information here about the&lt;span style=&quot; font-weight:600;&quot;&gt; customer&lt;/span&gt; and the&lt;span style=&quot; font-weight:600;&quot;&gt; way there&lt;/span&gt; for the delivery. (We advise against notes such as &lt;span style=&quot; font-style:italic;&quot;&gt;&quot;Urgent!&quot;&lt;/span&gt; here; put them in the &lt;span style=&quot; font-weight:600;&quot;&gt;project notes&lt;/span&gt; on the previous tab)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Customer information can be
pasted from other project.</source>
        <translation>Customer information can be
pasted from another project.</translation>
    </message>
    <message>
        <source>Paste from...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(*) These fields should be filled to send order to Tovel&apos;s internet server.</source>
        <translation>(*) These fields must be filled in to send the order to Tovel&apos;s internet server.</translation>
    </message>
    <message>
        <source>Show this window at creating new project</source>
        <translation>Show this window when creating a new project</translation>
    </message>
    <message>
        <source>Москва</source>
        <translation>Москва</translation>
    </message>
    <message>
        <source>&lt;Данные из файла&gt;</source>
        <translation>&lt;Data from the file&gt;</translation>
    </message>
    <message>
        <source>Тип отчета: %1</source>
        <translation>Report type: %1</translation>
    </message>
    <message>
        <source>Выберите проект для импорта данных</source>
        <translation>Choose the project to import the data from</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Больше не показывать это сообщение</source>
        <translation>Do not show this message again</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Проверка провалена.
	Файл: </source>
        <translation>Check failed.
	File: </translation>
    </message>
    <message>
        <source>
	Строка: </source>
        <translation>
	Line: </translation>
    </message>
    <message>
        <source>Проверка провалена</source>
        <translation>Check failed</translation>
    </message>
    <message>
        <source>Завершить программу?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>Не найдена папка Properties</source>
        <translation>Folder Properties not found</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Вывод цен всех конфигураций базовых элементов...</source>
        <translation>Listing the prices of all configurations of the basic items...</translation>
    </message>
    <message>
        <source>Вывод отчетных параметров базы...</source>
        <translation>Listing the report values of the catalogue...</translation>
    </message>
    <message>
        <source>Глубокое тестирование базы...</source>
        <translation>Deep test of the catalogue...</translation>
    </message>
    <message>
        <source>&lt;i&gt;Всего модулей в базе: </source>
        <translation>&lt;i&gt;Modules in the catalogue: </translation>
    </message>
    <message>
        <source>_Никакие параметры для конфигурации не назначались</source>
        <translation>_No values were set for the configuration</translation>
    </message>
    <message>
        <source>_Цена не указана_</source>
        <translation>_Price not given_</translation>
    </message>
    <message>
        <source>Базовый элемент</source>
        <translation>Basic item</translation>
    </message>
    <message>
        <source>Сборка</source>
        <translation>Assembling</translation>
    </message>
    <message>
        <source>Шифр не указан</source>
        <translation>Code not given</translation>
    </message>
    <message>
        <source>Название: &quot;</source>
        <translation>Name: &quot;</translation>
    </message>
    <message>
        <source>Название не указано</source>
        <translation>Name not given</translation>
    </message>
    <message>
        <source>Описание: &quot;</source>
        <translation>Description: &quot;</translation>
    </message>
    <message>
        <source>Описание не указано</source>
        <translation>Description not given</translation>
    </message>
    <message>
        <source>Ширина: </source>
        <translation>Width: </translation>
    </message>
    <message>
        <source>Ширина не указана</source>
        <translation>Width not given</translation>
    </message>
    <message>
        <source>Высота: </source>
        <translation>Height: </translation>
    </message>
    <message>
        <source>Высота не указана</source>
        <translation>Height not given</translation>
    </message>
    <message>
        <source>Глубина: </source>
        <translation>Depth: </translation>
    </message>
    <message>
        <source>Глубина не указана</source>
        <translation>Depth not given</translation>
    </message>
    <message>
        <source>Конфигурации</source>
        <translation>Configurations</translation>
    </message>
    <message>
        <source> - Не задан материал для группы &quot;</source>
        <translation> - No material set for group &quot;</translation>
    </message>
    <message>
        <source> - Не найден материал &quot;</source>
        <translation> - Material not found &quot;</translation>
    </message>
    <message>
        <source>&quot;, применённый к группе &quot;</source>
        <translation>&quot;, applied to group &quot;</translation>
    </message>
    <message>
        <source> - Несовпадение применённых материалов к группе &quot;</source>
        <translation> - The materials applied to the group differ &quot;</translation>
    </message>
    <message>
        <source> - Конфигурация хранит информацию о более несуществующем слоте потомка. Вероятно она устарела. Слот &quot;</source>
        <translation> - The configuration refers to a child slot that no longer exists. It is probably out of date. Slot &quot;</translation>
    </message>
    <message>
        <source> - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. Слот &quot;</source>
        <translation> - The configuration mounts a module that does not exist into a slot. Slot &quot;</translation>
    </message>
    <message>
        <source>&quot; (группа &quot;</source>
        <translation>&quot; (group &quot;</translation>
    </message>
    <message>
        <source>&quot;, рекурсия: </source>
        <translation>&quot;, recursive: </translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>). Модуль &quot;</source>
        <translation>). Module &quot;</translation>
    </message>
    <message>
        <source>Товел Дизайн Документ</source>
        <translation>Tovel Design Document</translation>
    </message>
    <message>
        <source>_Расстановка не назначена_</source>
        <translation>_Placement not set_</translation>
    </message>
    <message>
        <source>Шифр: &quot;</source>
        <translation>Code: &quot;</translation>
    </message>
</context>
<context>
    <name>ReadRepairs</name>
    <message>
        <source>%1 — %2 шт.</source>
        <translation>%1 — %2 pcs.</translation>
    </message>
    <message>
        <source>и ещё модулей: %1</source>
        <translation>and %1 more modules</translation>
    </message>
    <message>
        <source>Положение этой мебели в файле повреждено, она поставлена без поворота в начало координат:

%1</source>
        <translation>The position of this furniture in the file is damaged; it is placed unrotated at the origin:

%1</translation>
    </message>
    <message>
        <source>При сохранении проект будет записан так, как он показан.</source>
        <translation>Saving writes the project as it is shown.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>папка %1 не создаётся</source>
        <translation>folder %1 cannot be created</translation>
    </message>
    <message>
        <source>в папке %1 нет свободного имени для копии</source>
        <translation>the folder %1 has no free name for the copy</translation>
    </message>
</context>
<context>
    <name>RecoveryOfferDialog</name>
    <message>
        <source>прежний</source>
        <translation>as it was</translation>
    </message>
    <message>
        <source>проект не был сохранён</source>
        <translation>the project was never saved</translation>
    </message>
    <message>
        <source>удалён или перенесён</source>
        <translation>deleted or moved</translation>
    </message>
    <message>
        <source>изменён %1</source>
        <translation>changed on %1</translation>
    </message>
    <message>
        <source>; открыт в другой программе</source>
        <translation>; open in another program</translation>
    </message>
    <message>
        <source>Восстановление проекта</source>
        <translation>Project recovery</translation>
    </message>
    <message>
        <source>Проект</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Копия записана</source>
        <translation>Copy written</translation>
    </message>
    <message>
        <source>Мебели</source>
        <translation>Furniture</translation>
    </message>
    <message>
        <source>Файл проекта</source>
        <translation>Project&apos;s file</translation>
    </message>
    <message>
        <source>не читается</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>«Восстановить» открывает выбранную копию; остальные копии остаются, и программа спросит о них при следующем запуске. «Удалить все копии» удаляет изменения всех копий безвозвратно; «Не сейчас» оставляет все копии до следующего запуска.</source>
        <translation>&quot;Restore&quot; opens the selected copy; the other copies stay, and the program asks about them at the next start. &quot;Delete all copies&quot; deletes the changes of every copy for good; &quot;Not now&quot; keeps every copy until the next start.</translation>
    </message>
    <message>
        <source>&amp;Восстановить</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Удалить все копии</source>
        <translation>&amp;Delete all copies</translation>
    </message>
    <message>
        <source>&amp;Не сейчас</source>
        <translation>&amp;Not now</translation>
    </message>
    <message>
        <source>Копия проекта %1 записана %2.</source>
        <translation>The copy of project %1 was written on %2.</translation>
    </message>
    <message>
        <source>Предметов мебели в копии: %1.</source>
        <translation>Pieces of furniture in the copy: %1.</translation>
    </message>
    <message>
        <source>Проект ещё не был сохранён в файл.</source>
        <translation>The project has never been saved to a file.</translation>
    </message>
    <message>
        <source>Файла проекта больше нет на прежнем месте: он удалён или перенесён.</source>
        <translation>The project&apos;s file is no longer where it was: it was deleted or moved.</translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; при сохранении файл проекта будет записан заново.</source>
        <translation>Restore the project? It opens with its unsaved changes; saving it writes the project&apos;s file anew.</translation>
    </message>
    <message>
        <source>Файл проекта изменён %1, уже после того, как закрытая программа открыла или сохранила его: в копии этих изменений нет.</source>
        <translation>The project&apos;s file was changed on %1, after the closed program had opened or saved it: the copy does not have those changes.</translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; прежде чем записать его поверх изменённого файла, программа спросит.</source>
        <translation>Restore the project? It opens with its unsaved changes; the program asks before it writes the project over the changed file.</translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; файл проекта останется прежним, пока вы не сохраните проект.</source>
        <translation>Restore the project? It opens with its unsaved changes; the project&apos;s file stays as it was until you save the project.</translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; при сохранении программа спросит имя файла.</source>
        <translation>Restore the project? It opens with its unsaved changes; when you save it, the program asks for a file name.</translation>
    </message>
    <message>
        <source>Этот проект сейчас открыт в другой запущенной программе.</source>
        <translation>This project is open now in another running program.</translation>
    </message>
    <message>
        <source>Копий: %1.</source>
        <translation>Copies: %1.</translation>
    </message>
    <message>
        <source>Программа была закрыта, когда изменения проектов не были сохранены (сбой, выход из сеанса, выключение компьютера или сигнал завершения). Последние из них, записанные программой, находятся в копиях для восстановления.</source>
        <translation>The program was closed while the changes of projects were not saved (a fault, log out, shutdown or an end signal). The latest of them the program wrote are in recovery copies.</translation>
    </message>
    <message>
        <source>Удалить все копии для восстановления (%1)? Несохранённые изменения, записанные в них, будут потеряны безвозвратно.</source>
        <translation>Remove every recovery copy (%1)? The unsaved changes they hold will be lost for good.</translation>
    </message>
</context>
<context>
    <name>ReportData</name>
    <message>
        <source>Скидка проекта не является числом, взята скидка 0</source>
        <translation>The project&apos;s discount is not a number; a discount of 0 is used</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отображение отчета</source>
        <translation>Report view</translation>
    </message>
    <message>
        <source>Отчет: нет открытого проекта</source>
        <translation>Report: no project is open</translation>
    </message>
    <message>
        <source>м. </source>
        <translation>metro </translation>
    </message>
    <message>
        <source>дом </source>
        <translation>house </translation>
    </message>
    <message>
        <source>корпус </source>
        <translation>building </translation>
    </message>
    <message>
        <source>подъезд </source>
        <translation>entrance </translation>
    </message>
    <message>
        <source>кв. </source>
        <translation>apt. </translation>
    </message>
    <message>
        <source>код </source>
        <translation>code </translation>
    </message>
    <message>
        <source>этаж </source>
        <translation>floor </translation>
    </message>
    <message>
        <source>&lt;u&gt;лифта нет&lt;/u&gt;</source>
        <translation>&lt;u&gt;no lift&lt;/u&gt;</translation>
    </message>
    <message>
        <source>пассажирский лифт</source>
        <translation>passenger lift</translation>
    </message>
    <message>
        <source>грузовой лифт</source>
        <translation>cargo lift</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Контактное лицо&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Contact person&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Телефоны&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Phones&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Адрес электронной почты&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;E-mail address&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Адрес доставки&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Delivery address&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Дополнительно о заказчике&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;More about the customer&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Номер заказа&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Order number&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Дизайнер&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Designer&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Примечания&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Notes&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>№	Шифр	Наименование	Ед. изм.	Кол	Цена	Сумма
</source>
        <translation>No.	Code	Name	Unit	Qty	Price	Amount
</translation>
    </message>
    <message>
        <source>шт</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>The file %1 could not be saved: %2</translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>Не удалось напечатать отчет.</source>
        <translation>The report could not be printed.</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Сохранить в TXT</source>
        <translation>Save as TXT</translation>
    </message>
    <message>
        <source>Не найдено ни одного типа отчета в папке ReportTypes.
Сначала создайте хотя бы один тип отчета.
Меню Документы -&gt; Типы отчетов...</source>
        <translation>No report type was found in the folder ReportTypes.
Create at least one report type first.
Menu Documents -&gt; Report types...</translation>
    </message>
    <message>
        <source>В отчете больше %1 полей: остальные показаны как текст</source>
        <translation>The report has more than %1 fields: the rest are shown as text</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Итого без скидки, руб:</source>
        <translation>Total before discount, RUB:</translation>
    </message>
    <message>
        <source>Итого, руб:</source>
        <translation>Total, RUB:</translation>
    </message>
    <message>
        <source>Продавец:	%1
</source>
        <translation>Seller:	%1
</translation>
    </message>
    <message>
        <source>Итого с учетом скидки %1, руб:</source>
        <translation>Total with %1 discount, RUB:</translation>
    </message>
    <message>
        <source>Цены со скидкой %1
</source>
        <translation>Prices with %1 discount
</translation>
    </message>
    <message>
        <source>Скидка %1, руб:</source>
        <translation>Discount %1, RUB:</translation>
    </message>
    <message>
        <source>Итого:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Размеры комнаты: %1 × %2 × %3 м (ширина × длина × высота)</source>
        <translation>Room size: %1 × %2 × %3 m (width × length × height)</translation>
    </message>
</context>
<context>
    <name>ReportEntry</name>
    <message>
        <source>Шифр</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Глубина</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Метка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>руб</source>
        <translation>RUB</translation>
    </message>
    <message>
        <source>шт</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>ReportEntry::setCipher: %1 - тильда может быть использована только один раз!</source>
        <translation>ReportEntry::setCipher: %1 - the tilde may be used only once!</translation>
    </message>
    <message>
        <source>Расстановка</source>
        <translation>Placement</translation>
    </message>
</context>
<context>
    <name>ReportType</name>
    <message>
        <source>Высота снимка %1 в типе отчета вне пределов %2-%3: взята %4</source>
        <translation>The shot height %1 in the report type is outside %2-%3: %4 taken</translation>
    </message>
    <message>
        <source>Текст &quot;%1&quot; типа отчета длиннее %2 знаков и не показан</source>
        <translation>The report type&apos;s text &quot;%1&quot; is longer than %2 characters and is not shown</translation>
    </message>
    <message>
        <source>Текст &quot;%1&quot; типа отчета показан без разметки: %2</source>
        <translation>The report type&apos;s text &quot;%1&quot; is shown without markup: %2</translation>
    </message>
    <message>
        <source>Тип отчета &quot;%1&quot; не загружен: %2</source>
        <translation>Report type &quot;%1&quot; not loaded: %2</translation>
    </message>
    <message>
        <source>Текст &quot;%1&quot; типа отчета не показан: %2</source>
        <translation>The report type&apos;s text &quot;%1&quot; is not shown: %2</translation>
    </message>
</context>
<context>
    <name>ReportTypeDialog</name>
    <message>
        <source>Edit report type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report type name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot height (in pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Designer name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer personal info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show report table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional text at the foot of report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название типа отчета</source>
        <translation>Report type name</translation>
    </message>
    <message>
        <source>Тип отчета с таким названием уже существует.</source>
        <translation>A report type with this name already exists.</translation>
    </message>
    <message>
        <source>Используемые столбцы</source>
        <translation>Columns used</translation>
    </message>
    <message>
        <source>Возможные столбцы</source>
        <translation>Columns available</translation>
    </message>
    <message>
        <source>Выберите столбцы отчетной таблицы</source>
        <translation>Choose the columns of the report table</translation>
    </message>
    <message>
        <source>Пометка позиции</source>
        <translation>Item mark</translation>
    </message>
    <message>
        <source>Текст сноски</source>
        <translation>Footnote text</translation>
    </message>
    <message>
        <source>Символ &quot;|&quot; в таблице сроков недопустим (строка %1).</source>
        <translation>The character &quot;|&quot; is not allowed in the terms table (row %1).</translation>
    </message>
    <message>
        <source>Таблица сроков выполнения</source>
        <translation>Terms table</translation>
    </message>
</context>
<context>
    <name>ReportTypeList</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>и ещё файлов: %1</source>
        <translation>and %1 more files</translation>
    </message>
    <message>
        <source>Эти файлы типов отчетов в папке %1 не прочитаны и в списке не показаны; восстановите или удалите их:
%2</source>
        <translation>These report type files in the folder %1 could not be read and are not listed; restore or delete them:
%2</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation>The file %1 could not be saved: %2</translation>
    </message>
    <message>
        <source>изображение не удалось преобразовать в формат %1</source>
        <translation>the image could not be converted to the %1 format</translation>
    </message>
    <message>
        <source>нет изображения</source>
        <translation>there is no image</translation>
    </message>
    <message>
        <source>Сохранено в файл %1.</source>
        <translation>Saved to the file %1.</translation>
    </message>
</context>
<context>
    <name>SceneManager</name>
    <message>
        <source>SceneManager::DeleteSelected: the element&apos;s slot may not stay empty; nothing is deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Установлена цветовая конфигурация: </source>
        <translation>Color configuration set: </translation>
    </message>
    <message>
        <source>!!!Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick</source>
        <translation>!!!Endless loop in SceneManager::ChangeMaterialByMouseClick</translation>
    </message>
    <message>
        <source>Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick</source>
        <translation>Endless loop in SceneManager::ChangeMaterialByMouseClick</translation>
    </message>
    <message>
        <source>Материал не изменён: ни одна конфигурация каталога не подходит</source>
        <translation>Material not changed: no configuration of the catalogue fits</translation>
    </message>
    <message>
        <source>Установлен материал: </source>
        <translation>Material set: </translation>
    </message>
    <message>
        <source>У этой части нет другого цвета при нынешних цветах остальных частей</source>
        <translation>This part has no other colour with the present colours of the other parts</translation>
    </message>
    <message>
        <source>Элемент «%1» установлен в модуль «%2» на высоте %3</source>
        <translation>Element “%1” mounted in module “%2” at a height of %3</translation>
    </message>
    <message>
        <source>%1 (Код %2)</source>
        <translation>%1 (code %2)</translation>
    </message>
</context>
<context>
    <name>SceneOverlaps</name>
    <message>
        <source>«%1» № %2</source>
        <translation>“%1” No. %2</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Модуль %1 выходит за стены комнаты: передвиньте его</source>
        <translation>Module %1 reaches through the room’s walls: move it</translation>
    </message>
    <message>
        <source>Модуль %1: два одинаковых модуля стоят на одном месте, отодвиньте его</source>
        <translation>Module %1: two identical modules stand on one spot, move it away</translation>
    </message>
    <message>
        <source>Модуль %1 заходит в %2: отодвиньте его</source>
        <translation>Module %1 reaches into %2: move it away</translation>
    </message>
    <message>
        <source>Модуль %1 стоит внутри %2: отодвиньте его</source>
        <translation>Module %1 stands inside %2: move it away</translation>
    </message>
    <message>
        <source> (модулей в пересечениях: %1)</source>
        <translation> (modules in overlaps: %1)</translation>
    </message>
</context>
<context>
    <name>ScopedGlContext</name>
    <message>
        <source>OpenGL недоступен: нет контекста для загрузки текстур и сеток</source>
        <translation>OpenGL is not available: no context to load textures and meshes</translation>
    </message>
</context>
<context>
    <name>SendOrderDialog</name>
    <message>
        <source>Make order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;span style=&quot; color:#000000;&quot;&gt; Обязательные поля&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;span style=&quot; color:#000000;&quot;&gt; Required fields&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Send order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Sending order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Поля, отмеченные знаком &lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;, обязательны для заполнения
 при отсылке на сервер заказов и печати.</source>
        <translation>The fields marked with &lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt; must be filled in
 to send the order to the order server and to print it.</translation>
    </message>
    <message>
        <source> не указано</source>
        <translation> not given</translation>
    </message>
    <message>
        <source>Заказ на доставку и сборку</source>
        <translation>Delivery and assembling order</translation>
    </message>
    <message>
        <source>Не удалось прочитать шаблон документа заказа (templates/DAO.template.html): %1.</source>
        <translation>The order document template (templates/DAO.template.html) could not be read: %1.</translation>
    </message>
    <message>
        <source>Не заполнено: %1.</source>
        <translation>Not filled in: %1.</translation>
    </message>
    <message>
        <source>Сервер заказов</source>
        <translation>Order server</translation>
    </message>
    <message>
        <source>Соединение с сервером Tovel...</source>
        <translation>Connecting to the Tovel server...</translation>
    </message>
    <message>
        <source>Установка защищённого соединения...</source>
        <translation>Setting up a secure connection...</translation>
    </message>
    <message>
        <source>Авторизация...</source>
        <translation>Logging in...</translation>
    </message>
    <message>
        <source>Переход в папку...</source>
        <translation>Changing to the folder...</translation>
    </message>
    <message>
        <source>Отправка заказа...</source>
        <translation>Sending the order...</translation>
    </message>
    <message>
        <source>Ошибка подключения. Возможно отсутствует соединение с Интернетом.</source>
        <translation>Connection error. The Internet connection may be missing.</translation>
    </message>
    <message>
        <source>Соединение установлено</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Неверное имя пользователя и/или пароль.</source>
        <translation>Wrong user name and/or password.</translation>
    </message>
    <message>
        <source>Авторизация прошла успешно</source>
        <translation>Logged in</translation>
    </message>
    <message>
        <source>Невозможно перейти в целевую папку</source>
        <translation>Cannot change to the target folder</translation>
    </message>
    <message>
        <source>Произведён переход в целевую папку</source>
        <translation>Changed to the target folder</translation>
    </message>
    <message>
        <source>Ошибка отправки заказа. Возможно заказ с таким ID уже отправлен.</source>
        <translation>Error sending the order. An order with this ID may have been sent already.</translation>
    </message>
    <message>
        <source>Заказ успешно отправлен.</source>
        <translation>The order was sent.</translation>
    </message>
    <message>
        <source>Авторизация не пройдена.</source>
        <translation>Login failed.</translation>
    </message>
    <message>
        <source>Переход в папку заказов не выполнен.</source>
        <translation>Could not change to the orders folder.</translation>
    </message>
    <message>
        <source>Заказ не отправлен.</source>
        <translation>The order was not sent.</translation>
    </message>
    <message>
        <source>Соединение с сервером заказов не установлено.</source>
        <translation>No connection to the orders server.</translation>
    </message>
    <message>
        <source>Сервер заказов не указан в настройках.</source>
        <translation>The orders server is not set in the options.</translation>
    </message>
    <message>
        <source>Заказ не отправлен: хранилище паролей недоступно, а пароль сервера заказов не введён.</source>
        <translation>The order was not sent: the password store is unavailable and the orders server&apos;s password was not entered.</translation>
    </message>
    <message>
        <source>Заказ не отправлен: пароль сервера заказов не введён.</source>
        <translation>The order was not sent: the orders server&apos;s password was not entered.</translation>
    </message>
    <message>
        <source>Адрес сервера заказов «%1» в настройках не распознан.</source>
        <translation>The orders server address “%1” in the options is not recognised.</translation>
    </message>
    <message>
        <source>Настройки сервера заказов содержат недопустимые символы.</source>
        <translation>The orders server settings contain characters that are not allowed.</translation>
    </message>
    <message>
        <source>Отправка заказа отменена.</source>
        <translation>Sending the order was cancelled.</translation>
    </message>
    <message>
        <source>Удаление неполного файла с сервера...</source>
        <translation>Removing the incomplete file from the server...</translation>
    </message>
    <message>
        <source>На сервере мог остаться неполный файл «%1»: сервер не дал его удалить. Сообщите об этом получателю заказов, чтобы файл не приняли за заказ.</source>
        <translation>An incomplete file “%1” may be left on the server: the server did not let it be removed. Tell the orders&apos; recipient, so that the file is not taken for an order.</translation>
    </message>
    <message>
        <source>Отправлено %1, ожидание подтверждения сервера...</source>
        <translation>%1 sent, waiting for the server to confirm...</translation>
    </message>
    <message>
        <source>%1: отправка оставлена незавершённой.</source>
        <translation>%1: sending left unfinished.</translation>
    </message>
    <message>
        <source>Отправка заказа</source>
        <translation>Sending the order</translation>
    </message>
    <message>
        <source>Заказ %1 (%2) на сервер %3</source>
        <translation>Order %1 (%2) to server %3</translation>
    </message>
    <message>
        <source>%1: отправка начата.</source>
        <translation>%1: sending started.</translation>
    </message>
    <message>
        <source>Заказ не отправлен: проект не удалось записать для отправки. Сохраните проект и повторите отправку.</source>
        <translation>The order was not sent: the project could not be written for sending. Save the project and send again.</translation>
    </message>
    <message>
        <source>Заказ не отправлен: хранилище паролей не разблокировано, а пароль сервера заказов не введён.</source>
        <translation>Order not sent: the password store was not unlocked and the order server password was not entered.</translation>
    </message>
    <message>
        <source>Отправка заказа: %1 из %2 отправлено</source>
        <translation>Sending the order: %1 of %2 sent</translation>
    </message>
    <message>
        <source>Пароль сервера заказов читается из хранилища паролей...</source>
        <translation>Reading the order server password from the password store...</translation>
    </message>
    <message>
        <source>Заказ не отправлен: хранилище паролей не ответило, а пароль сервера заказов не введён.</source>
        <translation>The order was not sent: the password store did not answer, and the order server password was not entered.</translation>
    </message>
</context>
<context>
    <name>SendOrderProgressDialog</name>
    <message>
        <source>Интернет-заказ</source>
        <translation>Internet order</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Прервать отправку заказа?</source>
        <translation>Stop sending the order?</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>ServerWait</name>
    <message>
        <source>Сервер не отвечает на подключение %1</source>
        <translation>The server has not answered the connection for %1</translation>
    </message>
    <message>
        <source>Сервер не завершает установку защищённого соединения %1</source>
        <translation>The server has not completed the secure connection for %1</translation>
    </message>
    <message>
        <source>Данные не уходят на сервер уже %1 (передано %2 из %3)</source>
        <translation>No data has gone to the server for %1 (%2 of %3 sent)</translation>
    </message>
    <message>
        <source>Сервер принимает данные медленно (передано %1 из %2)</source>
        <translation>The server takes the data slowly (%1 of %2 sent)</translation>
    </message>
    <message>
        <source>Данные не приходят с сервера уже %1 (получено %2 из %3)</source>
        <translation>No data has come from the server for %1 (%2 of %3 received)</translation>
    </message>
    <message>
        <source>Данные не приходят с сервера уже %1 (получено %2)</source>
        <translation>No data has come from the server for %1 (%2 received)</translation>
    </message>
    <message>
        <source>Сервер передаёт данные медленно (получено %1 из %2)</source>
        <translation>The server sends the data slowly (%1 of %2 received)</translation>
    </message>
    <message>
        <source>Сервер передаёт данные медленно (получено %1)</source>
        <translation>The server sends the data slowly (%1 received)</translation>
    </message>
    <message>
        <source>Сервер не отвечает %1</source>
        <translation>The server has not answered for %1</translation>
    </message>
    <message>
        <source>ожидание ещё не более %1</source>
        <translation>waiting at most %1 more</translation>
    </message>
    <message>
        <source>обмен будет прерван через %1: на весь обмен отведено %2</source>
        <translation>the exchange ends in %1: the whole exchange is allowed %2</translation>
    </message>
    <message>
        <source>передача будет прервана через %1: на неё отведено %2</source>
        <translation>the upload ends in %1: it is allowed %2</translation>
    </message>
    <message>
        <source>загрузка будет прервана через %1: на неё отведено %2</source>
        <translation>the download ends in %1: it is allowed %2</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServicesTable</name>
    <message>
        <source>Данные дилера: услуг %1, в форме показаны первые %2</source>
        <translation>Dealer data: %1 services, the form shows the first %2</translation>
    </message>
</context>
<context>
    <name>ShotDialog</name>
    <message>
        <source>Снимок</source>
        <translation>Shot</translation>
    </message>
    <message>
        <source>Новый снимок</source>
        <translation>New shot</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation>Save to file...</translation>
    </message>
    <message>
        <source>Добавить -&gt;</source>
        <translation>Add -&gt;</translation>
    </message>
    <message>
        <source>Снимки проекта</source>
        <translation>Project shots</translation>
    </message>
    <message>
        <source>НовыйСнимок</source>
        <translation>NewShot</translation>
    </message>
    <message>
        <source>Сохранить снимок</source>
        <translation>Save shot</translation>
    </message>
    <message>
        <source>Файлы изображений (*.png)</source>
        <translation>Image files (*.png)</translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <source> - Группа модулей для слота не задана</source>
        <translation> - No module group is set for the slot</translation>
    </message>
    <message>
        <source> - Не найдена группа модулей </source>
        <translation> - Module group not found </translation>
    </message>
    <message>
        <source>(группа) </source>
        <translation>(group) </translation>
    </message>
    <message>
        <source>Поиск в группе модулей несуществующего модуля </source>
        <translation>Looking in the module group for a module that does not exist </translation>
    </message>
    <message>
        <source>- Группа модулей </source>
        <translation>- Module group </translation>
    </message>
    <message>
        <source> содержит модули с одинаковыми названиями во вложенных папках. Модуль: </source>
        <translation> holds modules of the same name in nested folders. Module: </translation>
    </message>
</context>
<context>
    <name>Specification</name>
    <message>
        <source>Спецификация</source>
        <translation>Specification</translation>
    </message>
    <message>
        <source>Проект</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Скидка: </source>
        <translation>Discount: </translation>
    </message>
    <message>
        <source>&amp;Оформить заказ</source>
        <translation>&amp;Make order</translation>
    </message>
    <message>
        <source>Спецификация: нет открытого проекта</source>
        <translation>Specification: no project is open</translation>
    </message>
</context>
<context>
    <name>SpecificationDocument</name>
    <message>
        <source>Шаблон спецификации %1 не прочитан: %2.</source>
        <translation>The specification template %1 was not read: %2.</translation>
    </message>
    <message>
        <source>Несохраненный файл</source>
        <translation>Unsaved file</translation>
    </message>
    <message>
        <source> Файл: </source>
        <translation> File: </translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Метки:&lt;/b&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;Marks:&lt;/b&gt;&lt;br&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>В проекте нет данных дилера: спецификация без них</source>
        <translation>The project has no dealer data: the specification is made without them</translation>
    </message>
    <message>
        <source>Товел Дизайн %1</source>
        <translation>Tovel Design %1</translation>
    </message>
    <message>
        <source>© 2010–%1</source>
        <translation>© 2010–%1</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Итого, руб:</source>
        <translation>Total, RUB:</translation>
    </message>
    <message>
        <source>Итого без скидки, руб:</source>
        <translation>Total before discount, RUB:</translation>
    </message>
    <message>
        <source>Кол.</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Цена со скидкой %1</source>
        <translation>Price less %1</translation>
    </message>
    <message>
        <source>Скидка %1, руб:</source>
        <translation>Discount %1, RUB:</translation>
    </message>
    <message>
        <source>Итого с учетом скидки %1, руб:</source>
        <translation>Total with %1 discount, RUB:</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Файл версии содержимого %1: %2. Переустановите программу. Выход.</source>
        <translation>Content version file %1: %2. Reinstall the program. Exiting.</translation>
    </message>
    <message>
        <source>Товел Дизайн</source>
        <translation>Tovel Design</translation>
    </message>
    <message>
        <source>Журнал сообщений не записывается на диск: %1. До выхода из программы сообщения видны только в окне журнала.</source>
        <translation>The message log is not written to disk: %1. Until the program exits, messages are seen only in the log window.</translation>
    </message>
    <message>
        <source>Версия программы </source>
        <translation>Program version </translation>
    </message>
    <message>
        <source>%1.%2.%3.%4.%5(Base %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программа запущена из папки &quot;</source>
        <translation>Program started from the folder &quot;</translation>
    </message>
    <message>
        <source>&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добро пожаловать в журнал сообщений.</source>
        <translation>Welcome to the message log.</translation>
    </message>
    <message>
        <source>Не удается создать контекст OpenGL, трехмерный вид не может быть показан. Выход.</source>
        <translation>Cannot create an OpenGL context: the 3D view cannot be shown. Exiting.</translation>
    </message>
    <message>
        <source>Выход за пределы памяти</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>std::tr1::bad_weak_ptr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получен сигнал завершения %1 во время запуска: программа закрывается.</source>
        <translation>End signal %1 received during the start: the program closes.</translation>
    </message>
    <message>
        <source>Настройки закрыты без выбора базы: программа закрывается.</source>
        <translation>The options were closed without a catalogue chosen: the program closes.</translation>
    </message>
    <message>
        <source>Шина сеанса рабочего стола (D-Bus) %1 не ответила за %2 с: программа работает без неё, без специальных возможностей и хранилища паролей.</source>
        <translation>The desktop session bus (D-Bus) %1 did not answer within %2 s: the program works without it, without accessibility and the password store.</translation>
    </message>
</context>
<context>
    <name>StartupDialog</name>
    <message>
        <source>Choose action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show at next startup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupUpdateCheck</name>
    <message>
        <source>Обновление программы</source>
        <translation>Program update</translation>
    </message>
    <message>
        <source>Обновление загружено и проверено. Установить его сейчас? Программа будет закрыта.</source>
        <translation>The update has been downloaded and verified. Install it now? The program will close.</translation>
    </message>
    <message>
        <source>Программу установки обновления не удалось запустить.</source>
        <translation>The update installer could not be started.</translation>
    </message>
    <message>
        <source>Проверка обновлений...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>StatusNotice</name>
    <message>
        <source>Скрыть сообщение</source>
        <translation>Hide the message</translation>
    </message>
    <message>
        <source>Журнал...</source>
        <translation>Log...</translation>
    </message>
</context>
<context>
    <name>TextFieldGuard</name>
    <message>
        <source>Вставлено знаков: %1 из %2; остальные %3 не вставлены: поле вмещает не больше %4 знаков.</source>
        <translation>Characters pasted: %1 of %2; the other %3 are not pasted: the field holds at most %4 characters.</translation>
    </message>
    <message>
        <source>Текст не вставлен: в нём %1 знаков, а вставить за раз можно не больше %2.</source>
        <translation>The text is not pasted: it has %1 characters, and at most %2 can be pasted at once.</translation>
    </message>
    <message>
        <source>Текст не вставлен: в нём %1 знаков, а в поле есть место ещё для %2.</source>
        <translation>The text is not pasted: it has %1 characters, and the field has room for %2 more.</translation>
    </message>
</context>
<context>
    <name>Texture</name>
    <message>
        <source>Texture::GetPreview(): Пустая бинарная переменная </source>
        <translation>Texture::GetPreview(): Empty binary value </translation>
    </message>
    <message>
        <source>Неверный формат изображения </source>
        <translation>Invalid image format </translation>
    </message>
</context>
<context>
    <name>TextureWorker</name>
    <message>
        <source>Настройка текстур OpenGL</source>
        <translation>Setting up OpenGL textures</translation>
    </message>
    <message>
        <source>Загрузка текстур из папки &quot;</source>
        <translation>Loading textures from folder &quot;</translation>
    </message>
    <message>
        <source>Текстура с именем &quot;</source>
        <translation>Texture named &quot;</translation>
    </message>
    <message>
        <source>&quot; уже существует</source>
        <translation>&quot; already exists</translation>
    </message>
    <message>
        <source>TextureWorker::find: Обращение к незагруженной текстуре &quot;</source>
        <translation>TextureWorker::find: Access to a texture that is not loaded &quot;</translation>
    </message>
</context>
<context>
    <name>TipsDialog</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 more unread)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 more fresh)</source>
        <translation> (%1 more new)</translation>
    </message>
</context>
<context>
    <name>TipsDownloader</name>
    <message>
        <source>downloading tips from: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>got tips file of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл советов на сервере пуст. Сообщите об этом поставщику.</source>
        <translation>The tips file on the server is empty. Tell your supplier.</translation>
    </message>
    <message>
        <source>Советы не загружены.</source>
        <translation>The tips were not downloaded.</translation>
    </message>
    <message>
        <source>Советы не загружены: соединение с сервером советов не установлено.</source>
        <translation>The tips were not downloaded: no connection to the tips server.</translation>
    </message>
    <message>
        <source>Советы не загружены: вход на сервер советов не выполнен.</source>
        <translation>The tips were not downloaded: could not log in to the tips server.</translation>
    </message>
    <message>
        <source>Загрузка советов</source>
        <translation>Tips download</translation>
    </message>
    <message>
        <source>Хранилище паролей заблокировано, пароль сервера советов из него не прочитан; ради советов программа не просит его разблокировать.</source>
        <translation>The password keyring is locked, so the tips server&apos;s password was not read from it; the program does not ask to unlock it for the tips.</translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно, а пароль сервера советов не задан в файле установки.</source>
        <translation>The password keyring is unavailable, and the installation&apos;s file gives no password for the tips server.</translation>
    </message>
    <message>
        <source>Пароль сервера советов не задан: его даёт файл установки программы. Сообщите об этом поставщику.</source>
        <translation>The tips server password is not set: the program&apos;s installation file supplies it. Tell your supplier.</translation>
    </message>
    <message>
        <source>Сервер советов не указан: его задаёт %1.</source>
        <translation>No tips server is set: it comes from %1.</translation>
    </message>
</context>
<context>
    <name>TransferOutcome</name>
    <message>
        <source>сообщение библиотеки FTP: %1</source>
        <translation>the FTP library says: %1</translation>
    </message>
</context>
<context>
    <name>TvgReader</name>
    <message>
        <source>заголовок обрывается: %1 байт из %2</source>
        <translation>the header ends early: %1 bytes of %2</translation>
    </message>
    <message>
        <source>отрицательное число в заголовке: %1 = %2</source>
        <translation>negative number in the header: %1 = %2</translation>
    </message>
    <message>
        <source>данные обрываются: по заголовку нужно %1 байт, есть %2</source>
        <translation>the data end early: the header needs %1 bytes, there are %2</translation>
    </message>
    <message>
        <source>число нормалей %1 больше числа углов треугольников и вершин (%2)</source>
        <translation>%1 normals, more than the triangle corners and vertices (%2)</translation>
    </message>
    <message>
        <source>группа материала %1: отрицательное число треугольников %2</source>
        <translation>material group %1: negative triangle count %2</translation>
    </message>
    <message>
        <source>группы материалов занимают %1 треугольников из %2: лишние отброшены</source>
        <translation>the material groups take %1 triangles of %2: the rest are dropped</translation>
    </message>
    <message>
        <source>треугольник %1: индекс вершины %2 вне 0..%3</source>
        <translation>triangle %1: vertex index %2 outside 0..%3</translation>
    </message>
    <message>
        <source>%1 индексов текстурных координат вне массива: взято (0, 0)</source>
        <translation>%1 texture coordinate indices outside the array: (0, 0) is used</translation>
    </message>
    <message>
        <source>%1 индексов нормалей вне массива: взята нормаль грани</source>
        <translation>%1 normal indices outside the array: the face normal is used</translation>
    </message>
    <message>
        <source>ребро %1: индекс вершины (%2, %3) вне 0..%4</source>
        <translation>edge %1: vertex index (%2, %3) outside 0..%4</translation>
    </message>
    <message>
        <source>ребро %1: первый треугольник %2 вне 0..%3</source>
        <translation>edge %1: first triangle %2 outside 0..%3</translation>
    </message>
    <message>
        <source>ребро %1: второй треугольник %2 вне 0..%3</source>
        <translation>edge %1: second triangle %2 outside 0..%3</translation>
    </message>
    <message>
        <source>нет данных для чтения</source>
        <translation>no data to read</translation>
    </message>
</context>
<context>
    <name>TvpFilePreview</name>
    <message>
        <source>&lt;center&gt;&lt;u&gt;Только чтение&lt;/u&gt;&lt;/center&gt;</source>
        <translation>&lt;center&gt;&lt;u&gt;Read only&lt;/u&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm dddd dd.MM.yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Designer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>Добавление модуля</source>
        <translation>Adding module</translation>
    </message>
    <message>
        <source>Установка элемента</source>
        <translation>Mounting element</translation>
    </message>
    <message>
        <source>Отзеркаливание</source>
        <translation>Mirroring</translation>
    </message>
    <message>
        <source>Deleting module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удаление элемента</source>
        <translation>Deleting element</translation>
    </message>
    <message>
        <source>Удаление модуля</source>
        <translation>Deleting module</translation>
    </message>
    <message>
        <source>Поворот модуля</source>
        <translation>Rotating module</translation>
    </message>
    <message>
        <source>Поворот модуля на 90°</source>
        <translation>Rotating module by 90°</translation>
    </message>
    <message>
        <source>Вставка модуля</source>
        <translation>Pasting module</translation>
    </message>
    <message>
        <source>Mirroring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перемещение модуля</source>
        <translation>Moving module</translation>
    </message>
    <message>
        <source>Замена варианта</source>
        <translation>Exchanging variant</translation>
    </message>
    <message>
        <source>Выбор цвета</source>
        <translation>Choosing colour</translation>
    </message>
    <message>
        <source>Смена цветовой конфигурации</source>
        <translation>Changing colour configuration</translation>
    </message>
    <message>
        <source>Переключение света</source>
        <translation>Switching light</translation>
    </message>
    <message>
        <source>Параметры комнаты</source>
        <translation>Room settings</translation>
    </message>
    <message>
        <source>%1 «%2»</source>
        <translation>%1 “%2”</translation>
    </message>
    <message>
        <source>Применение материала</source>
        <translation>Applying material</translation>
    </message>
    <message>
        <source>Данные заказа</source>
        <translation>Order data</translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Параметры проекта</source>
        <translation>Project options</translation>
    </message>
    <message>
        <source>Замена данных дилера</source>
        <translation>Replacing dealer data</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Сервер обновлений не указан в настройках.</source>
        <translation>The update server is not set in the settings.</translation>
    </message>
    <message>
        <source>Адрес сервера обновлений «%1» в настройках не распознан.</source>
        <translation>The update server address &quot;%1&quot; in the settings is not recognised.</translation>
    </message>
    <message>
        <source>Сервер обновлений</source>
        <translation>Update server</translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно, а пароль сервера обновлений не введён.</source>
        <translation>The password store is unavailable and no update server password was entered.</translation>
    </message>
    <message>
        <source>Пароль сервера обновлений не введён.</source>
        <translation>No password for the update server was given.</translation>
    </message>
    <message>
        <source>Проверка обновлений отменена.</source>
        <translation>Update check cancelled.</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing directory...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login success</source>
        <translation>Logged in</translation>
    </message>
    <message>
        <source>Directory changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получен список доступных обновлений</source>
        <translation>The list of available updates was received</translation>
    </message>
    <message>
        <source>List of the aviable updates was recieved.</source>
        <translation>The list of available updates was received.</translation>
    </message>
    <message>
        <source>New updates not found</source>
        <translation>No new updates found</translation>
    </message>
    <message>
        <source>User does not attept to install update</source>
        <translation>The user declined to install the update</translation>
    </message>
    <message>
        <source>Ошибка открытия файла на запись обновления!</source>
        <translation>The update file could not be opened for writing!</translation>
    </message>
    <message>
        <source>Update downloaded successful.</source>
        <translation>The update was downloaded.</translation>
    </message>
    <message>
        <source>Обновление не удалось сохранить на диск: %1.</source>
        <translation>The update could not be saved on disk: %1.</translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно, а пароль сервера обновлений не задан.</source>
        <translation>The password store is unavailable and no password of the update server is set.</translation>
    </message>
    <message>
        <source>Пароль сервера обновлений не задан.</source>
        <translation>No password of the update server is set.</translation>
    </message>
    <message>
        <source>Вход на сервер обновлений не выполнен.</source>
        <translation>Could not log in to the update server.</translation>
    </message>
    <message>
        <source>Переход в папку обновлений не выполнен.</source>
        <translation>Could not change to the updates folder.</translation>
    </message>
    <message>
        <source>Список обновлений не получен.</source>
        <translation>The list of updates was not received.</translation>
    </message>
    <message>
        <source>Подпись обновления %1 не загружена.</source>
        <translation>The signature of update %1 was not downloaded.</translation>
    </message>
    <message>
        <source>Обновление %1 не загружено.</source>
        <translation>Update %1 was not downloaded.</translation>
    </message>
    <message>
        <source>Соединение с сервером обновлений не установлено.</source>
        <translation>No connection to the update server.</translation>
    </message>
    <message>
        <source>Установка защищённого соединения...</source>
        <translation>Setting up a secure connection...</translation>
    </message>
    <message>
        <source>Проверка обновлений: предыдущая проверка отменена ради новой.</source>
        <translation>Update check: the earlier check was cancelled for the new one.</translation>
    </message>
    <message>
        <source>Проверка обновлений</source>
        <translation>Update check</translation>
    </message>
    <message>
        <source>В списке обновлений записей: %1; в журнале показаны первые %2.</source>
        <translation>Entries in the list of updates: %1; the log shows the first %2.</translation>
    </message>
    <message>
        <source>Файл обновления %1 (%2) больше допустимого (%3) и не был загружен. Сообщите об этом поставщику.</source>
        <translation>The update file %1 (%2) is larger than allowed (%3) and was not downloaded. Tell your supplier.</translation>
    </message>
    <message>
        <source>Обновление %1 не прошло проверку подлинности: его подпись не совпадает. Обновление удалено и не запущено. Повторите проверку обновлений позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation>Update %1 failed its authenticity check: its signature does not match. The update was deleted and not started. Check for updates again later; if the error recurs, tell your supplier.</translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано, а пароль сервера обновлений не введён.</source>
        <translation>The password keyring was not unlocked, and no password for the update server was entered.</translation>
    </message>
    <message>
        <source>Обновления не проверены: хранилище паролей заблокировано. Проверка из меню «Справка» попросит его разблокировать.</source>
        <translation>Updates not checked: the password keyring is locked. A check from the Help menu will ask to unlock it.</translation>
    </message>
    <message>
        <source>Обновление %1 не загружено: на сервере нет его подписи (%1.sig), без неё подлинность обновления проверить нельзя. Сообщите об этом поставщику.</source>
        <translation>Update %1 was not downloaded: the server has no signature for it (%1.sig), without which the update cannot be verified. Tell your supplier.</translation>
    </message>
    <message>
        <source>Обновления не проверены. %1 Пароль будет спрошен при проверке обновлений из меню.</source>
        <translation>Updates were not checked. %1 The password is asked for when you check for updates from the menu.</translation>
    </message>
    <message>
        <source>Обновление %1: в списке его размер %2 байт, больше допустимого для обновления (%3 байт); не загружено.</source>
        <translation>Update %1: listed with %2 bytes, more than an update may have (%3 bytes); not downloaded.</translation>
    </message>
    <message>
        <source>Обновление %1: его подписи в списке нет, обновление не предложено.</source>
        <translation>Update %1: its signature is not listed; the update is not offered.</translation>
    </message>
    <message>
        <source>Обновление %1: его подпись не загружена (%2).</source>
        <translation>Update %1: its signature was not downloaded (%2).</translation>
    </message>
    <message>
        <source>Обновление %1: подпись не совпадает с загруженным файлом.</source>
        <translation>Update %1: the signature does not match the downloaded file.</translation>
    </message>
    <message>
        <source>Обновления не проверены: хранилище паролей не ответило. Проверка из меню «Справка» спросит пароль или прочтёт его, когда хранилище ответит.</source>
        <translation>Updates were not checked: the password store did not answer. A check from the Help menu will ask for the password, or read it once the store answers.</translation>
    </message>
    <message>
        <source>Хранилище паролей не ответило, а пароль сервера обновлений не введён.</source>
        <translation>The password store did not answer, and the update server password was not entered.</translation>
    </message>
</context>
<context>
    <name>UpdateOfferDialog</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program update found.

File: %1
Size: %2

Strongly recomended to download and install it.
Do you want to download it?</source>
        <translation>A program update was found.

File: %1
Size: %2

Downloading and installing it is strongly recommended.
Do you want to download it?</translation>
    </message>
</context>
<context>
    <name>ValueField</name>
    <message>
        <source>Значение показано не целиком. Оно сохраняется целиком, пока его не заменят новым.</source>
        <translation>The value is not shown whole. It is kept whole until it is replaced by a new one.</translation>
    </message>
    <message>
        <source>Значение слишком длинное для этого поля: показано его начало. Пометка об обрезке стоит в поле за остальное: пока она на месте, остальное сохраняется целиком; сотрите её, и останется только то, что видно в поле. Очистить поле или заменить значение можно как обычно.</source>
        <translation>The value is too long for this field: its beginning is shown. The note of the cut stands in the field for the rest: while it is there, the rest is kept whole; erase it, and only what the field shows remains. The field can be cleared or its value replaced as usual.</translation>
    </message>
</context>
<context>
    <name>Version</name>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>файл не начинается с номера версии содержимого</source>
        <translation>the file does not start with a content version number</translation>
    </message>
</context>
<context>
    <name>WhereToBuyDialog</name>
    <message>
        <source>Где купить?</source>
        <translation>Where to buy?</translation>
    </message>
    <message>
        <source>Невозможно прочитать файл %1:
%2.</source>
        <translation>Cannot read the file %1:
%2.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;5&apos; color=&apos;#555555&apos;&gt;Где купить?&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;5&apos; color=&apos;#555555&apos;&gt;Where to buy?&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Магазины&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Shops&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Выберите город&lt;/font&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Choose a city&lt;/font&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Интернет-магазин</source>
        <translation>Online shop</translation>
    </message>
    <message>
        <source>Ищем партнеров &lt;br&gt; в городе &lt;b&gt;%1&lt;/b&gt; &lt;br&gt;&lt;br&gt; Официальное &lt;br&gt; представительство &lt;br&gt; фабрики в г. Москва: &lt;br&gt; </source>
        <translation>We are looking for partners &lt;br&gt; in &lt;b&gt;%1&lt;/b&gt; &lt;br&gt;&lt;br&gt; The factory&apos;s &lt;br&gt; official office &lt;br&gt; in Moscow: &lt;br&gt; </translation>
    </message>
    <message>
        <source>тел.: %1 &lt;br&gt; факс: %2</source>
        <translation>phone: %1 &lt;br&gt; fax: %2</translation>
    </message>
</context>
<context>
    <name>WrapDialog</name>
    <message>
        <source>Wrapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> °</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XbelTree</name>
    <message>
        <source>Магазин</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>Метро</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Изображение</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Карта проезда</source>
        <translation>Route map</translation>
    </message>
    <message>
        <source>Товел. Где купить?</source>
        <translation>Tovel. Where to buy?</translation>
    </message>
    <message>
        <source>Неправильный файл.</source>
        <translation>Invalid file.</translation>
    </message>
    <message>
        <source>Ошибка на линии %1, колонка %2:
%3</source>
        <translation>Error at line %1, column %2:
%3</translation>
    </message>
    <message>
        <source>The file is not an XBEL version 1.0 file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;магазин&gt;</source>
        <translation>&lt;shop&gt;</translation>
    </message>
    <message>
        <source>parameter entities are not accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an entity expands too far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entities expand too far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>elements are nested too deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element has too many attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>карта на Яндексе</source>
        <translation>map on Yandex</translation>
    </message>
    <message>
        <source>(нужен Интернет)</source>
        <translation>(needs the Internet)</translation>
    </message>
    <message>
        <source>Название не указано</source>
        <translation>Name not given</translation>
    </message>
    <message>
        <source>(м. %1)</source>
        <translation>(metro %1)</translation>
    </message>
</context>
<context>
    <name>tvp</name>
    <message>
        <source>the text would take too long to lay out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text has too many pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blocks or tables are nested too deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>он больше %1 байт</source>
        <translation>it is larger than %1 bytes</translation>
    </message>
    <message>
        <source>заполненный, он слишком велик</source>
        <translation>filled in, it is too large</translation>
    </message>
    <message>
        <source>в нём больше %1 страниц</source>
        <translation>it has more than %1 pages</translation>
    </message>
    <message>
        <source>Шаблон %1 не прочитан: %2</source>
        <translation>Template %1 not read: %2</translation>
    </message>
    <message>
        <source>the text would take too many pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text would take in what follows it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… [обрезано символов: %1]</source>
        <translation>… [%1 characters cut]</translation>
    </message>
</context>
<context>
    <name>tvp::PrintJobsWindow</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Задание «%1» передаётся на принтер «%2»</source>
        <translation>The job “%1” is being sent to the printer “%2”</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 из %2 КБ</source>
        <translation>%1 of %2 KB</translation>
    </message>
</context>
</TS>
