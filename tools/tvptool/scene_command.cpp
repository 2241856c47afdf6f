/*
 * Dispatches the "tvptool scene" verbs. Verbs that parse their own options go to their own files
 * first, and undo-demo is passed on as well. tree prints the placed instances of a project.
 * roundtrip reads a project's instances into a scene and writes them back into a copy. These last
 * three take positional arguments only. OpenedScene loads the catalogue and the project for tree
 * and roundtrip, and empties the shared scene, catalogue and geometry state again when it goes out
 * of scope.
 */
#include "commands.h"
#include "project_scene.h"
#include "scene_manager.h"
#include "scene_verbs.h"
#include "tool_catalogue.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "project_file.h"
#include "geometry_state.h"
#include "kept_project_entries.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "scene_state.h"
#include "valdir.h"


#include <memory>

namespace {

int SceneUsage()
{
    Err() << "usage:\n"
             "  tvptool scene tree BASE PROJECT\n"
             "      lists the placed modules of the project with the catalogue BASE: per instance its\n"
             "      module, uuid, world position, slot position, lamp switch, materials and the\n"
             "      elements in its slots\n"
             "  tvptool scene roundtrip BASE PROJECT OUT\n"
             "      reads the project's \"Instances\" into the scene and writes them back into a copy\n"
             "      of the project, OUT; the rest of the project is copied as it is\n"
             "  tvptool scene render BASE PROJECT --mode N --out FILE.png [--size WxH] [--select UUID]\n"
             "      draws the project's room with its furniture into a PNG (needs a display)\n"
             "  tvptool scene pick BASE PROJECT --ray OX OY OZ DX DY DZ\n"
             "      names what the ray meets first in the project's room: an instance or a wall\n"
             "  tvptool scene report BASE PROJECT [--dealer FILE]\n"
             "      the project's priced and gift rows and its totals without and with the discount\n"
             "  tvptool scene undo-demo BASE PROJECT\n"
             "      places, moves and deletes a module on an undo stack, undoes and redoes it all,\n"
             "      listing the placed modules after each step\n"
             "  tvptool scene mount BASE PROJECT --parent UUID --slot NAME --module PATH [--out FILE]\n"
             "      mounts an element, runs the slot-script rules and prints the tree before and after\n"
             "  tvptool scene colour BASE PROJECT --uuid UUID --next|--apply NAME\n"
             "      steps a basic item to its next colour configuration, or applies one to its group\n"
             "  tvptool scene drag BASE PROJECT --uuid UUID --to X Y Z\n"
             "      drags a placed module towards a position, stepwise and cut short at contact\n"
             "  tvptool scene animate BASE PROJECT --uuid UUID\n"
             "      opens or closes the door or drawer UUID and prints the animation's ticks\n";
    return 2;
}

QString SceneNumber(float value)
{
    // No "-0" for a coordinate that came out as negative zero.
    return QString::number(value == 0.0f ? 0.0 : double(value), 'g', 6);
}

QString ScenePosition(const ModuleInstance& instance)
{
    const Vec3 p = instance.m_worldTransform.GetTranslation();
    return SceneNumber(p.x) + QLatin1Char(' ') + SceneNumber(p.y) + QLatin1Char(' ') + SceneNumber(p.z);
}

// The path, uuid, place, position id and light of an instance.
QString FullHeadline(const ModuleInstance& instance)
{
    return instance.m_pModule->GetPath() + QStringLiteral("  ") + instance.m_uuid.toString() + QStringLiteral("  at ")
        + ScenePosition(instance) + QStringLiteral("  posId ") + QString::number(instance.m_posId)
        + QStringLiteral("  lightOn ") + (instance.IsLightOn() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The catalogue with its materials and modules, and the project's instances placed in the scene.
// Closing it empties what the libraries hold again.
class OpenedScene
{
public:
    // Runs also when Open failed part way, so whatever was loaded up to then is released. The
    // scene is cleared before the shared states are reset, and the catalogue tree is dropped
    // before the catalogue state.
    ~OpenedScene()
    {
        m_scene.Clear();
        ResetSceneState();
        m_tree.reset();
        ResetCatalogueState();
        ResetGeometryState();
    }

    // 0, or 1 after the reason on standard error.
    int Open(const QString& basePath, const QString& projectPath, const QString& who)
    {
        ValDir* modules = nullptr;
        // LoadCatalogue gives the modules folder through its out-parameter for
        // CatalogueFolder::Load below. Each failure leaves what was loaded before it to the
        // destructor.
        m_base = LoadCatalogue(basePath, who, &modules);
        if (!m_base) {
            Err() << who << ": cannot open the catalogue " << basePath << '\n';
            return 1;
        }
        m_project.reset(ProjectFile::Load(projectPath));
        if (!m_project) {
            Err() << who << ": cannot read the project " << projectPath << '\n';
            return 1;
        }
        ValDir* instances = m_project->FindDir(QStringLiteral("Instances"));
        if (!instances) {
            Err() << who << ": the project " << projectPath << " has no folder \"Instances\"\n";
            return 1;
        }
        // A catalogue without a "materials" folder loads no materials and is not an error.
        if (ValDir* materials = m_base->GetValDir()->FindDir(QStringLiteral("materials")))
            Material::LoadAll(materials);
        m_tree = CatalogueFolder::Load(modules);
        // The instances are read last, once the materials and the catalogue tree are loaded.
        ProjectScene::ReadInstances(m_scene, m_project.get());
        return 0;
    }

    ValDir* GetProject() const { return m_project.get(); }
    const SceneManager& Scene() const { return m_scene; }

private:
    SceneManager m_scene;
    std::shared_ptr<Base> m_base;
    std::unique_ptr<CatalogueFolder> m_tree;
    std::unique_ptr<ValDir> m_project;
};

int Tree(const QStringList& args)
{
    if (args.size() != 2)
        return SceneUsage();
    OpenedScene scene;
    if (const int rc = scene.Open(args.at(0), args.at(1), QStringLiteral("tvptool scene tree")))
        return rc;
    const SceneManager& placed = scene.Scene();
    // Two counts: the top-level modules, and every instance the scene holds.
    Out() << placed.TopLevelInstances().size() << " modules, " << placed.AllInstances().size() << " instances in all\n";
    for (const ModuleInstance* instance : placed.TopLevelInstances())
        PrintInstanceTree(*instance, QString(), FullHeadline);
    Out().flush();
    return 0;
}

int Roundtrip(const QStringList& args)
{
    if (args.size() != 3)
        return SceneUsage();
    const QString who = QStringLiteral("tvptool scene roundtrip");
    OpenedScene scene;
    if (const int rc = scene.Open(args.at(0), args.at(1), who))
        return rc;
    // Reading gave every folder its children in reverse order; a clone turns them back, so what
    // this command does not rewrite keeps its place in the file.
    const std::unique_ptr<ValDir> copy(scene.GetProject()->Clone(nullptr));
    // Only the copy is written into, so the project that was read is left as it was.
    ProjectScene::WriteInstances(scene.Scene(), copy.get());
    const ValDir* instances = copy->FindDir(QStringLiteral("Instances"));
    QString cause;
    if (!DDValFile::Save(args.at(2), QStringLiteral("scene"), copy.get(), &cause)) {
        Err() << who << ": cannot write " << args.at(2) << ": " << cause << '\n';
        return 1;
    }
    // Kept entries are modules the catalogue lacks, written back as read. They are subtracted from
    // the folder's children, e.g. 12 children with 2 kept print "10 modules, 2 kept as read".
    const int kept = scene.Scene().KeptEntries().Count();
    Out() << "wrote " << args.at(2) << ": " << instances->GetChildCount() - kept << " modules";
    if (kept > 0)
        Out() << ", " << kept << " kept as read (module not in the catalogue)";
    // Elements kept as read are listed one per line after the summary line.
    const QStringList elements = scene.Scene().KeptEntries().GetElements();
    if (!elements.isEmpty())
        Out() << ", " << elements.size() << " elements kept as read (not in the catalogue)";
    Out() << '\n';
    for (const QString& element : elements)
        Out() << "  kept: " << element << '\n';
    Out().flush();
    return 0;
}

} // namespace

int RunSceneCommand(const QStringList& args)
{
    // "--help" anywhere after the verb shows the usage. A verb that is itself "--help" falls
    // through to the usage at the end.
    if (args.isEmpty() || args.mid(1).contains(QStringLiteral("--help")))
        return SceneUsage();
    const QString verb = args.at(0);
    // These verbs parse their own "--" options, so they are passed on before the check below.
    if (verb == QLatin1String("render"))
        return RunSceneRender(args.mid(1));
    if (verb == QLatin1String("pick"))
        return RunScenePick(args.mid(1));
    if (verb == QLatin1String("report"))
        return RunSceneReport(args.mid(1));
    if (verb == QLatin1String("mount"))
        return RunSceneMount(args.mid(1));
    if (verb == QLatin1String("colour"))
        return RunSceneColour(args.mid(1));
    if (verb == QLatin1String("drag"))
        return RunSceneDrag(args.mid(1));
    if (verb == QLatin1String("animate"))
        return RunSceneAnimate(args.mid(1));
    // The remaining verbs take positional arguments only, and any "--" argument among them shows
    // the usage.
    for (const QString& arg : args.mid(1)) {
        if (arg.startsWith(QLatin1String("--")))
            return SceneUsage();
    }
    if (verb == QLatin1String("tree"))
        return Tree(args.mid(1));
    if (verb == QLatin1String("roundtrip"))
        return Roundtrip(args.mid(1));
    if (verb == QLatin1String("undo-demo"))
        return RunSceneUndoDemo(args.mid(1));
    return SceneUsage();
}
