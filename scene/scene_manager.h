#pragma once

#include "box.h"
#include "mat34.h"
#include "plane.h"
#include "renderer.h"
#include "scene_notices.h"
#include "scene_selection.h"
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
class Module;
class ModuleConfig;
class ModuleInstance;
class ValDir;

namespace Undo {
enum class Step;
}

// One scene: the placed instances and their registries, the entries kept for missing modules, the
// undo stack of its edits, and the user's hold on it (the selected module and element, the
// instance being moved or turned, the multi-selection, and the ray queries behind them). Owned by
// its project, which may live beside others in one process; the 3D view and the docks are given
// it. The top-level instances are owned here and go with it; the hold pointers are not owned:
// every instance tells its scene when it dies (ForgetInstance).
//
// scene_manager.cpp holds the registries, selection and picking.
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
    // The project's entries whose module the catalogue lacks, kept to be written back.
    KeptProjectEntries& KeptEntries() { return *m_keptEntries; }
    const KeptProjectEntries& KeptEntries() const { return *m_keptEntries; }
    // What reading the project replaced, for the user after the open.
    ReadRepairs& Repairs() { return *m_repairs; }
    const ReadRepairs& Repairs() const { return *m_repairs; }
    // Every undoable edit of this scene is pushed here; its clean index is the saved state.
    QUndoStack& UndoStack() const { return *m_undoStack; }
    // Every instance deleted (the room's lamp too), the kept entries, the repairs and the undo
    // steps dropped, nothing held: for another project in the same scene.
    void Clear();

    // What this scene draws: its instances' meshes, with which they register for their lifetime.
    // The view that shows the scene draws it, and the room's shadows are cast by it alone.
    RenderList& GetRenderList() { return m_renderList; }
    const RenderList& GetRenderList() const { return m_renderList; }

    // The selection. Every change of it is told through Selection() once, whoever made it and
    // however (these setters, a pick, an edit, an instance that goes, a cleared scene): the
    // selected element with the element flag when there is one, else the selected module, else
    // null. A change that leaves the selection as it was tells nothing.
    void SetSelectedModule(ModuleInstance* instance);
    void SetSelectedElement(ModuleInstance* instance);
    // An element is selected alone, a module alone, null selects nothing.
    void Select(ModuleInstance* instance);
    SceneSelection& Selection() { return m_selection; }
    // What the scene's edits and slot scripts tell the user.
    SceneNotices& Notices() { return m_notices; }
    void SetMovedInstance(ModuleInstance* instance);
    void SaveMovedTransform();
    bool CanDeleteSelectedElement();

    // Nearest surface under the ray, an instance or a room wall; t is the ray parameter.
    bool Pick(const Vec3& origin, const Vec3& dir, float& t, Vec3& normal, bool fromOutside);
    ModuleInstance* PickForMove(const Vec3& origin, const Vec3& dir);
    // Mode 1 selects an element, 2 a module (with the grab offset), 3 both.
    bool PickInstance(int mode, const Vec3& origin, const Vec3& dir);
    bool ToggleMultiSelection(const Vec3& origin, const Vec3& dir);
    void SelectInBox(const QList<Plane>& planes);
    void AddToMultiSelection(ModuleInstance* instance);
    void ClearMultiSelection() { m_multiSelection.clear(); }
    // Nothing selected, the multi-selection empty too.
    void ClearSelection();
    Box GetSelectionBox() const;
    // Fades the top-level modules whose box meets box in (direction -1) or out (+1), restarting
    // their animations in list; a module already fading that way is left alone.
    void FadeInstancesInBox(AnimationList& list, const Box& box, int direction);

    // Moving and turning top-level modules (scene_manager_move.cpp). Every step is cut short at
    // the first contact; each finished move or turn is one undo step. Nothing happens without a
    // moved instance, and without a room the move is refused with a log line.
    bool Collides(const Box& box, ModuleInstance* except);
    // True when a collision cut the move short.
    bool MoveWithCollisions(ModuleInstance* instance, Vec3 d);
    bool KeepInsideRoom(ModuleInstance* instance);
    void BeginMove(bool newModule);
    // A module dropped from the catalogue starts moving, held at its origin.
    void BeginDropMove(ModuleInstance* instance);
    // The plane a perspective drag moves in: through the point, facing along normal.
    void SetMovePlane(const Vec3& normal, const Vec3& through);
    // A move given up before its end (a drag that left the view): nothing moves any more.
    void CancelMove();
    void MoveTopLevel_Perspective(const Vec3& origin, const Vec3& dir);
    void MoveTopLevel_Vertical(const Vec3& origin, const Vec3& dir);
    void MoveTopLevel_Orthogonal(const Vec3& point);
    void EndMove(bool push);
    void RotateByMouse(float radians);
    void EndRotate();
    void Rotate90();
    // A top-level module put exactly at world, without the room's correction or a collision test;
    // one move step. False for an element; true and no step when it stands there already.
    bool MoveModuleTo(ModuleInstance* instance, const Mat34& world);

    // Deleting and recolouring from the view (scene_manager_delete.cpp). The element goes before
    // the module.
    bool DeleteSelected();
    // False when the ray meets no material group.
    bool ChangeMaterialByMouseClick(const Vec3& origin, const Vec3& dir);
    // The display name of the material under the ray; null when no group is hit.
    QString PickMaterialGroup(const Vec3& origin, const Vec3& dir);

    // The user's edits (scene_manager_edits.cpp): each makes its change, then pushes one undo step
    // with the text of step. A change that did nothing pushes nothing.
    //
    // An element leaves its slot with the slot's scripts, a module goes whole; either leaves every
    // hold on it (ForgetInstance), the rest of the selection stays. False for an element whose slot
    // may not stay empty.
    bool DeleteInstance(ModuleInstance* instance, Undo::Step step);
    // The variant takes the element's place in the same slot and becomes the selected element;
    // null when there is nothing to mount or nowhere to mount it.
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
    // A copied module tree becomes a new module with new ids, on the floor and selected.
    ModuleInstance* PasteModule(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform);
    // The same exactly at transform: not lifted, not kept inside the room, not selected; one
    // "add a module" step.
    ModuleInstance* PlaceModule(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform);

    // A module dragged in from the catalogue: created on the floor at transform and moving (the
    // moves are the MoveTopLevel_ calls); cancelled it goes again, committed it is one step.
    ModuleInstance* BeginDrop(const std::shared_ptr<Module>& module, ValDir* config, const Mat34& transform);
    void CancelDrop();
    void CommitDrop();
    ModuleInstance* GetDroppedInstance() const { return m_droppedInstance; }

    // An element dragged in from the content dock: mounted on trial in a slot of parent (null when
    // the slot or the module is missing: no drop begins), moved to another slot (the previous
    // trial taken out first), taken out again, given up, or committed. Taking a trial out puts
    // the slot's instance back as it was, which rebuilds its children. The commit is one
    // "mount an element" step and the slot's mount script, and the selected module told anew;
    // a colliding trial is taken out instead and the commit is false.
    ModuleInstance* BeginElementDrop(const std::shared_ptr<Module>& module, ValDir* config, ModuleInstance* parent,
                                     const QString& slotName);
    ModuleInstance* MoveElementDrop(ModuleInstance* parent, const QString& slotName);
    void TakeOutTrialElement();
    void CancelElementDrop();
    bool CommitElementDrop();
    ModuleInstance* GetTrialElement() const { return m_trialElement; }
    bool IsTrialColliding() const { return m_trialColliding; }
    // The instance's lowest point just above the room's floor.
    void LiftOntoFloor(ModuleInstance* instance) const;

    // The ray against the room box: the first axis (x, y, z) whose face it crosses within the
    // box wins, not the nearest face. From outside the face towards the origin counts, from
    // inside the one the ray leaves through.
    static bool IntersectRoomFromOutside(const Box& box, const Vec3& origin, const Vec3& dir, float& t);
    static bool IntersectRoomFromInside(const Box& box, const Vec3& origin, const Vec3& dir, float& t);

    // The layer over the rendered scene, once per frame inside the view's paint with its matrices
    // in place (scene_manager_draw.cpp): selection brackets and boxes, the moved module's rulers
    // and target box, the collision boxes and the report numbers. Texts are queued with QueueLabel3D
    // for the view to draw; the depth test is on afterwards.
    void Draw();
    // The selection, the moved module's boxes and rulers, the collision boxes.
    void DrawWorkMarks();
    void DrawRulers(const Box& box, const Box& room);
    void DrawTopLevelNumbers();
    void DrawCollisionBoxes();

    // Called by every instance as it is destroyed: drops it from the selection, the move and the
    // multi-selection, so that no deletion path leaves a pointer to it behind.
    void ForgetInstance(ModuleInstance* instance);
    // Holds no instance afterwards: for clearing the scene.
    void ForgetAll();

    // The room moves are kept inside, shared with the view that draws it; null: moves are refused.
    void SetRoom(std::shared_ptr<DefaultRoom> room);
    const std::shared_ptr<DefaultRoom>& GetRoom() const { return m_room; }
    // The camera now looks along viewAxis (bit 1 x, 2 y, 4 z), which gets no ruler. A vertical
    // drag keeps its own ruler axes.
    void SetViewAxis(int viewAxis);
    // Bits 1 x, 2 y, 4 z: axes without rulers, and kept in an orthographic drag.
    int GetHiddenRulerAxes() const { return m_dontShowRulerAxis; }
    void SetHiddenRulerAxes(int axes) { m_dontShowRulerAxis = axes; }
    // While the assembling shots are taken the layer shows each top-level instance's report number.
    void SetTopLevelNumbersShown(bool shown) { m_topLevelNumbersShown = shown; }
    bool AreTopLevelNumbersShown() const { return m_topLevelNumbersShown; }

    // What the user holds, for the view, the docks and the undo steps to read.
    ModuleInstance* SelectedModule() const { return m_selectedModule; }
    ModuleInstance* SelectedElement() const { return m_selectedElement; }
    // The instance being moved or turned, or null.
    ModuleInstance* MovedInstance() const { return m_movedInstance; }
    const QList<ModuleInstance*>& MultiSelection() const { return m_multiSelection; }
    // The picked point minus the instance's position: a drag keeps that point under the mouse.
    const Vec3& GrabOffset() const { return m_grabOffset; }
    void SetGrabOffset(const Vec3& offset) { m_grabOffset = offset; }
    // A move is under way (BeginMove to EndMove).
    bool IsMoving() const { return m_moving; }
    // A turn is under way: the moved instance's transform was saved for its undo step.
    bool HasSavedTransform() const { return m_transformSaved; }
    // The moved instance's world transform when the move or turn began.
    const Mat34& SavedTransform() const { return m_savedTransform; }
    // The moved instance overlapped something when the move began: it follows the mouse freely
    // until it is out.
    bool IsCollidingAtStart() const { return m_colliding; }
    const Plane& MovePlane() const { return m_movePlane; }
    // The ruler axes a vertical drag hid, kept for the next orthographic step.
    bool IsRulerAxisSaved() const { return m_rulerAxisSaved; }
    int SavedRulerAxis() const { return m_savedRulerAxis; }
    // The move is the drop of a new module from the catalogue.
    bool IsDropMove() const { return m_moveMode; }
    // The instance shown as moved where it stands and clear of everything: the move's marks are
    // drawn, nothing moves and no step is recorded (the tool's pictures of a move).
    void ShowAsMoved(ModuleInstance* instance);
    // The box the moved instance was asked to occupy by the latest drag step that did not reach
    // it; the empty box otherwise.
    const Box& MoveTargetBox() const { return m_moveTargetBox; }

private:
    // Its drawing test sets the target box a blocked step leaves.
    friend class TestSceneOverlaysGl;

    // Holds the announcement of the selection for its lifetime: a change made in steps is told
    // once, as it ends.
    class SelectionChange
    {
    public:
        explicit SelectionChange(SceneManager& scene);
        ~SelectionChange();
        SelectionChange(const SelectionChange&) = delete;
        SelectionChange& operator=(const SelectionChange&) = delete;

    private:
        SceneManager& m_scene;
    };
    // Tells the selection when it differs from what was told last and no change is under way.
    void AnnounceSelection();

    // First, so that it goes last: the instances unregister from it as they go.
    RenderList m_renderList;
    QList<ModuleInstance*> m_allInstances;
    QList<ModuleInstance*> m_topLevelInstances;
    std::unique_ptr<KeptProjectEntries> m_keptEntries;
    std::unique_ptr<ReadRepairs> m_repairs;
    std::unique_ptr<QUndoStack> m_undoStack;
    ModuleInstance* m_selectedModule = nullptr;
    ModuleInstance* m_selectedElement = nullptr;
    ModuleInstance* m_movedInstance = nullptr;
    QList<ModuleInstance*> m_multiSelection;
    // The picked point minus the instance's position: a drag keeps that point under the mouse.
    Vec3 m_grabOffset = Vec3(0.0f);
    // The moved instance's world transform when the move or turn began.
    Mat34 m_savedTransform = Mat34::Zero;
    bool m_moving = false;
    bool m_transformSaved = false;
    // The moved instance overlapped something when the move began.
    bool m_colliding = true;
    Plane m_movePlane;
    int m_savedRulerAxis = 0;
    bool m_rulerAxisSaved = false;
    // The move is the drop of a new module from the catalogue.
    bool m_moveMode = false;

    std::shared_ptr<DefaultRoom> m_room;
    SceneSelection m_selection;
    SceneNotices m_notices;
    // The latest announcement, so that a repeat tells nothing.
    bool m_announcedElement = false;
    ModuleInstance* m_announcedInstance = nullptr;
    // Changes under way that tell once they are all done (SelectionChange).
    int m_selectionChanges = 0;
    // The module of a drop not yet committed.
    ModuleInstance* m_droppedInstance = nullptr;
    // The element drop: what is dragged, the trial element and the instance whose slot holds it,
    // with that instance's configuration before the trial went in.
    std::shared_ptr<Module> m_trialModule;
    ValDir* m_trialConfig = nullptr;
    ModuleInstance* m_trialElement = nullptr;
    ModuleInstance* m_trialParent = nullptr;
    std::unique_ptr<ValDir> m_trialSavedConfig;
    bool m_trialColliding = false;
    int m_dontShowRulerAxis = 0;
    bool m_topLevelNumbersShown = false;
    Box m_moveTargetBox;

    // The room's lamp while it lives; it is never selected or moved.
    ModuleInstance* Lamp() const;
    // The moved instance, or null; without a room also null, after a log line naming who asked.
    ModuleInstance* MovedInRoom(const char* who) const;
    // Where a drag ray puts the grabbed point on m_movePlane through pos; false when the ray runs
    // along the plane.
    bool TargetOnMovePlane(const Vec3& origin, const Vec3& dir, const Vec3& pos, Vec3& target) const;
    // The boxes Collides tests against, but for except; what one step tests is gathered once,
    // since nothing else moves while the step runs.
    QList<Box> ObstacleBoxes(ModuleInstance* except) const;
    bool CollidesAmong(const Box& box, const QList<Box>& obstacles) const;
    bool MoveAmong(ModuleInstance* instance, const Vec3& d, const QList<Box>& obstacles);
    // The end of a perspective or vertical step: free the module that started inside something,
    // else move it towards target, cut short at contact.
    void StepTowards(ModuleInstance* instance, const Vec3& target, const Vec3& delta);
};

// Diagnostics: moves go the whole way without a collision test. Off, and left off.
extern bool g_collisionsDisabled;
// Diagnostics: SceneManager::Draw shows every instance's collision box. Off, and left off.
extern bool g_showCollisionBoxes;

// The box moved by d.
Box OffsetBox(const Box& box, const Vec3& d);
// How far the box reaches out of the room shrunk by 0.001 on every side, per axis; where it pokes
// out on both sides the min side wins.
Vec3 GetPushOutOfRoom(const Box& box, const Box& room);
// The text shown for a material name: "A (Код B)" when the material's "name" is "A/B", else the
// name itself.
QString MaterialDisplayName(const QString& material);
// The box in the space of transform, as a wire box.
void DrawTransformedWireBox(const Box& box, const Mat34& transform);
