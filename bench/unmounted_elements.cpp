// Time of a configuration that names many elements the catalogue cannot mount: a cabinet whose
// project fills 300,000 slots the module lacks (every other one with a folder of its own), read
// as a project is opened, written back as a save writes it, its file saved and loaded, the
// priced report made of it and a step on it undone, the log window present as in the program.
// Each reading logs one line. Every stage should grow in step with the slots, not with their
// square. With --on-door the slots are the door's, an item the report prices. Run by hand
// (offscreen is enough):
//   QT_QPA_PLATFORM=offscreen unmounted_elements [--slots N] [--runs N] [--on-door]

#include "bench_support.h"
#include "scene_fixture.h"

#include "ddval_file.h"
#include "log_widget.h"
#include "module_instance.h"
#include "project_file.h"
#include "report_data.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "undo.h"
#include "undo_change_config.h"
#include "valdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace {

// The cabinet's "Config" as a project holds it, with count slots the module lacks, or with them
// on its door, an item the report prices (its configuration matched against the catalogue's).
std::unique_ptr<ValDir> CabinetEntry(scene_fixture::SceneCatalogue& catalogue, int count, bool onDoor)
{
    SceneManager scene;
    auto* cabinet = new ModuleInstance(scene, scene_fixture::SceneCatalogue::Get(scene_fixture::CabinetPath),
        catalogue.CatalogueConfig(scene_fixture::CabinetPath, QStringLiteral("Стандарт")), Mat34::Identity);
    auto instances = std::make_unique<ValDir>(nullptr, QStringLiteral("Instances"));
    ValDir* entry = instances->NewDir(cabinet->m_uuid.toString());
    cabinet->SaveToProject(entry);
    ValDir* config = entry->FindDir(QStringLiteral("Config"));
    if (onDoor)
        config = config->FindDir(QStringLiteral("Children"))->FindDir(QStringLiteral("дверь"));
    if (!config)
        return nullptr;
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    ValDir* children = config->FindDir(QStringLiteral("Children"));
    for (int i = 0; i < count; ++i) {
        const QString slot = QStringLiteral("slot%1").arg(i);
        slotValues->SetUnicodeString(slot, QStringLiteral("Element%1").arg(i));
        if (i % 2 == 0)
            (new ValDir(children, slot))->SetInt(QStringLiteral("posId"), 0);
    }
    return instances;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 300000, 3 };
    QStringList args = app.arguments().mid(1);
    const bool onDoor = args.removeAll(QStringLiteral("--on-door")) > 0;
    if (!ParseBenchArguments(args, "unmounted_elements", QStringLiteral("--slots"), options))
        return 2;
    const std::unique_ptr<QTemporaryDir> folder = MakeBenchProgramFolder(options, QStringLiteral("tvp-unmounted"));
    if (!folder)
        return 1;

    DropQtMessages();
    auto catalogue = std::make_unique<scene_fixture::SceneCatalogue>();
    const std::unique_ptr<ValDir> instances = CabinetEntry(*catalogue, int(options.amount), onDoor);
    if (!instances)
        return 1;
    qInstallMessageHandler(nullptr);
    // The log window, as in the program: every line goes there and into its file.
    tvplog = new LogWidget;
    const QString logPath = tvplog->GetFilePath();

    const QString file = folder->filePath(QStringLiteral("instances.tvp"));
    std::vector<double> loads;
    std::vector<double> writes;
    std::vector<double> saves;
    std::vector<double> reads;
    std::vector<double> reports;
    std::vector<double> undos;
    qint64 fileSize = 0;
    const auto ms = [](const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; };
    for (int run = 0; run < options.runs; ++run) {
        SceneManager scene;
        QElapsedTimer t;
        t.start();
        ModuleInstance::LoadProjectInstances(scene, instances.get());
        loads.push_back(ms(t));
        ModuleInstance* cabinet = scene.TopLevelInstances().value(0);
        if (!cabinet)
            return 1;
        // As a save writes the scene into the project's tree, then the tree to its file.
        auto written = std::make_unique<ValDir>(nullptr, QStringLiteral("Instances"));
        t.restart();
        ModuleInstance::SaveProjectInstances(scene, written.get());
        writes.push_back(ms(t));
        t.restart();
        if (!DDValFile::Save(file, QStringLiteral("scene"), written.get()))
            return 1;
        saves.push_back(ms(t));
        fileSize = QFileInfo(file).size();
        t.restart();
        const std::unique_ptr<ValDir> read(ProjectFile::Load(file));
        reads.push_back(ms(t));
        if (!read)
            return 1;
        t.restart();
        const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(scene);
        reports.push_back(ms(t));
        Undo::ChangeConfig::Record(
            Undo::MyCommand::StepText(Undo::Step::MountElement), cabinet, [cabinet]() { cabinet->SetSlotPosition(1); });
        t.restart();
        scene.UndoStack().undo();
        undos.push_back(ms(t));
    }
    delete tvplog;
    tvplog = nullptr;

    const auto median = [](const std::vector<double>& v) { return QString::number(Median(v), 'f', 1); };
    BenchOut() << (onDoor ? "a cabinet's door naming " : "a cabinet naming ") << qint64(options.amount)
               << " slots the module lacks, the log window present\n"
               << "medians over " << options.runs << " runs\n"
               << "open (the configuration applied): " << median(loads) << " ms\n"
               << "written into the project's tree: " << median(writes) << " ms\n"
               << "the tree saved to its file (" << fileSize / 1024 << " kB): " << median(saves) << " ms\n"
               << "the file loaded: " << median(reads) << " ms\n"
               << "the priced report: " << median(reports) << " ms\n"
               << "undo of a step on it: " << median(undos) << " ms\n"
               << "log file " << QFileInfo(logPath).size() / 1024 << " kB" << Qt::endl;
    ResetSceneState();
    catalogue.reset();
    return 0;
}
