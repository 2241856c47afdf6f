#pragma once

#include <QString>

struct DemoOptions;

// The example project of the demo content, and the room project every new project starts from,
// below the content folder.
extern const char* const DemoProjectFileName;
extern const char* const DemoRoomFileName;
// The project of many different modules.
extern const char* const VariedProjectFileName;

// Writes the example project, a furnished room, from the demo catalogue that outDir already
// holds: the catalogue is opened, the furniture placed through the scene code and saved as the
// project's "Instances", the room as its "Room". The room project gets the same "Room" and no
// furniture. Deterministic: the instances get uuids from a fixed seed, so two runs
// give the same bytes. The libraries' program-wide state is emptied again afterwards. False with
// the reason when the catalogue cannot be opened or the file cannot be written.
bool WriteDemoProject(const QString& outDir, QString* error);

// Writes a project of many different pieces for documents of many rows: the modules of the
// catalogue in outDir (written with generated variants, enough for the rows), each placed once in
// one of its configurations in turn and in rows over the floor, until the specification has rows
// rows. The order, discount and dealer copy are those of the example project. False with the
// reason when the catalogue cannot be opened, holds too few modules or the file cannot be written.
bool WriteVariedProject(const QString& outDir, int rows, QString* error);
// Modules the catalogue needs for a varied project of rows rows (a generated open cabinet adds
// no row of its own: its shelves are those of others).
int VariedProjectModules(int demoModules, int rows);

// A whole program folder, as "tvptool demo" lays it out: the content of the options, and for the
// plain catalogue the example and room projects, the tips, the logo, the help, the user's
// projects folder and the shop directory. False with the reason.
bool WriteDemoProgramFolder(const QString& outDir, const DemoOptions& options, QString* error);
