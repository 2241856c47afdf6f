#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>

class TextureWorker;
class ValDir;

// One texture image of the catalogue: the name of a binary value in the "textures" folder. The
// image is decoded on demand and uploaded to OpenGL, with mipmaps, on first use; decoded images
// are not kept. Held by shared pointer: the worker's cache and every material that uses it.
class Texture
{
    Q_DECLARE_TR_FUNCTIONS(Texture)

public:
    // The value name as stored (8-bit catalogue text); the texture is known by its decoded text.
    Texture(const QString& valueName, TextureWorker* worker);
    virtual ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A null source is ignored.
    void Init(ValDir* source);

    // The decoded image; empty, with a logged warning, when the bytes are missing or undecodable.
    QImage GetPreview() const;
    // The image file as the catalogue stores it; empty when it is missing.
    QByteArray GetFileBytes() const;
    // Uploads once; an image that cannot be made settles on the zero texture's name.
    virtual unsigned GetGlId();
    // The image scaled to PreviewSize × PreviewSize, proportions not kept; null for no image.
    virtual QPixmap GetPreviewPixmap() const;
    // Deletes the OpenGL name this texture made; the next GetGlId uploads afresh.
    virtual bool ReleaseGl();

    QString GetName() const { return m_name; }
    bool IsUploaded() const { return m_uploaded; }
    bool HasGlName() const { return m_hasGlName; }

    static constexpr int PreviewSize = 128;

    // The image as OpenGL takes it: each side clamped to limit (stretched, not cropped), RGBA
    // bytes, bottom row first; with powerOfTwo each side scaled to the nearest power of two.
    static QImage PrepareForUpload(const QImage& image, int limit, bool powerOfTwo = false);

protected:
    friend class TextureWorker;

    QString m_name;
    unsigned m_glId = 0;
    bool m_uploaded = false;
    bool m_hasGlName = false;
    TextureWorker* m_worker = nullptr;
    ValDir* m_source = nullptr;
    // The value's name in the source folder, as stored.
    QString m_valueName;
};
