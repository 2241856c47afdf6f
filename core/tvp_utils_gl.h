#pragma once

class QImage;
class QOpenGLWidget;

namespace tvp {

// Needs the caller's OpenGL context to be current.
void DisableAllLights();

// The view's frame for a document or a saved picture, without alpha and without the marks that
// only help on screen (the centre cross). Null without a view.
QImage GrabViewForDocument(QOpenGLWidget* view);
// True while GrabViewForDocument has the view draw.
bool IsGrabbingForDocument();

} // namespace tvp
