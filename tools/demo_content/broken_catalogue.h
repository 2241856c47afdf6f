#pragma once

#include <QString>

#include <memory>

class ValDir;

namespace demo {

// A small catalogue with the defects a catalogue reader must survive and report, for negative
// tests and the catalogue's deep test. Besides the demo textures, materials and colour
// configurations it holds healthy reference pieces in the hidden folder "Stock" and, in "Broken":
//   Duplicates/Twin.module twice in one folder;
//   Unknown, a folder of type 3 holding Lost.module;
//   BadGroups.module with the slot groups "Stock/Doors/" (trailing slash), "Stock/Nowhere"
//     (missing) and "Stock/Twins" (recursive, Shelf.module in two subfolders);
//   Mixed.module with material and slot configurations;
//   Tilde.module coded "A~B~C";
//   ShortBox.module with a 23-byte "boundingBox";
//   BadPhoto.module whose photo is no picture;
//   BadMesh.module whose mesh ends early;
//   Outdated.module whose configuration names a removed slot and an unknown module;
//   Mismatch.module whose shelves wear another material than the carcass, once through a slot
//     that keeps its own materials and once through one that does not;
//   Deep.module with a missing material two levels down;
//   NoBasic.module whose "basic" names no configuration;
//   NoProperties.module and NoConfig.module.
// At the first level, "Merging" is a folder of type 2. The textures "empty.png" (no bytes) and
// "garbage.png" (no picture) are worn by the materials Broken and Garbage, and Ghost names a
// texture that is missing; the colour configuration X shows a missing material and Y names a
// missing head; "lampModule" names a missing module.
// Null, with the reason, when its healthy pieces do not fit together (a mistake in the tables).
std::unique_ptr<ValDir> MakeBrokenCatalogue(QString* error);

} // namespace demo
