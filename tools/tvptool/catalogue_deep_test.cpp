/*
 * Runs the catalogue's deep test from the command line. RunCatalogueDeepTest reads BASE and an
 * optional --log. RunOn then loads the catalogue, its materials and its folder tree, and calls the
 * deep test inside one log group. With --log, a LogWidget writing to the given file is made the
 * global tvplog for the run and destroyed before the file's absolute path is printed. After the
 * test, RunOn clears the module registries and then deletes all materials.
 */
#include "catalogue_verbs.h"
#include "tool_io.h"

#include "base.h"
#include "base_diagnostics.h"
#include "catalogue_folder.h"
#include "log.h"
#include "log_widget.h"
#include "material.h"
#include "module.h"
#include "valdir.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <memory>

namespace {

int CatalogueDeepTestUsage()
{
    Err() << "usage: tvptool catalogue deep-test BASE [--log FILE]\n"
             "  runs the catalogue's deep test; its findings go to standard error, or with --log\n"
             "  the whole log as the program writes it to FILE, whose path is printed\n";
    // Exit code 2 is the usage error of every subcommand.
    return 2;
}

// Opens the catalogue as the main window does, as far as the deep test needs it: the materials
// and the folder tree, which creates every module.
int RunOn(const QString& path)
{
    const std::shared_ptr<Base> base = Base::Load(path);
    // A null base means the load failed; no materials or modules exist yet, so returning 1 leaves
    // nothing to clear.
    if (!base) {
        Err() << "tvptool: cannot open the catalogue " << path << '\n';
        return 1;
    }
    ValDir* root = base->GetValDir();
    ValDir* modules = root->FindDir(QStringLiteral("modules"));
    // Without modules there is nothing to test: the error goes to the program's log and to
    // standard error, before any material is loaded.
    if (!modules) {
        tvp::LogError(QObject::tr("В базе нет папки modules"));
        Err() << "tvptool: the catalogue has no folder \"modules\"\n";
        return 1;
    }
    // Missing materials only log an error; the deep test still runs on the modules.
    if (ValDir* materials = root->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);
    else
        tvp::LogError(QObject::tr("В базе нет папки materials"));

    {
        // The tree lives only in this block, so it is destroyed before the registries are cleared
        // below.
        const std::unique_ptr<CatalogueFolder> tree = CatalogueFolder::Load(modules);
        tvp::LogBeginGroup(QObject::tr("Deep base test"));
        // The deep test gets a null argument; its findings go to the log group opened just above.
        BaseDiagnostics::DeepBaseTest(nullptr);
        tvp::LogEndGroup();
    }
    Module::ClearRegistries();
    Material::DeleteAll();
    return 0;
}

} // namespace

int RunCatalogueDeepTest(const QStringList& args)
{
    QStringList rest = args;
    QString logPath;
    if (!TakeOption(rest, QStringLiteral("--log"), &logPath) || rest.size() != 1
        || rest.at(0).startsWith(QLatin1String("--")))
        return CatalogueDeepTestUsage();
    // Without --log no widget is installed, and the findings reach standard error as the usage
    // text says.
    if (logPath.isEmpty())
        return RunOn(rest.at(0));

    // Asked for: the log window's file, groups and all, where the caller said.
    logPath = QFileInfo(logPath).absoluteFilePath();
    auto log = std::make_unique<LogWidget>(nullptr, logPath);
    // Installed before RunOn so everything the deep test logs goes through this widget into the
    // file.
    tvplog = log.get();
    const int rc = RunOn(rest.at(0));
    // The widget is destroyed before its path is printed.
    log.reset();
    Out() << QDir::toNativeSeparators(logPath) << '\n';
    Out().flush();
    return rc;
}
