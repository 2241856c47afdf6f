#include "offscreen_render.h"
#include "project_scene.h"
#include "scene_verbs.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "project_file.h"
#include "def_room.h"
#include "file_error_cause.h"
#include "geometry_state.h"
#include "gl_draw.h"
#include "gl_font.h"
#include "label3d.h"
#include "module.h"
#include "module_instance.h"
#include "renderer.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QOpenGLContext>
#include <QUuid>

#include <GL/gl.h>

#include <memory>

namespace {

const QString SceneRenderWho = QStringLiteral("tvptool scene render");

int SceneRenderUsage()
{
    Err() << "usage: tvptool scene render BASE PROJECT --mode N --out FILE.png [--size WxH] [--select UUID]\n"
             "                                [--shadows Q] [--moving UUID]\n"
             "  draws the project's room with its furniture and its lamps lit, seen from above the wall\n"
             "  y = max, in render mode N; --select selects the instance of that uuid as a click would;\n"
             "  --shadows gives the room shadows at quality Q (0 none, the default; 1 small, 2 and 3 large\n"
             "  buffers); --moving shows that module as being moved, with its rulers to the walls; default\n"
             "  size 800x600\n"
             "  N: "
          << RenderModeList() << '\n';
    return 2;
}

// From above the wall y = max, a little to the right: that wall and the ceiling face away and
// are not drawn, so the room shows inside with the fronts of the furniture along y = min.
const Vec3 SceneRenderEyeDirection(0.22f, 1.0f, 0.95f);
// The labels of the rulers and numbers.
const float LabelColour[3] = { 0.05f, 0.05f, 0.2f };

struct SceneRenderOptions
{
    QString basePath;
    QString projectPath;
    QString outPath;
    QUuid select;
    QUuid moving;
    int mode = -1;
    int shadows = 0;
    int width = 800;
    int height = 600;
};

int SceneRenderParseOptions(const QStringList& arguments, SceneRenderOptions& options)
{
    QStringList args = arguments;
    QString mode, size, select, shadows, moving;
    if (!TakeOption(args, QStringLiteral("--mode"), &mode)
        || !TakeOption(args, QStringLiteral("--out"), &options.outPath)
        || !TakeOption(args, QStringLiteral("--size"), &size) || !TakeOption(args, QStringLiteral("--select"), &select)
        || !TakeOption(args, QStringLiteral("--shadows"), &shadows)
        || !TakeOption(args, QStringLiteral("--moving"), &moving))
        return SceneRenderUsage();
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) || args.at(1).startsWith(QLatin1String("--"))
        || options.outPath.isEmpty() || mode.isEmpty())
        return SceneRenderUsage();
    options.basePath = args.at(0);
    options.projectPath = args.at(1);

    if (!ParseRenderMode(mode, options.mode, SceneRenderWho))
        return 2;
    if (!size.isEmpty() && !ParseImageSize(size, options.width, options.height, SceneRenderWho))
        return 2;
    if (!shadows.isEmpty()) {
        bool ok = false;
        options.shadows = shadows.toInt(&ok);
        if (!ok || options.shadows < 0 || options.shadows > 3) {
            Err() << SceneRenderWho << ": the shadow quality must be 0 to 3, not \"" << shadows << "\"\n";
            return 2;
        }
    }
    for (auto [text, id, name] : { std::make_tuple(select, &options.select, "--select"),
             std::make_tuple(moving, &options.moving, "--moving") }) {
        if (text.isEmpty())
            continue;
        *id = QUuid::fromString(text);
        if (id->isNull()) {
            Err() << SceneRenderWho << ": " << name
                  << " needs a uuid such as {01234567-89ab-cdef-0123-456789abcdef}, not \"" << text << "\"\n";
            return 2;
        }
    }
    return 0;
}

// The room and the furniture as the 3D view paints them: the lit lamps' lights, the room in the
// render mode with its shadows, the placed meshes, the editor's marks, then the labels.
void DrawScene(DefaultRoom& room, SceneEditor& editor, const SceneRenderOptions& options)
{
    SceneManager& manager = editor.Scene();
    const float aspect = float(options.width) / float(options.height);
    // Framed by the room's corners, not a sphere around it, so that the room fills the picture.
    const OffscreenCamera camera(room.GetBox(), SceneRenderEyeDirection, aspect, OffscreenCamera::FitCorners);
    camera.Load(aspect);
    ModuleInstance::SetupGLLights(manager);
    DrawState state;
    state.renderMode = options.mode;
    state.renderEye = camera.eye;
    glColor3f(1.0f, 1.0f, 1.0f);
    room.Draw(state.renderMode);
    Renderer::Render(manager.GetRenderList(), state);

    // The selected element is highlighted by the renderer; the marks and labels come last.
    glLineWidth(2.0f);
    editor.Draw();
    glLineWidth(1.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor3fv(LabelColour);
    for (const Label3D& label : GetLabels3D())
        DrawText3D(label.position, label.text);
    ClearLabels3D();
    glEnable(GL_DEPTH_TEST);
}

// What --select names, selected as a click on it selects it; 0 or 1 after the reason.
int Select(SceneEditor& editor, const DefaultRoom& room, const QUuid& id)
{
    if (id.isNull())
        return 0;
    SceneManager& manager = editor.Scene();
    ModuleInstance* instance = ModuleInstance::FindById(manager, id);
    if (!instance) {
        Err() << SceneRenderWho << ": the project has no instance " << id.toString() << '\n';
        return 1;
    }
    if (room.GetLamp() && instance->GetTopLevel() == room.GetLamp()) {
        Err() << SceneRenderWho << ": " << id.toString() << " is the room's lamp, which is never selected\n";
        return 1;
    }
    editor.SetSelectedElement(instance);
    editor.SetSelectedModule(instance);
    return 0;
}

// What --moving names, as a drag in progress holds it: the module is the moved instance, free
// of collisions, its step reached (no target box), all six rulers shown. 0 or 1 after the reason.
int Move(SceneEditor& editor, const DefaultRoom& room, const QUuid& id)
{
    if (id.isNull())
        return 0;
    SceneManager& manager = editor.Scene();
    ModuleInstance* instance = ModuleInstance::FindById(manager, id);
    if (!instance) {
        Err() << SceneRenderWho << ": the project has no instance " << id.toString() << '\n';
        return 1;
    }
    // Only whole modules are moved.
    instance = instance->GetTopLevel();
    if (room.GetLamp() && instance == room.GetLamp()) {
        Err() << SceneRenderWho << ": " << id.toString() << " is the room's lamp, which is never moved\n";
        return 1;
    }
    editor.ShowAsMoved(instance);
    editor.SetHiddenRulerAxes(0);
    return 0;
}

QString Size(const Box& box)
{
    const Vec3 side = box.max - box.min;
    return QStringLiteral("%1 x %2 x %3 m").arg(double(side.x)).arg(double(side.y)).arg(double(side.z));
}

int RenderScene(const SceneRenderOptions& options, ValDir* project)
{
    ValDir* instances = project->FindDir(QStringLiteral("Instances"));
    if (!instances) {
        Err() << SceneRenderWho << ": the project " << options.projectPath << " has no folder \"Instances\"\n";
        return 1;
    }
    // The instances go with the scene, before the modules they hold.
    SceneManager manager;
    ProjectScene::ReadInstances(manager, project);
    // A project without "Room" keeps the default room, as the program opens it.
    auto room = std::make_shared<DefaultRoom>(&manager);
    if (ValDir* roomFolder = project->FindDir(QStringLiteral("Room")))
        room->Load(roomFolder);
    manager.SetRoom(room);
    // What --select and --moving hold, as the view would.
    SceneEditor editor(manager);
    if (const int rc = Select(editor, *room, options.select))
        return rc;
    if (const int rc = Move(editor, *room, options.moving))
        return rc;
    manager.GetRenderList().Sort();
    if (options.shadows > 0)
        room->InitShadowBuffers(options.shadows);
    const unsigned font = GlFontCreate();

    const QImage image = RenderOffscreen(options.width, options.height, [&]() { DrawScene(*room, editor, options); });
    GlFontDelete(font);
    const int shadowSize = room->ShadowsEnabled() ? room->GetShadowTextureSize() : 0;
    // The buffers go while the context is still current.
    room->ReleaseShadowBuffers();
    if (image.isNull()) {
        Err() << SceneRenderWho << ": cannot make a " << options.width << 'x' << options.height << " framebuffer\n";
        return 1;
    }
    QString error;
    if (!tvp::SaveImageFile(image, options.outPath, "PNG", &error)) {
        Err() << SceneRenderWho << ": " << error << '\n';
        return 1;
    }
    int furniture = 0;
    for (const ModuleInstance* instance : manager.TopLevelInstances())
        furniture += instance->m_persistent ? 1 : 0;
    Out() << "room " << Size(room->GetBox()) << ", " << furniture << " modules, " << ModuleInstance::CountLitLights(manager)
          << " lit lamps, mode " << options.mode << ' ' << Renderer::GetModeName(options.mode) << ", " << options.width
          << 'x' << options.height << " -> " << options.outPath << '\n';
    if (options.shadows > 0) {
        if (shadowSize > 0)
            Out() << "shadows " << shadowSize << 'x' << shadowSize << " per surface\n";
        else
            Out() << "shadows off: not available here\n";
    }
    if (ModuleInstance* selected = editor.SelectedElement() ? editor.SelectedElement() : editor.SelectedModule())
        Out() << "selected " << selected->m_pModule->GetPath() << "  " << selected->m_uuid.toString() << '\n';
    if (editor.MovedInstance())
        Out() << "moving " << editor.MovedInstance()->m_pModule->GetPath() << "  "
              << editor.MovedInstance()->m_uuid.toString() << '\n';
    return 0;
}

} // namespace

int RunSceneRender(const QStringList& args)
{
    SceneRenderOptions options;
    if (const int rc = SceneRenderParseOptions(args, options))
        return rc;

    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(options.basePath, SceneRenderWho, &modules);
    if (!base) {
        Err() << SceneRenderWho << ": cannot open the catalogue " << options.basePath << '\n';
        return 1;
    }
    const std::unique_ptr<ValDir> project(ProjectFile::Load(options.projectPath));
    if (!project) {
        Err() << SceneRenderWho << ": cannot read the project " << options.projectPath << '\n';
        ResetCatalogueState();
        return 1;
    }

    // The worker's begin keeps a context of the share group current for the whole run, as the
    // main window's catalogue loading does.
    TextureWorker worker;
    worker.Begin();
    if (!QOpenGLContext::currentContext()) {
        Err() << SceneRenderWho << ": OpenGL is not available (run it under a display, e.g. xvfb-run)\n";
        worker.End();
        ResetCatalogueState();
        return 1;
    }
    LoadCatalogueSurfaces(base->GetValDir(), SceneRenderWho);
    // Building the tree creates and registers every module.
    auto tree = CatalogueFolder::Load(modules);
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
