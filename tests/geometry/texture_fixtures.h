#pragma once

#include "valdir.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

// Texture images made by the tests themselves, as the catalogue's "textures" folder holds them.
namespace TextureFixtures {

const QColor Marker(255, 0, 0);
const QColor Light(255, 255, 255);
const QColor Dark(0, 0, 255);

// 64 × 64 of 8-pixel cells, light and dark; the top-left cell is the red marker, so that a
// flipped or mirrored upload shows.
inline QImage Checker()
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            image.setPixelColor(x, y, ((x / 8 + y / 8) % 2) ? Dark : Light);
    }
    QPainter(&image).fillRect(0, 0, 8, 8, Marker);
    return image;
}

inline QImage Filled(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// checker.png, wide.png (300 × 100), broken.png (not an image) and empty (no bytes), in a
// folder "textures" under root.
inline ValDir* MakeTexturesFolder(ValDir* root)
{
    ValDir* textures = root->NewDir(QStringLiteral("textures"));
    textures->SetBinary(QStringLiteral("checker.png"), Png(Checker()));
    textures->SetBinary(QStringLiteral("wide.png"), Png(Filled(300, 100, QColor(0, 128, 0))));
    textures->SetBinary(QStringLiteral("broken.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n not really"));
    textures->SetBinary(QStringLiteral("empty"), QByteArray());
    return textures;
}

} // namespace TextureFixtures
