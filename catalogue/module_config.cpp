/*
 * Wraps one module configuration folder and derives its name and photo preview from it. A full
 * configuration takes its name from the folder name. For a "placement@colour" name it also records
 * the placement and the module's line under the colour in g_matConfigUsage. At construction only
 * the photo header is checked. The preview is decoded when first asked for and shared through a
 * static hash keyed by the photo bytes. Without a GUI it is kept as an image instead of a pixmap.
 */
#include "module_config.h"

#include "base.h"
#include "log.h"
#include "module.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace {

using tvp::CanMakePixmaps;

struct SharedPreview
{
    // A cached pixmap is reused only when this format equals the asking configuration's format as
    // well as its bytes.
    QByteArray format;
    // Weak, so the hash never keeps a preview alive: once every configuration drops it, lock()
    // yields null and the preview is decoded again.
    std::weak_ptr<QPixmap> pixmap;
};

// Previews by photo bytes: catalogues repeat one photo over many configurations. The keys share
// the catalogue's bytes.
QHash<QByteArray, SharedPreview>& SharedPreviews()
{
    static QHash<QByteArray, SharedPreview> previews;
    return previews;
}

} // namespace

ModuleConfig::ModuleConfig(const std::shared_ptr<Module>& module, ValDir* folder, bool full)
    : ValDirBasedClass(folder, false)
    , m_module(module)
    , m_modulePath(module ? module->PeekPath() : QString())
{
    TVP_CHECK(module);
    // Without a folder there is nothing to name or show, also for a full configuration.
    if (!full || !folder)
        return;

    const QString folderName = folder->GetName();
    if (!folderName.isEmpty()) {
        // Only the second part is used as the name, so "Left@Oak" names the configuration "Oak"
        // and records "Left (line)"; any parts after the second are ignored.
        const QStringList parts = folderName.split(QLatin1Char('@'), Qt::KeepEmptyParts);
        if (parts.size() == 1) {
            m_name = folderName;
        } else {
            m_name = parts.at(1);
            QString line;
            if (m_module) {
                // The module's line is only known once the module is loaded.
                m_module->EnsureLoaded();
                line = tvp::CatalogueText(m_module->GetLine());
            }
            g_matConfigUsage[m_name].append(parts.at(0) + QStringLiteral(" (") + line + QLatin1Char(')'));
        }
    }
    CheckPhoto();
}

ModuleConfig::~ModuleConfig() = default;

void ModuleConfig::CheckPhoto()
{
    const QString format = m_valDir->GetString(QStringLiteral("imageFormat"), QString());
    const QByteArray bytes = m_valDir->GetBinary(QStringLiteral("image"));
    if (bytes.isEmpty())
        return;

    // The header alone: format, size and the first chunk, not the pixels.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray formatName = format.toLatin1();
    QImageReader reader(&buffer, formatName);
    // A header that reads but reports an empty or invalid size counts as a bad photo.
    if (!reader.canRead() || !reader.size().isValid() || reader.size().isEmpty()) {
        tvp::LogWarning(m_modulePath + tr(" - Невозможно загрузить фотографию конфигурации"));
        return;
    }
    // These bytes become the key into the shared hash in GetPhoto.
    m_photoBytes = bytes;
    m_photoFormat = formatName;
    m_hasPhoto = true;
}

QImage ModuleConfig::DecodePreview() const
{
    QImage photo;
    if (!photo.loadFromData(m_photoBytes, m_photoFormat.isEmpty() ? nullptr : m_photoFormat.constData()) ||
        photo.isNull()) {
        // A photo whose header was sound but whose pixels are not.
        tvp::LogWarning(m_modulePath + tr(" - Невозможно загрузить фотографию конфигурации"));
        // Clearing the flag stops later calls from decoding the bad photo again.
        m_hasPhoto = false;
        return QImage();
    }
    return MakePreview(photo);
}

std::shared_ptr<QPixmap> ModuleConfig::GetPhoto() const
{
    // Returns the cached pixmap, or null when there is no photo or pixmaps cannot be made.
    if (m_photo || !m_hasPhoto || !CanMakePixmaps())
        return m_photo;
    // operator[] inserts an empty entry when the key is absent; its null weak pointer simply fails
    // lock().
    SharedPreview& shared = SharedPreviews()[m_photoBytes];
    if (shared.format == m_photoFormat)
        m_photo = shared.pixmap.lock();
    if (!m_photo) {
        const QImage preview = m_photoImage.isNull() ? DecodePreview() : m_photoImage;
        if (preview.isNull()) {
            // Removes the entry inserted above so a failed decode leaves nothing behind.
            SharedPreviews().remove(m_photoBytes);
            return nullptr;
        }
        m_photo = std::make_shared<QPixmap>(QPixmap::fromImage(preview));
        SharedPreviews()[m_photoBytes] = SharedPreview{m_photoFormat, m_photo};
    }
    // Once a pixmap exists, the image copy is no longer needed.
    m_photoImage = QImage();
    return m_photo;
}

QImage ModuleConfig::GetPhotoImage() const
{
    if (const std::shared_ptr<QPixmap> photo = GetPhoto())
        return photo->toImage();
    if (m_photoImage.isNull() && m_hasPhoto)
        m_photoImage = DecodePreview();
    return m_photoImage;
}

void ModuleConfig::ClearSharedPreviews()
{
    SharedPreviews().clear();
}

QImage ModuleConfig::MakePreview(const QImage& photo)
{
    QImage preview(PreviewSize, PreviewSize, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QImage scaled = photo.width() > PreviewSize ? photo.scaledToWidth(PreviewSize, Qt::SmoothTransformation) : photo;
    QPainter painter(&preview);
    // For a 100 x 80 photo, x = 25 and y = 70. A 300 x 450 photo scales to 150 x 225 and is drawn
    // at y = -75, so its top 75 rows are clipped.
    painter.drawImage(QPoint((PreviewSize - scaled.width()) / 2, PreviewSize - scaled.height()), scaled);
    painter.end();
    return preview;
}

QStringList ModuleConfig::ParseMatConfigName(const QString& name)
{
    QStringList parts;
    QString part;
    auto flush = [&parts](const QString& text) {
        const QStringList dotted = text.split(QLatin1Char('.'));
        if (dotted.size() > 2)
            tvp::LogWarning(QStringLiteral("ModuleConfig::ParseMatConfigName: listDotSep.count() > 2"));
        parts += dotted;
    };
    // "A/B.C)D" yields A, B, C, D; a trailing separator adds an empty entry, so "A)" yields A and
    // "".
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char(')')) {
            flush(part);
            part.clear();
        } else {
            part += c;
        }
    }
    flush(part);
    return parts;
}
