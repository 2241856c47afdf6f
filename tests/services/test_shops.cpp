/*
 * Tests the shop directory reader and its views in XbelTree, and the WhereToBuyDialog built on it.
 * Input comes either from in-memory buffers or from a shops.xbel written into a temporary folder.
 * Before each test, init routes the shop message boxes into m_messages through the services test
 * seams; after it, cleanup clears them and resets the services state, so message counts reflect
 * the current test only. Dialog tests switch the current directory to the file's folder only while
 * the dialog is constructed, because it reads the file then. Each data-driven slot reads its _data
 * table through QFETCH column names.
 */
#include "program_language.h"
#include "runaway_guard.h"
#include "services_state.h"
#include "tvp_utils.h"
#include "where_to_buy_dialog.h"
#include "xbel_tree_widget.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTextDocument>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// The shop directory: reading "shops.xbel", the shop rows of a city with their cards, and the
// where-to-buy dialog over a folder of its own.
class TestShops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reader_data();
    void reader();
    void cards_data();
    void cards();
    void mapLink_data();
    void mapLink();
    void cityRows();
    void metroSort();
    void writeBack();
    void dialogStart();
    void dialogCities_data();
    void dialogCities();
    void links();
    void unreadableFile();
    void hostile_data();
    void hostile();
    void manyShopsAndCities();
    void literalTexts();
    void longNames();

private:
    // One shop message box as the seam installed in init records it; the icon is cast from the
    // seam's int.
    struct Message
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };
    // The tree over the given document text, written in the encoding it declares.
    bool Read(XbelTree& tree, const QByteArray& bytes);
    void WriteShops(const QByteArray& bytes);

    // Created once for the whole run, so each test that calls WriteShops overwrites the shops.xbel
    // left by an earlier one.
    QTemporaryDir m_dir;
    // Filled by the seam from init and emptied in cleanup, so each test sees only its own
    // messages.
    QList<Message> m_messages;
};

namespace {

// Encodes text as windows-1251 through tvp, so the bytes match the encoding that Header1251
// declares; the reader must follow that declaration to decode Cyrillic names.
QByteArray Cp1251(const QString& text)
{
    return tvp::ToWindows1251(text);
}

// Prepended to Cp1251 bodies; without it XML readers take the bytes as UTF-8, the default the
// undeclared row relies on.
const char* const Header1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// Expected card prefix for a shop with a picture: the image file name goes between H1 and H2, so
// "p.png" gives H1 + "p.png" + H2, always under shopdata/images/.
const QString H1 = QStringLiteral("<table width='100%' cellpadding='2'><tr><td width='140'><img src='shopdata/images/");
const QString H2 = QStringLiteral("'></td><td><font family='Verdana' size='4' color='#555555'>");
// Expected card prefix without a picture: the same table with no image cell.
const QString H3 =
    QStringLiteral("<table width='100%' cellpadding='2'><tr><td><font family='Verdana' size='4' color='#555555'>");
// Closes the font, cell, row and table opened by H1 with H2, or by H3.
const QString End = QStringLiteral("</font></td></tr></table>");

// Moscow's shops in file order: the first is current after the sort although "Арбатская" and the
// empty metro stations come before it.
const char* const Moscow =
    "<xbel version=\"1.0\">"
    "<cities><city>Москва</city></cities><cities><city>Казань</city></cities>"
    "<folder><city>Москва</city>"
    "<shop metro=\"Сокол\" href=\"ул. А\" phone=\"1\"><city>Первый</city></shop>"
    "<shop metro=\"Арбатская\" href=\"ул. Б\" phone=\"2\"><city>Второй</city></shop>"
    "<separator><city>ignored</city></separator>"
    "<shop metro=\"Сокол\" href=\"ул. В\" phone=\"3\"><city>Третий</city></shop>"
    "<shop href=\"ул. Г\" phone=\"4\"><city>Без метро</city></shop>"
    "<folder folded=\"no\"><city>Открытая</city><shop phone=\"5\"><city>Внутри</city></shop></folder>"
    "<folder folded=\"yes\"><shop phone=\"6\"/></folder>"
    "<note>ignored</note>"
    "</folder>"
    "<folder><city>Пустой</city></folder>"
    "</xbel>";

} // namespace

// Every file-based test needs m_dir, so the run fails here if the temporary folder could not be
// made.
void TestShops::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestShops::init()
{
    // Replaces the modal box with a recorder, so tests can check icon, title and text without
    // blocking the run. It is set before each test because cleanup resets the services state.
    GetServicesTestSeams().shopMessage = [this](QWidget*, int icon, const QString& title, const QString& text) {
        m_messages.append({QMessageBox::Icon(icon), title, text});
    };
}

void TestShops::cleanup()
{
    m_messages.clear();
    // Resets the shared services state after each test; init installs the message seam again
    // before the next one.
    ResetServicesState();
}

// Hands the bytes to ReadXbel unchanged through a read-only QBuffer. The encoding comes from the
// XML declaration, or UTF-8 without one. Returns whether ReadXbel accepted the input.
bool TestShops::Read(XbelTree& tree, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return tree.ReadXbel(&buffer);
}

// Truncate matters because shops.xbel is reused in m_dir: without it, a shorter file would keep
// the tail of a longer one. A failed QVERIFY or QCOMPARE returns from this helper only, so the
// caller goes on, but the test is already marked failed.
void TestShops::WriteShops(const QByteArray& bytes)
{
    QFile file(m_dir.filePath(QStringLiteral("shops.xbel")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Columns: the raw file bytes; whether ReadXbel accepts them; the expected GetCities list; the
// expected start of the single message, where empty means none; and the rows shown under Москва
// after ShowInitialCity.
void TestShops::reader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("cities");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("moscowRows");

    const QString ok;
    QTest::newRow("windows-1251 declared")
        << QByteArray(Header1251) + Cp1251(QStringLiteral("<xbel version=\"1.0\"><cities><city>Москва</city></cities>"
                                                          "<folder><city>Москва</city><shop phone=\"1\"><city>Ёлка</city></shop>"
                                                          "</folder></xbel>"))
        << true << QStringList{QStringLiteral("Москва")} << ok << QStringList{QStringLiteral("Ёлка")};
    QTest::newRow("utf-8 without declaration, no version")
        << QStringLiteral("<xbel><cities><city>Москва</city></cities><folder><city>Москва</city>"
                          "<shop><city>Ёж</city></shop></folder></xbel>")
               .toUtf8()
        << true << QStringList{QStringLiteral("Москва")} << ok << QStringList{QStringLiteral("Ёж")};
    QTest::newRow("version 2.0") << QByteArray("<xbel version=\"2.0\"><cities><city>A</city></cities></xbel>") << false
                                 << QStringList() << QStringLiteral("The file is not an XBEL version 1.0 file.")
                                 << QStringList();
    QTest::newRow("root foo") << QByteArray("<foo><cities><city>A</city></cities></foo>") << false << QStringList()
                              << QStringLiteral("Неправильный файл.") << QStringList();
    QTest::newRow("malformed") << QByteArray("<xbel>\n<cities>\n<city>A</cities></xbel>") << false << QStringList()
                               << QStringLiteral("Ошибка на линии 3, колонка") << QStringList();
    // Each cities element yields the text of its first city, so B and C are dropped and the empty
    // cities element adds an empty string. The folder "Москва " with a trailing space does not
    // match, so the first exact folder is shown: Первая and the unnamed shop as <магазин>. The
    // later duplicate folder's Вторая is not shown.
    QTest::newRow("three cities in one, trailing space, duplicates")
        << QStringLiteral("<xbel><cities><city>Москва</city><city>B</city><city>C</city></cities><cities/>"
                          "<folder><city>Москва </city><shop><city>Пробел</city></shop></folder>"
                          "<folder><city>Москва</city><shop><city>Первая</city></shop><shop/></folder>"
                          "<folder><city>Москва</city><shop><city>Вторая</city></shop></folder></xbel>")
               .toUtf8()
        << true << QStringList{QStringLiteral("Москва"), QString()} << ok
        << QStringList{QStringLiteral("Первая"), QStringLiteral("<магазин>")};
}

void TestShops::reader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QStringList, cities);
    QFETCH(QString, message);
    QFETCH(QStringList, moscowRows);

    XbelTree tree;
    QCOMPARE(Read(tree, bytes), accepted);
    // Compared on refusal too, where every refused row expects an empty list, so a refused file
    // leaves no cities behind.
    QCOMPARE(tree.GetCities(), cities);
    if (message.isEmpty()) {
        QVERIFY(m_messages.isEmpty());
    } else {
        // On refusal there is exactly one Information box with the program's title, and no rows at
        // all.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().title, QStringLiteral("Товел. Где купить?"));
        QCOMPARE(m_messages.first().icon, QMessageBox::Information);
        QVERIFY2(m_messages.first().text.startsWith(message), qPrintable(m_messages.first().text));
        QCOMPARE(tree.topLevelItemCount(), 0);
    }
    // Also called after a refusal; with nothing read it must show nothing, which the empty
    // moscowRows expects.
    tree.ShowInitialCity();
    QStringList rows;
    // At most the one city folder may be visible; its children in display order are the rows
    // compared.
    if (tree.topLevelItemCount() > 0) {
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Москва"));
        for (int i = 0; i < tree.topLevelItem(0)->childCount(); ++i)
            rows << tree.topLevelItem(0)->child(i)->text(0);
    }
    QCOMPARE(rows, moscowRows);
}

void TestShops::cards_data()
{
    // Each row gives a shop's picture, station, name and phone, plus the expected card HTML; all
    // rows share the city Город and an address holding tags.
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("metro");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("card");

    // The card begins the address with the city and a comma, and escapes the address's tags, so
    // "ул. <b>Х</b>" shows as text.
    const QString place = QStringLiteral("Город, ул. &lt;b&gt;Х&lt;/b&gt;");
    QTest::newRow("picture and metro")
        << "p.png" << "Сокол" << "Салон" << "1" << H1 + "p.png" + H2 + "Салон <br> " + place + " (м. Сокол) <br> 1 <br> " + End;
    QTest::newRow("metro only") << "" << "Сокол" << "Салон" << "1" << H3 + "Салон <br> " + place + " (м. Сокол) <br> 1" + End;
    // With neither picture nor station the station part is empty, leaving two spaces before the
    // <br> after the address.
    QTest::newRow("neither") << "" << "" << "Салон" << "1" << H3 + "Салон <br> " + place + "  <br> 1" + End;
    QTest::newRow("picture only") << "p.png" << "" << "Салон" << "1" << H1 + "p.png" + H2 + "Салон <br> " + place + " <br> 1" + End;
    // The placeholder name <магазин> itself never appears in the card; a small italic note takes
    // its place.
    QTest::newRow("unnamed") << "" << "" << "<магазин>" << "1"
                             << H3 + "<font size='-1'><i>Название не указано</i></font> <br> " + place + "  <br> 1" + End;
    // Without a phone ShopCard returns an empty string, whatever else is given.
    QTest::newRow("no phone, no card") << "p.png" << "Сокол" << "Салон" << "" << QString();
}

void TestShops::cards()
{
    QFETCH(QString, image);
    QFETCH(QString, metro);
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, card);
    // Outside Moscow: no map link, and mark-up in the texts is shown as written.
    QCOMPARE(XbelTree::ShopCard(QStringLiteral("Город"), name, metro, QStringLiteral("ул. <b>Х</b>"), phone, image,
                                QString()),
             card);
}

void TestShops::mapLink_data()
{
    // Columns: the city, name, address and own map passed to MapLink, and the expected query
    // ending the link; an empty query means no link.
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("query");

    // The what and where values are percent-encoded UTF-8, so each Cyrillic letter becomes two %XX
    // pairs. The parameters are joined with &amp; because the link sits inside an HTML attribute.
    QTest::newRow("Moscow") << "Москва" << "Дом" << "ул. А" << ""
                            << "?stype=adresa&amp;nl=0&amp;region=1&amp;what=%D0%94%D0%BE%D0%BC&amp;where=%D1%83%D0%BB.%20%D0%90";
    // The Moscow region gets the same link; an empty name gives an empty what.
    QTest::newRow("region, no name") << "Московская область" << "" << "A" << "" << "?stype=adresa&amp;nl=0&amp;region=1&amp;what=&amp;where=A";
    // The characters &, ' and # become %26, %27 and %23, so none can split the query, close the
    // attribute or start a fragment.
    QTest::newRow("apostrophe, ampersand, hash") << "Москва" << "a&b" << "x'y#z" << ""
                                                << "?stype=adresa&amp;nl=0&amp;region=1&amp;what=a%26b&amp;where=x%27y%23z";
    // These rows expect no link: another city, a shop with its own map, no address, or a city name
    // with a trailing space.
    QTest::newRow("other city") << "Казань" << "Дом" << "ул. А" << "" << QString();
    QTest::newRow("own map") << "Москва" << "Дом" << "ул. А" << "map.png" << QString();
    QTest::newRow("no address") << "Москва" << "Дом" << "" << "" << QString();
    QTest::newRow("Moscow with a space") << "Москва " << "Дом" << "ул. А" << "" << QString();
}

void TestShops::mapLink()
{
    QFETCH(QString, city);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, map);
    QFETCH(QString, query);
    const QString link = XbelTree::MapLink(city, name, address, map);
    if (query.isEmpty()) {
        QVERIFY(link.isEmpty());
        return;
    }
    // Only the start and end are compared, so the host and path in between can change without
    // touching this test.
    QVERIFY2(link.startsWith(QStringLiteral("<a href='https://")), qPrintable(link));
    QVERIFY2(link.endsWith(query + QStringLiteral("'>карта на Яндексе</a> (нужен Интернет)")), qPrintable(link));
    // Exactly two apostrophes: the attribute cannot be closed early.
    QCOMPARE(link.count(QLatin1Char('\'')), 2);
}

void TestShops::cityRows()
{
    XbelTree tree;
    QVERIFY(Read(tree, QByteArray(Moscow)));
    // Reading builds rows for every folder, editable; the city view never shows them.
    QCOMPARE(tree.topLevelItemCount(), 2);
    QVERIFY(tree.topLevelItem(0)->flags() & Qt::ItemIsEditable);
    QVERIFY(tree.topLevelItem(0)->child(0)->flags() & Qt::ItemIsEditable);

    // The spies are made before ShowInitialCity, so they catch the card and partner signals it
    // emits.
    QSignalSpy cards(&tree, &XbelTree::itemChoice);
    QSignalSpy partner(&tree, &XbelTree::searchForPartner);
    tree.ShowInitialCity();
    QVERIFY(tree.isColumnHidden(4) && tree.isColumnHidden(5));
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* city = tree.topLevelItem(0);
    QVERIFY(city->isExpanded());
    // searchForPartner carries "none" when the city has a folder; a city without one sends its own
    // name, as the end of this test shows.
    QCOMPARE(partner.last().at(0).toString(), QStringLiteral("none"));
    // The first shop of the file is current, selected and carded.
    QTreeWidgetItem* current = tree.currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QStringLiteral("Первый"));
    QVERIFY(current->isSelected());
    QVERIFY(cards.last().at(0).toString().contains(QStringLiteral("Первый <br> Москва, ул. А (м. Сокол) ")));
    // City-view shops keep the default flags and show no icon; nested folders are editable.
    QVERIFY(!(current->flags() & Qt::ItemIsEditable));
    QVERIFY(current->icon(0).isNull());
    // Rows are found by text, not index, because the metro sort decides their order (checked in
    // metroSort).
    QTreeWidgetItem* separator = nullptr;
    QTreeWidgetItem* open = nullptr;
    QTreeWidgetItem* closed = nullptr;
    for (int i = 0; i < city->childCount(); ++i) {
        QTreeWidgetItem* row = city->child(i);
        // "Folder" is the text expected for the closed folder, which has no city element of its
        // own.
        if (row->text(0) == XbelTree::SeparatorText())
            separator = row;
        else if (row->text(0) == QStringLiteral("Открытая"))
            open = row;
        else if (row->text(0) == QStringLiteral("Folder"))
            closed = row;
    }
    QVERIFY(separator && open && closed);
    // The separator shows as 30 copies of one character and can be neither selected nor edited.
    QCOMPARE(separator->text(0), QString(30, QChar(0x00B7)));
    QVERIFY(!(separator->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));
    QVERIFY(open->isExpanded());
    QVERIFY(!closed->isExpanded());
    QVERIFY(open->flags() & Qt::ItemIsEditable);
    // The shop inside the closed folder has no city element, so it shows as <магазин>.
    QCOMPARE(closed->child(0)->text(0), QStringLiteral("<магазин>"));
    QVERIFY(closed->child(0)->flags() & Qt::ItemIsEditable);

    // Folder rows clear the card, as does a shop without phone.
    tree.itemActivate(open, 0);
    // Activating a folder row emits an empty card.
    QCOMPARE(cards.last().at(0).toString(), QString());
    // Открытая's only shop has phone 5, so it gets a card.
    tree.itemActivate(open->child(0), 0);
    QVERIFY(!cards.last().at(0).toString().isEmpty());

    // A folder without shops: shown, nothing current, no card; a city without folder: none.
    cards.clear();
    tree.toCity(QStringLiteral("Пустой"));
    QCOMPARE(tree.topLevelItemCount(), 1);
    QVERIFY(!tree.currentItem());
    QVERIFY(cards.isEmpty());
    QCOMPARE(partner.last().at(0).toString(), QStringLiteral("none"));
    tree.toCity(QStringLiteral("Казань"));
    QCOMPARE(tree.topLevelItemCount(), 0);
    // A city with no folder emits an empty card, clearing whatever card was shown, and sends its
    // own name in the partner signal.
    QCOMPARE(cards.last().at(0).toString(), QString());
    QCOMPARE(partner.last().at(0).toString(), QStringLiteral("Казань"));
}

void TestShops::metroSort()
{
    XbelTree tree;
    QVERIFY(Read(tree, QByteArray(Moscow)));
    tree.ShowInitialCity();
    QTreeWidgetItem* city = tree.topLevelItem(0);
    // Expected order, worked through: the separator, Без метро and the folders Открытая and Folder
    // have no station and keep file order. Then Второй at Арбатская, then Первый and Третий at
    // Сокол, in file order.
    QStringList order;
    for (int i = 0; i < city->childCount(); ++i)
        order << city->child(i)->text(0);
    // Empty stations first in file order, then by station; the two at "Сокол" keep their order.
    QCOMPARE(order, (QStringList{XbelTree::SeparatorText(), QStringLiteral("Без метро"), QStringLiteral("Открытая"),
                                 QStringLiteral("Folder"), QStringLiteral("Второй"), QStringLiteral("Первый"),
                                 QStringLiteral("Третий")}));
    // The current item stays Первый, the file's first shop, although four rows and Второй sort
    // before it.
    QCOMPARE(tree.currentItem()->text(0), QStringLiteral("Первый"));
}

void TestShops::writeBack()
{
    XbelTree tree;
    // The input is windows-1251, so the output must keep that encoding; otherwise FromWindows1251
    // below would garble the Cyrillic text.
    QVERIFY(Read(tree, QByteArray(Header1251) + Cp1251(QString::fromUtf8(Moscow))));
    tree.ShowInitialCity();
    QTreeWidgetItem* shop = tree.currentItem();
    shop->setText(0, QStringLiteral("Новое имя"));
    shop->setText(2, QStringLiteral("ул. Новая"));
    // Edited item text reaches the document only through updateDomElement, one column at a time:
    // column 0 writes the name into the shop's city element, column 2 the href attribute.
    tree.updateDomElement(shop, 0);
    tree.updateDomElement(shop, 2);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(tree.WriteXbel(&out));
    // Written back in the encoding it declares, indented by four.
    const QString text = tvp::FromWindows1251(out.data());
    QVERIFY2(text.contains(QStringLiteral("<city>Новое имя</city>")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("href=\"ул. Новая\"")));
    // A newline and four spaces before <cities> show the first-level indent.
    QVERIFY(text.contains(QStringLiteral("\n    <cities>")));
    XbelTree again;
    // Reading the output back checks that it is a complete file with both cities, in file order.
    QVERIFY(Read(again, out.data()));
    QCOMPARE(again.GetCities(), (QStringList{QStringLiteral("Москва"), QStringLiteral("Казань")}));
}

void TestShops::dialogStart()
{
    WriteShops(QByteArray(Header1251) + Cp1251(QString::fromUtf8(Moscow)));
    const QString previous = QDir::currentPath();
    // The dialog opens shops.xbel from the current directory in its constructor, so the directory
    // is switched only around construction. It is restored before any assertion can return early.
    QDir::setCurrent(m_dir.path());
    WhereToBuyDialog dialog(nullptr);
    QDir::setCurrent(previous);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Где купить?"));
    // The box lists the file's two cities and starts at the first, Москва, whose first shop is
    // current and carded.
    QCOMPARE(dialog.GetCityCombo()->currentText(), QStringLiteral("Москва"));
    QCOMPARE(dialog.GetCityCombo()->count(), 2);
    QVERIFY(dialog.GetPartnerLabel()->text().isEmpty());
    QVERIFY(dialog.GetShopInfoLabel()->text().contains(QStringLiteral("Первый")));
    QCOMPARE(dialog.GetTree()->currentItem()->text(0), QStringLiteral("Первый"));
    // No label opens links by itself; every link goes through linkActivated, which the links test
    // drives.
    for (QLabel* label : {dialog.GetPartnerLabel(), dialog.GetWebShopLabel(), dialog.GetShopInfoLabel()}) {
        QVERIFY(!label->openExternalLinks());
        QCOMPARE(label->margin(), 5);
    }
    QVERIFY(dialog.GetShopInfoLabel()->wordWrap());
    QVERIFY(!dialog.GetWebShopLabel()->wordWrap());
    // The partner area is fixed at 200 pixels high and the card area at 100.
    QCOMPARE(dialog.GetPartnerLabel()->parentWidget()->height(), 200);
    QCOMPARE(dialog.GetShopInfoLabel()->parentWidget()->height(), 100);
}

void TestShops::dialogCities_data()
{
    QTest::addColumn<QString>("placeholder");
    // Both spellings of the placeholder first entry must behave alike.
    QTest::newRow("as written now") << QStringLiteral("<выберите город>");
    QTest::newRow("as older directories spell it") << QStringLiteral("<выберете город>");
}

void TestShops::dialogCities()
{
    QFETCH(QString, placeholder);
    // The placeholder is HTML-escaped before it goes into the XML text; otherwise its angle
    // brackets would be read as a tag.
    WriteShops(QByteArray(Header1251)
               + Cp1251(QStringLiteral("<xbel><cities><city>%1</city></cities>"
                                       "<cities><city>Казань</city></cities><cities><city>Москва</city></cities>"
                                       "<folder><city>Москва</city><shop phone=\"1\"><city>М</city></shop></folder></xbel>")
                            .arg(placeholder.toHtmlEscaped())));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    WhereToBuyDialog dialog(nullptr);
    QDir::setCurrent(previous);
    QComboBox* combo = dialog.GetCityCombo();
    // The box shows the file's first entry whatever the list shows.
    QCOMPARE(combo->currentText(), placeholder);
    // With the placeholder selected, a card is still shown, and Москва holds the only shop.
    QVERIFY(!dialog.GetShopInfoLabel()->text().isEmpty());

    // setCurrentIndex alone emits no textActivated, so the helper emits it the way a user's choice
    // would.
    const auto choose = [combo](int index) {
        combo->setCurrentIndex(index);
        emit combo->textActivated(combo->itemText(index));
    };
    // Index 1 is Казань, which has no folder: an empty tree and card, and a partner notice naming
    // it in bold.
    choose(1);
    QCOMPARE(dialog.GetTree()->topLevelItemCount(), 0);
    QVERIFY(dialog.GetShopInfoLabel()->text().isEmpty());
    QVERIFY(dialog.GetPartnerLabel()->text().contains(QStringLiteral("в городе <b>Казань</b>")));
    // Choosing the placeholder clears both labels.
    choose(0);
    QVERIFY(dialog.GetPartnerLabel()->text().isEmpty());
    QVERIFY(dialog.GetShopInfoLabel()->text().isEmpty());
    // Москва's single shop М gets its card, with the city after the name.
    choose(2);
    QVERIFY(dialog.GetShopInfoLabel()->text().contains(QStringLiteral("М <br> Москва")));
    QVERIFY(dialog.GetPartnerLabel()->text().isEmpty());
}

void TestShops::links()
{
    WriteShops(QByteArray(Header1251) + Cp1251(QString::fromUtf8(Moscow)));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    WhereToBuyDialog dialog(nullptr);
    QDir::setCurrent(previous);
    QList<QUrl> opened;
    // Installed after construction; it records each URL the dialog asks to open and reports
    // success.
    GetServicesTestSeams().openUrl = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    // The card label and the web shop label both route to the same opener.
    emit dialog.GetShopInfoLabel()->linkActivated(QStringLiteral("https://maps.example.org/search?what=a%26b"));
    emit dialog.GetWebShopLabel()->linkActivated(WhereToBuyDialog::WebShopAddress());
    // None of these schemes or plain commands may reach the opener, so only the two https
    // addresses are recorded, in order.
    for (const char* refused : {"file:///etc/passwd", "xterm -e sh", "javascript:alert(1)", "ftp://host/x", "/bin/sh"})
        emit dialog.GetShopInfoLabel()->linkActivated(QString::fromLatin1(refused));
    QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://maps.example.org/search?what=a%26b")),
                                  QUrl(WhereToBuyDialog::WebShopAddress())}));

    // Without a stand-in, the user's browser: the desktop's opener found in PATH, here one that
    // tells what it was given and ends.
    GetServicesTestSeams().openUrl = nullptr;
    // With openUrl cleared, the dialog runs xdg-open from PATH. A script of that name in a
    // temporary folder placed first on PATH takes its place.
    QTemporaryDir bin;
    const QString told = bin.filePath(QStringLiteral("told"));
    {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script writes to a .part file and then renames it, so told appears only once it is
        // complete. The quoted "$1" shows the URL arrives as one argument.
        opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(told).toUtf8());
    }
    // Owner read, write and execute; without execute permission the PATH lookup would pass over
    // the script.
    QVERIFY(QFile::setPermissions(bin.filePath(QStringLiteral("xdg-open")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    emit dialog.GetShopInfoLabel()->linkActivated(QStringLiteral("https://maps.example.org/search?what=a%26b"));
    // PATH is restored straight after the emit, so the test relies on the opener being found
    // during the emit.
    qputenv("PATH", path);
    // The opener runs as a separate process, so the test polls for its output for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(told), 10000);
    QFile file(told);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("https://maps.example.org/search?what=a%26b"));
}

void TestShops::unreadableFile()
{
    // An empty temporary folder holds no shops.xbel, so the constructor fails to read it.
    QTemporaryDir empty;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(empty.path());
    WhereToBuyDialog dialog(nullptr);
    QDir::setCurrent(previous);
    QCOMPARE(m_messages.size(), 1);
    // A missing file shows a Warning, unlike parse errors, which show Information.
    QCOMPARE(m_messages.first().icon, QMessageBox::Warning);
    QCOMPARE(m_messages.first().title, QStringLiteral("Товел. Где купить?"));
    QVERIFY2(m_messages.first().text.startsWith(QStringLiteral("Невозможно прочитать файл shops.xbel:\n")),
             qPrintable(m_messages.first().text));
    QVERIFY(m_messages.first().text.endsWith(QLatin1Char('.')));
    // The cause in the program's language, not the system's words.
    QVERIFY2(m_messages.first().text.contains(QStringLiteral("файл не найден")), qPrintable(m_messages.first().text));
    QVERIFY2(!HasSystemWords(m_messages.first().text), qPrintable(m_messages.first().text));
    // Empty, but with its title and a way to close it.
    QVERIFY(!dialog.GetTree());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Где купить?"));
    QPushButton* close = dialog.findChild<QPushButton*>();
    QVERIFY(close);
    // Shown first, so that isVisible afterwards proves the button closed it; the click must end
    // with Rejected.
    dialog.show();
    close->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

namespace {


// Returns piece repeated times times; it builds deep nesting and long runs for the data rows, and
// zero times gives an empty array.
QByteArray Repeated(const char* piece, int times)
{
    return QByteArray(piece).repeated(times);
}

} // namespace

void TestShops::hostile_data()
{
    // Columns: the input bytes, whether they are accepted, and the expected start of the one
    // message for refused input.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    const QString refused = QStringLiteral("Ошибка на линии");
    const QByteArray cities = "<cities><city>Москва</city></cities>";
    QTest::newRow("folders ten thousand deep")
        << "<xbel>" + cities + Repeated("<folder>", 10000) + Repeated("</folder>", 10000) + "</xbel>" << false
        << refused + QStringLiteral(" 1, колонка");
    QTest::newRow("shops two hundred thousand deep")
        << "<xbel><folder><city>Москва</city>" + Repeated("<shop>", 200000) + Repeated("</shop>", 200000)
            + "</folder></xbel>"
        << false << refused;
    // One folder short of MaxDepth inside xbel is still accepted, so the depth limit is tested at
    // its edge.
    QTest::newRow("folders as deep as allowed")
        << "<xbel>" + cities + Repeated("<folder>", XbelTree::MaxDepth - 1) + Repeated("</folder>", XbelTree::MaxDepth - 1)
            + "</xbel>"
        << true << QString();
    // One 4000-character entity used 2000 times would expand to 8,000,000 characters in a single
    // city name.
    QTest::newRow("entities expanding quadratically")
        << "<!DOCTYPE xbel [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]><xbel><cities><city>"
            + Repeated("&a;", 2000) + "</city></cities></xbel>"
        << false << refused;
    // Five hundred shops with eight references each in the phone attribute would expand to
    // 16,000,000 characters inside attributes.
    QTest::newRow("entities in attributes")
        << "<!DOCTYPE xbel [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]><xbel><folder>"
            + Repeated("<shop phone=\"&a;&a;&a;&a;&a;&a;&a;&a;\"/>", 500) + "</folder></xbel>"
        << false << refused;
    // Each entity refers ten times to the previous one, so l9 would expand to 10^9 copies of
    // "lol".
    QByteArray laughs = "<!DOCTYPE xbel [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QString(QStringLiteral("&l%1;").arg(i - 1)).repeated(10)).toLatin1();
    QTest::newRow("entities in a chain") << laughs + "]><xbel><cities><city>&l9;</city></cities></xbel>" << false
                                         << refused;
    // An entity that refers to itself can never finish expanding.
    QTest::newRow("entity naming itself")
        << QByteArray("<!DOCTYPE xbel [<!ENTITY a \"x&a;\">]><xbel><cities><city>&a;</city></cities></xbel>") << false
        << refused;
    // A parameter entity is refused even though its expansion is tiny.
    QTest::newRow("parameter entities")
        << QByteArray("<!DOCTYPE xbel [<!ENTITY % p \"<!ENTITY a 'x'>\"> %p;]><xbel/>") << false << refused;
    // A short entity within the limits is expanded, and the file is accepted.
    QTest::newRow("a small entity") << QStringLiteral("<!DOCTYPE xbel [<!ENTITY m \"Москва\">]><xbel>"
                                                      "<cities><city>&m;</city></cities></xbel>")
                                           .toUtf8()
                                    << true << QString();
    // Ten thousand characters is within MaxValueLength; the next row, one past the limit, is
    // refused.
    QTest::newRow("a name of ten thousand characters")
        << "<xbel><cities><city>" + QByteArray(10000, 'n') + "</city></cities></xbel>" << true << QString();
    QTest::newRow("a name past the limit")
        << "<xbel><cities><city>" + QByteArray(XbelTree::MaxValueLength + 1, 'n') + "</city></cities></xbel>" << false
        << refused;
    QTest::newRow("an attribute past the limit")
        << "<xbel><folder><shop phone=\"" + QByteArray(XbelTree::MaxValueLength + 1, '1') + "\"/></folder></xbel>"
        << false << refused;
    // The ampersands in the comment are not references, and the file must still be accepted, just
    // like the ten &amp; in the city.
    QTest::newRow("many ampersands without a reference")
        << "<!DOCTYPE xbel [<!ENTITY a \"x\">]><xbel><cities><city>" + Repeated("&amp;", 10) + "</city></cities>"
            + "<!--" + QByteArray(1000000, '&') + "--></xbel>"
        << true << QString();
    // The reader compares each attribute's name with all before it.
    QByteArray attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i % 10) + "\"";
    QTest::newRow("a shop of a hundred thousand attributes")
        << "<xbel>" + cities + "\n<folder><city>Москва</city>\n  <shop phone=\"1\"" + attributes + "/></folder></xbel>"
        << false << refused + QStringLiteral(" 3, колонка 3:");
    attributes.clear();
    // Each quoted value holds '>' and "x=", and the comment, entity, CDATA and processing
    // instruction add more "a=" text; none of it may count, so exactly MaxAttributes real
    // attributes are accepted.
    for (int i = 0; i < XbelTree::MaxAttributes; ++i)
        attributes += " a" + QByteArray::number(i) + "='>x=' ";
    QTest::newRow("a shop of as many attributes as allowed")
        << "<!DOCTYPE xbel [<!ENTITY m \"x=y\">]><xbel><!-- a=1 b=2 -->" + cities
            + "<folder><city>Москва</city><shop" + attributes + "/><![CDATA[" + Repeated("a=", 1000)
            + "]]><?pi " + Repeated("a=", 1000) + "?></folder></xbel>"
        << true << QString();
    // MaxElements shops, plus the xbel and folder elements, go past the element count.
    QTest::newRow("elements past their number")
        << "<xbel><folder>" + Repeated("<shop/>", int(XbelTree::MaxElements)) + "</folder></xbel>" << false << refused;
    // A file one byte past MaxFileBytes is refused as a wrong file, not with a parse position.
    QTest::newRow("a file past the size limit") << QByteArray(XbelTree::MaxFileBytes + 1, ' ') << false
                                                << QStringLiteral("Неправильный файл.");
}

void TestShops::hostile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QString, message);

    // The timer spans the whole block, including destruction of the tree, and must stay under
    // RunawayMs.
    QElapsedTimer timer;
    timer.start();
    {
        XbelTree tree;
        QCOMPARE(Read(tree, bytes), accepted);
        if (accepted) {
            QVERIFY(m_messages.isEmpty());
            // Accepted input is also shown and written back, so those stages must cope with it
            // within the same time.
            tree.ShowInitialCity();
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            QVERIFY(tree.WriteXbel(&out));
        } else {
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.first().text.startsWith(message), qPrintable(m_messages.first().text.left(200)));
            QCOMPARE(tree.topLevelItemCount(), 0);
            // A refused file leaves no rows and no cities.
            QVERIFY(tree.GetCities().isEmpty());
        }
    }
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

void TestShops::manyShopsAndCities()
{
    // A city of thirty thousand shops, and five thousand cities shown one after another
    // as the dump and the city box do: each city is found directly, not among all folders.
    const int shopCount = 30000;
    QByteArray bytes = "<xbel><cities><city>Москва</city></cities><folder><city>Москва</city>";
    for (int i = 0; i < shopCount; ++i)
        bytes += "<shop metro=\"" + QByteArray::number(i % 97) + "\" phone=\"1\"><city>s</city></shop>";
    bytes += "</folder>";
    const int cityCount = 5000;
    for (int i = 0; i < cityCount; ++i)
        bytes += "<cities><city>c" + QByteArray::number(i) + "</city></cities>";
    for (int i = 0; i < cityCount; ++i)
        bytes += "<folder><city>c" + QByteArray::number(i) + "</city><shop phone=\"2\"><city>x</city></shop></folder>";
    bytes += "</xbel>";

    QElapsedTimer timer;
    timer.start();
    XbelTree tree;
    QVERIFY(Read(tree, bytes));
    tree.ShowInitialCity();
    QCOMPARE(tree.topLevelItem(0)->childCount(), shopCount);
    // Москва first, then c0 to c4999: 5001 names.
    const QStringList cities = tree.GetCities();
    QCOMPARE(cities.size(), cityCount + 1);
    int shown = 0;
    // mid(1) skips Москва; each of the 5000 other cities has one folder, so each shows exactly one
    // top-level row.
    for (const QString& city : cities.mid(1)) {
        tree.toCity(city);
        shown += tree.topLevelItemCount();
    }
    QCOMPARE(shown, cityCount);
    // After the loop the last city, c4999, is shown with its single shop x.
    QCOMPARE(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("x"));
    QVERIFY2(timer.elapsed() < RunawayMs, qPrintable(QString::number(timer.elapsed())));
}

void TestShops::literalTexts()
{
    // Every text of the file as written: tags in names, cities, addresses, stations and phones
    // show as text, and a picture only from the directory's own folder.
    const QString local = QStringLiteral("<img src=\"file:///etc/logo.png\">");
    // Escaped once for the XML, so after parsing each text is exactly local, tags included.
    const QString escaped = local.toHtmlEscaped();
    const QString xml = QStringLiteral("<xbel><cities><city>Москва</city></cities><cities><city>%1</city></cities>"
                                       "<folder><city>Москва</city><shop metro=\"%1\" href=\"%1\" phone=\"%1\" "
                                       "image=\"../../etc/logo.png\"><city>%1</city></shop>"
                                       "<shop phone=\"2\" image=\"file:///etc/logo.png\"><city>Б</city></shop>"
                                       "<shop phone=\"3\" image=\"p'.png\"><city>В</city></shop></folder></xbel>")
                            .arg(escaped);
    // UTF-8 without a declaration, which the reader takes as its default.
    WriteShops(xml.toUtf8());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    WhereToBuyDialog dialog(nullptr);
    QDir::setCurrent(previous);
    QVERIFY(m_messages.isEmpty());

    QTreeWidgetItem* city = dialog.GetTree()->topLevelItem(0);
    // All three shops sit directly under Москва.
    QCOMPARE(city->childCount(), 3);
    QTreeWidgetItem* marked = nullptr;
    for (int i = 0; i < city->childCount(); ++i) {
        if (city->child(i)->text(0) == local)
            marked = city->child(i);
    }
    QVERIFY(marked);
    dialog.GetTree()->itemActivate(marked, 0);
    const QString card = dialog.GetShopInfoLabel()->text();
    // No img tag may appear: the tag text is shown escaped, and the picture path climbing out with
    // .. gives no image.
    QVERIFY2(!card.contains(QStringLiteral("<img")), qPrintable(card));
    {
        // QTextDocument turns the card into plain text and undoes the escaping, so each field
        // shown as written counts once.
        QTextDocument document;
        document.setHtml(card);
        // Name, address, station and phone, each as written.
        QCOMPARE(document.toPlainText().count(local), 4);
    }
    for (int row = 0; row < city->childCount(); ++row) {
        QTreeWidgetItem* shop = city->child(row);
        if (shop == marked)
            continue;
        dialog.GetTree()->itemActivate(shop, 0);
        const QString text = dialog.GetShopInfoLabel()->text();
        // Б's picture is a file URL and gives no image. В's p'.png stays in the images folder and
        // shows with its apostrophe escaped as &#39; inside the quoted src.
        if (shop->text(0) == QStringLiteral("Б"))
            QVERIFY2(!text.contains(QStringLiteral("<img")), qPrintable(text));
        else
            QVERIFY2(text.contains(QStringLiteral("<img src='shopdata/images/p&#39;.png'>")), qPrintable(text));
    }

    // A city without shops: its name in the partner notice, as written.
    QComboBox* combo = dialog.GetCityCombo();
    // Index 1 is the tag text used as a city name; it has no folder, so the partner notice is
    // shown.
    combo->setCurrentIndex(1);
    emit combo->textActivated(combo->itemText(1));
    QCOMPARE(combo->itemText(1), local);
    const QString notice = dialog.GetPartnerLabel()->text();
    QVERIFY2(!notice.contains(QStringLiteral("<img")), qPrintable(notice));
    // The name appears escaped inside bold, not as markup.
    QVERIFY(notice.contains(QStringLiteral("<b>") + escaped + QStringLiteral("</b>")));
}

void TestShops::longNames()
{
    const QString previous = QDir::currentPath();
    // Writes a file using name for the second city and for the shop's station, address and name.
    // It then shows a dialog over it and returns the dialog's size hint width and its actual
    // width.
    const auto widthWith = [&](const QString& name) {
        const QString xml = QStringLiteral("<xbel><cities><city>Москва</city></cities><cities><city>%1</city></cities>"
                                           "<folder><city>Москва</city><shop metro=\"%1\" href=\"%1\" phone=\"1\">"
                                           "<city>%1</city></shop></folder></xbel>")
                                .arg(name);
        WriteShops(xml.toUtf8());
        QDir::setCurrent(m_dir.path());
        WhereToBuyDialog dialog(nullptr);
        QDir::setCurrent(previous);
        dialog.show();
        // Processes pending events so that the shown dialog has its laid-out width.
        QCoreApplication::processEvents();
        return std::pair<int, int>(dialog.sizeHint().width(), dialog.width());
    };
    const std::pair<int, int> base = widthWith(QStringLiteral("Тула"));
    // 200 copies of a phrase plus 2000 of one letter, far wider than any screen.
    const QString longName = QStringLiteral("Очень длинное название ").repeated(200) + QString(2000, QChar(0x0416));
    const std::pair<int, int> wide = widthWith(longName);
    QVERIFY(m_messages.isEmpty());
    // The name is cut in the city box and wraps or is cut in the rows and the card.
    QCOMPARE(wide.first, base.first);
    // The actual width may grow up to the larger of the screen's available width and the
    // short-name width, but no further.
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    QVERIFY2(wide.second <= std::max(base.second, screen), qPrintable(QStringLiteral("%1 %2").arg(wide.second).arg(screen)));
}

// QTEST_MAIN creates the application the widgets need and runs the private slots in declared
// order, each fed by its _data table.
QTEST_MAIN(TestShops)
#include "test_shops.moc"
