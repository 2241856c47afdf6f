#include "room_scene.h"

#include "geometry_meta_types.h"
#include "log_capture.h"

#include "base.h"
#include "def_room.h"
#include "geometry_instance.h"
#include "kept_project_entries.h"
#include "module_instance.h"
#include "plane.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "slot.h"
#include "undo_change_config.h"
#include "undo_create_top_level_instance.h"
#include "valdir.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <memory>

using namespace scene_fixture;

// Selection and picking of the scene manager in the default room (6 × 3.5 × 2.8 m, its lamp at
// the ceiling centre (3, 1.75, 2.8)), on the fixture's cabinet (1 × 0.5 × 2 m with a door, a
// handle, a shelf and a lamp in a locked slot) and shelves (0.9 × 0.4 × 0.02 m).
class TestSceneManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void constructionAndDestruction();
    void pickInstance_data();
    void pickInstance();
    void selectAndHighlight();
    void ctrlClickTwice();
    void rubberBand();
    void selectionBox();
    void canDeleteSelectedElement();
    void roomRays_data();
    void roomRays();
    void pick_data();
    void pick();
    void deletionLeavesNoPointer_data();
    void deletionLeavesNoPointer();
    void holdsOfOneScene_data();
    void holdsOfOneScene();

private:
    // Places the named scene; its top-level instances get the names the rows use.
    void Build(const QString& scene);
    ModuleInstance* Add(const QString& name, const QString& path, const Vec3& at, const QString& config = QString());
    ModuleInstance* Find(const QString& name) const;
    // A live instance by its name ("cabinet", "cabinet/дверь/ручка", "lamp"), "-" for none, and
    // "DANGLING" for a pointer to an instance that no longer exists.
    QString Name(const ModuleInstance* instance) const;
    QString Held() const;
    // Every drawn part is green exactly when it is the selected element or lies below it.
    void CheckHighlights() const;

    QTemporaryDir m_dir;
    RoomScene m_scene;
    QMap<QString, ModuleInstance*> m_named;
    // The slot entries that remounted elements read; they must outlive them.
    std::vector<std::unique_ptr<ValDir>> m_slotEntries;
};

namespace {

const Vec3 Down(0.0f, 0.0f, -1.0f);
const Vec3 Up(0.0f, 0.0f, 1.0f);
// A grab offset no pick would give: the one a row expects untouched.
const Vec3 Untouched(7.0f, 7.0f, 7.0f);

bool Alive(const SceneManager& scene, const ModuleInstance* instance)
{
    return scene.AllInstances().contains(const_cast<ModuleInstance*>(instance));
}

// The element of slot remounted in a copy of its slot with one flag set.
ModuleInstance* RemountFlagged(
    ModuleInstance* parent, const QString& slotName, const QString& flag, std::vector<std::unique_ptr<ValDir>>& keep)
{
    ModuleInstance* old = parent->m_children.value(slotName);
    if (!old)
        return nullptr;
    // A copy of its own: a clone without a new parent joins the catalogue's tree.
    keep.push_back(std::make_unique<ValDir>(nullptr, QStringLiteral("Slots")));
    ValDir* entry = old->m_pSlot->GetValDir()->Clone(keep.back().get());
    entry->SetBool(flag, true);
    const auto slot = std::make_shared<Slot>(entry, QString(), parent->m_pModule->GetModulesFolder());
    const std::unique_ptr<ValDir> config(old->GetConfig(nullptr));
    const std::shared_ptr<Module> module = old->m_pModule;
    delete old;
    auto* element = new ModuleInstance(parent, module, slot, nullptr);
    element->SetConfig(config.get(), true);
    return element;
}

// Inward planes of the band x0..x1, y0..y1 over all heights, as a view from above builds them.
QList<Plane> Band(float x0, float x1, float y0, float y1)
{
    return { Plane(Vec3(1, 0, 0), -x0), Plane(Vec3(-1, 0, 0), x1), Plane(Vec3(0, 1, 0), -y0),
        Plane(Vec3(0, -1, 0), y1) };
}

} // namespace

void TestSceneManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

void TestSceneManager::init()
{
    m_scene.Open();
}

void TestSceneManager::cleanup()
{
    m_named.clear();
    m_scene.Close();
    m_slotEntries.clear();
}

ModuleInstance* TestSceneManager::Add(const QString& name, const QString& path, const Vec3& at, const QString& config)
{
    ValDir* tree = config.isEmpty() ? nullptr : m_scene.catalogue->CatalogueConfig(path, config);
    LogCapture quiet;
    auto* instance = new ModuleInstance(*m_scene.manager, SceneCatalogue::Get(path), tree, Mat34::Translation(at));
    m_named.insert(name, instance);
    return instance;
}

ModuleInstance* TestSceneManager::Find(const QString& name) const
{
    const QStringList parts = name.split(QLatin1Char('/'));
    ModuleInstance* top = parts.first() == QLatin1String("lamp") ? m_scene.room->GetLamp() : m_named.value(parts.first());
    return top ? At(top, parts.mid(1).join(QLatin1Char('/'))) : nullptr;
}

QString TestSceneManager::Name(const ModuleInstance* instance) const
{
    if (!instance)
        return QStringLiteral("-");
    if (!Alive(*m_scene.manager, instance))
        return QStringLiteral("DANGLING");
    if (instance->m_pParent)
        return Name(instance->m_pParent) + QLatin1Char('/') + instance->GetSlotName();
    if (instance == m_scene.room->GetLamp())
        return QStringLiteral("lamp");
    return m_named.key(const_cast<ModuleInstance*>(instance), QStringLiteral("?"));
}

QString TestSceneManager::Held() const
{
    QStringList multi;
    for (const ModuleInstance* instance : std::as_const(m_scene.editor->MultiSelection()))
        multi << Name(instance);
    return QStringLiteral("module=%1 element=%2 moved=%3%4 multi=%5")
        .arg(Name(m_scene.editor->SelectedModule()), Name(m_scene.editor->SelectedElement()), Name(m_scene.editor->MovedInstance()),
            m_scene.editor->IsMoving() || m_scene.editor->HasSavedTransform() ? QStringLiteral("(moving)") : QString(),
            multi.isEmpty() ? QStringLiteral("-") : multi.join(QLatin1Char(',')));
}

void TestSceneManager::CheckHighlights() const
{
    const ModuleInstance* element = m_scene.editor->SelectedElement();
    for (const ModuleInstance* instance : m_scene.manager->AllInstances()) {
        if (!instance->m_pGeometryInstance)
            continue;
        const bool green = element && (instance == element || element->IsAncestorOf(instance));
        QVERIFY2(instance->m_pGeometryInstance->m_highlight == (green ? 1 : 0), qPrintable(Name(instance)));
    }
}

void TestSceneManager::Build(const QString& scene)
{
    // Far from every ray of the tables: what was selected before the click.
    Add(QStringLiteral("bystander"), CabinetPath, Vec3(4.5f, 2.5f, 0.0f), QStringLiteral("Стандарт"));
    if (scene == QLatin1String("stacked")) {
        Add(QStringLiteral("lower"), ShelfPath, Vec3(1, 1, 0));
        Add(QStringLiteral("upper"), ShelfPath, Vec3(1, 1, 1));
    } else if (scene == QLatin1String("twins")) {
        Add(QStringLiteral("older"), ShelfPath, Vec3(1, 1, 0));
        Add(QStringLiteral("newer"), ShelfPath, Vec3(1, 1, 0));
    } else if (scene == QLatin1String("empty over shelf")) {
        Add(QStringLiteral("shelf"), ShelfPath, Vec3(1, 1, 0));
        Add(QStringLiteral("empty"), EmptyPath, Vec3(1, 1, 1));
    } else if (scene == QLatin1String("cabinet")) {
        Add(QStringLiteral("cabinet"), CabinetPath, Vec3(1, 1, 0), QStringLiteral("Стандарт"));
    } else if (scene == QLatin1String("locked handle")) {
        ModuleInstance* cabinet
            = Add(QStringLiteral("cabinet"), CabinetPath, Vec3(1, 1, 0), QStringLiteral("Стандарт"));
        QVERIFY(RemountFlagged(At(cabinet, QStringLiteral("дверь")), QStringLiteral("ручка"),
            QStringLiteral("m_moduleLocked"), m_slotEntries));
    } else {
        QVERIFY2(scene == QLatin1String("room only"), qPrintable(scene));
    }
}

void TestSceneManager::constructionAndDestruction()
{
    const SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    QVERIFY(!e.SelectedModule() && !e.SelectedElement() && !e.MovedInstance() && e.MultiSelection().isEmpty());
    QVERIFY(e.IsCollidingAtStart());
    QVERIFY(!e.IsMoving() && !e.HasSavedTransform() && !e.IsRulerAxisSaved() && !e.IsDropMove());
    QCOMPARE(e.GetHiddenRulerAxes(), 0);
    QCOMPARE(e.SavedRulerAxis(), 0);
    QVERIFY(Near(e.SavedTransform(), Mat34::Zero));
    QVERIFY(Near(e.GrabOffset(), Vec3(0.0f)));
    // It holds the room's lamp alone, no kept entries and no steps.
    QVERIFY(m_scene.room->GetLamp());
    QCOMPARE(m.TopLevelInstances(), QList<ModuleInstance*> { m_scene.room->GetLamp() });
    QCOMPARE(m.AllInstances(), m.TopLevelInstances());
    QCOMPARE(m.KeptEntries().Count(), 0);
    QCOMPARE(m.UndoStack().count(), 0);

    // Going, the scene takes its furniture and steps with it: no module keeps a user.
    ModuleInstance* cabinet = Add(QStringLiteral("cabinet"), CabinetPath, Vec3(1, 1, 0), QStringLiteral("Стандарт"));
    Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), cabinet));
    QCOMPARE(m.UndoStack().count(), 1);
    QVERIFY(SceneCatalogue::Get(LampPath)->GetUserCount() > 0);
    auto room = m_scene.room;
    m_named.clear();
    m_scene.stack = nullptr;
    m_scene.manager.reset();
    for (const QString& path : { CabinetPath, DoorPath, HandlePath, ShelfPath, LampPath })
        QVERIFY2(SceneCatalogue::Get(path)->GetUserCount() == 0, qPrintable(path));
    // The editor held over it outlives it and holds nothing.
    QVERIFY(!e.SelectedModule() && !e.SelectedElement() && !e.MovedInstance() && e.MultiSelection().isEmpty());
    // The room is shared, not owned, and hangs no lamp of a scene that is gone.
    QCOMPARE(room.use_count(), 2L);
    QVERIFY(!room->GetLamp());
}

void TestSceneManager::pickInstance_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("element");
    QTest::addColumn<Vec3>("grab");

    const QString before = QStringLiteral("bystander");
    const QString beforeElement = QStringLiteral("bystander/полка");
    const Vec3 aboveShelves(1.5f, 1.2f, 2.5f);
    // The upper shelf's top is at z 1.02; the grab point minus its position (1, 1, 1).
    QTest::newRow("the front-most of two shelves") << "stacked" << 2 << aboveShelves << Down << true << "upper"
                                                   << "-" << Vec3(0.5f, 0.2f, 0.02f);
    QTest::newRow("from below the other one is in front")
        << "stacked" << 2 << Vec3(1.5f, 1.2f, -0.5f) << Up << true << "lower"
        << "-" << Vec3(0.5f, 0.2f, 0.0f);
    QTest::newRow("a tie keeps the instance registered first")
        << "twins" << 2 << aboveShelves << Down << true << "older"
        << "-" << Vec3(0.5f, 0.2f, 0.02f);
    QTest::newRow("an instance without geometry is looked through")
        << "empty over shelf" << 2 << aboveShelves << Down << true << "shelf"
        << "-" << Vec3(0.5f, 0.2f, 0.02f);
    QTest::newRow("straight at an instance without geometry")
        << "empty over shelf" << 2 << Vec3(1.0f, 0.5f, 1.0f) << Vec3(0, 1, 0) << true << "-"
        << "-" << Untouched;
    QTest::newRow("empty space clears the module") << "stacked" << 2 << Vec3(3.0f, 3.0f, 2.5f) << Down << true << "-"
                                                   << "-" << Untouched;
    QTest::newRow("empty space clears the element") << "stacked" << 1 << Vec3(3.0f, 3.0f, 2.5f) << Down << true << "-"
                                                    << "-" << Untouched;
    QTest::newRow("empty space clears both") << "stacked" << 3 << Vec3(3.0f, 3.0f, 2.5f) << Down << true << "-"
                                             << "-" << Untouched;
    QTest::newRow("element mode on a top-level instance selects nothing")
        << "stacked" << 1 << aboveShelves << Down << true << "-"
        << "-" << Untouched;
    // The cabinet stands at (1, 1, 0); its shelf's top is at z 1.02, its lamp hangs at z 1.8..1.9.
    // Seen from inside, the cabinet's own faces turn away and are not hit.
    QTest::newRow("element mode on a mounted shelf") << "cabinet" << 1 << Vec3(1.5f, 1.2f, 1.5f) << Down << true << "-"
                                                     << "cabinet/полка" << Untouched;
    QTest::newRow("both modes on a mounted shelf")
        << "cabinet" << 3 << Vec3(1.5f, 1.2f, 1.5f) << Down << true << "cabinet"
        << "cabinet/полка" << Untouched;
    QTest::newRow("module mode on a mounted shelf takes its module")
        << "cabinet" << 2 << Vec3(1.5f, 1.2f, 1.5f) << Down << true << "cabinet"
        << "-" << Vec3(0.5f, 0.2f, 1.02f);
    QTest::newRow("the cabinet's top face") << "cabinet" << 3 << aboveShelves << Down << true << "cabinet"
                                            << "-" << Untouched;
    QTest::newRow("a part in a locked slot walks up to the module")
        << "cabinet" << 3 << Vec3(1.5f, 1.25f, 1.5f) << Up << true << "cabinet"
        << "-" << Untouched;
    // The handle hangs at y 1.43..1.45 behind the door (y 1.48..1.5), seen from inside.
    const Vec3 atHandle(1.46f, 1.2f, 1.05f);
    QTest::newRow("the handle itself") << "cabinet" << 1 << atHandle << Vec3(0, 1, 0) << true << "-"
                                       << "cabinet/дверь/ручка" << Untouched;
    QTest::newRow("a handle in a locked slot selects its door")
        << "locked handle" << 1 << atHandle << Vec3(0, 1, 0) << true << "-"
        << "cabinet/дверь" << Untouched;
    // The lamp's shade reaches down to z 2.7 above the room's centre.
    QTest::newRow("the room lamp is never the module")
        << "room only" << 2 << Vec3(3.0f, 1.75f, 1.0f) << Up << true << "-"
        << "-" << Untouched;
    QTest::newRow("nor in both modes") << "room only" << 3 << Vec3(3.0f, 1.75f, 1.0f) << Up << true << "-"
                                       << "-" << Untouched;
    QTest::newRow("mode 0 does nothing") << "stacked" << 0 << aboveShelves << Down << false << before << beforeElement
                                         << Untouched;
    QTest::newRow("mode 4 does nothing") << "stacked" << 4 << aboveShelves << Down << false << before << beforeElement
                                         << Untouched;
}

void TestSceneManager::pickInstance()
{
    QFETCH(QString, scene);
    QFETCH(int, mode);
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(bool, result);
    QFETCH(QString, module);
    QFETCH(QString, element);
    QFETCH(Vec3, grab);

    Build(scene);
    LogCapture log;
    m_scene.editor->Select(Find(QStringLiteral("bystander")));
    m_scene.editor->Select(Find(QStringLiteral("bystander/полка")));
    m_scene.editor->SetGrabOffset(Untouched);

    QCOMPARE(m_scene.editor->PickInstance(mode, origin, dir), result);
    QCOMPARE(Name(m_scene.editor->SelectedModule()), module);
    QCOMPARE(Name(m_scene.editor->SelectedElement()), element);
    QVERIFY2(Near(m_scene.editor->GrabOffset(), grab, 1e-4f), qPrintable(Show(m_scene.editor->GrabOffset())));
    CheckHighlights();
    QCOMPARE(log.Problems(), 0);
}

void TestSceneManager::selectAndHighlight()
{
    Build(QStringLiteral("cabinet"));
    SceneEditor& e = *m_scene.editor;
    ModuleInstance* cabinet = Find(QStringLiteral("cabinet"));
    ModuleInstance* door = Find(QStringLiteral("cabinet/дверь"));
    ModuleInstance* shelf = Find(QStringLiteral("cabinet/полка"));

    // An element keeps the module; a second element takes the green from the first.
    e.Select(cabinet);
    e.Select(door);
    QCOMPARE(Held(), QStringLiteral("module=cabinet element=cabinet/дверь moved=- multi=-"));
    CheckHighlights();
    e.Select(shelf);
    QCOMPARE(Held(), QStringLiteral("module=cabinet element=cabinet/полка moved=- multi=-"));
    CheckHighlights();
    // A top-level instance clears the element.
    e.Select(Find(QStringLiteral("bystander")));
    QCOMPARE(Held(), QStringLiteral("module=bystander element=- moved=- multi=-"));
    CheckHighlights();

    // The setters: the element must be mounted, the module is the top of what is given.
    e.SetSelectedElement(door);
    e.SetSelectedModule(Find(QStringLiteral("cabinet/дверь/ручка")));
    QCOMPARE(Held(), QStringLiteral("module=cabinet element=cabinet/дверь moved=- multi=-"));
    CheckHighlights();
    {
        // Selecting the same element again changes nothing, and says nothing.
        LogCapture log;
        e.SetSelectedElement(door);
        QCOMPARE(log.Count(QStringLiteral("SetHighlight")), 0);
    }
    e.SetSelectedElement(cabinet);
    QCOMPARE(Name(e.SelectedElement()), QStringLiteral("-"));
    CheckHighlights();

    // The lamp is refused as the module and as the moved instance, but Select takes it as it is.
    e.SetSelectedModule(m_scene.room->GetLamp());
    e.SetMovedInstance(m_scene.room->GetLamp());
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=-"));
    e.Select(m_scene.room->GetLamp());
    QCOMPARE(Name(e.SelectedModule()), QStringLiteral("lamp"));
    e.Select(nullptr);
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=-"));

    // A turn starts from the moved instance's transform; without one nothing is kept.
    e.SaveMovedTransform();
    QVERIFY(!e.HasSavedTransform());
    e.SetMovedInstance(cabinet);
    e.SaveMovedTransform();
    QVERIFY(e.HasSavedTransform());
    QVERIFY(Near(e.SavedTransform(), cabinet->m_worldTransform));
}

void TestSceneManager::ctrlClickTwice()
{
    Build(QStringLiteral("cabinet"));
    Add(QStringLiteral("shelf"), ShelfPath, Vec3(3.5f, 0.5f, 0.0f));
    SceneEditor& e = *m_scene.editor;
    e.AddToMultiSelection(Find(QStringLiteral("shelf")));
    const QString before = Held();

    // A click on the cabinet's shelf gathers the cabinet and grabs it at the point hit.
    const Vec3 origin(1.5f, 1.2f, 1.5f);
    QCOMPARE(e.PickForMove(origin, Down), Find(QStringLiteral("cabinet/полка")));
    e.SetGrabOffset(Untouched);
    QVERIFY(e.ToggleMultiSelection(origin, Down));
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=shelf,cabinet"));
    QVERIFY(Near(e.GrabOffset(), Vec3(0.5f, 0.2f, 1.02f), 1e-4f));
    // The same click again takes it out.
    QVERIFY(e.ToggleMultiSelection(origin, Down));
    QCOMPARE(Held(), before);
    // A miss changes nothing.
    e.SetGrabOffset(Untouched);
    QVERIFY(!e.ToggleMultiSelection(Vec3(3.0f, 3.0f, 2.5f), Down));
    QVERIFY(!e.PickForMove(Vec3(3.0f, 3.0f, 2.5f), Down));
    QCOMPARE(Held(), before);
    QVERIFY(Near(e.GrabOffset(), Untouched));
    // The room lamp is gathered like any module here.
    QVERIFY(e.ToggleMultiSelection(Vec3(3.0f, 1.75f, 1.0f), Up));
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=shelf,lamp"));
}

void TestSceneManager::rubberBand()
{
    Add(QStringLiteral("outside"), ShelfPath, Vec3(4.0f, 1.0f, 0.0f));
    Add(QStringLiteral("shelf"), ShelfPath, Vec3(1.0f, 1.0f, 0.0f));
    Add(QStringLiteral("cabinet"), CabinetPath, Vec3(1.0f, 1.8f, 0.0f), QStringLiteral("Стандарт"));
    // Straddling the band's edge: caught.
    Add(QStringLiteral("edge"), ShelfPath, Vec3(2.2f, 0.2f, 0.0f));
    Add(QStringLiteral("empty"), EmptyPath, Vec3(1.5f, 1.5f, 0.5f));
    SceneEditor& e = *m_scene.editor;
    e.AddToMultiSelection(Find(QStringLiteral("outside")));

    // The band adds to what is gathered, each module once however many of its parts it covers.
    e.SelectInBox(Band(0.5f, 2.5f, 0.5f, 2.5f));
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=outside,shelf,cabinet,edge"));
    e.SelectInBox(Band(0.5f, 2.5f, 0.5f, 2.5f));
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=outside,shelf,cabinet,edge"));
    // A band over nothing but the empty module adds nothing.
    e.ClearMultiSelection();
    e.SelectInBox(Band(1.45f, 1.55f, 1.45f, 1.55f));
    QCOMPARE(Held(), QStringLiteral("module=- element=- moved=- multi=-"));
    e.AddToMultiSelection(nullptr);
    QVERIFY(e.MultiSelection().isEmpty());
}

void TestSceneManager::selectionBox()
{
    SceneEditor& e = *m_scene.editor;
    const Box none = e.GetSelectionBox();
    QVERIFY(none.min.x > none.max.x);

    e.AddToMultiSelection(Add(QStringLiteral("a"), ShelfPath, Vec3(1.0f, 1.0f, 0.0f)));
    e.AddToMultiSelection(Add(QStringLiteral("b"), ShelfPath, Vec3(3.0f, 2.0f, 1.0f)));
    // Without geometry a member adds nothing, not its empty box.
    e.AddToMultiSelection(Add(QStringLiteral("empty"), EmptyPath, Vec3(5.0f, 3.0f, 2.0f)));
    const Box box = e.GetSelectionBox();
    QVERIFY2(Near(box.min, Vec3(1.0f, 1.0f, 0.0f)), qPrintable(Show(box.min)));
    QVERIFY2(Near(box.max, Vec3(3.9f, 2.4f, 1.02f)), qPrintable(Show(box.max)));
}

void TestSceneManager::canDeleteSelectedElement()
{
    Build(QStringLiteral("cabinet"));
    SceneEditor& e = *m_scene.editor;
    QVERIFY(!e.CanDeleteSelectedElement());
    e.Select(Find(QStringLiteral("cabinet/полка")));
    QVERIFY(e.CanDeleteSelectedElement());
    // A slot that must never stay empty.
    ModuleInstance* shelf = RemountFlagged(
        Find(QStringLiteral("cabinet")), QStringLiteral("полка"), QStringLiteral("m_notEmpty"), m_slotEntries);
    QVERIFY(shelf);
    QVERIFY(!e.SelectedElement());
    e.Select(shelf);
    QVERIFY(!e.CanDeleteSelectedElement());
}

void TestSceneManager::roomRays_data()
{
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<bool>("fromOutside");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");

    const Vec3 centre(3.0f, 1.75f, 1.4f);
    QTest::newRow("from inside, the wall ahead") << centre << Vec3(1, 0, 0) << false << true << 3.0f;
    QTest::newRow("from inside, the floor") << centre << Vec3(0, 0, -2) << false << true << 0.7f;
    QTest::newRow("from inside, a slanted ray leaves by the y wall")
        << centre << Vec3(1, 1, 0) << false << true << 1.75f;
    QTest::newRow("inside, looking for a face towards the origin") << centre << Vec3(1, 0, 0) << true << false << 0.0f;
    QTest::newRow("from outside, the near wall") << Vec3(-4.0f, 1.75f, 1.4f) << Vec3(1, 0, 0) << true << true << 4.0f;
    QTest::newRow("a camera outside, from inside: the far wall")
        << Vec3(-4.0f, 1.75f, 1.4f) << Vec3(1, 0, 0) << false << true << 10.0f;
    QTest::newRow("from above the room, the ceiling")
        << Vec3(3.0f, 1.75f, 10.0f) << Vec3(0, 0, -1) << true << true << 7.2f;
    QTest::newRow("beside the room") << Vec3(-4.0f, 5.0f, 1.4f) << Vec3(1, 0, 0) << true << false << 0.0f;
    QTest::newRow("away from the room") << Vec3(-4.0f, 1.75f, 1.4f) << Vec3(-1, 0, 0) << true << false << 0.0f;
    QTest::newRow("parallel to the walls above the room")
        << Vec3(-4.0f, 1.75f, 3.0f) << Vec3(1, 0, 0) << true << false << 0.0f;
    QTest::newRow("along a wall's plane, the face it meets")
        << Vec3(0.0f, -2.0f, 1.4f) << Vec3(0, 1, 0) << true << true << 2.0f;
    // Through the vertical edge x = 0, y = 0: x is tested first and wins.
    QTest::newRow("through an edge") << Vec3(-1.0f, -1.0f, 1.4f) << Vec3(1, 1, 0) << true << true << 1.0f;
    QTest::newRow("no direction") << centre << Vec3(0, 0, 0) << false << false << 0.0f;
}

void TestSceneManager::roomRays()
{
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(bool, fromOutside);
    QFETCH(bool, hit);
    QFETCH(float, t);

    const Box& room = m_scene.room->GetBox();
    float s = -1.0f;
    const bool got = fromOutside ? SceneManager::IntersectRoomFromOutside(room, origin, dir, s)
                                 : SceneManager::IntersectRoomFromInside(room, origin, dir, s);
    QCOMPARE(got, hit);
    // A miss leaves t alone.
    QVERIFY2(std::fabs(s - (hit ? t : -1.0f)) < 1e-5f, qPrintable(QString::number(double(s))));
}

void TestSceneManager::pick_data()
{
    QTest::addColumn<Vec3>("shelfAt");
    QTest::addColumn<Vec3>("origin");
    QTest::addColumn<Vec3>("dir");
    QTest::addColumn<bool>("fromOutside");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");
    QTest::addColumn<Vec3>("normal");

    // The normal the caller passed in: only an instance hit in front of the walls replaces it.
    const Vec3 kept(9.0f, 9.0f, 9.0f);
    QTest::newRow("the shelf before the floor")
        << Vec3(1, 1, 0) << Vec3(1.5f, 1.2f, 2.0f) << Down << false << true << 1.98f << Vec3(0, 0, 1);
    QTest::newRow("the floor beside the shelf")
        << Vec3(1, 1, 0) << Vec3(3.0f, 3.0f, 2.0f) << Down << false << true << 2.0f << kept;
    // Standing beyond the wall x = 6: the wall comes first, with the distance but no normal.
    QTest::newRow("a wall before the shelf")
        << Vec3(7, 1, 0) << Vec3(3.0f, 1.2f, 0.01f) << Vec3(1, 0, 0) << false << true << 3.0f << kept;
    QTest::newRow("from outside, the shelf behind the near wall")
        << Vec3(1, 1, 0) << Vec3(1.5f, 1.2f, 5.0f) << Down << true << true << 2.2f << kept;
    QTest::newRow("from outside, nothing but the wall")
        << Vec3(1, 1, 0) << Vec3(-4.0f, 3.0f, 1.4f) << Vec3(1, 0, 0) << true << true << 4.0f << kept;
    QTest::newRow("nothing at all") << Vec3(1, 1, 0) << Vec3(-4.0f, 3.0f, 1.4f) << Vec3(-1, 0, 0) << true << false
                                    << 100000.0f << kept;
    QTest::newRow("the room lamp is a surface too")
        << Vec3(1, 1, 0) << Vec3(3.0f, 1.75f, 1.0f) << Up << false << true << 1.7f << Vec3(0, 0, -1);
}

void TestSceneManager::pick()
{
    QFETCH(Vec3, shelfAt);
    QFETCH(Vec3, origin);
    QFETCH(Vec3, dir);
    QFETCH(bool, fromOutside);
    QFETCH(bool, hit);
    QFETCH(float, t);
    QFETCH(Vec3, normal);

    Add(QStringLiteral("shelf"), ShelfPath, shelfAt);
    float s = -1.0f;
    Vec3 n(9.0f, 9.0f, 9.0f);
    QCOMPARE(m_scene.manager->Pick(origin, dir, s, n, fromOutside), hit);
    QVERIFY2(std::fabs(s - t) < 1e-4f, qPrintable(QString::number(double(s))));
    QVERIFY2(Near(n, normal, 1e-4f), qPrintable(Show(n)));
}

void TestSceneManager::deletionLeavesNoPointer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("held");

    // Every way of deleting an instance is a row here and a branch below. Before each path the
    // scene manager holds: the cabinet as module, its shelf as element, the wall cabinet as moved
    // instance (moving), and shelf, cabinet and lamp gathered.
    QTest::newRow("deleting the selected element")
        << "delete element"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("deleting a module with its selected element")
        << "delete module"
        << "module=- element=- moved=wall(moving) multi=shelf,lamp";
    QTest::newRow("deleting the moved module")
        << "delete moved"
        << "module=cabinet element=cabinet/полка moved=- multi=shelf,cabinet,lamp";
    QTest::newRow("SetConfig over the selected element")
        << "set config"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("RebuildMirroredChildren over the selected door")
        << "rebuild mirrored"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("RebuildMirroredChildren of the selected door only")
        << "rebuild mirrored one"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("reloading the room lamp while it is gathered")
        << "reload lamp"
        << "module=cabinet element=cabinet/полка moved=wall(moving) multi=shelf,cabinet";
    QTest::newRow("a room folder without a lamp makes a new one")
        << "reload lamp from nothing"
        << "module=cabinet element=cabinet/полка moved=wall(moving) multi=shelf,cabinet";
    QTest::newRow("clearing the scene") << "reset"
                                        << "module=- element=- moved=- multi=-";
    QTest::newRow("undoing the placement of the selected module")
        << "undo creation"
        << "module=- element=- moved=wall(moving) multi=shelf,lamp";
    // Undo rebuilds the elements of the selected module: the element goes, the module stays.
    QTest::newRow("undoing the mount of the selected element")
        << "undo mount"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("the section rule replacing the selected element")
        << "section rule"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("the bottom-height rule removing the selected element")
        << "bottom rule"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("deleting the selected element from the view")
        << "view delete element"
        << "module=cabinet element=- moved=wall(moving) multi=shelf,cabinet,lamp";
    QTest::newRow("deleting the selected module from the view")
        << "view delete module"
        << "module=- element=- moved=wall(moving) multi=shelf,lamp";
    // The moved instance stays set after a quarter turn, so that the next click on empty space
    // turns it again; its creation undone, that click must find nothing.
    QTest::newRow("a quarter turn on empty space after the turned module's creation is undone")
        << "rotate90 after undone creation"
        << "module=cabinet element=cabinet/полка moved=- multi=shelf,cabinet,lamp";
    QTest::newRow("dragging a module brought back by undoing its deletion")
        << "drag after undone delete"
        << "module=- element=- moved=- multi=shelf,lamp";
}

void TestSceneManager::deletionLeavesNoPointer()
{
    QFETCH(QString, path);
    QFETCH(QString, held);

    if (path.endsWith(QLatin1String(" rule"))) {
        // Rules the shelf's slot gets for these rows, before the cabinet's module is loaded: a
        // splitter that swaps the shelf for a new one, a height the cabinet never reaches.
        ValDir* shelfSlot = m_scene.catalogue->GetModulesFolder()
                                ->FindDir(QStringLiteral("Корпуса"))
                                ->FindDir(QStringLiteral("Шкаф.module"))
                                ->FindDir(QStringLiteral("Slots"))
                                ->FindDir(QStringLiteral("полка"));
        fixture::SetText(shelfSlot, QStringLiteral("m_script"),
            path.startsWith(QLatin1String("section")) ? QStringLiteral("OLMA_SectionSplitter 5 \"Полка\" \"Полка\"")
                                                      : QStringLiteral("MOLVEN_bottom_height greater 5 Полка"));
    }
    ModuleInstance* cabinet = Add(QStringLiteral("cabinet"), CabinetPath, Vec3(1, 1, 0), QStringLiteral("Стандарт"));
    ModuleInstance* shelf = Add(QStringLiteral("shelf"), ShelfPath, Vec3(3, 0.5f, 0));
    ModuleInstance* wall = Add(QStringLiteral("wall"), WallCabinetPath, Vec3(4, 2, 1));
    new ModuleInstance(wall, SceneCatalogue::Get(DoorPath),
        SceneCatalogue::Get(WallCabinetPath)->GetSlot(QStringLiteral("левая")), nullptr);
    ModuleInstance* lamp = m_scene.room->GetLamp();
    QVERIFY(lamp);

    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    e.Select(cabinet);
    e.Select(At(cabinet, QStringLiteral("полка")));
    e.SetMovedInstance(wall);
    e.SaveMovedTransform();
    e.ShowAsMoved(wall);
    e.AddToMultiSelection(shelf);
    e.AddToMultiSelection(cabinet);
    e.AddToMultiSelection(lamp);
    QCOMPARE(
        Held(), QStringLiteral("module=cabinet element=cabinet/полка moved=wall(moving) multi=shelf,cabinet,lamp"));

    LogCapture log;
    if (path == QLatin1String("delete element")) {
        delete At(cabinet, QStringLiteral("полка"));
    } else if (path == QLatin1String("delete module")) {
        delete cabinet;
        m_named.remove(QStringLiteral("cabinet"));
    } else if (path == QLatin1String("delete moved")) {
        delete wall;
        m_named.remove(QStringLiteral("wall"));
    } else if (path == QLatin1String("set config")) {
        // The same tree again: every child is deleted and made anew.
        const std::unique_ptr<ValDir> config(cabinet->GetConfig(nullptr));
        cabinet->SetConfig(config.get(), true);
        QVERIFY(At(cabinet, QStringLiteral("полка")));
    } else if (path.startsWith(QLatin1String("rebuild mirrored"))) {
        e.Select(At(wall, QStringLiteral("левая")));
        QCOMPARE(Name(e.SelectedElement()), QStringLiteral("wall/левая"));
        if (path.endsWith(QLatin1String("one")))
            QVERIFY(wall->RebuildMirroredChildren(At(wall, QStringLiteral("левая"))));
        else
            wall->RebuildMirroredChildren();
        QVERIFY(At(wall, QStringLiteral("правая")));
    } else if (path.startsWith(QLatin1String("reload lamp"))) {
        ValDir folder(nullptr, QStringLiteral("Room"));
        if (!path.endsWith(QLatin1String("nothing")))
            m_scene.room->Save(&folder);
        m_scene.room->Load(&folder);
        QVERIFY(m_scene.room->GetLamp());
    } else if (path == QLatin1String("reset")) {
        m.Clear();
        m_named.clear();
    } else if (path.startsWith(QLatin1String("undo "))) {
        QUndoStack& stack = m.UndoStack();
        if (path.endsWith(QLatin1String("creation"))) {
            Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), cabinet));
            m_named.remove(QStringLiteral("cabinet"));
        } else {
            // The tree from before the shelf was mounted.
            std::unique_ptr<ValDir> before(cabinet->GetConfig(nullptr));
            before->FindDir(QStringLiteral("Slots"))->SetUnicodeString(QStringLiteral("полка"), QString());
            delete before->FindDir(QStringLiteral("Children"))->FindDir(QStringLiteral("полка"));
            Undo::Push(new Undo::ChangeConfig(m, QStringLiteral("mount"), cabinet->m_uuid, std::move(before),
                std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr))));
        }
        stack.undo();
    } else if (path == QLatin1String("section rule")) {
        const QUuid before = At(cabinet, QStringLiteral("полка"))->m_uuid;
        cabinet->RunSectionFilerScript();
        QVERIFY(At(cabinet, QStringLiteral("полка")));
        QVERIFY(At(cabinet, QStringLiteral("полка"))->m_uuid != before);
    } else if (path.startsWith(QLatin1String("view delete "))) {
        QUndoStack& stack = m.UndoStack();
        if (path.endsWith(QLatin1String("module"))) {
            // The view's module delete clears the element first.
            e.SetSelectedElement(nullptr);
            m_named.remove(QStringLiteral("cabinet"));
        }
        QVERIFY(e.DeleteSelected());
        QCOMPARE(stack.count(), 1);
    } else if (path == QLatin1String("rotate90 after undone creation")) {
        QUndoStack& stack = m.UndoStack();
        e.CancelMove();
        e.SetMovedInstance(wall);
        e.Rotate90();
        Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), wall));
        m_named.remove(QStringLiteral("wall"));
        stack.undo();
        e.Rotate90();
        QCOMPARE(stack.count(), 2);
    } else if (path == QLatin1String("drag after undone delete")) {
        QUndoStack& stack = m.UndoStack();
        const QUuid id = cabinet->m_uuid;
        e.SetSelectedElement(nullptr);
        QVERIFY(e.DeleteSelected());
        stack.undo();
        ModuleInstance* back = ModuleInstance::FindById(m, id);
        QVERIFY(back);
        m_named.insert(QStringLiteral("cabinet"), back);
        // A drag of the cabinet begins: the wall's saved turn goes with it.
        e.SetMovedInstance(back);
        e.BeginMove(false);
        e.MoveTopLevel_Orthogonal(Vec3(2, 1.5f, 0));
        e.EndMove(true);
        // The move replaces the undone deletion on the stack.
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.text(0), QStringLiteral("Перемещение модуля «Шкаф платяной»"));
        // Undoing the move finds the new object under the old id.
        stack.undo();
        QVERIFY(Near(back->m_worldTransform.GetTranslation(), Vec3(1, 1, 0)));
    } else if (path == QLatin1String("bottom rule")) {
        cabinet->RunBottomHeightScript();
        QVERIFY(!At(cabinet, QStringLiteral("полка")));
    } else {
        QFAIL(qPrintable(path));
    }
    QCOMPARE(Held(), held);
    CheckHighlights();
}

void TestSceneManager::holdsOfOneScene_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("held");
    // Each editor held the cabinet's shelf as element, the cabinet as module; the scene's own edit
    // tells both, each once, and leaves no pointer behind.
    QTest::newRow("delete the module") << QStringLiteral("delete module") << QStringLiteral("-/-");
    QTest::newRow("delete the element") << QStringLiteral("delete element") << QStringLiteral("cabinet/-");
    QTest::newRow("a step rebuilds the module") << QStringLiteral("undo") << QStringLiteral("cabinet/-");
    QTest::newRow("clear") << QStringLiteral("clear") << QStringLiteral("-/-");
}

void TestSceneManager::holdsOfOneScene()
{
    QFETCH(QString, edit);
    QFETCH(QString, held);

    ModuleInstance* cabinet = Add(QStringLiteral("cabinet"), CabinetPath, Vec3(1, 1, 0), QStringLiteral("Стандарт"));
    SceneManager& m = *m_scene.manager;
    // A second view's editor over the same scene, and the scene alone edited: no editor asks.
    SceneEditor second(m);
    QList<SceneEditor*> editors { m_scene.editor.get(), &second };
    QList<std::shared_ptr<QSignalSpy>> told;
    for (SceneEditor* e : editors) {
        e->SetSelectedModule(cabinet);
        e->SetSelectedElement(At(cabinet, QStringLiteral("полка")));
        e->AddToMultiSelection(cabinet);
        told.append(std::make_shared<QSignalSpy>(&e->Selection(), &SceneSelection::Changed));
    }
    if (edit == QLatin1String("undo")) {
        // The shelf removed and brought back by undo: the cabinet's elements are built anew.
        QVERIFY(m.DeleteInstance(At(cabinet, QStringLiteral("полка")), Undo::Step::DeleteElement));
        for (SceneEditor* e : editors)
            e->Select(At(cabinet, QStringLiteral("дверь")));
        for (const auto& spy : std::as_const(told))
            spy->clear();
        m.UndoStack().undo();
    } else if (edit == QLatin1String("delete module")) {
        QVERIFY(m.DeleteInstance(cabinet, Undo::Step::DeleteModule));
        m_named.remove(QStringLiteral("cabinet"));
    } else if (edit == QLatin1String("delete element")) {
        QVERIFY(m.DeleteInstance(At(cabinet, QStringLiteral("полка")), Undo::Step::DeleteElement));
    } else {
        m.Clear();
        m_named.clear();
    }
    for (int i = 0; i < editors.size(); ++i) {
        const SceneEditor* e = editors.at(i);
        QCOMPARE(Name(e->SelectedModule()) + QLatin1Char('/') + Name(e->SelectedElement()), held);
        QCOMPARE(told.at(i)->count(), 1);
        QCOMPARE(e->MultiSelection().size(), held.startsWith(QLatin1Char('-')) ? 0 : 1);
    }
}

QTEST_MAIN(TestSceneManager)
#include "test_scene_manager.moc"
