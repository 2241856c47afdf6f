<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AccountingExport</name>
    <message>
        <source>В проекте нет данных дилера: выгрузка без них</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаблон выгрузки %1 после заполнения слишком велик: файл DATA.TXT не записан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не прочитан шаблон выгрузки %1 (%2): файл DATA.TXT не записан</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnimationList</name>
    <message>
        <source>Calling addAnimation while tick function is working.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssemblingListDialog</name>
    <message>
        <source>Save to PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Монтажный лист: схема %1 размером %2 x %3 обрезана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(поставляется бесплатно)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Монтажный лист: у модуля нет фотографии: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Монтажный лист</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать монтажный лист.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] Сборка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, заказ № %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Base</name>
    <message>
        <source>Не найден файл базы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно загрузить базу, возможно формат файла неверен или не поддерживается текущей версией программы</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseTreeItem</name>
    <message>
        <source> - Картинка папки не является изображением PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Корневая папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Тип папки неизвестен (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> обнаружен флаг видимости дочерней папки, отличающийся от -1, папка всё равно будет скрыта.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomHeightRule</name>
    <message>
        <source> - третий аргумент должен быть числом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - команда требует как минимум 3 аргументов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - второй аргумент должен быть greater или less</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BusyProgress</name>
    <message>
        <source>Составляется документ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел Дизайн</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChoosePixmapDialog</name>
    <message>
        <source>Рисунок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить из буфера обмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать рисунка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать рисунок.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунок в натуральную величину</source>
        <translation type="unfinished"></translation>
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
        <translation>Строки слева</translation>
    </message>
    <message>
        <source>Right Strings</source>
        <translation>Строки справа</translation>
    </message>
</context>
<context>
    <name>CustomMaterialItem</name>
    <message>
        <source>Текущий</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DDValFile</name>
    <message>
        <source>данные больше 2 ГБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDValFile::Save: Невозможно сохранить ddval-файл как </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDValFile::Save: Невозможно открыть устройство</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDValFile::Save: Невозможно записать на устройство: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно загрузить ddval-файл </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подтип открываемого ddval файла (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>) не совпадает с ожидаемым (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: размер или контрольная сумма данных не совпадают с заголовком (в заголовке %2 байт, CRC %3; прочитано %4 байт, CRC %5, лишних байт %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>данные обрываются раньше конца</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>недопустимая длина имени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нечётная длина имени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>слишком глубокая вложенность папок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>недопустимое число значений: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>недопустимый размер значения: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>недопустимое число папок: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открываемый файл не является корректным ddval файлом. Префикс (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия формата открываемого ddval файла больше, чем поддерживаемая системой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён или это не файл программы (заголовок не распознан)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл записан более новой версией программы (версия формата %1); обновите программу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это файл другого вида (&quot;%1&quot; вместо &quot;%2&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: размер или контрольная сумма данных не совпадают с записанными в нём, часть данных может быть искажена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: он обрезан на %1-м байте, раньше конца заголовка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: он обрезан, данные обрываются раньше конца</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: данные искажены (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка чтения с диска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: версия формата в заголовке (%2) искажена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: заголовок искажён, часть данных может быть искажена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: имя значения дано в одной папке дважды, повторов: %2; первый в папке %3, имя %4; взято первое значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в папке %1 значение %2 записано дважды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: %1; взято первое из них, второе не прочитано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: %1 (повторённых имён значений в файле: %2); взято первое значение каждого имени, повторы не прочитаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: имя папки дано в одной папке дважды, повторов: %2; первый в папке %3, имя %4; взята первая папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в папке %1 папка %2 записана дважды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: %1; взята первая из них, вторая не прочитана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён: %1 (повторённых имён папок в файле: %2); взята первая папка каждого имени, повторы не прочитаны</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeDialog</name>
    <message>
        <source>Выберите дату и время</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DealerData</name>
    <message>
        <source>руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% от суммы заказа без скидки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>руб./км</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные дилера: символ &quot;|&quot; в поле %1 таблицы сроков заменён на &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить копию %1:
%2.
Данные дилера не записаны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1:
%2.
Прежние данные дилера не изменены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>— (в данных дилера не задана %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>— (в данных дилера не заданы %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цена услуги «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>коэффициент линии «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>— (в данных дилера не задан %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена доставки до дверей подъезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена проноса заказа от машины до дверей подъезда более 10 м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена доставки до дверей подъезда за пределами города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена подъема заказа без лифта за этаж</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена подъема каждого нелифтуемого элемента за этаж</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена подъема заказа на один этаж (лифт между этажами)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена сборки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Минимальная сумма заказа для минимальной (бесплатной) цены доставки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена доставки, если стоимость заказа меньше минимальной</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена загородной сборки</source>
        <translation></translation>
    </message>
    <message>
        <source>ценовой коэффициент</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DealerInfoDialog</name>
    <message>
        <source>Данные дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Реквизиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название торгующей организации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Логотип...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Улица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сектор города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Центр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Север</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восток</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Юг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Схема проезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес склада магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цены и константы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ценовой коэффициент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Способ округления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Арифметическое (1.4 ~ 1, 1.5 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В сторону меньшего (1.9 ~ 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ценовые коэффициенты для отдельных линий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список цен и констант</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы можете изменять данные в столбце &quot;Значение&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размерность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разбивать Минимальную сумму доставки на доставку/сборку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Услуги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительные услуги по сборке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы можете изменить наименование услуги и её цену</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Услуга</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена (руб.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При создании модули разделены на категории 1, 2, 3, ..., 10.  
Здесь вы можете установить метку  для каждой категории, которая будет 
отображаться рядом с шифром модуля в таблице спецификации;
а также текст сноски под таблицей,  который представляет собой 
примечание к данной категории модулей. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст сноски</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохраненные в проекте данные дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Символ &quot;|&quot; в метке или тексте сноски категории %1 заменен на &quot;/&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Станция метро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В сторону большего (1.1 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные дилера, сохранённые в проекте, только показываются: изменить их здесь нельзя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение «%1» не цена: «%2». Введите число от 0 до %3, например 1500 или 2,5, или оставьте ячейку пустой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ценовой коэффициент не задан. Введите число от 0 до %1, например 1,15.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ценовой коэффициент не число от 0 до %1: «%2». Введите, например, 1,15.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DefRoomDialog</name>
    <message>
        <source>Параметры комнаты</source>
        <translation>Параметры комнаты</translation>
    </message>
    <message>
        <source>Room dimensions</source>
        <translation>Размеры комнаты</translation>
    </message>
    <message>
        <source>Width (X axis):</source>
        <translation>Ширина (ось X):</translation>
    </message>
    <message>
        <source> м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length (Y axis):</source>
        <translation>Длина (ось Y):</translation>
    </message>
    <message>
        <source>Height (Z axis):</source>
        <translation>Высота (ось Z):</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Стены</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Потолок</translation>
    </message>
    <message>
        <source>Show this window at creating new project</source>
        <translation>Показывать это окно при создании нового проекта</translation>
    </message>
    <message>
        <source>&lt;Flat shading&gt;</source>
        <translation>&lt;Сплошная заливка&gt;</translation>
    </message>
</context>
<context>
    <name>DefaultRoom</name>
    <message>
        <source>DefaultRoom::CreateLampInstance() в базе не задан модуль люстры.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultRoom::CreateLampInstance() модуль люстры не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Комната: значение %1 длиной %2 байт вместо %3 пропущено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Комната: значение %1 содержит нечисловые значения и пропущено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Комната: размеры %1 × %2 × %3 м не годятся (каждая сторона не меньше %4 м), остаются прежние</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Комната: значение lineStep не число, остаётся прежнее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultRoom::Load() модуль люстры не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка создания m_pFloorPBuffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка создания m_pCeilingPBuffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка создания m_pWallPBuffers#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тени системой не поддерживаются</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размеры комнаты в файле повреждены; комната показана размером %1 × %2 × %3 м.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвета, шаг сетки или раскладка текстур комнаты в файле повреждены; вместо них взяты значения по умолчанию.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeliveryAndAssemblingForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;Заказ &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p dir=&quot;rtl&quot;&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;№&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>от</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>27.02.2009 15:01:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Дизайнер&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Контакты клиента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ФИО&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>Моб. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дом. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Раб. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Доставка&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На адрес клиента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не нужна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость доставки до дверей подъезда в пределах города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 р.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес доставки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Город&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Улица&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Дом&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Квартира</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подъезд</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Код</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Этаж</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Станция метро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сектор города&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Центр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Север</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восток</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Юг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обязательно оставить схему проезда!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Схема проезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость доставки до дверей подъезда за пределами города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость услуги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>руб./км</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>×</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> км</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0,00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Пронос заказа от машины до подъезда (расстояние &amp;gt; 10м)&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нужен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не нужен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость услуги </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого за доставку:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Подъем на этаж&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Лифт&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет лифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пассажирский лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Грузовой лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лифт между этажами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подъем заказа без лифта: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 этажей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подъем нелифтуемых элементов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> элементов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подъем на один этаж:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого за подъем на этаж:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сборка&lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нужна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость сборки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость загородной сборки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Высота потолков:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> см</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительные услуги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вы можете изменять данные в столбце &quot;Количество&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Услуга</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Количество</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого за сборку:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В проекте нет данных дилера: цены доставки и сборки равны 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Самовывоз из магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Самовывоз со склада магазина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость мебели без скидки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость мебели со скидкой:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость мебели без скидки </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого за дополнительные услуги:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого за доставку, подъем и сборку:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого к оплате за мебель и услуги:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скидка %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В данных дилера не заданы цены (не число, меньше нуля или слишком велико): %1. Что считается по ним, не рассчитано; исправьте их в данных дилера.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditSourceDialog</name>
    <message>
        <source>Edit source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Сервер:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Пользователь:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>Сертификат:</translation>
    </message>
    <message>
        <source>The server&apos;s certificate or its authority (PEM); empty: the system&apos;s certificates</source>
        <translation>Сертификат сервера или его центра сертификации (PEM); пусто: сертификаты системы</translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off: the password and the data may go unencrypted to a server without TLS</source>
        <translation>Снят: пароль и данные могут уйти серверу без TLS незашифрованными</translation>
    </message>
    <message>
        <source>Encrypted connection (TLS) only</source>
        <translation>Только с шифрованием (TLS)</translation>
    </message>
</context>
<context>
    <name>ExceptionHandler</name>
    <message>
        <source>Критическая ошибка!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Во время работы программы произошла критическая ошибка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Смотрите последний файл журналирования в папке logs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Критическая ошибка! Выход из программы (сигнал %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExploreBaseWindow</name>
    <message>
        <source>Table</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Иконки</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Need to fill almost one field.</source>
        <translation>Нужно заполнить хотя бы одно поле.</translation>
    </message>
</context>
<context>
    <name>ExploreForm</name>
    <message>
        <source>Explore</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Folder tree</source>
        <translation>Дерево папок</translation>
    </message>
    <message>
        <source>Дерево базы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Шифр</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Ключевые слова</translation>
    </message>
    <message>
        <source>Например:&lt;br&gt;&lt;b&gt;тумба ТВ&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Например:&lt;br&gt;&lt;b&gt;Ниверса Мольвен&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>from</source>
        <translation>от</translation>
    </message>
    <message>
        <source>to</source>
        <translation>до</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Значение &lt;b&gt;0&lt;/b&gt; означает отсутствие ограничения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Размер иконок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перетащите изображения модуля в окно просмотра комнаты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фото</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шифр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ш</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Г</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileErrorCause</name>
    <message>
        <source>файл не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>папка %1 не найдена (удалена, переименована или отключена)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выберите другую папку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не является папкой (это файл)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выберите другое имя файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>диск с папкой %1 доступен только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохраните файл на другой диск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл защищён от записи (только для чтения)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>снимите защиту или сохраните файл под другим именем</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на чтение этого файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на запись в этот файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на удаление этого файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохраните файл под другим именем или в другую папку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на чтение папки %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на запись в папку %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на изменение папки %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохраните файл в другую папку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на диске не хватает места</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>освободите место или сохраните файл на другой диск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>имя файла или путь к нему слишком длинные</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выберите имя короче</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>диск не дал прочитать данные (он неисправен или отключён)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>диск не дал записать данные (он неисправен или отключён)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не удаётся прочитать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка записи на диск</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <source>Сервер %1 не найден. Проверьте адрес сервера в настройках и подключение к Интернету.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 отказал в соединении. Проверьте адрес и порт сервера в настройках.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не является доверенным%2. Укажите сертификат сервера в настройках учётной записи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 отклонил имя пользователя или пароль.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл сертификата «%1» не удаётся прочитать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле «%1» нет сертификата в формате PEM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой файл в настройках учётной записи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите файл сертификата в настройках учётной записи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл сертификата учётной записи не удаётся использовать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменено пользователем.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передача файла (%1) не уложилась в отведённые ей %2: сервер принимал данные медленнее %3/с. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка файла (%1) не уложилась в отведённые ей %2: сервер отдавал данные медленнее %3/с. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверьте подключение к Интернету и повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера в настройках и подключение к Интернету; если они верны, повторите попытку позже.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 перестал отвечать. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера в настройках: он должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера в настройках; если они верны, сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет прав на запись в папку «%1» на сервере. Попросите поставщика разрешить вашей учётной записи запись в эту папку.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передача прервана: сервер не подтвердил получение файла целиком. Повторите отправку; если обрыв повторится, проверьте подключение к Интернету или сообщите о нём поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл на сервере больше допустимого. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл на сервере %1 не найден. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 ответил не так, как предписывает протокол FTP, и обмен прекращён. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 передавал данные так медленно, что передача не уложилась в отведённое время. Проверьте подключение к Интернету и повторите попытку позже.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка обмена с сервером %1. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверьте имя пользователя в настройках учётной записи; пароль программа спросит при следующей попытке.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверьте имя пользователя и пароль.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список файлов на сервере %1 не получен за отведённые ему %2: сервер передавал его медленнее %3/с. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список файлов на сервере %1 больше допустимого (%2). Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обмен с сервером %1 не уложился в отведённые ему %2: сервер отвечал или передавал данные слишком медленно. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные не уходили на сервер %1 в течение %2 (передано %3 из %4): сервер принимает их слишком медленно или перестал принимать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные не приходили с сервера %1 в течение %2 (получено %3 из %4): сервер передаёт их слишком медленно или перестал передавать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные не приходили с сервера %1 в течение %2 (получено %3): сервер передаёт их слишком медленно или перестал передавать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные файла дольше допустимого не шли между программой и сервером %1: сервер передаёт или принимает их слишком медленно или перестал. Проверьте подключение к Интернету и повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль для сервера %1 не задан, поэтому вход на сервер не выполнялся. Укажите пароль в настройках учётной записи.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 назвал для передачи данных адрес, к которому не удалось подключиться. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 разорвал соединение. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер не предлагает шифрование (TLS), поэтому пароль не отправлен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обмен без шифрования можно разрешить параметром %1=false в разделе [options] файла install.ini в папке программы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обмен без шифрования можно разрешить в окне «%1», кнопка «%2»: снимите флажок «%3» и нажмите OK в обоих окнах.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На сервере %1 не хватило места для файла (ответ сервера %2). Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 не принял файл: на передачу он ответил ошибкой (ответ сервера %2). Повторите отправку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 ответил, но не завершил установку защищённого соединения (TLS). Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка «%1» на сервере не найдена или закрыта для вашей учётной записи. Проверьте папку в настройках учётной записи или узнайте правильную папку у поставщика.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверьте имя пользователя и пароль: параметры %1 и %2 раздела [options] файла install.ini в папке программы; если они верны, сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>параметр %1 раздела [options] файла install.ini в папке программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл сертификата «%1» не подходит для проверки сервера %2. Укажите другой файл (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите файл сертификата (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 не найден. Проверьте адрес сервера (%2) и подключение к Интернету.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 отказал в соединении. Проверьте адрес и порт сервера (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 не ответил вовремя. Проверьте адрес и порт сервера (%2) и подключение к Интернету; если они верны, повторите попытку позже.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сертификат сервера %1 не является доверенным%2. Укажите файл сертификата сервера (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сертификат сервера выдан для другого имени%2, а не для %1. Проверьте адрес сервера (%3): он должен совпадать с именем в сертификате; если адрес верен, сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером %1. Проверьте адрес и порт сервера (%2); если они верны, сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка «%1» на сервере не найдена или закрыта для вашей учётной записи. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль для сервера %1 не задан, поэтому вход на сервер не выполнялся. Укажите пароль (%2) или сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Примечание: сервер %1 не поддерживает шифрование, пароль и данные переданы открытым текстом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 принял вход по защищённому соединению (TLS), но отказался шифровать передачу данных, поэтому данные не переданы. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передача файла с сервера %1 прервалась: получено %2 из %3. Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 ответил, что файл принят (ответ сервера %2), ещё до того, как получил его данные: приём файла не подтверждён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 ответил, что передача окончена (ответ сервера %2), так и не передав данных.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил приём файла, но сохранил только %2 из %3: файл принят не целиком.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил приём файла, когда ему было передано только %2 из %3: файл принят не целиком.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил передачу файла, когда было получено только %2 из %3: файл получен не целиком.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 не подтвердил передачу файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторите попытку позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер %1 подтвердил приём файла, но закрыл соединение, не дочитав данные: файл принят не целиком.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GLView</name>
    <message>
        <source>Инициализация OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инициализация шрифта по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Треугольников: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Геометрий: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестная OpenGL ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перетаскиваемая конфигурация не относится ни к одному модулю</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - модуль не загружен и не может быть установлен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GLView::dragMoveEvent finished (!pParent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выделить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить модуль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выделить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Материал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Материал: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Материал: нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инициализация p-буфера.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Элемент «%1» не будет установлен: у выделенного модуля нет свободного места для него</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль «%1» не поставлен: перетаскивание отменено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Элемент «%1» не установлен: перетаскивание отменено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Элемент «%1» не установлен: здесь его не принимает ни одно свободное место</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry::InitFromTVG: сетка не прочитана: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использована текстура ID=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстуры не применяются</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlFont</name>
    <message>
        <source>GlFontCreate: нет контекста OpenGL, шрифт не создан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GlFontCreate: не удалось создать списки отображения шрифта</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWidget</name>
    <message>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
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
        <translation>Запуск...</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>Инициализация</translation>
    </message>
    <message>
        <source>Updates checking</source>
        <translation>Проверка обновлений</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;%1</source>
        <translation>&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль сервера обновлений читается из хранилища паролей...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallerWriter</name>
    <message>
        <source>имя файла обновления &quot;%1&quot; недопустимо</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не является папкой этого пользователя (это файл, ссылка или чужая папка); удалите её, и программа создаст папку заново</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл обновления не открыт</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeptProjectEntries</name>
    <message>
        <source>(модуль не указан)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — %2 шт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>и ещё модулей: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В базе нет модулей, которые стоят в проекте:

%1

Эта мебель не показана, но она сохранена в файле проекта и при сохранении будет записана в него без изменений.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (слот %2 модуля %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (люстра комнаты)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Light</name>
    <message>
        <source> - Недопустимый угол конуса светильника (spotCutOff = %1), взят %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinePricesDialog</name>
    <message>
        <source>Ценовые коэффициенты для отдельных линий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Линия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ценовой коэффициент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент линии «%1» не число от 0 до %3: «%2». Введите, например, 1,15, или 0 для общего коэффициента.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogWidget</name>
    <message>
        <source>Журнал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предупреждение: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторов строки выше: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл журнала %1 не удаётся создать: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Perspective</source>
        <translation>Перспектива</translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation>Ортогональная</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Спереди</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Сзади</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Realistic</source>
        <translation>Реалистичный</translation>
    </message>
    <message>
        <source>Realistic +</source>
        <translation>Реалистичный +</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Чёрно-белый</translation>
    </message>
    <message>
        <source>Black &amp; White +</source>
        <translation>Чёрно-белый +</translation>
    </message>
    <message>
        <source>Wire</source>
        <translation>Каркас</translation>
    </message>
    <message>
        <source>NewProject</source>
        <translation>Новый проект</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранение файла</translation>
    </message>
    <message>
        <source>Открытие файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открываемый файл содержит данные дилера и цены,
отличающиеся от установленных в программе.
Обновить данные файла?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File </source>
        <translation>Файл </translation>
    </message>
    <message>
        <source> was changed. 
Save changes?</source>
        <translation> был изменен. 
Сохранить изменения?</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <source>Tovel project files (*.tvp)</source>
        <translation>Файлы проектов Товел (*.tvp)</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>Сохранить проект как</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Нельзя изменять содержимое папки с примерами.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module contents</source>
        <translation>Содержимое модуля</translation>
    </message>
    <message>
        <source>Module base</source>
        <translation>База модулей</translation>
    </message>
    <message>
        <source> - Tovel Desgin</source>
        <translation> - Товел Дизайн</translation>
    </message>
    <message>
        <source>Освобождение ресурсов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select module</source>
        <translation>Выбрать модуль</translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select element</source>
        <translation>Выбрать элемент</translation>
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move module</source>
        <translation>Переместить модуль</translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate module at 90°</source>
        <translation>Повернуть модуль на 90°</translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate module</source>
        <translation>Повернуть модуль</translation>
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Open/Close&quot; Animation</source>
        <translation>Анимация «Открыть/Закрыть»</translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change color</source>
        <translation>Изменить цвет</translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move camera</source>
        <translation>Переместить камеру</translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate camera</source>
        <translation>Вращать камеру</translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Измерить</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Отразить</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Свет</translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New...</source>
        <translation>Новый...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Contetns</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <source>About Tovel Design</source>
        <translation>О программе Товел Дизайн</translation>
    </message>
    <message>
        <source>Where to buy?</source>
        <translation>Где купить?</translation>
    </message>
    <message>
        <source>Show tips...</source>
        <translation>Показать советы...</translation>
    </message>
    <message>
        <source>Check updates...</source>
        <translation>Проверить обновления...</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Room options...</source>
        <translation>Параметры комнаты...</translation>
    </message>
    <message>
        <source>Make screenshot</source>
        <translation>Сделать снимок экрана</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчет</translation>
    </message>
    <message>
        <source>Create assembling list...</source>
        <translation>Создать монтажный лист...</translation>
    </message>
    <message>
        <source>Project options</source>
        <translation>Параметры проекта</translation>
    </message>
    <message>
        <source>Preview...</source>
        <translation>Предварительный просмотр...</translation>
    </message>
    <message>
        <source>Send order...</source>
        <translation>Отправить заказ...</translation>
    </message>
    <message>
        <source>Экспорт в 1С</source>
        <translation>Экспорт в 1С</translation>
    </message>
    <message>
        <source>Экспорт в Wavefront OBJ</source>
        <translation>Экспорт в Wavefront OBJ</translation>
    </message>
    <message>
        <source>Выгрузка цен из проектов</source>
        <translation>Выгрузка цен из проектов</translation>
    </message>
    <message>
        <source>Сохраненные данные дилера</source>
        <translation>Сохраненные данные дилера</translation>
    </message>
    <message>
        <source>Price list</source>
        <translation>Прайс-лист</translation>
    </message>
    <message>
        <source>Report types...</source>
        <translation>Типы отчетов...</translation>
    </message>
    <message>
        <source>Dealer info</source>
        <translation>Данные дилера</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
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
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>База</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Module</source>
        <translation>&amp;Модуль</translation>
    </message>
    <message>
        <source>&amp;Camera</source>
        <translation>&amp;Камера</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>П&amp;роект</translation>
    </message>
    <message>
        <source>&amp;Documents</source>
        <translation>&amp;Документы</translation>
    </message>
    <message>
        <source>Снимки проекта...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Base</source>
        <translation>&amp;База</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Окна</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Loading base</source>
        <translation>Загрузка базы</translation>
    </message>
    <message>
        <source>Загрузка базы &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading file</source>
        <translation>Чтение файла</translation>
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
        <translation>Текстуры</translation>
    </message>
    <message>
        <source>Папка &apos;textures&apos; не найдена. Текстуры не будут загружены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Материалы</translation>
    </message>
    <message>
        <source>Папка &apos;materials&apos; не найдена. Материалы не могут быть загружены. Выход.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Модули</translation>
    </message>
    <message>
        <source>Папка &apos;modules&apos; не найдена. Модули не могут быть загружены. Выход.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color configurations</source>
        <translation>Цветовые конфигурации</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Папка &apos;matconfigs&apos; не найдена. Цветовые конфигурации не могут быть загружены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Всего файлов загружено: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>The update installer could not be started.</source>
        <translation>Не удалось запустить установщик обновления.</translation>
    </message>
    <message>
        <source>Tovel Design</source>
        <translation>Товел Дизайн</translation>
    </message>
    <message>
        <source>Товел Дизайн 2010c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2010–2026, разработчики программы «Товел Дизайн»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tovel Desgin</source>
        <translation>О программе Товел Дизайн</translation>
    </message>
    <message>
        <source>Update...</source>
        <translation>Обновить...</translation>
    </message>
    <message>
        <source>Save screenshot as</source>
        <translation>Сохранить снимок экрана как</translation>
    </message>
    <message>
        <source>Image files (*.jpg *.jpeg)</source>
        <translation>Изображения (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Выберите каталог для сохранения данных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите папку с проектами для обработки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить выгрузку цен в файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выгрузка цен...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainWindow::DumpProjects: Невозможно сохранить файл цен как &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно сохранить файл цен %1:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo: %1</source>
        <translation>Отменить: %1</translation>
    </message>
    <message>
        <source>Redo: %1</source>
        <translation>Повторить: %1</translation>
    </message>
    <message>
        <source>Цены выгружены в файл %1.
Обработано проектов: %2, не удалось прочитать: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program version: %1.%2.%3.%4.%5&lt;br&gt;Database version %6.</source>
        <translation>Версия программы: %1.%2.%3.%4.%5&lt;br&gt;Версия базы %6.</translation>
    </message>
    <message>
        <source>Файлы Wavefront OBJ (*.obj)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записаны файлы:
%1</source>
        <translation></translation>
    </message>
    <message>
        <source>Не удается загрузить базу %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>База %1:
%2.

Программа работает с тем, что удалось прочитать, но модули, материалы или цены могут быть искажены. Получите исправный файл базы у поставщика.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в файле нет материалов (папки materials), он повреждён или это не база</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в файле нет модулей (папки modules), он повреждён или это не база</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка загрузки базы %1:
%2.
Выберите другой файл базы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные дилера %1:
%2.

Цены считаются без коэффициентов дилера, а в проекты записываются пустые данные дилера. Восстановите файл или заново введите данные дилера (меню «Настройки» → «Данные дилера»).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прежний файл не изменен, изменения не сохранены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения не сохранены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1:
%2.
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект %1:
%2.

Показано то, что удалось прочитать; часть проекта может отсутствовать или быть искажена. Чтобы файл не был заменён без вашего выбора, при сохранении программа спросит имя файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён или не является проектом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удается открыть проект %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (из повреждённого файла)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл данных дилера %1 не читается: %2. Открыты пустые данные; при сохранении прежний файл останется как %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выгрузка цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to host. Check your internet onnection.</source>
        <translation>Не удаётся соединиться с сервером. Проверьте подключение к Интернету.</translation>
    </message>
    <message>
        <source>Wrong username or password</source>
        <translation>Неверное имя пользователя или пароль</translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation>Сервер не ответил вовремя</translation>
    </message>
    <message>
        <source>Unable to get aviable updates list</source>
        <translation>Не удалось получить список доступных обновлений</translation>
    </message>
    <message>
        <source>Current version of program is up to date. No update needed.</source>
        <translation>Установлена последняя версия программы. Обновление не требуется.</translation>
    </message>
    <message>
        <source>Положение камеры в файле повреждено; камера поставлена так, чтобы была видна комната.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не прочитан шаблон выгрузки %1 (%2): файлы не записаны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выгрузка цен отменена. Файл %1 не изменён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выгрузка цен отменена. Файл %1 не создан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать (в файле отмечены «НЕ ПРОЧИТАН»):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получен сигнал завершения %1: программа закрывается, ничего не спрашивая.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановление проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повреждены, выгружено прочитанное (отмечены «ПОВРЕЖДЁН»):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 изменён %2, уже после того, как программа, оставившая копию для восстановления, открыла или сохранила его: возможно, его сохранила другая программа. В восстановленном проекте этих изменений нет; если записать его поверх, они будут потеряны.

Заменить файл? «Сохранить как» запишет проект в другой файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Заменить файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения проекта %1 потеряны при завершении программы %2: копия для восстановления не записана (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программа была закрыта системой %2, когда изменения проекта %1 не были сохранены, и записать их в копию для восстановления не удалось (%3). Эти изменения потеряны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копии для восстановления записываются в папку %1. Проверьте, что в неё можно записывать файлы и что на диске есть место, иначе при следующем таком завершении изменения снова будут потеряны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сеанс рабочего стола завершается: программа закрывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сеанс рабочего стола сохраняет работу программ (выход из сеанса или контрольная точка): вопрос о сохранении проекта.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итог 0 не настоящий: ни один модуль не оценён (отмечены «НЕ НАЙДЕН», «НЕ УСТАНОВЛЕН» или «НЕТ ЦЕНЫ»):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открытый проект %1 изменён и не сохранён: выгружен он таким, как сохранён на диске, без несохранённых изменений.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл проекта %1 изменён другой программой. Прежде чем записать проект поверх него, программа спросит.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 изменён %2, уже после того, как эта программа открыла или сохранила его: возможно, его сохранила другая программа. В открытом здесь проекте этих изменений нет; если записать его поверх, они будут потеряны.

Заменить файл? «Сохранить как» запишет проект в другой файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Связь с диспетчером сеанса рабочего стола потеряна: программа работает дальше без сеанса.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В открытом окне %1 введены данные, ещё не подтверждённые кнопкой OK; «Да» сохранит их вместе с проектом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В открытом окне %1 введены данные проекта %2, ещё не подтверждённые кнопкой OK.
Сохранить их вместе с проектом?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В открытом окне %1 введены данные дилера, ещё не подтверждённые кнопкой OK.
Сохранить их?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные дилера из окна %1 не записаны: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные дилера, введённые в окне %1 и не подтверждённые кнопкой OK, записаны в файл %2 при завершении программы; прежний файл сохранён как %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1, но не всё в них с ценой: в данных дилера не заданы %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать</source>
        <translation></translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1, но не вся мебель в них с ценой: в данных дилера не задан %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные для 1С записаны в папку %1, но не вся мебель в них с ценой: в данных дилера не заданы %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимок экрана</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MakeAssemblingShotsWidget</name>
    <message>
        <source>Assembling shots</source>
        <translation>Снимки для сборки</translation>
    </message>
    <message>
        <source>Add shot</source>
        <translation>Добавить снимок</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Снимок для монтажного листа: нет 3D-вида</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимков: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимок %1 добавлен в монтажный лист</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageReportTypesDialog</name>
    <message>
        <source>Report types</source>
        <translation>Типы отчетов</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>NewReportType</source>
        <translation>Новый тип отчета</translation>
    </message>
    <message>
        <source>Имя файла не должно содержать &quot;/&quot; и не может быть &quot;.&quot; или &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Выберите другое имя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Enter filename* for storing this report type.</source>
        <translation>Введите имя файла*, в котором будет храниться этот тип отчета.</translation>
    </message>
    <message>
        <source>Crating report type</source>
        <translation>Создание типа отчета</translation>
    </message>
    <message>
        <source>File name required</source>
        <translation>Нужно указать имя файла</translation>
    </message>
    <message>
        <source>Crating new report type</source>
        <translation>Создание нового типа отчета</translation>
    </message>
    <message>
        <source>Edit report type</source>
        <translation>Изменение типа отчета</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>Unable to delete default report type.</source>
        <translation>Нельзя удалить тип отчета по умолчанию.</translation>
    </message>
    <message>
        <source>Are you sure for deleting report type stored in file </source>
        <translation>Вы действительно хотите удалить тип отчета из файла </translation>
    </message>
    <message>
        <source>Error deleting file.</source>
        <translation>Ошибка удаления файла.</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2. Тип отчета не создан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2. Изменения не сохранены.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MatConfig</name>
    <message>
        <source>MatConfig::GetMatConfig: поиск несуществующей фабричной конфигурации &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Все&gt;</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инициализация материалов из папки &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращение к незагруженному материалу &quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Module</name>
    <message>
        <source> - Не найдена папка </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - В каталоге уже есть модуль с этим путём; по пути будет найден последний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдена папка Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - у этого модуля обнаружены конфигурации как по материалам (с символом @ в названии), так и по слотам. Подсчет цены и смена материалов будет некорректной.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module::Module: %1 - тильда может быть использована только один раз!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Геометрия модуля повреждена, модуль останется без неё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Модуль не имеет ограничивающей коробки!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Модуль имеет корневую геометрию, но не имеет ограничивающей коробки!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Для модуля не задана основная конфигурация!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Группа материалов </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> не имеет папки AviableMaterials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module::DumpMatConfigUsage: не удалось открыть файл mat_configs.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module::CollectDefaultConfigs: не найден модуль %1, указанный как стоящий в слоте %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module::CollectDefaultConfigs: у модуля %1 нет конфигурации модуля в слоте %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Одна из конфигураций модуля %1 устарела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращение к незагруженному модулю &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FindBasicItem: Обращение к незагруженному модулю &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - не назначена основная конфигурация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Не найдена папка Properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleConfig</name>
    <message>
        <source> - Невозможно загрузить фотографию конфигурации</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleContentForm</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Mirror module Left&lt;-&gt;Right</source>
        <translation>Отзеркалить модуль слева направо</translation>
    </message>
    <message>
        <source>Change icon size</source>
        <translation>Изменить размер значков</translation>
    </message>
    <message>
        <source>Remove module</source>
        <translation>Удалить модуль</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>Элементы</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Окружение</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Шифр</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
</context>
<context>
    <name>ModuleContentWindow</name>
    <message>
        <source>Selected module</source>
        <translation>Выбранный модуль</translation>
    </message>
    <message>
        <source>Selected element</source>
        <translation>Выбранный элемент</translation>
    </message>
    <message>
        <source>Текущий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>Элементы</translation>
    </message>
    <message>
        <source>Variants</source>
        <translation>Варианты</translation>
    </message>
</context>
<context>
    <name>ModuleInstance</name>
    <message>
        <source>пласть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(кромка|накладка)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кромка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(пласть|накладка)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>накладка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет значения transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>значение transform длиной %1 байт вместо %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>значение transform содержит нечисловые значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка проекта: идентификатор %1 уже есть у другого модуля; модулю %2 дан новый идентификатор %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - элементы вложены глубже %1 уровней, слот </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> не записан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - конфигурация </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> задаёт положение %1, взято 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - неверный идентификатор </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> в конфигурации, оставлен </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Устанавливаемая конфигурация &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; не назначает материал для группы материалов &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка проекта: ссылка на несуществующий в базе модуль </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка проекта: модуль %1 (%2): %3; он поставлен без поворота в начало координат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка проекта: у модуля %1 (%2) нет папки Config, он загружен без элементов и материалов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - нет зеркального слота </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> для слота </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - зеркальный слот </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> занят, элемент слота </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> остаётся на месте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::ApplyMaterialToGroup: группа </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> модуля </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> не предлагает материал </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::CollectOwnAndChildAppliedMaterials: применён пустой материал к группе </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Модуль вызвавшего экземпляра: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::CollectOwnAndChildAppliedMaterials: несовпадение материалов, применённых к группе </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Материал </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Уже хранящийся в ячейке материал </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::ApplyMatConfig: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::ApplyMatConfig: не получается применить конфигурацию %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::CollectAppliedMatConfigs: необходим вызов ChangeCurrentConfigIfItIsCorrect() перед вызовом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверный синтаксис в скрипте слота &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; в модуле &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;. &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - неизвестное событие %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Внимание!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::ChangeCurrentConfigIfItIsCorrect(): конфигурация не найдена для экземпляра модуля с номером %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; оставлен как есть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скрипт слота &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - не найден модуль, указанный для монтирования: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль перемещён.&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;Удалено: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;Добавлено: &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверный синтаксис в скрипте &apos;%1&apos; слота &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;. OLMA_SectionFiler номер_первой_секции [номер_последней_секции]: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - не может быть больше 2 аргументов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;. OLMA_SectionSplitter номер_предшествующей_секции &quot;имя_граничного_модуля&quot; &quot;имя_свободного_модуля&quot;: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - команда требует 3 аргументов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::TestForCorrectCurrentConfig(): найдено более одного совпадения текущей конфигурации с возможными. Предыдущая совпавшая конфигурация &apos;%1&apos;, новая совпавшая конфигурация &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конфигурации, применённой к экземпляру модуля (распечатана ниже), у модуля %1 не существует:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::TestForCorrectCurrentConfig(): Вызов для модуля неопределённого типа.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - команда требует как минимум 1 аргумента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - первый аргумент не может быть больше второго</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>значение transform вне допустимых пределов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в слоте %1 элемент %2, которого нет в базе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в слоте %1 элемент %2: элементы вложены глубже %3 уровней</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в слоте %1, которого у модуля нет, элемент %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>и ещё %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - не поставлено элементов: %1; они сохраняются в проекте без изменений: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - не поставлено элементов: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleInstance::TestCollisionsForChild: строки скрипта OLMA_SectionSplitter и OLMA_SectionFiler в одном слоте.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjExporter</name>
    <message>
        <source>ObjExporter::Export: не удалось записать файл &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ObjExporter::Export: файл &quot;%1&quot; совпадает с библиотекой материалов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ObjExporter::Export: текстура &quot;%1&quot; не записана: имя не годится для файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ObjExporter::Export: текстура &quot;%1&quot; не записана: в каталоге нет ее файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у файла то же имя, что у библиотеки материалов (.mtl); выберите имя с расширением .obj</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenProjectDialog</name>
    <message>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <source>Tovel project files (*.tvp)</source>
        <translation>Файлы проектов Товел (*.tvp)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Module base</source>
        <translation>База модулей</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Show startup dialog</source>
        <translation>Показывать окно выбора действия при запуске</translation>
    </message>
    <message>
        <source>Automatically check updates t startup</source>
        <translation>Автоматически проверять обновления при запуске</translation>
    </message>
    <message>
        <source>Ask about different dealer data at opening file</source>
        <translation>Спрашивать об отличающихся данных дилера при открытии файла</translation>
    </message>
    <message>
        <source>Show tips on startup (fresh tips are shown always)</source>
        <translation>Показывать советы при запуске (новые советы показываются всегда)</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Графика</translation>
    </message>
    <message>
        <source>Shadows quality</source>
        <translation>Качество теней</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкое</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <source>Fullscreen antialiasing</source>
        <translation>Полноэкранное сглаживание</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Update server...</source>
        <translation>Сервер обновлений...</translation>
    </message>
    <message>
        <source>Order server...</source>
        <translation>Сервер заказов...</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-size:7pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Don&apos;t change this values if you are not sure what you are doing.&lt;/p&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Network services could be not aviable.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-size:7pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Не меняйте эти значения, если не уверены в том, что делаете.&lt;/p&gt;&lt;p style=&quot;margin:0px;&quot;&gt;Сетевые службы могут стать недоступны.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки будут применены при следующем запуске программы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер заказов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сервера обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сервера заказов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> и </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес сервера «%1» не распознан. Укажите имя или адрес сервера, при необходимости с портом: ftp.example.ru, ftp.example.ru:2121, 192.0.2.10, 2001:db8::1, [2001:db8::1]:2121.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сертификат сервера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сертификаты (*.pem *.crt *.cer);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль %1 не сохранён: %2. Остальные настройки сохранены. Пароль будет использоваться до закрытия программы; после запуска его спросят снова, когда он понадобится.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль ещё читается из хранилища паролей.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано: пароль не прочитан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно: служба хранения паролей не запущена или не отвечает.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранённый пароль останется прежним, если не ввести новый.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль сохраняется в хранилище паролей...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не ответило: пароль не прочитан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Если программа закроется аварийно, при следующем запуске она предложит восстановить проект из этой копии.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записывать копию несохранённых изменений каждые</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> мин</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrderDocument</name>
    <message>
        <source>Заказ на доставку и сборку № %1 от %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>д. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кв. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>подъезд %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>код подъезда %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 этаж</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать шаблон документа: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>элементов</source>
        <comment>the word after a count of elements</comment>
        <translation>
            <numerusform>элемент</numerusform>
            <numerusform>элемента</numerusform>
            <numerusform>элементов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>эт.</source>
        <comment>the word after a count of floors</comment>
        <translation>
            <numerusform>эт.</numerusform>
            <numerusform>эт.</numerusform>
            <numerusform>эт.</numerusform>
        </translation>
    </message>
    <message>
        <source>м. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrderRecord</name>
    <message>
        <source>e-mail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Моб. тел.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дом. тел.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Раб. тел.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номер заказа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дизайнер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказчик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Моб. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дом. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Раб. телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О заказчике</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Улица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Корпус</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подъезд</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Квартира</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Код домофона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Станция метро</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Хранилище паролей недоступно. Введите пароль (%1); он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите пароль (%1) ещё раз; он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите пароль (%1) ещё раз; он будет сохранён, когда сервер его примет:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль (%1) не задан. Введите пароль; он будет сохранён, когда сервер его примет:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано. Введите пароль (%1); он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не ответило. Введите пароль (%1); он будет использоваться только до закрытия программы и нигде не сохраняется:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>хранилище паролей недоступно: в системе не работает служба хранения паролей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>доступ к хранилищу паролей отклонён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>хранилище паролей заблокировано или не даёт доступа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>хранилище паролей недоступно: служба хранения паролей не запущена или не отвечает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер отклонил пароль.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно: запись %1 не прочитана (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей: запись %1 не удалена (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей: запись %1 не сохранена (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей: отказ сервера в пароле %1 снят: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано: запись %1 не прочитана.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей заблокировано: запись %1 не прочитана, разблокировать хранилище программа не просила.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>из хранилища</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>из файла установки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>введённый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей: пароль %1 (%2) отклонён сервером; перед следующей попыткой он будет спрошен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пароль принят сервером</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пароль задан заново в файле установки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пароль задан заново в настройках</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей: пароль %1 (%2) отклонён сервером; программа его не спрашивает, другой пароль даёт файл install.ini в папке программы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>хранилище паролей не ответило</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewDialog</name>
    <message>
        <source>Предпросмотр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Сохранить в JPG </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лист предпросмотра: в проекте нет данных дилера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лист предпросмотра: логотип дилера не читается как PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  заказчик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  № заказа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  контакты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в JPG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать лист предпросмотра.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  к оплате за мебель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название организации не указано</source>
        <translation></translation>
    </message>
    <message>
        <source>%1 руб.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>без скидки %1, скидка %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лист предпросмотра</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceDialog</name>
    <message>
        <source>Price options</source>
        <translation>Параметры цен</translation>
    </message>
    <message>
        <source>Price factor</source>
        <translation>Ценовой коэффициент</translation>
    </message>
    <message>
        <source>Round type</source>
        <translation>Округление</translation>
    </message>
    <message>
        <source>Арифметическое (1.4 ~ 1, 1.5 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В сторону меньшего (1.9 ~ 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;p&gt;Дилерам мебели производителя следует задать ценовой коэффициент по формуле:&lt;/p&gt;&lt;p&gt;&lt;b&gt;Ценовой коэффициент = (1 - (Скидка / 100)) * (1 + (ТорговаяНаценка / 100))&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Например, при скидке производителя 15 % от базового прайс-листа и торговой наценке 30 % на закупочные цены:&lt;/p&gt;&lt;p&gt;&lt;b&gt;(1- (15 / 100)) * (1 + (30 / 100)) = 1,105&lt;/b&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В сторону большего (1.1 ~ 2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceDump</name>
    <message>
        <source>Проект;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НЕ ПРОЧИТАН</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НЕ НАЙДЕН</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 со скидкой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (модуль %2, место %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НЕ УСТАНОВЛЕН</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НЕТ ЦЕНЫ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ПОВРЕЖДЁН</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён или не является проектом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итог 0: ни один из модулей (%1) не оценён</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceListDialog</name>
    <message>
        <source>Price list</source>
        <translation>Прайс-лист</translation>
    </message>
    <message>
        <source>Save to PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <source>Save to TXT</source>
        <translation>Сохранить в TXT</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Линия:</translation>
    </message>
    <message>
        <source>Условные обозначения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Прайс-лист: данные дилера не загружены, сроки поставки не указаны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Все&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№	Шифр	Наименование	Ед. изм.	Кол	Цена	Сумма
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел Дизайн Документ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать прайс-лист.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прайс-лист</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Линия: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сроки поставки:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шифр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена (руб)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Срок</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Служба печати не отвечает, печать сейчас невозможна. Документ можно сохранить в PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в системе нет ни одного принтера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Принтер не найден: %1. Документ можно напечатать только в файл PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Документ напечатан в файл %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, альбомная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, книжная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Принтер не принимает задания%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Принтер остановлен%1: задания будут ждать в очереди.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Бумага:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Книжная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Альбомная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ориентация:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Принтер:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страницы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>С</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>по</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страницы:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>например: 1-3, 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копии:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать в файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страницы указаны неверно: «%1». Укажите номера и промежутки через запятую, например: 1-3, 5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите страницы, например: 1-3, 5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите файл, в который печатать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Служба печати не отвечает: задание «%1» не отправлено на принтер «%2». Документ можно сохранить в PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Нет страницы %1: в документе %n страниц.</source>
        <translation>
            <numerusform>Нет страницы %1: в документе %n страница.</numerusform>
            <numerusform>Нет страницы %1: в документе %n страницы.</numerusform>
            <numerusform>Нет страницы %1: в документе %n страниц.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Печать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Сохранить в PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Увеличить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Уменьшить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Документ не напечатан: ошибка принтера.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стр. %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить PDF-файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет документа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка печати</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>документ не напечатан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в документе больше %1 страниц</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintSystem</name>
    <message>
        <source>принтер не принимает задания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>служба печати недоступна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав на печать на этом принтере</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>служба печати не отвечает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер не печатает документы PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>служба печати прервала связь или отказала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>приостановлен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не принимает задания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» не напечатано: принтер «%2» прервал его%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» ждёт в очереди: принтер «%2» остановлен%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» задержано в очереди принтера «%2»%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» ещё не напечатано: принтер «%2» не отвечает%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Служба печати не отвечает: неизвестно, напечатано ли задание «%1» на принтере «%2».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет связи с принтером</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» ещё не напечатано: принтер «%2» сообщает: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать задания «%1» отменена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» напечатано на принтере «%2».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер не найден в сети или недоступен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер недоступен по сети</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер не подключён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удаётся подключиться к принтеру</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер не в сети</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер не ответил вовремя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>принтер выключен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет бумаги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замялась бумага</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>закончился тонер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>закончился тонер или чернила</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>открыта крышка принтера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет лотка для бумаги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лоток для готовых листов полон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>очередь печати переполнена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» не напечатано: его отменили в очереди принтера «%2».</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>В проекте нет папки Options: создана новая.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectGuard</name>
    <message>
        <source>Файл проекта %1 изменён на диске %2 другой программой, пока проект открыт здесь.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения проекта %1 потеряны: копия для восстановления не записана (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения проекта %1 не сохранены в его файл; они записаны в копию для восстановления %2. При следующем запуске программа предложит восстановить проект.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 не предложена: её держит другая запущенная программа (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект %1 восстановлен из копии %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 удалена по выбору пользователя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 оставлена: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 записана: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия для восстановления проекта %1 не записана (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения проекта %1, сделанные до %2, записаны в копию для восстановления %3. При следующем запуске программа предложит восстановить проект.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изменения проекта %1 после его последнего сохранения не были записаны в копию для восстановления.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectOptionsDialog</name>
    <message>
        <source>Project options</source>
        <translation>Параметры проекта</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>Дилер</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Основное</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Заказчик</translation>
    </message>
    <message>
        <source>Data source:</source>
        <translation>Источник данных:</translation>
    </message>
    <message>
        <source>Organization name:</source>
        <translation>Название организации:</translation>
    </message>
    <message>
        <source>Logo image</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>Essential Elements</source>
        <translation>Реквизиты</translation>
    </message>
    <message>
        <source>Price factor:</source>
        <translation>Ценовой коэффициент:</translation>
    </message>
    <message>
        <source>Choose the data source storing information about your dealer. It can be
project file (if dealer data saved already in it) or one of the report types.</source>
        <translation>Выберите источник данных о дилере. Это может быть
файл проекта (если данные дилера уже сохранены в нём) или один из типов отчета.</translation>
    </message>
    <message>
        <source>Project UUID</source>
        <translation>Идентификатор проекта</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Версия программы</translation>
    </message>
    <message>
        <source>Order ID*</source>
        <translation>Номер заказа*</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Дизайнер</translation>
    </message>
    <message>
        <source>Project notes</source>
        <translation>Примечания к проекту</translation>
    </message>
    <message>
        <source>Здесь можно сделать примечания к проекту</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal info</source>
        <translation>Личные данные</translation>
    </message>
    <message>
        <source>Name*</source>
        <translation>Имя*</translation>
    </message>
    <message>
        <source>Phone*</source>
        <translation>Телефон*</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>Delivering address</source>
        <translation>Адрес доставки</translation>
    </message>
    <message>
        <source>City*</source>
        <translation>Город*</translation>
    </message>
    <message>
        <source>Street*</source>
        <translation>Улица*</translation>
    </message>
    <message>
        <source>Nearest underground st.</source>
        <translation>Ближайшая станция метро</translation>
    </message>
    <message>
        <source>House*</source>
        <translation>Дом*</translation>
    </message>
    <message>
        <source>Building #</source>
        <translation>Корпус</translation>
    </message>
    <message>
        <source>Entrance</source>
        <translation>Подъезд</translation>
    </message>
    <message>
        <source>Apartment*</source>
        <translation>Квартира*</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Floor*</source>
        <translation>Этаж*</translation>
    </message>
    <message>
        <source>Properly working lift*</source>
        <translation>Исправный лифт*</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Passenger </source>
        <translation>Пассажирский </translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation>Грузовой</translation>
    </message>
    <message>
        <source>Cargo &amp; Passenger</source>
        <translation>Грузовой и пассажирский</translation>
    </message>
    <message>
        <source>Additional personal info</source>
        <translation>Дополнительная информация</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;/head&gt;&lt;body&gt;&lt;p&gt;Укажите здесь дополнительную информацию о&lt;span style=&quot; font-weight:600;&quot;&gt; заказчике&lt;/span&gt; и  о&lt;span style=&quot; font-weight:600;&quot;&gt; способе проезда&lt;/span&gt; для доставки заказа. (Мы не советуем делать здесь записи,  подобные &lt;span style=&quot; font-style:italic;&quot;&gt;&quot;Выполнить срочно!&quot;&lt;/span&gt;, это лучше сделать в &lt;span style=&quot; font-weight:600;&quot;&gt;Примечаниях к проекту&lt;/span&gt; на предыдущей вкладке)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer information can be
pasted from other project.</source>
        <translation>Данные заказчика можно
вставить из другого проекта.</translation>
    </message>
    <message>
        <source>Paste from...</source>
        <translation>Вставить из...</translation>
    </message>
    <message>
        <source>(*) These fields should be filled to send order to Tovel&apos;s internet server.</source>
        <translation>(*) Эти поля нужно заполнить, чтобы отправить заказ на интернет-сервер Товел.</translation>
    </message>
    <message>
        <source>Show this window at creating new project</source>
        <translation>Показывать это окно при создании нового проекта</translation>
    </message>
    <message>
        <source>Москва</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Данные из файла&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тип отчета: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите проект для импорта данных</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Больше не показывать это сообщение</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
	Строка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка провалена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Завершить программу?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдена папка Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Готово</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вывод цен всех конфигураций базовых элементов...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вывод отчетных параметров базы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Глубокое тестирование базы...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;Всего модулей в базе: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_Никакие параметры для конфигурации не назначались</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_Цена не указана_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Базовый элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сборка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шифр не указан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название: &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание: &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ширина: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ширина не указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Высота: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Высота не указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Глубина: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Глубина не указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конфигурации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Не задан материал для группы &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Не найден материал &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;, применённый к группе &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Несовпадение применённых материалов к группе &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Конфигурация хранит информацию о более несуществующем слоте потомка. Вероятно она устарела. Слот &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. Слот &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; (группа &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;, рекурсия: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>да</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>). Модуль &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел Дизайн Документ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_Расстановка не назначена_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шифр: &quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadRepairs</name>
    <message>
        <source>%1 — %2 шт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>и ещё модулей: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Положение этой мебели в файле повреждено, она поставлена без поворота в начало координат:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При сохранении проект будет записан так, как он показан.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>папка %1 не создаётся</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в папке %1 нет свободного имени для копии</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryOfferDialog</name>
    <message>
        <source>прежний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>проект не был сохранён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удалён или перенесён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>изменён %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; открыт в другой программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановление проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия записана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мебели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«Восстановить» открывает выбранную копию; остальные копии остаются, и программа спросит о них при следующем запуске. «Удалить все копии» удаляет изменения всех копий безвозвратно; «Не сейчас» оставляет все копии до следующего запуска.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Восстановить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Удалить все копии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Не сейчас</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копия проекта %1 записана %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предметов мебели в копии: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект ещё не был сохранён в файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файла проекта больше нет на прежнем месте: он удалён или перенесён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; при сохранении файл проекта будет записан заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл проекта изменён %1, уже после того, как закрытая программа открыла или сохранила его: в копии этих изменений нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; прежде чем записать его поверх изменённого файла, программа спросит.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; файл проекта останется прежним, пока вы не сохраните проект.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восстановить проект? Он откроется с несохранёнными изменениями; при сохранении программа спросит имя файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Этот проект сейчас открыт в другой запущенной программе.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копий: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программа была закрыта, когда изменения проектов не были сохранены (сбой, выход из сеанса, выключение компьютера или сигнал завершения). Последние из них, записанные программой, находятся в копиях для восстановления.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить все копии для восстановления (%1)? Несохранённые изменения, записанные в них, будут потеряны безвозвратно.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportData</name>
    <message>
        <source>Скидка проекта не является числом, взята скидка 0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>Report</source>
        <translation>Отчет</translation>
    </message>
    <message>
        <source>Save to PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <source>Save to TXT</source>
        <translation>Сохранить в TXT</translation>
    </message>
    <message>
        <source>Report type:</source>
        <translation>Тип отчета:</translation>
    </message>
    <message>
        <source>Discount</source>
        <translation>Скидка</translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make order</source>
        <translation>Оформить заказ</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Отображение отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отчет: нет открытого проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>м. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>дом </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>корпус </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>подъезд </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кв. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>код </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>этаж </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;u&gt;лифта нет&lt;/u&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пассажирский лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>грузовой лифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Контактное лицо&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Телефоны&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Адрес электронной почты&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Адрес доставки&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Дополнительно о заказчике&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Номер заказа&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Дизайнер&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font face=&quot;Verdana&quot; size=&quot;3&quot;&gt;Примечания&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№	Шифр	Наименование	Ед. изм.	Кол	Цена	Сумма
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать отчет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не найдено ни одного типа отчета в папке ReportTypes.
Сначала создайте хотя бы один тип отчета.
Меню Документы -&gt; Типы отчетов...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В отчете больше %1 полей: остальные показаны как текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого без скидки, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Продавец:	%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого с учетом скидки %1, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цены со скидкой %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скидка %1, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размеры комнаты: %1 × %2 × %3 м (ширина × длина × высота)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportEntry</name>
    <message>
        <source>Шифр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Материал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Высота</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Глубина</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Количество</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>руб</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReportEntry::setCipher: %1 - тильда может быть использована только один раз!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Расстановка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportType</name>
    <message>
        <source>Высота снимка %1 в типе отчета вне пределов %2-%3: взята %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст &quot;%1&quot; типа отчета длиннее %2 знаков и не показан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст &quot;%1&quot; типа отчета показан без разметки: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тип отчета &quot;%1&quot; не загружен: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст &quot;%1&quot; типа отчета не показан: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportTypeDialog</name>
    <message>
        <source>Edit report type</source>
        <translation>Изменение типа отчета</translation>
    </message>
    <message>
        <source>Report type name</source>
        <translation>Название типа отчета</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Show screenshot</source>
        <translation>Показывать снимок экрана</translation>
    </message>
    <message>
        <source>Screenshot alignment</source>
        <translation>Выравнивание снимка</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Screenshot height (in pixels)</source>
        <translation>Высота снимка (в пикселях)</translation>
    </message>
    <message>
        <source>Order ID</source>
        <translation>Номер заказа</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>Designer name</source>
        <translation>Имя дизайнера</translation>
    </message>
    <message>
        <source>Room sizes</source>
        <translation>Размеры комнаты</translation>
    </message>
    <message>
        <source>Customer personal info</source>
        <translation>Личные данные заказчика</translation>
    </message>
    <message>
        <source>Show report table</source>
        <translation>Показывать таблицу отчета</translation>
    </message>
    <message>
        <source>Columns...</source>
        <translation>Столбцы...</translation>
    </message>
    <message>
        <source>Prices...</source>
        <translation>Цены...</translation>
    </message>
    <message>
        <source>Terms...</source>
        <translation>Условия...</translation>
    </message>
    <message>
        <source>Additional text at the foot of report</source>
        <translation>Дополнительный текст внизу отчета</translation>
    </message>
    <message>
        <source>Enable HTML</source>
        <translation>Разрешить HTML</translation>
    </message>
    <message>
        <source>Название типа отчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тип отчета с таким названием уже существует.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Используемые столбцы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Возможные столбцы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите столбцы отчетной таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пометка позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст сноски</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Символ &quot;|&quot; в таблице сроков недопустим (строка %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица сроков выполнения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportTypeList</name>
    <message>
        <source>%1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>и ещё файлов: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эти файлы типов отчетов в папке %1 не прочитаны и в списке не показаны; восстановите или удалите их:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Не удалось сохранить файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>изображение не удалось преобразовать в формат %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет изображения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранено в файл %1.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!!Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Материал не изменён: ни одна конфигурация каталога не подходит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Установлен материал: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>У этой части нет другого цвета при нынешних цветах остальных частей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Элемент «%1» установлен в модуль «%2» на высоте %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Код %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneOverlaps</name>
    <message>
        <source>«%1» № %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль %1 выходит за стены комнаты: передвиньте его</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль %1: два одинаковых модуля стоят на одном месте, отодвиньте его</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль %1 заходит в %2: отодвиньте его</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Модуль %1 стоит внутри %2: отодвиньте его</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (модулей в пересечениях: %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScopedGlContext</name>
    <message>
        <source>OpenGL недоступен: нет контекста для загрузки текстур и сеток</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendOrderDialog</name>
    <message>
        <source>Make order</source>
        <translation>Оформление заказа</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:12pt; color:#ff0000;&quot;&gt;*&lt;/span&gt;&lt;span style=&quot; color:#000000;&quot;&gt; Обязательные поля&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send order</source>
        <translation>Отправить заказ</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending order</source>
        <translation>Отправка заказа</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поля, отмеченные знаком &lt;span style=&quot; color:#ff0000;&quot;&gt;*&lt;/span&gt;, обязательны для заполнения
 при отсылке на сервер заказов и печати.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ на доставку и сборку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не заполнено: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер заказов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Соединение с сервером Tovel...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Установка защищённого соединения...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Авторизация...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переход в папку...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправка заказа...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка подключения. Возможно отсутствует соединение с Интернетом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Соединение установлено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверное имя пользователя и/или пароль.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Авторизация прошла успешно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно перейти в целевую папку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Произведён переход в целевую папку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка отправки заказа. Возможно заказ с таким ID уже отправлен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ успешно отправлен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Авторизация не пройдена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переход в папку заказов не выполнен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ не отправлен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Соединение с сервером заказов не установлено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер заказов не указан в настройках.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ не отправлен: хранилище паролей недоступно, а пароль сервера заказов не введён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ не отправлен: пароль сервера заказов не введён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес сервера заказов «%1» в настройках не распознан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки сервера заказов содержат недопустимые символы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправка заказа отменена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удаление неполного файла с сервера...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На сервере мог остаться неполный файл «%1»: сервер не дал его удалить. Сообщите об этом получателю заказов, чтобы файл не приняли за заказ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправлено %1, ожидание подтверждения сервера...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать шаблон документа заказа (templates/DAO.template.html): %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: отправка оставлена незавершённой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправка заказа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ %1 (%2) на сервер %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: отправка начата.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ не отправлен: проект не удалось записать для отправки. Сохраните проект и повторите отправку.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ не отправлен: хранилище паролей не разблокировано, а пароль сервера заказов не введён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправка заказа: %1 из %2 отправлено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль сервера заказов читается из хранилища паролей...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заказ не отправлен: хранилище паролей не ответило, а пароль сервера заказов не введён.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendOrderProgressDialog</name>
    <message>
        <source>Интернет-заказ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервать отправку заказа?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerWait</name>
    <message>
        <source>Сервер не отвечает на подключение %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер не завершает установку защищённого соединения %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные не уходят на сервер уже %1 (передано %2 из %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер принимает данные медленно (передано %1 из %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные не приходят с сервера уже %1 (получено %2 из %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные не приходят с сервера уже %1 (получено %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер передаёт данные медленно (получено %1 из %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер передаёт данные медленно (получено %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер не отвечает %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидание ещё не более %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>обмен будет прерван через %1: на весь обмен отведено %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>передача будет прервана через %1: на неё отведено %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>загрузка будет прервана через %1: на неё отведено %2</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShotDialog</name>
    <message>
        <source>Снимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Новый снимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить -&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимки проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>НовыйСнимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить снимок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы изображений (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <source> - Группа модулей для слота не задана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Не найдена группа модулей </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(группа) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск в группе модулей несуществующего модуля </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Группа модулей </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> содержит модули с одинаковыми названиями во вложенных папках. Модуль: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Specification</name>
    <message>
        <source>Спецификация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скидка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Оформить заказ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спецификация: нет открытого проекта</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecificationDocument</name>
    <message>
        <source>Несохраненный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Файл: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Метки:&lt;/b&gt;&lt;br&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В проекте нет данных дилера: спецификация без них</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел Дизайн %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© 2010–%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого без скидки, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кол.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цена со скидкой %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скидка %1, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итого с учетом скидки %1, руб:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаблон спецификации %1 не прочитан: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Файл версии содержимого %1: %2. Переустановите программу. Выход.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел Дизайн</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Журнал сообщений не записывается на диск: %1. До выхода из программы сообщения видны только в окне журнала.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия программы </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.%2.%3.%4.%5(Base %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программа запущена из папки &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добро пожаловать в журнал сообщений.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удается создать контекст OpenGL, трехмерный вид не может быть показан. Выход.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход за пределы памяти</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>std::tr1::bad_weak_ptr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получен сигнал завершения %1 во время запуска: программа закрывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки закрыты без выбора базы: программа закрывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шина сеанса рабочего стола (D-Bus) %1 не ответила за %2 с: программа работает без неё, без специальных возможностей и хранилища паролей.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupDialog</name>
    <message>
        <source>Choose action</source>
        <translation>Выберите действие</translation>
    </message>
    <message>
        <source>Create project</source>
        <translation>Создать проект</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <source>Open example</source>
        <translation>Открыть пример</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помощь</translation>
    </message>
    <message>
        <source>Show at next startup</source>
        <translation>Показывать при следующем запуске</translation>
    </message>
</context>
<context>
    <name>StartupUpdateCheck</name>
    <message>
        <source>Обновление программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление загружено и проверено. Установить его сейчас? Программа будет закрыта.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программу установки обновления не удалось запустить.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка обновлений...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusNotice</name>
    <message>
        <source>Скрыть сообщение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Журнал...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFieldGuard</name>
    <message>
        <source>Вставлено знаков: %1 из %2; остальные %3 не вставлены: поле вмещает не больше %4 знаков.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст не вставлен: в нём %1 знаков, а вставить за раз можно не больше %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст не вставлен: в нём %1 знаков, а в поле есть место ещё для %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Texture</name>
    <message>
        <source>Texture::GetPreview(): Пустая бинарная переменная </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверный формат изображения </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextureWorker</name>
    <message>
        <source>Настройка текстур OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка текстур из папки &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстура с именем &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; уже существует</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextureWorker::find: Обращение к незагруженной текстуре &quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TipsDialog</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source> (%1 more unread)</source>
        <translation> (еще непрочитанных: %1)</translation>
    </message>
    <message>
        <source> (%1 more fresh)</source>
        <translation> (еще новых: %1)</translation>
    </message>
</context>
<context>
    <name>TipsDownloader</name>
    <message>
        <source>downloading tips from: </source>
        <translation>загрузка советов с: </translation>
    </message>
    <message>
        <source>got tips file of %1 bytes</source>
        <translation>получен файл советов размером %1 байт</translation>
    </message>
    <message>
        <source>Файл советов на сервере пуст. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Советы не загружены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Советы не загружены: соединение с сервером советов не установлено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Советы не загружены: вход на сервер советов не выполнен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка советов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей заблокировано, пароль сервера советов из него не прочитан; ради советов программа не просит его разблокировать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно, а пароль сервера советов не задан в файле установки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль сервера советов не задан: его даёт файл установки программы. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер советов не указан: его задаёт %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferOutcome</name>
    <message>
        <source>сообщение библиотеки FTP: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvgReader</name>
    <message>
        <source>заголовок обрывается: %1 байт из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>отрицательное число в заголовке: %1 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>данные обрываются: по заголовку нужно %1 байт, есть %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>число нормалей %1 больше числа углов треугольников и вершин (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>группа материала %1: отрицательное число треугольников %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>группы материалов занимают %1 треугольников из %2: лишние отброшены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>треугольник %1: индекс вершины %2 вне 0..%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 индексов текстурных координат вне массива: взято (0, 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 индексов нормалей вне массива: взята нормаль грани</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ребро %1: индекс вершины (%2, %3) вне 0..%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ребро %1: первый треугольник %2 вне 0..%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ребро %1: второй треугольник %2 вне 0..%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет данных для чтения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvpFilePreview</name>
    <message>
        <source>&lt;center&gt;&lt;u&gt;Только чтение&lt;/u&gt;&lt;/center&gt;</source>
        <translation>&lt;center&gt;&lt;u&gt;Только чтение&lt;/u&gt;&lt;/center&gt;</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>hh:mm dddd dd.MM.yyyy</source>
        <translation>hh:mm dddd dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Order ID</source>
        <translation>Номер заказа</translation>
    </message>
    <message>
        <source>Dealer</source>
        <translation>Дилер</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Заказчик</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Дизайнер</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Примечания</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>Добавление модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Установка элемента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отзеркаливание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting module</source>
        <translation>Удаление модуля</translation>
    </message>
    <message>
        <source>Удаление элемента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удаление модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поворот модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поворот модуля на 90°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставка модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirroring</source>
        <translation>Отзеркаливание</translation>
    </message>
    <message>
        <source>Deleting element</source>
        <translation>Удаление элемента</translation>
    </message>
    <message>
        <source>Перемещение модуля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Замена варианта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбор цвета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Смена цветовой конфигурации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переключение света</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры комнаты</source>
        <translation type="unfinished">Параметры комнаты</translation>
    </message>
    <message>
        <source>%1 «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Применение материала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Данные заказа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скидка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры проекта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Замена данных дилера</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Сервер обновлений не указан в настройках.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес сервера обновлений «%1» в настройках не распознан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно, а пароль сервера обновлений не введён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль сервера обновлений не введён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка обновлений отменена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Соединение с %1</translation>
    </message>
    <message>
        <source>Login...</source>
        <translation>Вход...</translation>
    </message>
    <message>
        <source>Changing directory...</source>
        <translation>Смена папки...</translation>
    </message>
    <message>
        <source>Downloading file %1</source>
        <translation>Загрузка файла %1</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Соединение установлено</translation>
    </message>
    <message>
        <source>Login success</source>
        <translation>Вход выполнен</translation>
    </message>
    <message>
        <source>Directory changed</source>
        <translation>Папка сменена</translation>
    </message>
    <message>
        <source>Получен список доступных обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of the aviable updates was recieved.</source>
        <translation>Получен список доступных обновлений.</translation>
    </message>
    <message>
        <source>New updates not found</source>
        <translation>Новых обновлений не найдено</translation>
    </message>
    <message>
        <source>User does not attept to install update</source>
        <translation>Пользователь отказался от установки обновления</translation>
    </message>
    <message>
        <source>Ошибка открытия файла на запись обновления!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update downloaded successful.</source>
        <translation>Обновление успешно загружено.</translation>
    </message>
    <message>
        <source>Обновление не удалось сохранить на диск: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей недоступно, а пароль сервера обновлений не задан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль сервера обновлений не задан.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вход на сервер обновлений не выполнен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переход в папку обновлений не выполнен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список обновлений не получен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подпись обновления %1 не загружена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1 не загружено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Соединение с сервером обновлений не установлено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Установка защищённого соединения...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка обновлений: предыдущая проверка отменена ради новой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка обновлений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В списке обновлений записей: %1; в журнале показаны первые %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл обновления %1 (%2) больше допустимого (%3) и не был загружен. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1 не прошло проверку подлинности: его подпись не совпадает. Обновление удалено и не запущено. Повторите проверку обновлений позже; если ошибка повторится, сообщите о ней поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не разблокировано, а пароль сервера обновлений не введён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновления не проверены: хранилище паролей заблокировано. Проверка из меню «Справка» попросит его разблокировать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1 не загружено: на сервере нет его подписи (%1.sig), без неё подлинность обновления проверить нельзя. Сообщите об этом поставщику.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновления не проверены. %1 Пароль будет спрошен при проверке обновлений из меню.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1: в списке его размер %2 байт, больше допустимого для обновления (%3 байт); не загружено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1: его подписи в списке нет, обновление не предложено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1: его подпись не загружена (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновление %1: подпись не совпадает с загруженным файлом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновления не проверены: хранилище паролей не ответило. Проверка из меню «Справка» спросит пароль или прочтёт его, когда хранилище ответит.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Хранилище паролей не ответило, а пароль сервера обновлений не введён.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateOfferDialog</name>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
    <message>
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
</context>
<context>
    <name>ValueField</name>
    <message>
        <source>Значение показано не целиком. Оно сохраняется целиком, пока его не заменят новым.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение слишком длинное для этого поля: показано его начало. Пометка об обрезке стоит в поле за остальное: пока она на месте, остальное сохраняется целиком; сотрите её, и останется только то, что видно в поле. Очистить поле или заменить значение можно как обычно.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Version</name>
    <message>
        <source>файл пуст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не начинается с номера версии содержимого</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhereToBuyDialog</name>
    <message>
        <source>Где купить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Невозможно прочитать файл %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;5&apos; color=&apos;#555555&apos;&gt;Где купить?&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Магазины&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;font family=&apos;Verdana&apos; size=&apos;4&apos; color=&apos;#555555&apos;&gt;Выберите город&lt;/font&gt;&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Интернет-магазин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ищем партнеров &lt;br&gt; в городе &lt;b&gt;%1&lt;/b&gt; &lt;br&gt;&lt;br&gt; Официальное &lt;br&gt; представительство &lt;br&gt; фабрики в г. Москва: &lt;br&gt; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>тел.: %1 &lt;br&gt; факс: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WrapDialog</name>
    <message>
        <source>Wrapping</source>
        <translation>Наложение текстуры</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Rotation angle</source>
        <translation>Угол поворота</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Изображение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта проезда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Товел. Где купить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неправильный файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка на линии %1, колонка %2:
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not an XBEL version 1.0 file.</source>
        <translation>Файл не является файлом XBEL версии 1.0.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>&lt;магазин&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>parameter entities are not accepted</source>
        <translation>параметрические сущности не допускаются</translation>
    </message>
    <message>
        <source>an entity expands too far</source>
        <translation>сущность раскрывается в слишком длинный текст</translation>
    </message>
    <message>
        <source>entities expand too far</source>
        <translation>сущности раскрываются в слишком длинный текст</translation>
    </message>
    <message>
        <source>elements are nested too deep</source>
        <translation>элементы вложены слишком глубоко</translation>
    </message>
    <message>
        <source>too many elements</source>
        <translation>слишком много элементов</translation>
    </message>
    <message>
        <source>an element has too many attributes</source>
        <translation>у элемента слишком много атрибутов</translation>
    </message>
    <message>
        <source>a value is too long</source>
        <translation>значение слишком длинное</translation>
    </message>
    <message>
        <source>a text is too long</source>
        <translation>текст слишком длинный</translation>
    </message>
    <message>
        <source>карта на Яндексе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(нужен Интернет)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Название не указано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(м. %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tvp</name>
    <message>
        <source>the text would take too long to lay out</source>
        <translation>разметка текста заняла бы слишком много времени</translation>
    </message>
    <message>
        <source>the text has too many pictures</source>
        <translation>в тексте слишком много рисунков</translation>
    </message>
    <message>
        <source>blocks or tables are nested too deep</source>
        <translation>блоки или таблицы вложены слишком глубоко</translation>
    </message>
    <message>
        <source>Шаблон %1 не прочитан: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text would take too many pages</source>
        <translation>текст занял бы слишком много страниц</translation>
    </message>
    <message>
        <source>the text would take in what follows it</source>
        <translation>текст поглотил бы то, что следует за ним</translation>
    </message>
    <message>
        <source>заполненный, он слишком велик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>он больше %1 байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>в нём больше %1 страниц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… [обрезано символов: %1]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tvp::PrintJobsWindow</name>
    <message>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание «%1» передаётся на принтер «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 из %2 КБ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
