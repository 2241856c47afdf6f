#include "demo_catalogue_scene.h"
#include "geometry_meta_types.h"
#include "log_capture.h"

#include "box.h"
#include "geometry_instance.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "slot.h"
#include "valdir.h"

#include <QTest>

#include <memory>

// Free slots and the collisions between the parts of one tree, on the demo wardrobe (two doors
// hung at y = 0.6, shelves behind them, a drawer with its front below, a plinth, and an invisible
// spot slot) and the demo bookcase (section fronts and splitters).
class TestInstanceCollisions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void freeSlots_data();
    void freeSlots();
    void collisions_data();
    void collisions();
    void highlightReachesEveryPart();

private:
    // The slot of the module as the catalogue has it, with one flag set ("no script": without its
    // script).
    std::shared_ptr<Slot> FlaggedSlot(const QString& path, const QString& slot, const QString& flag);

    fixture::DemoCatalogueScene m_scene;
    // The entries the flagged slots read; they must outlive them.
    std::vector<std::unique_ptr<ValDir>> m_slotEntries;
};

namespace {

using fixture::Wardrobe;
using fixture::Bookcase;
using fixture::WallCabinet;

std::shared_ptr<Module> Get(const QString& path)
{
    return Module::GetModule(path);
}

ModuleInstance* PartAt(ModuleInstance* root, const QString& path)
{
    ModuleInstance* current = root;
    for (const QString& slot : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        current = current ? current->m_children.value(slot) : nullptr;
    return current;
}

// Moves a mounted part by offset within its parent.
void Shift(ModuleInstance* instance, const Vec3& offset)
{
    instance->m_localTransform.SetTranslation(instance->m_localTransform.GetTranslation() + offset);
    instance->UpdateWorldTransform();
}

// Remounts the element of slotName in slot, a slot of the same name: the element and its own
// children as they were, in the same place.
ModuleInstance* Remount(ModuleInstance* parent, const std::shared_ptr<Slot>& slot)
{
    ModuleInstance* old = parent->m_children.value(slot->GetName());
    const std::unique_ptr<ValDir> config(old->GetConfig(nullptr));
    const Mat34 local = old->m_localTransform;
    const std::shared_ptr<Module> module = old->m_pModule;
    delete old;
    auto* element = new ModuleInstance(parent, module, slot, nullptr);
    element->SetConfig(config.get(), true);
    element->m_localTransform = local;
    element->UpdateWorldTransform();
    return element;
}

QString Describe(const QList<InstanceSlot>& found)
{
    QStringList names;
    for (const InstanceSlot& s : found) {
        const QString owner = s.instance->m_pSlot ? s.instance->GetSlotName() : QStringLiteral("top");
        names << owner + QLatin1Char(':') + s.slot->GetName() + (s.flag ? QString() : QStringLiteral("(no flag)"));
    }
    return names.join(QLatin1Char(' '));
}

} // namespace

void TestInstanceCollisions::initTestCase()
{
    QVERIFY2(m_scene.Open(), qPrintable(m_scene.Error()));
}

void TestInstanceCollisions::cleanupTestCase()
{
    m_scene.Close();
}

void TestInstanceCollisions::cleanup()
{
    m_scene.Scene().Clear();
}

std::shared_ptr<Slot> TestInstanceCollisions::FlaggedSlot(const QString& path, const QString& slot, const QString& flag)
{
    const std::shared_ptr<Slot> original = Get(path)->GetSlot(slot);
    if (!original)
        return nullptr;
    // A copy of its own: a clone without a new parent joins the catalogue's tree.
    m_slotEntries.push_back(std::make_unique<ValDir>(nullptr, QStringLiteral("Slots")));
    ValDir* entry = original->GetValDir()->Clone(m_slotEntries.back().get());
    if (flag == QLatin1String("no script"))
        entry->SetString(QStringLiteral("m_script"), QString());
    else
        entry->SetBool(flag, true);
    return std::make_shared<Slot>(entry, QString(), Get(path)->GetModulesFolder());
}

void TestInstanceCollisions::freeSlots_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("config");
    // Slots emptied before the search.
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    const QString shelf = QStringLiteral("Elements/Shelves/Shelf.module");
    QTest::newRow("an empty wardrobe offers every shelf slot")
        << Wardrobe << QString() << none << shelf << QStringLiteral("top:shelf_1 top:shelf_2 top:shelf_3");
    QTest::newRow("a group takes its subfolders when recursive")
        << Wardrobe << QString() << none << QStringLiteral("Elements/Shelves/More/Shelf2.module")
        << QStringLiteral("top:shelf_1 top:shelf_2 top:shelf_3");
    QTest::newRow("a furnished wardrobe offers its one free shelf slot")
        << Wardrobe << QStringLiteral("Standard") << none << shelf << QStringLiteral("top:shelf_3");
    QTest::newRow("the slot freed by a removed shelf")
        << Wardrobe << QStringLiteral("Standard") << QStringList { QStringLiteral("shelf_2") } << shelf
        << QStringLiteral("top:shelf_2 top:shelf_3");
    QTest::newRow("slots of mounted elements are searched")
        << Wardrobe << QStringLiteral("Standard") << QStringList { QStringLiteral("drawer/front") }
        << QStringLiteral("Elements/Fronts/Front.module") << QStringLiteral("drawer:front");
    QTest::newRow("an invisible slot is never offered")
        << Wardrobe << QString() << none << QStringLiteral("Elements/Lights/SpotLight.module") << QString();
    QTest::newRow("a module of no group finds nothing")
        << Wardrobe << QString() << none << QStringLiteral("Chairs/Chair.module") << QString();
    QTest::newRow("both mirror slots while both are empty")
        << WallCabinet << QString() << none << QStringLiteral("Elements/SmallDoors/SmallDoor.module")
        << QStringLiteral("top:door_left top:door_right");
    QTest::newRow("a door in one mirror slot blocks the other")
        << WallCabinet << QStringLiteral("Floor") << none << QStringLiteral("Elements/SmallDoors/SmallDoor.module")
        << QString();
    QTest::newRow("and frees it once removed")
        << WallCabinet << QStringLiteral("Floor") << QStringList { QStringLiteral("door_right") }
        << QStringLiteral("Elements/SmallDoors/SmallDoor.module") << QStringLiteral("top:door_left top:door_right");
}

void TestInstanceCollisions::freeSlots()
{
    QFETCH(QString, module);
    QFETCH(QString, config);
    QFETCH(QStringList, emptied);
    QFETCH(QString, element);
    QFETCH(QString, expected);

    ModuleInstance* top = fixture::Place(m_scene.Scene(), module, config);
    QVERIFY(top);
    for (const QString& path : emptied) {
        ModuleInstance* gone = PartAt(top, path);
        QVERIFY2(gone, qPrintable(path));
        delete gone;
    }

    // What the list held before stays, and nothing is added when nothing fits.
    ModuleInstance* sentinel = top;
    Slot* sentinelSlot = Get(Wardrobe)->GetSlots().value(0).get();
    QList<InstanceSlot> out { InstanceSlot(sentinel, sentinelSlot, false) };
    const bool found = top->CollectFreeSlots(&out, element);
    QCOMPARE(found, !expected.isEmpty());
    QCOMPARE(out.first().instance, sentinel);
    QCOMPARE(out.first().flag, false);
    out.removeFirst();
    QCOMPARE(Describe(out), expected);
}

void TestInstanceCollisions::collisions_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("config");
    // What is done to the tree first: a part moved, or remounted in a slot with a flag.
    QTest::addColumn<QString>("moved");
    QTest::addColumn<Vec3>("offset");
    QTest::addColumn<QString>("flaggedSlot");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("collides");

    const Vec3 none(0.0f);
    const QString standard = QStringLiteral("Standard");
    // 6 cm forward: the shelf's front edge (y 0.58) goes past the doors' back face (y 0.6).
    const Vec3 forward(0.0f, 0.06f, 0.0f);
    for (const char* part : { "door_right", "door_left", "shelf_1", "shelf_2", "drawer", "drawer/front", "base" }) {
        QTest::addRow("the catalogue's wardrobe: %s is free", part)
            << Wardrobe << standard << QString() << none << QString() << QString() << QString::fromLatin1(part)
            << false;
    }
    QTest::newRow("a shelf pushed into the doors")
        << Wardrobe << standard << "shelf_1" << forward << QString() << QString() << "shelf_1" << true;
    QTest::newRow("the door against the pushed shelf")
        << Wardrobe << standard << "shelf_1" << forward << QString() << QString() << "door_right" << true;
    QTest::newRow("a new element's own part in the doors")
        << Wardrobe << standard << "drawer/front" << Vec3(0.0f, 0.0f, 0.01f) << QString() << QString() << "drawer"
        << true;
    // Set down on the drawer's top face, then sunk into it by a millimetre.
    QTest::newRow("a shelf resting on the drawer touches it only")
        << Wardrobe << standard << "shelf_1 onto drawer" << none << QString() << QString() << "shelf_1" << false;
    QTest::newRow("a shelf sunk into the drawer")
        << Wardrobe << standard << "shelf_1 onto drawer" << Vec3(0.0f, 0.0f, -0.001f) << QString() << QString()
        << "shelf_1" << true;
    QTest::newRow("an element over its own parent only")
        << Wardrobe << standard << "shelf_1" << Vec3(-0.01f, 0.0f, 0.0f) << QString() << QString() << "shelf_1"
        << false;
    // Each slot is remounted as the catalogue has it with one change: a flag set, or no script.
    const QString disabled = QStringLiteral("m_disableCollisions");
    const QString invisible = QStringLiteral("m_invisible");
    QTest::newRow("the element's slot disables collisions")
        << Wardrobe << standard << "shelf_1" << forward << "shelf_1" << disabled << "shelf_1" << false;
    QTest::newRow("the other part's slot disables collisions")
        << Wardrobe << standard << "shelf_1" << forward << "shelf_1" << disabled << "door_right" << false;
    QTest::newRow("a door that ignores collisions, the other door does not")
        << Wardrobe << standard << "shelf_1" << forward << "door_right" << disabled << "door_left" << true;
    QTest::newRow("an element in an invisible slot")
        << Wardrobe << standard << "shelf_1" << forward << "shelf_1" << invisible << "shelf_1" << false;
    QTest::newRow("against an element in an invisible slot")
        << Wardrobe << standard << "shelf_1" << forward << "shelf_1" << invisible << "door_right" << false;
    QTest::newRow("an invisible door is passed, the other door is not")
        << Wardrobe << standard << "shelf_1" << forward << "door_right" << invisible << "shelf_1" << true;
    // The bookcase's section fronts (fillers) hang before its dividers (splitters).
    const Vec3 back(0.0f, -0.1f, 0.0f);
    QTest::newRow("a section front pushed into its divider")
        << Bookcase << QStringLiteral("Doors") << "front_1" << back << QString() << QString() << "front_1" << false;
    QTest::newRow("the divider against the pushed front")
        << Bookcase << QStringLiteral("Doors") << "front_1" << back << QString() << QString() << "split_1" << false;
    QTest::newRow("a front whose slot has no filler script")
        << Bookcase << QStringLiteral("Doors") << "front_1" << back << "front_1"
        << "no script"
        << "front_1" << true;
}

void TestInstanceCollisions::collisions()
{
    QFETCH(QString, module);
    QFETCH(QString, config);
    QFETCH(QString, moved);
    QFETCH(Vec3, offset);
    QFETCH(QString, flaggedSlot);
    QFETCH(QString, flag);
    QFETCH(QString, element);
    QFETCH(bool, collides);

    ModuleInstance* top = fixture::Place(m_scene.Scene(), module, config);
    QVERIFY(top);
    if (!flaggedSlot.isEmpty()) {
        const std::shared_ptr<Slot> slot = FlaggedSlot(module, flaggedSlot, flag);
        QVERIFY(slot);
        QVERIFY(Remount(top, slot));
    }
    if (moved.endsWith(QLatin1String(" onto drawer"))) {
        // The drawer's top face in the wardrobe's frame, which is the world's.
        ModuleInstance* drawer = PartAt(top, QStringLiteral("drawer"));
        ModuleInstance* part = PartAt(top, moved.section(QLatin1Char(' '), 0, 0));
        QVERIFY(drawer && part);
        Vec3 at = part->m_localTransform.GetTranslation();
        at.z = drawer->m_worldTransform.GetTranslation().z + drawer->m_pModule->GetBoundingBox().max.z
            - part->m_pModule->GetBoundingBox().min.z;
        part->m_localTransform.SetTranslation(at);
        Shift(part, offset);
    } else if (!moved.isEmpty()) {
        QVERIFY(PartAt(top, moved));
        Shift(PartAt(top, moved), offset);
    }
    ModuleInstance* tested = PartAt(top, element);
    QVERIFY2(tested, qPrintable(element));

    LogCapture log;
    QCOMPARE(top->TestCollisionsForChild(tested), collides);
    QCOMPARE(log.Problems(), 0);
}

void TestInstanceCollisions::highlightReachesEveryPart()
{
    ModuleInstance* top = fixture::Place(m_scene.Scene(), Wardrobe, QStringLiteral("Glass"));
    QVERIFY(top);
    QList<ModuleInstance*> parts;
    for (ModuleInstance* instance : m_scene.Scene().AllInstances()) {
        if (instance->GetTopLevel() == top)
            parts << instance;
    }

    LogCapture log;
    top->SetHighlight(GeometryInstance::HighlightCollision);
    // One line for each part, drawn or not (the spot in its invisible slot has no mesh copy).
    QCOMPARE(log.Count(QStringLiteral("ModuleInstance::SetHighlight(int hl): ")), int(parts.size()));
    QVERIFY(log.Has(QStringLiteral("ModuleInstance::SetHighlight(int hl): Elements/Lights/SpotLight.module")));
    int drawn = 0;
    for (const ModuleInstance* part : std::as_const(parts)) {
        if (part->m_pGeometryInstance) {
            QCOMPARE(part->m_pGeometryInstance->m_highlight, int(GeometryInstance::HighlightCollision));
            ++drawn;
        }
    }
    // The wardrobe and its drawer have no mesh of their own: their carcasses are parts.
    QVERIFY(!top->m_pGeometryInstance);
    QVERIFY(!PartAt(top, QStringLiteral("drawer"))->m_pGeometryInstance);
    QCOMPARE(drawn, int(parts.size()) - 3);

    // A part's own highlight leaves its parent's and its siblings' alone.
    PartAt(top, QStringLiteral("door_left"))->SetHighlight(GeometryInstance::HighlightNone);
    QCOMPARE(PartAt(top, QStringLiteral("door_left"))->m_pGeometryInstance->m_highlight, 0);
    QCOMPARE(PartAt(top, QStringLiteral("body"))->m_pGeometryInstance->m_highlight,
        int(GeometryInstance::HighlightCollision));
}

QTEST_MAIN(TestInstanceCollisions)
#include "test_instance_collisions.moc"
