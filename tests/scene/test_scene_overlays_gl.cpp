/*
 * GL tests of the scene editor's overlay layer over the demo project: what it draws and which
 * labels it queues. Before each test, init builds a fresh SceneManager and a SceneEditor over it,
 * then loads the demo's instances and room. Each test then sets one piece of editor or global
 * state, such as a moved module, a selection, report numbers, the collision flag or a target box.
 * DrawLayer renders only that layer into an offscreen framebuffer, seen from above or from the
 * side. The checks read pixels against Background or fixed colours, and read the Label3D list that
 * GetLabels3D returns; that global list and the scene state are cleared in both init and cleanup.
 */
#include "demo_project_fixture.h"
#include "document_language.h"
#include "gl_harness.h"
#include "log_capture.h"
#include "scene_gl_harness.h"

#include "catalogue_state.h"
#include "ddval_file.h"
#include "def_room.h"
#include "demo_project.h"
#include "geometry_state.h"
#include "animation_list.h"
#include "instance_animation.h"
#include "label3d.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "renderer.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "scene_overlaps.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Cleared under every layer; a check with tolerance 0 against this colour proves that nothing was
// drawn on that pixel.
const QColor Background(40, 40, 40);

// The editor's layer alone over a cleared frame, seen from above (or from the side); the depth
// test's state after the layer is returned in depthTest.
QImage DrawLayer(SceneEditor& editor, bool* depthTest = nullptr, bool fromSide = false)
{
    // Without a current context no image is made, so every test checks isNull before it reads
    // pixels.
    ScopedGlContext gl;
    if (!gl.IsValid())
        return QImage();
    return DrawIntoFramebuffer(fromSide ? side_view::Width : top_view::Width,
        fromSide ? side_view::Height : top_view::Height, [&]() {
        if (fromSide)
            side_view::Load();
        else
            top_view::Load();
        Renderer::SetUpGlState();
        // Line pixels keep their colour.
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_MULTISAMPLE);
        glClearColor(Background.redF(), Background.greenF(), Background.blueF(), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Switched off before Draw so the depthTest out-parameter shows whether the layer itself
        // turns the depth test back on.
        glDisable(GL_DEPTH_TEST);
        editor.Draw();
        if (depthTest)
            *depthTest = glIsEnabled(GL_DEPTH_TEST);
    });
}

// Counts every pixel that PixelNear accepts for colour; with Background and tolerance 0, a count
// equal to width times height means an empty layer.
int PixelsNear(const QImage& image, const QColor& colour, int tolerance = 10)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += PixelNear(image, x, y, colour, tolerance) ? 1 : 0;
    }
    return n;
}

// The target box is drawn faintly twice over the background.
bool IsYellowish(const QColor& c)
{
    // The Background (40, 40, 40) fails at once on red, so cleared pixels never count as yellow.
    return c.red() > 100 && c.green() > 100 && c.blue() < 60;
}

// Label texts in the order they were queued; an empty list means the layer queued nothing.
QStringList Texts()
{
    QStringList texts;
    for (const Label3D& label : GetLabels3D())
        texts << label.text;
    return texts;
}

} // namespace

// The editor's layer over the demo project: what it queues with QueueLabel3D (rulers, report
// numbers) and what it draws (brackets, collision boxes), and nothing while nothing is going on.
class TestSceneOverlaysGl : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so OpenGL is prepared
    // before any context exists.
    static void initMain() { tvp::PrepareOpenGl(0); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void nothingGoingOnDrawsNothing();
    void rulersOfTheMovedModule_data();
    void rulersOfTheMovedModule();
    void rulersInTheProgramLanguage();
    void numbersOnlyWhileAssemblingShots_data();
    void numbersOnlyWhileAssemblingShots();
    void greenBracketsOfTheSelection();
    void collisionBoxesOnlyWhenAsked();
    void targetBoxPulledBackIntoTheRoom();
    void overlapMarkFollowsTheParts();

private:
    // Opened once for the whole test case and shared by every test; the manager and editor below
    // are rebuilt per test.
    fixture::DemoProject m_demo;
    std::unique_ptr<SceneManager> m_manager;
    // What the view would hold over it.
    std::unique_ptr<SceneEditor> m_editor;
};

void TestSceneOverlaysGl::initTestCase()
{
    // Every test needs a context and the demo project, so the run stops here if either is missing.
    QVERIFY(tvp::IsOpenGlAvailable());
    QVERIFY2(m_demo.Open(fixture::DemoProject::WithTextureWorker), qPrintable(m_demo.Error()));
}

void TestSceneOverlaysGl::cleanupTestCase()
{
    // The editor is built over a reference to the manager, so it is destroyed first.
    m_editor.reset();
    m_manager.reset();
    m_demo.Close();
}

void TestSceneOverlaysGl::init()
{
    // Global scene state and queued labels survive between tests, so they are cleared before a new
    // manager is built.
    ResetSceneState();
    ClearLabels3D();
    m_manager = std::make_unique<SceneManager>();
    m_editor = std::make_unique<SceneEditor>(*m_manager);
    // Instances come from the demo's "Instances" folder and the room from its "Room" folder; the
    // manager holds the room through the shared pointer.
    ModuleInstance::LoadProjectInstances(*m_manager, m_demo.Project()->FindDir(QStringLiteral("Instances")));
    auto room = std::make_shared<DefaultRoom>(m_manager.get());
    room->Load(m_demo.Project()->FindDir(QStringLiteral("Room")));
    m_manager->SetRoom(room);
}

void TestSceneOverlaysGl::cleanup()
{
    m_editor.reset();
    m_manager.reset();
    // Clears globals that a test may have set, such as g_showCollisionBoxes.
    ResetSceneState();
    ClearLabels3D();
}

void TestSceneOverlaysGl::nothingGoingOnDrawsNothing()
{
    // Numbered, as the report numbers them, but no assembling shots are being made.
    ModuleInstance::NumberTopLevelInstances(*m_manager);
    bool depthTest = false;
    const QImage image = DrawLayer(*m_editor, &depthTest);
    QVERIFY(!image.isNull());
    // Every single pixel must be exactly the background.
    QCOMPARE(PixelsNear(image, Background, 0), top_view::Width * top_view::Height);
    QCOMPARE(Texts(), QStringList());
    // Even an empty layer leaves the depth test on, although DrawLayer switched it off.
    QVERIFY(depthTest);
}

void TestSceneOverlaysGl::rulersOfTheMovedModule_data()
{
    // By these rows, 1 hides x, 2 hides y and 4 hides z: 4 leaves x and y, 3 leaves z, and 2
    // leaves x and z.
    QTest::addColumn<int>("hiddenAxes");
    QTest::addColumn<QString>("axes");
    QTest::newRow("perspective view: all six") << 0 << "xyz";
    QTest::newRow("top view: the four horizontal ones") << 4 << "xy";
    QTest::newRow("vertical drag: the two vertical ones") << 3 << "z";
    QTest::newRow("front view: x and z") << 2 << "xz";
}

void TestSceneOverlaysGl::rulersOfTheMovedModule()
{
    QFETCH(int, hiddenAxes);
    QFETCH(QString, axes);
    ModuleInstance* wardrobe = fixture::TopLevel(*m_manager, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    m_editor->ShowAsMoved(wardrobe);
    m_editor->SetHiddenRulerAxes(hiddenAxes);
    const Box box = wardrobe->GetBoundingBox();
    const Box room = m_manager->GetRoom()->GetBox();
    const Vec3 c = box.GetCenter();
    // The x and y rulers run from e outside the box to e inside the room; the z ruler is inset
    // only at the room end. Example: box.min.x = 1 and room.min.x = 0 run from 0.99 to 0.01,
    // giving a label at 0.5 reading the length 1.
    const float e = 0.01f;

    QVERIFY(!DrawLayer(*m_editor).isNull());
    // Each ruler's label at its middle, ruler 1 before ruler 2, axes in the order x, y, z.
    QList<Label3D> expected;
    if (axes.contains(QLatin1Char('x'))) {
        expected << Label3D { Vec3((box.min.x - e + room.min.x + e) * 0.5f, c.y, c.z),
            tvp::LengthToText(box.min.x - room.min.x) };
        expected << Label3D { Vec3((box.max.x + e + room.max.x - e) * 0.5f, c.y, c.z),
            tvp::LengthToText(room.max.x - box.max.x) };
    }
    if (axes.contains(QLatin1Char('y'))) {
        expected << Label3D { Vec3(c.x, (box.min.y - e + room.min.y + e) * 0.5f, c.z),
            tvp::LengthToText(box.min.y - room.min.y) };
        expected << Label3D { Vec3(c.x, (box.max.y + e + room.max.y - e) * 0.5f, c.z),
            tvp::LengthToText(room.max.y - box.max.y) };
    }
    if (axes.contains(QLatin1Char('z'))) {
        // Unlike the x and y rulers, the box end of a z ruler is not offset by e.
        expected << Label3D { Vec3(c.x, c.y, (box.min.z + room.min.z + e) * 0.5f),
            tvp::LengthToText(box.min.z - room.min.z) };
        expected << Label3D { Vec3(c.x, c.y, (box.max.z + room.max.z - e) * 0.5f),
            tvp::LengthToText(room.max.z - box.max.z) };
    }
    // The count and the order must both match, so a missing, extra or reordered ruler fails.
    QCOMPARE(GetLabels3D().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(GetLabels3D().at(i).text, expected.at(i).text);
        for (int k = 0; k < 3; ++k)
            QVERIFY(std::fabs(GetLabels3D().at(i).position[k] - expected.at(i).position[k]) < 1e-4f);
    }
    // The wardrobe stands against the wall y = min: that ruler is labelled with a length of 0.
    if (axes.contains(QLatin1Char('y')))
        QVERIFY(Texts().contains(tvp::LengthToText(0.0f)));
}

void TestSceneOverlaysGl::rulersInTheProgramLanguage()
{
    // With English chosen every length the layer writes is in metres, centimetres and
    // millimetres: no Russian unit.
    ModuleInstance* wardrobe = fixture::TopLevel(*m_manager, QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    m_editor->ShowAsMoved(wardrobe);
    m_editor->SetHiddenRulerAxes(0);
    fixture::UseDocumentLanguage(tvp::Language::English);
    // The guard restores Russian even when a QVERIFY below returns early.
    const auto restore = qScopeGuard([] { fixture::UseDocumentLanguage(tvp::Language::Russian); });
    QVERIFY(!DrawLayer(*m_editor).isNull());
    const QStringList texts = Texts();
    // Six labels: two rulers for each of the three axes, with none hidden.
    QCOMPARE(texts.size(), 6);
    // Accepts an optional sign, then any of the metre, centimetre and millimetre groups in that
    // order, or a bare "0".
    static const QRegularExpression english(QStringLiteral("^-?(\\d+ m)?( \\d+ cm)?( \\d+ mm)?$|^0$"));
    for (const QString& text : texts)
        QVERIFY2(english.match(text).hasMatch(), qPrintable(text));
    // At least one label has to use centimetres, so the check cannot pass on zeros alone.
    QVERIFY(texts.join(QLatin1Char(' ')).contains(QLatin1String(" cm")));
}

void TestSceneOverlaysGl::numbersOnlyWhileAssemblingShots_data()
{
    QTest::addColumn<bool>("assembling");
    QTest::newRow("assembling shots") << true;
    QTest::newRow("no assembling shots") << false;
}

void TestSceneOverlaysGl::numbersOnlyWhileAssemblingShots()
{
    QFETCH(bool, assembling);
    // Numbers are assigned in both rows; only SetTopLevelNumbersShown decides whether labels
    // appear.
    ModuleInstance::NumberTopLevelInstances(*m_manager);
    m_editor->SetTopLevelNumbersShown(assembling);
    QVERIFY(!DrawLayer(*m_editor).isNull());
    if (!assembling) {
        QCOMPARE(Texts(), QStringList());
        return;
    }
    // The eight pieces of furniture; the floor lamp and the room's lamp, on the entourage line,
    // are numbered 0 and get no label.
    QStringList texts = Texts();
    // Sorted, because the order in which labels are queued is not checked here.
    texts.sort();
    QCOMPARE(texts, QStringList({ "1", "2", "3", "4", "5", "6", "7", "8" }));
    for (const Label3D& label : GetLabels3D()) {
        const ModuleInstance* numbered = nullptr;
        // Finds the instance whose report number matches the label text; if several match, the
        // last one wins.
        for (const ModuleInstance* instance : m_manager->TopLevelInstances()) {
            if (QString::number(instance->m_reportNumber) == label.text)
                numbered = instance;
        }
        QVERIFY(numbered);
        QVERIFY(numbered->m_pModule->GetPath() != QLatin1String("Decor/FloorLamp.module"));
        const Vec3 centre = numbered->GetBoundingBox().GetCenter();
        for (int k = 0; k < 3; ++k)
            QCOMPARE(label.position[k], centre[k]);
    }
}

void TestSceneOverlaysGl::greenBracketsOfTheSelection()
{
    ModuleInstance* table = fixture::TopLevel(*m_manager, QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    m_editor->Select(table);
    QCOMPARE(m_editor->SelectedModule(), table);
    const QImage image = DrawLayer(*m_editor);
    QVERIFY(!image.isNull());
    const Box box = table->GetBoundingBox();
    const float dx = box.max.x - box.min.x;
    // Along the front edge: green near the corner, nothing in the middle of the edge.
    const QPoint nearCorner = top_view::Pixel(box.min.x + 0.1f * dx, box.min.y);
    const QPoint middle = top_view::Pixel(box.min.x + 0.5f * dx, box.min.y);
    bool green = false;
    // The rows above and below are also tried, to absorb rounding in the projection to pixels.
    for (int dy = -1; dy <= 1; ++dy)
        green = green || PixelNear(image, nearCorner.x(), nearCorner.y() + dy, QColor(0, 255, 0), 3);
    QVERIFY2(green, qPrintable(PixelText(image, nearCorner.x(), nearCorner.y())));
    for (int dy = -1; dy <= 1; ++dy)
        QVERIFY(PixelNear(image, middle.x(), middle.y() + dy, Background, 0));
    QCOMPARE(Texts(), QStringList());
}

void TestSceneOverlaysGl::collisionBoxesOnlyWhenAsked()
{
    const QImage off = DrawLayer(*m_editor);
    // A global flag, left on here on purpose; the later ResetSceneState must clear it.
    g_showCollisionBoxes = true;
    const QImage on = DrawLayer(*m_editor);
    QCOMPARE(PixelsNear(off, QColor(0, 255, 255), 3) + PixelsNear(off, QColor(255, 0, 255), 3), 0);
    // More than 200 pixels of each colour, so stray single pixels cannot pass.
    QVERIFY(PixelsNear(on, QColor(0, 255, 255), 3) > 200);
    QVERIFY(PixelsNear(on, QColor(255, 0, 255), 3) > 200);
    ResetSceneState();
    QVERIFY(!g_showCollisionBoxes);
}

void TestSceneOverlaysGl::targetBoxPulledBackIntoTheRoom()
{
    ModuleInstance* table = fixture::TopLevel(*m_manager, QStringLiteral("Tables/Dining/Table.module"));
    QVERIFY(table);
    m_editor->ShowAsMoved(table);
    // No rulers: they are yellow too.
    m_editor->SetHiddenRulerAxes(7);
    // A blocked step that wanted the table half through the wall x = max.
    const Box box = table->GetBoundingBox();
    const float dx = box.max.x - box.min.x;
    // Starts at x = 5.6 with the table's width; with the wall at 6.0 used below, any table wider
    // than 0.4 crosses the wall.
    m_editor->m_moveTargetBox = Box(Vec3(5.6f, box.min.y, box.min.z), Vec3(5.6f + dx, box.max.y, box.max.z));
    const QImage wanted = DrawLayer(*m_editor);
    // Drawn against the wall, inside the room.
    const float left = 6.0f - 0.001f - dx;
    const QPoint edge = top_view::Pixel(left, (box.min.y + box.max.y) * 0.5f);
    bool yellow = false;
    for (int d = -1; d <= 1; ++d)
        yellow = yellow || IsYellowish(wanted.pixelColor(edge.x() + d, edge.y()));
    QVERIFY2(yellow, qPrintable(PixelText(wanted, edge.x(), edge.y())));
    // Where the blocked step wanted the box, at x = 5.6, nothing is drawn.
    QVERIFY(PixelNear(wanted, top_view::Pixel(5.6f, (box.min.y + box.max.y) * 0.5f).x(), edge.y(), Background, 0));

    // A step that reached its target leaves no target box.
    m_editor->m_moveTargetBox = Box();
    const QImage reached = DrawLayer(*m_editor);
    int yellowPixels = 0;
    for (int y = 0; y < reached.height(); ++y) {
        for (int x = 0; x < reached.width(); ++x)
            yellowPixels += IsYellowish(reached.pixelColor(x, y)) ? 1 : 0;
    }
    QCOMPARE(yellowPixels, 0);
}

void TestSceneOverlaysGl::overlapMarkFollowsTheParts()
{
    // A wardrobe alone in the room with its drawer open, and a nightstand standing in its carcass.
    m_manager->Clear();
    const std::shared_ptr<Module> wardrobeModule = Module::GetModule(QStringLiteral("Cabinets/Wardrobe.module"));
    const std::shared_ptr<Module> nightstandModule = Module::GetModule(QStringLiteral("Cabinets/Chests/Nightstand.module"));
    QVERIFY(wardrobeModule && wardrobeModule->GetBasicConfig() && nightstandModule && nightstandModule->GetBasicConfig());
    auto* wardrobe = new ModuleInstance(*m_manager, wardrobeModule, wardrobeModule->GetBasicConfig()->GetValDir(),
        Mat34::Translation(Vec3(2.0f, 1.2f, 0.0f)));
    m_manager->LiftOntoFloor(wardrobe);
    ModuleInstance* drawer = wardrobe->m_children.value(QStringLiteral("drawer"));
    QVERIFY(drawer);
    const Box closed = wardrobe->GetBoundingBox();
    {
        AnimationList list;
        QVERIFY(list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(drawer->GetAnimationRoot())));
        // Ticks in 0.1 steps until the list reports no running animation, leaving the drawer fully
        // open.
        while (list.Tick(0.1f)) { }
    }
    const Box open = wardrobe->GetBoundingBox();
    // The drawer's side is taken from which y face of the wardrobe box grew by more than 5 cm.
    const bool frontAtMin = open.min.y < closed.min.y - 0.05f;
    QVERIFY2(frontAtMin || open.max.y > closed.max.y + 0.05f, "the drawer does not come out");
    const Box out = drawer->GetBoundingBox();
    auto* nightstand = new ModuleInstance(*m_manager, nightstandModule, nightstandModule->GetBasicConfig()->GetValDir(),
        Mat34::Translation(Vec3(0.0f, 0.0f, 0.0f)));
    const Box n = nightstand->GetBoundingBox();
    // At the back of the carcass, on its floor.
    const float back = frontAtMin ? closed.max.y - 0.01f - n.max.y : closed.min.y + 0.01f - n.min.y;
    // 5 cm in from the carcass's min corner in x and z, so it lies inside the carcass.
    PutInstanceAt(nightstand, Vec3(closed.min.x + 0.05f - n.min.x, back, closed.min.z + 0.05f - n.min.z));
    m_manager->Overlaps().Check();
    const QList<ModuleInstance*> both { wardrobe, nightstand };
    // Check has to run before Pieces, which lists both pieces in this order.
    QCOMPARE(m_manager->Overlaps().Pieces(), both);

    // Side view; side_view::Pixel takes y as the horizontal coordinate and z as the vertical one.
    const QImage image = DrawLayer(*m_editor, nullptr, true);
    QVERIFY(!image.isNull());
    // Before the carcass, where only the drawer came out: the drawer is marked, the air above or
    // below it (within the wardrobe's whole box) is not.
    const float before = frontAtMin ? (open.min.y + closed.min.y) * 0.5f : (open.max.y + closed.max.y) * 0.5f;
    // The band above the drawer when at least 10 cm is free there, otherwise the band below it.
    const float air = out.max.z + 0.1f < open.max.z ? (out.max.z + open.max.z) * 0.5f : (open.min.z + out.min.z) * 0.5f;
    QVERIFY(air > open.min.z + 0.02f && air < open.max.z - 0.02f);
    // A pixel counts as marked when red exceeds both green and blue by more than 10.
    const auto marked = [&image](const QPoint& p) {
        const QColor c = image.pixelColor(p);
        return c.red() > c.green() + 10 && c.red() > c.blue() + 10;
    };
    const QPoint airPixel = side_view::Pixel(before, air);
    // Inside the wardrobe's whole box but outside every part, so a mark that covered the whole box
    // would fail here.
    QVERIFY2(PixelNear(image, airPixel.x(), airPixel.y(), Background, 0), qPrintable(PixelText(image, airPixel.x(), airPixel.y())));
    const QPoint drawerPixel = side_view::Pixel(before, (out.min.z + out.max.z) * 0.5f);
    QVERIFY2(marked(drawerPixel), qPrintable(PixelText(image, drawerPixel.x(), drawerPixel.y())));
    // The carcass centre, where the nightstand stands, must be marked as well.
    const QPoint carcassPixel = side_view::Pixel((closed.min.y + closed.max.y) * 0.5f, (closed.min.z + closed.max.z) * 0.5f);
    QVERIFY2(marked(carcassPixel), qPrintable(PixelText(image, carcassPixel.x(), carcassPixel.y())));
}

QTEST_MAIN(TestSceneOverlaysGl)
#include "test_scene_overlays_gl.moc"
