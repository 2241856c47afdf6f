#include "def_room.h"

#include "base.h"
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

#include <QOpenGLWidget>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Tessellation of the shadowed surfaces, as of the lit ones.
constexpr int ShadowCells = 20;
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

namespace {

template <typename T>
void AppendBytes(QByteArray& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

const std::vector<std::unique_ptr<MatGroupInstance>>& DefaultRoom::CasterQueue() const
{
    static const std::vector<std::unique_ptr<MatGroupInstance>> none;
    return m_scene ? m_scene->GetRenderList().RenderQueue() : none;
}

bool DefaultRoom::ShadowImagesCurrent(const Vec3& lightPosition, QByteArray& key) const
{
    // Everything the caster pass reads: the entries it draws in queue order (mesh group, material,
    // placement) and the frusta that the light and the room give.
    key.clear();
    const auto& queue = CasterQueue();
    key.reserve(int(queue.size()) * int(3 * sizeof(void*) + sizeof(Mat34)) + 64);
    AppendBytes(key, lightPosition);
    AppendBytes(key, m_box);
    AppendBytes(key, m_shadowNearFactor);
    for (const std::unique_ptr<MatGroupInstance>& entry : queue) {
        if (entry->m_instance->m_excludedFromShadows)
            continue;
        AppendBytes(key, entry->m_instance);
        AppendBytes(key, entry->m_group);
        AppendBytes(key, entry->m_material);
        AppendBytes(key, entry->m_instance->m_transform);
    }
    if (key != m_shadowKey)
        return false;
    for (int i = 0; i < ShadowBufferCount; ++i) {
        const PBuffer* buffer = GetShadowBuffer(i);
        if (buffer && (buffer->IsLost() || !HasShadowImage(i)))
            return false;
    }
    return true;
}

void DefaultRoom::RenderLightShadows(const Vec3& lightPosition)
{
    ++m_shadowPasses;
    m_shadowKey.clear();
    m_shadowImages = 0;
    const Vec3 lo = (m_box.min - lightPosition) * m_shadowNearFactor;
    const Vec3 hi = (m_box.max - lightPosition) * m_shadowNearFactor;
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // The casters are this room's scene's furniture, whatever else is loaded beside it.
    DrawState casters;
    casters.renderMode = RenderShadowCasters;
    const RenderList* list = m_scene ? &m_scene->GetRenderList() : nullptr;

    for (int i = 0; i < ShadowBufferCount; ++i) {
        PBuffer* buffer = GetShadowBuffer(i);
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
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(0, 0, buffer->GetWidth(), buffer->GetHeight());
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
            Renderer::Render(*list, casters);
            glPopMatrix();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        }
        glFlush();
        buffer->Restore();
        m_shadowImages |= 1u << i;
    }
}

void DefaultRoom::DrawShadowedSurfaces()
{
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    for (int i = 0; i < ShadowBufferCount; ++i) {
        PBuffer* buffer = GetShadowBuffer(i);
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
        DrawShadowSurface(i, ShadowCells);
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

QByteArray DefaultRoom::LightingKey(const QList<LightInstance>& lights) const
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
    QByteArray key;
    // The buffers hold one light's silhouettes: with one shadow-casting light they are kept from
    // frame to frame while nothing they show changes.
    if (casting == 1 && ShadowImagesCurrent(position, key)) {
        // The pass would have turned texture generation off for the surfaces.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    } else {
        RenderLightShadows(position);
        if (casting == 1)
            m_shadowKey = key;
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
            PBuffer* buffer = GetShadowBuffer(i);
            if (buffer && HasShadowImage(i) && buffer->BindTexture(PBuffer::FrontLeft))
                glEnable(GL_TEXTURE_2D);
            else if (buffer)
                buffer->ClearLastError();
        });
        if (!added)
            return false;
    }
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

void DefaultRoom::DrawFromLightMaps()
{
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    // The maps are opaque: blending them would change nothing but cost a read of every pixel.
    const bool blending = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    for (int i = 0; i < ShadowBufferCount; ++i) {
        PBuffer* map = m_lightMaps[i];
        if (!map->BindTexture(PBuffer::FrontLeft)) {
            map->ClearLastError();
            continue;
        }
        DrawShadowSurface(i, ShadowCells);
        map->ReleaseTexture(PBuffer::FrontLeft);
    }
    if (blending)
        glEnable(GL_BLEND);
}

void DefaultRoom::ReleaseLightMaps()
{
    for (PBuffer*& map : m_lightMaps) {
        delete map;
        map = nullptr;
    }
    m_lightMapKey.clear();
    m_lastLightingKey.clear();
}

void DefaultRoom::DrawShadowed()
{
    const QList<LightInstance> lights
        = m_scene ? ModuleInstance::CollectLightInstances(*m_scene) : QList<LightInstance>();
    const auto casting = std::count_if(lights.begin(), lights.end(), CastsShadows);
    // Turning the camera changes none of the light on the surfaces: a scene still for a second
    // frame is baked into the light maps, and drawn from them until it changes.
    const QByteArray key = LightingKey(lights);
    const bool mapsLost = std::any_of(std::begin(m_lightMaps), std::end(m_lightMaps),
        [](const PBuffer* map) { return !map || map->IsLost(); });
    if (key != m_lightMapKey || mapsLost) {
        m_lightMapKey.clear();
        if (key == m_lastLightingKey && BakeLightMaps(lights, casting))
            m_lightMapKey = key;
    }
    m_lastLightingKey = key;

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!m_lightMapKey.isEmpty()) {
        // The material the passes leave behind, too.
        ApplyFlatMaterial(Vec3(1.0f, 1.0f, 1.0f));
        DrawFromLightMaps();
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
        DrawSurfaces();

        // Each shadow-casting light adds what reaches the surfaces past the furniture.
        SetAmbient(Vec3(0.0f, 0.0f, 0.0f));
        for (const LightInstance& light : lights) {
            if (!CastsShadows(light))
                continue;
            UpdateShadowImages(light, casting);
            tvp::DisableAllLights();
            ApplyLight(light);
            glEnable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glDisable(GL_DEPTH_TEST);
            glBlendFunc(GL_ONE, GL_ONE);
            DrawShadowedSurfaces();
        }
    }

    // The summed light times the surfaces' own colours and textures.
    SetAmbient(g_ambientLight);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glDisable(GL_LIGHTING);
    DrawMaterialSurfaces();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
}
