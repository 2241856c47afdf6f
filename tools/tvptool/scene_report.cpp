/*
 * Implements "tvptool scene report". RunSceneReport checks the arguments, loads the catalogue, the
 * project and the dealer file. When all three load, it loads the materials and the catalogue tree,
 * builds a scene from the project's instances and its room, and hands the scene to Report. Report
 * first makes the project's dealer copy current. It then collects the report rows from the scene,
 * loads the price settings from the project and prints the tables and totals through PrintRows.
 * The scene is destroyed inside its own block before ResetSceneState runs, and the catalogue and
 * geometry state are reset on every path, failures included.
 */
#include "scene_verbs.h"
#include "project_scene.h"
#include "scene_manager.h"
#include "tool_catalogue.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "project_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "def_room.h"
#include "geometry_state.h"
#include "material.h"
#include "module_instance.h"
#include "report_data.h"
#include "scene_state.h"
#include "tvp_utils.h"
#include "valdir.h"


#include <cmath>
#include <memory>

namespace {

// Prefix of every error line, also passed to LoadCatalogue and ReadToolDealer so their messages
// carry it.
const QString SceneReportWho = QStringLiteral("tvptool scene report");

int SceneReportUsage()
{
    Err() << "usage: tvptool scene report BASE PROJECT [--dealer FILE]\n"
             "  prices the project's furniture with the catalogue BASE as the program's documents do:\n"
             "  the priced rows and the rows that come free with other furniture, each sorted by code\n"
             "  and material, and the total without and with the customer's discount. The rounding\n"
             "  and the coefficient come from the project's copy of the dealer data; --dealer names\n"
             "  the dealer data file whose line coefficients apply, and which replaces a copy that is\n"
             "  missing or out of date, as opening the project in the program does; by default the\n"
             "  dealer.info beside BASE, as the program reads it\n";
    // Exit code 2 marks a usage error, apart from 1 for a catalogue, project or dealer file that
    // cannot be read.
    return 2;
}

QString RoundingName(int roundType)
{
    // Any value other than RoundDown or RoundUp reads as "nearest".
    switch (roundType) {
    case tvp::RoundDown:
        return QStringLiteral("down");
    case tvp::RoundUp:
        return QStringLiteral("up");
    default:
        return QStringLiteral("nearest");
    }
}

void PrintRows(const QString& title, const QList<ReportEntry>& rows, const ReportData& report)
{
    // The count is printed even for an empty list; the header and rows only when there is at least
    // one row.
    Out() << title << ": " << rows.size() << '\n';
    if (rows.isEmpty())
        return;
    const int columns[] = { ReportColumn_Cipher, ReportColumn_Material, ReportColumn_Name, ReportColumn_Quantity,
        ReportColumn_Price, ReportColumn_Cost, ReportColumn_Mark };
    QStringList header;
    for (int column : columns)
        header << ReportEntry::ColumnTitle(column);
    Out() << header.join(QLatin1Char('\t')) << '\n';
    // A line whose coefficient is not set prices nothing: the report names it once.
    bool named = true;
    for (const ReportEntry& row : rows) {
        // Priced on a copy, as every document prices its rows.
        ReportEntry priced = row;
        // Uses the report's second coefficient and its rounding type, the same pair printed in the
        // heading line.
        priced.recalcPrice(report.m_priceCoef2, report.m_roundType);
        // One flag is shared by every AmountText call of this table and starts true here, while
        // the totals in Report start from false.
        Out() << priced.m_cipher << '\t' << priced.m_material << '\t' << priced.m_name << '\t' << priced.m_quantity
              << '\t' << report.AmountText(priced.m_price, &named) << '\t' << report.AmountText(priced.m_cost, &named) << '\t'
              << priced.m_mark << '\n';
    }
}

// Gives the project the dealer data a report needs, as the program does: a missing copy comes
// from the dealer file (or is the empty record without one), an out-of-date one is replaced.
void PrepareDealerCopy(ValDir* project, const QString& dealerPath)
{
    // The project's copy is the child folder named DealerData::Dealer; it is null when the project
    // has none.
    ValDir* copy = project->FindDir(QString(DealerData::Dealer));
    // Without dealer data loaded (no file given and none beside BASE), an existing copy is kept
    // untouched.
    if (!g_dealerInfo) {
        if (!copy) {
            DealerData::NewEmptyRecord(project);
            Out() << "dealer data: the project has none, an empty record is used\n";
        }
        return;
    }
    // A copy that matches the loaded dealer data is left as it is and nothing is printed.
    if (copy && !DealerData::CopyDiffers(copy, g_dealerInfo))
        return;
    Out() << "dealer data: " << (copy ? "the project's copy differs from " : "the project has none, taken from ")
          << dealerPath << '\n';
    // The old copy goes before the clone so the project ends with one folder of this name;
    // deleting a null pointer does nothing.
    delete copy;
    // Clone(project) creates the copy under the project, and it is then renamed to the dealer
    // folder's name.
    g_dealerInfo->Clone(project)->SetName(QString(DealerData::Dealer));
}

int Report(const SceneManager& scene, ValDir* project, const QString& dealerPath)
{
    // Must come before LoadPriceSettings, which reads the project, so the settings come from the
    // copy just put in place.
    PrepareDealerCopy(project, dealerPath);
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
    report->LoadPriceSettings(project);

    // One that is no coefficient is not set: the totals name it.
    const QString coef = std::isnan(report->m_priceCoef2) ? QStringLiteral("not set")
                                                          : QString::number(report->m_priceCoef2, 'g', 6);
    // The rounding is shown both as its number and its word, e.g. RoundUp prints its value then
    // "(up)".
    Out() << "coefficient " << coef << ", rounding " << report->m_roundType
          << " (" << RoundingName(report->m_roundType) << "), discount " << QString::number(report->m_discount, 'g', 6)
          << "%, line coefficients " << (g_linePrices ? dealerPath : QStringLiteral("none")) << '\n';
    PrintRows(QStringLiteral("priced rows"), report->m_items, *report);
    PrintRows(QStringLiteral("gift rows"), report->m_gifts, *report);
    // The totals share one flag, starting false, unlike each table in PrintRows.
    bool named = false;
    Out() << "total without discount: " << report->AmountText(report->GetTotalCost(false), &named) << '\n'
          << "total with discount: " << report->AmountText(report->GetTotalCost(true), &named) << '\n';
    // Nothing in the report itself fails, so a scene that got this far always exits 0.
    return 0;
}

} // namespace

int RunSceneReport(const QStringList& arguments)
{
    QStringList args = arguments;
    QString dealerPath;
    // A "--dealer" with nothing after it is a usage error; on success the option and its value are
    // gone from args.
    if (!TakeOption(args, QStringLiteral("--dealer"), &dealerPath))
        return SceneReportUsage();
    // Exactly BASE and PROJECT must remain, and neither may look like an option. The original list
    // is checked for "--dealer" because a given but empty value, as in "--dealer ''", is rejected
    // too.
    if (args.size() != 2 || args.at(0).startsWith(QLatin1String("--")) || args.at(1).startsWith(QLatin1String("--"))
        || (arguments.contains(QStringLiteral("--dealer")) && dealerPath.isEmpty()))
        return SceneReportUsage();

    // Filled by LoadCatalogue with the catalogue's "modules" folder, which the tree is built from.
    ValDir* modules = nullptr;
    const std::shared_ptr<Base> base = LoadCatalogue(args.at(0), SceneReportWho, &modules);
    if (!base) {
        Err() << SceneReportWho << ": cannot open the catalogue " << args.at(0) << '\n';
        return 1;
    }
    const std::unique_ptr<ValDir> project(ProjectFile::Load(args.at(1)));
    int rc = 0;
    if (!project) {
        Err() << SceneReportWho << ": cannot read the project " << args.at(1) << '\n';
        rc = 1;
    } else if (!project->FindDir(QStringLiteral("Instances"))) {
        Err() << SceneReportWho << ": the project " << args.at(1) << " has no folder \"Instances\"\n";
        rc = 1;
    } else if (dealerPath = ProgramDealerPath(args.at(0), dealerPath); !ReadToolDealer(dealerPath, SceneReportWho)) {
        rc = 1;
    }

    if (rc == 0) {
        // Materials are loaded before the tree is built; a catalogue without this folder skips
        // them.
        if (ValDir* materials = base->GetValDir()->FindDir(QStringLiteral("materials")))
            Material::LoadAll(materials);
        // Building the tree creates and registers every module.
        auto tree = CatalogueFolder::Load(modules);
        {
            // The instances go with the scene, before the modules they hold.
            SceneManager scene;
            ProjectScene::ReadInstances(scene, project.get());
            // The room's lamp is a top-level instance like the furniture, as in the program.
            DefaultRoom room(&scene);
            if (ValDir* roomFolder = project->FindDir(QStringLiteral("Room")))
                room.Load(roomFolder);
            // Runs inside the block, so the room and the scene are destroyed before the scene
            // state is reset.
            rc = Report(scene, project.get(), dealerPath);
        }
        ResetSceneState();
        tree.reset();
    }
    // Runs whether or not loading succeeded, so a failed run also leaves no catalogue or geometry
    // state behind.
    ResetCatalogueState();
    ResetGeometryState();
    // Out is a buffered static stream, so it is flushed before the exit code is returned.
    Out().flush();
    return rc;
}
