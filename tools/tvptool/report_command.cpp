/*
 * Runs "tvptool report": it takes the options out of the arguments and checks what is left against
 * the kind named first. It then opens the catalogue in a ToolScene, with the project or with none
 * for the price list, applies the dealer data and collects the project's report data. Last, it
 * hands the kind to one of the writers here (spec, accounting, csv) or to report_sheets. The
 * "types" and "typed" forms go whole to RunReportTypesCommand before any of this. Every path
 * returns the exit code: 0 done, 1 a read or write failed after its reason on standard error, 2
 * the usage was shown.
 */
#include "commands.h"
#include "report_sheets.h"
#include "scene_manager.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "accounting_export.h"
#include "dealer_data.h"
#include "def_room.h"
#include "document_names.h"
#include "document_output.h"
#include "document_template.h"
#include "file_error_cause.h"
#include "module_instance.h"
#include "program_globals.h"
#include "report_data.h"
#include "specification_document.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>

#include <memory>

namespace {

const QString ReportWho = QStringLiteral("tvptool report");

// Prints the usage on standard error and returns 2, the code every rejected argument list ends in.
int ReportUsage()
{
    Err() << "usage: tvptool report spec|accounting|csv BASE PROJECT [--dealer FILE] [--shot PNG]\n"
             "                      [--out FILE.pdf|FILE.html|DIR]\n"
             "  makes a document of the project over the catalogue BASE, with the templates of the\n"
             "  folder \"templates\" beside BASE:\n"
             "  spec        the specification: HTML on standard output, or --out FILE.html, or a PDF\n"
             "              (A4 portrait) with --out FILE.pdf; --shot names the room's picture\n"
             "  accounting  the accounting system's DATA.TXT (Windows-1251) into --out DIR, with\n"
             "              IMAGE.PNG and IMAGE_small.PNG from --shot; without --out the text itself\n"
             "  csv         the price dump's rows, on standard output or into --out FILE (Windows-1251)\n"
             "  --dealer names the dealer data file whose line coefficients apply and which stands in\n"
             "  for a project copy that is missing; by default the dealer.info beside BASE, as the\n"
             "  program reads it\n"
             "       tvptool report types|typed ...: the report types of a folder and a report laid\n"
             "  out by one (\"tvptool report types\" alone for their usage)\n"
             "       tvptool report sheet BASE PROJECT [--dealer FILE] [--shot PNG] --out FILE.jpg|FILE.pdf\n"
             "  the room preview sheet, with --shot as the room's picture: the picture, or the sheet\n"
             "  printed as the print button prints it (A4 landscape)\n"
             "       tvptool report price-list BASE [--dealer FILE] [--line NAME] --out FILE.pdf [--txt FILE]\n"
             "  the price list of one line (all lines by default); --txt also writes its text version\n"
             "  (UTF-8)\n"
             "       tvptool report assembling BASE PROJECT [--shots A.png,B.png] --out FILE.pdf\n"
             "  the assembling list with those pictures\n";
    return 2;
}

// Saves through tvp::SaveFile. On failure it names the path and the cause that call gave and
// returns false, which the callers turn into exit code 1.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QString cause;
    if (!tvp::SaveFile(path, bytes, &cause)) {
        Err() << ReportWho << ": cannot write " << path << ": " << cause << '\n';
        return false;
    }
    return true;
}

// The document names its pictures by the names the program gives them in memory; a browser finds
// them as files beside the page ("spec.shotImage.png" beside "spec.html"). A picture the document
// lacks is left out of the page.
bool WriteHtmlWithPictures(QString html, const QString& out, const QImage& logo, const QImage& shot)
{
    const QFileInfo page(out);
    const std::pair<QString, QImage> pictures[] = {{QStringLiteral("dealerLogoImage"), logo},
        {QStringLiteral("shotImage"), shot},
        {QStringLiteral("tovelLogo"), QImage(QStringLiteral(":/icons/images/tovel_logo.png"))}};
    // A picture is handled only when its src reference is in the HTML. The logo and the shot come
    // from the caller and the third picture from the program's resources, so a null image here is
    // a picture the document asks for but does not have.
    for (const auto& [name, picture] : pictures) {
        const QString reference = QStringLiteral("src=\"%1\"").arg(name);
        if (!html.contains(reference))
            continue;
        if (picture.isNull()) {
            // The regular expression removes every img tag whose attributes contain the reference;
            // the escape keeps the quotes and dots of the reference literal.
            html.remove(QRegularExpression(QStringLiteral("<img[^>]*%1[^>]*>").arg(QRegularExpression::escape(reference))));
            continue;
        }
        const QString fileName = page.completeBaseName() + QLatin1Char('.') + name + QStringLiteral(".png");
        QString error;
        // A picture that cannot be saved stops the command before the page itself is written.
        if (!tvp::SaveImageFile(picture, page.dir().filePath(fileName), "PNG", &error)) {
            Err() << ReportWho << ": " << error << '\n';
            return false;
        }
        // The new src is only the file name, relative to the page's own folder, so the page and
        // its pictures stay together.
        html.replace(reference, QStringLiteral("src=\"%1\"").arg(tvp::EscapeHtmlWrapping(fileName)));
    }
    return WriteBytes(out, html.toUtf8());
}

// Builds the HTML first even when a PDF is asked for, so a template that cannot be read fails
// before any file is written.
int Specification(const ReportData& report, const ValDir* project, const DocumentNames& names,
    const QString& templatePath, const QImage& shot, const QString& out)
{
    const QImage logo = SpecificationDocument::DealerLogo(project);
    QString refusal;
    const QString html = SpecificationDocument::MakeDocumentHtml(
        report, project, logo, shot, templatePath, names.projectFile, &refusal);
    // A non-empty refusal is the failure sign here. The message names the path
    // SpecificationDocument resolves from templatePath, not templatePath itself.
    if (!refusal.isEmpty()) {
        Err() << ReportWho << ": cannot read the template " << SpecificationDocument::TemplatePath(templatePath) << ": "
              << refusal << '\n';
        return 1;
    }
    if (out.isEmpty()) {
        Out() << html;
        return 0;
    }
    // Any name not ending in ".pdf" (case ignored) gets HTML with its pictures saved beside it,
    // "spec.htm" as much as "spec.html".
    if (!out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return WriteHtmlWithPictures(html, out, logo, shot) ? 0 : 1;

    // The PDF does not reuse html: a paged document is filled from the same inputs and laid out on
    // its own.
    SpecificationPagedDocument pages;
    pages.SetContent(report, project, logo, shot, templatePath, names.projectFile);
    // A4 portrait with zero margins in full-page mode, so the paint area is the whole sheet.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    // As the program's print and PDF buttons lay it out, whatever the screen.
    pages.LayOut(layout, 96, 96);
    QString error;
    if (!tvp::WritePdf(pages, out, layout, &error)) {
        Err() << ReportWho << ": " << error << '\n';
        return 1;
    }
    Out() << "wrote " << out << " (" << pages.PageCount() << " pages)\n";
    return 0;
}

// Without --out, the template's text filled for the project goes to standard output. With --out, a
// folder receives DATA.TXT, and the images as well when a shot was given.
int Accounting(ReportData& report, const ValDir* project, const QString& templatePath, const QImage& shot,
    const QString& out)
{
    QString error;
    if (out.isEmpty()) {
        QString text;
        QString refusal;
        if (!tvp::ReadDocumentTemplate(templatePath, &text, &refusal)) {
            Err() << ReportWho << ": cannot read the template " << templatePath << ": " << refusal << '\n';
            return 1;
        }
        Out() << AccountingExport::Make1CExportText(report, project, text);
        return 0;
    }
    // As a save dialog would give it: the folder is there before anything is written into it.
    if (!QFileInfo(out).isDir() && !QDir().mkpath(out)) {
        Err() << ReportWho << ": cannot make the folder " << out << '\n';
        return 1;
    }
    // With no shot only the data file is written, while Export also takes the picture; both report
    // their failure through error.
    const bool ok = shot.isNull() ? AccountingExport::WriteDataFile(report, project, out, templatePath, &error)
                                  : AccountingExport::Export(report, project, shot, out, templatePath, &error);
    if (!ok) {
        Err() << ReportWho << ": " << error << '\n';
        return 1;
    }
    // Names DATA.TXT inside out, whichever of the two calls wrote it.
    Out() << "wrote " << QDir(out).filePath(QStringLiteral("DATA.TXT")) << '\n';
    return 0;
}

// Dumps the price rows with five columns in a fixed order: cipher, name, price, quantity, cost,
// each titled as ReportEntry titles it.
int Csv(const ReportData& report, const QString& out)
{
    QStringList columns;
    for (int column : {ReportColumn_Cipher, ReportColumn_Name, ReportColumn_Price, ReportColumn_Quantity, ReportColumn_Cost})
        columns << ReportEntry::ColumnTitle(column);
    const QStringList rows = report.GetCsvRows(columns);
    // Rows of a line whose coefficient is not set are a dash: the line is named beside the rows.
    const QStringList unsetLines = report.UnsetLines();
    // The notice is only a warning: the rows are still written and the exit code stays 0.
    if (!unsetLines.isEmpty())
        Err() << ReportWho << ": " << DealerData::NotSetNotice(DealerData::LinesBit, {}, unsetLines) << '\n';
    if (out.isEmpty()) {
        for (const QString& row : rows)
            Out() << row << '\n';
        return 0;
    }
    // The file gets CRLF after every row, the last one included, and is converted to Windows-1251;
    // standard output gets '\n' and no conversion here.
    return WriteBytes(out, tvp::ToWindows1251(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) ? 0 : 1;
}

} // namespace

int RunReportCommand(const QStringList& arguments)
{
    // These two forms take their own options, such as --type, so they are passed on whole before
    // TakeOption can take any of them.
    if (!arguments.isEmpty() && (arguments.first() == QLatin1String("types") || arguments.first() == QLatin1String("typed")))
        return RunReportTypesCommand(arguments);
    QStringList args = arguments;
    QString dealerPath, shotPath, out, line, txt, shots;
    // Every option is taken out whatever the kind, so for example --line given with spec is
    // accepted and not used. A failing TakeOption shows the usage.
    if (!TakeOption(args, QStringLiteral("--dealer"), &dealerPath) || !TakeOption(args, QStringLiteral("--shot"), &shotPath)
        || !TakeOption(args, QStringLiteral("--out"), &out) || !TakeOption(args, QStringLiteral("--line"), &line)
        || !TakeOption(args, QStringLiteral("--txt"), &txt) || !TakeOption(args, QStringLiteral("--shots"), &shots))
        return ReportUsage();
    // Sheet kinds set their own count, which includes the kind itself: "price-list BASE" is 2,
    // while "sheet BASE PROJECT" and "assembling BASE PROJECT" are 3.
    const bool sheet = !args.isEmpty() && report_sheets::IsSheetKind(args.at(0));
    if (sheet && args.size() != report_sheets::ArgumentCount(args.at(0)))
        return ReportUsage();
    if (!sheet && (args.size() != 3 || !QStringList({QStringLiteral("spec"), QStringLiteral("accounting"), QStringLiteral("csv")}).contains(args.at(0))))
        return ReportUsage();
    // A "--" argument still present was not one of the options taken above, so an unknown option
    // shows the usage.
    for (const QString& arg : std::as_const(args)) {
        if (arg.startsWith(QLatin1String("--")))
            return ReportUsage();
    }
    const QString kind = args.at(0);
    const QString basePath = args.at(1);
    // value(2) gives an empty string for the two-argument price list. That opens the scene without
    // a project below and leaves names.projectFile empty.
    const QString projectPath = args.value(2);
    // Priced as the program prices: with the dealer data beside the catalogue unless told otherwise.
    dealerPath = ProgramDealerPath(basePath, dealerPath);

    QImage shot;
    // The picture is read before the scene, so a bad --shot fails without loading the catalogue;
    // the sheet kind reads it again itself from shotPath.
    if (!shotPath.isEmpty() && !shot.load(shotPath)) {
        Err() << ReportWho << ": cannot read the picture " << shotPath << '\n';
        return 1;
    }
    ToolScene scene;
    // The price list has no project: an empty one stands in.
    int rc = projectPath.isEmpty() ? scene.OpenWithoutProject(basePath, ReportWho)
                                   : scene.Open(basePath, projectPath, ReportWho);
    // Each step runs only while rc is 0, so the code of the first failure is the one returned.
    if (rc == 0)
        rc = LoadToolDealer(dealerPath, scene.Project(), ReportWho);
    if (rc == 0) {
        ValDir* project = scene.Project();
        // The default room is loaded into the scene for every kind, before the report and the
        // sheets are made.
        DefaultRoom room(&scene.Scene());
        scene.LoadRoom(room);
        // The documents name the project file as a saved project.
        DocumentNames names;
        names.projectFile = QFileInfo(projectPath).fileName();

        // The report data is collected and priced for every kind, sheets included, though only
        // spec, accounting and csv read it. LoadPriceSettings runs after LoadToolDealer has been
        // given the project.
        const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene.Scene());
        report->LoadPriceSettings(project);
        // The template folder is the folder holding BASE, e.g. BASE "/cat/base.db" gives "/cat",
        // which DocumentTemplatePath combines with each template's name.
        const QString templateFolder = QFileInfo(basePath).absolutePath();
        if (kind == QLatin1String("sheet")) {
            rc = report_sheets::Sheet(scene.Scene(), project, names, shotPath, out);
        } else if (kind == QLatin1String("price-list")) {
            rc = report_sheets::PriceList(dealerPath, line, out, txt);
        } else if (kind == QLatin1String("assembling")) {
            rc = report_sheets::Assembling(scene.Scene(), project, names, shots, out);
        } else if (kind == QLatin1String("spec")) {
            rc = Specification(*report, project, names,
                tvp::DocumentTemplatePath(SpecificationDocument::TemplateName(), templateFolder), shot, out);
        } else if (kind == QLatin1String("accounting")) {
            rc = Accounting(*report, project,
                tvp::DocumentTemplatePath(AccountingExport::TemplateName(), templateFolder), shot, out);
        } else {
            // Only csv reaches this branch: the check above limits the other kinds to spec and
            // accounting next to the three sheet kinds.
            rc = Csv(*report, out);
        }
    }
    // Flushes what the writers printed before the exit code goes back.
    Out().flush();
    return rc;
}
