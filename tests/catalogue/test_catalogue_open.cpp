/*
 * Builds a small catalogue tree in memory, saves it to bytes with DDValFile and opens those bytes
 * again the way the program does, then checks what the log reports. MakeCatalogue makes the tree,
 * Save turns it into file bytes, and Open loads a Base from them, builds the CatalogueFolder tree
 * from its modules folder and puts every module through UseModule. Modules are reached both
 * through the folders and through g_modules. A healthy catalogue must open with no warnings, and
 * each damage row of defects_data must produce its own message while the rest still opens. Random
 * bit flips must open or fail without a crash. init and cleanup reset the shared program state
 * around every test, which matters because Open counts whatever g_modules holds.
 */
#include "catalogue_folder.h"
#include "catalogue_fixture.h"
#include "ddval_file.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"
#include "tvg_writer.h"

#include <QBuffer>
#include <QDir>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using fixture::AddConfig;
using fixture::AddEntry;
using fixture::AddModule;
using fixture::AddTypedFolder;
using fixture::Cp1251;
using fixture::ImageBytes;
using fixture::PackFloats;
using fixture::SetBox;
using fixture::SetMesh;
using fixture::SetText;

using Damage = std::function<void(ValDir* root)>;

namespace {

// Walks a slash-separated path one folder at a time, so "modules/Cabinets" finds modules under
// root, then Cabinets under that. A missing part stops the whole test program with qFatal, so a
// damage row that names a wrong path fails loudly rather than silently damaging nothing.
ValDir* Dir(ValDir* root, const QString& path)
{
    ValDir* dir = root;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        // Once a lookup has failed, later parts are not looked up on a null folder; the qFatal
        // below stops at the first miss in any case.
        dir = dir ? dir->FindDir(part) : nullptr;
        if (!dir)
            qFatal("fixture has no %s", qPrintable(path));
    }
    return dir;
}

// modules/
//   Cabinets (0)        Wardrobe.module: mesh, box, slot "door" (Elements/Doors), configurations
//                       "Standard" (basic, photo) and "Glass", material group Body
//   Elements (-1)
//     Doors (0)         Door.module: a basic item "D-01~L" with "D@12" and "D@14"
//   Lamps (1)           Lamp.module: a lamp
std::unique_ptr<ValDir> MakeCatalogue()
{
    // Only modules receives content; version and the three other top-level folders are just
    // present in the saved file.
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    root->SetString(QStringLiteral("version"), QStringLiteral("1.0"));
    root->NewDir(QStringLiteral("matconfigs"));
    ValDir* modules = root->NewDir(QStringLiteral("modules"));
    root->NewDir(QStringLiteral("materials"));
    root->NewDir(QStringLiteral("textures"));

    // This 0.8 by 0.6 by 2.0 box is shared by the lamp and the wardrobe; the door gets its own
    // thinner box.
    const Box box(Vec3(0, 0, 0), Vec3(0.8f, 0.6f, 2.0f));
    ValDir* lamps = AddTypedFolder(modules, QStringLiteral("Lamps"), 1);
    ValDir* lamp
        = AddModule(lamps, QStringLiteral("Lamp.module"), QString(), QStringLiteral("Свет"), QStringLiteral("Люстра"));
    SetBox(lamp, box);
    AddConfig(lamp, QStringLiteral("Default"), true);
    // healthyCatalogue expects the lamp to report HasLight, and this Light folder is the only
    // light data the fixture writes.
    lamp->NewDir(QStringLiteral("Light"))->SetFloat(QStringLiteral("spotCutOff"), 45.0f);

    // Doors is nested under Elements, which gives the path Elements/Doors that the wardrobe's slot
    // names as its module group.
    ValDir* doors
        = AddTypedFolder(AddTypedFolder(modules, QStringLiteral("Elements"), -1), QStringLiteral("Doors"), -1);
    // healthyCatalogue expects a basic item under the key D-01 to come from this code.
    ValDir* door = AddModule(doors, QStringLiteral("Door.module"), QStringLiteral("D-01~L"), QStringLiteral("Гостиная"),
        QStringLiteral("Дверь"));
    SetBox(door, Box(Vec3(0, 0, 0), Vec3(0.4f, 0.02f, 1.9f)));
    SetMesh(door, TvgWriter::MakeBox(Vec3(0, 0, 0), Vec3(0.4f, 0.02f, 1.9f)));
    // Both configuration names carry an @. Adding a plain-named configuration beside them is the
    // "configurations of both kinds" defect.
    AddConfig(door, QStringLiteral("D@14"));
    ValDir* doorConfig = AddConfig(door, QStringLiteral("D@12"), true);
    // Only D@12, the basic one, gets a 60 by 120 photo. D@14 has none until the "photo that is not
    // a picture" row gives it 500 bytes of 'x'.
    doorConfig->SetBinary(QStringLiteral("image"), ImageBytes(60, 120, Qt::darkYellow));
    doorConfig->SetString(QStringLiteral("imageFormat"), QStringLiteral("PNG"));

    ValDir* cabinets = AddTypedFolder(modules, QStringLiteral("Cabinets"), 0, QStringLiteral("Шкафы"));
    ValDir* wardrobe = AddModule(
        cabinets, QStringLiteral("Wardrobe.module"), QString(), QStringLiteral("Гостиная"), QStringLiteral("Шкаф"));
    SetBox(wardrobe, box);
    SetMesh(wardrobe, TvgWriter::MakeCabinet());
    // The slot names its module group and gets two positions, each seven floats packed as binary.
    ValDir* slot = AddEntry(wardrobe->FindDir(QStringLiteral("Slots")), QStringLiteral("door"));
    slot->SetString(QStringLiteral("m_moduleGroup"), QStringLiteral("Elements/Doors"));
    slot->SetBool(QStringLiteral("m_animEnabled"), true);
    slot->SetBinary(QStringLiteral("m_positions[0]"), PackFloats({ 0, 0, 0, 0, 0, 0, 1 }));
    slot->SetBinary(QStringLiteral("m_positions[1]"), PackFloats({ 0, 0, 0, 0, 0, 0.7071068f, 0.7071068f }));
    // The folder name AviableMaterials is spelt as the loader's message for a missing one spells
    // it; Oak is the only material listed.
    AddEntry(wardrobe->FindDir(QStringLiteral("MatGroups")), QStringLiteral("Body"))
        ->NewDir(QStringLiteral("AviableMaterials"))
        ->SetString(QStringLiteral("Oak"), QString());
    AddConfig(wardrobe, QStringLiteral("Glass"));
    // Standard is the basic configuration. It fills the door slot, picks Oak for Body and carries
    // a 200 by 300 JPG photo, which healthyCatalogue checks through HasPhoto.
    ValDir* standard = AddConfig(wardrobe, QStringLiteral("Standard"), true);
    standard->FindDir(QStringLiteral("Slots"))->SetString(QStringLiteral("door"), QStringLiteral("Door"));
    standard->FindDir(QStringLiteral("MatGroups"))->SetString(QStringLiteral("Body"), QStringLiteral("Oak"));
    standard->SetBinary(QStringLiteral("image"), ImageBytes(200, 300, Qt::darkGray, "JPG"));
    return root;
}

// Writes the tree into an in-memory buffer under Base::Subtype. Every test needs these bytes, so a
// failed save stops the program instead of returning an empty array.
QByteArray Save(const ValDir* root)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!DDValFile::Save(&buffer, Base::Subtype, root))
        qFatal("cannot save the fixture");
    return buffer.data();
}

// What opening does, then a first use of every module and of what the browser and scene read.
struct Opened
{
    // Null when Base::Load rejects the bytes; every test checks it first.
    std::shared_ptr<Base> base;
    // Stays null when the loaded base has no modules folder.
    std::unique_ptr<CatalogueFolder> tree;
    // The size of g_modules after opening, hidden modules included.
    int modules = 0;
};

// Runs the module through what the browser and scene read, so that defects found only on first
// load are logged while a LogCapture is active. The user is taken before the reads and released
// after them. The final EnsureLoaded loads once more on a module that now has no user.
void UseModule(Module& module)
{
    module.EnsureLoaded();
    module.AddUser();
    if (ModuleConfig* basic = module.GetBasicConfig())
        basic->GetPhoto();
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs())
        config->HasPhoto();
    for (const std::shared_ptr<Slot>& slot : module.GetSlots())
        slot->GetGroupModules();
    module.GetBoundingBox();
    module.GetAvailableMaterials();
    module.ReleaseUser();
    module.EnsureLoaded();
}

// Either early return leaves the later fields at their defaults, which callers see as a catalogue
// that did not open.
Opened Open(const QByteArray& bytes)
{
    Opened opened;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    opened.base = Base::Load(&buffer, QStringLiteral("test.base"));
    if (!opened.base)
        return opened;
    ValDir* modules = opened.base->GetValDir()->FindDir(QStringLiteral("modules"));
    if (!modules)
        return opened;
    opened.tree = CatalogueFolder::Load(modules);
    // The list is used as a queue, and takeFirst makes the walk breadth-first from the root
    // folder.
    QList<const CatalogueFolder*> items { opened.tree.get() };
    while (!items.isEmpty()) {
        const CatalogueFolder* item = items.takeFirst();
        for (const std::shared_ptr<Module>& module : item->GetModules())
            UseModule(*module);
        for (const std::unique_ptr<CatalogueFolder>& child : item->GetChildren())
            items << child.get();
    }
    // Also those no folder lists (hidden ones).
    const auto registered = g_modules;
    // The auto copy of g_modules means any registration or removal that UseModule causes does not
    // disturb this loop. Modules already reached through folders are used a second time here.
    for (const std::shared_ptr<Module>& module : registered)
        UseModule(*module);
    opened.modules = int(registered.size());
    return opened;
}

} // namespace

class TestCatalogueOpen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void healthyCatalogue();
    void defects_data();
    void defects();
    void damagedBytes();

private:
    // initTestCase makes this temporary directory current, so anything written relative to the
    // working directory lands there and is removed with it.
    QTemporaryDir m_dir;
};

void TestCatalogueOpen::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestCatalogueOpen::init()
{
    fixture::ResetProgramState();
}

void TestCatalogueOpen::cleanup()
{
    fixture::ResetProgramState();
}

void TestCatalogueOpen::healthyCatalogue()
{
    const auto root = MakeCatalogue();
    // Created after the tree is built, so only messages from saving and opening are counted.
    LogCapture log;
    const Opened opened = Open(Save(root.get()));
    QVERIFY(opened.base);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
    // Lamp, Door and Wardrobe.
    QCOMPARE(opened.modules, 3);
    const auto wardrobe = g_modules.value(QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe->GetGeometry());
    // The slot's group maps a module's file name to its full path under modules.
    QCOMPARE(wardrobe->GetSlots().at(0)->GetGroupModules().value(QStringLiteral("Door.module")),
        QStringLiteral("Elements/Doors/Door.module"));
    QVERIFY(wardrobe->GetBasicConfig()->HasPhoto());
    QVERIFY(g_basicItemsByKey.value(QStringLiteral("D-01")));
    QVERIFY(g_modules.value(QStringLiteral("Lamps/Lamp.module"))->HasLight());
}

void TestCatalogueOpen::defects_data()
{
    // Each row holds a function that damages a fresh tree before it is saved, and the exact text
    // that must appear among the warnings and errors.
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message");

    const QString wardrobe = QStringLiteral("Cabinets/Wardrobe.module");
    const QString door = QStringLiteral("Elements/Doors/Door.module");
    // Returns a lambda that finds the module folder on whichever root it is given. Rows can
    // therefore capture it by value now and run it later against each test's own tree.
    auto entry = [](const QString& path) {
        return [path](ValDir* root) { return Dir(root, QStringLiteral("modules/") + path); };
    };
    auto wardrobeEntry = entry(wardrobe);
    auto doorEntry = entry(door);

    QTest::newRow("module without Properties")
        << Damage([=](ValDir* root) { delete Dir(wardrobeEntry(root), QStringLiteral("Properties")); })
        << wardrobe + QStringLiteral("Не найдена папка Properties");
    QTest::newRow("module without Config")
        << Damage([=](ValDir* root) { delete Dir(wardrobeEntry(root), QStringLiteral("Config")); })
        << wardrobe + QStringLiteral(" - Не найдена папка Config");
    QTest::newRow("basic value missing") << Damage([=](ValDir* root) {
        Dir(wardrobeEntry(root), QStringLiteral("Config"))->RemoveValue(QStringLiteral("basic"));
    }) << wardrobe + QStringLiteral(" - Для модуля не задана основная конфигурация!");
    // Cutting the box to 23 bytes leaves a value that no longer reads as a box while the wardrobe
    // keeps its geometry.
    QTest::newRow("box of 23 bytes") << Damage([=](ValDir* root) {
        ValDir* e = wardrobeEntry(root);
        e->SetBinary(QStringLiteral("boundingBox"), e->GetBinary(QStringLiteral("boundingBox")).left(23));
    }) << wardrobe + QStringLiteral(" - Модуль имеет корневую геометрию, но не имеет ограничивающей коробки!");
    // Only the first 100 bytes of the door's mesh remain, and the door is expected to load without
    // geometry.
    QTest::newRow("mesh cut short") << Damage([=](ValDir* root) {
        ValDir* e = doorEntry(root);
        e->SetBinary(QStringLiteral("geometry"), e->GetBinary(QStringLiteral("geometry")).left(100));
    }) << door + QStringLiteral(" - Геометрия модуля повреждена, модуль останется без неё");
    // Only the geometry bytes are removed; whatever else SetMesh wrote stays, and the message is
    // the same as for a cut mesh.
    QTest::newRow("mesh flag without mesh")
        << Damage([=](ValDir* root) { doorEntry(root)->RemoveValue(QStringLiteral("geometry")); })
        << door + QStringLiteral(" - Геометрия модуля повреждена, модуль останется без неё");
    // A second, bare Wardrobe.module in Cabinets gives two modules the same path.
    QTest::newRow("two modules of one path") << Damage([=](ValDir* root) {
        AddModule(Dir(root, QStringLiteral("modules/Cabinets")), QStringLiteral("Wardrobe.module"));
    }) << wardrobe + QStringLiteral(" - В каталоге уже есть модуль с этим путём; по пути будет найден последний");
    QTest::newRow("photo that is not a picture") << Damage([=](ValDir* root) {
        Dir(doorEntry(root), QStringLiteral("Config/D@14"))->SetBinary(QStringLiteral("image"), QByteArray(500, 'x'));
    }) << door + QStringLiteral(" - Невозможно загрузить фотографию конфигурации");
    QTest::newRow("configurations of both kinds")
        << Damage([=](ValDir* root) { AddConfig(doorEntry(root), QStringLiteral("Plain")); })
        << door
            + QStringLiteral(" - у этого модуля обнаружены конфигурации как по материалам (с символом @ в названии), "
                             "так и по слотам. Подсчет цены и смена материалов будет некорректной.");
    // This message starts with the constructor's name and the code itself rather than with the
    // module path.
    QTest::newRow("code with two tildes") << Damage([=](ValDir* root) {
        SetText(Dir(doorEntry(root), QStringLiteral("Properties")), QStringLiteral("code"), QStringLiteral("D~1~2"));
    }) << QStringLiteral("Module::Module: D~1~2 - тильда может быть использована только один раз!");
    // A trailing slash makes the group path one that the catalogue does not hold.
    QTest::newRow("slot group missing") << Damage([=](ValDir* root) {
        Dir(wardrobeEntry(root), QStringLiteral("Slots/door"))
            ->SetString(QStringLiteral("m_moduleGroup"), QStringLiteral("Elements/Doors/"));
    }) << wardrobe + QStringLiteral(" - door - Не найдена группа модулей \"Elements/Doors/\"");
    QTest::newRow("material group without its materials") << Damage([=](ValDir* root) {
        delete Dir(wardrobeEntry(root), QStringLiteral("MatGroups/Body/AviableMaterials"));
    }) << wardrobe + QStringLiteral(" - Группа материалов Body не имеет папки AviableMaterials");
    QTest::newRow("folder of unknown type") << Damage([](ValDir* root) {
        Dir(root, QStringLiteral("modules/Cabinets/_dir.val"))->SetInt(QStringLiteral("type"), 3);
    }) << QStringLiteral("Cabinets - Тип папки неизвестен (3)");
    // The expected message is about a visibility flag other than -1 on Doors, so the missing type
    // must not read as -1.
    QTest::newRow("folder type missing its _dir.val type")
        << Damage([](ValDir* root) {
               Dir(root, QStringLiteral("modules/Elements/Doors/_dir.val"))->RemoveValue(QStringLiteral("type"));
           })
        << QStringLiteral("BaseTreeItem::LoadPrivateDirectory:Elements/Doors обнаружен флаг видимости дочерней папки, "
                          "отличающийся от -1, папка всё равно будет скрыта.");
    // The six bytes of a GIF header under thumbnail.png must be rejected as not PNG.
    QTest::newRow("thumbnail that is not a PNG") << Damage([](ValDir* root) {
        Dir(root, QStringLiteral("modules/Cabinets/_dir.val"))
            ->SetBinary(QStringLiteral("thumbnail.png"), QByteArray("GIF89a"));
    }) << QStringLiteral("Cabinets - Картинка папки не является изображением PNG");
    // A basic configuration named in the Config folder but absent is reported with the same
    // message as a basic value that is missing.
    QTest::newRow("basic naming no configuration") << Damage([](ValDir* root) {
        ValDir* lamp = Dir(root, QStringLiteral("modules/Lamps/Lamp.module"));
        SetText(Dir(lamp, QStringLiteral("Config")), QStringLiteral("basic"), QStringLiteral("Нет такой"));
    }) << QStringLiteral("Lamps/Lamp.module - Для модуля не задана основная конфигурация!");
}

// Each defect, written into a catalogue file and opened, is reported under the module or folder
// it concerns; the rest of the catalogue opens as usual.
void TestCatalogueOpen::defects()
{
    QFETCH(Damage, damage);
    QFETCH(QString, message);

    const auto root = MakeCatalogue();
    // The damage goes into the tree before saving, so each defect travels through the file format
    // just as it would from disk.
    damage(root.get());
    LogCapture log;
    const Opened opened = Open(Save(root.get()));
    QVERIFY(opened.base);
    const QStringList said = log.WarningsAndErrors();
    // On failure the message lists everything that was logged.
    QVERIFY2(said.contains(message), qPrintable(said.join(QLatin1Char('\n'))));
    // A damaged module may be dropped, but at least two modules of the three must still register.
    QVERIFY(opened.modules >= 2);
}

// Random bytes of a catalogue file changed: whatever the file loader lets through must open and
// load without a crash. Fixed seeds keep failures reproducible.
void TestCatalogueOpen::damagedBytes()
{
    const auto root = MakeCatalogue();
    const QByteArray bytes = Save(root.get());
    QRandomGenerator random(20240607);
    int opened = 0;
    // 400 rounds, each flipping between 1 and 8 single bits.
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = bytes;
        const int flips = 1 + int(random.bounded(8));
        for (int i = 0; i < flips; ++i) {
            // Past the header, which only decides whether the file loads at all.
            const int at = DDValFile::HeaderSize + int(random.bounded(damaged.size() - DDValFile::HeaderSize));
            // XOR with one random bit from 0 to 7 changes exactly that bit of the chosen byte.
            damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
        }
        // Each round starts from a fresh program state, so modules registered by an earlier round
        // cannot be counted or looked up again.
        fixture::ResetProgramState();
        LogCapture log;
        // Only rounds whose Base loaded are counted; a failed load is allowed, a crash is not.
        opened += Open(damaged).base ? 1 : 0;
    }
    // Most damage lands in values and names, which load with a checksum warning.
    QVERIFY2(opened > 100, qPrintable(QString::number(opened)));
}

QTEST_MAIN(TestCatalogueOpen)
#include "test_catalogue_open.moc"
