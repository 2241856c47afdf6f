#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Texture pictures of the demo catalogue, drawn from tileable value noise. Every value comes from
// integer hashing of fixed seeds (no random engine, no time), so two runs give the same pixels.
// Wood grain runs along the picture's height: meshes map it along the longest side of a board.
namespace demo {

struct WoodStyle
{
    QColor light;
    QColor dark;
    // Growth rings across the picture; whole numbers keep the picture tileable.
    int rings = 6;
    // How far the rings wander; walnut is wilder than oak.
    float waviness = 0.35f;
};

QImage MakeWoodTexture(int size, const WoodStyle& style, quint32 seed);
// Square floor tiles, two by two, with grout and a faint marble vein.
QImage MakeTileTexture(int size, quint32 seed);
// Planks in staggered rows with a dark joint, each plank with its own grain and tone.
QImage MakeParquetTexture(int size, quint32 seed);
// Pale, nearly even tint with soft diagonal reflections.
QImage MakeGlassTexture(int size);
// A sphere map (materials of shader type 2 map it by reflection): sky above the horizon, floor
// below, a window highlight.
QImage MakeChromeTexture(int size);
// A plain weave of the given colour.
QImage MakeFabricTexture(int size, const QColor& colour, quint32 seed);
QImage MakePlasterTexture(int size, quint32 seed);

// The image as a file of the given format ("png", "jpg"), empty when Qt cannot write it.
QByteArray EncodeImage(const QImage& image, const char* format, int quality = -1);

} // namespace demo
