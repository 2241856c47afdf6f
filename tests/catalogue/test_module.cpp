/*
 * Tests how Module is built and registered in the global registries, and how it loads lazily and
 * unloads, using a ValDir catalogue built fresh for each test. init creates modules/Двери, which
 * holds one door module and serves as a slot group, and modules/Шкафы, where each test adds its
 * entries. fixture::MakeModule returns a registered Module owned by a shared_ptr. EnsureLoaded or
 * GetGeometry then reads the slots, configurations, materials, light, box and mesh on demand. A
 * user count, changed by AddUser and ReleaseUser, together with KeepUnusedModulesLoaded holds,
 * decides when a loaded module unloads. Modules and their configurations keep each other alive
 * until ClearRegistries runs.
 */
#include "catalogue_fixture.h"
#include "geometry.h"
#include "geometry_meta_types.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"
#include "tvg_writer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

using fixture::AddConfig;
using fixture::AddEntry;
using fixture::AddFolder;
using fixture::AddModule;
using fixture::Cp1251;
using fixture::MakeModule;
using fixture::PackFloats;
using fixture::SetBox;
using fixture::SetMesh;
using fixture::SetText;

// Lets Module::ConfigKind serve as a QTest data column in configKind_data.
Q_DECLARE_METATYPE(Module::ConfigKind)

namespace {

// The reference box runs from the origin to (0.8, 0.6, 2.0). Its six floats pack to 24 bytes, the
// stored length the loader accepts.
const Box UnitBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.8f, 0.6f, 2.0f));

// Counts the lines that contain text, so a test can check that a message occurs exactly once among
// others without matching whole lines.
int CountContaining(const QStringList& lines, const QString& text)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.contains(text) ? 1 : 0;
    return n;
}

// Compares all six coordinates exactly. The expected boxes are built from the same float literals
// that were packed into the entry.
bool SameBox(const Box& a, const Box& b)
{
    return a.min.x == b.min.x && a.min.y == b.min.y && a.min.z == b.min.z && a.max.x == b.max.x && a.max.y == b.max.y
        && a.max.z == b.max.z;
}

} // namespace

class TestModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void configKind_data();
    void configKind();
    void registries();
    void unownedModuleCannotInit();
    void lookupMisses();

    void boundingBox_data();
    void boundingBox();
    void mesh_data();
    void mesh();
    void fullLoad();
    void basicConfig_data();
    void basicConfig();
    void missingFolders_data();
    void missingFolders();
    void lazyLoadNamesItsOwnModule();

    void releaseUser_data();
    void releaseUser();
    void unloadHoldsNest();
    void reloadKeepsConfigurationsAndMakesNewSlots();
    void clearRegistriesFreesModules();

private:
    // Adds a module entry under Шкафы with the fixture's default contents.
    ValDir* NewEntry(const QString& name) { return AddModule(m_folder, name); }

    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    ValDir* m_modules = nullptr;
    ValDir* m_folder = nullptr;
};

void TestModule::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

// modules/Шкафы holds the entries of each test; modules/Двери is a slot group.
void TestModule::init()
{
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    m_modules = m_root->NewDir(QStringLiteral("modules"));
    ValDir* doors = AddFolder(m_modules, QStringLiteral("Двери"));
    AddModule(doors, QStringLiteral("Дверь.module"));
    m_folder = AddFolder(m_modules, QStringLiteral("Шкафы"));
}

void TestModule::cleanup()
{
    fixture::ResetProgramState();
    m_root.reset();
}

void TestModule::configKind_data()
{
    QTest::addColumn<QStringList>("configs");
    QTest::addColumn<bool>("withConfigFolder");
    QTest::addColumn<bool>("withProperties");
    QTest::addColumn<Module::ConfigKind>("kind");
    QTest::addColumn<bool>("loadedByInit");
    QTest::addColumn<bool>("basicItem");
    QTest::addColumn<QString>("error");

    // With no configurations the kind is Slots, and the module stays unloaded after init.
    QTest::newRow("no configuration: slots, left unloaded")
        << QStringList() << true << true << Module::ConfigKind_Slots << false << false << QString();
    QTest::newRow("no Config folder at all")
        << QStringList() << false << true << Module::ConfigKind_Slots << false << false << QString();
    QTest::newRow("slot configurations, left unloaded") << QStringList { "Standard", "Glass" } << true << true
                                                        << Module::ConfigKind_Slots << false << false << QString();
    // A name containing '@' marks a material configuration. Such modules load during init and are
    // registered as basic items under code K-1.
    QTest::newRow("material configurations load at once")
        << QStringList { "P@12", "P@14" } << true << true << Module::ConfigKind_Materials << true << true << QString();
    QTest::newRow("two '@' is a material configuration")
        << QStringList { "P@12@x" } << true << true << Module::ConfigKind_Materials << true << true << QString();
    // Mixing both kinds gives ConfigKind_Mixed and one error. The module is still loaded but is
    // not a basic item.
    QTest::newRow("mixed kinds: error, loaded, not a basic item")
        << QStringList { "P@12", "Standard" } << true << true << Module::ConfigKind_Mixed << true << false
        << QStringLiteral("Шкафы/X.module - у этого модуля обнаружены конфигурации как по материалам");
    // Without a Properties folder, a material configuration alone reports Mixed and stays
    // unloaded. The expected error text runs the path straight into the message with no separator.
    QTest::newRow("no Properties: registered with defaults")
        << QStringList { "P@12" } << true << false << Module::ConfigKind_Mixed << false << false
        << QStringLiteral("Шкафы/X.moduleНе найдена папка Properties");
}

void TestModule::configKind()
{
    QFETCH(QStringList, configs);
    QFETCH(bool, withConfigFolder);
    QFETCH(bool, withProperties);
    QFETCH(Module::ConfigKind, kind);
    QFETCH(bool, loadedByInit);
    QFETCH(bool, basicItem);
    QFETCH(QString, error);

    ValDir* entry = AddModule(m_folder, QStringLiteral("X.module"), QStringLiteral("K-1"));
    if (!withConfigFolder)
        delete entry->FindDir(QStringLiteral("Config"));
    if (!withProperties)
        delete entry->FindDir(QStringLiteral("Properties"));
    for (const QString& name : configs)
        AddConfig(entry, name, true);

    LogCapture log;
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);
    QCOMPARE(module->PeekConfigKind(), kind);
    QCOMPARE(module->IsLoaded(), loadedByInit);
    QCOMPARE(module->IsBasicItem(), basicItem);
    QCOMPARE(g_basicItems.contains(QStringLiteral("K-1")), basicItem);
    // g_modules maps the module's path to the same shared Module that MakeModule returned.
    QCOMPARE(g_modules.value(QStringLiteral("Шкафы/X.module")), module);
    if (error.isEmpty())
        QCOMPARE(log.errors, QStringList());
    else
        QCOMPARE(CountContaining(log.errors, error), 1);
}

void TestModule::registries()
{
    struct Entry
    {
        const char* name;
        QString code;
        QString line;
        bool materials;
    };
    // A and C share code K~A, D has two tildes, E starts with a tilde, F has no material
    // configurations, and G has no code.
    const Entry entries[] = {
        { "A.module", QStringLiteral("K~A"), QStringLiteral("Спальня"), true },
        { "B.module", QStringLiteral("K~B"), QStringLiteral("Гостиная"), true },
        { "C.module", QStringLiteral("K~A"), QStringLiteral("Кухня"), true },
        { "D.module", QStringLiteral("A~B~C"), QStringLiteral("Гостиная"), true },
        { "E.module", QStringLiteral("~X"), QString(), true },
        { "F.module", QStringLiteral("Ш-1"), QStringLiteral("Ванная"), false },
        { "G.module", QString(), QStringLiteral("Аксессуары"), true },
    };
    LogCapture log;
    QList<std::shared_ptr<Module>> modules;
    for (const Entry& e : entries) {
        ValDir* entry = AddModule(m_folder, QLatin1String(e.name), e.code, e.line);
        // A material configuration makes the module a basic-item candidate, while "Standard" does
        // not.
        AddConfig(entry, e.materials ? QStringLiteral("P@12") : QStringLiteral("Standard"), true);
        modules << MakeModule(entry, QStringLiteral("Шкафы/") + QLatin1String(e.name), m_modules);
    }

    QCOMPARE(g_modules.size(), 7);
    // Codes decoded, in registration order, duplicates kept; a code without materials counts too.
    QCOMPARE(g_moduleCodePaths, QStringList({ "K~A", "K~B", "K~A", "A~B~C", "~X", QStringLiteral("Ш-1") }));
    // By code the later module wins, by family key the first.
    QCOMPARE(g_basicItems.value(QStringLiteral("K~A")), modules.at(2));
    QCOMPARE(g_basicItems.value(QStringLiteral("K~B")), modules.at(1));
    QCOMPARE(g_basicItemsByKey.value(QStringLiteral("K")), modules.at(0));
    QCOMPARE(modules.at(1)->GetFamilyKey(), QStringLiteral("K"));
    // Two tildes: an error, the whole code registered, the first part as family key.
    QCOMPARE(g_basicItems.value(QStringLiteral("A~B~C")), modules.at(3));
    QCOMPARE(g_basicItemsByKey.value(QStringLiteral("A")), modules.at(3));
    QCOMPARE(CountContaining(
                 log.errors, QStringLiteral("Module::Module: A~B~C - тильда может быть использована только один раз!")),
        1);
    // A leading tilde gives the empty family key.
    QCOMPARE(g_basicItemsByKey.value(QString()), modules.at(4));
    // F is not registered under its Windows-1251 encoded code either.
    QVERIFY(!g_basicItems.contains(Cp1251(QStringLiteral("Ш-1"))));
    QVERIFY(!g_basicItems.contains(QString()));
    // Exactly four basic items remain: K~A, K~B, A~B~C and ~X.
    QCOMPARE(g_basicItems.size(), 4);

    // Decoded and sorted, whatever the order of registration.
    const QStringList lines(g_lineNames.begin(), g_lineNames.end());
    // g_lineNames yields the decoded line names in sorted order. G's line is included although G
    // has no code, and E, with no line, adds nothing.
    QCOMPARE(lines, QStringList({ "Аксессуары", "Ванная", "Гостиная", "Кухня", "Спальня" }));

    // With true, the lookup goes by family key ("K" gives A); with false, it goes by the full
    // code.
    QCOMPARE(FindBasicItem(QStringLiteral("K"), true), modules.at(0));
    QCOMPARE(FindBasicItem(QStringLiteral("K~B"), false), modules.at(1));
}

void TestModule::unownedModuleCannotInit()
{
    Module module(NewEntry(QStringLiteral("X.module")), QStringLiteral("Шкафы/X.module"), m_modules);
    // Init needs the module to be owned by a shared_ptr. On a stack object it throws
    // std::bad_weak_ptr.
    QVERIFY_THROWS_EXCEPTION(std::bad_weak_ptr, module.Init());
}

void TestModule::lookupMisses()
{
    MakeModule(NewEntry(QStringLiteral("X.module")), QStringLiteral("Шкафы/X.module"), m_modules);
    LogCapture log;
    // Each miss returns null and logs one error naming what was asked for. X has no code, so both
    // basic-item lookups miss.
    QVERIFY(!Module::GetModule(QStringLiteral("Шкафы/Y.module")));
    QVERIFY(!FindBasicItem(QStringLiteral("K"), true));
    QVERIFY(!FindBasicItem(QStringLiteral("K~1"), false));
    QCOMPARE(log.errors,
        QStringList({ "Обращение к незагруженному модулю \"Шкафы/Y.module\"",
            "FindBasicItem: Обращение к незагруженному модулю \"K\"",
            "FindBasicItem: Обращение к незагруженному модулю \"K~1\"" }));
    // The failed lookups left the registry intact: the registered path still resolves.
    QVERIFY(Module::GetModule(QStringLiteral("Шкафы/X.module")));
}

void TestModule::boundingBox_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withMesh");
    QTest::addColumn<Box>("box");
    QTest::addColumn<QStringList>("warnings");

    const QByteArray good = PackFloats({ 0, 0, 0, 0.8f, 0.6f, 2.0f });
    const QString noBox = QStringLiteral("Шкафы/X.module - Модуль не имеет ограничивающей коробки!");
    const QString meshNoBox
        = QStringLiteral("Шкафы/X.module - Модуль имеет корневую геометрию, но не имеет ограничивающей коробки!");

    QTest::newRow("24 bytes") << good << false << UnitBox << QStringList();
    QTest::newRow("24 bytes with a mesh") << good << true << UnitBox << QStringList();
    // Any length other than 24 bytes, one short or one long, is rejected: the box stays default
    // and the loader warns.
    QTest::newRow("23 bytes") << good.left(23) << false << Box() << QStringList { noBox };
    QTest::newRow("25 bytes") << good + '\0' << false << Box() << QStringList { noBox };
    QTest::newRow("missing") << QByteArray() << false << Box() << QStringList { noBox };
    // With a mesh, a missing box adds a second warning about root geometry without a box.
    QTest::newRow("23 bytes with a mesh") << good.left(23) << true << Box() << QStringList { noBox, meshNoBox };
    // A flat box is kept as stored, but with a mesh it still counts as no box. Without a mesh it
    // raises no warning.
    QTest::newRow("flat box with a mesh") << PackFloats({ 0, 0, 0, 0, 0.6f, 2.0f }) << true
                                          << Box(Vec3(0, 0, 0), Vec3(0, 0.6f, 2.0f)) << QStringList { meshNoBox };
    QTest::newRow("flat box without a mesh")
        << PackFloats({ 0, 0, 0, 0.8f, 0.6f, 0 }) << false << Box(Vec3(0, 0, 0), Vec3(0.8f, 0.6f, 0)) << QStringList();
}

void TestModule::boundingBox()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withMesh);
    QFETCH(Box, box);
    QFETCH(QStringList, warnings);

    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    // A null array means no value is written at all, which is the "missing" row.
    if (!bytes.isNull())
        entry->SetBinary(QStringLiteral("boundingBox"), bytes);
    if (withMesh)
        SetMesh(entry, TvgWriter::MakeBox(UnitBox.min, UnitBox.max));
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);

    LogCapture log;
    // EnsureLoaded loads the module even though it has no users.
    module->EnsureLoaded();
    QVERIFY(module->IsLoaded());
    QVERIFY(SameBox(module->GetBoundingBox(), box));
    QCOMPARE(log.warnings, warnings);
}

void TestModule::mesh_data()
{
    QTest::addColumn<bool>("hasGeometry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<bool>("error");

    const QByteArray box = TvgWriter::MakeBox(UnitBox.min, UnitBox.max);
    // The box mesh has 12 triangles, two for each of six faces.
    QTest::newRow("box") << true << box << 12 << false;
    QTest::newRow("two groups") << true << TvgWriter::MakeCabinet() << 14 << false;
    // With hasGeometry off, the bytes are ignored: no geometry and no error.
    QTest::newRow("flag off: bytes ignored") << false << box << -1 << false;
    QTest::newRow("truncated mesh") << true << box.left(box.size() / 2) << -1 << true;
    QTest::newRow("no bytes") << true << QByteArray() << -1 << true;
    QTest::newRow("not a mesh") << true << QByteArray("not a mesh at all, just text") << -1 << true;
}

void TestModule::mesh()
{
    QFETCH(bool, hasGeometry);
    QFETCH(QByteArray, bytes);
    QFETCH(int, triangles);
    QFETCH(bool, error);

    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    entry->SetBool(QStringLiteral("hasGeometry"), hasGeometry);
    entry->SetBinary(QStringLiteral("geometry"), bytes);
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);

    LogCapture log;
    // GetGeometry loads the module itself. Corrupt or absent bytes give null and exactly one
    // error.
    Geometry* geometry = module->GetGeometry();
    QVERIFY(module->IsLoaded());
    QCOMPARE(geometry ? geometry->GetTriangleCount() : -1, triangles);
    QCOMPARE(
        CountContaining(log.errors, QStringLiteral("Шкафы/X.module - Геометрия модуля повреждена")), error ? 1 : 0);
}

// Slots, configurations, materials and lamp, in the order the catalogue lists them.
void TestModule::fullLoad()
{
    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    ValDir* slotFolder = entry->FindDir(QStringLiteral("Slots"));
    // "right" is added before "left". The slots come back in name order, which is the order the
    // catalogue lists them.
    SetText(AddEntry(slotFolder, QStringLiteral("right")), QStringLiteral("m_moduleGroup"), QStringLiteral("Двери"));
    SetText(AddEntry(slotFolder, QStringLiteral("left")), QStringLiteral("m_moduleGroup"), QStringLiteral("Двери"));
    ValDir* glass = AddConfig(entry, QStringLiteral("Стекло"));
    glass->FindDir(QStringLiteral("MatGroups"))->SetString(QStringLiteral("Body"), QStringLiteral("Oak"));
    // Стандарт is added after Стекло but lists first, and it is marked as the basic configuration.
    ValDir* standard = AddConfig(entry, QStringLiteral("Стандарт"), true);
    standard->FindDir(QStringLiteral("MatGroups"))->SetString(QStringLiteral("Body"), QStringLiteral("Oak"));
    ValDir* body = AddEntry(entry->FindDir(QStringLiteral("MatGroups")), QStringLiteral("Body"));
    ValDir* available = body->NewDir(QStringLiteral("AviableMaterials"));
    // Added as Walnut, Oak, White; listed as Oak, Walnut, White.
    for (const char* name : { "Walnut", "Oak", "White" })
        available->SetString(QLatin1String(name), QString());
    ValDir* light = entry->NewDir(QStringLiteral("Light"));
    light->SetFloat(QStringLiteral("spotCutOff"), 45.0f);
    light->SetBool(QStringLiteral("shadowCasting"), true);

    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);
    QVERIFY(!module->IsLoaded());
    LogCapture log;
    module->EnsureLoaded();
    QCOMPARE(log.WarningsAndErrors(), QStringList());

    QCOMPARE(module->GetSlots().size(), 2);
    QCOMPARE(module->GetSlots().at(0)->GetName(), QStringLiteral("left"));
    QCOMPARE(module->GetSlots().at(1)->GetName(), QStringLiteral("right"));
    // A slot's group maps each module's file name to its path below the modules folder.
    QCOMPARE(module->GetSlots().at(0)->GetGroupModules().value(QStringLiteral("Дверь.module")),
        QStringLiteral("Двери/Дверь.module"));
    QCOMPARE(module->GetSlot(QStringLiteral("right")), module->GetSlots().at(1));
    // Slot names are matched case-sensitively.
    QVERIFY(!module->GetSlot(QStringLiteral("Right")));
    QVERIFY(!module->GetSlot(QStringLiteral("middle")));

    QCOMPARE(module->GetConfigs().size(), 2);
    QCOMPARE(module->GetConfigs().at(0)->GetName(), QStringLiteral("Стандарт"));
    QCOMPARE(module->GetConfigs().at(1)->GetName(), QStringLiteral("Стекло"));
    // The stored "basic" is Windows-1251 text, matched against the folder names decoded.
    QCOMPARE(module->GetBasicConfig(), module->GetConfigs().at(0).get());
    QCOMPARE(module->GetConfigs().at(0)->GetModule(), module);
    // The first in the catalogue's order wins.
    QCOMPARE(
        module->FindConfigByMaterial(QStringLiteral("Body"), QStringLiteral("Oak")), module->GetConfigs().at(0).get());
    // Walnut is available for Body, but no configuration uses it, so nothing is found.
    QVERIFY(!module->FindConfigByMaterial(QStringLiteral("Body"), QStringLiteral("Walnut")));

    QCOMPARE(module->GetAvailableMaterials().value(QStringLiteral("Body")), QStringList({ "Oak", "Walnut", "White" }));
    QVERIFY(module->HasLight());
    QCOMPARE(module->GetLight().GetSpotCutOff(), 45.0f);
    QVERIFY(module->GetLight().IsShadowCasting());
    QVERIFY(SameBox(module->GetBoundingBox(), UnitBox));
    // The file name drops the folder and the .module suffix.
    QCOMPARE(module->GetFileName(), QStringLiteral("X"));
}

void TestModule::basicConfig_data()
{
    QTest::addColumn<QString>("basic");
    QTest::addColumn<int>("expected");

    // Configurations in catalogue order: "A", "B", "A" again.
    QTest::newRow("first of a kind") << QStringLiteral("B") << 1;
    // "A" is added twice. The basic name matches both, and the later one, at index 2, is taken.
    QTest::newRow("later equal name wins") << QStringLiteral("A") << 2;
    QTest::newRow("no match") << QStringLiteral("C") << -1;
    QTest::newRow("not set") << QString() << -1;
}

void TestModule::basicConfig()
{
    QFETCH(QString, basic);
    QFETCH(int, expected);

    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    for (const char* name : { "A", "B", "A" })
        AddConfig(entry, QLatin1String(name));
    if (!basic.isNull())
        SetText(entry->FindDir(QStringLiteral("Config")), QStringLiteral("basic"), basic);
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);

    LogCapture log;
    // Reads the soft-check count before loading, so the checks made by this load can be counted
    // exactly.
    const int checks = fixture::SoftCheckCount("module.cpp");
    module->EnsureLoaded();
    if (expected >= 0) {
        QCOMPARE(log.errors, QStringList());
        QCOMPARE(module->GetBasicConfig(), module->GetConfigs().at(expected).get());
        return;
    }
    // With no match, loading logs exactly one error and fails no soft check.
    QCOMPARE(log.errors, QStringList { "Шкафы/X.module - Для модуля не задана основная конфигурация!" });
    QCOMPARE(fixture::SoftCheckCount("module.cpp"), checks);
    QVERIFY(!module->GetBasicConfig());
    // GetBasicConfig, asked after loading with no basic set, returns null, logs a second error and
    // fails exactly one soft check.
    QCOMPARE(log.errors.value(1), QStringLiteral("Шкафы/X.module - не назначена основная конфигурация"));
    QCOMPARE(fixture::SoftCheckCount("module.cpp"), checks + 1);
}

void TestModule::missingFolders_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("warning");

    QTest::newRow("Slots") << QStringLiteral("Slots") << QStringLiteral("Шкафы/X.module - Не найдена папка Slots");
    QTest::newRow("Config") << QStringLiteral("Config") << QStringLiteral("Шкафы/X.module - Не найдена папка Config");
    QTest::newRow("MatGroups") << QStringLiteral("MatGroups")
                               << QStringLiteral("Шкафы/X.module - Не найдена папка MatGroups");
    QTest::newRow("AviableMaterials") << QStringLiteral("MatGroups/Body/AviableMaterials")
                                      << QStringLiteral(
                                             "Шкафы/X.module - Группа материалов Body не имеет папки AviableMaterials");
    // Deleting a configuration's MatGroups fails a soft check but raises no warning.
    QTest::newRow("configuration's MatGroups") << QStringLiteral("Config/Standard/MatGroups") << QString();
}

// Each missing part is a failed check and (where the load reads it) a warning; nothing crashes
// and the rest of the module loads.
void TestModule::missingFolders()
{
    QFETCH(QString, removed);
    QFETCH(QString, warning);

    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    SetText(AddEntry(entry->FindDir(QStringLiteral("Slots")), QStringLiteral("door")), QStringLiteral("m_moduleGroup"),
        QStringLiteral("Двери"));
    AddConfig(entry, QStringLiteral("Standard"), true);
    AddEntry(entry->FindDir(QStringLiteral("MatGroups")), QStringLiteral("Body"))
        ->NewDir(QStringLiteral("AviableMaterials"))
        ->SetString(QStringLiteral("Oak"), QString());
    ValDir* dir = entry;
    // Walks the slash-separated parts down to the folder that will be deleted.
    for (const QString& part : removed.split(QLatin1Char('/')))
        dir = dir->FindDir(part);
    QVERIFY(dir);
    delete dir;

    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);
    LogCapture log;
    const int checks = fixture::SoftCheckCount("module.cpp");
    module->EnsureLoaded();
    QVERIFY(module->IsLoaded());
    // Walnut was never available, so no configuration matches, whichever folder is missing.
    QVERIFY(!module->FindConfigByMaterial(QStringLiteral("Body"), QStringLiteral("Walnut")));
    if (!warning.isEmpty())
        QCOMPARE(CountContaining(log.warnings, warning), 1);
    // Each missing part fails exactly one soft check, and loading still completes.
    QCOMPARE(fixture::SoftCheckCount("module.cpp"), checks + 1);
    QCOMPARE(module->GetSlots().size(), removed == QLatin1String("Slots") ? 0 : 1);
    QCOMPARE(module->GetConfigs().size(), removed == QLatin1String("Config") ? 0 : 1);
}

// A module loaded on first use, long after the folder loader went on to other modules, names
// itself in its messages.
void TestModule::lazyLoadNamesItsOwnModule()
{
    ValDir* early = NewEntry(QStringLiteral("Early.module"));
    // Early's slot names a group that does not exist, which forces an error during its load.
    SetText(AddEntry(early->FindDir(QStringLiteral("Slots")), QStringLiteral("door")), QStringLiteral("m_moduleGroup"),
        QStringLiteral("Нет такой"));
    const auto module = MakeModule(early, QStringLiteral("Шкафы/Early.module"), m_modules);
    // Late is registered after Early, so the test can tell whether Early's messages name Early or
    // the module made last.
    MakeModule(NewEntry(QStringLiteral("Late.module")), QStringLiteral("Шкафы/Late.module"), m_modules);

    LogCapture log;
    module->EnsureLoaded();
    QCOMPARE(log.warnings, QStringList { "Шкафы/Early.module - Модуль не имеет ограничивающей коробки!" });
    // The two errors come in order: first the slot with the missing group, then the missing basic
    // configuration.
    QCOMPARE(log.errors.size(), 2);
    QVERIFY2(log.errors.at(0).startsWith(QStringLiteral("Шкафы/Early.module - door")), qPrintable(log.errors.at(0)));
    QCOMPARE(log.errors.at(1), QStringLiteral("Шкафы/Early.module - Для модуля не задана основная конфигурация!"));
}

void TestModule::releaseUser_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<bool>("unloadUnused");
    QTest::addColumn<int>("usersAfter");
    QTest::addColumn<bool>("loadedAfter");

    // Releasing with no users leaves the count at 0 instead of going negative, and still unloads.
    QTest::newRow("no users: unloads") << 0 << true << 0 << false;
    QTest::newRow("last user: unloads") << 1 << true << 0 << false;
    QTest::newRow("three users: two left") << 3 << true << 2 << true;
    // While a KeepUnusedModulesLoaded hold exists, dropping to zero users leaves the module
    // loaded.
    QTest::newRow("last user while dragging: stays") << 1 << false << 0 << true;
    QTest::newRow("no users while dragging: stays") << 0 << false << 0 << true;
}

void TestModule::releaseUser()
{
    QFETCH(int, users);
    QFETCH(bool, unloadUnused);
    QFETCH(int, usersAfter);
    QFETCH(bool, loadedAfter);

    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    SetMesh(entry, TvgWriter::MakeBox(UnitBox.min, UnitBox.max));
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);
    for (int i = 0; i < users; ++i)
        module->AddUser();
    QVERIFY(!module->IsLoaded());
    module->EnsureLoaded();
    QVERIFY(module->IsLoaded());

    // The optional creates a hold only for rows that need it, and the hold lasts until the end of
    // the test.
    std::optional<KeepUnusedModulesLoaded> keep;
    if (!unloadUnused)
        keep.emplace();
    module->ReleaseUser();
    QCOMPARE(module->GetUserCount(), usersAfter);
    QCOMPARE(module->IsLoaded(), loadedAfter);
}

void TestModule::unloadHoldsNest()
{
    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    SetMesh(entry, TvgWriter::MakeBox(UnitBox.min, UnitBox.max));
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);
    {
        const KeepUnusedModulesLoaded outer;
        {
            const KeepUnusedModulesLoaded inner;
        }
        // The inner hold's end leaves the outer one in force.
        QVERIFY(!g_unloadUnusedModules);
        module->AddUser();
        module->EnsureLoaded();
        module->ReleaseUser();
        QVERIFY(module->IsLoaded());
    }
    // The flag comes back once the outer hold ends, and the next release of the last user unloads.
    QVERIFY(g_unloadUnusedModules);
    module->AddUser();
    module->ReleaseUser();
    QVERIFY(!module->IsLoaded());
}

void TestModule::reloadKeepsConfigurationsAndMakesNewSlots()
{
    ValDir* entry = NewEntry(QStringLiteral("X.module"));
    SetBox(entry, UnitBox);
    SetMesh(entry, TvgWriter::MakeBox(UnitBox.min, UnitBox.max));
    for (const char* name : { "left", "right" }) {
        SetText(AddEntry(entry->FindDir(QStringLiteral("Slots")), QLatin1String(name)), QStringLiteral("m_moduleGroup"),
            QStringLiteral("Двери"));
    }
    AddConfig(entry, QStringLiteral("Standard"), true);
    entry->NewDir(QStringLiteral("Light"));
    const auto module = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);

    // The added user lets the single ReleaseUser below drop the count to zero and unload.
    module->AddUser();
    QVERIFY(module->GetGeometry());
    QVERIFY(module->HasLight());
    // A placed instance sits in "left" and keeps it; nothing holds "right".
    const std::shared_ptr<Slot> held = module->GetSlot(QStringLiteral("left"));
    // Only a weak_ptr is kept, so the test itself keeps "right" from being freed on unload.
    const std::weak_ptr<Slot> unheld = module->GetSlot(QStringLiteral("right"));
    // Kept to check after the reload that the very same configuration object is still used.
    const std::shared_ptr<ModuleConfig> config = module->GetConfigs().at(0);
    const ModuleConfig* basic = module->GetBasicConfig();

    module->ReleaseUser();
    QVERIFY(!module->IsLoaded());
    // Unloading frees what nobody holds and leaves what an instance holds readable.
    QVERIFY(unheld.expired());
    QCOMPARE(held->GetName(), QStringLiteral("left"));
    QCOMPARE(held->GetGroupModules().size(), 1);

    module->AddUser();
    module->EnsureLoaded();
    QVERIFY(module->IsLoaded());
    QVERIFY(module->GetGeometry());
    QVERIFY(module->HasLight());
    QCOMPARE(module->GetSlots().size(), 2);
    // Reloading creates new Slot objects, but keeps the same configuration objects and the same
    // basic configuration.
    QVERIFY(module->GetSlot(QStringLiteral("left")) != held);
    QCOMPARE(module->GetConfigs().size(), 1);
    QCOMPARE(module->GetConfigs().at(0), config);
    QCOMPARE(module->GetBasicConfig(), basic);
}

// Modules and their configurations hold each other; the registries' clearing breaks that, so a
// catalogue can be dropped without leaking every module.
void TestModule::clearRegistriesFreesModules()
{
    ValDir* entry = AddModule(m_folder, QStringLiteral("X.module"), QStringLiteral("K-1"));
    AddConfig(entry, QStringLiteral("P@12"), true);
    // Only weak handles are kept, so the registries hold the sole owning references.
    std::weak_ptr<Module> weak = MakeModule(entry, QStringLiteral("Шкафы/X.module"), m_modules);
    std::weak_ptr<ModuleConfig> config = weak.lock()->GetConfigs().at(0);
    QVERIFY(!weak.expired());

    Module::ClearRegistries();
    // Both handles expire, which shows that ClearRegistries breaks the hold between module and
    // configuration.
    QVERIFY(weak.expired());
    QVERIFY(config.expired());
    QVERIFY(g_modules.isEmpty());
    QVERIFY(g_basicItems.isEmpty());
    QVERIFY(g_basicItemsByKey.isEmpty());
    QVERIFY(g_moduleCodePaths.isEmpty());
    // The configuration usage table is emptied as well.
    QVERIFY(g_matConfigUsage.isEmpty());
}

QTEST_MAIN(TestModule)
#include "test_module.moc"
