#pragma once

#include "vec3.h"

#include <QList>
#include <QString>

// A text that the 3D view draws in 2D at the window projection of a world point.
struct Label3D
{
    Vec3 position;
    QString text;
};

// The labels of the current frame of the 3D view, in queue order: the dimension lines, the box
// dimensions, the tape measure and the scene's numbers queue theirs while the frame is drawn, and
// the view draws every label and empties the list at the end of the frame.
const QList<Label3D>& GetLabels3D();
void QueueLabel3D(const Label3D& label);
void ClearLabels3D();

// Queues the label of the dimension line a–b at its middle: the given text, or the line's length
// (tvp::LengthToText) when the text is empty. DrawDimensionLine draws the line and calls this.
void QueueDimensionLabel(const Vec3& a, const Vec3& b, const QString& label);
