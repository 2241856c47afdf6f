/*
 * Dispatches the verbs of "tvptool catalogue". RunCatalogueCommand matches the first argument and
 * hands the rest to Info here or to the dump, prices and deep-test runners. A missing or unknown
 * verb prints usage. Exit codes are 0 on success, 1 when the base cannot be loaded and 2 for
 * misuse.
 */
#include "catalogue_verbs.h"
#include "commands.h"
#include "tool_io.h"

#include "base.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "version.h"

#include <QTextStream>

namespace {

int CatalogueUsage()
{
    Err() << "usage:\n"
             "  tvptool catalogue info BASE    print the catalogue-wide settings\n"
             "  tvptool catalogue dump BASE [--module PATH] [--summary]\n"
             "  tvptool catalogue prices BASE [--dealer dealer.info] [--round N]\n"
             "  tvptool catalogue deep-test BASE\n";
    // Code 2 keeps misuse apart from a failed load, which returns 1.
    return 2;
}

// The settings as Base publishes them, catalogue texts decoded, and the size of its "modules".
int Info(const QStringList& args)
{
    // Exactly one argument, the base path.
    if (args.size() != 1)
        return CatalogueUsage();
    const std::shared_ptr<Base> base = Base::Load(args.at(0));
    if (!base)
        return 1;
    // An absent "modules" folder is reported as "missing" instead of failing.
    const ValDir* modules = base->GetValDir()->FindDir(QStringLiteral("modules"));
    // Output is one key=value line per setting, with ambientLight as three space-separated
    // numbers.
    Out() << "baseVersion=" << tvp::CatalogueText(g_baseVersion) << '\n'
          << "priceCoef=" << QString::number(g_priceCoef) << '\n'
          << "anturageLine=" << tvp::CatalogueText(g_anturageLine) << '\n'
          << "lampModule=" << tvp::CatalogueText(g_lampModule) << '\n'
          << "ambientLight="
          << QStringLiteral("%1 %2 %3")
                 .arg(double(g_ambientLight.x))
                 .arg(double(g_ambientLight.y))
                 .arg(double(g_ambientLight.z))
          << '\n'
          << "modulesFolder="
          << (modules ? QStringLiteral("%1 entries").arg(modules->GetChildCount()) : QStringLiteral("missing")) << '\n';
    return 0;
}

} // namespace

int RunCatalogueCommand(const QStringList& args)
{
    // value(0) is empty when no arguments are given, so that case falls through to usage.
    const QString verb = args.value(0);
    if (verb == QLatin1String("info"))
        return Info(args.mid(1));
    if (verb == QLatin1String("dump"))
        return RunCatalogueDump(args.mid(1));
    if (verb == QLatin1String("prices"))
        return RunCataloguePrices(args.mid(1));
    if (verb == QLatin1String("deep-test"))
        return RunCatalogueDeepTest(args.mid(1));
    return CatalogueUsage();
}
