/*
 * LoadCatalogue loads a Base, reads the content version with the catalogue's folder as the current
 * directory, and finds its "modules" folder. CountPlacedMeshes sums the meshes, triangles and
 * vertices drawn by every instance of a scene.
 */
#include "tool_catalogue.h"
#include "scene_manager.h"
#include "tool_io.h"

#include "base.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "module_instance.h"
#include "valdir.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

std::shared_ptr<Base> LoadCatalogue(const QString& path, const QString& who, ValDir** modules)
{
    std::shared_ptr<Base> base = Base::Load(path);
    if (!base)
        return nullptr;
    // The program reads the content version of its folder at start and prints it on documents:
    // the catalogue's folder is the program folder here.
    const QString current = QDir::currentPath();
    // If the directory cannot be entered, the content version is not read and the current
    // directory is unchanged.
    if (QDir::setCurrent(QFileInfo(path).absolutePath())) {
        ReadContentVersion(nullptr);
        QDir::setCurrent(current);
    }
    *modules = base->GetValDir()->FindDir(QStringLiteral("modules"));
    // The loaded base is released here and the caller gets null, as for an unreadable file.
    if (!*modules) {
        Err() << who << ": the catalogue has no folder \"modules\"\n";
        return nullptr;
    }
    return base;
}

PlacedMeshCounts CountPlacedMeshes(const SceneManager& scene)
{
    PlacedMeshCounts counts;
    for (const ModuleInstance* instance : scene.AllInstances()) {
        const GeometryInstance* mesh = instance->m_pGeometryInstance;
        // Instances without a geometry instance, or whose geometry is null, add nothing.
        if (!mesh || !mesh->GetGeometry())
            continue;
        ++counts.meshes;
        counts.triangles += mesh->GetGeometry()->GetTriangleCount();
        counts.vertices += mesh->GetGeometry()->GetVertexCount();
    }
    return counts;
}
