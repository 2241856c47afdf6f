#include "demo_catalogue_scene.h"
#include "log_capture.h"

#include "base.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "module_items.h"
#include "scene_manager.h"

#include <QListWidget>
#include <QTest>

#include <memory>

// The elements that still fit a placed module and the variants of a mounted element, as the
// content dock lists them, on the demo wardrobe (two doors and three shelf slots, one of them never
// filled, from groups with subfolders, a drawer with a front slot, a plinth, an invisible spot slot),
// wall cabinet (one door for two mirrored slots, legs and a light) and floor lamp (a bulb slot).
class TestElementLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void childModules_data();
    void childModules();
    void elementsLists();
    void variantsList();
    void variantsOfTopLevel();

private:

    fixture::DemoCatalogueScene m_scene;
};

namespace {

using fixture::Wardrobe;
using fixture::WallCabinet;
const QString FloorLamp = QStringLiteral("Decor/FloorLamp.module");

QStringList ModulePaths(const QListWidget& list)
{
    QStringList paths;
    for (int i = 0; i < list.count(); ++i) {
        const auto* item = dynamic_cast<const ModuleConfigListItem*>(list.item(i));
        paths << (item && item->m_moduleConfig ? item->m_moduleConfig->GetModule()->GetPath() : QStringLiteral("?"));
    }
    return paths;
}

} // namespace

void TestElementLists::initTestCase()
{
    QVERIFY2(m_scene.Open(), qPrintable(m_scene.Error()));
}

void TestElementLists::cleanupTestCase()
{
    m_scene.Close();
}

void TestElementLists::cleanup()
{
    m_scene.Scene().Clear();
}

void TestElementLists::childModules_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QStringList>("paths");

    const QString doors = QStringLiteral("Elements/Doors/");
    const QString shelves = QStringLiteral("Elements/Shelves/");
    // Two door slots and three shelf slots take the same modules: each is listed once; the spot
    // slot is invisible. The carcass's slot takes the wardrobe's carcass alone.
    QTest::newRow("an empty wardrobe lists each candidate once")
        << Wardrobe << QString() << QStringList()
        << QStringList { "Elements/Plinths/Plinth.module", "Elements/Bodies/Wardrobe/WardrobeBody.module", doors + "Door.module", doors + "DoorR.module",
               doors + "Glass/GlassDoor.module", doors + "Glass/GlassDoorR.module", "Elements/Drawers/Drawer.module",
               shelves + "Shelf.module", shelves + "More/Shelf2.module" };
    QTest::newRow("a furnished wardrobe offers shelves for its free slot")
        << Wardrobe << "Glass" << QStringList()
        << QStringList { shelves + "Shelf.module", shelves + "More/Shelf2.module" };
    QTest::newRow("a lamp with its bulb lists nothing") << FloorLamp << "Null" << QStringList() << QStringList();
    QTest::newRow("a mounted element's empty slot comes in the walk's order")
        << Wardrobe << "Standard" << QStringList { "shelf_2", "drawer/front" }
        << QStringList { "Elements/Fronts/Front.module", shelves + "Shelf.module", shelves + "More/Shelf2.module" };
    QTest::newRow("a door hung on one side takes the mirrored slot too")
        << WallCabinet << "Floor" << QStringList() << QStringList { "Elements/Lights/SpotLight.module" };
    QTest::newRow("without its door both sides offer it once")
        << WallCabinet << "Floor" << QStringList { "door_right" }
        << QStringList { "Elements/SmallDoors/SmallDoor.module", "Elements/Lights/SpotLight.module" };
}

void TestElementLists::childModules()
{
    QFETCH(QString, module);
    QFETCH(QString, config);
    QFETCH(QStringList, emptied);
    QFETCH(QStringList, paths);

    ModuleInstance* top = fixture::Place(m_scene.Scene(), module, config);
    QVERIFY(top);
    for (const QString& path : std::as_const(emptied)) {
        ModuleInstance* element = top;
        for (const QString& slot : path.split(QLatin1Char('/')))
            element = element ? element->m_children.value(slot) : nullptr;
        QVERIFY2(element, qPrintable(path));
        delete element;
    }
    // What the list held stays in front.
    QStringList found { QStringLiteral("kept") };
    LogCapture log;
    top->CollectChildModules(&found);
    QCOMPARE(found, QStringList { QStringLiteral("kept") } + paths);
    QCOMPARE(log.WarningsAndErrors(), QStringList());
}

void TestElementLists::elementsLists()
{
    ModuleInstance* cabinet = fixture::Place(m_scene.Scene(), WallCabinet, QStringLiteral("Floor"));
    QVERIFY(cabinet);
    delete cabinet->m_children.value(QStringLiteral("door_right"));
    const QString door = QStringLiteral("Elements/SmallDoors/SmallDoor.module");
    const QString light = QStringLiteral("Elements/Lights/SpotLight.module");

    QListWidget elements;
    QListWidget entourage;
    cabinet->FillElementsLists(&elements, &entourage);
    QCOMPARE(ModulePaths(elements), (QStringList { door, light }));
    QCOMPARE(entourage.count(), 0);
    // Each item stands for its module's basic configuration.
    const auto* item = dynamic_cast<const ModuleConfigListItem*>(elements.item(0));
    QVERIFY(item);
    QCOMPARE(item->m_moduleConfig, Module::GetModule(door)->GetBasicConfig());

    // Modules of the accessory line go to the second list.
    const QString entourageLine = g_anturageLine;
    g_anturageLine = Module::GetModule(light)->GetLine();
    elements.clear();
    cabinet->FillElementsLists(&elements, &entourage);
    g_anturageLine = entourageLine;
    QCOMPARE(ModulePaths(elements), QStringList { door });
    QCOMPARE(ModulePaths(entourage), QStringList { light });

    // A candidate the catalogue does not know gets no item; the lookup is logged.
    const std::shared_ptr<Module> held = g_modules.take(door);
    elements.clear();
    entourage.clear();
    LogCapture log;
    cabinet->FillElementsLists(&elements, &entourage);
    g_modules.insert(door, held);
    QCOMPARE(ModulePaths(elements), QStringList { light });
    QCOMPARE(log.errors.size(), 1);
}

void TestElementLists::variantsList()
{
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Standard"));
    QVERIFY(wardrobe);
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(door);
    QListWidget variants;
    door->FillVariantsList(&variants);

    const QString doors = QStringLiteral("Elements/Doors/");
    QCOMPARE(ModulePaths(variants),
        (QStringList { doors + "Door.module", doors + "DoorR.module", doors + "Glass/GlassDoor.module",
            doors + "Glass/GlassDoorR.module" }));
    QStringList checked;
    for (int i = 0; i < variants.count(); ++i) {
        QListWidgetItem* item = variants.item(i);
        // Shown checked, but chosen by selecting.
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (item->checkState() == Qt::Checked)
            checked << ModulePaths(variants).at(i);
        else
            QCOMPARE(item->checkState(), Qt::Unchecked);
    }
    QCOMPARE(checked, QStringList { doors + "DoorR.module" });
    QCOMPARE(variants.currentRow(), 1);
    QCOMPARE(variants.selectedItems(), QList<QListWidgetItem*> { variants.item(1) });
}

void TestElementLists::variantsOfTopLevel()
{
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Standard"));
    QVERIFY(wardrobe);
    const int before = fixture::SoftCheckCount("module_instance_lists.cpp");
    QListWidget variants;
    wardrobe->FillVariantsList(&variants);
    QCOMPARE(variants.count(), 0);
    QCOMPARE(fixture::SoftCheckCount("module_instance_lists.cpp"), before + 1);
}

QTEST_MAIN(TestElementLists)
#include "test_element_lists.moc"
