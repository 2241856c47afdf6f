#pragma once

// The pages of a rich-text document: their set-up, painting and printing, into a PDF file or on a
// printer.

#include "tvp_utils.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>

class PagedDocument;
class QTextDocument;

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
// "Стр. N из M" of page index (from 0) of count pages.
QString PageNumberText(int index, int count);
// Lays a document out as the page layout prints it, for a device of that resolution: the page
// size (the whole sheet in full-page mode), a 1 cm margin and the documents' 10 pt font; every
// part kept within the page's width (BoundFormats, KeepWithinPageWidth).
void SetupDocumentPage(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY);
// The page of the layout in pixels of that resolution: the whole sheet in full-page mode, else
// the part within the layout's margins.
QSizeF PageSizeInPixels(const QPageLayout& layout, int dpiX, int dpiY);
// The page size alone (the margin and the font stay as they are).
void SetDocumentPageSize(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY);
// A chosen file name without a suffix gets ".pdf"; any other name is kept.
QString PdfFileName(const QString& chosen);
// Prints the document into a PDF file with that page layout, rows kept together and pages
// numbered (KeepTogether, PrintPages); no printer is needed. The file is written beside
// the target, with the permissions of a plain new file, and renamed over it when complete. False
// with the reason in error, also for more than MaxDocumentPages pages. A document without a page
// size gets the layout's.
bool PrintToPdf(QTextDocument* document, const QString& path, const QPageLayout& layout, QString* error);
// Writes the pages, laid out for the layout's page, into a PDF file: beside the target, with the
// permissions of a plain new file, renamed over it when complete. False with the reason in
// error, also for more than MaxDocumentPages pages or a refused document (no file is written).
// Only the pages given (from 0, in their order) when there are any.
bool WritePdf(const PagedDocument& document, const QString& path, const QPageLayout& layout, QString* error,
    const QList<int>& pages = {});
// The same pages as WritePdf writes them, into pdf: what is sent to a printer is the PDF the user
// would have saved. False for a refused document or more than MaxDocumentPages pages.
bool PdfBytes(const PagedDocument& document, const QPageLayout& layout, const QString& title, const QList<int>& pages,
    QByteArray* pdf);
// Lays the pages out for the layout's page at 96 pixels an inch, as the printer path does, and
// writes them (WritePdf).
bool LayOutAndWritePdf(PagedDocument& document, const QString& path, const QPageLayout& layout, QString* error);

} // namespace tvp
