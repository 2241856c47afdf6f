#include "catalogue_fixture.h"
#include "demo_project_fixture.h"
#include "log_capture.h"

#include "copy_writer.h"
#include "def_room.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "order_keys.h"
#include "order_record.h"
#include "project.h"
#include "project_file.h"
#include "read_repairs.h"
#include "recovery_copy.h"
#include "saved_instances.h"
#include "scene_manager.h"
#include "undo.h"
#include "tvp_check.h"
#include "undo_change_project_values.h"
#include "undo_create_top_level_instance.h"
#include "valdir.h"
#include "view_state.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

// A project with no window and no view: it owns its scene (the placed instances, the undo stack)
// and the room, reads a file's furniture, room and view state into them, and writes back what
// they hold, with the camera of its view state; it tells its windows before its tree goes.
// Projects side by side keep apart. The test runs in a widget application, so that a widget made
// on the way would show.
class TestProjectScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ownsItsScene();
    void twoProjectsSideBySide();
    void windowsToldBeforeTreeGoes_data();
    void windowsToldBeforeTreeGoes();
    void savesAndReadsWithoutView_data();
    void savesAndReadsWithoutView();
    void damagedValuesRecordedAndSavedAsShown();
    void ownValuesAreSteps();
    void everyOrderValueIsAStep_data();
    void everyOrderValueIsAStep();
    void changeBeyondItsKeysIsKept();
    void copyHoldsTheStateItWasTakenIn();

private:
    fixture::DemoProject m_demo;
};

namespace {

QByteArray Bytes(const ValDir* dir)
{
    QByteArray bytes;
    if (!dir)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    dir->Write(out);
    return bytes;
}

template<typename T>
QString Show(const std::optional<T>& value)
{
    if (!value)
        return QStringLiteral("unset");
    if constexpr (std::is_same_v<T, Vec3>)
        return QStringLiteral("(%1 %2 %3)").arg(double(value->x)).arg(double(value->y)).arg(double(value->z));
    else
        return QString::number(double(*value));
}

QString Show(const CameraState& c)
{
    return QStringLiteral("eye %1 target %2 pitch %3 head %4 dist %5")
        .arg(Show(c.eyeLoc), Show(c.targetLoc), Show(c.pitchAngle), Show(c.headAngle), Show(c.eyeDist));
}

int PlacedCount(const SceneManager& scene)
{
    int count = 0;
    for (const ModuleInstance* instance : scene.TopLevelInstances())
        count += instance->m_persistent ? 1 : 0;
    return count;
}

// The widgets made while it lives, by class: every widget announces its creation to the
// application's event filters.
class WidgetWatch : public QObject
{
public:
    WidgetWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~WidgetWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    const QStringList& Made() const { return m_made; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Create && object->isWidgetType())
            m_made << QString::fromLatin1(object->metaObject()->className());
        return false;
    }

private:
    QStringList m_made;
};

// The file's bytes of what the project would write now.
QByteArray FilledTree(Project& project)
{
    return Bytes(project.FillTree());
}

// A module placed in the project's scene as a drop places one: made, then its step pushed.
ModuleInstance* Drop(Project& project, const QString& path, const Vec3& at)
{
    const std::shared_ptr<Module> module = Module::GetModule(path);
    if (!module || !module->GetBasicConfig())
        return nullptr;
    auto* added
        = new ModuleInstance(project.Scene(), module, module->GetBasicConfig()->GetValDir(), Mat34::Translation(at));
    Undo::Push(new Undo::CreateTopLevelInstance(QStringLiteral("drop"), added));
    return added;
}

} // namespace

void TestProjectScene::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
}

// Every test's projects are gone by then: their instances hold the catalogue's modules.
void TestProjectScene::cleanupTestCase()
{
    m_demo.Close();
}

void TestProjectScene::ownsItsScene()
{
    Project project(QStringLiteral("NewProject"));
    QVERIFY(project.Room());
    QCOMPARE(project.Scene().GetRoom(), project.Room());
    // A new project's room hangs its lamp in the project's own scene.
    project.Clear(QStringLiteral("NewProject"));
    ModuleInstance* lamp = project.Room()->GetLamp();
    QVERIFY(lamp);
    QVERIFY(project.Scene().TopLevelInstances().contains(lamp));
    QCOMPARE(&lamp->Scene(), &project.Scene());
    QVERIFY(!project.IsModified());

    // A step on the scene's stack is a change of the project; undone, the project is as saved.
    QSignalSpy modified(&project, &Project::modifiedChanged);
    ModuleInstance* added = Drop(project, fixture::Bookcase, Vec3(1.0f, 1.0f, 0.0f));
    QVERIFY(added);
    // The undo deletes the instance: its id is kept here.
    const QUuid addedId = added->m_uuid;
    QCOMPARE(project.Scene().UndoStack().count(), 1);
    QVERIFY(project.IsModified());
    project.Scene().UndoStack().undo();
    QVERIFY(!project.IsModified());
    QCOMPARE(modified, QList<QList<QVariant>>({ { true }, { false } }));
    QVERIFY(!ModuleInstance::FindById(project.Scene(), addedId));
}

void TestProjectScene::twoProjectsSideBySide()
{
    WidgetWatch widgets;
    LogCapture log;
    Project first(QStringLiteral("First"));
    Project second(QStringLiteral("Second"));
    QVERIFY(first.Load(m_demo.ProjectPath()));
    auto third = std::make_unique<Project>(QStringLiteral("Third"));
    QVERIFY(third->Load(m_demo.ProjectPath()));
    QVERIFY(second.Load(m_demo.ProjectPath()));
    const int placed = PlacedCount(first.Scene());
    QVERIFY(placed > 0);

    // The same file gives each its own furniture: every instance, the mounted ones too, stands in
    // the scene that lists it and in no other.
    const std::vector<Project*> projects = { &first, &second, third.get() };
    for (Project* project : projects) {
        QCOMPARE(PlacedCount(project->Scene()), placed);
        QCOMPARE(project->Scene().AllInstances().size(), first.Scene().AllInstances().size());
        QVERIFY(project->Room()->GetLamp());
        QVERIFY(project->Scene().TopLevelInstances().contains(project->Room()->GetLamp()));
        for (const ModuleInstance* instance : project->Scene().AllInstances()) {
            QCOMPARE(&instance->Scene(), &project->Scene());
            for (const Project* other : projects) {
                if (other != project)
                    QVERIFY(!other->Scene().AllInstances().contains(instance));
            }
        }
    }

    // A module dropped into the second is the second's alone, and so is its step.
    const QByteArray firstBefore = FilledTree(first);
    const QList<ModuleInstance*> firstInstances = first.Scene().AllInstances();
    const int firstLit = ModuleInstance::CountLitLights(first.Scene());
    ModuleInstance* added = Drop(second, fixture::Bookcase, Vec3(4.5f, 2.0f, 0.0f));
    QVERIFY(added);
    const QUuid id = added->m_uuid;
    QCOMPARE(ModuleInstance::FindById(second.Scene(), id), added);
    QVERIFY(!ModuleInstance::FindById(first.Scene(), id));
    QVERIFY(!ModuleInstance::FindById(third->Scene(), id));
    QCOMPARE(PlacedCount(second.Scene()), placed + 1);
    QVERIFY(second.IsModified());
    QVERIFY(!first.IsModified() && !third->IsModified());
    QCOMPARE(first.Scene().UndoStack().count(), 0);
    QCOMPARE(third->Scene().UndoStack().count(), 0);

    // The third closed: the first and the second are whole, the second's step still undoable.
    third.reset();
    QCOMPARE(first.Scene().AllInstances(), firstInstances);
    QCOMPARE(FilledTree(first), firstBefore);
    QCOMPARE(ModuleInstance::FindById(second.Scene(), id), added);
    second.Scene().UndoStack().undo();
    QVERIFY(!ModuleInstance::FindById(second.Scene(), id));
    QCOMPARE(PlacedCount(second.Scene()), placed);
    second.Scene().UndoStack().redo();
    QVERIFY(ModuleInstance::FindById(second.Scene(), id));
    QCOMPARE(first.Scene().AllInstances(), firstInstances);

    // The second emptied for a new project: the first still holds all it held, its lamp lit.
    second.Clear(QStringLiteral("NewProject"));
    QCOMPARE(PlacedCount(second.Scene()), 0);
    QCOMPARE(second.Scene().UndoStack().count(), 0);
    QCOMPARE(first.Scene().AllInstances(), firstInstances);
    QCOMPARE(FilledTree(first), firstBefore);
    QVERIFY(first.Room()->GetLamp() && first.Room()->GetLamp()->IsLightOn());
    QCOMPARE(ModuleInstance::CountLitLights(first.Scene()), firstLit);
    QCOMPARE(widgets.Made(), QStringList());
}

void TestProjectScene::windowsToldBeforeTreeGoes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("told");
    QTest::newRow("a new project") << "new" << 1;
    QTest::newRow("another file opened") << "open" << 1;
    QTest::newRow("the default room read") << "default room" << 1;
    QTest::newRow("a file's furniture alone read") << "instances" << 1;
    QTest::newRow("a file that cannot be read") << "unreadable" << 0;
    QTest::newRow("the program closes") << "release" << 1;
    QTest::newRow("the project goes") << "delete" << 1;
}

// Windows that point into the tree or price the scene (the specification) close on
// aboutToReplaceTree: it comes once, while both are still whole.
void TestProjectScene::windowsToldBeforeTreeGoes()
{
    QFETCH(QString, change);
    QFETCH(int, told);
    LogCapture log;
    auto project = std::make_unique<Project>(QStringLiteral("NewProject"));
    QVERIFY(project->Load(m_demo.ProjectPath()));
    const Project* owner = project.get();
    const ValDir* tree = owner->Root();
    const QList<ModuleInstance*> instances = owner->Scene().AllInstances();
    QVERIFY(tree && !instances.isEmpty());
    int times = 0;
    const QMetaObject::Connection watch = connect(owner, &Project::aboutToReplaceTree, this, [&] {
        ++times;
        QCOMPARE(owner->Root(), tree);
        QCOMPARE(owner->Scene().AllInstances(), instances);
    });
    if (change == QLatin1String("new"))
        project->Clear(QStringLiteral("NewProject"));
    else if (change == QLatin1String("open"))
        QVERIFY(project->Load(m_demo.ProjectPath()));
    else if (change == QLatin1String("default room"))
        QVERIFY(project->Load(m_demo.ProjectPath(), Project::LoadKind::DefaultRoom));
    else if (change == QLatin1String("instances"))
        QVERIFY(project->Load(m_demo.ProjectPath(), Project::LoadKind::InstancesOnly));
    else if (change == QLatin1String("unreadable"))
        QVERIFY(!project->Load(m_demo.Folder().Path(QStringLiteral("none.tvp"))));
    else if (change == QLatin1String("release"))
        project->ReleaseTree();
    else
        project.reset();
    disconnect(watch);
    QCOMPARE(times, told);
    // A file that cannot be read costs the open project nothing.
    if (!told) {
        QCOMPARE(owner->Root(), tree);
        QCOMPARE(owner->Scene().AllInstances(), instances);
    }
}

void TestProjectScene::savesAndReadsWithoutView_data()
{
    QTest::addColumn<bool>("withCamera");
    QTest::newRow("the camera the view state holds") << true;
    QTest::newRow("a view state without a camera: none written") << false;
}

void TestProjectScene::savesAndReadsWithoutView()
{
    QFETCH(bool, withCamera);
    WidgetWatch widgets;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Project project(QStringLiteral("NewProject"));
    project.SetDealerFile(dir.filePath(QStringLiteral("dealer.info")));
    LogCapture log;

    // The demo file's furniture and room, read into the project's own scene.
    QVERIFY(project.Load(m_demo.ProjectPath()));
    const int placed = PlacedCount(project.Scene());
    QVERIFY(placed > 0);
    QVERIFY(project.Room()->GetLamp());
    const QByteArray roomRead = Bytes(m_demo.Project()->FindDir(QStringLiteral("Room")));
    QVERIFY(!roomRead.isEmpty());
    // What the file's view state held.
    QVERIFY(project.View().camera.eyeDist.has_value());

    // A module dropped into the scene, and the camera the window hands in.
    const std::shared_ptr<Module> module = Module::GetModule(fixture::Bookcase);
    QVERIFY(module && module->GetBasicConfig());
    auto* added = new ModuleInstance(project.Scene(), module, module->GetBasicConfig()->GetValDir(),
                                     Mat34::Translation(Vec3(4.5f, 2.0f, 0.0f)));
    const QUuid id = added->m_uuid;
    ViewState shown;
    if (withCamera) {
        shown.camera.eyeLoc = Vec3(1.25f, -2.5f, 1.75f);
        shown.camera.targetLoc = Vec3(3.0f, 1.5f, 0.75f);
        shown.camera.pitchAngle = 0.375f;
        shown.camera.headAngle = -1.125f;
        shown.camera.eyeDist = 6.5f;
    }
    shown.projType = 3;
    shown.renderMode = 1;
    project.SetView(shown);

    const QString path = dir.filePath(QStringLiteral("saved.tvp"));
    QString reason;
    QVERIFY2(project.Save(path, &reason), qPrintable(reason));
    const std::unique_ptr<ValDir> saved(ProjectFile::Load(path));
    QVERIFY(saved);
    const CameraState written = CameraState::Read(saved->FindDir(QStringLiteral("View")));
    QCOMPARE(Show(written), Show(shown.camera));
    QCOMPARE(saved->FindDir(QStringLiteral("View"))->GetInt(QStringLiteral("projType"), -1), 3);
    const ValDir* instances = saved->FindDir(QStringLiteral("Instances"));
    QVERIFY(instances && instances->FindDir(id.toString()));
    QCOMPARE(Bytes(saved->FindDir(QStringLiteral("Room"))), roomRead);

    // Read again into an emptied scene: the furniture, the room and the view state come back.
    project.Clear(QStringLiteral("NewProject"));
    QCOMPARE(PlacedCount(project.Scene()), 0);
    QVERIFY(!project.View().camera.eyeDist.has_value());
    QVERIFY(project.Load(path));
    QCOMPARE(PlacedCount(project.Scene()), placed + 1);
    const ModuleInstance* back = ModuleInstance::FindById(project.Scene(), id);
    QVERIFY(back);
    QCOMPARE(back->m_worldTransform.GetTranslation().x, 4.5f);
    QCOMPARE(Show(project.View().camera), Show(shown.camera));
    QCOMPARE(project.View().projType, 3);
    QVERIFY(project.Room()->GetLamp());
    // The room as read back, written once more.
    const QString again = dir.filePath(QStringLiteral("again.tvp"));
    QVERIFY2(project.Save(again, &reason), qPrintable(reason));
    const std::unique_ptr<ValDir> savedAgain(ProjectFile::Load(again));
    QVERIFY(savedAgain);
    QCOMPARE(Bytes(savedAgain->FindDir(QStringLiteral("Room"))), roomRead);

    // No widget took part.
    QCOMPARE(widgets.Made(), QStringList());
}

// A file whose place of a piece of furniture and room size cannot be used: the project reads it
// with the furniture at the origin and the default room, and keeps for the user what it put in
// their place; the view state comes as stored, for the window's camera to judge. Saved, the file
// holds what is shown and reads back with nothing to tell; a cleared project keeps nothing.
void TestProjectScene::damagedValuesRecordedAndSavedAsShown()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::unique_ptr<ValDir> tree(m_demo.Project()->Clone(nullptr));
    ValDir* first = tree->FindDir(QStringLiteral("Instances"))->GetFirstChildDir();
    QVERIFY(first);
    const QString firstModule = first->GetUnicodeString(QStringLiteral("module"), QString());
    first->SetBinary(QStringLiteral("transform"), fixture::PackFloats({ 1, 0, 0, nan, 0, 1, 0, 1, 0, 0, 1, 0 }));
    tree->FindDir(QStringLiteral("Room"))
        ->SetBinary(QStringLiteral("box"), fixture::PackFloats({ 0, 0, 0, 1e30f, nan, 2.8f }));
    tree->FindDir(QStringLiteral("View"))
        ->SetBinary(QStringLiteral("m_targetLoc"), fixture::PackFloats({ nan, nan, nan }));
    const QString damaged = dir.filePath(QStringLiteral("damaged.tvp"));
    QVERIFY(ProjectFile::Save(damaged, tree.get()));

    Project project(QStringLiteral("NewProject"));
    project.SetDealerFile(dir.filePath(QStringLiteral("dealer.info")));
    LogCapture log;
    QVERIFY(project.Load(damaged));
    const QString text = project.Scene().Repairs().Text();
    QVERIFY2(text.contains(QStringLiteral("поставлена без поворота в начало координат:\n\n") + firstModule
                 + QStringLiteral(" — 1 шт.")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Размеры комнаты в файле повреждены")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("камер")));
    const Box box = project.Room()->GetBox();
    QCOMPARE(box.max - box.min, Vec3(6.0f, 3.5f, 2.8f));
    QVERIFY(project.View().camera.targetLoc && std::isnan(project.View().camera.targetLoc->x));
    // Nothing changed until the user saves.
    QVERIFY(!project.IsModified());

    ViewState view = project.View();
    view.camera = CameraState();
    project.SetView(view);
    const QString saved = dir.filePath(QStringLiteral("saved.tvp"));
    QVERIFY(project.Save(saved));
    project.Clear(QStringLiteral("NewProject"));
    QVERIFY(project.Scene().Repairs().IsEmpty());
    QVERIFY(project.Load(saved));
    QVERIFY2(project.Scene().Repairs().IsEmpty(), qPrintable(project.Scene().Repairs().Text()));
    QCOMPARE(project.Room()->GetBox().max - project.Room()->GetBox().min, Vec3(6.0f, 3.5f, 2.8f));
}

void TestProjectScene::ownValuesAreSteps()
{
    // The order, the discount and the options are steps on the scene's stack, as the furniture's
    // are: undone, the project is as read, a value the file lacked missing again; redone, as
    // edited. A value written back as it is makes no step, the discount's box held down one.
    Project project(QStringLiteral("Values"));
    QVERIFY(project.Load(m_demo.ProjectPath()));
    QUndoStack& stack = project.Scene().UndoStack();
    // As a file that has no metro station: the fixture made past the project.
    const_cast<ValDir*>(project.Root())->RemoveValue(QLatin1String(tvp::order_keys::Metro));
    const QByteArray read = FilledTree(project);
    QSignalSpy changed(&project, &Project::changed);

    OrderRecord order = OrderRecord::Read(project.Root());
    order.customer = QStringLiteral("Петров");
    order.metro = QStringLiteral("Сокол");
    const QList<QLatin1String> keys = { tvp::order_keys::Customer, tvp::order_keys::Metro };
    project.SetOrder(order, keys);
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.text(0), QStringLiteral("Данные заказа"));
    QVERIFY(project.IsModified());
    project.SetOrder(order, keys);
    QCOMPARE(stack.count(), 1);
    // Each press is told, though the steps merge: what was decided about the project before no
    // longer holds.
    const int told = changed.count();
    for (const double percent : { 11.0, 12.0, 13.0 })
        project.SetDiscount(percent);
    QCOMPARE(stack.count(), 2);
    QCOMPARE(changed.count() - told, 3);
    ValDir options(nullptr, QStringLiteral("Options"));
    options.SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Салон"));
    order.notes = QStringLiteral("позвонить");
    project.SetOrderAndOptions(order, { tvp::order_keys::Notes }, options);
    QCOMPARE(stack.count(), 3);
    QCOMPARE(stack.text(2), QStringLiteral("Параметры проекта"));
    const QByteArray edited = FilledTree(project);

    while (stack.canUndo())
        stack.undo();
    QVERIFY(!project.IsModified());
    QCOMPARE(FilledTree(project), read);
    QVERIFY(!project.Root()->HasValue(QLatin1String(tvp::order_keys::Metro)));
    while (stack.canRedo())
        stack.redo();
    QCOMPARE(FilledTree(project), edited);
    QCOMPARE(project.Root()->GetFloat(QStringLiteral("discount"), 0.0f), 13.0f);

    // What a window filled in by itself becomes where the project starts: its steps leave the
    // stack, what they did stays.
    project.MarkSaved();
    const int start = stack.index();
    project.SetDiscount(9.0);
    order.customer = QStringLiteral("Сидоров");
    project.SetOrder(order, keys);
    project.TakeAsStart(start);
    QCOMPARE(stack.count(), start);
    QVERIFY(!project.IsModified());
    QCOMPARE(project.Root()->GetFloat(QStringLiteral("discount"), 0.0f), 9.0f);
    QCOMPARE(OrderRecord::Read(project.Root()).customer, QStringLiteral("Сидоров"));

    // A restored copy: no step leads back to the file.
    project.MarkChanged();
    QVERIFY(project.IsModified());
    stack.undo();
    QVERIFY(project.IsModified());
}

void TestProjectScene::everyOrderValueIsAStep_data()
{
    // Every value of the order record, as the record's own tables name them.
    QTest::addColumn<QString>("key");
    for (const QLatin1String key : OrderRecord::Keys())
        QTest::newRow(key.data()) << QString(key);
}

void TestProjectScene::everyOrderValueIsAStep()
{
    // The order as a window hands it back with one value changed: one step, the project marked,
    // and the record no longer equal to what the window was shown, so that the window's OK counts
    // as an edit; handed back unchanged, no step.
    QFETCH(QString, key);
    Project project(QStringLiteral("Order"));
    QVERIFY(project.Load(m_demo.ProjectPath()));
    QUndoStack& stack = project.Scene().UndoStack();
    const OrderRecord shown = OrderRecord::Read(project.Root());
    project.SetOrder(shown, OrderRecord::Keys());
    QCOMPARE(stack.count(), 0);
    QVERIFY(!project.IsModified());

    // The value changed in a copy of the tree, as its type is stored.
    ValDir tree(nullptr, QStringLiteral("root"));
    shown.Write(&tree);
    if (ValDir* services = tree.FindDir(key)) {
        services->SetInt(QStringLiteral("Сборка кухни"), 3);
    } else {
        QVERIFY(tree.HasValue(key));
        Val& value = tree.GetValue(key);
        switch (value.type) {
        case ValInt:
            value.SetInt(value.GetInt() + 3);
            break;
        case ValFloat:
            value.SetFloat(value.GetFloat() + 3.0f);
            break;
        case ValBinary:
            value.SetBinary(value.Bytes() + QByteArray("png"));
            break;
        default:
            value.SetUnicodeString(value.GetUnicodeString() + QStringLiteral("7"));
            break;
        }
    }
    const OrderRecord edited = OrderRecord::Read(&tree);
    QVERIFY(!(edited == shown));
    project.SetOrder(edited, OrderRecord::Keys());
    QCOMPARE(stack.count(), 1);
    QVERIFY(project.IsModified());
    QVERIFY(OrderRecord::Read(project.Root()) == edited);
    project.SetOrder(edited, OrderRecord::Keys());
    QCOMPARE(stack.count(), 1);
    stack.undo();
    QVERIFY(!project.IsModified());
    QVERIFY(OrderRecord::Read(project.Root()) == shown);
}

void TestProjectScene::changeBeyondItsKeysIsKept()
{
    // A change that touches a value beyond the keys it names, here and in "Options", is a fault of
    // its maker, which the soft check tells; what it changed is still a step, undone with the rest,
    // never left unmarked to be dropped at the close.
    Project project(QStringLiteral("Beyond"));
    QVERIFY(project.Load(m_demo.ProjectPath()));
    QUndoStack& stack = project.Scene().UndoStack();
    // The faulty maker writes past the project's read-only hand-out.
    ValDir* root = const_cast<ValDir*>(project.Root());
    const QByteArray read = Bytes(root);
    const QString customer = root->GetUnicodeString(QLatin1String(tvp::order_keys::Customer), QString());
    auto step = std::make_unique<Undo::ChangeProjectValues>(project, QStringLiteral("Данные заказа"),
        std::vector<Undo::ChangeProjectValues::Part>{{QString(), {QLatin1String(tvp::order_keys::Notes)}}});
    root->SetUnicodeString(QLatin1String(tvp::order_keys::Customer), QStringLiteral("Другой"));
    root->SetInt(QStringLiteral("addedBeyond"), 5);
    root->FindDir(QStringLiteral("Options"))->SetUnicodeString(QStringLiteral("orgName"), QStringLiteral("Другой салон"));
    QVERIFY(step->TakeAfter());
    QVERIFY(tvpCheckFailed());
    Undo::Push(step.release());
    QVERIFY(project.IsModified());
    const QByteArray edited = Bytes(root);
    stack.undo();
    QCOMPARE(Bytes(root), read);
    QCOMPARE(root->GetUnicodeString(QLatin1String(tvp::order_keys::Customer), QString()), customer);
    stack.redo();
    QCOMPARE(Bytes(root), edited);
}

// A copy's tree is taken on the window's thread with the furniture's entries left for the copy
// writer, which writes them later while the user goes on editing: whatever the edits in between
// (moves, turns, colours, elements and modules deleted or added, undo and redo), the copy is
// byte for byte what a save wrote when it was taken, and a copy taken after them what a save
// writes then.
void TestProjectScene::copyHoldsTheStateItWasTakenIn()
{
    Project project(QStringLiteral("Copied"));
    QVERIFY(project.Load(m_demo.ProjectPath()));
    SceneManager& scene = project.Scene();
    QUndoStack& stack = scene.UndoStack();
    // Looked up at each edit: a deleted piece comes back from its undo as a new object.
    const auto withElement = [&scene]() -> ModuleInstance* {
        for (ModuleInstance* instance : scene.TopLevelInstances()) {
            for (ModuleInstance* child : std::as_const(instance->m_children)) {
                if (instance->m_persistent && child)
                    return instance;
            }
        }
        return nullptr;
    };
    ModuleInstance* dropped = nullptr;
    const std::vector<std::pair<const char*, std::function<bool()>>> edits = {
        {"a move", [&]() {
             ModuleInstance* moved = withElement();
             return moved
                 && scene.MoveModuleTo(moved, Mat34::Translation(Vec3(0.25f, 0.5f, 0.0f)) * moved->m_worldTransform);
         }},
        {"a turn", [&]() {
             ModuleInstance* turned = withElement();
             return turned && scene.MoveModuleTo(turned, turned->m_worldTransform * Mat34::RotationZ(0.5f));
         }},
        {"a colour", [&]() {
             // The first material group that offers another material, on a piece or an element.
             for (ModuleInstance* coloured : scene.AllInstances()) {
                 for (const QString& group : coloured->m_matGroups.keys()) {
                     const QString next = coloured->NextMaterialOfGroup(group);
                     if (next == coloured->GetGroupMaterial(group))
                         continue;
                     const std::unique_ptr<ValDir> config(coloured->GetConfig(nullptr));
                     config->FindDir(QStringLiteral("MatGroups"))->SetUnicodeString(group, next);
                     return scene.ApplyMaterialConfig(coloured, config.get(), next);
                 }
             }
             return false;
         }},
        {"an element deleted", [&]() {
             // The first whose slot may stay empty; a refused one is left as it was.
             const QList<ModuleInstance*> all = scene.AllInstances();
             for (ModuleInstance* gone : all) {
                 if (gone->m_pParent && scene.DeleteInstance(gone, Undo::Step::DeleteElement))
                     return true;
             }
             return false;
         }},
        {"a module deleted", [&]() {
             ModuleInstance* gone = withElement();
             return gone && scene.DeleteInstance(gone, Undo::Step::DeleteModule);
         }},
        {"a module added", [&]() {
             dropped = Drop(project, fixture::Bookcase, Vec3(1.5f, 1.0f, 0.0f));
             return dropped != nullptr;
         }},
        {"undo", [&]() { stack.undo(); return true; }},
        {"undo again", [&]() { stack.undo(); return true; }},
        {"undo a third time", [&]() { stack.undo(); return true; }},
        {"redo", [&]() { stack.redo(); return true; }},
    };
    const auto whole = [](Project::Copy& copy) {
        copy.instances->WriteTo(copy.tree->FindDir(QString(ProjectFile::Instances)));
        return Bytes(copy.tree.get());
    };
    for (const auto& [what, make] : edits) {
        Project::Copy before = project.TakeCopy(project.View());
        QVERIFY(before.tree && before.instances);
        const QByteArray saved = FilledTree(project);
        QVERIFY2(make(), what);
        QVERIFY2(whole(before) == saved, what);
        Project::Copy after = project.TakeCopy(project.View());
        const QByteArray copied = whole(after);
        QVERIFY2(copied == FilledTree(project), what);
        QVERIFY2(copied != saved, what);
    }

    // The same through the copy writer, its entries written on its thread while every piece goes:
    // the copy's file holds the bytes a save wrote when it was taken.
    tvp::recovery::Hold hold;
    QString reason;
    QVERIFY2(tvp::recovery::Claim(QStringLiteral("Copied"), &hold, &reason), qPrintable(reason));
    const auto removed = qScopeGuard([&hold]() { tvp::recovery::Remove(&hold); });
    Project::Copy copy = project.TakeCopy(project.View());
    const QByteArray saved = tvp::recovery::Serialize(project.FillTree(), &reason);
    QVERIFY2(!saved.isEmpty(), qPrintable(reason));
    CopyWriter::Result written;
    CopyWriter writer([&written](const CopyWriter::Result& result) { written = result; });
    writer.Post({hold.path, std::move(copy.tree), tvp::recovery::Note(), std::move(copy.instances)});
    const QList<ModuleInstance*> pieces = scene.TopLevelInstances();
    for (ModuleInstance* piece : pieces) {
        if (piece->m_persistent)
            QVERIFY(scene.DeleteInstance(piece, Undo::Step::DeleteModule));
    }
    QCOMPARE(PlacedCount(scene), 0);
    writer.Wait();
    QVERIFY2(written.written, qPrintable(written.reason));
    QFile file(hold.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == saved);
}

QTEST_MAIN(TestProjectScene)
#include "test_project_scene.moc"
