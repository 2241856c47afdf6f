/*
 * Prints a catalogue as text. Without --module, or with --summary, it prints a summary: the folder
 * tree, modules no folder lists, and counts of modules, items, lines, configurations, textures and
 * materials. With --module PATH it prints every field of that one module after loading it.
 * RunCatalogueDump opens the catalogue through LoadCatalogue and builds the folder tree as the
 * main window does, which fills g_modules, then prints. The summary reads modules only through the
 * Peek accessors and IsLoaded, while PrintModule calls EnsureLoaded first; the registries are
 * cleared at the end.
 */
#include "catalogue_verbs.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "geometry.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <memory>

namespace {

int CatalogueDumpUsage()
{
    Err() << "usage: tvptool catalogue dump BASE [--module PATH] [--summary]\n";
    // Exit code 2 marks a usage error.
    return 2;
}

QString Number(float value)
{
    // Six significant digits in the shorter of fixed or exponent form, e.g. 0.5f prints 0.5 and
    // 12345678.0f prints 1.23457e+07.
    return QString::number(double(value), 'g', 6);
}

QString Vector(const Vec3& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(Number(v.x), Number(v.y), Number(v.z));
}

QString KindName(Module::ConfigKind kind)
{
    switch (kind) {
    case Module::ConfigKind_Mixed:
        return QStringLiteral("mixed");
    case Module::ConfigKind_Materials:
        return QStringLiteral("materials");
    case Module::ConfigKind_Slots:
        return QStringLiteral("slots");
    }
    // A kind outside the three named ones prints as its number, e.g. "5".
    return QString::number(int(kind));
}

int CountChildren(const ValDir* root, const QString& name)
{
    const ValDir* folder = root->FindDir(name);
    // -1 stands for a missing folder, so CountText can print "missing" for it and 0 for an empty
    // one.
    return folder ? folder->GetChildCount() : -1;
}

QString CountText(int count)
{
    return count < 0 ? QStringLiteral("missing") : QString::number(count);
}

// One line per module: its path, kind and, when it has one, the decoded code. Read without
// loading, so the summary shows what opening the catalogue did.
QString ModuleLine(const Module& module)
{
    QString line = module.PeekPath() + QStringLiteral("  [") + KindName(module.PeekConfigKind());
    if (!module.PeekCode().isEmpty())
        line += QStringLiteral(", code ") + tvp::CatalogueText(module.PeekCode());
    // "loaded" appears only for modules that opening the catalogue already loaded.
    if (module.IsLoaded())
        line += QStringLiteral(", loaded");
    return line + QLatin1Char(']');
}

// caption is what the browser shows for the folder: the root's comes from the catalogue.
void PrintFolder(const CatalogueFolder* folder, const QString& caption, int depth, QSet<const Module*>& listed)
{
    // Two spaces per level: the root at depth 1 is indented by two, and its modules by four.
    const QString indent(depth * 2, QLatin1Char(' '));
    Out() << indent << caption;
    // Below the root, the folder path is added only when it differs from the caption the browser
    // shows.
    if (depth > 1 && caption != folder->GetPath())
        Out() << "  (" << folder->GetPath() << ")";
    // A thumbnail that is present but null is reported as unreadable; a folder with no thumbnail
    // prints nothing here.
    if (folder->GetThumbnail())
        Out() << (folder->GetThumbnail()->isNull() ? "  [thumbnail unreadable]" : "  [thumbnail]");
    Out() << '\n';
    for (const std::shared_ptr<Module>& module : folder->GetModules()) {
        Out() << indent << "  - " << ModuleLine(*module) << '\n';
        // Recorded so PrintSummary can tell which registered modules no folder shows.
        listed.insert(module.get());
    }
    // Children use their own captions; only the root's caption can come from the catalogue.
    for (const std::unique_ptr<CatalogueFolder>& child : folder->GetChildren())
        PrintFolder(child.get(), child->GetCaption(), depth + 1, listed);
}

void PrintSummary(const ValDir* root, const CatalogueFolder* tree)
{
    Out() << "version: " << tvp::CatalogueText(root->GetString(QStringLiteral("version"), QString())) << '\n';
    Out() << "folders:\n";
    QSet<const Module*> listed;
    const QString rootName = root->GetString(QStringLiteral("_rootName"), QString());
    // The catalogue's _rootName, when set and non-empty, replaces the tree's own caption for the
    // root.
    PrintFolder(tree, rootName.isEmpty() ? tree->GetCaption() : tvp::CatalogueText(rootName), 1, listed);

    QStringList hidden;
    // One counter per kind; the kind is clamped to 0..3 below, so a kind of 7 counts in slot 3 and
    // -1 in slot 0.
    int kinds[4] = {};
    int loaded = 0;
    // Every registered module is counted here, shown or not; those missing from listed are printed
    // as hidden.
    for (const std::shared_ptr<Module>& module : g_modules) {
        ++kinds[qBound(0, int(module->PeekConfigKind()), 3)];
        loaded += module->IsLoaded() ? 1 : 0;
        if (!listed.contains(module.get()))
            hidden << ModuleLine(*module);
    }
    Out() << "modules in no folder (hidden): " << hidden.size() << '\n';
    for (const QString& line : hidden)
        Out() << "  - " << line << '\n';

    Out() << "modules: " << g_modules.size() << " (materials " << kinds[Module::ConfigKind_Materials] << ", slots "
          << kinds[Module::ConfigKind_Slots] << ", mixed " << kinds[Module::ConfigKind_Mixed] << "), loaded at open "
          << loaded << '\n';
    // The family-key count is the size of the key map, so several basic items sharing a key count
    // once there.
    Out() << "basic items: " << g_basicItems.size() << " (family keys " << g_basicItemsByKey.size() << ")\n";
    QStringList lines;
    for (const QString& line : g_lineNames)
        lines << line;
    Out() << "lines: " << lines.join(QStringLiteral(", ")) << '\n';
    // Colour configurations and materials are counted as child folders, textures as values in the
    // textures folder.
    Out() << "colour configurations: " << CountText(CountChildren(root, QStringLiteral("matconfigs"))) << '\n';
    const ValDir* textures = root->FindDir(QStringLiteral("textures"));
    Out() << "textures: " << (textures ? QString::number(textures->GetValues().size()) : QStringLiteral("missing"))
          << '\n';
    Out() << "materials: " << CountText(CountChildren(root, QStringLiteral("materials"))) << '\n';
}

QString SlotFlags(const Slot& slot)
{
    // Names the set flags in this fixed order, space separated, or "none"; an animated invisible
    // slot gives "animEnabled invisible".
    const std::pair<bool, const char*> flags[] = {
        { slot.IsAnimEnabled(), "animEnabled" },
        { slot.IsRecursiveModuleGroup(), "recursiveModuleGroup" },
        { slot.IsAnimWithParent(), "animWithParent" },
        { slot.IsModuleLocked(), "moduleLocked" },
        { slot.IsNotChangeParentMaterial(), "notChangeParentMaterial" },
        { slot.IsNotEmpty(), "notEmpty" },
        { slot.IsInvisible(), "invisible" },
        { slot.IsDisableCollisions(), "disableCollisions" },
    };
    QStringList set;
    for (const auto& flag : flags) {
        if (flag.first)
            set << QLatin1String(flag.second);
    }
    return set.isEmpty() ? QStringLiteral("none") : set.join(QLatin1Char(' '));
}

QString Position(const SlotPosition& p)
{
    return QStringLiteral("translation %1 rotation (%2, %3, %4, %5)")
        .arg(Vector(p.translation), Number(p.rotation.x), Number(p.rotation.y), Number(p.rotation.z),
            Number(p.rotation.w));
}

void PrintModule(Module& module)
{
    // Loaded first so the Get accessors below read loaded data; a module that fails to load is
    // still printed, marked as such.
    module.EnsureLoaded();
    Out() << "module: " << module.GetPath() << (module.IsLoaded() ? "" : "  (could not be loaded)") << '\n';
    Out() << "  name: " << tvp::CatalogueText(module.GetName()) << '\n';
    Out() << "  code: " << tvp::CatalogueText(module.GetCode());
    // The family key is printed only for basic items.
    if (module.IsBasicItem())
        Out() << "  (basic item, family key " << tvp::CatalogueText(module.GetFamilyKey()) << ')';
    Out() << '\n';
    Out() << "  line: " << tvp::CatalogueText(module.GetLine()) << '\n';
    Out() << "  description: " << tvp::CatalogueText(module.GetDescr()) << '\n';
    Out() << "  kind: " << int(module.GetConfigKind()) << " (" << KindName(module.GetConfigKind()) << ")\n";
    Out() << "  size: " << Number(module.GetWidth()) << " x " << Number(module.GetHeight()) << " x "
          << Number(module.GetDepth()) << '\n';
    const Box& box = module.GetBoundingBox();
    Out() << "  box: min " << Vector(box.min) << " max " << Vector(box.max) << '\n';
    // A module without geometry prints "mesh: none"; otherwise each material group with its
    // triangle count.
    if (const Geometry* geometry = module.GetGeometry()) {
        QStringList groups;
        for (const MatGroup& group : geometry->GetMatGroups())
            groups << group.GetName() + QStringLiteral(" (%1)").arg(group.triangleCount);
        Out() << "  mesh: " << geometry->GetTriangleCount() << " triangles, " << geometry->GetVertexCount()
              << " vertices, groups " << groups.join(QStringLiteral(", ")) << '\n';
    } else {
        Out() << "  mesh: none\n";
    }
    Out() << "  script: " << tvp::CatalogueText(module.GetScript().GetText())
          << (module.HasNoCollisions() ? "  (no collisions)" : "") << '\n';

    Out() << "  slots: " << module.GetSlots().size() << '\n';
    for (const std::shared_ptr<Slot>& slot : module.GetSlots()) {
        Out() << "    " << slot->GetName() << '\n';
        Out() << "      flags: " << SlotFlags(*slot) << '\n';
        Out() << "      group: " << slot->GetModuleGroup() << '\n';
        // Each entry of the slot's group map prints as key -> value under the group name.
        const QMap<QString, QString>& group = slot->GetGroupModules();
        for (auto it = group.cbegin(); it != group.cend(); ++it)
            Out() << "        " << it.key() << " -> " << it.value() << '\n';
        Out() << "      position 0: " << Position(slot->GetPosition(0)) << '\n';
        // Position 0 is always printed; position 1 only for slots with animation enabled.
        if (slot->IsAnimEnabled())
            Out() << "      position 1: " << Position(slot->GetPosition(1)) << '\n';
        if (!slot->GetMirroredSlotName().isEmpty())
            Out() << "      mirrored: " << slot->GetMirroredSlotNameText() << '\n';
        if (!slot->GetScript().GetText().isEmpty())
            Out() << "      script: " << tvp::CatalogueText(slot->GetScript().GetText()) << '\n';
    }

    // The basic configuration is asked for only when the module is loaded; otherwise none is
    // marked and the note below follows the list.
    const ModuleConfig* basic = module.IsLoaded() ? module.GetBasicConfig() : nullptr;
    Out() << "  configurations: " << module.GetConfigs().size() << '\n';
    for (const std::shared_ptr<ModuleConfig>& config : module.GetConfigs()) {
        const QString folder = config->GetValDir() ? config->GetValDir()->GetName() : QString();
        // The basic configuration gets an asterisk; each line is named by the configuration's
        // folder, empty when it has none.
        Out() << "    " << (config.get() == basic ? "* " : "  ") << folder;
        // The colour name is added only when it differs from the folder name.
        if (config->GetName() != folder)
            Out() << "  (colour " << config->GetName() << ')';
        if (config->HasPhoto()) {
            // The photo is decoded just to print its width and height.
            const QImage photo = config->GetPhotoImage();
            Out() << "  photo " << photo.width() << 'x' << photo.height();
        } else {
            Out() << "  no photo";
        }
        Out() << '\n';
    }
    if (!basic)
        Out() << "    (no basic configuration)\n";

    const QMap<QString, QStringList>& materials = module.GetAvailableMaterials();
    Out() << "  materials: " << materials.size() << " groups\n";
    for (auto it = materials.cbegin(); it != materials.cend(); ++it)
        Out() << "    " << it.key() << ": " << it.value().join(QStringLiteral(", ")) << '\n';

    // Without a light the dump ends here; the light line is always the last one printed.
    if (!module.HasLight()) {
        Out() << "  light: none\n";
        return;
    }
    const Light& light = module.GetLight();
    Out() << "  light: colour " << Vector(light.GetColor()) << ", spot cut-off " << Number(light.GetSpotCutOff())
          << ", spot exponent " << Number(light.GetSpotExponent()) << ", attenuation constant "
          << Number(light.GetAttenuationConstant()) << " linear " << Number(light.GetAttenuationLinear())
          << " quadratic " << Number(light.GetAttenuationQuadratic()) << ", ambient coefficient "
          << Number(light.GetAmbientCoef()) << ", shadows " << (light.IsShadowCasting() ? "yes" : "no") << '\n';
}

} // namespace

int RunCatalogueDump(const QStringList& arguments)
{
    QStringList args = arguments;
    QString modulePath;
    // Options are taken out first so only BASE should remain; a leftover argument starting with --
    // is an unknown option.
    if (!TakeOption(args, QStringLiteral("--module"), &modulePath))
        return CatalogueDumpUsage();
    // Without --module the summary is the only thing to print, so it is turned on.
    const bool summary = TakeFlag(args, QStringLiteral("--summary")) || modulePath.isEmpty();
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--")))
        return CatalogueDumpUsage();

    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(args.at(0), QStringLiteral("tvptool catalogue dump"), &modules);
    // The failed load returns 1 with no further output from this function.
    if (!base)
        return 1;
    ValDir* root = base->GetValDir();
    // As the main window opens it.
    const std::unique_ptr<CatalogueFolder> tree = CatalogueFolder::Load(modules);

    int rc = 0;
    if (summary)
        PrintSummary(root, tree.get());
    if (!modulePath.isEmpty()) {
        // A blank line separates the summary from the module dump.
        if (summary)
            Out() << '\n';
        // A path that names no registered module gives exit code 1 and prints nothing here.
        if (const std::shared_ptr<Module> module = Module::GetModule(modulePath))
            PrintModule(*module);
        else
            rc = 1;
    }
    Out().flush();
    // Cleared only after all output, since both the summary and the module dump read the
    // registries.
    Module::ClearRegistries();
    return rc;
}
