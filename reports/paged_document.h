#pragma once

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <memory>

class ProgramDocument;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A document in pages as the preview shows them and the printer and the PDF file take them: laid
// out for a page, then counted and painted a page at a time, its number at the foot. Lengths in
// the pixels it was laid out in (96 an inch for paper).
class PagedDocument
{
public:
    virtual ~PagedDocument() = default;

    // Lays the pages out for the layout's page (the whole sheet in full-page mode) with the
    // documents' 1 cm margin, at that many pixels an inch.
    virtual void LayOut(const QPageLayout& layout, int dpiX, int dpiY) = 0;
    virtual int PageCount() const = 0;
    virtual QSizeF PageSize() const = 0;
    // Paints page index (from 0) and its number when there is more than one page; the painter
    // with the page's corner at the origin.
    virtual void PaintPage(QPainter* painter, int index) const = 0;
    // Why the document could not be made, in the user's words (its template refused); "" when
    // it was. A refused document is told, never printed, saved or previewed as if it were one.
    virtual QString Refusal() const { return QString(); }
};

// A rich-text document in pages: laid out by the text layout, rows and headings kept together.
class HtmlPagedDocument : public PagedDocument
{
public:
    explicit HtmlPagedDocument(QTextDocument* document);

    // The page set-up of every document (tvp::SetupDocumentPage), then tvp::KeepTogether.
    void LayOut(const QPageLayout& layout, int dpiX, int dpiY) override;
    int PageCount() const override;
    QSizeF PageSize() const override;
    void PaintPage(QPainter* painter, int index) const override;

protected:
    void SetDocument(QTextDocument* document) { m_document = document; }

private:
    QTextDocument* m_document;
};

// A program document in pages: each lay-out starts from a copy of the document as it was made,
// so that the rows split for one page size are not split again for another.
class ProgramPagedDocument : public HtmlPagedDocument
{
public:
    explicit ProgramPagedDocument(std::shared_ptr<const ProgramDocument> made);
    ~ProgramPagedDocument() override;

    // The page set-up of every document on a fresh copy, then tvp::KeepTogether. A document of
    // two pages whose picture may shrink (ProgramDocument::SetFittedPicture) gets the largest
    // size of it that lays it out on one.
    void LayOut(const QPageLayout& layout, int dpiX, int dpiY) override;

    const ProgramDocument& GetMade() const { return *m_made; }
    // The copy as last laid out (before the first lay-out, as made).
    const ProgramDocument& GetLaidOut() const { return *m_laidOut; }

private:
    std::shared_ptr<const ProgramDocument> m_made;
    std::unique_ptr<ProgramDocument> m_laidOut;
};

namespace tvp {

// The number of page index (from 0) of count at the foot of a page of that size, right of the
// side margin and within the foot margin, and the document's name (when given) at the left;
// nothing for a single page.
void PaintPageNumber(QPainter* painter, const QSizeF& page, qreal sideMargin, qreal footMargin, int index, int count,
    const QString& name = QString());
// Prints the pages given (from 0, in their order; every page when none are) onto device, scaled
// from the document's 96 pixels an inch to the device's resolution. False when painting fails,
// a page is not in the document or there are more than MaxDocumentPages pages.
bool PrintPages(const PagedDocument& document, QPagedPaintDevice* device, const QList<int>& pages = {});

} // namespace tvp
