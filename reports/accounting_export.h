#pragma once

#include <QCoreApplication>
#include <QString>

class QImage;
class ReportData;
class ValDir;

// The order as the dealer's accounting system takes it: the template
// "templates/1CExport.template.txt" filled with the order, customer and delivery values, the
// services and the priced rows, written as "DATA.TXT" in Windows-1251 (its reader needs it),
// beside two pictures of the room.
class AccountingExport
{
    Q_DECLARE_TR_FUNCTIONS(AccountingExport)

public:
    static QString TemplateName();
    // Loads the project's price settings into report, then fills templateText.
    static QString Make1CExportText(ReportData& report, const ValDir* project, const QString& templateText);
    // The count of services, the header and one line per service of the project, count 0
    // included, in name order; dealer prices with a decimal comma read too.
    static QString ServicesTable(const ValDir* project);
    // The services of the order whose price is not set in the project's dealer data.
    static QStringList UnsetServices(const ValDir* project);

    // DATA.TXT in folder, saved whole or not at all. Without a readable template nothing is
    // written. False with the reason in error. templatePath: empty for the program's own.
    static bool WriteDataFile(ReportData& report, const ValDir* project, const QString& folder,
        const QString& templatePath, QString* error);
    // The export command's files: the view's picture as IMAGE_small.PNG (into 160 x 140) and
    // IMAGE.PNG (into 800 x 600), then DATA.TXT.
    static bool Export(ReportData& report, const ValDir* project, const QImage& view, const QString& folder,
        const QString& templatePath, QString* error);
};
