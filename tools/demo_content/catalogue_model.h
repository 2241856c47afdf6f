#pragma once

#include "box_shape.h"
#include "slot_position.h"
#include "vec3.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// What the generator knows about the catalogue it writes: folders, modules with their meshes,
// slots and configurations. Texts shown to people are plain Unicode here; the writer stores
// them as Windows-1251. Every name used as a key is ASCII.
namespace demo {

struct SlotDef
{
    QString name;
    // Folder path below "modules" whose modules may be mounted here.
    QString group;
    bool recursiveGroup = false;
    bool animEnabled = false;
    bool animWithParent = false;
    bool moduleLocked = false;
    bool notChangeParentMaterial = false;
    bool notEmpty = false;
    bool invisible = false;
    bool disableCollisions = false;
    QString script;
    QString mirroredSlotName;
    // Closed (or only) and open position.
    SlotPosition positions[2];
};

// A configuration tree: materials of the module's groups and, per occupied slot, the mounted
// module (its entry name without ".module") with that module's own configuration.
struct ConfigDef
{
    QString name;
    // What the browser and the content dock show for a configuration of furniture with slots;
    // the name stays an ASCII key.
    QString userName;
    // Set on mounted children: the slot and the module they sit in.
    QString slot;
    QString module;
    std::map<QString, QString> materials;
    std::vector<ConfigDef> children;
};

// One folder of a module's "Costs": the placement (the part before '@') or a whole
// configuration name.
struct CostDef
{
    QString folder;
    float cost = 0.0f;
    int termId = 0;
    // "place" of a placement, "places" of a configuration.
    QString places;
    bool placement = false;
};

struct LightDef
{
    Vec3 color { 1.0f, 1.0f, 1.0f };
    float spotCutOff = 180.0f;
    float spotExponent = 0.0f;
    float attenuationQuadratic = 0.0f;
    float attenuationLinear = 0.0f;
    float attenuationConstant = 1.0f;
    float ambientCoef = 0.0f;
    bool shadowCasting = false;
};

struct MatGroupDef
{
    QString group;
    QStringList materials;
};

struct ModuleDef
{
    // The catalogue folder that holds the entry, and the entry's name without ".module".
    QString folder;
    QString entry;
    QString code;
    QString name;
    QString descr;
    QString line;
    QString script;
    Shape shape;
    // The box an assembly states when its mesh is empty: its parts, all in slots, draw it.
    Box bounds;
    std::vector<SlotDef> slotDefs;
    std::vector<MatGroupDef> matGroups;
    // In catalogue order; the basic configuration is named by basic.
    std::vector<ConfigDef> configs;
    QString basic;
    bool hasLight = false;
    LightDef light;
    std::vector<CostDef> costs;
    // Photos: the file format written, the "imageFormat" value stored beside it ("" lets the
    // reader detect it), and the key under which modules of the same look share their pictures.
    QByteArray photoFormat = QByteArrayLiteral("png");
    QString imageFormat = QStringLiteral("PNG");
    int photoSize = 300;
    QString lookKey;
    // The width the catalogue states, in millimetres, where it is not the mesh's rounded width;
    // 0 takes the mesh's.
    float statedWidth = 0.0f;

    QString GetPath() const { return folder + QLatin1Char('/') + entry + QStringLiteral(".module"); }
    bool HasMesh() const { return !shape.GetBlocks().empty(); }
    Box GetBounds() const { return HasMesh() ? shape.GetBounds() : bounds; }
    const SlotDef* FindSlot(const QString& name) const;
    const ConfigDef* FindConfig(const QString& name) const;
};

struct FolderDef
{
    QString path;
    // -1 hidden, 0 plain, 1 merged into its parent, 2 merging its children; written only when
    // hasDirVal is set, as the file would give it.
    int type = 0;
    bool hasDirVal = true;
    QString caption;
    // The configuration whose picture stands for the folder in the browser; none when empty.
    QString thumbnailModule;
    QString thumbnailConfig;
};

class CatalogueDef
{
public:
    std::vector<FolderDef> folders;
    std::vector<ModuleDef> modules;

    const ModuleDef* FindModule(const QString& path) const;
    // The module a slot's group holds under entry (without ".module"), as the slot resolves
    // it: directly in the group folder, or in any folder below it for a recursive group.
    const ModuleDef* ResolveInGroup(const SlotDef& slot, const QString& entry) const;
    // Authoring mistakes of the tables: slots that name no module, materials a group does not
    // offer, configurations that leave a group or a slot out. Empty when all is well.
    QStringList Check() const;

    // Appends to config (of module) the child (entry name without ".module") mounted in slot, in
    // the child's own configuration childConfig. A name that resolves to nothing is kept for
    // Check to report.
    ConfigDef& Mount(ConfigDef& config, const ModuleDef& module, const QString& slot, const QString& child,
        const QString& childConfig) const;

private:
    mutable QStringList m_mountProblems;
    // Modules by entry name, for the group lookups of large catalogues; modules are only ever
    // appended, so the index grows with them.
    mutable std::multimap<QString, size_t> m_byEntry;
    mutable size_t m_indexed = 0;
};

} // namespace demo
