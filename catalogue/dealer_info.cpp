#include "dealer_info.h"

#include "ddval_file.h"
#include "valdir.h"

ValDir* g_dealerInfo = nullptr;
ValDir* g_linePrices = nullptr;

void LoadDealerInfo(DDValFile::Status* status)
{
    LoadDealerInfo(QStringLiteral("dealer.info"), status);
}

void LoadDealerInfo(const QString& path, DDValFile::Status* status)
{
    ClearDealerInfo();
    // A missing or refused file has been logged by the loader; every line then takes the
    // coefficient its caller passes.
    g_dealerInfo = DDValFile::Load(path, QStringLiteral("dealer"), status);
    if (g_dealerInfo)
        g_linePrices = g_dealerInfo->FindDir(QStringLiteral("line_prices"));
}

void ClearDealerInfo()
{
    // Null first: nothing may reach into the tree while it goes.
    ValDir* tree = g_dealerInfo;
    g_dealerInfo = nullptr;
    g_linePrices = nullptr;
    delete tree;
}
