/*
 * Sizes and paints the images of a ProgramDocument through the QTextObjectInterface that Qt's text
 * layout calls. intrinsicSize takes the size the image format asks for (AskedSize) and bounds it
 * to the page's text area, and drawObject paints into the rectangle the layout then chose. Each
 * name is looked up first as a drawing of the document, painted by its own callback, and only then
 * as an image resource of the document.
 */
#include "program_image_handler.h"

#include "program_document.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include <climits>

// The document is the handler's QObject parent, so the handler is deleted with it; every lookup
// goes through m_document.
ProgramImageHandler::ProgramImageHandler(ProgramDocument* document)
    : QObject(document)
    , m_document(document)
{
}

namespace {

// An image no larger than the page's text area (before there is a page, than a large one): a
// template asking for more would only add pages, each of them a whole draw.
QSizeF WithinPage(const QTextDocument* document, QSizeF size)
{
    const QSizeF page = document->pageSize();
    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    QSizeF box(page.width() - frame.leftMargin() - frame.rightMargin(),
        page.height() - frame.topMargin() - frame.bottomMargin());
    // A page size that is not set, or margins that leave no positive area, give a box of
    // tvp::MaxImageSide on each side instead; so does a page height of INT_MAX / 2 or more.
    if (!(box.width() > 0 && box.height() > 0 && page.height() < INT_MAX / 2))
        box = QSizeF(tvp::MaxImageSide, tvp::MaxImageSide);
    // A negative or NaN side fails the >= 0 test, so the layout gets a zero size rather than such
    // a value.
    if (!(size.width() >= 0) || !(size.height() >= 0))
        return QSizeF(0, 0);
    // Only shrinks, keeping the proportions: with a 500×700 box, 1000×400 becomes 500×200, while
    // 300×200 is returned unchanged.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    return size;
}

} // namespace

QSizeF ProgramImageHandler::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format)
{
    return WithinPage(document, AskedSize(document, position, format));
}

QSizeF ProgramImageHandler::AskedSize(QTextDocument*, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    const ProgramDocument::Drawing* drawing = m_document->ProgramDrawing(image.name());
    const QImage picture = drawing ? QImage() : m_document->ProgramImage(image.name());
    // A name that is neither a drawing nor an image has a natural size of 0×0; only an explicit
    // width or height then gives it a size.
    const QSizeF own = drawing ? drawing->natural : picture.isNull() ? QSizeF(0, 0) : QSizeF(picture.size());
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    if (hasWidth && hasHeight)
        return QSizeF(image.width(), image.height());
    // One side given scales the other by the natural proportions: width 100 on a 400×200 image
    // gives 100×50. Without a natural width, the given width is used for both sides.
    if (hasWidth)
        return QSizeF(image.width(), own.width() > 0 ? own.height() * image.width() / own.width() : image.width());
    if (hasHeight)
        return QSizeF(own.height() > 0 ? own.width() * image.height() / own.height() : image.height(), image.height());
    return own;
}

void ProgramImageHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const QString name = format.toImageFormat().name();
    if (const ProgramDocument::Drawing* drawing = m_document->ProgramDrawing(name)) {
        const QSizeF natural = drawing->natural;
        if (natural.width() <= 0 || natural.height() <= 0 || !drawing->draw)
            return;
        painter->save();
        painter->translate(rect.topLeft());
        // Maps the drawing's natural coordinates onto the rectangle the layout chose, so the
        // callback always draws at its natural size. The clip keeps it inside that area.
        painter->scale(rect.width() / natural.width(), rect.height() / natural.height());
        painter->setClipRect(QRectF(QPointF(0, 0), natural), Qt::IntersectClip);
        drawing->draw(painter);
        painter->restore();
        return;
    }
    const QImage picture = m_document->ProgramImage(name);
    if (!picture.isNull())
        painter->drawImage(rect, picture);
}
