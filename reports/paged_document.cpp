/*
 * Pages a rich-text document for the preview, the printer and PDF files. LayOut sets the page up
 * and keeps rows together, PageCount caps the count, and PaintPage draws one page's band of the
 * continuous layout plus the number at its foot. ProgramPagedDocument lays out a fresh clone each
 * time; for a two-page result with a fitted picture, it tries smaller picture scales until one
 * drops a page. PrintPages checks the page count and indices before it begins painting, then
 * paints each chosen page scaled from 96 dpi to the device.
 */
#include "paged_document.h"

#include "document_output.h"
#include "keep_together.h"
#include "program_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

HtmlPagedDocument::HtmlPagedDocument(QTextDocument* document)
    : m_document(document)
{
}

void HtmlPagedDocument::LayOut(const QPageLayout& layout, int dpiX, int dpiY)
{
    tvp::SetupDocumentPage(m_document, layout, dpiX, dpiY);
    tvp::KeepTogether(m_document);
}

int HtmlPagedDocument::PageCount() const
{
    // Past the bound the layout's height may have wrapped: counted as over it.
    return tvp::DocumentPages(m_document) <= tvp::MaxDocumentPages ? m_document->pageCount() : tvp::MaxDocumentPages + 1;
}

QSizeF HtmlPagedDocument::PageSize() const
{
    return m_document->pageSize();
}

void HtmlPagedDocument::PaintPage(QPainter* painter, int index) const
{
    const QSizeF page = m_document->pageSize();
    // Page index is a band of the single tall layout. With a page height of 1000 and index 2, the
    // clip covers y 2000 to 3000, and the translate below moves it to y 0.
    const QRectF clip(0, index * page.height(), page.width(), page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    context.clip = clip;
    // Black text whatever the window's palette.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        context.palette.setColor(QPalette::ColorGroup(group), QPalette::Text, Qt::black);
    painter->save();
    painter->translate(0, -index * page.height());
    painter->setClipRect(clip);
    m_document->documentLayout()->draw(painter, context);
    painter->restore();
    // This runs after restore, so the number is drawn in page coordinates, not in the translated
    // layout's.
    const QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    const auto* program = qobject_cast<const ProgramDocument*>(m_document);
    tvp::PaintPageNumber(painter, page, frame.rightMargin(), frame.bottomMargin(), index, m_document->pageCount(),
        program ? program->RunningName() : QString());
}

ProgramPagedDocument::ProgramPagedDocument(std::shared_ptr<const ProgramDocument> made)
    : HtmlPagedDocument(nullptr)
    , m_made(made ? std::move(made) : std::make_shared<const ProgramDocument>())
    , m_laidOut(m_made->CloneProgramDocument())
{
    SetDocument(m_laidOut.get());
}

ProgramPagedDocument::~ProgramPagedDocument() = default;

void ProgramPagedDocument::LayOut(const QPageLayout& layout, int dpiX, int dpiY)
{
    m_laidOut = m_made->CloneProgramDocument();
    SetDocument(m_laidOut.get());
    HtmlPagedDocument::LayOut(layout, dpiX, dpiY);
    // A document of a page or two whose picture may shrink: the largest size that saves a page.
    const QString& picture = m_made->FittedPicture();
    const int pages = PageCount();
    // A single page has nothing to save, so only a result of exactly two pages tries a smaller
    // picture.
    if (picture.isEmpty() || pages != 2)
        return;
    // Scales are tried from largest to smallest, so the first one that saves a page is the largest
    // such size.
    for (const double scale : {0.9, 0.8, 0.7, 0.6, ProgramDocument::FittedPictureShare}) {
        std::unique_ptr<ProgramDocument> smaller = m_made->CloneProgramDocument();
        smaller->ScalePicture(picture, scale);
        SetDocument(smaller.get());
        HtmlPagedDocument::LayOut(layout, dpiX, dpiY);
        if (PageCount() < pages) {
            // m_document already points at this copy, and moving it into m_laidOut keeps it alive
            // after the loop.
            m_laidOut = std::move(smaller);
            return;
        }
    }
    // Each trial copy is destroyed at the end of its iteration. The document is therefore set back
    // to a copy it owns, laid out at full size.
    m_laidOut = m_made->CloneProgramDocument();
    SetDocument(m_laidOut.get());
    HtmlPagedDocument::LayOut(layout, dpiX, dpiY);
}

namespace tvp {

void PaintPageNumber(QPainter* painter, const QSizeF& page, qreal sideMargin, qreal footMargin, int index, int count,
    const QString& name)
{
    // A single page gets no number and no name.
    if (count <= 1)
        return;
    QFont font = DocumentFont();
    // In the document's pixels: 8 pt at 96 pixels an inch.
    font.setPixelSize(11);
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QRectF foot(sideMargin, page.height() - footMargin, page.width() - 2 * sideMargin, footMargin);
    const QString number = PageNumberText(index, count);
    painter->drawText(foot, Qt::AlignRight | Qt::AlignVCenter, number);
    if (!name.isEmpty()) {
        // Left of the number, cut short rather than run into it.
        const QFontMetricsF metrics(font, painter->device());
        // A gap four "M" widths wide separates the name from the number; a negative room elides
        // the whole name.
        const qreal room = foot.width() - metrics.horizontalAdvance(number) - metrics.horizontalAdvance(QStringLiteral("MMMM"));
        painter->drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(name, Qt::ElideRight, std::max<qreal>(0, room)));
    }
    painter->restore();
}

bool PrintPages(const PagedDocument& document, QPagedPaintDevice* device, const QList<int>& pages)
{
    const int count = document.PageCount();
    // Begun, the painter would already make the printer's file.
    if (count > MaxDocumentPages || !document.Refusal().isEmpty())
        return false;
    QList<int> chosen = pages;
    if (chosen.isEmpty()) {
        for (int index = 0; index < count; ++index)
            chosen << index;
    }
    for (const int index : chosen) {
        // Indices are checked before the painter begins, so a bad page list leaves no output file
        // behind.
        if (index < 0 || index >= count)
            return false;
    }
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The document is laid out in pixels of 96 an inch.
    const qreal scaleX = device->logicalDpiX() / 96.0;
    const qreal scaleY = device->logicalDpiY() / 96.0;
    bool first = true;
    for (const int index : chosen) {
        // The first page is already open once the painter begins; every later page needs newPage,
        // and a failure stops printing.
        if (!first && !device->newPage())
            return false;
        first = false;
        painter.save();
        painter.scale(scaleX, scaleY);
        document.PaintPage(&painter, index);
        painter.restore();
    }
    return painter.end();
}

} // namespace tvp
