/*
 * Tests how instances hold material groups and colour configurations, against a catalogue that
 * Build writes into a ValDir tree before every test. Build loads materials, colour configurations
 * and modules from that tree, and cleanup undoes all of it in the reverse order. Each test builds
 * instances through Carcass or ColouredCarcass and calls the ModuleInstance methods directly, then
 * checks the colours and the captured log. The last two tests go through the SceneManager entry
 * points instead. CheckColourStep then walks the scene's undo stack through undo and redo,
 * comparing configuration trees taken by uuid.
 */
#include "catalogue_fixture.h"
#include "log_capture.h"
#include "scene_fixture.h"

#include "mat_config.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "slot.h"
#include "undo.h"
#include "valdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// Material groups and colour configurations of instances, on a catalogue built here:
//
//   Корпуса/Тумба.module  a carcass with the groups "пласть" and "накладка" (Oak, Beech); doors
//                         "левая" and "правая" mirror each other, "свет" keeps its own colours
//   Фасады/Фасад.module   "пласть" and "накладка": Ф@Oak (both Oak), Ф@Beech, Ф@Mix (Oak, Beech)
//   Фасады/Ясень.module   "пласть" (Ash, Beech) and "шпон" (Ash only): Я@Ash, Я@Beech
//   Фасады/Вишня.module   "пласть" (Ash, Beech, Cherry): В@Beech, В@Cherry
//
// Colour configurations Oak and Beech are similar ("wood"); Ash, Cherry and Mix stand alone.
class TestInstanceMaterials : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Each _data function adds rows, and QTest runs the test of the same name once per row,
    // fetching the columns with QFETCH.
    void nextMaterialOfGroup_data();
    void nextMaterialOfGroup();
    void applyMaterialToGroup();
    void applyMatConfig_data();
    void applyMatConfig();
    void collectMaterialConfigs();
    void collectAppliedMaterials();
    void setMaterialConfigThroughMirror();
    void assignSparesOwnColours();
    void overlayMaterials_data();
    void overlayMaterials();

    // The content dock's colour and material choices, as the scene's named edits on a real undo
    // stack.
    void applyColourConfig_data();
    void applyColourConfig();
    void applyMaterialConfig_data();
    void applyMaterialConfig();

private:
    // Writes the materials, matconfigs and modules folders into m_root and loads each kind from
    // its folder; init calls it before every test, so no test sees another's catalogue.
    void Build();
    // The carcass with its own colours and, per "slot=Module", that module's basic configuration.
    ModuleInstance* Carcass(const QString& face, const QString& overlay, const QStringList& mounted);
    // Oak carcass; Beech on the ash front on the left, Mix on the front on the right, Beech in the
    // light slot; current configurations known.
    ModuleInstance* ColouredCarcass();
    // An edit of the carcass seen through: one colour step on the stack, or none; the project
    // marked through the stack, never the hook of changes outside it; undo gives the tree before
    // back and marks nothing, redo the tree after.
    void CheckColourStep(
        const QUuid& id, const ValDir* before, bool step, const QString& text);

    // Made the current folder for the whole run in initTestCase, and removed when the test object
    // goes.
    QTemporaryDir m_dir;
    // The catalogue tree Build writes; it is reset last in cleanup, after the modules made from it
    // have been released.
    std::unique_ptr<ValDir> m_root;
    // Shared pointers to the modules Build makes from the tree, pushed in the order carcass,
    // front, ash, cherry; cleared in cleanup before the program state is reset.
    std::vector<std::shared_ptr<Module>> m_held;
    std::unique_ptr<SceneManager> m_scene;
    // The scene's.
    QUndoStack* m_stack = nullptr;
};

namespace {

using scene_fixture::SceneCatalogue;

// Each path is "folder/entry" under modules; Build splits it at '/' to find the ValDir it makes
// the module from, so these must match the names Build adds.
const QString CarcassPath = QStringLiteral("Корпуса/Тумба.module");
const QString FrontPath = QStringLiteral("Фасады/Фасад.module");
const QString AshPath = QStringLiteral("Фасады/Ясень.module");
const QString CherryPath = QStringLiteral("Фасады/Вишня.module");
using fixture::Face;
using fixture::Overlay;

// A colour configuration of the module: its materials by group.
void AddColourConfig(ValDir* module, const QString& name, const QMap<QString, QString>& materials, bool basic = false)
{
    // The MatGroups folder is looked up rather than created, so this relies on the configuration
    // returned by AddConfig already holding it.
    ValDir* config = fixture::AddConfig(module, name, basic);
    for (auto it = materials.cbegin(); it != materials.cend(); ++it)
        fixture::SetText(config->FindDir(QStringLiteral("MatGroups")), it.key(), it.value());
    // An empty Children folder: these colour configurations describe a module with nothing
    // mounted.
    config->NewDir(QStringLiteral("Children"));
}

// A material configuration of the carcass with a front on the left: "пласть/накладка" of each.
std::unique_ptr<ValDir> LeftFrontConfig(const QString& carcass, const QString& front)
{
    // A root ValDir with no parent and no name, owned by the returned pointer.
    auto config = std::make_unique<ValDir>(nullptr, QString());
    ValDir* slotValues = config->NewDir(QStringLiteral("Slots"));
    // The left slot names the front and the right one is empty, so a carcass whose front hangs on
    // the right can only take these values through the mirror pair.
    slotValues->SetUnicodeString(QStringLiteral("левая"), QStringLiteral("Фасад"));
    slotValues->SetUnicodeString(QStringLiteral("правая"), QString());
    // Splits "face/overlay" at the first '/': section 0 is the face and section(1) is everything
    // after it, so "Beech/Oak" gives "Beech" and "Oak", and "Oak/" gives an empty overlay.
    const auto setColours = [](ValDir* groups, const QString& colours) {
        groups->SetUnicodeString(Face, colours.section(QLatin1Char('/'), 0, 0));
        groups->SetUnicodeString(Overlay, colours.section(QLatin1Char('/'), 1));
    };
    setColours(config->NewDir(QStringLiteral("MatGroups")), carcass);
    // The front's own values sit under Children, keyed by the slot name "левая", with empty Slots
    // and Children of their own.
    ValDir* child = config->NewDir(QStringLiteral("Children"))->NewDir(QStringLiteral("левая"));
    child->NewDir(QStringLiteral("Slots"));
    setColours(child->NewDir(QStringLiteral("MatGroups")), front);
    child->NewDir(QStringLiteral("Children"));
    return config;
}

// "пласть/накладка" of an instance.
QString Colours(const ModuleInstance* instance)
{
    // Joins the face and overlay materials with '/', so an instance with Oak boards and a Beech
    // overlay reads "Oak/Beech"; the tests compare whole colour pairs this way.
    return instance->GetGroupMaterial(Face) + QLatin1Char('/') + instance->GetGroupMaterial(Overlay);
}

} // namespace

void TestInstanceMaterials::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

void TestInstanceMaterials::init()
{
    // Captures what is logged while the catalogue loads, so none of it is checked.
    LogCapture quiet;
    Build();
    m_scene = std::make_unique<SceneManager>();
    // Points at the stack the scene owns; cleanup clears it before the scene is destroyed.
    m_stack = &m_scene->UndoStack();
}

void TestInstanceMaterials::cleanup()
{
    // Released in the reverse order of init: the pointer into the scene, the scene with its
    // instances, the scene state, the held modules, the program state, and last the tree they were
    // read from.
    m_stack = nullptr;
    m_scene.reset();
    ResetSceneState();
    m_held.clear();
    fixture::ResetProgramState();
    m_root.reset();
}

void TestInstanceMaterials::Build()
{
    // Every folder below is created under this root.
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    ValDir* materials = m_root->NewDir(QStringLiteral("materials"));
    // Each material gets an entry with four empty colour folders, enough for Material::LoadAll to
    // take it.
    for (const char* name : { "Oak", "Beech", "Ash", "Cherry" }) {
        ValDir* entry = fixture::AddEntry(materials, QLatin1String(name) + QStringLiteral(".tvm"));
        for (const char* colour : { "emissiveColor", "ambientColor", "diffuseColor", "specularColor" })
            entry->NewDir(QLatin1String(colour));
    }
    Material::LoadAll(materials);

    ValDir* matConfigs = m_root->NewDir(QStringLiteral("matconfigs"));
    // Five colour configurations; only Oak and Beech get the same similarName, which is what makes
    // them stand in for each other in the tests below.
    for (const char* name : { "Oak", "Beech", "Ash", "Cherry", "Mix" }) {
        ValDir* entry = fixture::AddEntry(matConfigs, QLatin1String(name));
        if (qstrcmp(name, "Oak") == 0 || qstrcmp(name, "Beech") == 0)
            fixture::SetText(entry, QStringLiteral("similarName"), QStringLiteral("wood"));
        // The name the user reads, which the undo step gives.
        if (qstrcmp(name, "Beech") == 0)
            fixture::SetText(entry, QStringLiteral("userName"), QStringLiteral("Бук"));
    }
    // Loaded before the modules, whose colour configurations name these materials.
    MatConfig::LoadAll(matConfigs);

    ValDir* modules = m_root->NewDir(QStringLiteral("modules"));
    ValDir* bodies = fixture::AddFolder(modules, QStringLiteral("Корпуса"));
    ValDir* fronts = fixture::AddFolder(modules, QStringLiteral("Фасады"));
    // The carcass and the plain front both offer exactly these two materials in both of their
    // groups.
    const QStringList wood { QStringLiteral("Oak"), QStringLiteral("Beech") };

    ValDir* carcass = fixture::AddModule(bodies, QStringLiteral("Тумба.module"));
    SceneCatalogue::AddGroup(carcass, Face, wood);
    SceneCatalogue::AddGroup(carcass, Overlay, wood);
    const QString group = QStringLiteral("Фасады");
    // The left and right slots name each other in mirroredSlotName, and the right one sits 0.5
    // along x; SetMaterialConfig uses this pair to carry values across.
    fixture::SetText(SceneCatalogue::AddSlot(carcass, QStringLiteral("левая"), group, Vec3(0, 0, 0)),
        QStringLiteral("mirroredSlotName"), QStringLiteral("правая"));
    fixture::SetText(SceneCatalogue::AddSlot(carcass, QStringLiteral("правая"), group, Vec3(0.5f, 0, 0)),
        QStringLiteral("mirroredSlotName"), QStringLiteral("левая"));
    // The light slot is flagged m_notChangeParentMaterial, so the front mounted there keeps its
    // own colours when the carcass is recoloured.
    SceneCatalogue::AddSlot(carcass, QStringLiteral("свет"), group, Vec3(0, 0, 1))
        ->SetBool(QStringLiteral("m_notChangeParentMaterial"), true);
    // The carcass gets only a basic configuration and no colour configuration of its own, so it
    // adds no names to CollectMaterialConfigs.
    fixture::AddConfig(carcass, QStringLiteral("Основная"), true);

    // The third argument is given to every module that has colour configurations, and their
    // configuration names start with it.
    ValDir* front = fixture::AddModule(fronts, QStringLiteral("Фасад.module"), QStringLiteral("Ф"));
    SceneCatalogue::AddGroup(front, Face, wood);
    SceneCatalogue::AddGroup(front, Overlay, wood);
    // Added in front of each other: the catalogue lists them Oak, Beech, Mix.
    AddColourConfig(front, QStringLiteral("Ф@Mix"), { { Face, "Oak" }, { Overlay, "Beech" } });
    AddColourConfig(front, QStringLiteral("Ф@Beech"), { { Face, "Beech" }, { Overlay, "Beech" } });
    // Ф@Oak is the basic configuration, so a front mounted through Carcass starts as Oak/Oak.
    AddColourConfig(front, QStringLiteral("Ф@Oak"), { { Face, "Oak" }, { Overlay, "Oak" } }, true);

    ValDir* ash = fixture::AddModule(fronts, QStringLiteral("Ясень.module"), QStringLiteral("Я"));
    SceneCatalogue::AddGroup(ash, Face, { QStringLiteral("Ash"), QStringLiteral("Beech") });
    // "шпон" offers Ash alone, so stepping or assigning another material can never move it off
    // Ash.
    SceneCatalogue::AddGroup(ash, QStringLiteral("шпон"), { QStringLiteral("Ash") });
    AddColourConfig(ash, QStringLiteral("Я@Beech"), { { Face, "Beech" }, { "шпон", "Ash" } });
    AddColourConfig(ash, QStringLiteral("Я@Ash"), { { Face, "Ash" }, { "шпон", "Ash" } }, true);

    // The face group offers Ash, Beech and Cherry in that order, which is the order
    // nextMaterialOfGroup steps through.
    ValDir* cherry = fixture::AddModule(fronts, QStringLiteral("Вишня.module"), QStringLiteral("В"));
    SceneCatalogue::AddGroup(
        cherry, Face, { QStringLiteral("Ash"), QStringLiteral("Beech"), QStringLiteral("Cherry") });
    AddColourConfig(cherry, QStringLiteral("В@Cherry"), { { Face, "Cherry" } });
    AddColourConfig(cherry, QStringLiteral("В@Beech"), { { Face, "Beech" } }, true);

    // The modules are made only after every folder exists, in the order of m_held.
    for (const QString& path : { CarcassPath, FrontPath, AshPath, CherryPath }) {
        const QStringList parts = path.split(QLatin1Char('/'));
        m_held.push_back(fixture::MakeModule(modules->FindDir(parts.at(0))->FindDir(parts.at(1)), path, modules));
    }
}

// Entries are "slot=path": section 0 before '=' is the slot and section 1 after it is the module
// path. For example "левая=Фасады/Ясень.module" mounts the ash front on the left.
ModuleInstance* TestInstanceMaterials::Carcass(const QString& face, const QString& overlay, const QStringList& mounted)
{
    LogCapture quiet;
    auto* carcass = new ModuleInstance(*m_scene, Module::GetModule(CarcassPath), nullptr, Mat34());
    carcass->m_matGroups[Face] = face;
    carcass->m_matGroups[Overlay] = overlay;
    for (const QString& entry : mounted) {
        const std::shared_ptr<Module> module = Module::GetModule(entry.section(QLatin1Char('='), 1));
        const std::shared_ptr<Slot> slot = carcass->m_pModule->GetSlot(entry.section(QLatin1Char('='), 0, 0));
        // Returns nullptr when the module, the slot or the basic configuration is missing, so the
        // caller's QVERIFY fails instead of the test reading null children.
        if (!module || !slot || !module->GetBasicConfig())
            return nullptr;
        // The element is built with its module's basic configuration, so each front starts in its
        // basic colours, for example Oak/Oak for the plain front.
        new ModuleInstance(carcass, module, slot, module->GetBasicConfig()->GetValDir());
    }
    return carcass;
}

// Each row gives the module, the group, the material set before the call, and the material
// NextMaterialOfGroup should return.
void TestInstanceMaterials::nextMaterialOfGroup_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");

    // Cherry is last of Ash, Beech, Cherry, so the step wraps back to Ash.
    QTest::newRow("the last material wraps to the first") << CherryPath << Face << "Cherry"
                                                          << "Ash";
    QTest::newRow("a material steps to the following one") << CherryPath << Face << "Ash"
                                                           << "Beech";
    QTest::newRow("a material the group does not offer stays") << CherryPath << Face << "Oak"
                                                               << "Oak";
    QTest::newRow("a group of one material stays") << AshPath << "шпон"
                                                   << "Ash"
                                                   << "Ash";
    // A null current leaves the group unset, and a null next expects a null result rather than an
    // empty one.
    QTest::newRow("a group the module lacks gives nothing") << AshPath << "кромка" << QString() << QString();
}

void TestInstanceMaterials::nextMaterialOfGroup()
{
    QFETCH(QString, module);
    QFETCH(QString, group);
    QFETCH(QString, current);
    QFETCH(QString, next);

    LogCapture quiet;
    auto* instance = new ModuleInstance(*m_scene, Module::GetModule(module), nullptr, Mat34());
    // A null current leaves m_matGroups without the group, which the last row needs.
    if (!current.isNull())
        instance->m_matGroups[group] = current;
    const QString found = instance->NextMaterialOfGroup(group);
    QCOMPARE(found, next);
    // QString equality treats null and empty as equal, so this line checks the null-ness of the
    // result separately.
    QCOMPARE(found.isNull(), next.isNull());
    // Only a question: the group keeps its material.
    QCOMPARE(instance->GetGroupMaterial(group), current);
}

void TestInstanceMaterials::applyMaterialToGroup()
{
    // The quiet capture is scoped to construction, so the capture below sees only the messages of
    // the refused calls.
    ModuleInstance* instance = nullptr;
    {
        LogCapture quiet;
        instance = new ModuleInstance(*m_scene, Module::GetModule(CherryPath), nullptr, Mat34());
    }
    // Cherry is offered by the face group of this module, so it is taken.
    instance->ApplyMaterialToGroup(Face, QStringLiteral("Cherry"));
    QCOMPARE(instance->GetGroupMaterial(Face), QStringLiteral("Cherry"));
    // Not offered, not exactly spelt, or no such group: nothing changes, nothing is added.
    LogCapture log;
    // Oak is not offered and "cherry" differs in case; each of these two logs its own "does not
    // offer" message. The veneer group does not exist on this module and gives no such message.
    instance->ApplyMaterialToGroup(Face, QStringLiteral("Oak"));
    instance->ApplyMaterialToGroup(Face, QStringLiteral("cherry"));
    instance->ApplyMaterialToGroup(QStringLiteral("шпон"), QStringLiteral("Ash"));
    QCOMPARE(instance->GetGroupMaterial(Face), QStringLiteral("Cherry"));
    // No refused call adds a key: the only group set is the face.
    QCOMPARE(instance->m_matGroups.keys(), QStringList { Face });
    QCOMPARE(log.infos.filter(QStringLiteral("не предлагает материал")).size(), 2);
    QVERIFY(log.infos.contains(QStringLiteral("ModuleInstance::ApplyMaterialToGroup: группа \"пласть\" модуля "
                                              "\"Фасады/Вишня.module\" не предлагает материал \"Oak\"")));
}

// Each row applies one configuration name to the carcass from applyMatConfig and gives the
// expected face of the left ash front, the colours of the right and light fronts, and whether the
// "cannot apply" info is logged.
void TestInstanceMaterials::applyMatConfig_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("light");
    // Some basic item offers no configuration of that name.
    QTest::addColumn<bool>("notApplied");

    // Before: Beech on the ash front, Mix on the right, Beech in the light slot, which keeps its
    // own colours but is visited all the same.
    QTest::newRow("an exact name") << "Ash"
                                   << "Ash"
                                   << "Oak/Beech"
                                   << "Beech/Beech" << true;
    // Oak comes first in the front's list and is similar, but the front offers Beech itself.
    QTest::newRow("the exact name wins over a similar one before it") << "Beech"
                                                                      << "Beech"
                                                                      << "Beech/Beech"
                                                                      << "Beech/Beech" << false;
    // The ash front offers no Oak: its similar Beech stands in; the fronts take Oak itself.
    QTest::newRow("a similar configuration stands in where the name is not offered") << "Oak"
                                                                                     << "Beech"
                                                                                     << "Oak/Oak"
                                                                                     << "Oak/Oak" << false;
    // No module in this tree offers Cherry, so every element keeps its colours and the info is
    // logged.
    QTest::newRow("a name nobody offers") << "Cherry"
                                          << "Beech"
                                          << "Oak/Beech"
                                          << "Beech/Beech" << true;
    QTest::newRow("a name the catalogue lacks changes nothing") << "Walnut"
                                                                << "Beech"
                                                                << "Oak/Beech"
                                                                << "Beech/Beech" << false;
}

void TestInstanceMaterials::applyMatConfig()
{
    QFETCH(QString, name);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, light);
    QFETCH(bool, notApplied);

    // Ash front on the left, plain fronts on the right and in the light slot, each starting in its
    // basic colours.
    ModuleInstance* carcass = Carcass(QStringLiteral("Oak"), QStringLiteral("Oak"),
        { QStringLiteral("левая=") + AshPath, QStringLiteral("правая=") + FrontPath,
            QStringLiteral("свет=") + FrontPath });
    QVERIFY(carcass);
    // These values move the fronts off their basic colours to the "before" state the data rows
    // describe.
    carcass->m_children.value(QStringLiteral("левая"))->m_matGroups[Face] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("правая"))->m_matGroups[Overlay] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("свет"))->m_matGroups[Face] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("свет"))->m_matGroups[Overlay] = QStringLiteral("Beech");
    // Makes the current configurations known before ApplyMatConfig runs.
    QVERIFY(carcass->ChangeCurrentConfigIfItIsCorrect());

    LogCapture log;
    carcass->ApplyMatConfig(name);
    QCOMPARE(carcass->m_children.value(QStringLiteral("левая"))->GetGroupMaterial(Face), left);
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("правая"))), right);
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("свет"))), light);
    // The registry names a name it lacks, once for each basic item it stops at.
    QCOMPARE(log.warnings.size(), name == QLatin1String("Walnut") ? 3 : 0);
    QCOMPARE(log.infos.contains(
                 QStringLiteral("ModuleInstance::ApplyMatConfig: не получается применить конфигурацию ") + name),
        notApplied);
    // Nothing is built or removed.
    QCOMPARE(m_scene->AllInstances().size(), 4);
}

void TestInstanceMaterials::collectMaterialConfigs()
{
    // The light slot keeps its own colours: its front is no part of the carcass's group.
    ModuleInstance* carcass = Carcass(QStringLiteral("Oak"), QStringLiteral("Oak"),
        { QStringLiteral("левая=") + AshPath, QStringLiteral("правая=") + CherryPath,
            QStringLiteral("свет=") + FrontPath });
    QVERIFY(carcass);
    // Ash and Cherry are offered once, Beech twice.
    QCOMPARE(carcass->CollectMaterialConfigs(),
        (QStringList { QStringLiteral("Ash"), QStringLiteral("Cherry"), QStringLiteral("Beech") }));
    QMap<QString, int> counts;
    carcass->CountMatConfigNames(&counts);
    QCOMPARE(counts.value(QStringLiteral("Beech")), 2);
    // Oak is offered only by the front in the light slot, which CountMatConfigNames skips like
    // CollectMaterialConfigs.
    QVERIFY(!counts.contains(QStringLiteral("Oak")));

    // Before the test of the current configurations the items know none, and say so.
    {
        LogCapture log;
        QCOMPARE(carcass->GetAppliedMatConfigNames(), QStringList());
        // Two errors are logged while no current configuration is known yet.
        QCOMPARE(log.errors.size(), 2);
    }
    QVERIFY(carcass->ChangeCurrentConfigIfItIsCorrect());
    // After the check, the basic configurations are current: Я@Ash gives Ash and В@Beech gives
    // Beech.
    QCOMPARE(carcass->GetAppliedMatConfigNames(), (QStringList { QStringLiteral("Ash"), QStringLiteral("Beech") }));
    // Asked of the light slot's own front, the result is its basic Ф@Oak.
    QCOMPARE(carcass->m_children.value(QStringLiteral("свет"))->GetAppliedMatConfigNames(),
        QStringList { QStringLiteral("Oak") });
}

void TestInstanceMaterials::collectAppliedMaterials()
{
    // The carcass has Oak boards and an empty overlay; all three fronts start Oak/Oak.
    ModuleInstance* carcass = Carcass(QStringLiteral("Oak"), QString(),
        { QStringLiteral("левая=") + FrontPath, QStringLiteral("правая=") + FrontPath,
            QStringLiteral("свет=") + FrontPath });
    QVERIFY(carcass);
    ModuleInstance* left = carcass->m_children.value(QStringLiteral("левая"));
    ModuleInstance* right = carcass->m_children.value(QStringLiteral("правая"));
    // The left front disagrees with the carcass's Oak boards, and the light front's Cherry does
    // not take part, since that slot keeps its own colours.
    left->m_matGroups[Face] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("свет"))->m_matGroups[Face] = QStringLiteral("Cherry");

    QMap<QString, QString> result;
    LogCapture log;
    // The right front is passed as the caller; it returns false and logs two warnings, one for the
    // empty overlay and one for the left front's Beech against the stored Oak.
    QVERIFY(!carcass->CollectOwnAndChildAppliedMaterials(&result, { Face, Overlay }, right));
    // The carcass's own entries stay, even the empty one, which the front's Oak does not fill.
    QCOMPARE(result.value(Face), QStringLiteral("Oak"));
    QCOMPARE(result.value(Overlay), QString());
    QCOMPARE(log.warnings,
        (QStringList {
            QStringLiteral("ModuleInstance::CollectOwnAndChildAppliedMaterials: применён пустой материал к группе "
                           "\"накладка\". Модуль вызвавшего экземпляра: \"Корпуса/Тумба.module\"."),
            QStringLiteral("ModuleInstance::CollectOwnAndChildAppliedMaterials: несовпадение материалов, применённых к "
                           "группе \"пласть\". Модуль вызвавшего экземпляра: \"Фасады/Фасад.module\". Материал "
                           "\"Beech\". Уже хранящийся в ячейке материал \"Oak\"") }));

    // Without the disagreeing front, and with the right one counted, all agree.
    delete left;
    // The map is cleared so the second run starts with no stored materials.
    result.clear();
    // With the overlay filled, the carcass and the right front both hold Oak/Oak, so the call
    // returns true.
    carcass->m_matGroups[Overlay] = QStringLiteral("Oak");
    QVERIFY(carcass->CollectOwnAndChildAppliedMaterials(&result, { Face, Overlay }, nullptr));
}

void TestInstanceMaterials::setMaterialConfigThroughMirror()
{
    // The configuration names a front on the left; the carcass has its front on the right.
    ModuleInstance* carcass
        = Carcass(QStringLiteral("Oak"), QStringLiteral("Oak"), { QStringLiteral("правая=") + FrontPath });
    QVERIFY(carcass);
    ModuleInstance* right = carcass->m_children.value(QStringLiteral("правая"));
    // Kept to check that a configuration with no uuid does not replace the instance's id.
    const QUuid ownId = carcass->m_uuid;
    const std::unique_ptr<ValDir> config = LeftFrontConfig(QStringLiteral("Beech/Beech"), QStringLiteral("Beech/Oak"));

    LogCapture log;
    // The front named on the left finds the carcass's right slot through the mirror pair and takes
    // Beech/Oak there, while the carcass takes Beech/Beech.
    carcass->SetMaterialConfig(config.get(), true);
    QCOMPARE(Colours(carcass), QStringLiteral("Beech/Beech"));
    // The same instance stays in the right slot: its colours are changed in place rather than
    // rebuilt.
    QCOMPARE(carcass->m_children.value(QStringLiteral("правая")), right);
    QCOMPARE(Colours(right), QStringLiteral("Beech/Oak"));
    QCOMPARE(carcass->m_children.value(QStringLiteral("левая")), nullptr);
    // No uuid in the configuration: the instance keeps its own.
    QCOMPARE(carcass->m_uuid, ownId);
    QCOMPARE(log.Problems(), 0);

    // Where neither slot of a pair holds an element, each names its mirror in the log, in the
    // module's order of slots.
    delete right;
    // With both mirror slots empty, each of the two logs one error, left first.
    carcass->SetMaterialConfig(config.get(), true);
    QCOMPARE(log.errors,
        (QStringList { QStringLiteral("ModuleInstance::SetMaterialConfig: mirrored instance not found - левая"),
            QStringLiteral("ModuleInstance::SetMaterialConfig: mirrored instance not found - правая") }));
}

void TestInstanceMaterials::assignSparesOwnColours()
{
    ModuleInstance* carcass = Carcass(QStringLiteral("Oak"), QStringLiteral("Oak"),
        { QStringLiteral("левая=") + FrontPath, QStringLiteral("правая=") + AshPath,
            QStringLiteral("свет=") + FrontPath });
    QVERIFY(carcass);
    LogCapture quiet;
    // Assigning Beech to the boards also sets the carcass's overlay and the left front's, giving
    // Beech/Beech.
    carcass->AssignMaterialsByGroupNames(Face, QStringLiteral("Beech"));
    QCOMPARE(Colours(carcass), QStringLiteral("Beech/Beech"));
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("левая"))), QStringLiteral("Beech/Beech"));
    // The ash front offers Beech for its boards, not for its veneer, which is no part of the rule.
    QCOMPARE(carcass->m_children.value(QStringLiteral("правая"))->GetGroupMaterial(Face), QStringLiteral("Beech"));
    QCOMPARE(carcass->m_children.value(QStringLiteral("правая"))->GetGroupMaterial(QStringLiteral("шпон")),
        QStringLiteral("Ash"));
    // The front in the light slot keeps Oak/Oak because its slot keeps its own colours.
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("свет"))), QStringLiteral("Oak/Oak"));

    // An overlay alone takes a colour without spreading it.
    carcass->AssignMaterialsByGroupNames(Overlay, QStringLiteral("Oak"));
    // Assigning to the overlay changes only the overlays, Beech/Oak on the carcass and the left
    // front, and leaves the boards Beech.
    QCOMPARE(Colours(carcass), QStringLiteral("Beech/Oak"));
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("левая"))), QStringLiteral("Beech/Oak"));
}

// Each row gives the carcass's face and overlay, the colours a freshly mounted front takes, and
// the configuration it then matches.
void TestInstanceMaterials::overlayMaterials_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("mounted");
    QTest::addColumn<QString>("config");

    QTest::newRow("the carcass's colours, a configuration of the front") << "Beech"
                                                                         << "Beech"
                                                                         << "Beech/Beech"
                                                                         << "Ф@Beech";
    // The board's colour reaches the overlay first; the overlay's own comes second and stays.
    QTest::newRow("overlays are given their colour last") << "Oak"
                                                          << "Beech"
                                                          << "Oak/Beech"
                                                          << "Ф@Mix";
    // Beech boards with an Oak overlay match no front configuration, so the front keeps its basic
    // Oak/Oak.
    QTest::newRow("a mix the catalogue does not sell: as mounted") << "Beech"
                                                                   << "Oak"
                                                                   << "Oak/Oak"
                                                                   << "Ф@Oak";
    // An empty overlay on the carcass leaves the front's overlay to follow the board, Beech/Beech.
    QTest::newRow("an empty overlay takes the board's colour") << "Beech" << QString() << "Beech/Beech"
                                                               << "Ф@Beech";
}

void TestInstanceMaterials::overlayMaterials()
{
    QFETCH(QString, face);
    QFETCH(QString, overlay);
    QFETCH(QString, mounted);
    QFETCH(QString, config);

    ModuleInstance* carcass = Carcass(face, overlay, {});
    QVERIFY(carcass);
    LogCapture quiet;
    // Returns the new element, which the next line checks is the one stored under the slot name.
    ModuleInstance* front = carcass->MountInSlot(QStringLiteral("левая"), Module::GetModule(FrontPath));
    QVERIFY(front);
    QCOMPARE(carcass->m_children.value(QStringLiteral("левая")), front);
    QCOMPARE(Colours(front), mounted);
    // Must succeed for m_currentConfigNameForBasicItem to hold the matched configuration's name.
    QVERIFY(front->ChangeCurrentConfigIfItIsCorrect());
    QCOMPARE(front->m_currentConfigNameForBasicItem, config);
    // The carcass is not recoloured by what it gave.
    QCOMPARE(carcass->GetGroupMaterial(Face), face);
}

ModuleInstance* TestInstanceMaterials::ColouredCarcass()
{
    ModuleInstance* carcass = Carcass(QStringLiteral("Oak"), QStringLiteral("Oak"),
        { QStringLiteral("левая=") + AshPath, QStringLiteral("правая=") + FrontPath,
            QStringLiteral("свет=") + FrontPath });
    // Both this check and the config check at the end return nullptr, so the caller's QVERIFY
    // fails early.
    if (!carcass)
        return nullptr;
    carcass->m_children.value(QStringLiteral("левая"))->m_matGroups[Face] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("правая"))->m_matGroups[Overlay] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("свет"))->m_matGroups[Face] = QStringLiteral("Beech");
    carcass->m_children.value(QStringLiteral("свет"))->m_matGroups[Overlay] = QStringLiteral("Beech");
    return carcass->ChangeCurrentConfigIfItIsCorrect() ? carcass : nullptr;
}

void TestInstanceMaterials::CheckColourStep(
    const QUuid& id, const ValDir* before, bool step, const QString& text)
{
    // A step leaves exactly one command and an unclean stack, while no step leaves the stack empty
    // and clean.
    QCOMPARE(m_stack->count(), step ? 1 : 0);
    QCOMPARE(m_stack->isClean(), !step);
    // The instance is looked up by uuid every time, never through a pointer kept across undo and
    // redo.
    const std::unique_ptr<ValDir> after(ModuleInstance::FindById(*m_scene, id)->GetConfig(nullptr));
    // The tree differs from the one taken before exactly when a step was made.
    QCOMPARE(scene_fixture::SameTree(before, after.get()), !step);
    if (!step)
        return;
    // Only one command is on the stack, so index 0 is the step just made.
    QCOMPARE(m_stack->text(0), text);
    // Undo must give back the tree from before and leave the stack clean again.
    m_stack->undo();
    QVERIFY(m_stack->isClean());
    QVERIFY(scene_fixture::SameTree(
        before, std::unique_ptr<ValDir>(ModuleInstance::FindById(*m_scene, id)->GetConfig(nullptr)).get()));
    // Redo must give back the tree taken just after the edit and mark the stack unclean.
    m_stack->redo();
    QVERIFY(!m_stack->isClean());
    QVERIFY(scene_fixture::SameTree(
        after.get(), std::unique_ptr<ValDir>(ModuleInstance::FindById(*m_scene, id)->GetConfig(nullptr)).get()));
}

// "asked" names the slot of the element handed to ApplyColourConfig, or "-" for the carcass;
// result is its return value and step whether a command was pushed.
void TestInstanceMaterials::applyColourConfig_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("step");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("undoText");

    // The undo step names the colour by the name the user reads, else by its code.
    QTest::newRow("the module") << "-"
                                << "Beech" << true << true << "Beech"
                                << "Beech/Beech"
                                << "Beech/Beech" << "Выбор цвета «Бук»";
    // The ash front offers no Oak: its similar Beech stands in.
    QTest::newRow("asked from an element, its module is coloured") << "правая"
                                                                   << "Oak" << true << true << "Beech"
                                                                   << "Oak/Oak"
                                                                   << "Oak/Oak" << "Выбор цвета «Oak»";
    // Only the light front is recoloured, to Oak/Oak; the right front keeps Oak/Beech. Oak has no
    // userName, so the undo text shows its code.
    QTest::newRow("an element that keeps its own colours is coloured alone") << "свет"
                                                                             << "Oak" << true << true << "Beech"
                                                                             << "Oak/Beech"
                                                                             << "Oak/Oak" << "Выбор цвета «Oak»";
    // Cherry exists but nothing here offers it: the call returns true, changes no colour and
    // pushes nothing.
    QTest::newRow("a name nobody offers changes nothing and is no step") << "-"
                                                                         << "Cherry" << true << false << "Beech"
                                                                         << "Oak/Beech"
                                                                         << "Beech/Beech" << "";
    // Walnut is not loaded, so the call returns false and pushes nothing.
    QTest::newRow("a name the catalogue lacks is refused") << "-"
                                                           << "Walnut" << false << false << "Beech"
                                                           << "Oak/Beech"
                                                           << "Beech/Beech" << "";
}

void TestInstanceMaterials::applyColourConfig()
{
    QFETCH(QString, asked);
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(bool, step);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, light);
    QFETCH(QString, undoText);

    ModuleInstance* carcass = ColouredCarcass();
    QVERIFY(carcass);
    const QUuid id = carcass->m_uuid;
    // Taken before the edit so CheckColourStep can compare it with the tree after undo.
    const std::unique_ptr<ValDir> before(carcass->GetConfig(nullptr));
    // A slot name that holds nothing would give nullptr here; every row names a filled slot.
    ModuleInstance* instance = asked == QLatin1String("-") ? carcass : carcass->m_children.value(asked);
    SceneManager& manager = *m_scene;
    LogCapture log;
    QCOMPARE(manager.ApplyColourConfig(instance, name), result);
    QCOMPARE(carcass->m_children.value(QStringLiteral("левая"))->GetGroupMaterial(Face), left);
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("правая"))), right);
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("свет"))), light);
    CheckColourStep(id, before.get(), step, undoText);
}

// Each row gives the carcass colours and left-front colours written into the configuration, and
// whether applying them pushes a step.
void TestInstanceMaterials::applyMaterialConfig_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("front");
    QTest::addColumn<bool>("step");

    // The configuration names the front on the left; the carcass's front hangs on the right.
    QTest::newRow("new colours through the mirror") << "Beech"
                                                    << "Beech"
                                                    << "Beech/Oak" << true;
    // The configuration repeats the carcass's Oak/Oak and the right front's basic Oak/Oak, so
    // nothing changes and nothing is pushed.
    QTest::newRow("the colours it has already are no step") << "Oak"
                                                            << "Oak"
                                                            << "Oak/Oak" << false;
}

void TestInstanceMaterials::applyMaterialConfig()
{
    QFETCH(QString, face);
    QFETCH(QString, overlay);
    QFETCH(QString, front);
    QFETCH(bool, step);

    ModuleInstance* carcass
        = Carcass(QStringLiteral("Oak"), QStringLiteral("Oak"), { QStringLiteral("правая=") + FrontPath });
    QVERIFY(carcass);
    const QUuid id = carcass->m_uuid;
    const std::unique_ptr<ValDir> before(carcass->GetConfig(nullptr));
    const std::unique_ptr<ValDir> config = LeftFrontConfig(face + QLatin1Char('/') + overlay, front);

    SceneManager& manager = *m_scene;
    LogCapture log;
    // The given name is the one shown in the undo text, "Выбор цвета «Текущий»".
    QVERIFY(manager.ApplyMaterialConfig(carcass, config.get(), QStringLiteral("Текущий")));
    QCOMPARE(Colours(carcass), face + QLatin1Char('/') + overlay);
    QCOMPARE(Colours(carcass->m_children.value(QStringLiteral("правая"))), front);
    CheckColourStep(id, before.get(), step, QStringLiteral("Выбор цвета «Текущий»"));
}

// Builds the application object and runs every private slot in declaration order, with init and
// cleanup around each one.
QTEST_MAIN(TestInstanceMaterials)
#include "test_instance_materials.moc"
