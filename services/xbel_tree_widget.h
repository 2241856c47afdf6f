#pragma once

#include <QDomDocument>
#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <QTreeWidget>

class QIODevice;

// The shop list of the where-to-buy dialog over the shop directory "shops.xbel": the document
// parsed once, the cities of the file, the shops of one city at a time, and the card of the shop
// the user activates. Icons and pictures are found in the current folder ("wheretobuy").
class XbelTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit XbelTree(QWidget* parent = nullptr);

    // Parses the whole file, checks the root and its version and collects the cities; false
    // (after a message box) when the file is not accepted.
    bool ReadXbel(QIODevice* device);
    QStringList GetCities() const;
    // Clears the rows built while reading, hides the picture and map columns and shows "Москва".
    void ShowInitialCity();
    // The document as XML text indented by 4 spaces. The program never writes the directory.
    bool WriteXbel(QIODevice* device) const;

    // The card of a shop row's texts; city is its folder's name. Empty without a phone.
    static QString ShopCard(const QString& city, const QString& name, const QString& metro, const QString& address,
        const QString& phone, const QString& image, const QString& map);
    // The picture of a card as its attribute text, or "" for one outside "shopdata/images/".
    static QString PictureName(const QString& image);
    // The online map link of a shop card, or "" where the card gets none.
    static QString MapLink(const QString& city, const QString& searchName, const QString& address, const QString& map);
    // The file's bytes as text: a file declaring windows-1251 is decoded here, anything else is
    // left to the XML reader (UTF-8, or UTF-16 by its byte-order mark). Null for other input.
    static QString DecodeXml(const QByteArray& bytes, bool* decoded);

    // The boxes of the reader; tests answer them through the services' test seams.
    static void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);
    static QString Title();

    // A file larger than this is refused unread.
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
    // Bounds of the document checked before it is parsed into a tree: nesting, elements, the
    // attributes of one element, one text or attribute value, and what entity references may add
    // to the file's own text.
    static constexpr int MaxDepth = 64;
    static constexpr qint64 MaxElements = 100000;
    static constexpr int MaxAttributes = 256;
    static constexpr qint64 MaxValueLength = 64 * 1024;
    static constexpr qint64 MaxExpansion = 1024 * 1024;
    // False, with what is wrong and where, when the text exceeds one of them.
    static bool CheckBounds(const QString& text, QString* error, qint64* line, qint64* column);
    static constexpr int SeparatorLength = 30;
    static QString SeparatorText();

signals:
    void itemChoice(QString card);
    void searchForPartner(QString city);

public slots:
    void toCity(const QString& city);
    void updateDomElement(QTreeWidgetItem* item, int column);
    void itemActivate(QTreeWidgetItem* item, int column);
    void itemSelectionChange();
    bool displayCityElement(const QString& city);

private:
    // A row of an element, not yet in the view.
    QTreeWidgetItem* NewItem(const QDomElement& element);
    // A folder's row with its rows below it, not yet in the view; rows to show open are added
    // to expand, to be opened once they are in the view.
    QTreeWidgetItem* NewFolder(const QDomElement& element, QList<QTreeWidgetItem*>* expand);
    void CollectCities(const QDomElement& element);
    // Columns 1 to 5 of a shop row with their icons.
    void FillShopColumns(QTreeWidgetItem* item, const QDomElement& shop);
    QTreeWidgetItem* NewSeparator(const QDomElement& element, const QTreeWidgetItem* parentItem);
    // Every level by metro station, equal keys in their order, empty stations first.
    void SortByMetro(QTreeWidgetItem* parentItem);

    QDomDocument m_document;
    QHash<QTreeWidgetItem*, QDomElement> m_itemElements;
    QStringList m_cities;
    QHash<QString, QDomElement> m_cityFolders;
    QIcon m_folderIcon;
    QIcon m_shopIcon;
    QIcon m_metroIcon;
    QIcon m_mapIcon;
};
