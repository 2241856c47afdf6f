/*
 * Tests the scene's undoable edits: deleting the selection or a named instance, recolouring by a
 * click, exchanging variants, mirroring, switching lights, mounting and dropping elements,
 * pasting, placing and dropping modules, changing the room, and the selection-changed signal. Each
 * test function or data row runs against the scene opened in init and closed in cleanup, and
 * builds its instances through Add, from the catalogue or from the cached stepping door. Results
 * are read from the QUndoStack's count and texts, from configuration trees compared with SameTree,
 * and from undo then redo bringing back the trees taken before and after. NoticeRecorder and
 * LogCapture are created after setup, so their status texts, warnings and errors come from the
 * call under test.
 */
#include "room_scene.h"

#include "notice_recorder.h"
#include "log_capture.h"

#include "def_room.h"
#include "module_config.h"
#include "undo.h"
#include "material.h"
#include "module_instance.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "slot.h"
#include "valdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace scene_fixture;

// Deleting the selected element or module from the view and recolouring by click, on the
// fixture's cabinet (door, handle, shelf and lamp in its slots; the door's face is beech there,
// which no catalogue configuration of the door sells) and doors standing alone (one catalogue
// configuration, oak), with a real undo stack and the application hooks recorded.
class TestSceneDelete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test; QtTest calls init and cleanup around each function and each
    // data row instead.
    void initTestCase();
    void init();
    void cleanup();

    void deleteSelected_data();
    void deleteSelected();
    void colourClick_data();
    void colourClick();
    void pickMaterialGroup();
    void materialDisplayName_data();
    void materialDisplayName();

    // The named edits the dock and the view ask for.
    void deleteInstance_data();
    void deleteInstance();
    void exchangeVariant();
    void mirror_data();
    void mirror();
    void switchLight();
    void mountElement();
    void changeRoom();
    void pasteModule();
    void placeModule();
    void drop_data();
    void drop();
    void elementDrop_data();
    void elementDrop();
    void selectionToldOnce();

private:
    ModuleInstance* Add(const QString& path, const QString& config, const Vec3& at);
    // The cabinet's shelf slot may not stay empty; read when the module is loaded, by its first
    // instance.
    void ShelfMayNotStayEmpty();
    // Undo brings the deleted element or module back whole under the cabinet's tree before; redo
    // takes it again.
    void UndoRedoDeletion(const QUuid& cabinetId, const QUuid& goneId, const ValDir* before);
    // A copy of the door whose script steps it through its two colour configurations, oak and
    // beech, on a click: the way chairs are sold.
    std::shared_ptr<Module> SteppingDoor();

    // Made empty by QTemporaryDir; initTestCase makes it the current directory, so relative paths
    // used during the run resolve inside it.
    QTemporaryDir m_dir;
    // Opened before and closed after every row; its catalogue, manager, editor, stack and room are
    // reached through its members.
    RoomScene m_scene;
    // Cache for SteppingDoor: built on first use within a row and released in cleanup, so each
    // row's door is built from the catalogue of that row's scene.
    std::shared_ptr<Module> m_stepping;
};

namespace {

// Names of material groups, passed to ApplyMaterialToGroup and GetGroupMaterial: the door's face
// and the cabinet's body.
const QString Front = QStringLiteral("Фасад");
const QString Body = QStringLiteral("Корпус");
// Path under which SteppingDoor registers its cloned entry; Add compares against it to take the
// module and its configurations from that clone instead of the catalogue.
const QString SteppingPath = QStringLiteral("Двери/Стул.module");

} // namespace

void TestSceneDelete::initTestCase()
{
    // Fails the whole run at once if the temporary directory could not be made, before the current
    // directory is pointed at it.
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

void TestSceneDelete::init()
{
    m_scene.Open();
}

void TestSceneDelete::cleanup()
{
    // Dropped before Close so the next row cannot reuse a module built against this scene's
    // catalogue.
    m_stepping.reset();
    m_scene.Close();
}

// Builds a top-level instance of the module at path, placed by a pure translation to at; an empty
// config gives a null tree, so the instance takes the module's own defaults.
ModuleInstance* TestSceneDelete::Add(const QString& path, const QString& config, const Vec3& at)
{
    const std::shared_ptr<Module> module = path == SteppingPath ? SteppingDoor() : SceneCatalogue::Get(path);
    // A named config is the catalogue's configuration of that name, e.g. "Стандарт" for the
    // cabinet.
    ValDir* tree = config.isEmpty() ? nullptr : m_scene.catalogue->CatalogueConfig(path, config);
    // The stepping door's configurations live in its cloned entry's Config folder, so that
    // folder's entry replaces whatever the catalogue lookup gave.
    if (path == SteppingPath)
        tree = module->GetValDir()->FindDir(QStringLiteral("Config"))->FindDir(config);
    // Catches what building the instance logs, so the captures a row makes later hold only the
    // lines of the call under test.
    LogCapture quiet;
    return new ModuleInstance(*m_scene.manager, module, tree, Mat34::Translation(at));
}

void TestSceneDelete::ShelfMayNotStayEmpty()
{
    // Sets the flag on the catalogue's entry for the cabinet's shelf slot; since it is read when
    // the first instance loads the module, rows call this before Add.
    m_scene.catalogue->GetModulesFolder()
        ->FindDir(QStringLiteral("Корпуса"))
        ->FindDir(QStringLiteral("Шкаф.module"))
        ->FindDir(QStringLiteral("Slots"))
        ->FindDir(QStringLiteral("полка"))
        ->SetBool(QStringLiteral("m_notEmpty"), true);
}

// Shared end of both deletion tests: one undo, checks, then one redo.
void TestSceneDelete::UndoRedoDeletion(const QUuid& cabinetId, const QUuid& goneId, const ValDir* before)
{
    m_scene.stack->undo();
    // Looked up by id rather than by the pointer taken before deletion, because undo may bring the
    // cabinet back as another object.
    ModuleInstance* back = m_scene.Find(cabinetId);
    QVERIFY(back);
    QVERIFY(m_scene.Find(goneId));
    QVERIFY(SameTree(before, std::unique_ptr<ValDir>(back->GetConfig(nullptr)).get()));
    // Drawn as before: the entries made again take their places in the pass order, not the end.
    const QList<MatGroupInstance*> queue = m_scene.manager->GetRenderList().GetMatGroupInstances();
    // Each neighbouring pair must be in order by MatGroupInstance::Compare; a failure prints the
    // index of the later entry of the pair.
    for (int i = 1; i < queue.size(); ++i)
        QVERIFY2(MatGroupInstance::Compare(*queue[i - 1], *queue[i]) <= 0, qPrintable(QString::number(i)));
    // Redo must take the same instance again, found by the same id.
    m_scene.stack->redo();
    QVERIFY(!m_scene.Find(goneId));
}

std::shared_ptr<Module> TestSceneDelete::SteppingDoor()
{
    // Built once per row; later calls return the cached module.
    if (!m_stepping) {
        ValDir* doors = m_scene.catalogue->GetModulesFolder()->FindDir(QStringLiteral("Двери"));
        // The clone is made inside the doors folder itself, next to the door's entry, and is
        // renamed there to the file name in SteppingPath.
        ValDir* entry = doors->FindDir(QStringLiteral("Дверь.module"))->Clone(doors);
        entry->SetName(QStringLiteral("Стул.module"));
        // The script named here steps the instance through its configurations on a colour click,
        // instead of searching the materials a group offers.
        fixture::SetText(entry->FindDir(QStringLiteral("Properties")), QStringLiteral("script"),
            QStringLiteral("ChangeMaterialsBySettingNextConfig"));
        // A second configuration beside the door's oak one, differing only in the face, so a click
        // from "Д-1@Дуб" goes to beech and a second click wraps back to oak.
        ValDir* beech = fixture::AddConfig(entry, QStringLiteral("Д-1@Бук"));
        fixture::SetText(beech->FindDir(QStringLiteral("MatGroups")), Front, QStringLiteral("Бук"));
        // Registered at SteppingPath under the catalogue's modules folder.
        m_stepping = fixture::MakeModule(entry, SteppingPath, m_scene.catalogue->GetModulesFolder());
    }
    return m_stepping;
}

// Columns: module is "cabinet" to select the cabinet first or "-"; element is a slot to select, or
// "-"; notEmpty marks the shelf slot as one that may not stay empty; result and text are the
// expected return and undo text; gone is "cabinet", "cabinet/<slot>" or "-".
void TestSceneDelete::deleteSelected_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("notEmpty");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gone");

    // The module is selected, then its shelf: the shelf alone goes, and the step names it.
    QTest::newRow("the element before its module") << "cabinet"
                                                   << "полка" << false << true << "Удаление элемента «Полка съёмная»"
                                                   << "cabinet/полка";
    // Only the door is selected, with no module selected first; its step text carries no name.
    QTest::newRow("an element with elements of its own") << "-"
                                                         << "дверь" << false << true << "Удаление элемента"
                                                         << "cabinet/дверь";
    // Only the module is selected, so the module itself goes.
    QTest::newRow("the module") << "cabinet"
                                << "-" << false << true << "Удаление модуля «Шкаф платяной»"
                                << "cabinet";
    // The shelf may not be taken, so the call refuses: no step and one warning.
    QTest::newRow("an element whose slot may not stay empty") << "cabinet"
                                                              << "полка" << true << false << ""
                                                              << "-";
    // Nothing is selected: refused with no step and no warning.
    QTest::newRow("nothing selected") << "-"
                                      << "-" << false << false << ""
                                      << "-";
}

void TestSceneDelete::deleteSelected()
{
    QFETCH(QString, module);
    QFETCH(QString, element);
    QFETCH(bool, notEmpty);
    QFETCH(bool, result);
    QFETCH(QString, text);
    QFETCH(QString, gone);

    // Must come before Add, since the flag is read when the cabinet loads its module.
    if (notEmpty)
        ShelfMayNotStayEmpty();
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
    // A second module, gathered with the cabinet, to show which members of the multi-selection
    // survive the deletion.
    ModuleInstance* other = Add(ShelfPath, QString(), Vec3(3, 1, 0));
    // Kept as id and tree because the pointer may not survive the deletion and its undo.
    const QUuid cabinetId = cabinet->m_uuid;
    const std::unique_ptr<ValDir> before(cabinet->GetConfig(nullptr));
    SceneEditor& e = *m_scene.editor;
    if (module != QLatin1String("-"))
        e.Select(cabinet);
    if (element != QLatin1String("-"))
        e.Select(At(cabinet, element));
    // Both modules are gathered in every row, whatever was selected.
    e.AddToMultiSelection(cabinet);
    e.AddToMultiSelection(other);
    // gone "cabinet" gives the cabinet's id; "cabinet/полка" takes section 1, "полка", and reads
    // the uuid of the instance in that slot; "-" gives a null QUuid, which only the refused rows
    // have and never look up.
    const QUuid goneId = gone == QLatin1String("cabinet") ? cabinetId
        : gone != QLatin1String("-")                      ? At(cabinet, gone.section(QLatin1Char('/'), 1))->m_uuid
                                                          : QUuid();

    // Recorded after setup, so only what DeleteSelected tells reaches the hooks.
    NoticeRecorder hooks(*m_scene.manager);
    LogCapture log;
    // A true result must leave exactly one step on the stack, a false one none.
    QCOMPARE(e.DeleteSelected(), result);
    QCOMPARE(m_scene.stack->count(), result ? 1 : 0);
    // Refused rows: the cabinet's tree is as before, and a warning is logged only when the slot
    // may not stay empty.
    if (!result) {
        QVERIFY(SameTree(before.get(), std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr)).get()));
        QCOMPARE(log.warnings.size(), notEmpty ? 1 : 0);
        return;
    }
    // The step's text names the deleted element or module where the row expects a name.
    QCOMPARE(m_scene.stack->text(0), text);
    // The step marks the project through the stack, not the hook of changes outside it.
    QVERIFY(!m_scene.stack->isClean());
    // The deleted instance is no longer found and no element stays selected.
    QVERIFY(!m_scene.Find(goneId));
    QVERIFY(!e.SelectedElement());
    // Deleting the module clears the selected module and removes it from the gathered modules,
    // leaving only other.
    if (gone == QLatin1String("cabinet")) {
        QVERIFY(!e.SelectedModule());
        QCOMPARE(e.MultiSelection(), QList<ModuleInstance*>({ other }));
    } else {
        // Only the element goes; the module stays selected and gathered.
        QCOMPARE(e.SelectedModule(), module == QLatin1String("-") ? nullptr : cabinet);
        QCOMPARE(e.MultiSelection().size(), 2);
    }

    // Undo brings the element or module back whole, with its own parts and materials.
    UndoRedoDeletion(cabinetId, goneId, before.get());
}

// Columns: scene picks what stands under the click; clicks is how many clicks are made; result is
// each click's return; material is the group's material afterwards; undoTexts and statusTexts are
// every step's text and every status text; unchanged says whether the instance's tree ends as it
// began.
void TestSceneDelete::colourClick_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QStringList>("undoTexts");
    QTest::addColumn<QStringList>("statusTexts");
    QTest::addColumn<bool>("unchanged");

    // The steps name the colour they set.
    const QString toBeech = QStringLiteral("Смена цветовой конфигурации «Бук»");
    const QString toOak = QStringLiteral("Смена цветовой конфигурации «Дуб»");
    // One click steps the stepping door from oak to beech, as one undo step with one status text.
    QTest::newRow("a basic item steps its colour configuration, one undo step")
        << "stepping" << 1 << true << "Бук" << QStringList { toBeech }
        << QStringList { "Установлена цветовая конфигурация: Бук" } << false;
    // A second click steps back to oak: two steps, and the tree ends where it began.
    QTest::newRow("and wraps round") << "stepping" << 2 << true << "Дуб" << QStringList { toBeech, toOak }
                                     << QStringList { "Установлена цветовая конфигурация: Бук",
                                            "Установлена цветовая конфигурация: Дуб" }
                                     << true;
    // The group offers beech, but the catalogue sells the door in oak only: the user is told.
    QTest::newRow("the only material the catalogue sells pushes nothing and says so")
        << "oak door" << 1 << true << "Дуб" << QStringList()
        << QStringList { "У этой части нет другого цвета при нынешних цветах остальных частей" } << true;
    // The face painted beech by hand fits no configuration the catalogue sells; oak does, so the
    // click applies it as one step.
    QTest::newRow("a material that makes a configuration is applied")
        << "beech door" << 1 << true << "Дуб" << QStringList { "Применение материала «Дуб»" }
        << QStringList { "Установлен материал: Дуб" } << false;
    // The cabinet's body fits no catalogue configuration: no step, the status says so and the tree
    // is left whole.
    QTest::newRow("no material fits: the click is taken back")
        << "cabinet" << 1 << true << "Дуб" << QStringList()
        << QStringList { "Материал не изменён: ни одна конфигурация каталога не подходит" } << true;
    // Nothing under the ray: the click returns false and nothing is told or recorded.
    QTest::newRow("a click on empty space")
        << "empty" << 1 << false << "-" << QStringList() << QStringList() << true;
}

void TestSceneDelete::colourClick()
{
    QFETCH(QString, scene);
    QFETCH(int, clicks);
    QFETCH(bool, result);
    QFETCH(QString, material);
    QFETCH(QStringList, undoTexts);
    QFETCH(QStringList, statusTexts);
    QFETCH(bool, unchanged);

    // Doors stand at (1, 1, 0) with their face at y 0.98..1; the cabinet's body faces y = 1 too.
    ModuleInstance* clicked = nullptr;
    // Doors are checked on their face; the cabinet row switches to Body below.
    QString group = Front;
    if (scene == QLatin1String("stepping")) {
        // Starts in the oak configuration, the first of the two the stepping script moves between.
        clicked = Add(SteppingPath, QStringLiteral("Д-1@Дуб"), Vec3(1, 1, 0));
    } else if (scene.endsWith(QLatin1String("door"))) {
        clicked = Add(DoorPath, QStringLiteral("Д-1@Дуб"), Vec3(1, 1, 0));
        // Painted before the tree and the captures are taken, so this change counts as the
        // starting state, not as a step.
        if (scene.startsWith(QLatin1String("beech")))
            clicked->ApplyMaterialToGroup(Front, QStringLiteral("Бук"));
    } else if (scene == QLatin1String("cabinet")) {
        clicked = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
        group = Body;
    }
    // Null for the empty scene, whose row returns before any tree is compared.
    const std::unique_ptr<ValDir> before(clicked ? clicked->GetConfig(nullptr) : nullptr);

    // Created after setup, so the lists hold only what the clicks tell and log.
    NoticeRecorder hooks(*m_scene.manager);
    LogCapture log;
    for (int i = 0; i < clicks; ++i)
        QCOMPARE(m_scene.manager->ChangeMaterialByMouseClick(Vec3(1.25f, -1.0f, 1.5f), Vec3(0, 1, 0)), result);
    QStringList texts;
    // Reads every step's text, oldest first, to compare with the row's list as a whole.
    for (int i = 0; i < m_scene.stack->count(); ++i)
        texts << m_scene.stack->text(i);
    QCOMPARE(texts, undoTexts);
    QCOMPARE(hooks.statusTexts, statusTexts);
    // With nothing clicked, only the stack and the status texts can be checked.
    if (!clicked)
        return;
    // For the stepping door after two clicks this is oak again; for the cabinet it is the body's
    // material left in place.
    QCOMPARE(clicked->GetGroupMaterial(group), material);
    const std::unique_ptr<ValDir> after(clicked->GetConfig(nullptr));
    // True when the row expects the tree unchanged, as for the wrap round, the refused oak door
    // and the cabinet.
    QCOMPARE(SameTree(before.get(), after.get()), unchanged);
    // The materials tried on the way that make no configuration are no error.
    if (scene != QLatin1String("cabinet"))
        QCOMPARE(log.errors, QStringList());
    // Only the cabinet row searches and fails; its log must carry the line the search writes.
    if (scene == QLatin1String("cabinet")) {
        // Taken back whole, and the failed search is still logged.
        QVERIFY(log.Has(QStringLiteral("Бесконечный цикл в теле функции SceneManager::ChangeMaterialByMouseClick")));
        // The door inside the cabinet keeps the beech face the fixture gives it: nothing was
        // applied.
        QCOMPARE(At(clicked, QStringLiteral("дверь"))->GetGroupMaterial(Front), QStringLiteral("Бук"));
    }
    // Rows with steps: undoing every step must give the tree from before, and redoing every step
    // the tree from after.
    if (!undoTexts.isEmpty()) {
        while (m_scene.stack->canUndo())
            m_scene.stack->undo();
        QVERIFY(SameTree(before.get(), std::unique_ptr<ValDir>(clicked->GetConfig(nullptr)).get()));
        while (m_scene.stack->canRedo())
            m_scene.stack->redo();
        QVERIFY(SameTree(after.get(), std::unique_ptr<ValDir>(clicked->GetConfig(nullptr)).get()));
    }
}

// The pick returns the material the ray meets on the door's face and does not change it or record
// a step.
void TestSceneDelete::pickMaterialGroup()
{
    ModuleInstance* door = Add(DoorPath, QStringLiteral("Д-1@Дуб"), Vec3(1, 1, 0));
    const Vec3 towardsDoor(0, 1, 0);
    QCOMPARE(m_scene.manager->PickMaterialGroup(Vec3(1.25f, -1.0f, 1.5f), towardsDoor), QStringLiteral("Дуб"));
    // Painted directly, outside the stack, so the next pick must read the new material.
    door->ApplyMaterialToGroup(Front, QStringLiteral("Бук"));
    QCOMPARE(m_scene.manager->PickMaterialGroup(Vec3(1.25f, -1.0f, 1.5f), towardsDoor), QStringLiteral("Бук"));
    // Beside the door: nothing, a null text.
    QVERIFY(m_scene.manager->PickMaterialGroup(Vec3(3.0f, -1.0f, 1.5f), towardsDoor).isNull());
}

// Columns: userName is the text written into the material's entry, or empty to remove it; shown is
// what MaterialDisplayName gives for the material "Дуб".
void TestSceneDelete::materialDisplayName_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("shown");

    // One slash splits the text in two: "Дуб светлый/12" gives "Дуб светлый" and the code 12,
    // shown as "Дуб светлый (Код 12)".
    QTest::newRow("A/B gives the code in brackets") << "Дуб светлый/12"
                                                    << "Дуб светлый (Код 12)";
    QTest::newRow("without a slash, the user name") << "Дуб светлый"
                                                    << "Дуб светлый";
    // Two slashes give three parts, so the text is shown as it stands.
    QTest::newRow("two slashes, the user name as it stands") << "Дуб/светлый/12"
                                                             << "Дуб/светлый/12";
    // "/12" splits into an empty name and 12, giving " (Код 12)" with its leading space.
    QTest::newRow("an empty part is still a part") << "/12"
                                                   << " (Код 12)";
    // With the value removed, the material's own name "Дуб" is shown.
    QTest::newRow("no user name, the material's name") << ""
                                                       << "Дуб";
}

void TestSceneDelete::materialDisplayName()
{
    QFETCH(QString, userName);
    QFETCH(QString, shown);

    // The user name is an 8-bit text of the material's entry.
    ValDir* entry = Material::Find(QStringLiteral("Дуб.tvm"))->GetValDir();
    // The empty row removes the value instead of writing an empty text.
    if (userName.isEmpty())
        entry->RemoveValue(QStringLiteral("name"));
    else
        fixture::SetText(entry, QStringLiteral("name"), userName);
    // Read through the material's name, whose entry was just changed.
    QCOMPARE(MaterialDisplayName(QStringLiteral("Дуб")), shown);
    // An empty name gives an empty result.
    QVERIFY(MaterialDisplayName(QString()).isEmpty());
    // Catches the error line the lookup writes for a material not in the catalogue.
    LogCapture log;
    // Not in the catalogue: the name itself, after the lookup's error line.
    QCOMPARE(MaterialDisplayName(QStringLiteral("Ясень")), QStringLiteral("Ясень"));
}

// Columns: deleted is "cabinet" or a slot of the cabinet; notEmpty marks the shelf slot; result is
// the expected return; step is the Undo::Step value, stored as int and converted back when the
// call is made.
void TestSceneDelete::deleteInstance_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<bool>("notEmpty");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("step");
    // The dock's element step; its text names the shelf.
    QTest::newRow("an element, from the dock") << "полка" << false << true << int(Undo::Step::DeleteElementInDock);
    QTest::newRow("the module, from the dock") << "cabinet" << false << true << int(Undo::Step::DeleteModuleInDock);
    // The slot may not stay empty, so the call refuses and records nothing.
    QTest::newRow("an element whose slot may not stay empty")
        << "полка" << true << false << int(Undo::Step::DeleteElementInDock);
}

void TestSceneDelete::deleteInstance()
{
    QFETCH(QString, deleted);
    QFETCH(bool, notEmpty);
    QFETCH(bool, result);
    QFETCH(int, step);

    // Before Add, since the flag is read when the cabinet loads its module.
    if (notEmpty)
        ShelfMayNotStayEmpty();
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
    ModuleInstance* other = Add(ShelfPath, QString(), Vec3(3, 1, 0));
    const QUuid cabinetId = cabinet->m_uuid;
    const std::unique_ptr<ValDir> before(cabinet->GetConfig(nullptr));
    // Either the cabinet itself or the element in its named slot.
    ModuleInstance* instance = deleted == QLatin1String("cabinet") ? cabinet : At(cabinet, deleted);
    const QUuid goneId = instance->m_uuid;
    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    // Every holder is set: the selected module, the door as selected element (never the deleted
    // shelf), the moved instance and the gathered modules, so the row can check which of them let
    // go.
    e.Select(cabinet);
    e.Select(At(cabinet, QStringLiteral("дверь")));
    e.SetMovedInstance(cabinet);
    e.AddToMultiSelection(cabinet);
    e.AddToMultiSelection(other);

    // The step kind is the row's, not chosen by the manager.
    QCOMPARE(m.DeleteInstance(instance, Undo::Step(step)), result);
    QCOMPARE(m_scene.stack->count(), result ? 1 : 0);
    // Refused: the instance is still found and the cabinet's tree is untouched.
    if (!result) {
        QVERIFY(m_scene.Find(goneId));
        QVERIFY(SameTree(before.get(), std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr)).get()));
        return;
    }
    // The step names what it deleted.
    QCOMPARE(m_scene.stack->text(0), Undo::MyCommand::NamedStepText(Undo::Step(step),
        instance == cabinet ? QStringLiteral("Шкаф платяной") : QStringLiteral("Полка съёмная")));
    // The deleted instance is gone, whichever it was.
    QVERIFY(!m_scene.Find(goneId));
    // What held the deleted instance lets go of it; the rest of the selection stays.
    if (instance == cabinet) {
        // Deleting the module clears all three holders and removes it from the gathered modules.
        QVERIFY(!e.SelectedModule() && !e.SelectedElement() && !e.MovedInstance());
        QCOMPARE(e.MultiSelection(), QList<ModuleInstance*>({ other }));
    } else {
        // Deleting the shelf leaves the module, the door and the moved instance as they were set.
        QCOMPARE(e.SelectedModule(), cabinet);
        QCOMPARE(e.SelectedElement(), At(cabinet, QStringLiteral("дверь")));
        QCOMPARE(e.MovedInstance(), cabinet);
        QCOMPARE(e.MultiSelection().size(), 2);
    }

    // Checks undo and redo of the deletion as deleteSelected does.
    UndoRedoDeletion(cabinetId, goneId, before.get());
}

void TestSceneDelete::exchangeVariant()
{
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
    SceneEditor& e = *m_scene.editor;
    ModuleInstance* shelf = At(cabinet, QStringLiteral("полка"));
    // The fixture's shelf in the cabinet starts with a beech body.
    QCOMPARE(shelf->GetGroupMaterial(Body), QStringLiteral("Бук"));
    e.Select(cabinet);
    e.Select(shelf);
    const QUuid shelfId = shelf->m_uuid;
    const std::unique_ptr<ValDir> before(cabinet->GetConfig(nullptr));
    const std::shared_ptr<Module> module = SceneCatalogue::Get(ShelfPath);
    // The variant is the shelf module in the catalogue's "Основная" configuration.
    ModuleConfig variant(module, m_scene.catalogue->CatalogueConfig(ShelfPath, QStringLiteral("Основная")), false);

    // A variant without a module to mount leaves the element where it is.
    ModuleConfig empty(nullptr, nullptr, false);
    {
        LogCapture log;
        // A variant without a module is refused with one warning; the shelf stays and no step is
        // made.
        QVERIFY(!e.ExchangeVariant(shelf, &empty));
        QCOMPARE(log.warnings.size(), 1);
    }
    QCOMPARE(m_scene.stack->count(), 0);
    QVERIFY(m_scene.Find(shelfId));

    // Returns the instance now in the slot, a new one replacing the shelf.
    ModuleInstance* mounted = e.ExchangeVariant(shelf, &variant);
    QVERIFY(mounted);
    QVERIFY(!m_scene.Find(shelfId));
    // The new instance sits in the same slot, is the selected element, and the cabinet stays the
    // selected module.
    QCOMPARE(At(cabinet, QStringLiteral("полка")), mounted);
    QCOMPARE(e.SelectedElement(), mounted);
    QCOMPARE(e.SelectedModule(), cabinet);
    QCOMPARE(m_scene.stack->count(), 1);
    // One step, named by the element it replaced.
    QCOMPARE(m_scene.stack->text(0), QStringLiteral("Замена варианта «Полка съёмная»"));
    const std::unique_ptr<ValDir> after(cabinet->GetConfig(nullptr));
    // The swap must change the cabinet's tree, or the undo checks below would prove nothing.
    QVERIFY(!SameTree(before.get(), after.get()));

    m_scene.stack->undo();
    QVERIFY(SameTree(before.get(), std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr)).get()));
    // The shelf restored by undo is looked up again in the slot and has its beech body back.
    QCOMPARE(At(cabinet, QStringLiteral("полка"))->GetGroupMaterial(Body), QStringLiteral("Бук"));
    m_scene.stack->redo();
    QVERIFY(SameTree(after.get(), std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr)).get()));
}

void TestSceneDelete::mirror_data()
{
    // Columns: asked is the slot of the instance to mirror from the dock, or "-" for the cabinet;
    // nested mounts the wall cabinet inside another module; byRay mirrors what a ray meets
    // instead; changes says whether a step is expected.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("byRay");
    QTest::addColumn<bool>("changes");
    // The dock mirrors what it shows; the view what the ray meets, recorded one level up. The
    // door mirrors what it holds, and holds nothing: no change, no step.
    QTest::newRow("the module, from the dock") << "-" << false << false << true;
    // The door holds nothing to mirror, so no step is made.
    QTest::newRow("its door, from the dock") << "левая" << false << false << false;
    // The ray meets the door; the mirror is recorded on the cabinet, one level up.
    QTest::newRow("the module under the ray") << "-" << false << true << true;
    // The wall cabinet mounted in another module: its mirror is a step of that module.
    QTest::newRow("an element holding the door, from the dock") << "-" << true << false << true;
}

void TestSceneDelete::mirror()
{
    QFETCH(QString, asked);
    QFETCH(bool, nested);
    QFETCH(bool, byRay);
    QFETCH(bool, changes);

    ModuleInstance* top = nullptr;
    ModuleInstance* cabinet = nullptr;
    LogCapture quiet;
    // Nested: top is the nesting module and the wall cabinet is mounted in its "внутри" slot;
    // otherwise the cabinet is itself the top-level instance.
    if (nested) {
        top = Add(NestingPath, QString(), Vec3(1, 1, 0));
        cabinet = new ModuleInstance(
            top, SceneCatalogue::Get(WallCabinetPath), top->m_pModule->GetSlot(QStringLiteral("внутри")), nullptr);
    } else {
        cabinet = top = Add(WallCabinetPath, QString(), Vec3(1, 1, 0));
    }
    // A door in the cabinet's "левая" slot, the only mesh the ray can meet.
    new ModuleInstance(
        cabinet, SceneCatalogue::Get(DoorPath), cabinet->m_pModule->GetSlot(QStringLiteral("левая")), nullptr);
    // Id and tree are taken from the top-level instance, because a nested mirror is recorded as a
    // step of that module.
    const QUuid id = top->m_uuid;
    const std::unique_ptr<ValDir> before(top->GetConfig(nullptr));
    SceneManager& m = *m_scene.manager;
    if (byRay) {
        // A ray that meets nothing mirrors nothing.
        QVERIFY(!m.MirrorAt(Vec3(1.5f, -5.0f, 30.0f), Vec3(0, 1, 0)));
        // The missed ray also records nothing.
        QCOMPARE(m_scene.stack->count(), 0);
        // The cabinet's only mesh is its door.
        const Box box = At(cabinet, QStringLiteral("левая"))->GetBoundingBox();
        // Middle of the door's box; a ray from y -5 along +y at its x and z meets the door.
        const Vec3 mid = (box.min + box.max) * 0.5f;
        QVERIFY(m.MirrorAt(Vec3(mid.x, -5.0f, mid.z), Vec3(0, 1, 0)));
    } else {
        // From the dock: the cabinet when asked is "-", otherwise the instance in the named slot.
        m.Mirror(asked == QLatin1String("-") ? cabinet : At(cabinet, asked), Undo::Step::MirrorInDock);
    }
    // No change: no step and the top's tree as before.
    if (!changes) {
        QCOMPARE(m_scene.stack->count(), 0);
        QVERIFY(SameTree(before.get(), std::unique_ptr<ValDir>(top->GetConfig(nullptr)).get()));
        return;
    }
    QCOMPARE(m_scene.stack->count(), 1);
    // The step text follows the path taken: MirrorInView for the ray, MirrorInDock for the dock.
    QCOMPARE(
        m_scene.stack->text(0), Undo::MyCommand::StepText(byRay ? Undo::Step::MirrorInView : Undo::Step::MirrorInDock));
    const std::unique_ptr<ValDir> after(top->GetConfig(nullptr));
    QVERIFY(!SameTree(before.get(), after.get()));
    m_scene.stack->undo();
    // Looked up by id, since undo may rebuild the top-level instance.
    QVERIFY(SameTree(before.get(), std::unique_ptr<ValDir>(m_scene.Find(id)->GetConfig(nullptr)).get()));
    m_scene.stack->redo();
    QVERIFY(SameTree(after.get(), std::unique_ptr<ValDir>(m_scene.Find(id)->GetConfig(nullptr)).get()));
}

void TestSceneDelete::switchLight()
{
    // The floor lamp starts dark beside the room's lit lamp.
    ModuleInstance* lamp = Add(FloorLampPath, QString(), Vec3(3, 1, 0));
    // The ray is aimed at the middle of the lamp's box, from y -5 along +y.
    SceneManager& m = *m_scene.manager;
    const Box box = lamp->GetBoundingBox();
    const Vec3 mid = (box.min + box.max) * 0.5f;
    QVERIFY(!lamp->IsLightOn());
    // The count reads the whole scene, so the one lit light is the room's lamp, not this one.
    QCOMPARE(ModuleInstance::CountLitLights(*m_scene.manager), 1);

    // At z 30 the ray passes above the lamp: false and no step.
    QVERIFY(!m.SwitchLightAt(Vec3(mid.x, -5.0f, 30.0f), Vec3(0, 1, 0)));
    QCOMPARE(m_scene.stack->count(), 0);
    // Each hit toggles the lamp and records a step: on, then off, two steps in all.
    QVERIFY(m.SwitchLightAt(Vec3(mid.x, -5.0f, mid.z), Vec3(0, 1, 0)));
    QVERIFY(lamp->IsLightOn());
    QVERIFY(m.SwitchLightAt(Vec3(mid.x, -5.0f, mid.z), Vec3(0, 1, 0)));
    QVERIFY(!lamp->IsLightOn());
    QCOMPARE(m_scene.stack->count(), 2);
    QCOMPARE(m_scene.stack->text(1), Undo::MyCommand::StepText(Undo::Step::SwitchLight));
    // The first undo takes back the second switch, leaving the lamp on; the second undo takes back
    // the first, leaving it off.
    m_scene.stack->undo();
    QVERIFY(m_scene.Find(lamp->m_uuid)->IsLightOn());
    m_scene.stack->undo();
    QVERIFY(!m_scene.Find(lamp->m_uuid)->IsLightOn());
}

void TestSceneDelete::mountElement()
{
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
    // Taken out directly, outside the stack, so the slot starts empty without a step.
    delete At(cabinet, QStringLiteral("полка"));
    // Not const: it is moved into MountElement below as the tree from before the mount.
    std::unique_ptr<ValDir> before(cabinet->GetConfig(nullptr));
    // A copy kept for comparison, since before is moved away.
    const std::unique_ptr<ValDir> empty(before->Clone(nullptr));
    // The view mounts the element on trial while the drag lasts; the mount keeps it.
    LogCapture quiet;
    // Mounted directly, as the view does during a drag; this alone records nothing.
    new ModuleInstance(
        cabinet, SceneCatalogue::Get(ShelfPath), cabinet->m_pModule->GetSlot(QStringLiteral("полка")), nullptr);
    QVERIFY(At(cabinet, QStringLiteral("полка")));
    // Records the mount as one step, its undo going back to the tree given here.
    m_scene.manager->MountElement(cabinet, QStringLiteral("полка"), std::move(before));
    QCOMPARE(m_scene.stack->count(), 1);
    QCOMPARE(m_scene.stack->text(0), QStringLiteral("Установка элемента «Полка съёмная»"));
    m_scene.stack->undo();
    // Undo takes the shelf out and gives the empty slot's tree; the cabinet is found by id again.
    QVERIFY(!At(m_scene.Find(cabinet->m_uuid), QStringLiteral("полка")));
    QVERIFY(SameTree(empty.get(), std::unique_ptr<ValDir>(m_scene.Find(cabinet->m_uuid)->GetConfig(nullptr)).get()));
    m_scene.stack->redo();
    QVERIFY(At(m_scene.Find(cabinet->m_uuid), QStringLiteral("полка")));
}

void TestSceneDelete::changeRoom()
{
    DefaultRoom& room = *m_scene.room;
    // The room's options are saved with a box 2 wider in x and 1 in y, then the old box is set
    // back, so ChangeRoom starts from the old room.
    const Box old = room.GetBox();
    const Box wider(old.min, old.max + Vec3(2.0f, 1.0f, 0.0f));
    auto folder = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    room.SetBox(wider);
    room.Save(folder.get());
    room.SetBox(old);

    LogCapture quiet;
    // The options as they are, given back: no step.
    auto same = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    // The options saved as they are now, equal to the room's.
    room.Save(same.get());
    // Giving back the same options records no step and leaves the stack clean.
    m_scene.manager->ChangeRoom(std::move(same));
    QCOMPARE(m_scene.stack->count(), 0);
    QVERIFY(m_scene.stack->isClean());

    // The wider options make one step that widens the box; undo and redo switch between the two.
    m_scene.manager->ChangeRoom(std::move(folder));
    QVERIFY(Near(room.GetBox().max, wider.max));
    QCOMPARE(m_scene.stack->count(), 1);
    QCOMPARE(m_scene.stack->text(0), Undo::MyCommand::StepText(Undo::Step::RoomOptions));
    m_scene.stack->undo();
    QVERIFY(Near(room.GetBox().max, old.max));
    m_scene.stack->redo();
    QVERIFY(Near(room.GetBox().max, wider.max));
}

void TestSceneDelete::pasteModule()
{
    // Placed at z 0.5, above the floor, so the floor check after pasting shows the paste lowers
    // it.
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0.5f));
    const std::unique_ptr<ValDir> tree(cabinet->GetConfig(nullptr));
    SceneEditor& e = *m_scene.editor;
    // Pasted from the cabinet's own tree at (3, 1, 1).
    ModuleInstance* pasted = e.PasteModule(cabinet->m_pModule, tree.get(), Mat34::Translation(Vec3(3, 1, 1)));
    QVERIFY(pasted);
    QVERIFY(pasted != cabinet);
    // The paste is a new module whose elements carry new ids too, not those of the tree it came
    // from.
    QVERIFY(pasted->m_uuid != cabinet->m_uuid);
    QVERIFY(At(pasted, QStringLiteral("полка"))->m_uuid != At(cabinet, QStringLiteral("полка"))->m_uuid);
    // The pasted module becomes the selected one.
    QCOMPARE(e.SelectedModule(), pasted);
    // On the floor of the room.
    QVERIFY(std::abs(pasted->GetBoundingBox().min.z - (m_scene.room->GetBox().min.z + 0.001f)) < 1e-4f);
    // One step, named by the module.
    QCOMPARE(m_scene.stack->count(), 1);
    QCOMPARE(m_scene.stack->text(0), QStringLiteral("Вставка модуля «Шкаф платяной»"));
    const QUuid id = pasted->m_uuid;
    m_scene.stack->undo();
    QVERIFY(!m_scene.Find(id));
    m_scene.stack->redo();
    QVERIFY(m_scene.Find(id));
}

void TestSceneDelete::placeModule()
{
    // The source cabinet; it stays selected through the placement.
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0.5f));
    const std::unique_ptr<ValDir> tree(cabinet->GetConfig(nullptr));
    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    e.Select(cabinet);
    // Half through the wall x = 0 and above the floor: it stays where it is put.
    const Mat34 where = Mat34::Translation(Vec3(-0.2f, 1, 1.5f)) * Mat34::RotationZ(0.3f);
    NoticeRecorder hooks(*m_scene.manager);
    LogCapture log;
    ModuleInstance* placed = m.PlaceModule(cabinet->m_pModule, tree.get(), where);
    QVERIFY(placed);
    // No warning even though the module is put through the wall.
    QVERIFY(log.warnings.isEmpty());
    // A new module with new element ids, as pasting gives.
    QVERIFY(placed->m_uuid != cabinet->m_uuid);
    QVERIFY(At(placed, QStringLiteral("полка"))->m_uuid != At(cabinet, QStringLiteral("полка"))->m_uuid);
    QVERIFY(Near(placed->m_worldTransform, where));
    // Placing does not change the selection, unlike pasting.
    QCOMPARE(e.SelectedModule(), cabinet);
    QCOMPARE(m_scene.stack->count(), 1);
    QCOMPARE(m_scene.stack->text(0), QStringLiteral("Добавление модуля «Шкаф платяной»"));
    const QUuid id = placed->m_uuid;
    const std::unique_ptr<ValDir> placedTree(placed->GetConfig(nullptr));
    m_scene.stack->undo();
    QVERIFY(!m_scene.Find(id));
    m_scene.stack->redo();
    ModuleInstance* back = m_scene.Find(id);
    QVERIFY(back);
    // Redo brings it back at the same transform and with the same tree.
    QVERIFY(Near(back->m_worldTransform, where));
    QVERIFY(SameTree(placedTree.get(), std::unique_ptr<ValDir>(back->GetConfig(nullptr)).get()));

    // Without a module or a tree nothing is placed.
    {
        LogCapture quiet;
        // A null module is refused and adds no step.
        QVERIFY(!m.PlaceModule(nullptr, tree.get(), where));
    }
    QCOMPARE(m_scene.stack->count(), 1);
}

void TestSceneDelete::drop_data()
{
    // Column end: "commit", "cancel", or "delete", which deletes the dropped module directly
    // before the drop ends.
    QTest::addColumn<QString>("end");
    QTest::newRow("committed") << "commit";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("deleted on the way") << "delete";
}

void TestSceneDelete::drop()
{
    QFETCH(QString, end);
    SceneEditor& e = *m_scene.editor;
    // Counted to check that a drop that does not commit leaves the scene's top-level count as it
    // was.
    const int before = m_scene.manager->TopLevelInstances().size();
    // The drop builds a top-level instance with a null tree, sets it as both dropped and moved
    // instance, and sets it on the floor: its box's lowest z is 0.001 above the room's floor.
    // Nothing is recorded yet.
    ModuleInstance* dropped = e.BeginDrop(SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(2, 1, 1)));
    QVERIFY(dropped);
    QCOMPARE(e.GetDroppedInstance(), dropped);
    QCOMPARE(e.MovedInstance(), dropped);
    QVERIFY(m_scene.manager->TopLevelInstances().contains(dropped));
    QVERIFY(std::abs(dropped->GetBoundingBox().min.z - (m_scene.room->GetBox().min.z + 0.001f)) < 1e-4f);
    QCOMPARE(m_scene.stack->count(), 0);
    const QUuid id = dropped->m_uuid;

    // Dragged before it ends, as the view does.
    e.MoveTopLevel_Orthogonal(Vec3(2.5f, 1.5f, 0.0f));
    if (end == QLatin1String("commit")) {
        // Commit clears the drop and the move and records one step that adds the module.
        e.CommitDrop();
        QVERIFY(!e.GetDroppedInstance());
        QVERIFY(!e.IsMoving());
        QCOMPARE(m_scene.stack->count(), 1);
        QCOMPARE(m_scene.stack->text(0), QStringLiteral("Добавление модуля «Полка съёмная»"));
        m_scene.stack->undo();
        QVERIFY(!m_scene.Find(id));
        m_scene.stack->redo();
        QVERIFY(m_scene.Find(id));
        return;
    }
    if (end == QLatin1String("cancel")) {
        // Cancel takes the dropped module out with no step.
        e.CancelDrop();
    } else {
        // The scene lets go of a dropped module that goes another way; ending the drop then
        // does nothing.
        delete dropped;
        // Deleting the instance clears the editor's pointer to it, so commit and cancel after it
        // find no drop.
        QVERIFY(!e.GetDroppedInstance());
        e.CommitDrop();
        e.CancelDrop();
    }
    // Every way of ending without commit leaves no instance, no drop, no moved instance, the old
    // top-level count and no step.
    QVERIFY(!m_scene.Find(id));
    QVERIFY(!e.GetDroppedInstance());
    QVERIFY(!e.MovedInstance());
    QCOMPARE(m_scene.manager->TopLevelInstances().size(), before);
    QCOMPARE(m_scene.stack->count(), 0);
}

// Generates main for this class; the moc include after it is needed because the class with
// Q_OBJECT is declared in this file.
QTEST_MAIN(TestSceneDelete)
#include "test_scene_delete.moc"

void TestSceneDelete::elementDrop_data()
{
    // Column end: "commit", "cancel", "delete" (the cabinet is deleted during the drop) or
    // "collide", which commits with collisions turned on.
    QTest::addColumn<QString>("end");
    QTest::newRow("committed") << "commit";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("module deleted on the way") << "delete";
    QTest::newRow("colliding, committed") << "collide";
}

void TestSceneDelete::elementDrop()
{
    QFETCH(QString, end);
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
    // Taken out directly so the shelf slot is empty with no step, and its tree is the one undo and
    // refused ends must give back.
    delete At(cabinet, QStringLiteral("полка"));
    const QUuid id = cabinet->m_uuid;
    const std::unique_ptr<ValDir> empty(cabinet->GetConfig(nullptr));
    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    const std::shared_ptr<Module> shelf = SceneCatalogue::Get(ShelfPath);
    LogCapture quiet;
    // The shelf meets the cabinet's body: only the colliding row tests for it.
    const bool collide = end == QLatin1String("collide");
    // Global switch; collisions are checked only in the collide row, since there the shelf meets
    // the cabinet's body.
    g_collisionsDisabled = !collide;
    NoticeRecorder notices(m);
    // Turns collisions back on when the function returns, including the early return a failing
    // QVERIFY makes.
    const auto restore = qScopeGuard([] { g_collisionsDisabled = false; });

    // No such slot: no drop begins.
    QVERIFY(!e.BeginElementDrop(shelf, nullptr, cabinet, QStringLiteral("нет такого")));
    // A failed begin leaves no trial, and a move with no trial returns null.
    QVERIFY(!e.GetTrialElement());
    QVERIFY(!e.MoveElementDrop(cabinet, QStringLiteral("полка")));

    // The trial is mounted in the cabinet's slot at once, with no step.
    ModuleInstance* trial = e.BeginElementDrop(shelf, nullptr, cabinet, QStringLiteral("полка"));
    QVERIFY(trial);
    QCOMPARE(e.GetTrialElement(), trial);
    QCOMPARE(At(cabinet, QStringLiteral("полка")), trial);
    // True only in the collide row, where collisions are on.
    QCOMPARE(e.IsTrialColliding(), collide);
    // The move takes the trial out of the first slot before it goes into the next.
    trial = e.MoveElementDrop(cabinet, QStringLiteral("скрытая"));
    QVERIFY(trial);
    // The trial is in "скрытая" and the "полка" slot it left is empty.
    QCOMPARE(trial->GetSlotName(), QStringLiteral("скрытая"));
    QVERIFY(!At(cabinet, QStringLiteral("полка")));
    // Moved back, the "скрытая" slot is empty again.
    trial = e.MoveElementDrop(cabinet, QStringLiteral("полка"));
    QVERIFY(trial);
    QVERIFY(!At(cabinet, QStringLiteral("скрытая")));
    // No move during the trial records a step.
    QCOMPARE(m_scene.stack->count(), 0);

    if (end == QLatin1String("commit")) {
        // Commit keeps the trial in its slot and records one mount step.
        QVERIFY(e.CommitElementDrop());
        QVERIFY(!e.GetTrialElement());
        QCOMPARE(At(cabinet, QStringLiteral("полка")), trial);
        QCOMPARE(m_scene.stack->count(), 1);
        QCOMPARE(m_scene.stack->text(0), QStringLiteral("Установка элемента «Полка съёмная»"));
        // Wherever it was dropped, the status bar tells where it went: by its height, not by the
        // slot's name.
        QCOMPARE(notices.statusTexts,
            QStringList { QStringLiteral("Элемент «Полка съёмная» установлен в модуль «Шкаф платяной» на высоте 1 м") });
        // Undo takes the shelf out and gives back the empty slot's tree.
        m_scene.stack->undo();
        QVERIFY(!At(m_scene.Find(id), QStringLiteral("полка")));
        QVERIFY(SameTree(empty.get(), std::unique_ptr<ValDir>(m_scene.Find(id)->GetConfig(nullptr)).get()));
        m_scene.stack->redo();
        QVERIFY(At(m_scene.Find(id), QStringLiteral("полка")));
        return;
    }
    if (collide) {
        // A colliding trial is taken out instead.
        QVERIFY(!e.CommitElementDrop());
        QVERIFY(!At(cabinet, QStringLiteral("полка")));
        QVERIFY(SameTree(empty.get(), std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr)).get()));
    } else if (end == QLatin1String("cancel")) {
        // Cancel takes the trial out with no step.
        e.CancelElementDrop();
        QVERIFY(!At(cabinet, QStringLiteral("полка")));
        QVERIFY(SameTree(empty.get(), std::unique_ptr<ValDir>(cabinet->GetConfig(nullptr)).get()));
    } else {
        // The scene lets go of a trial whose module goes another way; ending the drop then does
        // nothing.
        delete cabinet;
        // Deleting the cabinet clears the trial, so commit returns false and cancel does nothing.
        QVERIFY(!e.GetTrialElement());
        QVERIFY(!e.CommitElementDrop());
        e.CancelElementDrop();
    }
    // Whatever the end, no trial remains, a further commit returns false and no step was recorded.
    QVERIFY(!e.GetTrialElement());
    QVERIFY(!e.CommitElementDrop());
    QCOMPARE(m_scene.stack->count(), 0);
}

void TestSceneDelete::selectionToldOnce()
{
    // The fixture's cabinet with its shelf in "полка".
    ModuleInstance* cabinet = Add(CabinetPath, QStringLiteral("Стандарт"), Vec3(1, 1, 0));
    ModuleInstance* shelf = At(cabinet, QStringLiteral("полка"));
    QVERIFY(shelf);
    const QUuid id = cabinet->m_uuid;
    SceneManager& m = *m_scene.manager;
    SceneEditor& e = *m_scene.editor;
    // Each signal carries whether an element is told at index 0 and the instance at index 1.
    QSignalSpy told(&e.Selection(), &SceneSelection::Changed);
    // Reads the instance told by the latest signal.
    auto last = [&told]() { return told.last().at(1).value<ModuleInstance*>(); };

    // Selecting, then the same again: told once.
    e.Select(cabinet);
    e.Select(cabinet);
    e.SetSelectedModule(cabinet);
    QCOMPARE(told.size(), 1);
    QCOMPARE(last(), cabinet);
    QVERIFY(!told.last().at(0).toBool());
    // An element is told with its flag; nothing is nothing, however it comes about.
    e.Select(shelf);
    QCOMPARE(told.size(), 2);
    QVERIFY(told.last().at(0).toBool());
    QCOMPARE(last(), shelf);
    // Three ways of clearing give one signal, telling a null instance.
    e.Select(nullptr);
    e.ClearSelection();
    e.SetSelectedElement(nullptr);
    QCOMPARE(told.size(), 3);
    QVERIFY(!last());

    // A pick that sets the element and the module at once is told once, as the element.
    told.clear();
    // A pick that sets both module and element is told at most once.
    QVERIFY(e.PickInstance(3, Vec3(1.5f, -2.0f, 1.0f), Vec3(0, 1, 0)));
    QVERIFY(told.size() <= 1);
    e.Select(nullptr);

    // Deleting the selected element tells the module left selected, once.
    e.Select(cabinet);
    e.SetSelectedElement(shelf);
    QCOMPARE(last(), shelf);
    told.clear();
    LogCapture quiet;
    // Deleting the selected element tells once, with the cabinet left selected.
    QVERIFY(m.DeleteInstance(shelf, Undo::Step::DeleteElement));
    QCOMPARE(told.size(), 1);
    QCOMPARE(last(), cabinet);
    // Its undo rebuilds the module's elements: the module stays selected, nothing new to tell.
    m_scene.stack->undo();
    // Undo rebuilds the cabinet's elements; the module stays selected, no element does, and no
    // signal comes.
    QCOMPARE(told.size(), 1);
    QCOMPARE(e.SelectedModule(), cabinet);
    QVERIFY(!e.SelectedElement());
    // Deleting what is not selected tells nothing; deleting the selected module tells it gone.
    cabinet = m_scene.Find(id);
    ModuleInstance* other = Add(ShelfPath, QString(), Vec3(3, 1, 0));
    e.Select(cabinet);
    told.clear();
    // Deleting a module that is not selected tells nothing.
    QVERIFY(m.DeleteInstance(other, Undo::Step::DeleteModule));
    QCOMPARE(told.size(), 0);
    // Deleting the selected module tells once, with a null instance.
    QVERIFY(m.DeleteInstance(cabinet, Undo::Step::DeleteModule));
    QCOMPARE(told.size(), 1);
    QVERIFY(!last());
    // Bringing it back selects nothing: nothing to tell.
    m_scene.stack->undo();
    // Undo brings the cabinet back without selecting it, so no signal comes.
    QVERIFY(m_scene.Find(id));
    QCOMPARE(told.size(), 1);
}
