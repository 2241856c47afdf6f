// Time of the price dump over a folder of projects: 500 project files of 20 placed modules each,
// made from the demo project's furniture, split over ten subfolders. Measured: the folder walked,
// every project read into a project of its own (instances only) as the program reads it, priced, and
// the CSV file written. Goal: under 20 s. Run by hand (offscreen is enough):
//   price_dump [--projects N] [--runs N] [--dir PATH] [--keep]

#include "bench_demo.h"

#include "ddval_file.h"
#include "price_dump.h"
#include "valdir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace {

constexpr int ModulesPerProject = 20;

// The demo project with its instances repeated up to the count.
std::unique_ptr<ValDir> MakeProject(const ValDir* demo)
{
    std::unique_ptr<ValDir> project(demo->Clone());
    ValDir* instances = project->FindDir(QStringLiteral("Instances"));
    QList<ValDir*> originals;
    for (ValDir* entry = instances->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir())
        originals << entry;
    for (int i = originals.size(); i < ModulesPerProject; ++i)
        originals.at(i % originals.size())->Clone(instances)->SetName(QStringLiteral("instance%1").arg(i));
    for (int i = ModulesPerProject; i < originals.size(); ++i)
        delete originals.at(i);
    return project;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreen();
    QApplication app(argc, argv);
    BenchOptions options { 500, 3 };
    if (!ParseBenchArguments(app.arguments().mid(1), "price_dump", QStringLiteral("--projects"), options))
        return 2;
    fixture::DemoProject demo;
    const std::unique_ptr<QTemporaryDir> scratch = OpenBenchDemo(options, QStringLiteral("tvp-price-dump"), demo);
    if (!scratch)
        return 1;
    const QString folder = scratch->filePath(QStringLiteral("projects"));
    const std::unique_ptr<ValDir> project = MakeProject(demo.Project());
    for (int i = 0; i < int(options.amount); ++i) {
        const QString sub = QStringLiteral("%1/folder%2").arg(folder).arg(i % 10);
        QDir().mkpath(sub);
        if (!DDValFile::Save(QStringLiteral("%1/project%2.tvp").arg(sub).arg(i), QStringLiteral("scene"), project.get())) {
            QTextStream(stderr) << "cannot write the projects into " << folder << '\n';
            return 1;
        }
    }

    std::vector<double> times;
    int found = 0;
    int lines = 0;
    for (int run = 0; run < options.runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QStringList projects = PriceDump::FindProjects(folder);
        // The projects' own dealer data, none to compare them with.
        const QStringList output
            = PriceDump::Run(projects, scratch->filePath(QStringLiteral("none.info")), {}, {}).lines;
        QString error;
        if (!PriceDump::Write(scratch->filePath(QStringLiteral("prices.csv")), output, &error)) {
            QTextStream(stderr) << error << '\n';
            return 1;
        }
        times.push_back(clock.nsecsElapsed() / 1e9);
        found = int(projects.size());
        lines = int(output.size());
    }
    demo.Close();
    BenchOut() << "price dump: " << found << " projects of " << ModulesPerProject << " modules, " << lines
               << " lines; median " << QString::number(Median(times), 'f', 2) << " s over " << options.runs
               << " runs (goal under 20 s)\n";
    return 0;
}
