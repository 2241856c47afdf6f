/*
 * Makes the three sheets of "tvptool report" by building the program's own dialogs with no parent
 * and calling their save functions, so the output is laid out by the same code as in the program.
 * Each function returns 2 when --out is missing, 1 after a reason on standard error when reading
 * or saving fails, and 0 when done. The caller has already opened the scene and loaded the dealer
 * data.
 */
#include "report_sheets.h"

#include "tool_io.h"

#include "assembling_list_dialog.h"
#include "document_names.h"
#include "module_instance.h"
#include "order_record.h"
#include "preview_dialog.h"
#include "price_list_dialog.h"
#include "program_document.h"
#include "tvp_utils_widget.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QComboBox>
#include <QImage>

namespace report_sheets {

using tvp::Child;

namespace {

const QString ReportSheetsWho = QStringLiteral("tvptool report");

} // namespace

bool IsSheetKind(const QString& kind)
{
    return kind == QLatin1String("sheet") || kind == QLatin1String("price-list") || kind == QLatin1String("assembling");
}

int ArgumentCount(const QString& kind)
{
    // The count includes the kind's own name, since the caller compares it with the whole argument
    // list: "price-list BASE" is 2, the others are 3.
    return kind == QLatin1String("price-list") ? 2 : 3;
}

int Sheet(const SceneManager& scene, ValDir* project, const DocumentNames& names, const QString& shotPath,
    const QString& out)
{
    QImage shot;
    if (!shotPath.isEmpty() && !shot.load(shotPath)) {
        Err() << ReportSheetsWho << ": cannot read the picture " << shotPath << '\n';
        return 1;
    }
    if (out.isEmpty()) {
        Err() << ReportSheetsWho << ": the sheet needs --out FILE.jpg or FILE.pdf\n";
        return 2;
    }
    PreviewDialog dialog(nullptr, scene, project, shot, names);
    QString error;
    // A PDF is the sheet as the print button prints it; any other name, the picture.
    const bool pdf = out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!(pdf ? dialog.SaveToPdfFile(out, &error) : dialog.SaveToJpgFile(out, &error))) {
        Err() << ReportSheetsWho << ": " << error << '\n';
        return 1;
    }
    // Names the customer from the project's printed order record and the dealer name the dialog
    // reports.
    Out() << "wrote " << (pdf ? out : PreviewDialog::JpgFileName(out)) << " (customer \""
          << OrderRecord::ReadPrinted(project).customer << "\", dealer \""
          << dialog.GetDealerName() << "\")\n";
    return 0;
}

int PriceList(const QString& dealerPath, const QString& line, const QString& out, const QString& txt)
{
    if (out.isEmpty()) {
        Err() << ReportSheetsWho << ": the price list needs --out FILE.pdf\n";
        return 2;
    }
    PriceListDialog dialog(nullptr, dealerPath);
    // An empty --line picks the entry that stands for all lines.
    const QString chosen = line.isEmpty() ? PriceListDialog::AllLines() : line;
    QComboBox* lines = Child<QComboBox>(&dialog, "chooseLineBox");
    const int index = lines->findText(chosen);
    if (index < 0) {
        Err() << ReportSheetsWho << ": no line \"" << chosen
              << "\"; the lines are: " << PriceListDialog::LineChoices().join(QStringLiteral(", ")) << '\n';
        return 1;
    }
    lines->setCurrentIndex(index);
    // Setting the index does not emit textActivated, which QComboBox sends only for a user's
    // choice, so the handler is called by hand as that choice would call it.
    dialog.on_chooseLineBox_textActivated(chosen);
    QString error;
    if (!dialog.SaveToPdfFile(out, &error)) {
        Err() << ReportSheetsWho << ": " << error << '\n';
        return 1;
    }
    Out() << "wrote " << tvp::PdfFileName(out) << '\n';
    // The text version is written only after the PDF succeeded; if it then fails, the PDF stays
    // and the exit code is 1.
    if (!txt.isEmpty()) {
        if (!dialog.SaveToTxtFile(txt, &error)) {
            Err() << ReportSheetsWho << ": " << error << '\n';
            return 1;
        }
        Out() << "wrote " << txt << '\n';
    }
    return 0;
}

int Assembling(const SceneManager& scene, const ValDir* project, const DocumentNames& names, const QString& shots,
    const QString& out)
{
    if (out.isEmpty()) {
        Err() << ReportSheetsWho << ": the assembling list needs --out FILE.pdf\n";
        return 2;
    }
    QList<QImage> pictures;
    // Empty names between commas are skipped, so an empty --shots gives no pictures. One
    // unreadable picture stops the command before anything is written.
    for (const QString& path : shots.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QImage picture;
        if (!picture.load(path)) {
            Err() << ReportSheetsWho << ": cannot read the picture " << path << '\n';
            return 1;
        }
        pictures << picture;
    }
    // As the shots window does when it opens.
    ModuleInstance::NumberTopLevelInstances(scene);
    AssemblingListDialog dialog(nullptr, scene, pictures, project, names);
    QString error;
    if (!dialog.SaveToPdfFile(out, &error)) {
        Err() << ReportSheetsWho << ": " << error << '\n';
        return 1;
    }
    // Reports the number of trees the dialog counted and the number of pictures given.
    Out() << "wrote " << tvp::PdfFileName(out) << " (" << dialog.GetTreeSizes().size() << " trees, " << pictures.size()
          << " shots)\n";
    return 0;
}

} // namespace report_sheets
