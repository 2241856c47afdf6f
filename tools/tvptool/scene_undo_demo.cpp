/*
 * Implements "tvptool scene undo-demo" on a SceneManager with its undo stack. Open loads the
 * catalogue and the project, then connects two counters to the stack; Run needs Open to have
 * returned 0. Run takes a fingerprint of the opened scene, then makes three edits: a copy of the
 * first module placed a metre aside, a move of the copy, and the deletion of the first module. It
 * fingerprints the edited scene, undoes every step, compares with the opened fingerprint, redoes
 * every step and compares with the edited one. A mismatch exits 1. The UndoDemo destructor clears
 * the scene before resetting the core, scene, catalogue and geometry state.
 */
#include "scene_verbs.h"
#include "project_scene.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "project_file.h"
#include "geometry_state.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "undo.h"
#include "valdir.h"

#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// Prefix of every error line and passed to LoadCatalogue.
const QString SceneUndoDemoWho = QStringLiteral("tvptool scene undo-demo");

int SceneUndoDemoUsage()
{
    Err() << "usage: tvptool scene undo-demo BASE PROJECT\n"
             "  places a copy of the project's first module a metre aside, moves the copy, deletes the\n"
             "  first module, then undoes the three steps and redoes them on an undo stack, listing the\n"
             "  placed modules after each step; exits 1 when undo or redo does not bring back the scene\n"
             "  it should\n";
    // Exit code 2 marks a usage error, apart from 1 for a failed load or a scene not restored.
    return 2;
}

// Formats with six significant digits: 1.0f gives "1" and 0.5f gives "0.5". A negative zero
// compares equal to 0.0f and so prints "0".
QString SceneUndoDemoNumber(float value)
{
    // No "-0" for a coordinate that came out as negative zero.
    return QString::number(value == 0.0f ? 0.0 : double(value), 'g', 6);
}

// Counts every non-null descendant, while empty slots add nothing. A module with one child that
// holds two children gives 3.
int CountElements(const ModuleInstance& instance)
{
    int count = 0;
    for (const ModuleInstance* child : instance.m_children) {
        if (child)
            count += 1 + CountElements(*child);
    }
    return count;
}

// Produces name{key=value;...children}. The values come in the QMap's key order and the children
// in stored order, so equal trees give equal strings.
QString DumpTree(const ValDir& dir)
{
    QString out = dir.GetName() + QLatin1Char('{');
    const QMap<QString, Val>& values = dir.GetValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out += it.key() + QLatin1Char('=') + it.value().ToString() + QLatin1Char(';');
    for (const ValDir* child = dir.GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        out += DumpTree(*child);
    return out + QLatin1Char('}');
}

// The scene to compare states by: every module with its transform and configuration, in uuid
// order, since a module brought back by undo joins the end of the registry.
QString Fingerprint(const SceneManager& scene)
{
    // A copy of the list, so sorting it leaves the scene's own order alone.
    QList<ModuleInstance*> modules = scene.TopLevelInstances();
    std::sort(modules.begin(), modules.end(),
        [](const ModuleInstance* a, const ModuleInstance* b) { return a->m_uuid < b->m_uuid; });
    QString out;
    for (const ModuleInstance* instance : std::as_const(modules)) {
        // GetConfig(nullptr) returns a tree the caller owns, freed at the end of each pass.
        const std::unique_ptr<ValDir> config(instance->GetConfig(nullptr));
        QStringList matrix;
        // Every entry of the world matrix is written, so any change of position or rotation alters
        // the fingerprint.
        for (float v : instance->m_worldTransform.m)
            matrix << SceneUndoDemoNumber(v);
        out += instance->m_pModule->GetPath() + QLatin1Char(' ') + matrix.join(QLatin1Char(' ')) + QLatin1Char(' ')
            + DumpTree(*config) + QLatin1Char('\n');
    }
    return out;
}

// The registry as it stands, in registration order.
void PrintRegistry(const SceneManager& scene, const QString& step)
{
    // The module count is the top-level instances, and the instance count includes every nested
    // one.
    Out() << step << ": " << scene.TopLevelInstances().size() << " modules, " << scene.AllInstances().size()
          << " instances in all\n";
    for (const ModuleInstance* instance : scene.TopLevelInstances()) {
        const Vec3 p = instance->m_worldTransform.GetTranslation();
        Out() << "  " << instance->m_uuid.toString() << "  " << instance->m_pModule->GetPath() << "  at "
              << SceneUndoDemoNumber(p.x) << ' ' << SceneUndoDemoNumber(p.y) << ' ' << SceneUndoDemoNumber(p.z) << "  "
              << CountElements(*instance) << " elements\n";
    }
}

// The catalogue, the project's modules, the scene's edits and its undo stack; closing empties what
// the libraries hold again, the scene with its stack first, since its commands hold modules.
class UndoDemo
{
public:
    ~UndoDemo()
    {
        // The scene and its stack are cleared first because their commands hold modules, which the
        // state resets below free. The members themselves are destroyed only after this body.
        m_scene.Clear();
        ResetCoreState();
        ResetSceneState();
        // The tree is dropped before the catalogue state is reset.
        m_tree.reset();
        ResetCatalogueState();
        ResetGeometryState();
    }

    // 0, or 1 after the reason on standard error.
    int Open(const QString& basePath, const QString& projectPath)
    {
        ValDir* modules = nullptr;
        // LoadCatalogue also reports a missing "modules" folder, so null here covers both causes.
        m_base = LoadCatalogue(basePath, SceneUndoDemoWho, &modules);
        if (!m_base) {
            Err() << SceneUndoDemoWho << ": cannot open the catalogue " << basePath << '\n';
            return 1;
        }
        const std::unique_ptr<ValDir> project(ProjectFile::Load(projectPath));
        if (!project) {
            Err() << SceneUndoDemoWho << ": cannot read the project " << projectPath << '\n';
            return 1;
        }
        ValDir* instances = project->FindDir(QStringLiteral("Instances"));
        if (!instances) {
            Err() << SceneUndoDemoWho << ": the project " << projectPath << " has no folder \"Instances\"\n";
            return 1;
        }
        if (ValDir* materials = m_base->GetValDir()->FindDir(QStringLiteral("materials")))
            Material::LoadAll(materials);
        m_tree = CatalogueFolder::Load(modules);
        ProjectScene::ReadInstances(m_scene, project.get());
        // With no top-level module there is nothing to copy, move or delete.
        if (m_scene.TopLevelInstances().isEmpty()) {
            Err() << SceneUndoDemoWho << ": the project " << projectPath << " has no module to work on\n";
            return 1;
        }
        // What the program's window follows: the saved state left, and each step done, undone or
        // redone, which the view repaints on.
        QUndoStack& stack = m_scene.UndoStack();
        // Adds one each time the stack leaves its clean state. A return to clean adds nothing.
        QObject::connect(&stack, &QUndoStack::cleanChanged, [this](bool clean) { m_modified += clean ? 0 : 1; });
        // Counts every change of the stack's index, whether from a push, an undo or a redo.
        QObject::connect(&stack, &QUndoStack::indexChanged, [this] { ++m_repaints; });
        return 0;
    }

    int Run()
    {
        PrintRegistry(m_scene, QStringLiteral("opened"));
        // The reference the full undo must reproduce.
        const QString opened = Fingerprint(m_scene);
        ModuleInstance* first = m_scene.TopLevelInstances().first();
        QUndoStack* stack = &m_scene.UndoStack();

        // The first module's tree, a metre aside, with ids of its own, placed and then moved
        // exactly where asked: the demo has no room to keep it in.
        const std::unique_ptr<ValDir> config(first->GetConfig(nullptr));
        // The translation is multiplied on the left, so the offset is in world space: a first
        // module at (2, 0, 3) gives a copy at (3, 0, 3).
        const Mat34 aside = Mat34::Translation(Vec3(1.0f, 0.0f, 0.0f)) * first->m_worldTransform;
        ModuleInstance* copy = m_scene.PlaceModule(first->m_pModule, config.get(), aside);
        PrintStep(QStringLiteral("create"));

        // Again a world-space offset, so the copy ends at the first module's position plus (1,
        // 0.5, 0).
        m_scene.MoveModuleTo(copy, Mat34::Translation(Vec3(0.0f, 0.5f, 0.0f)) * copy->m_worldTransform);
        PrintStep(QStringLiteral("move"));

        m_scene.DeleteInstance(first, Undo::Step::DeleteModule);
        PrintStep(QStringLiteral("delete"));
        // The reference the full redo must reproduce, taken after all three edits.
        const QString edited = Fingerprint(m_scene);

        while (stack->canUndo()) {
            // Read before undo(), after which the stack names the next command instead.
            const QString text = stack->undoText();
            stack->undo();
            PrintStep(QStringLiteral("undo \"") + text + QLatin1Char('"'));
        }
        // Compared only after the whole stack is undone; intermediate states are printed but not
        // checked.
        const bool undone = Fingerprint(m_scene) == opened;
        while (stack->canRedo()) {
            // Read before redo() for the same reason as the undo text.
            const QString text = stack->redoText();
            stack->redo();
            PrintStep(QStringLiteral("redo \"") + text + QLatin1Char('"'));
        }
        const bool redone = Fingerprint(m_scene) == edited;

        Out() << "undo brought back the opened scene: " << (undone ? "yes" : "no") << '\n'
              << "redo brought back the edited scene: " << (redone ? "yes" : "no") << '\n'
              << "marked modified " << m_modified << " times, repainted " << m_repaints << " times\n";
        Out().flush();
        // When both checks fail, only undo is named in the error line.
        if (!undone || !redone) {
            Err() << SceneUndoDemoWho << ": " << (!undone ? "undo" : "redo") << " did not restore the scene\n";
            return 1;
        }
        return 0;
    }

private:
    // index() is the number of steps done and count() the steps held: after the delete "3 of 3",
    // after the last undo "0 of 3".
    void PrintStep(const QString& step)
    {
        PrintRegistry(m_scene, step);
        const QUndoStack& stack = m_scene.UndoStack();
        Out() << "  stack: " << stack.index() << " of " << stack.count() << " steps done\n";
    }

    std::shared_ptr<Base> m_base;
    std::unique_ptr<CatalogueFolder> m_tree;
    // The edits' owner, with their stack, without a room or a view.
    SceneManager m_scene;
    // Times the stack left its clean state, as reported by the cleanChanged handler.
    int m_modified = 0;
    // Times the stack's index changed, as reported by the indexChanged handler.
    int m_repaints = 0;
};

} // namespace

int RunSceneUndoDemo(const QStringList& args)
{
    // Any count other than BASE and PROJECT is a usage error.
    if (args.size() != 2)
        return SceneUndoDemoUsage();
    UndoDemo demo;
    // A failed Open returns its 1 without Run; the destructor still resets every state on either
    // path.
    if (const int rc = demo.Open(args.at(0), args.at(1)))
        return rc;
    return demo.Run();
}
