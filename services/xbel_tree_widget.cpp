/*
 * Shows the shop directory, an XBEL-style XML file, as a tree of city folders and shops, and
 * builds the card of a chosen shop. ReadXbel reads at most MaxFileBytes, decodes the text and
 * passes it through CheckBounds, which limits attributes per tag, entity expansion, depth, element
 * count and value lengths before the DOM parser sees it; it then parses into m_document and
 * indexes the cities and each city's first folder. toCity rebuilds the view from one city's folder
 * and signals a card through itemChoice or a partner search through searchForPartner.
 * m_itemElements maps each row to its element, which updateDomElement edits and WriteXbel saves.
 */
#include "xbel_tree_widget.h"

#include "services_state.h"
#include "tvp_utils.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QHeaderView>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStyle>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>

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

// Rows sorted by the metro station in the locale's collation; the view's own comparison is
// neither locale-aware nor told to put empty keys first.
class ShopItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Example: "" < "X" is true, "X" < "" and "" < "" are false, so empty keys come first and the
    // order stays strict.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const QString mine = text(1);
        const QString theirs = other.text(1);
        if (mine.isEmpty() || theirs.isEmpty())
            return mine.isEmpty() && !theirs.isEmpty();
        // Built once, at the first comparison, with the default locale of that moment.
        static const QCollator collator;
        return collator.compare(mine, theirs) < 0;
    }
};

QString FirstCity(const QDomElement& element)
{
    // The text of the first city child, empty when there is none; it serves as folder title, shop
    // name and city key alike.
    return element.firstChildElement(CityTag).text();
}

// The ";" closing an entity reference at text[at] == '&', looked for over a short stretch only so
// that many "&" without one stay linear; -1 when there is none.
qsizetype ReferenceEnd(QStringView text, qsizetype at)
{
    // A '&' in the last position cannot start a reference.
    if (at + 1 >= text.size())
        return -1;
    // Example: "&amp;x" at 0 gives "amp;x", whose ';' is at 3, so the result is 4; "&;" gives end
    // 0 and is refused, and character references with '#' count as ordinary characters.
    const qsizetype end = text.mid(at + 1, 64).indexOf(QLatin1Char(';'));
    return end > 0 && text.at(at + 1) != QLatin1Char('#') ? at + 1 + end : -1;
}

// The expanded length of a general entity, references in its value counted at their own expanded
// lengths; saturates at cap. Chains deeper than a few levels count as too long.
qint64 EntityLength(const QString& name, const QHash<QString, QString>& values, QHash<QString, qint64>* lengths,
    qint64 cap, int depth = 0)
{
    // Lengths are memoised, so an entity used many times is expanded once.
    const auto known = lengths->constFind(name);
    if (known != lengths->constEnd())
        return *known;
    const auto value = values.constFind(name);
    // An undeclared name, such as a predefined entity, counts as written: "amp" gives 3 + 2 = 5.
    if (value == values.constEnd())
        return name.size() + 2;
    // Before expanding, the name's length is set to cap, so a reference back to it while it is
    // being expanded returns cap.
    if (depth > 8)
        return cap;
    // A reference to itself stops here as too long.
    lengths->insert(name, cap);
    const QString& text = *value;
    qint64 length = 0;
    // The scan stops once cap is reached. Example: a = "xx" and b = "&a;&a;" give b a length of 2
    // + 2 = 4.
    for (qsizetype i = 0; i < text.size() && length < cap; ++i) {
        const qsizetype end = text.at(i) == QLatin1Char('&') ? ReferenceEnd(text, i) : -1;
        if (end > 0) {
            length += EntityLength(text.mid(i + 1, end - i - 1), values, lengths, cap, depth + 1);
            i = end;
        } else {
            ++length;
        }
    }
    length = std::min(length, cap);
    lengths->insert(name, length);
    return length;
}

// The offset of the first start tag with more than max attributes, or -1. The XML reader checks
// each attribute's name against all before it, which costs the square of their number: they are
// counted here first, as the "=" outside quoted values. Comments, CDATA sections and processing
// instructions are passed over; a "<" ends any tag, as it cannot stand in an attribute value.
qsizetype CrowdedTag(QStringView text, int max)
{
    // The offset just past the end marker, or the end of the text when the marker never comes.
    const auto after = [text](qsizetype from, QStringView end) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? text.size() : at + end.size();
    };
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0; ) {
        const QStringView tag = text.mid(at);
        qsizetype next = at + 1;
        if (tag.startsWith(u"<!--")) {
            next = after(at + 4, u"-->");
        } else if (tag.startsWith(u"<![CDATA[")) {
            next = after(at + 9, u"]]>");
        } else if (tag.startsWith(u"<?")) {
            next = after(at + 2, u"?>");
        } else {
            // End tags and declarations such as DOCTYPE are scanned for quotes and their end, but
            // their '=' signs are not counted.
            const bool start = !tag.startsWith(u"</") && !tag.startsWith(u"<!");
            QChar quote;
            int equals = 0;
            for (; next < text.size(); ++next) {
                const QChar c = text.at(next);
                // next stays on this '<', so the outer loop finds it at once and scans it as a new
                // tag.
                if (c == QLatin1Char('<'))
                    break;
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('=')) {
                    // Example with max 2: a start tag with a='1' b='2' c='3' returns its offset at
                    // the third '='; a '=' inside quotes is not counted.
                    if (start && ++equals > max)
                        return at;
                } else if (c == QLatin1Char('>')) {
                    ++next;
                    break;
                }
            }
        }
        // The search resumes after the tag, comment or section just passed.
        at = next < text.size() ? text.indexOf(QLatin1Char('<'), next) : -1;
    }
    return -1;
}

} // namespace

bool XbelTree::CheckBounds(const QString& text, QString* error, qint64* line, qint64* column)
{
    *line = 0;
    *column = 0;
    // Parameter entities would expand inside the declarations, before anything could count them.
    static const QRegularExpression parameterEntity(QStringLiteral("<!ENTITY\\s+%"));
    // Any declaration starting with "<!ENTITY" followed by '%' refuses the whole text.
    if (text.contains(parameterEntity)) {
        *error = tr("parameter entities are not accepted");
        return false;
    }
    const qsizetype crowded = CrowdedTag(text, MaxAttributes);
    if (crowded >= 0) {
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), crowded) + 1;
        *line = QStringView(text).left(lineStart).count(QLatin1Char('\n')) + 1;
        *column = crowded - lineStart + 1;
        *error = tr("an element has too many attributes");
        return false;
    }
    QXmlStreamReader reader(text);
    // The text may grow by at most MaxExpansion characters through references, counted over all of
    // them together.
    const qint64 textBudget = text.size() + MaxExpansion;
    qint64 expanded = 0;
    qint64 elements = 0;
    int depth = 0;
    const auto fail = [&](const QString& why) {
        *error = why;
        *line = reader.lineNumber();
        *column = reader.columnNumber();
        return false;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD: {
            // What the references of the text expand to is known before the first of them is read.
            QHash<QString, QString> values;
            // The DTD token carries every general entity declaration of the document.
            const QXmlStreamEntityDeclarations declarations = reader.entityDeclarations();
            for (const QXmlStreamEntityDeclaration& declaration : declarations)
                values.insert(declaration.name().toString(), declaration.value().toString());
            QHash<QString, qint64> lengths;
            // Only references after the DTD are counted; those in declarations are counted through
            // EntityLength instead.
            const qsizetype from = reader.characterOffset();
            // Scanning stops as soon as the total passes the budget.
            for (qsizetype i = text.indexOf(QLatin1Char('&'), from); i >= 0 && expanded <= textBudget;
                 i = text.indexOf(QLatin1Char('&'), i + 1)) {
                const qsizetype end = ReferenceEnd(text, i);
                if (end < 0)
                    continue;
                // A cap of MaxValueLength + 1 is enough to tell any single overlong entity from an
                // acceptable one without expanding it further.
                const qint64 length = EntityLength(text.mid(i + 1, end - i - 1), values, &lengths, MaxValueLength + 1);
                if (length > MaxValueLength)
                    return fail(tr("an entity expands too far"));
                expanded += length;
            }
            if (expanded > textBudget)
                return fail(tr("entities expand too far"));
            break;
        }
        case QXmlStreamReader::StartElement:
            // depth rises on each start tag and falls on each end tag, so it is the current
            // nesting level.
            if (++depth > MaxDepth)
                return fail(tr("elements are nested too deep"));
            if (++elements > MaxElements)
                return fail(tr("too many elements"));
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (attribute.value().size() > MaxValueLength)
                    return fail(tr("a value is too long"));
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Checked per text token the reader reports, after its references are resolved.
            if (reader.text().size() > MaxValueLength)
                return fail(tr("a text is too long"));
            break;
        default:
            break;
        }
    }
    // Malformed input is left to the parser, which names what is wrong.
    return true;
}

XbelTree::XbelTree(QWidget* parent)
    : QTreeWidget(parent)
{
    // The program-wide codec switch of old is gone: texts are Unicode throughout.
    setColumnCount(6);
    // Columns 4 and 5 hold the image and map names used for the card; ShowInitialCity hides them.
    setHeaderLabels({tr("Магазин"), tr("Метро"), tr("Адрес"), tr("Телефон"), tr("Изображение"), tr("Карта проезда")});
    setColumnWidth(0, 200);
    setColumnWidth(1, 150);
    setColumnWidth(2, 200);
    setColumnWidth(3, 200);

    // The closed and open folder pictures are used for the collapsed and expanded states.
    m_folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
    m_folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    m_shopIcon.addPixmap(style()->standardPixmap(QStyle::SP_FileIcon));
    // Both pictures are read by relative path from the current folder.
    m_metroIcon = QIcon(QStringLiteral("metro.png"));
    m_mapIcon = QIcon(QStringLiteral("map.png"));

    // One click can raise several of these signals, each emitting the same card.
    connect(this, &QTreeWidget::itemActivated, this, &XbelTree::itemActivate);
    connect(this, &QTreeWidget::itemClicked, this, &XbelTree::itemActivate);
    connect(this, &QTreeWidget::itemPressed, this, &XbelTree::itemActivate);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &XbelTree::itemSelectionChange);
}

QString XbelTree::Title()
{
    return tr("Товел. Где купить?");
}

void XbelTree::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    // A test seam, when set, receives the message instead of a box being shown.
    if (const auto& handler = GetServicesTestSeams().shopMessage) {
        handler(parent, int(icon), Title(), text);
        return;
    }
    QMessageBox box(icon, Title(), text, QMessageBox::Ok, parent);
    // Parser texts and system errors are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString XbelTree::SeparatorText()
{
    // SeparatorLength middle dots stand in for a separator row.
    return QString(SeparatorLength, QChar(0x00B7));
}

// Returns text only for a file that declares windows-1251; for any other file it returns an empty
// string with decoded false and the caller decodes.
QString XbelTree::DecodeXml(const QByteArray& bytes, bool* decoded)
{
    *decoded = false;
    // Only an ASCII-compatible declaration can name windows-1251; byte-order marks mean Unicode.
    if (!bytes.startsWith("<?xml"))
        return QString();
    const int end = bytes.indexOf("?>");
    // The declaration must close within the first 1024 bytes.
    if (end < 0 || end > 1024)
        return QString();
    static const QRegularExpression encodingRx(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = encodingRx.match(QString::fromLatin1(bytes.left(end)));
    if (!match.hasMatch())
        return QString();
    // Lowercased so that "Windows-1251" and "CP1251" are recognised too.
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
    // One byte more than the limit is read, so a file of exactly MaxFileBytes passes and any
    // longer one is refused without reading the rest.
    const QByteArray bytes = device->read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        m_document = QDomDocument();
        ShowMessage(parent, QMessageBox::Information, tr("Неправильный файл."));
        return false;
    }
    bool decoded = false;
    QString text = DecodeXml(bytes, &decoded);
    // encodingForData recognises a byte-order mark or the declared encoding; without either UTF-8
    // is assumed.
    if (!decoded) {
        // Only for the bounds: the parser below reads the bytes by their own declaration.
        QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
        text = decoder.decode(bytes);
    }
    QString error;
    qint64 line = 0;
    qint64 column = 0;
    bool parsed = CheckBounds(text, &error, &line, &column);
    if (parsed) {
        // Windows-1251 text goes to the parser already decoded; every other file goes as bytes so
        // the parser applies its own declaration.
        int domLine = 0;
        int domColumn = 0;
        // XBEL has no namespaces; processing them would cost the parser several times over.
        parsed = decoded ? m_document.setContent(text, false, &error, &domLine, &domColumn)
                         : m_document.setContent(bytes, false, &error, &domLine, &domColumn);
        line = domLine;
        column = domColumn;
    }
    // The checked copy is freed before the tree is built.
    text.clear();
    if (!parsed) {
        // A failed parse leaves an empty document, so nothing from an earlier file stays behind.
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
    // A missing version attribute is accepted; only a different value is refused.
    if (root.hasAttribute(QStringLiteral("version")) && root.attribute(QStringLiteral("version")) != QLatin1String("1.0")) {
        ShowMessage(parent, QMessageBox::Information, tr("The file is not an XBEL version 1.0 file."));
        return false;
    }

    // The view and all indexes are emptied only after the new document is accepted.
    clear();
    m_itemElements.clear();
    m_cities.clear();
    m_cityFolders.clear();
    for (QDomElement cities = root.firstChildElement(CitiesTag); !cities.isNull();
         cities = cities.nextSiblingElement(CitiesTag))
        CollectCities(cities);
    QList<QTreeWidgetItem*> folders;
    QList<QTreeWidgetItem*> expand;
    for (QDomElement folder = root.firstChildElement(FolderTag); !folder.isNull();
         folder = folder.nextSiblingElement(FolderTag)) {
        // A city shows the first of its folders.
        const QString city = FirstCity(folder);
        // Later folders with the same city still appear in the full tree but are never the one
        // toCity shows.
        if (!m_cityFolders.contains(city))
            m_cityFolders.insert(city, folder);
        folders << NewFolder(folder, &expand);
    }
    addTopLevelItems(folders);
    // Rows are expanded only after they join the view, since setExpanded has effect only on an
    // item inside a tree widget.
    for (QTreeWidgetItem* item : std::as_const(expand))
        item->setExpanded(true);
    return true;
}

QStringList XbelTree::GetCities() const
{
    return m_cities;
}

void XbelTree::ShowInitialCity()
{
    // The full tree built by ReadXbel is dropped; only one city is shown from here on.
    clear();
    m_itemElements.clear();
    // The image and map columns stay hidden; the card still reads them.
    setColumnHidden(4, true);
    setColumnHidden(5, true);
    toCity(Moscow);
    if (QTreeWidgetItem* current = currentItem())
        itemActivate(current, 0);
}

bool XbelTree::WriteXbel(QIODevice* device) const
{
    // Serialised with an indent of 4.
    const QString text = m_document.toString(4);
    bool windows1251 = false;
    // DecodeXml is called only for its flag: the document is written back in windows-1251 when its
    // own declaration names it, otherwise in UTF-8.
    DecodeXml(text.left(1024).toLatin1(), &windows1251);
    device->write(windows1251 ? tvp::ToWindows1251(text) : text.toUtf8());
    return true;
}

void XbelTree::CollectCities(const QDomElement& element)
{
    m_cities << FirstCity(element);
}

QTreeWidgetItem* XbelTree::NewItem(const QDomElement& element)
{
    // Rows are filled before they join the view, and join it a level at a time: a row changed
    // inside the view costs a notice to the view each time.
    QTreeWidgetItem* item = new ShopItem;
    // Each row is mapped to its element so that updateDomElement can write edits back.
    m_itemElements.insert(item, element);
    return item;
}

void XbelTree::FillShopColumns(QTreeWidgetItem* item, const QDomElement& shop)
{
    // metro goes to column 1, the sort key, and href to column 2, the address shown on the card.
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

QTreeWidgetItem* XbelTree::NewSeparator(const QDomElement& element, const QTreeWidgetItem* parentItem)
{
    QTreeWidgetItem* item = NewItem(element);
    // A separator takes its parent's flags but can be neither selected nor edited.
    item->setFlags(parentItem->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    item->setText(0, SeparatorText());
    return item;
}

QTreeWidgetItem* XbelTree::NewFolder(const QDomElement& element, QList<QTreeWidgetItem*>* expand)
{
    QTreeWidgetItem* item = NewItem(element);
    QString title = FirstCity(element);
    if (title.isEmpty())
        title = tr("Folder");
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setIcon(0, m_folderIcon);
    item->setText(0, title);
    // Only folded="no" expands a folder; any other value or none leaves it closed.
    if (element.attribute(QStringLiteral("folded")) == QLatin1String("no"))
        expand->append(item);

    QList<QTreeWidgetItem*> rows;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == FolderTag) {
            rows << NewFolder(child, expand);
        } else if (tag == ShopTag) {
            QTreeWidgetItem* shop = NewItem(child);
            QString name = FirstCity(child);
            if (name.isEmpty())
                name = tr("<магазин>");
            // A shop takes its folder's flags and is editable.
            shop->setFlags(item->flags() | Qt::ItemIsEditable);
            shop->setIcon(0, m_shopIcon);
            shop->setText(0, name);
            FillShopColumns(shop, child);
            rows << shop;
        } else if (tag == SeparatorTag) {
            rows << NewSeparator(child, item);
        }
    }
    // Children join their folder in one call rather than row by row.
    item->addChildren(rows);
    return item;
}

bool XbelTree::displayCityElement(const QString& city)
{
    // A city without a folder gives a null element.
    const QDomElement folder = m_cityFolders.value(city);
    if (folder.isNull())
        return false;

    QTreeWidgetItem* cityItem = NewItem(folder);
    QString title = FirstCity(folder);
    if (title.isEmpty())
        title = tr("Folder");
    cityItem->setIcon(0, m_folderIcon);
    cityItem->setText(0, title);

    QTreeWidgetItem* firstShop = nullptr;
    // The city's own folder is always expanded; nested folders only when marked folded="no".
    QList<QTreeWidgetItem*> expand{cityItem};
    QList<QTreeWidgetItem*> rows;
    for (QDomElement child = folder.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == FolderTag) {
            rows << NewFolder(child, &expand);
        } else if (tag == ShopTag) {
            QTreeWidgetItem* shop = NewItem(child);
            QString name = FirstCity(child);
            if (name.isEmpty())
                name = tr("<магазин>");
            shop->setText(0, name);
            FillShopColumns(shop, child);
            if (!firstShop)
                firstShop = shop;
            rows << shop;
        } else if (tag == SeparatorTag) {
            rows << NewSeparator(child, cityItem);
        }
    }
    cityItem->addChildren(rows);
    addTopLevelItem(cityItem);
    // Expanded only once the city row is in the view.
    for (QTreeWidgetItem* item : std::as_const(expand))
        item->setExpanded(true);
    // The view's sort is stable and keeps the expanded rows; the items compare by metro.
    sortItems(1, Qt::AscendingOrder);
    // firstShop is the first shop in file order, not the first after sorting; making it current
    // also selects it, which itemSelectionChange answers with the same card.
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
        // "none" tells the dialog to clear the partner box.
        emit searchForPartner(QStringLiteral("none"));
        return;
    }
    // An empty card clears the shop box of the previous city.
    emit itemChoice(QString());
    emit searchForPartner(city);
}

QString XbelTree::MapLink(const QString& city, const QString& searchName, const QString& address, const QString& map)
{
    // A link is made only when the shop names no map of its own, has an address and lies in one of
    // the two named regions.
    if (!map.isEmpty() || address.isEmpty() || (city != Moscow && city != MoscowRegion))
        return QString();
    // Values percent-encoded, so that "&", "#" or "'" in them change neither the query nor the
    // attribute; the attribute itself escaped for the rich text.
    const QString url = MapSearchAddress + QStringLiteral("?stype=adresa&nl=0&region=1&what=")
        + QString::fromLatin1(QUrl::toPercentEncoding(searchName)) + QStringLiteral("&where=")
        + QString::fromLatin1(QUrl::toPercentEncoding(address));
    // Example: an address "A&B" is sent as "A%26B", so its '&' cannot start another query field.
    QString attribute = url.toHtmlEscaped();
    // toHtmlEscaped leaves "'" as it is, and the href is quoted with "'".
    attribute.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return QStringLiteral("<a href='") + attribute + QStringLiteral("'>") + tr("карта на Яндексе") + QStringLiteral("</a> ")
        + tr("(нужен Интернет)");
}

QString XbelTree::ShopCard(const QString& city, const QString& name, const QString& metro, const QString& address,
                           const QString& phone, const QString& image, const QString& map)
{
    if (phone.isEmpty())
        return QString();
    // The texts come from a file: shown as written, never read as mark-up.
    const auto plain = [](const QString& text) { return text.toHtmlEscaped(); };
    // The placeholder name NewFolder gives nameless shops is shown as a note and left out of the
    // map search.
    const bool unnamed = name == tr("<магазин>");
    const QString shownName
        = unnamed ? QStringLiteral("<font size='-1'><i>") + tr("Название не указано") + QStringLiteral("</i></font>") : plain(name);
    const QString link = MapLink(city, unnamed ? QString() : name, address, map);
    const QString h1 = QStringLiteral("<table width='100%' cellpadding='2'><tr><td width='140'><img src='shopdata/images/");
    const QString h2 = QStringLiteral("'></td><td><font family='Verdana' size='4' color='#555555'>");
    const QString h3 = QStringLiteral("<table width='100%' cellpadding='2'><tr><td><font family='Verdana' size='4' color='#555555'>");
    const QString end = QStringLiteral("</font></td></tr></table>");
    const QString picture = PictureName(image);
    // With a picture the card has an image cell before the text; without one, a text-only table.
    QString card = !picture.isEmpty() ? h1 + picture + h2 : h3;
    card += shownName + QStringLiteral(" <br> ") + plain(city) + QStringLiteral(", ") + plain(address);
    if (!metro.isEmpty()) {
        card += QLatin1Char(' ') + tr("(м. %1)").arg(plain(metro)) + QLatin1Char(' ') + link + QStringLiteral("<br> ")
            + plain(phone);
        card += !picture.isEmpty() ? QStringLiteral(" <br> ") + end : end;
    } else {
        card += QStringLiteral(" ") + link + (!picture.isEmpty() ? QStringLiteral("<br> ") : QStringLiteral(" <br> "))
            + plain(phone) + end;
    }
    return card;
}

QString XbelTree::PictureName(const QString& image)
{
    // A picture of the directory's own folder: no scheme, no way up or out of it.
    const QString name = QDir::cleanPath(image);
    // Example: "pics/./a.png" becomes "pics/a.png" and passes; "a/../../x.png" becomes "../x.png"
    // and is refused, as is any absolute path, scheme or backslash.
    if (image.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String(".."))
        || image.contains(QLatin1Char(':')) || image.contains(QLatin1Char('\\')))
        return QString();
    // Escaped for the single-quoted src attribute, "'" included.
    QString attribute = name.toHtmlEscaped();
    attribute.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return attribute;
}

void XbelTree::itemActivate(QTreeWidgetItem* item, int /*column*/)
{
    if (!item)
        return;
    // The city is the parent row's title; a top-level row has an empty city.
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
    // Rows not built by NewItem are ignored.
    const auto it = m_itemElements.find(item);
    if (it == m_itemElements.end())
        return;
    QDomElement element = it.value();
    // Column 0 replaces the first city child with a new one holding the row's text, or adds one
    // when there is none.
    if (column == 0) {
        QDomElement city = m_document.createElement(CityTag);
        city.appendChild(m_document.createTextNode(item->text(0)));
        const QDomElement old = element.firstChildElement(CityTag);
        if (old.isNull())
            element.appendChild(city);
        else
            element.replaceChild(city, old);
    } else if (element.tagName() == ShopTag) {
        // For a shop, any other column writes column 2 back as href.
        element.setAttribute(QStringLiteral("href"), item->text(2));
    }
}
