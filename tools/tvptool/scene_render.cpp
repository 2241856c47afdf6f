#include "offscreen_render.h"
#include "scene_verbs.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "base_tree_item.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "def_room.h"
#include "geometry_state.h"
#include "gl_draw.h"
#include "module.h"
#include "module_instance.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QOpenGLContext>
#include <QTreeWidget>
#include <QUuid>

#include <GL/gl.h>

#include <memory>

namespace {

const QString Who = QStringLiteral("tvptool scene render");

int Usage()
{
    Err() << "usage: tvptool scene render BASE PROJECT --mode N --out FILE.png [--size WxH] [--select UUID]\n"
             "  draws the project's room with its furniture and its lamps lit, seen from above the wall\n"
             "  y = max, in render mode N (0 Realistic, 1 Realistic +, 2 Black & White, 3 Black & White +,\n"
             "  4 Wire); --select selects the instance of that uuid as a click would; default size\n"
             "  800x600\n";
    return 2;
}

// From above the wall y = max, a little to the right: that wall and the ceiling face away and
// are not drawn, so the room shows inside with the fronts of the furniture along y = min.
const Vec3 EyeDirection(0.22f, 1.0f, 0.95f);
// The selection's outline, as the view's yellow marks.
const float SelectionColour[3] = { 1.0f, 0.85f, 0.1f };

struct Options
{
    QString basePath;
    QString projectPath;
    QString outPath;
    QUuid select;
    int mode = -1;
    int width = 800;
    int height = 600;
};

int ParseOptions(const QStringList& arguments, Options& options)
{
    QStringList args = arguments;
    QString mode, size, select;
    if (!TakeOption(args, QStringLiteral("--mode"), &mode)
        || !TakeOption(args, QStringLiteral("--out"), &options.outPath)
        || !TakeOption(args, QStringLiteral("--size"), &size) || !TakeOption(args, QStringLiteral("--select"), &select))
        return Usage();
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) || args.at(1).startsWith(QLatin1String("--"))
        || options.outPath.isEmpty() || mode.isEmpty())
        return Usage();
    options.basePath = args.at(0);
    options.projectPath = args.at(1);

    bool ok = false;
    options.mode = mode.toInt(&ok);
    if (!ok || options.mode < RenderRealistic || options.mode > RenderWire) {
        Err() << Who << ": the mode must be 0 to 4, not \"" << mode << "\"\n";
        return 2;
    }
    if (!size.isEmpty() && !ParseImageSize(size, options.width, options.height, Who))
        return 2;
    if (!select.isEmpty()) {
        options.select = QUuid::fromString(select);
        if (options.select.isNull()) {
            Err() << Who << ": --select needs a uuid such as {01234567-89ab-cdef-0123-456789abcdef}, not \"" << select
                  << "\"\n";
            return 2;
        }
    }
    return 0;
}

// The room and the furniture as the 3D view paints them: the lit lamps' lights, the room in the
// render mode, the placed meshes, then the selected module's outline.
void DrawScene(DefaultRoom& room, const SceneManager& manager, const Options& options)
{
    const float aspect = float(options.width) / float(options.height);
    // Framed by the room's corners, not a sphere around it, so that the room fills the picture.
    const OffscreenCamera camera(room.GetBox(), EyeDirection, aspect, OffscreenCamera::FitCorners);
    camera.Load(aspect);
    ModuleInstance::SetupGLLights();
    g_renderOrthographic = false;
    g_renderEye = camera.eye;
    glColor3f(1.0f, 1.0f, 1.0f);
    g_renderMode = options.mode;
    room.Draw();
    // Restored after the room, whose shadow pass draws in another mode.
    g_renderMode = options.mode;
    Renderer renderer;
    renderer.Render();

    // The selected element is highlighted by the renderer; its module gets an outline.
    if (manager.m_selectedModule) {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glColor3fv(SelectionColour);
        glLineWidth(2.0f);
        DrawWireBox(manager.m_selectedModule->GetBoundingBox());
    }
}

// What --select names, selected as a click on it selects it; 0 or 1 after the reason.
int Select(SceneManager& manager, const DefaultRoom& room, const QUuid& id)
{
    if (id.isNull())
        return 0;
    ModuleInstance* instance = ModuleInstance::FindById(id);
    if (!instance) {
        Err() << Who << ": the project has no instance " << id.toString() << '\n';
        return 1;
    }
    if (room.GetLamp() && instance->GetTopLevel() == room.GetLamp()) {
        Err() << Who << ": " << id.toString() << " is the room's lamp, which is never selected\n";
        return 1;
    }
    manager.SetSelectedElement(instance);
    manager.SetSelectedModule(instance);
    return 0;
}

QString Size(const Box& box)
{
    const Vec3 side = box.max - box.min;
    return QStringLiteral("%1 x %2 x %3 m").arg(double(side.x)).arg(double(side.y)).arg(double(side.z));
}

int RenderScene(const Options& options, ValDir* project)
{
    ValDir* instances = project->FindDir(QStringLiteral("Instances"));
    if (!instances) {
        Err() << Who << ": the project " << options.projectPath << " has no folder \"Instances\"\n";
        return 1;
    }
    ModuleInstance::LoadProjectInstances(instances);
    // A project without "Room" keeps the default room, as the program opens it.
    auto room = std::make_shared<DefaultRoom>();
    if (ValDir* roomFolder = project->FindDir(QStringLiteral("Room")))
        room->Load(roomFolder);
    SceneManager manager;
    manager.m_room = room;
    if (const int rc = Select(manager, *room, options.select))
        return rc;
    Renderer::Sort();

    const QImage image = RenderOffscreen(options.width, options.height, [&]() { DrawScene(*room, manager, options); });
    if (image.isNull()) {
        Err() << Who << ": cannot make a " << options.width << 'x' << options.height << " framebuffer\n";
        return 1;
    }
    if (!image.save(options.outPath, "PNG")) {
        Err() << Who << ": cannot write " << options.outPath << '\n';
        return 1;
    }
    int furniture = 0;
    for (const ModuleInstance* instance : std::as_const(g_topLevelInstances))
        furniture += instance->m_persistent ? 1 : 0;
    Out() << "room " << Size(room->GetBox()) << ", " << furniture << " modules, " << ModuleInstance::CountLitLights()
          << " lit lamps, mode " << options.mode << ' ' << Renderer::GetModeName(options.mode) << ", " << options.width
          << 'x' << options.height << " -> " << options.outPath << '\n';
    if (ModuleInstance* selected = manager.m_selectedElement ? manager.m_selectedElement : manager.m_selectedModule)
        Out() << "selected " << selected->m_pModule->GetPath() << "  " << selected->m_uuid.toString() << '\n';
    return 0;
}

} // namespace

int RunSceneRender(const QStringList& args)
{
    Options options;
    if (const int rc = ParseOptions(args, options))
        return rc;

    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(options.basePath, Who, &modules);
    if (!base) {
        Err() << Who << ": cannot open the catalogue " << options.basePath << '\n';
        return 1;
    }
    const std::unique_ptr<ValDir> project(DDValFile::Load(options.projectPath, QStringLiteral("scene")));
    if (!project) {
        Err() << Who << ": cannot read the project " << options.projectPath << '\n';
        ResetCatalogueState();
        return 1;
    }

    // The worker's begin keeps a context of the share group current for the whole run, as the
    // main window's catalogue loading does.
    TextureWorker worker;
    worker.Begin();
    if (!QOpenGLContext::currentContext()) {
        Err() << Who << ": OpenGL is not available (run it under a display, e.g. xvfb-run)\n";
        worker.End();
        ResetCatalogueState();
        return 1;
    }
    LoadCatalogueSurfaces(base->GetValDir(), Who);
    // Building the tree creates and registers every module.
    auto tree = std::make_unique<BaseTreeItem>(static_cast<QTreeWidget*>(nullptr), modules);
    const int rc = RenderScene(options, project.get());
    // The instances first: they hold the modules and their meshes. OpenGL objects go while the
    // context is still current.
    ResetSceneState();
    tree.reset();
    ResetCatalogueState();
    ResetGeometryState();
    worker.End();
    Out().flush();
    return rc;
}
