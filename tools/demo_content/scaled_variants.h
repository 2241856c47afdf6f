#pragma once

#include <QString>

namespace demo {

class CatalogueDef;

// Adds generated variants of the demo furniture (tables, open cabinets with shelves in slots,
// dressers, chairs, in sizes that repeat) in the folder "Variants" until the catalogue holds
// total modules. False, with a reason, when the catalogue already holds more.
bool AddScaledVariants(CatalogueDef& catalogue, int total, QString* error);

} // namespace demo
