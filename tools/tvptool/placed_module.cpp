/*
 * Places a module and everything mounted in it, recursively, and keeps the resulting meshes for
 * export and measuring. Place keeps the module alive and adds one GeometryInstance for its mesh at
 * the given world matrix. It paints that mesh with the configuration's materials, then follows
 * each slot to the module the configuration names and recurses with the composed matrix and the
 * child configuration. Triangle and vertex totals grow with every mesh added, and at most one
 * warning is printed per PlacedModule. GetExportItems and GetWorldBox only read the instances that
 * Place collected.
 */
#include "placed_module.h"
#include "tool_io.h"

#include "base.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "material.h"
#include "module.h"
#include "slot.h"
#include "tvp_utils.h"
#include "valdir.h"

namespace {

// Depth 0 is the top module, so thirteen levels (depths 0 to 12) are placed and anything deeper is
// dropped with a warning.
constexpr int MaxDepth = 12;
// The count is checked on entry to each Place call, so once 5000 meshes exist every further module
// is skipped, even one that has no mesh of its own.
constexpr int MaxInstances = 5000;

// Groups the configuration leaves out, or that name a material the catalogue lacks, keep the
// mesh's own material; the lookup logs the missing one.
void ApplyMaterials(GeometryInstance& instance, const ValDir* config)
{
    const ValDir* matGroups = config->FindDir(QStringLiteral("MatGroups"));
    if (!matGroups)
        return;
    for (auto it = matGroups->GetValues().cbegin(); it != matGroups->GetValues().cend(); ++it) {
        // The key is the group name and the value is the material name; a group "Door" with the
        // value "Oak" asks Material::Find for "Oak.tvm", and an empty value is skipped.
        const QString material = tvp::CatalogueText(it->GetString());
        if (material.isEmpty())
            continue;
        if (Material* m = Material::Find(material + QStringLiteral(".tvm")))
            instance.SetMaterial(tvp::CatalogueText(it.key()), m);
    }
}

} // namespace

PlacedModule::PlacedModule(const QString& who)
    : m_who(who)
{
}

PlacedModule::~PlacedModule()
{
    // Before the modules and their meshes: each instance unregisters itself from the renderer.
    m_instances.clear();
}

void PlacedModule::Place(const std::shared_ptr<Module>& module, const ValDir* config, const Mat34& world,
                         bool visible, int depth)
{
    // Checked before EnsureLoaded, so a module too deep to place is never loaded.
    if (depth > MaxDepth) {
        Warn(module->PeekPath() + QStringLiteral(": elements nested deeper than %1 levels are left out").arg(MaxDepth));
        return;
    }
    if (int(m_instances.size()) >= MaxInstances) {
        Warn(QStringLiteral("more than %1 meshes; the rest is left out").arg(MaxInstances));
        return;
    }
    module->EnsureLoaded();
    // Every module that gets past the limits is kept, even an invisible one or one without a mesh.
    m_modules.push_back(module);
    // An invisible branch adds no instance here but still recurses, passing visible false down, so
    // its whole subtree is walked and loaded without meshes.
    if (Geometry* geometry = visible ? module->GetGeometry() : nullptr) {
        m_instances.push_back(std::make_unique<GeometryInstance>(geometry, world));
        m_triangles += geometry->GetTriangleCount();
        m_vertices += geometry->GetVertexCount();
        if (config)
            ApplyMaterials(*m_instances.back(), config);
    }
    if (!config)
        return;

    const ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    const ValDir* children = config->FindDir(QStringLiteral("Children"));
    if (!slotValues)
        return;
    for (const std::shared_ptr<Slot>& slot : module->GetSlots()) {
        // A slot the configuration leaves empty, or whose module path cannot be resolved or
        // loaded, is skipped silently.
        const QString name = tvp::CatalogueText(slotValues->GetString(slot->GetName(), QString()));
        if (name.isEmpty())
            continue;
        const QString path = slot->GetModulePath(name + QStringLiteral(".module"));
        if (path.isEmpty())
            continue;
        const std::shared_ptr<Module>& child = Module::GetModule(path);
        if (!child)
            continue;
        // Without a matching child folder the child gets a null config: only its own mesh, with no
        // materials and no children.
        const ValDir* childConfig = children ? children->FindDir(slot->GetName()) : nullptr;
        // The child's world matrix is the parent's world matrix times the slot transform, so
        // offsets add up down the tree; visibility only ever turns off going down.
        Place(child, childConfig, world * slot->GetTransform(), visible && !slot->IsInvisible(), depth + 1);
    }
}

QList<ObjExportItem> PlacedModule::GetExportItems() const
{
    QList<ObjExportItem> items;
    for (const std::unique_ptr<GeometryInstance>& instance : m_instances)
        items.append({ instance.get(), instance->m_transform });
    return items;
}

Box PlacedModule::GetWorldBox() const
{
    Box box;
    for (const std::unique_ptr<GeometryInstance>& instance : m_instances) {
        const Box b = instance->GetWorldBox();
        box.Extend(b.min);
        box.Extend(b.max);
    }
    return box;
}

void PlacedModule::Warn(const QString& text)
{
    // Only the first warning is printed; if the depth limit warns first, a later mesh-limit
    // warning from the same PlacedModule is dropped.
    if (m_warned)
        return;
    m_warned = true;
    Err() << m_who << ": " << text << '\n';
}

std::shared_ptr<Base> LoadCatalogue(const QString& path, const QString& who, ValDir** modules)
{
    std::shared_ptr<Base> base = Base::Load(path);
    // A failed Base::Load returns null without a message here and leaves *modules untouched; only
    // a missing "modules" folder is reported.
    if (!base)
        return nullptr;
    *modules = base->GetValDir()->FindDir(QStringLiteral("modules"));
    if (!*modules) {
        Err() << who << ": the catalogue has no folder \"modules\"\n";
        return nullptr;
    }
    return base;
}
