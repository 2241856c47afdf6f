#include "label3d.h"

#include "tvp_utils.h"

QList<Label3D> g_labels3D;

void QueueDimensionLabel(const Vec3& a, const Vec3& b, const QString& label)
{
    const QString text = label.isEmpty() ? tvp::LengthToText((b - a).GetLength()) : label;
    g_labels3D.append(Label3D { (a + b) * 0.5f, text });
}
