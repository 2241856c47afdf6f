#include "texture.h"

#include "log.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

int NearestPowerOfTwo(int n)
{
    int lower = 1;
    while (lower * 2 <= n)
        lower *= 2;
    return (n - lower < lower * 2 - n) ? lower : lower * 2;
}

int LargestPowerOfTwoUpTo(int n)
{
    int p = 1;
    while (p * 2 <= n)
        p *= 2;
    return p;
}

} // namespace

Texture::Texture(const QString& valueName, TextureWorker* worker)
    : m_name(tvp::CatalogueText(valueName))
    , m_worker(worker)
    , m_valueName(valueName)
{ }

void Texture::Init(ValDir* source)
{
    // Loading records the folder only; the image is decoded when it is first needed.
    if (source)
        m_source = source;
}

QByteArray Texture::GetFileBytes() const
{
    return m_source ? m_source->GetBinary(m_valueName) : QByteArray();
}

QImage Texture::GetPreview() const
{
    const QByteArray bytes = m_source ? m_source->GetBinary(m_valueName) : QByteArray();
    if (bytes.isEmpty()) {
        tvp::LogWarning(tr("Texture::GetPreview(): Пустая бинарная переменная ") + m_name);
        return QImage();
    }
    // Catalogue bytes are outside input: QImage decodes through QImageReader, whose allocation
    // limit refuses an image that claims more memory than any texture needs.
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull()) {
        tvp::LogWarning(tr("Неверный формат изображения ") + m_name);
        return QImage();
    }
    return image;
}

QPixmap Texture::GetPreviewPixmap() const
{
    const QImage image = GetPreview();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image.scaled(PreviewSize, PreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage Texture::PrepareForUpload(const QImage& image, int limit, bool powerOfTwo)
{
    int w = image.width();
    int h = image.height();
    if (limit > 0) {
        w = std::min(w, limit);
        h = std::min(h, limit);
    }
    if (powerOfTwo) {
        w = NearestPowerOfTwo(w);
        h = NearestPowerOfTwo(h);
        if (limit > 0) {
            w = std::min(w, LargestPowerOfTwoUpTo(limit));
            h = std::min(h, LargestPowerOfTwoUpTo(limit));
        }
    }
    QImage result = image;
    if (w != image.width() || h != image.height())
        result = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // OpenGL wants RGBA bytes with the bottom row first.
    return result.convertToFormat(QImage::Format_RGBA8888).mirrored();
}
