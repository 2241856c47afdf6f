#include "catalogue_verbs.h"
#include "tool_io.h"

#include "base.h"
#include "base_diagnostics.h"
#include "base_tree_item.h"
#include "log.h"
#include "log_widget.h"
#include "material.h"
#include "module.h"
#include "program_globals.h"
#include "valdir.h"

#include <QDir>
#include <QObject>

#include <memory>

namespace {

int Usage()
{
    Err() << "usage: tvptool catalogue deep-test BASE\n"
             "  runs the catalogue's deep test and prints the path of its log under ./logs/\n";
    return 2;
}

// Opens the catalogue as the main window does, as far as the deep test needs it: the materials
// and the folder tree, which creates every module.
int RunOn(const QString& path)
{
    const std::shared_ptr<Base> base = Base::Load(path);
    if (!base) {
        Err() << "tvptool: cannot open the catalogue " << path << '\n';
        return 1;
    }
    ValDir* root = base->GetValDir();
    ValDir* modules = root->FindDir(QStringLiteral("modules"));
    if (!modules) {
        tvp::LogError(QObject::tr("В базе нет папки modules"));
        Err() << "tvptool: the catalogue has no folder \"modules\"\n";
        return 1;
    }
    if (ValDir* materials = root->FindDir(QStringLiteral("materials")))
        Material::LoadAll(materials);
    else
        tvp::LogError(QObject::tr("В базе нет папки materials"));

    {
        const std::unique_ptr<BaseTreeItem> tree
            = std::make_unique<BaseTreeItem>(static_cast<QTreeWidget*>(nullptr), modules);
        tvp::LogBeginGroup(QObject::tr("Deep base test"));
        BaseDiagnostics::DeepBaseTest();
        tvp::LogEndGroup();
    }
    Module::ClearRegistries();
    Material::DeleteAll();
    return 0;
}

} // namespace

int RunCatalogueDeepTest(const QStringList& args)
{
    if (args.size() != 1 || args.at(0).startsWith(QLatin1String("--")))
        return Usage();

    // The log goes where the program would put it, with the current folder as program folder.
    g_programFolder = QDir::currentPath() + QLatin1Char('/');
    auto log = std::make_unique<LogWidget>();
    tvplog = log.get();
    const QString logPath = log->GetFilePath();

    const int rc = RunOn(args.at(0));
    log.reset();
    Out() << QDir::toNativeSeparators(logPath) << '\n';
    Out().flush();
    return rc;
}
