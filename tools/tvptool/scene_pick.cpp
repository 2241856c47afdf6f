/*
 * Runs the "scene pick" verb. It takes --ray and its six numbers out of the arguments, requires
 * exactly BASE and PROJECT to remain, then loads the catalogue, its materials and its module tree.
 * It reads the project's instances into a fresh SceneManager with the room and casts the ray with
 * PrintHit. PrintHit compares SceneManager::Pick, the nearest wall or instance, with
 * SceneEditor::PickForMove to choose between an instance and a face of the room. For an instance
 * it repeats the pick as a click, to report what would be selected. Teardown runs in a fixed
 * order: the manager, the scene state, the tree, the catalogue state and the geometry state.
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
#include "def_room.h"
#include "geometry_state.h"
#include "material.h"
#include "module.h"
#include "module_instance.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "tvp_utils.h"
#include "valdir.h"


#include <cmath>
#include <memory>

namespace {

const QString ScenePickWho = QStringLiteral("tvptool scene pick");

int ScenePickUsage()
{
    Err() << "usage: tvptool scene pick BASE PROJECT --ray OX OY OZ DX DY DZ\n"
             "  the first thing in the project's room along the ray from (OX, OY, OZ) towards\n"
             "  (DX, DY, DZ), as the 3D view picks it: an instance (its tree path and uuid, the element\n"
             "  and the module a click would select) or a wall, the floor or the ceiling. A ray that\n"
             "  starts outside the room meets the walls from outside, as in the view's axis views.\n";
    return 2;
}

QString ScenePickNumber(float value)
{
    // Six significant digits; negative zero prints as "0".
    return QString::number(value == 0.0f ? 0.0 : double(value), 'g', 6);
}

QString ScenePickShow(const Vec3& v)
{
    return ScenePickNumber(v.x) + QLatin1Char(' ') + ScenePickNumber(v.y) + QLatin1Char(' ') + ScenePickNumber(v.z);
}

QString Describe(const ModuleInstance* instance)
{
    return instance->m_pModule->GetPath() + QStringLiteral("  ") + instance->m_uuid.toString();
}

// The module at the top, then the slots down to the instance.
QString TreePath(const ModuleInstance* instance)
{
    QStringList names;
    const ModuleInstance* top = instance;
    // Walking up the parents and prepending each slot name makes the names read from the top down.
    // An instance in slot "B" of an element in slot "A" gives "PATH/A/B", and top ends at the
    // root.
    for (; top->m_pParent; top = top->m_pParent)
        names.prepend(top->GetSlotName());
    return top->m_pModule->GetPath() + (names.isEmpty() ? QString() : QLatin1Char('/') + names.join(QLatin1Char('/')));
}

// The face of the room the point lies on: the one it is nearest to.
QString WallName(const Box& box, const Vec3& p)
{
    // Faces come in pairs per axis: face / 2 picks the axis, and face % 2 picks min (even) or max
    // (odd). Face 5 is axis 2 at max, the ceiling.
    const char* names[6] = { "wall x = min", "wall x = max", "wall y = min", "wall y = max", "floor", "ceiling" };
    int best = 0;
    // The comparison is strict, so on a tie the earlier face in the list wins.
    float distance = INFINITY;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float d = std::fabs(p[axis] - (face % 2 ? box.max[axis] : box.min[axis]));
        if (d < distance) {
            distance = d;
            best = face;
        }
    }
    return QLatin1String(names[best]);
}

// "--ray" and its six numbers out of the arguments; 0, or 2 after the reason.
int TakeRay(QStringList& args, Vec3& origin, Vec3& dir)
{
    const qsizetype at = args.indexOf(QStringLiteral("--ray"));
    // Six values must follow --ray, so at + 6 must still be an index. With --ray at 2, the list
    // needs at least 9 entries.
    if (at < 0 || at + 6 >= args.size())
        return ScenePickUsage();
    float v[6];
    for (int i = 0; i < 6; ++i) {
        double d = 0.0;
        const QString& text = args.at(at + 1 + i);
        if (!tvp::ParseDecimal(text, &d) || !std::isfinite(float(d))) {
            Err() << ScenePickWho << ": \"" << text << "\" is not a number in range\n";
            return 2;
        }
        v[i] = float(d);
    }
    // The option and its values are removed so that the rest can be checked as exactly BASE
    // PROJECT.
    args.remove(at, 7);
    origin = Vec3(v[0], v[1], v[2]);
    dir = Vec3(v[3], v[4], v[5]);
    if (dir == Vec3(0.0f)) {
        Err() << ScenePickWho << ": the ray's direction is zero\n";
        return 2;
    }
    return 0;
}

void PrintHit(SceneManager& manager, const Vec3& origin, const Vec3& dir)
{
    // What a click there would hold.
    SceneEditor editor(manager);
    const Box& room = manager.GetRoom()->GetBox();
    // From outside the room, Pick meets the walls from their outer side.
    const bool fromOutside = !room.Contains(origin);
    float t = 0.0f;
    Vec3 normal(0.0f);
    const bool hit = manager.Pick(origin, dir, t, normal, fromOutside);
    // PickForMove only names the candidate; IntersectRay then gives its own distance to compare
    // against t.
    ModuleInstance* instance = editor.PickForMove(origin, dir);
    float instanceT = 0.0f;
    // Pick gives the nearer of the nearest instance and the wall; the instance is the hit only
    // when the wall is not in front of it.
    if (instance && instance->IntersectRay(origin, dir, instanceT) && !(instanceT > t)) {
        // Repeats the pick as a click, so that SelectedElement and SelectedModule below hold the
        // click's choice.
        editor.PickInstance(3, origin, dir);
        Out() << "instance " << Describe(instance) << '\n';
        Out() << "  path " << TreePath(instance) << '\n';
        Out() << "  element "
              << (editor.SelectedElement() ? Describe(editor.SelectedElement()) : QStringLiteral("none")) << '\n';
        // The lamp explains why a click selects no module.
        const bool lamp = instance->GetTopLevel() == manager.GetRoom()->GetLamp();
        Out() << "  module "
              << (editor.SelectedModule() ? Describe(editor.SelectedModule())
                         : lamp            ? QStringLiteral("none (the room's lamp)")
                                           : QStringLiteral("none"))
              << '\n';
        // t and the normal come from Pick, the nearer hit.
        Out() << "  at t " << ScenePickNumber(t) << "  point " << ScenePickShow(origin + t * dir) << "  normal "
              << ScenePickShow(normal) << '\n';
        return;
    }
    if (hit) {
        const Vec3 p = origin + t * dir;
        Out() << WallName(room, p) << "  from " << (fromOutside ? "outside" : "inside") << '\n';
        Out() << "  at t " << ScenePickNumber(t) << "  point " << ScenePickShow(p) << '\n';
        return;
    }
    // Neither an instance nor a face of the room lies along the ray.
    Out() << "nothing\n";
}

} // namespace

int RunScenePick(const QStringList& arguments)
{
    QStringList args = arguments;
    Vec3 origin, dir;
    if (const int rc = TakeRay(args, origin, dir))
        return rc;
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) || args.at(1).startsWith(QLatin1String("--")))
        return ScenePickUsage();

    // LoadCatalogue fills this with the catalogue's module folder, which the tree is built from.
    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(args.at(0), ScenePickWho, &modules);
    if (!base) {
        Err() << ScenePickWho << ": cannot open the catalogue " << args.at(0) << '\n';
        return 1;
    }
    const std::unique_ptr<ValDir> project(ProjectFile::Load(args.at(1)));
    ValDir* instances = project ? project->FindDir(QStringLiteral("Instances")) : nullptr;
    if (!instances) {
        if (project)
            Err() << ScenePickWho << ": the project " << args.at(1) << " has no folder \"Instances\"\n";
        else
            Err() << ScenePickWho << ": cannot read the project " << args.at(1) << '\n';
        // The catalogue was already loaded, so its state is cleared before the early return.
        ResetCatalogueState();
        return 1;
    }
    // The materials folder is optional, and it is loaded before the module tree is built.
    if (ValDir* materials = base->GetValDir()->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);
    // Building the tree creates and registers every module.
    auto tree = CatalogueFolder::Load(modules);
    {
        // The instances go with the scene, before the modules they hold.
        SceneManager manager;
        ProjectScene::ReadInstances(manager, project.get());
        // A project without "Room" keeps the default room, as the program opens it.
        auto room = std::make_shared<DefaultRoom>(&manager);
        // project is non-null here, because its "Instances" folder was found.
        if (ValDir* roomFolder = project->FindDir(QStringLiteral("Room")))
            room->Load(roomFolder);
        manager.SetRoom(room);
        PrintHit(manager, origin, dir);
    }
    // The manager's scope has ended. The scene state is reset before the tree so that the
    // instances go before their modules, then the catalogue and the geometry follow.
    ResetSceneState();
    tree.reset();
    ResetCatalogueState();
    ResetGeometryState();
    Out().flush();
    return 0;
}
