/*
 * Keeps the frame's 3D labels in one file-level list: queueing appends, clearing empties.
 * Dimension labels are placed at the midpoint of their segment.
 */
#include "label3d.h"

#include "tvp_utils.h"

namespace {

QList<Label3D> s_labels;

} // namespace

const QList<Label3D>& GetLabels3D()
{
    return s_labels;
}

void QueueLabel3D(const Label3D& label)
{
    s_labels.append(label);
}

void ClearLabels3D()
{
    s_labels.clear();
}

void QueueDimensionLabel(const Vec3& a, const Vec3& b, const QString& label)
{
    // With a=(0,0,0), b=(3,4,0) and an empty label, length 5 goes to LengthToText and the label
    // sits at (1.5,2,0).
    const QString text = label.isEmpty() ? tvp::LengthToText((b - a).GetLength()) : label;
    QueueLabel3D(Label3D { (a + b) * 0.5f, text });
}
