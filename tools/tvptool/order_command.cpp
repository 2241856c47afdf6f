/*
 * Serves the order command's costs verb and draws the order form's picture. Both open a project's
 * scene over a catalogue with the dealer data, build the delivery and assembling form over it, and
 * read the results from that form. PrintCosts takes the figures from the form's pricing and costs,
 * and the texts and units from its widgets by object name, so the printout follows what the form
 * shows. The send and document verbs are handed on before any option is parsed.
 */
#include "commands.h"
#include "scene_manager.h"
#include "tool_io.h"
#include "tool_scene.h"

#include "ddval_file.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "def_room.h"
#include "delivery_and_assembling_form.h"
#include "document_template.h"
#include "file_error_cause.h"
#include "send_order_dialog.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

using tvp::Child;

namespace {

// Prefix of the costs verb's messages; the order form's shot uses its own.
const QString Who = QStringLiteral("tvptool order costs");

int OrderUsage()
{
    Err() << "usage: tvptool order costs|send|document ...\n"
             "       tvptool order costs BASE PROJECT [--dealer FILE] [--html OUT]\n"
             "  prices the delivery, lifting and assembling of the order stored in the project as the\n"
             "  order form does: the gross cost of the furniture over the catalogue BASE, every price,\n"
             "  cost and total, the furniture priced as the program prices it, with the line coefficients\n"
             "  of the dealer data file (--dealer, else the dealer.info beside BASE). --dealer also\n"
             "  replaces the project's copy;\n"
             "  --html writes the filled order document, from the template \"templates/DAO.template.html\"\n"
             "  beside BASE\n";
    PrintOrderSendUsage();
    PrintOrderDocumentUsage();
    return 2;
}

// Prints in the order the form lays out its sections: furniture, delivery, lifting, assembling
// with services, then the totals.
void PrintCosts(const DeliveryAndAssemblingForm& form)
{
    const orders::OrderCosts& c = form.GetCosts();
    const orders::OrderPricing& pricing = form.GetPricing();
    // An amount made from a dealer constant that is not set is not priced: the form names them.
    const auto money = [](double v) { return std::isnan(v) ? QStringLiteral("not priced") : tvp::MoneyToText(v); };
    // What the form shows, by the widgets' names: each figure with the unit beside it.
    const auto chosen
        = [&form](const char* box) { return DeliveryAndAssemblingForm::ChosenText(Child<QComboBox>(&form, box)); };
    const auto label = [&form](const char* name) { return Child<QLabel>(&form, name)->text(); };
    const auto withUnit
        = [&label](const char* value, const char* unit) { return label(value) + QLatin1Char(' ') + label(unit); };
    // The floor count is read once, from the form's first floor label, and appears in both the
    // lifting line and the per-floor products.
    const QString floors = label("floorNumberLabel1");
    // A carrying type only once one is chosen: the first item just asks for a choice.
    const QString carry = chosen("deliveryFromCarToEntranceBox");
    // The rise and lift type join the lifting line only when chosen, and the floors always; with a
    // rise chosen and no lift type, the line is the rise's text, a comma and the floor count.
    QStringList lifting;
    for (const QString& part : { chosen("riseBox"), chosen("elevatorTypeBox") }) {
        if (!part.isEmpty())
            lifting << part;
    }
    lifting << floors;
    // The form's note of unset dealer constants, printed first and only when the label exists and
    // is not hidden.
    if (const auto* unset = form.findChild<QLabel*>(QStringLiteral("unsetConstantsLabel")); unset && !unset->isHidden())
        Out() << unset->text() << '\n';
    Out() << "furniture before discount: " << money(pricing.grossCost) << '\n';
    // The discount only when the form shows its row.
    if (!Child<QLabel>(&form, "discountLabel")->isHidden()) {
        // The discount amount is the gross cost less the furniture cost to pay.
        Out() << "discount: " << tvp::PercentToShownText(pricing.discount) << " = "
              << money(pricing.grossCost - pricing.furnitureCost) << '\n';
    }
    Out() << "furniture to pay: " << money(pricing.furnitureCost) << '\n'
          << "delivery: " << chosen("deliveryBox") << '\n';
    // A delivery's own fees only where the form asks for them: a pick-up is not delivered.
    if (c.charged.delivery) {
        Out() << "  price in the city: " << withUnit("deliveryCostLabel", "deliveryCostUnitLabel") << '\n'
              << "  outside the city: " << withUnit("suburbDeliveryPriceLabel", "label_11") << " × "
              << Child<QDoubleSpinBox>(&form, "kilometersBox")->text() << " = " << money(c.suburbDeliveryCost) << '\n'
              << "  carrying from the car"
              << (carry.isEmpty() ? QString() : QStringLiteral(" (") + carry + QLatin1Char(')')) << ": "
              << label("deliveryFromCarToEntrancePriceLabel") << " = " << money(c.carToEntranceCost) << '\n';
    }
    Out() << "  total: " << money(c.deliveryTotal) << '\n'
          << "lifting: " << lifting.join(QStringLiteral(", ")) << '\n'
          << "  without a lift: " << label("riseWithoutElevatorPriceLabel") << " × " << floors << " = "
          << money(c.riseWithoutElevatorCost) << '\n'
          << "  elements: " << Child<QSpinBox>(&form, "boxNumberBox")->text() << " × "
          << withUnit("riseOfBigBoxesPriceLabel", "label_52") << " × " << floors << " = " << money(c.riseOfBigBoxesCost)
          << '\n'
          << "  one floor: " << label("riseOneFloorPriceLabel") << " = " << money(c.riseOneFloorCost) << '\n'
          << "  total: " << money(c.riseTotal) << '\n'
          << "assembling: " << chosen("assemblingBox") << '\n'
          << "  price: " << withUnit("assemblingPriceLabel", "label_7") << '\n';
    // The out-of-city assembling line appears only when the costs say that fee is charged.
    if (c.charged.outOfCityAssembling) {
        Out() << "  outside the city: " << label("outCityAssemblingPriceLabel") << " = "
              << money(c.outCityAssemblingCost) << '\n';
    }
    // Each service with its own cost, as the form's table shows it.
    const QTableWidget* table = Child<QTableWidget>(&form, "assemblingServicesWidget");
    // One line per service row, from the first four columns as the form fills them: the first
    // three as a product, the fourth as its result.
    for (int row = 0; row < table->rowCount(); ++row) {
        Out() << "  service " << table->item(row, 0)->text() << ": " << table->item(row, 1)->text() << " × "
              << table->item(row, 2)->text() << " = " << table->item(row, 3)->text() << '\n';
    }
    Out() << "  extra services: " << money(form.GetServicesTotal()) << '\n'
          << "  total: " << money(c.assemblingTotal) << '\n'
          << "delivery, lifting and assembling: " << money(c.totalCost) << '\n'
          << "furniture and services to pay: " << money(form.GetOrderTotal()) << '\n';
}

// The project's scene over the catalogue, its furniture priced with the dealer's line
// coefficients as the program prices it; the dealer data at dealerPath (when given) replace the
// project's copy. False, told on standard error, when something cannot be read.
bool OpenOrderScene(ToolScene& scene, const QString& basePath, const QString& projectPath, const QString& dealerPath,
    const QString& who)
{
    // The given dealer file is read first, so an unreadable one ends with false before the scene
    // is opened.
    std::unique_ptr<ValDir> dealer;
    if (!dealerPath.isEmpty()) {
        dealer.reset(LoadDealerFile(dealerPath));
        if (!dealer) {
            Err() << who << ": cannot read the dealer data " << dealerPath << '\n';
            return false;
        }
    }
    // Opening the scene and reading the dealer the program prices with must both succeed.
    // ProgramDealerPath picks dealerPath when it is given, and otherwise, per the usage, the
    // dealer.info beside the base.
    if (scene.Open(basePath, projectPath, who) != 0 || !ReadToolDealer(ProgramDealerPath(basePath, dealerPath), who))
        return false;
    ValDir* project = scene.Project();
    if (dealer) {
        // The project's own dealer folder is deleted and replaced by a clone of the given tree
        // renamed to the dealer folder's name, so the form and the document read the given data.
        delete project->FindDir(QString(DealerData::Dealer));
        dealer->Clone(project)->SetName(QString(DealerData::Dealer));
    } else if (!project->FindDir(QString(DealerData::Dealer))) {
        // Only a warning: the project still opens, and its prices come out as 0.
        Err() << who << ": the project has no dealer data; every price is 0\n";
    }
    return true;
}

} // namespace

// Opens the scene with the project's own dealer data, builds the form over a default room and
// writes its picture; 1 on any failure, else 0.
int ShotOrderForm(const QString& basePath, const QString& projectPath, const QString& outPath)
{
    const QString who = QStringLiteral("tvptool dialog-shot order");
    ToolScene scene;
    if (!OpenOrderScene(scene, basePath, projectPath, QString(), who))
        return 1;
    // The room is loaded into the scene before the form is built over it.
    DefaultRoom room(&scene.Scene());
    scene.LoadRoom(room);
    DeliveryAndAssemblingForm form(nullptr, scene.Scene(), scene.Project());
    // The whole form at the narrowest width the order dialog gives it, as tall as its rows need.
    form.show();
    QApplication::processEvents();
    const QSize least = form.minimumSizeHint();
    // The width is kept at its minimum, and the height is the larger of the minimum and the
    // preferred one. A minimum of 400×300 and a preferred size of 520×640 give 400×640.
    form.resize(least.width(), std::max(least.height(), form.sizeHint().height()));
    return SaveShot(&form, outPath) ? 0 : 1;
}

// "send" and "document" are handed on with the rest of the arguments; anything else is parsed as
// "costs BASE PROJECT".
int RunOrderCommand(const QStringList& arguments)
{
    if (arguments.value(0) == QLatin1String("send"))
        return RunOrderSendCommand(arguments.mid(1));
    if (arguments.value(0) == QLatin1String("document"))
        return RunOrderDocumentCommand(arguments.mid(1));
    QStringList args = arguments;
    QString dealerPath, htmlPath;
    if (!TakeOption(args, QStringLiteral("--dealer"), &dealerPath) || !TakeOption(args, QStringLiteral("--html"), &htmlPath))
        return OrderUsage();
    if (args.size() != 3 || args.at(0) != QLatin1String("costs"))
        return OrderUsage();
    // Once the known options are taken, anything left that starts with "--" is an unknown option.
    for (const QString& arg : std::as_const(args)) {
        if (arg.startsWith(QLatin1String("--")))
            return OrderUsage();
    }
    const QString basePath = args.at(1);
    const QString projectPath = args.at(2);

    ToolScene scene;
    if (!OpenOrderScene(scene, basePath, projectPath, dealerPath, Who))
        return 1;
    ValDir* project = scene.Project();

    int rc = 0;
    DefaultRoom room(&scene.Scene());
    scene.LoadRoom(room);
    {
        // The form lives in its own block so that it is destroyed before the room and the scene it
        // was built over.
        DeliveryAndAssemblingForm form(nullptr, scene.Scene(), project);
        PrintCosts(form);
        if (!htmlPath.isEmpty()) {
            const QString templatePath
                = tvp::DocumentTemplatePath(QStringLiteral("DAO.template.html"), QFileInfo(basePath).absolutePath());
            QString cause;
            // An empty image is passed for the picture. A null string means the template could not
            // be read, with cause saying why.
            const QString html = SendOrderDialog::MakeOrderHtml(form, project, QImage(), templatePath, &cause);
            if (html.isNull()) {
                Err() << Who << ": cannot read the order template " << templatePath << ": " << cause << '\n';
                rc = 1;
            } else if (!tvp::SaveFile(htmlPath, html.toUtf8(), &cause)) {
                Err() << Who << ": cannot write " << htmlPath << ": " << cause << '\n';
                rc = 1;
            }
        }
    }
    Out().flush();
    return rc;
}

