#pragma once

#include <QString>

// The example project of the demo content, and the room project every new project starts from,
// below the content folder.
extern const char* const DemoProjectFileName;
extern const char* const DemoRoomFileName;

// Writes the example project, a furnished room, from the demo catalogue that outDir already
// holds: the catalogue is opened, the furniture placed through the scene code and saved as the
// project's "Instances", the room as its "Room". The room project gets the same "Room" and no
// furniture. Deterministic: the instances get uuids from a fixed seed, so two runs
// give the same bytes. The libraries' program-wide state is emptied again afterwards. False with
// the reason when the catalogue cannot be opened or the file cannot be written.
bool WriteDemoProject(const QString& outDir, QString* error);
