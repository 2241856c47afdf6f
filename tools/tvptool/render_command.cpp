#include "commands.h"
#include "offscreen_render.h"
#include "scene_manager.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "box.h"
#include "file_error_cause.h"
#include "mat34.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "renderer.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QImage>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <memory>

namespace {

int RenderUsage()
{
    Err() << "usage: tvptool render BASE --module PATH [--config NAME] --mode N --out FILE.png [--size WxH]\n"
             "  renders one module of a catalogue with its configuration (the basic one by default) and\n"
             "  its mounted elements, in render mode N, from a fixed three-quarter view; default size\n"
             "  800x600\n"
             "  N: "
          << RenderModeList() << '\n';
    return 2;
}

// From the front (+y), the piece's left (+x) and above, as the configuration previews look.
const Vec3 EyeDirection = Normalized(Vec3(0.62f, 1.0f, 0.6f));
// From the front right and above, so the side facing the eye is in half shade.
const Vec3 LightDirection = Normalized(Vec3(-0.45f, 0.8f, 1.0f));

struct Options
{
    QString basePath;
    QString modulePath;
    QString configName;
    QString outPath;
    int mode = -1;
    int width = 800;
    int height = 600;
};

// Parses the command line; the exit code of a usage error, or 0.
int ParseOptions(const QStringList& arguments, Options& options)
{
    QStringList args = arguments;
    QString mode, size;
    if (!TakeOption(args, QStringLiteral("--module"), &options.modulePath)
        || !TakeOption(args, QStringLiteral("--config"), &options.configName)
        || !TakeOption(args, QStringLiteral("--mode"), &mode) || !TakeOption(args, QStringLiteral("--out"), &options.outPath)
        || !TakeOption(args, QStringLiteral("--size"), &size))
        return RenderUsage();
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--")) || options.modulePath.isEmpty()
        || options.outPath.isEmpty() || mode.isEmpty())
        return RenderUsage();
    options.basePath = args.at(0);

    if (!ParseRenderMode(mode, options.mode, QStringLiteral("tvptool render")))
        return 2;
    if (!size.isEmpty() && !ParseImageSize(size, options.width, options.height, QStringLiteral("tvptool render")))
        return 2;
    return 0;
}

// The configuration of that folder name (or colour configuration name); the basic one for an
// empty name.
ModuleConfig* FindConfig(Module& module, const QString& name)
{
    if (name.isEmpty())
        return module.GetBasicConfig();
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs()) {
        const ValDir* folder = config->GetValDir();
        if (folder && folder->GetName() == name)
            return config.get();
    }
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs()) {
        if (config->GetName() == name)
            return config.get();
    }
    return nullptr;
}

QStringList ConfigNames(Module& module)
{
    QStringList names;
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs())
        names << (config->GetValDir() ? config->GetValDir()->GetName() : QString());
    return names;
}

// One directional light, set after the camera so that its direction is in world coordinates.
void SetLight()
{
    const GLfloat position[4] = { LightDirection.x, LightDirection.y, LightDirection.z, 0.0f };
    const GLfloat diffuse[4] = { 0.75f, 0.75f, 0.72f, 1.0f };
    const GLfloat ambient[4] = { 0.3f, 0.3f, 0.32f, 1.0f };
    const GLfloat specular[4] = { 0.3f, 0.3f, 0.3f, 1.0f };
    const GLfloat modelAmbient[4] = { 0.1f, 0.1f, 0.1f, 1.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
}

// Draws the scene's instances off screen, the box filling the picture.
QImage RenderImage(const RenderList& list, const Box& box, int mode, int width, int height)
{
    return RenderOffscreen(width, height, [&]() {
        const float aspect = float(width) / float(height);
        const OffscreenCamera camera(box, EyeDirection, aspect);
        camera.Load(aspect);
        SetLight();
        DrawState state;
        state.renderMode = mode;
        state.renderEye = camera.eye;
        Renderer::Render(list, state);
    });
}

// Places the module with its configuration and writes the picture; the exit code.
int RenderModule(SceneManager& scene, const Options& options)
{
    const std::shared_ptr<Module> module = Module::GetModule(options.modulePath);
    if (!module)
        return 1;
    module->EnsureLoaded();
    ModuleConfig* config = FindConfig(*module, options.configName);
    if (!config && !options.configName.isEmpty()) {
        Err() << "tvptool render: " << options.modulePath << " has no configuration \"" << options.configName
              << "\"; it has: " << ConfigNames(*module).join(QStringLiteral(", ")) << '\n';
        return 1;
    }
    if (!config)
        Err() << "tvptool render: " << options.modulePath << " has no basic configuration; drawing its own mesh only\n";

    // Placed the way the scene places it, with the configuration's materials and mounted
    // elements; the scene owns it from here.
    const ModuleInstance* placed = new ModuleInstance(scene, module, config ? config->GetValDir() : nullptr, Mat34());
    scene.GetRenderList().Sort();
    const Box box = placed->GetBoundingBox();
    const PlacedMeshCounts counts = CountPlacedMeshes(scene);
    if (counts.meshes == 0 || box.min.x > box.max.x) {
        Err() << "tvptool render: " << options.modulePath << " has nothing to draw\n";
        return 1;
    }
    const QImage image = RenderImage(scene.GetRenderList(), box, options.mode, options.width, options.height);
    if (image.isNull()) {
        Err() << "tvptool render: cannot make a " << options.width << 'x' << options.height << " framebuffer\n";
        return 1;
    }
    QString error;
    if (!tvp::SaveImageFile(image, options.outPath, "PNG", &error)) {
        Err() << "tvptool render: " << error << '\n';
        return 1;
    }
    const QString configName = config && config->GetValDir() ? config->GetValDir()->GetName() : QString();
    Out() << options.modulePath << " (" << (configName.isEmpty() ? QStringLiteral("no configuration") : configName)
          << "), mode " << options.mode << ' ' << Renderer::GetModeName(options.mode) << ": " << counts.meshes
          << " meshes, " << counts.triangles << " triangles, " << options.width << 'x' << options.height
          << " -> " << options.outPath << '\n';
    return 0;
}

int Render(const Options& options)
{
    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(options.basePath, QStringLiteral("tvptool render"), &modules);
    if (!base)
        return 1;
    ValDir* root = base->GetValDir();

    // The worker's begin keeps a context of the share group current for the whole run, as the
    // main window's catalogue loading does.
    TextureWorker worker;
    worker.Begin();
    if (!QOpenGLContext::currentContext()) {
        Err() << "tvptool render: OpenGL is not available (run it under a display, e.g. xvfb-run)\n";
        worker.End();
        return 1;
    }
    LoadCatalogueSurfaces(root, QStringLiteral("tvptool render"));

    // Building the tree creates and registers every module.
    auto tree = CatalogueFolder::Load(modules);
    auto scene = std::make_unique<SceneManager>();
    const int rc = RenderModule(*scene, options);
    // The instances first: they hold the modules and their meshes. OpenGL objects go while the
    // context is still current.
    scene.reset();
    ResetSceneState();
    tree.reset();
    Module::ClearRegistries();
    Material::DeleteAll();
    TextureWorker::Clear();
    worker.End();
    Out().flush();
    return rc;
}

} // namespace

int RunRenderCommand(const QStringList& args)
{
    Options options;
    if (const int rc = ParseOptions(args, options))
        return rc;
    return Render(options);
}
