/*
 * Implements "tvptool ddval". build writes a DDVal file from JSON, dump prints one as indented
 * text or as JSON, and check loads any number of files and reports which load and which are
 * damaged. Each verb takes its own options out of the arguments that follow it. LoadAny is the
 * shared loader: without --subtype it takes the subtype from the file's header. For check it sends
 * project and dealer files through the loaders the program uses, so their rule for folders named
 * twice applies. Conversion to and from JSON is done by ddvaljson.
 */
#include "commands.h"
#include "ddval_json.h"
#include "tool_io.h"

#include "ddval_file.h"
#include "file_error_cause.h"
#include "dealer_data.h"
#include "dealer_info.h"
#include "project_file.h"
#include "valdir.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

int DdvalUsage()
{
    Err() << "usage:\n"
             "  tvptool ddval build JSON OUT --subtype S\n"
             "  tvptool ddval dump [--json] FILE [--subtype S]\n"
             "  tvptool ddval check FILE... [--subtype S]\n"
             "      exit 0 when every file loads; of several files, a line \"loaded FILE\" or\n"
             "      \"refused FILE\" each; a file that loads but is damaged (a value named twice\n"
             "      in one folder, in a project or dealer file a folder too, a size or checksum unlike its\n"
             "      header's) is named on standard error: \"damaged FILE: CAUSE\"\n";
    // Exit code 2 marks a usage error.
    return 2;
}

// Loads with the subtype asked for, or with whatever subtype the file says it is.
std::unique_ptr<ValDir> LoadAny(
    const QString& path, QString subtype, DDValFile::Status* status = nullptr, bool asOpened = false)
{
    // A null subtype means --subtype was absent; if the file cannot be opened the subtype stays
    // null and is passed on as it is.
    if (subtype.isNull()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            subtype = DDValFile::ParseHeader(file.read(DDValFile::HeaderSize)).subtype;
    }
    // A project or dealer file checked as the program opens it, with the rule for folders named
    // twice.
    if (asOpened && subtype == QLatin1String(ProjectFile::Subtype))
        return std::unique_ptr<ValDir>(ProjectFile::Load(path, status));
    if (asOpened && subtype == QLatin1String(DealerData::FileSubtype))
        return std::unique_ptr<ValDir>(LoadDealerFile(path, status));
    return std::unique_ptr<ValDir>(DDValFile::Load(path, subtype, status));
}

void DumpText(const ValDir* dir, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    // A null name prints as "(null)", which keeps it apart from an empty name printed as "[]".
    Out() << indent << '[' << (dir->GetName().isNull() ? QStringLiteral("(null)") : dir->GetName()) << "]\n";
    for (auto it = dir->GetValues().constBegin(); it != dir->GetValues().constEnd(); ++it) {
        Out() << indent << "  " << it.key() << " (" << it->GetTypeName() << ") = " << it->ToString() << '\n';
    }
    // File order: a loaded node lists its children in reverse.
    std::vector<const ValDir*> children;
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        DumpText(*it, depth + 1);
}

int Build(QStringList args)
{
    QString subtype;
    // --subtype is required and must be non-empty, and exactly JSON and OUT must remain.
    if (!TakeOption(args, QStringLiteral("--subtype"), &subtype) || subtype.isEmpty() || args.size() != 2)
        return DdvalUsage();
    QFile in(args.at(0));
    // errno is cleared so Explain sees only the error number left by this open.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        Err() << "cannot read " << args.at(0) << ": " << FileErrorCause::Explain(in, FileErrorCause::Access::Read, errno)
              << '\n';
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    // Only a top-level JSON object is accepted.
    if (!doc.isObject()) {
        Err() << args.at(0) << ": " << parseError.errorString() << '\n';
        return 1;
    }
    QString error;
    std::unique_ptr<ValDir> root(ddvaljson::FromJson(doc.object(), &error));
    if (!root) {
        Err() << args.at(0) << ": " << error << '\n';
        return 1;
    }
    // Save's result maps straight to exit code 0 or 1.
    return DDValFile::Save(args.at(1), subtype, root.get()) ? 0 : 1;
}

int Dump(QStringList args)
{
    // The flag is taken out before the option, so --json may stand anywhere among the arguments.
    const bool json = TakeFlag(args, QStringLiteral("--json"));
    QString subtype;
    if (!TakeOption(args, QStringLiteral("--subtype"), &subtype) || args.size() != 1)
        return DdvalUsage();
    // dump loads without the project and dealer loaders, unlike check.
    const auto root = LoadAny(args.at(0), subtype);
    if (!root)
        return 1;
    if (json)
        Out() << QString::fromUtf8(QJsonDocument(ddvaljson::ToJson(root.get())).toJson(QJsonDocument::Indented));
    else
        DumpText(root.get(), 0);
    return 0;
}

// Of several files, one line each ("loaded FILE" or "refused FILE"): one start of the tool
// for many damaged files.
int Check(QStringList args)
{
    QString subtype;
    if (!TakeOption(args, QStringLiteral("--subtype"), &subtype) || args.isEmpty())
        return DdvalUsage();
    int rc = 0;
    for (const QString& path : std::as_const(args)) {
        DDValFile::Status status;
        // Loaded as the program opens it, so project and dealer files follow the program's rules.
        const bool loaded = LoadAny(path, subtype, &status, true) != nullptr;
        // Read, but not as written: a file the program opens with a warning.
        if (loaded && status.fault != DDValFile::Fault::None)
            Err() << "damaged " << path << ": " << status.reason << '\n';
        // With a single file the exit code alone tells the result, so the line is printed only for
        // several.
        if (args.size() > 1)
            Out() << (loaded ? "loaded " : "refused ") << path << '\n';
        // One refused file makes the run return 1, but the loop still checks the rest.
        if (!loaded)
            rc = 1;
    }
    return rc;
}

} // namespace

int RunDdvalCommand(const QStringList& args)
{
    // value(0) gives an empty string when there are no arguments, which falls through to the
    // usage.
    const QString verb = args.value(0);
    if (verb == QLatin1String("build"))
        return Build(args.mid(1));
    if (verb == QLatin1String("dump"))
        return Dump(args.mid(1));
    if (verb == QLatin1String("check"))
        return Check(args.mid(1));
    return DdvalUsage();
}
