#pragma once

#include "module.h"
#include "paged_document.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QPainter;

// The price list's own texts in the language installed: translated once, for the window's list
// and for the pages alike.
struct PriceListTexts
{
    QString title;
    // "Line: %1" and "Date: %1".
    QString line;
    QString date;
    QString legendTitle;
    // The table's columns: code, name, colour, price, term.
    QStringList headers;

    static PriceListTexts Translated();
};

// What the price list shows, in its order.
struct PriceListContent
{
    PriceListTexts texts = PriceListTexts::Translated();
    QString dealer;
    // The line chosen, or the word for all of them.
    QString line;
    QDate date;
    // What the prices lack, named once: the lines shown whose coefficient is not set; "" for none.
    QString notice;
    // The delivery terms: a term's mark and its text.
    QList<std::pair<QString, QString>> legend;
    struct Section
    {
        QString line;
        QList<PriceListRow> rows;
    };
    QList<Section> sections;
};

// The price list laid out on pages and drawn straight onto them, without a text document: a
// list of thousands of rows lays out and prints several times faster so. A row is never cut by
// a page's foot, the table's header stands on every page it runs over and a line's heading
// never stays alone at a foot. Lengths in units of a tenth of a point.
class PriceListPages
{
public:
    static constexpr qreal UnitsPerInch = 720;

    // Laid out for pages whose text area is area (in units).
    PriceListPages(std::shared_ptr<const PriceListContent> content, const QSizeF& area);

    int PageCount() const { return int(m_pages.size()); }
    const QSizeF& Area() const { return m_area; }
    // Draws page index (from 0); the painter in units with the text area's corner at the origin.
    void PaintPage(QPainter* painter, int index) const;

private:
    enum FontKind { Body, Bold, Title, Heading, FontKinds };
    enum Column { Code, Name, Colour, Price, Term, Columns };

    // One thing on a page: a line of text, a table's header or a run of a section's rows.
    struct Piece
    {
        enum Kind { Text, Header, Rows } kind = Text;
        qreal top = 0;
        qreal height = 0;
        FontKind font = Body;
        qreal left = 0;
        QString text;
        int section = -1;
        int first = 0;
        int last = 0;
    };

    void Layout();
    void Place(Piece piece);
    void NewPage();
    qreal Width(FontKind font, const QString& text) const;
    // The text in lines no wider than width, broken between words where it can be.
    QStringList Wrap(FontKind font, const QString& text, qreal width) const;
    QString CellText(const PriceListRow& row, int column) const;
    qreal RowHeight(const PriceListRow& row) const;
    qreal HeaderHeight() const;
    void DrawCell(QPainter* painter, FontKind font, const QString& text, const QRectF& cell, Qt::Alignment align) const;
    void DrawTable(QPainter* painter, const Piece& header, const Piece* rows) const;

    std::shared_ptr<const PriceListContent> m_content;
    QSizeF m_area;
    QFont m_fonts[FontKinds];
    qreal m_ascent[FontKinds] = {};
    qreal m_lineSpacing[FontKinds] = {};
    // Left edges of the columns and the table's right edge.
    qreal m_columnX[Columns + 1] = {};
    std::vector<std::vector<qreal>> m_rowHeights;
    std::vector<std::vector<Piece>> m_pages;
    qreal m_y = 0;
    mutable QHash<QString, qreal> m_widths[FontKinds];
};

// The price list as a paged document: its pages drawn straight onto the page, within the
// documents' 1 cm margin.
class PriceListPagedDocument : public PagedDocument
{
public:
    explicit PriceListPagedDocument(std::shared_ptr<const PriceListContent> content);

    void LayOut(const QPageLayout& layout, int dpiX, int dpiY) override;
    int PageCount() const override;
    QSizeF PageSize() const override { return m_page; }
    void PaintPage(QPainter* painter, int index) const override;

    // The pages for a text area of area pixels at dpi pixels an inch.
    static std::shared_ptr<const PriceListPages> MakePages(
        std::shared_ptr<const PriceListContent> content, const QSizeF& area, qreal dpi);

private:
    std::shared_ptr<const PriceListContent> m_content;
    std::shared_ptr<const PriceListPages> m_pages;
    QSizeF m_page;
    qreal m_margin = 0;
    qreal m_scale = 1;
};
