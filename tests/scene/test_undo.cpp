#include "scene_fixture.h"

#include "notice_recorder.h"
#include "log_capture.h"

#include "module.h"
#include "module_instance.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "slot.h"
#include "undo.h"
#include "undo_change_config.h"
#include "undo_create_top_level_instance.h"
#include "undo_delete_top_level_instance.h"
#include "undo_switch_anim_position.h"
#include "undo_transform_instance.h"
#include "valdir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace scene_fixture;

// Undo and redo of every command kind on the scene's own undo stack, with the hooks recorded: the
// scene is compared as a whole (every top-level module's transform, configuration tree, the world
// transforms and drawn materials of every part) before and after each step.
//
// The scene: the fixture's cabinet with its standard elements at (1, 1, 0), door open and lamp
// on, and a bare shelf at (3, 0.5, 0).
class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commandKinds_data();
    void commandKinds();
    void changingNothingIsNoStep_data();
    void changingNothingIsNoStep();
    void laterStepsFindARecreatedModule_data();
    void laterStepsFindARecreatedModule();
    void elementsKeepTheirIdsThroughTheirModule();
    void deselection_data();
    void deselection();
    void neverMergedAlwaysModified();
    void lostInstanceOrOtherScene();
    void undoneDeletionKeepsItsPlace_data();
    void undoneDeletionKeepsItsPlace();

private:
    ModuleInstance* Cabinet() const { return ModuleInstance::FindById(*m_manager, m_cabinetId); }
    ModuleInstance* Shelf() const { return ModuleInstance::FindById(*m_manager, m_shelfId); }
    // The whole scene as text, modules in the project's order: one made again stands where it stood.
    QString Scene() const;
    // Every instance's id in the order of the scene's list, and each module's report number.
    QString Order() const;

    QTemporaryDir m_dir;
    std::unique_ptr<SceneCatalogue> m_catalogue;
    std::unique_ptr<SceneManager> m_manager;
    // What the view would hold over it.
    std::unique_ptr<SceneEditor> m_editor;
    // The scene's.
    QUndoStack* m_stack = nullptr;
    std::unique_ptr<NoticeRecorder> m_hooks;
    QUuid m_cabinetId;
    QUuid m_shelfId;
};

namespace {

QString Number(float value)
{
    const double rounded = std::round(double(value) * 1e4) / 1e4;
    return QString::number(rounded == 0.0 ? 0.0 : rounded);
}

QString Matrix(const Mat34& m)
{
    QStringList values;
    for (float v : m.m)
        values << Number(v);
    return values.join(QLatin1Char(' '));
}

QString DumpTree(const ValDir* dir, const QString& indent)
{
    QString out = indent + dir->GetName() + QLatin1Char('\n');
    const QMap<QString, Val>& values = dir->GetValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out += indent + QStringLiteral("  ") + it.key() + QStringLiteral(" = ") + it.value().ToString()
            + QLatin1Char('\n');
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        out += DumpTree(child, indent + QStringLiteral("  "));
    return out;
}

// What GetConfig leaves out: where each part stands and what it is drawn with.
QString DumpParts(const ModuleInstance* instance, const QString& path)
{
    QString out = path + QStringLiteral(": ") + Matrix(instance->m_worldTransform);
    for (auto it = instance->m_matGroups.cbegin(); it != instance->m_matGroups.cend(); ++it) {
        const Material* drawn = DrawnMaterial(instance, it.key());
        out += QStringLiteral(" [") + it.key() + QLatin1Char('=') + (drawn ? drawn->GetName() : QStringLiteral("-"))
            + QLatin1Char(']');
    }
    out += QLatin1Char('\n');
    for (auto it = instance->m_children.cbegin(); it != instance->m_children.cend(); ++it) {
        if (it.value())
            out += DumpParts(it.value(), path + QLatin1Char('/') + it.key());
    }
    return out;
}

Mat34 Turned(const Vec3& at)
{
    // A quarter turn about z, then the place.
    Mat34 m = Mat34::Identity;
    m.m[0] = 0.0f;
    m.m[1] = -1.0f;
    m.m[4] = 1.0f;
    m.m[5] = 0.0f;
    m.m[3] = at.x;
    m.m[7] = at.y;
    m.m[11] = at.z;
    return m;
}

std::unique_ptr<ValDir> ConfigOf(const ModuleInstance* instance)
{
    return std::unique_ptr<ValDir>(instance->GetConfig(nullptr));
}

} // namespace

QString TestUndo::Scene() const
{
    const QList<ModuleInstance*> modules = m_manager->TopLevelInstances();
    QString out = QStringLiteral("%1 instances\n").arg(m_manager->AllInstances().size());
    for (const ModuleInstance* instance : std::as_const(modules)) {
        const std::unique_ptr<ValDir> config = ConfigOf(instance);
        out += instance->m_pModule->GetPath() + QLatin1Char('\n') + DumpTree(config.get(), QStringLiteral("  "))
            + DumpParts(instance, QStringLiteral("  @"));
    }
    return out;
}

QString TestUndo::Order() const
{
    ModuleInstance::NumberTopLevelInstances(*m_manager);
    QString out;
    for (const ModuleInstance* instance : m_manager->AllInstances()) {
        out += instance->m_uuid.toString();
        if (m_manager->TopLevelInstances().contains(instance))
            out += QStringLiteral(" [%1]").arg(instance->m_reportNumber);
        out += QLatin1Char('\n');
    }
    return out;
}

void TestUndo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

void TestUndo::init()
{
    m_catalogue = std::make_unique<SceneCatalogue>();
    m_manager = std::make_unique<SceneManager>();
    m_editor = std::make_unique<SceneEditor>(*m_manager);
    m_stack = &m_manager->UndoStack();

    LogCapture quiet;
    auto* cabinet = new ModuleInstance(*m_manager, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Translation(Vec3(1, 1, 0)));
    At(cabinet, QStringLiteral("дверь"))->TogglePosition();
    cabinet->SetLightOn(true);
    auto* shelf
        = new ModuleInstance(*m_manager, SceneCatalogue::Get(ShelfPath), nullptr, Mat34::Translation(Vec3(3, 0.5f, 0)));
    m_cabinetId = cabinet->m_uuid;
    m_shelfId = shelf->m_uuid;
    QCOMPARE(At(cabinet, QStringLiteral("дверь"))->m_posId, 1);
    QVERIFY(At(cabinet, QStringLiteral("свет"))->IsLightOn());
    m_hooks = std::make_unique<NoticeRecorder>(*m_manager);
}

void TestUndo::cleanup()
{
    m_hooks.reset();
    // The scene's commands and instances hold modules: they go before the catalogue.
    m_stack = nullptr;
    m_editor.reset();
    m_manager.reset();
    m_catalogue.reset();
    ResetCoreState();
}

void TestUndo::commandKinds_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");

    QTest::newRow("move and turn a module") << "move"
                                            << "Перемещение модуля";
    QTest::newRow("mount an element") << "mount"
                                      << "Установка элемента";
    QTest::newRow("remove an element with its handle") << "remove"
                                                       << "Удаление элемента";
    QTest::newRow("apply a material to a mounted door") << "material"
                                                        << "Применение материала «Дуб»";
    QTest::newRow("switch the door's position") << "switch"
                                                << "switch";
    QTest::newRow("place a module") << "create"
                                    << "Добавление модуля";
    QTest::newRow("delete a module with open door and lamp on") << "delete"
                                                                << "Удаление модуля";
}

void TestUndo::commandKinds()
{
    QFETCH(QString, action);
    QFETCH(QString, text);

    ModuleInstance* cabinet = Cabinet();
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    const QString before = Scene();
    ModuleInstance* untouched = action == QLatin1String("move") || action == QLatin1String("switch") ? door : nullptr;
    const int checks = fixture::SoftCheckCount("undo.cpp");

    LogCapture log;
    if (action == QLatin1String("move")) {
        const Mat34 old = cabinet->m_worldTransform;
        cabinet->SetWorldTransform(Turned(Vec3(2.5f, 2.0f, 0.0f)));
        Undo::Push(new Undo::TransformInstance(*m_manager, Undo::MyCommand::StepText(Undo::Step::MoveModule),
            m_cabinetId, old, cabinet->m_worldTransform));
    } else if (action == QLatin1String("mount") || action == QLatin1String("remove")) {
        std::unique_ptr<ValDir> old = ConfigOf(cabinet);
        if (action == QLatin1String("mount")) {
            auto* shelf = new ModuleInstance(cabinet, SceneCatalogue::Get(ShelfPath),
                cabinet->m_pModule->GetSlot(QStringLiteral("скрытая")), nullptr);
            // Painted as a drop paints it, so that no group is left without a material.
            const std::unique_ptr<ValDir> painted = ConfigOf(shelf);
            painted->FindDir(QStringLiteral("MatGroups"))
                ->SetUnicodeString(QStringLiteral("Корпус"), QStringLiteral("Бук"));
            shelf->SetConfig(painted.get(), true);
        } else {
            delete door;
            untouched = At(cabinet, QStringLiteral("полка"));
        }
        Undo::Push(new Undo::ChangeConfig(*m_manager,
            Undo::MyCommand::StepText(
                action == QLatin1String("mount") ? Undo::Step::MountElement : Undo::Step::DeleteElement),
            m_cabinetId, std::move(old), ConfigOf(cabinet)));
    } else if (action == QLatin1String("material")) {
        std::unique_ptr<ValDir> old = ConfigOf(door);
        const std::unique_ptr<ValDir> changed = ConfigOf(door);
        changed->FindDir(QStringLiteral("MatGroups"))->SetUnicodeString(QStringLiteral("Фасад"), QStringLiteral("Дуб"));
        door->SetConfig(changed.get(), true);
        untouched = At(cabinet, QStringLiteral("дверь/ручка"));
        Undo::Push(new Undo::ChangeConfig(*m_manager,
            Undo::MyCommand::NamedStepText(Undo::Step::ApplyMaterial, QStringLiteral("Дуб")), door->m_uuid, std::move(old),
            ConfigOf(door)));
    } else if (action == QLatin1String("switch")) {
        door->TogglePosition();
        Undo::Push(new Undo::SwitchAnimPosition(*m_manager, QStringLiteral("switch"), door->m_uuid));
    } else if (action == QLatin1String("create")) {
        const std::unique_ptr<ValDir> copy = ConfigOf(cabinet);
        auto* placed = new ModuleInstance(*m_manager, SceneCatalogue::Get(CabinetPath), nullptr, Turned(Vec3(4, 2, 0)));
        placed->SetConfig(copy.get(), true);
        placed->RenewIds();
        untouched = placed;
        Undo::Push(new Undo::CreateTopLevelInstance(Undo::MyCommand::StepText(Undo::Step::AddModule), placed));
    } else if (action == QLatin1String("delete")) {
        auto* command = new Undo::DeleteTopLevelInstance(Undo::MyCommand::StepText(Undo::Step::DeleteModule), cabinet);
        delete cabinet;
        Undo::Push(command);
    } else {
        QFAIL(qPrintable(action));
    }
    const QString after = Scene();
    QVERIFY(after != before);

    // The push does not repeat the change (the part the action left in place is still the same
    // object); the stack, away from its clean index, is what marks the project.
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(m_stack->undoText(), text);
    QVERIFY(!m_stack->isClean());
    if (untouched)
        QVERIFY(m_manager->AllInstances().contains(untouched));

    // Twice round, so that a command that only works the first time shows. Every step shows in
    // the stack's index, which the view repaints on.
    QSignalSpy steps(m_stack, &QUndoStack::indexChanged);
    for (int round = 1; round <= 2; ++round) {
        m_stack->undo();
        QCOMPARE(Scene(), before);
        m_stack->redo();
        QCOMPARE(Scene(), after);
        QCOMPARE(steps.size(), 2 * round);
    }
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks);
    QCOMPARE(log.Problems(), 0);
}

void TestUndo::changingNothingIsNoStep_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("step");
    // Each kind of command, pushed with the state after as it was before: no step, and the stack
    // stays clean, so the project is not marked. An element put in place afresh, the same as the
    // one it replaced but for its id, is the same furniture.
    QTest::newRow("a module moved to where it stands") << "move" << false;
    QTest::newRow("a configuration as it was") << "config" << false;
    QTest::newRow("an element put afresh in its own place") << "fresh element" << false;
    QTest::newRow("a material applied that the door wears") << "material" << false;
    // What always changes the scene is always a step.
    QTest::newRow("a door switched") << "switch" << true;
    QTest::newRow("a module placed") << "create" << true;
}

void TestUndo::changingNothingIsNoStep()
{
    QFETCH(QString, action);
    QFETCH(bool, step);

    ModuleInstance* cabinet = Cabinet();
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    const QString before = Scene();
    LogCapture quiet;
    bool pushed = false;
    if (action == QLatin1String("move")) {
        pushed = Undo::Push(new Undo::TransformInstance(*m_manager, QStringLiteral("move"), m_cabinetId,
            cabinet->m_worldTransform, cabinet->m_worldTransform));
    } else if (action == QLatin1String("config")) {
        pushed = Undo::ChangeConfig::Record(QStringLiteral("config"), cabinet, [] {});
    } else if (action == QLatin1String("fresh element")) {
        pushed = Undo::ChangeConfig::Record(QStringLiteral("fresh"), cabinet, [cabinet] {
            ModuleInstance* shelf = At(cabinet, QStringLiteral("полка"));
            const std::unique_ptr<ValDir> config = ConfigOf(shelf);
            const std::shared_ptr<Slot> slot = shelf->m_pSlot;
            delete shelf;
            auto* fresh = new ModuleInstance(cabinet, SceneCatalogue::Get(ShelfPath), slot, nullptr);
            fresh->SetConfig(config.get(), true);
            fresh->RenewIds();
        });
    } else if (action == QLatin1String("material")) {
        pushed = Undo::ChangeConfig::Record(QStringLiteral("material"), door, [door] {
            const std::unique_ptr<ValDir> same = ConfigOf(door);
            door->SetConfig(same.get(), true);
        });
    } else if (action == QLatin1String("switch")) {
        door->TogglePosition();
        pushed = Undo::Push(new Undo::SwitchAnimPosition(*m_manager, QStringLiteral("switch"), door->m_uuid));
    } else if (action == QLatin1String("create")) {
        auto* placed = new ModuleInstance(*m_manager, SceneCatalogue::Get(ShelfPath), nullptr, Turned(Vec3(4, 2, 0)));
        pushed = Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), placed));
    } else {
        QFAIL(qPrintable(action));
    }
    QCOMPARE(pushed, step);
    QCOMPARE(m_stack->count(), step ? 1 : 0);
    QCOMPARE(m_stack->isClean(), !step);
    // (The fresh element has an id of its own.)
    if (!step && action != QLatin1String("fresh element"))
        QCOMPARE(Scene(), before);
}

void TestUndo::laterStepsFindARecreatedModule_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("a move pushed after a placement, the placement undone and redone") << false;
    QTest::newRow("a move of a deleted module brought back, then an older move undone") << true;
}

void TestUndo::laterStepsFindARecreatedModule()
{
    QFETCH(bool, deleting);

    const int checks = fixture::SoftCheckCount("undo.cpp");
    const Mat34 home = Cabinet()->m_worldTransform;
    const Mat34 first = Mat34::Translation(Vec3(2, 1, 0));
    const Mat34 second = Turned(Vec3(4, 2, 0));
    auto move = [&](const Mat34& to) {
        ModuleInstance* cabinet = Cabinet();
        QVERIFY(cabinet);
        const Mat34 from = cabinet->m_worldTransform;
        cabinet->SetWorldTransform(to);
        Undo::Push(new Undo::TransformInstance(*m_manager, QStringLiteral("move"), m_cabinetId, from, to));
    };
    auto cabinetAt = [&](const Mat34& where) {
        ModuleInstance* cabinet = Cabinet();
        return cabinet && Near(cabinet->m_worldTransform, where)
            && Near(At(cabinet, QStringLiteral("полка"))->m_worldTransform, where * Mat34::Translation(ShelfAt));
    };

    if (deleting) {
        // Moved, deleted, brought back by undo: the move from before the deletion and one made
        // after it both act on the object that undo built.
        move(first);
        auto* command = new Undo::DeleteTopLevelInstance(QStringLiteral("delete"), Cabinet());
        delete Cabinet();
        Undo::Push(command);
        m_stack->undo();
        QVERIFY(cabinetAt(first));
        move(second);
        QCOMPARE(m_stack->count(), 2);
        m_stack->undo();
        QVERIFY(cabinetAt(first));
        m_stack->undo();
        QVERIFY(cabinetAt(home));
        m_stack->redo();
        m_stack->redo();
        QVERIFY(cabinetAt(second));
    } else {
        // A copy of the cabinet is placed in its stead and moved; both steps go back and forth.
        auto* placed = new ModuleInstance(*m_manager, SceneCatalogue::Get(CabinetPath), nullptr, home);
        placed->SetConfig(ConfigOf(Cabinet()).get(), true);
        placed->RenewIds();
        delete Cabinet();
        m_cabinetId = placed->m_uuid;
        Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), placed));
        move(first);
        m_stack->undo();
        QVERIFY(cabinetAt(home));
        m_stack->undo();
        QVERIFY(!Cabinet());
        m_stack->redo();
        QVERIFY(cabinetAt(home));
        QCOMPARE(Cabinet()->m_pModule, SceneCatalogue::Get(CabinetPath));
        m_stack->redo();
        QVERIFY(cabinetAt(first));
        m_stack->undo();
        QVERIFY(cabinetAt(home));
    }
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks);
}

void TestUndo::elementsKeepTheirIdsThroughTheirModule()
{
    // A material applied to the door, then the cabinet moved and deleted: undoing all of it finds
    // the door by its id inside the cabinet that undo rebuilt.
    ModuleInstance* door = At(Cabinet(), QStringLiteral("дверь"));
    const QUuid doorId = door->m_uuid;
    const QString start = Scene();
    const int checks = fixture::SoftCheckCount("undo.cpp");

    std::unique_ptr<ValDir> old = ConfigOf(door);
    const std::unique_ptr<ValDir> changed = ConfigOf(door);
    changed->FindDir(QStringLiteral("MatGroups"))->SetUnicodeString(QStringLiteral("Фасад"), QStringLiteral("Дуб"));
    door->SetConfig(changed.get(), true);
    Undo::Push(new Undo::ChangeConfig(*m_manager, QStringLiteral("material"), doorId, std::move(old), ConfigOf(door)));
    const Mat34 from = Cabinet()->m_worldTransform;
    Cabinet()->SetWorldTransform(Mat34::Translation(Vec3(2, 2, 0)));
    Undo::Push(new Undo::TransformInstance(
        *m_manager, QStringLiteral("move"), m_cabinetId, from, Cabinet()->m_worldTransform));
    auto* command = new Undo::DeleteTopLevelInstance(QStringLiteral("delete"), Cabinet());
    delete Cabinet();
    Undo::Push(command);
    const QString end = Scene();

    m_stack->setIndex(0);
    QCOMPARE(Scene(), start);
    QCOMPARE(At(Cabinet(), QStringLiteral("дверь"))->m_uuid, doorId);
    m_stack->setIndex(3);
    QCOMPARE(Scene(), end);
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks);
}

void TestUndo::deselection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("deselections");
    QTest::addColumn<QString>("heldAfter");

    // The scene tells (a null selection) whenever what it shows is rebuilt or deleted.
    QTest::newRow("undo deletes the selected module") << "cabinet"
                                                      << "create" << 1 << "-/-";
    QTest::newRow("undo deletes the module of the selected element") << "cabinet/полка"
                                                                     << "create" << 1 << "-/-";
    QTest::newRow("undo deletes another module") << "shelf"
                                                 << "create" << 0 << "shelf/-";
    QTest::newRow("redo deletes the selected module") << "cabinet"
                                                      << "delete" << 1 << "-/-";
    // A module whose elements are rebuilt stays selected: only what stood below it goes.
    QTest::newRow("undo rebuilds the elements of the selected module") << "cabinet"
                                                                       << "config" << 0 << "cabinet/-";
    QTest::newRow("undo rebuilds the selected element") << "cabinet/полка"
                                                        << "config" << 1 << "-/-";
    QTest::newRow("undo rebuilds the door below the selected handle") << "cabinet/дверь/ручка"
                                                                      << "door config" << 1 << "-/-";
    QTest::newRow("the selected door itself stays") << "cabinet/дверь"
                                                    << "door config" << 0 << "-/cabinet/дверь";
    QTest::newRow("a move keeps the selection") << "cabinet/полка"
                                                << "move" << 0 << "-/cabinet/полка";
}

void TestUndo::deselection()
{
    QFETCH(QString, selected);
    QFETCH(QString, command);
    QFETCH(int, deselections);
    QFETCH(QString, heldAfter);

    ModuleInstance* cabinet = Cabinet();
    ModuleInstance* door = At(cabinet, QStringLiteral("дверь"));
    auto name = [&](ModuleInstance* instance) -> QString {
        if (!instance)
            return QStringLiteral("-");
        if (!m_manager->AllInstances().contains(instance))
            return QStringLiteral("DANGLING");
        if (instance->GetTopLevel() == Shelf())
            return QStringLiteral("shelf");
        QStringList path;
        for (const ModuleInstance* up = instance; up->m_pParent; up = up->m_pParent)
            path.prepend(up->GetSlotName());
        path.prepend(QStringLiteral("cabinet"));
        return path.join(QLatin1Char('/'));
    };

    if (command == QLatin1String("create")) {
        Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), cabinet));
    } else if (command == QLatin1String("delete")) {
        // Deleted, brought back, then deleted again by redo while selected.
        auto* deleting = new Undo::DeleteTopLevelInstance(QStringLiteral("delete"), cabinet);
        delete cabinet;
        Undo::Push(deleting);
        m_stack->undo();
        cabinet = Cabinet();
    } else if (command == QLatin1String("config") || command == QLatin1String("door config")) {
        // A step changes something (one that changes nothing is none): the door opened.
        ModuleInstance* recorded = command == QLatin1String("config") ? cabinet : door;
        std::unique_ptr<ValDir> before = ConfigOf(recorded);
        door->SetSlotPosition(1 - door->GetPosId());
        QVERIFY(Undo::Push(
            new Undo::ChangeConfig(*m_manager, QStringLiteral("config"), recorded->m_uuid, std::move(before), ConfigOf(recorded))));
    } else if (command == QLatin1String("move")) {
        const Mat34 before = cabinet->m_worldTransform;
        cabinet->SetWorldTransform(Mat34::Translation(Vec3(0.5f, 0.0f, 0.0f)) * before);
        QVERIFY(Undo::Push(new Undo::TransformInstance(
            *m_manager, QStringLiteral("move"), m_cabinetId, before, cabinet->m_worldTransform)));
    } else {
        QFAIL(qPrintable(command));
    }

    // As a click selects: an element by itself leaves the module unset.
    ModuleInstance* target
        = selected == QLatin1String("shelf") ? Shelf() : At(cabinet, selected.section(QLatin1Char('/'), 1));
    QVERIFY(target);
    m_editor->Select(target);
    m_hooks->Clear();
    QSignalSpy told(&m_editor->Selection(), &SceneSelection::Changed);

    if (command == QLatin1String("delete"))
        m_stack->redo();
    else
        m_stack->undo();
    QCOMPARE(told.size(), deselections);
    for (const QList<QVariant>& change : std::as_const(told))
        QVERIFY(!change.at(1).value<ModuleInstance*>());
    QCOMPARE(name(m_editor->SelectedModule()) + QLatin1Char('/') + name(m_editor->SelectedElement()), heldAfter);
}

void TestUndo::neverMergedAlwaysModified()
{
    // Two moves of one module in a row are two steps.
    ModuleInstance* cabinet = Cabinet();
    for (const float x : { 2.0f, 3.0f }) {
        const Mat34 from = cabinet->m_worldTransform;
        cabinet->SetWorldTransform(Mat34::Translation(Vec3(x, 1, 0)));
        auto* command = new Undo::TransformInstance(
            *m_manager, QStringLiteral("move"), m_cabinetId, from, cabinet->m_worldTransform);
        QCOMPARE(command->id(), Undo::NoMergeId);
        Undo::Push(command);
    }
    QCOMPARE(m_stack->count(), 2);
    m_stack->undo();
    QVERIFY(Near(cabinet->m_worldTransform, Mat34::Translation(Vec3(2, 1, 0))));

    // A command that is never pushed marks nothing and is no step.
    m_hooks->Clear();
    QSignalSpy steps(m_stack, &QUndoStack::indexChanged);
    {
        Undo::SwitchAnimPosition command(*m_manager, QStringLiteral("switch"), m_cabinetId);
        QVERIFY(command.IsFirstRedo());
        QVERIFY(!command.IsFirstRedo());
    }
    QCOMPARE(steps.size(), 0);
    QCOMPARE(m_stack->count(), 2);
}

void TestUndo::lostInstanceOrOtherScene()
{
    // A module deleted outside the stack: its steps find nothing, record a soft check and touch
    // nothing else.
    const int checks = fixture::SoftCheckCount("undo.cpp");
    ModuleInstance* shelf = Shelf();
    const Mat34 from = shelf->m_worldTransform;
    shelf->SetWorldTransform(Mat34::Translation(Vec3(2, 2, 0)));
    Undo::Push(
        new Undo::TransformInstance(*m_manager, QStringLiteral("move"), m_shelfId, from, shelf->m_worldTransform));
    Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("create"), Cabinet()));
    delete shelf;
    const QString before = Scene();
    QSignalSpy steps(m_stack, &QUndoStack::indexChanged);
    m_stack->setIndex(0);
    m_stack->setIndex(2);
    // Once for the undo of the move, once for its redo.
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks + 2);
    // The cabinet was deleted and built again; nothing was done for the shelf.
    QCOMPARE(Scene(), before);
    QCOMPARE(steps.size(), 2);

    // Redoing a creation whose id came back by other means builds no second instance.
    m_stack->undo();
    auto* again = new ModuleInstance(*m_manager, SceneCatalogue::Get(CabinetPath), nullptr, Mat34::Identity);
    again->m_uuid = m_cabinetId;
    m_stack->redo();
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks + 3);
    int sameId = 0;
    for (const ModuleInstance* instance : m_manager->AllInstances())
        sameId += instance->m_uuid == m_cabinetId ? 1 : 0;
    QCOMPARE(sameId, 1);

    // A command goes on the stack of its own scene and acts there alone: a step of another scene
    // that names the cabinet's id finds nothing there and leaves this scene and its stack alone.
    m_hooks->Clear();
    const QString here = Scene();
    SceneManager other;
    Undo::Push(new Undo::TransformInstance(
        other, QStringLiteral("move"), m_cabinetId, Mat34::Identity, Mat34::Translation(Vec3(5, 5, 0))));
    QCOMPARE(other.UndoStack().count(), 1);
    QCOMPARE(m_stack->count(), 2);
    other.UndoStack().undo();
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks + 4);
    QCOMPARE(Scene(), here);
    // No command: a soft check, and nothing pushed anywhere.
    Undo::Push(nullptr);
    QCOMPARE(fixture::SoftCheckCount("undo.cpp"), checks + 5);
    QCOMPARE(m_stack->count(), 2);
    QCOMPARE(other.UndoStack().count(), 1);
}

void TestUndo::undoneDeletionKeepsItsPlace_data()
{
    QTest::addColumn<int>("deleted");
    QTest::newRow("the first module, with its elements") << 0;
    QTest::newRow("one between two") << 1;
    QTest::newRow("the last") << 2;
}

// Delete then undo puts the module back at its place in the project's order, its elements with
// it, so that the documents number every piece as before; redo takes it out again.
void TestUndo::undoneDeletionKeepsItsPlace()
{
    QFETCH(int, deleted);
    LogCapture quiet;
    new ModuleInstance(*m_manager, SceneCatalogue::Get(CabinetPath),
        m_catalogue->CatalogueConfig(CabinetPath, QStringLiteral("Стандарт")), Mat34::Translation(Vec3(5, 1, 0)));
    const QString before = Order();
    const QString scene = Scene();
    QVERIFY(m_manager->DeleteInstance(m_manager->TopLevelInstances().at(deleted), Undo::Step::DeleteModule));
    const QString after = Order();
    QVERIFY(after != before);
    for (int round = 1; round <= 2; ++round) {
        m_stack->undo();
        QCOMPARE(Order(), before);
        QCOMPARE(Scene(), scene);
        m_stack->redo();
        QCOMPARE(Order(), after);
    }
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
