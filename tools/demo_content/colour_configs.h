#pragma once

#include <QString>

#include <vector>

class ValDir;

namespace demo {

// One entry of the catalogue's "matconfigs": a colour configuration offered by the maker.
// Empty fields are left out of the entry, which the catalogue reads as absent.
struct ColourConfigDef
{
    QString name;
    QString userName;
    QString similarName;
    QString headConfig;
    QString matIcon;
};

// Oak (12) with its variant of white fronts (12a), walnut (14), white (W), and "Null" for pieces
// without a colour; the wood ones are similar to each other.
const std::vector<ColourConfigDef>& DemoColourConfigs();

void WriteColourConfigs(ValDir* root, const std::vector<ColourConfigDef>& configs);

} // namespace demo
