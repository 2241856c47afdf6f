/*
 * Two tool commands over the dealer data. "dealer show" loads a dealer file into the dealer data
 * dialog without showing it, then prints what the dialog's widgets hold, finding each widget by
 * its object name. "dialog-shot" draws one of the order dialogs over a program folder into PNG
 * files. Before it builds any dialog it makes the output folder, makes the program folder current
 * and sets g_programFolder, because the dialogs read relative to that folder. The dealer-based
 * shots go through LoadDealer, which falls back to an empty dealer tree so that a picture is still
 * drawn; SaveShot is also used by the order form's shot.
 */
#include "commands.h"
#include "tool_io.h"

#include "base.h"
#include "catalogue_folder.h"
#include "catalogue_state.h"
#include "choose_pixmap_dialog.h"
#include "coefficient_spin_box_widget.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "dealer_info_dialog.h"
#include "ddval_file.h"
#include "file_error_cause.h"
#include "line_prices_dialog.h"
#include "program_globals.h"
#include "project_file.h"
#include "project_options_dialog.h"
#include "tool_catalogue.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabWidget>

#include <memory>

using tvp::Child;

namespace {

// Text of a cell, or an empty string where the table has no item there, so rows that were never
// filled print as blanks rather than reaching through a null item.
QString CellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* cell = table->item(row, column);
    return cell ? cell->text() : QString();
}

// Prints the problem, if there is one, and then the usage to standard error; returns 2, the code
// every misuse of the command ends with.
int DealerUsage(const QString& problem = QString())
{
    if (!problem.isEmpty())
        Err() << "tvptool dealer: " << problem << "\n";
    Err() << "usage:\n"
             "  tvptool dealer show FILE\n"
             "      prints what the dealer data dialog loads from a dealer file: name, coefficient and\n"
             "      its source, rounding, constants with units, services, the ten marks and footnotes,\n"
             "      and the line coefficients as the line prices dialog shows them\n";
    return 2;
}

// Names where the price coefficient was taken from; any source other than the two stored keys
// prints as the default.
const char* SourceName(DealerInfoDialog::CoefSource source)
{
    switch (source) {
    case DealerInfoDialog::CoefSource::PriceCoef2:
        return "priceCoef2";
    case DealerInfoDialog::CoefSource::PriceCoef:
        return "priceCoef";
    default:
        return "none stored, default";
    }
}

// Returns 1 when the file cannot be read, otherwise prints every section and returns 0. The dialog
// is built over the loaded tree but never shown, so each printed value is what the dialog's
// loading put into its widget.
int DealerShow(const QString& path)
{
    const std::unique_ptr<ValDir> dealer(LoadDealerFile(path));
    if (!dealer) {
        Err() << "tvptool dealer: cannot read the dealer file " << path << "\n";
        return 1;
    }
    DealerInfoDialog dialog(nullptr, dealer.get(), false);
    DealerInfoDialog::CoefSource source;
    // Asked only for the source; the printed value comes from the spin box, as the dialog itself
    // would read it.
    DealerInfoDialog::LoadedPriceCoef(dealer.get(), &source);
    const auto* rounding = Child<QComboBox>(&dialog, "roundTypeBox");
    const auto* constants = Child<QTableWidget>(&dialog, "constantsTableWidget");
    const auto* services = Child<QTableWidget>(&dialog, "servicesTableWidget");
    const auto* terms = Child<QTableWidget>(&dialog, "termsTableWidget");
    Out() << "name: " << Child<QLineEdit>(&dialog, "dealerNameEdit")->text() << "\n";
    // Read from the box as the window's OK reads it: one that is no coefficient is not set.
    double coef = 0;
    const bool set = Child<CoefficientSpinBox>(&dialog, "priceCoefBox")->HoldsCoefficient(&coef);
    Out() << "coefficient: " << (set ? QString::number(coef, 'g', 6) : QStringLiteral("not set")) << " ("
          << SourceName(source) << ")\n";
    Out() << "rounding: " << rounding->currentIndex() << " " << rounding->currentText() << "\n";
    Out() << "constants:\n";
    for (int row = 0; row < constants->rowCount(); ++row)
        Out() << "  " << CellText(constants, row, 0) << " = " << CellText(constants, row, 1) << " "
              << CellText(constants, row, 2) << "\n";
    Out() << "services:\n";
    // Through the window: a row not scrolled into view has no cells yet.
    for (int row = 0; row < services->rowCount(); ++row) {
        const QString name = dialog.ServiceText(row, 0);
        if (!name.isEmpty())
            Out() << "  " << name << " = " << dialog.ServiceText(row, 1) << "\n";
    }
    Out() << "marks:\n";
    // Exactly ten mark rows are printed whatever the table's row count; CellText gives blanks for
    // rows that have no items.
    for (int row = 0; row < 10; ++row)
        Out() << "  " << row + 1 << ": \"" << CellText(terms, row, 0) << "\" \"" << CellText(terms, row, 1) << "\"\n";
    Out() << "line coefficients:\n";
    // The line coefficients come straight from the dealer tree, not from a dialog. Decimal commas
    // become points, so a stored "1,5" prints as 1.5. Without the line prices folder the section
    // stays empty.
    if (const ValDir* lines = dealer->FindDir(DealerData::line_prices)) {
        for (const QString& line : lines->GetValueNames())
            Out() << "  " << line << " = "
                  << lines->GetUnicodeString(line, QString()).replace(QLatin1Char(','), QLatin1Char('.')) << "\n";
    }
    return 0;
}

// Prints the problem, if there is one, and the usage of dialog-shot to standard error; returns 2.
int ShotUsage(const QString& problem = QString())
{
    if (!problem.isEmpty())
        Err() << "tvptool dialog-shot: " << problem << "\n";
    Err() << "usage:\n"
             "  tvptool dialog-shot dealer|project-options|line-prices|pixmap|order --folder DIR --out OUTDIR\n"
             "                      [--project FILE] [--base FILE]\n"
             "      draws the dialog over the program folder DIR without a display, one PNG per tab, into\n"
             "      OUTDIR: the dealer data of DIR/dealer.info, the project options of --project (default\n"
             "      DIR/Examples/demo.tvp), the line prices of the catalogue --base (default DIR/demo.base),\n"
             "      the picture chooser with the dealer's logo, the order form of --project over --base\n";
    return 2;
}

} // namespace

// Lets pending events run so that layout and painting catch up, then grabs the widget and writes
// it as a PNG. On success the path goes to standard output and true is returned; on failure the
// saver's message goes to standard error and false is returned.
bool SaveShot(QWidget* widget, const QString& path)
{
    QApplication::processEvents();
    QString error;
    if (!tvp::SaveImageFile(widget->grab().toImage(), path, "PNG", &error)) {
        Err() << "tvptool dialog-shot: " << error << "\n";
        return false;
    }
    Out() << path << "\n";
    return true;
}

namespace {

// Every tab of the dialog's tab widget, each as its own picture.
bool SaveTabs(QDialog* dialog, QTabWidget* tabs, const QString& outDir, const QString& kind)
{
    // Shown first so that each page is laid out as it is made current and grabbed.
    dialog->show();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // The name is the kind, the one-based tab number and the page's object name; for kind
        // dealer, a second page named pageA gives dealer-2-pageA.png.
        const QString name = QStringLiteral("%1-%2-%3.png").arg(kind).arg(i + 1).arg(tabs->widget(i)->objectName());
        // Stops at the first picture that cannot be written; the tabs after it are not drawn.
        if (!SaveShot(dialog, QDir(outDir).filePath(name)))
            return false;
    }
    return true;
}

// Reads DealerData::FileName in the folder. When that fails it warns and hands back a new
// parentless tree named DealerData::Dealer, so callers always get a non-null tree.
std::unique_ptr<ValDir> LoadDealer(const QString& folder)
{
    std::unique_ptr<ValDir> dealer(LoadDealerFile(QDir(folder).filePath(DealerData::FileName)));
    if (!dealer) {
        Err() << "tvptool dialog-shot: no dealer data in " << folder << ", the dialog shows an empty one\n";
        dealer = std::make_unique<ValDir>(nullptr, DealerData::Dealer);
    }
    return dealer;
}

} // namespace

// Accepts only "show FILE". No arguments print the bare usage; anything else prints the usage with
// a complaint.
int RunDealerCommand(const QStringList& args)
{
    if (args.size() != 2 || args.at(0) != QLatin1String("show"))
        return DealerUsage(args.isEmpty() ? QString() : QStringLiteral("unexpected arguments"));
    return DealerShow(args.at(1));
}

// Returns 2 on misuse, 1 when a folder, project, catalogue or picture fails, and 0 when every
// picture is written.
int RunDialogShotCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString folder, outDir, project, base;
    // TakeOption removes each option it finds from args and fails only when an option lacks its
    // value. Afterwards args must hold just the dialog's name.
    if (!TakeOption(args, QStringLiteral("--folder"), &folder) || !TakeOption(args, QStringLiteral("--out"), &outDir)
        || !TakeOption(args, QStringLiteral("--project"), &project) || !TakeOption(args, QStringLiteral("--base"), &base))
        return ShotUsage(QStringLiteral("an option lacks its value"));
    if (args.size() != 1 || folder.isEmpty() || outDir.isEmpty())
        return ShotUsage(args.isEmpty() ? QString() : QStringLiteral("one dialog, --folder and --out are needed"));
    const QString kind = args.at(0);
    // Made absolute before the current folder changes, so relative paths given on the command line
    // still point to the same places.
    folder = QFileInfo(folder).absoluteFilePath();
    outDir = QFileInfo(outDir).absoluteFilePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(outDir)) {
        Err() << "tvptool dialog-shot: cannot make " << outDir << "\n";
        return 1;
    }
    // The dialogs read their lists and report types relative to the program folder.
    if (!QDir::setCurrent(folder)) {
        Err() << "tvptool dialog-shot: no folder " << folder << "\n";
        return 1;
    }
    // Kept with a trailing slash, so names can be appended to it directly.
    g_programFolder = folder + QLatin1Char('/');
    // The demo's project and catalogue unless others are named.
    if (project.isEmpty())
        project = QDir(folder).filePath(QStringLiteral("Examples/demo.tvp"));
    if (base.isEmpty())
        base = QDir(folder).filePath(QStringLiteral("demo.base"));

    if (kind == QLatin1String("dealer")) {
        const std::unique_ptr<ValDir> dealer = LoadDealer(folder);
        DealerInfoDialog dialog(nullptr, dealer.get(), false);
        return SaveTabs(&dialog, Child<QTabWidget>(&dialog, "tabWidget"), outDir, kind) ? 0 : 1;
    }
    if (kind == QLatin1String("project-options")) {
        const std::unique_ptr<ValDir> root(ProjectFile::Load(project));
        if (!root) {
            Err() << "tvptool dialog-shot: cannot read the project " << project << "\n";
            return 1;
        }
        // A project without an Options folder gets a new empty one under its root, so the dialog
        // always has a folder to show.
        ValDir* options = root->FindDir(QStringLiteral("Options"));
        if (!options)
            options = root->NewDir(QStringLiteral("Options"));
        ProjectOptionsDialog dialog(nullptr, options);
        return SaveTabs(&dialog, Child<QTabWidget>(&dialog, "tabWidget"), outDir, kind) ? 0 : 1;
    }
    if (kind == QLatin1String("line-prices")) {
        ValDir* modules = nullptr;
        // LoadCatalogue is given the command's name for its messages and fills modules; a null
        // catalogue ends the command with 1.
        const std::shared_ptr<Base> catalogue = LoadCatalogue(base, QStringLiteral("tvptool dialog-shot"), &modules);
        if (!catalogue)
            return 1;
        // Building the browser tree registers the modules, and with them the furniture lines.
        const auto tree = CatalogueFolder::Load(modules);
        const std::unique_ptr<ValDir> dealer = LoadDealer(folder);
        // The dialog lives in its own block so that it is destroyed before ResetCatalogueState
        // clears the state it was built over.
        bool saved = false;
        {
            LinePricesDialog dialog(nullptr, dealer.get());
            dialog.show();
            saved = SaveShot(&dialog, QDir(outDir).filePath(QStringLiteral("line-prices.png")));
        }
        ResetCatalogueState();
        return saved ? 0 : 1;
    }
    if (kind == QLatin1String("order")) {
        // ShotOrderForm opens the project over the catalogue itself and returns the command's
        // code.
        return ShotOrderForm(base, project, QDir(outDir).filePath(QStringLiteral("order.png")));
    }
    if (kind == QLatin1String("pixmap")) {
        const std::unique_ptr<ValDir> dealer = LoadDealer(folder);
        QPixmap logo;
        // Without a logo, or with bytes that are not a PNG, the pixmap stays null and the chooser
        // is drawn without a picture.
        logo.loadFromData(dealer->GetBinary(DealerData::dealerLogo), "PNG");
        ChoosePixmapDialog dialog(nullptr, logo);
        dialog.show();
        return SaveShot(&dialog, QDir(outDir).filePath(QStringLiteral("pixmap.png"))) ? 0 : 1;
    }
    // Reached by any dialog name other than the five above.
    return ShotUsage(QStringLiteral("unknown dialog \"%1\"").arg(kind));
}
