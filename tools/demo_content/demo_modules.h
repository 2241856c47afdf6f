#pragma once

#include "catalogue_model.h"

#include <QString>
#include <QStringList>

namespace demo {

// The furniture of the demo catalogue: cabinets with doors, drawers and shelves in slots, a
// sectional bookcase, a wall cabinet that gets legs on the floor and a light on the wall, tables,
// a chair, a vase and a floor lamp of the entourage line, and the room's chandelier.
CatalogueDef MakeDemoCatalogue();

// The catalogue path of the room's lamp.
QString DemoLampModule();
// The line of the entourage modules.
QString DemoEntourageLine();

// Building blocks shared with the scaled and the broken catalogue.
// The materials a group of the demo meshes may wear.
QStringList AvailableMaterials(const QString& group);
// Material groups of a module in the order of its mesh.
void SetMatGroups(ModuleDef& module);
// The material a group wears in a colour configuration ("12" oak, "14" walnut, "W" white,
// "12a" oak with white fronts, "Null" for pieces without wood).
QString MaterialFor(const QString& group, const QString& colour);
// A basic item's configurations code@colour for each colour (the first is the basic one) with
// their costs: the placement at baseCost, and each configuration its own price or none.
void SetColourConfigs(ModuleDef& module, const QStringList& colours, float baseCost, const QString& places);

} // namespace demo
