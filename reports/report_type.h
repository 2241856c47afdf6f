#pragma once

#include "tvp_utils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLatin1String>
#include <QString>
#include <QStringList>

class ValDir;

// A report type: one ddval file "<base>.tvr" of subtype "report_t" in "ReportTypes/" of the
// program folder, its values in the root. Readers and writers go through these names and
// defaults, so that each key is spelt once.
class ReportType
{
    Q_DECLARE_TR_FUNCTIONS(ReportType)

public:
    static constexpr QLatin1String Subtype { "report_t" };
    static constexpr QLatin1String RootName { "root" };
    static constexpr QLatin1String Extension { ".tvr" };
    static constexpr QLatin1String FolderName { "ReportTypes" };

    static constexpr QLatin1String name { "name" };
    static constexpr QLatin1String reportTitle { "reportTitle" };
    static constexpr QLatin1String showShot { "showShot" };
    static constexpr QLatin1String shotAlign { "shotAlign" };
    static constexpr QLatin1String shotHeight { "shotHeight" };
    static constexpr QLatin1String showOrderNumber { "showOrderNumber" };
    static constexpr QLatin1String showDesigner { "showDesigner" };
    static constexpr QLatin1String showCustomerInfo { "showCustomerInfo" };
    static constexpr QLatin1String showProjNotes { "showProjNotes" };
    static constexpr QLatin1String showRoomSize { "showRoomSize" };
    static constexpr QLatin1String showReportTable { "showReportTable" };
    static constexpr QLatin1String tableColumns { "tableColumns" };
    static constexpr QLatin1String priceCoef { "priceCoef" };
    static constexpr QLatin1String roundType { "roundType" };
    static constexpr QLatin1String termsTable { "termsTable" };
    static constexpr QLatin1String enableHtmlForAdditionalText { "enableHtmlForAdditionalText" };
    static constexpr QLatin1String additionalText { "additionalText" };
    static constexpr QLatin1String orgName { "orgName" };
    static constexpr QLatin1String orgProperties { "orgProperties" };
    static constexpr QLatin1String hasOrgLogoImage { "hasOrgLogoImage" };
    static constexpr QLatin1String orgLogoImageFormat { "orgLogoImageFormat" };
    static constexpr QLatin1String orgLogoImage { "orgLogoImage" };

    // A missing "shotHeight" is shown as 100 by the editor and printed 300 high by the report.
    static constexpr int EditorShotHeight = 100;
    static constexpr int ReportShotHeight = 300;
    static constexpr int TermsFieldCount = 20;
    // The editor's range of "shotHeight"; a file's value is brought within it before a picture
    // of that height is made.
    static constexpr int MinShotHeight = 1;
    static constexpr int MaxShotHeight = 1000;
    static int BoundedShotHeight(int height);
    // The report's own texts (title, additional text) are typed in the editor: a text longer
    // than this is not shown.
    static constexpr int MaxTextLength = 64 * 1024;
    // A text of the type as the report may lay it out, within the mark-up bound (tvp::CheckMarkup):
    // mark-up past it is escaped, so shown as written, with a warning; html false: always
    // escaped. "" with a warning naming the key when it is longer than MaxTextLength or, escaped,
    // still past the bound (a text of line feeds alone may take thousands of pages).
    // place: the report's mark-up around the text, which decides how it is read.
    static QString CheckedText(
        const ValDir* type, QLatin1String key, bool html, const tvp::MarkupPlace& place = tvp::MarkupPlace());

    // Every value of a type, missing keys taking their defaults.
    struct Values
    {
        QString name;
        QString reportTitle;
        bool showShot = false;
        int shotAlign = 0;
        int shotHeight = EditorShotHeight;
        bool showOrderNumber = false;
        bool showDesigner = false;
        bool showCustomerInfo = false;
        bool showProjNotes = false;
        bool showRoomSize = false;
        bool showReportTable = false;
        // Report column titles in their order; empty when none is chosen.
        QStringList tableColumns;
        double priceCoef = 1.0;
        int roundType = 0;
        // Exactly TermsFieldCount fields: mark of row k at 2k, its footnote text at 2k + 1.
        QStringList termsTable;
        bool enableHtmlForAdditionalText = false;
        QString additionalText;
        QString orgName;
        QString orgProperties;
        bool hasOrgLogoImage = false;
        QString orgLogoImageFormat;
        QByteArray orgLogoImage;
    };
    static Values Read(const ValDir* type, int missingShotHeight = EditorShotHeight);
    // The seventeen keys the editor writes, "name" to "additionalText"; the organisation keys
    // stay as they are stored.
    static void Write(ValDir* type, const Values& values);

    // "priceCoef" counts only as the 8 little-endian bytes of a double; 1.0 otherwise.
    static double ReadPriceCoef(const ValDir* type);
    static void WritePriceCoef(ValDir* type, double coef);
    // Split at "|" keeping empty fields; padded with empty ones up to TermsFieldCount. Fields
    // past that are kept, so that nothing is lost until the user rewrites the table.
    static QStringList SplitTermsTable(const QString& text);

    // GetProgramFolder() + "ReportTypes/".
    static QString Folder();
    // The file of a base name in a folder ending with "/".
    static QString FilePath(const QString& folder, const QString& baseName);
    // A new, empty type tree, owned by the caller.
    static ValDir* NewType();
    // The tree of a file, owned by the caller; null (with a warning naming the file and the
    // cause, also given in reason) when the file is missing, damaged or not a report type.
    static ValDir* Load(const QString& path, QString* reason = nullptr);
    // The type files of a folder, newest first, files of equal times by name.
    static QFileInfoList ListFiles(const QString& folder);
    // Through the atomic writer; reason gets the cause of a failure.
    static bool Save(const QString& path, const ValDir* type, QString* reason = nullptr);

    // "options/defaultReportTypeFileName": the default type's base name, without ".tvr".
    static QString DefaultBaseName();
    // Takes a base name or a file name; ".tvr" is never stored.
    static void SetDefaultBaseName(const QString& baseName);
};
