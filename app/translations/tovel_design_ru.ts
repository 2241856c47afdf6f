<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>GLView</name>
    <message>
        <location filename="../view/gl_view.cpp" line="163"/>
        <source>Инициализация OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="193"/>
        <source>Создание объекта рендерера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="198"/>
        <source>Инициализация шрифта по умолчанию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="204"/>
        <source>Инициализация p-буффера.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="449"/>
        <source>Треугольников: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="450"/>
        <source>Геометрий: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view/gl_view.cpp" line="497"/>
        <source>Неизвестная OpenGL ошибка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../central_widget.cpp" line="52"/>
        <source>Perspective</source>
        <translation>Перспектива</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="52"/>
        <source>Orthogonal</source>
        <translation>Ортогональная</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="53"/>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="53"/>
        <source>Front</source>
        <translation>Спереди</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="54"/>
        <source>Back</source>
        <translation>Сзади</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="54"/>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="55"/>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="66"/>
        <source>Realistic</source>
        <translation>Реалистичный</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="66"/>
        <source>Realistic +</source>
        <translation>Реалистичный +</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="67"/>
        <source>Black &amp; White</source>
        <translation>Чёрно-белый</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="67"/>
        <source>Black &amp; White +</source>
        <translation>Чёрно-белый +</translation>
    </message>
    <message>
        <location filename="../central_widget.cpp" line="68"/>
        <source>Wire</source>
        <translation>Каркас</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="33"/>
        <source>NewProject</source>
        <translation>Новый проект</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="86"/>
        <source>Module contents</source>
        <translation>Содержимое модуля</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="91"/>
        <source>Module base</source>
        <translation>База модулей</translation>
    </message>
    <message>
        <location filename="../mainwindow.cpp" line="111"/>
        <source> - Tovel Desgin</source>
        <translation> - Товел Дизайн</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="28"/>
        <source>Select module</source>
        <translation>Выбрать модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="28"/>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="29"/>
        <source>Select element</source>
        <translation>Выбрать элемент</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="29"/>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="30"/>
        <source>Move module</source>
        <translation>Переместить модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="30"/>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="31"/>
        <source>Rotate module at 90°</source>
        <translation>Повернуть модуль на 90°</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="31"/>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="32"/>
        <source>Rotate module</source>
        <translation>Повернуть модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="32"/>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="33"/>
        <source>&quot;Open/Close&quot; Animation</source>
        <translation>Анимация «Открыть/Закрыть»</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="33"/>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="34"/>
        <source>Change color</source>
        <translation>Изменить цвет</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="34"/>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="35"/>
        <source>Move camera</source>
        <translation>Переместить камеру</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="35"/>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="36"/>
        <source>Rotate camera</source>
        <translation>Вращать камеру</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="36"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="37"/>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="37"/>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="38"/>
        <source>Measure</source>
        <translation>Измерить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="39"/>
        <source>Mirror</source>
        <translation>Отразить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="40"/>
        <source>Light</source>
        <translation>Свет</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="40"/>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="56"/>
        <source>New...</source>
        <translation>Новый...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="57"/>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="58"/>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="59"/>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="61"/>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="63"/>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="71"/>
        <source>Contetns</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="72"/>
        <source>About Tovel Design</source>
        <translation>О программе Товел Дизайн</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="73"/>
        <source>Where to buy?</source>
        <translation>Где купить?</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="74"/>
        <source>Show tips...</source>
        <translation>Показать советы...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="75"/>
        <source>Check updates...</source>
        <translation>Проверить обновления...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="76"/>
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="77"/>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="79"/>
        <source>Room options...</source>
        <translation>Параметры комнаты...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="80"/>
        <source>Make screenshot</source>
        <translation>Сделать снимок экрана</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="81"/>
        <source>Report</source>
        <translation>Отчет</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="82"/>
        <source>Create assembling list...</source>
        <translation>Создать сборочный лист...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="83"/>
        <source>Project options</source>
        <translation>Параметры проекта</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="84"/>
        <source>Preview...</source>
        <translation>Предварительный просмотр...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="85"/>
        <source>Send order...</source>
        <translation>Отправить заказ...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="86"/>
        <source>Экспорт в 1С</source>
        <translation>Экспорт в 1С</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="87"/>
        <source>Экспорт в Wavefront OBJ</source>
        <translation>Экспорт в Wavefront OBJ</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="88"/>
        <source>Выгрузка цен из проектов</source>
        <translation>Выгрузка цен из проектов</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="89"/>
        <source>Сохраненные данные дилера</source>
        <translation>Сохраненные данные дилера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="90"/>
        <source>Price list</source>
        <translation>Прайс-лист</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="91"/>
        <source>Report types...</source>
        <translation>Типы отчетов...</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="92"/>
        <source>Dealer info</source>
        <translation>Данные дилера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="93"/>
        <source>Options</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="108"/>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="109"/>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="110"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="111"/>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="112"/>
        <source>Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="117"/>
        <source>F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="119"/>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="120"/>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="121"/>
        <source>F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="122"/>
        <source>F9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="123"/>
        <source>F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="162"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="163"/>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="164"/>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="168"/>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="169"/>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="171"/>
        <source>Base</source>
        <translation>База</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="178"/>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="189"/>
        <source>&amp;Exit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="192"/>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="199"/>
        <source>&amp;Module</source>
        <translation>&amp;Модуль</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="213"/>
        <source>&amp;Camera</source>
        <translation>&amp;Камера</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="218"/>
        <source>&amp;Project</source>
        <translation>П&amp;роект</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="230"/>
        <source>&amp;Documents</source>
        <translation>&amp;Документы</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="234"/>
        <source>&amp;Base</source>
        <translation>&amp;База</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="237"/>
        <source>&amp;Options</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="241"/>
        <source>&amp;Windows</source>
        <translation>&amp;Окна</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="242"/>
        <source>Toolbars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <location filename="../mainwindow_actions.cpp" line="248"/>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
</context>
<context>
    <name>StartupContent</name>
    <message>
        <location filename="../startup_content.cpp" line="33"/>
        <source>The catalogue %1 cannot be opened.</source>
        <translation>Не удается открыть каталог %1.</translation>
    </message>
    <message>
        <location filename="../startup_content.cpp" line="59"/>
        <source>The project %1 cannot be opened.</source>
        <translation>Не удается открыть проект %1.</translation>
    </message>
</context>
</TS>
