#include "gl_view.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWheelEvent>

// Mouse, wheel, context menu and drag events. The camera modes and the middle-button pan work
// here; the scene-editing modes, the context menu and drag and drop come with their own work and
// leave the events untouched until then.

void GLView::mousePressEvent(QMouseEvent* event)
{
    GrabPreview();
    setFocus(Qt::OtherFocusReason);
    if (event->button() == Qt::LeftButton)
        m_leftButtonDown = true;
    else if (event->button() == Qt::MiddleButton)
        m_midButtonDown = true;
    m_mousePos = event->position().toPoint();
    m_lastMovePos = m_mousePos;
    m_bandMode = 0;
    if (m_contextSelection) {
        m_contextSelection = false;
        m_sceneManager.SetSelectedElement(nullptr);
        m_sceneManager.SetSelectedModule(nullptr);
    }
    event->accept();
    if (!m_leftButtonDown)
        return;
    if (int(m_cursorMode) <= int(LeftButtonMode::CamZoom))
        return;
    m_bandAnchor = m_mousePos;
    UpdateMouseRay(m_mousePos);
}

void GLView::mouseMoveEvent(QMouseEvent* event)
{
    m_mousePos = event->position().toPoint();
    m_camera.RefreshViewDir();
    UpdateMouseRay(m_mousePos);
    const int dx = m_mousePos.x() - m_lastMovePos.x();
    const int dy = m_mousePos.y() - m_lastMovePos.y();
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
        default:
            break;
        }
    }
    if (m_midButtonDown) {
        m_camera.Pan(m_mousePos, m_lastMovePos);
        m_bandAnchor = m_mousePos;
        repaint = true;
    }
    m_lastMovePos = m_mousePos;
    if (repaint)
        update();
}

void GLView::mouseReleaseEvent(QMouseEvent* event)
{
    GrabPreview();
    m_mousePos = event->position().toPoint();
    m_lastMovePos = m_mousePos;
    if (event->button() == Qt::LeftButton)
        m_leftButtonDown = false;
    else if (event->button() == Qt::MiddleButton)
        m_midButtonDown = false;
    UpdateMouseRay(m_mousePos);
    m_bandAnchor = m_mousePos;
    m_bandMode = 0;
    event->accept();
    update();
    GrabPreview();
}

void GLView::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    event->accept();
}

void GLView::wheelEvent(QWheelEvent* event)
{
    m_camera.Wheel(event->angleDelta().y());
    UpdateRulerAxis();
    m_bandAnchor = m_mousePos;
    update();
}

void GLView::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}

void GLView::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void GLView::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void GLView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void GLView::dropEvent(QDropEvent* event)
{
    event->ignore();
}

void GLView::CreateContextMenu()
{
}

void GLView::selectModuleAction_triggered()
{
}

void GLView::deleteModuleAction_triggered()
{
}

void GLView::copyModuleAction_triggered()
{
}

void GLView::pasteModuleAction_triggered()
{
}

void GLView::selectElementAction_triggered()
{
}

void GLView::deleteElementAction_triggered()
{
}
