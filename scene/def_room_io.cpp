/*
 * Stores the room in a project folder as fixed-size arrays of little-endian floats plus strings,
 * and reads it back into a DefaultRoom. Save and SaveToProject both go through Write and differ
 * only in the forFile flag, which picks how the lamp's configuration is copied. Load reads the box
 * through SetBox, then the line step, materials, texture placement and colours. An absent value
 * leaves the room's current one, a damaged value is skipped with a logged warning, and Load
 * returns user-facing messages for any damage. Load then rebuilds the lamp, or keeps its saved
 * entries when the lamp's module is missing, and places the lamp in the possibly changed box.
 */
#include "def_room.h"

#include "def_room_folder.h"
#include "kept_project_entries.h"
#include "log.h"
#include "mat34.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QtEndian>

#include <cmath>

namespace room_folder {

void WriteFloats(ValDir* dir, const QString& key, const float* values, int count)
{
    // Four bytes a float, so a box of 6 floats takes 24 bytes.
    QByteArray bytes(4 * count, '\0');
    for (int i = 0; i < count; ++i)
        qToLittleEndian<float>(values[i], bytes.data() + 4 * i);
    dir->SetBinary(key, bytes);
}

bool ReadFloats(const ValDir* dir, const QString& key, float* values, int count)
{
    // An absent key returns false without a warning, so callers can tell missing from damaged
    // through HasValue.
    if (!dir->HasValue(key))
        return false;
    const QByteArray bytes = dir->GetBinary(key);
    // A box stored in 20 bytes instead of 24 is logged and rejected whole.
    if (bytes.size() != 4 * count) {
        tvp::LogWarning(DefaultRoom::tr("Комната: значение %1 длиной %2 байт вместо %3 пропущено")
                            .arg(key)
                            .arg(tvp::CountToShownText(bytes.size()))
                            .arg(tvp::CountToShownText(4 * count)));
        return false;
    }
    // Values go into a local array first and are copied out only when every one is finite, so a
    // partial failure never changes the caller's values.
    float read[6];
    for (int i = 0; i < count; ++i) {
        read[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
        if (!std::isfinite(read[i])) {
            tvp::LogWarning(DefaultRoom::tr("Комната: значение %1 содержит нечисловые значения и пропущено").arg(key));
            return false;
        }
    }
    for (int i = 0; i < count; ++i)
        values[i] = read[i];
    return true;
}

} // namespace room_folder

using namespace room_folder;

namespace {

// False when the folder holds the value but it cannot be used; v is then left as it was.
bool ReadVec2(const ValDir* dir, const QString& key, Vec2& v)
{
    float values[2];
    if (!ReadFloats(dir, key, values, 2))
        return !dir->HasValue(key);
    v = Vec2(values[0], values[1]);
    return true;
}

bool ReadVec3(const ValDir* dir, const QString& key, Vec3& v)
{
    float values[3];
    if (!ReadFloats(dir, key, values, 3))
        return !dir->HasValue(key);
    v = Vec3(values[0], values[1], values[2]);
    return true;
}

void WriteVec2(ValDir* dir, const QString& key, const Vec2& v)
{
    const float values[2] = { v.x, v.y };
    WriteFloats(dir, key, values, 2);
}

void WriteVec3(ValDir* dir, const QString& key, const Vec3& v)
{
    const float values[3] = { v.x, v.y, v.z };
    WriteFloats(dir, key, values, 3);
}

Material* MaterialByName(const QString& name)
{
    // Find logs an unknown name; the surface is then flat shaded.
    return name.isEmpty() ? nullptr : Material::Find(name);
}

QString MaterialName(const Material* material)
{
    return material ? material->GetName() : QString();
}

} // namespace

void DefaultRoom::Save(ValDir* room) const
{
    // forFile false: a kept lamp is copied with KeptProjectEntries::Copy and a live one through
    // GetConfig.
    Write(room, false);
}

void DefaultRoom::SaveToProject(ValDir* room) const
{
    // forFile true: Clone and GetFileConfig are used instead.
    Write(room, true);
}

QString DefaultRoom::GetKeptLampModule() const
{
    // Empty when no lamp entries are being kept.
    return m_keptLamp ? m_keptLamp->GetUnicodeString(LampNameKey, QString()) : QString();
}

void DefaultRoom::Write(ValDir* room, bool forFile) const
{
    TVP_CHECK(room);
    if (!room)
        return;
    // Min corner then max corner, the order the dialog's m_readBox indexes.
    const float box[6] = { m_box.min.x, m_box.min.y, m_box.min.z, m_box.max.x, m_box.max.y, m_box.max.z };
    WriteFloats(room, BoxKey, box, 6);
    room->SetFloat(LineStepKey, m_lineStep);
    room->SetUnicodeString(WallMaterialKey, MaterialName(m_wallMaterial));
    room->SetUnicodeString(FloorMaterialKey, MaterialName(m_floorMaterial));
    room->SetUnicodeString(CeilingMaterialKey, MaterialName(m_ceilingMaterial));
    WriteVec2(room, FloorTexturingKey, m_floorTexturingParams);
    WriteVec2(room, WallTexturingKey, m_wallTexturingParams);
    WriteVec2(room, CeilingTexturingKey, m_ceilingTexturingParams);
    WriteVec3(room, WallColorKey, m_wallColor);
    WriteVec3(room, FloorColorKey, m_floorColor);
    WriteVec3(room, CeilingColorKey, m_ceilingColor);

    if (m_keptLamp) {
        // The stored value is assigned as it was read, not re-encoded as a string.
        room->GetValue(LampNameKey) = m_keptLamp->GetValues().value(LampNameKey);
        // A configuration left from an earlier save would be found first by the next Load.
        delete room->FindDir(LampConfigKey);
        // Kept in reading order: a copy for a file turns the children round, as it held them.
        const ValDir* config = m_keptLamp->FindDir(LampConfigKey);
        if (forFile)
            config->Clone(room);
        else
            KeptProjectEntries::Copy(*config, room);
        // A kept lamp stands in for a live one, so no lamp instance is asked for its
        // configuration.
        return;
    }
    ModuleInstance* lamp = LiveLamp();
    // With neither a kept nor a live lamp, any lamp keys already in the folder stay as they are.
    if (!lamp)
        return;
    // The lamp the project names, not the catalogue's: saving replaces nothing the user had.
    room->SetUnicodeString(LampNameKey, m_lampModuleName.isEmpty() ? GetLampModulePath() : m_lampModuleName);
    // The configuration folder the lamp writes under room is then renamed to the config key.
    delete room->FindDir(LampConfigKey);
    (forFile ? lamp->GetFileConfig(room) : lamp->GetConfig(room))->SetName(LampConfigKey);
}

QStringList DefaultRoom::Load(ValDir* room)
{
    TVP_CHECK(room);
    if (!room)
        return QStringList();

    QStringList replaced;
    float box[6];
    // A missing box is not damage: boxUsed starts true and the current box stays.
    bool boxUsed = !room->HasValue(BoxKey);
    if (ReadFloats(room, BoxKey, box, 6)) {
        const Box read(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
        // SetBox decides whether the read box is usable; a rejected one leaves m_box as it was.
        boxUsed = SetBox(read);
        if (!boxUsed) {
            tvp::LogWarning(tr("Комната: размеры %1 × %2 × %3 м не годятся (каждая сторона не меньше %4 м), "
                               "остаются прежние")
                                .arg(double(read.max.x - read.min.x))
                                .arg(double(read.max.y - read.min.y))
                                .arg(double(read.max.z - read.min.z))
                                .arg(double(MinSide)));
        }
    }
    if (!boxUsed) {
        const Vec3 size = m_box.max - m_box.min;
        // The message reports the size actually kept, not the rejected one.
        replaced << tr("Размеры комнаты в файле повреждены; комната показана размером %1 × %2 × %3 м.")
                        .arg(tvp::NumberToShownText(size.x), tvp::NumberToShownText(size.y),
                            tvp::NumberToShownText(size.z));
    }
    bool othersUsed = true;
    // An absent step reads as 0, which DrawGrid treats as no grid; only a non-finite step counts
    // as damage.
    const float lineStep = room->GetFloat(LineStepKey, 0.0f);
    if (std::isfinite(lineStep)) {
        m_lineStep = lineStep;
    } else {
        tvp::LogWarning(tr("Комната: значение lineStep не число, остаётся прежнее"));
        othersUsed = false;
    }

    // An unknown or empty name gives null and flat shading, and is not reported as damage.
    m_wallMaterial = MaterialByName(room->GetUnicodeString(WallMaterialKey, QString()));
    m_floorMaterial = MaterialByName(room->GetUnicodeString(FloorMaterialKey, QString()));
    m_ceilingMaterial = MaterialByName(room->GetUnicodeString(CeilingMaterialKey, QString()));

    // Each read, whatever the one before gave.
    othersUsed = ReadVec2(room, FloorTexturingKey, m_floorTexturingParams) && othersUsed;
    othersUsed = ReadVec2(room, WallTexturingKey, m_wallTexturingParams) && othersUsed;
    othersUsed = ReadVec2(room, CeilingTexturingKey, m_ceilingTexturingParams) && othersUsed;
    othersUsed = ReadVec3(room, WallColorKey, m_wallColor) && othersUsed;
    othersUsed = ReadVec3(room, FloorColorKey, m_floorColor) && othersUsed;
    othersUsed = ReadVec3(room, CeilingColorKey, m_ceilingColor) && othersUsed;
    // One message covers all the colour, step and texturing failures.
    if (!othersUsed) {
        replaced << tr("Цвета, шаг сетки или раскладка текстур комнаты в файле повреждены; вместо них взяты значения "
                       "по умолчанию.");
    }

    const QString lampName = room->GetUnicodeString(LampNameKey, QString());
    ValDir* lampConfig = room->FindDir(LampConfigKey);
    // The kept entries from an earlier Load are dropped whatever this folder holds.
    m_keptLamp.reset();
    // Both the name and the configuration are needed; otherwise a fresh lamp is created in the old
    // one's place.
    if (!lampName.isEmpty() && lampConfig) {
        const std::shared_ptr<Module> module = Module::GetModule(lampName);
        // The old lamp goes first, so that the saved configuration's uuid is free again.
        DeleteLamp();
        if (module) {
            // Without a scene no instance is made, but the name is still recorded for the next
            // Write.
            if (m_scene) {
                auto* lamp
                    = new ModuleInstance(*m_scene, module, nullptr, Mat34::Translation(Vec3(2.0f, 2.0f, 2.0f)));
                lamp->SetConfig(lampConfig, true);
                lamp->m_persistent = false;
                m_lamp = lamp;
            }
            m_lampModuleName = lampName;
        } else {
            tvp::LogError(tr("DefaultRoom::Load() модуль люстры не найден."));
            // Kept as read, as furniture the catalogue lacks is, and not shown: the catalogue's
            // lamp in its place would be saved over it.
            m_keptLamp = std::make_unique<ValDir>(nullptr, QStringLiteral("Room"));
            m_keptLamp->GetValue(LampNameKey) = room->GetValue(LampNameKey);
            KeptProjectEntries::Copy(*lampConfig, m_keptLamp.get());
        }
    } else {
        DeleteLamp();
        CreateLampInstance();
    }
    // The box may have changed under a lamp that stayed.
    PlaceLampInstance();
    // Empty when every value present could be used.
    return replaced;
}
