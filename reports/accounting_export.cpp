#include "accounting_export.h"

#include "dealer_data.h"
#include "document_template.h"
#include "file_error_cause.h"
#include "log.h"
#include "order_record.h"
#include "replacement_dictionary.h"
#include "report_data.h"
#include "program_translation.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QImage>

#include <cerrno>
#include <cmath>

namespace {

// A value the order record has no field for, typed on one line all the same (the dealer's name,
// a service's name): printed as the record's one-line texts are, trimmed and on one line, so that
// a line break in it never starts records of its own.
QString Line(const QString& value)
{
    return tvp::BoundedLine(value);
}

QString Number(int value)
{
    return QString::number(value);
}

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    tvp::LogWarning(tvp::EscapeHtmlWrapping(text));
    return false;
}

} // namespace

QString AccountingExport::TemplateName()
{
    return QStringLiteral("1CExport.template.txt");
}

QString AccountingExport::ServicesTable(const ValDir* project)
{
    // Read by the accounting system: one spelling whatever the program's language.
    const QString header = QStringLiteral("Название\tЦена\tКоличество\tСтоимость");
    const QList<QPair<QString, int>> chosen = OrderRecord::Read(project).services;
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    const ValDir* prices = dealer ? dealer->FindDir(QString(DealerData::services)) : nullptr;
    if (!prices)
        return QStringLiteral("0\r\n") + header;
    QStringList lines = {QString::number(chosen.size()), header};
    for (const auto& [name, count] : chosen) {
        // The amount is the printed price times the count. A price that is not set is no amount:
        // a dash stands for it, as for furniture of a line without its coefficient, never a number
        // the accounting system would take; the log names it, as the order names it.
        const double price = DealerData::ServicePrice(dealer, name);
        const bool priced = !std::isnan(price);
        if (!priced && count > 0)
            tvp::LogWarning(tvp::EscapeHtmlWrapping(DealerData::NotSetNotice(DealerData::ServicesBit, { name })));
        const QString dash = QStringLiteral("—");
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(Line(name), priced ? tvp::MoneyToText(price) : dash, QString::number(count),
                         priced ? tvp::MoneyToText(price * count) : dash);
    }
    return lines.join(QStringLiteral("\r\n"));
}

QStringList AccountingExport::UnsetServices(const ValDir* project)
{
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    const ValDir* prices = dealer ? dealer->FindDir(QString(DealerData::services)) : nullptr;
    QStringList unset;
    if (!prices)
        return unset;
    for (const auto& [name, count] : OrderRecord::Read(project).services)
        if (count > 0 && std::isnan(DealerData::ServicePrice(dealer, name)))
            unset << name;
    return unset;
}

QString AccountingExport::Make1CExportText(ReportData& report, const ValDir* project, const QString& templateText)
{
    report.LoadPriceSettings(project);
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    if (!dealer)
        tvp::LogWarning(tr("В проекте нет данных дилера: выгрузка без них"));

    // Each text as every document prints it: the order's one-line texts each on one line, trimmed.
    const OrderRecord order = OrderRecord::ReadPrinted(project);
    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    dictionary.SetValue(QStringLiteral("ON"), order.orderNumber);
    // Read by a program: the stored form, now when the order has no date yet, as the documents date it.
    dictionary.SetValue(QStringLiteral("DATE"), Line(tvp::OrderDateOrNow(order.date)));
    dictionary.SetValue(QStringLiteral("CUSTOMER_NAME"), order.customer);
    dictionary.SetValue(QStringLiteral("DEALER_NAME"),
        Line(dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QString()));
    // The rest in the order of the accounting system's description of the file.
    const std::pair<const char*, QString> values[] = {
        {"DESIGNER", order.designer},
        {"CUSTOMER_EMAIL", order.email},
        {"CUSTOMER_MOBILE", order.mobilePhone},
        {"CUSTOMER_HOME", order.homePhone},
        {"CUSTOMER_WORK", order.workPhone},
        {"DELIVERY_TYPE", Number(order.deliveryType)},
        {"CITY", order.city},
        {"STREET", order.street},
        {"HOUSE", order.house},
        {"ENTRANCE_NUMBER", order.entranceNumber},
        {"APARTMENT", order.apartment},
        {"ENTRANCE_CIPHER", order.entranceCipher},
        {"FLOOR_NUMBER", Number(order.floorNumber)},
        {"METRO", order.metro},
        {"C_SECTOR", Number(order.citySector)},
        {"DELIVERY_FROM_CAR_TO_ENTRANCE_TYPE", Number(order.deliveryFromCarToEntranceType)},
        // A Float as the order form keeps it, written as the ceiling height is.
        {"SUBURB_KILOMETERS", QString::number(order.suburbKilometers, 'g', 6)},
        {"RISE_TYPE", Number(order.riseType)},
        {"LIFT_TYPE", Number(order.liftType)},
        {"BIG_BOXES_NUMBER", Number(order.boxNumber)},
        {"ASM_TYPE", Number(order.assemblingType)},
        {"CEILING_HEIGHT", QString::number(order.ceilingHeight, 'g', 6)},
    };
    for (const auto& value : values)
        dictionary.SetValue(QLatin1String(value.first), value.second);
    // Spelt as the accounting system's reader expects it.
    dictionary.SetValue(QStringLiteral("ASM_SERVISES_TABLE"), ServicesTable(project));
    // Rows of a line whose coefficient is not set have a dash for their price and cost (never a
    // number the accounting system would take); the log names the lines, as the documents do.
    dictionary.SetValue(QStringLiteral("REPORT_TABLE"), report.Get1CReportTable());
    const QStringList unsetLines = report.UnsetLines();
    if (!unsetLines.isEmpty())
        tvp::LogWarning(tvp::EscapeHtmlWrapping(DealerData::NotSetNotice(DealerData::LinesBit, {}, unsetLines)));
    return dictionary.Apply(templateText);
}

bool AccountingExport::WriteDataFile(ReportData& report, const ValDir* project, const QString& folder,
    const QString& templatePath, QString* error)
{
    const QString path = templatePath.isEmpty() ? tvp::DocumentTemplatePath(TemplateName()) : templatePath;
    QString templateText;
    QString refusal;
    if (!tvp::ReadDocumentTemplate(path, &templateText, &refusal))
        return Fail(error, tr("Не прочитан шаблон выгрузки %1 (%2): файл DATA.TXT не записан")
                                  .arg(QDir::toNativeSeparators(path), refusal));
    const QString text = Make1CExportText(report, project, templateText);
    if (text.isNull())
        return Fail(error, tr("Шаблон выгрузки %1 после заполнения слишком велик: файл DATA.TXT не записан")
                               .arg(QDir::toNativeSeparators(path)));
    const QString dataPath = QDir(folder).filePath(QStringLiteral("DATA.TXT"));
    QString cause;
    if (!tvp::SaveFile(dataPath, tvp::ToWindows1251(text), &cause))
        return Fail(error, tr("Не удалось записать %1: %2").arg(QDir::toNativeSeparators(dataPath), cause));
    return true;
}

bool AccountingExport::Export(ReportData& report, const ValDir* project, const QImage& view, const QString& folder,
    const QString& templatePath, QString* error)
{
    const QDir dir(folder);
    const std::pair<const char*, QSize> pictures[] = {{"IMAGE_small.PNG", QSize(160, 140)}, {"IMAGE.PNG", QSize(800, 600)}};
    for (const auto& picture : pictures) {
        const QString path = dir.filePath(QLatin1String(picture.first));
        const QImage scaled = view.scaled(picture.second, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QString text;
        if (!tvp::SaveImageFile(scaled, path, "PNG", &text))
            return Fail(error, text);
    }
    return WriteDataFile(report, project, folder, templatePath, error);
}
