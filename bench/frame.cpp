// Frame time of the 3D view's drawing: the room (with or without its shadows) and the placed
// furniture, into an off-screen framebuffer of 800 × 600, for the demo project and for a generated
// room of N modules from the demo catalogue, shadows off and at quality 1 and 3; then the same
// scenes through the real view's paint (GLView::paintGL: camera, room, furniture, overlays, 2D)
// in an 800 × 600 view. Goal: 30 frames a second or better for 200 modules. Needs a display
// (xvfb-run under llvmpipe). Run by hand:
//   xvfb-run -a -s "-screen 0 1280x1024x24" frame [--modules N] [--runs N] [--dir PATH] [--keep]
//
// --runs is the number of timed frames per case, after three frames that warm up the display
// lists and textures; the median is reported. In the view the three shadow settings take turns
// in rounds of a few frames each (three frames of warm-up each). With --while-copying the view's
// frames are drawn while recovery copies of the shown project are written back to back on the
// copy writer's thread (far more often than the program's timer writes them).

#include "bench_demo.h"

#include "catalogue_state.h"
#include "copy_writer.h"
#include "ddval_file.h"
#include "def_room.h"
#include "demo_project.h"
#include "geometry_instance.h"
#include "gl_view.h"
#include "geometry_state.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "project.h"
#include "project_file.h"
#include "project_scene.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "view_state.h"

#include <atomic>
#include <thread>
#include "texture_worker.h"
#include "valdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int WarmUpFrames = 3;

// The modules the generated room is furnished with, in turn.
const char* const Furniture[] = { "Cabinets/Wardrobe.module", "Shelving/Bookcase.module", "Tables/Dining/Table.module",
    "Chairs/Chair.module", "Chairs/Chair.module", "Decor/FloorLamp.module" };

qint64 s_logLines = 0;

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++s_logLines;
}

// One frame as the view draws it: the scene's lights, the room, the furniture, from above the
// wall y = max.
void DrawFrame(const SceneManager& scene, DefaultRoom& room)
{
    const Box& box = room.GetBox();
    const Vec3 centre = box.GetCenter();
    const Vec3 size = box.max - box.min;
    glViewport(0, 0, Width, Height);
    glClearColor(0.86f, 0.88f, 0.91f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, double(Width) / Height, 0.1, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double distance = double(size.GetLength());
    gluLookAt(centre.x + 0.2 * distance, box.max.y + 0.8 * distance, box.max.z + 0.8 * distance, centre.x, centre.y,
        centre.z, 0.0, 0.0, 1.0);
    ModuleInstance::SetupGLLights(scene);
    glColor3f(1.0f, 1.0f, 1.0f);
    room.Draw(RenderRealistic);
    Renderer::Render(scene.GetRenderList(), DrawState());
}

// Median milliseconds a frame, glFinish included.
double TimeFrames(const SceneManager& scene, DefaultRoom& room, int frames)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(Width, Height, format);
    if (!fbo.bind())
        return -1.0;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    Renderer::SetUpGlState();
    std::vector<double> ms;
    for (int i = 0; i < WarmUpFrames + frames; ++i) {
        QElapsedTimer t;
        t.start();
        DrawFrame(scene, room);
        glFinish();
        if (i >= WarmUpFrames)
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    glPopClientAttrib();
    glPopAttrib();
    fbo.release();
    return Median(ms);
}

// A room of count modules in rows in scene, large enough to hold them, with the catalogue's lamp.
bool Furnish(SceneManager& scene, DefaultRoom& room, int count)
{
    const int columns = 20;
    const float step = 1.3f;
    const int rows = (count + columns - 1) / columns;
    room.SetBox(Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(columns * step + 0.5f, rows * step + 0.5f, 2.8f)));
    room.PlaceLampInstance();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<Module> module
            = Module::GetModule(QLatin1String(Furniture[i % int(std::size(Furniture))]));
        ModuleConfig* config = module ? module->GetBasicConfig() : nullptr;
        if (!config)
            return false;
        const Vec3 at(0.3f + float(i % columns) * step, 0.3f + float(i / columns) * step, 0.0f);
        new ModuleInstance(scene, module, config->GetValDir(), Mat34::Translation(at));
    }
    return true;
}

// The program's view, with its paint timed in place: the widget's own context and framebuffer.
class TimedView : public GLView
{
public:
    explicit TimedView(Project& project)
        : GLView(nullptr, project, GLView::MakeFormat(0), false)
    {
        resize(Width, Height);
    }

    // Shows the view and waits until its OpenGL set-up ran.
    bool ShowAndWait()
    {
        show();
        QElapsedTimer waited;
        waited.start();
        while (!IsGlStateInitialized() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return IsGlStateInitialized();
    }

    // Milliseconds of each paint, glFinish included, into ms; step runs before each frame, untimed.
    void TimePaint(int frames, const std::function<void()>& step, std::vector<double>& ms)
    {
        makeCurrent();
        for (int i = 0; i < WarmUpFrames + frames; ++i) {
            step();
            QElapsedTimer t;
            t.start();
            paintGL();
            glFinish();
            if (i >= WarmUpFrames)
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        doneCurrent();
    }
};

void PrintRow(const QString& name, const SceneManager& scene, int modules, const DefaultRoom& room, int quality, double ms)
{
    const QString shadows = !room.ShadowsEnabled()
        ? QStringLiteral("off")
        : QStringLiteral("q%1 %2²").arg(quality).arg(room.GetShadowTextureSize());
    BenchOut() << name.leftJustified(22) << QString::number(modules).rightJustified(7)
               << QString::number(scene.GetRenderList().GetTriangleCount()).rightJustified(11) << "  " << shadows.leftJustified(9)
               << QString::number(ms, 'f', 2).rightJustified(12)
               << QString::number(ms > 0 ? 1000.0 / ms : 0.0, 'f', 1).rightJustified(8) << Qt::endl;
}

// The first placed module that is not the room's lamp.
ModuleInstance* FirstModule(const SceneManager& scene)
{
    for (ModuleInstance* instance : scene.TopLevelInstances()) {
        if (instance->m_persistent)
            return instance;
    }
    return nullptr;
}

int CountModules(const SceneManager& scene)
{
    int modules = 0;
    for (const ModuleInstance* instance : scene.TopLevelInstances())
        modules += instance->m_persistent ? 1 : 0;
    return modules;
}

} // namespace

int main(int argc, char** argv)
{
    tvp::PrepareOpenGl(0);
    QApplication app(argc, argv);
    BenchOptions options { 200, 30 };
    QStringList arguments = app.arguments().mid(1);
    const bool whileCopying = arguments.removeAll(QStringLiteral("--while-copying")) > 0;
    if (!ParseBenchArguments(arguments, "frame", QStringLiteral("--modules"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeGlDemoFolder(options, "frame", DropMessage);
    if (!folder)
        return 1;

    // The view's texture worker holds the catalogue's textures, as in the program; it shows the
    // scene of a project, which outlives it.
    Project shown(QStringLiteral("frame"));
    SceneManager& scene = shown.Scene();
    TimedView view(shown);
    TextureWorker& worker = *view.GetTextureWorker();
    worker.Begin();
    fixture::OpenedCatalogue catalogue
        = fixture::OpenCatalogue(QDir(folder->path()).filePath(DemoCatalogueFileName(DemoOptions())));
    const std::unique_ptr<ValDir> project(
        ProjectFile::Load(QDir(folder->path()).filePath(QLatin1String(DemoProjectFileName))));
    if (!catalogue || !project) {
        qInstallMessageHandler(nullptr);
        BenchOut() << "frame: the demo content cannot be opened" << Qt::endl;
        return 1;
    }
    BenchOut() << "frame: " << Width << 'x' << Height << ", median of " << options.runs << " frames, "
               << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << Qt::endl;
    BenchOut() << "scene                 modules  triangles  shadows      ms/frame     fps" << Qt::endl;

    const int generated = int(options.amount);
    for (const QString& name : { QStringLiteral("demo room"), QStringLiteral("generated room") }) {
        scene.Clear();
        ResetSceneState();
        // A room of its own, hanging its lamp in the scene.
        auto room = std::make_shared<DefaultRoom>(&scene);
        if (name == QLatin1String("demo room")) {
            ProjectScene::ReadInstances(scene, project.get());
            room->Load(project->FindDir(QStringLiteral("Room")));
        } else if (!Furnish(scene, *room, generated)) {
            BenchOut() << "frame: the demo catalogue lacks a module" << Qt::endl;
            return 1;
        }
        scene.GetRenderList().Sort();
        const int modules = CountModules(scene);
        for (const int quality : { 0, 1, 3 }) {
            if (quality > 0)
                room->InitShadowBuffers(quality);
            else
                room->ReleaseShadowBuffers();
            PrintRow(name, scene, modules, *room, quality, TimeFrames(scene, *room, options.runs));
        }
        room->ReleaseShadowBuffers();
    }

    // The real view: its paint into its own framebuffer; the demo room in the program's start-up
    // perspective, the large generated room framed whole from the front (the Front button).
    worker.End();
    if (!view.ShowAndWait()) {
        qInstallMessageHandler(nullptr);
        BenchOut() << "frame: the view got no OpenGL context" << Qt::endl;
        return 1;
    }
    worker.Begin();
    BenchOut() << "the view's paint, " << view.width() << 'x' << view.height() << Qt::endl;
    const std::shared_ptr<DefaultRoom> viewRoom = view.GetRoom();
    for (const QString& name : { QStringLiteral("view: demo room"), QStringLiteral("view: generated, front") }) {
        scene.Clear();
        ResetSceneState();
        if (name == QLatin1String("view: demo room")) {
            ProjectScene::ReadInstances(scene, project.get());
            viewRoom->Load(project->FindDir(QStringLiteral("Room")));
        } else if (viewRoom->ResetToDefaults(), !Furnish(scene, *viewRoom, generated)) {
            BenchOut() << "frame: the demo catalogue lacks a module" << Qt::endl;
            return 1;
        }
        scene.GetRenderList().Sort();
        view.ResetCamera(false);
        if (name != QLatin1String("view: demo room"))
            view.SetViewType(ViewType::Front, false);
        const int modules = CountModules(scene);
        // Copies of this scene written one after another while its frames are drawn.
        std::atomic<bool> copying { whileCopying };
        std::atomic<int> copies { 0 };
        std::thread copier;
        if (whileCopying) {
            // The scene as a copy takes it on the window's thread; the writer's thread writes the
            // furniture's entries into each copy, as it does in the program.
            auto tree = std::make_shared<ValDir>(nullptr, QStringLiteral("scene"));
            auto instances
                = std::make_shared<const SavedInstances>(ProjectScene(scene, nullptr).WriteApart(tree.get(), ViewState()));
            const QString copyPath = QDir(folder->path()).filePath(QStringLiteral("copy.tvp"));
            copier = std::thread([tree, instances, copyPath, &copying, &copies]() {
                CopyWriter writer([&copies](const CopyWriter::Result& result) {
                    if (result.written)
                        ++copies;
                });
                for (int run = 0; copying; ++run) {
                    std::unique_ptr<ValDir> copy(tree->Clone(nullptr));
                    // Another state each time: the writer skips one it wrote already.
                    copy->SetInt(QStringLiteral("benchRun"), run);
                    writer.Post({ copyPath, std::move(copy), tvp::recovery::Note(), instances });
                    writer.Wait();
                }
            });
        }
        // The camera turning about the room a few degrees a frame, and a module dragged along x
        // and back (its shadow follows it).
        ModuleInstance* dragged = FirstModule(scene);
        const Mat34 home = dragged ? dragged->m_worldTransform : Mat34::Identity;
        int frame = 0;
        const std::function<void()> still = []() { };
        const std::function<void()> orbit = [&view]() {
            view.GetCamera().Rotate(6, 0);
            view.SetupViewMatrix(false);
        };
        // A drag starts from a still view, as the user's does: two frames before the piece moves.
        const std::function<void()> drag = [&]() {
            if (dragged && ++frame > 2)
                dragged->SetWorldTransform(Mat34::Translation(Vec3(0.01f * float(frame % 20), 0.0f, 0.0f)) * home);
        };
        // The three qualities take turns in short rounds, so that a slower stretch of a shared
        // machine falls on each of them alike and the ratios stay comparable.
        double fps[3][3] = {};
        const int qualities[3] = { 0, 1, 3 };
        const std::function<void()>* steps[3] = { &still, &orbit, &drag };
        const char* const names[3] = { "", ", orbit", ", drag" };
        // Many short rounds: a round whose buffers happen to draw slowly is outvoted by the others.
        const int rounds = std::max(1, std::min(8, options.runs / 3));
        const int framesPerRound = std::max(1, options.runs / rounds);
        const auto setQuality = [&view, &viewRoom](int quality) {
            ScopedGlContext gl(&view);
            if (quality > 0)
                viewRoom->InitShadowBuffers(quality, &view);
            else
                viewRoom->ReleaseShadowBuffers();
        };
        for (int m = 0; m < 3; ++m) {
            std::vector<double> ms[3];
            for (int round = 0; round < rounds; ++round) {
                for (int q = 0; q < 3; ++q) {
                    setQuality(qualities[q]);
                    view.ResetCamera(false);
                    if (name != QLatin1String("view: demo room"))
                        view.SetViewType(ViewType::Front, false);
                    frame = 0;
                    view.TimePaint(framesPerRound, *steps[m], ms[q]);
                    if (dragged)
                        dragged->SetWorldTransform(home);
                }
            }
            for (int q = 0; q < 3; ++q) {
                // For the row's shadow size.
                setQuality(qualities[q]);
                const double median = Median(ms[q]);
                fps[m][q] = median > 0 ? 1000.0 / median : 0.0;
                PrintRow(name + QLatin1String(names[m]), scene, modules, *viewRoom, qualities[q], median);
            }
        }
        for (int m = 1; m < 3; ++m) {
            BenchOut() << "  " << (m == 1 ? "orbit" : "drag ") << " with shadows / without: q1 "
                       << QString::number(fps[m][0] > 0 ? fps[m][1] / fps[m][0] : 0.0, 'f', 2) << ", q3 "
                       << QString::number(fps[m][0] > 0 ? fps[m][2] / fps[m][0] : 0.0, 'f', 2) << Qt::endl;
        }
        if (copier.joinable()) {
            copying = false;
            copier.join();
            BenchOut() << "  " << copies << " recovery copies written meanwhile" << Qt::endl;
        }
        ScopedGlContext gl(&view);
        viewRoom->ReleaseShadowBuffers();
    }
    BenchOut() << "goal: 30 fps or better for " << generated << " modules; orbiting with shadows at quality 3, and "
               << "dragging at quality 1 and 3, at 0.8 of the frame rate without or better (run it for 200 and 2000 "
               << "modules); " << s_logLines << " log lines dropped" << Qt::endl;

    scene.Clear();
    ResetSceneState();
    catalogue = fixture::OpenedCatalogue();
    ResetCatalogueState();
    ResetGeometryState();
    worker.End();
    qInstallMessageHandler(nullptr);
    return 0;
}
