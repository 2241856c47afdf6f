/*
 * Runs the "scene mount" verb, which mounts a catalogue module in a named slot of a placed
 * instance. It checks the arguments in order: the parent uuid, then that the parent's module has
 * the slot, that the slot accepts the path and that the catalogue has the module. Around the mount
 * it prints the top-level tree before and after. Between the two it runs, in a fixed order, the
 * slot's OnMount message script, the parent's section filler script and the top-level
 * bottom-height script. Script messages are queued and printed when processEvents runs, so they
 * appear before the "after" tree. With --out the changed project is saved, and the exit code
 * follows the save.
 */
#include "scene_verbs.h"
#include "scene_manager.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "module.h"
#include "module_instance.h"
#include "program_globals.h"
#include "slot.h"

#include <QCoreApplication>
#include <QMap>

namespace {

const QString SceneMountWho = QStringLiteral("tvptool scene mount");

int SceneMountUsage()
{
    Err() << "usage: tvptool scene mount BASE PROJECT --parent UUID --slot NAME --module PATH [--out FILE]\n"
             "  mounts the module PATH (a catalogue path) in the slot NAME of the placed instance UUID,\n"
             "  in its basic configuration and the colours of its new surroundings, as a drop into the\n"
             "  view does; then runs the slot-script rules (section fillers and splitters of the parent,\n"
             "  the bottom height of the top-level module) and prints the top-level module's tree\n"
             "  before and after, with the messages the scripts raised. --out writes the changed\n"
             "  project\n";
    return 2;
}

// The options of the command line by name; false when one is unknown or lacks its value.
bool ReadOptions(const QStringList& args, const QStringList& known, QMap<QString, QString>* options)
{
    // Options come as name/value pairs. An odd count fails because the last name has no value, and
    // a repeated name keeps its later value.
    for (int i = 0; i < args.size(); i += 2) {
        if (!known.contains(args.at(i)) || i + 1 >= args.size())
            return false;
        options->insert(args.at(i), args.at(i + 1));
    }
    return true;
}

// The program shows them in a box once the action is over; here they are printed.
void PrintScriptMessages(SceneNotices& notices)
{
    // The lambda is tied to notices' lifetime, and the queued connection holds each message back
    // until the event loop runs.
    QObject::connect(
        &notices, &SceneNotices::scriptMessage, &notices,
        [](int id, const QString& caption, const QString& text, Qt::TextFormat) {
            Out() << "message " << id << " " << caption << ": " << text << '\n';
        },
        Qt::QueuedConnection);
}

} // namespace

int RunSceneMount(const QStringList& args)
{
    QMap<QString, QString> options;
    // The first two arguments are BASE and PROJECT. An empty option list parses fine but then
    // fails the required --parent, --slot and --module checks.
    if (args.size() < 2
        || !ReadOptions(args.mid(2),
            { QStringLiteral("--parent"), QStringLiteral("--slot"), QStringLiteral("--module"),
                QStringLiteral("--out") },
            &options)
        || !options.contains(QStringLiteral("--parent")) || !options.contains(QStringLiteral("--slot"))
        || !options.contains(QStringLiteral("--module")))
        return SceneMountUsage();
    ToolScene scene;
    if (const int rc = scene.Open(args.at(0), args.at(1), SceneMountWho))
        return rc;

    const QString uuid = options.value(QStringLiteral("--parent"));
    // Unlike scene drag, any instance, including an element mounted in a slot, may be the parent.
    ModuleInstance* parent = ModuleInstance::FindById(scene.Scene(), QUuid::fromString(uuid));
    if (!parent) {
        Err() << SceneMountWho << ": no placed instance " << uuid << '\n';
        return 1;
    }
    const QString slotName = options.value(QStringLiteral("--slot"));
    const std::shared_ptr<Slot> slot = parent->m_pModule->GetSlot(slotName);
    if (!slot) {
        Err() << SceneMountWho << ": " << parent->m_pModule->PeekPath() << " has no slot " << slotName << '\n';
        return 1;
    }
    const QString path = options.value(QStringLiteral("--module"));
    if (!slot->ContainsModule(path)) {
        Err() << SceneMountWho << ": the slot " << slotName << " does not take " << path << '\n';
        return 1;
    }
    const std::shared_ptr<Module> module = Module::GetModule(path);
    if (!module) {
        Err() << SceneMountWho << ": the catalogue has no module " << path << '\n';
        return 1;
    }

    // The top level is taken before mounting, so both trees print from the same root.
    ModuleInstance* top = parent->GetTopLevel();
    Out() << "before:\n";
    PrintInstanceTree(*top);
    // Connected before mounting, so messages raised by the mount and by all three scripts are
    // caught.
    PrintScriptMessages(scene.Scene().Notices());
    ModuleInstance* element = parent->MountInSlot(slotName, module);
    if (!element) {
        Err() << SceneMountWho << ": " << path << " could not be mounted\n";
        return 1;
    }
    parent->RunSlotMessageScript(ModuleInstance::OnMount, slotName);
    parent->RunSectionFilerScript();
    top->RunBottomHeightScript();
    // The messages wait for the event loop, as they wait for the end of the action in the program.
    QCoreApplication::processEvents();
    Out() << "after:\n";
    PrintInstanceTree(*top);
    // Without --out nothing is written and the run succeeds.
    const bool saved = !options.contains(QStringLiteral("--out"))
        || scene.SaveAs(options.value(QStringLiteral("--out")), SceneMountWho);
    Out().flush();
    return saved ? 0 : 1;
}
