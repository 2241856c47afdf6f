/*
 * Changes the colour configuration of a placed item the way the program's tools do. It either
 * steps one basic item on to its next configuration or applies a named configuration across the
 * item's material group. It prints the group owner's tree before and after, and the configurations
 * the owner shows at the end.
 */
#include "scene_verbs.h"
#include "scene_manager.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "mat_config.h"
#include "module.h"
#include "module_instance.h"

namespace {

const QString SceneColourWho = QStringLiteral("tvptool scene colour");

int SceneColourUsage()
{
    Err() << "usage: tvptool scene colour BASE PROJECT --uuid UUID --next|--apply NAME\n"
             "  --next steps the basic item UUID on to its next colour configuration, as a click with the\n"
             "  material tool does; --apply gives the colour configuration NAME to every part of the\n"
             "  material group of UUID that offers it, as the content dock's colour list does. Prints the\n"
             "  group's tree before and after, and the colour configurations it shows afterwards\n";
    return 2;
}

} // namespace

int RunSceneColour(const QStringList& args)
{
    const bool next = args.size() == 5 && args.at(4) == QLatin1String("--next");
    const bool apply = args.size() == 6 && args.at(4) == QLatin1String("--apply");
    // The size tests come first, so args.at(2), at(4) and at(5) are read only when that many
    // arguments exist.
    if ((!next && !apply) || args.at(2) != QLatin1String("--uuid"))
        return SceneColourUsage();
    ToolScene scene;
    if (const int rc = scene.Open(args.at(0), args.at(1), SceneColourWho))
        return rc;
    ModuleInstance* instance = ModuleInstance::FindById(scene.Scene(), QUuid::fromString(args.at(3)));
    if (!instance) {
        Err() << SceneColourWho << ": no placed instance " << args.at(3) << '\n';
        return 1;
    }
    // An unknown name is refused before anything changes, so not even the "before" tree is
    // printed.
    if (apply && !g_matConfigs.contains(args.at(5))) {
        Err() << SceneColourWho << ": the catalogue has no colour configuration " << args.at(5) << '\n';
        return 1;
    }
    // The trees and the applied names are those of the material owner, which need not be the
    // instance the uuid names.
    ModuleInstance* owner = instance->GetMaterialOwner();
    Out() << "before:\n";
    PrintInstanceTree(*owner);

    if (next) {
        const QString colour = instance->SetNextConfigOfBasicItem();
        // A null result means the item had no configuration to step from; the command stops before
        // the "after" tree.
        if (colour.isNull()) {
            Err() << SceneColourWho << ": " << instance->m_pModule->PeekPath()
                  << " has no colour configuration to step from\n";
            return 1;
        }
        Out() << "colour configuration: " << colour << '\n';
    } else {
        const QString name = args.at(5);
        // As the content dock finds it on selection: the basic items know their configurations.
        owner->ChangeCurrentConfigIfItIsCorrect();
        owner->ApplyMatConfig(name);
    }
    // Runs after both --next and --apply, before the "after" tree and the applied names are read.
    owner->ChangeCurrentConfigIfItIsCorrect();
    Out() << "after:\n";
    PrintInstanceTree(*owner);
    Out() << "applied: " << owner->GetAppliedMatConfigNames().join(QStringLiteral(", ")) << '\n';
    Out().flush();
    return 0;
}
