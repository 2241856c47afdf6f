#include "xbel_tree_widget.h"

#include "tvp_utils.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QIODevice>
#include <QRegularExpression>
#include <QStyle>
#include <QUrl>

namespace {

const QString CityTag = QStringLiteral("city");
const QString CitiesTag = QStringLiteral("cities");
const QString FolderTag = QStringLiteral("folder");
const QString ShopTag = QStringLiteral("shop");
const QString SeparatorTag = QStringLiteral("separator");
const QString Moscow = QStringLiteral("Москва");
const QString MoscowRegion = QStringLiteral("Московская область");
// The address search the map link of a card opens; only its query is fixed.
const QString MapSearchAddress = QStringLiteral("https://maps.example.org/search");

XbelTree::MessageHandler& Handler()
{
    static XbelTree::MessageHandler handler;
    return handler;
}

// Rows sorted by the metro station in the locale's collation; the view's own comparison is
// neither locale-aware nor told to put empty keys first.
class ShopItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const QString mine = text(1);
        const QString theirs = other.text(1);
        if (mine.isEmpty() || theirs.isEmpty())
            return mine.isEmpty() && !theirs.isEmpty();
        static const QCollator collator;
        return collator.compare(mine, theirs) < 0;
    }
};

QString FirstCity(const QDomElement& element)
{
    return element.firstChildElement(CityTag).text();
}

} // namespace

XbelTree::XbelTree(QWidget* parent)
    : QTreeWidget(parent)
{
    // The program-wide codec switch of old is gone: texts are Unicode throughout.
    setColumnCount(6);
    setHeaderLabels({tr("Магазин"), tr("Метро"), tr("Адрес"), tr("Телефон"), tr("Изображение"), tr("Карта проезда")});
    setColumnWidth(0, 200);
    setColumnWidth(1, 150);
    setColumnWidth(2, 200);
    setColumnWidth(3, 200);

    m_folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
    m_folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    m_shopIcon.addPixmap(style()->standardPixmap(QStyle::SP_FileIcon));
    m_metroIcon = QIcon(QStringLiteral("metro.png"));
    m_mapIcon = QIcon(QStringLiteral("map.png"));

    connect(this, &QTreeWidget::itemActivated, this, &XbelTree::itemActivate);
    connect(this, &QTreeWidget::itemClicked, this, &XbelTree::itemActivate);
    connect(this, &QTreeWidget::itemPressed, this, &XbelTree::itemActivate);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &XbelTree::itemSelectionChange);
}

void XbelTree::SetMessageHandler(MessageHandler handler)
{
    Handler() = std::move(handler);
}

QString XbelTree::Title()
{
    return tr("Товел. Где купить?");
}

void XbelTree::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    if (Handler()) {
        Handler()(parent, icon, Title(), text);
        return;
    }
    QMessageBox box(icon, Title(), text, QMessageBox::Ok, parent);
    // Parser texts and system errors are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString XbelTree::SeparatorText()
{
    return QString(SeparatorLength, QChar(0x00B7));
}

QString XbelTree::DecodeXml(const QByteArray& bytes, bool* decoded)
{
    *decoded = false;
    // Only an ASCII-compatible declaration can name windows-1251; byte-order marks mean Unicode.
    if (!bytes.startsWith("<?xml"))
        return QString();
    const int end = bytes.indexOf("?>");
    if (end < 0 || end > 1024)
        return QString();
    static const QRegularExpression encodingRx(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = encodingRx.match(QString::fromLatin1(bytes.left(end)));
    if (!match.hasMatch())
        return QString();
    const QString name = match.captured(1).toLower();
    if (name != QLatin1String("windows-1251") && name != QLatin1String("cp1251") && name != QLatin1String("cp-1251")
        && name != QLatin1String("x-cp1251"))
        return QString();
    *decoded = true;
    return tvp::FromWindows1251(bytes);
}

bool XbelTree::ReadXbel(QIODevice* device)
{
    QWidget* parent = window();
    const QByteArray bytes = device->read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        m_document = QDomDocument();
        ShowMessage(parent, QMessageBox::Information, tr("Неправильный файл."));
        return false;
    }
    bool decoded = false;
    const QString text = DecodeXml(bytes, &decoded);
    QString error;
    int line = 0;
    int column = 0;
    const bool parsed = decoded ? m_document.setContent(text, true, &error, &line, &column)
                                : m_document.setContent(bytes, true, &error, &line, &column);
    if (!parsed) {
        m_document = QDomDocument();
        ShowMessage(parent, QMessageBox::Information,
                    tr("Ошибка на линии %1, колонка %2:\n%3").arg(line).arg(column).arg(error));
        return false;
    }
    const QDomElement root = m_document.documentElement();
    if (root.tagName() != QLatin1String("xbel")) {
        ShowMessage(parent, QMessageBox::Information, tr("Неправильный файл."));
        return false;
    }
    if (root.hasAttribute(QStringLiteral("version")) && root.attribute(QStringLiteral("version")) != QLatin1String("1.0")) {
        ShowMessage(parent, QMessageBox::Information, tr("The file is not an XBEL version 1.0 file."));
        return false;
    }

    clear();
    m_itemElements.clear();
    for (QDomElement cities = root.firstChildElement(CitiesTag); !cities.isNull();
         cities = cities.nextSiblingElement(CitiesTag))
        CollectCities(cities);
    for (QDomElement folder = root.firstChildElement(FolderTag); !folder.isNull();
         folder = folder.nextSiblingElement(FolderTag))
        ParseElement(folder, nullptr);
    return true;
}

QStringList XbelTree::GetCities() const
{
    return m_cities;
}

void XbelTree::ShowInitialCity()
{
    clear();
    m_itemElements.clear();
    setColumnHidden(4, true);
    setColumnHidden(5, true);
    toCity(Moscow);
    if (QTreeWidgetItem* current = currentItem())
        itemActivate(current, 0);
}

bool XbelTree::WriteXbel(QIODevice* device) const
{
    const QString text = m_document.toString(4);
    bool windows1251 = false;
    DecodeXml(text.left(1024).toLatin1(), &windows1251);
    device->write(windows1251 ? tvp::ToWindows1251(text) : text.toUtf8());
    return true;
}

void XbelTree::CollectCities(const QDomElement& element)
{
    m_cities << FirstCity(element);
}

QTreeWidgetItem* XbelTree::AddItem(const QDomElement& element, QTreeWidgetItem* parentItem)
{
    QTreeWidgetItem* item = parentItem ? new ShopItem(parentItem) : new ShopItem(this);
    m_itemElements.insert(item, element);
    return item;
}

void XbelTree::FillShopColumns(QTreeWidgetItem* item, const QDomElement& shop)
{
    const QString metro = shop.attribute(QStringLiteral("metro"));
    const QString href = shop.attribute(QStringLiteral("href"));
    item->setText(1, metro);
    if (!metro.isEmpty())
        item->setIcon(1, m_metroIcon);
    item->setText(2, href);
    if (!href.isEmpty())
        item->setIcon(2, m_mapIcon);
    item->setText(3, shop.attribute(QStringLiteral("phone")));
    item->setText(4, shop.attribute(QStringLiteral("image")));
    item->setText(5, shop.attribute(QStringLiteral("map")));
}

QTreeWidgetItem* XbelTree::AddSeparator(const QDomElement& element, QTreeWidgetItem* parentItem)
{
    QTreeWidgetItem* item = AddItem(element, parentItem);
    item->setFlags(parentItem->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    item->setText(0, SeparatorText());
    return item;
}

void XbelTree::ParseElement(const QDomElement& element, QTreeWidgetItem* parentItem)
{
    QTreeWidgetItem* item = AddItem(element, parentItem);
    QString title = FirstCity(element);
    if (title.isEmpty())
        title = tr("Folder");
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setIcon(0, m_folderIcon);
    item->setText(0, title);
    item->setExpanded(element.attribute(QStringLiteral("folded")) == QLatin1String("no"));

    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == FolderTag) {
            ParseElement(child, item);
        } else if (tag == ShopTag) {
            QTreeWidgetItem* shop = AddItem(child, item);
            QString name = FirstCity(child);
            if (name.isEmpty())
                name = tr("<магазин>");
            shop->setFlags(item->flags() | Qt::ItemIsEditable);
            shop->setIcon(0, m_shopIcon);
            shop->setText(0, name);
            FillShopColumns(shop, child);
        } else if (tag == SeparatorTag) {
            AddSeparator(child, item);
        }
    }
}

bool XbelTree::displayCityElement(const QString& city)
{
    const QDomElement root = m_document.documentElement();
    QDomElement folder;
    for (QDomElement candidate = root.firstChildElement(FolderTag); !candidate.isNull();
         candidate = candidate.nextSiblingElement(FolderTag)) {
        if (FirstCity(candidate) == city) {
            folder = candidate;
            break;
        }
    }
    if (folder.isNull())
        return false;

    QTreeWidgetItem* cityItem = AddItem(folder, nullptr);
    QString title = FirstCity(folder);
    if (title.isEmpty())
        title = tr("Folder");
    cityItem->setIcon(0, m_folderIcon);
    cityItem->setText(0, title);
    cityItem->setExpanded(true);

    QTreeWidgetItem* firstShop = nullptr;
    for (QDomElement child = folder.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == FolderTag) {
            ParseElement(child, cityItem);
        } else if (tag == ShopTag) {
            QTreeWidgetItem* shop = AddItem(child, cityItem);
            QString name = FirstCity(child);
            if (name.isEmpty())
                name = tr("<магазин>");
            shop->setText(0, name);
            FillShopColumns(shop, child);
            if (!firstShop)
                firstShop = shop;
        } else if (tag == SeparatorTag) {
            AddSeparator(child, cityItem);
        }
    }
    // The view's sort is stable and keeps the expanded rows; the items compare by metro.
    sortItems(1, Qt::AscendingOrder);
    if (firstShop) {
        setCurrentItem(firstShop);
        itemActivate(firstShop, 0);
    }
    return true;
}

void XbelTree::toCity(const QString& city)
{
    clear();
    m_itemElements.clear();
    if (displayCityElement(city)) {
        emit searchForPartner(QStringLiteral("none"));
        return;
    }
    emit itemChoice(QString());
    emit searchForPartner(city);
}

QString XbelTree::MapLink(const QString& city, const QString& searchName, const QString& address, const QString& map)
{
    if (!map.isEmpty() || address.isEmpty() || (city != Moscow && city != MoscowRegion))
        return QString();
    // Values percent-encoded, so that "&", "#" or "'" in them change neither the query nor the
    // attribute; the attribute itself escaped for the rich text.
    const QString url = MapSearchAddress + QStringLiteral("?stype=adresa&nl=0&region=1&what=")
        + QString::fromLatin1(QUrl::toPercentEncoding(searchName)) + QStringLiteral("&where=")
        + QString::fromLatin1(QUrl::toPercentEncoding(address));
    QString attribute = url.toHtmlEscaped();
    attribute.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return QStringLiteral("<a href='") + attribute + QStringLiteral("'>карта на Яндексе</a> (нужен Интернет)");
}

QString XbelTree::ShopCard(const QString& city, const QString& name, const QString& metro, const QString& address,
                           const QString& phone, const QString& image, const QString& map)
{
    if (phone.isEmpty())
        return QString();
    const bool unnamed = name == tr("<магазин>");
    const QString shownName = unnamed ? QStringLiteral("<font size='-1'><i>Название не указано</i></font>") : name;
    const QString link = MapLink(city, unnamed ? QString() : name, address, map);
    const QString h1 = QStringLiteral("<table width='100%' cellpadding='2'><tr><td width='140'><img src='shopdata/images/");
    const QString h2 = QStringLiteral("'></td><td><font family='Verdana' size='4' color='#555555'>");
    const QString h3 = QStringLiteral("<table width='100%' cellpadding='2'><tr><td><font family='Verdana' size='4' color='#555555'>");
    const QString end = QStringLiteral("</font></td></tr></table>");
    const bool picture = !image.isEmpty();
    QString card = picture ? h1 + image + h2 : h3;
    card += shownName + QStringLiteral(" <br> ") + city + QStringLiteral(", ") + address;
    if (!metro.isEmpty()) {
        card += QStringLiteral(" (м. ") + metro + QStringLiteral(") ") + link + QStringLiteral("<br> ") + phone;
        card += picture ? QStringLiteral(" <br> ") + end : end;
    } else {
        card += QStringLiteral(" ") + link + (picture ? QStringLiteral("<br> ") : QStringLiteral(" <br> ")) + phone + end;
    }
    return card;
}

void XbelTree::itemActivate(QTreeWidgetItem* item, int /*column*/)
{
    if (!item)
        return;
    const QString city = item->parent() ? item->parent()->text(0) : QString();
    emit itemChoice(ShopCard(city, item->text(0), item->text(1), item->text(2), item->text(3), item->text(4),
                             item->text(5)));
}

void XbelTree::itemSelectionChange()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty())
        itemActivate(selected.first(), 0);
}

void XbelTree::updateDomElement(QTreeWidgetItem* item, int column)
{
    const auto it = m_itemElements.find(item);
    if (it == m_itemElements.end())
        return;
    QDomElement element = it.value();
    if (column == 0) {
        QDomElement city = m_document.createElement(CityTag);
        city.appendChild(m_document.createTextNode(item->text(0)));
        const QDomElement old = element.firstChildElement(CityTag);
        if (old.isNull())
            element.appendChild(city);
        else
            element.replaceChild(city, old);
    } else if (element.tagName() == ShopTag) {
        element.setAttribute(QStringLiteral("href"), item->text(2));
    }
}
