#include "commands.h"
#include "tool_io.h"

#include "base.h"
#include "base_tree_item.h"
#include "box.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "mat34.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "placed_module.h"
#include "renderer.h"
#include "scoped_gl_context.h"
#include "slot.h"
#include "texture_worker.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QRegularExpression>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

int Usage()
{
    Err() << "usage: tvptool render BASE --module PATH [--config NAME] --mode N --out FILE.png [--size WxH]\n"
             "  renders one module of a catalogue with its configuration (the basic one by default) and\n"
             "  its mounted elements, in render mode N (0 Realistic, 1 Realistic +, 2 Black & White,\n"
             "  3 Black & White +, 4 Wire), from a fixed three-quarter view; default size 800x600\n";
    return 2;
}

constexpr int MinSide = 16;
constexpr int MaxSide = 4096;
// A catalogue may mount a module inside itself; the scene would recurse without end.

// From the front (+y), the piece's left (+x) and above, as the configuration previews look.
const Vec3 EyeDirection = Normalized(Vec3(0.62f, 1.0f, 0.6f));
// From the front right and above, so the side facing the eye is in half shade.
const Vec3 LightDirection = Normalized(Vec3(-0.45f, 0.8f, 1.0f));
constexpr float FieldOfView = 30.0f;
const float Background[3] = { 0.86f, 0.88f, 0.91f };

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
        return Usage();
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--")) || options.modulePath.isEmpty()
        || options.outPath.isEmpty() || mode.isEmpty())
        return Usage();
    options.basePath = args.at(0);

    bool ok = false;
    options.mode = mode.toInt(&ok);
    if (!ok || options.mode < RenderRealistic || options.mode > RenderWire) {
        Err() << "tvptool render: the mode must be 0 to 4, not \"" << mode << "\"\n";
        return 2;
    }
    if (!size.isEmpty()) {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
        const QRegularExpressionMatch match = pattern.match(size);
        const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
        const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (w < MinSide || h < MinSide || w > MaxSide || h > MaxSide) {
            Err() << "tvptool render: the size must be WxH, each side " << MinSide << " to " << MaxSide << ", not \""
                  << size << "\"\n";
            return 2;
        }
        options.width = w;
        options.height = h;
    }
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

// The camera looks at the middle of the box from EyeDirection, far enough for the whole box.
struct Camera
{
    Vec3 eye;
    Vec3 centre;
    float nearPlane = 0.01f;
    float farPlane = 100.0f;

    Camera(const Box& box, float aspect)
    {
        centre = (box.min + box.max) * 0.5f;
        const float radius = std::max((box.max - box.min).GetLength() * 0.5f, 0.01f);
        // The narrower of the two fields of view decides.
        float halfAngle = FieldOfView * 0.5f * float(M_PI) / 180.0f;
        if (aspect < 1.0f)
            halfAngle = std::atan(std::tan(halfAngle) * aspect);
        const float distance = radius / std::sin(halfAngle) * 1.08f;
        eye = centre + EyeDirection * distance;
        nearPlane = std::max(distance - radius * 1.5f, distance * 0.01f);
        farPlane = distance + radius * 1.5f;
    }

    void Load(float aspect) const
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(FieldOfView, aspect, nearPlane, farPlane);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0.0, 0.0, 1.0);
    }
};

// The state the 3D view sets before it draws the furniture, and the start of a paint.
void SetViewState()
{
    Renderer::SetUpGlState();
    glClearColor(Background[0], Background[1], Background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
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

// Draws the registered instances into a multisampled framebuffer of the current context; a null
// image when the framebuffer cannot be made.
QImage RenderImage(const Box& box, int mode, int width, int height)
{
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(4);
    QOpenGLFramebufferObject fbo(width, height, format);
    if (!fbo.isValid() || !fbo.bind())
        return QImage();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glViewport(0, 0, width, height);

    const float aspect = float(width) / float(height);
    const Camera camera(box, aspect);
    SetViewState();
    camera.Load(aspect);
    SetLight();
    g_renderOrthographic = false;
    g_renderEye = camera.eye;
    const int previousMode = g_renderMode;
    g_renderMode = mode;
    Renderer renderer;
    renderer.Render();
    g_renderMode = previousMode;
    glFinish();

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    fbo.release();
    // Resolves the samples; the image comes the right way up.
    return fbo.toImage().convertToFormat(QImage::Format_RGB32);
}

// The catalogue's textures and materials, as the main window loads them. Textures first: each
// material looks its texture up when it is made.
void LoadSurfaces(ValDir* root)
{
    ValDir* textures = root->FindDir(QStringLiteral("textures"));
    if (!textures || !TextureWorker::LoadFolder(textures))
        Err() << "tvptool render: the catalogue has no folder \"textures\"; drawing without textures\n";
    ValDir* materials = root->FindDir(QStringLiteral("materials"));
    if (!materials || !Material::LoadAll(materials))
        Err() << "tvptool render: the catalogue has no folder \"materials\"; drawing with the meshes' own colours\n";
}

// Places the module with its configuration and writes the picture; the exit code.
int RenderModule(const Options& options)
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

    PlacedModule placed(QStringLiteral("tvptool render"));
    placed.Place(module, config ? config->GetValDir() : nullptr, Mat34());
    Renderer::Sort();
    const Box box = placed.GetWorldBox();
    if (placed.GetMeshCount() == 0 || box.min.x > box.max.x) {
        Err() << "tvptool render: " << options.modulePath << " has nothing to draw\n";
        return 1;
    }
    const QImage image = RenderImage(box, options.mode, options.width, options.height);
    if (image.isNull()) {
        Err() << "tvptool render: cannot make a " << options.width << 'x' << options.height << " framebuffer\n";
        return 1;
    }
    if (!image.save(options.outPath, "PNG")) {
        Err() << "tvptool render: cannot write " << options.outPath << '\n';
        return 1;
    }
    const QString configName = config && config->GetValDir() ? config->GetValDir()->GetName() : QString();
    Out() << options.modulePath << " (" << (configName.isEmpty() ? QStringLiteral("no configuration") : configName)
          << "), mode " << options.mode << ' ' << Renderer::GetModeName(options.mode) << ": " << placed.GetMeshCount()
          << " meshes, " << placed.GetTriangleCount() << " triangles, " << options.width << 'x' << options.height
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
    LoadSurfaces(root);

    // Building the tree creates and registers every module.
    auto tree = std::make_unique<BaseTreeItem>(static_cast<QTreeWidget*>(nullptr), modules);
    const int rc = RenderModule(options);
    // OpenGL objects go while the context is still current.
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
