#include "scene_fixture.h"

#include "ddval_file.h"
#include "kept_project_entries.h"
#include "module_instance.h"
#include "read_repairs.h"
#include "scene_manager.h"
#include "slot.h"
#include "undo.h"
#include "undo_change_config.h"
#include "undo_delete_top_level_instance.h"
#include "valdir.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>

using namespace scene_fixture;

namespace {

QByteArray Bytes(const ValDir* tree)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!DDValFile::Save(&buffer, QStringLiteral("scene"), tree))
        return QByteArray();
    return bytes;
}

std::unique_ptr<ValDir> Read(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<ValDir>(DDValFile::Load(&buffer, QStringLiteral("scene"), QStringLiteral("project")));
}

// A project tree holding the scene's "Instances".
std::unique_ptr<ValDir> SaveScene(const SceneManager& scene)
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    ModuleInstance::SaveProjectInstances(scene, root->NewDir(QStringLiteral("Instances")));
    return root;
}

QList<QUuid> TopLevelIds(const SceneManager& scene)
{
    QList<QUuid> ids;
    for (const ModuleInstance* instance : scene.TopLevelInstances())
        ids << instance->m_uuid;
    return ids;
}

ModuleInstance* FirstOf(const SceneManager& scene, const QString& path)
{
    for (ModuleInstance* instance : scene.TopLevelInstances()) {
        if (instance->m_pModule->PeekPath() == path)
            return instance;
    }
    return nullptr;
}

// A folder's bytes as a file holds them: its values and its children, in their order.
QByteArray TreeBytes(const ValDir* dir)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    dir->Write(out);
    return bytes;
}

// The bytes of each entry of instances, by entry name, in the folder's order.
QList<QPair<QString, QByteArray>> EntryBytes(const ValDir* instances)
{
    QList<QPair<QString, QByteArray>> entries;
    for (const ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir())
        entries << qMakePair(entry->GetName(), TreeBytes(entry));
    return entries;
}

// Dir is ValDir or const ValDir: an entry to change, or one only read.
template <typename Dir>
Dir* EntryOf(Dir* instances, const QString& path)
{
    for (Dir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        if (entry->GetUnicodeString(QStringLiteral("module"), QString()) == path)
            return entry;
    }
    return nullptr;
}

// Leaves the first cabinet entry of instances and deletes the others (the furnished scene has
// two), so that the one cabinet is found in a file read back as well; how many there were.
int KeepOneCabinet(ValDir* instances)
{
    QList<ValDir*> cabinets;
    for (ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        if (entry->GetUnicodeString(QStringLiteral("module"), QString()) == CabinetPath)
            cabinets << entry;
    }
    const int count = int(cabinets.size());
    while (cabinets.size() > 1)
        delete cabinets.takeLast();
    return count;
}

QByteArray TransformBytes(const Mat34& m)
{
    QByteArray bytes(48, '\0');
    for (int i = 0; i < 12; ++i)
        qToLittleEndian<float>(m.m[i], bytes.data() + 4 * i);
    return bytes;
}

// A module that mounts itself, depth levels deep, as a crafted project could hold it.
void AddChain(ValDir* instances, int depth)
{
    ValDir* entry = instances->NewDir(QUuid::createUuid().toString());
    entry->SetUnicodeString(QStringLiteral("module"), NestingPath);
    entry->SetBinary(QStringLiteral("transform"), TransformBytes(Mat34()));
    ValDir* level = entry->NewDir(QStringLiteral("Config"));
    for (int i = 0; i < depth; ++i) {
        level->NewDir(QStringLiteral("MatGroups"));
        level->NewDir(QStringLiteral("Slots"))->SetUnicodeString(QStringLiteral("внутри"), QStringLiteral("Матрёшка"));
        level = level->NewDir(QStringLiteral("Children"))->NewDir(QStringLiteral("внутри"));
    }
}

} // namespace

// The project's "Instances": the round trip through a project file, and damaged folders, each
// loaded with what can be kept and a log line for the rest, never a crash.
class TestProjectInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
    void theRoomLampStaysOut();
    void twoInstancesWithOneIdSaveOnce();

    void damagedInstances_data();
    void damagedInstances();
    void everyTruncationAndByteFlips();

    void entriesOfMissingModulesKept();
    void elementsOfMissingModulesKept();
    void manyUnmountedElementsLogOneLine();
    void keptElementsKeepTheirOrder();
    void keptInPlace_data();
    void keptInPlace();
    void missingModulesText_data();
    void missingModulesText();
    void eachLoadListsWhatItLacks_data();
    void eachLoadListsWhatItLacks();

private:
    // The furnished scene of the tests: a cabinet turned and moved with its door open and its
    // lamp lit, a floor lamp with a lamp in it, a module without a mesh, a second cabinet.
    void Furnish();

    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    std::unique_ptr<SceneManager> m_scene;
};

void TestProjectInstances::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestProjectInstances::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
    m_scene = std::make_unique<SceneManager>();
}

void TestProjectInstances::cleanup()
{
    m_scene.reset();
    m_catalogue.reset();
}

void TestProjectInstances::Furnish()
{
    ValDir* standard = m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт"));
    auto* cabinet = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath), standard,
        Mat34::Translation(Vec3(1.0f, 2.0f, 0.0f)) * Mat34::RotationZ(0.3f));
    At(cabinet, QStringLiteral("дверь"))->SetSlotPosition(1);
    At(cabinet, QStringLiteral("свет"))->m_lightOn = true;
    const std::shared_ptr<Module> floorLamp = SceneCatalogue::Get(FloorLampPath);
    auto* lamp = new ModuleInstance(*m_scene, floorLamp, nullptr, Mat34::Translation(Vec3(5.0f, 3.0f, 0.0f)));
    new ModuleInstance(lamp, SceneCatalogue::Get(LampPath), floorLamp->GetSlot(QStringLiteral("лампа")), nullptr);
    Paint(lamp);
    lamp->SetLightOn(true);
    new ModuleInstance(*m_scene, SceneCatalogue::Get(EmptyPath), nullptr, Mat34::Translation(Vec3(0.5f, 0.5f, 0.0f)));
    auto* second
        = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath), standard, Mat34::Translation(Vec3(3, 0, 0)));
    delete At(second, QStringLiteral("полка"));
}

void TestProjectInstances::roundTrip()
{
    Furnish();
    const QList<QUuid> ids = TopLevelIds(*m_scene);
    QList<QByteArray> configs;
    QList<Mat34> transforms;
    for (const ModuleInstance* instance : m_scene->TopLevelInstances()) {
        const std::unique_ptr<ValDir> config(instance->GetConfig(nullptr));
        configs << Bytes(config.get());
        transforms << instance->m_worldTransform;
    }
    const int all = int(m_scene->AllInstances().size());
    const QByteArray saved = Bytes(SaveScene(*m_scene).get());
    QVERIFY(!saved.isEmpty());

    m_scene->Clear();
    const std::unique_ptr<ValDir> read = Read(saved);
    QVERIFY(read);
    LogCapture log;
    ModuleInstance::LoadProjectInstances(*m_scene, read->FindDir(QStringLiteral("Instances")));
    QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));

    // The same modules in the same order, with their trees, materials, positions, lamps and ids.
    QCOMPARE(TopLevelIds(*m_scene), ids);
    QCOMPARE(int(m_scene->AllInstances().size()), all);
    for (int i = 0; i < ids.size(); ++i) {
        const ModuleInstance* instance = m_scene->TopLevelInstances().at(i);
        const std::unique_ptr<ValDir> config(instance->GetConfig(nullptr));
        QCOMPARE(Bytes(config.get()), configs.at(i));
        QVERIFY(instance->m_worldTransform == transforms.at(i));
    }
    ModuleInstance* cabinet = m_scene->TopLevelInstances().first();
    QCOMPARE(At(cabinet, QStringLiteral("дверь"))->m_posId, 1);
    QVERIFY(Near(At(cabinet, QStringLiteral("дверь"))->m_localTransform,
        At(cabinet, QStringLiteral("дверь"))->m_pSlot->GetPositionTransform(1)));
    QVERIFY(At(cabinet, QStringLiteral("свет"))->m_lightOn);
    QCOMPARE(DrawnMaterial(cabinet, QStringLiteral("Корпус")), Material::Find(QStringLiteral("Дуб.tvm")));

    // Written again, the same bytes.
    QCOMPARE(Bytes(SaveScene(*m_scene).get()), saved);
}

void TestProjectInstances::theRoomLampStaysOut()
{
    auto* roomLamp
        = new ModuleInstance(*m_scene, SceneCatalogue::Get(LampPath), nullptr, Mat34::Translation(Vec3(3, 2, 2.8f)));
    roomLamp->m_persistent = false;
    auto* shelf = new ModuleInstance(*m_scene, SceneCatalogue::Get(ShelfPath), nullptr, Mat34());
    const std::unique_ptr<ValDir> root = SaveScene(*m_scene);
    const ValDir* instances = root->FindDir(QStringLiteral("Instances"));
    QCOMPARE(instances->GetChildCount(), 1);
    const ValDir* entry = instances->GetFirstChildDir();
    QCOMPARE(entry->GetName(), shelf->m_uuid.toString());
    QCOMPARE(entry->GetUnicodeString(QStringLiteral("module"), QString()), ShelfPath);
    QCOMPARE(entry->GetBinary(QStringLiteral("transform")), TransformBytes(Mat34()));
    const ValDir* config = entry->FindDir(QStringLiteral("Config"));
    QVERIFY(config);
    QCOMPARE(config->GetUnicodeString(QStringLiteral("uuid"), QString()), shelf->m_uuid.toString());
}

void TestProjectInstances::twoInstancesWithOneIdSaveOnce()
{
    auto* first = new ModuleInstance(*m_scene, SceneCatalogue::Get(ShelfPath), nullptr, Mat34());
    auto* second
        = new ModuleInstance(*m_scene, SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(1, 0, 0)));
    second->m_uuid = first->m_uuid;
    LogCapture log;
    const std::unique_ptr<ValDir> root = SaveScene(*m_scene);
    QCOMPARE(root->FindDir(QStringLiteral("Instances"))->GetChildCount(), 1);
    // Debug lines: kept in the log file only when asked.
    QCOMPARE(log.Lines(),
        QStringList({ first->m_uuid.toString(), first->m_uuid.toString(), QStringLiteral("       - found") }));
}

void TestProjectInstances::damagedInstances_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("topLevel");
    QTest::addColumn<int>("all");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("logged");

    // Undamaged: the cabinet with door, handle, shelf and lamp, and a shelf on its own.
    QTest::newRow("undamaged") << "none" << 2 << 6 << 0 << "";
    QTest::newRow("10,000 levels of a module in itself")
        << "chain" << 1 << ModuleInstance::MaxNesting + 1 << 0 << "вложены глубже 32 уровней";
    QTest::newRow("two entries with one uuid") << "duplicate uuid" << 2 << 6 << 0 << "уже есть у другого модуля";
    QTest::newRow("an element with another entry's uuid")
        << "duplicate element uuid" << 2 << 6 << 0 << "уже есть у другого модуля";
    QTest::newRow("47-byte transform") << "47 bytes" << 2 << 6 << 0 << "длиной 47 байт вместо 48";
    QTest::newRow("NaN in the transform") << "NaN" << 2 << 6 << 0 << "нечисловые значения";
    QTest::newRow("infinity in the transform") << "infinity" << 2 << 6 << 0 << "нечисловые значения";
    QTest::newRow("placed 10^30 m away") << "far away" << 2 << 6 << 0 << "вне допустимых пределов";
    QTest::newRow("scaled 10^30 times") << "huge scale" << 2 << 6 << 0 << "вне допустимых пределов";
    QTest::newRow("no transform") << "no transform" << 2 << 6 << 0 << "нет значения transform";
    // Entries that cannot be placed are kept and saved again.
    QTest::newRow("unknown module") << "unknown module" << 1 << 1 << 1
                                    << "Загрузка проекта: ссылка на несуществующий в базе модуль Корпуса/Нет.module";
    QTest::newRow("module path as an 8-bit string")
        << "8-bit module" << 1 << 1 << 1 << "несуществующий в базе модуль";
    QTest::newRow("empty entry") << "empty entry" << 2 << 6 << 1 << "несуществующий в базе модуль";
    QTest::newRow("no Config") << "no Config" << 2 << 2 << 0 << "нет папки Config";
    QTest::newRow("Config without Slots") << "no Slots" << 2 << 2 << 0 << "";
    QTest::newRow("slot position 7") << "posId 7" << 2 << 6 << 0 << "задаёт положение 7, взято 0";
    QTest::newRow("uuid that is no uuid") << "bad uuid" << 2 << 6 << 0 << "неверный идентификатор \"не uuid\"";
    QTest::newRow("element its slot does not take")
        << "wrong element" << 2 << 4 << 0 << "Поиск в группе модулей несуществующего модуля \"Полка.module\"";
}

void TestProjectInstances::damagedInstances()
{
    QFETCH(QString, damage);
    QFETCH(int, topLevel);
    QFETCH(int, all);
    QFETCH(int, kept);
    QFETCH(QString, logged);

    // The healthy folder, written by the scene itself.
    auto* cabinet = new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Translation(Vec3(1, 0, 0)));
    const QUuid doorId = At(cabinet, QStringLiteral("дверь"))->m_uuid;
    Paint(new ModuleInstance(*m_scene, SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(3, 0, 0))));
    std::unique_ptr<ValDir> root = SaveScene(*m_scene);
    m_scene->Clear();
    ValDir* instances = root->FindDir(QStringLiteral("Instances"));
    ValDir* cabinetEntry = EntryOf(instances, CabinetPath);
    ValDir* shelfEntry = EntryOf(instances, ShelfPath);
    ValDir* cabinetConfig = cabinetEntry->FindDir(QStringLiteral("Config"));
    ValDir* doorConfig = cabinetConfig->FindDir(QStringLiteral("Children"))->FindDir(QStringLiteral("дверь"));
    const QString transform = QStringLiteral("transform");
    QStringList notFound;
    QStringList* collect = nullptr;

    if (damage == QLatin1String("chain")) {
        instances->Clear();
        AddChain(instances, 10000);
    } else if (damage == QLatin1String("duplicate uuid")) {
        shelfEntry->FindDir(QStringLiteral("Config"))
            ->SetUnicodeString(QStringLiteral("uuid"), cabinetConfig->GetUnicodeString(QStringLiteral("uuid"), {}));
    } else if (damage == QLatin1String("duplicate element uuid")) {
        shelfEntry->FindDir(QStringLiteral("Config"))->SetUnicodeString(QStringLiteral("uuid"), doorId.toString());
    } else if (damage == QLatin1String("47 bytes")) {
        cabinetEntry->SetBinary(transform, cabinetEntry->GetBinary(transform).left(47));
    } else if (damage == QLatin1String("NaN") || damage == QLatin1String("infinity")) {
        Mat34 m = Mat34::Translation(Vec3(1, 0, 0));
        m.m[damage == QLatin1String("NaN") ? 3 : 0] = damage == QLatin1String("NaN")
            ? std::numeric_limits<float>::quiet_NaN()
            : std::numeric_limits<float>::infinity();
        cabinetEntry->SetBinary(transform, TransformBytes(m));
    } else if (damage == QLatin1String("far away") || damage == QLatin1String("huge scale")) {
        Mat34 m = Mat34::Translation(Vec3(1, 0, 0));
        m.m[damage == QLatin1String("far away") ? 7 : 5] = 1e30f;
        cabinetEntry->SetBinary(transform, TransformBytes(m));
    } else if (damage == QLatin1String("no transform")) {
        cabinetEntry->RemoveValue(transform);
    } else if (damage == QLatin1String("unknown module")) {
        cabinetEntry->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Корпуса/Нет.module"));
        collect = &notFound;
    } else if (damage == QLatin1String("8-bit module")) {
        SetText(cabinetEntry, QStringLiteral("module"), CabinetPath);
    } else if (damage == QLatin1String("empty entry")) {
        instances->NewDir(QStringLiteral("{пусто}"));
    } else if (damage == QLatin1String("no Config")) {
        delete cabinetConfig;
    } else if (damage == QLatin1String("no Slots")) {
        delete cabinetConfig->FindDir(QStringLiteral("Slots"));
    } else if (damage == QLatin1String("posId 7")) {
        doorConfig->SetInt(QStringLiteral("posId"), 7);
    } else if (damage == QLatin1String("bad uuid")) {
        doorConfig->SetUnicodeString(QStringLiteral("uuid"), QStringLiteral("не uuid"));
    } else if (damage == QLatin1String("wrong element")) {
        cabinetConfig->FindDir(QStringLiteral("Slots"))
            ->SetUnicodeString(QStringLiteral("дверь"), QStringLiteral("Полка"));
    }

    LogCapture log;
    ModuleInstance::LoadProjectInstances(*m_scene, instances, collect);
    QCOMPARE(int(m_scene->TopLevelInstances().size()), topLevel);
    QCOMPARE(int(m_scene->AllInstances().size()), all);
    if (logged.isEmpty())
        QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));
    else
        QVERIFY2(log.Has(logged), qPrintable(log.Lines().join(QLatin1Char('\n'))));

    // Every id is unique, so every module is saved again, and so is every entry kept.
    QSet<QUuid> ids;
    for (const ModuleInstance* instance : m_scene->AllInstances())
        ids.insert(instance->m_uuid);
    QCOMPARE(int(ids.size()), all);
    QCOMPARE(m_scene->KeptEntries().Count(), kept);
    QCOMPARE(SaveScene(*m_scene)->FindDir(QStringLiteral("Instances"))->GetChildCount(), topLevel + kept);

    if (ModuleInstance* loaded = FirstOf(*m_scene, CabinetPath)) {
        const bool badTransform = damage == QLatin1String("47 bytes") || damage == QLatin1String("NaN")
            || damage == QLatin1String("infinity") || damage == QLatin1String("no transform")
            || damage == QLatin1String("far away") || damage == QLatin1String("huge scale");
        // A transform that cannot be used places the module unturned at the origin, to be told.
        QVERIFY(loaded->m_worldTransform == (badTransform ? Mat34::Identity : Mat34::Translation(Vec3(1, 0, 0))));
        const QString repairs = m_scene->Repairs().Text();
        QVERIFY2(repairs.contains(CabinetPath + QStringLiteral(" — 1 шт.")) == badTransform, qPrintable(repairs));
        QVERIFY2(badTransform || repairs.isEmpty(), qPrintable(repairs));
        if (damage == QLatin1String("posId 7"))
            QCOMPARE(At(loaded, QStringLiteral("дверь"))->m_posId, 0);
        if (damage == QLatin1String("no Slots")) {
            // Without slots nothing is mounted, but the materials still apply.
            QCOMPARE(loaded->m_matGroups.value(QStringLiteral("Корпус")), QStringLiteral("Дуб"));
            QVERIFY(fixture::SoftCheckCount("module_instance_config.cpp") > 0);
        }
    }
    // The entry read first keeps the id (the folder lists the shelf first); the door gets a new one.
    if (damage == QLatin1String("duplicate element uuid"))
        QCOMPARE(ModuleInstance::FindById(*m_scene, doorId), FirstOf(*m_scene, ShelfPath));
    if (damage == QLatin1String("unknown module"))
        QCOMPARE(notFound, QStringList({ QStringLiteral("Корпуса/Нет.module") }));
    // The message names the module as the entry stores it.
    if (damage == QLatin1String("8-bit module"))
        QCOMPARE(m_scene->KeptEntries().GetModules(), QStringList { CabinetPath });
    if (damage == QLatin1String("empty entry"))
        QCOMPARE(m_scene->KeptEntries().GetModules(), QStringList { QString() });
}

void TestProjectInstances::eachLoadListsWhatItLacks_data()
{
    QTest::addColumn<bool>("keepLoaded");
    QTest::newRow("modules unloaded between the loads") << false;
    // As while the browser or a drag holds them: the second load builds no slot anew.
    QTest::newRow("modules kept loaded") << true;
}

// Two projects read one after the other: each list names what its own project lacks, the missing
// module of the first does not carry over, and the cabinet's missing slot group is named again.
void TestProjectInstances::eachLoadListsWhatItLacks()
{
    QFETCH(bool, keepLoaded);
    std::unique_ptr<KeepUnusedModulesLoaded> keep;
    if (keepLoaded)
        keep = std::make_unique<KeepUnusedModulesLoaded>();
    ValDir* cabinetEntry = m_catalogue->GetModulesFolder()->FindDir(QStringLiteral("Корпуса"))->FindDir(
        QStringLiteral("Шкаф.module"));
    SceneCatalogue::AddSlot(cabinetEntry, QStringLiteral("окно"), QStringLiteral("Окна"), Vec3(0, 0, 0));

    new ModuleInstance(*m_scene, SceneCatalogue::Get(CabinetPath), nullptr, Mat34::Translation(Vec3(1, 0, 0)));
    new ModuleInstance(*m_scene, SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(3, 0, 0)));
    const std::unique_ptr<ValDir> first = SaveScene(*m_scene);
    const std::unique_ptr<ValDir> second(first->Clone());
    EntryOf(first->FindDir(QStringLiteral("Instances")), ShelfPath)
        ->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Полки/Нет.module"));
    m_scene->Clear();

    LogCapture log;
    const QString group = QStringLiteral("(группа) Окна");
    QStringList lacks;
    ModuleInstance::LoadProjectInstances(*m_scene, first->FindDir(QStringLiteral("Instances")), &lacks);
    lacks.sort();
    QCOMPARE(lacks, (QStringList{group, QStringLiteral("Полки/Нет.module")}));
    m_scene->Clear();
    QCOMPARE(SceneCatalogue::Get(CabinetPath)->IsLoaded(), keepLoaded);

    lacks.clear();
    ModuleInstance::LoadProjectInstances(*m_scene, second->FindDir(QStringLiteral("Instances")), &lacks);
    QCOMPARE(lacks, QStringList{group});
    QCOMPARE(int(m_scene->TopLevelInstances().size()), 2);
    m_scene->Clear();
}

void TestProjectInstances::everyTruncationAndByteFlips()
{
    Furnish();
    const QByteArray saved = Bytes(SaveScene(*m_scene).get());
    m_scene->Clear();

    LogCapture quiet;
    int loaded = 0;
    auto tryLoad = [this, &loaded](const QByteArray& bytes) {
        const std::unique_ptr<ValDir> root = Read(bytes);
        if (root) {
            if (ValDir* instances = root->FindDir(QStringLiteral("Instances"))) {
                ModuleInstance::LoadProjectInstances(*m_scene, instances);
                ++loaded;
            }
            SaveScene(*m_scene);
        }
        m_scene->Clear();
    };
    for (int size = 0; size < saved.size(); ++size)
        tryLoad(saved.left(size));
    QRandomGenerator random(20240613);
    for (int i = 0; i < 1500; ++i) {
        QByteArray damaged = saved;
        const int at = random.bounded(int(damaged.size()));
        damaged[at] = char(damaged.at(at) ^ char(1 + random.bounded(255)));
        tryLoad(damaged);
    }
    // Most flips land in values and still load (with a checksum warning).
    QVERIFY(loaded > 500);
}

void TestProjectInstances::entriesOfMissingModulesKept()
{
    // The furnished scene as a file holds it after the catalogue lost the cabinet: both cabinets
    // name the missing module, and one more entry names none.
    Furnish();
    const std::unique_ptr<ValDir> written = SaveScene(*m_scene);
    m_scene->Clear();
    const QString missing = QStringLiteral("Корпуса/Снят.module");
    ValDir* writtenInstances = written->FindDir(QStringLiteral("Instances"));
    for (ValDir* entry = writtenInstances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        if (entry->GetUnicodeString(QStringLiteral("module"), QString()) == CabinetPath)
            entry->SetUnicodeString(QStringLiteral("module"), missing);
    }
    ValDir* bare = writtenInstances->NewDir(QStringLiteral("{без модуля}"));
    bare->SetInt(QStringLiteral("posId"), 1);
    bare->NewDir(QStringLiteral("a"));
    bare->NewDir(QStringLiteral("b"))->NewDir(QStringLiteral("c"));
    const std::unique_ptr<ValDir> file = Read(Bytes(written.get()));
    QVERIFY(file);
    ValDir* instances = file->FindDir(QStringLiteral("Instances"));
    // The entries that cannot be placed, in the folder's order; the cabinets' entries hold
    // folders of several children, so a copy that turned them round would show.
    QList<QPair<QString, QByteArray>> unplaced;
    QStringList modules;
    for (const ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        const QString module = entry->GetUnicodeString(QStringLiteral("module"), QString());
        if (module == missing || module.isEmpty()) {
            unplaced << qMakePair(entry->GetName(), TreeBytes(entry));
            modules << module;
        }
    }
    QCOMPARE(unplaced.size(), 3);

    const QList<QPair<QString, QByteArray>> asRead = EntryBytes(instances);

    LogCapture log;
    ModuleInstance::LoadProjectInstances(*m_scene, instances);
    QCOMPARE(int(m_scene->TopLevelInstances().size()), 2);
    QCOMPARE(m_scene->KeptEntries().Count(), 3);
    QCOMPARE(m_scene->KeptEntries().GetModules(), modules);
    QVERIFY(log.Has(QStringLiteral("несуществующий в базе модуль ") + missing));

    // Saved: every entry as the file held it, the kept ones in their places.
    auto savedEntries
        = [this]() { return EntryBytes(Read(Bytes(SaveScene(*m_scene).get()))->FindDir(QStringLiteral("Instances"))); };
    // The kept entries among them, in their order.
    auto keptOf = [&unplaced](const QList<QPair<QString, QByteArray>>& entries) {
        QList<QPair<QString, QByteArray>> kept;
        for (const auto& entry : entries) {
            if (unplaced.contains(entry))
                kept << entry;
        }
        return kept;
    };
    const QList<QPair<QString, QByteArray>> saved = savedEntries();
    QCOMPARE(saved, asRead);
    // Saving again writes them again.
    QCOMPARE(savedEntries(), saved);

    // Deleting the other furniture, undone and done again, leaves them alone.
    QUndoStack& stack = m_scene->UndoStack();
    while (!m_scene->TopLevelInstances().isEmpty()) {
        ModuleInstance* instance = m_scene->TopLevelInstances().first();
        auto* command = new Undo::DeleteTopLevelInstance(QStringLiteral("delete"), instance);
        delete instance;
        Undo::Push(command);
    }
    QCOMPARE(savedEntries(), unplaced);
    while (stack.canUndo())
        stack.undo();
    QCOMPARE(int(m_scene->TopLevelInstances().size()), 2);
    QCOMPARE(savedEntries().size(), 5);
    QCOMPARE(keptOf(savedEntries()), unplaced);
    stack.redo();
    QCOMPARE(savedEntries().size(), 4);
    QCOMPARE(keptOf(savedEntries()), unplaced);

    // Read back with the same catalogue, they are kept again: nothing wears off over saves.
    const std::unique_ptr<ValDir> again = Read(Bytes(SaveScene(*m_scene).get()));
    m_scene->Clear();
    QCOMPARE(m_scene->KeptEntries().Count(), 0);
    QVERIFY(m_scene->KeptEntries().MissingModulesText().isEmpty());
    QCOMPARE(SaveScene(*m_scene)->FindDir(QStringLiteral("Instances"))->GetChildCount(), 0);
    ModuleInstance::LoadProjectInstances(*m_scene, again->FindDir(QStringLiteral("Instances")));
    QCOMPARE(m_scene->KeptEntries().GetModules(), modules);
    QCOMPARE(savedEntries(), EntryBytes(again->FindDir(QStringLiteral("Instances"))));
    QCOMPARE(keptOf(savedEntries()), unplaced);

    // Another project's scene keeps and writes only its own: the same file read there too, this
    // one cleared, the other still writes every entry.
    SceneManager other;
    ModuleInstance::LoadProjectInstances(other, again->FindDir(QStringLiteral("Instances")));
    QCOMPARE(other.KeptEntries().GetModules(), modules);
    m_scene->Clear();
    QCOMPARE(m_scene->KeptEntries().Count(), 0);
    QCOMPARE(SaveScene(*m_scene)->FindDir(QStringLiteral("Instances"))->GetChildCount(), 0);
    QCOMPARE(EntryBytes(Read(Bytes(SaveScene(other).get()))->FindDir(QStringLiteral("Instances"))),
        EntryBytes(again->FindDir(QStringLiteral("Instances"))));
}

void TestProjectInstances::keptInPlace_data()
{
    // The furnished scene's file holds the second cabinet, the module without a mesh, the floor
    // lamp and the first cabinet, in that order. Its modules or elements go missing from the
    // catalogue: the entries at these places of "Instances", and in the entry at owner (-1 none)
    // the element of this slot path ("/" steps down).
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("slot");

    const QString none;
    const int cabinet = 3;
    const int floorLamp = 2;
    QTest::newRow("first entry") << QList<int> { 0 } << -1 << none;
    QTest::newRow("middle entry") << QList<int> { 2 } << -1 << none;
    QTest::newRow("last entry") << QList<int> { 3 } << -1 << none;
    QTest::newRow("first and last entries") << QList<int> { 0, 3 } << -1 << none;
    QTest::newRow("two entries side by side") << QList<int> { 1, 2 } << -1 << none;
    QTest::newRow("every entry") << QList<int> { 0, 1, 2, 3 } << -1 << none;
    QTest::newRow("nested: the first slot") << QList<int>() << cabinet << QStringLiteral("дверь");
    QTest::newRow("nested: a middle slot") << QList<int>() << cabinet << QStringLiteral("полка");
    QTest::newRow("nested: a slot of a slot") << QList<int>() << cabinet << QStringLiteral("дверь/ручка");
    // Light elements: the cabinet is lit by the lamp in its last slot, the floor lamp by its lamp.
    QTest::newRow("nested: the last slot, a lamp") << QList<int>() << cabinet << QStringLiteral("свет");
    QTest::newRow("the floor lamp's lamp") << QList<int>() << floorLamp << QStringLiteral("лампа");
    QTest::newRow("an entry and a lamp") << QList<int> { 1 } << floorLamp << QStringLiteral("лампа");
}

void TestProjectInstances::keptInPlace()
{
    QFETCH(QList<int>, entries);
    QFETCH(int, owner);
    QFETCH(QString, slot);

    Furnish();
    const std::unique_ptr<ValDir> written = SaveScene(*m_scene);
    m_scene->Clear();
    ValDir* writtenInstances = written->FindDir(QStringLiteral("Instances"));
    QCOMPARE(writtenInstances->GetChildCount(), 4);
    QString ownerName;
    int index = 0;
    for (ValDir* entry = writtenInstances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir(), ++index) {
        if (entries.contains(index))
            entry->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Снятые/%1.module").arg(index));
        if (index != owner)
            continue;
        ownerName = entry->GetName();
        ValDir* level = entry->FindDir(QStringLiteral("Config"));
        const QStringList steps = slot.split(QLatin1Char('/'));
        for (int i = 0; i + 1 < steps.size(); ++i)
            level = level->FindDir(QStringLiteral("Children"))->FindDir(steps.at(i));
        ValDir* slotValues = level->FindDir(QStringLiteral("Slots"));
        const QString element = slotValues->GetUnicodeString(steps.last(), QString());
        QVERIFY(!element.isEmpty());
        // The element's own folder stays, with folders of several children each.
        QVERIFY(level->FindDir(QStringLiteral("Children"))->FindDir(steps.last()));
        slotValues->SetUnicodeString(steps.last(), element + QStringLiteral("Снят"));
    }
    const QByteArray file = Bytes(written.get());
    const std::unique_ptr<ValDir> read = Read(file);
    QVERIFY(read);

    LogCapture log;
    ModuleInstance::LoadProjectInstances(*m_scene, read->FindDir(QStringLiteral("Instances")));
    QCOMPARE(m_scene->KeptEntries().Count(), int(entries.size()));
    QCOMPARE(m_scene->KeptEntries().GetElements().size(), owner < 0 ? 0 : 1);

    // Saved, the file comes back byte for byte: the kept entries in their places, the lamps that
    // lost their light element still switched on.
    QCOMPARE(Bytes(SaveScene(*m_scene).get()), file);
    QCOMPARE(Bytes(SaveScene(*m_scene).get()), file);

    if (owner >= 0) {
        // The switch of the lamp stands for the element kept in it: off is saved as off.
        ModuleInstance* top = ModuleInstance::FindById(*m_scene, QUuid(ownerName));
        QVERIFY(top && top->IsLightOn());
        top->SetLightOn(false);
        QVERIFY(!top->IsLightOn());
        const std::unique_ptr<ValDir> off = SaveScene(*m_scene);
        const ValDir* entry = off->FindDir(QStringLiteral("Instances"))->FindDir(ownerName);
        QVERIFY(!entry->FindDir(QStringLiteral("Config"))->GetBool(QStringLiteral("lightOn"), true));
        top->SetLightOn(true);
        QCOMPARE(Bytes(SaveScene(*m_scene).get()), file);
    }
    if (m_scene->TopLevelInstances().isEmpty())
        return;

    // The order of the entry names a save writes.
    auto savedNames = [this]() {
        QStringList names;
        const std::unique_ptr<ValDir> saved = SaveScene(*m_scene);
        for (const ValDir* entry = saved->FindDir(QStringLiteral("Instances"))->GetFirstChildDir(); entry;
             entry = entry->GetNextSiblingDir())
            names << entry->GetName();
        return names;
    };
    // Furniture deleted: the others keep their order, the kept entries among them.
    QStringList expected = savedNames();
    ModuleInstance* gone = m_scene->TopLevelInstances().first();
    QVERIFY(expected.removeOne(gone->m_uuid.toString()));
    delete gone;
    QCOMPARE(savedNames(), expected);
    // Furniture added: it comes first, as new furniture always does; the rest stays as it was.
    auto* added = new ModuleInstance(*m_scene, SceneCatalogue::Get(EmptyPath), nullptr, Mat34());
    expected.prepend(added->m_uuid.toString());
    QCOMPARE(savedNames(), expected);
}

void TestProjectInstances::elementsOfMissingModulesKept()
{
    // The furnished scene as a file holds it after the catalogue lost elements: the first
    // cabinet's shelf names a module that is gone, its door's handle too (a slot of a slot), and
    // it fills a slot the cabinet no longer has with an element that holds one of its own.
    Furnish();
    const std::unique_ptr<ValDir> written = SaveScene(*m_scene);
    m_scene->Clear();
    ValDir* cabinet = EntryOf(written->FindDir(QStringLiteral("Instances")), CabinetPath);
    QVERIFY(cabinet);
    ValDir* config = cabinet->FindDir(QStringLiteral("Config"));
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    slotValues->SetUnicodeString(QStringLiteral("полка"), QStringLiteral("Снятая"));
    children->FindDir(QStringLiteral("дверь"))
        ->FindDir(QStringLiteral("Slots"))
        ->SetUnicodeString(QStringLiteral("ручка"), QStringLiteral("Старая"));
    slotValues->SetUnicodeString(QStringLiteral("антресоль"), QStringLiteral("Антресоль"));
    ValDir* loft = children->NewDir(QStringLiteral("антресоль"));
    loft->SetInt(QStringLiteral("posId"), 1);
    loft->NewDir(QStringLiteral("MatGroups"))->SetUnicodeString(QStringLiteral("Корпус"), QStringLiteral("Бук"));
    loft->NewDir(QStringLiteral("Slots"))->SetUnicodeString(QStringLiteral("дверца"), QStringLiteral("Дверца"));
    loft->NewDir(QStringLiteral("Children"))->NewDir(QStringLiteral("дверца"))->SetInt(QStringLiteral("posId"), 0);

    // The kept parts as a file holds them: each slot's value and its element's folder.
    const QStringList keptPaths { QStringLiteral("полка"), QStringLiteral("антресоль"), QStringLiteral("дверь/ручка") };
    // The cabinet's entry: the one that fills the slot the cabinet lacks (both cabinets are
    // saved, in an order of their own).
    auto cabinetEntry = [](const ValDir* root) -> const ValDir* {
        const ValDir* instances = root->FindDir(QStringLiteral("Instances"));
        for (const ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
            const ValDir* config = entry->FindDir(QStringLiteral("Config"));
            const ValDir* slotValues = config ? config->FindDir(QStringLiteral("Slots")) : nullptr;
            if (slotValues && slotValues->HasValue(QStringLiteral("антресоль")))
                return entry;
        }
        return nullptr;
    };
    auto keptParts = [&keptPaths, &cabinetEntry](const ValDir* root) {
        QList<QByteArray> parts;
        const ValDir* entry = cabinetEntry(root);
        if (!entry)
            return parts;
        for (const QString& path : keptPaths) {
            const ValDir* level = entry->FindDir(QStringLiteral("Config"));
            const QStringList steps = path.split(QLatin1Char('/'));
            for (int i = 0; i + 1 < steps.size() && level; ++i) {
                const ValDir* children = level->FindDir(QStringLiteral("Children"));
                level = children ? children->FindDir(steps.at(i)) : nullptr;
            }
            const ValDir* slotValues = level ? level->FindDir(QStringLiteral("Slots")) : nullptr;
            const ValDir* children = level ? level->FindDir(QStringLiteral("Children")) : nullptr;
            if (!slotValues || !children)
                return QList<QByteArray>();
            const ValDir* element = children->FindDir(steps.last());
            parts << slotValues->GetValues().value(steps.last()).Bytes()
                  << (element ? TreeBytes(element) : QByteArray());
        }
        return parts;
    };
    const std::unique_ptr<ValDir> file = Read(Bytes(written.get()));
    const QList<QByteArray> before = keptParts(file.get());
    QCOMPARE(before.size(), 6);

    LogCapture log;
    ModuleInstance::LoadProjectInstances(*m_scene, file->FindDir(QStringLiteral("Instances")));
    QVERIFY(log.Has(QStringLiteral("элемент \"Снятая\", которого нет в базе")));
    QCOMPARE(m_scene->KeptEntries().Count(), 0);
    const QStringList elements {
        QStringLiteral("Антресоль (слот антресоль модуля ") + CabinetPath + QLatin1Char(')'),
        QStringLiteral("Снятая (слот полка модуля ") + CabinetPath + QLatin1Char(')'),
        QStringLiteral("Старая (слот ручка модуля ") + DoorPath + QLatin1Char(')'),
    };
    QStringList found = m_scene->KeptEntries().GetElements();
    found.sort();
    QCOMPARE(found, elements);
    const QString text = m_scene->KeptEntries().MissingModulesText();
    for (const QString& element : elements)
        QVERIFY2(text.contains(element + QStringLiteral(" — 1 шт.")), qPrintable(text));

    // Saved and read back: every kept part as it was, again and again.
    QCOMPARE(keptParts(Read(Bytes(SaveScene(*m_scene).get())).get()), before);
    QCOMPARE(keptParts(Read(Bytes(SaveScene(*m_scene).get())).get()), before);

    // A configuration taken and given back (undo of a change) keeps them too.
    ModuleInstance* loaded = nullptr;
    for (ModuleInstance* instance : m_scene->TopLevelInstances()) {
        if (instance->m_keptElements.size() == 2)
            loaded = instance;
    }
    QVERIFY(loaded && !At(loaded, QStringLiteral("полка")));
    {
        const std::unique_ptr<ValDir> own(loaded->GetConfig(nullptr));
        loaded->SetConfig(own.get(), true);
    }
    QCOMPARE(keptParts(Read(Bytes(SaveScene(*m_scene).get())).get()), before);
    QCOMPARE(m_scene->KeptEntries().GetElements().size(), 3);

    // A shelf the user puts in the slot replaces what was kept there; the rest stays.
    new ModuleInstance(loaded, SceneCatalogue::Get(ShelfPath), loaded->m_pModule->GetSlot(QStringLiteral("полка")),
        nullptr);
    QCOMPARE(m_scene->KeptEntries().GetElements().size(), 2);
    const std::unique_ptr<ValDir> after = Read(Bytes(SaveScene(*m_scene).get()));
    const ValDir* afterEntry = cabinetEntry(after.get());
    QVERIFY(afterEntry);
    const ValDir* afterConfig = afterEntry->FindDir(QStringLiteral("Config"));
    QCOMPARE(afterConfig->FindDir(QStringLiteral("Slots"))->GetUnicodeString(QStringLiteral("полка"), QString()),
        QStringLiteral("Полка"));
    QCOMPARE(TreeBytes(afterConfig->FindDir(QStringLiteral("Children"))->FindDir(QStringLiteral("антресоль"))),
        before.at(3));
}

// A project whose cabinet names thousands of elements the catalogue cannot mount: each reading of
// its configuration (the open, an undo) logs one line, which names a few and counts the rest, and
// every element is kept for the file.
void TestProjectInstances::manyUnmountedElementsLogOneLine()
{
    constexpr int Lacked = 3000;
    Furnish();
    const std::unique_ptr<ValDir> written = SaveScene(*m_scene);
    m_scene->Clear();
    ValDir* instances = written->FindDir(QStringLiteral("Instances"));
    // One cabinet only, so that the lines are those of one configuration.
    QCOMPARE(KeepOneCabinet(instances), 2);
    ValDir* cabinet = EntryOf(instances, CabinetPath);
    QVERIFY(cabinet);
    ValDir* config = cabinet->FindDir(QStringLiteral("Config"));
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    slotValues->SetUnicodeString(QStringLiteral("полка"), QStringLiteral("Снятая"));
    for (int i = 0; i < Lacked; ++i) {
        const QString slot = QStringLiteral("слот%1").arg(i, 5, 10, QLatin1Char('0'));
        slotValues->SetUnicodeString(slot, QStringLiteral("Элемент%1").arg(i));
        // Every other element with its own folder, as a file holds a configured one.
        if (i % 2 == 0)
            children->NewDir(slot)->SetInt(QStringLiteral("posId"), 1);
    }

    const QString line = CabinetPath + QStringLiteral(" - не поставлено элементов: %1;").arg(Lacked + 1);
    // Besides the one line, at most one for each slot the cabinet has (the search of its group
    // for the shelf that is gone): bounded by the catalogue, not by the file.
    const int cabinetSlots = int(SceneCatalogue::Get(CabinetPath)->GetSlots().size());
    auto onlyLine = [&line, cabinetSlots](const LogCapture& log) {
        const QStringList problems = log.WarningsAndErrors();
        const QStringList lines = problems.filter(line);
        return lines.size() == 1 && problems.size() <= 1 + cabinetSlots
            && lines.first().contains(QStringLiteral("и ещё %1").arg(Lacked + 1 - ModuleInstance::MaxListedUnmounted));
    };
    ModuleInstance* loaded = nullptr;
    {
        LogCapture log;
        ModuleInstance::LoadProjectInstances(*m_scene, instances);
        QVERIFY2(onlyLine(log), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n')).left(2000)));
        QVERIFY(log.Has(QStringLiteral("в слоте \"полка\" элемент \"Снятая\", которого нет в базе")));
        loaded = FirstOf(*m_scene, CabinetPath);
        QVERIFY(loaded);
        QCOMPARE(loaded->m_keptElements.size(), Lacked + 1);
    }
    // A step on the cabinet and its undo, which gives the whole configuration back.
    QVERIFY(Undo::ChangeConfig::Record(Undo::MyCommand::StepText(Undo::Step::MountElement), loaded,
        [loaded]() { At(loaded, QStringLiteral("дверь"))->SetSlotPosition(1 - At(loaded, QStringLiteral("дверь"))->GetPosId()); }));
    {
        LogCapture log;
        m_scene->UndoStack().undo();
        QVERIFY2(onlyLine(log), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n')).left(2000)));
    }
    QCOMPARE(loaded->m_keptElements.size(), Lacked + 1);
    // Saved, each element is there with its folder.
    const std::unique_ptr<ValDir> saved = SaveScene(*m_scene);
    const ValDir* savedConfig
        = EntryOf(saved->FindDir(QStringLiteral("Instances")), CabinetPath)->FindDir(QStringLiteral("Config"));
    const ValDir* savedSlots = savedConfig->FindDir(QStringLiteral("Slots"));
    const ValDir* savedChildren = savedConfig->FindDir(QStringLiteral("Children"));
    int folders = 0;
    for (int i = 0; i < Lacked; ++i) {
        const QString slot = QStringLiteral("слот%1").arg(i, 5, 10, QLatin1Char('0'));
        QCOMPARE(savedSlots->GetUnicodeString(slot, QString()), QStringLiteral("Элемент%1").arg(i));
        if (savedChildren->FindDir(slot))
            ++folders;
    }
    QCOMPARE(folders, Lacked / 2);
}

// Elements the catalogue cannot mount, their folders among the placed ones in an order no sort
// gives: written back (the save, a configuration taken for a step and given back), each slot and
// folder is there, in the order the file had.
void TestProjectInstances::keptElementsKeepTheirOrder()
{
    constexpr int Lacked = 600;
    Furnish();
    const std::unique_ptr<ValDir> written = SaveScene(*m_scene);
    m_scene->Clear();
    ValDir* instances = written->FindDir(QStringLiteral("Instances"));
    // One cabinet, the same in the file read back as in the tree written.
    QCOMPARE(KeepOneCabinet(instances), 2);
    ValDir* config = EntryOf(instances, CabinetPath)->FindDir(QStringLiteral("Config"));
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    QVERIFY(children->GetChildCount() > 0);
    for (int i = 0; i < Lacked; ++i) {
        // A step through the slots that is prime to their number: every one once, in no sorted order.
        const int n = (i * 7919) % Lacked;
        const QString slot = QStringLiteral("слот%1").arg(n, 4, 10, QLatin1Char('0'));
        slotValues->SetUnicodeString(slot, QStringLiteral("Элемент%1").arg(n));
        // Two of every three with a folder, which holds a value of its own.
        if (n % 3 != 0)
            (new ValDir(children, slot))->SetInt(QStringLiteral("posId"), n % 2);
    }
    const std::unique_ptr<ValDir> file = Read(Bytes(written.get()));
    const auto order = [](const ValDir* root) {
        QStringList names;
        const ValDir* instances = root->FindDir(QStringLiteral("Instances"));
        const ValDir* entry = instances ? EntryOf(instances, CabinetPath) : nullptr;
        const ValDir* config = entry ? entry->FindDir(QStringLiteral("Config")) : nullptr;
        const ValDir* children = config ? config->FindDir(QStringLiteral("Children")) : nullptr;
        for (const ValDir* child = children ? children->GetFirstChildDir() : nullptr; child;
             child = child->GetNextSiblingDir())
            names << child->GetName() + QLatin1Char('=') + QString::number(child->GetInt(QStringLiteral("posId"), -1));
        return names;
    };
    const auto slotsOf = [](const ValDir* root) {
        const ValDir* instances = root->FindDir(QStringLiteral("Instances"));
        const ValDir* entry = instances ? EntryOf(instances, CabinetPath) : nullptr;
        const ValDir* config = entry ? entry->FindDir(QStringLiteral("Config")) : nullptr;
        const ValDir* values = config ? config->FindDir(QStringLiteral("Slots")) : nullptr;
        return values ? values->GetValues() : QMap<QString, Val>();
    };
    const QStringList before = order(file.get());
    QCOMPARE(before.size(), children->GetChildCount());
    const QMap<QString, Val> slotsBefore = slotsOf(file.get());
    QCOMPARE(slotsBefore.size(), slotValues->GetValues().size());

    ModuleInstance::LoadProjectInstances(*m_scene, file->FindDir(QStringLiteral("Instances")));
    ModuleInstance* loaded = FirstOf(*m_scene, CabinetPath);
    QVERIFY(loaded);
    QCOMPARE(loaded->m_keptElements.size(), Lacked);
    const auto same = [&](const ValDir* root) {
        const QMap<QString, Val> values = slotsOf(root);
        if (values.keys() != slotsBefore.keys())
            return false;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (Val::Compare(it.value(), slotsBefore.value(it.key())) != 0)
                return false;
        }
        return order(root) == before;
    };
    QVERIFY(same(Read(Bytes(SaveScene(*m_scene).get())).get()));
    // Taken and given back, as a step and its undo do.
    {
        const std::unique_ptr<ValDir> own(loaded->GetConfig(nullptr));
        loaded->SetConfig(own.get(), true);
    }
    QCOMPARE(loaded->m_keptElements.size(), Lacked);
    QVERIFY(same(Read(Bytes(SaveScene(*m_scene).get())).get()));
}

void TestProjectInstances::missingModulesText_data()
{
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("rows");
    // The module of the room's lamp when the room keeps it.
    QTest::addColumn<QString>("roomLamp");

    const QString cabinet = QStringLiteral("Корпуса/Снят.module");
    QTest::newRow("none") << QStringList() << QStringList() << QString();
    QTest::newRow("one") << QStringList { cabinet } << QStringList { cabinet + QStringLiteral(" — 1 шт.") }
                         << QString();
    QTest::newRow("the room's lamp alone")
        << QStringList() << QStringList { QStringLiteral("Свет/Старая.module (люстра комнаты) — 1 шт.") }
        << QStringLiteral("Свет/Старая.module");
    QTest::newRow("the room's lamp first")
        << QStringList { cabinet, QStringLiteral("Свет/Старая.module") }
        << QStringList { QStringLiteral("Свет/Старая.module (люстра комнаты) — 1 шт."),
               cabinet + QStringLiteral(" — 1 шт."), QStringLiteral("Свет/Старая.module — 1 шт.") }
        << QStringLiteral("Свет/Старая.module");
    QTest::newRow("each module once, counted, in the order met")
        << QStringList { cabinet, QStringLiteral("Полки/Старая.module"), cabinet }
        << QStringList { cabinet + QStringLiteral(" — 2 шт."), QStringLiteral("Полки/Старая.module — 1 шт.") }
        << QString();
    QTest::newRow("an entry naming no module")
        << QStringList { QString() } << QStringList { QStringLiteral("(модуль не указан) — 1 шт.") } << QString();
    // A file may hold anything: one line, taken literally, of bounded length.
    QTest::newRow("line breaks and placeholders")
        << QStringList { QStringLiteral("Корпуса/%2\r\n[ITEMS]%1.module") }
        << QStringList { QStringLiteral("Корпуса/%2  [ITEMS]%1.module — 1 шт.") } << QString();
    QTest::newRow("a very long path")
        << QStringList { QString(500, QLatin1Char('x')) }
        << QStringList { QString(159, QLatin1Char('x')) + QChar(0x2026) + QStringLiteral(" — 1 шт.") } << QString();
    QStringList many;
    QStringList listed;
    for (int i = 0; i < KeptProjectEntries::MaxListedModules + 5; ++i) {
        many << QStringLiteral("Снятые/%1.module").arg(i);
        if (i < KeptProjectEntries::MaxListedModules)
            listed << QStringLiteral("Снятые/%1.module — 1 шт.").arg(i);
    }
    listed << QStringLiteral("и ещё модулей: 5");
    QTest::newRow("more modules than are listed") << many << listed << QString();
}

void TestProjectInstances::missingModulesText()
{
    QFETCH(QStringList, modules);
    QFETCH(QStringList, rows);
    QFETCH(QString, roomLamp);

    ValDir instances(nullptr, QStringLiteral("Instances"));
    // Entries go in front: made last first, they are read in the table's order.
    for (int i = int(modules.size()) - 1; i >= 0; --i) {
        ValDir* entry = instances.NewDir(QUuid::createUuid().toString());
        if (!modules.at(i).isNull())
            entry->SetUnicodeString(QStringLiteral("module"), modules.at(i));
    }
    LogCapture quiet;
    ModuleInstance::LoadProjectInstances(*m_scene, &instances);
    QCOMPARE(m_scene->KeptEntries().Count(), int(modules.size()));
    const QString text = m_scene->KeptEntries().MissingModulesText(roomLamp);
    if (rows.isEmpty()) {
        QVERIFY(text.isEmpty());
        return;
    }
    QCOMPARE(text,
        QStringLiteral("В базе нет модулей, которые стоят в проекте:\n\n") + rows.join(QLatin1Char('\n'))
            + QStringLiteral("\n\nЭта мебель не показана, но она сохранена в файле проекта и при сохранении будет "
                             "записана в него без изменений."));
}

QTEST_MAIN(TestProjectInstances)
#include "test_project_instances.moc"
