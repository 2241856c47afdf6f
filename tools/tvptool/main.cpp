#include "commands.h"

#include "program_translation.h"
#include "scoped_gl_context.h"
#include "tvp_check.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

struct Command
{
    const char* name;
    int (*run)(const QStringList& args);
    bool needsGui;
    // Draws with OpenGL: the surface format and context sharing must be set before the
    // application exists.
    bool needsOpenGl;
    const char* summary;
    // The one verb of a command that draws with OpenGL when the rest of it does not.
    const char* openGlVerb = nullptr;
};

const Command commands[] = {
    {"ddval", RunDdvalCommand, false, false, "build, dump and check ddval files"},
    {"math", RunMathCommand, false, false, "print tables of the math library"},
    {"tvg", RunTvgCommand, false, false, "inspect TVG meshes"},
    {"catalogue", RunCatalogueCommand, true, false, "inspect catalogue files"},
    {"demo", RunDemoCommand, true, false, "write the demo content"},
    {"render", RunRenderCommand, true, true, "render one module of a catalogue into a PNG"},
    {"obj", RunObjCommand, true, false, "export one placed module as Wavefront OBJ"},
    {"scene", RunSceneCommand, true, false, "list, rewrite and render the placed modules of a project", "render"},
    {"report", RunReportCommand, true, false, "make the specification, accounting export or price rows of a project"},
    {"tips", RunTipsCommand, false, false, "print a tips file as the tips viewer reads it"},
    {"dealer", RunDealerCommand, true, false, "print dealer data as the dealer data dialog loads it"},
    {"dialog-shot", RunDialogShotCommand, true, false, "draw the order dialogs over a folder into PNG files"},
    {"order", RunOrderCommand, true, false, "print the delivery, lifting and assembling costs of a project's order"},
    {"prices", RunPricesCommand, true, false, "price every project of a folder into one CSV file"},
    {"shops", RunShopsCommand, true, false, "print a shop directory as the where-to-buy dialog shows it"},
};

int Usage()
{
    QTextStream err(stderr);
    err << "usage: tvptool [--language ru|en] COMMAND [ARGS...]\n"
           "  --language: the program's texts the documents and dialogs are made in (Russian by default)\n"
           "\ncommands:\n";
    for (const Command& c : commands)
        err << "  " << c.name << "\t" << c.summary << "\n";
    return 2;
}

// The libraries log their progress as information lines; a tool shows only warnings and errors
// unless TVPTOOL_VERBOSE is set.
QtMessageHandler s_standardMessages = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if ((type == QtInfoMsg || type == QtDebugMsg) && qEnvironmentVariableIsEmpty("TVPTOOL_VERBOSE"))
        return;
    if (s_standardMessages)
        s_standardMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char* argv[])
{
    tvp::Language language = tvp::Language::Russian;
    int first = 1;
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--language")) {
        const QLatin1String chosen(argv[2]);
        if (chosen == QLatin1String("en"))
            language = tvp::Language::English;
        else if (chosen != QLatin1String("ru"))
            return Usage();
        first = 3;
    }
    if (argc <= first)
        return Usage();
    s_standardMessages = qInstallMessageHandler(QuietMessages);
    // A tool leaves nothing in the folder it is run from: soft-check records go to standard error.
    tvpSetCheckFile(QString());
    const QString name = QString::fromLocal8Bit(argv[first]);
    for (const Command& c : commands) {
        if (name != QLatin1String(c.name))
            continue;
        const bool needsOpenGl = c.needsOpenGl
            || (c.openGlVerb && argc > first + 1 && QLatin1String(argv[first + 1]) == QLatin1String(c.openGlVerb));
        std::unique_ptr<QCoreApplication> app;
        // Commands that only make images and items never show a window: they run off screen, so
        // they need no display. OpenGL needs one (run those under xvfb-run without a screen).
        if (c.needsGui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
            && (!needsOpenGl || qEnvironmentVariableIsEmpty("DISPLAY")))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (needsOpenGl)
            tvp::PrepareOpenGl(1);
        if (c.needsGui)
            app = std::make_unique<QApplication>(argc, argv);
        else
            app = std::make_unique<QCoreApplication>(argc, argv);
        // The program's texts, so that documents and messages read as the program's.
        tvp::InstallTranslations(app.get(), language);
        return c.run(app->arguments().mid(first + 1));
    }
    return Usage();
}
