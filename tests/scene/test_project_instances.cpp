#include "scene_fixture.h"

#include "ddval_file.h"
#include "module_instance.h"
#include "program_globals.h"
#include "slot.h"
#include "valdir.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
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
std::unique_ptr<ValDir> SaveScene()
{
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("root"));
    ModuleInstance::SaveProjectInstances(root->NewDir(QStringLiteral("Instances")));
    return root;
}

QList<QUuid> TopLevelIds()
{
    QList<QUuid> ids;
    for (const ModuleInstance* instance : std::as_const(g_topLevelInstances))
        ids << instance->m_uuid;
    return ids;
}

ModuleInstance* FirstOf(const QString& path)
{
    for (ModuleInstance* instance : std::as_const(g_topLevelInstances)) {
        if (instance->m_pModule->PeekPath() == path)
            return instance;
    }
    return nullptr;
}

ValDir* EntryOf(ValDir* instances, const QString& path)
{
    for (ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        if (entry->GetUnicodeString(QStringLiteral("module"), QString()) == path)
            return entry;
    }
    return nullptr;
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

private:
    // The furnished scene of the tests: a cabinet turned and moved with its door open and its
    // lamp lit, a floor lamp with a lamp in it, a module without a mesh, a second cabinet.
    void Furnish();

    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
};

void TestProjectInstances::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestProjectInstances::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
}

void TestProjectInstances::cleanup()
{
    g_notFoundModules = nullptr;
    m_catalogue.reset();
}

void TestProjectInstances::Furnish()
{
    ValDir* standard = m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт"));
    auto* cabinet = new ModuleInstance(SceneCatalogue::Get(CabinetPath), standard,
        Mat34::Translation(Vec3(1.0f, 2.0f, 0.0f)) * Mat34::RotationZ(0.3f));
    At(cabinet, QStringLiteral("дверь"))->SetSlotPosition(1);
    At(cabinet, QStringLiteral("свет"))->m_lightOn = true;
    const std::shared_ptr<Module> floorLamp = SceneCatalogue::Get(FloorLampPath);
    auto* lamp = new ModuleInstance(floorLamp, nullptr, Mat34::Translation(Vec3(5.0f, 3.0f, 0.0f)));
    new ModuleInstance(lamp, SceneCatalogue::Get(LampPath), floorLamp->GetSlot(QStringLiteral("лампа")), nullptr);
    Paint(lamp);
    lamp->SetLightOn(true);
    new ModuleInstance(SceneCatalogue::Get(EmptyPath), nullptr, Mat34::Translation(Vec3(0.5f, 0.5f, 0.0f)));
    auto* second = new ModuleInstance(SceneCatalogue::Get(CabinetPath), standard, Mat34::Translation(Vec3(3, 0, 0)));
    delete At(second, QStringLiteral("полка"));
}

void TestProjectInstances::roundTrip()
{
    Furnish();
    const QList<QUuid> ids = TopLevelIds();
    QList<QByteArray> configs;
    QList<Mat34> transforms;
    for (const ModuleInstance* instance : std::as_const(g_topLevelInstances)) {
        const std::unique_ptr<ValDir> config(instance->GetConfig(nullptr));
        configs << Bytes(config.get());
        transforms << instance->m_worldTransform;
    }
    const int all = int(g_allInstances.size());
    const QByteArray saved = Bytes(SaveScene().get());
    QVERIFY(!saved.isEmpty());

    ResetSceneState();
    const std::unique_ptr<ValDir> read = Read(saved);
    QVERIFY(read);
    LogCapture log;
    ModuleInstance::LoadProjectInstances(read->FindDir(QStringLiteral("Instances")));
    QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));

    // The same modules in the same order, with their trees, materials, positions, lamps and ids.
    QCOMPARE(TopLevelIds(), ids);
    QCOMPARE(int(g_allInstances.size()), all);
    for (int i = 0; i < ids.size(); ++i) {
        const ModuleInstance* instance = g_topLevelInstances.at(i);
        const std::unique_ptr<ValDir> config(instance->GetConfig(nullptr));
        QCOMPARE(Bytes(config.get()), configs.at(i));
        QVERIFY(instance->m_worldTransform == transforms.at(i));
    }
    ModuleInstance* cabinet = g_topLevelInstances.first();
    QCOMPARE(At(cabinet, QStringLiteral("дверь"))->m_posId, 1);
    QVERIFY(Near(At(cabinet, QStringLiteral("дверь"))->m_localTransform,
        At(cabinet, QStringLiteral("дверь"))->m_pSlot->GetPositionTransform(1)));
    QVERIFY(At(cabinet, QStringLiteral("свет"))->m_lightOn);
    QCOMPARE(DrawnMaterial(cabinet, QStringLiteral("Корпус")), Material::Find(QStringLiteral("Дуб.tvm")));

    // Written again, the same bytes.
    QCOMPARE(Bytes(SaveScene().get()), saved);
}

void TestProjectInstances::theRoomLampStaysOut()
{
    auto* roomLamp = new ModuleInstance(SceneCatalogue::Get(LampPath), nullptr, Mat34::Translation(Vec3(3, 2, 2.8f)));
    roomLamp->m_persistent = false;
    auto* shelf = new ModuleInstance(SceneCatalogue::Get(ShelfPath), nullptr, Mat34());
    const std::unique_ptr<ValDir> root = SaveScene();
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
    auto* first = new ModuleInstance(SceneCatalogue::Get(ShelfPath), nullptr, Mat34());
    auto* second = new ModuleInstance(SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(1, 0, 0)));
    second->m_uuid = first->m_uuid;
    LogCapture log;
    const std::unique_ptr<ValDir> root = SaveScene();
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
    QTest::addColumn<QString>("logged");

    // Undamaged: the cabinet with door, handle, shelf and lamp, and a shelf on its own.
    QTest::newRow("undamaged") << "none" << 2 << 6 << "";
    QTest::newRow("10,000 levels of a module in itself")
        << "chain" << 1 << ModuleInstance::MaxNesting + 1 << "вложены глубже 32 уровней";
    QTest::newRow("two entries with one uuid") << "duplicate uuid" << 2 << 6 << "уже есть у другого модуля";
    QTest::newRow("an element with another entry's uuid")
        << "duplicate element uuid" << 2 << 6 << "уже есть у другого модуля";
    QTest::newRow("47-byte transform") << "47 bytes" << 2 << 6 << "длиной 47 байт вместо 48";
    QTest::newRow("NaN in the transform") << "NaN" << 2 << 6 << "нечисловые значения";
    QTest::newRow("infinity in the transform") << "infinity" << 2 << 6 << "нечисловые значения";
    QTest::newRow("no transform") << "no transform" << 2 << 6 << "нет значения transform";
    QTest::newRow("unknown module") << "unknown module" << 1 << 1
                                    << "Загрузка проекта: ссылка на несуществующий в базе модуль Корпуса/Нет.module";
    QTest::newRow("module path as an 8-bit string") << "8-bit module" << 1 << 1 << "несуществующий в базе модуль";
    QTest::newRow("empty entry") << "empty entry" << 2 << 6 << "несуществующий в базе модуль";
    QTest::newRow("no Config") << "no Config" << 2 << 2 << "нет папки Config";
    QTest::newRow("Config without Slots") << "no Slots" << 2 << 2 << "";
    QTest::newRow("slot position 7") << "posId 7" << 2 << 6 << "задаёт положение 7, взято 0";
    QTest::newRow("uuid that is no uuid") << "bad uuid" << 2 << 6 << "неверный идентификатор \"не uuid\"";
    QTest::newRow("element its slot does not take")
        << "wrong element" << 2 << 4 << "Поиск в группе модулей несуществующего модуля \"Полка.module\"";
}

void TestProjectInstances::damagedInstances()
{
    QFETCH(QString, damage);
    QFETCH(int, topLevel);
    QFETCH(int, all);
    QFETCH(QString, logged);

    // The healthy folder, written by the scene itself.
    auto* cabinet = new ModuleInstance(SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Translation(Vec3(1, 0, 0)));
    const QUuid doorId = At(cabinet, QStringLiteral("дверь"))->m_uuid;
    Paint(new ModuleInstance(SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(3, 0, 0))));
    std::unique_ptr<ValDir> root = SaveScene();
    ResetSceneState();
    ValDir* instances = root->FindDir(QStringLiteral("Instances"));
    ValDir* cabinetEntry = EntryOf(instances, CabinetPath);
    ValDir* shelfEntry = EntryOf(instances, ShelfPath);
    ValDir* cabinetConfig = cabinetEntry->FindDir(QStringLiteral("Config"));
    ValDir* doorConfig = cabinetConfig->FindDir(QStringLiteral("Children"))->FindDir(QStringLiteral("дверь"));
    const QString transform = QStringLiteral("transform");
    QStringList notFound;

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
    } else if (damage == QLatin1String("no transform")) {
        cabinetEntry->RemoveValue(transform);
    } else if (damage == QLatin1String("unknown module")) {
        cabinetEntry->SetUnicodeString(QStringLiteral("module"), QStringLiteral("Корпуса/Нет.module"));
        g_notFoundModules = &notFound;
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
    ModuleInstance::LoadProjectInstances(instances);
    QCOMPARE(int(g_topLevelInstances.size()), topLevel);
    QCOMPARE(int(g_allInstances.size()), all);
    if (logged.isEmpty())
        QVERIFY2(log.WarningsAndErrors().isEmpty(), qPrintable(log.WarningsAndErrors().join(QLatin1Char('\n'))));
    else
        QVERIFY2(log.Has(logged), qPrintable(log.Lines().join(QLatin1Char('\n'))));

    // Every id is unique, so every module is saved again.
    QSet<QUuid> ids;
    for (const ModuleInstance* instance : std::as_const(g_allInstances))
        ids.insert(instance->m_uuid);
    QCOMPARE(int(ids.size()), all);
    QCOMPARE(SaveScene()->FindDir(QStringLiteral("Instances"))->GetChildCount(), topLevel);

    if (ModuleInstance* loaded = FirstOf(CabinetPath)) {
        const bool badTransform = damage == QLatin1String("47 bytes") || damage == QLatin1String("NaN")
            || damage == QLatin1String("infinity") || damage == QLatin1String("no transform");
        // A transform that cannot be used places the module unturned at the origin.
        QVERIFY(loaded->m_worldTransform == (badTransform ? Mat34::Identity : Mat34::Translation(Vec3(1, 0, 0))));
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
        QCOMPARE(ModuleInstance::FindById(doorId), FirstOf(ShelfPath));
    if (damage == QLatin1String("unknown module"))
        QCOMPARE(notFound, QStringList({ QStringLiteral("Корпуса/Нет.module") }));
}

void TestProjectInstances::everyTruncationAndByteFlips()
{
    Furnish();
    const QByteArray saved = Bytes(SaveScene().get());
    ResetSceneState();

    LogCapture quiet;
    int loaded = 0;
    auto tryLoad = [&loaded](const QByteArray& bytes) {
        const std::unique_ptr<ValDir> root = Read(bytes);
        if (root) {
            if (ValDir* instances = root->FindDir(QStringLiteral("Instances"))) {
                ModuleInstance::LoadProjectInstances(instances);
                ++loaded;
            }
            SaveScene();
        }
        ResetSceneState();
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

QTEST_MAIN(TestProjectInstances)
#include "test_project_instances.moc"
