#include "document_output.h"

#include "keep_together.h"
#include "log.h"
#include "program_document.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextFrame>

#include <climits>
#include <cmath>

namespace {

QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintPreview", text);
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

void SetDocumentPageSize(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY)
{
    const QRectF page = layout.mode() == QPageLayout::FullPageMode ? layout.fullRect(QPageLayout::Inch)
                                                                   : layout.paintRect(QPageLayout::Inch);
    document->setPageSize(QSizeF(page.width() * dpiX, page.height() * dpiY));
    if (auto* program = qobject_cast<ProgramDocument*>(document))
        program->FillForPage(dpiY);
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
    QFont font(DocumentFontFamily());
    font.setPointSize(10);
    document->setDefaultFont(font);
    SetDocumentPageSize(document, layout, dpiX, dpiY);
}

QString DocumentFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString PageNumberText(int index, int count)
{
    return Translate(QT_TRANSLATE_NOOP("PrintPreview", "Стр. %1 из %2")).arg(index + 1).arg(count);
}

void PaintDocumentPage(QPainter* painter, QTextDocument* document, int index)
{
    const QSizeF page = document->pageSize();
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
    document->documentLayout()->draw(painter, context);
    painter->restore();

    const int count = document->pageCount();
    if (count <= 1)
        return;
    const qreal margin = document->rootFrame()->frameFormat().bottomMargin();
    QFont font(DocumentFontFamily());
    // In the document's pixels: 8 pt at 96 pixels an inch.
    font.setPixelSize(11);
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::black);
    const qreal side = document->rootFrame()->frameFormat().rightMargin();
    painter->drawText(QRectF(side, page.height() - margin, page.width() - 2 * side, margin),
        Qt::AlignRight | Qt::AlignVCenter, PageNumberText(index, count));
    painter->restore();
}

bool PrintDocumentPages(QTextDocument* document, QPagedPaintDevice* device)
{
    if (!(DocumentPages(document) <= MaxDocumentPages))
        return false;
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The document is laid out in pixels of 96 an inch.
    const qreal scaleX = device->logicalDpiX() / 96.0;
    const qreal scaleY = device->logicalDpiY() / 96.0;
    const int count = document->pageCount();
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !device->newPage())
            return false;
        painter.save();
        painter.scale(scaleX, scaleY);
        PaintDocumentPage(&painter, document, index);
        painter.restore();
    }
    return painter.end();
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
    const auto fail = [&](const QString& reason) {
        const QString text = Translate(QT_TRANSLATE_NOOP("PrintPreview", "Не удалось сохранить PDF-файл %1: %2"))
                                 .arg(QDir::toNativeSeparators(path), reason);
        if (error)
            *error = text;
        tvp::LogWarning(text.toHtmlEscaped());
        return false;
    };
    if (!document)
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "нет документа")));
    // A document not yet set up for a page gets what the printer path gives it: the margin of
    // its frame, the font and breaks between words only.
    if (!document->pageSize().isValid() || document->pageSize().height() >= INT_MAX / 2)
        SetupDocumentPage(document, layout, 96, 96);
    const QFileInfo target(path);
    if (target.isDir())
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "это папка")));
    if (!(DocumentPages(document) <= MaxDocumentPages))
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "в документе больше %1 страниц")).arg(MaxDocumentPages));
    KeepTogether(document);

    // A save file: complete or not there, and made as a plain new file is (a temporary file
    // would keep its owner-only mode).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF()));
        writer.setTitle(target.completeBaseName());
        writer.setCreator(QCoreApplication::applicationName());
        if (!PrintDocumentPages(document, &writer))
            return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "ошибка печати")));
    }
    if (file.size() <= 0)
        return fail(Translate(QT_TRANSLATE_NOOP("PrintPreview", "документ не напечатан")));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool PrintOnPrinter(const ProgramDocument& document, QPrinter* printer)
{
    const std::unique_ptr<ProgramDocument> copy = document.CloneProgramDocument();
    printer->setFullPage(true);
    QPageLayout layout = printer->pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    SetupDocumentPage(copy.get(), layout, 96, 96);
    KeepTogether(copy.get());
    return PrintDocumentPages(copy.get(), printer) && printer->printerState() != QPrinter::Error;
}

} // namespace tvp
