/*
 * Opens the demo project, loads its room into a new scene and checks that the overlap detector has
 * nothing to say. Every text the detector emits through textChanged is collected into a list, and
 * that list must stay empty. Posted events are delivered before the results are read. Found() must
 * be empty, and so must Pieces().
 */
#include "demo_project_fixture.h"
#include "log_capture.h"

#include "def_room.h"
#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "scene_overlaps.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// The example project we ship stands apart (chairs pushed under the dining table, the wall cabinet
// hung over nothing, a door and a drawer open): opened, nothing is told and nothing marked.
class TestProjectOverlaps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exampleProjectStandsApart();
};

void TestProjectOverlaps::exampleProjectStandsApart()
{
    fixture::DemoProject demo;
    QVERIFY2(demo.Open(), qPrintable(demo.Error()));
    {
        SceneManager scene;
        QStringList told;
        QObject context;
        // The connection belongs to context, which is destroyed before told, so the lambda never
        // writes to a list that is gone.
        connect(&scene.Overlaps(), &SceneOverlaps::textChanged, &context, [&told](const QString& text) { told << text; });
        std::shared_ptr<DefaultRoom> room;
        {
            // Messages logged while the room and project load are captured for this block only.
            LogCapture quiet;
            room = std::make_shared<DefaultRoom>(&scene);
            scene.SetRoom(room);
            std::unique_ptr<ValDir> project = demo.PlaceProject(scene);
            QVERIFY(project);
            room->Load(project->FindDir(QStringLiteral("Room")));
        }
        QVERIFY(scene.TopLevelInstances().size() > 5);
        // Delivers events that loading posted, so that queued overlap work has run before Found()
        // is read.
        QCoreApplication::sendPostedEvents();
        QString found;
        // Each overlap is written as "inside/other ", with "walls" when other is null, so a
        // failure prints the pairs by file name.
        for (const SceneOverlaps::Overlap& o : scene.Overlaps().Found()) {
            found += o.inside->m_pModule->GetFileName() + QLatin1Char('/')
                + (o.other ? o.other->m_pModule->GetFileName() : QStringLiteral("walls")) + QLatin1Char(' ');
        }
        QVERIFY2(found.isEmpty(), qPrintable(found));
        QVERIFY(scene.Overlaps().Pieces().isEmpty());
        QCOMPARE(told, QStringList());
        demo.Close();
        scene.SetRoom(nullptr);
    }
}

QTEST_MAIN(TestProjectOverlaps)
#include "test_project_overlaps.moc"
