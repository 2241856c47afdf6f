#include "catalogue_verbs.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "module.h"
#include "valdir.h"

#include <cmath>
#include <memory>

namespace {

int CataloguePricesUsage()
{
    Err() << "usage: tvptool catalogue prices BASE [--dealer dealer.info] [--round N]\n"
             "  prints the price rows of every basic item as the program's price list prices them:\n"
             "  the dealer's coefficient, line coefficients and rounding, or rounding N when given\n"
             "  (0 nearest, 1 down, 2 up)\n";
    return 2;
}

} // namespace

int RunCataloguePrices(const QStringList& arguments)
{
    QStringList args = arguments;
    QString dealerPath;
    QString roundText;
    if (!TakeOption(args, QStringLiteral("--dealer"), &dealerPath)
        || !TakeOption(args, QStringLiteral("--round"), &roundText))
        return CataloguePricesUsage();
    bool ok = true;
    const int roundChosen = roundText.isEmpty() ? -1 : roundText.toInt(&ok);
    if (!ok || roundChosen < -1 || roundChosen > 2)
        return CataloguePricesUsage();
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--")))
        return CataloguePricesUsage();

    const std::shared_ptr<Base> base = Base::Load(args.at(0));
    if (!base)
        return 1;
    ValDir* modules = base->GetValDir()->FindDir(QStringLiteral("modules"));
    if (!modules) {
        Err() << "tvptool: the catalogue has no folder \"modules\"\n";
        return 1;
    }
    if (!dealerPath.isEmpty()) {
        // The loader has said why it refused the file.
        LoadDealerInfo(dealerPath);
        if (!g_dealerInfo) {
            Err() << "tvptool: cannot load the dealer data " << dealerPath << '\n';
            return 1;
        }
    }
    // Building the folder tree creates and registers every module, as opening the catalogue does.
    const auto tree = CatalogueFolder::Load(modules);

    // Priced as the program's price list prices: the dealer's coefficient and rounding.
    DealerData::Pricing pricing = DealerData::ReadPricing(g_dealerInfo);
    if (roundChosen >= 0)
        pricing.roundType = roundChosen;
    // A line whose coefficient is not set prices nothing: its prices are a dash, named at the end.
    QStringList unsetLines;
    for (const std::shared_ptr<Module>& module : PriceListModules()) {
        const QStringList rows = module->GetPriceListLine(pricing.coef, pricing.roundType);
        Out() << "# " << module->GetPath() << '\n';
        for (const QString& row : rows)
            Out() << row << '\n';
        QString which;
        if (!rows.isEmpty() && module->CoefNotSet(pricing.coef, &which) && !unsetLines.contains(which))
            unsetLines << which;
    }
    if (!unsetLines.isEmpty())
        Out() << "# " << DealerData::NotSetNotice(DealerData::LinesBit, {}, unsetLines) << '\n';
    Out().flush();
    ClearDealerInfo();
    Module::ClearRegistries();
    return 0;
}
