#pragma once

#include "box.h"
#include "mat34.h"
#include "plane.h"
#include "vec3.h"

#include <QList>

#include <memory>

class DefaultRoom;
class ModuleInstance;

// The user's hold on the scene: the selected module and element, the instance being moved or
// turned, the multi-selection, and the ray queries behind them. Owned by the 3D view as a plain
// member; the content dock reaches it through g_sceneManager. None of the instance pointers is
// owned: every instance tells the scene manager when it dies (ForgetInstance).
//
// scene_manager.cpp holds selection and picking.
struct SceneManager
{
    SceneManager();
    ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void SetSelectedModule(ModuleInstance* instance);
    void SetSelectedElement(ModuleInstance* instance);
    void Select(ModuleInstance* instance);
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
    Box GetSelectionBox() const;

    // The ray against the room box: the first axis (x, y, z) whose face it crosses within the
    // box wins, not the nearest face. From outside the face towards the origin counts, from
    // inside the one the ray leaves through.
    static bool IntersectRoomFromOutside(const Box& box, const Vec3& origin, const Vec3& dir, float& t);
    static bool IntersectRoomFromInside(const Box& box, const Vec3& origin, const Vec3& dir, float& t);

    // Called by every instance as it is destroyed: drops it from the selection, the move and the
    // multi-selection, so that no deletion path leaves a pointer to it behind.
    void ForgetInstance(ModuleInstance* instance);
    // Holds no instance afterwards: for clearing the scene.
    void ForgetAll();

    std::shared_ptr<DefaultRoom> m_room;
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
    // Bits 1 x, 2 y, 4 z: axes without rulers, and kept in an orthographic drag.
    int m_dontShowRulerAxis = 0;
    int m_savedRulerAxis = 0;
    bool m_rulerAxisSaved = false;
    // The move is the drop of a new module from the catalogue.
    bool m_moveMode = false;

private:
    // The room's lamp while it lives; it is never selected or moved.
    ModuleInstance* Lamp() const;
};

// The 3D view's scene manager, or null: set by its constructor, cleared by its destructor.
extern SceneManager* g_sceneManager;
