/*
 * Parses the demo command's arguments into DemoOptions and a varied row count, checks them against
 * each other, then writes the demo program folder and, with --varied, a varied project into it.
 * Finally it lists the written paths on standard output. Each option's number is checked as soon
 * as it is read. The cross checks run only after the whole line is read, so the order of the
 * options on the line does not matter.
 */
#include "commands.h"
#include "tool_io.h"

#include "demo_content.h"
#include "demo_program_folder.h"
#include "demo_project.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Beyond these the content takes minutes and gigabytes to write; the largest test rooms and price
// lists are far below them.
constexpr int MaxModules = 20000;
constexpr int MaxVariedRows = 10000;

// Prints the problem, if there is one, and the usage, which gives the demo's actual module count
// as the least --modules value; returns 2.
int DemoUsage(const QString& problem = QString())
{
    if (!problem.isEmpty())
        Err() << "tvptool demo: " << problem << "\n";
    Err() << "usage:\n"
             "  tvptool demo OUTDIR [--modules N] [--varied ROWS] [--broken]\n"
             "      writes the demo catalogue demo.base, content.v and the dealer data dealer.info\n"
             "      into OUTDIR;\n"
             "      --modules N adds generated variants until the catalogue has N modules\n"
             "      (at least "
          << DemoModuleCount()
          << ");\n"
             "      --varied ROWS also writes "
          << VariedProjectFileName
          << ", a project of different pieces\n"
             "      whose specification has ROWS rows (with variants enough for them);\n"
             "      --broken writes broken.base, a catalogue with defects, instead;\n"
             "      without it the example project "
          << DemoProjectFileName << " and the room project " << DemoRoomFileName
          << " come too,\n"
             "      with the tips file tips_c.txt, the start-up picture logo.jpg, the help doc/index.htm\n"
             "      with its pages and the empty projects folder: a whole program folder\n";
    // Flushed so that the whole usage is out before the command returns.
    Err().flush();
    return 2;
}

} // namespace

int RunDemoCommand(const QStringList& args)
{
    QString outDir;
    DemoOptions options;
    int variedRows = 0;
    // One positional argument, the output folder, is taken. A second positional argument, or an
    // unknown --option, is refused.
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--broken")) {
            options.broken = true;
        } else if (arg == QLatin1String("--modules")) {
            if (i + 1 >= args.size())
                return DemoUsage(QStringLiteral("--modules needs a number"));
            bool ok = false;
            options.modules = args.at(++i).toInt(&ok);
            if (!ok || options.modules <= 0 || options.modules > MaxModules)
                return DemoUsage(QStringLiteral("--modules needs a number from 1 to %1, not \"%2\"")
                                     .arg(MaxModules)
                                     .arg(args.at(i)));
        } else if (arg == QLatin1String("--varied")) {
            bool ok = false;
            // Unlike --modules, a missing number leaves ok false here, so one message covers both
            // a missing value and a bad one.
            variedRows = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            if (!ok || variedRows <= 0 || variedRows > MaxVariedRows)
                return DemoUsage(QStringLiteral("--varied needs a number of rows from 1 to %1").arg(MaxVariedRows));
        } else if (arg.startsWith(QLatin1String("--")) || !outDir.isEmpty()) {
            return DemoUsage(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        } else {
            outDir = arg;
        }
    }
    if (outDir.isEmpty())
        return DemoUsage(QStringLiteral("no output folder"));
    // --broken writes a fixed catalogue with defects, so neither a module count nor varied rows
    // can apply to it.
    if (options.broken && (options.modules > 0 || variedRows > 0))
        return DemoUsage(QStringLiteral("--modules and --varied do not go with --broken"));
    if (variedRows > 0)
        options.modules = std::max(options.modules, VariedProjectModules(DemoModuleCount(), variedRows));
    // Checked after the raise above. A requested count below the demo's own is refused; 0 means
    // nothing was requested.
    if (options.modules > 0 && options.modules < DemoModuleCount())
        return DemoUsage(QStringLiteral("the demo catalogue alone has %1 modules").arg(DemoModuleCount()));

    QString error;
    if (!WriteDemoProgramFolder(outDir, options, &error)) {
        Err() << "tvptool demo: " << error << "\n";
        return 1;
    }
    // The varied project goes into the same folder, and only after the folder itself was written.
    if (variedRows > 0 && !WriteVariedProject(outDir, variedRows, &error)) {
        Err() << "tvptool demo: " << error << "\n";
        return 1;
    }
    const QDir dir(outDir);
    // The catalogue's file name depends on the options, so --broken lists broken.base here instead
    // of the demo catalogue.
    Out() << dir.filePath(DemoCatalogueFileName(options)) << "\n" << dir.filePath(QStringLiteral("content.v")) << "\n"
          << dir.filePath(QStringLiteral("dealer.info")) << "\n";
    if (!options.broken) {
        Out() << dir.filePath(QLatin1String(DemoProjectFileName)) << "\n"
              << dir.filePath(QLatin1String(DemoRoomFileName)) << "\n"
              << dir.filePath(QStringLiteral("tips_c.txt")) << "\n" << dir.filePath(QStringLiteral("logo.jpg")) << "\n";
        for (const QString& page : DemoHelpPages())
            Out() << dir.filePath(page) << "\n";
        Out() << dir.filePath(QString::fromUtf8(DemoUserProjectsFolder)) << "/\n";
    }
    if (variedRows > 0)
        Out() << dir.filePath(QLatin1String(VariedProjectFileName)) << "\n";
    return 0;
}
