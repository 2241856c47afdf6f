// "tvptool order send" and "tvptool order document": the order upload and the printed order of
// the order dialog, without the dialog.

#include "commands.h"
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
#include "def_room.h"
#include "delivery_and_assembling_form.h"
#include "document_template.h"
#include "geometry_state.h"
#include "mat_config.h"
#include "material.h"
#include "module_instance.h"
#include "order_uploader.h"
#include "paged_document.h"
#include "program_document.h"
#include "scene_state.h"
#include "send_order_dialog.h"
#include "valdir.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>

#include <memory>

void PrintOrderSendUsage()
{
    Err() << "usage: tvptool order send PROJECT --server HOST[:PORT] [--user U] [--folder DIR] [--tls required|off]\n"
             "         [--ca FILE]\n"
             "  uploads the project as an order, as the order dialog does, and prints each step; the\n"
             "  password comes from TVPTOOL_ORDERS_PASSWORD. Exit 0 only when the server took the whole file.\n"
             "  TLS is required unless --tls off is given; --ca names the certificate to trust.\n";
}

void PrintOrderDocumentUsage()
{
    Err() << "usage: tvptool order document BASE PROJECT [--shot PNG] --out FILE.pdf\n"
             "  writes the printed delivery-and-assembling order of the project (landscape A4), from the\n"
             "  template \"templates/DAO.template.html\" beside BASE; the furniture priced with the line\n"
             "  coefficients of the dealer.info beside BASE, as the program prices it; --shot names the\n"
             "  room's picture\n";
}

namespace {

int SendUsage()
{
    PrintOrderSendUsage();
    return 2;
}

int DocumentUsage()
{
    PrintOrderDocumentUsage();
    return 2;
}

} // namespace

int RunOrderSendCommand(const QStringList& arguments)
{
    // TakeOption removes each option it finds, together with its value, from this copy, so
    // whatever remains must be the single project path.
    QStringList args = arguments;
    // Defaults when an option is not given: user "orders", start folder "http", TLS required, and
    // no CA file.
    QString server, user = QStringLiteral("orders"), folder = QStringLiteral("http"), tls = QStringLiteral("required"), ca;
    if (!TakeOption(args, QStringLiteral("--server"), &server) || !TakeOption(args, QStringLiteral("--user"), &user)
        || !TakeOption(args, QStringLiteral("--folder"), &folder) || !TakeOption(args, QStringLiteral("--tls"), &tls)
        || !TakeOption(args, QStringLiteral("--ca"), &ca))
        return SendUsage();
    // An unknown option stays in args and is refused here, because it starts with "--" or makes
    // more than one argument; --server is mandatory and --tls accepts only "required" or "off".
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")) || server.isEmpty()
        || (tls != QLatin1String("required") && tls != QLatin1String("off")))
        return SendUsage();
    // The unique_ptr frees the loaded project on every return below.
    const std::unique_ptr<ValDir> project(ProjectFile::Load(args.first()));
    if (!project) {
        Err() << "tvptool order send: cannot read the project " << args.first() << '\n';
        return 1;
    }
    QByteArray order;
    {
        // The inner scope ends the buffer's life before order is handed to the uploader.
        QBuffer buffer(&order);
        if (!DDValFile::Save(&buffer, QStringLiteral("scene"), project.get())) {
            Err() << "tvptool order send: cannot write the project\n";
            return 1;
        }
    }
    FtpAccount account;
    account.host = server;
    account.userName = user;
    // When the variable is unset the password is an empty string; nothing here refuses that.
    account.password = qEnvironmentVariable("TVPTOOL_ORDERS_PASSWORD");
    account.startDir = folder;
    // Any value other than "required" can only be "off" here, so that gives false.
    account.tlsRequired = tls == QLatin1String("required");
    account.certificateFile = ca;
    OrderUploader uploader;
    // Each text once, as the dialog's status line shows them in turn.
    QString lastLine;
    // Empty texts are never printed but still become lastLine, so status "A", then "", then "A"
    // prints "A" twice, while "A" followed by "A" prints it once.
    const auto print = [&lastLine](const QString& text) {
        if (!text.isEmpty() && text != lastLine)
            Out() << text << Qt::endl;
        lastLine = text;
    };
    QObject::connect(&uploader, &OrderUploader::statusChanged, print);
    qint64 lastShown = -1;
    // Only completed counts are printed: for a total of 500, reports of 0 and 250 are silent, 500
    // prints once, and a second report of 500 is ignored through lastShown.
    QObject::connect(&uploader, &OrderUploader::progressChanged, [&lastShown](qint64 done, qint64 total) {
        if (done == total && done != lastShown) {
            lastShown = done;
            Out() << OrderUploader::ProgressText(done, total) << Qt::endl;
        }
    });
    // A new remote name is made for each run and is shown only on success.
    const QString name = OrderUploader::NewRemoteName();
    QEventLoop loop;
    QObject::connect(&uploader, &OrderUploader::finished, &loop, &QEventLoop::quit);
    // The loop waits only when Start succeeded and the upload is still running, so a failed or
    // already finished start never leaves exec waiting for a signal.
    if (uploader.Start(account, ProgramTransferLimits().orderUpload, order, name) &&
        uploader.IsRunning())
        loop.exec();
    // Any outcome other than Sent, including a start that failed, gives exit code 1.
    const bool sent = uploader.GetOutcome() == OrderUploader::Outcome::Sent;
    if (sent)
        Out() << "uploaded " << name << " (" << order.size() << " bytes)" << Qt::endl;
    return sent ? 0 : 1;
}

int RunOrderDocumentCommand(const QStringList& arguments)
{
    QStringList args = arguments;
    QString out, shotPath;
    // --out is required and --shot is optional; exactly BASE and PROJECT must remain.
    if (!TakeOption(args, QStringLiteral("--out"), &out) || !TakeOption(args, QStringLiteral("--shot"), &shotPath)
        || out.isEmpty() || args.size() != 2)
        return DocumentUsage();
    const QString Who = QStringLiteral("tvptool order document");
    QImage shot;
    // Without --shot the picture stays a null QImage and is passed as is to MakeOrderDocument.
    if (!shotPath.isEmpty() && !shot.load(shotPath)) {
        Err() << Who << ": cannot read the picture " << shotPath << '\n';
        return 1;
    }
    const QString basePath = args.at(0);
    ValDir* modules = nullptr;
    // LoadCatalogue already prints a reason when the "modules" folder is missing; the line below
    // is printed in addition.
    const std::shared_ptr<Base> base = LoadCatalogue(basePath, Who, &modules);
    if (!base) {
        Err() << Who << ": cannot open the catalogue " << basePath << '\n';
        return 1;
    }
    const std::unique_ptr<ValDir> project(ProjectFile::Load(args.at(1)));
    // A project without an "Instances" folder is refused before any scene is built.
    if (!project || !project->FindDir(QStringLiteral("Instances"))) {
        Err() << Who << ": cannot read the placed modules of the project " << args.at(1) << '\n';
        // The catalogue is already loaded here, so its shared state is reset just as on the normal
        // exit.
        ResetCatalogueState();
        ResetGeometryState();
        return 1;
    }
    int rc = 0;
    {
        // Materials, the module tree and the material configurations are all loaded before
        // ReadInstances builds the scene.
        ValDir* root = base->GetValDir();
        if (ValDir* materials = root->FindDir(QStringLiteral("materials")))
            Material::LoadAll(materials);
        auto tree = CatalogueFolder::Load(modules);
        if (const ValDir* matConfigs = root->FindDir(QStringLiteral("matconfigs")))
            MatConfig::LoadAll(matConfigs);
        SceneManager scene;
        ProjectScene::ReadInstances(scene, project.get());
        DefaultRoom room(&scene);
        if (ValDir* roomFolder = project->FindDir(QStringLiteral("Room")))
            room.Load(roomFolder);
        // The furniture is priced with the dealer's line coefficients, as the program prices it.
        if (!ReadToolDealer(ProgramDealerPath(basePath, QString()), Who))
            rc = 1;
        if (rc == 0) {
            DeliveryAndAssemblingForm form(nullptr, scene, project.get());
            // The template is looked up relative to the folder that holds BASE, not the working
            // directory.
            const QString templatePath
                = tvp::DocumentTemplatePath(QStringLiteral("DAO.template.html"), QFileInfo(basePath).absolutePath());
            QString error;
            const auto document = SendOrderDialog::MakeOrderDocument(form, project.get(), shot, templatePath, &error);
            // Laid out as the program's print preview lays it out: the whole sheet, 1 cm margins.
            QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
            layout.setMode(QPageLayout::FullPageMode);
            // A null document means the template failed, and error holds why.
            if (!document) {
                Err() << Who << ": cannot read the order template " << templatePath << ": " << error << '\n';
                rc = 1;
            } else {
                ProgramPagedDocument pages(document);
                if (!tvp::LayOutAndWritePdf(pages, out, layout, &error)) {
                    Err() << Who << ": cannot write " << out << ": " << error << '\n';
                    rc = 1;
                }
            }
        }
        // The inner block destroys the scene, the room and the form before the global catalogue
        // and geometry state is reset below; the scene is cleared and the tree released first.
        scene.Clear();
        ResetSceneState();
        tree.reset();
    }
    ResetCatalogueState();
    ResetGeometryState();
    return rc;
}
