#include "demo_catalogue_scene.h"
#include "log_capture.h"

#include "animation_list.h"
#include "geometry.h"
#include "def_room.h"
#include "instance_animation.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "scene_overlaps.h"
#include "scene_notices.h"
#include "slot.h"
#include "tvp_utils.h"
#include "undo.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <memory>

// Every edit that changes a piece's footprint, against a neighbour it may put the piece into: what
// the edit leaves standing inside another is told and marked, the mark goes and the line is
// withdrawn when they stand apart (undone, or moved out), and a redo tells it again. On the demo
// catalogue, in the default room (6 × 3.5 × 2.8 m), held by an editor as the view holds it.
class TestSceneOverlaps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editAgainstNeighbour_data();
    void editAgainstNeighbour();
    void dropTellsAtItsEnd();
    void turnByMouseTellsAtItsEnd();
    void pasteIntoNeighbour();
    void openedProjectTellsAtOnce();
    void smallerRoomLeavesPiecesInTheWall_data();
    void smallerRoomLeavesPiecesInTheWall();
    void sideBySideIsNoOverlap();
    void chairUnderTableIsNoOverlap();
    void whollyInsideTheCarcass();
    void passablePiecesAndTheLampAreNoOverlap();
    void manyOverlapsCounted();
    void copiesInOnePlace();
    void passablePiecesDropped_data();
    void passablePiecesDropped();

private:
    // The events the edit posted are handled: the scene has looked.
    static void Settle() { QCoreApplication::sendPostedEvents(); }
    ModuleInstance* Place(const QString& path, const QString& config, const Vec3& at);
    // The pair as the scene found it, either way round.
    bool Overlapping(const ModuleInstance* a, const ModuleInstance* b);
    QString Told() const { return m_told.isEmpty() ? QStringLiteral("<nothing>") : m_told.last(); }
    // Once the scene has looked: nothing stands inside another, nothing is marked, and what the
    // line told is withdrawn.
    bool SettledApart()
    {
        Settle();
        return m_demo.Scene().Overlaps().Found().isEmpty() && m_demo.Scene().Overlaps().Pieces().isEmpty() && !m_told.isEmpty()
            && m_told.last().isEmpty();
    }
    // Where an edit takes a piece out of its old box: the side, and a corner of a part there.
    struct Reach
    {
        int axis = -1;
        int side = 0;
        Vec3 corner;
        Box before;
        Box after;
    };
    static bool FindReach(ModuleInstance* piece, const Box& before, const Box& after, Reach& reach);
    // The neighbour put where the edit's parts reach out of the old box, 5 mm clear of it.
    ModuleInstance* NeighbourIn(const Reach& reach);

    fixture::DemoCatalogueScene m_demo;
    std::shared_ptr<DefaultRoom> m_room;
    std::unique_ptr<SceneEditor> m_editor;
    std::unique_ptr<QObject> m_context;
    QStringList m_told;
    int m_marksChanged = 0;
};

namespace overlaps {

const QString Dresser = QStringLiteral("Cabinets/Chests/Dresser.module");
const QString Nightstand = QStringLiteral("Cabinets/Chests/Nightstand.module");
const QString Wardrobe = QStringLiteral("Cabinets/Wardrobe.module");
const QString WallCabinet = QStringLiteral("Shelving/WallCabinet.module");
const QString Bookcase = QStringLiteral("Shelving/Bookcase.module");
const QString Vase = QStringLiteral("Decor/Vase.module");
const QString WallShelf = QStringLiteral("Decor/WallShelf.module");
// What copies of the vase on one spot are told: the vase, of the entourage, has no number.
const QString TwoVases = QStringLiteral("Модуль «Ваза»: два одинаковых модуля стоят на одном месте, отодвиньте его");

bool SameBox(const Box& a, const Box& b)
{
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(a.min[i] - b.min[i]) > 1e-4f || std::fabs(a.max[i] - b.max[i]) > 1e-4f)
            return false;
    }
    return true;
}

QString BoxText(const Box& b)
{
    return QStringLiteral("(%1 %2 %3)-(%4 %5 %6)")
        .arg(b.min.x)
        .arg(b.min.y)
        .arg(b.min.z)
        .arg(b.max.x)
        .arg(b.max.y)
        .arg(b.max.z);
}

// A corner of the piece's drawn parts that lies farther than 2 cm out of box on the side of axis.
bool CornerOutside(ModuleInstance* instance, const Box& box, int axis, int side, Vec3& corner)
{
    if (instance->m_pGeometryInstance && instance->m_pModule && instance->m_pModule->GetGeometry()) {
        for (Vec3 v : instance->m_pModule->GetGeometry()->GetVertices()) {
            v *= instance->m_worldTransform;
            if (side > 0 ? v[axis] > box.max[axis] + 0.02f : v[axis] < box.min[axis] - 0.02f) {
                corner = v;
                return true;
            }
        }
    }
    for (ModuleInstance* child : instance->m_children) {
        if (child && CornerOutside(child, box, axis, side, corner))
            return true;
    }
    return false;
}

// Opens or closes the part as the view's animation does, tick by tick to the end.
void Animate(ModuleInstance* part)
{
    AnimationList list;
    QVERIFY(list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(part->GetAnimationRoot())));
    while (list.Tick(0.1f)) { }
}

} // namespace overlaps

void TestSceneOverlaps::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    // A catalogue whose bookcase takes a single or a double front in its last section: the double
    // one is the larger size of the same place.
    const std::shared_ptr<Module> bookcase = Module::GetModule(overlaps::Bookcase);
    QVERIFY(bookcase && !bookcase->IsLoaded());
    ValDir* slot = bookcase->GetValDir()->FindDir(QStringLiteral("Slots"))->FindDir(QStringLiteral("front_3"));
    QVERIFY(slot);
    slot->SetString(QStringLiteral("m_moduleGroup"), fixture::Cp1251(QStringLiteral("Elements/SectionFronts")));
    slot->SetBool(QStringLiteral("m_recursiveModuleGroup"), true);
}

void TestSceneOverlaps::cleanupTestCase()
{
    m_demo.Close();
}

void TestSceneOverlaps::init()
{
    SceneManager& scene = m_demo.Scene();
    {
        LogCapture quiet;
        m_room = std::make_shared<DefaultRoom>(&scene);
    }
    scene.SetRoom(m_room);
    m_editor = std::make_unique<SceneEditor>(scene);
    m_context = std::make_unique<QObject>();
    m_told.clear();
    m_marksChanged = 0;
    connect(&scene.Overlaps(), &SceneOverlaps::textChanged, m_context.get(),
        [this](const QString& text) { m_told << text; });
    connect(&scene.Overlaps(), &SceneOverlaps::piecesChanged, m_context.get(), [this] { ++m_marksChanged; });
    Settle();
}

void TestSceneOverlaps::cleanup()
{
    m_context.reset();
    m_editor.reset();
    m_demo.Scene().Clear();
    m_demo.Scene().SetRoom(nullptr);
    m_room.reset();
    Settle();
}

ModuleInstance* TestSceneOverlaps::Place(const QString& path, const QString& config, const Vec3& at)
{
    // The basic configuration unless another is named: the parts a user gets.
    const std::shared_ptr<Module> module = Module::GetModule(path);
    const QString name = config.isEmpty() && module && module->GetBasicConfig() ? module->GetBasicConfig()->GetName()
                                                                                 : config;
    ModuleInstance* instance = fixture::Place(m_demo.Scene(), path, name, Mat34::Translation(at));
    if (instance)
        m_demo.Scene().LiftOntoFloor(instance);
    return instance;
}

bool TestSceneOverlaps::Overlapping(const ModuleInstance* a, const ModuleInstance* b)
{
    for (const SceneOverlaps::Overlap& o : m_demo.Scene().Overlaps().Found()) {
        if ((o.inside == a && o.other == b) || (o.inside == b && o.other == a))
            return true;
    }
    return false;
}

bool TestSceneOverlaps::FindReach(ModuleInstance* piece, const Box& before, const Box& after, Reach& reach)
{
    // The side the new footprint reaches out of the old one farthest: across the floor, or down.
    float farthest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i < 2 && after.max[i] - before.max[i] > farthest) {
            farthest = after.max[i] - before.max[i];
            reach.axis = i;
            reach.side = 1;
        }
        if (before.min[i] - after.min[i] > farthest) {
            farthest = before.min[i] - after.min[i];
            reach.axis = i;
            reach.side = -1;
        }
    }
    reach.before = before;
    reach.after = after;
    return reach.axis >= 0 && farthest >= 0.02f
        && overlaps::CornerOutside(piece, before, reach.axis, reach.side, reach.corner);
}

ModuleInstance* TestSceneOverlaps::NeighbourIn(const Reach& reach)
{
    ModuleInstance* neighbour = Place(overlaps::Nightstand, QString(), Vec3(0.0f, 0.0f, 0.0f));
    if (!neighbour)
        return nullptr;
    const Box own = neighbour->GetBoundingBox();
    const int axis = reach.axis;
    // Clear of the old footprint by 5 mm on that axis, around the corner across it, from the new
    // footprint's foot up.
    Vec3 at = InstancePosition(neighbour);
    at[axis] += reach.side > 0 ? reach.before.max[axis] + 0.005f - own.min[axis]
                               : reach.before.min[axis] - 0.005f - own.max[axis];
    for (int across = 0; across < 2; ++across) {
        if (across != axis)
            at[across] += reach.corner[across] - (own.min[across] + own.max[across]) * 0.5f;
    }
    if (axis != 2)
        at.z += std::max(reach.after.min.z, 0.0f) + 0.002f - own.min.z;
    PutInstanceAt(neighbour, at);
    return neighbour;
}

void TestSceneOverlaps::editAgainstNeighbour_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("config");
    // Done before the edit and left as it is (a door opened first).
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("edit");
    // The piece edited is larger than its neighbour, a nightstand: it goes into the neighbour
    // rather than stand inside it.
    QTest::addColumn<bool>("larger");

    QTest::newRow("turned 90° (R and a click)") << overlaps::Nightstand << QString() << QString() << "rotate90" << false;
    QTest::newRow("long piece turned 90°") << overlaps::Dresser << QString() << QString() << "rotate90" << true;
    QTest::newRow("mirrored with its door open") << overlaps::WallCabinet << QStringLiteral("Floor")
                                                 << QStringLiteral("open door_right") << "mirror" << true;
    QTest::newRow("front exchanged for its double size")
        << overlaps::Bookcase << QStringLiteral("Doors3") << QString()
        << "exchange front_3 Elements/SectionFronts/Double/SectionDoorWide.module" << true;
    QTest::newRow("door opened by animation") << overlaps::Wardrobe << QString() << QString() << "animate door_left" << true;
    QTest::newRow("element mounted") << overlaps::WallCabinet << QStringLiteral("Wall") << QString()
                                     << "mount legs Elements/Legs/Legs.module" << true;
}

void TestSceneOverlaps::editAgainstNeighbour()
{
    QFETCH(QString, path);
    QFETCH(QString, config);
    QFETCH(QString, prepare);
    QFETCH(QString, edit);
    QFETCH(bool, larger);
    SceneManager& scene = m_demo.Scene();
    QUndoStack& stack = scene.UndoStack();

    ModuleInstance* piece = Place(path, config, Vec3(2.5f, 1.5f, 0.0f));
    QVERIFY(piece);
    // A wall cabinet hangs where its legs have room below it.
    if (edit.startsWith(QLatin1String("mount")))
        PutInstanceAt(piece, InstancePosition(piece) + Vec3(0.0f, 0.0f, 0.8f));
    const QUuid pieceId = piece->m_uuid;
    const auto current = [&]() { return ModuleInstance::FindById(scene, pieceId); };
    const QStringList prep = prepare.split(QLatin1Char(' '));
    if (prep.value(0) == QLatin1String("open")) {
        ModuleInstance* part = piece->m_children.value(prep.value(1));
        QVERIFY2(part, qPrintable(prep.value(1)));
        overlaps::Animate(part);
    }
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());

    const QStringList words = edit.split(QLatin1Char(' '));
    const QString kind = words.value(0);
    // One edit through the path the user takes; true when it is a step of the stack.
    const auto doEdit = [&]() -> bool {
        ModuleInstance* top = current();
        if (!top)
            return false;
        if (kind == QLatin1String("rotate90")) {
            m_editor->SetMovedInstance(top);
            m_editor->Rotate90();
            return true;
        }
        if (kind == QLatin1String("mirror")) {
            scene.Mirror(top, Undo::Step::MirrorInDock);
            return true;
        }
        if (kind == QLatin1String("exchange")) {
            ModuleInstance* element = top->m_children.value(words.value(1));
            const std::shared_ptr<Module> variant = Module::GetModule(words.value(2));
            if (!element || !variant || !variant->GetBasicConfig())
                return false;
            LogCapture quiet;
            return m_editor->ExchangeVariant(element, variant->GetBasicConfig()) != nullptr;
        }
        if (kind == QLatin1String("animate")) {
            ModuleInstance* part = top->m_children.value(words.value(1));
            if (!part)
                return false;
            overlaps::Animate(part);
            return false;
        }
        if (kind == QLatin1String("mount")) {
            LogCapture quiet;
            const std::shared_ptr<Module> module = Module::GetModule(words.value(2));
            if (!module || !module->GetBasicConfig()
                || !m_editor->BeginElementDrop(module, module->GetBasicConfig()->GetValDir(), top, words.value(1)))
                return false;
            return m_editor->CommitElementDrop();
        }
        return false;
    };
    // Back as it was: a step undone, a door closed again.
    const auto undoEdit = [&](bool step) {
        if (step)
            stack.undo();
        else if (ModuleInstance* part = current()->m_children.value(words.value(1)))
            overlaps::Animate(part);
    };
    const auto redoEdit = [&](bool step) {
        if (step)
            stack.redo();
        else
            doEdit();
    };

    // Where the edit takes the piece, seen alone first.
    const Box before = piece->GetBoundingBox();
    const bool step = doEdit();
    const Box after = current()->GetBoundingBox();
    QVERIFY2(step || kind == QLatin1String("animate"), qPrintable(edit));
    Reach reach;
    QVERIFY2(FindReach(current(), before, after, reach),
        qPrintable(QStringLiteral("the edit moves nothing out: ") + overlaps::BoxText(before) + overlaps::BoxText(after)));
    undoEdit(step);
    QVERIFY2(overlaps::SameBox(current()->GetBoundingBox(), before), qPrintable(overlaps::BoxText(current()->GetBoundingBox())));
    Settle();
    QVERIFY2(scene.Overlaps().Found().isEmpty(), qPrintable(overlaps::BoxText(before) + overlaps::BoxText(after)));
    m_told.clear();

    ModuleInstance* neighbour = NeighbourIn(reach);
    QVERIFY(neighbour);
    Settle();
    QVERIFY2(scene.Overlaps().Found().isEmpty(), qPrintable(overlaps::BoxText(neighbour->GetBoundingBox())));
    QVERIFY(m_told.isEmpty());

    // The edit puts the piece into its neighbour: told, naming both by name and number, the piece
    // edited first, and both marked.
    const QString pieceName = tvp::CatalogueText(piece->m_pModule->GetName());
    const QString expected = (larger ? QStringLiteral("Модуль «%1» № 1 заходит в «Тумба прикроватная» № 2: отодвиньте его")
                                     : QStringLiteral("Модуль «%1» № 1 стоит внутри «Тумба прикроватная» № 2: отодвиньте его"))
                                 .arg(pieceName);
    QCOMPARE(doEdit(), step);
    QVERIFY(m_told.isEmpty());
    Settle();
    QVERIFY2(Overlapping(current(), neighbour), qPrintable(overlaps::BoxText(current()->GetBoundingBox())));
    QCOMPARE(Told(), expected);
    QCOMPARE(scene.Overlaps().Found().first().moved, current());
    QCOMPARE(scene.Overlaps().Found().first().inside, larger ? neighbour : current());
    QVERIFY(scene.Overlaps().Pieces().contains(current()));
    QVERIFY(scene.Overlaps().Pieces().contains(neighbour));

    // Undone, or closed: apart, the line withdrawn and the marks gone.
    const int marks = m_marksChanged;
    undoEdit(step);
    QVERIFY(SettledApart());
    QVERIFY(m_marksChanged > marks);

    // Again: told again.
    redoEdit(step);
    Settle();
    QVERIFY(Overlapping(current(), neighbour));
    QCOMPARE(Told(), expected);

    // The neighbour moved out of the way, as the user does: apart.
    QVERIFY(scene.MoveModuleTo(neighbour, Mat34::Translation(Vec3(0.3f, 3.0f, 0.0f))));
    QVERIFY(SettledApart());
    // And back, by undoing that move: told.
    stack.undo();
    Settle();
    QVERIFY(Overlapping(current(), neighbour));
    // The neighbour is the piece the undo moved: named, and standing inside the piece.
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 2 стоит внутри «%1» № 1: отодвиньте его").arg(pieceName));
}

void TestSceneOverlaps::dropTellsAtItsEnd()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* dresser = Place(overlaps::Dresser, QString(), Vec3(2.0f, 1.5f, 0.0f));
    QVERIFY(dresser);
    Settle();
    const std::shared_ptr<Module> module = Module::GetModule(overlaps::Nightstand);
    QVERIFY(module);
    // Dragged in from the catalogue right onto the dresser: marked while it moves, told once it
    // is dropped there.
    ModuleInstance* dropped
        = m_editor->BeginDrop(module, module->GetBasicConfig()->GetValDir(), Mat34::Translation(Vec3(2.1f, 1.55f, 0.0f)));
    QVERIFY(dropped);
    Settle();
    QVERIFY(Overlapping(dropped, dresser));
    QVERIFY(scene.Overlaps().Pieces().contains(dresser));
    QVERIFY(m_told.isEmpty());
    m_editor->CommitDrop();
    Settle();
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 2 стоит внутри «Комод» № 1: отодвиньте его"));

    // Undone, the piece is gone and so is the line; a drop given up tells nothing.
    scene.UndoStack().undo();
    QVERIFY(SettledApart());
    m_told.clear();
    dropped = m_editor->BeginDrop(module, module->GetBasicConfig()->GetValDir(), Mat34::Translation(Vec3(2.1f, 1.55f, 0.0f)));
    Settle();
    QVERIFY(!scene.Overlaps().Pieces().isEmpty());
    m_editor->CancelDrop();
    Settle();
    QVERIFY(scene.Overlaps().Pieces().isEmpty());
    QVERIFY(m_told.isEmpty());
}

void TestSceneOverlaps::turnByMouseTellsAtItsEnd()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* dresser = Place(overlaps::Dresser, QString(), Vec3(2.0f, 1.5f, 0.0f));
    ModuleInstance* nightstand = Place(overlaps::Nightstand, QString(), Vec3(2.0f, 1.5f, 0.0f));
    QVERIFY(dresser && nightstand);
    // Beside the dresser's long side, clear of it.
    const Box d = dresser->GetBoundingBox();
    const Box n = nightstand->GetBoundingBox();
    PutInstanceAt(nightstand, InstancePosition(nightstand) + Vec3(d.min.x - n.min.x, d.max.y + 0.005f - n.min.y, 0.0f));
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());

    m_editor->SetMovedInstance(dresser);
    m_editor->SaveMovedTransform();
    m_editor->RotateByMouse(1.2f);
    Settle();
    // Marked while the mouse turns it, told at the release.
    QVERIFY(Overlapping(dresser, nightstand));
    QVERIFY(m_told.isEmpty());
    m_editor->EndRotate();
    Settle();
    // The dresser turned goes into the nightstand, which stands inside it.
    QCOMPARE(Told(), QStringLiteral("Модуль «Комод» № 1 заходит в «Тумба прикроватная» № 2: отодвиньте его"));
    scene.UndoStack().undo();
    QVERIFY(SettledApart());
}

void TestSceneOverlaps::pasteIntoNeighbour()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* dresser = Place(overlaps::Dresser, QString(), Vec3(2.0f, 1.5f, 0.0f));
    QVERIFY(dresser);
    Settle();
    std::unique_ptr<ValDir> copy(dresser->GetConfig(nullptr));
    ModuleInstance* pasted
        = m_editor->PasteModule(dresser->m_pModule, copy.get(), Mat34::Translation(Vec3(2.3f, 1.6f, 0.0f)));
    QVERIFY(pasted);
    Settle();
    QVERIFY(Overlapping(pasted, dresser));
    QCOMPARE(scene.Overlaps().Found().first().inside, pasted);
    QCOMPARE(Told(), QStringLiteral("Модуль «Комод» № 2 стоит внутри «Комод» № 1: отодвиньте его"));
    scene.UndoStack().undo();
    QVERIFY(SettledApart());
    scene.UndoStack().redo();
    Settle();
    QVERIFY(!scene.Overlaps().Pieces().isEmpty());
    QCOMPARE(Told(), QStringLiteral("Модуль «Комод» № 2 стоит внутри «Комод» № 1: отодвиньте его"));
}

void TestSceneOverlaps::openedProjectTellsAtOnce()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* dresser = Place(overlaps::Dresser, QString(), Vec3(2.0f, 1.5f, 0.0f));
    ModuleInstance* nightstand = Place(overlaps::Nightstand, QString(), Vec3(2.2f, 1.55f, 0.0f));
    QVERIFY(dresser && nightstand);
    auto instances = std::make_unique<ValDir>(nullptr, QStringLiteral("Instances"));
    ModuleInstance::SaveProjectInstances(scene, instances.get());
    scene.Clear();
    Settle();
    m_told.clear();
    QVERIFY(scene.Overlaps().Pieces().isEmpty());

    {
        LogCapture quiet;
        ModuleInstance::LoadProjectInstances(scene, instances.get());
    }
    Settle();
    QCOMPARE(scene.Overlaps().Pieces().size(), 2);
    // Neither was moved: the smaller stands inside the larger. Each numbered by its place in the
    // project.
    QCOMPARE(scene.TopLevelInstances().size(), 2);
    const bool dresserFirst = scene.TopLevelInstances().first()->m_pModule->GetPath() == overlaps::Dresser;
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № %1 стоит внутри «Комод» № %2: отодвиньте его")
                         .arg(dresserFirst ? 2 : 1)
                         .arg(dresserFirst ? 1 : 2));
    // Another project without them: the line goes with them.
    scene.Clear();
    QVERIFY(SettledApart());
}

void TestSceneOverlaps::smallerRoomLeavesPiecesInTheWall_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("told");
    QTest::newRow("a wardrobe") << overlaps::Wardrobe
                                << QStringLiteral("Модуль «Шкаф двухдверный» № 1 выходит за стены комнаты: передвиньте его");
    // A piece others pass through is priced all the same, where no one sees it.
    QTest::newRow("a vase") << overlaps::Vase
                            << QStringLiteral("Модуль «Ваза» выходит за стены комнаты: передвиньте его");
}

void TestSceneOverlaps::smallerRoomLeavesPiecesInTheWall()
{
    QFETCH(QString, path);
    QFETCH(QString, told);
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* piece = Place(path, QString(), Vec3(4.0f, 1.0f, 0.0f));
    QVERIFY(piece);
    scene.KeepInsideRoom(piece);
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());

    // The room dialog's folder with a narrower room; the room itself put back as it was.
    auto folder = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    m_room->Save(folder.get());
    QVERIFY(m_room->SetBox(Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(3.0f, 3.5f, 2.8f))));
    auto smaller = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    m_room->Save(smaller.get());
    {
        LogCapture quiet;
        m_room->Load(folder.get());
        m_room->PlaceLampInstance();
    }
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());
    m_told.clear();

    {
        LogCapture quiet;
        scene.ChangeRoom(std::move(smaller));
    }
    Settle();
    QCOMPARE(scene.Overlaps().Found().size(), 1);
    QCOMPARE(scene.Overlaps().Found().first().inside, piece);
    QVERIFY(!scene.Overlaps().Found().first().other);
    QCOMPARE(Told(), told);
    {
        LogCapture quiet;
        scene.UndoStack().undo();
    }
    QVERIFY(SettledApart());
}

void TestSceneOverlaps::sideBySideIsNoOverlap()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* dresser = Place(overlaps::Dresser, QString(), Vec3(2.0f, 1.5f, 0.0f));
    ModuleInstance* nightstand = Place(overlaps::Nightstand, QString(), Vec3(2.0f, 1.5f, 0.0f));
    QVERIFY(dresser && nightstand);
    const Box d = dresser->GetBoundingBox();
    const Box n = nightstand->GetBoundingBox();
    // Face to face exactly, as pieces placed by hand stand, and on top of it.
    PutInstanceAt(nightstand, InstancePosition(nightstand) + Vec3(d.max.x - n.min.x, 0.0f, 0.0f));
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());
    PutInstanceAt(nightstand, InstancePosition(nightstand) + Vec3(d.min.x - nightstand->GetBoundingBox().min.x,
                                                                   0.0f, d.max.z - n.min.z));
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());
    // A centimetre into it is inside.
    PutInstanceAt(nightstand, InstancePosition(nightstand) + Vec3(0.0f, 0.0f, -0.01f));
    Settle();
    QVERIFY(Overlapping(dresser, nightstand));
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 2 стоит внутри «Комод» № 1: отодвиньте его"));
}

void TestSceneOverlaps::chairUnderTableIsNoOverlap()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* table = Place(QStringLiteral("Tables/Dining/Table.module"), QString(), Vec3(2.0f, 1.5f, 0.0f));
    ModuleInstance* chair = Place(QStringLiteral("Chairs/Chair.module"), QString(), Vec3(0.0f, 0.0f, 0.0f));
    QVERIFY(table && chair);
    // Its seat 20 cm under the top, between the legs, as the example project sets its chairs: the
    // boxes overlap, the parts do not.
    const Box top = table->GetBoundingBox();
    const Box own = chair->GetBoundingBox();
    PutInstanceAt(chair, InstancePosition(chair) + Vec3(top.min.x + 0.2f - own.min.x, top.min.y - 0.3f - own.min.y, 0.0f));
    QVERIFY(chair->GetBoundingBox().Intersects(top));
    Settle();
    QVERIFY(scene.Overlaps().Found().isEmpty());
    QVERIFY(m_told.isEmpty());
    // Pushed on, into the table's leg: inside.
    PutInstanceAt(chair, InstancePosition(chair) + Vec3(0.12f - chair->GetBoundingBox().min.x + top.min.x, 0.35f, 0.0f));
    Settle();
    QVERIFY(Overlapping(chair, table));
    QCOMPARE(Told(), QStringLiteral("Модуль «Стул» № 2 стоит внутри «Стол обеденный» № 1: отодвиньте его"));
}

void TestSceneOverlaps::whollyInsideTheCarcass()
{
    // The nightstand turned so that its depth is about the dresser's, standing in the dresser's
    // carcass midway between its front and back, as R and a click leave it against the dresser's
    // back: the dresser shuts it in.
    ModuleInstance* dresser = Place(overlaps::Dresser, QString(), Vec3(2.0f, 1.5f, 0.0f));
    ModuleInstance* nightstand = Place(overlaps::Nightstand, QString(), Vec3(0.0f, 0.0f, 0.0f));
    QVERIFY(dresser && nightstand);
    nightstand->SetWorldTransform(Mat34::RotationZ(-1.5707964f));
    const Box d = dresser->GetBoundingBox();
    const Box n = nightstand->GetBoundingBox();
    const float middle = (d.min.y + d.max.y - n.min.y - n.max.y) * 0.5f;
    PutInstanceAt(nightstand, InstancePosition(nightstand) + Vec3(d.min.x + 0.2f - n.min.x, middle, d.min.z - n.min.z));
    Settle();
    QVERIFY(Overlapping(nightstand, dresser));
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 2 стоит внутри «Комод» № 1: отодвиньте его"));
}

void TestSceneOverlaps::passablePiecesAndTheLampAreNoOverlap()
{
    SceneManager& scene = m_demo.Scene();
    QVERIFY(scene.Lamp());
    // A wardrobe up to the lamp's height, right under it.
    ModuleInstance* wardrobe = Place(overlaps::Wardrobe, QString(), Vec3(0.0f, 0.0f, 0.0f));
    QVERIFY(wardrobe);
    const Box lamp = scene.Lamp()->GetBoundingBox();
    const Box w = wardrobe->GetBoundingBox();
    const Vec3 shift = lamp.GetCenter() - w.GetCenter();
    PutInstanceAt(wardrobe, InstancePosition(wardrobe) + Vec3(shift.x, shift.y, lamp.min.z - w.max.z + 0.1f));
    QVERIFY(wardrobe->GetBoundingBox().Intersects(lamp));
    Settle();
    QVERIFY2(scene.Overlaps().Found().isEmpty() || scene.Overlaps().Found().first().other, "the lamp is no piece");
    for (const SceneOverlaps::Overlap& o : scene.Overlaps().Found())
        QVERIFY(o.inside != scene.Lamp() && o.other != scene.Lamp());
}

void TestSceneOverlaps::manyOverlapsCounted()
{
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* a = Place(overlaps::Dresser, QString(), Vec3(1.0f, 1.0f, 0.0f));
    ModuleInstance* b = Place(overlaps::Dresser, QString(), Vec3(3.0f, 1.0f, 0.0f));
    QVERIFY(a && b);
    Settle();
    ModuleInstance* c = Place(overlaps::Nightstand, QString(), Vec3(1.1f, 1.05f, 0.0f));
    ModuleInstance* d = Place(overlaps::Nightstand, QString(), Vec3(3.1f, 1.05f, 0.0f));
    QVERIFY(c && d);
    Settle();
    QCOMPARE(scene.Overlaps().Found().size(), 2);
    QCOMPARE(scene.Overlaps().Pieces(), (QList<ModuleInstance*> { a, b, c, d }));
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 3 стоит внутри «Комод» № 1: отодвиньте его (модулей в пересечениях: 4)"));
    // One moved out: the other is named.
    QVERIFY(scene.MoveModuleTo(c, Mat34::Translation(Vec3(1.0f, 3.0f, 0.0f))));
    Settle();
    QCOMPARE(scene.Overlaps().Found().size(), 1);
    QCOMPARE(scene.Overlaps().Found().first().inside, d);
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 4 стоит внутри «Комод» № 2: отодвиньте его"));
    delete d;
    QVERIFY(SettledApart());
}

void TestSceneOverlaps::copiesInOnePlace()
{
    // A copy on its original shares every face with it and crosses none: told all the same, as
    // the copy (the piece moved) on one spot with its original.
    SceneManager& scene = m_demo.Scene();
    ModuleInstance* original = Place(overlaps::Nightstand, QString(), Vec3(2.0f, 1.5f, 0.0f));
    QVERIFY(original);
    Settle();
    std::unique_ptr<ValDir> copy(original->GetConfig(nullptr));
    ModuleInstance* pasted = m_editor->PasteModule(original->m_pModule, copy.get(), original->m_worldTransform);
    QVERIFY(pasted);
    Settle();
    QVERIFY(Overlapping(pasted, original));
    QCOMPARE(scene.Overlaps().Found().first().inside, pasted);
    QVERIFY(scene.Overlaps().Found().first().sameSpot);
    QCOMPARE(Told(),
        QStringLiteral("Модуль «Тумба прикроватная» № 2: два одинаковых модуля стоят на одном месте, отодвиньте его"));
    // Undone and redone: the copy is the piece the redo brought back.
    scene.UndoStack().undo();
    QVERIFY(SettledApart());
    scene.UndoStack().redo();
    Settle();
    QCOMPARE(Told(),
        QStringLiteral("Модуль «Тумба прикроватная» № 2: два одинаковых модуля стоят на одном месте, отодвиньте его"));

    // Two hundred in one place: every one marked and counted, at once, without looking at each
    // pair's parts nor at every pair.
    for (int i = 0; i < 198; ++i)
        Place(overlaps::Nightstand, QString(), Vec3(2.0f, 1.5f, 0.0f));
    Settle();
    QCOMPARE(scene.Overlaps().Pieces().size(), 200);
    QVERIFY2(scene.Overlaps().Found().size() < 400, qPrintable(QString::number(scene.Overlaps().Found().size())));
    QCOMPARE(Told(), QStringLiteral("Модуль «Тумба прикроватная» № 3: два одинаковых модуля стоят на одном месте, отодвиньте его "
                       "(модулей в пересечениях: 200)"));
    scene.UndoStack().undo();
    Settle();
    QCOMPARE(scene.Overlaps().Pieces().size(), 199);
}

void TestSceneOverlaps::passablePiecesDropped_data()
{
    QTest::addColumn<QString>("onto");
    // Where each vase is dropped, in centimetres along the piece it is dropped onto.
    QTest::addColumn<QList<int>>("drops");
    QTest::addColumn<QString>("told");

    const QString twins = overlaps::TwoVases;
    // A vase dropped onto the dresser stands on the floor in its box: a piece without collisions
    // may stand where others stand, and copies of it may stand side by side.
    QTest::newRow("a vase onto the dresser") << overlaps::Dresser << QList<int> { 30 } << QString();
    QTest::newRow("a vase onto the wall shelf") << overlaps::WallShelf << QList<int> { 15 } << QString();
    QTest::newRow("two vases side by side") << overlaps::Dresser << QList<int> { 10, 26 } << QString();
    QTest::newRow("two vases half in each other") << overlaps::Dresser << QList<int> { 10, 20 } << QString();
    // Copies on one spot: the room shows one, the project holds and prices each.
    QTest::newRow("the same vase twice on one spot") << overlaps::Dresser << QList<int> { 30, 30 } << twins;
    QTest::newRow("three times on one spot") << overlaps::Dresser << QList<int> { 30, 30, 30 }
                                             << twins + QStringLiteral(" (модулей в пересечениях: 3)");
    QTest::newRow("the second 3 cm off the first") << overlaps::Dresser << QList<int> { 30, 33 } << twins;
    QTest::newRow("twice on one spot of the wall shelf") << overlaps::WallShelf << QList<int> { 15, 15 } << twins;
}

void TestSceneOverlaps::passablePiecesDropped()
{
    QFETCH(QString, onto);
    QFETCH(QList<int>, drops);
    QFETCH(QString, told);
    SceneManager& scene = m_demo.Scene();
    const std::shared_ptr<Module> vase = Module::GetModule(overlaps::Vase);
    QVERIFY(vase && vase->GetBasicConfig() && vase->HasNoCollisions());
    ModuleInstance* under = Place(onto, QString(), Vec3(2.0f, 1.5f, 0.0f));
    QVERIFY(under);
    // The shelf hangs on the wall at a metre.
    const bool shelf = onto == overlaps::WallShelf;
    if (shelf)
        PutInstanceAt(under, InstancePosition(under) + Vec3(0.0f, 0.0f, 1.0f));
    const Box u = under->GetBoundingBox();
    Settle();
    m_told.clear();

    // Dragged in from the catalogue, as the user drops them; onto the shelf then lifted by a move.
    QList<ModuleInstance*> vases;
    for (const int cm : std::as_const(drops)) {
        const Mat34 at = Mat34::Translation(Vec3(u.min.x + 0.01f * float(cm), u.min.y + 0.02f, 0.0f));
        ModuleInstance* dropped = m_editor->BeginDrop(vase, vase->GetBasicConfig()->GetValDir(), at);
        QVERIFY(dropped);
        m_editor->CommitDrop();
        if (shelf) {
            Mat34 world = dropped->m_worldTransform;
            world.SetTranslation(InstancePosition(dropped) + Vec3(0.0f, 0.0f, u.max.z - dropped->GetBoundingBox().min.z));
            QVERIFY(scene.MoveModuleTo(dropped, world));
        }
        vases << dropped;
        Settle();
    }
    QCOMPARE(scene.TopLevelInstances().size(), drops.size() + 2);
    if (told.isEmpty()) {
        QVERIFY(scene.Overlaps().Found().isEmpty());
        QVERIFY(scene.Overlaps().Pieces().isEmpty());
        QVERIFY(m_told.isEmpty());
        return;
    }
    QCOMPARE(Told(), told);
    // The vases are marked, not the piece they stand on; the one dropped last is the copy named.
    QCOMPARE(scene.Overlaps().Pieces(), vases);
    QCOMPARE(scene.Overlaps().Found().last().inside, vases.last());
    // The last drop undone: one vase fewer on the spot, and none when two were there.
    scene.UndoStack().undo();
    if (shelf)
        scene.UndoStack().undo();
    Settle();
    vases.removeLast();
    if (vases.size() == 1) {
        QVERIFY(SettledApart());
    } else {
        QCOMPARE(Told(), overlaps::TwoVases);
        QCOMPARE(scene.Overlaps().Pieces(), vases);
    }
}

QTEST_MAIN(TestSceneOverlaps)
#include "test_scene_overlaps.moc"
