#pragma once

#include "box_shape.h"

#include <QImage>
#include <QString>

#include <vector>

namespace demo {

class TextureSet;

// A block of a furniture piece placed in the piece's frame, with the material it wears.
struct PlacedBlock
{
    Block block;
    QString material;
};

// Draws catalogue photos of furniture made of boxes: an orthographic three-quarter view from the
// front left and above, faces lit by one light, textured with the material's picture, painted
// back to front, on white with a soft shadow on the floor. No text is drawn, so the pictures do
// not depend on the fonts of the machine.
class PreviewRenderer
{
public:
    explicit PreviewRenderer(TextureSet& textures)
        : m_textures(textures)
    { }

    QImage Render(const std::vector<PlacedBlock>& blocks, int size);
    // A folder of the catalogue browser: a folder shape holding a small copy of picture.
    QImage RenderFolderThumbnail(const QImage& picture, int size);

private:
    QImage Paint(const std::vector<PlacedBlock>& blocks, int size);
    QImage PaintFolderThumbnail(const QImage& picture, int size);

    TextureSet& m_textures;
};

} // namespace demo
