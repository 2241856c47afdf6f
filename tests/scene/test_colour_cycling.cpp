/*
 * Qt test of colour changes on the demo catalogue scene. Each test places a module with
 * fixture::Place and changes its colours in one of three ways: stepping basic-item configurations,
 * assigning a material to a group, or applying a material configuration. It then checks group
 * materials, configuration names and the errors captured by LogCapture. The scene is opened once
 * in initTestCase and cleared after every test, so tests share the loaded catalogue but each
 * starts with an empty scene.
 */
#include "demo_catalogue_scene.h"
#include "log_capture.h"

#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "slot.h"
#include "valdir.h"

#include <QTest>

#include <memory>

// Colour cycling and the spreading of materials on the demo catalogue: the chair (two colour
// configurations), the old table (one), the nightstand whose groups follow the cabinet makers'
// names (board faces, edges and a front overlay; 12a gives the overlay white), and the wardrobe.
class TestColourCycling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void nextConfig_data();
    void nextConfig();
    void nextConfigOfNoBasicItem();
    void namingRule_data();
    void namingRule();
    void childKeepingItsColours();
    void mountedElementTakesColours();
    void applyColourToWardrobe();

private:

    // Shared scene fixture; a failure to open it aborts the whole run with the fixture's error
    // text.
    fixture::DemoCatalogueScene m_scene;
    // Owns the root "Slots" ValDirs under which slot entries are cloned, held by the test object
    // so a clone outlives the test function that built a slot from it.
    std::vector<std::unique_ptr<ValDir>> m_slotEntries;
};

namespace {

using fixture::Wardrobe;
const QString Nightstand = QStringLiteral("Cabinets/Chests/Nightstand.module");
using fixture::Face;
const QString Edge = QStringLiteral("кромка");
using fixture::Overlay;

// Joins the face, edge and overlay materials with slashes, so one comparison checks all three
// groups. A nightstand placed in config 12 gives "Oak/Oak/Oak".
QString Boards(const ModuleInstance* instance)
{
    return instance->GetGroupMaterial(Face) + QLatin1Char('/') + instance->GetGroupMaterial(Edge) + QLatin1Char('/')
        + instance->GetGroupMaterial(Overlay);
}

} // namespace

void TestColourCycling::initTestCase()
{
    QVERIFY2(m_scene.Open(), qPrintable(m_scene.Error()));
}

void TestColourCycling::cleanupTestCase()
{
    m_scene.Close();
}

void TestColourCycling::cleanup()
{
    m_scene.Scene().Clear();
}

void TestColourCycling::nextConfig_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("material");

    // The chair has two configurations, so from 12 the steps go to 14, wrap back to 12, then
    // return to 14.
    QTest::newRow("the chair steps on and wraps round") << "Chairs/Chair.module"
                                                        << "12" << QStringList { "14", "12", "14" } << "Frame"
                                                        << "Walnut";
    // With one configuration, every step returns that same name, 12.
    QTest::newRow("a single configuration is applied again") << "Tables/Archive/OldTable.module"
                                                             << "12" << QStringList { "12", "12" } << "Top"
                                                             << "Oak";
    // Four steps from 12 run 12a, 14, W and end back on 12, leaving the overlay Oak.
    QTest::newRow("the nightstand goes through all four")
        << Nightstand << "12" << QStringList { "12a", "14", "W", "12" } << Overlay << "Oak";
    // One step from 12 reaches 12a, the configuration that turns the overlay White.
    QTest::newRow("the member of a family comes after its head")
        << Nightstand << "12" << QStringList { "12a" } << Overlay << "White";
}

void TestColourCycling::nextConfig()
{
    QFETCH(QString, module);
    QFETCH(QString, config);
    QFETCH(QStringList, steps);
    QFETCH(QString, group);
    QFETCH(QString, material);

    // The uuid is kept so the test can show that stepping changes the instance in place rather
    // than replacing it.
    ModuleInstance* item = fixture::Place(m_scene.Scene(), module, config);
    QVERIFY(item);
    const QUuid id = item->m_uuid;
    LogCapture log;
    QStringList found;
    // One call per expected step; each call's returned configuration name is collected for
    // comparison in order.
    for (int i = 0; i < steps.size(); ++i)
        found << item->SetNextConfigOfBasicItem();
    QCOMPARE(found, steps);
    QCOMPARE(item->GetGroupMaterial(group), material);
    QCOMPARE(item->m_uuid, id);
    QCOMPARE(log.errors, QStringList());
    // The state is the configuration stepped to.
    const QString current = item->m_pCurrentConfigForBasicItem->GetName();
    // The check must succeed and keep the same name, showing the stepped configuration already
    // agrees with the materials. For the chair row the name ends in "@14".
    QVERIFY(item->ChangeCurrentConfigIfItIsCorrect());
    QCOMPARE(item->m_pCurrentConfigForBasicItem->GetName(), current);
    QVERIFY(current.endsWith(QLatin1Char('@') + steps.last()));
}

void TestColourCycling::nextConfigOfNoBasicItem()
{
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Standard"));
    QVERIFY(wardrobe);
    // Snapshot of the configuration before the call; the returned ValDir is held by unique_ptr.
    const std::unique_ptr<ValDir> before(wardrobe->GetConfig(nullptr));
    LogCapture log;
    // The wardrobe has no current basic-item configuration, so the call returns a null string and
    // logs exactly one error.
    QVERIFY(wardrobe->SetNextConfigOfBasicItem().isNull());
    QCOMPARE(log.errors,
        QStringList {
            QStringLiteral("ModuleInstance::SetNextConfigOfBasicItem(): m_pCurrentConfigForBasicItem == 0") });
    const std::unique_ptr<ValDir> after(wardrobe->GetConfig(nullptr));
    // The comparison is run in both directions, so the configuration must be unchanged each way.
    QVERIFY(ValDir_Compare(before.get(), after.get()) && ValDir_Compare(after.get(), before.get()));
}

void TestColourCycling::namingRule_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("boards");
    QTest::addColumn<QString>("config");

    // Face material spreads to edges and overlay, and the matching configuration becomes NS-1@14.
    QTest::newRow("faces take their edges and overlay along") << Face << "Walnut"
                                                              << "Walnut/Walnut/Walnut"
                                                              << "NS-1@14";
    // Edge material spreads the same way, giving NS-1@W.
    QTest::newRow("edges take the faces and overlay along") << Edge << "White"
                                                            << "White/White/White"
                                                            << "NS-1@W";
    // An overlay changes only itself, which matches configuration 12a while faces and edges stay
    // Oak.
    QTest::newRow("an overlay goes alone") << Overlay << "White"
                                           << "Oak/Oak/White"
                                           << "NS-1@12a";
    // Chrome is not offered for faces, so nothing changes and the configuration stays 12.
    QTest::newRow("a material the group does not offer goes nowhere") << Face << "Chrome"
                                                                      << "Oak/Oak/Oak"
                                                                      << "NS-1@12";
}

void TestColourCycling::namingRule()
{
    QFETCH(QString, group);
    QFETCH(QString, material);
    QFETCH(QString, boards);
    QFETCH(QString, config);

    ModuleInstance* nightstand = fixture::Place(m_scene.Scene(), Nightstand, QStringLiteral("12"));
    QVERIFY(nightstand);
    // Precondition: every row starts from an all-Oak nightstand.
    QCOMPARE(Boards(nightstand), QStringLiteral("Oak/Oak/Oak"));
    nightstand->AssignMaterialsByGroupNames(group, material);
    QCOMPARE(Boards(nightstand), boards);
    LogCapture quiet;
    // Resolves the configuration name from the new materials; the log is captured but not checked
    // here.
    QVERIFY(nightstand->ChangeCurrentConfigIfItIsCorrect());
    QCOMPARE(nightstand->m_currentConfigNameForBasicItem, config);
}

void TestColourCycling::childKeepingItsColours()
{
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Standard"));
    QVERIFY(wardrobe);
    // shelf_1 remounted in a copy of its slot that keeps its own colours.
    ModuleInstance* old = wardrobe->m_children.value(QStringLiteral("shelf_1"));
    m_slotEntries.push_back(std::make_unique<ValDir>(nullptr, QStringLiteral("Slots")));
    ValDir* entry = old->m_pSlot->GetValDir()->Clone(m_slotEntries.back().get());
    entry->SetBool(QStringLiteral("m_notChangeParentMaterial"), true);
    // The module is taken before the instance is deleted so it can be reused for the rebuilt
    // shelf.
    const std::shared_ptr<Module> module = old->m_pModule;
    delete old;
    LogCapture quiet;
    const auto slot = std::make_shared<Slot>(entry, QString(), wardrobe->m_pModule->GetModulesFolder());
    // The rebuilt shelf gets the wardrobe as parent and starts from the module's basic
    // configuration.
    auto* kept = new ModuleInstance(wardrobe, module, slot, module->GetBasicConfig()->GetValDir());

    // Walnut reaches body and shelf_2, but not the rebuilt shelf, which keeps Oak.
    wardrobe->AssignMaterialsByGroupNames(QStringLiteral("Body"), QStringLiteral("Walnut"));
    QCOMPARE(wardrobe->m_children.value(QStringLiteral("body"))->GetGroupMaterial(QStringLiteral("Body")),
        QStringLiteral("Walnut"));
    QCOMPARE(wardrobe->m_children.value(QStringLiteral("shelf_2"))->GetGroupMaterial(QStringLiteral("Body")),
        QStringLiteral("Walnut"));
    QCOMPARE(kept->GetGroupMaterial(QStringLiteral("Body")), QStringLiteral("Oak"));
    // Another group's parts are not touched.
    QCOMPARE(wardrobe->m_children.value(QStringLiteral("door_left"))->GetGroupMaterial(QStringLiteral("Front")),
        QStringLiteral("Oak"));
}

void TestColourCycling::mountedElementTakesColours()
{
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Walnut"));
    QVERIFY(wardrobe);
    // The two slots are emptied so MountInSlot has free places to fill.
    delete wardrobe->m_children.value(QStringLiteral("shelf_2"));
    delete wardrobe->m_children.value(QStringLiteral("door_left"));
    LogCapture log;
    ModuleInstance* shelf = wardrobe->MountInSlot(
        QStringLiteral("shelf_2"), Module::GetModule(QStringLiteral("Elements/Shelves/Shelf.module")));
    ModuleInstance* door = wardrobe->MountInSlot(
        QStringLiteral("door_left"), Module::GetModule(QStringLiteral("Elements/Doors/Door.module")));
    QVERIFY(shelf && door);
    // Both mounted elements follow the wardrobe's Walnut colours, and their configuration names
    // end in "@14".
    QCOMPARE(shelf->m_currentConfigNameForBasicItem, QStringLiteral("S-01@14"));
    QCOMPARE(door->m_currentConfigNameForBasicItem, QStringLiteral("D-01~L@14"));
    QCOMPARE(door->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("Walnut"));
    QCOMPARE(log.errors, QStringList());
}

void TestColourCycling::applyColourToWardrobe()
{
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Standard"));
    QVERIFY(wardrobe);
    LogCapture quiet;
    // Confirms the Standard placement is consistent before the material configurations are listed.
    QVERIFY(wardrobe->ChangeCurrentConfigIfItIsCorrect());
    // Every part offers the same three; the spot keeps its own colours and is not counted.
    QCOMPARE(wardrobe->CollectMaterialConfigs(), (QStringList { "12", "14", "W" }));
    QCOMPARE(wardrobe->GetAppliedMatConfigNames(), QStringList { "12" });

    // Applies W and then re-resolves the configuration, so the applied name becomes W and the base
    // turns White.
    wardrobe->ApplyMatConfig(QStringLiteral("W"));
    QVERIFY(wardrobe->ChangeCurrentConfigIfItIsCorrect());
    QCOMPARE(wardrobe->GetAppliedMatConfigNames(), QStringList { "W" });
    QCOMPARE(wardrobe->m_children.value(QStringLiteral("base"))->GetGroupMaterial(QStringLiteral("Body")),
        QStringLiteral("White"));
    // The carcass is a piece in the colours of the fronts: it turns white with them.
    ModuleInstance* carcass = wardrobe->m_children.value(QStringLiteral("body"));
    QVERIFY(carcass);
    QCOMPARE(carcass->GetGroupMaterial(QStringLiteral("Body")), QStringLiteral("White"));
    QCOMPARE(carcass->m_currentConfigNameForBasicItem, QStringLiteral("B-01@W"));
}

// Supplies main, which runs initTestCase, then each private slot followed by cleanup, then
// cleanupTestCase.
QTEST_MAIN(TestColourCycling)
#include "test_colour_cycling.moc"
