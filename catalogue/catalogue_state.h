#pragma once

// Empties what the catalogue library holds for the loaded catalogue, so that another load starts
// clean: the loaded catalogues, the published settings and version, the module registries (which
// breaks each module's cycle with its configurations), the colour configurations, the dealer data
// and the diagnostics' last progress dialog. Placed instances must be gone first. The catalogue
// trees themselves stay allocated: materials, textures and folder items may still point into
// them. The browser's icons are kept: made from the program's resources, the same for any
// catalogue. Call it before the geometry library's reset.
void ResetCatalogueState();
