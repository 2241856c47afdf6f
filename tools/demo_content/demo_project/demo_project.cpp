#include "demo_project.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "def_room.h"
#include "def_room_folder.h"
#include "demo_content.h"
#include "demo_dealer.h"
#include "demo_program_folder.h"
#include "demo_shops.h"
#include "demo_tips.h"
#include "geometry_state.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "order_record.h"
#include "report_data.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "valdir.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <QUuid>

#include <cmath>
#include <functional>
#include <memory>

const char* const DemoProjectFileName = "Examples/demo.tvp";
const char* const DemoRoomFileName = "defroom/defroom0.tvp";
const char* const VariedProjectFileName = "Examples/varied.tvp";

namespace {

// The seed of the example's uuids: the program makes random ones, the example must not change
// from run to run.
const QUuid DemoNamespace = QUuid::fromString(u"{0c6d1f5e-7a3b-4c2d-9e8f-1a2b3c4d5e6f}");

ModuleConfig* FindConfig(Module& module, const QString& name)
{
    if (name.isEmpty())
        return module.GetBasicConfig();
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs()) {
        if (config->GetValDir() && config->GetValDir()->GetName() == name)
            return config.get();
    }
    return nullptr;
}

// Places a module with a configuration of the catalogue (the basic one for an empty name), turned
// about z, so that the lower corner of its box lands on corner.
// The placed modules, for the project's preview picture.
struct PlacedModule
{
    QString path;
    QString config;
    ModuleInstance* instance;
};

ModuleInstance* Place(SceneManager& scene, std::vector<PlacedModule>& placed, const QString& path,
    const QString& configName, const Vec3& corner, float turn, QString* error)
{
    const std::shared_ptr<Module> module = Module::GetModule(path);
    ModuleConfig* config = module ? FindConfig(*module, configName) : nullptr;
    if (!config) {
        SetError(
            error, QStringLiteral("the demo catalogue has no %1 with the configuration \"%2\"").arg(path, configName));
        return nullptr;
    }
    auto* instance = new ModuleInstance(scene, module, config->GetValDir(), Mat34::RotationZ(turn));
    const Box box = instance->GetBoundingBox();
    Mat34 world = instance->m_worldTransform;
    world.SetTranslation(corner - box.min);
    instance->SetWorldTransform(world);
    placed.push_back({ path, configName, instance });
    return instance;
}

ModuleInstance* Child(ModuleInstance* instance, const char* slot)
{
    return instance ? instance->m_children.value(QLatin1String(slot)) : nullptr;
}

// The room of the default project is 6 × 3.5 × 2.8 m; the furniture stands along the wall y = 0
// with its fronts to +y, the dining group in the middle, the floor lamp in a corner.
bool Furnish(SceneManager& scene, std::vector<PlacedModule>& placed, QString* error)
{
    ModuleInstance* wardrobe = Place(scene, placed, QStringLiteral("Cabinets/Wardrobe.module"), QStringLiteral("Standard"), Vec3(0.3f, 0.0f, 0.0f), 0.0f, error);
    if (!wardrobe)
        return false;
    // One door and the drawer open, so that the project keeps slot positions too.
    if (ModuleInstance* door = Child(wardrobe, "door_right"))
        door->SetSlotPosition(1);
    if (ModuleInstance* drawer = Child(wardrobe, "drawer"))
        drawer->SetSlotPosition(1);

    const float bookcaseX = wardrobe->GetBoundingBox().max.x + 0.2f;
    ModuleInstance* bookcase
        = Place(scene, placed, QStringLiteral("Shelving/Bookcase.module"), QString(), Vec3(bookcaseX, 0.0f, 0.0f), 0.0f, error);
    if (!bookcase)
        return false;

    const float cabinetX = bookcase->GetBoundingBox().max.x + 0.3f;
    ModuleInstance* wallCabinet = Place(scene, placed, QStringLiteral("Shelving/WallCabinet.module"), QStringLiteral("Wall"), Vec3(cabinetX, 0.0f, 1.5f), 0.0f, error);
    if (!wallCabinet)
        return false;
    wallCabinet->SetLightOn(true);

    ModuleInstance* table
        = Place(scene, placed, QStringLiteral("Tables/Dining/Table.module"), QString(), Vec3(2.3f, 1.75f, 0.0f), 0.0f, error);
    if (!table)
        return false;
    const Box top = table->GetBoundingBox();
    const float halfPi = float(M_PI) * 0.5f;
    // Two chairs on each long side, their seats to the table.
    for (int i = 0; i < 2; ++i) {
        const float x = top.min.x + 0.2f + 0.55f * float(i);
        if (!Place(scene, placed, QStringLiteral("Chairs/Chair.module"), QString(), Vec3(x, top.min.y - 0.3f, 0.0f), 0.0f, error)
            || !Place(scene, placed, QStringLiteral("Chairs/Chair.module"), QString(), Vec3(x, top.max.y - 0.2f, 0.0f), 2.0f * halfPi,
                error))
            return false;
    }

    ModuleInstance* lamp
        = Place(scene, placed, QStringLiteral("Decor/FloorLamp.module"), QString(), Vec3(5.4f, 2.9f, 0.0f), 0.0f, error);
    if (!lamp)
        return false;
    lamp->SetLightOn(true);
    return true;
}

// The uuids in registration order, from the fixed seed.
void SetDemoIds(const SceneManager& scene)
{
    int n = 0;
    for (ModuleInstance* instance : scene.AllInstances())
        instance->m_uuid = QUuid::createUuidV5(DemoNamespace, QStringLiteral("instance %1").arg(++n));
}

// Plastered walls and a parquet floor, the ceiling flat white, with the catalogue's lamp.
void FitOutRoom(DefaultRoom& room)
{
    room.SetWallMaterial(Material::Find(QStringLiteral("w_Wall.tvm")));
    room.SetFloorMaterial(Material::Find(QStringLiteral("f_Parquet.tvm")));
}

bool SaveTree(const QString& path, ValDir& root, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).path())) {
        SetError(error, QStringLiteral("cannot create the folder of %1").arg(path));
        return false;
    }
    QString cause;
    if (!DDValFile::Save(path, QStringLiteral("scene"), &root, &cause)) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, cause));
        return false;
    }
    return true;
}

// The order as the order form writes it into the project root: customer, address and services.
void SetDemoOrder(ValDir& root)
{
    OrderRecord order;
    order.orderNumber = QStringLiteral("ДМ-0042");
    order.date = QStringLiteral("01.02.2026 12:30:00");
    order.designer = QStringLiteral("Петрова Анна");
    order.customer = QStringLiteral("Иванов Иван Иванович");
    order.email = QStringLiteral("ivanov@example.org");
    order.mobilePhone = QStringLiteral("+7 900 000-00-00");
    order.workPhone = QStringLiteral("+7 495 000-00-00");
    order.city = QStringLiteral("Москва");
    order.street = QStringLiteral("ул. Садовая");
    order.house = QStringLiteral("5");
    order.apartment = QStringLiteral("17");
    order.entranceNumber = QStringLiteral("2");
    order.metro = QStringLiteral("Примерная");
    order.deliveryType = 1;
    // Every field the order asks for before it is printed or sent: the example prints as shipped.
    order.citySector = 1;
    order.deliveryFromCarToEntranceType = 2;
    order.floorNumber = 5;
    order.riseType = 1;
    order.liftType = 2;
    order.assemblingType = 1;
    order.notes = QStringLiteral("Позвонить за час до приезда.\nДомофон не работает.");
    order.ceilingHeight = 270.0;
    order.services = { { QStringLiteral("Навеска полок"), 2 }, { QStringLiteral("Подключение светильника"), 0 },
        { QStringLiteral("Установка на ножки"), 1 } };
    order.Write(&root);
}

void WriteVec3(ValDir* view, const QString& name, const Vec3& v)
{
    const float values[3] = { v.x, v.y, v.z };
    room_folder::WriteFloats(view, name, values, 3);
}

// The view as the program saves it: the camera looking at the furniture from the room's middle,
// perspective and realistic, and the preview picture the open dialog shows.
void SaveView(ValDir* view, const std::vector<PlacedModule>& placed)
{
    const Vec3 target(3.0f, 1.2f, 1.0f);
    const float pitch = 0.45f, head = -1.75f, distance = 6.0f;
    const Vec3 direction(
        std::cos(pitch) * std::cos(head), -std::sin(head) * std::cos(pitch), std::sin(pitch));
    WriteVec3(view, QStringLiteral("m_eyeLoc"), target + direction * distance);
    WriteVec3(view, QStringLiteral("m_targetLoc"), target);
    view->SetFloat(QStringLiteral("m_pitchAngle"), pitch);
    view->SetFloat(QStringLiteral("m_headAngle"), head);
    view->SetFloat(QStringLiteral("m_eyeDist"), distance);
    view->SetInt(QStringLiteral("projType"), 0);
    view->SetInt(QStringLiteral("renderMode"), 0);
    std::vector<DemoPlacement> placements;
    for (const PlacedModule& p : placed)
        placements.push_back({ p.path, p.config, &p.instance->m_worldTransform });
    view->SetBinary(QStringLiteral("preview"), DemoRoomPreviewPng(placements, 250));
}

bool SaveProject(const QString& path, const SceneManager& scene, const DefaultRoom& room,
    const std::vector<PlacedModule>& placed, QString* error)
{
    ValDir root(nullptr, QStringLiteral("root"));
    // As the program of this build would have saved it.
    Version current = Version::GetCurrent();
    current.content = QString::fromLatin1(DemoContentVersion).toInt();
    const QString version = current.ToString(QStringLiteral("%1.%2.%3.%4.%5"));
    root.SetUnicodeString(QStringLiteral("programVersion"), version);
    ValDir* options = root.NewDir(QStringLiteral("Options"));
    options->SetUnicodeString(
        QStringLiteral("uuid"), QUuid::createUuidV5(DemoNamespace, QStringLiteral("project")).toString());
    options->SetUnicodeString(QStringLiteral("programVersion"), version);
    ModuleInstance::SaveProjectInstances(scene, root.NewDir(QStringLiteral("Instances")));
    room.SaveToProject(root.NewDir(QStringLiteral("Room")));
    SaveView(root.NewDir(QStringLiteral("View")), placed);
    // As a saved project keeps them: a copy of the dealer's data and the customer's discount.
    const std::unique_ptr<ValDir> dealer = demo::BuildDemoDealer();
    dealer->Clone(&root);
    // The organisation printed on the documents, as the project options take it from the dealer.
    options->SetBool(QStringLiteral("orgDataFilled"), true);
    options->SetUnicodeString(QStringLiteral("orgName"), dealer->GetUnicodeString(QStringLiteral("dealerName"), QString()));
    options->SetUnicodeString(
        QStringLiteral("orgProperties"), dealer->GetUnicodeString(QStringLiteral("dealerProperties"), QString()));
    options->SetBool(QStringLiteral("hasOrgLogoImage"), true);
    options->SetUnicodeString(QStringLiteral("orgLogoImageFormat"), QStringLiteral("PNG"));
    options->SetBinary(QStringLiteral("orgLogoImage"), dealer->GetBinary(QStringLiteral("dealerLogo")));
    // What the options window's OK writes, whatever is shown: the example stays as it is after an OK.
    QByteArray coef(8, '\0');
    qToLittleEndian<double>(-1.0, coef.data());
    options->SetBinary(QStringLiteral("priceCoef"), coef);
    root.SetFloat(QStringLiteral("discount"), 5.0f);
    SetDemoOrder(root);
    return SaveTree(path, root, error);
}

// The project every new project starts from: the room and no furniture. Without "Options" each
// new project gets a uuid of its own.
bool SaveDefaultRoomProject(const QString& path, const DefaultRoom& room, QString* error)
{
    ValDir root(nullptr, QStringLiteral("root"));
    room.SaveToProject(root.NewDir(QStringLiteral("Room")));
    root.NewDir(QStringLiteral("Instances"));
    return SaveTree(path, root, error);
}

// Every module of the catalogue once, each in its next configuration, a row of ten pieces a metre
// apart after another, until the specification has rows rows.
bool FurnishVaried(SceneManager& scene, std::vector<PlacedModule>& placed, int rows, QString* error)
{
    int n = 0;
    for (auto it = g_modules.cbegin(); it != g_modules.cend(); ++it) {
        const std::shared_ptr<Module>& module = it.value();
        const auto& configs = module->GetConfigs();
        if (configs.empty() || !configs[size_t(n) % configs.size()]->GetValDir())
            continue;
        const QString config = configs[size_t(n) % configs.size()]->GetValDir()->GetName();
        const Vec3 corner(0.3f + 1.0f * float(n % 10), 0.2f + 1.0f * float(n / 10), 0.0f);
        ModuleInstance* instance = Place(scene, placed, it.key(), config, corner, 0.0f, error);
        if (!instance)
            return false;
        const qsizetype made = ModuleInstance::CollectReportData(scene)->m_items.size();
        if (made > rows) {
            // A piece of several new rows (a cabinet and its carcass) would pass the count: the
            // next module is tried in its place.
            placed.pop_back();
            delete instance;
            continue;
        }
        ++n;
        if (made == rows)
            return true;
    }
    SetError(error, QStringLiteral("the catalogue's %1 modules give fewer than %2 rows").arg(n).arg(rows));
    return false;
}

// Opens the catalogue of outDir, lets furnish place the pieces and saves what save writes; the
// program-wide state is emptied again afterwards.
bool WriteFurnished(const QString& outDir,
    const std::function<bool(SceneManager&, std::vector<PlacedModule>&)>& furnish,
    const std::function<bool(const SceneManager&, const DefaultRoom&, const std::vector<PlacedModule>&)>& save,
    QString* error)
{
    const QString cataloguePath = QDir(outDir).filePath(DemoCatalogueFileName(DemoOptions()));
    const std::shared_ptr<Base> base = Base::Load(cataloguePath);
    ValDir* modules = base ? base->GetValDir()->FindDir(QStringLiteral("modules")) : nullptr;
    if (!modules) {
        SetError(error, QStringLiteral("cannot open the catalogue %1").arg(cataloguePath));
        ResetCatalogueState();
        return false;
    }
    // Materials, so that the instances find the ones their configurations name.
    if (ValDir* materials = base->GetValDir()->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);
    // Building the browser tree creates and registers every module.
    auto tree = CatalogueFolder::Load(modules);

    bool ok = false;
    {
        // The instances hold modules, the modules materials: the scene goes first.
        SceneManager scene;
        std::vector<PlacedModule> placed;
        ok = furnish(scene, placed);
        if (ok) {
            // After the furniture, so that its uuids stay what they were before the room had a lamp.
            DefaultRoom room(&scene);
            FitOutRoom(room);
            SetDemoIds(scene);
            ok = save(scene, room, placed);
        }
    }
    ResetSceneState();
    tree.reset();
    ResetCatalogueState();
    ResetGeometryState();
    return ok;
}

} // namespace

bool WriteDemoProject(const QString& outDir, QString* error)
{
    const QDir dir(outDir);
    return WriteFurnished(
        outDir,
        [error](SceneManager& scene, std::vector<PlacedModule>& placed) { return Furnish(scene, placed, error); },
        [&](const SceneManager& scene, const DefaultRoom& room, const std::vector<PlacedModule>& placed) {
            return SaveProject(dir.filePath(QLatin1String(DemoProjectFileName)), scene, room, placed, error)
                && SaveDefaultRoomProject(dir.filePath(QLatin1String(DemoRoomFileName)), room, error);
        },
        error);
}

bool WriteVariedProject(const QString& outDir, int rows, QString* error)
{
    const QDir dir(outDir);
    return WriteFurnished(
        outDir,
        [rows, error](SceneManager& scene, std::vector<PlacedModule>& placed) {
            return FurnishVaried(scene, placed, rows, error);
        },
        [&](const SceneManager& scene, const DefaultRoom& room, const std::vector<PlacedModule>& placed) {
            return SaveProject(dir.filePath(QLatin1String(VariedProjectFileName)), scene, room, placed, error);
        },
        error);
}

int VariedProjectModules(int demoModules, int rows)
{
    return demoModules + rows * 3 / 2;
}

bool WriteDemoProgramFolder(const QString& outDir, const DemoOptions& options, QString* error)
{
    if (!WriteDemoContent(outDir, options, error))
        return false;
    return options.broken
        || (WriteDemoProject(outDir, error) && WriteDemoTips(outDir, error) && WriteDemoLogo(outDir, error)
            && WriteDemoHelp(outDir, error) && WriteDemoUserFolder(outDir, error) && WriteDemoShops(outDir, error));
}
