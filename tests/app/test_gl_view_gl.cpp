#include "demo_scene.h"
#include "log_capture.h"

#include "central_widget.h"
#include "gl_font.h"
#include "gl_view.h"
#include "instance_animation.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "program_globals.h"
#include "renderer.h"
#include "scoped_gl_context.h"
#include "tvp_utils_gl.h"
#include "undo_transform_instance.h"
#include "valdir.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QButtonGroup>
#include <QImage>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <GL/gl.h>

#include <memory>

namespace {

int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y) & 0xffffffu);
    }
    return int(colours.size());
}

// Share of the sampled pixels that differ between two pictures of one size.
double Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    int differ = 0;
    int total = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            ++total;
            if ((a.pixel(x, y) & 0xffffffu) != (b.pixel(x, y) & 0xffffffu))
                ++differ;
        }
    }
    return total ? double(differ) / total : 0.0;
}

// Counts the paint events a widget receives while it lives, and its timer events: the view's
// own timer, which ticks every 33 ms, is the only one it has.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { m_widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }

    int Count() const { return m_count; }
    int Ticks() const { return m_ticks; }
    // Ticks since the last paint.
    int QuietTicks() const { return m_quietTicks; }
    void Reset() { m_count = m_ticks = m_quietTicks = 0; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget)
            return false;
        if (event->type() == QEvent::Paint) {
            ++m_count;
            m_quietTicks = 0;
        } else if (event->type() == QEvent::Timer) {
            ++m_ticks;
            ++m_quietTicks;
        }
        return false;
    }

private:
    QWidget* m_widget;
    int m_count = 0;
    int m_ticks = 0;
    int m_quietTicks = 0;
};

} // namespace

// The program's 3D view in the real main window over the demo project: its one-time OpenGL
// set-up, the frame, the render-mode and projection buttons, the preview.
class TestGlViewGl : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        // Settings of this test alone, which it clears.
        QCoreApplication::setOrganizationName(QStringLiteral("Tovel"));
        QCoreApplication::setApplicationName(QStringLiteral("test_gl_view_gl"));
        tvp::PrepareOpenGl(0);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void setUpRunsOnceInInitializeGl();
    void frameShowsTheRoom_data();
    void frameShowsTheRoom();
    void renderModeButtons_data();
    void renderModeButtons();
    void projectionButtons_data();
    void projectionButtons();
    void previewIs250PixelsWide();
    void documentGrabHasNoScreenMarks();
    void suspendedPaintingDrawsNothing();
    void paintPausesNestAndRedraw();
    void cameraModesFollowTheMouse_data();
    void cameraModesFollowTheMouse();
    void timerTicksAnimations();
    void statisticsOverlay();
    void sceneSignalsReachTheView();
    void glErrorsAreLoggedByName_data();
    void glErrorsAreLoggedByName();

private:
    QImage Frame() const { return m_view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    QAbstractButton* ButtonOf(QButtonGroup* group, int id) const { return group->button(id); }

    std::unique_ptr<LogCapture> m_setUpLog;
    std::unique_ptr<MainWindow> m_window;
    GLView* m_view = nullptr;
    CentralWidget* m_central = nullptr;
    fixture::DemoScene m_demo;
    bool m_initializedBeforeShow = true;
};

void TestGlViewGl::initTestCase()
{
    QVERIFY(tvp::IsOpenGlAvailable());
    QSettings().clear();
    m_setUpLog = std::make_unique<LogCapture>();
    m_window = std::make_unique<MainWindow>();
    m_view = m_window->GetGLView();
    QVERIFY(m_view);
    m_central = qobject_cast<CentralWidget*>(m_window->centralWidget());
    QVERIFY(m_central);
    m_initializedBeforeShow = GLView::IsGlStateInitialized();
    QVERIFY2(m_demo.Open(m_view->GetSceneManager(), m_view->GetTextureWorker(), m_view->GetRoom()),
        qPrintable(m_demo.Error()));
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(QTest::qWaitFor([this] { return GLView::IsGlStateInitialized(); }));
}

void TestGlViewGl::cleanupTestCase()
{
    m_demo.Close();
    m_window.reset();
    m_setUpLog.reset();
    QSettings().clear();
}

void TestGlViewGl::init()
{
    m_view->SetRenderMode(RenderRealistic);
    m_central->ColorModeButton(0)->setChecked(true);
    m_view->ResetCamera(true);
}

void TestGlViewGl::setUpRunsOnceInInitializeGl()
{
    // Nothing of OpenGL is set up before the widget has its context.
    QVERIFY(!m_initializedBeforeShow);
    QCOMPARE(m_setUpLog->Count(QStringLiteral("GL_RENDERER = ")), 1);
    QCOMPARE(m_setUpLog->Count(QStringLiteral("Инициализация OpenGL")), 1);
    const unsigned font = g_currentFont;
    QVERIFY(font != 0);

    LogCapture again;
    {
        ScopedGlContext gl(m_view);
        QVERIFY(gl.IsValid());
        m_view->InitializeGLState();
        // Two different lighting switches, both on in the view's context.
        GLint localViewer = 0;
        GLint twoSide = 0;
        glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
        glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
        QCOMPARE(localViewer, 1);
        QCOMPARE(twoSide, 1);
    }
    QVERIFY(again.Lines().isEmpty());
    QCOMPARE(g_currentFont, font);
}

void TestGlViewGl::frameShowsTheRoom_data()
{
    QTest::addColumn<QSizeF>("floor");
    QTest::newRow("the default room") << QSizeF(6.0, 3.5);
    QTest::newRow("a showroom of 27 × 261 m") << QSizeF(27.0, 261.0);
    QTest::newRow("a showroom of 261 × 27 m") << QSizeF(261.0, 27.0);
}

void TestGlViewGl::frameShowsTheRoom()
{
    // The default "options/shadowQuality" casts shadows; the frame still lands in the widget.
    QVERIFY(m_view->GetRoom()->ShadowsEnabled());
    const QImage frame = Frame();
    QVERIFY2(DistinctColours(frame) > 50, qPrintable(QString::number(DistinctColours(frame))));

    // Each fixed view frames the room: it fills the view but for a thin margin of the white clear
    // colour, the room's corners project inside it and what lies within them is drawn. A
    // showroom as long as a hall is framed from far off, and drawn all the same.
    QFETCH(QSizeF, floor);
    // Sized as the room dialog sizes it: the box, and the lamp hung in its middle.
    const auto resize = [this](const Box& box) {
        ScopedGlContext gl(m_view);
        const bool taken = m_view->GetRoom()->SetBox(box);
        m_view->GetRoom()->PlaceLampInstance();
        return taken;
    };
    const Box before = m_view->GetRoom()->GetBox();
    QVERIFY(resize(Box(Vec3(0.0f), Vec3(float(floor.width()), float(floor.height()), 3.0f))));
    const auto restore = qScopeGuard([&resize, before]() { resize(before); });
    for (const ViewType type : { ViewType::Top, ViewType::Front, ViewType::Left }) {
        m_view->SetViewType(type, true);
        const QImage shown = Frame();
        const Camera& camera = m_view->GetCamera();
        Vec3 corners[8];
        m_view->GetRoom()->GetBox().GetCorners(corners);
        const int h = m_view->height();
        QRect room;
        for (const Vec3& corner : corners) {
            const Vec3 at = camera.ProjectPoint(corner);
            room |= QRect(int(at.x), h - 1 - int(at.y), 1, 1);
        }
        const QString view = QStringLiteral("view %1, room %2").arg(int(type)).arg(room.width());
        QVERIFY2(room.width() > m_view->width() / 2 || room.height() > h / 2, qPrintable(view));
        QVERIFY2(QRect(QPoint(0, 0), m_view->size()).contains(room), qPrintable(view));
        int inside = 0;
        int insideWhite = 0;
        const int step = std::max(1, std::min(room.width(), room.height()) / 20);
        for (int y = room.top() + 3; y < room.bottom() - 3; y += step) {
            for (int x = room.left() + 3; x < room.right() - 3; x += step) {
                ++inside;
                if ((shown.pixel(x, y) & 0xffffffu) == 0xffffffu)
                    ++insideWhite;
            }
        }
        QVERIFY2(inside > 50, qPrintable(view));
        QVERIFY2(insideWhite < inside / 10, qPrintable(view + QStringLiteral(": %1 of %2 white").arg(insideWhite).arg(inside)));
    }
}

void TestGlViewGl::renderModeButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("Realistic +") << 1;
    QTest::newRow("Black & White") << 2;
    QTest::newRow("Black & White +") << 3;
    QTest::newRow("Wire") << 4;
    QTest::newRow("Realistic") << 0;
}

void TestGlViewGl::renderModeButtons()
{
    QFETCH(int, id);
    const QImage realistic = Frame();
    QAbstractButton* button = m_central->ColorModeButton(id);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_view->GetRenderMode(), id);
    QVERIFY(button->isChecked());
    QCOMPARE(m_central->CheckedColorModeButton(), id);
    const QImage picture = Frame();
    if (id == 0)
        QCOMPARE(Difference(picture, realistic), 0.0);
    else
        QVERIFY2(Difference(picture, realistic) > 0.001, qPrintable(QString::number(Difference(picture, realistic))));
    // The room's shadow pass draws in a mode of its own, not the view's.
    QCOMPARE(m_view->GetRenderMode(), id);
}

void TestGlViewGl::projectionButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type");
    QTest::newRow("Back") << 4 << 2;
    QTest::newRow("Top") << 2 << 3;
    QTest::newRow("Front") << 3 << 1;
    QTest::newRow("Left") << 5 << 5;
    QTest::newRow("Right") << 6 << 6;
    QTest::newRow("Orthogonal") << 1 << 0;
    QTest::newRow("Perspective") << 0 << 7;
}

void TestGlViewGl::projectionButtons()
{
    QFETCH(int, id);
    QFETCH(int, type);
    m_view->SetViewType(ViewType::Orthogonal, true);
    const QImage before = Frame();
    QAbstractButton* button = m_central->ProjButton(id);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(m_view->GetViewType()), type);
    QCOMPARE(m_central->CheckedProjButton(), id);
    if (type != int(ViewType::Orthogonal))
        QVERIFY(Difference(Frame(), before) > 0.01);

    // A second click on the checked button applies the type again.
    m_view->SetViewType(ViewType::Orthogonal, true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(m_view->GetViewType()), type);
}

void TestGlViewGl::previewIs250PixelsWide()
{
    m_view->GrabPreview();
    QCOMPARE(m_view->GetPreview().width(), 250);
    QVERIFY(DistinctColours(m_view->GetPreview()) > 20);

    // As a project stores it.
    ValDir view(nullptr, QStringLiteral("View"));
    ViewState state;
    state.preview = m_view->PreviewPng();
    state.Write(&view);
    QImage saved;
    QVERIFY(saved.loadFromData(view.GetBinary(QStringLiteral("preview")), "PNG"));
    QCOMPARE(saved.width(), 250);
}

void TestGlViewGl::documentGrabHasNoScreenMarks()
{
    // Close to the target the white "+" spans many pixels.
    Camera& camera = m_view->GetCamera();
    CameraState close;
    close.eyeDist = 0.5f;
    camera.SetState(close);
    m_view->SetupViewMatrix(false);
    m_view->SetupProjection();
    const Vec3 target = camera.ProjectPoint(camera.GetTargetLoc());
    const QPoint centre(int(target.x + 0.5f), m_view->height() - 1 - int(target.y + 0.5f));
    const QRect mark(centre - QPoint(40, 40), QSize(81, 81));
    QVERIFY(m_view->rect().contains(mark));

    const QImage screen = Frame();
    const QImage document = tvp::GrabViewForDocument(m_view);
    QCOMPARE(document.size(), screen.size());
    // The mark's smoothed lines: pixels near the target that the screen shows lighter than the
    // document, all of whose colours are light.
    int marked = 0;
    int elsewhere = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb s = screen.pixel(x, y);
            const QRgb d = document.pixel(x, y);
            if ((s & 0xffffffu) == (d & 0xffffffu))
                continue;
            const bool lighter = qRed(s) > qRed(d) && qGreen(s) > qGreen(d) && qBlue(s) > qBlue(d);
            const bool edge = x == 0 || y == 0 || x == screen.width() - 1 || y == screen.height() - 1;
            if (!mark.contains(x, y) && !edge)
                ++elsewhere;
            else if (lighter && qMin(qRed(s), qMin(qGreen(s), qBlue(s))) >= 160)
                ++marked;
        }
    }
    QVERIFY2(marked > 20, qPrintable(QString::number(marked)));
    // Otherwise both are the same frame of the room.
    QCOMPARE(elsewhere, 0);
    // The screen's black frame stays out of the picture: each edge row and column is about as
    // bright as the one next to it.
    const auto lineBrightness = [](const QImage& image, bool column, int at) {
        const int length = column ? image.height() : image.width();
        double sum = 0;
        for (int i = 0; i < length; ++i)
            sum += qGray(column ? image.pixel(at, i) : image.pixel(i, at));
        return sum / length;
    };
    const int w = document.width();
    const int h = document.height();
    const struct { bool column; int edge; int inner; const char* name; } edges[] = {
        {true, 0, 1, "left"}, {false, 0, 1, "top"}, {true, w - 1, w - 2, "right"}, {false, h - 1, h - 2, "bottom"}};
    for (const auto& e : edges) {
        const double edge = lineBrightness(document, e.column, e.edge);
        const double inner = lineBrightness(document, e.column, e.inner);
        QVERIFY2(edge >= inner - 8, qPrintable(QStringLiteral("%1: %2 against %3").arg(e.name).arg(edge).arg(inner)));
    }
    // The screen keeps it (which edges it darkens depends on the rasteriser; the left one always).
    QVERIFY(lineBrightness(screen, true, 0) < lineBrightness(screen, true, 1) - 20);
    // The screen keeps its mark after a grab.
    QCOMPARE(Frame(), screen);
}

void TestGlViewGl::suspendedPaintingDrawsNothing()
{
    const QImage normal = Frame();
    m_view->SetViewType(ViewType::Top, false);
    QImage suspended;
    {
        const GLView::PaintPause pause(m_view, false);
        suspended = Frame();
    }
    // No frame is drawn, so nothing of the top view shows.
    QVERIFY(Difference(suspended, Frame()) > 0.01);
    Q_UNUSED(normal);
}

void TestGlViewGl::paintPausesNestAndRedraw()
{
    const QImage perspective = Frame();
    QSignalSpy swapped(m_view, &QOpenGLWidget::frameSwapped);
    QImage held;
    {
        const GLView::PaintPause outer(m_view);
        {
            const GLView::PaintPause inner(m_view);
            QVERIFY(m_view->IsPaintingSuspended());
            m_view->SetViewType(ViewType::Top, false);
        }
        // The inner end leaves the outer hold in force: the view still shows the frame before.
        QVERIFY(m_view->IsPaintingSuspended());
        held = Frame();
        QVERIFY(Difference(held, perspective) < 0.01);
        // A frame asked for under the hold goes through drawing nothing; so do those pending
        // from before, which it joins. Only the end's own request is left to count.
        m_view->update();
        QTRY_VERIFY(swapped.count() > 0);
        swapped.clear();
    }
    QVERIFY(!m_view->IsPaintingSuspended());
    // The last end asks for a frame by itself, and the view draws again.
    QTRY_VERIFY(swapped.count() > 0);
    QVERIFY(Difference(Frame(), held) > 0.01);
    {
        // Without a view a pause holds nothing.
        const GLView::PaintPause none(nullptr);
        QVERIFY(!m_view->IsPaintingSuspended());
    }
}

void TestGlViewGl::cameraModesFollowTheMouse_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("button");
    QTest::newRow("rotate") << int(LeftButtonMode::CamRot) << int(Qt::LeftButton);
    QTest::newRow("pan") << int(LeftButtonMode::CamPan) << int(Qt::LeftButton);
    QTest::newRow("zoom") << int(LeftButtonMode::CamZoom) << int(Qt::LeftButton);
    QTest::newRow("middle button pans in any mode") << int(LeftButtonMode::Sel) << int(Qt::MiddleButton);
}

void TestGlViewGl::cameraModesFollowTheMouse()
{
    QFETCH(int, mode);
    QFETCH(int, button);
    m_view->SetCursorMode(LeftButtonMode(mode));
    QCOMPARE(int(m_view->GetCursorMode()), mode);
    const Camera before = m_view->GetCamera();
    const QImage picture = Frame();
    const QPoint from(300, 200);
    // Neither axis dominates, so a rotation turns both angles.
    const QPoint to(330, 230);
    const auto send = [this](QEvent::Type type, const QPoint& pos, Qt::MouseButton which, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(pos), m_view->mapToGlobal(QPointF(pos)), which, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &event);
    };
    const auto which = Qt::MouseButton(button);
    send(QEvent::MouseButtonPress, from, which, which);
    send(QEvent::MouseMove, to, Qt::NoButton, which);
    send(QEvent::MouseButtonRelease, to, which, Qt::NoButton);
    const Camera& after = m_view->GetCamera();
    if (mode == int(LeftButtonMode::CamRot)) {
        QVERIFY(after.GetHeadAngle() != before.GetHeadAngle());
        QVERIFY(after.GetPitchAngle() != before.GetPitchAngle());
    } else if (mode == int(LeftButtonMode::CamZoom)) {
        QVERIFY(qAbs(after.GetEyeDist() - (before.GetEyeDist() - 30 * 0.01f)) < 1e-5f);
    } else {
        QVERIFY(after.GetTargetLoc() != before.GetTargetLoc());
        QCOMPARE(after.GetEyeDist(), before.GetEyeDist());
    }
    QVERIFY(Difference(Frame(), picture) > 0.01);

    // The wheel away from the user takes the eye back.
    const float distance = m_view->GetCamera().GetEyeDist();
    QWheelEvent wheel(QPointF(from), m_view->mapToGlobal(QPointF(from)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view, &wheel);
    QVERIFY(qAbs(m_view->GetCamera().GetEyeDist() - distance / 0.9f) < 1e-4f);
    m_view->SetCursorMode(LeftButtonMode::CamRot);
}

void TestGlViewGl::timerTicksAnimations()
{
    // Counts the view's own repaints; frameSwapped would count every repaint of any widget of the
    // window. Removed on every way out of the case.
    PaintCounter frames(m_view);
    // The repaints the earlier cases asked for come first, and so do those of the window's late
    // moves, resizes and relayouts, which reach it after exposure when no window manager runs:
    // wait for ten ticks without a repaint.
    QTRY_VERIFY_WITH_TIMEOUT(frames.QuietTicks() >= 10, 10000);

    // The first door of the demo that opens.
    ModuleInstanceAnimation_SlotTransform* animation = nullptr;
    for (ModuleInstance* instance : QList<ModuleInstance*>(m_view->GetSceneManager().AllInstances())) {
        if (!instance->m_pParent)
            continue;
        auto* candidate = new ModuleInstanceAnimation_SlotTransform(instance);
        if (candidate->m_direction != 0) {
            animation = candidate;
            break;
        }
        delete candidate;
    }
    QVERIFY(animation);
    const QImage closed = Frame();
    frames.Reset();
    QVERIFY(m_view->GetAnimations().AddAnimation(animation));
    // Ten ticks of 0.1 at 33 ms each, then the list lets it go.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->GetAnimations().GetAnimations().isEmpty(), 5000);
    QVERIFY(frames.Count() >= 5);
    QVERIFY(Difference(Frame(), closed) > 0.0);

    // Without animations the timer asks for no frames: once the last tick's repaint has come, ten
    // ticks pass without another.
    QTRY_VERIFY_WITH_TIMEOUT(frames.QuietTicks() >= 3, 5000);
    frames.Reset();
    QTRY_VERIFY_WITH_TIMEOUT(frames.Ticks() >= 10, 5000);
    QCOMPARE(frames.Count(), 0);
}

void TestGlViewGl::statisticsOverlay()
{
    const QImage without = Frame();
    m_view->SetShowStatistics(true);
    const QImage with = Frame();
    m_view->SetShowStatistics(false);
    // Three lines of text at the top left, nothing elsewhere.
    const QImage corner = with.copy(0, 0, 200, 60);
    QVERIFY(Difference(corner, without.copy(0, 0, 200, 60)) > 0.01);
    QCOMPARE(Difference(with.copy(0, 80, with.width(), with.height() - 80),
                        without.copy(0, 80, without.width(), without.height() - 80)),
             0.0);
    QVERIFY(m_view->GetFps() > 0.0f);
}

void TestGlViewGl::sceneSignalsReachTheView()
{
    QSignalSpy selected(m_view, &GLView::ModuleInstanceSelected);
    ModuleInstance* module = nullptr;
    ModuleInstance* element = nullptr;
    for (ModuleInstance* instance : m_view->GetSceneManager().AllInstances()) {
        if (!module && instance->m_persistent && !instance->m_pParent)
            module = instance;
        if (!element && instance->m_pParent && instance->GetElement())
            element = instance;
    }
    QVERIFY(module);
    QVERIFY(element);

    // The scene tells each selection itself: a module, an element with the element flag, nothing.
    m_view->Editor().Select(module);
    QCOMPARE(m_view->Editor().SelectedModule(), module);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toBool(), false);
    QCOMPARE(selected.at(0).at(1).value<ModuleInstance*>(), module);

    m_view->Editor().Select(element);
    QCOMPARE(m_view->Editor().SelectedElement(), element);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(1).at(0).toBool(), true);
    QCOMPARE(selected.at(1).at(1).value<ModuleInstance*>(), element);

    m_view->Editor().Select(nullptr);
    QVERIFY(!m_view->Editor().SelectedModule());
    QVERIFY(!m_view->Editor().SelectedElement());
    QCOMPARE(selected.size(), 3);
    QCOMPARE(selected.at(2).at(0).toBool(), false);
    QVERIFY(!selected.at(2).at(1).value<ModuleInstance*>());

    // Each step of the scene's undo stack, done or undone, reaches the view as a repaint, once
    // those of the selection have come.
    QUndoStack& undo = m_view->GetSceneManager().UndoStack();
    const Mat34 at = module->m_worldTransform;
    PaintCounter frames(m_view);
    QTRY_VERIFY_WITH_TIMEOUT(frames.QuietTicks() >= 3, 5000);
    frames.Reset();
    // A step that changes something: one that changes nothing is none.
    const Mat34 moved = Mat34::Translation(Vec3(0.1f, 0.0f, 0.0f)) * at;
    module->SetWorldTransform(moved);
    QVERIFY(Undo::Push(new Undo::TransformInstance(m_view->GetSceneManager(), QStringLiteral("move"), module->m_uuid, at, moved)));
    QTRY_VERIFY(frames.Count() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(frames.QuietTicks() >= 3, 5000);
    frames.Reset();
    undo.undo();
    QTRY_VERIFY(frames.Count() > 0);
    undo.clear();
}

void TestGlViewGl::glErrorsAreLoggedByName_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("line");
    QTest::newRow("no error") << 0 << QString();
    QTest::newRow("invalid enum") << 1 << QStringLiteral("GL_INVALID_ENUM");
    QTest::newRow("invalid value") << 2 << QStringLiteral("GL_INVALID_VALUE");
    QTest::newRow("invalid operation") << 3 << QStringLiteral("GL_INVALID_OPERATION");
    QTest::newRow("stack underflow") << 4 << QStringLiteral("GL_STACK_UNDERFLOW");
}

void TestGlViewGl::glErrorsAreLoggedByName()
{
    QFETCH(int, cause);
    QFETCH(QString, line);
    ScopedGlContext gl(m_view);
    QVERIFY(gl.IsValid());
    while (glGetError() != GL_NO_ERROR) {
    }
    switch (cause) {
    case 1: glEnable(0xffff); break;
    case 2: glLineWidth(-1.0f); break;
    case 3: glEnd(); break;
    case 4:
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glPopMatrix();
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        break;
    default: break;
    }
    LogCapture log;
    GLView::LogGLError();
    if (line.isEmpty())
        QVERIFY(log.Lines().isEmpty());
    else
        QCOMPARE(log.Lines(), QStringList{line});
}

QTEST_MAIN(TestGlViewGl)
#include "test_gl_view_gl.moc"
