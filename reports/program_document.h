#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPageLayout>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QUrl>
#include <QImage>
#include <QVariant>

#include <functional>
#include <memory>

class ProgramDocument;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Draws the images of a program document from its added resources alone. (Qt's own handler
// loads the file an image names when no resource has that name.)
class ProgramImageHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit ProgramImageHandler(ProgramDocument* document);
    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
        const QTextFormat& format) override;

private:
    // The size the text asks for, before it is bounded to the page.
    QSizeF AskedSize(QTextDocument* document, int positionInDocument, const QTextFormat& format);

    ProgramDocument* m_document;
};

// A rich-text document of the program: it shows only the resources the program added to it.
// Template and project texts may name any file in an <img src>; nothing is ever loaded from
// outside for them.
class ProgramDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit ProgramDocument(QObject* parent = nullptr);

    // Adds the resource, and remembers it for copies.
    void AddProgramResource(int type, const QString& name, const QVariant& value);
    // A full copy: content, formats, page set-up and the added resources. (QTextDocument::clone
    // makes a plain document, which would load files.)
    std::unique_ptr<ProgramDocument> CloneProgramDocument() const;
    // The added image of that name; null when there is none.
    QImage ProgramImage(const QString& name) const;
    // A drawing of size natural, shown where an image of that name stands: draw paints it anew
    // onto every page, PDF and printer as vectors (text stays text), scaled to the image's size
    // in the text. Copies share it.
    struct Drawing
    {
        QSizeF natural;
        std::function<void(QPainter*)> draw;
    };
    void AddProgramDrawing(const QString& name, const Drawing& drawing);
    // The drawing of that name; null when there is none.
    const Drawing* ProgramDrawing(const QString& name) const;
    void ClearProgramDrawings();

    // Content made for the page rather than laid out by the document: fill replaces the
    // document's content each time its page size is set (tvp::SetDocumentPageSize), given the
    // text area (the page less the root frame's margins) and the resolution in pixels an inch.
    // Copies share it.
    using PageFiller = std::function<void(ProgramDocument* document, const QSizeF& textArea, qreal dpi)>;
    void SetPageFiller(PageFiller fill);
    // Fills the document for its current page size when it has a filler.
    void FillForPage(qreal dpi);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Resource
    {
        int type;
        QUrl name;
        QVariant value;
    };
    QList<Resource> m_resources;
    QList<std::pair<QString, Drawing>> m_drawings;
    PageFiller m_pageFiller;
    ProgramImageHandler* m_imageHandler;
};

namespace tvp {

// The largest side of an image in a document without a page; with one, an image is no larger
// than the page's text area.
constexpr qreal MaxImageSide = 4096;
// Far above any real document: one laid out to more pages is refused, not printed.
constexpr int MaxDocumentPages = 1000;
// The pages of the paginated document as its height gives them, not bounded to an int.
qreal DocumentPages(QTextDocument* document);

// Stops laying the document out on every change until its page size is set again (a large
// document takes long to lay out).
void SuspendLayout(QTextDocument* document);
// One centimetre in pixels of a device with that vertical resolution, the documents' page margin.
int CentimetreInPixels(int dpiY);
// The one font family of every document.
QString DocumentFontFamily();
// "Стр. N из M" of page index (from 0) of count pages.
QString PageNumberText(int index, int count);
// Keeps what belongs together on a page without stretching anything: a table row that a page's
// foot would cut (or that the layout would move on, stretching the row before it) begins a part
// of its table on the next page, the header rows repeated; a heading (or a block directly before
// a table) goes to the page where what it heads begins; the closing part (from the last heading
// after the last table, or all after it) stays on one page when it fits, with the last rows of
// the table before it (up to three, or a table of a single row whole). For a paginated document
// of at most MaxDocumentPages pages.
void KeepTogether(QTextDocument* document);
// Draws page index (from 0) of the paginated document, and its number at the foot when there is
// more than one page; the painter in the document's pixels with the page's corner at the origin.
void PaintDocumentPage(QPainter* painter, QTextDocument* document, int index);
// Prints every page of the paginated document (PaintDocumentPage) onto device, scaled from the
// document's 96 pixels an inch to the device's resolution. False when painting fails or the
// document has more than MaxDocumentPages pages.
bool PrintDocumentPages(QTextDocument* document, QPagedPaintDevice* device);
// Lays a document out as the page layout prints it, for a device of that resolution: the page
// size (the whole sheet in full-page mode), a 1 cm margin and the documents' 10 pt font.
void SetupDocumentPage(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY);
// The page size alone (the margin and the font stay as they are).
void SetDocumentPageSize(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY);
// A chosen file name without a suffix gets ".pdf"; any other name is kept.
QString PdfFileName(const QString& chosen);
// Prints the document into a PDF file with that page layout, rows kept together and pages
// numbered (KeepTogether, PrintDocumentPages); no printer is needed. The file is written beside
// the target, with the permissions of a plain new file, and renamed over it when complete. False
// with the reason in error, also for more than MaxDocumentPages pages. A document without a page
// size gets the layout's.
bool PrintToPdf(QTextDocument* document, const QString& path, const QPageLayout& layout, QString* error);
// Prints a copy of the document laid out for the printer's page (SetupDocumentPage in full-page
// mode, KeepTogether); false when the printer fails or the copy has more than MaxDocumentPages
// pages.
bool PrintOnPrinter(const ProgramDocument& document, QPrinter* printer);

} // namespace tvp
