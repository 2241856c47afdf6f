/*
 * Generates square, seamlessly tiling textures pixel by pixel. Every generator maps pixel centres
 * to coordinates between 0 and 1 and builds its colour from hashed lattice noise whose lattice
 * wraps at the tile's edge. Fbm sums several octaves of that noise. WoodAt shapes growth rings and
 * fibres, and both the plain wood and the parquet generators reuse it. A given size and seed
 * always produce the same image. EncodeImage serialises a finished image into an in-memory byte
 * array.
 */
#include "procedural_textures.h"

#include "scalar_math.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

using tvp::Pi;

// Mixes a lattice cell and a seed into 32 bits by multiplying and xor-shifting. The same inputs
// always give the same value, which is what keeps the textures repeatable.
quint32 Hash(quint32 x, quint32 y, quint32 seed)
{
    quint32 h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float Unit(quint32 h)
{
    // Keeps 24 bits, which a float mantissa holds exactly, giving values evenly spread over [0,
    // 1).
    return float(h & 0xffffffu) / float(0x1000000);
}

int Wrap(int i, int period)
{
    // C++ % keeps the sign of i, so negative indices are shifted up. Example: Wrap(-1, 4) gives -1
    // + 4 = 3.
    const int r = i % period;
    return r < 0 ? r + period : r;
}

float Smooth(float t)
{
    // The cubic 3t² − 2t³ goes from 0 to 1 with zero slope at both ends, which hides the lattice
    // cells' borders.
    return t * t * (3.0f - 2.0f * t);
}

// Value noise over a lattice that repeats every periodX by periodY cells.
float Noise(float x, float y, int periodX, int periodY, quint32 seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto at = [&](int dx, int dy) {
        // Wrapping the lattice index makes cell periodX equal cell 0, so x and x + periodX give
        // the same value and the noise tiles.
        return Unit(Hash(quint32(Wrap(ix + dx, periodX)), quint32(Wrap(iy + dy, periodY)), seed));
    };
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    // Bilinear interpolation of the four cell corners, with eased weights.
    return a + (b - a) * ty;
}

// Octaves of noise over the unit square, periodX by periodY cells at the first octave; 0..1.
float Fbm(float u, float v, int periodX, int periodY, int octaves, quint32 seed)
{
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        const int scale = 1 << o;
        sum += amplitude
            * Noise(u * float(periodX * scale), v * float(periodY * scale), periodX * scale, periodY * scale,
                seed + quint32(o) * 101u);
        total += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the result within 0..1. Example: four octaves sum to
    // 1 + 0.5 + 0.25 + 0.125 = 1.875.
    return sum / total;
}

float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

float SmoothStep(float a, float b, float x)
{
    // Maps x from a..b onto 0..1, clamps it, then eases it. a and b must differ.
    return Smooth(Clamp01((x - a) / (b - a)));
}

struct Rgb
{
    float r, g, b;
};

Rgb FromColour(const QColor& c)
{
    return { float(c.redF()), float(c.greenF()), float(c.blueF()) };
}

Rgb Mix(const Rgb& a, const Rgb& b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

Rgb Scale(const Rgb& c, float s)
{
    return { c.r * s, c.g * s, c.b * s };
}

QRgb ToRgb(const Rgb& c)
{
    // Channels are clamped before rounding, so brightening by scales above 1 saturates instead of
    // wrapping.
    auto channel = [](float v) { return int(std::lround(Clamp01(v) * 255.0f)); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

// Grain at (u, v) of a board, u across and v along the fibres, both 0..1 over one tile.
Rgb WoodAt(float u, float v, const WoodStyle& style, quint32 seed)
{
    const Rgb light = FromColour(style.light), dark = FromColour(style.dark);
    // Rings bend along the board; the sine keeps the bend tileable.
    const float wander = Fbm(u, v, 3, 2, 4, seed) - 0.5f;
    const float bend = std::sin(2.0f * Pi * (v + u)) * 0.12f;
    // u times rings places that many rings across the tile. The noise and the sine shift them
    // without breaking the repeat at the tile's edge.
    const float ring = u * float(style.rings) + style.waviness * 4.0f * wander + bend;
    const float s = ring - std::floor(ring);
    // Dark latewood rises between 0.45 and 0.7 of each ring and fades between 0.82 and 1.0.
    // Example: s = 0.75 gives 1, and s = 0.9 gives about 0.58.
    const float latewood = SmoothStep(0.45f, 0.7f, s) * (1.0f - SmoothStep(0.82f, 1.0f, s));
    // Pores and fibres: fine across, long along the grain.
    const float fibre = Noise(u * 96.0f, v * 6.0f, 96, 6, seed + 7u);
    const float pore = Noise(u * 160.0f, v * 40.0f, 160, 40, seed + 13u);
    const float t = Clamp01(0.55f * latewood + 0.25f * fibre + 0.2f * (wander + 0.5f));
    Rgb c = Mix(light, dark, t);
    // The pores vary the brightness between 0.94 and 1.04.
    return Scale(c, 0.94f + 0.1f * pore);
}

} // namespace

QImage MakeWoodTexture(int size, const WoodStyle& style, quint32 seed)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = ToRgb(WoodAt((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size), style, seed));
    }
    return image;
}

QImage MakeTileTexture(int size, quint32 seed)
{
    const int tiles = 2;
    const int tile = size / tiles;
    // Example: size 512 gives tiles of 256 pixels and grout 6. Pixels with edge below 4 are grout,
    // so the lines between tiles are 8 pixels wide.
    const int grout = std::max(2, size / 80);
    const Rgb groutColour { 0.56f, 0.55f, 0.52f };
    const Rgb base { 0.87f, 0.85f, 0.80f };
    const Rgb vein { 0.70f, 0.70f, 0.68f };
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int tx = x / tile, ty = y / tile;
            const int lx = x % tile, ly = y % tile;
            const int edge = std::min(std::min(lx, ly), std::min(tile - 1 - lx, tile - 1 - ly));
            if (edge < grout / 2 + 1) {
                line[x] = ToRgb(groutColour);
                continue;
            }
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            // Each tile gets its own tone from 0.96 to 1.02, hashed from its tile indices.
            const float tone = 0.96f + 0.06f * Unit(Hash(quint32(tx), quint32(ty), seed));
            const float warp = Fbm(u, v, 4, 4, 5, seed + 3u);
            // The veins are diagonal sine lines bent by noise. They show where the sine is near 0.
            const float line01 = std::fabs(std::sin((u * 2.0f + v + 2.5f * warp) * Pi));
            const float veins = 1.0f - SmoothStep(0.0f, 0.06f, line01);
            // Next to the grout (edge 4 to 8 for grout 6) a bevel scales by 0.93 + 0.02 × (edge −
            // grout/2), that is from 0.95 up to 1.03.
            Rgb c = Scale(Mix(base, vein, 0.6f * veins), tone * (0.97f + 0.05f * Fbm(u, v, 16, 16, 3, seed + 9u)));
            // A slight bevel darkens the tile towards its edges.
            if (edge < grout + 3)
                c = Scale(c, 0.93f + 0.02f * float(edge - grout / 2));
            line[x] = ToRgb(c);
        }
    }
    return image;
}

QImage MakeParquetTexture(int size, quint32 seed)
{
    const int columns = 4;
    const int plankWidth = size / columns;
    const int plankLength = size / 2;
    const WoodStyle style { QColor::fromRgbF(0.78f, 0.58f, 0.36f), QColor::fromRgbF(0.52f, 0.33f, 0.17f), 3, 0.3f };
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Planks are a quarter of the image wide and half of it long. Odd columns are shifted
            // by a quarter of the image, and the shift wraps modulo size so the tile stays
            // seamless.
            const int column = x / plankWidth;
            // Every other column is shifted by half a plank.
            const int shifted = (y + (column % 2) * (plankLength / 2)) % size;
            const int row = shifted / plankLength;
            const int lx = x % plankWidth, ly = shifted % plankLength;
            // The first pixel row and column of each plank are drawn as a dark joint.
            if (lx == 0 || ly == 0) {
                line[x] = qRgb(60, 38, 22);
                continue;
            }
            const quint32 plank = Hash(quint32(column), quint32(row), seed);
            // The plank's hash picks a different half-width strip of grain for each plank, plus
            // its own seed and a brightness from 0.9 to 1.08.
            const float u = (float(lx) + 0.5f) / float(plankWidth) * 0.5f + 0.5f * Unit(plank);
            const float v = (float(ly) + 0.5f) / float(plankLength);
            const Rgb c = WoodAt(u, v, style, seed + (plank & 0xffu));
            line[x] = ToRgb(Scale(c, 0.9f + 0.18f * Unit(plank >> 8)));
        }
    }
    return image;
}

QImage MakeGlassTexture(int size)
{
    const Rgb base { 0.78f, 0.88f, 0.90f };
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            // u + v makes the waves run diagonally, two per tile, bent by noise with a fixed seed.
            // The power of 12 narrows the crests into thin glints.
            const float wave = 0.5f + 0.5f * std::sin(2.0f * Pi * (2.0f * (u + v)) + 1.5f * Fbm(u, v, 2, 2, 3, 77u));
            const float glint = std::pow(wave, 12.0f);
            line[x] = ToRgb(Mix(base, Rgb { 0.97f, 0.99f, 1.0f }, 0.6f * glint));
        }
    }
    return image;
}

QImage MakeChromeTexture(int size)
{
    const Rgb zenith { 0.42f, 0.56f, 0.80f }, horizon { 0.88f, 0.90f, 0.93f };
    const Rgb floorNear { 0.36f, 0.33f, 0.30f }, floorFar { 0.13f, 0.12f, 0.11f };
    const Rgb rim { 0.45f, 0.45f, 0.47f };
    // Direction of a bright window, up and to the left.
    const float wx = -0.45f, wy = 0.55f, wz = 0.70f;
    QImage image(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < size; ++px) {
            const float x = 2.0f * (float(px) + 0.5f) / float(size) - 1.0f;
            // The pixel is mapped into [-1, 1] with y pointing up. Pixels outside the unit disc
            // get the rim colour.
            const float y = 1.0f - 2.0f * (float(py) + 0.5f) / float(size);
            const float r2 = x * x + y * y;
            if (r2 >= 1.0f) {
                line[px] = ToRgb(rim);
                continue;
            }
            const float nz = std::sqrt(1.0f - r2);
            // The view ray (0, 0, -1) reflected about the sphere normal (x, y, nz).
            const float rx = 2.0f * nz * x, ry = 2.0f * nz * y, rz = 2.0f * nz * nz - 1.0f;
            // Reflections pointing upwards see a sky graded from horizon to zenith, and those
            // pointing downwards see a floor that darkens away from the horizon. Example: the
            // centre pixel reflects straight back, (0, 0, 1), so it has ry = 0 and shows the
            // horizon.
            Rgb c
                = ry >= 0.0f ? Mix(horizon, zenith, std::pow(ry, 0.6f)) : Mix(floorNear, floorFar, std::pow(-ry, 0.5f));
            const float window = rx * wx + ry * wy + rz * wz;
            // Only reflections within a narrow cone of the window direction (dot 0.90 to 0.97)
            // turn white.
            c = Mix(c, Rgb { 1.0f, 1.0f, 1.0f }, SmoothStep(0.90f, 0.97f, window));
            line[px] = ToRgb(c);
        }
    }
    return image;
}

QImage MakeFabricTexture(int size, const QColor& colour, quint32 seed)
{
    const Rgb base = FromColour(colour);
    const int thread = 4;
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // 4-pixel cells alternate like a checkerboard between threads running along x and
            // along y, which forms a plain weave.
            const bool warpOnTop = ((x / thread) + (y / thread)) % 2 == 0;
            const float along = warpOnTop ? float(x % thread) : float(y % thread);
            // Across a thread the brightness follows a sine, about 0.38 at its sides and 0.92 in
            // its middle, so each thread looks round.
            const float roundness = std::sin((along + 0.5f) / float(thread) * Pi);
            const float fuzz = Unit(Hash(quint32(x), quint32(y), seed));
            const float slub = Fbm((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size), 8, 8, 3, seed);
            line[x] = ToRgb(Scale(base, 0.78f + 0.2f * roundness + 0.05f * fuzz + 0.08f * (slub - 0.5f)));
        }
    }
    return image;
}

QImage MakePlasterTexture(int size, quint32 seed)
{
    const Rgb base { 0.93f, 0.91f, 0.87f };
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            // Soft noise, 12 cells and five octaves, varies the brightness from 0.95 to 1.02.
            line[x] = ToRgb(Scale(base, 0.95f + 0.07f * Fbm(u, v, 12, 12, 5, seed)));
        }
    }
    return image;
}

QByteArray EncodeImage(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality leaves the writer's default setting.
    if (quality >= 0)
        writer.setQuality(quality);
    // If writing fails, an empty array is returned instead of partial bytes.
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace demo
