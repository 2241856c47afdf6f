/*
 * Runs the "scene drag" verb. It opens the scene, finds a top-level placed instance by uuid and
 * installs the project's room (or the default one). It then moves the instance towards a target
 * point in equal steps no longer than StepLength, using SceneEditor's orthogonal move between
 * BeginMove and EndMove. After each step it prints the position, and it reads the editor's move
 * target box to tell whether that step fell short. At the end it prints the bounding box and its
 * gap to each face of the room box in millimetres. Exit code 2 means bad usage, 1 a missing or
 * unmovable instance.
 */
#include "scene_verbs.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "ddval_file.h"
#include "project_file.h"
#include "def_room.h"
#include "module.h"
#include "module_instance.h"
#include "scene_editor.h"
#include "scene_manager.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString SceneDragWho = QStringLiteral("tvptool scene drag");

// How far the mouse takes the module between two steps, as a quick drag does.
constexpr float StepLength = 0.05f;

int SceneDragUsage()
{
    Err() << "usage: tvptool scene drag BASE PROJECT --uuid UUID --to X Y Z\n"
             "  drags the placed module UUID in a straight line towards the position (X, Y, Z), in steps\n"
             "  of 5 cm as the 3D view's axis views do: every step is cut short at the first contact\n"
             "  with another module or a wall. Prints each step's position and where the move stops,\n"
             "  with the module's distance to each wall of the room\n";
    return 2;
}

QString SceneDragNumber(float value)
{
    // Negative zero compares equal to 0.0f, so it prints as "0.0000", never "-0.0000".
    return QString::number(value == 0.0f ? 0.0 : double(value), 'f', 4);
}

QString SceneDragShow(const Vec3& v)
{
    return SceneDragNumber(v.x) + QLatin1Char(' ') + SceneDragNumber(v.y) + QLatin1Char(' ') + SceneDragNumber(v.z);
}

QString Millimetres(float metres)
{
    // For example, 0.0123 m prints as "12.30 mm".
    return QString::number(double(metres) * 1000.0, 'f', 2) + QStringLiteral(" mm");
}

bool ParseTarget(const QStringList& args, Vec3& to)
{
    // args must hold at least three entries; the caller passes the last three of exactly eight.
    float v[3];
    for (int i = 0; i < 3; ++i) {
        double d = 0.0;
        // The range check runs after narrowing to float, so a value such as 1e39 becomes infinity
        // and is rejected.
        if (!tvp::ParseDecimal(args.at(i), &d) || !std::isfinite(float(d))) {
            Err() << SceneDragWho << ": \"" << args.at(i) << "\" is not a number in range\n";
            return false;
        }
        v[i] = float(d);
    }
    to = Vec3(v[0], v[1], v[2]);
    return true;
}

} // namespace

int RunSceneDrag(const QStringList& args)
{
    // Fixed positions: BASE PROJECT --uuid UUID --to X Y Z, exactly eight arguments.
    if (args.size() != 8 || args.at(2) != QLatin1String("--uuid") || args.at(4) != QLatin1String("--to"))
        return SceneDragUsage();
    Vec3 to;
    if (!ParseTarget(args.mid(5), to))
        return 2;
    ToolScene scene;
    if (const int rc = scene.Open(args.at(0), args.at(1), SceneDragWho))
        return rc;
    const QUuid id = QUuid::fromString(args.at(3));
    // A malformed uuid parses to the null uuid and is not looked up at all.
    ModuleInstance* instance = id.isNull() ? nullptr : ModuleInstance::FindById(scene.Scene(), id);
    // Only top-level instances are dragged; an element mounted in another instance's slot counts
    // as not placed.
    if (!instance || instance->m_pParent) {
        Err() << SceneDragWho << ": no placed module " << args.at(3) << '\n';
        return 1;
    }

    // The project's room, or the default one when it has none, as the program opens it.
    SceneManager& manager = scene.Scene();
    auto room = std::make_shared<DefaultRoom>(&manager);
    {
        const std::unique_ptr<ValDir> project(ProjectFile::Load(args.at(1)));
        if (ValDir* folder = project ? project->FindDir(QStringLiteral("Room")) : nullptr)
            room->Load(folder);
    }
    manager.SetRoom(room);
    SceneEditor editor(manager);
    editor.SetMovedInstance(instance);
    if (!editor.MovedInstance()) {
        Err() << SceneDragWho << ": " << args.at(3) << " is the room's lamp, which never moves\n";
        return 1;
    }
    const Box& roomBox = room->GetBox();
    Out() << instance->m_pModule->GetPath() << "  " << instance->m_uuid.toString() << '\n';
    Out() << "room " << SceneDragShow(roomBox.min) << " .. " << SceneDragShow(roomBox.max) << '\n';

    editor.BeginMove(false);
    // The start is read once the move has begun, and every wanted point is measured from it.
    const Vec3 start = instance->m_worldTransform.GetTranslation();
    Out() << "start " << SceneDragShow(start)
          << (manager.Collides(instance->GetBoundingBox(), instance) ? "  (touching or inside something)" : "") << '\n';
    const float length = Length(to - start);
    // For example, a length of 0.12 m gives ceil(2.4) = 3 steps of 0.04 m. A zero length still
    // makes one step, and the last step asks for exactly the target.
    const int steps = std::max(1, int(std::ceil(length / StepLength)));
    Vec3 previous = start;
    for (int i = 1; i <= steps; ++i) {
        // The mouse runs on along the line; the module follows as far as it can.
        const Vec3 wanted = start + (to - start) * (float(i) / float(steps));
        editor.MoveTopLevel_Orthogonal(wanted);
        const Vec3 now = instance->m_worldTransform.GetTranslation();
        // The wanted place stays set only while a step fell short of it.
        const bool stopped = editor.MoveTargetBox().min.x <= editor.MoveTargetBox().max.x;
        Out() << "step " << i << ": " << SceneDragShow(now) << (stopped ? "  (cut short)" : "") << '\n';
        // previous keeps the last position the module reached, which is reported as where the move
        // stops.
        previous = now;
    }
    editor.EndMove(false);

    // Read after EndMove, so the distances describe the place the module settled in.
    const Box box = instance->GetBoundingBox();
    Out() << "stops at " << SceneDragShow(previous) << '\n';
    Out() << "box " << SceneDragShow(box.min) << " .. " << SceneDragShow(box.max) << '\n';
    // Each gap is positive while the box is inside the room and negative where it pokes through. z
    // is height, so its two faces are the floor and the ceiling.
    Out() << "to the walls: x- " << Millimetres(box.min.x - roomBox.min.x) << ", x+ "
          << Millimetres(roomBox.max.x - box.max.x) << ", y- " << Millimetres(box.min.y - roomBox.min.y) << ", y+ "
          << Millimetres(roomBox.max.y - box.max.y) << ", floor " << Millimetres(box.min.z - roomBox.min.z)
          << ", ceiling " << Millimetres(roomBox.max.z - box.max.z) << '\n';
    Out().flush();
    return 0;
}
