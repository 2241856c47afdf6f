/*
 * Reads and writes a report type's values in a ValDir tree, and finds, loads, lists and saves the
 * type files. Read fills a Values struct key by key and uses defaults for missing keys. Write
 * stores the editor's keys back and leaves the organisation keys alone. The price factor is kept
 * as 8 raw little-endian bytes, and the terms table and column list as fields joined by "|".
 * CheckedText limits a text's length and mark-up before the report lays it out. Load and Save go
 * through DDValFile with the "report_t" subtype, and the default type's base name is kept in a
 * setting.
 */
#include "report_type.h"

#include "ddval_file.h"
#include "log.h"
#include "program_globals.h"
#include "settings_keys.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDateTime>
#include <QDir>
#include <QtEndian>

#include <algorithm>

// A null type still gives a complete Values: the caller's shot height and a terms table of
// TermsFieldCount empty fields, with every other member at its struct default.
ReportType::Values ReportType::Read(const ValDir* type, int missingShotHeight)
{
    Values v;
    // Set before the null check so that both a null tree and a missing key give the caller's
    // height, for example 300 when the report passes ReportShotHeight. No range is applied here;
    // BoundedShotHeight does that separately.
    v.shotHeight = missingShotHeight;
    // SplitTermsTable("") gives one empty field padded to twenty, so the list always has at least
    // TermsFieldCount entries, even when type is null.
    v.termsTable = SplitTermsTable(QString());
    if (!type)
        return v;
    v.name = type->GetUnicodeString(name, QString());
    v.reportTitle = type->GetUnicodeString(reportTitle, QString());
    v.showShot = type->GetBool(showShot, false);
    v.shotAlign = type->GetInt(shotAlign, 0);
    v.shotHeight = type->GetInt(shotHeight, missingShotHeight);
    v.showOrderNumber = type->GetBool(showOrderNumber, false);
    v.showDesigner = type->GetBool(showDesigner, false);
    v.showCustomerInfo = type->GetBool(showCustomerInfo, false);
    v.showProjNotes = type->GetBool(showProjNotes, false);
    v.showRoomSize = type->GetBool(showRoomSize, false);
    v.showReportTable = type->GetBool(showReportTable, false);
    const QString columns = type->GetUnicodeString(tableColumns, QString());
    // Splitting an empty string would give one empty title, [""]. Skipping it keeps tableColumns
    // empty, so Write's join of an empty list, "", reads back as an empty list.
    if (!columns.isEmpty())
        v.tableColumns = columns.split(QLatin1Char('|'));
    v.priceCoef = ReadPriceCoef(type);
    v.roundType = type->GetInt(roundType, 0);
    v.termsTable = SplitTermsTable(type->GetUnicodeString(termsTable, QString()));
    v.enableHtmlForAdditionalText = type->GetBool(enableHtmlForAdditionalText, false);
    v.additionalText = type->GetUnicodeString(additionalText, QString());
    v.orgName = type->GetUnicodeString(orgName, QString());
    v.orgProperties = type->GetUnicodeString(orgProperties, QString());
    v.hasOrgLogoImage = type->GetBool(hasOrgLogoImage, false);
    v.orgLogoImageFormat = type->GetUnicodeString(orgLogoImageFormat, QString());
    v.orgLogoImage = type->GetBinary(orgLogoImage);
    return v;
}

// type must be non-null because it is dereferenced at once. Organisation keys and the logo are not
// written, so whatever the tree holds for them stays.
void ReportType::Write(ValDir* type, const Values& v)
{
    type->SetUnicodeString(name, v.name);
    type->SetUnicodeString(reportTitle, v.reportTitle);
    type->SetBool(showShot, v.showShot);
    type->SetInt(shotAlign, v.shotAlign);
    type->SetInt(shotHeight, v.shotHeight);
    type->SetBool(showOrderNumber, v.showOrderNumber);
    type->SetBool(showDesigner, v.showDesigner);
    type->SetBool(showCustomerInfo, v.showCustomerInfo);
    type->SetBool(showProjNotes, v.showProjNotes);
    type->SetBool(showRoomSize, v.showRoomSize);
    type->SetBool(showReportTable, v.showReportTable);
    // No title may contain "|"; otherwise the next Read would split it into two titles.
    type->SetUnicodeString(tableColumns, v.tableColumns.join(QLatin1Char('|')));
    WritePriceCoef(type, v.priceCoef);
    type->SetInt(roundType, v.roundType);
    // Joined fields are read back by SplitTermsTable, so a "|" inside a field would move every
    // later mark and footnote by one place.
    type->SetUnicodeString(termsTable, v.termsTable.join(QLatin1Char('|')));
    type->SetBool(enableHtmlForAdditionalText, v.enableHtmlForAdditionalText);
    type->SetUnicodeString(additionalText, v.additionalText);
}

// Clamps into [MinShotHeight, MaxShotHeight] and warns only when the value changed: 0 becomes 1,
// 1500 becomes 1000, and 300 is returned without a warning.
int ReportType::BoundedShotHeight(int height)
{
    const int bounded = std::clamp(height, MinShotHeight, MaxShotHeight);
    if (bounded != height)
        tvp::LogWarning(tr("Высота снимка %1 в типе отчета вне пределов %2-%3: взята %4")
                            .arg(height)
                            .arg(MinShotHeight)
                            .arg(MaxShotHeight)
                            .arg(bounded));
    return bounded;
}

// The order of checks matters. First length, then (with html) the raw text against the mark-up
// bound, then the escaped text. The first check that passes decides the result, and a null type
// gives "".
QString ReportType::CheckedText(const ValDir* type, QLatin1String key, bool html, const tvp::MarkupPlace& place)
{
    const QString text = type ? type->GetUnicodeString(key, QString()) : QString();
    // size() counts UTF-16 code units, so the limit is MaxTextLength of those, not user-visible
    // characters. An overlong text is dropped before any mark-up check.
    if (text.size() > MaxTextLength) {
        tvp::LogWarning(tr("Текст \"%1\" типа отчета длиннее %2 знаков и не показан").arg(key).arg(MaxTextLength));
        return QString();
    }
    if (text.isEmpty())
        return text;
    QString why;
    // The report goes on after each text: a text that leaves tables open would nest it all.
    if (html) {
        if (tvp::CheckMarkup(text, &why, tvp::MarkupValues::AtEnd, place))
            return text;
        tvp::LogWarning(tr("Текст \"%1\" типа отчета показан без разметки: %2").arg(key, why));
    }
    // Written out, every line feed a line break: the lines alone may still be far too many.
    const QString escaped = tvp::EscapeHtmlNoBreak(text);
    if (tvp::CheckMarkup(escaped, &why, tvp::MarkupValues::AtEnd, place))
        return escaped;
    tvp::LogWarning(tr("Текст \"%1\" типа отчета не показан: %2").arg(key, why));
    return QString();
}

// A missing key or a null type gives an empty array, and any size other than 8 (for example a
// 4-byte value) falls back to 1.0.
double ReportType::ReadPriceCoef(const ValDir* type)
{
    const QByteArray bytes = type ? type->GetBinary(priceCoef) : QByteArray();
    if (bytes.size() != 8)
        return 1.0;
    // Read as little-endian whatever the host byte order, so files move between machines
    // unchanged.
    return qFromLittleEndian<double>(bytes.constData());
}

void ReportType::WritePriceCoef(ValDir* type, double coef)
{
    // Always exactly 8 bytes, which is the only size ReadPriceCoef accepts.
    QByteArray bytes(8, '\0');
    qToLittleEndian<double>(coef, bytes.data());
    type->SetBinary(priceCoef, bytes);
}

QStringList ReportType::SplitTermsTable(const QString& text)
{
    // Empty fields are kept: "a||b" gives ["a", "", "b"], which is then padded with seventeen
    // empty strings to reach twenty. A text with 25 fields stays at 25.
    QStringList fields = text.split(QLatin1Char('|'));
    while (fields.size() < TermsFieldCount)
        fields.append(QString());
    return fields;
}

QString ReportType::Folder()
{
    // The result ends with "/", which FilePath relies on because it adds no separator.
    return GetProgramFolder() + FolderName + QLatin1Char('/');
}

QString ReportType::FilePath(const QString& folder, const QString& baseName)
{
    // Plain concatenation: folder "X/" and base "Office" give "X/Office.tvr".
    return folder + baseName + Extension;
}

ValDir* ReportType::NewType()
{
    // A parentless root named RootName, which the caller must delete.
    return new ValDir(nullptr, RootName);
}

ValDir* ReportType::Load(const QString& path, QString* reason)
{
    DDValFile::Status status;
    // DDValFile is given Subtype, so a ddval file of another subtype fails here in the same way as
    // a damaged file.
    ValDir* type = DDValFile::Load(path, Subtype, &status);
    if (!type)
        tvp::LogWarning(tr("Тип отчета \"%1\" не загружен: %2").arg(path, status.reason));
    // reason is given status.reason whether or not the load succeeded.
    if (reason)
        *reason = status.reason;
    return type;
}

bool ReportType::Save(const QString& path, const ValDir* type, QString* reason)
{
    return DDValFile::Save(path, Subtype, type, reason);
}

QString ReportType::DefaultBaseName()
{
    // An unset setting gives an invalid QVariant, whose toString() is empty.
    return tvp::ReadSetting(tvp::keys::DefaultReportTypeFileName).toString();
}

void ReportType::SetDefaultBaseName(const QString& baseName)
{
    QString base = baseName;
    // Only an exact, case-sensitive ".tvr" at the end is chopped once: "Office.tvr" is stored as
    // "Office", but "Office.TVR" is stored as it is.
    if (base.endsWith(Extension))
        base.chop(Extension.size());
    tvp::WriteSetting(tvp::keys::DefaultReportTypeFileName, base);
}

QFileInfoList ReportType::ListFiles(const QString& folder)
{
    // Only regular files matching "*.tvr" are listed; directories are left out even if their names
    // match.
    QFileInfoList files = QDir(folder).entryInfoList({ QStringLiteral("*") + Extension }, QDir::Files);
    // A stable sort with newer times first. When two times are equal, the names are compared by
    // UTF-16 code units, so "B.tvr" comes before "a.tvr".
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta > tb;
        return a.fileName() < b.fileName();
    });
    return files;
}
