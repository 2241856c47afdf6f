#include "commands.h"
#include "tool_io.h"

#include "base.h"
#include "base_tree_item.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "mat34.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "obj_exporter.h"
#include "slot.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>

#include <memory>
#include <vector>

namespace {

int Usage()
{
    Err() << "usage: tvptool obj BASE --module PATH OUT.obj\n"
             "  places the module with its basic configuration and its mounted elements at the origin\n"
             "  and writes OUT.obj with its material library beside it\n";
    return 2;
}

// Configuration trees hold slots within slots; a deeper one is taken for a damaged catalogue.
constexpr int MaxDepth = 32;

// A module placed as the scene would place it: its mesh with the configuration's materials, and
// the modules mounted in its slots at the slots' closed positions.
class Placement
{
public:
    void Place(const std::shared_ptr<Module>& module, const ValDir* config, const Mat34& world, bool visible, int depth)
    {
        module->EnsureLoaded();
        if (Geometry* geometry = visible ? module->GetGeometry() : nullptr) {
            m_instances.push_back(std::make_unique<GeometryInstance>(geometry, world));
            GeometryInstance* instance = m_instances.back().get();
            ApplyMaterials(instance, config);
            m_items.append({ instance, world });
            m_triangles += geometry->GetTriangleCount();
            m_vertices += geometry->GetVertexCount();
        }
        if (!config || depth >= MaxDepth)
            return;
        const ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
        const ValDir* children = config->FindDir(QStringLiteral("Children"));
        const QStringList slotNames = slotValues ? slotValues->GetValueNames() : QStringList();
        for (const QString& slotName : slotNames) {
            const QString moduleName = tvp::CatalogueText(slotValues->GetString(slotName, QString()));
            const std::shared_ptr<Slot> slot = moduleName.isEmpty() ? nullptr : module->GetSlot(slotName);
            if (!slot)
                continue;
            const QString path = slot->GetModulePath(moduleName + QStringLiteral(".module"));
            const std::shared_ptr<Module> child = path.isEmpty() ? nullptr : g_modules.value(path);
            if (!child)
                continue;
            Place(child, children ? children->FindDir(slotName) : nullptr, world * slot->GetTransform(),
                !slot->IsInvisible(), depth + 1);
        }
    }

    const QList<ObjExportItem>& Items() const { return m_items; }
    int Triangles() const { return m_triangles; }
    int Vertices() const { return m_vertices; }
    // Before the modules go: the copies point into their meshes.
    void Clear()
    {
        m_items.clear();
        m_instances.clear();
    }

private:
    static void ApplyMaterials(GeometryInstance* instance, const ValDir* config)
    {
        const ValDir* matGroups = config ? config->FindDir(QStringLiteral("MatGroups")) : nullptr;
        const QStringList groups = matGroups ? matGroups->GetValueNames() : QStringList();
        for (const QString& group : groups) {
            const QString name = tvp::CatalogueText(matGroups->GetString(group, QString()));
            if (name.isEmpty())
                continue;
            if (Material* material = Material::Find(name + QStringLiteral(".tvm")))
                instance->SetMaterial(tvp::CatalogueText(group), material);
        }
    }

    std::vector<std::unique_ptr<GeometryInstance>> m_instances;
    QList<ObjExportItem> m_items;
    int m_triangles = 0;
    int m_vertices = 0;
};

} // namespace

int RunObjCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString modulePath;
    if (!TakeOption(args, QStringLiteral("--module"), &modulePath) || modulePath.isEmpty())
        return Usage();
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) || args.at(1).startsWith(QLatin1String("--")))
        return Usage();
    const QString outPath = args.at(1);

    const std::shared_ptr<Base> base = Base::Load(args.at(0));
    if (!base)
        return 1;
    ValDir* root = base->GetValDir();
    ValDir* modules = root->FindDir(QStringLiteral("modules"));
    if (!modules) {
        Err() << "tvptool: the catalogue has no folder \"modules\"\n";
        return 1;
    }
    if (ValDir* materials = root->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);

    int rc = 0;
    Placement placement;
    {
        const std::unique_ptr<BaseTreeItem> tree
            = std::make_unique<BaseTreeItem>(static_cast<QTreeWidget*>(nullptr), modules);
        const std::shared_ptr<Module> module = Module::GetModule(modulePath);
        if (!module) {
            Err() << "tvptool: no module " << modulePath << " in the catalogue\n";
            rc = 1;
        } else {
            const ModuleConfig* basic = module->GetBasicConfig();
            placement.Place(module, basic ? basic->GetValDir() : nullptr, Mat34(), true, 0);
            if (!ObjExporter(placement.Items()).Export(outPath)) {
                Err() << "tvptool: could not write " << outPath << '\n';
                rc = 1;
            } else {
                QString folder, name, extension;
                tvp::SplitPath(folder, name, extension, QDir::fromNativeSeparators(outPath), '/');
                Out() << "wrote " << outPath << " and " << QDir::toNativeSeparators(folder + name + ".mtl") << ": "
                      << placement.Items().size() << " meshes, " << placement.Vertices() << " vertices, "
                      << placement.Triangles() << " triangles\n";
            }
        }
    }
    placement.Clear();
    Out().flush();
    Module::ClearRegistries();
    Material::DeleteAll();
    return rc;
}
