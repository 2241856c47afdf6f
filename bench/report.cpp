// Time of the report of a furnished room: 200 top-level modules with 10 basic items each, every
// basic item of 40 colour configurations. Half the modules are cabinets with ten parts in their
// slots, each part in a colour of its own; the other half are sets, basic items themselves, whose
// catalogue configuration mounts nine parts that come free with them. Measured: the current
// configurations matched, the basic items collected, gifts found, rows merged and sorted, then
// the price settings and the total with the discount. Goal: under 25 ms. Run by hand (offscreen
// is enough):
//   report [--modules N] [--runs N]
//
// The catalogue is built in memory without meshes. The log window is present, as in the program:
// what the report logs costs its time and lands in the log file, whose growth is shown.

#include "bench_support.h"
#include "catalogue_fixture.h"

#include "log_widget.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "report_data.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "valdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

constexpr int Colours = 40;
constexpr int PartsPerCabinet = 10;
constexpr int PartsPerSet = PartsPerCabinet - 1;

QString Colour(int n)
{
    return QStringLiteral("c%1").arg(n % Colours, 2, 10, QLatin1Char('0'));
}

QString Material(int n)
{
    return QStringLiteral("M%1").arg(n % Colours, 2, 10, QLatin1Char('0'));
}

QString PartEntry(int k)
{
    return QStringLiteral("Part%1").arg(k);
}

// A configuration in the catalogue's form: 8-bit texts.
ValDir* AddConfigTree(ValDir* moduleEntry, const QString& name, const QString& material, int parts, int partColour)
{
    ValDir* config = fixture::AddConfig(moduleEntry, name, false);
    fixture::SetText(config->FindDir(QStringLiteral("MatGroups")), QStringLiteral("Body"), material);
    ValDir* children = config->NewDir(QStringLiteral("Children"));
    for (int k = 0; k < parts; ++k) {
        const QString slot = QStringLiteral("s%1").arg(k);
        fixture::SetText(config->FindDir(QStringLiteral("Slots")), slot, PartEntry(k));
        ValDir* child = children->NewDir(slot);
        child->NewDir(QStringLiteral("Slots"));
        fixture::SetText(child->NewDir(QStringLiteral("MatGroups")), QStringLiteral("Body"), Material(partColour));
        child->NewDir(QStringLiteral("Children"));
    }
    return config;
}

ValDir* AddBenchModule(ValDir* folder, const QString& entry, const QString& code, int slotCount)
{
    ValDir* module = fixture::AddModule(
        folder, entry + QStringLiteral(".module"), code, QStringLiteral("Мебель"), QStringLiteral("Изделие ") + entry);
    ValDir* properties = module->FindDir(QStringLiteral("Properties"));
    properties->SetFloat(QStringLiteral("width"), 600.0f);
    properties->SetFloat(QStringLiteral("height"), 720.0f);
    properties->SetFloat(QStringLiteral("depth"), 560.0f);
    fixture::SetBox(module, Box(Vec3(0, 0, 0), Vec3(0.6f, 0.56f, 0.72f)));
    ValDir* available = module->FindDir(QStringLiteral("MatGroups"))
                            ->NewDir(QStringLiteral("Body"))
                            ->NewDir(QStringLiteral("AviableMaterials"));
    for (int c = 0; c < Colours; ++c)
        fixture::SetText(available, Material(c), Material(c));
    for (int k = 0; k < slotCount; ++k) {
        ValDir* slot = fixture::AddEntry(module->FindDir(QStringLiteral("Slots")), QStringLiteral("s%1").arg(k));
        fixture::SetText(slot, QStringLiteral("m_moduleGroup"), QStringLiteral("Parts"));
        slot->SetBinary(QStringLiteral("m_positions[0]"), fixture::PackFloats({ 0, 0, 0, 0, 0, 0, 1 }));
    }
    if (!code.isEmpty()) {
        ValDir* costs = properties->NewDir(QStringLiteral("Costs"));
        ValDir* article = costs->NewDir(code);
        article->SetFloat(QStringLiteral("cost"), 1000.0f + 10.0f * float(slotCount));
        fixture::SetText(article, QStringLiteral("place"), QStringLiteral("\"Корпус\"*1"));
    }
    return module;
}

// The catalogue tree and its modules, alive while it lives.
struct BenchCatalogue
{
    std::unique_ptr<ValDir> root;
    std::vector<std::shared_ptr<Module>> modules;

    BenchCatalogue()
    {
        root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
        ValDir* folder = root->NewDir(QStringLiteral("modules"));
        ValDir* parts = fixture::AddFolder(folder, QStringLiteral("Parts"));
        ValDir* sets = fixture::AddFolder(folder, QStringLiteral("Sets"));
        for (int k = 0; k < PartsPerCabinet; ++k) {
            const QString code = QStringLiteral("P-%1").arg(k);
            ValDir* part = AddBenchModule(parts, PartEntry(k), code, 0);
            for (int c = 0; c < Colours; ++c)
                AddConfigTree(part, code + QLatin1Char('@') + Colour(c), Material(c), 0, 0);
            modules.push_back(
                fixture::MakeModule(part, QStringLiteral("Parts/") + PartEntry(k) + QStringLiteral(".module"), folder));
        }
        ValDir* cabinet = AddBenchModule(sets, QStringLiteral("Cabinet"), QString(), PartsPerCabinet);
        AddConfigTree(cabinet, QStringLiteral("Basic"), Material(0), PartsPerCabinet, 0);
        fixture::SetText(cabinet->FindDir(QStringLiteral("Config")), QStringLiteral("basic"), QStringLiteral("Basic"));
        modules.push_back(fixture::MakeModule(cabinet, QStringLiteral("Sets/Cabinet.module"), folder));
        ValDir* set = AddBenchModule(sets, QStringLiteral("Set"), QStringLiteral("SET"), PartsPerSet);
        for (int c = 0; c < Colours; ++c)
            AddConfigTree(set, QStringLiteral("SET@") + Colour(c), Material(c), PartsPerSet, c);
        modules.push_back(fixture::MakeModule(set, QStringLiteral("Sets/Set.module"), folder));
    }

    ~BenchCatalogue()
    {
        ResetSceneState();
        modules.clear();
        fixture::ResetProgramState();
    }
};

ValDir* FindConfig(const QString& path, const QString& name)
{
    for (const std::shared_ptr<ModuleConfig>& config : Module::GetModule(path)->GetConfigs()) {
        if (config->GetValDir()->GetName() == name)
            return config->GetValDir();
    }
    return nullptr;
}

// Even modules are cabinets whose parts each take another colour, odd ones sets in one colour.
bool Furnish(SceneManager& scene, int count)
{
    const std::shared_ptr<Module> cabinet = Module::GetModule(QStringLiteral("Sets/Cabinet.module"));
    const std::shared_ptr<Module> set = Module::GetModule(QStringLiteral("Sets/Set.module"));
    ValDir* basic = FindConfig(QStringLiteral("Sets/Cabinet.module"), QStringLiteral("Basic"));
    if (!cabinet || !set || !basic)
        return false;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            auto* instance = new ModuleInstance(scene, cabinet, basic, Mat34::Identity);
            int k = 0;
            for (ModuleInstance* part : std::as_const(instance->m_children))
                part->m_matGroups[QStringLiteral("Body")] = Material(i + 7 * k++);
        } else {
            ValDir* config = FindConfig(QStringLiteral("Sets/Set.module"), QStringLiteral("SET@") + Colour(i));
            if (!config)
                return false;
            new ModuleInstance(scene, set, config, Mat34::Identity);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 200, 9 };
    if (!ParseBenchArguments(app.arguments().mid(1), "report", QStringLiteral("--modules"), options))
        return 2;
    const int count = int(options.amount);
    // The log file and soft-check records, should there be any, go to a scratch program folder.
    const std::unique_ptr<QTemporaryDir> folder = MakeBenchProgramFolder(options, QStringLiteral("tvp-report"));
    if (!folder)
        return 1;
    DropQtMessages();

    BenchCatalogue catalogue;
    // After the catalogue: its instances go before the modules they hold.
    SceneManager scene;
    if (!Furnish(scene, count)) {
        QTextStream(stderr) << "cannot furnish the room\n";
        return 1;
    }
    ValDir project(nullptr, QStringLiteral("root"));
    ValDir* dealer = project.NewDir(QStringLiteral("Dealer"));
    dealer->SetInt(QStringLiteral("roundType"), 2);
    project.SetFloat(QStringLiteral("discount"), 5.0f);

    tvplog = new LogWidget;
    const QString logPath = tvplog->GetFilePath();
    const qint64 logStart = QFileInfo(logPath).size();
    std::vector<double> times;
    std::shared_ptr<ReportData> report;
    double total = 0.0;
    for (int run = 0; run < options.runs; ++run) {
        QElapsedTimer t;
        t.start();
        report = ModuleInstance::CollectReportData(scene);
        report->LoadPriceSettings(&project);
        total = report->GetTotalCost(true);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    delete tvplog;
    tvplog = nullptr;
    const qint64 logBytes = QFileInfo(logPath).size() - logStart;
    int basicItems = 0;
    for (const ReportEntry& row : report->m_items)
        basicItems += row.m_quantity;
    for (const ReportEntry& row : report->m_gifts)
        basicItems += row.m_quantity;
    BenchOut() << "report of " << scene.TopLevelInstances().size() << " modules, " << basicItems
               << " basic items: " << report->m_items.size() << " priced rows, " << report->m_gifts.size()
               << " gift rows, total " << tvp::MoneyToText(total) << "; the log window present, "
               << logBytes / options.runs << " bytes of log file per report\n"
               << "median " << QString::number(Median(times), 'f', 2) << " ms, best "
               << QString::number(*std::min_element(times.begin(), times.end()), 'f', 2) << " ms over " << options.runs
               << " runs (goal: under 25 ms)" << Qt::endl;
    return 0;
}
