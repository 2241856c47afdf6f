#pragma once

#include <QString>
#include <QStringList>

struct DocumentNames;
class SceneManager;
class ValDir;

// The sheets of "tvptool report": the room preview sheet, the price list and the assembling list,
// made by the program's own windows without showing them. The catalogue, and the project's
// instances for the sheet and the assembling list, are loaded by the caller.
namespace report_sheets {

bool IsSheetKind(const QString& kind);
// The arguments each kind takes after its name: the catalogue, and the project but for the price list.
int ArgumentCount(const QString& kind);
// The room preview sheet as JPEG into out.
int Sheet(const SceneManager& scene, ValDir* project, const DocumentNames& names, const QString& shotPath,
    const QString& out);
// The price list of one line (all lines when line is empty) as PDF into out, its text version
// into txt when given; the terms come from dealerPath.
int PriceList(const QString& dealerPath, const QString& line, const QString& out, const QString& txt);
// The assembling list with the pictures named in shots (comma-separated) as PDF into out.
int Assembling(const SceneManager& scene, const ValDir* project, const DocumentNames& names, const QString& shots,
    const QString& out);

} // namespace report_sheets
