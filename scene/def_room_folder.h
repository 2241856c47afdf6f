#pragma once

// The keys and the value coding of the room's folder in a project, shared by the room and its
// dialog.

#include <QString>

class ValDir;

namespace room_folder {

inline const QString BoxKey = QStringLiteral("box");
inline const QString LineStepKey = QStringLiteral("lineStep");
inline const QString WallMaterialKey = QStringLiteral("wallMaterial");
inline const QString FloorMaterialKey = QStringLiteral("floorMaterial");
inline const QString CeilingMaterialKey = QStringLiteral("ceilingMaterial");
inline const QString FloorTexturingKey = QStringLiteral("floorTexturingParams");
inline const QString WallTexturingKey = QStringLiteral("wallTexturingParams");
inline const QString CeilingTexturingKey = QStringLiteral("ceilingTexturingParams");
inline const QString WallColorKey = QStringLiteral("wallColor");
inline const QString FloorColorKey = QStringLiteral("floorColor");
inline const QString CeilingColorKey = QStringLiteral("ceilingColor");
inline const QString LampNameKey = QStringLiteral("lampModuleName");
inline const QString LampConfigKey = QStringLiteral("lampModuleConfig");

// Little-endian floats, as the other binary values of the project.
void WriteFloats(ValDir* dir, const QString& key, const float* values, int count);
// The key's floats (at most 6) when it holds exactly count of them, all finite. Absent or another
// size: false quietly when absent, with a warning otherwise; the values stay as they were.
bool ReadFloats(const ValDir* dir, const QString& key, float* values, int count);

} // namespace room_folder
