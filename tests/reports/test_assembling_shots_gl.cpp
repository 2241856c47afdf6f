/*
 * Tests drive the assembling-shots window against one real OpenGL test view, 320 by 200, which is
 * shown once before all tests and destroyed before the demo project closes. Paint swaps what the
 * view draws, so each shot taken afterwards holds a known solid colour. The tests check four
 * things: that only one window is open at a time, that Ready hands the shots to the callback, that
 * closing or a reports reset hands nothing on, and how top-level instances are numbered when a
 * window is created. cleanup resets reports state, clears the scene and resets scene state after
 * every test, so each test starts with no window open.
 */
#include "demo_project_fixture.h"
#include "gl_harness.h"

#include "assembling_shots_widget.h"
#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "reports_state.h"
#include "scene_state.h"
#include "valdir.h"

#include <QOpenGLFunctions>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The assembling shots window over a real OpenGL view: the mode flag, one window at a time, the
// shots in order at the view's size, the numbers given at creation.
class TestAssemblingShotsGl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void readyHandsShotsOn();
    void closeHandsNothingOn_data();
    void closeHandsNothingOn();
    void destructionEndsTheMode();
    void numbersAtCreation();

private:
    // The colour is captured by value, so the closure stays valid after this call; the tests later
    // read pixel (10, 10) of a shot to tell which paint was active when it was taken.
    void Paint(const QColor& colour)
    {
        m_view->SetPaint([colour] {
            QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.0f);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        });
    }

    fixture::DemoProject m_demo;
    SceneManager m_scene;
    std::unique_ptr<GlTestWidget> m_view;
};

void TestAssemblingShotsGl::initTestCase()
{
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
    m_view = std::make_unique<GlTestWidget>();
    m_view->resize(320, 200);
    // The view must be shown and ready before any test runs, because the shots are read from it.
    QVERIFY(m_view->ShowAndWait());
}

void TestAssemblingShotsGl::cleanupTestCase()
{
    m_view.reset();
    m_demo.Close();
}

void TestAssemblingShotsGl::cleanup()
{
    // A window left open by a test is deleted here, as the "library reset" row of
    // closeHandsNothingOn shows.
    ResetReportsState();
    m_scene.Clear();
    ResetSceneState();
}

void TestAssemblingShotsGl::readyHandsShotsOn()
{
    QList<QImage> received;
    int calls = 0;
    QPointer<MakeAssemblingShotsWidget> window
        = MakeAssemblingShotsWidget::Run(m_scene, m_view.get(), [&](const QList<QImage>& shots) {
              received = shots;
              ++calls;
              // The mode is over before the list opens.
              QVERIFY(!MakeAssemblingShotsWidget::IsOpen());
          });
    QVERIFY(window);
    QVERIFY(MakeAssemblingShotsWidget::IsOpen());
    // The opener is told once when the mode ends, before the shots are handed on.
    QSignalSpy ended(window.data(), &MakeAssemblingShotsWidget::modeEnded);
    // This checks the order of signals: when Ready is clicked, modeEnded has already been emitted
    // exactly once.
    connect(window.data(), &MakeAssemblingShotsWidget::doneButtonClicked, this, [&ended] { QCOMPARE(ended.size(), 1); });
    QCOMPARE(window->windowTitle(), QStringLiteral("Assembling shots"));
    QVERIFY(window->windowFlags() & Qt::Tool);
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);

    // No second window while one is open.
    QVERIFY(!MakeAssemblingShotsWidget::Run(m_scene, m_view.get(), {}));
    QVERIFY(window->isVisible());

    auto buttons = window->findChildren<QPushButton*>();
    // findChildren's order is relied on here: index 0 must be "Add shot" and index 1 "Ready".
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("Add shot"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Ready"));
    // Red, then blue for two clicks, gives the shots red, blue, blue, so the last two images must
    // be equal.
    Paint(Qt::red);
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    Paint(Qt::blue);
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QCOMPARE(window->GetShots().size(), 3);

    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(calls, 1);
    QVERIFY(!MakeAssemblingShotsWidget::IsOpen());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(received.size(), 3);
    // Shots are sized in device pixels, so at a ratio of 2 the 320 by 200 view gives 640 by 400.
    const QSize size = m_view->size() * m_view->devicePixelRatio();
    for (const QImage& shot : std::as_const(received)) {
        QCOMPARE(shot.size(), size);
        QCOMPARE(shot.format(), QImage::Format_RGB32);
    }
    QCOMPARE(QColor(received.at(0).pixel(10, 10)), QColor(Qt::red));
    QCOMPARE(QColor(received.at(1).pixel(10, 10)), QColor(Qt::blue));
    QCOMPARE(received.at(1), received.at(2));

    // A finished window is freed; the next command makes a new one.
    QTRY_VERIFY(!window);
    QPointer<MakeAssemblingShotsWidget> next = MakeAssemblingShotsWidget::Run(m_scene, m_view.get(), {});
    QVERIFY(next);
    QVERIFY(next->GetShots().isEmpty());
    // Deleting the window directly, without closing it, must also end the mode.
    delete next;
    QVERIFY(!MakeAssemblingShotsWidget::IsOpen());
}

// The user closes the window, or the library's reset deletes one left open between tests.
void TestAssemblingShotsGl::closeHandsNothingOn_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("closed") << false;
    QTest::newRow("library reset") << true;
}

void TestAssemblingShotsGl::closeHandsNothingOn()
{
    QFETCH(bool, reset);
    int calls = 0;
    QPointer<MakeAssemblingShotsWidget> window
        = MakeAssemblingShotsWidget::Run(m_scene, m_view.get(), [&](const QList<QImage>&) { ++calls; });
    QVERIFY(window);
    window->AddAssemblingShot();
    if (reset) {
        ResetReportsState();
        // A reset deletes the window at once, so the pointer is already null; a close may free it
        // later, which is why QTRY_VERIFY follows.
        QVERIFY(!window);
    } else {
        QVERIFY(window->close());
    }
    QVERIFY(!MakeAssemblingShotsWidget::IsOpen());
    QTRY_VERIFY(!window);
    QCOMPARE(calls, 0);
    // The next command opens a window again.
    QVERIFY(MakeAssemblingShotsWidget::Run(m_scene, m_view.get(), {}));
}

void TestAssemblingShotsGl::destructionEndsTheMode()
{
    {
        // The window has no parent and delete-on-close is turned off, so only leaving this scope
        // destroys it.
        MakeAssemblingShotsWidget window(nullptr, m_scene, m_view.get());
        QVERIFY(MakeAssemblingShotsWidget::IsOpen());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QVERIFY(!MakeAssemblingShotsWidget::IsOpen());

    // A view that went first gives no shot and no crash.
    auto view = std::make_unique<GlTestWidget>();
    MakeAssemblingShotsWidget window(nullptr, m_scene, view.get());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // The view is destroyed before the shot is taken, so the window must add nothing and must not
    // crash.
    view.reset();
    window.AddAssemblingShot();
    QVERIFY(window.GetShots().isEmpty());
}

void TestAssemblingShotsGl::numbersAtCreation()
{
    std::unique_ptr<ValDir> project = m_demo.LoadProject();
    ModuleInstance::LoadProjectInstances(m_scene, project->FindDir(QStringLiteral("Instances")));
    QVERIFY(m_scene.TopLevelInstances().size() >= 2);
    for (ModuleInstance* instance : m_scene.TopLevelInstances())
        instance->m_reportNumber = 0;
    MakeAssemblingShotsWidget window(nullptr, m_scene, m_view.get());
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    int expected = 1;
    for (ModuleInstance* instance : m_scene.TopLevelInstances()) {
        // Numbered instances must count 1, 2, … in TopLevelInstances order, with zeros skipped:
        // numbers 1, 0, 2 leave expected at 3, and expected > 2 requires at least two numbered
        // instances.
        if (instance->m_reportNumber != 0)
            QCOMPARE(instance->m_reportNumber, expected++);
    }
    QVERIFY(expected > 2);
}

QTEST_MAIN(TestAssemblingShotsGl)
#include "test_assembling_shots_gl.moc"
