/*
 * Builds the demo content and writes it into an output folder. That means the catalogue file (the
 * plain one, optionally padded with scaled variants, or the broken one), "content.v",
 * "dealer.info", templates and report types. It also renders a room preview from placed modules.
 * Each writer makes the folder itself and turns a failed save into a message in *error, which is
 * only filled when the caller passed one.
 */
#include "demo_content.h"
#include "demo_report_types.h"
#include "demo_templates.h"

#include "broken_catalogue.h"
#include "catalogue_settings.h"
#include "catalogue_writer.h"
#include "colour_configs.h"
#include "ddval_file.h"
#include "file_error_cause.h"
#include "demo_dealer.h"
#include "demo_materials.h"
#include "demo_modules.h"
#include "scaled_variants.h"
#include "valdir.h"

#include <QBuffer>
#include <QDir>

const char* const DemoContentVersion = "15";

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

namespace {

// QDir::mkpath also succeeds when the folder already exists, so every writer can call this on its
// own.
bool MakeFolder(const QString& outDir, QString* error)
{
    if (QDir().mkpath(outDir))
        return true;
    SetError(error, QStringLiteral("cannot create the folder %1").arg(outDir));
    return false;
}

std::unique_ptr<ValDir> BuildPlainDemoCatalogue(int modules, QString* error)
{
    demo::CatalogueDef catalogue = demo::MakeDemoCatalogue();
    // Variants are added only for a positive count; a failure there leaves its own reason in
    // *error.
    if (modules > 0 && !demo::AddScaledVariants(catalogue, modules, error))
        return nullptr;
    // The description is checked before any tree is built, so an inconsistent catalogue gives null
    // and lists every problem, one per line.
    const QStringList problems = catalogue.Check();
    if (!problems.isEmpty()) {
        SetError(
            error, QStringLiteral("the demo catalogue does not fit together:\n") + problems.join(QLatin1Char('\n')));
        return nullptr;
    }
    auto root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    demo::CatalogueSettings settings;
    settings.version = QStringLiteral("0.1-demo");
    settings.rootName = QStringLiteral("Каталог (демо)");
    settings.entourageLine = demo::DemoEntourageLine();
    settings.lampModule = demo::DemoLampModule();
    // Textures are written before modules and share one TextureSet with the writer, so each
    // picture is drawn and encoded once per run.
    demo::WriteCatalogueSettings(root.get(), settings);
    demo::TextureSet textures;
    demo::WriteTextures(root.get(), textures);
    demo::WriteMaterials(root.get());
    demo::CatalogueWriter(catalogue, textures).WriteModules(root.get());
    demo::WriteColourConfigs(root.get(), demo::DemoColourConfigs());
    return root;
}

} // namespace

QString DemoCatalogueFileName(const DemoOptions& options)
{
    return options.broken ? QStringLiteral("broken.base") : QStringLiteral("demo.base");
}

int DemoModuleCount()
{
    // Builds the whole catalogue description on each call just to count its modules.
    return int(demo::MakeDemoCatalogue().modules.size());
}

std::unique_ptr<ValDir> BuildDemoCatalogue(const DemoOptions& options, QString* error)
{
    if (options.broken)
        return demo::MakeBrokenCatalogue(error);
    return BuildPlainDemoCatalogue(options.modules, error);
}

bool WriteDemoCatalogue(const QString& outDir, const DemoOptions& options, QString* error)
{
    const std::unique_ptr<ValDir> root = BuildDemoCatalogue(options, error);
    // The tree is built before the folder is made, so a catalogue that cannot be built leaves no
    // folder behind; the build has already set the error.
    if (!root || !MakeFolder(outDir, error))
        return false;
    const QString path = QDir(outDir).filePath(DemoCatalogueFileName(options));
    QString cause;
    if (!DDValFile::Save(path, QStringLiteral("tvp_base"), root.get(), &cause)) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, cause));
        return false;
    }
    return true;
}

bool WriteContentVersion(const QString& outDir, QString* error)
{
    if (!MakeFolder(outDir, error))
        return false;
    const QString path = QDir(outDir).filePath(QStringLiteral("content.v"));
    QString cause;
    // The file holds the version followed by a newline, e.g. "15\n".
    if (!tvp::SaveFile(path, QByteArray(DemoContentVersion) + '\n', &cause)) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, cause));
        return false;
    }
    return true;
}

bool WriteDemoDealer(const QString& outDir, QString* error)
{
    if (!MakeFolder(outDir, error))
        return false;
    const std::unique_ptr<ValDir> dealer = demo::BuildDemoDealer();
    const QString path = QDir(outDir).filePath(QStringLiteral("dealer.info"));
    QString cause;
    if (!DDValFile::Save(path, QStringLiteral("dealer"), dealer.get(), &cause)) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, cause));
        return false;
    }
    return true;
}

// The && chain stops at the first writer that fails; files written before it stay on disk.
bool WriteDemoContent(const QString& outDir, const DemoOptions& options, QString* error)
{
    // Later content (templates, report types, tables) joins here.
    return WriteDemoCatalogue(outDir, options, error) && WriteContentVersion(outDir, error)
        && WriteDemoDealer(outDir, error) && WriteDemoTemplates(outDir, error) && WriteDemoReportTypes(outDir, error);
}

QByteArray DemoRoomPreviewPng(const std::vector<DemoPlacement>& placements, int width)
{
    const demo::CatalogueDef catalogue = demo::MakeDemoCatalogue();
    demo::TextureSet textures;
    const demo::CatalogueWriter writer(catalogue, textures);
    std::vector<demo::PlacedBlock> blocks;
    for (const DemoPlacement& placement : placements) {
        const demo::ModuleDef* module = catalogue.FindModule(placement.path);
        // An empty configuration name falls back to the module's basic configuration; a missing
        // module makes config null as well.
        const demo::ConfigDef* config
            = module ? module->FindConfig(placement.config.isEmpty() ? module->basic : placement.config) : nullptr;
        // Any placement without a module, a configuration or a transform makes the whole picture
        // empty rather than being skipped.
        if (!config || !placement.world)
            return QByteArray();
        const std::vector<demo::PlacedBlock> more = writer.Assemble(*module, *config, *placement.world);
        blocks.insert(blocks.end(), more.begin(), more.end());
    }
    // Blocks are drawn together in placement order, by a renderer on the same texture set the
    // writer was built with.
    const QImage picture = demo::PreviewRenderer(textures).Render(blocks, width);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as PNG into the in-memory buffer that fills bytes.
    picture.save(&buffer, "PNG");
    return bytes;
}
