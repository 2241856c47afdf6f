/*
 * Exports one module as Wavefront OBJ. The catalogue is loaded, its materials are read and the
 * browser tree is built, so the module can be found by its path. The module is then placed at the
 * origin in a fresh scene, whose instances ObjExporter writes. Teardown keeps an order: the scene
 * is cleared and its state reset inside the block, then module registries and materials are freed
 * after the tree is gone.
 */
#include "commands.h"
#include "scene_manager.h"
#include "tool_catalogue.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "mat34.h"
#include "material.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "obj_exporter.h"
#include "scene_state.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>

#include <memory>

namespace {

int ObjUsage()
{
    Err() << "usage: tvptool obj BASE --module PATH OUT.obj\n"
             "  places the module with its basic configuration and its mounted elements at the origin\n"
             "  and writes OUT.obj with its material library beside it\n";
    return 2;
}

} // namespace

int RunObjCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString modulePath;
    // --module is required and must have a value. What is left must be BASE and OUT.obj, and
    // neither may look like an option.
    if (!TakeOption(args, QStringLiteral("--module"), &modulePath) || modulePath.isEmpty())
        return ObjUsage();
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) || args.at(1).startsWith(QLatin1String("--")))
        return ObjUsage();
    const QString outPath = args.at(1);

    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(args.at(0), QStringLiteral("tvptool obj"), &modules);
    if (!base)
        return 1;
    if (ValDir* materials = base->GetValDir()->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);

    int rc = 0;
    {
        const std::unique_ptr<CatalogueFolder> tree = CatalogueFolder::Load(modules);
        // The instances hold the modules and their meshes: the scene goes before them.
        SceneManager scene;
        const std::shared_ptr<Module> module = Module::GetModule(modulePath);
        if (!module) {
            Err() << "tvptool: no module " << modulePath << " in the catalogue\n";
            rc = 1;
        } else {
            // At the origin with its basic configuration, as the scene places it.
            const ModuleConfig* basic = module->GetBasicConfig();
            // The instance is not kept here; the exporter reaches it only through the scene's
            // AllInstances, and scene.Clear ends it.
            new ModuleInstance(scene, module, basic ? basic->GetValDir() : nullptr, Mat34());
            // The counts are taken before the export, for the summary line.
            const PlacedMeshCounts counts = CountPlacedMeshes(scene);
            if (!ObjExporter(scene.AllInstances()).Export(outPath)) {
                Err() << "tvptool: could not write " << outPath << '\n';
                rc = 1;
            } else {
                QString folder, name, extension;
                // The material library is named from the OBJ's folder and name, so out/chair.obj
                // reports out/chair.mtl.
                tvp::SplitPath(folder, name, extension, QDir::fromNativeSeparators(outPath), '/');
                Out() << "wrote " << outPath << " and " << QDir::toNativeSeparators(folder + name + ".mtl") << ": "
                      << counts.meshes << " meshes, " << counts.vertices << " vertices, " << counts.triangles
                      << " triangles\n";
            }
        }
        scene.Clear();
        ResetSceneState();
    }
    Out().flush();
    Module::ClearRegistries();
    Material::DeleteAll();
    return rc;
}
