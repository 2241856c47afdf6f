/*
 * Turns mouse and wheel input into camera moves and editor actions. A press records the button and
 * positions and, for left-button modes past the camera ones, runs PressInMode against the mouse
 * ray. Moves pan, rotate, zoom or drag the moved module and update the tape measure; the release
 * ends a move or rotation and applies a Shift rubber band. m_lastMovePos gives each move its pixel
 * delta, and m_bandAnchor with m_mousePos spans the rubber band.
 */
#include "gl_view.h"

#include "instance_animation.h"
#include "log.h"
#include "program_globals.h"
#include "renderer.h"
#include "slot.h"
#include "tvp_check.h"
#include "undo_change_config.h"
#include "valdir.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <memory>

// Mouse and wheel events: what the left button does depends on the mode the main window chose;
// the middle button always pans and the wheel zooms. Drag and drop is in gl_view_drag.cpp, the
// context menu in gl_view_menu.cpp.

void GLView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    if (event->button() == Qt::LeftButton)
        m_leftButtonDown = true;
    else if (event->button() == Qt::MiddleButton)
        m_midButtonDown = true;
    m_mousePos = event->position().toPoint();
    m_lastMovePos = m_mousePos;
    // Band mode restarts at 0 each press; PressInMode sets 1 for a Shift rubber band, which the
    // release applies, or 2 for a Ctrl toggle.
    m_bandMode = 0;
    // What the context menu's pick selected goes, unless one of its actions took it.
    if (m_contextSelection) {
        m_contextSelection = false;
        m_editor.Select(nullptr);
    }
    event->accept();
    if (!m_leftButtonDown)
        return;
    // Modes whose enum value is at most CamZoom do nothing on press; the camera modes act in
    // mouseMoveEvent.
    if (int(m_cursorMode) <= int(LeftButtonMode::CamZoom))
        return;
    m_bandAnchor = m_mousePos;
    UpdateMouseRay(m_mousePos);
    PressInMode(event->modifiers());
}

void GLView::PressInMode(Qt::KeyboardModifiers modifiers)
{
    const Vec3 origin = m_camera.GetRayOrigin();
    const Vec3 dir = m_camera.GetRayDir();
    switch (m_cursorMode) {
    case LeftButtonMode::Sel:
        if (modifiers & Qt::ShiftModifier) {
            m_bandMode = 1;
            m_editor.ClearMultiSelection();
        } else if (modifiers & Qt::ControlModifier) {
            m_bandMode = 2;
            // A Ctrl+click that toggles nothing clears the marked set.
            if (!m_editor.ToggleMultiSelection(origin, dir))
                m_editor.ClearMultiSelection();
        } else {
            // A plain click replaces the whole selection, the Ctrl+click marks with it.
            m_editor.ClearMultiSelection();
            m_editor.PickInstance(2, origin, dir);
            update();
        }
        break;
    case LeftButtonMode::SelEl:
        if (m_editor.PickInstance(1, origin, dir))
            update();
        break;
    case LeftButtonMode::Move:
    case LeftButtonMode::Rotate:
        if (ModuleInstance* hit = m_editor.PickForMove(origin, dir)) {
            // Moves and turns act on the whole top-level module, not the part hit; Move starts the
            // move now, Rotate only saves the transform the release commits.
            m_editor.SetMovedInstance(hit->GetTopLevel());
            if (m_cursorMode == LeftButtonMode::Move)
                m_editor.BeginMove(false);
            else
                m_editor.SaveMovedTransform();
        }
        update();
        break;
    case LeftButtonMode::Rotate90:
        // Without a hit the module of the previous press turns again.
        if (ModuleInstance* hit = m_editor.PickForMove(origin, dir))
            m_editor.SetMovedInstance(hit->GetTopLevel());
        m_editor.Rotate90();
        update();
        break;
    case LeftButtonMode::Anim:
        PressAnim();
        break;
    case LeftButtonMode::Mat:
        // A changed material reorders the render list before the repaint.
        if (m_sceneManager.ChangeMaterialByMouseClick(origin, dir)) {
            m_sceneManager.GetRenderList().Sort();
            update();
        }
        break;
    case LeftButtonMode::TapeMeasure:
        PressTapeMeasure();
        break;
    case LeftButtonMode::Mirror:
        PressMirror();
        break;
    case LeftButtonMode::Light:
        PressLight();
        break;
    default:
        break;
    }
}

void GLView::PressAnim()
{
    ModuleInstance* hit = m_editor.PickForMove(m_camera.GetRayOrigin(), m_camera.GetRayDir());
    // Only mounted parts open, and none that is on its way already.
    if (!hit || !hit->m_pParent || hit->IsAnimating())
        return;
    ModuleInstance* root = hit->GetAnimationRoot();
    TVP_CHECK(root);
    // Besides the hit, the animation root must be mounted in a slot that allows animation and must
    // not be running already.
    if (!root || !root->m_pParent || !root->m_pSlot || !root->m_pSlot->IsAnimEnabled() || root->IsAnimating())
        return;
    // The timer repaints while it runs; a full list refuses and frees it.
    m_animations.AddAnimation(new ModuleInstanceAnimation_SlotTransform(root));
}

void GLView::PressTapeMeasure()
{
    // Presses cycle Off, Measuring with start and end on the hit, Fixed with the end on the hit,
    // then Off again; a press that hits nothing keeps the state.
    if (m_tapeMeasure.state == TapeMeasure::Fixed) {
        m_tapeMeasure.state = TapeMeasure::Off;
    } else {
        float t = 0.0f;
        Vec3 normal;
        const Vec3& origin = m_camera.GetRayOrigin();
        const Vec3& dir = m_camera.GetRayDir();
        if (m_sceneManager.Pick(origin, dir, t, normal, IsFixedView(m_camera.GetViewType()))) {
            const Vec3 hit = origin + t * dir;
            if (m_tapeMeasure.state == TapeMeasure::Off) {
                m_tapeMeasure.start = hit;
                m_tapeMeasure.SetEnd(hit);
                m_tapeMeasure.state = TapeMeasure::Measuring;
            } else {
                m_tapeMeasure.SetEnd(hit);
                m_tapeMeasure.state = TapeMeasure::Fixed;
            }
        }
    }
    update();
}

void GLView::PressMirror()
{
    if (m_sceneManager.MirrorAt(m_camera.GetRayOrigin(), m_camera.GetRayDir()))
        update();
}

void GLView::PressLight()
{
    m_sceneManager.SwitchLightAt(m_camera.GetRayOrigin(), m_camera.GetRayDir());
}

void GLView::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    // The view direction and mouse ray are refreshed before any handler below reads them.
    m_camera.RefreshViewDir();
    UpdateMouseRay(m_mousePos);
    const int dx = m_mousePos.x() - m_lastMovePos.x();
    const int dy = m_mousePos.y() - m_lastMovePos.y();
    const Vec3& origin = m_camera.GetRayOrigin();
    const Vec3& dir = m_camera.GetRayDir();
    bool repaint = false;
    if (m_leftButtonDown) {
        switch (m_cursorMode) {
        case LeftButtonMode::CamPan:
            m_camera.Pan(m_mousePos, m_lastMovePos);
            repaint = true;
            break;
        case LeftButtonMode::CamRot:
            m_camera.Rotate(dx, dy);
            repaint = true;
            break;
        case LeftButtonMode::CamZoom:
            m_camera.Zoom(dy);
            repaint = true;
            break;
        case LeftButtonMode::Sel:
            repaint = true;
            break;
        case LeftButtonMode::Move:
            // A press that hit nothing started no move: a module turned by an earlier press must
            // not follow the mouse. A mouse that stirred without leaving its pixel moves nothing.
            if (m_camera.IsFloorHit() && m_editor.IsMoving() && m_mousePos != m_lastMovePos) {
                // Fixed views move over the floor point even with Shift held; in perspective,
                // Shift moves vertically along the ray.
                if (IsFixedView(m_camera.GetViewType())) {
                    m_editor.MoveTopLevel_Orthogonal(m_camera.GetFloorPoint());
                } else if (event->modifiers() & Qt::ShiftModifier) {
                    m_editor.MoveTopLevel_Vertical(origin, dir);
                } else {
                    const Vec3 through = m_camera.GetEyeLoc() + m_camera.GetZFar() * m_camera.GetViewDir();
                    m_editor.SetMovePlane(m_camera.GetViewDir(), through);
                    m_editor.MoveTopLevel_Perspective(origin, dir);
                }
            }
            repaint = true;
            break;
        case LeftButtonMode::Rotate:
            // dx pixels count as degrees, then radians: 10 px turns by 10 × π/180 ≈ 0.1745.
            m_editor.RotateByMouse(float(dx) * 3.14159265f / 180.0f);
            repaint = true;
            break;
        default:
            break;
        }
    }
    if (m_midButtonDown) {
        // The middle button pans in any mode and moves the band anchor to the mouse.
        m_camera.Pan(m_mousePos, m_lastMovePos);
        m_bandAnchor = m_mousePos;
        repaint = true;
    }
    // While measuring, the end follows the picked point; when Pick misses, the end stays but
    // snapping is still reapplied. This branch returns early and always repaints.
    if (m_cursorMode == LeftButtonMode::TapeMeasure && m_tapeMeasure.state == TapeMeasure::Measuring) {
        m_tapeMeasure.snapToAxis = (event->modifiers() & Qt::ShiftModifier) != 0;
        // A change of Shift alone shows at once.
        m_tapeMeasure.SetEnd(m_tapeMeasure.end);
        float t = 0.0f;
        Vec3 normal;
        if (m_sceneManager.Pick(origin, dir, t, normal, IsFixedView(m_camera.GetViewType())))
            m_tapeMeasure.SetEnd(origin + t * dir);
        m_lastMovePos = m_mousePos;
        update();
        return;
    }
    m_lastMovePos = m_mousePos;
    if (repaint)
        update();
}

void GLView::mouseReleaseEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    m_lastMovePos = m_mousePos;
    const bool left = event->button() == Qt::LeftButton;
    if (left)
        m_leftButtonDown = false;
    else if (event->button() == Qt::MiddleButton)
        m_midButtonDown = false;
    UpdateMouseRay(m_mousePos);
    if (left) {
        switch (m_cursorMode) {
        case LeftButtonMode::Move:
            // Only a move that a press began is recorded.
            if (m_editor.IsMoving())
                m_editor.EndMove(true);
            break;
        case LeftButtonMode::Rotate:
            if (m_editor.HasSavedTransform())
                m_editor.EndRotate();
            break;
        case LeftButtonMode::Sel:
            if (m_bandMode == 1)
                m_editor.SelectInBox(SelectInRubberBand());
            break;
        default:
            break;
        }
    }
    m_bandAnchor = m_mousePos;
    m_bandMode = 0;
    event->accept();
    update();
}

void GLView::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    event->accept();
}

void GLView::wheelEvent(QWheelEvent* event)
{
    // The wheel's vertical delta zooms; the ruler axis is refreshed as after other camera changes.
    m_camera.Wheel(event->angleDelta().y());
    UpdateRulerAxis();
    m_bandAnchor = m_mousePos;
    update();
}

QList<Plane> GLView::SelectInRubberBand() const
{
    // The band planes come from the camera and the two corners: the press point and the current
    // mouse position.
    return RubberBandPlanes(m_camera, m_bandAnchor, m_mousePos);
}
