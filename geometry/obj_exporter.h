#pragma once

#include "mat34.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class Geometry;
class GeometryInstance;
class Material;
struct MatGroup;

// What the export reads of one placed module: the placed copy of its mesh (null when its module
// has no mesh or its slot hides it) and its placement in room space.
struct ObjExportItem
{
    const GeometryInstance* geometryInstance = nullptr;
    Mat34 worldTransform;
};

// Writes the placed meshes of the scene as a Wavefront OBJ file with its material library (MTL)
// beside it, for other 3D tools. A local object of the export command: built over the scene's
// instances, which it does not own and only reads, then asked to Export once.
class ObjExporter
{
    Q_DECLARE_TR_FUNCTIONS(ObjExporter)

public:
    explicit ObjExporter(const QList<ObjExportItem>& instances);
    // The scene's placed modules, read through their m_pGeometryInstance and m_worldTransform.
    template <class Instance>
    explicit ObjExporter(const QList<Instance*>& instances)
        : m_instances(ItemsOf(instances))
    { }

    template <class Instance> static QList<ObjExportItem> ItemsOf(const QList<Instance*>& instances)
    {
        QList<ObjExportItem> items;
        items.reserve(instances.size());
        for (const Instance* instance : instances) {
            if (instance)
                items.append({ instance->m_pGeometryInstance, instance->m_worldTransform });
        }
        return items;
    }

    // Writes fileName and, beside it, the material library of the same base name with ".mtl",
    // both replaced as a whole, then the texture images the library names. False, with a logged
    // error, when a file cannot be written; a file that fails keeps its old contents. written, when
    // given, receives the paths of the files written, also of those before a failure; cause, the
    // reason of the first failure in the user's words.
    bool Export(const QString& fileName, QStringList* written = nullptr, QString* cause = nullptr) const;

    // The two texts of an export whose OBJ file names its library mtlFileName, and the texture
    // files its "map_Kd" lines name: the name as written there and the image file's bytes.
    struct Texts
    {
        QString obj;
        QString mtl;
        QList<std::pair<QString, QByteArray>> textures;
    };
    Texts Build(const QString& mtlFileName) const;

    // The "v", "vt" and "vn" lines of the whole mesh: points by the transform, normals by its
    // rotation part only.
    static QString ExportObjVertices(const Geometry& geometry, const Mat34& transform);
    // The "f" lines of the group's triangles, then an "l" line per outline edge; indices count
    // from the bases. A corner index the mesh reader refused leaves that part out of the face.
    static QString ExportObjFaces(
        const Geometry& geometry, const MatGroup& group, int vertexBase, int texCoordBase, int normalBase);
    // The material's MTL block, named by MaterialName.
    static QString ToMtl(const Material& material);
    // The identifier of the material's catalogue entry name; "no_material" for none.
    static QString MaterialName(const Material* material);
    // A texture name as it may stand in a "map_Kd" line: control characters become '_'.
    static QString CleanTextureName(const QString& name);

private:
    QList<ObjExportItem> m_instances;
};
