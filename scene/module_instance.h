#pragma once

#include "box.h"
#include "mat34.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

class GeometryInstance;
class Module;
class ModuleConfig;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ReportData;
class SceneManager;
class Slot;
class Val;
class ValDir;
struct LightInstance;
struct Plane;

class ModuleInstance;

// One free slot of one instance, named by the free-slot search and used by the view's element
// drop. Copying it soft-checks that both pointers are set.
struct InstanceSlot
{
    InstanceSlot() = default;
    InstanceSlot(ModuleInstance* instance_, Slot* slot_, bool flag_);
    InstanceSlot(const InstanceSlot& other);
    InstanceSlot& operator=(const InstanceSlot& other);

    ModuleInstance* instance = nullptr;
    Slot* slot = nullptr;
    bool flag = false;
};

// A catalogue module placed in a scene: top-level (it stands by itself, owned by the scene) or
// mounted in a slot of another instance (owned by that parent, which deletes it). Every instance
// is listed in its scene's AllInstances, and a top-level one also in its TopLevelInstances, from
// its constructor to its destructor; an element belongs to its parent's scene. Commands, animations and the scene manager keep its uuid and
// look it up with FindById, since a deleted instance comes back as a new object.
//
// The members are public: the scene's commands, the room, the renderer's export and the view read
// and write them as the scene's own data. Always created with new, never on the stack.
class ModuleInstance
{
    Q_DECLARE_TR_FUNCTIONS(ModuleInstance)

public:
    // How deep elements may be mounted in elements. A project can name a module that mounts
    // itself, so the nesting is capped; deeper slots stay empty.
    static constexpr int MaxNesting = 32;
    // The most unmounted elements SetConfig's one log line names; the rest are counted.
    static constexpr int MaxListedUnmounted = 10;
    // A transform read from a file is refused past these: the place in metres (100 km) and each
    // entry of the rotation and scale.
    static constexpr float MaxPosition = 100000.0f;
    static constexpr float MaxScale = 1000.0f;

    // A mounted element: registers itself in parent's slot. With a configuration (catalogue
    // form) the configuration is applied, with a warning in the log.
    ModuleInstance(ModuleInstance* parent, const std::shared_ptr<Module>& module, const std::shared_ptr<Slot>& slot,
        ValDir* config);
    // A top-level instance of scene placed by world; with a configuration (catalogue form) applied.
    ModuleInstance(SceneManager& scene, const std::shared_ptr<Module>& module, ValDir* config, const Mat34& world);
    // Leaves the registries, clears its slot in the parent, deletes the children and releases the
    // module once.
    virtual ~ModuleInstance();

    ModuleInstance(const ModuleInstance&) = delete;
    ModuleInstance& operator=(const ModuleInstance&) = delete;

    // Registration (module_instance.cpp), done by the constructors; each does nothing the second
    // time.
    void Register();
    ModuleInstance* RegisterChild();

    // The scene the instance stands in.
    SceneManager& Scene() const { return *m_scene; }

    static ModuleInstance* FindById(const SceneManager& scene, const QUuid& id);
    static bool DeleteById(const SceneManager& scene, const QUuid& id);

    // Walks up the tree; none of them changes anything.
    ModuleInstance* GetTopLevel();
    ModuleInstance* GetElement();
    bool IsAncestorOf(const ModuleInstance* other) const;
    bool IsAnimating() const;
    ModuleInstance* GetBasicItem();
    ModuleInstance* GetMaterialOwner();
    ModuleInstance* GetAnimationRoot();
    ModuleInstance* GetSelectableElement();
    int GetPosId() const;
    bool HasSlotScriptCommand(const QString& name) const;
    // Ancestors above this instance: 0 at top level.
    int GetDepth() const;
    // The slot's entry name; empty at top level.
    QString GetSlotName() const;

    // On this instance and every descendant.
    void RenewIds();
    void SetAlpha(float transparency);
    void SetShadowExcluded(bool excluded);

    // Recreates children in their mirrored slots: with only, that child (returns its
    // replacement), else the whole subtree (returns null).
    ModuleInstance* RebuildMirroredChildren(ModuleInstance* only = nullptr);

    // Diagnostics (module_instance_widget.cpp).
    static void DebugShowSceneTree(const SceneManager& scene, QTreeWidget* tree);
    QTreeWidgetItem* MakeDebugTreeItem() const;

    // Transforms, slot positions, boxes and ray tests (module_instance_transform.cpp).
    void UpdateWorldTransform();
    void UpdateFromWorldTransform();
    void SetWorldTransform(const Mat34& m);
    bool SetSlotPosition(int pos);
    void TogglePosition();
    bool SetAnimationPosition(float t);
    static Mat34 GetSlotWorldTransform(const InstanceSlot& s);
    Box GetBoundingBox() const;
    void ExtendBoundingBox(Box& box) const;
    bool IntersectRay(const Vec3& origin, const Vec3& dir, float& t) const;
    bool IntersectRay(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal) const;
    QString PickMatGroup(const Vec3& origin, const Vec3& dir, float& t) const;
    bool IsInVolume(const QList<Plane>& planes) const;

    // Free slots, collisions inside one tree and the highlight (module_instance_collisions.cpp).
    bool CollectFreeSlots(QList<InstanceSlot>* out, const QString& modulePath);
    bool TestCollisionsForChild(ModuleInstance* element);
    void SetHighlight(int hl);

    // Slot-script messages (module_instance_messages.cpp), on the parent of the element. Posts
    // the "MESSAGE" texts that the script of slot slotName has for the event, to be shown once
    // the action is over; a faulty "MESSAGE" command in any slot is logged and ends the run.
    static constexpr int OnMount = 0;
    static constexpr int OnUnmount = 1;
    void RunSlotMessageScript(int event, const QString& slotName);

    // Configurations and the project's "Instances" (module_instance_config.cpp).
    ValDir* GetConfig(ValDir* parent) const;
    // GetConfig for a file: the kept elements in the order the file held them.
    ValDir* GetFileConfig(ValDir* parent) const;
    // The elements it names mounted anew. Those that cannot be (module or slot gone, too deep)
    // are kept from a project's configuration and told in one log line for the whole call.
    void SetConfig(ValDir* config, bool unicodeStrings);
    void SaveToProject(ValDir* entry) const;
    // Writes the placed instances and, where they were read, the entries loading kept
    // (KeptProjectEntries).
    static void SaveProjectInstances(const SceneManager& scene, ValDir* instances);
    // An entry whose module the catalogue lacks is kept whole (KeptProjectEntries), not placed;
    // one whose transform cannot be used is placed at the origin (scene.Repairs()). notFound, if
    // given, gets what this load lacks: the path of each such module and the row of each slot
    // group missing from the catalogue in the placed modules (Slot::MissingGroupRow).
    static void LoadProjectInstances(SceneManager& scene, ValDir* instances, QStringList* notFound = nullptr);

    // A placed piece the report leaves out: an element kept for a slot that cannot take it, or a
    // basic item whose state no configuration of the catalogue matches.
    struct UnpricedPart
    {
        enum class Kind { NotInCatalogue, NotMounted, NoConfiguration };
        Kind kind = Kind::NotInCatalogue;
        QString module;     // the element as its slot names it, or the module's catalogue path
        QString parentPath; // the module it hangs in; empty at the top level
        QString slotName;
    };
    // Every such piece of the scene, in the order of its tree. After CollectReportData, which
    // matches the basic items' configurations.
    static QList<UnpricedPart> CollectUnpriced(const SceneManager& scene);

    // Lamps (module_instance_lights.cpp; the OpenGL half in light_instance_gl.cpp).
    bool IsLightOn() const;
    // The switch of this instance alone; IsLightOn also asks its elements.
    bool IsOwnLightOn() const;
    void SetLightOn(bool on);
    static int CountLitLights(const SceneManager& scene);
    // Asks OpenGL how many lights it offers: needs a current context.
    static QList<LightInstance> CollectLightInstances(const SceneManager& scene);
    // The same for a given number of OpenGL lights.
    static QList<LightInstance> CollectLightInstances(const SceneManager& scene, int maxLights);
    static void SetupGLLights(const SceneManager& scene);

    // Report numbers, the assembling tree and the dump of a value tree
    // (module_instance_assembling.cpp). Modules of the entourage line get 0 and no node.
    static void NumberTopLevelInstances(const SceneManager& scene);
    // The number NumberTopLevelInstances would give the top-level instance as the scene stands
    // now; 0 for the entourage, an element or an instance not in the scene.
    static int ReportNumberNow(const SceneManager& scene, const ModuleInstance* instance);
    // A basic item among gifts gets "gift" = true on its node, so it never merges with an equal
    // item that is paid for.
    void MakeAssemblingNode(ValDir* parent, const QSet<const ModuleInstance*>& gifts = {});
    // A new tree "root" that the caller owns, equal nodes merged with their "count"; the items
    // that come free are marked on their own nodes, as the report counts them.
    static ValDir* MakeAssemblingTree(const SceneManager& scene);
    static void MergeIdenticalNodes(ValDir* dir);
    static void DumpValDir(const ValDir* dir);

    // Basic items and the report of the scene (module_instance_report.cpp). A basic item whose
    // state equals no catalogue configuration has none afterwards and is left out of the report;
    // that is logged as an error unless quiet (a search that tries states on purpose).
    bool ChangeCurrentConfigIfItIsCorrect(bool quiet = false);
    static void ChangeCurrentConfigsOfAll(const SceneManager& scene);
    // The instance first, then its children in slot-name order, depth first.
    // With owners, the instance of each item beside it.
    void CollectBasicItems(
        QList<std::shared_ptr<ModuleConfig>>& items, QList<const ModuleInstance*>* owners = nullptr);
    // Priced and gift rows, sorted; the caller loads the price settings.
    static std::shared_ptr<ReportData> CollectReportData(const SceneManager& scene);
    // The placed basic items that come free with other furniture: those the report's gift rows
    // count, one by one.
    static QSet<const ModuleInstance*> GiftInstances(const SceneManager& scene);

    // Materials and colour configurations (module_instance_materials.cpp). Material names are
    // bare, without ".tvm". A "material group of elements" is an instance and the descendants
    // reached through slots that do not keep their own material.
    QString GetGroupMaterial(const QString& group) const;
    QString NextMaterialOfGroup(const QString& group);
    // Only a material the group offers; anything else changes nothing.
    void ApplyMaterialToGroup(const QString& group, const QString& material);
    void CollectMatGroupNames(QSet<QString>* names) const;
    // False when two parts of the group disagree; the first material found stays.
    bool CollectOwnAndChildAppliedMaterials(
        QMap<QString, QString>* result, const QSet<QString>& groups, const ModuleInstance* skip) const;
    // The uuid and materials of config over the tree as it is: no child is made or deleted.
    void SetMaterialConfig(ValDir* config, bool unicodeStrings);
    void ApplyMatConfig(const QString& name);
    void CollectAppliedMatConfigs(QSet<QString>* names);
    // Sorted by name.
    QStringList GetAppliedMatConfigNames();
    void CountMatConfigNames(QMap<QString, int>* counts);
    // Names offered by fewer basic items first, then by name.
    QStringList CollectMaterialConfigs();

    // Colour cycling and spreading materials (module_instance_colours.cpp).
    // The colour part of the new configuration's name; null when nothing changed.
    QString SetNextConfigOfBasicItem();
    void AssignMaterialsByGroupNames(const QString& group, const QString& material);
    // On an element just mounted: the materials its owner shows, or the mounted ones again when
    // those make no catalogue configuration.
    void ApplyOverlayMaterials();

    // Slot-script rules (module_instance_rules.cpp). Neither pushes an undo command.
    static constexpr int BottomHeightMessageId = 100;
    void RunBottomHeightScript();
    void RunSectionFilerScript();
    // Deletes what the slot holds and mounts module with its basic configuration, in the colours
    // of its new surroundings; the new element, or null (slot, module or its basic configuration
    // missing, or nested too deep) with the slot left as it was.
    ModuleInstance* MountInSlot(const QString& slotName, const std::shared_ptr<Module>& module);

    // Candidates for the content dock (module_instance_lists.cpp; the list items in
    // module_instance_lists_widget.cpp).
    // Paths of modules that fit an empty slot of the tree, each once, in the order first met.
    void CollectChildModules(QStringList* paths);
    // Basic configurations of those modules: the entourage line apart.
    void CollectElementConfigs(QList<ModuleConfig*>* elements, QList<ModuleConfig*>* entourage);
    // Basic configurations of the modules of this element's slot group; own is the index of the
    // instance's own module, -1 when absent.
    QList<ModuleConfig*> CollectVariantConfigs(int* own);
    void FillElementsLists(QListWidget* elements, QListWidget* entourage);
    void FillVariantsList(QListWidget* variants);

    bool m_registered = false;
    SceneManager* const m_scene;
    std::shared_ptr<Module> m_pModule;
    // Shared with the module: the slot outlives an unload of the parent's module.
    std::shared_ptr<Slot> m_pSlot;
    // Owned; null without a mesh or in an invisible slot.
    GeometryInstance* m_pGeometryInstance = nullptr;
    ModuleConfig* m_pCurrentModuleConfigForBasicItem = nullptr;
    ModuleInstance* m_pParent = nullptr;
    Mat34 m_worldTransform;
    Mat34 m_localTransform;
    Box m_worldBox;
    int m_posId = 0;
    float m_animPosition = 0.0f;
    bool m_visible = false;
    QUuid m_uuid;
    QString m_currentConfigNameForBasicItem;
    ValDir* m_pCurrentConfigForBasicItem = nullptr;
    // Material group -> applied material without ".tvm" ("" none); one key per group.
    QMap<QString, QString> m_matGroups;
    // Slot name -> mounted child (null: empty); one key per slot of the module.
    QMap<QString, ModuleInstance*> m_children;
    // A slot the project fills with an element this catalogue cannot mount (its module or the
    // slot itself is gone): the slot's value and the element's configuration as read, written
    // back while the slot stays empty, so that saving drops nothing the user placed.
    struct KeptElement
    {
        enum class Cause { NotInCatalogue, TooDeep, NoSlot };
        QString name; // the element as the slot names it
        Cause cause = Cause::NotInCatalogue;
        int valueType = 0;
        QByteArray value;
        std::shared_ptr<const ValDir> config; // null when the project holds none
    };
    QMap<QString, KeptElement> m_keptElements;
    // The slots of the element folders of a project's configuration in the order read (the
    // file's turned round), so that saving writes them back as they stood; empty for a
    // configuration from the catalogue.
    QStringList m_readChildOrder;
    int m_reportNumber = 0;
    float m_fadeProgress = 0.0f;
    int m_fadeDirection = 0;
    bool m_animating = false;
    bool m_lightOn = false;
    bool m_persistent = true;

private:
    // The mesh was put in its new place: the scene is told.
    void FootprintMoved();
    // What both constructors do once the transforms are set: the mesh and the empty maps.
    void CreateGeometryAndMaps(bool visible);
    // The walks up that stop at the first instance for which stop is true.
    template <class Stop> ModuleInstance* WalkUp(Stop stop);
    // forFile: the kept elements come out in the order their file held them (reading turns the
    // children of every folder round), else as they are kept.
    ValDir* WriteConfig(ValDir* parent, int depth, bool forFile) const;
    // The uuid and the group materials of a configuration, as SetConfig and SetMaterialConfig
    // apply them.
    void SetConfigUuidAndMaterials(const ValDir* config, const ValDir* matGroups, bool unicodeStrings);
    // A text of a configuration: UnicodeString in the program's own trees, an 8-bit catalogue
    // string (Windows-1251) in the catalogue's configurations.
    static QString ConfigText(const ValDir* dir, const QString& name, bool unicodeStrings);
    static QString ConfigText(const Val& value, bool unicodeStrings);
    // The missing-group rows of the modules of this instance and its descendants not yet in seen.
    void CollectMissingGroups(QSet<const Module*>& seen, QStringList& notFound) const;
};

// Deep equality of two value trees as the assembling tree merges them: names, values in name
// order, and every child of a found under its name in b (children only b has do not count).
bool ValDir_Compare(const ValDir* a, const ValDir* b);
