/*
 * Plays the 3D view's animate-mode click on one element from the command line. The element's
 * animation root is found and a slot-transform animation for it is put on an AnimationList. The
 * list is then ticked with the view's step, and each tick prints the progress, the eased position
 * and the root's world position, ending with the slot position reached.
 */
#include "scene_verbs.h"
#include "scene_manager.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "animation_list.h"
#include "instance_animation.h"
#include "module.h"
#include "module_instance.h"
#include "slot.h"

namespace {

const QString SceneAnimateWho = QStringLiteral("tvptool scene animate");

// The 3D view's step per timer tick.
constexpr float Step = 0.1f;
// Far more than a run needs: a bound in case an animation never ends.
constexpr int MaxTicks = 100;

int SceneAnimateUsage()
{
    Err() << "usage: tvptool scene animate BASE PROJECT --uuid UUID\n"
             "  clicks the element UUID in the 3D view's animate mode: the door, flap or drawer it\n"
             "  belongs to opens when closed and closes when open, with the parts that move with it.\n"
             "  Prints every timer tick (t, the eased slot position, where the element is) and the slot\n"
             "  position it ends at\n";
    return 2;
}

QString SceneAnimateNumber(float value)
{
    // Four decimals, with negative zero shown as zero, e.g. 0.123456 gives "0.1235" and -0.0 gives
    // "0.0000".
    return QString::number(value == 0.0f ? 0.0 : double(value), 'f', 4);
}

QString Show(const Vec3& v)
{
    return SceneAnimateNumber(v.x) + QLatin1Char(' ') + SceneAnimateNumber(v.y) + QLatin1Char(' ')
        + SceneAnimateNumber(v.z);
}

} // namespace

int RunSceneAnimate(const QStringList& args)
{
    if (args.size() != 4 || args.at(2) != QLatin1String("--uuid"))
        return SceneAnimateUsage();
    ToolScene scene;
    if (const int rc = scene.Open(args.at(0), args.at(1), SceneAnimateWho))
        return rc;
    const QUuid id = QUuid::fromString(args.at(3));
    // An unparseable uuid comes back null and is reported the same way as a uuid no instance has.
    ModuleInstance* clicked = id.isNull() ? nullptr : ModuleInstance::FindById(scene.Scene(), id);
    if (!clicked) {
        Err() << SceneAnimateWho << ": no placed instance " << args.at(3) << '\n';
        return 1;
    }
    // A top-level instance has no parent and so no root. The root must hang in a slot whose
    // animation is enabled.
    ModuleInstance* root = clicked->m_pParent ? clicked->GetAnimationRoot() : nullptr;
    if (!root || !root->m_pSlot || !root->m_pSlot->IsAnimEnabled()) {
        Err() << SceneAnimateWho << ": " << args.at(3) << " hangs in no slot that opens and closes\n";
        return 1;
    }
    Out() << "animating " << root->m_pModule->GetPath() << "  " << root->m_uuid.toString() << "  in slot "
          << root->GetSlotName() << ", from slot position " << root->m_posId << '\n';

    AnimationList list;
    list.AddAnimation(new ModuleInstanceAnimation_SlotTransform(root));
    int ticks = 0;
    // Tick runs before the bound is tested, so after the 100th printed tick one more tick can run,
    // unprinted, before the loop stops.
    while (list.Tick(Step) && ticks < MaxTicks) {
        ++ticks;
        // Once the animation has finished the list holds none: value(0) gives null and the line
        // says "done" with the slot position.
        const ModuleInstanceAnimation* running = list.GetAnimations().value(0);
        Out() << "tick " << ticks << ": ";
        if (running)
            Out() << "t " << SceneAnimateNumber(running->m_progress) << "  position "
                  << SceneAnimateNumber(root->m_animPosition);
        else
            Out() << "done, slot position " << root->m_posId;
        Out() << "  at " << Show(root->m_worldTransform.GetTranslation()) << '\n';
    }
    // m_animating still set here means the tick bound ended the run, not the animation.
    Out() << ticks << " ticks; ends at slot position " << root->m_posId
          << (root->m_animating ? " (still animating)" : "") << '\n';
    Out().flush();
    return 0;
}
