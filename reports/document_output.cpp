#include "document_output.h"

#include "file_error_cause.h"
#include "keep_together.h"
#include "log.h"
#include "page_width.h"
#include "paged_document.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QFileDevice>
#include <QTextFrame>

#include <cerrno>
#include <climits>
#include <cmath>

namespace {

QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintPreview", text);
}

// Tells why a PDF file was not saved: in error and in the log.
bool FailPdf(const QString& path, const QString& reason, QString* error)
{
    const QString text = Translate(QT_TRANSLATE_NOOP("PrintPreview", "Не удалось сохранить PDF-файл %1: %2"))
                             .arg(QDir::toNativeSeparators(path), reason);
    if (error)
        *error = text;
    tvp::LogWarning(text);
    return false;
}

} // namespace

namespace tvp {

qreal DocumentPages(QTextDocument* document)
{
    const qreal page = document->pageSize().height();
    if (!(page > 0) || page >= INT_MAX / 2)
        return 1;
    // Past some 33 million pixels the layout's height wraps, negative as often as not.
    const qreal height = document->documentLayout()->documentSize().height();
    return height < 0 ? qInf() : std::ceil(height / page);
}

void SuspendLayout(QTextDocument* document)
{
    // An empty page size: the layout skips every change until a page size is set.
    document->setPageSize(QSizeF(0, 0));
}

int CentimetreInPixels(int dpiY)
{
    return int(std::floor(dpiY * 0.3937015 + 0.5));
}

QSizeF PageSizeInPixels(const QPageLayout& layout, int dpiX, int dpiY)
{
    const QRectF page = layout.mode() == QPageLayout::FullPageMode ? layout.fullRect(QPageLayout::Inch)
                                                                   : layout.paintRect(QPageLayout::Inch);
    return QSizeF(page.width() * dpiX, page.height() * dpiY);
}

void SetDocumentPageSize(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY)
{
    document->setPageSize(PageSizeInPixels(layout, dpiX, dpiY));
}

void SetupDocumentPage(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY)
{
    // Each setting below would lay the document out anew; the page size set last lays it out once.
    SuspendLayout(document);
    document->setUseDesignMetrics(true);
    // Lines break between words only. (By default a table too wide for the page breaks every cell
    // anywhere, numbers and headers too.)
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(CentimetreInPixels(dpiY));
    document->rootFrame()->setFrameFormat(frame);
    QFont font = DocumentFont();
    font.setPointSize(10);
    document->setDefaultFont(font);
    BoundFormats(document, PageSizeInPixels(layout, dpiX, dpiY).width() - 2 * CentimetreInPixels(dpiY));
    SetDocumentPageSize(document, layout, dpiX, dpiY);
    KeepWithinPageWidth(document);
}

QString PageNumberText(int index, int count)
{
    return Translate(QT_TRANSLATE_NOOP("PrintPreview", "Стр. %1 из %2")).arg(index + 1).arg(count);
}

QString PdfFileName(const QString& chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // No dot, or a dot with nothing after it: no suffix ("name." becomes "name..pdf").
    if (dot < 0 || dot == name.size() - 1)
        return chosen + QStringLiteral(".pdf");
    return chosen;
}

bool PrintToPdf(QTextDocument* document, const QString& path, const QPageLayout& layout, QString* error)
{
    const auto fail = [&](const QString& reason) { return FailPdf(path, reason, error); };
    if (!document)
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "нет документа")));
    // A document not yet set up for a page gets what the printer path gives it: the margin of
    // its frame, the font and breaks between words only.
    if (!document->pageSize().isValid() || document->pageSize().height() >= INT_MAX / 2)
        SetupDocumentPage(document, layout, 96, 96);
    if (!(DocumentPages(document) <= MaxDocumentPages))
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "в документе больше %1 страниц")).arg(MaxDocumentPages));
    KeepTogether(document);

    return WritePdf(HtmlPagedDocument(document), path, layout, error);
}

bool WritePdfPages(const PagedDocument& document, QIODevice* device, const QPageLayout& layout, const QString& title,
    const QList<int>& pages)
{
    QPdfWriter writer(device);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()));
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    return PrintPages(document, &writer, pages);
}

bool WritePdf(const PagedDocument& document, const QString& path, const QPageLayout& layout, QString* error,
    const QList<int>& pages)
{
    const auto fail = [&](const QString& reason) { return FailPdf(path, reason, error); };
    const QFileInfo target(path);
    if (const QString refusal = document.Refusal(); !refusal.isEmpty())
        return fail(refusal);
    if (target.isDir())
        return fail(FileErrorCause::Text(FileErrorCause::Kind::IsFolder, path, FileErrorCause::Access::Write));
    if (document.PageCount() > MaxDocumentPages)
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "в документе больше %1 страниц")).arg(MaxDocumentPages));
    // A save file: complete or not there, and made as a plain new file is (a temporary file
    // would keep its owner-only mode).
    QString cause;
    const bool saved = SaveFile(
        path,
        [&](QFileDevice& file, QString* ownCause) {
            if (!WritePdfPages(document, &file, layout, target.completeBaseName(), pages)) {
                // The disk's failure shows on the device.
                if (file.error() == QFileDevice::NoError)
                    *ownCause = Translate(QT_TRANSLATE_NOOP("PrintPreview", "ошибка печати"));
                return false;
            }
            if (file.size() <= 0) {
                *ownCause = Translate(QT_TRANSLATE_NOOP("PrintPreview", "документ не напечатан"));
                return false;
            }
            return true;
        },
        &cause);
    return saved || fail(cause);
}

bool PdfBytes(const PagedDocument& document, const QPageLayout& layout, const QString& title, const QList<int>& pages,
    QByteArray* pdf)
{
    pdf->clear();
    if (!document.Refusal().isEmpty() || document.PageCount() > MaxDocumentPages)
        return false;
    QBuffer buffer(pdf);
    buffer.open(QIODevice::WriteOnly);
    return WritePdfPages(document, &buffer, layout, title, pages) && !pdf->isEmpty();
}

bool LayOutAndWritePdf(PagedDocument& document, const QString& path, const QPageLayout& layout, QString* error)
{
    document.LayOut(layout, 96, 96);
    return WritePdf(document, path, layout, error);
}

} // namespace tvp
