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

// A maker lists a carcass sold in the colours of its fronts as a piece of its own, in oak, walnut
// and white: the assembly m holds it in a slot "body" that is never empty, never picked apart and
// never collides, so that recolouring the assembly recolours its carcass with the fronts. The
// carcass takes m's mesh (m keeps its box but no mesh of its own) and is added to cat below
// "Elements/Bodies", unless assemblies of one kind share it and it is there already. Its price is
// the placement's cost; the demo takes it off a piece every configuration of the assembly holds.
void MoveCarcassToSlot(CatalogueDef& cat, ModuleDef& m, const QString& code, const QString& name, float cost,
    const QString& kind = QString());
// Mounts the carcass of m in config, in the colour configuration colour.
void MountCarcass(const CatalogueDef& cat, ConfigDef& config, const ModuleDef& m, const QString& colour);

} // namespace demo
