#pragma once

// The geometry types as QTest data columns, declared once for every test that uses them (tests of
// a folder are compiled together, and a type may be declared only once in a unit).

#include "box.h"
#include "mat3.h"
#include "mat34.h"
#include "plane.h"
#include "quat.h"
#include "vec3.h"
#include "vec4.h"

#include <QList>
#include <QMetaType>

Q_DECLARE_METATYPE(Vec3)
Q_DECLARE_METATYPE(Vec4)
Q_DECLARE_METATYPE(Mat3)
Q_DECLARE_METATYPE(Mat34)
Q_DECLARE_METATYPE(Quat)
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Plane)
Q_DECLARE_METATYPE(QList<Vec3>)
