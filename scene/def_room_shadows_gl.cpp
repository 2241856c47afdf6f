#include "def_room.h"

#include "base.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "light.h"
#include "light_instance.h"
#include "log.h"
#include "module_instance.h"
#include "options_settings.h"
#include "pbuffer.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"
#include "tvp_check.h"
#include "tvp_utils_gl.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Tessellation of the shadowed surfaces, as of the lit ones.
constexpr int ShadowCells = 20;
// The side of the silhouettes drawn while pieces move, at most: finer ones cost more than the
// rest of the frame.
constexpr int MovingImageSize = 256;
// A light this close to a surface's plane, or behind it, casts nothing on it: its frustum would
// have no depth (glFrustum refuses a near distance of 0).
constexpr float MinNearDistance = 1e-4f;

// How one buffer sees the room from the light: a frustum and a look-at from the light.
struct ShadowView
{
    double left, right, bottom, top, nearPlane, farPlane;
    Vec3 forward;
    Vec3 up;
};

// lo and hi are the room's corners relative to the light, times the near factor: the surface's
// rectangle as it crosses the near plane.
ShadowView GetShadowView(int index, const Vec3& light, const Box& box, const Vec3& lo, const Vec3& hi)
{
    const Vec3 z(0.0f, 0.0f, 1.0f);
    switch (index) {
    case 0: // floor
        return { lo.x, hi.x, lo.y, hi.y, -lo.z, light.z - box.min.z, Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 1.0f, 0.0f) };
    case 1: // ceiling
        // Seen from below, y runs downwards in the picture; bottom and top are the negated
        // corners so that the image's t runs with world y as the ceiling's texture positions do.
        // Taking hi.y and lo.y as they are mirrors the shadow of a light off the room's middle.
        return { lo.x, hi.x, -lo.y, -hi.y, hi.z, box.max.z, z, Vec3(0.0f, -1.0f, 0.0f) };
    case 2: // wall x = min
        return { lo.y, hi.y, lo.z, hi.z, -lo.x, light.x - box.min.x, Vec3(-1.0f, 0.0f, 0.0f), z };
    case 3: // wall x = max
        return { -hi.y, -lo.y, lo.z, hi.z, hi.x, box.max.x - light.x, Vec3(1.0f, 0.0f, 0.0f), z };
    case 4: // wall y = min
        return { -hi.x, -lo.x, lo.z, hi.z, -lo.y, light.y - box.min.y, Vec3(0.0f, -1.0f, 0.0f), z };
    default: // wall y = max
        return { lo.x, hi.x, lo.z, hi.z, hi.y, box.max.y - light.y, Vec3(0.0f, 1.0f, 0.0f), z };
    }
}

bool HasDepth(const ShadowView& v)
{
    return v.nearPlane > double(MinNearDistance) && v.farPlane > v.nearPlane && v.left != v.right && v.bottom != v.top;
}

// Whether a box, by its corners, may reach into the light's view of a surface: false only when
// it lies wholly outside one of the frustum's sides.
bool ReachesView(const ShadowView& v, const Vec3& light, const Vec3 corners[8])
{
    const Vec3 side = Normalized(Cross(v.forward, v.up));
    const Vec3 up = Cross(side, v.forward);
    double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30, nearest = 1e30, farthest = -1e30;
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        const Vec3 d = corners[i] - light;
        const double depth = double(Dot(d, v.forward));
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
        if (depth <= 0.0) {
            behind = true;
            continue;
        }
        // Where the corner crosses the near plane, as the frustum's sides are given.
        const double x = double(Dot(d, side)) * v.nearPlane / depth;
        const double y = double(Dot(d, up)) * v.nearPlane / depth;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    if (farthest < v.nearPlane || nearest > v.farPlane)
        return false;
    // A box around the light's plane may cross any side.
    if (behind)
        return true;
    // A little room for rounding at the edges.
    const double marginX = 1e-3 * std::abs(v.right - v.left);
    const double marginY = 1e-3 * std::abs(v.top - v.bottom);
    return right >= std::min(v.left, v.right) - marginX && left <= std::max(v.left, v.right) + marginX
        && top >= std::min(v.bottom, v.top) - marginY && bottom <= std::max(v.bottom, v.top) + marginY;
}

QString BufferName(int index)
{
    switch (index) {
    case 0:
        return DefaultRoom::tr("Ошибка создания m_pFloorPBuffer");
    case 1:
        return DefaultRoom::tr("Ошибка создания m_pCeilingPBuffer");
    default:
        return DefaultRoom::tr("Ошибка создания m_pWallPBuffers#") + QString::number(index - 2);
    }
}

void ApplyLight(const LightInstance& light)
{
    TVP_CHECK(light.light);
    if (light.light)
        light.light->Apply(light.glLight, light.transform);
}

bool CastsShadows(const LightInstance& light)
{
    return light.light && light.light->IsShadowCasting();
}

void SetAmbient(const Vec3& colour)
{
    const GLfloat ambient[4] = { colour.x, colour.y, colour.z, 1.0f };
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

// Where a surface's shadow texture coordinates lie in the room: (s, t) is at origin + s·S + t·T,
// as DrawShadowFloor, DrawShadowCeiling and DrawShadowWall give them.
struct SurfaceFrame
{
    Vec3 origin;
    Vec3 s;
    Vec3 t;
};

SurfaceFrame GetSurfaceFrame(int index, const Box& box)
{
    const Vec3& lo = box.min;
    const Vec3& hi = box.max;
    const Vec3 across(hi.x - lo.x, 0.0f, 0.0f);
    const Vec3 along(0.0f, hi.y - lo.y, 0.0f);
    const Vec3 up(0.0f, 0.0f, hi.z - lo.z);
    switch (index) {
    case 0: // floor
        return { lo, across, along };
    case 1: // ceiling
        return { Vec3(lo.x, lo.y, hi.z), across, along };
    case 2: // wall x = min
        return { lo, along, up };
    case 3: // wall x = max
        return { Vec3(hi.x, hi.y, lo.z), along * -1.0f, up };
    case 4: // wall y = min
        return { Vec3(hi.x, lo.y, lo.z), across * -1.0f, up };
    default: // wall y = max
        return { Vec3(lo.x, hi.y, lo.z), across, up };
    }
}

// The part of a surface a box's shadow from light may fall on: its corners seen from the light
// where they cross the surface's plane, with a margin for the images' filtering; the whole surface
// when a corner does not lie towards the plane from the light, nothing when it falls beside it.
DefaultRoom::SurfacePart ShadowPart(int index, const Box& room, const Vec3& light, const Vec3 corners[8])
{
    constexpr float Margin = 0.02f;
    const SurfaceFrame frame = GetSurfaceFrame(index, room);
    const Vec3 normal = Cross(frame.s, frame.t);
    const float distance = Dot(frame.origin - light, normal);
    const float ss = Dot(frame.s, frame.s);
    const float tt = Dot(frame.t, frame.t);
    DefaultRoom::SurfacePart part { 1e30f, -1e30f, 1e30f, -1e30f };
    for (int i = 0; i < 8; ++i) {
        const Vec3 d = corners[i] - light;
        const float towards = Dot(d, normal);
        if (!(std::abs(distance) > 0.0f && towards * distance > 0.0f && ss > 0.0f && tt > 0.0f))
            return DefaultRoom::SurfacePart();
        const Vec3 at = light + d * (distance / towards) - frame.origin;
        const float s = Dot(at, frame.s) / ss;
        const float t = Dot(at, frame.t) / tt;
        if (!std::isfinite(s) || !std::isfinite(t))
            return DefaultRoom::SurfacePart();
        part.s0 = std::min(part.s0, s);
        part.s1 = std::max(part.s1, s);
        part.t0 = std::min(part.t0, t);
        part.t1 = std::max(part.t1, t);
    }
    part.s0 = std::max(part.s0 - Margin, 0.0f);
    part.s1 = std::min(part.s1 + Margin, 1.0f);
    part.t0 = std::max(part.t0 - Margin, 0.0f);
    part.t1 = std::min(part.t1 + Margin, 1.0f);
    return part.IsEmpty() ? DefaultRoom::NoPart : part;
}

DefaultRoom::SurfacePart Joined(const DefaultRoom::SurfacePart& a, const DefaultRoom::SurfacePart& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return { std::min(a.s0, b.s0), std::max(a.s1, b.s1), std::min(a.t0, b.t0), std::max(a.t1, b.t1) };
}

// Lays a surface flat over the whole target: its texture coordinates become its window position.
// The modelview stays the identity, so lighting is reckoned in world space; the view's is a rigid
// motion of it, and surfaces without shine are lit the same in both.
void LoadSurfaceProjection(const SurfaceFrame& frame)
{
    const float ks = 2.0f / Dot(frame.s, frame.s);
    const float kt = 2.0f / Dot(frame.t, frame.t);
    GLfloat m[16] = {};
    m[0] = ks * frame.s.x;
    m[4] = ks * frame.s.y;
    m[8] = ks * frame.s.z;
    m[12] = -ks * Dot(frame.origin, frame.s) - 1.0f;
    m[1] = kt * frame.t.x;
    m[5] = kt * frame.t.y;
    m[9] = kt * frame.t.z;
    m[13] = -kt * Dot(frame.origin, frame.t) - 1.0f;
    m[15] = 1.0f;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Plain values into a key of known size, without a reallocation each.
class KeyWriter
{
public:
    KeyWriter(QByteArray& key, qsizetype size)
        : m_key(key)
    {
        key.resize(size);
        m_at = key.data();
    }
    ~KeyWriter() { m_key.truncate(m_at - m_key.constData()); }

    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    template <typename T>
    void Put(const T& value)
    {
        std::memcpy(m_at, &value, sizeof value);
        m_at += sizeof value;
    }
    qsizetype Written() const { return m_at - m_key.constData(); }

private:
    QByteArray& m_key;
    char* m_at;
};

} // namespace

void DefaultRoom::InitShadowBuffers(QOpenGLWidget* view)
{
    InitShadowBuffers(tvp::GetShadowQualitySetting(), view);
}

void DefaultRoom::InitShadowBuffers(int quality, QOpenGLWidget* view)
{
    // The view's context is current in its set-up; a tool or test may call it outside.
    m_view = view;
    ScopedGlContext gl(view);
    ReleaseShadowBuffers();
    m_shadowsEnabled = gl.IsValid() && PBuffer::IsSupported();
    if (!m_shadowsEnabled) {
        tvp::LogWarning(tr("Тени системой не поддерживаются"));
        return;
    }
    TVP_CHECK(quality != 0);
    int maxSize = TextureWorker::GetMaxTextureSize();
    if (maxSize <= 0) {
        // No texture worker: ask OpenGL itself.
        GLint value = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
        maxSize = int(value);
    }
    const int size = ShadowTextureSize(quality, maxSize);
    m_shadowTextureWidth = size;
    m_shadowTextureHeight = size;
    m_wallShadowTextureHeight = size;

    const unsigned flags = PBuffer::Alpha | PBuffer::Depth | PBuffer::Texture2D | PBuffer::Mipmap;
    PBuffer** buffers[ShadowBufferCount];
    ShadowBufferPointers(buffers);
    int created = 0;
    for (int i = 0; i < ShadowBufferCount; ++i) {
        const int height = i < 2 ? m_shadowTextureHeight : m_wallShadowTextureHeight;
        auto* buffer = new PBuffer(m_shadowTextureWidth, height, flags, true, view);
        if (buffer->Create()) {
            *buffers[i] = buffer;
            ++created;
            continue;
        }
        tvp::LogWarning(BufferName(i));
        tvp::LogInfo(buffer->GetLastError());
        buffer->ClearLastError();
        // No buffer, no pass: its surface is drawn unshadowed.
        delete buffer;
        *buffers[i] = nullptr;
    }
    if (created == 0) {
        m_shadowsEnabled = false;
        tvp::LogWarning(tr("Тени системой не поддерживаются"));
    }
}

const std::vector<std::unique_ptr<MatGroupInstance>>& DefaultRoom::CasterQueue() const
{
    static const std::vector<std::unique_ptr<MatGroupInstance>> none;
    return m_scene ? m_scene->GetRenderList().RenderQueue() : none;
}

DefaultRoom::ShadowCasters DefaultRoom::CurrentCasters(const Vec3& lightPosition) const
{
    ShadowCasters casters { lightPosition, m_box, m_shadowNearFactor, {} };
    const auto& queue = CasterQueue();
    casters.entries.reserve(queue.size());
    for (const std::unique_ptr<MatGroupInstance>& entry : queue) {
        if (!entry->m_instance->m_excludedFromShadows) {
            casters.entries.push_back(
                { entry->m_instance, entry->m_group, entry->m_material, entry->m_instance->m_transform });
        }
    }
    return casters;
}

bool DefaultRoom::ShadowCaster::SameEntry(const ShadowCaster& other) const
{
    return instance == other.instance && group == other.group && material == other.material;
}

bool DefaultRoom::ShadowCaster::SamePlacement(const ShadowCaster& other) const
{
    return std::memcmp(&transform, &other.transform, sizeof transform) == 0;
}

bool DefaultRoom::ShadowCasters::SameRoomAndLight(const ShadowCasters& other) const
{
    return std::memcmp(&light, &other.light, sizeof light) == 0 && std::memcmp(&box, &other.box, sizeof box) == 0
        && nearFactor == other.nearFactor && entries.size() == other.entries.size();
}

bool DefaultRoom::ShadowCasters::operator==(const ShadowCasters& other) const
{
    if (!SameRoomAndLight(other))
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].SameEntry(other.entries[i]) || !entries[i].SamePlacement(other.entries[i]))
            return false;
    }
    return true;
}

bool DefaultRoom::ShadowImagesKept() const
{
    for (int i = 0; i < ShadowBufferCount; ++i) {
        const PBuffer* buffer = GetShadowBuffer(i);
        if (buffer && (buffer->IsLost() || !HasShadowImage(i)))
            return false;
        if ((m_movingImagesShown & (1u << i)) && (!m_movingImages[i] || m_movingImages[i]->IsLost()))
            return false;
    }
    return true;
}

PBuffer* DefaultRoom::SilhouetteImage(int index) const
{
    if (index < 0 || index >= ShadowBufferCount)
        return nullptr;
    return (m_movingImagesShown & (1u << index)) ? m_movingImages[index] : GetShadowBuffer(index);
}

void DefaultRoom::RenderLightShadows(const Vec3& lightPosition)
{
    ++m_shadowPasses;
    m_shadowCasters = ShadowCasters();
    m_shadowsComposed = false;
    // The pieces still images leave out may have changed since.
    m_stillDrawn = 0;
    m_movingImagesShown = 0;
    m_mapsKept = 0;
    PBuffer* buffers[ShadowBufferCount];
    for (int i = 0; i < ShadowBufferCount; ++i) {
        buffers[i] = GetShadowBuffer(i);
        if (buffers[i])
            buffers[i]->SetMipmapsGenerated(true);
    }
    m_shadowImages = DrawCasterImages(buffers, lightPosition, nullptr, nullptr);
}

unsigned DefaultRoom::DrawCasterImages(PBuffer* const targets[ShadowBufferCount], const Vec3& lightPosition,
    const std::vector<const MatGroupInstance*>* entries, PBuffer* const under[ShadowBufferCount])
{
    unsigned drawn = 0;
    const Vec3 lo = (m_box.min - lightPosition) * m_shadowNearFactor;
    const Vec3 hi = (m_box.max - lightPosition) * m_shadowNearFactor;
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // The casters are this room's scene's furniture, whatever else is loaded beside it.
    DrawState casters;
    casters.renderMode = RenderShadowCasters;
    const RenderList* list = m_scene ? &m_scene->GetRenderList() : nullptr;

    for (int i = 0; i < ShadowBufferCount; ++i) {
        PBuffer* buffer = targets[i];
        if (!buffer)
            continue;
        if (buffer->IsLost() && !buffer->Create()) {
            tvp::LogWarning(BufferName(i));
            buffer->ClearLastError();
            continue;
        }
        if (!buffer->MakeCurrent()) {
            tvp::LogWarning(QStringLiteral("makeCurrent failed\n"));
            // The view's state was saved all the same; nothing of the pass may land in its frame.
            buffer->Restore();
            buffer->ClearLastError();
            continue;
        }
        glColor3f(0.0f, 0.0f, 0.0f);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glViewport(0, 0, buffer->GetWidth(), buffer->GetHeight());
        if (under && under[i]) {
            if (!buffer->CopyColourFrom(*under[i])) {
                buffer->ClearLastError();
                buffer->Restore();
                continue;
            }
        } else {
            glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        const ShadowView view = GetShadowView(i, lightPosition, m_box, lo, hi);
        // A light in or behind the surface's plane leaves the buffer white.
        if (list && HasDepth(view)) {
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            glFrustum(view.left, view.right, view.bottom, view.top, view.nearPlane, view.farPlane);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            const Vec3& l = lightPosition;
            const Vec3 c = l + view.forward;
            gluLookAt(l.x, l.y, l.z, c.x, c.y, c.z, view.up.x, view.up.y, view.up.z);
            if (entries)
                Renderer::RenderCasters(*entries);
            else
                Renderer::Render(*list, casters);
            glPopMatrix();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        }
        glFlush();
        buffer->Restore();
        drawn |= 1u << i;
    }
    return drawn;
}

bool DefaultRoom::ComposeShadowImages(const ShadowCasters& last, const ShadowCasters& now)
{
    // Every surface keeps its image unless the moving pieces reach it.
    if (!last.SameRoomAndLight(now) || !ShadowImagesKept())
        return false;
    // The pieces that moved since the last frame, with their corners then and now.
    std::unordered_set<const GeometryInstance*> moved;
    std::vector<std::array<Vec3, 8>> corners;
    std::size_t movedEntries = 0;
    for (std::size_t i = 0; i < now.entries.size(); ++i) {
        const ShadowCaster& before = last.entries[i];
        const ShadowCaster& after = now.entries[i];
        if (!before.SameEntry(after))
            return false;
        if (before.SamePlacement(after))
            continue;
        ++movedEntries;
        if (!moved.insert(after.instance).second || !after.instance->m_geometry)
            continue;
        for (const Mat34* placement : { &before.transform, &after.transform }) {
            std::array<Vec3, 8>& c = corners.emplace_back();
            after.instance->m_geometry->GetBox().GetCorners(c.data());
            for (Vec3& corner : c)
                corner = corner.Transform(*placement);
        }
    }
    // When nothing stands still, there is nothing to keep.
    if (moved.empty() || movedEntries == now.entries.size())
        return false;

    if (!std::all_of(moved.begin(), moved.end(), [this](const GeometryInstance* g) { return m_moving.count(g); })) {
        m_moving = std::move(moved);
        m_stillDrawn = 0;
    }
    // Only the surfaces whose frustum the moved pieces reach, where they stood or stand, change.
    const Vec3 lo = (m_box.min - now.light) * m_shadowNearFactor;
    const Vec3 hi = (m_box.max - now.light) * m_shadowNearFactor;
    PBuffer* targets[ShadowBufferCount] = {};
    PBuffer* stills[ShadowBufferCount] = {};
    unsigned redraw = 0;
    unsigned stillsWanted = 0;
    // An image kept from the last step, made again when lost or of another size (and then its bit
    // of held cleared); false when it cannot be made.
    const auto keep = [this](PBuffer*& image, int width, int height, unsigned flags, unsigned& held, unsigned bit) {
        if (image && !image->IsLost() && image->GetWidth() == width && image->GetHeight() == height)
            return true;
        held &= ~bit;
        delete image;
        image = new PBuffer(width, height, flags, true, m_view);
        if (image->Create())
            return true;
        tvp::LogInfo(image->GetLastError());
        ReleaseStillImages();
        return false;
    };
    for (int i = 0; i < ShadowBufferCount; ++i) {
        PBuffer* buffer = GetShadowBuffer(i);
        const ShadowView view = GetShadowView(i, now.light, m_box, lo, hi);
        const bool reached = std::any_of(corners.begin(), corners.end(),
            [&](const std::array<Vec3, 8>& c) { return ReachesView(view, now.light, c.data()); });
        if (!buffer || !HasDepth(view) || !reached)
            continue;
        // Finer buffers get their moving silhouettes in coarser images of their own until the
        // drop, when the full pass draws them whole again.
        const int width = std::min(buffer->GetWidth(), MovingImageSize);
        const int height = std::min(buffer->GetHeight(), MovingImageSize);
        if (width != buffer->GetWidth() || height != buffer->GetHeight()) {
            const unsigned flags = PBuffer::Alpha | PBuffer::Depth | PBuffer::Texture2D;
            if (!keep(m_movingImages[i], width, height, flags, m_movingImagesShown, 1u << i))
                return false;
            buffer = m_movingImages[i];
        }
        targets[i] = buffer;
        redraw |= 1u << i;
        if (!keep(m_stillImages[i], width, height, PBuffer::Alpha, m_stillDrawn, 1u << i))
            return false;
        if (!(m_stillDrawn & (1u << i))) {
            stills[i] = m_stillImages[i];
            stillsWanted |= 1u << i;
        }
    }

    // The queue's entries of what stands still, and of what moves, in queue order.
    std::vector<const MatGroupInstance*> still;
    std::vector<const MatGroupInstance*> moving;
    for (const std::unique_ptr<MatGroupInstance>& entry : CasterQueue()) {
        if (entry->m_instance->m_excludedFromShadows)
            continue;
        if (m_moving.count(entry->m_instance))
            moving.push_back(entry.get());
        else if (stillsWanted)
            still.push_back(entry.get());
    }
    if (stillsWanted) {
        const unsigned drawn = DrawCasterImages(stills, now.light, &still, nullptr);
        m_stillDrawn |= drawn;
        if (drawn != stillsWanted)
            return false;
    }
    ++m_shadowPasses;
    // Drawn again at the next step: the full pass after the drop makes their mipmaps.
    for (PBuffer* target : targets) {
        if (target)
            target->SetMipmapsGenerated(false);
    }
    const unsigned drawn = DrawCasterImages(targets, now.light, &moving, m_stillImages);
    m_shadowImages = (m_shadowImages & ~redraw) | drawn;
    // A map stays kept outside what the moved pieces' shadows reach, where they stood and stand.
    for (int i = 0; i < ShadowBufferCount; ++i) {
        if (!(redraw & (1u << i)) || !(m_mapsKept & (1u << i)))
            continue;
        SurfacePart& reached = m_mapsReached[i];
        for (const std::array<Vec3, 8>& c : corners)
            reached = Joined(reached, ShadowPart(i, m_box, now.light, c.data()));
        if (reached.IsWhole())
            m_mapsKept &= ~(1u << i);
    }
    for (int i = 0; i < ShadowBufferCount; ++i) {
        if ((drawn & (1u << i)) && targets[i] == m_movingImages[i])
            m_movingImagesShown |= 1u << i;
    }
    m_shadowsComposed = true;
    return drawn == redraw;
}

void DefaultRoom::ReleaseStillImages()
{
    for (PBuffer*& still : m_stillImages) {
        delete still;
        still = nullptr;
    }
    for (PBuffer*& image : m_movingImages) {
        delete image;
        image = nullptr;
    }
    // What the surfaces showed from them is gone: the next frame draws the full pass.
    m_shadowImages &= ~m_movingImagesShown;
    m_movingImagesShown = 0;
    m_stillDrawn = 0;
    m_moving.clear();
}

void DefaultRoom::DrawShadowedSurfaces(unsigned surfaces)
{
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    for (int i = 0; i < ShadowBufferCount; ++i) {
        if (!(surfaces & (1u << i)))
            continue;
        PBuffer* buffer = SilhouetteImage(i);
        bool shadowed = buffer && HasShadowImage(i);
        if (shadowed && !buffer->BindTexture(PBuffer::FrontLeft)) {
            buffer->ClearLastError();
            shadowed = false;
        }
        // Without its silhouettes the surface is lit as if nothing stood in the light.
        if (shadowed) {
            glBindTexture(GL_TEXTURE_2D, buffer->GetTexture());
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        DrawPartOf(i, [&] { DrawShadowSurface(i, ShadowCells); });
        if (shadowed && !buffer->ReleaseTexture(PBuffer::FrontLeft))
            buffer->ClearLastError();
    }
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void DefaultRoom::DrawShadowSurface(int index, int cells)
{
    const Vec3& lo = m_box.min;
    const Vec3& hi = m_box.max;
    switch (index) {
    case 0:
        DrawShadowFloor(cells, cells);
        break;
    case 1:
        DrawShadowCeiling(cells, cells);
        break;
    case 2:
        DrawShadowWall(Vec2(lo.x, lo.y), Vec2(lo.x, hi.y), cells, cells);
        break;
    case 3:
        DrawShadowWall(Vec2(hi.x, hi.y), Vec2(hi.x, lo.y), cells, cells);
        break;
    case 4:
        DrawShadowWall(Vec2(hi.x, lo.y), Vec2(lo.x, lo.y), cells, cells);
        break;
    default:
        DrawShadowWall(Vec2(lo.x, hi.y), Vec2(hi.x, hi.y), cells, cells);
        break;
    }
}

void DefaultRoom::DrawShadowWall(const Vec2& from, const Vec2& to, int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        DrawQuadGrid(WallGrid(from, to, columns, rows), true);
}

void DefaultRoom::DrawShadowFloor(int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        DrawQuadGrid(FloorGrid(columns, rows), true);
}

void DefaultRoom::DrawShadowCeiling(int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        DrawQuadGrid(CeilingGrid(columns, rows), true);
}

QByteArray DefaultRoom::LightingKey(const QList<LightInstance>& lights, qsizetype* roomPart) const
{
    using Entry = std::unique_ptr<MatGroupInstance>;
    const qsizetype lightBytes = sizeof(LightGlParams) + sizeof(GLenum) + sizeof(void*) + 2;
    const qsizetype entryBytes = 3 * sizeof(void*) + sizeof(Mat34) + 1;
    QByteArray key;
    KeyWriter out(key,
        lights.size() * lightBytes + qsizetype(CasterQueue().size()) * entryBytes + sizeof(Vec3) + sizeof(Box)
            + sizeof(float) + 3 * sizeof(int));
    for (const LightInstance& light : lights) {
        const LightGlParams params = light.light ? light.light->ComputeGlParams(light.transform) : LightGlParams {};
        out.Put(params);
        out.Put(light.glLight);
        out.Put(light.instance);
        out.Put(bool(light.light));
        out.Put(CastsShadows(light));
    }
    out.Put(g_ambientLight);
    out.Put(m_box);
    out.Put(m_shadowNearFactor);
    out.Put(m_shadowTextureWidth);
    out.Put(m_shadowTextureHeight);
    out.Put(m_wallShadowTextureHeight);
    if (roomPart)
        *roomPart = out.Written();
    for (const Entry& entry : CasterQueue()) {
        out.Put(entry->m_instance);
        out.Put(entry->m_group);
        out.Put(entry->m_material);
        out.Put(entry->m_instance->m_transform);
        out.Put(entry->m_instance->m_excludedFromShadows);
    }
    return key;
}

void DefaultRoom::UpdateShadowImages(const LightInstance& light, qsizetype casting)
{
    // The light's own fixture casts nothing: the room lamp as a whole, or the body the light is
    // mounted in (its other elements still cast).
    ModuleInstance* lamp = LiveLamp();
    ModuleInstance* owner = light.instance;
    GeometryInstance* body = nullptr;
    const bool isRoomLamp = owner && lamp && owner->GetTopLevel() == lamp;
    if (isRoomLamp)
        lamp->SetShadowExcluded(true);
    else if (owner && owner->m_pParent && owner->m_pParent->m_pGeometryInstance)
        body = owner->m_pParent->m_pGeometryInstance;
    if (body)
        body->m_excludedFromShadows = true;

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    const Vec3 position = light.transform.GetTranslation();
    // The buffers hold one light's silhouettes: with one shadow-casting light they are kept from
    // frame to frame while nothing they show changes, and while pieces move only those are drawn.
    if (casting != 1) {
        RenderLightShadows(position);
    } else {
        ShadowCasters now = CurrentCasters(position);
        const bool kept = now == m_shadowCasters && ShadowImagesKept();
        if (kept && !m_shadowsComposed) {
            // The pass would have turned texture generation off for the surfaces.
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
        } else if (kept || !ComposeShadowImages(m_shadowCasters, now)) {
            // Kept but composed: the pieces stopped, and the still frame is drawn by the full pass.
            RenderLightShadows(position);
        }
        m_shadowCasters = std::move(now);
    }

    if (isRoomLamp)
        lamp->SetShadowExcluded(false);
    if (body)
        body->m_excludedFromShadows = false;
}

bool DefaultRoom::BakeLightMaps(const QList<LightInstance>& lights, qsizetype casting)
{
    const Vec3 size = m_box.max - m_box.min;
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        return false;
    // The maps are drawn on the second texture unit, each with its surface's colours.
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    m_mapCoordinates = context ? reinterpret_cast<MapCoordinates>(context->getProcAddress("glMultiTexCoord2f")) : nullptr;
    if (!m_mapCoordinates)
        return false;
    for (int i = 0; i < ShadowBufferCount; ++i) {
        if (m_lightMaps[i] && !m_lightMaps[i]->IsLost())
            continue;
        delete m_lightMaps[i];
        const int height = i < 2 ? m_shadowTextureHeight : m_wallShadowTextureHeight;
        m_lightMaps[i] = new PBuffer(
            m_shadowTextureWidth, height, PBuffer::Alpha | PBuffer::Texture2D | PBuffer::Mipmap, true, m_view);
        if (!m_lightMaps[i]->Create()) {
            tvp::LogInfo(m_lightMaps[i]->GetLastError());
            ReleaseLightMaps();
            return false;
        }
    }
    // Each surface as the passes light it, into its own map: what each pass adds is what it adds
    // to the view's frame.
    const auto addToMaps = [this](const std::function<void(int)>& pass) {
        for (int i = 0; i < ShadowBufferCount; ++i) {
            PBuffer* map = m_lightMaps[i];
            if (!map->MakeCurrent()) {
                map->Restore();
                map->ClearLastError();
                return false;
            }
            glViewport(0, 0, map->GetWidth(), map->GetHeight());
            LoadSurfaceProjection(GetSurfaceFrame(i, m_box));
            pass(i);
            DrawShadowSurface(i, ShadowCells);
            map->Restore();
        }
        return true;
    };
    const bool unshadowed = addToMaps([this, &lights](int) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SetUnshadowedLighting(lights);
    });
    if (!unshadowed)
        return false;
    for (const LightInstance& light : lights) {
        if (!CastsShadows(light))
            continue;
        UpdateShadowImages(light, casting);
        const bool added = addToMaps([this, &light](int i) {
            SetAmbient(Vec3(0.0f, 0.0f, 0.0f));
            ApplyLight(light);
            ApplyFlatMaterial(Vec3(1.0f, 1.0f, 1.0f));
            glEnable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            PBuffer* buffer = SilhouetteImage(i);
            if (buffer && HasShadowImage(i) && buffer->BindTexture(PBuffer::FrontLeft))
                glEnable(GL_TEXTURE_2D);
            else if (buffer)
                buffer->ClearLastError();
        });
        if (!added)
            return false;
    }
    m_mapsKept = AllSurfaces;
    std::fill(std::begin(m_mapsReached), std::end(m_mapsReached), NoPart);
    return true;
}

void DefaultRoom::SetUnshadowedLighting(const QList<LightInstance>& lights)
{
    // Ambient light and the lights that cast no shadow, on white surfaces.
    SetAmbient(g_ambientLight);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    for (const LightInstance& light : lights) {
        if (!CastsShadows(light))
            ApplyLight(light);
    }
    // White, and without the emission or shine a furniture material may have left behind.
    ApplyFlatMaterial(Vec3(1.0f, 1.0f, 1.0f));
}

void DefaultRoom::ReleaseLightMaps()
{
    for (PBuffer*& map : m_lightMaps) {
        delete map;
        map = nullptr;
    }
    m_lightMapKey.clear();
    m_lastLightingKey.clear();
    m_bakedKey.clear();
    m_mapsKept = 0;
}

void DefaultRoom::PrepareFrame(int renderMode)
{
    if (!m_shadowsEnabled || (renderMode != RenderRealistic && renderMode != RenderRealisticPlus))
        return;
    m_frameLights = m_scene ? ModuleInstance::CollectLightInstances(*m_scene) : QList<LightInstance>();
    m_frameCasting = std::count_if(m_frameLights.begin(), m_frameLights.end(), CastsShadows);
    // Turning the camera changes none of the light on the surfaces: a scene still for a second
    // frame is baked into the light maps, and drawn from them until it changes.
    qsizetype roomPart = 0;
    const QByteArray key = LightingKey(m_frameLights, &roomPart);
    const bool mapsLost = std::any_of(std::begin(m_lightMaps), std::end(m_lightMaps),
        [](const PBuffer* map) { return !map || map->IsLost(); });
    if (key != m_lightMapKey || mapsLost) {
        m_lightMapKey.clear();
        if (key == m_lastLightingKey && BakeLightMaps(m_frameLights, m_frameCasting)) {
            m_lightMapKey = key;
            m_bakedKey = key;
        }
    }
    m_lastLightingKey = key;

    // While pieces move under one shadow-casting light, a surface none of them has reached since
    // the maps were baked is still drawn from its map; the others by the passes.
    m_frameMapped = 0;
    if (m_lightMapKey.isEmpty() && m_frameCasting == 1) {
        UpdateShadowImages(*std::find_if(m_frameLights.begin(), m_frameLights.end(), CastsShadows), 1);
        if (m_shadowsComposed && !mapsLost && m_bakedKey.size() >= roomPart
            && QByteArrayView(key).first(roomPart) == QByteArrayView(m_bakedKey).first(roomPart))
            m_frameMapped = m_mapsKept;
    }
    m_framePrepared = true;
}

void DefaultRoom::DrawShadowed()
{
    if (!m_framePrepared)
        PrepareFrame(RenderRealistic);
    m_framePrepared = false;
    const QList<LightInstance>& lights = m_frameLights;
    const qsizetype casting = m_frameCasting;

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A surface whose light is in its map is drawn whole in one pass: the map times its colours.
    const unsigned mapped = m_lightMapKey.isEmpty() ? m_frameMapped : AllSurfaces;
    // Where the moved pieces' shadows have reached one since the bake, the passes draw that part
    // of it again over its map.
    unsigned mended = 0;
    SurfacePart parts[ShadowBufferCount];
    if (m_lightMapKey.isEmpty()) {
        for (int i = 0; i < ShadowBufferCount; ++i) {
            if (!(mapped & (1u << i)))
                continue;
            parts[i] = m_mapsReached[i];
            if (!parts[i].IsEmpty())
                mended |= 1u << i;
        }
    }
    const unsigned passes = (AllSurfaces & ~mapped) | mended;
    m_passParts = parts;
    if (mapped) {
        glDisable(GL_LIGHTING);
        // Opaque: blending would change nothing but cost a read of every pixel.
        const bool blending = glIsEnabled(GL_BLEND);
        glDisable(GL_BLEND);
        m_passParts = nullptr;
        DrawMaterialSurfaces(mapped, true);
        m_passParts = parts;
        if (blending)
            glEnable(GL_BLEND);
    }
    if (!m_lightMapKey.isEmpty()) {
        // The lights as the passes leave them for the furniture.
        tvp::DisableAllLights();
        const auto last = std::find_if(lights.rbegin(), lights.rend(), CastsShadows);
        for (const LightInstance& light : lights) {
            if (last != lights.rend() ? &light == &*last : true)
                ApplyLight(light);
        }
    } else {
        tvp::DisableAllLights();
        SetUnshadowedLighting(lights);
        DrawSurfaces(passes & ~mended);
        if (mended) {
            // Over the map's own depth: the test would refuse the same depth again.
            const bool depthTest = glIsEnabled(GL_DEPTH_TEST);
            glDisable(GL_DEPTH_TEST);
            DrawSurfaces(mended);
            if (depthTest)
                glEnable(GL_DEPTH_TEST);
        }

        // Each shadow-casting light adds what reaches the surfaces past the furniture.
        SetAmbient(Vec3(0.0f, 0.0f, 0.0f));
        for (const LightInstance& light : lights) {
            if (!CastsShadows(light))
                continue;
            // One light's images were brought up to date before the frame; several take the
            // buffers in turns.
            if (casting != 1)
                UpdateShadowImages(light, casting);
            // As the silhouettes' pass leaves them: the surfaces get no generated coordinates.
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            tvp::DisableAllLights();
            ApplyLight(light);
            glEnable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glDisable(GL_DEPTH_TEST);
            glBlendFunc(GL_ONE, GL_ONE);
            DrawShadowedSurfaces(passes);
        }
    }

    // The summed light times the surfaces' own colours and textures.
    SetAmbient(g_ambientLight);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glDisable(GL_LIGHTING);
    if (passes)
        DrawMaterialSurfaces(passes);
    m_passParts = nullptr;

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
}
