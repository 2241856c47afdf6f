#pragma once

// The catalogue of the scene tests, built in code with Cyrillic names and Windows-1251 texts, so
// that a text read without decoding finds no module and no material:
//
//   Корпуса/Шкаф.module      cabinet 1 × 0.5 × 2, group "Корпус"; slots "дверь" (opens, script),
//                            "полка", "скрытая" (invisible), "свет" (keeps its material, locked);
//                            configuration "Стандарт" mounts door with handle, shelf and lamp
//   Корпуса/Пустой.module    no mesh, no slots
//   Корпуса/Матрёшка.module  a box whose slot "внутри" takes any module of its own folder
//   Корпуса/Навесной.module  doors "левая"/"правая" that mirror each other, "верх" mirrored to a
//                            slot that does not exist, "низ" without a mirror
//   Двери/Дверь.module       door 0.5 × 0.02 × 2, group "Фасад", a basic item; slot "ручка"
//                            moves with the door
//   Ручки/Ручка.module       handle, group "Металл"
//   Полки/Полка.module       shelf, group "Корпус"
//   Свет/Лампа.module        a lamp, group "Плафон"
//   Свет/Торшер.module       a lamp 0.4 × 0.4 × 1.6 with a slot "лампа" for another lamp and
//                            an invisible slot "тень" a metre aside

#include "catalogue_fixture.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "quat.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "tvg_writer.h"
#include "valdir.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace scene_fixture {

using fixture::AddEntry;
using fixture::AddFolder;
using fixture::Cp1251;
using fixture::PackFloats;
using fixture::SetText;

const QString CabinetPath = QStringLiteral("Корпуса/Шкаф.module");
const QString EmptyPath = QStringLiteral("Корпуса/Пустой.module");
const QString NestingPath = QStringLiteral("Корпуса/Матрёшка.module");
const QString WallCabinetPath = QStringLiteral("Корпуса/Навесной.module");
const QString DoorPath = QStringLiteral("Двери/Дверь.module");
const QString HandlePath = QStringLiteral("Ручки/Ручка.module");
const QString ShelfPath = QStringLiteral("Полки/Полка.module");
const QString LampPath = QStringLiteral("Свет/Лампа.module");
const QString FloorLampPath = QStringLiteral("Свет/Торшер.module");

// Where the door hangs, closed and open (turned a quarter about z).
const Vec3 DoorHinge(0.0f, 0.5f, 0.0f);
const Vec3 HandleAt(0.45f, -0.05f, 1.0f);
const Vec3 ShelfAt(0.05f, 0.05f, 1.0f);
const Vec3 LampAt(0.5f, 0.25f, 1.9f);

// A box mesh of one material group whose faces look outwards.
inline QByteArray BoxMesh(const Vec3& lo, const Vec3& hi, const QString& group)
{
    TvgWriter w;
    int uv[4];
    uv[0] = w.AddTexCoord(Vec2(0.0f, 0.0f));
    uv[1] = w.AddTexCoord(Vec2(1.0f, 0.0f));
    uv[2] = w.AddTexCoord(Vec2(1.0f, 1.0f));
    uv[3] = w.AddTexCoord(Vec2(0.0f, 1.0f));
    w.BeginGroup(tvp::ToWindows1251(group), Vec3(0.8f, 0.8f, 0.8f));
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = w.AddVertex(Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    // Each face by its corners, turned where needed so that its normal points away from the centre.
    const int faces[6][4]
        = { { 0, 2, 6, 4 }, { 1, 5, 7, 3 }, { 0, 4, 5, 1 }, { 2, 3, 7, 6 }, { 0, 1, 3, 2 }, { 4, 6, 7, 5 } };
    const Vec3 centre = (lo + hi) * 0.5f;
    for (const auto& f : faces) {
        const Vec3 a = w.vertices[size_t(v[f[0]])], b = w.vertices[size_t(v[f[1]])], c = w.vertices[size_t(v[f[2]])];
        const Vec3 normal = Cross(b - a, c - a);
        if (Dot(normal, a - centre) >= 0.0f)
            w.AddQuad(v[f[0]], v[f[1]], v[f[2]], v[f[3]], uv, 0);
        else
            w.AddQuad(v[f[3]], v[f[2]], v[f[1]], v[f[0]], uv, 0);
    }
    w.BuildEdges();
    return w.ToBytes();
}

inline QByteArray Position(const Vec3& at, const Quat& turn = Quat())
{
    return PackFloats({ at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w });
}

inline Quat QuarterTurn()
{
    const float h = float(std::sqrt(0.5));
    return Quat(0.0f, 0.0f, h, h);
}

// The catalogue tree and its modules; the registries of the libraries hold them while it lives.
// The scenes placed from it must be cleared or gone before it resets: their instances hold modules.
class SceneCatalogue
{
public:
    SceneCatalogue() { Build(); }
    ~SceneCatalogue() { Reset(); }

    SceneCatalogue(const SceneCatalogue&) = delete;
    SceneCatalogue& operator=(const SceneCatalogue&) = delete;

    // The scene library's switches go back, then the catalogue, then the tree it pointed into.
    void Reset()
    {
        ResetSceneState();
        fixture::ResetProgramState();
        m_root.reset();
    }

    static std::shared_ptr<Module> Get(const QString& path) { return Module::GetModule(path); }
    ValDir* GetModulesFolder() const { return m_modules; }
    // A configuration of the catalogue by module entry and name.
    ValDir* CatalogueConfig(const QString& path, const QString& name) const
    {
        const std::shared_ptr<Module> module = Get(path);
        ValDir* config
            = module && module->GetValDir() ? module->GetValDir()->FindDir(QStringLiteral("Config")) : nullptr;
        return config ? config->FindDir(name) : nullptr;
    }

    static ValDir* AddSlot(ValDir* module, const QString& name, const QString& group, const Vec3& at)
    {
        ValDir* slot = AddEntry(module->FindDir(QStringLiteral("Slots")), name);
        SetText(slot, QStringLiteral("m_moduleGroup"), group);
        slot->SetBinary(QStringLiteral("m_positions[0]"), Position(at));
        return slot;
    }
    static void AddGroup(ValDir* module, const QString& group, const QStringList& materials)
    {
        ValDir* available
            = AddEntry(module->FindDir(QStringLiteral("MatGroups")), group)->NewDir(QStringLiteral("AviableMaterials"));
        for (const QString& material : materials)
            SetText(available, material, material);
    }

private:
    ValDir* AddModule(ValDir* folder, const QString& name, const Vec3& lo, const Vec3& hi, const QString& group)
    {
        ValDir* entry = fixture::AddModule(folder, name);
        fixture::SetBox(entry, Box(lo, hi));
        // Every module names a basic configuration, as the catalogue requires.
        fixture::AddConfig(entry, QStringLiteral("Основная"), true);
        if (!group.isEmpty())
            fixture::SetMesh(entry, BoxMesh(lo, hi, group));
        return entry;
    }

    void AddMaterial(ValDir* materials, const QString& name)
    {
        ValDir* entry = AddEntry(materials, name + QStringLiteral(".tvm"));
        for (const char* colour : { "emissiveColor", "ambientColor", "diffuseColor", "specularColor" })
            entry->NewDir(QLatin1String(colour));
    }

    void Build()
    {
        m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
        ValDir* materials = m_root->NewDir(QStringLiteral("materials"));
        for (const char* name : { "Дуб", "Бук", "Хром", "Стекло" })
            AddMaterial(materials, QString::fromUtf8(name));
        Material::LoadAll(materials);

        m_modules = m_root->NewDir(QStringLiteral("modules"));
        ValDir* bodies = AddFolder(m_modules, QStringLiteral("Корпуса"));
        ValDir* doors = AddFolder(m_modules, QStringLiteral("Двери"));
        ValDir* handles = AddFolder(m_modules, QStringLiteral("Ручки"));
        ValDir* shelves = AddFolder(m_modules, QStringLiteral("Полки"));
        ValDir* lights = AddFolder(m_modules, QStringLiteral("Свет"));

        ValDir* cabinet = AddModule(
            bodies, QStringLiteral("Шкаф.module"), Vec3(0, 0, 0), Vec3(1, 0.5f, 2), QStringLiteral("Корпус"));
        AddGroup(cabinet, QStringLiteral("Корпус"), { QStringLiteral("Дуб"), QStringLiteral("Бук") });
        SetText(cabinet->FindDir(QStringLiteral("Properties")), QStringLiteral("script"), QStringLiteral("MESSAGE"));
        SetText(cabinet->FindDir(QStringLiteral("Properties")), QStringLiteral("name"), QStringLiteral("Шкаф платяной"));
        ValDir* door = AddSlot(cabinet, QStringLiteral("дверь"), QStringLiteral("Двери"), DoorHinge);
        door->SetBool(QStringLiteral("m_animEnabled"), true);
        door->SetBinary(QStringLiteral("m_positions[1]"), Position(DoorHinge, QuarterTurn()));
        SetText(door, QStringLiteral("m_script"), QStringLiteral("MESSAGE OnMount \"Петли в комплекте\""));
        AddSlot(cabinet, QStringLiteral("полка"), QStringLiteral("Полки"), ShelfAt);
        AddSlot(cabinet, QStringLiteral("скрытая"), QStringLiteral("Полки"), Vec3(0.05f, 0.05f, 0.5f))
            ->SetBool(QStringLiteral("m_invisible"), true);
        ValDir* lampSlot = AddSlot(cabinet, QStringLiteral("свет"), QStringLiteral("Свет"), LampAt);
        lampSlot->SetBool(QStringLiteral("m_notChangeParentMaterial"), true);
        lampSlot->SetBool(QStringLiteral("m_moduleLocked"), true);
        ValDir* standard = fixture::AddConfig(cabinet, QStringLiteral("Стандарт"), true);
        delete cabinet->FindDir(QStringLiteral("Config"))->FindDir(QStringLiteral("Основная"));
        FillStandard(standard);

        AddModule(bodies, QStringLiteral("Пустой.module"), Vec3(0, 0, 0), Vec3(0, 0, 0), QString());
        ValDir* nesting = AddModule(
            bodies, QStringLiteral("Матрёшка.module"), Vec3(0, 0, 0), Vec3(0.1f, 0.1f, 0.1f), QStringLiteral("Корпус"));
        AddSlot(nesting, QStringLiteral("внутри"), QStringLiteral("Корпуса"), Vec3(0.0f, 0.0f, 0.1f));

        ValDir* wall = AddModule(
            bodies, QStringLiteral("Навесной.module"), Vec3(0, 0, 0), Vec3(0.6f, 0.3f, 0.7f), QStringLiteral("Корпус"));
        ValDir* left = AddSlot(wall, QStringLiteral("левая"), QStringLiteral("Двери"), Vec3(0.6f, 0.3f, 0.0f));
        left->SetBool(QStringLiteral("m_animEnabled"), true);
        left->SetBinary(QStringLiteral("m_positions[1]"), Position(Vec3(0.6f, 0.3f, 0.0f), QuarterTurn()));
        SetText(left, QStringLiteral("mirroredSlotName"), QStringLiteral("правая"));
        ValDir* right = AddSlot(wall, QStringLiteral("правая"), QStringLiteral("Двери"), Vec3(0.0f, 0.3f, 0.0f));
        right->SetBool(QStringLiteral("m_animEnabled"), true);
        right->SetBinary(QStringLiteral("m_positions[1]"), Position(Vec3(0.0f, 0.3f, 0.0f), QuarterTurn()));
        SetText(right, QStringLiteral("mirroredSlotName"), QStringLiteral("левая"));
        SetText(AddSlot(wall, QStringLiteral("верх"), QStringLiteral("Полки"), Vec3(0.0f, 0.0f, 0.7f)),
            QStringLiteral("mirroredSlotName"), QStringLiteral("нет"));
        AddSlot(wall, QStringLiteral("низ"), QStringLiteral("Полки"), Vec3(0.0f, 0.0f, 0.0f));

        ValDir* doorModule = AddModule(
            doors, QStringLiteral("Дверь.module"), Vec3(0, -0.02f, 0), Vec3(0.5f, 0, 2), QStringLiteral("Фасад"));
        SetText(doorModule->FindDir(QStringLiteral("Properties")), QStringLiteral("code"), QStringLiteral("Д-1"));
        AddGroup(doorModule, QStringLiteral("Фасад"), { QStringLiteral("Дуб"), QStringLiteral("Бук") });
        AddSlot(doorModule, QStringLiteral("ручка"), QStringLiteral("Ручки"), HandleAt)
            ->SetBool(QStringLiteral("m_animWithParent"), true);
        delete doorModule->FindDir(QStringLiteral("Config"))->FindDir(QStringLiteral("Основная"));
        ValDir* oak = fixture::AddConfig(doorModule, QStringLiteral("Д-1@Дуб"), true);
        SetText(oak->FindDir(QStringLiteral("MatGroups")), QStringLiteral("Фасад"), QStringLiteral("Дуб"));

        ValDir* handle = AddModule(handles, QStringLiteral("Ручка.module"), Vec3(0, -0.02f, 0), Vec3(0.02f, 0, 0.1f),
            QStringLiteral("Металл"));
        AddGroup(handle, QStringLiteral("Металл"), { QStringLiteral("Хром") });
        ValDir* shelf = AddModule(
            shelves, QStringLiteral("Полка.module"), Vec3(0, 0, 0), Vec3(0.9f, 0.4f, 0.02f), QStringLiteral("Корпус"));
        AddGroup(shelf, QStringLiteral("Корпус"), { QStringLiteral("Дуб"), QStringLiteral("Бук") });
        SetText(shelf->FindDir(QStringLiteral("Properties")), QStringLiteral("name"), QStringLiteral("Полка съёмная"));

        ValDir* lamp = AddModule(lights, QStringLiteral("Лампа.module"), Vec3(-0.05f, -0.05f, -0.1f),
            Vec3(0.05f, 0.05f, 0), QStringLiteral("Плафон"));
        AddGroup(lamp, QStringLiteral("Плафон"), { QStringLiteral("Стекло") });
        lamp->NewDir(QStringLiteral("Light"))->SetFloat(QStringLiteral("attenuation.linear"), 0.5f);
        ValDir* floorLamp = AddModule(lights, QStringLiteral("Торшер.module"), Vec3(-0.2f, -0.2f, 0),
            Vec3(0.2f, 0.2f, 1.6f), QStringLiteral("Плафон"));
        AddGroup(floorLamp, QStringLiteral("Плафон"), { QStringLiteral("Стекло") });
        floorLamp->NewDir(QStringLiteral("Light"));
        AddSlot(floorLamp, QStringLiteral("лампа"), QStringLiteral("Свет"), Vec3(0.0f, 0.0f, 1.5f));
        AddSlot(floorLamp, QStringLiteral("тень"), QStringLiteral("Полки"), Vec3(1.0f, 0.0f, 0.0f))
            ->SetBool(QStringLiteral("m_invisible"), true);

        for (const QString& path : { CabinetPath, EmptyPath, NestingPath, WallCabinetPath, DoorPath, HandlePath,
                 ShelfPath, LampPath, FloorLampPath }) {
            const QStringList parts = path.split(QLatin1Char('/'));
            m_held.push_back(
                fixture::MakeModule(m_modules->FindDir(parts.at(0))->FindDir(parts.at(1)), path, m_modules));
        }
    }

    // The cabinet's configuration as the catalogue stores it: 8-bit texts.
    static void FillStandard(ValDir* config)
    {
        ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
        SetText(slotValues, QStringLiteral("дверь"), QStringLiteral("Дверь"));
        SetText(slotValues, QStringLiteral("полка"), QStringLiteral("Полка"));
        SetText(slotValues, QStringLiteral("свет"), QStringLiteral("Лампа"));
        SetText(slotValues, QStringLiteral("скрытая"), QString());
        SetText(config->FindDir(QStringLiteral("MatGroups")), QStringLiteral("Корпус"), QStringLiteral("Дуб"));
        ValDir* children = config->NewDir(QStringLiteral("Children"));
        ValDir* door = children->NewDir(QStringLiteral("дверь"));
        SetText(door->NewDir(QStringLiteral("Slots")), QStringLiteral("ручка"), QStringLiteral("Ручка"));
        SetText(door->NewDir(QStringLiteral("MatGroups")), QStringLiteral("Фасад"), QStringLiteral("Бук"));
        ValDir* handle = door->NewDir(QStringLiteral("Children"))->NewDir(QStringLiteral("ручка"));
        handle->NewDir(QStringLiteral("Slots"));
        SetText(handle->NewDir(QStringLiteral("MatGroups")), QStringLiteral("Металл"), QStringLiteral("Хром"));
        handle->NewDir(QStringLiteral("Children"));
        ValDir* shelf = children->NewDir(QStringLiteral("полка"));
        shelf->NewDir(QStringLiteral("Slots"));
        SetText(shelf->NewDir(QStringLiteral("MatGroups")), QStringLiteral("Корпус"), QStringLiteral("Бук"));
        shelf->NewDir(QStringLiteral("Children"));
        ValDir* lamp = children->NewDir(QStringLiteral("свет"));
        lamp->NewDir(QStringLiteral("Slots"));
        SetText(lamp->NewDir(QStringLiteral("MatGroups")), QStringLiteral("Плафон"), QStringLiteral("Стекло"));
        lamp->NewDir(QStringLiteral("Children"));
    }

    std::unique_ptr<ValDir> m_root;
    ValDir* m_modules = nullptr;
    std::vector<std::shared_ptr<Module>> m_held;
};

// What a test of the instance tree holds: a temporary folder made current once, where soft-check
// records land, and a fresh catalogue with an empty scene for each test function.
class CatalogueCase
{
public:
    // From initTestCase.
    bool EnterFolder() const { return m_dir.isValid() && QDir::setCurrent(m_dir.path()); }
    // From init and cleanup. The scene's instances hold modules: the scene goes first.
    void Build()
    {
        m_catalogue = std::make_unique<SceneCatalogue>();
        m_scene = std::make_unique<SceneManager>();
    }
    void Reset()
    {
        m_scene.reset();
        m_catalogue.reset();
    }

    SceneCatalogue* Catalogue() const { return m_catalogue.get(); }
    SceneManager& Scene() const { return *m_scene; }
    // The cabinet in its configuration "Стандарт", top-level in the scene.
    ModuleInstance* NewCabinet(const Mat34& world = Mat34()) const
    {
        return new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
            m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), world);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    std::unique_ptr<SceneManager> m_scene;
};

// The instance reached from root through slot names separated by "/"; root itself for "".
inline ModuleInstance* At(ModuleInstance* root, const QString& path)
{
    ModuleInstance* current = root;
    for (const QString& slot : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!current)
            return nullptr;
        current = current->m_children.value(slot);
    }
    return current;
}

// Two configuration trees with the same folders and values.
inline bool SameTree(const ValDir* a, const ValDir* b)
{
    return ValDir_Compare(a, b) && ValDir_Compare(b, a);
}

// Gives every group of the tree its first available material, as a user would before saving.
inline void Paint(ModuleInstance* instance)
{
    const QMap<QString, QStringList>& available = instance->m_pModule->GetAvailableMaterials();
    for (auto it = instance->m_matGroups.begin(); it != instance->m_matGroups.end(); ++it)
        it.value() = available.value(it.key()).value(0);
    for (ModuleInstance* child : std::as_const(instance->m_children)) {
        if (child)
            Paint(child);
    }
}

// The material a placed mesh draws its group with (null: the mesh's own).
inline const Material* DrawnMaterial(const ModuleInstance* instance, const QString& group)
{
    const GeometryInstance* mesh = instance->m_pGeometryInstance;
    if (!mesh || !mesh->GetRenderList())
        return nullptr;
    for (const MatGroupInstance* entry : mesh->GetRenderList()->GetMatGroupInstances()) {
        if (entry->m_instance == mesh && entry->m_group->GetName() == group)
            return entry->m_material;
    }
    return nullptr;
}

inline bool Near(const Vec3& a, const Vec3& b, float eps = 1e-5f)
{
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

inline bool Near(const Mat34& a, const Mat34& b, float eps = 1e-5f)
{
    for (int i = 0; i < 12; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > eps)
            return false;
    }
    return true;
}

inline QString Show(const Vec3& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(v.x)).arg(double(v.y)).arg(double(v.z));
}

} // namespace scene_fixture
