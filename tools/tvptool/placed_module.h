#pragma once

#include "box.h"
#include "mat34.h"
#include "obj_exporter.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class Base;
class GeometryInstance;
class Module;
class ValDir;

// A module placed the way the scene applies a catalogue configuration: the configuration's
// materials on the module's groups, then for every slot the module it names, at parent world ·
// slot position, with its child configuration from "Children"; a slot marked invisible places
// no mesh. Nesting and the number of meshes are limited, so a damaged catalogue that mounts a
// module inside itself cannot run away.
class PlacedModule
{
public:
    // who prefixes the warnings, e.g. "tvptool render".
    explicit PlacedModule(const QString& who);
    ~PlacedModule();

    void Place(const std::shared_ptr<Module>& module, const ValDir* config, const Mat34& world, bool visible = true,
               int depth = 0);

    QList<ObjExportItem> GetExportItems() const;
    // The box around every placed mesh; empty when nothing has a mesh.
    Box GetWorldBox() const;
    int GetMeshCount() const { return int(m_instances.size()); }
    int GetTriangleCount() const { return m_triangles; }
    int GetVertexCount() const { return m_vertices; }

private:
    void Warn(const QString& text);

    QString m_who;
    std::vector<std::unique_ptr<GeometryInstance>> m_instances;
    // The meshes belong to their modules: keep every module alive while its copies are used.
    std::vector<std::shared_ptr<Module>> m_modules;
    int m_triangles = 0;
    int m_vertices = 0;
    bool m_warned = false;
};

// Loads a catalogue file for a command and finds its "modules" folder; null, with the reason
// on standard error, when either is missing.
std::shared_ptr<Base> LoadCatalogue(const QString& path, const QString& who, ValDir** modules);
