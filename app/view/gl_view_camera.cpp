/*
 * Forwards the view's camera operations to m_camera and, after each step that may change the view
 * axis, passes that axis on to the editor through UpdateRulerAxis. It also encodes the preview
 * picture as PNG bytes.
 */
#include "gl_view.h"

#include <QBuffer>
#include <QByteArray>

// The camera's entry points: the math is the Camera's; the view adds the scene manager's ruler
// axis, the selection and the repaints.

void GLView::ResetCamera(bool update)
{
    // Resets the white background, camera, perspective view, rotate mode, selection and tape
    // measure in one go; update only decides whether SetViewType repaints.
    m_clearColor = Vec3(1.0f, 1.0f, 1.0f);
    m_camera.Reset();
    SetViewType(ViewType::Perspective, update);
    SetCursorMode(LeftButtonMode::CamRot);
    m_editor.ClearSelection();
    m_tapeMeasure.state = TapeMeasure::Off;
}

void GLView::SetViewType(ViewType type, bool update)
{
    m_camera.SetViewType(type);
    UpdateRulerAxis();
    if (update)
        this->update();
}

void GLView::SetupViewMatrix(bool fit)
{
    m_camera.SetupViewMatrix(fit);
    UpdateRulerAxis();
}

void GLView::UpdateRulerAxis()
{
    m_editor.SetViewAxis(m_camera.GetViewAxis());
}

void GLView::SetupProjection()
{
    m_camera.SetupProjection();
}

Vec3 GLView::UnprojectPoint(int x, int y, double depth) const
{
    return m_camera.UnprojectPoint(x, y, depth);
}

Vec3 GLView::UnprojectDelta(const QPoint& from, const QPoint& to, float depth) const
{
    return m_camera.UnprojectDelta(from, to, depth);
}

Vec3 GLView::ProjectPoint(const Vec3& p) const
{
    return m_camera.ProjectPoint(p);
}

void GLView::UpdateMouseRay(const QPoint& pos)
{
    m_camera.UpdateMouseRay(pos);
}

QByteArray GLView::PreviewPng()
{
    // A fresh preview is grabbed first, then encoded through the overload with an empty frame.
    GrabPreview();
    return PreviewPng(QImage());
}

QByteArray GLView::PreviewPng(const QImage& frame)
{
    SetPreviewFrom(frame);
    // The PNG is written through a QBuffer straight into the returned byte array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_preview.save(&buffer, "PNG");
    return bytes;
}
