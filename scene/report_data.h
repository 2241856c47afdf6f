#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Module;
class ModuleConfig;
class ValDir;

// The report columns in the order of the row fields. The titles are source texts of the context
// "ReportEntry": shown and compared only translated (ReportEntry::ColumnTitle).
enum ReportColumn {
    ReportColumn_Cipher,
    ReportColumn_Placement,
    ReportColumn_Material,
    ReportColumn_Name,
    ReportColumn_Width,
    ReportColumn_Height,
    ReportColumn_Depth,
    ReportColumn_Price,
    ReportColumn_Quantity,
    ReportColumn_Cost,
    ReportColumn_Mark,
    ReportColumnCount
};
extern const char* const ReportColumnTitles[ReportColumnCount];

// One report row: the basic items of one article in one material, with the catalogue's price.
// A plain value, copied freely; the lists of ReportData hold rows by value.
class ReportEntry
{
    Q_DECLARE_TR_FUNCTIONS(ReportEntry)

public:
    static QString ColumnTitle(int column);
    // The column a stored title names (translated, the Russian source or a former spelling),
    // -1 for none.
    static int ColumnOfTitle(const QString& title);

    // The code up to its first "~" as the cipher, the whole code as the article; a code with
    // more than one "~" is logged.
    void setCipher(const QString& code);
    // The whole code (the cipher when it was set directly): pieces of one cipher may differ by
    // what follows its "~", as a left and a right door.
    QString Article() const;
    // Same cipher and material; nothing else counts. (The report's rows are kept apart by
    // article: see AddBasicItem.)
    bool operator==(const ReportEntry& other) const;
    // By cipher, then material, then article, code unit by code unit.
    bool operator<(const ReportEntry& other) const;
    // Prices the row with the dealer's coefficient of the module's line, else with coef, and the
    // rounding; a price below 0.0001 becomes 0. Where the line's coefficient is not set
    // (DealerData::LineCoef) the price and the cost are NaN.
    void recalcPrice(double coef, int roundType);
    // Whether the row has a price that a coefficient not set leaves unpriced: its line's own, or
    // the general one (general) its line takes; which gets it as DealerData::CoefNotSet names it.
    bool coefNotSet(double general, QString* which) const;
    // The discount step: the price times factor with the dealer's rounding, the cost that price
    // times the count; a price not known stays so.
    void applyDiscount(double factor, int roundType);

    // Column lists are translated titles; a title that is none of the eleven gives no entry, so
    // each result may be shorter than the list.
    // "Шифр", "Материал", "Название", "Цена", "Количество", "Метка", "Стоимость".
    static QStringList defaultColumns();
    // Widths for the HTML header cells ("17%", or "" for a free width).
    static QStringList columnWidths(const QStringList& columns);
    // Unit captions ("мм", "руб", "шт" or ""), translated.
    static QStringList columnCaptions(const QStringList& columns);
    // "left", "center" or "right".
    static QStringList columnAlignments(const QStringList& columns);

    // What a customer reads for the row's colour: the display name of the very configuration
    // that is priced (a configuration sharing its head with others has a price of its own); ""
    // for no colour ("Null").
    QString colourName() const;
    // The placement's items, each count times the quantity.
    struct PlacementItem
    {
        QString name;
        qint64 count = 0;
    };
    QList<PlacementItem> placementItems() const;
    // The placement as a nested table; "" without a placement. The item names are escaped.
    QString placementHtml() const;
    // The placement as a line: "Столешница 1, Подстолье 1".
    QString placementText() const;
    // How toCells writes the row's texts: as they are, or escaped for rich text.
    enum CellFormat { PlainCells, HtmlCells };
    // One cell per known column, in the order of columns. markTexts: the document's mark
    // symbols, mark m using entry m - 1; a mark with no entry gives an empty cell. Money is a
    // whole number ("—" where it is not known), sizes have six significant digits.
    QStringList toCells(const QStringList& columns, const QStringList& markTexts, bool withMatConfigName,
        bool withUnits, CellFormat format = PlainCells) const;

    QString m_cipher;
    QString m_article;
    QString m_placement;
    QString m_material;
    QString m_name;
    // Millimetres.
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_depth = 0.0f;
    // Money in double: a float cannot hold every whole amount above 16 777 216.
    double m_price = 0.0;
    int m_quantity = 0;
    double m_cost = 0.0;
    // Delivery-term mark: 0 none, m >= 1 the row m - 1 of the terms table.
    int m_mark = 0;
    // Not owned; valid while the catalogue stays loaded.
    Module* m_module = nullptr;
};

// The rows of one document build: priced rows and the rows of items that come free with other
// furniture, each sorted. Made by ModuleInstance::CollectReportData, given its price settings
// with LoadPriceSettings by its user, read, and dropped with the last shared pointer.
class ReportData
{
    Q_DECLARE_TR_FUNCTIONS(ReportData)

public:
    // Counts one basic item (a configuration "article@material" of its module) into rows: an
    // equal row grows by one, else a new row is made from the catalogue's prices. index, when
    // given, finds the rows by article and material; the caller passes the same one for every
    // call on rows, which keeps it up to date.
    using RowIndex = QHash<std::pair<QString, QString>, qsizetype>;
    static void AddBasicItem(
        QList<ReportEntry>& rows, const std::shared_ptr<ModuleConfig>& basicItem, RowIndex* index = nullptr);

    // The price settings from a project: its "Dealer" copy's coefficient and rounding, and its
    // own "discount".
    void LoadPriceSettings(const ValDir* project);
    // The priced rows repriced and summed; with the discount, the sum of the rows discounted one
    // by one (applyDiscount), as the exports list them. Gifts never count. NaN where a row's line
    // coefficient is not set (UnsetLines).
    double GetTotalCost(bool withDiscount) const;
    // The furniture lines of the priced rows whose coefficient in the dealer data is not set, each
    // once, in the rows' order: nothing is priced on them. "" stands for the general coefficient,
    // where the lines that take it are not priced (DealerData::CoefNotSet).
    QStringList UnsetLines() const;
    // A sum of the rows as a document shows it: money as a customer reads it, or where it is not
    // priced (NaN) the notice naming the lines (DealerData::NotSetNotice). With named, only the
    // first sum not priced names them (named is set then) and the later ones are a dash.
    QString ShownAmount(double amount, bool* named = nullptr) const;
    // The same as a plain export writes it: digits, or the notice (once with named).
    QString AmountText(double amount, bool* named = nullptr) const;
    // The discount as a price factor: 10 % gives 0.9, -5 % gives 1.05.
    double GetDiscountFactor() const;

    // The price exports price each row and then take the discount off each row, so that their
    // rows add up to GetTotalCost(true).
    // One line per priced row, the cells joined by ";"; a cell holding ";", a quote or a line
    // break is quoted. No header.
    QStringList GetCsvRows(const QStringList& columns) const;
    // The accounting system's row table: the row count, the default titles and one line per row,
    // tab-separated, lines joined by "\r\n" with none after the last row.
    QString Get1CReportTable() const;

    QList<ReportEntry> m_items;
    QList<ReportEntry> m_gifts;
    double m_priceCoef2 = 1.0;
    int m_roundType = 0;
    // Percent; negative is a surcharge.
    double m_discount = 0.0;
};
