#include "def_room.h"

#include "base.h"
#include "log.h"
#include "mat34.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "pbuffer.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <algorithm>
#include <cmath>

namespace {

// The flat colours of a new room, exactly these literals (not n/255).
const Vec3 DefaultWallColor(0.898039f, 0.956863f, 1.0f);
const Vec3 DefaultFloorColor(0.933333f, 1.0f, 0.843137f);
const Vec3 DefaultCeilingColor(1.0f, 1.0f, 1.0f);

} // namespace

DefaultRoom::DefaultRoom(SceneManager* scene)
    : m_scene(scene)
{
    ResetToDefaults();
}

DefaultRoom::~DefaultRoom()
{
    ReleaseShadowBuffers();
}

void DefaultRoom::ReleaseShadowBuffers()
{
    // No buffer is ever made while shadows are off; the members are not read then.
    if (!m_shadowsEnabled)
        return;
    PBuffer** buffers[ShadowBufferCount];
    ShadowBufferPointers(buffers);
    for (PBuffer** buffer : buffers) {
        delete *buffer;
        *buffer = nullptr;
    }
    ReleaseLightMaps();
    ReleaseStillImages();
    m_shadowImages = 0;
    m_shadowCasters = ShadowCasters();
    m_shadowPasses = 0;
    m_shadowsEnabled = false;
}

int DefaultRoom::ShadowTextureSize(int quality, int maxTextureSize)
{
    int size = 256;
    switch (quality) {
    case 1:
        size = 256;
        break;
    case 2:
    case 3:
        size = 512;
        break;
    default:
        TVP_CHECK(quality >= 1 && quality <= 3);
        size = 256;
        break;
    }
    if (maxTextureSize > 0)
        size = std::min(size, maxTextureSize);
    return size;
}

void DefaultRoom::ShadowBufferPointers(PBuffer** buffers[ShadowBufferCount])
{
    buffers[0] = &m_pFloorPBuffer;
    buffers[1] = &m_pCeilingPBuffer;
    for (int i = 0; i < 4; ++i)
        buffers[2 + i] = &m_pWallPBuffers[i];
}

PBuffer* DefaultRoom::GetShadowBuffer(int index) const
{
    if (!m_shadowsEnabled || index < 0 || index >= ShadowBufferCount)
        return nullptr;
    if (index == 0)
        return m_pFloorPBuffer;
    if (index == 1)
        return m_pCeilingPBuffer;
    return m_pWallPBuffers[index - 2];
}

void DefaultRoom::ResetToDefaults()
{
    m_floorTexturingParams = Vec2(0.0f, 1.0f);
    m_wallTexturingParams = Vec2(0.0f, 1.0f);
    m_ceilingTexturingParams = Vec2(0.0f, 1.0f);
    m_box = Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(6.0f, 3.5f, 2.8f));
    if (m_scene)
        m_scene->FootprintsChanged(nullptr);
    m_lineStep = 0.5f;
    m_wallMaterial = nullptr;
    m_floorMaterial = nullptr;
    m_ceilingMaterial = nullptr;
    m_wallColor = DefaultWallColor;
    m_floorColor = DefaultFloorColor;
    m_ceilingColor = DefaultCeilingColor;
    // Forgotten, not deleted: clearing a project has deleted every top-level instance already.
    m_lamp = nullptr;
    m_keptLamp.reset();
    CreateLampInstance();
    PlaceLampInstance();
}

bool DefaultRoom::SetBox(const Box& box)
{
    // Moving, the camera and drawing all divide the room or step through it: no flat, inverted
    // or endless room.
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i]) || !(box.max[i] - box.min[i] >= MinSide))
            return false;
    }
    m_box.min = box.min;
    m_box.max = box.max;
    // A smaller room may leave furniture in its walls.
    if (m_scene)
        m_scene->FootprintsChanged(nullptr);
    return true;
}

ModuleInstance* DefaultRoom::GetLamp() const
{
    return LiveLamp();
}

ModuleInstance* DefaultRoom::LiveLamp() const
{
    // The lamp goes with the other top-level instances (closing a project, clearing the scene),
    // behind the room's back; a pointer to a deleted lamp must never be used. Furniture that
    // happens to get the old address is persistent, the lamp never is.
    if (m_lamp && m_scene && m_scene->TopLevelInstances().contains(m_lamp) && !m_lamp->m_persistent)
        return m_lamp;
    return nullptr;
}

Vec3 DefaultRoom::ClampToRoom(const Vec3& p) const
{
    Vec3 r = p;
    for (int i = 0; i < 3; ++i) {
        if (r[i] < m_box.min[i])
            r[i] = m_box.min[i];
        if (r[i] > m_box.max[i])
            r[i] = m_box.max[i];
    }
    return r;
}

Box DefaultRoom::ClipBox(const Box& b) const
{
    Box r = b;
    for (int i = 0; i < 3; ++i) {
        r.min[i] = std::max(r.min[i], m_box.min[i]);
        r.max[i] = std::min(r.max[i], m_box.max[i]);
    }
    return r;
}

void DefaultRoom::SetFloorTexturingParams(float angle, float scale)
{
    m_floorTexturingParams = Vec2(angle, scale);
}

void DefaultRoom::SetWallTexturingParams(float angle, float scale)
{
    m_wallTexturingParams = Vec2(angle, scale);
}

void DefaultRoom::SetCeilingTexturingParams(float angle, float scale)
{
    m_ceilingTexturingParams = Vec2(angle, scale);
}

QString DefaultRoom::GetLampModulePath()
{
    return tvp::CatalogueText(g_lampModule);
}

void DefaultRoom::CreateLampInstance()
{
    tvp::LogInfo(QStringLiteral("CreateLampInstance"));
    const QString path = GetLampModulePath();
    // The project makes its room before any catalogue is open: there is no lamp to hang yet, and the
    // room of the first project gets it.
    if (path.isEmpty() && g_modules.isEmpty())
        return;
    if (path.isEmpty()) {
        tvp::LogError(tr("DefaultRoom::CreateLampInstance() в базе не задан модуль люстры."));
        return;
    }
    const std::shared_ptr<Module> module = Module::GetModule(path);
    if (!module) {
        tvp::LogError(tr("DefaultRoom::CreateLampInstance() модуль люстры не найден."));
        return;
    }
    ModuleConfig* basic = module->GetBasicConfig();
    if (!basic || !m_scene)
        return;
    auto* lamp = new ModuleInstance(*m_scene, module, basic->GetValDir(), Mat34::Translation(Vec3(2.0f, 2.0f, 2.0f)));
    lamp->SetLightOn(true);
    lamp->m_persistent = false;
    m_lamp = lamp;
    m_lampModuleName = path;
    PlaceLampInstance();
}

void DefaultRoom::PlaceLampInstance()
{
    ModuleInstance* lamp = LiveLamp();
    if (!lamp)
        return;
    const Vec3 centre = m_box.GetCenter();
    lamp->SetWorldTransform(Mat34::Translation(Vec3(centre.x, centre.y, m_box.max.z)));
}

void DefaultRoom::DeleteLamp()
{
    delete LiveLamp();
    m_lamp = nullptr;
}
