#include "demo_project_fixture.h"
#include "log_capture.h"

#include "def_room.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "project.h"
#include "project_file.h"
#include "scene_manager.h"
#include "valdir.h"
#include "view_state.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>
#include <optional>
#include <type_traits>

// The open project with no window and no view: it owns the scene manager (the one g_sceneManager
// names) and the room, reads a file's furniture, room and view state into them, and writes back
// what they hold, with the camera of its view state.
class TestProjectScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownsItsScene();
    void savesAndReadsWithoutView_data();
    void savesAndReadsWithoutView();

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

int PlacedCount()
{
    int count = 0;
    for (const ModuleInstance* instance : std::as_const(g_topLevelInstances))
        count += instance->m_persistent ? 1 : 0;
    return count;
}

} // namespace

void TestProjectScene::init()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
}

void TestProjectScene::cleanup()
{
    m_demo.Close();
}

void TestProjectScene::ownsItsScene()
{
    QUndoStack stack;
    {
        Project project(&stack, QStringLiteral("NewProject"));
        QCOMPARE(g_sceneManager, &project.Scene());
        QVERIFY(project.Room());
        QCOMPARE(project.Scene().GetRoom(), project.Room());
    }
    QVERIFY(!g_sceneManager);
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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QUndoStack stack;
    Project project(&stack, QStringLiteral("NewProject"));
    project.SetDealerFile(dir.filePath(QStringLiteral("dealer.info")));
    LogCapture log;

    // The demo file's furniture and room, read into the project's own scene.
    QVERIFY(project.Load(m_demo.ProjectPath()));
    const int placed = PlacedCount();
    QVERIFY(placed > 0);
    QVERIFY(project.Room()->GetLamp());
    const QByteArray roomRead = Bytes(m_demo.Project()->FindDir(QStringLiteral("Room")));
    QVERIFY(!roomRead.isEmpty());
    // What the file's view state held.
    QVERIFY(project.View().camera.eyeDist.has_value());

    // A module dropped into the scene, and the camera the window hands in.
    const std::shared_ptr<Module> module = Module::GetModule(fixture::Bookcase);
    QVERIFY(module && module->GetBasicConfig());
    auto* added = new ModuleInstance(module, module->GetBasicConfig()->GetValDir(),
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
    QCOMPARE(PlacedCount(), 0);
    QVERIFY(!project.View().camera.eyeDist.has_value());
    QVERIFY(project.Load(path));
    QCOMPARE(PlacedCount(), placed + 1);
    const ModuleInstance* back = ModuleInstance::FindById(id);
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
    QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
}

QTEST_GUILESS_MAIN(TestProjectScene)
#include "test_project_scene.moc"
