#include "program_document.h"

#include "log.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <cmath>

// The documents' pictures and the preview's icons live in this static library's resources,
// registered only when asked for; every document user links this file.
static void InitReportsResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace {

const struct ReportsResources
{
    ReportsResources() { InitReportsResources(); }
} s_reportsResources;

QString Translate(const char* text)
{
    return QCoreApplication::translate("PrintPreview", text);
}

} // namespace

ProgramImageHandler::ProgramImageHandler(ProgramDocument* document)
    : QObject(document)
    , m_document(document)
{
}

QSizeF ProgramImageHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    const QImage picture = m_document->ProgramImage(image.name());
    const QSizeF own = picture.isNull() ? QSizeF(0, 0) : QSizeF(picture.size());
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    if (hasWidth && hasHeight)
        return QSizeF(image.width(), image.height());
    if (hasWidth)
        return QSizeF(image.width(), own.width() > 0 ? own.height() * image.width() / own.width() : image.width());
    if (hasHeight)
        return QSizeF(own.height() > 0 ? own.width() * image.height() / own.height() : image.height(), image.height());
    return own;
}

void ProgramImageHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const QImage picture = m_document->ProgramImage(format.toImageFormat().name());
    if (!picture.isNull())
        painter->drawImage(rect, picture);
}

ProgramDocument::ProgramDocument(QObject* parent)
    : QTextDocument(parent)
    , m_imageHandler(new ProgramImageHandler(this))
{
    documentLayout()->registerHandler(QTextFormat::ImageObject, m_imageHandler);
}

QImage ProgramDocument::ProgramImage(const QString& name) const
{
    const QUrl url(name);
    for (const Resource& resource : m_resources) {
        if (resource.type == QTextDocument::ImageResource && resource.name == url) {
            if (resource.value.userType() == QMetaType::QImage)
                return resource.value.value<QImage>();
            if (resource.value.userType() == QMetaType::QPixmap)
                return resource.value.value<QPixmap>().toImage();
            QImage image;
            image.loadFromData(resource.value.toByteArray());
            return image;
        }
    }
    return QImage();
}

void ProgramDocument::AddProgramResource(int type, const QString& name, const QVariant& value)
{
    const QUrl url(name);
    addResource(type, url, value);
    for (Resource& resource : m_resources) {
        if (resource.type == type && resource.name == url) {
            resource.value = value;
            return;
        }
    }
    m_resources.append({type, url, value});
}

std::unique_ptr<ProgramDocument> ProgramDocument::CloneProgramDocument() const
{
    auto copy = std::make_unique<ProgramDocument>();
    copy->m_resources = m_resources;
    for (const Resource& resource : m_resources)
        copy->addResource(resource.type, resource.name, resource.value);
    copy->setDefaultFont(defaultFont());
    copy->setDefaultStyleSheet(defaultStyleSheet());
    copy->setDefaultTextOption(defaultTextOption());
    copy->setUseDesignMetrics(useDesignMetrics());
    copy->setDocumentMargin(documentMargin());
    copy->setMetaInformation(QTextDocument::DocumentTitle, metaInformation(QTextDocument::DocumentTitle));
    QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(this));
    copy->rootFrame()->setFrameFormat(rootFrame()->frameFormat());
    copy->setPageSize(pageSize());
    return copy;
}

QVariant ProgramDocument::loadResource(int type, const QUrl& name)
{
    // Only what was added is shown: never a file, whatever the text names.
    for (const Resource& resource : std::as_const(m_resources)) {
        if (resource.type == type && resource.name == name)
            return resource.value;
    }
    return QVariant();
}

namespace tvp {

int CentimetreInPixels(int dpiY)
{
    return int(std::floor(dpiY * 0.3937015 + 0.5));
}

void SetDocumentPageSize(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY)
{
    const QRectF page = layout.mode() == QPageLayout::FullPageMode ? layout.fullRect(QPageLayout::Inch)
                                                                   : layout.paintRect(QPageLayout::Inch);
    document->setPageSize(QSizeF(page.width() * dpiX, page.height() * dpiY));
}

void SetupDocumentPage(QTextDocument* document, const QPageLayout& layout, int dpiX, int dpiY)
{
    document->setUseDesignMetrics(true);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(CentimetreInPixels(dpiY));
    document->rootFrame()->setFrameFormat(frame);
    SetDocumentPageSize(document, layout, dpiX, dpiY);
    QFont font = document->defaultFont();
    font.setPointSize(10);
    document->setDefaultFont(font);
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
        const QString text = Translate("Не удалось сохранить PDF-файл %1: %2").arg(QDir::toNativeSeparators(path), reason);
        if (error)
            *error = text;
        tvp::LogWarning(text.toHtmlEscaped());
        return false;
    };
    if (!document)
        return fail(Translate("нет документа"));
    if (!document->pageSize().isValid() || document->pageSize().height() >= INT_MAX / 2)
        SetDocumentPageSize(document, layout, 96, 96);
    const QFileInfo target(path);
    if (target.isDir())
        return fail(Translate("это папка"));
    QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral("XXXXXX.pdf.part")));
    if (!part.open())
        return fail(part.errorString());
    part.close();

    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part.fileName());
        printer.setPageLayout(layout);
        printer.setFullPage(layout.mode() == QPageLayout::FullPageMode);
        printer.setDocName(target.completeBaseName());
        document->print(&printer);
        if (printer.printerState() == QPrinter::Error)
            return fail(Translate("ошибка печати"));
    }
    if (QFileInfo(part.fileName()).size() <= 0)
        return fail(Translate("документ не напечатан"));
    if (QFile::exists(path) && !QFile::remove(path))
        return fail(Translate("прежний файл не удаляется"));
    if (!QFile::rename(part.fileName(), path))
        return fail(Translate("файл не переименовывается"));
    part.setAutoRemove(false);
    return true;
}

} // namespace tvp
