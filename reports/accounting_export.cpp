#include "accounting_export.h"

#include "dealer_data.h"
#include "document_template.h"
#include "log.h"
#include "replacement_dictionary.h"
#include "report_data.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QImage>
#include <QSaveFile>

#include <cmath>

namespace {

// Every value goes in on one line: a line break in a project field would start records of its own.
QString Text(const ValDir* project, const char* key)
{
    return tvp::OneLine(project ? project->GetUnicodeString(QLatin1String(key), QString()) : QString());
}

QString Number(const ValDir* project, const char* key)
{
    return QString::number(project ? project->GetInt(QLatin1String(key), 0) : 0);
}

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    tvp::LogWarning(text.toHtmlEscaped());
    return false;
}

} // namespace

QString AccountingExport::TemplateName()
{
    return QStringLiteral("1CExport.template.txt");
}

QString AccountingExport::ServicesTable(const ValDir* project)
{
    const QString header = tr("Название\tЦена\tКоличество\tСтоимость");
    const ValDir* chosen = project ? project->FindDir(QStringLiteral("services")) : nullptr;
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    const ValDir* prices = dealer ? dealer->FindDir(QString(DealerData::services)) : nullptr;
    if (!chosen || !prices)
        return QStringLiteral("0\r\n") + header;
    const QStringList names = chosen->GetValueNames();
    QStringList lines = {QString::number(names.size()), header};
    for (const QString& name : names) {
        const int count = chosen->GetInt(name, 0);
        double price = 0.0;
        if (!tvp::ParseDecimal(prices->GetUnicodeString(name, QString()), &price) || !std::isfinite(price))
            price = 0.0;
        // The amount is the printed price times the count.
        price = tvp::RoundMoney(price);
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(tvp::OneLine(name), tvp::MoneyToText(price), QString::number(count), tvp::MoneyToText(price * count));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString AccountingExport::Make1CExportText(ReportData& report, const ValDir* project, const QString& templateText)
{
    report.LoadPriceSettings(project);
    const ValDir* dealer = project ? project->FindDir(QString(DealerData::Dealer)) : nullptr;
    if (!dealer)
        tvp::LogWarning(tr("В проекте нет данных дилера: выгрузка без них"));

    ReplacementDictionary dictionary(QStringLiteral("#"), QString());
    const std::pair<const char*, const char*> texts[] = {
        {"ON", "orderNumber"},
        {"DATE", "date"},
        {"CUSTOMER_NAME", "customer"},
    };
    for (const auto& key : texts)
        dictionary.SetValue(QLatin1String(key.first), Text(project, key.second));
    dictionary.SetValue(QStringLiteral("DEALER_NAME"),
        tvp::OneLine(dealer ? dealer->GetUnicodeString(QString(DealerData::dealerName), QString()) : QString()));
    // The rest in the order of the accounting system's description of the file.
    const struct
    {
        const char* key;
        const char* value;
        bool number;
    } values[] = {
        {"DESIGNER", "designer", false},
        {"CUSTOMER_EMAIL", "email", false},
        {"CUSTOMER_MOBILE", "phoneNumber", false},
        {"CUSTOMER_HOME", "phoneNumber1", false},
        {"CUSTOMER_WORK", "phoneNumber2", false},
        {"DELIVERY_TYPE", "deliveryType", true},
        {"CITY", "city", false},
        {"STREET", "street", false},
        {"HOUSE", "house", false},
        {"ENTRANCE_NUMBER", "entranceNumber", false},
        {"APARTMENT", "apartment", false},
        {"ENTRANCE_CIPHER", "entranceCipher", false},
        {"FLOOR_NUMBER", "floorNumber", true},
        {"METRO", "metro", false},
        {"C_SECTOR", "citySector", true},
        {"DELIVERY_FROM_CAR_TO_ENTRANCE_TYPE", "deliveryFromCarToEntranceType", true},
        {"SUBURB_KILOMETERS", "suburbKilometers", true},
        {"RISE_TYPE", "riseType", true},
        {"LIFT_TYPE", "liftType", true},
        {"BIG_BOXES_NUMBER", "boxNumber", true},
        {"ASM_TYPE", "assemblingType", true},
    };
    for (const auto& value : values) {
        dictionary.SetValue(QLatin1String(value.key),
            value.number ? Number(project, value.value) : Text(project, value.value));
    }
    dictionary.SetValue(QStringLiteral("CEILING_HEIGHT"),
        QString::number(double(project ? project->GetFloat(QStringLiteral("ceilingHeight"), 0.0f) : 0.0f), 'g', 6));
    // Spelt as the accounting system's reader expects it.
    dictionary.SetValue(QStringLiteral("ASM_SERVISES_TABLE"), ServicesTable(project));
    dictionary.SetValue(QStringLiteral("REPORT_TABLE"), report.Get1CReportTable());
    return dictionary.Apply(templateText);
}

bool AccountingExport::WriteDataFile(ReportData& report, const ValDir* project, const QString& folder,
    const QString& templatePath, QString* error)
{
    const QString path = templatePath.isEmpty() ? tvp::DocumentTemplatePath(TemplateName()) : templatePath;
    QString templateText;
    if (!tvp::ReadDocumentTemplate(path, &templateText))
        return Fail(error, tr("Не найден шаблон выгрузки %1: файл DATA.TXT не записан").arg(QDir::toNativeSeparators(path)));
    const QString text = Make1CExportText(report, project, templateText);
    if (text.isNull())
        return Fail(error, tr("Шаблон выгрузки %1 после заполнения слишком велик: файл DATA.TXT не записан")
                               .arg(QDir::toNativeSeparators(path)));
    const QByteArray bytes = tvp::ToWindows1251(text);
    QSaveFile file(QDir(folder).filePath(QStringLiteral("DATA.TXT")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Fail(error, tr("Не удалось записать %1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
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
        QSaveFile file(path);
        if (view.isNull() || !file.open(QIODevice::WriteOnly) || !scaled.save(&file, "PNG") || !file.commit())
            return Fail(error, tr("Не удалось записать %1").arg(QDir::toNativeSeparators(path)));
    }
    return WriteDataFile(report, project, folder, templatePath, error);
}
