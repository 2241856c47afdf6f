#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QImage;
class QOpenGLWidget;
class QSize;
class QString;

namespace tvp {

// Needs the caller's OpenGL context to be current.
void DisableAllLights();

// The one way to take the view's frame for a document or a saved picture: the room as it is,
// without alpha and without what only helps on screen (the centre cross and the frame, the
// selection and the highlights, the tools' marks). The labels the frame leaves (the modules'
// numbers while assembling shots are taken) are written onto the picture in the documents' font,
// sized to the picture so that they read on paper. The view is drawn again afterwards, so the
// screen keeps what it showed. width, when given and smaller than the view's, is the picture's: a
// view that draws such frames into a buffer of its own (DocumentFrameView) draws it that small
// there, and what the screen shows needs no drawing again. Null without a view.
QImage GrabViewForDocument(QOpenGLWidget* view, int width = 0);

// A view that draws the frame for a document into a buffer of its own, at the size asked for (the
// view's shape): the frame on screen stays as it is.
class DocumentFrameView
{
public:
    // The frame, alpha as the clear and the blending left it; null when it cannot be drawn.
    virtual QImage DrawDocumentFrame(const QSize& size) = 0;

protected:
    ~DocumentFrameView() = default;
};

// True while GrabViewForDocument has the view draw.
bool IsGrabbingForDocument();
// A label of a frame drawn for a document, written onto the picture centred on at (the view's
// pixels, y down) once the frame is read.
void AddDocumentLabel(const QPointF& at, const QString& text);
// Boxes of those sizes for labels of those points, in order: centred on its point where that
// box is free (a little apart from the others), else the first free place of a few beside it,
// within bounds; centred when none is free.
QList<QRectF> PlaceLabelBoxes(const QList<QPointF>& anchors, const QList<QSizeF>& sizes, const QRectF& bounds);

} // namespace tvp
