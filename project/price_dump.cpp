#include "price_dump.h"

#include "file_error_cause.h"
#include "dealer_data.h"
#include "module_instance.h"
#include "project.h"
#include "report_data.h"
#include "tvp_utils.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

void Walk(const QString& folder, QStringList* found)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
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
    columns[2] = tr("%1 со скидкой").arg(columns.at(2));
    columns[4] = tr("%1 со скидкой").arg(columns.at(4));
    return tr("Проект;") + columns.join(QLatin1Char(';'));
}

QString PriceDump::CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// The unread mark: a total of 0 would read as a real empty order.
QStringList UnreadLines(const QString& field, const QString& reason)
{
    return {field + QStringLiteral(";;") + PriceDump::CsvField(reason) + QStringLiteral(";;;") + PriceDump::tr("НЕ ПРОЧИТАН")};
}

// The row of a piece the report leaves out: what it is in the first column, the mark in the cost
// column, as for a module the catalogue lacks.
QString UnpricedLine(const QString& field, const ModuleInstance::UnpricedPart& part)
{
    using Kind = ModuleInstance::UnpricedPart::Kind;
    const QString what = part.parentPath.isEmpty()
        ? part.module
        : PriceDump::tr("%1 (модуль %2, место %3)").arg(part.module, part.parentPath, part.slotName);
    QString mark;
    switch (part.kind) {
    case Kind::NotInCatalogue:
        mark = PriceDump::tr("НЕ НАЙДЕН");
        break;
    case Kind::NotMounted:
        mark = PriceDump::tr("НЕ УСТАНОВЛЕН");
        break;
    case Kind::NoConfiguration:
        mark = PriceDump::tr("НЕТ ЦЕНЫ");
        break;
    }
    return field + QLatin1Char(';') + PriceDump::CsvField(what) + QStringLiteral(";;;;") + mark;
}

// The lines of a project read: its total, the damage it was read with, its rows, then every piece
// of furniture it holds but cannot price.
// unpricedOnly: the number of pieces it cannot price when it prices none at all (its total of 0
// is no real total), else 0.
QStringList ProjectLines(const QString& field, const Project& project, const QStringList& notFound,
                         const QString& damage, int* unpricedOnly)
{
    QStringList lines;
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(project.Scene());
    report->LoadPriceSettings(project.Root());
    // A line whose coefficient is not set prices nothing: the total and its rows are a dash, and
    // a line of its own names the lines.
    const double total = report->GetTotalCost(true);
    lines << field + QStringLiteral(";;;;;") + (std::isnan(total) ? QStringLiteral("—") : tvp::MoneyToText(total));
    if (!damage.isEmpty())
        lines << field + QStringLiteral(";;") + PriceDump::CsvField(damage) + QStringLiteral(";;;")
                + PriceDump::tr("ПОВРЕЖДЁН");
    const QStringList unsetLines = report->UnsetLines();
    if (!unsetLines.isEmpty())
        lines << field + QStringLiteral(";;")
                + PriceDump::CsvField(DealerData::NotSetNotice(DealerData::LinesBit, {}, unsetLines))
                + QStringLiteral(";;;") + PriceDump::tr("НЕТ ЦЕНЫ");
    const QStringList rows = report->GetCsvRows(PriceDump::Columns());
    for (const QString& row : rows)
        lines << field + QLatin1Char(';') + row;
    // Sorted, so the file does not depend on the order the loader meets them in.
    QStringList missing = notFound;
    missing.sort();
    for (const QString& path : std::as_const(missing))
        lines << field + QLatin1Char(';') + PriceDump::CsvField(path) + QStringLiteral(";;;;") + PriceDump::tr("НЕ НАЙДЕН");
    const QList<ModuleInstance::UnpricedPart> unpriced = ModuleInstance::CollectUnpriced(project.Scene());
    for (const ModuleInstance::UnpricedPart& part : unpriced)
        lines << UnpricedLine(field, part);
    const int count = int(missing.size() + unpriced.size());
    *unpricedOnly = rows.isEmpty() ? count : 0;
    return lines;
}

} // namespace

PriceDump::Result PriceDump::Run(const QStringList& projects, const QString& dealerFile, const DealerQuestion& ask,
                                 const Progress& progress)
{
    Result result;
    result.lines << HeaderLine();
    for (int i = 0; i < projects.size(); ++i) {
        const QString& path = projects.at(i);
        if (progress && !progress(i, path)) {
            result.cancelled = true;
            break;
        }
        const QString field = CsvField(QFileInfo(path).fileName());
        // Each project on its own, as opening it reads it: nothing carries over from the one before.
        Project project{QString()};
        project.SetDealerFile(dealerFile);
        project.SetDealerQuestion([&ask, &path] { return !ask || ask(path); });
        DDValFile::Status status;
        QStringList notFound;
        if (!project.Load(path, Project::LoadKind::InstancesOnly, &status, &notFound)) {
            const QString reason = status.reason.isEmpty() ? tr("файл повреждён или не является проектом") : status.reason;
            result.unread.append({path, reason});
            result.lines << UnreadLines(field, reason);
            continue;
        }
        QString damage;
        if (status.fault != DDValFile::Fault::None) {
            damage = status.reason.isEmpty() ? tr("файл повреждён") : status.reason;
            result.damaged.append({path, damage});
        }
        ++result.priced;
        int unpricedOnly = 0;
        result.lines << ProjectLines(field, project, notFound, damage, &unpricedOnly);
        if (unpricedOnly > 0)
            result.unpriced.append({path, tr("итог 0: ни один из модулей (%1) не оценён").arg(unpricedOnly)});
    }
    return result;
}

QByteArray PriceDump::Encode(const QStringList& lines)
{
    return tvp::ToWindows1251(lines.join(QStringLiteral("\r\n")));
}

bool PriceDump::Write(const QString& path, const QStringList& lines, QString* error)
{
    return tvp::SaveFile(path, Encode(lines), error);
}
