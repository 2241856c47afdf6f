/*
 * Clears each piece of catalogue state in turn and puts the published settings back to their
 * defaults: a price coefficient of 1, no ambient light, and unloading of unused modules switched
 * on.
 */
#include "catalogue_state.h"

#include "base.h"
#include "base_diagnostics.h"
#include "dealer_info.h"
#include "mat_config.h"
#include "module.h"
#include "module_config.h"
#include "version.h"

void ResetCatalogueState()
{
    Base::ClearLoaded();
    g_priceCoef = 1.0;
    g_anturageLine.clear();
    g_lampModule.clear();
    g_ambientLight = Vec3(0.0f, 0.0f, 0.0f);
    // Published by the catalogue loader, though declared with the program's version.
    g_baseVersion.clear();
    Module::ClearRegistries();
    g_unloadUnusedModules = true;
    MatConfig::ClearAll();
    ModuleConfig::ClearSharedPreviews();
    ClearDealerInfo();
    BaseDiagnostics::DeleteProgressDialog();
}
