#include "log_capture.h"
#include "scene_fixture.h"

#include "base.h"
#include "ddval_file.h"
#include "def_room.h"
#include "geometry_meta_types.h"
#include "log_widget.h"
#include "material.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "valdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>

using namespace scene_fixture;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// The room of the round trips: moved off the origin and bigger than the default.
const Box CustomBox(Vec3(1.0f, 2.0f, 0.0f), Vec3(5.0f, 6.0f, 3.0f));

QByteArray Floats(std::initializer_list<float> values)
{
    QByteArray bytes(int(4 * values.size()), '\0');
    int i = 0;
    for (float v : values)
        qToLittleEndian<float>(v, bytes.data() + 4 * i++);
    return bytes;
}

QByteArray TreeFileBytes(const ValDir& root);

// A project holding the room, as bytes of a project file, and read back.
QByteArray ProjectBytes(const DefaultRoom& room)
{
    ValDir root(nullptr, QStringLiteral("root"));
    room.SaveToProject(root.NewDir(QStringLiteral("Room")));
    return TreeFileBytes(root);
}

QByteArray TreeFileBytes(const ValDir& root)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!DDValFile::Save(&buffer, QStringLiteral("scene"), &root))
        return QByteArray();
    return bytes;
}

std::unique_ptr<ValDir> ReadProject(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return std::unique_ptr<ValDir>(DDValFile::Load(&buffer, QStringLiteral("scene"), QStringLiteral("project")));
}

QList<ModuleInstance*> RoomLamps(const SceneManager& scene)
{
    QList<ModuleInstance*> lamps;
    for (ModuleInstance* instance : scene.TopLevelInstances()) {
        if (!instance->m_persistent)
            lamps << instance;
    }
    return lamps;
}

bool SameBox(const Box& a, const Box& b)
{
    return Near(a.min, b.min, 0.0f) && Near(a.max, b.max, 0.0f);
}

QString Show(const Box& box)
{
    return scene_fixture::Show(box.min) + QStringLiteral("–") + scene_fixture::Show(box.max);
}

} // namespace

// The room: its defaults, the lamp made from the catalogue, clamping, and its "Room" folder
// written and read back, damaged folders kept out.
class TestDefRoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void freshRoom();
    void withoutTheLampModule_data();
    void withoutTheLampModule();
    void beforeAnyCatalogue();
    void clampingAndClipping();
    void onlyUsableSizes_data();
    void onlyUsableSizes();
    void aLampDeletedWithTheSceneIsForgotten();

    void roomFolderRoundTrip();
    void damagedRoomFolders_data();
    void damagedRoomFolders();
    void namesFromTheFileReachTheLogEscaped();
    void everyTruncationAndByteFlips();
    void projectLampKept_data();
    void projectLampKept();

private:
    // The custom room of the round trips: box, grid, materials, texturing, colours, lamp off.
    static void Customise(DefaultRoom& room);

    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    // The scene the rooms hang their lamps in.
    std::unique_ptr<SceneManager> m_scene;
};

void TestDefRoom::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestDefRoom::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
    // As the catalogue stores it: 8-bit text. The lamp's basic configuration gives its shade a
    // material, so that making it is quiet.
    g_lampModule = Cp1251(LampPath);
    SetText(m_catalogue->CatalogueConfig(LampPath, QStringLiteral("Основная"))->FindDir(QStringLiteral("MatGroups")),
        QStringLiteral("Плафон"), QStringLiteral("Стекло"));
    m_scene = std::make_unique<SceneManager>();
}

void TestDefRoom::cleanup()
{
    m_scene.reset();
    m_catalogue.reset();
}

void TestDefRoom::Customise(DefaultRoom& room)
{
    room.SetBox(CustomBox);
    room.PlaceLampInstance();
    room.SetLineStep(0.25f);
    room.SetWallMaterial(Material::Find(QStringLiteral("Дуб.tvm")));
    room.SetFloorMaterial(Material::Find(QStringLiteral("Бук.tvm")));
    room.SetFloorTexturingParams(30.0f, 2.0f);
    room.SetWallTexturingParams(45.0f, 0.5f);
    room.SetCeilingTexturingParams(90.0f, 1.5f);
    room.SetWallColor(Vec3(0.1f, 0.2f, 0.3f));
    room.SetFloorColor(Vec3(0.4f, 0.5f, 0.6f));
    room.SetCeilingColor(Vec3(0.7f, 0.8f, 0.9f));
    room.GetLamp()->SetLightOn(false);
}

void TestDefRoom::freshRoom()
{
    LogCapture log;
    DefaultRoom room(m_scene.get());
    QVERIFY2(SameBox(room.GetBox(), Box(Vec3(0.0f), Vec3(6.0f, 3.5f, 2.8f))), qPrintable(Show(room.GetBox())));
    QCOMPARE(room.GetLineStep(), 0.5f);
    QVERIFY(!room.GetWallMaterial() && !room.GetFloorMaterial() && !room.GetCeilingMaterial());
    QVERIFY(!room.ShadowsEnabled());
    QCOMPARE(room.GetShadowNearFactor(), 0.05f);
    // Exactly the literals, not n/255.
    QVERIFY(Near(room.GetWallColor(), Vec3(0.898039f, 0.956863f, 1.0f), 0.0f));
    QVERIFY(Near(room.GetFloorColor(), Vec3(0.933333f, 1.0f, 0.843137f), 0.0f));
    QVERIFY(Near(room.GetCeilingColor(), Vec3(1.0f), 0.0f));
    for (const Vec2& params :
        { room.GetFloorTexturingParams(), room.GetWallTexturingParams(), room.GetCeilingTexturingParams() })
        QVERIFY(params.x == 0.0f && params.y == 1.0f);

    // The lamp hangs lit from the middle of the ceiling, a scene instance that is never saved.
    ModuleInstance* lamp = room.GetLamp();
    QVERIFY(lamp);
    QCOMPARE(lamp->m_pModule->PeekPath(), LampPath);
    QVERIFY(Near(lamp->m_worldTransform, Mat34::Translation(Vec3(3.0f, 1.75f, 2.8f))));
    QVERIFY(lamp->IsLightOn());
    QVERIFY(!lamp->m_persistent);
    QVERIFY(lamp->m_registered);
    QCOMPARE(m_scene->TopLevelInstances(), QList<ModuleInstance*>({ lamp }));
    QCOMPARE(log.infos.count(QStringLiteral("CreateLampInstance")), 1);
    QCOMPARE(log.WarningsAndErrors(), QStringList());

    // A room of no scene hangs no lamp until a scene takes it; then its lamp hangs there.
    auto loose = std::make_shared<DefaultRoom>();
    QVERIFY(!loose->GetLamp());
    SceneManager other;
    other.SetRoom(loose);
    loose->ResetToDefaults();
    QVERIFY(loose->GetLamp());
    QCOMPARE(other.TopLevelInstances(), QList<ModuleInstance*>({ loose->GetLamp() }));
    QCOMPARE(m_scene->TopLevelInstances(), QList<ModuleInstance*>({ lamp }));
}

void TestDefRoom::withoutTheLampModule_data()
{
    QTest::addColumn<QString>("lampModule");
    QTest::addColumn<QString>("error");
    QTest::newRow("none in the catalogue")
        << QString() << QStringLiteral("DefaultRoom::CreateLampInstance() в базе не задан модуль люстры.");
    QTest::newRow("one the catalogue lacks")
        << Cp1251(QStringLiteral("Свет/Нет.module"))
        << QStringLiteral("DefaultRoom::CreateLampInstance() модуль люстры не найден.");
}

void TestDefRoom::withoutTheLampModule()
{
    QFETCH(QString, lampModule);
    QFETCH(QString, error);
    g_lampModule = lampModule;
    LogCapture log;
    DefaultRoom room(m_scene.get());
    QVERIFY(!room.GetLamp());
    QVERIFY(m_scene->TopLevelInstances().isEmpty());
    const QStringList marked = log.Marked();
    const int created = int(marked.indexOf(QStringLiteral("I CreateLampInstance")));
    QVERIFY2(created >= 0 && marked.indexOf(QStringLiteral("E ") + error) > created, qPrintable(marked.join(u'\n')));

    // Without a lamp nothing is placed and no lamp keys are written.
    room.PlaceLampInstance();
    ValDir folder(nullptr, QStringLiteral("Room"));
    room.Save(&folder);
    QVERIFY(folder.HasValue(QStringLiteral("box")));
    QVERIFY(!folder.HasValue(QStringLiteral("lampModuleName")));
    QVERIFY(!folder.FindDir(QStringLiteral("lampModuleConfig")));
}

// The project makes its room before the catalogue is open: no lamp yet, and no error at each start.
void TestDefRoom::beforeAnyCatalogue()
{
    m_catalogue.reset();
    QVERIFY(g_modules.isEmpty());
    g_lampModule.clear();
    LogCapture log;
    DefaultRoom room(m_scene.get());
    QVERIFY(!room.GetLamp());
    QVERIFY2(log.errors.isEmpty(), qPrintable(log.errors.join(u'\n')));
}

void TestDefRoom::clampingAndClipping()
{
    DefaultRoom room(m_scene.get());
    QVERIFY(Near(room.ClampToRoom(Vec3(-1.0f, 10.0f, 1.0f)), Vec3(0.0f, 3.5f, 1.0f), 0.0f));
    QVERIFY(Near(room.ClampToRoom(Vec3(2.0f, 1.0f, 1.5f)), Vec3(2.0f, 1.0f, 1.5f), 0.0f));
    QVERIFY(Near(room.ClampToRoom(Vec3(7.0f, -2.0f, 3.0f)), Vec3(6.0f, 0.0f, 2.8f), 0.0f));
    const Box clipped = room.ClipBox(Box(Vec3(-1.0f, 1.0f, -0.5f), Vec3(2.0f, 5.0f, 1.0f)));
    QVERIFY2(SameBox(clipped, Box(Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f, 3.5f, 1.0f))), qPrintable(Show(clipped)));
}

void TestDefRoom::onlyUsableSizes_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<bool>("taken");
    QTest::newRow("half a metre each way") << Box(Vec3(-1.0f, 2.0f, 0.0f), Vec3(-0.5f, 2.5f, 0.5f)) << true;
    QTest::newRow("a large hall") << Box(Vec3(0.0f), Vec3(500.0f, 300.0f, 20.0f)) << true;
    QTest::newRow("side under half a metre") << Box(Vec3(0.0f), Vec3(6.0f, 0.4f, 2.8f)) << false;
    QTest::newRow("flat") << Box(Vec3(1.0f), Vec3(1.0f)) << false;
    QTest::newRow("min above max") << Box(Vec3(6.0f, 3.5f, 2.8f), Vec3(0.0f)) << false;
    QTest::newRow("NaN corner") << Box(Vec3(0.0f), Vec3(6.0f, NaN, 2.8f)) << false;
    QTest::newRow("endless") << Box(Vec3(-Inf, 0.0f, 0.0f), Vec3(6.0f, 3.5f, 2.8f)) << false;
    QTest::newRow("no room at all") << Box() << false;
}

// The room's size takes what the room dialog could give and leaves the room as it was otherwise.
void TestDefRoom::onlyUsableSizes()
{
    QFETCH(Box, box);
    QFETCH(bool, taken);
    DefaultRoom room(m_scene.get());
    room.SetBox(CustomBox);
    QCOMPARE(room.SetBox(box), taken);
    const Box expected = taken ? box : CustomBox;
    QVERIFY2(SameBox(room.GetBox(), expected), qPrintable(Show(room.GetBox())));
}

void TestDefRoom::aLampDeletedWithTheSceneIsForgotten()
{
    DefaultRoom room(m_scene.get());
    QVERIFY(room.GetLamp());
    // Clearing a project deletes every top-level instance, the lamp among them.
    m_scene->Clear();
    QVERIFY(!room.GetLamp());
    // A piece of furniture may now stand where the lamp was; the room neither places nor saves it.
    auto* shelf = new ModuleInstance(*m_scene, SceneCatalogue::Get(ShelfPath), nullptr, Mat34());
    room.PlaceLampInstance();
    QVERIFY(Near(shelf->m_worldTransform, Mat34()));
    ValDir folder(nullptr, QStringLiteral("Room"));
    room.Save(&folder);
    QVERIFY(!folder.FindDir(QStringLiteral("lampModuleConfig")));
    room.ResetToDefaults();
    QVERIFY(room.GetLamp() && room.GetLamp() != shelf);
    QCOMPARE(RoomLamps(*m_scene).size(), 1);
}

void TestDefRoom::roomFolderRoundTrip()
{
    DefaultRoom room(m_scene.get());
    Customise(room);
    const QUuid lampId = room.GetLamp()->m_uuid;
    const QByteArray saved = ProjectBytes(room);
    QVERIFY(!saved.isEmpty());

    // The keys as the program writes them, the lamp's module by the catalogue's setting.
    std::unique_ptr<ValDir> project = ReadProject(saved);
    QVERIFY(project);
    ValDir* folder = project->FindDir(QStringLiteral("Room"));
    QVERIFY(folder);
    QCOMPARE(folder->GetBinary(QStringLiteral("box")), Floats({ 1, 2, 0, 5, 6, 3 }));
    QCOMPARE(folder->GetValue(QStringLiteral("lineStep")).type, int(ValFloat));
    QCOMPARE(folder->GetUnicodeString(QStringLiteral("wallMaterial"), QString()), QStringLiteral("Дуб.tvm"));
    QCOMPARE(folder->GetUnicodeString(QStringLiteral("ceilingMaterial"), QStringLiteral("?")), QString());
    QCOMPARE(folder->GetBinary(QStringLiteral("floorTexturingParams")), Floats({ 30, 2 }));
    QCOMPARE(folder->GetBinary(QStringLiteral("ceilingColor")), Floats({ 0.7f, 0.8f, 0.9f }));
    QCOMPARE(folder->GetUnicodeString(QStringLiteral("lampModuleName"), QString()), LampPath);
    ValDir* lampConfig = folder->FindDir(QStringLiteral("lampModuleConfig"));
    QVERIFY(lampConfig);
    QCOMPARE(lampConfig->GetUnicodeString(QStringLiteral("uuid"), QString()), lampId.toString());
    QVERIFY(!lampConfig->GetBool(QStringLiteral("lightOn"), true));

    // A cleared project, then the saved room read back.
    m_scene->Clear();
    room.ResetToDefaults();
    LogCapture log;
    room.Load(folder);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
    QVERIFY2(SameBox(room.GetBox(), CustomBox), qPrintable(Show(room.GetBox())));
    QCOMPARE(room.GetLineStep(), 0.25f);
    QCOMPARE(room.GetWallMaterial(), Material::Find(QStringLiteral("Дуб.tvm")));
    QCOMPARE(room.GetFloorMaterial(), Material::Find(QStringLiteral("Бук.tvm")));
    QCOMPARE(room.GetCeilingMaterial(), nullptr);
    QVERIFY(room.GetFloorTexturingParams().x == 30.0f && room.GetFloorTexturingParams().y == 2.0f);
    QVERIFY(room.GetWallTexturingParams().x == 45.0f && room.GetWallTexturingParams().y == 0.5f);
    QVERIFY(room.GetCeilingTexturingParams().x == 90.0f && room.GetCeilingTexturingParams().y == 1.5f);
    QVERIFY(Near(room.GetWallColor(), Vec3(0.1f, 0.2f, 0.3f), 0.0f));
    QVERIFY(Near(room.GetFloorColor(), Vec3(0.4f, 0.5f, 0.6f), 0.0f));
    QVERIFY(Near(room.GetCeilingColor(), Vec3(0.7f, 0.8f, 0.9f), 0.0f));

    // The same lamp again, still switched off, hung from the middle of the loaded ceiling.
    ModuleInstance* lamp = room.GetLamp();
    QVERIFY(lamp);
    QCOMPARE(RoomLamps(*m_scene), QList<ModuleInstance*>({ lamp }));
    QCOMPARE(lamp->m_uuid, lampId);
    QVERIFY(!lamp->IsLightOn());
    QVERIFY(Near(lamp->m_worldTransform, Mat34::Translation(Vec3(3.0f, 4.0f, 3.0f))));

    // Written again, the same bytes.
    QCOMPARE(ProjectBytes(room), saved);

    // Saving into a folder that still holds a lamp configuration replaces it.
    room.Save(folder);
    QCOMPARE(folder->GetChildCount(), 1);
}

void TestDefRoom::damagedRoomFolders_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<float>("lineStep");
    // 0 none (the folder's is kept), 1 the saved lamp comes back, 2 a fresh one from the catalogue.
    QTest::addColumn<int>("lamp");
    QTest::addColumn<QString>("logged");
    // What Load says it left as it was, for the user; empty for nothing.
    QTest::addColumn<QString>("told");

    const QString box = QStringLiteral("box");
    const QByteArray none;
    const QString size = QStringLiteral("Размеры комнаты в файле повреждены; комната показана размером 4 × 4 × 3 м.");
    const QString others = QStringLiteral("Цвета, шаг сетки или раскладка текстур комнаты в файле повреждены");
    QTest::newRow("box of 12 bytes") << box << Floats({ 0, 0, 0 }) << 0.25f << 1
                                     << QStringLiteral("W Комната: значение box длиной 12 байт вместо 24 пропущено")
                                     << size;
    QTest::newRow("box with NaN") << box << Floats({ 0, 0, 0, 6, NaN, 2.8f }) << 0.25f << 1
                                  << QStringLiteral("W Комната: значение box содержит нечисловые значения") << size;
    QTest::newRow("box with infinity") << box << Floats({ -Inf, 0, 0, 6, 3.5f, 2.8f }) << 0.25f << 1
                                       << QStringLiteral("W Комната: значение box содержит нечисловые значения")
                                       << size;
    QTest::newRow("box min above max") << box << Floats({ 6, 3.5f, 2.8f, 0, 0, 0 }) << 0.25f << 1
                                       << QStringLiteral("W Комната: размеры -6 × -3.5 × -2.8 м не годятся") << size;
    QTest::newRow("box min equals max") << box << Floats({ 1, 1, 1, 1, 1, 1 }) << 0.25f << 1
                                        << QStringLiteral("W Комната: размеры 0 × 0 × 0 м не годятся") << size;
    QTest::newRow("side under half a metre") << box << Floats({ 0, 0, 0, 6, 0.4f, 2.8f }) << 0.25f << 1
                                             << QStringLiteral("W Комната: размеры 6 × 0.4 × 2.8 м не годятся")
                                             << size;
    QTest::newRow("no line step") << QStringLiteral("lineStep") << none << 0.0f << 1 << QString() << QString();
    QTest::newRow("line step NaN") << QStringLiteral("lineStep") << QByteArray("NaN") << 0.25f << 1
                                   << QStringLiteral("W Комната: значение lineStep не число") << others;
    QTest::newRow("colour of 8 bytes") << QStringLiteral("wallColor") << Floats({ 1, 0 }) << 0.25f << 1
                                       << QStringLiteral("W Комната: значение wallColor длиной 8 байт вместо 12")
                                       << others;
    QTest::newRow("texturing with infinity")
        << QStringLiteral("floorTexturingParams") << Floats({ 0, Inf }) << 0.25f << 1
        << QStringLiteral("W Комната: значение floorTexturingParams содержит") << others;
    QTest::newRow("unknown wall material") << QStringLiteral("wallMaterial") << QByteArray("Нет.tvm") << 0.25f << 1
                                           << QStringLiteral("E Обращение к незагруженному материалу \"Нет.tvm\"")
                                           << QString();
    QTest::newRow("no lampModuleConfig") << QStringLiteral("lampModuleConfig") << none << 0.25f << 2 << QString()
                                         << QString();
    QTest::newRow("empty lampModuleName")
        << QStringLiteral("lampModuleName") << QByteArray("") << 0.25f << 2 << QString() << QString();
    QTest::newRow("unknown lamp module") << QStringLiteral("lampModuleName") << QByteArray("Свет/Нет.module") << 0.25f
                                         << 0 << QStringLiteral("E DefaultRoom::Load() модуль люстры не найден.")
                                         << QString();
}

void TestDefRoom::damagedRoomFolders()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(float, lineStep);
    QFETCH(int, lamp);
    QFETCH(QString, logged);
    QFETCH(QString, told);

    DefaultRoom room(m_scene.get());
    Customise(room);
    const QUuid savedLampId = room.GetLamp()->m_uuid;
    ValDir folder(nullptr, QStringLiteral("Room"));
    room.Save(&folder);
    // The room as it stands before the damaged folder is read: its lamp switched on again.
    ModuleInstance* before = room.GetLamp();
    before->SetLightOn(true);

    if (key == QLatin1String("lampModuleConfig"))
        delete folder.FindDir(key);
    else if (value.isNull())
        folder.RemoveValue(key);
    else if (key == QLatin1String("lineStep"))
        folder.SetFloat(key, NaN);
    else if (key.endsWith(QLatin1String("Material")) || key == QLatin1String("lampModuleName"))
        folder.SetUnicodeString(key, QString::fromUtf8(value));
    else
        folder.SetBinary(key, value);

    LogCapture log;
    const QStringList replaced = room.Load(&folder);
    QCOMPARE(replaced.size(), told.isEmpty() ? 0 : 1);
    QVERIFY2(told.isEmpty() || replaced.first().startsWith(told), qPrintable(replaced.join(u'\n')));
    if (logged.isEmpty())
        QCOMPARE(log.WarningsAndErrors(), QStringList());
    else
        QVERIFY2(!log.Marked().filter(logged).isEmpty(), qPrintable(log.Marked().join(u'\n')));

    // The current values stay where the folder's are unusable.
    QVERIFY2(SameBox(room.GetBox(), CustomBox), qPrintable(Show(room.GetBox())));
    QCOMPARE(room.GetLineStep(), lineStep);
    QVERIFY(Near(room.GetWallColor(), Vec3(0.1f, 0.2f, 0.3f), 0.0f));
    QVERIFY(room.GetFloorTexturingParams().x == 30.0f && room.GetFloorTexturingParams().y == 2.0f);
    QCOMPARE(room.GetFloorMaterial(), Material::Find(QStringLiteral("Бук.tvm")));
    if (key == QLatin1String("wallMaterial"))
        QCOMPARE(room.GetWallMaterial(), nullptr);

    ModuleInstance* now = room.GetLamp();
    if (lamp == 0) {
        // Not replaced by the lamp the room had: that one would be saved in its place.
        QVERIFY(!now);
        QVERIFY(RoomLamps(*m_scene).isEmpty());
        QCOMPARE(room.GetKeptLampModule(), QString::fromUtf8(value));
        return;
    }
    QVERIFY(now);
    QCOMPARE(RoomLamps(*m_scene), QList<ModuleInstance*>({ now }));
    QVERIFY(Near(now->m_worldTransform, Mat34::Translation(Vec3(3.0f, 4.0f, 3.0f))));
    QVERIFY(room.GetKeptLampModule().isEmpty());
    switch (lamp) {
    case 1:
        QCOMPARE(now->m_uuid, savedLampId);
        QVERIFY(!now->IsLightOn());
        break;
    default:
        QVERIFY(now->m_uuid != savedLampId);
        QVERIFY(now->IsLightOn());
        QCOMPARE(now->m_pModule->PeekPath(), LampPath);
        break;
    }
}

void TestDefRoom::namesFromTheFileReachTheLogEscaped()
{
    DefaultRoom room(m_scene.get());
    ValDir folder(nullptr, QStringLiteral("Room"));
    room.Save(&folder);
    folder.SetUnicodeString(QStringLiteral("floorMaterial"), QStringLiteral("<img src=\"x.png\">.tvm"));
    folder.SetUnicodeString(QStringLiteral("lampModuleName"), QStringLiteral("<b>Свет</b>/Нет.module"));

    tvplog = new LogWidget;
    const QString path = tvplog->GetFilePath();
    room.Load(&folder);
    delete tvplog;
    tvplog = nullptr;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Written as the text it is, never taken as markup.
    QVERIFY2(html.contains(QStringLiteral("&lt;img src=&quot;x.png&quot;&gt;.tvm")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("&lt;b&gt;Свет&lt;/b&gt;/Нет.module")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("DefaultRoom::Load() модуль люстры не найден.")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QVERIFY(!html.contains(QStringLiteral("<b>Свет")));
    QVERIFY(!room.GetFloorMaterial());
}

void TestDefRoom::everyTruncationAndByteFlips()
{
    DefaultRoom room(m_scene.get());
    Customise(room);
    const QByteArray saved = ProjectBytes(room);

    LogCapture quiet;
    int loaded = 0;
    auto tryLoad = [&](const QByteArray& bytes) {
        const std::unique_ptr<ValDir> project = ReadProject(bytes);
        ValDir* folder = project ? project->FindDir(QStringLiteral("Room")) : nullptr;
        if (!folder)
            return;
        ++loaded;
        room.Load(folder);
        // Whatever the file held, the room stays one that moving and drawing can work with.
        const Box& box = room.GetBox();
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(std::isfinite(box.min[i]) && std::isfinite(box.max[i]), qPrintable(Show(box)));
            QVERIFY2(box.max[i] - box.min[i] >= 0.5f, qPrintable(Show(box)));
        }
        QVERIFY(std::isfinite(room.GetLineStep()));
        QCOMPARE(RoomLamps(*m_scene).size(), room.GetLamp() ? 1 : 0);
        room.Save(folder);
    };
    for (int size = 0; size < saved.size(); ++size) {
        tryLoad(saved.left(size));
        if (QTest::currentTestFailed())
            return;
    }
    QRandomGenerator random(20240614);
    for (int i = 0; i < 1500; ++i) {
        QByteArray damaged = saved;
        const int at = random.bounded(int(damaged.size()));
        damaged[at] = char(damaged.at(at) ^ char(1 + random.bounded(255)));
        tryLoad(damaged);
        if (QTest::currentTestFailed())
            return;
    }
    // Most flips land in values and still load (with a checksum warning).
    QVERIFY(loaded > 500);
}

void TestDefRoom::projectLampKept_data()
{
    QTest::addColumn<QString>("lampModule");
    QTest::addColumn<bool>("known");

    // The catalogue's lamp setting is another module: neither may take the project's place.
    QTest::newRow("a lamp the catalogue lacks") << QStringLiteral("Свет/Нет.module") << false;
    QTest::newRow("another lamp of the catalogue, its element gone") << FloorLampPath << true;
}

void TestDefRoom::projectLampKept()
{
    QFETCH(QString, lampModule);
    QFETCH(bool, known);

    // A project whose room names its own lamp: the floor lamp with the lamp in its slot taken
    // away from the catalogue; its configuration holds folders of several children each.
    ValDir root(nullptr, QStringLiteral("root"));
    {
        DefaultRoom room(m_scene.get());
        Customise(room);
        ValDir* folder = root.NewDir(QStringLiteral("Room"));
        room.SaveToProject(folder);
        const std::shared_ptr<Module> floorLamp = SceneCatalogue::Get(FloorLampPath);
        auto* lamp = new ModuleInstance(*m_scene, floorLamp, nullptr, Mat34());
        new ModuleInstance(lamp, SceneCatalogue::Get(LampPath), floorLamp->GetSlot(QStringLiteral("лампа")), nullptr);
        Paint(lamp);
        lamp->SetLightOn(true);
        delete folder->FindDir(QStringLiteral("lampModuleConfig"));
        ValDir* config = lamp->GetFileConfig(folder);
        config->SetName(QStringLiteral("lampModuleConfig"));
        config->FindDir(QStringLiteral("Slots"))->SetUnicodeString(QStringLiteral("лампа"), QStringLiteral("Снятая"));
        delete lamp;
        folder->SetUnicodeString(QStringLiteral("lampModuleName"), lampModule);
    }
    const QByteArray file = TreeFileBytes(root);
    const std::unique_ptr<ValDir> read = ReadProject(file);
    QVERIFY(read);

    // Opened as a project is: the scene cleared, the default room, then the project's.
    m_scene->Clear();
    DefaultRoom room(m_scene.get());
    QVERIFY(room.GetLamp());
    LogCapture log;
    room.Load(read->FindDir(QStringLiteral("Room")));
    if (known) {
        QVERIFY(room.GetKeptLampModule().isEmpty());
        QVERIFY(room.GetLamp());
        QCOMPARE(room.GetLamp()->m_pModule->PeekPath(), FloorLampPath);
        QCOMPARE(room.GetLamp()->m_keptElements.keys(), QStringList { QStringLiteral("лампа") });
        QVERIFY(room.GetLamp()->IsLightOn());
    } else {
        // Kept, and not shown: the catalogue's lamp would be saved in its place.
        QCOMPARE(room.GetKeptLampModule(), lampModule);
        QVERIFY(!room.GetLamp());
        QVERIFY(RoomLamps(*m_scene).isEmpty());
        QVERIFY(log.Has(QStringLiteral("DefaultRoom::Load() модуль люстры не найден.")));
        QVERIFY(log.Has(QStringLiteral("Обращение к незагруженному модулю \"") + lampModule + QLatin1Char('"')));
    }

    // Saved, the project comes back byte for byte, again and again.
    auto saved = [&room]() {
        ValDir again(nullptr, QStringLiteral("root"));
        room.SaveToProject(again.NewDir(QStringLiteral("Room")));
        return TreeFileBytes(again);
    };
    QCOMPARE(saved(), file);
    QCOMPARE(saved(), file);

    // Through the room dialog's folder (and undo's), taken and given back in memory: the same.
    for (int i = 0; i < 2; ++i) {
        ValDir folder(nullptr, QStringLiteral("Room"));
        room.Save(&folder);
        room.Load(&folder);
        QCOMPARE(saved(), file);
    }

    // A new project has the catalogue's lamp again, and keeps nothing.
    m_scene->Clear();
    room.ResetToDefaults();
    QVERIFY(room.GetKeptLampModule().isEmpty());
    QVERIFY(room.GetLamp());
    QCOMPARE(room.GetLamp()->m_pModule->PeekPath(), LampPath);
    ValDir fresh(nullptr, QStringLiteral("Room"));
    room.Save(&fresh);
    QCOMPARE(fresh.GetUnicodeString(QStringLiteral("lampModuleName"), QString()), LampPath);
}

QTEST_MAIN(TestDefRoom)
#include "test_def_room.moc"
