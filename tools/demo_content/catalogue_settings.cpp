/*
 * Writes the catalogue-wide settings into the root: the "version" and "_rootName" texts, then a
 * "global" folder with the price coefficient, the entourage line and the lamp module, and an
 * "ambientLight" folder with three float channels. The lamp module name is written as given,
 * without checking that such a module exists.
 */
#include "catalogue_settings.h"

#include "demo_tree.h"
#include "valdir.h"

namespace demo {

void WriteCatalogueSettings(ValDir* root, const CatalogueSettings& s)
{
    SetText(root, QStringLiteral("version"), s.version);
    SetText(root, QStringLiteral("_rootName"), s.rootName);
    ValDir* global = AddChild(root, QStringLiteral("global"));
    // A text, not a Float: the catalogue reads the coefficient as a decimal text.
    SetKey(global, QStringLiteral("priceCoef"), s.priceCoef);
    SetText(global, QStringLiteral("anturageLine"), s.entourageLine);
    SetKey(global, QStringLiteral("lampModule"), s.lampModule);
    ValDir* ambient = AddChild(global, QStringLiteral("ambientLight"));
    ambient->SetFloat(QStringLiteral("red"), s.ambientLight.x);
    ambient->SetFloat(QStringLiteral("green"), s.ambientLight.y);
    ambient->SetFloat(QStringLiteral("blue"), s.ambientLight.z);
}

} // namespace demo
