/*
 * Implements "tvptool prices dump". It checks the options and the folder, then loads the catalogue
 * and the dealer data, the materials and the module tree. PriceDump::Run prices every project file
 * found, and the module tree and scene state are released before the CSV is written. Files that
 * could not be read or were damaged are reported on standard error but do not change the exit
 * code. The exit code is 2 for a usage error, 1 for any failure and 0 otherwise, and the global
 * catalogue and geometry state is reset on each path after the catalogue was loaded.
 */
#include "commands.h"
#include "tool_catalogue.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "geometry_state.h"
#include "material.h"
#include "price_dump.h"
#include "scene_state.h"
#include "valdir.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString PricesWho = QStringLiteral("tvptool prices dump");

int PricesUsage()
{
    Err() << "usage: tvptool prices dump FOLDER --base BASE --out FILE.csv [--dealer FILE]\n"
             "  prices every project file (*.tvp) of FOLDER and its subfolders with the catalogue BASE\n"
             "  as the program's price dump does and writes the CSV file (Windows-1251): per project its\n"
             "  total, its priced rows and a marked row for each piece it cannot price. --dealer names the dealer\n"
             "  data that replaces a project's missing or differing copy, as opening it does; by default\n"
             "  the dealer.info beside BASE, as the program reads it\n";
    // Exit code 2 marks a usage error, apart from the 1 returned for failures.
    return 2;
}

int PricesDump(const QStringList& arguments)
{
    QStringList args = arguments;
    QString basePath;
    QString outPath;
    QString dealerPath;
    if (!TakeOption(args, QStringLiteral("--base"), &basePath) || !TakeOption(args, QStringLiteral("--out"), &outPath)
        || !TakeOption(args, QStringLiteral("--dealer"), &dealerPath))
        return PricesUsage();
    // A "--dealer" given with an empty value is refused; leaving the option out keeps dealerPath
    // empty, which ProgramDealerPath takes as the dealer.info beside BASE.
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--")) || basePath.isEmpty() || outPath.isEmpty()
        || (arguments.contains(QStringLiteral("--dealer")) && dealerPath.isEmpty()))
        return PricesUsage();
    // Checked before the catalogue is loaded, so a wrong folder costs nothing and needs no state
    // reset.
    if (!QFileInfo(args.at(0)).isDir()) {
        Err() << PricesWho << ": no folder " << args.at(0) << '\n';
        return 1;
    }

    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(basePath, PricesWho, &modules);
    if (!base)
        return 1;
    // A dealer file that cannot be read skips the whole dump, but the catalogue state is still
    // reset below.
    int rc = ReadToolDealer(ProgramDealerPath(basePath, dealerPath), PricesWho) ? 0 : 1;
    if (rc == 0) {
        if (ValDir* materials = base->GetValDir()->FindDir(QStringLiteral("materials")))
            Material::LoadAll(materials);
        auto tree = CatalogueFolder::Load(modules);
        const QStringList projects = PriceDump::FindProjects(args.at(0));
        // No one to ask: a differing copy of the dealer data takes the question's default answer
        // and is replaced, as the program does when its settings do not ask.
        const PriceDump::Result result = PriceDump::Run(
            projects, ProgramDealerPath(basePath, dealerPath), [](const QString&) { return true; }, {});
        const QStringList& lines = result.lines;
        // Pricing is done once Run returns; only result.lines is needed afterwards, so the scene
        // state and module tree go before the file is written.
        ResetSceneState();
        tree.reset();
        // Unread and damaged projects are only reported; the CSV is still written and the exit
        // code stays 0.
        for (const PriceDump::FileNote& note : result.unread)
            Err() << PricesWho << ": cannot read " << note.path << ": " << note.reason << '\n';
        for (const PriceDump::FileNote& note : result.damaged)
            Err() << PricesWho << ": " << note.path << " is damaged, priced as far as it was read: " << note.reason << '\n';
        QString error;
        if (PriceDump::Write(outPath, lines, &error)) {
            // The count is of project files found, including any that could not be read.
            Out() << projects.size() << " projects, " << lines.size() << " lines written to " << outPath << '\n';
        } else {
            Err() << PricesWho << ": cannot write " << outPath << ": " << error << '\n';
            rc = 1;
        }
    }
    ResetCatalogueState();
    ResetGeometryState();
    // Flushed so the summary line is out before the process exits.
    Out().flush();
    return rc;
}

} // namespace

int RunPricesCommand(const QStringList& args)
{
    // "dump" is the only subcommand; anything else, or nothing, prints the usage and returns 2.
    if (!args.isEmpty() && args.first() == QLatin1String("dump"))
        return PricesDump(args.mid(1));
    return PricesUsage();
}
