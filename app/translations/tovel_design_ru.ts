<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
        <source>Line</source>
        <translation>Линия</translation>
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
</context>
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
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source>Save file</source>
        <translation>Сохранение файла</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source>File </source>
        <translation>Файл </translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source> was changed. 
Save changes?</source>
        <translation> был изменен. 
Сохранить изменения?</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source>Open project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source>Tovel project files (*.tvp)</source>
        <translation>Файлы проектов Товел (*.tvp)</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source>Save project as</source>
        <translation>Сохранить проект как</translation>
    </message>
    <message>
        <location filename="../mainwindow_project.cpp" line="1"/>
        <source>Information</source>
        <translation>Информация</translation>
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
    <message>
        <source>Loading base</source>
        <translation>Загрузка базы</translation>
    </message>
    <message>
        <source>Reading file</source>
        <translation>Чтение файла</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Текстуры</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Модули</translation>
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
        <source>Unable to load base.</source>
        <translation>Не удается загрузить базу.</translation>
    </message>
    <message>
        <source>Error loading base. Choose another base file.</source>
        <translation>Ошибка загрузки базы. Выберите другой файл базы.</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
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
        <source>Elements</source>
        <translation>Элементы</translation>
    </message>
    <message>
        <source>Variants</source>
        <translation>Варианты</translation>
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
        <source>Unable to connect to host. Check your internet onnection.</source>
        <translation>Не удается соединиться с сервером. Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Соединение установлено</translation>
    </message>
    <message>
        <source>Wrong username or password</source>
        <translation>Неверное имя пользователя или пароль</translation>
    </message>
    <message>
        <source>Login success</source>
        <translation>Вход выполнен</translation>
    </message>
    <message>
        <source>Unable to change directory</source>
        <translation>Не удается сменить папку</translation>
    </message>
    <message>
        <source>Directory changed</source>
        <translation>Папка сменена</translation>
    </message>
    <message>
        <source>Unable to get aviable updates list</source>
        <translation>Не удается получить список доступных обновлений</translation>
    </message>
    <message>
        <source>Error downloading update</source>
        <translation>Ошибка загрузки обновления</translation>
    </message>
    <message>
        <source>Update downloaded successful.</source>
        <translation>Обновление успешно загружено.</translation>
    </message>
    <message>
        <source>New updates not found</source>
        <translation>Новых обновлений не найдено</translation>
    </message>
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
    <message>
        <source>User does not attept to install update</source>
        <translation>Пользователь отказался от установки обновления</translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation>Время ожидания соединения истекло</translation>
    </message>
    <message>
        <source>The server does not answer</source>
        <translation>Сервер не отвечает</translation>
    </message>
    <message>
        <source>The downloaded update could not be verified and was not started</source>
        <translation>Загруженное обновление не прошло проверку подлинности и не запущено</translation>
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
</context>
<context>
    <name>SendOrderDialog</name>
    <message>
        <source>Make order</source>
        <translation>Оформление заказа</translation>
    </message>
    <message>
        <source>Send order</source>
        <translation>Отправить заказ</translation>
    </message>
    <message>
        <source>Sending order</source>
        <translation>Отправка заказа</translation>
    </message>
</context>
</TS>
