/*
 * Turns a list of placed boxes into a catalogue picture, and draws the folder thumbnails of the
 * catalogue browser. Corners are projected orthographically onto a plane facing EyeDirection.
 * PaintingOrder sorts the blocks so that nearer faces cover farther ones. Paint fits the projected
 * extent into the image, lays a soft shadow under pieces that stand on the floor, then fills each
 * face that looks towards the eye in a style chosen by its material, and outlines it. The public
 * Render calls go through PaintedInPool, so the painting itself runs on a thread of Qt's global
 * pool.
 */
#include "preview_renderer.h"

#include "demo_materials.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Towards the eye and towards the light, both from the front (+y); the eye from the left of the
// piece as one faces it (+x), the light from its right, so that the visible side is in shade.
const Vec3 EyeDirection = Normalized(Vec3(0.62f, 1.0f, 0.72f));
const Vec3 LightDirection = Normalized(Vec3(-0.35f, 0.8f, 1.1f));

// Builds a fixed screen basis from EyeDirection. No perspective is applied, so parallel edges stay
// parallel in the picture.
struct Camera
{
    Vec3 right;
    Vec3 up;

    Camera()
    {
        const Vec3 forward = -EyeDirection;
        // Crossing with +z keeps right horizontal, so vertical edges of the furniture stay
        // vertical on screen.
        right = Normalized(Cross(forward, Vec3::UnitZ));
        up = Cross(right, forward);
    }
    // Screen y is negated because a QImage's y runs downwards while up points upwards.
    QPointF Project(const Vec3& p) const { return QPointF(Dot(p, right), -Dot(p, up)); }
};

float Clamp(float v, float lo, float hi)
{
    return std::min(hi, std::max(lo, v));
}

QColor ColourOf(const Vec3& c, float scale = 1.0f, int alpha = 255)
{
    return QColor(int(std::lround(Clamp(c.x * scale, 0.0f, 1.0f) * 255.0f)),
        int(std::lround(Clamp(c.y * scale, 0.0f, 1.0f) * 255.0f)),
        int(std::lround(Clamp(c.z * scale, 0.0f, 1.0f) * 255.0f)), alpha);
}

// Takes the face's four corners through BlockFaces and returns its unit normal. It returns
// Vec3::Zero when both triangles of the face have collapsed, and every caller skips such a face.
Vec3 FaceNormal(const Vec3 corners[8], int face)
{
    const int* q = BlockFaces[face];
    Vec3 n = Cross(corners[q[1]] - corners[q[0]], corners[q[2]] - corners[q[0]]);
    // A tapered block may have a collapsed first triangle; the other one then decides.
    if (n.GetLengthSquared() < 1e-14f)
        n = Cross(corners[q[2]] - corners[q[0]], corners[q[3]] - corners[q[0]]);
    const float len = n.GetLength();
    return len > 0.0f ? n / len : Vec3::Zero;
}

// Gives the centre of the block's eight corners measured along EyeDirection, so a larger value
// means nearer the eye. PaintingOrder paints smaller values first.
float Depth(const Block& p)
{
    Vec3 c = Vec3::Zero;
    for (const Vec3& v : p.corners)
        c += v;
    return Dot(c / 8.0f, EyeDirection);
}

// Whether every corner of other lies on the outer side of face of p, the face's own plane
// included.
bool OutsideFace(const Block& p, int face, const Block& other)
{
    const Vec3 n = FaceNormal(p.corners, face);
    if (n == Vec3::Zero)
        return false;
    const float d = Dot(n, p.corners[BlockFaces[face][0]]);
    for (const Vec3& c : other.corners) {
        // The 1e-5 tolerance lets blocks that touch, with corners on the face's plane, still count
        // as lying outside it.
        if (Dot(n, c) - d < -1e-5f)
            return false;
    }
    return true;
}

// 1 when b must be painted after a, -1 when before, 0 when the faces do not tell (blocks that
// run into each other).
int PaintOrder(const Block& a, const Block& b)
{
    // The first face of a that has all of b beyond it decides the order. If that face looks
    // towards the eye, b is in front of it and must come later.
    for (int f = 0; f < 6; ++f) {
        const Vec3 n = FaceNormal(a.corners, f);
        if (n == Vec3::Zero || !OutsideFace(a, f, b))
            continue;
        return Dot(n, EyeDirection) > 0.0f ? 1 : -1;
    }
    for (int f = 0; f < 6; ++f) {
        const Vec3 n = FaceNormal(b.corners, f);
        if (n == Vec3::Zero || !OutsideFace(b, f, a))
            continue;
        return Dot(n, EyeDirection) > 0.0f ? -1 : 1;
    }
    return 0;
}

// This is only a coarse test: blocks whose bounding rectangles do not meet on screen cannot hide
// each other and are never compared.
QRectF ScreenRect(const Block& p, const Camera& camera)
{
    QPolygonF points;
    for (const Vec3& c : p.corners)
        points << camera.Project(c);
    return points.boundingRect();
}

// Back to front: a block goes after every block it hides; where the blocks cannot be told apart
// (or would go round in a circle) the farther block goes first.
std::vector<int> PaintingOrder(const std::vector<PlacedBlock>& blocks, const Camera& camera)
{
    const int n = int(blocks.size());
    const size_t count = blocks.size();
    std::vector<float> depth(count, 0.0f);
    std::vector<QRectF> rects(count);
    for (int i = 0; i < n; ++i) {
        depth[size_t(i)] = Depth(blocks[size_t(i)].block);
        rects[size_t(i)] = ScreenRect(blocks[size_t(i)].block, camera);
    }
    // after[i] lists the blocks that must be painted after i. pending[j] counts how many unpainted
    // blocks must still come before j.
    std::vector<std::vector<int>> after(count);
    std::vector<int> pending(count, 0);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!rects[size_t(i)].intersects(rects[size_t(j)]))
                continue;
            // Example: if block 3 lies wholly beyond a face of block 1 that looks towards the eye,
            // after[1] gains 3 and pending[3] becomes 1. Block 3 then waits for block 1 even if it
            // is the farther one.
            const int order = PaintOrder(blocks[size_t(i)].block, blocks[size_t(j)].block);
            if (order > 0) {
                after[size_t(i)].push_back(j);
                ++pending[size_t(j)];
            } else if (order < 0) {
                after[size_t(j)].push_back(i);
                ++pending[size_t(i)];
            }
        }
    }
    std::vector<int> order;
    std::vector<bool> done(count, false);
    while (int(order.size()) < n) {
        // Among the blocks with nothing left to wait for, the farthest one (the smallest Depth) is
        // taken. The pair tests and this scan both grow with the square of the block count.
        int pick = -1;
        for (int i = 0; i < n; ++i) {
            if (done[size_t(i)] || pending[size_t(i)] != 0)
                continue;
            if (pick < 0 || depth[size_t(i)] < depth[size_t(pick)])
                pick = i;
        }
        // No block is free only when the constraints form a cycle. The farthest block left is then
        // forced, which breaks the cycle.
        if (pick < 0) {
            for (int i = 0; i < n; ++i) {
                if (!done[size_t(i)] && (pick < 0 || depth[size_t(i)] < depth[size_t(pick)]))
                    pick = i;
            }
        }
        done[size_t(pick)] = true;
        order.push_back(pick);
        for (int j : after[size_t(pick)])
            --pending[size_t(j)];
    }
    return order;
}

// Painted from a thread outside Qt's pool, the raster engine splits every large fill across the
// pool's threads and waits for them: for pictures of this size the waking costs several times the
// painting (a catalogue took seconds of system time). On a thread of the pool it fills in place.
template<typename Paint>
QImage PaintedInPool(Paint paint)
{
    // On a thread of the pool the painting runs directly. Otherwise it is handed to the pool and
    // this thread waits for it.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread()))
        return paint();
    QImage image;
    QSemaphore done;
    // Capturing image and paint by reference is sound only because acquire below blocks until the
    // task has released the semaphore.
    pool->start([&]() {
        image = paint();
        done.release();
    });
    done.acquire();
    return image;
}

} // namespace

QImage PreviewRenderer::Render(const std::vector<PlacedBlock>& blocks, int size)
{
    return PaintedInPool([&]() { return Paint(blocks, size); });
}

QImage PreviewRenderer::RenderFolderThumbnail(const QImage& picture, int size)
{
    return PaintedInPool([&]() { return PaintFolderThumbnail(picture, size); });
}

QImage PreviewRenderer::Paint(const std::vector<PlacedBlock>& blocks, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // With no blocks the result is a plain white picture.
    if (blocks.empty())
        return image;

    const Camera camera;
    Box bounds;
    for (const PlacedBlock& p : blocks) {
        for (const Vec3& c : p.block.corners)
            bounds.Extend(c);
    }
    // Pieces that stand on the floor get a shadow under them; hanging lamps do not.
    const bool onFloor = bounds.min.z > -0.001f && bounds.min.z < 0.05f;
    const float grow = 0.05f;
    // The shadow is the piece's floor rectangle, grown by 5 cm on every side and laid at z = 0.
    const Vec3 shadow[4] = { Vec3(bounds.min.x - grow, bounds.min.y - grow, 0.0f),
        Vec3(bounds.max.x + grow, bounds.min.y - grow, 0.0f), Vec3(bounds.max.x + grow, bounds.max.y + grow, 0.0f),
        Vec3(bounds.min.x - grow, bounds.max.y + grow, 0.0f) };

    QPolygonF all;
    for (const PlacedBlock& p : blocks) {
        for (const Vec3& c : p.block.corners)
            all << camera.Project(c);
    }
    // The shadow's corners join the extent, so the fitted picture also has room for the shadow.
    if (onFloor) {
        for (const Vec3& c : shadow)
            all << camera.Project(c);
    }
    const QRectF extent = all.boundingRect();
    // The larger side of the extent fills 86% of the image. Example: size 256 and an extent 2.0
    // wide give scale 110.08, leaving a 7% margin on each side.
    const qreal scale = qreal(size) * 0.86 / std::max(extent.width(), extent.height());
    QTransform view;
    view.translate(qreal(size) * 0.5, qreal(size) * 0.5);
    view.scale(scale, scale);
    view.translate(-extent.center().x(), -extent.center().y());
    auto screen = [&](const Vec3& p) { return view.map(camera.Project(p)); };

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    if (onFloor) {
        const Vec3 centre = (shadow[0] + shadow[2]) * 0.5f;
        painter.setPen(Qt::NoPen);
        // Four layers with scale factors 1.07, 1.02, 0.97 and 0.92 about the centre, each at alpha
        // 11. The middle is covered four times and the rim once, which gives a soft edge.
        for (int layer = 0; layer < 4; ++layer) {
            const float f = 0.92f + 0.05f * float(3 - layer);
            QPolygonF polygon;
            for (const Vec3& c : shadow)
                polygon << screen(centre + (c - centre) * f);
            painter.setBrush(QColor(0, 0, 0, 11));
            painter.drawPolygon(polygon);
        }
    }

    // The halfway vector between light and eye drives the specular highlight, sharpened below by
    // the power of 24.
    const Vec3 halfway = Normalized(LightDirection + EyeDirection);
    for (int index : PaintingOrder(blocks, camera)) {
        const PlacedBlock& placed = blocks[size_t(index)];
        const MaterialDef* material = FindDemoMaterial(placed.material);
        const Vec3 diffuse = material ? material->diffuse : Vec3(0.8f);
        const bool glowing = material && material->shaderType == 4;
        const bool metallic = material && material->shaderType == 2;
        // Metallic materials ignore their texture and are shaded as plain metal.
        const bool textured = material && !material->texture.isEmpty() && !metallic;
        const float opacity = material ? 1.0f - material->transparency : 1.0f;
        const QImage texture = textured ? m_textures.GetImage(material->texture) : QImage();
        for (int f = 0; f < 6; ++f) {
            const Vec3 n = FaceNormal(placed.block.corners, f);
            // Back faces are culled. A zero normal gives a dot of 0, so collapsed faces are
            // dropped here as well.
            if (Dot(n, EyeDirection) <= 1e-4f)
                continue;
            const int* q = BlockFaces[f];
            QPolygonF polygon;
            for (int k = 0; k < 4; ++k)
                polygon << screen(placed.block.corners[q[k]]);
            QPainterPath path;
            path.addPolygon(polygon);
            path.closeSubpath();

            const float light = std::max(0.0f, Dot(n, LightDirection));
            const float highlight = std::pow(std::max(0.0f, Dot(n, halfway)), 24.0f);
            // Shade runs from 0.5 for a face turned away from the light up to 1.05 for a face
            // looking straight at it.
            float shade = 0.5f + 0.55f * light;
            QColor edge;
            if (glowing) {
                // Glowing faces ignore the light, so every visible side has the same brightness.
                painter.fillPath(path, ColourOf(material->emissive * 0.3f + diffuse * 0.75f));
                edge = ColourOf(diffuse, 0.85f, 90);
            } else if (metallic) {
                const Vec3 c = diffuse * (0.3f + 0.75f * light) + Vec3(highlight * 0.9f);
                painter.fillPath(path, ColourOf(c));
                edge = ColourOf(diffuse, 0.4f, 140);
            } else if (textured && !texture.isNull()) {
                Vec2 uv[4];
                Shape::GetFaceTexCoords(placed.block, f, uv);
                QPolygonF source;
                for (const Vec2& t : uv)
                    source << QPointF(qreal(t.x) * texture.width(), qreal(t.y) * texture.height());
                QTransform map;
                const int alpha = int(std::lround(opacity * 255.0f));
                if (QTransform::quadToQuad(source, polygon, map)) {
                    QBrush brush(texture);
                    brush.setTransform(map);
                    painter.setOpacity(opacity);
                    painter.fillPath(path, brush);
                    painter.setOpacity(1.0);
                } else {
                    // When no projective map exists for the quads, a flat fill in a darkened
                    // diffuse colour is used instead.
                    painter.fillPath(path, ColourOf(diffuse, 0.8f, alpha));
                }
                if (material->emissive != Vec3::Zero)
                    shade += 0.25f;
                // Light and shade over the picture: darker below 1, lighter above.
                if (shade < 1.0f)
                    painter.fillPath(path, QColor(0, 0, 0, int(std::lround((1.0f - shade) * 255.0f * opacity))));
                else if (shade > 1.0f)
                    painter.fillPath(
                        path, QColor(255, 255, 255, int(std::lround(std::min(0.6f, shade - 1.0f) * 255.0f))));
                edge = QColor(40, 28, 18, 110);
            } else {
                const Vec3 c = diffuse * shade + Vec3(highlight * (material ? material->specular.x : 0.0f) * 0.5f);
                painter.fillPath(path, ColourOf(c, 1.0f, int(std::lround(opacity * 255.0f))));
                edge = ColourOf(diffuse, 0.45f, 110);
            }
            // Glass shows mostly by its edges.
            if (opacity < 0.99f)
                edge = QColor(70, 110, 120, 200);
            // The outline grows with the picture, one pixel per 300 of size, and is never thinner
            // than one pixel.
            painter.setPen(QPen(edge, std::max(1.0, qreal(size) / 300.0)));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
            painter.setPen(Qt::NoPen);
        }
    }
    return image;
}

QImage PreviewRenderer::PaintFolderThumbnail(const QImage& picture, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal s = qreal(size);
    const QColor paper(236, 214, 160), rim(176, 140, 72);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(s * 0.06, s * 0.10, s * 0.38, s * 0.16), s * 0.03, s * 0.03);
    painter.setPen(QPen(rim, s / 75.0));
    painter.setBrush(paper.darker(108));
    // The tab is drawn first, so the body drawn next covers its lower half (from 0.18 of the size
    // down).
    painter.drawPath(tab);
    QPainterPath body;
    body.addRoundedRect(QRectF(s * 0.06, s * 0.18, s * 0.88, s * 0.74), s * 0.04, s * 0.04);
    painter.setBrush(paper);
    painter.drawPath(body);
    const QRectF window(s * 0.14, s * 0.24, s * 0.72, s * 0.62);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(window, s * 0.02, s * 0.02);
    if (!picture.isNull()) {
        // The picture keeps its aspect ratio inside the window and is centred in it. A null
        // picture leaves the window blank.
        const QImage small = picture.scaled(window.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(
            QPointF(window.center().x() - small.width() * 0.5, window.center().y() - small.height() * 0.5), small);
    }
    return image;
}

} // namespace demo
