/*
 * Prices a list of project files into CSV lines, one document's worth, and writes them out.
 * FindProjects gathers the paths, Run hands each to the caller's loader and turns what it returns
 * into lines through ProjectLines, and Encode or Write turns the lines into the file's bytes.
 * Every line has six fields: the project's file name, then the five columns of Columns().
 */
#include "price_dump.h"

#include "file_error_cause.h"
#include "module_instance.h"
#include "report_data.h"
#include "tvp_utils.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// Depth first, in name order: a subfolder's files are listed where the subfolder sorts among its
// folder's entries.
void Walk(const QString& folder, QStringList* found)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        // The complete suffix of "a.b.tvp" is "b.tvp", so such a file is not taken.
        if (entry.isDir())
            Walk(entry.filePath(), found);
        else if (entry.isFile() && entry.completeSuffix() == QLatin1String("tvp"))
            found->append(entry.filePath());
    }
}

} // namespace

QStringList PriceDump::FindProjects(const QString& folder)
{
    QStringList found;
    Walk(folder, &found);
    return found;
}

QStringList PriceDump::Columns()
{
    return {ReportEntry::ColumnTitle(ReportColumn_Cipher), ReportEntry::ColumnTitle(ReportColumn_Name),
            ReportEntry::ColumnTitle(ReportColumn_Price), ReportEntry::ColumnTitle(ReportColumn_Quantity),
            ReportEntry::ColumnTitle(ReportColumn_Cost)};
}

QString PriceDump::HeaderLine()
{
    // The rows are priced after the customer's discount, and so is each project's total: the
    // header says so, and the rows add up to the total.
    QStringList columns = Columns();
    // Indexes 2 and 4 are the price and the cost, as Columns() orders them.
    columns[2] = tr("%1 со скидкой").arg(columns.at(2));
    columns[4] = tr("%1 со скидкой").arg(columns.at(4));
    return tr("Проект;") + columns.join(QLatin1Char(';'));
}

QString PriceDump::CsvField(const QString& text)
{
    // Quoted only when needed. For example, a;b becomes "a;b", and a"b becomes "a""b".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList PriceDump::ProjectLines(const QString& name, const Loaded& loaded, const QStringList& notFound)
{
    const QString field = CsvField(name);
    QStringList lines;
    const ValDir* project = loaded.project;
    if (!project || !loaded.scene) {
        // Not priced: a total of 0 would read as a real empty order.
        lines << field + QStringLiteral(";;;;;") + tr("НЕ ПРОЧИТАН");
        return lines;
    }
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(*loaded.scene);
    report->LoadPriceSettings(project);
    lines << field + QStringLiteral(";;;;;") + tvp::MoneyToText(report->GetTotalCost(true));
    for (const QString& row : report->GetCsvRows(Columns()))
        lines << field + QLatin1Char(';') + row;
    for (const QString& path : notFound)
        lines << field + QLatin1Char(';') + CsvField(path) + QStringLiteral(";;;;") + tr("НЕ НАЙДЕН");
    return lines;
}

QStringList PriceDump::Run(const QStringList& projects, const ProjectLoader& loader, const Progress& progress,
                           bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    QStringList lines{HeaderLine()};
    for (int i = 0; i < projects.size(); ++i) {
        const QString& path = projects.at(i);
        // Asked before project i is loaded, so a false leaves that project out entirely.
        if (progress && !progress(i, path)) {
            if (cancelled)
                *cancelled = true;
            break;
        }
        // Each project's own list: nothing carries over from the one before.
        QStringList missing;
        const Loaded loaded = loader(path, &missing);
        // Sorted, so the file does not depend on the order the loader meets them in.
        missing.sort();
        // Only the file name is written, so same-named projects from different folders share their
        // first field.
        lines << ProjectLines(QFileInfo(path).fileName(), loaded, missing);
    }
    return lines;
}

QByteArray PriceDump::Encode(const QStringList& lines)
{
    return tvp::ToWindows1251(lines.join(QStringLiteral("\r\n")));
}

bool PriceDump::Write(const QString& path, const QStringList& lines, QString* error)
{
    return tvp::SaveFile(path, Encode(lines), error);
}
