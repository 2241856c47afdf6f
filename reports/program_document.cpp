/*
 * Keeps a QTextDocument's images and drawings inside the document, so text that names an image
 * finds only what the program added. AddProgramResource registers each resource with Qt and also
 * in a list indexed by type and URL. loadResource answers Qt's lookups from that index, and
 * CloneProgramDocument copies the list, the index and the drawings before it inserts the content.
 * The image handler is registered for image objects at construction, and ScalePicture rewrites
 * image formats in place.
 */
#include "program_document.h"

#include "program_image_handler.h"
#include "tvp_utils.h"

#include <QAbstractTextDocumentLayout>
#include <QPixmap>
#include <QTextBlock>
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

// A static object whose constructor runs when the program loads, so the reports resources are
// registered before any document uses them.
const struct ReportsResources
{
    ReportsResources() { InitReportsResources(); }
} s_reportsResources;

} // namespace

ProgramDocument::ProgramDocument(QObject* parent)
    : QTextDocument(parent)
    , m_imageHandler(new ProgramImageHandler(this))
{
    documentLayout()->registerHandler(QTextFormat::ImageObject, m_imageHandler);
}

QImage ProgramDocument::ProgramImage(const QString& name) const
{
    // A stored value may be an image, a pixmap or encoded bytes. Bytes are decoded, and a failed
    // decode gives a null image.
    const auto found = m_resourceIndex.constFind({ int(QTextDocument::ImageResource), QUrl(name) });
    if (found == m_resourceIndex.cend())
        return QImage();
    const QVariant& value = m_resources.at(*found).value;
    if (value.userType() == QMetaType::QImage)
        return value.value<QImage>();
    if (value.userType() == QMetaType::QPixmap)
        return value.value<QPixmap>().toImage();
    QImage image;
    image.loadFromData(value.toByteArray());
    return image;
}

void ProgramDocument::AddProgramDrawing(const QString& name, const Drawing& drawing)
{
    m_drawings[name] = drawing;
}

const ProgramDocument::Drawing* ProgramDocument::ProgramDrawing(const QString& name) const
{
    const auto found = m_drawings.find(name);
    return found == m_drawings.end() ? nullptr : &found->second;
}

// Adding the same type and name again replaces the value in place, so the index keeps pointing at
// one entry. addResource also updates Qt's own cache.
void ProgramDocument::AddProgramResource(int type, const QString& name, const QVariant& value)
{
    const QUrl url(name);
    addResource(type, url, value);
    const auto found = m_resourceIndex.constFind({ type, url });
    if (found != m_resourceIndex.cend()) {
        m_resources[*found].value = value;
        return;
    }
    // The index is the position that the append below takes.
    m_resourceIndex.insert({ type, url }, m_resources.size());
    m_resources.append({type, url, value});
}

std::unique_ptr<ProgramDocument> ProgramDocument::CloneProgramDocument() const
{
    auto copy = std::make_unique<ProgramDocument>();
    // Laid out once, when its page size is given at the end: every change before would lay out
    // the whole copy again.
    tvp::SuspendLayout(copy.get());
    // The resources and drawings are in place before the fragment arrives, so its images resolve
    // through the copy's own lookup.
    copy->m_resources = m_resources;
    copy->m_resourceIndex = m_resourceIndex;
    copy->m_drawings = m_drawings;
    for (const Resource& resource : m_resources)
        copy->addResource(resource.type, resource.name, resource.value);
    copy->setDefaultFont(defaultFont());
    copy->setDefaultStyleSheet(defaultStyleSheet());
    copy->setDefaultTextOption(defaultTextOption());
    copy->setUseDesignMetrics(useDesignMetrics());
    copy->setDocumentMargin(documentMargin());
    copy->setMetaInformation(QTextDocument::DocumentTitle, metaInformation(QTextDocument::DocumentTitle));
    copy->m_runningName = m_runningName;
    copy->m_fittedPicture = m_fittedPicture;
    QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(this));
    // The root frame's format is not carried by the fragment, so it is set on its own.
    copy->rootFrame()->setFrameFormat(rootFrame()->frameFormat());
    copy->setPageSize(pageSize());
    return copy;
}

void ProgramDocument::SetRunningName(const QString& name)
{
    m_runningName = tvp::OneLine(tvp::BoundedValue(name));
}

void ProgramDocument::ScalePicture(const QString& name, double scale)
{
    // For example, an image 200 by 100 at scale 0.5 becomes 100 by 50, and at 0.001 each side is
    // floored but kept at least 1. A side that is unset (0) stays unset.
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!fragment.charFormat().isImageFormat() || image.name() != name)
                continue;
            if (image.width() > 0)
                image.setWidth(std::max(1.0, std::floor(image.width() * scale)));
            if (image.height() > 0)
                image.setHeight(std::max(1.0, std::floor(image.height() * scale)));
            // Selects exactly the fragment's range, so only that image's format changes.
            QTextCursor cursor(this);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

QVariant ProgramDocument::loadResource(int type, const QUrl& name)
{
    // Only what was added is shown: never a file, whatever the text names.
    const auto found = m_resourceIndex.constFind({ type, name });
    // The key must match both the type and the URL exactly; anything else gives an empty QVariant.
    return found == m_resourceIndex.cend() ? QVariant() : m_resources.at(*found).value;
}
