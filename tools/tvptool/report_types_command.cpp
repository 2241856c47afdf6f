/*
 * Holds two report-type forms of "tvptool report". "types" lists the report type files of a
 * folder, with every stored key of each. "typed" opens a project with its dealer data and lays out
 * its report through one report type file into a PDF, plus the dialog's TXT list when --txt is
 * given. The typed path follows ReportDialog's steps: HTML from the type, fields split out, each
 * field's first choice filled in, and pages laid out with the dialog's page layout. Returns 2 for
 * a rejected argument list, 1 after a reason on standard error, 0 when done.
 */
#include "commands.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "paged_document.h"
#include "program_document.h"
#include "report_dialog.h"
#include "report_type.h"
#include "report_type_list.h"
#include "valdir.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>

#include <memory>

namespace {

const QString ReportTypesWho = QStringLiteral("tvptool report");

int ReportTypesUsage()
{
    Err() << "usage: tvptool report types DIR\n"
             "       tvptool report typed BASE PROJECT --type FILE.tvr [--dealer FILE] [--shot PNG]\n"
             "                            --out FILE.pdf [--txt FILE]\n"
             "  types  the report types of the folder DIR, newest first: file, name, a \"*\" for the\n"
             "         default type, and the keys of each\n"
             "  typed  the report of the project laid out by the report type: the fields print their\n"
             "         first choice, the order placeholders the project's values; --txt writes the\n"
             "         priced items as the report dialog's TXT list\n";
    return 2;
}

int Types(const QString& dir)
{
    // The folder is made absolute and ends in '/' before both the check and ReportTypeList, e.g.
    // "types" run in "/work" becomes "/work/types/".
    QString folder = QDir(dir).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!QFileInfo(folder).isDir()) {
        Err() << ReportTypesWho << ": no folder " << dir << '\n';
        return 1;
    }
    const ReportTypeList list(folder);
    for (const QString& file : list.GetFileNames()) {
        const ValDir* type = list.Find(file);
        // A "*" marks the file the list names as its default. The name column is empty when the
        // type stores no name.
        Out() << file << (file == list.GetDefaultFileName() ? " *" : "") << '\t'
              << type->GetUnicodeString(ReportType::name, QString()) << '\n';
        for (const QString& key : type->GetValueNames()) {
            const Val& value = type->GetValues()[key];
            QString text;
            // The price coefficient is shown as ReadPriceCoef reads it rather than as stored, and
            // binary values as their size only, e.g. "2048 bytes".
            if (key == QLatin1String(ReportType::priceCoef))
                text = QString::number(ReportType::ReadPriceCoef(type));
            else if (value.type == ValBinary)
                text = QStringLiteral("%1 bytes").arg(value.Size());
            else
                text = value.ToString();
            // Newlines become a literal \n so that each key stays on one output line.
            text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            Out() << "  " << key << " = " << text << '\n';
        }
    }
    return 0;
}

int Typed(const SceneManager& scene, ValDir* project, const QString& typePath, const QImage& shot, const QString& out, const QString& txt)
{
    // The unique_ptr owns the loaded type; a null result means the file could not be read as a
    // report type.
    const std::unique_ptr<ValDir> type(ReportType::Load(typePath));
    if (!type) {
        Err() << ReportTypesWho << ": cannot read the report type " << typePath << '\n';
        return 1;
    }
    QImage logo;
    // The discount is the project's "discount" value, 0 when it has none. The same value goes to
    // the HTML, the field split and the TXT list.
    const double discount = double(project->GetFloat(QStringLiteral("discount"), 0.0f));
    const QString html
        = ReportDialog::MakeReportHtml(scene, type.get(), project, QDateTime::currentDateTime(), shot, nullptr, &logo, discount);
    QList<QStringList> fields;
    const QString marked = ReportDialog::SplitFields(scene, html, project, discount, &fields);
    QStringList texts;
    // value(0) gives an empty text for a field with no choices, so texts keeps one entry per
    // field.
    for (const QStringList& parts : fields)
        texts << parts.value(0);
    // As the dialog's PDF button makes it: the shot at its own resolution.
    ProgramPagedDocument pages(ReportDialog::MakeFieldDocument(marked, texts, shot, logo));
    QString error;
    if (!tvp::LayOutAndWritePdf(pages, out, ReportDialog::PdfPageLayout(), &error)) {
        Err() << ReportTypesWho << ": " << error << '\n';
        return 1;
    }
    Out() << "wrote " << out << " (" << fields.size() << " fields)\n";
    // The TXT list is written only after the PDF; its failure leaves the PDF in place and returns
    // 1.
    if (!txt.isEmpty()) {
        if (!ReportDialog::WriteTxtFile(txt, ReportDialog::MakeTxtText(scene, type.get(), project, discount), &error)) {
            Err() << ReportTypesWho << ": " << error << '\n';
            return 1;
        }
        Out() << "wrote " << txt << '\n';
    }
    return 0;
}

} // namespace

int RunReportTypesCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    // Exactly "types DIR" lists the folder before any option is taken; anything else must be the
    // typed form.
    if (args.size() == 2 && args.at(0) == QLatin1String("types"))
        return Types(args.at(1));
    QString typePath, dealerPath, shotPath, out, txt;
    if (!TakeOption(args, QStringLiteral("--type"), &typePath) || !TakeOption(args, QStringLiteral("--dealer"), &dealerPath)
        || !TakeOption(args, QStringLiteral("--shot"), &shotPath) || !TakeOption(args, QStringLiteral("--out"), &out)
        || !TakeOption(args, QStringLiteral("--txt"), &txt))
        return ReportTypesUsage();
    // typed needs BASE and PROJECT after its name, and --type and --out are required here although
    // TakeOption leaves them optional.
    if (args.size() != 3 || args.at(0) != QLatin1String("typed") || typePath.isEmpty() || out.isEmpty())
        return ReportTypesUsage();
    // A "--" argument still present is an option not taken above.
    for (const QString& arg : std::as_const(args)) {
        if (arg.startsWith(QLatin1String("--")))
            return ReportTypesUsage();
    }
    const QString basePath = args.at(1);
    const QString projectPath = args.at(2);

    QImage shot;
    if (!shotPath.isEmpty() && !shot.load(shotPath)) {
        Err() << ReportTypesWho << ": cannot read the picture " << shotPath << '\n';
        return 1;
    }
    ToolScene scene;
    int rc = scene.Open(basePath, projectPath, ReportTypesWho);
    if (rc == 0)
        rc = LoadToolDealer(ProgramDealerPath(basePath, dealerPath), scene.Project(), ReportTypesWho);
    if (rc == 0)
        rc = Typed(scene.Scene(), scene.Project(), typePath, shot, out, txt);
    Out().flush();
    return rc;
}
