#pragma once

#include "box.h"
#include "mat34.h"
#include "plane.h"
#include "scene_manager.h"
#include "scene_selection.h"
#include "vec3.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class Module;
class ModuleConfig;
class ModuleInstance;
class ValDir;

// The user's hold on one scene, apart from what the scene owns and saves: the selected module and
// element and the multi-selection, the instance being moved or turned with its grab and plane, a
// module dropped from the catalogue and an element mounted on trial, the rulers, and the layer
// drawn over the rendered scene. The view holds one over the scene it shows, and the docks are
// given it; a scene loaded only to be read or priced has none. It points at the scene's instances
// without owning them: the scene tells it as each goes (SceneHold).
//
// scene_editor.cpp holds the selection and picking, scene_editor_move.cpp the moves,
// scene_editor_drop.cpp the drops and trials, scene_editor_draw.cpp the layer.
class SceneEditor : private SceneHold
{
    Q_DECLARE_TR_FUNCTIONS(SceneEditor)

public:
    explicit SceneEditor(SceneManager& scene);
    ~SceneEditor() override;

    SceneEditor(const SceneEditor&) = delete;
    SceneEditor& operator=(const SceneEditor&) = delete;

    // The scene held: its instances, room, edits and undo stack.
    SceneManager& Scene() const { return m_scene; }

    // The selection. Every change of it is told through Selection() once, whoever made it and
    // however (these setters, a pick, an edit, an instance that goes, a cleared scene): the
    // selected element with the element flag when there is one, else the selected module, else
    // null. A change that leaves the selection as it was tells nothing.
    void SetSelectedModule(ModuleInstance* instance);
    void SetSelectedElement(ModuleInstance* instance);
    // An element is selected alone, a module alone, null selects nothing.
    void Select(ModuleInstance* instance);
    SceneSelection& Selection() { return m_selection; }
    void SetMovedInstance(ModuleInstance* instance);
    void SaveMovedTransform();
    bool CanDeleteSelectedElement();

    // The instance under the ray, the grab offset taken from the hit.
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

    // Moving and turning top-level modules (scene_editor_move.cpp). Every step is cut short at
    // the first contact; each finished move or turn is one undo step. Nothing happens without a
    // moved instance, and without a room the move is refused with a log line.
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

    // Deleting from the view: the selected element goes before the selected module.
    bool DeleteSelected();
    // The scene's exchange, the variant then the selected element.
    ModuleInstance* ExchangeVariant(ModuleInstance* element, ModuleConfig* variant);
    // A copied module tree becomes a new module with new ids, on the floor and selected.
    ModuleInstance* PasteModule(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform);

    // A module dragged in from the catalogue (scene_editor_drop.cpp): created on the floor at
    // transform and moving (the moves are the MoveTopLevel_ calls); cancelled it goes again,
    // committed it is one step.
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

    // The layer over the rendered scene, once per frame inside the view's paint with its matrices
    // in place (scene_editor_draw.cpp): selection brackets and boxes, the moved module's rulers
    // and target box, the collision boxes and the report numbers. Texts are queued with QueueLabel3D
    // for the view to draw; the depth test is on afterwards.
    void Draw();
    // The selection, the moved module's boxes and rulers, the pieces standing inside one another,
    // the collision boxes.
    void DrawWorkMarks();
    void DrawRulers(const Box& box, const Box& room);
    void DrawTopLevelNumbers();
    void DrawCollisionBoxes();

    // The camera now looks along viewAxis (bit 1 x, 2 y, 4 z), which gets no ruler. A vertical
    // drag keeps its own ruler axes.
    void SetViewAxis(int viewAxis);
    // Bits 1 x, 2 y, 4 z: axes without rulers, and kept in an orthographic drag.
    int GetHiddenRulerAxes() const { return m_dontShowRulerAxis; }
    void SetHiddenRulerAxes(int axes) { m_dontShowRulerAxis = axes; }
    // While the assembling shots are taken the layer shows each top-level instance's report number.
    void SetTopLevelNumbersShown(bool shown) { m_topLevelNumbersShown = shown; }
    bool AreTopLevelNumbersShown() const { return m_topLevelNumbersShown; }

    // What the user holds, for the view, the docks and the tools to read.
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
        explicit SelectionChange(SceneEditor& editor);
        ~SelectionChange();
        SelectionChange(const SelectionChange&) = delete;
        SelectionChange& operator=(const SelectionChange&) = delete;

    private:
        SceneEditor& m_editor;
    };

    // What the scene tells its holds (SceneHold).
    void ForgetInstance(ModuleInstance* instance) override;
    void ForgetAll() override;
    void ReleaseWithin(const ModuleInstance* instance) override;
    void BeginEdit() override { ++m_selectionChanges; }
    void EndEdit() override;
    void SceneGone() override { m_attached = false; }
    bool HoldsGesture() const override;

    // Tells the selection when it differs from what was told last and no change is under way.
    void AnnounceSelection();
    // The room's lamp while it lives; it is never selected or moved.
    ModuleInstance* Lamp() const;
    // The moved instance, or null; without a room also null, after a log line naming who asked.
    ModuleInstance* MovedInRoom(const char* who) const;
    // Where a drag ray puts the grabbed point on m_movePlane through pos; false when the ray runs
    // along the plane.
    bool TargetOnMovePlane(const Vec3& origin, const Vec3& dir, const Vec3& pos, Vec3& target) const;
    // The end of a perspective or vertical step: free the module that started inside something,
    // else move it towards target, cut short at contact.
    void StepTowards(ModuleInstance* instance, const Vec3& target, const Vec3& delta);
    // The instance's move or turn since before, pushed as one step. Back where it was but for a
    // float's last digits (a turn there and back), it is put back exactly: a gesture that moved
    // nothing is no step. False then.
    bool PushTransform(Undo::Step step, ModuleInstance* instance, const Mat34& before);

    SceneManager& m_scene;
    // Cleared when the scene goes first.
    bool m_attached = true;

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
    Box m_moveTargetBox;

    SceneSelection m_selection;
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
};
