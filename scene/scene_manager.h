#pragma once

#include "box.h"
#include "mat34.h"
#include "plane.h"
#include "renderer.h"
#include "scene_notices.h"
#include "vec3.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class AnimationList;
class DefaultRoom;
class KeptProjectEntries;
class QUndoStack;
class ReadRepairs;
class SceneOverlaps;
class Module;
class ModuleConfig;
class ModuleInstance;
class ValDir;

namespace Undo {
enum class Step;
}

// What holds instances of a scene without owning them (an editor's selection, move and drops):
// told as each instance goes, as the scene is cleared or goes, before the elements below an
// instance are built anew, and around an edit that changes it in steps, so that it never points at
// a freed instance and tells what changed once.
class SceneHold
{
public:
    // instance is going: nothing may point at it afterwards.
    virtual void ForgetInstance(ModuleInstance* instance) = 0;
    // Every instance is going.
    virtual void ForgetAll() = 0;
    // The elements below instance are about to be built anew.
    virtual void ReleaseWithin(const ModuleInstance* instance) = 0;
    // An edit that changes holds in steps begins and ends: the holds tell at its end.
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    // The scene is gone; the hold lets go of it.
    virtual void SceneGone() = 0;
    // The user is moving, turning or dropping something: what it leaves is told once it ends.
    virtual bool HoldsGesture() const { return false; }

protected:
    virtual ~SceneHold() = default;
};

// One scene as its project owns and saves it: the placed instances and their registries, the
// entries kept for missing modules, what reading the project repaired, the undo stack of its
// edits, the notices for the user, and the room moves are kept inside. The edits here push their
// undo steps; what the user holds (selection, moves, drops, rulers, the layer drawn over the
// scene) is a SceneHold's, given the scene by whoever shows it. Owned by its project, which may
// live beside others in one process. The top-level instances are owned here and go with it;
// every instance tells its scene when it dies, and the scene tells its holds.
//
// scene_manager.cpp holds the registries and the ray queries.
struct SceneManager
{
    Q_DECLARE_TR_FUNCTIONS(SceneManager)

public:
    // Farther than anything in a room: the distance of "no hit".
    static constexpr float NoHit = 100000.0f;

    SceneManager();
    ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Every registered instance, and the registered top-level ones, in registration order. Walks
    // that may delete or create instances work on a copy.
    const QList<ModuleInstance*>& AllInstances() const { return m_allInstances; }
    const QList<ModuleInstance*>& TopLevelInstances() const { return m_topLevelInstances; }
    // Called by the instances as they register and go.
    void AddInstance(ModuleInstance* instance, bool topLevel);
    void RemoveInstance(ModuleInstance* instance);
    // Moves a top-level instance to that place among the modules, and it with its elements as one
    // run to that place among all instances (the end for a place past it or -1): a piece made
    // again keeps its number in every list.
    void PutInOrder(ModuleInstance* instance, qsizetype topLevelIndex, qsizetype allIndex);
    // The project's entries whose module the catalogue lacks, kept to be written back.
    KeptProjectEntries& KeptEntries() { return *m_keptEntries; }
    const KeptProjectEntries& KeptEntries() const { return *m_keptEntries; }
    // What reading the project replaced, for the user after the open.
    ReadRepairs& Repairs() { return *m_repairs; }
    const ReadRepairs& Repairs() const { return *m_repairs; }
    // Every undoable edit of this scene is pushed here; its clean index is the saved state.
    QUndoStack& UndoStack() const { return *m_undoStack; }
    // Every instance deleted (the room's lamp too), the kept entries, the repairs and the undo
    // steps dropped, the holds told: for another project in the same scene.
    void Clear();

    // What points at the instances without owning them; not owned. A hold goes before its scene
    // or is told SceneGone.
    void AddHold(SceneHold* hold);
    void RemoveHold(SceneHold* hold);
    // The holds let go of the elements below instance, which are about to be built anew.
    void ReleaseWithin(const ModuleInstance* instance);

    // What this scene draws: its instances' meshes, with which they register for their lifetime.
    // The view that shows the scene draws it, and the room's shadows are cast by it alone.
    RenderList& GetRenderList() { return m_renderList; }
    const RenderList& GetRenderList() const { return m_renderList; }

    // What the scene's edits and slot scripts tell the user.
    SceneNotices& Notices() { return m_notices; }

    // Nearest surface under the ray, an instance or a room wall; t is the ray parameter.
    bool Pick(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal, bool fromOutside);
    // The instance nearest along the ray, of every registered one, and its distance in best; null
    // when the ray meets none.
    ModuleInstance* PickNearest(const Vec3& origin, const Vec3& dir, float& best) const;
    // Fades the top-level modules whose box meets box in (direction -1) or out (+1), restarting
    // their animations in list; a module already fading that way is left alone.
    void FadeInstancesInBox(AnimationList& list, const Box& box, int direction);

    // Collisions among the top-level modules (scene_manager_move.cpp). A step is cut short at the
    // first contact.
    bool Collides(const Box& box, ModuleInstance* except);
    // True when a collision cut the move short.
    bool MoveWithCollisions(ModuleInstance* instance, Vec3 d);
    // False without an instance or a room (logged).
    bool KeepInsideRoom(ModuleInstance* instance);
    // A top-level module put exactly at world, without the room's correction or a collision test;
    // one move step. False for an element; true and no step when it stands there already.
    bool MoveModuleTo(ModuleInstance* instance, const Mat34& world);

    // The footprint hook: instance's module (null: the room, or every piece) changed its
    // footprint (a transform, an element built or gone). The overlap check beside the scene is
    // fed from here.
    void FootprintsChanged(ModuleInstance* instance);
    // The pieces standing inside one another or through a wall, found after each change of a
    // footprint (scene_overlaps.h).
    SceneOverlaps& Overlaps() { return *m_overlaps; }
    const SceneOverlaps& Overlaps() const { return *m_overlaps; }
    // Some hold's user is moving, turning or dropping something.
    bool AnyHoldInGesture() const;

    // The recolouring from the view (scene_manager_material.cpp).
    // False when the ray meets no material group.
    bool ChangeMaterialByMouseClick(const Vec3& origin, const Vec3& dir);
    // The display name of the material under the ray; null when no group is hit.
    QString PickMaterialGroup(const Vec3& origin, const Vec3& dir);

    // The edits (scene_manager_edits.cpp): each makes its change, then pushes one undo step with
    // the text of step. A change that did nothing pushes nothing.
    //
    // An element leaves its slot with the slot's scripts, a module goes whole; every hold lets go
    // of it. False for an element whose slot may not stay empty.
    bool DeleteInstance(ModuleInstance* instance, Undo::Step step);
    // The variant takes the element's place in the same slot; null when there is nothing to mount
    // or nowhere to mount it.
    ModuleInstance* ExchangeVariant(ModuleInstance* element, ModuleConfig* variant);
    // The colour configuration goes to the instance's material owner; false when the catalogue
    // lacks it or the instance has no owner.
    bool ApplyColourConfig(ModuleInstance* instance, const QString& matConfig);
    // The materials of a saved configuration go back onto the instance; name is what the undo step
    // calls them.
    bool ApplyMaterialConfig(ModuleInstance* instance, ValDir* config, const QString& name);
    // Rebuilds the instance's mirrored children; the parent (or the instance itself, at the top)
    // is recorded, so that one undo brings back every child.
    void Mirror(ModuleInstance* instance, Undo::Step step);
    // The same for the module under the ray, recorded one level up; false when nothing is hit.
    bool MirrorAt(const Vec3& origin, const Vec3& dir);
    // Switches the lamp of the module under the ray; the last lit lamp stays on. False when
    // nothing is hit.
    bool SwitchLightAt(const Vec3& origin, const Vec3& dir);
    // The room takes the options in folder, and a new lamp of the same configuration.
    void ChangeRoom(std::unique_ptr<ValDir> folder);
    // An element mounted on trial in parent's slot stays: its config before the trial was before.
    void MountElement(ModuleInstance* parent, const QString& slotName, std::unique_ptr<ValDir> before);
    // A copied module tree becomes a new module with new ids at transform; no step yet.
    ModuleInstance* AddModuleCopy(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform);
    // The same exactly at transform: not lifted, not kept inside the room, not selected; one
    // "add a module" step.
    ModuleInstance* PlaceModule(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform);
    // The instance's lowest point just above the room's floor.
    void LiftOntoFloor(ModuleInstance* instance) const;

    // The ray against the room box: the first axis (x, y, z) whose face it crosses within the
    // box wins, not the nearest face. From outside the face towards the origin counts, from
    // inside the one the ray leaves through.
    static bool IntersectRoomFromOutside(const Box& box, const Vec3& origin, const Vec3& dir, float& t);
    static bool IntersectRoomFromInside(const Box& box, const Vec3& origin, const Vec3& dir, float& t);

    // The room moves are kept inside, shared with the view that draws it; null: moves are refused.
    void SetRoom(std::shared_ptr<DefaultRoom> room);
    const std::shared_ptr<DefaultRoom>& GetRoom() const { return m_room; }
    // The room's lamp while it lives; it is never selected or moved.
    ModuleInstance* Lamp() const;

    // Holds the holds' news for its lifetime: an edit made in steps is told once, as it ends.
    class Edit
    {
    public:
        explicit Edit(SceneManager& scene);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        SceneManager& m_scene;
    };

private:
    // First, so that it goes last: the instances unregister from it as they go.
    RenderList m_renderList;
    QList<ModuleInstance*> m_allInstances;
    QList<ModuleInstance*> m_topLevelInstances;
    std::unique_ptr<KeptProjectEntries> m_keptEntries;
    std::unique_ptr<ReadRepairs> m_repairs;
    std::unique_ptr<QUndoStack> m_undoStack;
    std::shared_ptr<DefaultRoom> m_room;
    SceneNotices m_notices;
    QList<SceneHold*> m_holds;

    // The overlap check, fed by FootprintsChanged and told as instances go.
    std::unique_ptr<SceneOverlaps> m_overlaps;

    // The boxes Collides tests against, but for except; what one step tests is gathered once,
    // since nothing else moves while the step runs.
    QList<Box> ObstacleBoxes(ModuleInstance* except) const;
    bool CollidesAmong(const Box& box, const QList<Box>& obstacles) const;
    bool MoveAmong(ModuleInstance* instance, const Vec3& d, const QList<Box>& obstacles);
};

// Diagnostics: moves go the whole way without a collision test. Off, and left off.
extern bool g_collisionsDisabled;
// Diagnostics: the layer over the scene shows every instance's collision box. Off, and left off.
extern bool g_showCollisionBoxes;

// The box moved by d.
Box OffsetBox(const Box& box, const Vec3& d);
// Every coordinate is a finite number.
bool IsFiniteVector(const Vec3& v);
// Where the instance stands, and the instance put at position with its turn kept.
Vec3 InstancePosition(const ModuleInstance* instance);
void PutInstanceAt(ModuleInstance* instance, const Vec3& position);
// How far the box reaches out of the room shrunk by 0.001 on every side, per axis; where it pokes
// out on both sides the min side wins.
Vec3 GetPushOutOfRoom(const Box& box, const Box& room);
// The text shown for a material name: "A (Код B)" when the material's "name" is "A/B", else the
// name itself.
QString MaterialDisplayName(const QString& material);
// The box in the space of transform, as a wire box.
void DrawTransformedWireBox(const Box& box, const Mat34& transform);
